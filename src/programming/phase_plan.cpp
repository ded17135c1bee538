/*
 * Piano collects a phase's actions in order: each adder appends one Azione, aggiungi appends
 * another plan's actions, and righe turns them into one text line each. The selection helpers read
 * the shared run state (FASE_ARRAY, RIGHE_FASE, MODO_PROGRAMMAZIONE, MODULI_DA_PROGRAMMARE), so
 * they only answer correctly after a loader has filled the work table for the current phase.
 * PuntiSelezionati remembers each PUNTO_SELEZIONATO answer for as long as one plan is being built.
 */
#include "programming/phase_plan.h"

#include "programming/run_state.h"

namespace programming {

namespace {
Azione nuova(Azione::Tipo tipo, const QString& testo = QString()) {
    Azione a;
    a.tipo = tipo;
    a.testo = testo;
    return a;
}

QString leggibile(const QString& testo) {
    QString out;
    for (const QChar c : testo) {
        // SYN and ETB get names; any other control character shows in decimal, so code 26 prints
        // as "<26>".
        if (c.unicode() == 22) out += QStringLiteral("<SYN>");
        else if (c.unicode() == 23) out += QStringLiteral("<ETB>");
        else if (c.unicode() < 32) out += QStringLiteral("<%1>").arg(c.unicode());
        else out += c;
    }
    return out;
}
} // namespace

void Piano::frame(const QString& testo, int extra, int pausa, bool importante) {
    Azione a = nuova(Azione::Tipo::Frame, testo);
    a.extra = extra;
    a.pausa = pausa;
    a.importante = importante;
    azioni_.push_back(std::move(a));
}

void Piano::testo(const QString& testo, int ms) {
    Azione a = nuova(Azione::Tipo::Testo, testo);
    a.pausa = ms;
    azioni_.push_back(std::move(a));
}

void Piano::grezzo(const QString& testo) { azioni_.push_back(nuova(Azione::Tipo::Grezzo, testo)); }

void Piano::etichetta(const QString& testo, bool subito) {
    Azione a = nuova(Azione::Tipo::Etichetta, testo);
    a.subito = subito;
    azioni_.push_back(std::move(a));
}

void Piano::barra(int conta) {
    Azione a = nuova(Azione::Tipo::Barra);
    // The row count is kept in the pausa field, and righe prints it back as "barra N".
    a.pausa = conta;
    azioni_.push_back(std::move(a));
}

void Piano::passoZero() { azioni_.push_back(nuova(Azione::Tipo::PassoZero)); }

void Piano::attesa(int ms) {
    Azione a = nuova(Azione::Tipo::Attesa);
    a.pausa = ms;
    azioni_.push_back(std::move(a));
}

void Piano::mantenimento() { azioni_.push_back(nuova(Azione::Tipo::Mantenimento)); }

void Piano::scarto(const QString& codice, const QString& perche) {
    Azione a = nuova(Azione::Tipo::Scarto, perche);
    a.codice = codice;
    azioni_.push_back(std::move(a));
}

// Copies of altro's actions go after this plan's own actions, in their order; altro is left
// unchanged.
void Piano::aggiungi(const Piano& altro) { azioni_.insert(azioni_.end(), altro.azioni_.begin(), altro.azioni_.end()); }

QStringList Piano::righe() const {
    QStringList out;
    for (const Azione& a : azioni_) {
        switch (a.tipo) {
        case Azione::Tipo::Frame:
            // A frame "(3…]" with extra 0, wait 200 and importance prints as "(3…] 0/200 !";
            // without importance the " !" is missing.
            out << QStringLiteral("%1 %2/%3%4").arg(a.testo).arg(a.extra).arg(a.pausa).arg(a.importante ? QStringLiteral(" !") : QString());
            break;
        case Azione::Tipo::Testo: out << QStringLiteral("testo %1 %2").arg(leggibile(a.testo)).arg(a.pausa); break;
        case Azione::Tipo::Grezzo: out << QStringLiteral("grezzo %1").arg(a.testo); break;
        case Azione::Tipo::Etichetta: out << QStringLiteral("label \"%1\"").arg(a.testo); break;
        case Azione::Tipo::Barra: out << QStringLiteral("barra %1").arg(a.pausa); break;
        case Azione::Tipo::PassoZero: out << QStringLiteral("passo 0"); break;
        case Azione::Tipo::Attesa: out << QStringLiteral("attesa %1").arg(a.pausa); break;
        case Azione::Tipo::Mantenimento: out << QStringLiteral("zitto"); break;
        case Azione::Tipo::Scarto: out << QStringLiteral("scarto %1 %2").arg(a.codice, a.testo); break;
        }
    }
    return out;
}

// Only rows 1 to RIGHE_FASE are counted, so the count is 0 while RIGHE_FASE is 0, whatever older
// rows FASE_ARRAY still holds.
int CONTA_COLONNA(int colonna) {
    int n = 0;
    for (int r = 1; r <= RIGHE_FASE; ++r)
        if (!FASE_ARRAY.cella(colonna, r).isEmpty()) ++n;
    return n;
}

bool MODO_TOTALE() { return MODO_PROGRAMMAZIONE == QLatin1String("P_totale"); }

// In module rows column 16 holds the "Pg" mark of a module chosen for a partial run.
bool MODULO_SELEZIONATO(int riga) { return MODO_TOTALE() || FASE_ARRAY.cella(16, riga) == QLatin1String("Pg"); }

bool PUNTO_SELEZIONATO(const QString& indirizzo) {
    // Every mode other than "P_parziale", "P_totale" included, selects every point.
    if (MODO_PROGRAMMAZIONE != QLatin1String("P_parziale")) return true;
    if (indirizzo.isEmpty()) return false;
    // The scan starts at index 1, so element 0 is never matched. The match is by prefix: a listed
    // "0A1B2C" selects the address "0A1B".
    for (int k = 1; k < MODULI_DA_PROGRAMMARE.size(); ++k)
        if (MODULI_DA_PROGRAMMARE[k].startsWith(indirizzo)) return true;
    return false;
}

bool PuntiSelezionati::operator()(const QString& indirizzo) {
    const auto noto = noti_.constFind(indirizzo);
    // A cached answer is returned without a new lookup, so a change to MODULI_DA_PROGRAMMARE after
    // the first lookup is not seen by this object.
    if (noto != noti_.cend()) return *noto;
    const bool scelto = PUNTO_SELEZIONATO(indirizzo);
    noti_.insert(indirizzo, scelto);
    return scelto;
}

bool ESADECIMALE(const QString& testo) {
    if (testo.isEmpty()) return false;
    // Lower-case letters fail, so callers upper-case first where they accept them.
    for (const QChar c : testo)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) return false;
    return true;
}

} // namespace programming
