#include "voice/speech.h"

namespace voice {

std::unique_ptr<platform::Voice> VOCE;

} // namespace voice
