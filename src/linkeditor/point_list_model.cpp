#include "linkeditor/point_list_model.h"

namespace linkeditor {

ModelloPunti::ModelloPunti(QObject* parent) : QAbstractListModel(parent) {}

void ModelloPunti::mostra(const links::CatalogoPunti& catalogo) {
    const std::vector<links::VocePunto>& voci = catalogo.voci();
    bool uguale = voci.size() == voci_.size();
    for (size_t i = 0; uguale && i < voci.size(); ++i) uguale = voci[i].testo == voci_[i].testo && voci[i].dato == voci_[i].dato;
    if (uguale) return;
    beginResetModel();
    voci_ = catalogo.elenco();
    endResetModel();
}

int ModelloPunti::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(voci_.size());
}

QVariant ModelloPunti::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= rowCount()) return {};
    const links::VoceElenco& v = voci_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return v.testo;
    if (role == Qt::UserRole) return v.dato;
    return {};
}

} // namespace linkeditor
