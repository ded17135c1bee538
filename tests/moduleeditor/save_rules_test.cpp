// Saving a module from a snapshot of the editor's boxes: the input-kind word and safety mask,
// the names and letters as stored per type, the duplicate test, and the write itself.

#include "links/point_updates.h"
#include "moduleeditor/save_rules.h"
#include "project/module_save.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace moduleeditor;

namespace {

// The module the fixture set up, as a window loaded on it holds it.
ModuloCaricato caricato() { return {store::MODULO_CORRENTE, store::TIPO_MODULO, store::ESITO_MODULO}; }

std::array<QString, 9> letters(const char* eight) {
    std::array<QString, 9> l;
    for (size_t i = 0; i < 8 && eight[i]; ++i) l[i + 1] = eight[i] == '.' ? QString() : QString(QChar::fromLatin1(eight[i]));
    return l;
}

TEST(SaveWords, InputKindWordAndSafetyMask) {
    struct Case {
        const char* lettere;
        const char* parola;
        const char* sicurezza;
    } cases[] = {
        {"IIIIIIII", "", ""},
        {"IIAIIIII", "FB0004000000", ""},
        {"FFFFFFFF", "000000FF0000", ""},
        {"iPPPPPPP", "", "01"},
        {"iPPPPPPA", "7F0080000000", "01"},
        {"pTh.nQDK", "010000000006", "01"},
        {"VXNWGSBb", "0003F0000C00", ""},
        {"........", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PAROLA_TIPI_INGRESSO(letters(c.lettere)), QString::fromLatin1(c.parola)) << c.lettere;
        EXPECT_EQ(MASCHERA_SICUREZZA(letters(c.lettere)), QString::fromLatin1(c.sicurezza)) << c.lettere;
    }
    EXPECT_TRUE(SICUREZZA_SENZA_TEMPO(letters("PPiPPPPP"), QString()));
    EXPECT_FALSE(SICUREZZA_SENZA_TEMPO(letters("PPiPPPPP"), QStringLiteral("  5ED")));
    EXPECT_FALSE(SICUREZZA_SENZA_TEMPO(letters("PPIPPPPP"), QString()));
}

TEST(SaveWords, NamesAsStored) {
    EXPECT_EQ(NOME_INGRESSO(QStringLiteral("  Luce sala  ")), "Luce sala");
    EXPECT_EQ(NOME_USCITA(QStringLiteral("  Luce sala  ")), "Luce sala ");
    EXPECT_EQ(NOME_USCITA(QStringLiteral("   ")), "");
    EXPECT_EQ(NOME_USCITA(QString()), "");
}

// A save judges the points the links reach at the write against those its window marked at its
// load: a point linked since refuses what the window refuses at once for a marked one, and only
// that; a point marked at the load was judged as the installer edited it.
TEST(SaveWords, APointLinkedSinceTheLoadRefusesWhatAMarkedOneRefusesAtOnce) {
    store::ITALIANO();
    FotoFinestra caricata;
    for (size_t i = 1; i <= 8; ++i) {
        caricata.lettere[i] = QStringLiteral("P");
        caricata.nomiIngressi[i] = QStringLiteral("Tasto %1").arg(i);
        caricata.nomiUscite[i] = QStringLiteral("Luce %1").arg(i);
        caricata.posizioniUscite[i] = 0;
        caricata.variatori[i] = QStringLiteral("Variatore %1").arg(i);
        caricata.matematiche[i] = QStringLiteral("Calcolo %1").arg(i);
    }
    for (size_t f = 9; f <= 24; ++f) caricata.nomiUscite[f] = QStringLiteral("Flag %1").arg(f - 8);
    enum Punto { Ingresso, Uscita, Variatore, Matematica };
    const struct Caso {
        const char* nome;
        const char* tipo;
        Punto punto;
        size_t n;
        bool giaCollegato;                     // marked at the load
        std::function<void(FotoFinestra&)> cambia;
        int testo;                             // of TESTOL; 0: the save goes ahead
        int titolo;
    } casi[] = {
        {"an input's type", "11", Ingresso, 1, false, [](FotoFinestra& f) { f.lettere[1] = QStringLiteral("I"); }, 319, 321},
        {"an input's name emptied", "11", Ingresso, 2, false, [](FotoFinestra& f) { f.nomiIngressi[2] = QStringLiteral("  "); }, 124, 49},
        {"output 5's function over its input", "11", Ingresso, 5, false, [](FotoFinestra& f) { f.posizioniUscite[5] = 1; }, 319, 320},
        {"output 6's function over its input", "11", Ingresso, 6, false, [](FotoFinestra& f) { f.posizioniUscite[6] = 1; }, 319, 320},
        {"output 3's function: no input steers it", "11", Ingresso, 3, false, [](FotoFinestra& f) { f.posizioniUscite[3] = 1; }, 0, 0},
        {"an output's name emptied", "11", Uscita, 4, false, [](FotoFinestra& f) { f.nomiUscite[4].clear(); }, 124, 49},
        {"an output renamed", "11", Uscita, 4, false, [](FotoFinestra& f) { f.nomiUscite[4] = QStringLiteral("Lampada"); }, 0, 0},
        {"an input's type on a type that lets it change", "1A", Ingresso, 1, false, [](FotoFinestra& f) { f.lettere[1] = QStringLiteral("I"); }, 0, 0},
        {"a point marked at the load", "11", Ingresso, 1, true, [](FotoFinestra& f) { f.lettere[1] = QStringLiteral("I"); }, 0, 0},
        {"another point than the one linked", "11", Uscita, 5, false, [](FotoFinestra& f) { f.nomiUscite[4].clear(); }, 0, 0},
        {"nothing changed", "11", Ingresso, 1, false, [](FotoFinestra&) {}, 0, 0},
        {"a flag's name emptied", "11", Uscita, 9, false, [](FotoFinestra& f) { f.nomiUscite[9].clear(); }, 124, 49},
        {"a newer module's flag's name emptied", "75", Uscita, 24, false, [](FotoFinestra& f) { f.nomiUscite[24] = QStringLiteral(" "); }, 124, 49},
        {"a virtual input's name emptied", "75", Variatore, 1, false, [](FotoFinestra& f) { f.variatori[1].clear(); }, 124, 49},
        {"a calculation point's name emptied", "75", Matematica, 8, false, [](FotoFinestra& f) { f.matematiche[8] = QStringLiteral("  "); }, 124, 49},
        {"a calculation point renamed", "75", Matematica, 1, false, [](FotoFinestra& f) { f.matematiche[1] = QStringLiteral("Clima"); }, 0, 0},
        {"a calculation point marked at the load", "75", Matematica, 1, true, [](FotoFinestra& f) { f.matematiche[1].clear(); }, 0, 0},
        {"another virtual input than the one linked", "75", Variatore, 2, false, [](FotoFinestra& f) { f.variatori[1].clear(); }, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CollegatiAlCarico carico{caricata, {}};
        PuntiCollegati adesso;
        switch (c.punto) {
        case Ingresso: adesso.ingressi[c.n] = true; break;
        case Uscita: adesso.uscite[c.n] = true; break;
        case Variatore: adesso.variatori[c.n] = true; break;
        case Matematica: adesso.matematiche[c.n] = true; break;
        }
        if (c.giaCollegato) carico.collegati = adesso;
        FotoFinestra ora = caricata;
        c.cambia(ora);
        const std::optional<Avviso> a = COLLEGATO_DA_ALLORA(carico, adesso, ora, QString::fromLatin1(c.tipo));
        ASSERT_EQ(a.has_value(), c.testo != 0);
        if (a) {
            EXPECT_EQ(a->testo, store::TESTOL[static_cast<size_t>(c.testo)]);
            EXPECT_EQ(a->titolo, store::TESTOL[static_cast<size_t>(c.titolo)]);
        }
    }
}

class SaveModule : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    // A new module of the code laid out with its type's default points.
    void fresh(const QString& code) {
        store::AZZERA_MODULO_IN_MODIFICA();
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = code.mid(4, 2);
        store::LEGGI_MODULO(code);
        ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO));
    }
    void open(const QString& code) {
        store::AZZERA_MODULO_IN_MODIFICA();
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = code.mid(4, 2);
        store::LEGGI_MODULO(code);
    }
    void link(int id, const QString& rx, const QString& tx) {
        exec(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX) VALUES (?, '', ?, ?)"), {id, rx, tx});
    }
    FotoFinestra named(const char* lettere, const QString& prefix) {
        FotoFinestra f;
        f.nomeModulo = QStringLiteral("Modulo ") + prefix;
        for (size_t i = 1; i <= 8; ++i) {
            f.nomiIngressi[i] = prefix + QStringLiteral(" in %1").arg(i);
            f.nomiUscite[i] = prefix + QStringLiteral(" out %1").arg(i);
        }
        const auto l = letters(lettere);
        for (size_t i = 1; i <= 8; ++i) f.lettere[i] = l[i];
        return f;
    }
    QString nick(int point) { return store::NICK_PUNTI[static_cast<size_t>(point)]; }
};

TEST_F(SaveModule, LetterAndNameRulesPerType) {
    struct Case {
        const char* code;
        const char* lettere;
        const char* ing;      // stored letters 1..8
        const char* modo2;
        QString p1, p2, p8, p9;  // stored names
    } cases[] = {
        {"510152", "FIIIIIII", "FFFFFFFF", "000000FF0000", "X in 1", "X in 2", "X in 8", ""},
        {"510150", "WJJJJJJJ", "WWWWWWWW", "00000000FF00", "", "X in 1", "", ""},
        {"51011A", "TTTTTTTT", "PPPPPPPP", "", "X in 1", "X in 2", "X in 8", "X out 1 "},
        {"510119", "KMMMMMMM", "KMMMMMMM", "", "X in 1", "X in 2", "X in 8", "ATTIVAZIONE X in 1"},
        {"51011F", "PPPPPPPP", "PPPPPPPP", "", "X in 1", "X in 2", "(COMANDO) X out 1 ", "X out 1 "},
        {"510114", "PPPPPPPP", "PPPPPPPP", "", "X in 1", "X in 2", "X in 8", ""},
    };
    for (const Case& c : cases) {
        fresh(QString::fromLatin1(c.code));
        FotoFinestra f = named(c.lettere, QStringLiteral("X"));
        SALVA_NEL_BUFFER(f, caricato());
        QString ing;
        for (size_t i = 1; i <= 8; ++i) ing += store::ING_PUNTI[i];
        EXPECT_EQ(ing, QString::fromLatin1(c.ing)) << c.code;
        EXPECT_EQ(store::MODO2_MODULO, QString::fromLatin1(c.modo2)) << c.code;
        EXPECT_EQ(nick(1), c.p1) << c.code;
        EXPECT_EQ(nick(2), c.p2) << c.code;
        EXPECT_EQ(nick(8), c.p8) << c.code;
        if (store::NUMERO_PUNTI > 8) {
            EXPECT_EQ(nick(9), c.p9) << c.code;
        } else {
            // A module of eight points has no outputs: nothing past point 8 is touched.
            EXPECT_EQ(nick(9), "") << c.code;
            EXPECT_EQ(store::NUMERO_PUNTI, 8) << c.code;
        }
        for (int i = 1; i <= store::NUMERO_PUNTI; ++i) EXPECT_EQ(store::CODICE_PUNTI[static_cast<size_t>(i)], store::MODULO_CORRENTE) << c.code;
    }
    fresh(QStringLiteral("510119"));
    SALVA_NEL_BUFFER(named("KMMMMMMM", QStringLiteral("X")), caricato());
    EXPECT_EQ(store::TIPOLOGIA_PUNTI[9], "REGOLATORE");
}

TEST_F(SaveModule, AListWithoutSelectionKeepsTheStoredLetterAndCardsAreCollected) {
    fresh(QStringLiteral("510115"));
    store::ING_PUNTI[3] = QStringLiteral("S");  // a stored code no list offers
    FotoFinestra f = named("PP.PPPPP", QStringLiteral("A"));
    f.posizioniUscite[1] = 1, f.datiUscite[1] = 2;
    f.posizioniUscite[2] = 2, f.datiUscite[2] = 3;
    f.posizioniUscite[5] = 1, f.datiUscite[5] = 1;
    f.nomiUscite[9] = QStringLiteral(" Flag uno ");
    SALVA_NEL_BUFFER(f, caricato());
    EXPECT_EQ(store::ING_PUNTI[3], "S");
    EXPECT_EQ(store::USC_PUNTI[9], "APRE");
    EXPECT_EQ(store::USC_PUNTI[10], "CHIUDE");
    EXPECT_EQ(store::USC_PUNTI[13], "V");
    EXPECT_EQ(store::USC_PUNTI[11], "");
    EXPECT_EQ(nick(17), "Flag uno ");

    fresh(QStringLiteral("51011A"));
    f = named("PPPPPPPP", QStringLiteral("B"));
    f.vociIngressi[2] = {QStringLiteral("Elenco card inserite"), QStringLiteral("123456"), QStringLiteral("12"), QStringLiteral("ABCDEF")};
    SALVA_NEL_BUFFER(f, caricato());
    EXPECT_EQ(store::TESTO_PUNTI[2], "123456ABCDEF");
    EXPECT_EQ(store::TESTO_PUNTI[1], "");

    // The newer save: no "V", names of points 17..50 trimmed without a blank, type 0C codes.
    fresh(QStringLiteral("51010C"));
    f = named("nnnnnnnn", QStringLiteral("C"));
    f.posizioniUscite[1] = 1, f.datiUscite[1] = 1;
    f.nomiUscite[9] = QStringLiteral(" F1 ");
    f.variatori[1] = QStringLiteral(" V1 ");
    f.vociIngressi[1] = {QStringLiteral("Cod inserito"), QStringLiteral("AB12")};
    SALVA_NUOVI_NEL_BUFFER(f, caricato());
    EXPECT_EQ(store::USC_PUNTI[9], "");
    EXPECT_EQ(nick(17), "F1");
    EXPECT_EQ(nick(33), "");  // 0C has no variator names
    EXPECT_EQ(store::ING_PUNTI[1], "P");
    EXPECT_EQ(store::TESTO_PUNTI[1], "AB12");
    EXPECT_EQ(store::MODO2_MODULO, "");
    fresh(QStringLiteral("510175"));
    SALVA_NUOVI_NEL_BUFFER(f, caricato());
    EXPECT_EQ(nick(33), "V1");
    EXPECT_EQ(store::ING_PUNTI[1], "n");
}

TEST_F(SaveModule, DuplicateNamesInTheWindowAndOverTheProject) {
    addPoints(QStringLiteral("520215"), 1, 1, 16, QStringLiteral("Sala"));
    exec(QStringLiteral("UPDATE nick SET nick = 'L''ingresso' WHERE ID = 1"));
    exec(QStringLiteral("UPDATE nick SET nick = 'Sala 9 ' WHERE ID = 9"));
    addPoints(QStringLiteral("5303FF"), 2, 17, 16, QStringLiteral("Morto"));
    exec(QStringLiteral("UPDATE nick SET nick = 'Morto 9 ' WHERE ID = 25"));
    fresh(QStringLiteral("510115"));
    struct Case {
        const char* what;
        int box;  // 1: output 1, 2: input 1
        QString nome;
        bool doppio;
    } cases[] = {
        {"output of another module, typed without the blank", 1, QStringLiteral("Sala 9"), true},
        {"the same with a trailing blank", 1, QStringLiteral("Sala 9 "), true},
        {"input with an apostrophe", 2, QStringLiteral("L'ingresso"), true},
        {"input with a trailing blank", 2, QStringLiteral("L'ingresso "), true},
        {"output name on another module's input", 1, QStringLiteral("L'ingresso"), false},
        {"name of a deleted module", 1, QStringLiteral("Morto 9"), false},
    };
    for (const Case& c : cases) {
        FotoFinestra f = named("PPPPPPPP", QStringLiteral("N"));
        (c.box == 1 ? f.nomiUscite[1] : f.nomiIngressi[1]) = c.nome;
        const Doppi d = CONTROLLA_DOPPI(f, store::MODULO_CORRENTE, store::TIPO_MODULO);
        EXPECT_EQ(d.trovato, c.doppio) << c.what;
        EXPECT_EQ((c.box == 1 ? d.Text1 : d.Text2).count(1) == 1, c.doppio) << c.what;
        EXPECT_EQ(links::NOME_DUPLICATO, c.doppio ? "SI" : "NO") << c.what;
    }
    // Inside the window: two outputs alike are, an input and an output alike are not.
    FotoFinestra f = named("PPPPPPPP", QStringLiteral("N"));
    f.nomiUscite[3] = QStringLiteral("Uguale");
    f.nomiUscite[4] = QStringLiteral("Uguale ");
    f.nomiIngressi[5] = QStringLiteral("Uguale");
    const Doppi d = CONTROLLA_DOPPI(f, store::MODULO_CORRENTE, store::TIPO_MODULO);
    EXPECT_EQ(d.Text1, (std::set<int>{3, 4}));
    EXPECT_TRUE(d.Text2.empty());
}

TEST_F(SaveModule, ARefusedSaveWritesNothingAndASavedOneIsMarked) {
    addPoints(QStringLiteral("520215"), 1, 1, 16, QStringLiteral("Sala"));
    addSettings(QStringLiteral("520215"), 1);
    // Output names as the program stores them: with one trailing blank.
    exec(QStringLiteral("UPDATE nick SET nick = nick || ' ' WHERE campo + 0 >= 9"));
    exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
    link(1, QStringLiteral("520215/1"), QStringLiteral("600011/1"));
    link(2, QStringLiteral("520215/2"), QStringLiteral("600011/2"));
    link(3, QStringLiteral("600011/1"), QStringLiteral("520215/1"));
    const QString before = rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")).join('\n') +
                           rows(QStringLiteral("SELECT * FROM associazioni ORDER BY ID")).join('\n') +
                           rows(QStringLiteral("SELECT * FROM attive")).join('\n');
    const auto unchanged = [&] {
        return rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")).join('\n') +
                   rows(QStringLiteral("SELECT * FROM associazioni ORDER BY ID")).join('\n') + rows(QStringLiteral("SELECT * FROM attive")).join('\n') ==
               before;
    };

    // Swapping two output names in one save: the project still holds each on the other output.
    open(QStringLiteral("520215"));
    FotoFinestra f = named("PPPPPPPP", QStringLiteral("Sala"));
    for (size_t i = 1; i <= 8; ++i) f.nomiIngressi[i] = QStringLiteral("Sala %1").arg(i), f.nomiUscite[i] = QStringLiteral("Sala %1").arg(i + 8);
    std::swap(f.nomiUscite[1], f.nomiUscite[2]);
    Doppi d;
    EXPECT_EQ(SALVA_MODULO(f, caricato(), &d), EsitoSalva::Doppio);
    EXPECT_EQ(d.Text1, (std::set<int>{1, 2}));
    EXPECT_EQ(store::APERTURA_CONSENTITA, "NO");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().prompt, store::TESTOL[125]);
    EXPECT_TRUE(unchanged());

    // A safety input without an analysis time.
    store::APERTURA_CONSENTITA.clear();
    open(QStringLiteral("520215"));
    store::SET_MODULO[2].clear();
    f = named("PiPPPPPP", QStringLiteral("Nuovo"));
    EXPECT_EQ(SALVA_MODULO(f, caricato()), EsitoSalva::SicurezzaSenzaTempo);
    EXPECT_EQ(dialogs.messages().back().title, store::TESTOL[263]);
    EXPECT_TRUE(unchanged());

    // New point names whose module write fails midway (its settings row is refused after its
    // points were written): the voice names of the links it receives stay as they were.
    store::APERTURA_CONSENTITA.clear();
    open(QStringLiteral("520215"));
    store::SET_MODULO[2] = QStringLiteral("  5ED");
    exec(QStringLiteral("CREATE TRIGGER nega_attive BEFORE UPDATE ON attive BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    EXPECT_EQ(SALVA_MODULO(f, caricato()), EsitoSalva::Fallito);
    EXPECT_EQ(store::APERTURA_CONSENTITA, "NO");
    exec(QStringLiteral("DROP TRIGGER nega_attive"));
    EXPECT_TRUE(unchanged());

    // Saved: the module and the links it receives are marked, the voice names follow.
    store::APERTURA_CONSENTITA.clear();
    open(QStringLiteral("520215"));
    store::SET_MODULO[2] = QStringLiteral("  5ED");
    EXPECT_EQ(SALVA_MODULO(f, caricato()), EsitoSalva::Salvato);
    EXPECT_EQ(store::APERTURA_CONSENTITA, "");
    EXPECT_EQ(one(QStringLiteral("SELECT Modificato || '|' || SIC FROM attive WHERE Codice = '520215'")), "Pg|02");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID || ':' || ifnull(PROG,'') || ':' || ifnull(NOME_VOCALE,'') FROM associazioni ORDER BY ID")),
              (QStringList{"1:Pg:Nuovo out 1 ", "2:Pg:Nuovo out 2 ", "3::"}));
    EXPECT_EQ(one(QStringLiteral("SELECT nick FROM nick WHERE codice = '520215' AND campo = '10'")), "Nuovo out 2 ");
}

// The save's last word on names: whatever left a point unnamed (the installer's box, a coupling
// of the window, the save's own rules), a point a link reaches that the file holds named is not
// stored unnamed. The save is refused naming the point and the link, and nothing is written, with
// or without the window's marks of its load. A point no link reaches may lose its name, and one
// the file already holds unnamed is no name this save takes away.
TEST_F(SaveModule, NoSaveStoresAnEmptyNameForAPointALinkReaches) {
    const struct Caso {
        const char* cosa;
        const char* codice;
        const char* lettere;
        const char* rx;
        const char* tx;
        std::function<void(FotoFinestra&)> cambia;
        const char* punto;  // the point refused, its field; none: saved
        int campo;
        int senzaNome = 0;  // a point the file holds unnamed
    } casi[] = {
        {"an input a link is sent from", "520215", "PPPPPPPP", "600011/1", "520215/66", [](FotoFinestra& f) { f.nomiIngressi[2] = QStringLiteral("  "); },
         "Sala 2", 2},
        {"an output a link is received on", "520215", "PPPPPPPP", "520215/8", "600011/1", [](FotoFinestra& f) { f.nomiUscite[8].clear(); },
         "Sala 16", 16},
        {"a flag whose event a link is sent from", "520215", "PPPPPPPP", "600011/1", "520215/148", [](FotoFinestra& f) { f.nomiUscite[24].clear(); },
         "Sala 32", 32},
        {"an output the save unnames for its input's letter", "520319", "LPPPPPPP", "520319/1", "600011/1", [](FotoFinestra&) {}, "Sala 9", 9},
        {"a point no link reaches", "520215", "PPPPPPPP", "600011/1", "520215/66", [](FotoFinestra& f) { f.nomiIngressi[3].clear(); }, nullptr, 0},
        {"a linked point the file holds unnamed", "520215", "PPPPPPPP", "600011/1", "520215/67",
         [](FotoFinestra& f) { f.nomiIngressi[3].clear(); }, nullptr, 0, 3},
    };
    const auto scritto = [&] {
        return rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")) +
               rows(QStringLiteral("SELECT * FROM associazioni ORDER BY ID"));
    };
    for (const Caso& c : casi) {
        for (const bool marcato : {false, true}) {
            SCOPED_TRACE(std::string(c.cosa) + (marcato ? ", marked at the load" : ""));
            const QString codice = QString::fromLatin1(c.codice);
            exec(QStringLiteral("DELETE FROM nick"));
            exec(QStringLiteral("DELETE FROM attive"));
            exec(QStringLiteral("DELETE FROM associazioni"));
            addPoints(codice, 1, 1, 32, QStringLiteral("Sala"));
            addSettings(codice, 1);
            if (c.senzaNome) exec(QStringLiteral("UPDATE nick SET nick = '' WHERE campo = ?"), {QString::number(c.senzaNome)});
            link(5, QString::fromLatin1(c.rx), QString::fromLatin1(c.tx));
            dialogs.clear();
            store::APERTURA_CONSENTITA.clear();
            open(codice);
            FotoFinestra f = named(c.lettere, QStringLiteral("Sala"));
            for (size_t i = 1; i <= 8; ++i) {
                f.nomiIngressi[i] = store::NICK_PUNTI[i];
                f.nomiUscite[i] = store::NICK_PUNTI[8 + i];
            }
            for (size_t i = 9; i <= 24; ++i) f.nomiUscite[i] = store::NICK_PUNTI[8 + i];
            c.cambia(f);
            const CollegatiAlCarico carico{f, PUNTI_COLLEGATI(codice, codice.mid(4, 2))};
            const QStringList prima = scritto();
            const EsitoSalva esito = SALVA_MODULO(f, caricato(), nullptr, marcato ? &carico : nullptr);
            if (c.punto == nullptr) {
                EXPECT_EQ(esito, EsitoSalva::Salvato);
                EXPECT_TRUE(dialogs.messages().isEmpty());
                continue;
            }
            EXPECT_EQ(esito, EsitoSalva::Collegato);
            EXPECT_EQ(store::APERTURA_CONSENTITA, "NO");
            EXPECT_EQ(scritto(), prima);
            EXPECT_EQ(dialogs.messages().size(), 1u);
            if (dialogs.messages().size() != 1) continue;
            EXPECT_EQ(dialogs.messages()[0].prompt,
                      store::TESTO_EXTRA(store::EXTRA_SALVA_NOME_RAGGIUNTO)
                          .arg(QString::fromLatin1(c.punto), codice, QString::number(c.campo), QStringLiteral("5"), QString::fromLatin1(c.tx),
                               QString::fromLatin1(c.rx)));
            EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
        }
    }
}

// The named points the links reach, by the box of the editor that shows each: every kind of
// point, received or commanding through any of its own events, in any letter case of the
// module's code; a probe's readings share input 1's box; what names no point (another module's
// point, a module-wide event, a logic group) marks nothing.
TEST_F(SaveModule, TheLinksReachEveryKindOfNamedPointTheEditorShows) {
    addPoints(QStringLiteral("00A175"), 1, 1, 64, QStringLiteral("Punto"));
    addPoints(QStringLiteral("00A275"), 2, 65, 64, QStringLiteral("Altro"));
    addPoints(QStringLiteral("00A150"), 3, 129, 8, QStringLiteral("Sonda"));
    const struct {
        const char* nome;
        const char* codice;
        std::vector<std::pair<const char*, const char*>> legami;  // RX, TX
        QStringList caselle;
    } casi[] = {
        {"an input's held event", "00A175", {{"600011/1", "00A175/10"}}, {"Text2(2)"}},
        {"an output received", "00A175", {{"00A175/3", "600011/1"}}, {"Text1(3)"}},
        {"an output's own event", "00A175", {{"600011/1", "00A175/19"}}, {"Text1(3)"}},
        {"a flag received", "00A175", {{"00A175/9", "600011/1"}}, {"Text1(9)"}},
        {"the last flag's event", "00A175", {{"600011/1", "00A175/148"}}, {"Text1(24)"}},
        {"a virtual input set by a scenario", "00A175", {{"00A175/25", "600011/1"}}, {"Text6(1)"}},
        {"the last virtual input's event", "00A175", {{"600011/1", "00A175/156"}}, {"Text6(8)"}},
        {"a climate function on a calculation point", "00A175", {{"00A175/35", "00A175/159"}, {"600011/2", "00A175/159"}}, {"Text7(1)"}},
        {"the last calculation point received", "00A175", {{"00A175/42", "600011/1"}}, {"Text7(8)"}},
        {"the module's code in small letters", "00A175", {{"00a175/35", "600011/1"}}, {"Text7(1)"}},
        {"another module's calculation point", "00A175", {{"00A275/35", "00A275/159"}}, {}},
        {"module-wide events and a logic group", "00A175", {{"600011/1", "00A175/252"}, {"600011/2", "00A175/26"}}, {}},
        {"a probe's reading", "00A150", {{"600011/1", "00A150/3"}}, {"Text2(1)"}},
    };
    const auto caselle = [](const PuntiCollegati& p) {
        QStringList c;
        for (size_t n = 1; n <= 8; ++n)
            if (p.ingressi[n]) c << QStringLiteral("Text2(%1)").arg(n);
        for (size_t k = 1; k <= 24; ++k)
            if (p.uscite[k]) c << QStringLiteral("Text1(%1)").arg(k);
        for (size_t v = 1; v <= 8; ++v)
            if (p.variatori[v]) c << QStringLiteral("Text6(%1)").arg(v);
        for (size_t i = 1; i <= 8; ++i)
            if (p.matematiche[i]) c << QStringLiteral("Text7(%1)").arg(i);
        return c;
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM associazioni"));
        int id = 0;
        for (const auto& [rx, tx] : c.legami) link(++id, QString::fromLatin1(rx), QString::fromLatin1(tx));
        const QString codice = QString::fromLatin1(c.codice);
        EXPECT_EQ(caselle(PUNTI_COLLEGATI(codice, codice.mid(4, 2))), c.caselle);
    }
}

// A point a live scenario or path is hosted on keeps a name as a linked point does: the wizard
// takes an unnamed point for the next object, which would share the first one's virtual input.
// An object hosted on an output since the window's load refuses that output's name emptied at
// the save, with the linked point's message, nothing written; a deleted object's, or another
// output's, does not.
TEST_F(SaveModule, AnOutputHostingAnObjectSinceTheLoadKeepsItsName) {
    const struct {
        const char* nome;
        const char* stato;  // of the object hosted on output 5 (point 13)
        size_t svuotata;    // the output whose name is emptied
        bool rifiutato;
    } casi[] = {
        {"the host point's name emptied", "", 5, true},
        {"a deleted object's point", "K", 5, false},
        {"another output's name emptied", "", 6, false},
    };
    addPoints(QStringLiteral("520215"), 1, 1, 16, QStringLiteral("Sala"));
    addSettings(QStringLiteral("520215"), 1);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM wizz"));
        exec(QStringLiteral("UPDATE nick SET nick = 'Sala ' || campo WHERE codice = '520215'"));
        dialogs.clear();
        store::APERTURA_CONSENTITA.clear();
        open(QStringLiteral("520215"));
        FotoFinestra f = named("PPPPPPPP", QStringLiteral("Sala"));
        const CollegatiAlCarico carico{f, PUNTI_COLLEGATI(QStringLiteral("520215"), QStringLiteral("15"))};
        // Beside the window: the object made, its point named.
        exec(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Notte', ?, '520215', '5', 'SCENARI')"),
             {QString::fromLatin1(c.stato)});
        exec(QStringLiteral("UPDATE nick SET nick = 'Notte', nome_wizard = 'Notte', num_wizard = '1' WHERE codice = '520215' AND campo = '13'"));
        const QStringList prima = rows(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
        f.nomiUscite[5] = QStringLiteral("Notte");
        f.nomiUscite[c.svuotata].clear();
        const EsitoSalva esito = SALVA_MODULO(f, caricato(), nullptr, &carico);
        if (!c.rifiutato) {
            EXPECT_EQ(esito, EsitoSalva::Salvato);
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        EXPECT_EQ(esito, EsitoSalva::Collegato);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[124]);
        EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")), prima);
    }
}

} // namespace
