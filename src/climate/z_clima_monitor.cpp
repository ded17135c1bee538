// The climate window's PID monitor: the switch, the labels that follow the bus, the relay boxes,
// the test frames and the EEPROM reads of the PID's module.

#include "climate/z_clima.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "climate/curve_graph.h"
#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "shell/seriale.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace climate {

namespace {

using platform::placeTwips;

// LabelMon shows kAttiva while the monitor is off and kDisattiva while it is on; LabelMon_Click
// and spegniMonitor switch between the two to match monitorPid_.
const QString kAttiva = QStringLiteral(" Attiva il monitor PID");
const QString kDisattiva = QStringLiteral(" Disattiva Monitor PID ");

// Gives the widget an object name so it can be found again by name, and lets the Qt parent own it,
// so callers never delete what crea returns.
template <class W>
W* crea(QWidget* parent, const QString& nome, double left, double top, double width, double height) {
    auto* w = new W(parent);
    w->setObjectName(nome);
    placeTwips(w, left, top, width, height);
    return w;
}

// Builds array-style object names, e.g. nome "Text9" and i 3 give "Text9(3)".
QString indice(const char* nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

// shell::POPUP reads the shared shell globals, so the text, the 800 duration and the position must
// all be set before it is called. The position is 3800 right of and 2600 below the stored window
// position.
void popup(const QString& testo) {
    shell::MESSAGGIO_POPUP = testo;
    shell::DURATA_POPUP = 800;
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 3800;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 2600;
    shell::HELP* h = shell::POPUP();
    auto* label = h->control<QLabel>(QStringLiteral("Label1"));
    // A question or a panel shown in the popup keeps it: this message is not shown, nor styled.
    if (label->text() != testo) return;
    // The font is enlarged to 15 points only after the label is confirmed to hold this message.
    QFont f = label->font();
    f.setPointSizeF(15);
    label->setFont(f);
    h->show();
}

} // namespace

// Creates every monitor widget hidden. Later methods use Label11, Frame2, Text9 and Timer3 without
// null checks, so this must run before any of them.
void Z_CLIMA::costruisciMonitor() {
    LabelMon = new platform::ClickLabel(QStringLiteral("LabelMon"), this);
    LabelMon->setText(kAttiva);
    placeTwips(LabelMon, 19000, 60, 2600, 300);
    connect(LabelMon, &platform::ClickLabel::clicked, this, &Z_CLIMA::LabelMon_Click);
    Label11 = crea<QLabel>(Frame19, QStringLiteral("Label11"), kOrigineX + 200, 200, 1800, 285);
    // Above the curve, clear of the output rows below it.
    Label12 = crea<QLabel>(Frame19, QStringLiteral("Label12"), kOrigineX - 120, yLivello(255) - 300, 1800, 285);
    Label12->setText(QStringLiteral("t°"));
    // posizionaSegniMonitor later moves Label2 vertically to the level mark; its x stays at 100.
    Label2 = crea<QLabel>(Frame19, QStringLiteral("Label2"), 100, kBaseY - 120, 1800, 285);
    // These labels stay hidden until LabelMon_Click turns the monitor on.
    for (QLabel* l : {Label11, Label12, Label2}) l->hide();
    // Text9 is filled for slots 1 to 8 only, matching the output rows in modello_.uscite.
    for (int k = 1; k <= 8; ++k) {
        // At the right end of the row, inside the graph and left of the row's event box.
        Text9[static_cast<std::size_t>(k)] = crea<QLineEdit>(Frame19, indice("Text9", k), 11200, yRiga(k) - 120, 600, 250);
        Text9[static_cast<std::size_t>(k)]->setReadOnly(true);
        Text9[static_cast<std::size_t>(k)]->hide();
    }

    // Row 0 sends with the impostatore key and reads the PID state. Row 1 sends with the
    // misuratore key and reads the saved reference.
    Frame2 = crea<QFrame>(this, QStringLiteral("Frame2"), 14800, 9600, 7900, 1900);
    auto* titolo = crea<QLabel>(Frame2, QStringLiteral("Label_Frame2_0"), 100, 0, 3800, 285);
    titolo->setText(QStringLiteral(" INVIO VALORI  PER TEST"));
    titolo = crea<QLabel>(Frame2, QStringLiteral("Label_Frame2_1"), 4100, 0, 3700, 285);
    titolo->setText(QStringLiteral("LETTURE DELLA EEPROM    "));
    const QString testi[2] = {QStringLiteral("IMPOSTAZIONE"), QStringLiteral("Simula sensore")};
    const QString letture[2] = {QStringLiteral(" Stato PID"), QStringLiteral("Rif   salvato")};
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // The rows sit 700 twips apart: row 0 at top 400, row 1 at 1100.
        const double top = 400 + 700.0 * i;
        Command6[s] = platform::makeButton(indice("Command6", i), testi[i], Frame2);
        placeTwips(Command6[s], 100, top, 1500, 450);
        Command4[s] = platform::makeButton(indice("Command4", i), QStringLiteral("-"), Frame2);
        placeTwips(Command4[s], 1700, top, 400, 450);
        Text6[s] = crea<QLineEdit>(Frame2, indice("Text6", i), 2150, top, 1100, 450);
        Text6[s]->setReadOnly(true);
        Command5[s] = platform::makeButton(indice("Command5", i), QStringLiteral("+"), Frame2);
        placeTwips(Command5[s], 3300, top, 400, 450);
        Command2[s] = platform::makeButton(indice("Command2", i), letture[i], Frame2);
        placeTwips(Command2[s], 4100, top, 1700, 450);
        Text16[s] = crea<QLineEdit>(Frame2, indice("Text16", i), 5900, top, 1900, 450);
        Text16[s]->setReadOnly(true);
        // Each lambda captures its own copy of i, so every button reports its own row.
        connect(Command6[s], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        connect(Command4[s], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
        connect(Command5[s], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
        connect(Command2[s], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        // The starting test values are shown in the window's current unit.
        Text6[s]->setText(inUnita(valoreTest_[s], unita_));
    }
    Frame2->hide();
    // Single-shot, because nessunaRisposta arms it again for each pending read's own deadline.
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setSingleShot(true);
    connect(Timer3, &QTimer::timeout, this, &Z_CLIMA::nessunaRisposta);
}

void Z_CLIMA::spegniMonitor() {
    // The flag must be cleared before mostraCaselleStato and posizionaSegniMonitor, which read it
    // to hide the boxes and turn the marks off.
    monitorPid_ = false;
    // Off, the monitor reads no frame: replies still on their way would be taken for later reads.
    lettureAbbandonate();
    for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Frame2)})
        w->hide();
    // With monitorPid_ false, the box count is 0, so every relay box is hidden.
    mostraCaselleStato();
    LabelMon->setText(kAttiva);
    posizionaSegniMonitor();
}

// With both keys emptied, Command6_Click sends nothing until new keys are set, because it requires
// exactly six characters.
void Z_CLIMA::azzeraMonitor() {
    valoreRiferimento_ = valoreMisura_ = riferimentoSalvato_ = 0;
    riferimentoInUnita_ = 0;
    segni_ = {};
    chiaveImpostatore_.clear();
    chiaveMisuratore_.clear();
    spegniMonitor();
}

ChiaviMonitor Z_CLIMA::chiaviMonitor() const {
    ChiaviMonitor k;
    k.impostatore = chiaveImpostatore_;
    k.misuratore = chiaveMisuratore_;
    // The module is only the first four characters of the function code.
    k.modulo = funzione_.codice.left(4);
    k.numeroPid = funzione_.numero;
    // Row 0, column 0 holds the output count; only rows 1 to 8 are passed on, so a count of 10
    // still yields 8 outputs.
    const int n = modello_.uscite(0, 0).toInt();
    for (int u = 1; u <= n && u <= 8; ++u) k.uscite.push_back(modello_.uscite(u, 3));
    return k;
}

void Z_CLIMA::LabelMon_Click() {
    const int i = Combo_PID->currentIndex();
    // Does nothing when no PID is chosen, when the chosen item carries -100, or when the function
    // number is 0.
    if (i < 0 || Combo_PID->itemData(i).toInt() == -100 || funzione_.numero == 0) return;
    if (modello_.righe == 0) {
        popup(QStringLiteral("Prima salvare la configurazione !"));
        return;
    }
    // The port window waits modally: the installer may close this window meanwhile.
    const platform::FormGuard finestra(this);
    // Opens the port window only when no bus port is set.
    if (buslink::PORTA_BUS == 0) shell::MOSTRA_SERIALE();
    if (!finestra) return;
    if (monitorPid_) {
        spegniMonitor();
        return;
    }
    // The flag is set first, so mostraCaselleStato shows the boxes and the marks are drawn as on.
    monitorPid_ = true;
    for (QLabel* l : {Label11, Label12, Label2}) l->show();
    mostraCaselleStato();
    Frame2->show();
    LabelMon->setText(kDisattiva);
    posizionaSegniMonitor();
}

void Z_CLIMA::mostraCaselleStato() {
    // A box belongs to the output in its slot: when a removal moves another output into the slot,
    // the state shown for the previous one is wiped until that output's own state arrives.
    const int n = monitorPid_ ? modello_.uscite(0, 0).toInt() : 0;
    for (int k = 1; k <= 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        QLineEdit* t = Text9[i];
        // Column 3 identifies an output; slots past the output count get an empty string.
        const QString uscita = k <= modello_.uscite(0, 0).toInt() ? modello_.uscite(k, 3) : QString();
        if (t->property("uscita").toString() != uscita) {
            t->clear();
            platform::setBackground(t, QColor(Qt::white));
            t->setProperty("uscita", uscita);
        }
        // The size check treats slots beyond the livello vector as not flagged. Flagged slots
        // never show a box.
        const bool livello = i < modello_.livello.size() && modello_.livello[i];
        t->setVisible(k <= n && !livello);
    }
}

void Z_CLIMA::promemoriaRiferimento() {
    popup(QStringLiteral("Il monitor non ha ancora ricevuto                      il valore di riferimento"));
}

void Z_CLIMA::CONTROLLI(const QString& u, const QString& s) {
    // Reads only what decodificaMonitor finds in u and s, given the keys, the on flag, the
    // reference already known and the oldest pending EEPROM read.
    const int i = Combo_PID->currentIndex();
    if (i < 0 || Combo_PID->itemData(i).toInt() == -100 || funzione_.numero == 0) return;
    // Only the oldest pending read is passed, so replies are matched in the order the requests
    // were sent.
    const LetturaEeprom attesa = lettureInAttesa_.empty() ? LetturaEeprom::Nessuna : lettureInAttesa_.front().cosa;
    // The unit is copied once, so every text written in this call uses the same unit.
    const Unita unita = unita_;
    const EsitoMonitor e = decodificaMonitor(u, s, chiaviMonitor(), {monitorPid_, riferimentoInUnita_, attesa}, unita);
    // The reference is taken even while the monitor is off, so it is already known when the
    // monitor is switched on.
    if (e.riferimento) {
        valoreRiferimento_ = *e.riferimento;
        riferimentoInUnita_ = riferimentoInUnita(valoreRiferimento_, unita);
        Label11->setText(testoRiferimento(valoreRiferimento_, unita));
        segni_.banda = valoreRiferimento_;
        // E.g. a measure of 22.5 and a new reference of 20 give a delta of 2.5.
        segni_.delta = valoreMisura_ - valoreRiferimento_;
        posizionaSegniMonitor();
    }
    if (!monitorPid_) return;
    for (QLabel* l : {Label11, Label12, Label2}) l->show();
    if (e.misura) {
        valoreMisura_ = *e.misura;
        Label12->setText(testoValore(valoreMisura_, unita));
        segni_.delta = valoreMisura_ - valoreRiferimento_;
    }
    // A reply to a read retires the oldest pending read.
    if (e.stato || e.riferimentoSalvato) {
        lettureInAttesa_.pop_front();
        nessunaRisposta();  // the next read's own time-out
    }
    if (e.stato) Text16[0]->setText(*e.stato);
    if (e.riferimentoSalvato) {
        riferimentoSalvato_ = *e.riferimentoSalvato;
        Text16[1]->setText(inUnita(riferimentoSalvato_, unita));
        // The saved reference also becomes the IMPOSTAZIONE test value, so that row starts from
        // it.
        Text6[0]->setText(inUnita(riferimentoSalvato_, unita));
        valoreTest_[0] = riferimentoSalvato_;
    }
    if (e.livello) {
        Label2->setText(didascaliaUscita(*e.livello));
        segni_.livello = *e.livello;
    }
    // The reference case already repositioned the marks above.
    if (e.misura || e.livello) posizionaSegniMonitor();
    for (int k = 1; k <= 8; ++k) {
        const std::optional<bool>& r = e.rele[static_cast<std::size_t>(k)];
        // Slots with no value in this frame keep their last text and colour.
        if (!r) continue;
        QLineEdit* t = Text9[static_cast<std::size_t>(k)];
        t->setText(*r ? QStringLiteral("ON") : QStringLiteral("OFF"));
        // ON is shown orange, OFF green.
        platform::setBackground(t, *r ? QColor(0xFF, 0x80, 0x00) : QColor(0x00, 0xFF, 0x00));
    }
    if (e.promemoria) promemoriaRiferimento();
}

void Z_CLIMA::Command4_Click(int Index) {
    // Index & 1 keeps the index inside the two-row arrays; e.g. 2 maps to row 0.
    const auto s = static_cast<std::size_t>(Index & 1);
    valoreTest_[s] = passoTest(valoreTest_[s], false);
    Text6[s]->setText(inUnita(valoreTest_[s], unita_));
}

void Z_CLIMA::Command5_Click(int Index) {
    const auto s = static_cast<std::size_t>(Index & 1);
    valoreTest_[s] = passoTest(valoreTest_[s], true);
    Text6[s]->setText(inUnita(valoreTest_[s], unita_));
}

// Returns true only when the frame went out; both failures show the same text.
bool Z_CLIMA::inviaRichiesta(const QString& frame) {
    // A request that cannot reach the bus says so, rather than going nowhere in silence.
    if (buslink::PORTA_BUS == 0 && !buslink::lanIsRoute()) {
        platform::MsgBox(store::TESTOL[38], platform::vbOKOnly, QStringLiteral(" "));
        return false;
    }
    // The frame goes into the shared outgoing buffer, and the checksum must be appended before
    // sending.
    buslink::FRAME_DA_INVIARE = frame;
    buslink::AGGIUNGI_CHECKSUM();
    if (!buslink::INVIA_SUL_BUS()) {
        platform::MsgBox(store::TESTOL[38], platform::vbOKOnly, QStringLiteral(" "));
        return false;
    }
    return true;
}

void Z_CLIMA::Command6_Click(int Index) {
    const auto s = static_cast<std::size_t>(Index & 1);
    const QString& chiave = s == 0 ? chiaveImpostatore_ : chiaveMisuratore_;
    // Keys of any length other than six send nothing.
    if (chiave.size() != 6) return;
    if (!inviaRichiesta(frameTest(chiave, valoreTest_[s]))) return;
    // Over the LAN the frame does not come back to the tool: the value is taken at once.
    if (!buslink::lanIsRoute()) return;
    const Unita unita = unita_;
    // Row 0 is the reference, so its band moves at once.
    if (s == 0) {
        valoreRiferimento_ = valoreTest_[0];
        riferimentoInUnita_ = riferimentoInUnita(valoreRiferimento_, unita);
        Label11->setText(testoRiferimento(valoreRiferimento_, unita));
        segni_.banda = valoreRiferimento_;
        posizionaSegniMonitor();
    } else {
        // The value only: the delta line stays until the next frame of either point.
        valoreMisura_ = valoreTest_[1];
        Label12->setText(testoValore(valoreMisura_, unita));
    }
}

void Z_CLIMA::Command2_Click(int Index) {
    // Any Index other than 0 reads the saved reference.
    const LetturaEeprom cosa = Index == 0 ? LetturaEeprom::Stato : LetturaEeprom::Riferimento;
    if (!inviaRichiesta(frameLettura(funzione_.codice, funzione_.numero, cosa))) return;
    // The clock starts on the first read and keeps running, so all deadlines share one time base.
    if (!orologioLetture_.isValid()) orologioLetture_.start();
    // Every read adds the same kAttesaEepromMs to a clock that only moves forward, so the queue
    // stays in deadline order.
    lettureInAttesa_.push_back({cosa, orologioLetture_.elapsed() + kAttesaEepromMs});
    // Writes the waiting text into the box for the read just sent.
    Text16[Index == 0 ? 0 : 1]->setText(store::TESTO_EXTRA(store::EXTRA_PID_LETTURA_IN_ATTESA));
    // The timer is armed only for the first pending read; otherwise it is already running for an
    // older one.
    if (lettureInAttesa_.size() == 1) nessunaRisposta();
}

// Reads whose time is up show "no reply"; the timer is set for the oldest one left.
void Z_CLIMA::nessunaRisposta() {
    Timer3->stop();
    // The deadline order of the queue lets the loop stop at the first read still in time.
    while (!lettureInAttesa_.empty() && lettureInAttesa_.front().scadenza <= orologioLetture_.elapsed()) {
        const LetturaEeprom cosa = lettureInAttesa_.front().cosa;
        lettureInAttesa_.pop_front();
        Text16[cosa == LetturaEeprom::Stato ? 0 : 1]->setText(store::TESTO_EXTRA(store::EXTRA_PID_NESSUNA_RISPOSTA));
    }
    if (!lettureInAttesa_.empty())
        Timer3->start(static_cast<int>(std::max<qint64>(1, lettureInAttesa_.front().scadenza - orologioLetture_.elapsed())));
}

void Z_CLIMA::lettureAbbandonate() {
    Timer3->stop();
    // Clears only the boxes of reads still pending; answered boxes keep their text.
    for (const LetturaInviata& l : lettureInAttesa_) Text16[l.cosa == LetturaEeprom::Stato ? 0 : 1]->clear();
    lettureInAttesa_.clear();
}

} // namespace climate

namespace climate {

void Z_CLIMA::posizionaSegniMonitor() {
    // The graph draws the marks as on or off from this flag.
    segni_.acceso = monitorPid_;
    Frame19->impostaMonitor(segni_);
    const int zoom = Frame19->zoom();
    // Marks are in twips and labels move in pixels. The 120-twip shift is the same one used when
    // the labels were placed, and only x depends on the zoom.
    if (segni_.delta) Label12->move(qRound((xSegnoDelta(*segni_.delta, zoom) - 120) / platform::kTwipsPerPixel), Label12->y());
    if (segni_.livello) Label2->move(Label2->x(), qRound((ySegnoLivello(*segni_.livello) - 120) / platform::kTwipsPerPixel));
}

} // namespace climate
