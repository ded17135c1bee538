#pragma once
// Every column of the project file that names a module or one of its points, and what a
// replacement (the module given a new code) and a deletion do with it.
//
// A module is named by its code in more places than its own rows: the links' ends and the module
// numbers inside their programming strings, the host of a scenario, an emitter's infrared codes,
// the channel a DALI lamp follows, the gateway's tables. A routine that changes a module's
// identity or removes it walks this one list, so that nothing left behind names the old code: the
// next module entered on that code, or the next object that takes that point, would pick it up.
// A new column that names a module gets its row here first (docs/ARCHITECTURE.md keeps the same
// table in words).

#include <QString>

#include <vector>

namespace store {

// How a column names the module.
enum class ComeNomina {
    Codice,          // the module code (6 characters, any letter case) begins the cell
    Punto,           // a point identifier: the code, "/", the point's number
    NumeroInStringa, // the module number (the code's first 4 characters) at the places a programming string's layout gives it
    Canale,          // a channel that one of the module's outputs drives (a multiple dimmer's output, by its type)
    NellaRiga,       // a mark on a row that another column of the list names the module on
    Derivata,        // a table every programming run rebuilds from the points and links before it sends anything
};

// What the replacement's write does with the column.
enum class AllaSostituzione {
    Riscritta,        // the code at the start of the cell becomes the new one
    NumeroRiscritto,  // the number where the string's layout carries it becomes the new one
    Invariata,        // it names nothing the replacement changes (it travels with its row, or with the outputs kept)
    Svuotata,         // the derived table is emptied
};

// What the deletion's write does with the column.
enum class AllaCancellazione {
    RestaComeSlot,      // the rows stay, emptied, under the code "NNNNFF": row numbers keep running
    SvuotataNelloSlot,  // emptied in those rows
    VaConLaRiga,        // the module's own rows go
    VaColCollegamento,  // the link goes (the delete question says the module's links go)
    OggettoCancellato,  // the object is marked deleted ("K") and named by the slot; the installer is told how many
    LampadaScollegata,  // emptied where no live module drives the channel any more; the installer is told how many
    Svuotata,           // the derived table is emptied
};

struct ColonnaCheNomina {
    const char* tabella;
    const char* colonna;
    ComeNomina come;
    AllaSostituzione sostituzione;
    AllaCancellazione cancellazione;
    const char* perche;
};

// The list, one row per column, in table order.
const std::vector<ColonnaCheNomina>& COLONNE_CHE_NOMINANO_UN_MODULO();

// The rows of the link table: the link store carries them out (links::AGGIORNA_NUMEROMODULO_NEI_LINK,
// links::ELIMINA_COLLEGAMENTI_DEL_MODULO); the store carries out the others, but for the lamps'
// channels, which the link store's channel list tells (links::ELIMINA_MODULO_DAL_PROGETTO).
bool DEI_COLLEGAMENTI(const ColonnaCheNomina& c);

// What deletions took or changed beyond the modules' own rows and links, for the installer.
struct ResocontoCancellazione {
    int oggetti = 0;  // scenarios and paths whose host went
    int lampade = 0;  // DALI lamps left without a channel
};

// Whether the column picks the rows that name the module (it holds the code or a point identifier).
bool SCEGLIE_LE_RIGHE(ComeNomina c);
// The code a deleted module's kept rows are named by: its number followed by "FF".
QString CODICE_SLOT(const QString& codice);

// SQL condition, one placeholder: the cell of `colonna` names the module whose code is bound there
// (blanks around the cell and letter case aside).
QString NOMINA_IL_MODULO(const char* colonna);

} // namespace store
