#pragma once
// How a window knows whether the modules it read have changed since.
//
// A window reads a module's rows (its points, settings, logic groups, infrared codes) or the
// links that reach it, keeps them while the installer works, and writes later from what it read.
// Meanwhile another window may write the same module, or delete it: a write from the earlier
// reading would undo that silently. So the store counts, for the open project, every change to
// each module's rows and, apart, to the links that reach its points, whichever window or routine
// writes them; a window records the counts of what it read and asks them again at its write.
//
// The counts are kept by temporary triggers of the project's connection: they live only as long
// as the connection and never reach the stored file.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace platform {
class Form;
}

namespace store {

// What of a module a window depends on: its own rows, the links that reach its points, or both.
enum AmbitoModifiche : int {
    MODIFICHE_RIGHE = 1,  // nick, attive, logiche_HW and MESSAGGI_IR rows of the module
    MODIFICHE_LINK = 2,   // associazioni rows with an end on one of its points
    MODIFICHE_TUTTE = 3,
};

// Starts the counts on the open project's connection (nothing when they run already). Every
// reading of the counts starts them too; the project's open calls it so that they run from the
// first write.
void AVVIA_CONTEGGI_MODIFICHE();

// The number of changes of `ambiti` of module `codice` (any letter case) since the counts
// started on this connection; 0 for a module nothing wrote since.
qint64 CONTEGGIO_MODIFICHE(const QString& codice, int ambiti = MODIFICHE_TUTTE);

// What one window read of some modules, and the check at its write.
class LetturaModuli {
public:
    // Records `codice` as read now (a module not in the project too: its coming is a change).
    // Recording a module again takes its count of now and adds `ambiti` to those it had.
    void LEGGI(const QString& codice, int ambiti = MODIFICHE_RIGHE);
    // Records, as LEGGI does, every module `elenco` finds now: the modules of a kind a window
    // listed (the dimmers whose channels it offers, a type's templates). At the check, a module
    // `elenco` finds then that was not recorded has come into what the window listed: a change too.
    void LEGGI_ELENCO(const std::function<QStringList()>& elenco, int ambiti = MODIFICHE_RIGHE);
    // Forgets every module and list recorded.
    void SVUOTA();
    bool VUOTA() const { return voci_.empty(); }
    // The modules, as recorded, whose counts of `ambiti` (among those recorded) moved since they
    // were read; every one of them when another project (or another open of it) is open now. Then
    // the modules that came into a list recorded, as the list gives them.
    QStringList CAMBIATI(int ambiti = MODIFICHE_TUTTE) const;
    // At the start of a write of `finestra`: true when nothing recorded changed since. Otherwise
    // the installer is told which modules changed in another window and that nothing of
    // `finestra` was written (AVVISA_CAMBIATI), and the answer is false: the caller writes nothing.
    // `ambiti` narrows the check to what the write depends on (a deletion that takes whatever links
    // it finds does not depend on the links read).
    bool ANCORA_COME_LETTI(const platform::Form* finestra, int ambiti = MODIFICHE_TUTTE) const;
    bool ANCORA_COME_LETTI(const QString& nomeFinestra, int ambiti = MODIFICHE_TUTTE) const;
    // After the window's own write: what the file holds now is what the window holds.
    void AGGIORNA();

private:
    struct Voce {
        QString codice;
        int ambiti;
        qint64 righe;  // the counts when read, of the scopes recorded
        qint64 link;
    };
    struct Elenco {
        std::function<QStringList()> moduli;
        int ambiti;
    };
    static void conta(Voce& v);
    static bool cambiata(const Voce& v, int ambiti);
    bool letto(const QString& codice) const;
    void sullApertura();  // a record made on another open of the project is forgotten
    quint64 apertura_ = 0;
    std::vector<Voce> voci_;
    std::vector<Elenco> elenchi_;
};

// Tells the installer that `moduli` changed or went in another window since `nomeFinestra` read
// them, and that nothing of it was written.
void AVVISA_CAMBIATI(const QStringList& moduli, const QString& nomeFinestra);

} // namespace store
