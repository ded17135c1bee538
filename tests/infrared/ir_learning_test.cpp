// Learning a code without a window: the head's stream into the capture list, the end of a
// capture, the classing and the encoder.

#include "infrared/ir_learning.h"

#include <gtest/gtest.h>

#include <vector>

using infrared::ApprendimentoIr;
using infrared::EsitoCattura;

namespace {

// An armed capture fed the bytes one at a time.
void alimenta(ApprendimentoIr& a, const std::vector<int>& bytes) {
    for (int b : bytes) a.ricevi(b);
}

// Entries 1 to NUMERO_VOCI_IR ("" for a hole).
std::vector<QString> voci(const ApprendimentoIr& a) {
    std::vector<QString> v;
    for (int i = 1; i <= a.NUMERO_VOCI_IR; ++i) v.push_back(a.voce(i));
    return v;
}

// A stream of pulses as the head sends them: carrier 210, a second byte 1, then for each pulse
// a zero byte, the mark (in 255-pieces when long) and the gap's high and low bytes.
std::vector<int> flusso(const std::vector<std::pair<int, int>>& impulsi) {
    std::vector<int> b = {210, 1};
    for (auto [m, g] : impulsi) {
        while (m >= 255) {
            b.insert(b.end(), {0, 255});
            m -= 255;
        }
        b.insert(b.end(), {0, m, 128 + g / 256, g % 256});
    }
    return b;
}

struct CasoFlusso {
    const char* nome;
    std::vector<int> bytes;
    std::vector<QString> attese;
    int errori;
};

void PrintTo(const CasoFlusso& c, std::ostream* os) { *os << c.nome; }

class FlussoTesta : public ::testing::TestWithParam<CasoFlusso> {};

TEST_P(FlussoTesta, DiventaLeVociDellaLista) {
    const auto& c = GetParam();
    ApprendimentoIr a;
    a.arma();
    alimenta(a, c.bytes);
    EXPECT_EQ(voci(a), c.attese);
    EXPECT_EQ(a.erroriLettura, c.errori);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FlussoTesta,
    ::testing::Values(
        CasoFlusso{"marche_e_pause", {210, 1, 0, 23, 128, 22, 0, 69, 135, 8}, {"E23", "B22", "E69", "B1800"}, 0},
        CasoFlusso{"emissione_lunga_un_pezzo", {210, 1, 0, 255, 0, 100}, {"E355"}, 0},
        CasoFlusso{"emissione_lunga_due_pezzi", {210, 1, 0, 255, 0, 255, 0, 10}, {"E520"}, 0},
        CasoFlusso{"byte_alto_basso_conta_zero", {210, 1, 0, 23, 5, 40}, {"E23", "B40"}, 0},
        CasoFlusso{"pausa_3000_presa", {210, 1, 0, 23, 139, 184}, {"E23", "B3000"}, 0},
        CasoFlusso{"pausa_3001_buco_poi_si_prosegue", {210, 1, 0, 23, 139, 185, 0, 30, 128, 50},
                   {"E23", "", "E30", "B50"}, 1},
        CasoFlusso{"pausa_1_buco", {210, 1, 0, 23, 128, 1}, {"E23", ""}, 1},
        CasoFlusso{"doppio_zero_buco", {210, 1, 0, 0, 23, 128, 22}, {"", "E23", "B22"}, 1},
        CasoFlusso{"emissione_1_buco_poi_la_pausa", {210, 1, 0, 1, 128, 22, 0, 30, 128, 40},
                   {"", "B22", "E30", "B40"}, 1},
        // A gap that is a multiple of 256 has low byte 0: it is the gap's, not a separator.
        CasoFlusso{"pausa_multipla_di_256", {210, 1, 0, 23, 130, 0, 0, 40, 129, 0}, {"E23", "B512", "E40", "B256"}, 0},
        // A zero where the gap's high byte is due: the mark had no gap, the next pulse starts.
        CasoFlusso{"emissione_senza_pausa", {210, 1, 0, 23, 0, 40, 128, 30}, {"E23", "E40", "B30"}, 0},
        CasoFlusso{"secondo_byte_zero_apre_il_primo_impulso", {210, 0, 23, 128, 22}, {"E23", "B22"}, 0},
        // A first byte of 0 is no carrier: it is read as a mark of 0, a read error.
        CasoFlusso{"primo_byte_zero_senza_portante_errore", {0, 0, 23, 128, 22}, {"", "E23", "B22"}, 1},
        CasoFlusso{"rumore_tra_gli_impulsi_saltato", {210, 1, 0, 23, 128, 22, 77, 99, 0, 40, 128, 30},
                   {"E23", "B22", "E40", "B30"}, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CatturaIr, EmissioneOltre32767Intera) {
    ApprendimentoIr a;
    a.arma();
    alimenta(a, flusso({{130 * 255 + 10, 40}}));
    EXPECT_EQ(voci(a), (std::vector<QString>{"E33160", "B40"}));
}

TEST(CatturaIr, PortantiDalPrimoByte) {
    struct Caso { int byte; int a; int b; };
    for (const Caso& c : {Caso{210, 55, 84}, Caso{255, 67, 102}, Caso{1, 0, 1}}) {
        ApprendimentoIr a;
        a.arma();
        a.ricevi(c.byte);
        EXPECT_EQ(a.PORTANTE_A, QString::number(c.a)) << c.byte;
        EXPECT_EQ(a.PORTANTE_B, QString::number(c.b)) << c.byte;
        EXPECT_EQ(a.portante, c.byte);
    }
    // A first byte of 0 is no carrier: the earlier carrier stays, also across AZZERA.
    ApprendimentoIr a;
    a.arma();
    a.ricevi(210);
    a.arma();
    alimenta(a, {0, 0, 23});
    EXPECT_EQ(a.PORTANTE_A, "55");
    EXPECT_EQ(a.PORTANTE_B, "84");
}

TEST(CatturaIr, SenzaPortanteLaCatturaEErrataEdEsceSenzaCodice) {
    std::vector<std::pair<int, int>> impulsi;
    for (int i = 0; i < 12; ++i) impulsi.push_back({21, i % 2 ? 64 : 21});
    ApprendimentoIr a;
    a.arma();
    alimenta(a, flusso(impulsi));
    ASSERT_EQ(a.fineCattura(), EsitoCattura::Analizzata);
    // The same key, but the head measured no carrier: the carrier of the capture before must not
    // make it a code.
    std::vector<int> senza = flusso(impulsi);
    senza[0] = 0;
    a.arma();
    alimenta(a, senza);
    EXPECT_EQ(a.fineCattura(), EsitoCattura::Errata);
    EXPECT_FALSE(a.codicePronto());
    EXPECT_EQ(a.NUMERO_VOCI_IR, 25);
}

TEST(CatturaIr, ByteSenzaCatturaArmataNonArrivanoAllaLista) {
    ApprendimentoIr a;
    alimenta(a, {210, 1, 0, 23, 128, 22});
    EXPECT_EQ(a.NUMERO_VOCI_IR, 0);
    EXPECT_EQ(a.BYTE_RICEVUTI_IR, 0);
    a.arma();
    alimenta(a, {210, 1, 0, 23, 128, 22});
    a.fineCattura();
    alimenta(a, {0, 40, 128, 30});
    EXPECT_EQ(voci(a), (std::vector<QString>{"E23", "B22"}));
}

TEST(CatturaIr, OgniCatturaSiLeggeComeLaPrima) {
    // The previous capture stopped between a gap's high and low byte, and inside a long mark.
    for (const std::vector<int>& prima : {std::vector<int>{210, 1, 0, 23, 130}, std::vector<int>{210, 1, 0, 255}}) {
        ApprendimentoIr a;
        a.arma();
        alimenta(a, prima);
        a.fineCattura();
        a.arma();
        alimenta(a, {210, 0, 23, 128, 22});
        EXPECT_EQ(voci(a), (std::vector<QString>{"E23", "B22"}));
        EXPECT_EQ(a.erroriLettura, 0);
    }
}

TEST(CatturaIr, OltreMilleVociLaCatturaETroppoLunga) {
    ApprendimentoIr a;
    a.arma();
    alimenta(a, flusso(std::vector<std::pair<int, int>>(500, {23, 40})));
    EXPECT_EQ(a.NUMERO_VOCI_IR, 1000);
    EXPECT_FALSE(a.troppoLunga);
    alimenta(a, {0, 23, 128, 40});
    EXPECT_EQ(a.NUMERO_VOCI_IR, 1000);
    EXPECT_TRUE(a.troppoLunga);
    EXPECT_EQ(a.voce(1000), "B40");
    EXPECT_EQ(a.fineCattura(), EsitoCattura::Analizzata);
}

// The end of a capture: what is classed and encoded, and what never is.
TEST(FineCatturaIr, SoloUnaCatturaIntegraDiAlmenoDieciVoci) {
    struct Caso {
        const char* nome;
        std::vector<int> bytes;
        EsitoCattura esito;
    };
    const std::vector<std::pair<int, int>> cinque(5, {23, 40});
    auto nove = flusso(cinque);
    nove.resize(nove.size() - 2);  // the last mark without its gap
    auto conBuco = flusso(cinque);
    conBuco[conBuco.size() - 2] = 139, conBuco.back() = 185;  // the last gap 3001
    auto dodiciConBuco = flusso(std::vector<std::pair<int, int>>(6, {23, 40}));
    dodiciConBuco[3] = 1;  // the first mark 1
    for (const Caso& c : {Caso{"nove", nove, EsitoCattura::Breve},
                          Caso{"dieci", flusso(cinque), EsitoCattura::Analizzata},
                          Caso{"dieci_con_buco_in_fondo", conBuco, EsitoCattura::Errata},
                          Caso{"dodici_con_buco_in_testa", dodiciConBuco, EsitoCattura::Errata}}) {
        infrared::CONTATORE_IR = "5";
        ApprendimentoIr a;
        a.arma();
        alimenta(a, c.bytes);
        EXPECT_EQ(a.fineCattura(), c.esito) << c.nome;
        EXPECT_FALSE(a.ACQUISIZIONE_IN_CORSO);
        EXPECT_EQ(a.codicePronto(), c.esito == EsitoCattura::Analizzata) << c.nome;
        if (c.esito == EsitoCattura::Analizzata) {
            EXPECT_EQ(a.TESTATA_IR[1], "0000375400170000") << c.nome;
            EXPECT_EQ(infrared::CONTATORE_IR, "6");
            // Arming again drops it: a later capture that fails leaves nothing to save.
            a.arma();
            EXPECT_FALSE(a.codicePronto());
            EXPECT_TRUE(a.CAMPI_SEQUENZA[1].isEmpty());
        } else {
            // Nothing was encoded: no header, no field, the slot counter unmoved.
            EXPECT_TRUE(a.TESTATA_IR[1].isEmpty()) << c.nome;
            EXPECT_TRUE(a.CAMPI_SEQUENZA[1].isEmpty()) << c.nome;
            EXPECT_EQ(infrared::CONTATORE_IR, "5") << c.nome;
        }
    }
}

// Classing on a list set directly (marks and gaps in list order).
void riempi(ApprendimentoIr& a, const std::vector<QString>& lista) {
    a.AZZERA();
    for (size_t i = 0; i < lista.size(); ++i) a.SEQUENZA_IR[i + 1] = lista[i];
    a.NUMERO_VOCI_IR = int(lista.size());
}

TEST(ClassiIr, EmissioniPiuRecentiPrimaEMediaArrotondataAlPari) {
    ApprendimentoIr a;
    riempi(a, {"E20", "B500", "E21", "B500", "E22", "B500", "E20", "B1000", "E60", "B500", "E61"});
    a.ANALIZZA_IMPULSI();
    EXPECT_EQ(a.VALORI_EMISSIONE, (std::array<QString, 6>{"", "61", "60", "22", "21", "20"}));
    EXPECT_EQ(a.CLASSI_EMISSIONE, (std::array<QString, 5>{"", "60", "21", "", ""}));
    EXPECT_EQ(a.CLASSI_PAUSA, (std::array<QString, 7>{"", "1000", "500", "", "", "", ""}));
    EXPECT_EQ(a.emissioneMinima, 20);
    EXPECT_EQ(a.pausaMinima, 500);
    EXPECT_EQ(a.voce(1), "E21");
    EXPECT_EQ(a.voce(9), "E60");
    EXPECT_EQ(a.voce(11), "E60");
    // One pass over the 1000 positions for each candidate, also for those that found a class
    // already: four mark slots and two gap slots.
    EXPECT_EQ(a.CONTATORE_MEDIA, (4 + 2) * 1000);
}

TEST(ClassiIr, SettimaMediaDellePauseNonDiventaClasse) {
    ApprendimentoIr a;
    riempi(a, {"E20", "B100", "E20", "B200", "E20", "B300", "E20", "B400", "E20", "B500", "E20", "B600", "E20", "B700"});
    a.ANALIZZA_IMPULSI();
    EXPECT_EQ(a.CLASSI_PAUSA, (std::array<QString, 7>{"", "700", "600", "500", "400", "300", "200"}));
    EXPECT_EQ(a.voce(2), "B100");
    // Its entries match no class: no digit for them.
    a.COSTANTI();
    a.NOME_APPARATO();
    a.PREPARA2();
    EXPECT_EQ(a.CAMPI_SEQUENZA[1], "8858483828180" + QString(18, '0'));
}

TEST(ClassiIr, CandidatoSenzaVociSaltatoSenzaDivisionePerZero) {
    // 23 goes into the class of 20, then 20 into that of 19: the reference 23 finds nothing.
    ApprendimentoIr a;
    riempi(a, {"E23", "E15", "E17", "E20"});
    a.ANALIZZA_IMPULSI();
    EXPECT_EQ(a.CLASSI_EMISSIONE, (std::array<QString, 5>{"", "20", "19", "15", ""}));
    EXPECT_EQ(a.voce(1), "E19");
    EXPECT_EQ(a.voce(2), "E15");
    // The skipped candidate still counts its pass in the progress.
    EXPECT_EQ(a.CONTATORE_MEDIA, 4 * 1000);
}

TEST(ClassiIr, AvanzamentoPerOgniPosizione) {
    ApprendimentoIr a;
    riempi(a, {"E23", "B40"});
    std::vector<int> contatori;
    std::vector<QString> mostrate;
    a.avanzamento = [&](int pos, const QString& voce, int contatore) {
        if (pos <= 3) mostrate.push_back(voce);
        contatori.push_back(contatore);
    };
    a.ANALIZZA_IMPULSI();
    // Every position is shown, the empty ones too, once per pass.
    EXPECT_EQ(mostrate, (std::vector<QString>{"E23", "B40", "", "E23", "B40", ""}));
    ASSERT_EQ(contatori.size(), 2000u);
    EXPECT_EQ(contatori.front(), 1);
    EXPECT_EQ(contatori.back(), 2000);
}

// The encoder on lists of n entries alternating E23 and B22, with those two classes.
void lista(ApprendimentoIr& a, int n) {
    a.AZZERA();
    for (int i = 1; i <= n; ++i) a.SEQUENZA_IR[size_t(i)] = i % 2 ? "E23" : "B22";
    a.NUMERO_VOCI_IR = n;
    a.CLASSI_EMISSIONE[1] = "23";
    a.CLASSI_PAUSA[1] = "22";
}

void codifica(ApprendimentoIr& a) {
    a.COSTANTI();
    a.NOME_APPARATO();
    a.PREPARA2();
}

TEST(CodificaIr, IntestazioneDellEsempio) {
    ApprendimentoIr a;
    a.PORTANTE_A = "55";
    a.PORTANTE_B = "84";
    a.CLASSI_EMISSIONE = {"", "23", "69", "", ""};
    a.CLASSI_PAUSA = {"", "22", "67", "1800", "", "", ""};
    for (auto [i, v] : std::vector<std::pair<int, QString>>{{1, "E23"}, {2, "B22"}, {3, "E23"}, {4, "B67"}, {5, "E69"}, {6, "B1800"}})
        a.SEQUENZA_IR[size_t(i)] = v;
    codifica(a);
    const auto c = a.codice();
    EXPECT_EQ(c[0], "0000375400170045");
    EXPECT_EQ(c[1], QString(16, '0'));
    EXPECT_EQ(c[2], "0016004307080000");
    EXPECT_EQ(c[3], QString(12, '0') + "    ");
    EXPECT_TRUE(c[4].startsWith("808192"));
}

TEST(CodificaIr, ValoriFuoriCampoScrittiAZero) {
    ApprendimentoIr a;
    a.PORTANTE_A = "300";
    a.PORTANTE_B = "";
    a.CLASSI_EMISSIONE = {"", "65536", "", "", ""};
    a.CLASSI_PAUSA = {"", "65535", "", "", "", "", "3"};
    a.COSTANTI();
    EXPECT_EQ(a.TESTATA_IR[1], "0000000000000000");
    EXPECT_EQ(a.TESTATA_IR[3], "FFFF000000000000");
    EXPECT_EQ(a.TESTATA_IR[4], "000000030000    ");
}

TEST(CodificaIr, GruppiDiCampiEContatore) {
    struct Caso {
        int voci;
        int campi;   // fields built
        int passi;   // CONTATORE_IR steps
    };
    for (const Caso& c : {Caso{10, 4, 1}, Caso{128, 4, 1}, Caso{129, 8, 1}, Caso{384, 12, 1}, Caso{385, 16, 1},
                          Caso{512, 16, 1}, Caso{513, 20, 2}, Caso{700, 24, 2}, Caso{896, 28, 2}, Caso{1000, 32, 2}}) {
        infrared::CONTATORE_IR = "";
        ApprendimentoIr a;
        lista(a, c.voci);
        codifica(a);
        EXPECT_EQ(a.NUMERO_CAMPI, c.campi) << c.voci;
        EXPECT_EQ(infrared::CONTATORE_IR, QString::number(c.passi)) << c.voci;
        const auto codice = a.codice();
        // Every built field has its 32 digits, whatever is past the end reads "0".
        QString cifre;
        for (int f = 1; f <= c.campi; ++f) {
            EXPECT_EQ(a.CAMPI_SEQUENZA[size_t(f)].size(), 32) << c.voci << " campo " << f;
            cifre += a.CAMPI_SEQUENZA[size_t(f)];
        }
        for (int i = 0; i < cifre.size(); ++i)
            ASSERT_EQ(cifre.at(i), i >= c.voci ? u'0' : (i % 2 ? u'0' : u'8')) << c.voci << " voce " << i + 1;
        for (int f = c.campi + 1; f <= infrared::CAMPI_IR; ++f) EXPECT_TRUE(a.CAMPI_SEQUENZA[size_t(f)].isEmpty());
        for (int f = 1; f <= 20; ++f)
            EXPECT_EQ(codice[size_t(f + 3)], a.CAMPI_SEQUENZA[size_t(f)]);
    }
}

TEST(CodificaIr, CodiceCortoDopoUnoLungoLasciaVuotiICampiSeguenti) {
    infrared::CONTATORE_IR = "0";
    ApprendimentoIr a;
    lista(a, 300);
    codifica(a);
    EXPECT_EQ(a.NUMERO_CAMPI, 12);
    lista(a, 100);
    codifica(a);
    const auto c = a.codice();
    EXPECT_FALSE(c[7].isEmpty());
    for (size_t f = 8; f < 24; ++f) EXPECT_TRUE(c[f].isEmpty()) << "SEQ" << f + 1;
    EXPECT_EQ(infrared::CONTATORE_IR, "2");
}

TEST(CodificaIr, VoceSenzaClasseNonLasciaCifra) {
    ApprendimentoIr a;
    lista(a, 40);
    a.SEQUENZA_IR[3] = "E24";
    a.SEQUENZA_IR[4].clear();  // a hole reads as an empty entry: "0"
    codifica(a);
    EXPECT_EQ(a.CAMPI_SEQUENZA[1].size(), 31);
    EXPECT_EQ(a.CAMPI_SEQUENZA[1].left(4), "8008");
    EXPECT_EQ(a.CAMPI_SEQUENZA[2].size(), 32);
}

TEST(CodificaIr, UnaCatturaVeraDallaTestaAlCodice) {
    infrared::CONTATORE_IR = "0";
    ApprendimentoIr a;
    a.arma();
    // Marks 22 to 24 and 68 to 70, gaps 21 to 23 and 1799 to 1801: two classes each.
    std::vector<std::pair<int, int>> impulsi;
    for (int i = 0; i < 20; ++i) impulsi.push_back({i % 2 ? 22 + i % 3 : 68 + i % 3, i % 4 ? 21 + i % 3 : 1799 + i % 3});
    alimenta(a, flusso(impulsi));
    ASSERT_EQ(a.fineCattura(), EsitoCattura::Analizzata);
    EXPECT_EQ(a.CLASSI_EMISSIONE, (std::array<QString, 5>{"", "23", "69", "", ""}));
    EXPECT_EQ(a.CLASSI_PAUSA, (std::array<QString, 7>{"", "1800", "22", "", "", "", ""}));
    QString attese;
    for (int i = 0; i < 20; ++i) attese += QString(i % 2 ? "8" : "9") + (i % 4 ? "1" : "0");
    EXPECT_EQ(a.CAMPI_SEQUENZA[1] + a.CAMPI_SEQUENZA[2], attese + QString(24, '0'));
    const QString elenco = infrared::ELENCO_VOCI(a);
    EXPECT_TRUE(elenco.startsWith("\r\nDATI      69\r\nBUCO                 1800\r\nDATI      23\r\n")) << elenco.toStdString();
}

} // namespace
