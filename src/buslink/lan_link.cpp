#include "buslink/lan_link.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/codepage.h"
#include "platform/waits.h"

#include <QTcpSocket>
#include <QTimer>

namespace buslink {

QPointer<LanLink> LINEA_BUS_LAN;

namespace {

LanLabelHandler portWindowLabel;
LanStateHandler serviceState;
LanRawHandler serviceRaw;

const QColor kVerde(0x00, 0x80, 0x00);
const QColor kRosso(0xFF, 0x00, 0x00);

bool serviceOpen() { return MONITOR_SERVICE == QLatin1String("SI"); }

void showService(const QString& text, bool up) {
    if (!serviceOpen() || !serviceState) return;
    const auto h = serviceState;
    h(text, up);
}

void showPortWindow(const QString& text, const QColor& colour) {
    if (!portWindowLabel) return;
    const auto h = portWindowLabel;
    h(text, colour);
}

bool isConnected(const QTcpSocket* s) { return s->state() == QAbstractSocket::ConnectedState; }

// Waits, processing window events, until connected or ms elapsed. A link already up is taken
// at once: the caller has set it aside as the route until this returns, and what the events of a
// wait would bring on it meanwhile (the bus's traffic, a request sent) would miss it.
bool waitConnected(QTcpSocket* s, int ms) {
    if (isConnected(s)) return true;
    return platform::waitUntil(ms, [s] { return isConnected(s); });
}

quint16 portNumber(const QString& porta) {
    bool ok = false;
    const int p = porta.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? static_cast<quint16>(p) : 0;
}

void connectTo(QTcpSocket* s) {
    s->connectToHost(INDIRIZZO_IP.trimmed(), portNumber(PORTA_IP));
}

// The link is down: the state every window shows of it says so.
void showDown() {
    STATO_CONNESSIONE = QStringLiteral("NESSUNA CONNESSIONE");
    showPortWindow(STATO_CONNESSIONE, kRosso);
    showService(STATO_CONNESSIONE, false);
}

// Writes bytes on the connection; true when they were handed to it.
bool send(const QByteArray& bytes) {
    LanLink* link = LINEA_BUS_LAN;
    if (!link || !link->connected()) return false;
    QTcpSocket* s = link->Winsock1();
    if (s->write(bytes) != bytes.size()) return false;
    s->flush();
    return true;
}

bool sendText(const QString& text) {
    const std::optional<QByteArray> bytes = platform::toWindows1252(text);
    return bytes && send(*bytes);
}

} // namespace

LanLink::LanLink(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)), timer3_(new QTimer(this)) {
    setObjectName(QStringLiteral("LINEA_BUS_LAN"));
    socket_->setObjectName(QStringLiteral("Winsock1"));
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(5000);
    connect(timer3_, &QTimer::timeout, this, &LanLink::Timer3_Timer);
    connect(socket_, &QTcpSocket::readyRead, this, &LanLink::dataArrival);
    connect(socket_, &QTcpSocket::disconnected, this, &LanLink::dropped);
    received_.setReceiver([this](int code) { character(code); });
}

bool LanLink::connected() const { return isConnected(socket_); }

void LanLink::dataArrival() {
    const QByteArray data = socket_->readAll();
    if (data.isEmpty()) return;
    DATI_LAN_ARRIVATI = QStringLiteral("SI");
    if (serviceOpen() && serviceRaw) {
        const auto h = serviceRaw;
        h(data);
    }
    if (!lanIsRoute()) return;
    // Handed over from the event loop, so that data arriving while a frame handler waits
    // reaches it during that wait and is seen by the watchdog as traffic.
    received_.append(data);
}

void LanLink::character(int code) {
    DATI_RICEVUTI(code);
    if (REPLICA_SU_BUS && LINEA_BUS_SERIALE && LINEA_BUS_SERIALE->PortOpen())
        LINEA_BUS_SERIALE->Output(QByteArray(1, static_cast<char>(code)));
}

void LanLink::abortQuietly() {
    closing_ = true;
    socket_->abort();
    closing_ = false;
}

void LanLink::dropped() {
    if (closing_) return;
    // The interface went away: say so at once instead of leaving the tool showing a live link.
    // The route stays LAN so that the watchdog, when on, reconnects it; frames sent meanwhile
    // are dropped as on any link that is down.
    showDown();
}

void LanLink::Timer3_Timer() {
    if (DATI_LAN_ARRIVATI == QLatin1String("SI")) {
        DATI_LAN_ARRIVATI.clear();
        return;
    }
    if (!lanIsRoute()) return;
    // The installer may close the link, or connect it anew, during any of the waits below:
    // from then on the link is theirs and the tick ends without touching it.
    const unsigned session = sessions_;
    const auto mine = [this, session] { return sessions_ == session && lanIsRoute(); };
    abortQuietly();
    showService(QStringLiteral("NESSUNA CONNESSIONE"), false);
    ATTENDI_MS(50);
    if (!mine()) return;
    connectTo(socket_);
    ATTENDI_MS(200);
    if (!mine()) return;
    platform::waitUntil(4000, [this, &mine] { return connected() || !mine(); });
    if (!mine()) return;
    if (!connected()) {
        // Not left trying: a connection made after the tick gave up would be one nothing shows.
        abortQuietly();
        showDown();
        return;
    }
    STATO_CONNESSIONE = QStringLiteral("CONNESSO");
    showPortWindow(QStringLiteral("connesso"), kVerde);
    showService(STATO_CONNESSIONE, true);
}

bool LAN_INDIRIZZO_VALIDO(const QString& indirizzo, const QString& porta) {
    return !indirizzo.trimmed().isEmpty() && portNumber(porta) != 0;
}

bool COLLEGA_WEB() {
    LanLink* link = LINEA_BUS_LAN;
    if (!link || !LAN_INDIRIZZO_VALIDO(INDIRIZZO_IP, PORTA_IP)) return false;
    ++link->sessions_;
    QTcpSocket* s = link->socket_;
    if (!isConnected(s)) {
        link->abortQuietly();
        connectTo(s);
    }
    if (waitConnected(s, 4000)) {
        showPortWindow(QStringLiteral("connesso"), kVerde);
        COLLEGATO_IN_RETE = QStringLiteral("SI");
        PORTA_BUS = kPortaLan;
        STATO_CONNESSIONE = QStringLiteral("CONNESSO");
        return true;
    }
    link->abortQuietly();
    showPortWindow(QStringLiteral("Non risponde"), kRosso);
    STATO_CONNESSIONE = QStringLiteral("NESSUNA CONNESSIONE");
    ATTENDI_MS(1000);
    return false;
}

void CHIUDI_WEB() {
    if (LanLink* link = LINEA_BUS_LAN) {
        ++link->sessions_;
        link->abortQuietly();
        link->received_.clear();
    }
    PORTA_BUS = 0;
    COLLEGATO_IN_RETE = QStringLiteral("N0");
}

bool trasmissione_rete() { return sendText(FRAME_DA_INVIARE); }

bool trasmissione_rete_zitto() {
    return sendText(BROADCAST_COMPLETO(FRAME_ZITTO));
}

void testa_connessione_di_rete() {}

void setPortWindowLanLabel(LanLabelHandler handler) { portWindowLabel = std::move(handler); }
void setServiceLanState(LanStateHandler handler) { serviceState = std::move(handler); }
void setServiceLanRaw(LanRawHandler handler) { serviceRaw = std::move(handler); }

} // namespace buslink
