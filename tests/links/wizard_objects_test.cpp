// Wizard objects on a real project file: numbering, the lists by kind, deleting an object with
// everything that belongs to it, copying merged objects, and loading an object's links back into
// the scenario window's rows.

#include "conversions/conversions.h"
#include "data_fixture.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"

#include <gtest/gtest.h>

#include <functional>

using namespace links;

namespace {

class WizardObjects : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        MODO_WIZARD = QStringLiteral("SCENARI");
        WIZZ_ALLOCATO.clear();
        WIZZ_RIS2.clear();
        setConfermaWizz([this](const ConfermaPopup& c) { conferme.push_back(c); });
    }
    void TearDown() override {
        setConfermaWizz({});
        DataProject::TearDown();
    }
    // Adds an object of the current kind on host `allocato`, input `ris2`; returns its number.
    QString add(const QString& name, const QString& allocato = QStringLiteral("00A111"), const QString& ris2 = QStringLiteral("5")) {
        WIZZ_ALLOCATO = allocato;
        WIZZ_RIS2 = ris2;
        ADD_wizz(name, MODO_WIZARD);
        return LINK_NUM_WIZARD;
    }
    static QStringList texts(const std::vector<VoceElenco>& voci) {
        QStringList out;
        for (const VoceElenco& v : voci) out << QStringLiteral("%1=%2").arg(v.testo).arg(v.dato);
        return out;
    }
    QString marks() const {
        return rows(QStringLiteral("SELECT Codice || '=' || coalesce(Modificato, '') FROM attive ORDER BY ID")).join(' ');
    }
    QString linkMarks() const {
        return rows(QStringLiteral("SELECT ID || ':' || coalesce(PROG, '') FROM associazioni ORDER BY ID")).join(' ');
    }
    std::vector<ConfermaPopup> conferme;
};

TEST_F(WizardObjects, NumbersAreNeverGivenTwiceAndDeletedObjectsLeaveEveryReader) {
    EXPECT_TRUE(ELENCO_wizz(MODO_WIZARD).empty());
    EXPECT_EQ(add(QStringLiteral("  Buonanotte  ")), "1");
    EXPECT_EQ(add(QStringLiteral("Cena"), QStringLiteral("00B205"), QStringLiteral("6")), "2");
    MODO_WIZARD = QStringLiteral("PERCORSI");
    EXPECT_EQ(add(QStringLiteral("Corridoio")), "3");
    EXPECT_EQ(rows("SELECT ID, nome, coalesce(stato, '-'), allocato, ris2, ris3 FROM wizz ORDER BY ID"),
              (QStringList{"1|Buonanotte||00A111|5|SCENARI", "2|Cena||00B205|6|SCENARI", "3|Corridoio||00A111|5|PERCORSI"}));

    // A scenario and a path never appear in each other's list.
    EXPECT_EQ(texts(ELENCO_wizz(MODO_WIZARD)), QStringList{"Corridoio=3"});
    MODO_WIZARD = QStringLiteral("SCENARI");
    EXPECT_EQ(texts(ELENCO_wizz(MODO_WIZARD)), (QStringList{"Buonanotte=1", "Cena=2"}));

    CANCELLA_WIZZ(QStringLiteral("2"));
    EXPECT_EQ(texts(ELENCO_wizz(MODO_WIZARD)), QStringList{"Buonanotte=1"});
    EXPECT_EQ(add(QStringLiteral("Risveglio")), "4") << "the deleted object's number is not given again";
    CANCELLA_WIZZ(QStringLiteral("4"));
    EXPECT_EQ(add(QStringLiteral("Cinema")), "5") << "not even when it was the last one";

    WIZZ_ALLOCATO = QStringLiteral("keep");
    WIZZ_RIS2 = QStringLiteral("keep");
    for (const char* deleted : {"2", "4", "99", "x"}) {
        leggi_wizz(QString::fromLatin1(deleted));
        EXPECT_EQ(WIZZ_ALLOCATO + WIZZ_RIS2, "keepkeep") << deleted;
    }
    leggi_wizz(QStringLiteral("1.4"));
    EXPECT_EQ(WIZZ_ALLOCATO + "|" + WIZZ_RIS2, "00A111|5");
}

TEST_F(WizardObjects, DeletingAnObjectTakesItsLinksMarksTheirReceiversAndClearsItsHostPoint) {
    for (const char* code : {"00A111", "00B205", "00C30C", "001204"}) module(QString::fromLatin1(code));
    add(QStringLiteral("Cena"), QStringLiteral("001204"), QStringLiteral("5"));
    add(QStringLiteral("Notte"), QStringLiteral("001204"), QStringLiteral("6"));
    const int host = point("001204", 13, "I_VIRT", "Cena", {{"nome_wizard", "Cena"}, {"num_wizard", "1"}});
    point("001204", 14, "I_VIRT", "Notte", {{"nome_wizard", "Notte"}, {"num_wizard", "2"}});
    link("00A111/1", "001204/13", {{"num_wizard", "1"}, {"opzione_wizard", "2"}});
    link("00A111/2", "001204/1");                                     // the same receiver, kept
    link("00B205/1", "001204/13", {{"num_wizard", "1"}, {"opzione_wizard", "1"}});
    link("00C30C/1", "001204/14", {{"num_wizard", "2"}});             // another object's link
    link("00C30C/2", "001204/2", {{"num_wizard", ""}});               // made without a wizard
    store::POSIZIONE_SINISTRA = 1000;
    store::POSIZIONE_ALTO = 500;

    CANCELLA_WIZZ(QStringLiteral("1"));

    EXPECT_EQ(rows("SELECT ID, identificativoRX FROM associazioni ORDER BY ID"),
              (QStringList{"2|00A111/2", "4|00C30C/1", "5|00C30C/2"}));
    // A "changed parts only" run must reset the modules that lost a link, with what they keep.
    EXPECT_EQ(marks(), "00A111=Pg 00B205=Pg 00C30C= 001204=");
    EXPECT_EQ(linkMarks(), "2:Pg 4: 5:");
    EXPECT_EQ(rows("SELECT ID, coalesce(nick, '-'), coalesce(nome_wizard, '-'), coalesce(num_wizard, '-') FROM nick ORDER BY ID"),
              (QStringList{QString::number(host) + "|||", "2|Notte|Notte|2"}));
    EXPECT_EQ(rows("SELECT ID, nome, stato FROM wizz ORDER BY ID"), (QStringList{"1|Cena|K", "2|Notte|"}));
    ASSERT_EQ(conferme.size(), 1u);
    EXPECT_EQ(conferme[0].messaggio, QString(51, ' ') + "OK !");
    EXPECT_EQ(conferme[0].durata, 2000);
    EXPECT_EQ(conferme[0].sinistra, 4800);
    EXPECT_EQ(conferme[0].alto, 4500);
    EXPECT_EQ(conferme[0].dimensioneCarattere, 30);
}

// The freed point is left with no link that reaches it, whatever the row's form: a key on its
// virtual input, and a climate function reading the output (a row that names its measuring point
// by its row, on the output's wire number, 5), which goes with its setting row. Input 5's own key,
// on the same identifier as that reading, stays.
TEST_F(WizardObjects, ADeletionTakesEveryLinkThatReachesTheFreedPointWhateverItsForm) {
    module(QStringLiteral("00A111"));
    module(QStringLiteral("001275"));
    add(QStringLiteral("Cena"), QStringLiteral("001275"), QStringLiteral("5"));
    point("001275", 5, "INPUT", "Tasto");
    const int host = point("001275", 13, "RELEV", "Cena", {{"nome_wizard", "Cena"}, {"num_wizard", "1"}});
    link("00A111/1", "001275/21", {{"num_wizard", "1"}});
    link("00A111/2", "001275/21");
    link("00B135/35", "001275/5", {{"modo_", "01000000U"}, {"giorno", "006"}, {"notee", host}});
    link("00B135/35", "00A111/9", {{"modo_", "01000000R"}, {"giorno", "003"}, {"notee", 1}});
    link("00A111/3", "001275/5");

    CANCELLA_WIZZ(QStringLiteral("1"));

    EXPECT_EQ(rows("SELECT ID, identificativoRX, identificativoTX FROM associazioni ORDER BY ID"), QStringList{"5|00A111/3|001275/5"});
    EXPECT_TRUE(PUNTO_LIBERO({QStringLiteral("001275"), 13}));
}

// The point an object holds is the one its own row names (host module, ordinal + 8): its
// deletion frees that point whatever marks other writes left on it (cleared by a module's save,
// another object's number), and leaves alone a point its number marks that another object holds.
// A file saved before each object had its own point may hold two objects on one point: the one
// left keeps the point, its name and its links. An object deleted before holds no point any more:
// deleted again, it frees nothing, whatever took the point since (another object, a name, a key).
TEST_F(WizardObjects, ADeletionFreesThePointItsOwnRowNamesWhateverMarksAreLeftOnIt) {
    const QString host = QStringLiteral("00B111");
    struct Caso {
        const char* nome;
        // Objects 1 "Cena" and 2 "Notte": stato and host (module, ordinal) of each.
        const char* stati[2];
        const char* ospiti[2][2];
        // Points 13 and 14 of the host: name, nome_wizard, num_wizard.
        const char* punti[2][3];
        const char* cancellato;
        QStringList puntiDopo;     // points 13 and 14 afterwards
        QStringList linkDopo;      // links left, by ID
        QString conferma;          // the popup's message, trimmed
    };
    const QString ok = QStringLiteral("OK !");
    const QString unAltro = store::TESTO_EXTRA(store::EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO).arg(1);
    const Caso casi[] = {
        {"the marks cleared by a module's save",
         {"", ""}, {{"00B111", "5"}, {"00B111", "6"}}, {{"Cena", "", ""}, {"Notte", "Notte", "2"}}, "1",
         {"13|||", "14|Notte|Notte|2"}, {"2|00B111/22"}, unAltro},
        {"the host point marked with another object's number",
         {"", ""}, {{"00B111", "5"}, {"00B111", "6"}}, {{"Cena", "Cena", "7"}, {"Notte", "Notte", "2"}}, "1",
         {"13|||", "14|Notte|Notte|2"}, {"2|00B111/22"}, unAltro},
        {"the row's host code in small letters",
         {"", ""}, {{"00b111", "5"}, {"00B111", "6"}}, {{"Cena", "", ""}, {"Notte", "Notte", "2"}}, "1",
         {"13|||", "14|Notte|Notte|2"}, {"2|00B111/22"}, unAltro},
        {"another object's point marked with the deleted number",
         {"", ""}, {{"00B111", "5"}, {"00B111", "6"}}, {{"Cena", "Cena", "1"}, {"Notte", "Notte", "1"}}, "1",
         {"13|||", "14|Notte|Notte|1"}, {"2|00B111/22"}, unAltro},
        {"two live objects on one point: the one left keeps it, its name and its links",
         {"", ""}, {{"00B111", "5"}, {"00B111", "5"}}, {{"Notte", "Notte", "2"}, {"", "", ""}}, "2",
         {"13|Cena|Cena|1", "14|||"}, {"1|00B111/21", "3|00C211/1"}, ok},
        {"an object deleted before, whose point another object took",
         {"K", ""}, {{"00B111", "5"}, {"00B111", "5"}}, {{"Notte", "Notte", "2"}, {"", "", ""}}, "1",
         {"13|Notte|Notte|2", "14|||"}, {"2|00B111/21", "3|00C211/1"}, ok},
        {"an object deleted before, whose freed point was since named and linked outside the wizard",
         {"K", ""}, {{"00B111", "5"}, {"00B111", "6"}}, {{"Extra", "", ""}, {"Notte", "Notte", "2"}}, "1",
         {"13|Extra||", "14|Notte|Notte|2"}, {"2|00B111/22", "3|00C211/1"}, ok},
        {"a row that names no host: the points its number marks",
         {"", ""}, {{"", ""}, {"00B111", "6"}}, {{"Cena", "Cena", "1"}, {"Notte", "Notte", "2"}}, "1",
         {"13|||", "14|Notte|Notte|2"}, {"2|00B111/22", "3|00C211/1"}, ok},
    };
    module(host);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"wizz", "associazioni", "nick"}) store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        linkCount = 0;
        points = 0;
        conferme.clear();
        const char* nomi[] = {"Cena", "Notte"};
        for (int o = 0; o < 2; ++o)
            insert("wizz", {{"ID", o + 1}, {"nome", nomi[o]}, {"stato", c.stati[o]}, {"allocato", c.ospiti[o][0]},
                            {"ris2", c.ospiti[o][1]}, {"ris3", "SCENARI"}});
        for (int p = 0; p < 2; ++p)
            point(host, 13 + p, "RELE", QString::fromLatin1(c.punti[p][0]),
                  {{"nome_wizard", c.punti[p][1]}, {"num_wizard", c.punti[p][2]}});
        // Each object's link from its virtual input, and a key linked to the first one's point.
        const auto ingresso = [&](int o) { return host + "/" + QString::number(conversions::VALORE_NUMERICO(c.ospiti[o][1]) + 16); };
        link("00A111/1", ingresso(0), {{"num_wizard", "1"}});
        link("00A111/2", ingresso(1), {{"num_wizard", "2"}});
        link(host + "/" + QString::fromLatin1(c.ospiti[0][1]), "00C211/1");

        CANCELLA_WIZZ(QString::fromLatin1(c.cancellato));

        EXPECT_EQ(rows("SELECT campo, nick, coalesce(nome_wizard, ''), coalesce(num_wizard, '') FROM nick ORDER BY ID"), c.puntiDopo);
        EXPECT_EQ(rows("SELECT ID, identificativoTX FROM associazioni ORDER BY ID"), c.linkDopo);
        ASSERT_EQ(conferme.size(), 1u);
        EXPECT_EQ(conferme[0].messaggio.trimmed(), c.conferma);
    }
}

TEST_F(WizardObjects, OnlyAnObjectWithARowIsConfirmedAndAnEmptyNumberDeletesNothing) {
    struct Case {
        const char* name;
        const char* numero;
        bool withRow;
        QStringList linksLeft;
        size_t confirmations;
        const char* stato;
    };
    const Case cases[] = {
        {"shutter wizard's fixed number: links gone, silent", "TA", false, {"2|", "3|7"}, 0, nullptr},
        {"object whose links are gone already", "7", true, {"1|TA", "2|"}, 1, "K"},
        {"empty number", "", true, {"1|TA", "2|", "3|7"}, 0, ""},
        {"blank number", "  ", true, {"1|TA", "2|", "3|7"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));
        linkCount = 0;
        conferme.clear();
        if (c.withRow) insert("wizz", {{"ID", 7}, {"nome", "Sette"}, {"stato", ""}});
        link("00A111/1", "001204/1", {{"num_wizard", "TA"}});
        link("00A111/2", "001204/2", {{"num_wizard", ""}});
        if (QByteArray(c.numero) != "7") link("00A111/3", "001204/3", {{"num_wizard", "7"}});
        CANCELLA_WIZZ(QString::fromLatin1(c.numero));
        EXPECT_EQ(rows("SELECT ID, coalesce(num_wizard, '') FROM associazioni ORDER BY ID"), c.linksLeft);
        EXPECT_EQ(conferme.size(), c.confirmations);
        if (c.stato) {
            EXPECT_EQ(rows("SELECT coalesce(stato, '') FROM wizz"), QStringList{c.stato});
        }
    }
}

TEST_F(WizardObjects, AFailedDeleteLeavesTheObjectAsItWas) {
    module("00A111");
    add(QStringLiteral("Cena"));
    point("001204", 13, "I_VIRT", "Cena", {{"nome_wizard", "Cena"}, {"num_wizard", "1"}});
    link("00A111/1", "001204/13", {{"num_wizard", "1"}});
    store::DB_PROGETTO.Execute(QStringLiteral(
        "CREATE TRIGGER no_delete BEFORE UPDATE ON wizz BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    EXPECT_THROW(CANCELLA_WIZZ(QStringLiteral("1")), platform::DbError);

    EXPECT_EQ(rows("SELECT ID, num_wizard FROM associazioni"), QStringList{"1|1"});
    EXPECT_EQ(rows("SELECT nick, nome_wizard, num_wizard FROM nick"), QStringList{"Cena|Cena|1"});
    EXPECT_EQ(rows("SELECT coalesce(Modificato, '') FROM attive"), QStringList{""});
    EXPECT_EQ(rows("SELECT stato FROM wizz"), QStringList{""});
    EXPECT_TRUE(conferme.empty());
}

TEST_F(WizardObjects, TheHostPointIsNamedOnEveryRowWhateverModuleWasLastRead) {
    for (int campo = 1; campo <= 16; ++campo) point("00A111", campo, "X", QStringLiteral("P%1").arg(campo));
    point("00A111", 13, "I_VIRT", "copy of point 13");
    point("00B205", 13, "I_VIRT", "another module");
    store::NUMERO_PUNTI = 2;  // what a module read earlier left
    LINK_NUM_WIZARD = QStringLiteral("9");

    MODIFICA_nick_per_wizz(QStringLiteral("00A111"), QStringLiteral("13"), QStringLiteral("Sala d'attesa \"1\""),
                           QStringLiteral("  Sala d'attesa  "));

    EXPECT_EQ(rows("SELECT codice, campo, nick, coalesce(nome_wizard, '-'), coalesce(num_wizard, '-') FROM nick "
                   "WHERE campo = '13' ORDER BY ID"),
              (QStringList{"00A111|13|Sala d'attesa \"1\"|Sala d'attesa|9", "00A111|13|Sala d'attesa \"1\"|Sala d'attesa|9",
                           "00B205|13|another module|-|-"}));
    EXPECT_EQ(rows("SELECT count(*) FROM nick WHERE num_wizard IS NOT NULL"), QStringList{"2"});
}

TEST_F(WizardObjects, MergedObjectsArePutAfterTheProjectsOwnAllOrNone) {
    add(QStringLiteral("Uno"));
    add(QStringLiteral("Due"));
    CANCELLA_WIZZ(QStringLiteral("2"));
    const char* merged[][6] = {{"1", "Cena", "", "00C30C", "5", "SCENARI"},
                               {"3", "Vecchio", "K", "00C30C", "6", "PERCORSI"}};
    NUMERO_WIZZ_MERGE = 2;
    WIZZ_MERGE.dimensiona(2, 6);
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 6; ++c) WIZZ_MERGE.set(i, c, QString::fromLatin1(merged[i - 1][c - 1]));
    for (int campo = 13; campo <= 16; ++campo) point("00C30C", campo, "RELE", "");

    EXPECT_EQ(COPIA_WIZZ(), QStringList{});

    EXPECT_EQ(LINK_NUM_WIZARD, "2");
    EXPECT_EQ(rows("SELECT ID, nome, stato, allocato, ris2, ris3 FROM wizz WHERE ID > 2 ORDER BY ID"),
              (QStringList{"3|Cena||00C30C|5|SCENARI", "5|Vecchio|K|00C30C|6|PERCORSI"}));
    EXPECT_EQ(rows("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE nick <> '' ORDER BY ID"), QStringList{"13|Cena|Cena|3"});

    // A row that cannot be stored leaves none of them.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "CREATE TRIGGER no_old BEFORE INSERT ON wizz WHEN NEW.nome = 'Vecchio' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_THROW(COPIA_WIZZ(), platform::DbError);
    EXPECT_EQ(rows("SELECT count(*) FROM wizz"), QStringList{"4"});
}

// Free is free of names, objects and links, and one routine judges it for the wizard and the
// merge: point 13 of 00A111 with one thing on it at a time. An object's own links (its number in
// num_wizard) leave it free for that object, and for no other; what reaches another point, or a
// deleted object's row, leaves it free.
TEST_F(WizardObjects, APointIsFreeOnlyOfNamesObjectsAndLinks) {
    const struct {
        const char* cosa;
        std::function<void()> tiene;
        bool liberoNuovo;    // for an object not yet numbered
        bool liberoPer5;     // for object 5
    } casi[] = {
        {"nothing", [] {}, true, true},
        {"its name", [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Extra' WHERE campo = '13'")); }, false, false},
        {"blanks for a name", [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '  ' WHERE campo = '13'")); }, true, true},
        {"a key's link received", [this] { link("00A111/5", "00C211/1"); }, false, false},
        {"the same in small letters", [this] { link("00a111/5", "00C211/1"); }, false, false},
        {"a link sent from its event", [this] { link("00C211/9", "00A111/21"); }, false, false},
        {"object 5's own link", [this] { link("00C211/9", "00A111/21", {{"num_wizard", "5"}}); }, false, true},
        {"object 6's link", [this] { link("00C211/9", "00A111/21", {{"num_wizard", "6"}}); }, false, false},
        {"a live object's row", [this] { add(QStringLiteral("Notte")); }, false, false},
        {"a deleted object's row",
         [this] { insert("wizz", {{"ID", 9}, {"nome", "Via"}, {"stato", "K"}, {"allocato", "00A111"}, {"ris2", "5"}}); },
         true,
         true},
        {"links at input 5 and at output 5 of another module",
         [this] {
             link("00C211/9", "00A111/5");
             link("00C211/9", "00A111/13");
             link("00C211/5", "00C211/1");
         },
         true,
         true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));
        for (int campo = 13; campo <= 16; ++campo) point("00A111", campo, "RELE", "");
        c.tiene();
        EXPECT_EQ(PUNTO_LIBERO({QStringLiteral("00A111"), 13}), c.liberoNuovo);
        EXPECT_EQ(PUNTO_LIBERO({QStringLiteral("00A111"), 13}, QStringLiteral("5")), c.liberoPer5);
        EXPECT_TRUE(PUNTO_LIBERO({QStringLiteral("00a111"), 14})) << "the next point, in any letter case";
    }
    // A point the module does not have is never free.
    EXPECT_FALSE(PUNTO_LIBERO({QStringLiteral("00A111"), 17}));
    EXPECT_FALSE(PUNTO_LIBERO({QStringLiteral("00B205"), 13}));
}

// The scenario window's rows as the data layer fills them.
class RecordingRows : public RigheScenari {
public:
    void setCheck2(int j) override { calls << QStringLiteral("Check2(%1)").arg(j); }
    void setCheck3(int j) override { calls << QStringLiteral("Check3(%1)").arg(j); }
    void setText4(int j, const QString& t) override { calls << QStringLiteral("Text4(%1)=%2").arg(j).arg(t); }
    void setText5(int j, const QString& t) override { calls << QStringLiteral("Text5(%1)=%2").arg(j).arg(t); }
    void setText6(int j, const QString& t) override { calls << QStringLiteral("Text6(%1)=%2").arg(j).arg(t); }
    QStringList calls;
};

class ScenarioRows : public WizardObjects {
protected:
    void SetUp() override {
        WizardObjects::SetUp();
        // Rows 1 to 3: outputs 1 and 2 of 00A111, output 4 of 00B205.
        MODULI_SCENARI.assign(4, {});
        MODULI_SCENARI[0][0] = QStringLiteral("3");
        MODULI_SCENARI[1] = {QStringLiteral("Luce"), QStringLiteral("1"), QStringLiteral("00A111")};
        MODULI_SCENARI[2] = {QStringLiteral("Lampada"), QStringLiteral("2"), QStringLiteral("00A111")};
        MODULI_SCENARI[3] = {QStringLiteral("Tenda"), QStringLiteral("4"), QStringLiteral("00B205")};
        LINK_NUM_WIZARD = QStringLiteral("4");
    }
};

TEST_F(ScenarioRows, TimesAreShownInWholeSecondsOnTheScaleOfTheFirstString) {
    struct Case {
        const char* prog1;
        const char* on1;
        const char* on2;
        const char* maxTime;
        const char* modoTempi;
    };
    const Case cases[] = {
        {"_00A1", "0", "200", "20", "ESTESO"},     // 200 tenths
        {"00A1", "0", "200", "200", "NORMALE"},    // 200 seconds
        {"00A1", "14", "141", "3725", "NORMALE"},  // 14 x 256 + 141
        {"", "", "", "0", "NORMALE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prog1);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        linkCount = 0;
        link("00A111/2", "001204/13",
             {{"num_wizard", "4"}, {"opzione_wizard", "2"}, {"PROG1", c.prog1}, {"tempo_on1", c.on1}, {"tempo_on2", c.on2},
              {"tempo_off1", "0"}, {"tempo_off2", "10"}, {"vacc", "180"}});
        // The scale another window set for its own reading: read past, and left as it was.
        const QString altra = QByteArray(c.modoTempi) == "ESTESO" ? QStringLiteral("NORMALE") : QStringLiteral("ESTESO");
        conversions::MODO_TEMPI = altra;
        RecordingRows view;
        CERCA_LINK_NUMERO_WIZZ2(3, view);
        const QString delay = QByteArray(c.modoTempi) == "ESTESO" ? "1" : "10";
        EXPECT_EQ(view.calls, (QStringList{"Check3(2)", "Text4(2)=" + delay, QStringLiteral("Text5(2)=") + c.maxTime,
                                           "Text6(2)=180"}));
        EXPECT_EQ(conversions::MODO_TEMPI, altra);
    }
}

TEST_F(ScenarioRows, OnAndOffLinksTickTheirColumnsAndOtherRowsAreLeftAlone) {
    link("00A111/1", "001204/13", {{"num_wizard", "4"}, {"opzione_wizard", "2"}, {"PROG1", "_x"}, {"vacc", "255"}});
    link("00A111/1", "001204/13", {{"num_wizard", "4"}, {"opzione_wizard", "1"}, {"PROG1", "x"}});
    link("00B205/4", "001204/13", {{"num_wizard", "4"}, {"opzione_wizard", "1"}, {"PROG1", "_x"}});
    link("00A111/2", "001204/13", {{"num_wizard", "5"}, {"opzione_wizard", "2"}});  // another object
    link("00B205/5", "001204/13", {{"num_wizard", "4"}, {"opzione_wizard", "2"}});  // no row shows it
    conversions::MODO_TEMPI.clear();

    RecordingRows view;
    CERCA_LINK_NUMERO_WIZZ2(3, view);
    EXPECT_EQ(view.calls, (QStringList{"Check3(1)", "Text4(1)=0", "Text5(1)=0", "Text6(1)=255", "Check2(1)", "Check2(3)"}));
    EXPECT_TRUE(conversions::MODO_TEMPI.isEmpty()) << "given back as found";

    // Rows past those built, or past the list, are never filled.
    RecordingRows two;
    CERCA_LINK_NUMERO_WIZZ2(2, two);
    EXPECT_EQ(two.calls.size(), 5);
    RecordingRows many;
    CERCA_LINK_NUMERO_WIZZ2(40, many);
    EXPECT_EQ(many.calls, view.calls);

    // Without an object number nothing is read: the links made without a wizard are not its own.
    link("00A111/2", "001204/1", {{"num_wizard", ""}, {"opzione_wizard", "2"}});
    LINK_NUM_WIZARD.clear();
    RecordingRows none;
    CERCA_LINK_NUMERO_WIZZ2(3, none);
    EXPECT_TRUE(none.calls.isEmpty());
}

} // namespace
