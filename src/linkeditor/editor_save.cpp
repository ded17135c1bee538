// The save icon of the link editor: what is missing, the record built from the way and its
// panels, and the write through the link store.

#include "linkeditor/editor_controller.h"

#include "conversions/conversions.h"
#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/link_save.h"
#include "linkeditor/message_links.h"
#include "linkeditor/mode_encoding.h"
#include "links/analog_sources.h"
#include "links/editor_lists.h"
#include "links/link_record.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace linkeditor {

using namespace links;
using store::TESTOL;

namespace {

bool nuo() { return store::GENERAZIONE_PUNTO == QLatin1String("NUO"); }

CanaleRgb& canale(int n) { return n == 2 ? CANALE_RGB_2 : n == 3 ? CANALE_RGB_3 : CANALE_RGB_1; }

StatoModo statoModo(const std::array<bool, 3>& ricaricabile, bool check5, bool check6) {
    StatoModo s;
    s.condizioniSeAttive = CONDIZIONI_SE_ATTIVE == -1;
    s.variaColori = VARIA_COLORI == QLatin1String("SI");
    s.settaVariatore = SETTA_VARIATORE == QLatin1String("SI");
    s.tipologiaTrasmittente = TIPOLOGIA_TRASMITTENTE;
    s.eventoSuOff = check5;
    s.eventoSuOn = check6;
    s.invertito = INVERTITO == QLatin1String("1");
    s.ricaricabile = ricaricabile[0];
    s.passoPasso = PASSO_PASSO == QLatin1String("1");
    return s;
}

} // namespace

void ControlloreEditor::SALVA_LINK_MESSAGGI() {
    const FlagMessaggi flag{INVERTITO == QLatin1String("1"), SOLO_SPEGNE == QLatin1String("SI"),
                            SOLO_ACCENDE == QLatin1String("SI")};
    if (!PREPARA_LINK_MESSAGGI(TIPO_MODULO_SCELTO, flag)) {
        // A selection that would drop a ticked message is not stored at all.
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return;
    }
    SCRIVI_LINK();
    CONDIZIONI_SE_ATTIVE = 0;
    LINK_SOLO_SE = QStringLiteral("000000000000000000000000");
    RICARICO_OGGETTI();
    List1.clear();
    List2.clear();
    nascondi(QStringLiteral("List1"));
    nascondi(QStringLiteral("List2"));
}

void ControlloreEditor::SALVA_COMPARATORE() {
    // The setter picked is an entry of a list read earlier: checked against the file before the
    // write and again after each question, as the pair's entries are.
    if (impostatoreNelProgetto() &&
        linkeditor::SALVA_COMPARATORE([this] { return ancora() && impostatoreNelProgetto(); }) == EsitoComparatore::Salvato) {
        letturaCoppia_.AGGIORNA();
        return;
    }
    SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
    // Whatever refused, the list offered next is the file's.
    rileggiImpostatori();
}

void ControlloreEditor::AVVISA_COLLEGAMENTO_INCOMPLETO() {
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("IR")) {
        vista_->avvisoMancante(TESTOL[140], 4800, 4300, 5);
    } else if (PARTE_MANCANTE == QLatin1String("TUTTO")) {
        vista_->avvisoMancante(TESTOL[139], 6800, 4500, 0);
    } else if (PARTE_MANCANTE == QLatin1String("UTILIZZATORE")) {
        vista_->avvisoMancante(TESTOL[111], 2400, 3600, 5);
    } else if (PARTE_MANCANTE == QLatin1String("COMANDO")) {
        vista_->avvisoMancante(TESTOL[112], 8300, 3600, 6);
    } else if (PARTE_MANCANTE == QLatin1String("MODO")) {
        const bool gesti = visibile(QStringLiteral("Frame_gestur"));
        vista_->avvisoMancante(gesti ? TESTOL[140] + TESTOL[528] : TESTOL[140], 2400, 600, gesti ? 6 : 5);
    }
}

void ControlloreEditor::Image7_Click() {
    // A question or a popup below turns the event loop: a second click meanwhile saves nothing.
    if (occupato_) return;
    bool& occ = occupato_;
    occ = true;
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{occ};

    SALVATAGGIO_ANNULLATO.clear();
    if (LINK_NOTEE_LETTO.isEmpty() && MODO_SALVATAGGIO == QLatin1String("COMP")) {
        platform::MsgBox(TESTOL[115], platform::vbOKOnly, TESTOL[113]);
        return;
    }
    if (LINK_DA_CONFERMARE != QLatin1String("SI")) {
        AVVISA_COLLEGAMENTO_INCOMPLETO();
        return;
    }
    // Written only over the pair as it was read when it was chosen.
    if (!ancoraComeLetti()) {
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return;
    }
    vista_->applicaPannelliAperti();
    if (visibile(QStringLiteral("Frame19"))) {
        CANALE_RGB_1[3] = text9[0];
        CANALE_RGB_1[6] = text9[1];
    }
    if (visibile(QStringLiteral("Frame17"))) {
        const auto [attiva, disattiva] = vista_->soglie();
        LINK_ON = QString::number(attiva);
        LINK_OFF = QString::number(disattiva);
    }
    if (nuo())
        for (QString* f : {&LINK_VSPE, &LINK_VPART, &LINK_SPEC_9, &LINK_SPEC_10}) f->clear();
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("IR")) {
        SALVA_COLLEGAMENTO_IR();
    } else {
        nascondi(QStringLiteral("Frame_condizioni"));
        bool avanti = true;
        if (nuo())
            PREPARA_LINK_NUO();
        else
            avanti = PREPARA_LINK();
        if (avanti) SALVA_COLLEGAMENTO();
        // Unloaded during a box of the save: no reload, no "OK !".
        if (!vista_->caricata()) return;
        CONDIZIONI_SE_ATTIVE = 0;
        LINK_SOLO_SE = QStringLiteral("000000000000000000000000");
        RICARICO_OGGETTI();
    }
    if (!vista_->caricata()) return;
    if (SALVATAGGIO_ANNULLATO != QLatin1String("SI")) vista_->conferma();
    aggiorna();
}

bool ControlloreEditor::PREPARA_LINK() {
    LINK_OPZIONE = TIPOLOGIA_TRASMITTENTE;
    LINK_MODO = MODO_MODULO_VECCHIO(statoModo(ricaricabile, check5, check6), CARATTERE_MODO);
    LINK_SETTIMANA = SETTIMANA_LAMPEGGIO(LINK_SETTIMANA, TIPOLOGIA_UTILIZZATORE, check9);
    const QString& voc = LINK_NOME_VOCALE;
    if (voc == QLatin1String("MESSAGGI") || voc == QLatin1String("SMS") || voc == QLatin1String("DMX")) {
        if (!MESSAGGI_SPUNTATI(TIPO_MODULO_SCELTO, List1, links::List2)) {
            // Saving the previous selection would command messages the installer did not tick.
            platform::MsgBox(voc == QLatin1String("DMX") ? QStringLiteral("Non hai selezionato nessun canale") : TESTOL[346],
                             platform::vbOKOnly, TESTOL[263]);
            SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
            return false;
        }
        salvaMessaggi();
        LINK_NOME_VOCALE.clear();
        // The message link is written (or not) here: the dispatch would write it again.
        return false;
    }
    return true;
}

void ControlloreEditor::PREPARA_LINK_NUO() {
    LINK_OPZIONE = TIPOLOGIA_TRASMITTENTE;
    QString* tempi[] = {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2};
    QString* letti[] = {&LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO,
                        &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO};
    const QString& k = TIPOLOGIA_UTILIZZATORE;
    if (k == QLatin1String("I_VIRT") || k == QLatin1String("V_VIRT_INTERNO") || k == QLatin1String("V_VIRT_INTERNO_SEMPLICE")) {
        LINK_ORA = text12[0];
        for (size_t i = 0; i < 6; ++i) *letti[i] = *tempi[i] = text12[i + 1];
    } else {
        LINK_ORA = QString::number(static_cast<long long>(conversions::VALORE_NUMERICO(text13)));
        for (size_t i = 0; i < 6; ++i) *letti[i] = *tempi[i];
    }
    LINK_MODO = MODO_MODULO_NUOVO(statoModo(ricaricabile, check5, check6), CARATTERE_MODO, MODO_VARIATORE);
    // A stimulus link's settimana is its sub-kind code: no retrigger mark goes over it (its time
    // rows are not even shown).
    const bool sottotipo = MODO_SALVATAGGIO == QLatin1String("STIMOLO") || MODO_SALVATAGGIO == QLatin1String("STIMOLO_IMPOSTAZIONE");
    if (!sottotipo)
        LINK_SETTIMANA = SETTIMANA_RICARICHE(LINK_SETTIMANA, k, ricaricabile[0], ricaricabile[1], ricaricabile[2]);
}

void ControlloreEditor::SALVA_COLLEGAMENTO() {
    // A dimmer or RGB output's save writes its ordinary rows with the colour-channel values: a
    // comparator there would lose its level setter and still read "OK !". The way is not offered
    // for these outputs; a save that reaches here with it anyway writes nothing.
    if (TIPO_OPZIONE_LINK != 0 && MODO_SALVATAGGIO == QLatin1String("COMP")) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_COMPARATORE_VARIATORE), platform::vbOKOnly, TESTOL[113]);
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return;
    }
    if (TIPO_OPZIONE_LINK == 1) {
        const int c = CANALE_DEL_GRUPPO(1, LINK_OUT_RX);
        if (c > 0) {
            copiaCanale(c, true);
        } else {
            LINK_MODO_COL = QStringLiteral("00000000");
            if (unoDi7()) LINK_MODO_COL = IMPOSTA_CARATTERE_MODO(LINK_MODO_COL, 7, QLatin1Char('1'));
        }
        SCRIVI_LINK();
        return;
    }
    if (TIPO_OPZIONE_LINK == 4) {
        copiaCanale(1, true);
        SCRIVI_LINK();
        return;
    }
    if (TIPO_OPZIONE_LINK == 3) {
        SALVA_RGB();
        return;
    }
    const QString& m = MODO_SALVATAGGIO;
    if (m == QLatin1String("NORM") || m == QLatin1String("ANALgen") || m == QLatin1String("ANALscala") ||
        m == QLatin1String("STIMOLO") || m == QLatin1String("STIMOLO_IMPOSTAZIONE")) {
        SCRIVI_LINK();
    } else if (m == QLatin1String("COMP")) {
        salvaComparatore();
    } else {
        // No save mode: nothing is written, and the installer is not told it was.
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
    }
}

bool ControlloreEditor::unoDi7() const {
    const QString& k = TIPOLOGIA_TRASMITTENTE;
    return k == QLatin1String("V") || k == QLatin1String("A") || k == QLatin1String("K");
}

void ControlloreEditor::copiaCanale(int n, bool modoDalCanale) {
    const CanaleRgb& l = canale(n);
    QString* campi[] = {&LINK_VPART, &LINK_TSU, &LINK_STSU, &LINK_VACC, &LINK_TGIU, &LINK_STGIU, &LINK_VSPE};
    for (size_t i = 0; i < 7; ++i) *campi[i] = l[i];
    if (modoDalCanale) LINK_MODO = MODO_DA_CANALE(LINK_MODO, l[8]);
    QString col = QStringLiteral("00000000");
    if (l[9].mid(1, 1) == QLatin1String("1")) col = IMPOSTA_CARATTERE_MODO(col, 2, QLatin1Char('1'));
    if (l[9].mid(7, 1) == QLatin1String("1")) col = IMPOSTA_CARATTERE_MODO(col, 8, QLatin1Char('1'));
    if (unoDi7()) col = IMPOSTA_CARATTERE_MODO(col, 7, QLatin1Char('1'));
    LINK_MODO_COL = col;
}

bool ControlloreEditor::SCRIVI_LINK() {
    LINK_NOTEE = ID_TRASMITTENTE;
    if (!SCRIVI_GRUPPO({RecordLink::corrente()}, [this] { return ancora(); })) return false;
    letturaCoppia_.AGGIORNA();
    return true;
}

void ControlloreEditor::SALVA_RGB() {
    // The other two channels are the module's next two outputs, the very points the reader
    // takes them from.
    const QString codice = CODICE_UTILIZZATORE;
    const int uscita = static_cast<int>(conversions::VALORE_NUMERICO(LINK_OUT_RX));
    std::array<QString, 2> ids;
    for (int k = 1; k <= 2; ++k) {
        auto rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select ID From nick WHERE codice = ? AND campo = ? Order by ID"),
            {codice, QString::number(uscita + k + 8)});
        if (!rs->Eof()) ids[static_cast<size_t>(k - 1)] = rs->Fields(QStringLiteral("ID"));
    }
    if (ids[0].isEmpty() || ids[1].isEmpty()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_CANALI_RGB), platform::vbOKOnly, TESTOL[113]);
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return;
    }
    LINK_NOTEE = ID_TRASMITTENTE;
    copiaCanale(1, true);
    std::vector<RecordLink> righe{RecordLink::corrente()};
    const QString utilizzatore[] = {CODICE_UTILIZZATORE, LINK_OUT_RX, DESCRIZIONE_UTILIZZATORE, LINK_IDENTIFICATIVO_RX,
                                    TIPOLOGIA_UTILIZZATORE, ID_UTILIZZATORE};
    for (int k = 1; k <= 2; ++k) {
        store::LEGGI_RIGA_ID(conversions::VALORE_NUMERICO(ids[static_cast<size_t>(k - 1)]));
        CODICE_UTILIZZATORE = store::CODICE_PUNTO;
        LINK_OUT_RX = store::NUMERO_FILO_PUNTO;
        DESCRIZIONE_UTILIZZATORE = store::NICK_PUNTO;
        LINK_IDENTIFICATIVO_RX = CODICE_UTILIZZATORE + QLatin1Char('/') + LINK_OUT_RX;
        TIPOLOGIA_UTILIZZATORE = store::TIPOLOGIA_PUNTO;
        copiaCanale(k + 1, false);
        righe.push_back(RecordLink::corrente());
    }
    if (SCRIVI_GRUPPO(righe, [this] { return ancora(); })) letturaCoppia_.AGGIORNA();
    // The editor goes on with the point the installer chose.
    CODICE_UTILIZZATORE = utilizzatore[0];
    LINK_OUT_RX = utilizzatore[1];
    DESCRIZIONE_UTILIZZATORE = utilizzatore[2];
    LINK_IDENTIFICATIVO_RX = utilizzatore[3];
    TIPOLOGIA_UTILIZZATORE = utilizzatore[4];
    ID_UTILIZZATORE = utilizzatore[5];
}

void ControlloreEditor::SALVA_COLLEGAMENTO_IR() {
    LINK_MODO = MODO_INFRAROSSO(CARATTERE_MODO);
    LINK_TEMPO_ON1.clear();
    LINK_ON = QStringLiteral("251");
    LINK_OFF = QStringLiteral("9");
    LINK_IDENTIFICATIVO_TX = CODICE_TRASMITTENTE + QLatin1Char('/') + LINK_IN_TX;
    LINK_OPZIONE = TIPOLOGIA_TRASMITTENTE;
    SCRIVI_LINK();
    CONDIZIONI_SE_ATTIVE = 0;
    LINK_SOLO_SE = QStringLiteral("000000000000000000000000");
    RICARICO_OGGETTI();
    List1.clear();
    nascondi(QStringLiteral("List1"));
}

} // namespace linkeditor
