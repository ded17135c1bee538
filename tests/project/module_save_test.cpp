// Saving the module edit buffer: new and existing modules, numbering, settings, logic groups.

#include "project/module_save.h"
#include "store/module_fixture.h"
#include "store/texts.h"

using namespace store;
using namespace project;

namespace {

class ModuleSave : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        TESTOL[341] = QStringLiteral("Data-base non pronto    Riprova");
        TESTOL[342] = QStringLiteral("      Avviso di sicurezza  ");
    }
    // A new module in the buffer, as the module editor lays it out: inputs 1..8, outputs after.
    void newModule(const QString& code, int points) {
        DIMENSIONA_ARRAY_PUNTI(255);
        ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        NUMERO_PUNTI = points;
        for (int i = 1; i <= points; ++i) {
            const auto k = static_cast<size_t>(i);
            CODICE_PUNTI[k] = code;
            CAMPO_PUNTI[k] = QString::number(i);
            NUMERO_FILO_PUNTI[k] = QString::number(i <= 8 ? i : i - 8);
            TIPOLOGIA_PUNTI[k] = i <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE");
            ING_PUNTI[k] = i <= 8 ? QStringLiteral("P") : QString();
            RIS_PUNTI[k] = QStringLiteral("N");
            S2_PUNTI[k] = QStringLiteral("  5C1");
            NICK_PUNTI[k] = QStringLiteral("Punto %1").arg(i);
        }
        NOME_MODULO = QStringLiteral("Cucina");
        MODO1_MODULO = QStringLiteral("G");
        MODO2_MODULO = QStringLiteral("111100001111");
        SIC_MODULO = QStringLiteral("S");
        MODO5_MODULO.clear();
        SET_MODULO.fill(QString());
        for (int k = 1; k <= 8; ++k) SET_MODULO[static_cast<size_t>(k)] = QStringLiteral("%1A%2").arg(k, 3).arg(k);
        GRUPPI_LOGICA.fill(QString());
        AZIONE_LOGICA.fill(QString());
        NOME_LOGICA.fill(QString());
    }
    QString pointRows(const QString& code) {
        return rows(QStringLiteral("SELECT ID, n_ins, campo, ifnull(OUT_UNIVOCO,'-') FROM nick WHERE codice = ? ORDER BY ID"), {code})
            .join(QLatin1Char(' '));
    }
    int count(const QString& table) { return one(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
};

TEST_F(ModuleSave, NewModulesTakeTheNextInsertionNumberIdsAndOutputNumbers) {
    links::CONTROLLA_PRESENZA_VGW();  // the 255 gateway channels, n_ins 1, IDs 1..255
    newModule(QStringLiteral("51010B"), 16);
    GRUPPI_LOGICA[1] = QStringLiteral("000000001100");
    AZIONE_LOGICA[1] = QStringLiteral("00000000000000001");
    NOME_LOGICA[1] = QStringLiteral("Scale");
    AZIONE_LOGICA[2] = QStringLiteral("00000000000000001"); // no members: not stored, yet its flag counts in ANDOR
    NOME_LOGICA[3] = QStringLiteral("Notte");               // named, no members
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("51010B"), QStringLiteral(" Z1")));

    EXPECT_EQ(ID_MODULO, "2");
    EXPECT_EQ(one(QStringLiteral("SELECT min(ID), max(ID), count(*), min(n_ins), max(n_ins) FROM nick WHERE codice = '51010B'")),
              "256|271|16|2|2");
    EXPECT_EQ(rows(QStringLiteral("SELECT campo, OUT_UNIVOCO FROM nick WHERE OUT_UNIVOCO IS NOT NULL ORDER BY ID")),
              (QStringList{"9|0", "10|1", "11|2", "12|3", "13|4", "14|5", "15|6", "16|7"}));
    EXPECT_EQ(one(QStringLiteral("SELECT codice, campo, numero_filo, tipologia, Ing, Ris, S2, nick, nome_wizard, num_wizard "
                                 "FROM nick WHERE ID = 266")),
              "51010B|11|3|RELE||N|  5C1|Punto 11||");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Codice, Modificato, SET1, SET2, SET6, SET7, SET8, TIPO, MODO1, MODO2, SIC, MODO4, "
                                  "MODO5, nome, ifnull(ID_clone,'-') FROM attive")),
              QStringList{"2|51010B|Pg|  1A1|  2A2|  6A6||  8A8|N|G|111100001111|S|||Cucina|-"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Codice, GRUPPI1, AZIONE1, NOME1, GRUPPI2, AZIONE2, NOME2, NOME3, NOME4, ANDOR, TIPO, "
                                  "PROG FROM logiche_HW")),
              QStringList{"2|51010B|000000001100|00000000000000001|Scale Z1||||Notte Z1||11011000|N|Pg"});

    // A module of type 28 numbers no outputs; a 32-point module only its positions 9 to 16.
    newModule(QStringLiteral("520228"), 16);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("520228")));
    EXPECT_EQ(ID_MODULO, "3");
    EXPECT_EQ(one(QStringLiteral("SELECT count(OUT_UNIVOCO), min(ID) FROM nick WHERE codice = '520228'")), "0|272");
    EXPECT_EQ(count(QStringLiteral("logiche_HW")), 1);
    newModule(QStringLiteral("530311"), 32);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("530311")));
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(campo || '=' || OUT_UNIVOCO, ' ') FROM nick WHERE codice = '530311' "
                                 "AND OUT_UNIVOCO IS NOT NULL")),
              "9=8 10=9 11=10 12=11 13=12 14=13 15=14 16=15");
}

TEST_F(ModuleSave, NewPointIdsFollowTheHighestIdWhenOlderFilesHaveGaps) {
    addPoints(QStringLiteral("51010B"), 4, 1, 2);
    addPoints(QStringLiteral("52020B"), 7, 40, 1);       // IDs 1, 2 and 40; n_ins up to 7
    exec(QStringLiteral("UPDATE nick SET OUT_UNIVOCO = 0 WHERE ID = 40"));
    newModule(QStringLiteral("53030B"), 10);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("53030B")));
    EXPECT_EQ(pointRows(QStringLiteral("53030B")),
              "41|8|1|- 42|8|2|- 43|8|3|- 44|8|4|- 45|8|5|- 46|8|6|- 47|8|7|- 48|8|8|- 49|8|9|1 50|8|10|2");
}

TEST_F(ModuleSave, ExistingModuleKeepsItsNumbersAndClearsWhatASaveClears) {
    addPoints(QStringLiteral("51010B"), 1, 1, 4);
    addPoints(QStringLiteral("52020B"), 2, 5, 12, QStringLiteral("Sala"));
    exec(QStringLiteral("UPDATE nick SET OUT_UNIVOCO = ID + 100 WHERE campo + 0 >= 9"));
    addSettings(QStringLiteral("52020B"), 2);
    addLogic(QStringLiteral("52020B"), 2);
    addSettings(QStringLiteral("51010B"), 1);
    exec(QStringLiteral("UPDATE attive SET MODO2 = 'ALTRO', SIC = 'X' WHERE ID = 1"));
    LEGGI_MODULO(QStringLiteral("51010B"));  // another module's masks must not travel
    LEGGI_MODULO(QStringLiteral("52020B"));
    NICK_PUNTI[1] = QStringLiteral("Luce dell'ingresso");
    NOME_MODULO = QStringLiteral("L'entrata");
    NUMERO_PUNTI = 10;                       // the last two rows are not written
    GRUPPI_LOGICA[1].clear();                // every group empty: the logic row goes

    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("52020B")));

    EXPECT_EQ(ID_MODULO, "2");
    EXPECT_EQ(pointRows(QStringLiteral("52020B")),
              "5|2|1|- 6|2|2|- 7|2|3|- 8|2|4|- 9|2|5|- 10|2|6|- 11|2|7|- 12|2|8|- 13|2|9|113 14|2|10|114 15|2|11|115 16|2|12|116");
    // The wizard marks tie a point to the scenario it hosts: the editor shows none of them, and
    // its save keeps them as they are.
    EXPECT_EQ(one(QStringLiteral("SELECT nick, nome_wizard, num_wizard FROM nick WHERE ID = 5")), "Luce dell'ingresso|wiz|3");
    EXPECT_EQ(one(QStringLiteral("SELECT nick, nome_wizard, num_wizard FROM nick WHERE ID = 15")), "Sala 11|wiz|3");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Modificato, SET7, MODO2, SIC, MODO4, nome, ID_clone FROM attive WHERE ID = 2")),
              QStringList{"2|Pg||010101010101|S||L'entrata|K1"});
    EXPECT_EQ(count(QStringLiteral("logiche_HW")), 0);
    EXPECT_EQ(count(QStringLiteral("attive")), 2);
}

TEST_F(ModuleSave, MarksTheLinksTheModuleReceives) {
    addPoints(QStringLiteral("51010B"), 1, 1, 16);
    addSettings(QStringLiteral("51010B"), 1);
    const char* links[][2] = {{"51010B/1", "52020B/3"}, {"52020B/1", "51010B/3"}, {"51010B/9", "51010B/2"}, {"510111/1", "52020B/1"}};
    int id = 0;
    for (const auto& l : links)
        exec(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX) VALUES (?, '', ?, ?)"),
             {++id, QString::fromLatin1(l[0]), QString::fromLatin1(l[1])});
    LEGGI_MODULO(QStringLiteral("51010B"));
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("51010B")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID || ':' || PROG FROM associazioni ORDER BY ID")), (QStringList{"1:Pg", "2:", "3:Pg", "4:"}));
    EXPECT_EQ(one(QStringLiteral("SELECT Modificato FROM attive")), "Pg");
}

TEST_F(ModuleSave, PointsBeyondTheStoredRowsGetRowsOfTheirOwn) {
    addPoints(QStringLiteral("51010B"), 1, 1, 8);
    addSettings(QStringLiteral("51010B"), 1);
    addPoints(QStringLiteral("52020B"), 2, 9, 1);
    LEGGI_MODULO(QStringLiteral("51010B"));
    NUMERO_PUNTI = 10;
    for (size_t i = 9; i <= 10; ++i) {
        CODICE_PUNTI[i] = QStringLiteral("51010B");
        CAMPO_PUNTI[i] = QString::number(i);
    }
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("51010B")));
    EXPECT_EQ(pointRows(QStringLiteral("51010B")), "1|1|1|- 2|1|2|- 3|1|3|- 4|1|4|- 5|1|5|- 6|1|6|- 7|1|7|- 8|1|8|- 10|1|9|0 11|1|10|1");
}

TEST_F(ModuleSave, CellEdItemRoundTripsAndASecondSaveStoresTheSame) {
    struct Case {
        const char* code;
        const char* set;
        const char* stored;
        const char* reloaded;
    } cases[] = {
        {"510105", "  0ED", "128ED", "0ED"}, {"520214", "  5ED", "133ED", "5ED"}, {"53030B", "127ED", "255ED", "127ED"},
        {"540417", "200ED", "255ED", "127ED"}, {"550512", "  5ED", "  5ED", "  5ED"}, {"560616", "  5EC", "  5EC", "  5EC"},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        newModule(code, 8);
        SET_MODULO[2] = QString::fromLatin1(c.set);
        ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(code));
        EXPECT_EQ(SET_MODULO[2], QString::fromLatin1(c.set));  // the buffer keeps the value set
        ESITO_MODULO = QStringLiteral("MODULO_ESISTENTE");
        ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(code));
        EXPECT_EQ(one(QStringLiteral("SELECT SET2 FROM attive WHERE Codice = ?"), {code}), QString::fromLatin1(c.stored));
        LEGGI_MODULO(code);
        EXPECT_EQ(SET_MODULO[2], QString::fromLatin1(c.reloaded));
        ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(code));
        EXPECT_EQ(one(QStringLiteral("SELECT SET2 FROM attive WHERE Codice = ?"), {code}), QString::fromLatin1(c.stored));
    }
}

TEST_F(ModuleSave, RefusedOrFailedSavesWriteNothingAndSaySo) {
    addPoints(QStringLiteral("51010B"), 1, 1, 8);
    addSettings(QStringLiteral("51010B"), 1);
    const QStringList before = rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive"));

    // Loaded as existing, rows gone since.
    newModule(QStringLiteral("52020B"), 8);
    ESITO_MODULO = QStringLiteral("MODULO_ESISTENTE");
    EXPECT_FALSE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("52020B")));
    EXPECT_EQ(APERTURA_CONSENTITA, "NO");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().back().prompt, TESTOL[341]);
    EXPECT_EQ(dialogs.messages().back().title, TESTOL[342]);

    // A point count the lists cannot hold, or none at all.
    for (int n : {0, 256}) {
        APERTURA_CONSENTITA.clear();
        newModule(QStringLiteral("52020B"), 8);
        NUMERO_PUNTI = n;
        EXPECT_FALSE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("52020B"))) << n;
        EXPECT_EQ(APERTURA_CONSENTITA, "NO");
    }

    // The store fails after the point rows were written: they are taken back too.
    exec(QStringLiteral("CREATE TRIGGER no_settings BEFORE INSERT ON attive BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    APERTURA_CONSENTITA.clear();
    newModule(QStringLiteral("52020B"), 16);
    EXPECT_FALSE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("52020B")));
    EXPECT_EQ(APERTURA_CONSENTITA, "NO");
    EXPECT_TRUE(dialogs.messages().back().prompt.contains(QStringLiteral("disk full")));
    EXPECT_EQ(dialogs.messages().size(), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive")), before);
    EXPECT_EQ(count(QStringLiteral("logiche_HW")), 0);
}

// Rows of another module on the number a save would take: settings rows of modules without
// points (as older files and generated projects have them) and their logic rows.
TEST_F(ModuleSave, NeverWritesOverTheSettingsOrLogicOfAnotherModule) {
    addPoints(QStringLiteral("51010B"), 1, 1, 8);
    addSettings(QStringLiteral("51010B"), 1);
    addSettings(QStringLiteral("52022A"), 2, QStringLiteral("  2A1"), QStringLiteral("Touch"));  // no point rows
    addSettings(QStringLiteral("53032E"), 3, QStringLiteral("  2A1"), QStringLiteral("Slave"));
    addLogic(QStringLiteral("53032E"), 3);
    const QString altri = QStringLiteral("SELECT ID, Codice, nome FROM attive WHERE Codice IN ('52022A', '53032E') ORDER BY ID");
    const QStringList prima = rows(altri);

    // A new module takes a number no module holds.
    newModule(QStringLiteral("54040B"), 16);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("54040B")));
    EXPECT_EQ(ID_MODULO, "4");
    EXPECT_EQ(one(QStringLiteral("SELECT DISTINCT n_ins FROM nick WHERE codice = '54040B'")), "4");
    EXPECT_EQ(rows(altri), prima);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Codice FROM logiche_HW")), QStringList{"3|53032E"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Codice, count(*), min(ID) FROM attive GROUP BY Codice ORDER BY Codice")),
              (QStringList{"51010B|1|1", "52022A|1|2", "53032E|1|3", "54040B|1|4"}));

    // A module with settings but no points, saved from its editor, keeps its own row and number.
    newModule(QStringLiteral("52022A"), 8);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("52022A")));
    EXPECT_EQ(ID_MODULO, "2");
    EXPECT_EQ(one(QStringLiteral("SELECT DISTINCT n_ins FROM nick WHERE codice = '52022A'")), "2");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, nome FROM attive WHERE Codice = '52022A'")), QStringList{"2|Cucina"});

    // Its own row on a number whose points are another module's: the row moves to a free number.
    addSettings(QStringLiteral("55052A"), 20, QStringLiteral("  2A1"), QStringLiteral("Touch 2"));
    addPoints(QStringLiteral("56060B"), 20, 200, 8);
    newModule(QStringLiteral("55052A"), 8);
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("55052A")));
    EXPECT_EQ(ID_MODULO, "21");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM attive WHERE Codice = '55052A'")), QStringList{"21"});

    // An existing module whose number another module's settings hold (a damaged file): refused,
    // nothing written.
    addSettings(QStringLiteral("57072A"), 30);
    addPoints(QStringLiteral("58080B"), 30, 300, 8);
    const QStringList tutto = rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID"));
    LEGGI_MODULO(QStringLiteral("58080B"));
    APERTURA_CONSENTITA.clear();
    const auto messaggi = dialogs.messages().size();
    EXPECT_FALSE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("58080B")));
    EXPECT_EQ(APERTURA_CONSENTITA, "NO");
    ASSERT_EQ(dialogs.messages().size(), messaggi + 1);
    EXPECT_TRUE(dialogs.messages().back().prompt.contains(QStringLiteral("57072A")));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")), tutto);
}

} // namespace

// The bus addresses a module by its number: a new module is never stored beside a live module of
// another code on it, however the caller came (the check every adding road ends in).
TEST_F(ModuleSave, ANewModuleOnANumberALiveModuleHoldsIsRefused) {
    TESTOL[51] = QStringLiteral("Codice già in uso in questo progetto");
    addPoints(QStringLiteral("001411"), 1, 1, 8);
    addSettings(QStringLiteral("001411"), 1);
    addPoints(QStringLiteral("0020ff"), 2, 100, 8);  // a deleted slot, its mark in lower case
    addPoints(QStringLiteral("00a411"), 3, 200, 8);  // a code typed in lower case long ago
    addSettings(QStringLiteral("00a411"), 3);
    addSettings(QStringLiteral("003011"), 4);        // a module kept with its settings, no points
    const struct {
        const char* codice;
        bool salvato;
    } casi[] = {
        {"001415", false},  // another type on a live number
        {"00A411", false},  // the same type spelt otherwise: the save would add it beside
        {"00A415", false},  // the number in another letter case
        {"003015", false},  // the number of a module kept without points
        {"002011", true},   // a deleted slot's number is free
        {"001411", true},   // the module itself, saved again
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        dialogs.clear();
        APERTURA_CONSENTITA.clear();
        const QStringList prima =
            rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID"));
        if (codice == QLatin1String("001411")) LEGGI_MODULO(codice);
        else newModule(codice, 8);
        EXPECT_EQ(AGGIUNGI_MODIFICA_MODULO(codice), c.salvato);
        if (c.salvato) continue;
        EXPECT_EQ(APERTURA_CONSENTITA, "NO");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[51]);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")), prima);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT codice FROM nick ORDER BY codice")),
              (QStringList{"001411", "002011", "0020ff", "00a411"}));
}
