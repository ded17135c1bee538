/*
 * Builds the port window and drives its two routes onto the bus. ELENCO_COM lists which of COM1 to
 * COM16 exist. CERCA_PROGRAMMATORE opens each port in turn, sends a probe and waits up to 100 ms
 * for PROGRAMMATORE_RISPONDE to turn true; Command4 then keeps the port found open as the bus
 * route. In technician mode, Command8 and Command9 open and close the LAN route through
 * COLLEGA_WEB and CHIUDI_WEB. Timer1 unloads the window shortly after a success, and
 * MOSTRA_SERIALE blocks in a local event loop until the window's unloaded signal.
 */
#include "shell/seriale.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "store/preferences.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>

namespace shell {

using namespace buslink;

// Only builds the widgets and connects the clicks. The project texts, the LAN label callback and
// the port list are filled in Form_Load and Form_Activate.
SERIALE::SERIALE() {
    setObjectName(QStringLiteral("SERIALE"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::tw(7400), platform::tw(6200));
    auto label = [this](const char* name, const QString& text, double l, double t, double w, double h) {
        auto* lab = new QLabel(text, this);
        lab->setObjectName(QString::fromLatin1(name));
        platform::placeTwips(lab, l, t, w, h);
        return lab;
    };
    Label4 = label("Label4", QStringLiteral("ELENCO"), 120, 120, 4200, 3000);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("Aggiorna elenco porte seriali"), this);
    platform::placeTwips(Command1, 4440, 120, 2800, 500);
    Command4 = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("Avvia connessione automatica"), this);
    platform::placeTwips(Command4, 4440, 720, 2800, 500);
    Label2 = label("Label2", QStringLiteral("N"), 4440, 1320, 600, 300);
    Label1 = label("Label1", QString(), 4440, 1720, 2800, 600);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(Frame1, 120, 3300, 7100, 2700);
    auto* ip = new QLabel(QStringLiteral("IP"), Frame1);
    platform::placeTwips(ip, 120, 120, 600, 300);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    platform::placeTwips(Text1, 800, 120, 3000, 360);
    auto* porta = new QLabel(QStringLiteral("PORTA"), Frame1);
    platform::placeTwips(porta, 120, 600, 700, 300);
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    platform::placeTwips(Text2, 800, 600, 1500, 360);
    Command8 = platform::makeButton(QStringLiteral("Command8"), QStringLiteral("Connetti"), Frame1);
    platform::placeTwips(Command8, 4000, 120, 1500, 400);
    Command9 = platform::makeButton(QStringLiteral("Command9"), QStringLiteral("CHIUDI "), Frame1);
    platform::placeTwips(Command9, 4000, 600, 1500, 400);
    Label32 = new QLabel(Frame1);
    Label32->setObjectName(QStringLiteral("Label32"));
    platform::placeTwips(Label32, 120, 1200, 5400, 400);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 is started only after a success. At its first timeout Timer1_Timer stops it and
    // unloads the window.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &SERIALE::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &SERIALE::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &SERIALE::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &SERIALE::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &SERIALE::Command9_Click);
}

void SERIALE::Form_Load() {
    // Automatic search stays disabled until ELENCO_COM has finished listing the ports.
    Command4->setEnabled(false);
    Command4->setText(store::TESTOL[444]);
    setWindowTitle(store::TESTOL[446]);
    Frame1->setVisible(store::MODO_PRIVILEGIATO == QLatin1String("SI"));
    Timer1->stop();
    // The LAN code reports through this callback. The QPointer makes a report that arrives after
    // the label is gone do nothing, and Form_Unload removes the callback.
    QPointer<QLabel> label = Label32;
    setPortWindowLanLabel([label](const QString& text, const QColor& colour) {
        if (!label) return;
        label->setText(text);
        platform::setForeground(label, colour);
        label->repaint();
    });
}

void SERIALE::Form_Activate() {
    Label1->clear();
    // On every activation the window is placed 1000 right of and 1000 below the stored position,
    // and the port list is rebuilt.
    Move(store::POSIZIONE_SINISTRA + 1000, store::POSIZIONE_ALTO + 1000);
    ELENCO_COM();
    // The LAN interface's address and port as the project keeps them (empty before any open).
    Text1->setText(store::PREFERENZE_ARRAY[2][0]);
    Text2->setText(store::PREFERENZE_ARRAY[3][0]);
}

void SERIALE::Form_Unload(int& /*Cancel*/) {
    Timer1->stop();
    setPortWindowLanLabel(nullptr);
}

void SERIALE::ELENCO_COM() {
    Command4->setEnabled(false);
    QString text = store::TESTOL[442];
    // A number from 1 to 16 is listed only when platform::comDevice gives a name for it and that
    // file exists. The matching port's description is added when it is not empty.
    const auto present = QSerialPortInfo::availablePorts();
    for (int n = 1; n <= 16; ++n) {
        const QString device = platform::comDevice(n);
        if (device.isEmpty() || !QFileInfo::exists(device)) continue;
        QString line = QStringLiteral("COM%1  %2").arg(n).arg(device);
        for (const QSerialPortInfo& info : present) {
            if (info.systemLocation() == device && !info.description().isEmpty()) line += QStringLiteral("  ") + info.description();
        }
        text += QStringLiteral("\n") + line;
    }
    Label4->setText(text);
    Command4->setEnabled(true);
}

void SERIALE::CERCA_PROGRAMMATORE() {
    // finestra is tested after every wait, so a window closed during the search stops it.
    const platform::FormGuard finestra(this);
    // PORTA_BUS is cleared first, so a 0 afterwards means no port answered; without a serial line
    // the function returns with it still 0.
    PORTA_BUS = 0;
    platform::SerialLine* line = LINEA_BUS_SERIALE;
    if (!line) return;
    // The open port is closed before the next number is set, so only one is open at a time. A port
    // that fails to open still shows in Label2 and is skipped.
    for (PORTA_IN_PROVA = 1; PORTA_IN_PROVA <= 16; ++PORTA_IN_PROVA) {
        if (line->PortOpen()) line->Close();
        line->setCommPort(PORTA_IN_PROVA);
        const bool opened = line->setPortOpen(true);
        Label2->setText(QString::number(PORTA_IN_PROVA));
        if (!opened) continue;
        // The flag is cleared before the probe is written, so only an answer that comes after this
        // port's probe ends the wait.
        PROGRAMMATORE_RISPONDE = false;
        line->Output(QStringLiteral("ATE0") + QChar(13));
        line->Output(QStringLiteral("ABCD"));
        QElapsedTimer clock;
        clock.start();
        while (!PROGRAMMATORE_RISPONDE && clock.elapsed() < 100 && finestra) ATTENDI_MS(1);
        // A loaded machine may have held the tool past the wait's end with the answer already
        // there: what came in time is taken before the port is given up.
        if (!PROGRAMMATORE_RISPONDE && finestra) line->takeReceived();
        // The port that answered stays open. It is written to PORTA_BUS only while that is still
        // 0, so a value already there is kept.
        if (PROGRAMMATORE_RISPONDE) {
            if (PORTA_BUS == 0) PORTA_BUS = PORTA_IN_PROVA;
            return;
        }
        // A silent port is closed before the next one is tried.
        line->Close();
        // The installer closed the window during the wait: the search ends with it.
        if (!finestra) return;
    }
}

void SERIALE::Command1_Click() {
    Label1->clear();
    ELENCO_COM();
}

void SERIALE::Command4_Click() {
    const platform::FormGuard finestra(this);
    CERCA_PROGRAMMATORE();
    // The state line is the route's, kept even when the window went away during the search.
    if (PORTA_BUS != 0) {
        if (platform::SerialLine* line = LINEA_BUS_SERIALE) {
            line->setCommPort(PORTA_BUS);
            if (!line->PortOpen()) line->setPortOpen(true);
        }
        watchSerialRoute();
        // STATO_PORTA is TESTOL[35] followed by the port number: port 3 gives TESTOL[35] + "3".
        STATO_PORTA = store::TESTOL[35] + QString::number(PORTA_BUS);
        if (finestra) {
            Label1->setText(STATO_PORTA);
            Timer1->start();
        }
        CREA_LISTE_TRAFFICO();
    } else {
        STATO_PORTA = store::TESTOL[36];
        if (finestra) Label1->setText(STATO_PORTA);
    }
}

void SERIALE::Command8_Click() {
    // An address or port that cannot be used is said at once; the route is left as it was.
    if (!LAN_INDIRIZZO_VALIDO(Text1->text(), Text2->text())) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INDIRIZZO_LAN), static_cast<int>(platform::vbExclamation));
        return;
    }
    Label32->clear();
    // The connected state is set to "N0", and the address and port are copied from the fields
    // before COLLEGA_WEB runs.
    COLLEGATO_IN_RETE = QStringLiteral("N0");
    INDIRIZZO_IP = Text1->text();
    PORTA_IP = Text2->text();
    const platform::FormGuard finestra(this);
    const bool connected = COLLEGA_WEB();
    // The window closes on success only: after a failed connect it stays for another try. The
    // connect's outcome is the route's, kept even when the window went away meanwhile.
    if (connected && finestra) Timer1->start();
    // The traffic lists are created after every attempt, whether it connected or not.
    CREA_LISTE_TRAFFICO();
    const QDateTime now = QDateTime::currentDateTime();
    // Formats the time as dd/MM/yyyy-HH:mm:ss, then turns every slash and colon into a dash,
    // giving dd-MM-yyyy-HH-mm-ss.
    QString suffix = now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-') + now.toString(QStringLiteral("HH:mm:ss"));
    suffix.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    SUFFISSO_LOG_TRAFFICO = suffix;
}

void SERIALE::Command9_Click() {
    // Closing the LAN route leaves the window open and shows a fixed text in Label32.
    CHIUDI_WEB();
    Label32->setText(QStringLiteral("Scollegato"));
}

void SERIALE::Timer1_Timer() {
    // Stopped before Unload, so it cannot fire again while the window closes.
    Timer1->stop();
    Unload();
}

void MOSTRA_SERIALE() {
    // If Load gives no window, nothing is shown and the function returns at once.
    SERIALE* w = platform::Load<SERIALE>();
    if (!w) return;
    QEventLoop loop;
    QObject::connect(w, &platform::Form::unloaded, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    // Called directly after show, so the port list and the LAN fields are filled before the loop
    // starts; the loop returns only when unloaded is emitted.
    w->Form_Activate();
    loop.exec();
}

} // namespace shell
