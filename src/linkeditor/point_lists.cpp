#include "linkeditor/point_lists.h"

#include "linkeditor/editor_state.h"

namespace linkeditor {

CataloghiEditor::Letto CataloghiEditor::lettoOra(const QString& modulo) {
    return {links::versioneDati(), modulo, EDITOR_LINK_APERTO, store::TESTOL};
}

void CataloghiEditor::ricaricaComandi() {
    comandi_.costruito = false;
    const Letto letto = lettoOra(FILTRO_RICERCA);
    {
        const shell::FiltriNomeSospesi interi;
        links::CARICA_PUNTI_TRASMITTENTI();
        links::CARICA_PUNTI_TRASMITTENTI_ESTESI();
        links::EVENTI_SPECIALI();
    }
    comandi_.catalogo = shell::CatalogoDaFiltrare(std::move(links::PUNTI_TRASMITTENTI));
    comandi_.letto = letto;
    comandi_.costruito = true;
    comandi_.catalogo.comandi(links::PUNTI_TRASMITTENTI);
}

void CataloghiEditor::ricaricaUtilizzatori() {
    utilizzatori_.costruito = false;
    const Letto letto = lettoOra(FILTRO_MODULO_UTILIZZATORI);
    {
        const shell::FiltriNomeSospesi interi;
        links::CARICA_PUNTI_UTILIZZATORI();
    }
    utilizzatori_.catalogo = shell::CatalogoDaFiltrare(std::move(links::PUNTI_UTILIZZATORI));
    utilizzatori_.letto = letto;
    utilizzatori_.costruito = true;
    utilizzatori_.catalogo.utilizzatori(links::PUNTI_UTILIZZATORI);
}

void CataloghiEditor::filtraComandi() {
    if (!comandi_.costruito || !(comandi_.letto == lettoOra(FILTRO_RICERCA))) return ricaricaComandi();
    comandi_.catalogo.comandi(links::PUNTI_TRASMITTENTI);
}

void CataloghiEditor::filtraUtilizzatori() {
    if (!utilizzatori_.costruito || !(utilizzatori_.letto == lettoOra(FILTRO_MODULO_UTILIZZATORI))) return ricaricaUtilizzatori();
    utilizzatori_.catalogo.utilizzatori(links::PUNTI_UTILIZZATORI);
}

} // namespace linkeditor
