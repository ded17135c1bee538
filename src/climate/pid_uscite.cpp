/*
 * Edits a PID function's output list in memory: filters LISTA_OUT points by name, appends an entry
 * with defaults or removes one, and moves OFF, ON and LIMITE (columns 6, 5, 21) along the current
 * curve. Every threshold change ends in fissa, which clamps the levels to 9..251, asks
 * CERCA_SOGLIE_CURVA for the crossings and stores the curve's value at each crossing in the row.
 * Cell (0,0) holds the entry count of both lists, and adding or removing an entry updates it.
 */
#include "climate/pid_uscite.h"

#include "conversions/conversions.h"

#include <algorithm>

namespace climate {

std::vector<links::VoceElenco> offertaUscite(const links::ListaTesti& listaOut, const QString& filtro) {
    std::vector<links::VoceElenco> voci;
    const QString f = filtro.toLower();
    // Entries are rows 1 to n with the name in column 1; the row number goes with the text so the
    // caller can pass it back as `r`.
    const int n = listaOut(0, 0).toInt();
    for (int r = 1; r <= n; ++r)
        if (listaOut(1, r).toLower().contains(f)) voci.push_back({listaOut(1, r), r});
    return voci;
}

EsitoAggiunta aggiungiUscita(links::ListaTesti& uscite, const links::ListaTesti& listaOut, int r, const QString& scelta) {
    const int n = uscite(0, 0).toInt();
    for (int a = 1; a <= n; ++a) {
        // The caption is rebuilt from name and identifier as the marker shows it. A prefix match
        // with the chosen text counts as present, and this is checked before the size limit, so a
        // duplicate reports GiaPresente even when the list is full.
        const QString didascalia = (uscite(a, 2) + QStringLiteral("  ") + uscite(a, 3)).trimmed();
        if (didascalia.left(scelta.size()) == scelta) return EsitoAggiunta::GiaPresente;
    }
    if (n >= kUsciteMassime) return EsitoAggiunta::Piena;
    const int u = n + 1;
    const bool livello = listaOut(3, r) == QLatin1String("DIMMER");
    uscite.set(u, 1, listaOut(0, r));
    uscite.set(u, 2, listaOut(1, r));
    uscite.set(u, 3, listaOut(6, r) + QLatin1Char('/') + listaOut(2, r));
    uscite.set(u, 4, listaOut(2, r));
    uscite.set(u, 5, livello ? QStringLiteral("251") : QStringLiteral("128"));
    uscite.set(u, 6, livello ? QStringLiteral("9") : QStringLiteral("128"));
    uscite.set(u, 7, livello ? QStringLiteral("001000001") : QStringLiteral("000000001"));
    uscite.set(u, 8, QStringLiteral("00000000"));
    for (int c = 10; c <= 15; ++c) uscite.set(u, c, QStringLiteral("0"));
    uscite.set(u, 16, QStringLiteral("00000000"));
    uscite.set(u, 17, QStringLiteral("001"));
    uscite.set(u, 18, livello ? QStringLiteral("00000010") : QStringLiteral("251"));
    uscite.set(u, 19, QStringLiteral("9"));
    uscite.set(u, 20, listaOut(4, r));
    uscite.set(u, 21, QStringLiteral("251"));
    // The count is raised only after every cell of the new row is set.
    uscite.set(0, 0, QString::number(u));
    return EsitoAggiunta::Aggiunta;
}

void togliUscita(links::ListaTesti& uscite, int u) {
    // Every field an output entry holds (USCITE_PID layout, links/climate_lists.h).
    constexpr int kCampi = 30;
    const int n = uscite(0, 0).toInt();
    // An index outside 1..n leaves the list untouched.
    if (u < 1 || u > n) return;
    // Each later row moves up one, field by field; the last row is blanked and the count drops.
    // With n=3 and u=2, row 2 takes row 3, row 3 is emptied and the count becomes 2.
    for (int k = u; k <= n; ++k)
        for (int c = 0; c < kCampi; ++c) uscite.set(k, c, k < n ? uscite(k + 1, c) : QString());
    uscite.set(0, 0, QString::number(n - 1));
}

namespace {

int valore(const links::ListaTesti& uscite, int u, int colonna) {
    return static_cast<int>(conversions::VALORE_NUMERICO(uscite(u, colonna)));
}

int nelCampo(int v) { return std::clamp(v, 9, 251); }

SoglieTrovate cerca(const CurvaCorrente& c, int off, int on, int limite) {
    return CERCA_SOGLIE_CURVA(c.tabella, c.modo, c.inverno, off, on, limite);
}

// The value of the curve at a crossing; the level itself when none was found.
int valoreCurva(const CurvaCorrente& c, int indice, int altrimenti) {
    // An index of 0 or below means no crossing was found.
    return indice > 0 ? static_cast<int>(c.tabella[static_cast<std::size_t>(indice)]) : altrimenti;
}

// Clamps the three levels, searches their crossings and stores the curve's values there.
SoglieTrovate fissa(links::ListaTesti& uscite, int u, int off, int on, int limite, const CurvaCorrente& c) {
    off = nelCampo(off);
    on = nelCampo(on);
    limite = nelCampo(limite);
    const SoglieTrovate s = cerca(c, off, on, limite);
    // The levels are stored in column order OFF 6, ON 5, LIMITE 21, each replaced by the curve's
    // value at its crossing.
    uscite.set(u, 6, QString::number(valoreCurva(c, s.indiceOff, off)));
    uscite.set(u, 5, QString::number(valoreCurva(c, s.indiceOn, on)));
    uscite.set(u, 21, QString::number(valoreCurva(c, s.indiceLimite, limite)));
    return s;
}

bool inScala(int v) { return v >= 9 && v <= 251; }

} // namespace

// Only characters 4 and 5 are checked. A string shorter than 4 gives an empty compare and counts
// as active.
bool eventiAttivi(const QString& modo) { return modo.mid(3, 2) != QLatin1String("00"); }

QString modoConEventi(const QString& modo, bool attivi) {
    QString m = modo;
    while (m.size() < 5) m += QLatin1Char('0');
    m.replace(3, 2, attivi ? QStringLiteral("11") : QStringLiteral("00"));
    return m;
}

ValoreEvento valoreEvento(const QString& testo) {
    // "300" gives 251 for both box and cell. Otherwise the box keeps the typed text, and the cell
    // gets "9" for "5" or the text itself for "120".
    if (conversions::VALORE_NUMERICO(testo) > 251) return {QStringLiteral("251"), QStringLiteral("251")};
    return {testo, conversions::VALORE_NUMERICO(testo) < 9 ? QStringLiteral("9") : testo};
}

SoglieTrovate soglieUscita(const links::ListaTesti& uscite, int u, const CurvaCorrente& curva) {
    return cerca(curva, valore(uscite, u, 6), valore(uscite, u, 5), valore(uscite, u, 21));
}

SoglieTrovate passoSoglia(links::ListaTesti& uscite, int u, int pulsante, const CurvaCorrente& c) {
    // The stored values are read as they are; clamping happens only inside the loop and in fissa.
    int x[3] = {valore(uscite, u, 6), valore(uscite, u, 5), valore(uscite, u, 21)};  // OFF, ON, LIMITE
    int& off = x[0];
    int& on = x[1];
    int& limite = x[2];
    // Button pairs choose the level and even buttons step up. For example, pulsante 3 gives quale
    // 1 (ON) and passo -1.
    const int quale = pulsante / 2;
    const int passo = pulsante % 2 == 0 ? 1 : -1;
    // These are the crossings before the move. The loop ends as soon as the moved level's crossing
    // index differs from them.
    const SoglieTrovate prima = cerca(c, off, on, limite);
    const auto indice = [quale](const SoglieTrovate& s) {
        return quale == 0 ? s.indiceOff : quale == 1 ? s.indiceOn : s.indiceLimite;
    };
    // Moves one unit per pass, at most 255 passes. When OFF <= ON <= LIMITE breaks, the
    // out-of-place neighbour is set to ON and the step ends; LIMITE past 251 is held at 251.
    for (int giro = 0; giro < 255; ++giro) {
        x[quale] += passo;
        if (on > limite) { limite = on; break; }
        if (on < off) { off = on; break; }
        if (limite > 251) { limite = 251; break; }
        off = nelCampo(off);
        on = nelCampo(on);
        limite = nelCampo(limite);
        const SoglieTrovate s = cerca(c, off, on, limite);
        if (indice(s) != indice(prima)) break;
        if (quale == 2 && indice(s) == 510) break;  // the last position the search gives
        // The step also ends when the curve value at the crossing leaves 9..251.
        if (!inScala(valoreCurva(c, indice(s), x[quale]))) break;
    }
    // Whatever ended the loop, fissa clamps the three levels, snaps them to the curve and writes
    // them.
    return fissa(uscite, u, off, on, limite, c);
}

SoglieTrovate presetSoglie(links::ListaTesti& uscite, int u, int preset, const CurvaCorrente& c) {
    // Every preset keeps the stored LIMITE.
    const int limite = valore(uscite, u, 21);
    int off = valore(uscite, u, 6);
    int on = valore(uscite, u, 5);
    if (preset == 2) {
        off = 9;
        // OFF is raised before each search, so the first value tested is 10. Once it reaches 251
        // it stays there for the remaining passes.
        for (int giro = 0; giro < 512; ++giro) {
            off = nelCampo(off + 1);
            on = off;
            if (cerca(c, off, on, limite).indiceOff == 255) break;
        }
    } else if (preset == 1) {
        on = off;
    } else {
        off = 9;
        on = 251;
    }
    return fissa(uscite, u, off, on, limite, c);
}

} // namespace climate
