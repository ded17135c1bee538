#include "links/point_fillers.h"

#include "links/editor_context.h"

namespace links {

QString INTESTAZIONE_PENDENTE;
QString TESTO_INTESTAZIONE;

namespace {

int sospesi = 0;  // FiltriNomeSospesi alive

// The name filters apply while the link editor is open and no whole build is under way.
bool filtriNomeAttivi() { return sospesi == 0 && EDITOR_LINK_APERTO == QLatin1String("SI"); }

// Plain substring tests on the lowered text; an empty filter lets everything through. Both the
// fillers and CatalogoDaFiltrare judge an entry by this one test.
bool passaMinuscolo(const QString& minuscolo, const QString& includi, const QString& escludi) {
    if (!includi.isEmpty() && !minuscolo.contains(includi)) return false;
    if (!escludi.isEmpty() && minuscolo.contains(escludi)) return false;
    return true;
}

bool passaFiltri(const QString& text, const QString& includi, const QString& escludi) {
    if (includi.isEmpty() && escludi.isEmpty()) return true;
    return passaMinuscolo(text.toLower(), includi.toLower(), escludi.toLower());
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
                               PerFinestra per) {
    if (text.isEmpty()) return;
    // The name filters are the link editor's boxes: they narrow its own list, not the climate
    // window's.
    if (per == PerFinestra::EditorLink && filtriNomeAttivi() &&
        !passaFiltri(text, FILTRO_INCLUDI_COMANDI, FILTRO_ESCLUDI_COMANDI))
        return;
    if (INTESTAZIONE_PENDENTE == QLatin1String("SI")) AGGIUNGI_COMANDO_LIBERO(per);
    CATALOGO_COMANDI(per).aggiungi(voce(id, text, c2, c3, c4, c5, c6, c7));
}

void AGGIUNGI_UTILIZZATORE_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                                    const QString& c4, const QString& c5, const QString& c6, const QString& c7) {
    if (text.isEmpty()) return;
    if (filtriNomeAttivi() &&
        !passaFiltri(text, FILTRO_INCLUDI_UTILIZZATORI, FILTRO_ESCLUDI_UTILIZZATORI))
        return;
    VocePunto v = voce(id, text, c2, c3, c4, c5, c6, c7);
    v.dato = 0;  // the user list carries no item data: the window reads the row
    PUNTI_UTILIZZATORI.aggiungi(std::move(v));
}

FiltriNomeSospesi::FiltriNomeSospesi() { ++sospesi; }
FiltriNomeSospesi::~FiltriNomeSospesi() { --sospesi; }

CatalogoDaFiltrare::CatalogoDaFiltrare(CatalogoPunti intero) : intero_(std::move(intero)) {
    minuscole_.reserve(static_cast<size_t>(intero_.size()));
    for (const VocePunto& v : intero_.voci()) minuscole_.push_back(v.intestazione ? QString() : v.testo.toLower());
}

void CatalogoDaFiltrare::comandi(CatalogoPunti& lista) const {
    filtra(lista, FILTRO_INCLUDI_COMANDI, FILTRO_ESCLUDI_COMANDI);
}

void CatalogoDaFiltrare::utilizzatori(CatalogoPunti& lista) const {
    filtra(lista, FILTRO_INCLUDI_UTILIZZATORI, FILTRO_ESCLUDI_UTILIZZATORI);
}

void CatalogoDaFiltrare::filtra(CatalogoPunti& lista, const QString& includi, const QString& escludi) const {
    lista.clear();
    const std::vector<VocePunto>& voci = intero_.voci();
    if (!filtriNomeAttivi() || (includi.isEmpty() && escludi.isEmpty())) {
        for (const VocePunto& v : voci) lista.aggiungi(v);
        return;
    }
    const QString in = includi.toLower(), out = escludi.toLower();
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
