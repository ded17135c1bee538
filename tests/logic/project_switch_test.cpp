// The scenario window meeting another project opened behind it (a road the start window's
// refusals do not know): neither its save nor its delete of a scenario reaches either project.

#include "links/data_fixture.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/mdiform1.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_open.h"
#include "store/texts_extra.h"
#include "support/another_project.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>

#include <gtest/gtest.h>

#include <optional>

using logic::SCENARI;

namespace {

class ScenarioBehindAnotherProject : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        links::MODO_WIZARD = QStringLiteral("SCENARI");
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
        module(QStringLiteral("00A111"));
        point(QStringLiteral("00A111"), 9, QStringLiteral("RELE"), QStringLiteral("Luce 01"));
        point(QStringLiteral("00A111"), 14, QStringLiteral("RELE"), QString());  // free: the scenario's host
    }
    void TearDown() override {
        links::setConfermaWizz({});
        DataProject::TearDown();
    }
    // Step 2 of scenario "Cena" with its one output ticked.
    SCENARI* cena() {
        SCENARI* s = platform::Load<SCENARI>();
        s->control<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("Cena"));
        QTest::mouseClick(s->control(QStringLiteral("Command_AVANTI")), Qt::LeftButton);
        s->control<QCheckBox>(QStringLiteral("Check3(1)"))->click();
        return s;
    }
    // The open project copied and the copy opened in its place; `azione` on the window, then
    // neither file changed and the window closed saying why.
    void behindAnotherProject(SCENARI* s, const char* bottone) {
        const QPointer<SCENARI> w = s;
        const QString nome = shell::MDIForm1::NOME_FINESTRA(s);
        const testsupport::AnotherProjectBehind dietro(file);
        ASSERT_FALSE(dietro.path().isEmpty());
        dialogs.clear();

        QTest::mouseClick(s->control(QLatin1String(bottone)), Qt::LeftButton);
        testsupport::processEvents();
        dietro.expectBothUnchanged();
        EXPECT_TRUE(w.isNull() || !w->isLoaded());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
    }
    testsupport::DialogRecorder dialogs;
};

TEST_F(ScenarioBehindAnotherProject, ItsSaveWritesNothing) { behindAnotherProject(cena(), "Command_AVANTI"); }

TEST_F(ScenarioBehindAnotherProject, ItsDeleteDeletesNothing) {
    SCENARI* s = cena();
    QTest::mouseClick(s->control(QStringLiteral("Command_AVANTI")), Qt::LeftButton);  // saved in its own project
    ASSERT_EQ(rows(QStringLiteral("SELECT nome FROM wizz")), QStringList{"Cena"});
    auto* lista = s->control<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(lista->count(), 1);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    ASSERT_FALSE(s->control(QStringLiteral("Command_CANCELLA"))->isHidden());
    behindAnotherProject(s, "Command_CANCELLA");
}

} // namespace

namespace {

// The roller-shutter wizard reaching its generation with another project opened behind it: no
// module is renamed and no link written in either project.
class ShuttersBehindAnotherProject : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        for (const auto& [code, nome] : {std::pair{"00A171", "Cucina"}, std::pair{"00A271", "Sala"}}) {
            store::SVUOTA_MODULO_NUOVO();
            store::MODULO_CORRENTE = QString::fromLatin1(code);
            store::TIPO_MODULO = store::MODULO_CORRENTE.mid(4, 2);
            store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
            ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO));
            store::NOME_MODULO = QString::fromLatin1(nome);
            ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(store::MODULO_CORRENTE));
        }
        dialogs.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }
    // The wizard opened from the home window and taken to its module list; its label of the first
    // module, on show (null when the list did not come).
    QWidget* wizardOnItsModuleList(QPointer<logic::TAPP>& t) {
        QTest::mouseClick(home->control(QStringLiteral("Image15")), Qt::LeftButton);
        t = platform::Loaded<logic::TAPP>();
        if (t.isNull()) return nullptr;
        QTest::mouseClick(t->control<QPushButton>(QStringLiteral("Command5(1)")), Qt::LeftButton);
        QWidget* modulo = t->control(QStringLiteral("Label1(1)"));
        return modulo->isVisible() ? modulo : nullptr;
    }
    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ShuttersBehindAnotherProject, ItsGenerationWritesNothing) {
    QTest::mouseClick(home->control(QStringLiteral("Image15")), Qt::LeftButton);
    const QPointer<logic::TAPP> t = platform::Loaded<logic::TAPP>();
    ASSERT_FALSE(t.isNull());
    auto* avanti = t->control<QPushButton>(QStringLiteral("Command5(1)"));
    QTest::mouseClick(avanti, Qt::LeftButton);
    for (int i = 1; i <= 2; ++i) t->control<QCheckBox>(QStringLiteral("Check_T(%1)").arg(i))->click();
    QTest::mouseClick(avanti, Qt::LeftButton);  // the order
    QTest::mouseClick(avanti, Qt::LeftButton);  // the times
    ASSERT_EQ(t->FASE_CORRENTE, 3);
    const QString nome = shell::MDIForm1::NOME_FINESTRA(t);

    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    dialogs.clear();

    QTest::mouseClick(avanti, Qt::LeftButton);  // the generation
    testsupport::processEvents();
    dietro.expectBothUnchanged();
    EXPECT_TRUE(t.isNull() || !t->isLoaded());
    EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

// A module editor opened from the wizard's module list (the wizard hides and waits for it) that
// meets another project at its save closes writing nothing: the wizard comes back, its buttons
// live, instead of waiting hidden for an editor that is gone (and keeping the start window's
// opens refused for good).
TEST_F(ShuttersBehindAnotherProject, TheWizardComesBackWhenTheEditorItOpenedClosesOnAnotherProject) {
    QPointer<logic::TAPP> t;
    QWidget* modulo = wizardOnItsModuleList(t);
    ASSERT_NE(modulo, nullptr);

    std::optional<testsupport::AnotherProjectBehind> dietro;
    QString editore;
    bool salvato = false;
    // The installer's steps while the wizard waits inside its click: the editor's save, with
    // another project opened behind it.
    testsupport::Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        auto* m = platform::Loaded<moduleeditor::MODULI>();
        salvato = true;
        editore = shell::MDIForm1::NOME_FINESTRA(m);
        dietro.emplace(file);
        dialogs.clear();
        QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
    });
    // A wait that never ends is ended here, so that the test fails instead of hanging.
    bool bloccato = false;
    QTimer guardia;
    guardia.setSingleShot(true);
    guardia.setInterval(8000);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        if (moduleeditor::ATTESA_EDITOR != QLatin1String("SI") || platform::Loaded<moduleeditor::MODULI>()) return;
        bloccato = true;
        moduleeditor::ATTESA_EDITOR = QStringLiteral("NO");
    });
    guardia.start();
    QTest::mouseClick(modulo, Qt::LeftButton);
    guardia.stop();
    testsupport::processEvents();

    ASSERT_TRUE(salvato);
    EXPECT_FALSE(bloccato) << "the wizard went on waiting for the editor that had closed";
    EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
    ASSERT_FALSE(t.isNull());
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->control(QStringLiteral("Command5(1)"))->isEnabled());
    ASSERT_TRUE(dietro.has_value());
    dietro->expectBothUnchanged();
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(editore));
}

// The same label clicked once another project is open: the editor would read and save the
// module there. The wizard closes at the click, as at its generation.
TEST_F(ShuttersBehindAnotherProject, ItsModuleListOpensNoEditorOnTheOtherProject) {
    QPointer<logic::TAPP> t;
    QWidget* modulo = wizardOnItsModuleList(t);
    ASSERT_NE(modulo, nullptr);
    const QString nome = shell::MDIForm1::NOME_FINESTRA(t);
    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    dialogs.clear();
    bool aperto = false;
    testsupport::Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        auto* m = platform::Loaded<moduleeditor::MODULI>();
        aperto = true;
        m->control<QLineEdit>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("Altrove"));
        QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
    });
    QTest::mouseClick(modulo, Qt::LeftButton);
    testsupport::processEvents();

    EXPECT_FALSE(aperto) << "a module editor opened on the other project";
    EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_TRUE(t.isNull() || !t->isLoaded());
    dietro.expectBothUnchanged();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

} // namespace
