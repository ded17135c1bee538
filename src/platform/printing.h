#pragma once
// Printing a window's image, one sheet per call: the default printer, or a PDF file when the
// installer has no printer.
//
// Jobs come from one seam so that the program prints on the real printer while tests install
// their own provider (a PDF file, no printer, a printer that fails at a given sheet) and can
// note what each sheet was drawn from.

#include <QString>
#include <memory>

class QWidget;

namespace platform {

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Draws the window's image as it is shown (its visible controls) on the next sheet, scaled to
    // the printable width keeping its proportions (smaller still when its controls would run
    // past the sheet's foot). False when the printer failed; error() tells why.
    virtual bool printSheet(QWidget& page) = 0;
    // Ends the job. False when it failed: then nothing of it counts as printed or saved. A job
    // released without finish() is abandoned (a PDF file is not written).
    virtual bool finish() = 0;
    virtual QString error() const = 0;
};

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // A job on the default printer; nullptr when the machine has no printer.
    virtual std::unique_ptr<PrintJob> defaultPrinter(const QString& documentName) = 0;
    // A job that writes its sheets as the pages of one PDF file. The file appears (replacing one
    // of that name) only when the job finishes well.
    virtual std::unique_ptr<PrintJob> pdfFile(const QString& path, const QString& documentName) = 0;
};

// The provider in use; Qt's unless a test installed its own. Passing nullptr restores Qt's.
PrinterProvider& printers();
void setPrinterProvider(PrinterProvider* provider);

// Qt's PDF job, for providers that stand in for the printer only.
std::unique_ptr<PrintJob> pdfPrintJob(const QString& path, const QString& documentName);

} // namespace platform
