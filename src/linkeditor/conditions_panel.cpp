/*
 * Builds the conditions panel, which makes a link act only when chosen outputs of the receiving
 * module are in a given state. It converts between the panel's tick boxes and the 24-character
 * links::LINK_SOLO_SE string, where character i−1 belongs to row i: '0' no condition, '1' the
 * Check40 box, '2' the Check20 box. Opening calls CARICA_CONDIZIONI, which rebuilds rows 1..24,
 * names them from the module's point names and ticks them from the string. Closing reads the boxes
 * and the polarity back into LINK_SOLO_SE and CONDIZIONI_SE_ATTIVE. Newer modules show 24 rows
 * with both boxes; older ones show 8 rows with Check40 only and the polarity choice in Frame18.
 */
#include "linkeditor/conditions_panel.h"

#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "store/module_buffer.h"
#include "store/module_snapshot.h"
#include "store/point_queries.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace linkeditor {

namespace {

constexpr int kRighe = 24;
const QColor kGrigio(192, 192, 192);

} // namespace

// An 8-character string, from an older module, gets 16 '0' appended; anything shorter than 8
// becomes 24 '0' and keeps none of its content; a longer string is returned as it is.
QString NORMALIZZA_SOLO_SE(const QString& soloSe) {
    if (soloSe.size() == 8) return soloSe + QString(16, QLatin1Char('0'));
    if (soloSe.size() < 8) return QString(kRighe, QLatin1Char('0'));
    return soloSe;
}

// codici is indexed by row, with 0 unused: codici[3] = '2' gives "002" followed by 21 '0'. Only
// '1' and '2' are copied, and a full 24 rows needs 25 entries.
QString CODIFICA_SOLO_SE(const std::vector<QChar>& codici) {
    QString s(kRighe, QLatin1Char('0'));
    for (int i = 1; i <= kRighe && i < static_cast<int>(codici.size()); ++i)
        if (codici[static_cast<size_t>(i)] == QLatin1Char('1') || codici[static_cast<size_t>(i)] == QLatin1Char('2'))
            s[i - 1] = codici[static_cast<size_t>(i)];
    return s;
}

// Any character other than '0' counts, so an empty string means no conditions.
bool CI_SONO_CONDIZIONI(const QString& soloSe) {
    for (QChar c : soloSe)
        if (c != QLatin1Char('0')) return true;
    return false;
}

PannelloCondizioni::PannelloCondizioni(CoordinatorePannelli& coordinatore, QWidget* parent)
    : PannelloApribile(parent), coordinatore_(coordinatore) {
    setObjectName(QStringLiteral("PannelloCondizioni"));
    platform::placeTwips(this, 0, 0, 10140, 11000);

    label1B_ = creaRiga(QStringLiteral("Frame11"), QStringLiteral("Label33"), QStringLiteral("Condizioni"),
                        QStringLiteral("Command_condizioni"), QStringLiteral("Label1B"));
    impostaRiassunto(false);

    cornice_ = new platform::Panel(QStringLiteral("Frame_condizioni"), this, QColor(160, 160, 160));
    platform::placeTwips(cornice_, 0, 600, 10140, 10380);
    frame13_ = new platform::Panel(QStringLiteral("Frame13"), cornice_, QColor(160, 160, 160));
    platform::placeTwips(frame13_, 0, 0, 10140, 10380);
    frame18_ = new platform::Panel(QStringLiteral("Frame18"), frame13_, kGrigio);
    platform::placeTwips(frame18_, 24, 336, 1116 + 2400, 708);
    option100_ = new QRadioButton(QStringLiteral(" solo se ATTIVE"), frame18_);
    option100_->setObjectName(QStringLiteral("Option100"));
    platform::placeTwips(option100_, 60, 40, 3400, 300);
    option200_ = new QRadioButton(QStringLiteral("solo se  DISATTIVE"), frame18_);
    option200_->setObjectName(QStringLiteral("Option200"));
    platform::placeTwips(option200_, 60, 360, 3400, 300);
    etichetta(frame13_, QStringLiteral("Label100"), QStringLiteral("chi  e  come"), 650, 60, 3000, 260);
    etichetta(frame13_, QStringLiteral("Label210"), QStringLiteral("  Il comando agirà solo se queste uscite sono  ATTIVE"),
              4800, 400, 5200, 260);
    etichetta(frame13_, QStringLiteral("Label200"), QStringLiteral(" Il comando agirà solo se queste uscite sono  DISATTIVE"),
              4800, 700, 5200, 260);

    // Row 0 is a hidden placeholder kept in every vector, so that index i in each vector is row i.
    auto* t40 = new QCheckBox(frame13_);
    t40->setObjectName(QStringLiteral("Check40(0)"));
    auto* t20 = new QCheckBox(frame13_);
    t20->setObjectName(QStringLiteral("Check20(0)"));
    auto* t8 = new QLabel(frame13_);
    t8->setObjectName(QStringLiteral("Label8(0)"));
    for (QWidget* w : {static_cast<QWidget*>(t40), static_cast<QWidget*>(t20), static_cast<QWidget*>(t8)}) w->hide();
    check40_.push_back(t40);
    check20_.push_back(t20);
    label8_.push_back(t8);
    cornice_->hide();

    connect(bottone_, &QPushButton::clicked, this, &PannelloCondizioni::Command_condizioni_Click);
    coordinatore_.registra(this);
}

// These return nullptr outside the rows built, and every caller here checks for it.
QCheckBox* PannelloCondizioni::Check40(int i) const {
    return i >= 0 && i < static_cast<int>(check40_.size()) ? check40_[static_cast<size_t>(i)] : nullptr;
}
QCheckBox* PannelloCondizioni::Check20(int i) const {
    return i >= 0 && i < static_cast<int>(check20_.size()) ? check20_[static_cast<size_t>(i)] : nullptr;
}
QLabel* PannelloCondizioni::Label8(int i) const {
    return i >= 0 && i < static_cast<int>(label8_.size()) ? label8_[static_cast<size_t>(i)] : nullptr;
}

void PannelloCondizioni::impostaRiassunto(bool condizioni) {
    scriviRiassunto(label1B_, condizioni, QStringLiteral("Ci sono condizioni per eseguire il comando"),
                    QStringLiteral("Nessuna condizione per eseguire il comando"));
}

// Deletes the rows of an earlier opening but keeps the placeholder, so reopening does not stack a
// second set of boxes.
void PannelloCondizioni::rimuoviRighe() {
    for (std::vector<QCheckBox*>* lista : {&check20_, &check40_})
        while (lista->size() > 1) {
            delete lista->back();
            lista->pop_back();
        }
    while (label8_.size() > 1) {
        delete label8_.back();
        label8_.pop_back();
    }
}

void PannelloCondizioni::CARICA_CONDIZIONI() {
    rimuoviRighe();
    links::LINK_SOLO_SE = NORMALIZZA_SOLO_SE(links::LINK_SOLO_SE);
    // The receiving module's output names are read apart: a module editor open beside this
    // window holds the shared edit buffer and saves from it, so the buffer is given back whole.
    std::array<QString, kRighe + 1> nomi;
    bool letto = true;
    {
        // The snapshot is restored after the read whether or not it threw, because the catch below
        // does not rethrow.
        const store::ModuloInModifica dellEditor = store::ModuloInModifica::attuale();
        try {
            store::LEGGI_MODULO(CODICE_UTILIZZATORE);
            // Row i takes point name 8 + i (indices 9..32); if the list is shorter, the later rows
            // stay unnamed.
            for (size_t i = 1; i <= static_cast<size_t>(kRighe); ++i)
                if (8 + i < store::NICK_PUNTI.size()) nomi[i] = store::NICK_PUNTI[8 + i];
        } catch (const platform::DbError&) {
            letto = false;  // the rows stay unnamed and cannot be ticked
        }
        dellEditor.ripristina();
    }
    for (int i = 1; i <= kRighe; ++i) {
        // Row 1 sits at 350 + 708 = 1058 twips, and each next row 350 twips lower, down to 9108
        // for row 24.
        const double top = 350.0 * i + 708;
        auto* c40 = new QCheckBox(frame13_);
        c40->setObjectName(QStringLiteral("Check40(%1)").arg(i));
        platform::placeTwips(c40, 120, top, 260, 300);
        auto* c20 = new QCheckBox(frame13_);
        c20->setObjectName(QStringLiteral("Check20(%1)").arg(i));
        platform::placeTwips(c20, 396, top, 260, 300);
        auto* l8 = new QLabel(frame13_);
        l8->setObjectName(QStringLiteral("Label8(%1)").arg(i));
        platform::placeTwips(l8, 650, top, 3900, 300);
        l8->raise();
        for (QWidget* w : {static_cast<QWidget*>(c40), static_cast<QWidget*>(c20), static_cast<QWidget*>(l8)}) w->hide();
        check40_.push_back(c40);
        check20_.push_back(c20);
        label8_.push_back(l8);
        // Connected before any box is ticked from the string, so the ticking below already runs
        // these handlers and sets the summary.
        connect(c40, &QCheckBox::toggled, this, [this, i] { Check40_Click(i); });
        connect(c20, &QCheckBox::toggled, this, [this, i] { Check20_Click(i); });
    }
    // Every row starts as "- - - " and disabled; only rows that get a name are enabled below.
    for (int i = 1; i <= kRighe; ++i) {
        label8_[static_cast<size_t>(i)]->setText(QStringLiteral("- - - "));
        check40_[static_cast<size_t>(i)]->setEnabled(false);
        check20_[static_cast<size_t>(i)]->setEnabled(false);
    }
    const bool nuovo = store::GENERAZIONE_PUNTO == QLatin1String("NUO");
    const QString& soloSe = links::LINK_SOLO_SE;
    for (int i = 1; i <= kRighe; ++i) {
        const auto k = static_cast<size_t>(i);
        const QString nome = letto ? nomi[k] : QString();
        if (!nome.isEmpty()) {
            label8_[k]->setText(nome);
            check40_[k]->setEnabled(true);
            check20_[k]->setEnabled(true);
        }
        // Positions past the end of the string read as '0', so they add no condition.
        const QChar codice = i <= soloSe.size() ? soloSe.at(i - 1) : QLatin1Char('0');
        if (nuovo) {
            check40_[k]->show();
            check20_[k]->show();
            label8_[k]->show();
            frame18_->hide();
            if (codice == QLatin1Char('1')) check40_[k]->setChecked(true);
            if (codice == QLatin1Char('2')) check20_[k]->setChecked(true);
        } else {
            // Older modules show only rows 1..8 and only the Check40 box; their string uses '1'
            // alone.
            if (i <= 8) {
                check40_[k]->show();
                label8_[k]->show();
            }
            frame18_->show();
            (CONDIZIONI_SE_ATTIVE == -1 ? option100_ : option200_)->setChecked(true);
            if (codice == QLatin1Char('1')) check40_[k]->setChecked(true);
        }
    }
}

void PannelloCondizioni::Command_condizioni_Click() {
    coordinatore_.chiudiAltri(this);
    if (invertiTag()) {
        CARICA_CONDIZIONI();
        cornice_->show();
    } else {
        // Read for every module, also when the polarity choice is hidden.
        CONDIZIONI_SE_ATTIVE = option100_->isChecked() ? -1 : 0;
        std::vector<QChar> codici(kRighe + 1, QLatin1Char('0'));
        for (int i = 1; i <= kRighe; ++i) {
            if (Check40(i) && Check40(i)->isChecked()) codici[static_cast<size_t>(i)] = QLatin1Char('1');
            // Check20 is read after Check40, so a row with both ticked stores '2'; the click
            // handlers keep at most one of them ticked.
            if (Check20(i) && Check20(i)->isChecked()) codici[static_cast<size_t>(i)] = QLatin1Char('2');
        }
        links::LINK_SOLO_SE = CODIFICA_SOLO_SE(codici);
        cornice_->hide();
    }
    // This only turns the summary on; when no condition remains, the summary keeps what the last
    // box click wrote.
    if (CI_SONO_CONDIZIONI(links::LINK_SOLO_SE)) impostaRiassunto(true);
}

void PannelloCondizioni::Check40_Click(int Index) {
    // Ticking one box of a row unticks the other; that untick runs Check20_Click, which changes
    // nothing further because its own box is now clear.
    if (Check40(Index) && Check40(Index)->isChecked() && Check20(Index)) Check20(Index)->setChecked(false);
    riassuntoDalleRighe();
}

void PannelloCondizioni::Check20_Click(int Index) {
    if (Check20(Index) && Check20(Index)->isChecked() && Check40(Index)) Check40(Index)->setChecked(false);
    riassuntoDalleRighe();
}

// The summary shows conditions as soon as any box in rows 1..24 is ticked.
void PannelloCondizioni::riassuntoDalleRighe() {
    bool spuntata = false;
    for (int i = 1; i <= kRighe; ++i)
        spuntata = spuntata || (Check40(i) && Check40(i)->isChecked()) || (Check20(i) && Check20(i)->isChecked());
    impostaRiassunto(spuntata);
}

} // namespace linkeditor
