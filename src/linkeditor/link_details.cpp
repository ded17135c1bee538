/*
 * Finds the catalog entries that command and are commanded by a stored link, builds a gateway
 * command from a point, reads or deletes the link named by ID_LINK_DETTAGLIO, and keeps two
 * message lists in step. Modules match by trimmed, case-insensitive code and points by numeric
 * value. Empty text never matches.
 */
#include "linkeditor/link_details.h"

#include "conversions/conversions.h"
#include "linkeditor/comparator_links.h"
#include "links/gateway_channels.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <cmath>

namespace linkeditor {

// This is the link that LEGGI_DETTAGLI_LINK and ELIMINA_LINK_DETTAGLIO act on, so it must be set
// before either is called.
int ID_LINK_DETTAGLIO = 0;

namespace {

const QString kCodiceGateway = QStringLiteral("FFFEFF");
const QString kClasseGateway = QStringLiteral("VGW");

const QString kClasseGesti = QStringLiteral("GESTURE");

// A missing field reads as empty text, so short rows fall into the no-match paths instead of
// indexing out of range.
QString campo(const std::vector<QString>& riga, size_t i) { return i < riga.size() ? riga[i] : QString(); }

// Whether two point or event numbers are one number (as the program reads numbers); an empty
// text is no number.
bool stessoNumero(const QString& a, const QString& b) {
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() &&
           conversions::VALORE_NUMERICO(a) == conversions::VALORE_NUMERICO(b);
}

bool stessoModulo(const QString& a, const QString& b) {
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

SaltoComandante SCEGLI_COMANDANTE(const std::vector<QString>& riga, const links::CatalogoPunti& comandi,
                                  const links::Lista& canali) {
    SaltoComandante s;
    s.gestoScelto = campo(riga, 9);
    s.identificativoTx = campo(riga, 11);
    const QString codice = s.identificativoTx.section(QLatin1Char('/'), 0, 0);
    // The transmitter id is "module/point": the module is the text before the first '/', and the
    // point is everything after it.
    const QString punto = s.identificativoTx.section(QLatin1Char('/'), 1);
    const bool gateway = stessoModulo(codice, kCodiceGateway);
    for (int i = 0; i < comandi.size() && s.indice < 0; ++i) {
        const links::VocePunto& v = comandi[i];
        if (v.intestazione || !stessoModulo(v.colonne[6], codice)) continue;
        const QString& famiglia = v.colonne[5];
        // The conditional binds looser than ||. A gateway entry matches only by class VGW, while
        // any other module's entry matches by class GESTURE or by its point number. The loop stops
        // at the first match.
        if (gateway ? famiglia == kClasseGateway : famiglia == kClasseGesti || stessoNumero(v.colonne[2], punto)) s.indice = i;
    }
    if (s.indice >= 0 && gateway) {
        const double n = conversions::VALORE_NUMERICO(punto);
        // Only a whole channel number of 1 or more is looked up: "FFFEFF/3" gives channel 3, while
        // "FFFEFF/2.5" and "FFFEFF/0" give none.
        if (n == std::floor(n) && n >= 1) s.canaleGateway = links::VOCE_CANALE(canali, static_cast<long long>(n));
    }
    return s;
}

int SCEGLI_COMANDATO(int idLink, const links::CatalogoPunti& utilizzatori) {
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT identificativoRX, OUT_RX FROM associazioni WHERE ID = ?"),
                                               {idLink});
    if (rs->Eof()) return -1;
    const QString rx = rs->Fields(0).toString();
    const QString codice = rx.section(QLatin1Char('/'), 0, 0);
    const auto cerca = [&](const QString& uscita) {
        for (int i = 0; i < utilizzatori.size(); ++i)
            if (!utilizzatori[i].intestazione && stessoModulo(utilizzatori(6, i), codice) && stessoNumero(utilizzatori(2, i), uscita))
                return i;
        return -1;
    };
    const int u = cerca(rx.section(QLatin1Char('/'), 1));
    // The output written in identificativoRX is tried first, and OUT_RX is used only when that
    // finds no entry.
    return u >= 0 ? u : cerca(rs->Fields(1).toString());
}

ComandoGateway CANALE_GATEWAY(int idPunto) {
    // The reader leaves its answers as they were when no row has the ID: start from nothing.
    store::CODICE_PUNTO.clear();
    store::NUMERO_FILO_PUNTO.clear();
    store::LEGGI_RIGA_ID_DI_COMANDO(idPunto);
    // Only a point on the gateway module gives a valid command. Any other point, or a missing row,
    // gives an invalid one.
    if (store::CODICE_PUNTO.compare(kCodiceGateway, Qt::CaseInsensitive) != 0) return {};
    ComandoGateway c;
    c.valido = true;
    c.notee = QString::number(idPunto);
    c.inTx = store::NUMERO_FILO_PUNTO;
    // Example: point ID 57 on wire 3 gives notee "57", inTx "3" and identificativoTx "FFFEFF/3".
    c.identificativoTx = kCodiceGateway + QLatin1Char('/') + c.inTx;
    return c;
}

DettagliLink LEGGI_DETTAGLI_LINK() {
    DettagliLink d;
    d.id = QString::number(ID_LINK_DETTAGLIO);
    links::CERCA_LINK_PER_ID(ID_LINK_DETTAGLIO);
    // The search reports "NUOVO" when no link has this ID, and the description then becomes a
    // not-found text with the ID filled in.
    d.trovato = links::ESITO_CERCA_LINK != QLatin1String("NUOVO");
    d.descrizione = d.trovato ? links::DESCRIZIONE_LINK : store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(d.id);
    return d;
}

bool ELIMINA_LINK_DETTAGLIO(const std::function<bool()>& ancora) {
    if (platform::MsgBox(store::TESTOL[121], platform::vbYesNo, QString()) != platform::vbYes) return false;
    // Even after the user confirms, the optional check can still call the deletion off. An empty
    // function skips this check.
    if (ancora && !ancora()) return false;
    try {
        CANCELLA_LINK_O_COMPARATORE(ID_LINK_DETTAGLIO);
    } catch (const platform::DbError& e) {
        // Rolled back whole: the link (and a comparator's other row) is still there.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_LINK_NON_ELIMINATO) + e.text(), platform::vbOKOnly,
                         store::TESTOL[113]);
        return false;
    }
    return true;
}

void CLIC_LISTA_MESSAGGI(int origine, bool list2Visibile, links::Lista& l1, links::Lista& l2, PosizioneLista& p1,
                         PosizioneLista& p2) {
    const bool daUno = origine == 1;
    links::Lista& cliccata = daUno ? l1 : l2;
    links::Lista& altra = daUno ? l2 : l1;
    const PosizioneLista& da = daUno ? p1 : p2;
    PosizioneLista& a = daUno ? p2 : p1;
    const int righe = static_cast<int>(altra.size());
    // The other list takes the clicked list's scroll position and selection, clamped to its own
    // rows. With 3 rows, first visible 5 becomes 2, and selection 4 becomes -1 (none).
    a.primaVisibile = righe == 0 ? 0 : std::min(da.primaVisibile, righe - 1);
    a.selezionata = da.selezionata < righe ? da.selezionata : -1;
    // When list 2 is shown and the clicked list's selected first row is checked, the other list's
    // first row is unchecked.
    if (da.selezionata == 0 && list2Visibile && !cliccata.empty() && cliccata.front().spuntata && !altra.empty())
        altra.front().spuntata = false;
}

// Alignment applies to every click on list 2, but to clicks on list 1 only while list 2 is
// visible.
bool ALLINEA_DA(int origine, bool list2Visibile) { return origine == 2 || list2Visibile; }

} // namespace linkeditor
