#pragma once
// The tool's writes on a serial line, each stamped on the monotonic clock when the line took it,
// by the thread that wrote it. A pace or pause the tool keeps is judged on these stamps: its
// waits start after a write returns and end before the next one, so a gap here is never shorter
// than the tool's own wait, however loaded the machine. The peer's stamps are when its read got
// to the bytes: a loaded machine delays that for one frame and not for the next, shortening the
// gap after it by as much. Header-only, so benchmarks may use it too.

#include "platform/serial_line.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <functional>

namespace testsupport {

class ToolWrites {
public:
    struct Write {
        QByteArray bytes;
        qint64 atUs = 0;  // nowUs() when the line took it
    };

    // Records from now until destroyed; the line's earlier observer, if any, is replaced.
    explicit ToolWrites(platform::SerialLine* line) : line_(line) {
        if (line_) line_->setWriteObserver([this](const QByteArray& b) { writes_.append({b, nowUs()}); });
    }
    ~ToolWrites() {
        if (line_) line_->setWriteObserver(nullptr);
    }
    ToolWrites(const ToolWrites&) = delete;
    ToolWrites& operator=(const ToolWrites&) = delete;

    // The monotonic clock the writes are stamped on, in microseconds: a test takes its own
    // instants on it (before it makes the peer send what the tool answers, say).
    static qint64 nowUs() {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    const QList<Write>& writes() const { return writes_; }
    void clear() { writes_.clear(); }

    // The times of the writes holding `part` (all of them when it is empty), in write order.
    QList<qint64> timesOf(const QByteArray& part = {}) const {
        QList<qint64> t;
        for (const Write& w : writes_)
            if (part.isEmpty() || w.bytes.contains(part)) t << w.atUs;
        return t;
    }
    // The gaps between consecutive times.
    static QList<qint64> gaps(const QList<qint64>& times) {
        QList<qint64> g;
        for (qsizetype i = 1; i < times.size(); ++i) g << times[i] - times[i - 1];
        return g;
    }
    // The middle value (the upper one of an even count), or -1 for none: a pace judged from
    // above by it holds where a loaded machine stretches a gap or two.
    static qint64 median(QList<qint64> values) {
        if (values.isEmpty()) return -1;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    QPointer<platform::SerialLine> line_;
    QList<Write> writes_;
};

} // namespace testsupport
