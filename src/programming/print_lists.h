#pragma once
// The lines of the three printed reports of an installation, computed from the project: one line
// per named point (modules and their names) and one per link, sorted by the name of the point
// commanded or of the point that commands. The builders only read the project.
//
// Each builder returns its rows and also leaves them in the shared arrays below, which the
// report window and other readers take by position: element i (1 to store::NUMERO_RECORD) is
// row i, element 0 is always empty. The five link arrays are parallel.

#include <QString>
#include <vector>

namespace programming {

extern std::vector<QString> RIGHE_STAMPA;              // the print line of each row
extern std::vector<QString> CODICI_STAMPA;             // modules list: module code + 4 blanks (0 to count + 1)
extern std::vector<QString> NOMI_UTILIZZATORI_STAMPA;  // link lists: name of the receiving point
extern std::vector<QString> NOMI_COMANDI_STAMPA;       // link lists: name of the commanding point
extern std::vector<QString> ID_UTILIZZATORI_STAMPA;    // link lists: identificativoRX fitted to 9
extern std::vector<QString> ID_COMANDI_STAMPA;         // link lists: identificativoTX fitted to 9

// Hours, minutes and seconds of the last CONVERTI_SECONDI_HMS, each at least two digits.
extern QString ORE_HMS;
extern QString MINUTI_HMS;
extern QString SECONDI_HMS;

// One row of a print list, as the arrays above hold it.
struct RigaStampa {
    QString riga;
    QString codice;            // modules list only
    QString nomeUtilizzatore;  // link lists only, and the four below
    QString nomeComando;
    QString idUtilizzatore;
    QString idComando;
};

// Every point that has a name, by module code and numeric point number. Re-dimensions all six
// arrays (the link arrays are left empty).
std::vector<RigaStampa> LISTA_PER_STAMPA_MODULI();
// Every link, sorted by the name of the receiving point; each line begins with the commanding
// point's identifier. Leaves CODICI_STAMPA as it was.
std::vector<RigaStampa> LISTA_PER_STAMPA_utilizzatore();
// Every link, sorted by the name of the commanding point; each line begins with the receiving
// point's identifier. Leaves CODICI_STAMPA as it was.
std::vector<RigaStampa> LISTA_PER_STAMPA_comandi();
// All three set store::NUMERO_RECORD to the number of rows. A project that cannot be read shows
// why and gives an empty list (count 0), never the rows of an earlier list; ELENCO_STAMPA_LETTO
// then tells it from a project with nothing to list.
extern bool ELENCO_STAMPA_LETTO;

// Splits a time in seconds into ORE_HMS, MINUTI_HMS and SECONDI_HMS and leaves the remaining
// seconds (0 to 59 for a time of 0 or more) in `secondi`.
void CONVERTI_SECONDI_HMS(double& secondi);

// The text followed by blanks and cut to its first n characters.
QString ADATTA(const QString& testo, int n);

} // namespace programming
