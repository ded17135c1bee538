// The traffic panes of the service window: four panes, each following one traffic list by kind,
// appending every 300 ms what arrived since, narrowed to the senders typed in its boxes.

#include "service/service_window.h"
#include "service/traffic_viewer.h"

#include "buslink/bus_port.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace service {

namespace {

// A kind list that tells when it is opened.
class ComboTipi : public QComboBox {
public:
    ComboTipi(QWidget* parent, std::function<void()> aperto) : QComboBox(parent), aperto_(std::move(aperto)) {}
    void showPopup() override {
        aperto_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> aperto_;
};

// Draws a pane's row: the text in the window-text colour, the senders in red. Only the rows
// on screen are drawn, so a refresh costs the lines it appends, not the pane's length.
class DisegnoRiga : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* righe = qobject_cast<const RigheRiquadro*>(index.model());
        if (!righe) return;
        const RigaRiquadro& riga = righe->riga(index.row());
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QStyle* stile = opt.widget ? opt.widget->style() : QApplication::style();
        stile->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const bool scelta = opt.state.testFlag(QStyle::State_Selected);
        const QColor normale = opt.palette.color(scelta ? QPalette::HighlightedText : QPalette::Text);
        const QColor rosso(255, 0, 0);
        const QFontMetricsF fm(opt.font);
        painter->save();
        painter->setFont(opt.font);
        QPointF punto(opt.rect.left() + kMargine, opt.rect.top() + fm.ascent());
        int fatto = 0;
        const auto pezzo = [&](int fino, const QColor& colore) {
            if (fino <= fatto) return;
            const QString t = riga.fonte.mid(fatto, fino - fatto);
            painter->setPen(colore);
            painter->drawText(punto, t);
            punto.rx() += fm.horizontalAdvance(t);
            fatto = fino;
        };
        for (const TrattoRosso& r : riga.rossi) {
            pezzo(r.da, normale);
            pezzo(r.da + r.lunghezza, rosso);
        }
        pezzo(static_cast<int>(riga.lunghezza), normale);
        painter->restore();
    }

    // Every row as high as a text line and as wide as the pane's longest row, so the pane
    // scrolls sideways to a long line's end.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* righe = qobject_cast<const RigheRiquadro*>(index.model());
        const QFontMetrics fm(option.font);
        const int larghezza = righe ? fm.horizontalAdvance(righe->piuLunga()) : 0;
        return {larghezza + 2 * kMargine, fm.lineSpacing()};
    }

private:
    static constexpr int kMargine = 4;
};

constexpr int kTipoIniziale[kNumeroRiquadri] = {0, 9, 2, 1};

// A row's width in the pane's font, from each character's advance: measuring every appended
// line as a whole string would cost a refresh more than all the rest of it.
RigheRiquadro::Misura misuraNelFont(const QFont& font) {
    const QFontMetricsF fm(font);
    std::array<qreal, 256> avanzamenti{};
    for (int c = 0; c < 256; ++c) avanzamenti[static_cast<size_t>(c)] = fm.horizontalAdvance(QChar(c));
    const qreal altri = fm.maxWidth();
    return [avanzamenti, altri](QStringView testo) {
        qreal l = 0;
        for (const QChar c : testo) l += c.unicode() < 256 ? avanzamenti[c.unicode()] : altri;
        return l;
    };
}

} // namespace

void SERVICE::costruisciTraffico() {
    auto* titolo = new QLabel(QStringLiteral("STRINGHE RICEVUTE"), Frame12);
    titolo->setObjectName(QStringLiteral("LabelTitoloTraffico"));
    platform::placeTwips(titolo, 200, 0, 4000, 300);
    const double left[kNumeroRiquadri] = {100, 6700, 13300, 100};
    const double top[kNumeroRiquadri] = {644, 644, 644, 4500};
    const double width[kNumeroRiquadri] = {6500, 6500, 6500, 9900};
    for (int p = 0; p < kNumeroRiquadri; ++p) {
        Combo2[p] = new ComboTipi(Frame12, [this, p] { tipoAperto(p); });
        Combo2[p]->setObjectName(QStringLiteral("Combo2(%1)").arg(p));
        platform::placeTwips(Combo2[p], left[p], top[p] - 340, 3000, 320);
        // A pane holds as many rows as a traffic list keeps lines.
        righeRiquadro[p] = new RigheRiquadro(buslink::TrafficList::kMaxLines, this);
        RichTextBox[p] = new QListView(Frame12);
        RichTextBox[p]->setObjectName(QStringLiteral("RichTextBox%1").arg(p + 1));
        RichTextBox[p]->setModel(righeRiquadro[p]);
        righeRiquadro[p]->misuraCon(misuraNelFont(RichTextBox[p]->font()));
        RichTextBox[p]->setItemDelegate(new DisegnoRiga(RichTextBox[p]));
        RichTextBox[p]->setUniformItemSizes(true);
        RichTextBox[p]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        RichTextBox[p]->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        platform::placeTwips(RichTextBox[p], left[p], top[p], width[p], 3500);
        for (int f = 0; f < kFiltriPerRiquadro; ++f) {
            const int indice = 10 * p + 11 + f;
            auto* didascalia = new QLabel(QStringLiteral("Filtra (codice,in,valore)"), Frame12);
            didascalia->setObjectName(QStringLiteral("Text14(%1)").arg(indice));
            platform::placeTwips(didascalia, 10400 + 3000.0 * p, 8200 + 400.0 * f, 1900, 360);
            Text80[p][f] = new QLineEdit(Frame12);
            Text80[p][f]->setObjectName(QStringLiteral("Text80(%1)").arg(indice));
            platform::placeTwips(Text80[p][f], 12300 + 3000.0 * p, 8200 + 400.0 * f, 800, 360);
        }
        connect(Combo2[p], &QComboBox::activated, this, [this, p] { AGGIORNA_RIQUADRO(p); });
    }
    Command18 = platform::makeButton(QStringLiteral("Command18"), QStringLiteral("CLEAR"), Frame12);
    Command20 = platform::makeButton(QStringLiteral("Command20"), QStringLiteral("PAUSA"), Frame12);
    Command21 = platform::makeButton(QStringLiteral("Command21"), QStringLiteral("PLAY"), Frame12);
    platform::placeTwips(Command18, 100, 10500, 1400, 450);
    platform::placeTwips(Command20, 1600, 10500, 1400, 450);
    platform::placeTwips(Command21, 3100, 10500, 1400, 450);
    Label25_0 = new QLabel(Frame12);
    Label25_0->setObjectName(QStringLiteral("Label25(0)"));
    platform::placeTwips(Label25_0, 4700, 10500, 4000, 450);
    Label25_2 = new QLabel(Frame12);
    Label25_2->setObjectName(QStringLiteral("Label25(2)"));
    platform::placeTwips(Label25_2, 8800, 10500, 11000, 450);
    connect(Command18, &QPushButton::clicked, this, &SERVICE::Command18_Click);
    connect(Command20, &QPushButton::clicked, this, &SERVICE::Command20_Click);
    connect(Command21, &QPushButton::clicked, this, &SERVICE::Command21_Click);
}

void SERVICE::apriTraffico() {
    PROSSIMA_RIGA.fill(1);
    for (int p = 0; p < kNumeroRiquadri; ++p) {
        Combo2[p]->clear();
        Combo2[p]->addItems(VOCI_TIPI_TRAFFICO());
        Combo2[p]->setCurrentIndex(kTipoIniziale[p]);
        AGGIORNA_RIQUADRO(p);
    }
}

void SERVICE::tipoAperto(int p) {
    Timer5->stop();
    PROSSIMA_RIGA[p] = 1;
    righeRiquadro[p]->svuota();
}

void SERVICE::AGGIORNA_RIQUADRO(int p) {
    Timer5->start();
    const int tipo = Combo2[p]->currentIndex();
    const buslink::TrafficList* lista = LISTA_TRAFFICO(tipo);
    if (!lista) return;
    std::array<QString, kFiltriPerRiquadro> codici;
    for (int f = 0; f < kFiltriPerRiquadro; ++f) codici[f] = Text80[p][f]->text();
    const RigheDaLeggere r = RIGHE_NUOVE(PROSSIMA_RIGA[p], *lista);
    std::vector<QString> passate;
    if (r.da <= r.a) passate.reserve(static_cast<size_t>(r.a - r.da + 1));
    for (double i = r.da; i <= r.a; ++i) {
        QString riga = lista->item(i);
        if (!riga.isEmpty() && FILTRA_RIGA_LOG(riga, tipo, codici)) passate.push_back(std::move(riga));
    }
    PROSSIMA_RIGA[p] = r.prossima;
    if (passate.empty()) return;
    righeRiquadro[p]->accoda(passate, INIZIO_MITTENTE(tipo));
    // The newest line in sight, as the caret at the end of the appended text shows it.
    RichTextBox[p]->scrollToBottom();
}

void SERVICE::Timer5_Timer() {
    for (int p = 0; p < kNumeroRiquadri; ++p) AGGIORNA_RIQUADRO(p);
    // The LAN state shows while the LAN is the route; once "CHIUDI " has lowered the flag, the
    // last state shown would read connected for a closed link.
    if (buslink::COLLEGATO_IN_RETE == QLatin1String("SI")) Label25_0->setText(buslink::STATO_CONNESSIONE);
    else if (!Label25_0->text().isEmpty()) Label25_0->clear();
}

void SERVICE::Command18_Click() {
    buslink::CREA_LISTE_TRAFFICO();
    for (RigheRiquadro* righe : righeRiquadro) righe->svuota();
}

void SERVICE::Command20_Click() { Timer5->stop(); }

void SERVICE::Command21_Click() { Timer5->start(); }

} // namespace service
