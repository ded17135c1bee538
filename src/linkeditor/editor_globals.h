#pragma once
// The link editor's selection and way state that its save path, its panels and the side roads
// (link details, message, comparator and gesture links) read: each declared once, here.

#include <QString>

namespace linkeditor {

// What the link being built still lacks: "TUTTO", "UTILIZZATORE", "COMANDO" or "MODO".
extern QString PARTE_MANCANTE;
// "SI" while the link shown has an unsaved change (the save icon blinks), else "NO".
extern QString LINK_DA_CONFERMARE;
// Which point list was chosen last: "P_DI_COM" or "P_DI_UTILIZ".
extern QString ULTIMA_SCELTA;

// The chosen command point: its list text and the columns of its catalogue row.
extern QString NOME_TRASMITTENTE;
extern QString DESCRIZIONE_TRASMITTENTE;
extern QString CLASSE_TRASMITTENTE;  // "INPUT", "GESTURE", "VGW" ...
extern QString CODICE_TRASMITTENTE;
// The chosen user point's list text is links::LINK_NOME_VOCALE; its description:
extern QString DESCRIZIONE_UTILIZZATORE;
// Type of the receiving module (characters 5 and 6 of its code).
extern QString TIPO_MODULO_SCELTO;

// -1 while a click on the commanders list selects the sending point.
extern int SCELTA_DA_LISTA;
// Index of the gesture chosen, empty when none.
extern QString GESTO_SCELTO;
// "SI" while the point selection from a received frame walks the command list.
extern QString BLOCCO_COMBO_COMANDI;
// -1 while the "FILTRA" box is ticked: the point selection from a received frame skips points of
// excluded input kinds.
extern int FILTRA_ATTIVO;

// Way flags of the last way clicked.
extern QString SOLO_ACCENDE;    // "SI": the way only switches on
extern QString SOLO_SPEGNE;     // "SI": the way only switches off
extern QString PASSO_PASSO;     // "1": the way toggles the output
extern QString INVERTITO;       // "1": the way acts inverted
extern QString VARIA_COLORI;    // "SI": the way varies the colours
extern QString SETTA_VARIATORE; // "SI": the way sets a variator
extern int COMANDO_ANALOGICO;   // -1: the command's analog value drives the output level
extern int REGOLA_LUMINOSITA;   // -1: ambient-light regulation of a dimmer or RGB output
extern QString STESSO_MODO;     // "SI": the way clicked is the one the stored link has
// Option group by the user point's kind: 3 "RGB", 1 "DIMMER"/"B_LUCE", 4 "DIMMER_N", else 0.
extern int TIPO_OPZIONE_LINK;
// "NORM", "ANALgen", "ANALscala", "COMP", "STIMOLO", "STIMOLO_IMPOSTAZIONE" or empty.
extern QString MODO_SALVATAGGIO;
// The way clicked, "1" to "9": the mode character of modo_.
extern QString CARATTERE_MODO;
// Dimmer way letter "A".."E" and its three-digit command code, empty when none was chosen.
extern QString MODO_VARIATORE;
extern QString CODICE_VARIATORE;

// "SI" when the last write was declined or refused: no "OK !".
extern QString SALVATAGGIO_ANNULLATO;
// The answer of the last Yes/No question (6 = Yes).
extern int RISPOSTA_UTENTE;
// -1 while the command side's name filters are copied into the user side's.
extern int FILTRI_COLLEGATI;

// Empties all of the above as a fresh run has them.
void AZZERA_STATO_EDITOR();

} // namespace linkeditor
