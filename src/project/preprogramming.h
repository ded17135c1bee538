#pragma once
// What every programming run does to the project first: the late columns of the point table,
// the tables the gateway module reads, and the gateway copy of the project file.

namespace project {

// Adds the late nick columns and brings VOCABOLI to its layout, sets nick.modo on every point,
// rebuilds VOCABOLI from the vocabulary in memory and accomunati / correlati from the named
// output points and the links that command them (all in one transaction), then writes the
// gateway copy CARTELLA_PROGETTO/NOME_PROGETTO + ".DB" of the file that is open, under a
// temporary name renamed into place, and deletes a DATA_VGW.DB left there. A project without
// point rows gets the columns only. Returns false, with a message, when something could not
// be written; the tables are then as before and the previous copy is left in place.
bool AGGIUNGE_COLONNE();

} // namespace project
