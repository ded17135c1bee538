#pragma once
// Two real project files for the merge tests: the other project ("Altro"), laid out row by row
// through a connection of the test's own, and the open project ("Casa").

#include "platform/database.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace mergetest {

// Every table of a project file, rows in stored order: what "unchanged" is compared on.
inline QMap<QString, QStringList> tablesOf(const QString& path) { return testsupport::tablesOf(path); }

// Point rows of a module: IDs from `firstId`, point i named "<name> i", inputs 1..8, outputs
// after, each with a parameter item and the marks a wizard leaves on its points.
inline void addModule(platform::Database& db, const QString& code, int nIns, int firstId, int points, const QString& name) {
    for (int i = 1; i <= points; ++i)
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Usc, Spec, Proj, Ris, _and, "
                                  "reciproci, S1, S2, S3, S4, S5, S6, nick, testo, nome_wizard, num_wizard) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'U', 'S', 'P', 'N', 'A1', 'R1', ' 11C0', ' 12C1', ' 13C2', ' 14C3', ' 15C4', "
                                  "' 16C5', ?, ?, 'Alba', '4')"),
                   {firstId + i - 1, nIns, code, QString::number(i), QString::number(i <= 8 ? i : i - 8),
                    i <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE"), i <= 8 ? QStringLiteral("P") : QString(),
                    name + QLatin1Char(' ') + QString::number(i), QStringLiteral("t%1").arg(i)});
}

inline void addSettings(platform::Database& db, const QString& code, int id, const QString& nome, const QString& set2 = QStringLiteral("  2A1"),
                        const QString& modo2 = QStringLiteral("010101010101"), const QString& modo5 = QStringLiteral("B")) {
    db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, SET1, SET2, SET3, SET4, SET5, SET6, SET7, SET8, TIPO, MODO1, "
                              "MODO2, SIC, MODO4, MODO5, nome) VALUES (?, ?, '', '  1A0', ?, '  3A2', '  4A3', '  5A4', '  6A5', '  7A6', "
                              "'  8A7', '', 'G', ?, 'S', 'BLOCCATO', ?, ?)"),
               {id, code, set2, modo2, modo5, nome});
}

inline void addLogic(platform::Database& db, const QString& code, int id, const QString& gruppi, const QString& nome) {
    db.Execute(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, AZIONE1, NOME1, ANDOR, TIPO, PROG) "
                              "VALUES (?, ?, ?, '00000000000000001', ?, '11000000', 'N', '')"),
               {id, code, gruppi, nome});
}

// Its helpers are public, so that the tables of cases can lay out and read the two projects.
class MergeProjects : public ::testing::Test {
public:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        // Made first: making a project closes the one open.
        sourceFile = testsupport::createProjectFile(QStringLiteral("Altro"));
        src.OpenDatabase(sourceFile);
        store::AGGIORNA_TABELLE(src);  // as every open leaves a project: wizz and the later columns
        targetFile = openTarget();
        store::TESTOL[341] = QStringLiteral("Data-base non pronto    Riprova");
        store::TESTOL[342] = QStringLiteral("      Avviso di sicurezza  ");
    }
    void TearDown() override {
        src.Close();
        testsupport::resetRunState();
    }
    // The open project; window tests open it through the start window.
    virtual QString openTarget() { return testsupport::openNewProject(QStringLiteral("Casa")); }

    void source(const QString& sql, const platform::Bindings& v = {}) { src.Execute(sql, v); }
    void target(const QString& sql, const platform::Bindings& v = {}) { store::DB_PROGETTO.Execute(sql, v); }
    QStringList targetRows(const QString& sql, const platform::Bindings& v = {}) { return testsupport::queryRows(targetFile, sql, v); }
    QString targetOne(const QString& sql, const platform::Bindings& v = {}) {
        const QStringList r = targetRows(sql, v);
        return r.isEmpty() ? QStringLiteral("<none>") : r.join(QLatin1Char('/'));
    }

    QString sourceFile;
    QString targetFile;
    platform::Database src;  // the other project, written by the test before the merge reads it
    testsupport::DialogRecorder dialogs;
};

} // namespace mergetest
