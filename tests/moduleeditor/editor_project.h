#pragma once
// The module editor on a real project, in Italian: opened on a module written into the file,
// its controls found and clicked by name.

#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <QTest>

#include <gtest/gtest.h>

namespace moduletest {

class EditorSuProgetto : public ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    moduleeditor::MODULI* open(const QString& code) {
        moduleeditor::MODULI* m = apriEditore(code);
        EXPECT_TRUE(m->isVisible());
        return m;
    }
    template <class W = QWidget>
    W* ctl(moduleeditor::MODULI* m, const QString& name) {
        return controllo<W>(m, name);
    }
    void click(moduleeditor::MODULI* m, const QString& name) {
        QWidget* w = ctl(m, name);
        ASSERT_TRUE(w->isVisible()) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

} // namespace moduletest
