#pragma once
// A voice that records what it was told instead of speaking.

#include "platform/voice.h"

#include <QStringList>

namespace testsupport {

class RecordingVoice : public platform::Voice {
public:
    // The voices the next RecordingVoice will report as installed.
    static QStringList& installed();
    static std::unique_ptr<platform::Voice> create();

    QStringList descriptions() const override { return names_; }
    void selectVoice(int index) override { selected = index; }
    void speak(const QString& text) override { spoken << text; }
    bool isSpeaking() const override { return speaking; }

    int selected = -1;
    bool speaking = false;  // what isSpeaking() answers
    QStringList spoken;

private:
    QStringList names_ = installed();
};

} // namespace testsupport
