#pragma once
// The interlock (Frame8) and event values (Frame14) of an output, without widgets: which panels
// an output opens, the check boxes of the relays it switches off first, the two event values and
// the units they are shown in, and the items their "OK" stores in the edit buffer.

#include <QString>

#include <array>

namespace moduleeditor {

struct PannelliUscita {
    bool interblocco = false;
    bool eventi = false;
};
// The panels output k of a module of type `tipo` opens, by the kind of its point.
PannelliUscita PANNELLI_USCITA(const QString& tipo, const QString& tipologia);

// One unit of Combo3: its text, the offset and the scale of what is shown for a byte value.
struct UnitaEvento {
    const char* testo;
    int scostamento;
    double scala;
};
const std::array<UnitaEvento, 7>& UNITA_EVENTO();
// The value shown for a slider at v in a unit: Int((v - offset) x scale), rounded down.
long long VALORE_MOSTRATO(int v, const UnitaEvento& unita);

class PannelloUscita {
public:
    struct Casella {
        bool visibile = true;
        bool abilitata = false;
        bool spuntata = false;
        QString didascalia;
    };

    // Opens the panels of output k (INDICE_SELEZIONATO) of the module in the edit buffer, of type
    // `tipoModulo` (the one the editor was loaded on, kept for the OK); the names are those the
    // window's boxes Text1(1..8) show now. False when the output opens none (or has no name).
    bool APRI(const QString& tipoModulo, int k, const std::array<QString, 9>& nomiUscite);
    void MOSTRA_RECIPROCI(const std::array<QString, 9>& nomiUscite);
    void MOSTRA_VALORE_PARAMETRO();

    // Slider positions, held within 9..251.
    void ACCESO(int v);
    void SPENTO(int v);

    // "OK" (Label36): the interlock mask of the output and, in the older generation, its event
    // values. An item left as it was shown keeps its stored text.
    void OK();

    int k = 0;
    PannelliUscita pannelli;
    QString MASCHERA_RECIPROCI;
    std::array<Casella, 9> caselle;  // Check4(i + 8) of output i, 1..8
    int acceso = 251;                // Slider2
    int spento = 9;                  // Slider3
    static constexpr int kAccesoPredefinito = 251;
    static constexpr int kSpentoPredefinito = 9;

private:
    QString tipoModulo_;
    QString mascheraCaricata;
    int accesoCaricato = 251;
    int spentoCaricato = 9;
};

} // namespace moduleeditor
