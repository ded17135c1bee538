#include "shell/form3.h"

#include "climate/z_clima.h"

#include "linkeditor/form9.h"
#include "programming/form4.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "climate/clona.h"
#include "infrared/form_ir.h"
#include "infrared/form_sniffa.h"
#include "lighting/dali.h"
#include "links/module_lists.h"
#include "links/zones.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/modal.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "programming/form18.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "shell/mdiform1.h"
#include "shell/merge.h"
#include "shell/module_search.h"
#include "shell/point_list_model.h"
#include "shell/point_tables.h"
#include "shell/screen.h"
#include "shell/vocale.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace shell {

QString INTESTAZIONE_FINESTRA;
QString TIPO_MODULO_SCELTO;
int AVVISO_TIPO_MOSTRATO = 0;
int EDITOR_APERTO = 0;
int BLOCCO_COMBO_MODULI = 0;

using platform::ClickLabel;
using platform::placeTwips;
using platform::tw;
using store::APERTURA_CONSENTITA;
using store::CODICE_VERIFICATO;
using store::ESITO_MODULO;
using store::MODULO_CORRENTE;
using store::TESTOL;

namespace {
const QColor kGrigio(0xE0, 0xE0, 0xE0);
const QColor kBlu(0x2D, 0x6F, 0xB0);

constexpr double kBandaAlto = 200;
constexpr double kBandaPasso = 2320;
constexpr double kBandaAltezza = 2200;
constexpr double kColonna = 2100;
constexpr double kPrimaColonna = 2700;

// The search list by code widens when it drops down, and keeps that width.
class ComboLargo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        if (width() < tw(7000)) resize(tw(7000), height());
        QComboBox::showPopup();
    }
};

QString trimLeft(const QString& s) {
    int b = 0;
    while (b < s.size() && s.at(b) == QLatin1Char(' ')) ++b;
    return s.mid(b);
}

bool isHexText(const QString& s) {
    for (QChar c : s)
        if (!QStringLiteral("0123456789ABCDEF").contains(c)) return false;
    return true;
}
} // namespace

int NUMERO_MODULO_DIGITATO(const QString& testo) {
    const QString n = testo.left(4);
    if (n.size() != 4 || !isHexText(n.toUpper())) return -1;
    const int v = n.toInt(nullptr, 16);
    return v >= 0x8000 ? v - 0x10000 : v;
}

QLabel* Form3::etichetta(QWidget* parent, const QString& name, const QString& text, double l, double t, double w, double h, bool bold,
                         double size) {
    auto* lbl = new ClickLabel(name, parent);
    lbl->setText(text);
    QFont f = lbl->font();
    f.setBold(bold);
    f.setPointSizeF(size);
    lbl->setFont(f);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

ClickLabel* Form3::icona(QWidget* band, const QString& name, const QString& captionName, int style, double left) {
    auto* img = new ClickLabel(name, band);
    const QSize size(tw(720), tw(720));
    img->setPixmap(platform::standardPicture(static_cast<QStyle::StandardPixmap>(style), size)
                       .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    img->setProperty("didascalia", captionName);
    img->setAlignment(Qt::AlignCenter);
    placeTwips(img, left + 530, 260, 840, 840);
    img->setCursor(Qt::PointingHandCursor);
    if (!captionName.isEmpty()) {
        auto* cap = etichetta(band, captionName, QString(), left, 1180, 1900, 620);
        cap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cap->setWordWrap(true);
    }
    return img;
}

Form3::Form3() {
    setObjectName(QStringLiteral("Form3"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setBackground(this, kGrigio);
    setFixedSize(tw(22900), tw(12000));

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, kGrigio);
    auto* bar = new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, kBlu);
    placeTwips(bar, 0, 0, 2400, 12000);

    const char* bande[5] = {"MODULI", "COLLEGA", "UTILITY", "STAMPA", "AZIONI"};
    QWidget* band[5];
    for (int i = 0; i < 5; ++i) {
        const double top = kBandaAlto + kBandaPasso * i;
        auto* shape = new platform::Shape(QStringLiteral("Shape1(%1)").arg(i), frame21, Qt::black, false);
        placeTwips(shape, 24, top, 22644, kBandaAltezza);
        auto* title = etichetta(frame21, QStringLiteral("LabelBanda(%1)").arg(i), QString::fromLatin1(bande[i]), 120, top + 840, 2160, 480,
                                true, 12);
        platform::setForeground(title, Qt::white);
        title->setAlignment(Qt::AlignCenter);
        // The icons of a band lie on a transparent strip over its shape.
        band[i] = new QWidget(frame21);
        band[i]->setObjectName(QStringLiteral("Banda(%1)").arg(i));
        placeTwips(band[i], 0, top, 22644, kBandaAltezza);
    }
    auto col = [](int k) { return kPrimaColonna + kColonna * k; };

    // MODULI
    auto* image3 = icona(band[0], QStringLiteral("Image3"), QStringLiteral("Label1(0)"), QStyle::SP_FileDialogNewFolder, col(0));
    auto* image6 = icona(band[0], QStringLiteral("Image6"), QStringLiteral("Label1(2)"), QStyle::SP_FileDialogContentsView, col(1));
    connect(image3, &ClickLabel::clicked, this, &Form3::Image3_Click);
    connect(image6, &ClickLabel::clicked, this, &Form3::Image6_Click);
    // COLLEGA
    auto* image7 = icona(band[1], QStringLiteral("Image7"), QStringLiteral("Label1(3)"), QStyle::SP_CommandLink, col(0));
    connect(image7, &ClickLabel::clicked, this, &Form3::Image7_Click);
    auto* imageA5 = icona(band[1], QStringLiteral("ImageA5"), QStringLiteral("Label18"), QStyle::SP_MediaPlay, col(1));
    auto* imageA6 = icona(band[1], QStringLiteral("ImageA6"), QStringLiteral("Label24"), QStyle::SP_ArrowForward, col(2));
    auto* imageA1 = icona(band[1], QStringLiteral("ImageA1"), QStringLiteral("Label16"), QStyle::SP_ArrowDown, col(3));
    auto* image15 = icona(band[1], QStringLiteral("Image15"), QStringLiteral("Label30"), QStyle::SP_ArrowUp, col(4));
    connect(imageA5, &ClickLabel::clicked, this, &Form3::ImageA5_Click);
    connect(imageA6, &ClickLabel::clicked, this, &Form3::ImageA6_Click);
    connect(imageA1, &ClickLabel::clicked, this, &Form3::ImageA1_Click);
    connect(image15, &ClickLabel::clicked, this, &Form3::Image15_Click);
    auto* imageA7 = icona(band[1], QStringLiteral("ImageA7"), QStringLiteral("Label17"), QStyle::SP_DriveNetIcon, col(5));
    connect(imageA7, &ClickLabel::clicked, this, [] {
        if (auto* clima = platform::Load<climate::Z_CLIMA>()) clima->show();
    });
    // UTILITY
    auto* imageA8 = icona(band[2], QStringLiteral("ImageA8"), QStringLiteral("Label19"), QStyle::SP_BrowserReload, col(0));
    connect(imageA8, &ClickLabel::clicked, this, &Form3::ImageA8_Click);
    auto* imageA4 = icona(band[2], QStringLiteral("ImageA4"), QStringLiteral("LabelMonitor"), QStyle::SP_ComputerIcon, col(1));
    connect(imageA4, &ClickLabel::clicked, this, &Form3::ImageA4_Click);
    auto* imageA2 = icona(band[2], QStringLiteral("ImageA2"), QStringLiteral("Label25"), QStyle::SP_MediaSeekForward, col(2));
    connect(imageA2, &ClickLabel::clicked, this, &Form3::ImageA2_Click);
    auto* imageA9 = icona(band[2], QStringLiteral("ImageA9"), QStringLiteral("Label26"), QStyle::SP_FileDialogDetailedView, col(3));
    connect(imageA9, &ClickLabel::clicked, this, &Form3::ImageA9_Click);
    auto* image16 = icona(band[2], QStringLiteral("Image16"), QStringLiteral("Label28"), QStyle::SP_MediaVolume, col(4));
    connect(image16, &ClickLabel::clicked, this, &Form3::Image16_Click);
    auto* image11 = icona(band[2], QStringLiteral("Image11"), QStringLiteral("Label1(5)"), QStyle::SP_FileDialogListView, col(5));
    auto* imageA3 = icona(band[2], QStringLiteral("ImageA3"), QString(), QStyle::SP_MediaSeekBackward, col(6));
    connect(imageA3, &ClickLabel::clicked, this, &Form3::ImageA3_Click);
    connect(image11, &ClickLabel::clicked, this, &Form3::Image11_Click);
    // STAMPA
    const struct { const char* caption; QStyle::StandardPixmap icon; } stampe[3] = {
        {"Label_F(0)", QStyle::SP_FileDialogStart}, {"Label15", QStyle::SP_FileDialogEnd}, {"Label14", QStyle::SP_FileDialogInfoView}};
    for (int i = 1; i <= 3; ++i) {
        auto* img = icona(band[3], QStringLiteral("Image31(%1)").arg(i), QString::fromLatin1(stampe[i - 1].caption), stampe[i - 1].icon,
                          col(i - 1));
        connect(img, &ClickLabel::clicked, this, [this, i] { Image31_Click(i); });
    }
    auto* image12 = icona(band[3], QStringLiteral("Image12"), QStringLiteral("Label31"), QStyle::SP_DialogHelpButton, col(3));
    connect(image12, &ClickLabel::clicked, this, &Form3::Image12_Click);
    // AZIONI
    auto* image1 = icona(band[4], QStringLiteral("Image1"), QStringLiteral("Label1(6)"), QStyle::SP_ArrowBack, col(0));
    auto* image8 = icona(band[4], QStringLiteral("Image8"), QStringLiteral("Label1(4)"), QStyle::SP_DialogApplyButton, col(1));
    connect(image8, &ClickLabel::clicked, this, &Form3::Image8_Click);
    connect(image1, &ClickLabel::clicked, this, &Form3::Image1_Click);
    // The project merge: offered in technician mode only (shown at load).
    const struct { const char* name; const char* caption; double top; void (Form3::*click)(); } unioni[] = {
        {"Command_MERGE", "MERGE", 400, &Form3::Command_MERGE_Click},
        {"Command_MERGE_IR", "MERGE   IR", 1200, &Form3::Command_MERGE_IR_Click}};
    for (const auto& u : unioni) {
        auto* b = platform::makeButton(QString::fromLatin1(u.name), QString::fromLatin1(u.caption), band[4]);
        placeTwips(b, 19800, u.top, 2400, 600);
        b->hide();
        connect(b, &QPushButton::clicked, this, u.click);
    }

    // Design captions of the icons whose captions are not in the text table.
    const struct { const char* name; const char* text; } fixed[] = {
        {"Label17", "Clima"}, {"Label19", "Scansione"}, {"LabelMonitor", "Monitor linea"}, {"Label25", "IR Remote controll"},
        {"Label26", "Clona"}, {"Label28", "Controllo vocale"}, {"Label31", "Vocabolario"}};
    for (const auto& f : fixed) control<QLabel>(QString::fromLatin1(f.name))->setText(QString::fromUtf8(f.text));
    for (int i : {0, 2, 3, 4, 5, 6}) {
        auto* cap = control<ClickLabel>(QStringLiteral("Label1(%1)").arg(i));
        connect(cap, &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
    }

    label23_ = etichetta(frame21, QStringLiteral("Label23"), QStringLiteral("OFF LINE"), 19800, 30, 2800, 168 + 120, true, 8);
    label23_->setAlignment(Qt::AlignCenter);

    // The module-entry panel.
    frame2_ = new platform::Panel(QStringLiteral("Frame2"), this, kBlu);
    frame2_->setFrameShape(QFrame::Box);
    placeTwips(frame2_, 4464, 408, 8400, 2400);
    auto* prompt = etichetta(frame2_, QStringLiteral("Label12"), QString(), 240, 300, 7400, 600, true, 10);
    prompt->setWordWrap(true);
    platform::setForeground(prompt, Qt::white);
    text3_ = new platform::TextBox(QStringLiteral("Text3"), frame2_);
    QFont tf = text3_->font();
    tf.setPointSizeF(15.6);
    tf.setBold(true);
    text3_->setFont(tf);
    placeTwips(text3_, 240, 1200, 4200, 600);
    connect(text3_, &platform::TextBox::KeyPress, this, &Form3::Text3_KeyPress);
    connect(text3_, &QLineEdit::textChanged, this, &Form3::Text3_Change);
    auto* image13 = new ClickLabel(QStringLiteral("Image13"), frame2_);
    image13->setPixmap(platform::standardPicture(QStyle::SP_TitleBarCloseButton, QSize(tw(372), tw(324))));
    placeTwips(image13, 8400 - 480, 60, 372, 324);
    connect(image13, &ClickLabel::clicked, this, &Form3::Image13_Click);

    // The search panel.
    frame3_ = new platform::Panel(QStringLiteral("Frame3"), this, kBlu);
    frame3_->setFrameShape(QFrame::Box);
    placeTwips(frame3_, 3288, 408, 15600, 2400);
    auto* titolo = etichetta(frame3_, QStringLiteral("LabelCerca"), QStringLiteral("  C e r c a    m o d u l o"), 240, 120, 6000, 400, true, 12);
    platform::setForeground(titolo, Qt::white);
    auto* image14 = new ClickLabel(QStringLiteral("Image14"), frame3_);
    image14->setPixmap(platform::standardPicture(QStyle::SP_TitleBarCloseButton, QSize(tw(372), tw(324))));
    placeTwips(image14, 15600 - 480, 60, 372, 324);
    connect(image14, &ClickLabel::clicked, this, &Form3::Image14_Click);
    const struct { const char* label; const char* combo; double left, width; } liste[3] = {
        {"Label13", "Combo1", 240, 4800}, {"Label27", "Combo2", 5280, 6000}, {"Label29", "Combo4", 11520, 3840}};
    QComboBox* combos[3];
    for (int i = 0; i < 3; ++i) {
        auto* h = etichetta(frame3_, QString::fromLatin1(liste[i].label), QString(), liste[i].left, 780, liste[i].width, 300, true, 9);
        platform::setForeground(h, Qt::white);
        combos[i] = i == 0 ? new ComboLargo(frame3_) : new QComboBox(frame3_);
        combos[i]->setObjectName(QString::fromLatin1(liste[i].combo));
        combos[i]->setEditable(false);
        combos[i]->setMaxVisibleItems(30);
        placeTwips(combos[i], liste[i].left, 1140, liste[i].width, 360);
    }
    combo1_ = combos[0];
    combo2_ = combos[1];
    combo4_ = combos[2];
    control<QLabel>(QStringLiteral("Label29"))->setText(QStringLiteral("Per BASI"));
    connect(combo1_, &QComboBox::activated, this, &Form3::Combo1_Click);
    connect(combo2_, &QComboBox::activated, this, &Form3::Combo2_Click);
    connect(combo4_, &QComboBox::activated, this, &Form3::Combo4_Click);

    costruisciPannelloScansione();

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(100);
    timer2_->setSingleShot(true);
    connect(timer2_, &QTimer::timeout, this, &Form3::Timer2_Timer);
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(1000);
    connect(timer3_, &QTimer::timeout, this, &Form3::Timer3_Timer);
}

void Form3::Form_Load() {
    store::PROGETTO_CHIUSO = QStringLiteral("NO");
    QCursor::setPos(QCursor::pos() + QPoint(200, 0));
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    PANNELLI_E_DIDASCALIE();
    for (const char* unione : {"Command_MERGE", "Command_MERGE_IR"})
        control(QString::fromLatin1(unione))->setVisible(store::MODO_PRIVILEGIATO == QLatin1String("SI"));
    try {
        store::POWERLINE();  // names the command points of the type-1F modules
    } catch (const platform::DbError&) {
        // The names are given again at the next load; the lists still show the project.
    }
    ELENCA();
    links::CARICA_ARRAY_ZONE();
    timer3_->start();
    buslink::setFrameHandler(buslink::FrameTarget::BusScan, [this](const buslink::ReceivedFrame& f) { AGGIUNGI_MODULO_SCANSIONE(f); });
}

void Form3::PANNELLI_E_DIDASCALIE() {
    frame2_->hide();
    placeTwips(frame2_, 4464, 408, 8400, 2400);
    frame3_->hide();
    placeTwips(frame3_, 3288, 408, 15600, 2400);
    frame5_->hide();
    placeTwips(frame5_, 10, 300, 22800, 11400);
    POSIZIONA_BARRA_SINISTRA(this);
    for (int i = 0; i < 5; ++i) {
        QWidget* s = control(QStringLiteral("Shape1(%1)").arg(i));
        s->setGeometry(tw(24), s->y(), tw(22644), s->height());
    }
    const struct { const char* name; int n; } testi[] = {
        {"Label1(0)", 23}, {"Label1(2)", 24}, {"Label1(3)", 25}, {"Label1(4)", 26}, {"Label1(6)", 28},
        {"Label12", 30}, {"Label13", 31}, {"Label27", 32}, {"Label18", 506}, {"Label24", 507},
        {"Label15", 508}, {"Label14", 509}, {"Label_F(0)", 510}, {"Label20", 33}, {"Label21", 34}};
    for (const auto& t : testi) control<QLabel>(QString::fromLatin1(t.name))->setText(TESTOL[t.n]);
    control<QLabel>(QStringLiteral("Label1(5)"))->setText(QStringLiteral("Preferenze"));
    control<QLabel>(QStringLiteral("Label16"))->setText(TESTOL[505] + QStringLiteral(" KX11"));
    control<QLabel>(QStringLiteral("Label30"))->setText(TESTOL[505] + QStringLiteral(" KX71"));
    control<QPushButton>(QStringLiteral("Command2"))->setText(TESTOL[29]);
    label23_->setText(buslink::STATO_PORTA);
}

void Form3::ELENCA() {
    links::ELENCO_MODULI();
    auto riempi = [](QComboBox* c, const QStringList& voci) {
        c->clear();
        c->addItems(voci);
        c->setCurrentIndex(-1);  // nothing chosen until the installer chooses
    };
    riempi(combo1_, links::ELENCO_PER_CODICE);
    riempi(combo4_, links::ELENCO_PER_BASI);
    // Every named point of the project: one light model over the list, not thousands of items.
    auto* model = new PointListModel(links::ELENCO_PER_NICK, combo2_);
    combo2_->setModel(model);  // the previous list's model goes with it
    combo2_->setCurrentIndex(-1);
    INTESTAZIONE_FINESTRA = QStringLiteral("Progetto  =  ") + store::NOME_PROGETTO + QStringLiteral("             moduli    ") +
                            QString::number(links::NUMERO_MODULI);
    setWindowTitle(QStringLiteral("WINDOW 3       ") + INTESTAZIONE_FINESTRA);
}

void Form3::Form_Activate() {
    ELENCA();
    if (ADATTA_SCHERMO == -1 && layoutScaled_ != -1) {
        layoutScaled_ = -1;
        ADATTA_FORM(this);
    }
}

void Form3::setVisible(bool visible) {
    if (visible && platform::Loaded<programming::Form4>()) return;
    Form::setVisible(visible);
}

void Form3::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != platform::vbFormCode) Cancel = 1;  // no close box: back to the start window only
}

void Form3::Form_Unload(int& /*Cancel*/) {
    timer2_->stop();
    timer3_->stop();
    // A scan ends with its window.
    timer1_->stop();
    buslink::SCANSIONE_IN_CORSO.clear();
    buslink::clearFrameHandler(buslink::FrameTarget::BusScan);
    STATO_SCANSIONE.clear();
    layoutScaled_ = 0;
    store::PROGETTO_CHIUSO = QStringLiteral("SI");
}

void Form3::Timer3_Timer() {
    store::POSIZIONE_SINISTRA = Left();
    store::POSIZIONE_ALTO = Top();
}

void Form3::Label1_Click(int Index) {
    const QString icon = Index == 0 ? QStringLiteral("Image3")
                         : Index == 2 ? QStringLiteral("Image6")
                         : Index == 3 ? QStringLiteral("Image7")
                         : Index == 4 ? QStringLiteral("Image8")
                         : Index == 5 ? QStringLiteral("Image11")
                         : Index == 6 ? QStringLiteral("Image1")
                                      : QString();
    auto* img = icon.isEmpty() ? nullptr : control<ClickLabel>(icon);
    if (img && img->isEnabled()) emit img->clicked();
}

void Form3::Image1_Click() {
    // From the start window another project can be opened: the windows of this one go first.
    if (!shell::MDIForm1::FINESTRE_DEL_PROGETTO_CHIUSE()) return;
    auto* img = control<ClickLabel>(QStringLiteral("Image1"));
    img->setFrameShape(QFrame::Box);
    img->repaint();
    // The home window opened at the shared position and keeps it up to date: the start window
    // shows itself there, even when it went away before it stored a position of its own.
    store::POSIZIONE_SALVATA = -1;
    platform::Load<shell::Form1>();
    Unload();
}

void Form3::Image7_Click() {
    // The link editor takes the home window's place until it closes.
    linkeditor::Form9* editor = platform::Load<linkeditor::Form9>();
    if (!editor) return;  // closed during its load: the home window stays
    editor->show();
    editor->CARICA_COMBO();
    Unload();
}

void Form3::Image8_Click() {
    // The programming window takes the home window's place until it closes. An editor or wizard
    // left open beside it would still reach the project during a run: it is closed first.
    if (!programming::Form4::SCRITTORI_CHIUSI()) return;
    // Its load may wait on a message, during which it can be unloaded.
    if (auto* programmazione = platform::Load<programming::Form4>()) programmazione->show();
}

// Both buttons open the merge window; its load asks for the project to merge, and a window
// closed meanwhile is not shown.
void Form3::Command_MERGE_Click() {
    if (auto* unione = platform::Load<shell::MERGE>()) unione->show();
}

void Form3::Command_MERGE_IR_Click() { Command_MERGE_Click(); }

void Form3::ImageA9_Click() {
    if (auto* clona = platform::Load<climate::CLONA>()) clona->show();
}

void Form3::ImageA2_Click() {
    // The codes window waits for the module editor hidden, leaving this window free to be closed
    // meanwhile: it must outlive its own click.
    const platform::FormGuard finestra(this);
    platform::MostraModale(platform::Load<infrared::Form_IR>());
}

namespace {

// The wizard of a kind by the words under its icon.
QString nomeWizard(const Form3* home, const QString& modo) {
    const char* etichetta = modo == QLatin1String("SCENARI")    ? "Label18"
                            : modo == QLatin1String("PERCORSI") ? "Label24"
                            : modo == QLatin1String("TAPP")     ? "Label16"
                                                                : "Label30";
    const auto* l = home->control<QLabel>(QLatin1String(etichetta));
    return l ? l->text().trimmed() : modo;
}

// The wizards open over the home window, not modally, in the kind of their icon. A wizard window
// keeps the kind it was loaded on until it closes, so the icon of its other kind does not take it
// over half filled: the installer is asked to finish it first, and it comes forward as it is.
template <class Wizard>
void apriWizard(Form3* home, const QString& modo) {
    const platform::FormGuard finestra(home);
    if (QPointer<Wizard> aperto = platform::Loaded<Wizard>(); aperto && aperto->modo() != modo) {
        const QString testo =
            store::TESTO_EXTRA(store::EXTRA_WIZ_ALTRO_TIPO_APERTO).arg(nomeWizard(home, aperto->modo()), nomeWizard(home, modo));
        platform::MsgBox(testo, platform::vbOKOnly, TESTOL[49]);
        // A wizard hidden while it waits for the module editor stays hidden.
        if (aperto && aperto->isLoaded() && aperto->isVisible()) {
            aperto->raise();
            aperto->activateWindow();
        }
        return;
    }
    links::MODO_WIZARD = modo;
    // Its load may wait on a message, during which it can be unloaded.
    if (auto* wizard = platform::Load<Wizard>()) wizard->show();
}

} // namespace

void Form3::ImageA5_Click() { apriWizard<logic::SCENARI>(this, QStringLiteral("SCENARI")); }
void Form3::ImageA6_Click() { apriWizard<logic::SCENARI>(this, QStringLiteral("PERCORSI")); }
void Form3::ImageA1_Click() { apriWizard<logic::TAPP>(this, QStringLiteral("TAPP")); }
void Form3::Image15_Click() { apriWizard<logic::TAPP>(this, QStringLiteral("TAPP_71")); }

void Form3::Image3_Click() {
    frame2_->show();
    frame2_->raise();
    text3_->setFocus();
    frame3_->hide();
}

void Form3::Image6_Click() {
    frame3_->show();
    frame3_->raise();
    frame2_->hide();
}

void Form3::Image31_Click(int Index) {
    const platform::FormGuard finestra(this);  // a report that cannot be read says so and waits
    auto* report = platform::Load<programming::Form18>();
    if (!report) return;
    report->show();
    switch (Index) {
    case 1: report->STAMPA_1(); break;
    case 2: report->STAMPA_2(); break;
    default: report->STAMPA_5(); break;
    }
}

void Form3::Image13_Click() { frame2_->hide(); }
void Form3::Image14_Click() { frame3_->hide(); }

// The learning window, modally; in technician mode a second time once the first has closed.
void Form3::ImageA3_Click() {
    const platform::FormGuard finestra(this);
    infrared::MOSTRA_SNIFFA();
    if (!finestra) return;
    if (store::MODO_PRIVILEGIATO == QLatin1String("SI")) infrared::MOSTRA_SNIFFA();
}

void Form3::Image11_Click() {
    const platform::FormGuard finestra(this);
    MESSAGGIO_POPUP = QStringLiteral("  ");
    MODO_POPUP = QStringLiteral("MODALITA_PREFERENZE");
    POPUP_SINISTRA = Left() + 5000;
    POPUP_ALTO = Top() + 3800;
    MOSTRA_POPUP_MODALE();
    if (finestra) ELENCA();  // as the activation after a modal window does
}

void Form3::Image16_Click() {
    // Not modal; shown again while open, it only comes forward.
    // Its load may wait on a message, during which it can be unloaded.
    auto* vocale = platform::Load<shell::VOCALE>();
    if (!vocale) return;
    vocale->show();
    vocale->raise();
    vocale->activateWindow();
}

void Form3::Image12_Click() {
    // The popup waits modally: the home window may be unloaded meanwhile (its back icon), and
    // this click must not return into a freed window.
    const platform::FormGuard finestra(this);
    MESSAGGIO_POPUP = QStringLiteral("  ");
    MODO_POPUP = QStringLiteral("EditaVOCABOLI");
    POPUP_SINISTRA = Left() + 30;
    POPUP_ALTO = Top() + 30;
    MOSTRA_POPUP_MODALE();
}

// The search panel.

void Form3::Combo1_Click() {
    if (BLOCCO_COMBO_MODULI == -1) return;
    if (combo1_->currentIndex() < 0) return;
    moduloScelto_ = combo1_->currentText().left(6);
    timer2_->start();
}

void Form3::Combo4_Click() {
    if (combo4_->currentIndex() < 0) return;
    moduloScelto_ = combo4_->currentText().left(6);
    timer2_->start();
}

void Form3::Combo2_Click() {
    const int i = combo2_->currentIndex();
    if (i < 0) return;
    const int dato = combo2_->itemData(i).toInt();
    const QString codice = links::CODICE_DA_DATO(dato);
    if (dato == 0 || codice.isEmpty()) {
        combo2_->setCurrentIndex(-1);  // a heading line opens nothing
        return;
    }
    moduloScelto_ = codice;
    timer2_->start();
}

// The module-entry panel.

void Form3::Text3_KeyPress(int& KeyAscii) {
    FILTRA_TASTO_HEX_BS(KeyAscii);
    if (text3_->text().size() > 7) KeyAscii = 0;
}

void Form3::Text3_Change() {
    const platform::FormGuard finestra(this);
    const QString testo = text3_->text();
    // Pasted text passed no key filter: it is held to the same rule here.
    if (!isHexText(testo.toUpper()) || testo.size() > 8) {
        text3_->clear();
        return;
    }
    if (testo != testo.toUpper()) {
        text3_->setText(testo.toUpper());
        return;
    }
    // An opening armed by the text before (its first four keys found a module) is for that text
    // only: the keys typed on name what opens, and a module past 50 waits for its check code.
    timer2_->stop();
    const int L = static_cast<int>(testo.size());
    if (L == 4) {
        BLOCCO_COMBO_MODULI = -1;
        for (int i = 0; i < combo1_->count(); ++i) {
            combo1_->setCurrentIndex(i);
            if (trimLeft(combo1_->itemText(i)).left(4) == testo) {
                BLOCCO_COMBO_MODULI = 0;
                Combo1_Click();
                return;
            }
        }
        BLOCCO_COMBO_MODULI = 0;
        combo1_->setCurrentIndex(-1);
        return;
    }
    if (L < 6) return;
    moduloScelto_ = testo.left(6);
    const int n = NUMERO_MODULO_DIGITATO(testo);
    if (n < 0x14) {
        // The text table has no text for this refusal: a message of its own says what is wrong.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NUMERO_BASSO), platform::vbOKOnly, TESTOL[49]);
        if (finestra) text3_->clear();
        return;
    }
    if (n <= 0x50) {
        timer2_->start();
        return;
    }
    if (L < 8) return;
    if (store::MODO_PRIVILEGIATO == QLatin1String("SI") ||
        testo.mid(6, 2) == buslink::CODICE_CONTROLLO_SERIALE(moduloScelto_)) {
        timer2_->start();
    } else {
        platform::MsgBox(TESTOL[50], platform::vbOKOnly, TESTOL[49]);
        if (finestra) text3_->clear();
    }
}

void Form3::Timer2_Timer() {
    const platform::FormGuard finestra(this);
    timer2_->stop();
    QString codice = moduloScelto_;
    const QString tipo = codice.mid(4, 2);
    // An editor loaded on another module keeps it: the module typed or picked is not opened.
    if (!moduleeditor::EDITORE_LIBERO(codice)) {
        if (finestra) text3_->clear();
        return;
    }
    try {
        QString numero = codice;  // the look-up cuts it to the module number
        store::VERIFICA_MODULO(numero);
    } catch (const platform::DbError&) {
        ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
        CODICE_VERIFICATO.clear();
    }
    // The entry box writes capitals; a module stored in small letters (a merged file keeps its
    // source's spelling) is the same module, opened as it is stored, also when only its settings
    // row holds it. An unread file is left to the check below.
    QString stesso;
    try {
        stesso = store::ALTRO_MODULO_SUL_NUMERO(codice);
    } catch (const platform::DbError&) {
    }
    if (stesso.size() >= 6 && stesso.left(6).compare(codice.left(6), Qt::CaseInsensitive) == 0) codice = stesso.left(6);
    if (!VERIFICA_NUMERO_LIBERO(codice)) {
        if (finestra) text3_->clear();
        return;
    }
    AVVISO_TIPO_MOSTRATO = 0;
    APERTURA_CONSENTITA = QStringLiteral("SI");
    if (tipo == QLatin1String("33") || tipo == QLatin1String("34") || tipo == QLatin1String("35")) VERIFICA_MODULO_RADIO();
    if (APERTURA_CONSENTITA != QLatin1String("NO")) {
        // The hand-over to the window that opens: it reads the module at its load.
        MODULO_CORRENTE = codice;
        TIPO_MODULO_SCELTO = tipo;
        store::TIPO_MODULO = tipo;
        // The opening returns once the editor is closed.
        APRI_EDITOR_DEL_TIPO();
    }
    if (!finestra) return;  // unloaded while a message or the editor was up
    // The editor that refused the type has gone: the installer is told again why nothing opened.
    if (AVVISO_TIPO_MOSTRATO == -1) {
        platform::MsgBox(TESTOL[53], platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    text3_->clear();
    ELENCA();
}

bool Form3::VERIFICA_MODULO_RADIO() {
    for (int m = 1; m <= links::NUMERO_MODULI; ++m) {
        const QString codice = links::MODULI_ARRAY(m, 0, 0);
        if (codice.isEmpty()) break;
        const QString tipo = codice.mid(4, 2);
        if (tipo == QLatin1String("4A") || tipo == QLatin1String("12")) return true;
    }
    platform::MsgBox(TESTOL[52], platform::vbOKOnly, TESTOL[49]);
    APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

bool Form3::VERIFICA_NUMERO_LIBERO(const QString& codice) {
    QString altro;
    try {
        altro = store::ALTRO_MODULO_SUL_NUMERO(codice);
    } catch (const platform::DbError& e) {
        // Unread, the number cannot be known free: nothing opens.
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        APERTURA_CONSENTITA = QStringLiteral("NO");
        return false;
    }
    if (altro.isEmpty()) return true;
    platform::MsgBox(TESTOL[51], platform::vbOKOnly, TESTOL[49]);
    APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

void Form3::APRI_EDITOR_DEL_TIPO() {
    const QString tipo = store::TIPO_MODULO;
    const bool messaggi = tipo == QLatin1String("1E") || tipo == QLatin1String("2E") || tipo == QLatin1String("3E");
    if (tipo == QLatin1String("4E")) {
        // The DALI window shows itself beside the home window and is not waited for. It edits one
        // gateway: one open for another is left first, as by its close box (with the question).
        if (auto* aperta = platform::Loaded<lighting::DALI>(); aperta && aperta->codice() != store::MODULO_CORRENTE) aperta->close();
        platform::Load<lighting::DALI>();
        return;
    }
    // The editor shows itself; the home window waits, handling events, until it is unloaded.
    if (messaggi)
        platform::Load<moduleeditor::Form11>();
    else
        platform::Load<moduleeditor::MODULI>();
    while (EDITOR_APERTO == -1 && !platform::runEnded())
        platform::waitUntil(60000, [] { return EDITOR_APERTO != -1; });
}

void Form3::APRI_FORM(const QString& codice) {
    const platform::FormGuard finestra(this);
    // The scan's module is saved through an editor of its own, never through one left open.
    if (!moduleeditor::EDITORE_LIBERO()) return;
    ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    ELENCA();
    APERTURA_CONSENTITA = QStringLiteral("SI");
    AVVISO_TIPO_MOSTRATO = 0;
    const QString tipo = TIPO_MODULO_SCELTO;
    // A module found on the bus may answer on a number the project gives to another type.
    if (!VERIFICA_NUMERO_LIBERO(codice)) return;
    if ((tipo == QLatin1String("33") || tipo == QLatin1String("34") || tipo == QLatin1String("35")) && !VERIFICA_MODULO_RADIO())
        return;
    // Handed over only to an opening that goes ahead: a refused one leaves them as they were.
    MODULO_CORRENTE = codice;
    store::TIPO_MODULO = tipo;
    // The caller goes on once the editor is closed: the opening waits for it even when the home
    // window goes away meanwhile.
    APRI_EDITOR_DEL_TIPO();
    if (!finestra) return;
    ELENCA();  // a module added meanwhile is listed, as after the editor's return
    if (AVVISO_TIPO_MOSTRATO == -1) {
        platform::MsgBox(TESTOL[53], platform::vbOKOnly, TESTOL[49]);
        if (finestra) text3_->clear();
    }
}

namespace {
// A successful open shows the home window in the start window's place, as the start window's own
// menu flow requires. Set at start: this file is part of every program that has the home window.
[[maybe_unused]] const bool mostraHome = (project::setMostraHome([] {
                                              if (auto* home = platform::Load<Form3>()) home->show();
                                              platform::Unload<Form1>();
                                          }),
                                          true);
} // namespace

} // namespace shell
