#include "platform/application.h"

#include "platform/dialogs.h"

#include <QDebug>
#include <QThread>
#include <exception>
#include <utility>

namespace platform {

namespace {

std::function<QString(const QString&)>& testoErrore() {
    static std::function<QString(const QString&)> testo;
    return testo;
}

QString descrizione(const std::exception_ptr& errore) {
    try {
        std::rethrow_exception(errore);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

bool mostrando = false;

// Shown through the message-box seam, one at a time: a handler that fails again and again (a
// timer) while the message waits for the installer would pile message on message.
void mostra(const std::exception_ptr& errore) {
    const QString testo = descrizione(errore);
    qWarning().noquote() << "error not handled by an event handler:" << testo;
    if (mostrando) return;
    mostrando = true;
    try {
        const auto& componi = testoErrore();
        MsgBox(componi ? componi(testo) : testo, vbCritical);
    } catch (...) {
        qWarning() << "the error could not be shown";
    }
    mostrando = false;
}

} // namespace

Applicazione::Applicazione(int& argc, char** argv) : QApplication(argc, argv) {}

bool Applicazione::notify(QObject* receiver, QEvent* event) {
    // The windows and their handlers live on the window thread; a message box cannot be shown
    // from another one.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        mostra(std::current_exception());
        return false;
    }
}

void setTestoErroreNonGestito(std::function<QString(const QString&)> testo) { testoErrore() = std::move(testo); }

} // namespace platform
