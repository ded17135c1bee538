#pragma once
// A seeded random installer: thousands of real input events (clicks, double clicks, drags, the
// wheel, keys, typed and pasted odd texts, closes) on the controls of the windows on show,
// message boxes, file dialogs and the modal windows answered at random. It is driven from the
// event loop, one event per timer tick, so it goes on inside every wait a handler starts (a
// modal window, an editor the home window waits for, a programming run), as a person's input
// does.

#include "support/dialog_recorder.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>
#include <map>
#include <vector>

class QWidget;

namespace monkey {

// The seed and the number of events of a run: YRMA_MONKEY_SEED (a number, or "random") and
// YRMA_MONKEY_EVENTS, else a seed fixed per window and `defaultEvents`.
struct Settings {
    quint32 seed = 0;
    int events = 0;
};
Settings settingsFor(const QString& window, int defaultEvents);

// The kinds of input the installer gives.
enum class Action { Click, RightClick, DoubleClick, Drag, Wheel, Key, Type, Paste, Close };

// Message boxes, the open-file and the save-file dialogs answered at random among the answers
// each offers; every box is noted in the run's log.
class RandomAnswers : public testsupport::DialogRecorder {
public:
    RandomAnswers(std::mt19937& rng, std::function<void(const QString&)> note) : rng_(rng), note_(std::move(note)) {}
    // Files the open-file dialog may give besides a cancel and a file that is not there.
    void offerFiles(std::function<QStringList()> files) { files_ = std::move(files); }
    // The next open-file dialog gives `path`: the installer's own road, not a random answer.
    void presetOpen(const QString& path) { preset_ = path; }
    // The folder the save-file dialog's random names are made in.
    void saveIn(const QString& folder) { saveFolder_ = folder; }
    // Answers an input box may get besides a cancel, the box's own offer and an odd text.
    void offerInputs(const QStringList& answers) { inputs_ = answers; }
    // Every box answered with its first answer (OK, Yes), an input box with its own offer, a file
    // dialog cancelled unless preset: the same answers whatever came before, so that a road taken
    // twice gets them alike.
    void answerFirst(bool first) { first_ = first; }

    int messageBox(const QString& prompt, int buttons, const QString& title) override;
    QString openFile(const platform::OpenFileRequest& request) override;
    QString saveFile(const platform::SaveFileRequest& request) override;
    std::optional<QString> inputBox(const platform::InputRequest& request) override;

private:
    std::mt19937& rng_;
    std::function<void(const QString&)> note_;
    std::function<QStringList()> files_;
    QString preset_;
    QString saveFolder_;
    QStringList inputs_;
    bool first_ = false;
};

class Monkey {
public:
    explicit Monkey(quint32 seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    std::mt19937& rng() { return rng_; }
    RandomAnswers& dialogs() { return dialogs_; }

    // The window under test (nullptr when it is not loaded or not on show) and how the
    // installer brings it back after it closed.
    void setWindow(std::function<QWidget*()> current, std::function<void()> reopen);
    // Texts worth typing here besides the odd ones (module numbers, names of the project).
    void setHints(const QStringList& hints) {
        hints_ = hints;
        hintsFor_ = {};
    }
    // The same, asked anew at each typing: they follow the project open.
    void setHints(std::function<QStringList()> hints) { hintsFor_ = std::move(hints); }
    // An installer's road (opening a window the random events seldom reach, switching the
    // project), taken instead of a random event at `percent` of the events, chosen at random.
    void addRoad(const QString& name, std::function<void()> road) { roads_.push_back({name, std::move(road)}); }
    void setRoadChance(int percent) { roadPercent_ = percent; }
    // Events the run must not send (a fault mended elsewhere); `what` is the widget hit.
    void setSkip(std::function<bool(Action, QWidget* what)> skip) { skip_ = std::move(skip); }

    // Instead of random events, the steps of a script, one an event: `step` takes the next one
    // and gives 1, or 0 while the one before has not settled (the event is then a wait), or -1
    // when none is left (the run then winds down).
    void setScript(std::function<int()> step) { script_ = std::move(step); }
    // The wind-down closes and unloads only, clicking no button: a button may write, and a
    // script's run must write only what its steps did.
    void setQuietWindDown(bool quiet) { quietWindDown_ = quiet; }

    // Looked at every `every` events: the faults of the project as it stands (one line each).
    // A fault that shows up is told once, with the events that came before it.
    void setCheck(std::function<QStringList()> check, int every) {
        check_ = std::move(check);
        checkEvery_ = every;
    }

    // Sends `events` events, then closes what is left open until every wait they started has
    // ended (at most `windDownMs`). True when the run came back to its outermost loop. A run
    // whose waits still have not ended 15 s after that, or that lasts longer than
    // YRMA_MONKEY_LIMIT_S (570 s, below the test runner's limit), ends the process as a failure
    // with the last events: its nested waits cannot be left from inside.
    bool run(int events, int windDownMs = 120000);

    int sent() const { return sent_; }
    // Events sent while the window under test was on show, and roads taken by name.
    int sentOnWindow() const { return onWindow_; }
    QString roadsTaken() const;
    // What escaped a handler (an exception), each kind once with the events that led to it.
    const QStringList& escaped() const { return escaped_; }
    // The last events, oldest first, and the seed: what a failure prints.
    QString report() const;
    void note(const QString& line);

private:
    void tick();
    void oneEvent();
    void windDownStep();
    void sfuggita(const QString& what);
    int annidati() const;  // event loops running above the run's own
    QString stato() const;  // the modal window and the windows loaded, for a run that stays
    QWidget* targetWindow();
    QWidget* pickWidget(QWidget* window, bool textOnly);
    QString oddText();
    void click(QWidget* window, Action a);
    void drag(QWidget* window);
    void wheel(QWidget* window);
    void key(QWidget* window);
    void type(QWidget* window, bool paste);
    void closeWindow(QWidget* window);
    void driveModal(QWidget* modal);
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }

    std::mt19937 rng_;
    quint32 seed_;
    RandomAnswers dialogs_;
    std::function<QWidget*()> current_;
    std::function<void()> reopen_;
    std::function<bool(Action, QWidget*)> skip_;
    std::function<QStringList()> check_;
    int checkEvery_ = 0;
    std::function<int()> script_;
    bool quietWindDown_ = false;
    QStringList seen_;
    int windDownTurn_ = 0;
    int turnoModale_ = 0;  // the modal window's own turns: the others' go on where they were
    int baseLevel_ = 0;
    QStringList hints_;
    std::function<QStringList()> hintsFor_;
    struct Road {
        QString name;
        std::function<void()> go;
    };
    std::vector<Road> roads_;
    int roadPercent_ = 0;
    std::map<QString, int> roadCount_;
    int onWindow_ = 0;
    QStringList escaped_;
    int target_ = 0;
    int sent_ = 0;
    int depth_ = 0;
    bool windingDown_ = false;
    bool finished_ = false;
    qint64 windDownUntil_ = 0;
    QElapsedTimer inizio_;  // the run's start
    int windDownMs_ = 120000;
    bool stuck_ = false;
    bool nienteDaChiudere_ = false;
    QObject* context_ = nullptr;
};

// A weight drawn from a text and a number, the same in every process: Qt's own hash of a text
// is seeded anew at each start, so a pick made by it would differ from one run of a seed to the
// next.
quint64 peso(const QString& testo, quint32 numero);

// A name for a widget in the log: its window's name, then the widget's own (or its class and
// the nearest named parent's).
QString describe(const QWidget* w);

} // namespace monkey
