/*
 * Wraps every print job the platform asks for in a recording job, so a test can count the jobs
 * started and finished, note what each printed sheet showed through the reader, and make a job
 * fail at a chosen sheet. defaultPrinter and pdfFile both build a PDF job and pass it through
 * wrap, which counts the start. RecordedJob then adds to the recorder's sheet list and finished
 * count. pdfPageCount reads a produced file back.
 */
#include "support/printer_recorder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace testsupport {

class RecordedJob final : public platform::PrintJob {
public:
    RecordedJob(PrinterRecorder& r, std::unique_ptr<platform::PrintJob> inner) : r_(r), inner_(std::move(inner)) {}
    // The sheet is counted before the failure check, so with failAt 2 the first sheet prints and
    // the second and each later one fail with "paper jam" without reaching the inner job; a sheet
    // the inner job refuses is not noted.
    bool printSheet(QWidget& page) override {
        ++sheet_;
        if (r_.failAt_ > 0 && sheet_ >= r_.failAt_) {
            error_ = QStringLiteral("paper jam");
            return false;
        }
        if (!inner_->printSheet(page)) return false;
        r_.sheets_.append(r_.reader_ ? r_.reader_(page) : QStringList());
        return true;
    }
    // A job that hit the simulated jam never finishes its inner job and is not counted as
    // finished.
    bool finish() override {
        if (!error_.isEmpty()) return false;
        const bool ok = inner_->finish();
        if (ok) ++r_.finished_;
        return ok;
    }
    QString error() const override { return error_.isEmpty() ? inner_->error() : error_; }

private:
    PrinterRecorder& r_;
    std::unique_ptr<platform::PrintJob> inner_;
    int sheet_ = 0;
    QString error_;
};

std::unique_ptr<platform::PrintJob> PrinterRecorder::wrap(std::unique_ptr<platform::PrintJob> inner) {
    ++started_;
    return std::make_unique<RecordedJob>(*this, std::move(inner));
}

std::unique_ptr<platform::PrintJob> PrinterRecorder::defaultPrinter(const QString& documentName) {
    if (!hasPrinter_) return nullptr;
    // An empty path means printer.pdf in the current directory.
    const QString path = printerPdf_.isEmpty() ? QDir::currentPath() + QStringLiteral("/printer.pdf") : printerPdf_;
    return wrap(platform::pdfPrintJob(path, documentName));
}

std::unique_ptr<platform::PrintJob> PrinterRecorder::pdfFile(const QString& path, const QString& documentName) {
    pdfRequests_ << path;
    return wrap(platform::pdfPrintJob(path, documentName));
}

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // The lookahead keeps /Pages out of the count, so only page objects count; reading as Latin-1
    // maps each byte to one character, so binary streams cannot stop the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

} // namespace testsupport
