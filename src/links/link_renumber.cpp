// Rewriting existing links in place when something outside them changes: a module replaced by a
// new physical module, a point renamed, and the repair of dimmer strings.

#include "links/link_store.h"

#include "links/link_store_internal.h"
#include "links/editor_context.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

namespace {

QString withNumber(const QString& identificativo, const QString& n) {
    return n + identificativo.left(10).mid(4);
}

} // namespace


void AGGIORNA_NUMEROMODULO_NEI_LINK(const QString& vecchio) {
    const QString& m = vecchio;
    const QString n = NUOVO_NUMERO_MODULO.left(4);
    // The module number has fixed places in the identifiers and in the strings: a shorter number
    // would shift every field after it and the module would get garbled links.
    if (n.size() != 4) throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_NUMERO_MODULO));
    auto prog = [](const char* name) { return RS_CORRENTE->Fields(QString::fromLatin1(name)).toString(); };

    SCRITTURA_UNICA([&] {
        // Links the module receives.
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE ") + detail::byReceivingModule() + QStringLiteral(" Order by ID"),
            detail::receivingModuleValues(m));
        if (!RS_CORRENTE->Eof()) {
            for (; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) {
                RS_CORRENTE->Fields(QStringLiteral("identificativoRX")) = withNumber(prog("identificativoRX"), n);
                const QString p1 = prog("PROG1");
                const QString p2 = prog("PROG2");
                const bool extended = p1.startsWith(QLatin1Char('_'));
                if (!p1.isEmpty())
                    RS_CORRENTE->Fields(QStringLiteral("PROG1")) = extended ? "_" + n + p1.mid(5) : n + p1.mid(4);
                if (!p2.isEmpty())
                    RS_CORRENTE->Fields(QStringLiteral("PROG2")) = extended ? "_" + n + p2.mid(5) : n + p2.mid(4);
            }
            RS_CORRENTE->Update();
        }

        // Links the module commands (a link from the module to itself is met again here).
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE substr(identificativoTX,1,6) = ? Order by ID"), {m});
        if (RS_CORRENTE->Eof()) return;
        for (; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) {
            RS_CORRENTE->Fields(QStringLiteral("identificativoTX")) = withNumber(prog("identificativoTX"), n);
            const QString p1 = prog("PROG1");
            const QString p2 = prog("PROG2");
            if (p1.startsWith(QLatin1Char('_'))) {
                RS_CORRENTE->Fields(QStringLiteral("PROG1")) = p1.left(5) + n + p1.mid(9);
            } else {
                if (!p1.isEmpty()) RS_CORRENTE->Fields(QStringLiteral("PROG1")) = p1.left(7) + n + p1.mid(11);
                if (!p2.isEmpty()) RS_CORRENTE->Fields(QStringLiteral("PROG2")) = p2.left(7) + n + p2.mid(11);
            }
        }
        RS_CORRENTE->Update();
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
