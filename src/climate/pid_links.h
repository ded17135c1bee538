#pragma once
// A PID climate function is a calculation point 35 to 42 of a module with the link rows that
// touch it; it has no table of its own. This is its identity (event code, enabling flags,
// seasons), the rows the climate window writes for it, column by column, and which stored rows
// belong to it. Nothing here opens a window or the project: the rows are built as values, and
// `inRecordCorrente` hands one to the link store's current record.

#include "links/data_lists.h"

#include <QMap>
#include <QString>
#include <optional>

namespace climate {

// --- Identity ------------------------------------------------------------------------------

// True for a point number 35 to 42 (compared as numbers).
bool eNumeroPid(int numero);
// The event code under which a PID function sends: its number + 124 (159 to 166).
int codiceEvento(int numero);
// The module flag that enables the function (summer set): 23 for PIDs 35 and 36, 17 to 22 for
// PIDs 37 to 42; 0 for any other number.
int flagAbilitazione(int numero);
// The flag of the winter set: 24 for PIDs 35 and 36, none (0) for the others.
int flagInverno(int numero);
// PIDs 35 and 36 keep a summer and a winter set; the others the summer one only.
bool dueStagioni(int numero);
// Module code, "/" and the number: the function's own point (CODE/PID).
QString identificativoPid(const QString& codice, int numero);
// Module code, "/" and the event code: the identifier its rows are sent under (CODE/PID+124).
QString identificativoEvento(const QString& codice, int numero);
// A 24-character condition mask of "0" with a "1" at flag position `flag` (1 to 24).
QString mascheraFlag(int flag);

// --- Rows ----------------------------------------------------------------------------------

// One link row as the window hands it to the store: the columns of `associazioni` by name. The
// store itself fills ID, PROG, PROG1 and PROG2.
using RigaLink = QMap<QString, QString>;

// Every column the store takes from the current record, with the value the record's reset gives
// it ("00000000" for Solo_se and settimana, "000" for giorno, empty for the others).
RigaLink rigaAzzerata();

// The point picked as reading or setting point, as the point catalogue reads it by row ID.
struct PuntoComando {
    QString rowId;   // nick.ID
    QString codice;  // module code (6 characters)
    QString numero;  // numero_filo
    QString campo;   // campo
    QString ing;     // input kind letter
};

// The function being saved.
struct FunzionePid {
    QString codice;  // its module code
    int numero = 0;  // 35 to 42
    QString rowId;   // nick.ID of its own point
    QString nome;    // its name, as shown in the PID box
};

// A season's curve setting as stored with its reading and setting rows.
struct ImpostazioneCurva {
    QString shift;   // vspe
    QString gain;    // vpart
    QString modo;    // SPEC_9, the curve mode code
};

// How a reading or setting point commands the function: a PID function sends under its event
// code; an ordinary point under its own number, but a setting point on a module's output side
// (campo above 8, not a gateway channel) gives the number + 8 as IN_TX, which modules rely on.
struct Trasmittente {
    QString identificativoTX;
    QString inTx;
    bool pid = false;
};
Trasmittente trasmittente(const PuntoComando& punto, bool impostazione);

// The reading row of a season (`inverno` false: summer).
RigaLink rigaLettura(const FunzionePid& f, const PuntoComando& lettura, bool inverno,
                     const ImpostazioneCurva& curva);
// The setting row of a season: as the reading row of that season but for its own columns.
RigaLink rigaImpostazione(const FunzionePid& f, const PuntoComando& lettura,
                          const PuntoComando& impostazione, bool inverno,
                          const ImpostazioneCurva& curva);
// The output row of entry `u` of an outputs list (USCITE_PID layout).
RigaLink rigaUscita(const FunzionePid& f, const links::ListaTesti& uscite, int u);
// The stored output row `salvata` that entry `u` was read from, as the window holds it: the
// columns the entry holds (receiving point, levels, mode, condition mask, times, repeat marks,
// command code, event values, LIMITE) from the entry, every other column as stored (a dimmer's
// ramp, a time condition, the voice name, the wizard columns of a link made elsewhere).
RigaLink rigaUscita(const RigaLink& salvata, const links::ListaTesti& uscite, int u);
// Whether a row sent by the function's event is one row of a pair (a comparator's, or a
// function's reading row), by its own modo_ and giorno. Written back alone it would be half a
// pair, so the window never takes one for an output: it lists, rewrites and deletes none.
bool rigaDiCoppia(const QString& modo, const QString& giorno);
// The activator row of entry `a` of an activators list (ATTIVATORI_ESTATE layout); IN_TX is
// the point number after the module code and "/".
RigaLink rigaAttivatore(const links::ListaTesti& attivatori, int a);

// Puts the row into the store's current record: resets it, writes every column of the row and,
// so that the programming strings carry the row's own times, sets the read-back time copies
// equal to the six times.
void inRecordCorrente(const RigaLink& riga);

// --- Rows a function owns ------------------------------------------------------------------

enum class Appartenenza {
    Nessuna,
    Ingresso,      // into CODE/PID: its reading and setting rows
    Uscita,        // sent by CODE/PID+124 to a point that is not a PID function
    Attivatore,    // into its summer flag, or (PIDs 35 and 36) into flag 24
};
// What the stored row (by its identificativoRX, identificativoTX and OUT_RX) is to the function;
// the module code is compared letter case aside, as every row of a function is read and deleted.
// A row sent under the event code into a point 35 to 42 is another function's reading or
// setting row, not an output.
Appartenenza appartenenza(const QString& codice, int numero, const QString& identificativoRX,
                          const QString& identificativoTX, const QString& outRx);

} // namespace climate
