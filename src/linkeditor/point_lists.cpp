#include "linkeditor/point_lists.h"

#include "linkeditor/editor_state.h"
#include "store/texts.h"

namespace linkeditor {

namespace {

links::FiltriCatalogo filtri(const QString& modulo, const QString& includi, const QString& escludi) {
    links::FiltriCatalogo f;
    f.modulo = modulo;
    f.editorAperto = EDITOR_LINK_APERTO == QLatin1String("SI");
    f.includi = includi;
    f.escludi = escludi;
    f.lingua = store::LINGUA;
    return f;
}

} // namespace

links::FiltriCatalogo filtriComandi() { return filtri(FILTRO_RICERCA, FILTRO_INCLUDI_COMANDI, FILTRO_ESCLUDI_COMANDI); }

links::FiltriCatalogo filtriUtilizzatori() {
    return filtri(FILTRO_MODULO_UTILIZZATORI, FILTRO_INCLUDI_UTILIZZATORI, FILTRO_ESCLUDI_UTILIZZATORI);
}

void CataloghiEditor::ricaricaComandi() {
    comandi_.costruito = false;
    const links::FiltriCatalogo f = filtriComandi();
    const Chiave chiave = chiaveOra(f);
    links::CARICA_PUNTI_TRASMITTENTI(chiave.filtri);
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI(chiave.filtri);
    links::EVENTI_SPECIALI(chiave.filtri);
    comandi_.catalogo = shell::CatalogoDaFiltrare(std::move(links::PUNTI_TRASMITTENTI));
    comandi_.chiave = chiave;
    comandi_.costruito = true;
    comandi_.catalogo.filtra(links::PUNTI_TRASMITTENTI, f);
}

void CataloghiEditor::ricaricaUtilizzatori() {
    utilizzatori_.costruito = false;
    const links::FiltriCatalogo f = filtriUtilizzatori();
    const Chiave chiave = chiaveOra(f);
    links::CARICA_PUNTI_UTILIZZATORI(chiave.filtri);
    utilizzatori_.catalogo = shell::CatalogoDaFiltrare(std::move(links::PUNTI_UTILIZZATORI));
    utilizzatori_.chiave = chiave;
    utilizzatori_.costruito = true;
    utilizzatori_.catalogo.filtra(links::PUNTI_UTILIZZATORI, f);
}

void CataloghiEditor::filtraComandi() {
    const links::FiltriCatalogo f = filtriComandi();
    if (!comandi_.costruito || !(comandi_.chiave == chiaveOra(f))) return ricaricaComandi();
    comandi_.catalogo.filtra(links::PUNTI_TRASMITTENTI, f);
}

void CataloghiEditor::filtraUtilizzatori() {
    const links::FiltriCatalogo f = filtriUtilizzatori();
    if (!utilizzatori_.costruito || !(utilizzatori_.chiave == chiaveOra(f))) return ricaricaUtilizzatori();
    utilizzatori_.catalogo.filtra(links::PUNTI_UTILIZZATORI, f);
}

} // namespace linkeditor
