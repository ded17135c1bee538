/*
 * Keeps the state of one word's role and command boxes apart from any widget, lists the
 * vocabulary's words for display, and stores or removes a project's customised words.
 * RuoliVocabolo is filled from an entry by mostra or reset by nuovo, changed by the click
 * handlers, and written back to columns 1 to 6 by scrivi. SALVA_VOCABOLO writes those columns into
 * the shared VOCABOLARIO_ARRAY, marks the entry edited, stores the project's words and reloads the
 * vocabulary. A refused store goes through rifiutato, which reloads so that memory matches the
 * project again.
 */
#include "shell/vocabulary_editor.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/texts_extra.h"

#include <algorithm>

namespace shell {

namespace {
const QString kEditato = QStringLiteral("VOCABOLO_EDITATO");
const QString kPersonalizzato = QStringLiteral("VOCABOLO_PERSONALIZZATO");
const QString kPrivato = QStringLiteral("VOCABOLO_PRIVATO");
// Indexed as the Ruolo enum: role r is stored as this word in column r + 1 of an entry.
const std::array<QString, 4> kRuoli{QStringLiteral("luogo"), QStringLiteral("oggetto"), QStringLiteral("variante"),
                                    QStringLiteral("ignora")};

// A write that failed leaves the vocabulary in memory as the project holds it.
bool rifiutato(const platform::DbError& e) {
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCABOLARIO_NON_SALVATO) + e.text(), platform::vbExclamation);
    // The reload's own failure is swallowed: the message above already tells the installer the
    // save failed, and the answer is false either way.
    try {
        voice::CARICA_VOCABOLARIO();
    } catch (const platform::DbError&) {
    }
    return false;
}
} // namespace

const std::array<QString, RuoliVocabolo::kComandi>& RuoliVocabolo::comandi() {
    static const std::array<QString, kComandi> c{QStringLiteral("on"),     QStringLiteral("off"),     QStringLiteral("su"),
                                                 QStringLiteral("giu"),    QStringLiteral("regola"),  QStringLiteral("aumenta"),
                                                 QStringLiteral("diminuisci"), QStringLiteral("setta")};
    return c;
}

const QStringList& RuoliVocabolo::quantita() {
    static const QStringList q{QStringLiteral("TEMPERATURA"), QStringLiteral("PERCENTUALE"), QStringLiteral("POTENZA"),
                               QStringLiteral("VOLUME"),      QStringLiteral("UMIDITA"),     QStringLiteral("COLORE")};
    return q;
}

void RuoliVocabolo::mostra(const voice::Vocabolo& voce) {
    // A role box is ticked only when its column holds exactly its word; any other text leaves it
    // unticked.
    for (int r = 0; r < 4; ++r) ruolo[static_cast<size_t>(r)] = voce[static_cast<size_t>(r) + 1] == kRuoli[static_cast<size_t>(r)];
    // ultimoComando ends at the highest-index box whose word matches column 5, or stays -1 when
    // none does.
    ultimoComando = -1;
    for (int k = 0; k < kComandi; ++k) {
        comando[static_cast<size_t>(k)] = voce[5] == comandi()[static_cast<size_t>(k)];
        if (comando[static_cast<size_t>(k)]) ultimoComando = k;
    }
    // A quantity outside the list keeps quantitaScelta unchanged, so an entry with no quantity
    // does not clear an earlier choice.
    if (quantita().contains(voce[6])) quantitaScelta = voce[6];
}

void RuoliVocabolo::nuovo() {
    ruolo = {false, false, false, true};
    // Only command boxes 0 to 5 are cleared here; boxes 6 and 7 keep their state.
    for (int k = 0; k <= 5; ++k) comando[static_cast<size_t>(k)] = false;
}

void RuoliVocabolo::clickRuolo(Ruolo r, bool spuntato) {
    ruolo[r] = spuntato;
    // Unticking only clears the box itself; the exclusions below run only when a box becomes
    // ticked.
    if (!spuntato) return;
    if (r == Ignora) {
        // Ticking Ignora unticks the three other roles and clears command boxes 0 to 5; ticking
        // any other role unticks Ignora.
        ruolo[Luogo] = ruolo[Oggetto] = ruolo[Variante] = false;
        for (int k = 0; k <= 5; ++k) comando[static_cast<size_t>(k)] = false;
    } else {
        ruolo[Ignora] = false;
    }
}

void RuoliVocabolo::clickComando(int k, bool spuntato) {
    if (k < 0 || k >= kComandi) return;
    comando[static_cast<size_t>(k)] = spuntato;
    // Any click on a command box, ticking or unticking, unticks Ignora and becomes ultimoComando.
    ruolo[Ignora] = false;
    ultimoComando = k;
    // Ticking box k, for k up to 6, unticks every box from 0 to 6 other than k.
    if (spuntato && k <= 6)
        for (int j = 0; j <= 6; ++j)
            if (j != k) comando[static_cast<size_t>(j)] = false;
}

bool RuoliVocabolo::chiedeQuantita() const { return comandoConQuantita() >= 0; }

int RuoliVocabolo::comandoConQuantita() const {
    // The box clicked last is preferred while it is still ticked; otherwise the lowest ticked box
    // from 4 up is used. Example: with boxes 5 and 7 ticked and 7 clicked last, the result is 7;
    // after 7 is unticked, ultimoComando is 7 but unticked, so the result is 5.
    if (ultimoComando >= 4 && comando[static_cast<size_t>(ultimoComando)]) return ultimoComando;
    for (int k = 4; k < kComandi; ++k)
        if (comando[static_cast<size_t>(k)]) return k;
    return -1;
}

void RuoliVocabolo::scrivi(voice::Vocabolo& voce) const {
    // Columns 1 to 6 are cleared first, so unticked roles and commands leave empty columns rather
    // than old words.
    for (size_t f = 1; f <= 6; ++f) voce[f].clear();
    for (size_t r = 0; r < 4; ++r)
        if (ruolo[r]) voce[r + 1] = kRuoli[r];
    for (int k = 0; k < kComandi; ++k) {
        if (!comando[static_cast<size_t>(k)]) continue;
        // Boxes run in index order, so column 5 ends with the word of the highest-index ticked
        // box. Column 6 takes quantitaScelta when any ticked box is 4 or above.
        voce[5] = comandi()[static_cast<size_t>(k)];
        if (k >= 4) voce[6] = quantitaScelta;
    }
}

std::vector<std::pair<QString, int>> ELENCO_VOCABOLI(const std::vector<voice::Vocabolo>& vocabolario) {
    std::vector<std::pair<QString, int>> voci;
    voci.reserve(vocabolario.size());
    for (size_t i = 0; i < vocabolario.size(); ++i) {
        const voice::Vocabolo& v = vocabolario[i];
        // Entries with an empty word are skipped. The index kept is the entry's position in the
        // whole vector, so callers can address VOCABOLARIO_ARRAY with it directly.
        if (v[0].isEmpty()) continue;
        QString testo = v[0];
        if (v[8] == kPersonalizzato) testo += QStringLiteral("    #");
        else if (v[8] == kPrivato) testo += QStringLiteral("    +");
        voci.emplace_back(std::move(testo), static_cast<int>(i));
    }
    // stable_sort keeps words that are equal apart from letter case, such as "Luce" and "luce", in
    // entry order. The marks appended above take part in the comparison.
    std::stable_sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    return voci;
}

bool SALVA_VOCABOLO(int indice, const RuoliVocabolo& ruoli, const QString& parola) {
    // A negative index is refused before anything is touched.
    if (indice < 0) return false;
    auto& array = voice::VOCABOLARIO_ARRAY;
    if (!parola.isEmpty()) {
        // A new word the vocabulary already holds is that word given other roles: a second row
        // of the project's table would be dropped at the next load, and these roles with it.
        const int ultimo = std::min<int>(voice::NUMERO_VOCABOLI, static_cast<int>(array.size()) - 1);
        for (int i = 0; i <= ultimo; ++i)
            if (array[static_cast<size_t>(i)][0] == parola) {
                indice = i;
                break;
            }
    }
    // An index past the end grows the array with default entries up to that index.
    if (static_cast<size_t>(indice) >= array.size()) array.resize(static_cast<size_t>(indice) + 1);
    voice::Vocabolo& voce = array[static_cast<size_t>(indice)];
    // A null parola keeps the entry's word, so only an existing entry's roles change.
    if (!parola.isNull()) voce[0] = parola;
    ruoli.scrivi(voce);
    // Column 8 is set to the edited mark before the store, whatever mark the entry had before,
    // customised or private.
    voce[8] = kEditato;
    try {
        voice::SALVA_VOCABOLI_PERSONALIZZATI();
        voice::CARICA_VOCABOLARIO();
    } catch (const platform::DbError& e) {
        return rifiutato(e);
    }
    return true;
}

bool ELIMINA_PERSONALIZZAZIONE(const QString& parola) {
    try {
        // The delete and the reload run inside one try, so a failure in either one reaches
        // rifiutato.
        voice::CANCELLA_VOCABOLI_PERSONALIZZATI(parola);
        voice::CARICA_VOCABOLARIO();
    } catch (const platform::DbError& e) {
        return rifiutato(e);
    }
    return true;
}

} // namespace shell
