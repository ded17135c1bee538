#pragma once
// Messages the numbered text table does not hold (the refusals that keep a project file safe,
// unusable settings typed by the installer), in the language of LINGUA like the table itself.

#include <QString>

namespace store {

enum TestoExtra {
    EXTRA_FILE_MANCANTE = 1,      // the project file is not there
    EXTRA_NON_PROGETTO = 2,       // the file is not a project database
    EXTRA_AGGIORNAMENTO = 3,      // the project could not be opened or brought up to date
    EXTRA_CREAZIONE = 4,          // the new project could not be created
    EXTRA_INDIRIZZO_LAN = 5,      // LAN address or TCP port that cannot be used
    EXTRA_VALORE_LINK = 6,        // a link value its module cannot receive (%1 value, %2-%3 range)
    EXTRA_TROPPI_LINK = 7,        // no link number left in the project
    EXTRA_NUMERO_MODULO = 8,      // a replacing module number that is not four characters
    EXTRA_MODULO_NON_SALVATO = 9, // the module could not be written (nothing of it was)
    EXTRA_NUMERO_PUNTI = 10,       // the edit buffer holds no usable number of points
    EXTRA_MODULO_NON_MODIFICATO = 11, // delete or replacement not done (nothing was changed)
    EXTRA_COPIA_GATEWAY = 12,      // the gateway copy or its tables could not be written
    EXTRA_NUMERO_BASSO = 13,       // a typed module number below hexadecimal 14 (or with the top bit set)
    EXTRA_EDITOR_ASSENTE = 14,     // the editor of this module type is not available yet
    EXTRA_PREFERENZE_NON_SALVATE = 15,  // the preferences could not be written to the project
    EXTRA_MODULO_AGGIUNTO = 16,    // a new module added with its type's default points
    EXTRA_TIPO_FILE = 17,          // a picked file of another kind (%1 the extension opened there)
    EXTRA_NOME_CON_SPAZI = 18,     // a backup whose name begins or ends with a blank
    EXTRA_PROGETTO_DANNEGGIATO = 19,  // the project file is damaged: not opened, nothing moved
    EXTRA_ELENCO_STAMPA = 20,      // a report's list could not be read from the project
    EXTRA_STAMPANTE_ASSENTE = 21,  // no printer: nothing printed, save the pages as a PDF?
    EXTRA_STAMPA_INTERROTTA = 22,  // printing stopped at page %1 of %2
    EXTRA_PDF_NON_SALVATO = 23,    // the PDF was not saved (page %1 of %2)
    EXTRA_TITOLO_PDF = 24,         // title of the dialog that saves a report as a PDF
    // The module editor's panels.
    EXTRA_TROPPI_CODICI_CARTA = 60,  // an input of a badge reader already holds its ten codes
    // The message-module editor and the live tests of points.
    EXTRA_MSG_CARATTERI = 200,       // a message or phone number with characters the displays cannot take
    EXTRA_MSG_TROPPO_LUNGO = 201,    // a message that would pass its %1 characters
    EXTRA_NOME_NON_AMMESSO = 202,    // a pasted name or number with characters its box does not take
    EXTRA_PROVE_NON_DISPONIBILI = 203, // live tests cannot reach the bus yet
    // The link editor.
    EXTRA_NON_DISPONIBILE = 240,      // this action of the link editor is not available yet
    EXTRA_SINCRONIZZATORE = 241,      // a synchroniser whose output commands nothing
    EXTRA_CANALI_RGB = 242,           // an RGB output without its two following channels
    EXTRA_FINESTRA_ASSENTE = 243,     // the window this opens is not available yet
    EXTRA_LINK_NON_SALVATO = 244,     // the link could not be written (nothing of it was)
    // The module editor.
    EXTRA_LINK_GATEWAY = 300,         // the display was saved, its gateway link could not be written
    // The programming run.
    EXTRA_PROG_PORTA = 100,           // the bus port refused a frame: run interrupted
    EXTRA_PROG_PROGETTO = 101,        // the project could not be read or written: run interrupted
    EXTRA_PROG_INTERROTTA = 102,      // result line of an interrupted run
    EXTRA_PROG_CONTATORE_DIMMER = 103, // links to dimmers past the numbering's 601st in one call
    EXTRA_PROG_DIMMER_CORTA = 104,    // %1 dimmer second strings too short, not sent
    EXTRA_PROG_STRINGA_NON_VALIDA = 105, // outcome of such a string in the list of unanswered frames
    EXTRA_PROG_ULTIMA_CARICATA = 106, // the copy of the programmed project was not written
    EXTRA_PROG_REPORT = 107,          // the report file was not written
    EXTRA_PROG_NESSUN_BUS = 108,      // no link to the bus: search the port again?
    EXTRA_PROG_FINESTRE_APERTE = 109, // windows that write the project are open
    EXTRA_PROG_MARCHE = 110,          // the programming marks could not be cleared
    // Infrared learning and the receiver test.
    EXTRA_IR_PORTA_RICEVITORE = 640,  // the receiver's port COM%1 did not open (%2 why)
    EXTRA_IR_CATTURA_LUNGA = 641,     // a capture past %1 entries: the rest dropped, not to be saved
    EXTRA_IR_NIENTE_DA_SALVARE = 642, // SALVA with no code captured since START
    EXTRA_IR_CATTURA_BREVE = 643,     // SALVA after a capture of %1 entries, too few to be a code
    EXTRA_IR_LIBRERIA_NON_VALIDA = 644, // a file at the library's path without the codes table
    EXTRA_IR_NON_SALVATO = 645,       // the code could not be written to the library (%1 why)
    EXTRA_IR_NOME_VUOTO = 646,        // a new brand or model of blanks only
    EXTRA_IR_PORTA_TESTINA = 647,     // the learning head's port COM%1 did not open (%2 why)
    EXTRA_IR_START_SENZA_PORTA = 648, // START with no port of the head open
    EXTRA_IR_LIBRERIA_ILLEGGIBILE = 649, // the library could not be read (%1 why)
    EXTRA_IR_CATTURA_ERRATA = 650,    // SALVA after a capture with read errors
    // The logic-group editor.
    EXTRA_NOME_EVENTO = 210,          // a pasted event name too long or with control characters
    // Items of the programming phases that cannot be sent (listed as unanswered, marks kept).
    EXTRA_PROG_TESTO_NON_VALIDO = 140,   // a display text with a character the displays cannot take
    EXTRA_PROG_NON_ESADECIMALE = 141,    // a card code, input word or safety mask that is not hexadecimal
    EXTRA_PROG_CAMPO_OLTRE_8 = 142,      // code digits of a point above 8: its cells do not exist
    EXTRA_PROG_TIPO_INGRESSO = 143,      // an input letter without a kind code
    EXTRA_PROG_PUNTO_GATEWAY = 144,      // a gateway link whose command point is missing or not a number
    EXTRA_PROG_USCITA_SPECIALE = 145,    // an output whose unique number or wire number the special links cannot carry
    EXTRA_PROG_IR_NON_PROGRAMMATO = 146, // an infrared emitter not programmed
    EXTRA_PROG_IR_SERIALE = 147,         // the emitters need the serial interface: none programmed
    EXTRA_PROG_FILE_NON_SCRITTO = 148,   // a list file of the run was not written
    EXTRA_PROG_NUMERO_NON_VALIDO = 149,  // a text whose message number is not a number from 1
    EXTRA_PROG_OK_SCARTATO = 420,        // an "OK" that cannot answer the frame that waits: set aside
    EXTRA_PROG_FINE_NON_INVIATA = 421,   // the closing broadcast could not go out: run interrupted
    // The link editor's message selections, comparators and details panel.
    EXTRA_MESSAGGIO_NON_TRASMISSIBILE = 160, // message %1 (number %2) beyond the numbers %3-%4 the link carries
    EXTRA_IMPOSTATORE_UGUALE = 161,   // a comparator's level setter that is its measuring point
    EXTRA_IMPOSTATORE_ASSENTE = 162,  // a comparator's level setter whose point is no longer in the project
    EXTRA_LINK_NON_TROVATO = 163,     // the details of link %1, which no longer exists
    EXTRA_EFFETTI_ASSENTE = 164,      // the editor of ramps and effects is not available yet
    EXTRA_LINK_NON_ELIMINATO = 165,   // the link could not be deleted (it stays whole)
    EXTRA_MESSAGGIO_NON_PROGRAMMATO = 440, // a stored link names message %1 (number %2), beyond the %3-%4 the module gets
    EXTRA_COMPARATORE_VARIATORE = 441, // a comparator on a dimmer or RGB output: nothing saved
    // The link wizards.
    EXTRA_WIZ_PROGRAMMAZIONE = 230,   // a programming run is under way: the wizard saved nothing
    EXTRA_WIZ_RITARDO = 231,          // sequence delay too long for %1 modules (at most %2 s)
    EXTRA_WIZ_TEMPO_RIGA = 232,       // %1 (a point) time of %2 s beyond the %3 s its link can carry
    EXTRA_WIZ_NON_SALVATO = 233,      // the wizard's links could not be written (nothing was)
    EXTRA_WIZ_SENZA_OSPITE = 234,     // the object's host point cannot be read: nothing saved
    // The conversion of a project of the older format.
    EXTRA_CONV_FATTA = 760,           // %1 modules and %2 links converted into project %3
    EXTRA_CONV_RIGA_SPAIATA = 761,    // the last old link row (ID %1) has no second row: not converted
    EXTRA_CONV_NON_LEGGIBILE = 762,   // the picked file (%1) cannot be read as an old project; the reason follows
    EXTRA_CONV_TABELLA_MANCANTE = 763, // the old file has no table %1
    EXTRA_CONV_RINOMINA = 764,        // the old file cannot be renamed to %1: nothing converted
    EXTRA_CONV_NON_CREATO = 765,      // the new project (folder %1) cannot be made: nothing converted
    EXTRA_CONV_FALLITA = 766,         // the conversion failed, nothing kept, old file renamed back; the error follows
    EXTRA_CONV_NUMERO_DOPPIO = 767,   // modules of the old file on one number, both converted (%1: the codes, by number)
    // Another project opened while windows of the open one are loaded.
    EXTRA_FINESTRE_PROGETTO_APERTE = 880, // windows of the open project are loaded: close them first (their names follow)
    EXTRA_PROGETTO_CAMBIATO = 881,        // window %1 was loaded on a project no longer open: closed, nothing saved
    // The project merge.
    EXTRA_UNIONE_SENZA_SORGENTE = 740,   // no project to merge was chosen: nothing to copy
    EXTRA_UNIONE_STESSO_PROGETTO = 741,  // the file picked is the open project itself
    EXTRA_UNIONE_FALLITA = 742,          // the merge failed: the open project is as it was
    EXTRA_UNIONE_FATTA = 743,            // merge done: %1 modules, %2 wizard objects
    EXTRA_UNIONE_OLTRE_120 = 744,        // modules left out: insertion number above 120
    EXTRA_UNIONE_TROPPI_PUNTI = 745,     // modules left out: more than 255 point rows
    EXTRA_UNIONE_RIFIUTATI = 746,        // modules left out: refused by the save
    EXTRA_UNIONE_TABELLA_MANCANTE = 747, // the other project has no table %1: nothing copied
    EXTRA_UNIONE_LINK_FATTI = 748,       // %1 links copied
    EXTRA_UNIONE_IR_FATTI = 749,         // %1 infrared codes copied
    EXTRA_UNIONE_SORGENTE = 750,         // heading of the other project's path in the window
    EXTRA_UNIONE_NUMERO_IN_USO = 755,    // modules left out: their number is another live module's
    EXTRA_UNIONE_OGGETTI_NON_COLLOCATI = 756,  // wizard objects left out: their module is not here or has no free point 13 to 16
    // Voice: the voice command table, the voice names grid and the vocabulary editor.
    EXTRA_VOCALE_NON_CODIFICABILI = 720, // heading: voice links whose strings carry a value that does not fit
    EXTRA_VOCALE_INDICE_DIMMER = 721,    // the voice source index is above 127 on a dimmer
    EXTRA_VOCALE_TEMPO = 722,            // the maximum on time cannot be coded
    EXTRA_VOCALE_EVENTO = 723,           // an event value outside 0-255
    EXTRA_VOCALE_USCITA = 724,           // the output number cannot be coded
    EXTRA_RUOLO_LUOGO = 725,             // role box captions
    EXTRA_RUOLO_OGGETTO = 726,
    EXTRA_RUOLO_VARIANTE = 727,
    EXTRA_RUOLO_IGNORA = 728,
    EXTRA_RUOLO_COMANDO = 729,
    EXTRA_RUOLO_IMPOSTA = 730,
    EXTRA_VOCALE_EVENTO_NON_VALIDO = 731, // a typed event value that is not a whole number 0-255
    EXTRA_VOCALE_TEMPO_NON_VALIDO = 732,  // a typed maximum on time the voice link cannot carry
    EXTRA_VOCALE_NON_SALVATO = 733,       // the voice fields of a point could not be written; the error follows
    EXTRA_VOCABOLARIO_NON_SALVATO = 734,  // the project's words could not be written; the error follows
    // Windows and the programming run.
    EXTRA_ERRORE_NON_GESTITO = 400,   // an error no handler dealt with: the operation was not completed
    EXTRA_STAMPA_IN_PROGRAMMAZIONE = 401, // a programming run is under way: no printing until it ends
    // The bus scan and the senders that drive the bus by hand.
    EXTRA_SCANSIONE_SENZA_SERIALE = 500, // the scan needs the serial interface, whose port is not open
    EXTRA_SCANSIONE_INTERROTTA = 501,    // the serial port refused a frame during the scan: scan stopped
    EXTRA_LISTA_SCANSIONE = 502,         // the scan list file %1 was not written (%2 the reason)
    EXTRA_INVIO_PROGRAMMAZIONE = 503,    // a programming run is under way: nothing sent to the bus
    EXTRA_SCANSIONE_NON_INSERITI = 509,  // "all together" ended with found modules %1 still not in the project
    // Zones and zone cloning.
    EXTRA_CLONA_NON_ESEGUITO = 620,      // the clone was not made, nothing written; the reason follows
    EXTRA_CLONA_ZONA_NON_ELIMINATA = 621, // the zone's clones were not deleted, nothing changed; the reason follows
    EXTRA_CLONA_TROPPI_MODELLI = 622,    // the type has %1 templates, the window takes at most %2
    EXTRA_CLONA_CANALE_GATEWAY = 623,    // a template link comes from a gateway channel: zone ID %1 has no channel
    EXTRA_CLONA_CODICE_NON_VALIDO = 624, // a new number must be 8 hexadecimal characters: box emptied
    EXTRA_CLONA_RIGA_RIFIUTATA = 625,    // row %1 refused at the run (nothing written); the text of the refusal follows
    EXTRA_CLONA_SENZA_MODELLI = 626,     // no template chosen: nothing to clone
    EXTRA_CLONA_SENZA_ZONA = 627,        // no zone chosen: nothing to clone
    EXTRA_CLONA_MODELLO_MANCANTE = 628,  // template %1 is no longer in the project
    EXTRA_ZONA_TESTO_NON_AMMESSO = 629,  // the zone name or number holds characters its box refuses: not saved
    EXTRA_ZONA_NON_SALVATA = 630,        // the zone was not saved; the reason follows
    // The point picked by pressing it on the bus.
    EXTRA_AUTOSELECT_SOLO_LAN = 521,  // a new module cannot be identified without the serial interface
    EXTRA_AUTOSELECT_NESSUNA_RISPOSTA = 522, // module %1 did not answer the identify query
    EXTRA_AUTOSELECT_NON_IN_ELENCO = 1440,   // the point %1 (%2) pressed on the bus has no entry of its event in the command list: nothing picked
    // Lighting: the ramp editor's live levels and the DALI gateway window.
    EXTRA_LIVELLO_SENZA_CELLA = 700,  // output %1 has no one-digit cell: no live level is sent
    EXTRA_DALI_TROPPE_LAMPADE = 701,  // the gateway counted %1 lamps: only the first 64 are shown
    // The module save.
    EXTRA_NUMERO_MODULO_CONTESO = 780, // the module's insertion number holds the settings of module %1
    // The infrared emitters: their codes given from the library and their upload.
    EXTRA_IR_TIPO_NON_AGGIUNGIBILE = 660, // a function type the emitters cannot take: nothing added
    EXTRA_IR_PORTA_CHIUSA = 661,          // the serial port was closed: nothing sent to the emitter
    EXTRA_IR_INGRESSO_SENZA_RISPOSTA = 662, // nobody answered the entry frame
    EXTRA_IR_FRAME_SENZA_RISPOSTA = 663,  // %1 data frames of %2 unanswered
    EXTRA_IR_NON_ESADECIMALE = 664,       // codes not sent, their texts not hexadecimal: %1 (names)
    EXTRA_IR_OLTRE_255 = 665,             // codes past slot 255, sent as slot 00: %1 (names)
    EXTRA_IR_NON_INVIATI = 666,           // codes not sent, the serial port failed: %1 (names)
    EXTRA_IR_SENZA_MARCA_MODELLO = 667,   // SALVA with no brand or no model of the library picked
    EXTRA_IR_VALORE_FUORI_TIPO = 668,     // SALVA with a value (%1) the command type does not offer
    EXTRA_IR_EMETTITORE_CANCELLATO = 669, // emitter %1 was deleted in the editor the add opened: no code added
    // The service window.
    EXTRA_REPLICA_PORTA = 540,        // %1 names no serial port: the LAN traffic is not copied
    EXTRA_REPLICA_APERTURA = 541,     // serial port COM%1 could not be opened (%2 the reason): not copied
    EXTRA_ENERGIA_CONTATORE = 550,    // meter box %1 (its text %2) is not 4 hexadecimal digits: no polling
    EXTRA_ENERGIA_COLONNA = 551,      // caption of meter column %1: its grid-supply and panel bars
    EXTRA_ENERGIA_SOGLIE = 552,       // heading: EEPROM cell 01 the grid-supply threshold, cell 2 the production one
    EXTRA_TESTO_NON_TRASMISSIBILE = 542, // a text to send holds characters the bus line cannot carry
    EXTRA_SERVICE_NON_INVIATO = 560,  // the request was not written: not connected to the bus
    EXTRA_ANALISI_IN_CORSO = 561,     // an analysis is already running
    EXTRA_TESTO_INCOLLATO = 562,      // a pasted text with characters the box %1 does not take
    EXTRA_MODULO_4_HEX = 563,         // the module box must hold exactly 4 hexadecimal digits
    EXTRA_CELLA_HEX = 564,            // the cell box must hold 1 or 2 hexadecimal digits
    EXTRA_VALORE_HEX = 565,           // the value box must hold at most 2 hexadecimal digits
    EXTRA_NUMERO_0_255 = 566,         // box %1 is not a whole number 0 to 255
    EXTRA_TESTO_PARITA = 567,         // a text to complete must be "(" + kind + hexadecimal pairs + "]"
    EXTRA_EEPROM_LETTURA_IN_CORSO = 568,  // a single cell read or write while the full reading runs
    // The climate window.
    EXTRA_PID_SENZA_PUNTI = 580,       // a PID function saved without its reading or setting point
    EXTRA_PID_VALORE_FISSO = 581,      // the fixed set value is not a whole number 0 to 255
    EXTRA_PID_PUNTO_CANCELLATO = 582,  // a point picked for the function no longer exists
    EXTRA_PID_NON_SALVATO = 583,       // the function could not be written: the project is as it was
    EXTRA_PID_MODULO_CANCELLATO = 584, // the module of the function, an output or an activator was deleted meanwhile
    EXTRA_PID_LETTURA_IN_ATTESA = 610,  // an EEPROM read of the PID's module waits for its reply
    EXTRA_PID_NESSUNA_RISPOSTA = 611,   // the module did not answer the EEPROM read
    // The wizards' kind.
    EXTRA_WIZ_ALTRO_TIPO_APERTO = 235,  // wizard %1 is open in its window: finish and close it before opening %2
    // Project windows named in messages by the words of what opens them, where the text table
    // has none.
    EXTRA_NOME_FINESTRA_EDITOR_MODULO = 1100,     // the module editor
    EXTRA_NOME_FINESTRA_EDITOR_MESSAGGI = 1101,   // the message-module editor
    EXTRA_NOME_FINESTRA_PERSONALIZZA = 1102,      // the ramp and effect editor ("Personalizza" row of the link editor)
    EXTRA_NOME_FINESTRA_ANALISI = 1103,           // the ladder view ("ANALISI CONNESSIONI" of the link editor)
    EXTRA_NOME_FINESTRA_VOCALE = 1104,            // the voice names window ("Controllo vocale" icon)
    EXTRA_NOME_FINESTRA_CLIMA = 1105,             // the climate window ("Clima" icon)
    EXTRA_NOME_FINESTRA_CLONA = 1106,             // the cloning window ("Clona" icon)
    EXTRA_NOME_FINESTRA_TELECOMANDI_IR = 1107,    // the infrared codes window ("IR Remote controll" icon)
    EXTRA_NOME_FINESTRA_DALI = 1108,              // the DALI gateway window
    EXTRA_NOME_FINESTRA_UNIONE = 1109,            // the merge window ("MERGE" buttons)
    // One module editor at a time: each writes only the module it was loaded on.
    EXTRA_EDITORE_MODULO_DA_FINIRE = 890,  // the editor of module %1 is open: finish it first, nothing was opened or changed
    EXTRA_UNIONE_EDITORI_APERTI = 891,     // no merge while module editors are loaded: finish them first (their names follow)
    // A write from what a window read earlier, over what another window changed since.
    EXTRA_MODULO_CAMBIATO_ACCANTO = 892,   // modules %1 changed or deleted in another window since window %2 read them: nothing written
    // What a deletion took with it besides its own rows.
    EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO = 1320,  // the object's deletion took %1 other links made to or from its point
    EXTRA_DALI_LAMPADE_SCOLLEGATE = 1321,    // %1 DALI lamps followed a channel that no module drives now: they follow none
    // A pick of the link editor made on rows that another window changed since (a module editor
    // closed beside it): the pick is cleared, nothing was written.
    EXTRA_COPPIA_CAMBIATA = 1330,          // module %1 of the pair changed in another window since %2 picked it: pick again
    EXTRA_OGGETTI_OSPITE_CANCELLATO = 1322,  // %1 scenarios or paths had their point on a deleted module: deleted too
    EXTRA_TAPP_MODULI_SPARITI = 894,       // modules %1 of the shutter order deleted while it renamed them: no link written
    EXTRA_TAPP_MODULI_CAMBIATI = 893,      // modules %1 of the shutter order changed or deleted since wizard %2 listed them: nothing written, listed again
    EXTRA_TAPP_PUNTO_OSPITE = 895,         // output %2 of module %1 is the point of scenario or path %3: the shutter run does not take it
    // A pick of the climate window whose row changed in another window since the list was read.
    EXTRA_PID_VOCE_CAMBIATA = 1350,        // entries %1 changed or deleted since window %2 listed them: nothing written, lists read again
    // A stored function's points that are no entry of the climate window's lists when it is chosen.
    EXTRA_PID_PUNTI_NON_TROVATI = 1351,    // the points %2 the links of function %1 name are no entry of the lists: not picked
    // An output of the climate window on a point a comparator from the function's point drives.
    EXTRA_PID_USCITA_IN_COMPARATORE = 1400,  // output %1: the function's point drives it by the comparator %2, not listed: nothing written
    // An entry picked from a list read earlier (the link editor's points, the DALI window's
    // channels, the infrared emitters), whose row no longer holds what the entry shows.
    EXTRA_VOCE_CAMBIATA = 1340,            // entry %1 of window %2 changed or went since the list was read: read again, nothing written
    EXTRA_ESTREMO_SENZA_MODULO = 1341,     // the link's end %1 is on module %2, which the project no longer holds: nothing written
    EXTRA_VOCE_NON_IN_ELENCO = 1344,       // the point %1 window %2 had picked is no entry of its list now: nothing picked in its place
    // What the merge left of the other project's DALI lamps.
    EXTRA_UNIONE_LAMPADE_SCOLLEGATE = 1360,  // %1 DALI lamps followed a channel no module of the project drives after the merge: they follow none
    // A message a stored link selects that the module has no row for: its entry in the list.
    EXTRA_MESSAGGIO_ASSENTE = 1410,        // message number %1, selected by the link, is not in the module
    // A copied link row names its commanding point by the point's row: the copy names the same
    // point's row in the file it writes, or copies nothing of what it cannot tell.
    EXTRA_CLONA_PUNTO_IGNOTO = 1420,      // template link %1 (into %2 from %3) keeps row %4, no point it can come from: nothing written
    EXTRA_COPIA_PUNTO_MANCANTE = 1421,    // the point %1 the copy of link %2 names has no row in the project: nothing written
    EXTRA_UNIONE_LINK_LASCIATI = 1422,    // functions and comparators left out of the link copy (their receiving points follow)
    // A name the module editor would leave empty on a point a link reaches.
    EXTRA_SALVA_NOME_RAGGIUNTO = 1430,     // module not saved: point "%1" (module %2, field %3) would be unnamed, link %4 (%5 > %6) reaches it
    EXTRA_INGRESSO_TENUTO = 1431,          // input %1 "%2" would become an unnamed button, link %3 (%4 > %5) is sent from it: not done
};

QString TESTO_EXTRA(int n);

// The message of an error that a window's handler let through (platform::Applicazione).
QString TESTO_ERRORE_NON_GESTITO(const QString& descrizione);

} // namespace store
