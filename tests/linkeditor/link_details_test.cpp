// The lists of existing links and the details panel: the point a listed link jumps to, the
// details of a link and its deletion, the gateway channel taken as command point, and the two
// message lists kept aligned.

#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/link_details.h"
#include "links/link_fixture.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;

// Checks that CLIC_LISTA_MESSAGGI keeps row 0 ticked in at most one of the two message lists, and
// moves the other list's position to follow the click.
TEST(MessageListAlignment, RowZeroIsTickedInOneListOnly) {
    // Builds two three-row lists. Only row 0's ticks vary; List1 row 1 and List2 row 2 are always
    // ticked, to show no other row is changed.
    auto liste = [](bool zero1, bool zero2) {
        return std::pair{links::Lista{{"Annulla", 0, zero1}, {"Uno", 1, true}, {"Due", 2}},
                         links::Lista{{"--", 0, zero2}, {"--", 1}, {"--", 2, true}}};
    };
    // origine is the list clicked (1 or 2), visibile whether List2 is shown, cliccata the clicked
    // position, and seguita the position the other list must end at.
    struct Caso {
        const char* why;
        int origine;
        bool visibile;
        bool zero1, zero2;
        PosizioneLista cliccata;
        bool dopo1, dopo2;
        PosizioneLista seguita;
    } casi[] = {
        {"ticking row 0 in List2 unticks it in List1", 2, true, true, true, {0, 0}, false, true, {0, 0}},
        {"ticking row 0 in List1 unticks it in List2", 1, true, true, true, {0, 0}, true, false, {0, 0}},
        {"List2 hidden: List1's row 0 leaves it", 1, false, true, true, {0, 0}, true, true, {0, 0}},
        {"another row selected: the ticks stay", 1, true, true, true, {1, 2}, true, true, {1, 2}},
        {"row 0 selected but not ticked", 2, true, true, false, {0, 0}, true, false, {0, 0}},
        {"rows past the other list's end", 1, true, false, false, {7, 9}, false, false, {2, -1}},
    };
    for (const Caso& c : casi) {
        auto [l1, l2] = liste(c.zero1, c.zero2);
        // p2 starts at {5, 5}, so a case where List2 must follow shows a real change. In the last
        // case, a click at {7, 9} leaves the three-row List2 at {2, -1}.
        PosizioneLista p1, p2{5, 5};
        (c.origine == 1 ? p1 : p2) = c.cliccata;
        // Runs the click handler on the two lists and their positions.
        CLIC_LISTA_MESSAGGI(c.origine, c.visibile, l1, l2, p1, p2);
        EXPECT_EQ(l1[0].spuntata, c.dopo1) << c.why;
        EXPECT_EQ(l2[0].spuntata, c.dopo2) << c.why;
        // Only the position of the list that was not clicked is checked here.
        EXPECT_EQ(c.origine == 1 ? p2 : p1, c.seguita) << c.why;
        EXPECT_TRUE(l1[1].spuntata && l2[2].spuntata) << c.why << ": other rows untouched";
    }
    // ALLINEA_DA is true for a click from List2 whatever the visibility, and true from List1 only
    // while List2 is visible.
    EXPECT_TRUE(ALLINEA_DA(2, false));
    EXPECT_TRUE(ALLINEA_DA(1, true));
    EXPECT_FALSE(ALLINEA_DA(1, false));
}

// --- On a project file -----------------------------------------------------------------------

class DetailsPanel : public linktest::LinkProject {
protected:
    // Seeds a relay point and a button point, then clears Modificato so later checks see only the
    // marks the test itself causes.
    void SetUp() override {
        LinkProject::SetUp();
        b.module(QStringLiteral("00A101"), QStringLiteral("Relè"));
        b.point({"00A101", "13", "RELE", "Luce"});
        b.point({"00B10A", "1", "", "Pulsante", "p"});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    // Fills the link globals, sets LINK_GIORNO and stores the link with AGGIUNGI_LINK. The new row
    // is taken as the highest ID in associazioni.
    int collega(const QString& rx, int out, const QString& tx, int in, const QString& modo = QStringLiteral("000000001"),
                const QString& giorno = {}) {
        setLink(rx, out, tx, in, modo);
        links::LINK_GIORNO = giorno;
        QString w = "0", o = "0";
        links::AGGIUNGI_LINK(w, o);
        return rows(QStringLiteral("Select max(ID) From associazioni")).front().toInt();
    }
    // The IDs are ordered so they can be compared with an expected list.
    QStringList ids() const { return rows(QStringLiteral("Select ID From associazioni Order by ID")); }
    linktest::ProjectBuilder b;
};

// A row of COMANDANTI_UTILIZZATORE with the fields the jump reads.
std::vector<QString> comandante(const QString& tx, const QString& selezione = {}) {
    // Only fields 0, 9, 10 and 11 are filled: 11 carries the command identifier, 9 the stored
    // gesture selection.
    std::vector<QString> r(21);
    r[0] = QStringLiteral("Pulsante");  // the sender's text: never what the jump goes by
    r[9] = selezione;
    r[10] = QStringLiteral("Pulsante");
    r[11] = tx;
    return r;
}

// A command entry: text, row ID, event number, family and module, as the catalogue builds it.
links::VocePunto comando(const char* testo, const char* id, const char* evento, const char* famiglia, const char* codice) {
    // dato is the row ID as an int. In colonne, index 0 is the ID, 1 the text, 2 the event, 5 the
    // family and 6 the module code.
    links::VocePunto v;
    v.testo = QLatin1String(testo);
    v.dato = QString::fromLatin1(id).toInt();
    v.colonne = {QLatin1String(id), QLatin1String(testo), QLatin1String(evento), {}, {}, QLatin1String(famiglia),
                 QLatin1String(codice), {}};
    return v;
}

// The catalogue indexes are 0 for the heading, 1 to 7 for the entries in order. Two "Pulsante"
// entries share a name, and so do the two display entries.
TEST_F(DetailsPanel, ACommanderJumpPicksThePointTheLinkNames) {
    links::CatalogoPunti comandi;
    links::VocePunto titolo;
    titolo.intestazione = true;
    titolo.dato = links::kDatoIntestazione;
    titolo.colonne[6] = QStringLiteral("0030A1");  // a heading never is a point, whatever it holds
    titolo.colonne[2] = QStringLiteral("1");
    comandi.aggiungi(titolo);
    comandi.aggiungi(comando("Pulsante", "11", "1", "INPUT", "0030A1"));
    comandi.aggiungi(comando("Pulsante", "12", "1", "INPUT", "0031A1"));
    comandi.aggiungi(comando("Pulsante   Tenuto", "12", "9", "INPUT", "0031A1"));
    comandi.aggiungi(comando("Messaggio attivo  Display", "0", "1", "EVENTO", "14052E"));
    comandi.aggiungi(comando("Messaggio attivo  Display", "0", "1", "EVENTO", "15052E"));
    comandi.aggiungi(comando("Pad", "0", "1", "GESTURE", "00302A"));
    comandi.aggiungi(comando("VGW", "40", "0", "VGW", "FFFEFF"));
    // The gateway's channels 1 to 3, channel 2's row gone: channel 3 is the second entry.
    const int uno = b.point({"FFFEFF", "1", "VGW", "VGW  1", "C", "1"});
    b.point({"FFFEFF", "2", "VGW", "VGW  2", "C", "2"});
    const int tre = b.point({"FFFEFF", "3", "VGW", "Scena sera", "C", "3"});
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '2'"));
    const links::Lista canali{{"VGW  1", uno}, {"Scena sera", tre}};
    struct Caso {
        const char* why;
        const char* tx;
        int indice;
        int canale;
    } casi[] = {
        {"the link's module and event, not the first entry of its name", "0031A1/1", 2, -1},
        {"the module in any letter case", "0031a1/1", 2, -1},
        {"a held input by its own event number", "0031A1/9", 3, -1},
        {"a message module's event: its module, though both read alike", "15052E/1", 5, -1},
        {"a gesture module's pad or swipe: the module's one entry", "00302A/105", 6, -1},
        {"a gateway channel: the gateway's entry, and the channel by its number", "FFFEFF/3", 7, 1},
        {"a channel whose row is gone: the gateway's entry, no channel", "FFFEFF/2", 7, -1},
        {"a point the list does not hold", "00F001/4", -1, -1},
        {"an event the module's entries do not carry", "0031A1/2", -1, -1},
        {"no identifier", "", -1, -1},
    };
    // Each case is looked up against the same catalogue and channel list.
    for (const Caso& c : casi) {
        const SaltoComandante s = SCEGLI_COMANDANTE(comandante(QLatin1String(c.tx)), comandi, canali);
        EXPECT_EQ(s.indice, c.indice) << c.why;
        EXPECT_EQ(s.canaleGateway, c.canale) << c.why;
        EXPECT_EQ(s.identificativoTx, QLatin1String(c.tx)) << c.why << ": shown when not found, the module can still be reached";
    }
    // The gesture selection in field 9 is passed through unchanged.
    EXPECT_EQ(SCEGLI_COMANDANTE(comandante("00302A/105", "17"), comandi, canali).gestoScelto, QStringLiteral("17"))
        << "the gesture option is ticked again after the jump";
}

TEST_F(DetailsPanel, AReceiverJumpPicksThePointTheLinkReaches) {
    links::CatalogoPunti utilizzatori;
    const auto utente = [](const char* testo, const char* id, const char* uscita, const char* codice) {
        links::VocePunto v;
        v.testo = QLatin1String(testo);
        v.colonne = {QLatin1String(id), QLatin1String(testo), QLatin1String(uscita), {}, {}, {}, QLatin1String(codice), {}};
        return v;
    };
    // The user entries are indexes 0 to 5. "Luce" is at 0 and 1, and the two display entries are
    // at 3 and 4.
    utilizzatori.aggiungi(utente("Luce", "1", "5", "00A101"));
    utilizzatori.aggiungi(utente("Luce", "2", "5", "00A201"));
    utilizzatori.aggiungi(utente("Luce cucina", "3", "6", "00A201"));
    utilizzatori.aggiungi(utente("Messaggio di Display", "4", "0", "14052E"));
    utilizzatori.aggiungi(utente("Messaggio di Display", "5", "0", "15052E"));
    utilizzatori.aggiungi(utente("Impostatore", "6", "3", "00D12B"));
    struct Caso {
        const char* why;
        const char* rx;
        int out;
        int indice;
    } casi[] = {
        {"the link's module and output, not the first entry of its name", "00A201", 5, 1},
        {"another output of that module", "00A201", 6, 2},
        {"a message output: its module, though both read alike", "15052E", 0, 4},
        {"an output the list does not hold", "00A301", 5, -1},
    };
    // Each case stores a real link and looks it up by ID, so SCEGLI_COMANDATO reads the receiver
    // from the database.
    for (const Caso& c : casi) {
        const int id = collega(QLatin1String(c.rx), c.out, "00B10A", 1);
        EXPECT_EQ(SCEGLI_COMANDATO(id, utilizzatori), c.indice) << c.why;
    }
    // A special setter's link names output 49 and keeps its own output apart.
    const int speciale = collega("00D12B", 3, "00B10A", 1);
    // The stored receiver is rewritten to output 49 after the insert. The lookup still lands on
    // "Impostatore" at index 5.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET identificativoRX = '00D12B/49' WHERE ID = ?"), {speciale});
    EXPECT_EQ(SCEGLI_COMANDATO(speciale, utilizzatori), 5);
    EXPECT_EQ(SCEGLI_COMANDATO(9999, utilizzatori), -1) << "a link gone";
}

TEST_F(DetailsPanel, DescriptionAndIdOfTheLinkShown) {
    store::ITALIANO();
    const int primo = collega("00A101", 5, "00B10A", 1);
    const int secondo = collega("00A101", 6, "00B10A", 1);
    // The expected text is the DESCRIZIONE_LINK that CERCA_LINK_PER_ID fills for the second link.
    ID_LINK_DETTAGLIO = secondo;
    links::CERCA_LINK_PER_ID(secondo);
    const QString atteso = links::DESCRIZIONE_LINK;
    // The first link is read before the second, which shows the details follow ID_LINK_DETTAGLIO
    // rather than the last description read.
    ID_LINK_DETTAGLIO = primo;
    const DettagliLink d1 = LEGGI_DETTAGLI_LINK();
    EXPECT_TRUE(d1.trovato);
    EXPECT_TRUE(d1.descrizione.contains(QStringLiteral("00A101/5"))) << d1.descrizione.toStdString();
    EXPECT_EQ(d1.id, QString::number(primo));
    ID_LINK_DETTAGLIO = secondo;
    EXPECT_EQ(LEGGI_DETTAGLI_LINK().descrizione, atteso);

    // Deleted meanwhile: said so, never the text of the link shown before.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE ID = ?"), {secondo});
    const DettagliLink d = LEGGI_DETTAGLI_LINK();
    EXPECT_FALSE(d.trovato);
    // The not-found text is built with the missing ID.
    EXPECT_EQ(d.descrizione, store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(secondo));
    EXPECT_EQ(d.id, QString::number(secondo));
}

TEST_F(DetailsPanel, DeleteAsksAndTakesAComparatorWhole) {
    store::ITALIANO();
    const int ordinario = collega("00A101", 5, "00B10A", 1);
    // These two rows on output 6 differ in modo ending (3 and R) and giorno (004 and 003). The two
    // asserts after them establish that they form a comparator pair.
    const int prima = collega("00A101", 6, "00B10A", 2, QStringLiteral("010000003"), QStringLiteral("004"));
    const int seconda = collega("00A101", 6, "00C112", 18, QStringLiteral("01000000R"), QStringLiteral("003"));
    ASSERT_EQ(seconda, prima + 1);
    ASSERT_EQ(PARTNER_COMPARATORE(seconda), prima);
    // PROG and Modificato are cleared, so each case's Modificato check reflects only its own
    // delete.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));

    struct Caso {
        const char* why;
        int id;
        int risposta;
        bool eliminato;
        QStringList rimasti;
    } casi[] = {
        {"No closes only", seconda, platform::vbNo, false, {QString::number(ordinario), QString::number(prima), QString::number(seconda)}},
        {"a comparator's second row takes its first", seconda, platform::vbYes, true, {QString::number(ordinario)}},
        {"an ordinary link", ordinario, platform::vbYes, true, {}},
    };
    // The cases run in order on one file. No comes first, while Modificato is still empty. The
    // comparator delete then removes both rows, leaving only the ordinary link for the last case.
    for (const Caso& c : casi) {
        testsupport::DialogRecorder dialogs;
        dialogs.answerNext(c.risposta);
        ID_LINK_DETTAGLIO = c.id;
        EXPECT_EQ(ELIMINA_LINK_DETTAGLIO(), c.eliminato) << c.why;
        ASSERT_EQ(dialogs.messages().size(), 1);
        // Each delete asks the TESTOL[121] question with Yes and No buttons and an empty title.
        EXPECT_EQ(dialogs.messages().front().prompt, store::TESTOL[121]);
        EXPECT_EQ(dialogs.messages().front().buttons, platform::vbYesNo);
        EXPECT_EQ(dialogs.messages().front().title, QString());
        EXPECT_EQ(ids(), c.rimasti) << c.why;
        EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive")), QStringList{c.eliminato ? "Pg" : ""}) << c.why;
    }
}

TEST_F(DetailsPanel, ADeleteTheDatabaseRefusesKeepsTheComparatorAndSaysSo) {
    const int prima = collega("00A101", 6, "00B10A", 2, QStringLiteral("010000003"), QStringLiteral("004"));
    const int seconda = collega("00A101", 6, "00C112", 18, QStringLiteral("01000000R"), QStringLiteral("003"));
    // The first row goes, the second is refused: the pair must come back whole.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "CREATE TRIGGER tieni_seconda BEFORE DELETE ON associazioni WHEN OLD.giorno = '003' "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    // Yes is answered, so the delete goes ahead and is refused part-way.
    testsupport::DialogRecorder dialogs;
    dialogs.answerNext(platform::vbYes);
    ID_LINK_DETTAGLIO = prima;
    // eliminato starts true, so a throw would also fail the check that follows.
    bool eliminato = true;
    EXPECT_NO_THROW(eliminato = ELIMINA_LINK_DETTAGLIO());
    EXPECT_FALSE(eliminato);
    EXPECT_EQ(ids(), (QStringList{QString::number(prima), QString::number(seconda)}));
    // Two boxes are expected: the delete question, then the notice that the link was not deleted.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_LINK_NON_ELIMINATO)));
}

TEST_F(DetailsPanel, GatewayChannelAsCommandPoint) {
    // Row field "20" is not what is used: the identifier and inTx come from the last field, 12.
    // notee is the channel's own row ID.
    const int canale = b.point({"FFFEFF", "20", "", "Canale 12", "", "12"});
    const int altro = b.point({"00B10A", "2", "", "Pulsante 2", "p"});
    const ComandoGateway c = CANALE_GATEWAY(canale);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.identificativoTx, QStringLiteral("FFFEFF/12"));
    EXPECT_EQ(c.inTx, QStringLiteral("12"));
    EXPECT_EQ(c.notee, QString::number(canale));

    // The channel's row deleted since the list was filled: no identifier is built, and a reader
    // answer left from before is never taken for it.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE ID = ?"), {canale});
    // With the channel's row gone, the result is invalid and carries no identifier.
    EXPECT_FALSE(CANALE_GATEWAY(canale).valido);
    EXPECT_EQ(CANALE_GATEWAY(canale).identificativoTx, QString());
    // A point of an ordinary module is not accepted as a gateway channel.
    EXPECT_FALSE(CANALE_GATEWAY(altro).valido) << "a point of a module is no channel";
}

} // namespace
