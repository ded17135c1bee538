#pragma once
// The shared state of a programming run: its mode, the flags of the frame being sent, the
// failure count, and the work table that each loader fills for the phases that follow it.

#include <QString>
#include <QStringList>
#include <vector>

namespace programming {

// "P_totale" ("Start Tutto") or "P_parziale" (only what carries the "Pg" mark).
extern QString MODO_PROGRAMMAZIONE;
// "SI" just before INVIA_STRINGA asks for a second send when the first goes unanswered.
extern QString STRINGA_IMPORTANTE;
// -1 from each send until the wait sees "OK"; still -1 after a time-out.
extern int IN_ATTESA_RISPOSTA;
// -1 once the keep-alive clock has ticked: the next send first broadcasts the keep-alive.
extern int MANTENIMENTO_DOVUTO;
// Frames left unanswered (or not sendable) in the current run.
extern int CONTA_SENZA_RISPOSTA;
// The module the reset phase is addressing; empty in every other phase.
extern QString NOME_MODULO_IN_INVIO;
// Rows counted by CONTROLLA_quante and the progress-bar step in twips.
extern int CONTA_PROGRESSO;
extern int PASSO_PROGRESSO;

// A table of texts addressed as (column, row), rows and columns from 0. Every load gives it a
// new size with all cells empty; a cell outside it reads as the empty text. A column takes
// memory only once a text is put in it: the point loaders size twenty columns for every point
// of the project and fill few of them.
class TabellaTesti {
public:
    void dimensiona(int colonne, int righe);  // columns 0..colonne, rows 0..righe
    QString cella(int colonna, int riga) const;
    void imposta(int colonna, int riga, const QString& testo);
    int colonne() const { return colonne_; }
    int righe() const { return righe_; }

private:
    int colonne_ = 0;
    int righe_ = 0;
    std::vector<std::vector<QString>> celle_;  // by column; an empty vector: every cell empty
};

// The work table of the current phase and the number of rows its loader read.
extern TabellaTesti FASE_ARRAY;
extern int RIGHE_FASE;
// The failure list: column 0 the module code of each attive row, column 1 "E" once a frame to
// it went unanswered; RIGHE_ESITI rows.
extern TabellaTesti ESITI_MODULI;
extern int RIGHE_ESITI;
// Codes of the slave displays (type 2E named "SLAVE"), entry 0 empty, as many entries as there are.
extern QStringList DISPLAY_SLAVE;
// From "Le parti modificate": entry k the code of the k-th attive row when it is marked "Pg",
// entry 0 the number of marked modules; as many entries as there are modules.
extern QStringList MODULI_DA_PROGRAMMARE;

// The module number of a 4-character address read as hexadecimal; -1 when it is not one.
int NUMERO_MODULO(const QString& indirizzo);
// The address rule: modules 0000 to 0050 get no frame of several phases and are never counted
// as failures; the first module number is hexadecimal 51.
inline constexpr int kPrimoModulo = 0x51;
inline bool PASSA_INDIRIZZO(const QString& indirizzo) { return NUMERO_MODULO(indirizzo.left(4)) >= kPrimoModulo; }

// Back to the state of program start.
void AZZERA_STATO_PROGRAMMAZIONE();

} // namespace programming
