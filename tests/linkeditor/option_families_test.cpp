/*
 * Checks the link editor's option routine for each pair of output kind and command kind against
 * tables written out here, then checks which numbered ways `IMPOSTA_OPZIONI` captions and what it
 * leaves in `FAMIGLIA_OPZIONI`. The first test walks every mix of virtual mark, output kind and
 * command kind through `SCEGLI_ROUTINE`, turns the result into the tables' form with `nomeDi`, and
 * compares it to what `attesa` reads from `kGrande`, `kAltre` or `kVirtuale`. The fixture tests
 * pass their inputs through the globals `USC_PUNTO`, `TIPOLOGIA_UTILIZZATORE` and
 * `TIPOLOGIA_TRASMITTENTE`. They rely on `FAMIGLIA_OPZIONI` carrying over from one call to the
 * next within a test, and `TearDown` clears all four.
 */
#include "linkeditor/editor_state.h"
#include "linkeditor/option_families.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace linkeditor;

// The selection as the installer's documentation tables it, written out again here so that the
// program's table is checked against an independent copy. "-" runs no routine.
const std::vector<std::string> kComandi = {"v", "P", "R", "g", "n", "d", "z", "I", "i", "p", "T", "f", "h",
                                           "t", "e", "Q", "TA", "N", "EP", "TG", "E", "EF", "ES", "J", "W",
                                           "X", "b", "L", "M", "A", "V", "D", "G", "S", "U", "C", "K", "SYNC",
                                           // kinds no table names, and letter-case look-alikes
                                           "x", "ep", "Tg", "sync", "", "PP"};

// The last three kinds are in neither `kColonne` nor `kAltre`, so every command on them expects
// "-" unless the point is virtual.
const std::vector<std::string> kUscite = {"RELE", "RELEV", "RELEF", "RELEFn", "LIMITE", "DIMMER", "B_LUCE",
                                          "DIMMER_N", "RGB", "INDICATORE", "IR", "VCITOF", "MESSAGGI", "SMS",
                                          "DMX", "REGOLATORE", "LUMINOSITA", "SPIA", "MODULATORE", "I_VIRT",
                                          "V_VIRT_INTERNO", "V_VIRT_INTERNO_SEMPLICE", "IMPOSTATORE_SPECIALE",
                                          // kinds outside the lists
                                          "RELE_RISERVATO", "OUT_SERIALE", "rele", ""};

// Columns: RELE/RELEV, RELEFn, RELEF, DIMMER/B_LUCE/DIMMER_N, RGB, SPIA, MODULATORE.
struct RigaAttesa {
    // The command kinds that share one row; a kind absent from every row expects "-".
    std::vector<std::string> comandi;
    // Seven routines, one per column in the order given above; `kColonne` supplies the index, and
    // "-" means no routine is expected.
    std::vector<std::string> routine;
};
// No command kind appears in two rows, so the first row `contiene` matches is the only one.
const std::vector<RigaAttesa> kGrande = {
    {{"v", "P", "R", "g"}, {"MONOSTABILE", "MONOSTABILE", "MONOSTABILE_RIDOTTO", "MONOSTABILE", "MONOSTABILE", "MONOSTABILE", "MONOSTABILE"}},
    {{"n", "d"}, {"MONOSTABILE", "MONOSTABILE", "MONOSTABILE_RIDOTTO", "MONOSTABILE", "MONOSTABILE", "MONOSTABILE", "-"}},
    {{"z", "I", "i"}, {"BISTABILE", "BISTABILE", "BISTABILE_RIDOTTO", "BISTABILE", "BISTABILE", "BISTABILE", "BISTABILE"}},
    {{"p"}, {"MONOSTABILE_RIDOTTO", "MONOSTABILE_RIDOTTO", "MONOSTABILE_RIDOTTO", "MONOSTABILE_RIDOTTO", "MONOSTABILE_RIDOTTO",
             "MONOSTABILE_RIDOTTO", "MONOSTABILE_RIDOTTO"}},
    {{"T"}, {"TENUTO_TANTO", "TENUTO_TANTO", "TENUTO_TANTO_RIDOTTO", "TENUTO_TANTO", "TENUTO_TANTO", "TENUTO_TANTO", "TENUTO_TANTO"}},
    {{"f", "h"}, {"TENUTO_TANTO", "TENUTO_TANTO", "TENUTO_TANTO_RIDOTTO", "TENUTO_TANTO", "TENUTO_TANTO", "TENUTO_TANTO", "-"}},
    {{"t"}, {"TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO_RIDOTTO", "TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO"}},
    {{"e"}, {"TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO_RIDOTTO", "TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO", "-"}},
    {{"Q"}, {"TENUTO_POCO", "TENUTO_POCO", "TENUTO_POCO_RIDOTTO", "-", "-", "TENUTO_POCO", "-"}},
    {{"TA"}, {"TENUTO_POCO", "TENUTO_POCO", "-", "-", "-", "-", "-"}},
    {{"N"}, {"IMPULSI", "IMPULSI", "IMPULSI_RIDOTTO", "IMPULSI", "IMPULSI", "IMPULSI", "IMPULSI"}},
    {{"EP"}, {"EVENTO_PRESENZA", "EVENTO_PRESENZA", "EVENTO_PRESENZA_RIDOTTO", "EVENTO_PRESENZA", "EVENTO_PRESENZA",
              "EVENTO_PRESENZA", "EVENTO_PRESENZA"}},
    {{"TG"}, {"CARD", "CARD", "CARD_RIDOTTO", "CARD", "CARD", "CARD", "CARD"}},
    {{"E"}, {"EVENTO", "EVENTO", "EVENTO_RIDOTTO", "EVENTO2", "EVENTO2", "EVENTO", "EVENTO2"}},
    {{"EF"}, {"EVENTO_FLAGn", "EVENTO_FLAGn", "-", "EVENTO2", "EVENTO2", "EVENTO", "-"}},
    {{"ES"}, {"ASSOCIAZIONI", "ASSOCIAZIONI", "ASSOCIAZIONI_RIDOTTO", "ASSOCIAZIONI", "ASSOCIAZIONI", "ASSOCIAZIONI", "ASSOCIAZIONI"}},
    {{"J", "W", "X"}, {"ANALOG_R_S_TEMPERATURA_SOGLIE", "ANALOG_R_S_TEMPERATURA", "ANALOG_R_S_TEMPERATURA", "-", "-", "-", "-"}},
    {{"b"}, {"ANALOG_R_S_POTENZA_SOGLIE", "ANALOG_R_S_POTENZA", "ANALOG_R_S_POTENZA", "-", "-", "-", "-"}},
    {{"L", "M"}, {"ANALOG_R_S_LUMINOSITA_SOGLIE", "ANALOG_R_S_LUMINOSITA", "ANALOG_R_S_LUMINOSITA", "ANALOG_6", "ANALOG_6", "-", "-"}},
    {{"A", "V", "D"}, {"ANALOG_R_G_SOGLIE", "ANALOG_R_G", "ANALOG_R_G", "ANALOG_2", "ANALOG_2_RGB", "-", "ANALOG_5"}},
    {{"G", "S", "U"}, {"ANALOG_R_G_SOGLIE", "ANALOG_R_G", "ANALOG_R_G", "-", "-", "-", "-"}},
    {{"C"}, {"-", "-", "-", "ANALOG_2", "-", "-", "-"}},
    {{"K"}, {"-", "-", "-", "ANALOG_7", "ANALOG_7", "-", "-"}},
};
// The output kinds that read their routine from `kGrande`; one whose kind is here is never looked
// up in `kAltre`.
const std::map<std::string, int> kColonne = {{"RELE", 0}, {"RELEV", 0}, {"RELEFn", 1}, {"RELEF", 2}, {"DIMMER", 3},
                                             {"B_LUCE", 3}, {"DIMMER_N", 3}, {"RGB", 4}, {"SPIA", 5}, {"MODULATORE", 6}};

// One expectation for an output kind outside the columns; `kVirtuale` leaves `uscita` empty
// because `attesa` never reads it there.
struct AltraAttesa {
    std::string uscita;
    std::vector<std::string> comandi;  // "*": every kind
    std::string routine;
};
// Searched in order for a row whose output kind matches and whose commands hold the command kind;
// the "*" row matches any command, including "" and "PP".
const std::vector<AltraAttesa> kAltre = {
    {"LIMITE", {"A"}, "IMPOSTA_AL_VALORE"},
    {"INDICATORE", {"J"}, "ANALOG_8"},
    {"IR", {"P", "g", "I"}, "IR_daCOMANDO"},
    {"IR", {"E"}, "IR_daEVENTO"},
    {"IR", {"A", "C"}, "IR_daCOMANDO_VALORE"},
    {"VCITOF", {"P", "I", "E"}, "BISTABILE_MESSAGGIO_SCHERMO"},
    {"MESSAGGI", {"P", "g", "d"}, "MESSAGGI_PULSANTE"},
    {"MESSAGGI", {"R", "p", "t", "e"}, "MESSAGGI_PULSANTE_RIDOTTO"},
    {"MESSAGGI", {"T", "f", "h"}, "MESSAGGI_TENUTO"},
    {"MESSAGGI", {"I"}, "MESSAGGI_INTERRUTTORE"},
    {"MESSAGGI", {"E", "ES"}, "MESSAGGI_EVENTO"},
    {"MESSAGGI", {"TG"}, "MESSAGGI_CARD"},
    {"MESSAGGI", {"TA"}, "MESSAGGI_CARD_RIDOTTO"},
    {"SMS", {"P", "R", "g", "d", "I", "p", "T", "f", "h", "t", "e", "TA", "TG", "E", "ES"}, "MESSAGGI_SMS"},
    {"DMX", {"A"}, "ANALOG_2_DMX"},
    {"LUMINOSITA", {"A", "V"}, "LUMINOSITA"},
    {"I_VIRT", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "EF"}, "INGR_VIRT_VAR1"},
    {"I_VIRT", {"E"}, "INGR_VIRT_VAR2"},
    {"I_VIRT", {"A", "V", "D"}, "INGR_VIRT_VAR3"},
    {"V_VIRT_INTERNO", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "E", "EF"}, "INGR_VIRT_VAR1_STATO"},
    {"V_VIRT_INTERNO_SEMPLICE", {"P", "R", "g", "n", "d", "p", "T", "f", "h", "TG", "E", "EF"}, "INGR_VIRT_VAR1_SEMPLICE"},
    {"IMPOSTATORE_SPECIALE", {"*"}, "IMPOSTATORE_SPECIALE"},
};

// A virtual user point: the variant by command kind, whatever the output kind.
const std::vector<AltraAttesa> kVirtuale = {
    {"", {"P", "R", "g", "n", "d", "T", "f"}, "VIRTUALE/P"},
    {"", {"E"}, "VIRTUALE/E"},
    {"", {"A", "V"}, "VIRTUALE/A"},
    {"", {"SYNC"}, "VIRTUALE/SYNC"},
};

// Returns true also when the list holds "*", which makes that row a wildcard.
bool contiene(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& x : v)
        if (x == s || x == "*") return true;
    return false;
}

// Traced: a virtual "RELE" with "E" returns "VIRTUALE/E" from `kVirtuale`; a non-virtual "RELEF"
// with "P" has column 2, so the first row gives "MONOSTABILE_RIDOTTO".
std::string attesa(bool virtuale, const std::string& uscita, const std::string& comando) {
    // Message, SMS and DMX outputs ignore the virtual mark and fall through to `kAltre`.
    const bool senzaRiga = uscita == "MESSAGGI" || uscita == "SMS" || uscita == "DMX";
    if (virtuale && !senzaRiga) {
        for (const AltraAttesa& a : kVirtuale)
            if (contiene(a.comandi, comando)) return a.routine;
        // A virtual point whose command kind `kVirtuale` lacks expects nothing, even when its
        // output kind has a column.
        return "-";
    }
    if (auto c = kColonne.find(uscita); c != kColonne.end()) {
        for (const RigaAttesa& r : kGrande)
            if (contiene(r.comandi, comando)) return r.routine[static_cast<size_t>(c->second)];
        // The output kind has a column but the command kind is in no row.
        return "-";
    }
    for (const AltraAttesa& a : kAltre)
        if (a.uscita == uscita && contiene(a.comandi, comando)) return a.routine;
    return "-";
}

// Null gives "-". Otherwise the name loses its leading "OPZIONI_" by length, and the variant
// follows a slash when it is not empty; "OPZIONI_EVENTO" with an empty variant gives "EVENTO".
std::string nomeDi(const RoutineOpzioni* r) {
    if (!r) return "-";
    std::string nome = std::string(r->nome).substr(std::string("OPZIONI_").size());
    // `variante` is read as a C string, and its first character being zero means no variant.
    if (*r->variante) nome += std::string("/") + r->variante;
    return nome;
}

TEST(OptionFamilies, EveryPairOfKindsPicksTheRoutineOfTheTables) {
    // Counts the pairs that got a routine, so the run fails if every call returns null.
    int conRoutine = 0;
    for (bool virtuale : {false, true})
        for (const std::string& uscita : kUscite)
            for (const std::string& comando : kComandi) {
                // The virtual mark is the Usc "V"; for other points it is an empty string.
                const RoutineOpzioni* r = SCEGLI_ROUTINE(virtuale ? QStringLiteral("V") : QString(),
                                                         QString::fromStdString(uscita), QString::fromStdString(comando));
                // The message names the failing combination.
                EXPECT_EQ(nomeDi(r), attesa(virtuale, uscita, comando))
                    << (virtuale ? "virtual " : "") << uscita << " commanded by \"" << comando << "\"";
                if (r) ++conRoutine;
            }
    EXPECT_GT(conRoutine, 0);
    // A Usc other than "V" is no virtual mark.
    EXPECT_EQ(nomeDi(SCEGLI_ROUTINE(QStringLiteral("v"), QStringLiteral("RELE"), QStringLiteral("E"))), "EVENTO");
}

// Runs `IMPOSTA_OPZIONI` on pairs set through the globals and reports the ways it captioned.
class OptionSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // Captions are compared with Italian texts, so the Italian table is loaded first.
        store::ITALIANO();
        // Each test starts from family "0"; within a test the family carries over between calls.
        FAMIGLIA_OPZIONI = QStringLiteral("0");
    }
    void TearDown() override {
        // Clears the shared inputs so no test sees another's pair.
        store::USC_PUNTO.clear();
        TIPOLOGIA_UTILIZZATORE.clear();
        TIPOLOGIA_TRASMITTENTE.clear();
        FAMIGLIA_OPZIONI.clear();
    }
    // The ways shown for a pair, as the window's caller runs the selection: captions emptied first.
    OpzioniVia scegli(const char* usc, const char* uscita, const char* comando) {
        // `IMPOSTA_OPZIONI` reads its pair from these globals, not from arguments.
        store::USC_PUNTO = QLatin1String(usc);
        TIPOLOGIA_UTILIZZATORE = QLatin1String(uscita);
        TIPOLOGIA_TRASMITTENTE = QLatin1String(comando);
        // Value-initialised, so every caption starts empty and only the ways the call captions
        // count as shown.
        OpzioniVia o{};
        IMPOSTA_OPZIONI(o);
        return o;
    }
    // The numbers 1 to 9 whose caption is not empty; slot 0 is not looked at.
    static std::vector<int> mostrate(const OpzioniVia& o) {
        std::vector<int> n;
        for (int i = 1; i <= 9; ++i)
            if (!o[static_cast<size_t>(i)].caption.isEmpty()) n.push_back(i);
        return n;
    }
};

TEST_F(OptionSelection, FamilyFollowsThePairAndAPairWithoutWaysKeepsIt) {
    // Per `kAltre`, "TA" on a message output picks `MESSAGGI_CARD_RIDOTTO`, and the family
    // reported is "MESSAGGI" with ways 2 and 3.
    OpzioniVia o = scegli("", "MESSAGGI", "TA");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("MESSAGGI"));
    EXPECT_EQ(mostrate(o), (std::vector<int>{2, 3}));

    // No way for the pair: nothing captioned, the family stays what it was.
    o = scegli("", "REGOLATORE", "P");
    EXPECT_TRUE(mostrate(o).empty());
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("MESSAGGI"));
    // `kVirtuale` has no row for "I", so a virtual relay commanded by it gets no ways.
    o = scegli("V", "RELE", "I");
    EXPECT_TRUE(mostrate(o).empty());

    // The next pair with ways sets its own family and only its own captions.
    o = scegli("", "RELEF", "P");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("MONOSTABILE"));
    EXPECT_EQ(mostrate(o), (std::vector<int>{1, 3, 4, 5}));
    // Way 3's caption is entry 209 of the Italian text table.
    EXPECT_EQ(o[3].caption, store::TESTOL[209]);

    // The "*" row takes any command kind, even one no table names.
    o = scegli("", "IMPOSTATORE_SPECIALE", "whatever");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("INGR_VIRT_VAR4"));
    EXPECT_EQ(mostrate(o), (std::vector<int>{4}));
    // "EF" reaches `EVENTO` in the `SPIA` column and `EVENTO2` in the `DIMMER` column, and the
    // family follows the routine.
    o = scegli("", "SPIA", "EF");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("EVENTO"));
    o = scegli("", "DIMMER", "EF");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("EVENTO2"));
    o = scegli("V", "SMS", "P");  // a message output is never virtual
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("MESSAGGI"));
    // Virtual with "SYNC" picks `VIRTUALE/SYNC` for any output kind; here its family is "EVENTO3"
    // with way 7 alone.
    o = scegli("V", "SPIA", "SYNC");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("EVENTO3"));
    EXPECT_EQ(mostrate(o), (std::vector<int>{7}));
    EXPECT_EQ(o[7].caption, QStringLiteral("Setta ON e OFF seguendo lo stato"));
}

TEST_F(OptionSelection, ThresholdWaysOfARelayByTemperature) {
    // "RELE" is column 0, and "J" is in the temperature row, so `ANALOG_R_S_TEMPERATURA_SOGLIE` is
    // picked and the family is "ANALOG_R_S".
    const OpzioniVia o = scegli("", "RELE", "J");
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("ANALOG_R_S"));
    EXPECT_EQ(mostrate(o), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(o[1].caption, QStringLiteral("Con la temperatura"));
    // Way 1 carries no tag, while ways 2 and 4 carry "1".
    EXPECT_EQ(o[1].tag, QString());
    EXPECT_EQ(o[2].caption, QStringLiteral("Con la temperatura alta si attiva   (Raffrescamento)"));
    EXPECT_EQ(o[2].tag, QStringLiteral("1"));
    EXPECT_EQ(o[4].caption, QStringLiteral("Con la temperatura bassa si attiva   (Riscaldamento)"));
    EXPECT_EQ(o[4].tag, QStringLiteral("1"));
}

} // namespace
