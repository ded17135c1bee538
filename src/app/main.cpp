#include "platform/application.h"
#include "platform/program.h"
#include "shell/form1.h"
#include "store/texts_extra.h"

int main(int argc, char** argv) {
    platform::Applicazione app(argc, argv);
    platform::setTestoErroreNonGestito(store::TESTO_ERRORE_NON_GESTITO);
    QApplication::setApplicationName(QStringLiteral("YRMA"));
    // The run ends when the last window is unloaded, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setCommandLine(argc, argv);
    platform::Load<shell::Form1>()->show();
    const int rc = QApplication::exec();
    platform::releaseInstanceLock();
    return rc;
}
