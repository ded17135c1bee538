#pragma once
// A project on disk with modules and links, and the service window opened on it the way the
// installer opens it, with the bus port taken as chosen.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "links/link_fixture.h"
#include "links/module_lists.h"
#include "platform/waits.h"
#include "simbus/bus_peer.h"
#include "support/dialog_recorder.h"

#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

namespace servicetest {

class ServiceProject : public linktest::LinkProject {
protected:
    void TearDown() override {
        platform::Unload<service::SERVICE>();
        testsupport::processEvents();
        linktest::LinkProject::TearDown();
    }
    // A module with its settings row and its named points (campo, name); ris marks the points'
    // generation ("N": the newer one).
    void modulo(const QString& codice, const QString& nome, const std::vector<std::pair<int, QString>>& punti = {},
                const QString& ris = {}) {
        b.module(codice, nome);
        for (const auto& [campo, nomePunto] : punti)
            b.point({codice, QString::number(campo), QStringLiteral("I"), nomePunto, {}, {}, ris});
    }
    service::SERVICE* open() {
        links::ELENCO_MODULI();
        if (buslink::PORTA_BUS == 0) buslink::PORTA_BUS = 3;
        w = platform::Load<service::SERVICE>();
        w->show();
        return w;
    }
    template <class W = QWidget>
    W* ctl(const QString& name) const {
        W* c = w->control<W>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    void click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* c = ctl(name);
        if (c) QTest::mouseClick(c, button);
    }
    // An event frame as a module sends it.
    static QByteArray evento(const QString& modulo, int n1, int n2) {
        return testsupport::BusPeer::frameWithChecksum(
                   '(', QStringLiteral("8%1%2%3]").arg(modulo).arg(n1, 2, 16, QLatin1Char('0')).arg(n2, 2, 16, QLatin1Char('0')).toUpper())
            .toLatin1();
    }
    static void feed(const QByteArray& bytes) {
        for (char c : bytes) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    // Waits, with the event loop turning, for the lamp table's delayed redraw.
    // The table is drawn again once the delayed redraw has fired, however long a loaded
    // machine takes to serve its timer; the bound only keeps a redraw that never comes from hanging.
    void ridisegno() {
        EXPECT_TRUE(platform::waitUntil(60000, [this] { return !w->timer1()->isActive(); })) << "the lamp table was never drawn again";
    }

    linktest::ProjectBuilder b;
    testsupport::DialogRecorder dialogs;
    service::SERVICE* w = nullptr;
};

} // namespace servicetest
