#pragma once
// The frames the service panels send to one module, built from what the installer typed. An
// EEPROM write or a direct command changes a real module at once, so a box that does not hold
// what its frame needs refuses the whole request: nothing is ever sent as something else.

#include <QString>
#include <array>

namespace service {

// Why a request was refused; `casella` names the box at fault.
struct RichiestaBus {
    enum class Errore {
        Nessuno,
        Modulo,     // the module box does not hold exactly 4 hexadecimal digits
        Cella,      // the cell box does not hold 1 or 2 hexadecimal digits
        Valore,     // the value box holds more than 2 hexadecimal digits, or other characters
        Numero,     // a decimal box that is not a whole number 0 to 255
        Parita,     // a free text to complete that is not "(" + kind + hexadecimal pairs + "]"
    };
    QString frame;  // before completion; empty when refused
    Errore errore = Errore::Nessuno;
    int casella = -1;  // the direct-command box at fault (0..7)
    bool valida() const { return errore == Errore::Nessuno; }
};

// True when the text is exactly four hexadecimal digits (either case).
bool MODULO_VALIDO(const QString& modulo);
// Pads a cell or value to two hexadecimal digits (an empty box gives "00"); empty when it is
// longer than two or not hexadecimal.
QString HEX2_DA_CASELLA(const QString& testo);

// "(4" + module + cell + "00]": an empty cell box is refused.
RichiestaBus RICHIESTA_LETTURA_EEPROM(const QString& modulo, const QString& cella);
// "(3" + module + cell + value + "]": empty cell and value boxes write "00".
RichiestaBus RICHIESTA_SCRITTURA_EEPROM(const QString& modulo, const QString& cella, const QString& valore);
// The direct command from its eight boxes (module, OUT, VALORE, CH 3, CH 4, RAMPA, TEMPO ON,
// TEMPO OFF); an empty number box goes out as "00".
RichiestaBus RICHIESTA_COMANDO_DIRETTO(const std::array<QString, 8>& caselle);
// The composed frame: the six parts joined as typed.
QString FRAME_COMPOSTO(const std::array<QString, 6>& parti);
// The free text to be completed as a frame ("AGGIUNGI PARITA'" ticked).
RichiestaBus RICHIESTA_TESTO_CON_PARITA(const QString& testo);

// The energy panel: the nine slots over the three meters (step 1..9).
struct SlotEnergia {
    int contatore;    // 0..2, the meter box
    const char* cella;
    int barra;        // 0..8
};
const SlotEnergia& SLOT_ENERGIA(int passo);
// The text a slot shows for the value byte v: kilowatts with at most one decimal for the
// cells "10" and "20", v itself for "30". `separatore` is the system's decimal separator.
QString TESTO_ENERGIA(int passo, int v, QChar separatore);
// The step after `passo` in the polling: 1 to 9, then 1 again (0, before the first tick, gives 1).
int PASSO_ENERGIA_SUCCESSIVO(int passo);
// Whether a cell reply from `modulo` belongs to the step in force: only the step's own meter
// (the meter boxes `contatori`, either case) fills its slot; before the first tick nothing does.
bool RISPOSTA_DEL_PASSO(int passo, const QString& modulo, const std::array<QString, 3>& contatori);

} // namespace service
