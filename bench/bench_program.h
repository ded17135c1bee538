#pragma once
// What every benchmark of the program's own code needs around it: a private data root, the
// window system offscreen, no voice, and message boxes that are counted (and printed) instead
// of waiting for a click.

#include "generator/large_project.h"

#include "platform/dialogs.h"
#include "platform/voice.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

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

// The generated project of `moduli` modules (the realistic mix; 500 is the large one), made once
// per run and opened in place as the project; another size closes it first.
inline const ProgettoGenerato& progettoAperto(int moduli) {
    static std::map<int, ProgettoGenerato> fatti;
    static int aperto = 0;
    auto it = fatti.find(moduli);
    if (it == fatti.end()) {
        store::CHIUDI_DATABASE();
        aperto = 0;
        OpzioniProgetto o;
        o.moduli = moduli;
        it = fatti.emplace(moduli, creaProgetto(QStringLiteral("Progetto %1").arg(moduli), o)).first;
    }
    if (aperto != moduli) {
        store::CHIUDI_DATABASE();
        store::NOME_PROGETTO = QStringLiteral("Progetto %1").arg(moduli);
        store::CARTELLA_PROGETTO = it->second.file.section(QLatin1Char('/'), 0, -2);
        store::APRI_DATABASE(QString());
        aperto = moduli;
    }
    return it->second;
}

// The size of the project next to the figures.
inline void contaDimensione(benchmark::State& state, const ProgettoGenerato& g) {
    state.counters["modules"] = g.moduli;
    state.counters["points"] = g.punti;
    state.counters["links"] = g.link;
}

// A module of the open project of type 75 (64 points, newer generation), from the middle of the
// module numbers; empty when the project has none.
inline QString modulo75() {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("SELECT Codice FROM attive WHERE substr(Codice,5,2) = '75' ORDER BY Codice"));
    if (rs->Eof()) return {};
    rs->setAbsolutePosition(rs->RecordCount() / 2);
    return rs->Fields(QStringLiteral("Codice"));
}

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
