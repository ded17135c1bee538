#pragma once
// The module parameters panel (Frame7, and the offset row of the hotel display's options panel)
// without widgets: the layout of a module type (names, unit captions, defaults, limits), the
// rule every value box follows, and the setting items its O.K. stores in the edit buffer. The
// window copies the rows into its controls and forwards what the installer types.

#include "shell/point_tables.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace moduleeditor {

// Colours that carry a value box's state: at its default, changed.
inline const QColor kValorePredefinito(255, 255, 192);  // &HC0FFFF
inline const QColor kValoreCambiato(128, 255, 255);     // &HFFFF80

// The dot leader that follows most row names: 42 times ". ".
QString PUNTINI();

// Whether a digits-only value box may take the text `ora` after an edit of `prima` (keys or a
// paste): what the edit brought in is digits only, and the blanks a stored value shows in front
// stay in front.
bool CIFRE_AMMESSE(const QString& prima, const QString& ora);

// One row of a type's layout.
struct RigaTabellaParametri {
    int indice;             // control index 0..6 (row indice + 1; 6 is the hotel display's offset)
    int testo;              // TESTOL number of the name, 0 for none
    const char* nome;       // literal name (testo 0) or text appended after the TESTOL text
    bool puntini;           // the name is followed by the dot leader
    const char* unita;      // unit key ("S", "MS", ...), a literal caption, or nullptr for none
    bool unitaLetterale;    // unita is the caption as it stands
    int predefinito;
    int massimo;
    bool mostraPredefinito; // an empty item shows the default in the box
    bool segnato;           // signed offset: +128 for a negative value, Check2 / Check6
};

// The layout of one group of types: its rows and how it treats the defaults it does not set.
struct TabellaParametri {
    std::vector<const char*> tipi;
    std::vector<RigaTabellaParametri> righe;
    int visibili;            // rows shown (0 none)
    bool azzeraPredefiniti;  // defaults 0..5 no row uses become 0
};

// The table of the type, nullptr for a type without rows (34 and 35 have their own rule).
const TabellaParametri* TABELLA_PARAMETRI(const QString& tipo);
// The unit caption of a key and a default: prefix, default, " )".
QString DIDASCALIA_UNITA(const QString& chiave, int predefinito);

class PannelloParametri {
public:
    struct Riga {
        QString nome;           // Label4
        QString unita;          // Label41
        QString testo;          // Text4
        bool disposta = false;  // laid out by the type's table
        bool segnato = false;
        bool negativo = false;  // Check2 / Check6 ticked
        // What the layout put in the box, to tell a row left as it was.
        QString testoCaricato;
        bool negativoCaricato = false;
    };

    // Lays the panel out for a module of type `tipo` (the one the editor was loaded on, kept for
    // the panel's later rules) from store::SET_MODULO (VALORIBASE_PARAMETRI): writes
    // store::SET_DEFAULT, SET_MASSIMO, PARAMETRI_PRESENTI and, for types 34, 35 and 99, the items
    // that layout rewrites. `letteraIngresso` is the type of this module's input (type 19 shows
    // its rows by it).
    void VALORIBASE_PARAMETRI(const QString& tipo, const QString& letteraIngresso);
    // The module type the panel was laid out for.
    const QString& tipo() const { return tipo_; }

    // The rows of type 19 that show for an input letter (and row 2's name).
    void RIGHE_TIPO_19(const QString& lettera);

    // The box rule: the text box i shows once `testo` is written into it (held at the row's
    // limit, a zero default shown empty).
    QString REGOLA_CASELLA(int i, const QString& testo) const;
    // Writes a text into box i through the box rule.
    void SCRIVI(int i, const QString& testo);
    // The box's new text after an edit (keys or a paste): refused (false, the box unchanged) when
    // what the edit brought in holds anything the digits-only filter would not let through.
    bool INCOLLA(int i, const QString& testo);
    QColor COLORE(int i) const;
    // The sign label of a signed row: "- " when negative, "+" otherwise.
    QString SEGNO(int i) const;
    void IMPOSTA_NEGATIVO(int i, bool negativo);

    // The items of the rows 1..6 (O.K. of Label9), then the type options through
    // shell::SCEGLI_RGB_DIMMER. A row not laid out, or left as the layout filled it, keeps its item.
    void OK(const shell::OpzioniEditor& opzioni);
    // The item of box i as the O.K. stores it into SET(n) (n = 1..6, or 3 for the offset row).
    QString ITEM(int i, int n) const;

    std::array<Riga, 7> righe;
    int visibili = 6;  // rows of Frame7 shown
    bool disposto = false;

private:
    void carica(const TabellaParametri& t, int i, const QString& item, bool grezzo);
    QString tipo_;
};

} // namespace moduleeditor
