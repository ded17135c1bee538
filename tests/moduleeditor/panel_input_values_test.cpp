// The per-input values panel without its window: layouts by letter and generation, the items of
// both generations, the flag mask, the display's offset, the reset on a change of type.

#include "moduleeditor/panel_input_values.h"
#include "moduleeditor/panel_parameters.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

using moduleeditor::PannelloValoriIngresso;

namespace {

using Items = std::array<const char*, 7>;  // S1..S6 at 1..6

// Tests PannelloValoriIngresso through the store globals alone. SetUp resets the run state, calls
// store::ITALIANO before any TESTOL caption is compared, and sizes the point lists to
// store::kMaxPunti so points 1..8 exist. TearDown resets again so no module type, generation or
// item reaches the next test.
class ValoriIngresso : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Sets the module type and generation the panel is opened with: "NUO" marks the newer
    // generation and an empty string the older. The type then reaches APRI as store::TIPO_MODULO.
    static void modulo(const char* tipo, bool nuova) {
        store::TIPO_MODULO = QString::fromLatin1(tipo);
        store::GENERAZIONE_MODULO = nuova ? QStringLiteral("NUO") : QString();
    }
    // Writes it[1]..it[6] into S1..S6 of point n; it[0] is unused so indexes match row numbers.
    // Slots an initializer leaves out are null pointers, which QString::fromLatin1 turns into
    // empty items, so items(n, {}) blanks the point.
    static void items(int n, const Items& it) {
        store::ListaPunti* l[] = {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI, &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI};
        for (size_t k = 1; k <= 6; ++k) (*l[k - 1])[static_cast<size_t>(n)] = QString::fromLatin1(it[k]);
    }
    // Reads S1..S6 of point n back into slots 1..6, leaving slot 0 empty so a row number indexes
    // the result directly.
    static std::array<QString, 7> letti(int n) {
        const store::ListaPunti* l[] = {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI, &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI};
        std::array<QString, 7> r;
        for (size_t k = 1; k <= 6; ++k) r[k] = (*l[k - 1])[static_cast<size_t>(n)];
        return r;
    }
};

// Each case lists the visible rows, each with the TESTOL caption its description starts with, its
// unit text and the box's starting text. It also gives the defaults of all six rows, hidden ones
// included: the newer "P" of type 75 shows only row 1 but still has defaults 5 and 3 in rows 2 and
// 3.
TEST_F(ValoriIngresso, EachLetterAndGenerationShowsItsRowsCaptionsAndDefaults) {
    struct Riga {
        int riga;
        int testo;
        const char* unita;
        const char* casella;
    };
    struct Case {
        const char* lettera;
        const char* tipo;
        bool nuova;
        std::vector<Riga> visibili;
        std::array<int, 7> predefiniti;
    } cases[] = {
        {"L", "11", false, {{1, 136, "Sec.            (default =100 )", "100"}}, {0, 100, 0, 0, 0, 0, 0}},
        {"V", "11", false,
         {{1, 134, "Val del Byte.(default =10 )", "10"}, {2, 136, "1/10 Sec.    (default =2 )", "2"}, {3, 127, "Val del Byte.(default =60 )", "60"}},
         {0, 10, 2, 60, 0, 0, 0}},
        {"T", "11", false, {{2, 135, "1/10 Sec.    (default =10 )", "10"}}, {0, 0, 10, 0, 0, 0, 0}},
        {"N", "11", false, {{1, 133, "Val del Byte.(default =4 )", "4"}, {2, 132, "1/10 Sec.   (default =30 )", "30"}}, {0, 4, 30, 0, 0, 0, 0}},
        {"A", "11", false, {{1, 131, "Val del Byte.(default =5 )", "5"}}, {0, 5, 0, 0, 0, 0, 0}},
        {"G", "11", false, {{1, 131, "", "0"}}, {0, 0, 0, 0, 0, 0, 0}},
        {"P", "11", false, {}, {0, 0, 0, 0, 0, 0, 0}},
        {"P", "75", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}}, {0, 3, 5, 3, 0, 0, 0}},
        {"T", "75", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {3, 135, "1/10 Sec.    (default =10 )", "10"}}, {0, 3, 5, 10, 0, 0, 0}},
        {"p", "75", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {4, 482, "Sec.            (default =50 )", "50"}}, {0, 3, 5, 0, 50, 0, 4}},
        {"A", "75", true,
         {{2, 131, "                     (default =5 )", "5"}, {3, 484, "1/10 Sec.    (default =2 )", "2"}, {4, 483, "Sec.            (default =50 )", "50"}},
         {0, 3, 5, 2, 50, 0, 4}},
        {"b", "75", true,
         {{2, 131, "                     (default =2 )", "2"}, {3, 484, "1/10 Sec.    (default =10 )", "10"}, {4, 483, "Sec.            (default =50 )", "50"}},
         {0, 3, 2, 10, 50, 0, 4}},
        {"D", "75", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {4, 138, "Sec.            (default =10 )", "10"}}, {0, 3, 0, 0, 10, 0, 0}},
        {"Q", "75", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {3, 132, "1/10 Sec.    (default =5 )", "5"}}, {0, 3, 0, 5, 0, 0, 0}},
        {"Z", "75", true, {}, {0, 0, 0, 0, 0, 0, 0}},
        {"P", "2B", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {6, 559, "                      (default =1 )", "1"}}, {0, 3, 5, 3, 0, 0, 1}},
        {"T", "2B", true, {{1, 369, "1/100 Sec.    (default =3 )", "3"}, {3, 135, "1/10 Sec.    (default =10 )", "10"}, {6, 559, "", "0"}},
         {0, 3, 5, 10, 0, 0, 0}},
        {"J", "2B", true, {{4, 137, "Sec.            (default =50 )", "50"}, {6, 288, "                     (default =0 )", "0"}}, {0, 0, 0, 0, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lettera) + " " + c.tipo);
        modulo(c.tipo, c.nuova);
        // Point 3 is blanked, so every visible box in the table starts from its row's default,
        // e.g. "10" in row 1 of the older "V".
        items(3, {});
        PannelloValoriIngresso p;
        // APRI returns false for every letter here; true is the refusal seen in the timed analog
        // test below.
        EXPECT_FALSE(p.APRI(store::TIPO_MODULO, 3, QString::fromLatin1(c.lettera)));
        std::array<bool, 7> attesi{};
        for (const Riga& r : c.visibili) {
            const size_t i = static_cast<size_t>(r.riga);
            attesi[i] = true;
            EXPECT_TRUE(p.righe[i].descrizione.startsWith(store::TESTOL[static_cast<size_t>(r.testo)])) << r.riga;
            EXPECT_TRUE(p.righe[i].descrizione.endsWith(moduleeditor::PUNTINI())) << r.riga;
            EXPECT_EQ(p.righe[i].unita, QString::fromUtf8(r.unita)) << r.riga;
            EXPECT_EQ(p.righe[i].testo, QString::fromLatin1(r.casella)) << r.riga;
        }
        for (size_t i = 1; i <= 6; ++i) {
            EXPECT_EQ(p.righe[i].visibile, attesi[i]) << i;
            EXPECT_EQ(p.righe[i].predefinito, c.predefiniti[i]) << i;
        }
        // Among these cases, flag boxes appear only for "A" and "b" of the newer generation, and
        // offset buttons only for "J".
        EXPECT_EQ(p.flagVisibili, (QLatin1String(c.lettera) == QLatin1String("A") || QLatin1String(c.lettera) == QLatin1String("b")) && c.nuova);
        EXPECT_EQ(p.pulsantiOffset, QLatin1String(c.lettera) == QLatin1String("J"));
    }
    // The held push button covers row 1; no customisation has a title of its own.
    modulo("11", false);
    PannelloValoriIngresso p;
    p.APRI(store::TIPO_MODULO, 1, QStringLiteral("T"));
    EXPECT_TRUE(p.mascheraRiga1);
    p.APRI(store::TIPO_MODULO, 1, QStringLiteral("P"));
    EXPECT_EQ(p.titolo, store::TESTOL[360]);
}

// The older generation keeps a value as three right-aligned characters followed by a cell that
// depends on the row and the input. For example, 7 in row 1 of input 3 gives "  772", and 12 in
// row 2 of input 8 gives " 127F". A value equal to the row's default leaves the item empty (60 in
// row 3 of "V"). 300 is held at 255 before storing, giving "25579".
TEST_F(ValoriIngresso, TheOlderGenerationStoresThreeCharactersAndTheInputCell) {
    struct Case {
        const char* lettera;
        int n;
        int riga;
        const char* scritto;
        const char* item;
    } cases[] = {
        {"V", 3, 1, "7", "  772"},   {"V", 8, 2, "12", " 127F"}, {"V", 1, 3, "99", " 99D0"}, {"V", 1, 3, "60", ""},
        {"L", 5, 1, "250", "25074"}, {"N", 2, 2, "300", "25579"}, {"T", 4, 2, "10", ""},     {"A", 1, 1, "9", "  970"},
        {"G", 1, 1, "4", "  470"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lettera) + " " + c.scritto);
        modulo("11", false);
        // Each case starts from a blank point, so an expected empty item can only come from the
        // default rule.
        items(c.n, {});
        PannelloValoriIngresso p;
        p.APRI(store::TIPO_MODULO, c.n, QString::fromLatin1(c.lettera));
        p.SCRIVI(c.riga, QString::fromLatin1(c.scritto));
        p.OK();
        EXPECT_EQ(letti(c.n)[static_cast<size_t>(c.riga)], QString::fromLatin1(c.item));
    }
}

// In the newer generation a value equal to the row's default is stored plainly, and any other
// value is stored with a leading minus. "3" in row 1 of "P" stays "3" and "7" becomes "-7". "0" in
// row 3 of "T", whose default is 10, becomes "-0". Row 6 of "J" adds 128 to the size of a negative
// offset, so "+5" gives "-5" and "-1" gives "-129". 256 is held at 255 first.
TEST_F(ValoriIngresso, TheNewerGenerationStoresTheDefaultOrTheNegatedValue) {
    struct Case {
        const char* tipo;
        const char* lettera;
        int riga;
        const char* scritto;
        const char* item;
    } cases[] = {
        {"75", "P", 1, "3", "3"},   {"75", "P", 1, "7", "-7"},    {"75", "T", 3, "0", "-0"},
        {"75", "A", 4, "50", "50"}, {"2B", "P", 6, "2", "-2"},    {"2B", "J", 6, "+5", "-5"},
        {"2B", "J", 6, "-1", "-129"}, {"2B", "J", 6, "0", "0"},  {"75", "D", 4, "256", "-255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + c.lettera + " " + c.scritto);
        modulo(c.tipo, true);
        // Every row starts at "-9", so the row a case writes is seen to be replaced rather than
        // left over.
        items(2, {"", "-9", "-9", "-9", "-9", "-9", "-9"});
        PannelloValoriIngresso p;
        p.APRI(store::TIPO_MODULO, 2, QString::fromLatin1(c.lettera));
        p.SCRIVI(c.riga, QString::fromLatin1(c.scritto));
        p.OK();
        EXPECT_EQ(letti(2)[static_cast<size_t>(c.riga)], QString::fromLatin1(c.item));
    }
    // Read back: the size of the number in the first four characters, signed for the offset.
    struct Lettura {
        const char* tipo;
        const char* lettera;
        int riga;
        const char* item;
        const char* casella;
    } letture[] = {{"75", "P", 1, "-5", "5"}, {"75", "P", 1, "5", "5"}, {"75", "P", 1, "x5", "3"}, {"75", "P", 1, "", "3"},
                   {"2B", "J", 6, "-133", "-5"}, {"2B", "J", 6, "-5", "+5"}, {"2B", "J", 6, "-129", "-1"}};
    for (const Lettura& l : letture) {
        SCOPED_TRACE(l.item);
        modulo(l.tipo, true);
        // it{} leaves every other slot null, so only the row under test holds an item. "x5" and an
        // empty item fall back to the default 3, while "-133" reads back as "-5" and "-5" as "+5".
        Items it{};
        it[static_cast<size_t>(l.riga)] = l.item;
        items(2, it);
        PannelloValoriIngresso p;
        p.APRI(store::TIPO_MODULO, 2, QString::fromLatin1(l.lettera));
        EXPECT_EQ(p.righe[static_cast<size_t>(l.riga)].testo, QString::fromLatin1(l.casella));
    }
}

// O.K. with nothing typed writes back only what the panel loaded. Stored items of the newer "P",
// and rows shown with their stored value, survive unchanged. The older "P", which has no values to
// customise, leaves all six items empty.
TEST_F(ValoriIngresso, ConfirmingWithoutAChangeKeepsHiddenAndUnloadedItems) {
    struct Case {
        const char* tipo;
        bool nuova;
        const char* lettera;
        Items prima;
        Items dopo;
    } cases[] = {
        // The hidden box 2 of a push button was never loaded: its item stays as stored.
        {"75", true, "P", {"", "-4", "", "3", "", "", ""}, {"", "-4", "", "3", "", "", ""}},
        {"75", true, "P", {"", "3", "5", "-6", "0", "0", "0"}, {"", "3", "5", "-6", "0", "0", "0"}},
        // Row 1 of these letters shows its stored value: O.K. keeps it.
        {"11", false, "B", {"", " 1270", "", "", "", "", ""}, {"", " 1270", "", "", "", "", ""}},
        {"11", false, "S", {"", "  070", "", "", "", "", ""}, {"", "  070", "", "", "", "", ""}},
        {"11", false, "A", {"", "  970", " 9978", "", "", "", ""}, {"", "  970", " 9978", "", "", "", ""}},
        // The older generation's inputs without customisation have none to keep.
        {"11", false, "P", {"", "  970", " 9978", "", "  4", "", ""}, {"", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + c.lettera);
        modulo(c.tipo, c.nuova);
        items(1, c.prima);
        PannelloValoriIngresso p;
        p.APRI(store::TIPO_MODULO, 1, QString::fromLatin1(c.lettera));
        p.OK();
        const auto r = letti(1);
        for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(r[k], QString::fromLatin1(c.dopo[k])) << k;
    }
}

// Row 6 of the newer "A" holds the flags as bits, and the stored "4" sets only flag 2. Clearing
// flag 2 and setting flags 0 and 4 gives 1 + 16 = 17 in the box. That is stored as "-17" because
// it differs from the default 4, and reopening reads the same two flags back.
TEST_F(ValoriIngresso, TheFlagBoxesAreBitsOfRowSix) {
    modulo("75", true);
    items(4, {"", "", "", "", "", "", "4"});
    PannelloValoriIngresso p;
    p.APRI(store::TIPO_MODULO, 4, QStringLiteral("A"));
    EXPECT_EQ(p.flag, (std::array<bool, 8>{false, false, true, false, false, false, false, false}));
    p.FLAG(2, false);
    p.FLAG(0, true);
    p.FLAG(4, true);
    EXPECT_EQ(p.righe[6].testo, "17");
    p.OK();
    EXPECT_EQ(letti(4)[6], "-17");
    p.APRI(store::TIPO_MODULO, 4, QStringLiteral("A"));
    EXPECT_EQ(p.flag, (std::array<bool, 8>{true, false, false, false, true, false, false, false}));
}

// PASSO_OFFSET steps down with index 1 and up with index 0, stopping at -120 and +120. Positive
// values show a "+" and zero shows a plain "0", so "-1" stepped up becomes "0".
TEST_F(ValoriIngresso, TheOffsetStepsStayWithinOneHundredTwenty) {
    struct Case {
        const char* casella;
        int Index;
        const char* dopo;
    } cases[] = {{"0", 1, "-1"}, {"0", 0, "+1"}, {"+120", 0, "+120"}, {"-120", 1, "-120"}, {"-1", 0, "0"}, {"+5", 1, "+4"}};
    // One module setup serves every case; each opens a fresh panel and sets row 6's text directly,
    // so the step is tested apart from SCRIVI.
    modulo("2B", true);
    for (const Case& c : cases) {
        PannelloValoriIngresso p;
        p.APRI(store::TIPO_MODULO, 8, QStringLiteral("J"));
        p.righe[6].testo = QString::fromLatin1(c.casella);
        p.PASSO_OFFSET(c.Index);
        EXPECT_EQ(p.righe[6].testo, QString::fromLatin1(c.dopo)) << c.casella;
    }
    // Stepping down from the blank default 0 and confirming stores -1 as "-129", and reopening
    // shows "-1" again.
    items(8, {});
    PannelloValoriIngresso p;
    p.APRI(store::TIPO_MODULO, 8, QStringLiteral("J"));
    p.PASSO_OFFSET(1);
    p.OK();
    EXPECT_EQ(letti(8)[6], "-129");
    p.APRI(store::TIPO_MODULO, 8, QStringLiteral("J"));
    EXPECT_EQ(p.righe[6].testo, "-1");
}

// CAMBIO_TIPO rewrites all six items of the given input without the panel being opened. The newer
// generation gets the new letter's defaults as plain numbers, and the older "V" gets empty items.
// Point 6 carries the same seeded items and must keep them, which shows only point 5 is touched.
TEST_F(ValoriIngresso, AChangeOfTypeResetsTheInputsItems) {
    struct Case {
        const char* tipo;
        bool nuova;
        const char* lettera;
        Items dopo;
    } cases[] = {{"75", true, "P", {"", "3", "5", "3", "0", "0", "0"}},
                 {"75", true, "A", {"", "3", "5", "2", "50", "0", "4"}},
                 {"2B", true, "J", {"", "0", "0", "0", "50", "0", "0"}},
                 {"11", false, "V", {"", "", "", "", "", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lettera);
        modulo(c.tipo, c.nuova);
        items(5, {"", "-1", "-2", "-3", "-4", "-5", "-6"});
        items(6, {"", "-1", "-2", "-3", "-4", "-5", "-6"});
        PannelloValoriIngresso p;
        p.CAMBIO_TIPO(store::TIPO_MODULO, 5, QString::fromLatin1(c.lettera));
        const auto r = letti(5);
        for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(r[k], QString::fromLatin1(c.dopo[k])) << k;
        EXPECT_EQ(letti(6)[1], "-1");
    }
}

// Here SET_MODULO[2] is " 10ED" on the older type 11, and APRI refuses letters "A" and "U". It
// returns true, takes TESTOL[361] as title and hides every row. Refused or not, O.K. leaves row
// 1's stored " 1270" as it was.
TEST_F(ValoriIngresso, ATimedAnalogReadingRefusesTheThresholdsAndKeepsThem) {
    struct Case {
        const char* set2;
        const char* lettera;
        bool rifiuto;
    } cases[] = {{" 10ED", "A", true}, {" 10ED", "U", true}, {"", "A", false}, {"  0ED", "b", false}, {" 10ED", "V", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set2) + c.lettera);
        modulo("11", false);
        store::SET_MODULO[2] = QString::fromLatin1(c.set2);
        items(1, {"", " 1270", "", "", "", "", ""});
        PannelloValoriIngresso p;
        EXPECT_EQ(p.APRI(store::TIPO_MODULO, 1, QString::fromLatin1(c.lettera)), c.rifiuto);
        if (c.rifiuto) {
            EXPECT_EQ(p.titolo, store::TESTOL[361]);
            for (size_t i = 1; i <= 6; ++i) EXPECT_FALSE(p.righe[i].visibile);
        }
        p.OK();
        EXPECT_EQ(letti(1)[1], " 1270");
    }
}

// PERSONALIZZATO takes only the point, so the generation set here with type 11 decides the check.
// In the newer generation, plain values leave the icon unmarked and a "-7" marks it. In the older
// one, empty items leave it unmarked and a lone S5 item "  4" marks it.
TEST_F(ValoriIngresso, TheValueIconIsMarkedByGeneration) {
    struct Case {
        bool nuova;
        Items items;
        bool marcata;
    } cases[] = {{true, {"", "3", "5", "3", "0", "0", "0"}, false}, {true, {"", "3", "-7"}, true},
                 {false, {}, false},                              {false, {"", "", "", "", "", "  4"}, true}};
    for (const Case& c : cases) {
        modulo("11", c.nuova);
        items(2, c.items);
        EXPECT_EQ(PannelloValoriIngresso::PERSONALIZZATO(2), c.marcata);
    }
}

// SCRIVI holds any number above 255 at 255, even twenty digits too large for a 64-bit integer.
// COLORE reports kValoreCambiato for 255 and kValorePredefinito once the box holds the row's
// default 10. INCOLLA refuses a minus sign, a letter, a leading blank or a decimal point, leaving
// the box's text unchanged.
TEST_F(ValoriIngresso, BoxesHoldAtMostTwoHundredFiftyFiveAndRefuseForeignPastes) {
    modulo("11", false);
    PannelloValoriIngresso p;
    p.APRI(store::TIPO_MODULO, 1, QStringLiteral("V"));
    for (const auto& [scritto, mostrato] : std::vector<std::pair<const char*, const char*>>{
             {"3", "3"}, {"30", "30"}, {"300", "255"}, {"99999999999999999999", "255"}}) {
        p.SCRIVI(1, QString::fromLatin1(scritto));
        EXPECT_EQ(p.righe[1].testo, QString::fromLatin1(mostrato));
    }
    EXPECT_EQ(p.COLORE(1), moduleeditor::kValoreCambiato);
    p.SCRIVI(1, QStringLiteral("10"));
    EXPECT_EQ(p.COLORE(1), moduleeditor::kValorePredefinito);
    for (const char* incollato : {"-5", "5a", " 7", "1.5"}) {
        EXPECT_FALSE(p.INCOLLA(1, QString::fromLatin1(incollato))) << incollato;
        EXPECT_EQ(p.righe[1].testo, "10");
    }
}

} // namespace
