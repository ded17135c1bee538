/*
 * Holds the parameter layouts of the module types as static tables, together with the unit
 * captions they name. tabelle builds one vector on its first call. TABELLA_PARAMETRI walks that
 * vector and returns a pointer into it. DIDASCALIA_UNITA turns a row's unit key and default into
 * the caption the panel shows.
 */
#include "moduleeditor/panel_parameters.h"

// The parameter layouts of the module types, one table per group of types.

namespace moduleeditor {

namespace {

using R = RigaTabellaParametri;

// Rows 1..3 of the input and dimmer modules (presence, analog reading, debounce).
const R kPresenza{0, 367, "", true, "S", false, 0, 255, false, false};
// Shares every setting with kPresenza except its index and name; neither row shows its default
// when the item is empty.
const R kLettura{1, 368, "", true, "S", false, 0, 255, false, false};
// Defaults to 20 and, unlike the two rows above, shows that default in an empty box.
const R kRimbalzo{2, 369, "", true, "MS", false, 20, 255, true, false};

// Built once on the first call and kept for the rest of the program, so the pointers
// TABELLA_PARAMETRI hands out stay valid. Each entry holds its type codes, its rows, the visible
// row count and whether unused defaults become 0.
const std::vector<TabellaParametri>& tabelle() {
    static const std::vector<TabellaParametri> t{
        {{"05", "14", "47", "16", "53", "17", "1F"}, {kPresenza, kLettura, kRimbalzo}, 3, true},
        {{"0B"},
         {kPresenza, kLettura, kRimbalzo, {3, 370, "", false, nullptr, false, 0, 255, false, false},
          {4, 371, "", false, nullptr, false, 0, 255, false, false}},
         5,
         true},
        {{"11", "12", "15"},
         {kPresenza, kLettura, kRimbalzo, {3, 372, "", true, "D", false, 10, 255, true, false},
          {4, 373, "", true, "D", false, 10, 255, true, false}},
         5,
         true},
        {{"7B"},
         {kPresenza, {1, 556, "", false, "V", false, 20, 255, false, false}, {2, 555, "", false, "V", false, 0, 20, false, false}},
         3,
         false},
        {{"1A"}, {kPresenza}, 1, true},
        {{"19"},
         {kPresenza, {1, 374, "", true, "U", false, 5, 255, true, false}, {2, 375, "", true, "U", false, 40, 255, true, false},
          {3, 376, "", true, "U", false, 125, 255, true, false}, {4, 377, "", true, "U", false, 200, 255, true, false},
          {5, 378, "", true, "MO", false, 1, 255, true, false}},
         6,
         false},
        {{"24"},
         {{0, 379, "", true, "V2", false, 0, 255, false, false}, {1, 380, "", true, "V2", false, 0, 255, false, false},
          {2, 381, "", true, "V2", false, 0, 255, false, false}, {3, 382, "", true, "V2", false, 0, 255, false, false},
          {4, 383, "", true, "V2", false, 0, 255, false, false}, {5, 0, "", false, "S", false, 0, 255, false, false}},
         6,
         false},
        {{"4A"},
         {kPresenza, {1, 384, "", true, "S", false, 0, 255, false, false}, kRimbalzo,
          {3, 385, "", true, "U", false, 30, 255, true, false}},
         4,
         true},
        {{"50"}, {kPresenza, {1, 137, "", true, "S", false, 50, 255, true, false}}, 2, true},
        {{"52"},
         {{0, 367, "", true, "S2", false, 0, 255, false, false}, {1, 137, "", true, "S2", false, 50, 255, true, false},
          {2, 288, "", true, "T", false, 0, 120, false, true}},
         3,
         true},
        {{"71", "73", "75"}, {kPresenza}, 1, false},
        {{"65", "67", "68", "69"}, {{0, 480, " da VGW", false, "B", false, 40, 255, false, false}}, 1, false},
        {{"2B"},
         {kPresenza, {1, 0, "QUANTI PULSANTI ", false, "(1 o 2 o 3)", true, 0, 255, false, false},
          {2, 0, "QUANTE TAPPARELLE", false, "(1 o 2)", true, 0, 255, false, false},
          {3, 0, "CANALE DI IMPOSTAZIONE", false, "", true, 0, 255, false, false}},
         4,
         false},
        {{"99"}, {{6, 288, "", true, "T", false, 0, 120, false, true}}, 0, false},
    };
    return t;
}

} // namespace

// Groups are searched in order, and the first group that lists the type wins. A type found in no
// group gives nullptr.
const TabellaParametri* TABELLA_PARAMETRI(const QString& tipo) {
    for (const TabellaParametri& t : tabelle())
        for (const char* x : t.tipi)
            if (tipo == QLatin1String(x)) return &t;
    return nullptr;
}

// For example, key "MS" with default 20 gives the "mS." prefix followed by "20 )". An unknown key
// gives an empty caption.
QString DIDASCALIA_UNITA(const QString& chiave, int predefinito) {
    struct Prefisso {
        const char* chiave;
        QString testo;
    };
    // The runs of blanks inside each prefix are part of the caption the panel shows.
    static const Prefisso prefissi[] = {
        {"S", QStringLiteral("Sec.            (default =")},
        {"S2", QStringLiteral("Sec.                      (default =")},
        {"MS", QStringLiteral("mS.             (default =")},
        {"D", QStringLiteral("1/10 Sec.   (default =")},
        {"V", QStringLiteral("Val.             (default =")},
        {"V2", QStringLiteral("Val.            (default =")},
        {"U", QStringLiteral("Unit.            (default =")},
        {"MO", QStringLiteral("Mode.         (default =")},
        {"T", QStringLiteral("Sedicesimi di C°  (default =")},
        {"B", QStringLiteral("                (default =")},
    };
    // Keys must match exactly, so "S" does not match "S2".
    for (const Prefisso& p : prefissi)
        if (chiave == QLatin1String(p.chiave)) return p.testo + QString::number(predefinito) + QStringLiteral(" )");
    return {};
}

} // namespace moduleeditor
