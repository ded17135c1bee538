// The codes window opened from the home window's icon while the home window goes away under it:
// "Si   aggiungi" hides the codes window and waits for the module editor, the home window is free
// to take clicks, and its link editor icon unloads it. The click that opened the codes window
// must come back without touching the closed home window.

#include "infrared/form_ir.h"
#include "ir_project_fixture.h"
#include "linkeditor/form9.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/opening.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "store/project_db.h"
#include "support/keys.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` once the window `T` shows itself.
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

class CodiciDallaCasa : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        testsupport::openNewProject(QStringLiteral("Casa"));
        irtest::creaLibreria({{1, "Nord", "CN20", "1", QStringLiteral("Imposta t\u00b0 risca"), "22", "22 gradi"}});
        // The emitter, made as the installer makes one: through the module editor.
        quandoInMostra<moduleeditor::MODULI>([](moduleeditor::MODULI* m) {
            m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Soggiorno"));
            m->Image1_Click(1);
        });
        moduleeditor::APRI_EDITOR_IN_ATTESA(QStringLiteral("5A3C07"));
        testsupport::processEvents();
    }
    void TearDown() override {
        infrared::CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }
    testsupport::DialogRecorder dialogs;
};

TEST_F(CodiciDallaCasa, TheHomeWindowUnloadedWhileTheCodesWindowWaitsForTheEditor) {
    QPointer<shell::Form3> casa = platform::Load<shell::Form3>();
    casa->show();
    bool editorAperto = false;
    bool casaChiusa = false;
    quandoInMostra<infrared::Form_IR>([&](infrared::Form_IR* f) {
        auto* lista = f->control<QListWidget>(QStringLiteral("List_EMETTITORI"));
        ASSERT_EQ(lista->count(), 1);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
        QTest::mouseClick(f->control(QStringLiteral("Command4")), Qt::LeftButton);
        testsupport::scegliConFrecce(f->control<QComboBox>(QStringLiteral("Combo_MARCA")), 0);
        testsupport::scegliConFrecce(f->control<QComboBox>(QStringLiteral("Combo_MODELLO")), 0);
        testsupport::scegliConFrecce(f->control<QComboBox>(QStringLiteral("Combo_TIPO")), 0);
        // The editor opens with the codes window hidden. While the installer looks at it, they
        // turn to the home window and open the link editor, which takes the home window's place;
        // then they save the emitter's output.
        quandoInMostra<moduleeditor::MODULI>([&](moduleeditor::MODULI* m) {
            editorAperto = true;
            QTimer::singleShot(20, casa, [&casa] { QTest::mouseClick(casa->control(QStringLiteral("Image7")), Qt::LeftButton); });
            // Until the link editor has taken the home window's place, however long its load
            // takes on a loaded machine: the bound only keeps a home window that never goes from
            // hanging the test.
            casaChiusa = platform::waitUntil(60000, [] { return !platform::Loaded<shell::Form3>(); });
            m->Image1_Click(1);
        });
        QTest::mouseClick(f->control(QStringLiteral("Command2")), Qt::LeftButton);
        if (platform::Loaded<infrared::Form_IR>()) QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
    });
    QTest::mouseClick(casa->control(QStringLiteral("ImageA2")), Qt::LeftButton);
    EXPECT_TRUE(editorAperto);
    EXPECT_TRUE(casaChiusa);
    EXPECT_FALSE(platform::Loaded<infrared::Form_IR>());
    EXPECT_TRUE(platform::Loaded<linkeditor::Form9>());
    testsupport::processEvents();
    EXPECT_TRUE(casa.isNull()) << "the home window is released once its click is over";
}

} // namespace
