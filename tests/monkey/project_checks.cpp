#include "monkey/project_checks.h"

#include "support/project_fixture.h"

#include <QDirIterator>
#include <exception>

namespace monkey {

namespace {

// A comparator's measuring row and its level setter's row, told apart as the link editor tells
// them: the setter's row comes right after the measuring row, to the same receiving point.
const QString kPrima = QStringLiteral(
    "trim(giorno) = '004' AND substr(modo_, 2, 1) = '1' AND substr(modo_, 9, 1) <> 'R'");
const QString kSeconda = QStringLiteral("substr(modo_, 1, 9) = '01000000R' AND trim(giorno) = '003'");

// The receiving point a link names ("module code/output number"), looked for among the live
// points.
const QString kUscitaMancante = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM nick n WHERE upper(n.codice) = upper(substr(a.identificativoRX, 1, 6)) "
    "AND upper(substr(n.codice, 5)) <> 'FF' "
    "AND CAST(n.campo AS INTEGER) = CAST(substr(a.identificativoRX, instr(a.identificativoRX, '/') + 1) AS INTEGER))");
// A commanding point is an event of its module (an input, a calculation point, a message, a
// gateway channel), numbered apart from the module's points: its module must be there (a touch
// pad is a module without points).
const QString kComandoMancante = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM nick n WHERE upper(n.codice) = upper(substr(a.identificativoTX, 1, 6)) "
    "AND upper(substr(n.codice, 5)) <> 'FF') "
    "AND NOT EXISTS (SELECT 1 FROM attive m WHERE upper(substr(m.Codice, 1, 6)) = upper(substr(a.identificativoTX, 1, 6))) "
    "AND upper(substr(a.identificativoTX, 1, 6)) <> 'FFFEFF'");

// A point row's field number: a whole number from 1, as every layout numbers its points.
const QString kCampoNumerato = QStringLiteral(
    "trim(coalesce(campo, '')) <> '' AND trim(campo) NOT GLOB '*[^0-9]*' AND 0 + trim(campo) >= 1");

} // namespace

QStringList projectFaults(const QString& path) {
    QStringList faults;
    const auto query = [&](const QString& what, const QString& sql) {
        try {
            for (const QString& row : testsupport::queryRows(path, sql)) faults << what + QStringLiteral(": ") + row;
        } catch (const std::exception& e) {
            faults << what + QStringLiteral(" could not be read: ") + QString::fromLocal8Bit(e.what());
        }
    };
    try {
        const QStringList integrity = testsupport::queryRows(path, QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QStringList{QStringLiteral("ok")}) faults << QStringLiteral("integrity: ") + integrity.join(QStringLiteral("; "));
    } catch (const std::exception& e) {
        return {QStringLiteral("the file cannot be read: ") + QString::fromLocal8Bit(e.what())};
    }
    if (!faults.isEmpty()) return faults;

    query(QStringLiteral("two live modules on one number"),
          QStringLiteral("SELECT upper(substr(Codice, 1, 4)), group_concat(Codice) FROM attive "
                         "WHERE upper(substr(Codice, 5, 2)) <> 'FF' GROUP BY upper(substr(Codice, 1, 4)) HAVING count(*) > 1"));
    query(QStringLiteral("points of two types on one number"),
          QStringLiteral("SELECT upper(substr(codice, 1, 4)), group_concat(DISTINCT upper(codice)) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' GROUP BY upper(substr(codice, 1, 4)) "
                         "HAVING count(DISTINCT upper(substr(codice, 5))) > 1"));
    // A module's point rows are told apart by their field numbers alone (the editors, the links
    // and the programming run find a point by module and field): a save that lands on another
    // module's rows shows as two rows on one field, or rows left without their numbers.
    query(QStringLiteral("two point rows of one module on one field number"),
          QStringLiteral("SELECT upper(codice), 0 + trim(campo), group_concat(ID) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' AND %1 "
                         "GROUP BY upper(codice), 0 + trim(campo) HAVING count(*) > 1").arg(kCampoNumerato));
    query(QStringLiteral("a point row without its field number"),
          QStringLiteral("SELECT ID, codice, quote(campo), trim(coalesce(nick, '')) FROM nick "
                         "WHERE upper(substr(codice, 5)) <> 'FF' AND NOT (%1)").arg(kCampoNumerato));
    query(QStringLiteral("a comparator's measuring row without its setter row"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1 AND NOT EXISTS "
                         "(SELECT 1 FROM associazioni b WHERE b.ID = a.ID + 1 AND b.identificativoRX = a.identificativoRX AND %2)")
              .arg(QString(kPrima).replace(QStringLiteral("giorno"), QStringLiteral("a.giorno")).replace(QStringLiteral("modo_"), QStringLiteral("a.modo_")),
                   QString(kSeconda).replace(QStringLiteral("giorno"), QStringLiteral("b.giorno")).replace(QStringLiteral("modo_"), QStringLiteral("b.modo_"))));
    query(QStringLiteral("a comparator's setter row without its measuring row"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1 AND NOT EXISTS "
                         "(SELECT 1 FROM associazioni b WHERE b.ID = a.ID - 1 AND b.identificativoRX = a.identificativoRX AND %2)")
              .arg(QString(kSeconda).replace(QStringLiteral("giorno"), QStringLiteral("a.giorno")).replace(QStringLiteral("modo_"), QStringLiteral("a.modo_")),
                   QString(kPrima).replace(QStringLiteral("giorno"), QStringLiteral("b.giorno")).replace(QStringLiteral("modo_"), QStringLiteral("b.modo_"))));
    query(QStringLiteral("a link to a receiving point that is not there"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1").arg(kUscitaMancante));
    query(QStringLiteral("a link from a module that is not there"),
          QStringLiteral("SELECT a.ID, a.identificativoRX, a.identificativoTX FROM associazioni a WHERE %1").arg(kComandoMancante));
    return faults;
}

QStringList rowsOfModules(const QString& path, const QStringList& numbers) {
    QStringList rows;
    if (numbers.isEmpty()) return rows;
    QStringList segni;
    platform::Bindings valori;
    for (const QString& n : numbers) {
        segni << QStringLiteral("?");
        valori.push_back(n.toUpper());
    }
    const QString in = QStringLiteral(" IN (") + segni.join(QLatin1Char(',')) + QLatin1Char(')');
    const struct {
        const char* tabella;
        const char* colonna;
    } dove[] = {{"attive", "Codice"},          {"nick", "codice"},         {"logiche_HW", "Codice"},
                {"associazioni", "identificativoRX"}, {"associazioni", "identificativoTX"}, {"MESSAGGI_IR", "CODICE"}};
    for (const auto& d : dove) {
        const QString colonna = QString::fromLatin1(d.colonna);
        const QString sql = QStringLiteral("SELECT '%1', ID, %2 FROM %1 WHERE upper(substr(trim(%2), 1, 4))").arg(QString::fromLatin1(d.tabella), colonna) + in;
        try {
            rows << testsupport::queryRows(path, sql, valori);
        } catch (const std::exception& e) {
            rows << QString::fromLatin1(d.tabella) + QStringLiteral(" could not be read: ") + QString::fromLocal8Bit(e.what());
        }
    }
    return rows;
}

QStringList projectFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".KRJ"), Qt::CaseInsensitive)) files << f;
    }
    files.sort();
    return files;
}

} // namespace monkey
