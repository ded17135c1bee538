#pragma once
// The columns a loader reads, named once: the query asks for those columns only and each field
// is read by its number. The point loaders walk tens of thousands of rows; reading every column
// of every row, and finding each field by comparing its name with every column name, took most
// of their time.

#include "platform/database.h"

#include <initializer_list>
#include <vector>

namespace programming {

class ColonneLette {
public:
    // `nomi` are fixed column names of the program, never outside input.
    explicit ColonneLette(std::initializer_list<const char*> nomi) : nomi_(nomi) {}

    // "Select a, b, ... From " + the rest of the query.
    QString select(const QString& resto) const {
        QString sql = QStringLiteral("Select ");
        for (size_t k = 0; k < nomi_.size(); ++k) {
            if (k > 0) sql += QStringLiteral(", ");
            sql += QLatin1String(nomi_[k]);
        }
        return sql + QStringLiteral(" From ") + resto;
    }

    // Binds the names to the columns of `rs`, which must hold them all (DbError otherwise).
    void leggi(platform::Recordset& rs) {
        rs_ = &rs;
        indici_.clear();
        for (const char* nome : nomi_) {
            int trovato = -1;
            for (int c = 0; c < rs.FieldCount() && trovato < 0; ++c)
                if (rs.FieldName(c).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) trovato = c;
            if (trovato < 0) throw platform::DbError(QStringLiteral("no column ") + QLatin1String(nome));
            indici_.push_back(trovato);
        }
    }

    // Field k (in the order named) of the current row; NULL reads as empty text.
    QString operator[](int k) const { return rs_->Fields(indici_[static_cast<size_t>(k)]).toString(); }

private:
    std::vector<const char*> nomi_;
    std::vector<int> indici_;
    platform::Recordset* rs_ = nullptr;
};

} // namespace programming
