/*
 * Holds the per-input value layouts as three static tables (older generation, newer generation,
 * and the newer-generation display of type 2B) and finds the one whose letter string contains an
 * input's single type letter. Each table is built on its first call and returned by reference, so
 * the pointer TABELLA_INGRESSO hands out stays valid for the rest of the run.
 * DIDASCALIA_UNITA_INGRESSO turns a row's unit key and default into its caption.
 */
#include "moduleeditor/panel_input_values.h"

// The per-input value layouts by type letter, one table per generation and one for the display
// with switches.

namespace moduleeditor {

namespace {

using R = RigaTabellaIngresso;

// Older generation. "JWX" leaves the rows' visibility as it was (-1), and "PpIiFKM" shows no rows
// but sets the "no customisation" title.
const std::vector<TabellaIngresso>& vecchie() {
    static const std::vector<TabellaIngresso> t{
        {"L", {{1, 136, "a", 100, true}}, 1, false, false, false, false, false},
        {"V", {{1, 134, "b", 10, true}, {2, 136, "c", 2, true}, {3, 127, "b", 60, true}}, 3, false, false, false, false, false},
        {"T", {{2, 135, "c", 10, true}}, 2, true, false, false, false, false},
        {"N", {{1, 133, "b", 4, true}, {2, 132, "d", 30, true}}, 2, false, false, false, false, false},
        {"Ab", {{1, 131, "b", 5, true}}, 1, false, true, false, false, false},
        // No unit nor default of their own; the row shows its stored value so that an O.K. keeps it.
        {"BGUS", {{1, 131, nullptr, 0, true}}, 1, false, true, false, false, false},
        {"JWX", {{1, 0, "a", 50, true}}, -1, false, false, false, false, false},
        {"PpIiFKM", {}, 0, false, false, true, false, false},
    };
    return t;
}

// Newer generation. Only "ABU" and "b" set flag, so their row 6 is the flag mask. A row with
// description 0 is hidden but still carries a default, e.g. row 2 with 5.
const std::vector<TabellaIngresso>& nuove() {
    static const std::vector<TabellaIngresso> t{
        {"PI", {{1, 369, "e", 3, true}, {2, 0, nullptr, 5, false}, {3, 0, nullptr, 3, true}}, 0, false, false, false, false, false},
        {"T", {{1, 369, "e", 3, true}, {2, 0, nullptr, 5, false}, {3, 135, "c", 10, true}}, 0, false, false, false, false, false},
        {"pi", {{1, 369, "e", 3, true}, {2, 0, nullptr, 5, false}, {4, 482, "a", 50, true}, {6, 0, nullptr, 4, true}},
         0, false, false, false, false, false},
        {"ABU", {{1, 0, nullptr, 3, false}, {2, 131, "f", 5, true}, {3, 484, "c", 2, true}, {4, 483, "a", 50, true}, {6, 0, nullptr, 4, true}},
         0, false, false, false, true, false},
        {"b", {{1, 0, nullptr, 3, false}, {2, 131, "f", 2, true}, {3, 484, "c", 10, true}, {4, 483, "a", 50, true}, {6, 0, nullptr, 4, true}},
         0, false, false, false, true, false},
        {"D", {{1, 369, "e", 3, true}, {4, 138, "a", 10, true}}, 0, false, false, false, false, false},
        {"nQ", {{1, 369, "e", 3, true}, {3, 132, "c", 5, true}}, 0, false, false, false, false, false},
    };
    return t;
}

// Display with switches. Only "J" sets offset, so its row 6 is the signed offset, with default 0.
const std::vector<TabellaIngresso>& display() {
    static const std::vector<TabellaIngresso> t{
        {"PI", {{1, 369, "e", 3, true}, {2, 0, nullptr, 5, false}, {3, 0, nullptr, 3, false}, {6, 559, "g", 1, true}},
         0, false, false, false, false, false},
        {"T", {{1, 369, "e", 3, true}, {2, 0, nullptr, 5, false}, {3, 135, "c", 10, true}, {6, 559, nullptr, 0, true}},
         0, false, false, false, false, false},
        {"nQ", {{1, 369, "e", 3, true}, {3, 132, "c", 5, true}, {6, 559, nullptr, 0, true}}, 0, false, false, false, false, false},
        {"J", {{4, 137, "a", 50, true}, {6, 288, "f", 0, true}}, 0, false, false, false, false, true},
    };
    return t;
}

} // namespace

// Anything other than exactly one character, empty included, finds no table.
const TabellaIngresso* TABELLA_INGRESSO(const QString& lettera, bool nuova, bool tipo2B) {
    if (lettera.size() != 1) return nullptr;
    // The generation decides first: tipo2B only chooses between the two newer tables, so an
    // older-generation module of type 2B still gets vecchie().
    const auto& tabelle = !nuova ? vecchie() : tipo2B ? display() : nuove();
    // The first table whose letters contain the letter wins, and the match is case-sensitive. In
    // the newer generation "p" finds the "pi" table while "P" finds "PI".
    for (const TabellaIngresso& t : tabelle)
        if (QLatin1String(t.lettere).contains(lettera.at(0))) return &t;
    return nullptr;
}

QString DIDASCALIA_UNITA_INGRESSO(const QString& chiave, int predefinito) {
    static const struct {
        const char* chiave;
        const char* prefisso;
    } prefissi[] = {
        {"a", "Sec.            (default ="},
        {"b", "Val del Byte.(default ="},
        {"c", "1/10 Sec.    (default ="},
        {"d", "1/10 Sec.   (default ="},
        {"e", "1/100 Sec.    (default ="},
        {"f", "                     (default ="},
        {"g", "                      (default ="},
    };
    // A key outside "a".."g" gives an empty caption. Key "c" with default 10 gives the "1/10 Sec."
    // prefix followed by "10 )".
    for (const auto& p : prefissi)
        if (chiave == QLatin1String(p.chiave)) return QLatin1String(p.prefisso) + QString::number(predefinito) + QStringLiteral(" )");
    return {};
}

} // namespace moduleeditor
