#pragma once
// What every benchmark of the program's own code needs around it: a private data root, the
// window system offscreen, no voice, and message boxes that are counted (and printed) instead
// of waiting for a click.

#include "platform/dialogs.h"
#include "platform/voice.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace benchsupport {

class SilentDialogs : public platform::DialogProvider {
public:
    int messageBox(const QString& m, int, const QString&) override {
        ++shown;
        std::fprintf(stderr, "%s\n", qPrintable(m));
        return platform::vbOK;
    }
    QString openFile(const platform::OpenFileRequest&) override { return {}; }
    int shown = 0;
};

inline SilentDialogs& dialogs() {
    static SilentDialogs d;
    return d;
}

inline std::unique_ptr<platform::Voice> noVoice() { return nullptr; }

// Runs the benchmarks of this program; `atEnd` releases what they left open.
inline int runBenchmarks(int argc, char** argv, void (*atEnd)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    qputenv("YRMA_DRIVE", root.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setVoiceFactory(noVoice);
    platform::setDialogProvider(&dialogs());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd) atEnd();
    platform::setDialogProvider(nullptr);
    return 0;
}

} // namespace benchsupport
