/*
 * Reads and writes the two `associazioni` rows of a comparator. Reading follows the first row to
 * its partner and takes the level setter from the partner's notee; the source list's item data are
 * matched to that notee through NOTEE_DA_SORGENTE. Saving first checks the setter through the
 * shared store::*_PUNTO fields and builds both rows. It then loads each row in turn into the
 * global links::LINK_* record so CERCA_LINK_E can report a clash, and collects the rows to delete.
 * Only after every question does it write the deletions and both rows inside one SCRITTURA_UNICA,
 * reloading each row into the global record just before it is written.
 */
#include "linkeditor/comparator_links.h"

#include "conversions/conversions.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/link_save.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <algorithm>
#include <vector>

namespace linkeditor {

namespace {

using store::TESTOL;

constexpr int kOffsetCanaleSorgente = 1000000;
const QString kCodiceGateway = QStringLiteral("FFFEFF");
const QString kModoSecondaRiga = QStringLiteral("01000000R");

struct RigaLetta {
    bool trovata = false;
    QString rx, modo, giorno, notee, numWizard, opzioneWizard;
};

// An ID with no row gives a default RigaLetta: trovata is false and every field is empty.
RigaLetta leggiRiga(int id) {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select identificativoRX, modo_, giorno, notee, num_wizard, opzione_wizard From associazioni WHERE ID = ?"),
        {id});
    if (rs->Eof()) return {};
    return {true, rs->Fields(0), rs->Fields(1), rs->Fields(2), rs->Fields(3), rs->Fields(4), rs->Fields(5)};
}

// 17 significant digits keep a stored ID exact; a whole value such as 12.0 prints as "12".
QString numero(double v) { return QString::number(v, 'g', 17); }

// The fields in which the two rows of a comparator differ.
struct Riga {
    QString modo, on, off, giorno, opzione, inTx, identificativoTx, notee;
};

// Fields not listed here stay as the editor set them, so both rows share them.
void metti(const Riga& r) {
    links::LINK_MODO = r.modo;
    links::LINK_ON = r.on;
    links::LINK_OFF = r.off;
    links::LINK_GIORNO = r.giorno;
    links::LINK_OPZIONE = r.opzione;
    links::LINK_IN_TX = r.inTx;
    links::LINK_IDENTIFICATIVO_TX = r.identificativoTx;
    links::LINK_NOTEE = r.notee;
}

EsitoComparatore rifiuta(const QString& testo) {
    platform::MsgBox(testo, platform::vbOKOnly, TESTOL[113]);
    return EsitoComparatore::Rifiutato;
}

bool confermaSostituzione() { return platform::MsgBox(TESTOL[120], platform::vbYesNo) == platform::vbYes; }

// Row `id` and its partner join the rows the save deletes.
void daCancellare(std::vector<int>& righe, int id) {
    if (std::find(righe.begin(), righe.end(), id) == righe.end()) righe.push_back(id);
    if (const auto p = PARTNER_COMPARATORE(id); p && std::find(righe.begin(), righe.end(), *p) == righe.end())
        righe.push_back(*p);
}

} // namespace

QString IMPOSTATORE_COMPARATORE(int id) {
    const RigaLetta r = leggiRiga(id);
    if (!r.trovata || links::RIGA_COMPARATORE(r.modo, r.giorno) != links::RigaComparatore::Prima) return {};
    const std::optional<int> p = links::PARTNER_COMPARATORE(id, r.rx, r.modo, r.giorno);
    return p ? leggiRiga(*p).notee : QString();
}

QString CARICA_IMPOSTATORE_COMPARATORE() {
    if (links::ID_LINK <= 0) return {};
    const QString s = IMPOSTATORE_COMPARATORE(links::ID_LINK);
    if (!s.isEmpty()) links::LINK_NOTEE_LETTO = s;
    return s;
}

// Gateway channels carry their ID plus 1000000 in the list data: 1000005 becomes "5", while 42
// stays "42".
QString NOTEE_DA_SORGENTE(int dato) {
    return QString::number(dato > kOffsetCanaleSorgente ? dato - kOffsetCanaleSorgente : dato);
}

int INDICE_SORGENTE(const links::Lista& sorgenti, const QString& notee) {
    bool ok = false;
    const int id = notee.trimmed().toInt(&ok);
    // A notee that is not a positive whole number is rejected before the search; " 5 " matches the
    // first item whose data is 5 or 1000005.
    if (!ok || id <= 0) return -1;
    for (size_t i = 0; i < sorgenti.size(); ++i)
        if (NOTEE_DA_SORGENTE(sorgenti[i].dato) == QString::number(id)) return static_cast<int>(i);
    return -1;
}

EsitoComparatore SALVA_COMPARATORE(const std::function<bool()>& ancora) {
    using namespace links;

    // The level setter: chosen, still in the project, and not the measuring point itself (that
    // second row would make the measuring pair a setter's pair, refused for good).
    const QString impostatore = LINK_NOTEE_LETTO.trimmed();
    const double idImpostatore = conversions::VALORE_NUMERICO(impostatore);
    if (impostatore.isEmpty() || idImpostatore <= 0) return rifiuta(TESTOL[115]);
    // Clearing first means a setter that is not found shows as an empty CODICE_PUNTO rather than
    // as the previous lookup's values.
    store::CODICE_PUNTO.clear();
    store::NUMERO_FILO_PUNTO.clear();
    store::CAMPO_PUNTO.clear();
    store::LEGGI_RIGA_ID_DI_COMANDO(idImpostatore);
    if (store::CODICE_PUNTO.isEmpty()) return rifiuta(store::TESTO_EXTRA(store::EXTRA_IMPOSTATORE_ASSENTE));
    QString inTxImpostatore = store::NUMERO_FILO_PUNTO;
    const double campo = conversions::VALORE_NUMERICO(store::CAMPO_PUNTO);
    // Outside the gateway, a field above 8 becomes field + 8 as the input: field 10 gives "18",
    // while field 8 or lower keeps the point's wire number.
    if (store::CODICE_PUNTO != kCodiceGateway && campo > 8) inTxImpostatore = numero(campo + 8);
    const QString txImpostatore = store::CODICE_PUNTO + QLatin1Char('/') + inTxImpostatore;
    if (txImpostatore == LINK_IDENTIFICATIVO_TX || idImpostatore == conversions::VALORE_NUMERICO(ID_TRASMITTENTE))
        return rifiuta(store::TESTO_EXTRA(store::EXTRA_IMPOSTATORE_UGUALE));

    const QString uscita = numero(conversions::VALORE_NUMERICO(LINK_OUT_RX));
    // modo_ is padded to two characters and its second character set to '1': "0" becomes "01", and
    // "05X" becomes "01X".
    QString modo = LINK_MODO;
    while (modo.size() < 2) modo += QLatin1Char('0');
    modo[1] = QLatin1Char('1');
    // The measuring point's row carries the output in LINK_ON; the setter's row carries it in
    // LINK_OFF, with a fixed modo_, option "a" and the setter's ID as notee.
    const Riga prima{modo, uscita, QStringLiteral("0"), QStringLiteral("004"), LINK_OPZIONE, LINK_IN_TX,
                     LINK_IDENTIFICATIVO_TX, ID_TRASMITTENTE};
    const Riga seconda{kModoSecondaRiga, QStringLiteral("0"), uscita, QStringLiteral("003"), QStringLiteral("a"),
                       inTxImpostatore, txImpostatore, impostatore};
    const QString selezione = LINK_SELEZIONE;

    // Every question before anything is written: a No anywhere leaves the project as it was.
    std::vector<int> cancellare;
    QString numeroWizard = QStringLiteral("0"), opzioneWizard = QStringLiteral("0");
    bool domandato = false;
    metti(prima);
    CERCA_LINK_E();
    if (ESITO_CERCA_LINK == QLatin1String("IMPOSTA")) return rifiuta(TESTOL[116]);
    if (ESITO_CERCA_LINK == QLatin1String("ESISTE_GIA")) {
        const int esistente = ID_LINK;
        if (!confermaSostituzione()) return EsitoComparatore::Annullato;
        domandato = true;
        daCancellare(cancellare, esistente);
        // A wizard's link stays the wizard's when it is replaced.
        const RigaLetta r = leggiRiga(esistente);
        if (!r.numWizard.isEmpty()) {
            numeroWizard = r.numWizard;
            opzioneWizard = r.opzioneWizard;
        }
    }
    metti(seconda);
    CERCA_LINK_E();
    const int esistente = ID_LINK;
    // The second row's clash may already be queued as the partner of the comparator the first row
    // replaces; it is then not asked about a second time.
    const bool giaTolta = std::find(cancellare.begin(), cancellare.end(), esistente) != cancellare.end();
    if (ESITO_CERCA_LINK != QLatin1String("NUOVO") && !giaTolta) {
        if (!confermaSostituzione()) return EsitoComparatore::Annullato;
        domandato = true;
        daCancellare(cancellare, esistente);
    }
    if (domandato && ancora && !ancora()) return EsitoComparatore::Annullato;

    try {
        // Deletions run first; then each row is loaded back into the record and written. A throw
        // at any step leaves none of this in the project.
        SCRITTURA_UNICA([&] {
            for (const int id : cancellare) CANCELLA_LINK(id);
            metti(prima);
            // Set again from the copy taken before the searches, so both rows are written with the
            // editor's selection.
            LINK_SELEZIONE = selezione;
            ESTREMI_NEL_PROGETTO();
            AGGIUNGI_LINK(numeroWizard, opzioneWizard);
            metti(seconda);
            LINK_SELEZIONE = selezione;
            ESTREMI_NEL_PROGETTO();
            // The setter's row never belongs to a wizard.
            QString nessunWizard = QStringLiteral("0"), nessunaOpzione = QStringLiteral("0");
            AGGIUNGI_LINK(nessunWizard, nessunaOpzione);
        });
    } catch (const LinkRefused& e) {
        return rifiuta(e.text());
    } catch (const platform::DbError& e) {
        // The rows are rolled back together; the installer learns the save did not happen.
        return rifiuta(store::TESTO_EXTRA(store::EXTRA_LINK_NON_SALVATO) + e.text());
    }
    return EsitoComparatore::Salvato;
}

} // namespace linkeditor
