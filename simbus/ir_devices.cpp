/*
 * Fakes the infrared devices and files for tests. DispositivoIr queues bytes, and its timer writes
 * them to a pseudo-terminal only while lineaIrAperta finds the program's line open at 115200 8N1.
 * FLUSSO_TESTINA encodes marks and gaps as the learning head's byte stream. creaLibreriaIr writes
 * a library database whose table comes from CREA_TABELLA_ACQUISIZIONI.
 */
#include "simbus/ir_devices.h"

#include "platform/database.h"

#include <QTimer>

#include <termios.h>

namespace testsupport {

bool lineaIrAperta(const PseudoTerminal& pty) {
    if (!pty.valid()) return false;
    termios t{};
    // The master side reports the settings the slave side's user gave the line.
    if (tcgetattr(pty.masterFd(), &t) != 0) return false;
    return cfgetispeed(&t) == B115200 && (t.c_cflag & CSIZE) == CS8 && !(t.c_cflag & PARENB) && !(t.c_cflag & CSTOPB);
}

DispositivoIr::DispositivoIr(PseudoTerminal& pty, QObject* parent) : QObject(parent), pty_(pty), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &DispositivoIr::passo);
}

// Bytes join any still queued, and the latest pezzo applies to all of them; an interval of 0 or
// less becomes 1 ms.
void DispositivoIr::invia(const QByteArray& bytes, int pezzo, int intervalloMs) {
    coda_ += bytes;
    pezzo_ = pezzo;
    timer_->start(std::max(1, intervalloMs));
}

void DispositivoIr::passo() {
    if (coda_.isEmpty()) {
        timer_->stop();
        return;
    }
    // The timer keeps ticking while the line is closed, so writing starts on the first tick after
    // the program opens it.
    if (!lineaIrAperta(pty_)) return;  // nobody listens yet
    // A pezzo of 0 or less writes the whole queue in one tick.
    const qsizetype n = pezzo_ > 0 ? std::min<qsizetype>(pezzo_, coda_.size()) : coda_.size();
    pty_.write(coda_.left(n));
    coda_.remove(0, n);
    if (coda_.isEmpty()) timer_->stop();
}

QByteArray FLUSSO_TESTINA(int portante, const std::vector<QPair<int, int>>& impulsi) {
    QByteArray f;
    f.append(char(portante));
    f.append(char(0));
    bool primo = true;
    for (const auto& [marca, pausa] : impulsi) {
        if (!primo) f.append(char(0));
        primo = false;
        int m = marca;
        // A piece of 255 extends the mark and what is left ends it; a byte of 255 always extends,
        // so a rest of exactly 255 cannot be sent and goes as 254.
        while (m > 255) {
            f.append(char(255));
            f.append(char(0));
            m -= 255;
        }
        // E.g. mark 600, gap 300 gives 255 0 255 0 90 129 44: two 255-pieces, the rest 90, then
        // 128 + 1 and 44.
        f.append(char(m == 255 ? 254 : m));
        if (pausa > 0) {
            f.append(char(128 + pausa / 256));
            f.append(char(pausa % 256));
        }
    }
    return f;
}

QString CREA_TABELLA_ACQUISIZIONI() {
    QString sql = QStringLiteral("Create TABLE ACQUISIZIONI(ID LONG NOT NULL, MARCA char(30), MODELLO char(30)"
                                 ", TIPO char(2), ATTIVITA char(30), VALORE char(5), NOME char(30)"
                                 ", SEQ1 char(16), SEQ2 char(16), SEQ3 char(16), SEQ4 char(16)");
    // SEQ1 to SEQ4 are 16 characters wide, SEQ5 to SEQ24 are 32.
    for (int i = 5; i <= 24; ++i) sql += QStringLiteral(", SEQ%1 char(32)").arg(i);
    return sql + QStringLiteral(")");
}

void creaLibreriaIr(const QString& percorso, const std::vector<RigaLibreriaIr>& righe) {
    platform::Database db;
    db.CreateDatabase(percorso);
    db.Execute(CREA_TABELLA_ACQUISIZIONI());
    QString sql = QStringLiteral("INSERT INTO ACQUISIZIONI (ID, MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME");
    QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
    for (int i = 1; i <= 24; ++i) {
        sql += QStringLiteral(", SEQ%1").arg(i);
        segni += QStringLiteral(", ?");
    }
    sql += QStringLiteral(") VALUES (") + segni + QStringLiteral(")");
    // All rows go in in one transaction.
    db.Transaction([&] {
        for (const RigaLibreriaIr& r : righe) {
            platform::Bindings v = {r.id, r.marca, r.modello, r.tipo, r.attivita, r.valore, r.nome};
            // Codes past the 24th are left out, and missing ones are bound as empty strings.
            for (int i = 0; i < 24; ++i) v.push_back(i < r.codice.size() ? r.codice[i] : QString());
            db.Execute(sql, v);
        }
    });
    db.Close();
}

} // namespace testsupport
