// The ladder diagram as data, built from a real project file: the rows of the links that
// command an output, and for a relay the logic groups that switch it.

#include "logic/ladder_model.h"
#include "logic_fixture.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "linkeditor/editor_state.h"
#include "store/module_buffer.h"

#include <gtest/gtest.h>

#include <functional>

using logic::Diagramma;
using logic::Figura;
using logictest::kPulsanti;
using logictest::kRele;
using logictest::ones;

namespace {

// Each test gets the project LogicProject prepares, plus a relay module whose outputs the diagrams
// show and a push-button module whose inputs command them. The names "Rele" and "Tasto" reappear
// in captions such as "Tasto 1" and "Rele 11".
class Ladder : public logictest::LogicProject {
protected:
    // The base SetUp runs first so the two modules are added to the project it has just prepared.
    void SetUp() override {
        LogicProject::SetUp();
        module(kRele, QStringLiteral("Rele"), 1);
        module(kPulsanti, QStringLiteral("Tasto"), 2);
    }
    // The diagram the view draws for output `out` of the relay module, as the link editor
    // leaves its inputs.
    Diagramma build(int out, const QString& kind = QStringLiteral("RELE"), const QString& name = QStringLiteral("Luce")) {
        // The globals are set as the link editor leaves them, and LEGGI_ASSOCIATI_A_UTILIZZATORE
        // runs before INGRESSI_DAL_LINK_EDITOR. That function takes no arguments, so it gathers
        // its inputs from this state and would see stale values if the order were swapped.
        links::LINK_NOME_VOCALE = name;
        links::LINK_OUT_RX = QString::number(out);
        linkeditor::CODICE_UTILIZZATORE = kRele;
        linkeditor::TIPOLOGIA_UTILIZZATORE = kind;
        // The second argument names the output as code/number, the same string rx(out) returns.
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"), kRele + QLatin1Char('/') + QString::number(out));
        logic::FonteProgetto fonte;
        return logic::COSTRUISCI_SCALA(logic::INGRESSI_DAL_LINK_EDITOR(), fonte);
    }
    // Identifiers as code/number: rx(5) is kRele followed by "/5", the receiving output, and tx(1)
    // is input 1 of the push-button module, the transmitting side of a link.
    static QString rx(int out) { return kRele + QLatin1Char('/') + QString::number(out); }
    static QString tx(int in) { return kPulsanti + QLatin1Char('/') + QString::number(in); }

    // A missing text records a failure yet returns the placeholder "<missing>", so the caller's
    // comparison fails with a readable value instead of dereferencing null.
    static QString text(const Diagramma& d, const QString& name) {
        const logic::Testo* t = d.testo(name);
        EXPECT_NE(t, nullptr) << name.toStdString();
        return t ? t->testo : QStringLiteral("<missing>");
    }
    // Fails when the line is absent and then reports false, so an absent line and a hidden one
    // both read as not shown.
    static bool lineShown(const Diagramma& d, const QString& name) {
        const logic::Linea* l = d.linea(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        return l && l->visibile;
    }
    // Unlike text and lineShown, absence is no failure here: a missing text or box simply counts
    // as hidden, so the loops over LOGICA1 to LOGICA4 pass whether a box exists or not.
    static bool textShown(const Diagramma& d, const QString& name) {
        const logic::Testo* t = d.testo(name);
        return t && t->visibile;
    }
    static bool boxShown(const Diagramma& d, const QString& name) {
        const logic::Riquadro* r = d.riquadro(name);
        return r && r->visibile;
    }
    // A missing image fails the test and reads as Figura::Nessuna, the same value an empty slot
    // holds.
    static Figura picture(const Diagramma& d, const QString& name) {
        const logic::Immagine* i = d.immagine(name);
        EXPECT_NE(i, nullptr) << name.toStdString();
        return i ? i->figura : Figura::Nessuna;
    }
};

// Two links into output 5 and no logic group give one row per link, 2500 twips apart. For row 2
// the upper branch sits at 2 × 2500 − 400 = 4600 and the rail Line2 at 5000. Both branches run to
// 20800, and neither Line9 nor a condition frame is drawn.
TEST_F(Ladder, AnOutputWithoutLogicShowsOneRowPerLink) {
    link({rx(5), tx(1)});
    link({rx(5), tx(2)});
    const Diagramma d = build(5, QStringLiteral("DIMMER"));
    EXPECT_EQ(d.righe, 2);
    EXPECT_EQ(text(d, QStringLiteral("Label111")), QStringLiteral("Luce\n005112 / 5"));
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        const logic::Linea* upper = d.linea(QStringLiteral("Line7(%1)").arg(r));
        ASSERT_NE(upper, nullptr);
        EXPECT_EQ(upper->x2, 20800);
        EXPECT_EQ(upper->y1, 2500.0 * r - 400);
        EXPECT_EQ(d.linea(QStringLiteral("Line8(%1)").arg(r))->x2, 20800);
        EXPECT_EQ(d.linea(QStringLiteral("Line2(%1)").arg(r))->y1, 2500.0 * r);
        EXPECT_EQ(d.linea(QStringLiteral("Line9(%1)").arg(r)), nullptr);
        // Each row shows the commanding module's name and input above the contact, its identifier
        // in LabelB1, and the input's description below.
        EXPECT_EQ(text(d, QStringLiteral("SOPRA1(%1)").arg(r)), QStringLiteral("Tasto %1").arg(r));
        EXPECT_EQ(text(d, QStringLiteral("LabelB1(%1)").arg(r)), tx(r));
        EXPECT_EQ(text(d, QStringLiteral("SOTTO1(%1)").arg(r)), QStringLiteral("Ingresso contatto pulsante"));
    }
    // The output column Frame2 reaches the last rail: 2 rows × 2500 = 5000.
    EXPECT_EQ(d.riquadro(QStringLiteral("Frame2"))->height, 5000);
    for (int g = 1; g <= 4; ++g) EXPECT_FALSE(boxShown(d, QStringLiteral("LOGICA%1").arg(g)));
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC1(1)")), nullptr);
}

// One link's fields and what its row shows.
TEST_F(Ladder, ARowShowsItsLinksFields) {
    using Check = std::function<void(const Diagramma&)>;
    // Each case edits a default link from input 1 to output 6, and its check reads the single row
    // built from it.
    struct Case {
        const char* what;
        std::function<void(Link&)> set;
        Check check;
    } cases[] = {
        {"on 251 keeps the upper path", [](Link& l) { l.on = QStringLiteral("251"); },
         [](const Diagramma& d) {
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line5(1)")));
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line7(1)")));
             EXPECT_EQ(text(d, QStringLiteral("LabelA7(1)")), QStringLiteral("Set"));
             EXPECT_EQ(text(d, QStringLiteral("LabelB5(1)")), QStringLiteral("Set 251"));
         }},
        {"on 252 cuts the upper path", [](Link& l) { l.on = QStringLiteral("252"); },
         [](const Diagramma& d) {
             // With 252 the upper branch Line5 and Line7 disappear, Line6 still shows and LabelA7
             // is left empty; 251 keeps them, as the case before shows.
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line5(1)")));
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line7(1)")));
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line6(1)")));
             EXPECT_EQ(text(d, QStringLiteral("LabelA7(1)")), QString());
             EXPECT_EQ(text(d, QStringLiteral("LabelB5(1)")), QStringLiteral("Set 252"));
         }},
        {"off 8 cuts the lower path", [](Link& l) { l.off = QStringLiteral("8"); },
         [](const Diagramma& d) {
             // Off 8 hides the lower branch Line6 and Line8 and empties LabelB7, while off 9 in
             // the next case keeps Line8 and labels it "Reset".
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line6(1)")));
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line8(1)")));
             EXPECT_EQ(text(d, QStringLiteral("LabelB7(1)")), QString());
             EXPECT_EQ(text(d, QStringLiteral("LabelB6(1)")), QStringLiteral("Set 8"));
         }},
        {"off 9 keeps it", [](Link& l) { l.off = QStringLiteral("9"); },
         [](const Diagramma& d) {
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line8(1)")));
             EXPECT_EQ(text(d, QStringLiteral("LabelB7(1)")), QStringLiteral("Reset"));
         }},
        {"P.P. with on 255 shows the path again",
         [](Link& l) {
             // Mode "000000010" turns the lower label into "P.P.", and together with on 255 draws
             // Line7 again while Line5 stays hidden.
             l.modo = QStringLiteral("000000010");
             l.on = QStringLiteral("255");
         },
         [](const Diagramma& d) {
             EXPECT_EQ(text(d, QStringLiteral("LabelA7(1)")), QString());
             EXPECT_EQ(text(d, QStringLiteral("LabelB7(1)")), QStringLiteral("P.P."));
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line7(1)")));
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line5(1)")));
         }},
        {"event 9 in plain black", [](Link& l) { l.tx = tx(9); },
         [](const Diagramma& d) {
             const logic::Testo* t = d.testo(QStringLiteral("SOTTO1(1)"));
             // Event 9 is plain black with no background, where input 3 in the next case is blue;
             // events 27, 29 and 32 get a blue, orange or green background, and event 34 none.
             EXPECT_EQ(t->colore, QColor(Qt::black));
             EXPECT_FALSE(t->sfondo.isValid());
         }},
        {"input 3 in blue", [](Link& l) { l.tx = tx(3); },
         [](const Diagramma& d) { EXPECT_EQ(d.testo(QStringLiteral("SOTTO1(1)"))->colore, QColor(0, 0, 255)); }},
        {"group A event on blue", [](Link& l) { l.tx = tx(27); },
         [](const Diagramma& d) { EXPECT_EQ(d.testo(QStringLiteral("SOTTO1(1)"))->sfondo, QColor(0, 0, 255)); }},
        {"group B event on orange", [](Link& l) { l.tx = tx(29); },
         [](const Diagramma& d) { EXPECT_EQ(d.testo(QStringLiteral("SOTTO1(1)"))->sfondo, QColor(255, 128, 0)); }},
        {"group D event on green", [](Link& l) { l.tx = tx(32); },
         [](const Diagramma& d) { EXPECT_EQ(d.testo(QStringLiteral("SOTTO1(1)"))->sfondo, QColor(0, 255, 0)); }},
        {"event 34 unchanged", [](Link& l) { l.tx = tx(34); },
         [](const Diagramma& d) { EXPECT_FALSE(d.testo(QStringLiteral("SOTTO1(1)"))->sfondo.isValid()); }},
        {"stay-on time", [](Link& l) { l.tempoOn1 = QStringLiteral("1"), l.tempoOn2 = QStringLiteral("4"); },
         [](const Diagramma& d) {
             // The two stay-on fields combine as first × 256 + second: 1 × 256 + 4 = 260, shown as
             // "260''" beside Timer4.
             EXPECT_EQ(picture(d, QStringLiteral("Image9(1)")), Figura::Timer4);
             EXPECT_EQ(text(d, QStringLiteral("SOTTO9(1)")), QStringLiteral("Rimane accesa per"));
             EXPECT_EQ(text(d, QStringLiteral("LabelA9(1)")), QStringLiteral("260''"));
             EXPECT_EQ(text(d, QStringLiteral("SOPRA9(1)")), QStringLiteral("TIMER"));
         }},
        {"on-delay", [](Link& l) { l.tempoOff2 = QStringLiteral("7"); },
         [](const Diagramma& d) {
             EXPECT_EQ(picture(d, QStringLiteral("Image9(1)")), Figura::Timer1);
             EXPECT_EQ(text(d, QStringLiteral("SOTTO9(1)")), QStringLiteral("Accensione ritardata"));
             EXPECT_EQ(text(d, QStringLiteral("LabelA9(1)")), QStringLiteral("7''"));
         }},
        {"on-delay and stay-on time",
         [](Link& l) {
             // With both times set the picture is Timer3 and the two captions are joined with " e
             // ". LabelA9 then holds the on-delay and LabelB9 the stay-on time.
             l.tempoOff2 = QStringLiteral("2");
             l.tempoOn2 = QStringLiteral("30");
         },
         [](const Diagramma& d) {
             EXPECT_EQ(picture(d, QStringLiteral("Image9(1)")), Figura::Timer3);
             EXPECT_EQ(text(d, QStringLiteral("SOTTO9(1)")), QStringLiteral("Accensione ritardata e  Rimane accesa per"));
             EXPECT_EQ(text(d, QStringLiteral("LabelA9(1)")), QStringLiteral("2''"));
             EXPECT_EQ(text(d, QStringLiteral("LabelB9(1)")), QStringLiteral("30''"));
         }},
        {"no times", [](Link&) {},
         [](const Diagramma& d) {
             EXPECT_EQ(picture(d, QStringLiteral("Image9(1)")), Figura::Nessuna);
             EXPECT_EQ(picture(d, QStringLiteral("Image10(1)")), Figura::Nessuna);
             EXPECT_EQ(text(d, QStringLiteral("SOPRA9(1)")), QString());
             EXPECT_EQ(text(d, QStringLiteral("SOTTO10(1)")), QString());
         }},
        {"off delay", [](Link& l) { l.tempoAsp1 = QStringLiteral("2"); },
         [](const Diagramma& d) {
             // The off-delay slot 10 follows the same rule: tempoAsp1 2 gives 2 × 256 = 512, and
             // LabelB10 stays empty.
             EXPECT_EQ(picture(d, QStringLiteral("Image10(1)")), Figura::Timer4);
             EXPECT_EQ(text(d, QStringLiteral("SOTTO10(1)")), QStringLiteral("Spegne dopo"));
             EXPECT_EQ(text(d, QStringLiteral("LabelA10(1)")), QStringLiteral("512''"));
             EXPECT_EQ(text(d, QStringLiteral("LabelB10(1)")), QString());
         }},
        {"a condition", [](Link& l) { l.soloSe = QStringLiteral("00100000"); },
         [](const Diagramma& d) {
             // A condition string with one set character draws the Condizioni picture in slot 8
             // and the caption "Solo SE".
             EXPECT_EQ(picture(d, QStringLiteral("Image8(1)")), Figura::Condizioni);
             EXPECT_EQ(text(d, QStringLiteral("SOPRA8(1)")), QStringLiteral("Solo SE"));
         }},
        {"no condition", [](Link&) {},
         [](const Diagramma& d) {
             EXPECT_EQ(picture(d, QStringLiteral("Image8(1)")), Figura::Nessuna);
             EXPECT_EQ(text(d, QStringLiteral("SOPRA8(1)")), QString());
         }},
        {"odd stored text reads 0",
         [](Link& l) {
             // Values that are no number behave as 0. On 0 keeps the upper branch with "Set", off
             // 0 hides Line8, a time of 0 draws no timer, and an unreadable condition draws
             // nothing.
             l.on = QStringLiteral("alto");
             l.off = QStringLiteral("?");
             l.tempoOn1 = QStringLiteral("x");
             l.tempoOff2 = QStringLiteral("-");
             l.soloSe = QStringLiteral("abc");
             l.modo = QStringLiteral("1");
         },
         [](const Diagramma& d) {
             EXPECT_TRUE(lineShown(d, QStringLiteral("Line7(1)")));
             EXPECT_FALSE(lineShown(d, QStringLiteral("Line8(1)")));
             EXPECT_EQ(picture(d, QStringLiteral("Image9(1)")), Figura::Nessuna);
             EXPECT_EQ(picture(d, QStringLiteral("Image8(1)")), Figura::Nessuna);
             EXPECT_EQ(text(d, QStringLiteral("LabelA7(1)")), QStringLiteral("Set"));
         }},
    };
    // Table associazioni is emptied before each case, so only this case's link reaches the diagram
    // and it must hold exactly one row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM associazioni"));
        Link l{rx(6), tx(1)};
        c.set(l);
        link(l);
        const Diagramma d = build(6, QStringLiteral("SPIA"));
        ASSERT_EQ(d.righe, 1);
        // Slots 1 to 7 are filled whatever the link holds.
        EXPECT_EQ(picture(d, QStringLiteral("Image1(1)")), Figura::Contatto);
        EXPECT_EQ(picture(d, QStringLiteral("Image2(1)")), Figura::Valori);
        EXPECT_EQ(picture(d, QStringLiteral("Image7(1)")), Figura::Modo);
        EXPECT_EQ(text(d, QStringLiteral("SOPRA5(1)")), QStringLiteral("SOGLIA H"));
        EXPECT_EQ(text(d, QStringLiteral("LabelA1(1)")), QStringLiteral("P"));
        c.check(d);
    }
}

// One group condition, point 3, is commanded by one link. Its frame starts at 2600 and reaches
// 1000 below its row's rail at 3500, giving 3500 + 1000 − 2600 = 1900. The row's upper branch ends
// at 15096 instead of the 20800 of rows without logic.
TEST_F(Ladder, ARelaySwitchedByAGroupShowsItsConditionBlock) {
    // Group A switches relay 1 on when point 3 is on; point 3 is commanded by one link.
    group(kRele, 1, 1, ones(48, {3}), ones(17, {1}));
    link({rx(3), tx(4)});
    const Diagramma d = build(1);
    EXPECT_EQ(d.righe, 1);
    const logic::Riquadro* frame = d.riquadro(QStringLiteral("FrameLOGIC1(3)"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->didascalia, QStringLiteral("       RELE      "));
    EXPECT_EQ(frame->top, 2600);
    EXPECT_EQ(frame->height, 1900);
    // LL1 names the condition point by module code and point, followed by the module's name and a
    // number.
    EXPECT_EQ(text(d, QStringLiteral("LL1(3)")), QStringLiteral("005112/3  Rele 11"));
    EXPECT_EQ(text(d, QStringLiteral("SOPRA1(1)")), QStringLiteral("Tasto 4"));
    EXPECT_EQ(d.linea(QStringLiteral("Line7(1)"))->x2, 15096);
    EXPECT_TRUE(lineShown(d, QStringLiteral("Line9(1)")));
    EXPECT_EQ(d.linea(QStringLiteral("Line9(1)"))->colore, QColor(255, 0, 0));
    EXPECT_EQ(text(d, QStringLiteral("QUANDO(1)")), QStringLiteral("Quando Acceso"));
    EXPECT_TRUE(textShown(d, QStringLiteral("QUANDO(1)")));
    EXPECT_TRUE(boxShown(d, QStringLiteral("LOGICA1")));
    EXPECT_EQ(d.riquadro(QStringLiteral("LOGICA1"))->height, 1900);
    EXPECT_EQ(text(d, QStringLiteral("Label2(1)")), QStringLiteral("AND"));
    // Group A only sets the relay: LineSET1 and its label show, LineRESET1 stays hidden, and
    // groups 2 to 4 draw nothing.
    EXPECT_TRUE(lineShown(d, QStringLiteral("LineSET1")));
    EXPECT_EQ(d.linea(QStringLiteral("LineSET1"))->y1, 3600);
    EXPECT_TRUE(textShown(d, QStringLiteral("LABEL_SET1")));
    EXPECT_FALSE(lineShown(d, QStringLiteral("LineRESET1")));
    for (int g = 2; g <= 4; ++g) {
        EXPECT_FALSE(boxShown(d, QStringLiteral("LOGICA%1").arg(g)));
        EXPECT_FALSE(lineShown(d, QStringLiteral("LineSET%1").arg(g)));
    }
}

// The group strings and what the logic part draws for relay 2.
TEST_F(Ladder, GroupStringsDecideTheLogicPart) {
    // Each case stores one group g of the relay module and builds output 2. In these cases
    // condition position 5 draws point 5 with "Quando Acceso", position 29 draws it with "Quando
    // Spento", and position 12 draws a flag. In the action string, position 2 sets relay 2,
    // position 10 resets it and position 17 turns AND into OR; positions 3 and 11 act on another
    // relay and leave relay 2 without rows.
    struct Case {
        const char* what;
        int g;
        QString gruppi, azione;
        const char* frame;    // the condition block's frame, nullptr: none
        const char* caption;
        const char* quando;
        bool red;
        const char* andOr;
        bool set, reset;
    } cases[] = {
        {"ON condition, switches on", 1, ones(48, {5}), ones(17, {2}), "FrameLOGIC1(5)", "       RELE      ", "Quando Acceso", true, "AND", true, false},
        {"OFF condition, switches off", 2, ones(48, {29}), ones(17, {10, 17}), "FrameLOGIC2(5)", "       RELE      ", "Quando Spento", false, "OR", false, true},
        {"both characters count as ON", 3, ones(48, {5, 29}), ones(17, {2}), "FrameLOGIC3(5)", "       RELE      ", "Quando Acceso", true, "AND", true, false},
        {"a flag", 4, ones(48, {12}), ones(17, {2, 10}), "FrameLOGIC4(12)", "       FLAG       ", "Quando Acceso", true, "AND", true, true},
        {"acts on another relay", 1, ones(48, {5}), ones(17, {3, 11}), nullptr, nullptr, nullptr, false, nullptr, false, false},
        {"short strings", 1, QStringLiteral("00001"), QStringLiteral("01"), "FrameLOGIC1(5)", "       RELE      ", "Quando Acceso", true, "AND", true, false},
    };
    // The last case shows that short strings are read as far as they go: "00001" still draws point
    // 5 and "01" still sets relay 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only this case's group may exist, so the logic table is emptied first.
        exec(QStringLiteral("DELETE FROM logiche_HW"));
        group(kRele, 1, c.g, c.gruppi, c.azione);
        const Diagramma d = build(2);
        const QString box = QStringLiteral("LOGICA%1").arg(c.g);
        if (!c.frame) {
            // A group acting on another relay yields no rows and keeps box g hidden.
            EXPECT_EQ(d.righe, 0);
            EXPECT_FALSE(boxShown(d, box));
            EXPECT_TRUE(d.riquadri.size() == 5u);  // the output column and the four hidden boxes
            continue;
        }
        const logic::Riquadro* f = d.riquadro(QString::fromLatin1(c.frame));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->didascalia, QString::fromLatin1(c.caption));
        // The condition point has no link: one empty row holding only the condition line.
        EXPECT_EQ(d.righe, 1);
        EXPECT_EQ(d.linea(QStringLiteral("Line2(1)")), nullptr);
        EXPECT_EQ(text(d, QStringLiteral("QUANDO(1)")), QString::fromLatin1(c.quando));
        // The condition line is red for an ON condition and black for OFF.
        EXPECT_EQ(d.linea(QStringLiteral("Line9(1)"))->colore, c.red ? QColor(255, 0, 0) : QColor(Qt::black));
        EXPECT_TRUE(boxShown(d, box));
        EXPECT_EQ(text(d, QStringLiteral("Label2(%1)").arg(c.g)), QString::fromLatin1(c.andOr));
        // Set and reset lines and their labels follow the action string; both may show, as in the
        // flag case.
        EXPECT_EQ(lineShown(d, QStringLiteral("LineSET%1").arg(c.g)), c.set);
        EXPECT_EQ(lineShown(d, QStringLiteral("LineRESET%1").arg(c.g)), c.reset);
        EXPECT_EQ(textShown(d, QStringLiteral("LABEL_SET%1").arg(c.g)), c.set);
        EXPECT_EQ(textShown(d, QStringLiteral("LABEL_RESET%1").arg(c.g)), c.reset);
    }
}

TEST_F(Ladder, BlocksFollowOneAnotherDownTheSurface) {
    // Two direct links, then group A with conditions 3 (two links) and 9 (none), then group C
    // acting without any condition.
    link({rx(1), tx(1)});
    link({rx(1), tx(2)});
    link({rx(3), tx(3)});
    link({rx(3), tx(4)});
    // Condition positions 3 and 33: position 33 draws point 9 with "Quando Spento", as QUANDO(5)
    // shows, and action position 17 makes the group read OR.
    group(kRele, 1, 1, ones(48, {3, 33}), ones(17, {1, 17}));
    // Group C has no condition and only action position 9, which draws a reset line.
    group(kRele, 1, 3, ones(48, {}), ones(17, {9}));
    const Diagramma d = build(1);
    EXPECT_EQ(d.righe, 5);
    // Direct rows at 2500 and 5000, then 1000 lower the block of group A.
    EXPECT_EQ(d.riquadro(QStringLiteral("LOGICA1"))->top, 7600);
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC1(3)"))->top, 7600);
    // Rails inside a block start 900 below its frame: 7600 + 900 = 8500, then 2500 per row.
    EXPECT_EQ(d.linea(QStringLiteral("Line2(3)"))->y1, 8500);
    EXPECT_EQ(d.linea(QStringLiteral("Line2(4)"))->y1, 11000);
    // Only row 4, the last row of point 3's block, shows the condition line Line9.
    EXPECT_FALSE(lineShown(d, QStringLiteral("Line9(3)")));
    EXPECT_TRUE(lineShown(d, QStringLiteral("Line9(4)")));
    // The frame reaches 1000 below its last rail: 11000 + 1000 − 7600 = 4400.
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC1(3)"))->height, 11000 + 1000 - 7600);
    // Point 9's empty row follows, with its frame at 12600 and its rail at 12600 + 900 = 13500.
    // Group A's box ends 1000 below that rail.
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC1(9)"))->top, 12600);
    EXPECT_EQ(text(d, QStringLiteral("QUANDO(5)")), QStringLiteral("Quando Spento"));
    EXPECT_EQ(d.riquadro(QStringLiteral("LOGICA1"))->height, 13500 - 7600 + 1000);
    EXPECT_EQ(text(d, QStringLiteral("Label2(1)")), QStringLiteral("OR"));
    // Group C acts without a condition: no box, yet its forcing line below the box's place.
    EXPECT_FALSE(boxShown(d, QStringLiteral("LOGICA3")));
    EXPECT_EQ(d.riquadro(QStringLiteral("LOGICA3"))->top, 15100);
    EXPECT_TRUE(lineShown(d, QStringLiteral("LineRESET3")));
    EXPECT_EQ(d.linea(QStringLiteral("LineRESET3"))->y1, 17100);
    // The whole diagram is reachable: the surface reaches below the lowest element shown.
    EXPECT_GE(d.altezza, 17100);
    EXPECT_GE(d.altezza, d.riquadro(QStringLiteral("FrameLOGIC1(9)"))->top + d.riquadro(QStringLiteral("FrameLOGIC1(9)"))->height);
    // Frame2 ends at the last rail, 13500, not at group C's line.
    EXPECT_EQ(d.riquadro(QStringLiteral("Frame2"))->height, 13500);
}

// Without a name there are no rows even though a link and a group exist, and Label111 falls back
// to the kind.
TEST_F(Ladder, EmptyAndOddInputsDrawSafely) {
    link({rx(1), tx(1)});
    group(kRele, 1, 1, ones(48, {3}), ones(17, {1}));
    // No name: nothing but the surface, the rail and the output column with its design caption.
    Diagramma d = build(1, QStringLiteral("RELE"), QString());
    EXPECT_EQ(d.righe, 0);
    EXPECT_EQ(text(d, QStringLiteral("Label111")), QStringLiteral("RELE"));
    EXPECT_TRUE(d.immagini.empty());
    // A count larger than the rows held, and one that is not a number.
    logic::IngressiScala in{QStringLiteral("Luce"), QStringLiteral("x"), kRele, QStringLiteral("RELE"), {{QStringLiteral("3")}, {}}};
    logic::FonteProgetto fonte;
    d = logic::COSTRUISCI_SCALA(in, fonte);
    EXPECT_EQ(d.righe, 1);
    EXPECT_EQ(text(d, QStringLiteral("SOPRA1(1)")), QString());
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC1(3)")), nullptr);  // output "x" is no relay number
    // A count that is no number gives no rows.
    in.comandanti = {{QStringLiteral("molti")}};
    d = logic::COSTRUISCI_SCALA(in, fonte);
    EXPECT_EQ(d.righe, 0);
    // No entries at all also gives no rows.
    in.comandanti = {};
    d = logic::COSTRUISCI_SCALA(in, fonte);
    EXPECT_EQ(d.righe, 0);
}

// The view reads the condition points' links without touching what the link editor beside it
// keeps: its link record, its own listing and the module being edited.
TEST_F(Ladder, TheLinkEditorsStateIsLeftAsItWas) {
    link({rx(1), tx(1)});
    link({rx(3), tx(3)});
    group(kRele, 1, 1, ones(48, {3}), ones(17, {1}));
    // These are values in the link record and the module buffer that the build must leave
    // untouched.
    links::LINK_IDENTIFICATIVO_RX = rx(1);
    links::LINK_ON = QStringLiteral("200");
    store::GRUPPI_LOGICA[1] = QStringLiteral("in modifica");
    // LOGICHE_PRESENTI starts empty and must stay empty.
    store::LOGICHE_PRESENTI.clear();
    links::LINK_NOME_VOCALE = QStringLiteral("Luce");
    links::LINK_OUT_RX = QStringLiteral("1");
    linkeditor::CODICE_UTILIZZATORE = kRele;
    linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
    // Copied before the build so the comparison below can catch any change to the listing.
    const auto listing = links::COMANDANTI_UTILIZZATORE;
    logic::FonteProgetto fonte;
    const Diagramma d = logic::COSTRUISCI_SCALA(logic::INGRESSI_DAL_LINK_EDITOR(), fonte);
    // The second row comes from point 3's link, read for the group's condition.
    EXPECT_EQ(d.righe, 2);
    EXPECT_EQ(text(d, QStringLiteral("SOPRA1(2)")), QStringLiteral("Tasto 3"));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, rx(1));
    EXPECT_EQ(links::LINK_ON, QStringLiteral("200"));
    EXPECT_EQ(links::COMANDANTI_UTILIZZATORE, listing);
    EXPECT_EQ(store::GRUPPI_LOGICA[1], QStringLiteral("in modifica"));
    EXPECT_EQ(store::LOGICHE_PRESENTI, QString());
}

} // namespace
