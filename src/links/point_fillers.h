#pragma once
// The common fillers of the point catalogues, without widgets: the catalogues
// (links/point_catalogues.h) hand every point they produce to a filler, with the filters of the
// build (FiltriCatalogo), and the filler applies the name filters and adds the entry, with its
// row, to the catalogue of the window being filled. The shell names them too
// (shell/combo_fillers.h).

#include "links/point_catalogues.h"

#include <QString>
#include <vector>

namespace links {

// "SI" while a section heading waits for the first entry of its section that passes the
// filters; TESTO_INTESTAZIONE is its text. Set by the command catalogue.
extern QString INTESTAZIONE_PENDENTE;
extern QString TESTO_INTESTAZIONE;

// Puts the pending heading into the window's command catalogue (marked as a heading, item data
// 99999, empty row).
void AGGIUNGI_COMANDO_LIBERO(PerFinestra per = PerFinestra::EditorLink);
// One command point: columns 0 to 7 (id = its row ID as decimal text, text = the list text).
// Nothing for an empty text or, when the name filters count (FiltriCatalogo::filtraNomi), a text
// the include filter does not find or the exclude filter finds (letter case ignored). The
// pending heading goes in first.
void AGGIUNGI_COMANDO_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                               const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                               const FiltriCatalogo& filtri, PerFinestra per = PerFinestra::EditorLink);
// One user point into PUNTI_UTILIZZATORI, with the same name filters.
void AGGIUNGI_UTILIZZATORE_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                                    const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                                    const FiltriCatalogo& filtri);

// A catalogue built whole (with FiltriCatalogo::interi()), narrowed afterwards by the name
// filters without reading the project again. Each narrowing gives exactly what the fillers would
// have built with the same filters: the same entries with the same rows, in the same order, each
// section heading before the first entry of its section that is left.
class CatalogoDaFiltrare {
public:
    CatalogoDaFiltrare() = default;
    explicit CatalogoDaFiltrare(CatalogoPunti intero);
    const CatalogoPunti& intero() const { return intero_; }
    // Empties `lista` (its memory kept for the next keystroke) and fills it with the entries the
    // name filters of `filtri` let through (as AGGIUNGI_COMANDO_FILTRATO or
    // AGGIUNGI_UTILIZZATORE_FILTRATO would with them).
    void filtra(CatalogoPunti& lista, const FiltriCatalogo& filtri) const;

private:
    CatalogoPunti intero_;
    std::vector<QString> minuscole_;  // each entry's text in lower case, as the filters compare it
};

} // namespace links
