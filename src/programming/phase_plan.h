#pragma once
// What a phase of the programming run does, as a list decided before the first frame goes out:
// the frames with their waits and importance, the labels, the progress-bar restarts, the pauses,
// and the items that cannot be sent at all. No phase branches on an acknowledgement, so the
// list depends only on the work table and the project; the send core carries it out
// (CorsaProgrammazione::ESEGUI_PIANO), and tests read it as a table.

#include "platform/database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace programming {

struct Azione {
    enum class Tipo {
        Frame,         // acknowledged: INVIA_STRINGA(extra, pausa), sent twice when important and unanswered
        Testo,         // a SYN..ETB text, no acknowledgement awaited: INVIA_STRINGA_SENZA_ATTESA(pausa)
        Grezzo,        // completed and written as it stands: no keep-alive, progress, wait or log
        Etichetta,     // the phase label; `subito` repaints it at once
        Barra,         // the progress bar back to its start, `pausa` rows counted (CONTROLLA_quante)
        PassoZero,     // the bar stands still for the frames that follow
        Attesa,        // a pause of `pausa` ms
        Mantenimento,  // the keep-alive broadcast
        Scarto,        // an item that cannot be sent: listed with `codice` and the reason `testo`, counted
    };
    Tipo tipo = Tipo::Frame;
    QString testo;
    QString codice;
    int extra = 0;
    int pausa = 0;
    bool importante = false;
    bool subito = false;
};

class Piano {
public:
    void frame(const QString& testo, int extra, int pausa, bool importante = false);
    void testo(const QString& testo, int ms);
    void grezzo(const QString& testo);
    void etichetta(const QString& testo, bool subito = true);
    void barra(int conta);
    void passoZero();
    void attesa(int ms);
    void mantenimento();
    void scarto(const QString& codice, const QString& perche);

    const std::vector<Azione>& azioni() const { return azioni_; }
    bool vuoto() const { return azioni_.empty(); }
    void aggiungi(const Piano& altro);
    // Room for `n` actions at once: a list of tens of thousands of actions then fills memory
    // once instead of copying itself into ever larger blocks (the room left unused is never
    // touched, so it costs no memory the list does not fill).
    void riserva(size_t n) { azioni_.reserve(n); }
    // One line per action, for reading and comparing: control characters of texts show as <SYN>,
    // <ETB> and <26>.
    QStringList righe() const;

private:
    std::vector<Azione> azioni_;
};

// The rows of FASE_ARRAY whose `colonna` is not empty, as CONTROLLA_quante counts them.
int CONTA_COLONNA(int colonna);

// Selections of a partial run.
bool MODO_TOTALE();
// A module row: everything in a full run, else the rows whose column 16 is "Pg".
bool MODULO_SELEZIONATO(int riga);
// A point of a module listed in MODULI_DA_PROGRAMMARE (any row in a full run).
bool PUNTO_SELEZIONATO(const QString& indirizzo);
// PUNTO_SELEZIONATO over the rows of one list, each address looked up once: an address comes
// back for every point of its module, and each lookup walks every module of the project.
class PuntiSelezionati {
public:
    bool operator()(const QString& indirizzo);

private:
    QHash<QString, bool> noti_;
};
// A deleted module slot never gets a frame.
inline bool TIPO_CANCELLATO(const QString& tipo) { return tipo == QLatin1String("FF"); }
// Every character an upper-case hexadecimal digit, and at least one.
bool ESADECIMALE(const QString& testo);

// The phases, each from the work table its loader left and, where it says so, the project.
Piano PIANO_TESTI();                               // point rows
Piano PIANO_CARD();                                // card rows
Piano PIANO_CONFIGURA_DISPLAY();                   // module rows
Piano PIANO_TIPOLOGIE_INGRESSI();                  // module rows
Piano PIANO_SET_GESTURE();                         // module rows
Piano PIANO_PERSONALIZZAZIONE_PARAMETRI();         // module rows
Piano PIANO_PARAMETRI_SINGOLI();                   // point rows
Piano PIANO_RECIPROCI(platform::Database& db);     // point rows, marks of attive
Piano PIANO_PAROLE_8A_8F();                        // point rows
Piano PIANO_CONFIGURAZIONE_INGRESSI();             // point rows
Piano PIANO_CANALI_DALI();                         // point rows
Piano PIANO_GESTURE_2A_3A(platform::Database& db); // link rows, attive
Piano PIANO_GRUPPI();                              // logic rows
Piano PIANO_0801(platform::Database& db);
Piano PIANO_ASSOCIAZIONI(platform::Database& db);
// The codes of the modules of a type, attive read in the order given (a fixed SQL ordering).
QStringList MODULI_DEL_TIPO(platform::Database& db, const QString& tipo, const QString& ordine);
// The codes of the LAN interface modules (type 28), in attive order.
QStringList MODULI_LAN(platform::Database& db);
// The command links of every named output from the virtual senders and the state links back to
// the LAN interface module `lan`; FASE_ARRAY in the unique-output layout.
Piano PIANO_COLLEGAMENTI_SPECIALI(const QString& lan);
Piano PIANO_AVVISO_PRESENZA();                     // module rows of CARICA_ARRAY_attive_bis
Piano PIANO_INGRESSI_SICUREZZA();                  // module rows

} // namespace programming
