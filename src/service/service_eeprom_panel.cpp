// The EEPROM panel of the service window: one cell read or written, or all 256 read one every
// two seconds, and every cell reply shown in hexadecimal, decimal and bits and logged.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "platform/dialogs.h"
#include "platform/serial_line.h"
#include "platform/widgets.h"
#include "service/panel_boxes.h"
#include "service/service_requests.h"
#include "shell/key_filters.h"
#include "store/texts_extra.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace service {

namespace {

// Command15's caption switches between these two as the full reading starts and stops, and the
// same constants are used at every switch.
const QString kLeggiTutta = QStringLiteral("LEGGI  TUTTA EEPROM");
const QString kInterrompi = QStringLiteral("INTERROMPI   LETTURA EEPROM");

// Turns a refused request into its message box. Any other error value shows nothing, and the
// caller just returns.
void rifiuta(const RichiestaBus& r) {
    switch (r.errore) {
    case RichiestaBus::Errore::Modulo: platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_4_HEX)); break;
    case RichiestaBus::Errore::Cella: platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_CELLA_HEX)); break;
    case RichiestaBus::Errore::Valore: platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VALORE_HEX)); break;
    default: break;
    }
}

} // namespace

bool SERVICE::letturaEepromInCorso() {
    // The reading's ticks rewrite the cell box and empty the value box: a cell typed meanwhile
    // may no longer be the one shown at the click, and would be read or written in its place.
    if (!Timer3->isActive()) return false;
    // The caller returns when this is true, so single reads and writes are refused for as long as
    // Timer3 runs.
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_EEPROM_LETTURA_IN_CORSO), static_cast<int>(platform::vbExclamation));
    return true;
}

// Builds the EEPROM panel on Frame8, with sizes in twips. It attaches the hex-only key filters to
// the three boxes and connects Timer3 and the four buttons to their handlers.
void SERVICE::costruisciEeprom() {
    auto* titolo = new QLabel(QStringLiteral("ANALISI DELLA EEPROM"), Frame8);
    titolo->setObjectName(QStringLiteral("Frame8Titolo"));
    platform::placeTwips(titolo, 200, 100, 4000, 300);
    auto etichetta = [this](const char* nome, const QString& testo, double l, double t, double w) {
        auto* e = new QLabel(testo, Frame8);
        e->setObjectName(QLatin1String(nome));
        platform::placeTwips(e, l, t, w, 300);
        return e;
    };
    auto casella = [this](const char* nome, const QString& testo, double l, double t, double w) {
        auto* c = new platform::TextBox(QLatin1String(nome), Frame8);
        c->setText(testo);
        platform::placeTwips(c, l, t, w, 360);
        return c;
    };
    etichetta("Label24", QStringLiteral("COD CENTRALINA"), 200, 600, 2000);
    // Text1 starts with a module code and Text2 with cell 0, so a read can be sent without typing.
    Text1 = casella("Text1", QStringLiteral("2B2A"), 200, 950, 1400);
    etichetta("Label15", QStringLiteral("CELLA (ESA)"), 2000, 600, 1600);
    Text2 = casella("Text2", QStringLiteral("0"), 2000, 950, 900);
    etichetta("Label16", QStringLiteral("VALORE         ESA              DEC                        BIT"), 3800, 600, 7000);
    Text3 = casella("Text3", {}, 3800, 950, 900);
    Label18 = etichetta("Label18", {}, 5600, 980, 1200);
    Label19 = etichetta("Label19", {}, 7600, 980, 1800);
    Command11 = platform::makeButton(QStringLiteral("Command11"), QStringLiteral("LEGGI EEPROM"), Frame8);
    Command14 = platform::makeButton(QStringLiteral("Command14"), QStringLiteral("SCRIVI EEPROM"), Frame8);
    Command15 = platform::makeButton(QStringLiteral("Command15"), kLeggiTutta, Frame8);
    platform::placeTwips(Command11, 200, 1600, 2600, 500);
    platform::placeTwips(Command14, 3000, 1600, 2600, 500);
    platform::placeTwips(Command15, 5800, 1600, 3600, 500);
    Text4 = new QPlainTextEdit(Frame8);
    Text4->setObjectName(QStringLiteral("Text4"));
    platform::placeTwips(Text4, 200, 2300, 9200, 5900);

    FILTRA_CASELLA(Text1, shell::FILTRA_TASTO_HEX_BS, QStringLiteral("COD CENTRALINA"));
    FILTRA_CASELLA(Text2, shell::FILTRA_TASTO_HEX, QStringLiteral("CELLA (ESA)"));
    FILTRA_CASELLA(Text3, shell::FILTRA_TASTO_HEX, QStringLiteral("VALORE"));

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // One tick every 2000 ms: the 256 cells are asked over 256 ticks, about eight and a half
    // minutes. One more tick then logs the last cell if it went unanswered and stops the timer.
    Timer3->setInterval(2000);
    Timer3->setTimerType(Qt::PreciseTimer);
    connect(Timer3, &QTimer::timeout, this, &SERVICE::Timer3_Timer);
    connect(Command7, &QPushButton::clicked, this, &SERVICE::Command7_Click);
    connect(Command11, &QPushButton::clicked, this, &SERVICE::Command11_Click);
    connect(Command14, &QPushButton::clicked, this, &SERVICE::Command14_Click);
    connect(Command15, &QPushButton::clicked, this, &SERVICE::Command15_Click);
}

void SERVICE::Command7_Click() {
    NASCONDI_PANNELLI();
    Frame8->show();
}

// With ancheValore false Text3 is kept, so after a write the value just sent stays in view.
void SERVICE::svuotaValoreEeprom(bool ancheValore) {
    if (ancheValore) Text3->clear();
    Label18->clear();
    Label19->clear();
}

void SERVICE::Command11_Click() {
    if (letturaEepromInCorso()) return;
    // The request checks the module and cell texts; an invalid one tells through r.errore which
    // field failed.
    const RichiestaBus r = RICHIESTA_LETTURA_EEPROM(Text1->text(), Text2->text());
    if (!r.valida()) {
        rifiuta(r);
        return;
    }
    // The old value is cleared before sending, so the reply shown by LEGGI_RISPOSTA_EEPROM cannot
    // be mistaken for the previous one.
    svuotaValoreEeprom(true);
    inviaServizio(r.frame);
}

void SERVICE::Command14_Click() {
    if (letturaEepromInCorso()) return;
    const RichiestaBus r = RICHIESTA_SCRITTURA_EEPROM(Text1->text(), Text2->text(), Text3->text());
    if (!r.valida()) {
        rifiuta(r);
        return;
    }
    svuotaValoreEeprom(false);
    inviaServizio(r.frame);
}

void SERVICE::Command15_Click() {
    // The same button stops a running reading. Once Timer3 stops, LEGGI_RISPOSTA_EEPROM no longer
    // matches replies against cells.
    if (Timer3->isActive()) {
        Timer3->stop();
        lettura_.ferma();
        Command15->setText(kLeggiTutta);
        return;
    }
    // Module and route are checked before anything is cleared, so a refused start leaves the
    // previous log in place.
    if (!MODULO_VALIDO(Text1->text())) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_4_HEX));
        return;
    }
    if (!rottaAlBusAperta()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO));
        return;
    }
    Text4->clear();
    // avvia upper-cases the module and zeroes the counter and the unanswered list. The first cell
    // is asked only at the first tick, two seconds later.
    lettura_.avvia(Text1->text());
    Timer3->start();
    Command15->setText(kInterrompi);
}

void SERVICE::Timer3_Timer() {
    // The size is taken before prossimaCella, because that call files the previous cell as
    // unanswered when no reply came. A larger size afterwards is how this tick finds out.
    const std::size_t prima = lettura_.senzaRisposta().size();
    const std::optional<QString> cella = lettura_.prossimaCella();
    // The cell asked at the previous tick got no reply: the log says so.
    if (lettura_.senzaRisposta().size() > prima) {
        Text4->moveCursor(QTextCursor::End);
        Text4->insertPlainText(RIGA_LOG_EEPROM(lettura_.senzaRisposta().back(), QStringLiteral("--")));
    }
    // No cell means all 256 were asked; lettura_ has already turned itself off, so only the timer
    // and caption remain.
    if (!cella) {
        Timer3->stop();
        Command15->setText(kLeggiTutta);
        return;
    }
    svuotaValoreEeprom(true);
    // Text2 shows the cell being asked, which is why letturaEepromInCorso refuses single reads and
    // writes while the timer runs.
    Text2->setText(*cella);
    // A frame not sent is said in a box that waits: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    if (!inviaServizio(FRAME_CELLA(lettura_.modulo(), *cella))) {
        // Once the guard reports the window gone, none of its members are touched.
        if (!finestra) return;
        Timer3->stop();
        lettura_.ferma();
        Command15->setText(kLeggiTutta);
    }
}

// Every cell reply is first offered to the energy panel. Outside a full reading it is logged
// against the cell typed in Text2.
void SERVICE::LEGGI_RISPOSTA_EEPROM(const QString& frame) {
    const std::optional<RispostaEeprom> r = service::LEGGI_RISPOSTA_EEPROM(frame);
    if (!r) return;
    aggiornaEnergia(*r);
    QString cella = Text2->text();
    if (Timer3->isActive()) {
        // During the full reading only the read module's replies count, against the cell asked.
        const std::optional<QString> chiesta = lettura_.risposta(*r);
        if (!chiesta) return;
        cella = *chiesta;
    }
    Text4->moveCursor(QTextCursor::End);
    Text4->insertPlainText(RIGA_LOG_EEPROM(cella, r->valore));
    Text3->setText(r->valore);
    Label18->setText(QString::number(r->decimale));
    Label19->setText(r->bit);
}

} // namespace service
