#pragma once
// The simulated bus: the far side of the bus interface, as the tool sees it through a serial
// line (a pseudo-terminal) or a LAN link (a loopback TCP server). It runs on the test's own
// thread and answers while the tool processes window events (its waits), as the real bus does.
//
// What it does, from the frames the tool sends:
// - answers "ABCD" to the interface probe ("ATE0" CR "ABCD");
// - answers an identify request (kind "A") for each module it simulates with the kind-8 reply
//   code "FF" and the module type;
// - keeps the EEPROM cells written by kind "3" and answers kind "4" reads from them (kind 8,
//   code "FE");
// - acknowledges every other frame, and the writes, with "OK", as the AckMode says, each as late
//   as the test tells it; never a broadcast (address 0000: the keep-alive, the closing one);
// - checks the checksum of every frame and records every frame with its arrival time;
// - records the text frames (SYN ... ETB) of the displays with their time, answering none;
// - records kind-8 event frames without answering them, as the modules do;
// - stays silent, as a module missing from the bus, for the addresses it is told to ignore.
// The test can make it send events, short messages or any bytes at any time.

#include "simbus/pty.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace testsupport {

struct PeerFrame {
    QString text;        // bracket to closing character, as sent (without "00", NUL and "_")
    QChar kind;          // the character after the checksum
    QString address;     // the four characters after the kind
    QString payload;     // what follows the address, without the closing character
    bool checksumOk = false;
    qint64 atMs = 0;     // milliseconds since the peer started
    qint64 atUs = 0;     // the same in microseconds
};

// A text frame of the displays: SYN, checksum, bank, address, slot, text, ETB.
struct PeerText {
    QByteArray bytes;    // from SYN to ETB, as sent
    QString checksum;    // the two characters after SYN
    bool checksumOk = false;
    QChar bank;
    QString address;
    QString slot;
    QString text;        // the text as the displays read it (Windows-1252)
    qint64 atUs = 0;
};

class BusPeer : public QObject {
public:
    // How frames other than identify requests and EEPROM reads are acknowledged.
    enum class AckMode {
        Always,      // "OK" at once (after ackDelayMs)
        Never,       // never
        DropFirst,   // not the first dropCount frames, then always
        OnlyResend,  // only a frame equal to the one received just before it (a resend)
    };

    // On a pseudo-terminal: the tool opens pty.slavePath().
    explicit BusPeer(PseudoTerminal& pty);
    // On a loopback TCP server, 127.0.0.1, port(): the tool connects there.
    BusPeer();
    ~BusPeer() override;

    quint16 port() const;                  // the TCP port (LAN peer)
    QByteArray received() const { return raw_; }  // every byte the tool sent, in order

    // Behaviour.
    void addModule(const QString& number, const QString& type) { modules_.insert(number.toUpper(), type.toUpper()); }
    void setAnswersProbe(bool on) { answerProbe_ = on; }
    // Called each time the interface probe ("ABCD") arrives, after the answer when it answers:
    // a test acts at the moment the tool waits for that answer.
    void setProbeHandler(std::function<void()> handler) { probeHandler_ = std::move(handler); }
    void setAckMode(AckMode mode, int dropCount = 0) { ackMode_ = mode; dropCount_ = dropCount; }
    void setAckDelayMs(int ms) { ackDelayMs_ = ms; }
    // Each frame's "OK" held back this many milliseconds more, or none at all when negative: a
    // module that answers late, or that leaves one frame unanswered. Called once per frame the
    // AckMode acknowledges.
    void setAckDelayFor(std::function<int(const PeerFrame&)> delay) { ackDelayFor_ = std::move(delay); }
    // Holds each answer back by the time a real bus takes to carry the frame as written ("00",
    // the frame and its NUL) and then the answer, at 19200 baud with 10 bits to a character.
    void setWireTime(bool on) { wireTime_ = on; }
    // Pseudo-terminal: a thread of the peer's own reads the line as the bytes arrive and stamps
    // them, and the test's thread handles them as before. The times of frames and texts are then
    // when they reached the line, even where a loaded machine holds the test's thread a while
    // after the tool wrote them; without it they are when the test's thread read them.
    void stampOnArrival();
    // No answer of any kind to frames for this module address (4 characters), as when it is off.
    void ignoreModule(const QString& address) { ignored_.insert(address.toUpper()); }
    static qint64 wireTimeUs(int characters) { return (characters * 10LL * 1'000'000 + 19199) / 19200; }
    // When each "OK" was written to the tool, in microseconds since the peer started.
    const QList<qint64>& okWrittenUs() const { return okWrittenUs_; }
    qint64 nowUs() const;
    QString eeprom(const QString& module, const QString& cell) const;
    void setEeprom(const QString& module, const QString& cell, const QString& value);
    // A state request (kind "B") of the module with this request byte is answered with a kind-"C"
    // frame carrying `payload` (hexadecimal pairs); request "02" with a short message whose
    // relay byte is `payload`. Requests without a reply set get "OK" as any other frame.
    void setStateReply(const QString& module, const QString& request, const QString& payload) {
        stateReplies_.insert(module.toUpper() + request.toUpper(), payload.toUpper());
    }

    // Sending to the tool.
    void sendRaw(const QByteArray& bytes);
    void sendEvent(const QString& module, int n1, int n2);         // kind-8 event, correct checksum
    void sendShortMessage(const QString& module, int relays);     // "(" + "00" + module + hh + "}"
    static QString frameWithChecksum(QChar bracket, const QString& body);  // bracket + checksum + body

    // What the tool sent.
    const QList<PeerFrame>& frames() const { return frames_; }
    const QList<PeerText>& texts() const { return texts_; }
    QStringList frameTexts() const;
    void clearFrames() { frames_.clear(); texts_.clear(); raw_.clear(); okWrittenUs_.clear(); }
    // Processes window events until n frames arrived or the time is over; true when they did.
    bool waitForFrames(int n, int timeoutMs = 2000);
    bool waitForBytes(int n, int timeoutMs = 2000);

    // Drops the tool's connection: the TCP connection, or the pseudo-terminal's far side, as a
    // serial device does when it is unplugged.
    void dropConnection();
    // LAN peer: stops accepting new connections.
    void stopListening();
    int connectionsAccepted() const { return accepted_; }

private:
    void onBytes(const QByteArray& bytes);
    void onFrame(const QString& text);
    void onText(const QByteArray& bytes);
    void answer(const QByteArray& bytes, int frameCharacters, int moreMs = 0);
    void sendDue();
    void deliver(const QByteArray& bytes);
    void readPty();
    void readLine(int masterFd);   // the reader thread
    void takeArrived();            // on the test's thread: what the reader read, in order
    void stopReader();

    PseudoTerminal* pty_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;  // the line, or with stampOnArrival the reader's arrivedFd_
    std::thread reader_;
    int stopFd_ = -1;     // tells the reader to end
    int arrivedFd_ = -1;  // the reader tells the test's thread that bytes arrived
    struct Arrived {
        qint64 atNs;  // on the monotonic clock
        QByteArray bytes;
    };
    std::mutex arrivedLock_;
    QList<Arrived> arrived_;
    qint64 arrivalNs_ = 0;  // when the bytes being handled reached the peer
    QTcpServer* server_ = nullptr;
    QPointer<QTcpSocket> client_;
    int accepted_ = 0;

    QByteArray raw_;
    QString current_;
    bool inFrame_ = false;
    bool inText_ = false;
    QByteArray currentText_;
    QList<PeerText> texts_;
    QSet<QString> ignored_;
    quint32 lastFour_ = 0;
    QList<PeerFrame> frames_;
    QString previousFrame_;
    int framesSeen_ = 0;

    QHash<QString, QString> modules_;
    QHash<QString, QString> stateReplies_;
    QHash<QString, QString> eeprom_;
    bool answerProbe_ = true;
    std::function<void()> probeHandler_;
    AckMode ackMode_ = AckMode::Always;
    int dropCount_ = 0;
    int ackDelayMs_ = 0;
    std::function<int(const PeerFrame&)> ackDelayFor_;
    bool wireTime_ = false;
    QList<qint64> okWrittenUs_;
    // Answers held back, in the order they fall due, and the kernel timer armed for the first.
    struct Held {
        qint64 dueNs;  // on the monotonic clock
        QByteArray bytes;
    };
    QList<Held> held_;
    int timerFd_ = -1;
    QSocketNotifier* timerNotifier_ = nullptr;
    qint64 startNs_ = 0;
};

// Points the COM numbers at devices for a test: `com` at the device, every other COM number
// 1..16 at nothing, so the search never touches the machine's own serial ports.
void mapComPorts(int com, const QString& device);
void mapComPorts(const QList<QPair<int, QString>>& devices);
void unmapComPorts();

} // namespace testsupport
