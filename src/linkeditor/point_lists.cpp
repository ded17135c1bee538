/*
 * Builds each side's point catalogue by running its loaders into the shared global list, moving
 * the result into a kept Lato and then putting back the list that was on show. A Chiave made of
 * the filters, without the name filters, plus the project's data version decides when a kept build
 * is stale. Filtering rebuilds only then; otherwise it narrows in memory into the global list.
 * nelProgetto answers membership from the kept whole build, rebuilding it with the filters that
 * build last used.
 */
#include "linkeditor/point_lists.h"

#include "linkeditor/editor_state.h"
#include "store/texts.h"

namespace linkeditor {

namespace {

links::FiltriCatalogo filtri(const QString& modulo, const QString& includi, const QString& escludi) {
    links::FiltriCatalogo f;
    f.modulo = modulo;
    // The open state is compared with the literal "SI"; any other value, empty included, counts as
    // closed.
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

namespace {

// The command side fills one list from three loaders, in this order. A throw from any of them
// reaches costruisci, which puts the shown list back.
void caricaComandi(const links::FiltriCatalogo& f) {
    links::CARICA_PUNTI_TRASMITTENTI(f);
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI(f);
    links::EVENTI_SPECIALI(f);
}

} // namespace

void CataloghiEditor::costruisci(Lato& lato, const Chiave& chiave, links::CatalogoPunti& lista,
                                 void (*carica)(const links::FiltriCatalogo&)) {
    // costruito is cleared first, so a throw from the loaders leaves the side unbuilt and the next
    // filtering or check rebuilds it.
    lato.costruito = false;
    // The shown list is moved aside and emptied so that the loaders fill a fresh list. It is put
    // back on both the normal path and the throwing path.
    links::CatalogoPunti mostrata = std::move(lista);
    lista.clear();
    try {
        carica(chiave.filtri);
    } catch (...) {
        lista = std::move(mostrata);
        throw;
    }
    // The loaded list becomes the kept catalogue before the shown list is restored. The key and
    // costruito are stored last, only after a build that succeeded.
    lato.catalogo = shell::CatalogoDaFiltrare(std::move(lista));
    lista = std::move(mostrata);
    lato.chiave = chiave;
    lato.costruito = true;
}

void CataloghiEditor::ricaricaComandi() {
    const links::FiltriCatalogo f = filtriComandi();
    costruisci(comandi_, chiaveOra(f), links::PUNTI_TRASMITTENTI, &caricaComandi);
    // Reloading always rebuilds, then narrows into the shown global list with the current name
    // filters.
    comandi_.catalogo.filtra(links::PUNTI_TRASMITTENTI, f);
}

void CataloghiEditor::ricaricaUtilizzatori() {
    const links::FiltriCatalogo f = filtriUtilizzatori();
    costruisci(utilizzatori_, chiaveOra(f), links::PUNTI_UTILIZZATORI, &links::CARICA_PUNTI_UTILIZZATORI);
    utilizzatori_.catalogo.filtra(links::PUNTI_UTILIZZATORI, f);
}

void CataloghiEditor::filtraComandi() {
    const links::FiltriCatalogo f = filtriComandi();
    // The key leaves out the name filters, so a keystroke in a name filter alone only narrows and
    // does not reload.
    if (!comandi_.costruito || !(comandi_.chiave == chiaveOra(f))) return ricaricaComandi();
    comandi_.catalogo.filtra(links::PUNTI_TRASMITTENTI, f);
}

void CataloghiEditor::filtraUtilizzatori() {
    const links::FiltriCatalogo f = filtriUtilizzatori();
    if (!utilizzatori_.costruito || !(utilizzatori_.chiave == chiaveOra(f))) return ricaricaUtilizzatori();
    utilizzatori_.catalogo.filtra(links::PUNTI_UTILIZZATORI, f);
}

bool CataloghiEditor::nelProgetto(Lato& lato, const links::VocePunto& voce, const links::FiltriCatalogo& filtri,
                                  links::CatalogoPunti& lista, void (*carica)(const links::FiltriCatalogo&)) {
    // A heading never counts as an entry of the project.
    if (voce.intestazione) return false;
    // The filters the list on show was built with: a module number still being typed has not
    // narrowed it yet.
    const links::FiltriCatalogo costruita = lato.costruito ? lato.chiave.filtri : filtri.interi();
    // The data version is read now, so any project change since the build forces a rebuild with
    // the same filters.
    const Chiave ora{costruita, links::versioneDati()};
    if (!lato.costruito || !(lato.chiave == ora)) costruisci(lato, ora, lista, carica);
    // Searches the whole build, not the narrowed list, using the entries' own equality.
    for (const links::VocePunto& v : lato.catalogo.intero().voci())
        if (v == voce) return true;
    return false;
}

bool CataloghiEditor::comandoNelProgetto(const links::VocePunto& voce) {
    return nelProgetto(comandi_, voce, filtriComandi(), links::PUNTI_TRASMITTENTI, &caricaComandi);
}

bool CataloghiEditor::utilizzatoreNelProgetto(const links::VocePunto& voce) {
    return nelProgetto(utilizzatori_, voce, filtriUtilizzatori(), links::PUNTI_UTILIZZATORI, &links::CARICA_PUNTI_UTILIZZATORI);
}

} // namespace linkeditor
