#pragma once
// The vocabulary editor of the common popup without widgets: the role boxes of one word and
// their reactions, the word list's entries, and the save of one word. The popup shows them.

#include "voice/vocabulary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace shell {

// The role boxes LUOGO_CBOX, OGGETTO_CBOX, VARIANTE_CBOX, IGNORA_CBOX, COMANDO_CBOX(0..7) and the
// quantity chosen in List1.
struct RuoliVocabolo {
    enum Ruolo { Luogo = 0, Oggetto = 1, Variante = 2, Ignora = 3 };
    static constexpr int kComandi = 8;
    // The word of each command box, as stored in the vocabulary.
    static const std::array<QString, kComandi>& comandi();
    // The quantities of List1, in their order.
    static const QStringList& quantita();

    std::array<bool, 4> ruolo{};
    std::array<bool, kComandi> comando{};
    QString quantitaScelta;  // empty: none selected
    int ultimoComando = -1;  // the command box clicked last (beside which the quantity heading stands)

    // The boxes as a vocabulary entry gives them (columns 1 to 6); a quantity that is not in the
    // list leaves the choice as it was.
    void mostra(const voice::Vocabolo& voce);
    // The boxes of a new word: ignored, nothing else (command boxes 6 and 7 as they were).
    void nuovo();
    // The installer clicked a role box (now ticked or not), or command box k.
    void clickRuolo(Ruolo r, bool spuntato);
    void clickComando(int k, bool spuntato);
    // Every command that acts on something (boxes 4 to 7) asks for the quantity: while one is
    // ticked the quantity list and its heading are shown, beside this box.
    bool chiedeQuantita() const;
    int comandoConQuantita() const;
    // Columns 1 to 6 of an entry as the save writes them: the last ticked command box wins.
    void scrivi(voice::Vocabolo& voce) const;
};

// The word list: each word (entries 0 to the end whose word is not empty) with "    #" behind a
// customised base word and "    +" behind a word of the project only, and its entry index;
// in the list's order (alphabetical, letter case ignored).
std::vector<std::pair<QString, int>> ELENCO_VOCABOLI(const std::vector<voice::Vocabolo>& vocabolario);

// Writes the roles into entry `indice` (given `parola` for a new word, the entry of that word
// when the vocabulary holds it already), marks it edited, stores
// the project's words and reloads the vocabulary. False, after saying why, when the store
// refused: the entry is then as the reload left it.
bool SALVA_VOCABOLO(int indice, const RuoliVocabolo& ruoli, const QString& parola = QString());
// Removes the project's rows of the word and reloads; false after saying why.
bool ELIMINA_PERSONALIZZAZIONE(const QString& parola);

} // namespace shell
