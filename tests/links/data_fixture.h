#pragma once
// A real project file with helpers that put modules, points and links in it column by column,
// for the data-layer lists the wizards, zone, climate, cloning, service and DALI windows read.

#include "link_fixture.h"
#include "links/data_lists.h"

#include <QVariant>
#include <initializer_list>
#include <utility>

namespace linktest {

using Colonne = std::initializer_list<std::pair<const char*, QVariant>>;

class DataProject : public LinkProject {
protected:
    // One row of `table` with the columns given (the others NULL).
    static void insert(const char* table, Colonne columns) { insertWith(table, {}, {}, columns); }
    // Fields 0 to `fields` of entry `e` of a list whose first index is the field, joined by "|".
    static QString entry(const links::ListaTesti& l, int e, int fields) {
        QStringList out;
        for (int f = 0; f <= fields; ++f) out << l(f, e);
        return out.join('|');
    }
    void module(const QString& code, const QString& name = {}, const QString& base = {}) {
        insert("attive", {{"ID", ++modules}, {"Codice", code}, {"nome", name}, {"MODO5", base}, {"Modificato", ""}});
    }
    // A point row with the next ID (outputs 9 to 16 are wires 1 to 8); `more` adds or replaces
    // columns.
    int point(const QString& code, int campo, const QString& kind, const QString& name, Colonne more = {}) {
        ++points;
        insertWith("nick", {"ID", "n_ins", "codice", "campo", "numero_filo", "tipologia", "nick"},
                   {points, 1, code, QString::number(campo), QString::number(campo > 8 && campo <= 16 ? campo - 8 : campo), kind, name}, more);
        return points;
    }
    // A link row with the next ID from point `tx` to point `rx` (identifiers); `more` adds or
    // replaces columns.
    int link(const QString& rx, const QString& tx, Colonne more = {}) {
        ++linkCount;
        insertWith("associazioni", {"ID", "PROG", "identificativoRX", "OUT_RX", "identificativoTX", "IN_TX"},
                   {linkCount, "", rx, rx.mid(7), tx, tx.mid(7)}, more);
        return linkCount;
    }

    int modules = 0;
    int linkCount = 0;

private:
    static void insertWith(const char* table, QStringList names, platform::Bindings values, Colonne more) {
        for (const auto& [n, v] : more) {
            const qsizetype at = names.indexOf(QString::fromLatin1(n));
            if (at >= 0) {
                values[static_cast<size_t>(at)] = v;
            } else {
                names << QString::fromLatin1(n);
                values.push_back(v);
            }
        }
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), names.join(','), marks.join(',')),
            values);
    }
};

} // namespace linktest
