#pragma once
// A real project file opened as the program opens it, with helpers to put points and links in it.

#include "links/link_record.h"
#include "links/link_store.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

#include <QHash>

#include <array>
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

// One point row with the columns the catalogues read; numero_filo is campo unless given.
struct PointRow {
    QString codice{}, campo{}, tipologia{}, nick{}, ing{}, filo{}, ris{}, s4{}, spec{};
};

// Builds a project row by row: points, modules and links get IDs 1, 2, ... in the order they
// are added, and a point's ID is found again by "code/campo", a module's by its code.
class ProjectBuilder {
public:
    int point(const PointRow& p) {
        const int id = ++lastPoint_;
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Ris, S4, Spec, nick) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, nIns(p.codice), p.codice, p.campo, p.filo.isEmpty() ? p.campo : p.filo, p.tipologia, p.ing, p.ris, p.s4,
             p.spec, p.nick});
        points_.insert(p.codice + QLatin1Char('/') + p.campo, id);
        return id;
    }
    // A module's settings row; a SET1 other than "000" and empty asks for its presence warning.
    void module(const QString& code, const QString& name, const QString& set1 = QStringLiteral("000")) {
        const int id = ++lastModule_;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, SET1) VALUES (?, ?, ?, ?)"),
                                   {id, code, name, set1});
        modules_.insert(code, id);
    }
    // A module's logic-group row with the names of its four groups.
    void logic(const QString& code, const std::array<QString, 4>& names) {
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO logiche_HW (ID, Codice, NOME1, NOME2, NOME3, NOME4) VALUES (?, ?, ?, ?, ?, ?)"),
            {++lastLogic_, code, names[0], names[1], names[2], names[3]});
    }
    // A link from `tx` to `rx` (both "code/number") with its mode string and event values.
    int link(const QString& rx, const QString& tx, const QString& modo, const QString& modoCol = {}, const QString& vacc = {}) {
        const int id = ++lastLink_;
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, OUT_RX, identificativoTX, IN_TX, modo_, modo_col, vacc) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, rx, rx.section(QLatin1Char('/'), 1), tx, tx.section(QLatin1Char('/'), 1), modo, modoCol, vacc});
        return id;
    }
    QString pointId(const QString& codeCampo) const { return QString::number(points_.value(codeCampo)); }
    QString moduleId(const QString& code) const { return QString::number(modules_.value(code)); }

private:
    int nIns(const QString& code) {
        if (!nIns_.contains(code)) nIns_.insert(code, static_cast<int>(nIns_.size()) + 1);
        return nIns_.value(code);
    }
    int lastPoint_ = 0, lastModule_ = 0, lastLogic_ = 0, lastLink_ = 0;
    QHash<QString, int> points_, modules_, nIns_;
};

} // namespace linktest
