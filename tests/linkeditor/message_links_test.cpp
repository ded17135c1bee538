// Links to a message module: the ticks the lists allow, the dato13 and modo_ a selection is
// stored as, and a stored selection read back ticking the same entries.

#include "buslink/link_strings.h"
#include "linkeditor/message_links.h"
#include "links/editor_lists.h"
#include "links/link_fixture.h"
#include "links/message_selections.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace linkeditor;
using links::Lista;

// Returns a string of n zero characters, used to pad the expected fields.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// Entries numbered as given, the ones at `ticked` places ticked.
Lista lista(const std::vector<int>& numeri, const std::set<int>& ticked = {}) {
    Lista l;
    for (size_t i = 0; i < numeri.size(); ++i)
        l.push_back({QStringLiteral("Messaggio %1").arg(numeri[i]), numeri[i], ticked.count(static_cast<int>(i)) > 0});
    return l;
}
// Returns n consecutive numbers starting from primo: daUnoA(3) gives 1, 2, 3.
std::vector<int> daUnoA(int n, int primo = 1) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(primo + i);
    return v;
}
// Returns the places of the ticked entries, not their numbers, so results compare directly with
// the place sets the lists were built from.
std::set<int> spuntate(const Lista& l) {
    std::set<int> s;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].spuntata) s.insert(static_cast<int>(i));
    return s;
}

// --- The encoding, worked out by hand from the layout of each module type --------------------

struct CasoCodifica {
    const char* why;
    const char* tipo;
    Lista l1, l2;
    // The way string handed in; modoAtteso is the one the encoding must give back.
    const char* modo;
    // Three flags written into characters 1 to 3 of the way string: {true,true,true} turns
    // "111111115" into "111000005", which also shows characters 4 to 8 cleared.
    FlagMessaggi flag;
    QString dato13;
    const char* modoAtteso;
};

TEST(MessageEncoding, SelectionsAsStored) {
    // Holds 130 entries numbered 1 to 130, so place p holds message p+1.
    const std::vector<int> cinquanta = daUnoA(130);
    // 2E: entry 0 is "cancel every message", number 0.
    std::vector<int> conAnnulla = daUnoA(20);
    conAnnulla.insert(conAnnulla.begin(), 0);
    // On 1E each message is one bit of a 32-digit hex field: message n sits in digit (n-1)/4,
    // counting from 0, with value 1, 2, 4 or 8 by (n-1)%4. So messages 16 and 10 give 8 in the
    // fourth digit and 2 in the third, "0028". 2E and 04 write each number as a two-digit hex slot
    // in list order, 11 slots in 22 characters. 2E sets character 4 of the way string for
    // cancel-all, and 04 does so for its first channel. 3E has ten ON characters followed by
    // twelve OFF characters.
    const CasoCodifica casi[] = {
        {"1E: messages 1 to 4 fill the first digit", "1E", lista(cinquanta, {0, 1, 2, 3}), {}, "000000001", {},
         "F" + zeros(31), "000000001"},
        {"1E: message 92, the last the panel receives, is bit 8 of digit 23", "1E", lista(cinquanta, {91}), {}, "000000001",
         {}, zeros(22) + "8" + zeros(9), "000000001"},
        {"1E: messages 1 and 6 give the digits 1 and 2", "1E", lista(cinquanta, {0, 5}), {}, "000000001", {},
         "12" + zeros(30), "000000001"},
        {"1E: messages 16 and 10 in list order make no difference", "1E", lista({16, 10}, {0, 1}), {}, "000000003", {},
         "0028" + zeros(28), "000000003"},
        {"1E: an entry numbered 0 names nothing", "1E", lista({0, 2}, {0, 1}), {}, "000000001", {}, "2" + zeros(31),
         "000000001"},
        {"2E: only cancel-all: flag 4 and 22 zeros", "2E", lista(conAnnulla, {0}), {}, "000000001", {}, zeros(22),
         "000100001"},
        {"2E: messages in list order", "2E", lista(conAnnulla, {3, 10, 16}), {}, "000000001", {}, "030A10" + zeros(16),
         "000000001"},
        {"2E: eleven messages fill the field", "2E", lista(conAnnulla, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, "000000001",
         {}, "0102030405060708090A0B", "000000001"},
        {"04: the first channel is an ordinary entry that also sets flag 4", "04", lista(daUnoA(20), {0, 19}), {},
         "000000002", {}, "0114" + zeros(18), "000100002"},
        {"04: channel 255", "04", lista({254, 255}, {1}), {}, "000000002", {}, "FF" + zeros(20), "000000002"},
        {"3E: ON 3 and 10, OFF 17", "3E", lista(daUnoA(20), {2, 9}), lista(daUnoA(20), {16}), "000000001", {},
         "030A000000" "110000000000", "000000001"},
        {"3E: five on ON and five on OFF", "3E", lista(daUnoA(20), {0, 1, 2, 3, 4}), lista(daUnoA(20), {15, 16, 17, 18, 19}),
         "000000001", {}, "0102030405" "101112131400", "000000001"},
        {"3E: an OFF entry takes the number of the ON entry at its place", "3E", lista({7, 9}), lista({0, 0}, {1}),
         "000000001", {}, zeros(10) + "09" + zeros(10), "000000001"},
        {"the way flags rebuild characters 1 to 3, the way character stays", "2E", lista(conAnnulla, {2}), {}, "111111115",
         {true, true, true}, "02" + zeros(20), "111000005"},
        {"a dimmer way letter after the way character stays", "1E", lista({1}, {0}), {}, "00000000" "4B", {false, true, false},
         "1" + zeros(31), "01000000" "4B"},
        {"another module type keeps its dato13", "05", lista({1}, {0}), {}, "000000001", {true, false, false},
         QStringLiteral("ABC"), "100000001"},
    };
    for (const CasoCodifica& c : casi) {
        // The fifth argument is the dato13 already held: it comes back unchanged for type 05,
        // while the message types replace it.
        const Dato13 d = CODIFICA_MESSAGGI(QString::fromLatin1(c.tipo), c.l1, c.l2, QString::fromLatin1(c.modo),
                                           QStringLiteral("ABC"), c.flag);
        EXPECT_FALSE(d.rifiuto.has_value()) << c.why;
        EXPECT_EQ(d.dato13, c.dato13) << c.why;
        EXPECT_EQ(d.modo, QString::fromLatin1(c.modoAtteso)) << c.why;
    }
}

TEST(MessageEncoding, SelectionsTheLayoutCannotHoldAreRefused) {
    store::ITALIANO();
    // The box text takes the message's name, its number and the allowed range: 1 to 92 on 1E, and
    // 1 to 255 on 2E, 04 and 3E.
    const QString fuori = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE);
    struct Caso {
        const char* why;
        const char* tipo;
        Lista l1, l2;
        QString testo;
    } casi[] = {
        {"1E: message 129 has no bit", "1E", lista({1, 129}, {0, 1}), {}, fuori.arg("Messaggio 129", "129", "1", "92")},
        {"1E: message 93 has a bit the panel's string does not carry", "1E", lista({1, 93}, {0, 1}), {},
         fuori.arg("Messaggio 93", "93", "1", "92")},
        {"1E: message 128 likewise", "1E", lista({128}, {0}), {}, fuori.arg("Messaggio 128", "128", "1", "92")},
        {"2E: message 256 would be written as an empty place", "2E", lista({0, 256}, {1}), {},
         fuori.arg("Messaggio 256", "256", "1", "255")},
        {"04: channel 300", "04", lista({300}, {0}), {}, fuori.arg("Messaggio 300", "300", "1", "255")},
        {"3E: an OFF text numbered 256", "3E", lista({1, 256}), lista({1, 256}, {1}), fuori.arg("Messaggio 256", "256", "1", "255")},
        {"a negative number", "2E", lista({0, -3}, {1}), {}, fuori.arg("Messaggio -3", "-3", "1", "255")},
        {"04: twelve channels", "04", lista(daUnoA(12), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, store::TESTOL[490]},
        {"3E: six on ON", "3E", lista(daUnoA(6), {0, 1, 2, 3, 4, 5}), lista(daUnoA(6)), "Massimo 5 messaggi quando ON "},
        {"3E: six on OFF", "3E", lista(daUnoA(6)), lista(daUnoA(6), {0, 1, 2, 3, 4, 5}), "Massimo 5 messaggi quando OFF "},
    };
    for (const Caso& c : casi) {
        // Each case starts from a plain way string with no dato13 and no flags, so the refusal is
        // the only thing under test.
        const Dato13 d = CODIFICA_MESSAGGI(QString::fromLatin1(c.tipo), c.l1, c.l2, QStringLiteral("000000001"), {}, {});
        ASSERT_TRUE(d.rifiuto.has_value()) << c.why;
        EXPECT_EQ(d.rifiuto->testo, c.testo) << c.why;
    }
}

// The limit is where the panel's programming string ends: message 92 reaches it, message 93
// would leave it exactly as no selection at all.
TEST(MessageEncoding, TheLastMessageTakenReachesThePanelsString) {
    // Each call runs azzera_per_link and then sets every link field the same way, so the three
    // strings differ only in the dato13 passed in.
    const auto prog1 = [](const QString& dato13) {
        links::azzera_per_link();
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("00D11E/0");
        links::LINK_IDENTIFICATIVO_TX = QStringLiteral("004001/1");
        links::LINK_IN_TX = QStringLiteral("1");
        links::LINK_MODO = QStringLiteral("000000001");
        links::LINK_DATO13 = dato13;
        buslink::COMPONI_STRINGA_BASE();
        return links::LINK_PROG1;
    };
    const Dato13 ultimo = CODIFICA_MESSAGGI("1E", lista({92}, {0}), {}, "000000001", {}, {});
    ASSERT_FALSE(ultimo.rifiuto.has_value());
    // Message 92 is value 8 in the 23rd digit of dato13, and appears as "8" at character 6 of
    // LINK_PROG1.
    EXPECT_EQ(prog1(ultimo.dato13).mid(6, 1), "8");
    EXPECT_NE(prog1(ultimo.dato13), prog1(zeros(32)));
    // Message 93 is value 1 in the 24th digit, yet it builds the same string as an empty
    // selection.
    EXPECT_EQ(prog1(zeros(23) + "1" + zeros(8)), prog1(zeros(32))) << "message 93 is not in the string";
}

// A link stored before the limit (or edited by hand) may name a message the module never gets:
// it is pointed out, with the message's name when the module's list has it.
TEST(MessageEncoding, StoredMessagesTheModuleNeverGetsArePointedOut) {
    store::ITALIANO();
    const QString avviso = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_PROGRAMMATO);
    // Names exist for messages 1, 92 and 95 only, so message 128 has no name in this list.
    const Lista elenco = lista({1, 92, 95});
    const struct {
        const char* why;
        const char* tipo;
        QString dato13;
        QString testo;  // empty: nothing to point out
    } casi[] = {
        {"messages 1 and 92 are programmed", "1E", "1" + zeros(21) + "8" + zeros(9), {}},
        {"message 95 is named by the list", "1E", "1" + zeros(22) + "4" + zeros(8), avviso.arg("Messaggio 95", "95", "1", "92")},
        {"message 128 has no entry in the list", "1E", zeros(31) + "8", avviso.arg("SENZA NOME", "128", "1", "92")},
        {"the first such message is named", "1E", zeros(23) + "4" + zeros(7) + "8", avviso.arg("Messaggio 95", "95", "1", "92")},
        {"an empty field", "1E", {}, {}},
        {"another type's slots are always programmed", "2E", "FF" + zeros(20), {}},
    };
    // "1"+zeros(22)+"4" sets value 4 in the 24th digit, which is message 23*4+3 = 95, beyond the
    // 92 the panel gets, so it is pointed out by its list name. zeros(31)+"8" is message 128; it
    // is not listed, so it is named "SENZA NOME". A 2E field gives no warning.
    for (const auto& c : casi) {
        const std::optional<Avviso> a = MESSAGGI_NON_TRASMESSI(QString::fromLatin1(c.tipo), c.dato13, "000000001", elenco);
        EXPECT_EQ(a ? a->testo : QString(), c.testo) << c.why;
        if (a) {
            // Every warning carries the title TESTOL[263].
            EXPECT_EQ(a->titolo, store::TESTOL[263]) << c.why;
        }
    }
}

// --- The tick rules ---------------------------------------------------------------------------

struct CasoSpunta {
    const char* why;
    const char* tipo;
    int lista;          // the list the installer ticks in
    Lista l1, l2;       // before the tick
    int indice;         // the entry ticked (or unticked, when it was ticked)
    // The places ticked in each list once the tick rule has run.
    std::set<int> dopo1, dopo2;
    QString testo;      // the box shown, empty when none
};

TEST(MessageTicks, LimitsAndTheFirstEntryRule) {
    store::ITALIANO();
    // Place 0 is cancel-all, followed by messages 1 to 14. undici ticks places 1 to 11, the eleven
    // entries a 2E or 04 link can hold.
    std::vector<int> conAnnulla = daUnoA(14);
    conAnnulla.insert(conAnnulla.begin(), 0);
    const std::set<int> undici{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const QString fuori = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE);
    const CasoSpunta casi[] = {
        {"3E: a sixth ON message is undone", "3E", 1, lista(daUnoA(8), {0, 1, 2, 3, 4}), lista(daUnoA(8)), 6,
         {0, 1, 2, 3, 4}, {}, "Massimo 5 messaggi quando ON "},
        {"3E: a fifth ON message is taken", "3E", 1, lista(daUnoA(8), {0, 1, 2, 3}), lista(daUnoA(8)), 6, {0, 1, 2, 3, 6}, {}, {}},
        {"3E: a sixth OFF message is undone", "3E", 2, lista(daUnoA(8)), lista(daUnoA(8), {0, 1, 2, 3, 4}), 7, {},
         {0, 1, 2, 3, 4}, "Massimo 5 messaggi quando OFF "},
        {"04: a twelfth channel is undone, the first-entry rule does not apply", "04", 1, lista(daUnoA(14), undici), {}, 0,
         undici, {}, store::TESTOL[490]},
        {"04: the first channel with others", "04", 1, lista(daUnoA(14), {1, 2}), {}, 0, {0, 1, 2}, {}, {}},
        {"2E: ticking a message unticks cancel-all", "2E", 1, lista(conAnnulla, {0}), {}, 3, {3}, {}, {}},
        {"2E: ticking cancel-all unticks every message", "2E", 1, lista(conAnnulla, {2, 5, 9}), {}, 0, {0}, {}, {}},
        {"2E: a twelfth message is undone", "2E", 1, lista(conAnnulla, undici), {}, 12, undici, {}, store::TESTOL[490]},
        {"2E: unticking a message leaves the others", "2E", 1, lista(conAnnulla, {2, 5}), {}, 5, {2}, {}, {}},
        {"1E: no limit", "1E", 1, lista(daUnoA(40), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, 30,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 30}, {}, {}},
        {"1E: message 129 cannot be ticked", "1E", 1, lista({1, 129}, {0}), {}, 1, {0}, {},
         fuori.arg("Messaggio 129", "129", "1", "92")},
        {"1E: nor message 93, which the panel's string does not carry", "1E", 1, lista({1, 93}, {0}), {}, 1, {0}, {},
         fuori.arg("Messaggio 93", "93", "1", "92")},
        {"1E: message 92 can", "1E", 1, lista({1, 92}, {0}), {}, 1, {0, 1}, {}, {}},
        {"2E: message 256 cannot be ticked, cancel-all stays", "2E", 1, lista({0, 256}, {0}), {}, 1, {0}, {},
         fuori.arg("Messaggio 256", "256", "1", "255")},
        {"3E: an OFF text takes its ON text's number and name", "3E", 2, lista({1, 300}), lista({1, 300}), 1, {}, {},
         fuori.arg("Messaggio 300", "300", "1", "255")},
    };
    for (const CasoSpunta& c : casi) {
        Lista l1 = c.l1, l2 = c.l2;
        links::Lista& l = c.lista == 1 ? l1 : l2;
        // The tick is flipped first, as a click on the box does. SPUNTA_MESSAGGIO then applies the
        // type's rule: it may undo that tick, untick other entries, and return the box to show.
        l[static_cast<size_t>(c.indice)].spuntata = !l[static_cast<size_t>(c.indice)].spuntata;
        const std::optional<Avviso> a = SPUNTA_MESSAGGIO(QString::fromLatin1(c.tipo), c.lista, c.indice, l1, l2);
        EXPECT_EQ(spuntate(l1), c.dopo1) << c.why;
        EXPECT_EQ(spuntate(l2), c.dopo2) << c.why;
        EXPECT_EQ(a ? a->testo : QString(), c.testo) << c.why;
    }
}

TEST(MessageTicks, LimitBoxesHaveTheirTitles) {
    store::ITALIANO();
    // Six entries are ticked already. For 3E the limit box has the ON text and the title
    // TESTOL[490]; for 2E, TESTOL[490] is the text and TESTOL[263] the title.
    Lista l1 = lista(daUnoA(8), {0, 1, 2, 3, 4, 5}), l2;
    EXPECT_EQ(SPUNTA_MESSAGGIO("3E", 1, 5, l1, l2), (Avviso{"Massimo 5 messaggi quando ON ", store::TESTOL[490]}));
    l1 = lista(daUnoA(13), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(SPUNTA_MESSAGGIO("2E", 1, 11, l1, l2), (Avviso{store::TESTOL[490], store::TESTOL[263]}));
}

// Only a selection that gives the module something to send is saved: List2 holds the OFF
// messages of an SMS module, and means nothing to the other types.
TEST(MessageTicks, ASelectionCountsOnlyWhereTheModuleSendsIt) {
    const struct {
        const char* tipo;
        std::set<int> tick1, tick2;
        bool spuntati;
    } casi[] = {
        {"1E", {3}, {}, true}, {"2E", {}, {}, false}, {"3E", {}, {2}, true},
        {"3E", {}, {}, false}, {"2E", {}, {2}, false}, {"04", {}, {2}, false},
    };
    // List2 counts only on 3E, whose OFF messages it holds; on 2E and 04 a tick in List2 alone
    // gives false.
    for (const auto& c : casi)
        EXPECT_EQ(MESSAGGI_SPUNTATI(c.tipo, lista(daUnoA(6), c.tick1), lista(daUnoA(6), c.tick2)), c.spuntati)
            << c.tipo;
}

// --- Round trips through the stored link on a project file ------------------------------------

class MessageRoundTrip : public linktest::LinkProject {
protected:
    // A message module with `n` named messages, numero_filo = point number.
    void modulo(const QString& codice, int n) {
        linktest::ProjectBuilder b;
        for (int m = 1; m <= n; ++m) b.point({codice, QString::number(m), "", QStringLiteral("Testo %1").arg(m)});
    }
    void collegamento(const QString& codice) {
        setLink(codice, 0, QStringLiteral("004001"), 1, QStringLiteral("000000001"));
        links::LINK_OPZIONE = QStringLiteral("p");
    }
};

TEST_F(MessageRoundTrip, TheSameEntriesComeBackTicked) {
    // Every case sets the first way flag, so the way string becomes "100000001". 00D11E's places
    // 0, 5 and 19 are messages 1, 6 and 20, giving "12008". 00D404's places 0 and 15 are channels
    // 1 and 16, giving "0110", with character 4 also set because the first channel is ticked.
    struct Caso {
        const char* codice;
        int messaggi;
        std::set<int> tick1, tick2;  // list places ticked before the save
        QString dato13;
        const char* modo;
        void (*rilettura)(const QString&);
    } casi[] = {
        {"00D11E", 20, {0, 5, 19}, {}, "12008" + zeros(27), "100000001", links::ELENCO_MESSAGGI_SCELTI_1E},
        // List place 0 is "cancel every message".
        {"00D22E", 12, {2, 7, 12}, {}, "02070C" + zeros(16), "100000001", links::ELENCO_MESSAGGI_SCELTI_2E},
        {"00D32E", 12, {0}, {}, zeros(22), "100100001", links::ELENCO_MESSAGGI_SCELTI_2E},
        {"00D404", 16, {0, 15}, {}, "0110" + zeros(18), "100100001", links::ELENCO_MESSAGGI_SCELTI_DMX},
        {"00D53E", 12, {2, 9}, {0, 11}, "030A000000" "010C00000000", "100000001", links::ELENCO_MESSAGGI_SCELTI_3E},
        // An SMS sent on OFF only is a whole selection: nothing in List1.
        {"00D63E", 12, {}, {3}, "0000000000" "040000000000", "100000001", links::ELENCO_MESSAGGI_SCELTI_3E},
    };
    // Records every dialog across all the cases; the round trips must show none.
    testsupport::DialogRecorder dialogs;
    for (const Caso& c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        // The module type is the last two characters of the code: "00D11E" is type 1E.
        const QString tipo = codice.right(2);
        modulo(codice, c.messaggi);
        // Fills the shared List1 and List2 that the ticks below and PREPARA_LINK_MESSAGGI work on.
        links::ELENCO_MESSAGGI(codice, tipo);
        for (const int i : c.tick1) {
            links::List1[static_cast<size_t>(i)].spuntata = true;
            // Each tick must pass the type's rule with no box shown.
            ASSERT_FALSE(SPUNTA_MESSAGGIO(tipo, 1, i, links::List1, links::List2)) << c.codice;
        }
        for (const int i : c.tick2) {
            links::List2[static_cast<size_t>(i)].spuntata = true;
            ASSERT_FALSE(SPUNTA_MESSAGGIO(tipo, 2, i, links::List1, links::List2)) << c.codice;
        }
        // Copies of the lists as ticked, kept to compare with what the stored row ticks back.
        const Lista prima1 = links::List1, prima2 = links::List2;
        collegamento(codice);
        ASSERT_TRUE(MESSAGGI_SPUNTATI(tipo, links::List1, links::List2)) << c.codice;
        // Writes LINK_DATO13 and LINK_MODO from the ticked lists, with the first way flag set.
        ASSERT_TRUE(PREPARA_LINK_MESSAGGI(tipo, {true, false, false})) << c.codice;
        EXPECT_EQ(links::LINK_DATO13, c.dato13) << c.codice;
        EXPECT_EQ(links::LINK_MODO, QString::fromLatin1(c.modo)) << c.codice;
        QString wiz = QStringLiteral("0"), opt = QStringLiteral("0");
        // Stores the link as a row of associazioni, which the count at the end checks.
        links::AGGIUNGI_LINK(wiz, opt);

        // Choose the pair again: the stored row is read and the lists of its module ticked from it.
        links::List1.clear();
        links::List2.clear();
        links::azzera_per_link();
        collegamento(codice);
        // Cleared so that the value checked next can only come from the stored row.
        links::LINK_DATO13.clear();
        links::LEGGI_ASSOCIAZIONE();
        ASSERT_EQ(links::ESITO_LEGGI_LINK, QStringLiteral("ESISTE_GIA")) << c.codice;
        EXPECT_EQ(links::LINK_DATO13, c.dato13) << c.codice;
        // The type's reader ticks the lists from LINK_DATO13. List2 is compared only for 3E, the
        // one type that uses it.
        c.rilettura(codice);
        EXPECT_EQ(spuntate(links::List1), spuntate(prima1)) << c.codice;
        if (tipo == QLatin1String("3E")) {
            EXPECT_EQ(spuntate(links::List2), spuntate(prima2)) << c.codice;
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Each case uses its own module code, so one row is stored per case.
    EXPECT_EQ(rows(QStringLiteral("Select count(*) From associazioni")), QStringList{QString::number(std::size(casi))});
}

TEST_F(MessageRoundTrip, ARefusedSelectionLeavesTheRecordAndWritesNothing) {
    testsupport::DialogRecorder dialogs;
    modulo(QStringLiteral("00D11E"), 3);
    // Message 200 is past the 92 a 1E panel receives, so the whole selection is refused.
    links::List1 = lista({1, 200}, {0, 1});
    collegamento(QStringLiteral("00D11E"));
    links::LINK_DATO13 = QStringLiteral("prima");
    EXPECT_FALSE(PREPARA_LINK_MESSAGGI(QStringLiteral("1E"), {}));
    // A refusal leaves the link's dato13 and way string as they were.
    EXPECT_EQ(links::LINK_DATO13, QStringLiteral("prima"));
    EXPECT_EQ(links::LINK_MODO, QStringLiteral("000000001"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().prompt,
              store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE).arg("Messaggio 200", "200", "1", "92"));
    EXPECT_EQ(dialogs.messages().front().title, store::TESTOL[263]);
    // No row is written for a refused selection.
    EXPECT_EQ(rows(QStringLiteral("Select count(*) From associazioni")), QStringList{"0"});
}

} // namespace
