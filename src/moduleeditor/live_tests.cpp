/*
 * Runs the live tests of one editor window: the loaded module's type picks the test a row gets,
 * and a double-click or a slider move hands the frame to the registered senders. The state of each
 * test is held only in the colour of the name boxes: a red base means on, which marcata reads and
 * segna writes. One program-wide sender pointer is read at each test; while it is null, every test
 * stops at disponibili's message. PUNTO_IN_PROVA ties Text1_DblClick to Slider4_Scroll, and
 * SPEGNI_USCITE_IN_PROVA reads the red marks to switch outputs off at closing.
 */
#include "moduleeditor/live_tests.h"

#include "buslink/bus_port.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cstdlib>

namespace moduleeditor {

namespace {

// The one sender pointer for the whole program, held in a function-local static:
// REGISTRA_INVII_PROVA writes it through the returned reference, and each test reads it anew.
InviiProva*& invii() {
    static InviiProva* i = nullptr;
    return i;
}

// A red base marks a test that is on (marcata compares against it); the pale yellow is the
// unmarked look a test gives back.
const QColor kRosso(255, 0, 0);
const QColor kGiallino(255, 255, 192);
const QString kTitoloProva = QStringLiteral("           T o r m a l ");

// Exact, case-sensitive match against each listed type: "7b" does not match "7B".
bool tra(const QString& tipo, std::initializer_list<const char*> tipi) {
    for (const char* t : tipi)
        if (tipo == QLatin1String(t)) return true;
    return false;
}

// The palette's Base is set as well as the background because marcata reads Base: a colour set
// only as background would not count as a mark.
void colora(QLineEdit* box, const QColor& c) {
    platform::setBackground(box, c);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

} // namespace

void REGISTRA_INVII_PROVA(InviiProva* i) { invii() = i; }
InviiProva* INVII_PROVA() { return invii(); }

ProvaUscite PROVA_DEL_TIPO(const QString& tipo) {
    if (tra(tipo, {"11", "12", "15"})) return ProvaUscite::Rele;
    if (tra(tipo, {"75", "71", "7B", "73"})) return ProvaUscite::ComandoDiretto;
    if (tra(tipo, {"05", "16", "17", "65", "67"})) return ProvaUscite::Livello3;
    if (tra(tipo, {"68", "69"})) return ProvaUscite::Livello8;
    return ProvaUscite::Nessuna;
}

// Example: with Rele, rows 8 to 24 are refused; with ComandoDiretto or Livello3 only row 8 is, so
// rows 9 to 24 go on to their branch.
bool RIGA_RIFIUTATA(ProvaUscite prova, int riga) {
    switch (prova) {
    case ProvaUscite::Rele: return riga >= 8;
    case ProvaUscite::ComandoDiretto:
    case ProvaUscite::Livello3: return riga == 8;
    case ProvaUscite::Livello8:
    case ProvaUscite::Nessuna: return false;
    }
    return false;
}

int CANALI_LIVELLO(ProvaUscite prova) {
    if (prova == ProvaUscite::Livello3) return 3;
    if (prova == ProvaUscite::Livello8) return 8;
    return 0;
}

bool INGRESSO_PROVABILE(const QString& lettera) { return lettera == QLatin1String("P") || lettera == QLatin1String("I"); }

// Port 0 means off line; any other port, e.g. 3, gives the on-line text followed by " 3".
QString TESTO_STATO_LINEA(int porta) {
    if (porta == 0) return store::TESTOL[62];
    return store::TESTOL[61] + QLatin1Char(' ') + QString::number(porta);
}

ProveDalVivo::ProveDalVivo(QWidget* finestra, const ModuloCaricato& caricato, const std::array<QLineEdit*, 25>& Text1,
                           const std::array<QLineEdit*, 9>& Text2, const std::array<QComboBox*, 9>& Combo1)
    : QObject(finestra), finestra_(finestra), caricato_(caricato), Text1_(Text1), Text2_(Text2), Combo1_(Combo1) {
    // The slider holds the negated level: abs() in Slider4_Scroll maps -251..-9 to 251..9, the
    // range the level senders take.
    Slider4_ = new QSlider(Qt::Vertical, finestra);
    Slider4_->setObjectName(QStringLiteral("Slider4"));
    Slider4_->setRange(-251, -9);
    Slider4_->setValue(-9);
    // -251 at the top, -9 at the bottom.
    Slider4_->setInvertedAppearance(true);
    platform::placeTwips(Slider4_, 1900, 6000, 400, 4000);
    Slider4_->hide();
    // Connected after setValue(-9), so the starting value sends nothing; from then on every value
    // change, dragged or keyed, calls Slider4_Scroll.
    connect(Slider4_, &QSlider::valueChanged, this, [this] { Slider4_Scroll(); });
    Label22_ = new QLabel(finestra);
    Label22_->setObjectName(QStringLiteral("Label22"));
    platform::placeTwips(Label22_, 15000, 11200, 5000, 330);
    // Null entries (such as index 0 of the row arrays) are skipped.
    for (QLineEdit* b : Text1_)
        if (b) b->installEventFilter(this);
    for (QLineEdit* b : Text2_)
        if (b) b->installEventFilter(this);
}

bool ProveDalVivo::marcata(const QLineEdit* box) { return box->palette().color(QPalette::Base) == kRosso; }

void ProveDalVivo::segna(QLineEdit* box, bool acceso) { colora(box, acceso ? kRosso : kGiallino); }

bool ProveDalVivo::eventFilter(QObject* watched, QEvent* event) {
    const auto t = event->type();
    // A double-click on a watched row box runs its test and is consumed (true), so the box itself
    // never sees it.
    if (t == QEvent::MouseButtonDblClick) {
        for (int r = 1; r <= 24; ++r)
            if (watched == Text1_[static_cast<size_t>(r)]) {
                Text1_DblClick(r);
                return true;
            }
        for (int n = 1; n <= 8; ++n)
            if (watched == Text2_[static_cast<size_t>(n)]) {
                Text2_DblClick(n);
                return true;
            }
    } else if (t == QEvent::KeyPress) {
        // Typing in a marked output's name ends its mark: it is no longer switched off at closing.
        for (int r = 1; r <= 24; ++r)
            if (watched == Text1_[static_cast<size_t>(r)] && marcata(Text1_[static_cast<size_t>(r)])) colora(Text1_[static_cast<size_t>(r)], Qt::white);
    } else if (t == QEvent::FocusOut) {
        // An input's mark lasts while its box keeps the focus (a dialog taking it meanwhile aside).
        const auto motivo = static_cast<QFocusEvent*>(event)->reason();
        // Any other reason, such as Tab or a click on another control, clears the input's mark
        // without sending a frame.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            for (int n = 1; n <= 8; ++n)
                if (watched == Text2_[static_cast<size_t>(n)] && marcata(Text2_[static_cast<size_t>(n)])) segna(Text2_[static_cast<size_t>(n)], false);
    }
    // Returns false for everything not consumed above, so keys and focus changes still reach the
    // boxes.
    return QObject::eventFilter(watched, event);
}

bool ProveDalVivo::disponibili() {
    if (invii() != nullptr) return true;
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROVE_NON_DISPONIBILI), platform::vbOKOnly, store::TESTOL[49]);
    return false;
}

void ProveDalVivo::Text1_DblClick(int r) {
    // A sender's question runs the event loop: the window stays until the handler is over.
    const platform::FormGuard guardia(qobject_cast<platform::Form*>(finestra_));
    if (r < 1 || r > 24) return;
    // Recorded for Slider4_Scroll, which sends its level for this row.
    PUNTO_IN_PROVA = r;
    // The window's own module: the shared one may name another since the load.
    const QString modulo = caricato_.codice;
    const ProvaUscite prova = PROVA_DEL_TIPO(caricato_.tipo);
    if (RIGA_RIFIUTATA(prova, r)) {
        platform::MsgBox(store::TESTOL[141], platform::vbOKOnly, store::TESTOL[49]);
        return;
    }
    // Nessuna needs no sender: it only rewrites the status line, even with no senders registered.
    if (prova != ProvaUscite::Nessuna && !disponibili()) return;
    {
        QLineEdit* box = Text1_[static_cast<size_t>(r)];
        switch (prova) {
        case ProvaUscite::Rele:
        case ProvaUscite::ComandoDiretto: {
            // Toggle: a marked box goes off, an unmarked one goes on. The mark is set before
            // sending, so it shows while the sender asks its question.
            const bool accendi = !marcata(box);
            segna(box, accendi);
            // Rele passes the row as a number with "ON"/"OFF"; ComandoDiretto passes it as decimal
            // text with "1"/"0".
            const bool scritto = prova == ProvaUscite::Rele
                                     ? invii()->PROVA_USCITA(modulo, r, accendi ? QStringLiteral("ON") : QStringLiteral("OFF"))
                                     : invii()->PROVA_COMANDO_DIRETTO(modulo, QString::number(r), accendi ? QStringLiteral("1") : QStringLiteral("0"));
            // Closed during the sender's question or the port window: its boxes are left alone.
            if (!guardia) return;
            // Nothing written: the output is as it was before, and its box says so.
            if (!scritto) segna(box, false);
            break;
        }
        case ProvaUscite::Livello3:
        case ProvaUscite::Livello8: {
            const int c = CANALI_LIVELLO(prova);
            // A second double-click on the marked channel ends the level test: the mark goes, the
            // slider hides and no level is sent.
            if (marcata(box)) {
                segna(box, false);
                Slider4_->hide();
                break;
            }
            // Example: Livello8, row 5: rows 1 to 8 lose their marks except row 5, which is
            // marked.
            for (int i = 1; i <= c; ++i) segna(Text1_[static_cast<size_t>(i)], i == r);
            Slider4_->show();
            break;
        }
        case ProvaUscite::Nessuna: break;
        }
        // Skipped only by the return for a window closed during a send; every other path, Nessuna
        // included, rewrites Label22.
        SCRIVI_STATO_LINEA();
    }
}

void ProveDalVivo::Text2_DblClick(int n) {
    if (n < 1 || n > 8) return;
    QComboBox* lista = Combo1_[static_cast<size_t>(n)];
    const QVariant dato = lista->currentIndex() >= 0 ? lista->currentData() : QVariant();
    // The item data is taken as a character code; no current entry, or invalid, zero or negative
    // data, gives the empty letter, which INGRESSO_PROVABILE refuses.
    const QString lettera = dato.isValid() && dato.toInt() > 0 ? QString(QChar(dato.toInt())) : QString();
    if (!INGRESSO_PROVABILE(lettera)) {
        platform::MsgBox(store::TESTOL[39], platform::vbOKOnly, kTitoloProva);
        return;
    }
    // The letter is checked first: an input of another kind is refused even with no senders.
    if (!disponibili()) return;
    const platform::FormGuard guardia(qobject_cast<platform::Form*>(finestra_));
    QLineEdit* box = Text2_[static_cast<size_t>(n)];
    const bool acceso = !marcata(box);
    segna(box, acceso);
    // Sends the row as decimal text: 251 while marked on, 9 when switched off.
    const bool scritto = invii()->PROVA_LIVELLO(caricato_.codice, QString::number(n), acceso ? 251 : 9);
    // A closed window's box is left alone; an open one loses its mark when nothing was written.
    if (guardia && !scritto) segna(box, false);
}

void ProveDalVivo::Slider4_Scroll() {
    if (!disponibili()) return;
    // The sender's question runs the event loop: the window, and the slider whose move is still
    // being told, stay until the handler is over. The send is the handler's last step: a window
    // closed meanwhile is touched no more.
    const platform::FormGuard guardia(qobject_cast<platform::Form*>(finestra_));
    // Example: the slider at its top (-251) sends level 251, at its bottom (-9) sends 9, for
    // PUNTO_IN_PROVA as decimal text (0 before any row was double-clicked).
    invii()->PROVA_PUNTO(caricato_.codice, caricato_.tipo, std::abs(Slider4_->value()), QString::number(PUNTO_IN_PROVA));
}

void ProveDalVivo::SCRIVI_STATO_LINEA() { Label22_->setText(TESTO_STATO_LINEA(buslink::PORTA_BUS)); }

void ProveDalVivo::nascondiCursore() { Slider4_->hide(); }

void ProveDalVivo::SPEGNI_USCITE_IN_PROVA() {
    // Off line, or with no senders, there is no output a frame could reach: nothing is sent.
    if (invii() == nullptr || buslink::PORTA_BUS == 0) return;
    const QString modulo = caricato_.codice;
    const ProvaUscite prova = PROVA_DEL_TIPO(caricato_.tipo);
    // Marked relay rows among 1 to 8 get "OFF" one at a time, with a 100 ms wait after each frame.
    if (prova == ProvaUscite::Rele) {
        for (int i = 1; i <= 8; ++i) {
            if (!marcata(Text1_[static_cast<size_t>(i)])) continue;
            invii()->PROVA_USCITA(modulo, i, QStringLiteral("OFF"));
            buslink::ATTENDI_MS(100);
        }
    } else if (prova == ProvaUscite::ComandoDiretto) {
        // Marked direct-command rows among 1 to 24 get "0" with no wait between them. Level tests
        // and marked inputs get no frame here, and every mark stays as it was.
        for (int i = 1; i <= 24; ++i)
            if (marcata(Text1_[static_cast<size_t>(i)])) invii()->PROVA_COMANDO_DIRETTO(modulo, QString::number(i), QStringLiteral("0"));
    }
}

} // namespace moduleeditor
