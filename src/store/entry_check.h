#pragma once
// Whether an entry a window picked from a list it read earlier is still what the file holds.
//
// A window lists points or modules once and lets the installer pick among the entries later; in
// between another window may rename a point, give its name to another point, change its kind,
// delete or replace its module. The counts of store/module_changes.h tell a window that a module
// it recorded changed, not that an entry of a module it never recorded no longer holds what the
// list shows. A pick is a read: the window takes an entry only while the row behind it still holds
// what the entry shows, at the pick and again at the write; otherwise it reads its list again,
// writes nothing and names the entry (EXTRA_VOCE_CAMBIATA).

#include "store/project_db.h"

#include <QString>
#include <QtGlobal>

namespace store {

// A point as an entry of a list shows it: the nick row it was read from, by that row's ID, and the
// module, point (field number), name and kind the entry shows.
struct VocePunto {
    qint64 id = 0;
    QString codice;
    QString campo;
    QString nome;
    QString tipologia;
    bool operator==(const VocePunto&) const = default;
};

// The point row `id` as the file holds it now; an empty code when there is no such row.
VocePunto PUNTO_ORA(qint64 id, platform::Database& db = DB_PROGETTO);

// Whether row `voce.id` still holds the module, point, name and kind `voce` shows: the module code
// in any letter case (the slot a deleted module leaves, "NNNNFF", is another code), the point as a
// number, the name and the kind as texts without their outer blanks.
bool PUNTO_ANCORA_COME_ELENCATO(const VocePunto& voce, platform::Database& db = DB_PROGETTO);

// Whether the project still holds module `codice` (any letter case) under the name `nome` an entry
// shows of it (its settings row, outer blanks aside).
bool MODULO_ANCORA_COME_ELENCATO(const QString& codice, const QString& nome, platform::Database& db = DB_PROGETTO);

} // namespace store
