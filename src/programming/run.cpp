// The programming run: its start, the fixed order of its steps with their checks and waits,
// and its end (closing broadcast, result, marks, copy of the programmed project).

#include "programming/corsa.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "platform/db_copy.h"
#include "platform/dialogs.h"
#include "programming/read_ahead.h"
#include "programming/run_state.h"
#include "project/preprogramming.h"
#include "project/project_files.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/speech.h"
#include "voice/vocabulary.h"
#include "voice/voice_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <iterator>
#include <utility>

namespace programming {

namespace {

constexpr int kAttesaPasso = 500;
constexpr int kAttesaFine = 100;
const QColor kNero(0, 0, 0);
const QColor kVerde(0, 192, 0);
const QColor kRosso(255, 0, 0);

using Routine = void (CorsaProgrammazione::*)();

// One step of the run: the loaders that fill the work table first, the phase, and what follows it.
struct Passo {
    Routine caricatori[2];
    Routine fase;
    bool controllo;
    bool attesa;
};

using C = CorsaProgrammazione;
const Passo kPassi[] = {
    {{&C::CARICA_ARRAY_attive}, &C::INVIA_RESET, true, false},                                      // 1
    {{&C::CARICA_NOMI_PUNTI, &C::CARICA_COLLEGAMENTI}, &C::INVIA_STRINGHE_COLLEGAMENTI, true, true},  // 2
    {{&C::CARICA_COLLEGAMENTI_VIRTUALI}, &C::INVIA_STRINGHE_COLLEGAMENTI_VIRTUALI, true, true},      // 3
    {{&C::CARICA_NOMI_PUNTI}, &C::INVIA_TESTI, false, true},                                       // 4
    {{&C::CARICA_TESTI_PUNTI}, &C::INVIA_CARD, true, true},                                        // 5
    {{&C::CARICA_ARRAY_attive}, &C::CONFIGURA_DISPLAY, true, true},                                // 6
    {{&C::CARICA_ARRAY_attive}, &C::INVIA_TIPOLOGIE_INGRESSI, true, false},                        // 7
    {{}, &C::INVIA_SET_GESTURE, false, false},                                                      // 8
    {{}, &C::INVIA_PERSONALIZZAZIONE_PARAMETRI, true, false},                                       // 9
    {{&C::CARICA_NOMI_PUNTI}, &C::INVIA_PARAMETRI_SINGOLI, true, false},                           // 10
    {{}, &C::INVIA_RECIPROCI, false, false},                                                        // 11
    {{}, &C::INVIA_PAROLE_8A_8F, false, false},                                                     // 12
    {{}, &C::INVIA_CONFIGURAZIONE_INGRESSI, false, false},                                          // 13
    {{}, &C::INVIA_CANALI_DALI, false, false},                                                      // 14
    {{&C::CARICA_COLLEGAMENTI}, &C::INVIA_GESTURE_2A_3A, false, false},                            // 15
    {{&C::CARICA_LOGICHE_HW}, &C::INVIA_GRUPPI, true, false},                                      // 16
    {{}, &C::INVIA_0801, false, false},                                                             // 17
    {{}, &C::INVIA_ASSOCIAZIONI, false, false},                                                     // 18
    {{}, &C::INVIA_COLLEGAMENTI_SPECIALI, false, false},                                            // 19
    {{&C::CARICA_ARRAY_attive_bis}, &C::INVIA_AVVISO_PRESENZA, true, false},                       // 20
    {{&C::CARICA_ARRAY_attive}, &C::INVIA_INGRESSI_SICUREZZA, true, false},                        // 21
    {{}, &C::PROGRAMMA_MODULI_IR, false, false},                                                    // 22
};

} // namespace

bool CorsaProgrammazione::CONTROLLO_SOSPENSIONE() {
    if (CONTA_SENZA_RISPOSTA <= 10 || NON_SOSPENDERE == -1) return false;
    const int risposta = platform::MsgBox(store::TESTOL[308], platform::vbYesNo, store::TESTOL[309]);
    if (risposta == platform::vbYes) return true;
    NON_SOSPENDERE = -1;
    return false;
}

void CorsaProgrammazione::PROGRAMMA_IMPIANTO() {
    fissaProgetto();
    vista_.mostraInizio();
    CONTA_SENZA_RISPOSTA = 0;
    // A run stopped on its way (the port gone in the middle of a frame) may have left the state
    // of the frame it was sending: none of it belongs to this run.
    STRINGA_IMPORTANTE = QStringLiteral("NO");
    IN_ATTESA_RISPOSTA = 0;
    NOME_MODULO_IN_INVIO.clear();
    CONTATORE_DIMMER_OLTRE = false;
    STRINGHE_DIMMER_CORTE = 0;
    FILE_NON_SCRITTI.clear();
    VOCALI_NON_CODIFICABILI.clear();
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    voice::STATO_COMANDI_VOCALI = QString::fromUtf8(voice::kNessunComandoVocale);
    vista_.mostraStato(store::TESTOL[449], kNero, true);
    vista_.mostraStato(store::TESTOL[59] + QStringLiteral("  SU COM ") + QString::number(buslink::PORTA_BUS), kNero, false);

    QString motivo;
    try {
        // A voice table that cannot be rebuilt whole stays as it was, and nothing goes to the
        // gateway copy or the bus: the modules and the gateway would hold different tables.
        const voice::EsitoVocali vocali = voice::RICOSTRUISCI_VOCALI();
        if (!vocali.riuscito) throw CorsaInterrotta{store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO) + vocali.errore};
        for (const voice::PuntoNonCodificabile& p : vocali.nonCodificabili) VOCALI_NON_CODIFICABILI << voice::DESCRIVI(p);
        // The gateway copy failing is shown by the routine itself; the plant is programmed anyway.
        project::AGGIUNGE_COLONNE();
        SALVA_NUMERAZIONE_SCENARI();
        vista_.mostraInfo(voice::STATO_VOCABOLARIO, voice::STATO_COMANDI_VOCALI, QString());
        NON_SOSPENDERE = 0;
        anticipati_.assign(std::size(kPassi), CaricoAnticipato{});
        const size_t passi = std::size(kPassi);
        for (size_t i = 0; i < passi; ++i) {
            const Passo& passo = kPassi[i];
            passo_ = static_cast<int>(i);
            caricaPasso(i);
            if (passo.fase) (this->*passo.fase)();
            if (passo.controllo && CONTROLLO_SOSPENSIONE()) break;
            // The next step's tables are read while the wait between the steps goes on. Tables
            // that cannot be read now are read again at their step, after the whole wait, where a
            // failure ends the run as it always did.
            if (passo.attesa) attese_->pausaCon(kAttesaPasso, [&] {
                if (i + 1 >= passi) return;
                try {
                    caricaPasso(i + 1);
                } catch (const platform::DbError&) {
                }
            });
        }
    } catch (const CorsaInterrotta& e) {
        motivo = e.motivo;
    } catch (const platform::DbError& e) {
        motivo = store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO) + e.text();
    }
    passo_ = -1;
    anticipati_.clear();
    chiusura(!motivo.isEmpty(), motivo);
}

void CorsaProgrammazione::caricaPasso(size_t passo) {
    if (passo >= anticipati_.size()) return;
    CaricoAnticipato& c = anticipati_[passo];
    if (c.stato == CaricoAnticipato::Stato::Fatto) return;
    if (c.stato == CaricoAnticipato::Stato::DaLeggere) {
        for (Routine caricatore : kPassi[passo].caricatori)
            if (caricatore) (this->*caricatore)();
    } else {
        // Read ahead: the same tables the loaders would leave now, as the run writes nothing to
        // the project between its steps.
        if (c.conFase) FASE_ARRAY = std::move(c.fase);
        if (c.conEsiti) {
            ESITI_MODULI = std::move(c.esiti);
            RIGHE_ESITI = c.righeEsiti;
        }
        if (c.conSlave) DISPLAY_SLAVE = std::move(c.slave);
        RIGHE_FASE = c.righeFase;
        trattenuta_->riproduci(c.vista);
        c = CaricoAnticipato{};
    }
    c.stato = CaricoAnticipato::Stato::Fatto;
}

void CorsaProgrammazione::anticipaCaricamenti() {
    if (passo_ < 0 || anticipati_.size() != std::size(kPassi)) return;
    // The tables of the current step stay as they are for the rest of it.
    TabellaTesti fase = FASE_ARRAY, esiti = ESITI_MODULI;
    const int righeFase = RIGHE_FASE, righeEsiti = RIGHE_ESITI;
    const QStringList slave = DISPLAY_SLAVE;
    trattenuta_->trattieni();
    try {
        for (size_t i = static_cast<size_t>(passo_) + 1; i < anticipati_.size(); ++i) {
            if (!kPassi[i].caricatori[0] && !kPassi[i].caricatori[1]) continue;
            if (anticipati_[i].stato != CaricoAnticipato::Stato::DaLeggere) continue;
            // Emptied first, to tell a table a loader filled from one it left as it was.
            FASE_ARRAY = TabellaTesti();
            ESITI_MODULI = TabellaTesti();
            DISPLAY_SLAVE.clear();
            for (Routine caricatore : kPassi[i].caricatori)
                if (caricatore) (this->*caricatore)();
            CaricoAnticipato& c = anticipati_[i];
            c.conFase = FASE_ARRAY.colonne() > 0;
            c.conEsiti = ESITI_MODULI.colonne() > 0;
            c.conSlave = !DISPLAY_SLAVE.isEmpty();
            c.fase = std::move(FASE_ARRAY);
            c.righeFase = RIGHE_FASE;
            c.esiti = std::move(ESITI_MODULI);
            c.righeEsiti = RIGHE_ESITI;
            c.slave = DISPLAY_SLAVE;
            c.vista = trattenuta_->prendi();
            c.stato = CaricoAnticipato::Stato::Anticipato;
        }
    } catch (const platform::DbError&) {
        // Every later step reads at its own time instead, where a failure ends the run as it
        // always did.
        for (size_t i = static_cast<size_t>(passo_) + 1; i < anticipati_.size(); ++i) anticipati_[i] = CaricoAnticipato{};
    }
    trattenuta_->rilascia();
    FASE_ARRAY = std::move(fase);
    ESITI_MODULI = std::move(esiti);
    RIGHE_FASE = righeFase;
    RIGHE_ESITI = righeEsiti;
    DISPLAY_SLAVE = slave;
}

void CorsaProgrammazione::chiusura(bool interrotta, QString motivo) {
    vista_.mostraStriscia();
    attese_->pausa(kAttesaFine);
    // The modules stay silent until they hear the closing broadcast: a run whose broadcast
    // cannot go out has not ended on the bus, whatever its frames did. A run already stopped
    // keeps the reason it stopped for.
    if (!INVIA_FINE_PROGRAMMAZIONE() && !interrotta) {
        interrotta = true;
        motivo = store::TESTO_EXTRA(store::EXTRA_PROG_FINE_NON_INVIATA);
    }
    vista_.mostraBarra(0, false);
    vista_.mostraFase(QString(), false);
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();
    vista_.mostraFine();
    if (interrotta) {
        // Nothing is cleared or copied: the plant holds only part of the project.
        vista_.mostraStato(store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA), kRosso, false);
        platform::MsgBox(motivo, platform::vbCritical);
        emit finita();
        return;
    }
    const bool fallimenti = CONTA_SENZA_RISPOSTA > 0;
    vista_.mostraStato(fallimenti ? store::TESTOL[450] : store::TESTOL[60], fallimenti ? kRosso : kVerde, false);
    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();
    if (!fallimenti) {
        try {
            AZZERA_MODIFICATI();
        } catch (const platform::DbError& e) {
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_MARCHE) + e.text(), platform::vbCritical);
        }
    }
    copiaUltimaCaricata();
    if (CONTATORE_DIMMER_OLTRE) platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_CONTATORE_DIMMER), platform::vbExclamation);
    for (const QString& file : FILE_NON_SCRITTI)
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_FILE_NON_SCRITTO) + file, platform::vbExclamation);
    if (STRINGHE_DIMMER_CORTE > 0)
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_DIMMER_CORTA).arg(STRINGHE_DIMMER_CORTE), platform::vbExclamation);
    if (!VOCALI_NON_CODIFICABILI.isEmpty())
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCALE_NON_CODIFICABILI) + VOCALI_NON_CODIFICABILI.join(QLatin1Char('\n')),
                         platform::vbExclamation);
    emit finita();
}

void CorsaProgrammazione::AZZERA_MODIFICATI() {
    // The modules of table attive to which no frame went unanswered since the list was loaded.
    QSet<QString> puliti;
    for (int d = 1; d <= RIGHE_ESITI; ++d)
        if (ESITI_MODULI.cella(1, d).isEmpty()) puliti.insert(ESITI_MODULI.cella(0, d));
    const auto azzera = [&](const QString& sql, const QString& colonnaCodice, const QString& colonnaSegno) {
        auto rs = db_.OpenRecordset(sql);
        if (rs->Eof() && rs->Bof()) return false;
        for (; !rs->Eof(); rs->MoveNext())
            if (puliti.contains(rs->Fields(colonnaCodice).toString().left(6))) rs->Fields(colonnaSegno) = QString();
        rs->Update();
        return true;
    };
    db_.Transaction([&] {
        azzera(QStringLiteral("Select * From attive WHERE Modificato LIKE 'Pg'"), QStringLiteral("codice"), QStringLiteral("Modificato"));
        if (!azzera(QStringLiteral("Select * From associazioni  Order by ID"), QStringLiteral("identificativoRX"), QStringLiteral("PROG")))
            return;
        azzera(QStringLiteral("Select * From logiche_HW  Order by ID"), QStringLiteral("codice"), QStringLiteral("PROG"));
    });
}

void CorsaProgrammazione::copiaUltimaCaricata() {
    const QString cartella = cartellaProgetto() + QStringLiteral("/ULTIMA CARICATA");
    const QString nome = nomeProgetto() + QStringLiteral(".KRJ");
    const QString copia = cartella + QLatin1Char('/') + nome;
    const QString nuova = cartella + QStringLiteral("/.") + nome + QStringLiteral(".nuova");
    try {
        if (!QDir().mkpath(cartella)) throw platform::DbError(cartella);
        QFile::remove(nuova);
        // Through SQLite, from the file as the run left it: checked whole and on disk before it
        // takes the old copy's place.
        platform::DatabaseCopy copiatore;
        if (copiatore.start(db_.path(), nuova) != platform::DatabaseCopy::Outcome::Copied ||
            copiatore.finish() != platform::DatabaseCopy::Outcome::Copied) {
            QFile::remove(nuova);
            throw platform::DbError(copiatore.error().isEmpty() ? nuova : copiatore.error());
        }
        // The new copy takes the old one's place in one step; the older files go only then.
        if (std::rename(QFile::encodeName(nuova).constData(), QFile::encodeName(copia).constData()) != 0) {
            QFile::remove(nuova);
            throw platform::DbError(copia);
        }
        const QDir dir(cartella);
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (f != nome) QFile::remove(dir.filePath(f));
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_ULTIMA_CARICATA) + e.text(), platform::vbExclamation);
    }
}

void CorsaProgrammazione::fissaProgetto() {
    cartella_.clear();
    const QString cartella = cartellaProgetto();
    nome_ = nomeProgetto();
    cartella_ = cartella;
}

QString CorsaProgrammazione::cartellaProgetto() const {
    if (!cartella_.isEmpty()) return cartella_;
    const QString file = db_.path();
    return file.isEmpty() ? store::CARTELLA_PROGETTO : QFileInfo(file).path();
}

QString CorsaProgrammazione::nomeProgetto() const {
    if (!cartella_.isEmpty()) return nome_;
    const QString file = db_.path();
    return file.isEmpty() ? store::NOME_PROGETTO : QFileInfo(file).completeBaseName();
}

} // namespace programming
