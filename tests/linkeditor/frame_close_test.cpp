// The main frame closed under the link editor: the report it held goes, but the project stays
// open for the editor, which took the home window's place, and its filter boxes go on reading it.

#include "window_fixture.h"

#include "programming/form18.h"
#include "shell/mdiform1.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using platform::Loaded;

class FrameClose : public editortest::FinestraEditor {};

TEST_F(FrameClose, TheReportFrameClosedWhileTheLinkEditorIsOpenLeavesItTheProject) {
    // The print icon "links by command": the report shows in the main frame.
    QTest::mouseClick(home->control(QStringLiteral("Image31(1)")), Qt::LeftButton);
    testsupport::processEvents();
    ASSERT_NE(Loaded<programming::Form18>(), nullptr);
    auto* frame = Loaded<shell::MDIForm1>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());

    // The link editor takes the home window's place.
    linkeditor::Form9* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Loaded<shell::Form3>(), nullptr);

    // The frame's close box.
    frame->close();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::MDIForm1>(), frame);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Loaded<programming::Form18>(), nullptr) << "the report goes with the frame's image";
    ASSERT_TRUE(store::DB_PROGETTO.isOpen());

    // A letter in the user filter: the editor reads the project and filters its list.
    dialoghi.clear();
    testsupport::typeText(f->control(QStringLiteral("Text16")), QStringLiteral("sala"));
    EXPECT_TRUE(dialoghi.messages().isEmpty());
    EXPECT_EQ(Loaded<linkeditor::Form9>(), f);
    EXPECT_EQ(f->control<QLineEdit>(QStringLiteral("Text16"))->text(), QStringLiteral("sala"));
    auto* utilizzatori = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
    QStringList voci;
    for (int i = 0; i < utilizzatori->count(); ++i) voci << utilizzatori->itemText(i);
    EXPECT_FALSE(voci.filter(QStringLiteral("Luce sala")).isEmpty()) << voci.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(voci.filter(QStringLiteral("cucina"), Qt::CaseInsensitive).isEmpty());
}

} // namespace
