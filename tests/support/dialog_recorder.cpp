#include "support/dialog_recorder.h"

#include "support/app_state.h"

namespace testsupport {

int DialogRecorder::messageBox(const QString& prompt, int buttons, const QString& title) {
    messages_.append({prompt, buttons, title});
    // The whileShown callback runs before the queue is read, so an answer it enqueues is the
    // answer to this same box.
    if (whileShown_) duringModalWait(whileShown_);
    if (!answers_.isEmpty()) return answers_.dequeue();
    // Without a queued answer, the low three bits, which hold the button set, pick the first
    // button: vbYesNo gives vbYes and vbRetryCancel gives vbRetry.
    switch (buttons & 0x7) {
    case platform::vbAbortRetryIgnore: return platform::vbAbort;
    case platform::vbYesNoCancel:
    case platform::vbYesNo: return platform::vbYes;
    case platform::vbRetryCancel: return platform::vbRetry;
    default: return platform::vbOK;
    }
}

QString DialogRecorder::openFile(const platform::OpenFileRequest& request) {
    fileRequests_.append(request);
    if (whileShown_) duringModalWait(whileShown_);
    // With an empty queue the dialog counts as cancelled, and an empty path is returned.
    return files_.isEmpty() ? QString() : files_.dequeue();
}

QString DialogRecorder::saveFile(const platform::SaveFileRequest& request) {
    saveRequests_.append(request);
    if (whileShown_) duringModalWait(whileShown_);
    return saves_.isEmpty() ? QString() : saves_.dequeue();
}

std::optional<QString> DialogRecorder::inputBox(const platform::InputRequest& request) {
    inputRequests_.append(request);
    if (whileShown_) duringModalWait(whileShown_);
    return inputs_.isEmpty() ? std::nullopt : inputs_.dequeue();
}

} // namespace testsupport
