// The family table of the way click: for each family of ways, the values sent on activation and
// deactivation and, per position, what the way overrides. These values reach the modules as
// they stand, so each position keeps its settings exactly.

#include "linkeditor/editor_controller.h"

#include <initializer_list>

namespace linkeditor {

namespace {

// A position: its number (0: every position of the family), its own on and off values (null:
// the base's), its flags, its save mode and sub-kind code. Flags: A only switches on, S only
// switches off, P toggles, I inverted, V sets a variator, C analog drive, X varies the colours,
// L ambient light (dimmer and RGB outputs only), a the command kind becomes "A", 1 and 0
// character 1 of modo_.
struct Pos {
    // 0 applies the entry to every position of the family that has no entry of its own.
    int n;
    // Only non-null strings overwrite; otherwise the family's base values stay.
    const char* on;
    const char* off;
    // Read one character at a time; an empty string sets no flag, and characters with no case are
    // skipped.
    const char* flag;
    const char* salva;
    // An eight-character code copied as it stands into settimana.
    const char* sett;
};

// Several names can share one entry, as TENUTO_POCO and IMPULSI do. An empty position list gives
// only the base values, as for ANALOG_8 and IMPOSTA_AL_VALORE.
struct Famiglia {
    std::initializer_list<const char*> nomi;
    const char* on;   // null: unchanged
    const char* off;
    const char* salva;
    std::initializer_list<Pos> pos;
};

// A short null for the table, so unset columns read as _.
constexpr const char* _ = nullptr;

// Searched in order, and the first family that lists the name is used. Example: CARD position 8
// starts from on 251 and off 9, then its own entry sets on to 252 and the flags P and I, leaving
// off at 9.
const Famiglia kFamiglie[] = {
    {{"BISTABILE"}, "251", "9", _,
     {{2, _, _, "P", _, _}, {3, _, "8", "A", _, _}, {4, "252", _, "S", _, _}, {5, _, _, "I", _, _},
      {6, "252", _, "IA", _, _}, {7, _, "8", "IS", _, _}}},
    {{"CARD"}, "251", "9", _,
     {{2, _, "8", "P", _, _}, {3, _, "8", "A", _, _}, {4, _, "8", "IS", _, _}, {5, _, _, "I", _, _},
      {6, "252", _, "IA", _, _}, {7, "252", _, "S", _, _}, {8, "252", _, "PI", _, _}}},
    {{"MONOSTABILE"}, "251", "8", _,
     {{1, _, "9", "", _, _}, {2, _, _, "P", _, _}, {3, _, _, "A", _, _}, {4, _, _, "IS", _, _},
      {5, _, "9", "I", _, _}, {6, "252", "9", "PI", _, _}, {7, "252", "9", "IA", _, _}}},
    {{"TENUTO_TANTO"}, "251", "8", _,
     {{1, _, _, "A", _, _}, {2, _, _, "IS", _, _}, {3, _, _, "P", _, _}, {4, _, "9", "", _, _},
      {5, _, "9", "I", _, _}, {6, "252", "9", "PI", _, _}, {7, "252", "9", "IA", _, _}}},
    {{"TENUTO_POCO", "IMPULSI"}, "251", "8", _, {{1, _, _, "A", _, _}, {2, _, _, "IS", _, _}, {3, _, _, "P", _, _}}},
    {{"EVENTO"}, "251", "9", _,
     {{2, _, "8", "A", _, _}, {3, "252", _, "S", _, _}, {4, _, _, "I", _, _}, {5, _, "8", "P", _, _},
      {6, "252", _, "IA", _, _}, {7, _, "8", "IS", _, _}, {8, "252", _, "P", _, _}, {9, _, _, "", "ANALgen", _}}},
    {{"EVENTO_FLAGn"}, "251", "9", _,
     {{2, _, "8", "A", _, _}, {3, "252", _, "S", _, _}, {4, _, _, "I", _, _}, {5, _, "8", "P", _, _},
      {6, "252", _, "IA", _, _}, {7, _, "8", "IS", _, _}, {8, "252", _, "P", _, _}}},
    {{"EVENTO2"}, "251", "9", _,
     {{2, _, "8", "A", _, _}, {3, "252", _, "S", _, _}, {4, _, _, "I", _, _}, {5, _, "8", "P", _, _},
      {6, "252", _, "IA", _, _}, {7, _, "8", "IS", _, _}, {8, _, _, "Ca", _, _}}},
    {{"ASSOCIAZIONI"}, "251", "9", _,
     {{2, _, "8", "A", _, _}, {3, "252", _, "S", _, _}, {4, _, "8", "P", _, _}, {5, _, _, "I", _, _},
      {6, "252", _, "IA", _, _}, {7, _, "8", "IS", _, _}}},
    {{"EVENTO3"}, "251", "9", _, {{3, _, "8", "AV", _, _}, {4, "252", _, "SV", _, _}, {7, _, _, "V", _, _}}},
    {{"EVENTO_PRESENZA"}, "251", "9", _, {{1, _, "8", "A", _, _}, {2, "252", _, "S", _, _}, {3, _, "8", "P", _, _}}},
    {{"IR_daCOMANDO"}, "251", "9", _, {{2, _, "8", "A", _, _}, {3, "252", _, "S", _, _}}},
    {{"IR_daEVENTO"}, "251", "9", _,
     {{1, _, _, "1", _, _}, {2, _, "8", "A1", _, _}, {3, "252", _, "S1", _, _}, {4, _, _, "0", _, _}}},
    {{"MESSAGGI"}, _, _, _,
     {{2, _, _, "A", _, _}, {3, _, _, "S", _, _}, {4, _, _, "I", _, _}, {5, _, _, "SI", _, _}, {6, _, _, "AI", _, _}}},
    {{"INGR_VIRT_VAR1"}, "251", "9", "STIMOLO",
     {{1, _, _, "", _, "00000000"}, {2, _, _, "", _, "00000001"}, {3, _, _, "", _, "00000010"},
      {4, _, "8", "", _, "00000101"}, {5, _, "8", "", _, "00000110"}, {6, "10", "11", "", _, "00001001"},
      {7, _, "8", "", _, "00000011"}, {8, _, "8", "", _, "00000100"}}},
    {{"INGR_VIRT_VAR2"}, "251", "9", "STIMOLO",
     {{1, _, _, "", _, "00000000"}, {2, _, "8", "", _, "00000101"}, {3, _, "8", "", _, "00000110"},
      {4, _, _, "I", _, "00000000"}, {5, "252", _, "I", _, "00000101"}, {6, "252", _, "I", _, "00000110"},
      {7, _, _, "", _, "00001011"}}},
    {{"INGR_VIRT_VAR3"}, "10", "9", "STIMOLO",
     {{1, _, _, "", _, "00000111"}, {2, _, _, "", _, "00001000"}, {3, _, _, "I", _, "00000110"},
      {4, _, _, "", _, "00001010"}, {6, "8", "10", "", _, "00001001"}}},
    {{"INGR_VIRT_VAR4"}, "10", "9", "STIMOLO_IMPOSTAZIONE", {{4, _, _, "", _, "00001010"}}},
    {{"ANALOG_R_S"}, "251", "9", _,
     {{1, _, _, "", "ANALscala", _}, {2, _, _, "", "COMP", _}, {3, _, _, "I", "ANALscala", _},
      {4, _, _, "I", "COMP", _}, {5, _, _, "A", "ANALscala", _}, {6, _, _, "S", "ANALscala", _},
      {7, _, _, "IA", "ANALscala", _}, {8, _, _, "IS", "ANALscala", _}}},
    {{"ANALOG_R_G"}, "251", "9", _,
     {{1, _, _, "", "ANALgen", _}, {2, _, _, "", "COMP", _}, {3, _, _, "I", "ANALgen", _},
      {4, _, _, "I", "COMP", _}, {5, _, _, "A", "ANALgen", _}, {6, _, _, "S", "ANALgen", _},
      {7, _, _, "IA", "ANALgen", _}, {8, _, _, "IS", "ANALgen", _}}},
    {{"ANALOG_2"}, "251", "9", _, {{0, _, _, "C", _, _}, {2, _, _, "CX", _, _}}},
    {{"ANALOG_5"}, "251", "9", _, {{0, _, _, "C", _, _}}},
    {{"ANALOG_6"}, "251", "9", _, {{1, _, _, "", "ANALgen", _}, {2, _, _, "", "COMP", _}}},
    {{"ANALOG_7"}, "251", "9", _, {{0, _, _, "L", _, _}}},
    {{"ANALOG_8"}, "251", "9", _, {}},
    {{"IMPOSTA_AL_VALORE"}, "251", "8", _, {}},
};

// Flags only ever set their field to true, with three exceptions. L writes the comparison, so it
// gives false for load kinds other than DIMMER and RGB, and 1 and 0 write modo1. A field the
// position does not name keeps what the base or an earlier call left.
void applica(ImpostazioneVia& v, const Pos& p, const QString& tipologiaUtilizzatore) {
    if (p.on) v.on = QString::fromLatin1(p.on);
    if (p.off) v.off = QString::fromLatin1(p.off);
    if (p.salva) v.salvataggio = QString::fromLatin1(p.salva);
    if (p.sett) v.settimana = QString::fromLatin1(p.sett);
    for (const char* f = p.flag; f && *f; ++f) {
        switch (*f) {
        case 'A': v.soloAccende = true; break;
        case 'S': v.soloSpegne = true; break;
        case 'P': v.passoPasso = true; break;
        case 'I': v.invertito = true; break;
        case 'V': v.settaVariatore = true; break;
        case 'C': v.comandoAnalogico = true; break;
        case 'X': v.variaColori = true; break;
        case 'L':
            v.regolaLuminosita = tipologiaUtilizzatore == QLatin1String("DIMMER") || tipologiaUtilizzatore == QLatin1String("RGB");
            break;
        case 'a': v.comandoDiventaAnalogico = true; break;
        case '1': v.modo1 = QLatin1Char('1'); break;
        case '0': v.modo1 = QLatin1Char('0'); break;
        default: break;
        }
    }
}

} // namespace

// When no family matches the name, returns a default-constructed ImpostazioneVia with famigliaNota
// untouched. Example: ANALOG_2 position 2 has its own entry, so only "CX" applies, and it sets
// both comandoAnalogico and variaColori. Position 1 has no entry and gets the family-wide "C".
ImpostazioneVia VIA_DELLA_FAMIGLIA(const QString& famiglia, int n, const QString& tipologiaUtilizzatore) {
    ImpostazioneVia v;
    for (const Famiglia& f : kFamiglie) {
        bool trovata = false;
        // Checks every name of the entry; a match on any one of them selects it.
        for (const char* nome : f.nomi) trovata = trovata || famiglia == QLatin1String(nome);
        if (!trovata) continue;
        v.famigliaNota = true;
        // Null base values, as in MESSAGGI, leave the default on and off untouched.
        if (f.on) v.on = QString::fromLatin1(f.on);
        if (f.off) v.off = QString::fromLatin1(f.off);
        // The family save mode, such as "STIMOLO" for the virtual-input families; a position's own
        // salva replaces it, as ANALOG_R_S does with "ANALscala" or "COMP".
        if (f.salva) v.salvataggio = QString::fromLatin1(f.salva);
        // A position of its own replaces what "every position" set, as the table reads.
        const Pos* propria = nullptr;
        // If a position number appears twice, the later entry is the one used.
        for (const Pos& p : f.pos)
            if (p.n == n) propria = &p;
        for (const Pos& p : f.pos)
            if (p.n == 0 && !propria) applica(v, p, tipologiaUtilizzatore);
        if (propria) applica(v, *propria, tipologiaUtilizzatore);
        // Only one family is ever applied: the loop stops at the first match.
        break;
    }
    return v;
}

} // namespace linkeditor
