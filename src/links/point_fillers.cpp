#include "links/point_fillers.h"

namespace links {

QString INTESTAZIONE_PENDENTE;
QString TESTO_INTESTAZIONE;

namespace {

// Plain substring tests on the lowered text; an empty filter lets everything through. Both the
// fillers and CatalogoDaFiltrare judge an entry by this one test.
bool passaMinuscolo(const QString& minuscolo, const QString& includi, const QString& escludi) {
    if (!includi.isEmpty() && !minuscolo.contains(includi)) return false;
    if (!escludi.isEmpty() && minuscolo.contains(escludi)) return false;
    return true;
}

bool passaFiltri(const QString& text, const FiltriCatalogo& filtri) {
    if (!filtri.filtraNomi()) return true;
    return passaMinuscolo(text.toLower(), filtri.includi.toLower(), filtri.escludi.toLower());
}

VocePunto voce(const QString& id, const QString& text, const QString& c2, const QString& c3, const QString& c4,
               const QString& c5, const QString& c6, const QString& c7) {
    return {text, DATO_RIGA(id), false, {id, text, c2, c3, c4, c5, c6, c7}};
}

} // namespace

void AGGIUNGI_COMANDO_LIBERO(PerFinestra per) {
    CATALOGO_COMANDI(per).aggiungi({TESTO_INTESTAZIONE, kDatoIntestazione, true, {}});
    INTESTAZIONE_PENDENTE = QStringLiteral("NO");
}

void AGGIUNGI_COMANDO_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                               const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                               const FiltriCatalogo& filtri, PerFinestra per) {
    if (text.isEmpty()) return;
    if (!passaFiltri(text, filtri)) return;
    if (INTESTAZIONE_PENDENTE == QLatin1String("SI")) AGGIUNGI_COMANDO_LIBERO(per);
    CATALOGO_COMANDI(per).aggiungi(voce(id, text, c2, c3, c4, c5, c6, c7));
}

void AGGIUNGI_UTILIZZATORE_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                                    const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                                    const FiltriCatalogo& filtri) {
    if (text.isEmpty()) return;
    if (!passaFiltri(text, filtri)) return;
    VocePunto v = voce(id, text, c2, c3, c4, c5, c6, c7);
    v.dato = 0;  // the user list carries no item data: the window reads the row
    PUNTI_UTILIZZATORI.aggiungi(std::move(v));
}

CatalogoDaFiltrare::CatalogoDaFiltrare(CatalogoPunti intero) : intero_(std::move(intero)) {
    minuscole_.reserve(static_cast<size_t>(intero_.size()));
    for (const VocePunto& v : intero_.voci()) minuscole_.push_back(v.intestazione ? QString() : v.testo.toLower());
}

void CatalogoDaFiltrare::filtra(CatalogoPunti& lista, const FiltriCatalogo& filtri) const {
    lista.clear();
    const std::vector<VocePunto>& voci = intero_.voci();
    if (!filtri.filtraNomi()) {
        for (const VocePunto& v : voci) lista.aggiungi(v);
        return;
    }
    const QString in = filtri.includi.toLower(), out = filtri.escludi.toLower();
    // A whole build holds a heading only before an entry of its own section, so the heading
    // waiting when an entry passes is the one the fillers would have put before it.
    const VocePunto* intestazione = nullptr;
    for (size_t i = 0; i < voci.size(); ++i) {
        if (voci[i].intestazione) {
            intestazione = &voci[i];
            continue;
        }
        if (!passaMinuscolo(minuscole_[i], in, out)) continue;
        if (intestazione) lista.aggiungi(*intestazione);
        intestazione = nullptr;
        lista.aggiungi(voci[i]);
    }
}

} // namespace links
