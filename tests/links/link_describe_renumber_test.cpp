// Descriptions of stored links, and the rewriting of links when a module is replaced or a point
// renamed, on a real project file.

#include "buslink/link_strings.h"
#include "link_fixture.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "moduleeditor/editor_state.h"
#include "project/project_files.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using namespace links;
using testsupport::queryRows;

namespace {

class StoredLinks : public linktest::LinkProject {
protected:
    // Stores the link in the record and returns its ID: AGGIUNGI_LINK writes it, then CERCA_LINK_E
    // finds the record's pair again and sets ID_LINK. w and o are locals because AGGIUNGI_LINK
    // takes them by reference and empties them.
    static int addLink() {
        QString w = "0", o = "0";
        AGGIUNGI_LINK(w, o);
        CERCA_LINK_E();
        return ID_LINK;
    }
};

TEST_F(StoredLinks, DescriptionNamesBothPointsAndListsTimesFlagsAndValues) {
    addPoint("0012A4", 3, "Pulsante cucina");
    addPoint("00A111", 10, "Luce cucina");
    setLink("00A111", 2, "0012A4", 11);  // input 3 held
    // Only the first eight characters are printed, so "010110111" shows as Modo=01011011.
    LINK_MODO = "010110111";
    // The times print as first*256+second: ON1 1 and ON2 4 give T.ON=260, OFF2 7 alone gives
    // T.RIT.ACCENSIONE=7, and ASP1 2 gives T.RIT.SPEGNIMENTO=512.
    LINK_TEMPO_ON1 = "1"; LINK_TEMPO_ON2 = "4";
    LINK_TEMPO_OFF2 = "7";
    LINK_TEMPO_ASP1 = "2";
    const int id = addLink();
    // A lookup by ID sets both ESITO_CERCA_LINK and DESCRIZIONE_LINK; Valore on=251 and off=9 are
    // the values setLink writes.
    CERCA_LINK_PER_ID(id);
    EXPECT_EQ(ESITO_CERCA_LINK, "ESISTE_GIA");
    EXPECT_EQ(DESCRIZIONE_LINK,
              QStringLiteral("0012A4/11  --->   00A111/2\r\n"
              "Pulsante cucina   --->   Luce cucina\r\n"
              "T.ON=260      T.RIT.ACCENSIONE=7       T.RIT.SPEGNIMENTO=512\r\n"
              "Modo=01011011\r\n"
              "USA VALORE COMPARATO  EVENTO SI  PASSO PASSO  TEMPO RETRIG. \r\n"
              "Valore on=251 Valore off=9\r\n"));

    // A deleted link leaves the last description in place.
    CANCELLA_LINK(id);
    // The ID no longer exists, so the lookup answers NUOVO.
    CERCA_LINK_PER_ID(id);
    EXPECT_EQ(ESITO_CERCA_LINK, "NUOVO");
    EXPECT_TRUE(DESCRIZIONE_LINK.startsWith("0012A4/11"));
}

TEST_F(StoredLinks, DescriptionFormsBySenderAndReceiver) {
    addPoint("FFFEFF", 12, "Canale dodici");
    addPoint("FFFEFF", 4, "Canale quattro");
    addPoint("0012A4", 1, "Ingresso uno");
    addPoint("00A107", 9, "Infrarosso");
    addPoint("00A111", 18, "Luce nove");
    addPoint("00C21E", 8, "MESSAGGIO pannello");
    // The gesture case prints this settings-row name of 0012A4 in its heading.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '0012A4', 'Tastiera')"));
    struct Case {
        const char* why;
        const char* rx;
        int out;
        const char* tx;
        int in;
        const char* modo;
        const char* expected;
    };
    // In every case Modo= shows the first eight characters of modo; the 00C21E receiver gets only
    // the two heading lines and the mode, with no Valore line and no closing line break.
    const Case cases[] = {
        {"gateway channel 12 is named as the channel, not as a held input", "00A111", 10, "FFFEFF", 12, "000000001",
         "FFFEFF/12  --->   00A111/10\r\nCanale dodici   --->   Luce nove\r\n\r\nModo=00000000\r\n\r\n"
         "Valore on=251 Valore off=9\r\n"},
        {"output 9 or more: no times, only the comparator and inverted flags", "00A111", 10, "0012A4", 17,
         "110111111",
         "0012A4/17  --->   00A111/10\r\nEvento di    --->   Luce nove\r\n\r\nModo=11011111\r\n"
         "USA VALORE COMPARATO  CONSIDERA INGRESSO INVERTITO  \r\nValore on=251 Valore off=9\r\n"},
        {"message output: header and mode only", "00C21E", 0, "0012A4", 1, "100000001",
         "0012A4/1  --->   00C21E/0\r\nIngresso uno   --->   MESSAGGIO pannello\r\n\r\nModo=10000000"},
        {"type 07 receiver with flag 1: lock text (no blank after it); both event flags give one text", "00A107", 1, "0012A4", 1,
         "100110001",
         "0012A4/1  --->   00A107/1\r\nIngresso uno   --->   Infrarosso\r\nT.ON=0      T.RIT.ACCENSIONE=0       "
         "T.RIT.SPEGNIMENTO=0\r\nModo=10011000\r\nBLOCCA/SBLOCCAEVENTO SI  \r\nValore on=251 Valore off=9\r\n"},
        {"gesture events name the commanding module", "00A111", 1, "0012A4", 110, "000000001",
         "0012A4/110  --->   00A111/1\r\nGESTURE Tastiera   --->   \r\nT.ON=0      T.RIT.ACCENSIONE=0       "
         "T.RIT.SPEGNIMENTO=0\r\nModo=00000000\r\n\r\nValore on=251 Valore off=9\r\n"},
    };
    // setLink rewrites both ends, the mode and the on/off values, so each case builds on a record
    // of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setLink(c.rx, c.out, c.tx, c.in);
        // Set after setLink, which would otherwise put back its default "000000001".
        LINK_MODO = c.modo;
        CERCA_LINK_PER_ID(addLink());
        EXPECT_EQ(DESCRIZIONE_LINK, QString::fromLatin1(c.expected));
    }
}

TEST_F(StoredLinks, ServiceKindOfTheCommandingEvent) {
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '0012A4', 'Tastiera')"));
    // The commander's input number against the kind text: 3 and 200 give none, 20 and 140 the same
    // "Evento di ", and 106 the settings-row name of 0012A4.
    const std::pair<int, const char*> cases[] = {{3, ""}, {12, "Tenuto"}, {20, "Evento di "}, {30, "Evento logica di "},
                                                 {106, "GESTURE Tastiera"}, {140, "Evento di "}, {200, ""}};
    // A different output per case keeps every pair new, so CERCA_LINK_E in addLink returns this
    // case's row and not an earlier one.
    int out = 1;
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        setLink("00A111", out++, "0012A4", in);
        double id = addLink();
        // Seeded so the empty expectations show that INFO_PER_SERVICE wrote the text rather than
        // left it.
        TESTO_PER_SERVICE = "old";
        INFO_PER_SERVICE(id);
        EXPECT_EQ(TESTO_PER_SERVICE, QString::fromUtf8(expected));
    }
}

// A replaced module's links must read exactly as if they had been made for the new number.
TEST_F(StoredLinks, RenumberingCarriesTheModuleIntoIdentifiersAndStrings) {
    struct Link {
        const char* rx;
        int out;
        const char* tx;
        int in;
    };
    struct Case {
        const char* why;
        const char* old;
        const char* renumbered;
        std::vector<Link> links;  // with `old`; the strings expected are those made for `renumbered`
    };
    const Case cases[] = {
        // Module 00A1 (dimmer, type 05) receives from 00C2, commands 00D3 (extended) and 00E4
        // (plain), and drives itself.
        {"a receiver with plain strings", "00A105", "00B705",
         {{"00A105", 3, "00C204", 2}, {"00D30C", 1, "00A105", 17}, {"00E411", 4, "00A105", 18},
          {"00A105", 1, "00A105", 19}, {"00F30C", 2, "00C204", 1}}},
        // A newer-generation receiver: its own links carry the extended strings in both strings.
        {"a newer-generation receiver with extended strings", "00A10C", "00B70C",
         {{"00A10C", 3, "00C204", 2}, {"00D30C", 1, "00A10C", 17}, {"00E411", 4, "00A10C", 18},
          {"00A10C", 1, "00A10C", 19}, {"00F30C", 2, "00C204", 1}}},
    };
    // Fills the record for a link of the table, with the values that reach the strings.
    auto prepare = [](const QString& rx, int out, const QString& tx, int in) {
        setLink(rx, out, tx, in);
        // Values that reach the strings, given to some links only so that a string built from
        // another link's values differs: stgiu for input 2, the read ON2 time for input 17, the
        // hour from the input number.
        if (in == 2) LINK_STGIU = "5";
        if (in == 17) LINK_TEMPO_ON2_LETTO = "9";
        LINK_ORA = QString::number(in);
        LINK_VPART = "77";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied per case so the rows, read in ID order, line up one to one with `expected`.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const QString old = QString::fromLatin1(c.old), renumbered = QString::fromLatin1(c.renumbered);
        for (const Link& l : c.links) {
            prepare(QString::fromLatin1(l.rx), l.out, QString::fromLatin1(l.tx), l.in);
            addLink();
        }
        // The strings the links would have if made for the new number from the start.
        QStringList expected;
        for (const Link& l : c.links) {
            // Only the whole six-character code is replaced: "00A105/1" becomes "00B705/1", and
            // the last link, which touches neither module, keeps its identifiers.
            const QString rx = QString::fromLatin1(l.rx).replace(old, renumbered);
            prepare(rx, l.out, QString::fromLatin1(l.tx).replace(old, renumbered), l.in);
            // Characters 4 and 5 of the receiver code, "05" or "0C" here, are what
            // TIPO_STRINGHE_ESTESE judges to choose the string builders.
            if (buslink::TIPO_STRINGHE_ESTESE(rx.mid(4, 2))) {
                buslink::COMPONI_STRINGHE_NUO();
            } else {
                buslink::COMPONI_STRINGA_BASE();
                buslink::COMPONI_STRINGA_DIMMER();
            }
            expected << LINK_IDENTIFICATIVO_RX + "|" + LINK_IDENTIFICATIVO_TX + "|" + LINK_PROG1 + "|" + LINK_PROG2;
        }

        // The old code goes in as MODULO_CORRENTE and as the argument, the new one through
        // NUOVO_NUMERO_MODULO.
        store::MODULO_CORRENTE = old;
        moduleeditor::NUOVO_NUMERO_MODULO = renumbered;
        AGGIORNA_NUMEROMODULO_NEI_LINK(store::MODULO_CORRENTE);
        EXPECT_EQ(rows("SELECT identificativoRX, identificativoTX, PROG1, PROG2 FROM associazioni ORDER BY ID"), expected);
    }
}

TEST_F(StoredLinks, AnIncompleteNewNumberChangesNoLink) {
    setLink("00A105", 3, "00C204", 2);
    addLink();
    const QStringList before = rows("SELECT * FROM associazioni");
    store::MODULO_CORRENTE = "00A105";
    // Three characters instead of six: the call throws LinkRefused, and the table, compared whole,
    // is unchanged.
    moduleeditor::NUOVO_NUMERO_MODULO = "0B7";
    EXPECT_THROW(AGGIORNA_NUMEROMODULO_NEI_LINK(store::MODULO_CORRENTE), LinkRefused);
    EXPECT_EQ(rows("SELECT * FROM associazioni"), before);
}

TEST_F(StoredLinks, VoiceNamesFollowThePointAndRepairRestoresDimmerNumbers) {
    for (int in = 1; in <= 3; ++in) {
        setLink("00A105", 2, "00C204", in);
        addLink();
    }
    setLink("00A111", 2, "00C204", 1);
    addLink();
    // Only rows received by "00A105/2" take the name; the fourth reads "" and not "-", so its
    // NOME_VOCALE is an empty string, not NULL.
    AGGIORNA_NOME_VOCALE("00A105/2", "Luce dell'ingresso");
    EXPECT_EQ(rows("SELECT coalesce(NOME_VOCALE,'-') FROM associazioni ORDER BY ID"),
              (QStringList{"Luce dell'ingresso", "Luce dell'ingresso", "Luce dell'ingresso", ""}));
    // The update leaves the shared cursor unset.
    EXPECT_EQ(store::RS_CORRENTE, nullptr);

    const QStringList good = rows("SELECT PROG2 FROM associazioni ORDER BY ID");
    // substr keeps characters 5 to 7 and 12 onwards of PROG2, so characters 1 to 4 become FFFF and
    // 8 to 11 become EEEE, in row 2 only.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "UPDATE associazioni SET PROG2 = 'FFFF' || substr(PROG2,5,3) || 'EEEE' || substr(PROG2,12) WHERE ID = 2"));
    // RIPARA must rebuild the damaged characters so every PROG2 matches the values read before the
    // damage.
    RIPARA();
    EXPECT_EQ(rows("SELECT PROG2 FROM associazioni ORDER BY ID"), good);
}

} // namespace
