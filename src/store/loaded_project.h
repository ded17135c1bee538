#pragma once
// The project a window was loaded on. The start window opens another project only once the
// project's windows are closed; should one stay loaded all the same, whatever it wrote afterwards
// would land in the other project. A window that writes the project holds one, taken as the
// window is made (at its load), and asks it at the start of each write.

#include <QtGlobal>

namespace platform {
class Form;
}

namespace store {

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
