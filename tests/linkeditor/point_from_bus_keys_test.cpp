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

#include <QAbstractItemView>
#include <QApplication>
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
    QComboBox* comandi() const { return f->control<QComboBox>(QStringLiteral("Combo_COMANDI")); }
    QString etichetta(const char* nome) const { return f->control<QLabel>(QLatin1String(nome))->text(); }
    // Drops the command list down with a click and clicks entry `voce`.
    void cliccaVoce(int voce) {
        QComboBox* c = comandi();
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView* vista = c->view();
        ASSERT_TRUE(vista->isVisible()) << "the drop-down is open";
        const QRect r = vista->visualRect(c->model()->index(voce, 0));
        // The drop-down takes no release as a choice within a double-click time of its opening.
        platform::waitMs(QApplication::doubleClickInterval() + 100);
        QTest::mouseMove(vista->viewport(), r.center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(platform::waitUntil(5000, [vista] { return !vista->isVisible(); }));
    }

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

// A command point is told from a section heading by the heading's own mark, whatever its row
// ID: points stored under IDs next to the number the headings carry as item data are chosen by
// a click on the list and by their key pressed on the bus, and a heading is still never chosen.
TEST_F(TastiDaBus, APointIsChosenWhateverItsRowIdAndAHeadingNever) {
    const QString prima = kIngressi + QStringLiteral("/2");
    const QString otto = kIngressi + QStringLiteral("/8");
    for (const int id : {99998, 99999, 100000}) {
        SCOPED_TRACE(id);
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET ID = ? WHERE codice = ? AND campo = '8'"), {id, kIngressi});
        f->CARICA_COMBO();
        const int voce = EditorData::voce(links::PUNTI_TRASMITTENTI, QString::number(id));
        ASSERT_GE(voce, 0);
        ASSERT_EQ(comandi()->itemData(voce).toInt(), id);

        // A click on the list.
        comandoPunto(f, prima);
        ASSERT_EQ(etichetta("Label26(0)"), prima);
        cliccaVoce(voce);
        EXPECT_EQ(comandi()->currentIndex(), voce);
        EXPECT_EQ(f->controllore().sceltaComandi, voce);
        EXPECT_EQ(etichetta("Label6"), QStringLiteral("Pulsante otto") + store::TESTOL[110]);
        EXPECT_EQ(etichetta("Label26(0)"), otto);
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, otto);

        // The same point's key pressed on the bus.
        comandoPunto(f, prima);
        if (!check3()->isChecked()) clicca(check3());
        ASSERT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("SI"));
        peer->sendEvent(QStringLiteral("0A01"), 0x08, 0);
        EXPECT_TRUE(platform::waitUntil(8000, [this] { return !check3()->isChecked(); })) << "the point was not taken";
        EXPECT_EQ(comandi()->currentIndex(), voce);
        EXPECT_EQ(comandi()->currentText(), QStringLiteral("Pulsante otto"));
        EXPECT_EQ(etichetta("Label26(0)"), otto);
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, otto);
        if (check3()->isChecked()) clicca(check3());
    }

    // A heading clicked leaves the list without a choice and the point chosen before as it was.
    int titolo = -1;
    for (int i = 0; i < links::PUNTI_TRASMITTENTI.size() && titolo < 0; ++i)
        if (links::PUNTI_TRASMITTENTI[i].intestazione) titolo = i;
    ASSERT_GE(titolo, 0);
    comandoPunto(f, prima);
    cliccaVoce(titolo);
    EXPECT_EQ(comandi()->currentIndex(), -1);
    EXPECT_EQ(f->controllore().sceltaComandi, -1);
    EXPECT_EQ(etichetta("Label26(0)"), prima);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, prima);
    EXPECT_TRUE(dialoghi.messages().isEmpty());
}

} // namespace
