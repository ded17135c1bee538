/*
 * Reads and appends to the infrared code library through the database handle each `LibreriaIr`
 * holds. `apri` opens a file and keeps it open only if it has the table ACQUISIZIONI. Each reader
 * matches trimmed columns against keys escaped by `letterale`, so the installer's text is taken
 * literally. All row readers go through `righe`, which always selects ID, the six texts and SEQ1
 * to SEQ24 in a fixed order. `CARICA_CODICI_LIBRERIA` copies one function's rows into the shared
 * `CODICI_LIBRERIA` grid, and `SALVA_ACQUISIZIONE` appends a row numbered after the highest ID,
 * with texts cut by `taglia`.
 */
#include "infrared/ir_library.h"

#include "platform/paths.h"

#include <QFileInfo>

namespace infrared {

QString MARCA_SCELTA;
QString MODELLO_SCELTO;
QString VALORE_SCELTO;
std::vector<RigaCodici> CODICI_LIBRERIA;

QString FILE_LIBRERIA() { return platform::datiDir() + QStringLiteral("/CODICI_TELECOMANDI.DB"); }

namespace {

// Both ends are included and `da` greater than `a` gives an empty list: numeri(5, 35) gives the 31
// texts "5" to "35".
QStringList numeri(int da, int a) {
    QStringList l;
    for (int v = da; v <= a; ++v) l << QString::number(v);
    return l;
}

// A key matched as the installer typed it: "%" and "_" are no wildcards.
QString letterale(const QString& chiave) {
    QString t = chiave;
    // Backslashes are doubled first, so the escapes added next for "%" and "_" are not doubled
    // too: "50%_x" becomes "50\%\_x".
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return t;
}

// The trimmed column against the key: case-insensitive for ASCII letters, as the store's LIKE.
QString confronto(const char* colonna) {
    // The "?" is bound to the output of `letterale`, and ESCAPE names the single backslash that
    // `letterale` puts before "%", "_" and "\".
    return QStringLiteral("TRIM(%1) LIKE ? ESCAPE '\\'").arg(QLatin1String(colonna));
}

// Cut to the column's width in characters first, then trimmed: leading blanks count. A character
// outside the basic plane is two UTF-16 units: it counts once and is never split (half of it
// would be stored as "?").
QString taglia(const QString& t, int n) {
    // Counts characters, not UTF-16 units: taglia("  abc", 3) keeps "  a" and trims it to "a", and
    // a surrogate pair advances `i` by 2 but counts once.
    qsizetype i = 0;
    for (int caratteri = 0; i < t.size() && caratteri < n; ++caratteri)
        i += t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate() ? 2 : 1;
    return t.left(i).trimmed();
}

} // namespace

const std::vector<TipoComando>& TIPI_COMANDO() {
    static const std::vector<TipoComando> tipi = [] {
        // "Split Off" followed by 5 to 35 makes 32 entries, shared by both set-point types.
        const QStringList temperature = QStringList{QStringLiteral("Split Off")} + numeri(5, 35);
        return std::vector<TipoComando>{
            {1, QStringLiteral("Imposta t° riscaldamento"), temperature},
            {2, QStringLiteral("Imposta t° raffrescamento"), temperature},
            {4, QStringLiteral("Selezione"), numeri(1, 100)},
            {5, QStringLiteral("Canali"), numeri(1, 100)},
            {6, QStringLiteral("Regolazione"), numeri(9, 251)},
        };
    }();
    return tipi;
}

QString VALORE_DA_VOCE(const QString& voce) {
    // Only the exact text maps to "9"; any other entry, untrimmed, is stored as it is.
    return voce == QStringLiteral("Split Off") ? QStringLiteral("9") : voce;
}

LibreriaIr::Apertura LibreriaIr::apri(const QString& percorso) {
    // Any file already open is closed first, so a failed open never leaves the previous library in
    // use.
    db_.Close();
    if (!QFileInfo(percorso).isFile()) return Apertura::Assente;
    try {
        db_.OpenDatabase(percorso);
        auto rs = db_.OpenRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ACQUISIZIONI'"));
        if (!rs->Eof()) {
            // The window's queries scan the whole table: a library of tens of thousands of codes
            // stays in memory between them instead of being read again for each.
            db_.Execute(QStringLiteral("PRAGMA cache_size = -65536"));
            return Apertura::Aperta;
        }
    } catch (const platform::DbError&) {
    }
    db_.Close();
    return Apertura::NonLibreria;
}

std::vector<RigaAcquisizione> LibreriaIr::righe(const QString& where, const platform::Bindings& valori,
                                                const QString& ordine) {
    // The reading loop depends on this order: field 0 is ID, 1 to 6 are the texts and 7 to 30 are
    // SEQ1 to SEQ24.
    QString sql = QStringLiteral("SELECT ID, MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME");
    for (int i = 1; i <= 24; ++i) sql += QStringLiteral(", SEQ%1").arg(i);
    sql += QStringLiteral(" FROM ACQUISIZIONI");
    // `where` is pasted in as SQL and only its values are bound; `ordine` must not be empty
    // because ORDER BY is always added.
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + ordine;
    auto rs = db_.OpenRecordset(sql, valori);
    std::vector<RigaAcquisizione> r;
    r.reserve(size_t(rs->RecordCount()));
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaAcquisizione a;
        // ID is read through its text, so a non-numeric ID reads as 0.
        a.id = rs->Fields(0).toString().toLongLong();
        a.marca = rs->Fields(1);
        a.modello = rs->Fields(2);
        a.tipo = rs->Fields(3);
        a.attivita = rs->Fields(4);
        a.valore = rs->Fields(5);
        a.nome = rs->Fields(6);
        for (int i = 0; i < 24; ++i) a.codice[size_t(i)] = rs->Fields(7 + i);
        r.push_back(std::move(a));
    }
    return r;
}

QStringList LibreriaIr::marche() {
    QStringList l;
    // DISTINCT works on the untrimmed text, so "Acme" and "Acme " are listed as two brands.
    auto rs = db_.OpenRecordset(QStringLiteral("SELECT DISTINCT MARCA FROM ACQUISIZIONI ORDER BY MARCA"));
    for (; !rs->Eof(); rs->MoveNext()) l << rs->Fields(0).toString();
    return l;
}

QStringList LibreriaIr::modelli(const QString& marca) {
    QStringList l;
    auto rs = db_.OpenRecordset(
        QStringLiteral("SELECT DISTINCT MODELLO FROM ACQUISIZIONI WHERE ") + confronto("MARCA") + QStringLiteral(" ORDER BY MODELLO ASC"),
        {letterale(marca)});
    for (; !rs->Eof(); rs->MoveNext()) l << rs->Fields(0).toString();
    return l;
}

std::vector<RigaAcquisizione> LibreriaIr::righeMarca(const QString& marca) {
    return righe(confronto("MARCA"), {letterale(marca)}, QStringLiteral("MODELLO ASC, ID"));
}

std::vector<RigaAcquisizione> LibreriaIr::righeModello(const QString& marca, const QString& modello) {
    return righe(confronto("MARCA") + QStringLiteral(" AND ") + confronto("MODELLO"), {letterale(marca), letterale(modello)},
                 QStringLiteral("ATTIVITA ASC, ID"));
}

QStringList LibreriaIr::funzioni(const std::vector<RigaAcquisizione>& righe) {
    QStringList l;
    // `visti` is one text of every function so far, each after two blanks, and `contains` checks
    // it case-sensitively for any substring. After "Power", "Pow" is skipped because "  Power"
    // contains it.
    QString visti;
    for (const auto& r : righe) {
        const QString f = r.attivita.trimmed();
        if (visti.contains(f)) continue;  // the empty text is in any text
        visti += QStringLiteral("  ") + f;
        l << f;
    }
    return l;
}

std::vector<RigaAcquisizione> LibreriaIr::righeFunzione(const QString& marca, const QString& modello, const QString& attivita) {
    return righe(confronto("MARCA") + QStringLiteral(" AND ") + confronto("MODELLO") + QStringLiteral(" AND ") + confronto("ATTIVITA"),
                 {letterale(marca), letterale(modello), letterale(attivita)},
                 QStringLiteral("NOME ASC, ID"));
}

std::vector<RigaAcquisizione> LibreriaIr::codiciModello(const QString& marca, const QString& modello) {
    // Cut to 30 characters the way `SALVA_ACQUISIZIONE` cuts them, so the key matches a stored
    // text that was longer.
    return righe(confronto("MARCA") + QStringLiteral(" AND ") + confronto("MODELLO"),
                 {letterale(taglia(marca, 30)), letterale(taglia(modello, 30))}, QStringLiteral("ID"));
}

std::vector<RigaAcquisizione> LibreriaIr::CARICA_CODICI_LIBRERIA(const QString& marca, const QString& modello,
                                                                 const QString& attivita, QString& tipoFunzione) {
    // Cleared before the query, so a search with no rows leaves the grid empty instead of holding
    // the previous one.
    CODICI_LIBRERIA.clear();
    auto r = righeFunzione(marca, modello, attivita);
    if (r.empty()) return r;
    // One row more than read, because row 0 holds only the count in column 0.
    CODICI_LIBRERIA.resize(r.size() + 1);
    CODICI_LIBRERIA[0][0] = QString::number(r.size());
    for (size_t k = 0; k < r.size(); ++k) {
        auto& c = CODICI_LIBRERIA[k + 1];
        const auto& a = r[k];
        c[1] = QString::number(a.id);
        c[2] = a.marca.trimmed();
        c[3] = a.modello.trimmed();
        c[4] = a.nome.trimmed();
        c[5] = a.attivita.trimmed();
        c[6] = a.valore.trimmed();
        for (size_t s = 0; s < 24; ++s) c[7 + s] = a.codice[s];
        c[31] = a.tipo.trimmed();
        // Overwritten at every row, so the last row's TIPO is the one left.
        tipoFunzione = c[31];
    }
    return r;
}

qint64 LibreriaIr::SALVA_ACQUISIZIONE(const QString& marca, const QString& modello, const QString& nome,
                                      const QString& attivita, const QString& valore, int tipo,
                                      const CODICE_IR& codice) {
    qint64 id = 0;
    db_.Transaction([&] {
        // Reading MAX(ID) and inserting happen in the same transaction.
        auto rs = db_.OpenRecordset(QStringLiteral("SELECT MAX(ID) FROM ACQUISIZIONI"));
        // On an empty table MAX is NULL, which reads as empty text and so as 0, giving 1 as the
        // first ID.
        id = rs->Fields(0).toString().toLongLong() + 1;
        QString sql = QStringLiteral("INSERT INTO ACQUISIZIONI (ID, MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME");
        QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
        // The bound values follow the column list. The widths are 30 for brand, model and name, 2
        // for type, 16 for function and 5 for value, so type 1 is stored as "1".
        platform::Bindings v = {id, taglia(marca, 30), taglia(modello, 30), taglia(QString::number(tipo), 2),
                                taglia(attivita, 16), taglia(valore, 5), taglia(nome, 30)};
        for (int i = 1; i <= 24; ++i) {
            sql += QStringLiteral(", SEQ%1").arg(i);
            segni += QStringLiteral(", ?");
            // SEQ i takes `codice[i - 1]`, since index 0 of a code is SEQ1.
            v.push_back(codice[size_t(i - 1)]);
        }
        db_.Execute(sql + QStringLiteral(") VALUES (") + segni + QStringLiteral(")"), v);
    });
    return id;
}

} // namespace infrared
