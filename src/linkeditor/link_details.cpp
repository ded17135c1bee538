#include "linkeditor/link_details.h"

#include "conversions/conversions.h"
#include "linkeditor/comparator_links.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/point_queries.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <cmath>

namespace linkeditor {

int ID_LINK_DETTAGLIO = 0;

namespace {

const QString kCodiceGateway = QStringLiteral("FFFEFF");
const QString kClasseGateway = QStringLiteral("VGW");

// Blanks (spaces) off both ends; other white space is part of a name.
QString senzaSpazi(const QString& s) {
    qsizetype inizio = 0, fine = s.size();
    while (inizio < fine && s[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && s[fine - 1] == QLatin1Char(' ')) --fine;
    return s.mid(inizio, fine - inizio);
}

QString campo(const std::vector<QString>& riga, size_t i) { return i < riga.size() ? riga[i] : QString(); }

// The Combo1 entry of channel `numero` (entry n - 1 holds channel n), -1 when Combo1 has none.
int voceCanale(const QString& numero, int canali) {
    const double n = conversions::VALORE_NUMERICO(numero);
    if (n != std::floor(n) || n < 1 || n > canali) return -1;
    return static_cast<int>(n) - 1;
}

} // namespace

SaltoComandante SCEGLI_COMANDANTE(const std::vector<QString>& riga, const QStringList& comandi, int canaliGateway) {
    SaltoComandante s;
    s.gestoScelto = campo(riga, 9);
    s.identificativoTx = campo(riga, 11);
    const QString mittente = campo(riga, 0);
    const QString tipo = campo(riga, 2);
    s.cercato = campo(riga, 10);
    if (tipo == QLatin1String("n") || tipo == QLatin1String("Q") || tipo == QLatin1String("T")) s.cercato = mittente;
    if (tipo == QLatin1String("E")) s.cercato = store::TESTOL[123] + campo(riga, 10);

    const QString cercato = senzaSpazi(s.cercato);
    const QString altro = senzaSpazi(mittente);
    for (int i = 0; i < comandi.size(); ++i) {
        const QString voce = senzaSpazi(comandi[i]);
        // A heading has no text, and a sender whose point is gone has no name: never a match.
        if (!voce.isEmpty() && (voce == cercato || voce == altro)) {
            s.indice = i;
            break;
        }
    }
    if (s.indice >= 0 && s.cercato.startsWith(kClasseGateway)) {
        s.canaleGateway = voceCanale(s.cercato.mid(kClasseGateway.size()), canaliGateway);
        return s;
    }
    // The command list holds the gateway channels as one entry, "VGW", while a channel's own name
    // reads "VGW  12" or whatever the installer gave it: by text a channel never matches. Its
    // identifier names it whatever it is called: that entry, then the channel in Combo1.
    const QString prefisso = kCodiceGateway + QLatin1Char('/');
    if (s.indice < 0 && s.identificativoTx.startsWith(prefisso, Qt::CaseInsensitive)) {
        s.indice = static_cast<int>(comandi.indexOf(kClasseGateway));
        if (s.indice >= 0) s.canaleGateway = voceCanale(s.identificativoTx.mid(prefisso.size()), canaliGateway);
    }
    return s;
}

int SCEGLI_COMANDATO(const QString& testo, const QStringList& utilizzatori) {
    return static_cast<int>(utilizzatori.indexOf(testo));
}

ComandoGateway CANALE_GATEWAY(int idPunto) {
    // The reader leaves its answers as they were when no row has the ID: start from nothing.
    store::CODICE_PUNTO.clear();
    store::NUMERO_FILO_PUNTO.clear();
    store::LEGGI_RIGA_ID_DI_COMANDO(idPunto);
    if (store::CODICE_PUNTO.compare(kCodiceGateway, Qt::CaseInsensitive) != 0) return {};
    ComandoGateway c;
    c.valido = true;
    c.notee = QString::number(idPunto);
    c.inTx = store::NUMERO_FILO_PUNTO;
    c.identificativoTx = kCodiceGateway + QLatin1Char('/') + c.inTx;
    return c;
}

DettagliLink LEGGI_DETTAGLI_LINK() {
    DettagliLink d;
    d.id = QString::number(ID_LINK_DETTAGLIO);
    links::CERCA_LINK_PER_ID(ID_LINK_DETTAGLIO);
    d.trovato = links::ESITO_CERCA_LINK != QLatin1String("NUOVO");
    d.descrizione = d.trovato ? links::DESCRIZIONE_LINK : store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(d.id);
    return d;
}

bool ELIMINA_LINK_DETTAGLIO(const std::function<bool()>& ancora) {
    if (platform::MsgBox(store::TESTOL[121], platform::vbYesNo, QString()) != platform::vbYes) return false;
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
    a.primaVisibile = righe == 0 ? 0 : std::min(da.primaVisibile, righe - 1);
    a.selezionata = da.selezionata < righe ? da.selezionata : -1;
    if (da.selezionata == 0 && list2Visibile && !cliccata.empty() && cliccata.front().spuntata && !altra.empty())
        altra.front().spuntata = false;
}

bool ALLINEA_DA(int origine, bool list2Visibile) { return origine == 2 || list2Visibile; }

} // namespace linkeditor
