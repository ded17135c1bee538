// The link editor keeps the shared window position while it is open, as the start, home and
// module-editor windows do, so the popups and windows opened from it stand where it stands.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "platform/waits.h"
#include "store/startup_state.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EditorPosition : public editortest::FinestraEditor {};

TEST_F(EditorPosition, TheSharedPositionFollowsTheEditorEverySecond) {
    linkeditor::Form9* f = apri();
    ASSERT_NE(f, nullptr);
    // Moved twice: it is stored again after each move, not once.
    for (const auto& dove : {std::pair{3000.0, 1800.0}, std::pair{4500.0, 900.0}}) {
        f->Move(dove.first, dove.second);
        EXPECT_TRUE(platform::waitUntil(4000, [&] {
            return store::POSIZIONE_SINISTRA == f->Left() && store::POSIZIONE_ALTO == f->Top();
        })) << dove.first;
        EXPECT_NEAR(store::POSIZIONE_SINISTRA, dove.first, 15);
        EXPECT_NEAR(store::POSIZIONE_ALTO, dove.second, 15);
    }
    auto* timer = f->findChild<QTimer*>(QStringLiteral("Timer4"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    // Unloaded, it stores nothing more.
    QPointer<QTimer> t = timer;
    f->Unload();
    EXPECT_TRUE(t.isNull() || !t->isActive());
}

} // namespace
