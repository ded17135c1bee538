#pragma once
// Saving a PID function and deleting it whole, without widgets: the climate window hands over
// what it holds (points picked, curve settings of both seasons, the outputs and activators lists,
// the entries a double click left out) and the project is rewritten in one change. Everything
// is checked before anything is written; a store refusal or a failed write leaves every table
// as it was. The current-link record is put back afterwards, since the link editor may be open.

#include "climate/pid_links.h"
#include "links/data_lists.h"

#include <QString>

#include <functional>

namespace climate {

// The function as the window holds it when the save icon is clicked.
struct SalvataggioPid {
    FunzionePid funzione;
    int lettura = 0;               // nick.ID of the reading point picked; 0 when none
    int impostazione = 0;          // nick.ID of the setting point picked; 0 when none
    QString valoreFisso;           // the fixed value typed for a gateway channel above 200
    ImpostazioneCurva estate;
    ImpostazioneCurva inverno;     // used by PIDs 35 and 36 only
    links::ListaTesti uscite;      // outputs, USCITE_PID layout
    int uscitaDaEliminare = 0;     // entry left out; 0 none
    bool curvaClimatica = false;   // "Curva climatica": the stored output rows stay as they are
    links::ListaTesti attivatoriEstate;   // ATTIVATORI_ESTATE layout
    links::ListaTesti attivatoriInverno;  // ATTIVATORI_INVERNO layout
    int attivatoreEstateDaEliminare = 0;
    int attivatoreInvernoDaEliminare = 0;
    QString note;
    // Asked after every check, right before the write: false writes nothing (it has said why).
    std::function<bool()> ancora;
};

enum class EsitoPid {
    Salvato,
    MancaPunto,            // no reading or no setting point picked
    ValoreFissoMancante,   // a gateway channel above 200 picked and no fixed value typed
    ValoreFissoErrato,     // the fixed value is not a whole number 0 to 255
    PuntoCancellato,       // a picked point no longer exists in the project
    ModuloCancellato,      // the function's point, an output's or an activator's is gone (its module deleted)
    Rifiutato,             // the store refused a row or the write failed: nothing changed
    Annullato,             // `ancora` said no: nothing written, the installer already told why
    UscitaInComparatore,   // an output written on a point a comparator from the function's point drives
};
struct RisultatoPid {
    EsitoPid esito = EsitoPid::Salvato;
    QString messaggio;     // what to show; empty when saved
    QString titolo;        // the message box's title
};

// A gateway channel numbered above 200 stands for a fixed set value (the catalogue offers it
// with the value it holds); the module code and the channel number tell it, not the row ID.
bool canaleValoreFisso(const QString& codice, const QString& numero);

// Checks, then deletes and rewrites every row of the function in one change: its reading and
// setting rows (both seasons for PIDs 35 and 36), the output rows its list shows (unless "Curva
// climatica": then left as stored), the rows into its summer flag (left alone when the summer
// list is empty) and, for PIDs 35 and 36, into flag 24 (likewise). An output row is one the
// function's event sends, never another function's row: the list shows it as the entry on its
// point (the k-th entry on a point, the k-th such row into it), and it is written back from the
// stored row with only the columns the entry holds taken from the entry. A row the list does not
// show stays as it is: a comparator from the function's point (never listed, so never halved),
// a link made since. An output written as a new row on a point such a comparator drives is
// refused, the comparator named. Every row is read and deleted by one rule, the module code in any
// letter case (a merge copies rows spelt as another project had them): the rows into its point
// and into a flag are the ones the window was read from, and the module is marked as its point
// names it. An activator row still stored as its entry shows it
// is written back with every column it had; the entry left out takes its comparator partner with
// it. Also writes the notes and, for a fixed value, the channel's Spec. The function's own point,
// the point of each output written and the commanding point of each activator written must still
// be live points of the project (a module deleted or renumbered meanwhile leaves them gone):
// otherwise nothing is written.
RisultatoPid SALVA_FUNZIONE_PID(const SalvataggioPid& s);

// Deletes the function whole in one change: notes emptied, rows into its point, the output rows
// `uscite` shows (as the save tells them) and, when the window holds its summer activators (`attivatoriEstate` not empty), the rows into
// its summer flag; a function shown without activators leaves the flag's rows, which it never
// listed. For PIDs 35 and 36 the rows into flag 23 stay while the module's other PID of the pair
// still has rows into its point (they enable it too); the rows into flag 24 always stay. Refused
// when the function's point is gone.
RisultatoPid CANCELLA_FUNZIONE_PID(const FunzionePid& f, const links::ListaTesti& uscite,
                                   const links::ListaTesti& attivatoriEstate, const std::function<bool()>& ancora = {});

} // namespace climate
