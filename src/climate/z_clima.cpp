/*
 * Runs the climate utility window: the installer picks a PID function, its reading and setting
 * points and its outputs, shapes the curve with the mode list and the SHIFT and GAIN sliders, sets
 * each output's ON, OFF and LIMITE thresholds, times and events, then saves or deletes the
 * function. Each pick goes through prendi, which checks the entry's row against the VociLette read
 * with its list. The save checks the picks again through vociCambiate and the module readings, and
 * on a refusal lasciaVociCambiate drops what changed. modello_ holds the function being edited;
 * its uscite table is the shared state that the threshold, time, event and drawing methods read
 * and write. Combo_PID_Click loads a function before any of these can act, and Combo_PID_DropDown
 * and the end of a save send the window back to that choice.
 */
#include "climate/z_clima.h"

#include "buslink/receive.h"
#include "climate/curve_graph.h"
#include "climate/curves.h"
#include "climate/pid_save.h"
#include "climate/pid_tempi.h"
#include "climate/pid_uscite.h"
#include "conversions/conversions.h"
#include "linkeditor/link_times.h"
#include "links/analog_sources.h"
#include "links/climate_lists.h"
#include "links/point_catalogues.h"
#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "store/point_queries.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace climate {

namespace {

using platform::placeTwips;

// Caption of the warning boxes shown for a refused pasted text and for a deletion asked without
// both points assigned.
const QString kAttenzione = QStringLiteral("A T T E N Z I O N E");
// The season button's two captions: Command3_Click swaps them as stagioneInverno_ flips, and each
// function load starts on kEstate.
const QString kEstate = QStringLiteral("Valido con FLAG23 attivo  (estate)    Premi per cambiare");
const QString kInverno = QStringLiteral("Valido con FLAG24 attivo  (inverno)    Premi per cambiare");

// A drop-down list that says when it is opened: the window is reset before another function is
// chosen.
class ComboConTendina : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called just before the popup opens; the window uses it to reset its view and widen the list.
    std::function<void()> allApertura;
    std::function<void()> allaChiusura;
    void showPopup() override {
        if (allApertura) allApertura();
        QComboBox::showPopup();
    }
    // The base class hides the popup first, so the narrowing done in allaChiusura runs once the
    // popup is gone.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (allaChiusura) allaChiusura();
    }
};

// Makes a child widget of parent, names it and places it in twips; the parent owns it through Qt's
// parent chain.
template <class W>
W* crea(QWidget* parent, const QString& nome, double left, double top, double width, double height) {
    auto* w = new W(parent);
    w->setObjectName(nome);
    placeTwips(w, left, top, width, height);
    return w;
}

// A label one standard row high (285 twips) with its text already set.
QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo, double left, double top, double width) {
    auto* l = crea<QLabel>(parent, nome, left, top, width, 285);
    l->setText(testo);
    return l;
}

// The event number a reading or setting point sends under: a PID function's number + 124.
int numeroEvento(const QString& numero) {
    // A blank or non-numeric text gives 0; a number eNumeroPid accepts is mapped through
    // codiceEvento, and any other is used as it is.
    const int n = numero.trimmed().toInt();
    return eNumeroPid(n) ? codiceEvento(n) : n;
}

// A clickable caption in a 900 by 400 twip box, used for the window's Esci and Salva icons.
platform::ClickLabel* icona(QWidget* parent, const QString& nome, const QString& testo, double left, double top) {
    auto* l = new platform::ClickLabel(nome, parent);
    l->setText(testo);
    placeTwips(l, left, top, 900, 400);
    return l;
}

// A stored SHIFT or GAIN as the save must store it: the value its slider shows. A stored number
// that is that value keeps its text ("01" stays "01"); an empty one, or one between two steps,
// becomes the value shown.
QString comeMostrato(const QString& salvato, int mostrato) {
    // Example: with the slider showing 12, a stored "12" or "012" stays as written, while "10" or
    // an empty text becomes "12". The test is numeric, so only a text that differs from the shown
    // value in form, not in value, survives.
    bool numero = false;
    const double v = salvato.trimmed().toDouble(&numero);
    return numero && v == mostrato ? salvato : QString::number(mostrato);
}

// Each item carries its entry's dato as item data, and nothing is left selected, so no entry
// counts as picked until an index is set.
void riempi(QComboBox* c, const links::Lista& voci) {
    c->clear();
    for (const links::VoceLista& v : voci) c->addItem(v.testo, v.dato);
    c->setCurrentIndex(-1);
}

} // namespace

// Builds every control at fixed twip positions and wires the handlers; lists and model data are
// filled later, by Form_Load and by the function pick.
Z_CLIMA::Z_CLIMA() {
    setObjectName(QStringLiteral("Z_CLIMA"));
    setWindowTitle(QStringLiteral("Utilità Clima"));
    placeTwips(this, 10, 10, 22900, 12000);

    Frame4 = crea<QFrame>(this, QStringLiteral("Frame4"), 60, 60, 1212, 700);
    Frame4->setStyleSheet(QStringLiteral("#Frame4 { background-color: #4A83C1; }"));
    // Opening the list resets the view and widens it; the width goes back on close, or on a pick
    // through Combo_PID_Click.
    auto* combo = crea<ComboConTendina>(Frame4, QStringLiteral("Combo_PID"), 48, 300, 1116, 315);
    combo->allApertura = [this] {
        Combo_PID_DropDown();
        larghezzaListaPid(true);
    };
    combo->allaChiusura = [this] { larghezzaListaPid(false); };
    Combo_PID = combo;
    Label8 = new platform::ClickLabel(QStringLiteral("Label8"), Frame4);
    Label8->setText(QStringLiteral("Seleziona"));
    placeTwips(Label8, 48, 40, 1116, 255);
    Image9_0 = icona(this, QStringLiteral("Image9(0)"), QStringLiteral("Esci"), 120, 10800);

    Frame21 = crea<QFrame>(this, QStringLiteral("Frame21"), 1320, 420, 21400, 11148);
    Label26 = etichetta(Frame21, QStringLiteral("Label26"), QString(), 120, 60, 6000);
    Frame19 = new GraficoCurva(Frame21);
    placeTwips(Frame19, 0, 360, 13390, 7404);

    // Left edge, in twips, of the column of point lists, event boxes and the save icon to the
    // right of the graph.
    const double destra = 13632;
    etichetta(Frame21, QStringLiteral("LabelCOM"), QStringLiteral("PUNTO DI LETTURA"), destra, 120, 3000);
    Combo_misuratori = crea<QComboBox>(Frame21, QStringLiteral("Combo_misuratori"), destra, 420, 4200, 315);
    LISTA_MISURATORI = crea<QListWidget>(Frame21, QStringLiteral("LISTA_MISURATORI"), destra, 780, 4200, 300);
    Label27_1 = etichetta(Frame21, QStringLiteral("Label27(1)"), QString(), destra + 4320, 780, 2400);
    etichetta(Frame21, QStringLiteral("LabelIMP"), QStringLiteral(" PUNTO IMPOSTATORE"), destra, 1200, 3000);
    Combo_impostatori = crea<QComboBox>(Frame21, QStringLiteral("Combo_impostatori"), destra, 1500, 4200, 315);
    LISTA_IMPOSTATORI = crea<QListWidget>(Frame21, QStringLiteral("LISTA_IMPOSTATORI"), destra, 1860, 4200, 300);
    Label40_1 = etichetta(Frame21, QStringLiteral("Label40(1)"), QStringLiteral("Codice"), destra + 4320, 1500, 900);
    Text7 = crea<QLineEdit>(Frame21, QStringLiteral("Text7"), destra + 4320, 1860, 1500, 300);
    Text7->setReadOnly(true);

    Frame1 = crea<QFrame>(Frame21, QStringLiteral("Frame1"), destra, 2300, 6000, 900);
    Text10 = crea<QLineEdit>(Frame1, QStringLiteral("Text10"), 60, 60, 5800, 600);

    Command3 = crea<QPushButton>(Frame21, QStringLiteral("Command3"), destra, 3300, 6000, 400);
    Command3->setText(kEstate);
    // Two activator lists share one place: index 0 is summer, index 1 winter, and only the current
    // season's is visible.
    for (int i = 0; i < 2; ++i) {
        LISTA_ATTIVATORI[static_cast<std::size_t>(i)] =
            crea<QListWidget>(Frame21, QStringLiteral("LISTA_ATTIVATORI(%1)").arg(i), destra, 3800, 6000, 1800);
    }
    LISTA_ATTIVATORI[1]->hide();
    // The project's command points are listed, but the window adds no activators.
    Combo_COMANDI = crea<QComboBox>(Frame21, QStringLiteral("Combo_COMANDI"), destra + 3100, 5650, 2900, 315);
    Combo_COMANDI->setEnabled(false);
    Label27_3 = etichetta(Frame21, QStringLiteral("Label27(3)"), QStringLiteral("NON ATTIVATA"), destra, 5650, 3000);
    Label27_3->setStyleSheet(QStringLiteral("color: red;"));

    etichetta(Frame21, QStringLiteral("LabelUTIL"), QStringLiteral("PUNTO UTILIZZATORE"), destra, 6000, 3000);
    LISTA_UTILIZZATORI = crea<QListWidget>(Frame21, QStringLiteral("LISTA_UTILIZZATORI"), destra, 6300, 6000, 1800);
    Text8 = crea<QLineEdit>(Frame21, QStringLiteral("Text8"), destra, 8150, 1500, 300);
    const QString suggerimento = QStringLiteral(
        "La finestra a comparsa quì sotto elencherà solo nomi che contengono il testo scritto in queto riquadro");
    Text8->setToolTip(suggerimento);
    auto* filtra = crea<QLineEdit>(Frame21, QStringLiteral("Text14"), destra + 1560, 8150, 1400, 300);
    filtra->setText(QStringLiteral("Filtra   (nome)"));
    filtra->setReadOnly(true);
    filtra->setToolTip(suggerimento);
    Combo2 = crea<QComboBox>(Frame21, QStringLiteral("Combo2"), destra + 3000, 8150, 3000, 315);

    Combo1 = crea<QComboBox>(Frame21, QStringLiteral("Combo1"), 120, 7900, 3000, 315);
    etichetta(Frame21, QStringLiteral("Label5"), QStringLiteral("SHIFT"), 3300, 7900, 800);
    Slider4 = crea<QSlider>(Frame21, QStringLiteral("Slider4"), 4100, 7900, 3500, 315);
    Slider4->setOrientation(Qt::Horizontal);
    // SHIFT is stored as four times this slider's value (Slider4_Change), so the range 0..64 gives
    // shifts 0..256 in steps of 4.
    Slider4->setRange(0, 64);
    etichetta(Frame21, QStringLiteral("Label15"), QStringLiteral("GAIN"), 7700, 7900, 800);
    Slider2 = crea<QSlider>(Frame21, QStringLiteral("Slider2"), 8500, 7900, 3000, 315);
    Slider2->setOrientation(Qt::Horizontal);
    // GAIN is stored as this slider's value itself, from 1 to 21.
    Slider2->setRange(1, 21);
    Slider2->setToolTip(QStringLiteral("%"));
    Check2 = crea<QCheckBox>(Frame21, QStringLiteral("Check2"), 11600, 7900, 900, 315);
    Check2->setText(QStringLiteral("Look"));
    Check3 = crea<QCheckBox>(Frame21, QStringLiteral("Check3"), 120, 8400, 2500, 315);
    Check3->setText(QStringLiteral("Curva climatica"));
    Combo7 = crea<QComboBox>(Frame21, QStringLiteral("Combo7"), 3300, 8400, 2500, 315);
    Combo7->setEditable(true);
    // NoInsert keeps typed text from adding items, so the list stays the units Form_Load puts in.
    Combo7->setInsertPolicy(QComboBox::NoInsert);
    Label23 = crea<QLabel>(Frame19, QStringLiteral("Label23"), 0, 24, 13404, 516);
    Label23->setMouseTracking(true);
    // With mouse tracking on, moves over this strip reach eventFilter without a button held, and
    // drive the ruler through Label23_MouseMove.
    Label23->installEventFilter(this);
    Label24 = crea<QLabel>(Frame19, QStringLiteral("Label24"), 0, 560, 1400, 285);
    Label16 = crea<QLabel>(Frame19, QStringLiteral("Label16"), 0, 0, 900, 285);
    for (QLabel* l : {Label24, Label16}) {
        // They follow the pointer: the moves go on reaching what lies under them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
    }
    // Placed outside the visible area: Timer_focus_Timer gives it the keyboard focus, so that no
    // visible control keeps it.
    Textfocus = crea<QLineEdit>(this, QStringLiteral("Textfocus"), -3000, -3000, 600, 285);
    Timer_focus = new QTimer(this);
    Timer_focus->setObjectName(QStringLiteral("Timer_focus"));
    // Single shot: each start delays the focus move by 100 ms, and a start while one is pending
    // restarts the wait.
    Timer_focus->setSingleShot(true);
    Timer_focus->setInterval(100);
    etichetta(Frame21, QStringLiteral("Label35(1)"), QStringLiteral("ZOOM"), 6000, 8400, 700);
    List_zoom = crea<QListWidget>(Frame21, QStringLiteral("List_zoom"), 6700, 8400, 1500, 300);
    // The item order is the zoom index voceZoom_ holds: 0 is x10 and 3 is x1, matching the zoom
    // table in ridisegna.
    List_zoom->addItems({QStringLiteral("Zoom x10"), QStringLiteral("Zoom x5"), QStringLiteral("Zoom x2"), QStringLiteral("Zoom x1")});
    // Per-item scrolling makes the scroll bar's value the index of the top item, which
    // List_zoom_Scroll takes as the zoom.
    List_zoom->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List_zoom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Image7 = icona(Frame21, QStringLiteral("Image7"), QStringLiteral("Salva"), destra, 8700);

    // Work frame for one output's thresholds, presets and times; MOSTRA_UTILIZZATORE_SELEZIONATO
    // shows it and a cleared selection hides it.
    Frame3 = crea<QFrame>(Frame21, QStringLiteral("Frame3"), 120, 8800, 13000, 1500);
    Frame3->hide();
    LabelSELEZIONE = etichetta(Frame3, QStringLiteral("LabelSELEZIONE"), QStringLiteral(" PUNTO UTILIZZATORE"), 60, 40, 6000);
    // One row per threshold: label, read-only box, a pair of +/- buttons and a delta label. piu is
    // the row's + button index in Command1, its - being piu + 1: OFF takes 0 and 1, ON 2 and 3,
    // LIMITE 4 and 5, the indices Command1_Click passes to passoSoglia.
    const struct {
        const char* etichetta;
        const char* testo;
        QLineEdit** casella;
        QLabel** delta;
        const char* nomeCasella;
        const char* nomeDelta;
        int piu;
    } righe[] = {{"Label14(2)", "ON  = > ", &Text5, &Label14_4, "Text5", "Label14(4)", 2},
                 {"Label14(1)", "OFF  < ", &Text44, &Label14_3, "Text44", "Label14(3)", 0},
                 {"Label14(7)", "LIMITE ", &Text45, &Label14_0, "Text45", "Label14(0)", 4}};
    // Rows stack downward from 380 twips, 330 twips apart.
    double alto = 380;
    for (const auto& r : righe) {
        etichetta(Frame3, QString::fromLatin1(r.etichetta), QString::fromLatin1(r.testo), 60, alto, 1000);
        *r.casella = crea<QLineEdit>(Frame3, QString::fromLatin1(r.nomeCasella), 1100, alto, 700, 285);
        (*r.casella)->setReadOnly(true);
        for (int k = 0; k < 2; ++k) {
            auto* b = crea<QPushButton>(Frame3, QStringLiteral("Command1(%1)").arg(r.piu + k), 1850 + 450 * k, alto, 400, 285);
            b->setText(k == 0 ? QStringLiteral("+") : QStringLiteral("-"));
            Command1[static_cast<std::size_t>(r.piu + k)] = b;
        }
        *r.delta = etichetta(Frame3, QString::fromLatin1(r.nomeDelta), QString(), 2800, alto, 1500);
        alto += 330;
    }
    // The frame is shown only with an output in it, which is when the presets box has its caption.
    etichetta(Frame3, QStringLiteral("Label14(5)"), QStringLiteral("    Preset    "), 4500, 380, 1500);
    const char* const preset[] = {"Su tutta la curva", "Senza isteresi", "All'equilibrio"};
    for (int i = 0; i < 3; ++i) {
        auto* o = crea<QRadioButton>(Frame3, QStringLiteral("Option1(%1)").arg(i), 4500, 700 + 300 * i, 2500, 285);
        o->setText(QString::fromUtf8(preset[i]));
        // Not auto-exclusive: each preset acts once on its click, and Timer2 clears the checked
        // button a second later.
        o->setAutoExclusive(false);
        Option1[static_cast<std::size_t>(i)] = o;
    }
    Label14_6 = etichetta(Frame3, QStringLiteral("Label14(6)"), QString(), 7200, 60, 3600);
    const char* const didascalie[] = {"Tempo max", "Rit accensione", "Rit spegnimento"};
    // Three time rows, each with four boxes; Tempi[k][c] is row k, box c, and TestoTempo_Change
    // receives both indices.
    for (int k = 0; k < 3; ++k) {
        const double y = 380 + 330 * k;
        etichetta(Frame3, QStringLiteral("LabelTempo(%1)").arg(k), QString::fromUtf8(didascalie[k]), 7200, y, 1400);
        for (int c = 0; c < 4; ++c) {
            auto* box = new platform::TextBox(QStringLiteral("Text%1(%2)").arg(c + 1).arg(k), Frame3);
            placeTwips(box, 8650 + 560 * c, y, 500, 285);
            Tempi[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = box;
            // Keys are filtered to digits here; pasted text bypasses this filter and is judged in
            // TestoTempo_Change.
            connect(box, &platform::TextBox::KeyPress, this, [](int& tasto) { shell::FILTRA_TASTO_NUMERO(tasto); });
            connect(box, &QLineEdit::textChanged, this, [this, k, c] { TestoTempo_Change(k, c); });
        }
        auto* r = new platform::ClickLabel(QStringLiteral("Label18(%1)").arg(k), Frame3);
        placeTwips(r, 10950, y, 500, 285);
        r->setText(QStringLiteral("R"));
        r->setStyleSheet(QStringLiteral("color: red;"));
        Label18[static_cast<std::size_t>(k)] = r;
        // Clicking a row's R mark toggles that row's flag through Label18_Click.
        connect(r, &platform::ClickLabel::clicked, this, [this, k] { Label18_Click(k); });
    }
    // Event controls for up to eight outputs, indexed 1..8 like the output slots; yRiga(k) puts
    // each on output k's marker row of the graph.
    for (int k = 1; k <= 8; ++k) {
        const double y = 360 + yRiga(k) - 40;
        auto* ck = crea<QCheckBox>(Frame21, QStringLiteral("Check1(%1)").arg(k), 11900, y, 300, 240);
        ck->setToolTip(QStringLiteral("Evento"));
        Check1[static_cast<std::size_t>(k)] = ck;
        connect(ck, &QCheckBox::clicked, this, [this, k] { Check1_Click(k); });
        for (int on = 0; on < 2; ++on) {
            // on 0 is the Text22 Off box, stored in column 19; on 1 the Text33 On box, stored in
            // column 18 (TestoEvento_Change).
            auto* box = new platform::TextBox(QStringLiteral("Text%1(%2)").arg(on ? 33 : 22).arg(k), Frame21);
            placeTwips(box, on ? 12800 : 12250, y, 520, 240);
            connect(box, &platform::TextBox::KeyPress, this, [](int& tasto) { shell::FILTRA_TASTO_NUMERO(tasto); });
            connect(box, &QLineEdit::textChanged, this, [this, k, on] { TestoEvento_Change(k, on != 0); });
            (on ? Text33 : Text22)[static_cast<std::size_t>(k)] = box;
        }
        Label100[static_cast<std::size_t>(k)] = etichetta(Frame21, QStringLiteral("Label100(%1)").arg(k),
                                                          QStringLiteral(" Off                 On"), 12250, y - 200, 1100);
    }
    // The event controls are placed once here and again at every ridisegna, which follows the
    // outputs of the loaded model.
    posizionaEventi();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    // Timer2 fires once, a second after a preset click, to uncheck the preset buttons.
    Timer2->setInterval(1000);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 repeats every 500 ms from Form_Load to Form_Unload and blinks the NON ATTIVATA label.
    Timer1->setInterval(500);

    // activated fires only on the installer's picks, not on setCurrentIndex from code;
    // CARICA_FUNZIONE_PID therefore calls the point handlers itself after setting an index.
    connect(Combo_PID, &QComboBox::activated, this, &Z_CLIMA::Combo_PID_Click);
    connect(Combo_misuratori, &QComboBox::activated, this, &Z_CLIMA::Combo_misuratori_Click);
    connect(Combo_impostatori, &QComboBox::activated, this, &Z_CLIMA::Combo_impostatori_Click);
    connect(Combo1, &QComboBox::activated, this, &Z_CLIMA::Combo1_Click);
    // valueChanged also fires on setValue from code: CARICA_MODO_CURVA raises bloccoCombo_ so
    // these handlers return.
    connect(Slider4, &QSlider::valueChanged, this, &Z_CLIMA::Slider4_Change);
    connect(Slider2, &QSlider::valueChanged, this, &Z_CLIMA::Slider2_Change);
    connect(Check2, &QCheckBox::clicked, this, &Z_CLIMA::Check2_Click);
    connect(Command3, &QPushButton::clicked, this, &Z_CLIMA::Command3_Click);
    connect(Image7, &platform::ClickLabel::clicked, this, &Z_CLIMA::Image7_Click);
    connect(Image9_0, &platform::ClickLabel::clicked, this, &Z_CLIMA::Image9_Click);
    connect(Timer1, &QTimer::timeout, this, &Z_CLIMA::Timer1_Timer);
    connect(Text8, &QLineEdit::textChanged, this, &Z_CLIMA::Text8_Change);
    connect(Combo2, &QComboBox::activated, this, &Z_CLIMA::Combo2_Click);
    connect(LISTA_UTILIZZATORI, &QListWidget::itemDoubleClicked, this, &Z_CLIMA::LISTA_UTILIZZATORI_DblClick);
    connect(LISTA_UTILIZZATORI, &QListWidget::itemClicked, this, &Z_CLIMA::LISTA_UTILIZZATORI_Click);
    for (int i = 0; i < 6; ++i)
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Timer2, &QTimer::timeout, this, &Z_CLIMA::Timer2_Timer);
    connect(Frame19, &GraficoCurva::trascinato, this, &Z_CLIMA::Frame19_Trascina);
    // Clicking an output's marker on the graph selects it as a click on its list row does.
    connect(Frame19, &GraficoCurva::marcatoreCliccato, this, &Z_CLIMA::CARICA_PARAMETRI_UTILIZZATORE);
    connect(Frame19, &GraficoCurva::puntatore, this, &Z_CLIMA::Frame19_MouseMove);
    connect(Combo7, &QComboBox::activated, this, &Z_CLIMA::Combo7_Click);
    connect(Timer_focus, &QTimer::timeout, this, &Z_CLIMA::Timer_focus_Timer);
    // Scrolling the zoom list and clicking one of its items both set the zoom from the scroll
    // bar's top item.
    connect(List_zoom->verticalScrollBar(), &QScrollBar::valueChanged, this, &Z_CLIMA::List_zoom_Scroll);
    connect(List_zoom, &QListWidget::itemClicked, this, [this] { List_zoom_Scroll(List_zoom->verticalScrollBar()->value()); });
    for (int i = 0; i < 2; ++i)
        connect(LISTA_ATTIVATORI[static_cast<std::size_t>(i)], &QListWidget::itemDoubleClicked, this,
                [this, i] { LISTA_ATTIVATORI_DblClick(i); });
    // A double click on the Seleziona caption offers to delete the whole function
    // (Label8_DblClick).
    Label8->installEventFilter(this);
    costruisciMonitor();
}

void Z_CLIMA::Form_Load() {
    buslink::MONITOR_CLIMA = QStringLiteral("SI");
    // Received climate frames reach CONTROLLI from here until Form_Unload removes the handler.
    buslink::setFrameHandler(buslink::FrameTarget::Climate,
                             [this](const buslink::ReceivedFrame& f) { CONTROLLI(f.stringa, f.speciale); });
    store::POSIZIONE_SINISTRA = 10;
    store::POSIZIONE_ALTO = 10;
    // bloccoCombo_ is up while the mode and unit lists are filled, so the handlers that test it
    // return.
    bloccoCombo_ = true;
    for (const ModoCurva& m : MODI_CURVA()) Combo1->addItem(QString::fromUtf8(m.voce));
    Combo1->setCurrentIndex(0);
    Combo7->addItems({QStringLiteral("Valore del Byte"), QStringLiteral("%"), QStringLiteral("C°amb"),
                      QStringLiteral("C°est"), QStringLiteral("C°ind"), QStringLiteral("W a 220 v"),
                      QStringLiteral("W a 380 v"), QStringLiteral("% Hum Rel")});
    Combo7->setCurrentIndex(2);
    bloccoCombo_ = false;
    voceZoom_ = 2;  // "Zoom x2" at the top
    Timer_focus->start();
    // Every command point of the project: none of the link editor's filters narrows this list.
    const links::FiltriCatalogo tutti;
    links::CARICA_PUNTI_TRASMITTENTI(tutti, links::PerFinestra::Clima);
    links::CARICA_PUNTI_TRASMITTENTI_ESTESI(tutti, links::PerFinestra::Clima);
    links::EVENTI_SPECIALI(tutti, links::PerFinestra::Clima);
    for (const links::VoceElenco& v : links::PUNTI_TRASMITTENTI_CLIMA.elenco()) Combo_COMANDI->addItem(v.testo, v.dato);
    // Both lists are read with their rows; Frame21 stays hidden until a function is picked.
    riempiListaPid();
    rileggiUscite();
    Frame21->hide();
    Timer1->start();
}

void Z_CLIMA::Form_Unload(int& Cancel) {
    (void)Cancel;
    Timer1->stop();
    Timer3->stop();
    buslink::MONITOR_CLIMA = QStringLiteral("NO");
    buslink::clearFrameHandler(buslink::FrameTarget::Climate);
}

// Combo entry k stands for entry k of LISTA_PID, whose row 0 holds the row id; entries with data
// -100 have no row and none is read for them.
void Z_CLIMA::riempiListaPid() {
    Combo_PID->clear();
    const std::vector<links::VoceElenco> voci = links::CARICA_LISTA_PID();
    std::vector<int> righe;
    for (std::size_t k = 0; k < voci.size(); ++k) {
        Combo_PID->addItem(voci[k].testo, voci[k].dato);
        if (voci[k].dato != -100) righe.push_back(links::LISTA_PID(0, static_cast<int>(k)).toInt());
    }
    vociPid_.leggi(righe);
    // No function is selected after a refill.
    Combo_PID->setCurrentIndex(-1);
}

// listaOut_(0, 0) is the count and listaOut_(0, r) the row id of entry r, from 1; those rows are
// read so a pick in Combo2 can be checked. Text8_Change then refills the offer with the current
// filter text.
void Z_CLIMA::rileggiUscite() {
    links::CARICA_LISTA_OUT();
    listaOut_ = links::LISTA_OUT;
    std::vector<int> righe;
    for (int r = 1; r <= listaOut_(0, 0).toInt(); ++r) righe.push_back(listaOut_(0, r).toInt());
    vociUscite_.leggi(righe);
    Text8_Change();
}

// Both point lists go into one VociLette keyed by row id, so a row listed in both is held once.
void Z_CLIMA::leggiPunti() {
    links::ELENCO_ANALOGICI_PER_PID();
    std::vector<int> righe;
    for (const links::Lista* l : {&links::MISURATORI_PID, &links::IMPOSTATORI_PID})
        for (const links::VoceLista& v : *l) righe.push_back(v.dato);
    vociPunti_.leggi(righe);
    bloccoCombo_ = true;
    riempi(Combo_misuratori, links::MISURATORI_PID);
    riempi(Combo_impostatori, links::IMPOSTATORI_PID);
    bloccoCombo_ = false;
}

// A pick stays only when its row still reads as the pick took it and the refilled combo has an
// entry with the same row id and text; otherwise it is removed with its readout and key. Example:
// a setting point renamed since is dropped and the monitor goes off, while an unchanged reading
// point stays picked.
void Z_CLIMA::rileggiPunti() {
    leggiPunti();
    // A pick stays where the new list reads its row as the pick did.
    const auto ritrova = [this](QComboBox* c, const std::optional<VoceScelta>& s) {
        const RigaVoce* r = s ? vociPunti_.riga(s->id) : nullptr;
        if (!r || !r->stessa(s->riga)) return false;
        for (int i = 0; i < c->count(); ++i) {
            if (c->itemData(i).toInt() != s->id || c->itemText(i) != s->testo) continue;
            c->setCurrentIndex(i);
            return true;
        }
        return false;
    };
    const bool misuratore = ritrova(Combo_misuratori, misuratoreScelto_);
    const bool impostatore = ritrova(Combo_impostatori, impostatoreScelto_);
    if (!misuratore) togliMisuratore();
    if (!impostatore) togliImpostatore();
    if (!misuratore || !impostatore) spegniMonitor();
    mostraSalvataggio();
}

// Clears the reading-point pick and what was shown or read for it; with no pick the save stores
// lettura 0.
void Z_CLIMA::togliMisuratore() {
    misuratoreScelto_.reset();
    letturaMisuratore_.SVUOTA();
    Combo_misuratori->setCurrentIndex(-1);
    LISTA_MISURATORI->clear();
    Label27_1->clear();
    chiaveMisuratore_.clear();
}

// Clears the setting-point pick as togliMisuratore does; Text7 goes back to read-only, so the save
// sends no fixed value.
void Z_CLIMA::togliImpostatore() {
    impostatoreScelto_.reset();
    letturaImpostatore_.SVUOTA();
    Combo_impostatori->setCurrentIndex(-1);
    LISTA_IMPOSTATORI->clear();
    Label40_1->setText(QStringLiteral("Codice"));
    Text7->setReadOnly(true);
    Text7->clear();
    chiaveImpostatore_.clear();
}

// Returns the pick with its row as the file holds it now, or none when the row changed or went
// since the list was read; id must come from the list voci was read with.
std::optional<Z_CLIMA::VoceScelta> Z_CLIMA::prendi(const VociLette& voci, int id, const QString& testo) {
    const std::optional<RigaVoce> riga = voci.ancoraComeLetta(id);
    if (!riga) return std::nullopt;
    return VoceScelta{id, testo, *riga};
}

// tutte false serves the whole delete, which checks only the function's own row; true serves a
// save, which also checks both points and the output picks.
std::vector<Z_CLIMA::VoceCambiata> Z_CLIMA::vociCambiate(bool tutte) const {
    const auto cambiata = [](const VoceScelta& s) {
        const std::optional<RigaVoce> ora = LEGGI_RIGA_VOCE(s.id);
        return !ora || !ora->stessa(s.riga);
    };
    std::vector<VoceCambiata> cambiate;
    if (funzioneScelta_ && cambiata(*funzioneScelta_)) cambiate.push_back({ElencoVoce::Funzioni, funzioneScelta_->testo});
    // The whole delete stops here: the points and outputs it takes are the stored ones, not the
    // picks.
    if (!tutte) return cambiate;
    if (misuratoreScelto_ && cambiata(*misuratoreScelto_))
        cambiate.push_back({ElencoVoce::Misuratori, misuratoreScelto_->testo});
    if (impostatoreScelto_ && cambiata(*impostatoreScelto_))
        cambiate.push_back({ElencoVoce::Impostatori, impostatoreScelto_->testo});
    // "Curva climatica" leaves the stored output rows as they are: no output is written.
    if (!Check3->isChecked()) {
        // An output marked for removal is skipped, since the save takes it out anyway.
        for (const UscitaScelta& u : usciteScelte_)
            if (u.posto != uscitaDaEliminare_ && cambiata(u.voce)) cambiate.push_back({ElencoVoce::Uscite, u.voce.testo, u.posto});
    }
    return cambiate;
}

void Z_CLIMA::lasciaVociCambiate(const std::vector<VoceCambiata>& cambiate) {
    const auto in = [&cambiate](ElencoVoce e) {
        return std::any_of(cambiate.begin(), cambiate.end(), [e](const VoceCambiata& c) { return c.elenco == e; });
    };
    if (in(ElencoVoce::Funzioni)) {
        // Another function, or none, bears its name now: the window goes back to the choice.
        spegniMonitor();
        riempiListaPid();
        rileggiUscite();
        Combo_PID_DropDown();
        return;
    }
    // Points are read again and each pick is kept only where its row still matches.
    if (in(ElencoVoce::Misuratori) || in(ElencoVoce::Impostatori)) rileggiPunti();
    if (!in(ElencoVoce::Uscite)) return;
    rileggiUscite();
    // The outputs whose rows changed leave the function, the last first.
    std::vector<int> posti;
    for (const VoceCambiata& c : cambiate)
        if (c.elenco == ElencoVoce::Uscite) posti.push_back(c.posto);
    std::sort(posti.begin(), posti.end(), std::greater<>());
    for (const int posto : posti) {
        togliUscita(modello_.uscite, posto);
        // livello is indexed by slot, like the rows of uscite, so it loses the same place.
        if (static_cast<std::size_t>(posto) < modello_.livello.size())
            modello_.livello.erase(modello_.livello.begin() + posto);
        std::erase_if(usciteScelte_, [posto](const UscitaScelta& u) { return u.posto == posto; });
        for (UscitaScelta& u : usciteScelte_)
            if (u.posto > posto) --u.posto;
    }
    // Slot 0 clears the selection and hides the output frame before the list and graph are
    // rebuilt.
    CARICA_PARAMETRI_UTILIZZATORE(0);
    riempiUtilizzatori();
    ridisegna();
}

// The message names the entries as the installer picked them, joined with commas, and this
// window's name.
void Z_CLIMA::avvisaVoceCambiata(const QStringList& voci) {
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PID_VOCE_CAMBIATA).arg(voci.join(QStringLiteral(", ")), store::NOME_FINESTRA(this)),
                     platform::vbExclamation);
}

bool Z_CLIMA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label8 && event->type() == QEvent::MouseButtonDblClick) {
        Label8_DblClick();
        return true;
    }
    if (watched == Label23 && event->type() == QEvent::MouseMove) {
        // The pointer's x comes in pixels; multiplied by kTwipsPerPixel it is in twips, the unit
        // Label23_MouseMove and righello work in.
        Label23_MouseMove(static_cast<QMouseEvent*>(event)->position().x() * platform::kTwipsPerPixel);
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}

// Back to the bare function choice: no output selected, graph, point combos and work frame hidden,
// curve controls free. Picks and modello_ are left as they are; Combo_PID_Click replaces them.
void Z_CLIMA::Combo_PID_DropDown() {
    uscitaSelezionata_ = 0;
    Frame19->seleziona(0);
    Frame3->hide();
    Frame1->show();
    Frame21->hide();
    Frame19->hide();
    Combo_misuratori->hide();
    Combo_impostatori->hide();
    Text7->clear();
    Label27_1->clear();
    Label26->hide();
    Slider4->setEnabled(true);
    Slider2->setEnabled(true);
    Combo1->setEnabled(true);
    Check2->setChecked(false);
}

void Z_CLIMA::larghezzaListaPid(bool aperta) {
    // Open, the frame is 9096 twips wide and raised above the controls it covers; closed, it is
    // back to 1212.
    placeTwips(Frame4, 60, 60, aperta ? 9096 : 1212, 700);
    placeTwips(Combo_PID, 48, 300, aperta ? 9000 : 1116, 315);
    if (aperta) Frame4->raise();
}

void Z_CLIMA::Combo_PID_Click() {
    larghezzaListaPid(false);
    azzeraMonitor();
    uscitaSelezionata_ = 0;
    Frame19->seleziona(0);
    Frame3->hide();
    Frame1->show();
    // Chosen with the keys the list never dropped down: the previous function's view goes here.
    Combo_misuratori->hide();
    Combo_impostatori->hide();
    Frame19->hide();
    Image7->hide();
    // Clearing the lists first means that on any early return no earlier function's points or
    // outputs stay shown.
    LISTA_MISURATORI->clear();
    LISTA_IMPOSTATORI->clear();
    LISTA_UTILIZZATORI->clear();
    TABELLA_CURVA = {};
    const int i = Combo_PID->currentIndex();
    // No index, an empty text or an entry with data -100 loads nothing.
    if (i < 0 || Combo_PID->currentText().isEmpty() || Combo_PID->itemData(i).toInt() == -100) return;
    const QString testo = Combo_PID->currentText();
    // The row behind combo entry i is LISTA_PID(0, i), the same row riempiListaPid read.
    const std::optional<VoceScelta> scelta = prendi(vociPid_, links::LISTA_PID(0, i).toInt(), testo);
    // A changed function row resets the window and reads the list again before the warning, so the
    // installer chooses again from current rows.
    if (!scelta) {
        Combo_PID_DropDown();
        riempiListaPid();
        avvisaVoceCambiata({testo});
        return;
    }
    funzioneScelta_ = scelta;
    misuratoreScelto_.reset();
    impostatoreScelto_.reset();
    usciteScelte_.clear();

    // Column 2 of LISTA_PID is the function's number, 6 its module code, 7 its notes, shown in
    // Text10.
    funzione_.numero = links::LISTA_PID(2, i).toInt();
    funzione_.codice = links::LISTA_PID(6, i);
    funzione_.rowId = links::LISTA_PID(0, i);
    funzione_.nome = Combo_PID->currentText();
    // No deletion is pending for the newly picked function.
    uscitaDaEliminare_ = attivatoreEstateDaEliminare_ = attivatoreInvernoDaEliminare_ = 0;

    // The season button appears only for functions dueStagioni accepts; each load starts on
    // summer.
    Command3->setVisible(dueStagioni(funzione_.numero));
    Text10->setText(links::LISTA_PID(7, i));
    stagioneInverno_ = false;
    Command3->setText(kEstate);
    LISTA_ATTIVATORI[0]->show();
    LISTA_ATTIVATORI[1]->hide();
    Label26->setText(funzione_.nome + QStringLiteral("     ") + funzione_.codice.left(4) + QLatin1Char('/') +
                     QString::number(funzione_.numero));
    Label26->show();
    Frame21->show();

    // modello_ is the function as stored; the readings are emptied and the modules it reaches are
    // read now, so that the save can tell whether they changed since.
    modello_ = LEGGI_FUNZIONE_PID(funzione_);
    lettura_.SVUOTA();
    letturaMisuratore_.SVUOTA();
    letturaImpostatore_.SVUOTA();
    moduliLetti_.clear();
    // The function's own module is read with every kind of change; each output's module (column 3)
    // and each activator's (column 22) only for row changes.
    leggiModulo(funzione_.codice, store::MODIFICHE_TUTTE);
    for (int u = 1; u <= modello_.uscite(0, 0).toInt(); ++u) leggiModulo(modello_.uscite(u, 3), store::MODIFICHE_RIGHE);
    for (const links::ListaTesti* l : {&modello_.attivatoriEstate, &modello_.attivatoriInverno})
        for (int a = 1; a <= (*l)(0, 0).toInt(); ++a) leggiModulo((*l)(a, 22), store::MODIFICHE_RIGHE);
    // One stored row brings the message that a command point is missing, and the point combos are
    // not shown.
    if (modello_.righe == 1) {
        platform::MsgBox(QString(), platform::vbYesNo, QStringLiteral("Manca un punto di comando !"));
        return;
    }
    Combo_misuratori->show();
    Combo_impostatori->show();
    // Stored rows load the function; with none it is set up as new.
    if (modello_.righe > 0)
        CARICA_FUNZIONE_PID();
    else
        NUOVA_FUNZIONE_PID();
}

void Z_CLIMA::leggiModulo(const QString& codice, int ambiti) {
    // Modules are keyed by the first six characters of the code in upper case; an empty code reads
    // nothing.
    const QString c = codice.left(6).toUpper();
    // A module read before keeps the count of its first reading: a change since is not taken in.
    if (c.isEmpty() || moduliLetti_.contains(c)) return;
    moduliLetti_ << c;
    lettura_.LEGGI(c, ambiti);
}

void Z_CLIMA::CARICA_FUNZIONE_PID() {
    // A stored point no entry is waits on a message, last of all.
    const platform::FormGuard finestra(this);
    // Each season's set takes what its sliders will show, so that a save stores what was drawn.
    for (const bool inverno : {false, true}) {
        ImpostazioneCurva& c = inverno ? modello_.inverno : modello_.estate;
        // The slider values for the stored set; the shift is stored as four times slider4.
        const ControlliCurva mostrati = climate::CARICA_MODO_CURVA(c.shift, c.gain, c.modo, inverno);
        c.shift = comeMostrato(c.shift, 4 * mostrati.slider4);
        c.gain = comeMostrato(c.gain, mostrati.slider2);
    }
    leggiPunti();
    // The stored points are the entries of the rows the function's links name, on the points they
    // send from: names need not be unique.
    const int lettura = trovaPunto(links::MISURATORI_PID, vociPunti_, modello_.lettura);
    const int impostazione = trovaPunto(links::IMPOSTATORI_PID, vociPunti_, modello_.impostazione);
    // The stored points picked for the installer, on the lists just read: as a pick, each is
    // checked against its row.
    if (lettura >= 0) {
        Combo_misuratori->setCurrentIndex(lettura);
        Combo_misuratori_Click();
        if (!finestra) return;
    }
    if (impostazione >= 0) {
        Combo_impostatori->setCurrentIndex(impostazione);
        Combo_impostatori_Click();
        if (!finestra) return;
    }
    // The mode shown first is the summer set's.
    MODO_CURVA = modello_.estate.modo;
    CARICA_MODO_CURVA();

    const int n = modello_.uscite(0, 0).toInt();
    // A function with outputs opens with Look on, which locks the sliders and the mode list.
    if (n > 0) {
        Check2->setChecked(true);
        Check2_Click();
    }
    riempiUtilizzatori();
    for (int s = 0; s < 2; ++s) {
        const links::ListaTesti& a = s == 0 ? modello_.attivatoriEstate : modello_.attivatoriInverno;
        LISTA_ATTIVATORI[static_cast<std::size_t>(s)]->clear();
        for (int k = 1; k <= a(0, 0).toInt(); ++k) LISTA_ATTIVATORI[static_cast<std::size_t>(s)]->addItem(a(k, 2));
    }
    // The unit follows the stored reading kind only when the reading point was found; otherwise
    // unitaPerTipo gets an empty kind.
    Combo7->setCurrentIndex(unitaPerTipo(lettura >= 0 ? modello_.tipoLettura : QString()));
    Combo7_Click();
    Timer_focus->start();
    // A point that changed or went since the function was saved is no entry: nothing is picked
    // there, and the installer is told which, as the links name it.
    QStringList assenti;
    if (lettura < 0) assenti << modello_.lettura.identificativoTX;
    if (impostazione < 0) assenti << modello_.impostazione.identificativoTX;
    if (!assenti.isEmpty())
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PID_PUNTI_NON_TROVATI).arg(funzione_.nome, assenti.join(QStringLiteral(", "))),
                         platform::vbExclamation);
}

void Z_CLIMA::NUOVA_FUNZIONE_PID() {
    // A new function starts with no activators and the curve mode "01"; the points are listed with
    // none picked, so the save icon and graph stay hidden until both are.
    leggiPunti();
    LISTA_ATTIVATORI[0]->clear();
    LISTA_ATTIVATORI[1]->clear();
    MODO_CURVA = QStringLiteral("01");
    CARICA_MODO_CURVA();
    // The links its point already sends (made in the link editor) are its outputs from the start,
    // shown as a stored function's are: the save rewrites what is shown.
    if (modello_.uscite(0, 0).toInt() > 0) {
        Check2->setChecked(true);
        Check2_Click();
    }
    riempiUtilizzatori();
    mostraSalvataggio();
}

void Z_CLIMA::CARICA_MODO_CURVA() {
    // Shows the current season's set on the controls without rewriting it: the slider handlers
    // return while bloccoCombo_ is up. A negative mode position leaves Combo1 as it is.
    const ImpostazioneCurva& c = insiemeCorrente();
    const ControlliCurva controlli = climate::CARICA_MODO_CURVA(c.shift, c.gain, c.modo, stagioneInverno_);
    bloccoCombo_ = true;
    if (controlli.posizioneModo >= 0) Combo1->setCurrentIndex(controlli.posizioneModo);
    Slider4->setValue(controlli.slider4);
    Slider2->setValue(controlli.slider2);
    bloccoCombo_ = false;
    ridisegna();
}

void Z_CLIMA::ridisegna() {
    const ImpostazioneCurva& c = insiemeCorrente();
    TabellaCurva& tabella = TABELLA_CURVA;
    // The curve table comes from the set's mode, the gain slider and four times the shift slider.
    calcolaCurva(c.modo, Slider2->value(), 4 * Slider4->value(), tabella);
    const links::ListaTesti& u = modello_.uscite;
    std::vector<RigaUscita> righe;
    for (int k = 1; k <= u(0, 0).toInt(); ++k) {
        RigaUscita r;
        r.testo = u(k, 2) + QStringLiteral("  ") + u(k, 3);
        r.identificativo = u(k, 3);
        // Each output's thresholds are looked up on the table from its columns 6 (OFF), 5 (ON) and
        // 21 (LIMITE).
        r.soglie = CERCA_SOGLIE_CURVA(tabella, MODO_CURVA, stagioneInverno_, u(k, 6).toInt(), u(k, 5).toInt(), u(k, 21).toInt());
        r.livello = static_cast<std::size_t>(k) < modello_.livello.size() && modello_.livello[static_cast<std::size_t>(k)];
        righe.push_back(r);
    }
    static const int zoom[] = {10, 5, 2, 1};
    // An ON crossing past the right edge: the next smaller zoom, down to "Zoom x1" at the latest.
    for (bool fuoriScala = true; fuoriScala && voceZoom_ < 3;) {
        fuoriScala = false;
        for (const RigaUscita& r : righe)
            if (r.soglie.indiceOn > 0 && xIndice(r.soglie.indiceOn, zoom[voceZoom_]) > kBordoDestro) fuoriScala = true;
        if (fuoriScala) ++voceZoom_;
    }
    {
        // The blocker keeps the scroll from calling List_zoom_Scroll, which would redraw again.
        const QSignalBlocker fermo(List_zoom->verticalScrollBar());
        List_zoom->scrollToItem(List_zoom->item(voceZoom_), QAbstractItemView::PositionAtTop);
    }
    Frame19->imposta(tabella, zoom[voceZoom_], righe, stagioneInverno_);
    posizionaEventi();
    posizionaSegniMonitor();  // monitor hook: the marks follow the zoom
}

void Z_CLIMA::List_zoom_Scroll(int voce) {
    // Values outside the list are clamped to the four zoom entries; the graph is redrawn only
    // while a function is shown.
    voceZoom_ = std::clamp(voce, 0, 3);
    if (Frame21->isVisible()) ridisegna();
}

void Z_CLIMA::Combo_misuratori_Click() {
    // Returns while bloccoCombo_ is up or when nothing is selected.
    if (bloccoCombo_ || Combo_misuratori->currentIndex() < 0) return;
    const QString testo = Combo_misuratori->currentText();
    const std::optional<VoceScelta> scelta = prendi(vociPunti_, Combo_misuratori->currentData().toInt(), testo);
    if (!scelta) {
        rileggiPunti();
        avvisaVoceCambiata({testo});
        return;
    }
    misuratoreScelto_ = scelta;
    // The point globals are cleared first, so a row LEGGI_RIGA_ID_DI_COMANDO does not find leaves
    // them empty and no module is read.
    store::CODICE_PUNTO.clear();
    store::NUMERO_FILO_PUNTO.clear();
    store::ING_PUNTO.clear();
    store::LEGGI_RIGA_ID_DI_COMANDO(Combo_misuratori->currentData().toInt());
    letturaMisuratore_.SVUOTA();
    if (!store::CODICE_PUNTO.isEmpty()) letturaMisuratore_.LEGGI(store::CODICE_PUNTO.left(6));
    Label27_1->setText(store::CODICE_PUNTO + QLatin1Char('/') + QString::number(numeroEvento(store::NUMERO_FILO_PUNTO)));
    // The key joins the code's first four characters to the event number as DECIMALE_A_HEX2 writes
    // it.
    chiaveMisuratore_ = store::CODICE_PUNTO.left(4) + conversions::DECIMALE_A_HEX2(QString::number(numeroEvento(store::NUMERO_FILO_PUNTO)));
    // The unit follows the reading point's kind once both points are picked.
    if (Combo_impostatori->currentIndex() >= 0) {
        Combo7->setCurrentIndex(unitaPerTipo(store::ING_PUNTO));
        Combo7_Click();
    }
    LISTA_MISURATORI->clear();
    LISTA_MISURATORI->addItem(Combo_misuratori->currentText());
    mostraSalvataggio();
}

void Z_CLIMA::Combo_impostatori_Click() {
    if (bloccoCombo_ || Combo_impostatori->currentIndex() < 0) return;
    const QString testo = Combo_impostatori->currentText();
    const std::optional<VoceScelta> scelta = prendi(vociPunti_, Combo_impostatori->currentData().toInt(), testo);
    if (!scelta) {
        rileggiPunti();
        avvisaVoceCambiata({testo});
        return;
    }
    impostatoreScelto_ = scelta;
    LISTA_IMPOSTATORI->clear();
    LISTA_IMPOSTATORI->addItem(Combo_impostatori->currentText());
    // A gateway channel above 200 takes its fixed value here; any other point shows its code.
    store::CODICE_PUNTO.clear();
    store::NUMERO_FILO_PUNTO.clear();
    store::SPEC_PUNTO.clear();
    store::LEGGI_RIGA_ID_DI_COMANDO(Combo_impostatori->currentData().toInt());
    letturaImpostatore_.SVUOTA();
    if (!store::CODICE_PUNTO.isEmpty()) letturaImpostatore_.LEGGI(store::CODICE_PUNTO.left(6));
    // canaleValoreFisso decides from the code and number whether Text7 becomes an editable value;
    // only then does the save take Text7's text as the fixed value.
    const bool fisso = canaleValoreFisso(store::CODICE_PUNTO, store::NUMERO_FILO_PUNTO);
    chiaveImpostatore_ = store::CODICE_PUNTO.left(4) + conversions::DECIMALE_A_HEX2(QString::number(numeroEvento(store::NUMERO_FILO_PUNTO)));
    if (fisso) {
        // The fixed value is what the set-point test sends; one that is no byte is not sent.
        const std::optional<int> v = valoreTestFisso(store::SPEC_PUNTO);
        if (v) valoreTest_[0] = *v;
        Text6[0]->setText(v ? store::SPEC_PUNTO : inUnita(valoreTest_[0], unita_));
    }
    Label40_1->setText(fisso ? QStringLiteral("Valore") : QStringLiteral("Codice"));
    Text7->setReadOnly(!fisso);
    Text7->setText(fisso ? store::SPEC_PUNTO : store::CODICE_PUNTO.left(4) + QLatin1Char('/') + QString::number(numeroEvento(store::NUMERO_FILO_PUNTO)));
    mostraSalvataggio();
}

void Z_CLIMA::mostraSalvataggio() {
    // The save icon and the graph appear only with both points picked; the focus then moves off
    // the controls.
    const bool entrambi = Combo_misuratori->currentIndex() >= 0 && Combo_impostatori->currentIndex() >= 0;
    Image7->setVisible(entrambi);
    Frame19->setVisible(entrambi);
    if (entrambi) Timer_focus->start();
}

void Z_CLIMA::Combo1_Click() {
    // Choosing a mode replaces the current season's set with that mode's default shift and gain,
    // then shows them on the controls.
    if (bloccoCombo_ || Combo1->currentIndex() < 0) return;
    const ModoCurva& m = MODI_CURVA()[static_cast<std::size_t>(Combo1->currentIndex())];
    MODO_CURVA = QString::fromLatin1(m.codice);
    insiemeCorrente() = {QString::fromLatin1(m.shiftDefault), QString::fromLatin1(m.gainDefault), MODO_CURVA};
    CARICA_MODO_CURVA();
    Timer_focus->start();
}

void Z_CLIMA::Slider4_Change() {
    if (bloccoCombo_) return;
    // Example: slider 5 stores shift "20"; the gain is then stored too and the curve redrawn
    // through Slider2_Change.
    insiemeCorrente().shift = QString::number(4 * Slider4->value());
    Slider2_Change();
}

void Z_CLIMA::Slider2_Change() {
    if (bloccoCombo_) return;
    insiemeCorrente().gain = QString::number(Slider2->value());
    ridisegna();
}

void Z_CLIMA::Check2_Click() {
    // Look checked locks the curve controls; unchecking frees them.
    const bool libero = !Check2->isChecked();
    Slider4->setEnabled(libero);
    Slider2->setEnabled(libero);
    Combo1->setEnabled(libero);
}

void Z_CLIMA::Command3_Click() {
    // The curve controls are reloaded for the new season, and only that season's activator list is
    // shown.
    stagioneInverno_ = !stagioneInverno_;
    Command3->setText(stagioneInverno_ ? kInverno : kEstate);
    LISTA_ATTIVATORI[0]->setVisible(!stagioneInverno_);
    LISTA_ATTIVATORI[1]->setVisible(stagioneInverno_);
    CARICA_MODO_CURVA();
    // The output frame follows the new season's curve.
    if (uscitaSelezionata_ > 0)
        MOSTRA_UTILIZZATORE_SELEZIONATO(
            soglieUscita(modello_.uscite, uscitaSelezionata_, curvaSoglie()));
}

void Z_CLIMA::Timer1_Timer() {
    // Each tick flips NON ATTIVATA while the current season's list has no activator, and keeps it
    // hidden otherwise.
    const QListWidget* lista = LISTA_ATTIVATORI[stagioneInverno_ ? 1 : 0];
    if (lista->count() == 0)
        Label27_3->setVisible(!Label27_3->isVisible());
    else
        Label27_3->hide();
}

void Z_CLIMA::Label8_DblClick() {
    // Only with a function open. uscitaDaEliminare_ 1000 is what salva reads as a delete of the
    // whole function.
    if (!Frame21->isVisible()) return;
    const platform::FormGuard finestra(this);
    if (platform::MsgBox(QString(), platform::vbYesNo, QStringLiteral("Vuoi cancellare tutti i parametri di questa funzione ?")) !=
            platform::vbYes ||
        !finestra)
        return;
    uscitaDaEliminare_ = 1000;
    salva();
}

// Deleting an output or activator goes through a save, which needs both points listed; without
// them the installer is told and nothing is deleted.
bool Z_CLIMA::puntiAssegnati() {
    if (LISTA_MISURATORI->count() > 0 && LISTA_IMPOSTATORI->count() > 0) return true;
    platform::MsgBox(QStringLiteral("Non è possibile eliminare voci se  PUNTO DI LETTURA o PUNTO IMPOSTATORE non sono assegnati"),
                     platform::vbOKOnly, kAttenzione);
    return false;
}

// List rows follow slot order, so row r is slot r + 1, as the click and delete handlers assume.
void Z_CLIMA::riempiUtilizzatori() {
    LISTA_UTILIZZATORI->clear();
    for (int u = 1; u <= modello_.uscite(0, 0).toInt(); ++u) LISTA_UTILIZZATORI->addItem(modello_.uscite(u, 2));
    mostraCaselleStato();
}

void Z_CLIMA::Text8_Change() {
    // Offers the outputs offertaUscite keeps for the filter text; each item's data is its entry
    // index r in listaOut_.
    Combo2->clear();
    for (const links::VoceElenco& v : offertaUscite(listaOut_, Text8->text())) Combo2->addItem(v.testo, v.dato);
    Combo2->setCurrentIndex(-1);
}

void Z_CLIMA::Combo2_Click() {
    if (Combo2->currentIndex() < 0 || !Frame21->isVisible()) return;
    const int r = Combo2->currentData().toInt();
    const QString testo = Combo2->currentText();
    // The row behind entry r is listaOut_(0, r), as rileggiUscite read it.
    const std::optional<VoceScelta> scelta = prendi(vociUscite_, listaOut_(0, r).toInt(), testo);
    if (!scelta) {
        rileggiUscite();
        avvisaVoceCambiata({testo});
        return;
    }
    Check2->setChecked(true);
    Check2_Click();
    // When aggiungiUscita returns anything but Aggiunta, nothing is recorded and the view stays as
    // it was.
    if (aggiungiUscita(modello_.uscite, listaOut_, r, testo) != EsitoAggiunta::Aggiunta) return;
    const int n = modello_.uscite(0, 0).toInt();
    // Its module is recorded with the pick, and goes with it when the output leaves; the save
    // marks it, so an editor on it is to be finished first.
    UscitaScelta presa{n, *scelta, {}};
    const QString modulo = modello_.uscite(n, 3).left(6).toUpper();
    presa.lettura.LEGGI(modulo, store::MODIFICHE_RIGHE);
    usciteScelte_.push_back(std::move(presa));
    if (!moduliLetti_.contains(modulo)) moduliLetti_ << modulo;
    // livello grows to n + 1 entries so slot n indexes it; an entry whose listaOut_(3, r) is
    // DIMMER makes a level output.
    modello_.livello.resize(static_cast<std::size_t>(n + 1), false);
    modello_.livello[static_cast<std::size_t>(n)] = listaOut_(3, r) == QLatin1String("DIMMER");
    riempiUtilizzatori();
    ridisegna();
    // The output just added is the one the installer goes on with: a switched output opens in its
    // frame with its lines on the curve. A level output, whose levels are fixed, leaves none
    // selected and the notes shown, as a click on it does: left selected, a season switch or a new
    // unit would open it in the frame and its lines could be dragged.
    CARICA_PARAMETRI_UTILIZZATORE(n);
}

// Row r is slot r + 1; with no current row this gives 0, which clears the selection.
void Z_CLIMA::LISTA_UTILIZZATORI_Click() { CARICA_PARAMETRI_UTILIZZATORE(LISTA_UTILIZZATORI->currentRow() + 1); }

void Z_CLIMA::CARICA_PARAMETRI_UTILIZZATORE(int slot) {
    const bool livello = slot >= 1 && static_cast<std::size_t>(slot) < modello_.livello.size() &&
                         modello_.livello[static_cast<std::size_t>(slot)];
    // Clicking the selected output again, a level output or a slot out of range clears the
    // selection and shows the notes.
    if (livello || slot == uscitaSelezionata_ || slot < 1 || slot > modello_.uscite(0, 0).toInt()) {
        uscitaSelezionata_ = 0;
        Frame19->seleziona(0);
        Frame3->hide();
        Frame1->show();
        return;
    }
    // uscitaSelezionata_ is set first because nuovaGenerazione reads it: column 20 "N" gives the
    // ESTESO time mode and shows each row's fourth box, any other NORMALE.
    uscitaSelezionata_ = slot;
    Frame19->seleziona(slot);
    modoTempi_ = nuovaGenerazione() ? QStringLiteral("ESTESO") : QStringLiteral("NORMALE");
    for (int k = 0; k < 3; ++k) Tempi[static_cast<std::size_t>(k)][3]->setVisible(nuovaGenerazione());
    MOSTRA_TEMPI();
    mostraMarcheR();
    MOSTRA_UTILIZZATORE_SELEZIONATO(soglieUscita(modello_.uscite, slot, curvaSoglie()));
}

void Z_CLIMA::MOSTRA_UTILIZZATORE_SELEZIONATO(const SoglieTrovate& soglie) {
    const int s = uscitaSelezionata_;
    if (s < 1) return;
    links::ListaTesti& u = modello_.uscite;
    // An empty LIMITE becomes 251; above 250 the LIMITE delta is left blank.
    if (u(s, 21).isEmpty()) u.set(s, 21, QStringLiteral("251"));
    Frame3->show();
    Frame1->hide();
    Text44->setText(u(s, 6));
    Text5->setText(u(s, 5));
    Text45->setText(u(s, 21));
    LabelSELEZIONE->setText(QStringLiteral("Utilizzatore  selezionato    ") + u(s, 2));
    const double scala = unita_.scala;
    // Delta from the middle index 255 in the current unit, floored to hundredths. Example: index
    // 265 at scale 0.5 shows 5; index 250 shows -2.5.
    const auto delta = [scala](int indice) { return QString::number(std::floor((indice - 255) * scala * 100) / 100); };
    Label14_3->setText(delta(soglie.indiceOff));
    Label14_4->setText(delta(soglie.indiceOn));
    Label14_0->setText(u(s, 21).toInt() > 250 ? QString() : delta(soglie.indiceLimite));
    Label14_6->setText(nuovaGenerazione() ? QStringLiteral("           h       m      s       d")
                                          : QStringLiteral("           h       m      s        "));
    ridisegna();
}

void Z_CLIMA::Command1_Click(int Index) {
    // Index is the button's place in Command1: 0 and 1 OFF +/-, 2 and 3 ON +/-, 4 and 5 LIMITE
    // +/-, as the constructor built them.
    if (uscitaSelezionata_ < 1) return;
    const SoglieTrovate s =
        passoSoglia(modello_.uscite, uscitaSelezionata_, Index, curvaSoglie());
    MOSTRA_UTILIZZATORE_SELEZIONATO(s);
}

void Z_CLIMA::Option1_Click(int Index) {
    // Applies preset Index to the selected output and starts Timer2, which clears the buttons a
    // second later.
    if (uscitaSelezionata_ < 1) return;
    const SoglieTrovate s =
        presetSoglie(modello_.uscite, uscitaSelezionata_, Index, curvaSoglie());
    MOSTRA_UTILIZZATORE_SELEZIONATO(s);
    Timer2->start();
}

bool Z_CLIMA::nuovaGenerazione() const {
    // True only for a selected output whose column 20 is "N"; with none selected it is false.
    return uscitaSelezionata_ > 0 && modello_.uscite(uscitaSelezionata_, 20) == QLatin1String("N");
}

void Z_CLIMA::MOSTRA_TEMPI() {
    // Each time is a byte pair: columns 10/11 for row 0, 12/13 for row 1, 14/15 for row 2, split
    // into parts by modoTempi_. bloccoTempi_ keeps TestoTempo_Change from writing back while the
    // boxes fill; texts and pair are kept so an edit that restores them keeps the stored pair.
    const int s = uscitaSelezionata_;
    bloccoTempi_ = true;
    for (int k = 0; k < 3; ++k) {
        const int v = linkeditor::CONTEGGIO_DA_BYTE(modello_.uscite(s, 10 + 2 * k), modello_.uscite(s, 11 + 2 * k));
        const linkeditor::PartiTempo p = linkeditor::SCOMPONI_CONTEGGIO(v, modoTempi_);
        auto& riga = Tempi[static_cast<std::size_t>(k)];
        const int parti[4] = {p.ore, p.minuti, p.secondi, p.decimi};
        for (std::size_t c = 0; c < 4; ++c) {
            riga[c]->setText(QString::number(parti[c]));
            testiTempi_[static_cast<std::size_t>(k)][c] = riga[c]->text();
        }
        tempiMostrati_[static_cast<std::size_t>(k)] = {testiTempi_[static_cast<std::size_t>(k)],
                                                       modello_.uscite(s, 10 + 2 * k), modello_.uscite(s, 11 + 2 * k)};
        // The third and fourth boxes are disabled as SECONDI_SPENTI and DECIMI_SPENTI decide for
        // this count and mode.
        riga[2]->setEnabled(!linkeditor::SECONDI_SPENTI(v, modoTempi_));
        riga[3]->setEnabled(!linkeditor::DECIMI_SPENTI(v, modoTempi_));
    }
    bloccoTempi_ = false;
}

void Z_CLIMA::TestoTempo_Change(int riga, int casella) {
    if (bloccoTempi_ || uscitaSelezionata_ < 1) return;
    platform::TextBox* box = Tempi[static_cast<std::size_t>(riga)][static_cast<std::size_t>(casella)];
    QString& prima = testiTempi_[static_cast<std::size_t>(riga)][static_cast<std::size_t>(casella)];
    // A paste reaches the box without its key filter: a text with other than digits is refused.
    if (!shell::TESTO_AMMESSO(shell::TESTO_AGGIUNTO(prima, box->text()), shell::FILTRA_TASTO_NUMERO)) {
        const QString resta = prima;
        bloccoTempi_ = true;
        box->setText(resta);
        bloccoTempi_ = false;
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO), platform::vbOKOnly, kAttenzione);
        return;
    }
    // Box casella maps to CasellaTempo casella + 1, so boxes 0..3 become values 1..4.
    const QString limitato = linkeditor::LIMITA_CASELLA_TEMPO(static_cast<linkeditor::CasellaTempo>(casella + 1), box->text(),
                                                              modoTempi_);
    // A clipped text is put back with the handler blocked, so it does not run again on it.
    if (limitato != box->text()) {
        bloccoTempi_ = true;
        box->setText(limitato);
        bloccoTempi_ = false;
    }
    prima = box->text();
    const auto& r = Tempi[static_cast<std::size_t>(riga)];
    // Not every stored pair has four boxes that code back to it (a newer module's long times
    // count in steps the boxes round): boxes showing again what they were given keep the pair.
    const TempoMostrato& mostrato = tempiMostrati_[static_cast<std::size_t>(riga)];
    if (std::equal(r.begin(), r.end(), mostrato.testi.begin(), [](const platform::TextBox* b, const QString& t) { return b->text() == t; })) {
        modello_.uscite.set(uscitaSelezionata_, 10 + 2 * riga, mostrato.alto);
        modello_.uscite.set(uscitaSelezionata_, 11 + 2 * riga, mostrato.basso);
        return;
    }
    // Otherwise the four boxes are coded to one count, whose high and low bytes go into the row's
    // two columns.
    const int v = CODIFICA_TEMPI(modoTempi_, r[0]->text(), r[1]->text(), r[2]->text(), r[3]->text());
    const linkeditor::ByteTempo coppia = linkeditor::BYTE_DEL_TEMPO(v);
    modello_.uscite.set(uscitaSelezionata_, 10 + 2 * riga, coppia.alto);
    modello_.uscite.set(uscitaSelezionata_, 11 + 2 * riga, coppia.basso);
}

void Z_CLIMA::mostraMarcheR() {
    // A red R or green NR for each time row, from columns 7 and 16 as flagR reads them for the
    // output's generation.
    const int s = uscitaSelezionata_;
    for (int k = 0; k < 3; ++k) {
        const bool r = flagR(nuovaGenerazione(), modello_.uscite(s, 7), modello_.uscite(s, 16), k);
        Label18[static_cast<std::size_t>(k)]->setText(r ? QStringLiteral("R") : QStringLiteral("NR"));
        Label18[static_cast<std::size_t>(k)]->setStyleSheet(r ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #00C000;"));
    }
}

void Z_CLIMA::Label18_Click(int Index) {
    // Toggles row Index's flag in the output's column 7 and column 16 cells, then refreshes the
    // marks.
    const int s = uscitaSelezionata_;
    if (s < 1) return;
    QString modo = modello_.uscite(s, 7);
    QString settimana = modello_.uscite(s, 16);
    cambiaFlagR(nuovaGenerazione(), modo, settimana, Index);
    modello_.uscite.set(s, 7, modo);
    modello_.uscite.set(s, 16, settimana);
    mostraMarcheR();
}

// Each output's event box and values beside its marker row; the values only for a newer
// module's output whose events are on.
void Z_CLIMA::posizionaEventi() {
    const links::ListaTesti& u = modello_.uscite;
    const int n = u(0, 0).toInt();
    // bloccoTempi_ keeps TestoEvento_Change from writing the texts set here back into the model.
    bloccoTempi_ = true;
    for (int k = 1; k <= 8; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // Slots beyond the output count are hidden and their boxes emptied.
        const bool presente = k <= n;
        const bool attivi = presente && eventiAttivi(u(k, 7));
        const bool valori = attivi && u(k, 20) == QLatin1String("N");
        Check1[i]->setVisible(presente);
        Check1[i]->setChecked(attivi);
        Text22[i]->setText(presente ? u(k, 19) : QString());
        Text33[i]->setText(presente ? u(k, 18) : QString());
        testiEventi_[0][i] = Text22[i]->text();
        testiEventi_[1][i] = Text33[i]->text();
        Text22[i]->setVisible(valori);
        Text33[i]->setVisible(valori);
        Label100[i]->setVisible(valori);
        // Raised so that the graph, which lies under the same area of Frame21, does not cover
        // them.
        Check1[i]->raise();
        Text22[i]->raise();
        Text33[i]->raise();
    }
    bloccoTempi_ = false;
}

// A dragged line takes the curve's level under the pointer; OFF never above ON, LIMITE never
// below it.
void Z_CLIMA::Frame19_Trascina(int linea, int indice) {
    const int s = uscitaSelezionata_;
    if (s < 1) return;
    // The level is the curve table's value at the pointer's index, kept within 9..251.
    const int livello = std::clamp(static_cast<int>(TABELLA_CURVA[static_cast<std::size_t>(indice)]), 9, 251);
    links::ListaTesti& u = modello_.uscite;
    u.set(s, linea == 1 ? 6 : linea == 2 ? 5 : 21, QString::number(livello));
    const int off = u(s, 6).toInt(), on = u(s, 5).toInt(), limite = u(s, 21).toInt();
    // Example: with ON at 120, OFF dragged to 140 is set back to 120, and LIMITE dragged to 100 is
    // raised to 120.
    if (on < off)
        u.set(s, 6, u(s, 5));
    else if (on > limite)
        u.set(s, 21, u(s, 5));
    MOSTRA_UTILIZZATORE_SELEZIONATO(soglieUscita(u, s, curvaSoglie()));
}

void Z_CLIMA::Check1_Click(int Index) {
    // Slots without an output are ignored; the box state sets or clears events in the mode cell
    // (column 7), and posizionaEventi then shows or hides the value boxes.
    if (Index > modello_.uscite(0, 0).toInt()) return;
    modello_.uscite.set(Index, 7, modoConEventi(modello_.uscite(Index, 7), Check1[static_cast<std::size_t>(Index)]->isChecked()));
    posizionaEventi();
}

void Z_CLIMA::TestoEvento_Change(int Index, bool on) {
    if (bloccoTempi_ || Index > modello_.uscite(0, 0).toInt()) return;
    platform::TextBox* box = (on ? Text33 : Text22)[static_cast<std::size_t>(Index)];
    QString& prima = testiEventi_[on ? 1 : 0][static_cast<std::size_t>(Index)];
    // A paste reaches the box without its key filter: judged as in the time boxes.
    if (!shell::TESTO_AMMESSO(shell::TESTO_AGGIUNTO(prima, box->text()), shell::FILTRA_TASTO_NUMERO)) {
        const platform::FormGuard finestra(this);
        const QString resta = prima;
        bloccoTempi_ = true;
        box->setText(resta);
        bloccoTempi_ = false;
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO), platform::vbOKOnly, kAttenzione);
        return;
    }
    prima = box->text();
    // valoreEvento gives the text the box shows and the cell value stored; On goes to column 18,
    // Off to column 19.
    const ValoreEvento v = valoreEvento(box->text());
    if (v.casella != box->text()) box->setText(v.casella);  // runs this again with the cut text
    modello_.uscite.set(Index, on ? 18 : 19, v.cella);
}

void Z_CLIMA::Timer2_Timer() {
    // Unchecks all three preset buttons.
    for (QRadioButton* o : Option1) o->setChecked(false);
}

void Z_CLIMA::LISTA_UTILIZZATORI_DblClick() {
    const platform::FormGuard finestra(this);
    if (!puntiAssegnati()) return;
    if (platform::MsgBox(QString(), platform::vbYesNo, store::TESTOL[532]) != platform::vbYes || !finestra) return;
    // Row r marks slot r + 1 for removal; the save drops it and writes the rest.
    uscitaDaEliminare_ = LISTA_UTILIZZATORI->currentRow() + 1;
    salva();
}

void Z_CLIMA::LISTA_ATTIVATORI_DblClick(int Index) {
    const platform::FormGuard finestra(this);
    if (!puntiAssegnati()) return;
    if (platform::MsgBox(QString(), platform::vbYesNo, store::TESTOL[532]) != platform::vbYes || !finestra) return;
    // Row r of the season's list marks activator r for removal in that season; the save does the
    // rest.
    const int posizione = LISTA_ATTIVATORI[static_cast<std::size_t>(Index)]->currentRow() + 1;
    if (Index == 0)
        attivatoreEstateDaEliminare_ = posizione;
    else
        attivatoreInvernoDaEliminare_ = posizione;
    salva();
}

void Z_CLIMA::Image7_Click() { salva(); }

void Z_CLIMA::salva() {
    // The save's checks and its refusals wait on boxes: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    // Nothing is done unless progetto_ reports the project still open for this window.
    if (!progetto_.ancoraAperto(this)) return;
    // The save marks every module its rows reach: an editor holding one would later be refused.
    if (!moduleeditor::NESSUN_EDITORE_SU(moduliLetti_)) {
        // A refusal clears any pending deletion, so a later save does not carry it.
        uscitaDaEliminare_ = attivatoreEstateDaEliminare_ = attivatoreInvernoDaEliminare_ = 0;
        return;
    }
    // After the save's own checks (a module deleted meanwhile is named by them), before its write:
    // the entries picked, each by its row (one that changed is named as the installer picked it),
    // then the modules read. The whole delete takes the function's rows whatever its points are
    // now; a save writes the links from the points and outputs picked.
    std::vector<VoceCambiata> cambiate;
    // For the whole delete: the function's own row and the readings of the modules read with the
    // function.
    const auto ancora = [this, &cambiate] {
        cambiate = vociCambiate(false);
        return cambiate.empty() && lettura_.ANCORA_COME_LETTI(this);
    };
    // For a save: every pick, plus the readings of the function's modules, both points' modules
    // and each kept output's module; an output being deleted is not checked.
    const auto ancoraConIPunti = [this, &cambiate] {
        cambiate = vociCambiate(true);
        if (!cambiate.empty() || !lettura_.ANCORA_COME_LETTI(this) || !letturaMisuratore_.ANCORA_COME_LETTI(this) ||
            !letturaImpostatore_.ANCORA_COME_LETTI(this))
            return false;
        for (const UscitaScelta& u : usciteScelte_)
            if (u.posto != uscitaDaEliminare_ && !u.lettura.ANCORA_COME_LETTI(this)) return false;
        return true;
    };
    RisultatoPid esito;
    // 1000 in uscitaDaEliminare_ selects the whole delete of the function's rows.
    if (uscitaDaEliminare_ == 1000) {
        esito = CANCELLA_FUNZIONE_PID(funzione_, modello_.uscite, modello_.attivatoriEstate, ancora);
    } else {
        SalvataggioPid s;
        s.funzione = funzione_;
        // A point not picked is saved as 0.
        s.lettura = misuratoreScelto_ ? misuratoreScelto_->id : 0;
        s.impostazione = impostatoreScelto_ ? impostatoreScelto_->id : 0;
        s.valoreFisso = Text7->isReadOnly() ? QString() : Text7->text();
        s.estate = modello_.estate;
        s.inverno = modello_.inverno;
        s.uscite = modello_.uscite;
        s.uscitaDaEliminare = uscitaDaEliminare_;
        s.curvaClimatica = Check3->isChecked();
        s.attivatoriEstate = modello_.attivatoriEstate;
        s.attivatoriInverno = modello_.attivatoriInverno;
        s.attivatoreEstateDaEliminare = attivatoreEstateDaEliminare_;
        s.attivatoreInvernoDaEliminare = attivatoreInvernoDaEliminare_;
        s.note = Text10->text();
        s.ancora = ancoraConIPunti;
        esito = SALVA_FUNZIONE_PID(s);
    }
    // What was written stays written; a window closed during the save's questions is left alone.
    if (!finestra) return;
    uscitaDaEliminare_ = attivatoreEstateDaEliminare_ = attivatoreInvernoDaEliminare_ = 0;
    // A refusal with changed picks drops them from the window and names them; with none changed
    // nothing more is shown here.
    if (esito.esito == EsitoPid::Annullato) {
        if (!finestra || cambiate.empty()) return;
        lasciaVociCambiate(cambiate);
        QStringList nomi;
        for (const VoceCambiata& c : cambiate) nomi << c.testo;
        avvisaVoceCambiata(nomi);
        return;
    }
    // Any other failure shows the save's own message and title.
    if (esito.esito != EsitoPid::Salvato) {
        platform::MsgBox(esito.messaggio, platform::vbOKOnly, esito.titolo);
        if (finestra && esito.esito == EsitoPid::ModuloCancellato) {
            // What is left of the project is read again: the function, or an output, may be gone.
            spegniMonitor();
            riempiListaPid();
            rileggiUscite();
            Combo_PID_DropDown();
        }
        return;
    }
    // Each reading is brought up to date with AGGIORNA after the write, before the window goes
    // back to the function choice.
    lettura_.AGGIORNA();
    letturaMisuratore_.AGGIORNA();
    letturaImpostatore_.AGGIORNA();
    for (UscitaScelta& u : usciteScelte_) u.lettura.AGGIORNA();
    // Curva climatica is unchecked after each save.
    Check3->setChecked(false);
    spegniMonitor();
    shell::MESSAGGIO_POPUP = QString(29, QLatin1Char(' ')) + QStringLiteral("OK !");
    shell::DURATA_POPUP = 400;
    // The confirmation popup is placed from POSIZIONE_SINISTRA and POSIZIONE_ALTO, which Form_Load
    // set to 10.
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 1800;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 600;
    shell::HELP* conferma = shell::POPUP();
    auto* testo = conferma->control<QLabel>(QStringLiteral("Label1"));
    QFont carattere = testo->font();
    carattere.setPointSizeF(30);
    testo->setFont(carattere);
    conferma->show();
    riempiListaPid();
    Combo_PID_DropDown();
}

void Z_CLIMA::Combo7_Click() {
    if (Combo7->currentText().isEmpty()) return;
    // A text unitaDaVoce does not know leaves the previous unit in place.
    if (const std::optional<Unita> u = unitaDaVoce(Combo7->currentText())) unita_ = *u;
    // No set point received stays none in every unit: the monitor reminds of it and takes no
    // measured value until one arrives.
    riferimentoInUnita_ = valoreRiferimento_ == 0 ? 0 : riferimentoInUnita(valoreRiferimento_, unita_);
    Label11->setText(testoRiferimento(valoreRiferimento_, unita_));
    Label12->setText(testoValore(valoreMisura_, unita_));
    for (std::size_t i = 0; i < 2; ++i) Text6[i]->setText(inUnita(valoreTest_[i], unita_));
    // A read still waiting keeps its caption.
    const bool attesa = std::any_of(lettureInAttesa_.begin(), lettureInAttesa_.end(),
                                    [](const LetturaInviata& l) { return l.cosa == LetturaEeprom::Riferimento; });
    if (!attesa) Text16[1]->setText(riferimentoSalvato_ != 0 ? inUnita(riferimentoSalvato_, unita_) : QString());
    // The graph and the selected output's deltas are redone only while a function is shown.
    if (!Frame21->isVisible()) return;
    ridisegna();
    if (Frame3->isVisible() && uscitaSelezionata_ > 0)
        MOSTRA_UTILIZZATORE_SELEZIONATO(
            soglieUscita(modello_.uscite, uscitaSelezionata_, curvaSoglie()));
}

void Z_CLIMA::Frame19_MouseMove(double X, double Y) {
    // Any move over the graph hides the ruler and its label; the cursor value follows only while
    // monitorPid_ is on, its top being Y clamped to 984..4380 twips, less 300.
    Frame19->nascondiRighello();
    Label24->hide();
    if (!monitorPid_) {
        Label16->hide();
        return;
    }
    Label16->setText(valoreCursore(Y, unita_));
    placeTwips(Label16, X + 150, std::clamp(Y, 984.0, 4380.0) - 300, 900, 285);
    Label16->show();
    Label16->raise();
}

void Z_CLIMA::Label23_MouseMove(double X) {
    Label23->setCursor(Qt::SizeHorCursor);
    // Sets the ruler at X for the graph's zoom and shows its text beside it, grey or red as
    // righello marks it.
    const Righello r = righello(X, Frame19->zoom(), valoreRiferimento_, unita_);
    Frame19->mostraRighello(r.x);
    Label24->setText(r.testo);
    Label24->setStyleSheet(r.grigio ? QStringLiteral("color: #808080;") : QStringLiteral("color: #FF0000;"));
    placeTwips(Label24, r.sinistra, 560, 1400, 285);
    Label24->show();
    Label24->raise();
}

void Z_CLIMA::Timer_focus_Timer() {
    Timer_focus->stop();
    Textfocus->setFocus();
}

void Z_CLIMA::Image9_Click() {
    const platform::FormGuard finestra(this);
    // A confirmation is asked only while a function is shown; Unload runs unless the window was
    // closed meanwhile.
    if (Frame21->isVisible() && platform::MsgBox(store::TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes)
        return;
    if (!finestra) return;
    Unload();
}

} // namespace climate
