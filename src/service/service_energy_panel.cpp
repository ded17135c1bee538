// The energy panel of the service window: three energy meters polled one cell a second (grid
// supply, panel production and the raw byte of each), every reading shown as a bar and a figure,
// and a free bar that shows a typed number.

#include "service/service_window.h"

#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "service/panel_boxes.h"
#include "service/service_analysis.h"
#include "service/service_requests.h"
#include "store/texts_extra.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace service {

namespace {

const QString kKw = QStringLiteral("KW");

QString nomeIndice(const char* nome, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i); }


QProgressBar* barra(const QString& nome, QWidget* padre, double l, double t, double w, double h) {
    auto* b = new QProgressBar(padre);
    b->setObjectName(nome);
    b->setOrientation(Qt::Vertical);
    b->setRange(0, 255);
    b->setValue(0);
    b->setTextVisible(false);
    platform::placeTwips(b, l, t, w, h);
    return b;
}

} // namespace

void SERVICE::costruisciEnergia() {
    // One column per meter: its box on top, then its grid-supply, production and raw-byte bars
    // (bar b sits in column b % 3, row b / 3), each with its figure underneath.
    constexpr double kSinistra = 600, kColonna = 5200, kRiga = 3000, kAltoBarre = 1900;
    auto* Label34 = new QLabel(store::TESTO_EXTRA(store::EXTRA_ENERGIA_SOGLIE), Frame16);
    Label34->setObjectName(QStringLiteral("Label34"));
    platform::placeTwips(Label34, kSinistra, 200, 15000, 300);
    const char* colonne[3] = {"Label26", "Label27", "Label28"};
    for (int c = 0; c < 3; ++c) {
        const double l = kSinistra + kColonna * c;
        auto* e = new QLabel(store::TESTO_EXTRA(store::EXTRA_ENERGIA_COLONNA).arg(c + 1), Frame16);
        e->setObjectName(QLatin1String(colonne[c]));
        e->setWordWrap(true);
        platform::placeTwips(e, l, 700, 4800, 500);
        auto* t = new platform::TextBox(nomeIndice("Text13", c), Frame16);
        t->setText(QStringLiteral("FA0%1").arg(c + 1));
        platform::placeTwips(t, l, 1300, 1400, 360);
        Text13[static_cast<std::size_t>(c)] = t;
    }
    for (int b = 0; b < 9; ++b) {
        const double l = kSinistra + kColonna * (b % 3) + 1500.0 * (b / 3);
        ProgressBar1[static_cast<std::size_t>(b)] = barra(nomeIndice("ProgressBar1", b), Frame16, l, kAltoBarre, 600, kRiga * 2);
        auto* e = new QLabel(kKw, Frame16);
        e->setObjectName(nomeIndice("Label29", b));
        platform::placeTwips(e, l - 200, kAltoBarre + kRiga * 2 + 100, 1200, 300);
        Label29[static_cast<std::size_t>(b)] = e;
    }
    const double lLibera = kSinistra + kColonna * 3 + 200;
    ProgressBar1[9] = barra(QStringLiteral("ProgressBar1(9)"), Frame16, lLibera, kAltoBarre, 600, kRiga * 2);
    Text15 = new platform::TextBox(QStringLiteral("Text15"), Frame16);
    platform::placeTwips(Text15, lLibera - 200, kAltoBarre + kRiga * 2 + 100, 1000, 360);

    Timer6->setTimerType(Qt::PreciseTimer);
    connect(Timer6, &QTimer::timeout, this, &SERVICE::Timer6_Timer);
    connect(Command25, &QPushButton::clicked, this, &SERVICE::Command25_Click);
    connect(Text15, &QLineEdit::textChanged, this, &SERVICE::Text15_Change);
}

int SERVICE::contatoreNonValido() {
    for (int c = 0; c < 3; ++c) {
        const QString testo = Text13[static_cast<std::size_t>(c)]->text();
        if (MODULO_VALIDO(testo)) continue;
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ENERGIA_CONTATORE).arg(c + 1).arg(testo));
        return c;
    }
    return -1;
}

void SERVICE::Command25_Click() {
    NASCONDI_PANNELLI();
    Frame16->show();
    // Each tick asks a real module: a mistyped meter would be asked as some other module, and
    // off line the requests would go nowhere without a word.
    if (contatoreNonValido() >= 0) return;
    if (!rottaAlBusAperta()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO));
        return;
    }
    Timer6->start();
}

void SERVICE::Timer6_Timer() {
    // Stopped while the request goes out: a message about it must not be followed by more ticks.
    Timer6->stop();
    if (contatoreNonValido() >= 0) return;
    const int passo = PASSO_ENERGIA_SUCCESSIVO(passoEnergia_);
    const SlotEnergia& s = SLOT_ENERGIA(passo);
    const QString contatore = Text13[static_cast<std::size_t>(s.contatore)]->text().toUpper();
    if (!inviaServizio(FRAME_CELLA(contatore, QLatin1String(s.cella)))) return;
    passoEnergia_ = passo;
    // The window may have hidden the panel while the frame was written.
    if (!Frame16->isHidden()) Timer6->start();
}

void SERVICE::aggiornaEnergia(const RispostaEeprom& r) {
    if (Frame16->isHidden()) return;
    const std::array<QString, 3> contatori{Text13[0]->text(), Text13[1]->text(), Text13[2]->text()};
    if (!RISPOSTA_DEL_PASSO(passoEnergia_, r.modulo, contatori)) return;
    const SlotEnergia& s = SLOT_ENERGIA(passoEnergia_);
    ProgressBar1[static_cast<std::size_t>(s.barra)]->setValue(r.decimale);
    Label29[static_cast<std::size_t>(s.barra)]->setText(
        TESTO_ENERGIA(passoEnergia_, r.decimale, QLocale::system().decimalPoint().at(0)));
}

void SERVICE::Text15_Change() {
    // The bar's range is 0 to 255: a number outside it stands at the nearer end.
    const double v = std::clamp(conversions::VALORE_NUMERICO(Text15->text()), 0.0, 255.0);
    ProgressBar1[9]->setValue(static_cast<int>(std::floor(v)));
}

} // namespace service
