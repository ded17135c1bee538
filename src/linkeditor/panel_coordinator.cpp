/*
 * Builds the summary row of a panel that opens and closes, and keeps its open state in the "Tag"
 * property of the Edit button. The coordinator closes every registered panel except the one being
 * opened. A panel builds its row with creaRiga and registers with the coordinator. On each Edit
 * click it calls chiudiAltri and then invertiTag, which decides whether the panel is now open. Tag
 * and setTag do nothing while there is no button, so the Tag reads empty until creaRiga has run.
 */
#include "linkeditor/panel_coordinator.h"

#include "linkeditor/blink_panel.h"
#include "platform/form.h"
#include "platform/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace linkeditor {

QLabel* PannelloApribile::etichetta(QWidget* parent, const QString& nome, const QString& testo, double left, double top,
                                    double width, double height) {
    auto* label = new QLabel(testo, parent);
    label->setObjectName(nome);
    platform::placeTwips(label, left, top, width, height);
    return label;
}

QLabel* PannelloApribile::creaRiga(const QString& nomeRiga, const QString& nomeTitolo, const QString& titolo,
                                   const QString& nomeBottone, const QString& nomeRiassunto) {
    // A second call would replace riga_ and bottone_. The row is 9000 by 500 twips at the panel's
    // origin, grey like the panels.
    riga_ = new platform::Panel(nomeRiga, this, QColor(192, 192, 192));
    platform::placeTwips(riga_, 0, 0, 9000, 500);
    etichetta(riga_, nomeTitolo, titolo, 60, 100, 1500, 300);
    bottone_ = platform::makeButton(nomeBottone, QStringLiteral("Edit"), riga_);
    platform::placeTwips(bottone_, 1700, 60, 1300, 380);
    // The summary label starts empty and sits to the right of the button. It is filled later
    // through scriviRiassunto.
    return etichetta(riga_, nomeRiassunto, QString(), 3600, 100, 5300, 300);
}

void PannelloApribile::scriviRiassunto(QLabel* label, bool impostato, const QString& testoSi, const QString& testoNo) {
    label->setText(impostato ? testoSi : testoNo);
    platform::setForeground(label, impostato ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

QString PannelloApribile::Tag() const { return bottone_ ? bottone_->property("Tag").toString() : QString(); }

void PannelloApribile::setTag(const QString& tag) {
    if (bottone_) bottone_->setProperty("Tag", tag);
}

void PannelloApribile::chiudiSenzaApplicare() {
    setTag(QString());
    if (cornice_) cornice_->hide();
}

bool PannelloApribile::invertiTag() {
    // Any non-empty Tag flips to empty, not only "1". The Tag is read back after the write, so a
    // panel without a button always answers false.
    setTag(Tag().isEmpty() ? QStringLiteral("1") : QString());
    return Tag() == QLatin1String("1");
}

void CoordinatorePannelli::registra(PannelloApribile* p) {
    // Fills the first empty slot, or stops at the slot that already holds p, so a panel registered
    // twice takes one slot. A fourth distinct panel finds no slot and is not registered.
    for (PannelloApribile*& slot : pannelli_)
        if (slot == nullptr || slot == p) {
            slot = p;
            return;
        }
}

void CoordinatorePannelli::chiudiAltri(const PannelloApribile* aperto) {
    for (PannelloApribile* p : pannelli_)
        if (p && p != aperto) p->chiudiSenzaApplicare();
    // This runs even when aperto is null. Check9 must exist whenever a blink panel is registered.
    if (lampeggio_) lampeggio_->Check9()->setChecked(false);
}

void CoordinatorePannelli::chiudiTutti() {
    // Unlike chiudiAltri, this leaves the blink box as it is.
    for (PannelloApribile* p : pannelli_)
        if (p) p->chiudiSenzaApplicare();
}

} // namespace linkeditor
