// The programming run as a whole: its steps with the suspend question, its end states, the
// copy of the programmed project and its interruptions, with the waits noted, not waited.

#include "programming_run_fixture.h"

#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/recording_voice.h"
#include "voice/speech.h"

#include <QDir>
#include <QFile>

namespace {

using namespace programming;
using programmingtest::RunFixture;

const QString kFine = QStringLiteral("(6000000AA]");  // the closing broadcast as bodies() lists it

class Sequence : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        recordWaits();
        auto v = std::make_unique<testsupport::RecordingVoice>();
        voice_ = v.get();
        voice::VOCE = std::move(v);
    }
    void run(const char* mode = "P_totale") {
        MODO_PROGRAMMAZIONE = QString::fromLatin1(mode);
        window->corsa().PROGRAMMA_IMPIANTO();
        platform::waitMs(30);
    }
    int questions() const {
        int n = 0;
        for (const auto& m : dialogs.messages()) n += m.prompt == store::TESTOL[308] && m.title == store::TESTOL[309];
        return n;
    }
    QStringList marks(const char* table, const char* column) {
        return testsupport::queryRows(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(QLatin1String(column), QLatin1String(table)));
    }
    testsupport::RecordingVoice* voice_ = nullptr;
};

TEST_F(Sequence, TheSuspendQuestionComesAtTheFirstCheckPastTenFailuresOncePerRun) {
    struct Case {
        const char* what;
        int modules, links;
        int answer;
        int stepWaits;      // waits of 500 ms that the run went through
        int linkFrames;
    };
    const Case cases[] = {
        {"ten failures never ask", 10, 0, 0, 5, 0},
        {"eleven in the reset, No: on to the end without asking again", 11, 3, platform::vbNo, 5, 3},
        {"eleven in the reset, Yes: straight to the end", 11, 3, platform::vbYes, 0, 0},
        {"six in the reset and five links: asked after the links", 6, 5, platform::vbYes, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("DELETE FROM attive"));
        sql(QStringLiteral("DELETE FROM associazioni"));
        for (int m = 1; m <= c.modules; ++m) module(m, QStringLiteral("5A%1").arg(m, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("11"));
        for (int l = 1; l <= c.links; ++l) link(l, QStringLiteral("5A0111/9"), QStringLiteral("5A01L%1").arg(l));
        dialogs.clear();
        if (c.answer) dialogs.answerNext(c.answer);
        waits.log.clear();
        peer->clearFrames();
        run();
        EXPECT_EQ(questions(), c.modules + c.links > 10 ? 1 : 0);
        EXPECT_EQ(waits.log.count(QStringLiteral("pausa 500")), c.stepWaits);
        const QStringList frames = bodies();
        EXPECT_EQ(frames.filter(QStringLiteral("(15A01L")).size(), c.linkFrames);
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(frames.last(), kFine);
        EXPECT_EQ(CONTA_SENZA_RISPOSTA, c.modules + c.linkFrames);
        EXPECT_EQ(text("Label22"), store::TESTOL[450]);
        EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
    }
}

TEST_F(Sequence, ARunWithoutFailuresIsGreenClearsTheMarksSpeaksAndKeepsACopy) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    module(2, QStringLiteral("5A0211"), QStringLiteral("Pg"));
    link(1, QStringLiteral("5A0111/9"), QStringLiteral("5A01L1"));
    link(2, QStringLiteral("5B0011/9"), QStringLiteral("5B00L1"));  // its module is not in the project
    sql(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, PROG) VALUES (1, '5A0111', 'Pg')"));
    waits.answerAll = true;
    run();
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(window->control<QLabel>(QStringLiteral("Label22"))->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    EXPECT_EQ(text("Label11"), QStringLiteral("0"));
    EXPECT_EQ(marks("attive", "Modificato"), (QStringList{"", ""}));
    EXPECT_EQ(marks("associazioni", "PROG"), (QStringList{"", "Pg"})) << "a link to a module outside the project keeps its mark";
    EXPECT_EQ(marks("logiche_HW", "PROG"), QStringList{""});
    EXPECT_EQ(voice_->spoken, QStringList{QStringLiteral("Programmazione terminata")});
    EXPECT_TRUE(visible("Frame4"));
    EXPECT_TRUE(visible("Command1"));
    EXPECT_TRUE(visible("LabelMon"));
    EXPECT_FALSE(visible("Shape2"));
    EXPECT_EQ(text("Label1"), QString());
    EXPECT_EQ(text("Label6(1)"), QStringLiteral("Non ci sono comandi vocali"));
    const QString copy = store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ");
    EXPECT_EQ(testsupport::queryRows(copy, QStringLiteral("SELECT Codice, Modificato FROM attive ORDER BY ID")),
              (QStringList{"5A0111|", "5A0211|"})) << "the copy is the project as it was at the end";
    EXPECT_EQ(waits.log.last(), QStringLiteral("pausa 100"));
    EXPECT_EQ(bodies().last(), kFine);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // An empty link table: the modules lose their marks, the logic rows keep theirs.
    sql(QStringLiteral("UPDATE attive SET Modificato = 'Pg'"));
    sql(QStringLiteral("UPDATE logiche_HW SET PROG = 'Pg'"));
    sql(QStringLiteral("DELETE FROM associazioni"));
    run();
    EXPECT_EQ(marks("attive", "Modificato"), (QStringList{"", ""}));
    EXPECT_EQ(marks("logiche_HW", "PROG"), QStringList{"Pg"});
}

TEST_F(Sequence, AFailureKeepsEveryMarkAndTheInstallerHearsOfDimmerStringsNotSent) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    module(2, QStringLiteral("5A0216"), QStringLiteral("Pg"));
    link(1, QStringLiteral("5A0216/9"), QString(), QStringLiteral("5A02"));
    waits.answerAll = true;
    run();
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(text("Label11"), QStringLiteral("1"));
    EXPECT_EQ(marks("attive", "Modificato"), (QStringList{"Pg", "Pg"})) << "not even the module that answered loses its mark";
    EXPECT_EQ(marks("associazioni", "PROG"), QStringList{"Pg"});
    EXPECT_EQ(voice_->spoken, QStringList{QStringLiteral("Programmazione terminata")});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_DIMMER_CORTA).arg(1));
    EXPECT_TRUE(QFile::exists(store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ")));

    // A project with nothing to send logs nothing: the count stays empty and the line green.
    sql(QStringLiteral("DELETE FROM attive"));
    sql(QStringLiteral("DELETE FROM associazioni"));
    module(1, QStringLiteral("004011"), QStringLiteral("Pg"));
    run();
    EXPECT_EQ(text("Label11"), QString());
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(marks("attive", "Modificato"), QStringList{""});
}

TEST_F(Sequence, AStringTheBusCannotCarryIsOneFailureNotAPortThatIsGone) {
    // An old file's link string with a character outside the code page of the line: that frame
    // cannot be written, on the serial interface as on the LAN link, but the port is fine and
    // the rest of the plant is programmed.
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    link(1, QStringLiteral("5A0111/9"), QStringLiteral("5A01L") + QChar(0x0151));
    link(2, QStringLiteral("5A0111/9"), QStringLiteral("5A01L2"));
    waits.answerAll = true;
    run();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(text("Label11"), QStringLiteral("1"));
    EXPECT_EQ(window->testoSenzaRisposta(), QStringLiteral("\r\nModulo n° 5A0111     Collegamenti   NO"));
    const QStringList frames = bodies();
    EXPECT_TRUE(frames.contains(QStringLiteral("(15A01L2]")));
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.last(), kFine);
    EXPECT_EQ(marks("attive", "Modificato"), QStringList{"Pg"});
    EXPECT_EQ(marks("associazioni", "PROG"), (QStringList{"Pg", "Pg"}));
}

TEST_F(Sequence, TheLastProgrammedCopyHoldsOnlyTheLastFile) {
    waits.answerAll = true;
    const QString folder = store::CARTELLA_PROGETTO;
    const QString copies = folder + QStringLiteral("/ULTIMA CARICATA");
    QDir().mkpath(copies);
    QFile stale(copies + QStringLiteral("/vecchio.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    for (const char* name : {"Casa(Ver 3)", "Casa(Ver 4)"}) {
        // The open project moves on to a new version file, as every open does.
        platform::Unload<Form4>();
        store::NOME_PROGETTO = QString::fromLatin1(name);
        QFile::copy(file, folder + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ"));
        window = platform::Load<Form4>();
        window->corsa().setAttese(&waits);
        run();
    }
    EXPECT_EQ(testsupport::entries(copies), QStringList{QStringLiteral("Casa(Ver 4).KRJ")});
}

TEST_F(Sequence, AnInterruptedRunSaysWhyAndReturnsToIdle) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    waits.answerAll = true;
    // The project cannot be read half-way (the link table is gone): the closing broadcast
    // still goes out on the working bus.
    window->DB_PROGRAMMAZIONE.Execute(QStringLiteral("DROP TABLE associazioni"));
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO)));
    EXPECT_EQ(text("Label22"), store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA));
    EXPECT_EQ(bodies().last(), kFine);
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
    EXPECT_TRUE(visible("Frame4"));
    EXPECT_EQ(marks("attive", "Modificato"), QStringList{"Pg"});
    EXPECT_TRUE(voice_->spoken.isEmpty());
    EXPECT_FALSE(QDir(store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA")).exists());

    // The serial port refuses the first frame: no closing broadcast on a port that is gone.
    dialogs.clear();
    peer->clearFrames();
    buslink::LINEA_BUS_SERIALE->Close();
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_PORTA));
    EXPECT_TRUE(bodies().isEmpty());
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
}

// A run stopped by the port on an important frame (a reset, sent twice when unanswered) leaves
// nothing of that frame to the next run: its first frame, a link of a changed-parts run with no
// module to reset, is sent once and listed as unanswered at once.
TEST_F(Sequence, AFrameCutShortByThePortLeavesNothingToTheNextRun) {
    module(1, QStringLiteral("5A0111"));
    link(1, QStringLiteral("5A0111/1"), QStringLiteral("5A01L1"));
    buslink::LINEA_BUS_SERIALE->Close();
    buslink::FRAME_DA_INVIARE = QStringLiteral("(35A016F68]");
    STRINGA_IMPORTANTE = QStringLiteral("SI");
    int extra = 0, pausa = 0;
    EXPECT_THROW(window->corsa().INVIA_STRINGA(extra, pausa), CorsaInterrotta);
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
    peer->clearFrames();

    run("P_parziale");
    QStringList links;
    for (const QString& b : bodies())
        if (b.startsWith(QStringLiteral("(1"))) links << b;
    EXPECT_EQ(links, QStringList{QStringLiteral("(15A01L1]")}) << "the link frame went out once";
    EXPECT_EQ(CONTA_SENZA_RISPOSTA, 1);
    EXPECT_TRUE(window->testoSenzaRisposta().contains(QStringLiteral("5A0111"))) << qPrintable(window->testoSenzaRisposta());
}

} // namespace
