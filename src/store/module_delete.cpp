// Deleting and replacing modules; duplicate point names.

#include "store/module_delete.h"

#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "store/module_names.h"
#include "store/module_numbers.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QSet>
#include <stdexcept>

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

bool presente(const ColonnaCheNomina& c) {
    return tableExists(DB_PROGETTO, QLatin1String(c.tabella)) && columnExists(DB_PROGETTO, QLatin1String(c.tabella), QLatin1String(c.colonna));
}

// A derived table is emptied once, whichever of its columns the list names first.
void svuota(const ColonnaCheNomina& c, QSet<QString>& svuotate) {
    const QString tabella = QLatin1String(c.tabella);
    if (svuotate.contains(tabella)) return;
    svuotate.insert(tabella);
    DB_PROGETTO.Execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabella));
}

// A row of the list that only the link store can carry out, met by the store: the list is wrong.
[[noreturn]] void nonDelloStore(const ColonnaCheNomina& c) {
    throw std::logic_error(
        QStringLiteral("%1.%2: no step of the store carries it out").arg(QLatin1String(c.tabella), QLatin1String(c.colonna)).toStdString());
}

// The module's point rows kept as its slot: the code "NNNNFF", the point's kind, settings and name
// emptied, with the columns the list empties there; IDs, n_ins, campo, numero_filo, testo and the
// output numbers stay, so that the IDs of nick keep running without gaps.
void lasciaLoSlot(const ColonnaCheNomina& c, const QString& codice) {
    QStringList svuotate;
    for (const char* v : {"tipologia", "Ing", "Usc", "Spec", "Proj", "Ris", "_and", "reciproci", "S1", "S2", "S3", "S4", "S5", "S6", "nick"})
        svuotate << QLatin1String(v);
    for (const ColonnaCheNomina& altra : COLONNE_CHE_NOMINANO_UN_MODULO())
        if (altra.cancellazione == AllaCancellazione::SvuotataNelloSlot && QLatin1String(altra.tabella) == QLatin1String(c.tabella) &&
            presente(altra))
            svuotate << QLatin1String(altra.colonna);
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From \"%1\" WHERE %2 Order by ID").arg(QLatin1String(c.tabella), NOMINA_IL_MODULO(c.colonna)), {codice});
    if (vuoto(*RS_CORRENTE)) return;
    const QString slot = CODICE_SLOT(codice);
    platform::Recordset& rs = *RS_CORRENTE;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rs.Fields(QLatin1String(c.colonna)) = slot;
        for (const QString& v : svuotate) rs.Fields(v) = QString();
    }
    rs.Update();
}

// The objects the module hosts: marked deleted, as the wizard's own deletion marks them, and named
// by the slot, so that a module entered on the code later hosts none of them. Returns how many
// were live.
int cancellaGliOggetti(const ColonnaCheNomina& c, const QString& codice) {
    const QString tabella = QLatin1String(c.tabella);
    const QString dove = NOMINA_IL_MODULO(c.colonna);
    auto vivi = DB_PROGETTO.OpenRecordset(QStringLiteral("Select count(*) From \"%1\" WHERE %2 AND stato IS NOT 'K'").arg(tabella, dove),
                                          {codice});
    const int quanti = vivi->Fields(0).toString().toInt();
    DB_PROGETTO.Execute(QStringLiteral("UPDATE \"%1\" SET stato = 'K', \"%2\" = ? WHERE %3").arg(tabella, QLatin1String(c.colonna), dove),
                        {CODICE_SLOT(codice), codice});
    return quanti;
}

} // namespace

bool CANCELLA_MODULO() { return CANCELLA_MODULO(MODULO_CORRENTE); }

bool CANCELLA_MODULO(const QString& codice, ResocontoCancellazione* resoconto) {
    ResocontoCancellazione fatto;
    const bool riuscito = tuttoONiente([&] {
        QSet<QString> svuotate;
        for (const ColonnaCheNomina& c : COLONNE_CHE_NOMINANO_UN_MODULO()) {
            if (DEI_COLLEGAMENTI(c) || !presente(c)) continue;
            switch (c.cancellazione) {
            case AllaCancellazione::RestaComeSlot: lasciaLoSlot(c, codice); break;
            case AllaCancellazione::SvuotataNelloSlot: break;  // with the slot's rows
            case AllaCancellazione::VaConLaRiga:
                // Every row of the code, also a second one older files and merges can hold: a row
                // left behind would come back as the settings, logic or codes of the next module
                // entered on the code.
                if (SCEGLIE_LE_RIGHE(c.come))
                    DB_PROGETTO.Execute(
                        QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(QLatin1String(c.tabella), NOMINA_IL_MODULO(c.colonna)), {codice});
                break;
            case AllaCancellazione::OggettoCancellato:
                if (SCEGLIE_LE_RIGHE(c.come)) fatto.oggetti += cancellaGliOggetti(c, codice);
                break;
            case AllaCancellazione::LampadaScollegata: break;  // by the channels the link store lists, once the rows went
            case AllaCancellazione::VaColCollegamento: nonDelloStore(c);
            case AllaCancellazione::Svuotata: svuota(c, svuotate); break;
            }
        }
    });
    if (riuscito && resoconto) {
        resoconto->oggetti += fatto.oggetti;
        resoconto->lampade += fatto.lampade;
    }
    return riuscito;
}

bool SOSTITUSCI_MODULO(const QString& COD_V, const QString& COD_N) {
    // Every column is renamed even where a table has no row of the module: a module without a
    // settings row still keeps its points and logic together under the new code.
    return tuttoONiente([&] {
        QSet<QString> svuotate;
        for (const ColonnaCheNomina& c : COLONNE_CHE_NOMINANO_UN_MODULO()) {
            if (DEI_COLLEGAMENTI(c) || !presente(c)) continue;
            switch (c.sostituzione) {
            case AllaSostituzione::Riscritta:
                DB_PROGETTO.Execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? || substr(trim(\"%2\"), 7) WHERE %3")
                                        .arg(QLatin1String(c.tabella), QLatin1String(c.colonna), NOMINA_IL_MODULO(c.colonna)),
                                    {COD_N, COD_V});
                break;
            case AllaSostituzione::Invariata: break;
            case AllaSostituzione::Svuotata: svuota(c, svuotate); break;
            case AllaSostituzione::NumeroRiscritto: nonDelloStore(c);
            }
        }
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
