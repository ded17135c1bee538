#include "shell/combo_fillers.h"

#include "buslink/conversions.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"

namespace shell {

QString INTESTAZIONE_PENDENTE;
QString TESTO_INTESTAZIONE;

namespace {

int sospesi = 0;  // FiltriNomeSospesi alive

// The name filters apply while the link editor is open and no whole build is under way.
bool filtriNomeAttivi() { return sospesi == 0 && linkeditor::EDITOR_LINK_APERTO == QLatin1String("SI"); }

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

links::VocePunto voce(const QString& id, const QString& text, const QString& c2, const QString& c3, const QString& c4,
                      const QString& c5, const QString& c6, const QString& c7) {
    return {text, links::DATO_RIGA(id), false, {id, text, c2, c3, c4, c5, c6, c7}};
}

// Draws byte v on indicators `primo` to `primo` + 7, most significant bit first; the eighth is
// on only when exactly 1 is left (a value above 255 leaves more).
void disegnaByte(MascheraLampeggio& m, int primo, const QString& byte) {
    double v = buslink::VALORE_NUMERICO(byte);
    int k = primo;
    for (int bit = 128; bit >= 2; bit /= 2, ++k) {
        m.accesa[static_cast<size_t>(k)] = v >= bit;
        if (v >= bit) v -= bit;
    }
    m.accesa[static_cast<size_t>(k)] = v == 1;
}

// The drawing of `byte` on 8 indicators per byte; an all-zero pattern is drawn, and would be
// kept, as always on.
MascheraLampeggio calcola(QStringList byte, int visibili, int larghezza) {
    MascheraLampeggio m;
    m.visibili = visibili;
    m.larghezzaShape1 = larghezza;
    bool zero = true;
    for (const QString& b : byte) zero = zero && buslink::VALORE_NUMERICO(b) == 0;
    if (zero) {
        byte.fill(QStringLiteral("255"));
        m.scriveLink = true;
    }
    for (int i = 0; i < byte.size(); ++i) disegnaByte(m, 8 * i, byte[i]);
    m.byte = byte;
    return m;
}

} // namespace

void AGGIUNGI_COMANDO_LIBERO(links::PerFinestra per) {
    links::CATALOGO_COMANDI(per).aggiungi({TESTO_INTESTAZIONE, links::kDatoIntestazione, true, {}});
    INTESTAZIONE_PENDENTE = QStringLiteral("NO");
}

void AGGIUNGI_COMANDO_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                               const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                               links::PerFinestra per) {
    if (text.isEmpty()) return;
    // The name filters are the link editor's boxes: they narrow its own list, not the climate
    // window's.
    if (per == links::PerFinestra::EditorLink && filtriNomeAttivi() &&
        !passaFiltri(text, linkeditor::FILTRO_INCLUDI_COMANDI, linkeditor::FILTRO_ESCLUDI_COMANDI))
        return;
    if (INTESTAZIONE_PENDENTE == QLatin1String("SI")) AGGIUNGI_COMANDO_LIBERO(per);
    links::CATALOGO_COMANDI(per).aggiungi(voce(id, text, c2, c3, c4, c5, c6, c7));
}

void AGGIUNGI_UTILIZZATORE_FILTRATO(const QString& id, const QString& text, const QString& c2, const QString& c3,
                                    const QString& c4, const QString& c5, const QString& c6, const QString& c7) {
    if (text.isEmpty()) return;
    if (filtriNomeAttivi() &&
        !passaFiltri(text, linkeditor::FILTRO_INCLUDI_UTILIZZATORI, linkeditor::FILTRO_ESCLUDI_UTILIZZATORI))
        return;
    links::VocePunto v = voce(id, text, c2, c3, c4, c5, c6, c7);
    v.dato = 0;  // the user list carries no item data: the window reads the row
    links::PUNTI_UTILIZZATORI.aggiungi(std::move(v));
}

FiltriNomeSospesi::FiltriNomeSospesi() { ++sospesi; }
FiltriNomeSospesi::~FiltriNomeSospesi() { --sospesi; }

CatalogoDaFiltrare::CatalogoDaFiltrare(links::CatalogoPunti intero) : intero_(std::move(intero)) {
    minuscole_.reserve(static_cast<size_t>(intero_.size()));
    for (const links::VocePunto& v : intero_.voci()) minuscole_.push_back(v.intestazione ? QString() : v.testo.toLower());
}

void CatalogoDaFiltrare::comandi(links::CatalogoPunti& lista) const {
    filtra(lista, linkeditor::FILTRO_INCLUDI_COMANDI, linkeditor::FILTRO_ESCLUDI_COMANDI);
}

void CatalogoDaFiltrare::utilizzatori(links::CatalogoPunti& lista) const {
    filtra(lista, linkeditor::FILTRO_INCLUDI_UTILIZZATORI, linkeditor::FILTRO_ESCLUDI_UTILIZZATORI);
}

void CatalogoDaFiltrare::filtra(links::CatalogoPunti& lista, const QString& includi, const QString& escludi) const {
    lista.clear();
    const std::vector<links::VocePunto>& voci = intero_.voci();
    if (!filtriNomeAttivi() || (includi.isEmpty() && escludi.isEmpty())) {
        for (const links::VocePunto& v : voci) lista.aggiungi(v);
        return;
    }
    const QString in = includi.toLower(), out = escludi.toLower();
    // A whole build holds a heading only before an entry of its own section, so the heading
    // waiting when an entry passes is the one the fillers would have put before it.
    const links::VocePunto* intestazione = nullptr;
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

MascheraLampeggio MOSTRA_MASCHERA_32() {
    MascheraLampeggio m = calcola({links::LINK_STGIU, links::LINK_STSU, links::LINK_TGIU, links::LINK_TSU}, 32, 9756);
    if (m.scriveLink) links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = m.byte[0];
    return m;
}

MascheraLampeggio CALCOLA_MASCHERA_16() {
    return calcola({links::LINK_TEMPO_ON1, links::LINK_TEMPO_ON2}, 16, 7600);
}

MascheraLampeggio MOSTRA_MASCHERA_16() {
    MascheraLampeggio m = CALCOLA_MASCHERA_16();
    if (m.scriveLink) links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON2 = m.byte[0];
    return m;
}

} // namespace shell
