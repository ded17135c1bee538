#include "platform/printing.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

class QtPrintJob final : public PrintJob {
public:
    // A job on the printer described by `info`, or (info null) into the PDF file `pdfPath`.
    QtPrintJob(const QPrinterInfo* info, const QString& pdfPath, const QString& documentName)
        : printer_(QPrinter::HighResolution), pdfPath_(pdfPath) {
        if (info) {
            printer_.setPrinterName(info->printerName());
        } else {
            // Written aside and put in place at the end: a failed job leaves no half-written file.
            partPath_ = pdfPath + QStringLiteral(".part");
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(partPath_);
            printer_.setPageSize(QPageSize(QPageSize::A4));
            printer_.setPageOrientation(QPageLayout::Portrait);
        }
        printer_.setDocName(documentName);
    }

    ~QtPrintJob() override {
        if (finished_) return;
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
        if (!partPath_.isEmpty()) QFile::remove(partPath_);
    }

    bool printSheet(QWidget& page) override {
        if (finished_) return fail(QStringLiteral("job already ended"));
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) return fail(cannotStart());
        } else if (!printer_.newPage()) {
            return fail(QStringLiteral("new sheet refused"));
        }
        const QRect paper = printer_.pageLayout().paintRectPixels(printer_.resolution());
        const QSize size = page.size();
        if (size.isEmpty()) return fail(QStringLiteral("empty page"));
        // Scaled to the printable width; the part the controls take must also fit the height.
        const QRect used = page.childrenRect().united(QRect(0, 0, 1, 1));
        const double contentHeight = std::min(size.height(), used.bottom() + 1);
        double scale = static_cast<double>(paper.width()) / size.width();
        if (contentHeight * scale > paper.height()) scale = paper.height() / contentHeight;
        // Drawn first as a picture: rendered straight onto a printer, a window becomes one image
        // at the printer's resolution, slow to make and with no text in it.
        QPicture picture;
        {
            QPainter recorder(&picture);
            page.render(&recorder, QPoint(), QRegion(0, 0, size.width(), static_cast<int>(contentHeight)),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        // A picture is played at the printer's resolution against its own: that part of the
        // scale is already there.
        const double fx = static_cast<double>(printer_.logicalDpiX()) / picture.logicalDpiX();
        const double fy = static_cast<double>(printer_.logicalDpiY()) / picture.logicalDpiY();
        painter_.save();
        painter_.scale(scale / fx, scale / fy);
        painter_.drawPicture(0, 0, picture);
        painter_.restore();
        if (printer_.printerState() == QPrinter::Error) return fail(QStringLiteral("printer error"));
        return true;
    }

    bool finish() override {
        if (finished_) return error_.isEmpty();
        if (!painter_.isActive()) return fail(QStringLiteral("nothing printed"));
        const bool ended = painter_.end();
        if (!ended || printer_.printerState() == QPrinter::Error) return fail(QStringLiteral("printer error"));
        if (!partPath_.isEmpty()) {
            if (!completePdf(partPath_)) return fail(pdfPath_);
            // rename() puts the new file in place of an old one of the same name at once.
            if (std::rename(QFile::encodeName(partPath_).constData(), QFile::encodeName(pdfPath_).constData()) != 0)
                return fail(pdfPath_);
        }
        finished_ = true;
        return true;
    }

    QString error() const override { return error_; }

private:
    bool fail(const QString& why) {
        if (error_.isEmpty()) error_ = why;
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
        if (!partPath_.isEmpty()) QFile::remove(partPath_);
        finished_ = true;
        return false;
    }
    QString cannotStart() const { return partPath_.isEmpty() ? printer_.printerName() : pdfPath_; }
    // A PDF is whole when its end-of-file mark was written.
    static bool completePdf(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() < 8) return false;
        f.seek(std::max<qint64>(0, f.size() - 64));
        return f.readAll().contains("%%EOF");
    }

    QPrinter printer_;
    QPainter painter_;
    QString pdfPath_;
    QString partPath_;
    QString error_;
    bool finished_ = false;
};

class QtPrinters final : public PrinterProvider {
public:
    std::unique_ptr<PrintJob> defaultPrinter(const QString& documentName) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_unique<QtPrintJob>(&info, QString(), documentName);
    }
    std::unique_ptr<PrintJob> pdfFile(const QString& path, const QString& documentName) override {
        return pdfPrintJob(path, documentName);
    }
};

QtPrinters& qtPrinters() {
    static QtPrinters p;
    return p;
}
PrinterProvider* current = nullptr;

} // namespace

PrinterProvider& printers() { return current ? *current : qtPrinters(); }
void setPrinterProvider(PrinterProvider* provider) { current = provider; }

std::unique_ptr<PrintJob> pdfPrintJob(const QString& path, const QString& documentName) {
    return std::make_unique<QtPrintJob>(nullptr, path, documentName);
}

} // namespace platform
