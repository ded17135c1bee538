#pragma once
// The home window's list of named points as a read-only model over the list ELENCO_MODULI built:
// thousands of points are shown without an item object per line.

#include "links/module_lists.h"

#include <QAbstractListModel>

#include <vector>

namespace shell {

class PointListModel : public QAbstractListModel {
public:
    PointListModel(std::vector<links::VoceElenco> voci, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The line's text as shown and edited; its item data (the module's number, 0 for a heading)
    // under Qt::UserRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<links::VoceElenco> voci_;
};

} // namespace shell
