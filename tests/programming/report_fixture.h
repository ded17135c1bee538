#pragma once
// A real project file opened as the program opens it, with helpers to put named points and links
// in it as the reports read them.

#include "links/link_fixture.h"
#include "store/project_db.h"
#include "support/dialog_recorder.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace reporttest {

// One link row; the columns the reports read, the others left NULL.
struct Link {
    QString rx{};          // identificativoRX
    QString outRx{};
    QString tx{};          // identificativoTX
    QString inTx{};
    QString opzione = QStringLiteral("P");
    QString modo{};        // modo_
    QString on{};
    QString off{};
    QString on1{}, on2{}, off1{}, off2{}, asp1{}, asp2{};  // the three times, high and low byte
    QString soloSe{};
};

// The link tests' project: a new project "Casa" opened in a fresh data root.
class ReportProject : public linktest::LinkProject {
protected:

    // A point row of module `codice`; `univoco` NULL when not given.
    void point(const QString& codice, const QString& campo, const QString& nome, const QString& tipologia = QStringLiteral("RELE"),
               const QString& filo = {}, const QString& ing = {}, const QVariant& univoco = {}) {
        ++points;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, OUT_UNIVOCO, nick) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                                   {points, codice, campo, filo, tipologia, ing, univoco, nome});
    }
    // A link with the next ID, or with `id` when given.
    void link(const Link& l, int id = 0) {
        id = id ? id : ++links;
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, on_, off_, "
                           "tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, Solo_se) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, l.rx, l.outRx, l.tx, l.inTx, l.opzione, l.modo, l.on, l.off, l.on1, l.on2, l.off1, l.off2, l.asp1, l.asp2, l.soloSe});
    }

    int links = 0;
    testsupport::DialogRecorder dialogs;
};

} // namespace reporttest
