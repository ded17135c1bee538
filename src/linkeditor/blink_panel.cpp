/*
 * Builds the link editor's blink panel and converts between its 32 drawn steps and the link's
 * stored blink bytes. Opening through Command_lampeggia first asks the coordinator to close the
 * other panels. It then draws the mask the shell computes from the current link: 32 steps for
 * newer modules, 16 for older ones. Closing packs the drawn steps back into
 * links::LINK_STGIU..LINK_TSU or, for an older indicator, into the LINK_TEMPO_* fields, then
 * refreshes lampeggia_ and the summary. Each step's state lives only in which of two hidden
 * template pictures its label shows, and a 200 ms timer replays the cycle on Image1.
 */
#include "linkeditor/blink_panel.h"

#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace linkeditor {

namespace {

const QColor kGrigio(192, 192, 192);

// Draws a 300×432 twip step picture on dark grey with a 2-pixel margin: a high step fills the
// upper half yellow, a low step a blue strip in the bottom quarter.
QPixmap disegnaPasso(bool alto) {
    QPixmap p(platform::tw(300), platform::tw(432));
    p.fill(QColor(64, 64, 64));
    QPainter g(&p);
    const int h = p.height(), w = p.width();
    if (alto) g.fillRect(2, 2, w - 4, h / 2, QColor(255, 220, 0));
    else g.fillRect(2, h - h / 4, w - 4, h / 4 - 2, QColor(40, 90, 200));
    return p;
}

// A point generation of "NUO" selects 32 steps and the four-byte storage; anything else gives the
// 16-step path.
bool nuovaGenerazione() { return store::GENERAZIONE_PUNTO == QLatin1String("NUO"); }

} // namespace

PannelloLampeggio::PannelloLampeggio(CoordinatorePannelli& coordinatore, QWidget* parent)
    : PannelloApribile(parent), coordinatore_(coordinatore) {
    setObjectName(QStringLiteral("PannelloLampeggio"));
    platform::placeTwips(this, 0, 0, 9780, 5500);

    // The summary row of the parameter box.
    label1A_ = creaRiga(QStringLiteral("Frame12"), QStringLiteral("Label28"), QStringLiteral("Lampeggia"),
                        QStringLiteral("Command_lampeggia"), QStringLiteral("Label1A"));
    // Check9 sits on the summary row itself, beside the button, not inside the panel.
    check9_ = new QCheckBox(riga_);
    check9_->setObjectName(QStringLiteral("Check9"));
    platform::placeTwips(check9_, 3150, 100, 400, 300);
    impostaRiassunto(false);

    // The panel.
    cornice_ = new platform::Panel(QStringLiteral("Frame_lampeggio"), this, kGrigio);
    platform::placeTwips(cornice_, 0, 700, 9780, 4788);
    label1_ = etichetta(cornice_, QStringLiteral("Label1"), QStringLiteral("Ciclo  di lampeggio del RELE o del LED"), 96, 300,
                        9000, 400);
    shape1_ = new platform::Shape(QStringLiteral("Shape1"), cornice_, Qt::black, false);
    platform::placeTwips(shape1_, 48, 864, 9756, 528);
    imageAlto_ = new platform::ClickLabel(QStringLiteral("ImageALTO"), cornice_);
    imageAlto_->setPixmap(disegnaPasso(true));
    imageAlto_->hide();
    imageBasso_ = new platform::ClickLabel(QStringLiteral("ImageBASSO"), cornice_);
    imageBasso_->setPixmap(disegnaPasso(false));
    imageBasso_->hide();
    for (int k = 0; k < 32; ++k) {
        image6_[k] = new platform::ClickLabel(QStringLiteral("Image6(%1)").arg(k), cornice_);
        platform::placeTwips(image6_[k], 96 + 300 * k, 912, 300, 432);
        // Every step starts as a copy of the high picture, so a panel that has never been drawn
        // reads as steady.
        image6_[k]->setPixmap(imageAlto_->pixmap());
        connect(image6_[k], &platform::ClickLabel::clicked, this, [this, k] { Image6_Click(k); });
    }
    auto* fisso = platform::makeButton(QStringLiteral("Command3"), QStringLiteral("FISSO"), cornice_);
    platform::placeTwips(fisso, 96, 1700, 2400, 450);
    auto* base = platform::makeButton(QStringLiteral("Command2"), QStringLiteral("LAMPEGGIO BASE"), cornice_);
    platform::placeTwips(base, 2700, 1700, 2400, 450);
    etichetta(cornice_, QStringLiteral("Label32"), QStringLiteral("Simulazione"), 96, 2700, 1800, 300);
    image1_ = new QLabel(cornice_);
    image1_->setObjectName(QStringLiteral("Image1"));
    platform::placeTwips(image1_, 2000, 2500, 600, 600);
    platform::setBackground(image1_, QColor(255, 230, 0));
    shape2_ = new platform::Shape(QStringLiteral("Shape2"), cornice_, QColor(255, 0, 0));
    platform::placeTwips(shape2_, 96, 1380, 300, 60);
    cornice_->hide();

    connect(bottone_, &QPushButton::clicked, this, &PannelloLampeggio::Command_lampeggia_Click);
    connect(fisso, &QPushButton::clicked, this, &PannelloLampeggio::Command3_Click);
    connect(base, &QPushButton::clicked, this, &PannelloLampeggio::Command2_Click);
    // A box set from code runs its handler as a click does.
    connect(check9_, &QCheckBox::toggled, this, &PannelloLampeggio::Check9_Click);

    // Runs from construction onward, also while the panel is closed; each tick shows one step.
    timer100_ = new QTimer(this);
    timer100_->setObjectName(QStringLiteral("Timer100"));
    timer100_->setInterval(200);
    connect(timer100_, &QTimer::timeout, this, &PannelloLampeggio::Timer100_Timer);
    timer100_->start();

    coordinatore_.registraLampeggio(this);
    coordinatore_.registra(this);
}

// Copies of one QPixmap share its cacheKey, so a label set from imageAlto_'s picture compares
// equal; an index outside 0..31 reads as low.
bool PannelloLampeggio::passoAlto(int k) const {
    return k >= 0 && k < 32 && image6_[k]->pixmap().cacheKey() == imageAlto_->pixmap().cacheKey();
}

void PannelloLampeggio::imposta(int k, bool alto) {
    image6_[k]->setPixmap(alto ? imageAlto_->pixmap() : imageBasso_->pixmap());
}

PassiLampeggio PannelloLampeggio::passi() const {
    PassiLampeggio p{};
    for (int k = 0; k < 32; ++k) p[static_cast<size_t>(k)] = passoAlto(k);
    return p;
}

// lampeggia_ becomes true when any of the first `quanti` steps is low, so an all-high cycle counts
// as steady.
void PannelloLampeggio::statoDaiPassi(int quanti) {
    lampeggia_ = LAMPEGGIA(passi(), quanti);
}

void PannelloLampeggio::impostaRiassunto(bool lampeggia) {
    scriviRiassunto(label1A_, lampeggia, QStringLiteral("Con lampeggio"), QStringLiteral("Nessun lampeggio"));
}

// Steps from m.disegnati on are hidden but still set, so an older link's steps 17..32 keep the
// pictures the mask carried over from the previous drawing.
void PannelloLampeggio::disegna(const Maschera& m) {
    platform::placeTwips(shape1_, 48, 864, m.larghezzaCornice, 528);
    for (int k = 0; k < 32; ++k) {
        image6_[k]->setVisible(k < m.disegnati);
        imposta(k, m.passi[static_cast<size_t>(k)]);
    }
}

void PannelloLampeggio::Command_lampeggia_Click() {
    coordinatore_.chiudiAltri(this);
    if (invertiTag()) {
        cornice_->show();
        if (TIPOLOGIA_UTILIZZATORE == QLatin1String("SPIA")) label1_->setText(store::TESTOL[466]);
        else if (TIPOLOGIA_UTILIZZATORE == QLatin1String("RELE")) label1_->setText(store::TESTOL[465]);
        // The shell's mask indicators draw the stored steps (they also set a steady cycle's
        // bytes to "255" in the link).
        if (nuovaGenerazione()) {
            // PASSI_LAMPEGGIO also bounds the simulation timer's counter.
            PASSI_LAMPEGGIO = 32;
            disegna(MASCHERA_32_DAL_LINK());
        } else {
            PASSI_LAMPEGGIO = 16;
            disegna(MASCHERA_16_DAL_LINK(TIPOLOGIA_UTILIZZATORE, passi()));
        }
        return;
    }
    cornice_->hide();
    if (nuovaGenerazione()) {
        // Steps are packed eight per byte, first step in the top bit: H H L L H H L L gives
        // 0b11001100 = 204; four all-high bytes are stored as four "0".
        const Lampeggio32 b = PACCHETTA_32(passi());
        links::LINK_STGIU = b.stgiu;
        links::LINK_STSU = b.stsu;
        links::LINK_TGIU = b.tgiu;
        links::LINK_TSU = b.tsu;
        statoDaiPassi(32);
    } else if (TIPOLOGIA_UTILIZZATORE == QLatin1String("SPIA")) {
        const Lampeggio16 b = PACCHETTA_16(passi());
        links::LINK_TEMPO_ON1 = b.on1;
        links::LINK_TEMPO_ON2 = b.on2;
        links::LINK_TEMPO_OFF1 = b.off1;
        links::LINK_TEMPO_OFF2 = b.off2;
        statoDaiPassi(16);
    }
    impostaRiassunto(lampeggia_);
}

void PannelloLampeggio::Image6_Click(int Index) {
    if (Index < 0 || Index >= 32) return;
    // Flips one step, then recomputes the blink state over all 32 steps.
    imposta(Index, !passoAlto(Index));
    statoDaiPassi(32);
    impostaRiassunto(lampeggia_);
}

void PannelloLampeggio::Command3_Click() {
    for (int k = 0; k < 32; ++k) imposta(k, true);
    lampeggia_ = false;
    impostaRiassunto(false);
}

void PannelloLampeggio::Command2_Click() {
    // k % 4 < 2 gives high, high, low, low repeated, which is eight on-off periods over the 32
    // steps.
    for (int k = 0; k < 32; ++k) imposta(k, k % 4 < 2);
    lampeggia_ = true;
    impostaRiassunto(true);
}

void PannelloLampeggio::Check9_Click() {
    // Any toggle closes every open panel, and the summary follows the box.
    coordinatore_.chiudiTutti();
    impostaRiassunto(check9_->isChecked());
}

void PannelloLampeggio::Timer100_Timer() {
    // The counter wraps after PASSI_LAMPEGGIO steps; while that is 0, before the first opening,
    // the counter is reset on every tick and step 0 is replayed.
    if (contatore_ > PASSI_LAMPEGGIO - 1) contatore_ = 0;
    image1_->setVisible(passoAlto(contatore_));
    ++contatore_;
    // The red marker goes under the step just shown: after step 0 the counter is 1, and 300·1 −
    // 204 = 96 twips, the left edge of Image6(0).
    platform::placeTwips(shape2_, 300 * contatore_ - 204, 1380, 300, 60);
}

} // namespace linkeditor
