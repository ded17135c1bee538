#pragma once
// The point and module name readers the link store uses while it describes links. They read on
// RS_AUSILIARIO, so a routine walking RS_CORRENTE may call them without losing its row.

#include <QString>

namespace store {

// Answers of the readers below; a caller reads them right after its call.
extern QString TESTO_LETTO;       // the name read
extern QString ID_LETTO;          // nick.ID of the point found, as text
extern QString RIS_LETTO;         // Ris of that point ("N": newer module generation)
extern QString NUM_WIZARD_LETTO;  // num_wizard of that point

// Row count of the last link or point query; shared by the data layer's list builders.
extern int NUMERO_RECORD;

// The point read by its ID (LEGGI_RIGA_ID, LEGGI_RIGA_ID_DI_COMANDO).
extern QString CODICE_PUNTO;
extern QString NUMERO_FILO_PUNTO;
extern QString CAMPO_PUNTO;
extern QString NICK_PUNTO;
extern QString TIPOLOGIA_PUNTO;
extern QString SPEC_PUNTO;
extern QString USC_PUNTO;          // LEGGI_RIGA_ID only
extern QString GENERAZIONE_PUNTO;  // LEGGI_RIGA_ID only: "NUO" when Ris is "N"
extern QString ING_PUNTO;          // LEGGI_RIGA_ID_DI_COMANDO only
// The point found by LEGGI_INFO.
extern QString NICK_INFO;
extern QString CODICE_INFO;
extern int INGRESSO_ESCLUSO;       // -1 when its input kind takes no commands from the bus frame
// Code of the first point row of the module found by VERIFICA_MODULO.
extern QString CODICE_VERIFICATO;

// Module queries: each sets ESITO_MODULO ("MODULO_ESISTENTE" or "NUOVO_MODULO").
// Points of the code, compared exactly (letter case included); NUMERO_PUNTI = their number.
void CONTROLLA_MODULO(const QString& NUMERO);
// Points of any code with the module number (NUMERO cut to its first four characters, in any
// letter case, deleted slots included); NUMERO_PUNTI and CODICE_VERIFICATO when found.
void VERIFICA_MODULO(QString& NUMERO);
// Code of the first live module (deleted slots left out) with the module number (the first four
// characters of NUMERO, in any letter case); empty when none. Leaves RS_CORRENTE as it is.
QString CODICE_IN_USO(const QString& NUMERO);
// The rule of every road that adds a module: the bus addresses a module by its number alone, so
// two live modules never share one. Code of a live module (point rows or a settings row; deleted
// slots, "FF" in any letter case, left out) other than CODICE itself (compared exactly, as the
// save finds a module's rows) whose number is CODICE's first four characters in any letter case;
// empty when the number is free for CODICE. Leaves RS_CORRENTE as it is.
QString ALTRO_MODULO_SUL_NUMERO(const QString& CODICE);
// Whether module CODICE (any letter case) is in the project: a point row or a settings row of it.
bool MODULO_NEL_PROGETTO(const QString& CODICE);
// Whether a settings row has the module number (NUMERO cut to its first four characters).
void VERIFICA_SE_ATTIVO(QString& NUMERO);
// Point `camp` of module number NUM, deleted slots left out: NICK_INFO, CODICE_INFO, INGRESSO_ESCLUSO.
void LEGGI_INFO(const QString& NUM, const QString& camp);

// The const version reads point "200" as point 1 without handing the number back.
void LEGGI_NICK(const QString& NUM, const QString& campo);
// TESTO_LETTO = input kind (Ing) of point `camp` of the module (NUM cut to six characters).
void LEGGI_TIPO_ING(QString& NUM, const QString& camp);
// TESTO_LETTO = name of logic group 1..4 of the module (NUM cut to six characters).
void LEGGI_NICK_LOGICA1(QString& NUM);
void LEGGI_NICK_LOGICA2(QString& NUM);
void LEGGI_NICK_LOGICA3(QString& NUM);
void LEGGI_NICK_LOGICA4(QString& NUM);
// The point row with nick.ID N_ID into the members above; nothing changes when there is none.
void LEGGI_RIGA_ID(double N_ID);
void LEGGI_RIGA_ID_DI_COMANDO(double N_ID);

// Names the unnamed point 8 of every type-1F module "(COMANDO) " + the name of point 9.
void POWERLINE();
// Hook called after a point 8 is named from its point 9; it does nothing.
void GENERA_ASSOCIAZIONE_PWLINE(const QString& UT, const QString& nn, const QString& NO);

// Name of point `campo` of the module whose code is the first six characters of `NUM` (a module
// code or a point identifier; NUM is not changed). A point number "200" reads point 1 and is
// handed back as "1". All four answers are empty when there is no such point.
void LEGGI_NICK(const QString& NUM, QString& campo);
// Name of the module: TESTO_LETTO = attive.nome of the module whose code is the first six
// characters of NUM (cut to them in the caller's variable); unchanged when there is none.
void LEGGI_NOME_MODULO(QString& NUM);

} // namespace store
