#pragma once
// A serial line of the main frame (the bus interface, the infrared head and receiver), with
// the properties the program drives it by: the COM port number, the settings text
// ("19200,N,8,1"), open and closed, writing text, and the received characters handed to a
// receiver one at a time, in the order they arrived.
//
// A device that fails while open (unplugged, or the far end of a pseudo-terminal gone) closes
// the line by itself: the line then reads as closed, writes report failure, and `lost` tells
// whoever shows the line's state.
//
// COM numbers name devices by a fixed rule: COMn is /dev/ttyS(n-1), unless the environment
// variable YRMA_COMn names another device (a USB adapter, a pseudo-terminal); set to the empty
// text it makes COMn absent.

#include "platform/receive_queue.h"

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

    // Writes text coded in Windows-1252, one byte per character. True when the bytes were
    // handed to the open line; false while it is closed, when the device failed on them, and
    // for a text with a character the code page lacks, of which nothing is written.
    bool Output(const QString& text);
    bool Output(const QByteArray& bytes);
    // For tests: told of the bytes of each write the line took, right after they went to the
    // device, so a test can time what the tool wrote by the tool's own clock.
    void setWriteObserver(std::function<void(const QByteArray&)> observer) { writeObserver_ = std::move(observer); }

    // The receiver of every received character (code 0 to 255). Characters are handed over in
    // arrival order, also those that arrive while the receiver processes window events, which
    // are handed over during that wait.
    void setReceiver(std::function<void(int)> receiver) { received_.setReceiver(std::move(receiver)); }
    // Hands over at once every character already received, those the device holds and those
    // waiting for the event loop: a wait that ends on its clock takes first what arrived in
    // time, even where a loaded machine held the window thread past the end.
    void takeReceived();

signals:
    // The device failed while open and the line closed itself; lastError() says why.
    void lost();

private:
    void failed(QSerialPort::SerialPortError error);
    ReceiveQueue received_;  // first: the port's last signals may still reach it
    QSerialPort port_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("19200,N,8,1");
    QString lastError_;
    std::function<void(const QByteArray&)> writeObserver_;
};

// Applies a settings text to a port; false when the text is not one a line can take.
bool applySerialSettings(QSerialPort& port, const QString& settings);

} // namespace platform
