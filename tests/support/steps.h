#pragma once
// Steps of the installer taken while the program waits inside a handler.

#include "platform/form.h"

#include <QTimer>

#include <deque>
#include <functional>

namespace testsupport {

// A step's condition: a window of kind F loaded and on show.
template <class F>
bool inMostra() {
    const F* f = platform::Loaded<F>();
    return f && f->isVisible();
}

// What the installer does while the program waits inside a handler (the home window's opening
// waits until the module editor closes, the infrared window until the editor it opened closes):
// steps taken one after the other on a timer, each once its condition holds.
class Passi {
public:
    Passi() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { passo(); });
    }
    Passi& quando(std::function<bool()> condizione, std::function<void()> azione) {
        passi_.push_back({std::move(condizione), std::move(azione)});
        timer_.start();
        return *this;
    }
    bool finiti() const { return passi_.empty() && !inCorso_; }

private:
    struct Passo {
        std::function<bool()> condizione;
        std::function<void()> azione;
    };
    void passo() {
        if (inCorso_ || passi_.empty() || !passi_.front().condizione()) return;
        const Passo p = passi_.front();
        passi_.pop_front();
        inCorso_ = true;
        p.azione();
        inCorso_ = false;
        if (passi_.empty()) timer_.stop();
    }
    QTimer timer_;
    std::deque<Passo> passi_;
    bool inCorso_ = false;
};

} // namespace testsupport
