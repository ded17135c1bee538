// The report pages laid out from rows alone: groups, captions, texts, positions and heights,
// the page-full rules of the link and modules pages, and where each page starts.

#include "programming/report_pages.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace programming;

namespace {

// A link row whose commanding and receiving points are named after their identifiers.
RigaStampa collegamento(const QString& tx, const QString& rx, const QString& riga = QStringLiteral("riga")) {
    // ADATTA fits the identifiers to 9 characters, so "5101AB/3" gains one trailing blank. That
    // blank is the third one before "Comanda" in the captions checked below; the names keep the
    // identifiers as given.
    RigaStampa r;
    r.idComando = ADATTA(tx, 9);
    r.idUtilizzatore = ADATTA(rx, 9);
    r.nomeComando = QStringLiteral("Comando ") + tx;
    r.nomeUtilizzatore = QStringLiteral("Utilizzatore ") + rx;
    r.riga = riga;
    return r;
}

// The module code takes four trailing blanks, as the modules caption "Modulo   5100AB    " shows
// it.
RigaStampa punto(const QString& codice, const QString& riga) {
    RigaStampa r;
    r.codice = codice + QStringLiteral("    ");
    r.riga = riga;
    return r;
}

// Link rows by command point: key k of each row is the commanding point "5101AB/k".
std::vector<RigaStampa> perChiavi(const std::vector<int>& chiavi) {
    // Receiving points are numbered by position and each row text is "r" plus its 1-based number.
    // So every row is unique, and a row can be found on any page by its text, as the page-2 test
    // does with "r97".
    std::vector<RigaStampa> righe;
    for (size_t i = 0; i < chiavi.size(); ++i)
        righe.push_back(collegamento(QStringLiteral("5101AB/%1").arg(chiavi[i]), QStringLiteral("5202CD/%1").arg(i + 1),
                                     QStringLiteral("r%1").arg(i + 1)));
    return righe;
}

// n modules of the given numbers of points.
std::vector<RigaStampa> moduli(const std::vector<int>& punti) {
    // Module m is coded "51", then m on two digits, then "AB", so module 0 is "5100AB". Its rows
    // read "m<m>p<p>", so rows of different modules never share a text.
    std::vector<RigaStampa> righe;
    for (size_t m = 0; m < punti.size(); ++m)
        for (int p = 1; p <= punti[m]; ++p)
            righe.push_back(punto(QStringLiteral("51%1AB").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("m%1p%2").arg(m).arg(p)));
    return righe;
}

// The shape of one group as laid out: its top, the height of its frame, the height of its text box
// and its number of rows. The defaulted comparison lets a whole page be checked with one
// EXPECT_EQ.
struct Forma {
    int alto, cornice, testo, righe;
    bool operator==(const Forma&) const = default;
};
// GoogleTest finds this overload by argument lookup and prints a failing Forma as its four
// numbers.
void PrintTo(const Forma& f, std::ostream* os) { *os << "{" << f.alto << ", " << f.cornice << ", " << f.testo << ", " << f.righe << "}"; }

// Reduces a page to its groups' shapes, leaving captions and texts out, so that the layout tests
// compare numbers only.
std::vector<Forma> forme(const PaginaReport& p) {
    std::vector<Forma> f;
    for (const GruppoReport& g : p.gruppi) f.push_back({g.alto, g.altezzaCornice, g.altezzaTesto, static_cast<int>(g.righe.size())});
    return f;
}

// In these cases the first group's top is 1650 and each row's text is 144 high. The frame is the
// text plus 210, or 344 for a single row. The next group starts 500 below the previous top, plus
// 144 for each of its rows past the first, so after two rows it starts at 1650 + 500 + 144 = 2294.
TEST(ReportPages, LinkGroupsOpenOnEveryChangeOfIdentifierWithTheirHeights) {
    struct Case {
        const char* what;
        std::vector<int> chiavi;
        std::vector<Forma> gruppi;
    } cases[] = {
        {"one row", {1}, {{1650, 344, 144, 1}}},
        {"one group of three", {1, 1, 1}, {{1650, 498 + 144, 432, 3}}},
        {"a group of two then one",
         {1, 1, 2},
         {{1650, 2 * 144 + 210, 288, 2}, {1650 + 500 + 144, 344, 144, 1}}},
        // Keys that come back after another open a group again.
        {"alternating keys", {1, 2, 1}, {{1650, 344, 144, 1}, {2150, 344, 144, 1}, {2650, 344, 144, 1}}},
    };
    for (const Case& c : cases) {
        // The row number passed to COMPONI_PAGINA is 1-based: 1 lays out the page that starts with
        // the first row.
        const PaginaReport p = COMPONI_PAGINA(perChiavi(c.chiavi), TipoReport::PerComando, 1);
        EXPECT_EQ(forme(p), c.gruppi) << c.what;
        // None of these short lists fills the page, so each page is not full, ends the report, and
        // has the list's last row as its last.
        EXPECT_FALSE(p.piena) << c.what;
        EXPECT_TRUE(p.fine) << c.what;
        EXPECT_EQ(p.ultimaRiga, static_cast<int>(c.chiavi.size())) << c.what;
    }
}

// Both rows share one commanding point, so the command order makes one group, while the user order
// makes one group per receiving point, 12 and 9.
TEST(ReportPages, LinkCaptionsAndRowsOfBothOrders) {
    std::vector<RigaStampa> righe{collegamento(QStringLiteral("5101AB/3"), QStringLiteral("5202CD/12"), QStringLiteral("LINEA1")),
                                  collegamento(QStringLiteral("5101AB/3"), QStringLiteral("5202CD/9"), QStringLiteral("LINEA2"))};
    const PaginaReport perComando = COMPONI_PAGINA(righe, TipoReport::PerComando, 1);
    EXPECT_EQ(perComando.titolo, QStringLiteral("COLLEGAMENTI    ORDINATI PER COMANDO"));
    ASSERT_EQ(perComando.gruppi.size(), 1u);
    EXPECT_EQ(perComando.gruppi[0].didascalia, QStringLiteral("Comando 5101AB/3  5101AB/3   Comanda"));
    EXPECT_EQ(perComando.gruppi[0].righe,
              (QStringList{ADATTA(QStringLiteral("Utilizzatore 5202CD/12"), 50) + QStringLiteral(" LINEA1"),
                           ADATTA(QStringLiteral("Utilizzatore 5202CD/9"), 50) + QStringLiteral(" LINEA2")}));

    const PaginaReport perUtilizzatore = COMPONI_PAGINA(righe, TipoReport::PerUtilizzatore, 1);
    EXPECT_EQ(perUtilizzatore.titolo, QStringLiteral("COLLEGAMENTI      ORDINATI PER UTILIZZATORE"));
    ASSERT_EQ(perUtilizzatore.gruppi.size(), 2u);
    // The out number is padded in the user caption: "Out 12  viene" against "Out 9   viene", one
    // blank more for the shorter number.
    EXPECT_EQ(perUtilizzatore.gruppi[0].didascalia, QStringLiteral("Utilizzatore 5202CD/12  Cod. 5202CD Out 12  viene comandata da : "));
    EXPECT_EQ(perUtilizzatore.gruppi[1].didascalia, QStringLiteral("Utilizzatore 5202CD/9  Cod. 5202CD Out 9   viene comandata da : "));
    EXPECT_EQ(perUtilizzatore.gruppi[1].righe, QStringList{ADATTA(QStringLiteral("Comando 5101AB/3"), 50) + QStringLiteral(" LINEA2")});

    // A name longer than the column is cut to 50 characters, then the blank.
    righe[0].nomeUtilizzatore = QString(60, QLatin1Char('N'));
    EXPECT_EQ(COMPONI_PAGINA(righe, TipoReport::PerComando, 1).gruppi[0].righe[0], QString(50, QLatin1Char('N')) + QStringLiteral(" LINEA1"));

    // Both link orders share the same two column headings, each exactly 132 characters wide.
    for (TipoReport t : {TipoReport::PerComando, TipoReport::PerUtilizzatore}) {
        const PaginaReport p = COMPONI_PAGINA(righe, t, 1);
        EXPECT_EQ(p.intestazione1, QString(84, ' ') + "T max      T prima      T dopo    Fa generare   ");
        EXPECT_EQ(p.intestazione2, QString(65, ' ') + "Tipo               di ON       di ON        di OFF    un evento    ");
        EXPECT_EQ(p.intestazione1.size(), 132);
        EXPECT_EQ(p.intestazione2.size(), 132);
    }
}

TEST(ReportPages, ALinkPageIsFullOnceARowWouldStartBelowItsFoot) {
    // One group: a row starts at 2150 + 144 per row before it, so 96 rows fit (the 96th starts at
    // 15686, the next would start at 15830). Distinct points: 500 each, 29 rows fit.
    struct Case {
        const char* what;
        std::vector<int> chiavi;
        bool piena;
        int prossima, ultima;
    } cases[] = {
        {"96 rows of one point fit", std::vector<int>(96, 1), false, 0, 96},
        {"the 97th opens page 2", std::vector<int>(97, 1), true, 97, 96},
        {"29 points fit", [] { std::vector<int> v; for (int i = 1; i <= 29; ++i) v.push_back(i); return v; }(), false, 0, 29},
        {"the 30th point opens page 2", [] { std::vector<int> v; for (int i = 1; i <= 40; ++i) v.push_back(i); return v; }(), true, 30, 29},
    };
    for (const Case& c : cases) {
        const PaginaReport p = COMPONI_PAGINA(perChiavi(c.chiavi), TipoReport::PerComando, 1);
        // A page is either full, with prossimaRiga naming the first row of the next page, or the
        // end of the report, with prossimaRiga 0; never both.
        EXPECT_EQ(p.piena, c.piena) << c.what;
        EXPECT_EQ(p.fine, !c.piena) << c.what;
        EXPECT_EQ(p.prossimaRiga, c.prossima) << c.what;
        EXPECT_EQ(p.ultimaRiga, c.ultima) << c.what;
        // Laid out from row 1, the rows placed in all groups must number exactly ultimaRiga, so no
        // row is dropped or doubled.
        int righe = 0;
        for (const GruppoReport& g : p.gruppi) righe += static_cast<int>(g.righe.size());
        EXPECT_EQ(righe, c.ultima) << c.what;
    }
    // A full page of one group still closes its frame: 96 rows give a frame of 96 × 144 + 210 =
    // 14034.
    const PaginaReport piena = COMPONI_PAGINA(perChiavi(std::vector<int>(97, 1)), TipoReport::PerComando, 1);
    EXPECT_EQ(forme(piena), (std::vector<Forma>{{1650, 96 * 144 + 210, 96 * 144, 96}}));
}

// There are 102 rows: 100 on one commanding point, then 2 on another. Page 2 starts at row 97, so
// it holds the last 4 rows of the first group and the 2 rows of the second, whose top is 3 × 144
// below where it would follow a one-row group.
TEST(ReportPages, AGroupGoingOnToTheNextPageGetsItsCaptionAgain) {
    std::vector<int> chiavi(100, 1);
    chiavi.insert(chiavi.end(), {2, 2});
    const auto righe = perChiavi(chiavi);
    const PaginaReport p2 = COMPONI_PAGINA(righe, TipoReport::PerComando, 97);
    EXPECT_EQ(p2.primaRiga, 97);
    EXPECT_EQ(forme(p2), (std::vector<Forma>{{1650, 4 * 144 + 210, 4 * 144, 4}, {1650 + 500 + 3 * 144, 2 * 144 + 210, 288, 2}}));
    // The continued group carries the same caption as on page 1, and its first row is row 97,
    // index 96 of the list.
    EXPECT_EQ(p2.gruppi[0].didascalia, COMPONI_PAGINA(righe, TipoReport::PerComando, 1).gruppi[0].didascalia);
    EXPECT_EQ(p2.gruppi[0].righe.first(), ADATTA(righe[96].nomeUtilizzatore, 50) + QStringLiteral(" r97"));
    EXPECT_TRUE(p2.fine);
    EXPECT_EQ(p2.ultimaRiga, 102);
}

// Module pages count slots of 210: each caption takes two and each point one. A module's top is
// 1000 plus 210 for every slot before it plus three, so the first is at 1000 + 3 × 210 = 1630.
// After a one-point module (three slots) the next is at 1000 + 6 × 210.
TEST(ReportPages, ModulesPagesCountSlotsWithTwoForEachCaption) {
    struct Case {
        const char* what;
        std::vector<int> punti;
        std::vector<Forma> gruppi;  // of page 1
        bool piena;
        int prossima;
    } cases[] = {
        {"one point", {1}, {{1630, 435, 144, 1}}, false, 0},
        {"two points", {2}, {{1630, 2 * 210 + 210, 420, 2}}, false, 0},
        {"two modules", {1, 3}, {{1630, 435, 144, 1}, {6 * 210 + 1000, 3 * 210 + 210, 630, 3}}, false, 0},
        {"63 points of one module fit", {63}, {{1630, 63 * 210 + 210, 63 * 210, 63}}, false, 0},
        {"the 64th opens page 2", {64}, {{1630, 63 * 210 + 210, 63 * 210, 63}}, true, 64},
    };
    for (const Case& c : cases) {
        const PaginaReport p = COMPONI_PAGINA(moduli(c.punti), TipoReport::Moduli, 1);
        EXPECT_EQ(forme(p), c.gruppi) << c.what;
        EXPECT_EQ(p.piena, c.piena) << c.what;
        EXPECT_EQ(p.prossimaRiga, c.prossima) << c.what;
    }
    // 22 modules of one point take 66 slots, the 23rd opens page 2.
    const PaginaReport ventidue = COMPONI_PAGINA(moduli(std::vector<int>(22, 1)), TipoReport::Moduli, 1);
    EXPECT_FALSE(ventidue.piena);
    // Each one-point module is its own group; the 22nd has 21 × 3 = 63 slots before it, so its top
    // is 1000 + 66 × 210.
    EXPECT_EQ(ventidue.gruppi.size(), 22u);
    EXPECT_EQ(ventidue.gruppi.back().alto, 66 * 210 + 1000);
    const PaginaReport ventitre = COMPONI_PAGINA(moduli(std::vector<int>(23, 1)), TipoReport::Moduli, 1);
    EXPECT_TRUE(ventitre.piena);
    EXPECT_EQ(ventitre.prossimaRiga, 23);
    EXPECT_EQ(ventitre.ultimaRiga, 22);
    // Page 2 starts at row 23, the 23rd module's only point, and lays it out like the first module
    // of page 1.
    const PaginaReport p2 = COMPONI_PAGINA(moduli(std::vector<int>(23, 1)), TipoReport::Moduli, 23);
    EXPECT_EQ(forme(p2), (std::vector<Forma>{{1630, 435, 144, 1}}));
    EXPECT_TRUE(p2.fine);
}

// The modules report has no first heading line. Its captions are "Modulo" and the code as stored,
// and its rows are the row texts unchanged.
TEST(ReportPages, ModulesCaptionsRowsAndHeadings) {
    const auto righe = moduli({2, 1});
    const PaginaReport p = COMPONI_PAGINA(righe, TipoReport::Moduli, 1);
    EXPECT_EQ(p.titolo, QStringLiteral("MODULI  e  NOMI ASSEGNATI"));
    EXPECT_EQ(p.intestazione1, QString()) << "no link heading in the modules report";
    EXPECT_EQ(p.intestazione2, QString(19, ' ') + "Num  Tipo         Modo              Nome        ");
    EXPECT_EQ(p.intestazione2.size(), 67);
    ASSERT_EQ(p.gruppi.size(), 2u);
    EXPECT_EQ(p.gruppi[0].didascalia, QStringLiteral("Modulo   5100AB    "));
    EXPECT_EQ(p.gruppi[0].righe, (QStringList{"m0p1", "m0p2"}));
    EXPECT_EQ(p.gruppi[1].didascalia, QStringLiteral("Modulo   5101AB    "));
}

// INIZI_PAGINE returns the 1-based first row of each page, and {1} for an empty list. For modules
// {63, 1, 20, 40} the rows run 1–63, 64, 65–84 and 85–124, so page 3, at row 123, begins inside
// the last module.
TEST(ReportPages, PageStartsOfWholeReports) {
    std::vector<int> chiavi;
    for (int i = 1; i <= 100; ++i) chiavi.push_back(i);
    struct Case {
        const char* what;
        std::vector<RigaStampa> righe;
        TipoReport tipo;
        std::vector<int> inizi;
    } cases[] = {
        {"empty list", {}, TipoReport::PerUtilizzatore, {1}},
        {"empty modules list", {}, TipoReport::Moduli, {1}},
        {"100 points of links", perChiavi(chiavi), TipoReport::PerComando, {1, 30, 59, 88}},
        {"by user point every row its own group", perChiavi(std::vector<int>(100, 1)), TipoReport::PerUtilizzatore, {1, 30, 59, 88}},
        {"by command point one group", perChiavi(std::vector<int>(100, 1)), TipoReport::PerComando, {1, 97}},
        {"modules", moduli({63, 1, 20, 40}), TipoReport::Moduli, {1, 64, 123}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(INIZI_PAGINE(c.righe, c.tipo), c.inizi) << c.what;
        // Every row is on exactly one page, and only the last page ends the report.
        int righe = 0;
        for (size_t k = 0; k < c.inizi.size(); ++k) {
            // Each start is fed back into COMPONI_PAGINA. A page must end one row before the next
            // page's start, and only the last page may reach the list's last row and end the
            // report.
            const PaginaReport p = COMPONI_PAGINA(c.righe, c.tipo, c.inizi[k]);
            for (const GruppoReport& g : p.gruppi) righe += static_cast<int>(g.righe.size());
            EXPECT_EQ(p.fine, k + 1 == c.inizi.size()) << c.what << " page " << k + 1;
            EXPECT_EQ(p.ultimaRiga, k + 1 == c.inizi.size() ? static_cast<int>(c.righe.size()) : c.inizi[k + 1] - 1) << c.what;
        }
        EXPECT_EQ(righe, static_cast<int>(c.righe.size())) << c.what;
    }
}

// The commanding identifiers are i written as six hex digits, each a group of its own; page 1,001
// must start at row 1000 × 29 + 1 = 29,001.
TEST(ReportPages, LargeReportsPageToTheirEndPastAThousandPages) {
    // 40,000 links of distinct points: 29 to a page, 1,380 pages.
    std::vector<RigaStampa> righe;
    righe.reserve(40000);
    for (int i = 1; i <= 40000; ++i) righe.push_back(collegamento(QStringLiteral("%1/1").arg(i, 6, 16, QLatin1Char('0')), QStringLiteral("5202CD/1")));
    const std::vector<int> inizi = INIZI_PAGINE(righe, TipoReport::PerComando);
    ASSERT_EQ(inizi.size(), 1380u);
    EXPECT_EQ(inizi[1000], 1000 * 29 + 1);
    const PaginaReport ultima = COMPONI_PAGINA(righe, TipoReport::PerComando, inizi.back());
    EXPECT_TRUE(ultima.fine);
    EXPECT_EQ(ultima.ultimaRiga, 40000);
    // The last page's last group is the list's last row, captioned as its name, two blanks, the
    // fitted identifier, two blanks, then "Comanda".
    EXPECT_EQ(ultima.gruppi.back().didascalia, righe.back().nomeComando + QStringLiteral("  ") + righe.back().idComando + QStringLiteral("  Comanda"));
}

// Even an empty page keeps its title; it lays out nothing, and its ultimaRiga 0 is one before its
// primaRiga.
TEST(ReportPages, AnEmptyListOrARowPastTheEndGivesAnEmptyLastPage) {
    for (TipoReport t : {TipoReport::PerComando, TipoReport::PerUtilizzatore, TipoReport::Moduli}) {
        const PaginaReport vuota = COMPONI_PAGINA({}, t, 1);
        EXPECT_TRUE(vuota.gruppi.empty());
        EXPECT_TRUE(vuota.fine);
        EXPECT_FALSE(vuota.piena);
        EXPECT_EQ(vuota.primaRiga, 1);
        EXPECT_EQ(vuota.ultimaRiga, 0);
        EXPECT_FALSE(vuota.titolo.isEmpty());
    }
    // Starting past the end of two rows gives no groups and ends the report; ultimaRiga is 2, the
    // list's last row.
    const PaginaReport oltre = COMPONI_PAGINA(perChiavi({1, 2}), TipoReport::PerComando, 3);
    EXPECT_TRUE(oltre.gruppi.empty());
    EXPECT_TRUE(oltre.fine);
    EXPECT_EQ(oltre.ultimaRiga, 2);
}

} // namespace
