/*
 * Tests the global text table TESTOL and the LINGUA tag written by the Italian and French fills in
 * store and store::LINGUE. They check which entries each fill writes, the exact wording of chosen
 * entries, that every text fits the Western code page, and that French renderings keep the blanks,
 * line breaks and rough width of the Italian ones. Because the fills write shared globals, the
 * fixture resets run state around each test. freshItalian supplies an Italian snapshot that later
 * fills are compared against.
 */
#include "store/texts.h"
#include "support/app_state.h"

#include <QSet>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using store::TESTOL;

namespace {

using Ranges = std::initializer_list<std::pair<int, int>>;

// Expands inclusive ranges into a set of entry numbers; {{1, 3}, {5, 5}} gives {1, 2, 3, 5}.
// Overlapping ranges add nothing twice, and a pair with from greater than to adds nothing.
QSet<int> numbers(Ranges ranges) {
    QSet<int> s;
    for (auto [from, to] : ranges)
        for (int n = from; n <= to; ++n) s.insert(n);
    return s;
}

// The entries each fill writes, as the installer's windows expect them.
const QSet<int> kItalian = numbers({{1, 5}, {23, 65}, {70, 88}, {90, 93}, {100, 104}, {107, 158}, {160, 167},
                                    {199, 288}, {290, 344}, {346, 542}, {544, 552}, {555, 559}});
// Holds 416 numbers, as asserted in AFillWritesOnlyItsOwnEntries; 90 is listed but expected to be
// empty.
const QSet<int> kFrench = numbers({{1, 5}, {23, 37}, {40, 52}, {54, 65}, {70, 85}, {87, 87}, {90, 92}, {100, 104},
                                   {107, 158}, {160, 162}, {200, 214}, {216, 216}, {218, 288}, {290, 305}, {307, 340},
                                   {342, 344}, {346, 463}, {491, 519}, {535, 536}, {555, 556}});
// French entries that read exactly as in Italian.
const QSet<int> kFrenchAsItalian{27, 35, 36, 64, 152, 154, 288, 504, 517, 518, 519, 536, 555, 556};

// Pairs an entry number with its expected UTF-16 wording, which is turned into a QString with
// QString::fromUtf16 before comparing.
struct Text {
    int n;
    const char16_t* text;
};

// French entries whose wording is fixed whole (line breaks, blanks, the two line-state captions).
const Text kFrenchWhole[] = {
    {43, u"Fenêtre d’aide\r\nPour ouvrir ou fermer la fenêtre d’aide\r\nCliquer avec la souris sur  i : "},
    {47, u" "},
    {52, u"Pour pouvoir ajouter ce matériel \r\nconnecter avant l’élément radio"},
    {61, u"En ligne     comm   "},
    {62, u"Déconnecté "},
    {81, u" "},
    {90, u""},
    {91, u"ATTENTION  pour supprimer le matériel, supprimer tous les liens\r\nsupprimer quant même ?"},
    {92, u"Vous pouvez remplacer ce matériel par un autre élément du même type \r\nToutes les informations (descriptions, "
         u"options des éléments, et liens) seront transférées au nouveau matériel"},
    {115, u"Aucun sélecteur de valeur\r\n\r\nAcceder aux options"},
    {116, u"Cette commande gère déjà le sélecteur de valeur \r\n\r\nVérifier les connexions"},
    {120, u"Connexion existante\r\nmettre à jour\u00A0?"},
    {139, u"Nouvelle connexion\r\n Premier pas :  \r\n Avant de se connecter, choisir une fonction un point de contrôle "
          u"et  un utilisateur"},
    {140, u"    \r\nAvant de vous connecter, sélectionner un mode de fonctionnement parmi ceux qui figurent sur le côté "
          u"droit     ---------------->>"},
};

// Counts only plain spaces, not tabs or no-break spaces; "  ab " gives 2, and an all-space string
// gives its whole length.
int leadingBlanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return i;
}

// Counts from the end; "  ab " gives 1, so leading and trailing counts together can exceed the
// size of an all-blank string.
int trailingBlanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[s.size() - 1 - i] == QLatin1Char(' ')) ++i;
    return i;
}

// Windows-1252 holds Latin-1 from U+00A0 up and these in its 0x80-0x9F row.
bool inWesternCodePage(const QString& s) {
    static const QString extra = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Tab and double quote are rejected before the range test, even though the double quote
        // lies in printable ASCII.
        if (u == u'\t' || u == u'"') return false;
        // Printable ASCII, CR, LF and U+00A0 to U+00FF pass at once; other control characters fall
        // through and fail unless they appear in extra.
        if ((u >= 0x20 && u < 0x7F) || u == u'\r' || u == u'\n' || (u >= 0xA0 && u <= 0xFF)) continue;
        if (!extra.contains(c)) return false;
    }
    return true;
}

// Leaves the global table filled with Italian and returns a copy of the std::array, so later fills
// do not alter the returned snapshot.
std::array<QString, store::kTestolSize> freshItalian() {
    testsupport::resetRunState();
    store::ITALIANO();
    return TESTOL;
}

class TextTable : public ::testing::Test {
protected:
    // Resetting on both sides keeps TESTOL and LINGUA from carrying values from one test into the
    // next.
    void SetUp() override { testsupport::resetRunState(); }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(TextTable, ItalianFillSetsExactlyItsEntriesWithTheirExactTexts) {
    // Relies on the reset leaving LINGUA empty, so the check below shows that the fill itself set
    // it.
    EXPECT_TRUE(store::LINGUA.isEmpty());
    store::ITALIANO();
    EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));

    // 492 listed entries minus entry 47, which is filled with the empty text, gives the 491
    // non-empty entries counted below.
    ASSERT_EQ(kItalian.size(), 492);
    int filled = 0;
    for (int n = 0; n < store::kTestolSize; ++n) {
        // 47 is part of the list and reads as the empty text.
        EXPECT_EQ(!TESTOL[n].isEmpty(), kItalian.contains(n) && n != 47) << "entry " << n;
        // Runs over every entry; an empty string passes, so this in effect checks only the filled
        // ones.
        EXPECT_TRUE(inWesternCodePage(TESTOL[n])) << "entry " << n;
        filled += !TESTOL[n].isEmpty();
    }
    EXPECT_EQ(filled, 491);

    const Text exact[] = {
        {43, u"FINESTRA DI AIUTO\r\nPer attivare o disattivare questa finestra di aiuto\r\nfare click con il mouse sulla  i : "},
        {46, u"     Creazione progetto"},
        {53, u"Tipo di modulo non supportato da questa versione"},
        {92, u"Puoi sostituire questo modulo con un altro modulo purchè dello stesso tipo \r\nTutte le informazioni (le "
             u"descrizioni, le opzioni del modulo e i collegamenti ad esso riferiti) verranno trasferite al nuovo modulo"},
        {113, u"R I L E V A T A    I N C O N G R U E N Z A "},
        {139, u"NUOVO COLLEGAMENTO\r\n Primo passo :  \r\n Prima di poter collegare devi selezionare un punto di comando e "
              u"un punto utilizzatore"},
        {263, u"             A T T E N Z I O N E           "},
        {306, u"                    S C A N S I O N E                 I M P I A N TO                                "},
        {419, u"Valore  in  EMERGENZA- - - - - - - - - - - - - - - - - - - - - - - - - - - - -"},
        {535, u"Non è possibile aprire più di una copia del programma"},
        {35, u"ON_LINE  su comm   "},
        {61, u"ON_LINE  su comm   "},
        {47, u""},
    };
    // Entries 35 and 61 share the same Italian wording, which French later splits into one
    // Italian-worded entry and one French entry.
    for (const Text& t : exact) EXPECT_EQ(TESTOL[t.n], QString::fromUtf16(t.text)) << "entry " << t.n;
}

TEST_F(TextTable, AFillWritesOnlyItsOwnEntries) {
    // Whatever an entry held stays unless the fill names it.
    TESTOL[0] = QStringLiteral("zero");
    // 0 and 600 lie outside kItalian, so the fill must leave them as written; 53 lies inside and
    // must be overwritten.
    TESTOL[600] = QStringLiteral("seicento");
    TESTOL[53] = QStringLiteral("vecchio");
    store::ITALIANO();
    EXPECT_EQ(TESTOL[0], QStringLiteral("zero"));
    EXPECT_EQ(TESTOL[600], QStringLiteral("seicento"));
    EXPECT_EQ(TESTOL[53], QStringLiteral("Tipo di modulo non supportato da questa versione"));

    // French on its own table: exactly its entries, the Italian-worded ones included (90 is empty in French).
    testsupport::resetRunState();
    store::FRANCESE();
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));
    ASSERT_EQ(kFrench.size(), 416);
    for (int n = 0; n < store::kTestolSize; ++n)
        EXPECT_EQ(!TESTOL[n].isEmpty(), kFrench.contains(n) && n != 90) << "entry " << n;
    EXPECT_EQ(TESTOL[35], QStringLiteral("ON_LINE  su comm   "));
}

TEST_F(TextTable, FrenchChangesExactlyItsOwnEntriesAndKeepsTheirShape) {
    // French is applied on top of a fresh Italian table, so any entry French does not write keeps
    // its Italian text.
    const auto italian = freshItalian();
    store::FRANCESE();
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));

    QSet<int> whole;
    for (const Text& t : kFrenchWhole) {
        whole.insert(t.n);
        EXPECT_EQ(TESTOL[t.n], QString::fromUtf16(t.text)) << "entry " << t.n;
    }
    for (int n = 0; n < store::kTestolSize; ++n) {
        const QString& fr = TESTOL[n];
        const QString& it = italian[n];
        EXPECT_TRUE(inWesternCodePage(fr)) << "entry " << n;
        // Entries outside kFrench, or French ones worded as in Italian, must match the snapshot
        // exactly.
        if (!kFrench.contains(n) || kFrenchAsItalian.contains(n)) {
            EXPECT_EQ(fr, it) << "entry " << n << " reads as in Italian";
            continue;
        }
        EXPECT_NE(fr, it) << "entry " << n << " is French";
        // Whole-worded entries were already checked above, so the shape rules below do not apply
        // to them.
        if (whole.contains(n)) continue;
        // A rendering keeps the role of the Italian text: the blanks a window joins values to,
        // the line breaks of a message, and about its width so a caption still fits.
        EXPECT_FALSE(fr.isEmpty()) << "entry " << n;
        EXPECT_EQ(leadingBlanks(fr), leadingBlanks(it)) << "entry " << n;
        EXPECT_EQ(trailingBlanks(fr), trailingBlanks(it)) << "entry " << n;
        EXPECT_EQ(fr.count(QStringLiteral("\r\n")), it.count(QStringLiteral("\r\n"))) << "entry " << n;
        // Width bounds use integer division: an Italian text of 20 characters allows 10 to 36
        // French ones, and one of 7 allows 3 to 16.
        EXPECT_LE(fr.size(), it.size() * 3 / 2 + 6) << "entry " << n;
        EXPECT_GE(fr.size(), it.size() / 2) << "entry " << n;
    }

    // The two line-state captions of the home window stay Italian; the link editor's pair is French.
    EXPECT_EQ(TESTOL[35], QStringLiteral("ON_LINE  su comm   "));
    EXPECT_EQ(TESTOL[36], QStringLiteral("OFF_LINE "));
    EXPECT_EQ(TESTOL[61], QStringLiteral("En ligne     comm   "));
    EXPECT_EQ(TESTOL[62], QStringLiteral("Déconnecté "));
    EXPECT_EQ(TESTOL[47], QStringLiteral(" "));
    EXPECT_TRUE(TESTOL[90].isEmpty());
    EXPECT_EQ(TESTOL[53], QStringLiteral("Tipo di modulo non supportato da questa versione"));
    EXPECT_TRUE(TESTOL[0].isEmpty());
    EXPECT_TRUE(TESTOL[700].isEmpty());
}

TEST_F(TextTable, ItalianAfterAnyFillGivesBackTheFreshItalianTable) {
    const auto italian = freshItalian();
    // Each list is a sequence of fills, mixing the store and store::LINGUE names, applied in order
    // before Italian is filled again.
    const std::initializer_list<void (*)()> before[] = {
        {store::FRANCESE},
        {store::FRANCESE, store::ITALIANO, store::FRANCESE},
        {store::LINGUE::FRANCESE, store::LINGUE::FRANCESE},
    };
    for (const auto& fills : before) {
        // Its return value is discarded; it is called to reset state and start each sequence from
        // a fresh Italian table.
        freshItalian();
        for (auto fill : fills) fill();
        store::LINGUE::ITALIANO();
        EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));
        // Passing for every sequence shows that the Italian fill rewrites every entry that French
        // changes.
        for (int n = 0; n < store::kTestolSize; ++n) EXPECT_EQ(TESTOL[n], italian[n]) << "entry " << n;
    }
}

} // namespace
