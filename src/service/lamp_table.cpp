/*
 * Helpers behind the lamp table: a lookup from a module type to its lamp counts, the modules a
 * scroll position draws, the row caption and the lamp colours. They also read an input event out
 * of a frame and find the modules that match its sender.
 */
#include "service/lamp_table.h"

#include "conversions/conversions.h"

#include <algorithm>

namespace service {

// The type must be exactly two characters and matches whole entries of the space-separated lists,
// case-sensitively. For example "73" gives 5 inputs, 8 relays and 16 flags, while "7b" gives
// nothing.
LampadeTipo LAMPADE_DEL_TIPO(const QString& tipo) {
    struct Voce { const char* tipi; LampadeTipo lampade; };
    static const Voce tabella[] = {
        {"50 52", {1, 0, 0}},          {"34", {3, 0, 0}},
        {"05", {4, 8, 0}},             {"16 17", {4, 3, 0}},
        {"11 12 15 71 75", {4, 8, 16}}, {"73", {5, 8, 16}},
        {"0B 14", {6, 0, 0}},          {"7B", {6, 0, 16}},
        {"1A 2A 3A", {8, 8, 0}},
    };
    if (tipo.size() != 2) return {};
    for (const Voce& v : tabella) {
        if (QString::fromLatin1(v.tipi).split(QLatin1Char(' ')).contains(tipo)) return v.lampade;
    }
    return {};
}

std::vector<int> RIGHE_DA_DISEGNARE(const std::vector<bool>& marcati, int inizio) {
    std::vector<int> righe;
    // A negative start counts from 0, index 0 and unmarked modules are skipped, and the loop stops
    // after kRighePerPagina rows.
    for (int m = std::max(inizio, 0); m < static_cast<int>(marcati.size()); ++m) {
        if (m == 0 || !marcati[static_cast<size_t>(m)]) continue;
        righe.push_back(m);
        if (static_cast<int>(righe.size()) == kRighePerPagina) break;
    }
    return righe;
}

QString DIDASCALIA_CODICE(const QString& codiceModulo) {
    // The type is taken from characters 5 and 6 of the code; a shorter code gives fewer characters
    // or none.
    return QStringLiteral(" ") + codiceModulo + QStringLiteral("  KX ") + codiceModulo.mid(4, 2);
}

QColor COLORE_SPENTA() { return QColor(192, 192, 192); }
QColor COLORE_RELE_ACCESO() { return QColor(255, 0, 0); }

QColor COLORE_INGRESSO(int valore) {
    if (valore == 9) return QColor(192, 255, 192);
    if (valore > 9) return QColor(255, 192, 192);
    return QColor(0, 0, 0);
}

SpiaIngresso SPIA_INGRESSO(const QString& frame) {
    SpiaIngresso s;
    // The sender is read from characters 5 to 8, the input from hex characters 9 and 10 and the
    // value from characters 11 and 12.
    if (frame.size() != 13 || frame.at(3) != QLatin1Char('8')) return s;
    const int n1 = conversions::HEX_A_DECIMALE(frame.mid(8, 2));
    if (n1 < 1 || n1 > 8) return s;
    s.valida = true;
    s.mittente = frame.mid(4, 4);
    s.ingresso = n1;
    s.valore = conversions::HEX_A_DECIMALE(frame.mid(10, 2));
    return s;
}

std::vector<int> MODULI_DEL_MITTENTE(const QStringList& codici, const QString& mittente) {
    std::vector<int> trovati;
    if (mittente.size() != 4) return trovati;
    // Starts at 1 because codici[0] is not a module, and every matching module is returned.
    for (int m = 1; m < codici.size(); ++m) {
        if (codici.at(m).left(4) == mittente) trovati.push_back(m);
    }
    return trovati;
}

} // namespace service
