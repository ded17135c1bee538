#include "shell/key_filters.h"

#include "platform/waits.h"
#include "platform/widgets.h"

#include <QString>
#include <cmath>

namespace shell {

namespace {
bool inSet(int code, const QString& set) {
    return code > 0 && code < 256 && set.contains(platform::TextBox::fromKeyCode(code));
}
} // namespace

void FILTRA_TASTO_TESTO(int& KeyAscii) {
    static const QString allowed =
        QStringLiteral("°0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_");
    if (KeyAscii == 8 || KeyAscii == 32 || KeyAscii == 3 || KeyAscii == 22 || KeyAscii == 13) return;
    if (!inSet(KeyAscii, allowed)) KeyAscii = 0;
}

void ATTENDI_DECIMI(double n) { platform::waitMs(static_cast<long long>(std::llround(n * 100.0)), false); }

} // namespace shell
