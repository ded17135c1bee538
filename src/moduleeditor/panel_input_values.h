#pragma once
// The values of one input (panel Frame9) without widgets: which of the six rows show for the
// input's type letter, the module's generation and the display with switches (type 2B), their
// captions and defaults, the flag mask of the analog inputs, the offset of the display's ambient
// sensor, and the items S1..S6 the O.K. or a change of type stores in the edit buffer.

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace moduleeditor {

// One row of a layout table: row 1..6, its description (TESTOL number, 0 for a hidden row),
// unit key ("a".."g", nullptr none), default, and whether the box is loaded from its item.
struct RigaTabellaIngresso {
    int riga;
    int testo;
    const char* unita;
    int predefinito;
    bool caricata;
};

struct TabellaIngresso {
    const char* lettere;                  // the type letters the table serves
    std::vector<RigaTabellaIngresso> righe;
    int visibili;                         // older generation: rows shown, -1 left as they were, 0 none
    bool mascheraRiga1;                   // older generation: row 1 covered (held push button)
    bool analogica;                       // older generation: no rows while the module reads on a timer
    bool nessuna;                         // older generation: "no customisation" title
    bool flag;                            // newer generation: row 6 is the flag mask
    bool offset;                          // display with switches: row 6 is the signed offset
};

// The table of a letter: older generation, newer generation, newer generation of type 2B.
// nullptr: the letter has no rows.
const TabellaIngresso* TABELLA_INGRESSO(const QString& lettera, bool nuova, bool tipo2B);
// The unit caption of a key and a default: prefix, default, " )".
QString DIDASCALIA_UNITA_INGRESSO(const QString& chiave, int predefinito);

class PannelloValoriIngresso {
public:
    struct Riga {
        QString descrizione;  // Label17
        QString unita;        // Label18
        QString testo;        // Text10
        int predefinito = 0;
        bool caricata = false;
        bool visibile = true;
        QString testoCaricato;
    };

    // Lays out and loads the panel for input n of the module in the edit buffer, of type letter
    // `lettera` (empty: no rows), by store::GENERAZIONE_MODULO and the module type `tipoModulo`
    // (the one the editor was loaded on, kept for the O.K.). True when the older generation's
    // timed analog reading refuses the rows (the window shows text 119).
    bool APRI(const QString& tipoModulo, int n, const QString& lettera);
    void ETICHETTE_PARAMETRI(int n);
    void ETICHETTE_PARAMETRI_2(int n);
    // A change of the input's type to `lettera` on a module of type `tipoModulo`: its six items
    // become the new type's defaults (empty in the older generation, the defaults as decimal text
    // in the newer).
    void CAMBIO_TIPO(const QString& tipoModulo, int n, const QString& lettera);

    // The box rule: a value above 255 becomes "255".
    QString REGOLA_CASELLA(const QString& testo) const;
    void SCRIVI(int i, const QString& testo);
    // The box's new text after an edit (keys or a paste): refused (false, the box unchanged) when
    // what the edit brought in holds anything the digits-only filter would not pass.
    bool INCOLLA(int i, const QString& testo);
    QColor COLORE(int i) const;

    // The flag boxes Check3(0..7) of the analog inputs: a tick rebuilds the mask in box 6.
    void FLAG(int i, bool spuntata);
    // "+" (0) or "-" (1) on the offset of the ambient sensor, within -120..120.
    void PASSO_OFFSET(int Index);

    // The O.K. (Label16): the six items of input INGRESSO_CORRENTE.
    void OK();

    // The value icon of input n shows its marked picture.
    static bool PERSONALIZZATO(int n);

    std::array<Riga, 7> righe;  // rows 1..6
    int INGRESSO_CORRENTE = 0;
    QString CODICE_TIPO_INGRESSO;
    QString titolo;             // text 360 or 361 in place of the usual title, else empty
    bool mascheraRiga1 = false;
    std::array<bool, 8> flag{}; // Check3(0..7)
    bool flagVisibili = false;
    bool pulsantiOffset = false;

private:
    bool tipo2B() const { return tipoModulo_ == QLatin1String("2B"); }
    QString tipoModulo_;
    void azzera();
    void stati(const TabellaIngresso* t);
    bool nessunaPersonalizzazione = false;
};

} // namespace moduleeditor
