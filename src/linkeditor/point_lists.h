#pragma once
// The link editor's two point catalogues, built from the project once per change of what the
// build reads and narrowed in memory by the name filters at each keystroke, without widgets.
// What each side gives is what the catalogue loaders give with the editor's filters of the
// moment. Every road that refills the editor's lists comes through here.

#include "links/point_catalogues.h"
#include "shell/combo_fillers.h"

namespace linkeditor {

// The filters of each side as the editor's boxes hold them (editor_state.h), with the editor's
// open state and the texts' language: what the catalogue loaders are handed for its lists.
links::FiltriCatalogo filtriComandi();
links::FiltriCatalogo filtriUtilizzatori();

class CataloghiEditor {
public:
    // Builds the side from the project (the loaders, with its module filter) and narrows it into
    // PUNTI_TRASMITTENTI or PUNTI_UTILIZZATORI.
    void ricaricaComandi();
    void ricaricaUtilizzatori();
    // Narrows what was built by the side's name filters of the moment; builds it first when what
    // the build read has changed since: a row of the project (a save, a delete, a module editor
    // closed) or the side's filters other than the name filters (module number, the editor
    // being open, the texts' language).
    void filtraComandi();
    void filtraUtilizzatori();
    // Whether `voce` is an entry the side's build gives from the project as it is now, with the
    // filters its list was built with (the name filters only narrow a build, and leave its
    // entries as they are): a pick is a read. The build kept answers while no row of the project
    // changed since it was made; otherwise the side is built anew for the answer and kept, the
    // list on show left as it is until the next reload or keystroke. A build that fails throws
    // platform::DbError with the list on show as it was.
    bool comandoNelProgetto(const links::VocePunto& voce);
    bool utilizzatoreNelProgetto(const links::VocePunto& voce);

private:
    // What a build read: its filters (the name filters left aside) and the project's rows.
    struct Chiave {
        links::FiltriCatalogo filtri;
        links::VersioneDati dati;
        bool operator==(const Chiave&) const = default;
    };
    struct Lato {
        shell::CatalogoDaFiltrare catalogo;
        Chiave chiave;
        bool costruito = false;
    };
    static Chiave chiaveOra(const links::FiltriCatalogo& filtri) { return {filtri.interi(), links::versioneDati()}; }
    // The side built whole from the project with `chiave`'s filters into `lato`; `lista` (the
    // catalogue the loaders fill, which the window shows) is left as it was.
    static void costruisci(Lato& lato, const Chiave& chiave, links::CatalogoPunti& lista,
                           void (*carica)(const links::FiltriCatalogo&));
    static bool nelProgetto(Lato& lato, const links::VocePunto& voce, const links::FiltriCatalogo& filtri,
                            links::CatalogoPunti& lista, void (*carica)(const links::FiltriCatalogo&));

    Lato comandi_, utilizzatori_;
};

} // namespace linkeditor
