// The windows other than the home window open the module editor and wait for it: each opening
// returns once the editor has gone, whichever way it went.

#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/opening.h"
#include "platform/waits.h"
#include "shell/module_search.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using moduleeditor::MODULI;

namespace {

// Checks that the blocking openers of the module editor return however the editor ends: saved,
// left, unloaded from elsewhere, or never shown because the type is refused. The opener waits
// inside its own call, so each action is scheduled beforehand with a polling timer that runs it
// once the editor window is visible. After each call the test checks the shared globals the opener
// must reset, the messages shown, and the name read back from the nick table.
class EditorOpening : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        // Fixes the language before each test so captions and message texts do not depend on an
        // earlier test.
        store::ITALIANO();
    }
    // Runs `act` on the editor once it is shown, while its opener waits; `seen` gets what it read.
    void whenShown(std::function<void(MODULI*)> act) {
        // The timer has no parent and lives on the heap so it outlasts this call and fires while
        // the opener blocks; it deletes itself after its single run.
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, act] {
            auto* ed = platform::Loaded<MODULI>();
            // Keeps polling every 10 ms until the editor is both loaded and visible; stopping
            // before act means act runs only once, even if it processes events.
            if (!ed || !ed->isVisible()) return;
            t->stop();
            t->deleteLater();
            act(ed);
        });
        t->start();
    }
};

TEST_F(EditorOpening, AWaitingOpenerIsReleasedHoweverTheEditorGoes) {
    const struct Case {
        const char* what;
        const char* code;
        std::function<void(MODULI*)> act;  // nullptr: the editor never shows
        const char* message;               // TESTOL entry expected first, empty: none
        const char* stored;                // name of output 3 in the file afterwards
    } cases[] = {
        {"saved", "005111", [](MODULI* m) { m->Image1_Click(1); }, "", "Proposto "},
        {"left without saving", "005211", [](MODULI* m) { m->Image1_Click(9); }, "63", "<none>"},
        {"unloaded by another window", "005311", [](MODULI*) { platform::Unload<MODULI>(); }, "", "<none>"},
        {"a refused type", "005448", nullptr, "53", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        QString proposto;
        if (c.act)
            whenShown([&](MODULI* m) {
                proposto = m->control<QLineEdit>(QStringLiteral("Text1(3)"))->text();
                c.act(m);
            });
        // Blocks until the editor has gone; field 11 is what the query below reads back, and
        // Proposto is the name offered for it.
        moduleeditor::APRI_EDITOR_IN_ATTESA(QString::fromLatin1(c.code), 11, QStringLiteral("Proposto"));
        EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "NO");
        EXPECT_EQ(shell::EDITOR_APERTO, 0);
        EXPECT_EQ(moduleeditor::PUNTO_DA_EVIDENZIARE, 0);
        if (c.act) {
            EXPECT_EQ(proposto, "Proposto") << "the proposed name in the focused output";
        }
        if (*c.message) {
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[static_cast<size_t>(QByteArray(c.message).toInt())]);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
        EXPECT_EQ(one(QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = '11'"), {QString::fromLatin1(c.code)}), c.stored);
        testsupport::processEvents();
    }
}

TEST_F(EditorOpening, TheRollerShutterWizardSavesThroughTheEditor) {
    // Type 07 needs a module name the wizard does not give: the installer gets the editor.
    const struct Case {
        const char* code;
        bool refused;
    } cases[] = {{"005111", false}, {"005207", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.clear();
        // SI stands for the wizard's own wait, which the call must leave unchanged.
        moduleeditor::ATTESA_EDITOR = QStringLiteral("SI");
        moduleeditor::TAPPARELLE_NOMI = {};
        // Only entry 1 gets a name; it is expected under field 9 with a trailing space, and for
        // type 07 the editor is filled and saved from the timer.
        moduleeditor::TAPPARELLE_NOMI[1] = QStringLiteral("Su %1").arg(QString::fromLatin1(c.code));
        bool stillOpen = false;
        if (c.refused)
            whenShown([&](MODULI* m) {
                stillOpen = true;
                EXPECT_EQ(moduleeditor::MODO_TAPPARELLE, "TAPPARELLE");
                m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Portone"));
                m->Image1_Click(1);
            });
        moduleeditor::APRI_EDITOR_TAPPARELLE(QString::fromLatin1(c.code));
        EXPECT_EQ(stillOpen, c.refused);
        EXPECT_TRUE(moduleeditor::MODO_TAPPARELLE.isEmpty());
        EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "SI") << "the wizard's own wait is not touched";
        EXPECT_EQ(shell::EDITOR_APERTO, 0);
        EXPECT_EQ(dialogs.messages().size(), c.refused ? 1 : 0);
        EXPECT_EQ(one(QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = '9'"), {QString::fromLatin1(c.code)}),
                  QStringLiteral("Su %1 ").arg(QString::fromLatin1(c.code)));
        testsupport::processEvents();
    }
}

} // namespace
