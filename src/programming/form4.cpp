/*
 * The programming window, from which the installer sends the whole installation or only its
 * changed parts to the modules over the bus, and where a run's progress is shown. The constructor
 * builds every control in twips. Form_Load opens a database connection of the window's own and
 * creates the CorsaProgrammazione that carries out a run and reports back through the methods
 * under VistaCorsa. Image1, Image2 and their labels lead through avvia, which checks the bus and
 * the editor windows before starting the run. Each list keeps its full text for the report file,
 * while its visible lines are appended in batches by a 100 ms single-shot timer.
 */
#include "programming/form4.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "conversions/conversions.h"
#include "links/module_lists.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "programming/run_state.h"
#include "project/project_files.h"
#include "service/service_window.h"
#include "shell/form3.h"
#include "shell/screen.h"
#include "shell/seriale.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

namespace programming {

using platform::ClickLabel;
using platform::placeTwips;
using platform::tw;

namespace {

const QColor kGrigio(0xE0, 0xE0, 0xE0);
const QColor kBarraSinistra(0x4A, 0x83, 0xC1);
const QColor kVerdeBarra(0x00, 0xC0, 0x00);
const QColor kStriscia(0xC0, 0xC0, 0xC0);

// Builds a label with the given point size and weight, placed in twips; the object name is how
// Form_Load later finds Label2 and Label3 through control<QLabel>.
QLabel* etichetta(QWidget* parent, const QString& name, const QString& text, double l, double t, double w, double h, int punti = 10,
                  bool grassetto = false) {
    auto* lab = new QLabel(text, parent);
    lab->setObjectName(name);
    QFont f = lab->font();
    f.setPointSize(punti);
    f.setBold(grassetto);
    lab->setFont(f);
    placeTwips(lab, l, t, w, h);
    return lab;
}

// The run's lists: read-only, never wrapped and with a vertical scroll bar always shown, so long
// bus lines scroll sideways instead of folding.
QPlainTextEdit* lista(QWidget* parent, const QString& name, double l, double t, double w, double h) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    placeTwips(text, l, t, w, h);
    return text;
}

// A line of a list as the box shows it: the CR LF that begins each line is the box's own break.
void accoda(QPlainTextEdit* box, const QString& righe) {
    // appendPlainText opens a new paragraph by itself, so a leading CR LF would leave an empty
    // line; for "\r\nA\r\nB" the box receives "A\nB", which shows as two lines.
    QString testo = righe.startsWith(QLatin1String("\r\n")) ? righe.mid(2) : righe;
    box->appendPlainText(testo.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

} // namespace

// Only forwards to the namespace-level setOrologio; the window keeps no clock of its own.
void Form4::setOrologio(std::function<QDateTime()> o) { programming::setOrologio(std::move(o)); }

// SCRITTORI_CHIUSI matches these names against the objectName of each loaded form. The list is
// static, so it is built once.
const QStringList& Form4::finestreCheScrivono() {
    // Editors and wizards that store what the installer changes, by their window names.
    static const QStringList nomi{
        QStringLiteral("Form9"),  QStringLiteral("MODULI"),  QStringLiteral("MESSAGGI"), QStringLiteral("ASSOCIA"),
        QStringLiteral("TAPP"),   QStringLiteral("SCENARI"), QStringLiteral("VOCALE"),   QStringLiteral("Z_CLIMA"),
        QStringLiteral("CLONA"),  QStringLiteral("Form_IR"), QStringLiteral("AVANZATE"), QStringLiteral("DALI"), QStringLiteral("Form11"),
        QStringLiteral("MERGE"),
    };
    return nomi;
}

Form4::Form4() {
    setObjectName(QStringLiteral("Form4"));
    // No close or size buttons, only a title bar; Form_QueryUnload also refuses the control-menu
    // close, so the back icon is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setBackground(this, kGrigio);

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, kGrigio);
    new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, kBarraSinistra);

    // Each icon is 720 twips square and sits centred in an 840-twip clickable cell.
    const QSize icona(tw(720), tw(720));
    auto immagine = [&](const QString& name, QStyle::StandardPixmap pic, double top) {
        auto* img = new ClickLabel(name, frame21);
        img->setPixmap(platform::standardPicture(pic, icona));
        img->setAlignment(Qt::AlignCenter);
        img->setCursor(Qt::PointingHandCursor);
        placeTwips(img, 780, top, 840, 840);
        return img;
    };
    auto* image1 = immagine(QStringLiteral("Image1"), QStyle::SP_MediaPlay, 600);
    auto* label40 = new ClickLabel(QStringLiteral("Label4(0)"), frame21);
    label40->setText(QStringLiteral("Start Tutto"));
    auto* image2 = immagine(QStringLiteral("Image2"), QStyle::SP_BrowserReload, 2400);
    auto* label41 = new ClickLabel(QStringLiteral("Label4(1)"), frame21);
    label41->setText(QStringLiteral("Le parti modificate"));
    for (auto* l : {label40, label41}) {
        platform::setForeground(l, Qt::white);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
    }
    placeTwips(label40, 120, 1500, 2160, 500);
    placeTwips(label41, 120, 3300, 2160, 500);
    auto* image4 = immagine(QStringLiteral("Image4"), QStyle::SP_ArrowBack, 10200);
    connect(image1, &ClickLabel::clicked, this, &Form4::Image1_Click);
    connect(image2, &ClickLabel::clicked, this, &Form4::Image2_Click);
    connect(image4, &ClickLabel::clicked, this, &Form4::Image4_Click);
    // The captions under the first two icons lead to the same handlers as the icons, through
    // Label4_Click's index.
    connect(label40, &ClickLabel::clicked, this, [this] { Label4_Click(0); });
    connect(label41, &ClickLabel::clicked, this, [this] { Label4_Click(1); });

    // Read through perEthernet when a run chooses its route.
    check2_ = new QCheckBox(QStringLiteral("By Ethernet"), frame21);
    check2_->setObjectName(QStringLiteral("Check2"));
    platform::setForeground(check2_, Qt::white);
    placeTwips(check2_, 300, 5000, 1900, 400);

    frame4_ = new platform::Panel(QStringLiteral("Frame4"), frame21, kStriscia);
    placeTwips(frame4_, 2400, 0, 20420, 800);
    etichetta(frame4_, QStringLiteral("Label9"), QStringLiteral("Selezionare un comando"), 600, 200, 12000, 450, 12, true);

    // The run's counter, in large red type, shown by mostraConteggio.
    label11_ = etichetta(frame21, QStringLiteral("Label11"), QString(), 19000, 900, 2000, 400, 14, true);
    platform::setForeground(label11_, Qt::red);
    label23_ = etichetta(frame21, QStringLiteral("Label23"), QStringLiteral("OFF LINE"), 19000, 11300, 3600, 400);
    labelMon_ = new ClickLabel(QStringLiteral("LabelMon"), frame21);
    labelMon_->setText(QStringLiteral("Monitor di linea"));
    placeTwips(labelMon_, 3000, 11300, 3000, 400);
    platform::setForeground(labelMon_, Qt::blue);
    connect(labelMon_, &ClickLabel::clicked, this, &Form4::LabelMon_Click);

    frame2_ = new platform::Panel(QStringLiteral("Frame2"), frame21, kGrigio);
    label22_ = etichetta(frame2_, QStringLiteral("Label22"), QString(), 200, 100, 16000, 500, 14, true);
    // The progress bar begins at width 0; mostraBarra changes its width and visibility.
    shape2_ = new platform::Shape(QStringLiteral("Shape2"), frame2_, kVerdeBarra);
    placeTwips(shape2_, 200, 700, 0, 250);
    label1_ = etichetta(frame2_, QStringLiteral("Label1"), QString(), 200, 1050, 12000, 400, 11, true);
    etichetta(frame2_, QStringLiteral("Label2"), QString(), 200, 1500, 8000, 350);
    text1_ = lista(frame2_, QStringLiteral("Text1"), 200, 1850, 8200, 4000);
    etichetta(frame2_, QStringLiteral("Label3"), QString(), 8700, 1500, 8000, 350);
    text2_ = lista(frame2_, QStringLiteral("Text2"), 8700, 1850, 8200, 4000);
    etichetta(frame2_, QStringLiteral("Label7"), QStringLiteral("INFO :"), 200, 6000, 900, 350);
    // Three INFO boxes side by side, 5200 twips apart: left edges at 1200, 6400 and 11600.
    for (int i = 0; i < 3; ++i) label6_[i] = etichetta(frame2_, QStringLiteral("Label6(%1)").arg(i), QString(), 1200 + 5200 * i, 6000, 5000, 350);
    command1_ = platform::makeButton(QStringLiteral("Command1"), QString(), frame2_);
    placeTwips(command1_, 13000, 6400, 3900, 450);
    connect(command1_, &QPushButton::clicked, this, &Form4::Command1_Click);

    // The list of changed parts, shown in place of Frame2 by Image2 and hidden again by Command4.
    frame1_ = new platform::Panel(QStringLiteral("Frame1"), frame21, kGrigio);
    placeTwips(frame1_, 3000, 1250, 12000, 8000);
    label8_ = etichetta(frame1_, QStringLiteral("Label8"), QString(), 200, 100, 11000, 450, 12, true);
    text5_ = lista(frame1_, QStringLiteral("Text5"), 200, 650, 11500, 6300);
    command4_ = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("PROSEGUI"), frame1_);
    placeTwips(command4_, 8200, 7100, 3500, 500);
    connect(command4_, &QPushButton::clicked, this, &Form4::Command4_Click);

    // Batches the lists' updates: lines added within 100 ms of the first reach the boxes in a
    // single append.
    mostra_ = new QTimer(this);
    mostra_->setSingleShot(true);
    mostra_->setInterval(100);
    connect(mostra_, &QTimer::timeout, this, &Form4::mostraRighe);

    // Back to the home window once this window is no longer loaded: until then the home window
    // refuses to show itself.
    connect(this, &platform::Form::unloaded, this, [] {
        if (auto* home = platform::Loaded<shell::Form3>()) home->show();
    });

    // The buffer of the unique-command list, below the visible area and never shown.
    auto* text3 = new QPlainTextEdit(frame21);
    text3->setObjectName(QStringLiteral("Text3"));
    placeTwips(text3, 3000, 11856, 3000, 500);
    text3->hide();
}

Form4::~Form4() = default;

// Each load rebuilds the window's state for the open project; a new CorsaProgrammazione is made on
// every load.
void Form4::Form_Load() {
    // The run takes the bus: the service window goes, its own label here can open it again.
    if (buslink::MONITOR_SERVICE == QLatin1String("SI")) platform::Unload<service::SERVICE>();
    // Form_Load sets the size and the place of Frame2 again, over whatever the constructor left.
    setFixedSize(tw(22900), tw(12000));
    setWindowTitle(QStringLiteral("Projet  ") + store::NOME_PROGETTO + QStringLiteral("    moduli presenti  ") +
                   QString::number(links::NUMERO_MODULI));
    placeTwips(frame2_, 3000, 1250, 17400, 6972);
    frame1_->hide();
    if (auto* home = platform::Loaded<shell::Form3>()) home->hide();
    frame2_->hide();
    command4_->hide();
    shell::POSIZIONA_BARRA_SINISTRA(this);
    // The captions come from the shared text table, so they follow the selected language.
    label1_->setText(store::TESTOL[448]);
    control<QLabel>(QStringLiteral("Label2"))->setText(store::TESTOL[451]);
    control<QLabel>(QStringLiteral("Label3"))->setText(store::TESTOL[452]);
    control<QLabel>(QStringLiteral("Label4(1)"))->setText(store::TESTOL[455]);
    command1_->setText(store::TESTOL[453]);
    label22_->clear();
    label23_->setText(buslink::STATO_PORTA);
    mostraBarra(0, false);
    buslink::AUTOSELECT_ATTIVO = QStringLiteral("N0");
    corsa_ = new CorsaProgrammazione(*this, DB_PROGRAMMAZIONE, this);
    // The window reads and writes the project on a connection of its own; the tables are the
    // main frame's, brought up to date when the project was opened.
    try {
        // The project file is the project folder plus the project name with ".KRJ". If it fails to
        // open, a message is shown but the load still completes.
        DB_PROGRAMMAZIONE.OpenDatabase(store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ"));
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO) + e.text(), platform::vbCritical);
    }
}

void Form4::Form_Activate() {
    // The screen is adapted once per load: adattata_ becomes -1 after the first activation, and
    // Form_Unload puts it back to 0 so the next load adapts again.
    if (shell::ADATTA_SCHERMO == -1 && adattata_ != -1) {
        adattata_ = -1;
        shell::ADATTA_FORM(this);
    }
}

void Form4::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // No close box: the window closes through its back icon, never during a run.
    if (UnloadMode == platform::vbFormControlMenu || buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) Cancel = 1;
}

void Form4::Form_Unload(int& Cancel) {
    (void)Cancel;
    adattata_ = 0;
    // The run's timer is stopped before the connection it reads through is closed.
    if (corsa_) corsa_->Timer2()->stop();
    DB_PROGRAMMAZIONE.Close();
}

// VistaCorsa -------------------------------------------------------------------------------

QString Form4::fase() const { return label1_->text(); }

void Form4::mostraFase(const QString& testo, bool subito) {
    label1_->setText(testo);
    // repaint paints at once instead of waiting for the event loop, which a run busy in its waits
    // may not give back for a while.
    if (subito) label1_->repaint();
}

void Form4::aggiungiInviata(const QString& riga) {
    // testo1_ keeps every line for the report file, while daMostrare1_ holds only the lines not
    // yet on screen.
    testo1_ += riga;
    daMostrare1_ << riga;
    // The timer is started only when idle, so the first line of a burst sets the 100 ms deadline
    // and later lines do not push it back.
    if (!mostra_->isActive()) mostra_->start();
}

void Form4::aggiungiSenzaRisposta(const QString& riga) {
    testo2_ += riga;
    daMostrare2_ << riga;
    if (!mostra_->isActive()) mostra_->start();
}

void Form4::mostraRighe() {
    // Stopped first, so a direct call from mostraFine cancels a pending timeout and the same lines
    // are not appended twice.
    mostra_->stop();
    if (!daMostrare1_.isEmpty()) accoda(text1_, daMostrare1_.join(QString()));
    if (!daMostrare2_.isEmpty()) accoda(text2_, daMostrare2_.join(QString()));
    daMostrare1_.clear();
    daMostrare2_.clear();
}

void Form4::mostraConteggio(const QString& testo) { label11_->setText(testo); }

void Form4::mostraBarra(int larghezza, bool visibile) {
    // The width, in twips, is remembered in larghezzaBarra_ as well as applied to the shape.
    larghezzaBarra_ = larghezza;
    placeTwips(shape2_, 200, 700, larghezza, 250);
    shape2_->setVisible(visibile);
}

bool Form4::perEthernet() const { return check2_->isChecked(); }

// Clears both the saved texts and the pending buffers, so the report covers only the run now
// starting. The report button and the monitor label stay hidden until mostraFine.
void Form4::mostraInizio() {
    frame4_->hide();
    frame2_->show();
    label11_->clear();
    command1_->hide();
    mostraBarra(0, true);
    testo1_.clear();
    testo2_.clear();
    daMostrare1_.clear();
    daMostrare2_.clear();
    text1_->clear();
    text2_->clear();
    label1_->clear();
    labelMon_->hide();
}

void Form4::mostraStato(const QString& testo, const QColor& colore, bool subito) {
    label22_->setText(testo);
    platform::setForeground(label22_, colore);
    if (subito) {
        // Label1 is repainted too, so the phase and the status change on screen together.
        label1_->repaint();
        label22_->repaint();
    }
}

void Form4::mostraInfo(const QString& a, const QString& b, const QString& c) {
    label6_[0]->setText(a);
    label6_[1]->setText(b);
    label6_[2]->setText(c);
}

void Form4::aggiungiParte(const QString& riga) {
    testo5_ += riga;
    // The parts list is appended at once, without the timer's batching.
    accoda(text5_, riga);
}

void Form4::mostraStriscia() { frame4_->show(); }

void Form4::mostraFine() {
    // Pending lines are flushed first, so the lists are complete before the report button appears.
    mostraRighe();
    command1_->show();
    labelMon_->show();
}

// Events -----------------------------------------------------------------------------------

bool Form4::collegamentoPronto() {
    // The guard tells whether the window still exists after a modal dialog has run the event loop;
    // every dialog below is followed by that check.
    const platform::FormGuard finestra(this);
    // Each round shows the port window and then checks the bus again; the installer is asked only
    // when the bus is still unreachable, and any answer other than Yes ends with false.
    while (!BUS_RAGGIUNGIBILE()) {
        shell::MOSTRA_SERIALE();
        if (!finestra) return false;
        if (BUS_RAGGIUNGIBILE()) break;
        // The port window is offered again and again, but the installer may give up.
        if (platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_NESSUN_BUS), static_cast<int>(platform::vbYesNo) + platform::vbQuestion) != platform::vbYes)
            return false;
        if (!finestra) return false;
    }
    return true;
}

bool Form4::SCRITTORI_CHIUSI() {
    // Collects the display names of every open editor from the list, so the message can name all
    // of them at once, joined by commas.
    QStringList aperte;
    for (platform::Form* f : platform::Form::loadedForms())
        if (finestreCheScrivono().contains(f->objectName())) aperte << store::NOME_FINESTRA(f);
    if (aperte.isEmpty()) return true;
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_FINESTRE_APERTE) + aperte.join(QStringLiteral(", ")), platform::vbExclamation);
    return false;
}

void Form4::avvia(const QString& modo) {
    const platform::FormGuard finestra(this);
    // The run programs this window's project on a connection of its own, but rebuilds the voice
    // and pre-programming tables in the project open: they must be the same project.
    if (!progetto_.ancoraAperto(this)) return;
    if (!SCRITTORI_CHIUSI()) {
        // The callers hid the command strip, so it is shown again here when the run does not
        // start, but only if the window still exists.
        if (finestra) frame4_->show();
        return;
    }
    // The run takes the bus, as at this window's load: a service window opened meanwhile from
    // "Monitor di linea" would let its LAN panel close, connect or replicate the route the run
    // programs through. Its label here opens it again after the run.
    if (platform::Loaded<service::SERVICE>()) platform::Unload<service::SERVICE>();
    if (!finestra) return;
    // Set just before the run, which reads it to choose a full or a partial programming.
    MODO_PROGRAMMAZIONE = modo;
    // The run waits inside event processing; the back icon and closing are refused meanwhile.
    // Should the program unload the window all the same, it stays until the run has returned
    // (the run's next read fails on the closed connection and ends it); nothing is touched here
    // afterwards.
    corsa_->PROGRAMMA_IMPIANTO();
}

void Form4::Image1_Click() {
    const platform::FormGuard finestra(this);
    // The bus is checked before a running programming is looked at, so the port window may still
    // appear during a run, though nothing new starts.
    if (!collegamentoPronto() || !finestra) return;
    frame4_->hide();
    platform::setForeground(label22_, Qt::black);
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return;
    avvia(QStringLiteral("P_totale"));
}

void Form4::Image2_Click() {
    const platform::FormGuard finestra(this);
    if (!collegamentoPronto() || !finestra) return;
    // The parts panel replaces the run panel, and its PROSEGUI button stays hidden until the lists
    // are complete.
    frame1_->show();
    frame1_->raise();
    frame2_->hide();
    frame4_->hide();
    command4_->hide();
    label8_->setText(QStringLiteral("CENTRALINE COINVOLTE NELLA PROGRAMMAZIONE"));
    testo5_.clear();
    text5_->clear();
    platform::setForeground(label22_, Qt::black);
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return;
    MODO_PROGRAMMAZIONE = QStringLiteral("P_parziale");
    try {
        // Zero changed modules only changes the heading; the changed links are listed all the
        // same.
        if (corsa_->ELENCA_MODULI_MODIFICATI() == 0) label8_->setText(QStringLiteral("Nessuna centralina da programmare"));
        corsa_->ELENCA_COLLEGAMENTI_MODIFICATI();
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO) + e.text(), platform::vbCritical);
        if (!finestra) return;
    }
    // Also reached after a database error, as long as the window survived the message.
    command4_->show();
}

void Form4::Command4_Click() {
    frame1_->hide();
    frame4_->show();
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return;
    // A partial run starts only when the first entry of MODULI_DA_PROGRAMMARE, read as a number,
    // is not zero; otherwise only the command strip returns.
    if (conversions::VALORE_NUMERICO(MODULI_DA_PROGRAMMARE.value(0)) != 0) avvia(QStringLiteral("P_parziale"));
}

void Form4::Image4_Click() {
    // Going back is refused while a run is in progress, as closing is in Form_QueryUnload.
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) return;
    Unload();
}

void Form4::LabelMon_Click() {
    // The label is disabled from elsewhere; a click on it then does nothing.
    if (!labelMon_->isEnabled()) return;
    const platform::FormGuard finestra(this);
    service::APRI_SERVICE();
}

void Form4::Command1_Click() {
    // The lists are those of the last run: their report goes to the project that run programmed.
    const QString percorso = corsa_->cartellaProgetto() + QStringLiteral("/ ") + DATA_ORA_FILE() + QStringLiteral(" REPORT.txt");
    // The file holds a heading, the sent list, two blank lines, a second heading, the list of
    // modules with no answer, and a final CR LF.
    const QString testo = QStringLiteral("                                REPORT DELLA PROGRAMMAZIONE IMPIANTO") + testo1_ +
                          QStringLiteral("\r\n\r\n") + QStringLiteral("                          LISTA DEI MODULI CHE NON HANNO RISPOSTO") +
                          testo2_ + QStringLiteral("\r\n");
    const QString errore = SCRIVI_FILE_TESTO(percorso, testo);
    if (!errore.isEmpty()) {
        // The lists stay on screen and the button stays, so that the installer can try again.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_REPORT) + percorso + QStringLiteral("\r\n") + errore, platform::vbExclamation);
        return;
    }
    // Only a successful write hides the button, so each run's lists are saved once.
    command1_->hide();
}

void Form4::Label4_Click(int Index) {
    // 0 is "Start Tutto" and 1 is "Le parti modificate"; any other index does nothing.
    if (Index == 0) Image1_Click();
    else if (Index == 1) Image2_Click();
}

void Form4::Timer2_Timer() {
    // corsa_ is null until the first Form_Load, so a tick before then is ignored.
    if (corsa_) corsa_->Timer2_Timer();
}

} // namespace programming
