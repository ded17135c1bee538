/*
 * Builds and drives the infrared assignment window. Loading opens the code library and lists the
 * project's emitters. Picking an emitter checks that it is still as listed, reads its rows into
 * lettura_ and shows its codes. Command4 opens the brand, model and function pickers, and each
 * pick refills the next list and the grid from libreria_. Command2 checks through
 * scritturaPermessa, hides the window while the module editor runs, then adds the function under
 * the code the editor reports. After every step that may show a box or a modal window, a FormGuard
 * is tested and the handler stops if the window has gone.
 */
#include "infrared/form_ir.h"

#include "conversions/conversions.h"
#include "infrared/ir_ports.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "shell/screen.h"
#include "store/entry_check.h"
#include "store/point_queries.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>
#include <functional>

namespace infrared {

using platform::placeTwips;
using platform::tw;
using store::TESTOL;

namespace {

const QColor kGrigio(128, 128, 128);
const QColor kBlu(45, 111, 176);
const QColor kBarra(160, 160, 160);

// A pick-only list that tells when it is opened, before it shows its entries.
class ListaConApertura : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list opens, so that its entries can be rebuilt first; the function list
    // leaves it unset.
    std::function<void()> allApertura;
    void showPopup() override {
        if (allApertura) allApertura();
        QComboBox::showPopup();
    }
};

// A bold yellow caption placed in twips; the point size defaults to 10.
QLabel* etichetta(QWidget* parent, const QString& nome, double l, double t, double w, double h, double punti = 10) {
    auto* e = new QLabel(parent);
    e->setObjectName(nome);
    QFont f = e->font();
    f.setBold(true);
    f.setPointSizeF(punti);
    e->setFont(f);
    platform::setForeground(e, Qt::yellow);
    placeTwips(e, l, t, w, h);
    return e;
}

} // namespace

Form_IR::Form_IR() {
    setObjectName(QStringLiteral("Form_IR"));
    setWindowTitle(QStringLiteral("."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size is in twips, and every widget below is placed on the same scale through
    // placeTwips.
    setFixedSize(tw(22900), tw(12000));
    platform::setBackground(this, kGrigio);

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, kBlu);
    new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, kBarra);

    auto* image7 = new platform::ClickLabel(QStringLiteral("Image7"), frame21);
    image7->setPixmap(platform::standardPicture(QStyle::SP_ArrowBack, QSize(tw(720), tw(720))));
    image7->setAlignment(Qt::AlignCenter);
    image7->setCursor(Qt::PointingHandCursor);
    placeTwips(image7, 780, 600, 840, 840);
    connect(image7, &platform::ClickLabel::clicked, this, &Form_IR::Image7_Click);
    label1_ = etichetta(frame21, QStringLiteral("Label1"), 120, 1500, 2160, 700, 8);
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setWordWrap(true);

    label20_ = etichetta(frame21, QStringLiteral("Label20"), 2856, 360, 6000, 360);
    lista_ = new QListWidget(frame21);
    lista_->setObjectName(QStringLiteral("List_EMETTITORI"));
    placeTwips(lista_, 2856, 780, 6000, 4500);
    // currentRowChanged can also fire with -1 when elencaEmettitori clears the list; only a real
    // row goes on to the pick.
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0) List_EMETTITORI_Click();
    });

    label19_ = etichetta(frame21, QStringLiteral("Label19"), 9300, 360, 13000, 360);
    griglia_ = new QTableWidget(frame21);
    griglia_->setObjectName(QStringLiteral("MSFlexGrid1"));
    griglia_->verticalHeader()->hide();
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeTwips(griglia_, 9300, 780, 13200, 4500);
    connect(griglia_, &QTableWidget::cellClicked, this, [this](int riga, int) { MSFlexGrid1_Click(riga); });

    label15_ = etichetta(frame21, QStringLiteral("Label15"), 2856, 5300, 19000, 300, 11);

    // Each row builds one button: IMPOSTA_FINESTRA sets its caption later, its click goes to the
    // pointer-to-member slot, and the widget is stored in the member the row names.
    const struct {
        const char* nome;
        double left, top;
        void (Form_IR::*click)();
        QPushButton* Form_IR::*membro;
    } pulsanti[] = {{"Command4", 9300, 5760, &Form_IR::Command4_Click, &Form_IR::command4_},
                    {"Command7", 13000, 5760, &Form_IR::Command7_Click, &Form_IR::command7_},
                    {"Command1", 13000, 7272, &Form_IR::Command1_Click, &Form_IR::command1_},
                    {"Command2", 16700, 7272, &Form_IR::Command2_Click, &Form_IR::command2_}};
    for (const auto& p : pulsanti) {
        auto* b = platform::makeButton(QString::fromLatin1(p.nome), QString(), frame21);
        placeTwips(b, p.left, p.top, 3400, 600);
        connect(b, &QPushButton::clicked, this, p.click);
        this->*p.membro = b;
    }

    frame1_ = new platform::Panel(QStringLiteral("Frame1"), frame21, kBlu);
    placeTwips(frame1_, 2856, 5616, 9800, 1500);
    const struct {
        const char* didascalia;
        const char* nome;
        double left;
        QComboBox* Form_IR::*membro;
    } liste[] = {{"Marca", "Combo_MARCA", 120, &Form_IR::marca_},
                 {"Modello", "Combo_MODELLO", 3300, &Form_IR::modello_},
                 {"Tipo di funzione", "Combo_TIPO", 6480, &Form_IR::tipo_}};
    for (const auto& l : liste) {
        auto* cap = etichetta(frame1_, QStringLiteral("Label_") + QString::fromLatin1(l.nome), l.left, 120, 3000, 360);
        cap->setText(QString::fromUtf8(l.didascalia));
        // All three lists are ListaConApertura, which keeps the casts at the end of the
        // constructor valid.
        auto* c = new ListaConApertura(frame1_);
        c->setObjectName(QString::fromLatin1(l.nome));
        placeTwips(c, l.left, 600, 3000, 400);
        this->*l.membro = c;
    }
    // activated fires only on a pick by the user, so the setCurrentIndex(-1) calls in the handlers
    // do not re-enter them.
    connect(marca_, &QComboBox::activated, this, &Form_IR::Combo_MARCA_Click);
    connect(modello_, &QComboBox::activated, this, &Form_IR::Combo_MODELLO_Click);
    connect(tipo_, &QComboBox::activated, this, &Form_IR::Combo_TIPO_Click);
    static_cast<ListaConApertura*>(marca_)->allApertura = [this] { Combo_MARCA_DropDown(); };
    static_cast<ListaConApertura*>(modello_)->allApertura = [this] { Combo_MODELLO_DropDown(); };
}

void Form_IR::Form_Load() {
    // The guard turns false if the window is destroyed while a box waits; it is tested after each
    // such box.
    const platform::FormGuard finestra(this);
    move(tw(store::POSIZIONE_SINISTRA), tw(store::POSIZIONE_ALTO));
    IMPOSTA_FINESTRA();
    NASCONDI_PULSANTI();
    if (shell::ADATTA_SCHERMO == -1) shell::ADATTA_FORM(this);
    // A file that cannot be read as the library is no library either.
    if (libreria_.APRI_DB_CODICI() != LibreriaIr::Apertura::Aperta) {
        platform::MsgBox(QStringLiteral("Need Data File "), platform::vbOKOnly);
        return;
    }
    // An empty choice lists the emitters with none selected.
    elencaEmettitori(QString());
    if (!finestra) return;
    if (EMETTITORI_TROVATI == 0) label15_->setText(TESTOL[409]);
    marca_->clear();
    modello_->clear();
}

void Form_IR::Form_Unload(int& Cancel) {
    (void)Cancel;
    libreria_.chiudi();
    // The learning head is no use outside the learning window: its port is not left held.
    if (PORTA_IR_CAMPIONATORE) PORTA_IR_CAMPIONATORE->Close();
}

// Puts the window back in its first state: the pickers, the grid and its caption are hidden, the
// two lower buttons return to their row, and every text comes from TESTOL.
void Form_IR::IMPOSTA_FINESTRA() {
    frame1_->move(tw(2856), tw(5616));
    command1_->move(command1_->x(), tw(7272));
    command2_->move(command2_->x(), tw(7272));
    frame1_->hide();
    griglia_->hide();
    label19_->hide();
    label1_->setText(TESTOL[28]);
    label15_->setText(TESTOL[408]);
    label20_->setText(TESTOL[414]);
    command1_->setText(TESTOL[417]);
    command2_->setText(TESTOL[418]);
    command4_->setText(TESTOL[416]);
    command7_->setText(TESTOL[415]);
    shell::POSIZIONA_BARRA_SINISTRA(this);
}

void Form_IR::NASCONDI_PULSANTI() {
    for (QPushButton* b : {command1_, command2_, command4_, command7_}) b->hide();
}

// The grid is cleared first. A grid without headers stays empty but keeps its old columns. Widths
// are applied for as many columns as are given, and a row shorter than the headers leaves its
// remaining cells blank.
void Form_IR::riempiGriglia(const GrigliaIr& g) {
    griglia_->clearContents();
    griglia_->setRowCount(0);
    if (g.intestazioni.isEmpty()) return;
    griglia_->setColumnCount(static_cast<int>(g.intestazioni.size()));
    griglia_->setHorizontalHeaderLabels(g.intestazioni);
    for (size_t c = 0; c < g.larghezze.size(); ++c) griglia_->setColumnWidth(static_cast<int>(c), tw(g.larghezze[c]));
    griglia_->setRowCount(static_cast<int>(g.righe.size()));
    for (size_t r = 0; r < g.righe.size(); ++r)
        for (int c = 0; c < g.righe[r].size(); ++c) griglia_->setItem(static_cast<int>(r), c, new QTableWidgetItem(g.righe[r][c]));
}

void Form_IR::mostraProgetto() {
    // On a DbError the grid keeps what it showed, and the error is shown in a box.
    try {
        riempiGriglia(PROGETTO_IN_GRIGLIA(EMETTITORE_CORRENTE));
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
    }
}

void Form_IR::List_EMETTITORI_Click() {
    const platform::FormGuard finestra(this);
    const QListWidgetItem* voce = lista_->currentItem();
    if (!voce) return;
    const QString testo = voce->text();
    // The code is the first six characters and the name starts at position 8: "A1B2C3  Lampada"
    // gives "A1B2C3" and "Lampada".
    const QString codice = testo.trimmed().left(6);
    const QString nome = testo.mid(8);
    // The list was read at the load: an entry is taken only while the project holds its emitter
    // as it shows it (deleted, replaced or renamed since, the codes and the output's proposed
    // name would follow what is no longer there). Otherwise the list is read again and the
    // emitter chosen before stays chosen. With another project open the writes refuse it.
    bool comeElencato = !progetto_.aperto();
    try {
        // With no project open, comeElencato is already true and the project is not queried.
        comeElencato = comeElencato || store::MODULO_ANCORA_COME_ELENCATO(codice, nome);
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
        return;
    }
    if (!comeElencato) {
        {
            // Shown chosen again, not picked again: the window keeps what it holds of it.
            const QSignalBlocker quieta(lista_);
            elencaEmettitori(EMETTITORE_CORRENTE);
        }
        // The list that could not be read said so in a box, during which the window may have gone.
        if (!finestra) return;
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(testo, store::NOME_FINESTRA(this)), platform::vbExclamation);
        return;
    }
    // Only now does the pick take effect: the code and name are stored, and the emitter's rows are
    // read afresh for the later checks in scritturaPermessa.
    EMETTITORE_CORRENTE = codice;
    NOME_EMETTITORE = nome;
    lettura_.SVUOTA();
    lettura_.LEGGI(EMETTITORE_CORRENTE);
    mostraProgetto();
    if (!finestra) return;
    griglia_->show();
    command4_->show();
    command7_->show();
    label19_->setText(TESTOL[405]);
    label19_->show();
    frame1_->hide();
    label15_->setText(TESTOL[407]);
}

void Form_IR::Command4_Click() {
    // A library that cannot be read says so in a box that waits: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    label19_->clear();
    label15_->setText(TESTOL[410]);
    frame1_->show();
    marca_->clear();
    modello_->clear();
    tipo_->clear();
    // With the library closed, the brand list stays empty but the pickers are still shown.
    if (libreria_.aperta()) {
        try {
            marca_->addItems(libreria_.ELENCO_MARCHE());
            // No brand is preselected, and the model list stays disabled until one is picked.
            marca_->setCurrentIndex(-1);
        } catch (const platform::DbError& e) {
            platform::MsgBox(e.text(), platform::vbExclamation);
            if (!finestra) return;
        }
    }
    griglia_->hide();
    modello_->setEnabled(false);
    command7_->hide();
    command4_->hide();
    command1_->show();
}

void Form_IR::Combo_MARCA_Click() {
    const platform::FormGuard finestra(this);
    // A new brand voids the function picked before: the function list is emptied and stays
    // disabled until a model is picked.
    tipo_->clear();
    tipo_->setEnabled(false);
    marcaScelta_ = marca_->currentText().trimmed();
    // The captions change even when the library is closed and no models follow.
    label19_->setText(TESTOL[404] + marcaScelta_);
    label15_->setText(marcaScelta_ + TESTOL[411]);
    if (!libreria_.aperta()) return;
    try {
        const ElencoIr e = libreria_.ELENCO_MODELLI(marcaScelta_);
        modello_->clear();
        modello_->addItems(e.voci);
        modello_->setCurrentIndex(-1);
        riempiGriglia(e.griglia);
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
        if (!finestra) return;
    }
    modello_->setEnabled(true);
    griglia_->show();
}

// Opening a list first rebuilds what depends on it for the entry picked before.
void Form_IR::Combo_MARCA_DropDown() { Combo_MARCA_Click(); }
// Opening the model list likewise reloads the functions for the model shown, which drops any
// function picked.
void Form_IR::Combo_MODELLO_DropDown() { Combo_MODELLO_Click(); }

void Form_IR::Combo_MODELLO_Click() {
    const platform::FormGuard finestra(this);
    tipo_->show();
    modelloScelto_ = modello_->currentText().trimmed();
    tipo_->setEnabled(true);
    label19_->setText(TESTOL[406] + marcaScelta_ + QStringLiteral("  ------") + modelloScelto_);
    label15_->setText(marcaScelta_ + QStringLiteral("  ------  ") + modelloScelto_ + TESTOL[412]);
    if (!libreria_.aperta()) return;
    try {
        const ElencoIr e = libreria_.ELENCO_FUNZIONI(marcaScelta_, modelloScelto_);
        tipo_->clear();
        tipo_->addItems(e.voci);
        tipo_->setCurrentIndex(-1);
        riempiGriglia(e.griglia);
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
        if (!finestra) return;
    }
    griglia_->show();
}

void Form_IR::Combo_TIPO_Click() {
    const platform::FormGuard finestra(this);
    attivitaScelta_ = tipo_->currentText().trimmed();
    command1_->show();
    command2_->show();
    if (libreria_.aperta()) {
        try {
            // CARICA_CODICI_LIBRERIA may return no grid; the grid then keeps the model's function
            // list.
            if (const auto g = libreria_.CARICA_CODICI_LIBRERIA(marcaScelta_, modelloScelto_, attivitaScelta_)) riempiGriglia(*g);
        } catch (const platform::DbError& e) {
            platform::MsgBox(e.text(), platform::vbExclamation);
            if (!finestra) return;
        }
    }
    // The prompt names the emitter that the function would go to.
    label15_->setText(TESTOL[413] + EMETTITORE_CORRENTE + QStringLiteral("  ?"));
}

bool Form_IR::scritturaPermessa() {
    // The checks run in order and the first refusal ends them: the project is still this window's,
    // the emitter is still in it, no editor is open on it, and its rows are unchanged since they
    // were read. The last check is made only when the third passes.
    const QStringList emettitore{EMETTITORE_CORRENTE};
    if (!progetto_.ancoraAperto(this)) return false;
    // Picked from the list read at the load: an emitter deleted since is recorded as absent at
    // its pick, which no count tells apart from one never there.
    if (!store::MODULO_NEL_PROGETTO(EMETTITORE_CORRENTE)) {
        store::AVVISA_CAMBIATI(emettitore, store::NOME_FINESTRA(this));
        return false;
    }
    return moduleeditor::NESSUN_EDITORE_SU(emettitore) && lettura_.ANCORA_COME_LETTI(this);
}

void Form_IR::elencaEmettitori(const QString& scelto) {
    const platform::FormGuard finestra(this);
    lista_->clear();
    try {
        // On a DbError the list stays cleared, and the selection loop below finds nothing.
        lista_->addItems(CERCA_MODULI_EMETTITORI());
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
        if (!finestra) return;
    }
    // The last row starting with scelto becomes current. Because the signal is connected, this
    // runs List_EMETTITORI_Click unless the caller blocks it, as the pick check does.
    for (int i = 0; i < lista_->count(); ++i)
        if (!scelto.isEmpty() && lista_->item(i)->text().startsWith(scelto)) lista_->setCurrentRow(i);
}

void Form_IR::Command2_Click() {
    const platform::FormGuard finestra(this);
    // The module editor opened below writes the emitter's point into the project open: it must
    // be this window's, and the emitter as read, before the editor opens; the project is asked
    // again before the codes are added.
    if (!scritturaPermessa()) return;
    command2_->hide();
    // Only the function types 1, 2 and 3, as libreria_ holds them, can be given to an emitter.
    const QString tipo = libreria_.TIPO_FUNZIONE;
    const QString funzione = tipo_->currentText();
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
        try {
            CERCA_ULTIMO_FILTRO();
            // The next filter is one past the last: ULTIMO_FILTRO "3" gives 4 and point 12, an
            // empty one reads as 0 and gives point 9, and "8" gives 9 and point 0.
            const double nuovo = std::floor(conversions::VALORE_NUMERICO(ULTIMO_FILTRO)) + 1;
            // Functions past the eighth have no output of their own: the editor opens without one.
            const int punto = nuovo >= 1 && nuovo <= 8 ? static_cast<int>(nuovo) + 8 : 0;
            // The window is hidden while the editor waits and shown again once it returns; dopo
            // receives the emitter's code as the editor left it.
            hide();
            QString dopo;
            const bool aperto = moduleeditor::APRI_EDITOR_IN_ATTESA(EMETTITORE_CORRENTE, punto,
                                                                    NOME_EMETTITORE + QStringLiteral("  ") + funzione, &dopo);
            if (!finestra) return;
            show();
            moduleeditor::NOME_PUNTO_PROPOSTO.clear();
            // An editor open on another module was brought forward instead: nothing is added.
            if (!aperto) {
                command2_->show();
                return;
            }
            // The editor may have changed the project, so it is asked again before any write.
            if (!progetto_.ancoraAperto(this)) return;
            // The editor was this window's own road: the codes go to the emitter as the editor
            // left it, under the code it holds now, never the one it had.
            const QString prima = EMETTITORE_CORRENTE;
            // The emitter is gone: the state is dropped, the list is rebuilt without a selection,
            // Command1_Click closes the pickers, and the box names the old code.
            if (!store::MODULO_NEL_PROGETTO(dopo)) {
                EMETTITORE_CORRENTE.clear();
                lettura_.SVUOTA();
                elencaEmettitori(QString());
                if (!finestra) return;
                Command1_Click();
                griglia_->hide();
                if (EMETTITORI_TROVATI == 0) label15_->setText(TESTOL[409]);
                platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_IR_EMETTITORE_CANCELLATO).arg(prima), platform::vbExclamation);
                return;
            }
            EMETTITORE_CORRENTE = dopo;
            // Under a new code the rows are read again and the list is reselected; with no signal
            // blocker, that reselection goes through List_EMETTITORI_Click.
            if (dopo != prima) {
                lettura_.SVUOTA();
                lettura_.LEGGI(dopo);
                elencaEmettitori(dopo);
                if (!finestra) return;
            } else {
                lettura_.AGGIORNA();
            }
            // The codes are added, then the reading is brought up to date so that a later write
            // compares against the emitter with its new codes.
            AGGIUNGI_FUNZIONE(funzione);
            lettura_.AGGIORNA();
        } catch (const platform::DbError& e) {
            // The window may still be hidden from before the editor, so it is shown again before
            // the box.
            if (!finestra) return;
            show();
            platform::MsgBox(e.text(), platform::vbExclamation);
        }
    } else {
        // The library holds such functions, but an emitter cannot be given them.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_IR_TIPO_NON_AGGIUNGIBILE), platform::vbExclamation);
    }
    // Every path that reaches this point (function added, type refused or error) refreshes the
    // emitter's codes and restarts at the brand picker; command2_ stays hidden until a function is
    // picked again.
    if (!finestra) return;
    griglia_->show();
    mostraProgetto();
    Command4_Click();
}

// Cancels the adding: all four buttons and the pickers are hidden and the prompt is reset, while
// the grid is left as it is.
void Form_IR::Command1_Click() {
    NASCONDI_PULSANTI();
    frame1_->hide();
    label15_->setText(TESTOL[408]);
}

void Form_IR::Command7_Click() {
    const platform::FormGuard finestra(this);
    // Nothing is deleted unless the installer answers Yes; the guard and the write permission are
    // tested after the box.
    if (platform::MsgBox(TESTOL[323], platform::vbYesNo, TESTOL[324]) != platform::vbYes) return;
    if (!finestra || !scritturaPermessa()) return;
    try {
        // SVUOTA_IR empties the emitter's codes, then the reading is updated to match.
        SVUOTA_IR();
        lettura_.AGGIORNA();
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbExclamation);
        if (!finestra) return;
    }
    griglia_->clearContents();
    griglia_->show();
    mostraProgetto();
}

void Form_IR::MSFlexGrid1_Click(int riga) {
    // A click moves the current cell to the third column of that row, when the grid has one.
    if (riga >= 0 && griglia_->columnCount() > 2) griglia_->setCurrentCell(riga, 2);
}

void Form_IR::Image7_Click() {
    // The library is closed before unloading; Form_Unload closes it again and releases the
    // learning port.
    libreria_.chiudi();
    Unload();
}

} // namespace infrared
