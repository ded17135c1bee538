#pragma once
// The pages of the printed reports, laid out from the print lists without any window: which rows
// a page holds, grouped by point (links) or by module, with the captions, texts, positions and
// heights (twips) the report window draws, and where the next page starts.

#include "programming/print_lists.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace programming {

enum class TipoReport {
    PerComando,       // links grouped by the commanding point (the window's report "1")
    PerUtilizzatore,  // links grouped by the receiving point (report "2")
    Moduli,           // points grouped by module (report "5")
};

// One framed group of rows.
struct GruppoReport {
    QString didascalia;  // the frame's caption
    QStringList righe;   // the lines of its text box
    int alto = 0;        // top of the frame
    int altezzaCornice = 0;
    int altezzaTesto = 0;
};

struct PaginaReport {
    int primaRiga = 1;   // number of the first row (from 1) on the page
    int ultimaRiga = 0;  // number of the last row on the page (the row count when none is left)
    bool piena = false;  // closed because full: rows remain, the next page starts at prossimaRiga
    int prossimaRiga = 0;
    bool fine = false;   // the list's last row is on this page, or no row was left for it
    QString titolo;
    QString intestazione1;  // first column-heading line (empty in the modules report)
    QString intestazione2;  // second column-heading line
    std::vector<GruppoReport> gruppi;
};

// The page that begins at row `primaRiga` (from 1) of `righe` (row i at righe[i - 1]).
PaginaReport COMPONI_PAGINA(const std::vector<RigaStampa>& righe, TipoReport tipo, int primaRiga);

// The first row of every page of the report, page 1 first: one page at least (an empty list
// has one empty page).
std::vector<int> INIZI_PAGINE(const std::vector<RigaStampa>& righe, TipoReport tipo);

// Limits of a page, in twips and slots.
constexpr int kPaginaPrimoAlto = 1650;     // top of the first link group
constexpr int kPaginaUltimoAlto = 15800;   // a link row that would start lower opens the next page
constexpr int kPaginaSlotModuli = 65;      // slots of 210 twips in a modules page

} // namespace programming
