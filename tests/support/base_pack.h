#pragma once
// The base voice pack in the data folder, as tests and benchmarks make it. Header-only: the
// benchmarks use it without the test libraries.

#include "platform/database.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <vector>

namespace testsupport {

// Writes the base voice pack into the data folder: rows of
// {ID1, NOME1, LUOGO, OGGETTO, VARIANTE, IGNORA, COMANDO, FORMULA}.
inline void writeBasePack(const std::vector<QStringList>& rows) {
    QDir().mkpath(platform::datiDir());
    const QString path = platform::datiDir() + QStringLiteral("/NEW_PACK_VOCE.DB");
    QFile::remove(path);
    platform::Database db;
    db.CreateDatabase(path);
    db.Execute(QStringLiteral("Create Table TAB1(ID1 integer, NOME1 text, LUOGO text, OGGETTO text, VARIANTE text, "
                              "IGNORA text, COMANDO text, FORMULA text)"));
    db.Transaction([&] {
        for (const QStringList& r : rows)
            db.Execute(QStringLiteral("INSERT INTO TAB1 VALUES (?,?,?,?,?,?,?,?)"),
                       {r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7)});
    });
}

} // namespace testsupport
