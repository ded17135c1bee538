/*
 * Edits the three channel lists of a lighting link in a fixed-size dialog. The grid has three
 * rows, one per channel, and eight columns: columns 0, 3, 6 and 7 hold the levels shown by the
 * START, MAX, MIN and OFF squares, and columns 1, 2, 4 and 5 hold the rise and fall times and
 * steps drawn as two ramps. Form_Load fills the grid and check boxes from links::CANALE_RGB_1 to
 * 3, and Command4_Click writes everything back with levels in decimal, then closes. Every box
 * change goes through Text_Change, which filters and clamps the text, then recolours a square and
 * redraws the ramps unless bloccoEventi_ is -1. The squares, slider and colour field set a level
 * column from a colour and, while the serial port is open, send the levels to the bus as they
 * change.
 */
#include "lighting/avanzate.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/form9.h"
#include "links/link_record.h"
#include "links/module_lists.h"
#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "project/project_files.h"
#include "shell/key_filters.h"
#include "shell/screen.h"
#include "shell/seriale.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <algorithm>

using store::TESTOL;

namespace lighting {

namespace {

// Colour of each channel row (red, green, blue), used for its text, its strip and the ramp borders
// when that row is graphed.
const QColor kColoreCanale[3] = {Qt::red, Qt::green, Qt::blue};
// Top of each grid row in twips.
const int kTopRiga[3] = {5712, 6348, 6960};
// Left of each of the eight grid columns in twips.
const int kLeftColonna[8] = {840, 2592, 4008, 5232, 6408, 7752, 9192, 10800};
// Left of the START, MAX, MIN and OFF squares in twips.
const int kLeftQuadrato[4] = {816, 5184, 9192, 10728};
// The grid column each square stands for, so square 1 (MAX) shows and sets column 3.
const int kColonnaQuadrato[4] = {0, 3, 6, 7};

// The list behind grid row riga, counted from 1 to 3.
links::CanaleRgb& lista(int riga) {
    links::CanaleRgb* l[3] = {&links::CANALE_RGB_1, &links::CANALE_RGB_2, &links::CANALE_RGB_3};
    return *l[riga - 1];
}

// Square of a level column, or -1 for a time or step column: column 6 gives 2, column 1 gives -1.
int quadratoDi(int colonna) {
    for (int s = 0; s < 4; ++s)
        if (kColonnaQuadrato[s] == colonna) return s;
    return -1;
}

// Replaces character `pos` (1-based) of a flag string, lengthening it with "0" first: a list
// read from an older row may hold a shorter string than the flag needs.
void impostaFlag(QString& flags, int pos, bool acceso) {
    // Example: flags "01", pos 4, on: padded to "0100", then character 4 set, giving "0101".
    if (flags.size() < pos) flags = flags.leftJustified(pos, QLatin1Char('0'));
    flags[pos - 1] = acceso ? QLatin1Char('1') : QLatin1Char('0');
}

// A string shorter than pos reads as off.
bool flag(const QString& flags, int pos) { return flags.mid(pos - 1, 1) == QLatin1String("1"); }

QCheckBox* casella(const QString& name, const QString& caption, QWidget* parent, double left, double top) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    platform::placeTwips(c, left, top, 6200, 400);
    return c;
}

QLabel* etichetta(const QString& name, const QString& caption, QWidget* parent, double left, double top, double width) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    platform::placeTwips(l, left, top, width, 300);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------

RampaFrame::RampaFrame(const QString& name, QWidget* parent) : QWidget(parent), bordo_(Qt::red) {
    setObjectName(name);
    setAutoFillBackground(true);
    platform::setBackground(this, QColor(0x40, 0x40, 0x40));
}

// Keeps its own copy of the ramp; paintEvent draws the bars from it until the next call.
void RampaFrame::disegna(const Rampa& r) {
    rampa_ = r;
    update();
}

void RampaFrame::setBordo(const QColor& c) {
    bordo_ = c;
    update();
}

void RampaFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The painter works in twips, so the Rampa bar coordinates go in unchanged; the pen width of 4
    // × kTwipsPerPixel keeps the border 4 pixels wide after scaling.
    const double scala = 1.0 / platform::kTwipsPerPixel;
    p.scale(scala, scala);  // draw in twips
    for (const Barra& b : rampa_.barre) p.fillRect(QRectF(b.left, b.top(), b.width, b.height), Qt::white);
    p.setPen(QPen(bordo_, 4.0 * platform::kTwipsPerPixel));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(24, 24, 2258, 1250));
}

// A press is handled as a move, so a single click already emits trascinata with its point.
void RampaFrame::mousePressEvent(QMouseEvent* event) { mouseMoveEvent(event); }

void RampaFrame::mouseMoveEvent(QMouseEvent* event) {
    // Only moves made with the left button held count as a drag; the point is emitted in twips.
    if (!(event->buttons() & Qt::LeftButton)) return;
    emit trascinata(platform::toTwips(static_cast<int>(event->position().x())), platform::toTwips(static_cast<int>(event->position().y())));
}

CampoColore::CampoColore(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Mouse tracking lets moves without a button reach mouseMoveEvent, so the field follows the
    // pointer before any click.
    setMouseTracking(true);
}

void CampoColore::paintEvent(QPaintEvent*) {
    // The field as the pointer reads it, a few twips at a time.
    QPainter p(this);
    const int passo = 4;
    // Each 4-pixel cell takes the colour at its top-left corner, converted to twips, which is the
    // same point COLORE_CAMPO gets from a pointer there.
    for (int y = 0; y < height(); y += passo)
        for (int x = 0; x < width(); x += passo) {
            const Colore c = COLORE_CAMPO(platform::toTwips(x), platform::toTwips(y));
            p.fillRect(x, y, passo, passo, QColor(c.r, c.g, c.b));
        }
}

void CampoColore::mouseMoveEvent(QMouseEvent* event) {
    emit mosso(platform::toTwips(static_cast<int>(event->position().x())), platform::toTwips(static_cast<int>(event->position().y())));
}

void CampoColore::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the field does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit cliccato();
}

// ---------------------------------------------------------------------------------------------

AVANZATE::AVANZATE() {
    setObjectName(QStringLiteral("AVANZATE"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::tw(22900), platform::tw(12000));
    setAutoFillBackground(true);
    platform::setBackground(this, QColor(0x80, 0x80, 0x80));

    frame8_ = new platform::Panel(QStringLiteral("Frame8"), this, QColor(0x80, 0x80, 0x80));
    frame8_->setAutoFillBackground(true);
    // Mouse releases on the frame go to eventFilter, where a click on its empty area hides the
    // colour field.
    frame8_->installEventFilter(this);

    // The strips lie under the squares and the ramp frames: made first, they stay behind them.
    for (int i = 0; i < 3; ++i) {
        image1_[static_cast<size_t>(i)] = new platform::ClickLabel(QStringLiteral("Image1(%1)").arg(i), frame8_);
        platform::placeTwips(image1_[static_cast<size_t>(i)], 1080, std::array<int, 3>{3984, 4152, 4296}[static_cast<size_t>(i)], 10000, 156);
        connect(image1_[static_cast<size_t>(i)], &platform::ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
    }
    // Line2 has elements 0, 2, 3 and 4 only. Element 0 is the black guide, and 2 to 4 are the
    // channel lines COLORA_LINEE_CANALI shows; all ignore the mouse, so clicks reach what lies
    // beneath.
    for (int i : {0, 2, 3, 4}) {
        line2_[static_cast<size_t>(i)] = new platform::Shape(QStringLiteral("Line2(%1)").arg(i), frame8_, Qt::black);
        line2_[static_cast<size_t>(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (i) line2_[static_cast<size_t>(i)]->hide();
    }
    shape7_ = new platform::Shape(QStringLiteral("Shape7"), frame8_, Qt::black, false);
    platform::placeTwips(shape7_, 1872, 4224, 8412, 996);
    label1_ = etichetta(QStringLiteral("Label1"), QStringLiteral("<"), frame8_, 9120, 4992, 200);
    label66_ = etichetta(QStringLiteral("Label66"), QStringLiteral("<"), frame8_, 5232, 4992, 200);
    for (int i = 0; i < 2; ++i) {
        shape18_[static_cast<size_t>(i)] = new platform::Shape(QStringLiteral("Shape18(%1)").arg(i), frame8_, QColor(0xA0, 0xA0, 0xA0));
        platform::placeTwips(shape18_[static_cast<size_t>(i)], i ? 6288 : 2400, 5350, 2292, 2200);
    }

    frame3_ = new RampaFrame(QStringLiteral("Frame3"), frame8_);
    platform::placeTwips(frame3_, 2400, 3552, 2292, 1280);
    connect(frame3_, &RampaFrame::trascinata, this, &AVANZATE::Frame3_MouseMove);
    frame1_ = new RampaFrame(QStringLiteral("Frame1"), frame8_);
    platform::placeTwips(frame1_, 6288, 3576, 2292, 1280);
    connect(frame1_, &RampaFrame::trascinata, this, &AVANZATE::Frame1_MouseMove);
    label9_ = etichetta(QStringLiteral("Label9"), QStringLiteral("Tempo per fare la rampa"), frame8_, 2400, 2700, 2292);
    label10_ = etichetta(QStringLiteral("Label10"), QStringLiteral("Tempo per fare la rampa"), frame8_, 6288, 2700, 2292);
    label12_ = etichetta(QStringLiteral("Label12"), QString(), frame8_, 2400, 3050, 2292);
    label13_ = etichetta(QStringLiteral("Label13"), QString(), frame8_, 6288, 3050, 2292);

    const char* const livelli[4] = {"START", "MAX", "MIN", "OFF"};
    for (int s = 0; s < 4; ++s) {
        auto*& q = picture2_[static_cast<size_t>(s)];
        q = new platform::ClickLabel(QStringLiteral("Picture2(%1)").arg(s), frame8_);
        q->setAutoFillBackground(true);
        q->setFrameShape(QFrame::Box);
        platform::placeTwips(q, kLeftQuadrato[s], s == 2 ? 3936 : 3912, 600, 600);
        connect(q, &platform::ClickLabel::clicked, this, [this, s] { Picture2_Click(s); });
        etichetta(QStringLiteral("LabelLivello(%1)").arg(s), QString::fromLatin1(livelli[s]), frame8_, kLeftQuadrato[s], 3600, 900);
    }
    const char* const tempi[4] = {"TEMPO ", "Scalino", "TEMPO ", "Scalino"};
    const int colonneTempi[4] = {1, 2, 4, 5};
    for (int k = 0; k < 4; ++k)
        etichetta(QStringLiteral("LabelTempo(%1)").arg(k), QString::fromLatin1(tempi[k]), frame8_, kLeftColonna[colonneTempi[k]], 5450, 1000);

    const char* const nomiRighe[3] = {"Text1", "Text2", "Text3"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) {
            // Boxes are named Text1 to Text3 by row, indexed by column. Each reports changes with
            // its 1-based row and its column, and keys with its column for filtering.
            auto* t = new platform::TextBox(QStringLiteral("%1(%2)").arg(QLatin1String(nomiRighe[r])).arg(c), frame8_);
            t->setAlignment(Qt::AlignRight);
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            platform::setForeground(t, kColoreCanale[r]);
            QPalette p = t->palette();
            p.setColor(QPalette::Text, kColoreCanale[r]);
            t->setPalette(p);
            platform::placeTwips(t, kLeftColonna[c], kTopRiga[r], 528, 408);
            text_[static_cast<size_t>(r)][static_cast<size_t>(c)] = t;
            // The filter lets a click into a box hide the slider.
            t->installEventFilter(this);
            connect(t, &QLineEdit::textChanged, this, [this, r, c] { Text_Change(r + 1, c); });
            connect(t, &platform::TextBox::KeyPress, this, [this, c](int& k) { Text_KeyPress(c, k); });
        }

    slider1_ = new QSlider(Qt::Vertical, frame8_);
    slider1_->setObjectName(QStringLiteral("Slider1"));
    // The range is -100 to 0, drawn inverted; Slider1_Scroll shows the absolute value as the power
    // percentage.
    slider1_->setRange(-100, 0);
    slider1_->setInvertedAppearance(true);
    platform::placeTwips(slider1_, 0, 144, 384, 3180);
    connect(slider1_, &QSlider::valueChanged, this, &AVANZATE::Slider1_Scroll);

    picture1_ = new CampoColore(QStringLiteral("Picture1"), frame8_);
    platform::placeTwips(picture1_, 0, 9000, 1800, 1800);
    connect(picture1_, &CampoColore::mosso, this, &AVANZATE::Picture1_MouseMove);
    connect(picture1_, &CampoColore::cliccato, this, &AVANZATE::Picture1_Click);

    label15_ = etichetta(QStringLiteral("Label15"), QString(), frame8_, 1728, 8280, 8796);
    label15_->setAlignment(Qt::AlignCenter);

    // The right panel.
    check5_ = casella(QStringLiteral("Check5"), QString(), this, 13000, 600);
    check6_ = casella(QStringLiteral("Check6"), QString(), this, 13000, 1100);
    check1_ = casella(QStringLiteral("Check1"), QString(), this, 13000, 1600);
    check4_ = casella(QStringLiteral("Check4"), QStringLiteral("LOOP"), this, 13000, 2100);
    check2_ = casella(QStringLiteral("Check2"), QStringLiteral("''exe'' mode"), this, 13000, 2600);
    check3_ = casella(QStringLiteral("Check3"), QStringLiteral("Connetti  al  BUS"), this, 13000, 3100);
    // Check3 stays hidden until Form_Load finds no bus port (PORTA_BUS 0).
    check3_->hide();
    connect(check2_, &QCheckBox::clicked, this, &AVANZATE::Check2_Click);
    connect(check3_, &QCheckBox::clicked, this, &AVANZATE::Check3_Click);
    connect(check4_, &QCheckBox::clicked, this, &AVANZATE::Check4_Click);

    frame2_ = new platform::Panel(QStringLiteral("Frame2"), this, QColor(0x80, 0x80, 0x80));
    frame2_->setAutoFillBackground(true);
    platform::placeTwips(frame2_, 13000, 4000, 6500, 2000);
    label11_ = etichetta(QStringLiteral("Label11"), QString(), frame2_, 120, 120, 6000);
    label14_ = etichetta(QStringLiteral("Label14"), QStringLiteral("Nessuno"), frame2_, 120, 500, 6000);
    combo1_ = new QComboBox(frame2_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    platform::placeTwips(combo1_, 120, 1000, 5000, 400);
    connect(combo1_, &QComboBox::activated, this, &AVANZATE::Combo1_Click);

    command4_ = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("OK"), this);
    platform::placeTwips(command4_, 13000, 7000, 1500, 900);
    connect(command4_, &QPushButton::clicked, this, &AVANZATE::Command4_Click);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Timer1 delays showing the window 50 ms past Form_Load; see Timer1_Timer.
    timer1_->setInterval(50);
    connect(timer1_, &QTimer::timeout, this, &AVANZATE::Timer1_Timer);
    // The preset follows the choice a tenth of a second later, never sooner (a coarse timer may
    // fire 5 % early).
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setTimerType(Qt::PreciseTimer);
    timer2_->setInterval(100);
    connect(timer2_, &QTimer::timeout, this, &AVANZATE::Timer2_Timer);
}

void AVANZATE::IMPOSTA_LAYOUT_AVANZATE() {
    // Resets the layout: the graph goes back to row 1 with red borders, and the loop marks, the
    // slider and the OFF-column boxes of all three rows are hidden.
    platform::placeTwips(frame8_, 0, 0, 12400, 8600);
    frame3_->setBordo(Qt::red);
    frame1_->setBordo(Qt::red);
    rigaGrafico_ = 0;
    slider1_->hide();
    shape7_->hide();
    label1_->hide();
    label66_->hide();
    platform::placeTwips(line2_[0], 1224, 4224, 11000 - 1224, 5 * 15);
    for (int r = 1; r <= 3; ++r) box(r, 7)->hide();
    check1_->setText(TESTOL[399]);
    check4_->setText(QStringLiteral("LOOP"));
    check5_->setText(TESTOL[397]);
    check6_->setText(TESTOL[398]);
    label11_->setText(TESTOL[400]);
    // Labels 9 and 10 carry their Italian text from the constructor; any other language leaves
    // them empty.
    if (store::LINGUA != QLatin1String("ITA")) {
        label9_->clear();
        label10_->clear();
    }
}

void AVANZATE::Form_Load() {
    // -1 means no square is chosen, so the slider and colour field change no column.
    quadrato_ = -1;
    const QString tipo = linkeditor::TIPOLOGIA_UTILIZZATORE;
    // TIPOLOGIA_UTILIZZATORE "RGB" or "DIMMER" picks that mode; any other text gives Semplice.
    modo_ = tipo == QLatin1String("RGB") ? Modo::Rgb : tipo == QLatin1String("DIMMER") ? Modo::Dimmer : Modo::Semplice;
    setWindowTitle(QStringLiteral("     AVANZATE      Projet  ") + store::NOME_PROGETTO + QStringLiteral("    moduli presenti  ") +
                   QString::number(links::NUMERO_MODULI));
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    IMPOSTA_LAYOUT_AVANZATE();
    check3_->setVisible(buslink::PORTA_BUS == 0);
    // The first character after the first '/' of the identifier, when a digit: "0A12/3B" gives 3,
    // while "12/" or a text without '/' gives 0.
    const QString dopo = links::LINK_IDENTIFICATIVO_RX.section(QLatin1Char('/'), 1).left(1);
    const int canale = dopo.size() == 1 && dopo[0].isDigit() ? dopo.toInt() : 0;
    label15_->setText(QStringLiteral("Canale ") + QString::number(canale) + QStringLiteral("   ") + links::LINK_NOME_VOCALE);

    const int proprio = canaleUscita();
    // In Dimmer mode with output channel 1 to 3, entries 0 to 9 of that channel's list are copied
    // into the other two shared lists themselves, not only into the grid.
    if (modo_ == Modo::Dimmer && proprio >= 1 && proprio <= 3) {
        for (int r = 1; r <= 3; ++r)
            if (r != proprio)
                for (size_t e = 0; e <= 9; ++e) lista(r)[e] = lista(proprio)[e];
    }
    // Each box is filled through scrivi, so Text_Change runs for it and clamps the value.
    for (int c = 0; c < 8; ++c)
        for (int r = 1; r <= 3; ++r) scrivi(r, c, lista(r)[static_cast<size_t>(c)]);
    // bloccoEventi_ is cleared only after the whole grid is filled.
    bloccoEventi_ = 0;
    const links::CanaleRgb& l1 = links::CANALE_RGB_1;
    // Check5 and Check6 read characters 4 and 5 of entry 8, while Check1 and LOOP read characters
    // 8 and 2 of entry 9. All come from list 1 only, and Command4_Click writes them back to the
    // same places.
    spunta(check5_, flag(l1[8], 4));
    spunta(check6_, flag(l1[8], 5));
    spunta(check1_, flag(l1[9], 8));
    spunta(check4_, flag(l1[9], 2));

    if (modo_ == Modo::Rgb) {
        ELENCO_EFFETTI();
        COLORA_LINEE_CANALI();
    } else if (modo_ == Modo::Dimmer) {
        picture1_->hide();
        for (auto* s : image1_) s->hide();
        if (proprio >= 1 && proprio <= 3) {
            for (int r = 1; r <= 3; ++r)
                for (int c = 0; c < 8; ++c) platform::placeTwips(box(r, c), kLeftColonna[c], r == proprio ? 5712 : 10000, 528, 408);
            rigaGrafico_ = proprio - 1;
        }
        // The grey panels behind the ramps are lengthened to 3400 twips in this mode.
        for (auto* s : shape18_) s->resize(s->width(), platform::tw(3400));
        frame3_->setBordo(Qt::white);
        frame1_->setBordo(Qt::white);
        frame2_->hide();
        AGGIORNA_GRAFICO_RAMPE(rigaGrafico_);
    }
    timer1_->start();
}

// Fires once: it stops itself, places the window over Form9 when ADATTA_SCHERMO is not -1 and
// Form9 is loaded, then shows the window.
void AVANZATE::Timer1_Timer() {
    timer1_->stop();
    if (shell::ADATTA_SCHERMO != -1)
        if (auto* f9 = platform::Loaded<linkeditor::Form9>()) Move(f9->Left(), f9->Top());
    show();
}

void AVANZATE::Form_Activate() {
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    // With ADATTA_SCHERMO -1 the form is adapted on its first activation only; later activations
    // just move it.
    if (primaAttivazione_ && shell::ADATTA_SCHERMO == -1) shell::ADATTA_FORM(this);
    primaAttivazione_ = false;
}

void AVANZATE::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // OK is the way out: the window system's close is not one.
    if (UnloadMode == platform::vbFormControlMenu) Cancel = 1;
}

int AVANZATE::canaleUscita() const {
    bool ok = false;
    // LINK_OUT_RX read as an integer after trimming; text that is not a whole number gives 0,
    // which the callers treat as no channel.
    const int n = links::LINK_OUT_RX.trimmed().toInt(&ok);
    return ok ? n : 0;
}

int AVANZATE::valore(int riga, int colonna) const {
    // valoreBox reads the text by its column and the hexadecimal setting; the clamp keeps the int
    // cast in range, so a long run of digits gives 100000.
    return static_cast<int>(std::clamp<long long>(valoreBox(box(riga, colonna)->text(), colonna, esadecimale_), -100000, 100000));
}

Colore AVANZATE::coloreQuadrato(int s) const {
    // A square's colour is its background, as COLORA_QUADRATO_LIVELLO and Slider1_Scroll set it.
    const QColor c = picture2_[static_cast<size_t>(s)]->palette().color(QPalette::Window);
    return {c.red(), c.green(), c.blue()};
}

void AVANZATE::scrivi(int riga, int colonna, const QString& testo) {
    platform::TextBox* t = box(riga, colonna);
    // daProgramma_ is saved and restored rather than cleared, since scrivi can run inside a
    // handler that is itself writing.
    const bool prima = daProgramma_;
    daProgramma_ = true;
    if (t->text() == testo) Text_Change(riga, colonna);  // an equal text still runs the handling
    else t->setText(testo);
    daProgramma_ = prima;
}

void AVANZATE::scriviLivello(int riga, int colonna, int livello) {
    const QString dec = QString::number(livello);
    // With hexadecimal display on, a level is converted before it is written; time and step
    // columns always take decimal.
    scrivi(riga, colonna, esadecimale_ && colonnaLivello(colonna) ? CONVERTI_BASE_LIVELLO(dec, true) : dec);
}

void AVANZATE::spunta(QCheckBox* c, bool valore) {
    // setChecked does not emit clicked, which is the signal the handlers are connected to, so the
    // LOOP and exe handlers are run here by hand. An unchanged box runs nothing.
    if (c->isChecked() == valore) return;
    c->setChecked(valore);
    if (c == check4_) Check4_Click();
    else if (c == check2_) Check2_Click();
}

void AVANZATE::Text_Change(int riga, int colonna) {
    platform::TextBox* t = box(riga, colonna);
    const QString ora = t->text();
    if (!daProgramma_) {
        // A paste is not filtered key by key: what it brought must be what the keys allow.
        const QString prima = t->property("testoNoto").toString();
        const bool hex = esadecimale_ && colonnaLivello(colonna);
        const QString aggiunto = shell::TESTO_AGGIUNTO(prima, ora);
        if (!aggiunto.isEmpty() && !shell::TESTO_AMMESSO(aggiunto, hex ? shell::FILTRA_TASTO_HEX : shell::FILTRA_TASTO_NUMERO)) {
            const bool era = daProgramma_;
            daProgramma_ = true;
            t->setText(prima);
            daProgramma_ = era;
            return;
        }
    }
    // The clamped text is written back, which runs this handler again with daProgramma_ set.
    const QString limitato = LIMITA_LIVELLO(ora, colonna, esadecimale_);
    if (limitato != ora) {
        const bool era = daProgramma_;
        daProgramma_ = true;
        t->setText(limitato);  // runs this handling again with the clamped text
        daProgramma_ = era;
        return;
    }
    // Stored only once the text has passed both checks, so the next paste is compared against an
    // accepted text.
    t->setProperty("testoNoto", ora);
    // At -1 the box keeps its text, but the squares and graph are left for the caller to update.
    if (bloccoEventi_ == -1) return;
    if (colonnaLivello(colonna)) COLORA_QUADRATO_LIVELLO(colonna);
    AGGIORNA_GRAFICO_RAMPE(rigaGrafico_);
}

void AVANZATE::Text_KeyPress(int colonna, int& KeyAscii) {
    // Level columns in hexadecimal mode take hexadecimal keys; all other cases take decimal digits
    // only.
    if (esadecimale_ && colonnaLivello(colonna)) shell::FILTRA_TASTO_HEX(KeyAscii);
    else shell::FILTRA_TASTO_NUMERO(KeyAscii);
}

bool AVANZATE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click its children let through is theirs, not the frame's.
        if (watched == frame8_) {
            if (!frame8_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) Frame8_Click();
        }
        else if (qobject_cast<platform::TextBox*>(watched)) slider1_->hide();
    }
    return platform::Form::eventFilter(watched, event);
}

void AVANZATE::Check2_Click() {
    const bool verso = check2_->isChecked();
    // Runs both from the click and from spunta; returning when nothing changed stops a second call
    // from converting the levels twice.
    if (verso == esadecimale_) return;
    esadecimale_ = verso;
    // Blocking events during the conversion stops the squares and graph from updating from
    // half-converted rows.
    bloccoEventi_ = -1;
    for (int c : {0, 3, 6, 7}) CONVERTI_BASE_LIVELLI(c);
    bloccoEventi_ = 0;
}

void AVANZATE::CONVERTI_BASE_LIVELLI(int colonna) {
    // Converts all three rows of a level column to the base now chosen.
    for (int r = 1; r <= 3; ++r) scrivi(r, colonna, CONVERTI_BASE_LIVELLO(box(r, colonna)->text(), esadecimale_));
}

void AVANZATE::Check3_Click() {
    // MOSTRA_SERIALE may close this window; when the guard then reads false, the method stops
    // before touching any control.
    const platform::FormGuard finestra(this);
    shell::MOSTRA_SERIALE();
    if (!finestra) return;
    // Check3 stays visible only while there is still no bus port.
    if (buslink::PORTA_BUS != 0) check3_->hide();
    check3_->setChecked(false);
}

void AVANZATE::Check4_Click() {
    loop_ = check4_->isChecked();
    shape7_->setVisible(loop_);
    label1_->setVisible(loop_);
    label66_->setVisible(loop_);
    // With LOOP on, the black guide is cut short at 2304 twips, where the loop marks begin.
    platform::placeTwips(line2_[0], 1224, 4224, (loop_ ? 2304 : 11000) - 1224, 5 * 15);
    if (bloccoEventi_ != -1) AGGIORNA_GRAFICO_RAMPE(rigaGrafico_);
}

void AVANZATE::Command4_Click() {
    for (int c = 0; c < 8; ++c)
        for (int r = 1; r <= 3; ++r) {
            const QString t = box(r, c)->text();
            // The lists are read as decimal by every reader: levels shown in hexadecimal go back.
            lista(r)[static_cast<size_t>(c)] = esadecimale_ && colonnaLivello(c) ? CONVERTI_BASE_LIVELLO(t, false) : t;
        }
    std::vector<int> righe;
    // The grid values go back to all three lists in every mode. The flags go to all three, or in
    // Dimmer mode only to the output channel's list, and to none when that channel is not 1 to 3.
    if (modo_ != Modo::Dimmer) righe = {1, 2, 3};
    else if (const int k = canaleUscita(); k >= 1 && k <= 3) righe = {k};
    for (int r : righe) {
        links::CanaleRgb& l = lista(r);
        impostaFlag(l[8], 4, check5_->isChecked());
        impostaFlag(l[8], 5, check6_->isChecked());
        impostaFlag(l[9], 2, check4_->isChecked());
        impostaFlag(l[9], 8, check1_->isChecked());
    }
    Unload();
}

// --- graph ------------------------------------------------------------------------------------

void AVANZATE::AGGIORNA_GRAFICO_RAMPE(int r) {
    // An r outside 0 to 2 draws nothing.
    if (r < 0 || r > 2) return;
    // Levels and steps come from row r+1, but times come from the graph row: r = 0 with
    // rigaGrafico_ = 2 takes the rise step from Text1(2) and the rise time from Text3(1).
    const int g = rigaGrafico_ + 1;
    const int riga = r + 1;
    livelliRampe_ = {valore(riga, 0), valore(riga, 3), valore(riga, 6)};
    DISEGNA_RAMPA_SALITA(valore(riga, 2), valore(g, 1));
    DISEGNA_RAMPA_DISCESA(valore(riga, 5), valore(g, 4));
}

void AVANZATE::DISEGNA_RAMPA_SALITA(int passo, int tempo) {
    // The label under each frame shows the ramp's own text.
    const Rampa su = RAMPA_SALITA(livelliRampe_.start, livelliRampe_.max, livelliRampe_.min, passo, tempo, loop_, QLocale());
    frame3_->disegna(su);
    label12_->setText(su.etichetta);
}

void AVANZATE::DISEGNA_RAMPA_DISCESA(int passo, int tempo) {
    const Rampa giu = RAMPA_DISCESA(livelliRampe_.max, livelliRampe_.min, passo, tempo, QLocale());
    frame1_->disegna(giu);
    label13_->setText(giu.etichetta);
}

void AVANZATE::COLORA_QUADRATO_LIVELLO(int colonna) {
    const int s = quadratoDi(colonna);
    if (s < 0) return;
    // Each channel's level at the column is clamped to 0..255, so rows 300, 128 and -5 give the
    // colour (255, 128, 0).
    auto comp = [&](int r) { return std::clamp(valore(r, colonna), 0, 255); };
    const QColor c(comp(1), comp(2), comp(3));
    platform::setBackground(picture2_[static_cast<size_t>(s)], c);
    // With link option 3 the MIN colour also fills the OFF square, which cannot be chosen under
    // that option.
    if (colonna == 6 && linkeditor::TIPO_OPZIONE_LINK == 3) platform::setBackground(picture2_[3], c);
}

void AVANZATE::COLORA_LINEE_CANALI() {
    for (int i = 2; i <= 4; ++i) {
        platform::Shape* l = line2_[static_cast<size_t>(i)];
        platform::setBackground(l, kColoreCanale[i - 2]);
        platform::placeTwips(l, 1224, 4224 + (i - 3) * 80, 11000 - 1224, 3 * 15);
        l->show();
        l->raise();
    }
    line2_[0]->hide();
}

void AVANZATE::Image1_Click(int i) {
    if (i < 0 || i > 2) return;
    // Clicking strip i makes row i+1 the graphed row, and the ramp borders take its colour.
    rigaGrafico_ = i;
    frame3_->setBordo(kColoreCanale[i]);
    frame1_->setBordo(kColoreCanale[i]);
    AGGIORNA_GRAFICO_RAMPE(i);
}

void AVANZATE::trascina(int colonnaTempo, double x, double y) {
    const int riga = rigaGrafico_ + 1;
    // The time comes from x in 9-twip units and the step from y in 5-twip units, both clamped to
    // 1..255: x 900 and y 2000 give 100 and 400, which is clamped to 255.
    scrivi(riga, colonnaTempo, QString::number(std::clamp(static_cast<int>(x / 9), 1, 255)));
    scrivi(riga, colonnaTempo + 1, QString::number(std::clamp(static_cast<int>(y / 5), 1, 255)));
}

// Frame3 sets the rise columns 1 and 2; Frame1 sets the fall columns 4 and 5.
void AVANZATE::Frame3_MouseMove(double x, double y) { trascina(1, x, y); }
void AVANZATE::Frame1_MouseMove(double x, double y) { trascina(4, x, y); }

// --- squares, slider, colour field --------------------------------------------------------------

void AVANZATE::impostaPotenza(Colore c) {
    potenza_ = IMPOSTA_CURSORE_POTENZA(c);
    // The blocker stops Slider1_Scroll from running when the slider is moved to the colour's
    // power, so no levels are written or sent.
    const QSignalBlocker muto(slider1_);
    slider1_->setValue(potenza_.valore);
}

void AVANZATE::Picture2_Click(int s) {
    const bool rgb = linkeditor::TIPO_OPZIONE_LINK == 3;
    // Under link option 3 the OFF square ignores clicks.
    if (rgb && s == 3) return;
    quadrato_ = s;
    platform::ClickLabel* q = picture2_[static_cast<size_t>(s)];
    const double left = platform::toTwips(q->x());
    const double top = platform::toTwips(q->y());
    if (rgb) {
        // The pointer moves up 100 pixels, and the 1800-twip field is placed 600 twips left of and
        // above the square, so the 600-twip square sits in its middle.
        QCursor::setPos(QCursor::pos() - QPoint(0, 100));
        platform::placeTwips(picture1_, left - 600, top - 600, 1800, 1800);
        picture1_->show();
        picture1_->raise();
        slider1_->hide();
    } else {
        slider1_->show();
        slider1_->raise();
    }
    // The slider goes 100 twips right of the square's left edge and keeps its height.
    slider1_->move(platform::tw(left + 100), slider1_->y());
    campoColore_ = coloreQuadrato(s);
    impostaPotenza(campoColore_);
}

void AVANZATE::Slider1_Scroll() {
    slider1_->setToolTip(QStringLiteral("Power  %1%").arg(std::abs(slider1_->value())));
    if (quadrato_ < 0) return;
    // When LIVELLI_CURSORE gives nothing, no square, box or bus level changes.
    const std::optional<Colore> l = LIVELLI_CURSORE(potenza_, slider1_->value(), linkeditor::TIPO_OPZIONE_LINK == 3);
    if (!l) return;
    platform::setBackground(picture2_[static_cast<size_t>(quadrato_)], QColor(l->r, l->g, l->b));
    const int c = kColonnaQuadrato[quadrato_];
    scriviLivello(1, c, l->r);
    scriviLivello(2, c, l->g);
    scriviLivello(3, c, l->b);
    // The levels are sent on every slider move, not only on release.
    INVIA_LIVELLI_RGB(l->r, l->g, l->b);
}

void AVANZATE::Picture1_MouseMove(double x, double y) {
    // Positions are rounded to even values; a move that lands on the last rounded point sends
    // nothing.
    const QPoint qui(arrotondaPari(x), arrotondaPari(y));
    if (qui == campoUltimo_) return;
    campoUltimo_ = qui;
    campoColore_ = COLORE_CAMPO(x, y);
    platform::setBackground(picture1_, QColor(campoColore_.r, campoColore_.g, campoColore_.b));
    INVIA_LIVELLI_RGB(campoColore_.r, campoColore_.g, campoColore_.b);
}

void AVANZATE::Picture1_Click() {
    // The slider is set to the chosen colour's power and the field closes; the three levels go
    // into the square's column only when a square is chosen.
    impostaPotenza(campoColore_);
    picture1_->hide();
    slider1_->show();
    slider1_->raise();
    if (quadrato_ < 0) return;
    const int c = kColonnaQuadrato[quadrato_];
    scriviLivello(1, c, campoColore_.r);
    scriviLivello(2, c, campoColore_.g);
    scriviLivello(3, c, campoColore_.b);
}

void AVANZATE::Frame8_Click() {
    picture1_->hide();
    if (quadrato_ >= 0) {
        slider1_->show();
        slider1_->raise();
    }
}

void AVANZATE::INVIA_LIVELLI_RGB(int l1, int l2, int l3) {
    // With no open serial port nothing is sent.
    if (!buslink::LINEA_BUS_SERIALE || !buslink::LINEA_BUS_SERIALE->PortOpen()) return;
    // Option 3 sends each level to channels 1 to 3, option 1 sends only l1 to the output channel,
    // and any other option sends nothing.
    if (linkeditor::TIPO_OPZIONE_LINK == 3) {
        INVIA_LIVELLO_CANALE(1, l1);
        INVIA_LIVELLO_CANALE(2, l2);
        INVIA_LIVELLO_CANALE(3, l3);
    } else if (linkeditor::TIPO_OPZIONE_LINK == 1) {
        const int k = canaleUscita();
        if (k < 1 || k > 9) {
            // Its cell has no one-digit place in the frame: nothing is sent, said once.
            if (!avvisoCanale_) {
                // Stays set for the life of this window, so the message appears once.
                avvisoCanale_ = true;
                const platform::FormGuard finestra(this);
                platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_LIVELLO_SENZA_CELLA).arg(links::LINK_OUT_RX), platform::vbOKOnly, TESTOL[49]);
            }
            return;
        }
        INVIA_LIVELLO_CANALE(k, l1);
    }
}

void AVANZATE::INVIA_LIVELLO_CANALE(int canale, int livello) {
    PAUSA_LIVELLO(orologio());
    const QString f = FRAME_LIVELLO(links::LINK_IDENTIFICATIVO_RX, canale, livello);
    // An empty frame from FRAME_LIVELLO sends nothing.
    if (f.isEmpty()) return;
    buslink::FRAME_DA_INVIARE = f;
    buslink::INVIA_SU_SERIALE();
}

// --- presets ----------------------------------------------------------------------------------

void AVANZATE::ELENCO_EFFETTI() {
    combo1_->clear();
    combo1_->setPlaceholderText(QStringLiteral("              Seleziona"));
    for (const Effetto& e : EFFETTI()) combo1_->addItem(QString::fromLatin1(e.nome));
    // Index -1 shows the placeholder until a preset is picked.
    combo1_->setCurrentIndex(-1);
}

void AVANZATE::Combo1_Click(int indice) {
    // start restarts a running timer, so choices made within 100 ms of each other load only the
    // last one. effetto_ counts from 1.
    timer2_->start();
    effetto_ = indice + 1;
}

void AVANZATE::Timer2_Timer() {
    timer2_->stop();
    label14_->setText(combo1_->currentText());
    // Hexadecimal display is turned off first, so the preset's texts land in level columns read as
    // decimal.
    spunta(check2_, false);
    CARICA_EFFETTO(effetto_);
}

void AVANZATE::CARICA_EFFETTO(int numero) {
    // A number outside 1 to the preset count loads nothing.
    if (numero < 1 || numero > static_cast<int>(EFFETTI().size())) return;
    const Effetto& e = EFFETTI()[static_cast<size_t>(numero - 1)];
    bloccoEventi_ = -1;
    for (int r = 1; r <= 3; ++r) {
        const char* riga = e.righe[static_cast<size_t>(r - 1)];
        // Fields 2 to 7 of each preset row fill columns 1 to 6; START (column 0) and OFF (column
        // 7) keep their values.
        for (int c = 1; c <= 6; ++c) scrivi(r, c, campoEffetto(riga, c + 1));
        if (r == 1) {
            // Only a preset's first row carries LOOP (field 9) and Check1 (field 10), each turned
            // on by "0si".
            spunta(check4_, campoEffetto(riga, 9) == QLatin1String("0si"));
            spunta(check1_, campoEffetto(riga, 10) == QLatin1String("0si"));
        }
    }
    bloccoEventi_ = 0;
    // One redraw afterwards, for row 1.
    AGGIORNA_GRAFICO_RAMPE(0);
}

void MOSTRA_AVANZATE() { platform::MostraModale(platform::Load<AVANZATE>()); }

} // namespace lighting
