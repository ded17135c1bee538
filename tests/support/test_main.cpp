// Test programs run headless, each process with a data root of its own, so that no test ever
// touches the user's projects and parallel test processes never meet.

#include "platform/application.h"
#include "store/texts_extra.h"
#include "support/app_state.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Listing the tests (ctest's discovery before every run) needs neither the window system nor
    // a data root: starting them costs seconds on a loaded machine, past discovery's time limit.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleMock(&argc, argv);
            return RUN_ALL_TESTS();
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString parent = qEnvironmentVariableIsEmpty("YRMA_DRIVE") ? QDir::tempPath() : qEnvironmentVariable("YRMA_DRIVE");
    QDir().mkpath(parent);
    QTemporaryDir root(parent + QStringLiteral("/test-XXXXXX"));
    if (!root.isValid()) return 2;
    qputenv("YRMA_DRIVE", root.path().toUtf8());

    // The program's own application object: an error a handler lets through is shown, as in the
    // program, and the test goes on.
    platform::Applicazione app(argc, argv);
    platform::setTestoErroreNonGestito(store::TESTO_ERRORE_NON_GESTITO);
    QApplication::setApplicationName(QStringLiteral("YRMA"));
    QApplication::setQuitOnLastWindowClosed(false);
    testsupport::installTestHooks();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
