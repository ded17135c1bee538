#pragma once
// A project file of a test's own and the programming window's run without the bus: the loaders
// fill the work table from the file and the phases' lists are read as tables.

#include "platform/form.h"
#include "programming/corsa.h"
#include "programming/form4.h"
#include "programming/phase_plan.h"
#include "programming/run_state.h"
#include "project/project_files.h"
#include "project_rows.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace programmingtest {

class PhaseFrames : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        testsupport::openNewProject(QStringLiteral("Casa"));
        window = platform::Load<programming::Form4>();
        programming::MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    }
    void TearDown() override {
        programming::Form4::setOrologio(nullptr);
        testsupport::resetRunState();
        programming::AZZERA_STATO_PROGRAMMAZIONE();
    }
    programming::CorsaProgrammazione& corsa() { return window->corsa(); }

    // A row of `table` with the columns given, every value bound.
    void row(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns) {
        insertRow(store::DB_PROGETTO, table, columns);
    }
    void module(int id, const char* codice, std::initializer_list<std::pair<const char*, QVariant>> more = {}) {
        row("attive", {{"ID", id}, {"Codice", QString::fromLatin1(codice)}});
        for (const auto& [name, value] : more)
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET %1 = ? WHERE ID = ?").arg(QString::fromLatin1(name)), {value, id});
    }
    int nextPoint = 0;
    void point(const char* codice, int campo, std::initializer_list<std::pair<const char*, QVariant>> more = {}) {
        const int id = ++nextPoint;
        row("nick", {{"ID", id}, {"n_ins", id}, {"codice", QString::fromLatin1(codice)}, {"campo", QString::number(campo)}});
        for (const auto& [name, value] : more)
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET %1 = ? WHERE ID = ?").arg(QString::fromLatin1(name)), {value, id});
    }
    // The modules listed as "Le parti modificate" finds them, for a partial run.
    void partial() {
        programming::MODO_PROGRAMMAZIONE = QStringLiteral("P_parziale");
        corsa().ELENCA_MODULI_MODIFICATI();
    }

    programming::Form4* window = nullptr;
};

inline QStringList lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l) out << QString::fromUtf8(s);
    return out;
}

} // namespace programmingtest
