/*
 * Backs ListaTesti with ragged rows of text plus two text helpers. Reads outside anything written
 * give empty text. Writes grow the row count and then that one row on its own, so rows may differ
 * in length.
 */
#include "links/data_lists.h"

#include <algorithm>

namespace links {

QString ListaTesti::operator()(int i, int j) const {
    // Only the row index is checked against righe() here; the column is checked against that row's
    // own length, because rows can be shorter than others.
    if (i < 0 || j < 0 || i >= righe()) return {};
    const std::vector<QString>& riga = righe_[static_cast<size_t>(i)];
    return static_cast<size_t>(j) < riga.size() ? riga[static_cast<size_t>(j)] : QString();
}

void ListaTesti::set(int i, int j, const QString& value) {
    if (i < 0 || j < 0) return;
    if (static_cast<size_t>(i) >= righe_.size()) righe_.resize(static_cast<size_t>(i) + 1);
    std::vector<QString>& riga = righe_[static_cast<size_t>(i)];
    if (static_cast<size_t>(j) >= riga.size()) riga.resize(static_cast<size_t>(j) + 1);
    riga[static_cast<size_t>(j)] = value;
}

void ListaTesti::dimensiona(int i, int j) {
    // For example, dimensiona(2, 3) leaves 3 rows of 4 empty texts. A negative bound counts as 0,
    // so at least element (0, 0) always exists.
    righe_.assign(static_cast<size_t>(std::max(i, 0)) + 1, std::vector<QString>(static_cast<size_t>(std::max(j, 0)) + 1));
}

namespace detail {

// Only the space character is stripped, so "  4A1F\t" keeps its tab.
QString senzaSpazi(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

bool numeroModulo(const QString& s) {
    if (s.size() != 4) return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

} // namespace detail

} // namespace links
