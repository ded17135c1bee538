// The frames of the late phases, read as tables: hardware logic, the "0801" word, gateway
// events, the special links of a LAN interface module, presence and clone data, safety inputs;
// and the questions and order of the infrared emitters.

#include "phase_frames_fixture.h"

#include "links/link_record.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "buslink/bus_port.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "support/dialog_recorder.h"

#include <QDir>
#include <QFile>

namespace {

using namespace programming;
using programmingtest::lines;
using programmingtest::PhaseFrames;

// Wraps TESTO_EXTRA so each expected scarto line carries the same message text the phase writes.
QString extra(int n) { return store::TESTO_EXTRA(n); }

// 48 characters with "1" at the places given (from 1).
QString bits(int length, std::initializer_list<int> ones) {
    // Starts from length zeros and sets each given place, counted from 1: bits(17, {2, 17}) gives
    // "01", fourteen zeros, then "1".
    QString s(length, QLatin1Char('0'));
    for (int k : ones) s[k - 1] = QLatin1Char('1');
    return s;
}

TEST_F(PhaseFrames, LogicGroupsAllBytesForNewerModulesOnlyNonZeroForOlderOnes) {
    // Every logic row gets the same groups, actions and AND/OR word, so only code and TIPO tell
    // the rows apart.
    const auto logica = [&](int id, const char* codice, const char* tipo) {
        row("logiche_HW", {{"ID", id}, {"Codice", codice}, {"TIPO", tipo}, {"GRUPPI1", bits(48, {1, 3, 33})},
                           {"AZIONE1", bits(17, {2, 17})}, {"ANDOR", "11000000"}, {"GRUPPI3", "1"}});
    };
    logica(1, "012311", "N");
    logica(2, "014511", "");
    // 004011 has a logic row but no module in attive; it is counted by the loader yet gets no
    // frame below.
    logica(3, "004011", "N");
    module(1, "012311");
    // Only the row with an empty TIPO is marked, so the partial run below keeps its frames alone.
    module(2, "014511", {{"Modificato", "Pg"}});
    corsa().CARICA_LOGICHE_HW();
    EXPECT_EQ(RIGHE_FASE, 3) << "rows below 0051 counted, left empty";
    QStringList nuovo{"label \"GRUPPI\""};
    const char* gruppoA[] = {"05", "00", "00", "00", "01", "00", "02", "00"};
    // 012311, whose row has TIPO N, gets every cell 80 to 87 at delay 100, zero or not. The cell
    // is written as two capital hex digits, 0x80 + 4 giving "84". Places 1 and 3 of the groups
    // word give 05 in cell 80, and place 33, the first place of the fifth byte, gives 01 in cell
    // 84.
    for (int m = 0; m < 8; ++m) nuovo << QStringLiteral("(30123%1%2] 0/100 !").arg(0x80 + m, 2, 16).toUpper().arg(QLatin1String(gruppoA[m]));
    // Cells 90, A0 and B0 onward follow with eight cells each, every one sent; only cell A0
    // carries a non-zero value.
    for (int cella : {0x90, 0xA0, 0xB0})
        for (int m = 0; m < 8; ++m)
            nuovo << QStringLiteral("(30123%1%2] 0/100 !").arg(cella + m, 2, 16).toUpper().arg(cella == 0xA0 && m == 0 ? "01" : "00");
    nuovo << "(3012321" "03] 0/100 !";
    // The row with an empty TIPO gets only its non-zero cells, at delay 200 instead of 100.
    const QStringList vecchio = lines({"(3014580" "05] 0/200 !", "(3014584" "01] 0/200 !", "(3014586" "02] 0/200 !",
                                       "(3014590" "01] 0/200 !", "(30145A0" "03] 0/200 !"});
    // 012311, first as row and as module, comes before 014511.
    EXPECT_EQ(PIANO_GRUPPI().righe(), nuovo + vecchio);
    partial();
    EXPECT_EQ(PIANO_GRUPPI().righe(), QStringList{"label \"GRUPPI\""} + vecchio);

    // A module without a logic row gets nothing; an empty table leaves the last rows and sends nothing.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM logiche_HW"));
    corsa().CARICA_LOGICHE_HW();
    EXPECT_EQ(RIGHE_FASE, 0);
    EXPECT_EQ(PIANO_GRUPPI().righe(), QStringList{"label \"GRUPPI\""});
}

TEST_F(PhaseFrames, WordsEventsPresenceCloneAndSafetyIgnoreTheMarks) {
    // 5A3C12 carries presence, clone and safety data; 5A3DFF's code ends in FF and it gets nothing
    // in any of the three phases; 5A3E11 is marked and its SIC holds "G1".
    module(1, "5A3C12", {{"SET1", "  1A0"}, {"ID_clone", "7"}, {"SIC", "12"}});
    module(2, "00404A", {{"SET1", "  2A0"}, {"SIC", "0F"}});
    module(3, "5A3DFF", {{"SET1", "  3A0"}, {"SIC", "01"}});
    module(4, "5A3E11", {{"SET1", "1234"}, {"SIC", "G1"}, {"Modificato", "Pg"}});
    // Both modes must give the same lists, marks or not.
    for (const char* modo : {"P_totale", "P_parziale"}) {
        SCOPED_TRACE(modo);
        MODO_PROGRAMMAZIONE = QString::fromLatin1(modo);
        // Only 5A3C12 and 00404A get the 0801 word, each frame naming the first four characters of
        // its code.
        EXPECT_EQ(PIANO_0801(store::DB_PROGETTO).righe(), lines({"(35A3C0801] 0/0", "(300400801] 0/0", "attesa 200"}));
        corsa().CARICA_ARRAY_attive_bis();
        // Presence goes to cell A0 and clone data to cell 88, where ID_clone 7 shows as 07.
        EXPECT_EQ(PIANO_AVVISO_PRESENZA().righe(),
                  lines({"barra 3", "label \" Avviso presenza \"", "(35A3CA001] 0/0", "barra 1", "label \" Dati per clone \"",
                         "(35A3C8807] 0/0", "attesa 200"}));
        corsa().CARICA_ARRAY_attive();
        // SIC goes out as the value of cell 68, "12" and "0F" as they stand; "G1" is no
        // hexadecimal value and is listed instead.
        EXPECT_EQ(PIANO_INGRESSI_SICUREZZA().righe(),
                  (QStringList{"barra 4", "label \"Ingressi di sicurezza \"", "(35A3C6812] 0/0", "(30040680F] 0/0",
                               "scarto 5A3E11 " + extra(store::EXTRA_PROG_NON_ESADECIMALE), "attesa 200"}));
    }
    // With every value null the presence phase keeps its two progress lines and the wait, the
    // safety phase only its progress line.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET SET1 = NULL, ID_clone = NULL, SIC = NULL"));
    corsa().CARICA_ARRAY_attive_bis();
    EXPECT_EQ(PIANO_AVVISO_PRESENZA().righe(), lines({"barra 0", "barra 0", "attesa 200"})) << "the wait comes all the same";
    corsa().CARICA_ARRAY_attive();
    EXPECT_EQ(PIANO_INGRESSI_SICUREZZA().righe(), QStringList{"barra 0"}) << "no label, no wait";
}

TEST_F(PhaseFrames, GatewayEventsBothPassesAndTheirEnd) {
    // The Spec of this point, 9, is what a second-pass event with notee "1" sends.
    point("5A3C11", 1, {{"Spec", "9"}});  // nick ID 1
    const struct {
        const char* inTx;
        const char* off;
        const char* notee;
    } collegamenti[] = {
        {"12", "3", ""},        // first pass
        {"205", "37", "1"},     // second pass, Spec of nick 1
        {"150", "37", "1"},     // 150 is not above 200: nothing
        {"13", "9", ""},        // off_ outside both passes
        {"210", "38", "1 OR 1=1"},  // not a number: the pass ends here, listed
        {"220", "39", "1"},     // after the end: not sent
        {"14", "8", ""},        // first pass
    };
    // Rows get ids 1 to 7 in table order, so the fifth, with notee "1 OR 1=1", is ID 5 in the
    // update below.
    int id = 0;
    for (const auto& c : collegamenti)
        row("associazioni", {{"ID", ++id}, {"identificativoRX", "5A3C11/9"}, {"identificativoTX", QStringLiteral("FFFEFF/%1").arg(c.inTx)},
                             {"IN_TX", c.inTx}, {"off_", c.off}, {"notee", c.notee}});
    // A link whose sender is another module and not the gateway is no event and gives no line.
    row("associazioni", {{"ID", ++id}, {"identificativoRX", "5A3C11/9"}, {"identificativoTX", "5A3D11/1"}, {"IN_TX", "12"}, {"off_", "3"}});
    // The scarto that ends the second pass at the row whose notee names no point.
    const QString fine = "scarto 5A3C11 " + extra(store::EXTRA_PROG_PUNTO_GATEWAY);
    // First-pass events come first, as IN_TX in hex followed by 81: 12 gives 0C81 and 14 gives
    // 0E81. The second pass's 205 gives CD, followed by 09, the Spec of nick 1.
    EXPECT_EQ(PIANO_ASSOCIAZIONI(store::DB_PROGETTO).righe(),
              (QStringList{"grezzo (8FFFE0C81]", "grezzo (8FFFE0E81]", "grezzo (8FFFECD09]", fine}));
    // A number that names no point ends the pass the same way.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = '999' WHERE ID = 5"));
    EXPECT_EQ(PIANO_ASSOCIAZIONI(store::DB_PROGETTO).righe(),
              (QStringList{"grezzo (8FFFE0C81]", "grezzo (8FFFE0E81]", "grezzo (8FFFECD09]", fine}));
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    // With no links the phase has nothing to list, not even a label.
    EXPECT_TRUE(PIANO_ASSOCIAZIONI(store::DB_PROGETTO).vuoto());
}

TEST_F(PhaseFrames, SpecialLinksFromVirtualSendersAndStateLinksToTheLanModule) {
    module(1, "5A3C11");
    module(2, "6B0128");
    module(3, "6C0128");
    const auto uscita = [&](const char* codice, int campo, const char* filo, const char* nome, const QVariant& univoco) {
        point(codice, campo, {{"numero_filo", filo}, {"nick", nome}, {"OUT_UNIVOCO", univoco}, {"tipologia", "RELE"}});
    };
    // Only the named outputs of 5A3C11 field 11, 5A3D11 and 5A3E11 reach the work table: the
    // unnamed field 12, the LAN module's output and the FF module's are left out.
    uscita("5A3C11", 11, "3", "Luce", 0);
    uscita("5A3C11", 12, "4", "", 1);
    uscita("5A3D11", 9, "1", "Tenda", 300);
    uscita("5A3E11", 9, "1", "Troppo", 7000);
    uscita("6B0128", 9, "1", "Lan", 2);
    uscita("5A3FFF", 9, "1", "Cancellato", 3);
    corsa().ELENCO_USCITE_UNIVOCHE();
    ASSERT_EQ(RIGHE_FASE, 3) << "named outputs of modules neither deleted nor LAN";
    EXPECT_EQ(MODULI_LAN(store::DB_PROGETTO), (QStringList{"6B0128", "6C0128"}));

    // Values the phase must leave as they were; they are checked after it runs.
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("AAAA11/1");
    links::LINK_ON = QStringLiteral("7");
    store::TIPO_MODULO = QStringLiteral("0C");
    // Five frames per named output, cells 01 to 05 for 5A3C and 1F to 23 for 5A3D, then the scarto
    // for 5A3E11, whose OUT_UNIVOCO is 7000. Then comes one link per output to 6C0128 carrying
    // OUT_UNIVOCO in two bytes, low byte first: 300 is 0x012C, written 2C01, and 0 is written
    // 0000.
    const QStringList attese{
        "(15A3C0130100000000001800FB0900000000] 20/0",
        "(15A3C0230100000000001900FB0800000000] 20/0",
        "(15A3C0330100000000001800FB0800000000] 20/0",
        "(15A3C0430100000000001800FC0900000000] 20/0",
        "(15A3C0530100000000003800FB0900000000] 20/0",
        "(15A3D1F10106000000001800FB0900000000] 20/0",
        "(15A3D2010106000000001900FB0800000000] 20/0",
        "(15A3D2110106000000001800FB0800000000] 20/0",
        "(15A3D2210106000000001800FC0900000000] 20/0",
        "(15A3D2310106000000003800FB0900000000] 20/0",
        "scarto 5A3E11 " + extra(store::EXTRA_PROG_USCITA_SPECIALE),
        "(16C011315A3C000000000000FB0900000000] 20/0",
        "(16C011115A3D000000000000FB092C018000] 20/0",
    };
    // Only the LAN module named here receives links; 6B0128 gets none.
    QStringList righe = PIANO_COLLEGAMENTI_SPECIALI(QStringLiteral("6C0128")).righe();
    // The scarto is decided before any link is built.
    ASSERT_FALSE(righe.isEmpty());
    // The phase writes the scarto first; moving it from place 0 to place 10 lines it up with the
    // expected list.
    righe.move(0, 10);
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, QStringLiteral("AAAA11/1")) << "the current link is left as it was";
    EXPECT_EQ(links::LINK_ON, QStringLiteral("7"));
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("0C"));

    // A dimmer receiver also gets the second, dimmer string of each command link.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
    // 5A4016 is not in attive, yet its named output still reaches the work table and gets links.
    uscita("5A4016", 10, "2", "Dimmer", 2);
    corsa().ELENCO_USCITE_UNIVOCHE();
    righe = PIANO_COLLEGAMENTI_SPECIALI(QStringLiteral("6C0128")).righe();
    // Five command links, each followed by its dimmer string, then the one link to 6C0128.
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe[0], QStringLiteral("(15A400B20100000000001800FB0900000000] 20/0"));
    EXPECT_TRUE(righe[1].startsWith(QStringLiteral("(15A408BA0100"))) << righe[1].toStdString();
    // OUT_UNIVOCO 2 shows as 0200 in the link to the LAN module.
    EXPECT_EQ(righe[10], QStringLiteral("(16C011215A40000000000000FB0902008000] 20/0"));
}

TEST_F(PhaseFrames, InfraredEmittersAfterTwoYesInCodeOrderEachNotProgrammedCounted) {
    module(1, "5A3C07");
    module(2, "4B1007");
    module(3, "5A3D11");
    QStringList programmati;
    bool riuscito = true;
    // Replaces the upload with one that records each code and reports one code, its input
    // confirmed as riuscito says.
    setProgrammatoreIr([&](const QString& codice) {
        programmati << codice;
        infrared::EsitoProgrammaIr esito;
        esito.codici = 1;
        esito.ingressoConfermato = riuscito;
        return esito;
    });
    // Queues the dialog answers, resets the record and the counter, reloads attive and runs the
    // phase. It returns the first 26 characters of each question asked, so the prompts compare
    // without their variable tails.
    const auto corri = [&](std::initializer_list<int> risposte) {
        testsupport::DialogRecorder dialoghi;
        for (int r : risposte) dialoghi.answerNext(r);
        programmati.clear();
        CONTA_SENZA_RISPOSTA = 0;
        corsa().CARICA_ARRAY_attive();
        corsa().PROGRAMMA_MODULI_IR();
        QStringList domande;
        for (const auto& m : dialoghi.messages()) domande << m.prompt.left(26);
        return domande;
    };
    // The two questions asked before any upload, cut to 26 characters as corri cuts them.
    const QString prima = store::TESTOL[310].left(26), seconda = QStringLiteral("ATTENZIONE non programmare");
    const QString seriale = extra(store::EXTRA_PROG_IR_SERIALE).left(26);

    // No serial interface open: the upload cannot reach an emitter; the installer is told and
    // each emitter counts.
    EXPECT_EQ(corri({platform::vbYes, platform::vbYes}), (QStringList{prima, seconda, seriale}));
    EXPECT_EQ(programmati, QStringList{});
    EXPECT_EQ(CONTA_SENZA_RISPOSTA, 2);

    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    // A pseudo-terminal mapped as COM5 gives the serial link a port it can open.
    testsupport::mapComPorts(5, pty.slavePath());
    buslink::LINEA_BUS_SERIALE->setCommPort(5);
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
    // No to the first question stops after it, Yes followed by No or Cancel stops after the
    // second, and only two Yes answers upload.
    const struct {
        std::initializer_list<int> risposte;
        int domande;
        QStringList chiamati;
    } casi[] = {
        {{platform::vbNo}, 1, {}},
        {{platform::vbYes, platform::vbNo}, 2, {}},
        {{platform::vbYes, platform::vbCancel}, 2, {}},
        {{platform::vbYes, platform::vbYes}, 2, {"4B1007", "5A3C07"}},
    };
    for (const auto& c : casi) {
        const QStringList domande = corri(c.risposte);
        EXPECT_EQ(domande, (QStringList{prima, seconda}.mid(0, c.domande)));
        // 4B1007 goes before 5A3C07, though 5A3C07 was created first.
        EXPECT_EQ(programmati, c.chiamati) << "in ascending code order";
        // Nothing counts when the uploads succeed or the installer declines.
        EXPECT_EQ(CONTA_SENZA_RISPOSTA, 0);
    }
    // The upload now reports the input unconfirmed.
    riuscito = false;
    corri({platform::vbYes, platform::vbYes});
    EXPECT_EQ(CONTA_SENZA_RISPOSTA, 2) << "a failed upload counts";
    EXPECT_EQ(ESITI_MODULI.cella(1, 2), QStringLiteral("E")) << "its marks stay";
    buslink::LINEA_BUS_SERIALE->setPortOpen(false);
    testsupport::unmapComPorts();
    // Clears the recorded upload so it outlives neither the test nor the lambda's captures.
    setProgrammatoreIr(nullptr);
    // Emitters listed in code order, the same order the uploads took.
    EXPECT_EQ(EMETTITORI_IR(store::DB_PROGETTO), (QStringList{"4B1007", "5A3C07"}));
    // Deleting ids 1 and 2 leaves only 5A3D11, which the list above shows is no emitter.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive WHERE ID < 3"));
    testsupport::DialogRecorder nessuna;
    corsa().PROGRAMMA_MODULI_IR();
    EXPECT_TRUE(nessuna.messages().isEmpty()) << "no emitter, no question";
}

} // namespace
