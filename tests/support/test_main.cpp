// Test programs run headless, each process with a data root of its own, so that no test ever
// touches the user's projects and parallel test processes never meet.

#include "support/app_state.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString parent = qEnvironmentVariableIsEmpty("YRMA_DRIVE") ? QDir::tempPath() : qEnvironmentVariable("YRMA_DRIVE");
    QDir().mkpath(parent);
    QTemporaryDir root(parent + QStringLiteral("/test-XXXXXX"));
    if (!root.isValid()) return 2;
    qputenv("YRMA_DRIVE", root.path().toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("YRMA"));
    QApplication::setQuitOnLastWindowClosed(false);
    testsupport::installTestHooks();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
