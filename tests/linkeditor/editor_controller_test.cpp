// The link editor's main road through its controller, on a real project file: the ways of a
// pair, the family table, the panels per way, their layout, and the save with its refusals.

#include "conversions/conversions.h"
#include "editor_fixture.h"
#include "linkeditor/mode_encoding.h"
#include "links/editor_lists.h"
#include "links/link_record.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"

#include <gtest/gtest.h>

using namespace linkeditor;
using editortest::EditorProject;
using editortest::kIngressi;
using editortest::kRele;
using editortest::kReleNuovo;
using editortest::kRgb;

namespace {

// --- layout of the ways ---------------------------------------------------------------------

TEST(LayoutOfWays, ThreeFixedAndTwoSetByTheInstallerAtTwoZooms) {
    // The empty layout's caption checked below is compared with the Italian text, so the language
    // is set before any layout is built.
    store::ITALIANO();
    OpzioniVia o;
    // Ways 1 to 3 get only a caption, while ways 4 and 5 also get a second field of "1"; that
    // split is what opens the gap between the 1400 and 2250 tops at 100 %.
    for (int j : {1, 2, 3}) o[static_cast<size_t>(j)].caption = QStringLiteral("via %1").arg(j);
    for (int j : {4, 5}) o[static_cast<size_t>(j)] = {QStringLiteral("soglia %1").arg(j), QStringLiteral("1")};
    struct Caso {
        double zoom;
        // Index 0 is never compared: the loop below checks entries 1 to 5 only.
        std::array<int, 6> alto;  // Option1(1..5)
        // The top and height of shape16, the top of label27_0, the top and height of shape18, then
        // the top of label27_1, in that order.
        int s16, h16, l0, s18, h18, l1;
    };
    // At 100 %: d = 500, pitch 300, g = 1900. At 150 %: pitch 450, d = 750, g = 3075.
    const Caso casi[] = {
        {100, {0, 800, 1100, 1400, 2250, 2550}, 700, 1060, 450, 2180, 730, 1900},
        {150, {0, 1200, 1650, 2100, 3825, 4500}, 1050, 1590, 675, 3720, 1480, 3075},
    };
    // The 150 % row is not the 100 % row times 1.5 for ways 4 and 5 (3825 against 3375, 4500
    // against 3825), so each zoom needs its own expected numbers.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        const DisposizioneOpzioni d = MOSTRA_OPZIONI(o, c.zoom);
        EXPECT_EQ(d.numero, 5);
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(d.alto[static_cast<size_t>(j)], c.alto[static_cast<size_t>(j)]) << j;
        EXPECT_EQ(d.shape16Alto, c.s16);
        EXPECT_EQ(d.shape16Altezza, c.h16);
        EXPECT_EQ(d.label27_0Alto, c.l0);
        EXPECT_EQ(d.shape18Alto, c.s18);
        EXPECT_EQ(d.shape18Altezza, c.h18);
        EXPECT_EQ(d.label27_1Alto, c.l1);
        // With any option present, both shapes and the first label are shown together.
        EXPECT_TRUE(d.shape16 && d.shape18 && d.label27_0);
    }
    // With no option at all, no way is laid out. Only label27_0 is shown, at 2000 with the "no
    // options" text, and both shapes stay hidden. The trailing spaces of that text are part of the
    // exact comparison.
    const DisposizioneOpzioni vuota = MOSTRA_OPZIONI(OpzioniVia{}, 100);
    EXPECT_EQ(vuota.numero, 0);
    EXPECT_TRUE(vuota.label27_0);
    EXPECT_EQ(vuota.label27_0Alto, 2000);
    EXPECT_EQ(vuota.label27_0Testo, QStringLiteral("Non ci sono opzioni possibili con questo comando        "));
    EXPECT_FALSE(vuota.shape16 || vuota.shape18);
}

// --- the way click: family table ------------------------------------------------------------

struct CasoVia {
    // Family name put into FAMIGLIA_OPZIONI before the click.
    const char* famiglia;
    // Way number passed to Option1_Click.
    int n;
    const char* comando;     // kind of the command point
    // Expected LINK_ON and LINK_OFF after the click, as strings.
    const char* on;
    const char* off;
    // Expected MODO_SALVATAGGIO.
    const char* salva;
    const char* flag;        // A S P I V C X L, as set after the click
    const char* settimana;   // expected LINK_SETTIMANA
};

// Builds the letters in the fixed order A S P I V C X L, so each table string must list its
// letters in that order; "SI", for example, means SOLO_SPEGNE plus INVERTITO. Four flags are
// compared with "SI", two with "1", and the two int ones with -1. No flag set gives an empty
// string.
QString flagAttivi() {
    QString f;
    if (SOLO_ACCENDE == QLatin1String("SI")) f += 'A';
    if (SOLO_SPEGNE == QLatin1String("SI")) f += 'S';
    if (PASSO_PASSO == QLatin1String("1")) f += 'P';
    if (INVERTITO == QLatin1String("1")) f += 'I';
    if (SETTA_VARIATORE == QLatin1String("SI")) f += 'V';
    if (COMANDO_ANALOGICO == -1) f += 'C';
    if (VARIA_COLORI == QLatin1String("SI")) f += 'X';
    if (REGOLA_LUMINOSITA == -1) f += 'L';
    return f;
}

// Adds nothing to EditorProject; it only groups the way-click tests.
class WayClick : public EditorProject {};

TEST_F(WayClick, EveryFamilyRowSetsItsValuesFlagsAndSaveMode) {
    const CasoVia casi[] = {
        {"BISTABILE", 1, "I", "251", "9", "NORM", "", "00000000"},
        {"BISTABILE", 6, "I", "252", "9", "NORM", "AI", "00000000"},
        {"BISTABILE", 7, "I", "251", "8", "NORM", "SI", "00000000"},
        {"CARD", 8, "TG", "252", "9", "NORM", "PI", "00000000"},
        {"CARD", 4, "TG", "251", "8", "NORM", "SI", "00000000"},
        {"MONOSTABILE", 1, "P", "251", "9", "NORM", "", "00000000"},
        {"MONOSTABILE", 2, "P", "251", "8", "NORM", "P", "00000000"},
        {"MONOSTABILE", 7, "P", "252", "9", "NORM", "AI", "00000000"},
        {"TENUTO_TANTO", 4, "T", "251", "9", "NORM", "", "00000000"},
        {"TENUTO_TANTO", 6, "T", "252", "9", "NORM", "PI", "00000000"},
        {"TENUTO_POCO", 2, "t", "251", "8", "NORM", "SI", "00000000"},
        {"IMPULSI", 3, "N", "251", "8", "NORM", "P", "00000000"},
        {"IMPULSI", 5, "N", "251", "8", "NORM", "", "00000000"},
        {"EVENTO", 8, "E", "252", "9", "NORM", "P", "00000000"},
        {"EVENTO", 9, "E", "251", "9", "ANALgen", "", "00000000"},
        {"EVENTO_FLAGn", 9, "EF", "251", "9", "NORM", "", "00000000"},
        {"EVENTO_FLAGn", 7, "EF", "251", "8", "NORM", "SI", "00000000"},
        {"ASSOCIAZIONI", 4, "ES", "251", "8", "NORM", "P", "00000000"},
        {"EVENTO3", 3, "P", "251", "8", "NORM", "AV", "00000000"},
        {"EVENTO3", 7, "P", "251", "9", "NORM", "V", "00000000"},
        {"EVENTO_PRESENZA", 2, "EP", "252", "9", "NORM", "S", "00000000"},
        {"IR_daCOMANDO", 3, "P", "252", "9", "NORM", "S", "00000000"},
        {"INGR_VIRT_VAR1", 6, "P", "10", "11", "STIMOLO", "", "00001001"},
        {"INGR_VIRT_VAR1", 7, "P", "251", "8", "STIMOLO", "", "00000011"},
        {"INGR_VIRT_VAR2", 5, "P", "252", "9", "STIMOLO", "I", "00000101"},
        {"INGR_VIRT_VAR3", 6, "P", "8", "10", "STIMOLO", "", "00001001"},
        {"INGR_VIRT_VAR3", 5, "P", "10", "9", "STIMOLO", "", "00000000"},
        {"INGR_VIRT_VAR4", 4, "P", "10", "9", "STIMOLO_IMPOSTAZIONE", "", "00001010"},
        {"ANALOG_R_S", 8, "A", "251", "9", "ANALscala", "SI", "00000000"},
        {"ANALOG_R_G", 4, "A", "251", "9", "COMP", "I", "00000000"},
        {"ANALOG_R_G", 5, "A", "251", "9", "ANALgen", "A", "00000000"},
        {"ANALOG_2", 1, "A", "251", "9", "NORM", "C", "00000000"},
        {"ANALOG_2", 2, "A", "251", "9", "NORM", "CX", "00000000"},
        {"ANALOG_5", 4, "A", "251", "9", "NORM", "C", "00000000"},
        {"ANALOG_6", 2, "L", "251", "9", "COMP", "", "00000000"},
        {"ANALOG_8", 3, "A", "251", "9", "NORM", "", "00000000"},
        {"IMPOSTA_AL_VALORE", 1, "P", "251", "8", "NORM", "", "00000000"},
        // The command kind overrides whatever the family gives.
        {"MONOSTABILE", 3, "J", "129", "129", "NORM", "A", "00000000"},
        {"BISTABILE", 4, "b", "9", "100", "NORM", "S", "00000000"},
        // A family outside the table changes nothing of the values.
        {"SCONOSCIUTA", 2, "P", "0", "0", "NORM", "", "00000000"},
    };
    for (const CasoVia& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.famiglia)).arg(c.n).toStdString());
        // Every case starts from a reset record, so no flag or value of the previous case can
        // satisfy this one.
        editor.AZZERA_DATI_LINK();
        // The user kind is fixed at RELE, because some families act on the output kind (ambient
        // light below).
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        TIPOLOGIA_TRASMITTENTE = QLatin1String(c.comando);
        FAMIGLIA_OPZIONI = QLatin1String(c.famiglia);
        editor.Option1_Click(c.n);
        EXPECT_EQ(links::LINK_ON, QLatin1String(c.on));
        EXPECT_EQ(links::LINK_OFF, QLatin1String(c.off));
        EXPECT_EQ(MODO_SALVATAGGIO, QLatin1String(c.salva));
        EXPECT_EQ(flagAttivi(), QLatin1String(c.flag));
        EXPECT_EQ(links::LINK_SETTIMANA, QLatin1String(c.settimana));
        // The way is held as its decimal string, e.g. way 7 gives "7".
        EXPECT_EQ(CARATTERE_MODO, QString::number(c.n));
        EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
        // After a reset the record holds no stored way, so the mode string stays all zeros
        // whatever way is clicked.
        EXPECT_EQ(links::LINK_MODO, QStringLiteral("00000000"));
    }
    // Way 8 of EVENTO2 turns the command point into an analog one.
    editor.AZZERA_DATI_LINK();
    TIPOLOGIA_TRASMITTENTE = QStringLiteral("E");
    FAMIGLIA_OPZIONI = QStringLiteral("EVENTO2");
    editor.Option1_Click(8);
    // The click rewrites the command kind from E to A.
    EXPECT_EQ(TIPOLOGIA_TRASMITTENTE, QStringLiteral("A"));
    EXPECT_EQ(COMANDO_ANALOGICO, -1);
    // Ambient light only for dimmer and RGB outputs.
    for (const char* k : {"DIMMER", "RELE"}) {
        editor.AZZERA_DATI_LINK();
        TIPOLOGIA_UTILIZZATORE = QLatin1String(k);
        FAMIGLIA_OPZIONI = QStringLiteral("ANALOG_7");
        editor.Option1_Click(1);
        EXPECT_EQ(REGOLA_LUMINOSITA, QLatin1String(k) == QLatin1String("DIMMER") ? -1 : 0) << k;
    }
}

TEST_F(WayClick, TheStoredWayKeepsItsFieldsAnyOtherWayResetsThem) {
    struct Caso {
        int n;
        bool stesso;
    };
    // The stored mode below ends in "2", so way 2 counts as the stored way and way 3 does not.
    for (const Caso c : {Caso{2, true}, Caso{3, false}}) {
        SCOPED_TRACE(c.n);
        editor.AZZERA_DATI_LINK();
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        TIPOLOGIA_TRASMITTENTE = QStringLiteral("P");
        FAMIGLIA_OPZIONI = QStringLiteral("MONOSTABILE");
        // A stored link of way 2 with events on, a condition, times and its own values.
        CONDIZIONI_SE_ATTIVE = 0;
        links::LINK_MODO = QStringLiteral("100110002");
        links::LINK_SOLO_SE = QStringLiteral("10000000");
        links::LINK_ON_LETTO = QStringLiteral("200");
        links::LINK_OFF_LETTO = QStringLiteral("20");
        links::LINK_TEMPO_ON2 = QStringLiteral("30");
        links::LINK_VACC = QStringLiteral("77");
        editor.Option1_Click(c.n);
        EXPECT_EQ(STESSO_MODO, c.stesso ? QStringLiteral("SI") : QStringLiteral("NO"));
        EXPECT_EQ(links::LINK_TEMPO_ON2, c.stesso ? QStringLiteral("30") : QStringLiteral("0"));
        EXPECT_EQ(links::LINK_VACC, c.stesso ? QStringLiteral("77") : QString());
        EXPECT_EQ(links::LINK_ON, c.stesso ? QStringLiteral("200") : QStringLiteral("251"));
        EXPECT_EQ(links::LINK_OFF, c.stesso ? QStringLiteral("20") : QStringLiteral("8"));
        // On the stored way the mode string keeps its leading characters with the last one zeroed.
        // Any other way resets it to eight zeros.
        EXPECT_EQ(links::LINK_MODO, c.stesso ? QStringLiteral("100110000") : QStringLiteral("00000000"));
        // The two boxes are ticked and both labels turned red only when the stored way is clicked
        // again.
        EXPECT_EQ(editor.check5 && editor.check6, c.stesso);
        EXPECT_EQ(editor.rosso(QStringLiteral("Label1B")), c.stesso);
        EXPECT_EQ(editor.rosso(QStringLiteral("Label1C")), c.stesso);
        EXPECT_EQ(CONDIZIONI_SE_ATTIVE, c.stesso ? -1 : 0);
        EXPECT_EQ(editor.ricaricabile[0], !c.stesso);  // its time was stored not retriggerable
        // Both ways end with a 400 ms wait through the recording view.
        EXPECT_EQ(vista.attese.last(), 400);
    }
    // A reset record's way "0" never counts as the stored way.
    editor.AZZERA_DATI_LINK();
    FAMIGLIA_OPZIONI = QStringLiteral("MONOSTABILE");
    // No command kind or output kind is set after the reset; only the family matters here.
    editor.Option1_Click(1);
    EXPECT_EQ(STESSO_MODO, QStringLiteral("NO"));
}

TEST_F(WayClick, AnOlderIndicatorWithoutOnTimeGetsItsOffTimeOnlyOnOlderModules) {
    // "" stands for an older module and "NUO" for a newer one. Only the older one gets 255 as the
    // off time, the newer one gets "0".
    for (const char* gen : {"", "NUO"}) {
        editor.AZZERA_DATI_LINK();
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("SPIA");
        TIPOLOGIA_TRASMITTENTE = QStringLiteral("P");
        store::GENERAZIONE_PUNTO = QLatin1String(gen);
        FAMIGLIA_OPZIONI = QStringLiteral("MONOSTABILE");
        editor.Option1_Click(1);
        EXPECT_EQ(links::LINK_TEMPO_OFF2, *gen ? QStringLiteral("0") : QStringLiteral("255")) << gen;
    }
}

TEST_F(WayClick, GatewayPseudoOutputsCarryTheirNumberInTheOnTime) {
    struct Caso {
        const char* codice;
        const char* uscita;
        const char* on2;
    };
    // The first five cases are gateway codes, whose output number changes the on time. The last is
    // an ordinary relay module's code, which gets "0".
    const Caso casi[] = {{"FFF023", "2", "102"}, {"FFF123", "2", "110"}, {"FFF223", "3", "119"},
                         {"FFF223", "4", "250"}, {"FFF323", "1", "151"}, {"0B0211", "5", "0"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        editor.AZZERA_DATI_LINK();
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("VCITOF");
        CODICE_UTILIZZATORE = QLatin1String(c.codice);
        links::LINK_OUT_RX = QLatin1String(c.uscita);
        FAMIGLIA_OPZIONI = QStringLiteral("BISTABILE");
        // Whatever output number came in, the click sets the output to "1", clears the first on
        // time and hides Frame9.
        editor.Option1_Click(1);
        EXPECT_EQ(links::LINK_TEMPO_ON2, QLatin1String(c.on2));
        EXPECT_EQ(links::LINK_TEMPO_ON1, QStringLiteral("0"));
        EXPECT_EQ(links::LINK_OUT_RX, QStringLiteral("1"));
        EXPECT_FALSE(editor.visibile(QStringLiteral("Frame9")));
    }
}

TEST_F(WayClick, ASecondClickDuringThePauseIsNotANewWay) {
    editor.AZZERA_DATI_LINK();
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    TIPOLOGIA_TRASMITTENTE = QStringLiteral("P");
    FAMIGLIA_OPZIONI = QStringLiteral("MONOSTABILE");
    // Runs inside the first click's wait. It clears itself before clicking way 3 and saving, so
    // the nested click's own wait cannot run it again.
    vista.durante = [this] {
        vista.durante = nullptr;
        editor.Option1_Click(3);
        editor.Image7_Click();
    };
    editor.Option1_Click(2);
    // The way, its flags and the one recorded wait all come from the outer click of way 2: the
    // nested click and the save are ignored.
    EXPECT_EQ(CARATTERE_MODO, QStringLiteral("2"));
    EXPECT_EQ(PASSO_PASSO, QStringLiteral("1"));
    EXPECT_EQ(SOLO_ACCENDE, QString());
    EXPECT_EQ(vista.attese.size(), 1);
    // Nothing is written either.
    EXPECT_TRUE(links().isEmpty());
}

// --- panels per way ------------------------------------------------------------------------

struct CasoPannelli {
    const char* nome;
    const char* tipologia;
    const char* uscita;
    const char* generazione;
    const char* salva;
    const char* settimana;
    // Put into TIPO_OPZIONE_LINK.
    int gruppo;
    const char* variatore;  // MODO_VARIATORE
    const char* codice;     // CODICE_VARIATORE
    const char* soloSpegne;
    const char* visibili;   // space separated
    // Expected LINK_GIORNO after CODIFICA_MODO. For the new dimmer rows it ends equal to
    // CODICE_VARIATORE.
    const char* giorno;
};

TEST_F(WayClick, EachWayShowsItsPanelsAndCommandCode) {
    const CasoPannelli casi[] = {
        {"older relay", "RELE", "1", "", "NORM", "00000000", 0, "", "", "",
         "Check9 Frame1 Frame10 Frame11 Frame12 Frame5 Frame7 Frame9 Frame_TIMER", "000"},
        {"newer relay", "RELE", "1", "NUO", "NORM", "00000000", 0, "", "", "",
         "Command_lampeggia Frame1 Frame10 Frame11 Frame12 Frame5 Frame7 Frame9 Frame_TIMER", "000"},
        {"relay switched off only", "RELE", "1", "", "NORM", "00000000", 0, "", "", "SI",
         "Check9 Frame10 Frame11 Frame5 Frame9 Frame_TIMER", "000"},
        {"flag output", "RELEF", "3", "", "NORM", "00000000", 0, "", "", "", "Check9 Frame11 Frame9 Frame_TIMER", "000"},
        {"newer flag output", "RELEFn", "3", "NUO", "NORM", "00000000", 0, "", "", "",
         "Command_lampeggia Frame11 Frame5 Frame9 Frame_TIMER", "000"},
        {"indicator 6", "SPIA", "6", "", "NORM", "00000000", 0, "", "", "", "Check9 Frame1 Frame10 Frame12 Frame7 Frame9", "000"},
        {"indicator 7", "SPIA", "7", "", "NORM", "00000000", 0, "", "", "", "Check9 Frame1 Frame10 Frame7 Frame9", "000"},
        {"thresholds", "RELE", "1", "", "ANALgen", "00000000", 0, "", "", "",
         "Check9 Frame1 Frame10 Frame11 Frame12 Frame17 Frame5 Frame7 Frame9 Frame_TIMER", "001"},
        {"stimulus set", "I_VIRT", "1", "NUO", "STIMOLO", "00000011", 0, "", "", "",
         "Command_lampeggia Frame1 Frame10 Frame11 Frame7 Frame8 Frame9 Riga21(0)", "005"},
        {"stimulus graph", "I_VIRT", "1", "NUO", "STIMOLO", "00001001", 0, "", "", "",
         "Command_lampeggia Frame1 Frame10 Frame11 Frame17 Frame7 Frame9", "005"},
        {"stimulus setting", "I_VIRT", "1", "NUO", "STIMOLO_IMPOSTAZIONE", "00001010", 0, "", "", "",
         "Command_lampeggia Frame1 Frame10 Frame11 Frame7 Frame9", "005"},
        {"dimmer group", "DIMMER", "1", "", "NORM", "00000000", 1, "", "", "",
         "Check9 Frame1 Frame10 Frame11 Frame16 Frame5 Frame7 Frame9 Frame_TIMER", "000"},
        {"new dimmer way A", "DIMMER_N", "1", "NUO", "NORM", "00000000", 4, "A", "000", "",
         "Command_lampeggia Frame1 Frame10 Frame19 Frame7 Frame9 Frame_TIMER", "000"},
        {"new dimmer way B", "DIMMER_N", "1", "NUO", "NORM", "00000000", 4, "B", "002", "",
         "Command_lampeggia Frame19 Frame9 Frame_TIMER Label29 Text9(1)", "002"},
        {"dimmer code over thresholds", "DIMMER_N", "1", "NUO", "ANALgen", "00000000", 4, "D", "001", "",
         "Command_lampeggia Frame1 Frame10 Frame17 Frame7 Frame9 Frame_TIMER", "001"},
        {"messages", "MESSAGGI", "0", "", "NORM", "00000000", 0, "", "", "", "Check9 Frame1 Frame10 Frame7 Frame_TIMER", "000"},
    };
    for (const CasoPannelli& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every shown control is hidden, so afterwards the visible set holds only what
        // CODIFICA_MODO shows. Hiding is done over a copy, because hiding changes visibili() while
        // it is walked.
        editor.AZZERA_PANNELLI();
        for (const QString& v : QSet<QString>(editor.visibili())) editor.nascondi(v);
        TIPOLOGIA_UTILIZZATORE = QLatin1String(c.tipologia);
        links::LINK_OUT_RX = QLatin1String(c.uscita);
        store::GENERAZIONE_PUNTO = QLatin1String(c.generazione);
        // A "V" here is one of the early stops tested below, so it is cleared for the full runs.
        store::USC_PUNTO.clear();
        store::TIPO_MODULO = QStringLiteral("11");
        MODO_SALVATAGGIO = QLatin1String(c.salva);
        links::LINK_SETTIMANA = QLatin1String(c.settimana);
        TIPO_OPZIONE_LINK = c.gruppo;
        MODO_VARIATORE = QLatin1String(c.variatore);
        CODICE_VARIATORE = QLatin1String(c.codice);
        SOLO_SPEGNE = QLatin1String(c.soloSpegne);
        SOLO_ACCENDE.clear();
        VARIA_COLORI.clear();
        // Colours and ambient light are also early stops, so both are cleared.
        COMANDO_ANALOGICO = REGOLA_LUMINOSITA = 0;
        // "999" is a value CODIFICA_MODO never writes, so an untouched LINK_GIORNO shows as "999".
        links::LINK_GIORNO = QStringLiteral("999");
        editor.CODIFICA_MODO();
        // Sorted, so the expected list is alphabetical whatever order the set gives.
        QStringList v(editor.visibili().begin(), editor.visibili().end());
        v.sort();
        EXPECT_EQ(v.join(' '), QLatin1String(c.visibili));
        EXPECT_EQ(links::LINK_GIORNO, QLatin1String(c.giorno));
    }
    // Steps that stop early change neither panels nor the code.
    struct Fermo {
        const char* nome;
        std::function<void()> prepara;
    };
    const Fermo fermi[] = {
        {"virtual point", [] { store::USC_PUNTO = QStringLiteral("V"); }},
        {"older colours", [] { VARIA_COLORI = QStringLiteral("SI"); }},
        {"ambient light", [] { REGOLA_LUMINOSITA = -1; }},
    };
    // Each stop gets a clean state first: nothing visible, no virtual point, no older generation,
    // no colours, no ambient light, and the RELE kind with NORM save.
    for (const Fermo& f : fermi) {
        SCOPED_TRACE(f.nome);
        for (const QString& v : QSet<QString>(editor.visibili())) editor.nascondi(v);
        store::USC_PUNTO.clear();
        store::GENERAZIONE_PUNTO.clear();
        VARIA_COLORI.clear();
        REGOLA_LUMINOSITA = 0;
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        MODO_SALVATAGGIO = QStringLiteral("NORM");
        CODICE_VARIATORE.clear();
        links::LINK_GIORNO = QStringLiteral("999");
        links::LINK_MODO = QStringLiteral("00000000");
        f.prepara();
        editor.CODIFICA_MODO();
        // Nothing is shown and the day field keeps its "999".
        EXPECT_TRUE(editor.visibili().isEmpty());
        EXPECT_EQ(links::LINK_GIORNO, QStringLiteral("999"));
    }
    // Only the state after the last case (ambient light) is checked. LINK_MODO was zeroed before
    // it, so the final "1" was written by that stop, even though it changed no panel and no day.
    EXPECT_EQ(links::LINK_MODO, QStringLiteral("00000001"));
}

} // namespace
