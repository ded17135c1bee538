#pragma once
// The module editor in window tests: opened straight on a module, found once the home window
// shows it, and its controls by name.

#include "moduleeditor/moduli.h"
#include "store/module_buffer.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace moduletest {

// Loads the editor on the module `code` (number and type), as an opener does.
inline moduleeditor::MODULI* apriEditore(const QString& code) {
    store::MODULO_CORRENTE = code;
    store::TIPO_MODULO = code.mid(4, 2);
    return platform::Load<moduleeditor::MODULI>();
}

// Runs `act` on the module editor once it shows itself (the home window waits for it meanwhile).
inline void quandoEditoreMostrato(std::function<void(moduleeditor::MODULI*)> act) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        auto* ed = platform::Loaded<moduleeditor::MODULI>();
        if (!ed || !ed->isVisible()) return;
        t->stop();
        t->deleteLater();
        act(ed);
    });
    t->start();
}

// A control of the editor by name; a missing one fails the test.
template <class W = QWidget>
W* controllo(moduleeditor::MODULI* m, const QString& name) {
    W* w = m->control<W>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

} // namespace moduletest
