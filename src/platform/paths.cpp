/*
 * Builds the program's folder paths as text below one root, $YRMA_DRIVE with any trailing slash
 * removed by cleanPath, else the home folder, and makes single folders.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString driveRoot() {
    const QString drive = qEnvironmentVariable("YRMA_DRIVE");
    return drive.isEmpty() ? QDir::homePath() : QDir::cleanPath(drive);
}
QString domoticaDir() { return driveRoot() + QStringLiteral("/DOMOTICA-TORMAL"); }
QString yrmaDir() { return domoticaDir() + QStringLiteral("/YRMA"); }
QString progettiDir() { return yrmaDir() + QStringLiteral("/Progetti"); }
QString datiDir() { return yrmaDir() + QStringLiteral("/Dati"); }

bool makeDir(const QString& path) {
    QDir d;
    // mkdir fails on a folder that already exists, so the isDir check turns that case into
    // success; a plain file of that name still fails.
    return d.mkdir(path) || QFileInfo(path).isDir();
}

} // namespace platform
