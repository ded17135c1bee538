// The frames each phase decides on, read as tables over small projects made by hand in the
// stored formats: texts, cards, display and input settings, parameters, input configuration,
// DALI channels and gestures.

#include "phase_frames_fixture.h"

#include "moduleeditor/replace_delete.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <QRegularExpression>

namespace {

using namespace programming;
using programmingtest::lines;
using programmingtest::PhaseFrames;

// Wraps TESTO_EXTRA so each expected scarto line carries the text the phase itself writes.
QString extra(int n) { return store::TESTO_EXTRA(n); }

TEST_F(PhaseFrames, DisplayTextsGoBySlotBankAndHalfToTheModuleAndTheSlavePanels) {
    // 5A102E alone is marked; 5B012E, named SLAVE, receives a copy of each 5A102E text frame.
    module(1, "5A102E", {{"Modificato", "Pg"}});
    module(2, "5A201E");
    module(3, "5A303E");
    module(4, "5B012E", {{"nome", "SLAVE"}});
    // Message 3 on each kind of display module: 5A102E and 5A303E take slot 04 of bank 0, 5A201E
    // slot 05, the bank digit leading each frame.
    const QString testo = QStringLiteral("07Kabcdefghijklmnopq");
    point("5A102E", 3, {{"numero_filo", "3"}, {"testo", testo}});
    point("5A201E", 3, {{"numero_filo", "3"}, {"testo", testo}});
    point("5A303E", 3, {{"numero_filo", "3"}, {"testo", testo}});
    // Message 129 holds a long text split over two slots, 00 and 01 of bank 1, with the bank digit
    // 1 leading both frames.
    point("5A102E", 129, {{"numero_filo", "129"}, {"testo", QStringLiteral("05B") + QString(67, QLatin1Char('x'))}});
    // A control character makes the text invalid: listed, not sent.
    point("5A102E", 4, {{"numero_filo", "4"}, {"testo", QStringLiteral("10Kbad\001text")}});
    // Character 26 is sent, shown as <26> in the listed frame.
    point("5A303E", 5, {{"numero_filo", "5"}, {"testo", QStringLiteral("+39333\032ciao")}});
    // numero_filo 0 names no message and is listed as a number not valid.
    point("5A102E", 6, {{"numero_filo", "0"}, {"testo", QStringLiteral("05Bhello")}});
    // A character outside Latin-1 makes the text invalid, so 5A201E's message 7 is listed.
    point("5A201E", 7, {{"numero_filo", "7"}, {"testo", QStringLiteral("05B\u03A9mega")}});
    const QString x29(29, QLatin1Char('x')), x32(32, QLatin1Char('x'));
    // Lines follow the points in insertion order, and each 5A102E frame is followed at once by its
    // copy for the slave panel 5B012E.
    const QStringList totale{
        "barra 8",
        "label \" Testi \"",
        "testo <SYN>05A10047Kabcdefghijklmnopq<ETB> 50",
        "testo <SYN>05B01047Kabcdefghijklmnopq<ETB> 50",
        "testo <SYN>05A20057Kabcdefghijklmnopq<ETB> 50",
        "testo <SYN>05A300407Kabcdefghijklmnopq<ETB> 50",
        "testo <SYN>15A10005B" + x29 + "<ETB> 50",
        "testo <SYN>15B01005B" + x29 + "<ETB> 50",
        "testo <SYN>15A1001" + x32 + "<ETB> 50",
        "testo <SYN>15B0101" + x32 + "<ETB> 50",
        "scarto 5A102E " + extra(store::EXTRA_PROG_TESTO_NON_VALIDO),
        "testo <SYN>05A3008+39333<26>ciao<ETB> 50",
        "scarto 5A102E " + extra(store::EXTRA_PROG_NUMERO_NON_VALIDO),
        "scarto 5A201E " + extra(store::EXTRA_PROG_TESTO_NON_VALIDO),
    };
    corsa().CARICA_NOMI_PUNTI();
    EXPECT_EQ(PIANO_TESTI().righe(), totale);

    // The points of the modules "Le parti modificate" lists, and only theirs.
    partial();
    corsa().CARICA_NOMI_PUNTI();
    EXPECT_EQ(PIANO_TESTI().righe(),
              (QStringList{totale[0], totale[1], totale[2], totale[3], totale[6], totale[7], totale[8], totale[9], totale[10],
                           totale[12]}));

    // No text anywhere: the label stays as the phase before left it.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET testo = NULL"));
    corsa().CARICA_NOMI_PUNTI();
    // With no text at all the list holds only the progress line, at 0.
    EXPECT_EQ(PIANO_TESTI().righe(), QStringList{"barra 0"});
}

TEST_F(PhaseFrames, CardCodesGoOutCardByCardAndZeroOrBrokenCodesAreNot) {
    module(1, "5A401A");
    // Two card points on 5A401A; the text point of 5A102E and the point of 5A40FF give no card
    // frame.
    point("5A401A", 2, {{"n_ins", 1}, {"testo", "12345A000000abcdef"}});
    point("5A401A", 1, {{"n_ins", 1}, {"testo", "00000100ZZZZ"}});
    point("5A102E", 1, {{"n_ins", 2}, {"testo", "05Bciao!"}});
    point("5A40FF", 1, {{"n_ins", 3}, {"testo", "123456"}});
    corsa().CARICA_TESTI_PUNTI();
    EXPECT_EQ(RIGHE_FASE, 4) << "every nick row";
    const QString coda = QStringLiteral("00000000000000000007] 100/0");
    // The all-zero card "000000" sends nothing and the card holding "ZZZZ" is listed, not sent;
    // each other card gets its own frame with the same tail.
    EXPECT_EQ(PIANO_CARD().righe(), (QStringList{
                                        "barra 2",
                                        "label \" Card \"",
                                        "(75A40010000001" + coda,
                                        "(75A405A0123402" + coda,
                                        "scarto 5A401A " + extra(store::EXTRA_PROG_NON_ESADECIMALE),
                                        "(75A40EF0ABCD02" + coda,
                                    }));
    partial();
    // 5A401A is unmarked, so a partial run sends no card, only the progress and label lines.
    EXPECT_EQ(PIANO_CARD().righe(), (QStringList{"barra 2", "label \" Card \""}));
}

TEST_F(PhaseFrames, DisplayConfigurationInputTypesAndGestureSettingByModeAndType) {
    // Only 5A5211, with MODO1 V, and the two 2E panels get display frames; 5A58FF sends nothing in
    // any of these phases though it too has V.
    module(1, "5A502E", {{"nome", "SLAVE"}, {"Modificato", "Pg"}});
    module(2, "5A512E", {{"nome", "Sala"}});
    module(3, "5A5211", {{"MODO1", "V"}, {"MODO2", "FB0004000000"}, {"Modificato", "Pg"}});
    module(4, "5A5311", {{"TIPO", "N"}, {"MODO2", "FB0004000000"}});
    module(5, "5A542A", {{"MODO2", "00000000000F"}, {"Modificato", "Pg"}});
    // With no MODO2 stored, 5A553A still gets gesture value 00 in a full run.
    module(6, "5A553A");
    // A word of zeros sends no gesture frame at all.
    module(7, "5A562A", {{"MODO2", "000000000000"}});
    // 004011 gets no input-type frame in either mode.
    module(8, "004011", {{"MODO2", "FB0004000000"}});
    // The XX in this word is listed as a value not hexadecimal, in the full run only, since the
    // module is unmarked.
    module(9, "5A5711", {{"MODO2", "FB00XX000000"}});
    module(10, "5A58FF", {{"MODO1", "V"}, {"MODO2", "FB0004000000"}});
    // Panels get cell 02: 01 for the one named SLAVE, 00 for the other.
    const QStringList display = lines({"passo 0", "label \"Configura display \"", "(35A520101] 0/0", "attesa 200", "passo 0",
                                       "(35A500201] 0/0 !", "(35A510200] 0/0 !", "attesa 200"});
    const struct {
        const char* modo;
        QStringList tipologie;
        QStringList gesture;
    } casi[] = {
        {"P_totale",
         lines({"zitto", "barra 7", "label \" Tipologie ingressi \"", "(25A52FB0004000000] 500/0 !",
                "scarto 5A5711 VALORE NON ESADECIMALE", "attesa 1000"}),
         lines({"label \" Set gesture \"", "(35A541F0F] 0/0", "(35A551F00] 0/0"})},
        {"P_parziale",
         lines({"zitto", "barra 7", "label \" Tipologie ingressi \"", "(25A52FB0004000000] 500/0 !", "attesa 1000"}),
         lines({"label \" Set gesture \"", "(35A541F0F] 0/0"})},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        // Only the mode is set, without partial(), and the limited phases still drop the unmarked
        // modules, the scarto included.
        MODO_PROGRAMMAZIONE = QString::fromLatin1(c.modo);
        corsa().CARICA_ARRAY_attive();
        EXPECT_EQ(PIANO_CONFIGURA_DISPLAY().righe(), display) << "every display, in either mode";
        EXPECT_EQ(PIANO_TIPOLOGIE_INGRESSI().righe(), c.tipologie);
        EXPECT_EQ(PIANO_SET_GESTURE().righe(), c.gesture);
    }
}

TEST_F(PhaseFrames, ModuleSettingsCardReaderModesAndSlaveCodeModules) {
    // A SET value is a three-character number and a two-character cell: "  5EC" gives 05 at cell
    // EC, " 12A1" gives 0C at A1 and "255A3" gives FF at A3.
    module(1, "5A601A", {{"MODO1", "T"}, {"SET3", "  5EC"}, {"Modificato", "Pg"}});
    module(2, "5A610C", {{"MODO1", "E"}});
    module(3, "5A620C", {{"MODO1", "I"}});
    module(4, "004011", {{"SET2", " 12A1"}});
    module(5, "5A6311", {{"SET2", "  7A2"}, {"SET3", "255A3"}, {"SET4", "1234"}, {"SET1", "  1A0"}, {"SET8", "  1A8"}});
    corsa().CARICA_ARRAY_attive();
    const QString b2 = "barra 2", b1 = "barra 1", b3 = "barra 3", b0 = "barra 0";
    const QString modi = "(35A603F01] 0/200 !", schiavo = "(35A617A01] 0/200 !";
    // Progress lines come in groups. Only the non-zero settings, the T mode frame and the slave
    // frame go out; SET4's "1234" and the SET1 and SET8 values give no frame here.
    EXPECT_EQ(PIANO_PERSONALIZZAZIONE_PARAMETRI().righe(),
              (QStringList{"label \" Personalizzazione parametri 1 \"",
                           b2, b2, b2, b2, "(30040A10C] 0/200 !", b2, "(35A63A207] 0/200 !",
                           b2, "(35A60EC05] 0/200 !", b2, b2, b2, b2, "(35A63A3FF] 0/200 !",
                           b1, b1, b1, b1, b1,
                           b0, b0, b0,
                           b3, modi, b3, b3, b3, b3,
                           b3, b3, schiavo, b3, b3, b3,
                           "attesa 200"}));
    partial();
    corsa().CARICA_ARRAY_attive();
    // Partial: only the marked 5A601A keeps its setting frame, while the mode and slave frames go
    // out as in the full run.
    EXPECT_EQ(PIANO_PERSONALIZZAZIONE_PARAMETRI().righe(),
              (QStringList{"label \" Personalizzazione parametri 1 \"", b2, b2, "(35A60EC05] 0/200 !", b1, b0, b0, b0,
                           b3, modi, b3, b3, b3, b3, b3, b3, schiavo, b3, b3, b3, "attesa 200"}));
}

// A card reader gets the one mode frame of its stored mode, cell and value as the reader takes
// them; a letter the editor never stores gets none.
TEST_F(PhaseFrames, EachCardReaderModeGivesItsOneModeFrame) {
    // Each stored letter G, F, S and T gives its one frame; lowercase g, E, I, an empty value and
    // two letters give none.
    const struct {
        const char* modo;
        QStringList frame;
    } cases[] = {
        {"G", {"(35A603344] 0/200 !"}}, {"F", {"(35A603380] 0/200 !"}}, {"S", {"(35A602001] 0/200 !"}},
        {"T", {"(35A603F01] 0/200 !"}}, {"g", {}}, {"E", {}}, {"I", {}}, {"", {}}, {"GF", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modo);
        // One module per case, so only its own frame can pass the filter.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive"));
        module(1, "5A601A", {{"MODO1", QString::fromLatin1(c.modo)}});
        corsa().CARICA_ARRAY_attive();
        // The expression keeps the lines beginning with "(" alone.
        EXPECT_EQ(PIANO_PERSONALIZZAZIONE_PARAMETRI().righe().filter(QRegularExpression(QStringLiteral("^\\("))), c.frame);
    }
}

TEST_F(PhaseFrames, PointParametersInterlocksAndCodeDigits) {
    module(1, "5A7011", {{"Modificato", "Pg"}});
    module(2, "5A7111", {{"TIPO", "N"}});
    module(3, "5A7211", {{"TIPO", "N"}, {"Modificato", "Pg"}});
    module(4, "5A730C");
    // The first places of a reciproci word, first place lowest, give the value and its last two
    // characters the cell: "1010000042" gives 05 at cell 42, "0100000043" gives 02 at cell 43.
    point("5A7011", 1, {{"reciproci", "1010000042"}, {"S1", "  3B0"}, {"S2", "  5B1"}});
    point("5A7111", 1, {{"Ris", "N"}, {"reciproci", "0100000043"}});
    point("5A7211", 2, {{"Ris", "N"}, {"reciproci", "1100000044"}});
    point("5A730C", 2, {{"testo", "1234"}});
    point("5A730C", 9, {{"testo", "99"}});
    corsa().CARICA_NOMI_PUNTI();
    const QString b0 = "barra 0", b1 = "barra 1", b3 = "barra 3";
    // 5A7011, with no TIPO, sends its interlock here along with S1 and S2 as values 03 and 05 at
    // cells B0 and B1; the two TIPO N modules send only progress lines here.
    EXPECT_EQ(PIANO_PARAMETRI_SINGOLI().righe(),
              (QStringList{"label \" Parametri singoli \"",
                           b3, "(35A704205] 0/100 !", b1, "(35A70B003] 0/100 !", b1, "(35A70B105] 0/100 !", b0, b0, b0,
                           b3, b1, b1, b0, b0, b0,
                           b3, b1, b1, b0, b0, b0}));
    // Interlocks of the TIPO N modules go in this phase instead.
    EXPECT_EQ(PIANO_RECIPROCI(store::DB_PROGETTO).righe(),
              (QStringList{"label \" Reciproci \"", b3, "(35A714302] 0/0 !", b3, "(35A724403] 0/0 !"}));
    // The digits of field 2's "1234" go one per cell from 9A to 9D, and the two cells left get 0F;
    // field 9 lies past 8 and is listed.
    EXPECT_EQ(PIANO_PAROLE_8A_8F().righe(),
              (QStringList{"barra 2", "(35A739A01] 0/0", "(35A739B02] 0/0", "(35A739C03] 0/0", "(35A739D04] 0/0",
                           "(35A739E0F] 0/0", "(35A739F0F] 0/0", "scarto 5A730C " + extra(store::EXTRA_PROG_CAMPO_OLTRE_8)}));

    // A partial run: the older points still all go, the interlocks only of marked modules.
    partial();
    // The same 22 lines as the full run: this phase is not limited.
    EXPECT_EQ(PIANO_PARAMETRI_SINGOLI().righe().size(), 22);
    // Only the marked 5A7211 keeps its interlock.
    EXPECT_EQ(PIANO_RECIPROCI(store::DB_PROGETTO).righe(), (QStringList{"label \" Reciproci \"", b3, "(35A724403] 0/0 !"}));
}

TEST_F(PhaseFrames, InputConfigurationAndDaliChannels) {
    module(1, "5A8011", {{"TIPO", "N"}});
    // Adds an input point, then writes its values into S1 to S6 of the row just made, nextPoint
    // being its id.
    const auto ingresso = [&](int campo, const char* lettera, std::initializer_list<const char*> s) {
        point("5A8011", campo, {{"Ris", "N"}, {"Ing", lettera}, {"tipologia", "INPUT"}});
        int k = 1;
        for (const char* v : s)
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET S%1 = ? WHERE ID = ?").arg(k++), {QString::fromLatin1(v), nextPoint});
    };
    ingresso(1, "I", {"3", "5", "3", "0", "0", "0"});
    ingresso(2, "I", {"4", "5", "3", "0", "0", "0"});
    // Type J sends its fourth and sixth values to cells 69 and 78, each followed by a wait: 7 as
    // 07, 20 as 14.
    ingresso(3, "J", {"0", "0", "0", "7", "0", "20"});
    // Letter Z is no input type and is listed.
    ingresso(4, "Z", {"1", "1", "1", "1", "1", "1"});
    // Type T sends its values in one frame, field 05 at its end.
    ingresso(5, "T", {"1", "2", "3", "4", "5", "300"});
    ingresso(9, "I", {"9", "9", "9", "9", "9", "9"});
    point("5A8011", 6, {{"Ris", "N"}, {"Ing", "I"}, {"tipologia", "DALI"}, {"Spec", "7.6"}});
    point("5A8111", 1, {{"Ing", "A"}, {"S1", "9"}});
    point("5A8011", 33, {{"Ris", "N"}, {"tipologia", "DALI"}, {"Spec", "1"}});
    point("5A8011", 7, {{"Ris", "N"}, {"tipologia", "DALI"}});
    corsa().CARICA_NOMI_PUNTI();
    EXPECT_EQ(PIANO_CONFIGURAZIONE_INGRESSI().righe(),
              (QStringList{"label \" Configurazione ingressi \"",
                           "(F5A80" "01" "040503000000" "000000000000000000" "02" "02" "] 20/0 !",
                           "(35A806907] 0/100", "attesa 500", "(35A807814] 0/100", "attesa 500",
                           "scarto 5A8011 " + extra(store::EXTRA_PROG_TIPO_INGRESSO),
                           "(F5A80" "03" "010203040500" "000000000000000000" "02" "05" "] 20/0 !"}));
    // Only field 6, with Spec 7.6, gives a DALI channel; field 33 and field 7, without Spec, give
    // none.
    EXPECT_EQ(PIANO_CANALI_DALI().righe(), (QStringList{"barra 2", "label \" Canali privati dali \"", "(35A800608] 0/300"}));
    partial();
    // The module is unmarked, so a partial run keeps only the label.
    EXPECT_EQ(PIANO_CONFIGURAZIONE_INGRESSI().righe(), QStringList{"label \" Configurazione ingressi \""});
    EXPECT_EQ(PIANO_CANALI_DALI().righe().size(), 3) << "DALI channels go in a partial run too";
}

// A multiple dimmer deleted in its editor: the run sends the gateway no channel for the lamp that
// followed one of its outputs, and still sends the lamp that follows another dimmer's channel.
TEST_F(PhaseFrames, NoDaliChannelGoesOutForALampOfADeletedDimmer) {
    // Made first, so the one message the deletion shows is recorded and counted at the end.
    testsupport::DialogRecorder dialogs;
    module(1, "5A904E");
    // Two dimmers with outputs at fields 9 to 16, numero_filo 1 to 8.
    for (int campo = 9; campo <= 16; ++campo) {
        point("5B1168", campo, {{"numero_filo", QString::number(campo - 8)}, {"tipologia", "DIMMER"}});
        point("5B1269", campo, {{"numero_filo", QString::number(campo - 8)}, {"tipologia", "DIMMER"}});
    }
    point("5A904E", 1, {{"Ris", "N"}, {"tipologia", "DALI"}, {"Spec", "3"}});
    point("5A904E", 2, {{"Ris", "N"}, {"tipologia", "DALI"}, {"Spec", "11"}});
    ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(QStringLiteral("5B1168")));
    corsa().CARICA_NOMI_PUNTI();
    // Only point 2 goes out, its Spec 11 as 0B at cell 02; point 1, Spec 3, sends nothing.
    EXPECT_EQ(PIANO_CANALI_DALI().righe(), (QStringList{"barra 1", "label \" Canali privati dali \"", "(35A90020B] 0/300"}));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(PhaseFrames, CustomisedInputValuesGoOutWithoutTheMarkTheEditorStoresThemWith) {
    // The module editor stores a newer input's changed values with a leading "-"; the module
    // takes the number alone, whichever of its values carry the mark.
    module(1, "5A8011", {{"TIPO", "N"}});
    const struct {
        int campo;
        std::initializer_list<const char*> valori;
    } ingressi[] = {{1, {"1", "2", "3", "4", "5", "6"}}, {2, {"-1", "2", "-3", "4", "-5", "-6"}}, {3, {"-1", "-2", "-3", "-4", "-5", "-6"}}};
    for (const auto& i : ingressi) {
        point("5A8011", i.campo, {{"Ris", "N"}, {"Ing", "T"}, {"tipologia", "INPUT"}});
        int k = 1;
        for (const char* v : i.valori)
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET S%1 = ? WHERE ID = ?").arg(k++), {QString::fromLatin1(v), nextPoint});
    }
    corsa().CARICA_NOMI_PUNTI();
    EXPECT_EQ(PIANO_CONFIGURAZIONE_INGRESSI().righe(),
              (QStringList{"label \" Configurazione ingressi \"",
                           "(F5A80" "03" "010203040506" "000000000000000000" "02" "01" "] 20/0 !",
                           "(F5A80" "03" "010203040506" "000000000000000000" "02" "02" "] 20/0 !",
                           "(F5A80" "03" "010203040506" "000000000000000000" "02" "03" "] 20/0 !"}));
}

TEST_F(PhaseFrames, GestureBytesFromTheKindsOfTheLinksATouchPadSends) {
    // Only 5A902A is marked.
    module(1, "5A902A", {{"Modificato", "Pg"}});
    module(2, "5A912A");
    module(3, "5A923A");
    int id = 0;
    // Links sent by the touch pads, each with its option letter; 5A912A sends two.
    for (const auto& [tx, opzione] : {std::pair{"5A902A/1", "e"}, {"5A912A/2", "d"}, {"5A912A/3", "f"}, {"5A923A/1", "P"}})
        row("associazioni", {{"ID", ++id}, {"identificativoRX", "5A8011/9"}, {"identificativoTX", tx}, {"opzione", opzione}});
    corsa().CARICA_COLLEGAMENTI();
    // Each 2A pad gets one value at cell 1E; the 3A pad's link gives no frame.
    EXPECT_EQ(PIANO_GESTURE_2A_3A(store::DB_PROGETTO).righe(),
              (QStringList{"label \" Set gesture\"", "(35A901E08] 0/0 !", "(35A911E12] 0/0 !", "label \" Set gesture\"", "label \" \""}));
    partial();
    // Partial: only the marked pad keeps its frame, while both labels stay.
    EXPECT_EQ(PIANO_GESTURE_2A_3A(store::DB_PROGETTO).righe(),
              (QStringList{"label \" Set gesture\"", "(35A901E08] 0/0 !", "label \" Set gesture\"", "label \" \""}));
    // Touch pads of type 3A alone: without a 2A module the phase ends before them.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive WHERE ID < 3"));
    EXPECT_EQ(PIANO_GESTURE_2A_3A(store::DB_PROGETTO).righe(), QStringList{});
}

} // namespace
