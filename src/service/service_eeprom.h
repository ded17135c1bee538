#pragma once
// The EEPROM tools without widgets: the reading of a cell's reply, its log line, and the full
// reading of the 256 cells, which keeps its module and the cell asked at each tick so that a
// reply is logged against that cell only when that module sent it.

#include <QString>
#include <optional>
#include <vector>

namespace service {

// A cell's reply: kind "8" with first byte "FE", from any module.
struct RispostaEeprom {
    QString modulo;   // characters 5 to 8
    QString valore;   // the two hexadecimal digits as received
    int decimale = 0;
    QString bit;      // 8 binary digits, most significant first
};
// Empty when the frame is not a cell reply or its value is not two hexadecimal digits.
std::optional<RispostaEeprom> LEGGI_RISPOSTA_EEPROM(const QString& s);
// The log line of a reply: line break, the cell text, four blanks, the value.
QString RIGA_LOG_EEPROM(const QString& cella, const QString& valore);

// The full reading's counter and memory.
class LetturaCompleta {
public:
    // Starts on a module (four hexadecimal digits, checked by the caller).
    void avvia(const QString& modulo);
    void ferma() { attiva_ = false; }
    bool attiva() const { return attiva_; }
    const QString& modulo() const { return modulo_; }
    // The next tick: the cell to ask (two hexadecimal digits), or nothing when the 256 cells
    // have been asked (the reading then stops). The cell asked before it, left unanswered, is
    // remembered.
    std::optional<QString> prossimaCella();
    // A reply during the reading: the cell it belongs to, or nothing when it came from another
    // module, no cell is awaited or the cell was answered already. The cell is then answered.
    std::optional<QString> risposta(const RispostaEeprom& r);
    // The cells asked that got no reply, in order (the last one only once the next is asked
    // or the reading ended).
    const std::vector<QString>& senzaRisposta() const { return senzaRisposta_; }
    // The counter: cells asked so far (0..256).
    int contatore() const { return contatore_; }

private:
    void chiudiCella();
    bool attiva_ = false;
    QString modulo_;
    int contatore_ = 0;
    QString cellaChiesta_;
    bool risposta_ = false;
    std::vector<QString> senzaRisposta_;
};

} // namespace service
