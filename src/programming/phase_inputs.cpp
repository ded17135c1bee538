// The phases that configure the inputs of newer-generation modules, the private DALI channels
// and the gesture byte of touch pads.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "conversions/conversions.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

namespace programming {

namespace {

QString hex2(const QString& x) { return conversions::DECIMALE_A_HEX2(x); }

// The kind code of an input letter; 0 for a letter without one.
int codiceIngresso(const QString& lettera) {
    static const struct {
        const char* lettere;
        int codice;
    } tabella[] = {{"IPip", 1}, {"AbBU", 2}, {"T", 3}, {"D", 4}, {"n", 5}, {"F", 6}, {"Q", 7}, {"JWX", 8}};
    if (lettera.size() != 1) return 0;
    for (const auto& t : tabella)
        if (QLatin1String(t.lettere).contains(lettera.at(0))) return t.codice;
    return 0;
}

} // namespace

// Works on FASE_ARRAY in the nick layout: column 17 is the NUO mark, column 5 the type, column 3
// the field, column 6 the input letter, and columns 11 to 16 the six parameters.
Piano PIANO_CONFIGURAZIONE_INGRESSI() {
    Piano p;
    PuntiSelezionati selezionato;
    p.etichetta(QStringLiteral(" Configurazione ingressi "));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString indirizzo = FASE_ARRAY.cella(0, r);
        if (FASE_ARRAY.cella(17, r) != QLatin1String("NUO") || FASE_ARRAY.cella(5, r) == QLatin1String("DALI")) continue;
        // Only points of the selected modules go on.
        if (!selezionato(indirizzo)) continue;
        const QString campo = FASE_ARRAY.cella(3, r);
        // Inputs beyond field 8 are not configured by this phase.
        if (conversions::VALORE_NUMERICO(campo) > 8) continue;
        const QString lettera = FASE_ARRAY.cella(6, r);
        if (lettera.isEmpty()) continue;
        const int codice = codiceIngresso(lettera);
        if (codice == 0) {
            // Never sent with another input's code: the module would take it for another kind.
            p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_TIPO_INGRESSO));
            continue;
        }
        const auto s = [&](int k) { return FASE_ARRAY.cella(10 + k, r); };
        const auto v = [&](int k) { return conversions::VALORE_NUMERICO(s(k)); };
        // A kind-1 input whose parameters are 3, 5, 3, 0, 0, 0 sends nothing.
        if (codice == 1 && v(1) == 3 && v(2) == 5 && v(3) == 3 && v(4) == 0 && v(5) == 0 && v(6) == 0) continue;
        // Kind 8 sends two short frames, parameter 4 with 69 and parameter 6 with 78, each
        // followed by a 500 wait.
        if (codice == 8) {
            p.frame(QStringLiteral("(3") + indirizzo + QStringLiteral("69") + hex2(s(4)) + QLatin1Char(']'), 0, 100);
            p.attesa(500);
            p.frame(QStringLiteral("(3") + indirizzo + QStringLiteral("78") + hex2(s(6)) + QLatin1Char(']'), 0, 100);
            p.attesa(500);
            continue;
        }
        // The F frame carries the kind, the six parameters in hex, eighteen zeros, 02 and the
        // field.
        QString corpo = QStringLiteral("(F") + indirizzo + hex2(QString::number(codice));
        for (int k = 1; k <= 6; ++k) corpo += hex2(s(k));
        corpo += QStringLiteral("000000000000000000") + QStringLiteral("02") + hex2(campo) + QLatin1Char(']');
        p.frame(corpo, 20, 0, true);
    }
    return p;
}

// Sends one frame for each DALI point whose field is up to 32 and whose Spec is set, joining field
// and Spec in hex.
Piano PIANO_CANALI_DALI() {
    Piano p;
    const int conta = CONTA_COLONNA(8);
    p.barra(conta);
    if (conta == 0) return p;
    p.etichetta(QStringLiteral(" Canali privati dali "));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString campo = FASE_ARRAY.cella(3, r), spec = FASE_ARRAY.cella(8, r);
        if (FASE_ARRAY.cella(5, r) != QLatin1String("DALI") || conversions::VALORE_NUMERICO(campo) > 32 || spec.isEmpty()) continue;
        p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + hex2(campo) + hex2(spec) + QLatin1Char(']'), 0, 300);
    }
    return p;
}

// The options are read from FASE_ARRAY as the links loader lays it out: column 8 the sender,
// column 7 the option.
Piano PIANO_GESTURE_2A_3A(platform::Database& db) {
    Piano p;
    for (const char* tipo : {"2A", "3A"}) {
        auto rs = db.OpenRecordset(QStringLiteral("Select * From attive  WHERE substr(codice,5,2) LIKE ? Order by ID"), {QString::fromLatin1(tipo)});
        if (rs->Eof() && rs->Bof()) return p;
        p.etichetta(QStringLiteral(" Set gesture"));
        for (; !rs->Eof(); rs->MoveNext()) {
            // In a partial run only modules marked Pg are sent.
            if (!MODO_TOTALE() && rs->Fields(QStringLiteral("Modificato")).toString() != QLatin1String("Pg")) continue;
            const QString codice = rs->Fields(QStringLiteral("codice")).toString().left(6);
            QString bit = QStringLiteral("00000000");
            for (int j = 1; j <= RIGHE_FASE; ++j) {
                if (codice.isEmpty() || !FASE_ARRAY.cella(8, j).startsWith(codice)) continue;
                const QString opzione = FASE_ARRAY.cella(7, j);
                // Options d, e and f set bits 1, 3 and 4; a module with none of them sends no
                // frame.
                if (opzione == QLatin1String("d")) bit[1] = QLatin1Char('1');
                else if (opzione == QLatin1String("e")) bit[3] = QLatin1Char('1');
                else if (opzione == QLatin1String("f")) bit[4] = QLatin1Char('1');
            }
            if (bit == QLatin1String("00000000")) continue;
            p.frame(QStringLiteral("(3") + codice.left(4) + QStringLiteral("1E") + conversions::BINARIO_INVERSO_A_HEX(bit) + QLatin1Char(']'), 0,
                    0, true);
        }
    }
    p.etichetta(QStringLiteral(" "));
    return p;
}

void CorsaProgrammazione::INVIA_CONFIGURAZIONE_INGRESSI() { ESEGUI_PIANO(PIANO_CONFIGURAZIONE_INGRESSI()); }
void CorsaProgrammazione::INVIA_CANALI_DALI() { ESEGUI_PIANO(PIANO_CANALI_DALI()); }
void CorsaProgrammazione::INVIA_GESTURE_2A_3A() { ESEGUI_PIANO(PIANO_GESTURE_2A_3A(db_)); }

} // namespace programming
