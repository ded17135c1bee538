#pragma once
// The voice the program speaks through; null when the machine has no speech engine.

#include "platform/voice.h"
#include <memory>

namespace voice {

extern std::unique_ptr<platform::Voice> VOCE;

// The voice preferred for the spoken messages, chosen when it is installed.
inline const char* const kVocePreferita = "ScanSoft Silvia_Dri40_16kHz";

} // namespace voice
