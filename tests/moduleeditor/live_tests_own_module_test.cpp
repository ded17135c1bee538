// The module editor's live tests reach the module the editor was loaded on, whatever another
// window does beside it: the link editor's pick of a receiving point of another module (of the
// same type or of another kind), or a code typed in the home window's entry panel and left
// without its check code. Each step beside leaves the shared module code and type naming its
// other module, as any other opener's hand-over would, so that a read of them shows. The
// switch-on and the switch-off when leaving the editor go to the editor's own module, on the
// simulated bus.

#include "moduleeditor/home_with_editor.h"
#include "moduleeditor/moduli.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "support/steps.h"

#include <functional>

using ownmoduletest::kNuovaGen;
using ownmoduletest::kRele;
using platform::Loaded;

namespace {

const QString kNuovo = QStringLiteral("004911");  // a relay module not yet in the project

class LiveTestsOwnModule : public ownmoduletest::HomeWithEditor {};

// Each road: the editor of a new relay module opened from the entry panel, a step beside it, a
// double-click on output 1's name box (before the step in the last roads), then the exit icon
// answered Yes. Output 1 of the editor's module goes on and, at the exit, off again.
TEST_F(LiveTestsOwnModule, TheLiveTestsAndTheSwitchOffReachTheEditorsModule) {
    connectBus();
    const auto scelta = [&](const QString& altro) {
        return [&, altro] {
            linkeditor::Form9* f = linkEditor();
            ASSERT_NE(f, nullptr);
            pickReceiver(f, altro);
        };
    };
    const struct Strada {
        const char* nome;
        bool provaPrima;  // output 1 switched on before the step beside
        QString altro;    // the module the step names
        std::function<void()> accanto;
    } strade[] = {
        {"link editor: a relay module's point", false, kRele, scelta(kRele)},
        {"link editor: a new-generation module's point", false, kNuovaGen, scelta(kNuovaGen)},
        {"entry panel: a code without its check code", false, QStringLiteral("00D111"), [&] { typeModule(QStringLiteral("00D111")); }},
        // The switch-off on leaving: to another relay module's number, or as another kind's.
        {"link editor's pick of a relay module after the switch-on", true, kRele, scelta(kRele)},
        {"link editor's pick of a new-generation module after the switch-on", true, kNuovaGen, scelta(kNuovaGen)},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        peer->clearFrames();
        testsupport::Passi passi;
        passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
            auto* m = Loaded<moduleeditor::MODULI>();
            auto* uscita = m->control<QLineEdit>(QStringLiteral("Text1(1)"));
            if (s.provaPrima) QTest::mouseDClick(uscita, Qt::LeftButton);
            s.accanto();
            // The shared code and type name the other module while the editor works on.
            store::MODULO_CORRENTE = s.altro;
            store::TIPO_MODULO = s.altro.mid(4, 2);
            if (!s.provaPrima) QTest::mouseDClick(uscita, Qt::LeftButton);
            dialogs.answerNext(platform::vbYes);
            clic(m, QStringLiteral("Image1(9)"));
        });
        typeModule(kNuovo);
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        peer->waitForFrames(2);
        platform::waitMs(100);  // nothing more follows

        EXPECT_EQ(frames(), (QStringList{"300496501", "300496581"})) << "shared code beside: " << s.altro.toStdString();
        EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
        backHome();
    }
}

} // namespace
