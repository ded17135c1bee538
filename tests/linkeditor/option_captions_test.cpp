/*
 * Checks every option routine against a caption table: each routine, found by name and variant,
 * writes its family into FAMIGLIA_OPZIONI and a caption and tag into options 1 to 8 of an
 * OpzioniVia. The expected captions are rebuilt from the table's text numbers in the language
 * currently set, and the whole table runs once in Italian and once in French. A second test shows
 * that texts are read when the routine runs while quoted fixed captions stay Italian. The language
 * is global, so both tests set Italian back at the end.
 */
#include "linkeditor/editor_state.h"
#include "linkeditor/option_families.h"
#include "store/texts.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace linkeditor;

// Each routine's captions for options 1 to 8 as the caption table gives them: text numbers
// joined with "+", a fixed caption in quotes, "*" after a threshold way (Tag "1"), "" unused.
struct CaptionRow {
    // Name and variant passed to CERCA_ROUTINE; only the OPZIONI_VIRTUALE rows give a variant, the
    // rest pass an empty one.
    const char* nome;
    const char* variante;
    // The value FAMIGLIA_OPZIONI must hold after the routine runs.
    const char* famiglia;
    // Eight cells in the notation above, the first for option 1.
    std::vector<std::string> opzioni;
};
// One row per entry of ROUTINE_OPZIONI: controllaTutte compares the two counts, so a routine added
// without a row, or a row kept after its routine is gone, fails.
const std::vector<CaptionRow> kCaptions = {
    {"OPZIONI_MONOSTABILE", "", "MONOSTABILE", {"207", "208", "209", "210", "211", "212", "199", ""}},
    {"OPZIONI_MONOSTABILE_RIDOTTO", "", "MONOSTABILE", {"207", "", "209", "210", "211", "", "", ""}},
    {"OPZIONI_BISTABILE", "", "BISTABILE", {"200", "201", "202", "203", "204", "205", "206", ""}},
    {"OPZIONI_BISTABILE_RIDOTTO", "", "BISTABILE", {"200", "", "202", "203", "204", "205", "206", ""}},
    {"OPZIONI_BISTABILE_MESSAGGIO_SCHERMO", "", "BISTABILE", {"226", "", "", "", "", "", "", ""}},
    {"OPZIONI_TENUTO_TANTO", "", "TENUTO_TANTO", {"213", "214", "216", "215", "217", "212", "199", ""}},
    {"OPZIONI_TENUTO_TANTO_RIDOTTO", "", "TENUTO_TANTO", {"213", "214", "", "215", "217", "", "199", ""}},
    {"OPZIONI_TENUTO_POCO", "", "TENUTO_POCO", {"209", "210", "208", "", "", "", "", ""}},
    {"OPZIONI_TENUTO_POCO_RIDOTTO", "", "TENUTO_POCO", {"209", "210", "", "", "", "", "", ""}},
    {"OPZIONI_IMPULSI", "", "IMPULSI", {"218", "219", "220", "", "", "", "", ""}},
    {"OPZIONI_IMPULSI_RIDOTTO", "", "IMPULSI", {"218", "219", "", "", "", "", "", ""}},
    {"OPZIONI_EVENTO_PRESENZA", "", "EVENTO_PRESENZA", {"223", "243", "244", "245", "", "", "", ""}},
    {"OPZIONI_EVENTO_PRESENZA_RIDOTTO", "", "EVENTO_PRESENZA", {"223", "243", "", "245", "", "", "", ""}},
    {"OPZIONI_CARD", "", "CARD", {"232", "233", "234", "235", "236", "237", "238", "536"}},
    {"OPZIONI_CARD_RIDOTTO", "", "CARD", {"232", "", "234", "235", "236", "237", "238", ""}},
    {"OPZIONI_EVENTO", "", "EVENTO", {"245", "223", "243", "222", "247", "248", "249", "250"}},
    {"OPZIONI_EVENTO_RIDOTTO", "", "EVENTO", {"245", "223", "243", "222", "", "248", "249", ""}},
    {"OPZIONI_ASSOCIAZIONI", "", "ASSOCIAZIONI", {"245", "223", "243", "244", "222", "248", "249", ""}},
    {"OPZIONI_ASSOCIAZIONI_RIDOTTO", "", "ASSOCIAZIONI", {"245", "223", "243", "", "222", "248", "249", ""}},
    {"OPZIONI_EVENTO_FLAGn", "", "EVENTO_FLAGn", {"245", "223", "243", "222", "247", "248", "249", "250"}},
    {"OPZIONI_EVENTO2", "", "EVENTO2", {"245", "223", "243", "222", "244", "248", "249", "287"}},
    {"OPZIONI_VIRTUALE", "P", "EVENTO3", {"254", "", "252", "253", "", "", "", ""}},
    {"OPZIONI_VIRTUALE", "E", "EVENTO3", {"", "", "252", "253", "", "", "521", ""}},
    {"OPZIONI_VIRTUALE", "A", "EVENTO3", {"254", "", "255", "256", "", "", "", ""}},
    {"OPZIONI_VIRTUALE", "SYNC", "EVENTO3", {"", "", "", "", "", "", "521", ""}},
    {"OPZIONI_ANALOG_R_S_TEMPERATURA_SOGLIE", "", "ANALOG_R_S", {"268", "268+279+275*", "", "268+280+276*", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_S_TEMPERATURA", "", "ANALOG_R_S", {"268", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_S_POTENZA_SOGLIE", "", "ANALOG_R_S", {"273", "273+279+277*", "", "273+280+278*", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_S_POTENZA", "", "ANALOG_R_S", {"273", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_S_LUMINOSITA_SOGLIE", "", "ANALOG_R_S", {"269", "269+279*", "", "269+280*", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_S_LUMINOSITA", "", "ANALOG_R_S", {"269", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_G_SOGLIE", "", "ANALOG_R_G", {"251", "281*", "", "282*", "", "", "", ""}},
    {"OPZIONI_ANALOG_R_G", "", "ANALOG_R_G", {"251", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_2", "", "ANALOG_2", {"228", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_2_RGB", "", "ANALOG_2", {"228", "227", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_2_DMX", "", "ANALOG_2", {"\"Regola luminosità\"", "", "", "", "", "", "", ""}},
    {"OPZIONI_LUMINOSITA", "", "ANALOG_2", {"228", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_5", "", "ANALOG_5", {"228", "", "", "", "", "", "", ""}},
    // Dimmer and RGB outputs alone get this family: no comparator way.
    {"OPZIONI_ANALOG_6", "", "ANALOG_6", {"224", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_7", "", "ANALOG_7", {"246", "", "", "", "", "", "", ""}},
    {"OPZIONI_ANALOG_8", "", "ANALOG_8", {"\"Visualizza a schermo\"", "", "", "", "", "", "", ""}},
    {"OPZIONI_IMPOSTA_AL_VALORE", "", "IMPOSTA_AL_VALORE", {"251", "", "", "", "", "", "", ""}},
    {"OPZIONI_IR_daCOMANDO", "", "IR_daCOMANDO", {"239", "240", "241", "", "", "", "", ""}},
    {"OPZIONI_IR_daCOMANDO_VALORE", "", "IR_daCOMANDO", {"267", "", "", "", "", "", "", ""}},
    {"OPZIONI_IR_daEVENTO", "", "IR_daEVENTO", {"239", "240", "241", "242", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_INTERRUTTORE", "", "MESSAGGI", {"200", "202", "203", "204", "205", "206", "", ""}},
    {"OPZIONI_MESSAGGI_PULSANTE", "", "MESSAGGI", {"207", "209", "210", "211", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_PULSANTE_RIDOTTO", "", "MESSAGGI", {"", "209", "210", "", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_TENUTO", "", "MESSAGGI", {"215", "213", "214", "", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_EVENTO", "", "MESSAGGI", {"245", "223", "243", "222", "248", "249", "", ""}},
    {"OPZIONI_MESSAGGI_CARD", "", "MESSAGGI", {"232", "234", "235", "", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_CARD_RIDOTTO", "", "MESSAGGI", {"", "234", "235", "", "", "", "", ""}},
    {"OPZIONI_MESSAGGI_SMS", "", "MESSAGGI", {"245", "", "", "", "", "", "", ""}},
    {"OPZIONI_INGR_VIRT_VAR1", "", "INGR_VIRT_VAR1", {"283", "470", "471", "467+529", "468+529", "517+529", "467", "468"}},
    {"OPZIONI_INGR_VIRT_VAR1_STATO", "", "INGR_VIRT_VAR1", {"283", "470", "471", "245", "223", "243", "", ""}},
    {"OPZIONI_INGR_VIRT_VAR1_SEMPLICE", "", "INGR_VIRT_VAR1", {"283", "", "", "", "", "", "", ""}},
    {"OPZIONI_INGR_VIRT_VAR2", "", "INGR_VIRT_VAR2",
     {"283", "467+529", "468+529", "472", "473+529", "474+529", "\"Segue lo stato\"", ""}},
    {"OPZIONI_INGR_VIRT_VAR3", "", "INGR_VIRT_VAR3", {"530+529", "531+529", "468+529", "\"Comando remoto\"", "", "517+529", "", ""}},
    {"OPZIONI_IMPOSTATORE_SPECIALE", "", "INGR_VIRT_VAR4", {"", "", "", "\"Comando remoto\"", "", "", "", ""}},
};

// The caption a cell stands for in the table's current language, and whether it carries Tag "1".
QString testoAtteso(std::string cella, bool* soglia) {
    *soglia = !cella.empty() && cella.back() == '*';
    // Example: "268+279+275*" sets soglia, loses its star and yields TESTOL[268], TESTOL[279] and
    // TESTOL[275] joined with nothing between them.
    if (*soglia) cella.pop_back();
    if (cella.empty()) return QString();
    // A quoted cell loses its first and last characters and is never looked up, so it is the same
    // in every language.
    if (cella.front() == '"') return QString::fromStdString(cella.substr(1, cella.size() - 2));
    QString testo;
    for (const QString& n : QString::fromStdString(cella).split(QLatin1Char('+')))
        testo += store::TESTOL[static_cast<size_t>(n.toInt())];
    return testo;
}

// Checks the table in whatever language is already set; lingua only labels failure messages.
void controllaTutte(const char* lingua) {
    EXPECT_EQ(ROUTINE_OPZIONI().size(), kCaptions.size());
    for (const CaptionRow& row : kCaptions) {
        const RoutineOpzioni* r = CERCA_ROUTINE(row.nome, row.variante);
        // ASSERT leaves the function at the first routine not found, since the result is
        // dereferenced just below.
        ASSERT_NE(r, nullptr) << row.nome << " " << row.variante;
        // A fresh OpzioniVia and a family preset to "0" for each row, so a routine that writes
        // nothing fails instead of passing on the previous row's values.
        OpzioniVia o{};
        FAMIGLIA_OPZIONI = QStringLiteral("0");
        SCRIVI_DIDASCALIE(*r, o);
        EXPECT_EQ(FAMIGLIA_OPZIONI, QLatin1String(row.famiglia)) << row.nome;
        // Cell i is option i+1, as options are read from index 1; option 9 must stay blank in
        // every routine.
        for (size_t i = 0; i < 8; ++i) {
            bool soglia = false;
            const QString atteso = testoAtteso(row.opzioni[i], &soglia);
            EXPECT_EQ(o[i + 1].caption, atteso) << lingua << " " << row.nome << "/" << row.variante << " option " << i + 1;
            EXPECT_EQ(o[i + 1].tag, soglia ? QStringLiteral("1") : QString()) << row.nome << " option " << i + 1;
        }
        EXPECT_TRUE(o[9].caption.isEmpty() && o[9].tag.isEmpty()) << row.nome;
    }
}

TEST(OptionCaptions, EveryRoutineWritesItsFamilyTextsAndTagsInBothLanguages) {
    store::ITALIANO();
    controllaTutte("ITA");
    // Italian is set again afterwards so later tests do not read French texts.
    store::FRANCESE();
    controllaTutte("FRA");
    store::ITALIANO();
}

// The same routines give French texts after the switch, so captions are looked up each time
// SCRIVI_DIDASCALIE runs.
TEST(OptionCaptions, TextsAreTakenWhenTheRoutineRunsAndFixedCaptionsStayItalian) {
    store::ITALIANO();
    OpzioniVia o{};
    SCRIVI_DIDASCALIE(*CERCA_ROUTINE("OPZIONI_INGR_VIRT_VAR1"), o);
    // Option 4 is 467+529 and option 7 is 467 alone, so these strings differ only by what text 529
    // appends.
    EXPECT_EQ(o[4].caption, QStringLiteral("Set acceso quando ON muto"));
    EXPECT_EQ(o[7].caption, QStringLiteral("Set acceso quando ON"));

    store::FRANCESE();
    // Cleared between calls so no caption from the previous routine remains in a slot the next one
    // leaves empty.
    o = {};
    SCRIVI_DIDASCALIE(*CERCA_ROUTINE("OPZIONI_MONOSTABILE"), o);
    EXPECT_EQ(o[1].caption, QStringLiteral("Poussoir type sonnette"));
    o = {};
    SCRIVI_DIDASCALIE(*CERCA_ROUTINE("OPZIONI_ANALOG_R_S_TEMPERATURA_SOGLIE"), o);
    // Option 2 joins texts 268, 279 and 275 with nothing added, so the spaces inside come from
    // those texts.
    EXPECT_EQ(o[2].caption, QStringLiteral("Avec la température haute s’active   (Refroidissement)"));
    o = {};
    // Quoted captions such as "Comando remoto" and "Regola luminosità" come out in Italian even
    // with French set.
    SCRIVI_DIDASCALIE(*CERCA_ROUTINE("OPZIONI_IMPOSTATORE_SPECIALE"), o);
    EXPECT_EQ(o[4].caption, QStringLiteral("Comando remoto"));
    o = {};
    SCRIVI_DIDASCALIE(*CERCA_ROUTINE("OPZIONI_ANALOG_2_DMX"), o);
    EXPECT_EQ(o[1].caption, QStringLiteral("Regola luminosità"));
    store::ITALIANO();
}

} // namespace
