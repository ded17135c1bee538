// The message-module editor on a project file whose module holds fewer point rows than its type:
// what the window offers past the stored rows must reach the file on saving.

#include "moduleeditor/form11.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using moduleeditor::Form11;

namespace {

// Fixture for the message-module editor: a module project with the Italian texts loaded, and no
// points or settings added by the fixture itself.
class ShortMessageModule : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
};

// Module 004804 is stored with only three nick rows (IDs 256 to 258, fields 1 to 3) while the case
// gives 255 points. A name set on a field past those rows must still be saved.
TEST_F(ShortMessageModule, ANameGivenPastTheStoredRowsIsSaved) {
    struct Case {
        const char* code;
        const char* kind;
        int points;
    } cases[] = {{"004804", "DMX", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, testo) VALUES (?, ?, ?, ?, ?, ?, '', '')"),
                 {i + c.points, c.points, code, QString::number(i), QString::number(i), QString::fromLatin1(c.kind)});
        exec(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO1) VALUES (?, ?, 'Vecchio', '')"), {c.points, code});
        store::MODULO_CORRENTE = code;
        // The type is the code's fifth and sixth characters, here "48", as the editor reads it on
        // loading.
        store::TIPO_MODULO = code.mid(4, 2);
        QPointer<Form11> f = platform::Load<Form11>();
        ASSERT_FALSE(f.isNull());
        // Picking entry 199 leads to field and wire 200 in the check below, so the entries count
        // from 0.
        f->Combo2_Click(199);
        f->control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("Faro"));
        f->Command1_Click();
        f->Image1_Click(0);
        testsupport::processEvents();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        const QString campo = QStringLiteral("200");
        EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || tipologia || '|' || numero_filo FROM nick WHERE codice = ? AND campo = ?"), {code, campo}),
                  QStringLiteral("Faro|") + QString::fromLatin1(c.kind) + QLatin1Char('|') + campo);
        // After the save, the module holds exactly 255 rows rather than the three stored ones plus
        // one new row.
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {code}), QString::number(c.points));
    }
}

} // namespace
