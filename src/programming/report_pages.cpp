/*
 * Lays out report pages without a window. COMPONI_PAGINA walks the rows from a start row and
 * merges consecutive rows with the same group key into one framed group with a caption. It stops
 * when the page runs out of height (links, in twips) or slots (modules), and records the row the
 * next page starts at. INIZI_PAGINE calls it again from each next row until a page is not full.
 */
#include "programming/report_pages.h"

#include <algorithm>
#include <optional>

namespace programming {

namespace {

// The result refers to a field of r, so it lives only as long as the row vector.
const QString& chiaveGruppo(const RigaStampa& r, TipoReport tipo) {
    switch (tipo) {
    case TipoReport::PerComando: return r.idComando;
    case TipoReport::PerUtilizzatore: return r.idUtilizzatore;
    case TipoReport::Moduli: break;
    }
    return r.codice;
}

QString didascalia(const RigaStampa& r, TipoReport tipo) {
    switch (tipo) {
    case TipoReport::PerComando: return r.nomeComando + QStringLiteral("  ") + r.idComando + QStringLiteral("  Comanda");
    case TipoReport::PerUtilizzatore:
        // The caption shows characters 1 to 6 of the identifier as the code and characters 8 to 9
        // as the output.
        return r.nomeUtilizzatore + QStringLiteral("  Cod. ") + r.idUtilizzatore.left(6) + QStringLiteral(" Out ") +
               r.idUtilizzatore.mid(7, 2) + QStringLiteral("  viene comandata da : ");
    case TipoReport::Moduli: break;
    }
    return QStringLiteral("Modulo   ") + r.codice;
}

// The other point's name in 50 characters and a blank, before the link's line.
QString rigaCollegamento(const RigaStampa& r, TipoReport tipo) {
    const QString& nome = tipo == TipoReport::PerComando ? r.nomeUtilizzatore : r.nomeComando;
    return ADATTA(nome, 50) + QLatin1Char(' ') + r.riga;
}

void intestazioni(PaginaReport& p, TipoReport tipo) {
    switch (tipo) {
    case TipoReport::PerComando: p.titolo = QStringLiteral("COLLEGAMENTI    ORDINATI PER COMANDO"); break;
    case TipoReport::PerUtilizzatore: p.titolo = QStringLiteral("COLLEGAMENTI      ORDINATI PER UTILIZZATORE"); break;
    case TipoReport::Moduli:
        p.titolo = QStringLiteral("MODULI  e  NOMI ASSEGNATI");
        p.intestazione2 = QString(19, QLatin1Char(' ')) + QStringLiteral("Num  Tipo         Modo              Nome        ");
        return;
    }
    // Only the link reports get the two heading lines; the modules report returns early with
    // intestazione1 empty.
    p.intestazione1 = QString(84, QLatin1Char(' ')) + QStringLiteral("T max      T prima      T dopo    Fa generare   ");
    p.intestazione2 = QString(65, QLatin1Char(' ')) + QStringLiteral("Tipo               di ON       di ON        di OFF    un evento    ");
}

} // namespace

PaginaReport COMPONI_PAGINA(const std::vector<RigaStampa>& righe, TipoReport tipo, int primaRiga) {
    PaginaReport p;
    p.primaRiga = primaRiga;
    intestazioni(p, tipo);
    const int n = static_cast<int>(righe.size());
    // A start past the last row gives an empty page marked as the end; an empty list gives exactly
    // this at row 1.
    p.fine = n < primaRiga;
    const bool moduli = tipo == TipoReport::Moduli;
    int y = kPaginaPrimoAlto;  // links: top of the next row
    int slot = 0;              // modules: slots taken
    // The first row of a page always opens a group, so a group that goes on gets its caption again.
    std::optional<QString> chiavePrecedente;
    int c = std::max(primaRiga, 1);
    for (; c <= n; ++c) {
        // On a modules page each row takes one slot, and a new group takes two more for its
        // caption. A link row is refused once y is past 15800. The first row always fits an empty
        // page (y 1650, slot 1).
        if (moduli ? ++slot > kPaginaSlotModuli : y > kPaginaUltimoAlto) {
            p.piena = true;
            p.prossimaRiga = c;
            break;
        }
        if (c == n) p.fine = true;
        const RigaStampa& r = righe[static_cast<size_t>(c - 1)];
        const QString& chiave = chiaveGruppo(r, tipo);
        const QString testo = moduli ? r.riga : rigaCollegamento(r, tipo);
        if (!chiavePrecedente || chiave != *chiavePrecedente) {
            chiavePrecedente = chiave;
            GruppoReport g;
            g.didascalia = didascalia(r, tipo);
            g.righe << testo;
            if (moduli) {
                slot += 2;  // the caption takes two more slots
                // For example, the first row of a modules page reaches slot 3 with its caption, so
                // its frame's top is 3 × 210 + 1000 = 1630.
                g.alto = slot * 210 + 1000;
                g.altezzaCornice = 435;
                g.altezzaTesto = 144;
            } else {
                g.alto = y;
                g.altezzaCornice = 344;
                g.altezzaTesto = 144;
                y += 500;
            }
            p.gruppi.push_back(std::move(g));
        } else {
            GruppoReport& g = p.gruppi.back();
            g.righe << testo;
            const int righeGruppo = static_cast<int>(g.righe.size());
            const int passo = moduli ? 210 : 144;
            // For example, a link group of 3 rows has a frame of 3 × 144 + 210 = 642 and a text
            // box of 432.
            g.altezzaCornice = righeGruppo * passo + 210;
            g.altezzaTesto = righeGruppo * passo;
            if (!moduli) y += 144;
        }
    }
    // On a full page row c was refused, so the last row placed is c - 1.
    p.ultimaRiga = p.piena ? c - 1 : n;
    return p;
}

std::vector<int> INIZI_PAGINE(const std::vector<RigaStampa>& righe, TipoReport tipo) {
    std::vector<int> inizi{1};
    for (;;) {
        const PaginaReport p = COMPONI_PAGINA(righe, tipo, inizi.back());
        // Every page places at least one row, so each start is greater than the one before and the
        // loop ends.
        if (!p.piena) return inizi;
        inizi.push_back(p.prossimaRiga);
    }
}

} // namespace programming
