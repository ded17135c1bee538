// The module options without the window: the option buttons by type, the hotel display's option
// word and offset, the card codes of the readers and the zone picker on a real project.

#include "links/zones.h"
#include "moduleeditor/panel_options.h"
#include "moduleeditor/save_rules.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Each test starts and ends from a reset run state. The setup also selects the Italian texts,
// against which captions and messages are compared, and sizes the point arrays so that the points
// indexed below, such as 9 to 11, exist.
class Opzioni : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(Opzioni, EachTypeShowsItsButtonsWithTheStoredChoice) {
    struct Case {
        const char* tipo;
        const char* modo;
        const char* punto9;
        const char* set4;
        int mostrati;
        int scelta;
    } cases[] = {
        {"1A", "G", "", "", 4, 4}, {"1A", "S", "", "", 4, 1}, {"1A", "F", "", "", 4, 2}, {"1A", "T", "", "", 4, 3},
        {"1A", "X", "", "", 4, 0}, {"0C", "I", "", "", 2, 1}, {"0C", "E", "", "", 2, 2}, {"16", "", "RGB", "", 2, 2},
        {"53", "", "DIMMER", "", 2, 1}, {"17", "", "rgb", "", 2, 1}, {"35", "", "", "1", 2, 2}, {"34", "", "", "", 2, 1},
        {"05", "G", "RGB", "1", 0, 0},
    };
    for (const Case& c : cases) {
        // The four fields are joined so that a failure names its case.
        SCOPED_TRACE(std::string(c.tipo) + c.modo + c.punto9 + c.set4);
        store::TIPO_MODULO = QString::fromLatin1(c.tipo);
        store::MODO1_MODULO = QString::fromLatin1(c.modo);
        // Point 9 is the first output point. Its kind is what the dimmer types read.
        store::TIPOLOGIA_PUNTI[9] = QString::fromLatin1(c.punto9);
        store::SET_MODULO[4] = QString::fromLatin1(c.set4);
        const OpzioniTipo o = DEFOULT_OPZIONI(store::TIPO_MODULO);
        // Buttons are numbered 1 to 4, and slot 0 of the arrays is not looked at.
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(o.visibili[static_cast<size_t>(i)], i <= c.mostrati) << i;
            EXPECT_EQ(o.didascalie[static_cast<size_t>(i)].isEmpty(), i > c.mostrati) << i;
        }
        EXPECT_EQ(o.scelta, c.scelta);
    }
    // For type 16 the caption of button 2 is text 366 of the Italian table.
    store::TIPO_MODULO = QStringLiteral("16");
    EXPECT_EQ(DEFOULT_OPZIONI(store::TIPO_MODULO).didascalie[2], store::TESTOL[366]);
}

// OK reads the chosen option. For dimmer types 16 and 53, option 2 writes RGB into the kinds of
// points 9 to 11 and option 1 writes DIMMER. For the reader 1A, options 2 and 3 set the mode to F
// and T, and with no option the mode is still G afterwards.
TEST_F(Opzioni, TheDimmerChannelsAndTheReaderModeAreStoredByTheParametersOk) {
    struct Case {
        const char* tipo;
        int scelta;
        const char* tipologia;
        const char* modo;
    } cases[] = {{"16", 2, "RGB", ""}, {"16", 1, "DIMMER", ""}, {"53", 2, "RGB", ""}, {"1A", 2, "", "F"}, {"1A", 3, "", "T"}, {"1A", 0, "", "G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + std::to_string(c.scelta));
        store::TIPO_MODULO = QString::fromLatin1(c.tipo);
        // Every case starts from mode G, so the 1A case with no option chosen shows that G
        // survives the OK.
        store::MODO1_MODULO = QStringLiteral("G");
        // Clearing these kinds keeps a kind written by the previous case from passing the check.
        for (size_t p = 9; p <= 11; ++p) store::TIPOLOGIA_PUNTI[p].clear();
        PannelloParametri pannello;
        // The panel is laid out for the type before OK is called, as in every test here.
        pannello.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        shell::OpzioniEditor o;
        o.Option1 = c.scelta == 1;
        o.Option2 = c.scelta == 2;
        o.Option3 = c.scelta == 3;
        pannello.OK(o);
        for (size_t p = 9; p <= 11; ++p) EXPECT_EQ(store::TIPOLOGIA_PUNTI[p], QString::fromLatin1(c.tipologia)) << p;
        // Only cases that name a mode check it, because the dimmer cases leave the mode alone.
        if (*c.modo) {
            EXPECT_EQ(store::MODO1_MODULO, QString::fromLatin1(c.modo));
        }
    }
}

// Boxes 1 to 7 form a word in which box k adds bit k-1. For example, {1, 3} gives 1+4 = 5, {7}
// gives 64 and all seven give 127. OK_OPZIONI_99 stores the word in SET5 right-justified to three
// characters and followed by "7C", so 5 becomes "  57C". A word of 0 empties SET5. OPZIONI_99
// reads the same boxes back from SET5.
TEST_F(Opzioni, TheHotelDisplaysWordIsItsSevenBoxes) {
    struct Case {
        std::vector<int> spuntate;
        int parola;
        const char* set5;
    } cases[] = {{{1, 3}, 5, "  57C"}, {{1, 2, 3, 4, 5, 6, 7}, 127, "1277C"}, {{}, 0, ""}, {{7}, 64, " 647C"}};
    store::TIPO_MODULO = QStringLiteral("99");
    store::GENERAZIONE_MODULO = QStringLiteral("NUO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parola);
        // Whatever an earlier layout left as a default is not the word's default.
        store::SET_DEFAULT[4] = 5;
        // SET5 starts as another word in each case, so each expected value, including the empty
        // one, shows an overwrite.
        store::SET_MODULO[5] = QStringLiteral(" 187C");
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        // Slot 0 is never ticked, and the boxes live in slots 1 to 7.
        std::array<bool, 8> caselle{};
        for (int k : c.spuntate) caselle[static_cast<size_t>(k)] = true;
        EXPECT_EQ(PAROLA_OPZIONI_99(caselle), c.parola);
        OK_OPZIONI_99(caselle, p);
        EXPECT_EQ(store::SET_MODULO[5], QString::fromLatin1(c.set5));
        EXPECT_EQ(OPZIONI_99(), caselle);
    }
}

// The offset is row 6 of type 99 and is kept in SET3. Typing 7 stores "13531" when negative and "
// 731" when positive, whatever SET3 held before. A negative 0 stores "0", and an empty box empties
// SET3. An existing "  7" retyped as the same positive 7 stays "  7" instead of being rewritten.
TEST_F(Opzioni, TheHotelDisplaysOffsetAndUnchangedItems) {
    struct Case {
        const char* set3;
        const char* testo;
        bool negativo;
        const char* dopo;
    } cases[] = {{"", "0", true, "0"}, {"", "7", true, "13531"}, {"", "7", false, "  731"}, {"13531", "7", true, "13531"},
                 {"13531", "7", false, "  731"}, {"  731", "", false, ""}, {"  7", "7", false, "  7"}};
    store::TIPO_MODULO = QStringLiteral("99");
    store::GENERAZIONE_MODULO = QStringLiteral("NUO");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set3) + " " + c.testo);
        store::SET_MODULO[3] = QString::fromLatin1(c.set3);
        store::SET_MODULO[5] = QStringLiteral("  97C");
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        p.SCRIVI(6, QString::fromLatin1(c.testo));
        p.IMPOSTA_NEGATIVO(6, c.negativo);
        // The boxes are taken back from SET5 itself, so the word is re-stored unchanged and only
        // the offset is under test. The SET5 check confirms this.
        OK_OPZIONI_99(OPZIONI_99(), p);
        EXPECT_EQ(store::SET_MODULO[3], QString::fromLatin1(c.dopo));
        EXPECT_EQ(store::SET_MODULO[5], "  97C");
    }
}

// CODICE_CARTA toggles a code in a list whose first entry is a header. For 1A, a code of five
// characters is incomplete and not added, one of six is added, and a listed one is removed. With
// ten codes listed (eleven entries with the header) a new code is refused, but a listed one can
// still be removed. For 0C, codes are four characters long. Only one code may be listed, and in
// slave mode nothing is added, though the listed code is still removed.
TEST_F(Opzioni, CardCodesAreAddedRemovedOrRefused) {
    const QString header = QStringLiteral("Elenco card inserite");
    std::vector<QString> dieci{header};
    // These make ten distinct six-character codes, A00000 to A00009.
    for (int i = 0; i < 10; ++i) dieci.push_back(QStringLiteral("A0000%1").arg(i));
    struct Case {
        const char* tipo;
        std::vector<QString> prima;
        const char* testo;
        bool slave;
        EsitoCodice esito;
        size_t dopo;
    } cases[] = {
        {"1A", {header}, "12AB3", false, EsitoCodice::Incompleto, 1},
        {"1A", {header}, "12AB3F", false, EsitoCodice::Aggiunto, 2},
        {"1A", {header, "12AB3F"}, "12AB3F", false, EsitoCodice::Rimosso, 1},
        {"1A", dieci, "BBBBBB", false, EsitoCodice::TroppiCodici, 11},
        {"1A", dieci, "A00003", false, EsitoCodice::Rimosso, 10},
        {"0C", {QStringLiteral("Cod inserito")}, "12AB", false, EsitoCodice::Aggiunto, 2},
        {"0C", {QStringLiteral("Cod inserito"), "12AB"}, "34CD", false, EsitoCodice::SoloUnCodice, 2},
        {"0C", {QStringLiteral("Cod inserito")}, "12AB", true, EsitoCodice::Slave, 1},
        {"0C", {QStringLiteral("Cod inserito"), "12AB"}, "12AB", true, EsitoCodice::Rimosso, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + c.testo);
        std::vector<QString> voci = c.prima;
        EXPECT_EQ(CODICE_CARTA(QString::fromLatin1(c.tipo), voci, QString::fromLatin1(c.testo), c.slave), c.esito);
        EXPECT_EQ(voci.size(), c.dopo);
    }
    // Two refusals have fixed Italian messages, the too-many refusal takes its text from the extra
    // texts, and an added code has no message.
    EXPECT_EQ(MESSAGGIO_CODICE(EsitoCodice::SoloUnCodice), "Accetta solo un codice");
    EXPECT_EQ(MESSAGGIO_CODICE(EsitoCodice::Slave), "Modalita slave \r\nNon accetta codici");
    EXPECT_EQ(MESSAGGIO_CODICE(EsitoCodice::TroppiCodici), store::TESTO_EXTRA(store::EXTRA_TROPPI_CODICI_CARTA));
    EXPECT_FALSE(MESSAGGIO_CODICE(EsitoCodice::TroppiCodici).isEmpty());
    EXPECT_TRUE(MESSAGGIO_CODICE(EsitoCodice::Aggiunto).isEmpty());
    const QString italiano = MESSAGGIO_CODICE(EsitoCodice::TroppiCodici);
    // Switching to French changes the too-many message, which shows that it follows the language's
    // texts and is never empty.
    store::FRANCESE();
    EXPECT_NE(MESSAGGIO_CODICE(EsitoCodice::TroppiCodici), italiano);
    EXPECT_FALSE(MESSAGGIO_CODICE(EsitoCodice::TroppiCodici).isEmpty());
    // Hex digits of either case and the empty text are accepted. A dash, a space or a letter
    // beyond F is refused.
    for (const auto& [testo, ammesso] : std::vector<std::pair<const char*, bool>>{
             {"12AB3F", true}, {"12ab3f", true}, {"12-AB", false}, {"12 AB", false}, {"G12345", false}, {"", true}}) {
        EXPECT_EQ(CODICE_AMMESSO(QString::fromLatin1(testo)), ammesso) << testo;
    }
}

// This fixture works on a real project store, and its helpers add points and run queries.
class OpzioniProgetto : public moduletest::ModuleProject {};

// Eleven codes, C0FFE0 to C0FFEA, are offered, and the eleventh is refused as too many. The save
// then writes the ten listed codes, without the header, into the text of field 2 one after
// another. Ten codes of six characters make the 60 characters checked.
TEST_F(OpzioniProgetto, TheSaveTakesTheListedCodesIntoThePointText) {
    store::ITALIANO();
    const QString codice = QStringLiteral("01441A");
    store::MODULO_CORRENTE = codice;
    store::TIPO_MODULO = QStringLiteral("1A");
    addPoints(codice, 1, 1, 16, QStringLiteral("Lettore"));
    store::LEGGI_MODULO(codice);
    std::vector<QString> voci{QStringLiteral("Elenco card inserite")};
    for (int i = 0; i < 11; ++i) CODICE_CARTA(QStringLiteral("1A"), voci, QStringLiteral("C0FFE%1").arg(i, 1, 16).toUpper(), false);
    FotoFinestra f;
    // The snapshot carries input names 1 to 8 as read from the module.
    for (int i = 1; i <= 8; ++i) f.nomiIngressi[static_cast<size_t>(i)] = store::NICK_PUNTI[static_cast<size_t>(i)];
    // The list is given as the entries of input 2, which matches field '2' of the query.
    f.vociIngressi[2] = voci;
    ASSERT_EQ(SALVA_MODULO(f, {codice, store::TIPO_MODULO, store::ESITO_MODULO}), EsitoSalva::Salvato);
    const QString testo = one(QStringLiteral("SELECT testo FROM nick WHERE codice = ? AND campo = '2'"), {codice});
    EXPECT_EQ(testo.size(), 60);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("C0FFE0C0FFE1")));
    EXPECT_TRUE(testo.endsWith(QStringLiteral("C0FFE9")));
}

// The zone list starts with "Nessuna" (id 0), followed by one entry per loaded zone in row order,
// with its text from column 8 of that row. SCEGLI_ZONA stores the id as text in the row's project
// item, and id 0 stores empty. Row 17 stores nothing, and the proj field of that case is not
// checked. TESTO_ZONA maps an id back to its zone's text, and a deleted or empty id gives empty.
TEST_F(OpzioniProgetto, TheZonePickerStoresAndShowsZonesByTheirId) {
    store::ITALIANO();
    ASSERT_TRUE(links::Salva_zona(QStringLiteral("Cucina"), QStringLiteral("1")));
    ASSERT_TRUE(links::Salva_zona(QStringLiteral("Sala"), QStringLiteral("2")));
    ASSERT_TRUE(links::Salva_zona(QStringLiteral("Bagno"), QStringLiteral("3")));
    links::Elimina_zona(1);  // the remaining zones keep IDs 2 and 3 in rows 1 and 2
    links::CARICA_ARRAY_ZONE();
    // This fixture does not size the point arrays itself, so it is done here before PROJ_PUNTI is
    // indexed.
    store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    const std::vector<VoceZona> voci = VOCI_ZONE();
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[0].testo, "Nessuna");
    EXPECT_EQ(voci[0].id, 0);
    EXPECT_EQ(voci[1].testo, links::ZONE_ARRAY(1, 8));
    EXPECT_EQ(voci[2].id, 3);
    struct Case {
        int riga;
        int id;
        const char* proj;
    } cases[] = {{3, 3, "3"}, {12, 2, "2"}, {3, 0, ""}, {17, 2, "<none>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riga);
        SCEGLI_ZONA(c.riga, c.id);
        if (c.riga <= 16) {
            EXPECT_EQ(store::PROJ_PUNTI[static_cast<size_t>(c.riga)], QString::fromLatin1(c.proj));
        } else {
            EXPECT_TRUE(store::PROJ_PUNTI[17].isEmpty());
        }
    }
    EXPECT_EQ(TESTO_ZONA(QStringLiteral("3")), links::ZONE_ARRAY(2, 8));
    EXPECT_TRUE(TESTO_ZONA(QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(TESTO_ZONA(QString()).isEmpty());
}

} // namespace
