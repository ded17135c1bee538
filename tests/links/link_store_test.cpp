// The link store on a real project file: what is searched, added, read back, deleted and marked
// is checked in the file itself, read with a database object of the test's own.

#include "buslink/link_strings.h"
#include "link_fixture.h"
#include "linkeditor/editor_state.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/wizard_objects.h"
#include "project/project_files.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace links;
using testsupport::queryRows;

namespace {

class LinkStore : public linktest::LinkProject {
protected:
    // Five modules get settings rows with IDs 1 to 5 in this order, the order in which
    // marksOfModules prints them.
    void SetUp() override {
        LinkProject::SetUp();
        // Only readChannelOne sets it, to "RGB"; the other reads here start with it empty.
        linkeditor::TIPOLOGIA_UTILIZZATORE.clear();
        for (const char* code : {"00A111", "00B205", "00C30C", "001204", "00D111"}) addModule(code);
    }
    // A settings row with a code and no name, numbered by this class's own count.
    void addModule(const QString& code) {
        ++modules;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice) VALUES (?, ?)"), {modules, code});
    }
    // Links here default to mode "100000001", which DATI_DEL_LINK later reads back.
    static void setLink(const QString& rx, int out, const QString& tx, int in) {
        LinkProject::setLink(rx, out, tx, in, QStringLiteral("100000001"));
    }
    // Stores the record's link and returns its ID as found again by its pair; w and o carry the
    // wizard number and option, "0" for none.
    static int add(const QString& rx, int out, const QString& tx, int in, QString w = "0", QString o = "0") {
        setLink(rx, out, tx, in);
        AGGIUNGI_LINK(w, o);
        CERCA_LINK_E();
        return ID_LINK;
    }
    // Replaces link `old` with the link in the record, as one write.
    static void replace(int old) {
        // The deletion and the add are one write, so when AGGIUNGI_LINK throws, the deletion is
        // not kept either.
        SCRITTURA_UNICA([&] {
            CANCELLA_LINK(old);
            QString w = "0", o = "0";
            AGGIUNGI_LINK(w, o);
        });
    }
    // One "code=mark" per module in ID order; coalesce prints a NULL Modificato as empty.
    QString marksOfModules() const {
        return rows(QStringLiteral("SELECT Codice || '=' || coalesce(Modificato, '') FROM attive ORDER BY ID")).join(' ');
    }
    // Clears the link PROG and module Modificato marks everywhere, so a later check sees only the
    // marks set by the call under check.
    void clearMarks() {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    int modules = 0;
};

TEST_F(LinkStore, AddedLinkIsStoredWithItsStringsMarkedAndFoundByItsPair) {
    linkeditor::ID_UTILIZZATORE = QStringLiteral("42");
    // The module an editor open meanwhile was handed: the add leaves it as it found it.
    store::MODULO_CORRENTE = QStringLiteral("004911");
    store::TIPO_MODULO = QStringLiteral("11");
    setLink("00A111", 3, "001204", 2);
    LINK_SELEZIONE = QStringLiteral("5");
    LINK_NOME_VOCALE = QStringLiteral("Luce dell'ingresso");  // a quote in a name is plain data
    QString w = "0", o = "0";
    // The add empties w, o and LINK_SELEZIONE and leaves MODULO_CORRENTE and TIPO_MODULO as it
    // found them.
    AGGIUNGI_LINK(w, o);

    EXPECT_EQ(w, QString());
    EXPECT_EQ(o, QString());
    EXPECT_EQ(LINK_SELEZIONE, QString());
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("004911"));
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("11"));
    // The first link gets ID 1 and PROG "Pg"; PROG2 is empty text rather than NULL for this
    // receiver, the quote in the name is stored as written, and the "0" wizard values are stored
    // empty.
    EXPECT_EQ(rows("SELECT ID, PROG, identificativoRX, identificativoTX, PROG1, coalesce(PROG2,'-'), selezione, "
                   "NOME_VOCALE, coalesce(num_wizard,'-'), coalesce(opzione_wizard,'-'), VOC FROM associazioni"),
              QStringList{"1|Pg|00A111/3|001204/2|00A10230012000000008000FB0900000000||5|Luce dell'ingresso|||"});
    // Only the receiving module is marked; the commanding 001204 is not.
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205= 00C30C= 001204= 00D111=");

    // The same pair is found as ID 1; another input of the same commander is a new pair, with
    // ID_LINK 0.
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 1);
    LINK_IDENTIFICATIVO_TX = "001204/3";
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 0);

    // Wizard links keep their number and option; new-generation receivers get extended strings.
    setLink("00C30C", 1, "001204", 2);
    // A wizard number and option passed in are stored as given; the 00C30C receiver gets strings
    // starting "_00C3" in both PROG1 and PROG2.
    w = "7";
    o = "2";
    AGGIUNGI_LINK(w, o);
    EXPECT_EQ(rows("SELECT ID, num_wizard, opzione_wizard, substr(PROG1,1,5), substr(PROG2,1,5) FROM associazioni WHERE ID = 2"),
              QStringList{"2|7|2|_00C3|_00C3"});
    setLink("00B205", 1, "001204", 2);
    add("00B205", 1, "001204", 2);
    // The 00B205 receiver gets a non-empty PROG2, unlike the 00A111 receiver of the first link.
    EXPECT_EQ(rows("SELECT substr(PROG1,1,4), substr(PROG2,1,7) FROM associazioni WHERE ID = 3"),
              QStringList{"00B2|00B2829"});
}

// Every column written from its own field and read back into its own field: each value occurs
// once, so a value stored in or read from a neighbouring column shows.
TEST_F(LinkStore, EveryColumnIsStoredFromAndReadBackIntoItsOwnField) {
    // Ties a column to the record field it is written from; readBack false marks a column not
    // checked after reading, and `read` names the other field the reader fills.
    struct Column {
        const char* name;
        QString* field;  // the field written from, and read back into unless `read` says otherwise
        const char* value;
        QString* read;   // the field the reader fills, when it is another one; nullptr: not read back
        bool readBack = true;
    };
    const Column columns[] = {
        {"identificativoRX", &LINK_IDENTIFICATIVO_RX, "00A111/3", nullptr, false},
        {"OUT_RX", &LINK_OUT_RX, "3", nullptr, false},
        {"identificativoTX", &LINK_IDENTIFICATIVO_TX, "001204/13", nullptr, false},
        {"IN_TX", &LINK_IN_TX, "13", nullptr, false},
        {"opzione", &LINK_OPZIONE, "p", nullptr},
        {"modo_", &LINK_MODO, "010110001", nullptr},
        {"on_", &LINK_ON, "201", nullptr},
        {"off_", &LINK_OFF, "12", nullptr},
        {"tempo_on1", &LINK_TEMPO_ON1, "1", nullptr},
        {"tempo_on2", &LINK_TEMPO_ON2, "4", nullptr},
        {"tempo_off1", &LINK_TEMPO_OFF1, "5", nullptr},
        {"tempo_off2", &LINK_TEMPO_OFF2, "6", nullptr},
        {"tempo_asp1", &LINK_TEMPO_ASP1, "7", nullptr},
        {"tempo_asp2", &LINK_TEMPO_ASP2, "8", nullptr},
        {"notee", &LINK_NOTEE, "88", &LINK_NOTEE_LETTO},
        {"Solo_se", &LINK_SOLO_SE, "012012012012012012012012", nullptr},
        {"minuto", &LINK_MINUTO, "31", nullptr},
        {"ora", &LINK_ORA, "17", nullptr},
        {"giorno", &LINK_GIORNO, "004", nullptr},
        {"settimana", &LINK_SETTIMANA, "10101010", nullptr},
        {"dato13", &LINK_DATO13, "0A0B", nullptr},
        {"stgiu", &LINK_STGIU, "21", nullptr},
        {"stsu", &LINK_STSU, "22", nullptr},
        {"tgiu", &LINK_TGIU, "23", nullptr},
        {"tsu", &LINK_TSU, "24", nullptr},
        {"modo_col", &LINK_MODO_COL, "01000001", nullptr},
        {"vacc", &LINK_VACC, "101", nullptr},
        {"vspe", &LINK_VSPE, "102", nullptr},
        {"vpart", &LINK_VPART, "103", nullptr},
        {"NOME_VOCALE", &LINK_NOME_VOCALE, "Luce", nullptr, false},
        {"selezione", &LINK_SELEZIONE, "9", nullptr, false},
        {"SPEC_9", &LINK_SPEC_9, "41", nullptr},
        {"SPEC_10", &LINK_SPEC_10, "42", nullptr},
    };
    setLink("00A111", 3, "001204", 13);
    // Set after setLink, which would otherwise reset them.
    for (const Column& c : columns) *c.field = QString::fromLatin1(c.value);
    // These end in num_wizard and opzione_wizard as 77 and 2.
    QString w = "77", o = "2";
    AGGIUNGI_LINK(w, o);
    // The strings AGGIUNGI_LINK built, taken from the record to compare with the stored row.
    const QString prog1 = LINK_PROG1, prog2 = LINK_PROG2;
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM associazioni").arg(QString::fromLatin1(c.name))),
                  QStringList{QString::fromLatin1(c.value)});
    }
    EXPECT_EQ(rows("SELECT ID, PROG, PROG1, coalesce(PROG2,'-'), VOC, num_wizard, opzione_wizard FROM associazioni"),
              QStringList{"1|Pg|" + prog1 + "|" + prog2 + "||77|2"});

    // Every field is set to "old" before reading, so a field the reader does not fill keeps "old"
    // and fails the comparison.
    for (const Column& c : columns) *c.field = QStringLiteral("old");
    LINK_NOTEE_LETTO = QStringLiteral("old");
    // The reader finds the link by this pair, so both identifiers are put back.
    LINK_IDENTIFICATIVO_RX = "00A111/3";
    LINK_IDENTIFICATIVO_TX = "001204/13";
    // The reader does not write slot 10, which still reads "old" below.
    CANALE_RGB_3.fill(QStringLiteral("old"));
    LEGGI_ASSOCIAZIONE();
    ASSERT_EQ(ID_LINK, 1);
    for (const Column& c : columns) {
        if (!c.readBack) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(*(c.read ? c.read : c.field), QString::fromLatin1(c.value));
    }
    EXPECT_EQ(LINK_NUM_WIZARD, "77");
    // The reader also fills the _LETTO copies of the times and of the on/off values with the same
    // numbers.
    EXPECT_EQ((QStringList{LINK_TEMPO_ON1_LETTO, LINK_TEMPO_ON2_LETTO, LINK_TEMPO_OFF1_LETTO, LINK_TEMPO_OFF2_LETTO,
                           LINK_TEMPO_ASP1_LETTO, LINK_TEMPO_ASP2_LETTO, LINK_ON_LETTO, LINK_OFF_LETTO}),
              (QStringList{"1", "4", "5", "6", "7", "8", "201", "12"}));
    // Output 3: the row is colour channel 3, each slot from its own column.
    EXPECT_EQ(QStringList(CANALE_RGB_3.begin(), CANALE_RGB_3.end()),
              (QStringList{"103", "24", "22", "101", "23", "21", "102", "", "010110001", "01000001", "old"}));
}

TEST_F(LinkStore, NewIdsFollowTheHighestSoOnlyTheLastDeletedComesBack) {
    // IDs 1 to 5 in order.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(add("00A111", i, "001204", 1), i);
    CANCELLA_LINK(5);
    // With 5 gone the highest is 4, so the next ID is 5 again.
    EXPECT_EQ(add("00A111", 5, "001204", 1), 5);
    CANCELLA_LINK(3);
    // Deleting 3 leaves the highest at 5, so the gap is not reused and the new link gets 6.
    EXPECT_EQ(add("00A111", 3, "001204", 1), 6);
}

TEST_F(LinkStore, SearchReportsTheComparatorsSecondRowInTableOrder) {
    auto insert = [](int id, const char* modo) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_) "
                                                  "VALUES (?, '00A111/1', '001204/1', ?)"),
                                   {id, QString::fromLatin1(modo)});
    };
    // The row whose mode ends in R goes in first.
    insert(9, "01000000R");  // stored first, higher ID
    insert(4, "010000001");
    LINK_IDENTIFICATIVO_RX = "00A111/1";
    LINK_IDENTIFICATIVO_TX = "001204/1";
    // The search meets row 9 first and reports IMPOSTA for it.
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "IMPOSTA");
    EXPECT_EQ(ID_LINK, 9);
    // The same row 9 is found, but reported as an ordinary existing link.
    CERCA_LINK_SPEC();
    EXPECT_EQ(ESITO_CERCA_LINK, "ESISTE_GIA") << "no comparator report when searching the receiver alone";
    EXPECT_EQ(ID_LINK, 9);
    // The reader takes the lowest ID.
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ID_LINK, 4);
    EXPECT_EQ(LINK_MODO, "010000001");
}

TEST_F(LinkStore, ReaderFillsTheRecordAndLeavesItAloneForAPairWithoutLink) {
    // Written directly, with a zero-padded, an empty and a non-numeric time among the values.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "INSERT INTO associazioni (ID, identificativoRX, identificativoTX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, "
        "tempo_off1, tempo_asp2, notee, Solo_se, giorno, ora, num_wizard, stgiu, modo_col, vpart, SPEC_10) "
        "VALUES (3, '00A111/2', '001204/1', 'p', '000100002', '200', '10', '007', '', 'x', '12', '88', '1200', '004', '60', "
        "'9', '15', '01000000', '77', '3')"));
    LINK_IDENTIFICATIVO_RX = "00A111/2";
    LINK_IDENTIFICATIVO_TX = "001204/1";
    LINK_OUT_RX = "keep";
    LINK_PROG1 = "keep";
    // Seeded to show the reader leaves OUT_RX and PROG1 alone.
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 3);
    const QStringList got = {LINK_OPZIONE, LINK_MODO, LINK_ON, LINK_ON_LETTO, LINK_OFF_LETTO, LINK_TEMPO_ON1,
                             LINK_TEMPO_ON1_LETTO, LINK_TEMPO_ON2, LINK_TEMPO_OFF1, LINK_TEMPO_ASP2_LETTO,
                             LINK_NOTEE_LETTO, LINK_SOLO_SE, LINK_GIORNO, LINK_ORA, LINK_NUM_WIZARD, LINK_STGIU,
                             LINK_SPEC_10, LINK_OUT_RX, LINK_PROG1};
    // Times are read as numbers: "007" gives 7 in both the field and its _LETTO copy, "" and "x"
    // give 0; giorno "004" keeps its zeros.
    EXPECT_EQ(got, (QStringList{"p", "000100002", "200", "200", "10", "7", "7", "0", "0", "12", "88", "1200", "004",
                                "60", "9", "15", "3", "keep", "keep"}));
    // Output 2: the row is colour channel 2.
    EXPECT_EQ(CANALE_RGB_2[0], "77");
    EXPECT_EQ(CANALE_RGB_2[5], "15");
    EXPECT_EQ(CANALE_RGB_2[8], "000100002");
    EXPECT_EQ(CANALE_RGB_2[9], "01000000");

    // An input with no link: NUOVO, ID_LINK 0 and NUM_WIZARD "0", while LINK_MODO keeps the value
    // read before.
    LINK_IDENTIFICATIVO_TX = "001204/9";
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 0);
    EXPECT_EQ(LINK_NUM_WIZARD, "0");
    EXPECT_EQ(LINK_MODO, "000100002");
}

// Reads with TIPOLOGIA_UTILIZZATORE set to "RGB", where one read fills the lists of all three
// channels.
class RgbLink : public LinkStore {
protected:
    // The three channels of the RGB output of module 00D1 (outputs 1 to 3), as the editor writes
    // them: one row per channel, all in one write.
    void addRgb() {
        // The three adds are one write; channel ch gets vpart 10*ch and vacc 100+ch, and modo_col
        // ends in ch%2, so 1, 0, 1.
        SCRITTURA_UNICA([] {
            for (int ch = 1; ch <= 3; ++ch) {
                setLink("00D111", ch, "001204", 1);
                LINK_MODO = QStringLiteral("000110001");
                LINK_VPART = QString::number(10 * ch);
                LINK_VACC = QString::number(100 + ch);
                LINK_MODO_COL = QStringLiteral("0000000") + QString::number(ch % 2);
                QString w = "0", o = "0";
                AGGIUNGI_LINK(w, o);
            }
        });
    }
    void readChannelOne() {
        linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RGB");
        LINK_IDENTIFICATIVO_RX = "00D111/1";
        LINK_IDENTIFICATIVO_TX = "001204/1";
        LEGGI_ASSOCIAZIONE();
    }
};

TEST_F(RgbLink, ReadingChannelOneFillsAllThreeLists) {
    addRgb();
    readChannelOne();
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 1);
    // Slot 0 holds vpart and slot 3 vacc, each list from its own channel's row.
    EXPECT_EQ((QStringList{CANALE_RGB_1[0], CANALE_RGB_2[0], CANALE_RGB_3[0]}), (QStringList{"10", "20", "30"}));
    EXPECT_EQ((QStringList{CANALE_RGB_1[3], CANALE_RGB_2[3], CANALE_RGB_3[3]}), (QStringList{"101", "102", "103"}));
    EXPECT_EQ((QStringList{CANALE_RGB_1[8], CANALE_RGB_2[8], CANALE_RGB_3[8]}),
              (QStringList{"000110001", "000110001", "000110001"}));
    // 3%2 is 1, so the value left is "00000001", from the last channel read.
    EXPECT_EQ(LINK_MODO_COL, "00000001") << "the third channel's modo_col";
}

TEST_F(RgbLink, ChannelsAreFoundByTheirPointsNotByTheNextIds) {
    // Another link between the channel rows, and channel 1 re-added last: the next IDs after
    // channel 1 belong to other links.
    QString w = "0", o = "0";
    // w and o are shared; the first AGGIUNGI_LINK empties them, so the later adds pass empty
    // strings.
    auto addWithValue = [&](const QString& rx, int out, int in, const QString& vpart) {
        setLink(rx, out, "001204", in);
        LINK_VPART = vpart;
        AGGIUNGI_LINK(w, o);
    };
    // The adds get IDs 1 to 5: channel 2, another link, channel 3, channel 1, another link.
    addWithValue("00D111", 2, 1, "20");
    addWithValue("00A111", 1, 7, "99");
    addWithValue("00D111", 3, 1, "30");
    addWithValue("00D111", 1, 1, "10");
    addWithValue("00A111", 2, 7, "98");

    readChannelOne();
    // Channel 1 is link 4, while channels 2 and 3 are links 1 and 3, before it.
    EXPECT_EQ(ID_LINK, 4);
    EXPECT_EQ((QStringList{CANALE_RGB_1[0], CANALE_RGB_2[0], CANALE_RGB_3[0]}), (QStringList{"10", "20", "30"}))
        << "each channel from its own row, not from links 5 and 6";
}

TEST_F(RgbLink, AMissingChannelLeavesItsListAsItWas) {
    addRgb();
    // Link 3 is channel 3.
    CANCELLA_LINK(3);
    CANALE_RGB_3.fill("old");
    readChannelOne();
    EXPECT_EQ(CANALE_RGB_2[0], "20");
    // With no row for channel 3 its list is left untouched, while channel 2 is still read.
    EXPECT_EQ(CANALE_RGB_3[0], "old");
}

TEST_F(RgbLink, ARefusedChannelLeavesNoRowAndNoMark) {
    EXPECT_THROW(SCRITTURA_UNICA([] {
                     for (int ch = 1; ch <= 3; ++ch) {
                         setLink("00D111", ch, "001204", 1);
                         if (ch == 3) LINK_TEMPO_ON2 = "300";  // the third channel cannot be sent
                         QString w = "0", o = "0";
                         AGGIUNGI_LINK(w, o);
                     }
                 }),
                 LinkRefused);
    // The refusal of the third channel undoes the two channels already added: no row and no module
    // mark remain.
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");
}

TEST_F(LinkStore, ARefusedValueWritesNothingAndSaysWhichValue) {
    add("00A111", 1, "001204", 1);
    clearMarks();
    const QStringList before = rows("SELECT * FROM associazioni");
    // Seeded so the check below shows a refused add leaves TIPO_MODULO as it found it.
    store::TIPO_MODULO = "77";
    setLink("00A111", 2, "001204", 1);
    // 300 does not fit a byte; the refusal's text names both the value and the limit 255.
    LINK_ON = "300";
    QString w = "0", o = "0";
    try {
        AGGIUNGI_LINK(w, o);
        FAIL() << "a value above a byte was accepted";
    } catch (const LinkRefused& e) {
        EXPECT_TRUE(e.text().contains("300")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("255")) << e.text().toStdString();
    }
    // Rows and module marks are as before the call.
    EXPECT_EQ(rows("SELECT * FROM associazioni"), before);
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");
    EXPECT_EQ(w, "0") << "nothing of the call took effect";
    EXPECT_EQ(store::TIPO_MODULO, "77");
}

TEST_F(LinkStore, ReplacingALinkIsOneWriteSoAFailedAddKeepsTheOldLink) {
    const int old = add("00A111", 1, "001204", 1);
    clearMarks();
    setLink("00A111", 1, "001204", 1);
    // A negative time makes the add inside the replace throw.
    LINK_TEMPO_ASP1 = "-4";
    EXPECT_THROW(replace(old), LinkRefused);
    // The deletion is undone with it: link 1 is still there, unmarked.
    EXPECT_EQ(rows("SELECT ID, PROG FROM associazioni"), QStringList{"1|"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");

    // The same replace with a good value goes through whole.
    LINK_TEMPO_ASP1 = "4";
    // The table is empty after the deletion, so the new link takes ID 1 again.
    replace(old);
    EXPECT_EQ(rows("SELECT ID, PROG, tempo_asp1 FROM associazioni"), QStringList{"1|Pg|4"});
}

// Another program reads the file for longer than the busy wait while a link is replaced: the
// replace is reported and stores nothing, and the program is not left inside a transaction that
// would swallow the writes after it.
TEST_F(LinkStore, AReplaceThatCannotBeStoredKeepsTheOldLinkAndLeavesLaterWritesFree) {
    const int old = add("00A111", 1, "001204", 1);
    clearMarks();
    // A second connection to the same file, opened by this check itself.
    platform::Database reader;
    reader.OpenDatabase(file);
    // The read opened inside BEGIN holds the file for reading until the COMMIT below.
    reader.Execute(QStringLiteral("BEGIN"));
    reader.OpenRecordset(QStringLiteral("SELECT count(*) FROM associazioni"));

    setLink("00A111", 1, "001204", 1);
    LINK_ON = "200";
    // This failure comes as DbError, not LinkRefused.
    EXPECT_THROW(replace(old), platform::DbError);
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ID_LINK, old);
    // 251 is the value the first add stored, not the 200 of the failed replace.
    EXPECT_EQ(LINK_ON, "251") << "the program reads the link that is in the file";
    reader.Execute(QStringLiteral("COMMIT"));
    // With the reader gone the file still holds the old row, unmarked.
    EXPECT_EQ(rows("SELECT ID, on_, coalesce(PROG,'') FROM associazioni"), QStringList{"1|251|"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");

    // The next add is a write of its own and reaches the file.
    EXPECT_EQ(add("00B205", 1, "001204", 2), 2);
    EXPECT_EQ(rows("SELECT ID, identificativoRX FROM associazioni ORDER BY ID"), (QStringList{"1|00A111/1", "2|00B205/1"}));
}

// Link numbers are 16-bit: once the highest reaches the last one, new links take free numbers
// below, with the rows that are found by their neighbouring IDs (an RGB output's three channels,
// a comparator's level-setter row) still one after the other.
class LinkNumbers : public LinkStore {
protected:
    // A link to add: both ends, as code and number, and its mode string.
    struct Add {
        const char* rx;
        int out;
        const char* tx;
        int in;
        const char* modo;
    };
    // Fills the table: the IDs `taken`, or (with `allBut`) every ID up to the last but those.
    void fill(const std::vector<int>& taken, const std::vector<int>& allBut) {
        const QString row = QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) ");
        // With `taken` given and `allBut` empty only those IDs are inserted; otherwise every ID
        // from 1 to 32767 is filled and the `allBut` ones deleted, so two empty lists give a full
        // table.
        if (!allBut.empty() || taken.empty()) {
            store::DB_PROGETTO.Execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) ") + row +
                QStringLiteral("SELECT i, 'FFFF11/1', 'FFFF04/1' FROM n"));
            for (int id : allBut) store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE ID = ?"), {id});
            return;
        }
        for (int id : taken) store::DB_PROGETTO.Execute(row + QStringLiteral("VALUES (?, 'FFFF11/1', 'FFFF04/1')"), {id});
    }
    // Adds the links of one write; their IDs, or nothing when the write was refused.
    std::vector<int> write(const std::vector<Add>& adds) {
        std::vector<int> ids;
        try {
            // All adds of the list are one write, so the refusal of any row stores none of them.
            SCRITTURA_UNICA([&] {
                for (const Add& a : adds) {
                    LinkProject::setLink(a.rx, a.out, a.tx, a.in, QString::fromLatin1(a.modo));
                    QString w = "0", o = "0";
                    AGGIUNGI_LINK(w, o);
                    // Each new ID is read back through its pair.
                    CERCA_LINK_E();
                    ids.push_back(ID_LINK);
                }
            });
        } catch (const LinkRefused& e) {
            // The only refusal accepted here is the one carrying the EXTRA_TROPPI_LINK text.
            EXPECT_EQ(e.text(), store::TESTO_EXTRA(store::EXTRA_TROPPI_LINK));
            return {};
        }
        return ids;
    }
};

TEST_F(LinkNumbers, FreeNumbersBelowAreTakenWhenTheTopIsReached) {
    const Add lone = {"00A111", 1, "001204", 1, "000000001"};
    const Add other = {"00B205", 2, "001204", 5, "000000001"};
    const Add third = {"00C30C", 1, "001204", 6, "000000001"};
    // The three channels of 00D111's RGB output.
    const Add rgb1 = {"00D111", 1, "001204", 2, "000110001"};
    const Add rgb2 = {"00D111", 2, "001204", 2, "000110001"};
    const Add rgb3 = {"00D111", 3, "001204", 2, "000110001"};
    // A measuring row and, right after it, its level setter with a mode ending in R.
    const Add measure = {"00A111", 4, "001204", 3, "010000004"};
    const Add setter = {"00A111", 4, "00B205", 9, "01000000R"};
    struct Case {
        const char* why;
        std::vector<int> taken;
        std::vector<int> allBut;
        std::vector<std::vector<Add>> writes;
        std::vector<std::vector<int>> ids;  // per write; empty: refused, nothing stored
    };
    // With the top free IDs continue from the highest: 40 gives 41, then 42 to 44, then 45 and 46.
    // With 32767 taken, numbers below are used: a lone link passes the single gap 4 for 7, start
    // of 7 to 9; an RGB output passes gap 3 for 6 to 8; a comparator passes 2 for 4 and 5; with
    // 32765 highest only two numbers remain above, so the group takes 2 to 4.
    const Case cases[] = {
        {"below the top the highest + 1, a group's rows one after the other", {1, 2, 40}, {},
         {{lone}, {rgb1, rgb2, rgb3}, {measure, setter}}, {{41}, {42, 43, 44}, {45, 46}}},
        {"a lone link skips a lone gap for the first run of three", {1, 2, 3, 5, 6, 10, 11, 12, 32767}, {},
         {{lone}}, {{7}}},
        {"an RGB output's three rows together", {1, 2, 4, 5, 32767}, {}, {{rgb1, rgb2, rgb3}}, {{6, 7, 8}}},
        {"a comparator's level setter right after its measuring row", {1, 3, 32767}, {}, {{measure, setter}},
         {{4, 5}}},
        {"near the top a group starts where it can end", {1, 32765}, {}, {{rgb1, rgb2, rgb3}}, {{2, 3, 4}}},
        {"within one write the rows keep the order they were added in", {}, {1, 3, 4, 5},
         {{lone, other}, {third}}, {{3, 4}, {1}}},
        {"an RGB output that cannot stay together is refused whole", {}, {7, 9, 100},
         {{rgb1, rgb2, rgb3}, {lone}, {other}, {third}}, {{}, {7}, {9}, {100}}},
        {"a group whose first row went below is refused even with numbers left at the top", {}, {100, 32766, 32767},
         {{rgb1, rgb2, rgb3}, {measure, setter}, {lone}}, {{}, {}, {100}}},
        {"no number left at all", {}, {}, {{lone}}, {{}}},
    };
    // With 1, 3, 4 and 5 free the first write takes 3 and 4 and the next lone link 1; with 7, 9
    // and 100 free the RGB output is refused and the lone links then take 7, 9 and 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from an empty table.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        fill(c.taken, c.allBut);
        for (size_t k = 0; k < c.writes.size(); ++k) {
            SCOPED_TRACE(k);
            const QStringList before = rows("SELECT count(*) FROM associazioni");
            EXPECT_EQ(write(c.writes[k]), c.ids[k]);
            // A refused write must leave the row count as it was.
            if (c.ids[k].empty()) {
                EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), before);
            }
        }
    }
}

TEST_F(LinkStore, DeletingOneLinkMarksItsReceiverAndTheReceiversOtherLinks) {
    const int a = add("00A111", 1, "001204", 1);
    add("00A111", 2, "001204", 1);
    add("00A111", 3, "001204", 2);
    add("00B205", 1, "00A111", 17);  // commanded by module A, received by B
    clearMarks();
    // Deleting link 1 marks the other links 00A111 receives and the module itself; link 4, which
    // 00A111 only commands, stays unmarked.
    CANCELLA_LINK(a);
    EXPECT_EQ(rows("SELECT identificativoRX || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
              (QStringList{"00A111/2 Pg", "00A111/3 Pg", "00B205/1 "}));
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205= 00C30C= 001204= 00D111=");

    CANCELLA_LINK(99);  // no such row: nothing happens
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"3"});
}

TEST_F(LinkStore, BulkDeletionsMarkEveryModuleThatLostALinkItReceived) {
    add("00A111", 1, "00A111", 1);             // A to itself
    add("00B205", 1, "00A111", 2);             // A commands B
    add("00C30C", 1, "001204", 1);             // between two other modules
    add("00C30C", 2, "001204", 2, "7", "1");   // a wizard's link
    add("00D111", 1, "001204", 3, "7", "1");   // the same wizard's link
    add("00B205", 2, "001204", 4);
    clearMarks();

    // Removes every link where 00A111 is receiver or commander: link 1 to itself and link 2 into
    // 00B205.
    ELIMINA_COLLEGAMENTI_DEL_MODULO("00A111");
    EXPECT_EQ(store::NUMERO_RECORD, 6) << "row count before the deletion";
    // 00B205 lost link 2, so its remaining link 6 is marked, and both 00A111 and 00B205 are marked
    // as modules.
    EXPECT_EQ(rows("SELECT identificativoRX || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
              (QStringList{"00C30C/1 ", "00C30C/2 ", "00D111/1 ", "00B205/2 Pg"}));
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205=Pg 00C30C= 001204= 00D111=");

    clearMarks();
    // Removes the two rows carrying wizard 7, links 4 and 5, and marks the remaining link of
    // 00C30C and both receiving modules; no row carries 8.
    CANCELLA_LINK_WIZZ(7);
    EXPECT_EQ(rows("SELECT identificativoRX || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
              (QStringList{"00C30C/1 Pg", "00B205/2 "}));
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C=Pg 001204= 00D111=Pg");
    CANCELLA_LINK_WIZZ(8);
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"2"});

    clearMarks();
    // Seeded to show that a search without a match leaves ID_LINK alone.
    ID_LINK = 55;
    // No link comes from 001204/9: the answer is NUOVO and nothing is deleted.
    CANCELLA_CHI_USA_MAT("001204/9");
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 55);
    // Link 6 comes from 001204/4: it is found, reported by ID and deleted, and its receiver 00B205
    // is marked.
    CANCELLA_CHI_USA_MAT("001204/4");
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 6);
    // Deletes by receiver: the last link, into 00C30C/1, goes, and 00C30C is marked.
    CANCELLA_ASSOCIAZIONE_MAT("00C30C/1");
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205=Pg 00C30C=Pg 001204= 00D111=");
}

// A comparator is two rows that only work together: whichever of them a bulk deletion selects,
// the other goes with it, and its receiver is marked; no other row is taken for a partner.
TEST_F(LinkStore, EveryBulkDeletionTakesTheOtherRowOfAComparatorItRemoves) {
    struct Riga {
        int id;
        const char *rx, *tx, *modo, *giorno, *wizard;
    };
    // The comparator on 00C30C/1: measured by 00A111/3, level set by 00B205/2 (wizard 7 on
    // either row in the cases below); another comparator on 00D111/1 and an ordinary link.
    const Riga progetto[] = {
        {10, "00C30C/1", "00A111/3", "010000001", "004", ""},
        {11, "00C30C/1", "00B205/2", "01000000R", "003", ""},
        {20, "00D111/1", "001204/3", "010000002", "004", ""},
        {21, "00D111/1", "001204/4", "01000000R", "003", ""},
        {30, "00D111/2", "001204/5", "000000001", "000", ""},
    };
    struct Caso {
        const char* strada;
        int conWizard;  // the row that carries wizard number 7, 0 none
        std::function<void()> cancella;
    };
    // Each way reaches row 10 or row 11 only; the partner must go too, while 20, 21 and 30 stay.
    const Caso casi[] = {
        {"the measuring point's module", 0, [] { ELIMINA_COLLEGAMENTI_DEL_MODULO("00A111"); }},
        {"the level setter's module", 0, [] { ELIMINA_COLLEGAMENTI_DEL_MODULO("00B205"); }},
        {"the wizard number on the setter row", 11, [] { CANCELLA_LINK_WIZZ(7); }},
        {"the wizard number on the measuring row, as the wizards delete", 10, [] { links::CANCELLA_LINK_WIZZ(QStringLiteral("7")); }},
        {"the setter's commanding point", 0, [] { CANCELLA_CHI_USA_MAT("00B205/2"); }},
        {"the measuring point", 0, [] { CANCELLA_CHI_USA_MAT("00A111/3"); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.strada);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        // num_wizard is "7" only on the row the case names, and PROG starts empty on every row.
        for (const Riga& r : progetto)
            insertLink({{"ID", QString::number(r.id)}, {"identificativoRX", r.rx}, {"OUT_RX", QString(r.rx).section('/', 1)},
                        {"identificativoTX", r.tx}, {"IN_TX", QString(r.tx).section('/', 1)}, {"modo_", r.modo},
                        {"giorno", r.giorno}, {"num_wizard", r.id == c.conWizard ? "7" : ""}, {"PROG", ""}});
        clearMarks();
        c.cancella();
        EXPECT_EQ(rows("SELECT ID || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
                  (QStringList{"20 ", "21 ", "30 "}));
        // Only 00C30C, the comparator's receiver, is marked; the commanding modules are not.
        EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C=Pg 001204= 00D111=");
    }

    // An ordinary row before a climate function's row of the setter's mode string is no
    // comparator: the climate row stays.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    // Row 40 has the ordinary mode 000000001, so row 41 after it, with a mode ending in R, is not
    // taken as its partner and stays when 40 is deleted.
    insertLink({{"ID", "40"}, {"identificativoRX", "00C30C/2"}, {"identificativoTX", "00A111/4"}, {"modo_", "000000001"},
                {"giorno", "000"}});
    insertLink({{"ID", "41"}, {"identificativoRX", "00C30C/2"}, {"identificativoTX", "00B205/6"}, {"modo_", "01000000R"},
                {"giorno", "003"}});
    ELIMINA_COLLEGAMENTI_DEL_MODULO("00A111");
    EXPECT_EQ(rows("SELECT ID FROM associazioni"), QStringList{"41"});
}

// A climate function's reading row ("U") and setting row ("R", right after it) into the same
// function point only work together too: a deletion that selects one takes the other, and the
// function's other season stays whole.
TEST_F(LinkStore, EveryDeletionTakesTheOtherRowOfAClimatePairItRemoves) {
    struct Riga {
        int id;
        const char *rx, *tx, *modo, *giorno;
    };
    // PID 35 of 00E20E: summer read by 00A111/3 and set by 00B205/2, winter read by 001204/5 and
    // set by gateway channel 9; then an output row of the function and an ordinary link.
    const Riga progetto[] = {
        {10, "00E20E/35", "00A111/3", "01000000U", "006"}, {11, "00E20E/35", "00B205/2", "01000000R", "003"},
        {12, "00E20E/35", "001204/5", "01000000U", "006"}, {13, "00E20E/35", "FFFEFF/9", "01000000R", "003"},
        {14, "00D111/1", "00E20E/159", "000000001", "000"}, {15, "00D111/2", "00A111/4", "000000001", "000"},
    };
    struct Caso {
        const char* strada;
        std::function<void()> cancella;
        QStringList restano;
    };
    // Deleting 00A111 takes summer reading row 10 with its setter 11 and the ordinary row 15; the
    // winter pair and the function's output row 14 stay in every case.
    const Caso casi[] = {
        {"the reading point's module", [] { ELIMINA_COLLEGAMENTI_DEL_MODULO("00A111"); }, {"12", "13", "14"}},
        {"the setting point's module", [] { ELIMINA_COLLEGAMENTI_DEL_MODULO("00B205"); }, {"12", "13", "14", "15"}},
        {"the reading point", [] { CANCELLA_CHI_USA_MAT("001204/5"); }, {"10", "11", "14", "15"}},
        {"the setting channel", [] { CANCELLA_CHI_USA_MAT("FFFEFF/9"); }, {"10", "11", "14", "15"}},
        {"the reading row alone", [] { CANCELLA_LINK_O_COMPARATORE(10); }, {"12", "13", "14", "15"}},
        {"the setting row alone", [] { CANCELLA_LINK_O_COMPARATORE(13); }, {"10", "11", "14", "15"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.strada);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        for (const Riga& r : progetto)
            insertLink({{"ID", QString::number(r.id)}, {"identificativoRX", r.rx}, {"OUT_RX", QString(r.rx).section('/', 1)},
                        {"identificativoTX", r.tx}, {"IN_TX", QString(r.tx).section('/', 1)}, {"modo_", r.modo},
                        {"giorno", r.giorno}, {"PROG", ""}});
        // Deleting row 10 or row 13 alone also takes its partner, 11 or 12.
        c.cancella();
        EXPECT_EQ(rows("SELECT ID FROM associazioni ORDER BY ID"), c.restano);
    }
}

TEST_F(LinkStore, MarkingAModuleMarksTheLinksItReceivesOnly) {
    add("00A111", 1, "001204", 1);
    add("00B205", 1, "00A111", 17);
    add("00A111", 2, "00B205", 17);
    clearMarks();
    // MARCA_ASS marks the links 00A111 receives, 1 and 3, and not link 2, which it only commands.
    MARCA_ASS("00A111");
    EXPECT_EQ(store::NUMERO_RECORD, 3);
    EXPECT_EQ(rows("SELECT coalesce(PROG,'') FROM associazioni ORDER BY ID"), (QStringList{"Pg", "", "Pg"}));
    // MARCA_Pg marks the module's settings row and no link.
    MARCA_Pg("00B205");
    MARCA_Pg("0FFF11");  // no such module: nothing
    EXPECT_EQ(marksOfModules(), "00A111= 00B205=Pg 00C30C= 001204= 00D111=");
}

TEST_F(LinkStore, IdentifiersAreValuesNotSql) {
    // With a quote and an OR inside, this identifier would match every row if it reached the SQL
    // as text.
    const QString odd = QStringLiteral("00A1' OR '1'='1");
    LINK_IDENTIFICATIVO_RX = odd;
    LINK_IDENTIFICATIVO_TX = odd;
    // add calls setLink, so the link stored has ordinary identifiers.
    add("00A111", 1, "001204", 1);
    LINK_IDENTIFICATIVO_RX = odd;
    LINK_IDENTIFICATIVO_TX = odd;
    // The odd pair is searched as a value and not found.
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "NUOVO");
    CANCELLA_ASSOCIAZIONE_MAT(odd);
    ELIMINA_COLLEGAMENTI_DEL_MODULO(odd);
    // Neither deletion removed the one stored link.
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"1"});
}

TEST_F(LinkStore, EventNoteStaysOnlyWhenNoLinkToTheOutputCarriesAnEventFlag) {
    add("00A111", 2, "001204", 1);  // flags 10000000
    QString id = "00A111/17";
    // TESTA_EVENTO cuts the identifier down to the module code in place.
    TESTA_EVENTO(id, "2");
    EXPECT_EQ(id, "00A111");
    // With only a link whose mode has no event flag on output 2, the note is set.
    EXPECT_EQ(NOTA_EVENTO, store::TESTOL[459]);
    setLink("00A111", 2, "001204", 3);
    LINK_MODO = "000100001";
    QString w = "0", o = "0";
    AGGIUNGI_LINK(w, o);
    // The second link on output 2 carries an event flag, so the note is cleared.
    TESTA_EVENTO(id, "2");
    EXPECT_EQ(NOTA_EVENTO, QString());
}

TEST_F(LinkStore, PointsInUse) {
    add("00A111", 2, "001204", 1);
    PUNTO_IN_USO.clear();
    // 001204/1 commands link 1, so it is in use.
    CERCA_IN_SE_COLLEGATO("001204/1");
    EXPECT_EQ(PUNTO_IN_USO, "SI");
    CERCA_IN_SE_COLLEGATO("001204/2");
    EXPECT_EQ(PUNTO_IN_USO, "SI") << "never cleared by the commander test";
    // The receiver check does clear PUNTO_IN_USO for an unused output.
    CERCA_OUT_SE_COLLEGATO("00A111/3");
    EXPECT_EQ(PUNTO_IN_USO, QString());
    CERCA_OUT_SE_COLLEGATO("00A111/2");
    EXPECT_EQ(PUNTO_IN_USO, "SI");
    // Reads the mode of link 1, "100000001" from setLink, and empties it for an ID with no row.
    DATI_DEL_LINK(1);
    EXPECT_EQ(MODO_LINK_LETTO, "100000001");
    DATI_DEL_LINK(2);
    EXPECT_EQ(MODO_LINK_LETTO, QString());
}

TEST_F(LinkStore, MergedRowIsAppendedUnchanged) {
    add("00A111", 1, "001204", 1);
    // Slot 0 stays empty; slots 1 to 39 fill the columns after ID in table order.
    RIGA_MERGE.fill(QString());
    for (int k = 1; k <= 39; ++k) RIGA_MERGE[k] = QStringLiteral("v%1").arg(k);
    // Appended with the next ID, 2; PROG keeps the slot's "v1" instead of a mark.
    MERG_ASSOCIAZ();
    EXPECT_EQ(rows("SELECT ID, PROG, identificativoRX, PROG2, SPEC_10 FROM associazioni WHERE ID = 2"),
              QStringList{"2|v1|v2|v32|v39"});
    // Every column from its own slot, in the table's order.
    QStringList whole{"2"};
    for (int k = 1; k <= 39; ++k) whole << QStringLiteral("v%1").arg(k);
    EXPECT_EQ(rows("SELECT * FROM associazioni WHERE ID = 2"), QStringList{whole.join('|')});
    // The mark on 00A111 is the one the first add set, never cleared here.
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205= 00C30C= 001204= 00D111=");
}

// No fixture: azzera_per_link works on the record fields alone.
TEST(LinkRecord, ResetKeepsTheCommanderAndSetsShortConditions) {
    LINK_IDENTIFICATIVO_TX = "001204/3";
    LINK_IN_TX = "3";
    LINK_NUM_WIZARD = "7";
    LINK_ON_LETTO = "5";
    LINK_IDENTIFICATIVO_RX = "00A111/1";
    LINK_TEMPO_ASP2_LETTO = "9";
    CANALE_RGB_1[0] = "x";
    // The reset keeps the commander, the wizard number, ON_LETTO and the RGB lists, clears the
    // receiver and TEMPO_ASP2_LETTO, and sets the condition fields to strings of zeros.
    azzera_per_link();
    EXPECT_EQ((QStringList{LINK_IDENTIFICATIVO_TX, LINK_IN_TX, LINK_NUM_WIZARD, LINK_ON_LETTO, CANALE_RGB_1[0]}),
              (QStringList{"001204/3", "3", "7", "5", "x"}));
    EXPECT_EQ((QStringList{LINK_SOLO_SE, LINK_GIORNO, LINK_SETTIMANA, LINK_IDENTIFICATIVO_RX, LINK_TEMPO_ASP2_LETTO}),
              (QStringList{"00000000", "000", "00000000", "", ""}));
}

} // namespace
