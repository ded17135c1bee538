// The report window as an installer uses it: the home window's print icons show a report inside
// the main frame, its pages are turned back and forth, every page is printed (or saved as a PDF
// when there is no printer), and EXIT leaves the home window as it was.

#include "programming/form18.h"
#include "report_fixture.h"

#include "buslink/receive.h"
#include "platform/printing.h"
#include "programming/print_lists.h"
#include "shell/form3.h"
#include "shell/mdiform1.h"
#include "store/point_queries.h"
#include "store/texts_extra.h"
#include "support/printer_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::Load;
using platform::Loaded;
using programming::Form18;
using programming::RigheTesto;
using programming::TipoReport;
using reporttest::Link;

namespace {

// Grabs and PDFs go into the build folder, for a person to look at.
QString inBuildFolder(const QString& name) { return QStringLiteral(QT_TESTCASE_BUILDDIR) + QLatin1Char('/') + name; }

// Reads the shown text of a label, a button or a row box. Any other control, or a missing one,
// gives "<no name>", so a wrong name fails as a mismatched string instead of crashing.
QString text(Form18* f, const char* name) {
    QWidget* w = f->control(QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* t = qobject_cast<RigheTesto*>(w)) return t->text();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// What a page shows: the header texts and, group by group, the caption and the rows.
QStringList vista(QWidget& w) {
    // Called with the window itself or with the widget a sheet was drawn from, so it casts back to
    // the report window. Frames are read from 1 upward until one is missing, which skips frame 0.
    // A hidden frame is marked, so frames left over from a longer page make the view differ from
    // attesa, which never marks one.
    auto* f = static_cast<Form18*>(&w);
    QStringList v{text(f, "Label1"), text(f, "Label6"), text(f, "Label4"), text(f, "Text2"), text(f, "Text3")};
    for (int k = 1;; ++k) {
        auto* frame = f->control<programming::Cornice>(QStringLiteral("Frame1(%1)").arg(k));
        if (!frame) break;
        auto* righe = frame->findChild<RigheTesto*>(QStringLiteral("Text1(%1)").arg(k));
        v << (frame->isVisible() ? QString() : QStringLiteral("hidden ")) + frame->title() + QStringLiteral(" | ") +
                 (righe ? righe->text() : QStringLiteral("no text"));
    }
    return v;
}

// The same as the pages are computed from the report's rows.
QStringList attesa(const std::vector<programming::RigaStampa>& righe, TipoReport tipo, int inizio, const QString& etichetta) {
    // Builds the expected view from COMPONI_PAGINA in vista's order: title, the fixture project's
    // line, page label, the two headings, then each group's caption and rows joined by CR LF as
    // the row box holds them.
    const programming::PaginaReport p = programming::COMPONI_PAGINA(righe, tipo, inizio);
    QStringList v{p.titolo, QStringLiteral("Project   =  Casa"), etichetta, p.intestazione1, p.intestazione2};
    for (const programming::GruppoReport& g : p.gruppi) v << g.didascalia + QStringLiteral(" | ") + g.righe.join(QStringLiteral("\r\n"));
    return v;
}

// The back, forward, print and EXIT buttons and the labels with the page's first and last row
// numbers. They must be visible on screen and absent from every printed sheet.
const char* const kSoloSchermo[] = {"Command1", "Command2", "Command3", "Command4", "Label2", "Label3"};

// One entry per print icon of the home window: the icon's number, the layout it must use, its
// expected title, and the base name of the grabs and PDFs written for it.
struct Report {
    const char* what;
    int icona;
    TipoReport tipo;
    const char* titolo;
    const char* file;
};
const Report kReports[] = {
    {"by command point", 1, TipoReport::PerComando, "COLLEGAMENTI    ORDINATI PER COMANDO", "report_comandi"},
    {"by user point", 2, TipoReport::PerUtilizzatore, "COLLEGAMENTI      ORDINATI PER UTILIZZATORE", "report_utilizzatori"},
    {"modules", 3, TipoReport::Moduli, "MODULI  e  NOMI ASSEGNATI", "report_moduli"},
};

class ReportWindow : public reporttest::ReportProject {
protected:
    // The recorder is cleared for every project, including those the loops below set up again. By
    // default it notes each sheet as the window's view, so sheets compare directly with attesa.
    void SetUp() override {
        ReportProject::SetUp();
        printers.reset();
        printers.noteWith(vista);
    }

    // Eight modules of eight named inputs and eight named outputs, and 120 links among them of
    // every kind: each report runs over several pages.
    void impianto() {
        // All rows are written in one transaction. Points 1–8 of a module are inputs "Pulsante
        // m.p" on wire p. Points 9–16 are relays "Luce m.(p−8)" on wire p−8, with OUT_UNIVOCO m ×
        // 8 + p − 9, which runs 0 to 63 over the plant. The 8 × 16 = 128 points are the modules
        // report's rows.
        store::DB_PROGETTO.Transaction([&] {
            for (int m = 0; m < 8; ++m) {
                for (int p = 1; p <= 16; ++p) {
                    if (p <= 8) point(codice(m), QString::number(p), QStringLiteral("Pulsante %1.%2").arg(m).arg(p), "INPUT", QString::number(p), "P");
                    else point(codice(m), QString::number(p), QStringLiteral("Luce %1.%2").arg(m).arg(p - 8), "RELE", QString::number(p - 8), {}, m * 8 + p - 9);
                }
            }
            const char* opzioni[] = {"P", "t", "T", "E"};
            // For link l, the receiving module is l mod 8 with output (l / 8) mod 8 + 1. The
            // commanding module is (3l + 1) mod 8 with input l mod 5 + 1, raised by 8 when l mod 4
            // is 2 or 3. For l = 10: output 2 of 5102A1, input 9 of 5107A1, option "T", mode
            // "000102100", on "1", Solo_se "0".
            for (int l = 0; l < 120; ++l) {
                const int out = (l / 8) % 8 + 1, in = l % 5 + 1;
                const bool evento = l % 4 >= 2;
                link({.rx = codice(l % 8) + QStringLiteral("/%1").arg(out), .outRx = QString::number(out),
                      .tx = codice((l * 3 + 1) % 8) + QStringLiteral("/%1").arg(evento ? in + 8 : in),
                      .inTx = QString::number(evento ? in + 8 : in), .opzione = opzioni[l % 4],
                      .modo = l % 3 ? QStringLiteral("000102100") : QStringLiteral("010000110"), .on = l % 7 ? "1" : "255", .off = "0",
                      .on1 = QString::number(l % 3), .on2 = QString::number(l % 60), .soloSe = l % 6 ? "0" : "00000001"});
            }
        });
    }
    // Module m's code is "51", then m on two digits, then "A1"; module 3 is "5103A1".
    static QString codice(int m) { return QStringLiteral("51%1A1").arg(m, 2, 10, QLatin1Char('0')); }

    // Loads the home window, shows it and lets pending events run, so that clicks on its icons
    // reach a window that is laid out.
    shell::Form3* home() {
        auto* h = Load<shell::Form3>();
        h->show();
        testsupport::processEvents();
        return h;
    }
    // The report of the home window's icon `n`, as the installer opens it.
    Form18* apri(int n) {
        QTest::mouseClick(home()->control(QStringLiteral("Image31(%1)").arg(n)), Qt::LeftButton);
        testsupport::processEvents();
        return Loaded<Form18>();
    }
    // Page starts are recomputed from the rows the window read itself, so the expectations follow
    // the same list it shows.
    static std::vector<int> inizi(Form18* f, TipoReport tipo) { return programming::INIZI_PAGINE(f->righe(), tipo); }
    static void expectSoloSchermo(Form18* f, bool visibili, const char* what) {
        for (const char* c : kSoloSchermo) EXPECT_EQ(f->control(QString::fromLatin1(c))->isVisible(), visibili) << what << " " << c;
    }

    testsupport::PrinterRecorder printers;
};

TEST_F(ReportWindow, EachPrintIconShowsItsReportInsideTheMainFrameOnPageOne) {
    impianto();
    for (const Report& r : kReports) {
        Form18* f = apri(r.icona);
        ASSERT_NE(f, nullptr) << r.what;
        auto* frame = Loaded<shell::MDIForm1>();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible()) << r.what;
        EXPECT_TRUE(f->isVisible()) << r.what;
        // The report sits in a subwindow of the main frame's MDI area, at its corner, with the
        // width it is laid out for.
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(sub, nullptr) << r.what;
        EXPECT_EQ(sub->mdiArea(), frame->area()) << r.what;
        EXPECT_EQ(f->pos(), QPoint(0, 0));
        EXPECT_EQ(f->width(), platform::tw(11600));

        EXPECT_EQ(text(f, "Label1"), QString::fromLatin1(r.titolo)) << r.what;
        EXPECT_EQ(text(f, "Label4"), QStringLiteral("Pagina   1")) << r.what;
        // Label2 and Label3 show the page's first and last row: on page 1, row 1 and the row
        // before the second page's start.
        EXPECT_EQ(text(f, "Label2"), QStringLiteral("1")) << r.what;
        const std::vector<int> pagine = inizi(f, r.tipo);
        ASSERT_GE(pagine.size(), 3u) << r.what << ": the fixture spans several pages";
        EXPECT_EQ(text(f, "Label3"), QString::number(pagine[1] - 1)) << r.what;
        EXPECT_FALSE(f->control(QStringLiteral("Command1"))->isEnabled()) << r.what;
        EXPECT_TRUE(f->control(QStringLiteral("Command2"))->isEnabled()) << r.what;
        EXPECT_EQ(vista(*f), attesa(f->righe(), r.tipo, 1, QStringLiteral("Pagina   1"))) << r.what;
        EXPECT_TRUE(f->control<programming::Cornice>(QStringLiteral("Frame1(0)"))->isHidden()) << "the template is never shown";
        auto* righe = f->control<RigheTesto>(QStringLiteral("Text1(1)"));
        ASSERT_NE(righe, nullptr);
        EXPECT_TRUE(righe->isReadOnly()) << r.what;
        // The fonts the setup installs, so that every machine lays the page out alike.
        EXPECT_EQ(QFontInfo(righe->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(QFontInfo(f->control(QStringLiteral("Label1"))->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(QFontInfo(f->control(QStringLiteral("Label6"))->font()).family(), QStringLiteral("DejaVu Sans"));
        // The longest line a link can have fits its box.
        EXPECT_LE(QFontMetricsF(righe->font()).horizontalAdvance(QString(186, QLatin1Char('M'))), righe->width());

        // The grab is kept in the build folder; the save must succeed, so a folder that cannot be
        // written fails the test.
        const QString shot = inBuildFolder(QString::fromLatin1(r.file) + QStringLiteral("_pagina1.png"));
        ASSERT_TRUE(f->grab().save(shot)) << shot.toStdString();

        // EXIT: the frame goes away and the home window is as it was.
        auto* h = Loaded<shell::Form3>();
        const QString caption = h->windowTitle();
        QTest::mouseClick(f->control(QStringLiteral("Command4")), Qt::LeftButton);
        testsupport::processEvents();
        EXPECT_EQ(Loaded<Form18>(), nullptr) << r.what;
        EXPECT_FALSE(frame->isVisible()) << r.what;
        EXPECT_EQ(Loaded<shell::MDIForm1>(), frame) << "the main frame stays loaded";
        EXPECT_EQ(Loaded<shell::Form3>(), h) << r.what;
        EXPECT_TRUE(h->isVisible()) << r.what;
        EXPECT_EQ(h->windowTitle(), caption) << r.what;
    }
    // None of the three reports may have shown a message to the installer.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ReportWindow, PagesTurnBackAndForthFromTheRecordedPageStarts) {
    impianto();
    for (const Report& r : kReports) {
        Form18* f = apri(r.icona);
        ASSERT_NE(f, nullptr);
        const std::vector<int> pagine = inizi(f, r.tipo);
        const int n = static_cast<int>(pagine.size());
        auto* avanti = f->control<QPushButton>(QStringLiteral("Command2"));
        auto* indietro = f->control<QPushButton>(QStringLiteral("Command1"));
        // Checks page k: its number, its first-row and last-row labels (the list's size on the
        // last page), its content against attesa, and that forward is on only before the last page
        // and back only after the first.
        auto expectPagina = [&](int k, const QString& etichetta, const char* how) {
            EXPECT_EQ(f->paginaNumero(), k) << r.what << " " << how;
            EXPECT_EQ(text(f, "Label2"), QString::number(pagine[k - 1])) << r.what << " " << how << " page " << k;
            EXPECT_EQ(text(f, "Label3"), QString::number(k < n ? pagine[k] - 1 : static_cast<int>(f->righe().size())))
                << r.what << " " << how << " page " << k;
            EXPECT_EQ(vista(*f), attesa(f->righe(), r.tipo, pagine[k - 1], etichetta)) << r.what << " " << how << " page " << k;
            EXPECT_EQ(avanti->isEnabled(), k < n) << r.what << " " << how << " page " << k;
            EXPECT_EQ(indietro->isEnabled(), k > 1) << r.what << " " << how << " page " << k;
        };
        for (int k = 2; k <= n; ++k) {
            // Another list built meanwhile (a wizard's, the other reports') never moves this one.
            programming::LISTA_PER_STAMPA_MODULI();
            store::NUMERO_RECORD = 1;
            QTest::mouseClick(avanti, Qt::LeftButton);
            // After a page turn the label has two blanks before the number, where the label of a
            // window just opened has three.
            expectPagina(k, QStringLiteral("Pagina  %1").arg(k), "forward");
        }
        // fineReport reads "TUTTO" once the last page is on show.
        EXPECT_EQ(f->fineReport(), QStringLiteral("TUTTO")) << r.what;
        f->Command2_Click();  // past the last page: nothing happens
        expectPagina(n, QStringLiteral("Pagina  %1").arg(n), "past the end");
        for (int k = n - 1; k >= 1; --k) {
            QTest::mouseClick(indietro, Qt::LeftButton);
            expectPagina(k, QStringLiteral("Pagina  %1").arg(k), "back");
        }
        // EXIT before the next icon, so each report opens in a fresh window.
        f->Command4_Click();
        testsupport::processEvents();
    }
}

TEST_F(ReportWindow, AReportShownAgainStartsFromPageOneWithAFreshList) {
    impianto();
    Form18* f = apri(1);
    ASSERT_NE(f, nullptr);
    // Page 2 of the link report carries the link heading, which the modules report opened next
    // must not inherit.
    f->Command2_Click();
    ASSERT_EQ(f->paginaNumero(), 2);
    EXPECT_FALSE(text(f, "Text2").trimmed().isEmpty());
    // A point added after the first report was opened must appear in the next one: the plant's 128
    // points plus this one make 129 rows, and this one is the last row.
    point("5199A1", "1", "Nuovo punto", "INPUT", "1", "P");
    f = apri(3);
    EXPECT_EQ(f->tipoReport(), QStringLiteral("5"));
    EXPECT_EQ(f->paginaNumero(), 1);
    EXPECT_EQ(text(f, "Label4"), QStringLiteral("Pagina   1"));
    EXPECT_FALSE(f->control(QStringLiteral("Command1"))->isEnabled());
    EXPECT_EQ(text(f, "Text2"), QString()) << "the link heading is not left over the modules report";
    EXPECT_EQ(f->righe().size(), 129u);
    EXPECT_EQ(f->righe().back().codice, QStringLiteral("5199A1    "));
    EXPECT_EQ(vista(*f), attesa(f->righe(), TipoReport::Moduli, 1, QStringLiteral("Pagina   1")));
}

// No plant here, so every report reads an empty list. It shows one page with its headings, both
// page buttons off, and 0 as its last row.
TEST_F(ReportWindow, AnEmptyReportShowsItsHeadingsOnOnePage) {
    for (const Report& r : kReports) {
        Form18* f = apri(r.icona);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->righe().empty());
        EXPECT_EQ(vista(*f), attesa({}, r.tipo, 1, QStringLiteral("Pagina   1"))) << r.what;
        EXPECT_FALSE(f->control(QStringLiteral("Command1"))->isEnabled()) << r.what;
        EXPECT_FALSE(f->control(QStringLiteral("Command2"))->isEnabled()) << r.what;
        EXPECT_EQ(f->fineReport(), QStringLiteral("TUTTO"));
        EXPECT_EQ(text(f, "Label3"), QStringLiteral("0"));
    }
}

// A list that cannot be read is not an empty report: after the message the report window is
// gone (as after EXIT), so no blank page stands as the whole report and none can be printed.
TEST_F(ReportWindow, AReportWhoseListCannotBeReadClosesAfterSayingWhy) {
    struct Case {
        const char* what;
        int icona;
        const char* sql;
    } cases[] = {
        {"links by command point", 1, "DROP TABLE associazioni"},
        {"links by user point", 2, "DROP TABLE associazioni"},
        {"modules", 3, "DROP TABLE nick"},
    };
    // Each case runs SetUp and TearDown itself for a fresh project, since the case before dropped
    // a table. The report is first turned to page 2, so a page from the earlier list would stay on
    // show if reopening failed to close it.
    for (const Case& c : cases) {
        SetUp();
        impianto();
        Form18* f = apri(c.icona);
        ASSERT_NE(f, nullptr) << c.what;
        ASSERT_FALSE(f->righe().empty()) << c.what;
        f->Command2_Click();
        ASSERT_EQ(f->paginaNumero(), 2) << c.what;
        store::DB_PROGETTO.Execute(QString::fromLatin1(c.sql));
        dialogs.clear();
        // Reopening the same icon must find the list unreadable, say so once, and leave no report
        // window loaded.
        EXPECT_EQ(apri(c.icona), nullptr) << c.what << ": no report is left on show";
        ASSERT_EQ(dialogs.messages().size(), 1) << c.what;
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_ELENCO_STAMPA))) << c.what;
        auto* frame = Loaded<shell::MDIForm1>();
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_FALSE(frame->isVisible()) << c.what;
        auto* h = Loaded<shell::Form3>();
        ASSERT_NE(h, nullptr) << c.what;
        EXPECT_TRUE(h->isVisible()) << c.what;
        // No print job may start from a report whose list could not be read.
        EXPECT_EQ(printers.jobsStarted(), 0) << c.what;
        TearDown();
    }
}

TEST_F(ReportWindow, PrintingWritesOneSheetPerPageWithThatPagesGroups) {
    impianto();
    for (const Report& r : kReports) {
        Form18* f = apri(r.icona);
        ASSERT_NE(f, nullptr);
        const QString pdf = inBuildFolder(QString::fromLatin1(r.file) + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        printers.printerWritesTo(pdf);
        const auto prima = printers.sheets().size();
        const std::vector<int> pagine = inizi(f, r.tipo);
        const int n = static_cast<int>(pagine.size());

        // Each sheet is noted with the controls it shows; the buttons and row numbers are not there.
        printers.noteWith([&](QWidget& w) {
            // For this print only, each sheet's note also lists every screen-only control visible
            // while it was drawn. attesa lists none, so a button or row label on paper makes the
            // sheet differ.
            QStringList v = vista(w);
            for (const char* c : kSoloSchermo)
                if (static_cast<Form18&>(w).control(QString::fromLatin1(c))->isVisible()) v << QString::fromLatin1(c);
            return v;
        });
        QTest::mouseClick(f->control(QStringLiteral("Command3")), Qt::LeftButton);
        // Back to the plain view for the checks that follow.
        printers.noteWith(vista);

        EXPECT_TRUE(dialogs.messages().isEmpty()) << r.what;
        // There must be one sheet per page start, and the PDF the printer wrote must have the same
        // page count, with no temporary ".part" file left.
        ASSERT_EQ(printers.sheets().size() - prima, n) << r.what;
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(printers.sheets()[prima + k - 1], attesa(f->righe(), r.tipo, pagine[k - 1], QStringLiteral("Pagina  %1").arg(k)))
                << r.what << " sheet " << k;
        EXPECT_EQ(testsupport::pdfPageCount(pdf), n) << r.what << " " << pdf.toStdString();
        EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
        // The window stays on the last page printed, with its controls back.
        expectSoloSchermo(f, true, r.what);
        EXPECT_EQ(f->paginaNumero(), n) << r.what;
        EXPECT_EQ(text(f, "Label4"), QStringLiteral("Pagina  %1").arg(n));
        EXPECT_EQ(f->fineReport(), QStringLiteral("TUTTO"));
        EXPECT_TRUE(f->control(QStringLiteral("Command1"))->isEnabled());
        EXPECT_FALSE(f->control(QStringLiteral("Command2"))->isEnabled());
    }
    // One finished job for each of the three reports, counted since SetUp reset the recorder.
    EXPECT_EQ(printers.jobsFinished(), 3);
}

// One point and one link make a report by user point that fits on one page.
TEST_F(ReportWindow, AReportThatFitsOnePagePrintsOneSheetAndPageOneRebuildsItself) {
    point("5101AB", "9", "Luce");
    link({.rx = "5101AB/1", .outRx = "1", .tx = "5101AB/9", .inTx = "9"});
    Form18* f = apri(2);
    ASSERT_NE(f, nullptr);
    const QString pdf = inBuildFolder(QStringLiteral("report_una_pagina.pdf"));
    printers.printerWritesTo(pdf);
    f->Command3_Click();
    EXPECT_EQ(printers.sheets().size(), 1);
    EXPECT_EQ(testsupport::pdfPageCount(pdf), 1);
    // After printing "<< " is on, on page 1: it rebuilds page 1 and turns itself off.
    ASSERT_TRUE(f->control(QStringLiteral("Command1"))->isEnabled());
    QTest::mouseClick(f->control(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(f->paginaNumero(), 1);
    EXPECT_EQ(text(f, "Label2"), QStringLiteral("1"));
    EXPECT_FALSE(f->control(QStringLiteral("Command1"))->isEnabled());
    // The rebuilt page's label reads "Pagina  1" with two blanks, as after any page turn.
    EXPECT_EQ(vista(*f), attesa(f->righe(), TipoReport::PerUtilizzatore, 1, QStringLiteral("Pagina  1")));
}

TEST_F(ReportWindow, APrinterFailingAtASheetStopsThereAndSaysWhichPage) {
    impianto();
    struct Case {
        const char* what;
        int foglio;
    } cases[] = {{"first sheet", 1}, {"second sheet", 2}, {"last sheet", 3}};
    for (const Case& c : cases) {
        Form18* f = apri(3);
        ASSERT_NE(f, nullptr);
        // The plant's 128 points lay out over three module pages, so failing at sheets 1, 2 and 3
        // covers the first, a middle and the last.
        const int n = static_cast<int>(inizi(f, TipoReport::Moduli).size());
        ASSERT_EQ(n, 3);
        const QString pdf = inBuildFolder(QStringLiteral("report_guasto.pdf"));
        QFile::remove(pdf);
        printers.printerWritesTo(pdf);
        printers.failAtSheet(c.foglio);
        dialogs.clear();
        const int finiti = printers.jobsFinished();
        f->Command3_Click();
        ASSERT_EQ(dialogs.messages().size(), 1) << c.what;
        // The message gives the failing sheet and the page count, followed by the recorder's error
        // text "paper jam".
        EXPECT_EQ(dialogs.messages()[0].prompt,
                  store::TESTO_EXTRA(store::EXTRA_STAMPA_INTERROTTA).arg(c.foglio).arg(n) + QStringLiteral("paper jam"))
            << c.what;
        EXPECT_EQ(printers.jobsFinished(), finiti) << c.what << ": nothing counts as printed";
        EXPECT_FALSE(QFile::exists(pdf)) << c.what;
        EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part"))) << c.what;
        expectSoloSchermo(f, true, c.what);
        EXPECT_EQ(f->paginaNumero(), c.foglio) << c.what << ": the window stays on the page reached";
        // Failures are switched off again, so the next case sets its own sheet alone.
        printers.failAtSheet(0);
    }
}

TEST_F(ReportWindow, WithoutAPrinterThePagesMayBeSavedAsOnePdf) {
    impianto();
    printers.noPrinter();
    const QString pdf = inBuildFolder(QStringLiteral("report_salvato.pdf"));
    const QString nowhere = QDir::tempPath() + QStringLiteral("/no-such-folder-for-reports/report.pdf");
    struct Case {
        const char* what;
        int answer;      // to "save as a PDF?"
        QString path;    // picked in the save dialog; empty: cancelled
        bool saved;
        bool error;
    } cases[] = {
        {"declined", platform::vbNo, {}, false, false},
        {"dialog cancelled", platform::vbYes, {}, false, false},
        {"saved", platform::vbYes, pdf, true, false},
        {"folder missing", platform::vbYes, nowhere, false, true},
    };
    for (const Case& c : cases) {
        Form18* f = apri(1);
        ASSERT_NE(f, nullptr);
        const int n = static_cast<int>(inizi(f, TipoReport::PerComando).size());
        QFile old(pdf);  // a file of that name is replaced only by a whole new one
        // The three bytes "old" mark the earlier file; a size of 3 afterwards shows it was left in
        // place.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        dialogs.clear();
        dialogs.answerNext(c.answer);
        if (!c.path.isEmpty()) dialogs.saveNext(c.path);
        const auto fogli = printers.sheets().size();
        f->Command3_Click();

        ASSERT_GE(dialogs.messages().size(), 1) << c.what;
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_STAMPANTE_ASSENTE)) << c.what;
        // The low three bits of the buttons hold the button set, and the question must offer Yes
        // and No.
        EXPECT_EQ(dialogs.messages()[0].buttons & 0x7, platform::vbYesNo) << c.what;
        // The save dialog opens only after Yes, starting in the project's folder with a PDF filter
        // and suffix.
        EXPECT_EQ(dialogs.saveRequests().size(), c.answer == platform::vbYes ? 1 : 0) << c.what;
        if (!dialogs.saveRequests().isEmpty()) {
            const platform::SaveFileRequest& q = dialogs.saveRequests()[0];
            EXPECT_EQ(q.initialFolder, store::CARTELLA_PROGETTO) << c.what;
            EXPECT_EQ(q.filter, QStringLiteral("PDF|*.pdf")) << c.what;
            EXPECT_EQ(q.defaultSuffix, QStringLiteral("pdf")) << c.what;
            EXPECT_TRUE(q.fileName.endsWith(QStringLiteral(".pdf"))) << c.what;
        }
        // When the folder does not exist, a second message says that pages 1 to n were not saved
        // and names the path, and nothing is created there.
        if (c.error) {
            ASSERT_EQ(dialogs.messages().size(), 2) << c.what;
            EXPECT_TRUE(dialogs.messages()[1].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PDF_NON_SALVATO).arg(1).arg(n))) << c.what;
            EXPECT_TRUE(dialogs.messages()[1].prompt.contains(nowhere)) << c.what;
            EXPECT_FALSE(QFile::exists(nowhere)) << c.what;
        } else {
            EXPECT_EQ(dialogs.messages().size(), 1) << c.what << ": nothing else is said";
        }
        // Sheets are drawn only for a save that succeeds, one per page.
        EXPECT_EQ(printers.sheets().size() - fogli, c.saved ? n : 0) << c.what;
        EXPECT_EQ(testsupport::pdfPageCount(pdf), c.saved ? n : 0) << c.what;
        EXPECT_EQ(QFileInfo(pdf).size() == 3, !c.saved) << c.what << ": the old file is left alone unless replaced";
        expectSoloSchermo(f, true, c.what);
    }
}

// A report left open during a programming run: printing would hold the run's waits for as long
// as the printer takes, so neither the print nor the PDF save starts until the run is over.
TEST_F(ReportWindow, PrintingAndThePdfSaveAreRefusedWhileAProgrammingRunIsUnderWay) {
    impianto();
    const QString pdf = inBuildFolder(QStringLiteral("report_durante_programmazione.pdf"));
    struct Case {
        const char* what;
        bool stampante;
        bool dalDialogo;  // the run starts while the save dialog waits, not before the click
    } cases[] = {
        {"to the printer", true, false},
        {"no printer, the run under way before the click", false, false},
        {"no printer, the run started while the save dialog waited", false, true},
    };
    for (const Case& c : cases) {
        Form18* f = apri(1);
        ASSERT_NE(f, nullptr) << c.what;
        QFile::remove(pdf);
        printers.reset();
        if (c.stampante) printers.printerWritesTo(pdf);
        else printers.noPrinter();
        dialogs.clear();
        // In the last case the hook runs while each dialog is shown. It marks the run as under way
        // only once a save request has been recorded, that is, while the save dialog is up.
        if (c.dalDialogo) {
            dialogs.answerNext(platform::vbYes);
            dialogs.saveNext(pdf);
            dialogs.whileShown([this] {
                if (!dialogs.saveRequests().isEmpty()) buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
            });
        } else {
            buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
        }
        QTest::mouseClick(f->control(QStringLiteral("Command3")), Qt::LeftButton);
        // The hook is removed so that later dialogs run undisturbed.
        dialogs.whileShown({});
        ASSERT_FALSE(dialogs.messages().isEmpty()) << c.what;
        EXPECT_EQ(dialogs.messages().last().prompt, store::TESTO_EXTRA(store::EXTRA_STAMPA_IN_PROGRAMMAZIONE)) << c.what;
        // The refusal is always the last message; when the run began during the save dialog, the
        // earlier question makes two messages.
        EXPECT_EQ(dialogs.messages().size(), c.dalDialogo ? 2 : 1) << c.what;
        EXPECT_EQ(printers.jobsStarted(), 0) << c.what;
        EXPECT_TRUE(printers.sheets().isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(pdf)) << c.what;
        expectSoloSchermo(f, true, c.what);

        // Once the run is over the same click prints every page.
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        dialogs.clear();
        dialogs.answerNext(platform::vbYes);
        dialogs.saveNext(pdf);
        QTest::mouseClick(f->control(QStringLiteral("Command3")), Qt::LeftButton);
        // With the flag cleared, the same click gives one sheet per page start and writes the PDF.
        EXPECT_EQ(printers.sheets().size(), inizi(f, TipoReport::PerComando).size()) << c.what;
        EXPECT_TRUE(QFile::exists(pdf)) << c.what;
    }
}

TEST_F(ReportWindow, ALargeReportPagesToItsEndPastAThousandPages) {
    // More links than a 16-bit count holds, each to a point of its own: one group each, 29 to a
    // page, 1,138 pages.
    const int n = 33000;
    store::DB_PROGETTO.Transaction([&] {
        // Receiving point l is "51" plus l / 16 in four hex digits, then "11/" and output l mod 16
        // + 1. So each l has its own point (l = 17 gives "510111/2"), and all are commanded by
        // "5101AB/1".
        for (int l = 1; l <= n; ++l)
            link({.rx = QStringLiteral("%1").arg(0x5100 + l / 16, 4, 16).toUpper() + QStringLiteral("11/%1").arg(l % 16 + 1),
                  .outRx = QString::number(l % 16 + 1), .tx = QStringLiteral("5101AB/1"), .inTx = "1"});
    });
    Form18* f = apri(2);
    ASSERT_NE(f, nullptr);
    // The count of rows read is left in NUMERO_RECORD and must equal the links written.
    EXPECT_EQ(store::NUMERO_RECORD, n);
    ASSERT_EQ(f->righe().size(), static_cast<size_t>(n));
    const std::vector<int> pagine = inizi(f, TipoReport::PerUtilizzatore);
    ASSERT_GT(pagine.size(), 1000u);
    // The button is clicked until it turns off, which must happen exactly on the last page.
    auto* avanti = f->control<QPushButton>(QStringLiteral("Command2"));
    while (avanti->isEnabled()) f->Command2_Click();
    EXPECT_EQ(f->paginaNumero(), static_cast<int>(pagine.size()));
    EXPECT_EQ(text(f, "Label2"), QString::number(pagine.back()));
    EXPECT_EQ(text(f, "Label3"), QString::number(n));
    EXPECT_EQ(f->fineReport(), QStringLiteral("TUTTO"));
    // Back from the last page: the start recorded for a page past the thousandth.
    f->Command1_Click();
    EXPECT_EQ(f->paginaNumero(), static_cast<int>(pagine.size()) - 1);
    EXPECT_EQ(text(f, "Label2"), QString::number(pagine[pagine.size() - 2]));
    EXPECT_EQ(vista(*f), attesa(f->righe(), TipoReport::PerUtilizzatore, pagine[pagine.size() - 2],
                                QStringLiteral("Pagina  %1").arg(pagine.size() - 1)));
}

// Each handler of the report window that waits (the question when there is no printer, the save
// dialog, the message of a failed print, the message of a list that cannot be read), with the
// window unloaded during the wait: the handler ends there, writes nothing, and the window is
// released once it is over.
TEST_F(ReportWindow, HandlersEndQuietlyWhenTheWindowIsUnloadedDuringTheirWait) {
    const QString pdf = inBuildFolder(QStringLiteral("report_mai_scritto.pdf"));
    // Both hooks end the window while a dialog is up: one unloads the report, the other closes the
    // main frame that holds it.
    auto unloadReport = [] { platform::Unload<Form18>(); };
    auto closeFrame = [] { Loaded<shell::MDIForm1>()->close(); };
    struct Case {
        const char* what;
        std::function<void(Form18*)> act;
        int messages;  // shown before the handler ended
        int saves;     // save dialogs shown
    };
    const Case cases[] = {
        {"the question when there is no printer",
         [&](Form18* f) {
             printers.noPrinter();
             dialogs.whileShown(unloadReport);
             f->Command3_Click();
         },
         1, 0},
        {"the main frame closed during that question",
         [&](Form18* f) {
             printers.noPrinter();
             dialogs.whileShown(closeFrame);
             f->Command3_Click();
         },
         1, 0},
        {"the save dialog",
         [&](Form18* f) {
             printers.noPrinter();
             dialogs.answerNext(platform::vbYes);
             dialogs.saveNext(pdf);
             // The hook is stored as a copy, so the call count lives in a shared int that every
             // copy updates. The unload comes on the second dialog, the save dialog, after the
             // question.
             auto calls = std::make_shared<int>(0);
             dialogs.whileShown([calls, unloadReport] {
                 if (++*calls == 2) unloadReport();
             });
             f->Command3_Click();
         },
         1, 1},
        {"the message of a failed sheet",
         [&](Form18* f) {
             printers.printerWritesTo(pdf);
             printers.failAtSheet(2);
             dialogs.whileShown(unloadReport);
             f->Command3_Click();
         },
         1, 0},
        {"the message of a list that cannot be read",
         [&](Form18*) {
             // The table is dropped and the icon clicked again with the report still on show, so
             // the wait interrupted is the message about the unreadable list.
             store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE associazioni"));
             dialogs.whileShown(unloadReport);
             QTest::mouseClick(Loaded<shell::Form3>()->control(QStringLiteral("Image31(1)")), Qt::LeftButton);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh project and plant, with the PDF removed.
        SetUp();
        impianto();
        QFile::remove(pdf);
        Form18* f = apri(2);
        ASSERT_NE(f, nullptr);
        // The QPointer turns null when the window object is destroyed, which shows whether it was
        // released and not only unloaded.
        QPointer<Form18> p = f;
        dialogs.clear();
        c.act(f);
        // The hook is removed before the checks, so no later dialog is disturbed.
        dialogs.whileShown({});
        EXPECT_EQ(dialogs.messages().size(), c.messages);
        EXPECT_EQ(dialogs.saveRequests().size(), c.saves);
        EXPECT_EQ(printers.jobsFinished(), 0);
        EXPECT_EQ(Loaded<Form18>(), nullptr);
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing written";
        EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
        testsupport::processEvents();
        EXPECT_TRUE(p.isNull()) << "released once the handler is over";
        EXPECT_NE(Loaded<shell::Form3>(), nullptr);
        TearDown();
    }
}

} // namespace
