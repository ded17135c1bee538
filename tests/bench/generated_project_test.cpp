// The project the benchmarks measure on, read back with the program's own readers: it must be a
// real installation (links between named points, strings as the builders make them, every
// module listed), with the counts its options give, and bad options must leave nothing behind.

#include "generator/large_project.h"

#include "buslink/link_strings.h"
#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_state.h"
#include "links/analog_sources.h"
#include "links/link_record.h"
#include "links/module_lists.h"
#include "platform/paths.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

using benchsupport::OpzioniProgetto;
using testsupport::queryRows;

namespace {

// The points of each module type as the default layouts and the message editor make them.
using Tipologie = std::map<QString, int>;
// Gives the point count for each tipologia of one module type. For example, "75" is 8 INPUT, 4
// RELE and 4 RELEV plus the four rows of coda64 (16 RELEFn, 8 I_VIRT, 8 CALCOLO, 16 with an empty
// tipologia), 64 points in all.
Tipologie layout(const QString& tipo, bool rgb) {
    const Tipologie coda64 = {{"RELEFn", 16}, {"I_VIRT", 8}, {"CALCOLO", 8}, {"", 16}};
    // Merges two layouts by adding their counts key by key, so a tipologia present in both is
    // summed rather than replaced.
    auto con = [](Tipologie base, const Tipologie& altro) {
        for (const auto& [k, n] : altro) base[k] += n;
        return base;
    };
    const std::map<QString, Tipologie> tabella = {
        {"11", {{"INPUT", 8}, {"RELE", 2}, {"RELEV", 6}, {"RELEF", 16}}},
        {"12", {{"INPUT", 8}, {"RELE", 2}, {"RELEV", 6}, {"RELEF", 16}}},
        {"15", {{"INPUT", 8}, {"RELE", 4}, {"RELEV", 4}, {"RELEF", 16}}},
        {"49", {{"INPUT", 8}, {"RELE", 2}, {"RELEV", 6}}},
        {"48", {{"INPUT", 8}, {"RELE", 4}, {"RELEV", 4}}},
        {"1A", {{"INPUT", 8}, {"RELE", 1}, {"RELEV", 7}}},
        {"14", {{"INPUT", 8}}},
        {"05", {{"INPUT", 8}, {"DIMMER", 4}, {"RELEV", 4}}},
        {"17", {{"INPUT", 8}, {"DIMMER", 8}}},
        {"0B", {{"INPUT", 8}, {"SPIA", 8}}},
        {"1F", {{"INPUT", 8}, {"MODULATORE", 8}}},
        {"75", con({{"INPUT", 8}, {"RELE", 4}, {"RELEV", 4}}, coda64)},
        {"71", con({{"INPUT", 8}, {"RELE", 2}, {"RELEV", 6}}, coda64)},
        {"65", con({{"INPUT", 8}, {"DIMMER_N", 4}, {"RELEV", 4}}, coda64)},
        {"68", con({{"INPUT", 8}, {"DIMMER_N", 8}}, coda64)},
        {"7B", con({{"INPUT", 8}, {"SPIA", 8}}, coda64)},
        {"2E", {{"OUT_SERIALE", 255}}},
        {"50", {{"INPUT", 8}}},
    };
    // Type 16 is handled before the table because its layout depends on `rgb`; either way it has
    // 16 points.
    if (tipo == QLatin1String("16")) return rgb ? Tipologie{{"INPUT", 8}, {"RGB", 3}, {"DIMMER", 5}} : Tipologie{{"INPUT", 8}, {"DIMMER", 8}};
    auto it = tabella.find(tipo);
    // An unknown type gives an empty layout, so it adds nothing to the expected counts.
    return it == tabella.end() ? Tipologie{} : it->second;
}

// The point the link description names as the commanding one, by event number.
int campoComandante(const QString& identificativo, int evento) {
    // Maps an event number to the point field that commands it: events 1 to 8 and any event from
    // an FFFE identifier keep their number, 17 to 24 map to 9 to 16 (20 gives 12), 133 to 148 and
    // 159 to 166 are shifted down by 116 (140 gives 24, 160 gives 44). Any other event gives 0.
    if (identificativo.startsWith(QLatin1String("FFFE")) || (evento >= 1 && evento <= 8)) return evento;
    if (evento >= 17 && evento <= 24) return evento - 8;
    if ((evento >= 133 && evento <= 148) || (evento >= 159 && evento <= 166)) return evento - 116;
    return 0;
}

// The name comes back through the global store::TESTO_LETTO rather than a return value, so each
// call overwrites the previous result; the callers use it only after the project is opened with
// apri.
QString nomePunto(const QString& identificativo, int campo) {
    QString c = QString::number(campo);
    store::LEGGI_NICK(identificativo, c);
    return store::TESTO_LETTO;
}

// The same, read once per point: many links share their points.
class NomiLetti {
public:
    // The key is the module code (the first six characters) plus the field, so identifiers that
    // differ after the code but name the same field share one read. Only whether the name is
    // non-empty is cached.
    bool nominato(const QString& identificativo, int campo) {
        const QString chiave = identificativo.left(6) + QLatin1Char('/') + QString::number(campo);
        auto it = letti_.find(chiave);
        if (it == letti_.end()) it = letti_.insert(chiave, !nomePunto(identificativo, campo).isEmpty());
        return *it;
    }
private:
    QHash<QString, bool> letti_;
};

// Returns the first row as a number; a query with no rows gives an empty string from value(0), so
// 0.
int intero(const QString& path, const QString& sql, const platform::Bindings& v = {}) {
    return queryRows(path, sql, v).value(0).toInt();
}

// Sets the project name and folder globals first, because the open takes an empty argument and
// works from these globals.
void apri(const QString& nome) {
    store::NOME_PROGETTO = nome;
    store::CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + nome;
    store::APRI_DATABASE(QString());
}

class GeneratedProject : public ::testing::Test {
protected:
    // Each test starts from reset globals and a new data root, so projects made by one test are
    // not seen by the next.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    void TearDown() override { testsupport::resetRunState(); }
    // Records the messages shown while a test runs; project creation is expected to show none.
    testsupport::DialogRecorder dialogs;
};

TEST_F(GeneratedProject, TheLargeProjectIsARealInstallationWithTheCountsOfItsOptions) {
    const OpzioniProgetto o = OpzioniProgetto::grande();
    const benchsupport::ProgettoGenerato g = benchsupport::creaProgetto(QStringLiteral("Grande"), o);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QString f = g.file;
    ASSERT_TRUE(QFile::exists(f));

    // Modules by type as the mix says, point kinds as the layouts of those types.
    const std::vector<benchsupport::TipoNelMix> mix = benchsupport::mixModuli(o);
    // Builds the expected figures from the mix: modules per type, and each layout multiplied by
    // how many modules of that type there are.
    std::map<QString, int> perTipo;
    Tipologie attese;
    int moduli = 0;
    for (const auto& t : mix) {
        perTipo[t.tipo] += t.quanti;
        moduli += t.quanti;
        for (const auto& [k, n] : layout(t.tipo, t.rgb)) attese[k] += n * t.quanti;
    }
    // The large options give 500 modules, exactly one of type 1F, and at least one of each type
    // the layouts know.
    EXPECT_EQ(moduli, 500);
    EXPECT_EQ(perTipo["1F"], 1);
    for (const char* t : {"11", "12", "15", "49", "48", "1A", "14", "05", "17", "16", "0B", "75", "71", "65", "68", "7B", "2E", "50"})
        EXPECT_GT(perTipo[QString::fromLatin1(t)], 0) << t;
    // Characters 5 and 6 of a module code are its type (SQLite substr is 1-based), so each type's
    // module rows must match the mix.
    for (const auto& [tipo, n] : perTipo)
        EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM attive WHERE substr(Codice,5,2) = ?"), {tipo}), n) << tipo.toStdString();
    Tipologie lette;
    // Each row comes back as "tipologia|count". coalesce turns a null tipologia into '' so it
    // meets the empty key of coda64. The gateway FFFEFF is left out because its channels are not
    // part of any layout.
    for (const QString& r : queryRows(f, QStringLiteral("SELECT coalesce(tipologia,''), count(*) FROM nick WHERE codice <> 'FFFEFF' GROUP BY 1")))
        lette[r.section(QLatin1Char('|'), 0, 0)] = r.section(QLatin1Char('|'), 1).toInt();
    EXPECT_EQ(lette, attese);
    EXPECT_EQ(g.puntiPerTipologia, attese);
    EXPECT_EQ(g.moduli, 500);
    EXPECT_EQ(g.link, 10000);
    EXPECT_EQ(g.parole, 2000);

    // Codes of six characters from module number 0051 up; every point row under its module.
    const QStringList codici = queryRows(f, QStringLiteral("SELECT Codice FROM attive ORDER BY ID"));
    // The codes start at 0x51 and end at 0x244: 0x244 - 0x51 + 1 = 500, so the numbers run without
    // a gap.
    ASSERT_EQ(codici.size(), 500);
    EXPECT_EQ(codici.first().left(4), QStringLiteral("0051"));
    EXPECT_EQ(codici.last().left(4), QStringLiteral("0244"));
    for (const QString& c : codici) EXPECT_EQ(c.size(), 6);
    // Every non-gateway point row must have a module row with its code whose ID equals the point's
    // n_ins.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM nick n WHERE codice <> 'FFFEFF' AND NOT EXISTS "
                                       "(SELECT 1 FROM attive a WHERE a.Codice = n.codice AND a.ID = n.n_ins)")), 0);

    // The gateway's channels, as the first open adds them.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE codice = 'FFFEFF' AND tipologia = 'VGW' AND Ing = 'C'")), 255);

    // The outputs in positions 9 to 16 numbered 0, 1, 2 ... as the module save numbers them.
    const int uscite = intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE codice <> 'FFFEFF' AND 0+campo BETWEEN 9 AND 16"));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT count(*), count(DISTINCT OUT_UNIVOCO), min(OUT_UNIVOCO), max(OUT_UNIVOCO) FROM nick "
                                          "WHERE OUT_UNIVOCO IS NOT NULL")),
              QStringList{QStringLiteral("%1|%1|0|%2").arg(uscite).arg(uscite - 1)});

    // The point 8 of the type-1F module named after its point 9, as the home window does.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT a.nick = '(COMANDO) ' || b.nick FROM nick a JOIN nick b ON a.codice = b.codice "
                                          "WHERE substr(a.codice,5,2) = '1F' AND a.campo = '8' AND b.campo = '9'")),
              QStringList{"1"});

    // The checks from here on go through the program's readers, which work on the project opened
    // with these globals.
    apri(QStringLiteral("Grande"));

    // The home window's lists show every module.
    links::ELENCO_MODULI();
    EXPECT_EQ(links::NUMERO_MODULI, 500);
    QSet<QString> elencati;
    for (const QString& e : links::ELENCO_PER_CODICE) elencati.insert(e.left(6));
    EXPECT_EQ(elencati, QSet<QString>(codici.begin(), codici.end()));

    // Every link joins two named points, once per pair, with the strings the builders make.
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT * FROM associazioni ORDER BY ID"));
    // Counts each shape of link so the test can check that every shape appears in numbers.
    int righe = 0, estese = 0, dimmer = 0, messaggi = 0, canali = 0, calcolo = 0, wizard = 0, marcate = 0;
    QSet<QString> coppie;
    NomiLetti nomi;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++righe;
        auto campo = [&](const char* n) { return rs->Fields(QString::fromLatin1(n)).toString(); };
        const QString rx = campo("identificativoRX"), tx = campo("identificativoTX");
        const int evento = campo("IN_TX").toInt();
        // Since the set ends up as large as the row count, no receiver/transmitter pair occurs
        // twice.
        coppie.insert(rx + QLatin1Char('|') + tx);
        // An identifier is the module code, a slash and the field number, so OUT_RX and IN_TX must
        // agree with it.
        EXPECT_EQ(rx, rx.left(6) + QLatin1Char('/') + campo("OUT_RX")) << righe;
        EXPECT_EQ(tx, tx.left(6) + QLatin1Char('/') + campo("IN_TX")) << righe;
        // The receiving point is the output field plus 8: OUT_RX 1 is point 9.
        EXPECT_TRUE(nomi.nominato(rx, campo("OUT_RX").toInt() + 8)) << "receiver of link " << righe << ": " << rx.toStdString();
        EXPECT_TRUE(nomi.nominato(tx, campoComandante(tx, evento))) << "commander of link " << righe << ": " << tx.toStdString();

        // Loads every stored column into the link globals that the string builders read. The
        // *_LETTO copies get the same value, as when a link is read for editing.
        links::LINK_IDENTIFICATIVO_RX = rx;
        links::LINK_IDENTIFICATIVO_TX = tx;
        links::LINK_OUT_RX = campo("OUT_RX");
        links::LINK_IN_TX = campo("IN_TX");
        links::LINK_MODO = campo("modo_");
        links::LINK_ON = campo("on_");
        links::LINK_OFF = campo("off_");
        links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON1_LETTO = campo("tempo_on1");
        links::LINK_TEMPO_ON2 = links::LINK_TEMPO_ON2_LETTO = campo("tempo_on2");
        links::LINK_TEMPO_OFF1 = links::LINK_TEMPO_OFF1_LETTO = campo("tempo_off1");
        links::LINK_TEMPO_OFF2 = links::LINK_TEMPO_OFF2_LETTO = campo("tempo_off2");
        links::LINK_TEMPO_ASP1 = links::LINK_TEMPO_ASP1_LETTO = campo("tempo_asp1");
        links::LINK_TEMPO_ASP2 = links::LINK_TEMPO_ASP2_LETTO = campo("tempo_asp2");
        links::LINK_SOLO_SE = campo("Solo_se");
        links::LINK_ORA = campo("ora");
        links::LINK_GIORNO = campo("giorno");
        links::LINK_SETTIMANA = campo("settimana");
        links::LINK_DATO13 = campo("dato13");
        links::LINK_STGIU = campo("stgiu");
        links::LINK_STSU = campo("stsu");
        links::LINK_TGIU = campo("tgiu");
        links::LINK_TSU = campo("tsu");
        links::LINK_MODO_COL = campo("modo_col");
        links::LINK_VACC = campo("vacc");
        links::LINK_VSPE = campo("vspe");
        links::LINK_VPART = campo("vpart");
        links::LINK_SPEC_9 = campo("SPEC_9");
        links::LINK_SPEC_10 = campo("SPEC_10");
        // The receiver's module type picks either the extended builder or the base and dimmer
        // pair. The strings these builders leave in LINK_PROG1 and LINK_PROG2 must equal the
        // stored ones.
        if (buslink::TIPO_STRINGHE_ESTESE(rx.mid(4, 2))) {
            buslink::COMPONI_STRINGHE_NUO();
        } else {
            buslink::COMPONI_STRINGA_BASE();
            buslink::COMPONI_STRINGA_DIMMER();
        }
        EXPECT_EQ(campo("PROG1"), links::LINK_PROG1) << righe;
        EXPECT_EQ(campo("PROG2"), links::LINK_PROG2) << righe;

        // The shapes counted are: a PROG1 starting with '_', a PROG2 that is non-empty and does
        // not start with '_', a receiver of type 2E, a gateway transmitter, events 159 to 166,
        // links with a wizard number, and links marked 'Pg'.
        estese += campo("PROG1").startsWith(QLatin1Char('_'));
        dimmer += !campo("PROG2").isEmpty() && !campo("PROG2").startsWith(QLatin1Char('_'));
        messaggi += rx.mid(4, 2) == QLatin1String("2E");
        canali += tx.startsWith(QLatin1String("FFFEFF/"));
        calcolo += evento >= 159 && evento <= 166;
        wizard += !campo("num_wizard").isEmpty();
        marcate += campo("PROG") == QLatin1String("Pg");
    }
    rs.reset();
    EXPECT_EQ(righe, 10000);
    EXPECT_EQ(coppie.size(), righe);
    // Every shape is there in numbers.
    for (int n : {estese, dimmer, messaggi, canali, calcolo, wizard}) EXPECT_GT(n, 20);
    EXPECT_GT(estese, 2000);
    EXPECT_GT(canali, 500);
    EXPECT_GT(marcate, 0);
    EXPECT_LT(marcate, righe);

    // RGB outputs: three rows with consecutive IDs, channels 1 to 3 of one output.
    const QStringList rgb = queryRows(f, QStringLiteral(
        "SELECT a.ID FROM associazioni a JOIN nick n ON n.codice = substr(a.identificativoRX,1,6) AND n.campo = '9' "
        "AND n.tipologia = 'RGB' WHERE a.OUT_RX = '1'"));
    EXPECT_GT(rgb.size(), 10);
    // The three rows from that ID on, with the same transmitter and the same receiving module,
    // must be channels 1, 2 and 3; for ID 40 these are rows 40, 41 and 42.
    for (const QString& id : rgb)
        EXPECT_EQ(queryRows(f, QStringLiteral("SELECT group_concat(b.OUT_RX, ',') FROM associazioni a JOIN associazioni b ON "
                                              "b.ID BETWEEN a.ID AND a.ID + 2 AND b.identificativoTX = a.identificativoTX "
                                              "AND substr(b.identificativoRX,1,6) = substr(a.identificativoRX,1,6) WHERE a.ID = ?"),
                            {id.toInt()}),
                  QStringList{"1,2,3"});

    // The marks as after a programming run and some changes: a module is marked exactly when
    // the links it receives are.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM associazioni l JOIN attive a ON a.Codice = substr(l.identificativoRX,1,6) "
                                       "WHERE (l.PROG = 'Pg') <> (a.Modificato = 'Pg')")),
              0);
    // Between 51 and 199 modules are marked, so the marks cover some modules but not all.
    const int moduliMarcati = intero(f, QStringLiteral("SELECT count(*) FROM attive WHERE Modificato = 'Pg'"));
    EXPECT_GT(moduliMarcati, 50);
    EXPECT_LT(moduliMarcati, 200);

    // Wizard objects: each names its host point and owns its links, commanded by that point.
    const QStringList oggetti = queryRows(f, QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz WHERE stato = '' ORDER BY ID"));
    EXPECT_EQ(oggetti.size(), 20);
    for (const QString& r : oggetti) {
        const QStringList c = r.split(QLatin1Char('|'));
        // The host point is field ris2 + 8. The same read leaves the point's wizard number in
        // store::NUM_WIZARD_LETTO, which must be the object's ID.
        EXPECT_EQ(nomePunto(c[2], c[3].toInt() + 8), c[1]);
        EXPECT_EQ(store::NUM_WIZARD_LETTO, c[0]);
        // All of an object's links come from one transmitter, field ris2 + 16 of its host: ris2 5
        // gives host point 13 and transmitter field 21.
        EXPECT_EQ(queryRows(f, QStringLiteral("SELECT DISTINCT identificativoTX FROM associazioni WHERE num_wizard = ?"), {c[0]}),
                  QStringList{c[2] + QLatin1Char('/') + QString::number(c[3].toInt() + 16)});
    }

    // Measuring inputs of every kind the comparator offers, named, as the module editor stores
    // them; the comparator's source list shows each of them with its kind, and nothing else.
    const QString analogici = QStringLiteral("tipologia = 'INPUT' AND nick <> '' AND Ing IN ('A','B','J','W','X')");
    for (const char* lettera : {"A", "B", "J", "W", "X"})
        EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE %1 AND Ing = ?").arg(analogici), {QString::fromLatin1(lettera)}), 0)
            << lettera;
    // The transmitter selection is cleared before the comparator's sources are listed. The list
    // must have one entry per named measuring input, each labelled as a probe or a temperature
    // sensor.
    linkeditor::ID_TRASMITTENTE.clear();
    links::ELENCO_ANALOGICI();
    EXPECT_EQ(static_cast<int>(links::SORGENTI_COMPARATORE.size()), intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE %1").arg(analogici)));
    for (const auto& voce : links::SORGENTI_COMPARATORE)
        EXPECT_TRUE(voce.testo.contains(QLatin1String("Sonda ")) || voce.testo.startsWith(QStringLiteral("Sensore t° ")))
            << voce.testo.toStdString();

    // Comparators: each a measuring row and the setter's row right after it, to one older relay
    // output, both read from measuring inputs; no measuring input commands any other link.
    EXPECT_EQ(g.comparatori, 20);
    // A comparator's measuring row is marked by giorno '004' and a '1' as the second character of
    // modo_.
    const QStringList prime = queryRows(f, QStringLiteral("SELECT ID FROM associazioni WHERE giorno = '004' AND substr(modo_,2,1) = '1' ORDER BY ID"));
    EXPECT_EQ(prime.size(), g.comparatori);
    QSet<QString> usciteComparatori;
    for (const QString& id : prime) {
        // Its partner is the very next ID, and the setter row must be found for it.
        EXPECT_EQ(linkeditor::PARTNER_COMPARATORE(id.toInt()), id.toInt() + 1) << id.toStdString();
        EXPECT_FALSE(linkeditor::IMPOSTATORE_COMPARATORE(id.toInt()).isEmpty()) << id.toStdString();
        // notee holds the nick ID of each row's source. Both rows must go to the same receiver, of
        // one of five module types, with a source that is a measuring INPUT.
        const QStringList coppia = queryRows(f, QStringLiteral("SELECT identificativoRX, substr(identificativoRX,5,2), n.Ing, n.tipologia FROM associazioni a "
                                                               "JOIN nick n ON n.ID = 0 + a.notee WHERE a.ID IN (?, ?) ORDER BY a.ID"),
                                             {id.toInt(), id.toInt() + 1});
        ASSERT_EQ(coppia.size(), 2);
        for (const QString& r : coppia) {
            const QStringList c = r.split(QLatin1Char('|'));
            EXPECT_EQ(c[0], coppia[0].section(QLatin1Char('|'), 0, 0));
            EXPECT_TRUE(QStringList({"11", "12", "15", "48", "49"}).contains(c[1])) << r.toStdString();
            EXPECT_TRUE(QStringList({"A", "B", "J", "W", "X"}).contains(c[2])) << r.toStdString();
            EXPECT_EQ(c[3], QStringLiteral("INPUT"));
        }
        usciteComparatori.insert(coppia[0].section(QLatin1Char('|'), 0, 0));
    }
    // No two comparators share a receiving output.
    EXPECT_EQ(usciteComparatori.size(), prime.size()) << "each comparator on an output of its own";
    // Only rows with giorno '004' or '003' may be commanded by a measuring input.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM associazioni a JOIN nick n ON n.codice = substr(a.identificativoTX,1,6) "
                                       "AND n.campo = a.IN_TX WHERE n.tipologia = 'INPUT' AND n.nick <> '' "
                                       "AND n.Ing IN ('A','B','J','W','X') AND a.giorno NOT IN ('004', '003')")),
              0);

    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM zone")), 20);
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM VOCABOLARIO")), 2000);
    // Every hardware logic row has a NOME1, and there are more than 20 of them. The voice pack in
    // the data folder holds the same 2000 words as the project vocabulary.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM logiche_HW WHERE NOME1 <> ''")),
              intero(f, QStringLiteral("SELECT count(*) FROM logiche_HW")));
    EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM logiche_HW")), 20);
    EXPECT_EQ(testsupport::queryRows(platform::datiDir() + QStringLiteral("/NEW_PACK_VOCE.DB"), QStringLiteral("SELECT count(*) FROM TAB1")),
              QStringList{"2000"});
}

// The same options give the same project; a tenth of the size gives a tenth of the counts.
TEST_F(GeneratedProject, TheSameOptionsGiveTheSameProjectAndATenthIsATenth) {
    // Two projects are built from the same options under different names.
    const auto a = benchsupport::creaProgetto(QStringLiteral("Primo"), OpzioniProgetto::decimo());
    const auto b = benchsupport::creaProgetto(QStringLiteral("Secondo"), OpzioniProgetto::decimo());
    // The seven tables are compared row by row in rowid order. Each must be non-empty, so the
    // equality cannot rest on two empty tables.
    for (const char* tabella : {"nick", "attive", "logiche_HW", "associazioni", "wizz", "zone", "VOCABOLARIO"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(tabella));
        const QStringList righe = queryRows(a.file, sql);
        EXPECT_FALSE(righe.isEmpty()) << tabella;
        EXPECT_EQ(righe, queryRows(b.file, sql)) << tabella;
    }
    // A tenth of the large project: 50 modules, 1000 links and 200 words, with 2 each of wizard
    // objects, zones and comparators.
    EXPECT_EQ(a.moduli, 50);
    EXPECT_EQ(a.link, 1000);
    EXPECT_EQ(a.parole, 200);
    EXPECT_EQ(a.oggettiWizard, 2);
    EXPECT_EQ(a.zone, 2);
    EXPECT_EQ(a.comparatori, 2);
    // The description formats the point count with English grouping, as in "1,000 links".
    EXPECT_EQ(a.descrizione(), QStringLiteral("50 modules, %1 points, 1,000 links, 200 words").arg(QLocale(QLocale::English).toString(a.punti)));
    EXPECT_EQ(intero(a.file, QStringLiteral("SELECT count(*) FROM associazioni")), 1000);
}

// The merge benchmark's other project: numbered from a number asked (after the large project's),
// with a count of wizard objects given outright, more than one per module, each still on a host
// point of its own (13 to 16), named for it, that no link reaches.
TEST_F(GeneratedProject, AFirstNumberAndACountOfWizardObjectsGivenOutright) {
    OpzioniProgetto o = OpzioniProgetto::decimo();
    // The first module number is 0x245. With 50 modules the codes run from 0245 to 0276, since
    // 0x276 - 0x245 + 1 = 50.
    o.primoNumero = 0x245;
    o.oggettiWizard = 60;
    const auto g = benchsupport::creaProgetto(QStringLiteral("Oggetti"), o);
    EXPECT_EQ(queryRows(g.file, QStringLiteral("SELECT min(substr(Codice,1,4)), max(substr(Codice,1,4)), count(*) FROM attive")),
              QStringList{"0245|0276|50"});
    // The four-digit prefixes compare as text, so no point may sit below the first number.
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(*) FROM nick WHERE codice <> 'FFFEFF' AND substr(codice,1,4) < '0245'")), 0);
    EXPECT_EQ(g.oggettiWizard, 60);
    // The LEFT JOIN keeps an object that has no host point. Its empty columns then fail the checks
    // below instead of the row going missing.
    const QStringList oggetti = queryRows(g.file, QStringLiteral("SELECT w.ID, w.nome, n.campo, n.nick, n.nome_wizard, n.num_wizard, "
                                                                 "(SELECT count(*) FROM associazioni a WHERE a.identificativoRX = "
                                                                 "n.codice || '/' || n.numero_filo) FROM wizz w LEFT JOIN nick n "
                                                                 "ON n.codice = w.allocato AND CAST(n.campo AS INTEGER) = w.ris2 + 8 "
                                                                 "WHERE w.stato = '' ORDER BY w.ID"));
    ASSERT_EQ(oggetti.size(), 60);
    for (const QString& r : oggetti) {
        const QStringList c = r.split(QLatin1Char('|'));
        EXPECT_GE(c[2].toInt(), 13) << r.toStdString();
        EXPECT_LE(c[2].toInt(), 16) << r.toStdString();
        // The host's nick and nome_wizard are the object's name, its num_wizard is the object's
        // ID, and no link reaches it (count "0").
        EXPECT_EQ(c.mid(3), (QStringList{c[1], c[1], c[0], "0"})) << r.toStdString();
    }
    // Sixty distinct host/field pairs, so no two objects share a host point.
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(DISTINCT allocato || '/' || ris2) FROM wizz WHERE stato = ''")), 60);
}

// The phase-rich option adds, on top of the mix, what the later phases of a programming run
// send, and counts it in what it reports.
TEST_F(GeneratedProject, ThePhaseRichOptionAddsWhatTheLaterPhasesSendAndCountsIt) {
    OpzioniProgetto o = OpzioniProgetto::decimo();
    // With 25 modules per group, the 50 modules form 2 groups. Each group adds a touch pad and a
    // DALI module (2 × 2), plus one SLAVE and one LAN, for 56 modules in all.
    o.moduliPerGruppoFasi = 25;
    const auto g = benchsupport::creaProgetto(QStringLiteral("Ricco"), o);
    const QString f = g.file;
    EXPECT_EQ(g.moduli, intero(f, QStringLiteral("SELECT count(*) FROM attive")));
    EXPECT_EQ(g.moduli, 50 + 2 * 2 + 2);
    EXPECT_EQ(g.punti, intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE codice <> 'FFFEFF'")));
    EXPECT_EQ(g.link, intero(f, QStringLiteral("SELECT count(*) FROM associazioni")));
    // The report counts must equal the table counts, including the 2 links added on top of the
    // 1000.
    EXPECT_EQ(g.link, 1000 + 2);
    EXPECT_EQ(g.puntiPerTipologia.at(QStringLiteral("DALI")), 32);
    // One code and one row per added module, in the numbers after the mix, each to be programmed.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT Codice, nome, Modificato FROM attive WHERE substr(Codice,1,4) >= '0083' ORDER BY ID")),
              (QStringList{"00832E|SLAVE|Pg", "00842A|Touch 1|Pg", "008560|Dali 1|Pg", "00862A|Touch 2|Pg", "008760|Dali 2|Pg",
                           "008828|LAN|Pg"}));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT MODO2 FROM attive WHERE substr(Codice,5,2) = '2A'")), QStringList(2, "00000000000F"));
    // Each touch pad commands an output of the project that has a name.
    for (const QString& rx : queryRows(f, QStringLiteral("SELECT identificativoRX FROM associazioni WHERE identificativoTX LIKE '%2A/1'"))) {
        apri(QStringLiteral("Ricco"));
        EXPECT_FALSE(nomePunto(rx.left(6), rx.section(QLatin1Char('/'), 1).toInt()).isEmpty()) << rx.toStdString();
        store::CHIUDI_DATABASE();
    }
    // Each of these checks needs at least one point or module with the settings the later phases
    // send.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE tipologia = 'DALI' AND Spec = campo")), 32);
    EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE substr(codice,5,2) = '1A' AND length(testo) = 12")), 0);
    EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM attive WHERE SIC = '01' AND ID_clone = '3'")), 0);
    EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE reciproci = '1000000042'")), 0);
    EXPECT_GT(intero(f, QStringLiteral("SELECT count(*) FROM nick WHERE Ris = 'N' AND S6 = '6'")), 0);

    // Numbered as the module save numbers: a module's points carry its settings row's number.
    EXPECT_EQ(intero(f, QStringLiteral("SELECT count(*) FROM nick n JOIN attive a ON a.Codice = n.codice "
                                       "WHERE ifnull(n.n_ins, -1) <> a.ID")),
              0);
    // A module added afterwards takes a number of its own: no added module's row is taken over.
    const QString righe = QStringLiteral("SELECT ID, Codice, nome FROM attive ORDER BY ID");
    const QStringList prima = queryRows(f, righe);
    // Adds a new module through the program's own save, with the point arrays filled from index 1
    // after sizing them.
    apri(QStringLiteral("Ricco"));
    store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    store::NUMERO_PUNTI = 8;
    for (size_t i = 1; i <= 8; ++i) {
        store::CODICE_PUNTI[i] = QStringLiteral("00F014");
        store::CAMPO_PUNTI[i] = store::NUMERO_FILO_PUNTI[i] = QString::number(i);
        store::TIPOLOGIA_PUNTI[i] = QStringLiteral("INPUT");
    }
    store::NOME_MODULO = QStringLiteral("Nuovo");
    ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(QStringLiteral("00F014")));
    store::CHIUDI_DATABASE();
    const QStringList dopo = queryRows(f, righe);
    // The existing rows stay as they were, and exactly one new row, for 00F014, comes last.
    EXPECT_EQ(dopo.mid(0, prima.size()), prima);
    EXPECT_EQ(dopo.size(), prima.size() + 1);
    EXPECT_TRUE(dopo.back().endsWith(QLatin1String("|00F014|Nuovo"))) << dopo.back().toStdString();
}

// Options that cannot make a valid project are refused with a clear error before anything is
// written: no project folder is left behind.
TEST_F(GeneratedProject, OptionsThatCannotMakeAProjectAreRefusedAndLeaveNothing) {
    struct Caso {
        const char* nome;
        OpzioniProgetto opzioni;
        const char* parola;  // in the error's text
    };
    // Builds each case from default options with one change applied.
    auto con = [](auto f) {
        OpzioniProgetto o;
        f(o);
        return o;
    };
    const Caso casi[] = {
        {"no modules", con([](OpzioniProgetto& o) { o.moduli = 0; }), "module"},
        {"negative size", con([](OpzioniProgetto& o) { o.moduli = -5; }), "module"},
        {"more links than pairs", con([](OpzioniProgetto& o) { o.moduli = 1; o.linkPerModulo = 3000; }), "pairs"},
        {"more links than the store numbers", con([](OpzioniProgetto& o) { o.linkPerModulo = 70; }), "32767"},
        {"more points than the store numbers", con([](OpzioniProgetto& o) { o.moduli = 1000; o.linkPerModulo = 1; }), "32767"},
        {"negative counts", con([](OpzioniProgetto& o) { o.parolePerModulo = -1; }), "negative"},
        {"share above 100", con([](OpzioniProgetto& o) { o.percentualeDaProgrammare = 101; }), "percentage"},
        {"negative phase groups", con([](OpzioniProgetto& o) { o.moduliPerGruppoFasi = -1; }), "negative"},
        {"more voice commands than outputs", con([](OpzioniProgetto& o) { o.moduli = 10; o.comandiVocali = 1000; }), "outputs"},
        {"module numbers below 0051", con([](OpzioniProgetto& o) { o.primoNumero = 0x50; }), "0051"},
        {"more module numbers than there are", con([](OpzioniProgetto& o) { o.moduli = 10; o.primoNumero = 0xFFFA; }), "module numbers"},
        {"more wizard objects than host points", con([](OpzioniProgetto& o) { o.moduli = 10; o.oggettiWizard = 41; }), "host points"},
    };
    // Each case must throw OpzioniNonValide with its key word in the message and leave no project
    // folder. Any other exception is not caught here and fails the test.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        try {
            benchsupport::creaProgetto(QStringLiteral("Rifiutato"), c.opzioni);
            ADD_FAILURE() << "accepted";
        } catch (const benchsupport::OpzioniNonValide& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.parola))) << e.what();
        }
        EXPECT_FALSE(QDir(platform::progettiDir() + QStringLiteral("/Rifiutato")).exists());
    }
    // The smallest project is still a project.
    OpzioniProgetto piccolo;
    // One module with 8 links must still be accepted and produce exactly 8 link rows.
    piccolo.moduli = 1;
    piccolo.linkPerModulo = 8;
    const auto g = benchsupport::creaProgetto(QStringLiteral("Piccolo"), piccolo);
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(*) FROM associazioni")), 8);
}

// Voice commands go on the first named outputs of the kinds the voice names window lists, with
// values the voice link can carry.
TEST_F(GeneratedProject, VoiceCommandsAreGivenToTheFirstNamedOutputs) {
    OpzioniProgetto o = OpzioniProgetto::decimo();
    // Asks for 120 voice commands on the tenth project.
    o.comandiVocali = 120;
    const auto g = benchsupport::creaProgetto(QStringLiteral("Voce"), o);
    EXPECT_EQ(g.comandiVocali, 120);
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(*) FROM nick WHERE nome_vocale <> ''")), 120);
    // A voiced point must be named, of one of four output kinds, with eventi_on at most 255 and
    // tempi at most 25.
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(*) FROM nick WHERE nome_vocale <> '' AND (nick = '' OR tipologia NOT IN "
                                            "('RELE', 'RELEV', 'DIMMER', 'RGB') OR 0 + eventi_on > 255 OR 0 + tempi > 25)")),
              0);
    // No voiced point may come after the first eligible point that has no voice name. So the
    // voiced points are the first eligible ones in ID order.
    EXPECT_EQ(intero(g.file, QStringLiteral("SELECT count(*) FROM nick WHERE nome_vocale <> '' AND ID > (SELECT min(ID) FROM nick "
                                            "WHERE ifnull(nome_vocale, '') = '' AND nick <> '' AND tipologia IN ('RELE', 'RELEV', 'DIMMER', 'RGB'))")),
              0)
        << "the first outputs in point order";
}

// A project whose folder exists already is not made, and what the folder holds is kept.
TEST_F(GeneratedProject, AnExistingProjectFolderIsRefusedAndKept) {
    const QString cartella = platform::progettiDir() + QStringLiteral("/Esistente");
    // The folder and a file in it exist before creation is asked for.
    QDir().mkpath(cartella);
    QFile f(cartella + QStringLiteral("/Esistente.KRJ"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the installer's own file");
    f.close();
    // Creation must throw, and the file's bytes must be exactly as written.
    EXPECT_THROW(benchsupport::creaProgetto(QStringLiteral("Esistente"), OpzioniProgetto::decimo()), std::runtime_error);
    EXPECT_EQ(testsupport::fileBytes(cartella + QStringLiteral("/Esistente.KRJ")), QByteArray("the installer's own file"));
}

} // namespace
