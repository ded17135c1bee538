#include "buslink/frame.h"

#include "platform/codepage.h"

namespace buslink {

QString FRAME_DA_INVIARE;
QString INDIRIZZO_FRAME;
QString RISPOSTA_OK;

const QString FRAME_ZITTO = QStringLiteral("(1E600000055]");
const QString FRAME_FINE_ZITTO = QStringLiteral("(366000000AA]");

namespace {
QString twoHex(unsigned v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0')); }
} // namespace

QString CHECKSUM_DI(const QString& corpo) {
    // The module adds up the bytes it receives, which are the line's code page: a euro sign or a
    // curly quote in a display text counts as its byte there, not as its Unicode number.
    unsigned sum = 1;
    for (const QChar c : corpo) {
        const int code = platform::windows1252Code(c);
        sum += code >= 0 ? static_cast<unsigned>(code) : c.unicode();
    }
    return twoHex(sum);
}

QString BROADCAST_COMPLETO(const QString& corpo) {
    return QStringLiteral("00") + corpo + QChar(0) + QLatin1Char('_');
}

void AGGIUNGI_CHECKSUM() {
    const QString t = FRAME_DA_INVIARE;
    INDIRIZZO_FRAME = t.mid(2, 4);
    const QString corpo = t.mid(1);
    FRAME_DA_INVIARE = QStringLiteral("00") + t.left(1) + CHECKSUM_DI(corpo) + corpo + QChar(0);
    RISPOSTA_OK = QStringLiteral("NO");
}

QString VERIFICA_CHECKSUM(const QString& ricevuta) {
    const QString atteso = CHECKSUM_DI(ricevuta.mid(3, 10));
    return ricevuta.mid(1, 2) == atteso ? QString() : QStringLiteral("ERRATA");
}

QString CODICE_CONTROLLO_SERIALE(const QString& codice) {
    // CRC-8 (polynomial 0x31) of the six characters, upper-cased so that a number typed in
    // either case gets the same code.
    unsigned crc = 0xA5;
    for (const QChar c : codice.left(6).toUpper()) {
        crc ^= c.unicode() & 0xFF;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80) ? ((crc << 1) ^ 0x31) & 0xFF : (crc << 1) & 0xFF;
    }
    return twoHex(crc);
}

} // namespace buslink
