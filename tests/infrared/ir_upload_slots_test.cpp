// The last slots of an emitter: a code of 13 to 16 element fields takes two slots, so it fits
// when it starts at slot 254 and is reported not stored when it starts at 255 (its second half
// would be slot 256, which the frames can only carry as 00). Uploaded end to end to the simulated
// bus peer on a pseudo-terminal.

#include "buslink/bus_port.h"
#include "infrared/ir_upload.h"
#include "platform/waits.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace infrared;

namespace {

const QString kEmettitore = QStringLiteral("5A3C07");

class IrLastSlots : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        testsupport::openNewProject(QStringLiteral("Casa"));
        pty = std::make_unique<testsupport::PseudoTerminal>();
        ASSERT_TRUE(pty->valid());
        peer = std::make_unique<testsupport::BusPeer>(*pty);
        testsupport::mapComPorts(5, pty->slavePath());
        buslink::LINEA_BUS_SERIALE->setCommPort(5);
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
        setPausaIngressoIr(100);
    }
    void TearDown() override {
        setPausaIngressoIr(-1);
        if (buslink::LINEA_BUS_SERIALE) buslink::LINEA_BUS_SERIALE->setPortOpen(false);
        testsupport::resetRunState();
        peer.reset();
        pty.reset();
        testsupport::unmapComPorts();
    }
    // A code row of the emitter with `n` element fields (SEQ5 on), every text hexadecimal.
    void codice(qint64 id, const QString& nome, int n) {
        QString sql = QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE, NAME1");
        QString segni = QStringLiteral("?, ?, ?");
        platform::Bindings v = {id, kEmettitore, nome};
        for (int s = 1; s <= 24; ++s) {
            sql += QStringLiteral(", SEQ%1").arg(s);
            segni += QStringLiteral(", ?");
            const int campo = s - 4;
            v.push_back(s <= 4 ? QStringLiteral("0000375400170045")
                               : campo <= n ? QStringLiteral("%1").arg(campo, 2, 10, QLatin1Char('0')) + QStringLiteral("8081929A8081929A8081929A808192")
                                            : QString());
        }
        store::DB_PROGETTO.Execute(sql + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
    }
    std::unique_ptr<testsupport::PseudoTerminal> pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

struct Caso {
    int campi;
    int slot;  // where the code starts
    bool memorizzato;
    QStringList passi;  // steps 01 and 41 of the code with their slot digits
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.campi << " fields from slot " << c.slot; }

// One process per case: each upload waits its 30 ms after every one of its 128 codes' quiet
// broadcast, so the cases run side by side.
class IrLastSlotsTable : public IrLastSlots, public ::testing::WithParamInterface<Caso> {};

INSTANTIATE_TEST_SUITE_P(Codes, IrLastSlotsTable,
                         ::testing::Values(Caso{13, 254, true, {"01FE", "41FF"}}, Caso{16, 254, true, {"01FE", "41FF"}},
                                           Caso{13, 255, false, {"01FF", "4100"}}, Caso{16, 255, false, {"01FF", "4100"}},
                                           // twelve fields end before step 41: one slot, the last one
                                           Caso{12, 255, true, {"01FF"}}));

TEST_P(IrLastSlotsTable, ACodeOfThirteenToSixteenFieldsFitsFromSlot254AndIsNotStoredFromSlot255) {
    const Caso& c = GetParam();
    {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM MESSAGGI_IR"));
        qint64 id = 0;
        for (int k = 0; k < 127; ++k) codice(++id, QStringLiteral("C%1").arg(k), 20);  // slots 0 to 253
        if (c.slot == 255) codice(++id, QStringLiteral("Riempitivo"), 4);               // slot 254
        codice(++id, QStringLiteral("In prova"), c.campi);
        peer->clearFrames();
        const EsitoProgrammaIr e = PROGRAMMA_IR(kEmettitore);
        platform::waitMs(20);

        QStringList passi;
        for (const auto& f : peer->frames())
            if (f.kind == u'H' && (f.payload.startsWith(QStringLiteral("01")) || f.payload.startsWith(QStringLiteral("41"))))
                passi << f.payload.left(4);
        EXPECT_EQ(passi.mid(passi.size() - c.passi.size()), c.passi);
        EXPECT_EQ(e.frameSenzaRisposta, 0);
        if (c.memorizzato) {
            EXPECT_TRUE(e.nonMemorizzati.empty()) << e.motivo().toStdString();
            EXPECT_TRUE(e.programmato()) << e.motivo().toStdString();
        } else {
            ASSERT_EQ(e.nonMemorizzati.size(), 1u);
            EXPECT_EQ(e.nonMemorizzati[0].nome, QStringLiteral("In prova"));
            EXPECT_EQ(e.nonMemorizzati[0].motivo, CodiceNonMemorizzato::Motivo::OltreSlot255);
            EXPECT_FALSE(e.programmato());
            EXPECT_TRUE(e.motivo().contains(store::TESTO_EXTRA(store::EXTRA_IR_OLTRE_255).arg(QStringLiteral("In prova"))))
                << e.motivo().toStdString();
        }
    }
}

} // namespace
