#pragma once
// The check of a voice command as the installer meets it: each word the vocabulary lacks is
// offered for adding in the common popup.

#include <QString>

namespace voice {

// Looks up each word of `testo` (lower-cased) in the vocabulary as it is at that moment, and for
// each one not found shows the common popup modally in "ADD_VOCABOLI" mode, so a word added
// there is known to the rest of the check. Changes nothing else; returns when the last popup closed.
void CONTROLLA_VOCABOLI(const QString& testo);

} // namespace voice
