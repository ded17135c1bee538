#pragma once
// The check of a voice command as the installer meets it: each word the vocabulary lacks is
// offered for adding in the common popup.

#include <QString>

#include <functional>

namespace voice {

// Looks up each word of `testo` (lower-cased) in the vocabulary as it is at that moment, and for
// each one not found offers it for adding and waits for the answer, so a word added there is
// known to the rest of the check. Changes nothing else; returns when the last offer closed.
void CONTROLLA_VOCABOLI(const QString& testo);

// The offer of one missing word: shows it and returns once the installer answered (adding it to
// the vocabulary or not). Set by the shell at start, which shows it modally in the common popup;
// empty: a missing word is let through without an offer.
void setOffertaVocabolo(std::function<void(const QString& parola)> offri);

} // namespace voice
