// The link editor window offscreen on a real project, where an installer's click meets a wait
// (a message box, a module editor) or a choice that leaves the editor without one of its points:
// the window must survive being closed during the wait, and must never save or show what the
// previous choice left behind.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "links/gateway_channels.h"
#include "links/point_catalogues.h"
#include "moduleeditor/form11.h"
#include "platform/dialogs.h"
#include "shell/help.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/keys.h"
#include "support/left_alone.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kRele;
using platform::Loaded;

namespace {

const QString kDisplay = QStringLiteral("10082E");  // messages by number

class WindowFaults : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            // A synchroniser input and a fan output that commands no module: the pair is refused
            // with a message box.
            project.point({kIngressi, "6", "INPUT", "SYNCRO", "P"});
            project.point({kRele, "12", "RELEV", "Ventola", {}, "4"});
            project.module(kDisplay, QStringLiteral("Display"));
            for (int n = 1; n <= 3; ++n)
                project.point({kDisplay, QString::number(n), "MESSAGGIO", QStringLiteral("Msg %1").arg(n), {}, QString::number(n)});
        });
    }

    // The editor opened anew on a project whose only link goes from the synchroniser to the fan,
    // with the point `prima` chosen; nullptr when it did not open.
    Form9* apriSuSincronizzatore(const std::function<void(Form9*)>& prima) {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        project.link(kRele + "/4", kIngressi + "/6", QStringLiteral("000000001"));
        Form9* f = apri();
        if (f) prima(f);
        dialoghi.clear();
        return f;
    }
    // The editor closed and the home window back, for the next case.
    void chiudi(Form9* f) {
        if (Loaded<Form9>() == f) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
    }
    void ventola(Form9* f) { utentePunto(f, kRele + "/12"); }
    void sincronizzatore(Form9* f) { comandoPunto(f, kIngressi + "/6"); }
};

// Judging a pair may ask: a synchroniser whose output commands no module is refused with a box.
// The window closed while the box waits: the click that chose the pair (a point list, or a link
// listed under a point, which jumps to its other end) ends there, the window is released, and
// nothing runs on it.
TEST_F(WindowFaults, APairJudgedWithABoxSurvivesTheWindowClosing) {
    struct Caso {
        const char* nome;
        std::function<void(Form9*)> prima;   // the point chosen first
        std::function<void(Form9*)> azione;  // the click that completes the pair
    };
    const auto fan = [this](Form9* f) { ventola(f); };
    const auto syncro = [this](Form9* f) { sincronizzatore(f); };
    const Caso casi[] = {
        {"the commanders of the fan", fan, [](Form9* f) { clic(f, "LISTA_COMANDANTI", 0); }},
        {"what the synchroniser commands", syncro, [](Form9* f) { clic(f, "LISTA_COMANDATI", 0); }},
        {"the fan picked in the user list", syncro, fan},
        {"the synchroniser picked in the command list", fan, syncro},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Form9* f = apriSuSincronizzatore(c.prima);
        ASSERT_NE(f, nullptr);
        dialoghi.whileShown([f] { f->Unload(); });
        c.azione(f);
        dialoghi.whileShown({});
        testsupport::processEvents();
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_SINCRONIZZATORE));
        EXPECT_EQ(Loaded<Form9>(), nullptr);
        chiudi(f);
    }
}

// A point list opened with a way chosen and not saved asks first whether the change may go. The
// window closed while the question waits: the list does not drop down, and nothing runs on the
// window after it.
TEST_F(WindowFaults, APointListsQuestionSurvivesTheWindowClosing) {
    for (const char* lista : {"Combo_COMANDI", "Combo_UTILIZZATORI"}) {
        SCOPED_TRACE(lista);
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        comandoPunto(f, kIngressi + "/1");
        utentePunto(f, kRele + "/9");
        primaVia(f);
        ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
        dialoghi.clear();
        auto* combo = f->control<QComboBox>(QLatin1String(lista));
        testsupport::expectLeftAloneAfterItsBox(dialoghi, f, [&] { QTest::mouseClick(combo, Qt::LeftButton); });
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_TRUE(dialoghi.messages()[0].prompt.startsWith(store::TESTOL[261]));
        chiudi(f);
    }
}

// The same list clicked again while the box of its jump waits starts no second jump: the box is
// shown once.
TEST_F(WindowFaults, AListClickWaitingForItsBoxIsNotRunAgain) {
    struct Caso {
        const char* nome;
        const char* lista;
        std::function<void(Form9*)> prima;
    };
    const Caso casi[] = {
        {"the commanders of the fan", "LISTA_COMANDANTI", [this](Form9* f) { ventola(f); }},
        {"what the synchroniser commands", "LISTA_COMANDATI", [this](Form9* f) { sincronizzatore(f); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Form9* f = apriSuSincronizzatore(c.prima);
        ASSERT_NE(f, nullptr);
        bool fatto = false;
        dialoghi.whileShown([&] {
            if (!std::exchange(fatto, true)) clic(f, c.lista, 0);
        });
        clic(f, c.lista, 0);
        dialoghi.whileShown({});
        EXPECT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(Loaded<Form9>(), f);
        chiudi(f);
    }
}

// A link listed under a point leads to its other end; when that end cannot be chosen (a sender
// whose point is gone from the project, a receiver the user list's filter leaves out) the click
// empties that side. A way chosen before for the previous point of that side then has no point
// the window shows: the save asks for the missing one and writes nothing.
TEST_F(WindowFaults, AnEndThatCannotBeChosenLeavesNoWayToSave) {
    struct Caso {
        const char* nome;
        const char* lista;       // the list of links clicked
        const char* combo;       // the point list of the side it empties
        const char* didascalia;  // the caption of that side's point, emptied
        int avviso;              // the missing-step text the save shows
    };
    const Caso casi[] = {
        {"a sender whose point is gone", "LISTA_COMANDANTI", "Combo_COMANDI", "Label6", 112},
        {"a receiver the filter leaves out", "LISTA_COMANDATI", "Combo_UTILIZZATORI", "Label5", 111},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        project.link(kRele + "/1", kIngressi + "/7", QStringLiteral("000000001"));  // input 7 has no point row
        project.link(kRele + "/2", kIngressi + "/1", QStringLiteral("000000001"));
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        // The receiver of the command point's other link is left out of the user list.
        testsupport::typeText(f->control(QStringLiteral("Text160")), QStringLiteral("spia"));
        comandoPunto(f, kIngressi + "/1");
        utentePunto(f, kRele + "/9");
        primaVia(f);
        ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
        ASSERT_EQ(testi(f, c.lista).size(), 1);

        clic(f, c.lista, 0);
        EXPECT_EQ(f->control<QComboBox>(QLatin1String(c.combo))->currentIndex(), -1);
        EXPECT_FALSE(f->control(QStringLiteral("Frame4"))->isVisible()) << "no ways without both points";
        EXPECT_TRUE(f->control<QLabel>(QLatin1String(c.didascalia))->text().isEmpty());

        const QStringList prima = links();
        QString avviso;
        shell::setPopupDriver([&](shell::HELP& p) {
            avviso = shell::MESSAGGIO_POPUP;
            p.Unload();
        });
        shell::MESSAGGIO_POPUP.clear();
        salva(f);
        shell::setPopupDriver({});
        EXPECT_EQ(links(), prima);
        EXPECT_EQ(avviso, store::TESTOL[static_cast<size_t>(c.avviso)]) << "the missing point is asked for";
        EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
        chiudi(f);
    }
}

// Each opening of the editor starts with no command point, whatever the opening before chose:
// a user point chosen alone asks at the save for both points, the first step of a new link, at
// the second opening as at the first.
TEST_F(WindowFaults, AnEditorOpenedAgainStartsWithoutThePointTheOpeningBeforeChose) {
    for (int apertura = 1; apertura <= 2; ++apertura) {
        SCOPED_TRACE(apertura);
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->control<QLabel>(QStringLiteral("Label26(0)"))->text().isEmpty());
        utentePunto(f, kRele + "/9");
        EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(1)"))->text(), kRele + "/1");
        EXPECT_FALSE(f->control(QStringLiteral("Frame4"))->isVisible()) << "no ways without a command point";

        const QStringList prima = links();
        QString avviso;
        shell::setPopupDriver([&](shell::HELP& p) {
            avviso = shell::MESSAGGIO_POPUP;
            p.Unload();
        });
        salva(f);
        shell::setPopupDriver({});
        EXPECT_EQ(avviso, store::TESTOL[139]) << "both points are asked for";
        EXPECT_EQ(links(), prima);

        // A command point chosen, then the editor left by its own icon.
        comandoPunto(f, kIngressi + "/1");
        ASSERT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kIngressi + "/1");
        QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
        testsupport::processEvents();
        ASSERT_EQ(Loaded<Form9>(), nullptr);
        home = Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
    }
}

// The message editor opened from the user side's code label hides the message lists when it
// closes (its messages may have changed, and the output is chosen again): they stay hidden
// while the installer goes on, never an empty list over the commanders of the user point.
TEST_F(WindowFaults, MessageListsHiddenByTheMessageEditorStayHidden) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    utenteDaTesto(f, QStringLiteral("Messaggio di Display"));
    auto* list1 = f->control<QListWidget>(QStringLiteral("List1"));
    ASSERT_TRUE(list1->isVisible());
    bool aperto = false;
    QTimer::singleShot(0, [&] {
        if (auto* m = Loaded<moduleeditor::Form11>()) {
            aperto = true;
            m->Image1_Click(2);
        }
    });
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseClick(f->control(QStringLiteral("Label26(1)")), Qt::LeftButton);
    ASSERT_TRUE(aperto);
    EXPECT_FALSE(list1->isVisible());

    comandoPunto(f, kIngressi + "/2");
    EXPECT_FALSE(list1->isVisible());
    EXPECT_FALSE(f->control(QStringLiteral("List2"))->isVisible());
}

// A gateway channel whose point row is gone cannot become the command point: the channel list
// keeps showing the channel the editor still holds, so the link saved is the one shown.
TEST_F(WindowFaults, AGoneGatewayChannelLeavesTheChannelShownThatIsSaved) {
    links::CONTROLLA_PRESENZA_VGW();
    // A gateway channel commands dimmers.
    const QString dimmer = QStringLiteral("0H0805");
    project.module(dimmer, QStringLiteral("Dimmer"));
    project.point({dimmer, "9", "DIMMER", "Faretto", {}, "1"});
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, dimmer + "/9");
    const int vgw = voce(links::PUNTI_TRASMITTENTI, QStringLiteral("VGW"));
    ASSERT_GE(vgw, 0);
    scegli(f, "Combo_COMANDI", vgw);
    auto* combo1 = f->control<QComboBox>(QStringLiteral("Combo1"));
    scegli(f, "Combo1", 11);
    ASSERT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("FFFEFF/12"));
    primaVia(f);
    ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));

    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '20'"));
    scegli(f, "Combo1", 19);
    EXPECT_EQ(combo1->currentIndex(), 11) << "channel 12 is still the command point";
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), QStringLiteral("FFFEFF/12"));

    // The gateway changed after the pair was chosen: the save is refused naming it, nothing
    // written; chosen again, the channel shown is the one saved.
    dialoghi.clear();
    salva(f);
    EXPECT_TRUE(links(QStringLiteral("identificativoTX")).isEmpty());
    ASSERT_FALSE(dialoghi.messages().isEmpty());
    EXPECT_TRUE(dialoghi.messages().last().prompt.contains(QStringLiteral("FFFEFF"))) << dialoghi.messages().last().prompt.toStdString();
    scegli(f, "Combo_COMANDI", vgw);
    scegli(f, "Combo1", 11);
    primaVia(f);
    salva(f);
    EXPECT_EQ(links(QStringLiteral("identificativoTX")), QStringList{QStringLiteral("FFFEFF/12")});
}

// The threshold graph shows or hides the time rows and the blink row by where its markers stand,
// and leaves alone what it has no rule for: the blink row of an output that has none stays
// hidden, whatever the previous link showed.
TEST_F(WindowFaults, TheGraphShowsNoBlinkRowThePreviousLinkLeft) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    utentePunto(f, kRele + "/9");
    primaVia(f);
    ASSERT_TRUE(f->control(QStringLiteral("Check9"))->isVisible()) << "a relay's link blinks";

    comandoPunto(f, kIngressi + "/3");
    utentePunto(f, kRele + "/12");
    primaVia(f);
    ASSERT_TRUE(f->control(QStringLiteral("Frame17"))->isVisible());
    EXPECT_FALSE(f->control(QStringLiteral("Check9"))->isVisible()) << "a fan output has no blink row";
    EXPECT_FALSE(f->controllore().visibile(QStringLiteral("Frame12")));
}

// The editor has no close box: it closes through its back icon only, which brings the home
// window back. A close from the window system is refused, so the program never ends from the
// editor with no window to go back to.
TEST_F(WindowFaults, TheWindowSystemCannotCloseTheEditor) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Loaded<shell::Form3>(), nullptr) << "the home window is unloaded while the editor is open";
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f->close());
    testsupport::processEvents();
    EXPECT_EQ(Loaded<Form9>(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(platform::runEnded());

    QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<Form9>(), nullptr);
    ASSERT_NE(Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(Loaded<shell::Form3>()->isVisible());
}

} // namespace
