#include "platform/codepage.h"

namespace platform {

namespace {
// The characters 128..159 by code. The five codes the code page leaves unused stand for the
// control characters of the same number, as the Windows conversions read them.
const char16_t kCp1252High[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
                                  0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
} // namespace

int windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128 || (u >= 160 && u < 256)) return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return 128 + i;
    return -1;
}

QChar fromWindows1252(int code) {
    if (code >= 128 && code < 160) return QChar(kCp1252High[code - 128]);
    return QChar(code);
}

std::optional<QByteArray> toWindows1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = windows1252Code(text[i]);
        if (code < 0) return std::nullopt;
        out[i] = static_cast<char>(code);
    }
    return out;
}

} // namespace platform
