#pragma once
// A window unloaded while one of its handlers waits on a box (a message, a question, an input
// box): the handler leaves the window alone once the box is gone. Seen from outside: the window
// is unloaded at the first box, its object outlives the handler (a handler that went on in a
// window released under it would run on freed memory: a crash, or a sanitizer report), the window
// is released by the events that follow, and nothing more is asked about it. Nor is anything more
// shown in it: its controls are as they were at the unload. Given the project file, nothing is
// written after the box either, whatever the box was answered.

#include "platform/form.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// What a window shows in its named controls: each one's place in the tree, whether it would be
// seen with the window, whether it takes input, and its text, mark, value or entries.
inline QStringList shownBy(const QWidget* window) {
    QStringList shown;
    for (const QWidget* c : window->findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString s = c->objectName() + (c->isVisibleTo(window) ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                    (c->isEnabled() ? QString() : QStringLiteral(" disabled"));
        if (const auto* l = qobject_cast<const QLabel*>(c)) s += QStringLiteral(" '%1'").arg(l->text());
        if (const auto* e = qobject_cast<const QLineEdit*>(c)) s += QStringLiteral(" '%1'").arg(e->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(c))
            s += QStringLiteral(" '%1'%2").arg(b->text(), b->isChecked() ? QStringLiteral(" checked") : QString());
        if (const auto* k = qobject_cast<const QComboBox*>(c)) {
            s += QStringLiteral(" %1 of %2").arg(k->currentIndex()).arg(k->count());
            if (k->view() && k->view()->isVisible()) s += QStringLiteral(" dropped down");
        }
        if (const auto* k = qobject_cast<const QListWidget*>(c)) {
            s += QStringLiteral(" row %1 of").arg(k->currentRow());
            for (int i = 0; i < k->count(); ++i) s += QStringLiteral(" '%1'").arg(k->item(i)->text());
        }
        if (const auto* t = qobject_cast<const QTableWidget*>(c)) s += QStringLiteral(" %1x%2").arg(t->rowCount()).arg(t->columnCount());
        if (const auto* v = qobject_cast<const QAbstractSlider*>(c)) s += QStringLiteral(" at %1").arg(v->value());
        shown << s;
    }
    return shown;
}

// Runs `act`, which makes a handler of `window` wait on boxes, and unloads the window while box
// number `box` is up (the ones before it answered as the recorder answers). `act` must not turn
// the event loop after the handler (a click or a key sent to a widget, or a call, does not).
// With `file`, the project file must be as it was before `act`: for a handler that writes only
// after the box.
inline void expectLeftAloneAfterItsBox(DialogRecorder& dialogs, platform::Form* window, const std::function<void()>& act,
                                       int box = 1, const QString& file = QString()) {
    const QPointer<platform::Form> w(window);
    ASSERT_TRUE(w && w->isLoaded());
    const QMap<QString, QStringList> filePrima = file.isEmpty() ? QMap<QString, QStringList>{} : tablesOf(file);
    int boxes = 0;
    QStringList allUnload;
    dialogs.whileShown([&] {
        if (++boxes == box && w) {
            w->Unload();
            // What the unload itself set going (the focus leaving the window) is over before the
            // box ends: the controls as they are then.
            QTimer::singleShot(0, [&] {
                if (w) allUnload = shownBy(w);
            });
        }
    });
    act();
    dialogs.whileShown({});
    EXPECT_EQ(boxes, box) << "the boxes up to the window's unload, and none after it";
    ASSERT_FALSE(w.isNull()) << "the window was released while its handler still ran on it";
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(shownBy(w), allUnload) << "the window's controls changed after its unload";
    if (!file.isEmpty()) {
        EXPECT_EQ(tablesOf(file), filePrima) << "the project was written after the box";
    }
    processEvents();
    EXPECT_TRUE(w.isNull()) << "released once its handler is over";
}

} // namespace testsupport
