#pragma once
// A row of a project table from column names and values, every value bound: how the tests of
// the programming run make their small projects by hand.

#include "platform/database.h"

#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace programmingtest {

inline void insertRow(platform::Database& db, const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns) {
    QStringList names, marks;
    platform::Bindings values;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QString::fromLatin1(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}

} // namespace programmingtest
