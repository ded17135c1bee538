#pragma once
// Putting an emitter's codes into it over the bus: an entry frame, a fixed pause, then for each
// code of the emitter (table MESSAGGI_IR, by ID) the quiet broadcast, 30 ms, and the code's
// kind-"H" data frames, each waiting up to 0.1 s for the module's "OK". Frames always go to the
// serial interface, whatever the route. Nothing is resent; what went wrong is counted in the
// result, so the programming run can list the emitter and say why.

#include <QString>

#include <vector>

namespace infrared {

// The data frame being sent: its two-digit step and its data (hexadecimal text).
extern QString PASSO_IR;
extern QString DATI_IR;

// The pause after the entry frame, in milliseconds (10 s; tests set a shorter one, a negative
// value brings back the 10 s).
void setPausaIngressoIr(int ms);
int PAUSA_INGRESSO_IR();

// A code of the emitter that is not in it after the upload, and why.
struct CodiceNonMemorizzato {
    enum class Motivo {
        NonEsadecimale,  // a field to send holds what is not a hexadecimal digit: not sent
        OltreSlot255,    // sent, but its slot (256 or more) goes out as 00, over the first code's
        NonInviato       // the serial port failed before it could be sent
    };
    qint64 id = 0;  // its MESSAGGI_IR row
    QString nome;   // NAME1
    Motivo motivo = Motivo::NonEsadecimale;
};

struct EsitoProgrammaIr {
    int codici = 0;                 // the emitter's rows
    bool portaAperta = true;        // false: the serial port was closed, nothing was sent
    bool ingressoConfermato = false;  // an "OK" came during the pause after the entry frame
    int frameDati = 0;              // data frames written
    int frameSenzaRisposta = 0;     // of which no "OK" came within 0.1 s
    std::vector<CodiceNonMemorizzato> nonMemorizzati;

    // Nothing to send, or everything sent, every frame answered, every code stored.
    bool programmato() const;
    // Why it is not (empty when it is), as the run lists it.
    QString motivo() const;
};

// Uploads every code of the emitter `codice` (its 6-character module code). An emitter without
// codes sends nothing and takes no time. Leaves store::NICK_INFO the name of its last code sent;
// the shared module code and type are not touched.
EsitoProgrammaIr PROGRAMMA_IR(const QString& codice);

// One data frame to the emitter numbered `modulo` (4 hexadecimal digits) from PASSO_IR,
// CONTATORE_IR and DATI_IR, written to the serial interface, then up to 0.1 s waiting for its "OK".
enum class EsitoFrame { Risposto, SenzaRisposta, NonScritto };
EsitoFrame INVIA2(const QString& modulo);

} // namespace infrared
