#pragma once
// Windows of the program, with the life cycle every window follows: it is loaded (created and
// its Form_Load run) once, shown and hidden any number of times, and unloaded (asked through
// Form_QueryUnload, then Form_Unload, then released). Each window class has one instance,
// reached with Load<T>() and Loaded<T>().

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

// Why a window is being closed, as Form_QueryUnload is told.
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

// Sizes in the windows' design unit: 15 twips to the pixel (96 dpi).
constexpr int kTwipsPerPixel = 15;
int tw(double twips);           // twips -> pixels, rounded
double toTwips(int pixels);     // pixels -> twips
void placeTwips(QWidget* w, double left, double top, double width, double height);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }

    // Unloads the window as the program's own code asks it. False when the window refused.
    bool Unload();
    bool isLoaded() const { return loaded_; }
    // True while its Form_Load runs, waits in it included.
    bool isLoading() const { return loading_; }

    // Left/Top/Width/Height of the window in twips.
    double Left() const;
    double Top() const;
    void Move(double left, double top);

    // Every window loaded at this moment, in load order.
    static QList<Form*> loadedForms();

    // The control with this object name (for example "Label1(0)"), or nullptr.
    template <class W = QWidget>
    W* control(const QString& name) const { return findChild<W*>(name); }

    // Called by Load<T>(): remembers how to clear the instance slot and runs Form_Load.
    using SlotClearer = void (*)(Form*);
    void runLoad(SlotClearer clearSlot);

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class FormGuard;
    bool unload(int mode);
    SlotClearer clearSlot_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false;
    int guards_ = 0;              // FormGuards held by handlers of this window now running
    bool releasePending_ = false; // unloaded while one was held: released when the last one ends
};

// Held by a handler of a window for as long as it runs, whenever it waits: waitMs and the waits
// built on it, a modal window or message box, a loop until a shared flag changes. Window events
// go on during such a wait, and one of them may unload the window (the installer closes it, a
// timer, another window). While any guard of the window is held the window object stays
// (hidden, unloaded) instead of being released under the waiting handler; after each wait the
// handler asks the guard whether its window is still loaded and, when it is not, ends without
// touching its controls. The window is released once the last guard is dropped. Guards nest: a
// routine of the window that waits holds its own, as does the handler that called it.
//
//     void Finestra::Command1_Click() {
//         const platform::FormGuard finestra(this);
//         ...wait...
//         if (!finestra) return;
class FormGuard {
public:
    explicit FormGuard(Form* form);
    ~FormGuard();
    FormGuard(const FormGuard&) = delete;
    FormGuard& operator=(const FormGuard&) = delete;

    // True while the window is loaded; false once it was unloaded, or destroyed outright.
    bool loaded() const { return form_ && form_->isLoaded(); }
    explicit operator bool() const { return loaded(); }

private:
    QPointer<Form> form_;
};

template <class T>
T*& instanceSlot() {
    static T* instance = nullptr;
    return instance;
}

// The loaded instance of a window class, or nullptr.
template <class T>
T* Loaded() {
    return instanceSlot<T>();
}

// Loads the window when it is not loaded (running its Form_Load) and returns it. A load may
// wait (a message, a question, a bus exchange, another window), events going on meanwhile, and
// one of them may unload the window before its load is over: then Load returns nullptr, and the
// opener goes on as if the window had been closed at once (the modal shows take nullptr so).
// Asked again while its load still runs, it returns the window being loaded.
template <class T>
T* Load() {
    T*& slot = instanceSlot<T>();
    if (slot) return slot;
    T* w = new T();
    slot = w;
    // Kept, hidden, until the load is over even when unloaded during it.
    const FormGuard caricamento(w);
    w->runLoad([](Form* f) {
        T*& s = instanceSlot<T>();
        if (s == f) s = nullptr;
    });
    return caricamento ? w : nullptr;
}

// Unloads the window when it is loaded. False when it refused.
template <class T>
bool Unload() {
    T* w = instanceSlot<T>();
    return w ? w->Unload() : true;
}

// Called when the last loaded window is gone: the run ends.
void setRunEndedHandler(void (*handler)());
bool runEnded();
void resetRunEnded();

} // namespace platform
