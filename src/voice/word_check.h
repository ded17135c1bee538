#pragma once
// The check of the words of a voice command against the vocabulary. A word is found when a
// vocabulary word equals it, or equals it without its last character (words of 3 characters or
// more) or its last two (4 or more), so that plurals and endings of the same stem pass. The text
// is lower-cased; everything else is compared exactly. Only the blank separates words.

#include "voice/vocabulary.h"

#include <QString>
#include <vector>

namespace voice {

// Takes the next word off `resto` (what is left of a lower-cased command text) and returns it;
// `resto` keeps what follows, without leading and trailing blanks. A `resto` of blanks only gives
// one empty word and is left empty.
QString ESTRAI_PAROLA(QString& resto);

// Whether `parola` is found among the words of entries 1..`numero` of `vocabolario`. Entries
// with an empty word are never matched, not even by an empty word.
bool CERCA_VOCABOLO(const QString& parola, const std::vector<Vocabolo>& vocabolario, int numero);

// The words of `testo` that the vocabulary lacks, in the order of the text, lower-cased, one
// element per occurrence (a word missing twice is listed twice). An empty text has none; a text
// of blanks only is one empty word, which is missing.
std::vector<QString> PAROLE_MANCANTI(const QString& testo, const std::vector<Vocabolo>& vocabolario,
                                     int numero);

} // namespace voice
