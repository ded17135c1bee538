#pragma once
// The infrared devices on pseudo-terminals: a learning head that, once the program's line is open
// at 115200 8N1, writes a byte stream (whole, in pieces, or paced) and then stays silent, and a
// receiver that writes byte groups on request; with the library file laid out as the library's
// own table and the learning head's stream for a code of marks and gaps.

#include "simbus/pty.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <vector>

class QTimer;

namespace testsupport {

// True while the program holds the terminal's line open at 115200 baud, 8 data bits, no parity,
// 1 stop bit (the line's settings go back when the program closes it).
bool lineaIrAperta(const PseudoTerminal& pty);

// A learning head or a receiver: it writes only while the program's line is open.
class DispositivoIr : public QObject {
public:
    explicit DispositivoIr(PseudoTerminal& pty, QObject* parent = nullptr);
    // Writes `bytes` once the line is open: whole (pezzo 0) or `pezzo` bytes every `intervalloMs`.
    void invia(const QByteArray& bytes, int pezzo = 0, int intervalloMs = 0);
    // True once everything asked was written.
    bool finito() const { return coda_.isEmpty(); }

private:
    void passo();
    PseudoTerminal& pty_;
    QByteArray coda_;
    int pezzo_ = 0;
    QTimer* timer_;
};

// The head's stream for a code: the carrier byte (eight carrier cycles in µs), a zero second byte,
// then for each pulse its mark (255-pieces for a long one) and its gap (high byte 128 + g / 256,
// low byte g % 256), pulses separated by a zero byte. A gap of 0 ends the code after its mark.
QByteArray FLUSSO_TESTINA(int portante, const std::vector<QPair<int, int>>& impulsi);

// The library's table, by the statement the library files are made with.
QString CREA_TABELLA_ACQUISIZIONI();

struct RigaLibreriaIr {
    qint64 id;
    QString marca, modello, tipo, attivita, valore, nome;
    QList<QString> codice;  // SEQ1 to SEQ24 (fewer: the rest empty)
};
// A new library file at `percorso` holding `righe`.
void creaLibreriaIr(const QString& percorso, const std::vector<RigaLibreriaIr>& righe);

} // namespace testsupport
