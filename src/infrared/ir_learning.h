#pragma once
// Learning a remote-control code, without any window: the learning head's byte stream read one
// byte at a time into the capture list, the classing of its marks and gaps, and the encoder that
// turns the classed list into the 24 texts of a code. The learning window owns one
// `ApprendimentoIr`, arms it, feeds it the head's bytes and ends it when the head falls silent.

#include <QString>

#include <array>
#include <functional>

namespace infrared {

// The 24 texts SEQ1 to SEQ24 of a learned code (index 0 is SEQ1): four header texts, then twenty
// element fields of at most 32 digits.
using CODICE_IR = std::array<QString, 24>;

// The emitter memory-slot counter (decimal text), shared with the emitter upload, which resets it
// to "0" at every emitter. Every encoded code advances it.
extern QString CONTATORE_IR;

// The silence after the last byte of the head that ends a capture.
constexpr int FINE_CATTURA_MS = 600;
// Entries of the capture list (1 to 1000) and element fields the encoder may build (1 to 50).
constexpr int VOCI_IR = 1000;
constexpr int CAMPI_IR = 50;
// The longest gap the head can measure, in carrier cycles.
constexpr int PAUSA_MASSIMA = 3000;

// How a capture ended.
enum class EsitoCattura {
    Breve,      // fewer than 10 entries: not classed, nothing to save
    Errata,     // a read error left a hole in the list: not classed, nothing to save
    Analizzata  // classed and encoded: TESTATA_IR and CAMPI_SEQUENZA hold the code
};

class ApprendimentoIr {
public:
    // What the reader expects next from the head. The zero byte separates pulses, but a gap's low
    // byte may be 0 too: the state, not the byte's value, tells which one it is.
    enum class Attesa { Zero, Emissione, PausaAlta, PausaBassa };

    // Called by MEDIA_CLASSE at every list position it visits: the position, the entry there and
    // CONTATORE_MEDIA (the window repaints its two progress labels with them).
    using Avanzamento = std::function<void(int posizione, const QString& voce, int contatore)>;

    // ---- capture -------------------------------------------------------------------------------
    // Clears the list, the classes, the encoded code and the reader (group position and mark
    // extension too, so every capture reads like the first); the carrier bytes stay.
    void AZZERA();
    void arma() { AZZERA(); ACQUISIZIONE_IN_CORSO = true; }
    void disarma() { ACQUISIZIONE_IN_CORSO = false; }
    // One byte from the head (0 to 255). Ignored while no capture is armed.
    void ricevi(int x);
    // A port event that is not the arrival of data: the next byte starts a mark.
    void eventoNonDati();
    // The head fell silent: disarms, and classes and encodes a good capture of 10 entries or more.
    EsitoCattura fineCattura();

    // ---- classing and encoding (run by fineCattura, public for the window's tests) --------------
    void ANALIZZA_IMPULSI();
    void MEDIA_CLASSE(QChar tipo);
    void COSTANTI();
    void NOME_APPARATO() { NUMERO_CAMPI = 0; }
    void PREPARA2();
    void COMPONI(int indice);

    // True once a capture since the last AZZERA was analysed and encoded: the code to save.
    bool codicePronto() const { return !TESTATA_IR[1].isEmpty(); }
    // The code just encoded: SEQ1 to SEQ4 from the header, SEQ5 to SEQ24 from fields 1 to 20.
    CODICE_IR codice() const;
    // Entry i of the capture list; empty outside 1 to 1000.
    QString voce(int i) const { return i >= 1 && i <= VOCI_IR ? SEQUENZA_IR[size_t(i)] : QString(); }

    // ---- capture state -------------------------------------------------------------------------
    bool ACQUISIZIONE_IN_CORSO = false;
    int BYTE_RICEVUTI_IR = 0;
    int NUMERO_VOCI_IR = 0;               // entries used, holes of read errors included
    std::array<QString, VOCI_IR + 1> SEQUENZA_IR;  // entries 1 to 1000 ("E23", "B1800", or "")
    QString PORTANTE_A, PORTANTE_B;       // the carrier bytes, decimal texts
    int portante = 0;                     // the last carrier byte: eight carrier cycles in µs
    int erroriLettura = 0;                // read errors of this capture (reported once, at its end)
    bool troppoLunga = false;             // entries past the 1000th came and were dropped

    // ---- classing state ------------------------------------------------------------------------
    int emissioneMinima = 0;              // Text4
    int pausaMinima = 0;                  // Text5
    std::array<QString, 6> VALORI_EMISSIONE;  // slots 1 to 5
    std::array<QString, 8> VALORI_PAUSA;      // slots 1 to 7
    std::array<QString, 5> CLASSI_EMISSIONE;  // positions 1 to 4
    std::array<QString, 7> CLASSI_PAUSA;      // positions 1 to 6
    int CLASSE_RIFERIMENTO = 0;
    int CLASSE_MEDIA = 0;
    int CONTATORE_MEDIA = 0;
    Avanzamento avanzamento;

    // ---- encoder state -------------------------------------------------------------------------
    std::array<QString, 5> TESTATA_IR;               // positions 1 to 4
    std::array<QString, CAMPI_IR + 1> CAMPI_SEQUENZA;  // positions 1 to 50
    QString CAMPO_CORRENTE;
    int NUMERO_CAMPI = 0;

    Attesa attesa() const { return attesa_; }

private:
    void aggiungiVoce(const QString& voce, bool valida);
    Attesa attesa_ = Attesa::Zero;
    long long estensione_ = 0;   // 255-pieces of the mark being read
    int pausaAlta_ = 0;          // the gap's high part, once its high byte is read
};

// Carrier bytes A and B of a code from the head's carrier byte (eight carrier cycles in µs).
std::pair<int, int> PORTANTI(int ottoCicliUs);

// A list as the window's read and averaged boxes show it: a line break, a label and the length
// for every entry up to the first empty one.
QString ELENCO_VOCI(const ApprendimentoIr& a);

} // namespace infrared
