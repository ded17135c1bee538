#include "platform/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <cmath>

namespace platform {

namespace {
QList<Form*>& registry() {
    static QList<Form*> forms;
    return forms;
}
bool ended = false;
void defaultRunEnded() { QCoreApplication::quit(); }
void (*runEndedHandler)() = defaultRunEnded;
} // namespace

int tw(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
double toTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }
void placeTwips(QWidget* w, double left, double top, double width, double height) {
    if (w) w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

Form::Form(QWidget* parent) : QWidget(parent) {}

Form::~Form() {
    registry().removeAll(this);
    if (clearSlot_) clearSlot_(this);
}

void Form::runLoad(SlotClearer clearSlot) {
    clearSlot_ = clearSlot;
    loaded_ = true;
    registry().append(this);
    ended = false;
    struct InCaricamento {
        bool& flag;
        explicit InCaricamento(bool& f) : flag(f) { flag = true; }
        ~InCaricamento() { flag = false; }
        InCaricamento(const InCaricamento&) = delete;
        InCaricamento& operator=(const InCaricamento&) = delete;
    } inCaricamento(loading_);
    Form_Load();
}

QList<Form*> Form::loadedForms() { return registry(); }

double Form::Left() const { return toTwips(isWindow() ? frameGeometry().x() : x()); }
double Form::Top() const { return toTwips(isWindow() ? frameGeometry().y() : y()); }
void Form::Move(double left, double top) { move(tw(left), tw(top)); }

bool Form::Unload() { return unload(vbFormCode); }

bool Form::unload(int mode) {
    if (!loaded_) return true;
    int cancel = 0;
    {
        // The window may ask before it goes (a question waits): it is kept meanwhile, and an
        // unload that came during the question has done all that was left to do.
        const FormGuard domanda(this);
        Form_QueryUnload(cancel, mode);
        if (!loaded_) return true;
    }
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    loaded_ = false;
    registry().removeAll(this);
    if (clearSlot_) clearSlot_(this);
    clearSlot_ = nullptr;
    hide();
    emit unloaded();
    // Released once the current event is over, as the unload may come from one of its own
    // handlers; while a handler that waits holds a guard, once the last guard is dropped.
    if (guards_ > 0) releasePending_ = true;
    else deleteLater();
    if (registry().isEmpty() && !ended) {
        ended = true;
        runEndedHandler();
    }
    return true;
}

void Form::closeEvent(QCloseEvent* event) {
    // A close from the window system (Alt+F4, the task list, the session ending) asks the
    // window like any other unload, with its own reason.
    event->ignore();
    if (!loaded_) return;
    unload(vbFormControlMenu);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && loaded_) Form_Activate();
    return QWidget::event(event);
}

FormGuard::FormGuard(Form* form) : form_(form) {
    if (form) ++form->guards_;
}

FormGuard::~FormGuard() {
    if (!form_) return;
    if (--form_->guards_ == 0 && form_->releasePending_) {
        form_->releasePending_ = false;
        form_->deleteLater();
    }
}

void setRunEndedHandler(void (*handler)()) { runEndedHandler = handler ? handler : defaultRunEnded; }
bool runEnded() { return ended; }
void resetRunEnded() { ended = false; }

} // namespace platform
