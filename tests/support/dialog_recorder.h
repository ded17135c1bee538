#pragma once
// Stands in for the message boxes and the open-file and save-file dialogs: records what the
// program shows and answers as the test told it, so no test ever blocks on a modal dialog.

#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

namespace testsupport {

struct ShownMessage {
    QString prompt;
    int buttons = 0;
    QString title;
};

class DialogRecorder : public platform::DialogProvider {
public:
    DialogRecorder() { platform::setDialogProvider(this); }
    ~DialogRecorder() override { platform::setDialogProvider(nullptr); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    // Answers for the next message boxes, in order; without one, the box's first button.
    void answerNext(int result) { answers_.enqueue(result); }
    // Files for the next open-file dialogs, in order; without one, a cancel.
    void pickNext(const QString& path) { files_.enqueue(path); }
    // Paths for the next save-file dialogs, in order; without one, a cancel.
    void saveNext(const QString& path) { saves_.enqueue(path); }

    // Answers for the next input boxes, in order (nothing: a cancel); without one, a cancel.
    void typeNext(std::optional<QString> text) { inputs_.enqueue(std::move(text)); }

    // Runs inside every following message box and file dialog, before it answers, as an
    // event of the dialog's own event loop: what may happen while a real modal dialog waits
    // (timers tick, windows close). Empty to remove it.
    void whileShown(std::function<void()> f) { whileShown_ = std::move(f); }

    const QList<ShownMessage>& messages() const { return messages_; }
    const QList<platform::OpenFileRequest>& fileRequests() const { return fileRequests_; }
    const QList<platform::SaveFileRequest>& saveRequests() const { return saveRequests_; }
    const QList<platform::InputRequest>& inputRequests() const { return inputRequests_; }
    void clear() { messages_.clear(); fileRequests_.clear(); saveRequests_.clear(); inputRequests_.clear(); }

    int messageBox(const QString& prompt, int buttons, const QString& title) override;
    QString openFile(const platform::OpenFileRequest& request) override;
    QString saveFile(const platform::SaveFileRequest& request) override;
    std::optional<QString> inputBox(const platform::InputRequest& request) override;

private:
    QQueue<int> answers_;
    QQueue<QString> files_;
    QQueue<QString> saves_;
    QQueue<std::optional<QString>> inputs_;
    QList<platform::InputRequest> inputRequests_;
    QList<ShownMessage> messages_;
    QList<platform::OpenFileRequest> fileRequests_;
    QList<platform::SaveFileRequest> saveRequests_;
    std::function<void()> whileShown_;
};

} // namespace testsupport
