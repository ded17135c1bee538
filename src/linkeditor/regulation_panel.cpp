/*
 * Shows seven regulation rows. Each row holds a count in a hidden box and displays it converted
 * into the unit picked in Combo3. Picking a unit sets the scale, offset and unit text, then
 * refreshes every row through Text12_Change and rewrites the defaults. Clicking a shown value
 * selects its row and shows the slider and the step box. Moving either of them writes a count into
 * the selected row's hidden box, and that box's change refreshes the shown value.
 * SCALA_REGOLAZIONE, OFFSET_REGOLAZIONE and RIGA_SELEZIONATA are public state that these handlers
 * share.
 */
#include "linkeditor/regulation_panel.h"

#include "conversions/conversions.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/units.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "store/texts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace linkeditor {

namespace {

const QColor kGiallino(255, 255, 192);
const QColor kRosso(255, 0, 0);

void sfondo(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Rounds down, so 12.7 shows as 12 and -0.5 as -1.
QString intero(double x) { return TESTO_NUMERO(std::floor(x)); }

} // namespace

PannelloRegolazione::PannelloRegolazione(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frame8"));
    platform::setBackground(this, QColor(192, 192, 192));
    platform::placeTwips(this, 0, 0, 9780, 4788);

    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->addItems(VOCI(UNITA_REGOLAZIONE()));
    platform::placeTwips(combo3_, 7200, 120, 2400, 360);
    for (int i = 0; i < kRighe; ++i) {
        const double top = 600 + 430.0 * i;
        // Only the first six rows take a title from the texts table, at indices 475 to 480. Row 6
        // gets none.
        label41_[i] = new QLabel(i < 6 ? store::TESTOL[static_cast<size_t>(475 + i)] : QString(), this);
        label41_[i]->setObjectName(QStringLiteral("Label41(%1)").arg(i));
        platform::placeTwips(label41_[i], 60, top, 4800, 360);
        text12_[i] = new platform::TextBox(QStringLiteral("Text12(%1)").arg(i), this);
        platform::placeTwips(text12_[i], 4900, top, 600, 360);
        // The count boxes stay hidden. They are written by the slider or step box and read by
        // Text12_Change.
        text12_[i]->hide();
        text21_[i] = new platform::TextBox(QStringLiteral("Text21(%1)").arg(i), this);
        platform::placeTwips(text21_[i], 4900, top, 1400, 360);
        sfondo(text21_[i], kGiallino);
        // Presses on the shown value reach eventFilter, which turns them into Text21_Click.
        text21_[i]->installEventFilter(this);
        label2_[i] = new QLabel(this);
        label2_[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        platform::placeTwips(label2_[i], 6400, top, 3000, 360);
        // i is captured by value, so each row's change refreshes its own shown value.
        connect(text12_[i], &QLineEdit::textChanged, this, [this, i] { Text12_Change(i); });
        // The shown values are not typed in: every key is dropped.
        connect(text21_[i], &platform::TextBox::KeyPress, this, [](int& k) { k = 0; });
    }
    // Row 6 is built like the others, but its title, value and default stay hidden. Its hidden
    // count box still refreshes its value.
    for (QWidget* w : {static_cast<QWidget*>(label41_[6]), static_cast<QWidget*>(text21_[6]), static_cast<QWidget*>(label2_[6])})
        w->hide();

    slider6_ = new QSlider(Qt::Horizontal, this);
    slider6_->setObjectName(QStringLiteral("Slider6"));
    // The slider spans counts 9 to 251. Text22_Change relies on this range to clamp a typed step.
    slider6_->setRange(9, 251);
    slider6_->setSingleStep(1);
    slider6_->setPageStep(5);
    platform::placeTwips(slider6_, 60, 3700, 6000, 400);
    text22_ = new platform::TextBox(QStringLiteral("Text22"), this);
    platform::placeTwips(text22_, 6300, 3700, 800, 360);
    slider6_->hide();
    text22_->hide();

    // activated is emitted only when the user picks an item, not when the index is set from code.
    connect(combo3_, &QComboBox::activated, this, &PannelloRegolazione::Combo3_Click);
    connect(slider6_, &QSlider::valueChanged, this, &PannelloRegolazione::Slider6_Scroll);
    connect(text22_, &QLineEdit::textChanged, this, &PannelloRegolazione::Text22_Change);
    connect(text22_, &platform::TextBox::KeyPress, this, &PannelloRegolazione::Text22_KeyPress);
}

platform::TextBox* PannelloRegolazione::Text12(int i) const { return i >= 0 && i < kRighe ? text12_[i] : nullptr; }
platform::TextBox* PannelloRegolazione::Text21(int i) const { return i >= 0 && i < kRighe ? text21_[i] : nullptr; }
QLabel* PannelloRegolazione::Label2(int i) const { return i >= 0 && i < kRighe ? label2_[i] : nullptr; }
QLabel* PannelloRegolazione::Label41(int i) const { return i >= 0 && i < kRighe ? label41_[i] : nullptr; }

bool PannelloRegolazione::eventFilter(QObject* watched, QEvent* event) {
    // Only presses on one of the value boxes select a row. The event is then passed on unchanged.
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < kRighe; ++i)
            if (watched == text21_[i]) Text21_Click(i);
    return QWidget::eventFilter(watched, event);
}

void PannelloRegolazione::Combo3_Click() {
    if (combo3_->currentIndex() < 0) return;
    // A unit text not found keeps the previous scale, offset and unit, but the rows and defaults
    // are still rewritten.
    if (const VoceUnita* v = CERCA_UNITA(UNITA_REGOLAZIONE(), combo3_->currentText())) {
        SCALA_REGOLAZIONE = v->unita.scala;
        OFFSET_REGOLAZIONE = v->unita.offset;
        testoUnita_ = v->unita.testo;
        label2_[3]->setText(QStringLiteral("default  ") + v->granulosita);
    }
    // Rows are refreshed before the defaults, using the unit just set.
    for (int i = 0; i < kRighe; ++i) Text12_Change(i);
    // Example: offset 0 and scale 0.5 give defaults 100 for row 0, 125 for row 4 (251 × 0.5 =
    // 125.5, floored) and 15 for row 5.
    const double scala = SCALA_REGOLAZIONE == 0 ? 1 : SCALA_REGOLAZIONE;
    const int o = OFFSET_REGOLAZIONE;
    const QString d = QStringLiteral("default  ");
    label2_[0]->setText(d + intero((200 - o) * scala));
    label2_[1]->setText(d + QStringLiteral("100"));
    label2_[2]->setText(d + QStringLiteral("10"));
    label2_[4]->setText(d + intero((251 - o) * scala));
    label2_[5]->setText(d + intero((30 - o) * scala));
    label2_[6]->setText(d + QStringLiteral("0"));
}

void PannelloRegolazione::Text12_Change(int Index) {
    if (Index < 0 || Index >= kRighe) return;
    const double a = conversions::VALORE_NUMERICO(text12_[Index]->text());
    // A scale still at 0 is stored as 1 here, so a refresh before any unit is chosen leaves the
    // scale at 1 for later use.
    if (SCALA_REGOLAZIONE == 0) SCALA_REGOLAZIONE = 1;
    const double scala = SCALA_REGOLAZIONE;
    // Example: count 120, offset 20 and scale 0.5 give x = 50, the value shown in rows 0, 4, 5 and
    // 6.
    const double x = (a - OFFSET_REGOLAZIONE) * scala;
    const bool percento = testoUnita_ == QLatin1String("%");
    QString mostrato;
    switch (Index) {
    case 0:
    // With the percent unit the value is floored; with any other unit it is shown as computed.
    case 6: mostrato = percento ? intero(x) : TESTO_NUMERO(x); break;
    case 1:
    // Rows 1 and 2 show the raw count, whatever the unit.
    case 2: mostrato = TESTO_NUMERO(a); break;
    case 3:
        // Row 3 converts by unit text alone. Percent gives floor(count × scale) + 1, capped at
        // 100, so count 120 with scale 0.5 shows 61. "C°amb" divides by 4 and "C°est" by 2.
        if (testoUnita_ == QLatin1String("U") || testoUnita_ == QStringLiteral("C°ind")) mostrato = TESTO_NUMERO(a);
        else if (percento) mostrato = TESTO_NUMERO(std::min(std::floor(a * scala) + 1, 100.0));
        else if (testoUnita_ == QStringLiteral("C°amb")) mostrato = TESTO_NUMERO(a / 4);
        else if (testoUnita_ == QStringLiteral("C°est")) mostrato = TESTO_NUMERO(a / 2);
        else if (testoUnita_.startsWith(QLatin1String("W a "))) mostrato = intero(a * scala);
        else return;  // no unit chosen yet: the row is left as it is
        break;
    default:  // rows 4 and 5: a limit never reads 0
        // The zero test reads back the printed text, so any value that prints as 0 is replaced by
        // 1.
        if (conversions::VALORE_NUMERICO(TESTO_NUMERO(x)) == 0) mostrato = QStringLiteral("1");
        else mostrato = percento ? intero(x) : TESTO_NUMERO(x);
        break;
    }
    text21_[Index]->setText(mostrato);
}

void PannelloRegolazione::Text21_Click(int Index) {
    if (Index < 0 || Index >= kRighe) return;
    // A second click on the selected row deselects it and hides the slider and step box.
    // RIGA_SELEZIONATA keeps the old row.
    if (selezionata_[Index]) {
        selezionata_[Index] = false;
        sfondo(text21_[Index], kGiallino);
        slider6_->hide();
        text22_->hide();
    } else {
        selezionata_[Index] = true;
        sfondo(text21_[Index], kRosso);
        slider6_->show();
        text22_->show();
        RIGA_SELEZIONATA = Index;
    }
    // Every other row is deselected and turned back to yellow, so at most one row is red.
    for (int i = 0; i < kRighe; ++i)
        if (i != Index) {
            selezionata_[i] = false;
            sfondo(text21_[i], kGiallino);
        }
}

void PannelloRegolazione::scriviConteggio(int s) {
    QString conteggio;
    // Row 5 stores the slider value plus one, row 3 converts it by unit, and any other row takes
    // it as it is.
    switch (RIGA_SELEZIONATA) {
    case 5: conteggio = QString::number(s + 1); break;
    case 3:
        // Example: slider 108 gives 100 for "U", "%" and "W a " units. It gives (108 - 8) / 50 + 1
        // = 3 for "C°amb" and "C°ind", using integer division, and 2 / 2.0 + 1 = 2 for "C°est". An
        // unknown unit writes nothing.
        if (testoUnita_ == QLatin1String("U") || testoUnita_ == QLatin1String("%") || testoUnita_.startsWith(QLatin1String("W a ")))
            conteggio = QString::number(s - 8);
        else if (testoUnita_ == QStringLiteral("C°amb") || testoUnita_ == QStringLiteral("C°ind"))
            conteggio = QString::number((s - 8) / 50 + 1);
        else if (testoUnita_ == QStringLiteral("C°est"))
            conteggio = TESTO_NUMERO(((s - 8) / 50) / 2.0 + 1);
        else return;
        break;
    default: conteggio = QString::number(s); break;
    }
    // Text12 returns null for a RIGA_SELEZIONATA outside 0 to 6, which skips the write.
    if (Text12(RIGA_SELEZIONATA)) text12_[RIGA_SELEZIONATA]->setText(conteggio);  // its change refreshes the row
}

void PannelloRegolazione::Slider6_Scroll() {
    const int s = slider6_->value();
    // The box's signals are blocked so that writing the slider value does not run Text22_Change
    // back into the slider. BLOCCO_TEMPI is true only during that write.
    BLOCCO_TEMPI = true;
    const QSignalBlocker quiet(text22_);
    text22_->setText(QString::number(s));
    BLOCCO_TEMPI = false;
    scriviConteggio(s);
}

void PannelloRegolazione::Text22_Change() {
    const QString t = text22_->text();
    // Every replacement below, including this clear, re-enters this handler through textChanged
    // with the new text.
    if (t.size() > 3) {
        text22_->setText(QString());
        return;
    }
    const double v = conversions::VALORE_NUMERICO(t);
    // A value over 255 becomes 255, and a value under 1 becomes 1.
    if (v > 255) {
        text22_->setText(QStringLiteral("255"));
        return;
    }
    if (v < 1) {
        text22_->setText(QStringLiteral("1"));
        return;
    }
    // The slider stays within 9 to 251 and the count follows the slider, so that no row ever
    // takes a count the regulation cannot send; the box keeps what was typed.
    {
        const QSignalBlocker quiet(slider6_);
        // The value is truncated to an int, and the slider itself clamps it to 9 to 251. Typing
        // 255 therefore leaves the slider at 251, and the count is taken from the slider.
        slider6_->setValue(static_cast<int>(v));
    }
    scriviConteggio(slider6_->value());
}

void PannelloRegolazione::Text22_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }

} // namespace linkeditor
