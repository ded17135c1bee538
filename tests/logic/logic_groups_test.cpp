// The logic-group rules without the window: captions by type, the interlocks between the boxes,
// loading a stored group, the strings a group leaves, and the checks on what OK leaves.

#include "logic/logic_groups.h"
#include "logic_fixture.h"
#include "links/point_updates.h"
#include "store/module_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using logic::PannelloGruppo;
using logictest::LogicProject;

namespace {

// Names for points 1 to 24. Index 0 stays empty and unused. Each listed index (1..24 only, since
// std::array's [] is unchecked) gets an empty name instead of "p<k>".
std::array<QString, 25> named(std::initializer_list<int> unnamed = {}) {
    std::array<QString, 25> n;
    for (int k = 1; k <= 24; ++k) n[static_cast<size_t>(k)] = QStringLiteral("p%1").arg(k);
    for (int u : unnamed) n[static_cast<size_t>(u)].clear();
    return n;
}

using logictest::ones;

// For each type this checks that it has logic, whether group D is offered, and the captions. Row
// k's caption sits on box 24 + k and relay r's reaction caption on box 8 + r. For example, type
// "12" names row 3 "Relè virtuale 3 p3" and row 9 "Flag 9 p9".
TEST(LogicGroups, RowCaptionsFollowTheTypeAndTheNames) {
    struct Case {
        const char* tipo;
        int k;               // participation row k (caption on box 24 + k)
        const char* riga;    // its caption, nullptr: no caption
        int relay;           // reaction row (caption on box 8 + relay)
        const char* reazione;
        bool gruppoD;
    } cases[] = {
        {"12", 1, "Relè 1 p1", 1, "Relè 1 p1", false},
        {"12", 2, "Relè 2 p2", 2, "Relè 2 p2", false},
        {"12", 3, "Relè virtuale 3 p3", 3, "Virtuale 3 p3", false},
        {"12", 9, "Flag 9 p9", 8, "Virtuale 8 p8", false},
        {"11", 24, "Flag 24 p24", 2, "Relè 2 p2", false},
        {"71", 8, "Relè virtuale 8 p8", 3, "Virtuale 3 p3", true},
        {"73", 2, "Relè 2 p2", 2, "Relè 2 p2", true},
        {"15", 4, "Relè 4 p4", 4, "Relè 4 p4", false},
        {"75", 5, "Relè virtuale 5 p5", 5, "Virtuale 5 p5", true},
        {"7B", 6, "Spia 6 p6", 6, "Spia 6 p6", true},
        {"7B", 7, "Controllo 7 p7", 8, "Controllo 8 p8", true},
        {"65", 1, nullptr, 1, nullptr, false},
        {"0D", 1, nullptr, 1, nullptr, false},
        {"67", 1, nullptr, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        // The trace names the type and the row, so a failing row among the fourteen can be found.
        SCOPED_TRACE(std::string(c.tipo) + " row " + std::to_string(c.k));
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_TRUE(logic::TIPO_CON_LOGICHE(tipo));
        EXPECT_EQ(logic::GRUPPO_D_OFFERTO(tipo), c.gruppoD);
        const logic::Didascalie d = logic::DIDASCALIE_GRUPPO(tipo, named());
        EXPECT_EQ(d.etichettate, c.riga != nullptr);
        // A null caption in the table stands for an empty QString; types "65", "0D" and "67" have
        // logic but no captions at all.
        EXPECT_EQ(d.partecipazione[static_cast<size_t>(24 + c.k)], c.riga ? QString::fromUtf8(c.riga) : QString());
        EXPECT_EQ(d.reazione[static_cast<size_t>(8 + c.relay)], c.reazione ? QString::fromUtf8(c.reazione) : QString());
    }
    // "7B" has logic but "7b" does not, so the type match is case-sensitive; an empty type is
    // refused too.
    for (const char* t : {"48", "49", "05", "7b", ""}) EXPECT_FALSE(logic::TIPO_CON_LOGICHE(QString::fromLatin1(t))) << t;
}

// Points 3, 8, 10 and 12 are left unnamed. With type "12", row 3 loses its ON box 3, its OFF box
// 27 and relay 3's reactions. With types "65" and "0D", only the ON box is disabled.
TEST(LogicGroups, UnnamedElementsAreDisabledAtOpening) {
    struct Case {
        const char* tipo;
        int k;
        bool on, off, reazioni;  // enabled: ON box k, OFF box 24 + k, reactions of relay k
    } cases[] = {
        {"12", 3, false, false, false}, {"12", 12, false, false, true}, {"12", 4, true, true, true},
        {"65", 3, false, true, true},   {"0D", 10, false, true, true},  {"7B", 8, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " element " + std::to_string(c.k));
        PannelloGruppo p;
        p.abilitaPerTipo(QString::fromLatin1(c.tipo), named({3, 8, 10, 12}));
        EXPECT_EQ(p.partecipanteAbilitato(c.k), c.on);
        EXPECT_EQ(p.partecipanteAbilitato(24 + c.k), c.off);
        // Only relays 1..8 have reactions, on boxes k and 8 + k, so rows above 8 check the
        // participant boxes alone.
        if (c.k <= 8) {
            EXPECT_EQ(p.reazioneAbilitata(c.k), c.reazioni);
            EXPECT_EQ(p.reazioneAbilitata(8 + c.k), c.reazioni);
        }
    }
    // Any change of a participant enables the reactions of every relay not taking part, named or not.
    PannelloGruppo p;
    p.abilitaPerTipo(QStringLiteral("12"), named({3}));
    // Ticking participant 10 re-enables relay 3's reactions, boxes 3 and 11, even though point 3
    // has no name.
    p.impostaPartecipante(10, true);
    EXPECT_TRUE(p.reazioneAbilitata(3));
    EXPECT_TRUE(p.reazioneAbilitata(11));
}

// Clicks on the panel and the three strings they leave.
TEST(LogicGroups, InterlocksShapeTheStoredStrings) {
    using Passo = std::function<void(PannelloGruppo&)>;
    // Each helper returns a step that acts on the panel; a case runs its steps in order on a fresh
    // panel.
    auto on = [](int k) { return Passo([k](PannelloGruppo& p) { p.impostaPartecipante(k, true); }); };
    auto off = [](int k) { return Passo([k](PannelloGruppo& p) { p.impostaPartecipante(k, false); }); };
    auto react = [](int k) { return Passo([k](PannelloGruppo& p) { p.impostaReazione(k, true); }); };
    auto name = [](const char* n) { return Passo([n](PannelloGruppo& p) { p.impostaNome(QString::fromUtf8(n)); }); };
    auto orSel = Passo([](PannelloGruppo& p) { p.impostaOr(true); });
    struct Case {
        const char* what;
        std::vector<Passo> steps;
        QString gruppi, azione, nome;
    } cases[] = {
        {"nothing ticked", {}, {}, {}, {}},
        {"one ON box", {on(3)}, ones(48, {3}), ones(17, {}), {}},
        {"ON then OFF of the same row", {on(3), on(27)}, ones(48, {27}), ones(17, {}), {}},
        {"OFF then ON of the same row", {on(27), on(3)}, ones(48, {3}), ones(17, {}), {}},
        {"flags and relays, OR, a name", {on(9), on(40), react(1), react(10), orSel, name("Scala d'ingresso")},
         ones(48, {9, 40}), ones(17, {1, 10, 17}), QStringLiteral("Scala d'ingresso")},
        {"a participating relay cannot react", {on(3), react(3), react(11), react(4)}, ones(48, {3}), ones(17, {4}), {}},
        {"ticking a relay clears its reactions", {on(9), react(2), react(10), on(26)}, ones(48, {9, 26}), ones(17, {}), {}},
        {"a reaction without participants", {react(1), react(9)}, {}, {}, {}},
        {"the last participant unticked", {on(10), react(2), name("Luci"), orSel, off(10)}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Worked examples: on(3) then on(27) leaves only 27, because 27 = 24 + 3 is the same row's
        // OFF. on(26) is OFF of relay 2, so it clears reactions 2 and 10. impostaOr sets character
        // 17 of the action string.
        SCOPED_TRACE(c.what);
        PannelloGruppo p;
        for (const Passo& s : c.steps) s(p);
        // With no participant left, all three strings are empty, including the name set earlier.
        const PannelloGruppo::Stringhe s = p.stringhe();
        EXPECT_EQ(s.gruppi, c.gruppi);
        EXPECT_EQ(s.azione, c.azione);
        EXPECT_EQ(s.nome, c.nome);
        // A non-empty group always has its full widths: 48 participant characters and 17 action
        // characters.
        if (!s.gruppi.isEmpty()) {
            EXPECT_EQ(s.gruppi.size(), 48);
            EXPECT_EQ(s.azione.size(), 17);
        }
    }
}

// carica runs the stored strings through the same interlocks as clicks. "0000000011" reads as
// boxes 9 and 10, and "01" as reaction 2. Of 9 and 33 (= 24 + 9), 33 stays. Reaction 2 goes
// because relay 2 takes part, while reaction 3 stays.
TEST(LogicGroups, AStoredGroupLoadsThroughTheInterlocks) {
    struct Case {
        const char* what;
        QString gruppi, azione, nome;
        QString attesoGruppi, attesoAzione;
        bool oppure;
    } cases[] = {
        {"empty strings", {}, {}, {}, {}, {}, false},
        {"a whole group", ones(48, {5, 33}), ones(17, {1, 10, 17}), QStringLiteral("Notte"), ones(48, {5, 33}), ones(17, {1, 10, 17}), true},
        {"short strings read 0 where they end", QStringLiteral("0000000011"), QStringLiteral("01"), QStringLiteral("Sera"),
         ones(48, {9, 10}), ones(17, {2}), false},
        {"ON and OFF of one row: the later box stays", ones(48, {9, 33}), ones(17, {1}), {}, ones(48, {33}), ones(17, {1}), false},
        {"a reaction of a participating relay is dropped", ones(48, {2}), ones(17, {2, 10, 3}), {}, ones(48, {2}), ones(17, {3}), false},
        {"reactions without participants", ones(48, {}), ones(17, {1, 17}), QStringLiteral("x"), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PannelloGruppo p;
        p.carica(c.gruppi, c.azione, c.nome);
        const PannelloGruppo::Stringhe s = p.stringhe();
        EXPECT_EQ(s.gruppi, c.attesoGruppi);
        EXPECT_EQ(s.azione, c.attesoAzione);
        // oppure reflects character 17 as loaded, even when the strings come back empty, as in the
        // last case.
        EXPECT_EQ(p.oppure(), c.oppure);
        // The name comes back only with a non-empty group.
        EXPECT_EQ(s.nome, c.attesoGruppi.isEmpty() ? QString() : c.nome);
    }
}

// NORMALIZZA_GRUPPO pads with '0' or cuts to 48 and 17 characters, and reads any character other
// than '1' as 0: "1x1 " gives boxes 1 and 3. A participant string with no '1' empties all three
// results, even with an action set.
TEST(LogicGroups, GroupsAreMadeWholeAndCountedForTheModuleEditor) {
    struct Case {
        const char* what;
        QString gruppi, azione;
        QString attesoGruppi, attesoAzione;
    } cases[] = {
        {"empty", {}, {}, {}, {}},
        {"all zero", ones(48, {}), ones(17, {1}), {}, {}},
        {"short", QStringLiteral("001"), QStringLiteral("1"), ones(48, {3}), ones(17, {1})},
        {"odd characters read 0", QStringLiteral("1x1 "), QStringLiteral("1a1"), ones(48, {1, 3}), ones(17, {1, 3})},
        {"too long", ones(48, {48}) + QStringLiteral("11"), ones(17, {17}) + QStringLiteral("1"), ones(48, {48}), ones(17, {17})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PannelloGruppo::Stringhe s = logic::NORMALIZZA_GRUPPO(c.gruppi, c.azione, QStringLiteral("n"));
        EXPECT_EQ(s.gruppi, c.attesoGruppi);
        EXPECT_EQ(s.azione, c.attesoAzione);
        EXPECT_EQ(s.nome, c.attesoGruppi.isEmpty() ? QString() : QStringLiteral("n"));
    }
    // All groups empty, or one group made only of '0', counts as no logic. A single '1' anywhere
    // in a group makes the result "SI".
    std::array<QString, 5> g;
    EXPECT_EQ(logic::CALCOLA_LOGICHE_PRESENTI(g), QString());
    g[4] = ones(48, {});
    EXPECT_EQ(logic::CALCOLA_LOGICHE_PRESENTI(g), QString());
    g[4] = ones(48, {48});
    EXPECT_EQ(logic::CALCOLA_LOGICHE_PRESENTI(g), QStringLiteral("SI"));
}

// Up to 50 characters, where empty is allowed and 51 is refused. Newlines and tabs are refused,
// while accented letters such as "É" and "œ" are accepted.
TEST(LogicGroups, EventNamesHoldFiftyPrintableCharacters) {
    struct Case {
        QString nome;
        bool ammesso;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("Luci d'ingresso"), true},
        {QString(50, QLatin1Char('x')), true},
        {QString(51, QLatin1Char('x')), false},
        {QStringLiteral("riga\nnuova"), false},
        {QStringLiteral("tab\tin"), false},
        {QStringLiteral("Été à l'œil"), true},
    };
    for (const Case& c : cases) EXPECT_EQ(logic::NOME_EVENTO_AMMESSO(c.nome), c.ammesso) << c.nome.toStdString();
}

// The groups as the project stores them load into the panel and come back the same.
TEST_F(LogicProject, StoredGroupsRoundTripThroughThePanel) {
    // Groups 1 and 4 are written into the project file. In group 1, box 27 is OFF of row 3 and
    // does not clash with box 9; action bit 17 is the OR.
    module(logictest::kRele, QStringLiteral("Rele"), 1);
    group(logictest::kRele, 1, 1, ones(48, {9, 27}), ones(17, {1, 17}), QStringLiteral("Scala d'ingresso"));
    group(logictest::kRele, 1, 4, ones(48, {24}), ones(17, {10}), QString());
    // Reads the module's groups into the store arrays that the loop below loads into the panel.
    links::LEGGI_LOGICA(logictest::kRele);
    EXPECT_EQ(store::LOGICHE_PRESENTI, QStringLiteral("SI"));
    // Groups 2 and 3, never written, are checked too, so whatever LEGGI_LOGICA leaves for them
    // must also come back from the panel unchanged.
    for (size_t g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        PannelloGruppo p;
        p.carica(store::GRUPPI_LOGICA[g], store::AZIONE_LOGICA[g], store::NOME_LOGICA[g]);
        const PannelloGruppo::Stringhe s = p.stringhe();
        EXPECT_EQ(s.gruppi, store::GRUPPI_LOGICA[g]);
        EXPECT_EQ(s.azione, store::AZIONE_LOGICA[g]);
        EXPECT_EQ(s.nome, store::NOME_LOGICA[g]);
    }
}

} // namespace
