#pragma once
// The rules of the logic-group editor ASSOCIA without its widgets: which module types have groups
// and how their rows are captioned, the panel of one group (its 48 participation boxes, its 16
// reaction boxes, OR/AND and the event name) with the interlocks between its boxes, and the
// strings a group is stored as in the module being edited.
//
// Group strings: GRUPPI 48 characters, character k (1..24) "1" = element k takes part while ON,
// 24 + k while OFF; AZIONE 17 characters, 1..8 the relays switched on, 9..16 the relays switched
// off, 17 "1" OR / "0" AND. A group without participants is three empty strings.

#include <QString>
#include <array>

namespace logic {

inline constexpr int kPartecipanti = 48;  // participation boxes Check2(1..48)
inline constexpr int kReazioni = 16;      // reaction boxes Check3(1..16)
inline constexpr int kLunghezzaAzione = 17;
inline constexpr int kLunghezzaNome = 50;  // the event name Text5

// The ten module types whose groups the editor shows.
bool TIPO_CON_LOGICHE(const QString& tipo);
// Whether group D is offered for the type.
bool GRUPPO_D_OFFERTO(const QString& tipo);

// Captions of the rows for a type, from the names of elements 1..24 (the module editor's name
// boxes). Empty captions for the types whose rows have none (65, 0D, 67) and for unsupported ones.
struct Didascalie {
    std::array<QString, kPartecipanti + 1> partecipazione;  // boxes 25..48 carry the captions
    std::array<QString, kReazioni + 1> reazione;            // boxes 9..16 carry the captions
    bool etichettate = false;
};
Didascalie DIDASCALIE_GRUPPO(const QString& tipo, const std::array<QString, 25>& nomi);

// The panel of the group shown: what the boxes hold and which can be used.
class PannelloGruppo {
public:
    // Every box unticked and enabled, AND, no name.
    PannelloGruppo();

    // The boxes as the editor opens them for a type: the ON box of an unnamed element is
    // disabled; for the captioned types its OFF box and (for relays 1..8) its reaction boxes too.
    void abilitaPerTipo(const QString& tipo, const std::array<QString, 25>& nomi);

    // The installer's clicks (or a load setting a box, which runs the same rules).
    // Participation box k: ticking it unticks its partner on the same row; then the reactions of
    // every relay that takes part are disabled and unticked, the others enabled; with no
    // participant left every reaction and the name are cleared.
    void impostaPartecipante(int k, bool spuntato);
    // Reaction box k: cannot stay ticked while no participant is ticked, nor while disabled.
    void impostaReazione(int k, bool spuntato);
    void impostaOr(bool oppure) { oppure_ = oppure; }
    void impostaNome(const QString& nome) { nome_ = nome; }

    // Shows a stored group: boxes ticked by the strings through the rules above (a short or
    // empty string counts "0" in every missing position), OR by character 17, the name.
    void carica(const QString& gruppi, const QString& azione, const QString& nome);

    // The group's three strings: 48 and 17 characters and the name, or all three empty when no
    // participant is ticked.
    struct Stringhe {
        QString gruppi, azione, nome;
    };
    Stringhe stringhe() const;

    bool partecipante(int k) const { return partecipa_.at(static_cast<size_t>(k)); }
    bool partecipanteAbilitato(int k) const { return partecipaAbilitato_.at(static_cast<size_t>(k)); }
    bool reazione(int k) const { return reazione_.at(static_cast<size_t>(k)); }
    bool reazioneAbilitata(int k) const { return reazioneAbilitata_.at(static_cast<size_t>(k)); }
    bool oppure() const { return oppure_; }
    const QString& nome() const { return nome_; }
    bool qualchePartecipante() const;

private:
    std::array<bool, kPartecipanti + 1> partecipa_{};
    std::array<bool, kPartecipanti + 1> partecipaAbilitato_{};
    std::array<bool, kReazioni + 1> reazione_{};
    std::array<bool, kReazioni + 1> reazioneAbilitata_{};
    bool oppure_ = false;
    QString nome_;
};

// One group's strings made whole: exactly 48 and 17 characters of "0"/"1" (a missing or odd
// character reads "0"), or all three empty when no element takes part.
PannelloGruppo::Stringhe NORMALIZZA_GRUPPO(const QString& gruppi, const QString& azione, const QString& nome);

// "SI" when some group has a participating element, else empty.
QString CALCOLA_LOGICHE_PRESENTI(const std::array<QString, 5>& gruppi);

// An event name the editor keeps: at most 50 characters, none of them a control character.
bool NOME_EVENTO_AMMESSO(const QString& nome);

} // namespace logic
