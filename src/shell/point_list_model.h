#pragma once
// A read-only list model over lines of text with their item data (the home window's list of named
// points that ELENCO_MODULI built, the link editor's point lists): thousands of points are shown
// without an item object per line.

#include "links/module_lists.h"

#include <QAbstractListModel>

#include <vector>

namespace shell {

class PointListModel : public QAbstractListModel {
public:
    PointListModel(std::vector<links::VoceElenco> voci, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The line's text as shown and edited; its item data (in the home window the module's number,
    // 0 for a heading) under Qt::UserRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    const std::vector<links::VoceElenco>& righe() const { return voci_; }
    // The lines replaced at once.
    void sostituisci(std::vector<links::VoceElenco> voci);

private:
    std::vector<links::VoceElenco> voci_;
};

} // namespace shell
