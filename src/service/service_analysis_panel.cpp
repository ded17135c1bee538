// The analysis panel of the service window: the module lookup, the request sequence with its
// 500 ms pauses, the painting of what the decoder reads, and the short messages that keep the
// relay lamps live here and in the lamp table.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "links/clone_lists.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "shell/live_commands.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace service {

namespace {

// Builds indexed object names such as "Label4(3)" from "Label4" and 3, so the widgets can be found
// by the names used elsewhere for these control arrays.
QString nomeIndice(const char* nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }

const QColor kRosso(255, 0, 0);
const QColor kGrigioChiaro(192, 192, 192);
const QColor kGrigioScuro(64, 64, 64);
const QColor kGrigioFlag(229, 229, 229);
// Border colours of the four logic groups, picked as kBordiLogica[gruppoLogica - 1], so group 1 is
// the blue and group 4 the green.
const QColor kBordiLogica[4] = {QColor(74, 131, 193), QColor(255, 128, 0), QColor(255, 255, 128), QColor(128, 255, 128)};

void colora(QFrame* f, const QColor& c) { platform::setBackground(f, c); }

// A logic mark: its border is the group's colour, its fill the logic output's state.
void marchio(QFrame* f, const QColor& bordo, const QColor& fill) {
    // The border and fill are kept as properties so that a later fill update in applicaAnalisi can
    // read the border back and keep it.
    f->setProperty("bordo", bordo);
    f->setProperty("riempimento", fill);
    f->setStyleSheet(QStringLiteral("background-color: %1; border: 3px solid %2;").arg(fill.name(), bordo.name()));
}

QLabel* etichetta(const QString& nome, const QString& testo, QWidget* padre, double l, double t, double w, double h) {
    auto* e = new QLabel(testo, padre);
    e->setObjectName(nome);
    platform::placeTwips(e, l, t, w, h);
    return e;
}

// A boxed section with its title label inside, named after the frame plus "Titolo"; all
// coordinates are in twips.
QFrame* riquadro(const char* nome, const QString& titolo, QWidget* padre, double l, double t, double w, double h) {
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::Box);
    platform::placeTwips(f, l, t, w, h);
    etichetta(QLatin1String(nome) + QStringLiteral("Titolo"), titolo, f, 100, 20, 2000, 260);
    return f;
}

} // namespace

// Builds the analysis panel inside Frame2 and wires its signals; the handlers below rely on every
// widget created here.
void SERVICE::costruisciAnalisi() {
    Label5[17] = etichetta(nomeIndice("Label5", 17), QStringLiteral("COD CENTRALINA"), Frame2, 200, 330, 1700, 300);
    Text33 = new platform::TextBox(QStringLiteral("Text33"), Frame2);
    platform::placeTwips(Text33, 2000, 300, 1200, 360);
    Command50 = platform::makeButton(QStringLiteral("Command50"), QStringLiteral("ANALIZZA"), Frame2);
    platform::placeTwips(Command50, 3400, 250, 1600, 450);
    Check2 = new QCheckBox(QStringLiteral("+ FLAG"), Frame2);
    Check2->setObjectName(QStringLiteral("Check2"));
    platform::placeTwips(Check2, 5200, 300, 1200, 360);
    Check3 = new QCheckBox(QStringLiteral("+ LOGICA"), Frame2);
    Check3->setObjectName(QStringLiteral("Check3"));
    platform::placeTwips(Check3, 6500, 300, 1400, 360);
    Command52 = platform::makeButton(QStringLiteral("Command52"), QStringLiteral("FAI MESSAGGIO BREVE"), Frame2);
    platform::placeTwips(Command52, 8100, 250, 2600, 450);
    Label33 = etichetta(QStringLiteral("Label33"),
                        QStringLiteral("Le funzioni avanzate sono disponibili solo per la serie 7"), Frame2, 11000,
                        300, 8800, 360);

    QFrame* Frame11 = riquadro("Frame11", QStringLiteral("INFO"), Frame2, 200, 900, 6000, 2000);
    const char* voci[4] = {"Modello", "Versione FW", "Info", "Tipo reset"};
    for (int i = 0; i < 4; ++i) {
        etichetta(nomeIndice("Label21", i), QLatin1String(voci[i]), Frame11, 100, 350 + 400.0 * i, 1600, 300);
        // Label20 holds the values beside the four captions: 0 model, 1 firmware version, 2
        // project info, 3 reset type.
        Label20[static_cast<size_t>(i)] = etichetta(nomeIndice("Label20", i), {}, Frame11, 1800, 350 + 400.0 * i, 4000, 300);
    }
    QFrame* Frame33 = riquadro("Frame33", QStringLiteral("IN"), Frame2, 200, 3100, 6000, 3700);
    QFrame* Frame4 = riquadro("Frame4", QStringLiteral("OUT"), Frame2, 6400, 900, 6000, 5900);
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<size_t>(i);
        Label4[k] = etichetta(nomeIndice("Label4", i), {}, Frame33, 100, 350 + 400.0 * i, 3800, 300);
        Label3[k] = etichetta(nomeIndice("Label3", i), {}, Frame33, 4100, 350 + 400.0 * i, 1500, 300);
        ShapeRELE[k] = new platform::Shape(nomeIndice("ShapeRELE", i), Frame4, kGrigioChiaro);
        platform::placeTwips(ShapeRELE[k], 300, 400 + 650.0 * i, 400, 400);
        ShapeLOGICA[k] = new QFrame(Frame4);
        ShapeLOGICA[k]->setObjectName(nomeIndice("ShapeLOGICA", i));
        // Each logic mark sits 100 twips around its relay lamp: lamp i at (300, 400+650i) sized
        // 400, mark at (200, 300+650i) sized 600. Lowering it keeps the lamp on top, so only a
        // border ring shows.
        platform::placeTwips(ShapeLOGICA[k], 200, 300 + 650.0 * i, 600, 600);
        ShapeLOGICA[k]->lower();
        ShapeLOGICA[k]->hide();
        Label2[k] = etichetta(nomeIndice("Label2", i), {}, Frame4, 1000, 450 + 650.0 * i, 4800, 300);
    }
    QFrame* Frame9 = riquadro("Frame9", QStringLiteral("FLAG"), Frame2, 12600, 900, 7200, 5900);
    for (int j = 0; j < 16; ++j) {
        const auto k = static_cast<size_t>(j);
        // Flags 1 to 8 fill the left column and 9 to 16 the right; for j = 9 this gives l = 3700
        // and t = 400 + 650 = 1050.
        const double l = j < 8 ? 100 : 3700;
        const double t = 400 + 650.0 * (j % 8);
        ShapeFLAG[k] = new platform::Shape(nomeIndice("ShapeFLAG", j), Frame9, kGrigioFlag);
        platform::placeTwips(ShapeFLAG[k], l, t, 300, 300);
        Label5[k] = etichetta(nomeIndice("Label5", j), {}, Frame9, l + 400, t, 3000, 300);
    }

    // A single-shot timer gives the logic reads started by a short message the same 500 ms spacing
    // as the analysis sequence, restarted once per read.
    TimerLogica = new QTimer(this);
    TimerLogica->setObjectName(QStringLiteral("TimerLogica"));
    TimerLogica->setSingleShot(true);
    TimerLogica->setTimerType(Qt::PreciseTimer);
    TimerLogica->setInterval(500);

    // The filter may change the key code through the reference and so drop keys that are not hex
    // digits or backspace.
    connect(Text33, &platform::TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_HEX_BS(k); });
    connect(Text33, &QLineEdit::textChanged, this, &SERVICE::Text33_Change);
    connect(Command50, &QPushButton::clicked, this, &SERVICE::Command50_Click);
    connect(Command52, &QPushButton::clicked, this, &SERVICE::Command52_Click);
    connect(Check3, &QCheckBox::clicked, this, &SERVICE::Check3_Click);
    connect(TimerLogica, &QTimer::timeout, this, &SERVICE::prossimaLetturaLogica);
}

void SERVICE::Command1_Click() {
    NASCONDI_PANNELLI();
    Frame2->show();
}

// Places the frame in the shared outgoing buffer, then sends it. Only a written result counts as
// success; otherwise a box explains whether programming mode or another failure blocked it.
bool SERVICE::inviaServizio(const QString& frame) {
    buslink::FRAME_DA_INVIARE = frame;
    const shell::EsitoInvio esito = shell::INVIA_STRINGA_CORRENTE();
    if (esito == shell::EsitoInvio::Scritto) return true;
    platform::MsgBox(store::TESTO_EXTRA(esito == shell::EsitoInvio::Programmazione ? store::EXTRA_INVIO_PROGRAMMAZIONE
                                                                                    : store::EXTRA_SERVICE_NON_INVIATO));
    return false;
}

// A blocking 500 ms pause during which replies are decoded and the window may be closed or edited,
// hence the checks after each request in Command50_Click.
void SERVICE::ATTENDI_TRA_RICHIESTE() { buslink::ATTENDI_MS(500); }

// Returns every lamp to its idle colour and hides every logic mark.
void SERVICE::AZZERA_SPIE_ANALISI() {
    for (QFrame* f : ShapeRELE) colora(f, kGrigioChiaro);
    for (QFrame* f : ShapeFLAG) colora(f, kGrigioFlag);
    for (QFrame* f : ShapeLOGICA) f->hide();
}

void SERVICE::Text33_Change() {
    // Any change ends a running sequence and the logic reads of a short message.
    ++generazioneAnalisi_;
    TimerLogica->stop();
    codaLogica_.clear();
    // The stopped sequence awaits nothing more: a reply of the next module is not its version
    // or reset type.
    analisi_.attesaVersione = false;
    analisi_.attesaTipoReset = false;
    const QString testo = Text33->text();
    if (!testo.isEmpty() && !shell::TESTO_AMMESSO(testo, shell::FILTRA_TASTO_HEX_BS)) {
        const platform::FormGuard finestra(this);
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TESTO_INCOLLATO).arg(QStringLiteral("COD CENTRALINA")));
        // The box is modal and the window may be closed meanwhile; the box is cleared only if the
        // window still exists.
        if (finestra) Text33->clear();
        return;
    }
    // Command52 is hidden here and shown again only after an identify reply of the new series.
    for (QWidget* c : std::initializer_list<QWidget*>{Command50, Command52, Check2, Check3}) c->hide();
    AZZERA_SPIE_ANALISI();
    serieAnalisi_ = Serie::Sconosciuta;
    // Clearing fires this handler again with empty text, and that pass clears the module through
    // the check below.
    if (testo.size() >= 5) {
        Text33->clear();
        return;
    }
    if (testo.size() != 4) {
        analisi_.modulo.clear();
        return;
    }
    analisi_.modulo = testo.trimmed();
    links::TIPO_DI_MODULO(analisi_.modulo);
    // The lookup fills TIPI_TROVATI; row 0 column 0 reads "TROVATO" when the module belongs to the
    // project.
    const bool trovato = links::TIPI_TROVATI(0, 0) == QLatin1String("TROVATO");
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<size_t>(i);
        const QString n = QString::number(i + 1);
        Label2[k]->setText(QStringLiteral("Rele ") + n);
        Label3[k]->setText(QStringLiteral("--"));
        Label4[k]->setText(QStringLiteral("Ingresso ") + n);
    }
    for (int j = 0; j < 16; ++j) Label5[static_cast<size_t>(j)]->setText(QStringLiteral("Flag ") + QString::number(j + 1));
    if (!trovato) {
        Label20[0]->clear();
        Label20[2]->setText(QStringLiteral("NON è nel progetto corrente"));
    } else {
        // Names 1 to 8 label inputs, 9 to 16 relays, 17 to 32 flags: n = 12 names relay 4
        // (Label2[3]), n = 20 names flag 4 (Label5[3]). Empty names keep the default captions.
        for (int n = 1; n <= 32; ++n) {
            const QString nome = links::TIPI_TROVATI(2, n);
            if (nome.isEmpty()) continue;
            if (n <= 8) Label4[static_cast<size_t>(n - 1)]->setText(nome);
            else if (n <= 16) Label2[static_cast<size_t>(n - 9)]->setText(nome);
            else Label5[static_cast<size_t>(n - 17)]->setText(nome);
        }
        Label20[0]->setText(QStringLiteral("KX") + links::TIPI_TROVATI(1, 0));
        Label20[2]->setText(QStringLiteral("è nel progetto corrente"));
    }
    Label20[1]->clear();
    Label20[3]->clear();
    versioneFw_.clear();
    for (QWidget* c : std::initializer_list<QWidget*>{Command50, Check2, Check3}) c->show();
}

// Runs identify, firmware version (cell 69), reset type (cell 6F, old series only), then the
// series' requests. Each reply is decoded during the following pause using the step and flags set
// in analisi_ before the send.
void SERVICE::Command50_Click() {
    if (analisi_.modulo.isEmpty()) return;
    if (analisiInCorso_) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ANALISI_IN_CORSO));
        return;
    }
    // The module is taken once: every request of this run goes to it, and a change of the box
    // ends the run instead of sending the rest elsewhere.
    const QString modulo = analisi_.modulo;
    const int generazione = ++generazioneAnalisi_;
    TimerLogica->stop();
    codaLogica_.clear();
    analisiInCorso_ = true;
    // The window can be closed during a pause: nothing of it is touched afterwards.
    const QPointer<SERVICE> vivo(this);
    // The destructor clears the running flag on every return path, but only while the window still
    // exists.
    struct Fine {
        QPointer<SERVICE> w;
        ~Fine() {
            if (w) w->analisiInCorso_ = false;
        }
    } fine{vivo};
    // Returns false when the send fails, the window has gone, the box changed (generation
    // mismatch) or the panel was hidden, so each caller stops the run.
    const auto invia = [&](const QString& frame, bool attesa) {
        if (!inviaServizio(frame)) return false;
        if (attesa) ATTENDI_TRA_RICHIESTE();
        return vivo && generazioneAnalisi_ == generazione && isVisible();
    };
    analisi_.passo = 0;
    analisi_.primoFlag = -1;
    analisi_.tipo.clear();
    for (QFrame* f : ShapeLOGICA) f->hide();
    if (!invia(FRAME_IDENTIFICA(modulo), true)) return;
    // The type was stored by the decoder during the identify pause; with no reply it stays empty
    // and the series is not compatible.
    serieAnalisi_ = SERIE_DEL_TIPO(analisi_.tipo);
    if (serieAnalisi_ == Serie::NonCompatibile) {
        Label33->setText(QStringLiteral("La Centralina non supporta questa funzione"));
    } else {
        Label33->clear();
        if (serieAnalisi_ == Serie::Nuovo) Command52->show();
    }
    // The flag is raised only around the version request so the decoder reads that reply as the
    // version. It is lowered before the result is checked so that no later frame is taken for it.
    analisi_.attesaVersione = true;
    const bool versione = invia(FRAME_CELLA(modulo, QStringLiteral("69")), true);
    if (!vivo) return;
    analisi_.attesaVersione = false;
    if (!versione) return;
    // versioneFw_ was set by applicaAnalisi when the version reply arrived during the pause.
    Label20[1]->setText(versioneFw_);
    if (serieAnalisi_ == Serie::Vecchio) {
        analisi_.attesaTipoReset = true;
        const bool reset = invia(FRAME_CELLA(modulo, QStringLiteral("6F")), true);
        if (!vivo) return;
        analisi_.attesaTipoReset = false;
        if (!reset) return;
    }
    AZZERA_SPIE_ANALISI();
    for (const RichiestaAnalisi& r : RICHIESTE_ANALISI(serieAnalisi_, modulo, Check2->isChecked(), Check3->isChecked())) {
        // The step is set before each send because the reply carries no request identifier and is
        // decoded by the step in force.
        analisi_.passo = r.passo;
        if (!invia(r.frame, r.attesa)) return;
    }
}

void SERVICE::Command52_Click() {
    if (analisi_.modulo.isEmpty()) return;
    // Its step would take the place of the running sequence's, whose awaited reply would then
    // be read as something else.
    if (analisiInCorso_) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ANALISI_IN_CORSO));
        return;
    }
    // Step 3 makes the decoder read the status reply as the first flag byte. No pause follows, so
    // the reply is read whenever it arrives.
    analisi_.passo = 3;
    inviaServizio(FRAME_STATO(analisi_.modulo, QStringLiteral("02")));
}

void SERVICE::Check3_Click() {
    // Unchecking hides the marks; checking shows nothing until a logic reply marks a group.
    if (!Check3->isChecked())
        for (QFrame* f : ShapeLOGICA) f->hide();
}

// Only the fields the decoder filled change the panel. A group outside 1 to 4 marks nothing. New
// marks start with the button face as fill, and later fills keep each mark's stored border.
void SERVICE::applicaAnalisi(const EffettoAnalisi& e) {
    if (e.versione) versioneFw_ = *e.versione;
    if (e.tipoReset) Label20[3]->setText(QString::number(*e.tipoReset));
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<size_t>(i);
        if (e.ingressi[k]) Label3[k]->setText(QString::number(*e.ingressi[k]));
        // For example, a relay array starting true, false paints lamp 1 red and lamp 2 black.
        if (e.rele) colora(ShapeRELE[k], (*e.rele)[k] ? kRosso : QColor(Qt::black));
    }
    if (e.flag)
        for (size_t j = 0; j < 16; ++j) colora(ShapeFLAG[j], (*e.flag)[j] ? kRosso : kGrigioScuro);
    const QColor faccia = palette().color(QPalette::Button);
    if (e.gruppoLogica >= 1 && e.gruppoLogica <= 4)
        for (size_t i = 0; i < 8; ++i) {
            if (!e.marchi[i]) continue;
            marchio(ShapeLOGICA[i], kBordiLogica[e.gruppoLogica - 1], faccia);
            ShapeLOGICA[i]->show();
        }
    if (e.riempimenti)
        for (size_t i = 0; i < 8; ++i) {
            const int r = (*e.riempimenti)[i];
            const QColor bordo = ShapeLOGICA[i]->property("bordo").value<QColor>();
            marchio(ShapeLOGICA[i], bordo, r == 2 ? QColor(Qt::black) : (r == 1 ? kRosso : faccia));
        }
}

void SERVICE::LEGGI_RISPOSTE_ANALISI(const QString& frame) {
    // The box's current text is passed so the decoder ignores frames from any module other than
    // the one typed.
    applicaAnalisi(service::LEGGI_RISPOSTE_ANALISI(analisi_, Text33->text(), frame));
}

// A short message sets the lamp table's relay columns 9 to 16 for every row of the sender, using
// bit n-1 for relay n. A relay byte of 0x05 lights relays 1 and 3 red and leaves the rest light
// grey.
void SERVICE::SERVIS_DUE(const buslink::ReceivedFrame& frame) {
    const std::optional<MessaggioBreve> m = LEGGI_MESSAGGIO_BREVE(frame.speciale);
    if (!m) return;
    const auto righe = moduliDelMittente_.constFind(m->indirizzo.toUpper());
    if (righe != moduliDelMittente_.constEnd())
        for (int riga : *righe)
            for (int n = 1; n <= 8; ++n) {
                StatoSpia& s = spie_[static_cast<size_t>(riga)][static_cast<size_t>(8 + n)];
                s.colore = ((m->rele >> (n - 1)) & 1) ? kRosso : kGrigioChiaro;
                mostraSpia(riga, 8 + n);
            }
    // Case is ignored because the box and the sender may differ in hex letter case.
    if (analisi_.modulo.isEmpty() || m->indirizzo.compare(analisi_.modulo, Qt::CaseInsensitive) != 0) return;
    for (size_t i = 0; i < 8; ++i) colora(ShapeRELE[i], ((m->rele >> i) & 1) ? kRosso : QColor(Qt::black));
    // A running analysis reads the logic itself; reads started here would move its step.
    if (!Check3->isChecked() || analisiInCorso_) return;
    // The queue replaces any earlier one, so a new short message restarts the logic reads from the
    // first.
    codaLogica_ = RICHIESTE_LOGICA(serieAnalisi_, analisi_.modulo);
    // The reads go on from timer ticks, outside the receive path's dispatch.
    if (!codaLogica_.empty()) TimerLogica->start();
}

// Sends one queued logic read per tick, setting its step first. The queue is dropped when it is
// empty or an analysis has started, since a running analysis owns the step.
void SERVICE::prossimaLetturaLogica() {
    if (codaLogica_.empty() || analisiInCorso_) {
        codaLogica_.clear();
        return;
    }
    const RichiestaAnalisi r = codaLogica_.front();
    codaLogica_.erase(codaLogica_.begin());
    analisi_.passo = r.passo;
    // A frame not sent is said in a box that waits: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    if (!inviaServizio(r.frame)) {
        if (finestra) codaLogica_.clear();
        return;
    }
    // The next read follows after another 500 ms, so the reply to this one is decoded under its
    // own step first.
    if (!codaLogica_.empty()) TimerLogica->start();
}

} // namespace service
