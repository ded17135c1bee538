#include "programming/form18.h"

#include "platform/widgets.h"
#include "store/mdiform1.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace programming {

Form18::Form18() {
    setObjectName(QStringLiteral("Form18"));
    platform::setBackground(this, Qt::white);
    resize(platform::tw(11600), platform::tw(18996));
    auto* exit = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("ESCI"), this);
    exit->setGeometry(8, 8, 80, 28);
    connect(exit, &QPushButton::clicked, this, &Form18::Command1_Click);
}

void Form18::Form_Load() {
    auto* frame = platform::Load<store::MDIForm1>();
    QMdiSubWindow* sub = frame->area()->addSubWindow(this, Qt::FramelessWindowHint);
    sub->move(0, 0);
}

void Form18::Form_Unload(int& /*Cancel*/) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        setParent(nullptr);
        sub->deleteLater();
    }
}

void Form18::setVisible(bool visible) {
    if (visible) {
        if (auto* frame = platform::Loaded<store::MDIForm1>()) frame->show();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->show();
    }
    Form::setVisible(visible);
}

void Form18::Command1_Click() {
    if (auto* frame = platform::Loaded<store::MDIForm1>()) frame->hide();
    Unload();
}

} // namespace programming
