// The traffic panes' rules: which lines a refresh appends, the sender filter and the rows a
// pane shows.

#include "service/traffic_viewer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

using namespace service;

namespace {

// The receive path is reset before and after each test, since the traffic lists it feeds are
// shared.
class TrafficViewer : public ::testing::Test {
protected:
    void SetUp() override { buslink::resetReceivePath(); }
    void TearDown() override { buslink::resetReceivePath(); }
};

TEST_F(TrafficViewer, KindsSelectTheirListsAndSenderPositions) {
    // There are ten kinds, and indices outside 0 to 9 have no list.
    ASSERT_EQ(VOCI_TIPI_TRAFFICO().size(), 10);
    EXPECT_EQ(VOCI_TIPI_TRAFFICO().at(0), "Messaggio normale");
    EXPECT_EQ(VOCI_TIPI_TRAFFICO().at(9), "Messaggio breve");
    EXPECT_EQ(LISTA_TRAFFICO(0), &buslink::LOG_MESSAGGI_NORMALI);
    EXPECT_EQ(LISTA_TRAFFICO(1), &buslink::LOG_SCRITTURE_EPROM);
    EXPECT_EQ(LISTA_TRAFFICO(5), &buslink::LOG_RISPOSTE_EPROM);
    EXPECT_EQ(LISTA_TRAFFICO(8), &buslink::LOG_ERRORI);
    EXPECT_EQ(LISTA_TRAFFICO(9), &buslink::LOG_MESSAGGI_BREVI);
    EXPECT_EQ(LISTA_TRAFFICO(-1), nullptr);
    EXPECT_EQ(LISTA_TRAFFICO(10), nullptr);
    // INIZIO_MITTENTE is the 1-based position where the sender's four characters start: 5 for kind
    // 0 and 4 for kind 9.
    EXPECT_EQ(INIZIO_MITTENTE(0), 5);
    EXPECT_EQ(INIZIO_MITTENTE(9), 4);
}

TEST_F(TrafficViewer, RefreshTakesOnlyNewLinesByRunningCount) {
    buslink::TrafficList lista;
    // An empty list: nothing, the pane's next line stays.
    RigheDaLeggere r = RIGHE_NUOVE(1, lista);
    EXPECT_GT(r.da, r.a);
    EXPECT_EQ(r.prossima, 1);

    for (int i = 0; i < 3; ++i) lista.add(QStringLiteral("riga"));
    // Starting from 1 with three lines, it reads 1 to 3 and the next number is 4.
    r = RIGHE_NUOVE(1, lista);
    EXPECT_EQ(r.da, 1);
    EXPECT_EQ(r.a, 3);
    EXPECT_EQ(r.prossima, 4);

    r = RIGHE_NUOVE(4, lista);  // nothing new
    EXPECT_GT(r.da, r.a);
    EXPECT_EQ(r.prossima, 4);

    // Cleared: the count goes on and the pane takes only what arrives afterwards.
    lista.clear();
    r = RIGHE_NUOVE(4, lista);
    EXPECT_GT(r.da, r.a);
    EXPECT_EQ(r.prossima, 4);
    lista.add(QStringLiteral("dopo"));
    r = RIGHE_NUOVE(4, lista);
    EXPECT_EQ(r.da, 4);
    EXPECT_EQ(r.a, 4);
    EXPECT_EQ(lista.item(r.da), "dopo");

    // A pane restarted from line 1 after a clear does not walk the dropped lines.
    r = RIGHE_NUOVE(1, lista);
    EXPECT_EQ(r.da, 4);
    EXPECT_EQ(r.prossima, 5);
}

TEST_F(TrafficViewer, PaneBehindTheKeptLinesResumesAtTheOldestKept) {
    buslink::TrafficList lista;
    // The list keeps only kMaxLines lines, so after kMaxLines + 500 adds the oldest kept is number
    // 501, and item reads it by that running number.
    const int totale = static_cast<int>(buslink::TrafficList::kMaxLines) + 500;
    for (int i = 1; i <= totale; ++i) lista.add(QString::number(i));
    // A pane far behind, at 10, skips the dropped lines instead of reading from 10.
    const RigheDaLeggere r = RIGHE_NUOVE(10, lista);
    EXPECT_EQ(r.da, 501);
    EXPECT_EQ(r.a, totale);
    EXPECT_EQ(lista.item(r.da), "501");
    EXPECT_EQ(r.prossima, totale + 1);
}

TEST_F(TrafficViewer, SenderFilterComparesExactlyAsTyped) {
    const QString frame = QStringLiteral("(5A800B10512)  10:00:00\r\n");
    const QString breve = QStringLiteral("(5A00B1FB}  10:00:00\r\n");
    using Codici = std::array<QString, kFiltriPerRiquadro>;
    const struct { const char* nome; QString riga; int tipo; Codici codici; bool passa; } casi[] = {
        {"no filter", frame, 0, {}, true},
        {"matching box", frame, 0, {"", "", "00B1", "", ""}, true},
        {"one of several", frame, 0, {"0C01", "00B1", "", "", ""}, true},
        {"lower case", frame, 0, {"00b1", "", "", "", ""}, false},
        {"partial", frame, 0, {"00B", "", "", "", ""}, false},
        {"with a blank", frame, 0, {"00B1 ", "", "", "", ""}, false},
        {"other sender", frame, 0, {"0C01", "", "", "", ""}, false},
        {"short message sender from position 4", breve, 9, {"00B1", "", "", "", ""}, true},
        {"short message read as a frame", breve, 0, {"00B1", "", "", "", ""}, false},
        {"a blank box is a filter", frame, 0, {" ", "", "", "", ""}, false},
        {"empty line", QString(), 0, {"00B1", "", "", "", ""}, false},
        {"line too short for an address", QStringLiteral("(5A\r\n"), 8, {"00B1", "", "", "", ""}, false},
    };
    // For breve as kind 9, characters 4 to 7 of "(5A00B1FB}" are "00B1". Read as kind 0,
    // characters 5 to 8 are "0B1F", so the same box fails.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FILTRA_RIGA_LOG(c.riga, c.tipo, c.codici), c.passa);
    }
}

// A pane's rows as text, and the red stretches of each as the characters they cover.
QStringList testi(const RigheRiquadro& righe) {
    QStringList out;
    for (int r = 0; r < righe.rowCount(); ++r) out << righe.index(r).data().toString();
    return out;
}
std::vector<QStringList> rossi(const RigheRiquadro& righe) {
    std::vector<QStringList> out;
    for (int r = 0; r < righe.rowCount(); ++r) {
        QStringList t;
        // da is a 0-based index into the row text, as mid takes it: a sender at position 5 gives
        // da 4.
        for (const TrattoRosso& tr : righe.riga(r).rossi) t << righe.riga(r).testo().mid(tr.da, tr.lunghezza);
        out.push_back(t);
    }
    return out;
}

TEST(PaneRows, LinesBreakIntoRowsAtTheirLineFeedsWithTheSendersRed) {
    using Aggiornamenti = std::vector<std::vector<QString>>;
    // Each inner vector is one accoda call, that is one refresh, and h is the sender position
    // passed with it.
    const struct {
        const char* nome;
        Aggiornamenti aggiornamenti;
        int h;
        QStringList righe;
        std::vector<QStringList> rossi;
    } casi[] = {
        {"frames, one row each, CR dropped",
         {{"(1F800B105FB)  10:00:00\r\n", "(1F800C105FB)  10:00:01\r\n"}},
         5,
         {"(1F800B105FB)  10:00:00", "(1F800C105FB)  10:00:01"},
         {{"00B1"}, {"00C1"}}},
        {"short message, sender from position 4", {{"(000B01A5}  10:00:00\r\n"}}, 4, {"(000B01A5}  10:00:00"}, {{"0B01"}}},
        {"a line without LF goes on in the next line's row",
         {{"(1F800B1ZZ-", "(1F800C105FB)  10:00:01\r\n"}},
         5,
         {"(1F800B1ZZ-(1F800C105FB)  10:00:01"},
         {{"00B1", "00C1"}}},
        {"and so across refreshes",
         {{"(1F800B1ZZ-"}, {"(1F800C105FB)  10:00:01\r\n", "(1F800D105FB)  10:00:02\r\n"}},
         5,
         {"(1F800B1ZZ-(1F800C105FB)  10:00:01", "(1F800D105FB)  10:00:02"},
         {{"00B1", "00C1"}, {"00D1"}}},
        {"an LF inside the sender splits its red", {{"(1F80\n0B105FB)  x\r\n"}}, 5, {"(1F80", "0B105FB)  x"}, {{"0"}, {"0B"}}},
        {"a line shorter than the sender position", {{"(1F\r\n", "(1F80"}}, 5, {"(1F", "(1F80"}, {{}, {"0"}}},
        {"an empty line is an empty row", {{"\r\n", "(1F800B105FB)\r\n"}}, 5, {"", "(1F800B105FB)"}, {{}, {"00B1"}}},
        {"an empty text adds nothing", {{"", "(1F800B105FB)\r\n", ""}}, 5, {"(1F800B105FB)"}, {{"00B1"}}},
        {"a CR without LF keeps the row open",
         {{"(1F800B1ZZ\r"}, {"(1F800C1\r\n"}},
         5,
         {"(1F800B1ZZ(1F800C1"},
         {{"00B1", "00C1"}}},
        {"CRs inside a line vanish", {{"(1F8\r00B1\r05\r\n"}}, 5, {"(1F800B105"}, {{"00B1"}}},
    };
    // Positions are counted after CRs are dropped: "(1F8\r00B1\r05\r\n" becomes "(1F800B105",
    // whose characters 5 to 8 are "00B1". "(1F" has no position 5 and gets no red, while "(1F80"
    // has just "0" there.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        RigheRiquadro righe(100);
        // In "(1F80\n0B105FB)" the sender's characters are "0", LF, "0", "B". The LF ends the
        // first row, so that row's red is "0" and the next row's red is "0B".
        for (const auto& a : c.aggiornamenti) righe.accoda(a, c.h);
        EXPECT_EQ(testi(righe), c.righe);
        EXPECT_EQ(rossi(righe), c.rossi);
    }
}

TEST(PaneRows, ARefreshOnlyAppendsAndTheOldestRowsGoPastTheLimit) {
    RigheRiquadro righe(3);
    // Spies on the four model signals, to check which kind of change each refresh emits.
    QSignalSpy inserite(&righe, &QAbstractItemModel::rowsInserted);
    QSignalSpy tolte(&righe, &QAbstractItemModel::rowsRemoved);
    QSignalSpy cambiate(&righe, &QAbstractItemModel::dataChanged);
    QSignalSpy azzerate(&righe, &QAbstractItemModel::modelReset);
    const auto linee = [](std::initializer_list<const char*> l) {
        std::vector<QString> out;
        for (const char* t : l) out.push_back(QString::fromLatin1(t) + QStringLiteral("\r\n"));
        return out;
    };

    righe.accoda(linee({"(1F80001", "(1F80002"}), 5);
    // An empty refresh emits nothing.
    righe.accoda({}, 5);  // nothing new: no change at all
    righe.accoda(linee({"(1F80003"}), 5);
    EXPECT_EQ(testi(righe), (QStringList{"(1F80001", "(1F80002", "(1F80003"}));
    ASSERT_EQ(inserite.size(), 2) << "one change per refresh";
    // rowsInserted carries the parent, the first row and the last row, so the second refresh
    // inserted row 2 alone.
    EXPECT_EQ(inserite.at(1).at(1).toInt(), 2);
    EXPECT_EQ(inserite.at(1).at(2).toInt(), 2);
    EXPECT_TRUE(tolte.isEmpty());
    EXPECT_TRUE(cambiate.isEmpty());
    EXPECT_TRUE(azzerate.isEmpty());

    // Two more: the two oldest go, the new ones are appended.
    righe.accoda(linee({"(1F80004", "(1F80005"}), 5);
    EXPECT_EQ(testi(righe), (QStringList{"(1F80003", "(1F80004", "(1F80005"}));
    ASSERT_EQ(tolte.size(), 1);
    // The two oldest rows leave in a single rowsRemoved for rows 0 to 1.
    EXPECT_EQ(tolte.at(0).at(1).toInt(), 0);
    EXPECT_EQ(tolte.at(0).at(2).toInt(), 1);
    EXPECT_EQ(rossi(righe), (std::vector<QStringList>{{"0003"}, {"0004"}, {"0005"}}));

    // One refresh bringing more than the limit: only its newest rows stay.
    righe.accoda(linee({"(1F80006", "(1F80007", "(1F80008", "(1F80009"}), 5);
    // Four rows against a limit of 3, so only the last three stay.
    EXPECT_EQ(testi(righe), (QStringList{"(1F80007", "(1F80008", "(1F80009"}));

    // A row left open is changed in place when the next refresh goes on with it.
    inserite.clear();
    // The open row is appended, giving the one insertion and pushing out "(1F80007"; then "fine"
    // extends it in place with a dataChanged for row 2.
    righe.accoda({QStringLiteral("(1F8000A-")}, 5);
    righe.accoda(linee({"fine"}), 5);
    EXPECT_EQ(testi(righe), (QStringList{"(1F80008", "(1F80009", "(1F8000A-fine"}));
    EXPECT_EQ(inserite.size(), 1);
    ASSERT_EQ(cambiate.size(), 1);
    EXPECT_EQ(cambiate.at(0).at(0).value<QModelIndex>().row(), 2);
}

TEST(PaneRows, ThePaneIsAsWideAsItsLongestRowUntilEmptied) {
    RigheRiquadro righe(2);
    righe.accoda({QStringLiteral("(1F800B105FB)  10:00:00 e molto altro\r\n"), QStringLiteral("(1F800B1\r\n")}, 5);
    // At 37 characters this row is the widest.
    EXPECT_EQ(righe.piuLunga(), "(1F800B105FB)  10:00:00 e molto altro");
    // The longest row stays the measure after the limit has dropped it.
    righe.accoda({QStringLiteral("(1F800B2\r\n"), QStringLiteral("(1F800B3-0123456789-")}, 5);
    // The limit of 2 has now dropped that row, yet piuLunga still returns it.
    EXPECT_EQ(righe.piuLunga(), "(1F800B105FB)  10:00:00 e molto altro");
    righe.accoda({QStringLiteral("(1F800B4-0123456789-")}, 5);
    // Continuing the open row gives 40 characters, which beats 37 and takes over.
    EXPECT_EQ(righe.piuLunga(), "(1F800B3-0123456789-(1F800B4-0123456789-");
    righe.svuota();
    EXPECT_EQ(righe.rowCount(), 0);
    EXPECT_TRUE(righe.piuLunga().isEmpty());
    // Emptied, the pane starts a new row even after a line that had no LF.
    righe.accoda({QStringLiteral("(1F800B5\r\n")}, 5);
    EXPECT_EQ(testi(righe), QStringList{"(1F800B5"});
}


TEST(PaneRows, TheWidestRowIsMeasuredNotCounted) {
    // 'W' three times as wide as any other character.
    const auto misura = [](QStringView t) {
        qreal l = 0;
        for (const QChar c : t) l += c == QLatin1Char('W') ? 3 : 1;
        return l;
    };
    RigheRiquadro righe(10);
    righe.accoda({QStringLiteral("(1F800B1iiiiiiiiii\r\n")}, 5);
    // Given after rows are held, the measure applies to them too.
    righe.misuraCon(misura);
    righe.accoda({QStringLiteral("(1F800B1WWWW\r\n"), QStringLiteral("(1F800B1iiiii\r\n")}, 5);
    // The W row measures 8 + 12 = 20 units, beating 18 with fewer characters; the i row measures
    // 13.
    EXPECT_EQ(righe.piuLunga(), "(1F800B1WWWW");
    // A row left open grows past it in place.
    righe.accoda({QStringLiteral("(1F800B1W")}, 5);
    righe.accoda({QStringLiteral("WWW\r\n")}, 5);
    // The open row completed to four W measures 20 again, no more than the current widest, so
    // piuLunga stays the same.
    EXPECT_EQ(righe.piuLunga(), "(1F800B1WWWW");
    righe.accoda({QStringLiteral("(1F800B1W")}, 5);
    righe.accoda({QStringLiteral("WWWW\r\n")}, 5);
    // Five W measure 23 units and take over.
    EXPECT_EQ(righe.piuLunga(), "(1F800B1WWWWW");
    righe.svuota();
    righe.accoda({QStringLiteral("(1F8\r\n")}, 5);
    // After svuota the widest starts from nothing, so even "(1F8" becomes the widest.
    EXPECT_EQ(righe.piuLunga(), "(1F8");
}

} // namespace
