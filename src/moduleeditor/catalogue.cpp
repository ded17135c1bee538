/*
 * Builds, as plain data, each module type's sheet for the module editor. SCHEDA_TIPO tests the
 * exact type code against its branches in order and takes the first match. The small helpers in
 * the anonymous namespace fill that branch's description, visible buttons and input and output
 * rows. A closing block then sets the hide marks, the output icons and the panel placement from
 * type lists kept apart from the branches. TIPO_ACCETTATO and CONTROLLO_TIPO decide whether a code
 * opens and when a refusal is shown, and TESTO_DIDASCALIA turns a caption into its text.
 */
#include "moduleeditor/catalogue.h"

#include "store/texts.h"

#include <initializer_list>

namespace moduleeditor {

namespace {

// Lets the helpers below compare codes exactly as TIPO_TRA does, letter case included.
bool tra(const QString& tipo, std::initializer_list<const char*> tipi) { return TIPO_TRA(tipo, tipi); }

// T takes caption text n of store::TESTOL, TN does the same with the row number appended, and F
// takes a fixed literal that is never numbered.
constexpr Didascalia T(int n) { return Didascalia{n, nullptr, false}; }
constexpr Didascalia TN(int n) { return Didascalia{n, nullptr, true}; }
constexpr Didascalia F(const char* s) { return Didascalia{0, s, false}; }

// Marks rows da..a inclusive visible, all with the same caption. Indices are row numbers, so
// element 0 of the nine-slot array stays unused. An a beyond 8 would run past the array, and da >
// a leaves the rows untouched.
void righe(std::array<Riga, 9>& r, int da, int a, Didascalia d) {
    for (int i = da; i <= a; ++i) r[i] = Riga{true, d};
}

// Each number indexes pulsanti directly, so it must stay within 0..9; a number given twice simply
// sets the same flag again.
void pulsanti(SchedaTipo& s, std::initializer_list<int> n) {
    for (int b : n) s.pulsanti[b] = true;
}

void descrivi(SchedaTipo& s, Didascalia d) {
    s.descritto = true;
    s.descrizione = d;
}

// The relay layout shared by several types: outputs 1..r relays, the rest virtual relays.
void rele(SchedaTipo& s, int r) {
    // With r = 2, outputs 1-2 get the numbered caption 391 and outputs 3-8 get 390. With r = 8 the
    // second call has da = 9 > a = 8 and changes nothing.
    righe(s.uscite, 1, r, TN(391));
    righe(s.uscite, r + 1, 8, TN(390));
}

// Six inputs driving six LEDs, a step light and a night light.
void led(SchedaTipo& s) {
    descrivi(s, T(146));
    righe(s.ingressi, 1, 6, TN(386));
    righe(s.uscite, 1, 6, TN(392));
    // Outputs 7 and 8 get single unnumbered captions, unlike the numbered LED rows 1-6.
    s.uscite[7] = Riga{true, T(393)};
    s.uscite[8] = Riga{true, T(394)};
}

} // namespace

QString TESTO_DIDASCALIA(const Didascalia& d, int riga) {
    // A testol of 0 falls back to the fixed text, and a null fixed text gives an empty string.
    // With TN(386) on row 3 the result is TESTOL[386] followed directly by "3", with no separator
    // added.
    QString t = d.testol > 0 ? store::TESTOL[static_cast<size_t>(d.testol)] : QString::fromUtf8(d.fisso ? d.fisso : "");
    if (d.numerata) t += QString::number(riga);
    return t;
}

bool TIPO_ACCETTATO(const QString& tipo, bool tecnico) {
    // Some accepted codes ("1E", "2E", "35", "3E", "04") have no branch in SCHEDA_TIPO, so their
    // sheet stays at its defaults.
    if (tra(tipo, {"05", "0B", "0C", "0D", "11", "12", "14", "15", "16", "17", "19", "1A", "1E", "1F", "24", "2A", "2E", "34", "35", "3E",
                   "4A", "4E", "50", "52", "75", "07", "28", "F4", "71", "7B", "73", "65", "67", "68", "3A", "69", "47", "99", "2B", "04"}))
        return true;
    // "53" is refused unless the editor runs in technician mode.
    return tipo == QLatin1String("53") && tecnico;
}

bool CONTROLLO_TIPO(const QString& tipo, bool tecnico, int& avvisoMostrato) {
    // An accepted type never touches the flag and never shows a refusal.
    if (TIPO_ACCETTATO(tipo, tecnico)) return false;
    // The technician-only type says so at every call; any other code once per opening.
    const bool mostra = tipo == QLatin1String("53") || avvisoMostrato != -1;
    // Trace for a refused code other than "53" with the flag at 0: mostra = (false || 0 != -1) =
    // true and the flag becomes -1. The next call gives false. For "53" the first operand alone
    // makes mostra true at every call.
    avvisoMostrato = -1;
    return mostra;
}

SchedaTipo SCHEDA_TIPO(const QString& tipo) {
    // Starts from the defaults: no description, no buttons, all rows hidden, icons Nessuna and the
    // panel at its own place. An unknown code returns exactly this.
    SchedaTipo s;
    const auto is = [&](std::initializer_list<const char*> t) { return tra(tipo, t); };

    if (is({"05"})) {
        // The comma operator chains both helper calls into one statement.
        descrivi(s, T(143)), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 4, TN(386));
        // Type 05 shows output 1 with caption 389 and outputs 5-8 with 390, while outputs 2-4 stay
        // hidden.
        s.uscite[1] = Riga{true, TN(389)};
        righe(s.uscite, 5, 8, TN(390));
    } else if (is({"07"})) {
        descrivi(s, T(142)), pulsanti(s, {2});
        righe(s.uscite, 1, 8, TN(389));
    } else if (is({"0B"})) {
        led(s), pulsanti(s, {2, 3, 4});
    } else if (is({"0C"})) {
        pulsanti(s, {2, 3});
        righe(s.ingressi, 1, 8, TN(386));
        righe(s.uscite, 1, 8, TN(390));
    } else if (is({"0D"})) {
        descrivi(s, T(143)), pulsanti(s, {2, 3, 4});
    } else if (is({"11", "12"})) {
        // Types 11 and 12 share the whole layout and differ only in the description text (144 or
        // 158).
        descrivi(s, T(is({"11"}) ? 144 : 158)), pulsanti(s, {2, 3, 4, 5, 7, 8});
        righe(s.ingressi, 1, 3, TN(386));
        rele(s, 2);
    } else if (is({"14", "47"})) {
        descrivi(s, T(147)), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 6, TN(386));
    } else if (is({"15"})) {
        descrivi(s, T(145)), pulsanti(s, {2, 3, 4, 5, 7, 8});
        righe(s.ingressi, 1, 4, TN(386));
        rele(s, 4);
    } else if (is({"16", "53", "17", "1F"})) {
        // The nested choice gives 154 for 17 and 150 for 1F; 16 and 53 both get 153.
        descrivi(s, T(is({"17"}) ? 154 : is({"1F"}) ? 150 : 153)), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 4, TN(386));
        righe(s.uscite, 1, 8, TN(389));
    } else if (is({"19"})) {
        descrivi(s, T(148)), pulsanti(s, {2, 3, 4});
        s.ingressi[1] = Riga{true, T(387)};
    } else if (is({"1A"})) {
        descrivi(s, T(149)), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 8, TN(388));
        rele(s, 1);
    } else if (is({"24"})) {
        descrivi(s, T(152)), pulsanti(s, {2, 3, 4});
        righe(s.uscite, 1, 2, TN(389));
    } else if (is({"28"})) {
        descrivi(s, T(167));
    } else if (is({"2A"})) {
        descrivi(s, F("TOUCH 4 PAD")), pulsanti(s, {2, 3});
        righe(s.ingressi, 1, 4, TN(386));
    } else if (is({"2B"})) {
        descrivi(s, F("DISPLAY CON INTERUTTORI")), pulsanti(s, {2, 3, 4, 7, 8});
        righe(s.ingressi, 1, 7, TN(386));
        s.ingressi[8] = Riga{true, T(387)};
        // Seven captions for outputs 1..7. The two empty strings leave outputs 6 and 7 visible
        // with blank captions, and output 8 is then hidden explicitly.
        const char* display[] = {"Visualizzazione del  Sensore t° ", "Visualizzazione dell' Impostazione t°", "Limite t° alto",
                                 "Limite t° basso", "Luminosità dello schermo", "", ""};
        for (int i = 1; i <= 7; ++i) s.uscite[i] = Riga{true, F(display[i - 1])};
        s.uscite[8] = Riga{false, F("")};
    } else if (is({"34"})) {
        descrivi(s, T(156)), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 3, TN(386));
    } else if (is({"3A"})) {
        descrivi(s, F("TOUCH 4 PAD")), pulsanti(s, {2, 3});
        righe(s.ingressi, 1, 4, TN(386));
        s.uscite[1] = Riga{true, T(85)};
    } else if (is({"4A"})) {
        descrivi(s, F("RADIO RX  TX")), pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 4, TN(386));
        righe(s.uscite, 1, 8, TN(396));
    } else if (is({"4E"})) {
        pulsanti(s, {2, 3, 4});
        righe(s.ingressi, 1, 4, TN(386));
        righe(s.uscite, 1, 8, TN(389));
    } else if (is({"50", "52"})) {
        descrivi(s, T(155)), pulsanti(s, {2, 3, 4});
        s.ingressi[1] = Riga{true, T(387)};
    } else if (is({"65", "67"})) {
        descrivi(s, T(143)), pulsanti(s, {2, 3, 4, 6, 8});
        s.uscite[1] = Riga{true, TN(389)};
        righe(s.uscite, 5, 8, TN(390));
    } else if (is({"68", "69"})) {
        descrivi(s, T(143)), pulsanti(s, {2, 3, 4, 8});
        righe(s.uscite, 1, 8, TN(389));
    } else if (is({"71", "73"})) {
        if (is({"71"}))
            descrivi(s, T(144));
        else
            descrivi(s, F("MODULO 2 USCITE A RELE E 5 INGRESSI UNIVERSALI "));
        pulsanti(s, {2, 3, 4, 5, 6, 7, 8});
        // Type 71 shows three inputs and type 73 shows five; both get two relays.
        righe(s.ingressi, 1, is({"71"}) ? 3 : 5, TN(386));
        rele(s, 2);
    } else if (is({"75"})) {
        descrivi(s, T(145)), pulsanti(s, {2, 3, 4, 5, 6, 7, 8});
        righe(s.ingressi, 1, 4, TN(386));
        rele(s, 4);
    } else if (is({"7B"})) {
        led(s), pulsanti(s, {2, 3, 4, 5, 6, 7, 8});
    } else if (is({"99"})) {
        descrivi(s, F("DISPLAY ALBERGHI")), pulsanti(s, {2, 3, 4, 6, 7, 8});
        righe(s.ingressi, 1, 7, TN(386));
        s.ingressi[8] = Riga{true, T(387)};
        rele(s, 4);
    } else if (is({"F4"})) {
        descrivi(s, F("MODULO GESTORE E/W")), pulsanti(s, {2});
        righe(s.uscite, 1, 8, TN(390));
    }

    // These marks are set from their own lists after the branches, so they apply whichever branch,
    // if any, matched.
    s.coloriIngressiNascosti = is({"1A", "0C", "2A", "4A", "34", "19", "50", "52", "99", "3A"});
    s.iconeIngressiNascoste = is({"1A", "2A", "34", "50", "52", "3A", "99"});
    // Types in neither list keep IconeUscite::Nessuna from the defaults.
    if (is({"05", "0D", "1F", "65", "67"}))
        s.iconeUscite = IconeUscite::SoloPrima;
    else if (is({"0B", "07", "16", "17", "1A", "4A", "4E", "53", "F4", "99", "68", "69"}))
        s.iconeUscite = IconeUscite::Tutte;
    s.nomeUscita1Bloccato = is({"1A"});
    s.codiciIngressi = is({"1A", "0C"});
    if (is({"19"}))
        s.pannello = PannelloIngressi::Abbassato;
    else if (is({"65", "67", "68", "69"}))
        s.pannello = PannelloIngressi::FuoriVista;
    else if (is({"50", "52"}))
        s.pannello = PannelloIngressi::Nascosto;
    return s;
}

int ALTO_PANNELLO_INGRESSI(PannelloIngressi p, int finestra) {
    // Abbassato and FuoriVista give fixed tops of 3000 and 40000 twips. Every other placement,
    // Nascosto included, keeps the window's own top.
    switch (p) {
    case PannelloIngressi::Abbassato: return 3000;
    case PannelloIngressi::FuoriVista: return 40000;
    default: return finestra;
    }
}

} // namespace moduleeditor
