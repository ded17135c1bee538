#pragma once
// What the module editor knows about each module type, as data: which types it opens, the
// description, the buttons, the input and output rows with their captions, the marks and icons it
// hides, and where the inputs panel goes. The window (MODULI) applies a type's sheet to its
// controls; nothing here touches a widget. Type codes are compared exactly, letter case included.

#include <QString>

#include <array>
#include <initializer_list>

namespace moduleeditor {

// Whether the type code is one of `tipi`, compared exactly (letter case included).
inline bool TIPO_TRA(const QString& tipo, std::initializer_list<const char*> tipi) {
    for (const char* t : tipi)
        if (tipo == QLatin1String(t)) return true;
    return false;
}

// A caption: a text of store::TESTOL (testol > 0) or a fixed text, with the row number appended
// directly when `numerata` ("Ingresso " + 3).
struct Didascalia {
    int testol = 0;
    const char* fisso = nullptr;
    bool numerata = false;
    bool operator==(const Didascalia&) const = default;
};

// A row of the inputs or outputs panel: shown with its caption, or left hidden.
struct Riga {
    bool visibile = false;
    Didascalia didascalia;
};

// Which output icons Image8 a type hides.
enum class IconeUscite { Tutte, SoloPrima, Nessuna };
// Where the inputs panel Frame1 goes once the parameters are laid out.
enum class PannelloIngressi { AlSuoPosto, Abbassato, FuoriVista, Nascosto };

struct SchedaTipo {
    bool descritto = false;
    Didascalia descrizione;
    // Buttons Image1(2..8) shown besides 1 and 9 (index = button number).
    std::array<bool, 10> pulsanti{};
    std::array<Riga, 9> ingressi{};  // rows 1..8
    std::array<Riga, 9> uscite{};    // rows 1..8
    bool coloriIngressiNascosti = false;  // Shape1(1..8)
    bool iconeIngressiNascoste = false;   // Image5(1..8)
    IconeUscite iconeUscite = IconeUscite::Nessuna;  // which Image8 are hidden
    bool nomeUscita1Bloccato = false;     // Text1(1) disabled and grey
    bool codiciIngressi = false;          // Text9(1..8) shown
    PannelloIngressi pannello = PannelloIngressi::AlSuoPosto;
};

// The caption's text in the language chosen at start (row number appended when numbered).
QString TESTO_DIDASCALIA(const Didascalia& d, int riga);

// Whether the editor opens the type: the forty supported codes, and "53" in technician mode only.
bool TIPO_ACCETTATO(const QString& tipo, bool tecnico);

// The type check run after each catalogue section: true when the type is refused and the
// refusal (text 53 titled 49) is to be shown now. `avvisoMostrato` is the window's flag
// AVVISO_TIPO_MOSTRATO (0 or -1); it is set to -1 whenever the type is refused. "53" outside
// technician mode is shown at every call, any other refused code once per opening.
bool CONTROLLO_TIPO(const QString& tipo, bool tecnico, int& avvisoMostrato);

// The layout of a type; an unknown type gets the window's own layout (nothing shown).
SchedaTipo SCHEDA_TIPO(const QString& tipo);

// Top of the inputs panel, in twips, for a panel placement; `finestra` is the window's own.
int ALTO_PANNELLO_INGRESSI(PannelloIngressi p, int finestra);

} // namespace moduleeditor
