/*
 * Links the open project's MESSAGGI_IR table to the chosen emitter, `EMETTITORE_CORRENTE`. It
 * lists emitter modules, finds the emitter's highest function number (FILTRO) and copies library
 * codes loaded in `CODICI_LIBRERIA` into the table with a rewritten SEQ4. `AGGIUNGI_FUNZIONE` runs
 * `CERCA_ULTIMO_FILTRO` once and then `AGGIUNGI_A_PROGETTO` for each matching row.
 * `AGGIUNGI_A_PROGETTO` uses `ULTIMO_FILTRO` plus 1 without updating it, so all codes added by one
 * call share the same function number.
 */
#include "infrared/ir_project.h"

#include "conversions/conversions.h"
#include "infrared/ir_library.h"
#include "store/project_db.h"

#include <cmath>

namespace infrared {

QString EMETTITORE_CORRENTE;
QString ULTIMO_FILTRO = QStringLiteral("0");
int EMETTITORI_TROVATI = 0;

namespace {

platform::Database& db() { return store::DB_PROGETTO; }

// The numeric value rounded down: "12.7" gives 12.
qint64 intero(const QString& testo) { return static_cast<qint64>(std::floor(conversions::VALORE_NUMERICO(testo))); }

// With 17 significant digits, whole values print with no exponent: 129 prints as "129".
QString numeroTesto(double v) { return QString::number(v, 'g', 17); }

} // namespace

QStringList CERCA_MODULI_EMETTITORI() {
    EMETTITORI_TROVATI = 0;
    QStringList voci;
    auto rs = db().OpenRecordset(QStringLiteral("Select codice, nome From attive Order by codice ASC"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = rs->Fields(QStringLiteral("codice"));
        // Keeps codes whose 5th and 6th characters are "07"; a code shorter than that is skipped.
        if (codice.mid(4, 2) != QLatin1String("07")) continue;
        voci << codice + QStringLiteral("  ") + rs->Fields(QStringLiteral("nome"));
        // Set to -1 when at least one emitter is listed, otherwise it stays 0.
        EMETTITORI_TROVATI = -1;
    }
    return voci;
}

void CERCA_ULTIMO_FILTRO() {
    ULTIMO_FILTRO = QStringLiteral("0");
    // Numeric order of the text: function 10 comes after function 9.
    auto rs = db().OpenRecordset(QStringLiteral("Select FILTRO From MESSAGGI_IR where CODICE = ? Order by 0+FILTRO ASC, ID ASC"),
                                 {EMETTITORE_CORRENTE});
    if (rs->Eof()) return;
    // The last row has the highest FILTRO, and among equal values the highest ID.
    rs->MoveLast();
    ULTIMO_FILTRO = rs->Fields(QStringLiteral("FILTRO"));
}

QString CODICE_VALORE(const QString& tipo, const QString& valore) {
    const double v = conversions::VALORE_NUMERICO(valore);
    const QString t = tipo.trimmed();
    // A set-point travels in the bus's temperature code; 9 and 251 stay the off and on values.
    const bool temperatura = (t == QLatin1String("1") || t == QLatin1String("2")) && v != 9 && v != 251;
    return conversions::DECIMALE_A_HEX2(numeroTesto(temperatura ? v * 4 + 49 : v));
}

bool AGGIUNGI_A_PROGETTO(int n) {
    // Only rows 1 to the last loaded row are codes; row 0 holds the count.
    if (n < 1 || static_cast<size_t>(n) >= CODICI_LIBRERIA.size()) return false;
    const RigaCodici& c = CODICI_LIBRERIA[static_cast<size_t>(n)];
    const qint64 rifDb = intero(c[1]);
    bool aggiunta = false;
    db().Transaction([&] {
        auto doppia = db().OpenRecordset(QStringLiteral("Select ID From MESSAGGI_IR where CODICE = ? and RIF_DB = ?"),
                                         {EMETTITORE_CORRENTE, rifDb});
        // The same library code is already on this emitter, so nothing is added and the result
        // stays false.
        if (!doppia->Eof()) return;
        auto ultimo = db().OpenRecordset(QStringLiteral("Select max(ID) AS m From MESSAGGI_IR"));
        const qint64 id = intero(ultimo->Fields(QStringLiteral("m"))) + 1;
        const qint64 funzione = intero(ULTIMO_FILTRO) + 1;
        const QString numero = QString::number(funzione);
        QString sql = QStringLiteral(
            "INSERT INTO MESSAGGI_IR (ID, RIF_DB, CODICE, ID_Marc_Mod, M_e_M, FILTRO, PUNTATORE, COMANDO, MODO, NAME1");
        QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
        // Bound in column order: the function number goes to ID_Marc_Mod as a number and to FILTRO
        // as text, "brand model" to M_e_M, the value to PUNTATORE, the function to COMANDO, empty
        // text to MODO and the name to NAME1.
        platform::Bindings v = {id, rifDb, EMETTITORE_CORRENTE, funzione, c[2] + QLatin1Char(' ') + c[3], numero, c[6], c[5],
                                QString(), c[4]};
        for (int s = 1; s <= 24; ++s) {
            sql += QStringLiteral(", SEQ%1").arg(s);
            segni += QStringLiteral(", ?");
            QString campo = c[size_t(6 + s)];
            // SEQ4 keeps its first 12 characters, then gets the function number converted by
            // `DECIMALE_A_HEX2` and the value code built from TIPO (column 31) and VALORE (column
            // 6).
            if (s == 4) campo = campo.left(12) + conversions::DECIMALE_A_HEX2(numero) + CODICE_VALORE(c[31], c[6]);
            v.push_back(campo);
        }
        db().Execute(sql + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
        aggiunta = true;
    });
    return aggiunta;
}

int AGGIUNGI_FUNZIONE(const QString& funzione) {
    int aggiunte = 0;
    db().Transaction([&] {
        CERCA_ULTIMO_FILTRO();
        // Matched on the first 9 characters, so "Imposta t° riscaldamento" also takes rows of
        // "Imposta t° raffrescamento", since both start with "Imposta t".
        const QString prefisso = funzione.left(9);
        for (size_t n = 1; n < CODICI_LIBRERIA.size(); ++n)
            if (CODICI_LIBRERIA[n][5].left(9) == prefisso && AGGIUNGI_A_PROGETTO(static_cast<int>(n))) ++aggiunte;
    });
    return aggiunte;
}

// Removes every code of the current emitter.
void SVUOTA_IR() { db().Execute(QStringLiteral("Delete From MESSAGGI_IR where CODICE = ?"), {EMETTITORE_CORRENTE}); }

GrigliaIr PROGETTO_IN_GRIGLIA(const QString& codice) {
    GrigliaIr g;
    auto rs = db().OpenRecordset(
        QStringLiteral("Select ID, M_e_M, COMANDO, FILTRO, PUNTATORE, NAME1 From MESSAGGI_IR WHERE CODICE = ? Order by ID"), {codice});
    // With no rows, the grid is returned without headers or widths.
    if (rs->Eof()) return g;
    g.intestazioni = {QStringLiteral("    ID"),    QStringLiteral("  Marca e Modello"), QStringLiteral("  Funzione del comando"),
                      QStringLiteral("  Filtro"), QStringLiteral("  Valore"),          QStringLiteral("  Nome")};
    g.larghezze = {500, 3500, 2500, 1000, 1000, 2500};
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList riga;
        // Fields are taken by position in the SELECT order, which matches the six headers.
        for (int k = 0; k < 6; ++k) riga << rs->Fields(k).toString();
        g.righe.push_back(riga);
    }
    return g;
}

} // namespace infrared
