// The codes window opened from the home window while its load waits on "Need Data File" (no code
// library): a module number typed just before opens its editor during that wait, and the box's
// wait cannot end while the editor is open. Meanwhile the installer clicks the codes icon again
// and saves the editor. The window still loading is not shown by that second click; once the
// editor is closed and the load is over, the first click shows it.

#include "infrared/form_ir.h"
#include "moduleeditor/moduli.h"
#include "platform/modal.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/project_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` once the window `T` is loaded and on show.
template <class T>
void quandoInMostra(std::function<void(T*)> act) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        T* w = platform::Loaded<T>();
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        act(w);
    });
    t->start();
}

class CaricamentoInAttesa : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        home = platform::Load<shell::Form3>();
        home->show();
    }
    void TearDown() override { testsupport::resetRunState(); }
    void clic(const char* nome) { QTest::mouseClick(home->control(QLatin1String(nome)), Qt::LeftButton); }

    QString file;
    QPointer<shell::Form3> home;
    testsupport::DialogRecorder dialogs;
};

TEST_F(CaricamentoInAttesa, TheCodesIconClickedAgainWhileItsLoadWaitsOnTheEditorOpenedUnderItsBox) {
    bool secondaMostrata = false;
    bool editorSalvato = false;
    bool mostrataDopo = false;
    bool modaleDopo = false;
    int box = 0;
    dialogs.whileShown([&] {
        if (++box != 1) return;
        // "Need Data File" is up; the entry panel's opening comes due under it and its editor
        // shows. The box stays until the editor is gone.
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return editorSalvato; }));
    });
    quandoInMostra<moduleeditor::MODULI>([&](moduleeditor::MODULI* m) {
        // The codes icon again: the window is still in its load.
        QTimer esci;
        esci.setSingleShot(true);
        QObject::connect(&esci, &QTimer::timeout, [&] {
            auto* f = platform::Loaded<infrared::Form_IR>();
            if (!f || !f->isVisible()) return;
            secondaMostrata = true;
            QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
        });
        esci.start(0);
        clic("ImageA2");
        esci.stop();
        // The installer names the module and saves it; the editor closes.
        m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Studio"));
        m->Image1_Click(1);
        editorSalvato = true;
        quandoInMostra<infrared::Form_IR>([&](infrared::Form_IR* f) {
            mostrataDopo = true;
            modaleDopo = f->isModal();
            QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
        });
    });
    testsupport::typeModule(home, QStringLiteral("003011"));
    clic("ImageA2");  // at once, before the opening is due
    EXPECT_TRUE(editorSalvato);
    EXPECT_FALSE(secondaMostrata) << "a window still in its load is not shown by a second opener";
    EXPECT_TRUE(mostrataDopo) << "the click that loaded it shows it once its load is over";
    EXPECT_TRUE(modaleDopo);
    EXPECT_EQ(box, 1) << "one load, one box";
    EXPECT_FALSE(platform::Loaded<infrared::Form_IR>());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isLoaded());
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT nome FROM attive WHERE codice = ?"), {QStringLiteral("003011")}),
              QStringList{QStringLiteral("Studio")});
}

} // namespace
