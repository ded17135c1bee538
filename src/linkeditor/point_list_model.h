#pragma once
// A point list of the link editor as a read-only model over its catalogue's entries: a list is
// replaced at once. Its item data is the row ID as a number (99999 for a heading of the command
// list, 0 in the user list); a heading is known by its catalogue entry's mark, not by that number.

#include "links/point_catalogues.h"
#include "shell/point_list_model.h"

namespace linkeditor {

class ModelloPunti : public shell::PointListModel {
public:
    explicit ModelloPunti(QObject* parent);
    // Shows the catalogue's entries; nothing changes when they are the ones shown.
    void mostra(const links::CatalogoPunti& catalogo);
};

} // namespace linkeditor
