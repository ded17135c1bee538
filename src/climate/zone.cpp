/*
 * Edits the zone list held in links::ZONE_ARRAY. List row 0 is a blank entry for a new zone, and
 * every other row r shows array row r. Clicking a row fills the edit panel and sets modifica_ to 0
 * for a new zone or to the row being edited. Command3_Click saves through links, reloads the array
 * and rebuilds the list. MOSTRA_ZONE shows the window modally and, if setZoneDriver installed a
 * driver, runs it on the window once it is shown.
 */
#include "climate/zone.h"

#include "links/zones.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "store/preferences.h"
#include "store/texts_extra.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace climate {

using platform::placeTwips;
using platform::tw;

// Form_Load moves the window to these coordinates.
double POSIZIONE_SINISTRA_ZONE = 0;
double POSIZIONE_ALTO_ZONE = 0;

namespace {

const QColor kGiallo(255, 255, 0);
const QColor kGrigioChiaro(0xE0, 0xE0, 0xE0);
const QColor kGrigioLista(0xC0, 0xC0, 0xC0);

// A function-local static, so the driver exists before any caller uses it; it is empty until
// setZoneDriver sets it.
std::function<void(Zone&)>& pilota() {
    static std::function<void(Zone&)> f;
    return f;
}

// The button in yellow, or in the system's button colour.
void coloreTasto(QPushButton* b, bool giallo) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, giallo ? kGiallo : QApplication::palette().color(QPalette::Button));
    b->setPalette(p);
    b->setAutoFillBackground(true);
}

// Works on a copy of the base font, so the widget's own font object is left untouched.
QFont carattereZone(const QFont& base) {
    QFont f = base;
    f.setFamily(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPointSizeF(9.6);
    return f;
}

} // namespace

Zone::Zone() {
    setObjectName(QStringLiteral("Zone"));
    setWindowTitle(QStringLiteral("Zone"));
    // The size is fixed; Form_Load resizes only to the same height.
    setFixedSize(tw(6864), tw(7600));

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(carattereZone(list1_->font()));
    platform::setBackground(list1_->viewport(), kGrigioLista);
    placeTwips(list1_, 240, 408, 6324, 3408);
    connect(list1_, &QListWidget::itemClicked, this, [this] { List1_Click(); });

    frame1_ = new platform::Panel(QStringLiteral("Frame1"), this, kGrigioChiaro);
    frame1_->setFrameShape(QFrame::NoFrame);
    const struct { double top, width; } didascalie[4] = {{120, 2628}, {528, 2652}, {936, 2652}, {1344, 2652}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(frame1_);
        // Named Label1(i) so Form_Load can find each caption with control<QLabel>.
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(l, 48, didascalie[i].top, didascalie[i].width, 300);
    }
    text1_ = new platform::TextBox(QStringLiteral("Text1"), frame1_);
    text1_->setFont(carattereZone(text1_->font()));
    placeTwips(text1_, 2808, 120, 2724, 288);
    text2_ = new platform::TextBox(QStringLiteral("Text2"), frame1_);
    text2_->setFont(carattereZone(text2_->font()));
    placeTwips(text2_, 2808, 528, 876, 300);
    connect(text1_, &QLineEdit::textChanged, this, &Zone::Text1_Change);
    connect(text1_, &platform::TextBox::KeyPress, this, &Zone::Text1_KeyPress);
    connect(text2_, &platform::TextBox::KeyPress, this, &Zone::Text2_KeyPress);
    command3_ = platform::makeButton(QStringLiteral("Command3"), QStringLiteral("Salva"), frame1_);
    placeTwips(command3_, 5016, 1824, 1236, 348);
    connect(command3_, &QPushButton::clicked, this, &Zone::Command3_Click);

    // Their texts are set in Form_Load.
    command1_ = platform::makeButton(QStringLiteral("Command1"), QString(), this);
    placeTwips(command1_, 312, 6408, 3060, 324);
    command2_ = platform::makeButton(QStringLiteral("Command2"), QString(), this);
    placeTwips(command2_, 3528, 6408, 2940, 348);
    connect(command1_, &QPushButton::clicked, this, &Zone::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Zone::Command2_Click);
}

void Zone::Form_Load() {
    resize(width(), tw(7600));
    Move(POSIZIONE_SINISTRA_ZONE, POSIZIONE_ALTO_ZONE);
    // The edit panel stays hidden until a row is chosen.
    placeTwips(frame1_, 240, 3864, 6324, 2316);
    frame1_->hide();
    command1_->setText(QStringLiteral("Aggiungi nuova zona"));
    command2_->setText(QStringLiteral("Modifica zona"));
    const char* didascalie[4] = {"Nome", "Numero", "Ris_1", "Ris_2"};
    for (int i = 0; i < 4; ++i) control<QLabel>(QStringLiteral("Label1(%1)").arg(i))->setText(QString::fromLatin1(didascalie[i]));
    coloreTasto(command1_, true);
    coloreTasto(command2_, false);
    // Salva stays hidden until Text1_Change sees a name.
    command3_->hide();
    ELENCO_ZONE();
    // Row 0 is the blank new-zone entry.
    list1_->setCurrentRow(0);
    List1_Click();
}

void Zone::ELENCO_ZONE() {
    list1_->clear();
    // The blank first row keeps list row r aligned with array row r, which List1_Click and
    // modifica_ rely on.
    list1_->addItem(QString());
    const auto& Z = links::ZONE_ARRAY;
    // Row 0, column 0 of the array holds the zone count.
    const int n = Z(0, 0).toInt();
    for (int r = 1; r <= n; ++r)
        list1_->addItem(Z(r, 0) + QStringLiteral("  ") + Z(r, 1) + QLatin1Char(' ') + Z(r, 2) + QLatin1Char(' ') + Z(r, 4));
    // No row is current, so List1_Click opens nothing until a row is picked.
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
}

void Zone::List1_Click() {
    const int r = list1_->currentRow();
    // Acts only on a selected current item.
    if (r < 0 || !list1_->currentItem() || !list1_->currentItem()->isSelected()) return;
    // 0 means a new zone, for Command3_Click.
    modifica_ = 0;
    frame1_->show();
    const auto& Z = links::ZONE_ARRAY;
    if (r == 0) {
        text1_->clear();
        text2_->clear();
        const auto& P = store::PREFERENZE_ARRAY;
        // Preference rows 0 and 1 switch on a default name and an automatic number.
        if (P[0][1] == QLatin1String("SI")) text1_->setText(P[0][0]);
        if (P[1][1] == QLatin1String("SI")) {
            const int n = Z(0, 0).toInt();
            // The last zone's number read as a number (digits it begins with), plus one.
            const qint64 ultimo = n > 0 ? Z(n, 2).trimmed().toLongLong() : 0;
            // E.g. a last zone numbered "12" gives 13; an empty array gives 1.
            text2_->setText(QString::number(ultimo + 1));
        }
        return;
    }
    // A "*" in column 4 marks a cloned zone, which cannot be edited.
    if (Z(r, 4) == QLatin1String("*")) {
        // The message waits: the window may be closed meanwhile (its opener, another window).
        const platform::FormGuard finestra(this);
        platform::MsgBox(QStringLiteral("Non è possibile modificare una zona già clonata"), platform::vbOKOnly, QStringLiteral("Attenzione"));
        if (!finestra) return;
        frame1_->hide();
        return;
    }
    text1_->setText(Z(r, 1));
    text2_->setText(Z(r, 2));
    // Keeps the list row so Command3_Click can read that zone's ID from column 0.
    modifica_ = r;
}

void Zone::Command1_Click() {
    // Selects the blank row, so the panel opens in new-zone mode.
    list1_->setCurrentRow(0);
    list1_->item(0)->setSelected(true);
    List1_Click();
    coloreTasto(command1_, true);
    coloreTasto(command2_, false);
}

void Zone::Command2_Click() {
    // With no selection, the user must pick a zone to edit.
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
    frame1_->hide();
    coloreTasto(command2_, true);
    coloreTasto(command1_, false);
}

// Blanks alone are no name: the store keeps the name without its outer blanks.
void Zone::Text1_Change() { command3_->setVisible(!text1_->text().trimmed().isEmpty()); }

// The key filters take the key by reference and may change it.
void Zone::Text1_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NOME(KeyAscii); }

void Zone::Text2_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }

void Zone::Command3_Click() {
    const QString nome = text1_->text();
    const QString numero = text2_->text();
    if (nome.trimmed().isEmpty()) return;
    // A pasted text reaches the boxes without their key filters: it is judged as typed keys are.
    if (!shell::TESTO_AMMESSO(nome, shell::FILTRA_TASTO_NOME) || !shell::TESTO_AMMESSO(numero, shell::FILTRA_TASTO_NUMERO)) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ZONA_TESTO_NON_AMMESSO), platform::vbExclamation, QStringLiteral("Attenzione"));
        return;
    }
    bool salvata = false;
    try {
        // A zone is changed by its own ID: zones need not be numbered 1 to n in list order.
        salvata = modifica_ == 0 ? links::Salva_zona(nome, numero)
                                 : links::Modifica_zona(links::ZONE_ARRAY(modifica_, 0).toInt(), nome, numero);
        if (!salvata)
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ZONA_TESTO_NON_AMMESSO), platform::vbExclamation, QStringLiteral("Attenzione"));
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ZONA_NON_SALVATA) + e.text(), platform::vbExclamation, QStringLiteral("Attenzione"));
    }
    // After a DbError, salvata is still false, so the list stays as it was.
    if (!salvata) return;
    // The array is reloaded before the list is rebuilt, so new IDs and numbers appear.
    links::CARICA_ARRAY_ZONE();
    ELENCO_ZONE();
    frame1_->hide();
    command3_->hide();
}

void MOSTRA_ZONE() {
    // When Load yields no window, nothing is shown.
    Zone* z = platform::Load<Zone>();
    if (!z) return;
    std::function<void()> quandoMostrata;
    // The lambda calls pilota() when it runs, so it uses whatever driver is set by then.
    if (pilota()) quandoMostrata = [z] { pilota()(*z); };
    platform::MostraModale(z, quandoMostrata);
}

// Passing an empty function removes the driver.
void setZoneDriver(std::function<void(Zone&)> driver) { pilota() = std::move(driver); }

} // namespace climate
