#pragma once
// What must hold in a project file whatever the installer did: the file is whole, no number has
// two live modules, every point row of a module keeps a field number of its own and holds a kind
// and an input letter its own type gives that point, a module's logic groups are those its type
// has, comparators and climate functions keep both rows of each pair, no link names a point that
// is not there.

#include <QString>
#include <QStringList>

namespace monkey {

// The faults found in the project file at `path`, one line each (empty: none). Read through a
// connection of its own, so the program may still hold the file open.
QStringList projectFaults(const QString& path);

// The rows of the project file at `path` that name a module numbered as one of `numbers` (four
// hexadecimal digits, any letter case): points, modules, logic groups, links (either side),
// infrared codes, one line each. Rows a window of another project wrote into this one.
QStringList rowsOfModules(const QString& path, const QStringList& numbers);

// Every project file (.KRJ, any letter case) under `folder` and its subfolders.
QStringList projectFiles(const QString& folder);

} // namespace monkey
