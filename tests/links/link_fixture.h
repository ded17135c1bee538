#pragma once
// A real project file opened as the program opens it, with helpers to put points and links in it.

#include "links/link_record.h"
#include "links/link_store.h"
#include "store/project_db.h"
#include "store/project_files.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linktest {

class LinkProject : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }

    void addPoint(const QString& code, int campo, const QString& name) {
        ++points;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 1, ?, ?, ?)"),
                                   {points, code, QString::number(campo), name});
    }
    // A complete link in the record, from point `in` of `tx` to output `out` of `rx`.
    static void setLink(const QString& rx, int out, const QString& tx, int in,
                        const QString& modo = QStringLiteral("000000001")) {
        links::azzera_per_link();
        links::LINK_IDENTIFICATIVO_RX = rx + QLatin1Char('/') + QString::number(out);
        links::LINK_OUT_RX = QString::number(out);
        links::LINK_IDENTIFICATIVO_TX = tx + QLatin1Char('/') + QString::number(in);
        links::LINK_IN_TX = QString::number(in);
        links::LINK_MODO = modo;
        links::LINK_ON = QStringLiteral("251");
        links::LINK_OFF = QStringLiteral("9");
        links::LINK_NUM_WIZARD.clear();
    }
    // A module's settings row with its name.
    void addModule(const QString& code, const QString& name) {
        ++modules;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, ?)"), {modules, code, name});
    }
    // One link row as stored, with the columns given by name (the others NULL).
    static void insertLink(const std::vector<std::pair<QString, QString>>& columns) {
        QStringList names, marks;
        platform::Bindings values;
        for (const auto& [name, value] : columns) {
            names << name;
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                                   values);
    }
    QStringList rows(const QString& sql, const platform::Bindings& v = {}) const {
        return testsupport::queryRows(file, sql, v);
    }

    QString file;
    int points = 0;
    int modules = 0;
};

} // namespace linktest
