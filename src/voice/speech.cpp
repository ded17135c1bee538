/*
 * Holds the shared voice and its pending text, which PARLA speaks only when the voice is idle.
 */
#include "voice/speech.h"

namespace voice {

std::unique_ptr<platform::Voice> VOCE;
QString TESTO_DA_DIRE;

void PARLA() {
    if (TESTO_DA_DIRE.isEmpty() || !VOCE) return;
    if (VOCE->isSpeaking()) return;
    VOCE->speak(TESTO_DA_DIRE);
}

} // namespace voice
