// The clone written into the project and a zone's clones deleted again, each as one change: what
// lands in every table, and a failure in the middle that leaves the file as it was.

#include "clona_fixture.h"

#include "climate/clona_piano.h"
#include "climate/pid_load.h"
#include "climate/pid_save.h"
#include "links/point_reach.h"
#include "store/texts_extra.h"

using namespace climate;
using clonatest::digitato;

namespace {

class EseguiClone : public clonatest::ProgettoClone {
protected:
    std::vector<ModelloClone> modelli() {
        return {{kRele, QStringLiteral("Luci camera"), digitato("1A0111")}, {kDimmer, QStringLiteral("Dimmer camera"), digitato("1A0205")}};
    }
    const ZonaClone camera{QStringLiteral("3"), QStringLiteral("Camera 003")};

    // The links of the modules given, as RX|TX|PROG1|PROG2 in ID order.
    QStringList linkDi(const QString& a, const QString& b) {
        return righe(QStringLiteral("SELECT identificativoRX, identificativoTX, PROG1, PROG2 FROM associazioni WHERE substr(identificativoRX,1,6) "
                                    "IN (?, ?) OR substr(identificativoTX,1,6) IN (?, ?) ORDER BY ID"),
                     {a, b, a, b});
    }
    QStringList messaggi() {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
};

TEST_F(EseguiClone, TheClonesTheirLinksAndTheZoneMarkAreWrittenAndDeletedAgain) {
    collegamenti();
    // Each link keeps the row of its commanding point, as the link editor stores it.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = (SELECT n.ID FROM nick n WHERE n.codice = "
                                              "substr(identificativoTX,1,6) AND n.campo = IN_TX)"));
    const QStringList linkModelli = linkDi(kRele, kDimmer);
    ASSERT_TRUE(CLONA_ZONA(modelli(), camera, false));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << messaggi().join('\n').toStdString();

    // Modules: settings and marks, points, logic groups.
    EXPECT_EQ(righe(QStringLiteral("SELECT Codice, nome, SET1, SET3, MODO1, MODO2, SIC, MODO4, ifnull(MODO5,''), ID_clone, Modificato FROM attive "
                                   "WHERE ID_clone <> '' ORDER BY ID")),
              (QStringList{"1A0111|Luci camera COPIA Camera 003|  1A0|  3A2|G|010101010101|S|BLOCCATO||3|Pg",
                           "1A0205|Dimmer camera COPIA Camera 003|  1A0|  3A2|G|010101010101|S|BLOCCATO||3|Pg"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT campo, nick, testo, S1 FROM nick WHERE codice = '1A0111' AND campo IN ('1','3','11') ORDER BY ID")),
              (QStringList{"1|Luci camera p1 Camera 003|nota 1| 11C0", "3||nota 3| 11C0", "11|Luci camera p11 Camera 003|nota 11| 11C0"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '1A0205'")), QStringList{"10"});
    EXPECT_EQ(righe(QStringLiteral("SELECT GRUPPI1, NOME1, GRUPPI2 FROM logiche_HW WHERE Codice = '1A0111'")),
              QStringList{"3|NotteCamera 003|1"});
    // The templates stay templates, unlocked.
    EXPECT_EQ(righe(QStringLiteral("SELECT Codice, MODO5, ifnull(MODO4,'') FROM attive WHERE MODO5 <> '' ORDER BY Codice")),
              (QStringList{"0A0111|Camera tipo|", "0A0205|Camera tipo|"}));

    // Links: each template link once more, its ends moved, its strings made for the clone.
    const QStringList cloni = righe(QStringLiteral("SELECT identificativoRX, OUT_RX, identificativoTX, IN_TX, PROG, NOME_VOCALE, "
                                                  "ifnull(num_wizard,''), ifnull(VOC,'') FROM associazioni WHERE ID > 8 ORDER BY ID"));
    EXPECT_EQ(cloni, (QStringList{"1A0205/1|1|1A0111/1|1|Pg|Luce soffitto||", "1A0111/1|1|0B0111/2|2|Pg|||",
                                  "1A0111/2|2|FFFEFF/3|3|Pg|||", "1A0111/3|3|0B0111/4|4|Pg|||", "1A0111/4|4|0B0111/4|4|Pg|||",
                                  "1A0111/5|5|0B0111/4|4|Pg|||", "0C0111/1|1|1A0111/2|2|Pg|||"}));
    // The strings carry the module numbers: the clone's are the template's with the numbers moved.
    const QStringList nuovi = linkDi(QStringLiteral("1A0111"), QStringLiteral("1A0205"));
    ASSERT_EQ(nuovi.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const QStringList t = linkModelli[i].split('|');
        const QStringList c = nuovi[i].split('|');
        auto sposta = [](QString s) { return s.replace("0A01", "1A01").replace("0A02", "1A02"); };
        if (i != 2) {
            EXPECT_EQ(c[2], sposta(t[2]));  // the gateway link's channel number changed too
        }
        EXPECT_EQ(c[3], sposta(t[3]));
        EXPECT_FALSE(c[2].isEmpty());
    }
    EXPECT_NE(nuovi[2].split('|')[2], linkModelli[2].split('|')[2]);
    // notee: the row of the commanding point, the clone's own when it commands.
    EXPECT_EQ(righe(QStringLiteral("SELECT a.notee = n.ID FROM associazioni a JOIN nick n ON n.codice = substr(a.identificativoTX,1,6) "
                                   "AND n.campo = a.IN_TX WHERE a.ID > 8 ORDER BY a.ID")),
              QStringList(7, "1"));
    EXPECT_EQ(links::ZONE_ARRAY(2, 4), "*");
    EXPECT_EQ(righe(QStringLiteral("SELECT ris3 FROM zone WHERE ID = 3")), QStringList{"*"});

    // Deleting the zone's clones: exactly their modules and links go.
    const QStringList linkPrima = righe(QStringLiteral("SELECT * FROM associazioni WHERE ID <= 8 ORDER BY ID"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    ASSERT_TRUE(CANCELLA_ZONA_CLONATA(QStringLiteral("3")));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone <> ''")), QStringList{"0"});
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM nick WHERE substr(codice,1,4) IN ('1A01','1A02') AND substr(codice,5,2) <> 'FF'")),
              QStringList{"0"});
    // Left as emptied slots, as every module delete leaves them.
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*), max(nick) FROM nick WHERE codice IN ('1A01FF','1A02FF')")), QStringList{"22|"});
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM logiche_HW WHERE Codice = '1A0111'")), QStringList{"0"});
    EXPECT_EQ(righe(QStringLiteral("SELECT * FROM associazioni ORDER BY ID")).mid(0, 8), linkPrima.mid(0, 8));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"8"});
    // The outside relay lost a link it received: it must be programmed again; the keypad did not.
    EXPECT_EQ(righe(QStringLiteral("SELECT Codice, Modificato FROM attive WHERE Codice IN ('0B0111','0C0111') ORDER BY Codice")),
              (QStringList{"0B0111|", "0C0111|Pg"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT ifnull(ris3,'') FROM zone WHERE ID = 3")), QStringList{""});
    EXPECT_EQ(links::ZONE_ARRAY(2, 4), "");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A failure in the middle of either write: the store refuses one row (a trigger).
TEST_F(EseguiClone, AFailureHalfWayLeavesTheFileAsItWasWithAMessage) {
    collegamenti();
    const struct {
        const char* caso;
        const char* trigger;
    } clona[] = {
        {"second module's settings", "BEFORE INSERT ON attive WHEN NEW.Codice = '1A0205'"},
        {"second row of the RGB output", "BEFORE INSERT ON associazioni WHEN NEW.identificativoRX = '1A0111/4'"},
        {"the zone's mark", "BEFORE UPDATE ON zone"},
    };
    for (const auto& c : clona) {
        SCOPED_TRACE(c.caso);
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER guasto %1 BEGIN SELECT RAISE(ABORT, 'guasto'); END").arg(QLatin1String(c.trigger)));
        const auto prima = clonatest::tabelle(file);
        dialogs.clear();
        EXPECT_FALSE(CLONA_ZONA(modelli(), camera, false));
        EXPECT_EQ(clonatest::tabelle(file), prima);
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_CLONA_NON_ESEGUITO)));
        EXPECT_TRUE(dialogs.messages().back().prompt.contains("guasto"));
        store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER guasto"));
    }

    ASSERT_TRUE(CLONA_ZONA(modelli(), camera, false));
    const struct {
        const char* caso;
        const char* trigger;
    } cancella[] = {
        {"second clone's points", "BEFORE UPDATE ON nick WHEN OLD.codice = '1A0205'"},
        {"a link of the first clone", "BEFORE DELETE ON associazioni WHEN OLD.identificativoRX = '0C0111/1'"},
        {"the zone's mark", "BEFORE UPDATE ON zone"},
    };
    for (const auto& c : cancella) {
        SCOPED_TRACE(c.caso);
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER guasto %1 BEGIN SELECT RAISE(ABORT, 'guasto'); END").arg(QLatin1String(c.trigger)));
        const auto prima = clonatest::tabelle(file);
        dialogs.clear();
        EXPECT_FALSE(CANCELLA_ZONA_CLONATA(QStringLiteral("3")));
        EXPECT_EQ(clonatest::tabelle(file), prima);
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_CLONA_ZONA_NON_ELIMINATA)));
        store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER guasto"));
    }
    EXPECT_TRUE(CANCELLA_ZONA_CLONATA(QStringLiteral("3")));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"8"});
}

TEST_F(EseguiClone, AZoneClonedTwiceGetsASecondSetAndLosesBothAtItsDelete) {
    collegamenti();
    ASSERT_TRUE(CLONA_ZONA(modelli(), camera, false));
    ASSERT_TRUE(CLONA_ZONA({{kRele, QStringLiteral("Luci camera"), digitato("2B0111")}, {kDimmer, QStringLiteral("Dimmer camera"), digitato("2B0205")}},
                           camera, false));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"4"});
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"22"});
    // Another zone's clones are not touched by this zone's delete.
    ASSERT_TRUE(CLONA_ZONA({{kRele, QStringLiteral("Luci camera"), digitato("3C0111")}, {kDimmer, QStringLiteral("Dimmer camera"), digitato("3C0205")}},
                           {QStringLiteral("5"), QStringLiteral("Bagno 004")}, false));
    ASSERT_TRUE(CANCELLA_ZONA_CLONATA(QStringLiteral("3")));
    EXPECT_EQ(righe(QStringLiteral("SELECT Codice FROM attive WHERE ID_clone <> '' ORDER BY Codice")), (QStringList{"3C0111", "3C0205"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"15"});
    // An empty mark deletes nothing.
    EXPECT_TRUE(CANCELLA_ZONA_CLONATA(QString()));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive")), QStringList{"6"});
}

// A row that names its commanding point by the point's row (notee) names, in the clone, the
// clone's own point of the same field: a climate function reading a relay's output 1 is sent as
// "module/1", as a reading of input 1 is, and only that row tells them apart.
class CloneDiFunzione : public EseguiClone {
protected:
    static constexpr const char* kPid = "0A0375";         // template with the climate function
    static constexpr const char* kTermostato = "0E0211";  // template relay whose output 1 the function reads

    void SetUp() override {
        EseguiClone::SetUp();
        modulo(kTermostato, QStringLiteral("Termostato camera"), QStringLiteral("Camera tipo"), 12, false);
        modulo(kPid, QStringLiteral("Clima camera"), QStringLiteral("Camera tipo"), 43, false);
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET tipologia = 'CALCOLO_PID', nick = 'Clima camera' "
                                                  "WHERE codice = ? AND campo = '43'"), {QString::fromLatin1(kPid)});
    }
    int riga(const QString& codice, int campo) {
        return righe(QStringLiteral("SELECT ID FROM nick WHERE codice = ? AND campo = ?"), {codice, QString::number(campo)}).value(0).toInt();
    }
    climate::FunzionePid funzione(const QString& codice) {
        return {codice, 35, QString::number(riga(codice, 43)), QStringLiteral("Clima camera")};
    }
    // The function of the template saved as the climate window saves it: it reads the second
    // relay's output 1, which no other link reaches, and takes an outside key as setter.
    void salvaFunzione() {
        climate::SalvataggioPid s;
        s.funzione = funzione(QString::fromLatin1(kPid));
        s.lettura = riga(QString::fromLatin1(kTermostato), 9);
        s.impostazione = riga(QString::fromLatin1(kTastiera), 5);
        s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
        s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
        ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);
    }
    std::vector<ModelloClone> conFunzione() {
        return {{kRele, QStringLiteral("Luci camera"), digitato("1A0111")},
                {kTermostato, QStringLiteral("Termostato camera"), digitato("1E0211")},
                {kPid, QStringLiteral("Clima camera"), digitato("1A0375")}};
    }
};

TEST_F(CloneDiFunzione, EachCopiedRowNamesTheClonesOwnPointOfTheFieldItsTemplateRowNamed) {
    collegamenti();
    salvaFunzione();
    const QString rele = QString::fromLatin1(kRele);
    // A comparator on the outside relay whose level setter is the template's output 2, sent as its
    // field + 8; a key held on the template's input 3 (event 11).
    collega(QString::fromLatin1(kFuori), 9, QString::fromLatin1(kTastiera), 6, QStringLiteral("010000000"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '004' WHERE ID = (SELECT max(ID) FROM associazioni)"));
    collega(QString::fromLatin1(kFuori), 9, rele, 18, QStringLiteral("01000000R"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '003', notee = ? WHERE ID = (SELECT max(ID) FROM associazioni)"),
                               {riga(rele, 10)});
    collega(QString::fromLatin1(kFuori), 3, rele, 11);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = ? WHERE ID = (SELECT max(ID) FROM associazioni)"), {riga(rele, 3)});
    // A link from the gateway's channel 7 keeping its channel's row; one keeping none.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = (SELECT ID FROM nick WHERE codice = 'FFFEFF' AND campo = '7') "
                                              "WHERE identificativoTX = 'FFFEFF/7'"));

    ASSERT_TRUE(CLONA_ZONA(conFunzione(), camera, false)) << messaggi().join('\n').toStdString();
    const QString cloneRele = QStringLiteral("1A0111");
    const QString cloneTermostato = QStringLiteral("1E0211");
    const QString clonePid = QStringLiteral("1A0375");
    const struct {
        const char* caso;
        QString rx, tx;
        QString notee;  // what the copy keeps
    } casi[] = {
        {"the function's reading rows", clonePid + "/35", cloneTermostato + "/1", QString::number(riga(cloneTermostato, 9))},
        {"the setting rows, from the outside key", clonePid + "/35", "0B0111/5", QString::number(riga(QStringLiteral("0B0111"), 5))},
        {"the comparator's setter row", "0C0111/9", cloneRele + "/18", QString::number(riga(cloneRele, 10))},
        {"the key held on input 3", "0C0111/3", cloneRele + "/11", QString::number(riga(cloneRele, 3))},
        {"the zone's gateway channel", cloneRele + "/2", "FFFEFF/3", QString::number(riga(QStringLiteral("FFFEFF"), 3))},
        {"a link that kept no row", cloneRele + "/1", "0B0111/2", QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(righe(QStringLiteral("SELECT DISTINCT ifnull(notee,'') FROM associazioni WHERE identificativoRX = ? AND identificativoTX = ?"),
                        {c.rx, c.tx}),
                  QStringList{c.notee});
    }
    // The clone's output 1 is read by its function and nothing else: its name is held, as the
    // template's is; its input 1 is linked by nothing.
    for (const QString& codice : {QString::fromLatin1(kTermostato), cloneTermostato}) {
        SCOPED_TRACE(codice.toStdString());
        EXPECT_EQ(links::PUNTI_RAGGIUNTI(codice).punti, QSet<qint64>{9});
    }
    // The climate window takes the clone's output as the function's reading point.
    EXPECT_EQ(climate::LEGGI_FUNZIONE_PID(funzione(clonePid)).lettura.riga, QString::number(riga(cloneTermostato, 9)));
}

// A template row whose notee names no point its number can come from (a row gone, another
// module's): the clone cannot tell which point of its own to name, says so and writes nothing.
TEST_F(CloneDiFunzione, ARowWhosePointCannotBeToldStopsTheCloneWithItsName) {
    collegamenti();
    salvaFunzione();
    const QString lettura = righe(QStringLiteral("SELECT min(ID) FROM associazioni WHERE identificativoRX = '0A0375/35'")).value(0);
    for (const QVariant& notee : {QVariant(99999), QVariant(riga(QString::fromLatin1(kFuori), 9))}) {
        SCOPED_TRACE(notee.toString().toStdString());
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = ? WHERE ID = ?"), {notee, lettura});
        const auto prima = clonatest::tabelle(file);
        dialogs.clear();
        EXPECT_FALSE(CLONA_ZONA(conFunzione(), camera, false));
        EXPECT_TRUE(clonatest::tabelle(file) == prima) << "nothing written";
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString detto = dialogs.messages().back().prompt;
        EXPECT_TRUE(detto.contains(QStringLiteral("0A0375/35")) && detto.contains(QStringLiteral("0E0211/1")) && detto.contains(notee.toString()))
            << detto.toStdString();
    }
}

} // namespace
