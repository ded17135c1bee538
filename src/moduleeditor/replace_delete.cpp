#include "moduleeditor/replace_delete.h"

#include "buslink/frame.h"
#include "links/link_store.h"
#include "links/module_removal.h"
#include "moduleeditor/editor_state.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/module_delete.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace moduleeditor {

namespace {

using store::TESTOL;

bool esadecimale(const QString& t) {
    for (QChar c : t)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) return false;
    return true;
}

// A step of the store already showed why it failed and undid its own part.
struct GiaMostrato {};

bool fallito(const QString& perche) {
    if (!perche.isEmpty())
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_NON_MODIFICATO) + perche, platform::vbOKOnly, TESTOL[342]);
    store::APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

template <class F>
bool unaModifica(F&& lavoro) {
    try {
        store::DB_PROGETTO.Transaction(lavoro);
    } catch (const GiaMostrato&) {
        return fallito(QString());
    } catch (const platform::DbError& e) {
        return fallito(e.text());
    } catch (const links::LinkRefused& e) {
        return fallito(e.text());
    }
    return true;
}

} // namespace

EsitoNumero VERIFICA_SOSTITUZIONE(const QString& testo, const QString& corrente, bool tecnico) {
    if (testo.size() < 8) return EsitoNumero::Incompleto;
    const QString codice = testo.left(6);
    const QString tipoNuovo = codice.mid(4, 2);
    const QString tipo = corrente.mid(4, 2);
    if (tipoNuovo != tipo && !(tipo == QLatin1String("47") && tipoNuovo == QLatin1String("14"))) return EsitoNumero::TipoDiverso;
    // A pasted text that is no serial number cannot carry a right check code.
    if (testo.size() != 8 || !esadecimale(testo)) return EsitoNumero::CodiceErrato;
    if (!tecnico && buslink::CODICE_CONTROLLO_SERIALE(codice) != testo.mid(6, 2)) return EsitoNumero::CodiceErrato;
    // Two live modules may never share a number, whatever their types: the bus knows the number
    // only. A module kept with its settings but without points holds its number too (the run
    // programs its settings there), as in store::ALTRO_MODULO_SUL_NUMERO; the new code itself
    // must be free as well. The module being replaced leaves its number: it does not hold it
    // against a new module of another type on the same number (a type 47 becoming a type 14).
    const QString dove = QStringLiteral(" WHERE upper(substr(codice,1,4)) = ? AND upper(substr(codice,5,2)) <> 'FF'"
                                        " AND (upper(codice) <> upper(?) OR upper(codice) = upper(?))");
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select (Select count(*) From nick") + dove +
                                                   QStringLiteral(") + (Select count(*) From attive") + dove + QStringLiteral(")"),
                                               {codice.left(4), corrente, codice, codice.left(4), corrente, codice});
    if (rs->Fields(0).toString().toInt() > 0) return EsitoNumero::NumeroInUso;
    return EsitoNumero::Valido;
}

bool SOSTITUISCI_MODULO_E_LINK(const QString& vecchio, const QString& nuovo) {
    NUOVO_NUMERO_MODULO = nuovo;
    return unaModifica([&] {
        for (int i = 1; i <= store::NUMERO_PUNTI && static_cast<size_t>(i) < store::CODICE_PUNTI.size(); ++i)
            store::CODICE_PUNTI[static_cast<size_t>(i)] = nuovo;
        if (!store::SOSTITUSCI_MODULO(vecchio, nuovo)) throw GiaMostrato{};
        // The link store carries the new code, its type with it, into the links' ends and strings.
        links::AGGIORNA_NUMEROMODULO_NEI_LINK(vecchio);
        // The bus modules must learn the new number: the module itself, every link it has, and
        // every module that receives one of its commands.
        links::MARCA_Pg(nuovo);
        store::DB_PROGETTO.Execute(
            QStringLiteral("UPDATE associazioni SET PROG = 'Pg' WHERE substr(identificativoRX,1,6) = ? OR substr(identificativoTX,1,6) = ?"),
            {nuovo, nuovo});
        auto rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select DISTINCT substr(identificativoRX,1,6) From associazioni WHERE substr(identificativoTX,1,6) = ?"), {nuovo});
        QStringList riceventi;
        for (; !rs->Eof(); rs->MoveNext()) riceventi << rs->Fields(0).toString();
        for (const QString& r : riceventi) links::MARCA_Pg(r);
    });
}

bool ELIMINA_MODULO_E_LINK(const QString& codice) {
    store::ResocontoCancellazione resoconto;
    const bool fatto = unaModifica([&] {
        if (!links::ELIMINA_MODULO_DAL_PROGETTO(codice, resoconto)) throw GiaMostrato{};
    });
    if (fatto) links::AVVISA_CANCELLAZIONE(resoconto);
    return fatto;
}

bool CONFERMA_ELIMINAZIONE(platform::Form* finestra) {
    const platform::FormGuard guardia(finestra);
    const int risposta = platform::MsgBox(store::TESTOL[91], platform::vbYesNo, store::TESTOL[55]);
    if (!guardia) return false;
    if (risposta == platform::vbYes) return true;
    store::APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

} // namespace moduleeditor
