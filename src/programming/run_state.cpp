/*
 * Defines the shared programming-run state declared in the header, a text table whose columns take
 * memory only at their first non-empty text, the hexadecimal reading of module addresses and the
 * reset back to start values.
 */
#include "programming/run_state.h"

namespace programming {

QString MODO_PROGRAMMAZIONE;
QString STRINGA_IMPORTANTE;
int IN_ATTESA_RISPOSTA = 0;
int MANTENIMENTO_DOVUTO = 0;
int CONTA_SENZA_RISPOSTA = 0;
QString NOME_MODULO_IN_INVIO;
int CONTA_PROGRESSO = 0;
int PASSO_PROGRESSO = 0;
TabellaTesti FASE_ARRAY;
int RIGHE_FASE = 0;
TabellaTesti ESITI_MODULI;
int RIGHE_ESITI = 0;
QStringList DISPLAY_SLAVE;
QStringList MODULI_DA_PROGRAMMARE;

void TabellaTesti::dimensiona(int colonne, int righe) {
    // Bounds are inclusive, so one is added: dimensiona(19, 10) gives columns 0..19 and rows
    // 0..10; a negative bound leaves no cells at all.
    colonne_ = colonne < 0 ? 0 : colonne + 1;
    righe_ = righe < 0 ? 0 : righe + 1;
    // Columns emptied, not freed: the next load of the run reuses their memory.
    for (auto& colonna : celle_) colonna.clear();
    celle_.resize(static_cast<size_t>(colonne_));
}

QString TabellaTesti::cella(int colonna, int riga) const {
    if (colonna < 0 || riga < 0 || colonna >= colonne_ || riga >= righe_) return {};
    const auto& c = celle_[static_cast<size_t>(colonna)];
    // A column never written holds no vector and reads as empty.
    return c.empty() ? QString() : c[static_cast<size_t>(riga)];
}

void TabellaTesti::imposta(int colonna, int riga, const QString& testo) {
    if (colonna < 0 || riga < 0 || colonna >= colonne_ || riga >= righe_) return;
    auto& c = celle_[static_cast<size_t>(colonna)];
    if (c.empty()) {
        // An empty text in an unallocated column changes nothing a read sees, so no memory is
        // taken for it.
        if (testo.isEmpty()) return;
        c.resize(static_cast<size_t>(righe_));
    }
    c[static_cast<size_t>(riga)] = testo;
}

int NUMERO_MODULO(const QString& indirizzo) {
    bool ok = false;
    const int v = indirizzo.toInt(&ok, 16);
    // "0051" gives 81; text that is not hexadecimal gives -1.
    return ok ? v : -1;
}

void AZZERA_STATO_PROGRAMMAZIONE() {
    MODO_PROGRAMMAZIONE.clear();
    STRINGA_IMPORTANTE.clear();
    IN_ATTESA_RISPOSTA = 0;
    MANTENIMENTO_DOVUTO = 0;
    CONTA_SENZA_RISPOSTA = 0;
    NOME_MODULO_IN_INVIO.clear();
    CONTA_PROGRESSO = 0;
    PASSO_PROGRESSO = 0;
    // A fresh table, unlike dimensiona, also frees the column memory.
    FASE_ARRAY = TabellaTesti();
    RIGHE_FASE = 0;
    ESITI_MODULI = TabellaTesti();
    RIGHE_ESITI = 0;
    DISPLAY_SLAVE.clear();
    MODULI_DA_PROGRAMMARE.clear();
}

} // namespace programming
