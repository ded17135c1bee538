// The traffic panes' rules: which lines a refresh appends and the sender filter.

#include "service/traffic_viewer.h"

#include <gtest/gtest.h>

using namespace service;

namespace {

class TrafficViewer : public ::testing::Test {
protected:
    void SetUp() override { buslink::resetReceivePath(); }
    void TearDown() override { buslink::resetReceivePath(); }
};

TEST_F(TrafficViewer, KindsSelectTheirListsAndSenderPositions) {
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
    const int totale = static_cast<int>(buslink::TrafficList::kMaxLines) + 500;
    for (int i = 1; i <= totale; ++i) lista.add(QString::number(i));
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
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FILTRA_RIGA_LOG(c.riga, c.tipo, c.codici), c.passa);
    }
}

} // namespace
