/*
 * Runs the window that learns infrared codes from a learning head on a serial port, files them in
 * a library by brand, model, command type and value, and tests a receiver against the stored
 * codes. The brand, model, type and value lists are picked in that order, and each step reveals
 * the next one. START arms the learner; every byte from the head restarts a single-shot timer, and
 * when bytes stop the timer's handler ends the capture, averages it and fills the analysis boxes
 * and graphs. SALVA stores only a capture analysed since the last START. TEST loads the model's
 * stored codes so that each received code can be drawn beside them.
 */
#include "infrared/form_sniffa.h"

#include "infrared/ir_decoder.h"
#include "infrared/ir_graph.h"
#include "infrared/ir_ports.h"
#include "infrared/ir_receiver.h"

#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "shell/screen.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QSerialPort>
#include <QTableWidget>
#include <QTimer>

namespace infrared {

using platform::placeTwips;
using platform::tw;

namespace {

// Colours as the window's design gives them (the design writes them blue, green, red).
QColor bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
const QColor kSfondo = bgr(0xB06F2D);
const QColor kRosso = bgr(0x0000FF);
const QColor kVerde = bgr(0x00FF00);
const QColor kFacciaPulsante = QColor(240, 240, 240);
// The text colours of the four mark class boxes and of the six pause class boxes, in box order;
// disegnaElenco paints a bar with the colour of the box whose text equals its length.
const unsigned kColoriEmissione[4] = {0x0000FF, 0x80C0FF, 0x00FFFF, 0x000080};
const unsigned kColoriPausa[6] = {0x00FF00, 0xFFFF00, 0xFF8080, 0xFF80FF, 0x800080, 0xC0C0C0};

// A type picked again keeps the value picked before: the value must still be one the type offers.
bool valoreDelTipo(int tipo, const QString& valore) {
    // Only the type whose code matches is searched; an unknown code, or a value that no entry of
    // the type maps to through VALORE_DA_VOCE, gives false.
    for (const TipoComando& t : TIPI_COMANDO())
        if (t.codice == tipo)
            for (const QString& v : t.valori)
                if (VALORE_DA_VOCE(v) == valore) return true;
    return false;
}

// The longest mark the read list may show before the next entry's bar; the bar width per cycle.
constexpr int kTwipsPerCiclo = 4;

// A white label placed in twips, bold on request; its font is copied, changed and set back so the
// other font settings stay.
QLabel* etichetta(QWidget* parent, const QString& name, const QString& text, double l, double t, double w, double h,
                  bool bold = false) {
    auto* lbl = new QLabel(text, parent);
    lbl->setObjectName(name);
    QFont f = lbl->font();
    f.setBold(bold);
    lbl->setFont(f);
    platform::setForeground(lbl, Qt::white);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

// A read-only box for a figure the capture fills in, 900 by 300 twips unless the caller gives
// other sizes.
QLineEdit* casella(QWidget* parent, const QString& name, double l, double t, double w = 900, double h = 300) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    placeTwips(e, l, t, w, h);
    return e;
}

// A read-only multi-line list whose vertical scroll bar is always shown, so the list's width does
// not change as lines arrive.
QPlainTextEdit* elenco(QWidget* parent, const QString& name, double l, double t, double w, double h) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(e, l, t, w, h);
    return e;
}

// A drop-down list with the fixed height of 315 twips that every list of the window uses.
QComboBox* tendina(QWidget* parent, const QString& name, double l, double t, double w) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    placeTwips(c, l, t, w, 315);
    return c;
}

void avviso(const QString& testo) { platform::MsgBox(testo, platform::vbExclamation); }

} // namespace

// Builds every control once, placed in twips. DISPONI_RIQUADRI places the panels later, and
// Form_Load sets which of them are shown.
Form_sniffa::Form_sniffa() {
    setObjectName(QStringLiteral("Form_sniffa"));
    setWindowTitle(QStringLiteral("Form2"));
    // A fixed-size window with only a title bar and a close button, so the twip layout never has
    // to stretch.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(22900), tw(12000));

    frame21_ = new platform::Panel(QStringLiteral("Frame21"), this, kSfondo);
    shapeSinistra_ = new platform::Shape(QStringLiteral("Shape_sinistra"), frame21_, bgr(0x80572A));

    // The learning head's port.
    for (int i = 0; i < 10; ++i) {
        // Ten buttons for COM1 to COM10, 380 twips apart; the lambda passes the zero-based index,
        // which Option1_Click turns into the port number by adding one.
        option1_[i] = new QRadioButton(QStringLiteral("Com %1").arg(i + 1), frame21_);
        option1_[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        platform::setBackground(option1_[i], kFacciaPulsante);
        placeTwips(option1_[i], 240, 600 + i * 380, 1300, 330);
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    // The library's lists.
    etichetta(frame21_, QStringLiteral("Label19"), QStringLiteral("Marca"), 240, 4700, 1500, 250);
    comboMarca_ = tendina(frame21_, QStringLiteral("Combo_MARCA"), 240, 4950, 2700);
    etichetta(frame21_, QStringLiteral("Label20"), QStringLiteral("Modello"), 240, 5350, 1500, 250);
    comboModello_ = tendina(frame21_, QStringLiteral("Combo_MODELLO"), 240, 5600, 2700);
    label10_ = etichetta(frame21_, QStringLiteral("Label10"), QStringLiteral("Tipo di comando"), 240, 6000, 2000, 250);
    comboTipo_ = tendina(frame21_, QStringLiteral("Combo_TIPO"), 240, 6250, 2700);
    // activated fires only on a pick made by the user, so the code's own setCurrentIndex calls do
    // not re-enter these handlers.
    connect(comboMarca_, &QComboBox::activated, this, &Form_sniffa::Combo_MARCA_Click);
    connect(comboModello_, &QComboBox::activated, this, &Form_sniffa::Combo_MODELLO_Click);
    connect(comboTipo_, &QComboBox::activated, this, &Form_sniffa::Combo_TIPO_Click);
    label15_ = etichetta(frame21_, QStringLiteral("Label15"), QStringLiteral("Seleziona"), 3300, 6900, 12000, 400, true);
    label23_ = etichetta(frame21_, QStringLiteral("Label23"), QStringLiteral("Elenco delle funzioni "), 3300, 8250, 12000, 300);
    grid_ = new QTableWidget(frame21_);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    placeTwips(grid_, 3300, 8600, 14000, 3200);
    // Any click in the grid goes to MSFlexGrid1_Click, which moves the current cell to the model
    // column.
    connect(grid_, &QTableWidget::cellClicked, this, [this] { MSFlexGrid1_Click(); });

    // The receiver test's buttons and the name of the stored code on show.
    command4_ = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("TEST"), frame21_);
    placeTwips(command4_, 168, 5016 + 2500, 1044, 468);
    command5_ = platform::makeButton(QStringLiteral("Command5"), QStringLiteral("MOSTRA TUTTI"), frame21_);
    placeTwips(command5_, 1248, 5016 + 2500, 924, 468);
    command5_->setAutoFillBackground(true);
    {
        QFont f = command5_->font();
        f.setPointSizeF(6.5);
        command5_->setFont(f);
    }
    connect(command4_, &QPushButton::clicked, this, &Form_sniffa::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &Form_sniffa::Command5_Click);
    label27_ = etichetta(frame21_, QStringLiteral("Label27"), QString(), 72, 5616 + 2500, 2940, 372, true);

    image7_ = new platform::ClickLabel(QStringLiteral("Image7"), frame21_);
    // The back arrow is drawn from the style's standard icon at the 600-twip size of its place.
    image7_->setPixmap(style()->standardIcon(QStyle::SP_ArrowBack).pixmap(tw(600), tw(600)));
    placeTwips(image7_, 300, 11000, 600, 600);
    auto* esci = new platform::ClickLabel(QStringLiteral("Label_ESCI"), frame21_);
    esci->setText(QStringLiteral("Menu'       precedente"));
    platform::setForeground(esci, Qt::white);
    placeTwips(esci, 950, 11100, 2000, 400);
    connect(image7_, &platform::ClickLabel::clicked, this, &Form_sniffa::Image7_Click);
    connect(esci, &platform::ClickLabel::clicked, this, &Form_sniffa::Label_ESCI_Click);

    // The value panel.
    frame1_ = new platform::Panel(QStringLiteral("Frame1"), frame21_, kSfondo);
    placeTwips(frame1_, 3434, 7440, 19000, 700);
    etichetta(frame1_, QStringLiteral("Label_VALORE"), QStringLiteral("VALORE"), 0, 0, 1200, 250);
    comboValore_ = tendina(frame1_, QStringLiteral("Combo_VALORE"), 0, 280, 1800);
    connect(comboValore_, &QComboBox::activated, this, &Form_sniffa::Combo_VALORE_Click);
    etichetta(frame1_, QStringLiteral("Label_NOME"), QStringLiteral("NOME DELLA FUNZIONE"), 2000, 0, 2500, 250);
    nomeFunzione_ = new QLineEdit(frame1_);
    nomeFunzione_->setObjectName(QStringLiteral("Text1_NOME_FUNZIONE"));
    placeTwips(nomeFunzione_, 2000, 280, 3000, 315);
    connect(nomeFunzione_, &QLineEdit::textChanged, this, &Form_sniffa::Text1_NOME_FUNZIONE_Change);
    // A table of the four capture buttons: each entry names the member to fill and the handler to
    // connect, and the buttons are set 1500 twips apart starting at 5400.
    const struct {
        const char* nome;
        const char* testo;
        QPushButton** dove;
        void (Form_sniffa::*click)();
    } pulsanti[] = {{"Command1", "START", &command1_, &Form_sniffa::Command1_Click},
                    {"Command3", "R I PROVA", &command3_, &Form_sniffa::Command3_Click},
                    {"Command6", "ANNULLA", &command6_, &Form_sniffa::Command6_Click},
                    {"Command2", "SALVA", &command2_, &Form_sniffa::Command2_Click}};
    for (int i = 0; i < 4; ++i) {
        *pulsanti[i].dove = platform::makeButton(QString::fromLatin1(pulsanti[i].nome), QString::fromLatin1(pulsanti[i].testo), frame1_);
        placeTwips(*pulsanti[i].dove, 5400 + i * 1500, 100, 1400, 500);
        connect(*pulsanti[i].dove, &QPushButton::clicked, this, pulsanti[i].click);
    }

    // The analysis panel: the capture's boxes and the three graphs.
    frame5_ = new platform::Panel(QStringLiteral("Frame5"), frame21_, kSfondo);
    // A table of the capture's five summary boxes, each set 260 twips below its caption, 1800
    // twips apart along one row.
    const struct {
        const char* nome;
        const char* didascalia;
        QLineEdit** dove;
        double l, t;
    } caselle[] = {{"Text11", "Periodo di 8 emissioni", &text11_, 0, 2700},  {"Text2", "FREQ  EMISSIONE ", &text2_, 1800, 2700},
                   {"Text4", "BRUST MINMO", &text4_, 3600, 2700},            {"Text5", "BUCO MINMO", &text5_, 5400, 2700},
                   {"Text13", "TRANSIZIONI", &text13_, 7200, 2700}};
    for (const auto& c : caselle) {
        etichetta(frame5_, QStringLiteral("Didascalia_") + QString::fromLatin1(c.nome), QString::fromLatin1(c.didascalia), c.l,
                  c.t, 1750, 250);
        *c.dove = casella(frame5_, QString::fromLatin1(c.nome), c.l, c.t + 260, 1600);
    }
    label5_ = etichetta(frame5_, QStringLiteral("Label5"), QStringLiteral("PAKET"), 0, 3400, 900, 250);
    // Indices start at 1, so the first PAKET box lands at 3720, level with the first box of the
    // mean columns, which start at index 0.
    for (int i = 1; i <= 5; ++i) text6_[i] = casella(frame5_, QStringLiteral("Text6(%1)").arg(i), 0, 3400 + i * 320);
    etichetta(frame5_, QStringLiteral("Label6"), QStringLiteral("PAUSE"), 1000, 3400, 900, 250);
    for (int i = 1; i <= 7; ++i) text7_[i] = casella(frame5_, QStringLiteral("Text7(%1)").arg(i), 1000, 3400 + i * 320);
    etichetta(frame5_, QStringLiteral("Label7"), QStringLiteral("Media emissioni"), 2000, 3400, 1500, 250);
    for (int i = 0; i < 4; ++i) {
        text9_[i] = casella(frame5_, QStringLiteral("Text9(%1)").arg(i), 2000, 3720 + i * 320);
        platform::setForeground(text9_[i], bgr(kColoriEmissione[i]));
    }
    etichetta(frame5_, QStringLiteral("Label8"), QStringLiteral("Media pause"), 3600, 3400, 1500, 250);
    for (int i = 0; i < 6; ++i) {
        text10_[i] = casella(frame5_, QStringLiteral("Text10(%1)").arg(i), 3600, 3720 + i * 320);
        platform::setForeground(text10_[i], bgr(kColoriPausa[i]));
    }
    etichetta(frame5_, QStringLiteral("Label9"), QStringLiteral("REALI"), 5200, 3400, 1500, 250);
    text1_ = elenco(frame5_, QStringLiteral("Text1"), 5200, 3700, 2400, 2600);
    etichetta(frame5_, QStringLiteral("Label11"), QStringLiteral("MEDIATE"), 7800, 3400, 1500, 250);
    text8_ = elenco(frame5_, QStringLiteral("Text8"), 7800, 3700, 2400, 2600);
    etichetta(frame5_, QStringLiteral("Label16"), QStringLiteral("BLOCCO"), 10500, 2700, 1200, 250);
    label12_ = etichetta(frame5_, QStringLiteral("Label12"), QString(), 10500, 2960, 1200, 300, true);
    etichetta(frame5_, QStringLiteral("Label17"), QStringLiteral("MEDIA"), 12000, 2700, 1200, 250);
    label13_ = etichetta(frame5_, QStringLiteral("Label13"), QString(), 12000, 2960, 1500, 300, true);
    etichetta(frame5_, QStringLiteral("Label18"), QStringLiteral("LOOP MEDIA"), 13700, 2700, 1500, 250);
    label14_ = etichetta(frame5_, QStringLiteral("Label14"), QString(), 13700, 2960, 1500, 300, true);
    // The graphs scroll inside a window of the panel's width.
    contenitore2_ = new QWidget(frame5_);
    contenitore2_->setObjectName(QStringLiteral("Picture_grafici"));
    placeTwips(contenitore2_, 0, 0, 19476, 2200);
    frame2_ = new AreaGrafici(QStringLiteral("Frame2"), contenitore2_, bgr(0xFFFFC0));
    placeTwips(frame2_, 0, 0, 50000, 2200);
    hscroll1_ = new QScrollBar(Qt::Horizontal, frame5_);
    hscroll1_->setObjectName(QStringLiteral("HScroll1"));
    // A scroll value of v moves the graphs left by 3·v twips, so 1000 shows the part that starts
    // 3000 twips in.
    hscroll1_->setRange(0, 32767);
    placeTwips(hscroll1_, 0, 2250, 19476, 255);
    connect(hscroll1_, &QScrollBar::valueChanged, this, &Form_sniffa::HScroll1_Change);
    label25_ = etichetta(frame21_, QStringLiteral("Label25"), QStringLiteral("Grafico MEDIA"), 1700, 400, 1350, 250);
    label26_ = etichetta(frame21_, QStringLiteral("Label26"), QStringLiteral("Grafico LETTO"), 1700, 1100, 1350, 250);
    label24_ = etichetta(frame21_, QStringLiteral("Label24"), QStringLiteral("Grafico OLD"), 1700, 1800, 1350, 250);

    // The receiver test panel.
    frame4_ = new platform::Panel(QStringLiteral("Frame4"), frame21_, kSfondo);
    auto* finestraFrame3 = new QWidget(frame4_);
    finestraFrame3->setObjectName(QStringLiteral("Picture_ricevitore"));
    placeTwips(finestraFrame3, 1368, 0, 20000 - 1368, 1452);
    frame3_ = new AreaGrafici(QStringLiteral("Frame3"), finestraFrame3, bgr(0xC0C0FF));
    placeTwips(frame3_, 0, 0, 50000, 1452);
    etichetta(frame4_, QStringLiteral("Label29"), QStringLiteral("RICEVUTO"), 72, 360, 1250, 300, true);
    etichetta(frame4_, QStringLiteral("Label30"), QStringLiteral("REGISTRATO"), 72, 1080, 1250, 300, true);
    const char* colonne[3] = {"RICEVUTO", "PRECEDENTE", "IN MEMORIA"};
    QPlainTextEdit** caselleColonne[3] = {&text12_, &text14_, &text15_};
    const char* nomiColonne[3] = {"Text12", "Text14", "Text15"};
    const double sinistre[3] = {13152, 14904, 16728};
    for (int i = 0; i < 3; ++i) {
        etichetta(frame4_, QStringLiteral("Label28(%1)").arg(i), QString::fromLatin1(colonne[i]), sinistre[i], 2300, 1700, 280);
        *caselleColonne[i] = elenco(frame4_, QString::fromLatin1(nomiColonne[i]), sinistre[i], 2592, 1700, 4812);
    }
    hscroll2_ = new QScrollBar(Qt::Horizontal, frame4_);
    hscroll2_->setObjectName(QStringLiteral("HScroll2"));
    hscroll2_->setRange(0, 32767);
    placeTwips(hscroll2_, 600, 1656, 12180, 300);
    hscroll3_ = new QScrollBar(Qt::Horizontal, frame4_);
    hscroll3_->setObjectName(QStringLiteral("HScroll3"));
    // The correction applied to the received code's drawing runs both ways, from
    // -CORREZIONE_MASSIMA up to CORREZIONE_MASSIMA.
    hscroll3_->setRange(-CORREZIONE_MASSIMA, CORREZIONE_MASSIMA);
    placeTwips(hscroll3_, 576, 2016, 1308, 252);
    connect(hscroll2_, &QScrollBar::valueChanged, this, &Form_sniffa::HScroll2_Change);
    connect(hscroll3_, &QScrollBar::valueChanged, this, &Form_sniffa::HScroll3_Change);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Single-shot: each byte restarts it, so it fires once, after the first gap with no byte.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &Form_sniffa::Timer1_Timer);
}

void Form_sniffa::Form_Load() {
    // The guard tells whether the window is still loaded after any box that waits, so each later
    // step checks it before it touches a control.
    const platform::FormGuard finestra(this);
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    // No capture may be armed from an earlier showing before START is pressed.
    apprendimento_.disarma();
    // The handlers of the main frame's lines serve this window while it is loaded.
    setGestoreCampionatore([this](int x) { MSComm2_OnComm(x); });
    // The receiver's handler returns whether the window is still loaded after the comparison,
    // which can wait between stored codes.
    setGestoreRicezione([this] {
        const platform::FormGuard f(this);
        PARAGONA();
        return f.loaded();
    });
    // The design state until the library is known: nothing of the later steps, no capture.
    DISPONI_RIQUADRI();
    NASCONDI_COMANDI_ACQUISIZIONE();
    frame4_->hide();
    command4_->hide();
    command5_->hide();
    label27_->clear();
    comboModello_->setEnabled(false);
    const QString file = FILE_LIBRERIA();
    const LibreriaIr::Apertura a = libreria_.apri(file);
    // When the library is absent or not valid, the lists and the capture and test buttons are
    // disabled, so no later step can run without it.
    if (a != LibreriaIr::Apertura::Aperta) {
        // Without the library nothing can be picked nor saved, so no capture can start.
        if (a == LibreriaIr::Apertura::Assente)
            platform::MsgBox(QStringLiteral("Need Data File "), platform::vbOKOnly);
        else
            avviso(store::TESTO_EXTRA(store::EXTRA_IR_LIBRERIA_NON_VALIDA).arg(file));
        if (!finestra) return;
        comboMarca_->setEnabled(false);
        comboTipo_->setEnabled(false);
        for (QPushButton* b : {command1_, command2_, command3_, command4_}) b->setEnabled(false);
        return;
    }
    // The type list is filled only after the brands are loaded, and its selection is cleared so
    // that no type counts as picked before the user picks one.
    CARICA_MARCHE();  // an unreadable library says so and waits
    if (!finestra) return;
    label15_->setText(QStringLiteral("Seleziona la marca e il modello oppure  inserisci nuova marca e/o modello"));
    comboModello_->setEnabled(false);
    comboTipo_->clear();
    for (const TipoComando& t : TIPI_COMANDO()) comboTipo_->addItem(t.voce, t.codice);
    comboTipo_->setCurrentIndex(-1);
    comboModello_->clear();
}

// The steps run in this order: the timer stops and the learner is disarmed first, then the
// handlers are detached before the port closes, so no byte or received code reaches a window that
// is going away.
void Form_sniffa::Form_Unload(int& /*Cancel*/) {
    timer1_->stop();
    apprendimento_.disarma();
    setGestoreCampionatore(nullptr);
    setGestoreRicezione(nullptr);
    if (PORTA_IR_CAMPIONATORE) PORTA_IR_CAMPIONATORE->Close();
    // No later tick may open the receiver's line for a window that is gone.
    FERMA_RICEVITORE();
    libreria_.chiudi();
}

// Places the three panels and the left bar in their design places; the grid stays hidden until a
// brand is picked.
void Form_sniffa::DISPONI_RIQUADRI() {
    placeTwips(frame5_, 3096, 300, 19476, 6444);
    placeTwips(frame4_, 3120, 2000, 20000, 7400);
    placeTwips(frame1_, 3434, 7440, 19000, 700);
    grid_->hide();
    shell::POSIZIONA_BARRA_SINISTRA(this);
    placeTwips(shapeSinistra_, 0, 0, 3124, 12000);
    shapeSinistra_->lower();
}

// Returns the window to the point before a type is picked: the type, value and capture controls
// are hidden and the grid's caption is cleared.
void Form_sniffa::NASCONDI_COMANDI_ACQUISIZIONE() {
    command1_->hide();
    comboTipo_->hide();
    label10_->hide();
    frame1_->hide();
    mostraPannelloAcquisizione(false);
    grid_->hide();
    nomeFunzione_->hide();
    label23_->clear();
}

// The analysis panel, the save, retry and cancel buttons and the graph captions are shown or
// hidden together.
void Form_sniffa::mostraPannelloAcquisizione(bool si) {
    for (QWidget* w : std::initializer_list<QWidget*>{frame5_, command2_, command3_, command6_, label24_, label25_, label26_})
        w->setVisible(si);
}

void Form_sniffa::MOSTRA_INVITO_TIPO() {
    comboTipo_->show();
    label10_->show();
    label15_->setText(QStringLiteral("Seleziona il tipo di comando che vuoi registrare "));
}

void Form_sniffa::MOSTRA_INVITO_VALORE() {
    frame1_->show();
    label15_->setText(QStringLiteral("Seleziona il valore e registra "));
}

void Form_sniffa::avvisoLibreria(const QString& errore) {
    avviso(store::TESTO_EXTRA(store::EXTRA_IR_LIBRERIA_ILLEGGIBILE).arg(errore));
}

// ---- the library's lists and grids ------------------------------------------------------------

void Form_sniffa::riempiGriglia(const QStringList& intestazioni, const QList<int>& larghezze,
                                const std::vector<QStringList>& righe) {
    // clear() removes the headers as well as the cells, so the header labels are set again after
    // the new column count.
    grid_->clear();
    grid_->setRowCount(0);
    grid_->setColumnCount(int(intestazioni.size()));
    grid_->setHorizontalHeaderLabels(intestazioni);
    // Widths are given in twips and turned into pixels; a row with fewer cells than headers leaves
    // the rest of its cells empty.
    for (int c = 0; c < larghezze.size(); ++c) grid_->setColumnWidth(c, tw(larghezze[c]));
    grid_->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r)
        for (int c = 0; c < righe[size_t(r)].size(); ++c) grid_->setItem(r, c, new QTableWidgetItem(righe[size_t(r)][c]));
}

// The lists below say in a box that waits when the library cannot be read: the window may be
// closed meanwhile, and is then left alone (their callers check their own guard too).
void Form_sniffa::CARICA_MARCHE() {
    // If the read fails, the list keeps only the "Aggiungi marca" entry at index 0, which the
    // brand handler treats as a request for a new name.
    const platform::FormGuard finestra(this);
    comboMarca_->clear();
    comboModello_->clear();
    comboMarca_->addItem(QStringLiteral("Aggiungi marca"));
    try {
        comboMarca_->addItems(libreria_.marche());
    } catch (const platform::DbError& e) {
        avvisoLibreria(e.text());
        if (!finestra) return;
    }
    // No brand is picked after loading; index -1 keeps Combo_MARCA_Click from acting until the
    // user picks.
    comboMarca_->setCurrentIndex(-1);
}

void Form_sniffa::CARICA_MODELLI() {
    const platform::FormGuard finestra(this);
    comboModello_->clear();
    comboModello_->addItem(QStringLiteral("Aggiungi modello"));
    std::vector<QStringList> righe;
    try {
        // Both reads share one try block, so if the grid rows cannot be read the grid is filled
        // with whatever rows were gathered before the error.
        comboModello_->addItems(libreria_.modelli(MARCA_SCELTA));
        for (const RigaAcquisizione& r : libreria_.righeMarca(MARCA_SCELTA)) righe.push_back({QString::number(r.id), r.marca, r.modello});
    } catch (const platform::DbError& e) {
        avvisoLibreria(e.text());
        if (!finestra) return;
    }
    comboModello_->setCurrentIndex(-1);
    // Column widths in twips for ID, brand and model.
    riempiGriglia({QStringLiteral(" ID"), QStringLiteral("  Marca"), QStringLiteral("  Modello")}, {1000, 2500, 2500}, righe);
}

void Form_sniffa::CARICA_TIPI_COMANDO() {
    const platform::FormGuard finestra(this);
    std::vector<QStringList> righe;
    try {
        // On failure the grid is still rebuilt, from the rows gathered before the error, which can
        // be none.
        for (const RigaAcquisizione& r : libreria_.righeModello(MARCA_SCELTA, MODELLO_SCELTO))
            righe.push_back({QString::number(r.id), r.marca, r.modello, r.attivita, r.valore, r.nome});
    } catch (const platform::DbError& e) {
        avvisoLibreria(e.text());
        if (!finestra) return;
    }
    riempiGriglia({QStringLiteral(" ID"), QStringLiteral("  Marca"), QStringLiteral("  Modello"), QStringLiteral("  Tipo di comando"),
                   QStringLiteral("  Valore"), QStringLiteral("  Nome")},
                  {500, 2500, 2500, 2500, 1500, 2500}, righe);
}

void Form_sniffa::Combo_MARCA_Click() {
    const platform::FormGuard finestra(this);
    // The brand held so far is cleared first, so a pick of the add entry or no pick leaves no
    // brand set.
    NASCONDI_COMANDI_ACQUISIZIONE();
    MARCA_SCELTA.clear();
    if (comboMarca_->currentIndex() == 0) {
        AGGIUNGI_MARCA();
        return;
    }
    // Index -1 means the list was emptied or reset, not a real pick.
    if (comboMarca_->currentIndex() < 0) return;
    MARCA_SCELTA = comboMarca_->currentText().trimmed();
    CARICA_MODELLI();
    if (!finestra) return;
    comboModello_->setEnabled(true);
    grid_->show();
    label23_->setText(QStringLiteral("Marca ") + MARCA_SCELTA + QStringLiteral("  elenco dei modelli già esistenti "));
    // TEST needs a model, so it stays hidden until a model is picked.
    command4_->hide();
}

void Form_sniffa::Combo_MODELLO_Click() {
    const platform::FormGuard finestra(this);
    NASCONDI_COMANDI_ACQUISIZIONE();
    MODELLO_SCELTO.clear();
    if (comboModello_->currentIndex() == 0) {
        AGGIUNGI_MODELLO();
        return;
    }
    // Like the brand list: index 0 asks for a new model, -1 does nothing.
    if (comboModello_->currentIndex() < 0) return;
    MODELLO_SCELTO = comboModello_->currentText().trimmed();
    CARICA_TIPI_COMANDO();
    if (!finestra) return;
    grid_->show();
    label23_->setText(QStringLiteral("Modello ") + MODELLO_SCELTO + QStringLiteral("  elenco dei tipi di comando già esistenti "));
    MOSTRA_INVITO_TIPO();
    // A model is now known, so its stored codes can be loaded for the receiver test.
    command4_->show();
}

void Form_sniffa::Combo_TIPO_Click() {
    // The values follow the type with the matching code. VALORE_SCELTO is not cleared here, so a
    // value from another type is caught by valoreDelTipo when saving.
    comboValore_->clear();
    const int codice = comboTipo_->currentData().toInt();
    for (const TipoComando& t : TIPI_COMANDO())
        if (t.codice == codice) comboValore_->addItems(t.valori);
    comboValore_->setCurrentIndex(-1);
    MOSTRA_INVITO_VALORE();
}

void Form_sniffa::Combo_VALORE_Click() {
    // A value must be picked before START is offered.
    if (comboValore_->currentIndex() < 0) return;
    VALORE_SCELTO = VALORE_DA_VOCE(comboValore_->currentText());
    command1_->show();
}

void Form_sniffa::MSFlexGrid1_Click() {
    // The model column is column 2, so the check needs at least three columns.
    if (grid_->currentRow() >= 0 && grid_->columnCount() > 2) grid_->setCurrentCell(grid_->currentRow(), 2);
}

// Any edit of the function's name offers START again.
void Form_sniffa::Text1_NOME_FUNZIONE_Change() { command1_->show(); }

QString Form_sniffa::nomeNuovo(int testo) {
    const platform::FormGuard finestra(this);
    // The popup is placed relative to this window: 5500 twips from its left edge and 1500 twips
    // from its top.
    shell::POPUP_SINISTRA = Left() + 5500;
    shell::POPUP_ALTO = Top() + 1500;
    shell::MESSAGGIO_POPUP = QStringLiteral("\r\n\r\n") + store::TESTOL[testo];
    // The popup keeps the last text confirmed anywhere: only what is typed now counts.
    shell::TESTO_INSERITO_POPUP.clear();
    shell::HELP* popup = shell::POPUP();
    if (auto* l = popup->control<QLabel>(QStringLiteral("Label1"))) {
        QFont f = l->font();
        f.setPointSize(10);
        f.setBold(true);
        l->setFont(f);
    }
    if (auto* b = popup->control<QPushButton>(QStringLiteral("Command2"))) {
        b->move(tw(3800), tw(2492));
        b->setText(QStringLiteral("OK"));
        b->show();
    }
    // The popup's close image is hidden, so the popup ends only through its OK button.
    if (auto* c = popup->control(QStringLiteral("Image_CHIUDI"))) c->hide();
    if (auto* t = popup->control(QStringLiteral("Text1"))) t->move(t->x(), tw(1200));
    shell::MOSTRA_POPUP_MODALE();
    if (!finestra) return {};
    const QString nome = shell::TESTO_INSERITO_POPUP.trimmed();
    // Text made only of blanks gives an empty name and a warning; a popup closed with no text
    // gives an empty name and no warning.
    if (nome.isEmpty() && !shell::TESTO_INSERITO_POPUP.isEmpty()) avviso(store::TESTO_EXTRA(store::EXTRA_IR_NOME_VUOTO));
    return finestra ? nome : QString();
}

void Form_sniffa::AGGIUNGI_MARCA() {
    const platform::FormGuard finestra(this);
    // An empty name or a closed window adds nothing, and the list keeps index 0.
    const QString nome = nomeNuovo(298);
    if (!finestra || nome.isEmpty()) return;
    comboMarca_->addItem(nome);
    // The new brand is picked and handled as if the user had picked it; its index is above 0, so
    // the handler loads its models and does not ask again.
    comboMarca_->setCurrentIndex(comboMarca_->count() - 1);
    Combo_MARCA_Click();
}

void Form_sniffa::AGGIUNGI_MODELLO() {
    const platform::FormGuard finestra(this);
    // The same as for a brand: a non-empty name is added, picked and handled, which loads its
    // command types.
    const QString nome = nomeNuovo(299);
    if (!finestra || nome.isEmpty()) return;
    comboModello_->addItem(nome);
    comboModello_->setCurrentIndex(comboModello_->count() - 1);
    Combo_MODELLO_Click();
}

// ---- the port and the capture -----------------------------------------------------------------

void Form_sniffa::Option1_Click(int Index) {
    const platform::FormGuard finestra(this);
    // Every port button loses the green that marks an open port before the new port is tried.
    for (QRadioButton* o : option1_) platform::setBackground(o, kFacciaPulsante);
    if (!PORTA_IR_CAMPIONATORE || Index < 0 || Index > 9) return;
    // Closes any port the head had before it opens the new one, numbered Index+1.
    PORTA_IR_CAMPIONATORE->Close();
    PORTA_IR_CAMPIONATORE->setCommPort(Index + 1);
    if (PORTA_IR_CAMPIONATORE->setPortOpen(true)) {
        platform::setBackground(option1_[Index], kVerde);
        return;
    }
    // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is
    // dropped for the uncheck and set again.
    option1_[Index]->setAutoExclusive(false);
    option1_[Index]->setChecked(false);
    option1_[Index]->setAutoExclusive(true);
    avviso(store::TESTO_EXTRA(store::EXTRA_IR_PORTA_TESTINA).arg(Index + 1).arg(PORTA_IR_CAMPIONATORE->lastError()));
}

void Form_sniffa::MSComm2_OnComm(int byte) {
    // Nothing is armed: the byte is thrown away.
    if (!apprendimento_.ACQUISIZIONE_IN_CORSO) return;
    // Each byte pushes the end of the capture back by TEMPI_IR().fineCattura milliseconds.
    timer1_->start(TEMPI_IR().fineCattura);
    apprendimento_.ricevi(byte);
    // The first byte of a capture is shown as the period and turned into a frequency of
    // 8000000/byte, truncated: a byte of 200 shows 40000 Hz. A zero byte is skipped, which avoids
    // a division by zero.
    if (apprendimento_.BYTE_RICEVUTI_IR == 1 && byte != 0) {
        text11_->setText(QString::number(byte));
        text2_->setText(QString::number(int(1.0 / (double(byte) / 8000000.0))) + QStringLiteral(" Hz"));
    }
}

void Form_sniffa::AZZERA() {
    // The period box text11_ is not cleared here; the first byte of the next capture overwrites
    // it.
    for (QLineEdit* e : {text2_, text4_, text5_, text13_}) e->clear();
    text1_->clear();
    text8_->clear();
    frame2_->svuotaTutte();
    frame3_->svuotaTutte();
    // The graphs are cleared first, then GRAFICO_OLD draws the learner's entries in the OLD row.
    // The learner is reset only after this, so the row shows the capture before this one.
    GRAFICO_OLD();
    apprendimento_.AZZERA();
    // Without a new capture there is nothing that SALVA may store.
    catturaFatta_ = false;
}

void Form_sniffa::Command1_Click() {
    // Without the head's port open nothing would ever arrive, and the capture never end.
    if (!PORTA_IR_CAMPIONATORE || !PORTA_IR_CAMPIONATORE->PortOpen()) {
        avviso(store::TESTO_EXTRA(store::EXTRA_IR_START_SENZA_PORTA));
        return;
    }
    command1_->hide();
    grid_->hide();
    mostraPannelloAcquisizione(true);
    AZZERA();
    // Bytes queued while nothing was armed are thrown away, so they cannot start or lengthen the
    // new capture.
    PORTA_IR_CAMPIONATORE->port().clear(QSerialPort::Input);
    apprendimento_.ACQUISIZIONE_IN_CORSO = true;
    // An empty counter is shown as 0 in the BLOCCO box.
    if (CONTATORE_IR.isEmpty()) CONTATORE_IR = QStringLiteral("0");
    label12_->setText(CONTATORE_IR);
}

void Form_sniffa::Command3_Click() {
    // The retry keeps the panel and its choices; only the timer and the capture are reset and
    // armed again.
    timer1_->stop();
    AZZERA();
    apprendimento_.ACQUISIZIONE_IN_CORSO = true;
}

void Form_sniffa::Command6_Click() {
    timer1_->stop();
    AZZERA();
    // Dropped for good: a key pressed later is not captured behind the hidden panel.
    apprendimento_.disarma();
    mostraPannelloAcquisizione(false);
}

void Form_sniffa::Timer1_Timer() {
    const platform::FormGuard finestra(this);
    // The timer is single-shot but is stopped anyway; the learner is disarmed first, so bytes that
    // arrive during the slow analysis are thrown away.
    timer1_->stop();
    apprendimento_.disarma();
    // SALVA stays hidden while the analysis runs, so no half-analysed capture can be saved.
    command2_->hide();
    text13_->setText(QString::number(apprendimento_.NUMERO_VOCI_IR));
    catturaFatta_ = true;
    // The raw list and the read graph are shown only when the capture has at least 10 entries.
    if (apprendimento_.NUMERO_VOCI_IR >= 10) {
        label14_->clear();
        label14_->repaint();
        text1_->setPlainText(ELENCO_VOCI(apprendimento_));
        GRAFICO();
    }
    // The progress labels follow the averaging, repainted a few times a second at most.
    ridisegno_.start();
    // The callback redraws only when at least 40 ms have passed since the last redraw, and the
    // repaint calls show the labels while fineCattura still holds the thread.
    apprendimento_.avanzamento = [this](int, const QString& voce, int contatore) {
        if (ridisegno_.elapsed() < 40) return;
        ridisegno_.restart();
        label13_->setText(voce);
        label14_->setText(QString::number(contatore));
        label13_->repaint();
        label14_->repaint();
    };
    esito_ = apprendimento_.fineCattura();
    // The callback captures this, so it is dropped as soon as the averaging returns.
    apprendimento_.avanzamento = nullptr;
    if (esito_ == EsitoCattura::Analizzata) {
        label14_->setText(QString::number(apprendimento_.CONTATORE_MEDIA));
        text4_->setText(QString::number(apprendimento_.emissioneMinima));
        text5_->setText(QString::number(apprendimento_.pausaMinima));
        // The PAKET and PAUSE boxes take the learner's indices 1 to 5 and 1 to 7 as they stand;
        // the class boxes, which start at 0, take indices 1 and up.
        for (size_t i = 1; i <= 5; ++i) text6_[i]->setText(apprendimento_.VALORI_EMISSIONE[i]);
        for (size_t i = 1; i <= 7; ++i) text7_[i]->setText(apprendimento_.VALORI_PAUSA[i]);
        for (size_t i = 0; i < 4; ++i) text9_[i]->setText(apprendimento_.CLASSI_EMISSIONE[i + 1]);
        for (size_t i = 0; i < 6; ++i) text10_[i]->setText(apprendimento_.CLASSI_PAUSA[i + 1]);
        text8_->setPlainText(ELENCO_VOCI(apprendimento_));
        GRAFICO_MEDIA();
    }
    command2_->show();
    // Reported once, when the capture has ended, never from the byte handler.
    if (esito_ == EsitoCattura::Errata) {
        platform::MsgBox(store::TESTOL[343], platform::vbOKOnly, store::TESTOL[263]);
        if (!finestra) return;
    }
    // A capture longer than VOCI_IR entries is reported with that limit, after any error box.
    if (apprendimento_.troppoLunga) avviso(store::TESTO_EXTRA(store::EXTRA_IR_CATTURA_LUNGA).arg(VOCI_IR));
}

void Form_sniffa::Command2_Click() {
    const platform::FormGuard finestra(this);
    // Only a whole code analysed since the last START is stored; otherwise say why.
    int rifiuto = 0;
    // The lists' first entries ask for a new name: a code is never filed under them.
    if (comboMarca_->currentIndex() <= 0 || comboModello_->currentIndex() <= 0) rifiuto = store::EXTRA_IR_SENZA_MARCA_MODELLO;
    else if (!valoreDelTipo(comboTipo_->currentData().toInt(), VALORE_SCELTO)) rifiuto = store::EXTRA_IR_VALORE_FUORI_TIPO;
    else if (!catturaFatta_) rifiuto = store::EXTRA_IR_NIENTE_DA_SALVARE;
    else if (esito_ == EsitoCattura::Errata) rifiuto = store::EXTRA_IR_CATTURA_ERRATA;
    else if (esito_ == EsitoCattura::Breve || !apprendimento_.codicePronto()) rifiuto = store::EXTRA_IR_CATTURA_BREVE;
    else if (apprendimento_.troppoLunga) rifiuto = store::EXTRA_IR_CATTURA_LUNGA;
    // The texts for a short, long or off-type capture take the figure that explains them: the
    // entry count, the VOCI_IR limit or the chosen value.
    if (rifiuto != 0) {
        QString testo = store::TESTO_EXTRA(rifiuto);
        if (rifiuto == store::EXTRA_IR_CATTURA_BREVE) testo = testo.arg(apprendimento_.NUMERO_VOCI_IR);
        if (rifiuto == store::EXTRA_IR_CATTURA_LUNGA) testo = testo.arg(VOCI_IR);
        if (rifiuto == store::EXTRA_IR_VALORE_FUORI_TIPO) testo = testo.arg(VALORE_SCELTO);
        avviso(testo);
        return;
    }
    try {
        // The brand, model and type are taken from the lists as shown, and the value from
        // VALORE_SCELTO, which valoreDelTipo has just checked.
        libreria_.SALVA_ACQUISIZIONE(comboMarca_->currentText(), comboModello_->currentText(), nomeFunzione_->text(),
                                     comboTipo_->currentText(), VALORE_SCELTO, comboTipo_->currentData().toInt(),
                                     apprendimento_.codice());
    } catch (const platform::DbError& e) {
        // On a failed write the panel and the capture are kept, so SALVA can be pressed again.
        avviso(store::TESTO_EXTRA(store::EXTRA_IR_NON_SALVATO).arg(e.text()));
        return;
    }
    if (!finestra) return;
    catturaFatta_ = false;  // stored once
    // The grid is reloaded so that it lists the code just stored.
    CARICA_TIPI_COMANDO();
    if (!finestra) return;
    mostraPannelloAcquisizione(false);
    grid_->show();
}

void Form_sniffa::Image7_Click() {
    // The box frame shows the click before the window unloads.
    image7_->setFrameStyle(QFrame::Box | QFrame::Plain);
    image7_->repaint();
    libreria_.chiudi();
    Unload();
}

void Form_sniffa::Label_ESCI_Click() { Image7_Click(); }

// The graph area slides left by three times the scroll value, converted from twips.
void Form_sniffa::HScroll1_Change() { frame2_->move(-tw(hscroll1_->value() * 3), 0); }

// ---- the graphs -------------------------------------------------------------------------------

void Form_sniffa::disegnaElenco(const QString& riga, int altoEmissione, int altoPausa, bool colori) {
    // Bars run left to right from x = 100, each one as long as its entry's length times
    // kTwipsPerCiclo: entries of length 20 and 10 give bars at x 100 and 180, 80 and 40 twips
    // wide.
    int x = 100;
    for (int i = 1; i <= VOCI_IR; ++i) {
        const QString v = apprendimento_.voce(i);
        // The learner's list ends at the first empty entry or at VOCI_IR entries, whichever comes
        // first.
        if (v.isEmpty()) break;
        // An entry starting with E is drawn as a tall mark; any other first letter is drawn as a
        // thin pause.
        const bool marca = v.at(0) == u'E';
        const QString lunghezza = v.mid(1);
        const int w = lunghezza.toInt() * kTwipsPerCiclo;
        QColor c = kRosso;
        // The colour of a bar is found only by an exact text match with a class box; a length that
        // matches no box stays red.
        if (colori) {
            // The colour of the class box that holds this length.
            if (marca) {
                for (int k = 0; k < 4; ++k)
                    if (text9_[k]->text() == lunghezza) {
                        c = bgr(kColoriEmissione[k]);
                        break;
                    }
            } else {
                for (int k = 0; k < 6; ++k)
                    if (text10_[k]->text() == lunghezza) {
                        c = bgr(kColoriPausa[k]);
                        break;
                    }
            }
        }
        frame2_->aggiungi(riga, {QRect(x, marca ? altoEmissione : altoPausa, w, marca ? 500 : (colori ? 60 : 30)), c});
        x += w;
    }
}

// The three rows differ only by their shape list, their heights and their colouring: the mean row
// at the top is coloured, and the read and OLD rows are drawn in red below it.
void Form_sniffa::GRAFICO() { disegnaElenco(QStringLiteral("Shape1"), 800, 1270, false); }
void Form_sniffa::GRAFICO_MEDIA() { disegnaElenco(QStringLiteral("Shape2"), 100, 540, true); }
void Form_sniffa::GRAFICO_OLD() { disegnaElenco(QStringLiteral("Shape3"), 1500, 1970, false); }

// ---- the receiver test ------------------------------------------------------------------------

void Form_sniffa::CARICA_CODICI_MEMORIZZATI() {
    // Entry 0 of tempi_ holds the count of stored codes as text, and from 1 on tempi_ and nomi_
    // pair each code's times with its type and value. A failed read leaves the count at 0.
    tempi_ = {QStringLiteral("0")};
    nomi_ = {QString()};
    std::vector<RigaAcquisizione> righe;
    try {
        // The codes are looked up by the brand and model as shown in the lists, not by
        // MARCA_SCELTA and MODELLO_SCELTO.
        righe = libreria_.codiciModello(comboMarca_->currentText(), comboModello_->currentText());
    } catch (const platform::DbError& e) {
        avvisoLibreria(e.text());
        return;
    }
    for (const RigaAcquisizione& r : righe) {
        tempi_ << TEMPI_CODICE(r.codice);
        nomi_ << r.attivita + QStringLiteral("   ") + r.valore;
    }
    tempi_[0] = QString::number(righe.size());
}

void Form_sniffa::Command4_Click() {
    const platform::FormGuard finestra(this);
    CARICA_CODICI_MEMORIZZATI();
    if (!finestra) return;
    QString errore;
    // A receiver that cannot be opened is reported, but the test panel is still shown.
    if (!APRI_RICEVITORE(errore)) {
        avviso(store::TESTO_EXTRA(store::EXTRA_IR_PORTA_RICEVITORE).arg(PORTA_RICEVITORE).arg(errore));
        if (!finestra) return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{hscroll2_, hscroll3_, frame3_, frame4_, command5_}) w->show();
    // The test panel covers the grid's area, so it is raised over it and the grid is hidden.
    frame4_->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{grid_, label5_, comboTipo_}) w->hide();
}

void Form_sniffa::Command5_Click() {
    mostraTutti_ = !mostraTutti_;
    // Both the background and the palette's button colour are set, so the toggle shows on styles
    // that use either one.
    platform::setBackground(command5_, mostraTutti_ ? kRosso : kFacciaPulsante);
    QPalette p = command5_->palette();
    p.setColor(QPalette::Button, mostraTutti_ ? kRosso : kFacciaPulsante);
    command5_->setPalette(p);
}

void Form_sniffa::PARAGONA() {
    const platform::FormGuard finestra(this);
    // The stored code's row is cleared first, so no code from the last comparison stays beside the
    // new received one.
    frame3_->svuota(QStringLiteral("Memoria"));
    GRAFICO_RICEVUTO();
    label27_->clear();
    label27_->repaint();
    // The count read at the start; never past the lists as they are now (TEST may rebuild them).
    const int n = tempi_.value(0).toInt();
    for (int k = 1; k <= n; ++k) {
        // With MOSTRA TUTTI off every pass is skipped, so only the received code is drawn.
        if (!mostraTutti_) continue;
        if (k >= tempi_.size()) break;
        GRAFICO_MEMORIA(k);
        label27_->setText(nomi_.value(k));
        // Each stored code stays on show for TEMPI_IR().mostra milliseconds; the window can be
        // closed during the wait, hence the guard check.
        platform::waitMs(TEMPI_IR().mostra);
        if (!finestra) return;
    }
}

void Form_sniffa::GRAFICO_RICEVUTO() {
    frame3_->svuota(QStringLiteral("Ricevuto"));
    // The last received column moves to PRECEDENTE before the new code replaces it, so every
    // redraw, including one made by the correction bar, shifts it along.
    text14_->setPlainText(text12_->toPlainText());
    text12_->clear();
    // The received code is drawn with the current correction, so HScroll3 can move its bars.
    const Disegno d = DISEGNA_RICEVUTO(CODICE_RICEVUTO, correzione_);
    for (const Barra& b : d.barre)
        frame3_->aggiungi(QStringLiteral("Ricevuto"),
                          {QRect(b.x, b.emissione ? 100 : 570, b.larghezza, b.emissione ? 500 : 30), bgr(0x008000)});
    text12_->setPlainText(d.colonna);
}

void Form_sniffa::GRAFICO_MEMORIA(int k) {
    frame3_->svuota(QStringLiteral("Memoria"));
    text15_->clear();
    // An index outside the loaded list leaves the stored code's row and column empty.
    if (k < 1 || k >= tempi_.size()) return;
    const Disegno d = DISEGNA_MEMORIA(tempi_[k]);
    for (const Barra& b : d.barre)
        frame3_->aggiungi(QStringLiteral("Memoria"),
                          {QRect(b.x, b.emissione ? 800 : 1270, b.larghezza, b.emissione ? 500 : 30), Qt::black});
    text15_->setPlainText(d.colonna);
}

void Form_sniffa::HScroll2_Change() {
    // Scrolls only while the test area is shown, by three times the value in twips, as HScroll1
    // does for the graphs.
    if (frame3_->isVisible()) frame3_->move(-tw(3 * hscroll2_->value()), 0);
}

void Form_sniffa::HScroll3_Change() {
    // The correction comes straight from the scroll value, so its range is set by the bar's range.
    correzione_ = hscroll3_->value();
    GRAFICO_RICEVUTO();
}

void MOSTRA_SNIFFA() {
    Form_sniffa* w = platform::Load<Form_sniffa>();
    // Shown modally only if the window is still loaded after loading, since Form_Load can end with
    // the window closed.
    if (w && w->isLoaded()) platform::MostraModale(w);
}

} // namespace infrared
