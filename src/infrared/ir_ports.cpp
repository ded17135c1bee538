/*
 * Makes the head's line, the receiver's line and the reception timer as children of the main
 * frame, and routes their bytes. Bytes from the head go to whatever handler the learning window
 * registered. Bytes from the receiver build up in `RICEZIONE_IR` until the single-shot timer runs
 * `Timer2_Timer`, which moves the text to `CODICE_RICEVUTO`, closes the line, calls the window's
 * handler and then opens the line again. The handlers live in function-local statics, so they
 * exist before anything registers them.
 */
#include "infrared/ir_ports.h"

#include "infrared/ir_receiver.h"

#include "platform/dialogs.h"
#include "store/texts_extra.h"

namespace infrared {

QPointer<platform::SerialLine> PORTA_IR_CAMPIONATORE;
QPointer<platform::SerialLine> PORTA_IR_RICEVITORE;
QPointer<QTimer> TIMER_RICEZIONE_IR;
QString RICEZIONE_IR;
QString CODICE_RICEVUTO;

namespace {

std::function<void(int)>& gestoreCampionatore() {
    static std::function<void(int)> g;
    return g;
}
std::function<bool()>& gestoreRicezione() {
    static std::function<bool()> g;
    return g;
}

void riceviCampionatore(int x) {
    // With no handler registered, the byte is dropped.
    if (auto& g = gestoreCampionatore()) g(x);
}

void riceviRicevitore(int x) {
    RICEZIONE_IR += CELLA_RICEVUTA(x);
    // Started only when not running: the tick comes a fixed time after the first byte.
    if (TIMER_RICEZIONE_IR && !TIMER_RICEZIONE_IR->isActive()) {
        // The interval is read again at every start, so a changed `TEMPI_IR().ricezione` takes
        // effect from the next reception.
        TIMER_RICEZIONE_IR->setInterval(TEMPI_IR().ricezione);
        TIMER_RICEZIONE_IR->start();
    }
}

} // namespace

TempiIr& TEMPI_IR() {
    static TempiIr t;
    return t;
}

void CREA_PORTE_IR(QObject* frame) {
    // Parented to the frame, so these objects go with it; the `QPointer`s then read null, which
    // the null checks below rely on.
    PORTA_IR_CAMPIONATORE = new platform::SerialLine(frame);
    PORTA_IR_CAMPIONATORE->setObjectName(QStringLiteral("MSComm2"));
    PORTA_IR_CAMPIONATORE->setSettings(IMPOSTAZIONI_IR);
    PORTA_IR_CAMPIONATORE->setReceiver(riceviCampionatore);
    PORTA_IR_RICEVITORE = new platform::SerialLine(frame);
    PORTA_IR_RICEVITORE->setObjectName(QStringLiteral("MSComm3"));
    PORTA_IR_RICEVITORE->setSettings(IMPOSTAZIONI_IR);
    // Created on port 2; `APRI_RICEVITORE` moves it to `PORTA_RICEVITORE` before opening it.
    PORTA_IR_RICEVITORE->setCommPort(2);
    PORTA_IR_RICEVITORE->setReceiver(riceviRicevitore);
    TIMER_RICEZIONE_IR = new QTimer(frame);
    TIMER_RICEZIONE_IR->setObjectName(QStringLiteral("Timer2"));
    TIMER_RICEZIONE_IR->setSingleShot(true);
    TIMER_RICEZIONE_IR->setInterval(TEMPI_IR().ricezione);
    // Any failure to reopen is shown with the port number and the line's error text.
    QObject::connect(TIMER_RICEZIONE_IR.data(), &QTimer::timeout, [] {
        QString errore;
        if (!Timer2_Timer(errore))
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_IR_PORTA_RICEVITORE).arg(PORTA_RICEVITORE).arg(errore),
                             platform::vbExclamation);
    });
    RICEZIONE_IR.clear();
    CODICE_RICEVUTO.clear();
}

void CHIUDI_PORTE_IR() {
    if (TIMER_RICEZIONE_IR) TIMER_RICEZIONE_IR->stop();
    if (PORTA_IR_CAMPIONATORE) PORTA_IR_CAMPIONATORE->Close();
    if (PORTA_IR_RICEVITORE) PORTA_IR_RICEVITORE->Close();
}

void setGestoreCampionatore(std::function<void(int)> gestore) { gestoreCampionatore() = std::move(gestore); }
void setGestoreRicezione(std::function<bool()> gestore) { gestoreRicezione() = std::move(gestore); }

bool APRI_RICEVITORE(QString& errore) {
    if (!PORTA_IR_RICEVITORE) {
        errore = QStringLiteral("COM%1").arg(PORTA_RICEVITORE);
        return false;
    }
    // A line already open is kept as it is, port included.
    if (PORTA_IR_RICEVITORE->PortOpen()) return true;
    PORTA_IR_RICEVITORE->setCommPort(PORTA_RICEVITORE);
    if (PORTA_IR_RICEVITORE->setPortOpen(true)) return true;
    errore = PORTA_IR_RICEVITORE->lastError();
    return false;
}

void FERMA_RICEVITORE() {
    if (TIMER_RICEZIONE_IR) TIMER_RICEZIONE_IR->stop();
    RICEZIONE_IR.clear();
    if (PORTA_IR_RICEVITORE) PORTA_IR_RICEVITORE->Close();
}

bool Timer2_Timer(QString& errore) {
    CODICE_RICEVUTO = RICEZIONE_IR;
    RICEZIONE_IR.clear();
    if (TIMER_RICEZIONE_IR) TIMER_RICEZIONE_IR->stop();
    // Closed while the window draws: what arrives meanwhile is lost.
    if (PORTA_IR_RICEVITORE) PORTA_IR_RICEVITORE->Close();
    // The call runs on a copy, so the window may clear or replace its registration while the call
    // runs; the check after the call reads the registration again.
    const auto gestore = gestoreRicezione();
    if (!gestore || !gestore()) return true;  // no window to serve: the line stays closed
    if (!gestoreRicezione()) return true;     // the window went during the show
    return APRI_RICEVITORE(errore);
}

} // namespace infrared
