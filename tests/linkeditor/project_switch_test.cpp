// The link editor meeting another project opened behind it (a road the start window's refusals do
// not know): its save and its delete of a link write into neither project, and the editor gives
// its place back to the home window.

#include "store/merge_fixture.h"
#include "window_fixture.h"

#include "platform/paths.h"
#include "project/project_files.h"
#include "shell/mdiform1.h"
#include "store/project_open.h"
#include "store/texts_extra.h"
#include "support/another_project.h"
#include "support/project_fixture.h"
#include "support/steps.h"

#include <QDir>
#include <functional>
#include <optional>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "moduleeditor/moduli.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLabel>

namespace {

using editortest::kIngressi;
using editortest::kReleNuovo;
using linkeditor::Form9;

class EditorBehindAnotherProject : public editortest::FinestraEditor {
protected:
    // The open project copied and the copy opened in its place, as a new version of it would be.
    QString anotherProject() {
        const QString altro = testsupport::openCopyAsAnotherProject(file, QStringLiteral("Altro"));
        EXPECT_FALSE(altro.isEmpty());
        return altro;
    }
    // Acts on the editor once the other project is open, then checks that neither file changed.
    void behindAnotherProject(Form9* f, const std::function<void()>& azione) {
        const QPointer<Form9> editor = f;
        const QString nome = shell::MDIForm1::NOME_FINESTRA(f);
        const auto casaPrima = mergetest::tablesOf(file);
        const QString altro = anotherProject();
        const auto altroPrima = mergetest::tablesOf(altro);
        dialoghi.clear();
        azione();
        testsupport::processEvents();
        EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
        EXPECT_EQ(mergetest::tablesOf(file), casaPrima);
        EXPECT_TRUE(editor.isNull() || !editor->isLoaded());
        ASSERT_NE(platform::Loaded<shell::Form3>(), nullptr);
        EXPECT_TRUE(platform::Loaded<shell::Form3>()->isVisible());
        ASSERT_FALSE(dialoghi.messages().isEmpty());
        EXPECT_EQ(dialoghi.messages().last().prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
    }
    // `azione` makes the editor ask a question (text `domanda`; any when empty), answered Yes,
    // while another project is opened behind it; then neither file has changed since and the
    // editor has closed, saying why.
    void duranteLaDomanda(Form9* f, const QString& domanda, const std::function<void()>& azione) {
        const QPointer<Form9> editor = f;
        const QString nome = shell::MDIForm1::NOME_FINESTRA(f);
        const auto casaPrima = mergetest::tablesOf(file);
        std::optional<testsupport::AnotherProjectBehind> dietro;
        dialoghi.clear();
        dialoghi.whileShown([&] {
            if (dietro || dialoghi.messages().isEmpty() || (!domanda.isEmpty() && dialoghi.messages().last().prompt != domanda)) return;
            dietro.emplace(file);
        });
        dialoghi.answerNext(platform::vbYes);
        azione();
        dialoghi.whileShown({});
        testsupport::processEvents();
        ASSERT_TRUE(dietro.has_value()) << "nothing was asked";
        dietro->expectBothUnchanged();
        EXPECT_EQ(mergetest::tablesOf(file), casaPrima);
        EXPECT_TRUE(editor.isNull() || !editor->isLoaded());
        ASSERT_FALSE(dialoghi.messages().isEmpty());
        EXPECT_EQ(dialoghi.messages().last().prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
    }
};

TEST_F(EditorBehindAnotherProject, ItsSaveWritesNoLink) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    utentePunto(f, kReleNuovo + "/9");
    auto* via2 = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
    ASSERT_TRUE(via2 && via2->isVisible());
    QTest::mouseClick(via2, Qt::LeftButton, {}, QPoint(5, via2->height() / 2));
    behindAnotherProject(f, [f] { salva(f); });
}

TEST_F(EditorBehindAnotherProject, ItsDeleteOfALinkDeletesNothing) {
    project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001"));  // output 1 is point 9
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, kReleNuovo + "/9");
    ASSERT_FALSE(testi(f, "LISTA_COMANDANTI").isEmpty());
    clic(f, "LISTA_COMANDANTI", 0, true);  // the link's details
    ASSERT_TRUE(f->control(QStringLiteral("Frame6"))->isVisible());
    behindAnotherProject(f, [this, f] {
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
    });
}

// A save over a link already there asks whether to replace it (text 120); the other project
// opened while that question waits gets neither the delete of the old link nor the new one.
TEST_F(EditorBehindAnotherProject, ItsSaveOverALinkWritesNothingWhenTheProjectChangesDuringTheQuestion) {
    project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    utentePunto(f, kReleNuovo + "/9");
    auto* via2 = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
    ASSERT_TRUE(via2 && via2->isVisible());
    QTest::mouseClick(via2, Qt::LeftButton, {}, QPoint(5, via2->height() / 2));
    duranteLaDomanda(f, store::TESTOL[120], [this, f] { salva(f); });
}

// The same for a comparator saved over itself: its own replace question (text 120) waits, and the
// other project opened meanwhile gets neither the delete of its two rows nor the new ones.
TEST_F(EditorBehindAnotherProject, ItsComparatorSavedOverItselfWritesNothingWhenTheProjectChangesDuringTheQuestion) {
    project.point({kIngressi, "5", "INPUT", "Soglia luce", "A"});
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    const auto comparatore = [this, &f] {
        comandoPunto(f, kIngressi + "/3");
        utentePunto(f, kReleNuovo + "/9");
        return viaComparatore(f);
    };
    ASSERT_TRUE(comparatore());
    auto* combo2 = f->control<QComboBox>(QStringLiteral("Combo2"));
    const int setter = combo2->findData(project.pointId(kIngressi + "/5").toInt());
    ASSERT_GE(setter, 0);
    scegli(f, "Combo2", setter);
    salva(f);
    ASSERT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT ID FROM associazioni")).size(), 2);
    // Programmed since: a write would mark them again. Before the pair is chosen again, so that
    // the editor reads them as they are now.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
    ASSERT_TRUE(comparatore());

    duranteLaDomanda(f, store::TESTOL[120], [this, f] { salva(f); });
}

// The same delete with the other project opened while its question waits: the answer Yes is for
// the link of this window's project, which is no longer the one open.
TEST_F(EditorBehindAnotherProject, ItsDeleteOfALinkDeletesNothingWhenTheProjectChangesDuringTheQuestion) {
    project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, kReleNuovo + "/9");
    clic(f, "LISTA_COMANDANTI", 0, true);
    ASSERT_TRUE(f->control(QStringLiteral("Frame6"))->isVisible());
    duranteLaDomanda(f, QString(), [f] { QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton); });
    ASSERT_NE(platform::Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(platform::Loaded<shell::Form3>()->isVisible());
}

// The module label of the commanding point opens that module's editor: with another project open
// the editor would read and save the module there. Refused at the click, as the save is.
TEST_F(EditorBehindAnotherProject, ItsModuleLabelOpensNoEditorOnTheOtherProject) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/1");
    ASSERT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kIngressi + "/1");
    bool aperto = false;
    testsupport::Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        auto* m = platform::Loaded<moduleeditor::MODULI>();
        aperto = true;
        testsupport::typeText(m->control(QStringLiteral("Text1(1)")), QStringLiteral("Altrove"));
        QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
    });
    behindAnotherProject(f, [f] { QTest::mouseClick(f->control(QStringLiteral("Label26(0)")), Qt::LeftButton); });
    EXPECT_FALSE(aperto) << "a module editor opened on the other project";
    EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
}

} // namespace
