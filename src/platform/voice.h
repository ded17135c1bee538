#pragma once
// The speech voice. The program speaks through one voice object, or stays silent when the
// machine has no speech engine.

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class Voice {
public:
    virtual ~Voice() = default;
    // Descriptions of the installed voices, in the engine's order.
    virtual QStringList descriptions() const = 0;
    virtual void selectVoice(int index) = 0;
    // Speaks without waiting for the end.
    virtual void speak(const QString& text) = 0;
    virtual bool isSpeaking() const = 0;
};

// A voice over the machine's speech engine, or nullptr when there is none. Tests install a
// factory of their own.
using VoiceFactory = std::unique_ptr<Voice> (*)();
std::unique_ptr<Voice> createVoice();
void setVoiceFactory(VoiceFactory factory);

} // namespace platform
