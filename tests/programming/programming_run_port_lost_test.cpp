// The serial interface lost while the run waits for an acknowledgement, or in the quiet that
// follows a time-out: the run must end, red, as an interrupted one, and keep every mark.

#include "programming_run_fixture.h"

#include "store/texts.h"
#include "store/texts_extra.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

using programmingtest::RunFixture;

class PortLost : public RunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PortLost, DuringTheWaitOrTheQuietTheRunEndsInterruptedAndKeepsTheMarks) {
    module(1, QStringLiteral("5A1011"), QStringLiteral("Pg"), QStringLiteral("Cucina"));
    link(1, QStringLiteral("5A1011/9"), QStringLiteral("5A1003100010000000000FB0900000000"));
    const int dopoMs = GetParam();
    bool perso = false;
    // The first frame that awaits an answer gets none; the far side goes away `dopoMs` after it.
    peer->setAckDelayFor([&](const testsupport::PeerFrame&) {
        if (!perso) {
            perso = true;
            QTimer::singleShot(dopoMs, peer.get(), [this] { peer->dropConnection(); });
        }
        return -1;
    });
    QElapsedTimer orologio;
    orologio.start();
    window->Image1_Click();

    ASSERT_TRUE(perso);
    EXPECT_LT(orologio.elapsed(), 30'000) << "the run must not hang on a lost port";
    EXPECT_EQ(text("Label22"), store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA));
    EXPECT_NE(text("Label22"), store::TESTOL[60]);
    // The reason given is the port, once.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_PORTA));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT Modificato FROM attive")), QStringList{QStringLiteral("Pg")});
    EXPECT_FALSE(QFile::exists(store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ")));
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
}

// 60 ms: inside the 150 ms wait for "OK"; 220 ms: inside the 150 ms quiet after it; 400 ms:
// in the pause before the resend.
INSTANTIATE_TEST_SUITE_P(Momenti, PortLost, ::testing::Values(60, 220, 400),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

} // namespace
