/*
 * Builds the cloning window's lists from the attive and associazioni tables and writes clone marks
 * on modules. Most listers open their query into the shared RS_CORRENTE and copy it into a
 * ListaTesti. There the count sits in (0, 0) and the entries start at 1. CODICI_BASI instead
 * returns the six-character module codes directly, which, written one after another, are the form
 * CERCA_ASS reads.
 */
#include "links/clone_lists.h"

#include "store/project_db.h"

#include <QSet>
#include <QStringList>

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

ListaTesti TIPI_BASE;
ListaTesti MODELLI_CLONE;
ListaTesti LINK_TRA_MODELLI;
ListaTesti CLONI_ZONA;
ListaTesti TIPI_TROVATI;

namespace {

// The modules of the current recordset into a list of TIPI_BASE's layout.
void elencaModuli(ListaTesti& lista, int campi) {
    // This reads RS_CORRENTE as the caller left it, so the caller opens the query first. `campi`
    // sets the field dimension, which leaves room for fields above 3.
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    lista.dimensiona(campi, n);
    lista.set(0, 0, QString::number(n));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        lista.set(1, i, rs.Fields(QStringLiteral("Codice")));
        lista.set(2, i, rs.Fields(QStringLiteral("nome")));
        lista.set(3, i, rs.Fields(QStringLiteral("MODO5")));
    }
}

const char* const kColonneLink[] = {
    "ID", "PROG", "identificativoRX", "OUT_RX", "identificativoTX", "IN_TX", "opzione", "modo_", "on_", "off_",
    "tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "notee", "Solo_se", "minuto",
    "ora", "giorno", "settimana", "dato13", "stgiu", "stsu", "tgiu", "tsu", "modo_col", "vacc", "vspe", "vpart",
    "PROG1", "PROG2", "VOC", "NOME_VOCALE", "num_wizard", "opzione_wizard", "selezione", "SPEC_9", "SPEC_10"};

} // namespace

void TIPI_DI_BASE() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE MODO5 <> '' Order by codice ASC"));
    elencaModuli(TIPI_BASE, 5);
}

void CERCA_BASI(const QString& base) {
    if (base.isEmpty()) {
        // An empty base runs no query and leaves an empty list whose count is "0".
        MODELLI_CLONE.dimensiona(20, 0);
        MODELLI_CLONE.set(0, 0, QStringLiteral("0"));
        return;
    }
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE MODO5 = ? Order by codice ASC"), {base});
    elencaModuli(MODELLI_CLONE, 20);
}

QStringList CODICI_BASI(const QString& base) {
    QStringList codici;
    if (base.isEmpty()) return codici;
    for (auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select Codice From attive WHERE MODO5 = ? Order by codice ASC"), {base});
         !rs->Eof(); rs->MoveNext())
        codici << rs->Fields(0).toString().left(6);
    return codici;
}

void CERCA_ASS(const QString& codici) {
    // The list is whole codes one after another: a code is taken only at its own place, never
    // across the boundary of two codes.
    QStringList insieme;
    QSet<QString> visti;
    // Codes are taken every six characters from the start. A trailing piece shorter than six is
    // dropped, and a repeated code keeps its first place. For example, "AAAAAABBBBBBAAAAAACC"
    // yields AAAAAA and BBBBBB.
    for (qsizetype p = 0; p + 6 <= codici.size(); p += 6) {
        const QString c = codici.mid(p, 6);
        if (!visti.contains(c)) {
            visti.insert(c);
            insieme.append(c);
        }
    }
    // The list is reset to empty with count "0" first, so input with no whole code still leaves a
    // readable empty list.
    LINK_TRA_MODELLI.dimensiona(50, 0);
    LINK_TRA_MODELLI.set(0, 0, QStringLiteral("0"));
    if (insieme.isEmpty()) return;
    // One numbered placeholder per code, used by both tests.
    QStringList segnaposti;
    platform::Bindings valori;
    for (qsizetype k = 0; k < insieme.size(); ++k) {
        // Numbered placeholders ?1..?k let one set of bindings serve both IN lists, without
        // binding each code twice.
        segnaposti.append(QStringLiteral("?%1").arg(k + 1));
        valori.emplace_back(insieme.at(k));
    }
    const QString elenco = segnaposti.join(QLatin1Char(','));
    // The columns in the list's field order, so that field f is column f.
    QStringList colonne;
    for (const char* nome : kColonneLink) colonne << QString::fromLatin1(nome);
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select %1 From associazioni WHERE substr(identificativoRX,1,6) IN (%2) "
                                                           "OR substr(identificativoTX,1,6) IN (%2) Order by ID")
                                                .arg(colonne.join(QLatin1Char(',')), elenco),
                                            valori);
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    LINK_TRA_MODELLI.dimensiona(50, n);
    LINK_TRA_MODELLI.set(0, 0, QString::number(n));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i)
        for (int f = 0; f < static_cast<int>(colonne.size()); ++f) LINK_TRA_MODELLI.set(f, i, rs.Fields(f).toString());
}

void SEGNA_CLONE(const QString& chiave, const QString& segno, const QString& blocco) {
    bool numero = false;
    // Blanks around the key are allowed, and text that is not a whole number writes nothing.
    const qint64 id = chiave.trimmed().toLongLong(&numero);
    if (!numero) return;
    DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET ID_clone = ?, MODO4 = ? WHERE ID = ?"), {segno, blocco, id});
}

void CERCA_CLONI(const QString& segno) {
    CLONI_ZONA.dimensiona(0);
    // Modules that are no clone hold an empty mark: an empty one must not list them all.
    if (segno.isEmpty()) return;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE ID_clone = ? Order by codice ASC"), {segno});
    // Entries start at 1, and entry 0 stays empty.
    for (int i = 1; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext(), ++i) CLONI_ZONA.set(i, RS_CORRENTE->Fields(QStringLiteral("Codice")));
}

void TIPO_DI_MODULO(const QString& numero) {
    // The list is emptied first, so every early return leaves the not-found state.
    TIPI_TROVATI.dimensiona(2, 0);
    if (!detail::numeroModulo(numero)) return;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From nick WHERE substr(codice,5) NOT LIKE 'FF' AND substr(codice,1,4) = ? COLLATE NOCASE "
                       "Order by _rowid_"),
        {numero});
    platform::Recordset& rs = *RS_CORRENTE;
    if (rs.Eof()) return;
    TIPI_TROVATI.dimensiona(2, rs.RecordCount());
    TIPI_TROVATI.set(0, 0, QStringLiteral("TROVATO"));
    // The module's type is the fifth and sixth characters of the first row's code, in _rowid_
    // order.
    TIPI_TROVATI.set(1, 0, rs.Fields(QStringLiteral("codice")).toString().mid(4, 2));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        TIPI_TROVATI.set(1, i, rs.Fields(QStringLiteral("Ris")));
        TIPI_TROVATI.set(2, i, rs.Fields(QStringLiteral("nick")));
    }
}

} // namespace links
