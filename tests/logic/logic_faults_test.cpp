// Faults found in the logic groups and the ladder view, each shown here on a real project file
// with the windows driven headless.

#include "logic/plcscenari.h"
#include "logic_fixture.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "linkeditor/editor_state.h"
#include "store/module_buffer.h"
#include "support/app_state.h"

#include <QPointer>

#include <gtest/gtest.h>

using logic::PLCSCENARI;
using logictest::kPulsanti;
using logictest::kRele;
using logictest::ones;

namespace {

class LogicFaults : public logictest::LogicProject {
protected:
    void SetUp() override {
        LogicProject::SetUp();
        module(kRele, QStringLiteral("Rele"), 1);
        module(kPulsanti, QStringLiteral("Tasto"), 2);
        // Relay 1 driven by a push button and by group A, whose condition is point 3.
        link({rx(1), tx(1)});
        link({rx(3), tx(3)});
        group(kRele, 1, 1, ones(48, {3}), ones(17, {1}), QStringLiteral("Scala"));
    }
    // The link editor's state once the installer picked output `out` of the relay module.
    static void pick(int out) {
        links::azzera_per_link();
        links::LINK_NOME_VOCALE = QStringLiteral("Luce scala");
        links::LINK_OUT_RX = QString::number(out);
        links::LINK_IDENTIFICATIVO_RX = rx(out);
        linkeditor::CODICE_UTILIZZATORE = kRele;
        linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
    }
    static QString rx(int out) { return kRele + QLatin1Char('/') + QString::number(out); }
    static QString tx(int in) { return kPulsanti + QLatin1Char('/') + QString::number(in); }
};

// The view reads the project in two places beside the link editor's listing: the module's
// logic groups and each condition point's links. Whichever of them fails, the view tells why
// and the link editor beside it finds its listing, its link record and the module in edit as
// they were.
class ViewReadFailure : public LogicFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(ViewReadFailure, LeavesTheLinkEditorsStateAsItWas) {
    pick(1);
    store::GRUPPI_LOGICA[2] = ones(48, {7});
    store::AZIONE_LOGICA[2] = ones(17, {2});
    store::NOME_LOGICA[2] = QStringLiteral("In modifica");
    store::LOGICHE_PRESENTI = QStringLiteral("SI");
    const auto listing = links::COMANDANTI_UTILIZZATORE;
    const auto gruppi = store::GRUPPI_LOGICA, azioni = store::AZIONE_LOGICA, nomi = store::NOME_LOGICA;
    ASSERT_EQ(listing[0][0], QStringLiteral("1"));

    exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(GetParam())));
    logic::MOSTRA_PLCSCENARI();
    EXPECT_EQ(dialogs.messages().size(), 1);
    PLCSCENARI* v = platform::Loaded<PLCSCENARI>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->diagramma().righe, 0);
    EXPECT_EQ(links::COMANDANTI_UTILIZZATORE, listing);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, rx(1));
    EXPECT_EQ(store::GRUPPI_LOGICA, gruppi);
    EXPECT_EQ(store::AZIONE_LOGICA, azioni);
    EXPECT_EQ(store::NOME_LOGICA, nomi);
    EXPECT_EQ(store::LOGICHE_PRESENTI, QStringLiteral("SI"));
    platform::Unload<PLCSCENARI>();
}

INSTANTIATE_TEST_SUITE_P(LogicFaults, ViewReadFailure, ::testing::Values("logiche_HW", "associazioni"));

// The view unloaded while its load tells why the project could not be read: the load and the
// link editor's call that showed it end quietly, touching neither the window nor its scene.
TEST_F(LogicFaults, AViewUnloadedDuringItsLoadsMessageIsLeftAlone) {
    pick(1);
    exec(QStringLiteral("DROP TABLE associazioni"));
    dialogs.whileShown([] { platform::Unload<PLCSCENARI>(); });
    logic::MOSTRA_PLCSCENARI();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(platform::Loaded<PLCSCENARI>(), nullptr);
    testsupport::processEvents();
    // Picked again, the view opens as it would have the first time.
    dialogs.whileShown({});
    logic::MOSTRA_PLCSCENARI();
    ASSERT_NE(platform::Loaded<PLCSCENARI>(), nullptr);
    EXPECT_TRUE(platform::Loaded<PLCSCENARI>()->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 2);
    platform::Unload<PLCSCENARI>();
}

} // namespace
