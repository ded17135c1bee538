// The traffic panes of the service window: four panes, each following one traffic list by kind,
// appending every 300 ms what arrived since, narrowed to the senders typed in its boxes.

#include "service/service_window.h"
#include "service/traffic_viewer.h"

#include "buslink/bus_port.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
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

constexpr int kTipoIniziale[kNumeroRiquadri] = {0, 9, 2, 1};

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
        RichTextBox[p] = new QPlainTextEdit(Frame12);
        RichTextBox[p]->setObjectName(QStringLiteral("RichTextBox%1").arg(p + 1));
        RichTextBox[p]->setReadOnly(true);
        // A pane only grows: it keeps no undo history of what it appended.
        RichTextBox[p]->setUndoRedoEnabled(false);
        RichTextBox[p]->setLineWrapMode(QPlainTextEdit::NoWrap);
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
    RichTextBox[p]->clear();
}

void SERVICE::AGGIORNA_RIQUADRO(int p) {
    Timer5->start();
    const int tipo = Combo2[p]->currentIndex();
    const buslink::TrafficList* lista = LISTA_TRAFFICO(tipo);
    if (!lista) return;
    std::array<QString, kFiltriPerRiquadro> codici;
    for (int f = 0; f < kFiltriPerRiquadro; ++f) codici[f] = Text80[p][f]->text();
    const RigheDaLeggere r = RIGHE_NUOVE(PROSSIMA_RIGA[p], *lista);
    const int h = INIZIO_MITTENTE(tipo);
    QTextCharFormat normale;
    normale.setForeground(RichTextBox[p]->palette().color(QPalette::Text));
    QTextCharFormat rosso;
    rosso.setForeground(QColor(255, 0, 0));
    // The new lines go in as one text; then each sender's four characters turn red.
    QString testo;
    std::vector<std::pair<int, int>> mittenti;  // where each sender starts in testo, and its length
    for (double i = r.da; i <= r.a; ++i) {
        const QString riga = lista->item(i);
        if (riga.isEmpty() || !FILTRA_RIGA_LOG(riga, tipo, codici)) continue;
        // Lines end in CR LF: the pane breaks them at the LF alone.
        const QString linea = QString(riga).remove(QLatin1Char('\r'));
        const int lunghezza = std::clamp(static_cast<int>(linea.size()) - (h - 1), 0, 4);
        if (lunghezza > 0) mittenti.emplace_back(static_cast<int>(testo.size()) + h - 1, lunghezza);
        testo += linea;
    }
    if (testo.isEmpty()) {
        PROSSIMA_RIGA[p] = r.prossima;
        return;
    }
    QTextCursor cursore(RichTextBox[p]->document());
    cursore.movePosition(QTextCursor::End);
    const int inizio = cursore.position();
    cursore.beginEditBlock();
    cursore.insertText(testo, normale);
    for (const auto& [da, lunghezza] : mittenti) {
        cursore.setPosition(inizio + da);
        cursore.setPosition(inizio + da + lunghezza, QTextCursor::KeepAnchor);
        cursore.setCharFormat(rosso);
    }
    cursore.endEditBlock();
    PROSSIMA_RIGA[p] = r.prossima;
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
    for (QPlainTextEdit* t : RichTextBox) t->clear();
}

void SERVICE::Command20_Click() { Timer5->stop(); }

void SERVICE::Command21_Click() { Timer5->start(); }

} // namespace service
