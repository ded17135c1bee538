#include "store/project_open.h"

#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/schema.h"
#include "store/module_changes.h"

#include <QSet>

namespace store {

namespace {
struct ColonnaVocabolario {
    const char* name;
    const char* type;
};
// The layout of the project's vocabulary, in order.
constexpr ColonnaVocabolario kVocabolario[] = {
    {"ID1", "integer"},  {"NOME1", "text"},   {"LUOGO", "text"},   {"OGGETTO", "text"},
    {"VARIANTE", "text"}, {"IGNORA", "text"}, {"COMANDO", "text"}, {"FORMULA", "text"},
};
} // namespace

void CHIUDI_DATABASE() {
    RS_AUSILIARIO.reset();
    RS_CORRENTE.reset();
    DB_PROGETTO.Close();
}

void APRI_DATABASE(const QString& k) {
    CHIUDI_DATABASE();
    QString file;
    if (k.isEmpty()) file = CARTELLA_PROGETTO + QLatin1Char('/') + NOME_PROGETTO + QStringLiteral(".KRJ");
    else if (k == QLatin1String("YBK")) file = CARTELLA_PROGETTO + QLatin1Char('/') + NOME_PROGETTO + QStringLiteral(".YBK");
    else return;
    try {
        DB_PROGETTO.OpenDatabase(file);
        // A database of another kind must not gain the project's tables.
        if (!E_UN_PROGETTO(DB_PROGETTO)) throw NonProgettoError(file);
        AGGIORNA_TABELLE(DB_PROGETTO);
        CREA_INDICI(DB_PROGETTO);
        VERIFICA_VOCABOLARIO();
        // From the first write on, a window can tell what changed since it read a module.
        AVVIA_CONTEGGI_MODIFICHE();
    } catch (...) {
        CHIUDI_DATABASE();
        throw;
    }
}

void CREA_TABELLA_VOCABOLARIO() {
    DB_PROGETTO.Transaction([] {
        if (!tableExists(DB_PROGETTO, QStringLiteral("VOCABOLARIO"))) {
            DB_PROGETTO.Execute(QStringLiteral("Create Table VOCABOLARIO(ID1 integer, NOME1 text, LUOGO text, OGGETTO text, "
                                               "VARIANTE text, IGNORA text, COMANDO text, FORMULA text)"));
            return;
        }
        // An older table lacking a column keeps its words: only the column is added.
        for (const ColonnaVocabolario& c : kVocabolario) {
            const QString column = QString::fromLatin1(c.name);
            if (!columnExists(DB_PROGETTO, QStringLiteral("VOCABOLARIO"), column))
                DB_PROGETTO.Execute(QStringLiteral("Alter TABLE VOCABOLARIO ADD COLUMN %1 %2").arg(column, QLatin1String(c.type)));
        }
    });
}

void VERIFICA_VOCABOLARIO() {
    const QString query = QStringLiteral("Select * from VOCABOLARIO order by FORMULA Limit 0");
    // The table's columns in one reading; a missing table has none.
    QSet<QString> columns;
    auto layout = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info('VOCABOLARIO')"));
    for (; !layout->Eof(); layout->MoveNext()) columns.insert(layout->Fields(0).toString().toLower());
    bool complete = true;
    for (const ColonnaVocabolario& c : kVocabolario)
        if (!columns.contains(QString::fromLatin1(c.name).toLower())) complete = false;
    if (!complete) CREA_TABELLA_VOCABOLARIO();
    // The query proves the table readable; its rows are read by the vocabulary load, not here,
    // so none are fetched. Any failure now is a real one (locked or damaged file) and goes to
    // the caller.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(query);
}

void rinumera() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick Order by ID"));
    if (RS_CORRENTE->Eof() && RS_CORRENTE->Bof()) return;
    RS_CORRENTE->MoveFirst();
    const int n = RS_CORRENTE->RecordCount();
    for (int i = 1; i <= n; ++i) {
        RS_CORRENTE->Fields(QStringLiteral("ID")) = i;
        RS_CORRENTE->MoveNext();
    }
    RS_CORRENTE->Update();
}

void BUG_KX24() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni order by ID"));
    RS_CORRENTE->MoveFirst();
    const int n = RS_CORRENTE->RecordCount();
    for (int i = 0; i < n; ++i) {
        QString prog2 = RS_CORRENTE->Fields(QStringLiteral("PROG2")).toString().trimmed();
        // A string too short to hold the character is left as it is.
        if (prog2.size() >= 21) {
            prog2[20] = QLatin1Char('2');
            RS_CORRENTE->Fields(QStringLiteral("PROG2")) = prog2;
        }
        RS_CORRENTE->MoveNext();
    }
    RS_CORRENTE->Update();
}

} // namespace store
