// The home window's bus scan: the scan panel Frame5, its tick Timer1, the collector of the
// identify replies and the evaluation that compares the modules found with the project and
// inserts the missing ones through their editors.

#include "shell/form3.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "shell/module_search.h"
#include "shell/seriale.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace shell {

using platform::placeTwips;
using platform::tw;
using store::TESTOL;

namespace {

const QString kInCorso = QStringLiteral("SCANSIONE  IN  CORSO . . . . . . . ");
const QString kTerminata = QStringLiteral("SCANSIONE  TERMINATA");

// The scan always talks through the serial interface, whatever the route.
class UscitaSeriale : public UscitaScansione {
public:
    bool scrivi(const QString& testo) override { return buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->Output(testo); }
    void pausa(int ms) override { platform::spinMs(ms); }
};

bool serialeAperta() { return buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->PortOpen(); }

QListWidget* lista(QWidget* parent, const QString& name, double l, double w) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    QFont f = list->font();
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    list->setFont(f);
    placeTwips(list, l, 700, w, 8200);
    return list;
}

void riempi(QListWidget* list, const QStringList& voci) {
    list->clear();
    list->addItems(voci);
}

} // namespace

void Form3::costruisciPannelloScansione() {
    auto testo = [this](const QString& name, const QString& text, double l, double t, double w, double h, double size = 10) {
        return etichetta(frame5_, name, text, l, t, w, h, true, size);
    };
    frame5_ = new platform::Panel(QStringLiteral("Frame5"), this, QColor(0xE0, 0xE0, 0xE0));
    frame5_->setFrameShape(QFrame::Box);
    placeTwips(frame5_, 10, 300, 22800, 11400);
    testo(QStringLiteral("Label20"), QString(), 240, 240, 6000, 360);
    testo(QStringLiteral("Label21"), QString(), 7440, 240, 6000, 360);
    testo(QStringLiteral("Label11"), QStringLiteral("Moduli nel progetto ma non rilevati"), 14640, 240, 7800, 360);
    list1_ = lista(frame5_, QStringLiteral("List1"), 240, 6000);
    list2_ = lista(frame5_, QStringLiteral("List2"), 7440, 6000);
    list6_ = lista(frame5_, QStringLiteral("List6"), 14640, 7800);
    label2_ = testo(QStringLiteral("Label2"), QStringLiteral("0"), 240, 9000, 2000, 360);
    label4_ = testo(QStringLiteral("Label4"), QStringLiteral("0"), 7440, 9000, 2000, 360);
    label5_ = testo(QStringLiteral("Label5"), QString(), 14640, 9000, 2000, 360);
    label9_ = testo(QStringLiteral("Label9"), QString(), 240, 9600, 12000, 400, 12);
    // The progress bar: 52 twips per address asked, 256 addresses.
    auto* frame13 = new platform::Panel(QStringLiteral("Frame13"), frame5_, Qt::white);
    frame13->setFrameShape(QFrame::Box);
    placeTwips(frame13, 240, 10300, kIndirizziScansione * kTwipsPerIndirizzo + 60, 360);
    shape2_ = new platform::Shape(QStringLiteral("Shape2"), frame13, QColor(0x2D, 0x6F, 0xB0));
    placeTwips(shape2_, 30, 30, 0, 300);
    label22_ = testo(QStringLiteral("Label22"), QString(), 13900, 10300, 1000, 360);
    image2_ = new platform::ClickLabel(QStringLiteral("Image2"), frame5_);
    image2_->setPixmap(platform::standardPicture(QStyle::SP_BrowserStop, QSize(tw(720), tw(720))));
    image2_->setAlignment(Qt::AlignCenter);
    image2_->setCursor(Qt::PointingHandCursor);
    placeTwips(image2_, 17000, 9600, 840, 840);
    connect(image2_, &platform::ClickLabel::clicked, this, &Form3::Image2_Click);
    auto* esci = platform::makeButton(QStringLiteral("Command2"), QString(), frame5_);
    placeTwips(esci, 20400, 10600, 1800, 500);
    connect(esci, &QPushButton::clicked, this, &Form3::Command2_Click);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Each tick comes a whole interval after the previous one began, and after the pause of a
    // quiet broadcast a whole interval after the pause: the next request never follows at once,
    // so two modules never answer together.
    timer1_->setSingleShot(true);
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &Form3::Timer1_Timer);
}

void Form3::ImageA8_Click() { SCANSIONE_ONeOFF(); }
void Form3::Image2_Click() { SCANSIONE_ONeOFF(); }

void Form3::SCANSIONE_ONeOFF() {
    const platform::FormGuard finestra(this);
    // While the result is evaluated or its modules inserted, a click would evaluate again inside
    // the running evaluation.
    if (valutazione_) return;
    if (buslink::PORTA_BUS == 0) {
        shell::MOSTRA_SERIALE();
        if (!finestra) return;
        label23_->setText(buslink::STATO_PORTA);
        if (buslink::PORTA_BUS == 0) return;
    }
    auto* esci = control<QPushButton>(QStringLiteral("Command2"));
    if (!STATO_SCANSIONE.isEmpty()) {
        // Stopped by hand: no closing broadcast.
        frame5_->show();
        frame5_->raise();
        esci->hide();
        STATO_SCANSIONE.clear();
        timer1_->stop();
        buslink::SCANSIONE_IN_CORSO.clear();
        label9_->setText(kTerminata);
        ELABORA_SCANSIONE();
        return;
    }
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    // The bus reached over the LAN link only: the serial interface the scan writes to is closed.
    if (!serialeAperta()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SCANSIONE_SENZA_SERIALE), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    frame5_->show();
    frame5_->raise();
    esci->hide();
    STATO_SCANSIONE = QStringLiteral("SI");
    label9_->setText(kInCorso);
    ciclo_.avvia();
    raccolta_.svuota();
    list1_->clear();
    list2_->clear();
    list6_->clear();
    placeTwips(shape2_, 30, 30, 0, 300);
    label22_->setText(ETICHETTA_INDIRIZZO(0));
    orologio_.start();
    timer1_->start(static_cast<int>(ciclo_.prossimoTickMs()));
    buslink::SCANSIONE_IN_CORSO = QStringLiteral("SI");
    label2_->setText(QStringLiteral("0"));
    label4_->setText(QStringLiteral("0"));
}

void Form3::Timer1_Timer() {
    const platform::FormGuard finestra(this);
    UscitaSeriale uscita;
    const CicloScansione::Esito esito = ciclo_.tick(uscita);
    if (esito == CicloScansione::Esito::Chiesto) {
        const int chiesti = INDIRIZZO_SCANSIONE.toInt();
        const int larghezza = LARGHEZZA_BARRA_SCANSIONE(chiesti);
        if (larghezza >= 0) placeTwips(shape2_, 30, 30, larghezza, 300);
        label22_->setText(ETICHETTA_INDIRIZZO(chiesti));
        timer1_->start(static_cast<int>(std::max<long long>(0, ciclo_.prossimoTickMs() - orologio_.elapsed())));
        return;
    }
    label9_->setText(kTerminata);
    // The message below lets the icons be clicked: the evaluation that follows is the only one.
    valutazione_ = true;
    if (esito == CicloScansione::Esito::NonScritto) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SCANSIONE_INTERROTTA), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    } else if (esito == CicloScansione::Esito::Programmazione) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    ELABORA_SCANSIONE();
}

void Form3::AGGIUNGI_MODULO_SCANSIONE(const buslink::ReceivedFrame& frame) {
    if (!raccolta_.AGGIUNGI_MODULO_SCANSIONE(frame)) return;
    list1_->addItem(raccolta_.trovati().constLast());
    label2_->setText(QString::number(MODULI_TROVATI));
    label2_->repaint();
}

void Form3::ELABORA_SCANSIONE() {
    const platform::FormGuard finestra(this);
    valutazione_ = true;
    // However the evaluation ends (the window unloaded during an editor included), no later
    // editor saves by itself and the next click starts a new scan.
    struct Fine {
        Form3* f;
        ~Fine() {
            f->valutazione_ = false;
            moduleeditor::APERTURA_DA_POPUP = 0;
            STATO_SCANSIONE.clear();
        }
    } fine{this};

    BLOCCO_COMBO_MODULI = -1;
    list2_->clear();
    list6_->clear();
    const QStringList trovati = raccolta_.trovati();
    const ListaScritta file = SCRIVI_LISTA_SCANSIONE(trovati);
    QStringList voci;
    for (int i = 0; i < combo1_->count(); ++i) voci << combo1_->itemText(i);
    const ConfrontoScansione confronto = CONFRONTA_SCANSIONE(trovati, voci);
    riempi(list2_, confronto.nonNelProgetto);
    label4_->setText(QString::number(confronto.nonNelProgetto.size()));
    riempi(list6_, confronto.nonRilevati);
    label5_->setText(QString::number(confronto.nonRilevati.size()));
    BLOCCO_COMBO_MODULI = 0;
    if (!file.errore.isEmpty()) {
        // The comparison and the insertion go on without the file.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_LISTA_SCANSIONE).arg(file.percorso, file.errore), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }

    auto finisci = [this] { frame5_->hide(); };
    const QStringList nuovi = confronto.nonNelProgetto;
    if (nuovi.isEmpty()) {
        platform::MsgBox(TESTOL[303], platform::vbOKOnly, TESTOL[304]);
        if (finestra) finisci();
        return;
    }

    MESSAGGIO_POPUP = QStringLiteral("\n\n") + TESTOL[291] + QStringLiteral("\n\n") + TESTOL[292];
    DURATA_POPUP = 0;  // a question that closed by itself would answer "Uno alla volta"
    POPUP_SINISTRA = Left() + 5500;
    POPUP_ALTO = Top() + 1500;
    HELP* popup = POPUP();
    auto* messaggio = popup->control<QLabel>(QStringLiteral("Label1"));
    QFont f = messaggio->font();
    f.setPointSizeF(10);
    f.setBold(true);
    messaggio->setFont(f);
    auto* titolo = popup->control<QLabel>(QStringLiteral("Label2"));
    titolo->setText(TESTOL[304]);
    titolo->show();
    const struct { const char* nome; double sinistra; int testo; } pulsanti[] = {
        {"Command1", 400, 301}, {"Command2", 2200, 300}, {"Command3", 4000, 302}};
    for (const auto& p : pulsanti) {
        auto* b = popup->control<QPushButton>(QString::fromLatin1(p.nome));
        b->move(tw(p.sinistra), tw(2492));
        b->setText(TESTOL[p.testo]);
        b->show();
    }
    popup->control(QStringLiteral("Image_CHIUDI"))->hide();
    MOSTRA_POPUP_MODALE();
    if (!finestra) return;

    const QString risposta = RISPOSTA_POPUP;
    // The found modules are saved through editors of their own, never through one left open
    // (which would take their codes as its own): with one loaded, nothing is inserted and the
    // panel keeps its lists.
    if ((risposta == QLatin1String("no") || risposta == QLatin1String("si")) && !moduleeditor::EDITORE_LIBERO()) {
        if (finestra) control<QPushButton>(QStringLiteral("Command2"))->show();
        return;
    }
    auto inserisci = [&](const QString& codice) {
        // An editor opened meanwhile (during the question between two modules) keeps the shared
        // module code and type: they are handed over only to an opening that goes ahead.
        if (!moduleeditor::EDITORE_LIBERO()) return;
        TIPO_MODULO_SCELTO = codice.mid(4, 2);
        APRI_FORM(codice);  // returns once the editor has closed
    };
    if (risposta == QLatin1String("no")) {
        for (int i = 0; i < nuovi.size(); ++i) {
            inserisci(nuovi.at(i));
            if (!finestra) return;
            if (i == nuovi.size() - 1) break;
            const int sospendi = platform::MsgBox(TESTOL[305], platform::vbYesNo, TESTOL[306]);
            if (!finestra) return;
            if (sospendi == platform::vbYes) break;
        }
    } else if (risposta == QLatin1String("si")) {
        moduleeditor::APERTURA_DA_POPUP = -1;
        for (const QString& codice : nuovi) {
            inserisci(codice);
            if (!finestra) return;
        }
        // An opening may have been refused (a radio module without its gateway, a number the
        // project gives to another type) or its save may have failed: "all inserted" only when
        // every found module is now in the project, else the ones left out are named.
        ELENCA();
        QStringList progetto;
        for (int i = 0; i < combo1_->count(); ++i) progetto << combo1_->itemText(i);
        const QStringList fuori = CONFRONTA_SCANSIONE(nuovi, progetto).nonNelProgetto;
        const QString fuoriTesto = fuori.join(QStringLiteral(", "));
        const QString esito = fuori.isEmpty() ? TESTOL[307] : store::TESTO_EXTRA(store::EXTRA_SCANSIONE_NON_INSERITI).arg(fuoriTesto);
        platform::MsgBox(esito, platform::vbOKOnly, TESTOL[304]);
        if (!finestra) return;
    } else if (risposta == QLatin1String("3")) {
        // The panel stays with its three lists until "Esci".
        control<QPushButton>(QStringLiteral("Command2"))->show();
        return;
    }
    finisci();
}

void Form3::Command2_Click() {
    moduleeditor::APERTURA_DA_POPUP = 0;
    STATO_SCANSIONE.clear();
    frame5_->hide();
}

} // namespace shell
