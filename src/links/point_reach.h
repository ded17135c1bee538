#pragma once
// Which points of a module the links reach: one answer for every road that takes, names or
// unnames a point (whether a point is free for a wizard object, the names the merge keeps, the
// names the module editor will not let be emptied, the points a shutter run takes).
//
// A link names its two ends by identifiers "module code/number", and the number means a point
// only together with the point rows of the module (`nick.numero_filo` and the point's kind):
// - received (`identificativoRX`): the number is the `numero_filo` of a point that is not an
//   input: outputs 1 to 8, flags 9 to 24, virtual inputs 25 to 32, calculation points 35 to 42,
//   a DALI lamp; a gateway's special setter is received as 49 and names its point in `OUT_RX`;
//   0 is a message module's message output, no point;
// - sent (`identificativoTX`), the event of the commanding point: an input's own events
//   (its number, + 8 held, + 56, + 64 and + 72 further taps, + 200 on a keypad, 200 a slave
//   input, 2 a double sensor's), an output's event (its number + 16: a host point's virtual
//   input is one), the events of flags, virtual inputs and calculation points (their number +
//   124), the logic groups' events (26 to 33, two per group; no point: a group's name is in
//   `logiche_HW`) and module-wide events (presence, gestures, messages: no point);
// - the rows that carry their commanding point in `notee` (a comparator's level setter row and
//   a climate function's reading and setting rows, whose sent numbers follow rules of their
//   own) are taken by that point, when it is one of the module's and sends that number as such
//   rows do. A notee that names no such point (empty, a row gone, another module's row, a point
//   that does not send that number) is never taken for a point by the number alone: the row
//   reaches every point of the module that could send it so, as well as what the number means
//   as any sent number.
// Module codes are matched in any letter case.

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace links {

struct Raggiunti {
    QSet<qint64> punti;     // the fields (`nick.campo`) of the points some link reaches
    QSet<int> gruppiLogici; // 1 to 4: the logic groups one of whose events commands a link
    bool contiene(qint64 campo) const { return punti.contains(campo); }
};

// One link row, as far as what it reaches goes.
struct EstremiLink {
    QString identificativoRX, outRx, identificativoTX, modo, giorno, notee;
};

// The points of module `codice` that the links of the open project reach as they stand now.
// `tranneOggetto`: the links of that wizard object (`num_wizard`) do not count (an object's own
// links do not hold its host point against it); empty, every link counts. Throws
// platform::DbError. Leaves store::RS_CORRENTE alone.
Raggiunti PUNTI_RAGGIUNTI(const QString& codice, const QString& tranneOggetto = QString());

// The IDs of the links that reach point `campo` of module `codice`, in ID order. Throws
// platform::DbError.
std::vector<int> LINK_AL_PUNTO(const QString& codice, qint64 campo);

// The points of module `codice` that the rows `righe` would reach (links not yet written, such
// as those a wizard is about to write), read against the module's point rows as they are now.
Raggiunti PUNTI_RAGGIUNTI_DA(const QString& codice, const std::vector<EstremiLink>& righe);

// Whether a row of this form (its modo_ and giorno) names its commanding point by the row ID it
// keeps in notee: a comparator's level setter row, a climate function's reading and setting rows.
bool RIGA_PER_NOTEE(const QString& modo, const QString& giorno);

// What a row's notee names, read in `db` (the open project, or another project a copy reads
// from). A road that copies the row into another file, or onto other modules, carries this point
// over to its own row there: the row ID itself means nothing elsewhere.
struct PuntoNominato {
    enum class Esito {
        NessunaRiga,  // the notee is no row ID (empty, a note): it names nothing and is copied as it is
        Punto,        // the point below
        Ignoto,       // a row ID that names no point the row can be told by (see below)
    };
    Esito esito = Esito::NessunaRiga;
    QString codice;  // the point's module code, as its row keeps it
    qint64 campo = 0;
    qint64 filo = 0;  // numero_filo: a gateway channel is known by it
};
// For a row that names its point by notee (RIGA_PER_NOTEE), the point only when it is one of
// the commanding module's and sends the row's number as such rows do (as PUNTI_RAGGIUNTI takes
// it); any other row ID is Ignoto. For any other row, the point row the ID names, whatever it is
// (Ignoto when no row has it). Throws platform::DbError.
PuntoNominato PUNTO_NOMINATO(platform::Database& db, const EstremiLink& riga);

// The row ID the open project gives point `campo` of module `codice` (any letter case, the lowest
// ID); a gateway channel ("FFFEFF") is found by its own number `filo`. None when the project has
// no such point. Throws platform::DbError.
std::optional<qint64> RIGA_NEL_PROGETTO(const QString& codice, qint64 campo, qint64 filo);

} // namespace links
