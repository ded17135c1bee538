#pragma once
// The module being edited: one shared copy of a module's point rows, settings row and logic
// groups. Every editor loads a module into it (LEGGI_MODULO), changes it in place and writes it
// back (AGGIUNGI_MODIFICA_MODULO).

#include <QString>
#include <array>
#include <vector>

namespace store {

// Code of the module being worked on: 4-character module number + 2 hex digits of type.
extern QString MODULO_CORRENTE;
// The two hexadecimal characters of the type of the module being worked on.
extern QString TIPO_MODULO;
// The module's insertion number (nick.n_ins = attive.ID = logiche_HW.ID), set by the save.
extern QString ID_MODULO;
// "NUOVO_MODULO" or "MODULO_ESISTENTE": outcome of the last load or module query.
extern QString ESITO_MODULO;
// Number of points of the module; the per-point lists hold them in elements 1..NUMERO_PUNTI.
extern int NUMERO_PUNTI;
// "NUO" while the module being edited belongs to the newer module generation.
extern QString GENERAZIONE_MODULO;
// "SI" when the module loaded has a logiche_HW row.
extern QString LOGICHE_PRESENTI;

// Settings (the attive row).
extern QString NOME_MODULO;
extern QString MODO1_MODULO;
extern QString MODO2_MODULO;
extern QString SIC_MODULO;
extern QString MODO4_MODULO; // "BLOCCATO" marks a module made by cloning
extern QString MODO5_MODULO;
// Elements 1..8 hold SET1..SET8 (value in three characters, then the memory cell).
extern std::array<QString, 11> SET_MODULO;
// Default value of each setting item of the module's type (filled by the module editor).
extern std::array<int, 11> SET_DEFAULT;

// The four logic groups of the module (elements 1 to 4; 0 unused).
extern std::array<QString, 5> GRUPPI_LOGICA;
extern std::array<QString, 5> AZIONE_LOGICA;
extern std::array<QString, 5> NOME_LOGICA;

// The twenty per-point lists, one per column of nick; point i in element i, element 0 unused.
using ListaPunti = std::vector<QString>;
extern ListaPunti ID_PUNTI;
extern ListaPunti CODICE_PUNTI;
extern ListaPunti CAMPO_PUNTI;
extern ListaPunti NUMERO_FILO_PUNTI;
extern ListaPunti TIPOLOGIA_PUNTI;
extern ListaPunti ING_PUNTI;
extern ListaPunti USC_PUNTI;
extern ListaPunti SPEC_PUNTI;
extern ListaPunti PROJ_PUNTI;
extern ListaPunti RIS_PUNTI;
extern ListaPunti AND_PUNTI;
extern ListaPunti RECIPROCI_PUNTI;
extern ListaPunti S1_PUNTI;
extern ListaPunti S2_PUNTI;
extern ListaPunti S3_PUNTI;
extern ListaPunti S4_PUNTI;
extern ListaPunti S5_PUNTI;
extern ListaPunti S6_PUNTI;
extern ListaPunti NICK_PUNTI;
extern ListaPunti TESTO_PUNTI;

// Usual highest index of the per-point lists: a module has at most 255 points.
inline constexpr int kMaxPunti = 255;

// Each per-point list with its nick column, in the order of the table.
struct ColonnaPunti {
    ListaPunti* lista;
    const char* colonna;
};
const std::array<ColonnaPunti, 20>& COLONNE_PUNTI();

// Makes each of the twenty per-point lists hold elements 0..n, all empty (n below 0 counts 0).
void DIMENSIONA_ARRAY_PUNTI(int n);

// Loads the module whose code is exactly NUMERO into the buffer (see module_load.cpp).
void LEGGI_MODULO(const QString& NUMERO);

// Sets every member back to its value at program start.
void AZZERA_MODULO_IN_MODIFICA();

// A module not yet in the project starts from its type's layout alone: empties the settings,
// name, modes, masks, logic groups, generation and points the buffer holds of the module loaded
// before, keeping the module's code, type and the outcome of its look-up.
void SVUOTA_MODULO_NUOVO();

} // namespace store
