#include "monkey/monkey.h"

#include "platform/form.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_SANITIZER 1
#endif

namespace monkey {

namespace {

// The last events, kept where a dying process can still print them: a sanitizer report, a
// signal or an exception nobody caught ends the process before any test can fail.
constexpr size_t kKept = 40;
std::array<std::string, kKept> ultimi;
size_t prossimo = 0;
size_t annotati = 0;
std::string intestazione;

void scrivi(const std::string& s) {
    const char* p = s.data();
    size_t n = s.size();
    while (n > 0) {
        const ssize_t w = ::write(STDERR_FILENO, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void stampaUltimi() {
    scrivi("\n" + intestazione + "\n");
    const size_t quanti = std::min(annotati, kKept);
    for (size_t i = 0; i < quanti; ++i) scrivi("  " + ultimi[(prossimo + kKept - quanti + i) % kKept] + "\n");
}

void allaMorte(int sig) {
    stampaUltimi();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::terminate_handler terminazionePrecedente = nullptr;
void allaTerminazione() {
    scrivi("\nmonkey: an exception left the event loop\n");
    stampaUltimi();
    if (terminazionePrecedente) terminazionePrecedente();
    std::abort();
}

void installaStampaAllaMorte() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
#ifdef MONKEY_SANITIZER
    __sanitizer_set_death_callback(stampaUltimi);
#endif
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        // Under the sanitizers their own handlers report and the death callback prints.
#ifdef MONKEY_SANITIZER
        if (sig != SIGABRT) continue;
#endif
        std::signal(sig, allaMorte);
    }
    terminazionePrecedente = std::set_terminate(allaTerminazione);
}

// A run that cannot end fails here, with the last events, instead of hanging until the test
// runner's own time limit: the nested waits it is stuck in cannot be left from inside.
[[noreturn]] void finisciBloccato(const std::string& perche) {
    scrivi("\nmonkey: FAILED: " + perche + "\n");
    stampaUltimi();
    std::_Exit(1);
}

// The window thread's stack, printed by the thread itself when the watchdog signals it: a run
// stuck outside the event loop (a blocking call) says where, also in a log of a machine nobody
// can attach a debugger to.
pthread_t filoFinestre;
std::atomic<bool> pilaStampata{false};
void stampaPila(int) {
    void* indirizzi[64];
    const int n = backtrace(indirizzi, 64);
    scrivi("\nmonkey: the window thread's stack:\n");
    backtrace_symbols_fd(indirizzi, n, STDERR_FILENO);
    pilaStampata = true;
}

// Ends the process when a run outlives `limite` (the main thread stuck outside the event loop,
// or a wait that never ends): set below the test runner's time limit.
class Guardiano {
public:
    explicit Guardiano(std::chrono::seconds limite) {
        thread_ = std::thread([this, limite] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!cv_.wait_for(lock, limite, [this] { return finito_; })) {
                std::signal(SIGUSR2, stampaPila);
                pthread_kill(filoFinestre, SIGUSR2);
                for (int i = 0; i < 50 && !pilaStampata; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                finisciBloccato("the run did not end within " + std::to_string(limite.count()) +
                                " s (YRMA_MONKEY_LIMIT_S); the window thread's stack is above");
            }
        });
    }
    ~Guardiano() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finito_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Guardiano(const Guardiano&) = delete;
    Guardiano& operator=(const Guardiano&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool finito_ = false;
    std::thread thread_;
};

QString testoStrano(int i) {
    static const QStringList testi = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("\""),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("\\"),
        QStringLiteral("'; DELETE FROM attive; --"),
        QStringLiteral("\" OR 1=1 --"),
        QStringLiteral("0000"),
        QStringLiteral("FFFF"),
        QStringLiteral("ffffff"),
        QStringLiteral("-1"),
        QStringLiteral("0"),
        QStringLiteral("255"),
        QStringLiteral("256"),
        QStringLiteral("65535"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("1e308"),
        QStringLiteral("NaN"),
        QStringLiteral("3,5"),
        QStringLiteral("3.5"),
        QStringLiteral("12:60"),
        QString::fromUtf8("\u20ac"),
        QString::fromUtf8("\u00c0\u00c9\u00ce\u00f5\u00fc\u00df"),
        QString::fromUtf8("\u6f22\u5b57"),
        QString::fromUtf8("\U0001F600"),
        QString::fromUtf8("\u00a0\u200b"),
        QString::fromUtf8("Z\u0308\u0324"),
        QStringLiteral("a\tb"),
        QString(QChar(1)) + QChar(2) + QChar(27),
        QStringLiteral("  davanti"),
        QStringLiteral("dietro  "),
        QString(300, QLatin1Char('W')),
        QString(70, QLatin1Char('9')),
        QStringLiteral("005111/3"),
        QStringLiteral("Pg"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("%1 %2 %n"),
        QStringLiteral("NULL"),
        QStringLiteral(",;:|"),
        QStringLiteral("\r"),
        QStringLiteral("Cucina\r"),
        QStringLiteral("../../x"),
        QStringLiteral("/tmp"),
    };
    return testi[i % testi.size()];
}

struct Tasto {
    Qt::Key key;
    const char* nome;
};
const Tasto kTasti[] = {
    {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},     {Qt::Key_Escape, "Escape"},     {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Delete, "Delete"}, {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},     {Qt::Key_Left, "Left"},       {Qt::Key_Right, "Right"},       {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Home, "Home"},   {Qt::Key_End, "End"},           {Qt::Key_Space, "Space"},
    {Qt::Key_F1, "F1"},         {Qt::Key_F4, "F4"},           {Qt::Key_F5, "F5"},             {Qt::Key_A, "A"},
    {Qt::Key_Z, "Z"},           {Qt::Key_0, "0"},             {Qt::Key_9, "9"},               {Qt::Key_Minus, "-"},
};

bool accettaTesto(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* c = qobject_cast<const QComboBox*>(w);
    return c && c->isEditable();
}

QPoint puntoIn(const QWidget* w, std::mt19937& rng) {
    const int larghezza = std::max(1, w->width());
    const int altezza = std::max(1, w->height());
    return {std::uniform_int_distribution<int>(0, larghezza - 1)(rng), std::uniform_int_distribution<int>(0, altezza - 1)(rng)};
}

// The widget a real press at `pos` in `w` would reach: the deepest child there.
QWidget* colpito(QWidget* w, QPoint& pos) {
    QWidget* c = w->childAt(pos);
    if (!c) return w;
    pos = c->mapFrom(w, pos);
    return c;
}

QString punto(QPoint p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); }

QString breve(const QString& t) {
    QString s = t.left(40);
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    if (t.size() > 40) s += QStringLiteral("...(%1)").arg(t.size());
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

Settings settingsFor(const QString& window, int defaultEvents) {
    Settings s;
    const QByteArray seed = qgetenv("YRMA_MONKEY_SEED");
    bool ok = false;
    s.seed = seed.toUInt(&ok);
    if (!ok) {
        if (seed == "random") s.seed = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() ^ (::getpid() << 16));
        else s.seed = static_cast<quint32>(peso(window, 0) % 1000000u);
    }
    const int events = qEnvironmentVariableIntValue("YRMA_MONKEY_EVENTS", &ok);
    s.events = ok && events > 0 ? events : defaultEvents;
    return s;
}

quint64 peso(const QString& testo, quint32 numero) {
    // FNV-1a over the number, then the text's UTF-16 code units.
    quint64 h = 14695981039346656037ull;
    const auto mescola = [&h](quint32 v, int byte) {
        for (int b = 0; b < byte; ++b, v >>= 8) h = (h ^ (v & 0xffu)) * 1099511628211ull;
    };
    mescola(numero, 4);
    for (const QChar c : testo) mescola(c.unicode(), 2);
    return h;
}

QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    const QWidget* win = w->window();
    QString nome = w->objectName();
    if (nome.isEmpty()) {
        nome = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget* p = w->parentWidget(); p && p != win; p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                nome = p->objectName() + QStringLiteral(">") + nome;
                break;
            }
    }
    if (w == win) return nome;
    const QString finestra = win->objectName().isEmpty() ? QString::fromLatin1(win->metaObject()->className()) : win->objectName();
    return finestra + QLatin1Char('/') + nome;
}

// Answers.

int RandomAnswers::messageBox(const QString& prompt, int buttons, const QString& title) {
    QList<int> possibili;
    switch (buttons & 0x7) {
    case platform::vbOKCancel: possibili = {platform::vbOK, platform::vbCancel}; break;
    case platform::vbAbortRetryIgnore: possibili = {platform::vbAbort, platform::vbRetry, platform::vbIgnore}; break;
    case platform::vbYesNoCancel: possibili = {platform::vbYes, platform::vbNo, platform::vbCancel}; break;
    case platform::vbYesNo: possibili = {platform::vbYes, platform::vbNo}; break;
    case platform::vbRetryCancel: possibili = {platform::vbRetry, platform::vbCancel}; break;
    default: possibili = {platform::vbOK}; break;
    }
    const int risposta = first_ ? possibili.front() : possibili[std::uniform_int_distribution<int>(0, static_cast<int>(possibili.size()) - 1)(rng_)];
    answerNext(risposta);
    note_(QStringLiteral("message box %1 answered %2").arg(breve(prompt)).arg(risposta));
    return DialogRecorder::messageBox(prompt, buttons, title);
}

QString RandomAnswers::openFile(const platform::OpenFileRequest& request) {
    const QStringList offerti = files_ ? files_() : QStringList();
    const int scelta = std::uniform_int_distribution<int>(0, static_cast<int>(offerti.size()) + 1)(rng_);
    QString file;  // 0: cancel
    if (!preset_.isEmpty()) file = std::exchange(preset_, QString());
    else if (first_) file.clear();
    else if (scelta == 1) file = QDir::tempPath() + QStringLiteral("/nessuno/non c'\u00e8.KRJ");
    else if (scelta >= 2) file = offerti[scelta - 2];
    if (!file.isEmpty()) pickNext(file);
    note_(QStringLiteral("open-file dialog answered %1").arg(breve(file)));
    return DialogRecorder::openFile(request);
}

QString RandomAnswers::saveFile(const platform::SaveFileRequest& request) {
    QString file;
    switch (first_ ? 0 : std::uniform_int_distribution<int>(0, 3)(rng_)) {
    case 0: break;  // cancel
    case 1: file = saveFolder_ + QStringLiteral("/salvato ") + QString::number(rng_() % 1000) + QStringLiteral(".pdf"); break;
    case 2: file = saveFolder_ + QStringLiteral("/") + request.fileName; break;
    default: file = saveFolder_ + QStringLiteral("/manca/dentro.pdf"); break;
    }
    if (!file.isEmpty()) saveNext(file);
    note_(QStringLiteral("save-file dialog answered %1").arg(breve(file)));
    return DialogRecorder::saveFile(request);
}

std::optional<QString> RandomAnswers::inputBox(const platform::InputRequest& request) {
    // Half of the answers are the ones offered (a port that is there), when there are some.
    std::optional<QString> risposta;  // 0: cancel
    const int scelta = first_ ? 1 : std::uniform_int_distribution<int>(0, 5)(rng_);
    if (scelta == 1 || (scelta >= 3 && inputs_.isEmpty())) risposta = request.defaultText;
    else if (scelta == 2) risposta = testoStrano(static_cast<int>(rng_() % 1000));
    else if (scelta >= 3) risposta = inputs_[std::uniform_int_distribution<int>(0, static_cast<int>(inputs_.size()) - 1)(rng_)];
    typeNext(risposta);
    note_(QStringLiteral("input box %1 answered %2").arg(breve(request.prompt), risposta ? breve(*risposta) : QStringLiteral("cancel")));
    return DialogRecorder::inputBox(request);
}

// The run.

Monkey::Monkey(quint32 seed)
    : rng_(seed), seed_(seed), dialogs_(rng_, [this](const QString& l) { note(l); }), context_(new QObject) {
    installaStampaAllaMorte();
    intestazione = QStringLiteral("monkey: seed %1 (YRMA_MONKEY_SEED=%1 repeats it); the last events:").arg(seed).toStdString();
    prossimo = annotati = 0;
    dialogs_.saveIn(QDir::tempPath());
}

Monkey::~Monkey() { delete context_; }

void Monkey::setWindow(std::function<QWidget*()> current, std::function<void()> reopen) {
    current_ = std::move(current);
    reopen_ = std::move(reopen);
}

void Monkey::note(const QString& line) {
    // The seconds since the run began: a run that ends by its time limit shows where the time went.
    ultimi[prossimo] = QStringLiteral("%1s #%2 %3").arg(inizio_.isValid() ? inizio_.elapsed() / 1000.0 : 0.0, 0, 'f', 1).arg(sent_).arg(line).toStdString();
    static const bool traccia = qEnvironmentVariableIsSet("YRMA_MONKEY_TRACE");
    if (traccia) scrivi(QStringLiteral("%1 L%2 %3\n").arg(QDateTime::currentMSecsSinceEpoch() % 1000000).arg(annidati()).arg(QString::fromStdString(ultimi[prossimo])).toStdString());
    prossimo = (prossimo + 1) % kKept;
    ++annotati;
}

QString Monkey::roadsTaken() const {
    QStringList l;
    for (const auto& [name, n] : roadCount_) l << QStringLiteral("%1 x%2").arg(name).arg(n);
    return l.join(QStringLiteral(", "));
}

QString Monkey::report() const {
    QString r = QString::fromStdString(intestazione);
    const size_t quanti = std::min(annotati, kKept);
    for (size_t i = 0; i < quanti; ++i)
        r += QStringLiteral("\n  ") + QString::fromStdString(ultimi[(prossimo + kKept - quanti + i) % kKept]);
    return r;
}

bool Monkey::run(int events, int windDownMs) {
    target_ = events;
    sent_ = 0;
    windingDown_ = finished_ = stuck_ = false;
    windDownUntil_ = 0;
    inizio_.start();
    QEventLoop outer;
    QElapsedTimer clock;
    clock.start();
    // Events of the program's own (a window's timer) may wait too: the run is back only when no
    // loop is left above this one.
    baseLevel_ = QThread::currentThread()->loopLevel() + 1;
    QTimer::singleShot(0, context_, [this] { tick(); });
    // The outermost loop: ticks end it once the run is over and every wait has come back here.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &outer, [&] {
        if (!finished_) return;
        if (annidati() == 0 && depth_ == 0) {
            outer.quit();
            return;
        }
        // A timer of the program began a wait after the last tick had ended the run (the home
        // window's entry timer opening an editor): the wind-down goes on until it has come back,
        // or nothing would ever close that editor.
        if (depth_ == 0) {
            finished_ = false;
            note(QStringLiteral("a wait began after the run had ended: winding down again"));
            QTimer::singleShot(0, context_, [this] { tick(); });
        }
    });
    check.start(20);
    windDownMs_ = windDownMs;
    bool ok = false;
    const int limite = qEnvironmentVariableIntValue("YRMA_MONKEY_LIMIT_S", &ok);
    filoFinestre = pthread_self();
    const Guardiano guardiano(std::chrono::seconds(ok && limite > 0 ? limite : 570));
    // A quit asked while a program timer was beginning a wait in the same pass of the loop takes
    // effect only once that wait is over, and the wind-down it needed has taken the run up again:
    // the loop goes on until the run is over for good.
    do
        outer.exec();
    while (!finished_ && !stuck_);
    // Back here, so no wait of the run is left; a run that had to be stopped says so itself.
    return finished_ && !stuck_;
}

QString Monkey::stato() const {
    QStringList caricate;
    for (platform::Form* f : platform::Form::loadedForms())
        caricate << f->objectName() + (f->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    return QStringLiteral("modal window: %1; loaded windows: %2")
        .arg(describe(QApplication::activeModalWidget()), caricate.isEmpty() ? QStringLiteral("none") : caricate.join(QStringLiteral(", ")));
}

int Monkey::annidati() const { return QThread::currentThread()->loopLevel() - baseLevel_; }

void Monkey::tick() {
    if (finished_) return;
    if (sent_ >= target_) {
        if (!windingDown_) {
            windingDown_ = true;
            windDownUntil_ = QDateTime::currentMSecsSinceEpoch() + windDownMs_;
            note(QStringLiteral("winding down"));
        }
        // No tick below this one either: a tick can run inside another event's own event
        // processing (the pause's wait, which adds no event loop), and a wait may still start
        // there once this one returns (a timer of the program firing in the pause) with no tick
        // left to end it.
        if (annidati() == 0 && depth_ == 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
            finished_ = true;
            return;
        }
        const qint64 ora = QDateTime::currentMSecsSinceEpoch();
        if (ora > windDownUntil_ && !stuck_) {
            // Said now: a wait that never ends keeps the test from ever failing by itself.
            stuck_ = true;
            escaped_ << QStringLiteral("the waits the run started did not end after its windows were closed");
            note(QStringLiteral("STUCK in %1 nested waits; %2").arg(annidati()).arg(stato()));
            stampaUltimi();
        }
        // A little longer for the last answers to take effect, then the run fails as it stands.
        if (stuck_ && ora > windDownUntil_ + 15000)
            finisciBloccato(QStringLiteral("the run did not come back from %1 nested waits after its windows were closed; %2")
                                .arg(annidati())
                                .arg(stato())
                                .toStdString());
        QTimer::singleShot(20, context_, [this] { tick(); });
        ++depth_;
        windDownStep();
        --depth_;
        return;
    }
    // The next tick first, so that it comes inside whatever wait this event starts.
    QTimer::singleShot(1, context_, [this] { tick(); });
    if (check_ && checkEvery_ > 0 && sent_ % checkEvery_ == 0) {
        for (const QString& f : check_())
            if (!seen_.contains(f)) {
                seen_ << f;
                escaped_ << QStringLiteral("project fault: ") + f + QLatin1Char('\n') + report();
            }
    }
    if (script_) {
        ++depth_;
        int passo = -1;
        try {
            passo = script_();
        } catch (const std::exception& e) {
            sfuggita(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            sfuggita(QStringLiteral("an exception of no standard kind"));
        }
        --depth_;
        if (passo > 0) ++sent_;
        else if (passo < 0) target_ = sent_;
        return;
    }
    ++sent_;
    ++depth_;
    try {
        // Deep inside nested waits the installer closes things rather than opening more.
        if (annidati() > 12) windDownStep();
        else oneEvent();
    } catch (const std::exception& e) {
        sfuggita(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        sfuggita(QStringLiteral("an exception of no standard kind"));
    }
    --depth_;
}

void Monkey::sfuggita(const QString& what) {
    note(QStringLiteral("EXCEPTION %1").arg(what));
    // Each kind once, with the events that led to it the first time.
    for (const QString& e : escaped_)
        if (e.startsWith(what + QLatin1Char('\n'))) return;
    escaped_ << what + QLatin1Char('\n') + report();
}

QWidget* Monkey::targetWindow() {
    QWidget* under = current_ ? current_() : nullptr;
    if (under && under->isVisible()) ++onWindow_;
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (!under && reopen_ && chance(25)) {
        note(QStringLiteral("reopen the window under test"));
        reopen_();
        under = current_ ? current_() : nullptr;
    }
    if (under && under->isVisible() && chance(80)) return under;
    QList<QWidget*> finestre;
    for (platform::Form* f : platform::Form::loadedForms())
        if (f->isVisible()) finestre << f;
    if (finestre.isEmpty()) return under && under->isVisible() ? under : nullptr;
    return finestre[pick(static_cast<int>(finestre.size()))];
}

QWidget* Monkey::pickWidget(QWidget* window, bool textOnly) {
    QList<QWidget*> candidati;
    if (!textOnly || accettaTesto(window)) candidati << window;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (textOnly && !accettaTesto(w)) continue;
        candidati << w;
    }
    if (candidati.isEmpty()) return nullptr;
    return candidati[pick(static_cast<int>(candidati.size()))];
}

void Monkey::oneEvent() {
    QWidget* window = targetWindow();
    if (!window) {
        note(QStringLiteral("nothing on show"));
        return;
    }
    if (QApplication::activePopupWidget() == window || (window->windowModality() != Qt::NonModal && chance(15))) {
        driveModal(window);
        return;
    }
    if (!roads_.empty() && chance(roadPercent_)) {
        const Road& r = roads_[static_cast<size_t>(pick(static_cast<int>(roads_.size())))];
        note(QStringLiteral("road: %1").arg(r.name));
        ++roadCount_[r.name];
        r.go();
        return;
    }
    const int r = pick(100);
    if (r < 30) click(window, Action::Click);
    else if (r < 34) click(window, Action::RightClick);
    else if (r < 42) click(window, Action::DoubleClick);
    else if (r < 50) drag(window);
    else if (r < 57) wheel(window);
    else if (r < 75) key(window);
    else if (r < 90) type(window, false);
    else if (r < 97) type(window, true);
    else if (r < 99) {
        // A second tick of patience: what a timer of the window does meanwhile.
        note(QStringLiteral("pause"));
        QTest::qWait(pick(200));
    } else closeWindow(window);
}

void Monkey::driveModal(QWidget* modal) {
    const QPointer<QWidget> m = modal;
    const int r = pick(10);
    if (r < 3) {
        const Qt::Key k = r == 0 ? Qt::Key_Escape : r == 1 ? Qt::Key_Return : Qt::Key_Down;
        QWidget* to = QApplication::focusWidget() && modal->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : modal;
        note(QStringLiteral("key %1 on %2").arg(QLatin1String(r == 0 ? "Escape" : r == 1 ? "Return" : "Down"), describe(to)));
        QTest::keyClick(to, k);
    } else if (r < 8) {
        click(modal, Action::Click);
    } else if (m && m->isWindow() && !qobject_cast<QWidget*>(QApplication::activePopupWidget())) {
        closeWindow(modal);
    } else if (m) {
        note(QStringLiteral("key Escape on %1").arg(describe(m)));
        QTest::keyClick(m, Qt::Key_Escape);
    }
}

void Monkey::click(QWidget* window, Action a) {
    QWidget* w = chance(60) ? pickWidget(window, false) : window;
    if (!w) w = window;
    QPoint pos = puntoIn(w, rng_);
    if (w == window) pos = puntoIn(window, rng_);
    QWidget* hit = colpito(w, pos);
    if (skip_ && skip_(a, hit)) return;
    const QPointer<QWidget> g = hit;
    const Qt::MouseButton button = a == Action::RightClick ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers mods = chance(10) ? Qt::ShiftModifier : chance(5) ? Qt::ControlModifier : Qt::NoModifier;
    const char* nome = a == Action::RightClick ? "right click" : a == Action::DoubleClick ? "double click" : "click";
    note(QStringLiteral("%1 %2 %3").arg(QLatin1String(nome), describe(hit), punto(pos)));
    QTest::mousePress(hit, button, mods, pos);
    if (!g) return;
    QTest::mouseRelease(hit, button, mods, pos);
    if (a != Action::DoubleClick || !g) return;
    QMouseEvent doppio(QEvent::MouseButtonDblClick, pos, hit->mapToGlobal(pos), button, button, mods);
    QApplication::sendEvent(hit, &doppio);
    if (!g) return;
    QTest::mouseRelease(hit, button, mods, pos);
}

void Monkey::drag(QWidget* window) {
    QWidget* from = pickWidget(window, false);
    QWidget* to = pickWidget(window, false);
    if (!from || !to) return;
    QPoint start = puntoIn(from, rng_);
    QWidget* hit = colpito(from, start);
    if (skip_ && skip_(Action::Drag, hit)) return;
    const QPoint end = hit->mapFromGlobal(to->mapToGlobal(puntoIn(to, rng_)));
    note(QStringLiteral("drag %1 %2 to %3 over %4").arg(describe(hit), punto(start), punto(end), describe(to)));
    const QPointer<QWidget> g = hit;
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, start);
    const int passi = 2 + pick(4);
    for (int i = 1; i <= passi && g; ++i) QTest::mouseMove(hit, start + (end - start) * i / passi);
    if (g) QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, end);
    else if (QWidget* w = current_ ? current_() : nullptr) QTest::mouseRelease(w, Qt::LeftButton);  // the button goes up all the same
}

void Monkey::wheel(QWidget* window) {
    QWidget* w = pickWidget(window, false);
    if (!w) return;
    QPoint pos = puntoIn(w, rng_);
    QWidget* hit = colpito(w, pos);
    if (skip_ && skip_(Action::Wheel, hit)) return;
    const int scatti = (chance(50) ? 1 : -1) * (1 + pick(3));
    note(QStringLiteral("wheel %1 %2 %3").arg(describe(hit), punto(pos)).arg(scatti));
    QWheelEvent e(QPointF(pos), QPointF(hit->mapToGlobal(pos)), QPoint(), QPoint(0, 120 * scatti), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(hit, &e);
}

void Monkey::key(QWidget* window) {
    QWidget* to = QApplication::focusWidget();
    if (!to || (to != window && !window->isAncestorOf(to)) || chance(30)) to = pickWidget(window, false);
    if (!to) return;
    if (skip_ && skip_(Action::Key, to)) return;
    const Tasto& t = kTasti[pick(static_cast<int>(std::size(kTasti)))];
    const Qt::KeyboardModifiers mods = chance(8) ? Qt::ShiftModifier : chance(6) ? Qt::ControlModifier : chance(3) ? Qt::AltModifier : Qt::NoModifier;
    note(QStringLiteral("key %1%2 on %3").arg(mods == Qt::NoModifier ? QString() : QStringLiteral("mod+"), QLatin1String(t.nome), describe(to)));
    const QPointer<QWidget> g = to;
    QTest::keyPress(to, t.key, mods);
    if (g) QTest::keyRelease(to, t.key, mods);
}

QString Monkey::oddText() {
    const QStringList hints = hintsFor_ ? hintsFor_() : hints_;
    if (!hints.isEmpty() && chance(35)) {
        QString h = hints[pick(static_cast<int>(hints.size()))];
        if (chance(30)) h += QStringLiteral("\r");
        return h;
    }
    if (chance(15)) {
        // A number typed in hexadecimal, as module numbers are.
        QString n;
        for (int i = 0, len = 1 + pick(8); i < len; ++i) n += QStringLiteral("0123456789ABCDEFabcdef")[pick(22)];
        return n;
    }
    return testoStrano(pick(1000));
}

void Monkey::type(QWidget* window, bool paste) {
    QWidget* box = pickWidget(window, true);
    if (!box) {
        key(window);
        return;
    }
    if (skip_ && skip_(paste ? Action::Paste : Action::Type, box)) return;
    const QString text = oddText();
    const QPointer<QWidget> g = box;
    note(QStringLiteral("%1 %2 into %3").arg(QLatin1String(paste ? "paste" : "type"), breve(text), describe(box)));
    // Into the box as a person gets there: a click on it first.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    if (!g) return;
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    if (!g) return;
    QWidget* to = QApplication::focusWidget() && box->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : box;
    const QPointer<QWidget> dove = to;
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(to, &press);
        if (!dove) return;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(to, &release);
        return;
    }
    for (const QChar c : text) {
        if (!dove) return;
        const bool enter = c == QLatin1Char('\r');
        const int k = enter ? Qt::Key_Return : (c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown));
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        if (!dove) return;
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &release);
    }
}

void Monkey::closeWindow(QWidget* window) {
    if (skip_ && skip_(Action::Close, window)) return;
    note(QStringLiteral("close %1").arg(describe(window)));
    window->close();
}

void Monkey::windDownStep() {
    if (QWidget* p = QApplication::activePopupWidget()) {
        note(QStringLiteral("wind down: key Escape on %1").arg(describe(p)));
        QTest::keyClick(p, Qt::Key_Escape);
        return;
    }
    // A modal window first: everything else waits for it. Its question answered through one of its
    // buttons (the common popup's, shown with no close box), or closed, or unloaded.
    if (QWidget* m = QApplication::activeModalWidget()) {
        const int passo = (turnoModale_++ % 3) + (quietWindDown_ ? 1 : 0);
        QList<QAbstractButton*> risposte;
        for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !(skip_ && skip_(Action::Click, b))) risposte << b;
        if (passo == 0 && !risposte.isEmpty()) {
            QAbstractButton* b = risposte[pick(static_cast<int>(risposte.size()))];
            note(QStringLiteral("wind down: answer %1").arg(describe(b)));
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (auto* f = qobject_cast<platform::Form*>(m); f && passo == 2) {
            note(QStringLiteral("wind down: unload modal %1").arg(describe(f)));
            f->Unload();
        } else {
            note(QStringLiteral("wind down: close modal %1").arg(describe(m)));
            m->close();
        }
        return;
    }
    // The windows on show in turn, the one loaded last first (the others may wait for it): closed
    // as the window system closes them, or by their own way out (a window without a close box).
    QList<platform::Form*> forms;
    // Hidden ones too (but the main frame, which holds the project): a wait may be for one.
    for (platform::Form* f : platform::Form::loadedForms())
        if ((f->isVisible() || f->parentWidget() == nullptr) && !(skip_ && skip_(Action::Close, f)) &&
            QString::fromLatin1(f->metaObject()->className()) != QLatin1String("shell::MDIForm1"))
            forms.prepend(f);
    if (forms.isEmpty()) {
        // Nothing left to close, and still a wait: said once, for the log of a run that stays.
        if (!nienteDaChiudere_) note(QStringLiteral("wind down: nothing left to close, %1 nested waits; %2").arg(annidati()).arg(stato()));
        nienteDaChiudere_ = true;
        return;
    }
    nienteDaChiudere_ = false;
    platform::Form* f = forms[(windDownTurn_ / 3) % forms.size()];
    const int passo = windDownTurn_ % 3;
    ++windDownTurn_;
    if (passo == 2 && !quietWindDown_) {
        // A window may wait for the installer to go on (a button that answers its question). A
        // check box answers none: toggled, it only changes what the waiting work does (the
        // programming window's LAN option lengthens every wait of a run).
        QList<QAbstractButton*> bottoni;
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !(skip_ && skip_(Action::Click, b))) bottoni << b;
        if (bottoni.isEmpty()) return;
        QAbstractButton* b = bottoni[pick(static_cast<int>(bottoni.size()))];
        note(QStringLiteral("wind down: click %1").arg(describe(b)));
        QTest::mouseClick(b, Qt::LeftButton);
        return;
    }
    const bool proprio = passo == 1;
    note(QStringLiteral("wind down: %1 %2").arg(QLatin1String(proprio ? "unload" : "close"), describe(f)));
    if (proprio) f->Unload();
    else f->close();
}

} // namespace monkey
