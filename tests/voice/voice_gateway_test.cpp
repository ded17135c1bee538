// The voice gateway's own point: a type-52 module whose points 1 and 2 both carry a voice command
// gives one gateway row in the voice command table and one gateway line in the voice names grid,
// both for its point 1 (campo "1"); its other points take no gateway row.

#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "voice/voice_grid.h"
#include "voice/voice_table.h"

#include <gtest/gtest.h>

using testsupport::queryRows;

namespace {

class VoiceGateway : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }
    // A point of the gateway 0C30 (type 52): its number on the module is also its campo.
    void punto(int n, const QString& nome, const QString& comando) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, numero_filo, campo, nick, nome_vocale) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {++ultimoId, QStringLiteral("0C3052"), QString::number(n), QString::number(n), nome, comando});
    }
    QString file;
    int ultimoId = 0;
    testsupport::DialogRecorder dialogs;
};

TEST_F(VoiceGateway, PointOneAloneGivesTheGatewayRow) {
    const struct Caso {
        const char* cosa;
        const char* comando1;  // voice command of point 1, of point 2
        const char* comando2;
        QStringList righe;     // VOCALI: Codice | PROG1 | PROG2 | nick_vocale
        QStringList griglia;   // the grid's gateway lines: name | command
    } casi[] = {
        {"voice commands on points 1 and 2", "Assistente", "Secondo", {"0C30/01|||assistente"}, {"Porta voce|Assistente"}},
        {"on point 1 only", "Assistente", "", {"0C30/01|||assistente"}, {"Porta voce|Assistente"}},
        {"on point 2 only: no row, the grid still lists point 1", "", "Secondo", {}, {"Porta voce|"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
        punto(1, QStringLiteral("Porta voce"), QString::fromUtf8(c.comando1));
        punto(2, QStringLiteral("Secondo canale"), QString::fromUtf8(c.comando2));
        const voice::EsitoVocali esito = voice::RICOSTRUISCI_VOCALI();
        ASSERT_TRUE(esito.riuscito) << esito.errore.toStdString();
        EXPECT_EQ(queryRows(file, QStringLiteral("SELECT Codice, PROG1, PROG2, nick_vocale FROM VOCALI ORDER BY ID")), c.righe);

        voice::CERCA_NOMINATI();
        QStringList griglia;
        for (size_t i = 1; i < voice::PUNTI_NOMINATI.size(); ++i)
            griglia << voice::PUNTI_NOMINATI[i].nome + QLatin1Char('|') + voice::PUNTI_NOMINATI[i].comando;
        EXPECT_EQ(griglia, c.griglia);
    }
}

} // namespace
