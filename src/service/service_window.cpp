/*
 * Builds the service window: a grey bar of buttons on the left, a LAN frame shown only in
 * technician mode, and hidden panels placed in twips over the rest of the window. The panels'
 * inner widgets come from the costruisci* builders. Form_Load asks for a bus port when none is
 * chosen. It then registers the two frame handlers, copies the module list, resets the analysis
 * state, shows the monitor panel and starts the traffic refresh timer; Form_Unload undoes the
 * handlers and stops every timer and the EEPROM reading. Each panel button calls NASCONDI_PANNELLI
 * before showing its own frames, so one panel shows at a time.
 */
#include "service/service_window.h"

#include "service/lamp_table.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/seriale.h"
#include "store/startup_state.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace service {

namespace {

// Window size in twips; platform::tw turns it into pixels for setFixedSize.
constexpr double kLarghezza = 22900;
constexpr double kAltezza = 12000;

// The timer is owned by parent, so it goes with the window, and it is not started here; Form_Load
// starts only Timer5.
QTimer* timer(QObject* parent, const char* nome, int intervallo, bool singolo) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->setInterval(intervallo);
    t->setSingleShot(singolo);
    return t;
}

} // namespace

// Every panel is parented to the window itself, not to the left bar, and starts hidden until its
// button shows it.
QFrame* SERVICE::pannello(const char* nome, double left, double top, double width, double height) {
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::Box);
    platform::placeTwips(f, left, top, width, height);
    f->hide();
    return f;
}

// Only widgets, timers and connections are made here; bus handlers, captions and the visible panel
// are set in Form_Load.
SERVICE::SERVICE() {
    setObjectName(QStringLiteral("SERVICE"));
    setWindowTitle(QStringLiteral("SERVICE"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(platform::tw(kLarghezza), platform::tw(kAltezza));

    Shape_sinistra = new platform::Shape(QStringLiteral("Shape_sinistra"), this, QColor(128, 128, 128));
    platform::placeTwips(Shape_sinistra, 0, 0, 2400, 11610);
    // Each slot sits 700 twips below the previous one: the button in slot 2 (Command2) has its top
    // at 100 + 1400 = 1500 twips.
    int riga = 0;
    auto bottone = [&](const char* nome, const QString& testo) {
        QPushButton* b = platform::makeButton(QString::fromLatin1(nome), testo, Shape_sinistra);
        platform::placeTwips(b, 100, 100 + 700.0 * riga++, 2200, 600);
        return b;
    };
    Command8 = bottone("Command8", QStringLiteral("MONITOR DI LINEA BUS"));
    Command1 = bottone("Command1", QStringLiteral("ANALISI    CENTRALINA"));
    Command2 = bottone("Command2", QStringLiteral("SPIE"));
    Command6 = bottone("Command6", QStringLiteral("TRAFFICO"));
    Command5 = bottone("Command5", QStringLiteral("INVIO STRINGHE"));
    Command7 = bottone("Command7", QStringLiteral("EEPROM"));
    Command3 = bottone("Command3", QStringLiteral("COMANDO DIRETTO"));
    Command4 = bottone("Command4", QStringLiteral("GRAFICO"));
    Check8 = new QCheckBox(QStringLiteral("Replica lan              sul bus locale"), Shape_sinistra);
    Check8->setObjectName(QStringLiteral("Check8"));
    platform::placeTwips(Check8, 100, 100 + 700.0 * riga++, 2200, 600);
    Command25 = bottone("Command25", QStringLiteral("ENERGIA"));
    // Check8 keeps slot 8 even while hidden, so ENERGIA stays in slot 9 (top 6400) whether or not
    // technician mode shows the checkbox and Command4.
    Check8->hide();
    Command4->hide();

    Frame14 = new QFrame(Shape_sinistra);
    Frame14->setObjectName(QStringLiteral("Frame14"));
    platform::placeTwips(Frame14, 100, 7300, 2200, 3600);
    Frame14->hide();  // technician mode only
    Text7 = new QLineEdit(Frame14);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text8 = new QLineEdit(Frame14);
    Text8->setObjectName(QStringLiteral("Text8"));
    Command22 = platform::makeButton(QStringLiteral("Command22"), QStringLiteral("Connetti"), Frame14);
    Command23 = platform::makeButton(QStringLiteral("Command23"), QStringLiteral("CHIUDI "), Frame14);
    Check7 = new QCheckBox(QStringLiteral("Riconessione automatica"), Frame14);
    Check7->setObjectName(QStringLiteral("Check7"));
    Label32 = new QLabel(Frame14);
    Label32->setObjectName(QStringLiteral("Label32"));
    platform::placeTwips(Text7, 0, 300, 2200, 360);
    platform::placeTwips(Text8, 0, 1000, 2200, 360);
    platform::placeTwips(Command22, 0, 1500, 1050, 450);
    platform::placeTwips(Command23, 1150, 1500, 1050, 450);
    platform::placeTwips(Check7, 0, 2100, 2200, 360);
    platform::placeTwips(Label32, 0, 2600, 2200, 600);
    auto* etichettaIp = new QLabel(QStringLiteral("IP"), Frame14);
    etichettaIp->setObjectName(QStringLiteral("LabelIp"));
    platform::placeTwips(etichettaIp, 0, 0, 2200, 280);
    auto* etichettaPorta = new QLabel(QStringLiteral("PORTA"), Frame14);
    etichettaPorta->setObjectName(QStringLiteral("LabelPorta"));
    platform::placeTwips(etichettaPorta, 0, 700, 2200, 280);

    Image9 = new platform::ClickLabel(QStringLiteral("Image9"), Shape_sinistra);
    Image9->setText(QStringLiteral("X"));
    Image9->setAlignment(Qt::AlignCenter);
    platform::placeTwips(Image9, 900, 11000, 600, 500);

    // All panels but Frame10 start at x 2410 or 2420, just right of the 2400-twip bar, and several
    // overlap; only NASCONDI_PANNELLI keeps them from showing together.
    Frame1 = pannello("Frame1", 2410, 100, 20000, 8388);
    Frame8 = pannello("Frame8", 2410, 100, 20000, 8388);
    Frame2 = pannello("Frame2", 2410, 100, 20000, 11000);
    Frame16 = pannello("Frame16", 2410, 100, 20000, 11000);
    Frame100 = pannello("Frame100", 2410, 100, 20000, 7600);
    Frame12 = pannello("Frame12", 2410, 100, 20400, 12000 - 200);
    Frame5 = pannello("Frame5", 2410, 5000, 20000, 4000);
    Frame6 = pannello("Frame6", 2420, kAltoTabella, 19500, kAltezzaTabella);
    Frame7 = pannello("Frame7", 2410, 0, 19500, 980);
    Frame10 = pannello("Frame10", 2000, 1000, 20000, 2100);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The scroll bar sits against Frame6's right edge (2420 + 19500) and is shown and hidden with
    // the lamp table.
    platform::placeTwips(VScroll1, 2420 + 19500, 984, 300, 7596);
    VScroll1->hide();
    Shape1 = new platform::Shape(QStringLiteral("Shape1"), Frame6, Qt::black, false);
    Shape1->hide();
    costruisciAnalisi();
    costruisciEeprom();
    costruisciComandoDiretto();
    costruisciStringhe();

    auto* Label23 = new QLabel(QStringLiteral("STRINGA  RICEVUTA"), Frame100);
    Label23->setObjectName(QStringLiteral("Label23"));
    platform::placeTwips(Label23, 200, 300, 2400, 300);
    Label22 = new QLabel(Frame100);
    Label22->setObjectName(QStringLiteral("Label22"));
    platform::placeTwips(Label22, 2700, 300, 4000, 300);

    costruisciMonitor();
    costruisciTraffico();
    costruisciSpie();
    costruisciComandi();
    costruisciLan();

    // Timer1 and Timer2 fire once, after 50 ms and 2.5 s; Timer4, Timer5 and Timer6 repeat every
    // 500, 300 and 1000 ms.
    Timer1 = timer(this, "Timer1", 50, true);
    Timer2 = timer(this, "Timer2", 2500, true);
    Timer4 = timer(this, "Timer4", 500, false);
    Timer5 = timer(this, "Timer5", 300, false);
    Timer6 = timer(this, "Timer6", 1000, false);
    costruisciEnergia();

    connect(Command8, &QPushButton::clicked, this, &SERVICE::Command8_Click);
    connect(Command2, &QPushButton::clicked, this, &SERVICE::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &SERVICE::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &SERVICE::Command1_Click);
    connect(Image9, &platform::ClickLabel::clicked, this, &SERVICE::Image9_Click);
    connect(Timer1, &QTimer::timeout, this, &SERVICE::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &SERVICE::Timer2_Timer);
    connect(Timer4, &QTimer::timeout, this, &SERVICE::Timer4_Timer);
    connect(Timer5, &QTimer::timeout, this, &SERVICE::Timer5_Timer);
}

void SERVICE::Form_Load() {
    // The guard lets the code below tell whether the window was closed while the modal question or
    // the port window was open.
    const platform::FormGuard finestra(this);
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    // Captions come from the text table by index, so they follow the language in force when the
    // window loads.
    Frame3[0]->setTitle(store::TESTOL[493]);
    Frame3[1]->setTitle(store::TESTOL[494]);
    Frame3[2]->setTitle(store::TESTOL[495]);
    Frame3[3]->setTitle(store::TESTOL[496]);
    Frame3[4]->setTitle(store::TESTOL[497]);
    Check4->setText(store::TESTOL[498]);
    Check5->setText(store::TESTOL[498]);
    Option1_0->setText(store::TESTOL[501]);
    Option1_2->setText(store::TESTOL[503]);
    Command16->setText(store::TESTOL[504]);
    if (buslink::PORTA_BUS == 0) {
        const int risposta = platform::MsgBox(store::TESTOL[38] + QStringLiteral("\r\n\r\n") + store::TESTOL[311],
                                              int{platform::vbQuestion} + int{platform::vbYesNo},
                                              QStringLiteral("           T o r m a l "));
        if (risposta == platform::vbYes) shell::MOSTRA_SERIALE();
        // The window stays without its set-up and receives nothing; closed meanwhile, it takes
        // no frames either.
        if (!finestra || buslink::PORTA_BUS == 0) return;
    }
    // Both handlers capture this, so Form_Unload must clear them before the window goes.
    buslink::MONITOR_SERVICE = QStringLiteral("SI");
    buslink::setFrameHandler(buslink::FrameTarget::ServiceMonitor,
                             [this](const buslink::ReceivedFrame& f) { STRINGAperSERVICE(f); });
    buslink::setFrameHandler(buslink::FrameTarget::ServiceShort,
                             [this](const buslink::ReceivedFrame& f) { SERVIS_DUE(f); });
    registraStatoLan();
    // The module list is copied before the "TUTTI" fill, so the lamp table is built from this
    // load's copy.
    copiaModuli();
    Command13_Click();
    // The analysis panel starts empty.
    AZZERA_SPIE_ANALISI();
    // A leftover analysis step or series from an earlier load would otherwise steer the decoding
    // of the first replies.
    analisi_ = StatoAnalisi{};
    serieAnalisi_ = Serie::Sconosciuta;
    for (QWidget* c : std::initializer_list<QWidget*>{Command50, Check2, Check3, Command52}) c->hide();
    NASCONDI_PANNELLI();
    Frame100->show();
    apriTraffico();
    // Only the traffic and LAN refresh runs from the start; the other timers wait for their
    // panels.
    Timer5->start();
    // Technician mode needs the exact text "SI"; any other value hides the LAN frame, the replica
    // box and "GRAFICO".
    const bool tecnico = store::MODO_PRIVILEGIATO == QLatin1String("SI");
    Check8->setVisible(tecnico);
    Frame14->setVisible(tecnico);
    Command4->setVisible(tecnico);
}

// Cancel is never set, so unloading always goes ahead.
void SERVICE::Form_Unload(int& /*Cancel*/) {
    buslink::MONITOR_SERVICE = QStringLiteral("NO");
    buslink::clearFrameHandler(buslink::FrameTarget::ServiceMonitor);
    buslink::clearFrameHandler(buslink::FrameTarget::ServiceShort);
    // Moving the generation on makes a running analysis sequence stop at its next step, as a
    // Text33 change does.
    ++generazioneAnalisi_;
    TimerLogica->stop();
    codaLogica_.clear();
    // Passing nullptr detaches the LAN state and raw-traffic callbacks from this window.
    buslink::setServiceLanState(nullptr);
    buslink::setServiceLanRaw(nullptr);
    for (QTimer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6}) t->stop();
    lettura_.ferma();
}

// Every frame is handed to all four decoders, in this order, whichever panel is shown.
void SERVICE::STRINGAperSERVICE(const buslink::ReceivedFrame& frame) {
    DECODIFICA_MONITOR_BUS(frame.stringa);
    LEGGI_RISPOSTE_ANALISI(frame.stringa);
    AGGIORNA_SPIE_INGRESSI(frame.stringa);
    LEGGI_RISPOSTA_EEPROM(frame.stringa);
}

void SERVICE::NASCONDI_PANNELLI() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame5, Frame6, Frame7, Frame8, VScroll1,
                                                      Frame12, Frame10, Frame16, Frame100, Shape1})
        w->hide();
    // The top edge is kept and only the left edge goes back to the stored position.
    Move(store::POSIZIONE_SINISTRA, Top());
    // Stopping Timer6 here means leaving the energy panel by any button ends its polling.
    Timer6->stop();
}

void SERVICE::Command8_Click() {
    NASCONDI_PANNELLI();
    Frame100->show();
}

void SERVICE::Command2_Click() {
    NASCONDI_PANNELLI();
    Frame6->show();
    Frame7->show();
    VScroll1->show();
}

void SERVICE::Command6_Click() {
    NASCONDI_PANNELLI();
    Frame12->show();
}

// Unload runs Form_Unload, which drops the frame handlers and stops the timers.
void SERVICE::Image9_Click() { Unload(); }

SERVICE* APRI_SERVICE() {
    // With no port chosen, the port window opens first; if the installer still picks none, no
    // window is created and the caller gets nullptr.
    if (buslink::PORTA_BUS == 0) {
        shell::MOSTRA_SERIALE();
        if (buslink::PORTA_BUS == 0) return nullptr;
    }
    // Its load may wait on a question and the port window, during which it can be unloaded.
    SERVICE* w = platform::Load<SERVICE>();
    // A null result means the window was unloaded during its own load.
    if (!w) return nullptr;
    w->show();
    w->raise();
    return w;
}

} // namespace service
