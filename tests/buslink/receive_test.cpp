// The receive path must never lose a received frame nor invent one.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/paths.h"
#include "support/app_state.h"

#include <QDir>
#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace buslink;

// The frame search done the long way, character window and all, as the receive path is meant
// to behave; the receive path keeps less state and must agree with it on every character.
struct LiteralWindow {
    // Slots 0-99 hold the last hundred characters, with the newest in 99; slot 100 only takes the
    // incoming character before the shift.
    unsigned char w[101] = {};
    QString stringa, speciale;
    bool ok = false, abcd = false;
    bool feed(unsigned char b) {
        w[100] = b;
        // Shifting one place drops slot 0 and moves the new character into slot 99.
        for (int i = 1; i <= 100; ++i) w[i - 1] = w[i];
        // OK and ABCD are sticky: once seen, they stay set for the life of the window.
        if (w[98] == 'O' && w[99] == 'K') ok = true;
        if (w[96] == 'A' && w[97] == 'B' && w[98] == 'C' && w[99] == 'D') abcd = true;
        bool open = false;
        QString s;
        int end = -1;
        bool special = false;
        // The search covers slots 1-99, so a frame spans at most 99 characters. Each opener
        // restarts the text, hex digits join only after an opener, a closer without one is
        // ignored, and anything else is skipped, including lower case, blanks, NUL and high bytes.
        for (int i = 1; i <= 99 && end < 0; ++i) {
            const unsigned char c = w[i];
            if (c == '(' || c == '[') {
                open = true;
                s = QChar(c);
            } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
                if (open) s += QChar(c);
            } else if (c == ')' || c == ']') {
                if (open) { s += QChar(c); end = i; }
            } else if (c == '$' || c == '%' || c == '&' || c == '}') {
                if (open) { s += QChar(c); end = i; special = true; }
            }
        }
        // With no complete frame both texts are emptied, so they hold a frame only on the
        // character that closes it.
        if (end < 0) {
            stringa.clear();
            speciale.clear();
            return false;
        }
        stringa = s;
        speciale = special ? s : QString();
        // Zeroing up to the closer means the same frame cannot be found again on the next
        // character, since zero matches no bracket.
        for (int i = 0; i <= end; ++i) w[i] = 0;
        return true;
    }
};

class ReceivePath : public ::testing::Test {
protected:
    // Each test starts and ends with a cleared run state, so flags, handlers and lists do not
    // carry over between tests.
    void SetUp() override { testsupport::resetRunState(); }
    void TearDown() override { testsupport::resetRunState(); }
    static void feed(const QByteArray& bytes) {
        // The cast to unsigned char keeps bytes above 127 from turning negative on the way in.
        for (char c : bytes) DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    // Records every dispatch to one slot.
    QStringList watch(FrameTarget t, QString& flag) {
        // Raises the flag that guards the slot, then installs a handler that records each frame's
        // text in seen.
        flag = QStringLiteral("SI");
        setFrameHandler(t, [this](const ReceivedFrame& f) { seen << f.stringa; });
        return {};
    }
    QStringList seen;
};

TEST_F(ReceivePath, AgreesWithTheCharacterWindowOnRandomTraffic) {
    // A fixed seed gives the same traffic on every run.
    std::mt19937 rng(12345);
    const QByteArray alphabet = "([)]$%&}0123456789ABCDEFabcOK D\r\n";
    for (int round = 0; round < 4; ++round) {
        testsupport::resetRunState();
        LiteralWindow literal;
        int dispatched = 0;
        MONITOR_SERVICE = QStringLiteral("SI");
        setFrameHandler(FrameTarget::ServiceMonitor, [&](const ReceivedFrame&) { ++dispatched; });
        int expectedDispatches = 0;
        for (int i = 0; i < 60000; ++i) {
            unsigned char b;
            const int pick = static_cast<int>(rng() % 100);
            // Round 3 feeds only random bytes. The other rounds feed mostly the alphabet, with
            // some random bytes and ABCD letters mixed in.
            if (round == 3 || pick < 5) b = static_cast<unsigned char>(rng() % 256);
            else if (pick < 8) b = 'A' + static_cast<unsigned char>(rng() % 4);  // "ABCD" now and then
            else b = static_cast<unsigned char>(alphabet[static_cast<int>(rng() % alphabet.size())]);
            // Long stretches without brackets now and then, to test the 99-character limit.
            if (round == 1 && (i / 200) % 2 == 1 && (b == '(' || b == '[')) b = '7';
            // The literal window sees each character first. The receive path's shared texts and
            // flags must then match it character for character.
            if (literal.feed(b)) ++expectedDispatches;
            DATI_RICEVUTI(b);
            ASSERT_EQ(ULTIMA_STRINGA, literal.stringa) << "round " << round << " char " << i;
            ASSERT_EQ(ULTIMA_STRINGA_SPECIALE, literal.speciale) << "round " << round << " char " << i;
            ASSERT_EQ(RISPOSTA_OK == QLatin1String("OK"), literal.ok) << "char " << i;
            ASSERT_EQ(PROGRAMMATORE_RISPONDE, literal.abcd) << "char " << i;
        }
        EXPECT_EQ(dispatched, expectedDispatches);
        // Over 60000 characters the mixed traffic must complete well over a hundred frames, or the
        // comparison would test little.
        EXPECT_GT(dispatched, 100);
    }
}

TEST_F(ReceivePath, FrameEdgeCases) {
    struct Case {
        const char* name;
        QByteArray stream;
        QStringList dispatched;
    };
    // 99 characters in all: when ] arrives, ( sits in slot 1 of the window and is still searched.
    const QByteArray opener99 = "(" + QByteArray(97, '1') + "]";   // bracket 98 characters before the end
    // One more character puts ( in slot 0, outside the search, so nothing is dispatched.
    const QByteArray opener100 = "(" + QByteArray(98, '1') + "]";  // 99 characters before: too far
    // The NUL case gives the length 15 explicitly, since a plain char literal stops at NUL. The
    // literal is also split after \xff so the escape does not swallow the 0s that follow.
    const std::vector<Case> cases = {
        {"one dispatch on the closing character", "(1E600000055]", {"(1E600000055]"}},
        {"lower case and blanks dropped", "(1E6000 00055e]", {"(1E600000055]"}},
        {"second bracket restarts", "(12(1E600000055]", {"(1E600000055]"}},
        {"square brackets and round closer", "[81234FF11)", {"[81234FF11)"}},
        {"99 characters in all", opener99, {"(" + QString(97, '1') + "]"}},
        {"100 characters in all", opener100, {}},
        {"closing without opening", "1E600000055]", {}},
        {"frame found once only", "(1E600000055]]]", {"(1E600000055]"}},
        {"two frames back to back", "(11]OK(22)", {"(11]", "(22)"}},
        {"NUL and high bytes skipped", QByteArray("(1E6\0\xff" "00000055]", 15), {"(1E600000055]"}},
    };
    for (const auto& c : cases) {
        testsupport::resetRunState();
        seen.clear();
        // Each case starts from a cleared state and watches the climate slot only.
        watch(FrameTarget::Climate, MONITOR_CLIMA);
        feed(c.stream);
        EXPECT_EQ(seen, c.dispatched) << c.name;
    }
}

TEST_F(ReceivePath, GarbageOfAnyKindNeverStopsTheNextFrame) {
    std::mt19937 rng(99);
    watch(FrameTarget::BusScan, SCANSIONE_IN_CORSO);
    for (int round = 0; round < 50; ++round) {
        QByteArray noise;
        const int n = static_cast<int>(rng() % 3000);
        for (int i = 0; i < n; ++i) noise += static_cast<char>(rng() % 256);
        // Five thousand openers: each one restarts the frame, and none closes it.
        if (round % 5 == 0) noise += QByteArray(5000, '(');  // an endless frame
        // Five thousand characters with no line end, which the monitor line must not grow to hold.
        if (round % 7 == 0) noise += QByteArray(5000, 'x');  // a line without end
        seen.clear();
        feed(noise);
        feed("(1E600000055]");
        // After any noise the good frame must still arrive, and must be the last one dispatched.
        ASSERT_FALSE(seen.isEmpty()) << "round " << round;
        EXPECT_EQ(seen.last(), QStringLiteral("(1E600000055]")) << "round " << round;
    }
    EXPECT_LE(RIGA_MONITOR.size(), 1000) << "a line of noise is bounded";
}

TEST_F(ReceivePath, AcknowledgementIsSeenAnywhereEvenWhileProgrammingAndNothingIsDispatchedThen) {
    watch(FrameTarget::Climate, MONITOR_CLIMA);
    // While a programming run is in progress, frames reach no handler.
    PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    RISPOSTA_OK = QStringLiteral("NO");
    feed("(1E600000055]");
    // A frame is no acknowledgement; only O followed by K counts.
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("NO"));
    feed("O");
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("NO"));
    int told = 0;
    // From now on the listener hears each OK, after RISPOSTA_OK has already been set.
    setAckListener([&] {
        ++told;
        EXPECT_EQ(RISPOSTA_OK, QStringLiteral("OK")) << "the listener hears it after the flag is set";
    });
    feed("K");
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("OK"));
    EXPECT_EQ(told, 1) << "the listener hears each acknowledgement once";
    EXPECT_TRUE(seen.isEmpty()) << "no window gets frames during a programming run";
    feed("(1F31234EC05]");
    // The frame still goes into its traffic list.
    EXPECT_EQ(LOG_SCRITTURE_EPROM.count(), 1) << "the lists are still filled";
    // The frame was consumed: it is not dispatched once the run is over.
    PROGRAMMAZIONE_IN_CORSO.clear();
    // The frame was zeroed when it was found, so one more character after the run finds nothing to
    // dispatch.
    feed("0");
    EXPECT_TRUE(seen.isEmpty());
    RISPOSTA_OK = QStringLiteral("NO");
    // O and K must be adjacent, so OxK leaves the answer at NO.
    feed("OxK");
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("NO"));
    feed("OK");
    EXPECT_EQ(told, 2);
    setAckListener(nullptr);
    feed("OK");
    EXPECT_EQ(told, 2) << "a removed listener hears nothing";
}

TEST_F(ReceivePath, ShortMessagesSetBothTextsUntilTheNextCharacter) {
    QStringList special;
    MONITOR_SERVICE = QStringLiteral("SI");
    setFrameHandler(FrameTarget::ServiceShort, [&](const ReceivedFrame& f) { special << f.speciale; });
    feed("(AB12345F}");
    EXPECT_EQ(ULTIMA_STRINGA, QStringLiteral("(AB12345F}"));
    EXPECT_EQ(ULTIMA_STRINGA_SPECIALE, QStringLiteral("(AB12345F}"));
    EXPECT_EQ(special, QStringList{QStringLiteral("(AB12345F}")});
    // Any character that closes no frame empties both texts, so they last exactly until the next
    // character.
    feed("\r");
    EXPECT_TRUE(ULTIMA_STRINGA.isEmpty());
    EXPECT_TRUE(ULTIMA_STRINGA_SPECIALE.isEmpty());
    EXPECT_EQ(LOG_MESSAGGI_BREVI.count(), 1);
    // Traffic lists number their lines from 1. A listed line starts with the frame and two blanks,
    // and ends in CRLF.
    EXPECT_TRUE(LOG_MESSAGGI_BREVI.item(1).startsWith(QStringLiteral("(AB12345F}  ")));
    EXPECT_TRUE(LOG_MESSAGGI_BREVI.item(1).endsWith(QStringLiteral("\r\n")));
    feed("(1E600000055]");
    EXPECT_TRUE(ULTIMA_STRINGA_SPECIALE.isEmpty()) << "an ordinary frame is no short message";
}

// The eight dispatch slots in their order, each with the name of the routine it stands for.
constexpr std::array<std::pair<FrameTarget, const char*>, kFrameTargets> kTargets = {{
    {FrameTarget::Climate, "CONTROLLI"},       {FrameTarget::ServiceMonitor, "STRINGAperSERVICE"},
    {FrameTarget::BusScan, "SCANSIONE"},       {FrameTarget::AutoSelect, "AUTOSELEZIONA"},
    {FrameTarget::AutoSelectPending, "APRI"},  {FrameTarget::ConstantLight, "AVANZATE2"},
    {FrameTarget::ServiceShort, "SERVIS_DUE"}, {FrameTarget::Dali, "RIC"}}};

TEST_F(ReceivePath, EightTargetsInTheirFixedOrderEachOnlyWithItsFlag) {
    QStringList order;
    for (const auto& [t, name] : kTargets) {
        const QString n = QString::fromLatin1(name);
        setFrameHandler(t, [&order, n](const ReceivedFrame&) { order << n; });
    }
    feed("(1E600000055]");
    // Handlers alone do nothing: each slot also needs its flag.
    EXPECT_TRUE(order.isEmpty()) << "no flag up, no call";

    // Every flag but AUTOSELECT_PENDENTE is raised here, and the selection handler raises that one
    // itself. APRI still runs on the same frame, which shows each flag is read at its own slot's
    // turn.
    MONITOR_CLIMA = MONITOR_SERVICE = SCANSIONE_IN_CORSO = AUTOSELECT_ATTIVO = ATTESA_DALI = QStringLiteral("SI");
    REGOLAZIONE_APERTA = true;
    // The selection raises the follow-up's flag: the follow-up runs on the same frame.
    setFrameHandler(FrameTarget::AutoSelect, [&](const ReceivedFrame&) {
        order << QStringLiteral("AUTOSELEZIONA");
        AUTOSELECT_PENDENTE = QStringLiteral("SI");
    });
    feed("(1E600000055]");
    EXPECT_EQ(order, QStringList({"CONTROLLI", "STRINGAperSERVICE", "SCANSIONE", "AUTOSELEZIONA", "APRI", "AVANZATE2",
                                  "SERVIS_DUE", "RIC"}));

    order.clear();
    MONITOR_SERVICE = QStringLiteral("NO");
    // Flags are compared against SI exactly, case included.
    ATTESA_DALI = QStringLiteral("si");  // only "SI" counts
    feed("(1E600000055]");
    // Without MONITOR_SERVICE both of its slots drop out. APRI still runs, because the selection
    // handler raises its flag again.
    EXPECT_EQ(order, QStringList({"CONTROLLI", "SCANSIONE", "AUTOSELEZIONA", "APRI", "AVANZATE2"}));

    // A flag lowered by an earlier target stops the later one for the same frame.
    order.clear();
    // Lowering REGOLAZIONE_APERTA in the first slot's handler keeps the ConstantLight slot from
    // running on this frame.
    setFrameHandler(FrameTarget::Climate, [&](const ReceivedFrame&) {
        order << QStringLiteral("CONTROLLI");
        REGOLAZIONE_APERTA = false;
    });
    feed("(1E600000055]");
    EXPECT_FALSE(order.contains(QStringLiteral("AVANZATE2")));
}

TEST_F(ReceivePath, EachFlagRaisedAloneCallsOnlyTheTargetsItGuards) {
    QStringList called;
    struct Row {
        const char* flag;
        std::function<void()> raise;
        QStringList expected;
    };
    const QString si = QStringLiteral("SI");
    const Row rows[] = {
        {"MONITOR_CLIMA", [&] { MONITOR_CLIMA = si; }, {"CONTROLLI"}},
        // The service tool's flag guards its monitor and its short-message handler alike.
        {"MONITOR_SERVICE", [&] { MONITOR_SERVICE = si; }, {"STRINGAperSERVICE", "SERVIS_DUE"}},
        {"SCANSIONE_IN_CORSO", [&] { SCANSIONE_IN_CORSO = si; }, {"SCANSIONE"}},
        {"AUTOSELECT_ATTIVO", [&] { AUTOSELECT_ATTIVO = si; }, {"AUTOSELEZIONA"}},
        {"AUTOSELECT_PENDENTE", [&] { AUTOSELECT_PENDENTE = si; }, {"APRI"}},
        {"REGOLAZIONE_APERTA", [&] { REGOLAZIONE_APERTA = true; }, {"AVANZATE2"}},
        {"ATTESA_DALI", [&] { ATTESA_DALI = si; }, {"RIC"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flag);
        // The state is cleared for each row, so only the row's own flag is up.
        testsupport::resetRunState();
        for (const auto& [t, name] : kTargets) {
            const QString n = QString::fromLatin1(name);
            setFrameHandler(t, [&called, n](const ReceivedFrame&) { called << n; });
        }
        called.clear();
        r.raise();
        feed("(1E600000055]");
        EXPECT_EQ(called, r.expected);
    }
}

TEST_F(ReceivePath, AHandlerThatLetsLaterCharactersInKeepsItsOwnFrame) {
    QString inHandler;
    QStringList later;
    MONITOR_CLIMA = QStringLiteral("SI");
    bool nested = false;
    setFrameHandler(FrameTarget::Climate, [&](const ReceivedFrame& f) {
        if (nested) {
            later << f.stringa;
            return;
        }
        nested = true;
        // As when the handler waits and the next frame arrives meanwhile.
        feed("(81234011F]");
        // This is read after the nested frame: the handler's own frame keeps its text, while
        // ULTIMA_STRINGA moves on.
        inHandler = f.stringa;
        // The handler may even clear its own slot while it runs.
        clearFrameHandler(FrameTarget::Climate);
    });
    feed("(1E600000055]");
    EXPECT_EQ(inHandler, QStringLiteral("(1E600000055]"));
    EXPECT_EQ(later, QStringList{QStringLiteral("(81234011F]")});
    EXPECT_EQ(ULTIMA_STRINGA, QStringLiteral("(81234011F]")) << "the shared text is the later frame's";
}

TEST_F(ReceivePath, TrafficListsByKindErrorsAndRunningCounts) {
    // Six frames, each of a kind with its own list, one frame per list; none of them is an error.
    feed("(2381234011F](1F31234EC05](20B12340000](27C12340102030405060708](2F412347000]");
    feed("(2C81234FE33]");
    EXPECT_EQ(LOG_MESSAGGI_NORMALI.count(), 1);
    EXPECT_TRUE(LOG_MESSAGGI_NORMALI.item(1).startsWith(QStringLiteral("(2381234011F]  ")));
    EXPECT_EQ(LOG_SCRITTURE_EPROM.count(), 1);
    EXPECT_EQ(LOG_RICHIESTE_STATO.count(), 1);
    EXPECT_EQ(LOG_RISPOSTE_STATO.count(), 1);
    EXPECT_EQ(LOG_LETTURE_EPROM.count(), 1);
    EXPECT_EQ(LOG_RISPOSTE_EPROM.count(), 1);
    EXPECT_EQ(LOG_ERRORI.count(), 0);

    // A kind-A frame goes into no list by itself; the next frame reports it with the last listed one.
    feed("(29A12340000]");
    EXPECT_EQ(LOG_ERRORI.count(), 0);
    feed("(1F31234EC05]");
    ASSERT_EQ(LOG_ERRORI.count(), 2);
    // The first error line joins the last listed frame, the kind-A frame and a dash. The second is
    // the next frame followed by two dashes. Item 0 holds the running count, here 2.
    EXPECT_EQ(LOG_ERRORI.item(1), QStringLiteral("(2C81234FE33](29A12340000]-"));
    EXPECT_TRUE(LOG_ERRORI.item(2).startsWith(QStringLiteral("(1F31234EC05]--")));
    EXPECT_EQ(LOG_ERRORI.item(0), QStringLiteral("2"));

    // A lone "2" pending is no error.
    feed("2(1F31234EC05]");
    EXPECT_EQ(LOG_ERRORI.count(), 2);

    // Emptying keeps the running counts; new lines take the next numbers.
    CREA_LISTE_TRAFFICO();
    EXPECT_EQ(LOG_SCRITTURE_EPROM.kept(), 0);
    EXPECT_EQ(LOG_SCRITTURE_EPROM.item(0), QStringLiteral("3"));
    feed("(1F31234EC05]");
    // The next write takes number 4 and is found at item 4, while item 3 was emptied.
    EXPECT_EQ(LOG_SCRITTURE_EPROM.item(0), QStringLiteral("4"));
    EXPECT_TRUE(LOG_SCRITTURE_EPROM.item(4).startsWith(QStringLiteral("(1F31234EC05]")));
    EXPECT_TRUE(LOG_SCRITTURE_EPROM.item(3).isEmpty());
    EXPECT_TRUE(LOG_TIPO_6.item(1).isEmpty());
}

TEST_F(ReceivePath, TrafficListsAreBoundedAndKeepCounting) {
    TrafficList list;
    // Ten lines past the limit.
    const qsizetype n = TrafficList::kMaxLines + 10;
    for (qsizetype i = 1; i <= n; ++i) list.add(QString::number(i));
    EXPECT_EQ(list.kept(), TrafficList::kMaxLines);
    // Item 0 is the running count n, not the number of lines kept.
    EXPECT_EQ(list.item(0), QString::number(n));
    EXPECT_EQ(list.item(static_cast<double>(n)), QString::number(n));
    EXPECT_EQ(list.item(11), QStringLiteral("11"));
    EXPECT_TRUE(list.item(10).isEmpty()) << "the oldest lines are dropped";
    // A number not yet given returns an empty text.
    EXPECT_TRUE(list.item(static_cast<double>(n + 1)).isEmpty());
}

TEST_F(ReceivePath, TrafficLogIsWrittenOnlyWhileTheLanIsTheRouteEveryThousandCharacters) {
    QDir().mkpath(platform::datiDir());
    SUFFISSO_LOG_TRAFFICO = QStringLiteral("01-02-2024-10-00-00");
    const QString path = FILE_LOG_TRAFFICO();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Dati/REP_LOG01-02-2024-10-00-00.TXT")));
    // With any route but SI, 2500 characters leave no file.
    COLLEGATO_IN_RETE = QStringLiteral("N0");
    feed(QByteArray(2500, 'x'));
    EXPECT_FALSE(QFile::exists(path));

    COLLEGATO_IN_RETE = QStringLiteral("SI");
    QByteArray mixed;
    // Every third byte is NUL, so of 999 bytes 333 are NUL and 666 count.
    for (int i = 0; i < 999; ++i) mixed += (i % 3 == 0) ? '\0' : 'y';  // 666 counted
    feed(mixed);
    // 666 + 333 = 999 counted characters, one short of the thousand, so there is still no file.
    feed(QByteArray(333, 'z'));
    EXPECT_FALSE(QFile::exists(path)) << "a NUL never counts";
    // The thousandth counted character writes the buffer out as one line: the characters in order,
    // then ---, then CRLF. The buffer is then empty.
    feed("(");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.startsWith(QByteArray(666, 'y') + QByteArray(333, 'z') + "(---"));
    EXPECT_TRUE(all.endsWith("\r\n"));
    EXPECT_EQ(all.count('\n'), 1);
    EXPECT_TRUE(BUFFER_LOG_TRAFFICO.isEmpty());
}

TEST_F(ReceivePath, AnUnwritableTrafficLogNeverStopsReception) {
    COLLEGATO_IN_RETE = QStringLiteral("SI");
    // A suffix that points into a folder that does not exist makes the log file impossible to
    // open.
    SUFFISSO_LOG_TRAFFICO = QStringLiteral("/no/such/folder/x");
    watch(FrameTarget::Climate, MONITOR_CLIMA);
    // 300 frames of 13 characters make 3900 counted characters, so several writes fail, yet every
    // frame is dispatched.
    for (int i = 0; i < 300; ++i) feed("(1E600000055]");
    EXPECT_EQ(seen.size(), 300);
    // The buffer stays under a thousand characters, so failed writes do not let it grow.
    EXPECT_LT(BUFFER_LOG_TRAFFICO.size(), 1000);
}

} // namespace
