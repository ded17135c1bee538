// The default points of a new module by type, the editor's options copied into the module
// record, and the return from a module editor.

#include "linkeditor/editor_state.h"
#include "platform/paths.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace store;

class PointTables : public ::testing::Test {
protected:
    // Each test starts from a reset run state. Every point column and the module fields hold
    // "old", and NUMERO_PUNTI holds 99, so any field a layout leaves alone still reads "old" or
    // 99. The case loops call SetUp again by hand so that no case inherits the previous case's
    // writes.
    void SetUp() override {
        testsupport::resetRunState();
        // What the module loaded before left: every layout must overwrite or keep it as it says.
        for (const ColonnaPunti& c : COLONNE_PUNTI())
            for (size_t i = 0; i < c.lista->size(); ++i) (*c.lista)[i] = QStringLiteral("old");
        // These three module fields start as "old" so the test can tell a layout that clears or
        // keeps them from one that sets them.
        NOME_MODULO = MODO1_MODULO = MODO5_MODULO = QStringLiteral("old");
        // The value 99 is no count any layout gives, so a type that is not laid out shows up as a
        // left-over 99.
        NUMERO_PUNTI = 99;
    }
    void TearDown() override { testsupport::resetRunState(); }

    // The type is characters 4 and 5 of the code. For example "002011" gives "11" and "00202B"
    // gives "2B". Both shared variables are set because the layouts read MODULO_CORRENTE into
    // every point's code, while the test passes TIPO_MODULO as the type.
    void newModule(const QString& code) {
        MODULO_CORRENTE = code;
        TIPO_MODULO = code.mid(4, 2);
    }
    // Kinds of points a..b, joined by ",".
    static QString kinds(int a, int b) {
        // Empty entries still give their separators, so two empty kinds join to "," and fourteen
        // join to thirteen commas.
        QStringList k;
        for (int i = a; i <= b; ++i) k << TIPOLOGIA_PUNTI[static_cast<size_t>(i)];
        return k.join(QLatin1Char(','));
    }
    // For example rep("RELEV", 4) gives "RELEV,RELEV,RELEV,RELEV", and n = 0 gives an empty
    // string.
    static QString rep(const char* kind, int n) {
        QStringList k;
        for (int i = 0; i < n; ++i) k << QString::fromLatin1(kind);
        return k.join(QLatin1Char(','));
    }
};

// One row per module type. Each row gives the point count, the input letter, the kinds laid out
// above the inputs, and the MODO1 and generation values the default layout must leave.
TEST_F(PointTables, EachTypeGetsItsDefaultPoints) {
    struct Case {
        const char* code;
        int points;
        QString letter;    // input letter of points 1..8 ("" : no inputs laid out)
        QString kinds9_16;
        QString kinds17_32;  // checked only when not empty
        QString modo1;
        QString generation;  // "NUO" for the 64-point modules
    };
    // Expected kinds of points 17..32 for the 32-point relay types and for type 28.
    const QString relef16 = rep("RELEF", 16);
    // Expected kinds of points 17..32 for every 64-point type.
    const QString newer17_32 = rep("RELEFn", 16);
    const Case cases[] = {
        {"002005", 16, "P", rep("DIMMER", 4) + "," + rep("RELEV", 4), {}, "", "old"},
        {"002016", 16, "P", rep("DIMMER", 8), {}, "", "old"},
        {"002011", 32, "P", "RELE,RELE," + rep("RELEV", 6), relef16, "", "old"},
        {"002012", 32, "P", "RELE,RELE," + rep("RELEV", 6), relef16, "", "old"},
        {"002015", 32, "P", rep("RELE", 4) + "," + rep("RELEV", 4), relef16, "", "old"},
        // Type 28 gets the kinds of 17..32 but keeps 16 points.
        {"002028", 16, "P", rep("RELE", 4) + "," + rep("RELEV", 4), relef16, "", "old"},
        {"00201A", 16, "P", "RELE," + rep("RELEV", 7), {}, "G", "old"},
        {"002048", 16, "P", rep("RELE", 4) + "," + rep("RELEV", 4), {}, "", "old"},
        {"002049", 16, "P", "RELE,RELE," + rep("RELEV", 6), {}, "", "old"},
        {"0020F4", 16, "P", rep("RELEV", 8), {}, "", "old"},
        {"00200B", 16, "P", rep("SPIA", 8), {}, "", "old"},
        {"00200D", 16, "P", rep("B_LUCE", 8), {}, "", "old"},
        {"002019", 16, "K", rep("REGOLATORE", 8), {}, "", "old"},
        {"00201F", 16, "P", rep("MODULATORE", 8), {}, "", "old"},
        {"002007", 16, "P", rep("IR", 8), {}, "", "old"},
        {"00204A", 16, "P", rep("RELE_RADIO", 8), {}, "", "old"},
        {"002014", 8, "P", rep("old", 8), {}, "", "old"},
        {"002052", 8, "J", rep("old", 8), {}, "", "old"},
        {"002034", 8, "R", rep("old", 8), {}, "", "old"},
        {"002065", 64, "P", rep("DIMMER_N", 4) + "," + rep("RELEV", 4), newer17_32, "", "NUO"},
        {"002068", 64, "P", rep("DIMMER_N", 8), newer17_32, "", "NUO"},
        {"002075", 64, "P", rep("RELE", 4) + "," + rep("RELEV", 4), newer17_32, "", "NUO"},
        {"00200C", 64, "P", rep("RELE", 4) + "," + rep("RELEV", 4), newer17_32, "I", "NUO"},
        {"002071", 64, "P", "RELE,RELE," + rep("RELEV", 6), newer17_32, "", "NUO"},
        {"00207B", 64, "P", rep("SPIA", 8), newer17_32, "", "NUO"},
        {"00202B", 64, "P", "INDICATORE,INDICATORE_RISERVATO,LIMITE,LIMITE," + rep("RELEV", 4), newer17_32, "", "NUO"},
        {"00203A", 64, "P", rep("LUMINOSITA", 4) + "," + rep("RELEV", 4), newer17_32, "", "NUO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // SetUp does not reset GENERAZIONE_MODULO, so the next line marks it "old" per case. This
        // shows that only 64-point types write "NUO" and that every other type leaves the field
        // alone.
        SetUp();
        GENERAZIONE_MODULO = QStringLiteral("old");
        newModule(QString::fromLatin1(c.code));
        // A false return means the type has no default layout, and the rest of the case would only
        // check left-overs.
        ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(TIPO_MODULO));
        EXPECT_EQ(NUMERO_PUNTI, c.points);
        for (int i = 1; i <= 8; ++i) {
            const auto k = static_cast<size_t>(i);
            EXPECT_EQ(TIPOLOGIA_PUNTI[k], QStringLiteral("INPUT")) << i;
            // Type 2B is the one exception among points 1..8: its eighth input takes the letter
            // "J" instead of the row's letter.
            const bool indicator8 = TIPO_MODULO == QLatin1String("2B") && i == 8;
            EXPECT_EQ(ING_PUNTI[k], indicator8 ? QStringLiteral("J") : c.letter) << i;
            EXPECT_EQ(NUMERO_FILO_PUNTI[k], QString::number(i));
        }
        EXPECT_EQ(kinds(9, 16), c.kinds9_16);
        // An empty column means the type lays out nothing above point 16, and the left-over "old"
        // values there are not compared.
        if (!c.kinds17_32.isEmpty()) {
            EXPECT_EQ(kinds(17, 32), c.kinds17_32);
        }
        EXPECT_EQ(MODO1_MODULO, c.modo1);
        EXPECT_EQ(GENERAZIONE_MODULO, c.generation);
        EXPECT_TRUE(NOME_MODULO.isEmpty());
        // Every layout but the 64-point one clears MODO5_MODULO.
        EXPECT_EQ(MODO5_MODULO, c.points == 64 ? QStringLiteral("old") : QString()) << "the 64-point layout leaves it alone";
        // The common fill of every point laid out; ID and text keep what they held.
        for (int i = 1; i <= c.points; ++i) {
            const auto k = static_cast<size_t>(i);
            EXPECT_EQ(CODICE_PUNTI[k], MODULO_CORRENTE) << i;
            EXPECT_EQ(CAMPO_PUNTI[k], QString::number(i)) << i;
            // Wire numbers restart after the eight inputs. Point 9 is wire 1, point 16 is wire 8,
            // and for a 64-point module point 64 is wire 56.
            EXPECT_EQ(NUMERO_FILO_PUNTI[k], QString::number(i <= 8 ? i : i - 8)) << i;
            EXPECT_TRUE(NICK_PUNTI[k].isEmpty() && USC_PUNTI[k].isEmpty() && SPEC_PUNTI[k].isEmpty()) << i;
            EXPECT_EQ(ID_PUNTI[k], QStringLiteral("old"));
            EXPECT_EQ(TESTO_PUNTI[k], QStringLiteral("old"));
            // RIS is written as "N" only by the 64-point layout. Smaller layouts keep the "old"
            // the previous module left.
            EXPECT_EQ(RIS_PUNTI[k], c.points == 64 ? QStringLiteral("N") : QStringLiteral("old")) << i;
        }
    }
}

// Type 11 fills the reciprocal mask of points 9 and 10 only. Type 2B writes six input settings for
// points 1..8 and lays out virtual inputs and calculations in the upper points. Points 41..42 and
// 51..64 are left empty.
TEST_F(PointTables, ReciprocalMasksInputSettingsAndTheNewerModulesUpperPoints) {
    newModule(QStringLiteral("002011"));
    shell::TIPI_PUNTI_DEFAULT(TIPO_MODULO);
    EXPECT_EQ(RECIPROCI_PUNTI[9], QStringLiteral("01000000E8"));
    EXPECT_EQ(RECIPROCI_PUNTI[10], QStringLiteral("10000000E9"));
    EXPECT_TRUE(RECIPROCI_PUNTI[11].isEmpty());
    // Point 17 of a 32-point module is wire 9, which is 17 - 8.
    EXPECT_EQ(NUMERO_FILO_PUNTI[17], QStringLiteral("9"));

    // SetUp is called again so the type 2B checks start from "old" columns, not from what type 11
    // wrote.
    SetUp();
    newModule(QStringLiteral("00202B"));
    shell::TIPI_PUNTI_DEFAULT(TIPO_MODULO);
    EXPECT_EQ(ING_PUNTI[8], QStringLiteral("J"));
    EXPECT_EQ(ING_PUNTI[7], QStringLiteral("P"));
    for (size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(QStringList({S1_PUNTI[i], S2_PUNTI[i], S3_PUNTI[i], S4_PUNTI[i], S5_PUNTI[i], S6_PUNTI[i]}).join(","),
                  QStringLiteral("3,5,3,0,0,0"));
    }
    // The input settings stop at point 8, and point 9 gets an empty value instead of "old".
    EXPECT_TRUE(S2_PUNTI[9].isEmpty());
    EXPECT_EQ(kinds(33, 40), rep("I_VIRT", 8));
    EXPECT_EQ(kinds(41, 42), QStringLiteral(","));
    EXPECT_EQ(kinds(43, 50), rep("CALCOLO", 8));
    // Points 51..64 are fourteen empty kinds, which give thirteen separators.
    EXPECT_EQ(kinds(51, 64), QString(13, QLatin1Char(',')));
    EXPECT_EQ(NUMERO_FILO_PUNTI[64], QStringLiteral("56"));
}

TEST_F(PointTables, LettersLongerThanOneCharacterAreP_AndOtherTypesGetNothing) {
    newModule(QStringLiteral("002005"));
    // A letter of two characters is replaced by "P" on every input. The direct call lays out
    // points 1..8 only, so point 9 keeps what the load left.
    shell::CARICA_PUNTI_1_8(QStringLiteral("INPUT"), QStringLiteral("KX"));
    for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(ING_PUNTI[i], QStringLiteral("P"));
    EXPECT_EQ(ING_PUNTI[9], QStringLiteral("old"));

    // Message, DALI and unknown types: their own windows build their points.
    for (const char* code : {"0020A5", "00201E", "00204E"}) {
        SetUp();
        newModule(QString::fromLatin1(code));
        // The false return comes with no writes, which is shown by the number and first kind still
        // reading the SetUp values.
        EXPECT_FALSE(shell::TIPI_PUNTI_DEFAULT(TIPO_MODULO)) << code;
        EXPECT_EQ(NUMERO_PUNTI, 99) << "the number the load left";
        EXPECT_EQ(TIPOLOGIA_PUNTI[1], QStringLiteral("old"));
    }
}

TEST_F(PointTables, DaliLampsAndABufferSizedTooSmallGrows) {
    // The columns start sized for ten entries, fewer than the 65 (index 0 plus 64 points) that the
    // DALI layout needs.
    DIMENSIONA_ARRAY_PUNTI(10);
    MODO1_MODULO = QStringLiteral("X");
    newModule(QStringLiteral("00204E"));
    shell::CARICA_PUNTI_64(QStringLiteral("DALI"));
    EXPECT_EQ(NUMERO_PUNTI, 64);
    // Each column grows to at least 65 entries, so the writes up to index 64 land inside the
    // lists.
    for (const ColonnaPunti& c : COLONNE_PUNTI()) EXPECT_GE(c.lista->size(), 65u) << c.colonna;
    EXPECT_EQ(kinds(1, 64), rep("DALI", 64));
    EXPECT_EQ(NUMERO_FILO_PUNTI[64], QStringLiteral("64"));
    EXPECT_EQ(RIS_PUNTI[64], QStringLiteral("N"));
    EXPECT_TRUE(ING_PUNTI[1].isEmpty()) << "no inputs";
    // The DALI layout keeps MODO1_MODULO, unlike the default layouts, which all set it.
    EXPECT_EQ(MODO1_MODULO, QStringLiteral("X"));
    EXPECT_EQ(GENERAZIONE_MODULO, QStringLiteral("NUO"));

    // Type 28 writes kinds up to point 32 in a buffer sized for 8.
    DIMENSIONA_ARRAY_PUNTI(8);
    newModule(QStringLiteral("002028"));
    // Type 28 writes kinds up to index 32 of a buffer sized for 8, so the layout must grow the
    // columns first. It still reports 16 points.
    shell::TIPI_PUNTI_DEFAULT(TIPO_MODULO);
    EXPECT_EQ(TIPOLOGIA_PUNTI[32], QStringLiteral("RELEF"));
    EXPECT_EQ(NUMERO_PUNTI, 16);
}

// SCEGLI_RGB_DIMMER writes the editor's options by the type passed. Types 16 and 53 turn points
// 9..11 to RGB. Types 34 and 35 set SET_MODULO(4). Types 0C and 1A set MODO1. Type 52 rewrites the
// first three characters of SET_MODULO(3). Any other type changes nothing.
TEST_F(PointTables, EditorOptionsGoIntoTheModuleRecordByType) {
    using O = shell::OpzioniEditor;
    struct Case {
        const char* what;
        const char* type;
        O options;
        // The type 52 size field is read from the first three characters of this value, and the
        // rest is kept as it stands.
        QString set3;      // SET_MODULO(3) before
        QString kinds9_12;  // "" : not checked
        QString set4;
        QString modo1;
        QString set3After;
    };
    const QString dimmer4 = rep("DIMMER", 4);
    // In the type 52 rows the stored number is 128 plus the size capped at 127. For example
    // "200A3" gives 127 + 128 = 255, "12001" gives 120 + 128 = 248, and "XYZA3" reads 0 and gives
    // 128. An empty item becomes "0" with no offset added.
    const Case cases[] = {
        {"16 RGB channel", "16", {false, true, false, false, 0}, "", "RGB,RGB,RGB,DIMMER", "s4", "m", ""},
        {"17 single channels", "17", {true, false, false, false, 0}, "", dimmer4, "s4", "m", ""},
        {"53 RGB channel", "53", {false, true, false, false, 0}, "", "RGB,RGB,RGB,DIMMER", "s4", "m", ""},
        {"34 variable code", "34", {false, true, false, false, 0}, "", {}, "1", "m", ""},
        {"35 synchronised code", "35", {true, false, false, false, 0}, "", {}, "", "m", ""},
        {"0C master", "0C", {true, false, false, false, 0}, "", {}, "s4", "I", ""},
        {"0C slave", "0C", {false, true, false, false, 0}, "", {}, "s4", "E", ""},
        {"0C neither", "0C", {}, "", {}, "s4", "m", ""},
        {"1A slave reader", "1A", {true, false, false, false, 0}, "", {}, "s4", "S", ""},
        {"1A farm", "1A", {false, true, false, false, 0}, "", {}, "s4", "F", ""},
        {"1A every card", "1A", {false, false, true, false, 0}, "", {}, "s4", "T", ""},
        {"1A generic", "1A", {false, false, false, true, 0}, "", {}, "s4", "G", ""},
        {"1A none", "1A", {}, "", {}, "s4", "m", ""},
        // The size is held within 127, so that the stored field stays one byte and reads back negative.
        {"52 offset 200", "52", {false, false, false, false, 1}, "200A3", {}, "s4", "m", "255A3"},
        {"52 offset 128", "52", {false, false, false, false, 1}, "12801", {}, "s4", "m", "25501"},
        {"52 offset 120", "52", {false, false, false, false, 1}, "12001", {}, "s4", "m", "24801"},
        {"52 offset of blanks and 5", "52", {false, false, false, false, 1}, "  5A3", {}, "s4", "m", "133A3"},
        {"52 empty item", "52", {false, false, false, false, 1}, "", {}, "s4", "m", "0"},
        {"52 no number", "52", {false, false, false, false, 1}, "XYZA3", {}, "s4", "m", "128A3"},
        {"52 unticked", "52", {}, "200A3", {}, "s4", "m", "200A3"},
        {"other type", "11", {true, true, true, true, 1}, "200A3", dimmer4, "s4", "m", "200A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another module's type in the shared variable: the options follow the type given.
        TIPO_MODULO = QStringLiteral("F4");
        // Points 9..12 are reset to dimmers before each row, so a row that leaves them shows four
        // dimmers.
        for (size_t i = 9; i <= 12; ++i) TIPOLOGIA_PUNTI[i] = QStringLiteral("DIMMER");
        SET_MODULO[3] = c.set3;
        SET_MODULO[4] = QStringLiteral("s4");
        MODO1_MODULO = QStringLiteral("m");
        shell::SCEGLI_RGB_DIMMER(QString::fromLatin1(c.type), c.options);
        if (!c.kinds9_12.isEmpty()) {
            EXPECT_EQ(kinds(9, 12), c.kinds9_12);
        }
        EXPECT_EQ(SET_MODULO[4], c.set4);
        EXPECT_EQ(MODO1_MODULO, c.modo1);
        EXPECT_EQ(SET_MODULO[3], c.set3After);
    }
}

// The return from a module editor needs an open project: the home window lists its modules.
class EditorReturn : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }
};

// TORNA_A_EDITOR calls the callback registered with setRitornoEditorLink only while
// EDITOR_LINK_APERTO is "SI" and a callback is set. In every other case it loads and shows Form3.
TEST_F(EditorReturn, BackToTheHomeWindowOrToTheLinkEditorItWasOpenedFrom) {
    int linkEditor = 0;
    shell::setRitornoEditorLink([&] { ++linkEditor; });
    shell::TORNA_A_EDITOR();
    ASSERT_NE(platform::Loaded<shell::Form3>(), nullptr) << "not opened from the link editor";
    EXPECT_TRUE(platform::Loaded<shell::Form3>()->isVisible());
    EXPECT_EQ(linkEditor, 0);
    // The home window is unloaded so that the next check can see that the link-editor return loads
    // no Form3.
    platform::Loaded<shell::Form3>()->Unload();

    linkeditor::EDITOR_LINK_APERTO = QStringLiteral("SI");
    shell::TORNA_A_EDITOR();
    EXPECT_EQ(linkEditor, 1);
    EXPECT_EQ(platform::Loaded<shell::Form3>(), nullptr) << "the link editor shows itself again";

    // Without a link editor to go back to, the installer still gets the home window.
    shell::setRitornoEditorLink({});
    // EDITOR_LINK_APERTO is still "SI" here. The home window is shown only because the callback
    // was cleared.
    shell::TORNA_A_EDITOR();
    ASSERT_NE(platform::Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(platform::Loaded<shell::Form3>()->isVisible());
}

} // namespace
