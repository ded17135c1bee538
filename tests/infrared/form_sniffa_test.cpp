// The learning window with a learning head and an infrared receiver on pseudo-terminals, driven
// as the installer does: ports, the library's lists, the popup for a new brand or model, START,
// the remote control's key, SALVA, the receiver panel.

#include "infrared/form_sniffa.h"
#include "infrared/ir_decoder.h"
#include "infrared/ir_graph.h"
#include "infrared/ir_ports.h"
#include "infrared/ir_receiver.h"

#include "platform/database.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "simbus/bus_peer.h"
#include "simbus/ir_devices.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using infrared::Form_sniffa;
using testsupport::DispositivoIr;
using testsupport::PseudoTerminal;

namespace {

// A remote control's key as the head sends it: a long header, 32 bits (short gap 0, long gap 1)
// and a closing mark; 67 entries. Marks of 342 cycles come in pieces of 255.
std::vector<QPair<int, int>> impulsiTasto(quint32 dati, int lungo = 64) {
    std::vector<QPair<int, int>> p{{342, 171}};
    for (int i = 0; i < 32; ++i) p.push_back({21, (dati >> i) & 1 ? lungo : 21});
    p.push_back({21, 0});
    return p;
}
QByteArray tasto(quint32 dati, int lungo = 64) { return testsupport::FLUSSO_TESTINA(210, impulsiTasto(dati, lungo)); }

// The code the capture of `flusso` gives, worked out without any window.
infrared::CODICE_IR codiceDi(const QByteArray& flusso) {
    const QString contatore = infrared::CONTATORE_IR;
    infrared::ApprendimentoIr a;
    a.arma();
    for (char c : flusso) a.ricevi(quint8(c));
    a.fineCattura();
    infrared::CONTATORE_IR = contatore;
    return a.codice();
}

QList<QString> comeLista(const infrared::CODICE_IR& c) { return QList<QString>(c.begin(), c.end()); }

class Apprendimento : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        QDir().mkpath(platform::datiDir());
        ASSERT_TRUE(testa.valid() && ricevitore.valid());
        testsupport::mapComPorts({{3, testa.slavePath()}, {8, ricevitore.slavePath()}});
        infrared::TEMPI_IR() = {150, 300, 60};
        infrared::CONTATORE_IR.clear();
        infrared::MARCA_SCELTA.clear();
        infrared::MODELLO_SCELTO.clear();
        infrared::VALORE_SCELTO.clear();
        shell::setPopupDriver([this](shell::HELP& h) {
            testsupport::typeText(h.control<QWidget>(QStringLiteral("Text1")), nomeDaDigitare);
            QTest::mouseClick(h.control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
        });
    }
    void TearDown() override {
        shell::setPopupDriver({});
        testsupport::resetRunState();
        testsupport::unmapComPorts();
        infrared::TEMPI_IR() = {};
    }

    void libreria(const std::vector<testsupport::RigaLibreriaIr>& righe) { testsupport::creaLibreriaIr(infrared::FILE_LIBRERIA(), righe); }
    Form_sniffa* apri() {
        auto* w = platform::Load<Form_sniffa>();
        w->show();
        return w;
    }
    template <class W = QWidget>
    W* c(const QString& nome) {
        W* w = finestra->control<W>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // A pick as the installer makes it with the keyboard: from the entry before, one step down.
    void scegli(const QString& lista, int indice) {
        auto* combo = c<QComboBox>(lista);
        combo->setFocus();
        combo->setCurrentIndex(indice - 1);
        QTest::keyClick(combo, Qt::Key_Down);
        testsupport::processEvents();
    }
    // A click on a scroll bar's arrow: one step.
    static void frecciaDestra(QScrollBar* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2)); }
    static void frecciaSinistra(QScrollBar* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(2, b->height() / 2)); }
    void clicca(const QString& nome) { QTest::mouseClick(c<QWidget>(nome), Qt::LeftButton); }
    QString testo(const QString& nome) {
        if (auto* e = finestra->control<QLineEdit>(nome)) return e->text();
        // Lines as the box shows them, whatever ends them.
        if (auto* p = finestra->control<QPlainTextEdit>(nome)) return p->toPlainText().remove(QLatin1Char('\r')).trimmed();
        if (auto* l = finestra->control<QLabel>(nome)) return l->text();
        ADD_FAILURE() << nome.toStdString();
        return {};
    }
    bool fineCattura() {
        return platform::waitUntil(5000, [this] { return !testo(QStringLiteral("Text13")).isEmpty(); });
    }
    // The library's brand and model in the lists, a type and a value: START is shown.
    void finoAStart() {
        scegli(QStringLiteral("Combo_MARCA"), 1);
        scegli(QStringLiteral("Combo_MODELLO"), 1);
        scegli(QStringLiteral("Combo_TIPO"), 2);
        scegli(QStringLiteral("Combo_VALORE"), 4);
        clicca(QStringLiteral("Option1(2)"));
        ASSERT_TRUE(c(QStringLiteral("Command1"))->isVisible());
    }
    size_t barre(const QString& riga) { return finestra->grafici()->barre(riga).size(); }
    int righeLibreria() {
        platform::Database db;
        db.OpenDatabase(infrared::FILE_LIBRERIA());
        return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ACQUISIZIONI"))->Fields(0).toString().toInt();
    }
    QStringList messaggi() const {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.prompt;
        return l;
    }

    testsupport::DialogRecorder dialogs;
    PseudoTerminal testa;
    PseudoTerminal ricevitore;
    DispositivoIr testina{testa};
    DispositivoIr sensore{ricevitore};
    QPointer<Form_sniffa> finestra;
    QString nomeDaDigitare;
};

const testsupport::RigaLibreriaIr kDaikin{1, QStringLiteral("Daikin"), QStringLiteral("FTX"), QStringLiteral("4"),
                                          QStringLiteral("Selezione"), QStringLiteral("3"), QString(), {}};

} // namespace

TEST_F(Apprendimento, DallaNuovaMarcaAlCodiceSalvatoConLaTestina) {
    libreria({kDaikin});
    finestra = apri();
    EXPECT_FALSE(c(QStringLiteral("Combo_MODELLO"))->isEnabled());
    EXPECT_FALSE(c(QStringLiteral("Frame5"))->isVisible());

    clicca(QStringLiteral("Option1(2)"));
    for (int i = 0; i < 10; ++i) {
        const QColor atteso = i == 2 ? QColor(0, 255, 0) : QColor(240, 240, 240);
        EXPECT_EQ(c(QStringLiteral("Option1(%1)").arg(i))->palette().color(QPalette::Window), atteso) << i;
    }
    ASSERT_TRUE(infrared::PORTA_IR_CAMPIONATORE->PortOpen());

    // A new brand typed in the popup (blanks around it go), then a new model.
    nomeDaDigitare = QStringLiteral("  Mitsubishi ");
    scegli(QStringLiteral("Combo_MARCA"), 0);
    auto* marche = c<QComboBox>(QStringLiteral("Combo_MARCA"));
    ASSERT_EQ(marche->count(), 3);
    EXPECT_EQ(marche->currentText(), QStringLiteral("Mitsubishi"));
    EXPECT_EQ(infrared::MARCA_SCELTA, QStringLiteral("Mitsubishi"));
    auto* modelli = c<QComboBox>(QStringLiteral("Combo_MODELLO"));
    EXPECT_TRUE(modelli->isEnabled());
    EXPECT_EQ(modelli->count(), 1);
    EXPECT_EQ(c<QTableWidget>(QStringLiteral("MSFlexGrid1"))->rowCount(), 0);
    EXPECT_TRUE(c(QStringLiteral("MSFlexGrid1"))->isVisible());
    EXPECT_EQ(testo(QStringLiteral("Label23")), QStringLiteral("Marca Mitsubishi  elenco dei modelli già esistenti "));

    nomeDaDigitare = QStringLiteral("MSZ-HR");
    scegli(QStringLiteral("Combo_MODELLO"), 0);
    EXPECT_EQ(infrared::MODELLO_SCELTO, QStringLiteral("MSZ-HR"));
    EXPECT_TRUE(c(QStringLiteral("Combo_TIPO"))->isVisible());
    EXPECT_TRUE(c(QStringLiteral("Command4"))->isVisible());
    EXPECT_EQ(testo(QStringLiteral("Label15")), QStringLiteral("Seleziona il tipo di comando che vuoi registrare "));

    scegli(QStringLiteral("Combo_TIPO"), 0);
    EXPECT_TRUE(c(QStringLiteral("Frame1"))->isVisible());
    auto* valori = c<QComboBox>(QStringLiteral("Combo_VALORE"));
    ASSERT_EQ(valori->count(), 32);
    EXPECT_FALSE(c(QStringLiteral("Command1"))->isVisible());
    scegli(QStringLiteral("Combo_VALORE"), 0);
    EXPECT_EQ(infrared::VALORE_SCELTO, QStringLiteral("9"));
    ASSERT_TRUE(c(QStringLiteral("Command1"))->isVisible());

    clicca(QStringLiteral("Command1"));
    EXPECT_TRUE(c(QStringLiteral("Frame5"))->isVisible());
    EXPECT_FALSE(c(QStringLiteral("Command1"))->isVisible());
    EXPECT_EQ(testo(QStringLiteral("Label12")), QStringLiteral("0"));

    // The key, in pieces a few milliseconds apart, as the head writes it.
    const QByteArray flusso = tasto(0x20DF10EF);
    testina.invia(flusso, 16, 3);
    ASSERT_TRUE(fineCattura());
    EXPECT_EQ(testo(QStringLiteral("Text13")), QStringLiteral("67"));
    EXPECT_EQ(testo(QStringLiteral("Text11")), QStringLiteral("210"));
    EXPECT_EQ(testo(QStringLiteral("Text2")), QStringLiteral("38095 Hz"));
    EXPECT_TRUE(testo(QStringLiteral("Text1")).startsWith(QStringLiteral("DATI      342\nBUCO                 171\nDATI      21")));
    EXPECT_EQ(barre(QStringLiteral("Shape1")), 67u);
    EXPECT_EQ(barre(QStringLiteral("Shape2")), 67u);
    EXPECT_EQ(barre(QStringLiteral("Shape3")), 0u);
    EXPECT_EQ(testo(QStringLiteral("Text9(0)")), QStringLiteral("21"));
    EXPECT_EQ(testo(QStringLiteral("Text9(1)")), QStringLiteral("342"));
    // Averaged marks of the second class are drawn light orange; every gap's class has its colour.
    const auto& medie = finestra->grafici()->barre(QStringLiteral("Shape2"));
    EXPECT_EQ(medie[0].colore, QColor(255, 192, 128));
    EXPECT_EQ(medie[0].twips, QRect(100, 100, 342 * 4, 500));
    EXPECT_EQ(medie[2].colore, QColor(255, 0, 0));
    EXPECT_EQ(medie[1].twips.top(), 540);
    // Two mark and three gap candidates, each a pass over the 1000 positions.
    EXPECT_EQ(testo(QStringLiteral("Label14")), QStringLiteral("5000"));
    EXPECT_TRUE(c(QStringLiteral("Command2"))->isVisible());
    EXPECT_TRUE(finestra->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/ir_learning_window.png")));

    clicca(QStringLiteral("Command2"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(QLatin1Char('|')).toStdString();
    platform::Database db;
    db.OpenDatabase(infrared::FILE_LIBRERIA());
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACQUISIZIONI WHERE ID = 2"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("MARCA").toString(), QStringLiteral("Mitsubishi"));
    EXPECT_EQ(rs->Fields("MODELLO").toString(), QStringLiteral("MSZ-HR"));
    EXPECT_EQ(rs->Fields("TIPO").toString(), QStringLiteral("1"));
    EXPECT_EQ(rs->Fields("ATTIVITA").toString(), QStringLiteral("Imposta t° risca"));
    EXPECT_EQ(rs->Fields("VALORE").toString(), QStringLiteral("9"));
    EXPECT_EQ(rs->Fields("NOME").toString(), QString());
    const auto atteso = codiceDi(flusso);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(rs->Fields(QStringLiteral("SEQ%1").arg(i + 1)).toString(), atteso[size_t(i)]) << i;
    EXPECT_FALSE(c(QStringLiteral("Frame5"))->isVisible());
    EXPECT_EQ(c<QTableWidget>(QStringLiteral("MSFlexGrid1"))->rowCount(), 1);
    // Saved once: a second SALVA has nothing new to store.
    finestra->Command2_Click();
    EXPECT_EQ(righeLibreria(), 2);
}

TEST_F(Apprendimento, UnoStessoTastoLettoDueVolteDaUnSoloCodiceColTempoVero) {
    infrared::TEMPI_IR() = {};  // the head's real 600 ms silence
    libreria({kDaikin});
    finestra = apri();
    finoAStart();
    clicca(QStringLiteral("Command1"));
    const QByteArray flusso = tasto(0x807F40BF);
    // Pieces 100 ms apart: each byte restarts the wait, so the capture ends only after the last.
    testina.invia(flusso, 12, 100);
    ASSERT_TRUE(fineCattura());
    EXPECT_TRUE(testina.finito());
    EXPECT_EQ(testo(QStringLiteral("Text13")), QStringLiteral("67"));
    const auto primo = finestra->apprendimento().codice();
    EXPECT_EQ(primo, codiceDi(flusso));

    // R I PROVA: the two upper graphs empty, the previous capture drawn as the old one.
    clicca(QStringLiteral("Command3"));
    EXPECT_EQ(barre(QStringLiteral("Shape3")), 67u);
    EXPECT_EQ(barre(QStringLiteral("Shape1")), 0u);
    EXPECT_EQ(barre(QStringLiteral("Shape2")), 0u);
    EXPECT_EQ(finestra->grafici()->barre(QStringLiteral("Shape3"))[0].twips.top(), 1500);
    testina.invia(flusso);
    ASSERT_TRUE(fineCattura());
    EXPECT_EQ(finestra->apprendimento().codice(), primo);
    // Each code moves the emitter's slot counter on.
    EXPECT_EQ(infrared::CONTATORE_IR, QStringLiteral("2"));

    // Dragging the scroll bar to 100 shifts the graphs 300 twips to the left.
    auto* barra = c<QScrollBar>(QStringLiteral("HScroll1"));
    barra->setValue(99);
    frecciaDestra(barra);
    EXPECT_EQ(barra->value(), 100);
    EXPECT_EQ(finestra->grafici()->x(), -platform::tw(300));
}

TEST_F(Apprendimento, UnaPortaCheNonSiApreLoDiceEStartNonParte) {
    libreria({kDaikin});
    finestra = apri();
    clicca(QStringLiteral("Option1(4)"));  // COM5: no such device
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(messaggi()[0].contains(QStringLiteral("COM5")));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(c(QStringLiteral("Option1(%1)").arg(i))->palette().color(QPalette::Window), QColor(240, 240, 240)) << i;
    finestra->Command1_Click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(messaggi()[1], store::TESTO_EXTRA(store::EXTRA_IR_START_SENZA_PORTA));
    EXPECT_FALSE(c(QStringLiteral("Frame5"))->isVisible());
    EXPECT_FALSE(finestra->apprendimento().ACQUISIZIONE_IN_CORSO);
    // The head's bytes reach nothing.
    testina.invia(tasto(1));
    platform::waitMs(100);
    EXPECT_FALSE(testina.finito());
}

TEST_F(Apprendimento, SalvaSenzaUnCodiceBuonoDicePercheENonScriveNulla) {
    libreria({kDaikin});
    finestra = apri();
    finoAStart();
    clicca(QStringLiteral("Command1"));
    // Right after START: nothing captured yet.
    clicca(QStringLiteral("Command2"));
    ASSERT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_IR_NIENTE_DA_SALVARE)});

    // Nine entries: counted, not classed.
    auto nove = impulsiTasto(0);
    nove.resize(4);
    nove.push_back({21, 0});
    testina.invia(testsupport::FLUSSO_TESTINA(210, nove));
    ASSERT_TRUE(fineCattura());
    EXPECT_EQ(testo(QStringLiteral("Text13")), QStringLiteral("9"));
    EXPECT_TRUE(testo(QStringLiteral("Text8")).isEmpty());
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(messaggi().last(), store::TESTO_EXTRA(store::EXTRA_IR_CATTURA_BREVE).arg(9));

    // Two gaps the head cannot measure: one message when the capture ends, nothing to save.
    dialogs.clear();
    clicca(QStringLiteral("Command3"));
    auto errata = impulsiTasto(0);
    errata[3].second = 3001;
    errata[7].second = 1;
    testina.invia(testsupport::FLUSSO_TESTINA(210, errata));
    ASSERT_TRUE(fineCattura());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[343]);
    EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[263]);
    // The read list stops at the hole.
    EXPECT_EQ(barre(QStringLiteral("Shape1")), 7u);
    EXPECT_EQ(barre(QStringLiteral("Shape2")), 0u);
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(messaggi().last(), store::TESTO_EXTRA(store::EXTRA_IR_CATTURA_ERRATA));

    // ANNULLA drops the capture: a key pressed afterwards is not taken.
    clicca(QStringLiteral("Command3"));
    clicca(QStringLiteral("Command6"));
    EXPECT_FALSE(c(QStringLiteral("Frame5"))->isVisible());
    testina.invia(tasto(5));
    platform::waitUntil(2000, [this] { return testina.finito(); });
    platform::waitMs(3 * infrared::TEMPI_IR().fineCattura);
    EXPECT_TRUE(testo(QStringLiteral("Text13")).isEmpty());
    EXPECT_EQ(finestra->apprendimento().NUMERO_VOCI_IR, 0);
    EXPECT_EQ(righeLibreria(), 1);
}

// A key read when the head measured no carrier (first byte 0): a read error, never a code filed
// with the carrier of the capture before.
TEST_F(Apprendimento, UnTastoSenzaPortanteEUnErroreDiLetturaENonSiSalva) {
    libreria({kDaikin});
    finestra = apri();
    finoAStart();
    clicca(QStringLiteral("Command1"));
    testina.invia(tasto(0x20DF10EF));
    ASSERT_TRUE(fineCattura());
    clicca(QStringLiteral("Command2"));
    ASSERT_EQ(righeLibreria(), 2);

    finoAStart();
    clicca(QStringLiteral("Command1"));
    testina.invia(testsupport::FLUSSO_TESTINA(0, impulsiTasto(0x20DF10EF)));
    ASSERT_TRUE(fineCattura());
    EXPECT_EQ(messaggi(), QStringList{store::TESTOL[343]});
    EXPECT_EQ(barre(QStringLiteral("Shape2")), 0u) << "not classed";
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(messaggi(), (QStringList{store::TESTOL[343], store::TESTO_EXTRA(store::EXTRA_IR_CATTURA_ERRATA)}));
    EXPECT_EQ(righeLibreria(), 2);
}

TEST_F(Apprendimento, SenzaLibreriaNienteDaScegliereNeDaAcquisire) {
    finestra = apri();
    ASSERT_EQ(messaggi(), QStringList{QStringLiteral("Need Data File ")});
    EXPECT_FALSE(finestra->libreriaPresente());
    EXPECT_EQ(c<QComboBox>(QStringLiteral("Combo_MARCA"))->count(), 0);
    EXPECT_FALSE(c(QStringLiteral("Combo_MARCA"))->isEnabled());
    for (const char* b : {"Command1", "Command2", "Command3", "Command4"})
        EXPECT_FALSE(c(QString::fromLatin1(b))->isEnabled()) << b;
    finestra->Unload();
    testsupport::processEvents();

    // A file in the library's place without its table is no library either.
    {
        platform::Database db;
        db.CreateDatabase(infrared::FILE_LIBRERIA());
        db.Execute(QStringLiteral("CREATE TABLE ALTRO (ID LONG)"));
    }
    dialogs.clear();
    finestra = apri();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(messaggi()[0], store::TESTO_EXTRA(store::EXTRA_IR_LIBRERIA_NON_VALIDA).arg(infrared::FILE_LIBRERIA()));
    EXPECT_FALSE(c(QStringLiteral("Combo_MARCA"))->isEnabled());
}

TEST_F(Apprendimento, UnNomeDiSoliSpaziNonEntraNellaLista) {
    libreria({kDaikin});
    finestra = apri();
    nomeDaDigitare = QStringLiteral("   ");
    scegli(QStringLiteral("Combo_MARCA"), 0);
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_IR_NOME_VUOTO)});
    EXPECT_EQ(c<QComboBox>(QStringLiteral("Combo_MARCA"))->count(), 2);
    EXPECT_TRUE(infrared::MARCA_SCELTA.isEmpty());
    // Nothing typed: nothing added, no message.
    nomeDaDigitare.clear();
    scegli(QStringLiteral("Combo_MARCA"), 0);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(c<QComboBox>(QStringLiteral("Combo_MARCA"))->count(), 2);
    // Picking the same brand again reloads its models and hides the later steps.
    scegli(QStringLiteral("Combo_MARCA"), 1);
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    scegli(QStringLiteral("Combo_TIPO"), 0);
    scegli(QStringLiteral("Combo_VALORE"), 3);
    EXPECT_EQ(infrared::VALORE_SCELTO, QStringLiteral("7"));
    // Another type keeps START and the value until the next value pick.
    scegli(QStringLiteral("Combo_TIPO"), 4);
    EXPECT_TRUE(c(QStringLiteral("Command1"))->isVisible());
    EXPECT_EQ(infrared::VALORE_SCELTO, QStringLiteral("7"));
    EXPECT_EQ(c<QComboBox>(QStringLiteral("Combo_VALORE"))->count(), 243);
    scegli(QStringLiteral("Combo_MARCA"), 1);
    EXPECT_FALSE(c(QStringLiteral("Combo_TIPO"))->isVisible());
    EXPECT_FALSE(c(QStringLiteral("Frame1"))->isVisible());
    EXPECT_FALSE(c(QStringLiteral("Command1"))->isVisible());
    EXPECT_EQ(c<QComboBox>(QStringLiteral("Combo_MODELLO"))->count(), 2);
}

// The brand list left on "Aggiungi marca" by an empty new name still lets a model of the brand
// before be picked: what is captured then has no brand, and "Aggiungi marca" is none.
TEST_F(Apprendimento, SenzaUnaMarcaSceltaIlCodiceNonSiSalva) {
    libreria({kDaikin});
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 1);
    nomeDaDigitare.clear();
    scegli(QStringLiteral("Combo_MARCA"), 0);
    ASSERT_EQ(c<QComboBox>(QStringLiteral("Combo_MARCA"))->currentIndex(), 0);
    ASSERT_TRUE(infrared::MARCA_SCELTA.isEmpty());
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    scegli(QStringLiteral("Combo_TIPO"), 2);
    scegli(QStringLiteral("Combo_VALORE"), 4);
    clicca(QStringLiteral("Option1(2)"));
    if (c(QStringLiteral("Command1"))->isVisible()) {
        clicca(QStringLiteral("Command1"));
        testina.invia(tasto(5));
        ASSERT_TRUE(fineCattura());
        dialogs.clear();
        clicca(QStringLiteral("Command2"));
        EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_IR_SENZA_MARCA_MODELLO)});
    }
    EXPECT_EQ(righeLibreria(), 1);
    EXPECT_TRUE(testsupport::queryRows(infrared::FILE_LIBRERIA(), QStringLiteral("SELECT ID FROM ACQUISIZIONI WHERE MARCA = ?"),
                                       {QStringLiteral("Aggiungi marca")})
                    .isEmpty());
}

// A type picked again after the value keeps the value; one the new type does not offer (a
// heating set-point of 100) would file a code no emitter can play.
TEST_F(Apprendimento, UnValoreCheIlTipoNonOffreNonSiSalva) {
    libreria({kDaikin});
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 1);
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    scegli(QStringLiteral("Combo_TIPO"), 3);
    scegli(QStringLiteral("Combo_VALORE"), 99);
    ASSERT_EQ(infrared::VALORE_SCELTO, QStringLiteral("100"));
    scegli(QStringLiteral("Combo_TIPO"), 0);
    clicca(QStringLiteral("Option1(2)"));
    ASSERT_TRUE(c(QStringLiteral("Command1"))->isVisible());
    clicca(QStringLiteral("Command1"));
    testina.invia(tasto(5));
    ASSERT_TRUE(fineCattura());
    dialogs.clear();
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_IR_VALORE_FUORI_TIPO).arg(QStringLiteral("100"))});
    EXPECT_EQ(righeLibreria(), 1);
    // The value picked again from the type's own list: the code is filed.
    scegli(QStringLiteral("Combo_VALORE"), 5);
    clicca(QStringLiteral("Command1"));
    testina.invia(tasto(5));
    ASSERT_TRUE(fineCattura());
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(righeLibreria(), 2);
}

namespace {

// Three stored codes of one model, each from a key.
std::vector<testsupport::RigaLibreriaIr> treCodici() {
    std::vector<testsupport::RigaLibreriaIr> r;
    const char* valori[3] = {"20", "21", "22"};
    for (int i = 0; i < 3; ++i)
        r.push_back({i + 1, QStringLiteral("Daikin"), QStringLiteral("FTX"), QStringLiteral("1"), QStringLiteral("Imposta t° risca"),
                     QString::fromLatin1(valori[i]), QString(), comeLista(codiceDi(tasto(0x1000u + quint32(i)))) });
    r.push_back({4, QStringLiteral("Altra"), QStringLiteral("FTX"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1"),
                 QString(), {}});
    return r;
}

// A reception as the receiver sends it: two bytes of its own, then each pulse as a zero, its
// mark, a byte of no use and its gap.
QByteArray gruppo(std::initializer_list<int> pause) {
    QByteArray g("\x01\x02", 2);
    for (int p : pause) g.append(QByteArray::fromRawData("\x00\x0A\x81", 3)).append(char(p));
    return g;
}
QString celle(const QByteArray& g) {
    QString t;
    for (char b : g) t += infrared::CELLA_RICEVUTA(quint8(b));
    return t;
}

} // namespace

TEST_F(Apprendimento, IlRicevitoreMostraIlCodiceRicevutoAccantoAQuelliInMemoria) {
    libreria(treCodici());
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 2);
    ASSERT_EQ(c<QComboBox>(QStringLiteral("Combo_MARCA"))->currentText(), QStringLiteral("Daikin"));
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    clicca(QStringLiteral("Command4"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(c(QStringLiteral("Frame4"))->isVisible());
    EXPECT_TRUE(c(QStringLiteral("Command5"))->isVisible());
    EXPECT_FALSE(c(QStringLiteral("Combo_TIPO"))->isVisible());
    EXPECT_FALSE(c(QStringLiteral("MSFlexGrid1"))->isVisible());
    ASSERT_EQ(finestra->TEMPI_MEMORIZZATI().size(), 4);
    EXPECT_EQ(finestra->TEMPI_MEMORIZZATI()[0], QStringLiteral("3"));
    EXPECT_EQ(finestra->NOMI_MEMORIZZATI()[2], QStringLiteral("Imposta t° risca   21"));
    ASSERT_TRUE(infrared::PORTA_IR_RICEVITORE->PortOpen());
    EXPECT_EQ(infrared::PORTA_IR_RICEVITORE->CommPort(), 8);

    auto* area = finestra->graficiRicevitore();
    const QByteArray primo = gruppo({10, 30, 10, 30, 30, 10, 10, 10, 10});
    sensore.invia(primo);
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return !area->barre(QStringLiteral("Ricevuto")).empty(); }));
    EXPECT_EQ(infrared::CODICE_RICEVUTO, celle(primo));
    const auto atteso = infrared::DISEGNA_RICEVUTO(celle(primo), 0);
    EXPECT_EQ(area->barre(QStringLiteral("Ricevuto")).size(), atteso.barre.size());
    EXPECT_EQ(testo(QStringLiteral("Text12")), QStringLiteral("______0D"));
    EXPECT_TRUE(area->barre(QStringLiteral("Memoria")).empty());
    const auto& ricevute = area->barre(QStringLiteral("Ricevuto"));
    EXPECT_EQ(ricevute[0].twips, QRect(100, 100, 50, 500));
    EXPECT_EQ(ricevute[1].twips, QRect(150, 570, 50, 30));
    EXPECT_EQ(ricevute[0].colore, QColor(0, 128, 0));
    ASSERT_TRUE(platform::waitUntil(2000, [] { return infrared::PORTA_IR_RICEVITORE->PortOpen(); }));
    // The graph panel pans three twips a step: at 100, 300 twips to the left.
    auto* panoramica = c<QScrollBar>(QStringLiteral("HScroll2"));
    panoramica->setValue(99);
    frecciaDestra(panoramica);
    EXPECT_EQ(area->x(), -platform::tw(300));

    // The next reception moves the column beside it.
    sensore.invia(gruppo({10, 10, 10, 10, 10, 10, 10, 10, 30}));
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return testo(QStringLiteral("Text12")) == QStringLiteral("______80"); }));
    EXPECT_EQ(testo(QStringLiteral("Text14")), QStringLiteral("______0D"));
    ASSERT_TRUE(platform::waitUntil(2000, [] { return infrared::PORTA_IR_RICEVITORE->PortOpen(); }));

    // The offset redraws the reception: both columns then show it.
    auto* correzione = c<QScrollBar>(QStringLiteral("HScroll3"));
    frecciaSinistra(correzione);
    EXPECT_EQ(finestra->CORREZIONE_RICEVUTO(), -1);
    EXPECT_EQ(testo(QStringLiteral("Text14")), testo(QStringLiteral("Text12")));

    // MOSTRA TUTTI: every stored code in turn, the port closed meanwhile; the last one stays.
    clicca(QStringLiteral("Command5"));
    EXPECT_TRUE(finestra->mostraTutti());
    bool chiusaDuranteLaMostra = false;
    QTimer spia;
    QObject::connect(&spia, &QTimer::timeout, [&] {
        if (finestra && testo(QStringLiteral("Label27")) == finestra->NOMI_MEMORIZZATI()[1])
            chiusaDuranteLaMostra = chiusaDuranteLaMostra || !infrared::PORTA_IR_RICEVITORE->PortOpen();
    });
    spia.start(5);
    sensore.invia(primo);
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return testo(QStringLiteral("Label27")) == finestra->NOMI_MEMORIZZATI()[3]; }));
    ASSERT_TRUE(platform::waitUntil(2000, [] { return infrared::PORTA_IR_RICEVITORE->PortOpen(); }));
    spia.stop();
    EXPECT_TRUE(chiusaDuranteLaMostra);
    EXPECT_EQ(area->barre(QStringLiteral("Memoria")).size(), 640u);
    EXPECT_EQ(testo(QStringLiteral("Text15")), infrared::DISEGNA_MEMORIA(finestra->TEMPI_MEMORIZZATI()[3]).colonna.remove(QLatin1Char('\r')).trimmed());
    EXPECT_TRUE(finestra->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/ir_receiver_panel.png")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Apprendimento, ChiusaDuranteLaMostraLaPortaDelRicevitoreRestaChiusa) {
    libreria(treCodici());
    infrared::TEMPI_IR().mostra = 300;
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 2);
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    clicca(QStringLiteral("Command4"));
    clicca(QStringLiteral("Command5"));
    // The installer closes the window while the first stored code is on show.
    QTimer spia;
    QObject::connect(&spia, &QTimer::timeout, [&] {
        if (finestra && !testo(QStringLiteral("Label27")).isEmpty()) finestra->close();
    });
    spia.start(5);
    sensore.invia(gruppo({10, 30}));
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return !finestra; }));
    spia.stop();
    platform::waitMs(2 * infrared::TEMPI_IR().mostra);
    EXPECT_FALSE(infrared::PORTA_IR_RICEVITORE->PortOpen());
    EXPECT_FALSE(infrared::TIMER_RICEZIONE_IR->isActive());
    EXPECT_FALSE(testsupport::lineaIrAperta(ricevitore));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Apprendimento, LaPortaDelRicevitoreAssenteLoDice) {
    libreria(treCodici());
    testsupport::mapComPorts(3, testa.slavePath());  // no COM8
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 2);
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    clicca(QStringLiteral("Command4"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(messaggi()[0].contains(QStringLiteral("COM8")));
    EXPECT_FALSE(infrared::PORTA_IR_RICEVITORE->PortOpen());
}

TEST_F(Apprendimento, LaFinestraSiApreDallaPaginaInizialeUnaVoltaODueInModoTecnico) {
    auto* home = testsupport::newProjectFromStartWindow(QStringLiteral("Impianto"));
    ASSERT_NE(home, nullptr);
    libreria({kDaikin});
    auto* icona = home->control(QStringLiteral("ImageA3"));
    ASSERT_TRUE(icona->isEnabled());
    int aperture = 0;
    QTimer chiudi;
    QObject::connect(&chiudi, &QTimer::timeout, [&] {
        if (auto* w = platform::Loaded<Form_sniffa>(); w && w->isVisible()) {
            EXPECT_TRUE(w->isModal());
            ++aperture;
            QTest::mouseClick(w->control(QStringLiteral("Label_ESCI")), Qt::LeftButton);
        }
    });
    chiudi.start(10);
    QTest::mouseClick(icona, Qt::LeftButton);
    EXPECT_EQ(aperture, 1);
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    QTest::mouseClick(icona, Qt::LeftButton);
    EXPECT_EQ(aperture, 3);
    EXPECT_EQ(platform::Loaded<Form_sniffa>(), nullptr);
}

TEST_F(Apprendimento, UnaCatturaOltreLeMilleVociNonSiSalva) {
    libreria({kDaikin});
    finestra = apri();
    finoAStart();
    clicca(QStringLiteral("Command1"));
    std::vector<QPair<int, int>> lungo;
    for (int i = 0; i < 520; ++i) lungo.push_back({21, i % 2 ? 64 : 21});
    testina.invia(testsupport::FLUSSO_TESTINA(210, lungo));
    ASSERT_TRUE(fineCattura());
    EXPECT_EQ(testo(QStringLiteral("Text13")), QStringLiteral("1000"));
    const QString avviso = store::TESTO_EXTRA(store::EXTRA_IR_CATTURA_LUNGA).arg(1000);
    EXPECT_EQ(messaggi(), QStringList{avviso});
    clicca(QStringLiteral("Command2"));
    EXPECT_EQ(messaggi().last(), avviso);
    EXPECT_EQ(righeLibreria(), 1);
}

TEST_F(Apprendimento, UnaRicezionePiuLungaDelTempoSiDivideInDue) {
    libreria(treCodici());
    finestra = apri();
    scegli(QStringLiteral("Combo_MARCA"), 2);
    scegli(QStringLiteral("Combo_MODELLO"), 1);
    clicca(QStringLiteral("Command4"));
    // Four bytes every 100 ms: the reception ends a fixed time after its first byte, whatever
    // follows, and the rest makes the next one.
    const QByteArray lungo = gruppo({10, 30, 10, 30, 10, 30, 10, 30, 10, 30, 10, 30, 10, 30, 10, 30});
    sensore.invia(lungo, 4, 100);
    ASSERT_TRUE(platform::waitUntil(5000, [] { return !infrared::CODICE_RICEVUTO.isEmpty(); }));
    const QString prima = infrared::CODICE_RICEVUTO;
    EXPECT_LT(prima.size(), celle(lungo).size());
    EXPECT_TRUE(celle(lungo).startsWith(prima));
    EXPECT_GE(prima.size(), 3 * 8);
    EXPECT_TRUE(platform::waitUntil(5000, [&] { return infrared::CODICE_RICEVUTO != prima; }));
}
