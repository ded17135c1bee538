#pragma once
// The LAN bus link (technician mode): a TCP connection to a LAN bus interface carrying the same
// frames as the serial interface, a reconnect watchdog, and the repeat of LAN traffic on the
// serial bus. The main frame creates the link at its load; windows follow it through handlers.

#include "platform/receive_queue.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpSocket;
class QTimer;

namespace buslink {

class LanLink : public QObject {
    Q_OBJECT
public:
    explicit LanLink(QObject* parent = nullptr);
    QTcpSocket* Winsock1() const { return socket_; }
    QTimer* Timer3() const { return timer3_; }  // the watchdog: 5 s, off at start
    bool connected() const;

    // The watchdog's tick.
    void Timer3_Timer();

private:
    void dataArrival();
    void character(int code);
    void dropped();
    void abortQuietly();
    QTcpSocket* socket_;
    QTimer* timer3_;
    platform::ReceiveQueue received_;
    bool closing_ = false;  // our own close, not a drop
    // Counts the installer's connects and closes: a watchdog tick that finds it moved on during
    // one of its waits leaves the link to them.
    unsigned sessions_ = 0;
    friend bool COLLEGA_WEB();
    friend void CHIUDI_WEB();
};

// Null while the main frame is not loaded.
extern QPointer<LanLink> LINEA_BUS_LAN;

// Connects to INDIRIZZO_IP : PORTA_IP, waiting up to 4 seconds; on success the LAN becomes the
// route (COLLEGATO_IN_RETE "SI", PORTA_BUS 100). False when it did not connect. A port that is
// no whole number from 1 to 65535, or an empty address, stops it before connecting: see
// LAN_INDIRIZZO_VALIDO.
bool COLLEGA_WEB();
// Closes the link; the tool is off line (PORTA_BUS 0, COLLEGATO_IN_RETE "N0").
void CHIUDI_WEB();
// Sends the completed FRAME_DA_INVIARE while connected; drops it otherwise. True when it was
// handed to the connection.
bool trasmissione_rete();
// Sends the quiet broadcast in its keep-alive form while connected; true when it was.
bool trasmissione_rete_zitto();
// Kept for the service tool's timer: nothing to do.
void testa_connessione_di_rete();

// True when the address and port typed can be used for a connect.
bool LAN_INDIRIZZO_VALIDO(const QString& indirizzo, const QString& porta);

// Where the windows see the LAN link: the port window's state label (text, colour), the
// service tool's state label ("CONNESSO" / "NESSUNA CONNESSIONE", connected or not) and its
// raw-receive label. Each window sets its own at load and clears it at unload.
using LanLabelHandler = std::function<void(const QString& text, const QColor& colour)>;
using LanStateHandler = std::function<void(const QString& text, bool up)>;
using LanRawHandler = std::function<void(const QByteArray& data)>;
void setPortWindowLanLabel(LanLabelHandler handler);
void setServiceLanState(LanStateHandler handler);
void setServiceLanRaw(LanRawHandler handler);

} // namespace buslink
