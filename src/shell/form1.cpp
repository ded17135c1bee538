/*
 * Builds and runs the start window. The constructor lays out, in twips, the menu icons with their
 * captions, the flags, the version label, the Frame4 name panel and a hidden progress band.
 * Form_Load registers this window's dialog and conversion routine with the project open routines,
 * sets technician mode, the position, the language and the layout percentages, and loads MDIForm1.
 * After that, Timer2 copies the window's position into the shared store values every second. A
 * caption click goes to the same handler as its icon. A new project name passes Command9_Click's
 * checks before CREO_PROGETTO_NUOVO2 runs. As the conversion view, the window shows progress on
 * Label17 and disables itself.
 */
#include "shell/form1.h"

#include "buslink/bus_port.h"
#include "platform/icons.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "project/project_files.h"
#include "shell/key_filters.h"
#include "shell/mdiform1.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts.h"

#include <QTimer>

namespace shell {

// The start-up state, the project files and the texts these windows show are the store's.
using namespace store;

using platform::ClickLabel;
using platform::placeTwips;
using platform::tw;

namespace {
// The panel colour shared by Frame21 and Frame4.
const QColor kBlue(0x2D, 0x6F, 0xB0);

// Scales the picture into the twips box, keeping its aspect ratio, and centres it there.
ClickLabel* picture(QWidget* parent, const QString& name, const QPixmap& pm, double l, double t, double w, double h) {
    auto* img = new ClickLabel(name, parent);
    img->setPixmap(pm.scaled(tw(w), tw(h), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    img->setAlignment(Qt::AlignCenter);
    placeTwips(img, l, t, w, h);
    return img;
}

// Named "Label1(index)" so that AGGIORNA_TESTI_START finds each caption by name.
ClickLabel* menuCaption(QWidget* parent, int index, double l, double t) {
    auto* lbl = new ClickLabel(QStringLiteral("Label1(%1)").arg(index), parent);
    QFont f = lbl->font();
    f.setBold(true);
    f.setPointSizeF(9.6);
    lbl->setFont(f);
    placeTwips(lbl, l, t, 1600, 300);
    return lbl;
}

// Strips spaces only, not tabs or other whitespace: "  casa " gives "casa", and all spaces give an
// empty string.
QString trimBlanks(const QString& s) {
    int b = 0, e = static_cast<int>(s.size());
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

} // namespace

Form1::Form1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(".WINDOW 1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setBackground(this, QColor(0xE0, 0xE0, 0xE0));
    // The fixed size in twips, converted to pixels by tw.
    setFixedSize(tw(29004), tw(12564));
    Move(48, 312);

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, kBlue);
    auto* bar = new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, QColor(0xA0, 0xA0, 0xA0));
    placeTwips(bar, 0, 0, 2400, 12000);

    const QSize iconSize(tw(636), tw(564));
    auto* open = picture(frame21, QStringLiteral("Image1(0)"), platform::standardPicture(QStyle::SP_DirOpenIcon, iconSize), 72, 696, 636, 564);
    auto* create = picture(frame21, QStringLiteral("Image1(1)"), platform::standardPicture(QStyle::SP_FileIcon, iconSize), 96, 1488, 636, 564);
    auto* old = picture(frame21, QStringLiteral("Image1(2)"), platform::standardPicture(QStyle::SP_FileDialogDetailedView, iconSize), 96, 2280, 636, 564);
    auto* screen = picture(frame21, QStringLiteral("Image2"), platform::standardPicture(QStyle::SP_TitleBarMaxButton, iconSize), 144, 3144, 540, 516);
    screen->setFrameShape(QFrame::Box);
    auto* close = picture(frame21, QStringLiteral("Image7"), platform::standardPicture(QStyle::SP_DialogCloseButton, iconSize), 96, 3912, 636, 564);
    connect(open, &ClickLabel::clicked, this, [this] { Image1_Click(0); });
    connect(create, &ClickLabel::clicked, this, [this] { Image1_Click(1); });
    connect(old, &ClickLabel::clicked, this, [this] { Image1_Click(2); });
    connect(screen, &ClickLabel::clicked, this, &Form1::Image2_Click);
    connect(close, &ClickLabel::clicked, this, &Form1::Image7_Click);

    // The left and top of captions Label1(0) to Label1(4), in twips, in the order of
    // Label1_Click's indices.
    const double captions[5][2] = {{768, 888}, {816, 1680}, {792, 2424}, {816, 3264}, {816, 4080}};
    for (int i = 0; i < 5; ++i) {
        auto* lbl = menuCaption(frame21, i, captions[i][0], captions[i][1]);
        // i is captured by value, so each caption reports its own index.
        connect(lbl, &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
    }

    new platform::Shape(QStringLiteral("Shape4"), frame21, Qt::black, false);
    // The shape is found again by name because its pointer is not kept. It frames the two flags.
    placeTwips(frame21->findChild<QWidget*>(QStringLiteral("Shape4")), 192, 5688, 1956, 756);
    const QSize flag(tw(660), tw(420));
    auto* fr = picture(frame21, QStringLiteral("Image3(4)"), platform::tricolourFlag(QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xED, 0x29, 0x39), flag), 360, 5856, 660, 420);
    auto* it = picture(frame21, QStringLiteral("Image3(0)"), platform::tricolourFlag(QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37), flag), 1320, 5856, 660, 420);
    // Image3_Click reads index 4 as French and index 0 as Italian.
    connect(fr, &ClickLabel::clicked, this, [this] { Image3_Click(4); });
    connect(it, &ClickLabel::clicked, this, [this] { Image3_Click(0); });

    // A placeholder text that Form_Load replaces with the version numbers.
    auto* version = new QLabel(QStringLiteral("Ver "), frame21);
    version->setObjectName(QStringLiteral("Label12"));
    version->setAlignment(Qt::AlignCenter);
    QFont vf = version->font();
    vf.setBold(true);
    version->setFont(vf);
    placeTwips(version, 216, 10152, 2172, 516);

    auto* title = new QLabel(QStringLiteral("TORMAL"), frame21);
    title->setObjectName(QStringLiteral("Label8"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold, true));
    platform::setForeground(title, QColor(0xC0, 0xC0, 0xC0));
    placeTwips(title, 7944, 240, 6000, 600);

    // The new-project name panel: hidden by Form_Load, shown by Image1_Click(1), hidden again by
    // ESCI or an accepted name.
    frame4_ = new platform::Panel(QStringLiteral("Frame4"), frame21, kBlue);
    frame4_->setFrameShape(QFrame::Box);
    placeTwips(frame4_, 4200, 2232, 7884, 2820);
    auto* label4 = new QLabel(QStringLiteral(" NOME NUOVO PROGETTO"), frame4_);
    label4->setObjectName(QStringLiteral("Label4"));
    platform::setForeground(label4, Qt::white);
    placeTwips(label4, 240, 240, 7400, 400);
    text2_ = new platform::TextBox(QStringLiteral("Text2"), frame4_);
    QFont tf = text2_->font();
    tf.setPointSizeF(15.6);
    text2_->setFont(tf);
    platform::setBackground(text2_, QColor(0xC0, 0xC0, 0xC0));
    placeTwips(text2_, 240, 840, 7400, 600);
    connect(text2_, &platform::TextBox::KeyPress, this, &Form1::Text2_KeyPress);
    auto* ok = platform::makeButton(QStringLiteral("Command9"), QStringLiteral("O K"), frame4_);
    placeTwips(ok, 4560, 1800, 1400, 600);
    connect(ok, &QPushButton::clicked, this, &Form1::Command9_Click);
    auto* quit = platform::makeButton(QStringLiteral("Command8"), QStringLiteral("ESCI"), frame4_);
    placeTwips(quit, 6120, 1800, 1400, 600);
    connect(quit, &QPushButton::clicked, this, &Form1::Command8_Click);

    // The progress of a conversion: a band across the start menu, shown when one runs.
    auto* band = new QLabel(frame21);
    band->setObjectName(QStringLiteral("Label17"));
    band->setAutoFillBackground(true);
    platform::setBackground(band, QColor(0x00, 0x00, 0x80));
    platform::setForeground(band, Qt::white);
    QFont bf = band->font();
    bf.setBold(true);
    band->setFont(bf);
    placeTwips(band, 2600, 5400, 26000, 420);
    band->hide();

    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    // Ticks once a second, but only from Form_Load onward.
    timer2_->setInterval(1000);
    connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::Form_Load() {
    // The open routines use this window's dialog and show a conversion's progress here.
    project::setFinestraAvvio({&CommonDialog1, [this] { OTTIMIZZA_PROGETTO(); }});
    MODO_PRIVILEGIATO = platform::technicianModeRequested() ? QStringLiteral("SI") : QString();
    // POSIZIONE_SALVATA is -1 once a position has been stored (by Timer2 here, or by the home
    // window before it loads this one). The window then moves there and shows itself. Otherwise
    // its own place becomes the shared one.
    if (POSIZIONE_SALVATA == -1) {
        Move(POSIZIONE_SINISTRA, POSIZIONE_ALTO);
        show();
    } else {
        POSIZIONE_SINISTRA = Left();
        POSIZIONE_ALTO = Top();
    }
    shell::POSIZIONA_BARRA_SINISTRA(this);
    // Italian when no language is set yet.
    if (LINGUA.isEmpty()) ITALIANO();
    platform::Load<MDIForm1>();
    // A zero percentage means it is unset; 100 keeps the layout at full scale.
    if (shell::PERCENTUALE_ALTEZZA == 0) shell::PERCENTUALE_ALTEZZA = 100;
    if (shell::PERCENTUALE_LARGHEZZA == 0) shell::PERCENTUALE_LARGHEZZA = 100;
    AGGIORNA_TESTI_START();
    // Puts Frame4 back at its design corner, keeping the size it has now.
    placeTwips(frame4_, 4200, 2232, platform::toTwips(frame4_->width()), platform::toTwips(frame4_->height()));
    frame4_->hide();
    auto* version = control<QLabel>(QStringLiteral("Label12"));
    version->setText(QStringLiteral("V. %1.%2.%3")
                         .arg(platform::versionMajor())
                         .arg(platform::versionMinor())
                         .arg(platform::versionRevision()));
    // The version is drawn yellow in technician mode and black otherwise.
    platform::setForeground(version, MODO_PRIVILEGIATO == QLatin1String("SI") ? QColor(0xFF, 0xFF, 0x00) : Qt::black);
    timer2_->start();
}

void Form1::AGGIORNA_TESTI_START() {
    // The five menu captions are fixed text. Only Label4 and Command8 follow the language table.
    static const char* const menu[5] = {"Open Project", "New Project", "Open Old", "To screen", "Close Program"};
    for (int i = 0; i < 5; ++i)
        control<QLabel>(QStringLiteral("Label1(%1)").arg(i))->setText(QString::fromLatin1(menu[i]));
    control<QLabel>(QStringLiteral("Label4"))->setText(TESTOL[5]);
    control<QPushButton>(QStringLiteral("Command8"))->setText(TESTOL[29]);
}

void Form1::Form_Activate() {
    // layoutScaled_ limits ADATTA_FORM to one run per load; Form_Unload resets it to 0.
    if (shell::ADATTA_SCHERMO == -1 && layoutScaled_ != -1) {
        layoutScaled_ = -1;
        shell::ADATTA_FORM(this);
    }
}

// Any unload that is not requested by code is cancelled.
void Form1::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The window has no close box: only the program itself closes it.
    if (UnloadMode != platform::vbFormCode) Cancel = 1;
}

void Form1::Form_Unload(int& /*Cancel*/) {
    project::setFinestraAvvio({});
    layoutScaled_ = 0;
    timer2_->stop();
}

void Form1::Timer2_Timer() {
    // Keeps the shared position current, so the next load of a start window reuses it.
    POSIZIONE_SALVATA = -1;
    POSIZIONE_SINISTRA = Left();
    POSIZIONE_ALTO = Top();
}

void Form1::Image1_Click(int Index) {
    // The open-file dialog of the open is this window's own (CommonDialog1), filled in after it
    // closes: the window must outlive the dialog even when unloaded while it is up.
    const platform::FormGuard finestra(this);
    // The four folders are made on every call, before the choice, even when creation then stops
    // early.
    for (const QString& dir : {platform::domoticaDir(), platform::yrmaDir(), platform::progettiDir(), platform::datiDir()})
        platform::makeDir(dir);
    switch (Index) {
    case 0: project::APRI_PROGETTO(); break;
    case 1:
        // While a project window is still open, the name panel does not appear.
        if (!MDIForm1::FINESTRE_DEL_PROGETTO_CHIUSE()) return;
        frame4_->show();
        frame4_->raise();
        text2_->setFocus();
        break;
    case 2: project::APRI_BACKUP(); break;
    default: break;
    }
}

void Form1::Label1_Click(int Index) {
    if (Index <= 2) Image1_Click(Index);
    else if (Index == 3) Image2_Click();
    else if (Index == 4) Image7_Click();
}

void Form1::Image2_Click() {
    // ADATTA_SCHERMO stays -1 for the rest of the run, so later clicks do nothing.
    if (shell::ADATTA_SCHERMO == -1) return;  // once per run
    shell::ADATTA_SCHERMO = -1;
    platform::Load<shell::CENTRAGGIO>()->show();
    // This window is hidden, not unloaded, so it stays loaded while the calibration window is up.
    hide();
}

void Form1::Image3_Click(int Index) {
    // Any other index changes no language, but the texts are refreshed all the same.
    if (Index == 0) ITALIANO();
    else if (Index == 4) FRANCESE();
    AGGIORNA_TESTI_START();
}

void Form1::Image7_Click() {
    // The port is closed first. The forms are listed once before unloading, then every other
    // loaded form is unloaded, the replication flag is cleared, and this window goes last.
    if (buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->PortOpen()) buslink::LINEA_BUS_SERIALE->Close();
    const QList<platform::Form*> forms = platform::Form::loadedForms();
    for (platform::Form* f : forms)
        if (f != this) f->Unload();
    buslink::REPLICA_SU_BUS = 0;
    Unload();
}

void Form1::Command8_Click() { frame4_->hide(); }

void Form1::Text2_KeyPress(int& KeyAscii) {
    // The filter may set KeyAscii to 0 and drop the key; a key that is still 13 after filtering
    // confirms the name.
    shell::FILTRA_TASTO_TESTO(KeyAscii);
    if (KeyAscii == 13) Command9_Click();
}

void Form1::Command9_Click() {
    // Its messages and the open wait; Enter in the name box goes on with the key afterwards.
    const platform::FormGuard finestra(this);
    // Logic slots 0 to 4 are emptied before any check, so a refused name still leaves them empty.
    for (int i = 0; i <= 4; ++i) {
        GRUPPI_LOGICA[static_cast<size_t>(i)].clear();
        AZIONE_LOGICA[static_cast<size_t>(i)].clear();
        NOME_LOGICA[static_cast<size_t>(i)].clear();
    }
    // The name box may have been shown before a project window was loaded.
    if (!MDIForm1::FINESTRE_DEL_PROGETTO_CHIUSE()) return;
    const QString typed = text2_->text();
    // A refused name shows the message and leaves the panel open for another try.
    if (!project::NOME_PROGETTO_AMMESSO(typed)) {
        platform::MsgBox(TESTOL[45], platform::vbOKOnly, TESTOL[46]);
        return;
    }
    // The stored name is trimmed before the existence check, while the message below quotes the
    // text as typed.
    NOME_PROGETTO = trimBlanks(typed);
    if (project::PROGETTO_ESISTENTE(NOME_PROGETTO)) {
        platform::MsgBox(typed + QLatin1Char(' ') + TESTOL[344], platform::vbOKOnly, TESTOL[46]);
        return;
    }
    frame4_->hide();
    // The new version opens only when creation reports success.
    if (CREO_PROGETTO_NUOVO2()) project::APRI_NUOVA_VERSIONE();
}

void Form1::OTTIMIZZA_PROGETTO() {
    // Its messages wait; the window stays until the run has ended.
    const platform::FormGuard finestra(this);
    project::CONVERTI_PROGETTO_VECCHIO(this);
}

void Form1::avanzamento(const QString& didascalia) {
    // A hidden window shows no progress. repaint draws the band at once instead of waiting for the
    // next paint event.
    if (!isVisible()) return;
    auto* band = control<QLabel>(QStringLiteral("Label17"));
    band->setText(didascalia);
    band->show();
    band->repaint();
}

void Form1::abilita(bool si) {
    // Disabling the window also disables every control in it, and repaint shows that state at
    // once.
    setEnabled(si);
    repaint();
}

} // namespace shell
