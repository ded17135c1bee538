#pragma once
// The link editor's two point catalogues, built from the project once per change of what the
// build reads and narrowed in memory by the name filters at each keystroke, without widgets.
// What each side gives is what the catalogue loaders give with every filter applied.

#include "links/point_catalogues.h"
#include "shell/combo_fillers.h"
#include "store/texts.h"

namespace linkeditor {

class CataloghiEditor {
public:
    // Builds the side from the project (the loaders, with its module filter) and narrows it into
    // PUNTI_TRASMITTENTI or PUNTI_UTILIZZATORI.
    void ricaricaComandi();
    void ricaricaUtilizzatori();
    // Narrows what was built by the side's name filters of the moment; builds it first when what
    // the build read has changed since: a row of the project (a save, a delete, a module editor
    // closed), the side's module filter, the editor being open, the texts' language.
    void filtraComandi();
    void filtraUtilizzatori();

private:
    // What a build read besides the name filters.
    struct Letto {
        links::VersioneDati dati;
        QString modulo;
        QString aperto;
        std::array<QString, store::kTestolSize> testi;
        bool operator==(const Letto&) const = default;
    };
    struct Lato {
        shell::CatalogoDaFiltrare catalogo;
        Letto letto;
        bool costruito = false;
    };
    static Letto lettoOra(const QString& modulo);

    Lato comandi_, utilizzatori_;
};

} // namespace linkeditor
