#include "linkeditor/panel_coordinator.h"

#include "linkeditor/blink_panel.h"

#include <QCheckBox>
#include <QPushButton>

namespace linkeditor {

QString PannelloApribile::Tag() const { return bottone_ ? bottone_->property("Tag").toString() : QString(); }

void PannelloApribile::setTag(const QString& tag) {
    if (bottone_) bottone_->setProperty("Tag", tag);
}

void PannelloApribile::chiudiSenzaApplicare() {
    setTag(QString());
    if (cornice_) cornice_->hide();
}

bool PannelloApribile::invertiTag() {
    setTag(Tag().isEmpty() ? QStringLiteral("1") : QString());
    return Tag() == QLatin1String("1");
}

void CoordinatorePannelli::registra(PannelloApribile* p) {
    for (PannelloApribile*& slot : pannelli_)
        if (slot == nullptr || slot == p) {
            slot = p;
            return;
        }
}

void CoordinatorePannelli::chiudiAltri(const PannelloApribile* aperto) {
    for (PannelloApribile* p : pannelli_)
        if (p && p != aperto) p->chiudiSenzaApplicare();
    if (lampeggio_) lampeggio_->Check9()->setChecked(false);
}

void CoordinatorePannelli::chiudiTutti() {
    for (PannelloApribile* p : pannelli_)
        if (p) p->chiudiSenzaApplicare();
}

} // namespace linkeditor
