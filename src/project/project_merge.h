#pragma once
// Merging another project file into the open one: its modules (points, settings, logic groups)
// and wizard objects, and two readers for its links and infrared codes. The other project is
// opened read-only and only read; everything is written into the open project through the
// routines that write it anyway (the module save, the wizard-object copy, the link append and
// the infrared append).

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace project {

// Source modules are merged from insertion numbers 1 to this, in that order.
inline constexpr int kUltimoInserimentoUnito = 120;

// Binds `sorgente` read-only to the picked file when it can be merged. Returns the empty text
// then, else what to tell the installer (nothing is bound): the file is missing, is the open
// project itself, or is no project database (not a database at all, such as an older-format file
// or a damaged one, or one without the point and settings tables).
QString APRI_PROGETTO_DA_UNIRE(const QString& percorso, platform::Database& sorgente);
// Whether the file at `percorso` is the open project's own file.
bool E_IL_PROGETTO_APERTO(const QString& percorso);

// What a merge of modules and wizard objects came to.
struct EsitoUnione {
    int moduli = 0;             // modules written into the open project
    int oggettiWizard = 0;      // wizard objects appended (deleted ones kept for their numbers included)
    QStringList oltreIlLimite;  // source modules left out: insertion number not within 1..120
    QStringList troppiPunti;    // left out: more point rows than a module has (damaged)
    QStringList rifiutati;      // left out: refused by the module save
    QStringList numeroInUso;    // left out: another live module of the open project has the number
    QStringList oggettiNonCollocati;  // wizard objects left out: no free host point, "name (module)"
    int lampadeScollegate = 0;        // DALI lamps left on a channel no live module drives: they follow none
    bool completa() const {
        return oltreIlLimite.isEmpty() && troppiPunti.isEmpty() && rifiutati.isEmpty() && numeroInUso.isEmpty() &&
               oggettiNonCollocati.isEmpty() && lampadeScollegate == 0;
    }
};

// Every source module at insertion numbers 1 to 120 (deleted slots and the gateway's channels
// left out), written by the module save under its own code: a code the open project has is
// rewritten in place, keeping its insertion number; a new one is added. The edit buffer takes
// each module whole from the source (points, settings, name, MODO5 and logic groups), nothing of
// the module read before. A module whose number another live module of the open project holds
// (one merged just before included) is left out. Modules left out are named in `esito`. A store
// failure is thrown. The tie between a wizard object and its host point is never the source's
// to write: a point an open project's live object holds keeps its name and marks; a point a
// source live object holds comes without its name (the object takes a point when it is copied);
// no other point of a merged module carries marks. A point the open project's links reach
// (links::PUNTI_RAGGIUNTI), of any kind, keeps the open project's name, and so does a logic group
// whose events command a link.
void UNISCI_MODULI(platform::Database& sorgente, EsitoUnione& esito);
// Every source wizard object, appended with its number raised past the open project's highest
// (links::COPIA_WIZZ): each live one on a host point of its module in the open project free of
// names, objects and links (links::PUNTO_LIBERO), named and marked for it; one that finds none
// is left out and named in `esito`. A source without wizard objects (or without their table)
// adds nothing. Run after UNISCI_MODULI.
void UNISCI_WIZZ(platform::Database& sorgente, EsitoUnione& esito);
// Both, as one write: the open project ends either with all of it or, when the store fails
// (platform::DbError thrown), exactly as it was. In the same write every DALI lamp left on a
// channel that no live module drives (its dimmer left out, or in neither project) follows none,
// its gateway marked "Pg" (links::SCOLLEGA_LAMPADE_NON_PILOTATE), counted in the result.
EsitoUnione UNISCI_NICK_E_WIZZ(platform::Database& sorgente);

// What a reader of the other project's links or infrared codes came to.
struct EsitoLettura {
    bool tabellaPresente = true;  // false: the source lacks the table, nothing was written
    int righe = 0;                // rows appended
    QStringList lasciati;         // links: the receiving points of the functions and comparators left out
};
// Every source link, in ID order, appended as a new link after the open project's last, its
// columns as read but notee; all or none. A row's notee is the row of the point it names in the
// other project: it is written as the open project's row of that point (same module, in any
// letter case, and field; a gateway channel by its number). A notee that is no row ID (empty, a
// note) is copied as it is; one whose point the open project lacks, or that names no point,
// is written empty, but on the rows that name their point by notee (a comparator's setter row,
// a climate function's reading and setting rows): there which point is meant cannot be told, and
// the whole function (every row into its point, its output rows) or comparator (both rows) is
// left out and its receiving point named in `lasciati`.
EsitoLettura UNISCI_ASSOCIAZIONI(platform::Database& sorgente);
// The readers' way into the source: every row of one of its tables in ID order (none, with
// `esito` saying so, when the source lacks the table), and a column's place in those rows (-1 for a
// column the source's file never got). The infrared rows are read by infrared::UNISCI_MESSAGGI_IR.
std::unique_ptr<platform::Recordset> RIGHE_DA_UNIRE(platform::Database& sorgente, const QString& tabella, EsitoLettura& esito);
int INDICE_COLONNA_DA_UNIRE(const platform::Recordset& rs, const QString& nome);

} // namespace project
