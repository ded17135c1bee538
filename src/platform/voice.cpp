/*
 * Adapts Qt's text-to-speech to the Voice interface and holds the factory createVoice calls. The
 * voice list is read once when the voice is built, so selectVoice indices and descriptions refer
 * to that list.
 */
#include "platform/voice.h"

#include <QTextToSpeech>
#include <QVoice>

namespace platform {

namespace {

class QtVoice final : public Voice {
public:
    explicit QtVoice(std::unique_ptr<QTextToSpeech> engine) : engine_(std::move(engine)) {
        voices_ = engine_->availableVoices();
    }
    QStringList descriptions() const override {
        QStringList names;
        for (const QVoice& v : voices_) names << v.name();
        return names;
    }
    // An index outside the list is ignored and the current voice stays.
    void selectVoice(int index) override {
        if (index >= 0 && index < voices_.size()) engine_->setVoice(voices_.at(index));
    }
    void speak(const QString& text) override { engine_->say(text); }
    bool isSpeaking() const override { return engine_->state() == QTextToSpeech::Speaking; }

private:
    std::unique_ptr<QTextToSpeech> engine_;
    QList<QVoice> voices_;
};

std::unique_ptr<Voice> qtVoice() {
    // No engine, or one that starts in its error state, yields nullptr, meaning the program stays
    // silent.
    if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
    auto engine = std::make_unique<QTextToSpeech>();
    if (engine->state() == QTextToSpeech::Error) return nullptr;
    return std::make_unique<QtVoice>(std::move(engine));
}

VoiceFactory factory = qtVoice;

} // namespace

std::unique_ptr<Voice> createVoice() { return factory(); }
// A null factory restores the Qt engine.
void setVoiceFactory(VoiceFactory f) { factory = f ? f : qtVoice; }

} // namespace platform
