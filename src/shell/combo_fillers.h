#pragma once
// The common fillers of the point catalogues and the blink-pattern indicators, without widgets:
// the catalogues (links/point_catalogues.h) hand every point they produce to a filler, which
// applies the link editor's name filters and adds the entry, with its row, to the catalogue of
// the window being filled; the link editor's blink panel draws what the mask routines compute.

#include "links/point_catalogues.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace shell {

// "SI" while a section heading waits for the first entry of its section that passes the
// filters; TESTO_INTESTAZIONE is its text. Set by the command catalogue.
extern QString INTESTAZIONE_PENDENTE;
extern QString TESTO_INTESTAZIONE;

// Puts the pending heading into the window's command catalogue (item data 99999, empty row).
void AGGIUNGI_COMANDO_LIBERO(links::PerFinestra per = links::PerFinestra::EditorLink);
// One command point: columns 0 to 7 (id = its row ID as decimal text, text = the list text).
// Nothing for an empty text or, in the link editor's catalogue while the editor is open, a text
// its include filter does not find or its exclude filter finds (letter case ignored). The
// pending heading goes in first.
void AGGIUNGI_COMANDO_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                               const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                               links::PerFinestra per = links::PerFinestra::EditorLink);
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
    explicit CatalogoDaFiltrare(links::CatalogoPunti intero);
    const links::CatalogoPunti& intero() const { return intero_; }
    // Empties `lista` (its memory kept for the next keystroke) and fills it with the entries the
    // command side's filters let through (AGGIUNGI_COMANDO_FILTRATO into the editor's own list).
    void comandi(links::CatalogoPunti& lista) const;
    // The same with the user side's filters (AGGIUNGI_UTILIZZATORE_FILTRATO).
    void utilizzatori(links::CatalogoPunti& lista) const;

private:
    void filtra(links::CatalogoPunti& lista, const QString& includi, const QString& escludi) const;
    links::CatalogoPunti intero_;
    std::vector<QString> minuscole_;  // each entry's text in lower case, as the filters compare it
};

// What the blink panel draws: indicators Image6(0) to Image6(visibili - 1) are shown, with the
// "on" picture (ImageALTO) where `accesa` and the "off" one (ImageBASSO) elsewhere; the others
// are hidden and keep their pictures. Shape1 takes the width `larghezzaShape1` (twips).
struct MascheraLampeggio {
    std::array<bool, 32> accesa{};
    int visibili = 0;
    int larghezzaShape1 = 0;
    // The pattern bytes as drawn: LINK_STGIU, LINK_STSU, LINK_TGIU, LINK_TSU for 32 steps,
    // LINK_TEMPO_ON1, LINK_TEMPO_ON2 for 16. `scriveLink`: they differ from the link's (a
    // pattern with no step on is drawn as always on, "255").
    QStringList byte;
    bool scriveLink = false;
};

// The 32-step pattern of the current link; an all-zero pattern becomes "255" in the link.
MascheraLampeggio MOSTRA_MASCHERA_32();
// The 16-step pattern (LINK_TEMPO_ON1, LINK_TEMPO_ON2); both "0" become "255" in the link.
MascheraLampeggio MOSTRA_MASCHERA_16();
// The same drawing, writing nothing: for a link whose two bytes are its on-time, not a pattern.
MascheraLampeggio CALCOLA_MASCHERA_16();

} // namespace shell
