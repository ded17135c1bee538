// The programming run's last phase with the upload the main frame installs: each emitter that did
// not take its codes whole is listed with the reason and counted; the others are not.

#include "buslink/bus_port.h"
#include "infrared/ir_upload.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "programming/corsa.h"
#include "programming/form4.h"
#include "programming/run_state.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(UploadIrRun, EachEmitterIsListedWithWhatWentWrong) {
    testsupport::startWithMainFrame();
    testsupport::openNewProject(QStringLiteral("Casa"));
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer peer(pty);
    peer.ignoreModule(QStringLiteral("4B10"));  // switched off: answers nothing
    testsupport::mapComPorts(5, pty.slavePath());
    buslink::LINEA_BUS_SERIALE->setCommPort(5);
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
    infrared::setPausaIngressoIr(50);

    const auto sql = [](const QString& s, const platform::Bindings& v) { store::DB_PROGETTO.Execute(s, v); };
    int id = 0;
    for (const char* codice : {"5A3C07", "4B1007", "6C0107"})
        sql(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, ?)"), {++id, QString::fromLatin1(codice), QStringLiteral("IR")});
    // One code each for the first two; the third has none.
    id = 0;
    for (const char* codice : {"5A3C07", "4B1007"}) {
        QString ins = QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE, NAME1");
        QString segni = QStringLiteral("?, ?, ?");
        platform::Bindings v = {++id, QString::fromLatin1(codice), QStringLiteral("Caldo")};
        for (int s = 1; s <= 8; ++s) {
            ins += QStringLiteral(", SEQ%1").arg(s);
            segni += QStringLiteral(", ?");
            v.push_back(QStringLiteral("0123456789ABCDEF"));
        }
        sql(ins + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
    }

    auto* window = platform::Load<programming::Form4>();
    programming::MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    testsupport::DialogRecorder dialogs;
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbYes);
    programming::CONTA_SENZA_RISPOSTA = 0;
    window->corsa().CARICA_ARRAY_attive();
    window->corsa().PROGRAMMA_MODULI_IR();
    // The window shows the listed lines in batches, up to 0.1 s after they were added: when the
    // last emitter goes quickly the line of the first is still on its way at the end.
    auto* lista = window->control<QPlainTextEdit>(QStringLiteral("Text2"));
    EXPECT_TRUE(platform::waitUntil(5000, [lista] { return !lista->toPlainText().isEmpty(); }));

    EXPECT_EQ(programming::CONTA_SENZA_RISPOSTA, 1);
    const QString elenco = lista->toPlainText();
    EXPECT_TRUE(elenco.contains(QStringLiteral("Modulo n° 4B1007"))) << elenco.toStdString();
    EXPECT_TRUE(elenco.contains(store::TESTO_EXTRA(store::EXTRA_IR_INGRESSO_SENZA_RISPOSTA)));
    EXPECT_TRUE(elenco.contains(store::TESTO_EXTRA(store::EXTRA_IR_FRAME_SENZA_RISPOSTA).arg(8).arg(8)));
    EXPECT_FALSE(elenco.contains(QStringLiteral("5A3C07")));
    EXPECT_FALSE(elenco.contains(QStringLiteral("6C0107")));
    // Both emitters with codes got their frames, in ascending code order.
    QStringList ingressi;
    for (const auto& f : peer.frames())
        if (f.kind == u'3') ingressi << f.address;
    EXPECT_EQ(ingressi, (QStringList{"4B10", "5A3C"}));

    infrared::setPausaIngressoIr(-1);
    buslink::LINEA_BUS_SERIALE->setPortOpen(false);
    testsupport::resetRunState();
    programming::AZZERA_STATO_PROGRAMMAZIONE();
    testsupport::unmapComPorts();
}

} // namespace
