// The link editor finds the entry it picks for the installer by its point (row, module, point or
// event number), never by the text it shows: two modules may share a name, a message module's
// event reads "Messaggio attivo" and its module's name, two points of different modules may be
// named alike. Where no entry of the list is that point, nothing is picked and the installer is
// told. The roads are the installer's, in the window: the pair picked again after a save and after
// a delete, the jumps from the lists of links, the gateway channel chosen, and the comparator's
// level setter, which is checked against the file at its pick and at the save as the two point
// lists are.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "linkeditor/link_details.h"
#include "links/analog_sources.h"
#include "links/gateway_channels.h"
#include "links/point_catalogues.h"
#include "shell/help.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kMessaggi;
using editortest::kRele;
using editortest::kReleNuovo;

const QString kDisplayA = QStringLiteral("14052E");  // two message modules of one name
const QString kDisplayB = QStringLiteral("15052E");
const QString kPulsantiA = QStringLiteral("0A0511");  // two input modules, each with a "Pulsante"
const QString kPulsantiB = QStringLiteral("0A0611");
const QString kSondaSoggiorno = QStringLiteral("0A0711");  // temperature sensors
const QString kSondaStudio = QStringLiteral("0A0811");
const QString kLuciA = QStringLiteral("0B0911");  // two relay modules, each with a "Luce"
const QString kLuciB = QStringLiteral("0B1011");

class VociPerPunto : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            auto& b = project;
            b.module(kDisplayA, QStringLiteral("Display"));
            b.module(kDisplayB, QStringLiteral("Display"));
            b.module(kPulsantiA, QStringLiteral("Ingresso A"));
            b.point({kPulsantiA, "1", "INPUT", "Pulsante", "P"});
            b.module(kPulsantiB, QStringLiteral("Ingresso B"));
            b.point({kPulsantiB, "1", "INPUT", "Pulsante", "P"});
            b.module(kSondaSoggiorno, QStringLiteral("Sonda 1"));
            b.point({kSondaSoggiorno, "1", "INPUT", "Sonda soggiorno", "J"});
            b.module(kSondaStudio, QStringLiteral("Sonda 2"));
            b.point({kSondaStudio, "1", "INPUT", "Sonda studio", "J"});
            b.module(kLuciA, QStringLiteral("Luci A"));
            b.point({kLuciA, "9", "RELE", "Luce", {}, "1"});
            b.module(kLuciB, QStringLiteral("Luci B"));
            b.point({kLuciB, "9", "RELE", "Luce", {}, "1"});
        });
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }

    // The entry of the command list whose module is `codice` and event `evento`; -1 when none.
    static int comandoDi(const QString& codice, const QString& evento) {
        const links::CatalogoPunti& c = links::PUNTI_TRASMITTENTI;
        for (int i = 0; i < c.size(); ++i)
            if (!c[i].intestazione && c(6, i) == codice && c(2, i) == evento) return i;
        return -1;
    }
    static int indice(Form9* f, const char* lista) { return f->control<QComboBox>(QLatin1String(lista))->currentIndex(); }
    static QString etichetta(Form9* f, const char* nome) { return f->control<QLabel>(QLatin1String(nome))->text(); }
    // The first way taken and saved: what the popup said.
    static QString salvaPrimaVia(Form9* f) {
        primaVia(f);
        shell::MESSAGGIO_POPUP.clear();
        salva(f);
        return shell::MESSAGGIO_POPUP.trimmed();
    }
    QStringList collegamenti() const { return links(QStringLiteral("identificativoTX || ' > ' || identificativoRX")); }
    QStringList mostrati() const {
        QStringList t;
        for (const auto& m : dialoghi.messages()) t << m.prompt;
        return t;
    }
    static QString cambiata(const QString& voce) {
        return store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(voce, store::TESTOL[25].simplified());
    }
    static QString mancante(const QString& voce) {
        return store::TESTO_EXTRA(store::EXTRA_VOCE_NON_IN_ELENCO).arg(voce, store::TESTOL[25].simplified());
    }
    // The comparator way of the pair on show, clicked; false when it is not offered.
    static bool viaComparatore(Form9* f) {
        for (int j = 1; j <= 9; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            if (MODO_SALVATAGGIO == QLatin1String("COMP")) return true;
        }
        return false;
    }
    // The window open on the probe and the relay with the comparator way chosen; nullptr when
    // the way is not offered.
    Form9* apriComparatore() {
        Form9* f = apri();
        if (!f) return nullptr;
        comandoPunto(f, kIngressi + "/3");
        utentePunto(f, kRele + "/9");
        return viaComparatore(f) ? f : nullptr;
    }
    // The entry of the level-setter list whose text is `testo`.
    static int sorgente(Form9* f, const QString& testo) { return f->control<QComboBox>(QStringLiteral("Combo2"))->findText(testo); }
};

// After a save or a delete the pair is picked again: the entry picked on each side, not the entry
// that reads like it. One command driving several outputs is the installer's usual road.
TEST_F(VociPerPunto, ThePairPickedAgainAfterASaveOrADeleteIsThePointPicked) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    const int a = comandoDi(kDisplayA, QStringLiteral("1"));
    const int b = comandoDi(kDisplayB, QStringLiteral("1"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_EQ(links::PUNTI_TRASMITTENTI[a].testo, links::PUNTI_TRASMITTENTI[b].testo) << "the two entries read alike";

    scegli(f, "Combo_COMANDI", a);
    utentePunto(f, kRele + "/9");
    EXPECT_EQ(salvaPrimaVia(f), QStringLiteral("OK !"));
    EXPECT_EQ(indice(f, "Combo_COMANDI"), a) << "picked again after the save";
    EXPECT_EQ(etichetta(f, "Label26(0)"), kDisplayA + "/1");

    utentePunto(f, kReleNuovo + "/9");
    EXPECT_EQ(salvaPrimaVia(f), QStringLiteral("OK !"));
    EXPECT_EQ(collegamenti(), (QStringList{kDisplayA + "/1 > " + kRele + "/1", kDisplayA + "/1 > " + kReleNuovo + "/1"}));

    // The first link deleted from the details panel: the command picked stays the same point.
    const int riga = static_cast<int>(testi(f, "LISTA_COMANDATI").indexOf(QStringLiteral("Luce sala")));
    ASSERT_GE(riga, 0);
    clic(f, "LISTA_COMANDATI", riga, true);
    dialoghi.clear();
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
    EXPECT_EQ(collegamenti(), QStringList{kDisplayA + "/1 > " + kReleNuovo + "/1"});
    EXPECT_EQ(indice(f, "Combo_COMANDI"), a) << "picked again after the delete";
    EXPECT_EQ(etichetta(f, "Label26(0)"), kDisplayA + "/1");
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kDisplayA + "/1");

    // The user side likewise: of two outputs that read "Luce", the later one picked stays picked,
    // and the next link from it leaves from its module.
    const int primaLuce = utilizzatore(kLuciA + "/9");
    const int luce = utilizzatore(kLuciB + "/9");
    ASSERT_GE(primaLuce, 0);
    ASSERT_GT(luce, primaLuce) << "the entry that reads alike comes first";
    ASSERT_EQ(links::PUNTI_UTILIZZATORI[primaLuce].testo, links::PUNTI_UTILIZZATORI[luce].testo);
    scegli(f, "Combo_UTILIZZATORI", luce);
    EXPECT_EQ(salvaPrimaVia(f), QStringLiteral("OK !"));
    EXPECT_EQ(indice(f, "Combo_UTILIZZATORI"), luce) << "picked again after the save";
    EXPECT_EQ(etichetta(f, "Label26(1)"), kLuciB + "/1");
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, kLuciB + "/1");
    scegli(f, "Combo_COMANDI", b);
    primaVia(f);
    salva(f);
    EXPECT_EQ(collegamenti(), (QStringList{kDisplayA + "/1 > " + kReleNuovo + "/1", kDisplayA + "/1 > " + kLuciB + "/1",
                                           kDisplayB + "/1 > " + kLuciB + "/1"}));
}

// The command point picked is no entry of the list built again after a delete (a module editor
// beside emptied its name meanwhile, and an unnamed point is not offered): nothing is picked in
// its place, and the installer is told which.
TEST_F(VociPerPunto, APointTheListNoLongerHoldsWhenPickedAgainIsNotPickedAndIsNamed) {
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), (QStringList{QStringLiteral("Luce sala"), QStringLiteral("Luce cucina")}));
    clic(f, "LISTA_COMANDATI", 0, true);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE ID = ?"), {project.pointId(kIngressi + "/1")});
    dialoghi.clear();
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
    EXPECT_EQ(collegamenti(), QStringList{kIngressi + "/1 > " + kReleNuovo + "/1"});
    EXPECT_EQ(mostrati(), (QStringList{store::TESTOL[121], mancante(QStringLiteral("Pulsante ingresso"))}));
    EXPECT_EQ(indice(f, "Combo_COMANDI"), -1);
    EXPECT_TRUE(NOME_TRASMITTENTE.isEmpty()) << "no command point is held that the list does not show";
    EXPECT_EQ(etichetta(f, "Label26(0)"), QString());
    EXPECT_TRUE(testi(f, "LISTA_COMANDATI").isEmpty());
}

// The pair picked again after a save whose command point the rebuilt list no longer holds (its
// name emptied beside while the replace question waited): the user point is picked again, judged
// meanwhile with the command that is gone, and no way of that pair may stand. Nothing is offered,
// and a save says which point is missing and writes nothing.
TEST_F(VociPerPunto, ACommandGoneAtThePickAfterASaveLeavesNoWayOfItsPair) {
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    QStringList popup;
    shell::setPopupDriver([&popup](shell::HELP& h) {
        popup << shell::MESSAGGIO_POPUP.simplified();
        h.Unload();
    });
    const struct Fine {
        ~Fine() { shell::setPopupDriver({}); }
    } fine;
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    utentePunto(f, kRele + "/9");
    primaVia(f);
    ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
    const QStringList prima = links();
    bool fatto = false;
    dialoghi.clear();
    dialoghi.whileShown([&] {
        if (std::exchange(fatto, true)) return;
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE ID = ?"), {project.pointId(kIngressi + "/1")});
    });
    dialoghi.answerNext(platform::vbYes);
    salva(f);
    dialoghi.whileShown({});
    EXPECT_EQ(links(), prima);
    EXPECT_EQ(mostrati().value(0), store::TESTOL[120]);
    EXPECT_EQ(mostrati().value(mostrati().size() - 1), mancante(QStringLiteral("Pulsante ingresso")));
    EXPECT_EQ(indice(f, "Combo_COMANDI"), -1);
    EXPECT_EQ(indice(f, "Combo_UTILIZZATORI"), utilizzatore(kRele + "/9")) << "the user point is picked again";
    EXPECT_EQ(etichetta(f, "Label26(0)"), QString());
    for (int j = 1; j <= 9; ++j)
        EXPECT_FALSE(f->control(QStringLiteral("Option1(%1)").arg(j))->isVisible()) << "way " << j << " of the pair before";
    EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("NO"));
    EXPECT_TRUE(MODO_SALVATAGGIO.isEmpty());

    dialoghi.clear();
    shell::MESSAGGIO_POPUP.clear();
    salva(f);
    EXPECT_EQ(links(), prima);
    EXPECT_EQ(popup, QStringList{store::TESTOL[112].simplified()}) << "the save names the missing side";
    EXPECT_TRUE(mostrati().isEmpty());
}

// A message output is not picked again by the reload after its save (the window holds it by its
// kind of output, not by its entry's text), nor held: its stored selection is not read again. A
// panel's link names message 95, which the panel never gets (the installer is told at the pick);
// message 95 unticked, the save replaces the link or is declined at its question: either way the
// installer is asked once and told nothing more, and the window holds no message output.
TEST_F(VociPerPunto, AMessageOutputIsNotPickedAgainAfterItsSave) {
    project.point({kMessaggi, "95", "MESSAGGIO", "Fuga di gas", {}, "95"});
    const int id = project.link(kMessaggi + "/0", kIngressi + "/1", QStringLiteral("000000001"));
    const QString uno = QStringLiteral("1") + QString(31, QLatin1Char('0'));
    const QString unoENovantacinque = QStringLiteral("1") + QString(22, QLatin1Char('0')) + QStringLiteral("4") + QString(8, QLatin1Char('0'));
    const QString nonProgrammato = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_PROGRAMMATO)
                                       .arg(QStringLiteral("Fuga di gas"), QStringLiteral("95"), QStringLiteral("1"), QStringLiteral("92"));
    const struct {
        const char* nome;
        int risposta;
        QString dato13;  // stored afterwards
    } casi[] = {
        {"declined at the replace question", platform::vbNo, unoENovantacinque},
        {"replacing the link", platform::vbYes, uno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET dato13 = ? WHERE ID = ?"), {unoENovantacinque, id});
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        comandoPunto(f, kIngressi + "/1");
        int pannello = -1;
        for (int i = 0; i < links::PUNTI_UTILIZZATORI.size() && pannello < 0; ++i)
            if (!links::PUNTI_UTILIZZATORI[i].intestazione && links::PUNTI_UTILIZZATORI(6, i) == kMessaggi) pannello = i;
        ASSERT_GE(pannello, 0);
        dialoghi.clear();
        scegli(f, "Combo_UTILIZZATORI", pannello);
        ASSERT_EQ(mostrati(), QStringList{nonProgrammato});
        auto* list1 = f->control<QListWidget>(QStringLiteral("List1"));
        ASSERT_TRUE(list1->isVisible());
        const QList<QListWidgetItem*> fuga = list1->findItems(QStringLiteral("Fuga di gas"), Qt::MatchContains);
        ASSERT_EQ(fuga.size(), 1);
        ASSERT_EQ(fuga[0]->checkState(), Qt::Checked);
        fuga[0]->setCheckState(Qt::Unchecked);
        primaVia(f);
        ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));

        dialoghi.clear();
        dialoghi.answerNext(c.risposta);
        shell::MESSAGGIO_POPUP.clear();
        salva(f);
        EXPECT_EQ(mostrati(), QStringList{store::TESTOL[120]}) << "the stored selection read again";
        EXPECT_EQ(links(QStringLiteral("dato13")), QStringList{c.dato13});
        EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed() == QLatin1String("OK !"), c.risposta == platform::vbYes);
        EXPECT_EQ(indice(f, "Combo_UTILIZZATORI"), -1);
        EXPECT_EQ(etichetta(f, "Label26(1)"), QString()) << "the code of an output the window does not hold";
        EXPECT_FALSE(list1->isVisible());
        EXPECT_EQ(indice(f, "Combo_COMANDI"), comando(kIngressi + "/1")) << "the command point is picked again";

        QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
        platform::waitMs(10);
        home = platform::Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
    }
}

// A click on a listed link picks its other end: the point the link names, whatever entry reads
// like it first.
TEST_F(VociPerPunto, AJumpFromAListOfLinksPicksThePointTheLinkNames) {
    project.link(kRele + "/1", kPulsantiB + "/1", QStringLiteral("000000001"));
    project.link(kLuciB + "/1", kIngressi + "/2", QStringLiteral("000000001"));
    // Two message outputs of one name: the link reaches the second.
    project.module(QStringLiteral("16062E"), QStringLiteral("Pannello"));
    project.module(QStringLiteral("17062E"), QStringLiteral("Pannello"));
    project.link(QStringLiteral("17062E/0"), kIngressi + "/4", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);

    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);
    clic(f, "LISTA_COMANDANTI", 0);
    EXPECT_EQ(indice(f, "Combo_COMANDI"), comando(kPulsantiB + "/1"));
    EXPECT_EQ(etichetta(f, "Label26(0)"), kPulsantiB + "/1");

    comandoPunto(f, kIngressi + "/2");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Luce")});
    clic(f, "LISTA_COMANDATI", 0);
    EXPECT_EQ(indice(f, "Combo_UTILIZZATORI"), utilizzatore(kLuciB + "/9"));
    EXPECT_EQ(etichetta(f, "Label26(1)"), kLuciB + "/1");

    comandoPunto(f, kIngressi + "/4");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Messaggio di Pannello")});
    clic(f, "LISTA_COMANDATI", 0);
    const int u = indice(f, "Combo_UTILIZZATORI");
    ASSERT_GE(u, 0);
    EXPECT_EQ(links::PUNTI_UTILIZZATORI(6, u), QStringLiteral("17062E"));
    EXPECT_EQ(etichetta(f, "Label26(1)"), QStringLiteral("17062E/0"));
}

// The gateway's channels are known by their number, not by their place in the list: with a
// channel row gone, a jump to channel 12 picks channel 12. A channel entry whose row changed since
// the list was read is not taken.
TEST_F(VociPerPunto, AGatewayChannelIsPickedByItsRow) {
    links::CONTROLLA_PRESENZA_VGW();
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '5'"));
    project.link(kRele + "/1", QStringLiteral("FFFEFF/12"), QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);

    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);
    clic(f, "LISTA_COMANDANTI", 0);
    auto* combo1 = f->control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_TRUE(combo1->isVisible());
    EXPECT_EQ(combo1->currentText(), QStringLiteral("VGW  12"));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("FFFEFF/12"));

    // Channel 20's row renamed and renumbered beside once the list was read: its entry is not taken.
    const int venti = combo1->findText(QStringLiteral("VGW  20"));
    ASSERT_GE(venti, 0);
    store::DB_PROGETTO.Execute(
        QStringLiteral("UPDATE nick SET nick = 'Cancello', numero_filo = '30', campo = '30' WHERE codice = 'FFFEFF' AND campo = '20'"));
    store::DB_PROGETTO.Execute(
        QStringLiteral("UPDATE nick SET nick = 'VGW  20', numero_filo = '20', campo = '20' WHERE codice = 'FFFEFF' AND campo = '30' "
                       "AND nick = 'VGW  30'"));
    dialoghi.clear();
    scegli(f, "Combo1", venti);
    EXPECT_EQ(mostrati(), QStringList{cambiata(QStringLiteral("VGW  20"))});
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("FFFEFF/12")) << "the channel picked before stays";
    EXPECT_EQ(combo1->currentText(), QStringLiteral("VGW  12"));
    EXPECT_GE(combo1->findText(QStringLiteral("Cancello")), 0) << "the list is read again";
}

// The comparator's level setter is an entry of a list read when the way is chosen. Two sensors
// renamed beside (the soggiorno's sensor now reads "bagno", the studio's "soggiorno"), before the
// pick of "… Sonda soggiorno", after it, or while the question to replace the pair's link waits
// (Yes answered), must not store a comparator with the bathroom's sensor.
TEST_F(VociPerPunto, AComparatorSetterChangedBesideIsNotStoredAndIsNamed) {
    const QString soggiorno = QStringLiteral("Sensore t° Sonda soggiorno");
    const auto rinomina = [] {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda bagno' WHERE codice = ?"), {kSondaSoggiorno});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda soggiorno' WHERE codice = ?"), {kSondaStudio});
    };
    enum Quando { Mai, PrimaDellaScelta, DopoLaScelta, DuranteLaDomanda };
    const struct {
        const char* nome;
        Quando quando;
        bool linkPrima;     // a link of the pair stands, so the save asks to replace it
        QStringList detti;  // the boxes shown from the pick of the setter on
    } casi[] = {
        {"alone", Mai, false, {}},
        {"renamed before the pick", PrimaDellaScelta, false, {cambiata(soggiorno), store::TESTOL[115]}},
        {"renamed after the pick", DopoLaScelta, false, {cambiata(soggiorno)}},
        {"renamed while the replace question waits", DuranteLaDomanda, true, {store::TESTOL[120], cambiata(soggiorno)}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda soggiorno' WHERE codice = ?"), {kSondaSoggiorno});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda studio' WHERE codice = ?"), {kSondaStudio});
        if (c.linkPrima) project.link(kRele + "/1", kIngressi + "/3", QStringLiteral("000000001"));
        const QStringList prima = links();
        Form9* f = apriComparatore();
        ASSERT_NE(f, nullptr) << "the comparator way is offered";
        const int voce = sorgente(f, soggiorno);
        ASSERT_GE(voce, 0);
        if (c.quando == PrimaDellaScelta) rinomina();
        dialoghi.clear();
        scegli(f, "Combo2", voce);
        if (c.quando == DopoLaScelta) rinomina();
        bool rinominati = false;
        if (c.quando == DuranteLaDomanda)
            dialoghi.whileShown([&] {
                if (!std::exchange(rinominati, true)) rinomina();
            });
        if (c.linkPrima) dialoghi.answerNext(platform::vbYes);
        shell::MESSAGGIO_POPUP.clear();
        salva(f);
        dialoghi.whileShown({});
        EXPECT_EQ(mostrati(), c.detti);
        if (c.quando == Mai) {
            EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
            EXPECT_EQ(collegamenti(), (QStringList{kIngressi + "/3 > " + kRele + "/1", kSondaSoggiorno + "/1 > " + kRele + "/1"}));
        } else {
            EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
            EXPECT_EQ(links(), prima) << "nothing is stored from an entry the file no longer holds";
        }
        // Closed as the installer closes it: the home window comes back for the next case.
        QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
        platform::waitMs(10);
        home = platform::Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
    }
}

// The setter's list is read again after a refusal and after a module editor's close, like the
// two point lists: what it offers is what the file holds.
TEST_F(VociPerPunto, TheSetterListIsReadAgainAfterARefusalAndAnEditorsClose) {
    Form9* f = apriComparatore();
    ASSERT_NE(f, nullptr) << "the comparator way is offered";
    auto* combo2 = f->control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_GE(sorgente(f, QStringLiteral("Sensore t° Sonda studio")), 0);

    // An editor closed beside after renaming the studio's sensor.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda ufficio' WHERE codice = ?"), {kSondaStudio});
    f->TORNA_DA_EDITOR();
    EXPECT_EQ(sorgente(f, QStringLiteral("Sensore t° Sonda studio")), -1);
    EXPECT_GE(sorgente(f, QStringLiteral("Sensore t° Sonda ufficio")), 0);
    EXPECT_TRUE(combo2->isVisible()) << "the pair and its way stay";

    // A pick refused: the list shows the file's names.
    const int voce = sorgente(f, QStringLiteral("Sensore t° Sonda soggiorno"));
    ASSERT_GE(voce, 0);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda bagno' WHERE codice = ?"), {kSondaSoggiorno});
    dialoghi.clear();
    scegli(f, "Combo2", voce);
    EXPECT_EQ(mostrati(), QStringList{cambiata(QStringLiteral("Sensore t° Sonda soggiorno"))});
    EXPECT_EQ(sorgente(f, QStringLiteral("Sensore t° Sonda soggiorno")), -1);
    EXPECT_GE(sorgente(f, QStringLiteral("Sensore t° Sonda bagno")), 0);
    EXPECT_EQ(combo2->currentIndex(), -1) << "no setter is picked";
}

// What the setter's list shows, and the setter it holds, after each road that keeps the pair and
// its way on show while the file changed beside: a module editor's close, and a save refused
// because a module of the pair changed. The list names what the file holds; a setter whose row no
// longer holds what the list read is picked no more (a save asks for one), a setter whose row is
// as read stays picked. (A save that reaches the dispatch picks the pair again after it, and the
// way chosen again reads the list anew.)
TEST_F(VociPerPunto, TheSetterOnShowIsTheFilesAfterAnEditorsCloseOrARefusedSave) {
    const QString soggiorno = QStringLiteral("Sensore t° Sonda soggiorno");
    const auto rinomina = [](const QString& codice, const QString& nome) {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ?"), {nome, codice});
    };
    const auto chiusoAccanto = [](Form9* f) { f->TORNA_DA_EDITOR(); };
    const auto moduloCambiato = [this](Form9* f) {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Spia salone' WHERE ID = ?"), {project.pointId(kRele + "/10")});
        salva(f);
    };
    const struct {
        const char* nome;
        QString codice;  // the sensor renamed beside
        QString nuovo;
        std::function<void(Form9*)> strada;
        bool tenuto;     // the setter stays picked
        bool salvabile;  // the pair is still as read: a save goes on from here
    } casi[] = {
        {"an editor closed beside renamed another sensor", kSondaStudio, "Sonda ufficio", chiusoAccanto, true, true},
        {"an editor closed beside renamed the setter", kSondaSoggiorno, "Sonda bagno", chiusoAccanto, false, true},
        {"a save refused as a module of the pair changed, another sensor renamed", kSondaStudio, "Sonda ufficio",
         moduloCambiato, true, false},
        {"a save refused as a module of the pair changed, the setter renamed", kSondaSoggiorno, "Sonda bagno",
         moduloCambiato, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        rinomina(kSondaSoggiorno, QStringLiteral("Sonda soggiorno"));
        rinomina(kSondaStudio, QStringLiteral("Sonda studio"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Spia sala' WHERE ID = ?"), {project.pointId(kRele + "/10")});
        const QStringList prima = links();
        Form9* f = apriComparatore();
        ASSERT_NE(f, nullptr) << "the comparator way is offered";
        auto* combo2 = f->control<QComboBox>(QStringLiteral("Combo2"));
        const QString vecchio = combo2->itemText(combo2->findData(project.pointId(c.codice + "/1").toInt()));
        const QString nuovo = QStringLiteral("Sensore t° ") + c.nuovo;
        ASSERT_FALSE(vecchio.isEmpty());
        scegli(f, "Combo2", sorgente(f, soggiorno));
        ASSERT_EQ(links::LINK_NOTEE_LETTO, project.pointId(kSondaSoggiorno + "/1"));

        dialoghi.clear();
        rinomina(c.codice, c.nuovo);
        c.strada(f);
        EXPECT_EQ(links(), prima);
        ASSERT_TRUE(combo2->isVisible()) << "the pair and its way stay";
        EXPECT_EQ(sorgente(f, vecchio), -1) << "the list still shows " << vecchio.toStdString();
        EXPECT_GE(sorgente(f, nuovo), 0);
        EXPECT_EQ(combo2->currentIndex(), c.tenuto ? sorgente(f, soggiorno) : -1);
        if (c.salvabile) {
            dialoghi.clear();
            shell::MESSAGGIO_POPUP.clear();
            salva(f);
            if (c.tenuto) {
                EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
                EXPECT_EQ(collegamenti(), (QStringList{kIngressi + "/3 > " + kRele + "/1", kSondaSoggiorno + "/1 > " + kRele + "/1"}));
            } else {
                EXPECT_EQ(mostrati(), QStringList{store::TESTOL[115]}) << "the save asks for a setter";
                EXPECT_EQ(links(), prima);
            }
        }
        QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
        platform::waitMs(10);
        home = platform::Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
    }
}

} // namespace
