// Deleting and replacing modules; duplicate point names.

#include "store/module_delete.h"

#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "store/module_numbers.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace store {

QString ESITO_CERCA_UGUALE;

namespace {

bool vuoto(const platform::Recordset& rs) { return rs.Eof() && rs.Bof(); }

// Runs a change of several tables as one: all of it or, with a message, none.
template <class F>
bool tuttoONiente(F&& lavoro) {
    try {
        DB_PROGETTO.Transaction(lavoro);
    } catch (const platform::DbError& e) {
        platform::MsgBox(TESTO_EXTRA(EXTRA_MODULO_NON_MODIFICATO) + e.text(), platform::vbOKOnly, TESTOL[342]);
        APERTURA_CONSENTITA = QStringLiteral("NO");
        return false;
    }
    return true;
}

// Sets the code column on every row of the module in `tabella`.
void rinomina(const QString& tabella, const QString& colonna, const QString& COD_V, const QString& COD_N) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From %1 WHERE codice = ? Order by ID").arg(tabella), {COD_V});
    if (vuoto(*RS_CORRENTE)) return;
    for (RS_CORRENTE->MoveFirst(); !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) RS_CORRENTE->Fields(colonna) = COD_N;
    RS_CORRENTE->Update();
}

} // namespace

bool CANCELLA_MODULO() { return CANCELLA_MODULO(MODULO_CORRENTE); }

bool CANCELLA_MODULO(const QString& codice) {
    return tuttoONiente([&] {
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = ? Order by ID"), {codice});
        if (!vuoto(*RS_CORRENTE)) {
            // The rows stay, so that the IDs of nick keep running without gaps.
            const QString cancellato = codice.left(4) + QStringLiteral("FF") + codice.mid(6);
            platform::Recordset& rs = *RS_CORRENTE;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                rs.Fields(QStringLiteral("codice")) = cancellato;
                for (const char* c : {"tipologia", "Ing", "Usc", "Spec", "Proj", "Ris", "_and", "reciproci", "S1", "S2", "S3",
                                      "S4", "S5", "S6", "nick"})
                    rs.Fields(QString::fromLatin1(c)) = QString();
            }
            rs.Update();
        }
        // Every settings and logic row of the code goes, also of a module kept without points
        // and the second rows older files and merges can hold: a row left behind would come back
        // as the settings or logic of the next module saved under the code.
        for (const char* tabella : {"attive", "logiche_HW"})
            DB_PROGETTO.Execute(QStringLiteral("DELETE FROM %1 WHERE Codice = ?").arg(QLatin1String(tabella)), {codice});
    });
}

bool SOSTITUSCI_MODULO(const QString& COD_V, const QString& COD_N) {
    // Every table is renamed even when one of them has no row of the module: a module without
    // a settings row still keeps its points and logic together under the new code.
    return tuttoONiente([&] {
        rinomina(QStringLiteral("nick"), QStringLiteral("codice"), COD_V, COD_N);
        rinomina(QStringLiteral("attive"), QStringLiteral("Codice"), COD_V, COD_N);
        rinomina(QStringLiteral("logiche_HW"), QStringLiteral("Codice"), COD_V, COD_N);
    });
}

void CERCA_UGUALE(const QString& RICERCA, const QString& MODULO, const QString& TIPO, int filo) {
    ESITO_CERCA_UGUALE.clear();
    // "=" on text: the name must match exactly, letter case and blanks included.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE nick = ?"), {RICERCA});
    if (vuoto(*RS_CORRENTE)) return;
    platform::Recordset& rs = *RS_CORRENTE;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString codice = rs.Fields(QStringLiteral("codice"));
        if (codice.mid(4, 2) == QLatin1String("FF")) continue;  // deleted modules and gateway channels
        if (codice == MODULO && conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("numero_filo"))) == filo) continue;
        const double campo = conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("campo")));
        if (TIPO == QLatin1String("INPUT") && campo > 8) continue;
        if (TIPO == QLatin1String("OUTPUT") && campo < 9) continue;
        ESITO_CERCA_UGUALE = QStringLiteral("SI");
    }
}

} // namespace store
