/*
 * Shows the popup window HELP: a frameless tool window that displays a message with up to three
 * answer buttons, closes after a set time or is shown modally, can be dragged by its background,
 * and switches to a preferences panel or vocabulary modes. Callers first fill the shared globals
 * below (message, duration, position, mode), then call POPUP(), which loads the window or updates
 * the one already loaded. Form_Load and altroMessaggio read those globals, and the buttons write
 * RISPOSTA_POPUP before a delayed close. MOSTRA_POPUP_MODALE shows the popup modally, passing it
 * through a driver if one was set. At static initialization the file registers itself as the
 * confirmation and word-offer display of the wizard and voice layers.
 */
#include "shell/help.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "links/wizard_objects.h"
#include "store/preferences.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/word_prompt.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace shell {

// The text put in Label1 by Form_Load, and by altroMessaggio when it differs from what is shown.
QString MESSAGGIO_POPUP;
// Milliseconds before the popup unloads by itself; zero means it stays. Form_Load and
// altroMessaggio reset it to 0 after reading it, so each value serves one showing only.
int DURATA_POPUP = 0;
// Twips passed to Move at load and on each new message, together with POPUP_ALTO.
double POPUP_SINISTRA = 0;
double POPUP_ALTO = 0;
// "EditaVOCABOLI", "ADD_VOCABOLI" and "MODALITA_PREFERENZE" turn the popup into a panel.
// Form_Unload clears it, so the next load is a plain message unless a caller sets it again.
QString MODO_POPUP;
QString TESTO_PROPOSTO_POPUP;
QString TESTO_INSERITO_POPUP;
// Set to "no" at each load. Command1 sets "no", Command2 sets "si" and Command3 sets "3". Closing
// by the X icon or by the timer leaves "no".
QString RISPOSTA_POPUP;

using platform::placeTwips;
using platform::toTwips;
using platform::tw;

namespace {
// The message popup's size in twips. APRI_PREFERENZE replaces it with the panel's larger size.
constexpr double kLarghezza = 5880;
constexpr double kAltezza = 3072;
// Preference row i has its top at 768 + 384·i twips: row 2 sits at 1536.
constexpr double kPrimaRiga = 768;
constexpr double kPassoRiga = 384;
// Frame4_MouseDown toggles a row when the press falls less than this many twips below the top of
// that row's shape.
constexpr double kBandaToggle = 250;

// Empty unless setPopupDriver gives one. When set, MOSTRA_POPUP_MODALE hands it to the modal
// display.
std::function<void(HELP&)>& driver() {
    static std::function<void(HELP&)> d;
    return d;
}

// rowName("Text3", 2) gives "Text3(2)", the names control() uses to find a row's widgets.
QString rowName(const char* control, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i); }

// The background of a message popup: a pale note with a darker edge.
QPixmap sfondo(QSize size) {
    // A 2-pixel pen on a rectangle inset by 1, with width and height minus 3, keeps the whole edge
    // inside the pixmap.
    QPixmap pm(size);
    pm.fill(QColor(0xFF, 0xFB, 0xE0));
    QPainter p(&pm);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawRect(1, 1, size.width() - 3, size.height() - 3);
    return pm;
}

// The two pictures of a preference toggle: "use it" and "do not".
QPixmap flag(bool si, QSize size) {
    // Green with "SI" or red with "NO", sized to the label that shows it.
    QPixmap pm(size);
    pm.fill(si ? QColor(0x2E, 0x9E, 0x44) : QColor(0xC8, 0x32, 0x32));
    QPainter p(&pm);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, si ? QStringLiteral("SI") : QStringLiteral("NO"));
    return pm;
}

QFont arial(double size, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}
} // namespace

HELP::HELP() {
    setObjectName(QStringLiteral("HELP"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    platform::setBackground(this, Qt::black);

    image1_ = new platform::ClickLabel(QStringLiteral("Image1"), this);
    placeTwips(image1_, 24, 48, 5868, 3072);
    image1_->setPixmap(sfondo(image1_->size()));
    // The filter turns presses, moves and releases on the background into the drag handlers.
    image1_->installEventFilter(this);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(arial(10.2, false));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse events pass through the text to Image1 below, so the window can be dragged from
    // anywhere on the message.
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeTwips(label1_, 120, 456, 5532, 1716);

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(arial(10.2, true));
    platform::setForeground(label2_, QColor(0xFF, 0xFF, 0x00));
    placeTwips(label2_, 168, 96, 5268, 300);
    label2_->hide();

    text1_ = new platform::TextBox(QStringLiteral("Text1"), this);
    text1_->setFont(arial(10.2, true));
    placeTwips(text1_, 96, 4872, 4092, 540);

    command1_ = platform::makeButton(QStringLiteral("Command1"), QString(), this);
    placeTwips(command1_, 216, 2592, 1524, 444);
    command1_->hide();
    command2_ = platform::makeButton(QStringLiteral("Command2"), QString(), this);
    placeTwips(command2_, 4080, 2592, 1716, 444);
    command2_->hide();
    command3_ = platform::makeButton(QStringLiteral("Command3"), QString(), this);
    placeTwips(command3_, 4512, 4896, 1356, 468);
    command3_->hide();
    connect(command1_, &QPushButton::clicked, this, &HELP::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &HELP::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &HELP::Command3_Click);

    imageChiudi_ = new platform::ClickLabel(QStringLiteral("Image_CHIUDI"), this);
    imageChiudi_->setPixmap(platform::standardPicture(QStyle::SP_TitleBarCloseButton, QSize(tw(372), tw(324))));
    imageChiudi_->setAlignment(Qt::AlignCenter);
    // Placed here for the default width; Form_Load places it again against the actual width.
    placeTwips(imageChiudi_, kLarghezza - 400, 48, 372, 324);
    connect(imageChiudi_, &platform::ClickLabel::clicked, this, &HELP::Image_CHIUDI_Click);

    image5_ = new QLabel(this);
    image5_->setObjectName(QStringLiteral("Image5"));
    image5_->setPixmap(platform::standardPicture(QStyle::SP_ArrowRight, QSize(tw(500), tw(500))));
    placeTwips(image5_, 5064, 1272, 500, 500);
    image5_->hide();
    image6_ = new QLabel(this);
    image6_->setObjectName(QStringLiteral("Image6"));
    image6_->setPixmap(platform::standardPicture(QStyle::SP_ArrowLeft, QSize(tw(500), tw(500))));
    placeTwips(image6_, 72, 1248, 500, 500);
    image6_->hide();

    // A timed popup stays its whole time and a delayed close its 300 ms: a coarse timer may
    // fire 5 % early.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &HELP::Timer1_Timer);

    // The preferences panel, hidden outside its mode.
    frame4_ = new platform::Panel(QStringLiteral("Frame4"), this, QColor(0xC0, 0xC0, 0xC0));
    placeTwips(frame4_, 30, 30, 7284, 6588);
    frame4_->installEventFilter(this);
    auto* image3 = new QLabel(frame4_);
    image3->setObjectName(QStringLiteral("Image3"));
    platform::setBackground(image3, QColor(0x2D, 0x6F, 0xB0));
    placeTwips(image3, 0, 0, 7284, 540);
    auto* label11 = new QLabel(QStringLiteral("PREFERENZE"), frame4_);
    label11->setObjectName(QStringLiteral("Label11"));
    label11->setFont(arial(12, true));
    platform::setForeground(label11, Qt::white);
    placeTwips(label11, 240, 90, 4000, 360);
    auto* image2 = new platform::ClickLabel(QStringLiteral("Image2"), frame4_);
    image2->setPixmap(platform::standardPicture(QStyle::SP_TitleBarCloseButton, QSize(tw(372), tw(324))));
    image2->setAlignment(Qt::AlignCenter);
    placeTwips(image2, 7284 - 480, 108, 372, 324);
    connect(image2, &platform::ClickLabel::clicked, this, &HELP::Image2_Click);
    auto* label12 = new QLabel(QStringLiteral("Utilizza"), frame4_);
    label12->setObjectName(QStringLiteral("Label12"));
    label12->setFont(arial(8.4, true));
    placeTwips(label12, 6180, 540, 900, 228);
    for (int i = 0; i < kRighePreferenze; ++i) {
        const double top = kPrimaRiga + kPassoRiga * i;
        auto* caption = new QLabel(frame4_);
        caption->setObjectName(rowName("Label10", i));
        caption->setFont(arial(9, true));
        placeTwips(caption, 240, top + 24, 2600, 300);
        auto* value = new platform::TextBox(rowName("Text3", i), frame4_);
        placeTwips(value, 2900, top, 3100, 324);
        // Each edit is written straight into PREFERENZE_ARRAY through Text3_Change.
        connect(value, &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
        auto* mirror = new platform::TextBox(rowName("Text4", i), frame4_);
        // A hidden copy, at the same place, of the row's stored flag text.
        placeTwips(mirror, 2900, top, 3100, 324);
        mirror->hide();
        // Presses on the shape itself reach the panel, which tells the row by its height.
        auto* shape = new platform::Shape(rowName("Shape2", i), frame4_, QColor(0x60, 0x60, 0x60));
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeTwips(shape, 6240, top, 720, 324);
        // Image7 (the "SI" picture) and Image8 (the "NO" picture) share one place; mostraFlag
        // shows only one of them. A click on either shows the other picture and stores the other
        // value.
        auto* yes = new platform::ClickLabel(rowName("Image7", i), frame4_);
        placeTwips(yes, 6240, top, 720, 276);
        yes->setPixmap(flag(true, yes->size()));
        connect(yes, &platform::ClickLabel::clicked, this, [this, i] { Image7_Click(i); });
        auto* no = new platform::ClickLabel(rowName("Image8", i), frame4_);
        placeTwips(no, 6240, top, 720, 276);
        no->setPixmap(flag(false, no->size()));
        connect(no, &platform::ClickLabel::clicked, this, [this, i] { Image8_Click(i); });
    }
    frame4_->hide();
    costruisciVocabolario();
}

void HELP::Form_Load() {
    // Marks a panel mode; altroMessaggio then leaves the window as it is.
    pannello_ = MODO_POPUP == QLatin1String("EditaVOCABOLI") || MODO_POPUP == QLatin1String("ADD_VOCABOLI") ||
                MODO_POPUP == QLatin1String("MODALITA_PREFERENZE");
    RISPOSTA_POPUP = QStringLiteral("no");
    label1_->setText(MESSAGGIO_POPUP);
    // A positive duration starts the timed close and is consumed.
    if (DURATA_POPUP > 0) {
        timer1_->setInterval(DURATA_POPUP);
        DURATA_POPUP = 0;
        timer1_->start();
    }
    // Fixed before Move and before the mode openers, which may resize the window as
    // APRI_PREFERENZE does.
    setFixedSize(tw(kLarghezza), tw(kAltezza));
    Move(POPUP_SINISTRA, POPUP_ALTO);
    if (MODO_POPUP == QLatin1String("EditaVOCABOLI")) APRI_VOCABOLARIO();
    else if (MODO_POPUP == QLatin1String("ADD_VOCABOLI")) APRI_AGGIUNTA();
    else if (MODO_POPUP == QLatin1String("MODALITA_PREFERENZE")) APRI_PREFERENZE();
    // Realigned to the final width: the preferences size of 7344 twips puts the icon at 6944.
    placeTwips(imageChiudi_, toTwips(width()) - 400, 48, 372, 324);
}

void HELP::Form_Unload(int& /*Cancel*/) {
    // Stopping the timer keeps a pending timed or delayed close from firing later.
    timer1_->stop();
    trascinamento_ = false;
    MODO_POPUP.clear();
}

// The end of both a timed popup and the 300 ms delay after a button.
void HELP::Timer1_Timer() { Unload(); }

void HELP::chiusuraRitardata() {
    // Visible 300 ms more; a second button pressed meanwhile gives the answer read.
    timer1_->setInterval(300);
    timer1_->start();
}

void HELP::Command1_Click() {
    RISPOSTA_POPUP = QStringLiteral("no");
    chiusuraRitardata();
}

void HELP::Command2_Click() {
    if (MODO_POPUP != QLatin1String("ADD_VOCABOLI")) {
        RISPOSTA_POPUP = QStringLiteral("si");
        TESTO_INSERITO_POPUP = text1_->text();
    } else {
        // The proposed word is saved with the roles ticked; the answer stays "no".
        const platform::FormGuard finestra(this);
        text2_->setText(TESTO_PROPOSTO_POPUP);
        // Refused for want of a quantity: the offer stays open for one to be picked.
        const bool senzaQuantita = !TESTO_PROPOSTO_POPUP.trimmed().isEmpty() && ruoli_.chiedeQuantita() && ruoli_.quantitaScelta.isEmpty();
        Command6_Click();
        if (!finestra || senzaQuantita) return;
    }
    chiusuraRitardata();
}

void HELP::Command3_Click() {
    RISPOSTA_POPUP = QStringLiteral("3");
    chiusuraRitardata();
}

void HELP::Image_CHIUDI_Click() { Unload(); }

void HELP::Image1_MouseDown(int Button, double X, double Y) {
    if (Button != Qt::LeftButton) return;
    trascinamento_ = true;
    // The press point in twips relative to Image1, rounded; moves are measured from it.
    trascinaX_ = std::round(X);
    trascinaY_ = std::round(Y);
}

void HELP::Image1_MouseMove(double X, double Y) {
    if (!trascinamento_) return;
    // The window shifts by the pointer's offset from the press point: a press at (1000, 500) and a
    // move to (1200, 450) shift it by +200 and −50 twips. Image1 moves with the window, so the
    // press point stays under the cursor.
    Move(Left() + X - trascinaX_, Top() + Y - trascinaY_);
}

void HELP::Image1_MouseUp() { trascinamento_ = false; }

bool HELP::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return Form::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const QPointF p = me->position();
    // Only when list3_ exists. Presses on its viewport go to the list handlers and the event still
    // goes on to the list.
    if (list3_ && watched == list3_->viewport()) {
        if (type == QEvent::MouseButtonPress) List3_MouseDown();
        else if (type == QEvent::MouseButtonRelease) List3_MouseUp();
        return Form::eventFilter(watched, event);
    }
    if (watched == image1_) {
        // toTwips(1) is the number of twips in one pixel, so pixel positions become twips.
        if (type == QEvent::MouseButtonPress) Image1_MouseDown(me->button(), toTwips(1) * p.x(), toTwips(1) * p.y());
        else if (type == QEvent::MouseMove) Image1_MouseMove(toTwips(1) * p.x(), toTwips(1) * p.y());
        else Image1_MouseUp();
    } else if (watched == frame4_ && type == QEvent::MouseButtonPress) {
        // Only the height matters: the rows are stacked one above the other.
        Frame4_MouseDown(me->button(), toTwips(1) * p.y());
    }
    return Form::eventFilter(watched, event);
}

// The preferences panel.

void HELP::APRI_PREFERENZE() {
    // A database error leaves an all-empty array instead of failing.
    auto leggi = [] {
        try {
            store::LEGGI_PREFERENZE();
        } catch (const platform::DbError&) {
            store::PREFERENZE_ARRAY = store::PreferenzeArray{};  // a project without the table shows empty rows
        }
    };
    // Read before the rows are cleared, then read again below: clearing Text3 writes empty values
    // into the array through Text3_Change, and the second read brings the stored values back
    // before they are shown.
    leggi();
    label1_->hide();
    image5_->hide();
    image6_->hide();
    image1_->hide();
    placeTwips(frame4_, 30, 30, 7284, 6588);
    frame4_->show();
    // The panel plus a 30-twip margin on each side.
    setFixedSize(tw(7284 + 60), tw(6588 + 60));
    for (int i = 0; i < kRighePreferenze; ++i) {
        control<QLineEdit>(rowName("Text3", i))->clear();  // its change reaction empties the value too
        control<QLineEdit>(rowName("Text4", i))->clear();
        for (const char* c : {"Image7", "Image8", "Shape2", "Text3", "Text4"}) control(rowName(c, i))->hide();
        control<QLabel>(rowName("Label10", i))->clear();
    }
    // Only the first four rows are used. A false value leaves the row without a text box, so only
    // its flag shows.
    const struct { const char* caption; bool value; } rows[4] = {
        {"Nome dei clonati", true}, {"Autoincremento clonati", false}, {"Indirizzo IP", true}, {"Porta", true}};
    for (int i = 0; i < 4; ++i) {
        control<QLabel>(rowName("Label10", i))->setText(QString::fromUtf8(rows[i].caption));
        control(rowName("Shape2", i))->show();
        if (rows[i].value) control(rowName("Text3", i))->show();
    }
    leggi();
    for (int i = 0; i < kRighePreferenze; ++i) {
        // Only rows with a visible shape are filled, which here means the four set up above.
        if (!control(rowName("Shape2", i))->isVisibleTo(this)) continue;
        const auto& row = store::PREFERENZE_ARRAY[static_cast<size_t>(i)];
        control<QLineEdit>(rowName("Text3", i))->setText(row[0]);
        control<QLineEdit>(rowName("Text4", i))->setText(row[1]);
        mostraFlag(i, row[1] == QLatin1String("SI"));
    }
}

void HELP::mostraFlag(int i, bool si) {
    control(rowName("Image7", i))->setVisible(si);
    control(rowName("Image8", i))->setVisible(!si);
}

// Guards the array index against a row outside the panel.
void HELP::Text3_Change(int Index) {
    if (Index < 0 || Index >= kRighePreferenze) return;
    store::PREFERENZE_ARRAY[static_cast<size_t>(Index)][0] = control<QLineEdit>(rowName("Text3", Index))->text();
}

void HELP::Image7_Click(int Index) {
    mostraFlag(Index, false);
    store::PREFERENZE_ARRAY[static_cast<size_t>(Index)][1] = QStringLiteral("NO");
}

void HELP::Image8_Click(int Index) {
    mostraFlag(Index, true);
    store::PREFERENZE_ARRAY[static_cast<size_t>(Index)][1] = QStringLiteral("SI");
}

// Y is in twips from the panel's top. Row 0's shape starts at 768, so a press at Y between 768 and
// 1018 (both excluded) toggles row 0. A press inside the band of a hidden row does nothing.
void HELP::Frame4_MouseDown(int /*Button*/, double Y) {
    for (int i = 0; i < kRighePreferenze; ++i) {
        QWidget* shape = control(rowName("Shape2", i));
        const double t = std::round(toTwips(shape->y()));
        if (!(t < Y && Y < t + kBandaToggle)) continue;
        if (!shape->isVisibleTo(this)) return;
        auto& flag = store::PREFERENZE_ARRAY[static_cast<size_t>(i)][1];
        // Anything other than "SI", an empty value included, becomes "SI".
        const bool si = flag != QLatin1String("SI");
        flag = si ? QStringLiteral("SI") : QStringLiteral("NO");
        mostraFlag(i, si);
        return;
    }
}

void HELP::Image2_Click() {
    const platform::FormGuard finestra(this);
    try {
        // The array is written when the panel closes by its own close icon.
        store::SCRIVI_PREFERENZE();
    } catch (const platform::DbError& e) {
        // The values stay in the panel's array for this run; the installer is told they were
        // not stored.
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PREFERENZE_NON_SALVATE) + e.text(), platform::vbOKOnly,
                         store::TESTOL[49]);
    }
    if (finestra) Unload();  // its caller may have unloaded it while the message was up
}

// Keeps a single popup. A loaded one is updated by altroMessaggio instead of loading a second;
// otherwise Load runs Form_Load with the globals.
HELP* POPUP() {
    HELP* aperto = platform::Loaded<HELP>();
    if (!aperto) return platform::Load<HELP>();
    aperto->altroMessaggio();
    return aperto;
}

void HELP::altroMessaggio() {
    // Consumed here in every case, even when the popup is left unchanged.
    const int durata = DURATA_POPUP;
    DURATA_POPUP = 0;
    // A panel mode, or a popup already shown modally, keeps its contents.
    if (pannello_ || isModal()) return;
    // The same text with no time is its own caller reaching the popup again to show it modally.
    const bool nuovo = MESSAGGIO_POPUP != label1_->text() || durata > 0;
    if (!nuovo) return;
    // A reminder left up must neither hide a confirmation nor close it with its own time.
    label1_->setText(MESSAGGIO_POPUP);
    label1_->setFont(arial(10.2, false));
    timer1_->stop();
    if (durata > 0) {
        timer1_->setInterval(durata);
        timer1_->start();
    }
    Move(POPUP_SINISTRA, POPUP_ALTO);
}

void MOSTRA_POPUP_MODALE() {
    // The QPointer lets the driver's wrapper skip the call once the popup has been deleted.
    QPointer<HELP> h = POPUP();
    std::function<void()> guida;
    if (driver()) {
        auto d = driver();
        guida = [h, d] {
            if (h) d(*h);
        };
    }
    platform::MostraModale(h, guida);
}

void setPopupDriver(std::function<void(HELP&)> d) { driver() = std::move(d); }

namespace {
// The data layer confirms a deleted wizard object in this popup, shown without waiting.
void mostraConfermaWizz(const links::ConfermaPopup& c) {
    MESSAGGIO_POPUP = c.messaggio;
    DURATA_POPUP = c.durata;
    POPUP_SINISTRA = c.sinistra;
    POPUP_ALTO = c.alto;
    HELP* h = POPUP();
    auto* label = h->control<QLabel>(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setPointSizeF(c.dimensioneCarattere);
    label->setFont(f);
    // Shown without waiting: the caller goes on at once, and a positive duration closes the popup
    // by itself.
    h->show();
}
// Set at start, before any window can delete an object: this file is part of every program that
// has the popup.
[[maybe_unused]] const bool confermaWizz = (links::setConfermaWizz(mostraConfermaWizz), true);
// Registers OFFRI_VOCABOLO with the voice layer in the same way.
[[maybe_unused]] const bool offertaVocabolo = (voice::setOffertaVocabolo(OFFRI_VOCABOLO), true);
} // namespace

} // namespace shell
