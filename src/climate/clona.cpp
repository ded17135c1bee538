/*
 * A window that clones a zone. The user picks a template type, whose templates in
 * links::MODELLI_CLONE fill up to kRighe rows, then a target zone from links::ZONE_ARRAY, and
 * types an eight-digit hexadecimal code in each row's box. Each full code is checked by
 * VERIFICA_CODICE_CLONE against the row's type and the codes already accepted; an accepted row
 * turns green and its first six characters go into column 10 of MODELLI_CLONE.
 * VERIFICA_CODICI_CLONE widens the top band enough to show "Esegui" only when every shown row is
 * accepted. Command2_Click then rechecks the project and what was read before calling CLONA_ZONA.
 */
#include "climate/clona.h"

#include "climate/clona_piano.h"
#include "climate/zone.h"
#include "links/clone_lists.h"
#include "links/zones.h"
#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "shell/module_search.h"
#include "shell/screen.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <cmath>

namespace climate {

using platform::placeTwips;
using platform::tw;

namespace {

const QColor kGrigioChiaro(0xE0, 0xE0, 0xE0);
const QColor kBlu(0x2D, 0x6F, 0xB0);
const QColor kVerde(0, 255, 0);
const QColor kGiallo(255, 255, 0);
const QString kInserisci = QStringLiteral("INSERISCI CODICE");

// A layout value at the calibrated scale: the product rounded, then divided by 100, remainder dropped.
double scala(double valore, double percentuale) { return std::floor(std::round(valore * percentuale) / 100.0); }
double scalaX(double v) { return scala(v, shell::PERCENTUALE_LARGHEZZA); }
double scalaY(double v) { return scala(v, shell::PERCENTUALE_ALTEZZA); }

bool tecnico() { return store::MODO_PRIVILEGIATO == QLatin1String("SI"); }

void sfondoCasella(QWidget* w, bool verde) {
    QPalette p = w->palette();
    // Not green falls back to the application palette's base colour, not to the colour the box had
    // before.
    p.setColor(QPalette::Base, verde ? kVerde : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo, double l, double t, double w, double h) {
    auto* lbl = new QLabel(testo, parent);
    lbl->setObjectName(nome);
    QFont f = lbl->font();
    f.setBold(true);
    lbl->setFont(f);
    placeTwips(lbl, l, t, w, h);
    return lbl;
}

platform::Shape* contorno(QWidget* parent, int i, double l, double w) {
    // A yellow outline at a fixed top of 400 twips, its height scaled from 8532 by the height
    // percentage.
    auto* s = new platform::Shape(QStringLiteral("Shape3(%1)").arg(i), parent, kGiallo, false);
    placeTwips(s, l, 400, w, scalaY(8532));
    return s;
}

// The empty text passes, so an emptied box reaches no refusal in Text1_Change.
bool esadecimaleMaiuscolo(const QString& s) {
    for (QChar c : s)
        if (!QStringLiteral("0123456789ABCDEF").contains(c)) return false;
    return true;
}

} // namespace

CLONA::CLONA() {
    setObjectName(QStringLiteral("CLONA"));
    setWindowTitle(QStringLiteral("Window CLONA"));
    setFixedSize(tw(22900), tw(12000));
    platform::setBackground(this, kGrigioChiaro);

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, kGrigioChiaro);
    new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, kBlu);
    auto* image9 = new platform::ClickLabel(QStringLiteral("Image9"), frame21);
    image9->setPixmap(platform::standardPicture(QStyle::SP_DialogCloseButton, QSize(tw(720), tw(720))));
    image9->setCursor(Qt::PointingHandCursor);
    placeTwips(image9, 576, 9720, 840, 840);
    connect(image9, &platform::ClickLabel::clicked, this, &CLONA::Image9_Click);

    frame4_ = new platform::Panel(QStringLiteral("Frame4"), frame21, kGrigioChiaro);
    etichetta(frame4_, QStringLiteral("Label8"), QString(), 312, 96, 4908, 300);
    comboTipi_ = new QComboBox(frame4_);
    comboTipi_->setObjectName(QStringLiteral("Combo_TIPI"));
    placeTwips(comboTipi_, 312, 432, 4908, 330);
    // activated fires on the user's choice only, so the setCurrentIndex(-1) resets elsewhere
    // trigger no handler.
    connect(comboTipi_, &QComboBox::activated, this, &CLONA::Combo_TIPI_Click);
    etichetta(frame4_, QStringLiteral("Label7"), QString(), 7728, 120, 2988, 300);
    combo4_ = new QComboBox(frame4_);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    placeTwips(combo4_, 7728, 456, 2988, 330);
    connect(combo4_, &QComboBox::activated, this, &CLONA::Combo4_Click);
    auto* piu = platform::makeButton(QStringLiteral("Command1(0)"), QStringLiteral("+"), frame4_);
    placeTwips(piu, 10776, 480, 330, 330);
    connect(piu, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    etichetta(frame4_, QStringLiteral("Label9"), QStringLiteral("Crea Clone"), 12096, 60, 1400, 300);
    command2_ = platform::makeButton(QStringLiteral("Command2"), QStringLiteral("Esegui"), frame4_);
    placeTwips(command2_, 12096, 384, 1164, 444);
    connect(command2_, &QPushButton::clicked, this, &CLONA::Command2_Click);

    frame1_ = new platform::Panel(QStringLiteral("Frame1"), frame21, kGrigioChiaro);
    etichetta(frame1_, QStringLiteral("Label11(0)"), QStringLiteral("Zona campione da clonare"), 400, 0, 6000, 300);
    etichetta(frame1_, QStringLiteral("Label4"), QString(), 400, 250, 1000, 250);
    etichetta(frame1_, QStringLiteral("Label5"), QString(), 1472, 250, 6000, 250);
    etichetta(frame1_, QStringLiteral("Label2"), QString(), 7848, 250, 1200, 250);
    contorno(frame1_, 1, 350, 1050);
    contorno(frame1_, 2, 1420, 6380);
    contorno(frame1_, 3, 7800, 1300);

    frame2_ = new platform::Panel(QStringLiteral("Frame2"), frame21, kGrigioChiaro);
    etichetta(frame2_, QStringLiteral("Label11(1)"), QStringLiteral("Zona  clone"), 600, 0, 3000, 300);
    contorno(frame2_, 4, 550, 2300);

    label10_ = etichetta(frame21, QStringLiteral("Label10"), QString(), 19992, 1008, 2388, 9324);
    label10_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label10_->setWordWrap(true);

    // The hidden originals of the rows, then rows 1 to 20 made after them.
    for (int i = 0; i <= kRighe; ++i) {
        const auto k = static_cast<size_t>(i);
        label6_[k] = etichetta(frame1_, QStringLiteral("Label6(%1)").arg(i), QString(), 400, 500, 1000, 250);
        label1_[k] = etichetta(frame1_, QStringLiteral("Label1(%1)").arg(i), QString(), 1472, 500, 6300, 250);
        label3_[k] = etichetta(frame1_, QStringLiteral("Label3(%1)").arg(i), QString(), 7848, 500, 1200, 250);
        text1_[k] = new platform::TextBox(QStringLiteral("Text1(%1)").arg(i), frame2_);
        placeTwips(text1_[k], 600, 500, 2200, 250);
        text1_[k]->setText(kInserisci);
        // The filter supplies focus-in and mouse presses, for which the box has no signal of its
        // own.
        text1_[k]->installEventFilter(this);
        for (QWidget* w : {static_cast<QWidget*>(label6_[k]), static_cast<QWidget*>(label1_[k]), static_cast<QWidget*>(label3_[k]),
                           static_cast<QWidget*>(text1_[k])})
            w->hide();
        // Row 0 gets no handlers, and eventFilter and every other loop start from 1, so it stays
        // hidden and inert.
        if (i == 0) continue;
        connect(text1_[k], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        connect(text1_[k], &platform::TextBox::KeyPress, this, [this, i](int& KeyAscii) { Text1_KeyPress(i, KeyAscii); });
    }
}

bool CLONA::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 1; i <= kRighe; ++i) {
        if (watched != text1_[static_cast<size_t>(i)]) continue;
        if (event->type() == QEvent::FocusIn) Text1_GotFocus(i);
        else if (event->type() == QEvent::MouseButtonPress) Text1_Click(i);
    }
    // The event always goes on to the base filter, so the box still handles the click or focus
    // itself.
    return platform::Form::eventFilter(watched, event);
}

void CLONA::Form_Load() {
    shell::POSIZIONA_BARRA_SINISTRA(this);
    placeTwips(frame4_, 5592, 24, scalaX(6000), 852);
    placeTwips(frame1_, 3576, scalaY(900), scalaX(9240), scalaY(9000));
    placeTwips(frame2_, 12816, scalaY(900), scalaX(3000), scalaY(9000));
    frame1_->hide();
    frame2_->hide();
    label10_->hide();
    control<QLabel>(QStringLiteral("Label4"))->setText(QStringLiteral("  n°  "));
    control<QLabel>(QStringLiteral("Label5"))->setText(QString(28, QLatin1Char(' ')) + QStringLiteral("nome"));
    control<QLabel>(QStringLiteral("Label2"))->setText(QStringLiteral("    Tipo  "));
    etichetta_.clear();

    links::TIPI_DI_BASE();
    comboTipi_->clear();
    QSet<QString> visti;
    // Cell (0, 0) holds the count and column 3 the type; the set keeps each type once, in the
    // order first met.
    const int n = links::TIPI_BASE(0, 0).toInt();
    for (int i = 1; i <= n; ++i) {
        const QString tipo = links::TIPI_BASE(3, i);
        if (visti.contains(tipo)) continue;
        visti.insert(tipo);
        comboTipi_->addItem(tipo);
    }
    // No type starts selected, and Combo_TIPI_Click ignores a negative index.
    comboTipi_->setCurrentIndex(-1);

    for (int i = 1; i <= kRighe; ++i) rigaVuota(i);
    control<QLabel>(QStringLiteral("Label8"))->setText(QStringLiteral("Seleziona Clonabile"));
    control<QLabel>(QStringLiteral("Label7"))->setText(QStringLiteral("Seleziona Zona Clone"));
    platform::setBackground(frame4_, kGrigioChiaro);
    // Read again in Form_Activate, so the zone list follows changes made while the window was
    // inactive.
    ELENCO_ZONE_CLONATE();
}

void CLONA::Form_Activate() {
    ELENCO_ZONE_CLONATE();
    // adattata_ makes the maximise-and-adapt step happen once per window.
    if (shell::ADATTA_SCHERMO == -1 && !adattata_) {
        adattata_ = true;
        showMaximized();
        shell::ADATTA_FORM(this);
    }
}

void CLONA::rigaVuota(int i) {
    const auto k = static_cast<size_t>(i);
    for (QWidget* w : {static_cast<QWidget*>(label6_[k]), static_cast<QWidget*>(label1_[k]), static_cast<QWidget*>(label3_[k]),
                       static_cast<QWidget*>(text1_[k])})
        w->hide();
    // azzeraRiga also takes back the acceptance, clearing the green and column 10 of the row.
    azzeraRiga(i, kInserisci);
}

// Only the width changes; the band's controls lying further right, such as "Esegui", are cut off
// by it as its children.
void CLONA::larghezzaBanda(double twips) { frame4_->resize(tw(scalaX(twips)), frame4_->height()); }

void CLONA::ELENCO_ZONE_CLONATE() {
    QString clonate = QStringLiteral("      Zone  già clonate");
    links::CARICA_ARRAY_ZONE();
    combo4_->clear();
    // The "Nessuna" entry at index 0 carries ID 0 and means no target zone in Combo4_Click.
    combo4_->addItem(QStringLiteral("Nessuna"), 0);
    const auto& Z = links::ZONE_ARRAY;
    const int n = Z(0, 0).toInt();
    for (int r = 1; r <= n; ++r) {
        // Columns as used here: 0 the zone ID (kept as item data), 1 and 2 the shown name, 4 the
        // "*" of a zone already cloned.
        combo4_->addItem(Z(r, 1) + QLatin1Char(' ') + Z(r, 2) + QLatin1Char(' ') + Z(r, 4), Z(r, 0).toInt());
        if (Z(r, 4) == QLatin1String("*")) clonate += QStringLiteral("\n") + Z(r, 1) + QLatin1Char(' ') + Z(r, 2);
    }
    combo4_->setCurrentIndex(-1);
    label10_->setText(clonate);
}

void CLONA::Combo_TIPI_Click() {
    const QString tipo = comboTipi_->currentText();
    if (comboTipi_->currentIndex() < 0 || tipo.isEmpty()) return;
    etichetta_.clear();
    // Another type starts its rows afresh and wants its zone chosen again: no box keeps a number
    // accepted for a template of the type before.
    frame2_->hide();
    for (int i = 1; i <= kRighe; ++i) rigaVuota(i);
    links::CERCA_BASI(tipo);
    const int n = links::MODELLI_CLONE(0, 0).toInt();
    // More templates than rows: after the message the search is run again with the empty type and
    // the rows stay hidden.
    if (n > kRighe) {
        const platform::FormGuard finestra(this);
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_CLONA_TROPPI_MODELLI).arg(n).arg(kRighe), platform::vbExclamation,
                         store::TESTOL[49]);
        // The message box can outlive the window; a false guard means it went away, so nothing
        // more of it is touched.
        if (!finestra) return;
        links::CERCA_BASI(QString());
        frame1_->hide();
        larghezzaBanda(6000);
        VERIFICA_CODICI_CLONE();
        return;
    }
    // What is read here is what Command2_Click's ANCORA_COME_LETTI compares, and moduliLetti_ is
    // the set checked there for open editors.
    lettura_.SVUOTA();
    moduliLetti_.clear();
    for (int i = 1; i <= n; ++i) moduliLetti_ << links::MODELLI_CLONE(1, i).left(6);
    // The type's templates as a set: a module made a template of it beside the window would be
    // left out of the clone by the rows shown, so its coming is a change too.
    lettura_.LEGGI_ELENCO([tipo] { return links::CODICI_BASI(tipo); }, store::MODIFICHE_TUTTE);
    MOSTRA_MODELLI_CLONE();
    frame1_->show();
    label10_->show();
    larghezzaBanda(12000);
    VERIFICA_CODICI_CLONE();
}

void CLONA::MOSTRA_MODELLI_CLONE() {
    const int n = links::MODELLI_CLONE(0, 0).toInt();
    for (int i = 1; i <= n && i <= kRighe; ++i) {
        const auto k = static_cast<size_t>(i);
        const QString codice = links::MODELLI_CLONE(1, i);
        // Example at 100 percent: row 1 sits at 750 twips, each further row 250 twips lower, so
        // rows line up with their boxes.
        const double alto = (250.0 * i + 500) * shell::PERCENTUALE_ALTEZZA / 100.0;
        label6_[k]->setText(QStringLiteral("n° ") + QString::number(i));
        label1_[k]->setText(codice + QStringLiteral("  ") + links::MODELLI_CLONE(2, i));
        // Characters 4 and 5 of the template code; esaminaCodice reads them back from this label
        // as the row's type.
        label3_[k]->setText(QStringLiteral("KX-") + codice.mid(4, 2));
        label6_[k]->move(label6_[k]->x(), tw(alto));
        label1_[k]->move(label1_[k]->x(), tw(alto));
        label3_[k]->move(label3_[k]->x(), tw(alto));
        text1_[k]->move(text1_[k]->x(), tw(alto));
        for (QWidget* w : {static_cast<QWidget*>(label6_[k]), static_cast<QWidget*>(label1_[k]), static_cast<QWidget*>(label3_[k]),
                           static_cast<QWidget*>(text1_[k])})
            w->show();
    }
}

void CLONA::Combo4_Click() {
    const int p = combo4_->currentIndex();
    if (p < 0) return;
    if (p == 0) {
        etichetta_.clear();
        frame2_->hide();
        // With the boxes hidden "Esegui" goes too: no run into a zone no longer shown as chosen.
        VERIFICA_CODICI_CLONE();
        return;
    }
    // The zone by its ID, as the table holds it now: the list was read when the window showed it.
    const QString id = combo4_->itemData(p).toString();
    links::CARICA_ARRAY_ZONE();
    const auto& Z = links::ZONE_ARRAY;
    int r = Z(0, 0).toInt();
    while (r > 0 && Z(r, 0) != id) --r;
    if (r == 0) return;
    const QString etichetta = Z(r, 1) + QLatin1Char(' ') + Z(r, 2);
    // For a zone already cloned, declining either question falls through and chooses it as target
    // like any other zone.
    if (Z(r, 4) == QLatin1String("*")) {
        const platform::FormGuard finestra(this);
        const QString domanda = QStringLiteral("Zona clonata già esistente") + QString(26, QLatin1Char(' ')) + QStringLiteral("\r\n") +
                                QStringLiteral("La vuoi eliminare ?") + QString(32, QLatin1Char(' '));
        const QString titolo = QString(22, QLatin1Char(' ')) + QStringLiteral("A T T E N Z I O N E") + QString(24, QLatin1Char(' '));
        if (platform::MsgBox(domanda, static_cast<int>(platform::vbYesNo) | static_cast<int>(platform::vbQuestion), titolo) == platform::vbYes) {
            if (!finestra) return;
            if (platform::MsgBox(QStringLiteral("Confermi eliminazione ?"), platform::vbOKCancel, QString()) == platform::vbOK) {
                if (!finestra || !progetto_.ancoraAperto(this)) return;
                // The zone's clones go with their rows: none while an editor holds one.
                QStringList cloni;
                // The codes of the active modules cloned into this zone, with its ID bound as the
                // parameter.
                for (auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT Codice FROM attive WHERE ID_clone = ?"), {id});
                     !rs->Eof(); rs->MoveNext())
                    cloni << rs->Fields(0).toString();
                if (!moduleeditor::NESSUN_EDITORE_SU(cloni) || !finestra) return;
                CANCELLA_ZONA_CLONATA(id);
                if (!finestra) return;
                ELENCO_ZONE_CLONATE();
                frame2_->hide();
                VERIFICA_CODICI_CLONE();
                return;
            }
        }
        if (!finestra) return;
    }
    // zonaId_ and etichetta_ are the target that CLONA_ZONA later receives.
    zonaId_ = id;
    etichetta_ = etichetta;
    frame2_->show();
    VERIFICA_CODICI_CLONE();
}

void CLONA::Command1_Click(int Index) {
    (void)Index;
    const platform::FormGuard finestra(this);
    // The zone list writes the zones of the project open.
    if (!progetto_.ancoraAperto(this)) return;
    POSIZIONE_SINISTRA_ZONE = platform::toTwips(frame2_->x()) - 1500;
    POSIZIONE_ALTO_ZONE = platform::toTwips(frame2_->y()) + Top() + 800;
    // The chosen zone is dropped, and with it "Esegui", since the zone window may change the
    // zones.
    frame2_->hide();
    VERIFICA_CODICI_CLONE();
    MOSTRA_ZONE();
    // Back from the zone window this window is active again: its zone list is read anew.
    if (finestra) ELENCO_ZONE_CLONATE();
}

void CLONA::Text1_Click(int Index) {
    // Only the placeholder is cleared; a number already typed stays when the box is clicked or
    // focused again.
    if (Index >= 1 && Index <= kRighe && text1_[static_cast<size_t>(Index)]->text() == kInserisci) azzeraRiga(Index, QString());
}

void CLONA::Text1_GotFocus(int Index) { Text1_Click(Index); }

void CLONA::Text1_KeyPress(int Index, int& KeyAscii) {
    shell::FILTRA_TASTO_HEX_BS(KeyAscii);
    // At eight characters further keys are set to 0; pasted text passes no key filter and is
    // checked in Text1_Change.
    if (Index >= 1 && Index <= kRighe && text1_[static_cast<size_t>(Index)]->text().size() >= 8) KeyAscii = 0;
}

void CLONA::azzeraRiga(int i, const QString& testo) {
    // textChanged fires inside setText, so the counter makes Text1_Change return at once for text
    // set by the window itself; a counter rather than a flag allows nesting.
    ++riempimento_;
    text1_[static_cast<size_t>(i)]->setText(testo);
    --riempimento_;
    accetta(i, false);
}

void CLONA::accetta(int i, bool si) {
    accettata_[static_cast<size_t>(i)] = si;
    sfondoCasella(text1_[static_cast<size_t>(i)], si);
    // Column 10 of row i holds the accepted six-character code, empty while the row is not
    // accepted.
    links::MODELLI_CLONE.set(10, i, si ? text1_[static_cast<size_t>(i)]->text().left(6) : QString());
}

void CLONA::Text1_Change(int Index) {
    if (riempimento_ > 0 || Index < 1 || Index > kRighe) return;
    // A refused number is said in a box that waits: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    platform::TextBox* box = text1_[static_cast<size_t>(Index)];
    const QString testo = box->text();
    // Any change takes the row's acceptance away until its number is accepted again.
    if (accettata_[static_cast<size_t>(Index)]) accetta(Index, false);
    // A pasted text passes no key filter: small letters are raised, anything else is refused.
    if (testo != testo.toUpper()) {
        // setText calls Text1_Change again with the raised text, which then runs the checks, so
        // this call stops here.
        box->setText(testo.toUpper());
        return;
    }
    if (testo.size() > 8 || !esadecimaleMaiuscolo(testo)) {
        azzeraRiga(Index, QString());
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_CLONA_CODICE_NON_VALIDO), platform::vbOKOnly, store::TESTOL[49]);
        if (!finestra) return;
        VERIFICA_CODICI_CLONE();
        return;
    }
    // Only eight characters are examined; a shorter text leaves the row unaccepted and "Esegui"
    // hidden.
    if (testo.size() == 8) esaminaCodice(Index);
    if (!finestra) return;
    VERIFICA_CODICI_CLONE();
}

void CLONA::esaminaCodice(int i) {
    const QString testo = text1_[static_cast<size_t>(i)]->text();
    QStringList altri;
    for (int k = 1; k <= kRighe; ++k)
        if (k != i && accettata_[static_cast<size_t>(k)]) altri << text1_[static_cast<size_t>(k)]->text().left(6);
    const QString tipoModello = label3_[static_cast<size_t>(i)]->text().mid(3, 2);
    const RifiutoCodice r = VERIFICA_CODICE_CLONE(testo, tipoModello, tecnico(), altri);
    if (r != RifiutoCodice::Nessuno) {
        const platform::FormGuard finestra(this);
        azzeraRiga(i, QString());
        // A title number of 0 gives the message an empty title.
        const int titolo = TITOLO_RIFIUTO(r);
        platform::MsgBox(store::TESTOL[static_cast<size_t>(TESTO_RIFIUTO(r))], platform::vbOKOnly,
                         titolo ? store::TESTOL[static_cast<size_t>(titolo)] : QString());
        return;
    }
    accetta(i, true);
    // Free when typed: a module that comes with this number beside the window is a change.
    moduliLetti_ << testo.left(6);
    lettura_.LEGGI(testo.left(6));
    // Moving focus to the next shown box clears its placeholder through the event filter, ready
    // for the next code.
    if (i < kRighe && text1_[static_cast<size_t>(i + 1)]->isVisibleTo(this)) text1_[static_cast<size_t>(i + 1)]->setFocus();
}

void CLONA::VERIFICA_CODICI_CLONE() {
    bool tutti = true;
    bool qualcuno = false;
    for (int i = 1; i <= kRighe; ++i) {
        // Only shown rows count. With none shown, qualcuno stays false and completi_ false.
        // Example: three rows shown, two accepted, give false and a width of 12000.
        if (!text1_[static_cast<size_t>(i)]->isVisibleTo(this)) continue;
        qualcuno = true;
        tutti = tutti && accettata_[static_cast<size_t>(i)];
    }
    completi_ = tutti && qualcuno;
    larghezzaBanda(completi_ ? 18000 : frame1_->isVisibleTo(this) ? 12000 : 6000);
}

void CLONA::Command2_Click() {
    if (!completi_) return;
    const platform::FormGuard finestra(this);
    // In this order the project must still be open, no editor may hold a module read, the window
    // must still exist and what was read must be unchanged; any failure stops before anything is
    // written.
    if (!progetto_.ancoraAperto(this) || !moduleeditor::NESSUN_EDITORE_SU(moduliLetti_) || !finestra ||
        !lettura_.ANCORA_COME_LETTI(this))
        return;
    command2_->setText(QStringLiteral("ATTENDI"));
    std::vector<ModelloClone> modelli;
    const int n = links::MODELLI_CLONE(0, 0).toInt();
    for (int i = 1; i <= n; ++i)
        modelli.push_back({links::MODELLI_CLONE(1, i).left(6), links::MODELLI_CLONE(2, i), text1_[static_cast<size_t>(i)]->text()});
    const bool fatto = CLONA_ZONA(modelli, {zonaId_, etichetta_}, tecnico());
    if (!finestra) return;
    if (fatto) {
        lettura_.AGGIORNA();
        // The rows go back to the placeholder while the templates stay listed, so the same
        // templates can be cloned into another zone.
        for (int i = 1; i <= kRighe; ++i) azzeraRiga(i, kInserisci);
        etichetta_.clear();
        frame2_->hide();
        VERIFICA_CODICI_CLONE();
        shell::MESSAGGIO_POPUP = QString(29, QLatin1Char(' ')) + QStringLiteral("OK !");
        shell::DURATA_POPUP = 400;
        // The popup is placed in twips from the window's position and frame2_'s.
        shell::POPUP_SINISTRA = Left() + platform::toTwips(frame2_->x());
        shell::POPUP_ALTO = Top() + platform::toTwips(frame2_->y());
        shell::HELP* h = shell::POPUP();
        if (auto* label = h->control<QLabel>(QStringLiteral("Label1"))) {
            QFont f = label->font();
            f.setPointSizeF(30);
            label->setFont(f);
        }
        h->show();
    }
    // Read again whatever the outcome, so the "*" marks and the cloned-zone list follow the table;
    // the button text is restored.
    ELENCO_ZONE_CLONATE();
    command2_->setText(QStringLiteral("Esegui"));
}

void CLONA::Image9_Click() {
    shell::BLOCCO_COMBO_MODULI = 0;
    Unload();
}

} // namespace climate
