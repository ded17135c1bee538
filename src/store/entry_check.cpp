/*
 * Rereads a point's nick row or a module's settings rows and compares them with what a list once
 * showed, so a window can tell whether its entry still holds.
 */
#include "store/entry_check.h"

#include "conversions/conversions.h"

namespace store {

VocePunto PUNTO_ORA(qint64 id, platform::Database& db) {
    VocePunto ora;
    // A closed file or a missing row gives a default VocePunto, with id 0 and empty texts.
    if (!db.isOpen()) return ora;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT codice, campo, nick, tipologia FROM nick WHERE ID = ? LIMIT 1"), {id});
    if (rs->Eof()) return ora;
    ora.id = id;
    ora.codice = rs->Fields(QStringLiteral("codice")).toString();
    ora.campo = rs->Fields(QStringLiteral("campo")).toString();
    ora.nome = rs->Fields(QStringLiteral("nick")).toString();
    ora.tipologia = rs->Fields(QStringLiteral("tipologia")).toString();
    return ora;
}

bool PUNTO_ANCORA_COME_ELENCATO(const VocePunto& voce, platform::Database& db) {
    const VocePunto ora = PUNTO_ORA(voce.id, db);
    // An empty code means there is no row, so the answer is false before any comparison. The field
    // is compared through VALORE_NUMERICO rather than as text.
    return !ora.codice.isEmpty() && ora.codice.trimmed().compare(voce.codice.trimmed(), Qt::CaseInsensitive) == 0 &&
           conversions::VALORE_NUMERICO(ora.campo) == conversions::VALORE_NUMERICO(voce.campo) &&
           ora.nome.trimmed() == voce.nome.trimmed() && ora.tipologia.trimmed() == voce.tipologia.trimmed();
}

bool MODULO_ANCORA_COME_ELENCATO(const QString& codice, const QString& nome, platform::Database& db) {
    if (!db.isOpen() || codice.trimmed().isEmpty()) return false;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT nome FROM attive WHERE Codice = ? COLLATE NOCASE"), {codice.trimmed()});
    // Several settings rows may share the code; any one whose trimmed name matches is enough.
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Fields(QStringLiteral("nome")).toString().trimmed() == nome.trimmed()) return true;
    return false;
}

} // namespace store
