// The logic-group window opened from a module editor is laid out by the editor's own module:
// with a point of a module of another type picked in the link editor beside it, and the shared
// module code and type naming that module, a relay module (type 11, groups A to C) is offered no
// group D, its window is titled with its own code, and its save stores no group its type has no
// place for.

#include "logic/associa.h"
#include "logic/logic_fixture.h"
#include "moduleeditor/home_with_editor.h"
#include "moduleeditor/moduli.h"
#include "store/module_buffer.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QRadioButton>

using ownmoduletest::kNuovaGen;
using platform::Loaded;

namespace {

const QString kNuovo = QStringLiteral("004711");  // a relay module not yet in the project

class AssociaOwnModule : public ownmoduletest::HomeWithEditor {
protected:
    void TearDown() override {
        logic::setAssociaDriver({});
        HomeWithEditor::TearDown();
    }
};

TEST_F(AssociaOwnModule, ARelayModuleGetsItsOwnGroupsWithAnotherTypesPointPickedBeside) {
    QString titolo;
    std::array<bool, 5> offerti{};
    // The installer's steps in the window: group A with output 1, named "Giorno"; then group D,
    // where the window offers it, the same way, named "Notte".
    logic::setAssociaDriver([&](logic::ASSOCIA& a) {
        titolo = a.windowTitle();
        for (int g = 1; g <= 4; ++g) offerti[static_cast<size_t>(g)] = in(&a, QStringLiteral("Option5(%1)").arg(g))->isVisibleTo(&a);
        const auto gruppo = [&](int g, const QString& nome) {
            auto* o = in<QRadioButton>(&a, QStringLiteral("Option5(%1)").arg(g));
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
            auto* c = in<QCheckBox>(&a, QStringLiteral("Check2(1)"));
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
            testsupport::typeText(in(&a, QStringLiteral("Text5")), nome);
        };
        gruppo(1, QStringLiteral("Giorno"));
        if (offerti[4]) gruppo(4, QStringLiteral("Notte"));
        clic(&a, QStringLiteral("Label35"));
    });
    testsupport::Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                 [&] {
                     auto* m = Loaded<moduleeditor::MODULI>();
                     testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Camera"));
                     testsupport::typeText(m->control(QStringLiteral("Text1(1)")), QStringLiteral("Luce camera"));
                     linkeditor::Form9* f = linkEditor();
                     ASSERT_NE(f, nullptr);
                     pickReceiver(f, kNuovaGen);
                     // The shared code and type name the other module, as any other opener's
                     // hand-over would leave them, while the editor works on.
                     store::MODULO_CORRENTE = kNuovaGen;
                     store::TIPO_MODULO = kNuovaGen.mid(4, 2);
                     clic(m, QStringLiteral("Image1(5)"));
                     clic(m, QStringLiteral("Image1(1)"));
                 })
        // A save refused leaves the editor open: it goes, so that the home window's wait ends.
        .quando([] { return true; }, [&] {
            testsupport::processEvents();
            if (auto* m = Loaded<moduleeditor::MODULI>()) {
                ADD_FAILURE() << "the editor's save was refused";
                m->Unload();
            }
        });
    typeModule(kNuovo);
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
    testsupport::processEvents();

    EXPECT_EQ(titolo, QStringLiteral("LOGIG SET   ") + kNuovo);
    EXPECT_EQ(offerti, (std::array<bool, 5>{false, true, true, true, false}));
    const QStringList righe =
        testsupport::queryRows(casa, QStringLiteral("SELECT NOME1, GRUPPI1, NOME4, GRUPPI4 FROM logiche_HW WHERE Codice = ?"), {kNuovo});
    ASSERT_EQ(righe.size(), 1);
    const QStringList campi = righe[0].split(QLatin1Char('|'));
    ASSERT_EQ(campi.size(), 4);
    EXPECT_TRUE(campi[0].startsWith(QLatin1String("Giorno"))) << campi[0].toStdString();
    EXPECT_EQ(campi[1], logictest::ones(48, {1}));
    EXPECT_EQ(campi[2], QString()) << "group D stored on a type that has none";
    EXPECT_EQ(campi[3], QString());
}

} // namespace
