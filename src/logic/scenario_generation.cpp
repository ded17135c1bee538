/*
 * Turns the wizard's ticked rows into stored links for one scenario or path object. SALVA_SCENARIO
 * first checks that something is ticked, no programming run is under way and the times fit, plus
 * the host point for an existing object. For a new object it picks a host module point through
 * CERCA_OSPITE and asks the caller's callback. Then, inside one SCRITTURA_UNICA, it adds the
 * object, names the host point, drops the object's old links and regenerates them with
 * GENERA_SCENARIO or GENERA_PERCORSO. Each link is built in the shared LINK_* record: nuovoLink
 * resets and fills it, and AGGIUNGI_LINK_SCENARIO replaces any matching link and adds it.
 */
#include "logic/scenario_generation.h"

#include "buslink/receive.h"
#include "climate/clona_piano.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/wizard_objects.h"
#include "logic/shutter_generation.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QHash>

#include <algorithm>

namespace logic {

using namespace links;

namespace {

constexpr int kMassimoOrdinario = 255;     // older paths: whole seconds in one byte
constexpr int kMassimoDueByte = 65535;      // older scenarios: seconds over two bytes

QString n(int v) { return QString::number(v); }

// The decimal value of a box, an empty or unreadable box reading 0.
int valore(const QString& testo) {
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    // Negative and unreadable texts read 0 as well: " 12 " gives 12, while "-5" and "abc" give 0.
    return ok && v > 0 ? v : 0;
}

// Characters five and six of the module code in column 2.
QString tipo(const links::ElencoScenari& elenco, size_t i) { return elenco[i][2].mid(4, 2); }
bool virtuale(const links::ElencoScenari& elenco, size_t i) { return elenco[i][4] == QLatin1String("I_VIRT"); }
// Any flag other than "V", the empty one included, counts as the newer form.
bool nuovaGenerazione(const links::ElencoScenari& elenco, size_t i) { return elenco[i][5] != QLatin1String("V"); }
bool tipoIn(const QString& t, std::initializer_list<const char*> tipi) {
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

// The rows worked on are the smallest of three counts: the one declared in entry 0, the list
// entries after entry 0, and the window rows after element 0. For example 30, 25 and 19 give 19; a
// negative declared count gives 0.
size_t righeDa(const links::ElencoScenari& elenco, const RigheScenario& righe) {
    const size_t quante = elenco.empty() ? 0 : static_cast<size_t>(std::max(0, elenco[0][0].toInt()));
    return std::min({quante, elenco.empty() ? size_t{0} : elenco.size() - 1, righe.empty() ? size_t{0} : righe.size() - 1});
}

// Resets the link fields that the generators do not all set themselves; the OFF code is passed in,
// "8" for scenario rows and "9" for path rows.
void predefiniti(const QString& off) {
    const QString zero = QStringLiteral("0");
    LINK_ON = QStringLiteral("251");
    LINK_OFF = off;
    for (QString* f : {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2,
                       &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU, &LINK_VSPE, &LINK_VPART})
        *f = zero;
    LINK_SETTIMANA = QStringLiteral("11100000");
    LINK_SOLO_SE = QStringLiteral("00000000");
    LINK_GIORNO = QStringLiteral("000");
    LINK_MODO_COL = QStringLiteral("251");
    LINK_VACC = QStringLiteral("9");
}

// A fresh record for the link of row i from the object's host point: nothing another window
// or the programming run left in the current link reaches the row.
void nuovoLink(const links::ElencoScenari& elenco, size_t i, const QString& tx, const QString& inTx, const QString& off) {
    azzera_per_link();
    LINK_SELEZIONE.clear();
    LINK_IDENTIFICATIVO_TX = tx;
    LINK_IN_TX = inTx;
    predefiniti(off);
    // The receiver is the row's module code and output, joined by a slash.
    LINK_OUT_RX = elenco[i][1];
    LINK_IDENTIFICATIVO_RX = elenco[i][2] + QLatin1Char('/') + elenco[i][1];
    LINK_OPZIONE = QStringLiteral("E");
    LINK_NOME_VOCALE.clear();
}

// Splits seconds into a high and a low byte: 300 gives 1 and 44. The caps in TEMPO_NON_AMMESSO
// keep the high part within 255.
void tempoOrdinario(int secondi, QString& alto, QString& basso) {
    alto = n(secondi / 256);
    basso = n(secondi - (secondi / 256) * 256);
}

void tempoNuovo(int secondi, QString& alto, QString& basso) {
    const CoppiaTempo c = TEMPO_ESTESO(secondi);
    alto = n(c.alto);
    basso = n(c.basso);
}

// Whether module `codice` still has point `campo` (a deleted module's rows carry another code).
bool puntoPresente(const QString& codice, int campo) {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("SELECT count(*) FROM nick WHERE codice = ? AND CAST(campo AS INTEGER) = ?"), {codice, campo});
    return rs->Fields(0).toString().toInt() > 0;
}

} // namespace

Ospite CERCA_OSPITE(const links::ElencoScenari& elenco, const RigheScenario& righe) {
    const size_t quante = righeDa(elenco, righe);
    QHash<QString, int> visti;  // module code -> ordinal found (0 none)
    auto libero = [&](size_t i) {
        const QString codice = elenco[i][2];
        if (tipoIn(codice.mid(4, 2), {"16", "17", "67", "68", "69"})) return 0;
        if (visti.contains(codice)) return visti.value(codice);
        int ordinale = 0;
        // Points 13 to 16 are tried in order, and the first free one gives the ordinal campo - 8,
        // so 13 gives 5 and 16 gives 8. The result, 0 included, is cached per code, so each module
        // is queried once.
        for (int campo = 13; campo <= 16 && ordinale == 0; ++campo)
            if (PUNTO_LIBERO({codice, campo})) ordinale = campo - 8;
        visti.insert(codice, ordinale);
        return ordinale;
    };
    // Pass 1 looks only at ticked rows and pass 2 at any row, so a module with a ticked output is
    // preferred as host.
    for (int passo = 1; passo <= 2; ++passo) {
        for (size_t i = 1; i <= quante; ++i) {
            if (passo == 1 && !righe[i].on && !righe[i].off) continue;
            if (const int o = libero(i)) return {elenco[i][2], o};
        }
    }
    return {};
}

// Checks the delay and maximum of ON rows that are not virtual inputs; OFF rows and values are not
// checked. An older-form path row with a maximum of 300 returns the message with 300 and 255; an
// empty result means every time fits.
QString TEMPO_NON_AMMESSO(const QString& modo, const links::ElencoScenari& elenco, const RigheScenario& righe) {
    const bool percorso = modo == QLatin1String("PERCORSI");
    const size_t quante = righeDa(elenco, righe);
    for (size_t i = 1; i <= quante; ++i) {
        if (!righe[i].on || virtuale(elenco, i)) continue;
        const int massimo = nuovaGenerazione(elenco, i) ? kMassimoTempoEsteso : (percorso ? kMassimoOrdinario : kMassimoDueByte);
        for (const QString* box : {&righe[i].ritardo, &righe[i].tmax}) {
            const int t = valore(*box);
            if (t > massimo) return store::TESTO_EXTRA(store::EXTRA_WIZ_TEMPO_RIGA).arg(elenco[i][0].trimmed(), n(t), n(massimo));
        }
    }
    return {};
}

void IMPOSTA_PARAMETRI_DIMMER(const QString& valore) {
    LINK_STGIU = QStringLiteral("10");
    LINK_STSU = QStringLiteral("5");
    LINK_TGIU = QStringLiteral("1");
    LINK_TSU = QStringLiteral("1");
    LINK_MODO_COL = QStringLiteral("00000000");
    LINK_VACC = valore;
    LINK_VSPE = QStringLiteral("0");
    LINK_VPART = QStringLiteral("0");
}

void AGGIUNGI_LINK_SCENARIO(const QString& azione) {
    // Receivers of the extended form take their time bytes from the read-back copies.
    LINK_ORA = QStringLiteral("0");
    COPIA_TEMPI_LETTI();
    CERCA_LINK_E();
    // A comparator row replaced here takes its partner: half a comparator stays behind otherwise.
    if (ESITO_CERCA_LINK == QLatin1String("ESISTE_GIA")) CANCELLA_LINK_O_COMPARATORE(ID_LINK);
    QString numero = LINK_NUM_WIZARD;
    QString opzione = azione;
    AGGIUNGI_LINK(numero, opzione);
}

void GENERA_SCENARIO(const links::ElencoScenari& elenco, const RigheScenario& righe) {
    // The sender and the number are captured once, because nuovoLink and each add rewrite the
    // shared record; LINK_NUM_WIZARD is put back before every add.
    const QString tx = LINK_IDENTIFICATIVO_TX, inTx = LINK_IN_TX, numero = LINK_NUM_WIZARD;
    const size_t quante = righeDa(elenco, righe);
    for (size_t i = 1; i <= quante; ++i) {
        const RigaScenario& r = righe[i];
        if (!r.on && !r.off) continue;
        const QString t = tipo(elenco, i);
        const bool tipiA = tipoIn(t, {"65", "67", "68", "69"});
        auto salva = [&](const QString& azione) {
            LINK_NUM_WIZARD = numero;
            AGGIUNGI_LINK_SCENARIO(azione);
        };
        // A virtual input gets one timeless link per ticked state: ON with action 2 and OFF with
        // action 1.
        if (virtuale(elenco, i)) {
            for (const bool on : {true, false}) {
                if (on ? !r.on : !r.off) continue;
                nuovoLink(elenco, i, tx, inTx, QStringLiteral("8"));
                LINK_MODO = on ? QStringLiteral("000000002") : QStringLiteral("000000003");
                LINK_SETTIMANA = on ? QStringLiteral("00000101") : QStringLiteral("00000110");
                LINK_GIORNO = QStringLiteral("005");
                LINK_MODO_COL.clear();
                LINK_VACC.clear();
                salva(on ? QStringLiteral("2") : QStringLiteral("1"));
            }
            continue;
        }
        // OFF is written before ON.
        if (r.off) {
            nuovoLink(elenco, i, tx, inTx, QStringLiteral("8"));
            LINK_MODO = tipiA ? QStringLiteral("000001007C") : QStringLiteral("000001007");
            salva(QStringLiteral("1"));
        }
        if (r.on) {
            nuovoLink(elenco, i, tx, inTx, QStringLiteral("8"));
            const QString valoreRiga = r.valore.trimmed().isEmpty() ? QStringLiteral("0") : r.valore.trimmed();
            // The delay goes into the OFF time pair and the maximum into the ON pair, each in the
            // encoding of the receiver's form.
            if (nuovaGenerazione(elenco, i)) {
                LINK_MODO = tipiA ? QStringLiteral("000000002A") : QStringLiteral("000000002");
                tempoNuovo(valore(r.ritardo), LINK_TEMPO_OFF1, LINK_TEMPO_OFF2);
                tempoNuovo(valore(r.tmax), LINK_TEMPO_ON1, LINK_TEMPO_ON2);
                if (tipiA) IMPOSTA_PARAMETRI_DIMMER(valoreRiga);
            } else {
                LINK_MODO = QStringLiteral("000000102");
                LINK_SETTIMANA = QStringLiteral("00000000");
                tempoOrdinario(valore(r.ritardo), LINK_TEMPO_OFF1, LINK_TEMPO_OFF2);
                tempoOrdinario(valore(r.tmax), LINK_TEMPO_ON1, LINK_TEMPO_ON2);
                if (tipoIn(t, {"16", "17", "05"})) IMPOSTA_PARAMETRI_DIMMER(valoreRiga);
            }
            salva(QStringLiteral("2"));
        }
    }
}

// Writes one link with action 2 per ticked ON row; OFF ticks and virtual inputs get none.
void GENERA_PERCORSO(const links::ElencoScenari& elenco, const RigheScenario& righe) {
    const QString tx = LINK_IDENTIFICATIVO_TX, inTx = LINK_IN_TX, numero = LINK_NUM_WIZARD;
    const size_t quante = righeDa(elenco, righe);
    for (size_t i = 1; i <= quante; ++i) {
        const RigaScenario& r = righe[i];
        if (!r.on || virtuale(elenco, i)) continue;
        nuovoLink(elenco, i, tx, inTx, QStringLiteral("9"));
        LINK_MODO = QStringLiteral("000000101");
        if (nuovaGenerazione(elenco, i)) {
            tempoNuovo(valore(r.ritardo), LINK_TEMPO_OFF1, LINK_TEMPO_OFF2);
            tempoNuovo(valore(r.tmax), LINK_TEMPO_ON1, LINK_TEMPO_ON2);
        } else {
            // Older receivers take each time whole in the low field, which TEMPO_NON_AMMESSO keeps
            // within 255.
            LINK_TEMPO_ON1 = QStringLiteral("0");
            LINK_TEMPO_ON2 = n(valore(r.tmax));
            LINK_TEMPO_OFF1.clear();
            LINK_TEMPO_OFF2 = n(valore(r.ritardo));
            if (tipoIn(tipo(elenco, i), {"16", "17", "05"}))
                IMPOSTA_PARAMETRI_DIMMER(r.valore.trimmed().isEmpty() ? QStringLiteral("0") : r.valore.trimmed());
        }
        LINK_NUM_WIZARD = numero;
        AGGIUNGI_LINK_SCENARIO(QStringLiteral("2"));
    }
}

// Each failed check shows a message and returns before anything is written; the result tells the
// window whether to restart at step 1.
EsitoScenario SALVA_SCENARIO(const QString& modo, const QString& nome, OggettoScenario& oggetto,
                             const links::ElencoScenari& elenco, const RigheScenario& righe,
                             const PrimaDiScrivere& primaDiScrivere) {
    using store::TESTOL;
    const size_t quante = righeDa(elenco, righe);
    const bool percorso = modo == QLatin1String("PERCORSI");
    bool qualcosa = false;
    // For paths only ON ticks count.
    for (size_t i = 1; i <= quante && !qualcosa; ++i)
        qualcosa = righe[i].on || (!percorso && righe[i].off);
    if (!qualcosa) {
        platform::MsgBox(TESTOL[338], platform::vbOKOnly);
        return EsitoScenario::NienteSelezionato;
    }
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_PROGRAMMAZIONE), platform::vbOKOnly);
        return EsitoScenario::Rifiutato;
    }
    if (const QString tempo = TEMPO_NON_AMMESSO(modo, elenco, righe); !tempo.isEmpty()) {
        platform::MsgBox(tempo, platform::vbOKOnly);
        return EsitoScenario::Rifiutato;
    }
    // The name is trimmed and cut to 50 characters.
    const QString nomePulito = nome.trimmed().left(50);
    // The object is new when its number reads 0, so an empty, "0" or unreadable number all count
    // as new.
    const bool nuovo = valore(oggetto.numero) == 0;
    // An object whose host point cannot be read, or whose host module was deleted since, would
    // have its links leave from a point no module has: any module later given that number would
    // fire them.
    if (!nuovo && (oggetto.allocato.trimmed().isEmpty() || valore(oggetto.ris2) == 0 ||
                   !puntoPresente(oggetto.allocato, valore(oggetto.ris2) + 8))) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_SENZA_OSPITE), platform::vbOKOnly);
        return EsitoScenario::Rifiutato;
    }
    Ospite ospite;
    if (nuovo) {
        ospite = CERCA_OSPITE(elenco, righe);
        if (ospite.ordinale == 0) {
            platform::MsgBox(TESTOL[335], platform::vbOKOnly);
            return EsitoScenario::NessunaRisorsa;
        }
    }
    // The callback gets the new host's module, or an empty list for an existing object; false
    // stops the save.
    if (primaDiScrivere && !primaDiScrivere(nuovo ? QStringList{ospite.codice} : QStringList{})) return EsitoScenario::Rifiutato;
    // The window's last word may have waited: the host is picked again inside the write, and one
    // other than the point that word was given about means its module changed meanwhile.
    struct OspiteCambiato {};
    OggettoScenario dopo = oggetto;
    // The links are built in the shared current-link record, which the link editor open beside
    // holds its pair in: it gets the record back as it was, whatever the save does.
    const climate::StatoCondivisoProtetto recordCondiviso;
    try {
        // For a new object, ADD_wizz leaves the number in LINK_NUM_WIZARD, dopo keeps it, and the
        // host point takes the object's name.
        SCRITTURA_UNICA([&] {
            if (nuovo) {
                const Ospite ora = CERCA_OSPITE(elenco, righe);
                if (ora.codice != ospite.codice || ora.ordinale != ospite.ordinale) throw OspiteCambiato{};
                WIZZ_ALLOCATO = ospite.codice;
                WIZZ_RIS2 = n(ospite.ordinale);
                ADD_wizz(nomePulito, modo);
                dopo = {LINK_NUM_WIZARD, ospite.codice, n(ospite.ordinale)};
                MODIFICA_nick_per_wizz(ospite.codice, n(ospite.ordinale + 8), nomePulito, nomePulito);
            }
            WIZZ_ALLOCATO = dopo.allocato;
            WIZZ_RIS2 = dopo.ris2;
            LINK_NUM_WIZARD = dopo.numero;
            // The object's old links go before the new ones are generated, so a save replaces the
            // whole set. The sender input is ris2 + 16: ordinal 6 gives input 22 and the sender
            // code/22.
            CANCELLA_LINK_WIZZ(dopo.numero);
            azzera_per_link();
            LINK_IN_TX = n(valore(dopo.ris2) + 16);
            LINK_IDENTIFICATIVO_TX = dopo.allocato + QLatin1Char('/') + LINK_IN_TX;
            LINK_NUM_WIZARD = dopo.numero;
            if (percorso)
                GENERA_PERCORSO(elenco, righe);
            else
                GENERA_SCENARIO(elenco, righe);
        });
    } catch (const OspiteCambiato&) {
        store::AVVISA_CAMBIATI({ospite.codice}, store::NOME_FINESTRA(QStringLiteral("SCENARI")));
        return EsitoScenario::Rifiutato;
    } catch (const LinkRefused& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly);
        return EsitoScenario::Rifiutato;
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_NON_SALVATO) + e.text(), platform::vbOKOnly);
        return EsitoScenario::Rifiutato;
    }
    // The caller's object changes only after a successful write.
    oggetto = dopo;
    return EsitoScenario::Salvato;
}

} // namespace logic
