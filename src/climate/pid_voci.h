#pragma once
// The entries of the climate window's lists (its functions, the outputs it offers, the
// measuring and setting points) stand for point rows read when the list was read. A pick takes
// an entry's row: so that what the window writes from it is what the file holds for it, the
// row behind the entry (its nick.ID) is read again at the pick and at the save, and must still
// hold the module, point, name and kind the entry was read with. Without widgets.

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace climate {

// What an entry stands for: its row and, of that row, the module, the point, the name and the
// kind (the point's type, its input letter, its module's generation mark).
struct RigaVoce {
    int id = 0;
    QString codice;
    QString numeroFilo;
    QString campo;
    QString nome;
    QString tipologia;
    QString ing;
    QString ris;
    // The same module (its code in any letter case), point (numbers compared as numbers), name
    // and kind.
    bool stessa(const RigaVoce& altra) const;
};

// Row `id` as the file holds it now; none when there is no such row.
std::optional<RigaVoce> LEGGI_RIGA_VOCE(int id);

// The rows behind one list's entries, read together with the list.
class VociLette {
public:
    // Reads the rows `ids` now (a row not there is left out): the list was just read.
    void leggi(const std::vector<int>& ids);
    void svuota() { righe_.clear(); }
    // The row behind entry `id` as the list read it; none for an entry the list did not hold.
    const RigaVoce* riga(int id) const;
    // The row behind entry `id` when the file still holds it as the list read it; none when the
    // row changed or went since, or the list held no such entry.
    std::optional<RigaVoce> ancoraComeLetta(int id) const;

private:
    std::map<int, RigaVoce> righe_;
};

} // namespace climate
