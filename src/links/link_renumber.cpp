// Rewriting existing links in place when something outside them changes: a module replaced by a
// new physical module, a point renamed, and the repair of dimmer strings.

#include "links/link_store.h"

#include "buslink/link_strings.h"
#include "links/link_store_internal.h"
#include "links/editor_context.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/module_names.h"
#include "store/texts_extra.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

void AGGIORNA_NUMEROMODULO_NEI_LINK(const QString& vecchio) {
    const QString n = NUOVO_NUMERO_MODULO.left(4);
    // The module number has fixed places in the identifiers and in the strings: a shorter number
    // would shift every field after it and the module would get garbled links.
    if (n.size() != 4) throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_NUMERO_MODULO));
    // A type-47 module becoming type 14 changes its type too: its links name it as it now is.
    const QString nuovo = n + (NUOVO_NUMERO_MODULO.size() >= 6 ? NUOVO_NUMERO_MODULO.mid(4, 2) : vecchio.mid(4, 2));
    const auto nomina = [&](const QString& cella) { return cella.trimmed().left(6).compare(vecchio, Qt::CaseInsensitive) == 0; };
    const auto& lista = store::COLONNE_CHE_NOMINANO_UN_MODULO();

    SCRITTURA_UNICA([&] {
        const detail::EndsNaming ends = detail::endsNaming(vecchio, [](const store::ColonnaCheNomina&) { return true; });
        if (ends.none()) return;
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ") + ends.where +
                                                    QStringLiteral(" Order by ID"),
                                                ends.values);
        if (RS_CORRENTE->Eof()) return;
        platform::Recordset& rs = *RS_CORRENTE;
        const auto campo = [&](const char* nome) { return rs.Fields(QString::fromLatin1(nome)).toString(); };
        for (; !rs.Eof(); rs.MoveNext()) {
            // Worked out from the row as read, then written: a link from the module to itself
            // carries it at both ends.
            const bool riceve = nomina(campo("identificativoRX"));
            const bool comanda = nomina(campo("identificativoTX"));
            const QString prima = campo("PROG1");
            std::vector<std::pair<QString, QString>> nuovi;
            for (const store::ColonnaCheNomina& c : lista) {
                if (!store::DEI_COLLEGAMENTI(c)) continue;
                const QString valore = campo(c.colonna);
                switch (c.sostituzione) {
                case store::AllaSostituzione::Riscritta:
                    if (nomina(valore)) nuovi.emplace_back(QLatin1String(c.colonna), nuovo + valore.trimmed().mid(6));
                    break;
                case store::AllaSostituzione::NumeroRiscritto: {
                    // The receiver's string names the receiving module first, then the commander.
                    const int quale = QLatin1String(c.colonna) == QLatin1String("PROG1") ? 1 : 2;
                    QString s = valore;
                    if (riceve)
                        s = buslink::CAMBIA_NUMERO_NELLA_STRINGA(s, quale, prima, buslink::NumeroNellaStringa::Ricevente, vecchio.left(4), n);
                    if (comanda)
                        s = buslink::CAMBIA_NUMERO_NELLA_STRINGA(s, quale, prima, buslink::NumeroNellaStringa::Comandante, vecchio.left(4), n);
                    if (s != valore) nuovi.emplace_back(QLatin1String(c.colonna), s);
                    break;
                }
                case store::AllaSostituzione::Invariata: break;
                case store::AllaSostituzione::Svuotata:
                    throw std::logic_error(QStringLiteral("associazioni.%1: a link is never emptied by a replacement")
                                               .arg(QLatin1String(c.colonna))
                                               .toStdString());
                }
            }
            for (const auto& [colonna, valore] : nuovi) rs.Fields(colonna) = valore;
        }
        rs.Update();
    });
}

void AGGIORNA_NOME_VOCALE(const QString& identificativo, const QString& nome) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoRX = ? Order by ID"), {identificativo});
    if (!RS_CORRENTE->Eof()) {
        for (; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) RS_CORRENTE->Fields(QStringLiteral("NOME_VOCALE")) = nome;
        RS_CORRENTE->Update();
    }
    RS_CORRENTE.reset();
}

void RIPARA() {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE substr(identificativoRX,5,2) = ? Order by ID"),
        {QStringLiteral("05")});
    if (RS_CORRENTE->Eof()) return;
    for (; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) {
        const QString p1 = RS_CORRENTE->Fields(QStringLiteral("PROG1"));
        QString p2 = RS_CORRENTE->Fields(QStringLiteral("PROG2"));
        if (p2.isEmpty()) continue;
        p2 = p1.left(4) + p2.mid(4);
        p2 = p2.left(7) + p1.mid(7, 4) + p2.mid(11);
        // Only changed rows are written: a string that already matches stays as it is.
        if (p2 != RS_CORRENTE->Fields(QStringLiteral("PROG2")).toString()) RS_CORRENTE->Fields(QStringLiteral("PROG2")) = p2;
    }
    RS_CORRENTE->Update();
}

} // namespace links
