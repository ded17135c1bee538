// The messages, SMS texts and DMX channels of a message module in the link editor's check lists,
// and a link's stored choice read back and ticked.

#include "link_fixture.h"
#include "links/editor_lists.h"
#include "links/message_selections.h"
#include "store/module_buffer.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using links::LEGGI_DATO13;
using links::List1;
using links::List2;
using links::MessaggiScelti;

namespace {

// Builds the fixed-width padding of stored texts; for example "5" + zeros(31) is the full 32
// digits of a 1E bit map.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// One decoding check: why labels a failure, and expected is brace-filled in field order as
// annullaTutti, numeri, posizioniList1, posizioniList2.
struct DecodeCase {
    const char* why;
    QString dato13;
    const char* modo;
    MessaggiScelti expected;
};

// Decodes each case with LEGGI_DATO13 for the given module type and compares the four fields one
// by one, so a failure names both the field and the case.
void checkDecoding(const char* tipo, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& k : cases) {
        const MessaggiScelti s = LEGGI_DATO13(QString::fromLatin1(tipo), k.dato13, QString::fromLatin1(k.modo));
        EXPECT_EQ(s.annullaTutti, k.expected.annullaTutti) << tipo << ": " << k.why;
        EXPECT_EQ(s.numeri, k.expected.numeri) << tipo << ": " << k.why;
        EXPECT_EQ(s.posizioniList1, k.expected.posizioniList1) << tipo << ": " << k.why;
        EXPECT_EQ(s.posizioniList2, k.expected.posizioniList2) << tipo << ": " << k.why;
    }
}

// A 1E text holds 32 hexadecimal digits, each covering four message numbers with the low bit
// first: digit i covers 4(i-1)+1 to 4i. So "0A" gives digit 2 = 1010, that is bits 1 and 3, which
// are messages 6 and 8. In "G1Z8" only the 1 (digit 2, message 5) and the 8 (digit 4, bit 3,
// message 16) count.
TEST(StoredSelection, BitMapOfType1E) {
    checkDecoding("1E", {
        {"digit 1 = 5: messages 1 and 3", "5" + zeros(31), "", {false, {1, 3}, {}, {}}},
        {"digit 2 = A: messages 6 and 8", "0A" + zeros(30), "", {false, {6, 8}, {}, {}}},
        {"lower case", "0f", "", {false, {5, 6, 7, 8}, {}, {}}},
        {"last digit: messages 125 to 128", zeros(31) + "F", "", {false, {125, 126, 127, 128}, {}, {}}},
        {"a shorter text: the missing digits are 0", "1", "", {false, {1}, {}, {}}},
        {"empty", "", "", {}},
        {"a digit that is not hexadecimal names nothing", "G1Z8", "", {false, {5, 16}, {}, {}}},
        {"a blank counts as 0", " 2", "", {false, {6}, {}, {}}},
        {"past the 32 digits nothing is read", zeros(32) + "F", "", {}},
        {"modo_ plays no part", "1", "000100001", {false, {1}, {}, {}}},
    });
}

// A 2E text holds eleven two-character slots, each a message number kept in stored order, with 00
// naming nothing. A '1' as the fourth character of the mode string sets the cancel-all flag, and
// any other character or a shorter string leaves it clear.
TEST(StoredSelection, SlotsOfType2E) {
    checkDecoding("2E", {
        {"cancel-all in mode character 4, slots 03 and 05", "0305" + zeros(18), "000100001", {true, {3, 5}, {}, {}}},
        {"either letter case, in slot order", "0b0A" + zeros(18), "000000001", {false, {11, 10}, {}, {}}},
        {"every slot", "0102030405060708090AFF", "", {false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255}, {}, {}}},
        {"a shorter text: a half slot is read as it stands", "030", "", {false, {3}, {}, {}}},
        {"a shorter text", "0007", "", {false, {7}, {}, {}}},
        {"a slot with a character that is not hexadecimal names nothing", "0G03X1", "", {false, {3}, {}, {}}},
        {"blanks are ignored", " 3 4  ", "", {false, {3, 4}, {}, {}}},
        {"a twelfth slot is not read", zeros(22) + "05", "", {}},
        {"mode character 4 other than 1", "", "000200001", {}},
        {"a short mode string", "", "000", {}},
    });
}

// For 3E, slots 1-5 are ON choices and go to posizioniList1, and slots 6-10 are OFF choices and go
// to posizioniList2. Each value n becomes the zero-based place n-1, so "0A" in slot 7 gives OFF
// place 9, and slot 11 is never read.
TEST(StoredSelection, SlotsOfType3EByPlace) {
    checkDecoding("3E", {
        {"slot 1 = 02 on ON, slot 6 = 01 on OFF, characters 21-22 not read", "02" + zeros(8) + "01" + zeros(8) + "05", "",
         {false, {}, {1}, {0}}},
        {"every slot", "0102030405060708090A0B", "000100001", {false, {}, {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}}},
        {"a shorter text fills the ON slots only", "0C0d", "", {false, {}, {11, 12}, {}}},
        {"a slot that is not hexadecimal", "0Z" + zeros(8) + "1-0A", "", {false, {}, {}, {9}}},
    });
}

// Every DMX slot names a channel, stored as the zero-based place value-1 in posizioniList1 only;
// "FF" gives 254 and "00" gives nothing.
TEST(StoredSelection, SlotsOfTypeDmxByPlace) {
    checkDecoding("04", {
        {"slot 0A: the tenth channel", "0A", "", {false, {}, {9}, {}}},
        {"eleven slots, 00 names nothing", "01000300000000000000FF", "", {false, {}, {0, 2, 254}, {}}},
        {"lower case, shorter", "ff", "", {false, {}, {254}, {}}},
    });
    // Only the types checked above decode; type 05 yields an empty choice even with the cancel-all
    // mode character set.
    checkDecoding("05", {{"another module type names nothing", "0A0B", "000100001", {}}});
}

// --- Lists on a project file ----------------------------------------------------------------

const QString kModulo = QStringLiteral("00D12E");

// Gives module 00D12E twelve rows in which only numbers 1, 3, 5 and 10 are named, then fills both
// lists with one ticked entry so each test can see whether a routine replaced a list or left it
// alone.
class MessageLists : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        // Stored out of order: the lists follow the numeric point order, 10 after 9.
        const char* const names[] = {"Uno", "", "Tre", "", "Cinque d'oro", "", "", "", "", "Dieci", "", ""};
        // Rows go in from 12 down to 1, with IDs 88 to 99, so neither insertion order nor ID order
        // matches number order.
        for (int m = 12; m >= 1; --m)
            store::DB_PROGETTO.Execute(
                QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, nick) VALUES (?, 1, ?, ?, ?, ?)"),
                {100 - m, kModulo, QString::number(m), QString::number(m), QString::fromUtf8(names[m - 1])});
        List1 = {{"di prima", 77, true}};
        List2 = {{"di prima", 78, true}};
    }
    // Renders an entry as "dato:testo", adding " [x]" when it is ticked, so a whole list compares
    // as one string list.
    static QStringList show(const links::Lista& l) {
        QStringList e;
        for (const auto& v : l) e << QString::number(v.dato) + QLatin1Char(':') + v.testo + (v.spuntata ? QStringLiteral(" [x]") : QString());
        return e;
    }
    // The expected second list has one "--" entry per row, numbered 1 to n.
    static QStringList dashes(int n) {
        QStringList e;
        for (int m = 1; m <= n; ++m) e << QString::number(m) + QStringLiteral(":--");
        return e;
    }
    // The expected first list stops at row 10, the last named one, and shows unnamed rows as SENZA
    // NOME.
    const QStringList messages{"1:Uno", "2:SENZA NOME", "3:Tre", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME", "7:SENZA NOME",
                               "8:SENZA NOME", "9:SENZA NOME", "10:Dieci"};
};

// Rows 11 and 12 have no name and come after the last named row, so no fresh list includes them.
// 2E puts the cancel-all entry 0 first. DMX shows "number  name" and leaves List2 empty, which
// replaces the preset entry.
TEST_F(MessageLists, FreshListUpToTheLastNamedRow) {
    struct Case {
        const char* tipo;
        QStringList list1;
        QStringList list2;
    };
    const Case cases[] = {
        {"1E", messages, dashes(10)},
        {"3E", messages, dashes(10)},
        {"2E", QStringList{"0:Annulla tutti i messaggi"} + messages, dashes(10)},
        {"04", {"1:1  Uno", "2:2  ", "3:3  Tre", "4:4  ", "5:5  Cinque d'oro", "6:6  ", "7:7  ", "8:8  ", "9:9  ", "10:10  Dieci"}, {}},
    };
    for (const Case& k : cases) {
        links::ELENCO_MESSAGGI(kModulo, QString::fromLatin1(k.tipo));
        EXPECT_EQ(show(List1), k.list1) << k.tipo;
        EXPECT_EQ(show(List2), k.list2) << k.tipo;
    }
}

TEST_F(MessageLists, FreshListOfAModuleWithoutANamedMessage) {
    // Clears every name, so no row counts as named and the fresh lists keep no rows.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ''"));
    links::ELENCO_MESSAGGI(kModulo, QStringLiteral("1E"));
    EXPECT_TRUE(List1.empty());
    EXPECT_TRUE(List2.empty());
    // Even with no named row, 2E still offers the cancel-all entry.
    links::ELENCO_MESSAGGI(kModulo, QStringLiteral("2E"));
    EXPECT_EQ(show(List1), QStringList{"0:Annulla tutti i messaggi"});
    EXPECT_TRUE(List2.empty());
}

// Rebuilt lists with the stored choice ticked. A message chosen by number (1E, 2E) is listed and
// ticked whatever became of it: unnamed (6), past the last named row (12), or without a row at all
// (13 and up), so a save keeps it; a place chosen by a 3E or DMX link likewise, by place.
TEST_F(MessageLists, StoredChoiceTickedAgain) {
    struct Case {
        const char* why;
        // The reader takes only the module code and takes the stored choice from LINK_DATO13 and
        // LINK_MODO, so those must be set before the call.
        void (*reader)(const QString&);
        QString dato13;
        const char* modo;
        QStringList list1;
        QStringList list2;
    };
    // The 2E reader leaves List2 as it finds it, so the preset entry is still there afterwards.
    const QStringList untouched{"78:di prima [x]"};
    // For example, "522" ticks 1 and 3 (5), 6 (2 in digit 2) and 10 (2 in digit 3). "0082...8"
    // ticks 12, 14 and 128, so the list runs to row 12 and then adds 14 and 128 as absent. In the
    // 3E case, ON slots 02, 03 and 0C tick places 2, 3 and 12, OFF slots 01 and 0A tick 1 and 10,
    // and the eleventh slot is ignored.
    const Case cases[] = {
        {"1E: up to the last named row, ticked by message number", links::ELENCO_MESSAGGI_SCELTI_1E, "522" + zeros(29), "000000001",
         {"1:Uno [x]", "2:SENZA NOME", "3:Tre [x]", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME [x]", "7:SENZA NOME",
          "8:SENZA NOME", "9:SENZA NOME", "10:Dieci [x]"},
         {}},
        {"1E: up to the last chosen row, then the chosen numbers without a row", links::ELENCO_MESSAGGI_SCELTI_1E,
         "0082" + zeros(27) + "8", "000000001",
         {"1:Uno", "2:SENZA NOME", "3:Tre", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME", "7:SENZA NOME", "8:SENZA NOME",
          "9:SENZA NOME", "10:Dieci", "11:SENZA NOME", "12:SENZA NOME [x]", "14:Messaggio 14 (assente dal modulo) [x]",
          "128:Messaggio 128 (assente dal modulo) [x]"},
         {}},
        {"2E: the first entry from modo_, then by message number", links::ELENCO_MESSAGGI_SCELTI_2E, "0305060a" + zeros(14), "000100001",
         {"0:Annulla tutti i messaggi [x]", "1:Uno", "2:SENZA NOME", "3:Tre [x]", "4:SENZA NOME", "5:Cinque d'oro [x]",
          "6:SENZA NOME [x]", "7:SENZA NOME", "8:SENZA NOME", "9:SENZA NOME", "10:Dieci [x]"},
         untouched},
        {"2E: cancel-all not stored", links::ELENCO_MESSAGGI_SCELTI_2E, "01", "000000001",
         {"0:Annulla tutti i messaggi", "1:Uno [x]", "2:SENZA NOME", "3:Tre", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME",
          "7:SENZA NOME", "8:SENZA NOME", "9:SENZA NOME", "10:Dieci"},
         untouched},
        {"2E: numbers without a row once each, in number order", links::ELENCO_MESSAGGI_SCELTI_2E, "FF0D0C0D", "000000001",
         {"0:Annulla tutti i messaggi", "1:Uno", "2:SENZA NOME", "3:Tre", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME",
          "7:SENZA NOME", "8:SENZA NOME", "9:SENZA NOME", "10:Dieci", "11:SENZA NOME", "12:SENZA NOME [x]",
          "13:Messaggio 13 (assente dal modulo) [x]", "255:Messaggio 255 (assente dal modulo) [x]"},
         untouched},
        {"3E: by place, ON in List1 and OFF in List2, on to the last place chosen", links::ELENCO_MESSAGGI_SCELTI_3E,
         "02030C00000100000A0001", "",
         {"1:Uno", "2:SENZA NOME [x]", "3:Tre [x]", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME", "7:SENZA NOME",
          "8:SENZA NOME", "9:SENZA NOME", "10:Dieci", "11:SENZA NOME", "12:SENZA NOME [x]"},
         {"1:-- [x]", "2:--", "3:--", "4:--", "5:--", "6:--", "7:--", "8:--", "9:--", "10:-- [x]", "11:--", "12:--"}},
        {"3E: a place past the module's rows, ON and OFF", links::ELENCO_MESSAGGI_SCELTI_3E, "0F0000000014000000000F", "",
         {"1:Uno", "2:SENZA NOME", "3:Tre", "4:SENZA NOME", "5:Cinque d'oro", "6:SENZA NOME", "7:SENZA NOME", "8:SENZA NOME",
          "9:SENZA NOME", "10:Dieci", "11:SENZA NOME", "12:SENZA NOME", "15:Messaggio 15 (assente dal modulo) [x]",
          "20:Messaggio 20 (assente dal modulo)"},
         {"1:--", "2:--", "3:--", "4:--", "5:--", "6:--", "7:--", "8:--", "9:--", "10:--", "11:--", "12:--", "15:--",
          "20:-- [x]"}},
        {"DMX: every row, by place, then a channel past the rows", links::ELENCO_MESSAGGI_SCELTI_DMX, "0A0C0D", "",
         {"1:1  Uno", "2:2  ", "3:3  Tre", "4:4  ", "5:5  Cinque d'oro", "6:6  ", "7:7  ", "8:8  ", "9:9  ", "10:10  Dieci [x]",
          "11:11  ", "12:12   [x]", "13:Messaggio 13 (assente dal modulo) [x]"},
         {}},
        {"a stored text of the wrong kind ticks nothing", links::ELENCO_MESSAGGI_SCELTI_DMX, "nessuno", "",
         {"1:1  Uno", "2:2  ", "3:3  Tre", "4:4  ", "5:5  Cinque d'oro", "6:6  ", "7:7  ", "8:8  ", "9:9  ", "10:10  Dieci", "11:11  ",
          "12:12  "},
         {}},
    };
    for (const Case& k : cases) {
        // Restores the preset List2 before each case because some readers keep List2 untouched,
        // while List1 is rebuilt by every reader.
        List2 = {{"di prima", 78, true}};
        links::LINK_DATO13 = k.dato13;
        links::LINK_MODO = QString::fromLatin1(k.modo);
        k.reader(kModulo);
        EXPECT_EQ(show(List1), k.list1) << k.why;
        EXPECT_EQ(show(List2), k.list2) << k.why;
    }
}

// None of these codes matches a row: the lookup treats case, a quote and a % exactly as written.
// Each routine then leaves both preset lists untouched, even with a stored choice present.
TEST_F(MessageLists, AModuleWithoutRowsLeavesTheListsAsTheyAre) {
    links::LINK_DATO13 = QStringLiteral("0102");
    links::LINK_MODO = QStringLiteral("000100001");
    for (const char* code : {"00D13E", "00d12e", "00D1'E", "%"}) {
        const QString modulo = QString::fromLatin1(code);
        // The unary plus turns the capture-less lambda into a plain function pointer, so it has
        // the same type as the reader routines in the list.
        for (auto routine : {+[](const QString& m) { links::ELENCO_MESSAGGI(m, QStringLiteral("2E")); }, links::ELENCO_MESSAGGI_SCELTI_1E,
                             links::ELENCO_MESSAGGI_SCELTI_2E, links::ELENCO_MESSAGGI_SCELTI_3E, links::ELENCO_MESSAGGI_SCELTI_DMX}) {
            routine(modulo);
            EXPECT_EQ(show(List1), QStringList{"77:di prima [x]"}) << code;
            EXPECT_EQ(show(List2), QStringList{"78:di prima [x]"}) << code;
        }
    }
}

} // namespace
