// The link store on a real project file: what is searched, added, read back, deleted and marked
// is checked in the file itself, read with a database object of the test's own.

#include "buslink/link_strings.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "linkeditor/editor_state.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_files.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/project_fixture.h"
#include "link_fixture.h"

#include <gtest/gtest.h>

using namespace links;
using testsupport::queryRows;

namespace {

class LinkStore : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        linkeditor::TIPOLOGIA_UTILIZZATORE.clear();
        for (const char* code : {"00A111", "00B205", "00C30C", "001204", "00D111"}) addModule(code);
    }
    void addModule(const QString& code) {
        ++modules;
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice) VALUES (?, ?)"), {modules, code});
    }
    static void setLink(const QString& rx, int out, const QString& tx, int in) {
        LinkProject::setLink(rx, out, tx, in, QStringLiteral("100000001"));
    }
    static int add(const QString& rx, int out, const QString& tx, int in, QString w = "0", QString o = "0") {
        setLink(rx, out, tx, in);
        AGGIUNGI_LINK(w, o);
        CERCA_LINK_E();
        return ID_LINK;
    }
    QString marksOfModules() const {
        return rows(QStringLiteral("SELECT Codice || '=' || coalesce(Modificato, '') FROM attive ORDER BY ID")).join(' ');
    }
    void clearMarks() {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    int modules = 0;
};

TEST_F(LinkStore, AddedLinkIsStoredWithItsStringsMarkedAndFoundByItsPair) {
    linkeditor::ID_UTILIZZATORE = QStringLiteral("42");
    setLink("00A111", 3, "001204", 2);
    LINK_SELEZIONE = QStringLiteral("5");
    LINK_NOME_VOCALE = QStringLiteral("Luce dell'ingresso");  // a quote in a name is plain data
    QString w = "0", o = "0";
    AGGIUNGI_LINK(w, o);

    EXPECT_EQ(w, QString());
    EXPECT_EQ(o, QString());
    EXPECT_EQ(LINK_SELEZIONE, QString());
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("42"));
    EXPECT_EQ(rows("SELECT ID, PROG, identificativoRX, identificativoTX, PROG1, coalesce(PROG2,'-'), selezione, "
                   "NOME_VOCALE, coalesce(num_wizard,'-'), coalesce(opzione_wizard,'-'), VOC FROM associazioni"),
              QStringList{"1|Pg|00A111/3|001204/2|00A10230012000000008000FB0900000000||5|Luce dell'ingresso|||"});
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205= 00C30C= 001204= 00D111=");

    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 1);
    LINK_IDENTIFICATIVO_TX = "001204/3";
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 0);

    // Wizard links keep their number and option; new-generation receivers get extended strings.
    setLink("00C30C", 1, "001204", 2);
    w = "7";
    o = "2";
    AGGIUNGI_LINK(w, o);
    EXPECT_EQ(rows("SELECT ID, num_wizard, opzione_wizard, substr(PROG1,1,5), substr(PROG2,1,5) FROM associazioni WHERE ID = 2"),
              QStringList{"2|7|2|_00C3|_00C3"});
    setLink("00B205", 1, "001204", 2);
    add("00B205", 1, "001204", 2);
    EXPECT_EQ(rows("SELECT substr(PROG1,1,4), substr(PROG2,1,7) FROM associazioni WHERE ID = 3"),
              QStringList{"00B2|00B2829"});
}

TEST_F(LinkStore, NewIdsFollowTheHighestSoOnlyTheLastDeletedComesBack) {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(add("00A111", i, "001204", 1), i);
    CANCELLA_LINK(5);
    EXPECT_EQ(add("00A111", 5, "001204", 1), 5);
    CANCELLA_LINK(3);
    EXPECT_EQ(add("00A111", 3, "001204", 1), 6);
}

TEST_F(LinkStore, SearchReportsTheComparatorsSecondRowInTableOrder) {
    auto insert = [](int id, const char* modo) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_) "
                                                  "VALUES (?, '00A111/1', '001204/1', ?)"),
                                   {id, QString::fromLatin1(modo)});
    };
    insert(9, "01000000R");  // stored first, higher ID
    insert(4, "010000001");
    LINK_IDENTIFICATIVO_RX = "00A111/1";
    LINK_IDENTIFICATIVO_TX = "001204/1";
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "IMPOSTA");
    EXPECT_EQ(ID_LINK, 9);
    CERCA_LINK_SPEC();
    EXPECT_EQ(ESITO_CERCA_LINK, "ESISTE_GIA") << "no comparator report when searching the receiver alone";
    EXPECT_EQ(ID_LINK, 9);
    // The reader takes the lowest ID.
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ID_LINK, 4);
    EXPECT_EQ(LINK_MODO, "010000001");
}

TEST_F(LinkStore, ReaderFillsTheRecordAndLeavesItAloneForAPairWithoutLink) {
    store::DB_PROGETTO.Execute(QStringLiteral(
        "INSERT INTO associazioni (ID, identificativoRX, identificativoTX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, "
        "tempo_off1, tempo_asp2, notee, Solo_se, giorno, ora, num_wizard, stgiu, modo_col, vpart, SPEC_10) "
        "VALUES (3, '00A111/2', '001204/1', 'p', '000100002', '200', '10', '007', '', 'x', '12', '88', '1200', '004', '60', "
        "'9', '15', '01000000', '77', '3')"));
    LINK_IDENTIFICATIVO_RX = "00A111/2";
    LINK_IDENTIFICATIVO_TX = "001204/1";
    LINK_OUT_RX = "keep";
    LINK_PROG1 = "keep";
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 3);
    const QStringList got = {LINK_OPZIONE, LINK_MODO, LINK_ON, LINK_ON_LETTO, LINK_OFF_LETTO, LINK_TEMPO_ON1,
                             LINK_TEMPO_ON1_LETTO, LINK_TEMPO_ON2, LINK_TEMPO_OFF1, LINK_TEMPO_ASP2_LETTO,
                             LINK_NOTEE_LETTO, LINK_SOLO_SE, LINK_GIORNO, LINK_ORA, LINK_NUM_WIZARD, LINK_STGIU,
                             LINK_SPEC_10, LINK_OUT_RX, LINK_PROG1};
    EXPECT_EQ(got, (QStringList{"p", "000100002", "200", "200", "10", "7", "7", "0", "0", "12", "88", "1200", "004",
                                "60", "9", "15", "3", "keep", "keep"}));
    // Output 2: the row is colour channel 2.
    EXPECT_EQ(CANALE_RGB_2[0], "77");
    EXPECT_EQ(CANALE_RGB_2[5], "15");
    EXPECT_EQ(CANALE_RGB_2[8], "000100002");
    EXPECT_EQ(CANALE_RGB_2[9], "01000000");

    LINK_IDENTIFICATIVO_TX = "001204/9";
    LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 0);
    EXPECT_EQ(LINK_NUM_WIZARD, "0");
    EXPECT_EQ(LINK_MODO, "000100002");
}

class RgbLink : public LinkStore {
protected:
    // The three channels of the RGB output of module 00D1 (outputs 1 to 3), as the editor writes
    // them: one row per channel, all in one write.
    void addRgb() {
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
    EXPECT_EQ((QStringList{CANALE_RGB_1[0], CANALE_RGB_2[0], CANALE_RGB_3[0]}), (QStringList{"10", "20", "30"}));
    EXPECT_EQ((QStringList{CANALE_RGB_1[3], CANALE_RGB_2[3], CANALE_RGB_3[3]}), (QStringList{"101", "102", "103"}));
    EXPECT_EQ((QStringList{CANALE_RGB_1[8], CANALE_RGB_2[8], CANALE_RGB_3[8]}),
              (QStringList{"000110001", "000110001", "000110001"}));
    EXPECT_EQ(LINK_MODO_COL, "00000001") << "the third channel's modo_col";
}

TEST_F(RgbLink, ChannelsAreFoundByTheirPointsNotByTheNextIds) {
    // Another link between the channel rows, and channel 1 re-added last: the next IDs after
    // channel 1 belong to other links.
    QString w = "0", o = "0";
    auto addWithValue = [&](const QString& rx, int out, int in, const QString& vpart) {
        setLink(rx, out, "001204", in);
        LINK_VPART = vpart;
        AGGIUNGI_LINK(w, o);
    };
    addWithValue("00D111", 2, 1, "20");
    addWithValue("00A111", 1, 7, "99");
    addWithValue("00D111", 3, 1, "30");
    addWithValue("00D111", 1, 1, "10");
    addWithValue("00A111", 2, 7, "98");

    readChannelOne();
    EXPECT_EQ(ID_LINK, 4);
    EXPECT_EQ((QStringList{CANALE_RGB_1[0], CANALE_RGB_2[0], CANALE_RGB_3[0]}), (QStringList{"10", "20", "30"}))
        << "each channel from its own row, not from links 5 and 6";
}

TEST_F(RgbLink, AMissingChannelLeavesItsListAsItWas) {
    addRgb();
    CANCELLA_LINK(3);
    CANALE_RGB_3.fill("old");
    readChannelOne();
    EXPECT_EQ(CANALE_RGB_2[0], "20");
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
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");
}

TEST_F(LinkStore, ARefusedValueWritesNothingAndSaysWhichValue) {
    add("00A111", 1, "001204", 1);
    clearMarks();
    const QStringList before = rows("SELECT * FROM associazioni");
    store::TIPO_MODULO = "77";
    setLink("00A111", 2, "001204", 1);
    LINK_ON = "300";
    QString w = "0", o = "0";
    try {
        AGGIUNGI_LINK(w, o);
        FAIL() << "a value above a byte was accepted";
    } catch (const LinkRefused& e) {
        EXPECT_TRUE(e.text().contains("300")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("255")) << e.text().toStdString();
    }
    EXPECT_EQ(rows("SELECT * FROM associazioni"), before);
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");
    EXPECT_EQ(w, "0") << "nothing of the call took effect";
    EXPECT_EQ(store::TIPO_MODULO, "77");
}

TEST_F(LinkStore, ReplacingALinkIsOneWriteSoAFailedAddKeepsTheOldLink) {
    const int old = add("00A111", 1, "001204", 1);
    clearMarks();
    setLink("00A111", 1, "001204", 1);
    LINK_TEMPO_ASP1 = "-4";
    EXPECT_THROW(SCRITTURA_UNICA([&] {
                     CANCELLA_LINK(old);
                     QString w = "0", o = "0";
                     AGGIUNGI_LINK(w, o);
                 }),
                 LinkRefused);
    EXPECT_EQ(rows("SELECT ID, PROG FROM associazioni"), QStringList{"1|"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C= 001204= 00D111=");

    // The same replace with a good value goes through whole.
    LINK_TEMPO_ASP1 = "4";
    SCRITTURA_UNICA([&] {
        CANCELLA_LINK(old);
        QString w = "0", o = "0";
        AGGIUNGI_LINK(w, o);
    });
    EXPECT_EQ(rows("SELECT ID, PROG, tempo_asp1 FROM associazioni"), QStringList{"1|Pg|4"});
}

TEST_F(LinkStore, DeletingOneLinkMarksItsReceiverAndTheReceiversOtherLinks) {
    const int a = add("00A111", 1, "001204", 1);
    add("00A111", 2, "001204", 1);
    add("00A111", 3, "001204", 2);
    add("00B205", 1, "00A111", 17);  // commanded by module A, received by B
    clearMarks();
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

    ELIMINA_COLLEGAMENTI_DEL_MODULO("00A111");
    EXPECT_EQ(store::NUMERO_RECORD, 6) << "row count before the deletion";
    EXPECT_EQ(rows("SELECT identificativoRX || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
              (QStringList{"00C30C/1 ", "00C30C/2 ", "00D111/1 ", "00B205/2 Pg"}));
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205=Pg 00C30C= 001204= 00D111=");

    clearMarks();
    CANCELLA_LINK_WIZZ(7);
    EXPECT_EQ(rows("SELECT identificativoRX || ' ' || coalesce(PROG,'') FROM associazioni ORDER BY ID"),
              (QStringList{"00C30C/1 Pg", "00B205/2 "}));
    EXPECT_EQ(marksOfModules(), "00A111= 00B205= 00C30C=Pg 001204= 00D111=Pg");
    CANCELLA_LINK_WIZZ(8);
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"2"});

    clearMarks();
    ID_LINK = 55;
    CANCELLA_CHI_USA_MAT("001204/9");
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(ID_LINK, 55);
    CANCELLA_CHI_USA_MAT("001204/4");
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ID_LINK, 6);
    CANCELLA_ASSOCIAZIONE_MAT("00C30C/1");
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(marksOfModules(), "00A111= 00B205=Pg 00C30C=Pg 001204= 00D111=");
}

TEST_F(LinkStore, MarkingAModuleMarksTheLinksItReceivesOnly) {
    add("00A111", 1, "001204", 1);
    add("00B205", 1, "00A111", 17);
    add("00A111", 2, "00B205", 17);
    clearMarks();
    MARCA_ASS("00A111");
    EXPECT_EQ(store::NUMERO_RECORD, 3);
    EXPECT_EQ(rows("SELECT coalesce(PROG,'') FROM associazioni ORDER BY ID"), (QStringList{"Pg", "", "Pg"}));
    MARCA_Pg("00B205");
    MARCA_Pg("0FFF11");  // no such module: nothing
    EXPECT_EQ(marksOfModules(), "00A111= 00B205=Pg 00C30C= 001204= 00D111=");
}

TEST_F(LinkStore, IdentifiersAreValuesNotSql) {
    const QString odd = QStringLiteral("00A1' OR '1'='1");
    LINK_IDENTIFICATIVO_RX = odd;
    LINK_IDENTIFICATIVO_TX = odd;
    add("00A111", 1, "001204", 1);
    LINK_IDENTIFICATIVO_RX = odd;
    LINK_IDENTIFICATIVO_TX = odd;
    CERCA_LINK_E();
    EXPECT_EQ(ESITO_CERCA_LINK, "NUOVO");
    CANCELLA_ASSOCIAZIONE_MAT(odd);
    ELIMINA_COLLEGAMENTI_DEL_MODULO(odd);
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"1"});
}

TEST_F(LinkStore, EventNoteStaysOnlyWhenNoLinkToTheOutputCarriesAnEventFlag) {
    add("00A111", 2, "001204", 1);  // flags 10000000
    QString id = "00A111/17";
    TESTA_EVENTO(id, "2");
    EXPECT_EQ(id, "00A111");
    EXPECT_EQ(NOTA_EVENTO, store::TESTOL[459]);
    setLink("00A111", 2, "001204", 3);
    LINK_MODO = "000100001";
    QString w = "0", o = "0";
    AGGIUNGI_LINK(w, o);
    TESTA_EVENTO(id, "2");
    EXPECT_EQ(NOTA_EVENTO, QString());
}

TEST_F(LinkStore, PointsInUse) {
    add("00A111", 2, "001204", 1);
    PUNTO_IN_USO.clear();
    CERCA_IN_SE_COLLEGATO("001204/1");
    EXPECT_EQ(PUNTO_IN_USO, "SI");
    CERCA_IN_SE_COLLEGATO("001204/2");
    EXPECT_EQ(PUNTO_IN_USO, "SI") << "never cleared by the commander test";
    CERCA_OUT_SE_COLLEGATO("00A111/3");
    EXPECT_EQ(PUNTO_IN_USO, QString());
    CERCA_OUT_SE_COLLEGATO("00A111/2");
    EXPECT_EQ(PUNTO_IN_USO, "SI");
    DATI_DEL_LINK(1);
    EXPECT_EQ(MODO_LINK_LETTO, "100000001");
    DATI_DEL_LINK(2);
    EXPECT_EQ(MODO_LINK_LETTO, QString());
}

TEST_F(LinkStore, MergedRowIsAppendedUnchanged) {
    add("00A111", 1, "001204", 1);
    RIGA_MERGE.fill(QString());
    for (int k = 1; k <= 39; ++k) RIGA_MERGE[k] = QStringLiteral("v%1").arg(k);
    MERG_ASSOCIAZ();
    EXPECT_EQ(rows("SELECT ID, PROG, identificativoRX, PROG2, SPEC_10 FROM associazioni WHERE ID = 2"),
              QStringList{"2|v1|v2|v32|v39"});
    EXPECT_EQ(marksOfModules(), "00A111=Pg 00B205= 00C30C= 001204= 00D111=");
}

TEST(LinkRecord, ResetKeepsTheCommanderAndSetsShortConditions) {
    LINK_IDENTIFICATIVO_TX = "001204/3";
    LINK_IN_TX = "3";
    LINK_NUM_WIZARD = "7";
    LINK_ON_LETTO = "5";
    LINK_IDENTIFICATIVO_RX = "00A111/1";
    LINK_TEMPO_ASP2_LETTO = "9";
    CANALE_RGB_1[0] = "x";
    azzera_per_link();
    EXPECT_EQ((QStringList{LINK_IDENTIFICATIVO_TX, LINK_IN_TX, LINK_NUM_WIZARD, LINK_ON_LETTO, CANALE_RGB_1[0]}),
              (QStringList{"001204/3", "3", "7", "5", "x"}));
    EXPECT_EQ((QStringList{LINK_SOLO_SE, LINK_GIORNO, LINK_SETTIMANA, LINK_IDENTIFICATIVO_RX, LINK_TEMPO_ASP2_LETTO}),
              (QStringList{"00000000", "000", "00000000", "", ""}));
}

} // namespace
