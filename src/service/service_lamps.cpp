// The lamp table of the service window: one row of lamps per chosen module, 25 rows on screen.
// The lamps' state lives in a model per module; the screen has only the 25 rows it can show,
// which take the names and the state of the modules they draw, so a project of any size costs
// the same controls and a redraw touches only what is on screen.

#include "service/lamp_table.h"
#include "service/service_window.h"

#include "links/module_lists.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace service {

namespace {

// Background of a highlighted module code. It is drawn only while the label's autoFillBackground
// is on, which Label_COD_Click and mostraRiga switch.
const QColor kCodiceEvidenziato(128, 255, 128);

// Left edge (twips, in the table) of lamp k (1..32).
double sinistraLampada(int k) {
    // Inputs run from 7250 in steps of 350 (lamp 8 at 9700). Relays run from 10690 in steps of 310
    // (lamp 16 at 12860). Flags run from 13840 in steps of 320 (lamp 32 at 18640).
    if (k <= 8) return 7250 + 350.0 * (k - 1);
    if (k <= 16) return 10690 + 310.0 * (k - 9);
    return 13840 + 320.0 * (k - 17);
}

// Whether a module type has lamp k.
bool haLampada(const LampadeTipo& l, int k) {
    // Lamps 1 to 8 are inputs, 9 to 16 relays and 17 to 32 flags. For example, a type with 3
    // relays has lamps 9, 10 and 11, and lamp 12 gives 4 > 3.
    if (k <= 8) return k <= l.ingressi;
    if (k <= 16) return k - 8 <= l.rele;
    return k - 16 <= l.flag;
}

// For example, k 3 and m 12 give LabelA3(12). A slot takes these names when it draws module m.
QString nomeLampada(int k, int m) { return QStringLiteral("LabelA%1(%2)").arg(k).arg(m); }

// Each property set only when it changes: a redraw that moves rows touches only what differs.
void mostraStato(QLabel* l, const SERVICE::StatoSpia& s) {
    if (l->text() != s.testo) l->setText(s.testo);
    if (l->palette().color(QPalette::Window) != s.colore) platform::setBackground(l, s.colore);
    const QFrame::Shape forma = s.bordo ? QFrame::Box : QFrame::NoFrame;
    if (l->frameShape() != forma) l->setFrameShape(forma);
}

void rinomina(QObject* o, const QString& nome) {
    if (o->objectName() != nome) o->setObjectName(nome);
}

void visibile(QWidget* w, bool si) {
    // Acts only when the hidden state matches si, that is, when the widget is the opposite of what
    // is wanted.
    if (w->isHidden() == si) w->setVisible(si);
}

} // namespace

// Builds the lamp table once: the combo box and two buttons on Frame7, 32 column headings and 27
// ruling lines. Each row slot gets a code label, a name label and 32 lamp labels, which mostraRiga
// reuses for whatever module the slot shows.
void SERVICE::costruisciSpie() {
    Frame6->setFrameShape(QFrame::NoFrame);
    Frame7->setFrameShape(QFrame::NoFrame);
    platform::setBackground(Frame7, palette().color(QPalette::Button));
    Combo1 = new QComboBox(Frame7);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    platform::placeTwips(Combo1, 100, 100, 3000, 320);
    Command13 = platform::makeButton(QStringLiteral("Command13"), QStringLiteral("TUTTI"), Frame7);
    platform::placeTwips(Command13, 3300, 80, 1200, 400);
    Command12 = platform::makeButton(QStringLiteral("Command12"), QStringLiteral("VUOTA"), Frame7);
    platform::placeTwips(Command12, 4600, 80, 1200, 400);
    for (int j = 0; j < 32; ++j) {
        auto* titolo = new QLabel(Frame7);
        titolo->setObjectName(QStringLiteral("LabelB1(%1)").arg(j));
        // The headings read I1 to I8, R1 to R8 and F1 to F16; for example, j 8 gives R1 and j 16
        // gives F1.
        titolo->setText(j < 8 ? QStringLiteral("I%1").arg(j + 1)
                              : j < 16 ? QStringLiteral("R%1").arg(j - 7) : QStringLiteral("F%1").arg(j - 15));
        // j 8 lands at 8210 + 2480 = 10690 and j 16 at 8720 + 5120 = 13840, the left edges of
        // lamps 9 and 17. Input headings sit 50 twips right of their lamps (7300 against 7250).
        const double left = j < 8 ? 7300 + 350.0 * j : j < 16 ? 8210 + 310.0 * j : 8720 + 320.0 * j;
        platform::placeTwips(titolo, left, 750, 320, 230);
    }
    for (int j = 1; j <= 27; ++j) {
        auto* riga = new QFrame(Frame6);
        riga->setObjectName(QStringLiteral("Line2(%1)").arg(j));
        riga->setFrameShape(QFrame::HLine);
        riga->setFrameShadow(QFrame::Plain);
        platform::placeTwips(riga, 0, 300.0 * j, 19500, 15);
    }
    // Row slot r always stands at the r-th row's place.
    for (size_t r = 0; r < righe_.size(); ++r) {
        RigaSpie& riga = righe_[r];
        const double alto = ALTO_RIGA(static_cast<int>(r) + 1);
        riga.cod = new platform::ClickLabel(QString(), Frame6);
        platform::placeTwips(riga.cod, 0, alto, 1200, 240);
        platform::setBackground(riga.cod, kCodiceEvidenziato);
        // The highlight colour is set now but stays off until the module's code is clicked.
        riga.cod->setAutoFillBackground(false);
        riga.nome = new QLabel(Frame6);
        platform::placeTwips(riga.nome, 1200, alto, 6000, 240);
        // The lambda reads righe_[r].modulo at click time, so a click names the module the slot
        // shows now, not the one it showed when built.
        connect(riga.cod, &platform::ClickLabel::clicked, this, [this, r] { Label_COD_Click(righe_[r].modulo); });
        for (int k = 1; k <= 32; ++k) {
            auto* l = new platform::ClickLabel(QString(), Frame6);
            l->setAlignment(Qt::AlignCenter);
            platform::setBackground(l, COLORE_SPENTA());
            platform::placeTwips(l, sinistraLampada(k), alto, 280, 240);
            riga.lampade[static_cast<size_t>(k)] = l;
            connect(l, &platform::ClickLabel::clicked, this, [this, r, k] { LabelA_Click(k, righe_[r].modulo); });
        }
    }
    Label12 = new QLabel(Frame6);
    Label12->setObjectName(QStringLiteral("Label12"));
    platform::setBackground(Label12, QColor(255, 255, 192));
    Label12->setFrameShape(QFrame::Box);
    Label12->hide();
    // Empties every slot, so the table starts with no module drawn.
    NASCONDI_TABELLA_SPIE();

    VScroll1->setSingleStep(kPassoScorrimento);
    // A page step moves kRighePerPagina rows.
    VScroll1->setPageStep(kPassoScorrimento * kRighePerPagina);
    connect(Combo1, &QComboBox::activated, this, &SERVICE::Combo1_Click);
    connect(Command13, &QPushButton::clicked, this, &SERVICE::Command13_Click);
    connect(Command12, &QPushButton::clicked, this, &SERVICE::Command12_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, &SERVICE::VScroll1_Scroll);
}

void SERVICE::copiaModuli() {
    bool ok = false;
    // Entry (0,0,0) holds the module count. A non-numeric text gives 0 with ok false; a negative
    // number is clamped to 0.
    const int conteggio = std::max(0, links::MODULI_ARRAY(0, 0, 0).toInt(&ok));
    // Index 0 is a header slot and modules run from 1, so every per-module vector holds count + 1
    // entries.
    MODULI_SPIE_.assign(static_cast<size_t>(conteggio) + 1, ModuloSpie{});
    MODULI_SPIE_[0][0] = QString::number(ok ? conteggio : 0);
    spie_.assign(MODULI_SPIE_.size(), {});
    codiceEvidenziato_.assign(MODULI_SPIE_.size(), 0);
    moduliDelMittente_.clear();
    for (int m = 1; m <= conteggio; ++m) {
        ModuloSpie& modulo = MODULI_SPIE_[static_cast<size_t>(m)];
        for (int k = 0; k < kCampiModulo; ++k) modulo[static_cast<size_t>(k)] = links::MODULI_ARRAY(m, k, 0);
        for (StatoSpia& s : spie_[static_cast<size_t>(m)]) s.colore = COLORE_SPENTA();
        // Modules send their address in upper case; a project may hold the code in either.
        moduliDelMittente_[modulo[0].left(4).toUpper()].push_back(m);
    }
    Combo1->clear();
    // Item 0 is a prompt carrying 0; Combo1_Click ignores index 0.
    Combo1->addItem(QStringLiteral("Aggiungi modulo"), 0);
    for (int m = 1; m <= conteggio; ++m) Combo1->addItem(MODULI_SPIE_[static_cast<size_t>(m)][0], m);
    // The range allows one kPassoScorrimento per module, and INIZIO_PER_SCORRIMENTO turns the
    // bar's value back into a first module.
    VScroll1->setRange(0, conteggio * kPassoScorrimento);
    ultimoScorrimento_ = 0;
}

void SERVICE::NASCONDI_TABELLA_SPIE() {
    for (RigaSpie& riga : righe_) mostraRiga(riga, 0);
}

void SERVICE::mostraRiga(RigaSpie& riga, int m) {
    if (m == 0) {
        // A slot already empty and hidden is left alone, so repeated redraws cost no widget calls.
        if (riga.modulo == 0 && riga.cod->isHidden()) return;
        riga.modulo = 0;
        visibile(riga.cod, false);
        // Names are cleared so that no hidden slot still carries a module's name.
        rinomina(riga.cod, QString());
        visibile(riga.nome, false);
        rinomina(riga.nome, QString());
        for (int k = 1; k <= 32; ++k) {
            visibile(riga.lampade[static_cast<size_t>(k)], false);
            rinomina(riga.lampade[static_cast<size_t>(k)], QString());
        }
        return;
    }
    const ModuloSpie& modulo = MODULI_SPIE_[static_cast<size_t>(m)];
    // Names and texts are rewritten only when the slot takes another module; highlight, visibility
    // and lamp state are refreshed on every call.
    if (riga.modulo != m) {
        riga.modulo = m;
        rinomina(riga.cod, QStringLiteral("Label_COD(%1)").arg(m));
        riga.cod->setText(DIDASCALIA_CODICE(modulo[0]));
        rinomina(riga.nome, QStringLiteral("Label7(%1)").arg(m));
        riga.nome->setText(modulo[1]);
        for (int k = 1; k <= 32; ++k) rinomina(riga.lampade[static_cast<size_t>(k)], nomeLampada(k, m));
    }
    const bool evidenziato = codiceEvidenziato_[static_cast<size_t>(m)] != 0;
    if (riga.cod->autoFillBackground() != evidenziato) riga.cod->setAutoFillBackground(evidenziato);
    visibile(riga.cod, true);
    visibile(riga.nome, true);
    // Characters 5 and 6 of the module code choose its type, and so which lamps it has; lamps the
    // type lacks are hidden.
    const LampadeTipo lampade = LAMPADE_DEL_TIPO(modulo[0].mid(4, 2));
    for (int k = 1; k <= 32; ++k) {
        QLabel* l = riga.lampade[static_cast<size_t>(k)];
        const bool presente = haLampada(lampade, k);
        if (presente) mostraStato(l, spia(m, k));
        visibile(l, presente);
    }
}

void SERVICE::DISEGNA_TABELLA_SPIE() {
    std::vector<bool> marcati(MODULI_SPIE_.size(), false);
    // Column 2 holding "V" marks a module for the table. Combo1_Click and Command13_Click set it,
    // and Command12_Click clears it.
    for (size_t m = 1; m < MODULI_SPIE_.size(); ++m) marcati[m] = MODULI_SPIE_[m][2] == QLatin1String("V");
    const std::vector<int> moduli = RIGHE_DA_DISEGNARE(marcati, INIZIO_SPIE_);
    // The marker, the command viewer and the name tip stand beside one row: when the redraw
    // moves that module elsewhere or off the table, they would name another module's lamp.
    const int rigaVisore = rigaDelModulo(visoreModulo_);
    const int rigaSuggerimento = rigaDelModulo(suggerimentoModulo_);
    // Slots beyond the list of modules to draw are emptied.
    for (size_t n = 0; n < righe_.size(); ++n) mostraRiga(righe_[n], n < moduli.size() ? moduli[n] : 0);
    if (!Shape1->isHidden() && rigaDelModulo(visoreModulo_) != rigaVisore) {
        Shape1->hide();
        Frame10->hide();
    }
    // Timer2_Timer hides the tip at once and clears its borders.
    if (!Label12->isHidden() && rigaDelModulo(suggerimentoModulo_) != rigaSuggerimento) Timer2_Timer();
}

// Returns the slot showing module m, or -1 when m is 0 or less or is not on screen.
int SERVICE::rigaDelModulo(int m) const {
    if (m <= 0) return -1;
    for (size_t r = 0; r < righe_.size(); ++r)
        if (righe_[r].modulo == m) return static_cast<int>(r);
    return -1;
}

std::vector<int> SERVICE::righeDisegnate() const {
    std::vector<int> moduli;
    for (const RigaSpie& riga : righe_)
        if (riga.modulo != 0) moduli.push_back(riga.modulo);
    return moduli;
}

void SERVICE::mostraSpia(int m, int k) {
    for (const RigaSpie& riga : righe_)
        if (riga.modulo == m) mostraStato(riga.lampade[static_cast<size_t>(k)], spia(m, k));
}

void SERVICE::Combo1_Click() {
    const QString scelto = Combo1->currentText();
    if (Combo1->currentIndex() <= 0) return;
    // Every module whose code equals the chosen text is marked, so duplicate codes are all added.
    // The redraw comes on Timer1's tick.
    for (size_t m = 1; m < MODULI_SPIE_.size(); ++m)
        if (MODULI_SPIE_[m][0] == scelto) MODULI_SPIE_[m][2] = QStringLiteral("V");
    Timer1->start();
}

void SERVICE::Command13_Click() {
    INIZIO_SPIE_ = 0;
    // The bar goes back to the top with the table: left where it was, it would say another
    // module stands first, and the next scroll would jump from there.
    {
        const QSignalBlocker fermo(VScroll1);
        VScroll1->setValue(0);
    }
    ultimoScorrimento_ = 0;
    for (size_t m = 1; m < MODULI_SPIE_.size(); ++m) MODULI_SPIE_[m][2] = QStringLiteral("V");
    DISEGNA_TABELLA_SPIE();
}

void SERVICE::Command12_Click() {
    // With every mark cleared, the redraw empties the table.
    for (size_t m = 1; m < MODULI_SPIE_.size(); ++m) MODULI_SPIE_[m][2].clear();
    DISEGNA_TABELLA_SPIE();
}

void SERVICE::VScroll1_Scroll() {
    // The output viewer and its marker are hidden on any scroll, because the row they stood beside
    // moves.
    Shape1->hide();
    Frame10->hide();
    const int inizio = INIZIO_PER_SCORRIMENTO(VScroll1->value());
    // A bar value that maps to the same first module as before causes no redraw.
    if (inizio == ultimoScorrimento_) return;
    ultimoScorrimento_ = inizio;
    INIZIO_SPIE_ = inizio;
    // The redraw waits for Timer1, whose tick stops the timer and draws once.
    Timer1->start();
}

void SERVICE::Timer1_Timer() {
    Timer1->stop();
    DISEGNA_TABELLA_SPIE();
}

void SERVICE::Timer2_Timer() {
    Timer2->stop();
    Label12->hide();
    // Every bordered lamp, its row shown or not: a row emptied while the tip was up must not
    // come back with the border of a tip long gone.
    for (size_t m = 1; m < MODULI_SPIE_.size(); ++m) {
        // Only input lamps 1 to 8 are ever given a border, by LabelA_Click.
        for (int k = 1; k <= 8; ++k) {
            StatoSpia& s = spie_[m][static_cast<size_t>(k)];
            if (!s.bordo) continue;
            s.bordo = false;
            mostraSpia(static_cast<int>(m), k);
        }
    }
}

void SERVICE::AGGIORNA_SPIE_INGRESSI(const QString& frame) {
    const SpiaIngresso s = SPIA_INGRESSO(frame);
    if (!s.valida) return;
    // The sender is looked up in upper case, the case of the map's keys, so a project code typed
    // in lower case still matches.
    const auto trovati = moduliDelMittente_.constFind(s.mittente.toUpper());
    if (trovati == moduliDelMittente_.constEnd()) return;
    // Every module sharing that four-character address takes the input state, whether or not it is
    // on screen; mostraSpia redraws only the slots that show it.
    for (int m : *trovati) {
        StatoSpia& stato = spie_[static_cast<size_t>(m)][static_cast<size_t>(s.ingresso)];
        stato.colore = COLORE_INGRESSO(s.valore);
        stato.testo = QString::number(s.valore);
        mostraSpia(m, s.ingresso);
    }
}

void SERVICE::Label_COD_Click(int m) {
    // An m out of range, such as 0 from an empty slot, is ignored.
    if (m <= 0 || m >= static_cast<int>(codiceEvidenziato_.size())) return;
    char& evidenziato = codiceEvidenziato_[static_cast<size_t>(m)];
    // The flag toggles between 0 and 1 and is applied to each slot showing m. mostraRiga applies
    // it again whenever the module is redrawn.
    evidenziato = !evidenziato;
    for (const RigaSpie& riga : righe_)
        if (riga.modulo == m) riga.cod->setAutoFillBackground(evidenziato != 0);
}

void SERVICE::LabelA_Click(int k, int m) {
    if (m <= 0 || m >= static_cast<int>(MODULI_SPIE_.size()) || k < 1 || k > 32) return;
    const RigaSpie* riga = nullptr;
    for (const RigaSpie& r : righe_)
        if (r.modulo == m) riga = &r;
    if (!riga) return;
    const QLabel* lampada = riga->lampade[static_cast<size_t>(k)];
    if (k <= 8) {
        // Input k's name sits in column k + 5; for example, input 1 is in column 6.
        const QString nome = MODULI_SPIE_[static_cast<size_t>(m)][static_cast<size_t>(k + 5)];
        suggerimentoModulo_ = m;
        Label12->setText(nome);
        Label12->adjustSize();
        Label12->move(lampada->x() + platform::tw(350), lampada->y());
        // An input with no name still sets suggerimentoModulo_ and moves the tip, but nothing is
        // shown and no border is set.
        if (nome.isEmpty()) return;
        Label12->show();
        Label12->raise();
        spie_[static_cast<size_t>(m)][static_cast<size_t>(k)].bordo = true;
        mostraSpia(m, k);
        Timer2->start();
        return;
    }
    // Lamps 9 to 32 open the command viewer instead, and Shape1 frames the lamp with a margin of
    // 20 twips on each side.
    MOSTRA_CHI_COMANDA_USCITA(m, k);
    Shape1->setGeometry(lampada->x() - platform::tw(20), lampada->y() - platform::tw(20),
                        lampada->width() + 2 * platform::tw(20), lampada->height() + 2 * platform::tw(20));
}

} // namespace service
