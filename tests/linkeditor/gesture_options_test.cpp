// The gesture panel of a touch-pad command module: which event and command kind each of the 44
// options stands for, which key options are offered by the input kinds of the module's points,
// and what a choice writes into the link being built.

#include "linkeditor/editor_state.h"
#include "linkeditor/gesture_options.h"
#include "links/link_fixture.h"
#include "links/link_record.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace linkeditor;

// The panel as the installer's drawing shows it, written out again: option, event, kind with
// every key able to be held / with none able to be held.
struct Atteso {
    int indice;
    int evento;
    const char* tipoTenuti;
    const char* tipoNonTenuti;
};
const Atteso kAttesi[] = {
    // Swipes, grid row by row (the options are not numbered in grid order).
    {0, 112, "e", "e"}, {1, 107, "e", "e"}, {2, 111, "e", "e"}, {3, 108, "e", "e"},
    {4, 105, "e", "e"}, {6, 106, "e", "e"}, {5, 110, "e", "e"}, {7, 109, "e", "e"},
    {8, 113, "e", "e"}, {11, 115, "e", "e"}, {9, 116, "e", "e"}, {10, 114, "e", "e"},
    // Their held forms.
    {12, 128, "f", "f"}, {13, 123, "f", "f"}, {14, 127, "f", "f"}, {15, 124, "f", "f"},
    {16, 121, "f", "f"}, {18, 122, "f", "f"}, {17, 126, "f", "f"}, {19, 125, "f", "f"},
    {20, 129, "f", "f"}, {21, 131, "f", "f"}, {23, 132, "f", "f"}, {22, 130, "f", "f"},
    // Keys 1 to 4: pressed, held, second, third, fourth stroke.
    {24, 1, "e", "g"}, {25, 9, "h", "h"}, {26, 57, "d", "d"}, {27, 65, "d", "d"}, {28, 73, "d", "d"},
    {29, 2, "e", "g"}, {30, 10, "h", "h"}, {31, 58, "d", "d"}, {32, 66, "d", "d"}, {33, 74, "d", "d"},
    {34, 3, "e", "g"}, {35, 11, "h", "h"}, {36, 59, "d", "d"}, {37, 67, "d", "d"}, {38, 75, "d", "d"},
    {39, 4, "e", "g"}, {40, 12, "h", "h"}, {41, 60, "d", "d"}, {42, 68, "d", "d"}, {43, 76, "d", "d"},
};

TEST(GestureOptions, EveryOptionHasItsEventAndKind) {
    static_assert(std::size(kAttesi) == kOpzioniGesto);
    std::set<int> eventi;
    for (const Atteso& a : kAttesi) {
        const OpzioneGesto& o = OPZIONI_GESTO()[static_cast<size_t>(a.indice)];
        EXPECT_EQ(o.indice, a.indice);
        EXPECT_EQ(o.evento, a.evento) << "option " << a.indice;
        eventi.insert(o.evento);
        const SceltaGesto t = GESTO(a.indice, {true, true, true, true}, QStringLiteral("12342A"));
        const SceltaGesto n = GESTO(a.indice, {false, false, false, false}, QStringLiteral("12342A"));
        EXPECT_EQ(t.tipologia, QString::fromLatin1(a.tipoTenuti)) << "option " << a.indice;
        EXPECT_EQ(n.tipologia, QString::fromLatin1(a.tipoNonTenuti)) << "option " << a.indice;
        EXPECT_EQ(t.inTx, QString::number(a.evento));
        EXPECT_EQ(t.selezione, QString::number(a.indice));
        EXPECT_EQ(t.identificativoTx, QStringLiteral("12342A/") + QString::number(a.evento));
    }
    EXPECT_EQ(eventi.size(), static_cast<size_t>(kOpzioniGesto)) << "no two options send the same event";
}

TEST(GestureOptions, OnlyTheHeldKeyOptionsCanBeHidden) {
    const TastiTenuti soloTerzo{false, false, true, false};
    for (int i = 0; i < kOpzioniGesto; ++i) {
        const bool tenutoDiTasto = i == 25 || i == 30 || i == 35 || i == 40;
        EXPECT_EQ(OPZIONE_VISIBILE(i, soloTerzo), !tenutoDiTasto || i == 35) << "option " << i;
    }
    EXPECT_FALSE(OPZIONE_VISIBILE(-1, soloTerzo));
    EXPECT_FALSE(OPZIONE_VISIBILE(44, soloTerzo));
    // A key's "Pulsante" follows its own key's "Tenuto" only.
    EXPECT_EQ(GESTO(34, soloTerzo, QStringLiteral("12342A")).tipologia, QStringLiteral("e"));
    EXPECT_EQ(GESTO(29, soloTerzo, QStringLiteral("12342A")).tipologia, QStringLiteral("g"));
}

TEST(GestureOptions, StoredChoiceReopensOnlyOnAnOfferedOption) {
    const TastiTenuti nessuno{false, false, false, false};
    struct Caso {
        const char* selezione;
        std::optional<int> atteso;
    } casi[] = {
        {"0", 0}, {"43", 43}, {" 17 ", 17}, {"", std::nullopt}, {"44", std::nullopt}, {"-1", std::nullopt},
        {"2a", std::nullopt}, {"25", std::nullopt} /* key 1 held, not offered */,
    };
    for (const Caso& c : casi) EXPECT_EQ(GESTO_SCELTO_VALIDO(QString::fromLatin1(c.selezione), nessuno), c.atteso) << c.selezione;
    EXPECT_EQ(GESTO_SCELTO_VALIDO(QStringLiteral("25"), {true, false, false, false}), 25);
}

// The input kinds of the module's points 1 to 4 decide, on a real project file.
class GesturePanel : public linktest::LinkProject {};

TEST_F(GesturePanel, HeldKeysFollowTheInputKindOfTheirPoints) {
    linktest::ProjectBuilder b;
    const QString pad = QStringLiteral("00302A");
    b.point({pad, "1", "", "Su", "h"});
    // point 2 has no row
    b.point({pad, "3", "", "Giù", "h"});
    b.point({pad, "4", "", "Destra", "p"});
    b.point({QStringLiteral("00312A"), "2", "", "Altro modulo", "h"});
    EXPECT_EQ(IMPOSTA_OPZIONI_COLPI(pad), (TastiTenuti{true, false, true, false}));
    EXPECT_EQ(IMPOSTA_OPZIONI_COLPI(QStringLiteral("00402A")), (TastiTenuti{false, false, false, false}));
}

TEST_F(GesturePanel, ChoosingAnOptionFillsTheLinkBeingBuilt) {
    linktest::ProjectBuilder b;
    const QString pad = QStringLiteral("12342A");
    b.point({pad, "3", "", "Tasto 3", "h"});
    const TastiTenuti tenuti = IMPOSTA_OPZIONI_COLPI(pad);
    links::LINK_SELEZIONE = QStringLiteral("7");
    struct Caso {
        int indice;
        const char* inTx;
        const char* tipo;
    } casi[] = {{0, "112", "e"}, {34, "3", "e"}, {35, "11", "h"}, {29, "2", "g"}, {43, "76", "d"}, {16, "121", "f"}};
    for (const Caso& c : casi) {
        const SceltaGesto s = Option2_Click(c.indice, tenuti, pad);
        EXPECT_EQ(links::LINK_IN_TX, QString::fromLatin1(c.inTx)) << c.indice;
        EXPECT_EQ(TIPOLOGIA_TRASMITTENTE, QString::fromLatin1(c.tipo)) << c.indice;
        EXPECT_EQ(links::LINK_SELEZIONE, QString::number(c.indice));
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, pad + QLatin1Char('/') + QString::fromLatin1(c.inTx));
        EXPECT_EQ(s.selezione, links::LINK_SELEZIONE);
    }
    // An index outside the panel changes nothing.
    Option2_Click(44, tenuti, pad);
    EXPECT_EQ(links::LINK_SELEZIONE, QStringLiteral("16"));
    EXPECT_EQ(links::LINK_IN_TX, QStringLiteral("121"));
}

} // namespace
