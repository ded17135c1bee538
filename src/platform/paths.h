#pragma once
// The program's fixed folders. On the installer's PC they stand under the drive root; here
// they stand under $YRMA_DRIVE when it is set, else under the user's home folder, with the
// same folder and file names below it.

#include <QString>

namespace platform {

QString driveRoot();     // $YRMA_DRIVE, else the home folder
QString domoticaDir();   // <drive>/DOMOTICA-TORMAL
QString yrmaDir();       // <drive>/DOMOTICA-TORMAL/YRMA
QString progettiDir();   // <drive>/DOMOTICA-TORMAL/YRMA/Progetti
QString datiDir();       // <drive>/DOMOTICA-TORMAL/YRMA/Dati

// Makes a folder (not its parents); an existing folder is no failure. True when it exists after.
bool makeDir(const QString& path);

} // namespace platform
