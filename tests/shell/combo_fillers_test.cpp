// The common fillers of the point lists and the blink-pattern indicators.

#include "buslink/receive.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "links/point_catalogues.h"
#include "shell/combo_fillers.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

using links::PerFinestra;

namespace {

// Each test starts with empty transmitter, climate and user lists and an empty pending-heading
// flag. TearDown resets the run state again, so editor flags and link bytes set here do not reach
// the next test.
class ComboFillers : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        links::PUNTI_TRASMITTENTI.clear();
        links::PUNTI_TRASMITTENTI_CLIMA.clear();
        links::PUNTI_UTILIZZATORI.clear();
        shell::INTESTAZIONE_PENDENTE.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(ComboFillers, NameFiltersIncludeAndExclude) {
    struct Case {
        const char* rule;
        bool open;
        const char* in;
        const char* out;
        const char* text;
        bool listed;
    };
    // The rows show the rule. Include and exclude are matched as substrings in any case, and the
    // apostrophe is matched too. A point is listed when the include box is empty or found and the
    // exclude box is empty or not found. With the editor closed both boxes are ignored. Empty text
    // is never listed, whether the editor is open or closed.
    const Case cases[] = {
        {"no filter", true, "", "", "Luce cucina", true},
        {"include found", true, "cucina", "", "Luce cucina", true},
        {"include typed in capitals", true, "LUCE", "", "luce cucina", true},
        {"include in the middle", true, "ce cu", "", "Luce Cucina", true},
        {"include not found", true, "sala", "", "Luce cucina", false},
        {"exclude found, any case", true, "", "CUCINA", "Luce cucina", false},
        {"exclude not found", true, "", "sala", "Luce cucina", true},
        {"both found: left out", true, "luce", "cucina", "Luce cucina", false},
        {"both, exclude not found", true, "luce", "sala", "Luce cucina", true},
        {"an apostrophe is a letter", true, "dell'", "", "Luce dell'atrio", true},
        {"empty text", true, "", "", "", false},
        {"editor closed: boxes ignored", false, "sala", "cucina", "Luce cucina", true},
        {"editor closed, empty text", false, "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        shell::FiltriCatalogo filters;
        filters.editorAperto = c.open;
        filters.includi = QString::fromUtf8(c.in);
        filters.escludi = QString::fromUtf8(c.out);
        // Both lists are emptied for each case, so the sizes below count only this case's entry.
        links::PUNTI_TRASMITTENTI.clear();
        links::PUNTI_UTILIZZATORI.clear();
        const QString text = QString::fromUtf8(c.text);
        // The same text goes to the command filler and to the user filler, and both lists must
        // follow the same rule.
        shell::AGGIUNGI_COMANDO_FILTRATO("12", text, "3", "", "P", "INPUT", "0A0111", "", filters);
        shell::AGGIUNGI_UTILIZZATORE_FILTRATO("12", text, "3", "RELE", "", "", "0A0111", "", filters);
        EXPECT_EQ(links::PUNTI_TRASMITTENTI.size(), c.listed ? 1 : 0);
        EXPECT_EQ(links::PUNTI_UTILIZZATORI.size(), c.listed ? 1 : 0);
        // A build kept whole for narrowing afterwards lists every named point.
        links::PUNTI_TRASMITTENTI.clear();
        shell::AGGIUNGI_COMANDO_FILTRATO("12", text, "3", "", "P", "INPUT", "0A0111", "", filters.interi());
        // The expected size depends only on whether the text is empty. Open, include and exclude
        // make no difference once the filters come from interi().
        EXPECT_EQ(links::PUNTI_TRASMITTENTI.size(), text.isEmpty() ? 0 : 1);
    }
    // The fillers read only the filters they are handed: the editor's boxes, wherever they are
    // kept, do not narrow a build handed none.
    linkeditor::EDITOR_LINK_APERTO = QStringLiteral("SI");
    // The chained assignment puts "sala" in both include boxes. If those boxes were read, "Luce
    // cucina" would be left out of both lists.
    linkeditor::FILTRO_INCLUDI_COMANDI = linkeditor::FILTRO_INCLUDI_UTILIZZATORI = QStringLiteral("sala");
    links::PUNTI_TRASMITTENTI.clear();
    links::PUNTI_UTILIZZATORI.clear();
    // The empty braces pass a default FiltriCatalogo. The sizes of 1 below show that the global
    // boxes set just above are not applied.
    shell::AGGIUNGI_COMANDO_FILTRATO("12", "Luce cucina", "3", "", "P", "INPUT", "0A0111", "", {});
    shell::AGGIUNGI_UTILIZZATORE_FILTRATO("12", "Luce cucina", "3", "RELE", "", "", "0A0111", "", {});
    EXPECT_EQ(links::PUNTI_TRASMITTENTI.size(), 1);
    EXPECT_EQ(links::PUNTI_UTILIZZATORI.size(), 1);
}

TEST_F(ComboFillers, EntriesCarryTheirRowsAndHeadingsStandBeforeTheFirstListed) {
    shell::FiltriCatalogo filters;
    filters.editorAperto = true;
    filters.escludi = QStringLiteral("spenta");
    // With the flag at "SI", the heading text is inserted just before the first entry that passes
    // the filters.
    shell::INTESTAZIONE_PENDENTE = QStringLiteral("SI");
    shell::TESTO_INTESTAZIONE = QStringLiteral("---A---");
    // "spenta" is excluded, so nothing is added. The heading stays pending, because the list is
    // still empty.
    shell::AGGIUNGI_COMANDO_FILTRATO("7", "Luce spenta", "1", "", "P", "INPUT", "0A0111", "", filters);  // filtered out
    EXPECT_TRUE(links::PUNTI_TRASMITTENTI.empty()) << "no heading without an entry";
    shell::AGGIUNGI_COMANDO_FILTRATO("8", "Luce accesa", "2", "ON", "E", "EVENTO", "0A0111", "x", filters);
    shell::AGGIUNGI_COMANDO_FILTRATO("9", "Luce sala", "3", "", "P", "INPUT", "0B0211", "", filters);
    // The flag turns "NO" once the heading is placed, so the third call adds no second heading.
    EXPECT_EQ(shell::INTESTAZIONE_PENDENTE, QStringLiteral("NO"));

    const auto& c = links::PUNTI_TRASMITTENTI;
    ASSERT_EQ(c.size(), 3);
    // The heading entry holds its text, kDatoIntestazione as its data, true in the third field,
    // and no row.
    EXPECT_EQ(c[0], (links::VocePunto{"---A---", links::kDatoIntestazione, true, {}}));
    // A listed entry takes its item data from the ID argument ("8" gives 8), holds false in the
    // third field, and keeps all eight arguments as its row.
    EXPECT_EQ(c[1], (links::VocePunto{"Luce accesa", 8, false, {"8", "Luce accesa", "2", "ON", "E", "EVENTO", "0A0111", "x"}}));
    // The call operator takes (field, entry). Field 0 of entry 2 is the third entry's ID "9", and
    // field 6 is its seventh argument "0B0211". Entry 0 is the heading.
    EXPECT_EQ(c(0, 2), QStringLiteral("9"));
    EXPECT_EQ(c(6, 2), QStringLiteral("0B0211"));
    // Index 3 is past the three entries, so a null QString comes back instead of a failure.
    EXPECT_EQ(c(1, 3), QString()) << "no row past the entries";
    // elenco() pairs each shown text with its data. Here the heading's data reads 99999.
    const std::vector<links::VoceElenco> shown{{"---A---", 99999}, {"Luce accesa", 8}, {"Luce sala", 9}};
    EXPECT_EQ(c.elenco(), shown);

    // The user list has no item data: the window reads the row.
    shell::AGGIUNGI_UTILIZZATORE_FILTRATO("15", "Relè", "1", "RELE", "", "", "0A0111", "", filters);
    // The heading is no longer pending, so entry 0 is the user point. Its data stays 0 even though
    // its ID is "15", while field 0 of its row still holds "15".
    EXPECT_EQ(links::PUNTI_UTILIZZATORI[0].dato, 0);
    EXPECT_EQ(links::PUNTI_UTILIZZATORI(0, 0), QStringLiteral("15"));
}

TEST_F(ComboFillers, TheClimateListIsFilledOnItsOwnAndWithoutTheEditorsFilters) {
    // The climate monitor, an open editor and an include box of "sala" are all set. An open editor
    // with "sala" would leave "Luce cucina" out.
    buslink::MONITOR_CLIMA = QStringLiteral("SI");
    linkeditor::EDITOR_LINK_APERTO = QStringLiteral("SI");
    linkeditor::FILTRO_INCLUDI_COMANDI = QStringLiteral("sala");
    shell::INTESTAZIONE_PENDENTE = QStringLiteral("SI");
    shell::TESTO_INTESTAZIONE = QStringLiteral("---B---");
    // The climate window hands no filter: its list is every point.
    shell::AGGIUNGI_COMANDO_FILTRATO("5", "Luce cucina", "1", "", "P", "INPUT", "0A0111", "", {}, PerFinestra::Clima);
    EXPECT_EQ(links::PUNTI_TRASMITTENTI_CLIMA.testi(), (QStringList{"---B---", "Luce cucina"}));
    EXPECT_TRUE(links::PUNTI_TRASMITTENTI.empty());
}

// Indicators as "1" (on) and "0" (off), the shown ones only.
QString drawn(const shell::MascheraLampeggio& m) {
    // Only the first visibili indicators are read; the indicators past them are not drawn.
    QString s;
    for (int k = 0; k < m.visibili; ++k) s += m.accesa[static_cast<size_t>(k)] ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

TEST_F(ComboFillers, ThirtyTwoStepPatternMostSignificantBitFirst) {
    struct Case {
        const char* rule;
        std::array<const char*, 4> bytes;
        const char* steps;
        std::array<const char*, 4> kept;
    };
    // The four bytes are drawn in order, eight steps each, most significant bit first: "170" gives
    // 10101010 and "85" gives 01010101. When all four read zero, with empty and non-numeric text
    // read as 0, every step is shown on and the bytes are rewritten as "255". Otherwise the bytes
    // are kept exactly as written. "ab" draws as 00000000 but stays "ab", and "300" draws as
    // 11111110 but stays "300".
    const Case cases[] = {
        {"alternate", {"170", "85", "0", "0"}, "10101010010101010000000000000000", {"170", "85", "0", "0"}},
        {"ends", {"1", "128", "255", "254"}, "00000001100000001111111111111110", {"1", "128", "255", "254"}},
        {"all zero: always on", {"0", "0", "0", "0"}, "11111111111111111111111111111111", {"255", "255", "255", "255"}},
        {"empty reads 0", {"", "", "", ""}, "11111111111111111111111111111111", {"255", "255", "255", "255"}},
        {"above a byte", {"300", "1", "1", "1"}, "11111110000000010000000100000001", {"300", "1", "1", "1"}},
        {"not a number", {"ab", "3", "0", "0"}, "00000000000000110000000000000000", {"ab", "3", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The comma operator assigns all four link bytes in the order they are drawn.
        links::LINK_STGIU = c.bytes[0], links::LINK_STSU = c.bytes[1], links::LINK_TGIU = c.bytes[2], links::LINK_TSU = c.bytes[3];
        const shell::MascheraLampeggio m = shell::MOSTRA_MASCHERA_32();
        EXPECT_EQ(m.visibili, 32);
        // The first shape's width is fixed at 9756 for 32 steps and at 7600 for 16.
        EXPECT_EQ(m.larghezzaShape1, 9756);
        EXPECT_EQ(drawn(m), QString::fromLatin1(c.steps));
        const QStringList kept{c.kept[0], c.kept[1], c.kept[2], c.kept[3]};
        EXPECT_EQ((QStringList{links::LINK_STGIU, links::LINK_STSU, links::LINK_TGIU, links::LINK_TSU}), kept);
        EXPECT_EQ(m.byte, kept);
    }
}

TEST_F(ComboFillers, SixteenStepPatternAndItsComputingForm) {
    struct Case {
        const char* rule;
        const char* on1;
        const char* on2;
        const char* steps;
        bool zero;
    };
    const Case cases[] = {
        {"alternate", "170", "85", "1010101001010101", false},
        {"one step", "0", "1", "0000000000000001", false},
        {"all zero", "0", "0", "1111111111111111", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        links::LINK_TEMPO_ON1 = c.on1;
        links::LINK_TEMPO_ON2 = c.on2;
        // An older relay's bytes are its on-time: the computing form draws them and writes nothing.
        const shell::MascheraLampeggio seen = shell::CALCOLA_MASCHERA_16();
        EXPECT_EQ((QStringList{links::LINK_TEMPO_ON1, links::LINK_TEMPO_ON2}), (QStringList{c.on1, c.on2}));
        // MOSTRA_MASCHERA_16 draws the same sixteen steps. In the all-zero case it is the one that
        // writes "255" into both bytes. For example, "0","1" gives 0000000000000001, with the
        // second byte's lowest bit last.
        const shell::MascheraLampeggio m = shell::MOSTRA_MASCHERA_16();
        for (const auto* r : {&seen, &m}) {
            EXPECT_EQ(r->visibili, 16);
            EXPECT_EQ(r->larghezzaShape1, 7600);
            EXPECT_EQ(drawn(*r), QString::fromLatin1(c.steps));
            // scriveLink is true only when both bytes read zero.
            EXPECT_EQ(r->scriveLink, c.zero);
        }
        // seen.byte already holds the bytes to be written, "255","255" when both are zero. The
        // globals match it only after the display form has run.
        const QStringList after = c.zero ? QStringList{"255", "255"} : QStringList{c.on1, c.on2};
        EXPECT_EQ(seen.byte, after) << "the bytes it would write";
        EXPECT_EQ((QStringList{links::LINK_TEMPO_ON1, links::LINK_TEMPO_ON2}), after);
    }
    // Back to 32 steps in the same panel: all indicators shown again.
    links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("204");
    const shell::MascheraLampeggio m = shell::MOSTRA_MASCHERA_32();
    EXPECT_EQ(m.visibili, 32);
    EXPECT_EQ(drawn(m), QStringLiteral("11001100110011001100110011001100"));
}

} // namespace
