#pragma once
// The module options without widgets: the option buttons of the parameters panel by type, the
// option word and offset of the hotel display (Frame6), the card codes of the card readers and
// the zone picker.

#include "moduleeditor/panel_parameters.h"

#include <QString>

#include <array>
#include <vector>

namespace moduleeditor {

// Option1..Option4 of the parameters panel (elements 1..4) and the one chosen (0: none).
struct OpzioniTipo {
    std::array<QString, 5> didascalie;
    std::array<bool, 5> visibili{};
    int scelta = 0;
};
// The buttons a module of type `tipo` shows and the choice its stored state gives (MODO1_MODULO,
// the kind of point 9, SET4).
OpzioniTipo DEFOULT_OPZIONI(const QString& tipo);

// The hotel display's option word: Check5(1..7) ticked from SET5 (elements 1..7).
std::array<bool, 8> OPZIONI_99();
// The word of the seven boxes (bit 7 always 0).
int PAROLA_OPZIONI_99(const std::array<bool, 8>& Check5);
// The O.K. of Frame6: SET5 from the boxes (empty at the default 0), SET3 from the offset row of
// `parametri` (box 6 and Check6). An item left as it was shown keeps its stored text. Only for the
// hotel display: the type is the one `parametri` was laid out for.
void OK_OPZIONI_99(const std::array<bool, 8>& Check5, PannelloParametri& parametri);

// What a typed card code did to an input's list.
enum class EsitoCodice { Incompleto, Rimosso, Aggiunto, SoloUnCodice, Slave, TroppiCodici };
// The list `voci` of an input (its header first) after the text of its code box changed: a
// complete code already listed is removed, a new one added unless refused. `slave`: Option2 of a
// type 0C module. Types 1A (six characters, at most ten codes) and 0C (four, one code).
EsitoCodice CODICE_CARTA(const QString& tipo, std::vector<QString>& voci, const QString& testo, bool slave);
// The message of a refusal, empty for the other outcomes.
QString MESSAGGIO_CODICE(EsitoCodice e);
// A pasted code: the text the box takes (hexadecimal digits raised to upper case), or nothing
// when it holds anything else.
bool CODICE_AMMESSO(const QString& testo);
// Most codes an input of a badge reader takes: the stored text holds ten of six characters.
inline constexpr int kMaxCodiciCarta = 10;

// The zone picker: "Nessuna" (item data 0), then every zone by its display text and ID.
struct VoceZona {
    QString testo;
    int id;
};
std::vector<VoceZona> VOCI_ZONE();
// The zone `id` (0 for "Nessuna") chosen for point `riga` (1..16): PROJ_PUNTI holds its ID.
void SCEGLI_ZONA(int riga, int id);
// The display text of the zone whose ID the point holds, empty for none or an unknown ID.
QString TESTO_ZONA(const QString& proj);

} // namespace moduleeditor
