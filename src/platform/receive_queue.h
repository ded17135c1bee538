#pragma once
// Received characters on their way to a receiver that takes one at a time (the bus receive
// path), for a serial line or a TCP link.
//
// Each character is handed over from the event loop, never from inside the device's readyRead
// handler: Qt does not signal readyRead again for a device while a readyRead handler of it runs,
// so a receiver that waits there (a frame handler processing window events) would hold back
// every later character until yet another one arrived. From the event loop, characters that
// arrive during such a wait are handed over during the wait, by a nested hand-over that goes on
// from the first character not yet handed over, so the order never changes.

#include <QByteArray>
#include <QObject>
#include <functional>

namespace platform {

class ReceiveQueue : public QObject {
public:
    using Receiver = std::function<void(int code)>;
    explicit ReceiveQueue(QObject* parent = nullptr) : QObject(parent) {}
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

    // Queues bytes behind those not yet handed over and asks the event loop for a hand-over.
    void append(const QByteArray& bytes);
    // Hands over at once what is queued, without waiting for the event loop (a wait that ends
    // takes what arrived before its end). Not from inside the device's readyRead.
    void handOverNow() { handOver(); }
    // Drops what was not handed over yet (a closed link's leftovers).
    void clear();
    bool empty() const { return next_ >= pending_.size(); }

private:
    void handOver();
    Receiver receiver_;
    QByteArray pending_;
    qsizetype next_ = 0;
    bool scheduled_ = false;
};

} // namespace platform
