#pragma once
// What must hold in a project file whatever the installer did: the file is whole, no number has
// two live modules, comparators keep both their rows, no link names a point that is not there.

#include <QString>
#include <QStringList>

namespace monkey {

// The faults found in the project file at `path`, one line each (empty: none). Read through a
// connection of its own, so the program may still hold the file open.
QStringList projectFaults(const QString& path);

// Every project file (.KRJ, any letter case) under `folder` and its subfolders.
QStringList projectFiles(const QString& folder);

} // namespace monkey
