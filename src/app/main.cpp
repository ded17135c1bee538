#include "platform/program.h"
#include "store/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("YRMA"));
    // The run ends when the last window is unloaded, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setCommandLine(argc, argv);
    platform::Load<store::Form1>()->show();
    const int rc = QApplication::exec();
    platform::releaseInstanceLock();
    return rc;
}
