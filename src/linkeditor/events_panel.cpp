/*
 * Drives the events panel of the link editor. It shows whether the link raises an event when its
 * output switches on or off and, for relay outputs, the value each event carries. Opening the
 * panel reads the event flags from LINK_MODO and the two stored counts from LINK_MODO_COL and
 * LINK_VACC, then shows them in the unit picked in Combo4. Closing it converts the two boxes back
 * into counts and writes them to those same fields. Every box edit is held within the unit's
 * bounds, the maximum on each change and the minimum when focus leaves.
 */
#include "linkeditor/events_panel.h"

#include "conversions/conversions.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/mode_encoding.h"
#include "links/link_record.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "store/point_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace linkeditor {

namespace {

const QColor kGrigio(192, 192, 192);

// A stored value read as the panel's integer (leading number, rounded, within any sane range).
int intero(const QString& testo) {
    // VALORE_NUMERICO's number is rounded with nearbyint and clamped before the cast, so a huge
    // stored text cannot overflow int. For example "12.7" gives 13, and "5e9" gives 1000000.
    return static_cast<int>(std::clamp(std::nearbyint(conversions::VALORE_NUMERICO(testo)), -1e6, 1e6));
}

} // namespace

// Builds the summary row, then the grey frame with the two event boxes, the value boxes and the
// unit list. The frame and the value widgets start hidden until Command_eventi opens the panel.
PannelloEventi::PannelloEventi(CoordinatorePannelli& coordinatore, QWidget* parent)
    : PannelloApribile(parent), coordinatore_(coordinatore) {
    setObjectName(QStringLiteral("PannelloEventi"));
    platform::placeTwips(this, 0, 0, 9780, 5500);

    label1C_ = creaRiga(QStringLiteral("Frame5"), QStringLiteral("Label34"), QStringLiteral("Eventi"),
                        QStringLiteral("Command_eventi"), QStringLiteral("Label1C"));

    cornice_ = new platform::Panel(QStringLiteral("Frame_eventi"), this, kGrigio);
    platform::placeTwips(cornice_, 0, 700, 9780, 4788);
    check6_ = new QCheckBox(QStringLiteral("Quando--->ON"), cornice_);
    check6_->setObjectName(QStringLiteral("Check6"));
    platform::placeTwips(check6_, 400, 900, 2600, 360);
    check5_ = new QCheckBox(QStringLiteral("Quando--->OFF"), cornice_);
    check5_->setObjectName(QStringLiteral("Check5"));
    platform::placeTwips(check5_, 400, 1700, 2600, 360);
    label31_ = etichetta(cornice_, QStringLiteral("Label31"), QStringLiteral("Valore  generato"), 3400, 400, 2000, 300);
    text23A_ = new platform::TextBox(QStringLiteral("Text23A"), cornice_);
    platform::placeTwips(text23A_, 3400, 880, 1400, 380);
    label7A_ = etichetta(cornice_, QStringLiteral("Label7A"), QString(), 4900, 900, 1600, 340);
    text23B_ = new platform::TextBox(QStringLiteral("Text23B"), cornice_);
    platform::placeTwips(text23B_, 3400, 1680, 1400, 380);
    label7B_ = etichetta(cornice_, QStringLiteral("Label7B"), QString(), 4900, 1700, 1600, 340);
    label4_ = etichetta(cornice_, QStringLiteral("Label4"), QStringLiteral("Unità di misura"), 6700, 400, 2600, 300);
    combo4_ = new QComboBox(cornice_);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->addItems(VOCI(UNITA_EVENTI()));
    platform::placeTwips(combo4_, 6700, 880, 2600, 380);
    mostraValori(false);
    cornice_->hide();
    riassunto();

    connect(bottone_, &QPushButton::clicked, this, &PannelloEventi::Command_eventi_Click);
    connect(check5_, &QCheckBox::toggled, this, &PannelloEventi::Check5_Click);
    connect(check6_, &QCheckBox::toggled, this, &PannelloEventi::Check6_Click);
    connect(combo4_, &QComboBox::activated, this, &PannelloEventi::Combo4_Click);
    connect(text23A_, &QLineEdit::textChanged, this, &PannelloEventi::Text23A_Change);
    connect(text23B_, &QLineEdit::textChanged, this, &PannelloEventi::Text23B_Change);
    connect(text23A_, &platform::TextBox::KeyPress, this, &PannelloEventi::Text23_KeyPress);
    connect(text23B_, &platform::TextBox::KeyPress, this, &PannelloEventi::Text23_KeyPress);
    // The filter reports focus leaving either value box, which is the moment the minimum is
    // enforced.
    text23A_->installEventFilter(this);
    text23B_->installEventFilter(this);
    // The panel is registered with the coordinator so that opening another panel can close this
    // one through chiudiAltri.
    coordinatore_.registra(this);
}

// Only FocusOut on the two value boxes is acted on; every event still goes on to the base filter.
bool PannelloEventi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == text23A_) Text23A_LostFocus();
        else if (watched == text23B_) Text23B_LostFocus();
    }
    return PannelloApribile::eventFilter(watched, event);
}

// The seven value widgets always change visibility together; they are children of cornice_, so
// showing them has no visible effect while the frame is hidden.
void PannelloEventi::mostraValori(bool visibili) {
    for (QWidget* w : std::initializer_list<QWidget*>{text23A_, label7A_, text23B_, label7B_, label31_, label4_, combo4_})
        w->setVisible(visibili);
}

void PannelloEventi::riassunto() {
    const bool evento = check5_->isChecked() || check6_->isChecked();
    scriviRiassunto(label1C_, evento, QStringLiteral("Genera un evento se cambia stato"), QStringLiteral("Evento non generato"));
}

// When CODICE_DA_VALORE yields no code, the field keeps its old text. Otherwise the code is
// clamped to 9..251, so a result of 5 is stored as "9" and 300 as "251".
void PannelloEventi::applica(platform::TextBox* box, const UnitaMisura& u, QString& campo) {
    // Nothing from 9 to 251 reaches a value above what 251 shows: the field keeps its value.
    if (const auto codice = CODICE_DA_VALORE(conversions::VALORE_NUMERICO(box->text()), u))
        campo = QString::number(std::clamp(*codice, 9, 251));
}

void PannelloEventi::Command_eventi_Click() {
    using namespace links;
    coordinatore_.chiudiAltri(this);
    mostraValori(false);
    // invertiTag decides between the two branches: true opens the panel, and false closes it and
    // writes the values back.
    if (invertiTag()) {
        cornice_->show();
        // Both boxes are cleared first so that a later setChecked(true) really changes state. The
        // toggled signal then runs Check5_Click/Check6_Click, which colour the box and enable its
        // value.
        check6_->setChecked(false);
        check5_->setChecked(false);
        // A missing event leaves its value reset: 9 for OFF and 251 for ON, which are the two ends
        // of the stored range.
        if (EVENTO_SU_OFF(LINK_MODO)) check5_->setChecked(true);
        else LINK_VACC = QStringLiteral("9");
        if (EVENTO_SU_ON(LINK_MODO)) check6_->setChecked(true);
        else LINK_MODO_COL = QStringLiteral("251");
        if (!EVENTI_PRESENTI(LINK_MODO)) {
            // A link without events opens with both events proposed.
            check5_->setChecked(true);
            check6_->setChecked(true);
            LINK_VACC = QStringLiteral("9");
            LINK_MODO_COL = QStringLiteral("251");
        }
        // The counts are read once here. Combo4_Click redraws from these numbers, so changing the
        // unit discards anything typed in the boxes.
        valoreOn_ = intero(LINK_MODO_COL);
        valoreOff_ = intero(LINK_VACC);
        // The unit restarts in bytes at every opening.
        combo4_->setCurrentIndex(-1);
        combo4_->setCurrentIndex(0);
        // Called directly because setCurrentIndex does not emit activated, which only fires on a
        // user choice.
        Combo4_Click();
        label7A_->setText(combo4_->currentText());
        label7B_->setText(combo4_->currentText());
    } else {
        cornice_->hide();
        applica(text23A_, unita_, LINK_MODO_COL);
        applica(text23B_, unita_, LINK_VACC);
    }
    riassunto();
    // Beyond this point the code acts only for points of generation "NUO"; for any other
    // generation the fields and value widgets stay as set above.
    if (store::GENERAZIONE_PUNTO != QLatin1String("NUO")) return;
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("RELE") || TIPOLOGIA_UTILIZZATORE == QLatin1String("RELEV")) {
        mostraValori(true);
    } else {
        // On NUO points that are neither RELE nor RELEV there is no value to carry, so both fields
        // become "0". This happens on opening and on closing alike, after applica.
        LINK_MODO_COL = QStringLiteral("0");
        LINK_VACC = QStringLiteral("0");
    }
}

void PannelloEventi::Combo4_Click() {
    if (combo4_->currentIndex() < 0) return;
    // When the chosen text matches no unit in UNITA_EVENTI, the previous unita_ stays in use.
    if (const VoceUnita* v = CERCA_UNITA(UNITA_EVENTI(), combo4_->currentText())) unita_ = v->unita;
    // Both boxes are refilled from the values read at opening, in the new unit.
    text23A_->setText(QString::number(VALORE_MOSTRATO(valoreOn_, unita_)));
    text23B_->setText(QString::number(VALORE_MOSTRATO(valoreOff_, unita_)));
    label7A_->setText(combo4_->currentText());
    label7B_->setText(combo4_->currentText());
}

void PannelloEventi::Check6_Click() {
    // A checked event is drawn in red. Its value box and unit label are usable only while it is
    // checked.
    platform::setForeground(check6_, check6_->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    text23A_->setEnabled(check6_->isChecked());
    label7A_->setEnabled(check6_->isChecked());
    riassunto();
}

void PannelloEventi::Check5_Click() {
    platform::setForeground(check5_, check5_->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    text23B_->setEnabled(check5_->isChecked());
    label7B_->setEnabled(check5_->isChecked());
    riassunto();
}

// This runs on every edit. Values above unita_.massimo are replaced at once by the maximum.
void PannelloEventi::limitaMassimo(platform::TextBox* box) {
    if (conversions::VALORE_NUMERICO(box->text()) > unita_.massimo) box->setText(QString::number(unita_.massimo));
}

// This runs only on focus-out. A number typed digit by digit passes through smaller values, such
// as 1 on the way to 15, so forcing the minimum while typing would break the entry.
void PannelloEventi::limitaMinimo(platform::TextBox* box) {
    if (conversions::VALORE_NUMERICO(box->text()) < unita_.minimo) box->setText(QString::number(unita_.minimo));
}

void PannelloEventi::Text23A_Change() { limitaMassimo(text23A_); }
void PannelloEventi::Text23B_Change() { limitaMassimo(text23B_); }
void PannelloEventi::Text23A_LostFocus() { limitaMinimo(text23A_); }
void PannelloEventi::Text23B_LostFocus() { limitaMinimo(text23B_); }
void PannelloEventi::Text23_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO_SEGNO(KeyAscii); }

} // namespace linkeditor
