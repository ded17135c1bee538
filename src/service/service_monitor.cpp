// The bus monitor panel of the service window: its controls, the decoded frame shown in them,
// the filters, the pause and the panel height.

#include "service/monitor_decoder.h"
#include "service/service_window.h"

#include "links/module_lists.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "voice/speech.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

namespace service {

namespace {

// Yellow is the value labels' colour while no filter is on, and one of the two colours Timer4
// swaps the filter boxes between. Red and green alternate on the value labels while a filter is
// on.
const QColor kGiallo(255, 255, 0);
const QColor kRosso(255, 0, 0);
const QColor kVerde(0, 255, 0);

// Gives each widget made in a loop a distinct object name, such as "Label1(3)".
QString nomeIndice(const char* nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

} // namespace

void SERVICE::costruisciMonitor() {
    Frame100->setFrameShape(QFrame::NoFrame);
    auto* titolo = new QLabel(QStringLiteral("-------MONITOR DEI SEGNALI SUL BUS---------"), Frame100);
    titolo->setObjectName(QStringLiteral("LabelTitoloMonitor"));
    platform::placeTwips(titolo, 7000, 0, 6000, 300);
    const double larghezze[5] = {1600, 3600, 1600, 6400, 1600};
    double left = 200;
    // Each column starts 100 twips after the previous one ends: column 1 at 200 + 1600 + 100 =
    // 1900, and column 2 at 1900 + 3600 + 100 = 5600.
    for (int c = 0; c < 5; ++c) {
        Frame3[c] = new QGroupBox(Frame100);
        Frame3[c]->setObjectName(nomeIndice("Frame3", c));
        platform::placeTwips(Frame3[c], left, 700, larghezze[c], 1400);
        Label1[c] = new QLabel(Frame3[c]);
        Label1[c]->setObjectName(nomeIndice("Label1", c));
        platform::placeTwips(Label1[c], 100, 300, larghezze[c] - 200, 400);
        platform::setForeground(Label1[c], kGiallo);
        platform::setBackground(Label1[c], Qt::black);
        // Check1 is filled from index 1 to 5, and DECODIFICA_MONITOR_BUS reads only those five
        // entries.
        Check1[c + 1] = new QCheckBox(Frame3[c]);
        Check1[c + 1]->setObjectName(nomeIndice("Check1", c + 1));
        platform::placeTwips(Check1[c + 1], 100, 900, 400, 360);
        left += larghezze[c] + 100;
    }
    // Check4 and Check5 filter columns 0 and 2. Text5 and Text6 sit exactly over Label1[0] and
    // Label1[2] and start hidden, and filtroCambiato shows one member of each pair at a time.
    Check4 = new QCheckBox(Frame3[0]);
    Check4->setObjectName(QStringLiteral("Check4"));
    platform::placeTwips(Check4, 600, 900, 900, 360);
    Check5 = new QCheckBox(Frame3[2]);
    Check5->setObjectName(QStringLiteral("Check5"));
    platform::placeTwips(Check5, 600, 900, 900, 360);
    Text5 = new platform::TextBox(QStringLiteral("Text5"), Frame3[0]);
    Text5->setText(QStringLiteral("0000"));
    platform::placeTwips(Text5, 100, 300, larghezze[0] - 200, 400);
    Text5->hide();
    Text6 = new platform::TextBox(QStringLiteral("Text6"), Frame3[2]);
    Text6->setText(QStringLiteral("00"));
    platform::placeTwips(Text6, 100, 300, larghezze[2] - 200, 400);
    Text6->hide();

    // Rows are 250 twips apart starting at 2300, so row 19 sits at 7050. The short 4140-twip panel
    // height set by Option1_Click cuts the list after about its eighth row.
    for (int i = 0; i < 20; ++i) {
        auto* numero = new QLabel(QString::number(i + 1), Frame100);
        numero->setObjectName(nomeIndice("LabelNumeroStoria", i));
        platform::placeTwips(numero, 200, 2300 + 250.0 * i, 400, 250);
        Label9[i] = new QLabel(Frame100);
        Label9[i]->setObjectName(nomeIndice("Label9", i));
        platform::placeTwips(Label9[i], 700, 2300 + 250.0 * i, 4000, 250);
    }
    Frame13 = new QFrame(Frame100);
    Frame13->setObjectName(QStringLiteral("Frame13"));
    platform::placeTwips(Frame13, 5000, 2300, 13500, 400);
    // Shape2 starts zero wide. Every frame that is not discarded sets its width to
    // r.larghezzaBarra.
    Shape2 = new platform::Shape(QStringLiteral("Shape2"), Frame13, kVerde);
    platform::placeTwips(Shape2, 0, 50, 0, 300);

    Command16 = platform::makeButton(QStringLiteral("Command16"), QString(), Frame100);
    platform::placeTwips(Command16, 5000, 3000, 1400, 450);
    Command17 = platform::makeButton(QStringLiteral("Command17"), QStringLiteral("STOP"), Frame100);
    platform::placeTwips(Command17, 6600, 3000, 1400, 450);
    Option1_0 = new QRadioButton(Frame100);
    Option1_0->setObjectName(QStringLiteral("Option1(0)"));
    platform::placeTwips(Option1_0, 8200, 3000, 1400, 360);
    Option1_2 = new QRadioButton(Frame100);
    Option1_2->setObjectName(QStringLiteral("Option1(2)"));
    platform::placeTwips(Option1_2, 9700, 3000, 1400, 360);
    // Option1_0 checked means the tall 7600-twip panel, but the height is applied only when one of
    // the two buttons is clicked.
    Option1_0->setChecked(true);

    connect(Check4, &QCheckBox::clicked, this, &SERVICE::Check4_Click);
    connect(Check5, &QCheckBox::clicked, this, &SERVICE::Check5_Click);
    connect(Command16, &QPushButton::clicked, this, &SERVICE::Command16_Click);
    connect(Command17, &QPushButton::clicked, this, &SERVICE::Command17_Click);
    connect(Option1_0, &QRadioButton::clicked, this, &SERVICE::Option1_Click);
    connect(Option1_2, &QRadioButton::clicked, this, &SERVICE::Option1_Click);
    // The filters receive the key code by reference, so they can change it before the box takes
    // it.
    connect(Text5, &platform::TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_HEX_BS(k); });
    connect(Text6, &platform::TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_NUMERO(k); });
    // A pasted text the keys could not have typed, or one too long, empties the box.
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > 4 || !shell::TESTO_AMMESSO(t, shell::FILTRA_TASTO_HEX_BS)) Text5->clear();
    });
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Text6 holds one byte in decimal: at most three digits and no more than 255.
        if (t.size() > 3 || t.toInt() > 255 || !shell::TESTO_AMMESSO(t, shell::FILTRA_TASTO_NUMERO)) Text6->clear();
    });
}

// The frame is shown in Label22 before anything else, even if the decoder later discards it.
void SERVICE::DECODIFICA_MONITOR_BUS(const QString& frame) {
    Label22->setText(frame);
    const FiltriMonitor filtri{Check4->isChecked(), Text5->text(), Check5->isChecked(), Text6->text()};
    VociMonitor voci{};
    for (int c = 0; c < 5; ++c) voci[c] = Check1[c + 1]->isChecked();
    // The qualified name calls the namespace function rather than this member. The pause flag is
    // true whenever Command17's caption is not "STOP".
    const RigaMonitor r = service::DECODIFICA_MONITOR_BUS(frame, Command17->text() != QLatin1String("STOP"), filtri,
                                                          voci, links::MODULI_ARRAY);
    // A discarded frame leaves the spoken text and the bar as they were. Every other outcome
    // clears the text and resizes the bar, but only a Riga outcome fills the labels.
    if (r.esito == RigaMonitor::Esito::Scartata) return;
    voice::TESTO_DA_DIRE.clear();
    platform::placeTwips(Shape2, 0, 50, r.larghezzaBarra, 300);
    if (r.esito != RigaMonitor::Esito::Riga) return;

    // While a filter is on, successive matching rows alternate red, green, red, starting with red
    // after filtroCambiato, so two identical matches can be told apart.
    QColor colore = kGiallo;
    if (Check4->isChecked() || Check5->isChecked()) {
        colore = prossimoRosso_ ? kRosso : kVerde;
        prossimoRosso_ = !prossimoRosso_;
    }
    for (int c = 0; c < 5; ++c) {
        platform::setForeground(Label1[c], colore);
        Label1[c]->setText(r.colonne[c]);
    }
    // Copying from the bottom up lets each row take the text above it before that text is
    // overwritten. The text in row 19 is dropped and the newest goes in row 0.
    for (int i = 19; i > 0; --i) Label9[i]->setText(Label9[i - 1]->text());
    Label9[0]->setText(r.storia);
    // The text is set even when r.parla is false, and PARLA is called only after it is in place.
    voice::TESTO_DA_DIRE = r.testoDaDire;
    if (r.parla) voice::PARLA();
}

// Command16 passes false, which clears only the history. A filter change passes true, which also
// empties the five value labels.
void SERVICE::svuotaMonitor(bool ancheValori) {
    for (QLabel* l : Label9) l->clear();
    if (ancheValori)
        for (QLabel* l : Label1) l->clear();
}

// Both filter boxes share this method. It clears the panel, shows each filter box in place of its
// label, restarts the colour alternation on red, and runs the 500 ms blink only while a filter is
// on.
void SERVICE::filtroCambiato() {
    svuotaMonitor(true);
    Text5->setVisible(Check4->isChecked());
    Label1[0]->setVisible(!Check4->isChecked());
    Text6->setVisible(Check5->isChecked());
    Label1[2]->setVisible(!Check5->isChecked());
    prossimoRosso_ = true;
    if (Check4->isChecked() || Check5->isChecked()) {
        Timer4->start(500);
    } else {
        Timer4->stop();
    }
}

// filtroCambiato runs first so Text5 is already visible when it is given the focus.
void SERVICE::Check4_Click() {
    filtroCambiato();
    if (Check4->isChecked()) Text5->setFocus();
}

void SERVICE::Check5_Click() {
    filtroCambiato();
    if (Check5->isChecked()) Text6->setFocus();
}

void SERVICE::Command16_Click() { svuotaMonitor(false); }

// The caption itself is the pause state that DECODIFICA_MONITOR_BUS compares with "STOP", so
// changing these texts changes the behaviour.
void SERVICE::Command17_Click() {
    Command17->setText(Command17->text() == QLatin1String("STOP") ? QStringLiteral("START") : QStringLiteral("STOP"));
}

void SERVICE::Option1_Click() {
    // Both radio buttons call this method. The heights are in twips and are converted by
    // platform::tw.
    const double altezza = Option1_0->isChecked() ? 7600 : 4140;
    Frame100->resize(Frame100->width(), platform::tw(altezza));
}

void SERVICE::Timer4_Timer() {
    // Only Text5's colour is read, and both boxes get the other colour, so they blink yellow and
    // green together. Any starting colour other than green turns green first.
    const bool verde = Text5->palette().color(QPalette::Text) == kVerde;
    for (QLineEdit* t : {static_cast<QLineEdit*>(Text5), static_cast<QLineEdit*>(Text6)}) {
        QPalette p = t->palette();
        p.setColor(QPalette::Text, verde ? kGiallo : kVerde);
        t->setPalette(p);
    }
}

} // namespace service
