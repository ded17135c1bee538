#pragma once
// The two-dimensional text lists through which the data layer hands rows to the wizards, the
// zone, climate and cloning windows, the service tool and the DALI window. Each list's header
// says which index is the entry and which the field, and whether element (0, 0) holds the count:
// the windows read them by position.

#include <QString>
#include <vector>

namespace links {

class ListaTesti {
public:
    // Element (i, j); the empty text outside what was written, so a reader that walks a fixed
    // range past the last entry still works. One-index lists use (i).
    QString operator()(int i, int j = 0) const;
    // Writes element (i, j), growing the list as needed. Negative indices write nothing.
    void set(int i, int j, const QString& value);
    void set(int i, const QString& value) { set(i, 0, value); }
    // Sizes the list anew to indices 0..i by 0..j, every element empty.
    void dimensiona(int i, int j = 0);
    // Number of first-index positions held.
    int righe() const { return static_cast<int>(righe_.size()); }

private:
    std::vector<std::vector<QString>> righe_;
};

namespace detail {

// The text without leading and trailing blanks (other white space is kept).
QString senzaSpazi(const QString& s);
// True when the text is a module number: exactly four hexadecimal characters, either case.
bool numeroModulo(const QString& s);

} // namespace detail

} // namespace links
