#pragma once
// The installer in the port window that a window shows modally while off line: searches for the
// interface until it answers, as one does when a probe is missed on a loaded machine, and closes
// the window after the given number of searches that found nothing.

#include "buslink/bus_port.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/seriale.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace testsupport {

inline void cercaNellaFinestraPorta(int ricerche = 5) {
    auto* driver = new QTimer;
    driver->setInterval(20);
    struct Stato {
        int fatte = 0;
        bool inCorso = false;
    };
    auto stato = std::make_shared<Stato>();
    QObject::connect(driver, &QTimer::timeout, [driver, stato, ricerche] {
        if (stato->inCorso) return;  // a tick during the search's own waits
        auto* w = platform::Loaded<shell::SERIALE>();
        if (!w) {
            if (stato->fatte > 0) driver->deleteLater();  // closed: done
            return;
        }
        if (!w->isVisible() || buslink::PORTA_BUS != 0) return;  // found: the window closes itself
        if (stato->fatte >= ricerche) {
            driver->deleteLater();
            w->close();
            return;
        }
        ++stato->fatte;
        stato->inCorso = true;
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        stato->inCorso = false;
    });
    driver->start();
}

// The port window opened and its search run until the interface answers (searched again when a
// loaded machine let a probe pass unanswered), then the window's closing tick; whether it was found.
inline bool interfacciaTrovata(int ricerche = 5) {
    for (int i = 0; i < ricerche && buslink::PORTA_BUS == 0; ++i) {
        const QPointer<shell::SERIALE> porta = platform::Load<shell::SERIALE>();
        porta->Command4_Click();
        if (porta && buslink::PORTA_BUS == 0) porta->close();
    }
    if (buslink::PORTA_BUS == 0) return false;
    platform::waitMs(150);
    return true;
}

} // namespace testsupport
