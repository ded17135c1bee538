#pragma once
// Stands in for the printers: the default printer writes its sheets into a PDF file of the
// test's choosing, or there is no printer, or the printer fails at a given sheet. Every sheet is
// noted as it is printed (what the test's reader sees of the window at that moment), so a test
// checks what each sheet was drawn from as well as the file that came out.

#include "platform/printing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

class PrinterRecorder : public platform::PrinterProvider {
public:
    PrinterRecorder() { platform::setPrinterProvider(this); }
    ~PrinterRecorder() override { platform::setPrinterProvider(nullptr); }
    PrinterRecorder(const PrinterRecorder&) = delete;
    PrinterRecorder& operator=(const PrinterRecorder&) = delete;

    // The default printer writes to this PDF file (the default).
    void printerWritesTo(const QString& pdfPath) { printerPdf_ = pdfPath; }
    // The machine has no printer.
    void noPrinter() { hasPrinter_ = false; }
    // Every printer and PDF job fails when it is asked for sheet n (from 1).
    void failAtSheet(int n) { failAt_ = n; }
    // Back to a printer that works, nothing noted.
    void reset() {
        printerPdf_.clear();
        hasPrinter_ = true;
        failAt_ = 0;
        sheets_.clear();
        pdfRequests_.clear();
        started_ = finished_ = 0;
    }
    // What is noted of each sheet: the reader's view of the window being printed.
    void noteWith(std::function<QStringList(QWidget&)> reader) { reader_ = std::move(reader); }

    const QList<QStringList>& sheets() const { return sheets_; }
    int jobsStarted() const { return started_; }
    int jobsFinished() const { return finished_; }
    const QStringList& pdfRequests() const { return pdfRequests_; }

    std::unique_ptr<platform::PrintJob> defaultPrinter(const QString& documentName) override;
    std::unique_ptr<platform::PrintJob> pdfFile(const QString& path, const QString& documentName) override;

private:
    friend class RecordedJob;
    std::unique_ptr<platform::PrintJob> wrap(std::unique_ptr<platform::PrintJob> inner);

    QString printerPdf_;
    bool hasPrinter_ = true;
    int failAt_ = 0;
    std::function<QStringList(QWidget&)> reader_;
    QList<QStringList> sheets_;
    int started_ = 0;
    int finished_ = 0;
    QStringList pdfRequests_;
};

// The number of pages of a PDF file (its page objects); -1 when it cannot be read.
int pdfPageCount(const QString& path);

} // namespace testsupport
