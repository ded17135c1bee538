// The first phases of the run: module reset, then the programming strings of the links and of
// the voice links.

#include "programming/corsa.h"

#include "buslink/frame.h"
#include "conversions/conversions.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

namespace programming {

namespace {

constexpr int kPausaReset = 5000;

bool totale() { return MODO_PROGRAMMAZIONE == QLatin1String("P_totale"); }
// A deleted module slot never gets a frame.
bool cancellato(const QString& tipo) { return tipo == QLatin1String("FF"); }

} // namespace

void CorsaProgrammazione::inviaStringa(QChar tipo, const QString& corpo) {
    buslink::FRAME_DA_INVIARE = QLatin1Char('(') + tipo + corpo + QLatin1Char(']');
    int extra = 20, pausa = 0;
    INVIA_STRINGA(extra, pausa);
}

void CorsaProgrammazione::nonInviabile(const QString& codice, const QString& perche) {
    for (int d = 1; d <= RIGHE_ESITI; ++d)
        if (ESITI_MODULI.cella(0, d) == codice) ESITI_MODULI.imposta(1, d, QStringLiteral("E"));
    vista_.aggiungiSenzaRisposta(QStringLiteral("\r\nModulo n° ") + codice + QStringLiteral("  ") + NOME_MODULO_IN_INVIO +
                                 QStringLiteral("  ") + vista_.fase() + QStringLiteral("  ") + perche);
    ++CONTA_SENZA_RISPOSTA;
    vista_.mostraConteggio(QString::number(CONTA_SENZA_RISPOSTA));
}

void CorsaProgrammazione::INVIA_RESET() {
    INVIA_MANTENIMENTO();
    vista_.mostraFase(QStringLiteral("RESET"), true);
    CONTROLLA_quante(0);
    if (CONTA_PROGRESSO == 0) return;

    const auto passata = [&](bool tipo52) {
        int inviati = 0;
        for (int r = 1; r <= RIGHE_FASE; ++r) {
            const QString indirizzo = FASE_ARRAY.cella(0, r), tipo = FASE_ARRAY.cella(1, r);
            if (!totale() && FASE_ARRAY.cella(16, r) != QLatin1String("Pg")) continue;
            if (!PASSA_INDIRIZZO(indirizzo) || cancellato(tipo) || tipo == QLatin1String("34")) continue;
            if ((tipo == QLatin1String("52")) != tipo52) continue;
            NOME_MODULO_IN_INVIO = FASE_ARRAY.cella(18, r);
            STRINGA_IMPORTANTE = QStringLiteral("SI");
            buslink::FRAME_DA_INVIARE = QStringLiteral("(3") + indirizzo +
                                        (tipo == QLatin1String("0B") ? QStringLiteral("6F67") : QStringLiteral("6F68")) +
                                        QLatin1Char(']');
            const bool display = tipo == QLatin1String("2E") || tipo == QLatin1String("3E");
            int extra = display ? 700 : 0, pausa = display ? 1000 : 0;
            INVIA_STRINGA(extra, pausa);
            ++inviati;
        }
        return inviati;
    };
    // The modules need the long quiet anyway: the run reads the tables of its later steps in it.
    if (passata(false) > 0) attese_->pausaCon(kPausaReset, [this] { anticipaCaricamenti(); });
    INVIA_MANTENIMENTO();
    passata(true);
    NOME_MODULO_IN_INVIO.clear();
}

void CorsaProgrammazione::INVIA_STRINGHE_COLLEGAMENTI() {
    CONTROLLA_quante(2);
    int alto = 170, basso = 9;
    const auto selezionata = [](int r) {
        return (totale() || FASE_ARRAY.cella(1, r) == QLatin1String("Pg")) && !cancellato(FASE_ARRAY.cella(6, r).mid(4, 2));
    };
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        if (!selezionata(r)) continue;
        const QString rx = FASE_ARRAY.cella(6, r);
        const QString tipo = rx.mid(4, 2);
        if (tipo == QLatin1String("05") || tipo == QLatin1String("16")) {
            if (++basso == 16) {
                basso = 9;
                ++alto;
            }
            // Past 255 the two digits read "00", as the modules have always been sent them; the
            // installer is told at the end of the run.
            if (alto > 255) CONTATORE_DIMMER_OLTRE = true;
            QString seconda = FASE_ARRAY.cella(3, r);
            if (seconda.size() >= 7) {
                seconda.replace(4, 3, conversions::DECIMALE_A_HEX2(QString::number(alto)) + QString::number(basso, 16).toUpper());
                FASE_ARRAY.imposta(3, r, seconda);
            } else if (!seconda.isEmpty()) {
                // Too short to carry the counter: the module would take a wrong link.
                FASE_ARRAY.imposta(3, r, QString());
                ++STRINGHE_DIMMER_CORTE;
                nonInviabile(rx.left(6), store::TESTO_EXTRA(store::EXTRA_PROG_STRINGA_NON_VALIDA));
            }
        }
        const QString prima = FASE_ARRAY.cella(2, r), seconda = FASE_ARRAY.cella(3, r);
        if (!prima.isEmpty()) inviaStringa(QLatin1Char('1'), prima);
        if (!seconda.isEmpty()) inviaStringa(QLatin1Char('1'), seconda);
        if (tipo != QLatin1String("2E")) continue;
        // Each slave display gets the display's strings with its own address.
        for (const QString& slave : DISPLAY_SLAVE) {
            if (slave.isEmpty() || slave == rx.left(6)) continue;
            const QString s = slave.left(4);
            if (!prima.isEmpty()) inviaStringa(QLatin1Char('1'), s + prima.mid(4));
            if (!seconda.isEmpty()) inviaStringa(QLatin1Char('1'), s + seconda.mid(4));
        }
    }
    // Every plain string of the selected links goes out before any extended one.
    CONTROLLA_quante(4);
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        if (!selezionata(r)) continue;
        if (!FASE_ARRAY.cella(4, r).isEmpty()) inviaStringa(QLatin1Char('F'), FASE_ARRAY.cella(4, r));
        if (!FASE_ARRAY.cella(5, r).isEmpty()) inviaStringa(QLatin1Char('F'), FASE_ARRAY.cella(5, r));
    }
}

void CorsaProgrammazione::INVIA_STRINGHE_COLLEGAMENTI_VIRTUALI() {
    // Voice links are sent only when the whole plant is programmed.
    if (MODO_PROGRAMMAZIONE == QLatin1String("P_parziale")) return;
    CONTROLLA_quante(2);
    for (int r = 1; r <= RIGHE_FASE; ++r)
        for (int c : {2, 3})
            if (!FASE_ARRAY.cella(c, r).isEmpty()) inviaStringa(QLatin1Char('1'), FASE_ARRAY.cella(c, r));
    CONTROLLA_quante(4);
    for (int r = 1; r <= RIGHE_FASE; ++r)
        for (int c : {4, 5})
            if (!FASE_ARRAY.cella(c, r).isEmpty()) inviaStringa(QLatin1Char('F'), FASE_ARRAY.cella(c, r));
}

} // namespace programming
