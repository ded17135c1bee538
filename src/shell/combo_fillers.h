#pragma once
// The common fillers of the point catalogues and the blink-pattern indicators, without widgets:
// the fillers live with the catalogues (links/point_fillers.h) and are named here too; the link
// editor's blink panel draws what the mask routines compute.

#include "links/point_fillers.h"

#include <QString>
#include <QStringList>
#include <array>

namespace shell {

// The fillers (links/point_fillers.h), by their names in this namespace.
using links::INTESTAZIONE_PENDENTE;
using links::TESTO_INTESTAZIONE;
using links::AGGIUNGI_COMANDO_LIBERO;
using links::AGGIUNGI_COMANDO_FILTRATO;
using links::AGGIUNGI_UTILIZZATORE_FILTRATO;
using links::FiltriCatalogo;
using links::CatalogoDaFiltrare;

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
