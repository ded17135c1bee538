#pragma once
// A new project opened from the start window, with the home window on show, the simulated bus on
// a pseudo-terminal and two modules the link editor offers as receivers: relay module 00B111
// and new-generation module 00A171. The installer's hands: the entry panel typed into, the serial
// interface found, the link editor opened from its home icon and a receiving point picked.

#include "buslink/bus_port.h"
#include "links/point_catalogues.h"
#include "linkeditor/form9.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "store/merge_fixture.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace ownmoduletest {

inline const QString kRele = QStringLiteral("00B111");        // relay module, type 11
inline const QString kNuovaGen = QStringLiteral("00A171");    // new-generation module, type 71

class HomeWithEditor : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<testsupport::BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        platform::Database& db = store::DB_PROGETTO;
        mergetest::addModule(db, kRele, 1, 1, 16, QStringLiteral("Rele"));
        mergetest::addSettings(db, kRele, 1, QStringLiteral("Quadro"));
        mergetest::addModule(db, kNuovaGen, 2, 17, 16, QStringLiteral("Attuatore"));
        mergetest::addSettings(db, kNuovaGen, 2, QStringLiteral("Soffitta"));
        home->Form_Activate();
        dialogs.clear();
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    template <class W = QWidget>
    static W* in(QWidget* w, const QString& nome) {
        W* c = w ? w->findChild<W*>(nome) : nullptr;
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    static void clic(QWidget* w, const QString& nome) {
        if (QWidget* c = in(w, nome)) QTest::mouseClick(c, Qt::LeftButton);
    }
    void typeModule(const QString& codice) { testsupport::typeModule(home, codice); }
    // The serial interface found on COM5 by the port window's search; the search's own frames
    // are dropped from the peer's record.
    void connectBus() {
        for (int i = 0; i < 5 && buslink::PORTA_BUS == 0; ++i) platform::Load<shell::SERIALE>()->Command4_Click();
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        platform::waitMs(150);
        peer->clearFrames();
    }
    linkeditor::Form9* linkEditor() { return testsupport::linkEditorFromHome(home); }
    static void pickReceiver(linkeditor::Form9* f, const QString& codice) { testsupport::pickReceiver(f, codice); }
    // What a road left open goes, and the home window comes back in the link editor's place.
    void backHome() {
        if (auto* f = platform::Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
        home->Form_Activate();
        dialogs.clear();
    }
    // The frames the peer received: kind, address and payload ("300496501").
    QStringList frames() const {
        QStringList out;
        for (const testsupport::PeerFrame& f : peer->frames()) out << QString(f.kind) + f.address + f.payload;
        return out;
    }

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

} // namespace ownmoduletest
