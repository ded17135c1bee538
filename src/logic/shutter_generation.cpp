/*
 * Builds the links of the roller-shutter wizard over an ordered list of modules, in two modes:
 * "TAPP_71" (group "TA", times as byte pairs) and "TAPP" (group "0", times in seconds).
 * FASE4_ELABORA drives the run: it refuses on a running programming or too long a delay, checks
 * that no scenario object holds a point the run needs, renames each module through the editor
 * callback, checks the modules still exist, then, inside one write, checks the points again and
 * runs a generator. The generators fill the shared current-link record one link at a time
 * (nuovoLink, then link71 or link11) and hand it to salvaLink. salvaLink stores the link, or,
 * while piano_ is set by righePreviste, only appends its endpoints to a plan; OSPITE_PRESO uses
 * that plan to learn which points a run would reach.
 */
#include "logic/shutter_generation.h"

#include "buslink/receive.h"
#include "climate/clona_piano.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/opening.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace logic {

using namespace links;

namespace {

const QString kTapparelle = QStringLiteral("TAPPARELLE");

QString n(int v) { return QString::number(v); }

// The module's code from "Cod  " + code, or the text as it is when it has no such prefix.
QString codiceDa(const QString& tag) { return tag.startsWith(QLatin1String("Cod  ")) ? tag.mid(5) : tag; }

} // namespace

// Up to 25 s the low part is tenths with high part 0; above, high part 1 and low part the seconds
// minus 26. Example: 20 s gives {0, 200}, 30 s gives {1, 4}, and a negative time gives {0, 0}.
CoppiaTempo TEMPO_ESTESO(int secondi) {
    if (secondi > 25) return {1, secondi - 26};
    return {0, std::max(secondi, 0) * 10};
}

// Splits tenths into a flag and a byte: 200 gives {0, 200}, 300 gives {1, 44}.
CoppiaTempo RITARDO_IN_DECIMI(int decimi) {
    if (decimi <= 255) return {0, decimi};
    return {1, decimi - 256};
}

int RITARDO_MASSIMO(bool kx71, int moduli) {
    // With one module the only delay used is the first module's, which is 0, so only the cap of 60
    // applies.
    if (moduli <= 1) return 60;
    // KX71: (moduli - 1) * 10 * D tenths must stay below 512; KX11: (moduli - 1) * D seconds in a byte.
    const int massimo = kx71 ? 511 / (10 * (moduli - 1)) : 255 / (moduli - 1);
    // Example with 4 modules: KX71 gives 511 / 30 = 17; KX11 gives 255 / 3 = 85, capped to 60.
    return std::min(60, massimo);
}

// Returns 1-based indices ordered by bands of 100: a pass j takes, in list order, every index not
// yet taken whose top is below 1 + 100 * j. Example: tops {250, 0, 120} give {2, 3, 1}.
std::vector<int> ORDINA_PER_BANDE(const std::vector<int>& tops) {
    std::vector<int> ordine;
    std::vector<bool> preso(tops.size(), false);
    for (int j = 0; j <= 179; ++j) {
        const int limite = 1 + 100 * j;
        for (size_t i = 0; i < tops.size(); ++i) {
            if (preso[i] || tops[i] >= limite) continue;
            preso[i] = true;
            ordine.push_back(static_cast<int>(i) + 1);
        }
    }
    // Tops of 17901 or more fit no band and go last, in their list order.
    for (size_t i = 0; i < tops.size(); ++i)
        if (!preso[i]) ordine.push_back(static_cast<int>(i) + 1);
    return ordine;
}

void RINOMINA_CON_EDITORE(const QString& codice) {
    // The editor's own roller-shutter opening: it applies the names and presets, saves, and
    // returns however the editor goes (a save it refuses leaves it open to the installer).
    moduleeditor::APRI_EDITOR_TAPPARELLE(codice);
}

// Negative motor times and delays are kept as 0.
GenerazioneTapparelle::GenerazioneTapparelle(QString modo, std::vector<ModuloOrdinato> ordine, int tempoMotore, int ritardo)
    : modo_(std::move(modo)), ordine_(std::move(ordine)), tempoMotore_(std::max(tempoMotore, 0)),
      ritardo_(std::max(ritardo, 0)) {}

// Returns the message to show, or empty when the run may go on; nothing is written before this is
// checked.
QString GenerazioneTapparelle::RIFIUTO() const {
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return store::TESTO_EXTRA(store::EXTRA_WIZ_PROGRAMMAZIONE);
    const int moduli = static_cast<int>(ordine_.size());
    const int massimo = RITARDO_MASSIMO(modo_ == QLatin1String("TAPP_71"), moduli);
    if (ritardo_ > massimo) return store::TESTO_EXTRA(store::EXTRA_WIZ_RITARDO).arg(n(moduli), n(massimo));
    return {};
}

bool GenerazioneTapparelle::FASE4_ELABORA(const RinominaModulo& rinomina, const std::function<void(int)>& progresso) {
    const bool kx71 = modo_ == QLatin1String("TAPP_71");
    // Any other mode, or an empty order, ends the run with no message.
    if (!kx71 && modo_ != QLatin1String("TAPP")) return false;
    if (ordine_.empty()) return false;
    const QString rifiuto = RIFIUTO();
    if (!rifiuto.isEmpty()) {
        platform::MsgBox(rifiuto, platform::vbOKOnly, store::TESTOL[49]);
        return false;
    }
    progresso_ = progresso;
    // The counter restarts so the progress callback counts from 0; OSPITE_RIFIUTATO tells the
    // caller whether a refusal was over a point held by an object.
    CONTATORE_LINK = 0;
    OSPITE_RIFIUTATO = false;
    // Checked over every module before any editor opens, so a run that cannot finish renames
    // nothing.
    if (!nessunOspitePreso(QString())) return false;
    // The editor's name arrays start empty, so names of an earlier run reach no module.
    moduleeditor::TAPPARELLE_NOMI.fill(QString());
    moduleeditor::TAPPARELLE_NOMI_2.fill(QString());
    if (!rinominaTutti(rinomina)) {
        // Cleared on every way out so the editor is not left in roller-shutter mode.
        moduleeditor::MODO_TAPPARELLE.clear();
        return false;
    }
    // The renaming goes through the module editor, which a refused save leaves to the installer:
    // a module of the order deleted there gets no links, nor do the others, which hang on the
    // whole order.
    QStringList spariti;
    for (const ModuloOrdinato& m : ordine_)
        if (!store::MODULO_NEL_PROGETTO(codiceDa(m.codice))) spariti << codiceDa(m.codice);
    if (!spariti.isEmpty()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TAPP_MODULI_SPARITI).arg(spariti.join(QStringLiteral(", "))),
                         platform::vbExclamation);
        moduleeditor::MODO_TAPPARELLE.clear();
        return false;
    }
    // The links are built in the shared current-link record, which the link editor open beside
    // holds its pair in: it gets the record back as it was, whatever the write does.
    const climate::StatoCondivisoProtetto recordCondiviso;
    // The editor waits, and another window may have saved a scenario meanwhile: the points are
    // asked again inside the write, where nothing else can change them before the links go in.
    struct OspitePreso {
        QString messaggio;
    };
    try {
        // The deletion of the earlier group and the new links are one change: a run that cannot
        // write them all leaves the links of the building as they were.
        SCRITTURA_UNICA([&] {
            // Thrown out of the write before any row of this run is stored, and caught below to
            // show its message.
            if (QString ospite = OSPITE_PRESO(); !ospite.isEmpty()) throw OspitePreso{std::move(ospite)};
            if (kx71) {
                // KX71 links go to the "TA" group: the group number is set before CANCELLA_WIZZ
                // deletes the group's earlier links.
                LINK_NUM_WIZARD = QStringLiteral("TA");
                CANCELLA_WIZZ(QStringLiteral("TA"));
                GENERA_TAPPARELLE_71();
            } else {
                GENERA_TAPPARELLE();
            }
        });
    } catch (const OspitePreso& o) {
        // Set as nessunOspitePreso sets it, so the caller tells this refusal from the others.
        OSPITE_RIFIUTATO = true;
        platform::MsgBox(o.messaggio, platform::vbExclamation);
        return false;
    } catch (const LinkRefused& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, store::TESTOL[49]);
        return false;
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_NON_SALVATO) + e.text(), platform::vbOKOnly, store::TESTOL[49]);
        return false;
    }
    moduleeditor::MODO_TAPPARELLE.clear();
    return true;
}

// Runs the same generator as the write with piano_ pointing at a local list, so salvaLink records
// endpoints instead of storing links.
std::vector<EstremiLink> GenerazioneTapparelle::righePreviste() {
    std::vector<EstremiLink> righe;
    // The plan is built as the run builds its links, in the shared current-link record: it gets
    // the record back as it was.
    const climate::StatoCondivisoProtetto recordCondiviso;
    piano_ = &righe;
    // The destructor clears piano_ on every exit, an exception from the generator included, so
    // later salvaLink calls store links again.
    struct Fine {
        std::vector<EstremiLink>*& piano;
        ~Fine() { piano = nullptr; }
    } fine{piano_};
    if (modo_ == QLatin1String("TAPP_71"))
        GENERA_TAPPARELLE_71();
    else
        GENERA_TAPPARELLE();
    return righe;
}

// Returns the message naming the first point, of the lowest such module in the order, that this
// run would reach or name and that an object already holds; empty when none is held. A non-empty
// soloModulo limits the check to that module.
QString GenerazioneTapparelle::OSPITE_PRESO(const QString& soloModulo) {
    if (ordine_.empty()) return {};
    const std::vector<EstremiLink> righe = righePreviste();
    QStringList moduli;  // in the order, each once
    for (const ModuloOrdinato& m : ordine_) {
        const QString codice = codiceDa(m.codice);
        // Empty codes and repeated modules are skipped; comparison ignores case.
        if (codice.isEmpty() || moduli.contains(codice, Qt::CaseInsensitive)) continue;
        if (soloModulo.isEmpty() || codice.compare(soloModulo, Qt::CaseInsensitive) == 0) moduli << codice;
    }
    for (const QString& codice : moduli) {
        // Starts from the points of this module that the planned links reach.
        QSet<qint64> presi = PUNTI_RAGGIUNTI_DA(codice, righe).punti;
        QString nome;
        // A module may stand several times in the order: the names of each place add points, and
        // the label uses the name of its first place.
        for (int k = 1; k <= static_cast<int>(ordine_.size()); ++k) {
            const ModuloOrdinato& m = ordine_[static_cast<size_t>(k - 1)];
            if (codiceDa(m.codice).compare(codice, Qt::CaseInsensitive) != 0) continue;
            if (nome.isEmpty()) nome = m.nome;
            const NomiModulo nomi = nomiDi(k);
            for (int u = 1; u <= 8; ++u) {
                // A named output u takes point u + 8 and a named input u takes point u; the first
                // module's output 7 ("apre tutto") takes point 15.
                if (!nomi.uscite[static_cast<size_t>(u)].isEmpty()) presi.insert(u + 8);
                if (!nomi.ingressi[static_cast<size_t>(u)].isEmpty()) presi.insert(u);
            }
        }
        QList<qint64> campi(presi.begin(), presi.end());
        // Sorted so the message always names the lowest held point.
        std::sort(campi.begin(), campi.end());
        for (const qint64 campo : campi) {
            const QString numero = OGGETTO_SUL_PUNTO({codice, campo});
            if (numero.isEmpty()) continue;
            auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select nome From wizz WHERE ID = ?"), {numero});
            // The object's name from its wizz row, or its number when the row is gone.
            const QString oggetto = rs->Eof() ? numero : rs->Fields(0).toString().trimmed();
            const QString modulo = nome.isEmpty() ? codice : nome + QStringLiteral(" (") + codice + QLatin1Char(')');
            // The point is shown as its number minus 8, so point 15 is shown as 7; only the first
            // held point is reported.
            return store::TESTO_EXTRA(store::EXTRA_TAPP_PUNTO_OSPITE).arg(modulo, n(static_cast<int>(campo - 8)), oggetto);
        }
    }
    return {};
}

QString OSPITE_PRESO_DAL_MODULO(const QString& modo, const ModuloOrdinato& modulo) {
    // Behind a first module that is none of the project's: only the points the module takes
    // wherever it stands are asked about.
    GenerazioneTapparelle g(modo, {{QString(), QString()}, modulo}, 0, 0);
    return g.OSPITE_PRESO(codiceDa(modulo.codice));
}

// True when no point is held; on a database error or a held point it shows the message and returns
// false.
bool GenerazioneTapparelle::nessunOspitePreso(const QString& soloModulo) {
    QString ospite;
    try {
        ospite = OSPITE_PRESO(soloModulo);
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_NON_SALVATO) + e.text(), platform::vbOKOnly, store::TESTOL[49]);
        return false;
    }
    if (ospite.isEmpty()) return true;
    OSPITE_RIFIUTATO = true;
    platform::MsgBox(ospite, platform::vbExclamation);
    return false;
}

// The callback gets the running total: each renamed module counts 10 and each stored link 1; plan
// rows count nothing.
void GenerazioneTapparelle::conta(int quanti) {
    CONTATORE_LINK += quanti;
    if (progresso_) progresso_(CONTATORE_LINK);
}

// Names of the module at 1-based place k, indices 1 to 8: outputs 3 to 5 only in KX11 mode,
// outputs 7 and 8 only for the first module and named after it, output 6 always empty.
GenerazioneTapparelle::NomiModulo GenerazioneTapparelle::nomiDi(int k) const {
    const bool kx11 = modo_ == QLatin1String("TAPP");
    const QString& nome = ordine_[static_cast<size_t>(k - 1)].nome;
    const QString& primo = ordine_.front().nome;
    NomiModulo nomi;
    nomi.uscite[1] = nome + QStringLiteral(" Sale");
    nomi.uscite[2] = nome + QStringLiteral(" Scende");
    nomi.uscite[3] = kx11 ? nome + QStringLiteral(" primo colpo") : QString();
    nomi.uscite[4] = kx11 ? nome + QStringLiteral(" secondo colpo sale") : QString();
    nomi.uscite[5] = kx11 ? nome + QStringLiteral(" secondo colpo scende") : QString();
    nomi.uscite[7] = k == 1 ? primo + QStringLiteral(" apre tutto") : QString();
    nomi.uscite[8] = k == 1 ? primo + QStringLiteral(" chiude tutto") : QString();
    nomi.ingressi[1] = QStringLiteral("Comando ") + nome + QStringLiteral(" sale");
    nomi.ingressi[2] = QStringLiteral("Comando ") + nome + QStringLiteral(" scende");
    return nomi;
}

bool GenerazioneTapparelle::rinominaTutti(const RinominaModulo& rinomina) {
    // The editor sets the module's inputs by the wizard's kind: it gets this run's, not whatever
    // the home window's icons set since the wizard opened.
    const QString modoPrima = MODO_WIZARD;
    for (int k = 1; k <= static_cast<int>(ordine_.size()); ++k) {
        const QString codice = codiceDa(ordine_[static_cast<size_t>(k - 1)].codice);
        // The editors before this one waited: a scenario saved meanwhile on this module keeps its point.
        if (!nessunOspitePreso(codice)) return false;
        conta(10);
        store::MODULO_CORRENTE = codice;
        // The module type is the two characters after the code's first four.
        store::TIPO_MODULO = codice.mid(4, 2);
        shell::TIPO_MODULO_SCELTO = store::TIPO_MODULO;
        moduleeditor::MODO_TAPPARELLE = kTapparelle;
        const NomiModulo nomi = nomiDi(k);
        moduleeditor::TAPPARELLE_NOMI = nomi.uscite;
        moduleeditor::TAPPARELLE_NOMI_2 = nomi.ingressi;
        MODO_WIZARD = modo_;
        // With no callback the editor globals are still set, but nothing is opened.
        if (rinomina) rinomina(codice);
        MODO_WIZARD = modoPrima;
        moduleeditor::MODO_TAPPARELLE.clear();
    }
    return true;
}

// In plan mode only the endpoints are kept; otherwise an existing link between the same points is
// deleted first, so the new one replaces it.
void GenerazioneTapparelle::salvaLink(QString gruppo, const QString& opzione) {
    if (piano_) {
        // Receiver id and output, sender id, mode, day and notes, as the current record holds
        // them.
        piano_->push_back({LINK_IDENTIFICATIVO_RX, LINK_OUT_RX, LINK_IDENTIFICATIVO_TX, LINK_MODO, LINK_GIORNO, LINK_NOTEE});
        return;
    }
    conta(1);
    // CERCA_LINK_E sets ESITO_CERCA_LINK and ID_LINK for a link between the same two points.
    CERCA_LINK_E();
    // A comparator's measuring row replaced here takes the setter's row: left alone it would be
    // programmed as a setter of no comparator.
    if (ESITO_CERCA_LINK == QLatin1String("ESISTE_GIA")) CANCELLA_LINK_O_COMPARATORE(ID_LINK);
    QString o = opzione;
    AGGIUNGI_LINK(gruppo, o);
}

// KX71 links: the times are copied to their "letto" fields before the link is stored in group
// "TA".
void GenerazioneTapparelle::AGGIUNGI_LINK_TAPPARELLA(const QString& opzione) {
    COPIA_TEMPI_LETTI();
    salvaLink(QStringLiteral("TA"), opzione);
}

// Each of the six ON, OFF and wait times is copied to its "LETTO" field.
void COPIA_TEMPI_LETTI() {
    LINK_TEMPO_ON1_LETTO = LINK_TEMPO_ON1;
    LINK_TEMPO_ON2_LETTO = LINK_TEMPO_ON2;
    LINK_TEMPO_OFF1_LETTO = LINK_TEMPO_OFF1;
    LINK_TEMPO_OFF2_LETTO = LINK_TEMPO_OFF2;
    LINK_TEMPO_ASP1_LETTO = LINK_TEMPO_ASP1;
    LINK_TEMPO_ASP2_LETTO = LINK_TEMPO_ASP2;
}

// KX11 links go to group "0", with no copy of the times.
void GenerazioneTapparelle::SCRIVI_LINK_TAPPARELLE(const QString& opzione) { salvaLink(QStringLiteral("0"), opzione); }

namespace {
// A fresh record for the link from `tx` to `rx` ("code/number"): nothing another window or the
// programming run left in the current link reaches the row.
void nuovoLink(const QString& tx, const QString& rx, const QString& gruppo) {
    azzera_per_link();
    LINK_SELEZIONE.clear();
    LINK_IDENTIFICATIVO_TX = tx;
    // For "code/9" the commanding point is "9"; the same split gives the receiver's output.
    LINK_IN_TX = tx.section(QLatin1Char('/'), 1);
    LINK_IDENTIFICATIVO_RX = rx;
    LINK_OUT_RX = rx.section(QLatin1Char('/'), 1);
    LINK_NUM_WIZARD = gruppo;
}
} // namespace

// Fills one KX71 link: the motor pair goes to the ON times, the delay pair to the OFF times, wait
// times 0, then stores it.
void GenerazioneTapparelle::link71(const QString& tx, const QString& rx, const QString& opzione, const QString& modo,
                                   const QString& off, CoppiaTempo on, CoppiaTempo ritardo, const QString& nomeVocale) {
    nuovoLink(tx, rx, QStringLiteral("TA"));
    LINK_OPZIONE = opzione;
    LINK_MODO = modo;
    LINK_ON = QStringLiteral("251");
    LINK_OFF = off;
    LINK_TEMPO_ON1 = n(on.alto);
    LINK_TEMPO_ON2 = n(on.basso);
    LINK_TEMPO_OFF1 = n(ritardo.alto);
    LINK_TEMPO_OFF2 = n(ritardo.basso);
    LINK_TEMPO_ASP1 = QStringLiteral("0");
    LINK_TEMPO_ASP2 = QStringLiteral("0");
    LINK_SOLO_SE = QStringLiteral("00000000");
    LINK_SETTIMANA = QStringLiteral("11100000");
    LINK_MODO_COL = QStringLiteral("251");
    LINK_VACC = QStringLiteral("9");
    LINK_NOME_VOCALE = nomeVocale;
    AGGIUNGI_LINK_TAPPARELLA(QStringLiteral("0"));
}

// Ten links per module k, points written as "code/number", with c1 the first module's code.
void GenerazioneTapparelle::GENERA_TAPPARELLE_71() {
    const CoppiaTempo motore = TEMPO_ESTESO(tempoMotore_);
    const CoppiaTempo zero{0, 0};
    const CoppiaTempo dieci{0, 10};
    const QString c1 = codiceDa(ordine_.front().codice);
    // Running delay in tenths: module 1 gets 0, module k gets (k - 1) * 10 * ritardo_.
    int totale = 0;  // tenths of a second
    for (int k = 1; k <= static_cast<int>(ordine_.size()); ++k) {
        const QString ck = codiceDa(ordine_[static_cast<size_t>(k - 1)].codice);
        const QString& nome = ordine_[static_cast<size_t>(k - 1)].nome;
        // Example with ritardo_ 7: module 3 has totale 140, which gives {0, 140}.
        const CoppiaTempo ritardo = RITARDO_IN_DECIMI(totale);
        auto p = [](const QString& c, int numero) { return c + QLatin1Char('/') + n(numero); };
        const QString nm = QStringLiteral("000000013"), q = QStringLiteral("000000004"), tutti = QStringLiteral("000110001"),
                      proprio = QStringLiteral("000000011"), seq = QStringLiteral("000000002");
        const QString o8 = QStringLiteral("8"), o9 = QStringLiteral("9");
        // Points 1 and 2 drive their own outputs 1 and 2; points 9 and 10 drive them too, with the
        // voice names "Sale" and "Scende".
        link71(p(ck, 1), p(ck, 1), QStringLiteral("n"), nm, o8, motore, zero, {});
        link71(p(ck, 9), p(ck, 1), QStringLiteral("Q"), q, o9, motore, zero, nome + QStringLiteral(" Sale"));
        // Points 57 and 58 drive the first module's outputs 7 and 8 for one second
        // (TEMPO_ESTESO(1) is {0, 10}) and the module's own outputs 1 and 2 for the motor time.
        link71(p(ck, 57), p(c1, 7), QStringLiteral("n"), tutti, o8, dieci, zero, {});
        link71(p(ck, 57), p(ck, 1), QStringLiteral("n"), proprio, o8, motore, zero, {});
        link71(p(ck, 2), p(ck, 2), QStringLiteral("n"), nm, o8, motore, zero, {});
        link71(p(ck, 10), p(ck, 2), QStringLiteral("Q"), q, o9, motore, zero, nome + QStringLiteral(" Scende"));
        link71(p(ck, 58), p(c1, 8), QStringLiteral("n"), tutti, o8, dieci, zero, {});
        link71(p(ck, 58), p(ck, 2), QStringLiteral("n"), proprio, o8, motore, zero, {});
        // The first module's points 23 and 24 drive each module's outputs 1 and 2, each after its
        // own delay.
        link71(p(c1, 23), p(ck, 1), QStringLiteral("E"), seq, o8, motore, ritardo, {});
        link71(p(c1, 24), p(ck, 2), QStringLiteral("E"), seq, o8, motore, ritardo, {});
        // RIFIUTO keeps (moduli - 1) * 10 * ritardo_ at most 511, so every module's delay fits the
        // two parts of RITARDO_IN_DECIMI; the cap bounds the sum past the last module.
        totale = std::min(totale + 10 * ritardo_, 32000);
    }
}

// Fills one KX11 link: ON1 is 0, OFF1 and the wait times are empty, tempoOn2 and tempoOff2 are
// whole seconds, no weekdays set, then stores it.
void GenerazioneTapparelle::link11(const QString& tx, const QString& rx, const QString& opzione, const QString& modo,
                                   const QString& off, const QString& tempoOn2, const QString& tempoOff2,
                                   const QString& soloSe, const QString& nomeVocale) {
    nuovoLink(tx, rx, QStringLiteral("0"));
    LINK_OPZIONE = opzione;
    LINK_MODO = modo;
    LINK_ON = QStringLiteral("251");
    LINK_OFF = off;
    LINK_TEMPO_ON1 = QStringLiteral("0");
    LINK_TEMPO_ON2 = tempoOn2;
    LINK_TEMPO_OFF1.clear();
    LINK_TEMPO_OFF2 = tempoOff2;
    LINK_TEMPO_ASP1.clear();
    LINK_TEMPO_ASP2.clear();
    LINK_SOLO_SE = soloSe;
    LINK_SETTIMANA = QStringLiteral("00000000");
    LINK_NOME_VOCALE = nomeVocale;
    SCRIVI_LINK_TAPPARELLE(QStringLiteral("0"));
}

// Twelve links per module k, with times in whole seconds.
void GenerazioneTapparelle::GENERA_TAPPARELLE() {
    const QString t = n(tempoMotore_);
    const QString uno = QStringLiteral("1");
    const QString c1 = codiceDa(ordine_.front().codice);
    const QString o8 = QStringLiteral("8"), o9 = QStringLiteral("9");
    const QString s0 = QStringLiteral("00000000"), s1 = QStringLiteral("00100000");
    for (int k = 1; k <= static_cast<int>(ordine_.size()); ++k) {
        const QString ck = codiceDa(ordine_[static_cast<size_t>(k - 1)].codice);
        const QString& nome = ordine_[static_cast<size_t>(k - 1)].nome;
        // The delay of module k in seconds: with ritardo_ 5, module 3 gets "10".
        const QString ritardo = n((k - 1) * ritardo_);
        auto p = [](const QString& c, int numero) { return c + QLatin1Char('/') + n(numero); };
        // Points 1 and 2 drive their own outputs 1 and 2 for the motor time, with the voice names
        // "Sale" and "Scende".
        link11(p(ck, 1), p(ck, 1), QStringLiteral("t"), QStringLiteral("000000113"), o8, t, {}, s1, nome + QStringLiteral(" Sale"));
        link11(p(ck, 2), p(ck, 2), QStringLiteral("t"), QStringLiteral("000000113"), o8, t, {}, s1, nome + QStringLiteral(" Scende"));
        // Points 1 and 2 also drive output 3 for one second, and outputs 4 and 5 each for one
        // second.
        link11(p(ck, 1), p(ck, 3), QStringLiteral("t"), QStringLiteral("000000101"), o8, uno, {}, s0, {});
        link11(p(ck, 2), p(ck, 3), QStringLiteral("t"), QStringLiteral("000000101"), o8, uno, {}, s0, {});
        link11(p(ck, 1), p(ck, 4), QStringLiteral("t"), QStringLiteral("100010101"), o8, uno, {}, s1, {});
        link11(p(ck, 2), p(ck, 5), QStringLiteral("t"), QStringLiteral("100010101"), o8, uno, {}, s1, {});
        // Points 9 and 10 drive outputs 1 and 2 for the motor time.
        link11(p(ck, 9), p(ck, 1), QStringLiteral("T"), QStringLiteral("000000104"), o9, t, {}, s0, {});
        link11(p(ck, 10), p(ck, 2), QStringLiteral("T"), QStringLiteral("000000104"), o9, t, {}, s0, {});
        // Points 20 and 21 drive the first module's outputs 7 and 8.
        link11(p(ck, 20), p(c1, 7), QStringLiteral("E"), QStringLiteral("000010102"), o8, uno, {}, s0, {});
        link11(p(ck, 21), p(c1, 8), QStringLiteral("E"), QStringLiteral("000010102"), o8, uno, {}, s0, {});
        // The first module's points 23 and 24 drive each module's outputs 1 and 2 after its delay;
        // RIFIUTO keeps (moduli - 1) * ritardo_ within 255.
        link11(p(c1, 23), p(ck, 1), QStringLiteral("E"), QStringLiteral("000000102"), o8, t, ritardo, s0, {});
        link11(p(c1, 24), p(ck, 2), QStringLiteral("E"), QStringLiteral("000000102"), o8, t, ritardo, s0, {});
    }
}

} // namespace logic
