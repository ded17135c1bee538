#pragma once
// The roller-shutter wizard as the installer drives it: a row of its list found by what it shows,
// a box ticked with the mouse, "Avanti" through the phases while the generation has the module
// editor save each module.

#include "logic/tapp.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace logictest {

// The row of the wizard's list whose code label ends with `codice`, or (`perNome`) whose box
// reads `testo`; 0 when none does.
inline int rigaTapparelle(logic::TAPP* t, const QString& testo, bool perNome = false) {
    for (int i = 1; t && i <= t->RIGHE_LISTA; ++i) {
        const QString mostrato = perNome ? t->control<QCheckBox>(QStringLiteral("Check_T(%1)").arg(i))->text()
                                         : t->control<QLabel>(QStringLiteral("Label1(%1)").arg(i))->text();
        if (perNome ? mostrato == testo : mostrato.endsWith(testo)) return i;
    }
    return 0;
}

// A click on the box of a check box, not on its text.
inline void spunta(QWidget* c) {
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

// "Avanti" `volte` times; the last phase runs the generation, which has the module editor save
// each module. An editor left open (its save refused) is closed after a while, so the road ends.
inline void avantiTapparelle(int volte) {
    QTimer sorveglia;
    int tic = 0;
    QObject::connect(&sorveglia, &QTimer::timeout, [&tic] {
        QPointer<moduleeditor::MODULI> ed = platform::Loaded<moduleeditor::MODULI>();
        tic = ed ? tic + 1 : 0;
        if (tic < 50) return;
        ADD_FAILURE() << "a module editor stayed open";
        ed->Unload();
    });
    sorveglia.start(100);
    for (int k = 0; k < volte; ++k) {
        logic::TAPP* t = platform::Loaded<logic::TAPP>();
        ASSERT_NE(t, nullptr);
        QTest::mouseClick(t->control(QStringLiteral("Command5(1)")), Qt::LeftButton);
    }
}

} // namespace logictest
