/*
 * Maps a message number to a user-facing sentence in French or Italian, and builds the
 * unexpected-error text by appending a caller's description to one of those sentences. TESTO_EXTRA
 * compares LINGUA with "FRA" on each call and returns the French literal on an exact match, or the
 * Italian literal otherwise. A number with no case yields an empty QString. Many texts carry %1,
 * %2… markers that the caller fills with QString::arg, and many end in ": " or ". " so a detail
 * can be appended after them. TESTO_ERRORE_NON_GESTITO is the one function here that does such
 * appending itself.
 */
#include "store/texts_extra.h"

#include "store/texts.h"

namespace store {

// Each case returns one of two literals chosen by fr, so the Italian and French versions of a text
// must carry the same %n markers. If a marker is present in only one language, the same arg()
// calls fill different things depending on LINGUA, or leave a literal %n in the shown text.
// QStringLiteral builds each text at compile time, so choosing a text costs no conversion at run
// time.
QString TESTO_EXTRA(int n) {
    // The comparison is exact and case-sensitive: only "FRA" selects French, while "fra", "ITA",
    // an empty value or any other text falls back to Italian. It is evaluated on every call, so a
    // change to LINGUA affects the next text requested, not texts already returned and stored by
    // callers.
    const bool fr = LINGUA == QLatin1String("FRA");
    // No case falls through: each one returns. Case labels must have distinct values, so two
    // EXTRA_ constants that share a value stop compilation here rather than silently picking one
    // of the texts.
    switch (n) {
    // The limit of 50 characters is part of the literal in both languages, so it does not follow
    // any limit checked elsewhere. If that limit changes, both versions need editing.
    case EXTRA_NOME_EVENTO:
        return fr ? QStringLiteral("Le nom de l'événement contient au plus 50 caractères, sans caractères de contrôle : "
                                   "le texte collé n'a pas été inséré.")
                  : QStringLiteral("Il nome dell'evento contiene al massimo 50 caratteri, senza caratteri di controllo: "
                                   "il testo incollato non è stato inserito.");
    // Three markers, filled in order. For example, .arg(12).arg(30).arg(QStringLiteral("Casa"))
    // with LINGUA not "FRA" gives "Conversione terminata: 12 moduli e 30 collegamenti convertiti
    // nel progetto "Casa". …". The French text quotes the name with « », and the Italian with
    // straight double quotes escaped as \".
    case EXTRA_CONV_FATTA:
        return fr ? QStringLiteral("Conversion terminée : %1 modules et %2 liaisons convertis dans le projet « %3 ». "
                                   "Ouvrez-le avec Open Project ; l'ancien fichier garde le nom qui finit par « _OLD ».")
                  : QStringLiteral("Conversione terminata: %1 moduli e %2 collegamenti convertiti nel progetto \"%3\". "
                                   "Aprirlo con Open Project; il vecchio file resta con il nome che finisce con \"_OLD\".");
    // Begins with a space and has no line break, so it stays separated from a preceding sentence
    // that ends in a period when the two are concatenated. %1 takes the ID of the unpaired row.
    case EXTRA_CONV_RIGA_SPAIATA:
        return fr ? QStringLiteral(" La dernière ligne des liaisons (ID %1) n'a pas sa seconde ligne : elle n'a pas été convertie.")
                  : QStringLiteral(" L'ultima riga dei collegamenti (ID %1) non ha la sua seconda riga: non è stata convertita.");
    // Also begins with a space for appending. %1 sits at the very end, before the period, so a
    // list of numbers joined by the caller closes the sentence. For example, .arg("0014, 0020")
    // makes the Italian end with "…cancellare o sostituire quelli non installati: 0014, 0020.".
    case EXTRA_CONV_NUMERO_DOPPIO:
        return fr ? QStringLiteral(" Modules du fichier ancien sur un même numéro, tous convertis : le bus n'en connaît qu'un par numéro, "
                                   "supprimez ou remplacez ceux qui ne sont pas installés : %1.")
                  : QStringLiteral(" Moduli del vecchio file sullo stesso numero, tutti convertiti: il bus ne conosce uno solo per numero, "
                                   "cancellare o sostituire quelli non installati: %1.");
    // %1 takes the file name. The literal ends with ". ", so a reason can follow directly on the
    // same line without the caller adding a separator.
    case EXTRA_CONV_NON_LEGGIBILE:
        return fr ? QStringLiteral("Le fichier %1 ne peut pas être lu comme un projet de l'ancien format ; rien n'a été converti "
                                   "et le fichier garde son nom. ")
                  : QStringLiteral("Il file %1 non può essere letto come progetto del formato precedente; nulla è stato convertito "
                                   "e il file mantiene il suo nome. ");
    // Starts in lower case and has no final period, so it reads as a fragment rather than a
    // sentence of its own. %1 is a table name, quoted with « » in French and with straight quotes
    // in Italian.
    case EXTRA_CONV_TABELLA_MANCANTE:
        return fr ? QStringLiteral("le fichier n'a pas de table « %1 »") : QStringLiteral("il file non ha la tabella \"%1\"");
    // %1 receives the name the old file was to take. Unlike the conversion texts around it, this
    // one has neither a leading nor a trailing space, so it stands as a complete sentence.
    case EXTRA_CONV_RINOMINA:
        return fr ? QStringLiteral("L'ancien fichier ne peut pas être renommé en %1 : rien n'a été converti.")
                  : QStringLiteral("Il vecchio file non può essere rinominato in %1: nulla è stato convertito.");
    // %1 is the folder of the new project. The sentence states that the old file has already taken
    // its name back, so it describes the state after that restore step has run.
    case EXTRA_CONV_NON_CREATO:
        return fr ? QStringLiteral("Le nouveau projet (dossier %1) ne peut pas être créé : rien n'a été converti et l'ancien "
                                   "fichier a repris son nom.")
                  : QStringLiteral("Il nuovo progetto (cartella %1) non può essere creato: nulla è stato convertito e il vecchio "
                                   "file ha ripreso il suo nome.");
    // No marker. Ends with ". " so that a cause, such as an error description, can be appended on
    // the same line.
    case EXTRA_CONV_FALLITA:
        return fr ? QStringLiteral("La conversion n'a pas abouti : le nouveau projet n'a pas été gardé et l'ancien fichier a "
                                   "repris son nom. ")
                  : QStringLiteral("La conversione non è riuscita: il nuovo progetto non è stato tenuto e il vecchio file ha "
                                   "ripreso il suo nome. ");
    // This text and the three after it have no marker and end with ": ". The caller appends the
    // file name or the error detail. For example, "Il file non esiste: " followed by a path reads
    // as one line.
    case EXTRA_FILE_MANCANTE:
        return fr ? QStringLiteral("Le fichier n'existe pas : ") : QStringLiteral("Il file non esiste: ");
    // Same shape as the text above: a fixed prefix ending in ": ", with the subject appended by
    // the caller.
    case EXTRA_NON_PROGETTO:
        return fr ? QStringLiteral("Ce fichier n'est pas un projet : ") : QStringLiteral("Questo file non è un progetto: ");
    // Prefix ending in ": ". Both languages put "Impossible/Impossibile" first, so the appended
    // reason completes the sentence.
    case EXTRA_AGGIORNAMENTO:
        return fr ? QStringLiteral("Impossible d'ouvrir le projet : ") : QStringLiteral("Impossibile aprire il progetto: ");
    // Prefix ending in ": ", paired with the text above but for creating a project rather than
    // opening one.
    case EXTRA_CREAZIONE:
        return fr ? QStringLiteral("Impossible de créer le projet : ") : QStringLiteral("Impossibile creare il progetto: ");
    // Three markers: %1 is the rejected value, and %2 and %3 are the lower and upper bounds. For
    // example, .arg("300").arg(0).arg(255) gives "Il valore "300" di questo collegamento non può
    // essere inviato al modulo (ammesso da 0 a 255). Il collegamento non è stato salvato.".
    case EXTRA_VALORE_LINK:
        return fr ? QStringLiteral("La valeur « %1 » de cette liaison ne peut pas être envoyée au module "
                                   "(admis de %2 à %3). La liaison n'a pas été enregistrée.")
                  : QStringLiteral("Il valore \"%1\" di questo collegamento non può essere inviato al modulo "
                                   "(ammesso da %2 a %3). Il collegamento non è stato salvato.");
    // No marker. The maximum number of links is not written in the text, so the limit can change
    // without touching this literal.
    case EXTRA_TROPPI_LINK:
        return fr ? QStringLiteral("Le projet a atteint le nombre maximal de liaisons. La liaison n'a pas été enregistrée.")
                  : QStringLiteral("Il progetto ha raggiunto il numero massimo di collegamenti. Il collegamento non è stato salvato.");
    // Complete sentence with no marker, so it does not say which part of the module number is
    // missing.
    case EXTRA_NUMERO_MODULO:
        return fr ? QStringLiteral("Le numéro du nouveau module est incomplet : les liaisons n'ont pas été modifiées.")
                  : QStringLiteral("Il numero del nuovo modulo è incompleto: i collegamenti non sono stati modificati.");
    // The limit of ten is spelled out as a word in both languages and is not taken from any
    // constant. The Italian keeps the word "card" as written.
    case EXTRA_TROPPI_CODICI_CARTA:
        return fr ? QStringLiteral("Cette entrée a déjà dix cartes : le code n'a pas été ajouté.")
                  : QStringLiteral("Questo ingresso ha già dieci card: il codice non è stato aggiunto.");
    // The accepted range appears as four hex digits, 0014 to 7FFF, in both languages. The text
    // alone states these bounds and does not follow any check made elsewhere.
    case EXTRA_NUMERO_BASSO:
        return fr ? QStringLiteral("Numéro de module non valable : les numéros de module vont de 0014 à 7FFF.")
                  : QStringLiteral("Numero di modulo non valido: i numeri dei moduli vanno da 0014 a 7FFF.");
    // This text, EXTRA_NON_DISPONIBILE, EXTRA_FINESTRA_ASSENTE, EXTRA_PROVE_NON_DISPONIBILI and
    // EXTRA_EFFETTI_ASSENTE each report a function that is not available. Each is a complete
    // sentence with no marker.
    case EXTRA_EDITOR_ASSENTE:
        return fr ? QStringLiteral("La fenêtre de configuration de ce type de module n'est pas encore disponible.")
                  : QStringLiteral("La finestra di configurazione di questo tipo di modulo non è ancora disponibile.");
    // Adds a second sentence stating that nothing was saved, which the text above does not say.
    case EXTRA_NON_DISPONIBILE:
        return fr ? QStringLiteral("Cette fonction n'est pas encore disponible. Rien n'a été enregistré.")
                  : QStringLiteral("Questa funzione non è ancora disponibile. Non è stato salvato nulla.");
    // Complete sentence with no marker. The output concerned is not named, so the caller's context
    // has to show which one it is.
    case EXTRA_SINCRONIZZATORE:
        return fr ? QStringLiteral("Cette sortie ne commande encore aucun module : elle ne peut pas servir de synchroniseur.")
                  : QStringLiteral("Questa uscita non comanda ancora nessun modulo: non può fare da sincronizzatore.");
    // Refers to the two channels that follow an RGB output. No marker is present, so the channel
    // numbers are not shown to the user.
    case EXTRA_CANALI_RGB:
        return fr ? QStringLiteral("Les deux canaux suivants de cette sortie RGB manquent dans le module. "
                                   "Aucune liaison n'a été enregistrée.")
                  : QStringLiteral("Mancano nel modulo i due canali successivi di questa uscita RGB. "
                                   "Nessun collegamento è stato salvato.");
    // Shortest of the "not available" texts: no marker and no statement about saving.
    case EXTRA_FINESTRA_ASSENTE:
        return fr ? QStringLiteral("Cette fenêtre n'est pas encore disponible.")
                  : QStringLiteral("Questa finestra non è ancora disponibile.");
    // Prefix ending in ": ". The reason for the failed save is appended by the caller.
    case EXTRA_LINK_NON_SALVATO:
        return fr ? QStringLiteral("La liaison n'a pas été enregistrée : ")
                  : QStringLiteral("Il collegamento non è stato salvato: ");
    // Prefix ending in ": ", used in the same way as the link prefix above.
    case EXTRA_PREFERENZE_NON_SALVATE:
        return fr ? QStringLiteral("Les préférences n'ont pas été enregistrées dans le projet : ")
                  : QStringLiteral("Le preferenze non sono state salvate nel progetto: ");
    // Two sentences with no marker. The first reports success, and the second says the
    // configuration window is unavailable, so a single text covers both facts.
    case EXTRA_MODULO_AGGIUNTO:
        return fr ? QStringLiteral("Le module a été ajouté au projet avec les points par défaut de son type. "
                                   "La fenêtre de configuration des modules n'est pas encore disponible.")
                  : QStringLiteral("Il modulo è stato aggiunto al progetto con i punti predefiniti del suo tipo. "
                                   "La finestra di configurazione dei moduli non è ancora disponibile.");
    // No marker and no final period. The port range 1 to 65535 is written into the text; it is the
    // range of a network port number with 0 excluded. The French literal uses a typographic
    // apostrophe in "l’adresse".
    case EXTRA_INDIRIZZO_LAN:
        return fr ? QStringLiteral("Adresse ou port réseau non valable : indiquer l’adresse et un port de 1 à 65535")
                  : QStringLiteral("Indirizzo o porta di rete non validi: indicare l'indirizzo e una porta da 1 a 65535");
    // No marker, so the offending characters are not listed. Both languages say the text was not
    // inserted.
    case EXTRA_MSG_CARATTERI:
        return fr ? QStringLiteral("Le texte contient des caractères que le module ne peut pas afficher (caractères de contrôle "
                                   "ou hors du jeu de caractères). Il n'a pas été inséré.")
                  : QStringLiteral("Il testo contiene caratteri che il modulo non può mostrare (caratteri di controllo o fuori "
                                   "dal set di caratteri). Non è stato inserito.");
    // %1 takes the maximum length. For example, .arg(32) gives "Il messaggio non può superare 32
    // caratteri. Il testo non è stato inserito.".
    case EXTRA_MSG_TROPPO_LUNGO:
        return fr ? QStringLiteral("Le message ne peut pas dépasser %1 caractères. Le texte n'a pas été inséré.")
                  : QStringLiteral("Il messaggio non può superare %1 caratteri. Il testo non è stato inserito.");
    // States that the previous text was restored, unlike EXTRA_TESTO_INCOLLATO, which names the
    // box in %1 and says the paste was refused.
    case EXTRA_NOME_NON_AMMESSO:
        return fr ? QStringLiteral("Le texte collé contient des caractères non admis dans cette case. Le texte précédent est rétabli.")
                  : QStringLiteral("Il testo incollato contiene caratteri non ammessi in questa casella. È stato ripristinato il testo precedente.");
    // Complete sentence with no marker, saying that nothing was sent.
    case EXTRA_PROVE_NON_DISPONIBILI:
        return fr ? QStringLiteral("Les tests sur l'installation ne sont pas encore disponibles : rien n'a été envoyé.")
                  : QStringLiteral("I test sull'impianto non sono ancora disponibili: non è stato inviato nulla.");
    // Prefix ending in ": ". It reports a partial result: the module was saved and the gateway
    // link was not. The cause is appended after it.
    case EXTRA_LINK_GATEWAY:
        return fr ? QStringLiteral("Le module a été enregistré, mais pas sa liaison avec le canal de la passerelle : ")
                  : QStringLiteral("Il modulo è stato salvato, ma non il suo collegamento al canale del gateway: ");
    // %1 names the module whose settings occupy the insertion number. For example, .arg("0014")
    // gives "…porta le impostazioni del modulo 0014. Il progetto è danneggiato; non è stato
    // modificato nulla.".
    case EXTRA_NUMERO_MODULO_CONTESO:
        return fr ? QStringLiteral("Le module n'a pas été enregistré : son numéro d'insertion porte les réglages du module %1. "
                                   "Le projet est endommagé ; rien n'a été modifié.")
                  : QStringLiteral("Il modulo non è stato salvato: il suo numero di inserimento porta le impostazioni del modulo %1. "
                                   "Il progetto è danneggiato; non è stato modificato nulla.");
    // This text and the next two are prefixes ending in ": " with no marker. The caller appends
    // the reason or the rejected value.
    case EXTRA_MODULO_NON_SALVATO:
        return fr ? QStringLiteral("Le module n'a pas été enregistré : ") : QStringLiteral("Il modulo non è stato salvato: ");
    // Prefix ending in ": ". The invalid count follows after the space.
    case EXTRA_NUMERO_PUNTI:
        return fr ? QStringLiteral("Nombre de points du module non valable : ") : QStringLiteral("Numero di punti del modulo non valido: ");
    // Prefix ending in ": ". It differs from the prefix two cases above only in saying "modified"
    // rather than "saved".
    case EXTRA_MODULO_NON_MODIFICATO:
        return fr ? QStringLiteral("Le module n'a pas été modifié : ") : QStringLiteral("Il modulo non è stato modificato: ");
    // Prefix ending in ": " for a failed copy of the project meant for the gateway.
    case EXTRA_COPIA_GATEWAY:
        return fr ? QStringLiteral("La copie du projet pour la passerelle n'a pas été faite : ")
                  : QStringLiteral("La copia del progetto per il gateway non è stata fatta: ");
    // %1 receives the expected kind of file. The text ends with ". ", so further text can follow
    // on the same line.
    case EXTRA_TIPO_FILE:
        return fr ? QStringLiteral("Ce fichier ne s'ouvre pas ici : choisir un fichier %1. ")
                  : QStringLiteral("Questo file non si apre qui: scegliere un file %1. ");
    // No marker. Ends with ". " like the file-opening texts around it, so they can be joined in
    // sequence.
    case EXTRA_NOME_CON_SPAZI:
        return fr ? QStringLiteral("Le nom du fichier commence ou finit par une espace : le renommer et réessayer. ")
                  : QStringLiteral("Il nome del file inizia o finisce con uno spazio: rinominarlo e riprovare. ");
    // No marker. Ends with ". " and states that no file was moved, which is what separates it from
    // the conversion failure texts.
    case EXTRA_PROGETTO_DANNEGGIATO:
        return fr ? QStringLiteral("Le fichier du projet est endommagé : il n'a pas été ouvert et aucun fichier n'a été déplacé. ")
                  : QStringLiteral("Il file del progetto è danneggiato: non è stato aperto e nessun file è stato spostato. ");
    // Prefix ending in ": ". The read error is appended for the report.
    case EXTRA_ELENCO_STAMPA:
        return fr ? QStringLiteral("Impossible de lire le projet pour le rapport : ")
                  : QStringLiteral("Impossibile leggere il progetto per il report: ");
    // Ends with a question and has no marker, so the text reads as a yes/no prompt about saving a
    // PDF.
    case EXTRA_STAMPANTE_ASSENTE:
        return fr ? QStringLiteral("Aucune imprimante disponible : rien n'a été imprimé. "
                                   "Enregistrer les pages du rapport dans un fichier PDF ?")
                  : QStringLiteral("Nessuna stampante disponibile: non è stato stampato nulla. "
                                   "Salvare le pagine del report in un file PDF?");
    // %1 is the page reached and %2 the total. For example, .arg(3).arg(10) gives "Stampa
    // interrotta alla pagina 3 di 10: ", which still ends in ": " so a cause can be appended.
    case EXTRA_STAMPA_INTERROTTA:
        return fr ? QStringLiteral("Impression interrompue à la page %1 sur %2 : ")
                  : QStringLiteral("Stampa interrotta alla pagina %1 di %2: ");
    // Same two markers as the text above, in the same order. For example, .arg(2).arg(5) gives "Il
    // file PDF non è stato salvato (pagina 2 di 5): ".
    case EXTRA_PDF_NON_SALVATO:
        return fr ? QStringLiteral("Le fichier PDF n'a pas été enregistré (page %1 sur %2) : ")
                  : QStringLiteral("Il file PDF non è stato salvato (pagina %1 di %2): ");
    // A title with no final punctuation and no marker.
    case EXTRA_TITOLO_PDF:
        return fr ? QStringLiteral("Enregistrer le rapport en PDF") : QStringLiteral("Salva il report in PDF");
    // Complete sentence with no marker. The Italian says "stringa" and the French says "trame" for
    // the same thing.
    case EXTRA_PROG_PORTA:
        return fr ? QStringLiteral("Le port du bus a refusé une trame : la programmation a été interrompue.")
                  : QStringLiteral("La porta del bus ha rifiutato una stringa: la programmazione è stata interrotta.");
    // Ends with ". " so a cause can follow after it.
    case EXTRA_PROG_PROGETTO:
        return fr ? QStringLiteral("Le projet ne peut pas être lu ou écrit : la programmation a été interrompue. ")
                  : QStringLiteral("Il progetto non può essere letto o scritto: la programmazione è stata interrotta. ");
    // Upper-case heading with no punctuation and no marker.
    case EXTRA_PROG_INTERROTTA:
        return fr ? QStringLiteral("PROGRAMMATION INTERROMPUE") : QStringLiteral("PROGRAMMAZIONE INTERROTTA");
    // The numbers 601 and 602 are fixed in the literal. The text states that from the 602nd dimmer
    // link onward the link number is sent as 00.
    case EXTRA_PROG_CONTATORE_DIMMER:
        return fr ? QStringLiteral("Plus de 601 liaisons vers des variateurs ont été envoyées en une fois : à partir de la 602e, "
                                   "leur numéro de liaison est envoyé comme 00 et elles peuvent ne pas fonctionner.")
                  : QStringLiteral("Sono stati inviati più di 601 collegamenti a dimmer in una volta: dal 602° il loro numero "
                                   "di collegamento è inviato come 00 e potrebbero non funzionare.");
    // %1 is a count of dimmer links. For example, .arg(4) gives "4 collegamenti a dimmer hanno la
    // seconda stringa incompleta…".
    case EXTRA_PROG_DIMMER_CORTA:
        return fr ? QStringLiteral("%1 liaisons vers des variateurs ont une deuxième chaîne incomplète et n'ont pas été envoyées "
                                   "(voir la liste des chaînes sans réponse). Enregistrez-les de nouveau dans l'éditeur de liaisons.")
                  : QStringLiteral("%1 collegamenti a dimmer hanno la seconda stringa incompleta e non sono stati inviati "
                                   "(vedi la lista delle stringhe senza risposta). Salvarli di nuovo nell'editor dei collegamenti.");
    // Upper-case label with no punctuation, of the same shape as the other EXTRA_PROG_ labels
    // below.
    case EXTRA_PROG_STRINGA_NON_VALIDA:
        return fr ? QStringLiteral("CHAINE NON VALABLE") : QStringLiteral("STRINGA NON VALIDA");
    // Prefix ending in ": ". "ULTIMA CARICATA" stays in capitals and untranslated in the French
    // text, so it reads as a fixed name in both languages.
    case EXTRA_PROG_ULTIMA_CARICATA:
        return fr ? QStringLiteral("La copie du projet programmé dans ULTIMA CARICATA n'a pas été écrite : ")
                  : QStringLiteral("La copia del progetto programmato in ULTIMA CARICATA non è stata scritta: ");
    // Prefix ending in ": " for a report that was not written.
    case EXTRA_PROG_REPORT:
        return fr ? QStringLiteral("Le rapport n'a pas été écrit : ") : QStringLiteral("Il report non è stato scritto: ");
    // Ends with a question, so the text reads as a yes/no prompt to search for the port again.
    case EXTRA_PROG_NESSUN_BUS:
        return fr ? QStringLiteral("Aucune liaison avec le bus. Chercher le port de nouveau ?")
                  : QStringLiteral("Nessun collegamento al bus. Cercare di nuovo la porta?");
    // Prefix ending in ": ". The list of windows to close follows after it.
    case EXTRA_PROG_FINESTRE_APERTE:
        return fr ? QStringLiteral("Fermez d'abord les fenêtres qui modifient le projet : ")
                  : QStringLiteral("Chiudere prima le finestre che modificano il progetto: ");
    // Prefix ending in ": ". The cause is appended by the caller.
    case EXTRA_PROG_MARCHE:
        return fr ? QStringLiteral("Les marques de programmation n'ont pas été effacées : ")
                  : QStringLiteral("I segni di programmazione non sono stati azzerati: ");
    // From here through EXTRA_PROG_IR_NON_PROGRAMMATO, the texts are short upper-case labels with
    // no marker and no final period.
    case EXTRA_PROG_TESTO_NON_VALIDO:
        return fr ? QStringLiteral("TEXTE AVEC DES CARACTERES NON ENVOYABLES") : QStringLiteral("TESTO CON CARATTERI NON INVIABILI");
    // Upper-case label, with no marker to name the value that was not hexadecimal.
    case EXTRA_PROG_NON_ESADECIMALE:
        return fr ? QStringLiteral("VALEUR NON HEXADECIMALE") : QStringLiteral("VALORE NON ESADECIMALE");
    // The limit 8 is part of the label text in both languages.
    case EXTRA_PROG_CAMPO_OLTRE_8:
        return fr ? QStringLiteral("POINT AU-DELA DE 8 : CELLULES INEXISTANTES") : QStringLiteral("PUNTO OLTRE 8: CELLE INESISTENTI");
    // Upper-case label with no marker.
    case EXTRA_PROG_TIPO_INGRESSO:
        return fr ? QStringLiteral("TYPE D'ENTREE SANS CODE") : QStringLiteral("TIPO DI INGRESSO SENZA CODICE");
    // Upper-case label. The gateway is "PASSERELLE" in French and "GATEWAY" in Italian.
    case EXTRA_PROG_PUNTO_GATEWAY:
        return fr ? QStringLiteral("POINT DE COMMANDE DE LA PASSERELLE ABSENT") : QStringLiteral("PUNTO DI COMANDO DEL GATEWAY ASSENTE");
    // Upper-case label with no marker.
    case EXTRA_PROG_USCITA_SPECIALE:
        return fr ? QStringLiteral("SORTIE NON NUMEROTABLE POUR L'INTERFACE LAN") : QStringLiteral("USCITA NON NUMERABILE PER L'INTERFACCIA LAN");
    // Upper-case label; the last of this group.
    case EXTRA_PROG_IR_NON_PROGRAMMATO:
        return fr ? QStringLiteral("MODULE INFRAROUGE NON PROGRAMME") : QStringLiteral("MODULO INFRAROSSI NON PROGRAMMATO");
    // Full sentence that says none were programmed. The serial-only rule is stated in the text
    // itself.
    case EXTRA_PROG_IR_SERIALE:
        return fr ? QStringLiteral("Les modules infrarouges se programment seulement par l'interface série : aucun n'a été programmé.")
                  : QStringLiteral("I moduli infrarossi si programmano solo dall'interfaccia seriale: nessuno è stato programmato.");
    // Prefix ending in ": ". The file name or the error follows after it.
    case EXTRA_PROG_FILE_NON_SCRITTO:
        return fr ? QStringLiteral("Le fichier n'a pas été écrit : ") : QStringLiteral("Il file non è stato scritto: ");
    // Upper-case label with no marker, so it does not show the number.
    case EXTRA_PROG_NUMERO_NON_VALIDO:
        return fr ? QStringLiteral("NUMERO DE MESSAGE NON VALABLE") : QStringLiteral("NUMERO DI MESSAGGIO NON VALIDO");
    // Upper-case label. The French keeps its accents (HORS DÉLAI, IGNORÉ).
    case EXTRA_PROG_OK_SCARTATO:
        return fr ? QStringLiteral("OK HORS DÉLAI, IGNORÉ") : QStringLiteral("OK FUORI TEMPO, SCARTATO");
    // Two sentences with no marker. The second asks the user to program again. The Italian uses
    // the informal imperative (Controlla, programma).
    case EXTRA_PROG_FINE_NON_INVIATA:
        return fr ? QStringLiteral("Le message de fin de programmation n'a pas pu être envoyé sur le bus : les modules ne savent pas "
                                   "que la programmation est terminée. Vérifiez la liaison au bus et programmez à nouveau.")
                  : QStringLiteral("Il messaggio di fine programmazione non è potuto partire sul bus: i moduli non sanno che la "
                                   "programmazione è terminata. Controlla il collegamento al bus e programma di nuovo.");
    // Four markers: %1 is the message name, %2 its number, and %3 and %4 the accepted range. For
    // example, .arg("Allarme").arg(300).arg(1).arg(255) gives "Il messaggio "Allarme" (numero 300)
    // … il modulo riceve solo i numeri da 1 a 255.".
    case EXTRA_MESSAGGIO_NON_TRASMISSIBILE:
        return fr ? QStringLiteral("Le message « %1 » (numéro %2) ne peut pas être choisi dans cette liaison : "
                                   "le module ne reçoit que les numéros de %3 à %4.")
                  : QStringLiteral("Il messaggio \"%1\" (numero %2) non può essere scelto in questo collegamento: "
                                   "il modulo riceve solo i numeri da %3 a %4.");
    // Paired with the text below. Both end with "nothing was saved", and neither has a marker.
    case EXTRA_IMPOSTATORE_UGUALE:
        return fr ? QStringLiteral("Le point qui règle le seuil est le point mesuré lui-même : choisir un autre point. "
                                   "Rien n'a été enregistré.")
                  : QStringLiteral("Il punto che imposta il livello è lo stesso punto misurato: scegliere un altro punto. "
                                   "Non è stato salvato nulla.");
    // No marker, so the missing point is not named.
    case EXTRA_IMPOSTATORE_ASSENTE:
        return fr ? QStringLiteral("Le point qui règle le seuil n'existe plus dans le projet : choisir un autre point. "
                                   "Rien n'a été enregistré.")
                  : QStringLiteral("Il punto che imposta il livello non esiste più nel progetto: scegliere un altro punto. "
                                   "Non è stato salvato nulla.");
    // %1 takes the link identifier. For example, .arg(57) gives "Il collegamento 57 non esiste
    // più.".
    case EXTRA_LINK_NON_TROVATO:
        return fr ? QStringLiteral("La liaison %1 n'existe plus.") : QStringLiteral("Il collegamento %1 non esiste più.");
    // Prefix ending in ": ". The cause of the failed deletion follows after it.
    case EXTRA_LINK_NON_ELIMINATO:
        return fr ? QStringLiteral("La liaison n'a pas été supprimée : ")
                  : QStringLiteral("Il collegamento non è stato eliminato: ");
    // %1 names the output. No level is sent live when the output has no one-digit cell.
    case EXTRA_LIVELLO_SENZA_CELLA:
        return fr ? QStringLiteral("La sortie %1 n'a pas de cellule à un chiffre : aucun niveau n'est envoyé en direct "
                                   "pendant le choix.")
                  : QStringLiteral("L'uscita %1 non ha una cella a una cifra: nessun livello viene inviato dal vivo "
                                   "durante la scelta.");
    // %1 is the lamp count, and 64 is fixed in the literal. For example, .arg(70) gives "Il
    // gateway ha contato 70 lampade: sono gestite solo le prime 64.".
    case EXTRA_DALI_TROPPE_LAMPADE:
        return fr ? QStringLiteral("La passerelle a compté %1 lampes : seules les 64 premières sont gérées.")
                  : QStringLiteral("Il gateway ha contato %1 lampade: sono gestite solo le prime 64.");
    // Complete sentence with no marker. It states that the link values are left unchanged.
    case EXTRA_EFFETTI_ASSENTE:
        return fr ? QStringLiteral("L'éditeur des rampes et des effets n'est pas encore disponible : "
                                   "les valeurs de la liaison restent telles qu'elles sont.")
                  : QStringLiteral("L'editor delle rampe e degli effetti non è ancora disponibile: "
                                   "i valori del collegamento restano come sono.");
    // Ends with ". " and serves as the prefix in TESTO_ERRORE_NON_GESTITO below, which appends the
    // description after that trailing space.
    case EXTRA_ERRORE_NON_GESTITO:
        return fr ? QStringLiteral("Erreur inattendue : l'opération n'a pas été achevée. ")
                  : QStringLiteral("Errore imprevisto: l'operazione non è stata completata. ");
    // Full sentence with no marker.
    case EXTRA_STAMPA_IN_PROGRAMMAZIONE:
        return fr ? QStringLiteral("La programmation de l'installation est en cours : l'impression sera possible à la fin.")
                  : QStringLiteral("È in corso la programmazione dell'impianto: la stampa sarà possibile al termine.");
    // Same opening as the text above, but it ends with "nothing was saved" rather than with when
    // printing becomes possible.
    case EXTRA_WIZ_PROGRAMMAZIONE:
        return fr ? QStringLiteral("La programmation de l'installation est en cours : rien n'a été enregistré.")
                  : QStringLiteral("È in corso la programmazione dell'impianto: non è stato salvato nulla.");
    // %1 is the number of modules and %2 the maximum seconds. For example, .arg(10).arg(25) gives
    // "Ritardo sequenza troppo lungo per 10 moduli: al massimo 25 secondi. Non è stato cambiato
    // nulla.".
    case EXTRA_WIZ_RITARDO:
        return fr ? QStringLiteral("Retard de séquence trop long pour %1 modules : au plus %2 secondes. Rien n'a été modifié.")
                  : QStringLiteral("Ritardo sequenza troppo lungo per %1 moduli: al massimo %2 secondi. Non è stato cambiato nulla.");
    // %1 comes first, before the colon, and names the item. %2 is the time given and %3 the
    // maximum. For example, .arg("Riga 4").arg(90).arg(60) gives "Riga 4: il tempo di 90 secondi
    // supera il massimo di 60 secondi. …".
    case EXTRA_WIZ_TEMPO_RIGA:
        return fr ? QStringLiteral("%1 : le temps de %2 secondes dépasse le maximum de %3 secondes. Rien n'a été modifié.")
                  : QStringLiteral("%1: il tempo di %2 secondi supera il massimo di %3 secondi. Non è stato cambiato nulla.");
    // Prefix ending in ": ". The parenthesis states that nothing changed before the cause is
    // appended.
    case EXTRA_WIZ_NON_SALVATO:
        return fr ? QStringLiteral("Les liaisons n'ont pas été écrites (rien n'a été modifié) : ")
                  : QStringLiteral("I collegamenti non sono stati scritti (non è stato cambiato nulla): ");
    // A short label with %1 as the message number and no final period. For example, .arg(12) gives
    // "Messaggio 12 (assente dal modulo)".
    case EXTRA_MESSAGGIO_ASSENTE:
        return fr ? QStringLiteral("Message %1 (absent du module)") : QStringLiteral("Messaggio %1 (assente dal modulo)");
    // Same four markers as EXTRA_MESSAGGIO_NON_TRASMISSIBILE, in the same order: name, number,
    // then the low and high ends of the range. The Italian uses the informal imperative (Toglilo,
    // salva).
    case EXTRA_MESSAGGIO_NON_PROGRAMMATO:
        return fr ? QStringLiteral("Cette liaison choisit le message « %1 » (numéro %2), que le module ne reçoit jamais : "
                                   "il ne reçoit que les numéros de %3 à %4. Enlevez-le et enregistrez la liaison à nouveau.")
                  : QStringLiteral("Questo collegamento sceglie il messaggio \"%1\" (numero %2), che il modulo non riceve mai: "
                                   "riceve solo i numeri da %3 a %4. Toglilo e salva di nuovo il collegamento.");
    // Complete sentence with no marker. It covers both dimmer and RGB outputs.
    case EXTRA_COMPARATORE_VARIATORE:
        return fr ? QStringLiteral("Un comparateur ne peut pas commander une sortie variateur ou RGB : "
                                   "la liaison n'a pas été enregistrée.")
                  : QStringLiteral("Un comparatore non può comandare un'uscita dimmer o RGB: "
                                   "il collegamento non è stato salvato.");
    // No marker. The Italian uses the informal imperative (Cancella, crealo).
    case EXTRA_WIZ_SENZA_OSPITE:
        return fr ? QStringLiteral("Le point qui héberge cet objet est illisible : rien n'a été enregistré. Supprimez l'objet et créez-le à nouveau.")
                  : QStringLiteral("Il punto che ospita questo oggetto non è leggibile: non è stato salvato nulla. Cancella l'oggetto e crealo di nuovo.");
    // No marker. It tells the user to close and reopen the window to choose a project.
    case EXTRA_UNIONE_SENZA_SORGENTE:
        return fr ? QStringLiteral("Aucun projet à fusionner n'a été choisi : rien ne peut être copié. Fermez la fenêtre et ouvrez-la à nouveau pour en choisir un.")
                  : QStringLiteral("Nessun progetto da unire è stato scelto: non si può copiare nulla. Chiudere la finestra e riaprirla per sceglierne uno.");
    // Ends with ". " like the other failure texts around it, so a detail can be appended.
    case EXTRA_UNIONE_STESSO_PROGETTO:
        return fr ? QStringLiteral("Ce fichier est le projet ouvert : un projet ne peut pas être fusionné avec lui-même. ")
                  : QStringLiteral("Questo file è il progetto aperto: un progetto non può essere unito a se stesso. ");
    // Ends with ". " and states that the open project is unchanged.
    case EXTRA_UNIONE_FALLITA:
        return fr ? QStringLiteral("La fusion n'a pas abouti : rien n'a été copié, le projet ouvert est resté tel quel. ")
                  : QStringLiteral("L'unione non è riuscita: non è stato copiato nulla, il progetto aperto è rimasto com'era. ");
    // %1 counts modules and %2 counts wizard objects. For example, .arg(4).arg(2) gives "Unione
    // terminata: 4 moduli e 2 oggetti wizard copiati.".
    case EXTRA_UNIONE_FATTA:
        return fr ? QStringLiteral("Fusion terminée : %1 modules et %2 objets des assistants copiés.")
                  : QStringLiteral("Unione terminata: %1 moduli e %2 oggetti wizard copiati.");
    // This text and the next four are prefixes ending in ": ". Each gives one reason for not
    // copying, and the caller appends the list of modules or objects. The limit 120 is fixed in
    // the text.
    case EXTRA_UNIONE_OLTRE_120:
        return fr ? QStringLiteral("Modules non copiés (numéro d'insertion au-delà de 120 ou non valable) : ")
                  : QStringLiteral("Moduli non copiati (numero di inserimento oltre 120 o non valido): ");
    // The limit 255 is part of the literal. The list of rejected modules follows after ": ".
    case EXTRA_UNIONE_TROPPI_PUNTI:
        return fr ? QStringLiteral("Modules non copiés (plus de 255 points : module endommagé) : ")
                  : QStringLiteral("Moduli non copiati (più di 255 punti: modulo danneggiato): ");
    // Prefix ending in ": " for modules that the save step rejected.
    case EXTRA_UNIONE_RIFIUTATI:
        return fr ? QStringLiteral("Modules non copiés (refusés à l'enregistrement) : ")
                  : QStringLiteral("Moduli non copiati (rifiutati dal salvataggio): ");
    // Prefix ending in ": " for modules whose number is already in use in the open project.
    case EXTRA_UNIONE_NUMERO_IN_USO:
        return fr ? QStringLiteral("Modules non copiés (leur numéro est déjà celui d'un autre module du projet ouvert) : ")
                  : QStringLiteral("Moduli non copiati (il loro numero è già di un altro modulo del progetto aperto): ");
    // Prefix ending in ": ". The range 13 to 16 is written into the text in both languages.
    case EXTRA_UNIONE_OGGETTI_NON_COLLOCATI:
        return fr ? QStringLiteral("Objets des assistants non copiés (leur module n'est pas dans le projet ouvert ou n'y a plus de "
                                   "point libre de 13 à 16) : ")
                  : QStringLiteral("Oggetti wizard non copiati (il loro modulo non è nel progetto aperto o non vi ha più un punto "
                                   "libero da 13 a 16): ");
    // %1 is the table name, unquoted in both languages, unlike EXTRA_CONV_TABELLA_MANCANTE.
    case EXTRA_UNIONE_TABELLA_MANCANTE:
        return fr ? QStringLiteral("Le projet à fusionner n'a pas de table %1 : rien n'a été copié.")
                  : QStringLiteral("Il progetto da unire non ha la tabella %1: non è stato copiato nulla.");
    // %1 is a count. For example, .arg(15) gives "15 collegamenti copiati.". This and the next
    // text are single sentences that can be shown after the merge summary.
    case EXTRA_UNIONE_LINK_FATTI:
        return fr ? QStringLiteral("%1 liaisons copiées.") : QStringLiteral("%1 collegamenti copiati.");
    // %1 is a count of infrared codes, with the same shape as the link count above.
    case EXTRA_UNIONE_IR_FATTI:
        return fr ? QStringLiteral("%1 codes infrarouges copiés.") : QStringLiteral("%1 codici infrarossi copiati.");
    // Prefix ending in ": ". The name of the project to merge follows after it.
    case EXTRA_UNIONE_SORGENTE:
        return fr ? QStringLiteral("Projet à fusionner : ") : QStringLiteral("Progetto da unire: ");
    // Three sentences with no marker. The parenthesis explains that the bus is being reached over
    // the network.
    case EXTRA_SCANSIONE_SENZA_SERIALE:
        return fr ? QStringLiteral("La scansion du bus passe par l'interface série, dont le port n'est pas ouvert "
                                   "(le bus est atteint par le réseau) : la scansion n'a pas commencé. "
                                   "Connectez l'interface série et recommencez.")
                  : QStringLiteral("La scansione del bus passa dall'interfaccia seriale, la cui porta non è aperta "
                                   "(il bus è raggiunto dalla rete): la scansione non è iniziata. "
                                   "Collegare l'interfaccia seriale e riprovare.");
    // No marker. The second sentence says the listed modules are those that answered before the
    // stop.
    case EXTRA_SCANSIONE_INTERROTTA:
        return fr ? QStringLiteral("Le port série n'accepte plus les trames : la scansion a été arrêtée. "
                                   "Les modules listés sont ceux qui ont répondu jusqu'ici.")
                  : QStringLiteral("La porta seriale non accetta più i frame: la scansione è stata fermata. "
                                   "I moduli elencati sono quelli che hanno risposto finora.");
    // %1 is the file name and %2 the reason. For example, .arg("scan.txt").arg("accesso negato")
    // gives "L'elenco della scansione non è stato scritto nel file scan.txt: accesso negato".
    case EXTRA_LISTA_SCANSIONE:
        return fr ? QStringLiteral("La liste de la scansion n'a pas été écrite dans le fichier %1 : %2")
                  : QStringLiteral("L'elenco della scansione non è stato scritto nel file %1: %2");
    // %1 takes the list of modules left out of the project, placed at the end after the colon.
    case EXTRA_SCANSIONE_NON_INSERITI:
        return fr ? QStringLiteral("Les modules trouvés n'ont pas tous été insérés. Restés hors du projet : %1")
                  : QStringLiteral("Non tutti i moduli trovati sono stati inseriti. Rimasti fuori dal progetto: %1");
    // No marker. This is the third "programming in progress" text, and it ends with "nothing sent
    // on the bus".
    case EXTRA_INVIO_PROGRAMMAZIONE:
        return fr ? QStringLiteral("La programmation de l'installation est en cours : rien n'a été envoyé sur le bus.")
                  : QStringLiteral("È in corso la programmazione dell'impianto: non è stato inviato nulla sul bus.");
    // Ends with \r\n, unlike most texts here, so the line break is part of the text when it is
    // concatenated with others.
    case EXTRA_CLONA_NON_ESEGUITO:
        return fr ? QStringLiteral("Le clonage n'a pas été fait : rien n'a été écrit dans le projet.\r\n")
                  : QStringLiteral("La clonazione non è stata eseguita: nel progetto non è stato scritto nulla.\r\n");
    // Also ends with \r\n, so successive texts of this kind start on new lines.
    case EXTRA_CLONA_ZONA_NON_ELIMINATA:
        return fr ? QStringLiteral("Les clones de la zone n'ont pas été supprimés : le projet n'a pas changé.\r\n")
                  : QStringLiteral("I cloni della zona non sono stati eliminati: il progetto non è cambiato.\r\n");
    // %1 is the number of sample modules and %2 the maximum that is cloned. For example,
    // .arg(12).arg(8) gives "Questo tipo ha 12 moduli campione: la finestra ne clona al massimo
    // 8.".
    case EXTRA_CLONA_TROPPI_MODELLI:
        return fr ? QStringLiteral("Ce type a %1 modules modèles : la fenêtre en clone au plus %2.")
                  : QStringLiteral("Questo tipo ha %1 moduli campione: la finestra ne clona al massimo %2.");
    // %1 is the zone ID. The channel range 1 to 255 is fixed in the literal in both languages.
    case EXTRA_CLONA_CANALE_GATEWAY:
        return fr ? QStringLiteral("Un lien des modèles part d'un canal de la passerelle : la zone d'ID %1 n'a pas de canal "
                                   "(canaux 1 à 255). Rien n'a été écrit.")
                  : QStringLiteral("Un collegamento dei campioni parte da un canale del gateway: la zona con ID %1 non ha un "
                                   "canale (canali da 1 a 255). Non è stato scritto nulla.");
    // No marker. Eight hex characters, 0-9 and A-F, are required as stated. The French says
    // "numéro" and the Italian "codice".
    case EXTRA_CLONA_CODICE_NON_VALIDO:
        return fr ? QStringLiteral("Le nouveau numéro doit avoir 8 caractères hexadécimaux (0-9, A-F).")
                  : QStringLiteral("Il nuovo codice deve avere 8 caratteri esadecimali (0-9, A-F).");
    // %1 is a row number. The text ends with ": " so the reason follows, for example .arg(7) gives
    // "Riga 7, non è stato scritto nulla: ".
    case EXTRA_CLONA_RIGA_RIFIUTATA:
        return fr ? QStringLiteral("Ligne %1, rien n'a été écrit : ") : QStringLiteral("Riga %1, non è stato scritto nulla: ");
    // No marker. Paired with the text about no zone chosen, two cases below.
    case EXTRA_CLONA_SENZA_MODELLI:
        return fr ? QStringLiteral("Aucun module modèle choisi : rien à cloner.")
                  : QStringLiteral("Nessun modulo campione scelto: niente da clonare.");
    // No marker, and shorter than the sample-module text above.
    case EXTRA_CLONA_SENZA_ZONA:
        return fr ? QStringLiteral("Aucune zone choisie : rien à cloner.") : QStringLiteral("Nessuna zona scelta: niente da clonare.");
    // %1 names the sample module that is no longer in the project.
    case EXTRA_CLONA_MODELLO_MANCANTE:
        return fr ? QStringLiteral("Le module modèle %1 n'est plus dans le projet : rien n'a été écrit.")
                  : QStringLiteral("Il modulo campione %1 non è più nel progetto: non è stato scritto nulla.");
    // No marker. The text covers both the zone name and the zone number.
    case EXTRA_ZONA_TESTO_NON_AMMESSO:
        return fr ? QStringLiteral("Le nom ou le numéro de la zone contient des caractères non admis : la zone n'a pas été "
                                   "enregistrée.")
                  : QStringLiteral("Il nome o il numero della zona contiene caratteri non ammessi: la zona non è stata salvata.");
    // Ends with \r\n like the clone texts above.
    case EXTRA_ZONA_NON_SALVATA:
        return fr ? QStringLiteral("La zone n'a pas été enregistrée.\r\n") : QStringLiteral("La zona non è stata salvata.\r\n");
    // %1 is the text that failed to name a serial port. It is quoted with « » or straight quotes.
    case EXTRA_REPLICA_PORTA:
        return fr ? QStringLiteral("« %1 » n'indique aucun port série : le trafic réseau n'est pas recopié sur le bus local.")
                  : QStringLiteral("\"%1\" non indica nessuna porta seriale: il traffico di rete non viene copiato sul bus locale.");
    // %1 is placed right after "COM" with no space, so .arg(3).arg("accesso negato") gives "La
    // porta seriale COM3 non può essere aperta (accesso negato): …". %2 carries the reason for the
    // failed open.
    case EXTRA_REPLICA_APERTURA:
        return fr ? QStringLiteral("Le port série COM%1 ne peut pas être ouvert (%2) : le trafic réseau n'est pas recopié sur le bus local.")
                  : QStringLiteral("La porta seriale COM%1 non può essere aperta (%2): il traffico di rete non viene copiato sul bus locale.");
    // No marker. It says nothing was sent.
    case EXTRA_TESTO_NON_TRASMISSIBILE:
        return fr ? QStringLiteral("Le texte contient des caractères que la ligne du bus ne peut pas transmettre : rien n'a été envoyé.")
                  : QStringLiteral("Il testo contiene caratteri che la linea del bus non può trasmettere: non è stato inviato nulla.");
    // No marker. The text explains that adding the module needs the serial interface, not only the
    // LAN link.
    case EXTRA_AUTOSELECT_SOLO_LAN:
        return fr ? QStringLiteral("Le module qui a envoyé la touche n'est pas dans le projet et ne peut être identifié que par "
                                   "l'interface série : par la liaison LAN seule, il ne peut pas être ajouté d'ici.")
                  : QStringLiteral("Il modulo che ha inviato il tasto non è nel progetto e può essere identificato solo "
                                   "attraverso l'interfaccia seriale: con il solo collegamento LAN non può essere aggiunto da qui.");
    // %1 names the module. The second sentence tells the user to tick AUTOSELECT again; that word
    // is left untranslated in French.
    case EXTRA_AUTOSELECT_NESSUNA_RISPOSTA:
        return fr ? QStringLiteral("Le module %1 n'a pas répondu à la demande d'identification. Cochez de nouveau AUTOSELECT "
                                   "et appuyez sur la touche.")
                  : QStringLiteral("Il modulo %1 non ha risposto alla richiesta di identificazione. Spunta di nuovo AUTOSELECT "
                                   "e premi il tasto.");
    // %1 is the point and %2 its name in quotes. The parenthesis gives the two cases where no
    // entry matches: a filter hides it, or the point drives no links.
    case EXTRA_AUTOSELECT_NON_IN_ELENCO:
        return fr ? QStringLiteral("Le point %1 « %2 » appuyé sur le bus n'a dans la liste des points de commande aucune entrée "
                                   "qui envoie cet événement (un filtre la cache, ou le point ne commande pas de liaisons) : "
                                   "rien n'a été choisi. Choisissez le point dans la liste.")
                  : QStringLiteral("Il punto %1 \"%2\" premuto sul bus non ha nell'elenco dei punti di comando nessuna voce "
                                   "che invii questo evento (un filtro la nasconde, o il punto non comanda collegamenti): "
                                   "non è stato scelto nulla. Scegliere il punto dall'elenco.");
    // COM%1 joins the port number to "COM" as in the serial-port text above. %2 carries the reason
    // for the failed open.
    case EXTRA_IR_PORTA_RICEVITORE:
        return fr ? QStringLiteral("Le port COM%1 du récepteur infrarouge ne s'ouvre pas (%2) : aucun code ne sera reçu.")
                  : QStringLiteral("La porta COM%1 del ricevitore infrarossi non si apre (%2): nessun codice sarà ricevuto.");
    // %1 is the maximum number of transitions. For example, .arg(512) gives "Il codice ricevuto
    // supera le 512 transizioni: …".
    case EXTRA_IR_CATTURA_LUNGA:
        return fr ? QStringLiteral("Le code reçu dépasse %1 transitions : la suite a été écartée et le code ne peut pas être "
                                   "enregistré. Recommencez l'acquisition avec un appui plus bref.")
                  : QStringLiteral("Il codice ricevuto supera le %1 transizioni: il resto è stato scartato e il codice non può "
                                   "essere salvato. Ripetere l'acquisizione con una pressione più breve.");
    // No marker. It names START as the step after which a code is expected.
    case EXTRA_IR_NIENTE_DA_SALVARE:
        return fr ? QStringLiteral("Aucun code acquis depuis START : appuyez sur la touche de la télécommande devant la tête, "
                                   "puis enregistrez.")
                  : QStringLiteral("Nessun codice acquisito dopo START: premere il tasto del telecomando davanti alla testina, "
                                   "poi salvare.");
    // %1 is the number of transitions actually acquired.
    case EXTRA_IR_CATTURA_BREVE:
        return fr ? QStringLiteral("Le code acquis n'a que %1 transitions : il n'a pas été analysé et ne peut pas être enregistré.")
                  : QStringLiteral("Il codice acquisito ha solo %1 transizioni: non è stato analizzato e non può essere salvato.");
    // %1 carries the detail. The table name ACQUISIZIONI is fixed in both literals.
    case EXTRA_IR_LIBRERIA_NON_VALIDA:
        return fr ? QStringLiteral("Le fichier de la bibliothèque des codes n'est pas valable (table ACQUISIZIONI absente) : %1")
                  : QStringLiteral("Il file della libreria codici non è valido (manca la tabella ACQUISIZIONI): %1");
    // %1 carries the cause of the failed save.
    case EXTRA_IR_NON_SALVATO:
        return fr ? QStringLiteral("Le code n'a pas été enregistré dans la bibliothèque : %1")
                  : QStringLiteral("Il codice non è stato salvato nella libreria: %1");
    // No marker. It states that a name made only of spaces is refused.
    case EXTRA_IR_NOME_VUOTO:
        return fr ? QStringLiteral("Un nom fait seulement d'espaces n'est pas accepté : rien n'a été ajouté.")
                  : QStringLiteral("Un nome fatto solo di spazi non è accettato: non è stato aggiunto nulla.");
    // Same COM%1 and (%2) shape as the receiver port text, but for the acquisition head and with
    // no second clause.
    case EXTRA_IR_PORTA_TESTINA:
        return fr ? QStringLiteral("Le port COM%1 de la tête d'acquisition ne s'ouvre pas (%2).")
                  : QStringLiteral("La porta COM%1 della testina di acquisizione non si apre (%2).");
    // The range Com 1 to Com 10 is written into the text and does not follow any limit checked
    // elsewhere.
    case EXTRA_IR_START_SENZA_PORTA:
        return fr ? QStringLiteral("Aucun port de la tête d'acquisition n'est ouvert : choisissez d'abord le port (Com 1 à Com 10).")
                  : QStringLiteral("Nessuna porta della testina di acquisizione è aperta: scegliere prima la porta (da Com 1 a Com 10).");
    // %1 carries the reason the library could not be read.
    case EXTRA_IR_LIBRERIA_ILLEGGIBILE:
        return fr ? QStringLiteral("La bibliothèque des codes ne peut pas être lue : %1")
                  : QStringLiteral("La libreria codici non si può leggere: %1");
    // No marker. It asks for a new acquisition.
    case EXTRA_IR_CATTURA_ERRATA:
        return fr ? QStringLiteral("Le dernier code acquis contenait des erreurs de lecture : il n'a pas été analysé et ne peut "
                                   "pas être enregistré. Recommencez l'acquisition.")
                  : QStringLiteral("L'ultimo codice acquisito conteneva errori di lettura: non è stato analizzato e non può "
                                   "essere salvato. Ripetere l'acquisizione.");
    // Ends with a single \n, not \r\n like the clone and zone texts, so whatever is appended after
    // it starts on a new line.
    case EXTRA_VOCALE_NON_CODIFICABILI:
        return fr ? QStringLiteral("Ces commandes vocales ont une valeur que le module ne peut pas recevoir : leurs chaînes "
                                   "portent 0 à sa place. Corrigez-les dans la fenêtre des commandes vocales.\n")
                  : QStringLiteral("Questi comandi vocali hanno un valore che il modulo non può ricevere: le loro stringhe "
                                   "portano 0 al suo posto. Correggerli nella finestra dei comandi vocali.\n");
    // This text and the next three are lower-case fragments with no final period. The limits 127,
    // 281 s and 0 to 255 are fixed in their text.
    case EXTRA_VOCALE_INDICE_DIMMER:
        return fr ? QStringLiteral("indice de la source vocale au-delà de 127 sur un variateur")
                  : QStringLiteral("indice della sorgente vocale oltre 127 su un variatore");
    // The limit of 281 s matches the upper bound in EXTRA_VOCALE_TEMPO_NON_VALIDO below.
    case EXTRA_VOCALE_TEMPO:
        return fr ? QStringLiteral("temps maximal au-delà de 281 s") : QStringLiteral("tempo massimo oltre 281 s");
    // The range 0 to 255 matches the one in EXTRA_VOCALE_EVENTO_NON_VALIDO below.
    case EXTRA_VOCALE_EVENTO:
        return fr ? QStringLiteral("valeur d'événement hors de 0 à 255") : QStringLiteral("valore di evento fuori da 0 a 255");
    // Lower-case fragment with no marker.
    case EXTRA_VOCALE_USCITA:
        return fr ? QStringLiteral("numéro de sortie impossible à coder") : QStringLiteral("numero di uscita non codificabile");
    // The six role words from here to EXTRA_RUOLO_IMPOSTA are upper case with no punctuation.
    case EXTRA_RUOLO_LUOGO:
        return fr ? QStringLiteral("LIEU") : QStringLiteral("LUOGO");
    case EXTRA_RUOLO_OGGETTO:
        return fr ? QStringLiteral("OBJET") : QStringLiteral("OGGETTO");
    // Both branches return the same word, so this text does not depend on LINGUA.
    case EXTRA_RUOLO_VARIANTE:
        return fr ? QStringLiteral("VARIANTE") : QStringLiteral("VARIANTE");
    // Upper-case role word with no marker.
    case EXTRA_RUOLO_IGNORA:
        return fr ? QStringLiteral("IGNORER") : QStringLiteral("IGNORA");
    // Upper-case role word with no marker.
    case EXTRA_RUOLO_COMANDO:
        return fr ? QStringLiteral("COMMANDE") : QStringLiteral("COMANDO");
    // The French form carries an accent (RÉGLER).
    case EXTRA_RUOLO_IMPOSTA:
        return fr ? QStringLiteral("RÉGLER") : QStringLiteral("IMPOSTA");
    // Only whole numbers from 0 to 255 are described as valid. The text says nothing was saved.
    case EXTRA_VOCALE_EVENTO_NON_VALIDO:
        return fr ? QStringLiteral("La valeur d'événement est un nombre entier de 0 à 255 : rien n'a été enregistré.")
                  : QStringLiteral("Il valore di evento è un numero intero da 0 a 255: non è stato salvato nulla.");
    // Two ranges: 0 to 25 seconds in tenths, then 26 to 281 whole seconds. For example, 12.5 fits
    // the first range and 30 fits the second.
    case EXTRA_VOCALE_TEMPO_NON_VALIDO:
        return fr ? QStringLiteral("Le temps maximal va de 0 à 25 secondes (au dixième) ou de 26 à 281 secondes entières : "
                                   "rien n'a été enregistré.")
                  : QStringLiteral("Il tempo massimo va da 0 a 25 secondi (in decimi) o da 26 a 281 secondi interi: "
                                   "non è stato salvato nulla.");
    // Prefix ending in ": ". The cause of the failed save follows after it.
    case EXTRA_VOCALE_NON_SALVATO:
        return fr ? QStringLiteral("Les données vocales du point n'ont pas été enregistrées : ")
                  : QStringLiteral("I dati vocali del punto non sono stati salvati: ");
    // Prefix ending in ": " for the project's vocabulary.
    case EXTRA_VOCABOLARIO_NON_SALVATO:
        return fr ? QStringLiteral("Les mots du projet n'ont pas été enregistrés : ")
                  : QStringLiteral("I vocaboli del progetto non sono stati salvati: ");
    // No marker. It says no code was added.
    case EXTRA_IR_TIPO_NON_AGGIUNGIBILE:
        return fr ? QStringLiteral("Les émetteurs ne peuvent pas recevoir ce type de fonction : aucun code n'a été ajouté.")
                  : QStringLiteral("Gli emettitori non possono ricevere questo tipo di funzione: nessun codice è stato aggiunto.");
    // From here to EXTRA_IR_NON_INVIATI, the texts are upper-case labels with no final period.
    case EXTRA_IR_PORTA_CHIUSA:
        return fr ? QStringLiteral("PORT SERIE FERME : RIEN ENVOYE") : QStringLiteral("PORTA SERIALE CHIUSA: NIENTE INVIATO");
    // Upper-case label with no marker.
    case EXTRA_IR_INGRESSO_SENZA_RISPOSTA:
        return fr ? QStringLiteral("PAS DE REPONSE A L'ENTREE EN PROGRAMMATION") : QStringLiteral("NESSUNA RISPOSTA ALL'INGRESSO IN PROGRAMMAZIONE");
    // %1 is the frames without answer and %2 the total. For example, .arg(2).arg(40) gives "2
    // FRAME SU 40 SENZA RISPOSTA".
    case EXTRA_IR_FRAME_SENZA_RISPOSTA:
        return fr ? QStringLiteral("%1 TRAMES SUR %2 SANS REPONSE") : QStringLiteral("%1 FRAME SU %2 SENZA RISPOSTA");
    // %1 takes the list of codes at the end, after the colon. The same holds for the next two
    // labels.
    case EXTRA_IR_NON_ESADECIMALE:
        return fr ? QStringLiteral("CODES NON HEXADECIMAUX, NON ENVOYES : %1") : QStringLiteral("CODICI NON ESADECIMALI, NON INVIATI: %1");
    // The memory limit 255 is fixed in the label text.
    case EXTRA_IR_OLTRE_255:
        return fr ? QStringLiteral("CODES AU-DELA DE LA MEMOIRE 255, NON MEMORISES : %1")
                  : QStringLiteral("CODICI OLTRE LA MEMORIA 255, NON MEMORIZZATI: %1");
    // %1 takes the list of codes not sent.
    case EXTRA_IR_NON_INVIATI:
        return fr ? QStringLiteral("PORT SERIE EN PANNE, CODES NON ENVOYES : %1") : QStringLiteral("PORTA SERIALE GUASTA, CODICI NON INVIATI: %1");
    // %1 is the counter number and %2 its name. The text requires exactly four hex digits.
    case EXTRA_ENERGIA_CONTATORE:
        return fr ? QStringLiteral("Le compteur %1 (« %2 ») doit avoir exactement 4 chiffres hexadécimaux : les lectures "
                                   "ne sont pas lancées.")
                  : QStringLiteral("Il contatore %1 (\"%2\") deve avere esattamente 4 cifre esadecimali: le letture non "
                                   "sono avviate.");
    // %1 is the counter. The text has no final period and lists the two quantities separated by a
    // comma.
    case EXTRA_ENERGIA_COLONNA:
        return fr ? QStringLiteral("COMPTEUR %1 : prélèvement réseau, production panneaux")
                  : QStringLiteral("CONTATORE %1: prelievo rete, produzione pannelli");
    // No marker. Cell 01 and cell 2 are written as shown in both languages.
    case EXTRA_ENERGIA_SOGLIE:
        return fr ? QStringLiteral("EEPROM : cellule 01 seuil de prélèvement réseau, cellule 2 valeur du seuil de production")
                  : QStringLiteral("EEPROM: cella 01 soglia di prelievo dalla rete, cella 2 valore di soglia della produzione");
    // No marker. It says nothing was sent.
    case EXTRA_SERVICE_NON_INVIATO:
        return fr ? QStringLiteral("Rien n'a été envoyé : l'outil n'est pas connecté au bus.")
                  : QStringLiteral("Non è stato inviato nulla: lo strumento non è collegato al bus.");
    // No marker. It asks the user to wait for the running analysis.
    case EXTRA_ANALISI_IN_CORSO:
        return fr ? QStringLiteral("Une analyse est déjà en cours : attendez qu'elle se termine.")
                  : QStringLiteral("È già in corso un'analisi: attendere che finisca.");
    // %1 names the box that refused the paste.
    case EXTRA_TESTO_INCOLLATO:
        return fr ? QStringLiteral("Le texte collé contient des caractères que la case %1 n'accepte pas : il a été refusé.")
                  : QStringLiteral("Il testo incollato contiene caratteri che la casella %1 non accetta: è stato rifiutato.");
    // No marker. Exactly four hex digits are required. The Italian says "codice centralina".
    case EXTRA_MODULO_4_HEX:
        return fr ? QStringLiteral("Le code du module doit avoir exactement 4 chiffres hexadécimaux : rien n'a été envoyé.")
                  : QStringLiteral("Il codice centralina deve avere esattamente 4 cifre esadecimali: non è stato inviato nulla.");
    // One or two hex digits are accepted, as the text states.
    case EXTRA_CELLA_HEX:
        return fr ? QStringLiteral("La cellule doit avoir 1 ou 2 chiffres hexadécimaux : rien n'a été envoyé.")
                  : QStringLiteral("La cella deve avere 1 o 2 cifre esadecimali: non è stato inviato nulla.");
    // At most two hex digits, so an empty value is not excluded by the wording.
    case EXTRA_VALORE_HEX:
        return fr ? QStringLiteral("La valeur doit avoir au plus 2 chiffres hexadécimaux : rien n'a été envoyé.")
                  : QStringLiteral("Il valore deve avere al massimo 2 cifre esadecimali: non è stato inviato nulla.");
    // %1 names the box. For example, .arg("VALORE") gives "La casella VALORE deve contenere un
    // numero intero da 0 a 255: …".
    case EXTRA_NUMERO_0_255:
        return fr ? QStringLiteral("La case %1 doit contenir un nombre entier de 0 à 255 : rien n'a été envoyé.")
                  : QStringLiteral("La casella %1 deve contenere un numero intero da 0 a 255: non è stato inviato nulla.");
    // The quoted label keeps three spaces between INTERROMPI and LETTURA, and it is the same
    // untranslated text in French. The French text quotes it with « » and the Italian with
    // straight quotes.
    case EXTRA_EEPROM_LETTURA_IN_CORSO:
        return fr ? QStringLiteral("La lecture de toute l'EEPROM est en cours et remplit les cases de la cellule et de la "
                                   "valeur : arrêtez-la avec « INTERROMPI   LETTURA EEPROM » avant de lire ou d'écrire une "
                                   "cellule. Rien n'a été envoyé.")
                  : QStringLiteral("È in corso la lettura di tutta la EEPROM, che riempie le caselle della cella e del "
                                   "valore: fermarla con \"INTERROMPI   LETTURA EEPROM\" prima di leggere o scrivere una "
                                   "cella. Non è stato inviato nulla.");
    // Both languages quote "(" and "]" with straight double quotes escaped as \", including the
    // French, which uses « » elsewhere.
    case EXTRA_TESTO_PARITA:
        return fr ? QStringLiteral("Pour ajouter la parité, le texte doit être \"(\", le type, des paires de chiffres "
                                   "hexadécimaux et \"]\" : rien n'a été envoyé.")
                  : QStringLiteral("Per aggiungere la parità il testo deve essere \"(\", il tipo, coppie di cifre "
                                   "esadecimali e \"]\": non è stato inviato nulla.");
    // No marker. It says nothing was saved until brand and model are chosen.
    case EXTRA_IR_SENZA_MARCA_MODELLO:
        return fr ? QStringLiteral("Choisissez la marque et le modèle du code dans les listes : rien n'a été enregistré.")
                  : QStringLiteral("Scegliere la marca e il modello del codice dagli elenchi: non è stato salvato nulla.");
    // %1 is the value that does not belong to the command type.
    case EXTRA_IR_VALORE_FUORI_TIPO:
        return fr ? QStringLiteral("La valeur %1 n'est pas une valeur de ce type de commande : choisissez la valeur, rien n'a été enregistré.")
                  : QStringLiteral("Il valore %1 non è un valore di questo tipo di comando: scegliere il valore, non è stato salvato nulla.");
    // %1 names the emitter deleted in the module window.
    case EXTRA_IR_EMETTITORE_CANCELLATO:
        return fr ? QStringLiteral("L'émetteur %1 a été supprimé dans la fenêtre du module : aucun code n'a été ajouté.")
                  : QStringLiteral("L'emettitore %1 è stato cancellato nella finestra del modulo: nessun codice è stato aggiunto.");
    // No marker. Both points must be chosen before saving.
    case EXTRA_PID_SENZA_PUNTI:
        return fr ? QStringLiteral("Choisissez le point de lecture et le point de consigne de la fonction : rien n'a été enregistré.")
                  : QStringLiteral("Scegliere il punto di lettura e il punto di impostazione della funzione: non è stato salvato nulla.");
    // Only whole numbers from 0 to 255 are described as valid.
    case EXTRA_PID_VALORE_FISSO:
        return fr ? QStringLiteral("La valeur fixe doit être un nombre entier de 0 à 255 : rien n'a été enregistré.")
                  : QStringLiteral("Il valore fisso deve essere un numero intero da 0 a 255: non è stato salvato nulla.");
    // No marker. It does not say which of the chosen points is missing.
    case EXTRA_PID_PUNTO_CANCELLATO:
        return fr ? QStringLiteral("Un point choisi pour la fonction n'existe plus dans le projet : choisissez-le de nouveau. "
                                   "Rien n'a été enregistré.")
                  : QStringLiteral("Un punto scelto per la funzione non esiste più nel progetto: sceglierlo di nuovo. "
                                   "Non è stato salvato nulla.");
    // Prefix ending in ": " that states the project is unchanged before the cause is appended.
    case EXTRA_PID_NON_SALVATO:
        return fr ? QStringLiteral("La fonction n'a pas pu être écrite, le projet est resté tel qu'il était : ")
                  : QStringLiteral("La funzione non è stata scritta, il progetto è rimasto com'era: ");
    // No marker. The last sentence says the list of functions is read again.
    case EXTRA_PID_MODULO_CANCELLATO:
        return fr ? QStringLiteral("Le module de la fonction, d'une de ses sorties ou d'un de ses activateurs a été supprimé du "
                                   "projet : rien n'a été enregistré. La liste des fonctions est relue.")
                  : QStringLiteral("Il modulo della funzione, di una sua uscita o di un suo attivatore è stato eliminato dal "
                                   "progetto: non è stato salvato nulla. L'elenco delle funzioni viene riletto.");
    // Prefix ending in ": ". The names of the windows to close follow after it.
    case EXTRA_FINESTRE_PROGETTO_APERTE:
        return fr ? QStringLiteral("Avant de revenir à la fenêtre de départ ou d'ouvrir un autre projet, fermez les fenêtres du "
                                   "projet ouvert : ")
                  : QStringLiteral("Prima di tornare alla finestra iniziale o di aprire un altro progetto, chiudere le finestre del "
                                   "progetto aperto: ");
    // %1 is a window name. For example, .arg(TESTO_EXTRA(EXTRA_NOME_FINESTRA_CLIMA)) gives "Dopo
    // l'apertura della finestra Clima è stato aperto un altro progetto: …".
    case EXTRA_PROGETTO_CAMBIATO:
        return fr ? QStringLiteral("Un autre projet a été ouvert depuis l'ouverture de la fenêtre %1 : elle se ferme, rien n'a été "
                                   "enregistré.")
                  : QStringLiteral("Dopo l'apertura della finestra %1 è stato aperto un altro progetto: la finestra si chiude, non è "
                                   "stato salvato nulla.");
    // Short status text ending in "..." with no marker.
    case EXTRA_PID_LETTURA_IN_ATTESA:
        return fr ? QStringLiteral("Lecture...") : QStringLiteral("Lettura...");
    // Short status text with no final period.
    case EXTRA_PID_NESSUNA_RISPOSTA:
        return fr ? QStringLiteral("Pas de réponse") : QStringLiteral("Nessuna risposta");
    // %1 is the open window and %2 the one requested. For example, with the Clima and Clona window
    // names it gives "La finestra "Clima" è aperta: terminarla e chiuderla prima di aprire
    // "Clona". …".
    case EXTRA_WIZ_ALTRO_TIPO_APERTO:
        return fr ? QStringLiteral("La fenêtre « %1 » est ouverte : terminez-la et fermez-la avant d'ouvrir « %2 ». "
                                   "Rien n'a été modifié.")
                  : QStringLiteral("La finestra \"%1\" è aperta: terminarla e chiuderla prima di aprire \"%2\". "
                                   "Non è stato cambiato nulla.");
    // From here to EXTRA_NOME_FINESTRA_UNIONE, the texts are window names with no punctuation and
    // no marker. They differ between languages only in the words used.
    case EXTRA_NOME_FINESTRA_EDITOR_MODULO:
        return fr ? QStringLiteral("Éditeur de module") : QStringLiteral("Editor del modulo");
    case EXTRA_NOME_FINESTRA_EDITOR_MESSAGGI:
        return fr ? QStringLiteral("Éditeur de messages") : QStringLiteral("Editor dei messaggi");
    case EXTRA_NOME_FINESTRA_PERSONALIZZA:
        return fr ? QStringLiteral("Personnaliser") : QStringLiteral("Personalizza");
    case EXTRA_NOME_FINESTRA_ANALISI:
        return fr ? QStringLiteral("Analyse des connexions") : QStringLiteral("Analisi connessioni");
    case EXTRA_NOME_FINESTRA_VOCALE:
        return fr ? QStringLiteral("Commande vocale") : QStringLiteral("Controllo vocale");
    case EXTRA_NOME_FINESTRA_CLIMA:
        return fr ? QStringLiteral("Climat") : QStringLiteral("Clima");
    case EXTRA_NOME_FINESTRA_CLONA:
        return fr ? QStringLiteral("Clonage") : QStringLiteral("Clona");
    case EXTRA_NOME_FINESTRA_TELECOMANDI_IR:
        return fr ? QStringLiteral("Télécommandes IR") : QStringLiteral("Telecomandi IR");
    case EXTRA_NOME_FINESTRA_DALI:
        // "DALI" is kept in both languages, and only the word for gateway changes.
        return fr ? QStringLiteral("Passerelle DALI") : QStringLiteral("Gateway DALI");
    case EXTRA_NOME_FINESTRA_UNIONE:
        // "(MERGE)" stays in English in both languages.
        return fr ? QStringLiteral("Fusion de projets (MERGE)") : QStringLiteral("Unione di progetti (MERGE)");
    // %1 names the module whose window is open. The text says nothing was opened or changed.
    case EXTRA_EDITORE_MODULO_DA_FINIRE:
        return fr ? QStringLiteral("La fenêtre du module %1 est ouverte : terminez-la d'abord (enregistrez-la ou quittez-la). "
                                   "Rien n'a été ouvert ni modifié.")
                  : QStringLiteral("La finestra del modulo %1 è aperta: terminarla prima (salvarla o uscire). "
                                   "Non è stato aperto né modificato nulla.");
    // Ends with ". " so a detail can follow, like the other merge failure texts.
    case EXTRA_UNIONE_EDITORI_APERTI:
        return fr ? QStringLiteral("Avant d'acquérir un autre projet, terminez (enregistrez ou quittez) les fenêtres des modules "
                                   "ouvertes : rien n'a été acquis. ")
                  : QStringLiteral("Prima di acquisire un altro progetto, terminare (salvare o uscire) le finestre dei moduli aperte: "
                                   "non è stato acquisito nulla. ");
    // %1 is the module and %2 the window; %2 appears twice. QString::arg replaces every occurrence
    // of the lowest-numbered marker, so .arg("0014").arg("Clima") puts "Clima" in both places.
    case EXTRA_MODULO_CAMBIATO_ACCANTO:
        return fr ? QStringLiteral("Module %1 : modifié ou supprimé dans une autre fenêtre après sa lecture par « %2 ». "
                                   "Rien n'a été écrit : quittez « %2 » et rouvrez-la pour travailler sur ce que le projet "
                                   "contient maintenant.")
                  : QStringLiteral("Modulo %1: cambiato o cancellato in un'altra finestra dopo che \"%2\" lo ha letto. "
                                   "Non è stato scritto nulla: uscire da \"%2\" e riaprirla per lavorare su ciò che il progetto "
                                   "contiene ora.");
    // Starts with "OK !" with a space before the exclamation mark in both languages. %1 is the
    // number of links deleted along with the object.
    case EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO:
        return fr ? QStringLiteral("OK ! Supprimées aussi %1 liaisons faites à son point par d'autres commandes : "
                                   "le point est libre pour un nouvel objet.")
                  : QStringLiteral("OK ! Eliminati anche %1 collegamenti fatti al suo punto da altri comandi: "
                                   "il punto è libero per un nuovo oggetto.");
    // %1 is the number of lamps left without a channel.
    case EXTRA_DALI_LAMPADE_SCOLLEGATE:
        return fr ? QStringLiteral("%1 lampes DALI suivaient un canal qu'aucun module ne pilote plus : elles ne suivent plus "
                                   "aucun canal. Reliez-les de nouveau dans la fenêtre DALI.")
                  : QStringLiteral("%1 lampade DALI seguivano un canale che nessun modulo pilota più: non seguono più nessun "
                                   "canale. Ricollegarle nella finestra DALI.");
    // %1 is the module and %2 the window, each used once. The text says the choice of points was
    // cancelled.
    case EXTRA_COPPIA_CAMBIATA:
        return fr ? QStringLiteral("Module %1 : modifié ou supprimé dans une autre fenêtre après que « %2 » l'a choisi. "
                                   "Le choix des points est annulé, rien n'a été écrit : choisissez de nouveau les points.")
                  : QStringLiteral("Modulo %1: cambiato o cancellato in un'altra finestra dopo che \"%2\" lo ha scelto. "
                                   "La scelta dei punti è annullata, non è stato scritto nulla: scegliere di nuovo i punti.");
    // %1 is the number of scenarios or paths deleted with the module.
    case EXTRA_OGGETTI_OSPITE_CANCELLATO:
        return fr ? QStringLiteral("%1 scénarios ou parcours avaient leur point sur le module supprimé : ils ont été supprimés "
                                   "eux aussi, leurs liaisons avec celles du module. Refaites-les dans l'assistant s'ils servent encore.")
                  : QStringLiteral("%1 scenari o percorsi avevano il loro punto sul modulo cancellato: sono stati cancellati anche "
                                   "loro, i loro collegamenti con quelli del modulo. Rifarli nella procedura guidata se servono ancora.");
    // %1 names the deleted module. The text says the saved names stay and no link was written.
    case EXTRA_TAPP_MODULI_SPARITI:
        return fr ? QStringLiteral("Module %1 : supprimé pendant que l'assistant des volets renommait les modules. Les noms enregistrés "
                                   "restent, aucune liaison n'a été écrite : relancez l'élaboration.")
                  : QStringLiteral("Modulo %1: cancellato mentre la procedura tapparelle rinominava i moduli. I nomi salvati restano, "
                                   "non è stato scritto nessun collegamento: ripetere l'elaborazione.");
    // %1 is the module and %2 the window, each used once. The list of modules is read again.
    case EXTRA_TAPP_MODULI_CAMBIATI:
        return fr ? QStringLiteral("Module %1 : modifié ou supprimé dans une autre fenêtre après que « %2 » l'a listé. "
                                   "Rien n'a été écrit : la liste des modules est relue, choisissez-les de nouveau.")
                  : QStringLiteral("Modulo %1: cambiato o cancellato in un'altra finestra dopo che \"%2\" lo ha elencato. "
                                   "Non è stato scritto nulla: l'elenco dei moduli viene riletto, sceglierli di nuovo.");
    // The markers appear in the order %2, %1, %3, and %3 three times. arg fills by number, lowest
    // first, so .arg("0014").arg(5).arg("Notte") puts module 0014, output 5, and "Notte" in all
    // three places.
    case EXTRA_TAPP_PUNTO_OSPITE:
        return fr ? QStringLiteral("La sortie %2 du module %1 est le point du scénario ou parcours « %3 » : l'assistant des volets "
                                   "la prendrait pour ses noms ou ses liaisons, et la touche de « %3 » commanderait les volets. "
                                   "L'assistant ne la prend pas : supprimez d'abord « %3 », ou choisissez d'autres modules ou un "
                                   "autre ordre.")
                  : QStringLiteral("L'uscita %2 del modulo %1 è il punto dello scenario o percorso \"%3\": la procedura tapparelle "
                                   "la prenderebbe per i suoi nomi o collegamenti, e il tasto di \"%3\" comanderebbe le tapparelle. "
                                   "La procedura non la prende: cancellare prima \"%3\", oppure scegliere altri moduli o un altro "
                                   "ordine.");
    // %1 is the entry and %2 the window. It uses the same wording pattern as EXTRA_VOCE_CAMBIATA
    // below but speaks of lists in the plural.
    case EXTRA_PID_VOCE_CAMBIATA:
        return fr ? QStringLiteral("Entrée « %1 » : modifiée ou supprimée dans une autre fenêtre après que « %2 » en a lu la "
                                   "liste. Rien n'a été écrit : les listes sont relues, choisissez de nouveau.")
                  : QStringLiteral("Voce \"%1\": cambiata o cancellata in un'altra finestra dopo che \"%2\" ne ha letto "
                                   "l'elenco. Non è stato scritto nulla: gli elenchi vengono riletti, scegliere di nuovo.");
    // %1 is the function and %2 the points its links name. For example, .arg("Clima
    // giorno").arg("0014/3, 0020/5").
    case EXTRA_PID_PUNTI_NON_TROVATI:
        return fr ? QStringLiteral("Fonction « %1 » : les points que nomment ses liaisons (%2) ne figurent plus dans les listes tels "
                                   "qu'ils étaient (modifiés ou supprimés). Ils n'ont pas été choisis : choisissez-les de nouveau "
                                   "avant d'enregistrer.")
                  : QStringLiteral("Funzione \"%1\": i punti che i suoi collegamenti nominano (%2) non sono più negli elenchi "
                                   "com'erano (cambiati o cancellati). Non sono stati scelti: sceglierli di nuovo prima di salvare.");
    // %1 is the output and %2 the comparator. The text points to the link editor, since this
    // window does not change comparators.
    case EXTRA_PID_USCITA_IN_COMPARATORE:
        return fr ? QStringLiteral("Sortie « %1 » : le point de la fonction la commande déjà par un comparateur (%2), fait "
                                   "dans l'éditeur des liaisons, que cette fenêtre ne modifie pas. Rien n'a été enregistré : "
                                   "retirez cette sortie de la liste, ou changez le comparateur dans l'éditeur des liaisons.")
                  : QStringLiteral("Uscita \"%1\": il punto della funzione la comanda già con un comparatore (%2), fatto "
                                   "nell'editor dei collegamenti, che questa finestra non modifica. Non è stato salvato nulla: "
                                   "togliere l'uscita dall'elenco, o cambiare il comparatore nell'editor dei collegamenti.");
    // %1 is the changed entry and %2 the window that read the list.
    case EXTRA_VOCE_CAMBIATA:
        return fr ? QStringLiteral("« %1 » : modifié ou supprimé dans une autre fenêtre après que « %2 » en a lu la liste. "
                                   "La liste est relue, rien n'a été écrit : choisissez de nouveau dans la liste telle qu'elle est maintenant.")
                  : QStringLiteral("\"%1\": cambiato o cancellato in un'altra finestra dopo che \"%2\" ne ha letto l'elenco. "
                                   "L'elenco viene riletto, non è stato scritto nulla: scegliere di nuovo dall'elenco com'è ora.");
    // %1 is the entry and %2 the list owner. Nothing was chosen in its place.
    case EXTRA_VOCE_NON_IN_ELENCO:
        return fr ? QStringLiteral("« %1 » n'est plus dans la liste de « %2 » : rien n'a été choisi à sa place. "
                                   "Choisissez de nouveau dans la liste telle qu'elle est maintenant.")
                  : QStringLiteral("\"%1\" non è più nell'elenco di \"%2\": non è stato scelto nulla al suo posto. "
                                   "Scegliere di nuovo dall'elenco com'è ora.");
    // %1 is the point and %2 the module the project no longer contains.
    case EXTRA_ESTREMO_SENZA_MODULO:
        return fr ? QStringLiteral("La liaison n'a pas été enregistrée : son point %1 est sur le module %2, que le projet ne "
                                   "contient plus. Choisissez de nouveau les points.")
                  : QStringLiteral("Il collegamento non è stato salvato: il suo punto %1 è sul modulo %2, che il progetto non "
                                   "contiene più. Scegliere di nuovo i punti.");
    // %1 is a lamp count. It differs from EXTRA_DALI_LAMPADE_SCOLLEGATE by the parenthesis about
    // the merge.
    case EXTRA_UNIONE_LAMPADE_SCOLLEGATE:
        return fr ? QStringLiteral("%1 lampes DALI suivaient un canal qu'aucun module du projet ne pilote après la fusion (le "
                                   "module qui le pilotait n'a pas été copié ou manque) : elles ne suivent plus aucun canal. "
                                   "Reliez-les de nouveau dans la fenêtre DALI.")
                  : QStringLiteral("%1 lampade DALI seguivano un canale che nessun modulo del progetto pilota dopo l'unione (il "
                                   "modulo che lo pilotava non è stato copiato o manca): non seguono più nessun canale. "
                                   "Ricollegarle nella finestra DALI.");
    // Four markers: %1 is the link, %2 and %3 its two ends in the order "to %2 from %3", and %4
    // the row.
    case EXTRA_CLONA_PUNTO_IGNOTO:
        return fr ? QStringLiteral("La liaison %1 des modèles (vers %2 depuis %3) garde la ligne %4, qui n'est aucun point dont "
                                   "elle puisse venir : on ne sait pas quel point du clone elle doit nommer. Rien n'a été écrit. "
                                   "Enregistrez de nouveau la fonction ou le comparateur dans le modèle, puis clonez.")
                  : QStringLiteral("Il collegamento %1 dei campioni (verso %2 da %3) tiene la riga %4, che non è nessun punto da "
                                   "cui possa venire: non si sa quale punto del clone debba nominare. Non è stato scritto nulla. "
                                   "Salvare di nuovo la funzione o il comparatore nel campione, poi clonare.");
    // %1 is the point and %2 the link whose copy must name it.
    case EXTRA_COPIA_PUNTO_MANCANTE:
        return fr ? QStringLiteral("Le point %1, que la copie de la liaison %2 doit nommer, n'a pas de ligne dans le projet. "
                                   "Rien n'a été écrit.")
                  : QStringLiteral("Il punto %1, che la copia del collegamento %2 deve nominare, non ha una riga nel progetto. "
                                   "Non è stato scritto nulla.");
    // Prefix ending in ": ". The parenthesis "(ricevono su)" runs into the appended list of
    // points.
    case EXTRA_UNIONE_LINK_LASCIATI:
        return fr ? QStringLiteral("Non copiés : les fonctions et comparateurs dont une liaison nomme un point qu'on ne sait pas "
                                   "reconnaître dans ce projet (ils reçoivent sur) : ")
                  : QStringLiteral("Non copiati: le funzioni e i comparatori di cui un collegamento nomina un punto che non si sa "
                                   "riconoscere in questo progetto (ricevono su): ");
    // Six markers: %1 is the point name, %2 the module, %3 the point number, %4 the link, and %5 >
    // %6 its two ends. For example, .arg("Luce").arg("0014").arg(3).arg(57).arg("A").arg("B")
    // gives "… il collegamento 57 (A > B) lo raggiunge.".
    case EXTRA_SALVA_NOME_RAGGIUNTO:
        return fr ? QStringLiteral("Le module n'a pas été enregistré : le point « %1 » (module %2, point %3) resterait sans nom, "
                                   "mais la liaison %4 (%5 > %6) l'atteint. Rendez-lui un nom, ou supprimez d'abord la liaison.")
                  : QStringLiteral("Il modulo non è stato salvato: il punto \"%1\" (modulo %2, punto %3) resterebbe senza nome, "
                                   "ma il collegamento %4 (%5 > %6) lo raggiunge. Ridategli un nome, o cancellate prima il "
                                   "collegamento.");
    // Five markers: %1 is the input, %2 its name, %3 the link, and %4 > %5 its two ends, in the
    // same shape as the text above without the module.
    case EXTRA_INGRESSO_TENUTO:
        return fr ? QStringLiteral("L'entrée %1 « %2 » deviendrait un bouton sans nom, mais la liaison %3 (%4 > %5) part "
                                   "d'elle : la modification n'a pas été faite. Supprimez d'abord la liaison.")
                  : QStringLiteral("L'ingresso %1 \"%2\" diventerebbe un pulsante senza nome, ma il collegamento %3 (%4 > %5) "
                                   "parte da esso: la modifica non è stata fatta. Cancellate prima il collegamento.");
    // A number with no case, including negative values or any value outside the EXTRA_ set,
    // returns an empty QString. A caller that shows the result then gets a blank text, and arg()
    // on it has no marker to fill.
    default:
        return {};
    }
}

// Concatenates the prefix from EXTRA_ERRORE_NON_GESTITO, which ends with ". ", and descrizione as
// given. For example, descrizione "disk full" gives "Errore imprevisto: l'operazione non è stata
// completata. disk full". An empty descrizione leaves only the prefix with its trailing space. The
// language follows LINGUA at the moment of the call.
QString TESTO_ERRORE_NON_GESTITO(const QString& descrizione) { return TESTO_EXTRA(EXTRA_ERRORE_NON_GESTITO) + descrizione; }

} // namespace store
