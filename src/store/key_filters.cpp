/*
 * Implements the key filters through a shared set test: a code is kept only when it lies in 1 to
 * 255 and its character is in the allowed set, and otherwise it is set to 0. Some filters let
 * control keys through before that test. TESTO_AMMESSO runs a filter over a pasted text, and
 * TESTO_AGGIUNTO isolates what an edit inserted.
 */
#include "store/key_filters.h"

#include "platform/widgets.h"

namespace store {

namespace {
bool inSet(int code, const QString& set) {
    // Code 0 and codes from 256 up are outside every set, so they are dropped.
    return code > 0 && code < 256 && set.contains(platform::TextBox::fromKeyCode(code));
}

const QString& hexDigits() {
    static const QString s = QStringLiteral("0123456789ABCDEF");
    return s;
}

const QString& nameCharacters() {
    static const QString s =
        QStringLiteral("°0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_");
    return s;
}

void raiseHex(int& KeyAscii) {
    // Lower-case a to f move down by 32 to upper case: 'b' (98) becomes 'B' (66).
    if (KeyAscii >= 'a' && KeyAscii <= 'f') KeyAscii -= 32;
}
} // namespace

void FILTRA_TASTO_HEX(int& KeyAscii) {
    raiseHex(KeyAscii);
    // Backspace (8) is in no set, so this filter drops it.
    if (!inSet(KeyAscii, hexDigits())) KeyAscii = 0;
}

void FILTRA_TASTO_HEX_BS(int& KeyAscii) {
    raiseHex(KeyAscii);
    if (KeyAscii == 8) return;
    if (!inSet(KeyAscii, hexDigits())) KeyAscii = 0;
}

void FILTRA_TASTO_NUMERO(int& KeyAscii) {
    if (KeyAscii == 8) return;
    if (!inSet(KeyAscii, QStringLiteral("0123456789"))) KeyAscii = 0;
}

void FILTRA_TASTO_NUMERO_SEGNO(int& KeyAscii) {
    if (KeyAscii == 8) return;
    if (!inSet(KeyAscii, QStringLiteral("0123456789-"))) KeyAscii = 0;
}

void FILTRA_TASTO_NOME(int& KeyAscii) {
    // 3 and 22 are the Ctrl+C and Ctrl+V codes. '/' is accepted here but not by
    // FILTRA_TASTO_TESTO.
    if (KeyAscii == 8 || KeyAscii == 32 || KeyAscii == 3 || KeyAscii == 22) return;
    if (KeyAscii == '/') return;
    if (!inSet(KeyAscii, nameCharacters())) KeyAscii = 0;
}

void FILTRA_TASTO_TESTO(int& KeyAscii) {
    if (KeyAscii == 8 || KeyAscii == 32 || KeyAscii == 3 || KeyAscii == 22 || KeyAscii == 13) return;
    if (!inSet(KeyAscii, nameCharacters())) KeyAscii = 0;
}

bool TESTO_AMMESSO(const QString& text, void (*filtro)(int&)) {
    for (QChar c : text) {
        const int code = platform::TextBox::keyCode(c);
        if (code < 32) return false;  // control characters are keys, never part of a text
        int k = code;
        filtro(k);
        // A filter that changes a character rejects the text as well: under FILTRA_TASTO_HEX the
        // text "ab" fails, because a becomes A.
        if (k != code) return false;
    }
    return true;
}

QString TESTO_AGGIUNTO(const QString& prima, const QString& ora) {
    qsizetype a = 0;
    while (a < prima.size() && a < ora.size() && prima[a] == ora[a]) ++a;
    qsizetype b = 0;
    while (b < prima.size() - a && b < ora.size() - a && prima[prima.size() - 1 - b] == ora[ora.size() - 1 - b]) ++b;
    return ora.mid(a, ora.size() - a - b);
}

} // namespace store
