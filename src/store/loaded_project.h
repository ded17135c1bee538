#pragma once
// The project a window was loaded on. The start window opens another project only once the
// project's windows are closed; should one stay loaded all the same, whatever it wrote afterwards
// would land in the other project. A window that writes the project holds one, taken as the
// window is made (at its load), and asks it at the start of each write.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {
class Form;
}

namespace store {

// The windows that work on the open project, by object name (the main frame's
// finestreDelProgetto()): the home window, the editors, the wizards and their views, the
// programming window and the report, with the tool windows that store what the installer changes.
// Add a new project window here.
const QStringList& FINESTRE_DEL_PROGETTO();
// How a window is named to the installer in a message: by the words of the icon or button that
// opens it (the text table, or the side table where that has none), in the language chosen.
QString NOME_FINESTRA(const platform::Form* f);
// The same for the window of object name `nomeOggetto`, for a routine without the window at hand
// (its object name when it has no such words).
QString NOME_FINESTRA(const QString& nomeOggetto);
// Whether another project may be opened, or the start window shown: only while no window of
// FINESTRE_DEL_PROGETTO() but the home window and the report preview is loaded, hidden ones
// included (they would write into the other project). Otherwise the installer is told which
// windows to close first.
bool FINESTRE_DEL_PROGETTO_CHIUSE();

class ProgettoCaricato {
public:
    // The project open now (none when no project is open).
    ProgettoCaricato();
    // Whether the project open now is still the one taken.
    bool aperto() const;
    // Before a write of `finestra`: true while the project open is the one the window was loaded
    // on. Otherwise nothing of the window may be written: it is unloaded, the installer is told,
    // and the answer is false.
    bool ancoraAperto(platform::Form* finestra) const;

private:
    quint64 apertura_;
};

} // namespace store
