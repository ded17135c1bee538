#pragma once
// The entries of the input-type lists Combo1(1..8) and output-function lists Combo2(1..8) of the
// module editor, by module type and generation, as data: each entry's text and item data. The
// window fills its lists from these; the panel and the save read the item data back.

#include <QChar>
#include <QString>

#include <vector>

namespace moduleeditor {

// Item data of an entry without one.
inline constexpr int kNessunDato = -1;

struct Voce {
    QString testo;
    int dato = kNessunDato;
    bool operator==(const Voce&) const = default;
};

// The caption of an input code letter (its list entry text), empty for a letter that has none.
QString DIDASCALIA_CODICE(QChar lettera);
// The caption of a stored input code: the letter's caption for a one-letter code, else empty.
QString DIDASCALIA_CODICE(const QString& codice);

// What a section does with the input list of one row.
struct ListaIngresso {
    bool riempita = false;     // false: the list keeps what it holds (types without inputs)
    bool nascosta = false;     // type 34: one hidden entry
    QString etichettaCodice;   // text of the code box Text9 beside the list ("n° CARD", "Codice")
    bool spostata = false;     // moved beside the code box (17300 twips, 2076 wide)
    int selezionata = -1;      // entry selected by the fill itself
    std::vector<Voce> voci;
};

// The list of input row `riga` (1..8) for the type; `nuova` is a new-generation module,
// `testoPunto` the row's TESTO_PUNTI (card numbers or a code).
ListaIngresso LISTA_INGRESSO(const QString& tipo, bool nuova, int riga, const QString& testoPunto);

// The function list of output row `riga` (1..8); an empty list stays hidden.
struct ListaUscita {
    bool visibile = false;
    std::vector<Voce> voci;
};
ListaUscita LISTA_USCITA(const QString& tipo, int riga);

// The stored output function of the entry selected at `posizione` (from 0) with item data
// `dato`: "V", "APRE", "CHIUDE" or empty. `variatore` false: the newer save knows no "V".
QString FUNZIONE_USCITA(int posizione, int dato, bool variatore);

} // namespace moduleeditor
