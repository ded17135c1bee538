#pragma once
// The PID monitor without widgets: what a frame received from the bus means for the climate
// window (set point, measured value, output level, EEPROM replies, relay states), the frames the
// window sends to test a function or read its module's EEPROM, and the texts it shows.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace climate {

// How a byte is shown: (b - zero) * scala - correzione, two blanks and the symbol.
struct Unita {
    QString simbolo;
    double scala = 0.25;
    int zero = 49;
    double correzione = 0;
};
// The byte in the unit, as a number in the general format followed by two blanks and the symbol.
QString inUnita(int b, const Unita& u);
// A set-point or measured byte as its label shows it: "Non pervenuto" for 8 and below (no
// measurable value), else the byte in the unit.
QString testoValore(int b, const Unita& u);
// The set point in the unit as the monitor keeps it (single precision); 0 counts as none received.
float riferimentoInUnita(int b, const Unita& u);
// The set-point label: as testoValore, with the digits of the single-precision value kept, so
// that it reads the same whichever path set it.
QString testoRiferimento(int b, const Unita& u);

// The output level caption: "129 (5 V)"; volts = the whole tenths, rounded down, of (e - 9) / 24 * 10.
QString didascaliaUscita(int e);
// The PID's state from the byte of its module's flag cell (bit 1 = flag 17) and its enabling flag.
QString statoPid(int byte, int flag);

// Which EEPROM read waits for its reply.
enum class LetturaEeprom { Nessuna = 0, Stato = 1, Riferimento = 2 };

// What the decoder compares a frame with.
struct ChiaviMonitor {
    QString impostatore;           // setting point: address + event number in 2 hex digits
    QString misuratore;            // reading point: the same form
    QString modulo;                // the PID's module address (4 characters)
    int numeroPid = 0;             // 35 to 42
    std::vector<QString> uscite;   // output slot k (from 0 = slot 1): its point identifier
};

struct StatoMonitor {
    bool acceso = false;           // the monitor is on
    float riferimento = 0;         // the set point in the unit; 0 none yet
    LetturaEeprom attesa = LetturaEeprom::Nessuna;  // the oldest read still waiting: the next reply is its
};

// What one frame changes. Each field is set only when the frame carries it.
struct EsitoMonitor {
    std::optional<int> riferimento;      // set-point byte
    std::optional<int> misura;           // measured byte
    bool mostraEtichette = false;        // the monitor is on: its labels and markers are shown
    bool promemoria = false;             // remind that no set point has arrived yet
    std::optional<QString> stato;        // reply to the state read
    std::optional<int> riferimentoSalvato;  // reply to the saved-reference read
    std::optional<int> livello;          // the PID's output byte
    std::array<std::optional<bool>, 9> rele{};  // slot 1 to 8: relay ON (true) or OFF
};

// Decodes frame `u` (bracket, checksum, kind, address, N1, N2, closing) and short message `s`
// ("(" + checksum + address + state byte + closing, or empty). A field the frame is too short
// for, or that is no hexadecimal byte, is taken as absent.
EsitoMonitor decodificaMonitor(const QString& u, const QString& s, const ChiaviMonitor& k, const StatoMonitor& st,
                               const Unita& unita);

// The test frame of the point with key `chiave` sending `valore` (before the checksum).
QString frameTest(const QString& chiave, int valore);
// The EEPROM read of the state cell (F8) or of the PID's saved reference (C0 + PID - 35).
QString frameLettura(const QString& modulo, int numeroPid, LetturaEeprom cosa);
// The test byte a fixed set value gives: its whole part when it is a number 0 to 255, else none.
std::optional<int> valoreTestFisso(const QString& valore);
// A test value one step down or up, never leaving 9 to 251.
int passoTest(int valore, bool su);

} // namespace climate
