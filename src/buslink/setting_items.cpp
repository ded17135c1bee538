/*
 * Builds the text items of module settings: a value field, padded or clamped by CAMPO_VALORE3,
 * then the two hexadecimal digits of the EEPROM cell that the cell tables give for the module
 * type, group and input or output. COMPONI_DATO_MODULO picks the table by kind and by the
 * generation read from store::GENERAZIONE_MODULO, while eight-character masks skip the value
 * field. OFFSET_NEGATIVO reshapes an item already built.
 */
#include "buslink/setting_items.h"

#include "conversions/conversions.h"
#include "store/module_buffer.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace buslink {

namespace {

// Read on each call, so the tables follow whatever module sits in the edit buffer at that moment.
bool newerGeneration() { return store::GENERAZIONE_MODULO == QLatin1String("NUO"); }

// The setting number of "SET1".."SET8", else 0.
int setNumber(const QString& nome) {
    // Any other name, such as "SET" or "SET10", gives 0, which pick turns into the empty cell.
    if (nome.size() != 4 || !nome.startsWith(QLatin1String("SET"))) return 0;
    const int n = nome.at(3).unicode() - '0';
    return n >= 1 && n <= 8 ? n : 0;
}

// Cells of SET1..SET6 as one text of two-character cells, "--" for none.
QString pick(const char* row, int n) {
    // Each row holds six two-character cells, so SET7 and SET8, which setNumber accepts, get no
    // cell. Example: pick("ECEDEE0001--", 4) reads characters 6 and 7, "00"; n = 6 reads "--" and
    // gives the empty text.
    if (n < 1 || n > 6) return {};
    const QString cell = QString::fromLatin1(row + 2 * (n - 1), 2);
    return cell == QLatin1String("--") ? QString() : cell;
}

// Eight cells from the first one, counting in hexadecimal.
QString cellFrom(int first, int i) {
    if (i < 1 || i > 8) return {};
    // Example: cellFrom(0x70, 3) is 0x72, "72"; cellFrom(0x00, 1) is "0", padded to "00".
    return QString::number(first + i - 1, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString CELLA_SET(const QString& t, const QString& nome) {
    const int n = setNumber(nome);
    if (t == QLatin1String("0B")) return pick("ECEDEE0001--", n);
    if (t == QLatin1String("1A")) return pick("EC----------", n);
    if (t == QLatin1String("11") || t == QLatin1String("15") || t == QLatin1String("19")) return pick("ECEDEEDBDC--", n);
    if (t == QLatin1String("24")) return pick("1011131514--", n);
    if (t == QLatin1String("52")) return pick("ECED01------", n);
    // Any type not listed takes this row, which has cells only for SET1..SET3.
    return pick("ECEDEE------", n);
}

QString CELLA_SET_NUOVI(const QString& t, const QString& nome) {
    const int n = setNumber(nome);
    if (t == QLatin1String("2B")) return pick("205A5B50----", n);
    if (t == QLatin1String("67")) return pick("25----------", n);
    return pick("203031--7C--", n);
}

QString CELLA_INGRESSI(const QString& gruppo, int i) {
    if (gruppo == QLatin1String("S1")) return cellFrom(0x70, i);
    if (gruppo == QLatin1String("S2")) return cellFrom(0x78, i);
    if (gruppo == QLatin1String("S3")) return cellFrom(0xD0, i);
    return {};
}

QString CELLA_USCITE(const QString& tabella, int i) {
    if (newerGeneration()) {
        if (tabella == QLatin1String("RECIP/n") && i >= 1 && i <= 4) return cellFrom(0x10, i);
        return {};
    }
    // The older generation has output cells only for "RECIP" (outputs 1..4), "S4" and "S5"; other
    // groups get the value alone.
    if (tabella == QLatin1String("RECIP") && i >= 1 && i <= 4) return cellFrom(0xE8, i);
    if (tabella == QLatin1String("S4")) return cellFrom(0x00, i);
    if (tabella == QLatin1String("S5")) return cellFrom(0x08, i);
    return {};
}

QString COMPONI_DATO_MODULO(const QString& tipoModulo, const QString& valore, int n, int i, const QString& tipo) {
    QString cella;
    QString v = valore;
    // Tested before the empty check: eight characters are taken as a mask and kept whole. The cell
    // follows only for kinds "Rec" and "Rec/nuo"; any other kind returns the mask alone.
    if (v.size() == 8) {
        if (tipo == QLatin1String("Rec")) cella = CELLA_USCITE(QStringLiteral("RECIP"), i);
        else if (tipo == QLatin1String("Rec/nuo")) cella = CELLA_USCITE(QStringLiteral("RECIP/n"), i);
        return v + cella;
    }
    if (v.isEmpty() || v == QLatin1String(" ")) return {};
    v = CAMPO_VALORE3(v);
    // A group outside 1..6 leaves the cell empty and the value field is returned alone. Example:
    // type "0B", value "5", n = 1, kind "M", older generation: "  5" + "EC" gives "  5EC".
    const bool groupOk = n >= 1 && n <= 6;
    if (tipo == QLatin1String("M")) {
        if (groupOk) {
            const QString nome = QStringLiteral("SET") + QString::number(n);
            cella = newerGeneration() ? CELLA_SET_NUOVI(tipoModulo, nome) : CELLA_SET(tipoModulo, nome);
        }
    } else if (tipo == QLatin1String("I")) {
        if (groupOk) cella = CELLA_INGRESSI(QStringLiteral("S") + QString::number(n), i);
    } else if (tipo == QLatin1String("O")) {
        if (groupOk) cella = CELLA_USCITE(QStringLiteral("S") + QString::number(n), i);
    }
    return v + cella;
}

QString FORMATTA_VALORE_SUFFISSO(const QString& valore, int n) {
    (void)n;
    if (valore.isEmpty() || valore == QLatin1String(" ")) return {};
    return CAMPO_VALORE3(valore);
}

QString CAMPO_VALORE3(const QString& valore) {
    // Up to three characters are padded but not checked for digits. A longer value such as "1000"
    // is clamped to 255 and gives "255".
    if (valore.size() <= 3) return valore.rightJustified(3, QLatin1Char(' '));
    // Clamped before it is made whole: a pasted run of digits can exceed any integer.
    const double v = std::nearbyint(std::clamp(conversions::VALORE_NUMERICO(valore), 0.0, 255.0));
    return QString::number(static_cast<int>(v)).rightJustified(3, QLatin1Char(' '));
}

QString OFFSET_NEGATIVO(const QString& item) {
    if (item.isEmpty()) return QStringLiteral("0");
    // Only the first three characters are read; the rest, normally the cell, is appended
    // unchanged. Example: " 20EC" gives 20 + 128 = "148EC". The result is always 128..255, three
    // digits, so the item keeps its length.
    const double v = std::clamp(conversions::VALORE_NUMERICO(item.left(3)), 0.0, 127.0);
    return QString::number(static_cast<int>(v) + 128) + item.mid(3);
}

} // namespace buslink
