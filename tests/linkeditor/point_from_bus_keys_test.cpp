// The last key press and the first held key of the point picked from the bus: with "AUTOSELECT"
// ticked in the link editor, the simulated bus peer on a pseudo-terminal sends a module's event;
// code 08 (the key of input 8) selects that input, code 09 (a held key) selects nothing even
// when the module has a named point 9.

#include "window_fixture.h"

#include "buslink/bus_port.h"
#include "shell/mdiform1.h"
#include "shell/point_from_bus.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "support/port_window.h"

#include <QCheckBox>
#include <QLabel>

#include <memory>

namespace {

using namespace editortest;

class TastiDaBus : public FinestraEditor {
public:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            project.point({kIngressi, "8", QStringLiteral("INPUT"), "Pulsante otto", "P"});
            project.point({kIngressi, "9", QStringLiteral("RELE"), "Luce nove", {}, "1"});
        });
        platform::Load<shell::MDIForm1>();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<testsupport::BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        // The serial interface found on COM5, as the port window's search finds it.
        ASSERT_TRUE(testsupport::interfacciaTrovata());
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        f = apri();
        ASSERT_NE(f, nullptr);
        buslink::setFrameHandler(buslink::FrameTarget::AutoSelect, shell::AUTOSELEZIONA_DA_BUS);
        buslink::setFrameHandler(buslink::FrameTarget::AutoSelectPending, shell::APRI_PUNTO_DA_BUS);
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }
    QCheckBox* check3() const { return f->control<QCheckBox>(QStringLiteral("Check3")); }
    void clicca(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
    linkeditor::Form9* f = nullptr;
};

TEST_F(TastiDaBus, KeyEightSelectsItsInputAndCodeNineSelectsNothing) {
    const QString prima = kIngressi + QStringLiteral("/2");
    const struct Caso {
        int codice;
        bool scelto;      // the point was taken: the box is unticked
        QString punto;    // Label26(0) afterwards
        QString nome;     // the command list's entry
    } casi[] = {
        {0x08, true, kIngressi + QStringLiteral("/8"), QStringLiteral("Pulsante otto")},
        {0x09, false, prima, QStringLiteral("Interruttore scala")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        if (check3()->isChecked()) clicca(check3());
        comandoPunto(f, prima);
        clicca(check3());
        ASSERT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("SI"));
        peer->clearFrames();
        peer->sendEvent(QStringLiteral("0A01"), c.codice, 0);
        if (c.scelto) {
            ASSERT_TRUE(platform::waitUntil(8000, [this] { return !check3()->isChecked(); }));
        } else {
            platform::waitMs(400);
        }
        EXPECT_EQ(check3()->isChecked(), !c.scelto);
        EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), c.punto);
        EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentText(), c.nome);
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, c.punto);
        EXPECT_TRUE(peer->received().isEmpty()) << "nothing is asked of a module in the project";
        EXPECT_NE(buslink::AUTOSELECT_PENDENTE, QStringLiteral("SI"));
        EXPECT_TRUE(dialoghi.messages().isEmpty());
    }
}

} // namespace
