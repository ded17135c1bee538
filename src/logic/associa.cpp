/*
 * Builds and runs the logic-group window. MOSTRA_ASSOCIA puts the opener's module, type and
 * element names in a static Apertura, loads the window and shows it modally. Form_Load copies them
 * and lays out the participation boxes, and ETICHETTE_GRUPPO then selects group 1. From there each
 * selector click stores the shown group into store::GRUPPI_LOGICA, AZIONE_LOGICA and NOME_LOGICA
 * and loads the chosen group into the PannelloGruppo, which holds the rules: every box click
 * passes through it and mostraPannello repaints the controls from it. OK normalises all four
 * groups, recomputes store::LOGICHE_PRESENTI and unloads.
 */
#include "logic/associa.h"

#include "moduleeditor/editor_state.h"
#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace logic {

namespace {

using store::TESTOL;

// A function-local static holding the test driver; it stays empty unless setAssociaDriver filled
// it, and MOSTRA_ASSOCIA copies it at each opening.
std::function<void(ASSOCIA&)>& driver() {
    static std::function<void(ASSOCIA&)> d;
    return d;
}

// The opening under way: the opener's module and the names of its elements as the module
// editor's boxes hold them. The window takes the module at its load.
struct Apertura {
    QString codice;
    QString tipo;
    std::array<QString, 25> nomi;
};
// One shared instance, written by MOSTRA_ASSOCIA and read by Form_Load and ETICHETTE_GRUPPO, so it
// must be filled before platform::Load runs.
Apertura& apertura() {
    static Apertura a;
    return a;
}

// Object names in the indexed form the controls use, e.g. nome("Check3", 9) gives "Check3(9)".
QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

// The selectors' back colours, which the panel's borders and the name box take.
const std::array<QColor, 5> kColoriGruppo{QColor(), QColor(0x4A, 0x83, 0xC1), QColor(0xFF, 0x80, 0x00), QColor(0xFF, 0xFF, 0x80),
                                          QColor(0x80, 0xFF, 0x80)};

// A word-wrapped label with the given object name, placed in twips and owned by its parent.
QLabel* etichetta(const QString& name, const QString& testo, QWidget* parent, double l, double t, double w, double h) {
    auto* e = new QLabel(testo, parent);
    e->setObjectName(name);
    e->setWordWrap(true);
    platform::placeTwips(e, l, t, w, h);
    return e;
}

// A plain box frame, used for the panel's borders and connector lines; Option5_Click recolours
// them through the palette's WindowText.
QFrame* linea(const QString& name, QWidget* parent, double l, double t, double w, double h) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    platform::placeTwips(f, l, t, w, h);
    return f;
}

} // namespace

ASSOCIA::ASSOCIA() { costruisci(); }

void ASSOCIA::costruisci() {
    setObjectName(QStringLiteral("ASSOCIA"));
    // No close box: the window is left through its OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(platform::tw(22900), platform::tw(12000));
    platform::setBackground(this, QColor(0xE0, 0xE0, 0xE0));

    // Selectors for groups 1 to 4 with auto-exclusion off, so only Option5_Click decides which one
    // is checked and raised; index 0 is unused, matching kColoriGruppo.
    for (int n = 1; n <= 4; ++n) {
        Option5_[n] = new QRadioButton(this);
        Option5_[n]->setObjectName(nome("Option5", n));
        Option5_[n]->setAutoExclusive(false);
        Option5_[n]->setAutoFillBackground(true);
        platform::setBackground(Option5_[n], kColoriGruppo[static_cast<size_t>(n)]);
        platform::placeTwips(Option5_[n], 2544 + (n - 1) * 3000, 48, 2800, 420);
        connect(Option5_[n], &QRadioButton::clicked, this, [this, n] { Option5_Click(n); });
    }
    // Group D stays hidden until Form_Load finds that the module type offers it.
    Option5_[4]->hide();

    // The panel covering the whole window, lowered beneath the selectors and hidden until
    // ETICHETTE_GRUPPO shows it, which happens only for a type with logic groups.
    Frame6_ = new QFrame(this);
    Frame6_->setObjectName(QStringLiteral("Frame6"));
    platform::placeTwips(Frame6_, 0, 0, 22900, 12000);
    Frame6_->lower();
    Frame6_->hide();
    Shape1_ = linea(QStringLiteral("Shape1"), Frame6_, 120, 600, 11200, 8700);
    Shape3_ = linea(QStringLiteral("Shape3"), Frame6_, 11500, 600, 11200, 8700);
    Line_[1] = linea(QStringLiteral("Line1"), Frame6_, 11340, 4800, 160, 45);
    Line_[2] = linea(QStringLiteral("Line2"), Frame6_, 16000, 9300, 45, 900);
    Line_[3] = linea(QStringLiteral("Line3"), Frame6_, 120, 9300, 22580, 45);
    Line_[4] = linea(QStringLiteral("Line4"), Frame6_, 19000, 10500, 2000, 45);
    Line_[5] = linea(QStringLiteral("Line5"), Frame6_, 19000, 10900, 2000, 45);

    etichetta(QStringLiteral("Label21"), TESTOL[440], Frame6_, 200, 650, 1600, 500);
    etichetta(QStringLiteral("Label20"), TESTOL[439], Frame6_, 1900, 650, 3000, 500);
    etichetta(QStringLiteral("Label1"), TESTOL[352], Frame6_, 11700, 650, 6000, 300);
    etichetta(QStringLiteral("Label18"), TESTOL[436], Frame6_, 11700, 9500, 3000, 300);
    etichetta(QStringLiteral("Label16"), QStringLiteral("BUS"), Frame6_, 16200, 9500, 1000, 300);
    etichetta(QStringLiteral("Label2"), TESTOL[437], Frame6_, 11700, 1000, 2400, 300);
    etichetta(QStringLiteral("Label17"), TESTOL[438], Frame6_, 14200, 1000, 3000, 300);

    // Check2(0) is never shown: Form_Load copies its font into every participation box it creates.
    Check2_[0] = new QCheckBox(Frame6_);
    Check2_[0]->setObjectName(nome("Check2", 0));
    platform::placeTwips(Check2_[0], 300, 900, 270, 285);
    Check2_[0]->hide();
    // Reaction boxes in two columns sharing rows: 1 to 8 narrow at left 11800, 9 to 16 wide at
    // 14300, so k and 8 + k share the top 1300 + 400·k (k = 1 gives 1700).
    for (int k = 1; k <= 8; ++k) {
        const double top = 1300 + 400 * k;
        Check3_[k] = new QCheckBox(Frame6_);
        Check3_[k]->setObjectName(nome("Check3", k));
        platform::placeTwips(Check3_[k], 11800, top, 270, 285);
        Check3_[8 + k] = new QCheckBox(Frame6_);
        Check3_[8 + k]->setObjectName(nome("Check3", 8 + k));
        platform::placeTwips(Check3_[8 + k], 14300, top, 7000, 285);
    }
    for (int k = 1; k <= kReazioni; ++k)
        connect(Check3_[k], &QCheckBox::clicked, this, [this, k] { Check3_Click(k); });

    // OR and AND choices, index 0 being OR (Option3_Click passes Index == 0); auto-exclusion is
    // off because mostraPannello sets both from the panel.
    for (int i = 0; i < 2; ++i) {
        Option3_[i] = new QRadioButton(TESTOL[static_cast<size_t>(491 + i)], Frame6_);
        Option3_[i]->setObjectName(nome("Option3", i));
        Option3_[i]->setAutoExclusive(false);
        platform::placeTwips(Option3_[i], 11800, 10300 + i * 400, 6000, 300);
        connect(Option3_[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    }

    Frame8_ = new QFrame(Frame6_);
    Frame8_->setObjectName(QStringLiteral("Frame8"));
    Frame8_->setFrameShape(QFrame::Box);
    platform::placeTwips(Frame8_, 120, 9500, 11000, 1200);
    etichetta(QStringLiteral("Frame8_caption"), TESTOL[347], Frame8_, 120, 60, 10700, 300);
    // The group name box: KeyPress filters single characters before they land, and textEdited
    // checks the whole resulting text, which also catches pastes.
    Text5_ = new platform::TextBox(QStringLiteral("Text5"), Frame8_);
    platform::placeTwips(Text5_, 120, 500, 10700, 400);
    connect(Text5_, &platform::TextBox::KeyPress, this, [this](int& k) { Text5_KeyPress(k); });
    connect(Text5_, &QLineEdit::textEdited, this, [this] { Text5_Edited(); });

    // Label35 acts as the OK button and is the only way out of the window.
    Label35_ = new platform::ClickLabel(QStringLiteral("Label35"), this);
    Label35_->setText(QStringLiteral("O .K ."));
    Label35_->setAlignment(Qt::AlignCenter);
    Label35_->setFrameShape(QFrame::Box);
    platform::placeTwips(Label35_, 20800, 11000, 1800, 500);
    connect(Label35_, &platform::ClickLabel::clicked, this, [this] { Label35_Click(); });
}

void ASSOCIA::Form_Load() {
    // The module handed over by MOSTRA_ASSOCIA; the title and the type-dependent layout follow
    // from it.
    codice_ = apertura().codice;
    tipo_ = apertura().tipo;
    setWindowTitle(QStringLiteral("LOGIG SET   ") + codice_);
    move(platform::tw(store::POSIZIONE_SINISTRA), platform::tw(store::POSIZIONE_ALTO));
    for (int n = 1; n <= 4; ++n) Option5_[n]->setText(TESTOL[static_cast<size_t>(347 + n)]);
    // The participation boxes from their template: ON narrow at left 300, OFF wide with the caption.
    for (int k = 1; k <= kPartecipanti; ++k) {
        // Boxes past 24 go into a second column that restarts at row 1: k = 25 lands at left 600,
        // top 900 + 300 = 1200, beside box 1.
        const int riga = k <= 24 ? k : k - 24;
        auto* c = new QCheckBox(Frame6_);
        c->setObjectName(nome("Check2", k));
        c->setFont(Check2_[0]->font());
        platform::placeTwips(c, k <= 24 ? 300 : 600, 900 + 300 * riga, k <= 24 ? 270 : 7000, 285);
        Check2_[k] = c;
        connect(c, &QCheckBox::clicked, this, [this, k] { Check2_Click(k); });
    }
    // Only a type with logic groups gets the panel; otherwise the window shows the selectors alone
    // and OK writes nothing.
    supportato_ = TIPO_CON_LOGICHE(tipo_);
    if (supportato_) {
        // Zeroed so that the Option5_Click(1) made inside ETICHETTE_GRUPPO stores nothing before
        // the first group is loaded.
        GRUPPO_IN_MODIFICA = 0;
        moduleeditor::INDICE_SELEZIONATO = 1;
        ETICHETTE_GRUPPO();
    }
    if (GRUPPO_D_OFFERTO(tipo_)) Option5_[4]->show();
    // The window is fitted to the screen once per opening: scalata_ blocks a second scaling and
    // Label35_Click clears it.
    if (shell::ADATTA_SCHERMO == -1 && !scalata_) {
        shell::ADATTA_FORM(this);
        scalata_ = true;
    }
}

// Only the control-menu close is cancelled; other unload modes go through.
void ASSOCIA::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Without a close box the installer leaves through OK, which stores the group shown.
    if (UnloadMode == platform::vbFormControlMenu) Cancel = 1;
}

// The order matters: the panel is enabled for the type before the captions and mostraPannello read
// it, and selecting group 1 last loads that group from the store.
void ASSOCIA::ETICHETTE_GRUPPO() {
    Frame6_->show();
    const std::array<QString, 25>& nomi = apertura().nomi;
    pannello_.abilitaPerTipo(tipo_, nomi);
    const Didascalie d = DIDASCALIE_GRUPPO(tipo_, nomi);
    // Captions replace the box texts only when DIDASCALIE_GRUPPO marks them as labelled, and only
    // participation boxes from 25 and reaction boxes from 9 take them.
    if (d.etichettate) {
        for (int k = 25; k <= kPartecipanti; ++k) Check2_[k]->setText(d.partecipazione[static_cast<size_t>(k)]);
        for (int k = 9; k <= kReazioni; ++k) Check3_[k]->setText(d.reazione[static_cast<size_t>(k)]);
    }
    mostraPannello();
    Option5_[1]->setChecked(true);
    Option5_Click(1);
}

// Stores the panel into group g: its strings, or three empty ones without participants.
void ASSOCIA::memorizzaGruppo(int g) {
    const PannelloGruppo::Stringhe s = pannello_.stringhe();
    store::GRUPPI_LOGICA[static_cast<size_t>(g)] = s.gruppi;
    store::AZIONE_LOGICA[static_cast<size_t>(g)] = s.azione;
    store::NOME_LOGICA[static_cast<size_t>(g)] = s.nome;
}

void ASSOCIA::Option5_Click(int Index) {
    // Indices outside 1..4 are ignored, so no array is read out of range.
    if (Index < 1 || Index > 4) return;
    for (int n = 1; n <= 4; ++n) {
        Option5_[n]->setChecked(n == Index);
        // The chosen selector drops to 144 twips while the others sit at 48.
        Option5_[n]->move(Option5_[n]->x(), platform::tw(n == Index ? 144 : 48));
    }
    const QColor colore = kColoriGruppo[static_cast<size_t>(Index)];
    for (QFrame* f : {Shape1_, Shape3_, Line_[1], Line_[2], Line_[3]}) {
        QPalette p = f->palette();
        p.setColor(QPalette::WindowText, colore);
        f->setPalette(p);
    }
    // The group being left is stored first, even when the same selector is clicked again; in that
    // case the panel already holds it and nothing is reloaded.
    const int g = GRUPPO_IN_MODIFICA;
    if (g != 0) memorizzaGruppo(g);
    if (Index == g) return;
    GRUPPO_IN_MODIFICA = Index;
    const size_t n = static_cast<size_t>(Index);
    // Loads the chosen group's three strings from the store; the name box then takes the group's
    // colour.
    pannello_.carica(store::GRUPPI_LOGICA[n], store::AZIONE_LOGICA[n], store::NOME_LOGICA[n]);
    QPalette p = Text5_->palette();
    p.setColor(QPalette::Base, colore);
    Text5_->setPalette(p);
    mostraPannello();
}

// The boxes, OR/AND and the name as the panel holds them.
void ASSOCIA::mostraPannello() {
    for (int k = 1; k <= kPartecipanti; ++k) {
        Check2_[k]->setChecked(pannello_.partecipante(k));
        Check2_[k]->setEnabled(pannello_.partecipanteAbilitato(k));
    }
    for (int k = 1; k <= kReazioni; ++k) {
        Check3_[k]->setChecked(pannello_.reazione(k));
        Check3_[k]->setEnabled(pannello_.reazioneAbilitata(k));
    }
    Option3_[0]->setChecked(pannello_.oppure());
    Option3_[1]->setChecked(!pannello_.oppure());
    Line_[4]->setVisible(pannello_.oppure());
    Line_[5]->setVisible(!pannello_.oppure());
    // The text is set only when it differs, so a name box already showing the panel's name is left
    // alone.
    if (Text5_->text() != pannello_.nome()) Text5_->setText(pannello_.nome());
    // Kept in step with the panel so Text5_Edited has a name to restore.
    nomeValido_ = pannello_.nome();
}

void ASSOCIA::Check2_Click(int Index) {
    // The panel applies its rules to the click and mostraPannello repaints everything, so one
    // click may also change or disable other boxes.
    pannello_.impostaPartecipante(Index, Check2_[Index]->isChecked());
    mostraPannello();
}

void ASSOCIA::Check3_Click(int Index) {
    pannello_.impostaReazione(Index, Check3_[Index]->isChecked());
    mostraPannello();
}

void ASSOCIA::Option3_Click(int Index) {
    pannello_.impostaOr(Index == 0);
    mostraPannello();
}

void ASSOCIA::Text5_KeyPress(int& KeyAscii) {
    // Typed characters: control characters other than the editing keys are dropped, and nothing
    // is typed beyond the fiftieth character (a selection being replaced makes room).
    if (KeyAscii == 8 || KeyAscii == 3 || KeyAscii == 22) return;
    if (KeyAscii < 32 || KeyAscii == 127) {
        KeyAscii = 0;
        return;
    }
    // The selection counts as room: a full box with three characters selected counts three fewer,
    // so the typed character replaces them.
    if (Text5_->text().size() - Text5_->selectedText().size() >= kLunghezzaNome) KeyAscii = 0;
}

void ASSOCIA::Text5_Edited() {
    const platform::FormGuard finestra(this);
    const QString testo = Text5_->text();
    // NOME_EVENTO_AMMESSO judges the whole text after the edit; on refusal the last accepted name
    // comes back and the panel keeps its own name.
    if (!NOME_EVENTO_AMMESSO(testo)) {
        // A paste that does not fit is refused whole, never cut.
        Text5_->setText(nomeValido_);
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NOME_EVENTO), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    nomeValido_ = testo;
    pannello_.impostaNome(testo);
}

void ASSOCIA::Label35_Click() {
    // Cleared so that the next opening fits the window to the screen again.
    scalata_ = false;
    // For a type without groups nothing is stored and the store stays as the module editor left
    // it.
    if (supportato_) {
        // The shown group is stored first, since otherwise only a selector change stores it.
        if (GRUPPO_IN_MODIFICA != 0) memorizzaGruppo(GRUPPO_IN_MODIFICA);
        // The programming run reads whole strings: every group leaves 48 and 17 characters or
        // none at all.
        for (size_t g = 1; g <= 4; ++g) {
            const PannelloGruppo::Stringhe s = NORMALIZZA_GRUPPO(store::GRUPPI_LOGICA[g], store::AZIONE_LOGICA[g], store::NOME_LOGICA[g]);
            store::GRUPPI_LOGICA[g] = s.gruppi;
            store::AZIONE_LOGICA[g] = s.azione;
            store::NOME_LOGICA[g] = s.nome;
        }
        // Recomputed from all four group strings once they are normalised.
        store::LOGICHE_PRESENTI = CALCOLA_LOGICHE_PRESENTI(store::GRUPPI_LOGICA);
    }
    Unload();
}

void MOSTRA_ASSOCIA(const QString& codice, const QString& tipo, const std::array<QString, 25>& nomi) {
    // Set before Load, since Form_Load reads it.
    apertura() = {codice, tipo, nomi};
    // The QPointer turns null if the window is destroyed, so the driver is never called on a
    // deleted window.
    QPointer<ASSOCIA> a = platform::Load<ASSOCIA>();
    std::function<void()> guida;
    if (driver()) {
        // The driver is copied for this opening, so a later setAssociaDriver does not change this
        // run.
        auto d = driver();
        guida = [a, d] {
            if (a) d(*a);
        };
    }
    // Returns once the window closes; with no driver, guida stays empty.
    platform::MostraModale(a, guida);
}

void setAssociaDriver(std::function<void(ASSOCIA&)> d) { driver() = std::move(d); }

} // namespace logic
