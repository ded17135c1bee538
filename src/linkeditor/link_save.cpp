/*
 * Saves a group of link records as one change. SCRIVI_GRUPPO restores each RecordLink into the
 * shared links::LINK_* fields and runs CERCA_LINK_E to learn whether its pair is free, taken by a
 * level setter or already linked, building a replacement plan with one entry per record. After at
 * most one question, a single SCRITTURA_UNICA first deletes the replaced rows and their comparator
 * partners, then restores and adds each record. A LinkRefused or DbError thrown inside it, from
 * ESTREMI_NEL_PROGETTO or the store, ends the whole write. RecordLink snapshots and restores the
 * fields through the kCampi table of addresses.
 */
#include "linkeditor/link_save.h"

#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/mode_encoding.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace linkeditor {

namespace {

using namespace links;

// corrente() reads these fields and ripristina() writes them back by position in this order, so a
// field added or moved here changes both at once.
QString* const kCampi[] = {
    &LINK_IDENTIFICATIVO_RX, &LINK_OUT_RX, &LINK_IDENTIFICATIVO_TX, &LINK_IN_TX, &LINK_OPZIONE, &LINK_MODO, &LINK_ON,
    &LINK_OFF, &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1,
    &LINK_TEMPO_ASP2, &LINK_NOTEE, &LINK_SOLO_SE, &LINK_MINUTO, &LINK_ORA, &LINK_GIORNO, &LINK_SETTIMANA,
    &LINK_DATO13, &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU, &LINK_MODO_COL, &LINK_VACC, &LINK_VSPE,
    &LINK_VPART, &LINK_PROG1, &LINK_PROG2, &LINK_NOME_VOCALE, &LINK_NUM_WIZARD, &LINK_SELEZIONE, &LINK_SPEC_9,
    &LINK_SPEC_10, &LINK_ON_LETTO, &LINK_OFF_LETTO, &LINK_NOTEE_LETTO, &LINK_TEMPO_ON1_LETTO,
    &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO, &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO,
    &LINK_TEMPO_ASP2_LETTO, &ID_UTILIZZATORE, &TIPOLOGIA_UTILIZZATORE,
};

// One plan entry per record, at the same index as the record: the row deleted before the record is
// added, and the wizard number and option the new row is given ("0" when there is none).
struct Sostituzione {
    int id = 0;                   // the row replaced, 0 for a new link
    std::optional<int> partner;   // the other row of the comparator it belongs to
    QString numeroWizard = QStringLiteral("0");
    QString opzioneWizard = QStringLiteral("0");
};

// What the replaced row keeps: its wizard, and the other row of its comparator, which goes with
// it (a level-setter row alone would hold the setter's pair for good). Only the comparator's own
// partner is taken: a climate row with the same mode string after an ordinary row stays.
Sostituzione leggiSostituito(int id) {
    Sostituzione s;
    s.id = id;
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select num_wizard, opzione_wizard From associazioni WHERE ID = ?"), {id});
    // A row that is not found keeps the defaults: wizard "0" and no partner.
    if (rs->Eof()) return s;
    const QString wiz = rs->Fields(QStringLiteral("num_wizard"));
    // An empty or "0" wizard number means no wizard, so the option is not carried over either.
    if (!wiz.trimmed().isEmpty() && wiz != QLatin1String("0")) {
        s.numeroWizard = wiz;
        s.opzioneWizard = rs->Fields(QStringLiteral("opzione_wizard"));
    }
    s.partner = PARTNER_COMPARATORE(id);
    return s;
}

} // namespace

void ESTREMI_NEL_PROGETTO() {
    for (const QString& estremo : {LINK_IDENTIFICATIVO_RX, LINK_IDENTIFICATIVO_TX}) {
        // The module code is the text before the first '/': "FFFEFF/3" gives "FFFEFF", the
        // gateway, which is skipped.
        const QString codice = estremo.section(QLatin1Char('/'), 0, 0).trimmed();
        if (codice.isEmpty() || codice.compare(QLatin1String("FFFEFF"), Qt::CaseInsensitive) == 0) continue;
        // Characters 5 and 6 reading "FF" mark a slot, such as "1234FF", which is refused even
        // when MODULO_NEL_PROGETTO finds that code.
        const bool slot = codice.mid(4, 2).compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0;
        if (!slot && store::MODULO_NEL_PROGETTO(codice)) continue;
        throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_ESTREMO_SENZA_MODULO).arg(estremo, codice));
    }
}

RecordLink RecordLink::corrente() {
    RecordLink r;
    // The values are copied, so later edits of the fields leave the record unchanged.
    for (const QString* c : kCampi) r.valori_.push_back(*c);
    return r;
}

void RecordLink::ripristina() const {
    size_t i = 0;
    for (QString* c : kCampi) *c = valori_.at(i++);
}

bool SCRIVI_GRUPPO(const std::vector<RecordLink>& righe, const std::function<bool()>& ancora) {
    // The flag is emptied first, so it reads "SI" only when this call gave up.
    SALVATAGGIO_ANNULLATO.clear();
    std::vector<Sostituzione> piano;
    bool esistenti = false;
    for (const RecordLink& r : righe) {
        // CERCA_LINK_E works on the current link, so each record is put back before its search;
        // ESITO_CERCA_LINK and ID_LINK then describe that record only.
        r.ripristina();
        CERCA_LINK_E();
        // A single row taken by a level setter refuses the whole group before anything is asked or
        // written.
        if (ESITO_CERCA_LINK == QLatin1String("IMPOSTA")) {
            platform::MsgBox(store::TESTOL[116], platform::vbOKOnly, store::TESTOL[113]);
            SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
            return false;
        }
        if (ESITO_CERCA_LINK == QLatin1String("ESISTE_GIA")) {
            esistenti = true;
            piano.push_back(leggiSostituito(ID_LINK));
        } else {
            piano.push_back(Sostituzione{});
        }
    }
    // One question covers every replaced row; when no row exists, nothing is asked and
    // RISPOSTA_UTENTE is not touched.
    if (esistenti) {
        RISPOSTA_UTENTE = platform::MsgBox(store::TESTOL[120], platform::vbYesNo);
        // ancora runs only after a Yes, because the modal question may have let the project change
        // meanwhile.
        if (RISPOSTA_UTENTE != platform::vbYes || (ancora && !ancora())) {
            SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
            return false;
        }
    }
    try {
        SCRITTURA_UNICA([&] {
            // All deletions come before any addition, so a new row never meets a row it replaces;
            // id 0 marks a new link with nothing to delete.
            for (const Sostituzione& s : piano) {
                if (s.id == 0) continue;
                CANCELLA_LINK(s.id);
                if (s.partner) CANCELLA_LINK(*s.partner);
            }
            for (size_t i = 0; i < righe.size(); ++i) {
                // The search loop left the last record current, so each record is restored again
                // before its check and addition; the last one stays current afterwards.
                righe[i].ripristina();
                ESTREMI_NEL_PROGETTO();
                QString wiz = piano[i].numeroWizard;
                QString opz = piano[i].opzioneWizard;
                AGGIUNGI_LINK(wiz, opz);
            }
        });
    } catch (const LinkRefused& e) {
        // Both error paths show the reason, set the flag and return false.
        platform::MsgBox(e.text(), platform::vbOKOnly, store::TESTOL[113]);
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return false;
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_LINK_NON_SALVATO) + e.text(), platform::vbOKOnly,
                         store::TESTOL[113]);
        SALVATAGGIO_ANNULLATO = QStringLiteral("SI");
        return false;
    }
    return true;
}

} // namespace linkeditor
