/*
 * Implements the module editor window for message modules: display and serial types, SMS type
 * "3E", and DMX type "04", which only names its channels. Form_Load reads the opener's module code
 * and type once into caricato_ and loads the module's points into the store arrays. The first
 * activation fills the lists. Messages are picked in Combo1, named in Text1 and written in
 * RichTextBox1. memorizza composes the content into TESTO_PUNTI first, then the name into
 * NICK_PUNTI, then the list label. The counter blocco_ silences handlers while the code itself
 * changes controls. Saving and deleting first check that the project is still open and the module
 * still as read; chiudi ends the window once.
 */
#include "moduleeditor/form11.h"

#include "buslink/frame.h"
#include "linkeditor/editor_state.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/message_format.h"
#include "moduleeditor/replace_delete.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "project/module_save.h"
#include "shell/key_filters.h"
#include "shell/module_search.h"
#include "shell/point_tables.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace moduleeditor {

namespace {

using store::TESTOL;

// Names controls like indexed control arrays: nome("Image1", 2) gives "Image1(2)".
QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

// Creates a widget of type W, gives it its object name and places it in twips on its parent.
template <class W>
W* crea(const QString& name, QWidget* parent, double l, double t, double w, double h) {
    auto* c = new W(parent);
    c->setObjectName(name);
    platform::placeTwips(c, l, t, w, h);
    return c;
}

QLabel* etichetta(const QString& name, const QString& testo, QWidget* parent, double l, double t, double w) {
    // Every label made here is 300 twips tall.
    auto* c = crea<QLabel>(name, parent, l, t, w, 300);
    c->setText(testo);
    return c;
}

platform::TextBox* casella(const QString& name, QWidget* parent, double l, double t, double w) {
    // Every text box made here is 330 twips tall.
    auto* e = new platform::TextBox(name, parent);
    platform::placeTwips(e, l, t, w, 330);
    return e;
}

// The module name keeps letters, digits and ".,-_/", the blank and Backspace.
void filtraNomeModulo(int& KeyAscii) {
    static const QString ammessi = QStringLiteral("0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_/ ");
    if (KeyAscii == 8) return;
    // Codes outside 1..255 are refused before the lookup, and setting KeyAscii to 0 drops the key.
    if (KeyAscii <= 0 || KeyAscii > 255 || !ammessi.contains(platform::TextBox::fromKeyCode(KeyAscii))) KeyAscii = 0;
}

// A box whose text may be pasted: the whole text must pass the box's key filter, else the box
// gets its earlier text back and the installer is told why.
void controllaIncollato(QLineEdit* box, void (*filtro)(int&), const QString& precedente) {
    if (shell::TESTO_AMMESSO(box->text(), filtro)) return;
    // Blocked so that putting the earlier text back does not fire the box's signals and re-run
    // this check.
    const QSignalBlocker b(box);
    box->setText(precedente);
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO), platform::vbOKOnly, TESTOL[49]);
}

// Part of the closing: the link editor's point lists lose their selection and are hidden, so it
// comes back without a stale choice.
void listeEditorLink() {
    // Runs only while the link editor reports itself open with "SI".
    if (linkeditor::EDITOR_LINK_APERTO != QLatin1String("SI")) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The link editor window is found among the top-level widgets by its object name "Form9".
        if (w->objectName() != QLatin1String("Form9")) continue;
        if (auto* l1 = w->findChild<QAbstractItemView*>(QStringLiteral("List1"))) {
            // A QListWidget loses its current row; any other item view gets an empty current
            // index.
            if (auto* lw = qobject_cast<QListWidget*>(l1))
                lw->setCurrentRow(-1);
            else
                l1->setCurrentIndex(QModelIndex());
            l1->clearSelection();
            l1->hide();
        }
        if (auto* l2 = w->findChild<QWidget*>(QStringLiteral("List2"))) l2->hide();
    }
}

} // namespace

ListaMessaggi::ListaMessaggi(QWidget* parent) : QComboBox(parent) {}

void ListaMessaggi::showPopup() {
    // Emitted before the list opens, so Combo1_DropDown can store the current message and add a
    // free entry before the items show.
    emit aperta();
    QComboBox::showPopup();
}

void ListaMessaggi::hidePopup() {
    QComboBox::hidePopup();
    // The choice made in the list is taken after the list closes: look once it is.
    QTimer::singleShot(0, this, [this] { emit chiusa(); });
}

Form11::Form11() { costruisci(); }

void Form11::costruisci() {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Form11"));
    // The window ends through its icons only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window is 22900 by 12000 twips and grey.
    resize(platform::tw(22900), platform::tw(12000));
    platform::setBackground(this, QColor(0xC0, 0xC0, 0xC0));

    // Three buttons Image1(0..2) at tops 1200, 2600 and 4000 twips. Their captions below sit 950
    // twips lower, and Image1_Click maps the same indices to save, delete and exit.
    for (int i = 0; i < 3; ++i) {
        Image1_[static_cast<size_t>(i)] = new platform::ClickLabel(nome("Image1", i), this);
        platform::placeTwips(Image1_[static_cast<size_t>(i)], 240, 1200 + i * 1400, 2100, 900);
        platform::setBackground(Image1_[static_cast<size_t>(i)], QColor(0xE0, 0xE0, 0xE0));
        connect(Image1_[static_cast<size_t>(i)], &platform::ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
    }
    didascalie_[0] = etichetta(QStringLiteral("Label2"), QStringLiteral("SALVA"), this, 240, 2150, 2100);
    didascalie_[1] = etichetta(QStringLiteral("Label11"), QStringLiteral("ELIMINA MODULO"), this, 240, 3550, 2100);
    didascalie_[2] = etichetta(QStringLiteral("Label12"), QStringLiteral("ESCI"), this, 240, 4950, 2100);

    etichetta(QStringLiteral("Label13"), QStringLiteral("Nome:"), this, 3120, 120, 700);
    Text4_ = casella(QStringLiteral("Text4"), this, 3900, 80, 6000);
    Text4_->setMaxLength(30);
    Label16_ = etichetta(QStringLiteral("Label16"), QStringLiteral("S.N. ="), this, 10200, 120, 3000);
    Label8_ = etichetta(QStringLiteral("Label8"), QStringLiteral("MODELLO"), this, 13500, 120, 8000);

    // Frame1 holds the message controls and Frame3, at the same rectangle, the DMX channel
    // controls. Form_Load hides Frame1 and shows Frame3 only for type "04".
    Frame1_ = crea<QFrame>(QStringLiteral("Frame1"), this, 3120, 600, 19400, 10800);
    Frame1_->setFrameShape(QFrame::Box);
    Combo1_ = new ListaMessaggi(Frame1_);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setToolTip(QStringLiteral("SELEZIONA"));
    Combo1_->setMaxVisibleItems(20);
    platform::placeTwips(Combo1_, 240, 240, 5000, 360);
    Label6_ = etichetta(QStringLiteral("Label6"), QStringLiteral("NOME DEL MESSAGGIO"), Frame1_, 5600, 60, 5000);
    Text1_ = casella(QStringLiteral("Text1"), Frame1_, 5600, 300, 8000);
    Text1_->setMaxLength(49);
    Text1_->setToolTip(QStringLiteral("SCRIVI"));
    platform::setBackground(Text1_, QColor(255, 255, 192));
    Check4_ = crea<QCheckBox>(QStringLiteral("Check4"), Frame1_, 240, 900, 6000, 300);
    Check4_->setText(QStringLiteral(" Ripeti nome messaggio e numera"));
    Check3_ = crea<QCheckBox>(QStringLiteral("Check3"), Frame1_, 240, 1250, 6000, 300);
    Check3_->setText(QStringLiteral("  Ripeti testo"));
    Check2_ = crea<QCheckBox>(QStringLiteral("Check2"), Frame1_, 6600, 900, 6000, 300);
    Check2_->setText(QStringLiteral("  Testo del messaggio pubblicita"));
    Check1_ = crea<QCheckBox>(QStringLiteral("Check1"), Frame1_, 6600, 1250, 7000, 300);
    Check1_->setText(QStringLiteral("   VISUALIZZA n° MESSAGGI SUL PANNELLO"));
    Label3_ = etichetta(QStringLiteral("Label3"), QStringLiteral("TESTO DEL MESSAGGIO"), Frame1_, 240, 1800, 5000);
    RichTextBox1_ = crea<QTextEdit>(QStringLiteral("RichTextBox1"), Frame1_, 240, 2100, 18800, 1500);
    RichTextBox1_->setAcceptRichText(false);
    {
        QPalette p = RichTextBox1_->palette();
        p.setColor(QPalette::Base, Qt::black);
        RichTextBox1_->setPalette(p);
        QFont f = RichTextBox1_->font();
        f.setPointSize(16);
        f.setFamily(QStringLiteral("Monospace"));
        RichTextBox1_->setFont(f);
    }
    // Combo4 lists the display modes and Combo3 the colours; primaAttivazione fills both.
    Combo4_ = crea<QComboBox>(QStringLiteral("Combo4"), Frame1_, 240, 3900, 4000, 360);
    Combo3_ = crea<QComboBox>(QStringLiteral("Combo3"), Frame1_, 4500, 3900, 4000, 360);
    Text6_ = crea<QLineEdit>(QStringLiteral("Text6"), Frame1_, 8800, 3900, 3200, 330);
    Text6_->setText(QStringLiteral("TEMPO DI PERSISTENZA"));
    Text6_->setReadOnly(true);
    Text5_ = casella(QStringLiteral("Text5"), Frame1_, 12100, 3900, 800);
    // The persistence box starts at 10 and takes at most two characters.
    Text5_->setText(QStringLiteral("10"));
    Text5_->setMaxLength(2);
    Label1_ = etichetta(QStringLiteral("Label1"), QStringLiteral("N° TELEFONICO (con prefisso internazionale)"), Frame1_, 240, 3700, 8000);
    Text7_ = crea<QLineEdit>(QStringLiteral("Text7"), Frame1_, 240, 4000, 5000, 330);
    Text7_->setText(QStringLiteral("+"));
    // The last accepted phone text, which Text7_Change puts back after a refused edit.
    telefonoValido_ = Text7_->text();
    RichTextBox2_ = crea<QTextEdit>(QStringLiteral("RichTextBox2"), Frame1_, 13200, 3900, 1000, 400);
    RichTextBox2_->setAcceptRichText(false);

    Frame3_ = crea<QFrame>(QStringLiteral("Frame3"), this, 3120, 600, 19400, 10800);
    Frame3_->setFrameShape(QFrame::Box);
    Combo2_ = crea<QComboBox>(QStringLiteral("Combo2"), Frame3_, 240, 240, 8000, 360);
    Combo2_->setToolTip(QStringLiteral("SELEZIONA"));
    Combo2_->setPlaceholderText(QStringLiteral("Elenco canali DMX e nomi assegnati"));
    Text8_ = crea<QLineEdit>(QStringLiteral("Text8"), Frame3_, 240, 240, 1000, 330);
    Text8_->setReadOnly(true);
    Text2_ = casella(QStringLiteral("Text2"), Frame3_, 1400, 240, 8000);
    Text2_->setMaxLength(100);
    Command1_ = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("SALVA"), Frame3_);
    platform::placeTwips(Command1_, 9600, 200, 1500, 400);
    // The channel editing controls start hidden; Combo2_Click shows them once a channel is picked.
    for (QWidget* w : {static_cast<QWidget*>(Text8_), static_cast<QWidget*>(Text2_), Command1_}) w->hide();
    Frame3_->hide();

    // Key filters, and pasted text checked whole by the same rule.
    connect(Text1_, &platform::TextBox::KeyPress, this, [this](int& k) {
        shell::FILTRA_TASTO_NOME(k);
        // A key typed into the message name turns the box back to a white background.
        platform::setBackground(Text1_, Qt::white);
    });
    connect(Text2_, &platform::TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_NOME(k); });
    connect(Text4_, &platform::TextBox::KeyPress, this, [](int& k) { filtraNomeModulo(k); });
    connect(Text5_, &platform::TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_NUMERO(k); });
    // Each guarded box keeps its last accepted text in one shared string used by both handlers. A
    // user edit, pasting included, checks the whole text against the key filter. A change made by
    // code (isModified false) becomes the new baseline instead.
    const auto controllato = [this](platform::TextBox* box, void (*filtro)(int&)) {
        auto precedente = std::make_shared<QString>(box->text());
        connect(box, &QLineEdit::textEdited, this, [this, box, filtro, precedente] {
            // The refusal waits on a box: the window may be closed meanwhile.
            const platform::FormGuard finestra(this);
            controllaIncollato(box, filtro, *precedente);
            // The baseline moves only if the window still exists after a possible refusal message.
            if (finestra) *precedente = box->text();
        });
        connect(box, &QLineEdit::textChanged, this, [box, precedente] {
            if (!box->isModified()) *precedente = box->text();
        });
    };
    controllato(Text1_, shell::FILTRA_TASTO_NOME);
    controllato(Text2_, shell::FILTRA_TASTO_NOME);
    controllato(Text4_, filtraNomeModulo);
    controllato(Text5_, shell::FILTRA_TASTO_NUMERO);
    connect(Text5_, &QLineEdit::textEdited, this, [this] {
        // A typed persistence value is replaced by what PERSISTENZA_DIGITATA makes of it, and only
        // when that differs.
        const QString d = PERSISTENZA_DIGITATA(Text5_->text());
        if (d != Text5_->text()) Text5_->setText(d);
    });
    connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Names never begin with blanks.
        qsizetype i = 0;
        while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
        // The new text re-enters this handler, which then finds no leading blank: "  Ab" becomes
        // "Ab".
        if (i > 0) Text1_->setText(t.mid(i));
        platform::setForeground(Text1_, Qt::black);
    });
    connect(Text7_, &QLineEdit::textEdited, this, [this] { Text7_Change(); });
    connect(RichTextBox1_, &QTextEdit::textChanged, this, [this] { RichTextBox1_Change(); });

    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index changes made by code while blocco_ is raised do not reach Combo1_Click.
        if (blocco_ == 0) Combo1_Click(i);
    });
    connect(Combo1_, &ListaMessaggi::aperta, this, [this] { Combo1_DropDown(); });
    connect(Combo1_, &ListaMessaggi::chiusa, this, [this] { Combo1_CloseUp(); });
    // activated fires only on a user's pick, not when code sets the index.
    connect(Combo3_, &QComboBox::activated, this, [this](int i) { Combo3_Click(i); });
    connect(Check2_, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Combo2_, &QComboBox::activated, this, [this](int i) { Combo2_Click(i); });
    connect(static_cast<QPushButton*>(Command1_), &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool Form11::sms() const { return caricato_.tipo == QLatin1String("3E"); }

// Type "1E" stops at message 97, keeps its advertisement in point 98 and has 99 points. Every
// other type uses 253, 255 and 255.
int Form11::ultimoMessaggio() const { return caricato_.tipo == QLatin1String("1E") ? 97 : 253; }

int Form11::puntoPubblicita() const { return caricato_.tipo == QLatin1String("1E") ? 98 : 255; }

bool Form11::contenutoMemorizzato(int n) const {
    const QString& t = store::TESTO_PUNTI[static_cast<size_t>(n)];
    if (!sms()) return !t.isEmpty();
    // An SMS counts as stored only when the text part LEGGI_SMS reads from the record is
    // non-empty.
    return !LEGGI_SMS(t).testo.isEmpty();
}

int Form11::posizioneDi(int n) const {
    // Looks entries up by their data, the message number, not by their position.
    for (int i = 0; i < Combo1_->count(); ++i)
        if (Combo1_->itemData(i).toInt() == n) return i;
    return -1;
}

namespace {

int puntiDelTipo(const QString& tipo) { return tipo == QLatin1String("1E") ? 99 : 255; }

// Points primo..ultimo as the new module `m` (its code and type) has them.
void preparaPunti(const ModuloCaricato& m, int primo, int ultimo) {
    using namespace store;
    // Each point n gets the module code and n as its field and wire number, a nick of n only for
    // DMX, and the type's kind. Every other list for the point is cleared.
    const QString& t = m.tipo;
    const QString tipologia = t == QLatin1String("3E")   ? QStringLiteral("SMS")
                              : t == QLatin1String("04") ? QStringLiteral("DMX")
                                                         : QStringLiteral("OUT_SERIALE");
    for (int n = primo; n <= ultimo; ++n) {
        const size_t u = static_cast<size_t>(n);
        CODICE_PUNTI[u] = m.codice;
        CAMPO_PUNTI[u] = QString::number(n);
        NUMERO_FILO_PUNTI[u] = QString::number(n);
        NICK_PUNTI[u] = t == QLatin1String("04") ? QString::number(n) : QString();
        TIPOLOGIA_PUNTI[u] = tipologia;
        for (ListaPunti* l : {&ING_PUNTI, &USC_PUNTI, &SPEC_PUNTI, &PROJ_PUNTI, &AND_PUNTI, &RECIPROCI_PUNTI, &S1_PUNTI, &S2_PUNTI,
                              &S3_PUNTI, &S4_PUNTI, &S5_PUNTI, &S6_PUNTI, &TESTO_PUNTI})
            (*l)[u].clear();
    }
}

} // namespace

void Form11::Form_Load() {
    using namespace store;
    shell::EDITOR_APERTO = -1;
    move(platform::tw(POSIZIONE_SINISTRA), platform::tw(POSIZIONE_ALTO));
    // The hand-over from the opener, read here once: from now on the window works with the module
    // it was loaded on, whatever the shared module code and type say meanwhile.
    caricato_ = {MODULO_CORRENTE, TIPO_MODULO, QString()};
    // The serial label shows the code followed by its check value from buslink.
    Label16_->setText(caricato_.codice + buslink::CODICE_CONTROLLO_SERIALE(caricato_.codice));
    // This snapshot is what ancoraComeLetto later compares against before saving or deleting.
    letti_.LEGGI(caricato_.codice);
    try {
        // A failed read raises DbError. The window then closes on the next event-loop turn, after
        // the message.
        LEGGI_MODULO(caricato_.codice);
    } catch (const platform::DbError& e) {
        const platform::FormGuard finestra(this);
        platform::MsgBox(TESTO_EXTRA(EXTRA_MODULO_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
        // Closed while the message was up: its unload has ended the opener's wait.
        if (finestra) QTimer::singleShot(0, this, [this] { chiudi(); });
        return;
    }
    // The read's result is kept with the window's own copy, so a later save writes under the
    // result found here.
    caricato_.esito = ESITO_MODULO;
    shell::POSIZIONA_BARRA_SINISTRA(this);
    // Any result other than an existing module gets every point prepared from scratch, with an
    // empty name.
    if (ESITO_MODULO != QLatin1String("MODULO_ESISTENTE")) PREPARA_OUT_232();
    // The arrays are resized when they cannot hold index kMaxPunti.
    if (static_cast<int>(NICK_PUNTI.size()) <= kMaxPunti) DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
    // A module stored with fewer rows than its type has: the window offers every message or
    // channel, so the missing points are made up as for a new module and saved with the rest.
    if (ESITO_MODULO == QLatin1String("MODULO_ESISTENTE") && NUMERO_PUNTI < puntiDelTipo(caricato_.tipo)) {
        // Example: an existing "1E" module stored with 90 points gets points 91..99 prepared, and
        // NUMERO_PUNTI becomes 99.
        preparaPunti(caricato_, NUMERO_PUNTI + 1, puntiDelTipo(caricato_.tipo));
        NUMERO_PUNTI = puntiDelTipo(caricato_.tipo);
    }
    {
        const QSignalBlocker b(Text4_);
        Text4_->setText(NOME_MODULO);
    }
    // A DMX module shows only the channel frame, without the preview box or button texts.
    if (caricato_.tipo == QLatin1String("04")) {
        Frame3_->show();
        Frame1_->hide();
        RichTextBox2_->hide();
        for (int i = 0; i < 3; ++i) Image1_[static_cast<size_t>(i)]->setText(QString());
    } else {
        Check1_->setChecked(MODO1_MODULO == QLatin1String("V"));
        const bool s = sms();
        // SMS modules hide the display-only controls and show the phone label and box instead.
        for (QWidget* w : {static_cast<QWidget*>(Check2_), static_cast<QWidget*>(Check1_), static_cast<QWidget*>(Combo4_),
                           static_cast<QWidget*>(Combo3_), static_cast<QWidget*>(Text5_), static_cast<QWidget*>(Text6_)})
            w->setVisible(!s);
        Label1_->setVisible(s);
        Text7_->setVisible(s);
    }
    // primaAttivazione runs its body only once, whether Form_Load or Form_Activate reaches it
    // first.
    primaAttivazione();
    show();
}

void Form11::PREPARA_OUT_232() {
    using namespace store;
    NUMERO_PUNTI = puntiDelTipo(caricato_.tipo);
    DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
    preparaPunti(caricato_, 1, NUMERO_PUNTI);
    NOME_MODULO.clear();
}

void Form11::primaAttivazione() {
    // The flag keeps the lists from being filled twice.
    if (attivataUnaVolta_) return;
    attivataUnaVolta_ = true;
    if (caricato_.tipo == QLatin1String("04")) {
        riempiCanali();
        return;
    }
    // Combo3_Click returns at once while blocco_ is raised, so it is applied by hand with row 0
    // after the guard drops.
    ++blocco_;
    for (const Modo& m : TABELLA_MODI()) Combo4_->addItem(m.didascalia, QString(m.lettera));
    Combo4_->setCurrentIndex(0);
    for (const Colore& c : TABELLA_COLORI()) Combo3_->addItem(c.didascalia, c.codice);
    Combo3_->setCurrentIndex(0);
    --blocco_;
    Combo3_Click(0);
    for (auto* i : Image1_) i->setText(QString());
    didascalie_[0]->setText(TESTOL[54]);
    didascalie_[2]->setText(TESTOL[44]);
    Label8_->setText(TESTOL[157]);
    platform::setBackground(Frame1_, QColor(160, 160, 160));
    if (shell::ADATTA_SCHERMO == -1) shell::ADATTA_FORM(this);
    // The message list is built last, after the colours and captions are in place.
    AGGIORNA_COMBO();
}

void Form11::Form_Activate() {
    move(platform::tw(store::POSIZIONE_SINISTRA), platform::tw(store::POSIZIONE_ALTO));
    primaAttivazione();
    // Back from another window of the program: the list is rebuilt from the buffer, which
    // already holds what was shown when the window was left.
    if (!disattivataDaFinestra_) return;
    disattivataDaFinestra_ = false;
    // The list is rebuilt only for message modules outside advertisement mode.
    if (caricato_.tipo != QLatin1String("04") && !Check2_->isChecked()) AGGIORNA_COMBO();
}

void Form11::changeEvent(QEvent* event) {
    // Runs only for a loaded, unclosed window that has just lost activation; chiusa_ keeps the
    // closing from committing again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isLoaded() && !chiusa_) {
        // Leaving the window commits what it shows; a message box of its own is no leaving.
        if (QApplication::activeModalWidget() == nullptr) {
            disattivataDaFinestra_ = true;
            if (caricato_.tipo != QLatin1String("04")) {
                // With advertisement ticked its point is composed; otherwise the open message, if
                // any, is stored with its name.
                if (Check2_->isChecked())
                    COMPONI_MESSAGGIO(puntoPubblicita());
                else if (NUMERO_MESSAGGIO > 0)
                    memorizza(NUMERO_MESSAGGIO);
            }
        }
    }
    platform::Form::changeEvent(event);
}

void Form11::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Closing from the window's control menu is cancelled, so only the icons close it.
    if (UnloadMode == platform::vbFormControlMenu) Cancel = 1;
}

void Form11::Form_Unload(int& Cancel) {
    (void)Cancel;
    shell::EDITOR_APERTO = 0;
}

// In SMS mode the list runs from 1 to the highest point with a nick, and gaps read "Libero". With
// nicks at 2 and 5 the entries are 1 Libero, 2, 3 Libero, 4 Libero, 5. Other types list only named
// messages up to ultimoMessaggio. An empty result still offers message 1.
void Form11::AGGIORNA_COMBO() {
    using store::NICK_PUNTI;
    ++blocco_;
    Combo1_->clear();
    Text1_->clear();
    RichTextBox1_->clear();
    int piuAlto = 0;
    const auto voce = [](const QString& testa, int n) { return testa + QString::number(n); };
    if (sms()) {
        for (int n = 1; n <= 253; ++n)
            if (!NICK_PUNTI[static_cast<size_t>(n)].isEmpty()) piuAlto = n;
        for (int n = 1; n <= piuAlto; ++n)
            Combo1_->addItem(voce(NICK_PUNTI[static_cast<size_t>(n)].isEmpty() ? QStringLiteral("Libero ") : QStringLiteral("Messaggio n°  "), n), n);
    } else {
        for (int n = 1; n <= ultimoMessaggio(); ++n) {
            if (NICK_PUNTI[static_cast<size_t>(n)].isEmpty()) continue;
            Combo1_->addItem(voce(QStringLiteral("Messaggio n°  "), n), n);
            piuAlto = n;
        }
    }
    if (piuAlto == 0) Combo1_->addItem(voce(QStringLiteral("Messaggio n°  "), 1), 1);
    // NUMERO_MESSAGGIO is zeroed first so that the selection below stores nothing while moving.
    NUMERO_MESSAGGIO = 0;
    Combo1_->setCurrentIndex(-1);
    --blocco_;
    // Set to -1 while silenced and then to 0 while not, so currentIndexChanged fires once and
    // shows the first entry.
    Combo1_->setCurrentIndex(0);
}

// Unticked Check4 gives "Messaggio n° " plus n. Ticked, it drops as many trailing characters of
// the current name as n has digits, then adds a blank and n. "Zona1" with n = 2 gives "Zona 2"; a
// name shorter than the number falls back to the default.
QString Form11::nomeProposto(int n) const {
    const QString numero = QString::number(n);
    if (!Check4_->isChecked()) return QStringLiteral("Messaggio n° ") + numero;
    const QString prima = Text1_->text();
    if (prima.size() < numero.size()) return QStringLiteral("Messaggio n° ") + numero;
    return prima.left(prima.size() - numero.size()) + QLatin1Char(' ') + numero;
}

void Form11::Combo1_Click(int posizione) {
    // Leaving a message by any way (mouse, keys) keeps what was edited in it.
    if (NUMERO_MESSAGGIO > 0 && posizione >= 0 && Combo1_->itemData(posizione).toInt() != NUMERO_MESSAGGIO)
        memorizza(NUMERO_MESSAGGIO);
    mostraVoce(Combo1_->currentIndex());
}

void Form11::mostraVoce(int posizione) {
    // A cleared selection (-1) shows nothing and leaves NUMERO_MESSAGGIO as it was.
    if (posizione < 0) return;
    if (sms()) {
        // Silenced so that emptying the editor skips RichTextBox1_Change's checks and snapshot.
        const QSignalBlocker b(RichTextBox1_);
        RichTextBox1_->clear();
    }
    const int n = Combo1_->itemData(posizione).toInt();
    NUMERO_MESSAGGIO = n;
    const QString& nick = store::NICK_PUNTI[static_cast<size_t>(n)];
    Text1_->setText(nick.isEmpty() ? nomeProposto(n) : nick);
    MOSTRA_MESSAGGIO(n);
}

void Form11::AGGIORNA_VOCE_MESSAGGIO(int n) {
    const int p = posizioneDi(n);
    if (p < 0) return;
    // The entry is labelled a message exactly when its content is stored.
    const QString testo = (contenutoMemorizzato(n) ? QStringLiteral("Messaggio n° ") : QStringLiteral("Disponibile n° ")) + QString::number(n);
    ++blocco_;
    Combo1_->setItemText(p, testo);
    --blocco_;
}

void Form11::memorizza(int n) {
    // The content first: the name and the entry's label follow what was stored.
    COMPONI_MESSAGGIO(n);
    MEMORIZZA_NOME_MESSAGGIO(n);
    AGGIORNA_VOCE_MESSAGGIO(n);
}

void Form11::MEMORIZZA_NOME_MESSAGGIO(int n) {
    // A name is kept only for a message whose content is stored.
    if (contenutoMemorizzato(n))
        store::NICK_PUNTI[static_cast<size_t>(n)] = Text1_->text().trimmed();
    else {
        // Silenced so that emptying the box fires none of its handlers.
        const QSignalBlocker b(Text1_);
        Text1_->clear();
    }
}

void Form11::SELEZIONA_MESSAGGIO() {
    // Without an open message or a selected entry there is nothing to store.
    if (NUMERO_MESSAGGIO <= 0 || Combo1_->currentIndex() < 0) return;
    memorizza(NUMERO_MESSAGGIO);
    ++blocco_;
    // Deselecting lets a later pick of the same entry still change the index and reach
    // Combo1_Click.
    Combo1_->setCurrentIndex(-1);
    --blocco_;
    NUMERO_MESSAGGIO = 0;
}

void Form11::COMPONI_MESSAGGIO(int n) {
    const QString editor = RichTextBox1_->toPlainText();
    // The editor and the phone box take no change that would not compose: nothing is refused here.
    const Composto c = sms() ? COMPONI_SMS(Text7_->text(), editor)
                             : COMPONI_DISPLAY(Text5_->text(), Combo4_->currentIndex(), editor);
    // A refused composition leaves the point's earlier record in place.
    if (c.rifiuto == Rifiuto::Nessuno) store::TESTO_PUNTI[static_cast<size_t>(n)] = c.record;
}

void Form11::MOSTRA_MESSAGGIO(int n) {
    // Put in at once, colours included: no click can come between the pieces.
    ++blocco_;
    QString s = store::TESTO_PUNTI[static_cast<size_t>(n)];
    if (sms()) {
        RichTextBox1_->setTextColor(QColor(255, 255, 0));
        // With Check3 ticked, an empty message takes the editor's current text as its record.
        if (s.isEmpty() && Check3_->isChecked()) s = RichTextBox1_->toPlainText();
        const Sms r = LEGGI_SMS(s);
        // A record that does not split into phone and text leaves the phone box and editor as they
        // are.
        if (r.separato) {
            Text7_->setText(r.telefono);
            RichTextBox1_->clear();
            RichTextBox1_->setTextColor(QColor(255, 255, 0));
            RichTextBox1_->insertPlainText(r.testo);
        }
    } else {
        // With Check3 ticked, an empty message reuses the editor's text, prefixed as LEGGI_DISPLAY
        // expects it.
        if (s.isEmpty() && Check3_->isChecked()) s = QStringLiteral("02B") + RichTextBox1_->toPlainText();
        const Display d = LEGGI_DISPLAY(s);
        RichTextBox1_->clear();
        // Each preview piece goes in with its own colour, and typing then continues in the final
        // colour.
        const Anteprima a = ANTEPRIMA_DISPLAY(d.testo);
        QTextCursor c = RichTextBox1_->textCursor();
        for (const Pezzo& p : a.pezzi) {
            QTextCharFormat f;
            f.setForeground(p.colore);
            c.insertText(p.testo, f);
        }
        RichTextBox1_->setTextCursor(c);
        RichTextBox1_->setTextColor(a.coloreFinale);
        // The mode list follows the record's letter only when RIGA_MODO maps it to a row.
        if (const std::optional<int> riga = RIGA_MODO(d.lettera)) Combo4_->setCurrentIndex(*riga);
        Text5_->setText(PERSISTENZA_DA_LUNGHEZZA(static_cast<int>(RichTextBox1_->toPlainText().size()), Text5_->text()));
    }
    // This snapshot is the state ripristinaEditor returns to after a refused change.
    editorValido_ = RichTextBox1_->toHtml();
    cursoreValido_ = RichTextBox1_->textCursor().position();
    telefonoValido_ = Text7_->text();
    --blocco_;
    RichTextBox1_->setFocus();
}

void Form11::ripristinaEditor() {
    ++blocco_;
    RichTextBox1_->setHtml(editorValido_);
    QTextCursor c = RichTextBox1_->textCursor();
    // The cursor is clamped to the restored text's length.
    c.setPosition(std::min(cursoreValido_, static_cast<int>(RichTextBox1_->toPlainText().size())));
    RichTextBox1_->setTextCursor(c);
    --blocco_;
}

void Form11::RichTextBox1_Change() {
    // Changes made by code while blocco_ is raised are neither checked nor snapshotted.
    if (blocco_ != 0) return;
    const platform::FormGuard finestra(this);
    const QString t = RichTextBox1_->toPlainText();
    // An SMS shares one record with its phone number, so the phone's length narrows the text's
    // limit. Display text has a fixed maximum.
    const int massimo = sms() ? kLunghezzaRecord - 1 - static_cast<int>(Text7_->text().size()) : kTestoDisplayMassimo;
    int extra = 0;
    // Characters are checked before length, and only the first failure is reported.
    if (!CARATTERI_AMMESSI(t))
        extra = store::EXTRA_MSG_CARATTERI;
    else if (t.size() > massimo)
        extra = store::EXTRA_MSG_TROPPO_LUNGO;
    if (extra != 0) {
        // Taken back whole: a refused paste or key leaves the text as it was, colour codes included.
        ripristinaEditor();
        platform::MsgBox(store::TESTO_EXTRA(extra).arg(massimo), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    editorValido_ = RichTextBox1_->toHtml();
    cursoreValido_ = RichTextBox1_->textCursor().position();
    // For displays the persistence follows the accepted text's length.
    if (!sms()) {
        const QSignalBlocker b(Text5_);
        Text5_->setText(PERSISTENZA_DA_LUNGHEZZA(static_cast<int>(t.size()), Text5_->text()));
    }
}

void Form11::Text7_Change() {
    const QString t = Text7_->text();
    // The phone's limit is the record length less one, less the length of the text already in the
    // editor.
    const int massimo = kLunghezzaRecord - 1 - static_cast<int>(RichTextBox1_->toPlainText().size());
    int extra = 0;
    if (!CARATTERI_AMMESSI(t))
        extra = store::EXTRA_MSG_CARATTERI;
    else if (t.size() > massimo)
        extra = store::EXTRA_MSG_TROPPO_LUNGO;
    if (extra == 0) {
        // An accepted phone becomes the value to restore after a later refusal.
        telefonoValido_ = t;
        return;
    }
    {
        const QSignalBlocker b(Text7_);
        Text7_->setText(telefonoValido_);
    }
    // Kept while the message waits: the box's own edit is still running on it.
    const platform::FormGuard finestra(this);
    platform::MsgBox(store::TESTO_EXTRA(extra).arg(kLunghezzaRecord - 1), platform::vbOKOnly, TESTOL[49]);
}

void Form11::Combo1_DropDown() {
    SELEZIONA_MESSAGGIO();
    const int c = Combo1_->count();
    // A free entry is added only when every listed message holds stored content.
    for (int i = 0; i < c; ++i)
        if (!contenutoMemorizzato(Combo1_->itemData(i).toInt())) return;
    // The first message number the list does not hold yet.
    int libero = 1;
    while (posizioneDi(libero) >= 0) ++libero;
    if (libero > ultimoMessaggio()) return;
    ++blocco_;
    Combo1_->addItem(QStringLiteral("Disponibile n° ") + QString::number(libero), libero);
    // While the list is open no entry is selected, so any pick changes the index.
    Combo1_->setCurrentIndex(-1);
    --blocco_;
}

void Form11::Combo1_CloseUp() {
    // A list closed without a pick returns to its first entry; blocco_ is zero here, so
    // Combo1_Click shows it.
    if (Combo1_->currentIndex() < 0 && Combo1_->count() > 0) Combo1_->setCurrentIndex(0);
}

void Form11::COLORA_TESTO_ANTEPRIMA(const QString& pezzo, const QColor& colore) {
    ++blocco_;
    // The piece is built in the hidden preview box, and only its first two characters, or fewer if
    // shorter, take the colour.
    RichTextBox2_->setPlainText(pezzo);
    QTextCursor p(RichTextBox2_->document());
    p.setPosition(0);
    p.setPosition(static_cast<int>(std::min<qsizetype>(2, pezzo.size())), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(colore);
    p.mergeCharFormat(f);
    --blocco_;
    // Inserted after blocco_ drops, so RichTextBox1_Change checks the coloured piece like typed
    // text.
    RichTextBox1_->textCursor().insertFragment(QTextDocumentFragment(p));
}

void Form11::Combo3_Click(int riga) {
    // Silenced calls and rows outside the colour table do nothing.
    if (blocco_ != 0 || riga < 0 || riga >= static_cast<int>(TABELLA_COLORI().size())) return;
    const Colore& c = TABELLA_COLORI()[static_cast<size_t>(riga)];
    const QString t = RichTextBox1_->toPlainText();
    // When SOSTITUISCE_CODICE_FINALE says so, the text's last two characters are selected and the
    // insertion replaces them.
    if (SOSTITUISCE_CODICE_FINALE(t, riga)) {
        QTextCursor cur = RichTextBox1_->textCursor();
        cur.setPosition(static_cast<int>(t.size()) - 2);
        cur.setPosition(static_cast<int>(t.size()), QTextCursor::KeepAnchor);
        RichTextBox1_->setTextCursor(cur);
    }
    const QColor prima = RichTextBox1_->textColor();
    COLORA_TESTO_ANTEPRIMA(c.codice, COLORE_CODICE());
    // The sound marker changes no colour: typing goes on as before it.
    RichTextBox1_->setTextColor(c.cambiaColore ? c.anteprima : prima);
    RichTextBox1_->setFocus();
}

// Shows or hides the message list controls together, and always unticks both repeat boxes.
void Form11::mostraControlliMessaggi(bool visibili) {
    for (QWidget* w : {static_cast<QWidget*>(Combo1_), static_cast<QWidget*>(Combo4_), static_cast<QWidget*>(Text1_),
                       static_cast<QWidget*>(Text5_), static_cast<QWidget*>(Text6_), static_cast<QWidget*>(Label6_),
                       static_cast<QWidget*>(Check3_), static_cast<QWidget*>(Check4_)})
        w->setVisible(visibili);
    Check3_->setChecked(false);
    Check4_->setChecked(false);
}

void Form11::Check2_Click() {
    // Ticking stores and deselects the open message, hides the list controls and shows the
    // advertisement point.
    if (Check2_->isChecked()) {
        SELEZIONA_MESSAGGIO();
        mostraControlliMessaggi(false);
        MOSTRA_MESSAGGIO(puntoPubblicita());
        return;
    }
    // Unticking composes the advertisement, clears the editor silently and brings the list back.
    COMPONI_MESSAGGIO(puntoPubblicita());
    ++blocco_;
    RichTextBox1_->clear();
    --blocco_;
    mostraControlliMessaggi(true);
    NUMERO_MESSAGGIO = 0;
    // If the index is already 0 no change signal fires, so entry 0 is shown directly.
    if (Combo1_->currentIndex() == 0)
        mostraVoce(0);
    else
        Combo1_->setCurrentIndex(0);
}

void Form11::riempiCanali() {
    Combo2_->clear();
    // Lists channels 1..253 as wire number, three blanks and nick, each carrying its channel
    // number as data.
    for (int n = 1; n <= 253; ++n)
        Combo2_->addItem(store::NUMERO_FILO_PUNTI[static_cast<size_t>(n)] + QStringLiteral("   ") + store::NICK_PUNTI[static_cast<size_t>(n)], n);
}

void Form11::Combo2_Click(int posizione) {
    // Picks while the list is hidden are ignored.
    if (!Combo2_->isVisible() || posizione < 0) return;
    const int n = Combo2_->itemData(posizione).toInt();
    Text8_->setText(QString::number(n));
    Text2_->setText(store::NICK_PUNTI[static_cast<size_t>(n)]);
    Text2_->show();
    Text8_->show();
    Command1_->show();
    Combo2_->hide();
}

void Form11::Command1_Click() {
    const int n = Text8_->text().toInt();
    // Only channels 1..253 are named. The list is rebuilt and the edited channel selected again.
    if (n < 1 || n > 253) return;
    store::NICK_PUNTI[static_cast<size_t>(n)] = Text2_->text().trimmed();
    Combo2_->hide();
    riempiCanali();
    Text2_->hide();
    Text8_->hide();
    Command1_->hide();
    Combo2_->setCurrentIndex(Combo2_->findData(n));
    Combo2_->show();
}

bool Form11::SALVA_MESSAGGI() {
    using namespace store;
    const platform::FormGuard finestra(this);
    const QString& tipo = caricato_.tipo;
    if (tipo != QLatin1String("04")) {
        // Unticking through Check2_Click composes the advertisement and returns the list before
        // saving.
        if (Check2_->isChecked()) {
            Check2_->setChecked(false);
            Check2_Click();
        } else {
            SELEZIONA_MESSAGGIO();
            // The list shows a message again, as after its drop-down.
            Combo1_CloseUp();
        }
    }
    // An empty module name refuses the save. APERTURA_CONSENTITA "NO" then keeps the window open
    // in Image1_Click.
    if (Text4_->text().isEmpty()) {
        platform::MsgBox(TESTOL[314], platform::vbOKOnly, TESTOL[49]);
        APERTURA_CONSENTITA = QStringLiteral("NO");
        return false;
    }
    APERTURA_CONSENTITA = QStringLiteral("SI");
    // Logic groups, actions and names 0..4 are cleared before the module is written.
    for (size_t i = 0; i <= 4; ++i) {
        GRUPPI_LOGICA[i].clear();
        AZIONE_LOGICA[i].clear();
        NOME_LOGICA[i].clear();
    }
    // The "V" mark is kept only for types other than "3E" and "04".
    MODO1_MODULO = Check1_->isChecked() && tipo != QLatin1String("3E") && tipo != QLatin1String("04") ? QStringLiteral("V") : QString();
    NOME_MODULO = Text4_->text();
    const QString& esito = caricato_.esito;
    // Any other load result ends here as a success without writing.
    if (esito != QLatin1String("MODULO_ESISTENTE") && esito != QLatin1String("NUOVO_MODULO")) return true;
    if (!progetto_.ancoraAperto(this) || !ancoraComeLetto()) return false;
    // The store refuses a module found otherwise than this window found it at its load.
    ESITO_MODULO = esito;
    if (!project::AGGIUNGI_MODIFICA_MODULO(caricato_.codice, QString())) return false;
    // The snapshot is refreshed, so a later save compares against what was just written.
    letti_.AGGIORNA();
    return true;
}

bool Form11::ancoraComeLetto() {
    if (letti_.ANCORA_COME_LETTI(this)) return true;
    // The window stays as the installer left it: nothing of it was written.
    store::APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

void Form11::ELIMINA_MODULO_MESSAGGI() {
    // Deletion needs the installer's confirmation, an open project and an unchanged module,
    // checked in that order.
    if (CONFERMA_ELIMINAZIONE(this) && progetto_.ancoraAperto(this) && ancoraComeLetto()) ELIMINA_MODULO_E_LINK(caricato_.codice);
}

void Form11::Image1_Click(int Index) {
    const platform::FormGuard finestra(this);
    // Preset to "SI" so that only a path setting "NO" keeps the window open.
    store::APERTURA_CONSENTITA = QStringLiteral("SI");
    switch (Index) {
    case 0: SALVA_MESSAGGI(); break;
    case 1:
        // A new module has nothing stored to delete, so the window stays.
        if (caricato_.esito == QLatin1String("NUOVO_MODULO")) return;
        ELIMINA_MODULO_MESSAGGI();
        break;
    case 2:
        if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes) return;
        break;
    default: return;
    }
    // The window may have been closed while a message was up.
    if (!finestra) return;
    if (store::APERTURA_CONSENTITA == QLatin1String("NO")) return;
    chiudi();
}

void Form11::chiudi() {
    // Runs once; chiusa_ also stops changeEvent from committing during the closing.
    if (chiusa_) return;
    chiusa_ = true;
    shell::TORNA_A_EDITOR();
    // "NO" tells an opener waiting on the editor that it has closed.
    ATTESA_EDITOR = QStringLiteral("NO");
    listeEditorLink();
    Unload();
}

} // namespace moduleeditor
