// The loaders of the run's work table: each reads its rows through the window's own connection
// and replaces whatever the table held.

#include "programming/corsa.h"

#include "programming/loader_columns.h"
#include "programming/run_state.h"

namespace programming {

namespace {

// Looks the column up by its name on every call, so each field read compares names; the loaders
// below use it for the attive and VOCALI rows.
QString campo(platform::Recordset& rs, const char* nome) { return rs.Fields(QString::fromLatin1(nome)).toString(); }

// Columns 0 to 16 and 18 of a module row (and 19 when asked) from the current attive row.
void rigaModulo(platform::Recordset& rs, int r, bool conClone) {
    // The 14 names fill columns 3 to 16 in this order, column 3 + c taking colonne[c]: SET1 to
    // SET8 land in 3 to 10, TIPO in 11 and SIC in 14, which the safety-input phase reads.
    static const char* const colonne[] = {"SET1", "SET2", "SET3", "SET4", "SET5", "SET6", "SET7", "SET8",
                                          "TIPO", "MODO1", "MODO2", "SIC", "MODO4", "Modificato"};
    // The code is cut three ways: for a code "12342Exx", column 0 gets "1234", column 1 gets "2E"
    // and column 2 gets "12342E".
    const QString codice = campo(rs, "Codice");
    FASE_ARRAY.imposta(0, r, codice.left(4));
    FASE_ARRAY.imposta(1, r, codice.mid(4, 2));
    FASE_ARRAY.imposta(2, r, codice.left(6));
    for (int c = 0; c < 14; ++c) FASE_ARRAY.imposta(3 + c, r, campo(rs, colonne[c]));
    FASE_ARRAY.imposta(18, r, campo(rs, "nome"));
    if (conClone) FASE_ARRAY.imposta(19, r, campo(rs, "ID_clone"));
}

} // namespace

// Both counters restart from 0 and both arrays are sized from RecordCount before the loop, so that
// count must be the full row count; rows are numbered from 1 and the recordset moves on with each
// row.
void CorsaProgrammazione::CARICA_ARRAY_attive() {
    RIGHE_ESITI = 0;
    RIGHE_FASE = 0;
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From attive order by ID"));
    const int n = rs->RecordCount();
    ESITI_MODULI.dimensiona(2, n);
    FASE_ARRAY.dimensiona(18, n);
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        // ESITI_MODULI keeps the six-character module code in column 0 of the same row number that
        // FASE_ARRAY uses.
        ESITI_MODULI.imposta(0, r, campo(*rs, "Codice").left(6));
        rigaModulo(*rs, r, false);
        ++RIGHE_FASE;
        ++RIGHE_ESITI;
    }
}

// Unlike CARICA_ARRAY_attive, this sets ESITI_MODULI and RIGHE_ESITI aside and adds the ID_clone
// column 19.
void CorsaProgrammazione::CARICA_ARRAY_attive_bis() {
    RIGHE_FASE = 0;
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From attive order by ID"));
    const int n = rs->RecordCount();
    FASE_ARRAY.dimensiona(20, n);
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        // Rows keep the position of their attive row; those below the first module number stay empty.
        if (PASSA_INDIRIZZO(campo(*rs, "Codice"))) rigaModulo(*rs, r, true);
        // Counted whether or not the row was filled, so RIGHE_FASE ends equal to the attive row
        // count.
        ++RIGHE_FASE;
    }
}

// Leaves out the nick rows whose code from the fifth character on is FF, and reads only the named
// columns.
void CorsaProgrammazione::CARICA_NOMI_PUNTI() {
    RIGHE_FASE = 0;
    // Columns 3 to 10 as stored, 11 to 16 the six parameters without their dashes.
    ColonneLette c{"codice", "testo", "Ris", "campo", "numero_filo", "tipologia", "Ing", "Usc", "Spec", "_and", "reciproci",
                   "S1", "S2", "S3", "S4", "S5", "S6"};
    // kS1 = 3 + 8 = 11, the place of S1 in the names above; kCampo + k for k = 0 to 7 walks campo
    // through reciproci.
    enum { kCodice, kTesto, kRis, kCampo, kS1 = kCampo + 8 };
    auto rs = db_.OpenRecordset(c.select(QStringLiteral("nick WHERE substr(codice,5) NOT LIKE 'FF'  order by ID")));
    c.leggi(*rs);
    const int n = rs->RecordCount();
    FASE_ARRAY.dimensiona(19, n);
    const QLatin1Char trattino('-');
    // The pieces of the code, shared by the rows of one module that follow each other.
    QString codice, indirizzo, tipo, modulo;
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        // Consecutive rows of one module share a code, so the pieces are cut again only when it
        // changes; r == 1 forces the first cut even if the first code matches the empty starting
        // value.
        if (const QString letto = c[kCodice]; letto != codice || r == 1) {
            codice = letto;
            indirizzo = codice.left(4);
            tipo = codice.mid(4, 2);
            modulo = codice.left(6);
        }
        FASE_ARRAY.imposta(0, r, indirizzo);
        FASE_ARRAY.imposta(1, r, tipo);
        FASE_ARRAY.imposta(2, r, modulo);
        for (int k = 0; k < 8; ++k) FASE_ARRAY.imposta(3 + k, r, c[kCampo + k]);
        // operator[] gives a copy, so removing the dashes leaves the row untouched: "1-2-3"
        // becomes "123".
        for (int k = 0; k < 6; ++k) FASE_ARRAY.imposta(11 + k, r, c[kS1 + k].remove(trattino));
        // Column 17 takes the text for 1A rows and "NUO" for other rows whose Ris is N; column 18
        // takes the text of 1E, 2E and 3E rows, and column 19 that of 0C rows.
        if (tipo == QLatin1String("1A")) FASE_ARRAY.imposta(17, r, c[kTesto]);
        else if (c[kRis] == QLatin1String("N")) FASE_ARRAY.imposta(17, r, QStringLiteral("NUO"));
        if (tipo == QLatin1String("1E") || tipo == QLatin1String("2E") || tipo == QLatin1String("3E")) FASE_ARRAY.imposta(18, r, c[kTesto]);
        if (tipo == QLatin1String("0C")) FASE_ARRAY.imposta(19, r, c[kTesto]);
        ++RIGHE_FASE;
    }

    // Every slave display gets the copies of the display links, however many there are.
    DISPLAY_SLAVE = QStringList{QString()};
    ColonneLette m{"Codice", "nome"};
    auto moduli = db_.OpenRecordset(m.select(QStringLiteral("attive order by ID")));
    m.leggi(*moduli);
    // Walks to Eof rather than trusting RecordCount, since it only appends matching codes.
    for (; !moduli->Eof(); moduli->MoveNext()) {
        const QString codice = m[0];
        if (codice.mid(4, 2) == QLatin1String("2E") && m[1] == QLatin1String("SLAVE")) DISPLAY_SLAVE << codice;
    }
}

namespace {
// Columns 2 to 5 of a link or voice-link row: the plain strings, and the extended ones (led by
// "_") without their lead, cut to 50 characters and closed with "00".
void stringhe(const QString& p1, const QString& p2, int r) {
    // Exactly one of each pair of columns is written: "ABC" goes to column 2, while "_ABC" goes to
    // column 4 as "ABC00".
    const QChar estesa = QLatin1Char('_');
    if (!p1.startsWith(estesa)) FASE_ARRAY.imposta(2, r, p1);
    if (!p2.startsWith(estesa)) FASE_ARRAY.imposta(3, r, p2);
    if (p1.startsWith(estesa)) FASE_ARRAY.imposta(4, r, p1.mid(1, 50) + QStringLiteral("00"));
    if (p2.startsWith(estesa)) FASE_ARRAY.imposta(5, r, p2.mid(1, 50) + QStringLiteral("00"));
}
} // namespace

void CorsaProgrammazione::CARICA_COLLEGAMENTI() {
    RIGHE_FASE = 0;
    ColonneLette c{"identificativoRX", "ID", "PROG", "opzione", "identificativoTX", "PROG1", "PROG2"};
    auto rs = db_.OpenRecordset(c.select(QStringLiteral("associazioni  Order by ID")));
    // With no rows the phase has nothing to load: RIGHE_FASE stays 0 and FASE_ARRAY is not
    // resized.
    if (rs->Eof() && rs->Bof()) return;
    c.leggi(*rs);
    const int n = rs->RecordCount();
    // Set before the loop, so rows that PASSA_INDIRIZZO skips still count and stay empty.
    RIGHE_FASE = n;
    FASE_ARRAY.dimensiona(10, n);
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        const QString rx = c[0];
        if (!PASSA_INDIRIZZO(rx)) continue;
        const QString prog = c[2];
        FASE_ARRAY.imposta(0, r, c[1]);
        FASE_ARRAY.imposta(1, r, prog);
        // c[5] and c[6] are PROG1 and PROG2; columns 6 to 8 then take the receiver, the option and
        // the sender.
        stringhe(c[5], c[6], r);
        FASE_ARRAY.imposta(6, r, rx);
        FASE_ARRAY.imposta(7, r, c[3]);
        FASE_ARRAY.imposta(8, r, c[4]);
        FASE_ARRAY.imposta(9, r, prog);
    }
    vista_.mostraFase(QStringLiteral(" Collegamenti "), true);
}

void CorsaProgrammazione::CARICA_COLLEGAMENTI_VIRTUALI() {
    RIGHE_FASE = 0;
    vista_.mostraFase(QStringLiteral(" Collegamenti "), false);
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From VOCALI  Order by ID"));
    if (rs->Eof() && rs->Bof()) return;
    const int n = rs->RecordCount();
    RIGHE_FASE = n;
    FASE_ARRAY.dimensiona(5, n);
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        FASE_ARRAY.imposta(0, r, campo(*rs, "ID"));
        stringhe(campo(*rs, "PROG1"), campo(*rs, "PROG2"), r);
    }
    vista_.mostraFase(QStringLiteral(" Collegamenti virtualizzati "), true);
}

// Index 0 ends up holding the count, and index k holds the code of the k-th attive row when it
// carries Pg, else empty; three modules with only the second marked give {"1", "", code, ""}.
int CorsaProgrammazione::ELENCA_MODULI_MODIFICATI() {
    MODULI_DA_PROGRAMMARE = QStringList{QStringLiteral("0")};
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From attive order by ID"));
    const int n = rs->RecordCount();
    // One entry per module, however many the project has.
    for (int k = 1; k <= n; ++k) MODULI_DA_PROGRAMMARE << QString();
    int marcati = 0;
    for (int k = 1; k <= n; ++k, rs->MoveNext()) {
        if (campo(*rs, "Modificato") != QLatin1String("Pg")) continue;
        const QString codice = campo(*rs, "Codice");
        MODULI_DA_PROGRAMMARE[k] = codice;
        vista_.aggiungiParte(QStringLiteral("\r\nModulo n° ") + codice + QStringLiteral("  Reset"));
        ++marcati;
    }
    MODULI_DA_PROGRAMMARE[0] = QString::number(marcati);
    return marcati;
}

// Only adds lines to the parts list; no run state changes.
void CorsaProgrammazione::ELENCA_COLLEGAMENTI_MODIFICATI() {
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From associazioni  Order by ID"));
    for (; !rs->Eof(); rs->MoveNext())
        if (campo(*rs, "PROG") == QLatin1String("Pg"))
            vista_.aggiungiParte(QStringLiteral("\r\n") + campo(*rs, "identificativoRX") + QStringLiteral("  Collegamento"));
}

} // namespace programming
