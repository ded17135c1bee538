#pragma once
// A pseudo-terminal: the program opens its slave side as a serial port, the test (or the
// simulated bus peer) reads and writes the master side.

#include <QByteArray>
#include <QString>

namespace testsupport {

class PseudoTerminal {
public:
    PseudoTerminal();   // opens the pair; valid() tells whether it worked
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool valid() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    QString slavePath() const { return slave_; }

    // Closes the master side for good: the slave side then fails as an unplugged device does.
    void hangUp();

    void write(const QByteArray& bytes);
    // Reads what is there within timeoutMs (less when nothing more arrives).
    QByteArray read(int timeoutMs = 100);

private:
    int master_ = -1;
    int slaveKeep_ = -1;  // held open so the master side does not see a hang-up between users
    QString slave_;
};

} // namespace testsupport
