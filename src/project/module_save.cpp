// Saving the module edit buffer.

#include "project/module_save.h"

#include "conversions/conversions.h"
#include "links/link_store.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "store/module_rules.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"


#include <algorithm>

namespace project {

using namespace store;


namespace {

// The module was loaded as existing but its rows have gone since, or loaded as new and its rows
// have come since (a merge added it): either way the buffer is not what the file holds.
struct ModuloSparito {};
QString campoTesto(platform::Recordset& rs, const char* nome) { return rs.Fields(QString::fromLatin1(nome)).toString(); }

qint64 numeroIntero(const QString& testo) { return static_cast<qint64>(conversions::VALORE_NUMERICO(testo)); }

// An existing module whose insertion number holds another module's settings or logic row.
struct NumeroConteso {
    QString altro;
};

// A new module on a number another live module holds.
struct NumeroInUso {};

// The code of another module than `codice` holding `id` in attive or logiche_HW, or empty.
QString altroModuloSu(qint64 id, const QString& codice) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select Codice From attive WHERE ID = ? AND Codice IS NOT ? "
                                                       "UNION ALL Select Codice From logiche_HW WHERE ID = ? AND Codice IS NOT ?"),
                                        {id, codice, id, codice});
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

// The insertion number of a module without point rows. A settings row of its own (a module
// kept without points) keeps its number while nothing else uses it; otherwise the number is one
// after the highest in use by points, settings or logic groups, so that no row of another
// module is ever written over.
qint64 numeroNuovo(const QString& codice, qint64 ultimoNIns) {
    auto proprio = DB_PROGETTO.OpenRecordset(QStringLiteral("Select ID From attive WHERE Codice = ? Order by ID"), {codice});
    if (!proprio->Eof()) {
        const qint64 id = numeroIntero(proprio->Fields(0).toString());
        auto punti = DB_PROGETTO.OpenRecordset(QStringLiteral("Select 1 From nick WHERE n_ins = ? Limit 1"), {id});
        if (id > 0 && punti->Eof() && altroModuloSu(id, codice).isEmpty()) return id;
    }
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(m) From (Select max(0 + ID) AS m From attive "
                                                       "UNION ALL Select max(0 + ID) From logiche_HW)"));
    const qint64 altri = rs->Eof() ? 0 : numeroIntero(rs->Fields(0).toString());
    return std::max(ultimoNIns, altri) + 1;
}

// What the cell-ED item is stored as: the value set (0..127) plus 128. Worked out on a copy,
// so that the buffer keeps the value the installer set and a second save stores the same.
QString set2DaSalvare(const QString& codice, const QString& set2) {
    if (!regole::tipoConCellaEd(codice) || !set2.endsWith(QLatin1String("ED"))) return set2;
    const int v = std::clamp(static_cast<int>(conversions::VALORE_NUMERICO(set2.left(3))), 0, 127);
    return QString::number(v + 128) + QStringLiteral("ED");
}

void scriviPunto(platform::Recordset& rs, size_t i, bool nuovo) {
    rs.Fields(QStringLiteral("codice")) = CODICE_PUNTI[i];
    rs.Fields(QStringLiteral("campo")) = CAMPO_PUNTI[i];
    // Stored as the number the text begins with.
    rs.Fields(QStringLiteral("numero_filo")) = QString::number(conversions::VALORE_NUMERICO(NUMERO_FILO_PUNTI[i]));
    rs.Fields(QStringLiteral("tipologia")) = TIPOLOGIA_PUNTI[i];
    rs.Fields(QStringLiteral("Ing")) = ING_PUNTI[i];
    rs.Fields(QStringLiteral("Usc")) = USC_PUNTI[i];
    rs.Fields(QStringLiteral("Spec")) = SPEC_PUNTI[i];
    rs.Fields(QStringLiteral("Proj")) = PROJ_PUNTI[i];
    rs.Fields(QStringLiteral("Ris")) = RIS_PUNTI[i];
    rs.Fields(QStringLiteral("_and")) = AND_PUNTI[i];
    rs.Fields(QStringLiteral("reciproci")) = RECIPROCI_PUNTI[i];
    rs.Fields(QStringLiteral("S1")) = S1_PUNTI[i];
    rs.Fields(QStringLiteral("S2")) = S2_PUNTI[i];
    rs.Fields(QStringLiteral("S3")) = S3_PUNTI[i];
    rs.Fields(QStringLiteral("S4")) = S4_PUNTI[i];
    rs.Fields(QStringLiteral("S5")) = S5_PUNTI[i];
    rs.Fields(QStringLiteral("S6")) = S6_PUNTI[i];
    rs.Fields(QStringLiteral("nick")) = NICK_PUNTI[i];
    rs.Fields(QStringLiteral("testo")) = TESTO_PUNTI[i].left(64);
    // The wizard marks tie a point to the scenario or path it hosts: only the wizard writes them,
    // so a stored point keeps its own and a new one starts without any.
    if (nuovo) {
        rs.Fields(QStringLiteral("nome_wizard")) = QString();
        rs.Fields(QStringLiteral("num_wizard")) = QString();
    }
}

bool gruppoPresente(const QString& gruppi) { return conversions::VALORE_NUMERICO(gruppi) > 0; }

bool rifiuta(const QString& messaggio, const QString& titolo) {
    platform::MsgBox(messaggio, platform::vbOKOnly, titolo);
    APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

} // namespace

bool AGGIUNGI_MODIFICA_MODULO(const QString& N_CODICE, const QString& TESTO_AGGIUNTIVO) {
    try {
        return SCRIVI_MODULO_IN_SCRITTURA(N_CODICE, TESTO_AGGIUNTIVO);
    } catch (const platform::DbError& e) {
        return rifiuta(TESTO_EXTRA(EXTRA_MODULO_NON_SALVATO) + e.text(), TESTOL[342]);
    }
}

bool SCRIVI_MODULO_IN_SCRITTURA(const QString& N_CODICE, const QString& TESTO_AGGIUNTIVO) {
    // The buffer must hold the points it claims: never read past the end of a list.
    size_t capienza = SIZE_MAX;
    for (const ColonnaPunti& c : COLONNE_PUNTI()) capienza = std::min(capienza, c.lista->size());
    if (NUMERO_PUNTI < 1 || static_cast<size_t>(NUMERO_PUNTI) >= capienza)
        return rifiuta(TESTO_EXTRA(EXTRA_NUMERO_PUNTI) + QString::number(NUMERO_PUNTI), TESTOL[342]);

    const int punti = NUMERO_PUNTI;
    const bool senzaUscite = N_CODICE.mid(4, 2) == QLatin1String("28");
    QString idModulo;
    try {
        // Points, settings, logic and link marks are stored together or not at all.
        DB_PROGETTO.Transaction([&] {
            LEGGI_ULTIMO_N_INS();
            LEGGI_MAX_OUT_UNIVOCO();
            // New IDs continue after the highest one, whatever gaps older files have.
            qint64 ultimoId = numeroIntero(regole::massimoNumerico("ID"));

            RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = ? Order by ID"), {N_CODICE});
            platform::Recordset& rs = *RS_CORRENTE;
            const bool nuovo = rs.Eof() && rs.Bof();
            if (nuovo && ESITO_MODULO == QLatin1String("MODULO_ESISTENTE")) throw ModuloSparito{};
            if (!nuovo && ESITO_MODULO == QLatin1String("NUOVO_MODULO")) throw ModuloSparito{};
            // Whatever road brought the module here, the bus must find one module on its number.
            if (nuovo && !ALTRO_MODULO_SUL_NUMERO(N_CODICE).isEmpty()) throw NumeroInUso{};
            qint64 nIns = 0;
            if (nuovo) {
                nIns = numeroNuovo(N_CODICE, ULTIMO_N_INS);
            } else {
                rs.MoveFirst();
                nIns = numeroIntero(campoTesto(rs, "n_ins"));
                // A damaged file: writing on would take over the other module's rows.
                if (const QString altro = altroModuloSu(nIns, N_CODICE); !altro.isEmpty()) throw NumeroConteso{altro};
            }
            idModulo = QString::number(nIns);

            // Points past the stored rows of an existing module get rows of their own, numbered
            // like those of a new module.
            bool aggiungi = nuovo;
            for (int i = 1; i <= punti; ++i) {
                if (!aggiungi && rs.Eof()) aggiungi = true;
                if (aggiungi) {
                    rs.AddNew();
                    rs.Fields(QStringLiteral("ID")) = ++ultimoId;
                    rs.Fields(QStringLiteral("n_ins")) = nIns;
                    // Positions 9 to 16 are the outputs of the standard modules.
                    if (!senzaUscite && i >= 9 && i <= 16) rs.Fields(QStringLiteral("OUT_UNIVOCO")) = ++MAX_OUT_UNIVOCO;
                }
                scriviPunto(rs, static_cast<size_t>(i), aggiungi);
                if (!aggiungi) rs.MoveNext();
            }
            rs.Update();

            RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE ID = ?"), {nIns});
            // The module's own settings row kept on another number moves to this one.
            if (RS_CORRENTE->Eof())
                RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE Codice = ? Order by ID"), {N_CODICE});
            platform::Recordset& at = *RS_CORRENTE;
            if (at.Eof() && at.Bof()) at.AddNew();
            else at.MoveFirst();
            at.Fields(QStringLiteral("ID")) = nIns;
            at.Fields(QStringLiteral("Codice")) = CODICE_PUNTI[1];
            at.Fields(QStringLiteral("Modificato")) = QStringLiteral("Pg");
            for (int k = 1; k <= 6; ++k) {
                const QString& item = SET_MODULO[static_cast<size_t>(k)];
                at.Fields(QStringLiteral("SET%1").arg(k)) = k == 2 ? set2DaSalvare(N_CODICE, item) : item;
            }
            at.Fields(QStringLiteral("SET7")) = QString();
            at.Fields(QStringLiteral("SET8")) = SET_MODULO[8];
            at.Fields(QStringLiteral("TIPO")) = RIS_PUNTI[1];
            at.Fields(QStringLiteral("MODO1")) = MODO1_MODULO;
            at.Fields(QStringLiteral("MODO2")) = MODO2_MODULO;
            at.Fields(QStringLiteral("SIC")) = SIC_MODULO;
            at.Fields(QStringLiteral("MODO4")) = QString(); // cloning sets the lock again after its save
            at.Fields(QStringLiteral("MODO5")) = MODO5_MODULO;
            at.Fields(QStringLiteral("nome")) = NOME_MODULO.left(50);
            at.Update();

            // One logic row per module: one of its own left on another number goes too.
            DB_PROGETTO.Execute(QStringLiteral("DELETE FROM logiche_HW WHERE Codice = ? AND ID IS NOT ?"), {N_CODICE, nIns});
            RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From logiche_HW WHERE ID = ?"), {nIns});
            platform::Recordset& lg = *RS_CORRENTE;
            if (!(lg.Eof() && lg.Bof())) {
                lg.MoveFirst();
                lg.Delete();
                lg.Update();
            }
            bool logiche = false;
            for (size_t k = 1; k <= 4; ++k) logiche = logiche || gruppoPresente(GRUPPI_LOGICA[k]);
            if (logiche) {
                lg.AddNew();
                lg.Fields(QStringLiteral("ID")) = nIns;
                lg.Fields(QStringLiteral("Codice")) = CODICE_PUNTI[1];
                QString andor;
                for (size_t k = 1; k <= 4; ++k) {
                    const bool presente = gruppoPresente(GRUPPI_LOGICA[k]);
                    const int n = static_cast<int>(k);
                    lg.Fields(QStringLiteral("GRUPPI%1").arg(n)) = presente ? GRUPPI_LOGICA[k] : QString();
                    lg.Fields(QStringLiteral("AZIONE%1").arg(n)) = presente ? AZIONE_LOGICA[k] : QString();
                    lg.Fields(QStringLiteral("NOME%1").arg(n)) = NOME_LOGICA[k].isEmpty() ? QString() : NOME_LOGICA[k] + TESTO_AGGIUNTIVO;
                    andor += NOME_LOGICA[k].isEmpty() ? QLatin1Char('0') : QLatin1Char('1');
                    andor += AZIONE_LOGICA[k].size() >= 17 ? AZIONE_LOGICA[k].at(16) : QLatin1Char('0');
                }
                lg.Fields(QStringLiteral("ANDOR")) = andor;
                lg.Fields(QStringLiteral("TIPO")) = RIS_PUNTI[1];
                lg.Fields(QStringLiteral("PROG")) = QStringLiteral("Pg");
                lg.Update();
            }

            // The links the module receives must be sent again with it.
            links::MARCA_ASS(N_CODICE);
        });
    } catch (const ModuloSparito&) {
        return rifiuta(TESTOL[341], TESTOL[342]);
    } catch (const NumeroInUso&) {
        return rifiuta(TESTOL[51], TESTOL[49]);
    } catch (const NumeroConteso& e) {
        return rifiuta(TESTO_EXTRA(EXTRA_NUMERO_MODULO_CONTESO).arg(e.altro), TESTOL[342]);
    }
    ID_MODULO = idModulo;
    // The buffer's module is stored now: a later save of the same buffer rewrites it.
    ESITO_MODULO = QStringLiteral("MODULO_ESISTENTE");
    return true;
}

} // namespace project
