// The bus scan without windows: the frames and pauses of a whole scan, a scan that cannot write,
// the progress shown, the collector's choice of replies, the comparison with the project and the
// scan list file.

#include "buslink/frame.h"
#include "buslink/receive.h"
#include "project/project_files.h"
#include "shell/bus_scan.h"
#include "support/app_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// What a tick wrote, the pauses marked "PAUSA n" between the writes.
class Registro : public UscitaScansione {
public:
    bool scrivi(const QString& testo) override {
        if (falliscePer == scritture) return false;
        ++scritture;
        eventi << testo;
        return true;
    }
    void pausa(int ms) override { eventi << QStringLiteral("PAUSA %1").arg(ms); }
    QStringList eventi;
    int scritture = 0;
    int falliscePer = -1;  // the write with this index (from 0) fails
};

// An outgoing frame as written: "00", bracket, checksum, body, NUL.
QString completa(const QString& testo) {
    return QStringLiteral("00") + testo.left(1) + buslink::CHECKSUM_DI(testo.mid(1)) + testo.mid(1) + QChar(0);
}

// A reply from a module: bracket, checksum, kind 8, module, code, type, "]".
QString risposta(const QString& modulo, const QString& codice, const QString& tipo) {
    const QString corpo = QStringLiteral("8") + modulo + codice + tipo + QStringLiteral("]");
    return QStringLiteral("(") + buslink::CHECKSUM_DI(corpo) + corpo;
}

class BusScan : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetRunState(); }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(BusScan, IdentifyRequestsAskAddressZeroAsModule0100) {
    const struct { int indirizzo; const char* frame; } casi[] = {
        {0, "[A01000000]"}, {1, "[A00010000]"}, {0x14, "[A00140000]"}, {0xA0, "[A00A00000]"}, {255, "[A00FF0000]"}};
    for (const auto& c : casi) EXPECT_EQ(RICHIESTA_IDENTIFICAZIONE(c.indirizzo), QString::fromLatin1(c.frame)) << c.indirizzo;
    EXPECT_EQ(ZITTO_SCANSIONE(), QStringLiteral("00(1E600000055]") + QChar(0));
    EXPECT_EQ(FINE_ZITTO_SCANSIONE(), QStringLiteral("00(366000000AA]") + QChar(0));
}

TEST_F(BusScan, AWholeScanWritesQuietBroadcastsEveryTwentyTicksAndTheClosingOnceAtTheEnd) {
    setTempiScansione({100, 150});
    CicloScansione ciclo;
    ciclo.avvia();
    buslink::SCANSIONE_IN_CORSO = QStringLiteral("SI");
    Registro r;
    int ticks = 0;
    QList<long long> dovuti;  // when each tick is due, from the start
    CicloScansione::Esito e = CicloScansione::Esito::Chiesto;
    while (e == CicloScansione::Esito::Chiesto && ticks < 400) {
        dovuti << ciclo.prossimoTickMs();
        e = ciclo.tick(r);
        ++ticks;
    }
    // A tick every 100 ms, and 150 ms more after each quiet broadcast: the closing tick at 27.65 s.
    ASSERT_EQ(dovuti.size(), 257);
    EXPECT_EQ(dovuti.mid(0, 4), (QList<long long>{100, 350, 450, 550}));
    EXPECT_EQ(dovuti.at(20), 2100 + 150);
    EXPECT_EQ(dovuti.at(21), 2200 + 300);
    EXPECT_EQ(dovuti.last(), 27650);
    EXPECT_EQ(e, CicloScansione::Esito::Finito);
    EXPECT_EQ(ticks, 257);
    EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty()) << "replies after the end are not collected";
    EXPECT_EQ(INDIRIZZO_SCANSIONE, QStringLiteral("256"));

    QStringList atteso;
    for (int n = 0; n < 256; ++n) {
        if (n % 20 == 0) atteso << ZITTO_SCANSIONE() << QStringLiteral("PAUSA 150");
        atteso << completa(RICHIESTA_IDENTIFICAZIONE(n));
    }
    atteso << FINE_ZITTO_SCANSIONE();
    ASSERT_EQ(r.eventi.size(), atteso.size());
    for (int i = 0; i < atteso.size(); ++i) EXPECT_EQ(r.eventi[i], atteso[i]) << "event " << i;
    EXPECT_EQ(r.eventi.count(ZITTO_SCANSIONE()), 13);
    // The checksums worked out by hand, first and last request; no quiet broadcast before the end.
    EXPECT_EQ(r.eventi.at(2), QStringLiteral("00[20A01000000]") + QChar(0));
    EXPECT_EQ(r.eventi.at(r.eventi.size() - 2), QStringLiteral("00[4BA00FF0000]") + QChar(0));

    // A new scan starts again from address 0 with its quiet broadcast.
    ciclo.avvia();
    Registro r2;
    EXPECT_EQ(ciclo.tick(r2), CicloScansione::Esito::Chiesto);
    EXPECT_EQ(r2.eventi, (QStringList{ZITTO_SCANSIONE(), QStringLiteral("PAUSA 150"), completa(QStringLiteral("[A01000000]"))}));
}

TEST_F(BusScan, ATickThatCannotWriteStopsWithoutPausingOrMovingOn) {
    struct Caso {
        int ticksPrima;    // ticks that went well
        int fallisce;      // index of the write that fails, counted over the whole scan
        QStringList dopo;  // what the failing tick wrote
        int indirizzo;     // INDIRIZZO_SCANSIONE afterwards
    } casi[] = {
        {0, 0, {}, 0},                                                     // the first quiet broadcast
        {0, 1, {ZITTO_SCANSIONE(), QStringLiteral("PAUSA 7")}, 0},         // the request for address 0
        {5, 6, {}, 5},                                                     // the request for address 5
        {20, 21, {}, 20},                                                  // the second quiet broadcast
        {256, 256 + 13, {}, 256},                                          // the closing broadcast
    };
    setTempiScansione({1, 7});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fallisce);
        CicloScansione ciclo;
        ciclo.avvia();
        Registro r;
        r.falliscePer = c.fallisce;
        for (int t = 0; t < c.ticksPrima; ++t) ASSERT_EQ(ciclo.tick(r), CicloScansione::Esito::Chiesto);
        buslink::SCANSIONE_IN_CORSO = QStringLiteral("SI");
        const qsizetype prima = r.eventi.size();
        EXPECT_EQ(ciclo.tick(r), CicloScansione::Esito::NonScritto);
        EXPECT_EQ(r.eventi.mid(prima), c.dopo);
        EXPECT_EQ(INDIRIZZO_SCANSIONE.toInt(), c.indirizzo);
        EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
    }
}

TEST_F(BusScan, NothingIsWrittenWhileTheProgrammingRunIsUnderWay) {
    CicloScansione ciclo;
    ciclo.avvia();
    Registro r;
    ASSERT_EQ(ciclo.tick(r), CicloScansione::Esito::Chiesto);
    buslink::SCANSIONE_IN_CORSO = QStringLiteral("SI");
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    const QStringList prima = r.eventi;
    EXPECT_EQ(ciclo.tick(r), CicloScansione::Esito::Programmazione);
    EXPECT_EQ(r.eventi, prima);
    EXPECT_EQ(INDIRIZZO_SCANSIONE, QStringLiteral("1"));
    EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
}

TEST_F(BusScan, TheProgressShowsTheNextAddressAndStopsGrowingAfterTheLast) {
    const struct { int chiesti; int larghezza; const char* etichetta; } casi[] = {
        {0, 0, "0"}, {1, 52, "1"}, {10, 520, "A"}, {255, 13260, "FF"}, {256, -1, "100"}};
    for (const auto& c : casi) {
        EXPECT_EQ(LARGHEZZA_BARRA_SCANSIONE(c.chiesti), c.larghezza) << c.chiesti;
        EXPECT_EQ(ETICHETTA_INDIRIZZO(c.chiesti), QString::fromLatin1(c.etichetta)) << c.chiesti;
    }
}

TEST_F(BusScan, TheCollectorTakesOnlyWholeIdentifyRepliesWithARightChecksum) {
    const QString buona = risposta(QStringLiteral("0012"), QStringLiteral("FF"), QStringLiteral("11"));
    QString sbagliata = buona;
    sbagliata[1] = sbagliata[1] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const struct { QString frame; const char* codice; } casi[] = {
        {buona, "001211"},
        {risposta(QStringLiteral("0100"), QStringLiteral("FF"), QStringLiteral("4E")), "01004E"},
        {sbagliata, ""},                                                                      // checksum
        {risposta(QStringLiteral("0012"), QStringLiteral("FE"), QStringLiteral("11")), ""},  // EEPROM reply
        {risposta(QStringLiteral("0012"), QStringLiteral("03"), QStringLiteral("FB")), ""},  // an event
        {risposta(QStringLiteral("0012"), QStringLiteral("FF"), QStringLiteral("1")), ""},   // 12 characters
        {risposta(QStringLiteral("0012"), QStringLiteral("FF"), QStringLiteral("111")), ""}, // 14 characters
        {QStringLiteral("(") + buslink::CHECKSUM_DI(QStringLiteral("30012FF11]")) + QStringLiteral("30012FF11]"), ""},  // kind 3
        {QString(), ""},
    };
    for (const auto& c : casi) EXPECT_EQ(CODICE_IDENTIFICATO(c.frame), QString::fromLatin1(c.codice)) << c.frame.toStdString();

    // Each module once, in order of arrival, whatever else arrives between.
    RaccoltaScansione raccolta;
    raccolta.svuota();
    const QString altra = risposta(QStringLiteral("0030"), QStringLiteral("FF"), QStringLiteral("75"));
    const QList<QPair<QString, bool>> arrivi = {{buona, true}, {sbagliata, false}, {altra, true}, {buona, false}, {altra, false}};
    for (const auto& [frame, nuovo] : arrivi) EXPECT_EQ(raccolta.AGGIUNGI_MODULO_SCANSIONE({frame, {}}), nuovo);
    EXPECT_EQ(raccolta.trovati(), (QStringList{"001211", "003075"}));
    EXPECT_EQ(MODULI_TROVATI, 2);
    raccolta.svuota();
    EXPECT_TRUE(raccolta.trovati().isEmpty());
    EXPECT_EQ(MODULI_TROVATI, 0);
}

TEST_F(BusScan, TheComparisonSplitsFoundModulesFromTheProjectsOnes) {
    const QStringList progetto{"001211  Cucina", "003075  Sala", "004005  Luci", "00ab11  Scala"};
    struct Caso {
        QStringList trovati;
        QStringList nonNelProgetto;
        QStringList nonRilevati;
    } casi[] = {
        {{}, {}, progetto},
        {{"001211", "003075", "004005", "00AB11"}, {}, {}},
        {{"001211", "009911", "003075"}, {"009911"}, {"004005  Luci", "00ab11  Scala"}},
        // Same number, another type: a different module for the project.
        {{"001215"}, {"001215"}, progetto},
    };
    for (const Caso& c : casi) {
        const ConfrontoScansione r = CONFRONTA_SCANSIONE(c.trovati, progetto);
        EXPECT_EQ(r.nonNelProgetto, c.nonNelProgetto) << c.trovati.join(',').toStdString();
        EXPECT_EQ(r.nonRilevati, c.nonRilevati) << c.trovati.join(',').toStdString();
    }
    EXPECT_EQ(CONFRONTA_SCANSIONE({"001211"}, {}).nonNelProgetto, QStringList{"001211"});
}

TEST_F(BusScan, TheScanListHoldsModuleNumbersAndAnEmptyLineInTheProjectFolder) {
    EXPECT_EQ(TESTO_LISTA_SCANSIONE({"001211", "01004E"}), QStringLiteral("0012\r\n0100\r\n\r\n"));
    EXPECT_EQ(TESTO_LISTA_SCANSIONE({}), QStringLiteral("\r\n"));
    EXPECT_EQ(FILE_LISTA_SCANSIONE(QStringLiteral("/p/Villa"), QStringLiteral("12-12-2026-09-15-30")),
              QStringLiteral("/p/Villa/ 12-12-2026-09-15-30 LISTA_SCANSIONE.txt"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store::CARTELLA_PROGETTO = dir.path();
    const ListaScritta l = SCRIVI_LISTA_SCANSIONE({"001211", "003075"});
    EXPECT_TRUE(l.errore.isEmpty()) << l.errore.toStdString();
    EXPECT_TRUE(QFileInfo(l.percorso).fileName().contains(QRegularExpression(
        QStringLiteral("^ \\d\\d-\\d\\d-\\d\\d\\d\\d-\\d\\d-\\d\\d-\\d\\d LISTA_SCANSIONE\\.txt$"))))
        << l.percorso.toStdString();
    QFile f(l.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0012\r\n0030\r\n\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    // A folder that is not there: the error comes back, nothing is written.
    store::CARTELLA_PROGETTO = dir.path() + QStringLiteral("/gone");
    const ListaScritta mancante = SCRIVI_LISTA_SCANSIONE({"001211"});
    EXPECT_FALSE(mancante.errore.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mancante.percorso));
}

} // namespace
