#pragma once
// A project, the programming window and the simulated bus on a pseudo-terminal, for the tests
// of the programming run. The run waits on the real clock, or on RecordedWaits, which notes
// every wait instead of waiting and answers "OK" as the test says.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "programming/corsa.h"
#include "programming/form4.h"
#include "programming/run_state.h"
#include "project/project_files.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>

namespace programmingtest {

// The waits of a run, noted as "ok <ms>" (waiting for the acknowledgement) and "pausa <ms>".
// The n-th wait for "OK" is answered when answers[n] is true (none past the list, unless
// answerAll) and sets aside discarded[n] "OK"s that cannot be its answer; lateOk makes an "OK"
// arrive during every pause.
struct RecordedWaits : programming::AtteseCorsa {
    QStringList log;
    QList<bool> answers;
    QList<int> discarded;
    bool answerAll = false;
    bool lateOk = false;
    int asked = 0;
    std::function<void()> duringFirstPause;  // what the installer does while the run waits
    Risposta attendiOk(int ms, Istante) override {
        // The bus still has to take the frames: the events of the line run as in a real wait.
        QCoreApplication::processEvents();
        log << QStringLiteral("ok %1").arg(ms);
        Risposta r;
        r.ok = answerAll || (asked < answers.size() && answers[asked]);
        r.scartati = asked < discarded.size() ? discarded[asked] : 0;
        ++asked;
        if (r.ok) buslink::RISPOSTA_OK = QStringLiteral("OK");
        return r;
    }
    void pausa(int ms) override {
        log << QStringLiteral("pausa %1").arg(ms);
        if (duringFirstPause) std::exchange(duringFirstPause, nullptr)();
        if (lateOk) buslink::RISPOSTA_OK = QStringLiteral("OK");
    }
};

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        pty = std::make_unique<testsupport::PseudoTerminal>();
        ASSERT_TRUE(pty->valid());
        peer = std::make_unique<testsupport::BusPeer>(*pty);
        // A module answers a frame only once it has taken it whole and checked it: its "OK"
        // comes after the frame's own characters and the answer's have crossed the line, and
        // the run discards one that comes sooner.
        peer->setWireTime(true);
        testsupport::mapComPorts(1, pty->slavePath());
        // The search gives the interface 100 ms to answer, which a loaded machine can let pass
        // before the peer's side of the line is served: search again rather than fail here.
        for (int attempt = 0; attempt < 5 && buslink::PORTA_BUS != 1; ++attempt)
            platform::Load<shell::SERIALE>()->Command4_Click();
        ASSERT_EQ(buslink::PORTA_BUS, 1);
        platform::waitMs(150);  // the port window's closing tick
        peer->clearFrames();
        window = platform::Load<programming::Form4>();
        window->show();
    }
    void TearDown() override {
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        programming::Form4::setOrologio(nullptr);
        buslink::CHIUDI_WEB();
        testsupport::resetRunState();
        programming::AZZERA_STATO_PROGRAMMAZIONE();
        peer.reset();
        pty.reset();
        testsupport::unmapComPorts();
    }
    // The run waits as noted instead of on the clock; the peer then never answers by itself.
    void recordWaits() {
        window->corsa().setAttese(&waits);
        peer->setAckMode(testsupport::BusPeer::AckMode::Never);
    }
    void sql(const QString& statement, const platform::Bindings& values = {}) { store::DB_PROGETTO.Execute(statement, values); }
    void module(int id, const QString& codice, const QString& modificato = QString(), const QString& nome = QString()) {
        sql(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, nome) VALUES (?, ?, ?, ?)"), {id, codice, modificato, nome});
    }
    void link(int id, const QString& rx, const QString& prog1, const QString& prog2 = QString(), const QString& segno = QStringLiteral("Pg")) {
        sql(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX, opzione, PROG1, PROG2) "
                           "VALUES (?, ?, ?, '5B0011/1', 'P', ?, ?)"),
            {id, segno, rx, prog1, prog2});
    }
    // The frames the peer received, as "(" + kind + address + payload + "]" without checksum.
    QStringList bodies() const {
        QStringList out;
        for (const auto& f : peer->frames()) out << QStringLiteral("(") + f.kind + f.address + f.payload + f.text.right(1);
        return out;
    }
    QString text(const char* name) const { return window->control<QLabel>(QString::fromLatin1(name))->text(); }
    bool visible(const char* name) const {
        QWidget* w = window->control<QWidget>(QString::fromLatin1(name));
        return w && w->isVisibleTo(window);
    }

    QString file;
    std::unique_ptr<testsupport::PseudoTerminal> pty;
    std::unique_ptr<testsupport::BusPeer> peer;
    programming::Form4* window = nullptr;
    RecordedWaits waits;
    testsupport::DialogRecorder dialogs;
};

} // namespace programmingtest
