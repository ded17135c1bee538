/*
 * Keeps the list that each new RecordingVoice copies as its installed voices, and creates such
 * voices.
 */
#include "support/recording_voice.h"

namespace testsupport {

QStringList& RecordingVoice::installed() {
    static QStringList names;
    return names;
}

std::unique_ptr<platform::Voice> RecordingVoice::create() { return std::make_unique<RecordingVoice>(); }

} // namespace testsupport
