/*
 * Maps COM numbers to devices, parses settings text onto a QSerialPort, and wraps the port in
 * SerialLine. Bytes reported readable go into a ReceiveQueue, which hands them to the receiver
 * from the event loop, while takeReceived pulls them through at once. A device error while open
 * first drains the port, then closes it and emits lost. Writes are coded as Windows-1252 and
 * flushed at once.
 */
#include "platform/serial_line.h"

#include "platform/codepage.h"

#include <QStringList>

namespace platform {

QString comDevice(int n) {
    if (n < 1) return {};
    const QByteArray name = "YRMA_COM" + QByteArray::number(n);
    // A variable that is set but empty returns the empty text, which setPortOpen reports as no
    // device.
    if (qEnvironmentVariableIsSet(name.constData())) return qEnvironmentVariable(name.constData());
    // Example: n = 3 with no YRMA_COM3 gives /dev/ttyS2.
    return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
}

bool applySerialSettings(QSerialPort& port, const QString& settings) {
    const QStringList parts = settings.split(QLatin1Char(','));
    // Example: "19200,N,8,1" gives four parts; "19200,N,8" or a fifth part is refused.
    if (parts.size() != 4) return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    QSerialPort::Parity parity;
    // Upper-cased first, so "n" counts as N.
    const QString p = parts[1].trimmed().toUpper();
    if (p == QLatin1String("N")) parity = QSerialPort::NoParity;
    else if (p == QLatin1String("E")) parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O")) parity = QSerialPort::OddParity;
    else if (p == QLatin1String("M")) parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S")) parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = parts[2].trimmed().toInt(&ok);
    // Only 5 to 8 pass, the values of QSerialPort's Data5 to Data8, so the cast below yields a
    // valid enum.
    if (!ok || bits < 5 || bits > 8) return false;
    const QString s = parts[3].trimmed();
    QSerialPort::StopBits stop;
    if (s == QLatin1String("1")) stop = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5")) stop = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2")) stop = QSerialPort::TwoStop;
    else return false;
    // Stops at the first setting the port refuses; flow control is always switched off.
    return port.setBaudRate(baud) && port.setParity(parity) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(bits)) && port.setStopBits(stop) &&
           port.setFlowControl(QSerialPort::NoFlowControl);
}

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] { received_.append(port_.readAll()); });
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLine::failed);
}

void SerialLine::failed(QSerialPort::SerialPortError error) {
    // Errors on a closed port, and other kinds such as timeouts, are ignored.
    if (!port_.isOpen()) return;
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError && error != QSerialPort::WriteError)
        return;
    // Left open, the failing device keeps the port readable forever: every pass of the event
    // loop would meet the same error again.
    lastError_ = port_.errorString();
    received_.append(port_.readAll());  // what arrived before the failure is still handed over
    port_.close();
    emit lost();
}

void SerialLine::takeReceived() {
    // A look without waiting: what the device holds goes to the queue (through readyRead).
    if (port_.isOpen()) port_.waitForReadyRead(0);
    // Also delivers bytes queued earlier that the event loop had not yet handed over.
    received_.handOverNow();
}

// Cleared on every call, so lastError describes only this call.
bool SerialLine::setPortOpen(bool open) {
    lastError_.clear();
    if (!open) {
        Close();
        return true;
    }
    // An open line keeps its port and settings; new CommPort or Settings values wait for a close.
    if (port_.isOpen()) return true;
    const QString device = comDevice(commPort_);
    if (device.isEmpty()) {
        lastError_ = QStringLiteral("COM%1: no device").arg(commPort_);
        return false;
    }
    port_.setPortName(device);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString();
        return false;
    }
    if (!applySerialSettings(port_, settings_)) {
        lastError_ = QStringLiteral("settings not taken: ") + settings_;
        // Closed so a port with half-applied settings is not left open.
        port_.close();
        return false;
    }
    // Dropped only after a good open, so leftovers from an earlier connection never reach the
    // receiver.
    received_.clear();
    return true;
}

void SerialLine::Close() {
    if (port_.isOpen()) port_.close();
}

bool SerialLine::Output(const QString& text) {
    // If any character lacks a byte, nothing is written.
    const std::optional<QByteArray> bytes = toWindows1252(text);
    if (!bytes) {
        lastError_ = QStringLiteral("text outside the Windows-1252 code page");
        return false;
    }
    return Output(*bytes);
}

bool SerialLine::Output(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    // A short write counts as failure, and the observer is not told.
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush();  // out now, as the frame was completed, not at the next event
    if (!port_.isOpen()) return false;  // a device that failed on the write has closed the line
    if (writeObserver_) writeObserver_(bytes);
    return true;
}

} // namespace platform
