#include "buslink/lan_link.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/waits.h"

#include <QElapsedTimer>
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

// Waits, processing window events, until connected or ms elapsed.
bool waitConnected(QTcpSocket* s, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (s->state() != QAbstractSocket::ConnectedState && clock.elapsed() < ms) platform::waitMs(10);
    return s->state() == QAbstractSocket::ConnectedState;
}

quint16 portNumber(const QString& porta) {
    bool ok = false;
    const int p = porta.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? static_cast<quint16>(p) : 0;
}

void connectTo(QTcpSocket* s) {
    s->connectToHost(INDIRIZZO_IP.trimmed(), portNumber(PORTA_IP));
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
}

bool LanLink::connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

void LanLink::dataArrival() {
    const QByteArray data = socket_->readAll();
    if (data.isEmpty()) return;
    DATI_LAN_ARRIVATI = QStringLiteral("SI");
    if (serviceOpen() && serviceRaw) {
        const auto h = serviceRaw;
        h(data);
    }
    if (!lanIsRoute()) return;
    pending_ += data;
    // As on the serial line: a nested call (a frame handler waiting) goes on in order.
    while (next_ < pending_.size()) {
        const char c = pending_[next_++];
        DATI_RICEVUTI(static_cast<unsigned char>(c));
        if (REPLICA_SU_BUS && LINEA_BUS_SERIALE && LINEA_BUS_SERIALE->PortOpen())
            LINEA_BUS_SERIALE->Output(QByteArray(1, c));
    }
    pending_.clear();
    next_ = 0;
}

void LanLink::dropped() {
    if (closing_) return;
    // The interface went away: say so at once instead of leaving the tool showing a live link.
    // The route stays LAN so that the watchdog, when on, reconnects it; frames sent meanwhile
    // are dropped as on any link that is down.
    STATO_CONNESSIONE = QStringLiteral("NESSUNA CONNESSIONE");
    showPortWindow(STATO_CONNESSIONE, kRosso);
    showService(STATO_CONNESSIONE, false);
}

void LanLink::Timer3_Timer() {
    if (DATI_LAN_ARRIVATI == QLatin1String("SI")) {
        DATI_LAN_ARRIVATI.clear();
        return;
    }
    if (!lanIsRoute()) return;
    closing_ = true;
    socket_->abort();
    closing_ = false;
    showService(QStringLiteral("NESSUNA CONNESSIONE"), false);
    ATTENDI_MS(50);
    connectTo(socket_);
    ATTENDI_MS(200);
    if (!waitConnected(socket_, 4000)) return;
    STATO_CONNESSIONE = QStringLiteral("CONNESSO");
    showService(QStringLiteral("CONNESSO"), true);
}

bool LAN_INDIRIZZO_VALIDO(const QString& indirizzo, const QString& porta) {
    return !indirizzo.trimmed().isEmpty() && portNumber(porta) != 0;
}

bool COLLEGA_WEB() {
    LanLink* link = LINEA_BUS_LAN;
    if (!link || !LAN_INDIRIZZO_VALIDO(INDIRIZZO_IP, PORTA_IP)) return false;
    QTcpSocket* s = link->socket_;
    if (s->state() != QAbstractSocket::ConnectedState) {
        link->closing_ = true;
        s->abort();
        link->closing_ = false;
        connectTo(s);
    }
    if (waitConnected(s, 4000)) {
        showPortWindow(QStringLiteral("connesso"), kVerde);
        COLLEGATO_IN_RETE = QStringLiteral("SI");
        PORTA_BUS = kPortaLan;
        STATO_CONNESSIONE = QStringLiteral("CONNESSO");
        return true;
    }
    link->closing_ = true;
    s->abort();
    link->closing_ = false;
    showPortWindow(QStringLiteral("Non risponde"), kRosso);
    STATO_CONNESSIONE = QStringLiteral("NESSUNA CONNESSIONE");
    ATTENDI_MS(1000);
    return false;
}

void CHIUDI_WEB() {
    if (LanLink* link = LINEA_BUS_LAN) {
        link->closing_ = true;
        link->socket_->abort();
        link->closing_ = false;
        link->pending_.clear();
        link->next_ = 0;
    }
    PORTA_BUS = 0;
    COLLEGATO_IN_RETE = QStringLiteral("N0");
}

void trasmissione_rete() {
    if (LINEA_BUS_LAN && LINEA_BUS_LAN->connected()) {
        LINEA_BUS_LAN->Winsock1()->write(FRAME_DA_INVIARE.toLatin1());
        LINEA_BUS_LAN->Winsock1()->flush();
    }
}

void trasmissione_rete_zitto() {
    if (LINEA_BUS_LAN && LINEA_BUS_LAN->connected()) {
        LINEA_BUS_LAN->Winsock1()->write((QStringLiteral("00") + FRAME_ZITTO + QChar(0) + QLatin1Char('_')).toLatin1());
        LINEA_BUS_LAN->Winsock1()->flush();
    }
}

void testa_connessione_di_rete() {}

void setPortWindowLanLabel(LanLabelHandler handler) { portWindowLabel = std::move(handler); }
void setServiceLanState(LanStateHandler handler) { serviceState = std::move(handler); }
void setServiceLanRaw(LanRawHandler handler) { serviceRaw = std::move(handler); }

} // namespace buslink
