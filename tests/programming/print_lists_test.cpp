// The print lists read from a real project file: the modules list's columns, the link lines
// (kind, mode, times, flags, condition), the names at either end of a link, the sort, and what
// a list that cannot be read leaves.

#include "programming/print_lists.h"
#include "report_fixture.h"

#include "conversions/conversions.h"
#include "store/point_queries.h"
#include "store/texts_extra.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace programming;
using reporttest::Link;

namespace {

// Each test fills the project through the base fixture's point() and link() helpers, then reads
// the rows the list builders return and what they leave in the shared print arrays; dialogs
// records the messages shown.
class PrintLists : public reporttest::ReportProject {};

// The five link arrays' sizes and the count, after a link list.
void expectLinkArrays(int n) {
    // The print arrays are read from index 1. A list of n links leaves n rows in each array plus
    // an element 0 kept empty, so four links give arrays of size 5 and a count of 4.
    EXPECT_EQ(store::NUMERO_RECORD, n);
    for (const auto* a : {&RIGHE_STAMPA, &NOMI_UTILIZZATORI_STAMPA, &NOMI_COMANDI_STAMPA, &ID_UTILIZZATORI_STAMPA, &ID_COMANDI_STAMPA}) {
        // An ASSERT inside this helper returns only from the helper. A wrong size stops the
        // remaining checks here, but the calling test goes on.
        ASSERT_EQ(a->size(), static_cast<size_t>(n) + 1);
        EXPECT_EQ(a->front(), QString()) << "element 0 stays empty";
    }
}

// CONVERTI_SECONDI_HMS splits the seconds into three two-digit strings and leaves the seconds
// below a minute in its argument. For example, 3725 gives 01, 02, 05 and leaves 5. Also, 999 * 256
// + 999 = 256743 gives 71 hours and 1143 seconds left over, that is 19 minutes and 3 seconds.
TEST(HoursMinutesSeconds, SplitsATimeAndLeavesTheRemainingSeconds) {
    struct Case {
        double secondi;
        const char *ore, *minuti, *sec;
        double resto;
    } cases[] = {
        {0, "00", "00", "00", 0},      {59, "00", "00", "59", 59},   {60, "00", "01", "00", 0},
        {3599, "00", "59", "59", 59},  {3600, "01", "00", "00", 0},  {3725, "01", "02", "05", 5},
        {36000, "10", "00", "00", 0},  {65535, "18", "12", "15", 15},
        // Above what two bytes hold the hours simply grow; nothing loops for long.
        {999.0 * 256 + 999, "71", "19", "03", 3}, {1e12, "277777777", "46", "40", 40},
    };
    for (const Case& c : cases) {
        double t = c.secondi;
        // t is a copy of the case's value because the call overwrites it with the remaining
        // seconds, which the last check compares.
        CONVERTI_SECONDI_HMS(t);
        EXPECT_EQ(ORE_HMS, QString::fromLatin1(c.ore)) << c.secondi;
        EXPECT_EQ(MINUTI_HMS, QString::fromLatin1(c.minuti)) << c.secondi;
        EXPECT_EQ(SECONDI_HMS, QString::fromLatin1(c.sec)) << c.secondi;
        EXPECT_EQ(t, c.resto) << c.secondi;
    }
}

// Each expected row has 18 blanks, then a 3-character number taken from point()'s fifth argument,
// then a 16-character type. Next comes the mode, written for INPUT points and as a dot for the
// others, as wide as its text. Then come 7 blanks, the value cut to 7 characters, and the name.
TEST_F(PrintLists, ModulesListHasOneLinePerNamedPointByCodeAndNumericPoint) {
    // Inserted out of order: the list is by module code, then by point number as a number.
    point("5102AC", "10", "Luce cucina", "RELE", "2", "P", 7);
    point("5101AB", "2", "Pulsante sala", "INPUT", "2", "P", QVariant());
    point("5101AB", "10", "Lampada", "RELE", "10", "P", 3);
    point("5101AB", "9", "", "RELE", "9");       // no name: not listed
    point("5101AB", "1", "Interruttore", "INPUT", "1", "", QVariant());  // empty mode shifts the columns
    // Every column is cut here: the number 1234 to 123, the type to 16 characters, and the value
    // 12345678 to 1234567. As a non-INPUT point, its mode X is printed as a dot.
    point("5101AB", "3", "Lungo", "TIPOLOGIA_MOLTO_LUNGA", "1234", "X", 12345678);
    // An empty number leaves three blanks, and the six-letter mode Tenuto pushes the value and the
    // name five columns to the right.
    point("5103AD", "33", "Virtuale", "INPUT", "", "Tenuto", QVariant());

    // The rows are sorted by code, then by point number read as a number. So 5101AB's points come
    // 1, 2, 3, 10, not in text order, where 10 would come before 2.
    const std::vector<RigaStampa> righe = LISTA_PER_STAMPA_MODULI();
    const QString b18(18, ' '), b7(7, ' ');
    struct Atteso {
        const char* codice;
        QString riga;
    } attesi[] = {
        {"5101AB", b18 + "1  " + "INPUT           " + "" + b7 + "       " + "Interruttore"},
        {"5101AB", b18 + "2  " + "INPUT           " + "P" + b7 + "       " + "Pulsante sala"},
        {"5101AB", b18 + "123" + "TIPOLOGIA_MOLTO_" + "." + b7 + "1234567" + "Lungo"},
        {"5101AB", b18 + "10 " + "RELE            " + "." + b7 + "3      " + "Lampada"},
        {"5102AC", b18 + "2  " + "RELE            " + "." + b7 + "7      " + "Luce cucina"},
        {"5103AD", b18 + "   " + "INPUT           " + "Tenuto" + b7 + "       " + "Virtuale"},
    };
    ASSERT_EQ(righe.size(), std::size(attesi));
    ASSERT_EQ(store::NUMERO_RECORD, 6);
    ASSERT_EQ(RIGHE_STAMPA.size(), 7u);
    // There are six named points. The rows array has one more element for its empty element 0, and
    // the codes array has one more again for an empty last element, checked below.
    ASSERT_EQ(CODICI_STAMPA.size(), 8u) << "the codes have one element more";
    for (size_t i = 0; i < std::size(attesi); ++i) {
        EXPECT_EQ(righe[i].riga, attesi[i].riga) << i;
        EXPECT_EQ(RIGHE_STAMPA[i + 1], attesi[i].riga) << i;
        // Each module code is stored padded with four blanks, so six characters become ten.
        EXPECT_EQ(CODICI_STAMPA[i + 1], QString::fromLatin1(attesi[i].codice) + "    ") << i;
    }
    EXPECT_EQ(RIGHE_STAMPA[0], QString());
    EXPECT_EQ(CODICI_STAMPA[0], QString());
    EXPECT_EQ(CODICI_STAMPA[7], QString());
    // With a one-character mode the columns stand where the report's headings are.
    const QString& r = RIGHE_STAMPA[4];
    // Row 4 is point 10 of 5101AB. With its one-character dot mode, the number starts at 18, the
    // type at 21, the mode at 37, the value at 45 and the name at 52.
    EXPECT_EQ(r.mid(18, 3), "10 ");
    EXPECT_EQ(r.mid(21, 16), "RELE            ");
    EXPECT_EQ(r.mid(37, 1), ".");
    EXPECT_EQ(r.mid(45, 7), "3      ");
    EXPECT_EQ(r.mid(52), "Lampada");
    // Building the modules list also resizes the four link arrays to the same seven elements.
    for (const auto* a : {&NOMI_UTILIZZATORI_STAMPA, &NOMI_COMANDI_STAMPA, &ID_UTILIZZATORI_STAMPA, &ID_COMANDI_STAMPA})
        EXPECT_EQ(a->size(), 7u) << "the link arrays are emptied with the modules list";
}

// The columns of one link line, by the Part's order: identifier, blank, kind, mode, blank, the
// three times with three blanks after each, flags, condition.
struct Colonne {
    const char* id;
    const char* tipo;
    const char* modo;
    const char* on;
    const char* off;
    const char* asp;
    const char* flags;
    const char* condizione;
    // Builds the expected line from fixed pieces: a nine-character identifier, a blank, the kind
    // (eight characters or empty), the twelve-character mode and a blank. Then come three
    // nine-character time columns, each followed by three blanks, and finally the flags and the
    // condition.
    QString riga() const {
        const QString b3 = QStringLiteral("   ");
        return QString::fromLatin1(id) + ' ' + tipo + modo + ' ' + on + b3 + off + b3 + asp + b3 + flags + condizione;
    }
};

// Each time is read as its first byte times 256 plus its second. On 14 and 16 give 3600 s, printed
// 01h00'00"; 14 and 141 give 3725 s; 255 and 255 give 65535 s, printed 18h12'15". A missing time
// prints nine dashes. The kind comes from opzione compared with letter case, so p prints no kind.
// The condition is read from the first 8 characters of soloSe, so a 1 in the ninth is ignored.
TEST_F(PrintLists, LinkLinesGiveKindModeTimesFlagsAndCondition) {
    const char* const dash = "---------";
    const char* const noFlags = "     ";
    const char* const noCond = "         ";
    const char* const cond = " Eseguito a condizione .. ";
    struct Case {
        const char* what;
        Link l;
        Colonne atteso;
    } cases[] = {
        {"all empty", {.opzione = "P"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"colpetto", {.opzione = "t"}, {"", "Colpetto", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"tenuto", {.opzione = "T"}, {"", "Tenuto  ", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"evento", {.opzione = "E"}, {"", "Evento  ", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"other kinds have no text", {.opzione = "A"}, {"", "", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"kinds compared in letter case", {.opzione = "p"}, {"", "", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"solo ON", {.modo = "000000100", .off = "0"}, {"", "Pulsante", " Solo ON    ", dash, dash, dash, noFlags, noCond}},
        {"solo ON step by step", {.modo = "000000110", .off = "8"}, {"", "Pulsante", " PassoPasso ", dash, dash, dash, noFlags, noCond}},
        {"solo OFF", {.modo = "000001100", .off = ""}, {"", "Pulsante", " Solo OFF   ", dash, dash, dash, noFlags, noCond}},
        {"solo OFF step by step", {.modo = "000001110", .off = "3"}, {"", "Pulsante", " PassoPasso ", dash, dash, dash, noFlags, noCond}},
        {"an off value of 9 is ON e OFF", {.modo = "000001110", .off = "9"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"off value fitted to 3 characters", {.modo = "000000100", .off = "0085"}, {"", "Pulsante", " Solo ON    ", dash, dash, dash, noFlags, noCond}},
        {"on above 251 whatever the mode", {.modo = "000001110", .on = "255"}, {"", "Pulsante", " Solo OFF ", dash, dash, dash, noFlags, noCond}},
        {"on 251 keeps the mode", {.modo = "000000100", .on = "251"}, {"", "Pulsante", " Solo ON    ", dash, dash, dash, noFlags, noCond}},
        {"times as hours, minutes and seconds",
         {.on1 = "14", .on2 = "16", .off1 = "0", .off2 = "59", .asp1 = "255", .asp2 = "255"},
         {"", "Pulsante", " ON e OFF   ", "01h00'00\"", "00h00'59\"", "18h12'15\"", noFlags, noCond}},
        {"3725 seconds", {.on1 = "14", .on2 = "141"}, {"", "Pulsante", " ON e OFF   ", "01h02'05\"", dash, dash, noFlags, noCond}},
        {"events sent", {.modo = "000102100"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, " SI  ", noCond}},
        {"times not retriggered", {.modo = "000002000"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, "     Tempi NON RETRIG. ", noCond}},
        {"sets a value", {.modo = "010002000"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, "     Tempi NON RETRIG. Imposta un valore  ", noCond}},
        {"every flag", {.modo = "010012000"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, " SI  Tempi NON RETRIG. Imposta un valore  ", noCond}},
        {"condition", {.soloSe = "00000001000000000000000000000000"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, noFlags, cond}},
        {"condition read from 8 characters", {.soloSe = "000000001"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
        {"no condition", {.soloSe = "00000000"}, {"", "Pulsante", " ON e OFF   ", dash, dash, dash, noFlags, noCond}},
    };
    int id = 0;
    for (Case& c : cases) {
        c.l.rx = QStringLiteral("5101AB/%1").arg(++id, 2, 10, QLatin1Char('0'));  // one group each, in insertion order
        c.l.tx = QStringLiteral("5102AC/3");
        c.l.outRx = QStringLiteral("1");
        c.l.inTx = QStringLiteral("3");
        link(c.l);
    }
    // Every link commands 5102AC/3, which has no named point, so all sort keys are empty and
    // equal. Equal keys keep ID order, so row i belongs to case i.
    const std::vector<RigaStampa> righe = LISTA_PER_STAMPA_comandi();
    ASSERT_EQ(righe.size(), std::size(cases));
    expectLinkArrays(static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        Colonne atteso = cases[i].atteso;
        // The command list's line opens with the receiving identifier fitted to nine characters.
        // rx holds the Latin-1 bytes that atteso.id points to, and it lives until the comparison
        // below.
        const QByteArray rx = ADATTA(cases[i].l.rx, 9).toLatin1();
        atteso.id = rx.constData();
        EXPECT_EQ(righe[i].riga, atteso.riga()) << cases[i].what;
        EXPECT_EQ(RIGHE_STAMPA[i + 1], righe[i].riga) << cases[i].what;
    }
}

// In the by-user list, the line opens with the commanding identifier. On 0 and 10 give 10 s, off 1
// and 0 give 256 s (00h04'16"), and asp 0 and 5 give 5 s.
TEST_F(PrintLists, LinkLineColumnsStandUnderTheReportHeadings) {
    link({.rx = "5101AB/9", .outRx = "1", .tx = "5102AC/3", .inTx = "3", .opzione = "P", .modo = "000122100", .on = "1", .off = "9",
          .on1 = "0", .on2 = "10", .off1 = "1", .off2 = "0", .asp1 = "0", .asp2 = "5"});
    const QString r = LISTA_PER_STAMPA_utilizzatore().at(0).riga;
    // Positions from 1 as the headings are laid: mid() counts from 0.
    EXPECT_EQ(r.mid(0, 9), "5102AC/3 ");
    EXPECT_EQ(r.mid(9, 1), " ");
    EXPECT_EQ(r.mid(10, 8), "Pulsante");
    EXPECT_EQ(r.mid(18, 12), " ON e OFF   ");
    EXPECT_EQ(r.mid(31, 9), "00h00'10\"");
    EXPECT_EQ(r.mid(40, 3), "   ");
    EXPECT_EQ(r.mid(43, 9), "00h04'16\"");
    EXPECT_EQ(r.mid(55, 9), "00h00'05\"");
    // The flags column starts at 67, so these four characters are the three blanks after the last
    // time plus the flags' leading blank.
    EXPECT_EQ(r.mid(64, 4), "    ");
    EXPECT_EQ(r.mid(68, 4), "SI  ");
    EXPECT_EQ(r.mid(72), QString(9, ' '));
}

TEST_F(PrintLists, IdentifiersAreFittedToNineCharactersAtEitherEnd) {
    struct Case {
        const char* identificativo;
        const char* adattato;
    } cases[] = {
        {"5101AB/123", "5101AB/12"},  // a three-digit point loses its last digit
        {"5101AB/12", "5101AB/12"},
        {"5101AB/1", "5101AB/1 "},
        {"", "         "},
    };
    // Each identifier is used at both ends, so both identifier arrays and the line's first column
    // are checked against the same fitted text. Longer identifiers are cut to nine, shorter ones
    // are padded with blanks, and an empty one becomes nine blanks.
    for (const Case& c : cases) link({.rx = c.identificativo, .tx = c.identificativo});
    LISTA_PER_STAMPA_comandi();
    expectLinkArrays(4);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ID_UTILIZZATORI_STAMPA[i + 1], QString::fromLatin1(cases[i].adattato)) << cases[i].identificativo;
        EXPECT_EQ(ID_COMANDI_STAMPA[i + 1], QString::fromLatin1(cases[i].adattato)) << cases[i].identificativo;
        EXPECT_TRUE(RIGHE_STAMPA[i + 1].startsWith(QString::fromLatin1(cases[i].adattato) + ' ')) << cases[i].identificativo;
    }
}

// The user point is the link's receiving number plus 8: 1 gives A9, 4 gives A12, and 12abc reads
// 12 and gives A20. The command point is the sending number, less 8 for kinds T and E, so 12 gives
// B4. Empty numbers give 8 and -8, and no point with those numbers exists on either module.
TEST_F(PrintLists, NamesAtEitherEndFollowThePointNumberRules) {
    for (int campo : {1, 3, 4, 9, 12, 17, 20})
        point("5101AB", QString::number(campo), QStringLiteral("A%1").arg(campo));
    for (int campo : {1, 4, 9, 12})
        point("5102AC", QString::number(campo), QStringLiteral("B%1").arg(campo));
    point("5102AC", "4", "B4 later row");  // the first row by ID names the point
    struct Case {
        Link l;
        const char* utilizzatore;
        const char* comando;
    } cases[] = {
        {{.rx = "5101AB/1", .outRx = "1", .tx = "5102AC/12", .inTx = "12", .opzione = "P"}, "A9", "B12"},
        {{.rx = "5101AB/1", .outRx = "1", .tx = "5102AC/12", .inTx = "12", .opzione = "T"}, "A9", "B4"},
        {{.rx = "5101AB/1", .outRx = "1", .tx = "5102AC/12", .inTx = "12", .opzione = "E"}, "A9", "B4"},
        {{.rx = "5101AB/4", .outRx = "4", .tx = "5102AC/12", .inTx = "12", .opzione = "t"}, "A12", "B12"},
        {{.rx = "5101ab/1", .outRx = "1", .tx = "5102ac/9", .inTx = "9", .opzione = "A"}, "A9", "B9"},   // codes in any letter case
        {{.rx = "5101AB/1", .outRx = "1", .tx = "5101AB/200", .inTx = "200", .opzione = "P"}, "A9", "A1"},  // event 200 names point 1
        {{.rx = "5101AB/9", .outRx = "9", .tx = "5102AC/1", .inTx = "1", .opzione = "P"}, "A17", "B1"},
        {{.rx = "5101AB/5", .outRx = "5", .tx = "5102AC/7", .inTx = "7", .opzione = "P"}, "", ""},       // no such points
        {{.rx = "5109FF/1", .outRx = "1", .tx = "5102AC/4", .inTx = "4", .opzione = "P"}, "", "B4"},     // no such module
        {{.rx = "5101AB/1", .outRx = "", .tx = "5102AC/", .inTx = "", .opzione = "T"}, "", ""},         // 8 and -8
        {{.rx = "5101AB/12", .outRx = "12abc", .tx = "5102AC/12", .inTx = " 12", .opzione = "P"}, "A20", "B12"},  // leading digits
    };
    for (const Case& c : cases) link(c.l);
    LISTA_PER_STAMPA_comandi();
    // Sorted by the commanding point's name; the rows are found again by their pair of names.
    QStringList got, want;
    // Ties and empty names leave the order among equal names to the IDs, so the pairs are compared
    // as sorted lists. This checks both names of each link, whatever its row.
    for (int i = 1; i <= store::NUMERO_RECORD; ++i) got << NOMI_UTILIZZATORI_STAMPA[i] + '|' + NOMI_COMANDI_STAMPA[i];
    for (const Case& c : cases) want << QString::fromLatin1(c.utilizzatore) + '|' + c.comando;
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
    EXPECT_EQ(store::NUMERO_RECORD, static_cast<int>(std::size(cases))) << "links without names are listed all the same";
}

// Every identifier is linked with every number, 84 links in all. Each link commands from 5101AB/1
// with kind P, so the number is used without the minus-8 adjustment.
TEST_F(PrintLists, NamesAreThoseThePointReaderGives) {
    // The list reads every point once; each name must still be what the point reader finds.
    point("5101AB", "9", "Uscita");
    point("5101ab", "10", "Minuscola");
    point("51_1AB", "9", "Sottolineato");
    point("5101AB", "09", "Zero davanti");
    point("5101AB", "1", "Uno");
    point("5101AB", "1", "Uno bis");
    point("5101ÀB", "9", "Accento");
    const char* identificativi[] = {"5101AB/9", "5101ab/9", "5101AB", "5101Ab/10", "51_1AB/9", "5101_B/9", "51%/9",
                                    "5101AB/09", "5101ÀB/9", "5101àB/9", "5101A", ""};
    const char* numeri[] = {"9", "10", "09", "1", "200", "x", ""};
    int id = 0;
    store::DB_PROGETTO.Transaction([&] {
        for (const char* idf : identificativi)
            for (const char* n : numeri) link({.rx = "5101AB/1", .outRx = "1", .tx = QString::fromUtf8(idf), .inTx = n, .opzione = "P"}, ++id);
    });
    LISTA_PER_STAMPA_utilizzatore();  // sorted by the receiving point: every row is its link in ID order
    // Each link becomes one row, unnamed ones included.
    ASSERT_EQ(store::NUMERO_RECORD, id);
    int riga = 0;
    for (const char* idf : identificativi)
        for (const char* n : numeri) {
            ++riga;
            // The point number is the link's number read as a number and written back.
            store::LEGGI_NICK(QString::fromUtf8(idf), QString::number(conversions::VALORE_NUMERICO(QString::fromLatin1(n))));
            EXPECT_EQ(NOMI_COMANDI_STAMPA[riga], store::TESTO_LETTO) << idf << " point " << n;
        }
}

// The Part's bubble sort, transcribed: element 0 takes part, equal keys are never exchanged.
void bubbleSort(std::vector<QString>& key, std::vector<int>& payload) {
    // last starts at the final pair's index. Each pass carries the largest remaining key to the
    // end, so the next pass stops one earlier. Only a strict > exchanges, so equal keys keep their
    // order, and element 0's empty key is never greater and stays first. A single-element vector
    // makes last -1 and ends after one empty pass.
    int last = static_cast<int>(key.size()) - 2;
    for (;;) {
        bool exchanged = false;
        for (int j = 0; j <= last; ++j)
            if (key[j] > key[j + 1]) {
                std::swap(key[j], key[j + 1]);
                std::swap(payload[j], payload[j + 1]);
                exchanged = true;
            }
        --last;
        if (!exchanged) break;
    }
}

TEST_F(PrintLists, SortIsByCharacterCodesAndKeepsEqualNamesInIdOrder) {
    // A few thousand links among points whose names collide, differ by letter case, by accents,
    // or are missing; IDs are stored out of their text order.
    const QStringList nomi{"", "Luce", "luce", "Luce ", "Lùce", "Presa", "LUCE", "Zanzariera", "Allarme", "allarme", "10 luci", "9 luci"};
    // With a fixed seed, the names, points and links are the same on every run, so a failure
    // reproduces.
    QRandomGenerator rng(20240613);
    const int moduli = 12;
    const int n = 3000;
    std::vector<int> ids(n);
    // 7919 shares no factor with 3000, so i * 7919 mod 3000 is a permutation of 0..2999. For
    // example, i = 1 gives 1919 and so ID 1920.
    for (int i = 0; i < n; ++i) ids[i] = (i * 7919) % n + 1;  // every ID once, scattered
    struct Fatto {
        QString rx, tx;
    };
    std::vector<Fatto> perId(n + 1);
    store::DB_PROGETTO.Transaction([&] {
    for (int m = 0; m < moduli; ++m)
        for (int p = 1; p <= 16; ++p) {
            // An empty name inserts no point, which leaves that point unnamed in the lists.
            const QString& nome = nomi[static_cast<int>(rng.bounded(nomi.size()))];
            if (!nome.isEmpty()) point(QStringLiteral("51%1AB").arg(m, 2, 10, QLatin1Char('0')), QString::number(p), nome);
        }
    for (int i = 0; i < n; ++i) {
        const int id = ids[i];
        // The upper end of bounded is exclusive. Receiving numbers run from 1 to 8, which plus 8
        // name points 9 to 16. Sending numbers run from 1 to 16. All fall within the 16 points
        // made per module.
        const int mRx = static_cast<int>(rng.bounded(moduli)), pRx = static_cast<int>(rng.bounded(1, 9));
        const int mTx = static_cast<int>(rng.bounded(moduli)), pTx = static_cast<int>(rng.bounded(1, 17));
        perId[id] = {QStringLiteral("51%1AB/%2").arg(mRx, 2, 10, QLatin1Char('0')).arg(pRx),
                     QStringLiteral("51%1AB/%2").arg(mTx, 2, 10, QLatin1Char('0')).arg(pTx)};
        link({.rx = perId[id].rx, .outRx = QString::number(pRx), .tx = perId[id].tx, .inTx = QString::number(pTx), .opzione = "P"}, id);
    }
    });
    auto nome = [](const QString& identificativo, int punto) {
        store::LEGGI_NICK(identificativo, QString::number(punto));
        return store::TESTO_LETTO;
    };
    struct Lista {
        const char* what;
        std::vector<RigaStampa> (*build)();
        bool perUtilizzatore;
    } liste[] = {{"by user point", LISTA_PER_STAMPA_utilizzatore, true}, {"by command point", LISTA_PER_STAMPA_comandi, false}};
    for (const Lista& l : liste) {
        // Element 0, with an empty key and ID 0, mirrors the arrays' unused element 0 and takes
        // part in the sort the same way.
        std::vector<QString> key{QString()};
        std::vector<int> order{0};
        for (int id = 1; id <= n; ++id) {
            const Fatto& f = perId[id];
            // Identifiers have the form 51mmAB/p, so mid(7) reads p after the slash. The user
            // point adds 8 as the lists do, and the command point uses p as it is, since the kind
            // is P.
            key.push_back(l.perUtilizzatore ? nome(f.rx, f.rx.mid(7).toInt() + 8) : nome(f.tx, f.tx.mid(7).toInt()));
            order.push_back(id);
        }
        bubbleSort(key, order);
        const std::vector<RigaStampa> righe = l.build();
        // The returned rows start at index 0 while the arrays start at 1, hence righe[i - 1]
        // beside the arrays' [i]. ASSERT stops at the first wrong row instead of reporting
        // thousands.
        ASSERT_EQ(righe.size(), static_cast<size_t>(n)) << l.what;
        for (int i = 1; i <= n; ++i) {
            const Fatto& f = perId[order[i]];
            const RigaStampa& r = righe[i - 1];
            ASSERT_EQ(r.idUtilizzatore, ADATTA(f.rx, 9)) << l.what << " row " << i;
            ASSERT_EQ(r.idComando, ADATTA(f.tx, 9)) << l.what << " row " << i;
            ASSERT_EQ(l.perUtilizzatore ? r.nomeUtilizzatore : r.nomeComando, key[i]) << l.what << " row " << i;
            // The arrays are moved together.
            ASSERT_EQ(ID_UTILIZZATORI_STAMPA[i], r.idUtilizzatore);
            ASSERT_EQ(ID_COMANDI_STAMPA[i], r.idComando);
            ASSERT_EQ(NOMI_UTILIZZATORI_STAMPA[i], r.nomeUtilizzatore);
            ASSERT_EQ(NOMI_COMANDI_STAMPA[i], r.nomeComando);
            ASSERT_EQ(RIGHE_STAMPA[i], r.riga);
        }
    }
}

TEST_F(PrintLists, EqualNamesKeepTheirLinksInNumericIdOrder) {
    point("5101AB", "9", "Luce");
    point("5101AB", "10", "Luce");
    point("5101AB", "11", "Anta");
    // IDs 9 and 10 read in text order would swap; 0+ID orders them as numbers.
    link({.rx = "5101AB/2", .outRx = "2", .tx = "5102AC/1", .inTx = "1"}, 10);
    link({.rx = "5101AB/1", .outRx = "1", .tx = "5102AC/2", .inTx = "2"}, 9);
    link({.rx = "5101AB/3", .outRx = "3", .tx = "5102AC/3", .inTx = "3"}, 100);
    link({.rx = "5101AB/7", .outRx = "7", .tx = "5102AC/4", .inTx = "4"}, 2);  // no name: first
    LISTA_PER_STAMPA_utilizzatore();
    expectLinkArrays(4);
    // ID 2 receives on point 7, read as point 15, which has no name, so it comes first. ID 100 on
    // point 3 reads point 11, Anta. IDs 9 and 10 read points 9 and 10, both named Luce, and keep
    // numeric ID order.
    EXPECT_EQ((std::vector<QString>(ID_COMANDI_STAMPA.begin() + 1, ID_COMANDI_STAMPA.end())),
              (std::vector<QString>{"5102AC/4 ", "5102AC/3 ", "5102AC/2 ", "5102AC/1 "}));
    EXPECT_EQ((std::vector<QString>(NOMI_UTILIZZATORI_STAMPA.begin() + 1, NOMI_UTILIZZATORI_STAMPA.end())),
              (std::vector<QString>{"", "Anta", "Luce", "Luce"}));
}

TEST_F(PrintLists, EmptyListsLeaveOnlyElementZeroAndTheModuleCodesAlone) {
    point("5101AB", "9", "Luce");
    LISTA_PER_STAMPA_MODULI();
    // One module gives codes of size 3: element 0, the padded code and the empty last element.
    ASSERT_EQ(CODICI_STAMPA.size(), 3u);
    for (auto build : {LISTA_PER_STAMPA_utilizzatore, LISTA_PER_STAMPA_comandi}) {
        // Setting a stale count first shows that an empty list resets it to 0.
        store::NUMERO_RECORD = 7;
        EXPECT_TRUE(build().empty());
        expectLinkArrays(0);
        EXPECT_EQ(CODICI_STAMPA, (std::vector<QString>{"", "5101AB    ", ""})) << "the link lists leave the codes as they were";
    }
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
    EXPECT_TRUE(LISTA_PER_STAMPA_MODULI().empty());
    // When the table is read but empty, the list still counts as read and no message is shown,
    // unlike the failing lists in the next test.
    EXPECT_TRUE(ELENCO_STAMPA_LETTO);
    EXPECT_EQ(store::NUMERO_RECORD, 0);
    EXPECT_EQ(CODICI_STAMPA.size(), 2u);
    EXPECT_EQ(RIGHE_STAMPA.size(), 1u);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PrintLists, AListThatCannotBeReadIsEmptyAndSaysWhy) {
    struct Case {
        const char* what;
        const char* sql;  // what breaks the project; empty: the project is closed
        std::vector<RigaStampa> (*build)();
        bool moduli;
    } cases[] = {
        {"links without their table", "DROP TABLE associazioni", LISTA_PER_STAMPA_comandi, false},
        {"links without the points", "DROP TABLE nick", LISTA_PER_STAMPA_utilizzatore, false},
        {"modules without the points", "DROP TABLE nick", LISTA_PER_STAMPA_MODULI, true},
        {"links with the project closed", "", LISTA_PER_STAMPA_comandi, false},
        {"modules with the project closed", "", LISTA_PER_STAMPA_MODULI, true},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the fixture so that a table dropped or a project closed by the
        // previous case does not carry over. The TearDown at the end of the loop matches it.
        SetUp();
        point("5101AB", "9", "Luce");
        link({.rx = "5101AB/1", .outRx = "1", .tx = "5101AB/9", .inTx = "9"});
        // The first build succeeds and leaves one row, so the checks after the failure show that
        // the earlier rows are dropped, not kept.
        ASSERT_EQ(c.build().size(), 1u) << c.what;
        EXPECT_TRUE(ELENCO_STAMPA_LETTO) << c.what;
        if (*c.sql) store::DB_PROGETTO.Execute(QString::fromLatin1(c.sql));
        else store::DB_PROGETTO.Close();
        // Clears the recorded messages so that only the one shown for the failure is counted.
        dialogs.clear();
        EXPECT_TRUE(c.build().empty()) << c.what;
        EXPECT_FALSE(ELENCO_STAMPA_LETTO) << c.what << ": told from a project with nothing to list";
        EXPECT_EQ(store::NUMERO_RECORD, 0) << c.what;
        EXPECT_EQ(RIGHE_STAMPA.size(), 1u) << c.what << ": never the rows of the list before";
        if (c.moduli) {
            EXPECT_EQ(CODICI_STAMPA.size(), 2u) << c.what;
        } else {
            expectLinkArrays(0);
        }
        ASSERT_EQ(dialogs.messages().size(), 1) << c.what;
        // The message opens with the extra text for the print list.
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_ELENCO_STAMPA))) << c.what;
        TearDown();
    }
}

} // namespace
