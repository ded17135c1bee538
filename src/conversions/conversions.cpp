/*
 * Converts numbers between the text forms the program uses. VALORE_NUMERICO and VALORE_HEX parse
 * every input, eightBits and binaryValue do the base-2 work, and hexPadded formats the hexadecimal
 * results. Range checks turn a value that cannot be encoded into 0 before formatting, so each
 * result stays within its width. SCOMPONI_TEMPO is the only routine with shared state: it writes
 * ORE, MINUTI, SECONDI and DECIMI and reads MODO_TEMPI, so callers read the parts right after each
 * call.
 */
#include "conversions/conversions.h"

#include <cmath>

namespace conversions {

int ORE = 0;
int MINUTI = 0;
int SECONDI = 0;
int DECIMI = 0;
QString MODO_TEMPI;

namespace {

// Whole number nearest to v, halves to the even neighbour.
long long roundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

// Upper-case hexadecimal without prefix. Negative numbers come out in two's complement, 16 bits
// wide when they fit, as the frames carry them.
QString hexText(long long v) {
    // -1 is masked to 0xFFFF and printed "FFFF"; a value below -32768 does not fit 16 bits and
    // keeps 32.
    if (v < 0) v = v >= -32768 ? (v & 0xFFFF) : (v & 0xFFFFFFFFLL);
    return QString::number(v, 16).toUpper();
}

// rightJustified only pads and never cuts, so 0x100 at width 2 stays "100".
QString hexPadded(long long v, int width) { return hexText(v).rightJustified(width, QLatin1Char('0')); }

// A number as decimal text without blanks: whole numbers without a decimal point.
QString numberText(double v) {
    // 5.0 prints as "5". The 1e15 bound keeps the cast within long long; larger or fractional
    // values use 15 significant digits.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// An empty item or a single blank: the setting is not given.
bool itemEmpty(const QString& item) { return item.isEmpty() || item == QLatin1String(" "); }

// Eight base-2 digits, most significant first, by taking 128, 64, ..., 1 in turn.
QString eightBits(long long v) {
    QString out;
    out.reserve(8);
    // 5 gives "00000101". A negative value never reaches any weight, so it gives all zeros.
    for (long long w = 128; w >= 1; w /= 2) {
        if (v >= w) {
            out += QLatin1Char('1');
            v -= w;
        } else {
            out += QLatin1Char('0');
        }
    }
    return out;
}

// Position p of the text weighs 2^(8-p), so a short text fills the high bits: "101" is 128 + 32 =
// 160. Each position is read by VALORE_NUMERICO, so a digit above 1 adds its multiple of the
// weight and a non-digit adds 0.
long long binaryValue(const QString& bits) {
    long long sum = 0;
    for (int pos = 1; pos <= 8; ++pos) {
        if (pos > bits.size()) break;
        sum += static_cast<long long>(VALORE_NUMERICO(bits.mid(pos - 1, 1))) << (8 - pos);
    }
    return sum;
}

} // namespace

double VALORE_NUMERICO(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point, or a text with no digit after its blanks, gives 0.
    if (!digits) return 0;
    return number.toDouble();
}

long long VALORE_HEX(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    long long v = 0;
    int count = 0;
    // count stops at eight digits, so a ninth and any later digits are ignored; a non-hexadecimal
    // character ends the number early.
    for (; i < text.size() && count < 8; ++i, ++count) {
        const int d = hexDigit(text[i]);
        if (d < 0) break;
        v = v * 16 + d;
    }
    // Up to four digits are read as signed 16-bit ("FFFF" is -1, "7FFF" is 32767), and five to
    // eight as signed 32-bit. The empty text gives 0.
    if (count <= 4) return static_cast<short>(static_cast<unsigned short>(v));
    return static_cast<int>(static_cast<unsigned int>(v));
}

bool DECIMALE_VALIDO(const QString& decimal, long long lo, long long hi) {
    bool ok = false;
    // toLongLong refuses a fraction or trailing text, so "12.0" or "12a" is invalid even when it
    // lies in range.
    const long long v = decimal.trimmed().toLongLong(&ok);
    return ok && v >= lo && v <= hi;
}

QString LEGGI_BIT_HEX(const QString& hex, int n) {
    if (n < 1 || n > 8) return {};
    const QString bits = eightBits(VALORE_HEX(hex));
    // n = 1 takes the last of the eight digits and n = 8 the first.
    return bits.mid(8 - n, 1);
}

QString BINARIO_A_DECIMALE(const QString& bits) {
    const long long v = binaryValue(bits);
    return v == 0 ? QStringLiteral("00") : QString::number(v);
}

QString DECIMALE_A_BINARIO(const QString& decimal) { return eightBits(roundEven(VALORE_NUMERICO(decimal))); }

QString SOMMA_HEX(int n, const QString& hex) {
    // "0F" with n = 1 gives "10".
    if (n < 0 || n > 255) n = 0;
    return hexPadded(VALORE_HEX(hex) + n, 2);
}

QString BINARIO_A_HEX(const QString& bits) { return hexPadded(binaryValue(bits), 2); }

QString BINARIO_INVERSO_A_HEX(const QString& bits) {
    long long sum = 0;
    for (int i = 1; i <= 8 && i <= bits.size(); ++i) {
        const double d = VALORE_NUMERICO(bits.mid(i - 1, 1));
        // Each position is a single character, so d above 1 means a digit from 2 to 9. "1000"
        // gives "01" and "00000001" gives "80".
        if (d > 1) return QStringLiteral("00");
        sum += static_cast<long long>(d) << (i - 1);
    }
    return hexPadded(sum, 2);
}

QString DECIMALE_A_HEX2(const QString& decimal) {
    double v = VALORE_NUMERICO(decimal);
    // The check comes before rounding: 255.4 rounds to "FF", 255.6 falls back to "00", and 2.5
    // rounds to the even "02".
    if (v > 255 || v < 0) v = 0;
    return hexPadded(roundEven(v), 2);
}

// Only the low 16 bits count: "00010001" (65537) gives 1.
int HEX_A_DECIMALE(const QString& hex) { return static_cast<short>(static_cast<unsigned short>(VALORE_HEX(hex))); }

QString DECIMALE_A_HEX4(const QString& decimal) {
    double v = VALORE_NUMERICO(decimal);
    if (v > 65535 || v < 0) v = 0;
    return hexPadded(roundEven(v), 4);
}

QString CIFRA_BASE36(const QString& decimal) {
    double v = VALORE_NUMERICO(decimal);
    if (v > 34 || v < 0) v = 0;
    // Because of the range fallback, 35 gives "0"; 10 gives "A" and 34 gives "Y".
    if (v != std::floor(v)) return {};
    const int d = static_cast<int>(v);
    return d < 10 ? QString(QChar('0' + d)) : QString(QChar('A' + d - 10));
}

QString LEGGI_VALORE3(const QString& item) {
    if (itemEmpty(item)) return {};
    return numberText(VALORE_NUMERICO(item.left(3)));
}

QString LEGGI_VALORE3_SEGNO(const QString& item) {
    if (itemEmpty(item)) return {};
    const double w = VALORE_NUMERICO(item.left(3));
    // 128 marks the sign: 130 gives "-2", 128 itself gives "+128", and 0 gives "+0".
    if (w > 128) return numberText(-(w - 128));
    return QStringLiteral("+") + numberText(w);
}

QString VALORE3_A_HEX(const QString& item) {
    if (itemEmpty(item)) return {};
    double w = VALORE_NUMERICO(item.left(3));
    if (w > 255 || w < 0) w = 0;
    return hexPadded(roundEven(w), 2);
}

QString LEGGI_CELLA(const QString& item) {
    // A five-character item keeps its cell at positions 3 and 4, a ten-character one at positions
    // 8 and 9.
    if (item.size() == 5) return item.mid(3, 2);
    if (item.size() == 10) return item.mid(8, 2);
    return {};
}

void SCOMPONI_TEMPO(double& valore) {
    // The parts are cleared first, so an unknown mode leaves them all at 0.
    ORE = MINUTI = SECONDI = DECIMI = 0;
    const bool normale = MODO_TEMPI == QLatin1String("NORMALE");
    const bool esteso = MODO_TEMPI == QLatin1String("ESTESO");
    if (!normale && !esteso) {
        if (valore >= 1) valore -= std::floor(valore);
        return;
    }
    auto addSecond = [] {
        if (++SECONDI == 60) {
            SECONDI = 0;
            if (++MINUTI == 60) {
                MINUTI = 0;
                ++ORE;
            }
        }
    };
    while (valore >= 1) {
        // In ESTESO the unit depends on what is left, counted down: units above 32767 are minutes,
        // 256..32767 are seconds, and up to 255 are tenths. 300 gives 45 seconds and then 255
        // tenths (25 s, 5 tenths): 1 minute, 10 s, 5 tenths. The loop runs once per unit, so its
        // time grows with the value.
        if (normale || (valore >= 256 && valore <= 32767)) {
            addSecond();
        } else if (valore > 32767) {
            if (++MINUTI == 60) {
                MINUTI = 0;
                ++ORE;
            }
        } else {
            if (++DECIMI == 10) {
                DECIMI = 0;
                addSecond();
            }
        }
        valore -= 1;
    }
}

// MODO_TEMPI is put back after the call, so the mode another window set stays in force; the
// decoded parts are left from this call.
void SCOMPONI_TEMPO(double& valore, const QString& modo) {
    const QString prima = MODO_TEMPI;
    MODO_TEMPI = modo;
    SCOMPONI_TEMPO(valore);
    MODO_TEMPI = prima;
}

} // namespace conversions
