#pragma once
// The installer's roads from the home window that the editors' tests take beside an open editor:
// a module code typed into the entry panel, the link editor opened from its icon and a receiving
// point picked in its list. Real clicks and keys, as the installer gives them.

#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// The entry panel opened and its code rubbed out and typed anew, one key at a time.
inline void typeModule(shell::Form3* home, const QString& codice) {
    QWidget* icona = home ? home->findChild<QWidget*>(QStringLiteral("Image3")) : nullptr;
    auto* box = home ? home->findChild<QLineEdit*>(QStringLiteral("Text3")) : nullptr;
    ASSERT_NE(icona, nullptr);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(icona, Qt::LeftButton);
    while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, codice);
}

// The link editor opened from its home icon; null when it did not load.
inline linkeditor::Form9* linkEditorFromHome(shell::Form3* home) {
    QWidget* icona = home ? home->findChild<QWidget*>(QStringLiteral("Image7")) : nullptr;
    EXPECT_NE(icona, nullptr);
    if (!icona) return nullptr;
    QTest::mouseClick(icona, Qt::LeftButton);
    platform::waitMs(10);
    return platform::Loaded<linkeditor::Form9>();
}

// A receiving point of module `codice` picked in the link editor's list, as a click does.
inline void pickReceiver(linkeditor::Form9* f, const QString& codice) {
    ASSERT_NE(f, nullptr);
    const links::CatalogoPunti& c = links::PUNTI_UTILIZZATORI;
    int indice = -1;
    for (int i = 0; i < c.size() && indice < 0; ++i)
        if (c(6, i) == codice) indice = i;
    ASSERT_GE(indice, 0) << codice.toStdString();
    auto* combo = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

} // namespace testsupport
