/*
 * Looks up points and modules in the nick, attive and logiche_HW tables. Most lookups report
 * through shared globals: ESITO_MODULO for found or new, NUMERO_PUNTI, and the *_LETTO, *_PUNTO
 * and *_INFO strings. Several leave RS_CORRENTE or RS_AUSILIARIO on the recordset they opened,
 * replacing the one held before. Some match the full code, some only its first four characters,
 * and CODICE_IN_USO, ALTRO_MODULO_SUL_NUMERO and LEGGI_INFO skip the FF slots that deleted modules
 * leave.
 */
#include "store/point_queries.h"

#include "conversions/conversions.h"
#include "store/module_buffer.h"
#include "store/project_db.h"

namespace store {

// Results of the last lookup. Not every lookup clears them on a miss: a missing ID leaves the
// *_PUNTO values, LEGGI_INFO leaves CODICE_INFO, and LEGGI_NOME_MODULO leaves TESTO_LETTO.
QString TESTO_LETTO;
QString ID_LETTO;
QString RIS_LETTO;
QString NUM_WIZARD_LETTO;
int NUMERO_RECORD = 0;

QString CODICE_PUNTO;
QString NUMERO_FILO_PUNTO;
QString CAMPO_PUNTO;
QString NICK_PUNTO;
QString TIPOLOGIA_PUNTO;
QString SPEC_PUNTO;
QString USC_PUNTO;
QString GENERAZIONE_PUNTO;
QString ING_PUNTO;
QString NICK_INFO;
QString CODICE_INFO;
// Set to -1 by LEGGI_INFO when the point's Ing is one of its listed letters, and reset to 0 at
// that routine's start.
int INGRESSO_ESCLUSO = 0;
QString CODICE_VERIFICATO;

namespace {

// Eof and Bof together mean the query returned no rows.
bool vuoto(const platform::Recordset& rs) { return rs.Eof() && rs.Bof(); }

// Module codes are looked up with "= ? COLLATE NOCASE": equal, ASCII letters in either case.

void esito(bool trovato) { ESITO_MODULO = trovato ? QStringLiteral("MODULO_ESISTENTE") : QStringLiteral("NUOVO_MODULO"); }

// Cuts the caller's NUM to six characters in place, dropping any point suffix. TESTO_LETTO stays
// empty when the module has no logic row.
void leggiNomeLogica(QString& NUM, int gruppo) {
    TESTO_LETTO.clear();
    NUM = NUM.left(6);
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From logiche_HW WHERE codice = ? COLLATE NOCASE Order by ID"), {NUM});
    if (!vuoto(*RS_AUSILIARIO)) TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("NOME%1").arg(gruppo));
}

// The row with the ID; false when there is none.
bool rigaPerId(double N_ID) {
    // A whole number is bound as one, so that it meets the IDs as stored.
    const QVariant id = N_ID == static_cast<double>(static_cast<qint64>(N_ID)) ? QVariant(static_cast<qint64>(N_ID)) : QVariant(N_ID);
    // The match is on ID alone, so the row is found whichever module holds it, FF slot rows
    // included.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE ID = ?"), {id});
    if (vuoto(*RS_CORRENTE)) return false;
    RS_CORRENTE->MoveFirst();
    platform::Recordset& rs = *RS_CORRENTE;
    CODICE_PUNTO = rs.Fields(QStringLiteral("codice"));
    NUMERO_FILO_PUNTO = rs.Fields(QStringLiteral("numero_filo"));
    CAMPO_PUNTO = rs.Fields(QStringLiteral("campo"));
    NICK_PUNTO = rs.Fields(QStringLiteral("nick"));
    TIPOLOGIA_PUNTO = rs.Fields(QStringLiteral("tipologia"));
    SPEC_PUNTO = rs.Fields(QStringLiteral("Spec"));
    return true;
}

} // namespace

// Unlike the NOCASE lookups below, this one matches the full code exactly, letter case included,
// as LEGGI_MODULO does. NUMERO_PUNTI changes only when rows exist, so a new module leaves the
// previous count in place.
void CONTROLLA_MODULO(const QString& NUMERO) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = ? Order by ID"), {NUMERO});
    const bool trovato = !vuoto(*RS_CORRENTE);
    esito(trovato);
    if (trovato) NUMERO_PUNTI = RS_CORRENTE->RecordCount();
}

// Matches on the module number alone, letter case aside, so FF slot rows count too. The caller's
// NUMERO is cut to four characters. CODICE_VERIFICATO gets the full code of the lowest-ID row:
// "0012" finding "00120B" sets it to "00120B".
void VERIFICA_MODULO(QString& NUMERO) {
    NUMERO = NUMERO.left(4);
    CODICE_VERIFICATO.clear();
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE substr(codice,1,4) = ? COLLATE NOCASE Order by ID"), {NUMERO});
    const bool trovato = !vuoto(*RS_CORRENTE);
    esito(trovato);
    if (!trovato) return;
    RS_CORRENTE->MoveFirst();
    NUMERO_PUNTI = RS_CORRENTE->RecordCount();
    CODICE_VERIFICATO = RS_CORRENTE->Fields(QStringLiteral("codice"));
}

// Returns the code of the lowest-ID row on that number whose fifth character onward is not FF in
// either case, or empty when there is none. With rows "0012FF" and "00120B" it returns "00120B".
QString CODICE_IN_USO(const QString& NUMERO) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select codice From nick WHERE substr(codice,1,4) = ? COLLATE NOCASE AND "
                                                       "upper(substr(codice,5)) <> 'FF' Order by ID Limit 1"),
                                        {NUMERO.left(4)});
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

// True when the code, letter case aside, has point rows or a settings row. The LIMIT applies to
// the whole union, so the first hit ends the search.
bool MODULO_NEL_PROGETTO(const QString& CODICE) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT 1 FROM nick WHERE codice = ? COLLATE NOCASE "
                                                       "UNION ALL SELECT 1 FROM attive WHERE Codice = ? COLLATE NOCASE LIMIT 1"),
                                        {CODICE, CODICE});
    return !rs->Eof();
}

// Searches nick and then attive for a different live code on the same number. The same four values
// are bound once for each half of the union. Checking "00120B" returns "00121C" if that code has
// rows, while "0012FF" slots never count.
QString ALTRO_MODULO_SUL_NUMERO(const QString& CODICE) {
    // A module kept with its settings but without points holds its number too.
    const QString dove =
        QStringLiteral(" WHERE substr(codice,1,4) = ? COLLATE NOCASE AND upper(substr(codice,5)) <> 'FF' AND codice IS NOT ?");
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select codice From nick") + dove +
                                            QStringLiteral(" UNION ALL Select Codice From attive") + dove + QStringLiteral(" Limit 1"),
                                        {CODICE.left(4), CODICE, CODICE.left(4), CODICE});
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

// Only attive is searched, so a module with settings but no points counts as existing. The
// caller's NUMERO is cut to four characters.
void VERIFICA_SE_ATTIVO(QString& NUMERO) {
    NUMERO = NUMERO.left(4);
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE substr(codice,1,4) = ? COLLATE NOCASE Order by ID"), {NUMERO});
    esito(!vuoto(*RS_CORRENTE));
}

// NUM is compared with the code's first four characters, so a six-character NUM matches nothing.
// The FF test uses NOT LIKE, which ignores ASCII letter case. ESITO_MODULO becomes
// MODULO_ESISTENTE only on a hit.
void LEGGI_INFO(const QString& NUM, const QString& camp) {
    NICK_INFO.clear();
    ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    INGRESSO_ESCLUSO = 0;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE substr(codice,1,4) = ? COLLATE NOCASE AND "
                                                           "substr(codice,5) NOT LIKE 'FF' AND campo = ? Order by ID"),
                                            {NUM, camp});
    if (vuoto(*RS_CORRENTE)) return;
    ESITO_MODULO = QStringLiteral("MODULO_ESISTENTE");
    NICK_INFO = RS_CORRENTE->Fields(QStringLiteral("nick"));
    CODICE_INFO = RS_CORRENTE->Fields(QStringLiteral("codice"));
    const QString ing = RS_CORRENTE->Fields(QStringLiteral("Ing"));
    // The comparison with these letters is case-sensitive, so "w" does not exclude the point.
    for (const char* k : {"p", "i", "b", "W", "J", "X", "A"})
        if (ing == QLatin1String(k)) INGRESSO_ESCLUSO = -1;
}

// Copies campo so that the overload taking QString&, which may rewrite "200" to "1", can be called
// with a constant string. The rewrite stays in the copy.
void LEGGI_NICK(const QString& NUM, const QString& campo) {
    QString copia = campo;
    LEGGI_NICK(NUM, copia);
}

// Cuts the caller's NUM to six characters and reads the Ing of the point with that campo.
// TESTO_LETTO stays empty on a miss.
void LEGGI_TIPO_ING(QString& NUM, const QString& camp) {
    TESTO_LETTO.clear();
    NUM = NUM.left(6);
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = ? COLLATE NOCASE AND campo = ? Order by ID"), {NUM, camp});
    if (!vuoto(*RS_AUSILIARIO)) TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("Ing"));
}

// Each wrapper fixes which NOMEn column, 1 to 4, leggiNomeLogica reads.
void LEGGI_NICK_LOGICA1(QString& NUM) { leggiNomeLogica(NUM, 1); }
void LEGGI_NICK_LOGICA2(QString& NUM) { leggiNomeLogica(NUM, 2); }
void LEGGI_NICK_LOGICA3(QString& NUM) { leggiNomeLogica(NUM, 3); }
void LEGGI_NICK_LOGICA4(QString& NUM) { leggiNomeLogica(NUM, 4); }

// Sets USC_PUNTO and GENERAZIONE_PUNTO only when the ID exists. GENERAZIONE_PUNTO is "NUO" for Ris
// "N", the same rule LEGGI_MODULO applies to a whole module.
void LEGGI_RIGA_ID(double N_ID) {
    if (!rigaPerId(N_ID)) return;
    USC_PUNTO = RS_CORRENTE->Fields(QStringLiteral("Usc"));
    GENERAZIONE_PUNTO.clear();
    if (RS_CORRENTE->Fields(QStringLiteral("Ris")).toString() == QLatin1String("N")) GENERAZIONE_PUNTO = QStringLiteral("NUO");
}

void LEGGI_RIGA_ID_DI_COMANDO(double N_ID) {
    if (!rigaPerId(N_ID)) return;
    ING_PUNTO = RS_CORRENTE->Fields(QStringLiteral("Ing"));
}

void POWERLINE() {
    // "+ID": the few rows found are sorted, rather than every point visited through the ID index.
    // The type is matched as LIKE would (either letter case), without LIKE's cost on every point.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE substr(codice,5,2) IN ('1F','1f') Order by +ID DESC"));
    if (vuoto(*RS_CORRENTE)) return;
    platform::Recordset& rs = *RS_CORRENTE;
    rs.MoveFirst();
    const int n = rs.RecordCount();
    // Walking from the highest ID down, point 8 takes the name last read from a point 9.
    QString nome;
    for (int i = 0; i < n; ++i) {
        const double campo = conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("campo")));
        if (campo == 9) nome = rs.Fields(QStringLiteral("nick"));
        if (campo == 8 && rs.Fields(QStringLiteral("nick")).toString().isEmpty()) {
            // Only an empty name is filled, so a point 8 the installer named keeps its name. The
            // recordset's Update is called once, after the loop.
            rs.Fields(QStringLiteral("nick")) = QStringLiteral("(COMANDO) ") + nome;
            GENERA_ASSOCIAZIONE_PWLINE(rs.Fields(QStringLiteral("codice")), QString(), nome);
        }
        rs.MoveNext();
    }
    rs.Update();
}

void GENERA_ASSOCIAZIONE_PWLINE(const QString&, const QString&, const QString&) {}

// campo "200" is read as point 1, and the caller's string becomes "1". All four results are
// cleared first, so a miss leaves them empty. RS_AUSILIARIO is released before returning.
void LEGGI_NICK(const QString& NUM, QString& campo) {
    TESTO_LETTO.clear();
    ID_LETTO.clear();
    RIS_LETTO.clear();
    NUM_WIZARD_LETTO.clear();
    const QString key = NUM.left(6);
    if (campo == QLatin1String("200")) campo = QStringLiteral("1");
    // The code as itself, letters in either case as the module codes are typed; a "%" or "_" in
    // it is that character, not a pattern that would reach other modules.
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From nick WHERE codice = ? COLLATE NOCASE AND campo = ? Order by ID"), {key, campo});
    if (!RS_AUSILIARIO->Eof()) {
        TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("nick"));
        ID_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("ID"));
        RIS_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("Ris"));
        NUM_WIZARD_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("num_wizard"));
    }
    RS_AUSILIARIO.reset();
}

// Cuts the caller's NUM to six characters and reads the module's name from attive. TESTO_LETTO is
// not cleared first, so on a miss it keeps the last value read.
void LEGGI_NOME_MODULO(QString& NUM) {
    NUM = NUM.left(6);
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From attive WHERE codice = ? COLLATE NOCASE Order by ID"), {NUM});
    if (!RS_AUSILIARIO->Eof()) TESTO_LETTO = RS_AUSILIARIO->Fields(QStringLiteral("nome"));
}

} // namespace store
