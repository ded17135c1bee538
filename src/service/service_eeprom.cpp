/*
 * Turns a cell-reply frame into its fields and its log line, and keeps the state of the full
 * reading. avvia resets that state. Each prossimaCella first files the previous cell as unanswered
 * if no reply came, then hands out the next cell until 256 have been asked. risposta marks the
 * current cell answered, once only, and only for replies from the module the reading started on.
 */
#include "service/service_eeprom.h"

#include "conversions/conversions.h"
#include "service/service_analysis.h"

namespace service {

std::optional<RispostaEeprom> LEGGI_RISPOSTA_EEPROM(const QString& s) {
    // Character 4 must be the kind "8" and characters 9 and 10 the byte "FE". On a short frame mid
    // returns a shorter or empty text, so a truncated frame fails these checks instead of being
    // read.
    if (s.mid(3, 1) != QLatin1String("8") || s.mid(8, 2).toUpper() != QLatin1String("FE")) return std::nullopt;
    const int v = BYTE_A(s, 11);
    // A negative result from BYTE_A means there is no usable value, and no reply is built.
    if (v < 0) return std::nullopt;
    RispostaEeprom r;
    r.modulo = s.mid(4, 4);
    r.valore = s.mid(10, 2).toUpper();
    r.decimale = v;
    r.bit = conversions::DECIMALE_A_BINARIO(QString::number(v));
    return r;
}

QString RIGA_LOG_EEPROM(const QString& cella, const QString& valore) {
    return QStringLiteral("\r\n") + cella + QStringLiteral("    ") + valore;
}

void LetturaCompleta::avvia(const QString& modulo) {
    attiva_ = true;
    modulo_ = modulo.toUpper();
    contatore_ = 0;
    cellaChiesta_.clear();
    risposta_ = false;
    senzaRisposta_.clear();
}

void LetturaCompleta::chiudiCella() {
    if (!cellaChiesta_.isEmpty() && !risposta_) senzaRisposta_.push_back(cellaChiesta_);
    cellaChiesta_.clear();
    risposta_ = false;
}

std::optional<QString> LetturaCompleta::prossimaCella() {
    chiudiCella();
    // After 256 cells (counter 0 to 255) the reading turns itself off, and ferma has the same
    // effect: later ticks get nothing, so the timer's owner can stop.
    if (!attiva_ || contatore_ >= 256) {
        attiva_ = false;
        return std::nullopt;
    }
    cellaChiesta_ = conversions::DECIMALE_A_HEX2(QString::number(contatore_));
    ++contatore_;
    return cellaChiesta_;
}

std::optional<QString> LetturaCompleta::risposta(const RispostaEeprom& r) {
    // The module answers a read once: a further reply of it before the next tick answers
    // something else and is not this cell's value.
    if (cellaChiesta_.isEmpty() || risposta_ || r.modulo.compare(modulo_, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    risposta_ = true;
    return cellaChiesta_;
}

} // namespace service
