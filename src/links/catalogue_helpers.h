#pragma once
// Helpers the catalogue builders share; not for other subsystems.

#include <QSet>
#include <QString>

#include <optional>

namespace links::detail {

// A point number stored as text, when it is a whole number (blanks around it allowed): event
// and channel numbers are worked out from it, and a text that is none names no input.
std::optional<long long> numeroIntero(const QString& testo);
// The identifiers "FFFEFF/" + n of the gateway channels that command at least one link.
QSet<QString> canaliInUso();

} // namespace links::detail
