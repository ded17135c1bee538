#pragma once
// A serial line of the main frame (the bus interface, the infrared head and receiver).
// The bus link builds on it; here it is the port object and whether it is open.

#include <QObject>
#include <QSerialPort>

namespace platform {

class SerialLine : public QObject {
    Q_OBJECT
public:
    explicit SerialLine(QObject* parent = nullptr) : QObject(parent) {}
    QSerialPort& port() { return port_; }
    bool PortOpen() const { return port_.isOpen(); }
    void Close() {
        if (port_.isOpen()) port_.close();
    }

private:
    QSerialPort port_;
};

} // namespace platform
