#pragma once
// The voice data of the output points: which points the voice names grid lists, the store of
// one point's voice fields, the checks of typed values, and the grid's editing state without
// widgets (the window VOCALE shows it).

#include "store/project_db.h"

#include <QString>
#include <array>
#include <vector>

namespace voice {

// One listed point: its ID, name, voice command, event values on and off (three characters,
// as the grid shows them) and maximum on time.
struct PuntoNominato {
    QString id, nome, comando, eventoOn, eventoOff, tempi;
    QString codice;  // the point's module
};

// Rows 1 to size() - 1 are the listed points, in the grid's order; row 0 holds nothing. Grows
// with the project.
extern std::vector<PuntoNominato> PUNTI_NOMINATI;

// Lists the named outputs of kinds "RELE", "RELEV", "DIMMER" and "RGB" by name, then point 1 of
// each type-52 module (named or not) by name; points of deleted module slots are left out.
void CERCA_NOMINATI(platform::Database& db = store::DB_PROGETTO);
// Writes the voice fields of the point with ID `id` from row `riga` of PUNTI_NOMINATI (nothing
// when no such point). False after saying why when the project refused the write.
bool SALVA_VOC(const QString& id, int riga, platform::Database& db = store::DB_PROGETTO);

// The checks of typed values; a text empty or of blanks passes both (no value).
// An event value is a whole number 0 to 255.
bool EVENTO_VALIDO(const QString& testo);
// A maximum on time the voice link carries: 0 to 25 s in tenths, or whole seconds 26 to 281.
bool TEMPO_VALIDO(const QString& testo);

// The grid's cells and its editing: the clicked cell, the cell being edited and its marker.
// Rows and columns as the window numbers them: row 0 the headers, column 0 the point IDs.
class ModelloGrigliaVocale {
public:
    static constexpr int kColonne = 7;
    static const QString& marcatore();  // "<<    >>"
    static const std::array<QString, kColonne>& intestazioni();

    // The rows of PUNTI_NOMINATI (CARICA_GRIGLIA_VOCALE's data); nothing clicked or edited.
    void carica();
    int righe() const { return static_cast<int>(celle_.size()); }  // header row included
    const QString& cella(int r, int c) const;
    void scriviCella(int r, int c, const QString& testo);

    int rigaCliccata() const { return rigaCliccata_; }
    int colonnaCliccata() const { return colonnaCliccata_; }
    int rigaInModifica() const { return rigaInModifica_; }
    int colonnaInModifica() const { return colonnaInModifica_; }
    bool inModifica() const { return rigaInModifica_ != 0 && colonnaInModifica_ != 0; }

    // A click on (r, c) that the window must leave alone: the cell being edited or its marker.
    bool clickIgnorato(int r, int c) const;
    void clicca(int r, int c) {
        rigaCliccata_ = r;
        colonnaCliccata_ = c;
    }
    // Stores `testo` into the cell being edited and its row of PUNTI_NOMINATI (the " Motore "
    // column only into the cell); returns the row.
    int memorizza(const QString& testo);
    // The cell being edited shows the value it had again (the box was emptied).
    void ripristina();
    // The point of the row being edited as it is now (empty when no row is being edited), and
    // the undoing of memorizza when the project refused the row: the row as it was before, its
    // cell still being edited.
    PuntoNominato puntoInModifica() const;
    void annullaMemorizza(const PuntoNominato& prima);
    // Starts editing the clicked cell (a name: its voice command) and returns the text the edit
    // box gets (the clicked cell's); the marker moves there.
    QString iniziaModifica();
    void fineModifica() { rigaInModifica_ = colonnaInModifica_ = 0; }
    // The column edited for a clicked column (a name edits the voice command).
    static int colonnaModificata(int c) { return c == 1 ? 2 : c; }

private:
    QString valoreMemorizzato(int r, int c) const;
    std::vector<std::array<QString, kColonne>> celle_;
    int rigaCliccata_ = 0, colonnaCliccata_ = 0;
    int rigaInModifica_ = 0, colonnaInModifica_ = 0;
};

} // namespace voice
