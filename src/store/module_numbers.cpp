/*
 * Fills the shared counters from the highest numeric values that nick holds in n_ins and
 * OUT_UNIVOCO. Each call overwrites its counter.
 */
#include "store/module_numbers.h"

#include "conversions/conversions.h"
#include "store/module_rules.h"

namespace store {

QString APERTURA_CONSENTITA;
int ULTIMO_N_INS = 0;
int MAX_OUT_UNIVOCO = -1;

namespace {
int numeroIntero(const QString& testo) { return static_cast<int>(conversions::VALORE_NUMERICO(testo)); }
} // namespace

void LEGGI_ULTIMO_N_INS() { ULTIMO_N_INS = numeroIntero(regole::massimoNumerico("n_ins")); }

void LEGGI_MAX_OUT_UNIVOCO() {
    const QString massimo = regole::massimoNumerico("OUT_UNIVOCO");
    // An empty result, meaning no numeric cell, is kept as -1 and not passed through the
    // conversion.
    MAX_OUT_UNIVOCO = massimo.isEmpty() ? -1 : numeroIntero(massimo);
}

} // namespace store
