/*
 * Backs a read-only list with one vector of lines. rowCount and data read that vector directly,
 * and sostituisci swaps it whole inside a model reset, so attached views fetch every row again.
 */
#include "shell/point_list_model.h"

namespace shell {

PointListModel::PointListModel(std::vector<links::VoceElenco> voci, QObject* parent)
    : QAbstractListModel(parent), voci_(std::move(voci)) {}

void PointListModel::sostituisci(std::vector<links::VoceElenco> voci) {
    beginResetModel();
    voci_ = std::move(voci);
    endResetModel();
}

int PointListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(voci_.size());
}

QVariant PointListModel::data(const QModelIndex& index, int role) const {
    // An invalid index, a column other than 0 or a row past the end returns an empty variant
    // instead of reading outside the vector.
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= rowCount()) return {};
    const links::VoceElenco& v = voci_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return v.testo;
    if (role == Qt::UserRole) return v.dato;
    return {};
}

} // namespace shell
