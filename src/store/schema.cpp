#include "store/schema.h"

#include "platform/paths.h"
#include "platform/dialogs.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/project_open.h"
#include "store/texts_extra.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace store {

const std::vector<QString>& STATEMENTS_CREAZIONE() {
    static const std::vector<QString> s{
        QStringLiteral("Create TABLE preferenze(ID integer NOT NULL, n_ins integer, parametro text(50), valore text(50))"),
        QStringLiteral("Create TABLE nick(ID long NOT NULL, n_ins integer, codice text(6), campo text(6), numero_filo text(6), "
                       "tipologia text(30), Ing text(1), Usc text(1), Spec text(1), Proj text(1), Ris text(1), _and text(10), "
                       "reciproci text(10), S1 text(5), S2 text(5), S3 text(5), S4 text(5), S5 text(5), S6 text(5), "
                       "nick text(50), testo text(64))"),
        QStringLiteral("Create TABLE attive(ID long NOT NULL, Codice text(8), Modificato text(5), SET1 text(5), SET2 text(5), "
                       "SET3 text(5), SET4 text(5), SET5 text(5), SET6 text(5), SET7 text(5), SET8 text(5), TIPO text(5), "
                       "MODO1 text(2), MODO2 text(12), SIC text(2), MODO4 text(10), MODO5 text(10), nome text(50))"),
        QStringLiteral("Create TABLE logiche_HW(ID long NOT NULL, Codice text(8), Modificato text(5), GRUPPI1 text(48), "
                       "AZIONE1 text(17), NOME1 text(16), GRUPPI2 text(48), AZIONE2 text(17), NOME2 text(16), "
                       "GRUPPI3 text(48), AZIONE3 text(17), NOME3 text(16), GRUPPI4 text(48), AZIONE4 text(17), "
                       "NOME4 text(16), ANDOR text(8))"),
        QStringLiteral("Create TABLE associazioni(ID long NOT NULL, PROG text(2), identificativoRX text(10), OUT_RX text(6), "
                       "identificativoTX text(10), IN_TX text(6), opzione text(2), modo_ text(10), on_ text(3), "
                       "off_ text(3), tempo_on1 text(3), tempo_on2 text(3), tempo_off1 text(3), tempo_off2 text(3), "
                       "tempo_asp1 text(3), tempo_asp2 text(3), notee text(5), Solo_se text(32), minuto text(5), "
                       "ora text(5), giorno text(5), settimana text(10), dato13 text(32), stgiu text(3), stsu text(3), "
                       "tgiu text(3), tsu text(3), modo_col text(10), vacc text(3), vspe text(3), vpart text(3), "
                       "PROG1 text(50), PROG2 text(50), VOC text(3), NOME_VOCALE text(60))"),
        QStringLiteral("Create TABLE VOCALI(ID integer NOT NULL, Codice text(8), PROG1 text(50), PROG2 text(50), "
                       "Funzione text(20), VGW_VOCALE text(60), nick_vocale text(60))"),
        QStringLiteral("Create TABLE  MESSAGGI_IR(ID long NOT NULL,RIF_DB long, CODICE CHAR(8), ID_Marc_Mod CHAR(8), "
                       "M_e_M CHAR(100), NAME1 char(32), FILTRO CHAR(3), PUNTATORE CHAR(3), COMANDO CHAR(50), "
                       "MODO CHAR(8), SEQ1 char(16), SEQ2 char(16), SEQ3 char(16), SEQ4 char(16), SEQ5 char(32), "
                       "SEQ6 char(32), SEQ7 char(32), SEQ8 char(32), SEQ9 char(32), SEQ10 char(32), SEQ11 char(32), "
                       "SEQ12 char(32), SEQ13 char(32), SEQ14 char(32), SEQ15 char(32), SEQ16 char(32), SEQ17 char(32), "
                       "SEQ18 char(32), SEQ19 char(32), SEQ20 char(32), SEQ21 char(32), SEQ22 char(32), SEQ23 char(32), "
                       "SEQ24 char(32))"),
    };
    return s;
}

const std::vector<PassoAggiornamento>& PASSI_APERTURA() {
    auto add = [](const char* table, const char* column, const char* type) {
        return PassoAggiornamento{QString::fromLatin1(table), QString::fromLatin1(column),
                                  QStringLiteral("Alter TABLE  %1  ADD COLUMN %2 %3")
                                      .arg(QLatin1String(table), QLatin1String(column), QLatin1String(type))};
    };
    auto create = [](const char* table, const char* sql) {
        return PassoAggiornamento{QString::fromLatin1(table), QString(), QString::fromLatin1(sql)};
    };
    static const std::vector<PassoAggiornamento> s{
        add("nick", "nome_wizard", "text(30)"),
        add("nick", "num_wizard", "text(3)"),
        add("nick", "OUT_UNIVOCO", "integer"),
        add("nick", "IN_UNIVOCO", "integer"),
        add("nick", "nome_vocale", "text(50)"),
        add("nick", "nome_luogo", "text(50)"),
        add("nick", "codice_luogo", "text(10)"),
        add("nick", "tempi", "text(10)"),
        add("nick", "eventi_on", "text(10)"),
        add("nick", "eventi_off", "text(10)"),
        add("associazioni", "num_wizard", "text(3)"),
        add("associazioni", "opzione_wizard", "text(3)"),
        add("associazioni", "selezione", "text(6)"),
        add("associazioni", "SPEC_9", "text(6)"),
        add("associazioni", "SPEC_10", "text(6)"),
        add("VOCALI", "VGW_VOCALE", "text(60)"),
        add("wizz", "ris3", "text(20)"),
        add("logiche_HW", "TIPO", "text(10)"),
        add("logiche_HW", "PROG", "text(10)"),
        add("attive", "ID_clone", "text(10)"),
        create("wizz", "Create Table wizz(ID integer NOT NULL, nome text(50), stato text(10), allocato text(10), "
                       "ris2 text(10), ris3 text(20))"),
        create("zone", "Create Table zone(ID integer NOT NULL,nome text, num text, ris2 text(10), ris3 text(20))"),
        create("widget", "Create Table widget(ID integer NOT NULL,nome text, abiliato text, visibile text, "
                         "interattivo text,type text,immagine text)"),
        create("preferenze", "Create Table preferenze(ID integer NOT NULL, n_ins integer, parametro text, valore text)"),
    };
    return s;
}

bool tableExists(platform::Database& db, const QString& table) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                               {table});
    return !rs->Eof();
}

bool columnExists(platform::Database& db, const QString& table, const QString& column) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                               {table, column});
    return !rs->Eof();
}

bool E_UN_PROGETTO(platform::Database& db) {
    for (const char* t : {"nick", "attive", "associazioni"})
        if (!tableExists(db, QString::fromLatin1(t))) return false;
    return true;
}

void AGGIORNA_TABELLE(platform::Database& db) {
    // The steps are tested against the file's own layout rather than run and their failures
    // ignored: that way a real failure (disk full, read-only, locked) cannot pass for "the column
    // exists already", and a file is never left half brought up to date. The layout is read once.
    db.Transaction([&] {
        QHash<QString, QSet<QString>> layout;  // table -> columns, both in lower case
        auto cols = db.OpenRecordset(QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'"));
        for (; !cols->Eof(); cols->MoveNext()) layout[cols->Fields(0).toString().toLower()].insert(cols->Fields(1).toString().toLower());
        for (const PassoAggiornamento& p : PASSI_APERTURA()) {
            const QString table = p.table.toLower();
            const auto t = layout.find(table);
            if (p.column.isEmpty()) {
                if (t != layout.end()) continue;
                db.Execute(p.sql);
                QSet<QString> created;
                auto cols = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
                for (; !cols->Eof(); cols->MoveNext()) created.insert(cols->Fields(0).toString().toLower());
                layout.insert(table, created);
            } else if (t != layout.end() && !t->contains(p.column.toLower())) {
                db.Execute(p.sql);
                t->insert(p.column.toLower());
            }
        }
    });
}

bool CREO_PROGETTO_NUOVO2() {
    CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + NOME_PROGETTO;
    // The folder must be new: an existing one (or a missing projects folder) leaves everything
    // as it is.
    CHIUDI_DATABASE();
    if (!QDir().mkdir(CARTELLA_PROGETTO)) return false;
    const QString file = CARTELLA_PROGETTO + QLatin1Char('/') + NOME_PROGETTO + QStringLiteral(".KRJ");
    try {
        DB_PROGETTO.CreateDatabase(file);
        DB_PROGETTO.Transaction([] {
            for (const QString& sql : STATEMENTS_CREAZIONE()) DB_PROGETTO.Execute(sql);
        });
        DB_PROGETTO.Close();
        return true;
    } catch (const platform::DbError& e) {
        // Nothing half-made stays behind: the folder and the file were made just now.
        DB_PROGETTO.Close();
        QFile::remove(file);
        QDir().rmdir(CARTELLA_PROGETTO);
        platform::MsgBox(TESTO_EXTRA(EXTRA_CREAZIONE) + e.text(), platform::vbOKOnly, QStringLiteral("A T T E N Z I O N E"));
        return false;
    }
}

void CREA_INDICI(platform::Database& db) {
    static const char* const indici[] = {
        "CREATE INDEX IF NOT EXISTS nick_codice ON nick (codice)",
        "CREATE INDEX IF NOT EXISTS nick_id ON nick (ID)",
        "CREATE INDEX IF NOT EXISTS nick_n_ins ON nick (n_ins)",
        // A module's points by its code in any letter case, as the point-name reader compares it.
        "CREATE INDEX IF NOT EXISTS nick_codice_nocase ON nick (codice COLLATE NOCASE, campo, ID)",
        "CREATE INDEX IF NOT EXISTS nick_out_univoco ON nick (OUT_UNIVOCO)",
        // The points of one kind in any letter case, by name: the catalogues the link editor
        // rebuilds at every keystroke in its filter boxes.
        "CREATE INDEX IF NOT EXISTS nick_tipologia ON nick (tipologia COLLATE NOCASE, nick, ID)",
        // The points of one module type (characters 5 and 6 of the code), as the type-1F naming
        // looks for them at every open.
        "CREATE INDEX IF NOT EXISTS nick_tipo_modulo ON nick (substr(codice,5,2))",
        "CREATE INDEX IF NOT EXISTS associazioni_rx_tx ON associazioni (identificativoRX, identificativoTX)",
        "CREATE INDEX IF NOT EXISTS associazioni_id ON associazioni (ID)",
        // The links of one point, its identifier in any letter case (the link listings).
        "CREATE INDEX IF NOT EXISTS associazioni_rx_nocase ON associazioni (identificativoRX COLLATE NOCASE, ID)",
        "CREATE INDEX IF NOT EXISTS associazioni_tx_nocase ON associazioni (identificativoTX COLLATE NOCASE, ID)",
        // The links received by one module, as the event test of a link's source looks them up.
        "CREATE INDEX IF NOT EXISTS associazioni_modulo_rx ON associazioni (substr(identificativoRX,1,6), OUT_RX, ID)",
        // The links one point commands, as the module editor marks the linked inputs at every open.
        "CREATE INDEX IF NOT EXISTS associazioni_tx ON associazioni (identificativoTX)",
        // Points by name, as the duplicate test of the module editor's save looks each name up.
        "CREATE INDEX IF NOT EXISTS nick_nick ON nick (nick)",
    };
    for (const char* sql : indici) {
        try {
            db.Execute(QString::fromLatin1(sql));
        } catch (const platform::DbError&) {
        }
    }
}

} // namespace store
