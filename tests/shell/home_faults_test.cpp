// The home window against project states that an installer reaches after some work: deleted
// module slots whose numbers were taken again, modules added and removed around them.

#include "shell/form3.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/module_editor_driver.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using shell::Form3;
using store::TESTOL;

namespace {

class HomeFaults : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        driver.setInterval(10);
        testsupport::salvaOgniEditor(driver, dialogs, handled);
        driver.start();
    }
    void TearDown() override {
        driver.stop();
        testsupport::resetRunState();
    }

    Form3* newProject() {
        Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        dialogs.clear();
        return home;
    }
    // Point rows of one module straight into the file, IDs after the last.
    void points(int nIns, const QString& code, int count) {
        for (int i = 1; i <= count; ++i)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia) "
                                                      "VALUES ((SELECT coalesce(max(ID), 0) + 1 FROM nick), ?, ?, ?, ?, ?)"),
                                       {nIns, code, QString::number(i), QString::number(i), i <= 8 ? "INPUT" : "RELE"});
    }
    void settings(int id, const QString& code) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, 'Cucina')"), {id, code});
    }
    QString liveCodes(const QString& number) {
        return testsupport::queryRows(store::DB_PROGETTO.path(),
                                      QStringLiteral("SELECT group_concat(codice, ',') FROM (SELECT DISTINCT codice FROM nick WHERE "
                                                     "substr(codice, 1, 4) = ? AND substr(codice, 5, 2) <> 'FF' ORDER BY codice)"),
                                      {number})
            .value(0);
    }

    testsupport::DialogRecorder dialogs;
    QTimer driver;
    QPointer<moduleeditor::MODULI> handled;
    static inline const QString kEditor = testsupport::kEditorNotato;
};

// A deleted slot keeps its rows, first by ID, under the number: the number may be taken again,
// but once a live module holds it, a module of another type under it would answer the same
// bus address.
TEST_F(HomeFaults, ANumberTakenAgainAfterADeletedSlotIsRefusedToAnotherType) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    points(1, QStringLiteral("0020FF"), 16);  // deleted module, rows first
    points(2, QStringLiteral("002011"), 16);  // the number taken again by a relay module
    settings(2, QStringLiteral("002011"));
    points(3, QStringLiteral("0030FF"), 16);  // deleted module, number free
    h->Form_Activate();
    h->Image3_Click();

    struct Case {
        const char* keys;
        QString message;    // what the opening said
        const char* codes;  // live modules under the number afterwards
    };
    const Case cases[] = {
        {"002016", TESTOL[51], "002011"},  // another type: refused, nothing added
        {"002005", TESTOL[51], "002011"},
        {"002011", kEditor, "002011"},     // its own type opens it
        {"003011", kEditor, "003011"},     // only a deleted slot: free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        dialogs.clear();
        h->control<QLineEdit>(QStringLiteral("Text3"))->clear();
        testsupport::typeText(h->control(QStringLiteral("Text3")), QString::fromLatin1(c.keys));
        QTest::qWait(300);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, c.message);
        EXPECT_EQ(liveCodes(QString::fromLatin1(c.keys).left(4)), QString::fromLatin1(c.codes));
        EXPECT_TRUE(h->control<QLineEdit>(QStringLiteral("Text3"))->text().isEmpty());
    }
}

} // namespace
