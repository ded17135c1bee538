#pragma once
// A project opened as the program opens it, with helpers that write module rows straight into
// the file, so that the module routines are checked against rows they did not write themselves.

#include "links/gateway_channels.h"
#include "platform/paths.h"
#include "project/project_files.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace moduletest {

class ModuleProject : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }

    void exec(const QString& sql, const platform::Bindings& v = {}) { store::DB_PROGETTO.Execute(sql, v); }
    QStringList rows(const QString& sql, const platform::Bindings& v = {}) { return testsupport::queryRows(file, sql, v); }
    QString one(const QString& sql, const platform::Bindings& v = {}) {
        const QStringList r = rows(sql, v);
        return r.isEmpty() ? QStringLiteral("<none>") : r.front();
    }

    // Point rows of a module: IDs from `firstId`, point i named "<name> i" (empty `name`: unnamed),
    // inputs 1..8 of kind "INPUT"/"P", the others "RELE".
    void addPoints(const QString& code, int nIns, int firstId, int points, const QString& name = QString(),
                   const QString& ris = QString()) {
        for (int i = 1; i <= points; ++i)
            exec(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Ris, S1, nick, testo, "
                                "nome_wizard, num_wizard) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '  0C0', ?, ?, 'wiz', '3')"),
                 {firstId + i - 1, nIns, code, QString::number(i), QString::number(i <= 8 ? i : i - 8),
                  i <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE"), i <= 8 ? QStringLiteral("P") : QString(), ris,
                  name.isEmpty() ? QString() : name + QLatin1Char(' ') + QString::number(i), QStringLiteral("t%1").arg(i)});
    }
    void addSettings(const QString& code, int id, const QString& set2 = QStringLiteral("  2A1"), const QString& nome = QStringLiteral("Salotto")) {
        exec(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, SET1, SET2, SET3, SET7, SET8, TIPO, MODO1, MODO2, SIC, MODO4, "
                            "MODO5, nome, ID_clone) VALUES (?, ?, '', '  1A0', ?, '  3A2', '  7A6', '  8A7', '', 'G', '010101010101', "
                            "'S', 'BLOCCATO', 'B', ?, 'K1')"),
             {id, code, set2, nome});
    }
    void addLogic(const QString& code, int id) {
        exec(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, AZIONE1, NOME1, NOME3, ANDOR, TIPO, PROG) "
                            "VALUES (?, ?, '000000001100', '00000000000000001', 'Scale', 'Notte', '11001000', '', '')"),
             {id, code});
    }

    QString file;
    testsupport::DialogRecorder dialogs;
};

} // namespace moduletest
