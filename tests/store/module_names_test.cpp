// The list of the columns that name a module, against the whole file. On a project where every
// column the list gives names one module or another, one of them stored in small letters as a
// merge keeps it, each module is replaced, deleted in its editor and deleted with its cloned
// zone; every cell of every table is then read: after a replacement none names the old code,
// after a deletion none names the deleted one but what the list keeps, and a module entered on
// that code afterwards stores what one entered on a fresh code stores. A column that names a module and is not in the list fails the walk by its name.

#include "climate/clona_piano.h"
#include "infrared/ir_project_fixture.h"
#include "infrared/ir_project.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_lists.h"
#include "links/point_updates.h"
#include "links/wizard_objects.h"
#include "logic/scenario_generation.h"
#include "moduleeditor/replace_delete.h"
#include "platform/database.h"
#include "project/module_save.h"
#include "project/preprogramming.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/module_names.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "voice/voice_table.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

using store::AllaCancellazione;
using store::ColonnaCheNomina;
using store::ComeNomina;

// Every cell of the file that holds `testo` (any letter case): "table.column" -> the cells.
std::map<QString, QStringList> celleCon(const QString& path, const QString& testo) {
    std::map<QString, QStringList> trovate;
    platform::Database db;
    db.OpenDatabase(path);
    QStringList tabelle;
    for (auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
         !rs->Eof(); rs->MoveNext())
        tabelle << rs->Fields(0).toString();
    for (const QString& t : tabelle) {
        QStringList colonne;
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {t}); !rs->Eof(); rs->MoveNext())
            colonne << rs->Fields(0).toString();
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(t)); !rs->Eof(); rs->MoveNext())
            for (int c = 0; c < rs->FieldCount(); ++c) {
                const QString v = rs->Fields(c).toString();
                if (v.contains(testo, Qt::CaseInsensitive)) trovate[t + QLatin1Char('.') + colonne.value(c)] << v;
            }
    }
    return trovate;
}

const ColonnaCheNomina* nellaLista(const QString& colonna) {
    for (const ColonnaCheNomina& c : store::COLONNE_CHE_NOMINANO_UN_MODULO())
        if (colonna.compare(QLatin1String(c.tabella) + QLatin1Char('.') + QLatin1String(c.colonna), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The columns of the file that name module number `numero` and have no row in the list.
QStringList colonneFuoriLista(const QString& path, const QString& numero) {
    QStringList fuori;
    for (const auto& [colonna, celle] : celleCon(path, numero))
        if (!nellaLista(colonna)) fuori << colonna;
    return fuori;
}

// Every table of the file, each row with `codice` (any letter case) written as "@".
QMap<QString, QStringList> tabelleSenza(const QString& path, const QString& codice) {
    QMap<QString, QStringList> t = testsupport::tablesOf(path);
    const QRegularExpression re(QRegularExpression::escape(codice), QRegularExpression::CaseInsensitiveOption);
    for (QStringList& righe : t)
        for (QString& r : righe) r.replace(re, QStringLiteral("@"));
    return t;
}

// A module stored as its editor stores a new one: its type's layout, a name, `ritocco` on the
// buffer before the save.
void modulo(const QString& codice, const QString& nome, const std::function<void()>& ritocco = {}) {
    store::SVUOTA_MODULO_NUOVO();
    store::MODULO_CORRENTE = codice;
    store::TIPO_MODULO = codice.mid(4, 2);
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    if (!shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO)) shell::CARICA_PUNTI_64(QStringLiteral("DALI"));
    store::NOME_MODULO = nome;
    if (ritocco) ritocco();
    ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(codice));
}

void esegui(const QString& sql, const platform::Bindings& v = {}) { store::DB_PROGETTO.Execute(sql, v); }

// A link from point `in` of `tx` to output `out` of `rx`, stored by the link store with its strings.
void collega(const QString& tx, int in, const QString& rx, int out) {
    links::azzera_per_link();
    links::LINK_IDENTIFICATIVO_RX = rx + QLatin1Char('/') + QString::number(out);
    links::LINK_OUT_RX = QString::number(out);
    links::LINK_IDENTIFICATIVO_TX = tx + QLatin1Char('/') + QString::number(in);
    links::LINK_IN_TX = QString::number(in);
    links::LINK_MODO = QStringLiteral("000000001");
    links::LINK_ON = QStringLiteral("251");
    links::LINK_OFF = QStringLiteral("9");
    QString w = QStringLiteral("0"), o = QStringLiteral("0");
    links::AGGIUNGI_LINK(w, o);
}

// The modules the walk takes one at a time, each the clone of a zone of its own. Their numbers
// hold letters on both sides, so that no other value of the file reads as one of them.
struct Soggetto {
    const char* codice;
    const char* fresco;  // a code of the same type on no row
    int zona;
};
const Soggetto kSoggetti[] = {
    {"5E3D11", "5F0E11", 1},  // older relay: hosts a scenario, links both ways and to itself, logic, voice
    {"5D2C71", "5F1E71", 2},  // newer relay: extended strings at both ends
    {"5C4B07", "5F2E07", 3},  // infrared emitter with its codes
    {"5B6A69", "5F3E69", 4},  // multiple dimmer: a DALI lamp follows its channel
    {"5A7C52", "5F4E52", 5},  // voice gateway: its own voice row
    {"5f6a11", "5F5E11", 6},  // older relay stored in small letters, as a merge keeps the other project's spelling:
                              // hosts a scenario, links both ways, logic; the editor and the zone hold it as stored
};

// What the walk does to a module.
struct Passo {
    const char* nome;
    bool sostituzione;
    // Done on the open project; the new code for a replacement.
    void (*fai)(const Soggetto&, const QString& nuovo);
};
const Passo kPassi[] = {
    {"replaced in its editor", true,
     [](const Soggetto& s, const QString& nuovo) {
         store::MODULO_CORRENTE = QLatin1String(s.codice);
         store::LEGGI_MODULO(store::MODULO_CORRENTE);
         ASSERT_TRUE(moduleeditor::SOSTITUISCI_MODULO_E_LINK(QLatin1String(s.codice), nuovo));
     }},
    {"deleted in its editor", false,
     [](const Soggetto& s, const QString&) { ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(QLatin1String(s.codice))); }},
    {"deleted with its cloned zone", false,
     [](const Soggetto& s, const QString&) { ASSERT_TRUE(climate::CANCELLA_ZONA_CLONATA(QString::number(s.zona))); }},
};

class ColonneCheNominano : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
    }
    void TearDown() override {
        links::setConfermaWizz({});
        infrared::CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }

    // The project every step starts from, made by the program's own routines.
    QString progetto() {
        const QString file = testsupport::openNewProject(QStringLiteral("Nomi"));
        modulo(QStringLiteral("00A111"), QStringLiteral("Tasti"));
        modulo(QStringLiteral("00C105"), QStringLiteral("Dimmer"));
        modulo(QStringLiteral("00D371"), QStringLiteral("Forno"));
        modulo(QStringLiteral("00704E"), QStringLiteral("Gateway DALI"));
        modulo(QStringLiteral("5E3D11"), QStringLiteral("Quadro"), [] {
            store::GRUPPI_LOGICA[1] = QStringLiteral("00000011");
            store::AZIONE_LOGICA[1] = QStringLiteral("00000000000000001");
            store::NOME_LOGICA[1] = QStringLiteral("Gruppo");
        });
        modulo(QStringLiteral("5D2C71"), QStringLiteral("Cucina"));
        modulo(QStringLiteral("5C4B07"), QStringLiteral("Soggiorno"));
        modulo(QStringLiteral("5B6A69"), QStringLiteral("Dimmer DALI"));
        modulo(QStringLiteral("5A7C52"), QStringLiteral("Voce"));
        modulo(QStringLiteral("5F6A11"), QStringLiteral("Ingresso"), [] {
            store::GRUPPI_LOGICA[1] = QStringLiteral("00000101");
            store::AZIONE_LOGICA[1] = QStringLiteral("00000000000000010");
            store::NOME_LOGICA[1] = QStringLiteral("Ingresso");
        });
        if (HasFatalFailure()) return {};
        esegui(QStringLiteral("UPDATE nick SET nick = 'Luce sala', nome_vocale = 'luce sala' WHERE codice = '5E3D11' AND campo = '9'"));
        esegui(QStringLiteral("UPDATE nick SET nick = 'Luce cucina' WHERE codice = '5E3D11' AND campo = '10'"));
        esegui(QStringLiteral("UPDATE nick SET nick = 'Luce forno' WHERE codice = '00D371' AND campo = '9'"));
        esegui(QStringLiteral("UPDATE nick SET nick = 'Luce ingresso' WHERE codice = '5F6A11' AND campo = '9'"));
        esegui(QStringLiteral("UPDATE nick SET nick = 'Centrale' WHERE codice = '5A7C52' AND campo = '1'"));
        esegui(QStringLiteral("UPDATE nick SET nome_vocale = 'casa' WHERE codice = '5A7C52' AND campo = '1'"));
        esegui(QStringLiteral("UPDATE nick SET nick = 'Lampada', Spec = '11' WHERE codice = '00704E' AND campo = '1'"));
        // Links in every layout of strings, at both ends of the modules.
        collega(QStringLiteral("00A111"), 1, QStringLiteral("5E3D11"), 9);
        collega(QStringLiteral("5E3D11"), 1, QStringLiteral("00C105"), 9);
        collega(QStringLiteral("5E3D11"), 2, QStringLiteral("00D371"), 9);
        collega(QStringLiteral("5E3D11"), 3, QStringLiteral("5E3D11"), 10);
        collega(QStringLiteral("00A111"), 2, QStringLiteral("5D2C71"), 9);
        collega(QStringLiteral("5D2C71"), 1, QStringLiteral("00C105"), 10);
        collega(QStringLiteral("00A111"), 3, QStringLiteral("5F6A11"), 9);
        collega(QStringLiteral("5F6A11"), 1, QStringLiteral("00C105"), 11);
        // A scenario on each older relay's output, hosted there.
        const auto scenario = [](const QString& nome, const QString& uscita, const QString& ospite) {
            links::MODO_WIZARD = QStringLiteral("SCENARI");
            links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
            logic::RigheScenario righe(links::MODULI_SCENARI.size());
            for (size_t i = 1; i < links::MODULI_SCENARI.size(); ++i)
                if (links::MODULI_SCENARI[i][0].trimmed() == uscita) righe[i].on = true;
            logic::OggettoScenario oggetto;
            EXPECT_EQ(logic::SALVA_SCENARIO(links::MODO_WIZARD, nome, oggetto, links::MODULI_SCENARI, righe), logic::EsitoScenario::Salvato);
            EXPECT_EQ(oggetto.allocato, ospite);
        };
        scenario(QStringLiteral("Sera"), QStringLiteral("Luce sala"), QStringLiteral("5E3D11"));
        scenario(QStringLiteral("Entrata"), QStringLiteral("Luce ingresso"), QStringLiteral("5F6A11"));
        // The emitter's codes.
        infrared::EMETTITORE_CORRENTE = QStringLiteral("5C4B07");
        irtest::carica({{1, "Nord", "CN20", "1", "Imposta t° risca", "22", "22 gradi"},
                        {2, "Nord", "CN20", "1", "Imposta t° risca", "23", "23 gradi"}});
        EXPECT_EQ(infrared::AGGIUNGI_FUNZIONE(QStringLiteral("Imposta t° risca")), 2);
        // The module the other project spelled in small letters, as the merge keeps it: its rows,
        // its links' ends and strings, the host of its scenario.
        esegui(QStringLiteral("UPDATE nick SET codice = lower(codice) WHERE codice = '5F6A11'"));
        esegui(QStringLiteral("UPDATE attive SET Codice = lower(Codice) WHERE Codice = '5F6A11'"));
        esegui(QStringLiteral("UPDATE logiche_HW SET Codice = lower(Codice) WHERE Codice = '5F6A11'"));
        esegui(QStringLiteral("UPDATE wizz SET allocato = lower(allocato) WHERE allocato = '5F6A11'"));
        for (const char* lato : {"identificativoRX", "identificativoTX"})
            esegui(QStringLiteral("UPDATE associazioni SET %1 = lower(substr(%1, 1, 6)) || substr(%1, 7) WHERE substr(%1, 1, 6) = '5F6A11'")
                       .arg(QLatin1String(lato)));
        esegui(QStringLiteral("UPDATE associazioni SET PROG1 = replace(PROG1, '5F6A', '5f6a'), PROG2 = replace(PROG2, '5F6A', '5f6a')"));
        // Each module the clone of a zone of its own.
        for (const Soggetto& s : kSoggetti) {
            esegui(QStringLiteral("INSERT INTO zone (ID, nome, num, ris2, ris3) VALUES (?, ?, ?, '', '*')"),
                   {s.zona, QStringLiteral("Zona %1").arg(s.zona), QStringLiteral("00%1").arg(s.zona)});
            esegui(QStringLiteral("UPDATE attive SET ID_clone = ?, MODO4 = 'BLOCCATO' WHERE Codice = ?"), {s.zona, QLatin1String(s.codice)});
        }
        // The tables a programming run rebuilds before it sends anything.
        EXPECT_TRUE(voice::RICOSTRUISCI_VOCALI().riuscito);
        EXPECT_TRUE(project::AGGIUNGE_COLONNE());
        esegui(QStringLiteral("UPDATE attive SET Modificato = ''"));
        esegui(QStringLiteral("UPDATE associazioni SET PROG = ''"));
        store::DB_PROGETTO.Close();
        return file;
    }

    // A copy of the project opened as the program opens it.
    int copie = 0;
    QString copia(const QString& file) {
        const QString f = testsupport::openCopyAsAnotherProject(file, QStringLiteral("Copia%1").arg(++copie));
        EXPECT_FALSE(f.isEmpty());
        return f;
    }
    QStringList mostrati() const {
        QStringList m;
        for (const auto& d : dialogs.messages()) m << d.prompt;
        return m;
    }

    testsupport::DialogRecorder dialogs;
};

TEST_F(ColonneCheNominano, NoCellNamesAReplacedOrDeletedModuleButWhatTheListKeeps) {
    const QString file = progetto();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_FALSE(HasFailure());
    std::set<QString> coperte;  // the listed columns some module was named in before its step
    for (const Soggetto& s : kSoggetti) {
        const QString codice = QLatin1String(s.codice), numero = codice.left(4);
        // The replacement takes a free number of the same type, typed in capitals.
        const QString nuovo = (QStringLiteral("6") + codice.mid(1)).toUpper();
        for (const Passo& p : kPassi) {
            SCOPED_TRACE(codice.toStdString() + " " + p.nome);
            const QString f = copia(file);
            ASSERT_FALSE(f.isEmpty());
            EXPECT_EQ(colonneFuoriLista(f, numero), QStringList{}) << "columns that name the module and have no row in the list";
            for (const auto& [colonna, celle] : celleCon(f, numero)) coperte.insert(colonna.toLower());
            const QStringList lampadePrima = testsupport::queryRows(f, QStringLiteral("SELECT ID || '=' || Spec FROM nick WHERE tipologia = 'DALI' ORDER BY ID"));
            const QString oggettiVivi = QStringLiteral("SELECT count(*) FROM wizz WHERE stato IS NOT 'K'");
            const int oggettiPrima = testsupport::queryRows(f, oggettiVivi).value(0).toInt();
            dialogs.clear();
            p.fai(s, nuovo);
            if (HasFatalFailure()) return;

            if (p.sostituzione) {
                EXPECT_EQ(celleCon(f, numero), (std::map<QString, QStringList>{})) << "cells still naming the old module";
                EXPECT_EQ(mostrati(), QStringList{});
            } else {
                EXPECT_EQ(celleCon(f, codice), (std::map<QString, QStringList>{})) << "cells still naming the deleted module";
                for (const auto& [colonna, celle] : celleCon(f, numero)) {
                    const ColonnaCheNomina* c = nellaLista(colonna);
                    const bool tenuta = c && (c->cancellazione == AllaCancellazione::RestaComeSlot ||
                                              c->cancellazione == AllaCancellazione::OggettoCancellato);
                    EXPECT_TRUE(tenuta) << colonna.toStdString() << " keeps the number of the deleted module";
                    for (const QString& v : celle)
                        EXPECT_EQ(v.trimmed().toUpper(), store::CODICE_SLOT(codice).toUpper()) << colonna.toStdString();
                }
                // No lamp follows a channel that no module drives; the installer is told how many
                // lamps lost theirs, and how many hosted objects went.
                const std::set<int> pilotati = links::CANALI_DIMMER_PILOTATI();
                for (const QString& l : testsupport::queryRows(f, QStringLiteral("SELECT Spec FROM nick WHERE tipologia = 'DALI' AND "
                                                                                  "upper(substr(codice, 5, 2)) <> 'FF' AND Spec <> ''")))
                    EXPECT_TRUE(pilotati.count(l.toInt())) << "a lamp on channel " << l.toStdString();
                const QStringList lampadeDopo = testsupport::queryRows(f, QStringLiteral("SELECT ID || '=' || Spec FROM nick WHERE tipologia = 'DALI' ORDER BY ID"));
                int scollegate = 0;
                for (const QString& l : lampadePrima)
                    if (!l.endsWith(QLatin1Char('=')) && lampadeDopo.contains(l.section(QLatin1Char('='), 0, 0) + QLatin1Char('='))) ++scollegate;
                const int oggetti = oggettiPrima - testsupport::queryRows(f, oggettiVivi).value(0).toInt();
                QStringList detti;
                if (scollegate) detti << store::TESTO_EXTRA(store::EXTRA_DALI_LAMPADE_SCOLLEGATE).arg(scollegate);
                if (oggetti) detti << store::TESTO_EXTRA(store::EXTRA_OGGETTI_OSPITE_CANCELLATO).arg(oggetti);
                EXPECT_EQ(mostrati(), detti);
            }

            // A module entered on the code now (in capitals, as the entry box writes it) stores what
            // one entered on a fresh code stores.
            modulo(codice.toUpper(), QStringLiteral("Nuovo"));
            const QMap<QString, QStringList> sulVecchio = tabelleSenza(f, codice);
            const QString g = copia(file);
            p.fai(s, nuovo);
            modulo(QLatin1String(s.fresco), QStringLiteral("Nuovo"));
            if (HasFatalFailure()) return;
            const QMap<QString, QStringList> sulFresco = tabelleSenza(g, QLatin1String(s.fresco));
            EXPECT_EQ(sulVecchio.keys(), sulFresco.keys());
            for (auto t = sulFresco.begin(); t != sulFresco.end(); ++t)
                EXPECT_EQ(sulVecchio.value(t.key()), t.value()) << "table " << t.key().toStdString() << " of the module entered on "
                                                                << codice.toStdString();
            store::DB_PROGETTO.Close();
        }
    }
    // Every column the list names a module by was met naming one, and every derived table: the
    // walk covers the list.
    for (const ColonnaCheNomina& c : store::COLONNE_CHE_NOMINANO_UN_MODULO()) {
        const QString tabella = QString::fromLatin1(c.tabella).toLower();
        const QString nome = tabella + QLatin1Char('.') + QString::fromLatin1(c.colonna).toLower();
        if (c.come == ComeNomina::Derivata) {
            EXPECT_TRUE(std::any_of(coperte.begin(), coperte.end(), [&](const QString& k) { return k.startsWith(tabella + QLatin1Char('.')); }))
                << tabella.toStdString() << " named no module of the walk";
        } else if (c.come == ComeNomina::Codice || c.come == ComeNomina::Punto || c.come == ComeNomina::NumeroInStringa) {
            EXPECT_TRUE(coperte.count(nome)) << nome.toStdString() << " named no module of the walk";
        }
    }
}

// The walk's own check: a column that names a module without a row in the list is named.
TEST_F(ColonneCheNominano, AColumnThatNamesAModuleWithoutARowIsNamed) {
    const QString file = testsupport::openNewProject(QStringLiteral("Gemelli"));
    modulo(QStringLiteral("5E3D11"), QStringLiteral("Quadro"));
    modulo(QStringLiteral("00A111"), QStringLiteral("Tasti"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(colonneFuoriLista(file, QStringLiteral("5E3D")), QStringList{});
    esegui(QStringLiteral("ALTER TABLE attive ADD COLUMN modulo_gemello text"));
    esegui(QStringLiteral("UPDATE attive SET modulo_gemello = '5e3d11' WHERE Codice = '00A111'"));
    EXPECT_EQ(colonneFuoriLista(file, QStringLiteral("5E3D")), QStringList{"attive.modulo_gemello"});
}

} // namespace
