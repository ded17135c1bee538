#pragma once
// A real project file with a relay module, a command module and the links and logic groups the
// logic-group editor and the ladder view read, written straight into the file.

#include "platform/database.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace logictest {

// The relay module (type 12) and the push-button module that commands it.
inline const QString kRele = QStringLiteral("005112");
inline const QString kPulsanti = QStringLiteral("006205");

// A 48- or 17-character string with "1" at the given characters (from 1).
inline QString ones(int length, std::initializer_list<int> at) {
    QString s(length, QLatin1Char('0'));
    for (int k : at) s[k - 1] = QLatin1Char('1');
    return s;
}

class LogicProject : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }

    void exec(const QString& sql, const platform::Bindings& v = {}) { store::DB_PROGETTO.Execute(sql, v); }
    QStringList rows(const QString& sql, const platform::Bindings& v = {}) { return testsupport::queryRows(file, sql, v); }

    // Point `campo` of a module, named (empty: no name).
    void point(const QString& code, int campo, const QString& name, int nIns = 1) {
        ++points_;
        exec(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {points_, nIns, code, QString::number(campo), QString::number(campo > 8 ? campo - 8 : campo),
              campo <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE"), name});
    }

    // Every point 1..48 of a module, named "<name> <campo>" except those listed.
    void module(const QString& code, const QString& name, int nIns, std::initializer_list<int> unnamed = {}) {
        for (int c = 1; c <= 48; ++c) {
            bool senza = false;
            for (int u : unnamed) senza = senza || u == c;
            point(code, c, senza ? QString() : name + QLatin1Char(' ') + QString::number(c), nIns);
        }
        exec(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, nome) VALUES (?, ?, '', ?)"), {nIns, code, name});
    }

    struct Link {
        QString rx;       // receiving point, code/point
        QString tx;       // commanding point, code/input
        QString opzione = QStringLiteral("P");
        QString on = QStringLiteral("251");
        QString off = QStringLiteral("9");
        QString modo = QStringLiteral("000000000");
        QString tempoOff1 = QStringLiteral("0"), tempoOff2 = QStringLiteral("0");
        QString tempoOn1 = QStringLiteral("0"), tempoOn2 = QStringLiteral("0");
        QString tempoAsp1 = QStringLiteral("0"), tempoAsp2 = QStringLiteral("0");
        QString soloSe = QStringLiteral("00000000");
    };
    void link(const Link& l) {
        ++links_;
        exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, on_, off_, "
                            "tempo_off1, tempo_off2, tempo_on1, tempo_on2, tempo_asp1, tempo_asp2, Solo_se) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {links_, l.rx, l.rx.section(QLatin1Char('/'), 1), l.tx, l.tx.section(QLatin1Char('/'), 1), l.opzione, l.modo, l.on, l.off,
              l.tempoOff1, l.tempoOff2, l.tempoOn1, l.tempoOn2, l.tempoAsp1, l.tempoAsp2, l.soloSe});
    }

    // Logic group `g` of a module (its row made when missing).
    void group(const QString& code, int nIns, int g, const QString& gruppi, const QString& azione, const QString& nome = QString()) {
        if (rows(QStringLiteral("SELECT ID FROM logiche_HW WHERE Codice = ?"), {code}).isEmpty())
            exec(QStringLiteral("INSERT INTO logiche_HW (ID, Codice) VALUES (?, ?)"), {nIns, code});
        exec(QStringLiteral("UPDATE logiche_HW SET GRUPPI%1 = ?, AZIONE%1 = ?, NOME%1 = ? WHERE Codice = ?").arg(g), {gruppi, azione, nome, code});
    }

    QString file;
    testsupport::DialogRecorder dialogs;

private:
    int points_ = 0;
    int links_ = 0;
};

} // namespace logictest
