// The hardware logic phase: the four logic groups of each module, eight bytes a group and one
// byte of flags, one cell write each.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "conversions/conversions.h"
#include "programming/run_state.h"

namespace programming {

// Row r of the query becomes row r of FASE_ARRAY, so a row whose code fails PASSA_INDIRIZZO still
// counts in RIGHE_FASE but keeps an empty column 0, which PIANO_GRUPPI skips.
void CorsaProgrammazione::CARICA_LOGICHE_HW() {
    RIGHE_FASE = 0;
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From logiche_HW order by ID"));
    const int n = rs->RecordCount();
    // On an empty table FASE_ARRAY is not resized and RIGHE_FASE stays 0, so PIANO_GRUPPI walks no
    // row.
    if (n == 0) return;
    FASE_ARRAY.dimensiona(18, n + 1);
    static const char* const gruppi[] = {"GRUPPI1", "AZIONE1", "NOME1", "GRUPPI2", "AZIONE2", "NOME2",
                                         "GRUPPI3", "AZIONE3", "NOME3", "GRUPPI4", "AZIONE4", "NOME4", "ANDOR"};
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        ++RIGHE_FASE;
        const QString codice = rs->Fields(QStringLiteral("codice")).toString();
        if (!PASSA_INDIRIZZO(codice)) continue;
        FASE_ARRAY.imposta(0, r, codice.left(4));
        FASE_ARRAY.imposta(1, r, codice.mid(4, 2));
        FASE_ARRAY.imposta(2, r, codice.left(6));
        FASE_ARRAY.imposta(3, r, rs->Fields(QStringLiteral("Modificato")).toString());
        // Columns 4 to 15 hold bits, action and name for each of the four groups, three columns a
        // group, and column 16 holds ANDOR.
        for (int c = 0; c < 13; ++c) FASE_ARRAY.imposta(4 + c, r, rs->Fields(QString::fromLatin1(gruppi[c])).toString());
        // Column 17 set to "NUO" chooses the newer cell layout and the send-every-byte rule in
        // PIANO_GRUPPI.
        if (rs->Fields(QStringLiteral("TIPO")).toString() == QLatin1String("N")) FASE_ARRAY.imposta(17, r, QStringLiteral("NUO"));
    }
}

Piano PIANO_GRUPPI() {
    Piano p;
    PuntiSelezionati selezionato;
    p.etichetta(QStringLiteral("GRUPPI"));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString indirizzo = FASE_ARRAY.cella(0, r);
        if (indirizzo.isEmpty() || TIPO_CANCELLATO(FASE_ARRAY.cella(1, r)) || !selezionato(indirizzo)) continue;
        const bool nuovo = FASE_ARRAY.cella(17, r) == QLatin1String("NUO");
        // A newer module takes every byte; an older one only those that are not zero, since the
        // reset earlier in the same run cleared its cells.
        const auto invia = [&](int cella, const QString& bit) {
            const QString byte = conversions::BINARIO_INVERSO_A_HEX(bit);
            if (!nuovo && byte == QLatin1String("00")) return;
            p.frame(QStringLiteral("(3") + indirizzo + conversions::DECIMALE_A_HEX2(QString::number(cella)) + byte + QLatin1Char(']'), 0,
                    nuovo ? 100 : 200, true);
        };
        for (int n = 0; n < 4; ++n) {
            // Group 2 starts at 0x80 + 2*0x10 = 0xA0 on a newer module and at 0x80 + 2*0x08 = 0x90
            // on an older one. The older groups fill 0x80 to 0x9F, so their flags byte follows at
            // 0xA0.
            int cella = 0x80 + n * (nuovo ? 0x10 : 0x08);
            const QString gruppi = FASE_ARRAY.cella(4 + 3 * n, r), azione = FASE_ARRAY.cella(5 + 3 * n, r);
            // The group bits give six bytes from 48 characters, and the action gives two more from
            // 16 characters, so each group takes eight cells.
            for (int k = 0; k < 6; ++k) invia(cella++, gruppi.mid(8 * k, 8));
            for (int k = 0; k < 2; ++k) invia(cella++, azione.mid(8 * k, 8));
        }
        // The ANDOR flags are the first eight characters of column 16. They go to cell 0x21 on a
        // newer module and to 0xA0 on an older one.
        invia(nuovo ? 0x21 : 0xA0, FASE_ARRAY.cella(16, r).left(8));
    }
    return p;
}

void CorsaProgrammazione::INVIA_GRUPPI() { ESEGUI_PIANO(PIANO_GRUPPI()); }

} // namespace programming
