/*
 * A list model that replaces its rows with a catalogue's entries only when the text or data of
 * some entry differs from what is shown. It compares entry by entry and in order.
 */
#include "linkeditor/point_list_model.h"

namespace linkeditor {

ModelloPunti::ModelloPunti(QObject* parent) : shell::PointListModel({}, parent) {}

void ModelloPunti::mostra(const links::CatalogoPunti& catalogo) {
    const std::vector<links::VocePunto>& voci = catalogo.voci();
    const std::vector<links::VoceElenco>& mostrate = righe();
    bool uguale = voci.size() == mostrate.size();
    for (size_t i = 0; uguale && i < voci.size(); ++i) uguale = voci[i].testo == mostrate[i].testo && voci[i].dato == mostrate[i].dato;
    if (!uguale) sostituisci(catalogo.elenco());
}

} // namespace linkeditor
