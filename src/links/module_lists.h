#pragma once
// Lists of the project's modules from which the windows pick: the module table with its point
// names, the entries of the home window's three search lists, and the lists of the two wizards.
// Each routine replaces its lists completely; the lists grow with the project (no fixed bound).

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace links {

// The module table: entry m (from 1) holds in slot 0 the module code, in slot 1 the trimmed
// module name, in slot p + 5 the name (column 0) and the Ing value (column 1) of point p.
// Entry 0, slot 0, column 0 holds the count as text. Reading outside what was written gives
// the empty text.
class TabellaModuli {
public:
    QString operator()(int m, int slot, int col) const;
    void set(int m, int slot, int col, const QString& value);
    void clear() { rows_.clear(); }
    int righe() const { return static_cast<int>(rows_.size()); }
private:
    std::vector<std::vector<std::array<QString, 2>>> rows_;
};
extern TabellaModuli MODULI_ARRAY;
extern int NUMERO_MODULI;

// One entry of a search list: its text and its item data.
struct VoceElenco {
    QString testo;
    int dato = 0;
    bool operator==(const VoceElenco&) const = default;
};
// The home window's search lists, rebuilt by ELENCO_MODULI: by code (code + two blanks + name),
// by point name (kind headings with item data 0, then code/number + three blanks + name with the
// code read in hexadecimal + 0x1000000 as item data), and the modules with a base mark.
extern QStringList ELENCO_PER_CODICE;
extern std::vector<VoceElenco> ELENCO_PER_NICK;
extern QStringList ELENCO_PER_BASI;

// Modules the roller-shutter wizard drives: [0][0] the count, then [m] = {code, trimmed name};
// _1 for types 11 and 12, _3 for types 71 and 73.
using ElencoMacro = std::vector<std::array<QString, 2>>;
extern ElencoMacro MODULI_MACRO_1;
extern ElencoMacro MODULI_MACRO_3;

// Outputs and virtual inputs for the scenario and path wizard: [0][0] the count, then
// {point name, numero_filo, code, campo, tipologia, "N" or "V"}. Paths list no virtual input.
using ElencoScenari = std::vector<std::array<QString, 6>>;
extern ElencoScenari MODULI_SCENARI;

// The wizard kind the home window hands to the wizard it opens: "TAPP", "TAPP_71", "SCENARI",
// "PERCORSI". A wizard window keeps the kind it was loaded on and writes with that one, whatever
// this says later; the shutter generation hands its own kind to the module editor it runs.
extern QString MODO_WIZARD;

// Rebuilds MODULI_ARRAY, NUMERO_MODULI and the three search lists from the open project, and
// numbers the project's outputs (OUT_UNIVOCO) when none of them has a number yet.
void ELENCO_MODULI();
// Starts reading and sorting the open project's named points on a worker thread, for the next
// ELENCO_MODULI; that one uses them only when nothing has been stored in the file since, and
// reads them itself otherwise. SCARTA_PUNTI_IN_ANTICIPO drops what was read ahead.
void LEGGI_PUNTI_IN_ANTICIPO();
void SCARTA_PUNTI_IN_ANTICIPO();
void ELENCO_MODULI_per_MACRO();
void ELENCO_MODULI_SCENARI(const QString& tipo);

// The item data of a point line for a module code ("1" + the code in hexadecimal), 0 when the
// code is not six hexadecimal digits.
int DATO_CODICE(const QString& codice);
// The module code back from an item data (the six digits after the leading "1").
QString CODICE_DA_DATO(int dato);

} // namespace links
