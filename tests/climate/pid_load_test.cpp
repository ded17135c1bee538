// Reading a stored PID function into the window's model, and the picks made from it.

#include "climate/pid_load.h"
#include "climate/pid_save.h"
#include "links/data_fixture.h"

#include <gtest/gtest.h>

using climate::FunzionePid;
using links::Lista;

namespace {

TEST(PidPicks, TheSettingPointIsFoundByItsRowIdBeforeItsName) {
    const Lista voci{{"Manopola", 7, false},
                     {"Manopola sala     IN USO", 9, false},
                     {"Fisso ! Valore fisso 21", 230, false},
                     {"Fisso bis ! Valore fisso 3", 231, false}};
    const struct {
        const char* id;
        const char* nome;
        int voce;
    } casi[] = {
        {"9", "Manopola", 1},          // the row ID wins over a name that begins another entry
        {"", "Manopola sala", 1},      // the name rule: " IN USO" after the name
        {"", " Manopola ", 0},         // the first entry whose name begins with it
        {"", "Fisso", 2},              // a fixed value's entry: its name before "!"
        {"999", "Fisso bis", 3},       // an ID no entry has: the name rule
        {"", "Nessuno", -1},
        {"abc", "Nessuno", -1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(climate::trovaImpostatore(voci, QString::fromLatin1(c.id), QString::fromLatin1(c.nome)), c.voce)
            << c.id << " / " << c.nome;
    // The reading point is matched on the whole text only.
    EXPECT_EQ(climate::trovaMisuratore(voci, QStringLiteral("Manopola")), 0);
    EXPECT_EQ(climate::trovaMisuratore(voci, QStringLiteral("Manopola sala")), -1);
}

TEST(PidPicks, TheUnitFollowsTheReadingKind) {
    const std::pair<const char*, int> casi[] = {{"J", 2}, {"W", 3}, {"X", 4}, {"b", 5}, {"U", 7},
                                                {"A", 0}, {"B", 0}, {"G", 0}, {"S", 0}, {"L", 0}, {"", 0}, {"j", 0}};
    for (const auto& [tipo, voce] : casi) EXPECT_EQ(climate::unitaPerTipo(QString::fromLatin1(tipo)), voce) << tipo;
}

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
    FunzionePid funzione() const { return {QStringLiteral("00A175"), 35, QString::number(pid), QStringLiteral("Clima")}; }
    int pid = 0, sonda = 0, manopola = 0, rele = 0, dimmer = 0, releSu16 = 0;
};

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
        s.uscite.set(u, 4, uscite[u - 1][0].mid(7));
        s.uscite.set(u, 5, QStringLiteral("200"));
        s.uscite.set(u, 6, QStringLiteral("120"));
        s.uscite.set(u, 7, QStringLiteral("000000001"));
        s.uscite.set(u, 17, QStringLiteral("000"));
        s.uscite.set(u, 21, QStringLiteral("251"));
    }
    s.uscite.set(0, 0, QStringLiteral("3"));
    ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);

    const climate::FunzioneLetta l = climate::LEGGI_FUNZIONE_PID(funzione());
    EXPECT_EQ(l.righe, 4);
    EXPECT_EQ(l.estate.shift, "130");
    EXPECT_EQ(l.estate.gain, "9");
    EXPECT_EQ(l.estate.modo, "02");
    EXPECT_EQ(l.inverno.shift, "134");
    EXPECT_EQ(l.inverno.modo, "16");
    EXPECT_EQ(l.tipoLettura, "J");
    EXPECT_EQ(l.idImpostazione, QString::number(manopola));
    ASSERT_EQ(l.uscite(0, 0), "3");
    // Only the point of kind DIMMER is a level output; the relay on the same module keeps its levels.
    EXPECT_EQ(l.livello, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(l.uscite(3, 5), "200");
    EXPECT_EQ(l.uscite(2, 5), "251");
    EXPECT_EQ(l.uscite(2, 6), "9");

    // Fewer than three rows: the winter set is a new function's.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE identificativoRX = '00A175/35' AND Solo_se LIKE '%1'"));
    const climate::FunzioneLetta due = climate::LEGGI_FUNZIONE_PID(funzione());
    EXPECT_EQ(due.righe, 2);
    EXPECT_EQ(due.estate.modo, "02");
    EXPECT_EQ(due.inverno.modo, "08");
    EXPECT_EQ(due.inverno.shift, "128");
}

} // namespace
