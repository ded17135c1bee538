#pragma once
// The receive path: every character from the bus, serial or LAN, goes through DATI_RICEVUTI,
// one character per call and in arrival order. It notices the acknowledgement "OK" and the
// interface's answer "ABCD", fills the traffic lists and the traffic log, cuts complete frames
// out of the last 99 received characters, and hands each frame, once, on the character that
// closes it, to the windows waiting for frames.
//
// Windows wait for frames by registering a handler for their slot and raising their flag; the
// slots are called in the fixed order of FrameTarget, each only while its flag is up at the
// moment its turn comes. Nothing is dispatched while the plant is being programmed.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace buslink {

// The frame completed by the current character: opening bracket, the upper-case hexadecimal
// digits that followed it and the closing character; empty when the character completed none.
extern QString ULTIMA_STRINGA;
// The same for a short message (closed by "$", "%", "&" or "}"), else empty.
extern QString ULTIMA_STRINGA_SPECIALE;

// Traffic lines: the line being received, the line pending when a new frame opened, the last
// line that went into a list by kind; characters waiting for the traffic log and its name part.
extern QString RIGA_MONITOR;
extern QString RIGA_ERRORE;
extern QString ULTIMA_RIGA_MONITOR;
extern QString BUFFER_LOG_TRAFFICO;
extern QString SUFFISSO_LOG_TRAFFICO;

// Dispatch flags, raised by the windows that want frames ("SI"; REGOLAZIONE_APERTA true).
extern QString MONITOR_CLIMA;            // climate window
extern QString MONITOR_SERVICE;          // service tool (monitor and short messages)
extern QString SCANSIONE_IN_CORSO;       // bus scan collector
extern QString AUTOSELECT_ATTIVO;        // link editor: point selection from a received frame
extern QString AUTOSELECT_PENDENTE;      // its follow-up for a module not yet in the project
extern bool REGOLAZIONE_APERTA;          // constant-light window
extern QString ATTESA_DALI;              // DALI window waiting for the lamp count
// "IN CORSO" while the plant is programmed: frames are consumed but handed to no one.
extern QString PROGRAMMAZIONE_IN_CORSO;

// A dispatched frame, handed to each handler as its own copy: a handler that waits while later
// characters arrive still has the frame it was called for.
struct ReceivedFrame {
    QString stringa;   // ULTIMA_STRINGA at dispatch
    QString speciale;  // ULTIMA_STRINGA_SPECIALE at dispatch
};
using FrameHandler = std::function<void(const ReceivedFrame&)>;

// The dispatch slots, in the order they are called, and the flag that guards each.
enum class FrameTarget {
    Climate = 0,        // MONITOR_CLIMA       -> CONTROLLI
    ServiceMonitor,     // MONITOR_SERVICE     -> STRINGAperSERVICE
    BusScan,            // SCANSIONE_IN_CORSO  -> AGGIUNGI_MODULO_SCANSIONE
    AutoSelect,         // AUTOSELECT_ATTIVO   -> AUTOSELEZIONA_DA_BUS
    AutoSelectPending,  // AUTOSELECT_PENDENTE -> APRI_PUNTO_DA_BUS
    ConstantLight,      // REGOLAZIONE_APERTA  -> GRAFICA_PER_AVANZATE2
    ServiceShort,       // MONITOR_SERVICE     -> SERVIS_DUE
    Dali,               // ATTESA_DALI         -> RIC
};
inline constexpr int kFrameTargets = 8;

// A window registers its handler at load and clears it at unload.
void setFrameHandler(FrameTarget target, FrameHandler handler);
void clearFrameHandler(FrameTarget target);

// Called each time the acknowledgement "OK" is recognised, right after RISPOSTA_OK became "OK":
// a sender that waits for it (the programming run) is woken at once instead of testing the flag.
// One listener at a time; an empty function removes it.
void setAckListener(std::function<void()> listener);

// A traffic list by frame kind. Lines are numbered from 1 by a running count that only grows
// while the program runs; emptying the list keeps the count, so new lines take the next
// numbers. Only the newest kMaxLines lines are kept: older ones read as the empty text.
class TrafficList {
public:
    static constexpr qsizetype kMaxLines = 20000;
    void add(const QString& line);
    void clear() { lines_.clear(); }          // the count goes on
    double count() const { return count_; }
    // Entry n: 0 the count as decimal text, 1..count the n-th line (empty when no longer kept).
    QString item(double n) const;
    qsizetype kept() const { return static_cast<qsizetype>(lines_.size()); }
    QStringList lines() const { return QStringList(lines_.begin(), lines_.end()); }
    void resetCount() { lines_.clear(); count_ = 0; }

private:
    std::deque<QString> lines_;
    double count_ = 0;
};

extern TrafficList LOG_MESSAGGI_NORMALI;   // kind 8 but EEPROM replies: events and identify replies
extern TrafficList LOG_SCRITTURE_EPROM;    // kind 3
extern TrafficList LOG_RICHIESTE_STATO;    // kind B
extern TrafficList LOG_RISPOSTE_STATO;     // kind C
extern TrafficList LOG_LETTURE_EPROM;      // kind 4
extern TrafficList LOG_RISPOSTE_EPROM;     // kind 8 with code FE
extern TrafficList LOG_TIPO_6;             // never filled
extern TrafficList LOG_TIPO_7;             // never filled
extern TrafficList LOG_ERRORI;             // text pending when a frame opened, and what followed
extern TrafficList LOG_MESSAGGI_BREVI;     // short messages

// Empties the ten lists (their counts go on), as a connect does.
void CREA_LISTE_TRAFFICO();

// The traffic log file of this LAN session: Dati/REP_LOG + SUFFISSO_LOG_TRAFFICO + ".TXT".
QString FILE_LOG_TRAFFICO();

// One received character (code 0..255).
void DATI_RICEVUTI(int b);

// The serial interface's receive event, for each received character: to the byte graph while
// it is open, else to DATI_RICEVUTI unless the LAN link is the route.
void RICEZIONE_SERIALE(int b);

// Received-byte graph: "SI" while the graph window is loaded; the sample counter (back to 0
// past 512) and the samples as decimal text (indexes 0..5000).
extern QString GRAFICO_ATTIVO;
extern int CONTA_GRAFICO;
extern QStringList CAMPIONI_GRAFICO;
void CREA_CAMPIONI_GRAFICO();
// The graph window's handler for each serial character while graph mode is on.
void setGraphHandler(std::function<void(int)> handler);

// Back to the state of program start: window, lines, lists and counts, flags, handlers.
void resetReceivePath();

} // namespace buslink
