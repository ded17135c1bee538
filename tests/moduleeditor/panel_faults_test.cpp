// Faults found in the module editor's setting panels and saves, each shown on a real project
// with the window driven offscreen through its controls' names.

#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/keys.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using moduleeditor::MODULI;

namespace {

class PannelliGuasti : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    MODULI* open(const QString& code) {
        MODULI* m = moduletest::apriEditore(code);
        EXPECT_TRUE(m->isVisible());
        return m;
    }
    template <class W = QWidget>
    W* ctl(MODULI* m, const QString& name) {
        return moduletest::controllo<W>(m, name);
    }
    void click(MODULI* m, const QString& name) {
        QWidget* w = ctl(m, name);
        ASSERT_TRUE(w->isVisible()) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

// A value box shows a stored item as it is kept, blanks in front included ("  9"). The installer
// edits it with the keys: Backspace takes the last digit away and a typed digit takes its place.
TEST_F(PannelliGuasti, AStoredValueShownWithBlanksIsEditedWithTheKeys) {
    struct Caso {
        const char* codice;
        const char* pannello;  // the button or icon that opens the panel
        const char* casella;
        const char* ok;
        const char* cancellato;  // after Backspace (a zero default shows empty)
        const char* digitato;    // after the digit 7
        std::function<QString()> item;
        const char* atteso;
    } casi[] = {
        // An input value of an older relay module (cell 70 of input 1).
        {"013111", "Image5(1)", "Text10(1)", "Label16", "  ", "  7", [] { return store::S1_PUNTI[1]; }, "  770"},
        // The badge reader keeps its parameter as it was typed, without a cell.
        {"01321A", "Image1(4)", "Text4(0)", "Label9", "", "7", [] { return store::SET_MODULO[1]; }, "  7"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        const int punti = codice.endsWith(QLatin1String("1A")) ? 8 : 32;
        addPoints(codice, 1, 1 + 100 * static_cast<int>(&c - casi), punti, QStringLiteral("Luce%1").arg(&c - casi));
        addSettings(codice, 1 + static_cast<int>(&c - casi), QString());
        exec(QStringLiteral("UPDATE nick SET Ing = 'V', S1 = '  970' WHERE codice = ? AND campo = '1'"), {codice});
        exec(QStringLiteral("UPDATE attive SET SET1 = '  9', SET3 = '' WHERE Codice = ?"), {codice});
        MODULI* m = open(codice);
        click(m, QString::fromLatin1(c.pannello));
        auto* box = ctl<QLineEdit>(m, QString::fromLatin1(c.casella));
        ASSERT_EQ(box->text(), QStringLiteral("  9"));
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.cancellato));
        testsupport::typeText(box, QStringLiteral("7"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.digitato));
        // What the keys could not type is still refused, and a digit typed before the blanks
        // of a stored value is not taken either.
        QStringList rifiutati{box->text() + QStringLiteral(" 1")};
        if (box->text().startsWith(QLatin1Char(' '))) rifiutati << QStringLiteral("1") + box->text();
        for (const QString& ora : rifiutati) {
            box->setText(ora);
            emit box->textEdited(box->text());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.digitato)) << ora.toStdString();
        }
        click(m, QString::fromLatin1(c.ok));
        EXPECT_EQ(c.item(), QString::fromLatin1(c.atteso));
        m->Unload();
        testsupport::processEvents();
    }
}

} // namespace
