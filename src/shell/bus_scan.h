#pragma once
// The bus scan without widgets: the pace of its ticks, the frames each tick writes, the
// collector of the identify replies, the comparison with the project's modules and the scan
// list file. The home window's scan panel (form3_scan.cpp) shows it and drives the ticks.
//
// A scan asks every address from 0 to 255 to identify itself, one address per tick, through the
// serial interface whatever the route; a quiet broadcast goes out before the first request and
// then every 20 ticks, followed by a pause in which no window event runs, and the closing
// broadcast once after the last address.

#include "buslink/receive.h"

#include <QString>
#include <QStringList>

namespace shell {

// The next address to ask, as decimal digits ("0" to "256").
extern QString INDIRIZZO_SCANSIONE;
// "SI" from the start of a scan until its result is settled, empty otherwise (kept by the home
// window: the scan icon starts a scan while it is empty and stops the running one else).
extern QString STATO_SCANSIONE;
// Modules found in this scan.
extern int MODULI_TROVATI;

// The pace: a tick every tickMs, and the pause after each quiet broadcast. Tests run a whole
// scan faster with the same frames in the same order.
struct TempiScansione {
    int tickMs = 100;
    int pausaMs = 150;
};
TempiScansione TEMPI_SCANSIONE();
void setTempiScansione(const TempiScansione& tempi);

inline constexpr int kIndirizziScansione = 256;
inline constexpr int kTicksPerZitto = 20;
inline constexpr int kTwipsPerIndirizzo = 52;

// The two broadcasts as the scan writes them: "00" + the stored broadcast + NUL, nothing after.
QString ZITTO_SCANSIONE();
QString FINE_ZITTO_SCANSIONE();
// The identify request for an address 0..255, before completion: address 0 is asked as module
// 0100, address n as module 00 + n in two hexadecimal digits.
QString RICHIESTA_IDENTIFICAZIONE(int indirizzo);

// Where a tick writes: the serial interface in the window, a recorder in tests.
class UscitaScansione {
public:
    virtual ~UscitaScansione() = default;
    // Writes the text as it stands; false when nothing went out (port closed, device failed).
    virtual bool scrivi(const QString& testo) = 0;
    // The pause after a quiet broadcast: no window event may run during it.
    virtual void pausa(int ms) = 0;
};

// The tick sequence of one scan (address and tick counter).
class CicloScansione {
public:
    enum class Esito {
        Chiesto,         // an identify request went out; more addresses follow
        Finito,          // the closing broadcast went out after the last address
        NonScritto,      // a write failed: the scan cannot go on
        Programmazione,  // a programming run is under way: nothing was written
    };
    // Back to address 0 and tick 0.
    void avvia();
    // One tick: the quiet broadcast and its pause when the counter is 0, then the request of the
    // next address, or the closing broadcast once every address has been asked. At the end, or
    // when it cannot write, SCANSIONE_IN_CORSO is emptied.
    Esito tick(UscitaScansione& uscita);
    int contatore() const { return contatore_; }
    // When the next tick is due, in ms from the start: one interval after the previous tick
    // began, and the pause of its quiet broadcast on top. The window times each tick from this,
    // so a tick handled late does not put off all the ticks after it.
    long long prossimoTickMs() const;

private:
    int contatore_ = 0;
    int ticks_ = 0;
    int pause_ = 0;
};

// Progress bar width in twips once `chiesti` addresses have been asked; -1 when it stays (the
// bar keeps the width of address 255 after the last one).
int LARGHEZZA_BARRA_SCANSIONE(int chiesti);
// The address shown beside the bar: the next one to ask, in upper-case hexadecimal.
QString ETICHETTA_INDIRIZZO(int prossimo);

// The module code (number and type, six characters) of an identify reply: 13 characters, kind
// 8, code FF and a right checksum. Empty for any other frame.
QString CODICE_IDENTIFICATO(const QString& frame);

// The collector of one scan: the modules found, in order of arrival, each once.
class RaccoltaScansione {
public:
    void svuota();
    // The collector for a frame handed over by the receive path: true when it added a module.
    bool AGGIUNGI_MODULO_SCANSIONE(const buslink::ReceivedFrame& frame);
    const QStringList& trovati() const { return trovati_; }

private:
    QStringList trovati_;
};

// The modules found compared with the project's code list (entries "code  name").
struct ConfrontoScansione {
    QStringList nonNelProgetto;  // found, and no project entry begins with them
    QStringList nonRilevati;     // project entries whose code was not found
};
ConfrontoScansione CONFRONTA_SCANSIONE(const QStringList& trovati, const QStringList& vociProgetto);

// The scan list: each module number (without its type) and CR LF, then one more CR LF.
QString TESTO_LISTA_SCANSIONE(const QStringList& trovati);
// The file of a scan in the project folder: "/ " + date-time stamp + " LISTA_SCANSIONE.txt".
QString FILE_LISTA_SCANSIONE(const QString& cartella, const QString& timbro);
// Writes the scan list into the project folder (whole, under a temporary name first); the file
// written, or the error as the second member.
struct ListaScritta {
    QString percorso;
    QString errore;  // empty when written
};
ListaScritta SCRIVI_LISTA_SCANSIONE(const QStringList& trovati);

} // namespace shell
