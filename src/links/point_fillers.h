#pragma once
// The common fillers of the point catalogues, without widgets: the catalogues
// (links/point_catalogues.h) hand every point they produce to a filler, which applies the link
// editor's name filters (links/editor_context.h) and adds the entry, with its row, to the
// catalogue of the window being filled. The shell names them too (shell/combo_fillers.h).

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
// Nothing for an empty text or, in the link editor's catalogue while the editor is open, a text
// its include filter does not find or its exclude filter finds (letter case ignored). The
// pending heading goes in first.
void AGGIUNGI_COMANDO_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                               const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                               PerFinestra per = PerFinestra::EditorLink);
// One user point into PUNTI_UTILIZZATORI, with the user list's name filters.
void AGGIUNGI_UTILIZZATORE_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                                    const QString& c4, const QString& c5, const QString& c6, const QString& c7);

// While one lives, the two fillers above add every entry whatever the link editor's name boxes
// hold: the editor builds its catalogues whole this way and narrows them in memory at each
// keystroke (CatalogoDaFiltrare).
class FiltriNomeSospesi {
public:
    FiltriNomeSospesi();
    ~FiltriNomeSospesi();
    FiltriNomeSospesi(const FiltriNomeSospesi&) = delete;
    FiltriNomeSospesi& operator=(const FiltriNomeSospesi&) = delete;
};

// A catalogue of the link editor built whole (under FiltriNomeSospesi), narrowed afterwards by
// the name filters without reading the project again. Each narrowing gives exactly what the
// fillers would have built with the filters of the moment: the same entries with the same rows,
// in the same order, each section heading before the first entry of its section that is left.
class CatalogoDaFiltrare {
public:
    CatalogoDaFiltrare() = default;
    explicit CatalogoDaFiltrare(CatalogoPunti intero);
    const CatalogoPunti& intero() const { return intero_; }
    // Empties `lista` (its memory kept for the next keystroke) and fills it with the entries the
    // command side's filters let through (AGGIUNGI_COMANDO_FILTRATO into the editor's own list).
    void comandi(CatalogoPunti& lista) const;
    // The same with the user side's filters (AGGIUNGI_UTILIZZATORE_FILTRATO).
    void utilizzatori(CatalogoPunti& lista) const;

private:
    void filtra(CatalogoPunti& lista, const QString& includi, const QString& escludi) const;
    CatalogoPunti intero_;
    std::vector<QString> minuscole_;  // each entry's text in lower case, as the filters compare it
};

} // namespace links
