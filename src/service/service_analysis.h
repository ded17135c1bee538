#pragma once
// The module analysis without widgets: the series of a module type, the requests of the
// sequence and the reading of each received frame by the step in force. Replies carry no
// request identifier, so the decoder is handed the step the sequence has reached and tells the
// panel what changes; the panel only paints it.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace service {

enum class Serie { Sconosciuta, Vecchio, Nuovo, NonCompatibile };

// The series of a module type (two hexadecimal digits, either case); an empty type (no answer)
// and any unknown type are not compatible.
Serie SERIE_DEL_TIPO(const QString& tipo);

// One request of the sequence: the step set before it, the frame before completion, and
// whether the 500 ms wait follows it.
struct RichiestaAnalisi {
    int passo = 0;
    QString frame;
    bool attesa = true;
};
QString FRAME_IDENTIFICA(const QString& modulo);                      // "(A" + module + "0000]"
QString FRAME_CELLA(const QString& modulo, const QString& cella);     // "(4" + module + cell + "00]"
QString FRAME_STATO(const QString& modulo, const QString& byte);      // "(B" + module + byte + "]"
// The requests after the lamp reset, for a series, with "+ FLAG" and "+ LOGICA".
std::vector<RichiestaAnalisi> RICHIESTE_ANALISI(Serie serie, const QString& modulo, bool flag, bool logica);
// The logic reads alone, as a short message of the analysed module starts them.
std::vector<RichiestaAnalisi> RICHIESTE_LOGICA(Serie serie, const QString& modulo);

// What the decoder knows between frames.
struct StatoAnalisi {
    QString modulo;              // the module analysed (four characters), empty when none
    QString tipo;                // its type from the last identify reply
    int passo = 0;               // 0..9
    bool attesaVersione = false;
    bool attesaTipoReset = false;
    int primoFlag = -1;          // the byte kept by step 3 (flags 1 to 8), -1 when none
};

// What one frame changes on the panel.
struct EffettoAnalisi {
    std::optional<QString> versione;           // firmware version, as "2.1"
    std::optional<int> tipoReset;              // reset type in decimal
    std::array<std::optional<int>, 8> ingressi{}; // input values in decimal
    std::optional<std::array<bool, 8>> rele;   // relay lamps: red when true, black when false
    std::optional<std::array<bool, 16>> flag;  // flag lamps: red when true, dark grey when false
    int gruppoLogica = 0;                      // 1..4: marks shown in that group's colour
    std::array<bool, 8> marchi{};              // which marks that group shows
    // Logic fills: 0 button face, 1 red, 2 black.
    std::optional<std::array<int, 8>> riempimenti;
    bool cambia() const;
};

// Reads one received frame (positions as the receive path keeps them: character 4 the kind,
// 5 to 8 the sender, then byte pairs). testo33 is the analysis box as it stands: nothing is
// read unless it holds the four characters of the sender. Updates the type, the step and the
// kept flag byte in `stato`. A byte that is not two hexadecimal digits changes nothing.
EffettoAnalisi LEGGI_RISPOSTE_ANALISI(StatoAnalisi& stato, const QString& testo33, const QString& s);

// A short message as the receive path keeps it: the sender and the relay byte, when its
// character 10 is "}".
struct MessaggioBreve {
    QString indirizzo;
    int rele = 0;
};
std::optional<MessaggioBreve> LEGGI_MESSAGGIO_BREVE(const QString& m);

// The byte at position `pos` (counted from 1): 0..255, or -1 when it is not two hex digits.
int BYTE_A(const QString& s, int pos);

} // namespace service
