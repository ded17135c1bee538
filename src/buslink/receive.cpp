#include "buslink/receive.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "platform/paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTime>
#include <array>

namespace buslink {

QString ULTIMA_STRINGA;
QString ULTIMA_STRINGA_SPECIALE;
QString RIGA_MONITOR;
QString RIGA_ERRORE;
QString ULTIMA_RIGA_MONITOR;
QString BUFFER_LOG_TRAFFICO;
QString SUFFISSO_LOG_TRAFFICO;

QString MONITOR_CLIMA;
QString MONITOR_SERVICE;
QString SCANSIONE_IN_CORSO;
QString AUTOSELECT_ATTIVO;
QString AUTOSELECT_PENDENTE;
bool REGOLAZIONE_APERTA = false;
QString ATTESA_DALI;
QString PROGRAMMAZIONE_IN_CORSO;

TrafficList LOG_MESSAGGI_NORMALI;
TrafficList LOG_SCRITTURE_EPROM;
TrafficList LOG_RICHIESTE_STATO;
TrafficList LOG_RISPOSTE_STATO;
TrafficList LOG_LETTURE_EPROM;
TrafficList LOG_RISPOSTE_EPROM;
TrafficList LOG_TIPO_6;
TrafficList LOG_TIPO_7;
TrafficList LOG_ERRORI;
TrafficList LOG_MESSAGGI_BREVI;

QString GRAFICO_ATTIVO;
int CONTA_GRAFICO = 0;
QStringList CAMPIONI_GRAFICO;

namespace {

// A traffic line never grows past this: a stream of noise without brackets must not eat memory.
constexpr qsizetype kMaxRiga = 1000;
// Frames are taken only when the opening bracket lies within the last 99 characters received.
constexpr long long kFinestra = 99;
constexpr qsizetype kLogChars = 1000;

std::array<FrameHandler, kFrameTargets> handlers;
std::function<void()> ackListener;
std::function<void(int)> graphHandler;

// The frame search. A frame is cut out, and the window cleared, on the character that closes
// it, so between characters the window never holds a complete frame: a new frame can only end
// at the newest character, and it starts at the latest opening bracket received since the last
// frame, if that bracket is still among the last 99 characters. Only that bracket and the
// hexadecimal digits after it need keeping, which spares rescanning 99 characters per byte.
struct Window {
    long long received = 0;        // characters received so far
    long long openedAt = -1;       // index of the latest opening bracket still usable, or -1
    char text[kFinestra + 2] = {}; // the bracket, then the digits after it
    int length = 0;
    quint32 lastFour = 0;          // the last four characters, newest in the low byte
} window;

QString timeOfDay() {
    static QElapsedTimer refreshed;
    static QString text;
    if (!refreshed.isValid() || refreshed.elapsed() >= 200) {
        text = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        refreshed.start();
    }
    return text;
}

void writeTrafficLog() {
    QFile file(FILE_LOG_TRAFFICO());
    if (file.open(QIODevice::Append)) {
        file.write((BUFFER_LOG_TRAFFICO + QStringLiteral("---") + timeOfDay() + QStringLiteral("\r\n")).toLatin1());
    }
    // Emptied even when the file could not be written: the log goes on with the next thousand.
    BUFFER_LOG_TRAFFICO.clear();
}

bool isOpening(int b) { return b == '(' || b == '['; }
bool isClosing(int b) { return b == ')' || b == ']'; }
bool isShortClosing(int b) { return b == '$' || b == '%' || b == '&' || b == '}'; }
bool isHexUpper(int b) { return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F'); }

void trafficLines(int b) {
    const QString stamped = QStringLiteral("  ");
    if (isOpening(b)) {
        RIGA_ERRORE = RIGA_MONITOR;
        RIGA_MONITOR.clear();
        if (RIGA_ERRORE == QLatin1String("2")) RIGA_ERRORE.clear();
        if (!RIGA_ERRORE.isEmpty()) LOG_ERRORI.add(ULTIMA_RIGA_MONITOR + RIGA_ERRORE + QLatin1Char('-'));
    }
    if (b >= 32 && b <= 127 && RIGA_MONITOR.size() < kMaxRiga) RIGA_MONITOR += QChar(b);
    if (isShortClosing(b)) {
        LOG_MESSAGGI_BREVI.add(RIGA_MONITOR + stamped + timeOfDay() + QStringLiteral("\r\n"));
        RIGA_MONITOR.clear();
    }
    if (isClosing(b)) {
        if (!RIGA_ERRORE.isEmpty()) LOG_ERRORI.add(RIGA_MONITOR + QStringLiteral("--") + timeOfDay() + QStringLiteral("\r\n"));
        TrafficList* list = nullptr;
        const QChar kind = RIGA_MONITOR.size() >= 4 ? RIGA_MONITOR.at(3) : QChar();
        switch (kind.unicode()) {
        case '3': list = &LOG_SCRITTURE_EPROM; break;
        case '4': list = &LOG_LETTURE_EPROM; break;
        case 'B': list = &LOG_RICHIESTE_STATO; break;
        case 'C': list = &LOG_RISPOSTE_STATO; break;
        case '8':
            list = RIGA_MONITOR.mid(8, 2) == QLatin1String("FE") ? &LOG_RISPOSTE_EPROM : &LOG_MESSAGGI_NORMALI;
            break;
        default: break;
        }
        if (list) {
            list->add(RIGA_MONITOR + stamped + timeOfDay() + QStringLiteral("\r\n"));
            ULTIMA_RIGA_MONITOR = RIGA_MONITOR;
            RIGA_MONITOR.clear();
        }
    }
}

void dispatch() {
    const ReceivedFrame frame{ULTIMA_STRINGA, ULTIMA_STRINGA_SPECIALE};
    auto raised = [](const QString& flag) { return flag == QLatin1String("SI"); };
    for (int slot = 0; slot < kFrameTargets; ++slot) {
        bool up = false;
        switch (static_cast<FrameTarget>(slot)) {
        case FrameTarget::Climate: up = raised(MONITOR_CLIMA); break;
        case FrameTarget::ServiceMonitor: up = raised(MONITOR_SERVICE); break;
        case FrameTarget::BusScan: up = raised(SCANSIONE_IN_CORSO); break;
        case FrameTarget::AutoSelect: up = raised(AUTOSELECT_ATTIVO); break;
        case FrameTarget::AutoSelectPending: up = raised(AUTOSELECT_PENDENTE); break;
        case FrameTarget::ConstantLight: up = REGOLAZIONE_APERTA; break;
        case FrameTarget::ServiceShort: up = raised(MONITOR_SERVICE); break;
        case FrameTarget::Dali: up = raised(ATTESA_DALI); break;
        }
        if (!up) continue;
        // A copy: the handler may clear its own slot (its window unloading) while it runs.
        const FrameHandler handler = handlers[static_cast<size_t>(slot)];
        if (handler) handler(frame);
    }
}

} // namespace

void TrafficList::add(const QString& line) {
    count_ += 1;
    lines_.push_back(line);
    if (static_cast<qsizetype>(lines_.size()) > kMaxLines) lines_.pop_front();
}

QString TrafficList::item(double n) const {
    if (n == 0) return QString::number(count_, 'f', 0);
    const double first = count_ - static_cast<double>(lines_.size()) + 1;
    if (n < first || n > count_ || n != static_cast<double>(static_cast<long long>(n))) return {};
    return lines_[static_cast<size_t>(n - first)];
}

void setFrameHandler(FrameTarget target, FrameHandler handler) {
    handlers[static_cast<size_t>(target)] = std::move(handler);
}

void clearFrameHandler(FrameTarget target) { handlers[static_cast<size_t>(target)] = nullptr; }

void setAckListener(std::function<void()> listener) { ackListener = std::move(listener); }

void CREA_LISTE_TRAFFICO() {
    for (TrafficList* l : {&LOG_MESSAGGI_NORMALI, &LOG_SCRITTURE_EPROM, &LOG_RICHIESTE_STATO, &LOG_RISPOSTE_STATO,
                           &LOG_LETTURE_EPROM, &LOG_RISPOSTE_EPROM, &LOG_TIPO_6, &LOG_TIPO_7, &LOG_ERRORI,
                           &LOG_MESSAGGI_BREVI})
        l->clear();
}

QString FILE_LOG_TRAFFICO() {
    return platform::datiDir() + QStringLiteral("/REP_LOG") + SUFFISSO_LOG_TRAFFICO + QStringLiteral(".TXT");
}

void DATI_RICEVUTI(int b) {
    b &= 0xFF;
    if (lanIsRoute() && b != 0) {
        BUFFER_LOG_TRAFFICO += QChar(b);
        if (BUFFER_LOG_TRAFFICO.size() >= kLogChars) writeTrafficLog();
    }
    trafficLines(b);

    Window& w = window;
    const long long at = w.received++;
    w.lastFour = (w.lastFour << 8) | static_cast<quint32>(b);
    if ((w.lastFour & 0xFFFF) == (('O' << 8) | 'K')) {
        RISPOSTA_OK = QStringLiteral("OK");
        if (ackListener) ackListener();
    }
    if (w.lastFour == ((quint32('A') << 24) | (quint32('B') << 16) | (quint32('C') << 8) | quint32('D')))
        PROGRAMMATORE_RISPONDE = true;

    if (w.openedAt >= 0 && at - w.openedAt >= kFinestra) w.openedAt = -1;  // slid out of the window
    bool complete = false;
    if (isOpening(b)) {
        w.openedAt = at;
        w.text[0] = static_cast<char>(b);
        w.length = 1;
    } else if (w.openedAt >= 0) {
        if (isHexUpper(b)) {
            w.text[w.length++] = static_cast<char>(b);
        } else if (isClosing(b) || isShortClosing(b)) {
            w.text[w.length++] = static_cast<char>(b);
            complete = true;
        }
    }
    if (!complete) {
        ULTIMA_STRINGA.clear();
        ULTIMA_STRINGA_SPECIALE.clear();
        return;
    }
    ULTIMA_STRINGA = QString::fromLatin1(w.text, w.length);
    if (isShortClosing(b)) ULTIMA_STRINGA_SPECIALE = ULTIMA_STRINGA;
    else ULTIMA_STRINGA_SPECIALE.clear();
    // The whole window is cleared, so the frame is not found again by the next character.
    w.openedAt = -1;
    w.length = 0;
    w.lastFour = 0;

    if (PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return;
    dispatch();
}

void CREA_CAMPIONI_GRAFICO() {
    CAMPIONI_GRAFICO = QStringList();
    CAMPIONI_GRAFICO.resize(5001);
}

void setGraphHandler(std::function<void(int)> handler) { graphHandler = std::move(handler); }

void RICEZIONE_SERIALE(int b) {
    b &= 0xFF;
    // Graph mode needs the graph window there to take the characters; without it they go to
    // the frame receiver, so a stale flag can never leave every other window deaf.
    if (GRAFICO_ATTIVO == QLatin1String("SI") && graphHandler) {
        if (++CONTA_GRAFICO > 512) {
            CREA_CAMPIONI_GRAFICO();
            CONTA_GRAFICO = 0;
        }
        if (CAMPIONI_GRAFICO.size() <= CONTA_GRAFICO) CAMPIONI_GRAFICO.resize(5001);
        CAMPIONI_GRAFICO[CONTA_GRAFICO] = QString::number(b);
        const auto handler = graphHandler;
        handler(b);
        return;
    }
    if (lanIsRoute()) return;
    DATI_RICEVUTI(b);
}

void resetReceivePath() {
    window = Window{};
    ULTIMA_STRINGA.clear();
    ULTIMA_STRINGA_SPECIALE.clear();
    RIGA_MONITOR.clear();
    RIGA_ERRORE.clear();
    ULTIMA_RIGA_MONITOR.clear();
    BUFFER_LOG_TRAFFICO.clear();
    SUFFISSO_LOG_TRAFFICO.clear();
    MONITOR_CLIMA.clear();
    MONITOR_SERVICE.clear();
    SCANSIONE_IN_CORSO.clear();
    AUTOSELECT_ATTIVO.clear();
    AUTOSELECT_PENDENTE.clear();
    REGOLAZIONE_APERTA = false;
    ATTESA_DALI.clear();
    PROGRAMMAZIONE_IN_CORSO.clear();
    for (TrafficList* l : {&LOG_MESSAGGI_NORMALI, &LOG_SCRITTURE_EPROM, &LOG_RICHIESTE_STATO, &LOG_RISPOSTE_STATO,
                           &LOG_LETTURE_EPROM, &LOG_RISPOSTE_EPROM, &LOG_TIPO_6, &LOG_TIPO_7, &LOG_ERRORI,
                           &LOG_MESSAGGI_BREVI})
        l->resetCount();
    for (auto& h : handlers) h = nullptr;
    ackListener = nullptr;
    graphHandler = nullptr;
    GRAFICO_ATTIVO.clear();
    CONTA_GRAFICO = 0;
    CAMPIONI_GRAFICO.clear();
    RISPOSTA_OK.clear();
    PROGRAMMATORE_RISPONDE = false;
}

} // namespace buslink
