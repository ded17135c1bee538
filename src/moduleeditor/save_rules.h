#pragma once
// Saving a module from the editor, without widgets: the window hands over a snapshot of its
// boxes and lists (FotoFinestra); the rules turn it into the edit buffer MODULO_IN_MODIFICA and
// the save writes it, with the voice names of the links the outputs receive, as one change.

#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace moduleeditor {

// The module a window was loaded on: its code as read, its type and how the load found it
// (store::ESITO_MODULO then). The window saves under it whatever the shared code says by then.
struct ModuloCaricato {
    QString codice;
    QString tipo;
    QString esito;
};

// What the window shows when the installer saves.
struct FotoFinestra {
    QString nomeModulo;                    // Text24, kept as typed
    QString base;                          // Text25
    std::array<QString, 9> nomiIngressi;   // Text2(1..8)
    std::array<QString, 9> lettere;        // letter of the entry selected in Combo1(1..8); empty: none
    std::array<QString, 25> nomiUscite;    // Text1(1..24): outputs 1..8, then flags 1..16
    std::array<int, 9> posizioniUscite{};  // selected position of Combo2(1..8), -1 for none
    std::array<int, 9> datiUscite{};       // its item data
    std::array<QString, 9> variatori;      // Text6(1..8)
    std::array<QString, 9> matematiche;    // Text7(1..8)
    std::array<std::vector<QString>, 9> vociIngressi;  // every entry text of Combo1(1..8) (cards, codes)
    FotoFinestra() {
        posizioniUscite.fill(-1);
        datiUscite.fill(-1);
    }
};

// The input-kind word MODO2 from the letters of inputs 1..8: six group masks, two hex digits
// each; "FF0000000000" and all zeros are stored empty.
QString PAROLA_TIPI_INGRESSO(const std::array<QString, 9>& lettere);
// The safety-input mask SIC: bit b-1 for an input of letter "i" or "p"; "00" is stored empty.
QString MASCHERA_SICUREZZA(const std::array<QString, 9>& lettere);
// True when a safety input is chosen but no analysis time (SET_MODULO(2)) is set.
bool SICUREZZA_SENZA_TEMPO(const std::array<QString, 9>& lettere, const QString& set2);

// A name as stored: inputs trimmed; outputs 1..8 (and the flags of the older relay modules)
// trimmed with one blank appended, empty when empty.
QString NOME_INGRESSO(const QString& testo);
QString NOME_USCITA(const QString& testo);

// The boxes of the window that hold a duplicate name (in the window or in the project), to be
// painted red, box numbers from 1.
struct Doppi {
    bool trovato = false;
    std::set<int> Text1;
    std::set<int> Text2;
};
// The duplicate test of the module `modulo` of type `tipo` over the snapshot and the project.
// Names are compared as they would be stored.
Doppi CONTROLLA_DOPPI(const FotoFinestra& f, const QString& modulo, const QString& tipo);

// Writes the snapshot into the edit buffer as the older-generation save does (SALVA), for the
// module `m` (every point takes its code). An input whose list has no selection keeps its stored
// letter. Sets NOME_MODULO, MODO5, names, letters, MODO2, SIC and the output functions; the voice
// names are the save's (SALVA_MODULO).
void SALVA_NEL_BUFFER(const FotoFinestra& f, const ModuloCaricato& m);
// The same for a newer-generation module (SALVA_NUOVI).
void SALVA_NUOVI_NEL_BUFFER(const FotoFinestra& f, const ModuloCaricato& m);

// The named points of a module that links reach (links::PUNTI_RAGGIUNTI), by the box that shows
// each: an input one of whose events commands a link; an output, flag, virtual input or
// calculation point that receives one or whose own event commands one; an output 5..8 that hosts
// a live scenario or path, whose links leave from it. The editor keeps a linked input's type (and
// the function of output 5..8, which sets that input's type) and does not let a linked point's
// name be emptied.
struct PuntiCollegati {
    std::array<bool, 9> ingressi{};     // Text2(1..8); a probe (type 50) has its one row at 1
    std::array<bool, 25> uscite{};      // Text1(1..24): outputs 1..8, then flags 1..16
    std::array<bool, 9> variatori{};    // Text6(1..8): virtual inputs
    std::array<bool, 9> matematiche{};  // Text7(1..8): calculation points
    bool operator==(const PuntiCollegati&) const = default;
};
// The points of module `codice` of type `tipo` that the links reach as they stand now. Throws
// platform::DbError.
PuntiCollegati PUNTI_COLLEGATI(const QString& codice, const QString& tipo);

// What the editor showed at the end of its load, and the points the links reached then: the
// editor marked those, and refuses at once an edit that would change them.
struct CollegatiAlCarico {
    FotoFinestra foto;
    PuntiCollegati collegati;
};
// A message and its title.
struct Avviso {
    QString testo;
    QString titolo;
};
// What the save of `ora` meets over the points linked `adesso` that the links did not reach at
// the load (`carico`): the refusal the editor gives at once for a point linked at its load (an
// input of a type other than 1A and 0C given another type, output 5..8 given another function
// over its linked input, a name emptied), or nothing. Points linked at the load were judged as
// the installer edited them.
std::optional<Avviso> COLLEGATO_DA_ALLORA(const CollegatiAlCarico& carico, const PuntiCollegati& adesso, const FotoFinestra& ora,
                                          const QString& tipo);

// A link as a message names it: its number and its two ends.
struct LinkLetto {
    int id = 0;
    QString tx;  // identificativoTX
    QString rx;  // identificativoRX
};
// The first link, by number, that reaches point `campo` of module `codice` as the links stand now
// (links::PUNTI_RAGGIUNTI's answer), or none. Throws platform::DbError.
std::optional<LinkLetto> LINK_CHE_RAGGIUNGE(const QString& codice, qint64 campo);
// The save's last word on names, over the edit buffer as the save is about to write it: a point of
// module `codice` that a link reaches now and that the file holds named may not be stored unnamed,
// whatever emptied it (the installer, a coupling of the window, its load, the save's own rules).
// The refusal names the point and the link; none when every such point keeps a name. Throws
// platform::DbError.
std::optional<Avviso> NOME_RAGGIUNTO_SVUOTATO(const QString& codice);

// Why a save was refused, or Salvato.
enum class EsitoSalva { Salvato, Doppio, SicurezzaSenzaTempo, Collegato, Fallito };

// The whole save of the module `m` the window was loaded on: duplicate test, safety test, the
// buffer, then the voice names of outputs 1..8 and the module's rows as one change, refused as
// the store refuses a module found otherwise than at the load (gone, or come meanwhile). A
// refusal shows its message, sets store::APERTURA_CONSENTITA "NO" and writes nothing; `doppi`
// gets the boxes to paint red. With `carico`, the points the links reach are taken again inside
// the write, and a point linked since the load refuses an edit as the window does at once
// (Collegato). Whatever the window, no name of a point a link reaches is stored empty
// (NOME_RAGGIUNTO_SVUOTATO, Collegato as well).
EsitoSalva SALVA_MODULO(const FotoFinestra& f, const ModuloCaricato& m, Doppi* doppi = nullptr,
                        const CollegatiAlCarico* carico = nullptr);

} // namespace moduleeditor
