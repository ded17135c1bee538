// The reader of older project files over libmdb: every table of real Jet files (both formats)
// read as the mdbtools programs print it, and the files it cannot read refused with a reason.

#include "platform/old_file.h"
#include "support/old_file_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folder of the sample Jet files, under the test data path given at build time.
const QString kDati = QStringLiteral(YRMA_TEST_DATA "/jet");
// Two formats over three files; the first test expects five tables across them in all.
const char* const kCampioni[] = {"V1997-test.mdb", "V2000-numeric.mdb", "V2000-empty.mdb"};
// What mdb-export prints for a NULL: no value of the samples reads so.
const QString kNullo = QStringLiteral("@NULL@");

// A timeout or a nonzero exit is recorded as a failure with the program's error output, but the
// test goes on with whatever was printed.
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    EXPECT_TRUE(p.waitForFinished(60000)) << programma.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programma.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// mdb-export's CSV: fields split by commas, text in double quotes (a quote inside doubled, line
// ends inside kept), NULL as kNullo unquoted. Each value with whether it was NULL.
std::vector<std::vector<platform::OldValue>> leggiCsv(const QString& testo) {
    std::vector<std::vector<platform::OldValue>> righe;
    std::vector<platform::OldValue> riga;
    QString campo;
    // tra is true inside quotes; citato marks a field that had a quote, so a quoted "@NULL@" stays
    // text.
    bool tra = false, citato = false;
    auto chiudiCampo = [&] {
        // Only an unquoted field equal to kNullo is NULL; its text is left empty.
        const bool nullo = !citato && campo == kNullo;
        riga.push_back({nullo ? QString() : campo, nullo});
        campo.clear();
        citato = false;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (tra) {
            // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b and the second
            // quote is skipped.
            if (c == QLatin1Char('"') && i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                tra = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            tra = citato = true;
        } else if (c == QLatin1Char(',')) {
            chiudiCampo();
        } else if (c == QLatin1Char('\n')) {
            // A row is pushed only at a line end, so the text must end with one for its last row
            // to count.
            chiudiCampo();
            righe.push_back(std::move(riga));
            riga.clear();
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    return righe;
}

TEST(OldFileReader, EveryTableOfRealJetFilesReadsAsTheMdbtoolsPrintIt) {
    int tabelle = 0, valori = 0;
    for (const char* nome : kCampioni) {
        SCOPED_TRACE(nome);
        const QString file = kDati + QLatin1Char('/') + QLatin1String(nome);
        const auto reader = platform::openJetFile(file);
        // mdb-tables -1 prints one name per line; empty parts from the final line end are dropped.
        const QStringList attese = esegui(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(reader->tables(), attese);
        for (const QString& t : attese) {
            SCOPED_TRACE(t.toStdString());
            const platform::OldTable letta = reader->readTable(t);
            // kNullo is passed as the NULL marker together with the date and date-time formats, so
            // every value compares as plain text.
            auto righe = leggiCsv(esegui(QStringLiteral("mdb-export"),
                                         {QStringLiteral("-0"), kNullo, QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                                          QStringLiteral("%Y-%m-%d %H:%M:%S"), file, t}));
            // The first row is the header with the column names.
            ASSERT_FALSE(righe.empty());
            QStringList intestazione;
            for (const auto& v : righe.front()) intestazione << v.text;
            EXPECT_EQ(letta.name, t);
            EXPECT_EQ(letta.columns, intestazione);
            // Dropping the header lines the exported rows up with letta.rows by index.
            righe.erase(righe.begin());
            ASSERT_EQ(letta.rows.size(), righe.size());
            for (size_t r = 0; r < righe.size(); ++r) {
                ASSERT_EQ(letta.rows[r].size(), righe[r].size()) << r;
                for (size_t c = 0; c < righe[r].size(); ++c) {
                    EXPECT_EQ(letta.rows[r][c].text, righe[r][c].text) << "row " << r << " column " << c;
                    EXPECT_EQ(letta.rows[r][c].null, righe[r][c].null) << "row " << r << " column " << c;
                    ++valori;
                }
            }
            // Columns by name in any letter case; a missing one reads as NULL.
            if (!letta.columns.isEmpty()) {
                // The last column looked up by its lower-case name must be found at its index.
                EXPECT_EQ(letta.column(letta.columns.last().toLower()), letta.columns.size() - 1);
            }
            EXPECT_EQ(letta.column(QStringLiteral("nessuna_colonna")), -1);
            // An index of -1, the result for a missing name, reads as NULL rather than failing.
            EXPECT_TRUE(letta.value(0, -1).null);
            ++tabelle;
        }
    }
    // Both formats gave tables and values: the comparison above did compare something.
    EXPECT_EQ(tabelle, 5);
    // Checked so that a reader returning empty tables cannot pass by comparing nothing.
    EXPECT_GT(valori, 20);
}

TEST(OldFileReader, TextOfTheOldestFilesReachesTheProgramAsUtf8) {
    const auto reader = platform::openJetFile(kDati + QStringLiteral("/V1997-test.mdb"));
    // The name given is looked up in any letter case, while the table keeps the case stored in the
    // file.
    const platform::OldTable t = reader->readTable(QStringLiteral("table1"));  // any letter case
    EXPECT_EQ(t.name, QStringLiteral("Table1"));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.text(1, t.column(QStringLiteral("B"))), QStringLiteral("hijklmnop"));
    // A date-time column comes out in the same shape that mdb-export prints with the -T format
    // above.
    EXPECT_EQ(t.text(0, t.column(QStringLiteral("G"))), QStringLiteral("1981-12-12 00:00:00"));
}

TEST(OldFileReader, FilesItCannotReadAreRefusedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString testo = dir.filePath(QStringLiteral("testo.mdb"));
    {
        QFile f(testo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Non sono un database.\n");
    }
    const QString progetto = dir.filePath(QStringLiteral("Casa.KRJ"));
    // A project file of the current format that the Jet reader must still refuse.
    testsupport::writeOldFixture(progetto, {{QStringLiteral("nick"), {QStringLiteral("ID")}, {{QStringLiteral("1")}}}});
    const QString vuoto = dir.filePath(QStringLiteral("vuoto.mdb"));
    // A zero-byte file; the temporary QFile is closed at the end of the statement.
    QFile(vuoto).open(QIODevice::WriteOnly);
    struct Caso {
        const char* why;
        QString file;
        const char* parola;
    } casi[] = {
        {"a missing file", dir.filePath(QStringLiteral("manca.mdb")), "not there"},
        {"a text file", testo, "not a database"},
        {"a project file of the current format", progetto, "not a database"},
        {"an empty file", vuoto, "not a database"},
    };
    // Each case must throw OldFileError whose text holds the reason word and the file's path;
    // reaching ADD_FAILURE means the file opened.
    for (const Caso& c : casi) {
        try {
            platform::openJetFile(c.file);
            ADD_FAILURE() << c.why << ": opened";
        } catch (const platform::OldFileError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.parola))) << c.why << ": " << e.what();
            EXPECT_TRUE(e.text().contains(c.file)) << c.why;
        }
    }
    // A file without the table asked for: the tables it has stay readable.
    const auto reader = platform::openJetFile(kDati + QStringLiteral("/V2000-empty.mdb"));
    EXPECT_TRUE(reader->tables().isEmpty());
    try {
        reader->readTable(QStringLiteral("nick"));
        ADD_FAILURE() << "a missing table was read";
    } catch (const platform::OldFileError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("nick"))) << e.what();
    }
    const auto altro = platform::openJetFile(kDati + QStringLiteral("/V2000-numeric.mdb"));
    // A missing table throws, yet the same reader still reads a table it has.
    EXPECT_THROW(altro->readTable(QStringLiteral("associazioni")), platform::OldFileError);
    EXPECT_EQ(altro->readTable(QStringLiteral("test")).rows.size(), 1u);
}

TEST(OldFileReader, TheFactorySeamChoosesTheReaderAndIsRestored) {
    QTemporaryDir dir;
    const QString fixture = dir.filePath(QStringLiteral("vecchio.mdb"));
    testsupport::writeOldFixture(fixture, {{QStringLiteral("nick"), {QStringLiteral("ID"), QStringLiteral("nick")},
                                            {{QStringLiteral("1"), QVariant()}, {QStringLiteral("2"), QStringLiteral("Luce °")}}}});
    {
        // While this object lives, openOldFile uses the fixture reader; leaving the scope gives
        // back the real one.
        testsupport::OldFileFixtures fixtures;
        // "NICK" finds the table written as "nick"; the QVariant() written above reads back as
        // NULL.
        const platform::OldTable t = platform::openOldFile(fixture)->readTable(QStringLiteral("NICK"));
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_TRUE(t.value(0, 1).null);
        EXPECT_EQ(t.text(1, 1), QStringLiteral("Luce °"));
    }
    // Without the seam the real reader is back: the SQLite fixture is no Jet file to it.
    EXPECT_THROW(platform::openOldFile(fixture), platform::OldFileError);
    EXPECT_NO_THROW(platform::openOldFile(kDati + QStringLiteral("/V2000-numeric.mdb")));
}

} // namespace
