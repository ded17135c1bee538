// Roller-shutter generation on a real project file: the time encodings, the links of both
// variants column by column, the hand-over to the module editor, what an earlier run and
// hand-made links become, and the refusals that keep a wrapped time byte out of the building.

#include "buslink/receive.h"
#include "links/data_fixture.h"
#include "links/link_record.h"
#include "links/module_lists.h"
#include "logic/scenario_generation.h"
#include "logic/shutter_generation.h"
#include "store/module_delete.h"
#include "moduleeditor/editor_state.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace logic;

namespace {

TEST(ShutterTimes, EncodingsAndLimitsFollowTheBytes) {
    const struct {
        int secondi;
        CoppiaTempo coppia;
    } estesi[] = {{0, {0, 0}}, {1, {0, 10}}, {12, {0, 120}}, {25, {0, 250}}, {26, {1, 0}}, {30, {1, 4}},
                  {35, {1, 9}}, {60, {1, 34}}, {255, {1, 229}}, {281, {1, 255}}};
    for (const auto& c : estesi) EXPECT_EQ(TEMPO_ESTESO(c.secondi), c.coppia) << c.secondi;

    const struct {
        int decimi;
        CoppiaTempo coppia;
    } ritardi[] = {{0, {0, 0}}, {200, {0, 200}}, {255, {0, 255}}, {256, {1, 0}}, {400, {1, 144}}, {511, {1, 255}}};
    for (const auto& c : ritardi) EXPECT_EQ(RITARDO_IN_DECIMI(c.decimi), c.coppia) << c.decimi;

    const struct {
        bool kx71;
        int moduli;
        int massimo;
    } limiti[] = {{true, 1, 60}, {true, 2, 51}, {true, 3, 25}, {true, 30, 1}, {false, 1, 60},
                  {false, 5, 60}, {false, 6, 51}, {false, 11, 25}, {false, 30, 8}};
    for (const auto& c : limiti) EXPECT_EQ(RITARDO_MASSIMO(c.kx71, c.moduli), c.massimo) << c.kx71 << " " << c.moduli;
}

class ShutterGeneration : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        for (const auto& [code, name] : {std::pair{"00A171", "Cucina"}, {"00A271", "Sala"}, {"00A373", "Bagno"},
                                         {"00B111", "Studio"}, {"00B212", "Camera"}, {"00B311", "Ingresso"}})
            module(QString::fromLatin1(code), QString::fromLatin1(name));
    }
    void TearDown() override {
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        DataProject::TearDown();
    }
    // The hand-over the editor finds at each call.
    struct Consegna {
        QString codice, corrente, tipo, scelto, modo;
        std::array<QString, 9> uscite, ingressi;
    };
    RinominaModulo registra() {
        return [this](const QString& codice) {
            consegne.push_back({codice, store::MODULO_CORRENTE, store::TIPO_MODULO, shell::TIPO_MODULO_SCELTO,
                                moduleeditor::MODO_TAPPARELLE, moduleeditor::TAPPARELLE_NOMI, moduleeditor::TAPPARELLE_NOMI_2});
        };
    }
    bool genera(const QString& modo, const std::vector<ModuloOrdinato>& ordine, int t, int d) {
        GenerazioneTapparelle g(modo, ordine, t, d);
        const bool ok = g.FASE4_ELABORA(registra(), [this](int c) { progresso.push_back(c); });
        contatore = g.CONTATORE_LINK;
        return ok;
    }
    // Columns of the stored links from `tx`, in ID order.
    QStringList linkDa(const QString& tx) const {
        return rows(QStringLiteral(
                        "SELECT identificativoRX, OUT_RX, IN_TX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, tempo_off1, "
                        "tempo_off2, tempo_asp1, tempo_asp2, Solo_se, settimana, coalesce(modo_col, '-'), coalesce(vacc, '-'), "
                        "coalesce(NOME_VOCALE, '-'), coalesce(num_wizard, '-'), coalesce(opzione_wizard, '-') "
                        "FROM associazioni WHERE identificativoTX = ? ORDER BY ID"),
                    {tx});
    }
    QString colonna(const QString& col, const QString& rx, const QString& tx) const {
        return rows(QStringLiteral("SELECT coalesce(%1, '-') FROM associazioni WHERE identificativoRX = ? AND identificativoTX = ?").arg(col),
                    {rx, tx})
            .join(',');
    }
    std::vector<Consegna> consegne;
    std::vector<int> progresso;
    int contatore = 0;
    testsupport::DialogRecorder dialogs;
};

const std::vector<ModuloOrdinato> kTre71{{"Cod  00A271", "Sala"}, {"Cod  00A171", "Cucina"}, {"Cod  00A373", "Bagno"}};

TEST_F(ShutterGeneration, Kx71WritesTenLinksPerModuleInTheGroupTA) {
    ASSERT_TRUE(genera(QStringLiteral("TAPP_71"), kTre71, 35, 20));
    EXPECT_EQ(rows("SELECT count(*), count(DISTINCT ID) FROM associazioni WHERE num_wizard = 'TA' AND opzione_wizard = '0' "
                   "AND PROG = 'Pg'"),
              QStringList{"30|30"});
    EXPECT_EQ(contatore, 60);
    ASSERT_EQ(progresso.size(), 33u);
    EXPECT_EQ(progresso[0], 10);
    EXPECT_EQ(progresso[2], 30) << "the renaming pass counts ten a module before any link";
    EXPECT_EQ(progresso[3], 31);

    // The second module of the order: its own points, the first module's 7, 8, 23 and 24.
    const QString common = "|251|%1|%2|%3|%4|%5|0|0|00000000|11100000|251|9|%6|TA|0";
    auto row = [&](const char* rx, const char* out, const char* in, const char* opz, const char* modo, const char* off,
                   const char* on1, const char* on2, const char* of1, const char* of2, const char* voce) {
        return QString::fromLatin1(rx) + "|" + out + "|" + in + "|" + opz + "|" + modo +
               common.arg(QString::fromLatin1(off), QString::fromLatin1(on1), QString::fromLatin1(on2), QString::fromLatin1(of1),
                          QString::fromLatin1(of2), QString::fromLatin1(voce));
    };
    EXPECT_EQ(linkDa("00A171/1"), QStringList{row("00A171/1", "1", "1", "n", "000000013", "8", "1", "9", "0", "0", "")});
    EXPECT_EQ(linkDa("00A171/9"), QStringList{row("00A171/1", "1", "9", "Q", "000000004", "9", "1", "9", "0", "0", "Cucina Sale")});
    EXPECT_EQ(linkDa("00A171/57"), (QStringList{row("00A271/7", "7", "57", "n", "000110001", "8", "0", "10", "0", "0", ""),
                                               row("00A171/1", "1", "57", "n", "000000011", "8", "1", "9", "0", "0", "")}));
    EXPECT_EQ(linkDa("00A171/2"), QStringList{row("00A171/2", "2", "2", "n", "000000013", "8", "1", "9", "0", "0", "")});
    EXPECT_EQ(linkDa("00A171/10"), QStringList{row("00A171/2", "2", "10", "Q", "000000004", "9", "1", "9", "0", "0", "Cucina Scende")});
    EXPECT_EQ(linkDa("00A171/58"), (QStringList{row("00A271/8", "8", "58", "n", "000110001", "8", "0", "10", "0", "0", ""),
                                               row("00A171/2", "2", "58", "n", "000000011", "8", "1", "9", "0", "0", "")}));
    // The sequence from the first module: delays grow by 20 s along the order (tenths in two bytes).
    EXPECT_EQ(linkDa("00A271/23"), (QStringList{row("00A271/1", "1", "23", "E", "000000002", "8", "1", "9", "0", "0", ""),
                                               row("00A171/1", "1", "23", "E", "000000002", "8", "1", "9", "0", "200", ""),
                                               row("00A373/1", "1", "23", "E", "000000002", "8", "1", "9", "1", "144", "")}));
    EXPECT_EQ(rows("SELECT identificativoRX || ':' || tempo_off1 || ',' || tempo_off2 FROM associazioni WHERE identificativoTX = "
                   "'00A271/24' ORDER BY ID"),
              (QStringList{"00A271/2:0,0", "00A171/2:0,200", "00A373/2:1,144"}));
    // Extended strings of type 71 receivers carry the time bytes from the read-back copies.
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE substr(PROG1, 1, 1) <> '_'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT Codice || '=' || coalesce(Modificato, '') FROM attive WHERE substr(Codice, 5, 1) = '7' ORDER BY ID"),
              (QStringList{"00A171=Pg", "00A271=Pg", "00A373=Pg"}));
}

TEST_F(ShutterGeneration, TheEditorIsHandedEachModuleWithItsNamesInOrder) {
    for (const char* modo : {"TAPP_71", "TAPP"}) {
        SCOPED_TRACE(modo);
        consegne.clear();
        const bool kx11 = QLatin1String(modo) == QLatin1String("TAPP");
        const std::vector<ModuloOrdinato> ordine =
            kx11 ? std::vector<ModuloOrdinato>{{"Cod  00B212", "Camera"}, {"Cod  00B111", "Studio"}} : kTre71;
        ASSERT_TRUE(genera(QString::fromLatin1(modo), ordine, 35, 1));
        ASSERT_EQ(consegne.size(), ordine.size());
        for (size_t k = 0; k < ordine.size(); ++k) {
            const Consegna& c = consegne[k];
            const QString codice = ordine[k].codice.mid(5), nome = ordine[k].nome, primo = ordine[0].nome;
            EXPECT_EQ(c.codice + c.corrente + c.tipo + c.scelto + c.modo, codice + codice + codice.mid(4, 2) + codice.mid(4, 2) + "TAPPARELLE");
            const std::array<QString, 9> uscite{QString(), nome + " Sale", nome + " Scende",
                                                kx11 ? nome + " primo colpo" : QString(),
                                                kx11 ? nome + " secondo colpo sale" : QString(),
                                                kx11 ? nome + " secondo colpo scende" : QString(), QString(),
                                                k == 0 ? primo + " apre tutto" : QString(), k == 0 ? primo + " chiude tutto" : QString()};
            EXPECT_EQ(c.uscite, uscite) << k;
            const std::array<QString, 9> ingressi{QString(), "Comando " + nome + " sale", "Comando " + nome + " scende"};
            EXPECT_EQ(c.ingressi, ingressi) << k;
        }
        EXPECT_TRUE(moduleeditor::MODO_TAPPARELLE.isEmpty());
    }
}

TEST_F(ShutterGeneration, Kx11WritesTwelveLinksPerModuleWithoutAGroup) {
    link("00C111/1", "00B111/5");  // a hand-made link the KX11 run does not touch
    ASSERT_TRUE(genera(QStringLiteral("TAPP"), {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}, {"Cod  00B311", "Ingresso"}},
                       40, 5));
    EXPECT_EQ(contatore, 66);
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard IS NULL OR num_wizard = ''"), QStringList{"37"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE coalesce(opzione_wizard, '') <> ''"), QStringList{"0"});

    // Module 2 of the order, every link in its order.
    const QString m = "00B212";
    const QStringList expected{
        "00B212/1|1|1|t|000000113|251|8|0|40|||||00100000|00000000|||Camera Sale||",
        "00B212/2|2|2|t|000000113|251|8|0|40|||||00100000|00000000|||Camera Scende||",
        "00B212/3|3|1|t|000000101|251|8|0|1|||||00000000|00000000|||||",
        "00B212/3|3|2|t|000000101|251|8|0|1|||||00000000|00000000|||||",
        "00B212/4|4|1|t|100010101|251|8|0|1|||||00100000|00000000|||||",
        "00B212/5|5|2|t|100010101|251|8|0|1|||||00100000|00000000|||||",
        "00B212/1|1|9|T|000000104|251|9|0|40|||||00000000|00000000|||||",
        "00B212/2|2|10|T|000000104|251|9|0|40|||||00000000|00000000|||||",
        "00B111/7|7|20|E|000010102|251|8|0|1|||||00000000|00000000|||||",
        "00B111/8|8|21|E|000010102|251|8|0|1|||||00000000|00000000|||||",
    };
    QStringList actual;
    for (int in : {1, 2, 9, 10, 20, 21}) actual += linkDa(m + "/" + QString::number(in));
    EXPECT_EQ(actual.size(), expected.size());
    for (const QString& e : expected) EXPECT_TRUE(actual.contains(e)) << e.toStdString() << "\n in " << actual.join("\n").toStdString();
    // ... and stored in the order of the table.
    EXPECT_EQ(rows("SELECT IN_TX || '>' || OUT_RX FROM associazioni WHERE identificativoRX LIKE '00B212/%' AND "
                   "identificativoTX LIKE '00B212/%' ORDER BY ID"),
              (QStringList{"1>1", "2>2", "1>3", "2>3", "1>4", "2>5", "9>1", "10>2"}));
    EXPECT_EQ(rows("SELECT identificativoRX || ':' || tempo_on2 || ',' || tempo_off2 || ',' || modo_ FROM associazioni "
                   "WHERE identificativoTX IN ('00B111/23', '00B111/24') ORDER BY ID"),
              (QStringList{"00B111/1:40,0,000000102", "00B111/2:40,0,000000102", "00B212/1:40,5,000000102",
                           "00B212/2:40,5,000000102", "00B311/1:40,10,000000102", "00B311/2:40,10,000000102"}));
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE identificativoTX = '00B111/5'"), QStringList{"1"});
}

TEST_F(ShutterGeneration, MotorTimesAndZeroDelayInBothVariants) {
    const struct {
        int t;
        const char* on71;
        const char* on11;
    } cases[] = {{25, "0,250", "0,25"}, {26, "1,0", "0,26"}, {255, "1,229", "0,255"}, {0, "0,0", "0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ASSERT_TRUE(genera(QStringLiteral("TAPP_71"), {{"Cod  00A171", "Cucina"}, {"Cod  00A271", "Sala"}}, c.t, 0));
        EXPECT_EQ(colonna("tempo_on1 || ',' || tempo_on2", "00A271/1", "00A171/23"), QString::fromLatin1(c.on71));
        EXPECT_EQ(colonna("tempo_off1 || ',' || tempo_off2", "00A271/1", "00A171/23"), "0,0");
        ASSERT_TRUE(genera(QStringLiteral("TAPP"), {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}}, c.t, 0));
        EXPECT_EQ(colonna("tempo_on1 || ',' || tempo_on2", "00B212/1", "00B111/23"), QString::fromLatin1(c.on11));
        EXPECT_EQ(colonna("coalesce(tempo_off2, '-')", "00B212/1", "00B111/23"), "0");
    }
    // Generating again replaced every link between the same points: never a duplicate.
    EXPECT_EQ(rows("SELECT count(*) FROM (SELECT 1 FROM associazioni GROUP BY identificativoRX, identificativoTX HAVING count(*) > 1)"),
              QStringList{"0"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"44"});
}

TEST_F(ShutterGeneration, OneModuleIsItsOwnFirstModule) {
    ASSERT_TRUE(genera(QStringLiteral("TAPP_71"), {{"Cod  00A373", "Bagno"}}, 35, 60));
    ASSERT_EQ(consegne.size(), 1u);
    EXPECT_EQ(consegne[0].uscite[7] + "|" + consegne[0].uscite[8], "Bagno apre tutto|Bagno chiude tutto");
    EXPECT_EQ(colonna("tempo_off1 || ',' || tempo_off2", "00A373/1", "00A373/23"), "0,0");
    EXPECT_EQ(colonna("IN_TX", "00A373/7", "00A373/57"), "57");
}

TEST_F(ShutterGeneration, AnEarlierGroupGoesFirstAndHandMadeLinksAreReplacedOrKept) {
    // An earlier "TA" link of a module not chosen now, a hand-made link between two points the
    // run links, and a comparator's second row ("R"), which is kept beside the new one.
    const int vecchio = link("00A373/1", "00A373/9", {{"num_wizard", "TA"}, {"modo_", "000000004"}});
    link("00A171/1", "00A171/9", {{"modo_", "000000001"}, {"NOME_VOCALE", "a mano"}});
    link("00A171/2", "00A171/10", {{"modo_", "00000000R"}, {"NOME_VOCALE", "comparatore"}});
    link("00C111/1", "00C111/2", {{"num_wizard", "7"}});
    ASSERT_TRUE(genera(QStringLiteral("TAPP_71"), {{"Cod  00A171", "Cucina"}}, 35, 1));

    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE ID = ?", {vecchio}), QStringList{"0"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE identificativoRX LIKE '00A373/%'"), QStringList{"0"})
        << "an earlier group's links are not regenerated for modules not chosen";
    EXPECT_EQ(colonna("NOME_VOCALE", "00A171/1", "00A171/9"), "Cucina Sale");
    EXPECT_EQ(colonna("NOME_VOCALE", "00A171/2", "00A171/10"), "comparatore,Cucina Scende");
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard = '7'"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard = 'TA'"), QStringList{"10"});
}

TEST_F(ShutterGeneration, NothingLeftInTheCurrentLinkReachesTheRows) {
    links::LINK_DATO13 = QStringLiteral("77");
    links::LINK_NOTEE = QStringLiteral("123");
    links::LINK_SPEC_9 = QStringLiteral("X");
    links::LINK_STGIU = QStringLiteral("44");
    links::LINK_MODO_COL = QStringLiteral("11111111");
    links::LINK_SELEZIONE = QStringLiteral("S");
    ASSERT_TRUE(genera(QStringLiteral("TAPP"), {{"Cod  00B111", "Studio"}}, 35, 1));
    EXPECT_EQ(rows("SELECT DISTINCT coalesce(dato13, '') || coalesce(notee, '') || coalesce(SPEC_9, '') || coalesce(stgiu, '') || "
                   "coalesce(modo_col, '') || coalesce(selezione, '') FROM associazioni"),
              QStringList{""});
}

TEST_F(ShutterGeneration, TimesTheBytesCannotCarryAreRefusedBeforeAnythingChanges) {
    const int earlier = link("00A373/1", "00A373/9", {{"num_wizard", "TA"}});
    const std::vector<ModuloOrdinato> sette11{{"Cod  00B111", "1"}, {"Cod  00B212", "2"}, {"Cod  00B311", "3"}, {"Cod  00B111", "4"},
                                              {"Cod  00B212", "5"}, {"Cod  00B311", "6"}, {"Cod  00B111", "7"}};
    const struct {
        const char* modo;
        std::vector<ModuloOrdinato> ordine;
        int d;
        bool programmazione;
        QString messaggio;
    } cases[] = {
        {"TAPP_71", kTre71, 26, false, store::TESTO_EXTRA(store::EXTRA_WIZ_RITARDO).arg("3", "25")},
        {"TAPP", sette11, 43, false, store::TESTO_EXTRA(store::EXTRA_WIZ_RITARDO).arg("7", "42")},
        {"TAPP_71", kTre71, 1, true, store::TESTO_EXTRA(store::EXTRA_WIZ_PROGRAMMAZIONE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modo);
        dialogs.clear();
        consegne.clear();
        buslink::PROGRAMMAZIONE_IN_CORSO = c.programmazione ? QStringLiteral("IN CORSO") : QString();
        EXPECT_FALSE(genera(QString::fromLatin1(c.modo), c.ordine, 35, c.d));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].prompt, c.messaggio);
        EXPECT_TRUE(consegne.empty()) << "no module was handed to the editor";
        EXPECT_EQ(rows("SELECT ID FROM associazioni"), QStringList{QString::number(earlier)});
    }
    // The largest delay that fits is taken: 25 s gives the last module 500 tenths, (1, 244).
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();
    ASSERT_TRUE(genera(QStringLiteral("TAPP_71"), kTre71, 35, 25));
    EXPECT_EQ(colonna("tempo_off1 || ',' || tempo_off2", "00A373/2", "00A271/24"), "1,244");
}

// A wizard that replaces the link between two points that is the measuring row of a comparator
// takes the setter's row with it in the same write: left alone it would be programmed as a setter
// of no comparator. (A setter's row is never replaced: it is kept beside the new link.) Another
// comparator and an ordinary link on a module the runs do not touch stay as they were. The
// scenario is one saved again on its host point, from which the comparator's row was made by hand
// (a new scenario takes a point no link reaches).
TEST_F(ShutterGeneration, ReplacingOneRowOfAComparatorTakesItsPartner) {
    module(QStringLiteral("00C111"));
    point("00C111", 9, "RELE", "Luce sala");
    point("00C111", 13, "RELE", "");
    point("00C111", 14, "RELE", "");
    const QString modoWizard = links::MODO_WIZARD;
    OggettoScenario cena;
    const auto salvaCena = [&cena] {
        links::MODO_WIZARD = QStringLiteral("SCENARI");
        links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
        RigheScenario righe(links::MODULI_SCENARI.size());
        for (size_t i = 1; i < links::MODULI_SCENARI.size(); ++i)
            if (links::MODULI_SCENARI[i][0] == QLatin1String("Luce sala")) righe[i].on = true;
        return SALVA_SCENARIO(links::MODO_WIZARD, QStringLiteral("Cena"), cena, links::MODULI_SCENARI, righe) == EsitoScenario::Salvato;
    };
    const struct {
        const char* strada;
        const char *rx, *tx;  // the pair the run writes, first a comparator's measuring row
        std::function<bool()> genera;
        std::function<void()> prima;  // before the comparator is made
    } cases[] = {
        {"KX71", "00A171/1", "00A171/9",
         [this] { return genera(QStringLiteral("TAPP_71"), {{"Cod  00A171", "Cucina"}}, 35, 1); }, [] {}},
        {"KX11", "00B111/2", "00B111/10",
         [this] { return genera(QStringLiteral("TAPP"), {{"Cod  00B111", "Studio"}}, 35, 1); }, [] {}},
        {"a scenario", "00C111/1", "00C111/21", salvaCena,
         [&] {
             cena = OggettoScenario{};
             ASSERT_TRUE(salvaCena());
             ASSERT_EQ(cena.allocato + "/" + cena.ris2, "00C111/5");
             store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
         }},
    };
    // The measuring row, then the setter's row right after it.
    const auto comparatore = [this](const QString& rx, const QString& misura, const QString& livello) {
        link(rx, misura, {{"modo_", "010000001"}, {"giorno", "004"}});
        link(rx, livello, {{"modo_", "01000000R"}, {"giorno", "003"}});
    };
    const auto altre = [this] {
        return rows("SELECT * FROM associazioni WHERE identificativoRX LIKE '00A373/%' ORDER BY ID");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strada);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));
        c.prima();
        if (HasFatalFailure()) return;
        const QString rx = QString::fromLatin1(c.rx), tx = QString::fromLatin1(c.tx);
        const QString partner = QStringLiteral("00B311/6");
        comparatore(rx, tx, partner);
        comparatore("00A373/2", "00A271/4", "00B311/5");
        link("00A373/3", "00A271/4", {{"modo_", "000000001"}, {"giorno", "000"}});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        const QStringList prima = altre();

        ASSERT_TRUE(c.genera());
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE identificativoRX = ? AND identificativoTX = ?", {rx, partner}),
                  QStringList{"0"})
            << "the other row of the comparator went with the replaced one";
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE identificativoRX = ? AND identificativoTX = ?", {rx, tx}),
                  QStringList{"1"});
        EXPECT_EQ(rows("SELECT coalesce(Modificato, '') FROM attive WHERE Codice = ?", {rx.left(6)}), QStringList{"Pg"});
        EXPECT_EQ(altre(), prima);
        EXPECT_EQ(rows("SELECT coalesce(Modificato, '') FROM attive WHERE Codice = '00A373'"), QStringList{""});
    }
    links::MODO_WIZARD = modoWizard;
}

// The link pass fails after its first links (a trigger refuses one row midway): the links an
// earlier run generated are all there as they were, their modules' marks too, and no row of the
// failed run is. The KX71 run had deleted the earlier group first, the KX11 run had replaced the
// links between the same points.
TEST_F(ShutterGeneration, ALinkPassFailingMidwayLeavesTheEarlierLinksWhole) {
    const struct {
        const char* modo;
        std::vector<ModuloOrdinato> ordine;
        const char* rifiutato;  // the new row the trigger refuses
    } cases[] = {
        {"TAPP_71", kTre71, "NEW.IN_TX = '57'"},  // the third link of the first module
        {"TAPP", {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}}, "NEW.IN_TX = '9'"},  // the seventh
    };
    const auto tabelle = [this] {
        return rows("SELECT * FROM associazioni ORDER BY ID") + rows("SELECT * FROM attive ORDER BY ID");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modo);
        ASSERT_TRUE(genera(QString::fromLatin1(c.modo), c.ordine, 35, 1));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        const QStringList prima = tabelle();
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON associazioni WHEN %1 "
                                                  "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")
                                       .arg(QLatin1String(c.rifiutato)));
        dialogs.clear();
        const std::vector<ModuloOrdinato> rovescio(c.ordine.rbegin(), c.ordine.rend());
        EXPECT_FALSE(genera(QString::fromLatin1(c.modo), rovescio, 40, 2));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_WIZ_NON_SALVATO)));
        EXPECT_EQ(tabelle(), prima);
        store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    }
}

// The renaming goes through the module editor, which the installer may be left with (a refused
// save): a module of the order deleted there before the links are written gets none, nor does
// any other module of the run, whose links hang on the whole order; the installer is told.
TEST_F(ShutterGeneration, AModuleDeletedDuringTheRenamingGetsNoLinks) {
    const struct {
        const char* modo;
        std::vector<ModuloOrdinato> ordine;
        const char* cancellato;
    } cases[] = {
        {"TAPP_71", kTre71, "00A171"},
        {"TAPP", {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}}, "00B111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modo);
        const QString cancellato = QString::fromLatin1(c.cancellato);
        const QStringList prima = rows("SELECT * FROM associazioni ORDER BY ID");
        dialogs.clear();
        GenerazioneTapparelle g(QString::fromLatin1(c.modo), c.ordine, 35, 1);
        const bool fatto = g.FASE4_ELABORA([&](const QString& codice) {
            // The last module's editor: the installer deletes another module of the order there.
            if (codice == c.ordine.back().codice.mid(5)) {
                ASSERT_TRUE(store::CANCELLA_MODULO(cancellato));
            }
        });
        EXPECT_FALSE(fatto);
        EXPECT_EQ(rows("SELECT * FROM associazioni ORDER BY ID"), prima);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_TAPP_MODULI_SPARITI).arg(cancellato));
    }
}

// A scenario or path lives on a host point of its module, and its key runs its links from that
// point's virtual input. A shutter run takes the points its renames name and every point its links
// reach: one of them that hosts a live object is refused before anything is handed to the editor
// or written, naming the object and its point; a hosted point the run does not take stays the
// object's, and the run goes on beside it.
class ShutterHosts : public ShutterGeneration {
protected:
    // Inputs 1 to 8 and outputs 1 to 8 (fields 9 to 16) of `code`, the outputs named "<code> luce
    // <n>" but those whose fields are listed, left free for an object's point. An output's wire
    // number is its field + `filo` (field - 8 unless told).
    void punti(const QString& code, std::initializer_list<int> liberi, int filo = -8) {
        for (int campo = 1; campo <= 16; ++campo) {
            const bool libero = std::find(liberi.begin(), liberi.end(), campo) != liberi.end();
            const bool ingresso = campo <= 8;
            point(code, campo, ingresso ? QStringLiteral("INPUT") : QStringLiteral("RELE"),
                  ingresso || libero ? QString() : code + QStringLiteral(" luce ") + QString::number(campo - 8),
                  {{"numero_filo", QString::number(ingresso ? campo : campo + filo)}});
        }
    }
    // Object `nome` of kind `modo` saved as the scenario wizard saves it, driving output 1 of
    // `code`: its point is the first free one of 13 to 16 of that module.
    OggettoScenario oggetto(const QString& modo, const QString& nome, const QString& code) {
        const QString modoWizard = links::MODO_WIZARD;
        links::ELENCO_MODULI_SCENARI(modo);
        RigheScenario righe(links::MODULI_SCENARI.size());
        for (size_t i = 1; i < links::MODULI_SCENARI.size(); ++i)
            if (links::MODULI_SCENARI[i][0] == code + QStringLiteral(" luce 1")) righe[i].on = true;
        OggettoScenario o;
        EXPECT_EQ(SALVA_SCENARIO(modo, nome, o, links::MODULI_SCENARI, righe), EsitoScenario::Salvato);
        links::MODO_WIZARD = modoWizard;
        return o;
    }
    QString messaggio(const QString& modulo, int uscita, const QString& nome) const {
        return store::TESTO_EXTRA(store::EXTRA_TAPP_PUNTO_OSPITE).arg(modulo, QString::number(uscita), nome);
    }
    // A project of its own for each row of a table: the modules of `ordine` and the object's
    // `ospite`, whose `liberi` points are left free and whose outputs' wires are field + `filo`.
    void daCapo(const std::vector<ModuloOrdinato>& ordine, const QString& ospite, std::initializer_list<int> liberi, int filo = -8) {
        for (const char* t : {"nick", "associazioni", "wizz"}) store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const ModuloOrdinato& m : ordine)
            if (m.codice.mid(5) != ospite) punti(m.codice.mid(5), {});
        punti(ospite, liberi, filo);
    }
};

TEST_F(ShutterHosts, ARunThatWouldTakeAnObjectsPointIsRefusedBeforeAnythingChanges) {
    const struct {
        const char* what;
        const char* modo;
        std::vector<ModuloOrdinato> ordine;
        const char* ospite;             // the module the object lives on
        std::initializer_list<int> liberi;  // its free points
        const char* tipo;
        int uscita;                      // the object's output
        QString rifiuto;                 // the module as the message names it, empty: the run goes on
        int filo = -8;                   // the host's output wires are field + filo
    } cases[] = {
        {"KX11: the second tap's down output of the only module", "TAPP", {{"Cod  00B111", "Quadro"}}, "00B111",
         {13, 14, 15, 16}, "SCENARI", 5, "Quadro (00B111)"},
        {"KX11: a path on the second tap's down output of the second module", "TAPP",
         {{"Cod  00B212", "Camera"}, {"Cod  00B111", "Studio"}}, "00B111", {13, 14}, "PERCORSI", 5, "Studio (00B111)"},
        {"KX11: the close-all output of the first module", "TAPP", {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}},
         "00B111", {16}, "SCENARI", 8, "Studio (00B111)"},
        {"KX71: the open-all output of the only module", "TAPP_71", {{"Cod  00A271", "Quadro"}}, "00A271", {15, 16},
         "SCENARI", 7, "Quadro (00A271)"},
        {"KX71: the close-all output of the first module", "TAPP_71", {{"Cod  00A271", "Sala"}, {"Cod  00A171", "Cucina"}},
         "00A271", {16}, "PERCORSI", 8, "Sala (00A271)"},
        {"KX71: the open-all output of a module that is not first", "TAPP_71",
         {{"Cod  00A171", "Cucina"}, {"Cod  00A271", "Sala"}}, "00A271", {15, 16}, "SCENARI", 7, {}},
        {"KX11: output 6 is no shutter's", "TAPP", {{"Cod  00B111", "Quadro"}}, "00B111", {14}, "SCENARI", 6, {}},
        {"KX11: output 7 of a module that is not first", "TAPP", {{"Cod  00B212", "Camera"}, {"Cod  00B111", "Studio"}},
         "00B111", {15}, "SCENARI", 7, {}},
        // Output wires other than field - 8: the links the run would write do not reach the
        // object's point, the output the renaming names is that point all the same.
        {"KX11: the second tap's down output, wires numbered as the fields", "TAPP", {{"Cod  00B111", "Quadro"}}, "00B111",
         {13, 14, 15, 16}, "SCENARI", 5, "Quadro (00B111)", 0},
        {"KX71: the open-all output, wires numbered as the fields", "TAPP_71", {{"Cod  00A271", "Quadro"}}, "00A271", {15, 16},
         "SCENARI", 7, "Quadro (00A271)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ospite = QString::fromLatin1(c.ospite);
        daCapo(c.ordine, ospite, c.liberi, c.filo);
        const OggettoScenario o = oggetto(QString::fromLatin1(c.tipo), QStringLiteral("Cena"), ospite);
        ASSERT_EQ(o.allocato + "/" + o.ris2, ospite + "/" + QString::number(c.uscita));
        const QStringList collegamenti = rows("SELECT * FROM associazioni ORDER BY ID");
        const QStringList punto = rows("SELECT * FROM nick WHERE codice = ? AND campo = ?", {ospite, QString::number(c.uscita + 8)});
        dialogs.clear();
        consegne.clear();

        const bool fatto = genera(QString::fromLatin1(c.modo), c.ordine, 35, 1);
        EXPECT_EQ(rows("SELECT * FROM nick WHERE codice = ? AND campo = ?", {ospite, QString::number(c.uscita + 8)}), punto);
        // The object's links are its own: none of the run's leaves its point or reaches it.
        const QString uscita = ospite + "/" + QString::number(c.uscita), evento = ospite + "/" + QString::number(c.uscita + 16);
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE (identificativoRX = ? OR identificativoTX = ?) AND num_wizard IS NOT ?",
                       {uscita, evento, o.numero}),
                  QStringList{"0"});
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard = ?", {o.numero}),
                  QStringList{QString::number(collegamenti.size())});
        if (c.rifiuto.isEmpty()) {
            EXPECT_TRUE(fatto);
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(consegne.size(), c.ordine.size());
            continue;
        }
        EXPECT_FALSE(fatto);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].prompt, messaggio(c.rifiuto, c.uscita, QStringLiteral("Cena")));
        EXPECT_TRUE(consegne.empty()) << "no module was handed to the editor";
        EXPECT_EQ(rows("SELECT * FROM associazioni ORDER BY ID"), collegamenti);
    }
}

// The renaming goes through the module editor, which waits, and another window may save a
// scenario meanwhile: a module is asked again right before it is handed to the editor, and the
// whole order right before the links are written.
TEST_F(ShutterHosts, AnObjectSavedDuringTheRenamingIsCaughtBeforeItsModuleOrTheWrite) {
    const struct {
        const char* what;
        const char* modo;
        std::vector<ModuloOrdinato> ordine;
        const char* durante;  // the module in whose editor the object is saved
        const char* ospite;
        int uscita;
        size_t consegnati;    // modules handed to the editor
        const char* modulo;   // as the message names it
    } cases[] = {
        {"KX11: on a module still to be renamed", "TAPP", {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}}, "00B111",
         "00B212", 5, 1, "Camera (00B212)"},
        {"KX11: on the last module, in its own editor", "TAPP", {{"Cod  00B111", "Studio"}, {"Cod  00B212", "Camera"}}, "00B212",
         "00B212", 5, 2, "Camera (00B212)"},
        {"KX71: on the first module, in the last editor", "TAPP_71", {{"Cod  00A271", "Sala"}, {"Cod  00A171", "Cucina"}},
         "00A171", "00A271", 7, 2, "Sala (00A271)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ospite = QString::fromLatin1(c.ospite);
        daCapo(c.ordine, ospite, {c.uscita + 8});
        dialogs.clear();
        consegne.clear();
        OggettoScenario o;
        GenerazioneTapparelle g(QString::fromLatin1(c.modo), c.ordine, 35, 1);
        const RinominaModulo registrato = registra();
        const bool fatto = g.FASE4_ELABORA([&](const QString& codice) {
            registrato(codice);
            if (codice == QLatin1String(c.durante)) o = oggetto(QStringLiteral("SCENARI"), QStringLiteral("Cena"), ospite);
        });
        EXPECT_FALSE(fatto);
        EXPECT_EQ(o.allocato + "/" + o.ris2, ospite + "/" + QString::number(c.uscita));
        EXPECT_EQ(consegne.size(), c.consegnati);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].prompt, messaggio(QString::fromLatin1(c.modulo), c.uscita, QStringLiteral("Cena")));
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard IS NOT ?", {o.numero}), QStringList{"0"})
            << "no link of the run was written";
    }
}

} // namespace
