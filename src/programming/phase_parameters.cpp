// The phases that write single cells of the modules from their stored settings: module
// settings and modes, point parameters of the older generation, interlock masks of the newer
// one, and the code digits of type 0C points.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "conversions/conversions.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

#include <QHash>
#include <algorithm>

namespace programming {

namespace {

bool nuo(int r) { return FASE_ARRAY.cella(17, r) == QLatin1String("NUO"); }

// "(3" + address + cell + value + "]"; an item without a cell is not sent at all: a write
// without one would land in whatever cell the module takes the value for.
void scrittura(Piano& p, const QString& indirizzo, const QString& cella, const QString& valore, int pausa, bool importante) {
    if (cella.isEmpty()) return;
    p.frame(QStringLiteral("(3") + indirizzo + cella + valore + QLatin1Char(']'), 0, pausa, importante);
}

} // namespace

Piano PIANO_PERSONALIZZAZIONE_PARAMETRI() {
    Piano p;
    p.etichetta(QStringLiteral(" Personalizzazione parametri 1 "));
    for (int colonna = 4; colonna <= 9; ++colonna) {
        const int conta = CONTA_COLONNA(colonna);
        for (int r = 1; r <= RIGHE_FASE; ++r) {
            if (!MODULO_SELEZIONATO(r)) continue;
            p.barra(conta);
            if (conta == 0) break;
            const QString voce = FASE_ARRAY.cella(colonna, r);
            if (voce.isEmpty() || TIPO_CANCELLATO(FASE_ARRAY.cella(1, r))) continue;
            scrittura(p, FASE_ARRAY.cella(0, r), conversions::LEGGI_CELLA(voce), conversions::VALORE3_A_HEX(voce), 200, true);
        }
    }
    const int modi = CONTA_COLONNA(12);
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        p.barra(modi);
        if (FASE_ARRAY.cella(1, r) != QLatin1String("1A")) continue;
        static const struct {
            const char* modo;
            const char* cella;
            const char* valore;
        } lettori[] = {{"G", "33", "44"}, {"F", "33", "80"}, {"S", "20", "01"}, {"T", "3F", "01"}};
        // A letter the editor never stores gets no mode frame.
        for (const auto& l : lettori)
            if (FASE_ARRAY.cella(12, r) == QLatin1String(l.modo))
                scrittura(p, FASE_ARRAY.cella(0, r), QLatin1String(l.cella), QLatin1String(l.valore), 200, true);
    }
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        p.barra(modi);
        if (FASE_ARRAY.cella(12, r) == QLatin1String("E") && FASE_ARRAY.cella(1, r) == QLatin1String("0C"))
            scrittura(p, FASE_ARRAY.cella(0, r), QStringLiteral("7A"), QStringLiteral("01"), 200, true);
    }
    p.attesa(200);
    return p;
}

Piano PIANO_PARAMETRI_SINGOLI() {
    Piano p;
    // At most a progress step and a frame for each of the six parameters of every point.
    p.riserva(1 + 12 * static_cast<size_t>(std::max(RIGHE_FASE, 0)));
    p.etichetta(QStringLiteral(" Parametri singoli "));
    int conte[16] = {};
    for (int c = 10; c <= 15; ++c) conte[c] = CONTA_COLONNA(c);
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        if (nuo(r)) continue;
        for (int c = 10; c <= 15; ++c) {
            p.barra(conte[c]);
            const QString voce = FASE_ARRAY.cella(c, r);
            if (conte[c] == 0 || voce.isEmpty()) continue;
            const QString valore = c == 10 ? conversions::BINARIO_INVERSO_A_HEX(voce) : conversions::VALORE3_A_HEX(voce);
            scrittura(p, FASE_ARRAY.cella(0, r), conversions::LEGGI_CELLA(voce), valore, 100, true);
        }
    }
    return p;
}

Piano PIANO_RECIPROCI(platform::Database& db) {
    Piano p;
    p.etichetta(QStringLiteral(" Reciproci "));
    // In a partial run the marks of the modules, read once: the first attive row of each code.
    QHash<QString, QString> segni;
    const bool parziale = !MODO_TOTALE();
    if (parziale) {
        auto rs = db.OpenRecordset(QStringLiteral("Select codice, Modificato From attive Order by ID"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString codice = rs->Fields(QStringLiteral("codice")).toString().toUpper();
            if (!segni.contains(codice)) segni.insert(codice, rs->Fields(QStringLiteral("Modificato")).toString());
        }
    }
    const int conta = CONTA_COLONNA(10);
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        if (parziale && segni.value(FASE_ARRAY.cella(2, r).toUpper()) != QLatin1String("Pg")) continue;
        if (!nuo(r)) continue;
        p.barra(conta);
        if (conta == 0) break;
        const QString voce = FASE_ARRAY.cella(10, r);
        if (voce.isEmpty()) continue;
        scrittura(p, FASE_ARRAY.cella(0, r), conversions::LEGGI_CELLA(voce), conversions::BINARIO_INVERSO_A_HEX(voce), 0, true);
    }
    return p;
}

Piano PIANO_PAROLE_8A_8F() {
    Piano p;
    const int conta = CONTA_COLONNA(19);
    p.barra(conta);
    if (conta == 0) return p;
    static const char* const celle[] = {"8A", "8B", "8C", "8D", "8E", "8F"};
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString testo = FASE_ARRAY.cella(19, r);
        if (testo.isEmpty()) continue;
        const int campo = static_cast<int>(conversions::VALORE_NUMERICO(FASE_ARRAY.cella(3, r)));
        if (campo > 8) {
            // Fields 1 to 8 have cells 8A to FF; a higher one would overwrite field 1.
            p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_CAMPO_OLTRE_8));
            continue;
        }
        const QString s = testo.left(6) + QStringLiteral("     ");
        for (int k = 0; k < 6; ++k) {
            const QChar c = s.at(k);
            const QString valore = (k > 0 && c == QLatin1Char(' ')) ? QStringLiteral("0F") : conversions::DECIMALE_A_HEX2(QString(c));
            scrittura(p, FASE_ARRAY.cella(0, r), conversions::SOMMA_HEX(16 * (campo - 1), QLatin1String(celle[k])), valore, 0, false);
        }
    }
    return p;
}

void CorsaProgrammazione::INVIA_PERSONALIZZAZIONE_PARAMETRI() { ESEGUI_PIANO(PIANO_PERSONALIZZAZIONE_PARAMETRI()); }
void CorsaProgrammazione::INVIA_PARAMETRI_SINGOLI() { ESEGUI_PIANO(PIANO_PARAMETRI_SINGOLI()); }
void CorsaProgrammazione::INVIA_RECIPROCI() { ESEGUI_PIANO(PIANO_RECIPROCI(db_)); }
void CorsaProgrammazione::INVIA_PAROLE_8A_8F() { ESEGUI_PIANO(PIANO_PAROLE_8A_8F()); }

} // namespace programming
