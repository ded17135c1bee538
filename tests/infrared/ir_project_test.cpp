// The project's infrared table on a real project file: emitters listed, function numbers, the
// value code that ends SEQ4, codes already present, IDs across emitters, an emitter's grid.

#include "infrared/ir_project.h"
#include "ir_project_fixture.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using namespace infrared;
using irtest::Libro;

namespace {

const QString kRisc = QStringLiteral("Imposta t° risca");
const QString kRaffr = QStringLiteral("Imposta t° raffr");

class ProgettoIr : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        EMETTITORE_CORRENTE.clear();
        ULTIMO_FILTRO = QStringLiteral("0");
        CODICI_LIBRERIA.clear();
    }
    void TearDown() override {
        CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }
    QStringList righe(const QString& colonne = QStringLiteral("ID, RIF_DB, CODICE, ID_Marc_Mod, FILTRO, PUNTATORE, COMANDO, NAME1, M_e_M")) {
        return testsupport::queryRows(file, QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM MESSAGGI_IR ORDER BY ID"));
    }
    // One add operation of the window: the rows loaded, then every one of function `funzione`.
    int aggiungi(const QString& emettitore, const std::vector<Libro>& codici, const QString& funzione) {
        EMETTITORE_CORRENTE = emettitore;
        irtest::carica(codici);
        return AGGIUNGI_FUNZIONE(funzione);
    }
    QString file;
};

TEST_F(ProgettoIr, OnlyEmitterModulesAreListedInCodeOrder) {
    EXPECT_TRUE(CERCA_MODULI_EMETTITORI().isEmpty());
    EXPECT_EQ(EMETTITORI_TROVATI, 0);
    irtest::modulo(2, QStringLiteral("5A1011"), QStringLiteral("Luci"));
    EXPECT_TRUE(CERCA_MODULI_EMETTITORI().isEmpty()) << "a project of other modules only";
    EXPECT_EQ(EMETTITORI_TROVATI, 0);
    irtest::modulo(1, QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    irtest::modulo(3, QStringLiteral("4B1007"), QStringLiteral("Camera"));
    irtest::modulo(4, QStringLiteral("5A07FF"), QString());  // a deleted slot whose number holds "07"
    irtest::modulo(5, QStringLiteral("0007FF"), QString());
    EXPECT_EQ(CERCA_MODULI_EMETTITORI(), (QStringList{QStringLiteral("4B1007  Camera"), QStringLiteral("5A3C07  Soggiorno")}));
    EXPECT_EQ(EMETTITORI_TROVATI, -1);
}

TEST_F(ProgettoIr, TheValueCodeFollowsTheFunctionType) {
    const struct {
        const char* tipo;
        const char* valore;
        const char* codice;
    } casi[] = {
        {"1", "22", "89"},  // 22 °C in the bus's temperature code, 137
        {"1", "9", "09"},   // "Split Off": the off value as it is
        {"2", "251", "FB"}, // the on value as it is
        {"2", "5", "45"},
        {"1", "35", "BD"},
        {"1", "51", "FD"},  // 253, the highest that fits
        {"1", "52", "00"},  // 257: beyond two digits
        {"4", "3", "03"},   // other types: the value itself
        {"5", "100", "64"},
        {"6", "251", "FB"},
        {"6", "300", "00"},
        {" 1 ", "22", "89"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CODICE_VALORE(QString::fromLatin1(c.tipo), QString::fromLatin1(c.valore)), QString::fromLatin1(c.codice))
            << c.tipo << "/" << c.valore;
}

TEST_F(ProgettoIr, AnAddOperationCopiesTheCodesUnderTheNextFunctionNumber) {
    const std::vector<Libro> risc = {{7, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {8, "Nord", "CN20", "1", kRisc, "9", "Off"}};
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), risc, kRisc), 2);
    EXPECT_EQ(righe(), (QStringList{"1|7|5A3C07|1|1|22|" + kRisc + "|22 gradi|Nord CN20", "2|8|5A3C07|1|1|9|" + kRisc + "|Off|Nord CN20"}));
    const QStringList seq = righe(QStringLiteral("SEQ1, SEQ4, SEQ5, SEQ13, MODO"));
    EXPECT_EQ(seq[0], QStringLiteral("0000375400170045|000000000007") + QStringLiteral("0189|00070180") +
                          QStringLiteral("81929A8081929A8081929A80||"));
    EXPECT_TRUE(seq[1].section(u'|', 1, 1).endsWith(QStringLiteral("0109")));
    const QStringList tipi = righe(QStringLiteral("typeof(ID), typeof(RIF_DB), typeof(ID_Marc_Mod), typeof(FILTRO)"));
    EXPECT_EQ(tipi[0], QStringLiteral("integer|integer|text|text")) << "numbers bound as numbers";

    // The next add of another function takes number 2; a cooling set-point of 251 ends 02FB.
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{9, "Nord", "CN20", "2", kRaffr, "251", "On"}}, kRaffr), 1);
    EXPECT_TRUE(righe(QStringLiteral("FILTRO, SEQ4")).last().endsWith(QStringLiteral("02FB"))) << righe(QStringLiteral("FILTRO, SEQ4")).last().toStdString();
    // A selection code of value 3 under function 3.
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{10, "Nord", "CN20", "4", "Selezione", "3", "Tre"}}, QStringLiteral("Selezione")), 1);
    EXPECT_TRUE(righe(QStringLiteral("SEQ4")).last().endsWith(QStringLiteral("0303")));
    // Only the rows whose function begins as the chosen one's first 9 characters are taken.
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{11, "Nord", "CN20", "4", "Selezione", "4", "Q"}, {12, "Nord", "CN20", "5", "Canali", "4", "C"}},
                       QStringLiteral("Selezione")),
              1);
}

TEST_F(ProgettoIr, TheHighestFunctionIsFoundByNumberNotByText) {
    EMETTITORE_CORRENTE = QStringLiteral("5A3C07");
    CERCA_ULTIMO_FILTRO();
    EXPECT_EQ(ULTIMO_FILTRO, QStringLiteral("0"));
    for (int f = 1; f <= 10; ++f)
        ASSERT_EQ(aggiungi(QStringLiteral("5A3C07"), {{f, "Nord", "CN20", "4", "Selezione", QString::number(f), "F"}}, QStringLiteral("Selezione")), 1);
    CERCA_ULTIMO_FILTRO();
    EXPECT_EQ(ULTIMO_FILTRO, QStringLiteral("10")) << "the text 10 sorts before 9";
    ASSERT_EQ(aggiungi(QStringLiteral("5A3C07"), {{11, "Nord", "CN20", "4", "Selezione", "11", "F"}}, QStringLiteral("Selezione")), 1);
    EXPECT_TRUE(righe(QStringLiteral("FILTRO, SEQ4")).last().startsWith(QStringLiteral("11|")));
    EXPECT_TRUE(righe(QStringLiteral("SEQ4")).last().endsWith(QStringLiteral("0B0B")));
    // Another emitter's functions are its own.
    EMETTITORE_CORRENTE = QStringLiteral("4B1007");
    CERCA_ULTIMO_FILTRO();
    EXPECT_EQ(ULTIMO_FILTRO, QStringLiteral("0"));
}

TEST_F(ProgettoIr, ACodeAlreadyPresentIsSkippedAndIdsContinueAcrossEmitters) {
    const std::vector<Libro> risc = {{7, "Nord", "CN20", "1", kRisc, "22", "22"}, {8, "Nord", "CN20", "1", kRisc, "23", "23"}};
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), risc, kRisc), 2);
    // Adding the same codes again, in a later operation: nothing, and the number is not used up.
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), risc, kRisc), 0);
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {risc[0], {9, "Nord", "CN20", "1", kRisc, "24", "24"}}, kRisc), 1);
    EXPECT_EQ(righe(QStringLiteral("ID, RIF_DB, FILTRO")), (QStringList{"1|7|1", "2|8|1", "3|9|2"}));
    // Another emitter takes the same library codes, its IDs after the highest of the table.
    EXPECT_EQ(aggiungi(QStringLiteral("4B1007"), risc, kRisc), 2);
    EXPECT_EQ(righe(QStringLiteral("ID, RIF_DB, CODICE, FILTRO")).mid(3), (QStringList{"4|7|4B1007|1", "5|8|4B1007|1"}));

    // Deleting the functions of the emitter that owned the highest IDs gives them out again.
    EMETTITORE_CORRENTE = QStringLiteral("4B1007");
    SVUOTA_IR();
    EXPECT_EQ(righe(QStringLiteral("ID, CODICE")), (QStringList{"1|5A3C07", "2|5A3C07", "3|5A3C07"}));
    SVUOTA_IR();  // an emitter without codes: nothing happens
    EXPECT_EQ(aggiungi(QStringLiteral("4B1007"), risc, kRisc), 2);
    EXPECT_EQ(righe(QStringLiteral("ID, CODICE, FILTRO")).mid(3), (QStringList{"4|4B1007|1", "5|4B1007|1"}));
    // A row index outside the loaded rows adds nothing.
    EXPECT_FALSE(AGGIUNGI_A_PROGETTO(0));
    EXPECT_FALSE(AGGIUNGI_A_PROGETTO(3));
}

TEST_F(ProgettoIr, IdsGoPastTheSixteenBitLimit) {
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE, FILTRO) VALUES (40000, '4B1007', '1')"));
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{70000, "Nord", "CN20", "4", "Selezione", "1", "U"}}, QStringLiteral("Selezione")), 1);
    EXPECT_EQ(righe(QStringLiteral("ID, RIF_DB")).last(), QStringLiteral("40001|70000"));
}

TEST_F(ProgettoIr, TheGridShowsOneEmitterInIdOrder) {
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{7, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}}, kRisc), 1);
    EXPECT_EQ(aggiungi(QStringLiteral("4B1007"), {{8, "Sud", "S1", "4", "Selezione", "2", "Due"}}, QStringLiteral("Selezione")), 1);
    EXPECT_EQ(aggiungi(QStringLiteral("5A3C07"), {{9, "Sud", "S1", "4", "Selezione", "3", "Tre"}}, QStringLiteral("Selezione")), 1);
    const GrigliaIr g = PROGETTO_IN_GRIGLIA(QStringLiteral("5A3C07"));
    EXPECT_EQ(g.intestazioni, (QStringList{"    ID", "  Marca e Modello", "  Funzione del comando", "  Filtro", "  Valore", "  Nome"}));
    EXPECT_EQ(g.larghezze, (std::vector<int>{500, 3500, 2500, 1000, 1000, 2500}));
    ASSERT_EQ(g.righe.size(), 2u);
    EXPECT_EQ(g.righe[0], (QStringList{"1", "Nord CN20", kRisc, "1", "22", "22 gradi"}));
    EXPECT_EQ(g.righe[1], (QStringList{"3", "Sud S1", "Selezione", "2", "3", "Tre"}));
    const GrigliaIr vuota = PROGETTO_IN_GRIGLIA(QStringLiteral("6C0107"));
    EXPECT_TRUE(vuota.intestazioni.isEmpty());
    EXPECT_TRUE(vuota.righe.empty());
}

} // namespace
