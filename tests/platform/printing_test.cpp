// Printing a window into a PDF file: one page per sheet, the file in place only when the job
// ended well, never a half-written file.

#include "platform/printing.h"
#include "support/app_state.h"
#include "support/printer_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh data root and a shown page of 773 × 1266 with one label, which is printed
// as every sheet.
class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::freshDataRoot();
        page.resize(773, 1266);
        auto* label = new QLabel(QStringLiteral("Pagina di prova"), &page);
        label->setGeometry(40, 40, 300, 30);
        page.show();
    }
    // The ASSERT returns from this helper only; the test itself goes on.
    void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so it compares unequal to any content.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString folder;
    QWidget page;
};

TEST_F(Printing, APdfJobHasOnePagePerSheetAndAppearsWhenItEnds) {
    const QString path = folder + QStringLiteral("/report.pdf");
    write(path, "an older report");
    auto job = platform::pdfPrintJob(path, QStringLiteral("Prova"));
    for (int sheet = 1; sheet <= 3; ++sheet) ASSERT_TRUE(job->printSheet(page)) << sheet << ": " << job->error().toStdString();
    // After three sheets but before finish the earlier report is still on disk untouched.
    EXPECT_EQ(read(path), QByteArray("an older report")) << "the old file stays until the new one is whole";
    ASSERT_TRUE(job->finish()) << job->error().toStdString();
    EXPECT_EQ(testsupport::pdfPageCount(path), 3);
    EXPECT_TRUE(read(path).startsWith("%PDF"));
    // Only the finished report is in the folder, with no working file left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")}) << "nothing left beside it";
}

TEST_F(Printing, AJobThatFailsOrIsAbandonedLeavesNoFile) {
    struct Case {
        const char* what;
        QString path;
        int sheets;        // sheets asked for
        bool finish;       // whether finish() is called
        bool sheetsOk;     // whether the printer took them
    } cases[] = {
        {"abandoned after two sheets", folder + QStringLiteral("/abbandonato.pdf"), 2, false, true},
        {"ended without any sheet", folder + QStringLiteral("/vuoto.pdf"), 0, true, true},
        {"folder missing", folder + QStringLiteral("/manca/report.pdf"), 1, true, false},
        {"path is a folder", folder, 1, true, true},
    };
    for (const Case& c : cases) {
        const QStringList before = QDir(folder).entryList(QDir::Files);
        {
            auto job = platform::pdfPrintJob(c.path, QStringLiteral("Prova"));
            // For the missing folder each sheet must already fail, and the error must name the
            // path.
            for (int i = 0; i < c.sheets; ++i) EXPECT_EQ(job->printSheet(page), c.sheetsOk) << c.what;
            if (!c.sheetsOk) {
                EXPECT_TRUE(job->error().contains(c.path)) << c.what << ": " << job->error().toStdString();
            }
            if (c.finish) {
                EXPECT_FALSE(job->finish()) << c.what;
                EXPECT_FALSE(job->error().isEmpty()) << c.what;
                // After finish, even a failed one, further sheets are refused.
                EXPECT_FALSE(job->printSheet(page)) << c.what << ": an ended job prints nothing more";
            }
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before) << c.what;
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << c.what;
        // No working ".part" file is left beside the path either.
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral(".part"))) << c.what;
    }
}

} // namespace
