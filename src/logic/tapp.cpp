/*
 * Runs the four-phase roller-shutter wizard window and hands its result to GenerazioneTapparelle.
 * Phase 1 lists the project's modules as ticked rows, twenty to a page, and a code label opens the
 * module editor. Phase 2 turns each ticked module into a draggable label whose vertical place sets
 * ORDINE_ESECUZIONE. Phase 3 shows the motor-time and delay boxes, and phase 4 checks that the
 * listed modules are unchanged before running the generation. Check_T_, Label1_, Label10_, posta_
 * and topEtichette_ are indexed from 1, with slot 0 a hidden placeholder. attesa_ blocks every
 * navigation click while the editor or the generation is running.
 */
#include "logic/tapp.h"
#include "logic/tapp_controls.h"

#include "links/link_record.h"
#include "links/module_lists.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/opening.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/form3.h"
#include "shell/key_filters.h"
#include "shell/module_search.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace logic {

using platform::ClickLabel;
using platform::placeTwips;
using platform::tw;
using store::TESTOL;

namespace {

// Window background, the fill of the phase-2 order labels, and the number of list rows on one
// phase-1 page.
const QColor kGrigio(0xE0, 0xE0, 0xE0);
const QColor kEtichetta(0xF8, 0xC7, 0x34);
constexpr int kRighePagina = 20;

using controlli::etichetta;
using controlli::immagine;
using controlli::scala;

// Rounds halfway values away from zero, so 2.5 gives 3 and -2.5 gives -3.
int arrotonda(double v) { return static_cast<int>(std::lround(v)); }

// Empty or non-numeric box text counts as 0; surrounding spaces are ignored, so " 35 " gives 35.
int valoreBox(const QString& testo) {
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Builds every fixed widget in twips. The row vectors start with only their slot-0 placeholder, so
// list rows can always be counted from 1.
TAPP::TAPP() {
    setObjectName(QStringLiteral("TAPP"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    platform::setBackground(this, kGrigio);
    setFixedSize(tw(22900), tw(12000));
    frame21_ = new platform::Panel(QStringLiteral("Frame21"), this, kGrigio);
    auto* barra = new platform::Panel(QStringLiteral("Shape_sinistra"), frame21_, QColor(0x30, 0x50, 0x80));
    placeTwips(barra, 0, 0, 2400, 12000);

    Image6_ = new QLabel(frame21_);
    Image6_->setObjectName(QStringLiteral("Image6"));
    Image6_->setFrameShape(QFrame::Box);
    // The framed picture is the drop area for the order labels. It and the left bar are sent to
    // the back so the list rows and labels drawn over them stay clickable.
    placeTwips(Image6_, 3000, 700, 11460, 6588);
    Image6_->lower();
    barra->lower();

    Check_T_.push_back(nuovaCasella(0));
    Label1_.push_back(nuovaEtichetta(QStringLiteral("Label1"), 0));
    Label1_[0]->setText(QStringLiteral("Codice"));
    Label10_.push_back(nuovaEtichetta(QStringLiteral("Label10"), 0));
    posta_.push_back(false);

    // Index 0 is the back button and index 1 the forward button, placed 2700 twips apart on the
    // same line.
    for (int i = 0; i < 2; ++i) {
        Command5_[static_cast<size_t>(i)] =
            platform::makeButton(QStringLiteral("Command5(%1)").arg(i), i == 0 ? QStringLiteral("<  Indietro") : QStringLiteral("Avanti  >"), frame21_);
        placeTwips(Command5_[static_cast<size_t>(i)], 15600 + 2700 * i, 10400, 2500, 600);
        connect(Command5_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    Label2_ = etichetta(frame21_, QStringLiteral("Label2"), QStringLiteral("Tempo motore"), 15600, 2000, 2600, 350);
    Text1_ = new platform::TextBox(QStringLiteral("Text1"), frame21_);
    placeTwips(Text1_, 18400, 1950, 1200, 400);
    Label5_ = etichetta(frame21_, QStringLiteral("Label5"), QStringLiteral("Ritardo sequenza"), 15600, 2700, 2600, 350);
    Text2_ = new platform::TextBox(QStringLiteral("Text2"), frame21_);
    placeTwips(Text2_, 18400, 2650, 1200, 400);
    for (auto* box : {Text1_, Text2_}) box->setContextMenuPolicy(Qt::NoContextMenu);
    connect(Text1_, &platform::TextBox::KeyPress, this, &TAPP::Text1_KeyPress);
    connect(Text2_, &platform::TextBox::KeyPress, this, &TAPP::Text2_KeyPress);
    connect(Text1_, &QLineEdit::textChanged, this, &TAPP::Text1_Change);
    connect(Text2_, &QLineEdit::textChanged, this, &TAPP::Text2_Change);

    Label11_ = etichetta(frame21_, QStringLiteral("Label11"), QString(), 3000, 9000, 12000, 900, true);
    Label11_->setWordWrap(true);
    Image4_ = immagine(frame21_, QStringLiteral("Image4"), QStyle::SP_ArrowUp, 2500, 800);
    Image5_ = immagine(frame21_, QStringLiteral("Image5"), QStyle::SP_ArrowDown, 2500, 6600);
    Label4_ = etichetta(frame21_, QStringLiteral("Label4"), QString(), 3000, 7400, 2400, 350);
    Label193_ = etichetta(frame21_, QStringLiteral("Label193"), QStringLiteral("n ° LINK"), 15600, 4000, 1800, 350);
    Label6_ = etichetta(frame21_, QStringLiteral("Label6"), QString(), 17600, 4000, 1800, 350, true);
    Image7_ = immagine(frame21_, QStringLiteral("Image7"), QStyle::SP_ArrowBack, 900, 10300);
    Label19_ = new ClickLabel(QStringLiteral("Label19(4)"), frame21_);
    Label19_->setText(QStringLiteral("Vai a menu'    precedente"));
    Label19_->setWordWrap(true);
    platform::setForeground(Label19_, Qt::white);
    placeTwips(Label19_, 200, 10900, 2000, 600);
    connect(Image4_, &ClickLabel::clicked, this, &TAPP::Image4_Click);
    connect(Image5_, &ClickLabel::clicked, this, &TAPP::Image5_Click);
    connect(Image7_, &ClickLabel::clicked, this, &TAPP::Image7_Click);
    connect(Label19_, &ClickLabel::clicked, this, &TAPP::Label19_Click);

    // A 100 ms timer whose only job is to unload the window from outside the handler that decided
    // to close it.
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(100);
    connect(Timer2_, &QTimer::timeout, this, &TAPP::Timer2_Timer);
}

// Every row checkbox is created hidden at a parking spot; disponi gives it its real place when its
// page is shown. The captured index ties each click to its row.
QCheckBox* TAPP::nuovaCasella(int i) {
    auto* c = new QCheckBox(frame21_);
    c->setObjectName(QStringLiteral("Check_T(%1)").arg(i));
    placeTwips(c, 1000, 10000, 5000, 285);
    c->hide();
    connect(c, &QCheckBox::clicked, this, [this, i] { Check_T_Click(i); });
    return c;
}

// Labels based on "Label10" are the phase-2 order labels, dragged through this window's event
// filter. Any other base is a blue code label whose click opens the module editor for that row.
ClickLabel* TAPP::nuovaEtichetta(const QString& base, int i) {
    auto* l = new ClickLabel(QStringLiteral("%1(%2)").arg(base, QString::number(i)), frame21_);
    if (base == QLatin1String("Label10")) {
        platform::setBackground(l, kEtichetta);
        l->setAutoFillBackground(true);
        l->setCursor(Qt::OpenHandCursor);
        placeTwips(l, 1000, 10000, 4000, 270);
        l->installEventFilter(this);
    } else {
        platform::setForeground(l, Qt::blue);
        l->setCursor(Qt::PointingHandCursor);
        placeTwips(l, 1000, 10000, 1900, 285);
        connect(l, &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
    }
    l->hide();
    return l;
}

// Scales a twip position by the screen's width and height percentages before converting it to
// pixels.
void TAPP::disponi(QWidget* w, double left, double top) const {
    w->move(tw(left * scala(shell::PERCENTUALE_LARGHEZZA)), tw(top * scala(shell::PERCENTUALE_ALTEZZA)));
}

// The module list for the wizard's kind. Row 0, column 0 holds the count, and rows 1 onward hold
// code and name.
const std::vector<std::array<QString, 2>>& TAPP::elenco() const {
    return modo_ == QLatin1String("TAPP_71") ? links::MODULI_MACRO_3 : links::MODULI_MACRO_1;
}

// FASE_MASSIMA and FASE_CORRENTE are set only for the two shutter kinds. The first forward click
// then moves from phase 0 to phase 1.
void TAPP::Form_Load() {
    // The kind the home window hands over; an icon of the other kind leaves this window alone.
    modo_ = links::MODO_WIZARD;
    setFixedSize(tw(22900), tw(12000));
    shell::POSIZIONA_BARRA_SINISTRA(this);
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    setWindowTitle(shell::INTESTAZIONE_FINESTRA);
    show();
    AZZERA_FINESTRA();
    links::ELENCO_MODULI_per_MACRO();
    if (modo_ == QLatin1String("TAPP") || modo_ == QLatin1String("TAPP_71")) {
        FASE_MASSIMA = 4;
        FASE_CORRENTE = 0;
    }
}

void TAPP::Form_Activate() {
    controlli::attivata(this, FINESTRA_ADATTATA);
}

// Stopping the timer keeps a pending unload from firing after the window is already going.
void TAPP::Form_Unload(int& Cancel) {
    (void)Cancel;
    FINESTRA_ADATTATA = false;
    Timer2_->stop();
}

// The placeholder order label is moved to 20000 twips, below the 12000-twip window, so it is never
// seen. RIGHE_LISTA at 0 means no row is counted as listed.
void TAPP::AZZERA_FINESTRA() {
    for (QWidget* w : std::initializer_list<QWidget*>{Image4_, Image5_, Text1_, Text2_, Label2_, Label5_, Label4_, Label6_, Label193_,
                                                      Label1_[0]})
        w->hide();
    Label6_->clear();
    Command5_[0]->setEnabled(false);
    Command5_[1]->setEnabled(true);
    Label10_[0]->move(tw(1000), tw(20000));
    Label11_->clear();
    RIGHE_LISTA = 0;
}

// Forward stops at FASE_MASSIMA and back never goes below 1. Back from phase 1 stays on phase 1,
// which redraws it.
void TAPP::Command5_Click(int Index) {
    if (attesa_) return;
    if (Index == 1 && FASE_CORRENTE < FASE_MASSIMA) ++FASE_CORRENTE;
    if (Index == 0 && FASE_CORRENTE > 1) --FASE_CORRENTE;
    MOSTRA_FASE();
}

// Each arrival at a phase runs that phase's set-up again. Coming back to phase 1 therefore
// rebuilds the list with no ticks, and reaching phase 4 starts the generation.
void TAPP::MOSTRA_FASE() {
    Command5_[0]->setEnabled(FASE_CORRENTE >= 2);
    Command5_[1]->setEnabled(FASE_CORRENTE < FASE_MASSIMA);
    if (modo_ != QLatin1String("TAPP") && modo_ != QLatin1String("TAPP_71")) return;
    // The page arrows belong to the list of phase 1 only: over the order labels they would lay
    // list rows out again.
    if (FASE_CORRENTE >= 2) {
        Image4_->hide();
        Image5_->hide();
        Label4_->hide();
    }
    switch (FASE_CORRENTE) {
    case 1: FASE1_SCEGLI_MODULI(); break;
    case 2: FASE2_ORDINA_MODULI(); break;
    case 3: FASE3_TEMPI(); break;
    case 4: FASE4_ELABORA(); break;
    default: break;
    }
}

// Deletes every row above the placeholder. The loops count down from the last index and stop at 0,
// which relies on each vector holding at least slot 0.
void TAPP::scaricaRighe() {
    for (size_t i = Check_T_.size() - 1; i >= 1; --i) delete Check_T_[i];
    for (size_t i = Label1_.size() - 1; i >= 1; --i) delete Label1_[i];
    for (size_t i = Label10_.size() - 1; i >= 1; --i) delete Label10_[i];
    Check_T_.resize(1);
    Label1_.resize(1);
    Label10_.resize(1);
    posta_.resize(1);
    trascinata_ = 0;
}

// Rows are reused when present, created when the list grew, and dropped from the end when it
// shrank. A negative count in row 0 is taken as 0.
void TAPP::elencaModuli(const QStringList& spunte) {
    // Each row whole, its name over its own code, one row a module: phase 2 takes the order from
    // the codes and the shutter names from the names.
    const auto& lista = elenco();
    const size_t quanti = lista.empty() ? 0 : static_cast<size_t>(std::max(lista[0][0].toInt(), 0));
    // A row beyond the list goes once the click that opened the editor is over: it may be the
    // label clicked. Nameless meanwhile, it is no row of the list.
    while (Check_T_.size() > quanti + 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{Check_T_.back(), Label1_.back()}) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        Check_T_.pop_back();
        Label1_.pop_back();
    }
    // Phase 4 writes into these modules from what the list shows of them now.
    elencati_.SVUOTA();
    // A module without a name shows " ?" and can never come back ticked. Ticks are matched to
    // codes without regard to case.
    for (size_t r = 1; r <= quanti; ++r) {
        if (r >= Check_T_.size()) {
            Check_T_.push_back(nuovaCasella(static_cast<int>(r)));
            Label1_.push_back(nuovaEtichetta(QStringLiteral("Label1"), static_cast<int>(r)));
        }
        Label1_[r]->raise();
        const QString& codice = lista[r][0];
        const QString& nome = lista[r][1];
        Check_T_[r]->setText(nome.isEmpty() ? QStringLiteral(" ?") : nome);
        Check_T_[r]->setProperty("Tag", codice);
        Check_T_[r]->setChecked(!nome.isEmpty() && spunte.contains(codice, Qt::CaseInsensitive));
        Label1_[r]->setText(QStringLiteral("Cod  ") + codice);
        // Records each listed module's current state, against which elencati_.CAMBIATI later tells
        // phase 4 which modules changed.
        elencati_.LEGGI(codice, store::MODIFICHE_RIGHE);
    }
    RIGHE_LISTA = static_cast<int>(quanti);
}

// FormGuard reports whether the window still exists after a message box or a wait, so each step
// after one checks it before touching widgets.
void TAPP::FASE1_SCEGLI_MODULI() {
    const platform::FormGuard finestra(this);
    // The list as the project holds it now: since the window loaded, modules may have come or gone.
    links::ELENCO_MODULI_per_MACRO();
    const auto& lista = elenco();
    const int quanti = lista.empty() ? 0 : lista[0][0].toInt();
    // With no module of the right kind, the installer is told and the window closes itself through
    // the timer 100 ms later.
    if (quanti == 0) {
        if (modo_ == QLatin1String("TAPP"))
            platform::MsgBox(TESTOL[326] + QStringLiteral("\r\n") + TESTOL[327], platform::vbOKOnly, TESTOL[263]);
        else
            platform::MsgBox(QStringLiteral("Non ci sono moduli KX71 in questo progetto\r\nI' utility tapparelle è applicabile solo ai moduli KX71"),
                             platform::vbOKOnly, QStringLiteral("          A V V I S O "));
        if (!finestra) return;
        Timer2_->start(100);
        return;
    }
    AZZERA_FINESTRA();
    Command5_[0]->show();
    Command5_[1]->show();
    RIGHE_LISTA = 0;
    scaricaRighe();
    PAGINA_PRIMA_RIGA = 1;
    // PAGINA_INIZI is indexed by page number, with slot 0 unused, and holds the first row of each
    // page seen. Page 1 always starts at row 1.
    PAGINA_INIZI.assign(2, 1);
    elencaModuli({});
    // Row k of the first page is placed at top 500 + 285·k twips before scaling: 785 for the first
    // row, 6200 for the twentieth.
    for (int k = 1; k <= std::min(kRighePagina, RIGHE_LISTA); ++k) {
        disponi(Label1_[static_cast<size_t>(k)], 3360, 500 + 285 * k);
        disponi(Check_T_[static_cast<size_t>(k)], 5360, 500 + 285 * k);
        Label1_[static_cast<size_t>(k)]->show();
        Check_T_[static_cast<size_t>(k)]->show();
    }
    PAGINA_NUMERO = 1;
    if (RIGHE_LISTA > kRighePagina) {
        Image4_->hide();
        Image5_->show();
        PAGINA_RIGHE = kRighePagina;
        Label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
        Label4_->show();
    }
    // Default times: motor 35 s, sequence delay 1 s.
    Text1_->setText(QStringLiteral("35"));
    Text2_->setText(QStringLiteral("1"));
    Label11_->setText(QStringLiteral("Fase 1  -- Seleziona i moduli che desideri inserire in questa utility poi seleziona ''Avanti''  "));
}

// Only a tick is checked; removing a tick needs nothing. A refused module loses its tick but stays
// listed, and a database error is shown as the refusal text.
void TAPP::Check_T_Click(int Index) {
    if (Index < 1 || Index >= static_cast<int>(Check_T_.size())) return;
    QCheckBox* c = Check_T_[static_cast<size_t>(Index)];
    if (!c->isChecked()) return;
    const platform::FormGuard finestra(this);
    if (c->text() == QLatin1String(" ?")) {
        platform::MsgBox(TESTOL[325]);
        if (finestra) c->setChecked(false);
        return;
    }
    // A module one of whose points a scenario or path lives on, and that the shutters would take
    // wherever the module stands in the order, is refused here, where the installer can still
    // leave it out; the module stays in the list, so that he sees which and why. The points only
    // the first module takes are asked about once the order is known, at the last phase.
    QString rifiuto;
    try {
        rifiuto = OSPITE_PRESO_DAL_MODULO(modo_, {c->property("Tag").toString(), c->text()});
    } catch (const platform::DbError& e) {
        rifiuto = e.text();
    }
    if (rifiuto.isEmpty()) return;
    platform::MsgBox(rifiuto, platform::vbExclamation);
    if (finestra) c->setChecked(false);
}

void TAPP::Label1_Click(int Index) {
    if (attesa_ || Index < 1 || Index >= static_cast<int>(Label1_.size())) return;
    const platform::FormGuard finestra(this);
    // The code is the label text after its five-character "Cod  " prefix. Characters 4 and 5 of
    // the code give the module type handed to the editor.
    const QString codice = Label1_[static_cast<size_t>(Index)]->text().mid(5);
    if (codice.isEmpty()) return;
    // The editor opened reads and saves the module in the project open.
    if (!progetto_.ancoraAperto(this)) return;
    if (!moduleeditor::EDITORE_LIBERO(codice)) return;
    store::MODULO_CORRENTE = codice;
    shell::TIPO_MODULO_SCELTO = codice.mid(4, 2);
    store::TIPO_MODULO = shell::TIPO_MODULO_SCELTO;
    moduleeditor::ATTESA_EDITOR = QStringLiteral("SI");
    // Hiding the window and setting attesa_ keep the installer from driving the wizard while the
    // editor has the module. waitUntil gives up after 60 s, so the loop waits again until one of
    // the end conditions holds.
    bottoniAttivi(false);
    hide();
    platform::Load<moduleeditor::MODULI>();
    // The editor's closing releases the wait through its flag; an editor unloaded without its
    // closing steps (closed on meeting another project) only through shell::EDITOR_APERTO.
    const auto finito = [&finestra] {
        return moduleeditor::ATTESA_EDITOR == QLatin1String("NO") || shell::EDITOR_APERTO != -1 || !finestra || platform::runEnded();
    };
    while (!finito()) platform::waitUntil(60000, finito);
    // Reset here as well, since an editor that ended without its closing steps leaves the flag at
    // "SI".
    moduleeditor::ATTESA_EDITOR = QStringLiteral("NO");
    if (!finestra) return;
    bottoniAttivi(true);
    show();
    raise();
    // The editor may have renamed, deleted or replaced the module: the list is read again and
    // every row rebuilt from it, the modules still listed keeping their ticks.
    QStringList spunte;
    for (int i = 1; i <= RIGHE_LISTA; ++i)
        if (Check_T_[static_cast<size_t>(i)]->isChecked()) spunte << Check_T_[static_cast<size_t>(i)]->property("Tag").toString();
    links::ELENCO_MODULI_per_MACRO();
    elencaModuli(spunte);
    if (PAGINA_PRIMA_RIGA > std::max(RIGHE_LISTA, 1)) {
        PAGINA_NUMERO = 1;
        PAGINA_PRIMA_RIGA = 1;
        Label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
        Image4_->hide();
    }
    Label4_->setVisible(RIGHE_LISTA > kRighePagina);
    MOSTRA_PAGINA_MODULI();
}

// attesa_ is the inverse of the buttons' state. On re-enabling, back and forward follow the phase
// again rather than all being switched on.
void TAPP::bottoniAttivi(bool attivi) {
    attesa_ = !attivi;
    for (QWidget* w : std::initializer_list<QWidget*>{Command5_[0], Command5_[1], Image4_, Image5_, Image7_, Label19_}) w->setEnabled(attivi);
    if (attivi) {
        Command5_[0]->setEnabled(FASE_CORRENTE >= 2);
        Command5_[1]->setEnabled(FASE_CORRENTE < FASE_MASSIMA);
    }
}

// Works only in phase 1. The next page starts PAGINA_RIGHE (20) rows further on, so page starts
// run 1, 21, 41, and so on.
void TAPP::Image5_Click() {
    if (attesa_ || FASE_CORRENTE != 1) return;
    Image4_->show();
    ++PAGINA_NUMERO;
    Label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
    PAGINA_PRIMA_RIGA += PAGINA_RIGHE;
    if (PAGINA_PRIMA_RIGA == 0) PAGINA_PRIMA_RIGA = 1;
    MOSTRA_PAGINA_MODULI();
}

// The previous page's first row comes from PAGINA_INIZI, recorded when that page was shown. Page 1
// is forced back to row 1 and hides the up arrow.
void TAPP::Image4_Click() {
    if (attesa_ || FASE_CORRENTE != 1) return;
    PAGINA_NUMERO = std::max(1, PAGINA_NUMERO - 1);
    Label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO));
    if (static_cast<size_t>(PAGINA_NUMERO) < PAGINA_INIZI.size()) PAGINA_PRIMA_RIGA = PAGINA_INIZI[static_cast<size_t>(PAGINA_NUMERO)];
    if (PAGINA_NUMERO == 1) {
        PAGINA_PRIMA_RIGA = 1;
        Image4_->hide();
    } else {
        Image4_->show();
    }
    MOSTRA_PAGINA_MODULI();
}

// Hides every row, then lays out up to twenty from PAGINA_PRIMA_RIGA in the page slots. segue
// tells whether rows remain after this page. For example, with 45 rows and page 2 starting at 21,
// rows 21 to 40 are shown, 41 remains, and PAGINA_INIZI[2] becomes 21.
void TAPP::MOSTRA_PAGINA_MODULI() {
    for (int i = 1; i <= RIGHE_LISTA; ++i) {
        Label1_[static_cast<size_t>(i)]->hide();
        Check_T_[static_cast<size_t>(i)]->hide();
    }
    int k = 0;
    int i = PAGINA_PRIMA_RIGA;
    for (; i <= RIGHE_LISTA && k < kRighePagina; ++i) {
        ++k;
        disponi(Label1_[static_cast<size_t>(i)], 3360, 500 + 285 * k);
        disponi(Check_T_[static_cast<size_t>(i)], 5360, 500 + 285 * k);
        Label1_[static_cast<size_t>(i)]->show();
        Check_T_[static_cast<size_t>(i)]->show();
    }
    const bool segue = i <= RIGHE_LISTA;
    if (segue) {
        PAGINA_RIGHE = kRighePagina;
        if (PAGINA_INIZI.size() <= static_cast<size_t>(PAGINA_NUMERO)) PAGINA_INIZI.resize(static_cast<size_t>(PAGINA_NUMERO) + 1, 1);
        PAGINA_INIZI[static_cast<size_t>(PAGINA_NUMERO)] = PAGINA_PRIMA_RIGA;
    }
    Image5_->setVisible(segue);
}

// With nothing ticked, the installer is told and sent back to phase 1. Otherwise the order labels
// are rebuilt, one per ticked module in list order.
void TAPP::FASE2_ORDINA_MODULI() {
    const platform::FormGuard finestra(this);
    bool scelto = false;
    for (int i = 1; i <= RIGHE_LISTA; ++i) scelto = scelto || Check_T_[static_cast<size_t>(i)]->isChecked();
    if (!scelto) {
        platform::MsgBox(TESTOL[328]);
        if (!finestra) return;
        Command5_Click(0);
        return;
    }
    MODULI_SCELTI = 0;
    trascinata_ = 0;
    for (size_t i = Label10_.size() - 1; i >= 1; --i) delete Label10_[i];
    Label10_.resize(1);
    posta_.assign(1, false);
    topEtichette_.assign(1, 20000);
    for (int i = 1; i <= RIGHE_LISTA; ++i) {
        Label1_[static_cast<size_t>(i)]->hide();
        Check_T_[static_cast<size_t>(i)]->hide();
        if (!Check_T_[static_cast<size_t>(i)]->isChecked()) continue;
        const int m = ++MODULI_SCELTI;
        ClickLabel* l = nuovaEtichetta(QStringLiteral("Label10"), m);
        Label10_.push_back(l);
        posta_.push_back(false);
        topEtichette_.push_back(500 + 285 * m);
        disponi(l, 3360, 500 + 285 * m);
        l->setText(Check_T_[static_cast<size_t>(i)]->text());
        // The tag keeps the code label's whole text, "Cod  " prefix included. ORDINE_ESECUZIONE
        // carries it the same way, which is why phase 4 strips five characters before comparing
        // codes.
        l->setProperty("Tag", Label1_[static_cast<size_t>(i)]->text());
        l->show();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Text1_, Text2_, Label2_, Label5_}) w->hide();
    for (size_t k = 0; k < Label10_.size(); ++k) {
        posta_[k] = false;
        Label10_[k]->raise();
    }
    ordineDaEtichette();
    Label11_->setText(QStringLiteral("Fase 2   -- Trascina con il mouse le etichette dei nomi disponendoli nell'ordine di esecuzione "
                                     "desiderato  poi seleziona ''Avanti''  "));
}

// The starting order is the labels' index order, and slot 0 of ORDINE_ESECUZIONE stays empty.
void TAPP::ordineDaEtichette() {
    ORDINE_ESECUZIONE.assign(static_cast<size_t>(MODULI_SCELTI) + 1, {});
    for (int k = 1; k <= MODULI_SCELTI; ++k)
        ORDINE_ESECUZIONE[static_cast<size_t>(k)] = {Label10_[static_cast<size_t>(k)]->property("Tag").toString(),
                                                     Label10_[static_cast<size_t>(k)]->text()};
}

// Records where in the label it was grabbed, scaled like the layout, so the label keeps that
// offset under the pointer. Its starting position is kept for a drop outside the area. The drop
// area is raised over the resting labels; the dragged label is raised again on each move.
void TAPP::Label10_MouseDown(int Index, int Button, int Shift, double X, double Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    if (attesa_ || Index < 1 || Index >= static_cast<int>(Label10_.size())) return;
    SCARTO_PRESA = arrotonda(Y * scala(shell::PERCENTUALE_LARGHEZZA));
    trascinata_ = Index;
    partenza_ = Label10_[static_cast<size_t>(Index)]->pos();
    Image6_->raise();
}

// The dropped label's new top is the drop point less the grab offset. ORDINA_PER_BANDE then gives
// the order, and every label is laid out again in 285-step slots whose tops are stored for the
// next drop. For example, at 100% scale with labels at 785, 1070 and 1355, dropping label 3 at top
// 650 gives order 3, 1, 2 at tops 785, 1070, 1355.
void TAPP::Image6_DragDrop(int source, double X, double Y) {
    (void)X;
    if (source < 1 || source >= static_cast<int>(Label10_.size())) return;
    trascinata_ = 0;
    const double px = scala(shell::PERCENTUALE_LARGHEZZA);
    topEtichette_[static_cast<size_t>(source)] = arrotonda(Y) - SCARTO_PRESA;
    std::vector<int> tops;
    for (int k = 1; k <= MODULI_SCELTI; ++k) tops.push_back(topEtichette_[static_cast<size_t>(k)]);
    const std::vector<int> ordine = ORDINA_PER_BANDE(tops);
    ORDINE_ESECUZIONE.assign(static_cast<size_t>(MODULI_SCELTI) + 1, {});
    int p = arrotonda(500 * px);
    for (size_t c = 0; c < ordine.size(); ++c) {
        ClickLabel* l = Label10_[static_cast<size_t>(ordine[c])];
        p = arrotonda(285 * px + p);
        topEtichette_[static_cast<size_t>(ordine[c])] = p;
        l->move(tw(3360 * px), tw(p));
        ORDINE_ESECUZIONE[c + 1] = {l->property("Tag").toString(), l->text()};
    }
    for (size_t k = 0; k < Label10_.size(); ++k) {
        posta_[k] = false;
        Label10_[k]->raise();
    }
}

void TAPP::Label10_DragEnd(int Index) {
    // With trascinata_ cleared, further pointer moves no longer carry the label.
    trascinata_ = 0;
    // Let go outside the drop area: the label the pointer carried goes back to its place, so
    // the labels still show the order, and they come back in front, to be grabbed again.
    if (Index >= 1 && Index < static_cast<int>(Label10_.size())) Label10_[static_cast<size_t>(Index)]->move(partenza_);
    for (ClickLabel* l : Label10_) l->raise();
}

// Only order labels above the placeholder are handled here, and their press, move and release
// events are consumed so the labels' own click handling never sees them. A drag moves the label
// vertically only, keeping its x.
bool TAPP::eventFilter(QObject* watched, QEvent* event) {
    auto* l = qobject_cast<ClickLabel*>(watched);
    if (!l) return platform::Form::eventFilter(watched, event);
    int index = 0;
    for (size_t k = 1; k < Label10_.size(); ++k)
        if (Label10_[k] == l) index = static_cast<int>(k);
    if (index == 0) return platform::Form::eventFilter(watched, event);
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return platform::Form::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    switch (tipo) {
    case QEvent::MouseButtonPress:
        Label10_MouseDown(index, 1, 0, platform::toTwips(arrotonda(me->position().x())), platform::toTwips(arrotonda(me->position().y())));
        return true;
    case QEvent::MouseMove:
        if (trascinata_ == index) {
            const QPoint inFrame = l->mapTo(frame21_, me->position().toPoint());
            l->move(l->x(), inFrame.y() - platform::tw(SCARTO_PRESA));
            l->raise();
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (trascinata_ != index) return true;
        // The drop area is the label's sibling, not its parent: the point is taken in the frame
        // that holds both, where the labels' tops are measured too.
        const QPoint inFrame = l->mapTo(frame21_, me->position().toPoint());
        if (Image6_->geometry().contains(inFrame))
            Image6_DragDrop(index, platform::toTwips(inFrame.x()), platform::toTwips(inFrame.y()));
        else
            Label10_DragEnd(index);
        return true;
    }
    default: return platform::Form::eventFilter(watched, event);
    }
}

// The boxes keep whatever values they held, the phase-1 defaults included.
void TAPP::FASE3_TEMPI() {
    for (QWidget* w : std::initializer_list<QWidget*>{Text1_, Text2_, Label2_, Label5_}) w->show();
    Label11_->setText(QStringLiteral("Fase 3   -- Imposta i tempi  desiderati poi seleziona ''Avanti''  "));
}

// The box's text is rolled back or clamped. A value over the maximum or more than six characters
// becomes the maximum, so typing 300 in the motor box gives 255. setText fires the change again,
// and that pass records the clamped text as the last good one. An empty box is accepted and counts
// as 0.
void TAPP::correggiNumero(platform::TextBox* box, QString& ultimo, int massimo) {
    const QString t = box->text();
    // A pasted text that the digit filter would not let through leaves the box as it was.
    if (!t.isEmpty() && !shell::TESTO_AMMESSO(t, &shell::FILTRA_TASTO_NUMERO)) {
        box->setText(ultimo);
        return;
    }
    if (valoreBox(t) > massimo || t.size() > 6) {
        box->setText(QString::number(massimo));
        return;
    }
    ultimo = t;
}

// 255 is the motor-time ceiling and 60 the sequence-delay ceiling, the same 60 s limit
// RITARDO_MASSIMO keeps.
void TAPP::Text1_Change() { correggiNumero(Text1_, testo1_, 255); }
void TAPP::Text2_Change() { correggiNumero(Text2_, testo2_, 60); }
void TAPP::Text1_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }
void TAPP::Text2_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }

void TAPP::FASE4_ELABORA() {
    const platform::FormGuard finestra(this);
    if (!progetto_.ancoraAperto(this)) return;
    // The generation saves each module through the module editor: never through one the
    // installer has open, which would take the module's names and settings as its own.
    if (!moduleeditor::EDITORE_LIBERO()) return;
    // The editor takes a code without rows for a new module: one of the order deleted or replaced
    // since it was listed would come back, and one renamed would get the old name. The links hang
    // on the order's first module and on each module's place in it, so none is left out: nothing
    // is written, and the installer chooses again from the list read anew.
    QStringList cambiati;
    // A module counts once however often it appears; codes are compared after the "Cod  " prefix
    // and without regard to case.
    const QStringList mossi = elencati_.CAMBIATI();
    for (size_t k = 1; k < ORDINE_ESECUZIONE.size(); ++k)
        for (const QString& m : mossi)
            if (ORDINE_ESECUZIONE[k][0].mid(5).compare(m, Qt::CaseInsensitive) == 0 && !cambiati.contains(m)) cambiati << m;
    if (!cambiati.isEmpty()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TAPP_MODULI_CAMBIATI).arg(cambiati.join(QStringLiteral(", ")), store::NOME_FINESTRA(this)),
                         platform::vbExclamation);
        if (!finestra) return;
        FASE_CORRENTE = 1;
        MOSTRA_FASE();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Text1_, Text2_, Label2_, Label5_}) w->hide();
    Label6_->clear();
    Label6_->show();
    Label193_->show();
    Label11_->setText(QStringLiteral("Fase 4   -- Elaborazione in corso"));
    CONTATORE_LINK = 0;
    std::vector<ModuloOrdinato> ordine;
    for (size_t k = 1; k < ORDINE_ESECUZIONE.size(); ++k) ordine.push_back({ORDINE_ESECUZIONE[k][0], ORDINE_ESECUZIONE[k][1]});
    // The generation gets the order in ORDINE_ESECUZIONE order, from slot 1, and the box values
    // read as whole seconds.
    GenerazioneTapparelle generazione(modo_, ordine, valoreBox(Text1_->text()), valoreBox(Text2_->text()));
    bottoniAttivi(false);
    // The progress callback updates the link counter only while the window exists. repaint draws
    // the new count at once instead of at the next event-loop pass.
    const bool fatto = generazione.FASE4_ELABORA(RINOMINA_CON_EDITORE, [this, &finestra](int n) {
        if (!finestra) return;
        CONTATORE_LINK = n;
        Label6_->setText(QString::number(n));
        Label6_->repaint();
    });
    if (!finestra) return;
    // The modules the generation renamed hold what this window wrote.
    elencati_.AGGIORNA();
    bottoniAttivi(true);
    if (!fatto) {
        // Refused before any link was written: back to the times, to be put right, or to the
        // order when a scenario's or path's point is in the way (another order, or fewer modules).
        Label6_->hide();
        Label193_->hide();
        // A refusal because a scenario or path sits on a point the run would take returns to the
        // ordering phase; any other failure returns to the times.
        FASE_CORRENTE = generazione.OSPITE_RIFIUTATO ? 2 : 3;
        MOSTRA_FASE();
        return;
    }
    // After success the navigation buttons are hidden, so the wizard cannot run the generation
    // again from this window.
    CONTATORE_LINK = generazione.CONTATORE_LINK;
    Command5_[0]->hide();
    Command5_[1]->hide();
    Label6_->hide();
    Label6_->clear();
    Label193_->hide();
    Label11_->setText(QStringLiteral("Elaborazione eseguita"));
    moduleeditor::MODO_TAPPARELLE.clear();
}

// Closing is refused while the editor or the generation is running; the text label next to the
// arrow does the same.
void TAPP::Image7_Click() {
    if (attesa_) return;
    Unload();
}
void TAPP::Label19_Click() { Image7_Click(); }

// Stops itself first, so the unload runs once.
void TAPP::Timer2_Timer() {
    Timer2_->stop();
    Unload();
}

} // namespace logic
