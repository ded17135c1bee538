/*
 * Counts changes per module in a temporary table that temporary triggers on the project's tables
 * fill, and lets each window compare the counts it saw when reading with those at its write.
 * AVVIA_CONTEGGI_MODIFICHE builds the table and, for each counted table the file has, one trigger
 * each for insert, delete and update. Each trigger adds one to every module its code columns name.
 * CONTEGGIO_MODIFICHE sums the counts of a module under a bitmask of scopes. LetturaModuli keeps
 * each module's counts as read, plus the list callbacks. It forgets both when DB_PROGETTO.Serial()
 * moves, and AGGIORNA takes new counts after the window's own write.
 */
#include "store/module_changes.h"

#include "platform/dialogs.h"
#include "store/loaded_project.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

namespace store {

namespace {

const QString kTabella = QStringLiteral("yrma_modifiche");

// The module a code or a point identifier begins with, as the counts key it.
QString chiave(const char* colonna) {
    // The key is the first six characters in upper case, so a point identifier and its module's
    // code share a key: "ab12c3x" gives "AB12C3". NULL gives the empty key.
    return QStringLiteral("upper(substr(coalesce(%1, ''), 1, 6))").arg(QLatin1String(colonna));
}

// One statement that counts a change of `ambito` for every module among `moduli` (SQL
// expressions of the row), once each.
QString conta(const QStringList& moduli, int ambito) {
    QStringList scelte;
    for (const QString& m : moduli) scelte << QStringLiteral("SELECT %1 AS m").arg(m);
    // UNION merges equal keys, so a link with both ends on one module, or an update that keeps the
    // module, counts once. SQLite needs "WHERE true" to parse ON CONFLICT after INSERT ... SELECT.
    return QStringLiteral("INSERT INTO %1 (modulo, ambito, n) SELECT m, %2, 1 FROM (%3) WHERE true "
                          "ON CONFLICT (modulo, ambito) DO UPDATE SET n = n + 1;")
        .arg(kTabella)
        .arg(ambito)
        .arg(scelte.join(QStringLiteral(" UNION ")));
}

// One counted table: the columns naming modules and the scope bit its triggers add to.
struct TabellaContata {
    const char* nome;
    std::vector<const char*> colonne;  // each holds a module code or a point identifier
    int ambito;
    // A column whose change alone is no change of what a window read: the mark for programming,
    // which every link written to the module sets and which the module's own save sets again.
    const char* soloSegno = nullptr;
};

const std::vector<TabellaContata>& tabelle() {
    static const std::vector<TabellaContata> t{
        {"nick", {"codice"}, MODIFICHE_RIGHE},
        {"attive", {"Codice"}, MODIFICHE_RIGHE, "Modificato"},
        {"logiche_HW", {"Codice"}, MODIFICHE_RIGHE},
        {"MESSAGGI_IR", {"CODICE"}, MODIFICHE_RIGHE},
        {"associazioni", {"identificativoRX", "identificativoTX"}, MODIFICHE_LINK},
    };
    return t;
}

bool tabellaPresente(const char* nome) {
    // NOCASE finds the table whatever the letter case of its name. A table the file lacks gets no
    // triggers.
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                        {QString::fromLatin1(nome)});
    return !rs->Eof();
}

// The condition of an update of table `t` that changes more than its mark for programming.
QString cambiaAltroCheIlSegno(const TabellaContata& t) {
    QStringList diversi;
    // The condition covers the columns the table has now, each quoted with inner quotes doubled.
    // IS NOT treats NULL as a value, so NULL to NULL is no change.
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(t.nome)});
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString c = rs->Fields(0).toString();
        if (c.compare(QLatin1String(t.soloSegno), Qt::CaseInsensitive) == 0) continue;
        const QString q = QLatin1Char('"') + QString(c).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        diversi << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(q);
    }
    // With no other column, the WHEN is false and no update is counted.
    return diversi.isEmpty() ? QStringLiteral("false") : diversi.join(QStringLiteral(" OR "));
}

bool conteggiAvviati() {
    // Only this connection sees sqlite_temp_master, so a new connection to the same file starts
    // its counts again.
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"),
                                        {kTabella});
    return !rs->Eof();
}

} // namespace

void AVVIA_CONTEGGI_MODIFICHE() {
    if (!DB_PROGETTO.isOpen() || conteggiAvviati()) return;
    // Temporary objects: only this connection has them, and the file stays as it is.
    DB_PROGETTO.Transaction([] {
        DB_PROGETTO.Execute(QStringLiteral("CREATE TEMP TABLE %1 (modulo TEXT NOT NULL, ambito INTEGER NOT NULL, "
                                           "n INTEGER NOT NULL, PRIMARY KEY (modulo, ambito))")
                                .arg(kTabella));
        for (const TabellaContata& t : tabelle()) {
            if (!tabellaPresente(t.nome)) continue;
            QStringList nuovi, vecchi, entrambi;
            for (const char* c : t.colonne) {
                // For associazioni this gives two keys, so one link counts under both its
                // receiving and its transmitting module.
                nuovi << chiave(QByteArray("NEW.").append(c).constData());
                vecchi << chiave(QByteArray("OLD.").append(c).constData());
            }
            entrambi = nuovi + vecchi;
            // Only updates take the WHEN. Every insert or delete of attive counts.
            const QString quando = t.soloSegno ? QStringLiteral(" WHEN ") + cambiaAltroCheIlSegno(t) : QString();
            const struct {
                const char* evento;
                QStringList moduli;
                QString quando;
            } eventi[] = {{"INSERT", nuovi, {}}, {"DELETE", vecchi, {}}, {"UPDATE", entrambi, quando}};
            for (const auto& e : eventi)
                DB_PROGETTO.Execute(QStringLiteral("CREATE TEMP TRIGGER %1_%2_%3 AFTER %3 ON main.%2%4 BEGIN %5 END")
                                        .arg(kTabella, QLatin1String(t.nome), QLatin1String(e.evento), e.quando, conta(e.moduli, t.ambito)));
        }
    });
}

qint64 CONTEGGIO_MODIFICHE(const QString& codice, int ambiti) {
    // The counts start at the first reading, so every count runs from that point on this
    // connection.
    AVVIA_CONTEGGI_MODIFICHE();
    if (!DB_PROGETTO.isOpen()) return 0;
    // The scope is a bitmask: 3 sums rows and links, 1 sums rows only.
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT coalesce(sum(n), 0) FROM %1 WHERE modulo = upper(substr(?, 1, 6)) "
                                                       "AND (ambito & ?) <> 0")
                                            .arg(kTabella),
                                        {codice, ambiti});
    return rs->Fields(0).toString().toLongLong();
}

void LetturaModuli::conta(Voce& v) {
    // Only the scopes recorded are counted. The other stays 0, and cambiata never compares it
    // because it masks with v.ambiti.
    v.righe = (v.ambiti & MODIFICHE_RIGHE) ? CONTEGGIO_MODIFICHE(v.codice, MODIFICHE_RIGHE) : 0;
    v.link = (v.ambiti & MODIFICHE_LINK) ? CONTEGGIO_MODIFICHE(v.codice, MODIFICHE_LINK) : 0;
}

bool LetturaModuli::cambiata(const Voce& v, int ambiti) {
    const int a = v.ambiti & ambiti;
    return ((a & MODIFICHE_RIGHE) && CONTEGGIO_MODIFICHE(v.codice, MODIFICHE_RIGHE) != v.righe) ||
           ((a & MODIFICHE_LINK) && CONTEGGIO_MODIFICHE(v.codice, MODIFICHE_LINK) != v.link);
}

void LetturaModuli::sullApertura() {
    // A different serial means another open, so counts recorded then cannot be compared.
    if (apertura_ == DB_PROGETTO.Serial()) return;
    voci_.clear();
    elenchi_.clear();
    apertura_ = DB_PROGETTO.Serial();
}

void LetturaModuli::LEGGI(const QString& codice, int ambiti) {
    sullApertura();
    for (Voce& v : voci_) {
        if (v.codice.compare(codice, Qt::CaseInsensitive) != 0) continue;
        v.ambiti |= ambiti;
        // conta counts every scope again, so recording a module again also resets the scopes it
        // already had.
        conta(v);
        return;
    }
    // A module the project lacks starts at 0 like any other, so any row later written under its
    // code moves its count.
    Voce v{codice, ambiti, 0, 0};
    conta(v);
    voci_.push_back(v);
}

void LetturaModuli::LEGGI_ELENCO(const std::function<QStringList()>& elenco, int ambiti) {
    sullApertura();
    // The list is called now and kept, so CAMBIATI can call it again at the check.
    for (const QString& codice : elenco()) LEGGI(codice, ambiti);
    elenchi_.push_back({elenco, ambiti});
}

void LetturaModuli::SVUOTA() {
    voci_.clear();
    elenchi_.clear();
}

bool LetturaModuli::letto(const QString& codice) const {
    for (const Voce& v : voci_)
        if (v.codice.compare(codice, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList LetturaModuli::CAMBIATI(int ambiti) const {
    QStringList cambiati;
    // After another open, every recorded module in the scopes is reported and the lists are not
    // looked at.
    const bool altraApertura = apertura_ != DB_PROGETTO.Serial();
    for (const Voce& v : voci_)
        if ((v.ambiti & ambiti) && (altraApertura || cambiata(v, ambiti))) cambiati << v.codice;
    if (altraApertura) return cambiati;
    for (const Elenco& e : elenchi_) {
        if (!(e.ambiti & ambiti)) continue;
        for (const QString& codice : e.moduli())
            if (!letto(codice) && !cambiati.contains(codice, Qt::CaseInsensitive)) cambiati << codice;
    }
    return cambiati;
}

bool LetturaModuli::ANCORA_COME_LETTI(const platform::Form* finestra, int ambiti) const {
    return ANCORA_COME_LETTI(finestra ? NOME_FINESTRA(finestra) : QString(), ambiti);
}

bool LetturaModuli::ANCORA_COME_LETTI(const QString& nomeFinestra, int ambiti) const {
    const QStringList cambiati = CAMBIATI(ambiti);
    if (cambiati.isEmpty()) return true;
    AVVISA_CAMBIATI(cambiati, nomeFinestra);
    return false;
}

void LetturaModuli::AGGIORNA() {
    // Taking the current serial keeps the record across a reopen, where sullApertura would drop
    // it.
    apertura_ = DB_PROGETTO.Serial();
    for (Voce& v : voci_) conta(v);
    // What the lists hold now, modules come since included, is what the window holds.
    for (const Elenco& e : elenchi_)
        for (const QString& codice : e.moduli())
            if (!letto(codice)) {
                Voce v{codice, e.ambiti, 0, 0};
                conta(v);
                voci_.push_back(v);
            }
}

void AVVISA_CAMBIATI(const QStringList& moduli, const QString& nomeFinestra) {
    // The text takes the module list, then the window's name.
    platform::MsgBox(TESTO_EXTRA(EXTRA_MODULO_CAMBIATO_ACCANTO).arg(moduli.join(QStringLiteral(", ")), nomeFinestra),
                     platform::vbExclamation);
}

} // namespace store
