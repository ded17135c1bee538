#pragma once
// The voice vocabulary: the base pack shared by every project, merged with the project's own
// words (table VOCABOLARIO).

#include <QString>
#include <array>
#include <future>
#include <vector>

namespace voice {

// Fields of one entry: 0 the word, 1 LUOGO, 2 OGGETTO, 3 VARIANTE, 4 IGNORA, 5 COMANDO,
// 6 FORMULA, 7 ID1 as text, 8 the entry's mark.
using Vocabolo = std::array<QString, 9>;

// Entries 1..NUMERO_VOCABOLI hold the words; entry 0 and the entries above are empty. The list
// always has at least 5001 entries (0..5000, where the editor places new words) and grows when
// the base pack and the project's words together hold more.
extern std::vector<Vocabolo> VOCABOLARIO_ARRAY;
extern int NUMERO_VOCABOLI;
extern QString STATO_VOCABOLARIO;
extern QString STATO_COMANDI_VOCALI;

inline constexpr int kVocaboliMinimi = 5001;
inline const char* const kPaccoVoce = "NEW_PACK_VOCE.DB";

// The base pack as read from the data folder, possibly read ahead on a worker thread while the
// project file is copied and opened: the pack is a file of its own, read through a connection of
// its own, and nothing it reads is shared until it is taken.
class PaccoBase {
public:
    struct Letto {
        std::vector<Vocabolo> voci;  // laid out as VOCABOLARIO_ARRAY
        int numero = 0;
        bool trovato = false;        // false: missing, not a database, or no table TAB1
    };
    PaccoBase() = default;  // read when taken
    PaccoBase(PaccoBase&&) noexcept;
    PaccoBase& operator=(PaccoBase&&) noexcept;
    ~PaccoBase();           // waits for a read still running
    // Starts reading the pack now, on a worker thread.
    static PaccoBase IN_ANTICIPO();
    Letto prendi();

private:
    explicit PaccoBase(std::future<Letto> lettura);
    static Letto LEGGI(const QString& path);
    static QString percorso();
    std::future<Letto> lettura_;
};

// Loads the base pack from the data folder and merges the open project's words. Without a
// readable base pack: message 322, "Vocabolario non trovato   " and the project's words only.
void CARICA_VOCABOLARIO();
// The same with a pack already being read.
void CARICA_VOCABOLARIO(PaccoBase pacco);
// Writes the entries marked "VOCABOLO_EDITATO" into VOCABOLARIO and marks them "GIA_SALVATO".
void SALVA_VOCABOLI_PERSONALIZZATI();
// Deletes every row of VOCABOLARIO whose word is exactly `parola`.
void CANCELLA_VOCABOLI_PERSONALIZZATI(const QString& parola);

} // namespace voice
