// The check of a voice command's words against the vocabulary, without windows.

#include "voice/word_check.h"

#include <QStringList>
#include <gtest/gtest.h>

using voice::Vocabolo;

namespace {

// Entries 1..n hold `parole`; entry 0 and a few entries above stay empty, as after a load.
std::vector<Vocabolo> vocabolario(const QStringList& parole) {
    std::vector<Vocabolo> v(static_cast<size_t>(parole.size()) + 4);
    for (qsizetype i = 0; i < parole.size(); ++i) v[static_cast<size_t>(i) + 1][0] = parole[i];
    return v;
}

QStringList mancanti(const QString& testo, const std::vector<Vocabolo>& v, int numero) {
    QStringList out;
    for (const QString& p : voice::PAROLE_MANCANTI(testo, v, numero)) out << p;
    return out;
}

const QStringList kParole = {QStringLiteral("su"), QStringLiteral("lamp"), QStringLiteral("cucina"),
                             QStringLiteral("è"), QStringLiteral("Salotto")};

TEST(WordCheck, EachWordIsFoundWithAtMostTheEndingItsLengthAllows) {
    struct Caso {
        const char* parola;
        bool trovata;
    };
    const Caso casi[] = {
        {"su", true},          // equal
        {"sua", true},         // 3 characters: one more than "su"
        {"suoi", true},        // 4 characters: two more
        {"suoni", false},      // three more
        {"s", false},          // shorter than any word
        {"lampa", true},
        {"lampad", true},
        {"lampade", false},
        {"lam", false},
        {"cucine", false},     // differs, not only longer
        {"èe", false},         // 2 characters: only an equal word
        {"ède", false},        // 3 characters: one more, not two
        {"cucina", true},
        {"Cucina", true},      // the text is lower-cased
        {"CUCINAA", true},
        {"È", true},           // lower-cased beyond ASCII
        {"salotto", false},    // a vocabulary word with a capital is never found
        {"Salotto", false},
        {"su,", true},         // punctuation is a character like any other
        {"cucina!!", true},
        {"l'ingresso", false},
        {"lamp1", true},
        {"lamp€", true},
        {"su\t", true},        // only the blank separates: the tab is the word's ending
        {"su\tlamp", false},
        {"lamp\xF0\x9F\x92\xA1", true},        // a character outside the basic plane counts once
        {"su\xF0\x9F\x92\xA1\xF0\x9F\x92\xA1", true},
        {"lamp\xF0\x9F\x92\xA1\xF0\x9F\x92\xA1\xF0\x9F\x92\xA1", false},
    };
    const auto v = vocabolario(kParole);
    for (const Caso& c : casi) {
        const QString parola = QString::fromUtf8(c.parola);
        const QStringList attese = c.trovata ? QStringList{} : QStringList{parola.toLower()};
        EXPECT_EQ(mancanti(parola, v, static_cast<int>(kParole.size())), attese) << c.parola;
    }
}

TEST(WordCheck, TextsAreCutIntoWordsAtBlanksOnly) {
    struct Caso {
        const char* testo;
        QStringList mancanti;
    };
    const Caso casi[] = {
        {"", {}},                                   // nothing to ask
        {"   ", {""}},                              // blanks only: one empty word, missing
        {"su lamp cucina", {}},
        {"  su    lamp   ", {}},                    // runs of blanks count as one
        {"porta su cucina", {"porta"}},             // missing first
        {"su cucina porta", {"porta"}},             // missing last
        {"su porta cucina", {"porta"}},
        {"porta su porta", {"porta", "porta"}},     // asked once per occurrence
        {"Porta PORTA", {"porta", "porta"}},
        {"  garage  ", {"garage"}},
        {"su\tcucina lamp", {"su\tcucina"}},
        {"finestra bagno", {"finestra", "bagno"}},  // in the order of the text
    };
    const auto v = vocabolario(kParole);
    for (const Caso& c : casi)
        EXPECT_EQ(mancanti(QString::fromUtf8(c.testo), v, static_cast<int>(kParole.size())), c.mancanti)
            << '"' << c.testo << '"';
}

TEST(WordCheck, OnlyTheWordsUpToTheCountAreSearched) {
    auto v = vocabolario({QStringLiteral("su"), QString(), QStringLiteral("lamp")});
    // Entry 0 and entries above the count (where the editor puts a word not yet saved) are not
    // words of the vocabulary; an empty entry is matched by nothing, not even an empty word.
    v[0][0] = QStringLiteral("porta");
    v[4][0] = QStringLiteral("garage");
    EXPECT_EQ(mancanti(QStringLiteral("porta garage su lamp"), v, 3),
              (QStringList{QStringLiteral("porta"), QStringLiteral("garage")}));
    EXPECT_EQ(mancanti(QStringLiteral("   "), v, 3), QStringList{QString()});
    EXPECT_EQ(mancanti(QStringLiteral("garage lamp"), v, 4), QStringList{});
    EXPECT_EQ(mancanti(QStringLiteral("lamp"), v, 1), QStringList{QStringLiteral("lamp")});
    // A count beyond the table, or an empty vocabulary, reads nothing outside it.
    EXPECT_EQ(mancanti(QStringLiteral("garage"), v, 1000), QStringList{});
    EXPECT_EQ(mancanti(QStringLiteral("su"), {}, 0), QStringList{QStringLiteral("su")});
}

TEST(WordCheck, NextWordLeavesTheRestTrimmed) {
    QString resto = QStringLiteral("  su   lamp  ");
    EXPECT_EQ(voice::ESTRAI_PAROLA(resto), QStringLiteral("su"));
    EXPECT_EQ(resto, QStringLiteral("lamp"));
    EXPECT_EQ(voice::ESTRAI_PAROLA(resto), QStringLiteral("lamp"));
    EXPECT_TRUE(resto.isEmpty());
    resto = QStringLiteral("\tsu\t lamp");
    EXPECT_EQ(voice::ESTRAI_PAROLA(resto), QStringLiteral("\tsu\t"));
    EXPECT_EQ(resto, QStringLiteral("lamp"));
}

} // namespace
