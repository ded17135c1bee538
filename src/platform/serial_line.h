#pragma once
// A serial line of the main frame (the bus interface, the infrared head and receiver), with
// the properties the program drives it by: the COM port number, the settings text
// ("19200,N,8,1"), open and closed, writing text, and the received characters handed to a
// receiver one at a time, in the order they arrived.
//
// COM numbers name devices by a fixed rule: COMn is /dev/ttyS(n-1), unless the environment
// variable YRMA_COMn names another device (a USB adapter, a pseudo-terminal); set to the empty
// text it makes COMn absent.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>

namespace platform {

// The device of COM port n (1 and up), or the empty text when there is none.
QString comDevice(int n);

class SerialLine : public QObject {
    Q_OBJECT
public:
    explicit SerialLine(QObject* parent = nullptr);
    QSerialPort& port() { return port_; }

    // The COM port number; takes effect at the next open.
    int CommPort() const { return commPort_; }
    void setCommPort(int n) { commPort_ = n; }
    // "baud,parity,data bits,stop bits", parity N, E, O, M or S; takes effect at the next open.
    QString Settings() const { return settings_; }
    void setSettings(const QString& s) { settings_ = s; }

    bool PortOpen() const { return port_.isOpen(); }
    // Opens (true) or closes (false) the line on CommPort with Settings. False when the port
    // could not be opened: no such device, busy, or settings it does not take; lastError() says why.
    bool setPortOpen(bool open);
    void Close();
    QString lastError() const { return lastError_; }

    // Writes text, one byte per character (codes 0 to 255). Nothing happens while closed.
    void Output(const QString& text);
    void Output(const QByteArray& bytes);

    // The receiver of every received character (code 0 to 255). Characters are handed over in
    // arrival order even when the receiver processes window events and more data arrives.
    void setReceiver(std::function<void(int)> receiver) { receiver_ = std::move(receiver); }

private:
    void drain();
    QSerialPort port_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("19200,N,8,1");
    QString lastError_;
    std::function<void(int)> receiver_;
    QByteArray pending_;
    qsizetype next_ = 0;
};

// Applies a settings text to a port; false when the text is not one a line can take.
bool applySerialSettings(QSerialPort& port, const QString& settings);

} // namespace platform
