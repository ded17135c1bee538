#include "support/project_fixture.h"

#include "platform/paths.h"
#include "store/project_files.h"
#include "store/project_open.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testsupport {

QString createProjectFile(const QString& name) {
    QDir().mkpath(platform::progettiDir());
    QDir().mkpath(platform::datiDir());
    const QString keep = store::NOME_PROGETTO;
    store::NOME_PROGETTO = name;
    if (!store::CREO_PROGETTO_NUOVO2()) throw std::runtime_error("project not created");
    store::NOME_PROGETTO = keep;
    return platform::progettiDir() + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".KRJ");
}

std::vector<TableLayout> readLayout(const QString& path) {
    platform::Database db;
    db.OpenDatabase(path);
    std::vector<TableLayout> out;
    auto tables = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    for (; !tables->Eof(); tables->MoveNext()) {
        TableLayout t{tables->Fields(QStringLiteral("name")), {}};
        auto cols = db.OpenRecordset(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"), {t.name});
        for (; !cols->Eof(); cols->MoveNext()) {
            QString c = cols->Fields(QStringLiteral("name")) + QLatin1Char(' ') + cols->Fields(QStringLiteral("type")).toString().toUpper();
            if (cols->Fields(QStringLiteral("notnull")).toString() == QLatin1String("1")) c += QStringLiteral(" NOT NULL");
            t.columns << c;
        }
        out.push_back(t);
    }
    return out;
}

void PrintTo(const TableLayout& t, std::ostream* os) {
    *os << t.name.toStdString() << "(" << t.columns.join(QStringLiteral(", ")).toStdString() << ")";
}

QStringList queryRows(const QString& path, const QString& sql, const platform::Bindings& values) {
    platform::Database db;
    db.OpenDatabase(path);
    auto rs = db.OpenRecordset(sql, values);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (int c = 0; c < rs->FieldCount(); ++c) row << rs->Fields(c).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

QStringList entries(const QString& folder) {
    QStringList e = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    e.sort();
    return e;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString openNewProject(const QString& name) {
    const QString file = createProjectFile(name);
    store::NOME_PROGETTO = name;
    store::CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + name;
    store::APRI_DATABASE(QString());
    return file;
}

} // namespace testsupport
