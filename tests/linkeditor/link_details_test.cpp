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

// A row of COMANDANTI_UTILIZZATORE with the fields the jump reads.
std::vector<QString> comandante(const QString& mittente, const QString& tipo, const QString& nome, const QString& selezione = {},
                                const QString& tx = QStringLiteral("0030A1/3")) {
    std::vector<QString> r(21);
    r[0] = mittente;
    r[2] = tipo;
    r[9] = selezione;
    r[10] = nome;
    r[11] = tx;
    return r;
}

TEST(CommanderJump, MatchingTheCommandEntries) {
    store::ITALIANO();
    const QStringList comandi = {
        "  Pulsante ingresso ", "Evento di Luce cucina", "Cucina: sensore", "VGW5", "VGW400", "Pad gesti", "Pulsante ingresso",
        "Tab\tnome", "", "   ", "VGW"};
    struct Caso {
        const char* why;
        std::vector<QString> riga;
        int canali;
        int indice;
        int canale;
    } casi[] = {
        {"the point name, blanks trimmed on both sides, the first match wins", comandante("x", "p", " Pulsante ingresso  "), 255, 0, -1},
        {"an output's event: \"Evento di \" and the name", comandante("Luce cucina", "E", "Luce cucina"), 255, 1, -1},
        {"kinds n, Q and T look for the sender's text", comandante("Cucina: sensore", "n", "sensore"), 255, 2, -1},
        {"kind Q", comandante("Cucina: sensore", "Q", "nessuno"), 255, 2, -1},
        {"kind T", comandante("Cucina: sensore", "T", ""), 255, 2, -1},
        {"the sender's text matches when the name does not", comandante("Pad gesti", "e", "Su"), 255, 5, -1},
        {"letter case counts", comandante("pad gesti", "e", "su"), 255, -1, -1},
        {"a tab is not a blank", comandante("x", "p", "Tab\tnome "), 255, 7, -1},
        {"a gateway channel selects its Combo1 entry", comandante("VGW5", "n", "Canale 5"), 255, 3, 4},
        {"a channel number Combo1 has no entry for selects nothing", comandante("VGW400", "n", ""), 255, 4, -1},
        {"nor one beyond a shorter Combo1", comandante("VGW5", "n", ""), 3, 3, -1},
        {"a sender no longer in the list", comandante("Via", "p", "Via"), 255, -1, -1},
        // The catalogue lists every gateway channel as the one entry "VGW"; a channel is named
        // "VGW  12" or as the installer chose: its identifier leads to that entry and channel.
        {"a gateway channel by its identifier", comandante("VGW  12", "C", "VGW  12", {}, "FFFEFF/12"), 255, 10, 11},
        {"a renamed gateway channel", comandante("Scena sera", "C", "Scena sera", {}, "FFFEFF/2"), 255, 10, 1},
        {"a gateway channel Combo1 lacks", comandante("VGW  12", "C", "VGW  12", {}, "FFFEFF/12"), 5, 10, -1},
        {"a short row", std::vector<QString>{"Pad gesti"}, 255, 5, -1},
        // A sender whose point is gone has no name: a heading, whose text column is empty, is no
        // sender either.
        {"a sender without a name matches no heading", comandante("", "p", ""), 255, -1, -1},
        {"nor blanks", comandante(" ", "p", "  "), 255, -1, -1},
    };
    for (const Caso& c : casi) {
        const SaltoComandante s = SCEGLI_COMANDANTE(c.riga, comandi, c.canali);
        EXPECT_EQ(s.indice, c.indice) << c.why;
        EXPECT_EQ(s.canaleGateway, c.canale) << c.why;
    }
    const SaltoComandante g = SCEGLI_COMANDANTE(comandante("Pad", "e", "Pad gesti", "17", "00302A/105"), comandi, 255);
    EXPECT_EQ(g.gestoScelto, QStringLiteral("17")) << "the gesture option is ticked again after the jump";
    const SaltoComandante via = SCEGLI_COMANDANTE(comandante("Via", "p", "Via", "", "00F001/4"), comandi, 255);
    EXPECT_EQ(via.identificativoTx, QStringLiteral("00F001/4")) << "shown so the module can still be reached";
}

TEST(ReceiverJump, ExactTextOnly) {
    const QStringList utilizzatori = {"Luce", "Luce cucina", "Luce"};
    EXPECT_EQ(SCEGLI_COMANDATO("Luce", utilizzatori), 0);
    EXPECT_EQ(SCEGLI_COMANDATO("Luce cucina", utilizzatori), 1);
    EXPECT_EQ(SCEGLI_COMANDATO("Luce ", utilizzatori), -1);
    EXPECT_EQ(SCEGLI_COMANDATO("Messaggio di Display", utilizzatori), -1);
}

TEST(MessageListAlignment, RowZeroIsTickedInOneListOnly) {
    auto liste = [](bool zero1, bool zero2) {
        return std::pair{links::Lista{{"Annulla", 0, zero1}, {"Uno", 1, true}, {"Due", 2}},
                         links::Lista{{"--", 0, zero2}, {"--", 1}, {"--", 2, true}}};
    };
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
        PosizioneLista p1, p2{5, 5};
        (c.origine == 1 ? p1 : p2) = c.cliccata;
        CLIC_LISTA_MESSAGGI(c.origine, c.visibile, l1, l2, p1, p2);
        EXPECT_EQ(l1[0].spuntata, c.dopo1) << c.why;
        EXPECT_EQ(l2[0].spuntata, c.dopo2) << c.why;
        EXPECT_EQ(c.origine == 1 ? p2 : p1, c.seguita) << c.why;
        EXPECT_TRUE(l1[1].spuntata && l2[2].spuntata) << c.why << ": other rows untouched";
    }
    EXPECT_TRUE(ALLINEA_DA(2, false));
    EXPECT_TRUE(ALLINEA_DA(1, true));
    EXPECT_FALSE(ALLINEA_DA(1, false));
}

// --- On a project file -----------------------------------------------------------------------

class DetailsPanel : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        b.module(QStringLiteral("00A101"), QStringLiteral("Relè"));
        b.point({"00A101", "13", "RELE", "Luce"});
        b.point({"00B10A", "1", "", "Pulsante", "p"});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    int collega(const QString& rx, int out, const QString& tx, int in, const QString& modo = QStringLiteral("000000001"),
                const QString& giorno = {}) {
        setLink(rx, out, tx, in, modo);
        links::LINK_GIORNO = giorno;
        QString w = "0", o = "0";
        links::AGGIUNGI_LINK(w, o);
        return rows(QStringLiteral("Select max(ID) From associazioni")).front().toInt();
    }
    QStringList ids() const { return rows(QStringLiteral("Select ID From associazioni Order by ID")); }
    linktest::ProjectBuilder b;
};

TEST_F(DetailsPanel, DescriptionAndIdOfTheLinkShown) {
    store::ITALIANO();
    const int primo = collega("00A101", 5, "00B10A", 1);
    const int secondo = collega("00A101", 6, "00B10A", 1);
    ID_LINK_DETTAGLIO = secondo;
    links::CERCA_LINK_PER_ID(secondo);
    const QString atteso = links::DESCRIZIONE_LINK;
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
    EXPECT_EQ(d.descrizione, store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(secondo));
    EXPECT_EQ(d.id, QString::number(secondo));
}

TEST_F(DetailsPanel, DeleteAsksAndTakesAComparatorWhole) {
    store::ITALIANO();
    const int ordinario = collega("00A101", 5, "00B10A", 1);
    const int prima = collega("00A101", 6, "00B10A", 2, QStringLiteral("010000003"), QStringLiteral("004"));
    const int seconda = collega("00A101", 6, "00C112", 18, QStringLiteral("01000000R"), QStringLiteral("003"));
    ASSERT_EQ(seconda, prima + 1);
    ASSERT_EQ(PARTNER_COMPARATORE(seconda), prima);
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
    for (const Caso& c : casi) {
        testsupport::DialogRecorder dialogs;
        dialogs.answerNext(c.risposta);
        ID_LINK_DETTAGLIO = c.id;
        EXPECT_EQ(ELIMINA_LINK_DETTAGLIO(), c.eliminato) << c.why;
        ASSERT_EQ(dialogs.messages().size(), 1);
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
    testsupport::DialogRecorder dialogs;
    dialogs.answerNext(platform::vbYes);
    ID_LINK_DETTAGLIO = prima;
    bool eliminato = true;
    EXPECT_NO_THROW(eliminato = ELIMINA_LINK_DETTAGLIO());
    EXPECT_FALSE(eliminato);
    EXPECT_EQ(ids(), (QStringList{QString::number(prima), QString::number(seconda)}));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_LINK_NON_ELIMINATO)));
}

TEST_F(DetailsPanel, GatewayChannelAsCommandPoint) {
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
    EXPECT_FALSE(CANALE_GATEWAY(canale).valido);
    EXPECT_EQ(CANALE_GATEWAY(canale).identificativoTx, QString());
    EXPECT_FALSE(CANALE_GATEWAY(altro).valido) << "a point of a module is no channel";
}

} // namespace
