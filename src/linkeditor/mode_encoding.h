#pragma once
// The mode string `modo_` and the command code `giorno` of a link: the one place that says what
// each character and each code means. `modo_` holds eight flag characters "0"/"1" (they travel
// to the module as one byte, character 1 the most significant bit), then the mode character
// (the number of the way chosen, "0" in a reset record, "R"/"U" on comparator rows), and for
// newer modules optionally the dimmer way letter "A" to "E".

#include <QString>

namespace linkeditor {

// Whole strings with a fixed meaning.
inline constexpr char MODO_AZZERATO[] = "000000000";            // reset record: no way chosen
inline constexpr char MODO_SECONDO_COMPARATORE[] = "01000000R"; // level setter row of a comparator
inline constexpr char MODO_PRIMO_COMPARATORE_CLIMA[] = "01000000U";

// Command codes (`giorno`).
inline constexpr char GIORNO_ORDINARIO[] = "000";
inline constexpr char GIORNO_SOGLIE[] = "001";              // analog thresholds
inline constexpr char GIORNO_COMPARATORE[] = "003";         // comparator way; second row of a pair
inline constexpr char GIORNO_PRIMO_COMPARATORE[] = "004";   // first row of a comparator pair
inline constexpr char GIORNO_STIMOLO[] = "005";             // stimulus and stimulus-setting links
inline constexpr char GIORNO_COMPARATORE_CLIMA[] = "006";

// Flag positions (1-based, as the module reads them).
enum PosizioneFlag {
    FLAG_CONDIZIONI_ATTIVE = 1,  // conditions act while the listed outputs are on
    FLAG_VALORE_COMANDO = 2,     // the way uses the value the command carries
    FLAG_ANALOGICO = 3,          // older modules: analog command point
    FLAG_EVENTO_OFF = 4,         // the output sends an event when it switches off
    FLAG_EVENTO_ON = 5,          // ... when it switches on
    FLAG_INVERTITO = 6,          // the command acts inverted
    FLAG_RICARICABILE = 7,       // older modules: the activation time can be retriggered
    FLAG_PASSO_PASSO = 8,        // the way toggles the output
};
inline constexpr int POSIZIONE_CARATTERE_MODO = 9;
inline constexpr int POSIZIONE_LETTERA_VARIATORE = 10;

// What the editor knows when it builds the flags of a link from its ways and panels.
struct StatoModo {
    bool condizioniSeAttive = false;  // CONDIZIONI_SE_ATTIVE is -1
    bool variaColori = false;         // VARIA_COLORI "SI"
    bool settaVariatore = false;      // SETTA_VARIATORE "SI"
    QString tipologiaTrasmittente;    // kind of the command point
    bool eventoSuOff = false;         // "Quando--->OFF" ticked
    bool eventoSuOn = false;          // "Quando--->ON" ticked
    bool invertito = false;           // INVERTITO "1"
    bool ricaricabile = true;         // the activation time row is not "T non Ricaricabile"
    bool passoPasso = false;          // PASSO_PASSO "1"
};

// --- writers ---

// `modo_` of a link to an older module: flags, then the mode character (nine characters).
QString MODO_MODULO_VECCHIO(const StatoModo& s, const QString& carattereModo);
// `modo_` of a link to a newer module: no analog flag and no retrigger flag; the dimmer way
// letter, when one was chosen, makes it ten characters.
QString MODO_MODULO_NUOVO(const StatoModo& s, const QString& carattereModo, const QString& modoVariatore);
// Newer modules keep the three retrigger marks in characters 1 to 3 of `settimana` ("1"
// retriggerable), except for a user point of kind "I_VIRT", whose `settimana` stays as it is.
QString SETTIMANA_RICARICHE(const QString& settimana, const QString& tipologiaUtilizzatore, bool ricarica0,
                            bool ricarica1, bool ricarica2);
// Older relay links keep the plain blink box in character 1 of `settimana`.
QString SETTIMANA_LAMPEGGIO(const QString& settimana, const QString& tipologiaUtilizzatore, bool lampeggia);
// Message, SMS and DMX links: flags rebuilt from the way flags, the mode character kept;
// character 4 marks the first message entry ticked on modules of type "2E" and "04".
QString MODO_MESSAGGI(const QString& modo, bool invertito, bool soloSpegne, bool soloAccende, const QString& tipoModulo,
                      bool primaVoceSpuntata);
// Dimmer and RGB outputs: characters 4 and 5 taken from the mode slot of the colour list.
QString MODO_DA_CANALE(const QString& modo, const QString& modoCanale);
// The colour list (1 to 3) whose parameters a dimmer or RGB save copies, 0 for none: groups 3
// and 4 use list 1, group 1 the list numbered like the output (outputs 1 to 3 only).
int CANALE_DEL_GRUPPO(int tipoOpzioneLink, const QString& uscita);
// First row of a comparator: the string built for the way with character 2 set.
QString MODO_PRIMO_COMPARATORE(const QString& modo);
// Infrared outputs: no flags at all, whatever panels were ticked.
QString MODO_INFRAROSSO(const QString& carattereModo);
// The ambient-light way sets character 8.
QString MODO_REGOLAZIONE_LUCE(const QString& modo);
// Character `posizione` (1-based) replaced; a shorter string is first filled with "0".
QString IMPOSTA_CARATTERE_MODO(const QString& modo, int posizione, QChar c);

// The command code of a way by its save mode; a dimmer way's own code replaces it.
QString GIORNO_DEL_MODO(const QString& modoSalvataggio, const QString& codiceVariatore);

// --- readers ---

// Number of the way stored in character 9 (0 when absent, not a digit, "R" or "U").
int NUMERO_VIA(const QString& modo);
// The dimmer way letter of character 10, or empty.
QString LETTERA_VARIATORE(const QString& modo);
bool FLAG_ATTIVO(const QString& modo, int posizione);  // character is "1"
bool CONDIZIONI_ATTIVE(const QString& modo);
bool EVENTO_SU_OFF(const QString& modo);
bool EVENTO_SU_ON(const QString& modo);
// Characters 4 and 5 read together as a number are not 0.
bool EVENTI_PRESENTI(const QString& modo);
bool TEMPO_RICARICABILE(const QString& modo);
// Character 9 "R": the row is the level setter of a comparator and must not be overwritten.
bool SECONDO_DI_COMPARATORE(const QString& modo);
// The flag byte as the programming strings carry it: two upper-case hexadecimal digits.
QString BYTE_FLAG(const QString& modo);

} // namespace linkeditor
