#include "programming/form18.h"

#include "buslink/receive.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/widgets.h"
#include "project/project_files.h"
#include "shell/mdiform1.h"
#include "store/point_queries.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <memory>

namespace programming {

using platform::placeTwips;
using platform::tw;

namespace {

const QColor kGialloChiaro(255, 255, 192);
const QColor kSfondoRighe(238, 249, 234);
const QColor kBlu(0, 0, 128);

// The design's fonts, taken from the families the setup installs so that a page is laid out the
// same on every machine: "Terminal" and "Consolas" are the fixed-pitch family, "Arial" the sans.
const QString kFamigliaFissa = QStringLiteral("DejaVu Sans Mono");
const QString kFamigliaSans = QStringLiteral("DejaVu Sans");

QFont fontSans(double punti, bool grassetto = false) {
    QFont f(kFamigliaSans);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QFont fontFisso(double punti, bool grassetto = false) {
    QFont f(kFamigliaFissa);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// The rows' font: one line in 144 twips (the step of the link rows), and narrow enough that the longest line a report can
// hold (the 51-character name column and every optional text of a link, 186 characters) fits
// the 10992 twips of a group's text box.
constexpr int kRigaPiuLunga = 186;
constexpr int kLarghezzaTesto = 10992;

QFont fontRighe(bool grassetto = false) {
    QFont f(kFamigliaFissa);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(grassetto);
    f.setPixelSize(8);
    const double larghezza = QFontMetricsF(f).horizontalAdvance(QString(kRigaPiuLunga, QLatin1Char('M')));
    const double disponibile = kLarghezzaTesto / static_cast<double>(platform::kTwipsPerPixel);
    if (larghezza > disponibile) f.setStretch(static_cast<int>(100 * disponibile / larghezza));
    return f;
}

QLabel* etichetta(const QString& name, QWidget* parent, double l, double t, double w, double h) {
    auto* lbl = new QLabel(parent);
    lbl->setObjectName(name);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

QPushButton* pulsante(const QString& name, const QString& caption, QWidget* parent, double l, double t, double w, double h,
                      bool giallo) {
    auto* b = platform::makeButton(name, caption, parent);
    placeTwips(b, l, t, w, h);
    if (giallo) b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255,255,192); border: 1px solid gray; padding: 0; }"
                                                "QPushButton:disabled { color: gray; }"));
    return b;
}


// The controls a sheet leaves out; shown again when printing ends, however it ends.
struct SoloSchermo {
    std::array<QWidget*, 6> controlli;
    void nascondi() const {
        for (QWidget* w : controlli) w->hide();
    }
    void mostra() const {
        for (QWidget* w : controlli) w->show();
    }
    ~SoloSchermo() { mostra(); }
};

TipoReport tipoDi(const QString& tipo, bool& valido) {
    valido = true;
    if (tipo == QLatin1String("1")) return TipoReport::PerComando;
    if (tipo == QLatin1String("2")) return TipoReport::PerUtilizzatore;
    valido = tipo == QLatin1String("5");
    return TipoReport::Moduli;
}

} // namespace

RigheTesto::RigheTesto(const QString& name, QWidget* parent, const QColor& background) : QWidget(parent) {
    setObjectName(name);
    platform::setBackground(this, background);
    platform::setForeground(this, Qt::black);
    setFont(fontRighe());
}

void RigheTesto::setText(const QString& text) {
    righe_ = text.split(QStringLiteral("\r\n"));
    update();
}

void RigheTesto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF m(font());
    const double passo = passo_ / platform::kTwipsPerPixel;
    for (int i = 0; i < righe_.size(); ++i) {
        const double alto = i * passo;
        if (alto > height()) break;
        p.drawText(QPointF(0, alto + m.ascent()), righe_.at(i));
    }
}

Cornice::Cornice(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFont(fontRighe(true));
    platform::setBackground(this, Qt::white);
    platform::setForeground(this, kBlu);
}

void Cornice::setTitle(const QString& title) {
    titolo_ = title;
    update();
}

void Cornice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetricsF m(font());
    const double mezzo = m.height() / 2;
    p.setPen(QColor(160, 160, 160));
    p.drawRect(QRectF(0.5, mezzo, width() - 1.0, height() - mezzo - 1.0));
    if (titolo_.isEmpty()) return;
    const QRectF didascalia(6, 0, m.horizontalAdvance(titolo_) + 4, m.height());
    p.fillRect(didascalia, palette().color(QPalette::Window));
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPointF(didascalia.left() + 2, m.ascent()), titolo_);
}

Form18::Form18() {
    setObjectName(QStringLiteral("Form18"));
    platform::setBackground(this, Qt::white);
    setFont(fontSans(7.2));
    resize(tw(11600), tw(18996));

    auto* frame3 = new QWidget(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(frame3, 72, 24, 11316, 1620);
    frame3_ = frame3;

    label1_ = etichetta(QStringLiteral("Label1"), frame3, 576, 48, 9312, 384);
    label1_->setFrameShape(QFrame::Box);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(fontFisso(16.2));
    platform::setBackground(label1_, kGialloChiaro);
    label6_ = etichetta(QStringLiteral("Label6"), frame3, 552, 480, 9348, 324);
    label6_->setAlignment(Qt::AlignCenter);
    label6_->setFont(fontSans(13.8, true));
    label2_ = etichetta(QStringLiteral("Label2"), frame3, 0, 408, 552, 252);
    label3_ = etichetta(QStringLiteral("Label3"), frame3, 0, 708, 600, 252);
    label4_ = etichetta(QStringLiteral("Label4"), frame3, 4680, 864, 1152, 252);
    label4_->setAlignment(Qt::AlignCenter);

    command1_ = pulsante(QStringLiteral("Command1"), QStringLiteral("<< "), frame3, 3888, 864, 555, 255, true);
    command2_ = pulsante(QStringLiteral("Command2"), QStringLiteral("  >>"), frame3, 6072, 864, 555, 255, true);
    command4_ = pulsante(QStringLiteral("Command4"), QStringLiteral("EXIT"), frame3, 10080, 72, 1095, 435, false);
    command3_ = pulsante(QStringLiteral("Command3"), QStringLiteral("STAMPA"), frame3, 10080, 660, 1095, 435, false);
    connect(command1_, &QPushButton::clicked, this, &Form18::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form18::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &Form18::Command3_Click);
    connect(command4_, &QPushButton::clicked, this, &Form18::Command4_Click);

    text2_ = new RigheTesto(QStringLiteral("Text2"), frame3, Qt::white);
    placeTwips(text2_, 72, 1296, 11196, 144);
    text2_->setText(QStringLiteral("Text2"));
    text3_ = new RigheTesto(QStringLiteral("Text3"), frame3, Qt::white);
    placeTwips(text3_, 72, 1440, 11196, 144);

    // The template of a row group; its copies are made for each page.
    frame1_ = new Cornice(QStringLiteral("Frame1(0)"), this);
    frame1_->setTitle(QStringLiteral("NOME "));
    placeTwips(frame1_, 96, 1776, 11256, 435);
    auto* text1 = new RigheTesto(QStringLiteral("Text1(0)"), frame1_, kSfondoRighe);
    placeTwips(text1, 168, 168, 10992, 144);
}

void Form18::Form_Load() {
    auto* frame = platform::Load<shell::MDIForm1>();
    frame->resize(tw(12000), frame->height());
    QMdiArea* area = frame->area();
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QMdiSubWindow* sub = area->addSubWindow(this, Qt::FramelessWindowHint);
    sub->resize(tw(11600), tw(18996));
    sub->move(0, 0);
    label6_->setText(QStringLiteral("Project   =  ") + store::NOME_PROGETTO);
}

void Form18::Form_Unload(int& /*Cancel*/) {
    scaricaCopie();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        setParent(nullptr);
        sub->deleteLater();
    }
}

void Form18::setVisible(bool visible) {
    if (visible) {
        if (auto* frame = platform::Loaded<shell::MDIForm1>()) frame->show();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->show();
    }
    Form::setVisible(visible);
}

void Form18::STAMPA_1() { mostraElenco(QStringLiteral("1"), LISTA_PER_STAMPA_comandi); }
void Form18::STAMPA_2() { mostraElenco(QStringLiteral("2"), LISTA_PER_STAMPA_utilizzatore); }
void Form18::STAMPA_5() { mostraElenco(QStringLiteral("5"), LISTA_PER_STAMPA_MODULI); }

void Form18::mostraElenco(const QString& tipo, std::vector<RigaStampa> (*elenco)()) {
    const platform::FormGuard finestra(this);  // a list that cannot be read says so and waits
    SCARICA_RIGHE_STAMPA();
    // The window outlives a project closed behind it: a report shown again is of the project
    // open now, and so are its project line and where its pages are saved.
    progetto_ = store::NOME_PROGETTO;
    cartella_ = store::CARTELLA_PROGETTO;
    label6_->setText(QStringLiteral("Project   =  ") + progetto_);
    righe_ = elenco();
    if (!finestra) return;
    // A list that could not be read is no report: an empty page would stand for the whole one.
    if (!ELENCO_STAMPA_LETTO) {
        Command4_Click();
        return;
    }
    avvia(tipo);
}

void Form18::avvia(const QString& tipo) {
    TIPO_REPORT = tipo;
    FINE_REPORT.clear();
    PAGINA_INIZI.clear();
    command1_->setEnabled(false);
    PAGINA_NUMERO = 1;
    label4_->setText(QStringLiteral("Pagina   1"));
    componi();
    BLOCCA_RIGHE_STAMPA();
}

void Form18::SCARICA_RIGHE_STAMPA() {
    frame1_->hide();
    scaricaCopie();
    PAGINA_PRIMA_RIGA = 1;
}

void Form18::scaricaCopie() {
    // Highest index first, the text boxes before their frames.
    while (!testi_.empty()) {
        delete testi_.back();
        testi_.pop_back();
    }
    while (!cornici_.empty()) {
        delete cornici_.back();
        cornici_.pop_back();
    }
}

void Form18::componi() {
    bool valido = false;
    const TipoReport tipo = tipoDi(TIPO_REPORT, valido);
    if (!valido) return;
    switch (tipo) {
    case TipoReport::PerComando: COMPONI_REPORT_PER_COMANDO(); break;
    case TipoReport::PerUtilizzatore: COMPONI_REPORT_PER_UTILIZZATORE(); break;
    case TipoReport::Moduli: COMPONI_REPORT_MODULI(); break;
    }
}

void Form18::COMPONI_REPORT_PER_COMANDO() { mostra(COMPONI_PAGINA(righe_, TipoReport::PerComando, PAGINA_PRIMA_RIGA)); }
void Form18::COMPONI_REPORT_PER_UTILIZZATORE() { mostra(COMPONI_PAGINA(righe_, TipoReport::PerUtilizzatore, PAGINA_PRIMA_RIGA)); }
void Form18::COMPONI_REPORT_MODULI() { mostra(COMPONI_PAGINA(righe_, TipoReport::Moduli, PAGINA_PRIMA_RIGA)); }

void Form18::mostra(const PaginaReport& pagina) {
    label2_->setText(QString::number(pagina.primaRiga));
    label1_->setText(pagina.titolo);
    text2_->setText(pagina.intestazione1);
    text3_->setText(pagina.intestazione2);
    if (pagina.fine) FINE_REPORT = QStringLiteral("TUTTO");
    for (const GruppoReport& g : pagina.gruppi) {
        const int k = static_cast<int>(cornici_.size()) + 1;
        auto* f = new Cornice(QStringLiteral("Frame1(%1)").arg(k), this);
        f->setTitle(g.didascalia);
        placeTwips(f, 96, g.alto, 11256, g.altezzaCornice);
        auto* t = new RigheTesto(QStringLiteral("Text1(%1)").arg(k), f, kSfondoRighe);
        placeTwips(t, 168, 168, 10992, g.altezzaTesto);
        // The rows fill their box: one in 144 twips for the links, in 210 for a module's points.
        t->setPasso(static_cast<double>(g.altezzaTesto) / std::max<qsizetype>(1, g.righe.size()));
        t->setText(g.righe.join(QStringLiteral("\r\n")));
        f->show();
        cornici_.push_back(f);
        testi_.push_back(t);
    }
    // "  >>" leads on only while rows are left for a next page.
    command2_->setEnabled(pagina.piena);
    if (pagina.piena) {
        PAGINA_RIGHE = pagina.prossimaRiga - pagina.primaRiga;
        if (PAGINA_INIZI.size() <= static_cast<size_t>(PAGINA_NUMERO)) PAGINA_INIZI.resize(static_cast<size_t>(PAGINA_NUMERO) + 1);
        PAGINA_INIZI[static_cast<size_t>(PAGINA_NUMERO)] = pagina.primaRiga;
    }
    label3_->setText(QString::number(pagina.ultimaRiga));
}

void Form18::BLOCCA_RIGHE_STAMPA() {
    for (RigheTesto* t : testi_) t->setReadOnly(true);
}

void Form18::paginaSeguente() {
    scaricaCopie();
    command1_->setEnabled(true);
    ++PAGINA_NUMERO;
    label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
    PAGINA_PRIMA_RIGA += PAGINA_RIGHE;
    componi();
    BLOCCA_RIGHE_STAMPA();
}

void Form18::Command2_Click() {
    // Only a full page has a next one; the page past the last is never built.
    if (!command2_->isEnabled()) return;
    paginaSeguente();
}

void Form18::Command1_Click() {
    scaricaCopie();
    PAGINA_NUMERO = std::max(1, PAGINA_NUMERO - 1);
    label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
    if (PAGINA_NUMERO == 1) {
        PAGINA_PRIMA_RIGA = 1;
        command1_->setEnabled(false);
    } else {
        PAGINA_PRIMA_RIGA = PAGINA_INIZI.at(static_cast<size_t>(PAGINA_NUMERO));
        command1_->setEnabled(true);
    }
    componi();
    BLOCCA_RIGHE_STAMPA();
}

namespace {

// A print holds the window thread for as long as the printer takes: during a programming run it
// would hold the run's waits for acknowledgements and its keep-alive with it.
bool stampaRifiutata() {
    if (buslink::PROGRAMMAZIONE_IN_CORSO != QLatin1String("IN CORSO")) return false;
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_STAMPA_IN_PROGRAMMAZIONE), int{platform::vbOKOnly} + platform::vbExclamation);
    return true;
}

} // namespace

void Form18::Command3_Click() {
    const platform::FormGuard finestra(this);  // the questions and messages below wait
    if (stampaRifiutata()) return;
    FINE_REPORT.clear();
    bool valido = false;
    const TipoReport tipo = tipoDi(TIPO_REPORT, valido);
    if (!valido) return;  // no report shown
    const int pagine = static_cast<int>(INIZI_PAGINE(righe_, tipo).size());
    const QString documento = label1_->text().simplified();

    std::unique_ptr<platform::PrintJob> job = platform::printers().defaultPrinter(documento);
    bool pdf = false;
    if (!job) {
        // Nothing was printed; the installer may keep the pages as a PDF instead.
        const int risposta = platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_STAMPANTE_ASSENTE), int{platform::vbYesNo} + platform::vbQuestion);
        if (!finestra || risposta != platform::vbYes) return;
        platform::CommonDialog salva;
        salva.InitDir = cartella_;
        salva.DialogTitle = store::TESTO_EXTRA(store::EXTRA_TITOLO_PDF);
        salva.Filter = QStringLiteral("PDF|*.pdf");
        salva.DefaultExt = QStringLiteral("pdf");
        salva.FileName = progetto_ + QLatin1Char(' ') + documento + QStringLiteral(".pdf");
        salva.ShowSave();
        if (!finestra || salva.FileName.isEmpty()) return;
        // A run may have started while the question and the dialog waited.
        if (stampaRifiutata()) return;
        job = platform::printers().pdfFile(salva.FileName, documento);
        pdf = true;
    }

    // The controls of the screen only are left off the sheets, and come back in every case.
    const SoloSchermo soloSchermo{{command1_, command2_, command3_, command4_, label2_, label3_}};
    soloSchermo.nascondi();

    PAGINA_PRIMA_RIGA = 1;
    PAGINA_RIGHE = 0;
    PAGINA_NUMERO = 0;
    int pagina = 1;
    bool riuscita = true;
    for (; pagina <= pagine; ++pagina) {
        paginaSeguente();
        if (!job->printSheet(*this)) {
            riuscita = false;
            break;
        }
    }
    if (riuscita) {
        pagina = pagine;
        riuscita = job->finish();
    }
    if (riuscita) return;
    const QString perche = job->error();
    job.reset();  // abandoned: nothing of it is kept
    soloSchermo.mostra();
    const int testo = pdf ? store::EXTRA_PDF_NON_SALVATO : store::EXTRA_STAMPA_INTERROTTA;
    platform::MsgBox(store::TESTO_EXTRA(testo).arg(pagina).arg(pagine) + perche, int{platform::vbOKOnly} + platform::vbExclamation);
}

void Form18::Command4_Click() {
    if (auto* frame = platform::Loaded<shell::MDIForm1>()) frame->hide();
    Unload();
}

} // namespace programming
