// The setting panels of the module editor window: each copies the state of its model
// (panel_parameters.h, panel_input_values.h, panel_options.h, panel_interlock.h) into its
// controls and hands the installer's actions to the model.

#include "conversions/conversions.h"
#include "moduleeditor/catalogue.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/panel_options.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/form3.h"
#include "shell/key_filters.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace moduleeditor {

namespace {

using store::TESTOL;

const QColor kRosso(255, 0, 0);
const QColor kVerde(0, 255, 0);
const QColor kBianco(255, 255, 255);
const QColor kAzzurro(0x34, 0xC7, 0xF8);  // &HF8C734

// Builds a control-array style object name, for example nome("Text4", 3) gives "Text4(3)".
QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

// A boxed grey frame placed in twips that starts hidden. The panels are shown by their handlers;
// inner frames such as Frame11 and Frame13 are shown at once so they appear with their parent.
QFrame* cornice(const QString& name, QWidget* parent, double l, double t, double w, double h) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    platform::placeTwips(f, l, t, w, h);
    platform::setBackground(f, QColor(0xE0, 0xE0, 0xE0));
    f->hide();
    return f;
}

// A label with a fixed 300-twip height. Only the left, top and width vary between callers.
QLabel* etichetta(const QString& name, QWidget* parent, double l, double t, double w, const QString& testo = QString()) {
    auto* e = new QLabel(testo, parent);
    e->setObjectName(name);
    platform::placeTwips(e, l, t, w, 300);
    return e;
}

// A framed, centred click label of 900 by 330 twips, used for the O.K. buttons and the offset "+"
// and "-" buttons.
platform::ClickLabel* bottone(const QString& name, QWidget* parent, double l, double t, const QString& testo) {
    auto* b = new platform::ClickLabel(name, parent);
    b->setText(testo);
    b->setFrameShape(QFrame::Box);
    b->setAlignment(Qt::AlignCenter);
    platform::placeTwips(b, l, t, 900, 330);
    return b;
}

// A check box with a fixed 300-twip height, placed like etichetta.
QCheckBox* spunta(const QString& name, QWidget* parent, double l, double t, double w, const QString& testo = QString()) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(name);
    platform::placeTwips(c, l, t, w, 300);
    return c;
}

// Sets the Base role as well as whatever platform::setBackground sets. Base is the role a line
// edit paints its text area with, so the colour shows inside the box.
void sfondoCasella(QWidget* w, const QColor& c) {
    platform::setBackground(w, c);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Writes a text from code without raising the installer's edit handlers.
void scrivi(QLineEdit* e, const QString& t) {
    // Comparing first skips setText when nothing changes. That keeps the cursor where it is and
    // avoids a textChanged signal, which Text9 listens to; textEdited never fires from setText.
    if (e->text() != t) e->setText(t);
}

// The digits-only keys of a value box; a box at its top or at zero takes a typed digit in place
// of its text.
void tastoValore(platform::TextBox* box, int& KeyAscii) {
    // After the filter, KeyAscii 0 means the key was refused, 8 is backspace and 3 is Ctrl+C. None
    // of these should empty the box.
    shell::FILTRA_TASTO_NUMERO(KeyAscii);
    if (KeyAscii == 0 || KeyAscii == 8 || KeyAscii == 3) return;
    // For example, typing 7 into a box reading "255" leaves "7", not "2557".
    if (box->text() == QLatin1String("255") || box->text() == QLatin1String("0")) box->clear();
}

// A value box's text after the installer changed it: through the model's box rule, a text the
// keys could not have typed refused, and the colour of its state.
template <class Modello>
void cambioValore(Modello& modello, platform::TextBox* box, int i) {
    // Keeps the row's text as the model held it, so a refused paste can be put back.
    const QString prima = modello.righe[static_cast<size_t>(i)].testo;
    // INCOLLA judges the new text. When it refuses, SCRIVI writes the previous text back into the
    // model.
    if (!modello.INCOLLA(i, box->text())) modello.SCRIVI(i, prima);
    // Writes the model's text back into the box, so the box always shows what the model kept,
    // whether the text was accepted, normalised or restored.
    scrivi(box, modello.righe[static_cast<size_t>(i)].testo);
    sfondoCasella(box, modello.COLORE(i));
}

} // namespace

// Builds the hidden setting panels and wires their controls. It dereferences Text8_, Image5_,
// Image8_ and Text9_ at the end, so those controls must already exist when it runs.
void MODULI::costruisciPannelli() {
    // Parameters (Frame7) with the options of the type.
    Frame7_ = cornice(QStringLiteral("Frame7"), this, 2900, 800, 19000, 4200);
    etichetta(QStringLiteral("Label10"), Frame7_, 120, 60, 9000, QStringLiteral("Parametri personalizzabili (DEL MODULO)"));
    Frame11_ = cornice(QStringLiteral("Frame11"), Frame7_, 120, 400, 18700, 2412);
    Frame11_->show();
    etichetta(QStringLiteral("Label11"), Frame11_, 120, 0, 9000, TESTOL[358]);
    Frame6_ = cornice(QStringLiteral("Frame6"), this, 2900, 800, 19000, 4200);
    etichetta(QStringLiteral("Label14"), Frame6_, 120, 60, 9000, QStringLiteral("Opzioni di funzionamento (DEL MODULO)"));
    // Rows 0 to 5 go into Frame11 in 322-twip steps (tops 260, 582, 904, 1226, 1548, 1870). Row 6
    // goes into the options frame Frame6 at top 2900.
    for (int i = 0; i <= 6; ++i) {
        QWidget* padre = i < 6 ? static_cast<QWidget*>(Frame11_) : Frame6_;
        const double top = i < 6 ? 260 + i * 322 : 2900;
        Label4_[static_cast<size_t>(i)] = etichetta(nome("Label4", i), padre, 120, top, 8000);
        Label42_[static_cast<size_t>(i)] = etichetta(nome("Label42", i), padre, 8200, top, 300);
        Label42_[static_cast<size_t>(i)]->hide();
        Text4_[static_cast<size_t>(i)] = new platform::TextBox(nome("Text4", i), padre);
        platform::placeTwips(Text4_[static_cast<size_t>(i)], 8600, top, 900, 300);
        Label41_[static_cast<size_t>(i)] = etichetta(nome("Label41", i), padre, 9700, top, 6000);
        platform::TextBox* box = Text4_[static_cast<size_t>(i)];
        // Only textEdited is wired, which fires on the installer's edits alone, so
        // mostraParametri's own writes do not reach Text4_Change.
        connect(box, &platform::TextBox::KeyPress, this, [this, i](int& k) { Text4_KeyPress(i, k); });
        connect(box, &QLineEdit::textEdited, this, [this, i] { Text4_Change(i); });
    }
    // Placed at top 2250, below the six parameter rows. VALORIBASE_PARAMETRI shows it for type
    // "52" only.
    Check2_ = spunta(QStringLiteral("Check2"), Frame7_, 400, 400 + 1850, 3000, QStringLiteral("Offset  negativo"));
    connect(Check2_, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    // Option_[0] stays unused. Options 1 to 4 form a 2×2 grid: 1 at (120, 2900), 2 at (9120,
    // 2900), 3 at (120, 3300), 4 at (9120, 3300).
    for (int o = 1; o <= 4; ++o) {
        Option_[static_cast<size_t>(o)] = new QRadioButton(Frame7_);
        Option_[static_cast<size_t>(o)]->setObjectName(QStringLiteral("Option%1").arg(o));
        platform::placeTwips(Option_[static_cast<size_t>(o)], 120 + ((o - 1) % 2) * 9000, 2900 + ((o - 1) / 2) * 400, 8800, 330);
        Option_[static_cast<size_t>(o)]->hide();
    }
    auto* Label9 = bottone(QStringLiteral("Label9"), Frame7_, 17800, 3700, QStringLiteral("O.K."));
    connect(Label9, &platform::ClickLabel::clicked, this, [this] { Label9_Click(); });
    for (int k = 1; k <= 7; ++k) {
        // The captions are indexed from 1 like Check5_, so entry 0 is an empty pad.
        static const char* const didascalie[] = {"",
                                                 "Modalità solo badge",
                                                 "Interno (altrimenti è esterno)",
                                                 "Non disturbare invisibile",
                                                 "In riassetto invisibile",
                                                 "Modalità farm",
                                                 "Modalità slave",
                                                 "Non risponde a slave"};
        Check5_[static_cast<size_t>(k)] = spunta(nome("Check5", k), Frame6_, 120, 400 + (k - 1) * 330, 9000, QString::fromUtf8(didascalie[k]));
    }
    Check6_ = spunta(QStringLiteral("Check6"), Frame6_, 400, 3300, 3000, QStringLiteral("Offset  Negativo"));
    connect(Check6_, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    auto* Label5 = bottone(QStringLiteral("Label5"), Frame6_, 17800, 3700, QStringLiteral("O.K."));
    connect(Label5, &platform::ClickLabel::clicked, this, [this] { Label5_Click(); });

    // The values of one input (Frame9).
    Frame9_ = cornice(QStringLiteral("Frame9"), this, 2900, 800, 19000, 4200);
    Label12_ = etichetta(QStringLiteral("Label12"), Frame9_, 120, 60, 18000);
    auto* Frame13 = cornice(QStringLiteral("Frame13(0)"), Frame9_, 120, 400, 18700, 2600);
    Frame13->show();
    // Six value rows at 400-twip steps. DISPONI_VALORI_INGRESSO later packs the visible ones
    // upward.
    for (int i = 1; i <= 6; ++i) {
        const size_t u = static_cast<size_t>(i);
        Label17_[u] = etichetta(nome("Label17", i), Frame13, 120, 200 + (i - 1) * 400, 8000);
        Text10_[u] = new platform::TextBox(nome("Text10", i), Frame13);
        platform::placeTwips(Text10_[u], 8600, 200 + (i - 1) * 400, 900, 300);
        Label18_[u] = etichetta(nome("Label18", i), Frame13, 9700, 200 + (i - 1) * 400, 6000);
        connect(Text10_[u], &platform::TextBox::KeyPress, this, [this, i](int& k) { Text10_KeyPress(i, k); });
        connect(Text10_[u], &QLineEdit::textEdited, this, [this, i] { Text10_Change(i); });
    }
    // Eight flag boxes in two columns of four (the column is i/4). Only 0 to 4 get captions from
    // TESTOL[523..527], and mostraValoriIngresso never shows 5 to 7.
    for (int i = 0; i <= 7; ++i) {
        static const int testi[] = {523, 524, 525, 526, 527};
        Check3_[static_cast<size_t>(i)] =
            spunta(nome("Check3", i), Frame9_, 120 + (i / 4) * 9300, 3050 + (i % 4) * 280, 9200, i <= 4 ? TESTOL[static_cast<size_t>(testi[i])] : QString());
        Check3_[static_cast<size_t>(i)]->hide();
        connect(Check3_[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] { Check3_Click(i); });
    }
    // Index 0 is "+" and index 1 is "-". Command2_Click hands that index to PASSO_OFFSET.
    Command2_[0] = bottone(QStringLiteral("Command2(0)"), Frame13, 9550, 1050, QStringLiteral("+"));
    Command2_[1] = bottone(QStringLiteral("Command2(1)"), Frame13, 7600, 1050, QStringLiteral("-"));
    for (int c = 0; c <= 1; ++c) {
        Command2_[static_cast<size_t>(c)]->hide();
        connect(Command2_[static_cast<size_t>(c)], &platform::ClickLabel::clicked, this, [this, c] { Command2_Click(c); });
    }
    auto* Label16 = bottone(QStringLiteral("Label16"), Frame9_, 17800, 3700, QStringLiteral("O.K."));
    connect(Label16, &platform::ClickLabel::clicked, this, [this] { Label16_Click(); });

    // Interlock (Frame8) and event values (Frame14) of an output.
    Frame8_ = cornice(QStringLiteral("Frame8"), this, 2544, 552, 20000, 2900);
    etichetta(QStringLiteral("Label72"), Frame8_, 120, 60, 12000, QStringLiteral("Prima di accendersi spegne quelli indicati (INTERBLOCCO)"));
    // Indices 9 to 16 only, two columns of four. Image8_Click and Label36_Click map output i to
    // Check4_[i + 8].
    for (int i = 9; i <= 16; ++i)
        Check4_[static_cast<size_t>(i)] = spunta(nome("Check4", i), Frame8_, 120 + ((i - 9) / 4) * 9000, 500 + ((i - 9) % 4) * 400, 8800);
    auto* ok0 = bottone(QStringLiteral("Label36(0)"), Frame8_, 18800, 2400, QStringLiteral("OK"));
    connect(ok0, &platform::ClickLabel::clicked, this, [this] { Label36_Click(0); });
    Frame14_ = cornice(QStringLiteral("Frame14"), this, 2544, 3508, 20000, 2000);
    etichetta(QStringLiteral("Label26"), Frame14_, 120, 100, 7000, TESTOL[420]);
    etichetta(QStringLiteral("Label27"), Frame14_, 120, 600, 7000, TESTOL[421]);
    Slider2_ = new QSlider(Qt::Horizontal, Frame14_);
    Slider2_->setObjectName(QStringLiteral("Slider2"));
    platform::placeTwips(Slider2_, 7200, 100, 5000, 330);
    Slider3_ = new QSlider(Qt::Horizontal, Frame14_);
    Slider3_->setObjectName(QStringLiteral("Slider3"));
    platform::placeTwips(Slider3_, 7200, 600, 5000, 330);
    Label19_ = etichetta(QStringLiteral("Label19"), Frame14_, 12400, 100, 900);
    Label20_ = etichetta(QStringLiteral("Label20"), Frame14_, 12400, 600, 900);
    Label24_ = etichetta(QStringLiteral("Label24"), Frame14_, 13400, 100, 2000);
    Label25_ = etichetta(QStringLiteral("Label25"), Frame14_, 13400, 600, 2000);
    Label21_ = etichetta(QStringLiteral("Label21"), Frame14_, 15500, 100, 2200);
    Label23_ = etichetta(QStringLiteral("Label23"), Frame14_, 15500, 600, 2200);
    etichetta(QStringLiteral("Label28"), Frame14_, 120, 1200, 5000, TESTOL[422]);
    Combo3_ = new QComboBox(Frame14_);
    Combo3_->setObjectName(QStringLiteral("Combo3"));
    platform::placeTwips(Combo3_, 5200, 1200, 3000, 330);
    // activated fires on the installer's choice only. The setCurrentIndex(0) in Image8_Click does
    // not call Combo3_Click.
    connect(Combo3_, &QComboBox::activated, this, [this] { Combo3_Click(); });
    // valueChanged also fires on setValue and setRange, so the value labels follow any change to
    // the sliders.
    connect(Slider2_, &QSlider::valueChanged, this, [this] { Slider2_Scroll(); });
    connect(Slider3_, &QSlider::valueChanged, this, [this] { Slider3_Scroll(); });
    auto* ok1 = bottone(QStringLiteral("Label36(1)"), Frame14_, 18800, 1500, QStringLiteral("OK"));
    connect(ok1, &platform::ClickLabel::clicked, this, [this] { Label36_Click(1); });

    // The zone picker beside a zone box.
    Frame12_ = cornice(QStringLiteral("Frame12"), this, 16200, 800, 3400, 500);
    Combo4_ = new QComboBox(Frame12_);
    Combo4_->setObjectName(QStringLiteral("Combo4"));
    platform::placeTwips(Combo4_, 60, 60, 3200, 330);
    connect(Combo4_, &QComboBox::activated, this, [this] { Combo4_Click(); });

    // The one-second delay after a card code is handled, before Timer2_Timer resets the code
    // boxes. The timer stops itself there, so it fires once per start.
    Timer2_ = new QTimer(this);
    Timer2_->setInterval(1000);
    connect(Timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    // The zone boxes are watched so a click on one opens the zone picker (see eventFilter).
    for (int r = 1; r <= 16; ++r) Text8_[static_cast<size_t>(r)]->installEventFilter(this);
    for (int i = 1; i <= 16; ++i)
        connect(Image5_[static_cast<size_t>(i)], &platform::ClickLabel::clicked, this, [this, i] { Image5_Click(i); });
    for (int k = 1; k <= 8; ++k)
        connect(Image8_[static_cast<size_t>(k)], &platform::ClickLabel::clicked, this, [this, k] { Image8_Click(k); });
    for (int n = 1; n <= 8; ++n) {
        // Assumes the Text9 boxes were created as platform::TextBox, since its KeyPress signal is
        // used.
        auto* box = static_cast<platform::TextBox*>(Text9_[static_cast<size_t>(n)]);
        connect(box, &platform::TextBox::KeyPress, this, [this, n](int& k) { Text9_KeyPress(n, k); });
        // textChanged, unlike textEdited, also fires on the code's own setText calls, so
        // Text9_Change runs again on them. Its length and "Codice" test stops the placeholder
        // there.
        connect(box, &QLineEdit::textChanged, this, [this, n] { Text9_Change(n); });
    }
}

bool MODULI::eventFilter(QObject* watched, QEvent* event) {
    // Every event first goes through the focus rules of the name boxes and type lists, whatever
    // happens after.
    focusNomiEListe(watched, event);
    // A mouse release on zone box r opens the picker for that row and is consumed, so the box
    // itself never sees the release. All other events go on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease)
        for (int r = 1; r <= 16; ++r)
            if (watched == Text8_[static_cast<size_t>(r)]) {
                Text8_Click(r);
                return true;
            }
    return platform::Form::eventFilter(watched, event);
}

// ---- Parameters and options -------------------------------------------------------------

void MODULI::VALORIBASE_PARAMETRI() {
    // Passes ING_PUNTI[1] only when the list reaches index 1, and an empty string otherwise.
    parametri_.VALORIBASE_PARAMETRI(caricato_.tipo, store::ING_PUNTI.size() > 1 ? store::ING_PUNTI[1] : QString());
    mostraParametri();
    // The negative-offset box belongs to type "52" only; Check2_Click also ignores any other type.
    Check2_->setVisible(caricato_.tipo == QLatin1String("52"));
    // When parameters are present, the caption Label2(4) of button 4 turns blue.
    if (PARAMETRI_PRESENTI == -1) platform::setForeground(Label2_[4], kAzzurro);
}

void MODULI::mostraParametri() {
    // While this is -1, Text4_Change, Text10_Change and Check3_Click return at once, so writing
    // the model into the controls cannot feed back into the model.
    BLOCCO_EVENTI = -1;
    for (int i = 0; i <= 6; ++i) {
        const PannelloParametri::Riga& r = parametri_.righe[static_cast<size_t>(i)];
        Label4_[static_cast<size_t>(i)]->setText(r.nome);
        Label41_[static_cast<size_t>(i)]->setText(r.unita);
        scrivi(Text4_[static_cast<size_t>(i)], r.testo);
        // Only rows marked disposta get their state colour; the others keep the colour they had.
        if (r.disposta) sfondoCasella(Text4_[static_cast<size_t>(i)], parametri_.COLORE(i));
        Label42_[static_cast<size_t>(i)]->setVisible(r.segnato);
        Label42_[static_cast<size_t>(i)]->setText(parametri_.SEGNO(i));
        // A signed row whose value is negative shows its number in red.
        platform::setForeground(Text4_[static_cast<size_t>(i)], r.segnato && r.negativo ? kRosso : Qt::black);
    }
    Check2_->setChecked(parametri_.righe[2].negativo);
    Check6_->setChecked(parametri_.righe[6].negativo);
    // The heights are 260 + v × 322 for v visible rows, so Frame11 ends just above row v. For
    // example, 3 visible rows give 1226, which cuts off rows 3 to 5; 6 restores the full 2412.
    static const int altezze[] = {0, 582, 904, 1226, 1548, 1870, 2412};
    platform::placeTwips(Frame11_, 120, 400, 18700, altezze[std::clamp(parametri_.visibili, 0, 6)]);
    BLOCCO_EVENTI = 0;
}

void MODULI::DEFOULT_OPZIONI() {
    const OpzioniTipo o = moduleeditor::DEFOULT_OPZIONI(caricato_.tipo);
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* b = Option_[static_cast<size_t>(i)];
        b->setText(o.didascalie[static_cast<size_t>(i)]);
        b->setVisible(o.visibili[static_cast<size_t>(i)]);
    }
    // A group where none is chosen until the stored choice (if any) is set.
    for (int i = 1; i <= 4; ++i) Option_[static_cast<size_t>(i)]->setAutoExclusive(false), Option_[static_cast<size_t>(i)]->setChecked(false);
    if (o.scelta) Option_[static_cast<size_t>(o.scelta)]->setChecked(true);
    // Turned back on so the installer's clicks pick one option at a time.
    for (int i = 1; i <= 4; ++i) Option_[static_cast<size_t>(i)]->setAutoExclusive(true);
    const std::array<bool, 8> c = OPZIONI_99();
    // Check5 1 to 7 take the stored flags of type "99"; index 0 of the array is not used.
    for (int k = 1; k <= 7; ++k) Check5_[static_cast<size_t>(k)]->setChecked(c[static_cast<size_t>(k)]);
}

void MODULI::MOSTRA_PANNELLO_TIPO() {
    NASCONDI_PANNELLI_MODULO();
    mostraParametri();
    // Both panels sit at the same place. Type "99" shows the options panel instead of the
    // parameters.
    if (caricato_.tipo == QLatin1String("99")) Frame6_->show();
    else Frame7_->show();
}

void MODULI::Text4_KeyPress(int Index, int& KeyAscii) { tastoValore(Text4_[static_cast<size_t>(Index)], KeyAscii); }

void MODULI::Text4_Change(int Index) {
    if (BLOCCO_EVENTI == -1) return;
    cambioValore(parametri_, Text4_[static_cast<size_t>(Index)], Index);
}

void MODULI::Check2_Click() {
    // Ignored for any type but "52", matching the visibility set in VALORIBASE_PARAMETRI.
    if (caricato_.tipo != QLatin1String("52")) return;
    parametri_.IMPOSTA_NEGATIVO(2, Check2_->isChecked());
    Label42_[2]->setText(parametri_.SEGNO(2));
    platform::setForeground(Text4_[2], Check2_->isChecked() ? kRosso : Qt::black);
}

void MODULI::Check6_Click() {
    // Not type-checked: Check6 lives in Frame6, which MOSTRA_PANNELLO_TIPO shows only for type
    // "99".
    parametri_.IMPOSTA_NEGATIVO(6, Check6_->isChecked());
    Label42_[6]->setText(parametri_.SEGNO(6));
    platform::setForeground(Text4_[6], Check6_->isChecked() ? kRosso : Qt::black);
}

void MODULI::Label9_Click() {
    // The four options and the negative-offset box are handed to the model's OK as one
    // shell::OpzioniEditor. The panel then closes and the icons are repainted.
    shell::OpzioniEditor o;
    o.Option1 = Option_[1]->isChecked();
    o.Option2 = Option_[2]->isChecked();
    o.Option3 = Option_[3]->isChecked();
    o.Option4 = Option_[4]->isChecked();
    o.Check2 = Check2_->isChecked() ? 1 : 0;
    parametri_.OK(o);
    NASCONDI_PANNELLI_MODULO();
    IMPOSTA_ICONE_MODULO();
}

void MODULI::Label5_Click() {
    // The options belong to type "99" only.
    if (caricato_.tipo != QLatin1String("99")) return;
    std::array<bool, 8> c{};
    for (int k = 1; k <= 7; ++k) c[static_cast<size_t>(k)] = Check5_[static_cast<size_t>(k)]->isChecked();
    OK_OPZIONI_99(c, parametri_);
    NASCONDI_PANNELLI_MODULO();
    IMPOSTA_ICONE_MODULO();
}

// ---- Values of an input -----------------------------------------------------------------

void MODULI::Image5_Click(int Index) {
    // A MsgBox below runs modally and the window may be destroyed meanwhile. The guard turns false
    // then, so the handler returns without touching members.
    const platform::FormGuard finestra(this);
    // Image5 9 to 16 fold onto input rows 1 to 8, for example Index 12 gives n = 4. The caption
    // keeps the unfolded Index while the list and the model use n.
    const int n = Index > 8 ? Index - 8 : Index;
    NASCONDI_PANNELLI_MODULO();
    Frame9_->show();
    const QVariant d = Combo1_[static_cast<size_t>(n)]->currentData();
    // The chosen list item's data is a character code, turned into a one-character type letter. It
    // is empty when nothing is chosen or the item has no positive data.
    const QString lettera =
        Combo1_[static_cast<size_t>(n)]->currentIndex() >= 0 && d.isValid() && d.toInt() > 0 ? QString(QChar(d.toInt())) : QString();
    Label12_->setText(caricato_.codice + QLatin1Char('/') + QString::number(Index) + TESTOL[359] + QLatin1Char(' ') +
                      Combo1_[static_cast<size_t>(n)]->currentText());
    // APRI returns true on a refusal. The panel is still filled from the model's state before the
    // message appears.
    const bool rifiuto = valori_.APRI(caricato_.tipo, n, lettera);
    mostraValoriIngresso();
    if (rifiuto) {
        platform::MsgBox(TESTOL[119], platform::vbOKOnly, TESTOL[113]);
        if (!finestra) return;
    }
}

void MODULI::mostraValoriIngresso() {
    BLOCCO_EVENTI = -1;
    // The model's title replaces the caption written by Image5_Click only when it is not empty.
    if (!valori_.titolo.isEmpty()) Label12_->setText(valori_.titolo);
    for (int i = 1; i <= 6; ++i) {
        const size_t u = static_cast<size_t>(i);
        const PannelloValoriIngresso::Riga& r = valori_.righe[u];
        Label17_[u]->setText(r.descrizione);
        Label18_[u]->setText(r.unita);
        scrivi(Text10_[u], r.testo);
        sfondoCasella(Text10_[u], valori_.COLORE(i));
    }
    for (int i = 0; i <= 7; ++i) {
        // The flag boxes show only when the model asks for flags, and then only boxes 0 to 4.
        Check3_[static_cast<size_t>(i)]->setVisible(valori_.flagVisibili && i <= 4);
        Check3_[static_cast<size_t>(i)]->setChecked(valori_.flag[static_cast<size_t>(i)]);
    }
    for (auto* c : Command2_) c->setVisible(valori_.pulsantiOffset);
    BLOCCO_EVENTI = 0;
    // Runs after the guard is cleared, since it only places controls.
    DISPONI_VALORI_INGRESSO();
}

void MODULI::DISPONI_VALORI_INGRESSO() {
    // The row step is 400 twips scaled by PERCENTUALE_LARGHEZZA, or by 100 when that is zero or
    // negative. For example, 80 gives a step of 320.
    const double scala = shell::PERCENTUALE_LARGHEZZA > 0 ? shell::PERCENTUALE_LARGHEZZA : 100.0;
    const int passo = static_cast<int>(std::lround(400.0 * scala / 100.0));
    int j = 0;
    for (int i = 1; i <= 6; ++i) {
        const size_t u = static_cast<size_t>(i);
        const bool visibile = valori_.righe[u].visibile;
        // Visible rows are packed upward while hidden rows keep their place. If only rows 2 and 5
        // show, they land at 200 and 200 + step twips; only the vertical position changes.
        for (QWidget* w : {static_cast<QWidget*>(Label17_[u]), static_cast<QWidget*>(Text10_[u]), static_cast<QWidget*>(Label18_[u])}) {
            w->setVisible(visibile);
            if (visibile) w->move(w->x(), platform::tw(200 + j * passo));
        }
        if (visibile) ++j;
    }
    // The offset buttons follow row 6's box to wherever the packing above put it.
    if (valori_.pulsantiOffset)
        for (auto* c : Command2_) c->move(c->x(), Text10_[6]->y());
}

void MODULI::Text10_KeyPress(int Index, int& KeyAscii) { tastoValore(Text10_[static_cast<size_t>(Index)], KeyAscii); }

void MODULI::Text10_Change(int Index) {
    if (BLOCCO_EVENTI == -1) return;
    cambioValore(valori_, Text10_[static_cast<size_t>(Index)], Index);
}

void MODULI::Check3_Click(int Index) {
    if (BLOCCO_EVENTI == -1) return;
    // A flag can change the text of row 6, so only that box's text is rewritten; its colour is
    // left as it was.
    valori_.FLAG(Index, Check3_[static_cast<size_t>(Index)]->isChecked());
    scrivi(Text10_[6], valori_.righe[6].testo);
}

void MODULI::Command2_Click(int Index) {
    valori_.PASSO_OFFSET(Index);
    scrivi(Text10_[6], valori_.righe[6].testo);
    sfondoCasella(Text10_[6], valori_.COLORE(6));
}

void MODULI::Label16_Click() {
    // The model commits the panel's values; then the panel closes and the icons are repainted.
    valori_.OK();
    NASCONDI_PANNELLI_MODULO();
    IMPOSTA_ICONE_MODULO();
}

void MODULI::cambioTipoIngresso(int n) {
    const QVariant d = Combo1_[static_cast<size_t>(n)]->currentData();
    // The same character-code data as in Image5_Click. With no type chosen nothing changes.
    const QString lettera = d.isValid() && d.toInt() > 0 ? QString(QChar(d.toInt())) : QString();
    if (lettera.isEmpty()) return;
    ULTIMO_TIPO_INGRESSO = lettera;
    // The type change goes through a fresh PannelloValoriIngresso, so valori_ and any open values
    // panel keep their rows.
    PannelloValoriIngresso nuovo;
    nuovo.CAMBIO_TIPO(caricato_.tipo, n, lettera);
    // For type "19", the parameter rows depend on the input type, so they are rebuilt and shown
    // again.
    if (caricato_.tipo == QLatin1String("19")) {
        parametri_.RIGHE_TIPO_19(lettera);
        mostraParametri();
    }
    icone();
}

// ---- Interlock and event values ---------------------------------------------------------

void MODULI::Image8_Click(int k) {
    std::array<QString, 9> nomi;
    // The current texts of name boxes Text1(1..8) are passed to the model along with the type and
    // output.
    for (int i = 1; i <= 8; ++i) nomi[static_cast<size_t>(i)] = Text1_[static_cast<size_t>(i)]->text();
    PannelloUscita p;
    // The model opens on a local copy. If it refuses, uscita_ keeps its previous state and nothing
    // is shown.
    if (!p.APRI(caricato_.tipo, k, nomi)) return;
    uscita_ = p;
    NASCONDI_PANNELLI_MODULO();
    if (uscita_.pannelli.interblocco) {
        Frame8_->show();
        // The title changes while the interlock shows; Label36_Click puts the normal title back.
        setWindowTitle(QStringLiteral("WINDOW5  REC       ") + shell::INTESTAZIONE_FINESTRA);
        for (int i = 1; i <= 8; ++i) {
            const PannelloUscita::Casella& c = uscita_.caselle[static_cast<size_t>(i)];
            QCheckBox* b = Check4_[static_cast<size_t>(i + 8)];
            b->setText(c.didascalia);
            b->setChecked(c.spuntata);
            b->setEnabled(c.abilitata);
            b->setVisible(c.visibile);
        }
    }
    if (uscita_.pannelli.eventi) {
        Frame14_->show();
        Combo3_->clear();
        // The unit list is rebuilt at each opening. The first unit is chosen with scale 1 and
        // offset 0 set directly, since setCurrentIndex does not reach Combo3_Click.
        for (const UnitaEvento& u : UNITA_EVENTO()) Combo3_->addItem(QString::fromUtf8(u.testo));
        Combo3_->setCurrentIndex(0);
        Label24_->setText(Combo3_->currentText());
        Label25_->setText(Combo3_->currentText());
        SCALA_UNITA = 1;
        SCOSTAMENTO_UNITA = 0;
        // The range is set before the values: a QSlider's range starts at 0 to 99, and raw values
        // above 99 would be clamped.
        for (QSlider* s : {Slider2_, Slider3_}) s->setRange(9, 251);
        Slider2_->setValue(uscita_.acceso);
        Slider3_->setValue(uscita_.spento);
        // Called explicitly: valueChanged does not fire when a value is unchanged, and the labels
        // must show the reset unit.
        Slider2_Scroll();
        Slider3_Scroll();
        Label21_->setText(QStringLiteral("(default =%1 )").arg(PannelloUscita::kAccesoPredefinito));
        Label23_->setText(QStringLiteral("(default =%1 )").arg(PannelloUscita::kSpentoPredefinito));
    }
}

void MODULI::Combo3_Click() {
    const int i = Combo3_->currentIndex();
    if (i < 0) return;
    // The unit's scale and offset are stored in members. The sliders keep their raw values; only
    // the shown labels are converted.
    const UnitaEvento& u = UNITA_EVENTO()[static_cast<size_t>(i)];
    Label24_->setText(Combo3_->currentText());
    Label25_->setText(Combo3_->currentText());
    SCALA_UNITA = u.scala;
    SCOSTAMENTO_UNITA = u.scostamento;
    Slider2_Scroll();
    Slider3_Scroll();
}

void MODULI::Slider2_Scroll() {
    // A temporary unit built from the stored scale and offset; VALORE_MOSTRATO turns the raw
    // slider position into the shown number.
    const UnitaEvento u{"", SCOSTAMENTO_UNITA, SCALA_UNITA};
    Label19_->setText(QString::number(VALORE_MOSTRATO(Slider2_->value(), u)));
}

void MODULI::Slider3_Scroll() {
    const UnitaEvento u{"", SCOSTAMENTO_UNITA, SCALA_UNITA};
    Label20_->setText(QString::number(VALORE_MOSTRATO(Slider3_->value(), u)));
}

void MODULI::Label36_Click(int Index) {
    (void)Index;
    // Copies every interlock check and both raw slider values into the model before OK, whichever
    // of the two panels was showing.
    for (int i = 1; i <= 8; ++i) uscita_.caselle[static_cast<size_t>(i)].spuntata = Check4_[static_cast<size_t>(i + 8)]->isChecked();
    uscita_.ACCESO(Slider2_->value());
    uscita_.SPENTO(Slider3_->value());
    uscita_.OK();
    setWindowTitle(QStringLiteral("WINDOW5     MODULI       ") + shell::INTESTAZIONE_FINESTRA);
    NASCONDI_PANNELLI_MODULO();
    IMPOSTA_ICONE_MODULO();
}

// ---- Card codes -------------------------------------------------------------------------

void MODULI::Text9_KeyPress(int n, int& KeyAscii) {
    QLineEdit* box = Text9_[static_cast<size_t>(n)];
    // A box showing more than 6 characters (such as the 7-character placeholder "n° CARD") or
    // "Codice" is emptied before the key lands, so the first key starts a new code.
    if (box->text().size() > 6 || box->text() == QLatin1String("Codice")) box->clear();
    // Key code 22 is Ctrl+V.
    if (KeyAscii == 22) {
        // A pasted code is taken whole or not at all.
        KeyAscii = 0;
        return;
    }
    // Only hex digits and backspace pass. A paste from the context menu still reaches
    // Text9_Change, where CODICE_AMMESSO judges it.
    shell::FILTRA_TASTO_HEX_BS(KeyAscii);
}

void MODULI::Text9_Change(int n) {
    const platform::FormGuard finestra(this);
    QLineEdit* box = Text9_[static_cast<size_t>(n)];
    const QString testo = box->text();
    // A disabled box is one already handled and waiting for Timer2; texts longer than 6 characters
    // are the placeholder or not yet typed.
    if (!box->isEnabled() || testo.size() > 6 || testo == QLatin1String("Codice")) return;
    if (!CODICE_AMMESSO(testo)) {
        // A pasted text that is not a code: the box goes back to its placeholder.
        box->setText(QStringLiteral("n° CARD"));
        return;
    }
    if (testo != testo.toUpper()) {
        // The setText re-enters Text9_Change with the upper-case text, and that nested call does
        // the work. For example, "ab12" is handled as "AB12".
        box->setText(testo.toUpper());
        return;
    }
    QComboBox* lista = Combo1_[static_cast<size_t>(n)];
    std::vector<QString> voci;
    for (int e = 0; e < lista->count(); ++e) voci.push_back(lista->itemText(e));
    const std::vector<QString> prima = voci;
    // The code is judged against the items Combo1(n) holds now, with option 2 passed in.
    const EsitoCodice esito = CODICE_CARTA(caricato_.tipo, voci, testo, Option_[2]->isChecked());
    // A code not yet complete waits for more keys.
    if (esito == EsitoCodice::Incompleto) return;
    if (esito == EsitoCodice::Rimosso) {
        // Only the first item equal to the code is removed. The box turns red and stays disabled
        // until Timer2 fires.
        for (int e = 0; e < lista->count(); ++e)
            if (lista->itemText(e) == testo) {
                lista->removeItem(e);
                break;
            }
        sfondoCasella(box, kRosso);
        box->setEnabled(false);
    } else if (esito == EsitoCodice::Aggiunto) {
        lista->addItem(testo);
        sfondoCasella(box, kVerde);
        box->setEnabled(false);
    } else {
        // Any other outcome is reported. The guard stops here if the window went while the message
        // was open.
        platform::MsgBox(MESSAGGIO_CODICE(esito), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    // Once an outcome is reached, the list goes back to its first item. In one second Timer2
    // resets all eight code boxes, not only this one.
    SALTA_CLICK_TIPO.clear();
    lista->setCurrentIndex(0);
    Timer2_->start();
}

void MODULI::Timer2_Timer() {
    // Stopped first, so the reset runs once per start.
    Timer2_->stop();
    for (int n = 1; n <= 8; ++n) {
        QLineEdit* box = Text9_[static_cast<size_t>(n)];
        sfondoCasella(box, palette().color(QPalette::Window));
        box->setEnabled(true);
        // Set after the box is enabled again. The nested Text9_Change sees the 7-character
        // placeholder and returns.
        box->setText(QStringLiteral("n° CARD"));
    }
}

// ---- Zones ------------------------------------------------------------------------------

void MODULI::Text8_Click(int r) {
    // The row is remembered for Combo4_Click, which writes the chosen zone into that row's box.
    RIGA_ZONA = r;
    Combo4_->clear();
    // The zone list is rebuilt at each click, each item carrying its zone id as data.
    for (const VoceZona& v : VOCI_ZONE()) Combo4_->addItem(v.testo, v.id);
    // Rows 1 to 8 are input rows in Frame1, and rows 9 to 16 are output rows in Frame2. The picker
    // moves only vertically, to 216 twips below the top of the row.
    const QWidget* riga = r <= 8 ? static_cast<QWidget*>(Frame_ingressi_[static_cast<size_t>(r)]) : Frame_out_[static_cast<size_t>(r - 8)];
    const QWidget* pannello = r <= 8 ? Frame1_ : Frame2_;
    Frame12_->move(Frame12_->x(), pannello->y() + riga->y() + platform::tw(216));
    Frame12_->show();
    Frame12_->raise();
}

void MODULI::Combo4_Click() {
    const int r = RIGA_ZONA;
    // RIGA_ZONA starts at 0, so a choice with no zone box clicked first does nothing.
    if (r < 1 || r > 16) return;
    const int id = Combo4_->currentData().toInt();
    SCEGLI_ZONA(r, id);
    QLineEdit* box = Text8_[static_cast<size_t>(r)];
    // Item 0 stands for no zone: the box is emptied and turned white. Any other item writes the
    // zone name with the default-value colour.
    if (Combo4_->currentIndex() > 0) {
        box->setText(Combo4_->currentText());
        sfondoCasella(box, kValorePredefinito);
    } else {
        box->clear();
        sfondoCasella(box, kBianco);
    }
    Frame12_->hide();
}

// ---- Main view --------------------------------------------------------------------------

void MODULI::icone() {
    // Only Image5(1..8) and Image8(1..8) are repainted; Image5(9..16) keep their look.
    for (int i = 1; i <= 8; ++i) {
        const bool marcata = PannelloValoriIngresso::PERSONALIZZATO(i);
        Image5_[static_cast<size_t>(i)]->setProperty("Picture", marcata ? QStringLiteral("azzurro") : QStringLiteral("alone"));
        platform::setBackground(Image5_[static_cast<size_t>(i)], marcata ? kAzzurro : QColor(0xC0, 0xC0, 0xC0));
        const size_t p = static_cast<size_t>(i + 8);
        // Output i is point i + 8. It is marked blue when any of its AND, reciprocal or S1 to S6
        // entries is non-empty, because the joined text is empty only if all of them are.
        QString t = store::AND_PUNTI[p] + store::RECIPROCI_PUNTI[p];
        for (const store::ListaPunti* l : {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI, &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI})
            t += (*l)[p];
        Image8_[static_cast<size_t>(i)]->setProperty("Picture", t.isEmpty() ? QStringLiteral("alone") : QStringLiteral("azzurro"));
        platform::setBackground(Image8_[static_cast<size_t>(i)], t.isEmpty() ? QColor(0xC0, 0xC0, 0xC0) : kAzzurro);
    }
}

} // namespace moduleeditor
