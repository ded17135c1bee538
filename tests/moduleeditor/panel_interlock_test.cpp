// The interlock and event values of an output without the window: which panels open, the
// check boxes, the items of both generations and the units the event values are shown in.

#include "moduleeditor/editor_state.h"
#include "moduleeditor/panel_interlock.h"
#include "store/module_buffer.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Tests the output panel with no window. Both SetUp and TearDown reset the run state, and SetUp
// sizes the point lists, so each test starts with no item stored.
class Uscite : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Outputs 1..8 of kinds `tipologie` (one letter each: R "RELE", V "RELEV", D "DIMMER"), named.
    static std::array<QString, 9> modulo(const char* tipo, bool nuova, const char* tipologie, const char* vuoti = "") {
        store::TIPO_MODULO = QString::fromLatin1(tipo);
        store::GENERAZIONE_MODULO = nuova ? QStringLiteral("NUO") : QString();
        std::array<QString, 9> nomi;
        // Output i is point i + 8, so outputs 1..8 fill TIPOLOGIA_PUNTI 9..16; any letter other
        // than R or V gives DIMMER.
        for (int i = 1; i <= 8; ++i) {
            const char k = tipologie[i - 1];
            store::TIPOLOGIA_PUNTI[static_cast<size_t>(i + 8)] = k == 'R' ? QStringLiteral("RELE") : k == 'V' ? QStringLiteral("RELEV") : QStringLiteral("DIMMER");
            // Only the digits 1..8 in vuoti can match: a listed output gets an empty name and the
            // others get "Luce i".
            nomi[static_cast<size_t>(i)] = QString(vuoti).contains(QChar('0' + i)) ? QString() : QStringLiteral("Luce %1").arg(i);
        }
        return nomi;
    }
};

// PANNELLI_USCITA decides from the module type and output kind alone which panels exist. Type 11
// with a relay opens both, 75 only the interlock, and 12 with a RELEV only the event values. Types
// 05 and 2B open neither.
TEST_F(Uscite, ThePanelsAnOutputOpensByTypeAndKind) {
    struct Case {
        const char* tipo;
        const char* tipologia;
        bool interblocco;
        bool eventi;
    } cases[] = {
        {"75", "RELE", true, false}, {"71", "DIMMER", true, false}, {"7B", "RELEV", false, false}, {"73", "", true, false},
        {"11", "RELE", true, true},  {"12", "RELEV", false, true},  {"15", "DIMMER", false, true}, {"05", "RELE", false, false},
        {"2B", "RELE", false, false},
    };
    for (const Case& c : cases) {
        const PannelliUscita p = PANNELLI_USCITA(QString::fromLatin1(c.tipo), QString::fromLatin1(c.tipologia));
        EXPECT_EQ(p.interblocco, c.interblocco) << c.tipo << c.tipologia;
        EXPECT_EQ(p.eventi, c.eventi) << c.tipo << c.tipologia;
    }
    // An output without a name opens nothing.
    const auto nomi = modulo("11", false, "RRVVVVVV", "1");
    PannelloUscita p;
    // APRI refuses the unnamed output 1; accepting output 2 sets INDICE_SELEZIONATO to 2.
    EXPECT_FALSE(p.APRI(store::TIPO_MODULO, 1, nomi));
    EXPECT_TRUE(p.APRI(store::TIPO_MODULO, 2, nomi));
    EXPECT_EQ(INDICE_SELEZIONATO, 2);
}

// Here outputs 1..3 are relays, with 3 unnamed, 4 is a dimmer and 5..8 are RELEV. The relays and
// the dimmer get visible boxes, while RELEV outputs get none. The output's own box and the unnamed
// and dimmer boxes are disabled, yet box 3 keeps the tick from the stored mask. With no S4 or S5
// stored, the sliders start at 251 and 9.
TEST_F(Uscite, TheInterlockBoxesShowNamedRelaysOtherThanTheOutput) {
    const auto nomi = modulo("11", false, "RRRDVVVV", "3");
    store::RECIPROCI_PUNTI[9] = QStringLiteral("01100000E8");
    PannelloUscita p;
    ASSERT_TRUE(p.APRI(store::TIPO_MODULO, 1, nomi));
    struct Atteso {
        bool visibile, abilitata, spuntata;
        const char* didascalia;
    } attesi[] = {{}, {true, false, false, "RELE 1 Luce 1"}, {true, true, true, "RELE 2 Luce 2"}, {true, false, true, ""}, {true, false, false, ""},
                  {false, false, false, ""}, {false, false, false, ""}, {false, false, false, ""}, {false, false, false, ""}};
    for (size_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.caselle[i].visibile, attesi[i].visibile);
        EXPECT_EQ(p.caselle[i].abilitata, attesi[i].abilitata);
        EXPECT_EQ(p.caselle[i].spuntata, attesi[i].spuntata);
        EXPECT_EQ(p.caselle[i].didascalia, QString::fromLatin1(attesi[i].didascalia));
    }
    EXPECT_TRUE(p.pannelli.eventi);
    EXPECT_EQ(p.acceso, 251);
    EXPECT_EQ(p.spento, 9);
}

// O.K. writes the ticked boxes as an eight-character mask plus a suffix that depends on output and
// generation; output 2 of type 15 gives "10100000E9". With nothing ticked the item is cleared. A
// moved slider is stored as three right-aligned digits and a two-character suffix: 130 as "13000",
// and 50 on output 3 as " 500A". The default positions 251 and 9 store nothing.
TEST_F(Uscite, TheOkStoresMasksAndEventValuesWithTheirCells) {
    struct Case {
        const char* nome;
        const char* tipo;
        bool nuova;
        int uscita;
        const char* reciproco;     // stored before
        std::vector<int> spunta;   // boxes ticked before OK (others cleared)
        int acceso, spento;        // slider positions (0: not moved)
        const char* dopoReciproco;
        const char* dopoS4;
        const char* dopoS5;
    } cases[] = {
        {"old 15, output 2 interlocking 1 and 3", "15", false, 2, "", {1, 3}, 0, 0, "10100000E9", "", ""},
        {"unticked: no interlock", "11", false, 1, "01000000E8", {}, 0, 0, "", "", ""},
        {"switching-on value", "11", false, 1, "", {}, 130, 0, "", "130" "00", ""},
        {"switching-off value of output 3", "11", false, 3, "", {}, 0, 50, "", "", " 50" "0A"},
        {"back to the default", "11", false, 1, "", {}, 251, 9, "", "", ""},
        {"new generation mask", "75", true, 2, "", {1}, 0, 0, "10000000" "11", "", ""},
        {"new generation never stores event values", "71", true, 1, "", {2}, 0, 0, "01000000" "10", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const auto nomi = modulo(c.tipo, c.nuova, "RRRRVVVV");
        // All output items are cleared, so each case sees only what its own reciproco seeds.
        for (size_t p = 9; p <= 16; ++p) store::RECIPROCI_PUNTI[p].clear(), store::S4_PUNTI[p].clear(), store::S5_PUNTI[p].clear();
        const size_t punto = static_cast<size_t>(c.uscita + 8);
        store::RECIPROCI_PUNTI[punto] = QString::fromLatin1(c.reciproco);
        PannelloUscita p;
        ASSERT_TRUE(p.APRI(store::TIPO_MODULO, c.uscita, nomi));
        // Boxes are set directly, disabled ones included; a slider position of 0 means the slider
        // is left where APRI put it.
        for (size_t i = 1; i <= 8; ++i) p.caselle[i].spuntata = false;
        for (int i : c.spunta) p.caselle[static_cast<size_t>(i)].spuntata = true;
        if (c.acceso) p.ACCESO(c.acceso);
        if (c.spento) p.SPENTO(c.spento);
        p.OK();
        EXPECT_EQ(store::RECIPROCI_PUNTI[punto], QString::fromLatin1(c.dopoReciproco));
        EXPECT_EQ(store::S4_PUNTI[punto], QString::fromLatin1(c.dopoS4));
        EXPECT_EQ(store::S5_PUNTI[punto], QString::fromLatin1(c.dopoS5));
    }
    // A virtual output of type 12 opens only the event values: its interlock item stays.
    const auto nomi = modulo("12", false, "RRVVVVVV");
    store::RECIPROCI_PUNTI[11] = QStringLiteral("10000000");
    PannelloUscita p;
    ASSERT_TRUE(p.APRI(store::TIPO_MODULO, 3, nomi));
    EXPECT_FALSE(p.pannelli.interblocco);
    p.OK();
    EXPECT_EQ(store::RECIPROCI_PUNTI[11], "10000000");
}

// Stored values beyond the slider's 9..251 range are shown held at its ends: "25500" as 251 and "
// 508" as 9. O.K. without moving a slider still keeps both items as stored, and ACCESO(300) is
// held at 251 as well.
TEST_F(Uscite, StoredValuesOutsideTheSliderAreKeptUntilMoved) {
    const auto nomi = modulo("11", false, "RRVVVVVV");
    store::S4_PUNTI[9] = QStringLiteral("25500");
    store::S5_PUNTI[9] = QStringLiteral("  508");
    PannelloUscita p;
    ASSERT_TRUE(p.APRI(store::TIPO_MODULO, 1, nomi));
    EXPECT_EQ(p.acceso, 251);
    EXPECT_EQ(p.spento, 9);
    p.OK();
    EXPECT_EQ(store::S4_PUNTI[9], "25500");
    EXPECT_EQ(store::S5_PUNTI[9], "  508");
    p.ACCESO(300);
    EXPECT_EQ(p.acceso, 251);
}

// UNITA_EVENTO has seven units, and VALORE_MOSTRATO shows a byte value in the chosen one. Unit 0
// leaves it unchanged, unit 1 maps 9 to 0 and 251 to 100, and unit 2 maps both 9 and 10 to -10.
TEST_F(Uscite, TheUnitsShowTheByteValueScaled) {
    struct Case {
        int unita;
        int v;
        long long mostrato;
    } cases[] = {{0, 9, 9},     {0, 251, 251},   {1, 251, 100},  {1, 9, 0},      {2, 9, -10},       {2, 251, 50},    {2, 10, -10},
                 {3, 9, -20},   {3, 251, 101},   {4, 9, -40},    {4, 251, 202},  {5, 251, 6050},    {6, 10, 43},     {6, 251, 10406}};
    const auto& u = UNITA_EVENTO();
    ASSERT_EQ(u.size(), 7u);
    EXPECT_STREQ(u[0].testo, "Valore del Byte");
    for (const Case& c : cases) EXPECT_EQ(VALORE_MOSTRATO(c.v, u[static_cast<size_t>(c.unita)]), c.mostrato) << u[static_cast<size_t>(c.unita)].testo << c.v;
}

} // namespace
