// The small queries and updates: duplicate names, logic groups, notes and special values, the
// multiple-dimmer channels, the names for module analysis and the clearing of every mark.

#include "links/point_updates.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "data_fixture.h"

#include <gtest/gtest.h>

using namespace links;

namespace {

// Positions in the result sets are 1-based and names compare exactly: "Luce", "luce" and "Luce "
// are three names. A name shared across the two vectors marks nothing: in "two outputs and an
// input share a name", only boxes 1 and 3 of text1 turn red.
TEST(DuplicateNames, EachFamilyOfBoxesIsCheckedApartAndEmptyBoxesNeverMatch) {
    using V = std::vector<QString>;
    using S = std::set<int>;
    const struct {
        const char* what;
        V text1;
        V text2;
        S red1;
        S red2;
    } cases[] = {
        {"no names", V(24), V(8), {}, {}},
        {"all different", {"Luce", "luce", "Luce "}, {"Luce1"}, {}, {}},
        {"two outputs and an input share a name", {"Luce", "", "Luce"}, {"Luce"}, {1, 3}, {}},
        {"three inputs", {"a"}, {"x", "y", "x", "", "x"}, {}, {1, 3, 5}},
        {"both families", {"", "b", "b"}, {"c", "c"}, {2, 3}, {1, 2}},
        {"only in the other family", {"Porta"}, {"Porta"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stale value proves CERCA_DOPPI writes the flag on each call, "NO" as well as "SI".
        NOME_DUPLICATO = QStringLiteral("stale");
        const NomiDoppi r = CERCA_DOPPI(c.text1, c.text2);
        EXPECT_EQ(r.Text1, c.red1);
        EXPECT_EQ(r.Text2, c.red2);
        EXPECT_EQ(NOME_DUPLICATO, c.red1.empty() && c.red2.empty() ? "NO" : "SI");
    }
}

class PointUpdates : public linktest::DataProject {};

TEST_F(PointUpdates, LogicGroupsOfOneModuleOrNone) {
    insert("logiche_HW", {{"ID", 1}, {"codice", "00A111"}, {"GRUPPI1", "g1"}, {"GRUPPI4", "g4"}, {"AZIONE2", "a2"},
                          {"NOME1", "Scala"}, {"NOME3", "Ingresso"}});
    // Cleared first, so the later "SI" can only come from reading a matching row.
    store::LOGICHE_PRESENTI.clear();
    LEGGI_LOGICA(QStringLiteral("00A111"));
    auto all = [] {
        QStringList out;
        for (int g = 1; g <= 4; ++g)
            out << store::GRUPPI_LOGICA[static_cast<size_t>(g)] + "," + store::AZIONE_LOGICA[static_cast<size_t>(g)] + "," +
                       store::NOME_LOGICA[static_cast<size_t>(g)];
        return out.join('|');
    };
    // Each of the four slots reads GRUPPI, AZIONE and NOME of its number, and a column the row
    // lacks reads as empty. For example, slot 2 is ",a2,".
    EXPECT_EQ(all(), "g1,,Scala|,a2,|,,Ingresso|g4,,");
    EXPECT_EQ(store::LOGICHE_PRESENTI, "SI");

    store::LOGICHE_PRESENTI = QStringLiteral("kept");
    // Another module, the code in small letters, and LIKE wildcards all match no row. The slots
    // are emptied, and LOGICHE_PRESENTI keeps whatever it held.
    for (const char* other : {"00B111", "00a111", "00A1%", "%"}) {
        LEGGI_LOGICA(QString::fromLatin1(other));
        EXPECT_EQ(all(), ",,|,,|,,|,,") << other;
        EXPECT_EQ(store::LOGICHE_PRESENTI, "kept") << other;
    }
}

TEST_F(PointUpdates, NotesAndSpecialValuesAreStoredAsTheyStand) {
    point("00A131", 35, "CALCOLO", "PID");
    point("00A131", 36, "CALCOLO", "PID 2");
    // Quotes, dashes, percent, underscore and backslash must come back unchanged.
    const QString note = QStringLiteral("Set 21°C; 'notte' \"eco\" -- 100% _x_ \\");
    SCRIVI_NOTE(QStringLiteral("1"), note);
    SCRIVI_NOTE(QStringLiteral("9"), QStringLiteral("nobody"));
    // A text that is no bare ID changes no row, just as ID 9, which does not exist, changes none.
    SCRIVI_NOTE(QStringLiteral("1 OR 1=1"), QStringLiteral("everybody"));
    store::SPEC_PUNTO = QStringLiteral("1'5");
    MODIFICA_CAMPO_VGW(2);
    // 300 names no row, so only row 2 gets the Spec value, quote included.
    MODIFICA_CAMPO_VGW(300);
    EXPECT_EQ(rows("SELECT ID, coalesce(testo, '-'), coalesce(Spec, '-') FROM nick ORDER BY ID"),
              (QStringList{"1|" + note + "|-", "2|-|1'5"}));
}

TEST_F(PointUpdates, MultipleDimmerChannelsForTheDaliWindow) {
    point("00B169", 11, "DIMMER", "", {{"numero_filo", "3"}});
    point("00A168", 9, "DIMMER", "Faretto 1");
    point("00A168", 8, "INPUT", "not an output");
    point("00A168", 16, "DIMMER", "Faretto 8");
    point("00A168", 17, "X", "past the outputs");
    point("00C111", 9, "RELE", "another type");
    point("00B169", 9, "DIMMER", "Canale 9");
    // On 00A168, outputs 9 to 16 become channels 1 to 8 (field − 8). The input on 8, field 17 and
    // the RELE module are left out. On 00B169 the value is the field itself, and an empty name
    // shows as dashes.
    EXPECT_EQ(CARICA_DIMMER_MULTIPLI(),
              (std::vector<VoceElenco>{{"Faretto 1", 1}, {"Faretto 8", 8}, {"---------", 11}, {"Canale 9", 9}}));
}

TEST_F(PointUpdates, NamesForModuleAnalysisOfTheLiveModuleWithThatNumber) {
    point("00A111", 1, "INPUT", "Ingresso");
    point("00A1FF", 1, "INPUT", "deleted slot");
    point("00A111", 2, "INPUT", "");
    point("00A111", 9, "RELE", "Luce");
    point("10A111", 9, "RELE", "another module");
    const struct {
        const char* number;
        QStringList names;
    } cases[] = {{"00A1", {"Ingresso", "", "Luce"}}, {"00a1", {"Ingresso", "", "Luce"}}, {"00A", {}},
                 {"00_1", {}}, {"%", {}}, {"00A1'", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The stale slots 3 and 4 must be emptied by the search.
        NOMI_TROVATI.set(3, QStringLiteral("stale"));
        NOMI_TROVATI.set(4, QStringLiteral("stale"));
        MODULO_IN_ANALISI = QString::fromLatin1(c.number);
        CERCA_NOMI();
        QStringList got;
        for (int i = 0; i <= 4; ++i) got << NOMI_TROVATI(i);
        // Slot 0 stays empty, the names follow in field order, and the list is padded to five. For
        // "00A1" that gives "", "Ingresso", "", "Luce", "".
        EXPECT_EQ(got, (QStringList{""} + c.names + QStringList(4 - c.names.size())));
    }
}

TEST_F(PointUpdates, EveryNeedsProgrammingMarkIsCleared) {
    module("00A111");
    module("00B111");
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = 'Pg' WHERE ID = 1"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = 'X' WHERE ID = 2"));
    link("00A111/1", "00B111/1", {{"PROG", "Pg"}});
    link("00A111/2", "00B111/1", {{"PROG", "PG"}});
    link("00A111/3", "00B111/1", {{"PROG", ""}});
    insert("logiche_HW", {{"ID", 1}, {"codice", "00A111"}, {"PROG", "Pg"}});
    // Only the 'Pg' mark in attive is cleared, and 'X' stays. Every link's PROG is emptied,
    // whatever its case. logiche_HW is left as it is.
    PIPPO_CANCELLA();
    EXPECT_EQ(rows("SELECT Codice, Modificato FROM attive ORDER BY ID"), (QStringList{"00A111|", "00B111|X"}));
    EXPECT_EQ(rows("SELECT ID, PROG FROM associazioni ORDER BY ID"), (QStringList{"1|", "2|", "3|"}));
    EXPECT_EQ(rows("SELECT PROG FROM logiche_HW"), QStringList{"Pg"});
    // A second call finds nothing more to clear and leaves the rows as they are.
    PIPPO_CANCELLA();
    EXPECT_EQ(rows("SELECT Codice, Modificato FROM attive ORDER BY ID"), (QStringList{"00A111|", "00B111|X"}));
}

} // namespace
