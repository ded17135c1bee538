#pragma once
// The Western European code page (Windows-1252) in which the program's texts, typed keys and
// the texts written to serial lines are coded: Latin-1 but for the row 0x80-0x9F, which holds
// the euro sign, the curly quotes, the dashes and a few letters.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace platform {

// The code (0 to 255) of a character, or -1 when the code page has none for it.
int windows1252Code(QChar c);
// The character of a code 0 to 255.
QChar fromWindows1252(int code);
// The text coded one byte per character; nothing when any character has no code.
std::optional<QByteArray> toWindows1252(const QString& text);

} // namespace platform
