// The command and user catalogues built from one small project that holds the module types,
// input letters and point kinds they treat apart.

#include "link_fixture.h"
#include "buslink/receive.h"
#include "linkeditor/editor_state.h"
#include "links/gateway_channels.h"
#include "links/point_catalogues.h"
#include "shell/combo_fillers.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using links::CatalogoPunti;
using links::PerFinestra;
using linktest::PointRow;

namespace {

const QString kIn = QStringLiteral("INPUT");

class Catalogues : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        store::DB_PROGETTO.Transaction([this] { build(); });
    }

    // Relay module of an ordinary type, with its presence warning.
    void build() {
        auto& b = project;
        b.module(QStringLiteral("0A0111"), QStringLiteral("Cucina"), QStringLiteral("001"));
        b.point({"0A0111", "1", kIn, "Tasto cucina", "P"});
        b.point({"0A0111", "2", kIn, "Interruttore", "T"});
        b.point({"0A0111", "3", kIn, "Quadro", "Q", "1"});
        b.point({"0A0111", "4", kIn, "nastro", "n", "1"});
        b.point({"0A0111", "5", kIn, "slave porta", "P", "3"});
        b.point({"0A0111", "6", kIn, "Slave luce", "P"});
        b.point({"0A0111", "7", kIn, "Ignorato", "g"});
        b.point({"0A0111", "8", kIn, "", "i"});
        b.point({"0A0111", "9", "RELE", "Luce cucina", {}, "1"});
        b.point({"0A0111", "10", "RELEFn", "Forno", {}, "2"});
        b.point({"0A0111", "11", "RELE", "", {}, "3"});
        b.point({"0A0111", "12", "RELE", "9 Bagno", {}, "4"});
        b.point({"0A0111", "13", "RELE_RISERVATO", "10 Bagno", {}, "5"});
        b.point({"0A0111", "14", "RELEV", "Ventola", {}, "6"});
        b.point({"0A0111", "15", "RELE", "luce bassa", {}, "7"});
        // Keypad (0C) and card reader (1A).
        b.module(QStringLiteral("0B020C"), QStringLiteral("Tastiera"));
        b.point({"0B020C", "1", kIn, "Pulsante 3", "P", "3"});
        b.point({"0B020C", "2", kIn, "slave tastiera", "P"});
        b.point({"0B020C", "3", kIn, "Tenuto tastiera", "T"});
        b.point({"0B020C", "9", "SPIA", "Led", {}, "1"});
        b.point({"0B020C", "10", "INDICATOREX", "Non offerto", {}, "2"});
        b.module(QStringLiteral("0C031A"), QStringLiteral("Lettore"), QString());
        b.point({"0C031A", "1", kIn, "Badge", "P", "3"});
        b.point({"0C031A", "2", kIn, "Badge tenuto", "T"});
        // Two modules of type 1F: input 8 is no contact, but may be an analog input.
        b.module(QStringLiteral("0D041F"), QStringLiteral("Powerline"), QStringLiteral("002"));
        b.point({"0D041F", "1", kIn, "Termostato", "W", "5"});
        b.point({"0D041F", "8", kIn, "Comando otto", "P"});
        b.module(QStringLiteral("0E051F"), QStringLiteral("Esterno"));
        b.point({"0E051F", "2", kIn, "Citofono", "z"});
        b.point({"0E051F", "3", kIn, "Remoto", "R"});
        b.point({"0E051F", "4", kIn, "Gas", "G"});
        b.point({"0E051F", "5", kIn, "barometro", "b"});
        b.point({"0E051F", "6", kIn, "Clima J", "J"});
        b.point({"0E051F", "8", kIn, "Sonda otto", "A"});
        // Dimmers, an RGB output, a newer-generation relay module with a virtual point and a
        // calculation function.
        b.module(QStringLiteral("0F0616"), QStringLiteral("Dimmer"));
        b.point({"0F0616", "9", "DIMMER", "Dimmer sala", {}, "1"});
        b.point({"0F0616", "10", "DIMMER", "", {}, "2"});
        b.point({"0F0616", "11", "DIMMER_N", "Abat-jour", {}, "3"});
        b.module(QStringLiteral("101017"), QStringLiteral("Colori"));
        b.point({"101017", "9", "RGB", "Rosso", {}, "1"});
        b.point({"101017", "10", "RGB", "Verde", {}, "2"});
        b.point({"101017", "11", "RGB", "Blu", {}, "3"});
        b.point({"101017", "12", "RGB", "Extra", {}, "4"});
        b.module(QStringLiteral("110775"), QStringLiteral("Nuovo"));
        b.point({"110775", "9", "RELE", "Alfa nuovo", {}, "1", "N"});
        b.point({"110775", "10", "RELE", "Beta nuovo", {}, "2", "N"});
        b.point({"110775", "11", "RELE", "Gamma nuovo", {}, "3", "N"});
        b.point({"110775", "43", "I_VIRT", "Virtuale", {}, "35"});
        b.point({"110775", "44", "calcolo", "Somma", {}, "2"});
        // Gesture, message, SMS and DMX modules; one module with a presence warning and a
        // logic group but no point at all.
        b.module(QStringLiteral("12082A"), QStringLiteral("Gesto ingresso"));
        b.module(QStringLiteral("13093A"), QString());
        b.module(QStringLiteral("140A2E"), QStringLiteral("SLAVE"));
        b.module(QStringLiteral("150B2E"), QStringLiteral("slave"));
        b.module(QStringLiteral("160C3E"), QStringLiteral("Sms casa"));
        b.module(QStringLiteral("260D1E"), QStringLiteral("Display"));
        b.module(QStringLiteral("200D1E"), QStringLiteral("Secondo"));
        b.module(QStringLiteral("210E04"), QStringLiteral("Palco"));
        b.module(QStringLiteral("230F11"), QStringLiteral("Senza punti"), QStringLiteral("003"));
        b.logic(QStringLiteral("0A0111"), {"", "Gruppo due", "", ""});
        b.logic(QStringLiteral("220F48"), {"Ignorato", "", "", ""});
        b.logic(QStringLiteral("230F11"), {"Senza uno", "", "", ""});
        // Links whose receiving point sends events (character 4 or 5 of modo_), and two that do not.
        b.link(QStringLiteral("0A0111/1"), QStringLiteral("0A0111/1"), QStringLiteral("000100001"));
        b.link(QStringLiteral("0A0111/2"), QStringLiteral("0A0111/1"), QStringLiteral("000010001"));
        b.link(QStringLiteral("0A0111/3"), QStringLiteral("0A0111/1"), QStringLiteral("000110001"));
        b.link(QStringLiteral("0A0111/4"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"));
        b.link(QStringLiteral("0F0616/1"), QStringLiteral("0A0111/2"), QStringLiteral("000100001"));
        b.link(QStringLiteral("0F0616/2"), QStringLiteral("0A0111/2"), QStringLiteral("000100001"));
        b.link(QStringLiteral("101017/1"), QStringLiteral("0A0111/2"), QStringLiteral("000100001"));
        b.link(QStringLiteral("110775/1"), QStringLiteral("0A0111/6"), QStringLiteral("000100001"), QStringLiteral("251"), QStringLiteral("9"));
        b.link(QStringLiteral("110775/1"), QStringLiteral("0A0111/5"), QStringLiteral("000100001"), QStringLiteral("10"), QStringLiteral("9"));
        b.link(QStringLiteral("110775/2"), QStringLiteral("0A0111/6"), QStringLiteral("000100001"), QStringLiteral("128"), QStringLiteral("9"));
        b.link(QStringLiteral("110775/3"), QStringLiteral("0A0111/6"), QStringLiteral("000100001"), QStringLiteral("251"), QStringLiteral("10"));
        links::CONTROLLA_PRESENZA_VGW();
    }

    // The link editor's list with `commandFilters`; the climate window's with no filter, as that
    // window builds it.
    void buildCommands(PerFinestra per = PerFinestra::EditorLink) const {
        const links::FiltriCatalogo filters = per == PerFinestra::Clima ? links::FiltriCatalogo{} : commandFilters;
        links::CARICA_PUNTI_TRASMITTENTI(filters, per);
        links::CARICA_PUNTI_TRASMITTENTI_ESTESI(filters, per);
        links::EVENTI_SPECIALI(filters, per);
    }
    void buildUsers() const { links::CARICA_PUNTI_UTILIZZATORI(userFilters); }

    // What each side's build is handed: nothing narrowed, the editor closed.
    links::FiltriCatalogo commandFilters, userFilters;

    // An entry as "text|event|tag|kind|family|code|row ID", a heading as "# " + its text.
    static QStringList shown(const CatalogoPunti& c) {
        QStringList out;
        for (const auto& v : c.voci()) {
            if (v.intestazione) {
                out << QStringLiteral("# ") + v.testo;
                continue;
            }
            const auto& k = v.colonne;
            out << QStringList{k[1], k[2], k[3], k[4], k[5], k[6], k[0]}.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString h(int n) { return QStringLiteral("# ") + store::TESTOL[n]; }
    QString e(const QString& text, const char* event, const char* tag, const char* kind, const char* family, const char* code,
              const char* point) const {
        const QString p = QString::fromLatin1(point);
        QString id = p.contains(QLatin1Char('/')) ? project.pointId(p) : p;
        if (id == QLatin1String("0") && p != id)  // a gateway channel, added by the open
            id = rows(QStringLiteral("SELECT ID FROM nick WHERE codice || '/' || campo = ?"), {p}).value(0);
        return QStringList{text, event, tag, kind, family, code, id}.join(QLatin1Char('|'));
    }
    // A user entry as "text|output|kind|code|row ID".
    static QStringList shownUsers() {
        QStringList out;
        for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) {
            const auto& k = v.colonne;
            out << QStringList{k[1], k[2], k[3], k[6], k[0]}.join(QLatin1Char('|'));
        }
        return out;
    }
    QString u(const char* text, const char* out, const char* kind, const char* code, const QString& id) const {
        return QStringList{text, out, kind, code, id}.join(QLatin1Char('|'));
    }
    QString up(const char* text, const char* out, const char* kind, const char* point) const {
        const QString p = QString::fromLatin1(point);
        return u(text, out, kind, p.left(6).toLatin1().constData(), project.pointId(p));
    }

    linktest::ProjectBuilder project;
};

TEST_F(Catalogues, EveryStepOfTheCommandCatalogueWithItsHeading) {
    buildCommands();
    const QString tenuto = QStringLiteral("   ") + store::TESTOL[76];
    const auto imp = [](const char* name, int n) { return QString::fromLatin1(name) + QStringLiteral("   ") + store::TESTOL[n]; };
    const QStringList expected{
        h(425),  // contacts, by name (upper case before lower case)
        e("Badge", "3", "TAG", "TG", "INPUT", "0C031A", "0C031A/1"),                 // type 1A: TG and its tag
        e("Badge tenuto", "2", "TAG", "TG", "INPUT", "0C031A", "0C031A/2"),          // T on type 1A
        e("Badge tenuto" + tenuto, "10", "TAG", "T", "INPUT", "0C031A", "0C031A/2"), // held: + 8, same tag
        // "Comando otto": input 8 of a type-1F module is no contact
        e("Interruttore", "2", "", "t", "INPUT", "0A0111", "0A0111/2"),
        e("Interruttore" + tenuto, "10", "", "T", "INPUT", "0A0111", "0A0111/2"),
        e("Pulsante 3", "203", "", "TA", "TASTIERA", "0B020C", "0B020C/1"),         // type 0C: + 200
        e(imp("Quadro", 485), "1", "", "Q", "INPUT", "0A0111", "0A0111/3"),          // Q: five taps
        e(imp("Quadro", 537), "9", "", "T", "INPUT", "0A0111", "0A0111/3"),
        e(imp("Quadro", 486), "57", "", "Q", "INPUT", "0A0111", "0A0111/3"),
        e(imp("Quadro", 487), "65", "", "Q", "INPUT", "0A0111", "0A0111/3"),
        e(imp("Quadro", 488), "73", "", "Q", "INPUT", "0A0111", "0A0111/3"),
        e("Slave luce", "6", "", "P", "INPUT", "0A0111", "0A0111/6"),                // "Slave" is no slave
        e("Tasto cucina", "1", "", "P", "INPUT", "0A0111", "0A0111/1"),
        e("Tenuto tastiera", "3", "", "t", "INPUT", "0B020C", "0B020C/3"),          // T is not moved on type 0C
        e("Tenuto tastiera" + tenuto, "11", "", "T", "INPUT", "0B020C", "0B020C/3"),
        e(imp("nastro", 485), "1", "", "n", "INPUT", "0A0111", "0A0111/4"),          // n: four taps
        e(imp("nastro", 486), "57", "", "n", "INPUT", "0A0111", "0A0111/4"),
        e(imp("nastro", 487), "65", "", "n", "INPUT", "0A0111", "0A0111/4"),
        e(imp("nastro", 488), "73", "", "n", "INPUT", "0A0111", "0A0111/4"),
        e("slave porta", "200", "", "P", "INPUT", "0A0111", "0A0111/5"),           // slave: 200
        e("slave tastiera", "400", "", "TA", "TASTIERA", "0B020C", "0B020C/2"),    // slave on type 0C: 400
        h(426),  // z, v
        e("Citofono", "2", "", "z", "INPUT", "0E051F", "0E051F/2"),
        h(427),  // Y, R
        e("Remoto", "3", "", "R", "INPUT", "0E051F", "0E051F/3"),
        h(428),  // V, A, D: input 8 of type 1F is listed here
        e("Sonda otto", "8", "", "A", "INPUT", "0E051F", "0E051F/8"),
        h(429),  // G, b, L, M, K, U ("g" is none of them)
        e("Gas", "4", "", "G", "INPUT", "0E051F", "0E051F/4"),
        e("barometro", "5", "", "b", "INPUT", "0E051F", "0E051F/5"),
        h(430),  // J, W, X; W is always event 2
        e("Clima J", "6", "", "J", "INPUT", "0E051F", "0E051F/6"),
        e("Termostato", "2", "", "W", "INPUT", "0D041F", "0D041F/1"),
        h(464),  // virtual points: + 124
        e("Virtuale", "159", "", "V", "INPUT", "110775", "110775/43"),
        QStringLiteral("# ") + QString(41, QLatin1Char(' ')) + QStringLiteral("-------FUNZIONE DI CALCOLO--------"),
        e("Somma", "126", "", "A", "INPUT", "110775", "110775/44"),  // kind in any letter case
        h(431),  // presence warnings by module ID, the row of point 1
        e(store::TESTOL[122] + "Cucina  cod. 0A0111", "252", "PRESENZA", "EP", "PRESENZA", "0A0111", "0A0111/1"),
        e(store::TESTOL[122] + "Powerline  cod. 0D041F", "252", "PRESENZA", "EP", "PRESENZA", "0D041F", "0D041F/1"),
        e(store::TESTOL[122] + "Senza punti  cod. 230F11", "252", "PRESENZA", "EP", "PRESENZA", "230F11", "0"),  // no point 1
        h(518),  // gestures; the unnamed 3A module gives nothing
        e("Gesto ingresso", "1", "", "", "GESTURE", "12082A", "0"),
        h(432),  // message modules of type 2E ("SLAVE" left out, "slave" kept), then 3E
        e(store::TESTOL[516] + "  slave", "1", "ON", "E", "EVENTO", "150B2E", "0"),
        h(432),
        e(store::TESTOL[516] + "  Sms casa", "1", "ON", "E", "EVENTO", "160C3E", "0"),
        h(432),  // relay events by name, only for senders
        e(store::TESTOL[123] + "Alfa nuovo", "17", "ON", "E", "EVENTO", "110775", "110775/9"),    // Ris N, first link 251/9
        e(store::TESTOL[123] + "Beta nuovo", "18", "ON", "A", "EVENTO", "110775", "110775/10"),   // modo_col 128
        e(store::TESTOL[123] + "Forno", "126", "ON", "EF", "EVENTO", "0A0111", "0A0111/10"),      // RELEFn
        e(store::TESTOL[123] + "Gamma nuovo", "19", "ON", "A", "EVENTO", "110775", "110775/11"),  // vacc 10
        e(store::TESTOL[123] + "Luce cucina", "17", "ON", "E", "EVENTO", "0A0111", "0A0111/9"),
        h(433),  // dimmer and RGB events; the unnamed dimmer gives nothing
        e(store::TESTOL[123] + "Dimmer sala", "17", "ON", "E", "EVENTO", "0F0616", "0F0616/9"),
        e(store::TESTOL[123] + "Rosso", "17", "ON", "E", "EVENTO", "101017", "101017/9"),
        h(434),  // logic groups, two events per named group; type 48 left out
        e("Gruppo due" + store::TESTOL[230], "28", "ALMENO1b", "ES", "EVENTO", "0A0111", "0A0111/1"),
        e("Gruppo due" + store::TESTOL[231], "29", "TUTTIb", "ES", "EVENTO", "0A0111", "0A0111/1"),
        e("Senza uno" + store::TESTOL[230], "26", "ALMENO1a", "ES", "EVENTO", "230F11", "0"),
        e("Senza uno" + store::TESTOL[231], "27", "TUTTIa", "ES", "EVENTO", "230F11", "0"),
        h(435),  // one entry for the 255 gateway channels
        e("VGW", "0", "VGW", "C", "VGW", "FFFEFF", "FFFEFF/1"),
    };
    EXPECT_EQ(shown(links::PUNTI_TRASMITTENTI), expected);
    EXPECT_TRUE(links::PUNTI_TRASMITTENTI_CLIMA.empty()) << "the climate window's list is its own";
}

TEST_F(Catalogues, GroupTextsAndHeadingsFollowTheLanguage) {
    store::FRANCESE();
    buildCommands();
    const QStringList all = shown(links::PUNTI_TRASMITTENTI);
    EXPECT_EQ(all.first(), h(425));
    EXPECT_TRUE(all.contains(e("Interruttore   " + store::TESTOL[76], "10", "", "T", "INPUT", "0A0111", "0A0111/2")));
    EXPECT_TRUE(all.contains(e(store::TESTOL[123] + "Forno", "126", "ON", "EF", "EVENTO", "0A0111", "0A0111/10")));
    EXPECT_NE(store::TESTOL[123], QStringLiteral("Evento di "));
}

TEST_F(Catalogues, TheModuleFilterNarrowsInputsVirtualPointsAndFunctionsOnly) {
    const QStringList whole = (buildCommands(), shown(links::PUNTI_TRASMITTENTI));
    const QStringList moduleEvents = whole.mid(whole.indexOf(h(431)));

    struct Case {
        const char* filter;
        QStringList inputs;  // the entries before the presence heading
    };
    const Case cases[] = {
        {"0e05", {h(426), e("Citofono", "2", "", "z", "INPUT", "0E051F", "0E051F/2"), h(427),
                  e("Remoto", "3", "", "R", "INPUT", "0E051F", "0E051F/3"), h(428),
                  e("Sonda otto", "8", "", "A", "INPUT", "0E051F", "0E051F/8"), h(429),
                  e("Gas", "4", "", "G", "INPUT", "0E051F", "0E051F/4"), e("barometro", "5", "", "b", "INPUT", "0E051F", "0E051F/5"),
                  h(430), e("Clima J", "6", "", "J", "INPUT", "0E051F", "0E051F/6")}},
        {"1107", {h(464), e("Virtuale", "159", "", "V", "INPUT", "110775", "110775/43"),
                  QStringLiteral("# ") + QString(41, QLatin1Char(' ')) + QStringLiteral("-------FUNZIONE DI CALCOLO--------"),
                  e("Somma", "126", "", "A", "INPUT", "110775", "110775/44")}},
        {"9999", {}},  // no such module
        // Typed text is a value, never a pattern or SQL: none of these names a module.
        {"%", {}},
        {"____", {}},
        {"0A0%", {}},
        {"'", {}},
        {"0A01' OR '1'='1", {}},
        {"'); DELETE FROM nick; --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        commandFilters.modulo = QString::fromUtf8(c.filter);
        buildCommands();
        const QStringList now = shown(links::PUNTI_TRASMITTENTI);
        EXPECT_EQ(now.mid(0, now.indexOf(h(431))), c.inputs);
        EXPECT_EQ(now.mid(now.indexOf(h(431))), moduleEvents) << "events of every module are still listed";
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM nick WHERE codice <> 'FFFEFF'")), QStringList{"42"});

    // The editor's module box, wherever it is kept, does not narrow the climate list.
    commandFilters.modulo = QStringLiteral("0E05");
    linkeditor::FILTRO_RICERCA = QStringLiteral("0E05");
    buildCommands(PerFinestra::Clima);
    EXPECT_EQ(shown(links::PUNTI_TRASMITTENTI_CLIMA), whole) << "the link editor's module box does not narrow the climate list";
}

TEST_F(Catalogues, NameFiltersLeaveNoHeadingWithoutAnEntry) {
    const QStringList whole = (buildCommands(), shown(links::PUNTI_TRASMITTENTI));
    commandFilters.editorAperto = true;
    commandFilters.includi = QStringLiteral("NUOVO");
    commandFilters.escludi = QStringLiteral("beta");
    buildCommands();
    EXPECT_EQ(shown(links::PUNTI_TRASMITTENTI),
              (QStringList{h(432), e(store::TESTOL[123] + "Alfa nuovo", "17", "ON", "E", "EVENTO", "110775", "110775/9"),
                           e(store::TESTOL[123] + "Gamma nuovo", "19", "ON", "A", "EVENTO", "110775", "110775/11")}));

    // The same texts count only while the editor is open, and not in a build kept whole.
    commandFilters.editorAperto = false;
    buildCommands();
    EXPECT_EQ(shown(links::PUNTI_TRASMITTENTI), whole);
    commandFilters = commandFilters.interi();
    commandFilters.editorAperto = true;
    buildCommands();
    EXPECT_EQ(shown(links::PUNTI_TRASMITTENTI), whole);
}

TEST_F(Catalogues, TwoWindowsEachKeepTheirOwnCatalogue) {
    // The climate window fills its list when it loads; later the link editor rebuilds its own
    // at every keystroke, while both windows are open.
    const QStringList whole = (buildCommands(), shown(links::PUNTI_TRASMITTENTI));
    buslink::MONITOR_CLIMA = QStringLiteral("SI");
    buildCommands(PerFinestra::Clima);
    const std::vector<links::VocePunto> climate = links::PUNTI_TRASMITTENTI_CLIMA.voci();
    ASSERT_EQ(shown(links::PUNTI_TRASMITTENTI_CLIMA), whole);

    commandFilters.editorAperto = true;
    for (const char* typed : {"l", "lu", "luc"}) {
        commandFilters.includi = QString::fromLatin1(typed);
        buildCommands();
    }
    EXPECT_EQ(links::PUNTI_TRASMITTENTI.testi(),
              (QStringList{store::TESTOL[425], "Slave luce", store::TESTOL[432], store::TESTOL[123] + "Luce cucina"}));
    EXPECT_EQ(links::PUNTI_TRASMITTENTI(0, 3), project.pointId(QStringLiteral("0A0111/9")));
    EXPECT_EQ(links::PUNTI_TRASMITTENTI_CLIMA.voci(), climate) << "the climate list and its rows are unchanged";
}

TEST_F(Catalogues, EveryEntryKeepsItsOwnRowWhateverTheFilters) {
    // Random filter texts over the letters of the project's names, both catalogues.
    QRandomGenerator rng(20240613);
    const QString letters = QStringLiteral("aAeEiIoOuUlLnNsStTrR 9'");
    const auto pick = [&] {
        QString t;
        for (int n = rng.bounded(0, 3); n > 0; --n) t += letters[rng.bounded(static_cast<int>(letters.size()))];
        return t;
    };
    commandFilters.editorAperto = userFilters.editorAperto = true;
    for (int round = 0; round < 150; ++round) {
        commandFilters.includi = pick();
        commandFilters.escludi = pick();
        userFilters.includi = pick();
        userFilters.escludi = pick();
        buildCommands();
        buildUsers();
        const auto check = [&](const CatalogoPunti& c, const QString& in, const QString& out) {
            for (int n = 0; n < c.size(); ++n) {
                SCOPED_TRACE(QStringLiteral("round %1 in '%2' out '%3' entry %4").arg(round).arg(in, out).arg(n).toStdString());
                const auto& v = c[n];
                if (v.intestazione) {
                    EXPECT_EQ(v.dato, links::kDatoIntestazione);
                    EXPECT_EQ(v.colonne, (std::array<QString, 8>{})) << "a heading's row stays empty";
                    ASSERT_LT(n + 1, c.size()) << "a heading is never last";
                    EXPECT_FALSE(c[n + 1].intestazione) << "a heading stands right before an entry of its section";
                    continue;
                }
                EXPECT_EQ(c(1, n), v.testo) << "the row describes its own entry";
                EXPECT_EQ(QString::number(v.dato), &c == &links::PUNTI_UTILIZZATORI ? QStringLiteral("0") : c(0, n));
                EXPECT_FALSE(c(0, n).isEmpty());
                EXPECT_TRUE(in.isEmpty() || v.testo.toLower().contains(in.toLower()));
                EXPECT_TRUE(out.isEmpty() || !v.testo.toLower().contains(out.toLower()));
            }
        };
        check(links::PUNTI_TRASMITTENTI, commandFilters.includi, commandFilters.escludi);
        check(links::PUNTI_UTILIZZATORI, userFilters.includi, userFilters.escludi);
        if (HasFailure()) return;
    }
}

TEST_F(Catalogues, UserCatalogueGroupsInTheirOrder) {
    buildUsers();
    const QStringList expected{
        u("RGB --->  Rosso  Verde  Blu", "1", "RGB", "101017", project.pointId(QStringLiteral("101017/9"))),  // point 12 gives nothing
        up("Dimmer sala", "1", "DIMMER", "0F0616/9"),  // dimmers by row ID, not by name
        up("Abat-jour", "3", "DIMMER_N", "0F0616/11"),
        up("10 Bagno", "5", "RELE_RISERVATO", "0A0111/13"),  // kinds beginning with RELE, by character code
        up("9 Bagno", "4", "RELE", "0A0111/12"),
        up("Alfa nuovo", "1", "RELE", "110775/9"),
        up("Beta nuovo", "2", "RELE", "110775/10"),
        up("Forno", "2", "RELEFn", "0A0111/10"),
        up("Gamma nuovo", "3", "RELE", "110775/11"),
        up("Luce cucina", "1", "RELE", "0A0111/9"),
        up("Ventola", "6", "RELEV", "0A0111/14"),
        up("luce bassa", "7", "RELE", "0A0111/15"),  // the unnamed relay is not offered
        up("Virtuale", "35", "I_VIRT", "110775/43"),
        up("Led", "1", "SPIA", "0B020C/9"),  // whole kinds only: INDICATOREX is not offered
        u("Messaggio di Display", "0", "OUT_SERIALE", "260D1E", project.moduleId(QStringLiteral("260D1E"))),  // first 1E only
        u("Messaggio di slave", "0", "OUT_SERIALE", "150B2E", project.moduleId(QStringLiteral("150B2E"))),    // exactly "SLAVE" left out
        u("Messaggio di Sms casa", "0", "SMS", "160C3E", project.moduleId(QStringLiteral("160C3E"))),
        u("Canale DMX di Palco", "0", "DMX", "210E04", project.moduleId(QStringLiteral("210E04"))),
    };
    EXPECT_EQ(shownUsers(), expected);
    for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) EXPECT_FALSE(v.intestazione);
}

TEST_F(Catalogues, UserModuleAndNameFiltersWhileTheEditorIsOpen) {
    const QStringList messages{
        u("Messaggio di Display", "0", "OUT_SERIALE", "260D1E", project.moduleId(QStringLiteral("260D1E"))),
        u("Messaggio di slave", "0", "OUT_SERIALE", "150B2E", project.moduleId(QStringLiteral("150B2E"))),
        u("Messaggio di Sms casa", "0", "SMS", "160C3E", project.moduleId(QStringLiteral("160C3E"))),
        u("Canale DMX di Palco", "0", "DMX", "210E04", project.moduleId(QStringLiteral("210E04"))),
    };
    struct Case {
        const char* module;
        const char* in;
        const char* out;
        QStringList expected;
    };
    const Case cases[] = {
        // The module filter keeps that module's points; message entries stay whatever it holds.
        {"0F06", "", "", QStringList{up("Dimmer sala", "1", "DIMMER", "0F0616/9"), up("Abat-jour", "3", "DIMMER_N", "0F0616/11")} + messages},
        {"0f06", "", "", messages},  // module numbers are compared exactly
        {"0F0", "", "", messages},   // fewer than four characters name no module
        {"%", "", "", messages},
        {"0F0'", "", "", messages},
        {"", "MESSAGGIO", "", QStringList{messages.mid(0, 3)}},
        {"", "bagno", "10", QStringList{up("9 Bagno", "4", "RELE", "0A0111/12")}},
        {"0A01", "luce", "", QStringList{up("Luce cucina", "1", "RELE", "0A0111/9"), up("luce bassa", "7", "RELE", "0A0111/15")}},
    };
    buildUsers();
    const QStringList whole = shownUsers();
    userFilters.editorAperto = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(c.module, c.in, c.out).toStdString());
        userFilters.modulo = QString::fromLatin1(c.module);
        userFilters.includi = QString::fromLatin1(c.in);
        userFilters.escludi = QString::fromLatin1(c.out);
        buildUsers();
        EXPECT_EQ(shownUsers(), c.expected);
    }
    // Closed, the editor's boxes count for nothing.
    userFilters.editorAperto = false;
    buildUsers();
    EXPECT_EQ(shownUsers(), whole);
}

} // namespace

namespace {

// Small projects for the searches and the odd rows the catalogues must survive.
class CatalogueRows : public linktest::LinkProject {
protected:
    static QStringList texts(const CatalogoPunti& c) { return c.testi(); }
    // Each entry's text with its row ID.
    static QStringList withIds(const CatalogoPunti& c) {
        QStringList out;
        for (const auto& v : c.voci()) out << (v.intestazione ? QStringLiteral("#") : v.testo + QLatin1Char('=') + v.colonne[0]);
        return out;
    }
    linktest::ProjectBuilder project;
};

TEST_F(CatalogueRows, EventSendersOneRowPerReceivingPointAndEmptyRowsForItsRepeats) {
    auto& b = project;
    b.link(QStringLiteral("00A111/4"), QStringLiteral("00B20C/1"), QStringLiteral("000010001"), QStringLiteral("4a"), QStringLiteral("4b"));
    b.link(QStringLiteral("00A111/3"), QStringLiteral("00B20C/1"), QStringLiteral("000100001"), QStringLiteral("3a"), QStringLiteral("3b"));
    b.link(QStringLiteral(""), QStringLiteral("00B20C/1"), QStringLiteral("000100001"));
    b.link(QStringLiteral("00A111/2"), QStringLiteral("00B20C/1"), QStringLiteral("000000001"));  // no event flag
    b.link(QStringLiteral("00A111/3"), QStringLiteral("00B20C/2"), QStringLiteral("000110001"), QStringLiteral("x"), QStringLiteral("y"));
    b.link(QStringLiteral("00A111/3"), QStringLiteral("00B20C/3"), QStringLiteral("000010001"));

    links::CERCA_CHI_FA_EVENTI();
    EXPECT_EQ(store::NUMERO_RECORD, 5);
    std::vector<QStringList> got;
    for (const auto& r : links::MITTENTI_EVENTI) got.push_back(QStringList(r.begin(), r.end()).mid(0, 3));
    const std::vector<QStringList> expected{
        {"", "", ""},
        {"", "", ""},                    // the link without a receiving point
        {"00A111/3", "3a", "3b"},         // the first link of the point, by link ID
        {"", "", ""}, {"", "", ""},      // its repeats
        {"00A111/4", "4a", "4b"},         // a flag at character 5 alone counts
        {"", "", ""},
    };
    EXPECT_EQ(got, expected);
    for (const auto& r : links::MITTENTI_EVENTI)
        for (size_t c = 3; c < r.size(); ++c) EXPECT_TRUE(r[c].isEmpty());

    // No sender left: the count says so, the rows stay as they were.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET modo_ = '000000001'"));
    links::CERCA_CHI_FA_EVENTI();
    EXPECT_EQ(store::NUMERO_RECORD, 0);
    EXPECT_EQ(links::MITTENTI_EVENTI.size(), 7u);
}

TEST_F(CatalogueRows, OutputEventsFollowTheStoredLinksAtEveryRebuild) {
    project.module(QStringLiteral("00A111"), QStringLiteral("Relè"));
    project.point({"00A111", "9", "RELE", "Luce", {}, "1"});
    project.link(QStringLiteral("00A111/1"), QStringLiteral("00B20C/1"), QStringLiteral("000100001"));
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI({});
    EXPECT_TRUE(texts(links::PUNTI_TRASMITTENTI).contains(store::TESTOL[123] + "Luce"));

    // Once the link is gone the rows of the earlier search must not list the event again.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    links::CARICA_PUNTI_TRASMITTENTI({});
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI({});
    EXPECT_EQ(texts(links::PUNTI_TRASMITTENTI), QStringList{}) << "a relay without senders has no event";
}

TEST_F(CatalogueRows, ListsAndRowsGrowTogetherPastFiveThousandEntries) {
    store::DB_PROGETTO.Transaction([this] {
        for (int p = 1; p <= 5200; ++p) {
            const QString code = QStringLiteral("%1").arg(0x1000 + p / 16, 4, 16).toUpper() + QStringLiteral("11");
            const QString n = QString::number(p % 16 + 1);
            project.point({code, n, kIn, QStringLiteral("Tasto %1").arg(p, 5, 10, QLatin1Char('0')), "P"});
            project.point({code, QString::number(p % 16 + 17), "RELE", QStringLiteral("Luce %1").arg(p, 5, 10, QLatin1Char('0'))});
        }
    });
    links::CARICA_PUNTI_TRASMITTENTI({});
    links::CARICA_PUNTI_UTILIZZATORI({});
    ASSERT_EQ(links::PUNTI_TRASMITTENTI.size(), 5201);
    ASSERT_EQ(links::PUNTI_UTILIZZATORI.size(), 5200);
    EXPECT_EQ(links::PUNTI_TRASMITTENTI(1, 5200), QStringLiteral("Tasto 05200"));
    EXPECT_EQ(links::PUNTI_TRASMITTENTI(0, 5200), QString::number(2 * 5200 - 1));
    EXPECT_EQ(links::PUNTI_UTILIZZATORI(1, 5199), QStringLiteral("Luce 05200"));
    EXPECT_EQ(links::PUNTI_UTILIZZATORI(0, 5199), QString::number(2 * 5200));
    EXPECT_EQ(links::PUNTI_UTILIZZATORI(0, 5200), QString()) << "past the last entry nothing is read";
}

TEST_F(CatalogueRows, OddRowsGiveNoEntryThatNamesAnotherPoint) {
    auto& b = project;
    b.module(QStringLiteral("00A111"), QStringLiteral("Relè"));
    b.point({"00A111", "1", kIn, "Ingresso dell'atrio", "T", "x"});   // an apostrophe; no number
    b.point({"00A111", "2", kIn, "Quadro strano", "Q", "due"});
    b.point({"00A111", "40", "I_VIRT", "Virtuale senza numero", {}, "v"});
    b.point({"00A111", "9", "RELE", "Lampada d'angolo", {}, "1"});
    b.point({"00A111", "10", "RELE", "Uscita senza numero", {}, "b"});
    b.link(QStringLiteral("00A111/1"), QStringLiteral("00A111/x"), QStringLiteral("000100001"));
    b.link(QStringLiteral("00A111/b"), QStringLiteral("00A111/x"), QStringLiteral("000100001"));
    // RGB channels 10 and 11 of a module whose point 9 is no RGB channel, after a complete one.
    b.point({"00B217", "9", "RGB", "Rosso", {}, "1"});
    b.point({"00B217", "10", "RGB", "Verde", {}, "2"});
    b.point({"00B217", "11", "RGB", "Blu", {}, "3"});
    b.point({"00C317", "9", "DIMMER", "Bianco", {}, "1"});
    b.point({"00C317", "10", "RGB", "Verde due", {}, "2"});
    b.point({"00C317", "11", "RGB", "Blu due", {}, "3"});

    links::CARICA_PUNTI_TRASMITTENTI({});
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI({});
    const QString atrio = project.pointId(QStringLiteral("00A111/1")), quadro = project.pointId(QStringLiteral("00A111/2"));
    EXPECT_EQ(withIds(links::PUNTI_TRASMITTENTI),
              (QStringList{"#", "Ingresso dell'atrio=" + atrio,  // the held entry needs a number: left out
                           "Quadro strano   " + store::TESTOL[485] + "=" + quadro,  // only the entry stored as is
                           "#",  // the relay events
                           store::TESTOL[123] + "Lampada d'angolo=" + project.pointId(QStringLiteral("00A111/9"))}));
    EXPECT_EQ(links::PUNTI_TRASMITTENTI(2, 1), QStringLiteral("x"));

    links::CARICA_PUNTI_UTILIZZATORI({});
    EXPECT_EQ(withIds(links::PUNTI_UTILIZZATORI),
              (QStringList{"RGB --->  Rosso  Verde  Blu=" + project.pointId(QStringLiteral("00B217/9")),
                           "Bianco=" + project.pointId(QStringLiteral("00C317/9")),
                           "Lampada d'angolo=" + project.pointId(QStringLiteral("00A111/9")),
                           "Uscita senza numero=" + project.pointId(QStringLiteral("00A111/10")),
                           "Virtuale senza numero=" + project.pointId(QStringLiteral("00A111/40"))}));
}

} // namespace
