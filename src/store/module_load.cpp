// Loading a module into the edit buffer.

#include "store/module_buffer.h"
#include "store/module_rules.h"
#include "store/project_db.h"

namespace store {

void LEGGI_MODULO(const QString& NUMERO) {
    DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
    LOGICHE_PRESENTI.clear();

    // The code is compared with "=": it must match exactly, letter case included.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = ? Order by ID"), {NUMERO});
    if (RS_CORRENTE->Eof() && RS_CORRENTE->Bof()) {
        ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        return;
    }
    RS_CORRENTE->MoveFirst();
    NUMERO_PUNTI = RS_CORRENTE->RecordCount();
    ESITO_MODULO = QStringLiteral("MODULO_ESISTENTE");
    GENERAZIONE_MODULO.clear();
    if (RS_CORRENTE->Fields(QStringLiteral("Ris")).toString() == QLatin1String("N")) GENERAZIONE_MODULO = QStringLiteral("NUO");

    // A module stored with more rows than the usual 255 keeps them all: the lists grow, so
    // that nothing is cut off and a later save writes back every row it read.
    if (NUMERO_PUNTI > kMaxPunti) DIMENSIONA_ARRAY_PUNTI(NUMERO_PUNTI);
    const auto& colonne = COLONNE_PUNTI();
    std::array<int, 20> indici{};
    for (size_t c = 0; c < colonne.size(); ++c) {
        // A file made before a column existed reads it as empty.
        const QString nome = QString::fromLatin1(colonne[c].colonna);
        indici[c] = -1;
        for (int f = 0; f < RS_CORRENTE->FieldCount(); ++f)
            if (RS_CORRENTE->FieldName(f).compare(nome, Qt::CaseInsensitive) == 0) indici[c] = f;
    }
    for (int i = 1; i <= NUMERO_PUNTI; ++i) {
        for (size_t c = 0; c < colonne.size(); ++c)
            if (indici[c] >= 0) (*colonne[c].lista)[static_cast<size_t>(i)] = RS_CORRENTE->Fields(indici[c]).toString();
        RS_CORRENTE->MoveNext();
    }

    for (int k = 1; k <= 8; ++k) SET_MODULO[static_cast<size_t>(k)].clear();
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE codice = ?"), {NUMERO});
    if (!(RS_CORRENTE->Eof() && RS_CORRENTE->Bof())) {
        RS_CORRENTE->MoveFirst();
        NOME_MODULO = RS_CORRENTE->Fields(QStringLiteral("nome"));
        MODO5_MODULO = RS_CORRENTE->Fields(QStringLiteral("MODO5"));
        for (int k = 1; k <= 8; ++k)
            SET_MODULO[static_cast<size_t>(k)] = RS_CORRENTE->Fields(QStringLiteral("SET%1").arg(k)).toString();
        MODO1_MODULO = RS_CORRENTE->Fields(QStringLiteral("MODO1"));
        MODO4_MODULO = RS_CORRENTE->Fields(QStringLiteral("MODO4"));
        // Loaded with the rest, so that a window that saves the module writes back its own
        // masks and not those of the module edited before.
        MODO2_MODULO = RS_CORRENTE->Fields(QStringLiteral("MODO2"));
        SIC_MODULO = RS_CORRENTE->Fields(QStringLiteral("SIC"));

        SET_MODULO[2] = regole::set2Letto(NUMERO, SET_MODULO[2]);
    } else {
        // No settings row: no masks of another module may stay behind.
        MODO2_MODULO.clear();
        SIC_MODULO.clear();
    }

    for (int n = 1; n <= 4; ++n) {
        GRUPPI_LOGICA[static_cast<size_t>(n)].clear();
        AZIONE_LOGICA[static_cast<size_t>(n)].clear();
        NOME_LOGICA[static_cast<size_t>(n)].clear();
    }
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From logiche_HW WHERE codice = ?"), {NUMERO});
    if (RS_CORRENTE->Eof() && RS_CORRENTE->Bof()) return;
    RS_CORRENTE->MoveFirst();
    for (int n = 1; n <= 4; ++n) {
        GRUPPI_LOGICA[static_cast<size_t>(n)] = RS_CORRENTE->Fields(QStringLiteral("GRUPPI%1").arg(n));
        AZIONE_LOGICA[static_cast<size_t>(n)] = RS_CORRENTE->Fields(QStringLiteral("AZIONE%1").arg(n));
        NOME_LOGICA[static_cast<size_t>(n)] = RS_CORRENTE->Fields(QStringLiteral("NOME%1").arg(n));
    }
    LOGICHE_PRESENTI = QStringLiteral("SI");
}

} // namespace store
