// Reading a stored PID function into the window's model, and the picks made from it.

#include "climate/pid_load.h"
#include "climate/pid_save.h"
#include "links/data_fixture.h"

#include <gtest/gtest.h>

using climate::FunzionePid;
using links::Lista;

namespace {

TEST(PidPicks, TheUnitFollowsTheReadingKind) {
    // In this table J maps to 2, W to 3, X to 4, b to 5 and U to 7, and anything else maps to 0.
    // The j case shows the match is case sensitive.
    const std::pair<const char*, int> casi[] = {{"J", 2}, {"W", 3}, {"X", 4}, {"b", 5}, {"U", 7},
                                                {"A", 0}, {"B", 0}, {"G", 0}, {"S", 0}, {"L", 0}, {"", 0}, {"j", 0}};
    for (const auto& [tipo, voce] : casi) EXPECT_EQ(climate::unitaPerTipo(QString::fromLatin1(tipo)), voce) << tipo;
}

// Each member holds the row id that point() returns. The sensor and the knob share module 00B150
// and differ in ing: J for the sensor, B for the knob.
class PidLoad : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        module(QStringLiteral("00A175"));
        pid = point(QStringLiteral("00A175"), 35, "CALCOLO_PID", "Clima");
        sonda = point(QStringLiteral("00B150"), 1, "INPUT", "Sonda", {{"Ing", "J"}});
        manopola = point(QStringLiteral("00B150"), 2, "INPUT", "Manopola", {{"Ing", "B"}});
        rele = point(QStringLiteral("00C111"), 9, "RELE", "Valvola");
        dimmer = point(QStringLiteral("00D175"), 9, "DIMMER", "Pompa");
        releSu16 = point(QStringLiteral("00D175"), 10, "RELE", "Relè");
    }
    // The third member is the PID point's row id as text.
    FunzionePid funzione() const { return {QStringLiteral("00A175"), 35, QString::number(pid), QStringLiteral("Clima")}; }
    int pid = 0, sonda = 0, manopola = 0, rele = 0, dimmer = 0, releSu16 = 0;
};

// A stored point is the entry of the row its link keeps, that row being on the module and at the
// point the link sends from; never an entry found by its text. Two sensors bear one name here, a
// push-button shares its module and number with a relay output, and a function and a gateway
// channel stand as points.
TEST_F(PidLoad, AStoredPointIsTheEntryOfItsRowOnTheModuleAndPointItsLinkNames) {
    // Extra points for this test: a second Sonda on another module, PID 36 on the same module, a
    // gateway channel, and an input at 00C111 number 1 that bears the relay's name.
    const int sonda2 = point(QStringLiteral("00B151"), 1, "INPUT", "Sonda", {{"Ing", "J"}});
    const int pid36 = point(QStringLiteral("00A175"), 36, "CALCOLO_PID", "Clima notte");
    const int canale = point(QStringLiteral("FFFEFF"), 205, "VGW", "Canale", {{"Spec", "3"}});
    const int pulsante = point(QStringLiteral("00C111"), 1, "INPUT", "Valvola", {{"Ing", "A"}});
    // Renames the first sensor's nick to Sonda, so two rows share that text and only the kept row
    // can tell them apart.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda' WHERE ID = ?"), {sonda});
    const Lista voci{{"Sonda", sonda, false},    {"Sonda", sonda2, false},  {"Manopola", manopola, false},
                     {"Clima notte", pid36, false}, {"Valvola", rele, false}, {"Canale ! Valore fisso 3", canale, false},
                     {"Valvola", pulsante, false}};
    climate::VociLette righe;
    std::vector<int> id;
    for (const links::VoceLista& v : voci) id.push_back(v.dato);
    righe.leggi(id);
    const auto n = [](int v) { return QString::number(v); };
    const struct {
        const char* caso;
        QString riga;
        const char* identificativoTX;
        int voce;
    } casi[] = {
        {"the second of two points of one name", n(sonda2), "00B151/1", 1},
        {"the first of them", n(sonda), "00B150/1", 0},
        {"the link's module in small letters", n(sonda2), "00b151/1", 1},
        {"its number written otherwise", n(sonda), "00B150/01", 0},
        {"a row on another module than the link's", n(sonda), "00B151/1", -1},
        {"a row at another point of the link's module", n(manopola), "00B150/1", -1},
        {"a row no entry is, another bearing its name", QStringLiteral("999"), "00B151/1", -1},
        {"a row that is no number", QStringLiteral("Sonda"), "00B151/1", -1},
        {"a function sends under its event", n(pid36), "00A175/160", 3},
        {"a function's own number is not its event", n(pid36), "00A175/36", -1},
        {"an output by its number", n(rele), "00C111/1", 4},
        {"a gateway channel", n(canale), "FFFEFF/205", 5},
        {"no row kept: the one entry at the point", QString(), "00B151/1", 1},
        {"no row kept: two points at the number", QString(), "00C111/1", -1},
        {"no row kept: no entry at the point", QString(), "00B152/1", -1},
        {"nothing kept", QString(), "", -1},
    };
    // Each case passes the kept row and the link's sender, and the result is an index into voci,
    // or -1. A kept row counts only when its module and point match the sender, ignoring letter
    // case and a leading zero. A function matches at its event code (36 at 160), not at its
    // number. With no kept row, a point decides only if exactly one entry sits there.
    for (const auto& c : casi)
        EXPECT_EQ(climate::trovaPunto(voci, righe, {c.riga, QString::fromLatin1(c.identificativoTX)}), c.voce) << c.caso;
}

TEST_F(PidLoad, ASavedFunctionReadsBackItsSetsPointsAndLevelOutputsByKind) {
    // No rows: a new function's sets.
    climate::FunzioneLetta nuova = climate::LEGGI_FUNZIONE_PID(funzione());
    EXPECT_EQ(nuova.righe, 0);
    EXPECT_EQ(nuova.inverno.modo, "08");
    EXPECT_EQ(nuova.uscite(0, 0), "0");

    climate::SalvataggioPid s;
    s.funzione = funzione();
    s.lettura = sonda;
    s.impostazione = manopola;
    s.estate = {QStringLiteral("130"), QStringLiteral("9"), QStringLiteral("02")};
    s.inverno = {QStringLiteral("134"), QStringLiteral("5"), QStringLiteral("16")};
    const QString uscite[][2] = {{"00C111/1", "Valvola"}, {"00D175/1", "Pompa"}, {"00D175/2", "Relè"}};
    for (int u = 1; u <= 3; ++u) {
        s.uscite.set(u, 2, uscite[u - 1][1]);
        s.uscite.set(u, 3, uscite[u - 1][0]);
        // mid(7) drops the six-character module and the slash, leaving the output number, 1 or 2.
        s.uscite.set(u, 4, uscite[u - 1][0].mid(7));
        s.uscite.set(u, 5, QStringLiteral("200"));
        s.uscite.set(u, 6, QStringLiteral("120"));
        s.uscite.set(u, 7, QStringLiteral("000000001"));
        s.uscite.set(u, 17, QStringLiteral("000"));
        s.uscite.set(u, 21, QStringLiteral("251"));
    }
    // Cell (0,0) holds the output count, which LEGGI_FUNZIONE_PID reports back in the same cell.
    s.uscite.set(0, 0, QStringLiteral("3"));
    ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);

    const climate::FunzioneLetta l = climate::LEGGI_FUNZIONE_PID(funzione());
    // The four rows are the reading and setting rows of both seasons. The delete below removes the
    // two winter rows and leaves 2.
    EXPECT_EQ(l.righe, 4);
    EXPECT_EQ(l.estate.shift, "130");
    EXPECT_EQ(l.estate.gain, "9");
    EXPECT_EQ(l.estate.modo, "02");
    EXPECT_EQ(l.inverno.shift, "134");
    EXPECT_EQ(l.inverno.modo, "16");
    // The reading kind is the sensor's ing, J.
    EXPECT_EQ(l.tipoLettura, "J");
    EXPECT_EQ(l.lettura.riga, QString::number(sonda));
    EXPECT_EQ(l.lettura.identificativoTX, "00B150/1");
    EXPECT_EQ(l.impostazione.riga, QString::number(manopola));
    EXPECT_EQ(l.impostazione.identificativoTX, "00B150/2");
    ASSERT_EQ(l.uscite(0, 0), "3");
    // Only the point of kind DIMMER is a level output; the relay on the same module keeps its levels.
    EXPECT_EQ(l.livello, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(l.uscite(3, 5), "200");
    // For the level output, columns 5 and 6 read back as 251 and 9 instead of the saved 200 and
    // 120.
    EXPECT_EQ(l.uscite(2, 5), "251");
    EXPECT_EQ(l.uscite(2, 6), "9");

    // Fewer than three rows: the winter set is a new function's.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE identificativoRX = '00A175/35' AND Solo_se LIKE '%1'"));
    const climate::FunzioneLetta due = climate::LEGGI_FUNZIONE_PID(funzione());
    EXPECT_EQ(due.righe, 2);
    EXPECT_EQ(due.estate.modo, "02");
    EXPECT_EQ(due.inverno.modo, "08");
    // 128 and 08 are a new function's winter values, while the summer set read from the remaining
    // rows is unchanged.
    EXPECT_EQ(due.inverno.shift, "128");
}

} // namespace
