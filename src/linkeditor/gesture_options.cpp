/*
 * Builds the 44 gesture options once, from the swipe layout and a five-option pattern per key, and
 * answers the panel's questions from that table. IMPOSTA_OPZIONI_COLPI works out which keys can be
 * held. OPZIONE_VISIBILE, GESTO and GESTO_SCELTO_VALIDO take that result, and Option2_Click copies
 * GESTO's answer into the shared link fields.
 */
#include "linkeditor/gesture_options.h"

#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "store/point_queries.h"

namespace linkeditor {

namespace {

// The swipes as the panel lays them out: grid row, column, swipe option, hold option, swipe
// event. A held swipe is always its swipe's event + 16.
struct Striscia {
    // Options 0 to 11 are the swipes and 12 to 23 their held forms. The table follows panel order,
    // not option order: row 2, column 2 is option 6.
    int riga, colonna, opzione, opzioneTenuta, evento;
};
constexpr Striscia kStrisce[] = {
    {1, 1, 0, 12, 112}, {1, 2, 1, 13, 107}, {1, 3, 2, 14, 111},  {1, 4, 3, 15, 108},
    {2, 1, 4, 16, 105}, {2, 2, 6, 18, 106}, {2, 3, 5, 17, 110},  {2, 4, 7, 19, 109},
    {3, 1, 8, 20, 113}, {3, 2, 11, 21, 115}, {3, 3, 9, 23, 116}, {3, 4, 10, 22, 114},
};
constexpr int kTenutoStriscia = 16;

// Key k (1 to 4) has its five options at 24 + 5 (k - 1) onwards, in this order.
constexpr int kPrimaOpzioneTasti = 24;
struct OpzioneTasto {
    GenereGesto genere;
    int base;  // event = base + k
};
constexpr OpzioneTasto kTasto[] = {
    {GenereGesto::Pulsante, 0}, {GenereGesto::TastoTenuto, 8}, {GenereGesto::Colpo, 56},
    {GenereGesto::Colpo, 64},   {GenereGesto::Colpo, 72},
};
constexpr int kOpzioniPerTasto = 5;

std::array<OpzioneGesto, kOpzioniGesto> costruisci() {
    std::array<OpzioneGesto, kOpzioniGesto> t{};
    for (const Striscia& s : kStrisce) {
        t[s.opzione] = {s.opzione, s.evento, GenereGesto::Strisciato, 0, s.riga, s.colonna};
        t[s.opzioneTenuta] = {s.opzioneTenuta, s.evento + kTenutoStriscia, GenereGesto::Tenuto, 0, s.riga, s.colonna};
    }
    for (int k = 1; k <= 4; ++k)
        for (int j = 0; j < kOpzioniPerTasto; ++j) {
            // Key k's option j goes to index 24 + 5(k - 1) + j, so the keys fill 24 to 43.
            // Together with the swipes, every index is written exactly once. For k = 2, j = 1 this
            // gives index 30, event 8 + 2 = 10, TastoTenuto, row 2, column 2.
            const int i = kPrimaOpzioneTasti + kOpzioniPerTasto * (k - 1) + j;
            t[i] = {i, kTasto[j].base + k, kTasto[j].genere, k, j + 1, k};
        }
    return t;
}

bool indiceValido(int indice) { return indice >= 0 && indice < kOpzioniGesto; }

} // namespace

const std::array<OpzioneGesto, kOpzioniGesto>& OPZIONI_GESTO() {
    // The table is built on first use and kept for the rest of the run, and C++ runs this
    // initialisation only once.
    static const std::array<OpzioneGesto, kOpzioniGesto> tabella = costruisci();
    return tabella;
}

TastiTenuti IMPOSTA_OPZIONI_COLPI(const QString& codiceTrasmittente) {
    TastiTenuti tenuti{};
    for (int k = 1; k <= 4; ++k) {
        QString codice = codiceTrasmittente;
        store::LEGGI_TIPO_ING(codice, QString::number(k));
        // The reader answers through the shared store::TESTO_LETTO, so it is read straight after
        // each call, before the next key's read can replace it.
        tenuti[static_cast<size_t>(k - 1)] = store::TESTO_LETTO == QLatin1String("h");
    }
    return tenuti;
}

bool OPZIONE_VISIBILE(int indice, const TastiTenuti& tenuti) {
    if (!indiceValido(indice)) return false;
    const OpzioneGesto& o = OPZIONI_GESTO()[static_cast<size_t>(indice)];
    // Swipes have tasto 0, but the kind test short-circuits first, so tenuti is never indexed at
    // -1.
    return o.genere != GenereGesto::TastoTenuto || tenuti[static_cast<size_t>(o.tasto - 1)];
}

SceltaGesto GESTO(int indice, const TastiTenuti& tenuti, const QString& codiceTrasmittente) {
    // An invalid index gives all-empty fields, which Option2_Click treats as nothing chosen.
    if (!indiceValido(indice)) return {};
    const OpzioneGesto& o = OPZIONI_GESTO()[static_cast<size_t>(indice)];
    QString tipo;
    switch (o.genere) {
    case GenereGesto::Strisciato: tipo = QStringLiteral("e"); break;
    case GenereGesto::Tenuto: tipo = QStringLiteral("f"); break;
    case GenereGesto::Pulsante:
        tipo = tenuti[static_cast<size_t>(o.tasto - 1)] ? QStringLiteral("e") : QStringLiteral("g");
        break;
    case GenereGesto::TastoTenuto: tipo = QStringLiteral("h"); break;
    case GenereGesto::Colpo: tipo = QStringLiteral("d"); break;
    }
    const QString evento = QString::number(o.evento);
    // Example: index 24 (key 1 pressed, event 1) with tenuti[0] true gives {"1", "e", "24", code +
    // "/1"}.
    return {evento, tipo, QString::number(indice), codiceTrasmittente + QLatin1Char('/') + evento};
}

SceltaGesto Option2_Click(int indice, const TastiTenuti& tenuti, const QString& codiceTrasmittente) {
    const SceltaGesto s = GESTO(indice, tenuti, codiceTrasmittente);
    // Only an invalid index leaves selezione empty, and in that case the shared link fields are
    // left as they were.
    if (s.selezione.isEmpty()) return s;
    links::LINK_IN_TX = s.inTx;
    TIPOLOGIA_TRASMITTENTE = s.tipologia;
    links::LINK_SELEZIONE = s.selezione;
    links::LINK_IDENTIFICATIVO_TX = s.identificativoTx;
    return s;
}

std::optional<int> GESTO_SCELTO_VALIDO(const QString& gestoScelto, const TastiTenuti& tenuti) {
    bool ok = false;
    // Surrounding spaces are ignored, and empty or non-integer text fails. " 30 " gives 30 only
    // when key 2's hold option is offered.
    const int indice = gestoScelto.trimmed().toInt(&ok);
    if (!ok || !OPZIONE_VISIBILE(indice, tenuti)) return std::nullopt;
    return indice;
}

} // namespace linkeditor
