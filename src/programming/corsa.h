#pragma once
// The programming run without its window: the send core (complete, send, acknowledge, resend,
// pause, log, count), the loaders of the work table, the phases, and the run that calls them in
// their fixed order. The window Form4 owns one CorsaProgrammazione and shows what it reports
// through VistaCorsa; tests may give it a view and a clock of their own.

#include "infrared/ir_upload.h"
#include "platform/database.h"
#include "platform/waits.h"
#include "programming/phase_plan.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace programming {

// What the run shows on its window.
class VistaCorsa {
public:
    virtual ~VistaCorsa() = default;
    // The phase label (Label1): each phase writes its name there; `subito` repaints it at once.
    virtual QString fase() const = 0;
    virtual void mostraFase(const QString& testo, bool subito) = 0;
    // One line at the end of the list of sent frames (Text1) and of unanswered frames (Text2).
    virtual void aggiungiInviata(const QString& riga) = 0;
    virtual void aggiungiSenzaRisposta(const QString& riga) = 0;
    // The failure count (Label11).
    virtual void mostraConteggio(const QString& testo) = 0;
    // The progress bar (Shape2), width in twips.
    virtual int barra() const = 0;
    virtual void mostraBarra(int larghezza, bool visibile) = 0;
    // "By Ethernet" (Check2): the longer waits.
    virtual bool perEthernet() const = 0;
    // Start of a run: idle strip hidden, progress panel shown, count and lists emptied, the
    // report button and the monitor link hidden.
    virtual void mostraInizio() = 0;
    // The result line (Label22); `subito` repaints it at once.
    virtual void mostraStato(const QString& testo, const QColor& colore, bool subito) = 0;
    // The information line under the lists (Label6(0..2)).
    virtual void mostraInfo(const QString& a, const QString& b, const QString& c) = 0;
    // One line at the end of the list of changed parts (Text5).
    virtual void aggiungiParte(const QString& riga) = 0;
    // End of a run: the idle strip again; then the report button and the monitor link.
    virtual void mostraStriscia() = 0;
    virtual void mostraFine() = 0;
};

// How the run waits. The real one waits on the clock while window events go on; tests may
// record the waits instead.
class AtteseCorsa {
public:
    using Istante = std::chrono::steady_clock::time_point;
    // What one wait for the acknowledgement saw.
    struct Risposta {
        bool ok = false;   // the frame was answered while it waited
        int scartati = 0;  // "OK"s set aside: none of them can be its answer
    };
    virtual ~AtteseCorsa() = default;
    // Waits up to `ms` for the acknowledgement of the frame just written; it ends as soon as
    // RISPOSTA_OK is "OK". An acknowledgement names no frame, so an "OK" recognised before
    // `nonPrima` (sooner than the frame itself can cross the line) is stale: it is set aside and
    // the wait goes on. When no "OK" comes in time, the line stays quiet for `ms` more, so that a
    // module answering late cannot answer the next frame; an "OK" in that quiet is set aside too.
    virtual Risposta attendiOk(int ms, Istante nonPrima) = 0;
    // A quiet time of exactly `ms` milliseconds (never shorter), window events going on.
    virtual void pausa(int ms) = 0;
    // The same quiet time, during which `lavoro` is done first, outside any wait: the time it
    // takes is part of the pause, and only what is left of it is waited.
    virtual void pausaCon(int ms, const std::function<void()>& lavoro) {
        lavoro();
        pausa(ms);
    }
};

// The real waits: woken the moment the receive path recognises "OK", exact to the microsecond.
class AtteseReali : public AtteseCorsa {
public:
    Risposta attendiOk(int ms, Istante nonPrima) override;
    void pausa(int ms) override;
    void pausaCon(int ms, const std::function<void()>& lavoro) override;

private:
    platform::Waker waker_;
};

// A run that cannot go on: the port refused a frame, the project could not be read.
struct CorsaInterrotta {
    QString motivo;
};

class VistaTrattenuta;
struct CaricoAnticipato;

class CorsaProgrammazione : public QObject {
    Q_OBJECT
public:
    CorsaProgrammazione(VistaCorsa& vista, platform::Database& db, QObject* parent = nullptr);
    ~CorsaProgrammazione() override;
    void setAttese(AtteseCorsa* attese);  // null: the real waits
    // For tests: called right after each frame that awaits its answer is written, before its
    // wait starts, where a loaded machine may hold the tool's thread while the module answers.
    void setDopoScrittura(std::function<void()> trattenuta) { dopoScrittura_ = std::move(trattenuta); }

    // The keep-alive clock: stopped until the first keep-alive, then every 8 s. A precise
    // timer; the send core also checks the 8 s from the keep-alive's own write before each
    // frame, so a tick that the event loop serves late never lets a frame go first.
    QTimer* Timer2() const { return timer2_; }
    void Timer2_Timer();

    // The send core.
    void INVIA_STRINGA(int& extra, int& pausa);
    void INVIA_STRINGA_SENZA_ATTESA(int& ms);
    void INVIA_MANTENIMENTO();
    // False when the closing broadcast could not go out (no route, or the route refused it).
    bool INVIA_FINE_PROGRAMMAZIONE();
    void CONTROLLA_quante(int colonna);
    // The progress bar back to its start for `conta` rows (what CONTROLLA_quante does once it
    // has counted them).
    void RIPARTI_BARRA(int conta);
    // Carries out a phase's list, action by action, through the send core.
    void ESEGUI_PIANO(const Piano& piano);

    // Loaders of the work table.
    void CARICA_ARRAY_attive();
    void CARICA_ARRAY_attive_bis();
    void CARICA_NOMI_PUNTI();
    void CARICA_COLLEGAMENTI();
    void CARICA_COLLEGAMENTI_VIRTUALI();
    void CARICA_TESTI_PUNTI();
    void CARICA_LOGICHE_HW();

    // "Le parti modificate": MODULI_DA_PROGRAMMARE from the modules marked "Pg", each listed
    // through the view; returns how many there are. Then the links marked "Pg", only listed.
    int ELENCA_MODULI_MODIFICATI();
    void ELENCA_COLLEGAMENTI_MODIFICATI();

    // Phases.
    void INVIA_RESET();
    void INVIA_STRINGHE_COLLEGAMENTI();
    void INVIA_STRINGHE_COLLEGAMENTI_VIRTUALI();
    void INVIA_TESTI();
    void INVIA_CARD();
    void CONFIGURA_DISPLAY();
    void INVIA_TIPOLOGIE_INGRESSI();
    void INVIA_SET_GESTURE();
    void INVIA_PERSONALIZZAZIONE_PARAMETRI();
    void INVIA_PARAMETRI_SINGOLI();
    void INVIA_RECIPROCI();
    void INVIA_PAROLE_8A_8F();
    void INVIA_CONFIGURAZIONE_INGRESSI();
    void INVIA_CANALI_DALI();
    void INVIA_GESTURE_2A_3A();
    void INVIA_GRUPPI();
    void INVIA_0801();
    void INVIA_ASSOCIAZIONI();
    void INVIA_COLLEGAMENTI_SPECIALI();
    void INVIA_AVVISO_PRESENZA();
    void INVIA_INGRESSI_SICUREZZA();
    // The infrared emitters (type 07) in ascending code order, after two questions; an emitter
    // not programmed is listed and counted.
    void PROGRAMMA_MODULI_IR();

    // The lists of a project with a LAN interface module (nothing without one): the numbering
    // file, and the unique-output layout of the work table with its dated list file.
    void SALVA_NUMERAZIONE_SCENARI();
    void ELENCO_USCITE_UNIVOCHE();
    void SALVA_LISTA_UNIVOCI();
    // The unique-command list as the last ELENCO_USCITE_UNIVOCHE built it, each line after CR LF.
    QString TESTO_UNIVOCI;
    // The list files of this run that could not be written (path and reason), shown at its end.
    QStringList FILE_NON_SCRITTI;
    // The voice links of this run's table that carry a value their module cannot take, one line
    // each, shown at its end.
    QStringList VOCALI_NON_CODIFICABILI;

    // The run: MODO_PROGRAMMAZIONE set, the bus reachable, no run in progress.
    void PROGRAMMA_IMPIANTO();
    // The folder and name of the project file the run programs (the one open on its connection),
    // taken at the start of the run: its files, its report and the copy of the programmed project
    // go there whatever project is opened meanwhile. Before the first run, those of that file now.
    QString cartellaProgetto() const;
    QString nomeProgetto() const;
    // Clears the "Pg" marks of the modules without an "E" in ESITI_MODULI, their links and logic rows.
    void AZZERA_MODIFICATI();

    int NON_SOSPENDERE = 0;
    // A dimmer counter of one link-string call went past what two hexadecimal digits hold.
    bool CONTATORE_DIMMER_OLTRE = false;
    // Dimmer second strings too short for the counter, not sent in this run.
    int STRINGHE_DIMMER_CORTE = 0;

signals:
    // The run ended (also after an interruption): the window may be left again.
    void finita();

private:
    void ATTENDI_RISPOSTA(int extra, int& pausa, bool uscita, AtteseCorsa::Istante nonPrima);
    // Sends the completed frame and waits for its answer: the first send and the resend alike.
    void inviaEAttendi(int extra, int& pausa);
    bool mantenimentoScaduto() const;
    void REGISTRA_ESITO(const QString& esito);
    void passoProgresso();
    bool invia();  // the completed frame on the route; false only when a LAN link dropped it
    bool CONTROLLO_SOSPENSIONE();
    void chiusura(bool interrotta, QString motivo);
    void copiaUltimaCaricata();
    void fissaProgetto();  // the project's folder and name for this run
    void inviaStringa(QChar tipo, const QString& corpo);
    void nonInviabile(const QString& codice, const QString& perche);
    void fileNonScritto(const QString& percorso, const QString& errore);
    // The loaders of step `passo` (from 0), unless they were read ahead: then their tables.
    void caricaPasso(size_t passo);
    // During the reset pause: the tables of every later step, read ahead.
    void anticipaCaricamenti();

    // What the run shows goes through trattenuta_, which can keep it while reading ahead.
    std::unique_ptr<VistaTrattenuta> trattenuta_;
    VistaCorsa& vista_;
    platform::Database& db_;
    QTimer* timer2_;
    AtteseReali reali_;
    AtteseCorsa* attese_;
    // The frame being sent, completed, and its module address: the run's own, so that a resend
    // after a wait, and its log line, are this frame's whatever another window put meanwhile in
    // the shared buslink::FRAME_DA_INVIARE and INDIRIZZO_FRAME.
    struct FrameInCorso {
        QString testo;
        QString indirizzo;
    } inCorso_;
    // Completes the caller's frame (taken before any wait of the keep-alive) into inCorso_.
    void completa(const QString& frame);
    // When the last keep-alive was written: the next is due 8 s after it.
    std::optional<AtteseCorsa::Istante> mantenimento_;
    // The step being carried out by PROGRAMMA_IMPIANTO (from 0), -1 outside a run; the tables
    // read ahead, one entry per step.
    int passo_ = -1;
    std::vector<CaricoAnticipato> anticipati_;
    QString cartella_, nome_;
    std::function<void()> dopoScrittura_;
};

// The clock of the run's file names (null: the system's); tests set their own.
void setOrologio(std::function<QDateTime()> orologio);
// The date and time of the clock as the report files are named: "dd-MM-yyyy-HH-mm-ss".
QString DATA_ORA_FILE();
// Writes a text file whole (Windows-1252), under a temporary name first; the error, or empty.
QString SCRIVI_FILE_TESTO(const QString& percorso, const QString& testo);

// The upload of one infrared emitter's codes (its 6-character code) and what came of it; the
// main frame installs the real one at its load. Until one is installed every emitter stays not
// programmed.
void setProgrammatoreIr(std::function<infrared::EsitoProgrammaIr(const QString& codice)> programma);
// The codes of the infrared emitters, in ascending code order.
QStringList EMETTITORI_IR(platform::Database& db);

// True while the bus can be written: the LAN link is the route, or the serial interface is open.
bool BUS_RAGGIUNGIBILE();

} // namespace programming
