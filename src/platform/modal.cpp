/*
 * Waits in a nested QEventLoop that quits on the form's unloaded signal. The form is held through
 * a QPointer, so a form deleted during the wait is noticed before each use.
 */
#include "platform/modal.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace platform {

void MostraModale(Form* form, const std::function<void()>& quandoMostrata) {
    if (!form || !form->isLoaded() || form->isLoading()) return;
    QPointer<Form> f = form;
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    QEventLoop loop;
    QObject::connect(f.data(), &Form::unloaded, &loop, &QEventLoop::quit);
    if (quandoMostrata) {
        QTimer::singleShot(0, f.data(), [f, quandoMostrata] {
            if (f && f->isLoaded()) quandoMostrata();
        });
    }
    if (f && f->isLoaded()) loop.exec();
}

} // namespace platform
