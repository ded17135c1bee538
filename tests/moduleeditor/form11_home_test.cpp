// The home window opens the message-module editor for the message module types: a new
// luminous panel opened, named, saved and found in the home window's lists.

#include "moduleeditor/form11.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using moduleeditor::Form11;

namespace {

// The Italian texts are selected after the project is set up, so every text the editor shows or
// stores here is the Italian one.
class MessageEditorFromHome : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    // Looks a control up by name; a missing one adds a non-fatal failure naming it and returns
    // null.
    template <class W = QWidget>
    static W* ctl(Form11* f, const char* name) {
        W* w = f->control<W>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void typeInEditor(Form11* f, const QString& keys) {
        auto* ed = ctl<QTextEdit>(f, "RichTextBox1");
        // Moving the cursor to the end makes the typed keys land after any text the editor already
        // holds.
        ed->moveCursor(QTextCursor::End);
        testsupport::typeText(ed, keys);
    }
};

TEST_F(MessageEditorFromHome, TheHomeWindowOpensANewPanelThatIsNamedSavedAndListed) {
    shell::Form3* home = platform::Load<shell::Form3>();
    home->show();
    // The installer in the editor, once it shows itself.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        Form11* f = platform::Loaded<Form11>();
        if (!f || !f->isVisible()) return;
        driver.stop();
        ctl<QLineEdit>(f, "Text4")->setText(QStringLiteral("Hall"));
        ctl<QLineEdit>(f, "Text1")->setText(QStringLiteral("Benvenuto"));
        typeInEditor(f, QStringLiteral("Benvenuti in hotel"));
        f->Image1_Click(0);
    });
    driver.start();
    // The code and the chosen type "1E", its last two characters, are both set before the home
    // window is asked to open it.
    store::MODULO_CORRENTE = QStringLiteral("00481E");
    shell::TIPO_MODULO_SCELTO = QStringLiteral("1E");
    home->APRI_FORM(store::MODULO_CORRENTE);
    EXPECT_EQ(platform::Loaded<shell::Form3>(), home);
    EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || testo FROM nick WHERE codice = '00481E' AND campo = '1'")),
              QStringLiteral("Benvenuto|04B\\bBenvenuti in hotel"));
    EXPECT_EQ(one(QStringLiteral("SELECT nome FROM attive WHERE Codice = '00481E'")), "Hall");
    auto* combo1 = home->control<QComboBox>(QStringLiteral("Combo1"));
    QStringList listed;
    for (int i = 0; i < combo1->count(); ++i) listed << combo1->itemText(i);
    // The items are joined and searched because an item's text may hold more than the code.
    EXPECT_TRUE(listed.join('|').contains(QStringLiteral("00481E"))) << listed.join('|').toStdString();
}

} // namespace
