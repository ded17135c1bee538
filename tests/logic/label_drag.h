#pragma once
// The roller-shutter wizard's order labels dragged with the mouse, as the installer drags them:
// pressed a few pixels inside, carried in steps, let go at a point of the frame that holds them.

#include "platform/form.h"

#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace logictest {

// Drags order label `k` of `finestra` so that its top comes to `top` twips of its frame and lets
// go there; `left` (twips of the frame) carries the pointer sideways instead of straight down.
inline void trascinaEtichetta(QWidget* finestra, int k, double top, double left = -1) {
    QWidget* l = finestra->findChild<QWidget*>(QStringLiteral("Label10(%1)").arg(k));
    ASSERT_NE(l, nullptr) << k;
    ASSERT_TRUE(l->isVisible()) << k;
    QWidget* frame = l->parentWidget();
    const QPoint presa(12, 6);
    const QPoint da = l->mapTo(frame, presa);
    const QPoint a(left < 0 ? da.x() : platform::tw(left), platform::tw(top) + presa.y());
    QTest::mousePress(l, Qt::LeftButton, {}, presa);
    // Each step is sent where the pointer is over the label as it stands after the step before.
    for (int passo = 1; passo <= 4; ++passo) QTest::mouseMove(l, l->mapFrom(frame, da + (a - da) * passo / 4));
    QTest::mouseRelease(l, Qt::LeftButton, {}, l->mapFrom(frame, a));
}

} // namespace logictest
