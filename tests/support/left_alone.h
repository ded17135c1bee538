#pragma once
// A window unloaded while one of its handlers waits on a box (a message, a question, an input
// box): the handler leaves the window alone once the box is gone. Seen from outside: the window
// is unloaded at the first box, its object outlives the handler (a handler that went on in a
// window released under it would run on freed memory: a crash, or a sanitizer report), the window
// is released by the events that follow, and nothing more is asked about it.

#include "platform/form.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Runs `act`, which makes a handler of `window` wait on boxes, and unloads the window while box
// number `box` is up (the ones before it answered as the recorder answers). `act` must not turn
// the event loop after the handler (a click or a key sent to a widget, or a call, does not).
inline void expectLeftAloneAfterItsBox(DialogRecorder& dialogs, platform::Form* window, const std::function<void()>& act,
                                       int box = 1) {
    const QPointer<platform::Form> w(window);
    ASSERT_TRUE(w && w->isLoaded());
    int boxes = 0;
    dialogs.whileShown([&] {
        if (++boxes == box && w) w->Unload();
    });
    act();
    dialogs.whileShown({});
    EXPECT_EQ(boxes, box) << "the boxes up to the window's unload, and none after it";
    ASSERT_FALSE(w.isNull()) << "the window was released while its handler still ran on it";
    EXPECT_FALSE(w->isLoaded());
    processEvents();
    EXPECT_TRUE(w.isNull()) << "released once its handler is over";
}

} // namespace testsupport
