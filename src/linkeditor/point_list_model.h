#pragma once
// A point list of the link editor as a read-only model over its catalogue's entries: thousands
// of points are shown without an item object per line, and a list is replaced at once.

#include "links/point_catalogues.h"

#include <QAbstractListModel>

#include <vector>

namespace linkeditor {

class ModelloPunti : public QAbstractListModel {
public:
    explicit ModelloPunti(QObject* parent);
    // Shows the catalogue's entries; nothing changes when they are the ones shown.
    void mostra(const links::CatalogoPunti& catalogo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The entry's text as shown and edited; its item data (the row ID as a number, 99999 for a
    // heading of the command list, 0 in the user list) under Qt::UserRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<links::VoceElenco> voci_;
};

} // namespace linkeditor
