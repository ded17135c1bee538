#include "lighting/dali.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "lighting/lighting_core.h"
#include "links/point_updates.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/opening.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "project/module_save.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "shell/seriale.h"
#include "store/entry_check.h"
#include "store/module_buffer.h"
#include "store/module_snapshot.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <algorithm>

#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <set>

using store::TESTOL;

namespace lighting {

namespace {

const QColor kGrigio(0xE0, 0xE0, 0xE0);
const QColor kRosso(0xFF, 0, 0);

const QString kTitoloComando = QStringLiteral("                        COMANDO              DALI           ");
const QString kDomandaAlimentati = QStringLiteral("Tulli i corpi illuminanti devono essere collegatI e alimentati.");

bool rossa(const QLabel* l) { return l && l->palette().color(QPalette::Window) == kRosso; }

} // namespace

RigaLampada::RigaLampada(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    platform::setBackground(this, kGrigio);
}

void RigaLampada::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    emit premuta(event->button());
}

void RigaLampada::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

DALI::Tempi& DALI::tempi() {
    static Tempi t;
    return t;
}

DALI::DALI() {
    setObjectName(QStringLiteral("DALI"));
    setWindowTitle(QStringLiteral("DALI"));
    setFixedSize(platform::tw(16400), platform::tw(18000));

    frame1_ = new platform::Panel(QStringLiteral("Frame1"), this, QColor(0xC0, 0xC0, 0xC0));
    frame1_->setAutoFillBackground(true);
    platform::placeTwips(frame1_, 120, 120, 11000, 17000);
    auto* titolo = new QLabel(QStringLiteral("LAMPADE DALI"), frame1_);
    titolo->setObjectName(QStringLiteral("Label1"));
    platform::placeTwips(titolo, 240, 200, 4000, 300);
    auto* titoloLista = new QLabel(QStringLiteral("Nomi ingressi disponibili"), frame1_);
    titoloLista->setObjectName(QStringLiteral("Label3"));
    platform::placeTwips(titoloLista, 5400, 200, 5000, 300);
    list3_ = new QListWidget(frame1_);
    list3_->setObjectName(QStringLiteral("List3"));
    platform::placeTwips(list3_, 5400, 600, 5200, 9000);
    connect(list3_, &QListWidget::itemClicked, this, &DALI::List3_Click);

    command1_ = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("ATTIVA SCANSIONE DALI"), frame1_);
    platform::placeTwips(command1_, 5400, 10000, 5200, 600);
    // The scan hides the lamp frame but keeps the button's place: it sits outside it.
    command1_->setParent(this);
    platform::placeTwips(command1_, 5520, 10800, 5200, 600);
    connect(command1_, &QPushButton::clicked, this, &DALI::Command1_Click);

    shape3_ = new platform::Shape(QStringLiteral("Shape3"), this, Qt::blue);
    platform::placeTwips(shape3_, 120, 17600, 10, 300);
    label4_ = new QLabel(QStringLiteral("Attendere scansione in corso      Blocchi rimanenti"), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    platform::placeTwips(label4_, 120, 17200, 6000, 300);
    label5_ = new QLabel(QString::number(kPassiScansione), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    platform::placeTwips(label5_, 6300, 17200, 1000, 300);

    image7_ = new platform::ClickLabel(QStringLiteral("Image7"), this);
    image7_->setText(QStringLiteral("OK"));
    image7_->setFrameShape(QFrame::Box);
    platform::placeTwips(image7_, 5520, 11800, 900, 600);
    connect(image7_, &platform::ClickLabel::clicked, this, &DALI::Image7_Click);
    image1_ = new platform::ClickLabel(QStringLiteral("Image1"), this);
    image1_->setText(QStringLiteral("<"));
    image1_->setFrameShape(QFrame::Box);
    platform::placeTwips(image1_, 5520, 12600, 600, 600);
    connect(image1_, &platform::ClickLabel::clicked, this, &DALI::Image1_Click);
    auto* torna = new QLabel(QStringLiteral("Vai a menu'    precedente"), this);
    torna->setObjectName(QStringLiteral("Label6"));
    platform::placeTwips(torna, 6300, 12700, 4000, 300);

    // The scan's steps and the blink keep their pace: a coarse timer's ticks may come up to 5 %
    // early each, which adds up over a scan's steps and a blink's frames.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &DALI::Timer1_Timer);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setTimerType(Qt::PreciseTimer);
    connect(timer2_, &QTimer::timeout, this, &DALI::Timer2_Timer);
}

void DALI::Form_Load() {
    const platform::FormGuard finestra(this);
    shape3_->hide();
    label4_->hide();
    timer1_->stop();
    codice_ = store::MODULO_CORRENTE;
    moduleeditor::MODULO_IN_EDITOR = codice_;
    try {
        store::LEGGI_MODULO(codice_);
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
        // Closed while the message was up: it takes no frames and does not show.
        if (!finestra) return;
    }
    if (store::ESITO_MODULO == QLatin1String("NUOVO_MODULO")) {
        store::SVUOTA_MODULO_NUOVO();
        shell::CARICA_PUNTI_64(QStringLiteral("DALI"));
    }
    for (int n = 1; n <= kMaxLampade; ++n) {
        const size_t i = static_cast<size_t>(n);
        nomi_[i] = i < store::NICK_PUNTI.size() ? store::NICK_PUNTI[i] : QString();
        spec_[i] = i < store::SPEC_PUNTI.size() ? store::SPEC_PUNTI[i] : QString();
        if (!nomi_[i].isEmpty()) creaRiga(n, nomi_[i]);
    }
    lettura_.SVUOTA();
    lettura_.LEGGI(codice_);
    // The dimmers whose channels the list offers, as a set: one that comes is a change too.
    lettura_.LEGGI_ELENCO(&links::MODULI_DIMMER_MULTIPLI);
    elencaCanali();
    buslink::setFrameHandler(buslink::FrameTarget::Dali, [this](const buslink::ReceivedFrame& f) { RIC(f.stringa); });
    show();
}

void DALI::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != platform::vbFormControlMenu) return;
    // The close box leaves as the back icon does: links made since the last save are lost.
    if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes) {
        Cancel = 1;
        return;
    }
    mostraCasa_ = true;
}

void DALI::Form_Unload(int&) {
    // No wait outlives the window: a count arriving later belongs to no window.
    timer1_->stop();
    timer2_->stop();
    buslink::ATTESA_DALI.clear();
    buslink::clearFrameHandler(buslink::FrameTarget::Dali);
    if (mostraCasa_) esci();
}

void DALI::esci() {
    if (ritornoAlChiamante_)
        shell::TORNA_A_EDITOR();
    else
        if (auto* home = platform::Load<shell::Form3>()) home->show();
}

RigaLampada* DALI::riga(int n) const { return n >= 1 && n <= kMaxLampade ? righe_[static_cast<size_t>(n)] : nullptr; }

bool DALI::lampeggia() const { return timer2_->isActive(); }

void DALI::creaRiga(int n, const QString& caption) {
    RigaLampada*& r = righe_[static_cast<size_t>(n)];
    if (!r) {
        r = new RigaLampada(QStringLiteral("Label2(%1)").arg(n), frame1_);
        platform::placeTwips(r, 240, 250 * n + 500, 4800, 240);
        connect(r, &RigaLampada::clicked, this, [this, n] { Label2_Click(n); });
        connect(r, &RigaLampada::premuta, this, [this, n](Qt::MouseButton b) { Label2_MouseDown(n, b); });
    }
    r->setText(caption);
    r->show();
    r->raise();
}

void DALI::togliRighe() {
    for (RigaLampada*& r : righe_) {
        if (!r) continue;
        r->hide();
        r->deleteLater();
        r = nullptr;
    }
}

bool DALI::OFFERTA_CONNESSIONE() {
    if (buslink::PORTA_BUS != 0) return true;
    const platform::FormGuard finestra(this);
    if (platform::MsgBox(TESTOL[38] + QStringLiteral("\r\n\r\n") + TESTOL[311], static_cast<int>(platform::vbYesNo) + static_cast<int>(platform::vbQuestion),
                         QStringLiteral("           T o r m a l ")) == platform::vbYes)
        shell::MOSTRA_SERIALE();
    return finestra && buslink::PORTA_BUS != 0;
}

void DALI::invia(const QString& corpo) {
    buslink::FRAME_DA_INVIARE = corpo;
    buslink::AGGIUNGI_CHECKSUM();
    buslink::INVIA_SUL_BUS();
}

void DALI::inviaConteggio() {
    codiceInAttesa_ = codice_;
    buslink::ATTESA_DALI = QStringLiteral("SI");
    invia(FRAME_DALI_CONTEGGIO());
}

bool DALI::ancoraComeLetti() {
    // A dimmer gone from the project since the load leaves nothing to undo: the save unlinks the
    // lamps that followed its channels and says how many. Any other change refuses the write: a
    // dimmer come since among those listed too, whose outputs may drive the very channels the
    // list still shows under another module's names.
    QStringList cambiati = lettura_.CAMBIATI();
    cambiati.removeIf([this](const QString& c) {
        return c.compare(codice_, Qt::CaseInsensitive) != 0 && !store::MODULO_NEL_PROGETTO(c);
    });
    if (cambiati.isEmpty()) return true;
    store::AVVISA_CAMBIATI(cambiati, store::NOME_FINESTRA(this));
    return false;
}

void DALI::elencaCanali() {
    list3_->clear();
    canali_ = links::CANALI_DIMMER_ELENCATI();
    for (const links::CanaleDimmer& c : canali_) {
        auto* item = new QListWidgetItem(c.voce.testo, list3_);
        item->setData(Qt::UserRole, c.voce.dato);
    }
}

bool DALI::canaliComeScelti() {
    QStringList cambiate;
    std::vector<size_t> lampade;
    std::optional<std::set<int>> pilotati;
    for (size_t n = 1; n <= static_cast<size_t>(kMaxLampade); ++n) {
        if (!scelte_[n] || spec_[n].isEmpty() || store::PUNTO_ANCORA_COME_ELENCATO(*scelte_[n])) continue;
        // Its dimmer gone with no other module on the channel: the save drops it, and says so.
        if (!pilotati) pilotati = links::CANALI_DIMMER_PILOTATI();
        if (!pilotati->count(spec_[n].toInt())) continue;
        lampade.push_back(n);
        const QString voce = scelte_[n]->nome.isEmpty() ? QStringLiteral("---------") : scelte_[n]->nome;
        if (!cambiate.contains(voce)) cambiate << voce;
    }
    if (lampade.empty()) return true;
    for (const size_t n : lampade) {
        spec_[n].clear();
        scelte_[n].reset();
        if (RigaLampada* r = riga(static_cast<int>(n))) r->setText(QString::number(n));
    }
    elencaCanali();
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(cambiate.join(QStringLiteral(", ")), store::NOME_FINESTRA(this)),
                     platform::vbExclamation);
    return false;
}

bool DALI::salva() {
    // The edit buffer is shared with every editor: it is filled again for this gateway, its
    // lamps put in, and saved under this gateway's code alone. The points of a new gateway take
    // the current module's code: it must be this gateway's before they are made. A count may
    // arrive while another module's editor holds the buffer: it gets it back as it was.
    if (!progetto_.ancoraAperto(this) || !ancoraComeLetti()) return false;
    try {
        if (!canaliComeScelti()) return false;
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
        return false;
    }
    const store::ModuloInModifica altro = store::ModuloInModifica::attuale();
    const struct Ripristino {
        const store::ModuloInModifica& m;
        ~Ripristino() { m.ripristina(); }
    } ripristino{altro};
    store::MODULO_CORRENTE = codice_;
    try {
        store::LEGGI_MODULO(codice_);
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
        return false;
    }
    if (store::ESITO_MODULO == QLatin1String("NUOVO_MODULO")) {
        store::SVUOTA_MODULO_NUOVO();
        shell::CARICA_PUNTI_64(QStringLiteral("DALI"));
    }
    // A channel picked from the list read at the load may have lost its module since (deleted in
    // its editor beside this window): the lamp follows no channel rather than one nobody drives.
    scollegate_ = 0;
    try {
        const std::set<int> pilotati = links::CANALI_DIMMER_PILOTATI();
        for (size_t n = 1; n <= static_cast<size_t>(kMaxLampade); ++n) {
            if (spec_[n].isEmpty() || pilotati.count(spec_[n].toInt())) continue;
            spec_[n].clear();
            ++scollegate_;
        }
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
        return false;
    }
    for (size_t n = 1; n <= static_cast<size_t>(kMaxLampade) && n < store::NICK_PUNTI.size() && n < store::SPEC_PUNTI.size(); ++n) {
        store::NICK_PUNTI[n] = nomi_[n];
        store::SPEC_PUNTI[n] = spec_[n];
    }
    if (!project::AGGIUNGI_MODIFICA_MODULO(codice_)) return false;
    lettura_.AGGIORNA();
    return true;
}

void DALI::Command1_Click() {
    const platform::FormGuard finestra(this);
    frame1_->hide();
    const bool scansione =
        platform::MsgBox(QStringLiteral("Attivando la scansione saranno rinumerati i corpi illuminanti vuoi continuare ?"),
                         platform::vbYesNo, TESTOL[263]) == platform::vbYes &&
        finestra && platform::MsgBox(kDomandaAlimentati, platform::vbYesNo, TESTOL[263]) == platform::vbYes;
    if (!finestra) return;
    if (!scansione) {
        frame1_->show();
        if (!OFFERTA_CONNESSIONE()) return;
        inviaConteggio();
        return;
    }
    if (!OFFERTA_CONNESSIONE()) {
        if (finestra) frame1_->show();
        return;
    }
    // The scan renumbers the gateway's lamps and the save below empties their names in this
    // window's project: with another project open, or the gateway or a dimmer changed beside,
    // neither is done, and the lamps stay shown as they were.
    if (!progetto_.ancoraAperto(this) || !ancoraComeLetti()) {
        if (finestra) frame1_->show();
        return;
    }
    // Nothing but the scan goes to the gateway until its count: a lamp's blink ends here (the
    // lamp keeps what was last written to it), and no row stays chosen.
    fermaLampeggio();
    invia(FRAME_DALI_SCANSIONE(12));
    buslink::ATTENDI_MS(500);
    if (!finestra) return;
    invia(FRAME_DALI_SCANSIONE(11));
    for (int n = 1; n <= kMaxLampade; ++n) {
        if (RigaLampada* r = riga(n)) r->clear();
        nomi_[static_cast<size_t>(n)].clear();
        spec_[static_cast<size_t>(n)].clear();
        scelte_[static_cast<size_t>(n)].reset();
    }
    salva();  // a failure has shown why; the scan goes on in the gateway all the same
    if (!finestra) return;
    shape3_->show();
    label4_->show();
    PASSI_SCANSIONE = 0;
    timer1_->setInterval(tempi().passoScansioneMs);
    timer1_->start();
    platform::placeTwips(shape3_, 120, 17600, 10, 300);
    command1_->hide();
}

void DALI::Timer1_Timer() {
    ++PASSI_SCANSIONE;
    platform::placeTwips(shape3_, 120, 17600, 80.0 * PASSI_SCANSIONE, 300);
    label5_->setText(QString::number(kPassiScansione - PASSI_SCANSIONE));
    if (PASSI_SCANSIONE >= kPassiScansione) {
        timer1_->stop();
        INTERROGA_DALI();
    }
}

void DALI::INTERROGA_DALI() {
    shape3_->hide();
    label4_->hide();
    frame1_->show();
    command1_->show();
    inviaConteggio();
}

void DALI::RIC(const QString& frame) {
    const std::optional<int> letto = CONTEGGIO_DALI(frame);
    if (!letto || codiceInAttesa_ != codice_) return;
    int conteggio = *letto;
    buslink::ATTESA_DALI.clear();
    togliRighe();
    const bool troppe = conteggio > kMaxLampade;
    if (troppe) conteggio = kMaxLampade;
    for (int n = 1; n <= kMaxLampade; ++n) {
        nomi_[static_cast<size_t>(n)] = n <= conteggio ? QString::number(n) : QString();
        spec_[static_cast<size_t>(n)].clear();
        scelte_[static_cast<size_t>(n)].reset();
        if (n <= conteggio) creaRiga(n, QString::number(n));
    }
    const platform::FormGuard finestra(this);
    salva();
    if (troppe && finestra)
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_DALI_TROPPE_LAMPADE).arg(*letto), platform::vbOKOnly, TESTOL[49]);
}

void DALI::Label2_Click(int n) {
    const platform::FormGuard finestra(this);
    if (!OFFERTA_CONNESSIONE()) return;
    if (platform::MsgBox(QLatin1Char(' ') + kDomandaAlimentati, platform::vbYesNo, kTitoloComando) != platform::vbYes) return;
    if (!finestra) return;
    RigaLampada* r = riga(n);
    if (!r) return;
    if (rossa(r)) {
        FERMA_LAMPEGGIO = -1;
        platform::setBackground(r, kGrigio);
        return;
    }
    CELLA_LAMPEGGIO = 32 + n;
    FERMA_LAMPEGGIO = 0;
    timer2_->setInterval(tempi().lampeggioMs);
    timer2_->start();
    for (RigaLampada* x : righe_)
        if (x) platform::setBackground(x, kGrigio);
    platform::setBackground(r, kRosso);
}

void DALI::fermaLampeggio() {
    timer2_->stop();
    FERMA_LAMPEGGIO = 0;
    for (RigaLampada* r : righe_)
        if (r) platform::setBackground(r, kGrigio);
}

void DALI::Timer2_Timer() {
    const int lampada = CELLA_LAMPEGGIO - 32;
    if (STATO_LAMPEGGIO != QLatin1String("ON")) {
        STATO_LAMPEGGIO = QStringLiteral("ON");
        invia(FRAME_DALI_LAMPADA(lampada, true));
        return;
    }
    STATO_LAMPEGGIO = QStringLiteral("OFF");
    invia(FRAME_DALI_LAMPADA(lampada, false));
    if (FERMA_LAMPEGGIO == -1) timer2_->stop();
}

void DALI::List3_Click(QListWidgetItem* item) {
    const platform::FormGuard finestra(this);
    const int indice = item ? list3_->row(item) : -1;
    if (indice < 0 || static_cast<size_t>(indice) >= canali_.size()) return;
    const links::CanaleDimmer scelto = canali_[static_cast<size_t>(indice)];
    bool lampadaScelta = false;
    for (int n = 1; n <= kMaxLampade && !lampadaScelta; ++n) lampadaScelta = rossa(riga(n));
    if (!lampadaScelta) return;
    // The list was read at the load: its entry is taken only while the output row behind it
    // still shows it. Otherwise no lamp takes it, and the list is read again. With another
    // project open the save refuses it.
    bool comeElencato = !progetto_.aperto();
    try {
        comeElencato = comeElencato || store::PUNTO_ANCORA_COME_ELENCATO(scelto.punto);
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    if (!comeElencato) {
        elencaCanali();
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(scelto.voce.testo, store::NOME_FINESTRA(this)),
                         platform::vbExclamation);
        return;
    }
    for (int n = 1; n <= kMaxLampade; ++n) {
        RigaLampada* r = riga(n);
        if (!rossa(r)) continue;
        r->setText(QString::number(n) + QLatin1Char(' ') + scelto.voce.testo);
        spec_[static_cast<size_t>(n)] = QString::number(scelto.voce.dato);
        scelte_[static_cast<size_t>(n)] = scelto.punto;
    }
}

void DALI::Label2_MouseDown(int n, Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    const platform::FormGuard finestra(this);
    if (platform::MsgBox(QStringLiteral("Vuoi eliminare il collegamento  ?"), platform::vbYesNo, TESTOL[263]) != platform::vbYes) return;
    if (!finestra) return;
    spec_[static_cast<size_t>(n)].clear();
    scelte_[static_cast<size_t>(n)].reset();
    if (RigaLampada* r = riga(n)) r->setText(QString::number(n));
}

void DALI::Image7_Click() {
    const platform::FormGuard finestra(this);
    for (int n = 1; n <= kMaxLampade; ++n)
        if (RigaLampada* r = riga(n); r && !r->text().isEmpty()) nomi_[static_cast<size_t>(n)] = r->text();
    // A refused save has said why; the rows stay for another try.
    if (!salva() || !finestra) return;
    if (scollegate_ > 0) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_DALI_LAMPADE_SCOLLEGATE).arg(scollegate_), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    esci();
    Unload();
}

void DALI::Image1_Click() {
    const platform::FormGuard finestra(this);
    if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes || !finestra) return;
    esci();
    Unload();
}

bool APRI_DALI_IN_ATTESA(const QString& codice) {
    // The window reads the gateway into the edit buffer a module editor may hold.
    if (!moduleeditor::EDITORE_LIBERO(codice)) return false;
    if (const QPointer<DALI> aperta = platform::Loaded<DALI>(); aperta && aperta->codice() != codice) {
        // One window edits one gateway. The one open is left as by its close box, but the
        // window waiting here, not the home window, comes back afterwards.
        if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes) return false;
        if (aperta && !aperta->Unload()) return false;
    }
    store::MODULO_CORRENTE = codice;
    store::TIPO_MODULO = codice.mid(4, 2);
    const bool giaAperta = platform::Loaded<DALI>() != nullptr;
    const QPointer<DALI> w = platform::Load<DALI>();
    if (!w || !w->isLoaded()) return false;
    w->ritornaAlChiamante();
    if (giaAperta) {
        w->show();
        w->raise();
    }
    const auto finito = [&w] { return !w || !w->isLoaded() || platform::runEnded(); };
    while (!finito()) platform::waitUntil(60000, finito);
    return true;
}

} // namespace lighting
