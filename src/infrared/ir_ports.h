#pragma once
// The main frame's infrared lines: the learning head's (MSComm2) and the receiver's (MSComm3,
// closed at start), with the timer that ends a reception (Timer2). The main frame makes them at
// its load and closes them at its unload; the learning window registers what it does with their
// bytes while it is loaded.

#include "platform/serial_line.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace infrared {

extern QPointer<platform::SerialLine> PORTA_IR_CAMPIONATORE;  // MSComm2
extern QPointer<platform::SerialLine> PORTA_IR_RICEVITORE;    // MSComm3
extern QPointer<QTimer> TIMER_RICEZIONE_IR;                   // Timer2

// Both lines run at this setting.
inline const QString IMPOSTAZIONI_IR = QStringLiteral("115200,N,8,1");
// The port the receiver sits on.
constexpr int PORTA_RICEVITORE = 8;

// The reception under way and the last complete one: a "HH," cell per received byte.
extern QString RICEZIONE_IR;
extern QString CODICE_RICEVUTO;

// The waits of the learning and the receiver test, in ms (tests shorten them).
struct TempiIr {
    int fineCattura = 600;  // the head's silence that ends a capture
    int ricezione = 1000;   // from the first byte of a reception to its end
    int mostra = 500;       // each stored code on show
};
TempiIr& TEMPI_IR();

// Made by the main frame at its load, closed at its unload.
void CREA_PORTE_IR(QObject* frame);
void CHIUDI_PORTE_IR();

// The learning window's handler of the head's bytes; without one, the bytes are thrown away.
void setGestoreCampionatore(std::function<void(int)> gestore);
// The learning window's end of a reception (PARAGONA). It returns false when the window is gone
// meanwhile: the receiver's line then stays closed.
void setGestoreRicezione(std::function<bool()> gestore);

// Opens the receiver's line on port 8 when it is closed. False, with the reason in `errore`,
// when it cannot be opened.
bool APRI_RICEVITORE(QString& errore);
// Stops the reception timer, drops the reception under way and closes the receiver's line.
void FERMA_RICEVITORE();

// The tick of Timer2: the reception is handed over, the line closed while the window draws it,
// then opened again (false when that failed; `errore` says why).
bool Timer2_Timer(QString& errore);

} // namespace infrared
