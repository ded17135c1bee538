// The cloning window's lists and marks, and the service tool's module lookup, on a real project
// file; typed names and numbers select exactly what they name.

#include "links/clone_lists.h"
#include "data_fixture.h"

#include <gtest/gtest.h>

using namespace links;

namespace {

// Entries of up to 5 fields unless a test asks for more.
class CloneLists : public linktest::DataProject {
protected:
    static QString entry(const ListaTesti& l, int e, int fields = 5) { return DataProject::entry(l, e, fields); }
};

// TIPI_DI_BASE lists the modules that have a base, in code order: 7 of the 8, since 00D111 has
// none. CERCA_BASI then finds the modules whose base equals the given text, letter case included.
TEST_F(CloneLists, TemplateBasesAndTheModulesOfOneBaseInCodeOrder) {
    TIPI_DI_BASE();
    EXPECT_EQ(TIPI_BASE(0, 0), "0");
    EXPECT_EQ(entry(TIPI_BASE, 1), "|||||");

    module("00C211", "Cucina A2", "A");
    module("00A211", "Cucina A1", "A");
    module("00B205", "Tenda", "B");
    module("00D111", "Non modello");
    module("00E111", "Percento", "A%");
    module("00F111", "Sottolineato", "A_");
    module("010111", "Apostrofo", "d'Angelo");
    module("011111", "Minuscolo", "a");
    TIPI_DI_BASE();
    EXPECT_EQ(TIPI_BASE(0, 0), "7");
    EXPECT_EQ(entry(TIPI_BASE, 1), "|00A211|Cucina A1|A||");
    EXPECT_EQ(entry(TIPI_BASE, 7), "|011111|Minuscolo|a||");
    EXPECT_EQ(entry(TIPI_BASE, 8), "|||||");

    // % and _ match only themselves, and quotes are matched as text. An empty base finds nothing,
    // and "A" does not find base "a".
    const struct {
        const char* base;
        QStringList codes;
    } cases[] = {
        {"A", {"00A211", "00C211"}}, {"B", {"00B205"}}, {"A%", {"00E111"}}, {"A_", {"00F111"}},
        {"%", {}}, {"_", {}}, {"d'Angelo", {"010111"}}, {"' OR ''='", {}}, {"", {}}, {"Z", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        // A stale value that each search must clear.
        MODELLI_CLONE.set(1, 5, QStringLiteral("stale"));
        CERCA_BASI(QString::fromUtf8(c.base));
        EXPECT_EQ(MODELLI_CLONE(0, 0), QString::number(c.codes.size()));
        QStringList got;
        for (int e = 1; e <= 5; ++e)
            if (!MODELLI_CLONE(1, e).isEmpty()) got << MODELLI_CLONE(1, e);
        EXPECT_EQ(got, c.codes);
    }
    CERCA_BASI(QStringLiteral("A"));
    // MODELLI_CLONE entries have 20 fields, and only code, name and base are filled.
    EXPECT_EQ(entry(MODELLI_CLONE, 2, 20), "|00C211|Cucina A2|A" + QString(17, '|'));
}

// CERCA_ASS reads its argument as a series of six-character module codes. It takes each link whose
// receiver or transmitter lies in one of them, with every column.
TEST_F(CloneLists, LinksTouchingATemplateModuleAreTakenWithAllTheirColumns) {
    // Every column of the first link holds its own value.
    const char* const columns[] = {
        "PROG", "identificativoRX", "OUT_RX", "identificativoTX", "IN_TX", "opzione", "modo_", "on_", "off_",
        "tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "notee", "Solo_se", "minuto",
        "ora", "giorno", "settimana", "dato13", "stgiu", "stsu", "tgiu", "tsu", "modo_col", "vacc", "vspe", "vpart",
        "PROG1", "PROG2", "VOC", "NOME_VOCALE", "num_wizard", "opzione_wizard", "selezione", "SPEC_9", "SPEC_10"};
    QStringList names{"ID"}, marks{"?"};
    platform::Bindings values{7};
    QStringList expected{"7"};
    // Each column gets a value of its own, so a column copied to the wrong place would show. The
    // two identifiers name the template modules.
    for (const char* c : columns) {
        names << c;
        marks << "?";
        const QString v = QByteArray(c) == "identificativoRX" ? "00A211/1" : QByteArray(c) == "identificativoTX" ? "00B205/2"
                                                                                                                 : QStringLiteral("v_") + c;
        values.push_back(v);
        expected << v;
    }
    store::DB_PROGETTO.Execute(
        QStringLiteral("INSERT INTO associazioni (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
    // The next link helper call takes ID 8, after the row with ID 7 inserted by hand.
    linkCount = 7;
    link("00C211/1", "00A211/3");  // between two templates
    link("00D111/1", "00C211/4");  // from a template to a module outside the set
    link("00D111/2", "00E111/1");  // no template at all
    link("00a211/1", "00E111/1");  // another code: codes are compared with their letter case
    // The regression: "11100C" lies across the boundary of 00A211 and 00C211 in the list.
    link("11100C/1", "00E111/1");
    link("A21100/1", "00E111/1");

    // "00A21100C211" is 00A211 followed by 00C211. "11100C" (characters 3 to 8) and "A21100"
    // (characters 2 to 7) are not among those codes, so links from them are not found.
    CERCA_ASS(QStringLiteral("00A21100C211"));
    EXPECT_EQ(LINK_TRA_MODELLI(0, 0), "3");
    // ID plus 39 columns fill fields 0 to 39. Fields 40 to 50 are the 11 empty ones.
    EXPECT_EQ(entry(LINK_TRA_MODELLI, 1, 50), expected.join('|') + QString(11, '|'));
    // Link entries read ID | PROG | receiver | OUT_RX | transmitter.
    EXPECT_EQ(entry(LINK_TRA_MODELLI, 2, 4), "8||00C211/1|1|00A211/3");
    EXPECT_EQ(entry(LINK_TRA_MODELLI, 3, 4), "9||00D111/1|1|00C211/4");
    EXPECT_EQ(entry(LINK_TRA_MODELLI, 4, 4), "||||");

    // "00A2110" yields the whole code 00A211, whose two links are found. An empty text, a part of
    // a code or % find none.
    for (const char* list : {"", "00A21", "%", "00A2110"}) {
        CERCA_ASS(QString::fromLatin1(list));
        EXPECT_EQ(LINK_TRA_MODELLI(0, 0), QStringLiteral("%1").arg(QByteArray(list) == "00A2110" ? 2 : 0)) << list;
    }
}

// SEGNA_CLONE(key, clone, mode) writes ID_clone and MODO4 on the attive row whose ID is the key,
// and " 2 " still reaches row 2. Keys naming no row, or that are not plain numbers, change
// nothing. CERCA_CLONI lists by code the modules marked with a clone.
TEST_F(CloneLists, ClonesAreMarkedByKeyAndListedByZone) {
    module("00C311", "c");
    module("00A311", "a");
    module("00B311", "b");
    module("00D311", "d");
    for (const char* key : {"3", "1", " 2 "}) SEGNA_CLONE(QString::fromLatin1(key), QStringLiteral("4"), QStringLiteral("BLOCCATO"));
    SEGNA_CLONE(QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("BLOCCATO"));
    for (const char* key : {"9", "%", "1%", "4'", "", "x"}) SEGNA_CLONE(QString::fromLatin1(key), QStringLiteral("6"), QStringLiteral("X"));
    EXPECT_EQ(rows("SELECT ID, coalesce(ID_clone, '-'), coalesce(MODO4, '-') FROM attive ORDER BY ID"),
              (QStringList{"1|4|BLOCCATO", "2|4|BLOCCATO", "3|4|BLOCCATO", "4|5|BLOCCATO"}));

    CERCA_CLONI(QStringLiteral("4"));
    QStringList got;
    for (int i = 0; i <= 50; ++i) got << CLONI_ZONA(i);
    // Index 0 is empty, the clones follow in code order, and the rest up to 50 stay empty.
    const QStringList clones = QStringList{"", "00A311", "00B311", "00C311"} + QStringList(47);
    EXPECT_EQ(got, clones);

    module("00E311", "not a clone");
    // An empty mark, and a mark no module has, find nothing; the unmarked module 00E311 is not
    // listed.
    for (const char* mark : {"", "7"}) {
        CERCA_CLONI(QString::fromLatin1(mark));
        EXPECT_EQ(CLONI_ZONA(1), "") << "mark '" << mark << "'";
    }
}

// TIPO_DI_MODULO takes a four-character number, matched to the first four characters of a code in
// any letter case. It reports TROVATO and the code's last two characters, Ris in row 1 and names
// in row 2 by campo. Deleted slots, other lengths, wildcards and spaces find nothing.
TEST_F(CloneLists, TheServiceToolFindsALiveModuleByItsExactNumber) {
    store::DB_PROGETTO.Transaction([&] {
        for (int campo = 1; campo <= 300; ++campo)
            point("00A111", campo, "X", QStringLiteral("P%1").arg(campo), {{"Ris", campo == 2 ? "N" : ""}});
    });
    point("00B1FF", 1, "X", "deleted slot");
    point("0C0D11", 1, "X", "Letters");
    const struct {
        const char* number;
        const char* found;
        const char* type;
    } cases[] = {
        {"00A1", "TROVATO", "11"}, {"00a1", "TROVATO", "11"}, {"0C0D", "TROVATO", "11"}, {"0c0d", "TROVATO", "11"},
        {"00B1", "", ""},          {"00A", "", ""},           {"00A11", "", ""},         {"00A%", "", ""},
        {"00_1", "", ""},          {"%", "", ""},             {"00A'", "", ""},          {" 00A", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A stale value: a failed search must leave it empty.
        TIPI_TROVATI.set(2, 5, QStringLiteral("stale"));
        TIPO_DI_MODULO(QString::fromLatin1(c.number));
        EXPECT_EQ(TIPI_TROVATI(0, 0), c.found);
        EXPECT_EQ(TIPI_TROVATI(1, 0), c.type);
        if (!*c.found) {
            EXPECT_EQ(TIPI_TROVATI(2, 5), "");
        }
    }
    TIPO_DI_MODULO(QStringLiteral("00A1"));
    EXPECT_EQ(TIPI_TROVATI(1, 2) + "|" + TIPI_TROVATI(2, 2), "N|P2");
    // All 300 point rows are read, beyond campo 255.
    EXPECT_EQ(TIPI_TROVATI(2, 300), "P300") << "every point row, past 255";
    EXPECT_EQ(TIPI_TROVATI(2, 301), "");
}

} // namespace
