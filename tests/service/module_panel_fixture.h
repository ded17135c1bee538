#pragma once
// The service window opened from the home window of a new project holding module 2B2A (new
// series, 32 point rows with a named input, relay and flag), with the simulated bus on a
// pseudo-terminal as the serial interface.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "links/module_lists.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/port_window.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::Loaded;
using service::SERVICE;
using testsupport::BusPeer;

namespace servicetest {

class ModulePanel : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        // 2B2A, new series, its 32 point rows with a named input, relay and flag.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '2B2A75', 'Quadro')"));
        for (int campo = 1; campo <= 32; ++campo) {
            const QString nome = campo == 1 ? QStringLiteral("Porta")
                                 : campo == 9 ? QStringLiteral("Luce")
                                 : campo == 17 ? QStringLiteral("Notte") : QString();
            store::DB_PROGETTO.Execute(
                QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) VALUES (?, 1, '2B2A75', ?, '1', 'I', ?)"),
                {campo, campo, nome});
        }
        home->Form_Activate();
        links::ELENCO_MODULI();
        testsupport::cercaNellaFinestraPorta();
        QTest::mouseClick(home->control(QStringLiteral("ImageA4")), Qt::LeftButton);
        w = Loaded<SERVICE>();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(ctl("Command1"), Qt::LeftButton);
        ASSERT_TRUE(ctl("Frame2")->isVisible());
        dialogs.clear();
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }
    template <class W = QWidget>
    W* ctl(const QString& name) {
        W* c = w->control<W>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString testo(const QString& name) { return ctl<QLabel>(name)->text(); }
    QColor colore(const QString& name) { return ctl(name)->palette().color(QPalette::Window); }
    void digita(const char* modulo) {
        auto* t = ctl<QLineEdit>("Text33");
        t->setFocus();
        QTest::keyClicks(t, QString::fromLatin1(modulo));
    }
    // What the peer received after the identify request: kind, then the cell or state byte.
    QStringList richieste() const {
        QStringList l;
        for (const auto& f : peer->frames()) l << QString(f.kind) + f.payload.left(2);
        return l;
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    shell::Form3* home = nullptr;
    SERVICE* w = nullptr;
    testsupport::DialogRecorder dialogs;
};

inline const QColor kRosso(255, 0, 0);
inline const QColor kNero(Qt::black);

} // namespace servicetest
