// The random installer's check of a project file sees the damage a save into the wrong module
// leaves in its point rows: two rows of one module on one field number, or rows whose field
// number is gone. Each case changes one small sound project the way such a save would.

#include "monkey/project_checks.h"

#include "platform/database.h"
#include "support/printers.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

namespace {

// A sound project <name>: module 008211 with its 16 points, a deleted slot's rows (their numbers
// mean nothing any more) and two gateway channels. Returns its path.
QString progettoSano(const QString& nome) {
    const QString file = testsupport::createProjectFile(nome);
    platform::Database db;
    db.OpenDatabase(file);
    int id = 0;
    for (int campo = 1; campo <= 16; ++campo)
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, nick) VALUES (?, 1, '008211', ?, ?, ?)"),
                   {++id, QString::number(campo), QString::number(campo > 8 ? campo - 8 : campo), QStringLiteral("Sala %1").arg(campo)});
    for (const char* campo : {"", "", "3", "3"})
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 2, '0091FF', ?, '')"),
                   {++id, QString::fromLatin1(campo)});
    for (int campo = 1; campo <= 2; ++campo)
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 0, 'FFFEFF', ?, '')"),
                   {++id, QString::number(campo)});
    db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '008211', 'Sala')"));
    return file;
}

// The kinds of fault found in `file`, one per line found.
QStringList kinds(const QString& file) {
    QStringList out;
    for (const QString& f : monkey::projectFaults(file)) out << f.section(QStringLiteral(": "), 0, 0);
    return out;
}

const QString kDoppio = QStringLiteral("two point rows of one module on one field number");
const QString kSenza = QStringLiteral("a point row without its field number");

TEST(ProjectChecks, PointRowsOnOneFieldOrWithoutTheirFieldAreFaults) {
    const struct {
        const char* what;
        const char* sql;  // the damage, on the sound project
        QStringList expected;
    } cases[] = {
        {"sound", "SELECT 1", {}},
        {"a row rewritten onto another's field", "UPDATE nick SET campo = '3' WHERE ID = 5", {kDoppio}},
        {"the same field written with a leading zero", "UPDATE nick SET campo = '09' WHERE ID = 16", {kDoppio}},
        {"the module's rows left without field and name", "UPDATE nick SET campo = '', nick = '' WHERE codice = '008211' AND ID > 13",
         {kSenza, kSenza, kSenza}},
        {"a field with no value", "UPDATE nick SET campo = NULL WHERE ID = 7", {kSenza}},
        {"a field that is no number", "UPDATE nick SET campo = 'x' WHERE ID = 7", {kSenza}},
        {"a field of nought", "UPDATE nick SET campo = '0' WHERE ID = 7", {kSenza}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = progettoSano(QStringLiteral("Caso%1").arg(++n));
        {
            platform::Database db;
            db.OpenDatabase(file);
            db.Execute(QString::fromLatin1(c.sql));
        }
        EXPECT_EQ(kinds(file), c.expected) << monkey::projectFaults(file).join(QLatin1Char('\n')).toStdString();
    }
}

// The same module spelt in two letter cases is one module to the program: its rows on one field
// are two rows on that field.
TEST(ProjectChecks, AModuleSpeltInTwoLetterCasesIsOneModule) {
    const QString file = progettoSano(QStringLiteral("Maiuscole"));
    {
        platform::Database db;
        db.OpenDatabase(file);
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (100, 3, '00A211', '1', 'Luce'), "
                                  "(101, 3, '00a211', '1', 'Luce')"));
    }
    EXPECT_EQ(kinds(file), QStringList{kDoppio});
}

} // namespace
