#include "platform/serial_line.h"

#include <QStringList>

namespace platform {

QString comDevice(int n) {
    if (n < 1) return {};
    const QByteArray name = "YRMA_COM" + QByteArray::number(n);
    if (qEnvironmentVariableIsSet(name.constData())) return qEnvironmentVariable(name.constData());
    return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
}

bool applySerialSettings(QSerialPort& port, const QString& settings) {
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    QSerialPort::Parity parity;
    const QString p = parts[1].trimmed().toUpper();
    if (p == QLatin1String("N")) parity = QSerialPort::NoParity;
    else if (p == QLatin1String("E")) parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O")) parity = QSerialPort::OddParity;
    else if (p == QLatin1String("M")) parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S")) parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return false;
    const QString s = parts[3].trimmed();
    QSerialPort::StopBits stop;
    if (s == QLatin1String("1")) stop = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5")) stop = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2")) stop = QSerialPort::TwoStop;
    else return false;
    return port.setBaudRate(baud) && port.setParity(parity) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(bits)) && port.setStopBits(stop) &&
           port.setFlowControl(QSerialPort::NoFlowControl);
}

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        pending_ += port_.readAll();
        drain();
    });
}

void SerialLine::drain() {
    // A receiver that waits lets this run again for later data: the nested call goes on from
    // the first character not yet handed over, so the order never changes.
    while (next_ < pending_.size()) {
        const int b = static_cast<unsigned char>(pending_[next_++]);
        if (receiver_) receiver_(b);
    }
    pending_.clear();
    next_ = 0;
}

bool SerialLine::setPortOpen(bool open) {
    lastError_.clear();
    if (!open) {
        Close();
        return true;
    }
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
        port_.close();
        return false;
    }
    pending_.clear();
    next_ = 0;
    return true;
}

void SerialLine::Close() {
    if (port_.isOpen()) port_.close();
}

void SerialLine::Output(const QString& text) { Output(text.toLatin1()); }

void SerialLine::Output(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    port_.write(bytes);
    port_.flush();  // out now, as the frame was completed, not at the next event
}

} // namespace platform
