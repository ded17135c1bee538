// The emitter upload end to end: the tool on a pseudo-terminal, the simulated bus peer as the
// emitter module. What the peer records is checked character by character.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "infrared/ir_learning.h"
#include "infrared/ir_upload.h"
#include "platform/waits.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/project_fixture.h"
#include "support/tool_writes.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace infrared;
using testsupport::BusPeer;

namespace {

// A code row: its ID, emitter, name and element fields (SEQ5 on, in order; missing ones empty).
struct CodiceRiga {
    qint64 id;
    QString codice;
    QString nome;
    QStringList campi;
};

const QStringList kTestata = {QStringLiteral("0000375400170045"), QStringLiteral("0000000000000000"),
                              QStringLiteral("0016004307080000"), QStringLiteral("000000000000018D")};

QString campo(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("8081929A8081929A8081929A808192"); }
QStringList campi(int n) {
    QStringList l;
    for (int k = 1; k <= n; ++k) l << campo(k);
    return l;
}

// A frame as the wire takes it: "00", bracket, checksum, body, NUL.
QByteArray filo(QChar parentesi, const QString& corpo) {
    return QByteArray("00") + BusPeer::frameWithChecksum(parentesi, corpo).toLatin1() + QByteArray(1, '\0');
}
const QByteArray kSeparatore = QByteArray("00(1E600000055]") + QByteArray(1, '\0') + QByteArray("_");

class UploadIr : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        pty = std::make_unique<testsupport::PseudoTerminal>();
        ASSERT_TRUE(pty->valid());
        peer = std::make_unique<BusPeer>(*pty);
        testsupport::mapComPorts(5, pty->slavePath());
        buslink::LINEA_BUS_SERIALE->setCommPort(5);
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
        setPausaIngressoIr(200);
    }
    void TearDown() override {
        setPausaIngressoIr(-1);
        buslink::CHIUDI_WEB();
        if (buslink::LINEA_BUS_SERIALE) buslink::LINEA_BUS_SERIALE->setPortOpen(false);
        testsupport::resetRunState();
        peer.reset();
        pty.reset();
        testsupport::unmapComPorts();
    }
    void riga(const CodiceRiga& r) {
        QString sql = QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE, NAME1");
        QString segni = QStringLiteral("?, ?, ?");
        platform::Bindings v = {r.id, r.codice, r.nome};
        for (int s = 1; s <= 24; ++s) {
            sql += QStringLiteral(", SEQ%1").arg(s);
            segni += QStringLiteral(", ?");
            v.push_back(s <= 4 ? kTestata[s - 1] : r.campi.value(s - 5));
        }
        store::DB_PROGETTO.Execute(sql + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
    }
    // The data frames of one code as written: steps and data, slot digits from `slot`.
    static QByteArray frameCodice(const QString& modulo, const CodiceRiga& r, int slot, const QString& nomeHex1, const QString& nomeHex2) {
        const auto slotHex = [](int s) { return s > 255 ? QStringLiteral("00") : QStringLiteral("%1").arg(s, 2, 16, QLatin1Char('0')).toUpper(); };
        const auto h = [&](const QString& passo, int s, const QString& dati) { return filo(u'(', QStringLiteral("H") + modulo + passo + slotHex(s) + dati + QStringLiteral("]")); };
        QByteArray b = h(QStringLiteral("01"), slot, kTestata[0] + kTestata[1]) + h(QStringLiteral("02"), slot, kTestata[2] + kTestata[3]) +
                       h(QStringLiteral("03"), slot, nomeHex1) + h(QStringLiteral("04"), slot, nomeHex2);
        for (int g = 1; g <= 5; ++g) {
            if (g > 1 && r.campi.value((g - 1) * 4).trimmed().isEmpty()) break;
            if (g == 4) ++slot;
            for (int k = 0; k < 4; ++k) b += h(QString::number(g * 10 + k + 1), slot, r.campi.value((g - 1) * 4 + k));
        }
        return b;
    }
    static QString blanks(int n) { return QString(n * 2, u'0').replace(QStringLiteral("00"), QStringLiteral("20")); }
    EsitoProgrammaIr carica(const QString& codice) { return PROGRAMMA_IR(codice); }

    QString file;
    std::unique_ptr<testsupport::PseudoTerminal> pty;
    std::unique_ptr<BusPeer> peer;
};

TEST_F(UploadIr, AnEmitterWithoutCodesSendsNothingAndTakesNoTime) {
    riga({1, QStringLiteral("4B1007"), QStringLiteral("Altro"), campi(4)});
    QElapsedTimer t;
    t.start();
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    // Below the 200 ms entry pause: only shows that no pause was taken, with room for a loaded machine.
    EXPECT_LT(t.elapsed(), 190);
    platform::waitMs(50);
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_EQ(e.codici, 0);
    EXPECT_TRUE(e.programmato());
    EXPECT_TRUE(e.motivo().isEmpty());
}

TEST_F(UploadIr, TheWireCarriesTheEntryThePauseAndEachCodesStepsAndSlots) {
    // A code of 8 fields, one of 20, one whose SEQ9 is blank but SEQ13 set, one whose SEQ10 is empty.
    QStringList senzaNove = campi(12);
    senzaNove[4] = QStringLiteral("   ");
    QStringList dieciVuoto = campi(8);
    dieciVuoto[5].clear();
    const std::vector<CodiceRiga> righe = {
        {3, QStringLiteral("5A3C07"), QStringLiteral("Caffè"), campi(8)},
        {5, QStringLiteral("5A3C07"), QStringLiteral("Lungo nome di un codice oltre trentadue"), campi(20)},
        {8, QStringLiteral("5A3C07"), QStringLiteral("€ Ω"), senzaNove},
        {9, QStringLiteral("5A3C07"), QString(), dieciVuoto},
    };
    for (const auto& r : righe) riga(r);
    riga({4, QStringLiteral("4B1007"), QStringLiteral("Altro"), campi(4)});  // another emitter's
    // The module an editor open meanwhile was handed: the upload addresses the emitter by its own
    // number and leaves the shared code alone.
    store::MODULO_CORRENTE = QStringLiteral("004911");
    store::TIPO_MODULO = QStringLiteral("11");
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    QElapsedTimer t;
    t.start();
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    const qint64 durata = t.elapsed();
    platform::waitMs(20);

    const QString m = QStringLiteral("5A3C");
    QByteArray atteso = filo(u'[', QStringLiteral("35A3CFFCE]"));
    atteso += kSeparatore + frameCodice(m, righe[0], 0, QStringLiteral("43616666E8") + blanks(11), blanks(16));
    const QString lungo = QStringLiteral("Lungo nome di un codice oltre trentadue");
    QString hex1, hex2;
    for (int i = 0; i < 16; ++i) hex1 += QStringLiteral("%1").arg(lungo.at(i).unicode(), 2, 16, QLatin1Char('0')).toUpper();
    for (int i = 16; i < 32; ++i) hex2 += QStringLiteral("%1").arg(lungo.at(i).unicode(), 2, 16, QLatin1Char('0')).toUpper();
    atteso += kSeparatore + frameCodice(m, righe[1], 1, hex1, hex2);
    // The euro sign is 80 in the code page; a character it lacks goes out as "?".
    atteso += kSeparatore + frameCodice(m, righe[2], 3, QStringLiteral("80203F") + blanks(13), blanks(16));
    atteso += kSeparatore + frameCodice(m, righe[3], 4, blanks(16), blanks(16));
    EXPECT_EQ(peer->received(), atteso);
    // The entry frame, then the pause; each separator 30 ms before the code's first step: on the
    // tool's own clock, where each pause starts after a write and ends before the next.
    const auto& w = scritture.writes();
    ASSERT_GE(w.size(), 3);
    EXPECT_EQ(w[0].bytes, filo(u'[', QStringLiteral("35A3CFFCE]")));
    EXPECT_GE(w[1].atUs - w[0].atUs, 200'000);
    int separatori = 0;
    for (qsizetype i = 1; i + 1 < w.size(); ++i)
        if (w[i].bytes == kSeparatore) {
            ++separatori;
            EXPECT_GE(w[i + 1].atUs - w[i].atUs, 30'000) << i;
        }
    EXPECT_EQ(separatori, 4);
    EXPECT_GE(durata, 200 + 4 * 30);

    EXPECT_EQ(e.codici, 4);
    EXPECT_EQ(e.frameDati, 12 + 24 + 8 + 12);
    // The entry frame and every data frame answered; no module answers the quiet broadcasts.
    EXPECT_EQ(peer->okWrittenUs().size(), 1 + 12 + 24 + 8 + 12);
    EXPECT_EQ(e.frameSenzaRisposta, 0);
    EXPECT_TRUE(e.ingressoConfermato);
    EXPECT_TRUE(e.programmato()) << e.motivo().toStdString();
    EXPECT_EQ(CONTATORE_IR, QStringLiteral("5"));
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("004911"));
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("11"));
    EXPECT_EQ(store::NICK_INFO, QString());
}

TEST_F(UploadIr, EachDataFrameWaitsForItsOkAndTheUnansweredAreCounted) {
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Uno"), campi(4)});
    riga({2, QStringLiteral("5A3C07"), QStringLiteral("Due"), campi(4)});
    const struct {
        const char* caso;
        BusPeer::AckMode modo;
        int scarta;
        int ritardoMs;
        bool ingresso;
        int senzaRisposta;  // -1: at least one
        int minimoMs;       // the shortest the upload can take
    } casi[] = {
        {"at once", BusPeer::AckMode::Always, 0, 0, true, 0, 200 + 60},
        {"late, within 0.1 s", BusPeer::AckMode::Always, 0, 25, true, 0, 200 + 60 + 16 * 25},
        {"never", BusPeer::AckMode::Never, 0, 0, false, 16, 200 + 60 + 16 * 100},
        {"the first three frames dropped", BusPeer::AckMode::DropFirst, 3, 0, false, 1, 200 + 60 + 100},
        {"late, beyond 0.1 s", BusPeer::AckMode::Always, 0, 160, true, -1, 200 + 60 + 100},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        peer = std::make_unique<BusPeer>(*pty);
        peer->setAckMode(c.modo, c.scarta);
        // Only the data frames are answered late: the entry frame's "OK" at once, well inside
        // the pause, however loaded the machine.
        const int ritardo = c.ritardoMs;
        peer->setAckDelayFor([ritardo](const testsupport::PeerFrame& f) { return f.kind == u'H' ? ritardo : 0; });
        QElapsedTimer t;
        t.start();
        const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
        EXPECT_GE(t.elapsed(), c.minimoMs);
        EXPECT_EQ(e.frameDati, 16);
        EXPECT_EQ(e.ingressoConfermato, c.ingresso);
        if (c.senzaRisposta >= 0) EXPECT_EQ(e.frameSenzaRisposta, c.senzaRisposta);
        else EXPECT_GE(e.frameSenzaRisposta, 1);
        EXPECT_EQ(e.programmato(), c.ingresso && c.senzaRisposta == 0);
        if (c.senzaRisposta != 0) {
            EXPECT_TRUE(e.motivo().contains(store::TESTO_EXTRA(store::EXTRA_IR_FRAME_SENZA_RISPOSTA).arg(e.frameSenzaRisposta).arg(16)))
                << e.motivo().toStdString();
        }
        // Nothing is sent twice: the entry, two separators and the 16 data frames.
        EXPECT_EQ(peer->frames().size(), 19);
        platform::waitMs(c.ritardoMs + 20);  // a late answer lands before the next case
    }
}

// A loaded machine holds the tool just after an "OK" came, past the end of the wait for it: the
// emitter answered in time, and the upload counts it so.
TEST_F(UploadIr, AnOkThatCameInTimeCountsAfterTheToolWasHeldUp) {
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Uno"), campi(4)});
    const struct {
        const char* caso;
        QChar tipo;   // the frame whose "OK" comes before the hold-up
        int numero;   // which one of that kind
        int fermoMs;  // longer than the wait it falls in (the entry pause here is 200 ms)
    } casi[] = {
        {"the entry frame's, in the pause", u'3', 1, 250},
        {"a data frame's", u'H', 3, 150},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        peer = std::make_unique<BusPeer>(*pty);
        int visti = 0;
        peer->setAckDelayFor([&](const testsupport::PeerFrame& f) {
            if (f.kind != c.tipo || ++visti != c.numero) return 0;
            peer->sendRaw("OK");
            platform::spinMs(c.fermoMs);  // the window thread held, events unprocessed
            return -1;                    // answered above
        });
        const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
        EXPECT_EQ(e.frameDati, 8);
        EXPECT_TRUE(e.ingressoConfermato);
        EXPECT_EQ(e.frameSenzaRisposta, 0);
        EXPECT_TRUE(e.programmato()) << e.motivo().toStdString();
    }
}

TEST_F(UploadIr, WithTheLanLinkUpTheFramesStillGoToTheSerialInterface) {
    BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    ASSERT_TRUE(buslink::lanIsRoute());
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Uno"), campi(4)});
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    platform::waitMs(50);
    EXPECT_EQ(peer->frames().size(), 2 + 8);
    EXPECT_TRUE(lan.received().isEmpty());
    // While the LAN link is the route the receive path does not listen to the serial line: the
    // emitter's answers go unheard, and it is reported, never counted as programmed.
    EXPECT_EQ(e.frameSenzaRisposta, 8);
    EXPECT_FALSE(e.programmato());
}

TEST_F(UploadIr, WithTheSerialPortClosedNothingIsSentAndTheEmitterIsNotProgrammed) {
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Uno"), campi(4)});
    buslink::LINEA_BUS_SERIALE->setPortOpen(false);
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    platform::waitMs(50);
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_FALSE(e.portaAperta);
    EXPECT_FALSE(e.programmato());
    EXPECT_EQ(e.motivo(), store::TESTO_EXTRA(store::EXTRA_IR_PORTA_CHIUSA));
}

TEST_F(UploadIr, ARowWhoseTextsAreNotHexadecimalIsNotSentAndTakesNoSlot) {
    QStringList conG = campi(4);
    conG[1] = QStringLiteral("12G4");
    QStringList minuscole = campi(4);
    minuscole[3] = QStringLiteral("abcd");
    QStringList nonInviato = campi(12);  // the third group is not sent: what it holds does not matter
    nonInviato[4].clear();
    nonInviato[9] = QStringLiteral("zz");
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Primo"), campi(4)});
    riga({2, QStringLiteral("5A3C07"), QStringLiteral("Con G"), conG});
    riga({3, QStringLiteral("5A3C07"), QStringLiteral("Minuscole"), minuscole});
    riga({4, QStringLiteral("5A3C07"), QStringLiteral("Ultimo"), nonInviato});
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    platform::waitMs(20);
    QStringList passiSlot;
    for (const auto& f : peer->frames())
        if (f.kind == u'H' && f.payload.startsWith(QStringLiteral("01"))) passiSlot << f.payload.left(4);
    EXPECT_EQ(passiSlot, (QStringList{"0100", "0101"})) << "the last code takes the slot after the first";
    EXPECT_EQ(e.frameDati, 16);
    ASSERT_EQ(e.nonMemorizzati.size(), 2u);
    EXPECT_EQ(e.nonMemorizzati[0].id, 2);
    EXPECT_EQ(e.nonMemorizzati[1].nome, QStringLiteral("Minuscole"));
    EXPECT_EQ(e.nonMemorizzati[1].motivo, CodiceNonMemorizzato::Motivo::NonEsadecimale);
    EXPECT_FALSE(e.programmato());
    EXPECT_TRUE(e.motivo().contains(store::TESTO_EXTRA(store::EXTRA_IR_NON_ESADECIMALE).arg(QStringLiteral("Con G, Minuscole"))))
        << e.motivo().toStdString();
}

TEST_F(UploadIr, CodesFromSlot256OnAreSentAsSlot00AndCountedAsNotStored) {
    setPausaIngressoIr(0);
    qint64 id = 0;
    for (int k = 0; k < 127; ++k) riga({++id, QStringLiteral("5A3C07"), QStringLiteral("C%1").arg(k), campi(20)});  // slots 0 to 253
    riga({++id, QStringLiteral("5A3C07"), QStringLiteral("Ultimo intero"), campi(8)});  // slot 254
    riga({++id, QStringLiteral("5A3C07"), QStringLiteral("A cavallo"), campi(20)});     // slots 255 and 256
    riga({++id, QStringLiteral("5A3C07"), QStringLiteral("Oltre"), campi(8)});          // slot 257
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    platform::waitMs(20);
    QStringList passi;
    for (const auto& f : peer->frames())
        if (f.kind == u'H' && (f.payload.startsWith(QStringLiteral("01")) || f.payload.startsWith(QStringLiteral("41"))))
            passi << f.payload.left(4);
    EXPECT_EQ(passi.mid(passi.size() - 4), (QStringList{"01FE", "01FF", "4100", "0100"}));
    ASSERT_EQ(e.nonMemorizzati.size(), 2u);
    EXPECT_EQ(e.nonMemorizzati[0].nome, QStringLiteral("A cavallo"));
    EXPECT_EQ(e.nonMemorizzati[1].nome, QStringLiteral("Oltre"));
    EXPECT_EQ(e.nonMemorizzati[1].motivo, CodiceNonMemorizzato::Motivo::OltreSlot255);
    EXPECT_EQ(e.frameSenzaRisposta, 0);
    EXPECT_FALSE(e.programmato());
    EXPECT_TRUE(e.motivo().contains(store::TESTO_EXTRA(store::EXTRA_IR_OLTRE_255).arg(QStringLiteral("A cavallo, Oltre"))));
}

// Timed by the tool's own clock at its writes, not by when the peer's reads got to them (a
// loaded machine delays those): the entry frame's write returns before the pause starts and
// the separator's is written after it ends, so no jitter is to be allowed for.
TEST_F(UploadIr, ThePauseAfterTheEntryFrameLastsTenSecondsAtRealTime) {
    setPausaIngressoIr(-1);
    ASSERT_EQ(PAUSA_INGRESSO_IR(), 10000);
    riga({1, QStringLiteral("5A3C07"), QStringLiteral("Uno"), campi(4)});
    using Orologio = std::chrono::steady_clock;
    QList<QPair<QByteArray, Orologio::time_point>> scritture;
    buslink::LINEA_BUS_SERIALE->setWriteObserver([&](const QByteArray& b) { scritture.append({b, Orologio::now()}); });
    const EsitoProgrammaIr e = carica(QStringLiteral("5A3C07"));
    buslink::LINEA_BUS_SERIALE->setWriteObserver(nullptr);
    ASSERT_GE(scritture.size(), 2);
    EXPECT_EQ(scritture[0].first, filo(u'[', QStringLiteral("35A3CFFCE]")));
    EXPECT_EQ(scritture[1].first, kSeparatore);
    const auto pausa = scritture[1].second - scritture[0].second;
    EXPECT_GE(pausa, std::chrono::milliseconds(10000));
    // Room for a loaded machine; a pause taken twice, or a second one added, still fails.
    EXPECT_LT(pausa, std::chrono::milliseconds(11000));
    EXPECT_TRUE(e.programmato());
}

} // namespace
