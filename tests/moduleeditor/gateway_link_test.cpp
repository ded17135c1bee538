// The gateway link of a display with switches (type 2B) on a real project file: made from the
// channel box, replacing only the editor's own earlier link, never the installer's, and leaving
// the shared module code and type and the link editor's current-link record as they were.

#include "links/link_record.h"
#include "links/link_store.h"
#include "platform/database.h"
#include "moduleeditor/gateway_link.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <functional>
#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Fixture for the gateway link tests: module 00602B, type 2B, gets its point rows and settings.
// Then every display's Modificato mark is cleared, so a later "Pg" or "" in that column shows only
// what the call under test did.
class GatewayLink : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
        addPoints(QStringLiteral("00602B"), 1, 1, 64, QStringLiteral("Display"));
        addSettings(QStringLiteral("00602B"), 1);
        exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }

public:
    // Adds one link row to point 2 of 00602B (OUT_RX '2') with the given ID, sender, opzione and
    // modo, with on_ and off_ at '129' and an empty PROG. It is public so that the cases' lambdas,
    // which get only a GatewayLink pointer, can call it.
    void link(int id, const QString& tx, const QString& opzione, const QString& modo) {
        exec(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, opzione, modo_, on_, off_) "
                            "VALUES (?, '', '00602B/2', '2', ?, ?, ?, '129', '129')"),
             {id, tx, opzione, modo});
    }
protected:
    // Gives each link row as "ID sender IN_TX num_wizard", ordered by ID, with a NULL shown as
    // empty. For example, a row with ID 1, sender FFFEFF/17, IN_TX 17 and no wizard number reads
    // "1 FFFEFF/17 17 ".
    QStringList links() {
        return rows(QStringLiteral("SELECT ID || ' ' || identificativoTX || ' ' || ifnull(IN_TX,'') || ' ' || ifnull(num_wizard,'') "
                                   "FROM associazioni ORDER BY ID"));
    }
};

// The box takes digits only, with surrounding spaces allowed, and the value must be 1 to 255;
// anything else gives 0. So " 17 " and "017" give 17, while "256", "+5", "1a", "1 7" and an
// overflowing "99999999999" all give 0.
TEST(GatewayChannel, TheBoxNamesAChannelFrom1To255) {
    const struct {
        const char* testo;
        int canale;
    } cases[] = {{"17", 17}, {" 17 ", 17}, {"017", 17}, {"1", 1}, {"255", 255}, {"", 0},  {"0", 0},
                 {"256", 0}, {"-3", 0},    {"1a", 0},   {"99999999999", 0}, {"+5", 0}, {"1 7", 0}};
    for (const auto& c : cases) EXPECT_EQ(CANALE_GATEWAY(QString::fromLatin1(c.testo)), c.canale) << c.testo;
}

// In these cases the editor's own link is a row with sender FFFEFF and modo 000000001. The new row
// takes ID 1 on an empty table and 4 after IDs 2 and 3, and it gets the channel as IN_TX. An
// existing link on the same channel is kept as it stands, with its IN_TX still empty. Channel 0
// leaves the table untouched.
TEST_F(GatewayLink, ReplacesOnlyTheEditorsOwnLink) {
    const struct Case {
        const char* what;
        std::function<void(GatewayLink*)> before;
        int canale;
        QStringList after;
    } cases[] = {
        {"none before", [](GatewayLink*) {}, 17, {"1 FFFEFF/17 17 "}},
        {"the editor's earlier link from another channel",
         [](GatewayLink* t) { t->link(4, QStringLiteral("FFFEFF/5"), QStringLiteral("J"), QStringLiteral("000000001")); },
         17,
         {"1 FFFEFF/17 17 "}},
        {"the same channel again is kept",
         [](GatewayLink* t) { t->link(4, QStringLiteral("FFFEFF/17"), QStringLiteral("J"), QStringLiteral("000000001")); },
         17,
         {"4 FFFEFF/17  "}},
        {"the installer's links to the point stay",
         [](GatewayLink* t) {
             t->link(2, QStringLiteral("FFFEFF/9"), QStringLiteral("J"), QStringLiteral("100000001"));
             t->link(3, QStringLiteral("000111/3"), QStringLiteral("J"), QStringLiteral("000000001"));
         },
         17,
         {"2 FFFEFF/9  ", "3 000111/3  ", "4 FFFEFF/17 17 "}},
        {"no channel: nothing changes",
         [](GatewayLink* t) { t->link(4, QStringLiteral("FFFEFF/5"), QStringLiteral("J"), QStringLiteral("000000001")); },
         0,
         {"4 FFFEFF/5  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM associazioni"));
        // Each case starts from an empty link table and no marks, so no case sees rows or marks
        // left by the one before.
        exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
        c.before(this);
        // The new rows' num_wizard stays empty in every expected result, so this value must not be
        // copied into the link.
        links::LINK_NUM_WIZARD = QStringLiteral("12");  // left by an earlier wizard: not the editor's link
        links::LINK_NOME_VOCALE = QStringLiteral("voce");
        // The link editor open beside holds its pair in the current-link record, and its pick
        // named another module as the current one.
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("00B111/3");
        links::LINK_IDENTIFICATIVO_TX = QStringLiteral("002011/1");
        links::LINK_OUT_RX = QStringLiteral("3");
        links::LINK_IN_TX = QStringLiteral("1");
        links::LINK_OPZIONE = QStringLiteral("A");
        links::LINK_MODO = QStringLiteral("100000000");
        links::LINK_PROG1 = QStringLiteral("stringa del link");
        links::ID_LINK = 7;
        store::MODULO_CORRENTE = QStringLiteral("00B111");
        store::TIPO_MODULO = QStringLiteral("11");
        // The call runs while the shared code and type name 00B111, type 11, rather than the
        // display. The checks that follow require that neither they nor any field of the
        // current-link record is overwritten.
        COLLEGA_DISPLAY_GATEWAY(QStringLiteral("00602B"), c.canale);
        EXPECT_EQ(links(), c.after);
        EXPECT_EQ(store::MODULO_CORRENTE, "00B111");
        EXPECT_EQ(store::TIPO_MODULO, "11");
        EXPECT_EQ((QStringList{links::LINK_IDENTIFICATIVO_RX, links::LINK_IDENTIFICATIVO_TX, links::LINK_OUT_RX, links::LINK_IN_TX,
                               links::LINK_OPZIONE, links::LINK_MODO, links::LINK_PROG1, links::LINK_NUM_WIZARD, links::LINK_NOME_VOCALE}),
                  (QStringList{"00B111/3", "002011/1", "3", "1", "A", "100000000", "stringa del link", "12", "voce"}));
        EXPECT_EQ(links::ID_LINK, 7);
    }
    // The link made: the display's fixed values, its strings, and the display marked.
    exec(QStringLiteral("DELETE FROM associazioni"));
    exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
    COLLEGA_DISPLAY_GATEWAY(QStringLiteral("00602B"), 33);
    // The fixed values of the made link: receiver point 2 of the display, opzione J, modo
    // 000000001, on_ and off_ at 129, PROG "Pg", no spoken name, and a non-empty PROG1.
    EXPECT_EQ(rows(QStringLiteral("SELECT identificativoRX, OUT_RX, opzione, modo_, on_, off_, tempo_on1, Solo_se, giorno, settimana, "
                                  "PROG, ifnull(NOME_VOCALE,''), PROG1 <> '' FROM associazioni")),
              QStringList{"00602B/2|2|J|000000001|129|129|0|00000000|001|11100000|Pg||1"});
    // The display's change mark takes the same "Pg" that the link's PROG holds.
    EXPECT_EQ(one(QStringLiteral("SELECT Modificato FROM attive WHERE Codice = '00602B'")), "Pg");
}

// A write the file refuses midway (a trigger raising on the link's insert, or on the marking
// of the display as changed) leaves the link table, the marks, the shared module code and type
// and the current-link record as they were, and a later link is made as usual.
TEST_F(GatewayLink, AFailedWriteLeavesEverythingAsItWas) {
    const struct {
        const char* what;
        const char* trigger;
    } cases[] = {
        {"insert refused", "CREATE TRIGGER rifiuta BEFORE INSERT ON associazioni BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"marking refused", "CREATE TRIGGER rifiuta BEFORE UPDATE ON attive BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM associazioni"));
        exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
        // An earlier editor link on channel 5 that the call would delete. Its survival shows that
        // the deletion was undone along with the refused write.
        link(4, QStringLiteral("FFFEFF/5"), QStringLiteral("J"), QStringLiteral("000000001"));
        exec(QString::fromLatin1(c.trigger));
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("00B111/3");
        links::LINK_IDENTIFICATIVO_TX = QStringLiteral("002011/1");
        links::LINK_PROG1 = QStringLiteral("stringa del link");
        links::LINK_NUM_WIZARD = QStringLiteral("12");
        links::ID_LINK = 7;
        store::MODULO_CORRENTE = QStringLiteral("00B111");
        store::TIPO_MODULO = QStringLiteral("11");
        // Either a database error or a link refusal counts as the refusal. The test does not tie
        // the failure to one exception type.
        bool rifiutato = false;
        try {
            COLLEGA_DISPLAY_GATEWAY(QStringLiteral("00602B"), 17);
        } catch (const platform::DbError&) {
            rifiutato = true;
        } catch (const links::LinkRefused&) {
            rifiutato = true;
        }
        EXPECT_TRUE(rifiutato);
        EXPECT_EQ(links(), QStringList{"4 FFFEFF/5  "});
        EXPECT_EQ(one(QStringLiteral("SELECT Modificato FROM attive WHERE Codice = '00602B'")), "");
        EXPECT_EQ(store::MODULO_CORRENTE, "00B111");
        EXPECT_EQ(store::TIPO_MODULO, "11");
        EXPECT_EQ((QStringList{links::LINK_IDENTIFICATIVO_RX, links::LINK_IDENTIFICATIVO_TX, links::LINK_PROG1, links::LINK_NUM_WIZARD}),
                  (QStringList{"00B111/3", "002011/1", "stringa del link", "12"}));
        EXPECT_EQ(links::ID_LINK, 7);
        // With the trigger gone, the same call succeeds. The old row 4 is replaced, and the new
        // link gets ID 1 because the table is otherwise empty.
        exec(QStringLiteral("DROP TRIGGER rifiuta"));
        COLLEGA_DISPLAY_GATEWAY(QStringLiteral("00602B"), 17);
        EXPECT_EQ(links(), QStringList{"1 FFFEFF/17 17 "});
    }
}

} // namespace
