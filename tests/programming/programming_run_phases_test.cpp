// The work table's loaders, the module reset and the link strings, over small projects, with
// the waits noted instead of waited and every frame caught by the simulated bus.

#include "programming_run_fixture.h"

#include "store/texts_extra.h"

namespace {

using namespace programming;
using programmingtest::RunFixture;

// The keep-alive broadcast as bodies() lists it: kind 6 to address 0000.
const QString kZitto = QStringLiteral("(600000055]");

// Runs each phase's loaders and senders one call at a time. The waits are recorded instead of
// waited, and every wait reports an answer unless a test turns answerAll off.
class Phases : public RunFixture {
protected:
    // The base SetUp must come first, so that the window and the simulated bus exist before the
    // waits are switched to recording.
    void SetUp() override {
        RunFixture::SetUp();
        recordWaits();
        waits.answerAll = true;
    }
    CorsaProgrammazione& corsa() { return window->corsa(); }
    // Gives the simulated bus 30 ms of real time to take the frames already written, so that
    // bodies() does not miss the last ones.
    QStringList sent() {
        platform::waitMs(30);
        return bodies();
    }
    // A dimmer's second string (35 characters) with the input byte "83" and output digit "9".
    static QString dimmer(const QString& address) { return address + QStringLiteral("8395B00000000000200000000000000"); }
};

TEST_F(Phases, ModuleRowsKeepTheirPositionAndTheFailureListStartsClean) {
    module(1, QStringLiteral("5A3C12"), QStringLiteral("Pg"), QStringLiteral("Cucina"));
    module(2, QStringLiteral("0040A0"));
    module(5, QStringLiteral("6B1011"));
    // Gives module 1 a SET1, a MODO2 and an ID_clone, so the checks below can see which column
    // each lands in.
    sql(QStringLiteral("UPDATE attive SET SET1 = '  1A0', MODO2 = 'PPPPPPPPPPPP', ID_clone = '7' WHERE ID = 1"));
    corsa().CARICA_ARRAY_attive();
    EXPECT_EQ(RIGHE_FASE, 3);
    EXPECT_EQ(RIGHE_ESITI, 3);
    // Row 1, columns 0 to 3 hold the address, the last two characters, the whole code and SET1.
    // Columns 13, 16 and 18 hold MODO2, the mark and the name. Column 19 stays empty here because
    // only the _bis loader fills it.
    const QStringList first{FASE_ARRAY.cella(0, 1), FASE_ARRAY.cella(1, 1), FASE_ARRAY.cella(2, 1), FASE_ARRAY.cella(3, 1),
                            FASE_ARRAY.cella(13, 1), FASE_ARRAY.cella(16, 1), FASE_ARRAY.cella(18, 1), FASE_ARRAY.cella(19, 1)};
    EXPECT_EQ(first, (QStringList{"5A3C", "12", "5A3C12", "  1A0", "PPPPPPPPPPPP", "Pg", "Cucina", ""}));
    EXPECT_EQ(FASE_ARRAY.cella(2, 3), QStringLiteral("6B1011")) << "row 3 is the third module, whatever its ID";
    EXPECT_EQ(FASE_ARRAY.cella(16, 2), QString());
    // A hand-set "E" in the results table, to show that the next load wipes it while keeping each
    // module's code in row 0.
    ESITI_MODULI.imposta(1, 1, QStringLiteral("E"));
    corsa().CARICA_ARRAY_attive();
    EXPECT_EQ(ESITI_MODULI.cella(1, 1), QString()) << "a new load clears the marks";
    EXPECT_EQ(ESITI_MODULI.cella(0, 3), QStringLiteral("6B1011"));

    // The _bis loader still has three rows and now fills column 19 with ID_clone. It leaves the
    // row of module 0040A0 empty.
    corsa().CARICA_ARRAY_attive_bis();
    EXPECT_EQ(RIGHE_FASE, 3);
    EXPECT_EQ(FASE_ARRAY.cella(19, 1), QStringLiteral("7"));
    EXPECT_EQ(FASE_ARRAY.cella(0, 2), QString()) << "a module below 0051 keeps an empty row";
    EXPECT_EQ(FASE_ARRAY.cella(0, 3), QStringLiteral("6B10"));

    // With no modules, both row counts fall to zero.
    sql(QStringLiteral("DELETE FROM attive"));
    corsa().CARICA_ARRAY_attive();
    EXPECT_EQ(RIGHE_FASE, 0);
    EXPECT_EQ(RIGHE_ESITI, 0);
}

TEST_F(Phases, PointRowsAndEverySlaveDisplay) {
    const struct {
        const char* codice;
        const char* ris;
        const char* testo;
        const char* s1;
        const char* col17;
        const char* col18;
        const char* col19;
    } points[] = {
        {"5A0111", "N", "x", "-12-A0", "NUO", "", ""},
        {"5A021A", "N", "AB12CD", "", "AB12CD", "", ""},
        {"5A032E", "", "Ciao", "", "", "Ciao", ""},
        {"5A040C", "", "1234", "", "", "", "1234"},
        {"5A05FF", "", "", "", "", "", ""},
        {"FFFEFF", "", "", "", "", "", ""},
    };
    // The points get IDs 1 to 6 in table order. Row r of the work table is checked against entry r
    // - 1.
    int id = 0;
    for (const auto& p : points)
        sql(QStringLiteral("INSERT INTO nick (ID, codice, campo, Ris, testo, S1) VALUES (?, ?, '1', ?, ?, ?)"),
            {++id, QString::fromLatin1(p.codice), QString::fromLatin1(p.ris), QString::fromLatin1(p.testo), QString::fromLatin1(p.s1)});
    // Twelve slave displays 5B01 to 5B12, all of type 2E and named in upper case.
    for (int i = 1; i <= 12; ++i) module(i, QStringLiteral("5B%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("2E"), QString(), QStringLiteral("SLAVE"));
    // This module differs only by the lower-case name; the expected size of 13 below leaves it
    // without an entry.
    module(13, QStringLiteral("5C002E"), QString(), QStringLiteral("slave"));
    corsa().CARICA_NOMI_PUNTI();
    // Of the six points, the one of type FF and the FFFE one are dropped, leaving four rows.
    ASSERT_EQ(RIGHE_FASE, 4) << "deleted slots and gateway channels are left out";
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(FASE_ARRAY.cella(17, r), QString::fromLatin1(points[r - 1].col17)) << r;
        EXPECT_EQ(FASE_ARRAY.cella(18, r), QString::fromLatin1(points[r - 1].col18)) << r;
        EXPECT_EQ(FASE_ARRAY.cella(19, r), QString::fromLatin1(points[r - 1].col19)) << r;
    }
    // Column 11 of the first point holds "12A0", taken from its S1 value "-12-A0".
    EXPECT_EQ(FASE_ARRAY.cella(11, 1), QStringLiteral("12A0"));
    ASSERT_EQ(DISPLAY_SLAVE.size(), 13) << "entry 0 and all twelve slave displays";
    EXPECT_EQ(DISPLAY_SLAVE[0], QString());
    EXPECT_EQ(DISPLAY_SLAVE[12], QStringLiteral("5B122E"));
}

TEST_F(Phases, ResetPassesFollowTypeAddressAndMode) {
    module(1, QStringLiteral("5A010B"), QString(), QStringLiteral("Uno"));
    module(2, QStringLiteral("5A0217"), QStringLiteral("Pg"));
    module(3, QStringLiteral("5A032E"));
    module(4, QStringLiteral("5A0452"));
    module(5, QStringLiteral("5A0534"));
    module(6, QStringLiteral("004011"));
    module(7, QStringLiteral("5A06FF"));
    struct Case {
        const char* mode;
        QStringList frames;
        QStringList waits;
    };
    // In P_totale, 5A05 (type 34), the 0040 module and the FF module get no reset, and the type-52
    // module goes last, after the 5000 ms quiet. The 2E module's reset waits 850 and pauses 1010.
    // Each keep-alive brings a 100 ms pause. P_parziale resets only 5A02, the one module marked
    // Pg.
    const std::vector<Case> cases = {
        {"P_totale",
         {kZitto, "(35A016F67]", "(35A026F68]", "(35A036F68]", kZitto, "(35A046F68]"},
         {"pausa 100", "ok 150", "pausa 10", "ok 150", "pausa 10", "ok 850", "pausa 1010", "pausa 5000", "pausa 100", "ok 150", "pausa 10"}},
        {"P_parziale", {kZitto, "(35A026F68]", kZitto}, {"pausa 100", "ok 150", "pausa 10", "pausa 5000", "pausa 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MODO_PROGRAMMAZIONE = QString::fromLatin1(c.mode);
        // The frames and waits are cleared per mode, so each mode's lists start empty.
        peer->clearFrames();
        waits.log.clear();
        corsa().CARICA_ARRAY_attive();
        corsa().INVIA_RESET();
        EXPECT_EQ(sent(), c.frames);
        EXPECT_EQ(waits.log, c.waits);
        EXPECT_EQ(NOME_MODULO_IN_INVIO, QString());
        EXPECT_EQ(window->fase(), QStringLiteral("RESET"));
    }

    // Only modules below 0051: nothing to reset, no pause.
    sql(QStringLiteral("DELETE FROM attive"));
    module(1, QStringLiteral("004011"));
    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    peer->clearFrames();
    waits.log.clear();
    corsa().CARICA_ARRAY_attive();
    corsa().INVIA_RESET();
    // The two keep-alives still go out around the empty pass.
    EXPECT_EQ(sent(), (QStringList{kZitto, kZitto}));
    EXPECT_FALSE(waits.log.contains(QStringLiteral("pausa 5000")));

    // An unanswered reset carries the module's name in its line.
    sql(QStringLiteral("DELETE FROM attive"));
    module(1, QStringLiteral("5A010B"), QString(), QStringLiteral("Uno"));
    // Every recorded wait now reports no answer, so the reset lands in the unanswered list with
    // the module's name "Uno".
    waits.answerAll = false;
    corsa().CARICA_ARRAY_attive();
    corsa().INVIA_RESET();
    EXPECT_EQ(window->testoSenzaRisposta(), QStringLiteral("\r\nModulo n° 5A010B  Uno  RESET  NO"));
}

TEST_F(Phases, LinkStringsPlainFirstThenExtendedWithSlaveCopies) {
    const QString plain = QStringLiteral("5A01031000100000000000FB0900000000");
    // An extended string of 59 characters: "_5A71", fifty digits, then "XY01".
    const QString ext1 = QStringLiteral("_5A71") + QStringLiteral("0123456789").repeated(5) + QStringLiteral("XY01");
    module(1, QStringLiteral("5A102E"));
    module(2, QStringLiteral("5A202E"), QString(), QStringLiteral("SLAVE"));
    module(3, QStringLiteral("5A302E"), QString(), QStringLiteral("SLAVE"));
    link(1, QStringLiteral("5A7171/9"), ext1, QStringLiteral("_5A71AB01"));
    link(2, QStringLiteral("5A0111/9"), plain);
    link(3, QStringLiteral("004011/9"), QStringLiteral("0040AAAA"));
    // The links of display 5A10 go out again for 5A20 and 5A30, and the link of 5A20 goes out
    // again for 5A30 only.
    link(4, QStringLiteral("5A102E/1"), QStringLiteral("5A10P1"), QStringLiteral("5A10P2"));
    link(5, QStringLiteral("5A202E/1"), QStringLiteral("5A20Q1"));
    // An empty fifth argument, like the unselected dimmer row below, so this partial run sends
    // nothing of it.
    link(6, QStringLiteral("5A0211/9"), QStringLiteral("5A02NOTMARKED"), QString(), QString());
    MODO_PROGRAMMAZIONE = QStringLiteral("P_parziale");
    corsa().CARICA_NOMI_PUNTI();
    corsa().CARICA_COLLEGAMENTI();
    EXPECT_EQ(window->fase(), QStringLiteral(" Collegamenti "));
    EXPECT_EQ(FASE_ARRAY.cella(2, 3), QString()) << "a link to a module below 0051 is not loaded";
    corsa().INVIA_STRINGHE_COLLEGAMENTI();
    // Plain strings go out as kind 1 and extended ones as kind F. Each extended body is cut to 46
    // characters after the address and ends with "00": the 50 digits and "XY01" become 46 digits
    // and "00".
    EXPECT_EQ(sent(), (QStringList{"(1" + plain + "]",
                                   "(15A10P1]", "(15A10P2]", "(15A20P1]", "(15A20P2]", "(15A30P1]", "(15A30P2]",
                                   "(15A20Q1]", "(15A30Q1]",
                                   "(F5A71" + QStringLiteral("0123456789").repeated(4) + "012345" + "00]", "(F5A71AB0100]"}));
    EXPECT_TRUE(waits.log.startsWith(QStringLiteral("ok 170"))) << "extra 20, pause 0 plus 10";
    // One "ok 170" per frame: eleven frames, eleven waits.
    EXPECT_EQ(waits.log.count(QStringLiteral("ok 170")), 11) << "no frame is sent twice";

    // An empty link table leaves the table, the label and no rows.
    sql(QStringLiteral("DELETE FROM associazioni"));
    // A label set beforehand, to show that an empty link table leaves it as it is.
    window->mostraFase(QStringLiteral("altro"), false);
    corsa().CARICA_COLLEGAMENTI();
    EXPECT_EQ(RIGHE_FASE, 0);
    EXPECT_EQ(window->fase(), QStringLiteral("altro"));
}

TEST_F(Phases, TheDimmerCounterNumbersSelectedLinksAndToldPastItsRange) {
    // Third row not selected: it takes no number.
    store::DB_PROGETTO.Transaction([&] {
        for (int i = 1; i <= 610; ++i)
            link(i, QStringLiteral("5A0116/9"), QString(), dimmer(QStringLiteral("5A01")), i == 3 ? QString() : QStringLiteral("Pg"));
    });
    // A dimmer link whose second string is only the address: too short to send.
    link(611, QStringLiteral("5A0205/9"), QString(), QStringLiteral("5A02"));
    module(1, QStringLiteral("5A0116"));
    module(2, QStringLiteral("5A0205"));
    MODO_PROGRAMMAZIONE = QStringLiteral("P_parziale");
    corsa().CARICA_ARRAY_attive();
    corsa().CARICA_COLLEGAMENTI();
    corsa().INVIA_STRINGHE_COLLEGAMENTI();
    const QStringList f = sent();
    // 610 rows less the unselected one. Link 611's short string is not sent.
    ASSERT_EQ(f.size(), 609);
    const auto counter = [&](int n) { return f[n - 1].mid(6, 3); };  // "(1" + address, then the three characters
    EXPECT_EQ(counter(1), QStringLiteral("AAA"));
    EXPECT_EQ(counter(2), QStringLiteral("AAB"));
    EXPECT_EQ(counter(3), QStringLiteral("AAC")) << "the unselected row took no number";
    EXPECT_EQ(counter(6), QStringLiteral("AAF"));
    // Past "AAF" the counter goes on at "AB9", not "AB0".
    EXPECT_EQ(counter(7), QStringLiteral("AB9"));
    EXPECT_EQ(counter(601), QStringLiteral("FFF"));
    // Frame 602 wraps to "009", and CONTATORE_DIMMER_OLTRE records that the counter ran past its
    // range.
    EXPECT_EQ(counter(602), QStringLiteral("009"));
    // The counter replaces the three characters "839" after the address. Everything after them is
    // the stored string unchanged.
    EXPECT_EQ(f[0].mid(9), dimmer(QStringLiteral("5A01")).mid(7) + QStringLiteral("]")) << "the rest of the string as stored";
    EXPECT_TRUE(corsa().CONTATORE_DIMMER_OLTRE);
    // The stored strings are not touched.
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT PROG2 FROM associazioni WHERE ID = 1")), QStringList{dimmer("5A01")});

    // The short second string is listed, counted and marks its module; it is not sent.
    EXPECT_EQ(corsa().STRINGHE_DIMMER_CORTE, 1);
    EXPECT_EQ(window->testoSenzaRisposta(),
              QStringLiteral("\r\nModulo n° 5A0205     Collegamenti   ") + store::TESTO_EXTRA(store::EXTRA_PROG_STRINGA_NON_VALIDA));
    EXPECT_EQ(CONTA_SENZA_RISPOSTA, 1);
    // The short string's module, row 2 of the results table, is marked "E".
    EXPECT_EQ(ESITI_MODULI.cella(1, 2), QStringLiteral("E"));
}

TEST_F(Phases, VoiceLinksGoOutOnlyInFullRuns) {
    // Row 1 has both strings set. Row 2 has both empty and adds no frame.
    sql(QStringLiteral("INSERT INTO VOCALI (ID, Codice, PROG1, PROG2) VALUES (1, '0001/01', '5A01P1', '_5A71AB01')"));
    sql(QStringLiteral("INSERT INTO VOCALI (ID, Codice, PROG1, PROG2) VALUES (2, '0C30/01', '', '')"));
    for (const char* mode : {"P_parziale", "P_totale"}) {
        SCOPED_TRACE(mode);
        MODO_PROGRAMMAZIONE = QString::fromLatin1(mode);
        peer->clearFrames();
        corsa().CARICA_COLLEGAMENTI_VIRTUALI();
        EXPECT_EQ(window->fase(), QStringLiteral(" Collegamenti virtualizzati "));
        corsa().INVIA_STRINGHE_COLLEGAMENTI_VIRTUALI();
        // Only a full run sends the voice links: PROG1 as kind 1, and PROG2 as kind F with "00"
        // added, as for extended link strings.
        EXPECT_EQ(sent(), (MODO_PROGRAMMAZIONE == QLatin1String("P_totale") ? QStringList{"(15A01P1]", "(F5A71AB0100]"} : QStringList{}));
    }
    sql(QStringLiteral("DELETE FROM VOCALI"));
    corsa().CARICA_COLLEGAMENTI_VIRTUALI();
    // With VOCALI empty, the window ends on the plain " Collegamenti " label rather than the
    // virtualized one shown in the loop.
    EXPECT_EQ(window->fase(), QStringLiteral(" Collegamenti "));
    EXPECT_EQ(RIGHE_FASE, 0);
}

} // namespace
