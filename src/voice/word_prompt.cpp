/*
 * Walks the lower-cased command word by word and hands each word the vocabulary lacks to a
 * callback kept in a function-local static; with no callback set, missing words pass silently.
 */
#include "voice/word_prompt.h"

#include "voice/vocabulary.h"
#include "voice/word_check.h"

namespace voice {

namespace {
std::function<void(const QString&)>& offerta() {
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

void setOffertaVocabolo(std::function<void(const QString& parola)> offri) { offerta() = std::move(offri); }

void CONTROLLA_VOCABOLI(const QString& testo) {
    QString resto = testo.toLower();
    while (!resto.isEmpty()) {
        const QString parola = ESTRAI_PAROLA(resto);
        if (CERCA_VOCABOLO(parola, VOCABOLARIO_ARRAY, NUMERO_VOCABOLI)) continue;
        if (offerta()) offerta()(parola);
    }
}

} // namespace voice
