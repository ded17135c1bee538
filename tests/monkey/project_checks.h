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

// A road taken in one window on copies of one project, alone and with another window's steps
// beside it, and those steps alone.
struct Accanto {
    QString original;  // the project before anything
    QString road;      // after the road alone
    QString beside;    // after the steps beside alone
    QString combined;  // after the road with the steps beside it
    // A message was shown in the combined run, during the road's (the steps beside's) own steps,
    // that the run of it alone did not show: a write refused.
    bool roadRefused = false;
    bool besideRefused = false;
};

// What the combined file shows of the two windows' writes, one line per fault (empty: none).
// When the steps beside wrote nothing the combined file is the road's, row for row. Otherwise
// every table is compared: the rows (a module's settings and logic groups by its code, a point by
// its module and field, a preference by its name; the rest whole) each window changed alone
// must show so in the combined file, unless that window had a write refused there; no row may
// hold what neither wrote alone. Row IDs and insertion numbers are not compared: they follow the
// order of the writes.
QStringList besideFaults(const Accanto& files);

// Every project file (.KRJ, any letter case) under `folder` and its subfolders.
QStringList projectFiles(const QString& folder);

} // namespace monkey
