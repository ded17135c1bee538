// The voice command table as the programming run rebuilds it: a rebuild the project refuses
// stops the run before anything reaches the gateway copy or the bus, and voice links whose
// values do not fit are listed at the end of a run.

#include "programming_run_fixture.h"

#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QFile>

namespace {

using namespace programming;
using programmingtest::RunFixture;

// Helpers over RunFixture: a point row in nick, the path of the gateway copy, and a read of the
// VOCALI table so a test can compare it before and after a run.
class VoiceTableRun : public RunFixture {
protected:
    // The wire fills both numero_filo and campo, and the name fills both nick and nome_vocale;
    // tempi stays empty unless given.
    void point(int id, const QString& codice, const QString& filo, const QString& nome, const QString& tempi = {}) {
        sql(QStringLiteral("INSERT INTO nick (ID, codice, numero_filo, campo, nick, nome_vocale, tempi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, codice, filo, filo, nome, nome, tempi});
    }
    // Project folder, project name and ".DB"; each test removes it first, so finding it afterwards
    // shows this run wrote it.
    QString gatewayCopy() const { return store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".DB"); }
    QStringList voiceRows() const {
        return testsupport::queryRows(file, QStringLiteral("SELECT ID, Codice, PROG1, PROG2, VGW_VOCALE FROM VOCALI ORDER BY ID"));
    }
};

TEST_F(VoiceTableRun, ARebuildRefusedMidwayStopsTheRunBeforeTheGatewayCopy) {
    recordWaits();
    waits.answerAll = true;
    point(1, QStringLiteral("1A2B71"), QStringLiteral("3"), QStringLiteral("Luce cucina"));
    point(2, QStringLiteral("0C3011"), QStringLiteral("1"), QStringLiteral("Presa"));
    point(3, QStringLiteral("0C3015"), QStringLiteral("2"), QStringLiteral("Ventola"));
    // A row already in VOCALI before the run, so the refused rebuild can be seen to leave the
    // earlier rows in place.
    sql(QStringLiteral("INSERT INTO VOCALI (ID, Codice, PROG1, PROG2, VGW_VOCALE) VALUES (4, '0001/09', 'vecchia', '', 'luce vecchia')"));
    const QStringList before = voiceRows();
    // Only the row with ID 2 is refused, so the rebuild fails after its first write, and the abort
    // text must reach the dialog.
    sql(QStringLiteral("CREATE TRIGGER no_second BEFORE INSERT ON VOCALI WHEN NEW.ID = 2 BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END"));
    QFile::remove(gatewayCopy());

    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    window->corsa().PROGRAMMA_IMPIANTO();

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO)));
    EXPECT_TRUE(dialogs.messages()[0].prompt.contains(QStringLiteral("scrittura rifiutata")));
    EXPECT_EQ(text("Label22"), store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA));
    EXPECT_EQ(voiceRows(), before) << "the previous table is whole";
    EXPECT_FALSE(QFile::exists(gatewayCopy())) << "no gateway copy of a table that was not rebuilt";
    // Frames can arrive after the run returns; the pause lets them in before each one is required
    // to carry "0000".
    platform::waitMs(100);
    for (const auto& f : peer->frames()) EXPECT_EQ(f.address, QStringLiteral("0000")) << "only the closing broadcast: " << f.text.toStdString();
}

TEST_F(VoiceTableRun, VoiceLinksWhoseValuesDoNotFitAreListedAtTheEnd) {
    recordWaits();
    waits.answerAll = true;
    // Same module, another wire and another time: the point with time 300 is expected in the
    // listing, the one with 30 is not.
    point(1, QStringLiteral("1A2B71"), QStringLiteral("3"), QStringLiteral("Luce cucina"), QStringLiteral("300"));
    point(2, QStringLiteral("1A2B71"), QStringLiteral("4"), QStringLiteral("Luce sala"), QStringLiteral("30"));
    QFile::remove(gatewayCopy());

    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    window->corsa().PROGRAMMA_IMPIANTO();

    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(voiceRows().size(), 2);
    EXPECT_TRUE(QFile::exists(gatewayCopy()));
    QStringList listed;
    for (const auto& m : dialogs.messages())
        if (m.prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_VOCALE_NON_CODIFICABILI))) listed << m.prompt;
    ASSERT_EQ(listed.size(), 1);
    // An entry reads code/wire, two spaces, the quoted name, two spaces, then the time reason
    // text.
    EXPECT_TRUE(listed[0].contains(QStringLiteral("1A2B71/3  \"Luce cucina\"  ") + store::TESTO_EXTRA(store::EXTRA_VOCALE_TEMPO)));
    EXPECT_FALSE(listed[0].contains(QStringLiteral("Luce sala")));
}

} // namespace
