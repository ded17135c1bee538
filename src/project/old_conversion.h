#pragma once
// The conversion of a project kept in the older file format (a Jet database, ".mdb" or ".KRO")
// into a new project: the old links become `associazioni` rows with their programming strings,
// the old point rows modules with their points, settings and logic groups in the current layout.
// A conversion either makes a whole new project or leaves everything as it was; the old file is
// never lost (it is renamed with "_OLD" only while, and once, a conversion goes ahead).

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class OldFileReader;
}

namespace project {

// What the start window shows of a conversion (the real one is Form1; none in a test of the
// steps alone).
class VistaConversione {
public:
    virtual ~VistaConversione() = default;
    // Label17: shown with this caption and repainted.
    virtual void avanzamento(const QString& didascalia) = 0;
    // The start window enabled (true) or disabled for the run.
    virtual void abilita(bool) = 0;
};

// What a conversion made.
struct EsitoConversione {
    int moduli = 0;
    int link = 0;
    // The ID of a last old link row left without its second row (not converted); empty when none.
    QString rigaSpaiata;
    // Modules of the old file that share a number, all converted: per number its codes (in upper
    // case, as written) joined by a space, the numbers in the order of their first module.
    QStringList numeriDoppi;
};

// The captions of the run on Label17: before the new project is made, while it is made, and per
// module i of n (a whole percentage, a half going to the even neighbour).
QString DIDASCALIA_CONVERSIONE_INIZIO();
QString DIDASCALIA_CONVERSIONE_CREAZIONE();
QString DIDASCALIA_CONVERSIONE_MODULI(qint64 i, qint64 n);

// The links of the old table `associazioni` into the open project (DB_PROGETTO), two old rows a
// link in numeric order of their ID; the link numbers run from 1. Fills the current-link record
// of each link and builds its strings. Throws platform::OldFileError or platform::DbError.
void CONVERTI_ASSOCIAZIONI(const platform::OldFileReader& vecchio, EsitoConversione& esito);
// The live modules of the old table `nick` into the open project: point rows, module row and
// logic row of each, keeping the old IDs and insertion numbers. `avanzamento` gets each caption.
void CONVERTI_MODULI(const platform::OldFileReader& vecchio, const std::function<void(const QString&)>& avanzamento,
                     EsitoConversione& esito);
// Both steps into the new project CARTELLA_PROGETTO/NOME_PROGETTO.KRJ (made just before, without
// rows), opened for the run and released at its end, in one transaction: on a failure nothing is
// stored and the exception goes on.
EsitoConversione Conversione(const platform::OldFileReader& vecchio, const std::function<void(const QString&)>& avanzamento);

// The whole conversion of the old file PERCORSO_FILE_SCELTO into the new project NOME_PROGETTO:
// the name checked as a typed New Project name is, a project of that name refused, the old file
// opened, renamed with "_OLD", the project made and converted; on any failure the folder this
// run made is removed, the old file takes its name back and a message says why. Ends with a
// message saying what was converted. True when the new project was made.
bool CONVERTI_PROGETTO_VECCHIO(VistaConversione* vista);

} // namespace project
