#pragma once
// The voice the program speaks through; null when the machine has no speech engine.

#include "platform/voice.h"
#include <QString>
#include <memory>

namespace voice {

extern std::unique_ptr<platform::Voice> VOCE;

// The voice preferred for the spoken messages, chosen when it is installed.
inline const char* const kVocePreferita = "ScanSoft Silvia_Dri40_16kHz";

// The text PARLA speaks next; its callers write it, PARLA leaves it as it is.
extern QString TESTO_DA_DIRE;

// Hands TESTO_DA_DIRE to the voice and returns at once; the voice speaks in the background. An
// empty text, a voice still speaking (the new text is dropped, not queued) or no voice at all
// speaks nothing, silently.
void PARLA();

} // namespace voice
