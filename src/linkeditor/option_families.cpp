/*
 * Picks the caption routine for a pair of points and writes that routine's captions onto the
 * option buttons. ROUTINE_OPZIONI holds every routine as a static table, looked up by name and
 * variant through CERCA_ROUTINE. SCEGLI_ROUTINE chooses a name from one of three tables, tried in
 * a fixed order: the virtual-point groups, the column table of common outputs, then the list of
 * other outputs. SCRIVI_DIDASCALIE then sets FAMIGLIA_OPZIONI and each used button's caption and
 * Tag. IMPOSTA_OPZIONI runs the whole path for the current pair, reading the editor's globals at
 * call time.
 */
#include "linkeditor/option_families.h"

#include "linkeditor/editor_state.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <cstring>

namespace linkeditor {

namespace {

// Shorthands of the caption table: a text, texts joined, a fixed caption, a threshold way.
constexpr Didascalia T(int a) { return {a, 0, 0, nullptr, false}; }
// Two texts joined, with the third left at 0 so TESTO_DIDASCALIA skips it.
constexpr Didascalia T(int a, int b) { return {a, b, 0, nullptr, false}; }
// Threshold way: soglia true makes SCRIVI_DIDASCALIE set Tag "1". For example, S(268, 279, 275)
// joins three texts, while S(281, 0) yields only text 281.
constexpr Didascalia S(int a, int b, int c = 0) { return {a, b, c, nullptr, true}; }
// testo1 stays 0, but vuota also checks fissa, so a fixed caption still counts as used.
constexpr Didascalia F(const char16_t* testo) { return {0, 0, 0, testo, false}; }
// All zero and null, so vuota() is true and the button is skipped rather than cleared.
constexpr Didascalia _{};

} // namespace

// Built once on first call and kept for the program's life, so pointers handed out by
// CERCA_ROUTINE stay valid. Array element i becomes option i+1. "OPZIONI_VIRTUALE" appears four
// times and is told apart only by its variant.
const std::vector<RoutineOpzioni>& ROUTINE_OPZIONI() {
    static const std::vector<RoutineOpzioni> tabella = {
        {"OPZIONI_MONOSTABILE", "", "MONOSTABILE", {T(207), T(208), T(209), T(210), T(211), T(212), T(199), _}},
        {"OPZIONI_MONOSTABILE_RIDOTTO", "", "MONOSTABILE", {T(207), _, T(209), T(210), T(211), _, _, _}},
        {"OPZIONI_BISTABILE", "", "BISTABILE", {T(200), T(201), T(202), T(203), T(204), T(205), T(206), _}},
        {"OPZIONI_BISTABILE_RIDOTTO", "", "BISTABILE", {T(200), _, T(202), T(203), T(204), T(205), T(206), _}},
        {"OPZIONI_BISTABILE_MESSAGGIO_SCHERMO", "", "BISTABILE", {T(226), _, _, _, _, _, _, _}},
        {"OPZIONI_TENUTO_TANTO", "", "TENUTO_TANTO", {T(213), T(214), T(216), T(215), T(217), T(212), T(199), _}},
        {"OPZIONI_TENUTO_TANTO_RIDOTTO", "", "TENUTO_TANTO", {T(213), T(214), _, T(215), T(217), _, T(199), _}},
        {"OPZIONI_TENUTO_POCO", "", "TENUTO_POCO", {T(209), T(210), T(208), _, _, _, _, _}},
        {"OPZIONI_TENUTO_POCO_RIDOTTO", "", "TENUTO_POCO", {T(209), T(210), _, _, _, _, _, _}},
        {"OPZIONI_IMPULSI", "", "IMPULSI", {T(218), T(219), T(220), _, _, _, _, _}},
        {"OPZIONI_IMPULSI_RIDOTTO", "", "IMPULSI", {T(218), T(219), _, _, _, _, _, _}},
        {"OPZIONI_EVENTO_PRESENZA", "", "EVENTO_PRESENZA", {T(223), T(243), T(244), T(245), _, _, _, _}},
        {"OPZIONI_EVENTO_PRESENZA_RIDOTTO", "", "EVENTO_PRESENZA", {T(223), T(243), _, T(245), _, _, _, _}},
        {"OPZIONI_CARD", "", "CARD", {T(232), T(233), T(234), T(235), T(236), T(237), T(238), T(536)}},
        {"OPZIONI_CARD_RIDOTTO", "", "CARD", {T(232), _, T(234), T(235), T(236), T(237), T(238), _}},
        {"OPZIONI_EVENTO", "", "EVENTO", {T(245), T(223), T(243), T(222), T(247), T(248), T(249), T(250)}},
        {"OPZIONI_EVENTO_RIDOTTO", "", "EVENTO", {T(245), T(223), T(243), T(222), _, T(248), T(249), _}},
        {"OPZIONI_ASSOCIAZIONI", "", "ASSOCIAZIONI", {T(245), T(223), T(243), T(244), T(222), T(248), T(249), _}},
        {"OPZIONI_ASSOCIAZIONI_RIDOTTO", "", "ASSOCIAZIONI", {T(245), T(223), T(243), _, T(222), T(248), T(249), _}},
        {"OPZIONI_EVENTO_FLAGn", "", "EVENTO_FLAGn", {T(245), T(223), T(243), T(222), T(247), T(248), T(249), T(250)}},
        {"OPZIONI_EVENTO2", "", "EVENTO2", {T(245), T(223), T(243), T(222), T(244), T(248), T(249), T(287)}},
        {"OPZIONI_VIRTUALE", "P", "EVENTO3", {T(254), _, T(252), T(253), _, _, _, _}},
        {"OPZIONI_VIRTUALE", "E", "EVENTO3", {_, _, T(252), T(253), _, _, T(521), _}},
        {"OPZIONI_VIRTUALE", "A", "EVENTO3", {T(254), _, T(255), T(256), _, _, _, _}},
        {"OPZIONI_VIRTUALE", "SYNC", "EVENTO3", {_, _, _, _, _, _, T(521), _}},
        {"OPZIONI_ANALOG_R_S_TEMPERATURA_SOGLIE", "", "ANALOG_R_S", {T(268), S(268, 279, 275), _, S(268, 280, 276), _, _, _, _}},
        {"OPZIONI_ANALOG_R_S_TEMPERATURA", "", "ANALOG_R_S", {T(268), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_R_S_POTENZA_SOGLIE", "", "ANALOG_R_S", {T(273), S(273, 279, 277), _, S(273, 280, 278), _, _, _, _}},
        {"OPZIONI_ANALOG_R_S_POTENZA", "", "ANALOG_R_S", {T(273), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_R_S_LUMINOSITA_SOGLIE", "", "ANALOG_R_S", {T(269), S(269, 279), _, S(269, 280), _, _, _, _}},
        {"OPZIONI_ANALOG_R_S_LUMINOSITA", "", "ANALOG_R_S", {T(269), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_R_G_SOGLIE", "", "ANALOG_R_G", {T(251), S(281, 0), _, S(282, 0), _, _, _, _}},
        {"OPZIONI_ANALOG_R_G", "", "ANALOG_R_G", {T(251), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_2", "", "ANALOG_2", {T(228), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_2_RGB", "", "ANALOG_2", {T(228), T(227), _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_2_DMX", "", "ANALOG_2", {F(u"Regola luminosità"), _, _, _, _, _, _, _}},
        {"OPZIONI_LUMINOSITA", "", "ANALOG_2", {T(228), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_5", "", "ANALOG_5", {T(228), _, _, _, _, _, _, _}},
        // Only dimmer and RGB outputs get this family, and their saves cannot carry a comparator
        // (its level-setter row and layout): the comparator way 2 is not offered.
        {"OPZIONI_ANALOG_6", "", "ANALOG_6", {T(224), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_7", "", "ANALOG_7", {T(246), _, _, _, _, _, _, _}},
        {"OPZIONI_ANALOG_8", "", "ANALOG_8", {F(u"Visualizza a schermo"), _, _, _, _, _, _, _}},
        {"OPZIONI_IMPOSTA_AL_VALORE", "", "IMPOSTA_AL_VALORE", {T(251), _, _, _, _, _, _, _}},
        {"OPZIONI_IR_daCOMANDO", "", "IR_daCOMANDO", {T(239), T(240), T(241), _, _, _, _, _}},
        {"OPZIONI_IR_daCOMANDO_VALORE", "", "IR_daCOMANDO", {T(267), _, _, _, _, _, _, _}},
        {"OPZIONI_IR_daEVENTO", "", "IR_daEVENTO", {T(239), T(240), T(241), T(242), _, _, _, _}},
        {"OPZIONI_MESSAGGI_INTERRUTTORE", "", "MESSAGGI", {T(200), T(202), T(203), T(204), T(205), T(206), _, _}},
        {"OPZIONI_MESSAGGI_PULSANTE", "", "MESSAGGI", {T(207), T(209), T(210), T(211), _, _, _, _}},
        {"OPZIONI_MESSAGGI_PULSANTE_RIDOTTO", "", "MESSAGGI", {_, T(209), T(210), _, _, _, _, _}},
        {"OPZIONI_MESSAGGI_TENUTO", "", "MESSAGGI", {T(215), T(213), T(214), _, _, _, _, _}},
        {"OPZIONI_MESSAGGI_EVENTO", "", "MESSAGGI", {T(245), T(223), T(243), T(222), T(248), T(249), _, _}},
        {"OPZIONI_MESSAGGI_CARD", "", "MESSAGGI", {T(232), T(234), T(235), _, _, _, _, _}},
        {"OPZIONI_MESSAGGI_CARD_RIDOTTO", "", "MESSAGGI", {_, T(234), T(235), _, _, _, _, _}},
        {"OPZIONI_MESSAGGI_SMS", "", "MESSAGGI", {T(245), _, _, _, _, _, _, _}},
        {"OPZIONI_INGR_VIRT_VAR1", "", "INGR_VIRT_VAR1",
         {T(283), T(470), T(471), T(467, 529), T(468, 529), T(517, 529), T(467), T(468)}},
        {"OPZIONI_INGR_VIRT_VAR1_STATO", "", "INGR_VIRT_VAR1", {T(283), T(470), T(471), T(245), T(223), T(243), _, _}},
        {"OPZIONI_INGR_VIRT_VAR1_SEMPLICE", "", "INGR_VIRT_VAR1", {T(283), _, _, _, _, _, _, _}},
        {"OPZIONI_INGR_VIRT_VAR2", "", "INGR_VIRT_VAR2",
         {T(283), T(467, 529), T(468, 529), T(472), T(473, 529), T(474, 529), F(u"Segue lo stato"), _}},
        {"OPZIONI_INGR_VIRT_VAR3", "", "INGR_VIRT_VAR3",
         {T(530, 529), T(531, 529), T(468, 529), F(u"Comando remoto"), _, T(517, 529), _, _}},
        {"OPZIONI_IMPOSTATORE_SPECIALE", "", "INGR_VIRT_VAR4", {_, _, _, F(u"Comando remoto"), _, _, _, _}},
    };
    return tabella;
}

// Linear search returning the first entry equal in both name and variant, or nullptr. With the
// default empty variant, "OPZIONI_VIRTUALE" is never found, because each of its entries has a
// non-empty variant. Both arguments must be non-null for strcmp.
const RoutineOpzioni* CERCA_ROUTINE(const char* nome, const char* variante) {
    for (const RoutineOpzioni& r : ROUTINE_OPZIONI())
        if (std::strcmp(r.nome, nome) == 0 && std::strcmp(r.variante, variante) == 0) return &r;
    return nullptr;
}

namespace {

// The outputs that choose by the big table, one column each; "RELE" and "RELEV" share a column,
// and so do "DIMMER", "B_LUCE" and "DIMMER_N".
enum Colonna { C_RELE, C_RELEFN, C_RELEF, C_DIMMER, C_RGB, C_SPIA, C_MODULATORE, N_COLONNE };

// -1 means the output is not in the column table, and SCEGLI_ROUTINE then searches kAltreUscite.
int colonnaDi(const QString& uscita) {
    if (uscita == QLatin1String("RELE") || uscita == QLatin1String("RELEV")) return C_RELE;
    if (uscita == QLatin1String("RELEFn")) return C_RELEFN;
    if (uscita == QLatin1String("RELEF")) return C_RELEF;
    if (uscita == QLatin1String("DIMMER") || uscita == QLatin1String("B_LUCE") || uscita == QLatin1String("DIMMER_N"))
        return C_DIMMER;
    if (uscita == QLatin1String("RGB")) return C_RGB;
    if (uscita == QLatin1String("SPIA")) return C_SPIA;
    if (uscita == QLatin1String("MODULATORE")) return C_MODULATORE;
    return -1;
}

// One row of the big table: the command kinds it names and the routine of each column
// (nullptr: none runs).
struct RigaComando {
    // Slots left out of a row's initializer are nullptr, which nomina treats as the end of the
    // list.
    std::array<const char*, 5> comandi;
    // Indexed by Colonna; nullptr means no routine runs for that output.
    std::array<const char*, N_COLONNE> routine;
};

// Short names for the column table; each must equal a nome in ROUTINE_OPZIONI exactly, or
// CERCA_ROUTINE returns nullptr.
constexpr const char* MONO = "OPZIONI_MONOSTABILE";
constexpr const char* MONO_R = "OPZIONI_MONOSTABILE_RIDOTTO";
constexpr const char* BI = "OPZIONI_BISTABILE";
constexpr const char* BI_R = "OPZIONI_BISTABILE_RIDOTTO";
constexpr const char* TT = "OPZIONI_TENUTO_TANTO";
constexpr const char* TT_R = "OPZIONI_TENUTO_TANTO_RIDOTTO";
constexpr const char* TP = "OPZIONI_TENUTO_POCO";
constexpr const char* TP_R = "OPZIONI_TENUTO_POCO_RIDOTTO";
constexpr const char* IMP = "OPZIONI_IMPULSI";
constexpr const char* IMP_R = "OPZIONI_IMPULSI_RIDOTTO";
constexpr const char* EP = "OPZIONI_EVENTO_PRESENZA";
constexpr const char* EP_R = "OPZIONI_EVENTO_PRESENZA_RIDOTTO";
constexpr const char* CARD = "OPZIONI_CARD";
constexpr const char* CARD_R = "OPZIONI_CARD_RIDOTTO";
constexpr const char* EV = "OPZIONI_EVENTO";
constexpr const char* EV_R = "OPZIONI_EVENTO_RIDOTTO";
constexpr const char* EV2 = "OPZIONI_EVENTO2";
constexpr const char* FLAGN = "OPZIONI_EVENTO_FLAGn";
constexpr const char* ASS = "OPZIONI_ASSOCIAZIONI";
constexpr const char* ASS_R = "OPZIONI_ASSOCIAZIONI_RIDOTTO";
constexpr const char* TEMP_S = "OPZIONI_ANALOG_R_S_TEMPERATURA_SOGLIE";
constexpr const char* TEMP = "OPZIONI_ANALOG_R_S_TEMPERATURA";
constexpr const char* POT_S = "OPZIONI_ANALOG_R_S_POTENZA_SOGLIE";
constexpr const char* POT = "OPZIONI_ANALOG_R_S_POTENZA";
constexpr const char* LUM_S = "OPZIONI_ANALOG_R_S_LUMINOSITA_SOGLIE";
constexpr const char* LUM = "OPZIONI_ANALOG_R_S_LUMINOSITA";
constexpr const char* RG_S = "OPZIONI_ANALOG_R_G_SOGLIE";
constexpr const char* RG = "OPZIONI_ANALOG_R_G";
constexpr const char* A2 = "OPZIONI_ANALOG_2";
constexpr const char* A2_RGB = "OPZIONI_ANALOG_2_RGB";
constexpr const char* A5 = "OPZIONI_ANALOG_5";
constexpr const char* A6 = "OPZIONI_ANALOG_6";
constexpr const char* A7 = "OPZIONI_ANALOG_7";
// Marks a cell where that output offers no routine for the command kind.
constexpr const char* X = nullptr;

//                  kinds                         RELE/V  RELEFn  RELEF   DIMMER  RGB     SPIA    MODULATORE
const RigaComando kTabellaComandi[] = {
    {{"v", "P", "R", "g"}, {MONO, MONO, MONO_R, MONO, MONO, MONO, MONO}},
    {{"n", "d"}, {MONO, MONO, MONO_R, MONO, MONO, MONO, X}},
    {{"z", "I", "i"}, {BI, BI, BI_R, BI, BI, BI, BI}},
    {{"p"}, {MONO_R, MONO_R, MONO_R, MONO_R, MONO_R, MONO_R, MONO_R}},
    {{"T"}, {TT, TT, TT_R, TT, TT, TT, TT}},
    {{"f", "h"}, {TT, TT, TT_R, TT, TT, TT, X}},
    {{"t"}, {TP, TP, TP_R, TP, TP, TP, TP}},
    {{"e"}, {TP, TP, TP_R, TP, TP, TP, X}},
    {{"Q"}, {TP, TP, TP_R, X, X, TP, X}},
    {{"TA"}, {TP, TP, X, X, X, X, X}},
    {{"N"}, {IMP, IMP, IMP_R, IMP, IMP, IMP, IMP}},
    {{"EP"}, {EP, EP, EP_R, EP, EP, EP, EP}},
    {{"TG"}, {CARD, CARD, CARD_R, CARD, CARD, CARD, CARD}},
    {{"E"}, {EV, EV, EV_R, EV2, EV2, EV, EV2}},
    {{"EF"}, {FLAGN, FLAGN, X, EV2, EV2, EV, X}},
    {{"ES"}, {ASS, ASS, ASS_R, ASS, ASS, ASS, ASS}},
    {{"J", "W", "X"}, {TEMP_S, TEMP, TEMP, X, X, X, X}},
    {{"b"}, {POT_S, POT, POT, X, X, X, X}},
    {{"L", "M"}, {LUM_S, LUM, LUM, A6, A6, X, X}},
    {{"A", "V", "D"}, {RG_S, RG, RG, A2, A2_RGB, X, A5}},
    {{"G", "S", "U"}, {RG_S, RG, RG, X, X, X, X}},
    {{"C"}, {X, X, X, A2, X, X, X}},
    {{"K"}, {X, X, X, A7, A7, X, X}},
};

// The other outputs: for each, groups of command kinds and the routine they run. "*" names
// every command kind.
struct VoceAltra {
    const char* uscita;
    // Unlisted slots are nullptr and end the list; a "*" entry matches any kind.
    std::array<const char*, 16> comandi;
    const char* routine;
    // Passed to CERCA_ROUTINE as the variant; empty in every kAltreUscite entry.
    const char* variante;
};

// Searched top to bottom, needing both the output and the command kind to match, so one output can
// split its kinds across several routines. For example, "MESSAGGI" with "TA" gives
// OPZIONI_MESSAGGI_CARD_RIDOTTO, while "MESSAGGI" with "A" matches nothing and gives nullptr.
const VoceAltra kAltreUscite[] = {
    {"LIMITE", {"A"}, "OPZIONI_IMPOSTA_AL_VALORE", ""},
    {"INDICATORE", {"J"}, "OPZIONI_ANALOG_8", ""},
    {"IR", {"P", "g", "I"}, "OPZIONI_IR_daCOMANDO", ""},
    {"IR", {"E"}, "OPZIONI_IR_daEVENTO", ""},
    {"IR", {"A", "C"}, "OPZIONI_IR_daCOMANDO_VALORE", ""},
    {"VCITOF", {"P", "I", "E"}, "OPZIONI_BISTABILE_MESSAGGIO_SCHERMO", ""},
    {"MESSAGGI", {"P", "g", "d"}, "OPZIONI_MESSAGGI_PULSANTE", ""},
    {"MESSAGGI", {"R", "p", "t", "e"}, "OPZIONI_MESSAGGI_PULSANTE_RIDOTTO", ""},
    {"MESSAGGI", {"T", "f", "h"}, "OPZIONI_MESSAGGI_TENUTO", ""},
    {"MESSAGGI", {"I"}, "OPZIONI_MESSAGGI_INTERRUTTORE", ""},
    {"MESSAGGI", {"E", "ES"}, "OPZIONI_MESSAGGI_EVENTO", ""},
    {"MESSAGGI", {"TG"}, "OPZIONI_MESSAGGI_CARD", ""},
    {"MESSAGGI", {"TA"}, "OPZIONI_MESSAGGI_CARD_RIDOTTO", ""},
    {"SMS", {"P", "R", "g", "d", "I", "p", "T", "f", "h", "t", "e", "TA", "TG", "E", "ES"}, "OPZIONI_MESSAGGI_SMS", ""},
    {"DMX", {"A"}, "OPZIONI_ANALOG_2_DMX", ""},
    {"LUMINOSITA", {"A", "V"}, "OPZIONI_LUMINOSITA", ""},
    {"I_VIRT", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "EF"}, "OPZIONI_INGR_VIRT_VAR1", ""},
    {"I_VIRT", {"E"}, "OPZIONI_INGR_VIRT_VAR2", ""},
    {"I_VIRT", {"A", "V", "D"}, "OPZIONI_INGR_VIRT_VAR3", ""},
    {"V_VIRT_INTERNO", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "E", "EF"}, "OPZIONI_INGR_VIRT_VAR1_STATO", ""},
    {"V_VIRT_INTERNO_SEMPLICE", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "E", "EF"},
     "OPZIONI_INGR_VIRT_VAR1_SEMPLICE", ""},
    {"IMPOSTATORE_SPECIALE", {"*"}, "OPZIONI_IMPOSTATORE_SPECIALE", ""},
};

// A virtual user point goes by its command kind alone.
const VoceAltra kVirtuale[] = {
    {"", {"P", "R", "g", "n", "d", "T", "f"}, "OPZIONI_VIRTUALE", "P"},
    {"", {"E"}, "OPZIONI_VIRTUALE", "E"},
    {"", {"A", "V"}, "OPZIONI_VIRTUALE", "A"},
    {"", {"SYNC"}, "OPZIONI_VIRTUALE", "SYNC"},
};

// Stops at the first nullptr, or after all N slots when none is null. For example, {"A","V","D"}
// with "V" is true, and {"*"} is true for any kind, including an empty one.
template <size_t N>
bool nomina(const std::array<const char*, N>& comandi, const QString& tipo) {
    for (const char* c : comandi) {
        if (c == nullptr) break;
        if (std::strcmp(c, "*") == 0 || tipo == QLatin1String(c)) return true;
    }
    return false;
}

// These outputs have no point row, so a stale USC_PUNTO must not route them to the virtual table.
bool senzaRigaPunto(const QString& uscita) {
    return uscita == QLatin1String("MESSAGGI") || uscita == QLatin1String("SMS") || uscita == QLatin1String("DMX");
}

} // namespace

// For example, ("", "RGB", "A") gives column C_RGB, and the row {"A","V","D"} there yields
// OPZIONI_ANALOG_2_RGB. The first row naming the kind ends the search, so ("", "SPIA", "A") hits a
// nullptr cell and returns nullptr rather than trying later rows.
const RoutineOpzioni* SCEGLI_ROUTINE(const QString& uscPunto, const QString& tipologiaUtilizzatore,
                                     const QString& tipologiaTrasmittente) {
    // USC_PUNTO describes the last point row read; message, SMS and DMX outputs have none, so
    // for them it may be left over from another point and is not looked at.
    if (uscPunto == QLatin1String("V") && !senzaRigaPunto(tipologiaUtilizzatore)) {
        // Only the command kind is checked here, not the output. For example, "V" gives variant
        // "A", and a kind listed in no group, such as "I", gives nullptr.
        for (const VoceAltra& v : kVirtuale)
            if (nomina(v.comandi, tipologiaTrasmittente)) return CERCA_ROUTINE(v.routine, v.variante);
        return nullptr;
    }
    // The virtual check runs first, so a virtual relay never reaches the column table.
    const int colonna = colonnaDi(tipologiaUtilizzatore);
    if (colonna >= 0) {
        for (const RigaComando& riga : kTabellaComandi)
            if (nomina(riga.comandi, tipologiaTrasmittente))
                return riga.routine[colonna] ? CERCA_ROUTINE(riga.routine[colonna]) : nullptr;
        // A command kind named by no row gives nullptr, even when the output has a column.
        return nullptr;
    }
    // Reached only for outputs outside the column table, including virtual message, SMS and DMX
    // points.
    for (const VoceAltra& v : kAltreUscite)
        if (tipologiaUtilizzatore == QLatin1String(v.uscita) && nomina(v.comandi, tipologiaTrasmittente))
            return CERCA_ROUTINE(v.routine, v.variante);
    return nullptr;
}

// A fixed text wins over any numbered text. Otherwise indices 1 to kTestolSize-1 are joined in
// order and 0 or out-of-range indices are skipped, so S(273, 279, 277) gives TESTOL[273] +
// TESTOL[279] + TESTOL[277].
QString TESTO_DIDASCALIA(const Didascalia& d) {
    if (d.fissa) return QString::fromUtf16(d.fissa);
    QString testo;
    for (int n : {d.testo1, d.testo2, d.testo3})
        if (n > 0 && n < store::kTestolSize) testo += store::TESTOL[static_cast<size_t>(n)];
    return testo;
}

// FAMIGLIA_OPZIONI is written even for a routine whose options are all empty.
void SCRIVI_DIDASCALIE(const RoutineOpzioni& r, OpzioniVia& opzioni) {
    FAMIGLIA_OPZIONI = QString::fromLatin1(r.famiglia);
    for (size_t i = 0; i < r.opzioni.size(); ++i) {
        const Didascalia& d = r.opzioni[i];
        // Skipped options keep whatever caption and Tag they already had, so the caller must clear
        // the buttons beforehand.
        if (d.vuota()) continue;
        // Routine option i goes to element i+1, so elements 0 and 9 are never written.
        opzioni[i + 1].caption = TESTO_DIDASCALIA(d);
        // Tag is only ever set to "1" here, never reset, which again relies on the caller clearing
        // first.
        if (d.soglia) opzioni[i + 1].tag = QStringLiteral("1");
    }
}

// Reads store::USC_PUNTO and both TIPOLOGIA_ globals as they are at call time, so those must
// describe the current pair before this runs.
void IMPOSTA_OPZIONI(OpzioniVia& opzioni) {
    if (const RoutineOpzioni* r = SCEGLI_ROUTINE(store::USC_PUNTO, TIPOLOGIA_UTILIZZATORE, TIPOLOGIA_TRASMITTENTE))
        SCRIVI_DIDASCALIE(*r, opzioni);
}

} // namespace linkeditor
