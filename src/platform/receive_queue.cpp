#include "platform/receive_queue.h"

#include <QPointer>

namespace platform {

void ReceiveQueue::append(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    pending_ += bytes;
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, [this] { handOver(); }, Qt::QueuedConnection);
}

void ReceiveQueue::clear() {
    pending_.clear();
    next_ = 0;
}

void ReceiveQueue::handOver() {
    scheduled_ = false;
    // The receiver may wait, and its wait may unload the window that owns the link.
    const QPointer<ReceiveQueue> alive(this);
    while (next_ < pending_.size()) {
        const int code = static_cast<unsigned char>(pending_[next_++]);
        if (receiver_) receiver_(code);
        if (!alive) return;
    }
    clear();
}

} // namespace platform
