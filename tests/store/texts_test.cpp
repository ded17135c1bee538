#include "platform/form.h"
#include "shell/form3.h"
#include "store/form1.h"
#include "store/texts.h"
#include "support/app_state.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <array>
#include <set>
#include <string>
#include <utility>

using store::TESTOL;

namespace {

using Numbers = std::set<int>;

Numbers ranges(std::initializer_list<std::pair<int, int>> spans) {
    Numbers out;
    for (const auto& [from, to] : spans)
        for (int n = from; n <= to; ++n) out.insert(n);
    return out;
}

// The entries the windows read: every one is set by the Italian fill.
const Numbers kItalianEntries = ranges({{1, 5}, {23, 65}, {70, 88}, {90, 93}, {100, 104}, {107, 158},
                                        {160, 167}, {199, 288}, {290, 344}, {346, 542}, {544, 552},
                                        {555, 559}});

const Numbers kFrenchEntries = ranges({{1, 5}, {23, 37}, {40, 52}, {54, 65}, {70, 85}, {87, 87}, {90, 92},
                                       {100, 104}, {107, 158}, {160, 162}, {200, 214}, {216, 216},
                                       {218, 288}, {290, 305}, {307, 340}, {342, 344}, {346, 463},
                                       {491, 519}, {535, 536}, {555, 556}});

// French entries that read exactly as in Italian.
const Numbers kSameInFrench{27, 35, 36, 64, 152, 154, 288, 504, 517, 518, 519, 536, 555, 556};

// French entries whose blanks at the ends differ from the Italian text of the same entry.
const Numbers kFrenchEndsDiffer{47, 81, 116, 140};

const QString kSentinel = QStringLiteral("<untouched>");

// Runs a fill over a table where every entry holds a sentinel, and gives back the entries it set.
template <typename Fill>
Numbers entriesSetBy(Fill fill) {
    TESTOL.fill(kSentinel);
    fill();
    Numbers set;
    for (int n = 0; n < store::kTestolSize; ++n)
        if (TESTOL[n] != kSentinel) set.insert(n);
    return set;
}

std::array<QString, store::kTestolSize> italianTable() {
    TESTOL.fill(QString());
    store::ITALIANO();
    return TESTOL;
}

// Characters the Western European code page (Windows-1252) has beyond Latin-1's printable ones.
bool isWindows1252(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u <= 0x7E) return true;
    if (u >= 0xA0 && u <= 0xFF) return true;
    static const std::u16string extra = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    return extra.find(u) != std::u16string::npos;
}

int leadingBlanks(const QString& s) {
    int n = 0;
    while (n < s.size() && s[n] == QLatin1Char(' ')) ++n;
    return n;
}

int trailingBlanks(const QString& s) {
    int n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == QLatin1Char(' ')) ++n;
    return n;
}

class Texts : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetRunState(); }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(Texts, ItalianSetsEveryEntryTheWindowsRead) {
    const Numbers set = entriesSetBy(store::ITALIANO);
    EXPECT_EQ(set, kItalianEntries);
    EXPECT_EQ(set.size(), 492u);
    EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));
    EXPECT_EQ(TESTOL[53], QStringLiteral("Tipo di modulo non supportato da questa versione"));
    EXPECT_EQ(TESTOL[47], QString()) << "set, to the empty text";
    EXPECT_EQ(TESTOL[322], QStringLiteral(" Vocabolario di sistema non trovato.  !  Aggiornare il software ! "));
    EXPECT_EQ(TESTOL[43], QStringLiteral("FINESTRA DI AIUTO\r\nPer attivare o disattivare questa finestra di aiuto\r\n"
                                         "fare click con il mouse sulla  i : "));
    EXPECT_EQ(TESTOL[92], QStringLiteral("Puoi sostituire questo modulo con un altro modulo purchè dello stesso tipo \r\n"
                                         "Tutte le informazioni (le descrizioni, le opzioni del modulo e i collegamenti "
                                         "ad esso riferiti) verranno trasferite al nuovo modulo"));
    EXPECT_EQ(TESTOL[559], QStringLiteral("Tipo icona  "));
}

TEST_F(Texts, FrenchSetsItsOwnEntriesOnly) {
    const Numbers set = entriesSetBy(store::FRANCESE);
    EXPECT_EQ(set, kFrenchEntries);
    EXPECT_EQ(set.size(), 416u);
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));
}

TEST_F(Texts, FrenchLeavesTheEntriesItLacksInItalian) {
    const auto italian = italianTable();
    store::FRANCESE();
    for (int n = 0; n < store::kTestolSize; ++n) {
        if (!kFrenchEntries.count(n) || kSameInFrench.count(n)) {
            EXPECT_EQ(TESTOL[n], italian[n]) << "entry " << n;
        } else {
            EXPECT_NE(TESTOL[n], italian[n]) << "entry " << n << " is not translated";
        }
    }
    EXPECT_EQ(TESTOL[53], QStringLiteral("Tipo di modulo non supportato da questa versione"));
    EXPECT_EQ(TESTOL[35], QStringLiteral("ON_LINE  su comm   "));
    EXPECT_EQ(TESTOL[36], QStringLiteral("OFF_LINE "));
    EXPECT_EQ(TESTOL[61], QStringLiteral("En ligne     comm   "));
    EXPECT_EQ(TESTOL[62], QStringLiteral("Déconnecté "));
}

TEST_F(Texts, FrenchTextsWithLineBreaksOrBlanks) {
    store::ITALIANO();
    store::FRANCESE();
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(TESTOL[43], QStringLiteral("Fenêtre d’aide") + crlf + QStringLiteral("Pour ouvrir ou fermer la fenêtre d’aide") +
                              crlf + QStringLiteral("Cliquer avec la souris sur  i : "));
    EXPECT_EQ(TESTOL[47], QStringLiteral(" "));
    EXPECT_EQ(TESTOL[52], QStringLiteral("Pour pouvoir ajouter ce matériel ") + crlf + QStringLiteral("connecter avant l’élément radio"));
    EXPECT_EQ(TESTOL[81], QStringLiteral(" "));
    EXPECT_EQ(TESTOL[90], QString());
    EXPECT_EQ(TESTOL[91], QStringLiteral("ATTENTION  pour supprimer le matériel, supprimer tous les liens") + crlf +
                              QStringLiteral("supprimer quant même ?"));
    EXPECT_EQ(TESTOL[92], QStringLiteral("Vous pouvez remplacer ce matériel par un autre élément du même type ") + crlf +
                              QStringLiteral("Toutes les informations (descriptions, options des éléments, et liens) "
                                             "seront transférées au nouveau matériel"));
    EXPECT_EQ(TESTOL[115], QStringLiteral("Aucun sélecteur de valeur") + crlf + crlf + QStringLiteral("Acceder aux options"));
    EXPECT_EQ(TESTOL[116], QStringLiteral("Cette commande gère déjà le sélecteur de valeur ") + crlf + crlf +
                               QStringLiteral("Vérifier les connexions"));
    EXPECT_EQ(TESTOL[120], QStringLiteral("Connexion existante") + crlf + QStringLiteral("mettre à jour") + QChar(0x00A0) +
                               QStringLiteral("?"));
    EXPECT_EQ(TESTOL[139], QStringLiteral("Nouvelle connexion") + crlf + QStringLiteral(" Premier pas :  ") + crlf +
                               QStringLiteral(" Avant de se connecter, choisir une fonction un point de contrôle et  un utilisateur"));
    EXPECT_EQ(TESTOL[140], QStringLiteral("    ") + crlf +
                               QStringLiteral("Avant de vous connecter, sélectionner un mode de fonctionnement parmi ceux "
                                              "qui figurent sur le côté droit     ---------------->>"));
}

TEST_F(Texts, ItalianAfterFrenchIsWhollyItalianAgain) {
    const auto italian = italianTable();
    store::FRANCESE();
    store::ITALIANO();
    EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));
    for (int n = 0; n < store::kTestolSize; ++n) EXPECT_EQ(TESTOL[n], italian[n]) << "entry " << n;
    EXPECT_EQ(TESTOL[47], QString());
    EXPECT_EQ(TESTOL[81], QStringLiteral("Cronotermostato Farfisa "));
    EXPECT_EQ(TESTOL[90], QStringLiteral("Assegnare prima un nick-name"));
}

TEST_F(Texts, EntriesNoFillNamesStayEmptyInEveryLanguage) {
    auto expectUnnamedEmpty = [](const char* when) {
        for (int n = 0; n < store::kTestolSize; ++n)
            if (!kItalianEntries.count(n)) {
                EXPECT_TRUE(TESTOL[n].isEmpty()) << when << ": entry " << n;
            }
    };
    store::FRANCESE();
    expectUnnamedEmpty("French");
    store::ITALIANO();
    expectUnnamedEmpty("Italian");
    store::FRANCESE();
    expectUnnamedEmpty("French again");
    EXPECT_TRUE(TESTOL[0].isEmpty());
    EXPECT_TRUE(TESTOL[700].isEmpty());
}

TEST_F(Texts, EveryTextIsWesternEuropeanWithCrLfLineBreaksOnly) {
    for (auto fill : {store::ITALIANO, store::FRANCESE}) {
        TESTOL.fill(QString());
        fill();
        for (int n = 0; n < store::kTestolSize; ++n) {
            const QString& t = TESTOL[n];
            for (int i = 0; i < t.size(); ++i) {
                const QChar c = t[i];
                if (c == QLatin1Char('\r')) {
                    EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) << store::LINGUA.toStdString() << " " << n;
                } else if (c == QLatin1Char('\n')) {
                    EXPECT_TRUE(i > 0 && t[i - 1] == QLatin1Char('\r')) << store::LINGUA.toStdString() << " " << n;
                } else {
                    EXPECT_TRUE(isWindows1252(c)) << store::LINGUA.toStdString() << " " << n << " U+" << std::hex << int(c.unicode());
                    EXPECT_NE(c, QLatin1Char('"')) << store::LINGUA.toStdString() << " " << n;
                }
            }
        }
    }
}

// Windows join values to entries and lay multi-line messages out by their lines, so a French text
// keeps the line breaks and the blanks at the ends of the Italian one.
TEST_F(Texts, FrenchKeepsTheLinesAndEndBlanksOfTheItalian) {
    const auto italian = italianTable();
    store::FRANCESE();
    for (int n : kFrenchEntries) {
        EXPECT_EQ(TESTOL[n].count(QStringLiteral("\r\n")), italian[n].count(QStringLiteral("\r\n"))) << "entry " << n;
        if (kFrenchEndsDiffer.count(n)) continue;
        EXPECT_EQ(leadingBlanks(TESTOL[n]), leadingBlanks(italian[n])) << "entry " << n;
        EXPECT_EQ(trailingBlanks(TESTOL[n]), trailingBlanks(italian[n])) << "entry " << n;
    }
}

TEST_F(Texts, WindowsTakeTheLanguageInForceWhenTheySetTheirTexts) {
    auto* start = platform::Load<store::Form1>();
    start->show();
    QTest::mouseClick(start->control(QStringLiteral("Image3(4)")), Qt::LeftButton);
    auto* home = platform::Load<shell::Form3>();
    auto* caption = home->control<QLabel>(QStringLiteral("Label1(6)"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Retour à la page d’accueil"));
    // A window already open keeps its texts when the language changes.
    QTest::mouseClick(start->control(QStringLiteral("Image3(0)")), Qt::LeftButton);
    EXPECT_EQ(TESTOL[28], QStringLiteral("Torna alla pagina iniziale"));
    EXPECT_EQ(caption->text(), QStringLiteral("Retour à la page d’accueil"));
}

} // namespace
