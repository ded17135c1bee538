/*
 * Holds the group editor's rules as plain functions plus one panel class. The type tables decide
 * how rows are captioned and which boxes start enabled. PannelloGruppo keeps the ticked and
 * enabled state of the 48 participation boxes and the 16 reaction boxes, and every tick goes
 * through impostaPartecipante or impostaReazione so the interlocks hold. carica feeds stored
 * strings through those same setters, and stringhe writes the state back. Element and box indices
 * start at 1, so slot 0 of every array is unused.
 */
#include "logic/logic_groups.h"

#include <initializer_list>

namespace logic {

namespace {

bool unoDi(const QString& t, std::initializer_list<const char*> tipi) {
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

// The labels of a captioned type: participation rows 1..24 and reaction rows 1..8.
struct Etichette {
    int primi;              // rows 1..primi take the first label
    const char* primo;      // "Relè ", "Spia "
    const char* secondo;    // rows primi+1..8: "Relè virtuale ", "Controllo "
    const char* reazione2;  // reaction rows primi+1..8: "Virtuale ", "Controllo "
};

// Fills the label set for the three captioned families and returns false for every other type,
// including 65, 0D and 67, which have groups but no captions. Example: "71" gives primi 2, so rows
// 1–2 read "Relè ", rows 3–8 "Relè virtuale " and rows 9–24 "Flag ".
bool etichette(const QString& tipo, Etichette& e) {
    if (unoDi(tipo, {"15", "75"})) e = {4, "Relè ", "Relè virtuale ", "Virtuale "};
    else if (unoDi(tipo, {"11", "12", "71", "73"})) e = {2, "Relè ", "Relè virtuale ", "Virtuale "};
    else if (tipo == QLatin1String("7B")) e = {6, "Spia ", "Controllo ", "Controllo "};
    else return false;
    return true;
}

// Character k counts from 1; a position below 1 or past the end reads as not set, which is how
// short or empty stored strings count as zeros.
bool uno(const QString& s, int k) { return k >= 1 && k <= s.size() && s.at(k - 1) == QLatin1Char('1'); }

} // namespace

bool TIPO_CON_LOGICHE(const QString& tipo) {
    return unoDi(tipo, {"11", "12", "15", "75", "71", "7B", "65", "0D", "73", "67"});
}

bool GRUPPO_D_OFFERTO(const QString& tipo) { return unoDi(tipo, {"75", "71", "7B", "73"}); }

Didascalie DIDASCALIE_GRUPPO(const QString& tipo, const std::array<QString, 25>& nomi) {
    Didascalie d;
    Etichette e{};
    if (!etichette(tipo, e)) return d;
    d.etichettate = true;
    for (int k = 1; k <= 24; ++k) {
        const char* etichetta = k <= e.primi ? e.primo : k <= 8 ? e.secondo : "Flag ";
        // Only the OFF boxes 25..48 get captions. Example for type "15" and k = 6: box 30 reads
        // "Relè virtuale 6 " followed by element 6's name.
        d.partecipazione[static_cast<size_t>(24 + k)] =
            QString::fromUtf8(etichetta) + QString::number(k) + QLatin1Char(' ') + nomi[static_cast<size_t>(k)];
    }
    for (int i = 1; i <= 8; ++i) {
        const char* etichetta = i <= e.primi ? e.primo : e.reazione2;
        // Reaction captions go only on the switch-off boxes 9..16, and relay i takes element i's
        // name.
        d.reazione[static_cast<size_t>(8 + i)] = QString::fromUtf8(etichetta) + QString::number(i) + QLatin1Char(' ') + nomi[static_cast<size_t>(i)];
    }
    return d;
}

PannelloGruppo::PannelloGruppo() {
    partecipaAbilitato_.fill(true);
    reazioneAbilitata_.fill(true);
}

void PannelloGruppo::abilitaPerTipo(const QString& tipo, const std::array<QString, 25>& nomi) {
    Etichette e{};
    const bool etichettato = etichette(tipo, e);
    for (int k = 1; k <= 24; ++k) {
        // A named element keeps its boxes as they are, and this loop only disables boxes, never
        // re-enables them.
        if (!nomi[static_cast<size_t>(k)].isEmpty()) continue;
        partecipaAbilitato_[static_cast<size_t>(k)] = false;
        if (etichettato) partecipaAbilitato_[static_cast<size_t>(24 + k)] = false;
        if (etichettato && k <= 8) {
            reazioneAbilitata_[static_cast<size_t>(k)] = false;
            reazioneAbilitata_[static_cast<size_t>(8 + k)] = false;
        }
    }
}

bool PannelloGruppo::qualchePartecipante() const {
    for (int k = 1; k <= kPartecipanti; ++k)
        if (partecipa_[static_cast<size_t>(k)]) return true;
    return false;
}

void PannelloGruppo::impostaPartecipante(int k, bool spuntato) {
    if (k < 1 || k > kPartecipanti) return;
    partecipa_[static_cast<size_t>(k)] = spuntato;
    // The partner is the same element's other state: box 3 pairs with box 27, and box 30 with box
    // 6. Unticking a box leaves its partner alone.
    if (spuntato) partecipa_[static_cast<size_t>(k <= 24 ? k + 24 : k - 24)] = false;
    for (int i = 1; i <= 8; ++i) {
        // On each call the reaction enablement of all eight relays is worked out again from both
        // of the relay's participation boxes.
        const bool prende = partecipa_[static_cast<size_t>(i)] || partecipa_[static_cast<size_t>(24 + i)];
        reazioneAbilitata_[static_cast<size_t>(i)] = !prende;
        reazioneAbilitata_[static_cast<size_t>(8 + i)] = !prende;
        if (prende) {
            reazione_[static_cast<size_t>(i)] = false;
            reazione_[static_cast<size_t>(8 + i)] = false;
        }
    }
    if (!qualchePartecipante()) {
        reazione_.fill(false);
        // The OR setting stays as it was.
        nome_.clear();
    }
}

void PannelloGruppo::impostaReazione(int k, bool spuntato) {
    if (k < 1 || k > kReazioni) return;
    // A relay taking part in the condition cannot react to it, whatever asks for the tick.
    reazione_[static_cast<size_t>(k)] = spuntato && reazioneAbilitata_[static_cast<size_t>(k)] && qualchePartecipante();
}

void PannelloGruppo::carica(const QString& gruppi, const QString& azione, const QString& nome) {
    for (int k = 1; k <= kPartecipanti; ++k) {
        const bool v = uno(gruppi, k);
        // Only changed boxes go through the setter, in order 1..48. So when a string sets both ON
        // and OFF for one element, OFF wins, because ticking box 24 + k unticks box k.
        if (v != partecipa_[static_cast<size_t>(k)]) impostaPartecipante(k, v);
    }
    // Reactions load after all participants, so a reaction of a participating relay is refused.
    for (int k = 1; k <= kReazioni; ++k) {
        const bool v = uno(azione, k);
        if (v != reazione_[static_cast<size_t>(k)]) impostaReazione(k, v);
    }
    oppure_ = uno(azione, kLunghezzaAzione);
    // Set after the boxes, because removing the last participant also clears the name.
    nome_ = nome;
}

PannelloGruppo::Stringhe PannelloGruppo::stringhe() const {
    // A group with no participant stores nothing, and its OR setting and name are dropped.
    if (!qualchePartecipante()) return {};
    Stringhe s;
    s.gruppi = QString(kPartecipanti, QLatin1Char('0'));
    s.azione = QString(kLunghezzaAzione, QLatin1Char('0'));
    for (int k = 1; k <= kPartecipanti; ++k)
        if (partecipa_[static_cast<size_t>(k)]) s.gruppi[k - 1] = QLatin1Char('1');
    for (int k = 1; k <= kReazioni; ++k)
        if (reazione_[static_cast<size_t>(k)]) s.azione[k - 1] = QLatin1Char('1');
    if (oppure_) s.azione[kLunghezzaAzione - 1] = QLatin1Char('1');
    s.nome = nome_;
    return s;
}

// Copies the bits as stored, without the panel's interlocks: ON and OFF of one element, or a
// reaction of a participating relay, stay as given. Character 17 (OR) is copied with the rest.
PannelloGruppo::Stringhe NORMALIZZA_GRUPPO(const QString& gruppi, const QString& azione, const QString& nome) {
    PannelloGruppo::Stringhe s;
    bool presente = false;
    s.gruppi = QString(kPartecipanti, QLatin1Char('0'));
    for (int k = 1; k <= kPartecipanti; ++k)
        if (uno(gruppi, k)) s.gruppi[k - 1] = QLatin1Char('1'), presente = true;
    if (!presente) return {};
    s.azione = QString(kLunghezzaAzione, QLatin1Char('0'));
    for (int k = 1; k <= kLunghezzaAzione; ++k)
        if (uno(azione, k)) s.azione[k - 1] = QLatin1Char('1');
    s.nome = nome;
    return s;
}

// Looks only at groups 1..4 and stops at the first element that takes part.
QString CALCOLA_LOGICHE_PRESENTI(const std::array<QString, 5>& gruppi) {
    for (size_t g = 1; g <= 4; ++g)
        for (int k = 1; k <= kPartecipanti; ++k)
            if (uno(gruppi[g], k)) return QStringLiteral("SI");
    return {};
}

bool NOME_EVENTO_AMMESSO(const QString& nome) {
    // size() counts UTF-16 units, so a character outside the basic plane counts twice. An empty
    // name is accepted.
    if (nome.size() > kLunghezzaNome) return false;
    for (QChar c : nome)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

} // namespace logic
