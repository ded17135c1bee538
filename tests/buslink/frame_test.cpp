// The frame codec: every byte the modules receive is decided here.

#include "buslink/frame.h"
#include "buslink/setting_items.h"
#include "conversions/conversions.h"
#include "store/module_buffer.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// Latin-1 text followed by the single NUL that completion appends.
QString withNul(const char* s) { return QString::fromLatin1(s) + QChar(0); }

// AGGIUNGI_CHECKSUM rewrites the shared FRAME_DA_INVIARE in place. It inserts two hex digits after
// the bracket, holding 1 plus the character codes after the bracket modulo 256, prefixes "00" and
// appends a NUL. It also sets INDIRIZZO_FRAME to the four characters after the kind and puts "NO"
// into RISPOSTA_OK. For "(600000055]": 1 + 54 + 6*48 + 53 + 53 + 93 = 542, which is 30 modulo 256,
// so "1E".
TEST(BusFrame, CompletionAddsLeadInChecksumAndExactlyOneNul) {
    struct Case {
        QString body;
        QString sent;
        const char* address;
    };
    const std::vector<Case> cases = {
        // The broadcasts completed from their bodies come out exactly as they are stored.
        {QStringLiteral("(600000055]"), withNul("00(1E600000055]"), "0000"},
        {QStringLiteral("(6000000AA]"), withNul("00(366000000AA]"), "0000"},
        // The bracket does not change the checksum.
        {QStringLiteral("[600000055]"), withNul("00[1E600000055]"), "0000"},
        // An identify request: 1 + "A1234" + "0000" + "]" = 1 + 65+49+50+51+52 + 4*48 + 93 = 553 -> 0x29.
        {QStringLiteral("[A12340000]"), withNul("00[29A12340000]"), "1234"},
        // A display text with characters of the code page's upper half: each counts as the byte
        // the line carries (euro 0x80, right single quote 0x92, e grave 0xE8), not as its
        // Unicode number. 1 + "T0051" (84+48+48+53+49) + 0x80 + 0x92 + 0xE8 + "]" (93) = 882 -> 0x72.
        {QStringLiteral("(T0051") + QChar(0x20AC) + QChar(0x2019) + QChar(0xE8) + QStringLiteral("]"),
         QStringLiteral("00(72T0051") + QChar(0x20AC) + QChar(0x2019) + QChar(0xE8) + QStringLiteral("]") + QChar(0), "0051"},
        // A sender that ends its text with a NUL gets two NULs; the NUL adds nothing to the sum.
        {QStringLiteral("[A12340000]") + QChar(0), withNul("00[29A12340000]") + QChar(0), "1234"},
    };
    for (const auto& c : cases) {
        // Set to "OK" before each case, so the "NO" checked below shows that completion itself
        // reset it.
        buslink::RISPOSTA_OK = QStringLiteral("OK");
        buslink::FRAME_DA_INVIARE = c.body;
        buslink::AGGIUNGI_CHECKSUM();
        EXPECT_EQ(buslink::FRAME_DA_INVIARE, c.sent) << c.body.toStdString();
        EXPECT_EQ(buslink::INDIRIZZO_FRAME, QString::fromLatin1(c.address));
        EXPECT_EQ(buslink::RISPOSTA_OK, QStringLiteral("NO"));
    }
}

// With 0 as the sum the checksum is "00", not "0": the field is always two digits wide. "AD" to
// "AE" adds 1, and "AD" to "BE" adds 2.
TEST(BusFrame, ChecksumBelowSixteenKeepsItsLeadingZero) {
    struct Case {
        const char* body;
        const char* sent;
    };
    // 1 + the codes of "31234000000AD]" is 768, 0 modulo 256; one more on the last data digit gives 1.
    const std::vector<Case> cases = {{"(31234000000AD]", "00(0031234000000AD]"},
                                     {"(31234000000AE]", "00(0131234000000AE]"},
                                     {"(31234000000BE]", "00(0231234000000BE]"}};
    for (const auto& c : cases) {
        buslink::FRAME_DA_INVIARE = QString::fromLatin1(c.body);
        buslink::AGGIUNGI_CHECKSUM();
        EXPECT_EQ(buslink::FRAME_DA_INVIARE, withNul(c.sent)) << c.body;
    }
}

// VERIFICA_CHECKSUM returns an empty string for a frame whose two digits match its sum, and
// "ERRATA" otherwise.
TEST(BusFrame, ReceivedChecksumIsCheckedOverKindAddressPayloadAndClosing) {
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM(buslink::FRAME_ZITTO), QString());
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM(buslink::FRAME_FINE_ZITTO), QString());
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM(QStringLiteral("[1E600000055]")), QString()) << "bracket is outside the sum";
    // Positions 3 to 12 are kind, address, payload and closing bracket. One changed character
    // moves the sum by less than 256, so every such change is caught.
    for (int pos = 3; pos < 13; ++pos) {
        QString changed = buslink::FRAME_ZITTO;
        changed[pos] = changed[pos] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
        EXPECT_EQ(buslink::VERIFICA_CHECKSUM(changed), QStringLiteral("ERRATA")) << "position " << pos + 1;
    }
    // Lower-case payload letters have codes 32 higher: two of them move the sum by 64.
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM(QStringLiteral("(366000000aa]")), QStringLiteral("ERRATA"));
    // The received digits must match the upper-case form exactly; "1e" is refused although its
    // value is right.
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM(QStringLiteral("(1e600000055]")), QStringLiteral("ERRATA")) << "lower-case checksum";
    // A real identify reply of the bus scan.
    const QString body = QStringLiteral("81234FF11]");
    // CHECKSUM_DI gives the two digits for a body; placed after the bracket they pass the check.
    EXPECT_EQ(buslink::VERIFICA_CHECKSUM("(" + buslink::CHECKSUM_DI(body) + body), QString());
}

// Two upper-case hex digits, depending on the number but not on the case of its letters.
TEST(BusFrame, ModuleCheckCodeIsFixedTwoHexDigitsAndCaseBlind) {
    const QString a = buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("51AB11"));
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(a, a.toUpper());
    EXPECT_EQ(buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("51ab11")), a);
    EXPECT_EQ(buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("51AB11")), a) << "deterministic";
    // Neighbouring numbers get different codes, so a mistyped digit is caught.
    EXPECT_NE(buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("51AC11")), a);
    EXPECT_NE(buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("51AB12")), a);
}

// One COMPONI_DATO_MODULO call: module type, generation, value, group number n, index i and kind,
// with the item expected back.
struct ItemCase {
    const char* type;
    const char* generation;
    const char* value;
    int n, i;
    const char* kind;
    const char* item;
};

// An item is the value right-justified to three characters, followed by a two-character cell when
// the type, generation, kind, n and i have one. Eight-character masks stay whole, with their cell
// appended when there is one. Type 11, M1, index 0 gives "  5EC"; for the same call, type 71 of
// generation NUO gives "  520". Values longer than three characters are clamped to a byte: "1234"
// gives 255, "-1234" and "abcd" give 0, "012.7" gives 13.
TEST(SettingItems, ItemsCarryTheCellOfTheirModuleTypeAndGeneration) {
    const std::vector<ItemCase> cases = {
        {"11", "", "5", 1, 0, "M", "  5EC"},
        {"71", "NUO", "5", 1, 0, "M", "  520"},
        {"24", "", "200", 4, 0, "M", "20015"},
        {"11", "", "12", 3, 8, "I", " 12D7"},
        {"71", "NUO", "12", 3, 8, "I", " 12D7"},
        {"11", "", "3", 4, 1, "I", "  3"},
        {"11", "", "7", 5, 6, "O", "  70D"},
        {"71", "NUO", "7", 5, 6, "O", "  7"},
        {"11", "", "01000000", 0, 1, "Rec", "01000000E8"},
        {"11", "", "10000000", 0, 2, "Rec", "10000000E9"},
        {"11", "", "00010000", 0, 3, "Rec", "00010000EA"},
        {"12", "", "00100000", 0, 4, "Rec", "00100000EB"},
        {"71", "NUO", "01000000", 0, 1, "Rec/nuo", "0100000010"},
        {"71", "NUO", "10000000", 0, 2, "Rec/nuo", "1000000011"},
        {"73", "NUO", "00010000", 0, 3, "Rec/nuo", "0001000012"},
        {"71", "NUO", "00100000", 0, 4, "Rec/nuo", "0010000013"},
        {"71", "NUO", "00100000", 0, 5, "Rec/nuo", "00100000"},
        {"11", "", "01000000", 0, 0, "Rec", "01000000"},
        {"11", "", "01000000", 0, 5, "Rec", "01000000"},
        {"11", "", "01000000", 0, 1, "Rec/nuo", "01000000"},
        {"71", "NUO", "01000000", 0, 1, "Rec", "01000000"},
        {"11", "", "01000000", 1, 1, "M", "01000000"},
        {"11", "", "", 1, 1, "M", ""},
        {"11", "", " ", 1, 1, "I", ""},
        // A value longer than three characters is written by its number, held within a byte, so
        // that the item keeps the length its readers find the cell by.
        {"11", "", "1234", 1, 0, "M", "255EC"},
        {"11", "", "0010", 1, 0, "M", " 10EC"},
        {"11", "", "00255", 2, 0, "M", "255ED"},
        {"11", "", "0000012", 3, 8, "I", " 12D7"},
        {"11", "", "012.7", 5, 6, "O", " 130D"},
        {"11", "", "   7", 1, 0, "M", "  7EC"},
        {"11", "", "0000000045", 4, 1, "I", " 45"},  // ten characters would read as a mask's cell
        {"11", "", "123456789012345678901234567890", 1, 0, "M", "255EC"},
        {"11", "", "-1234", 1, 0, "M", "  0EC"},
        {"11", "", "abcd", 1, 0, "M", "  0EC"},
        {"11", "", "300", 1, 0, "M", "300EC"},  // three characters stay as typed
        {"1A", "", "9", 2, 0, "M", "  9"},
        {"1A", "", "9", 3, 0, "M", "  9"},
        {"0B", "", "9", 5, 0, "M", "  901"},
        {"52", "", "9", 3, 0, "M", "  901"},
        {"2B", "NUO", "9", 4, 0, "M", "  950"},
        {"67", "NUO", "9", 2, 0, "M", "  9"},
        {"71", "NUO", "9", 5, 0, "M", "  97C"},
        {"11", "", "9", 7, 0, "M", "  9"},
        {"11", "", "9", 1, 0, "m", "  9"},
        {"11", "", "9", 6, 9, "I", "  9"},
        {"11", "", "9", 4, 8, "O", "  907"},
    };
    // Another module's type in the shared variable: the item follows the type it is given.
    store::TIPO_MODULO = QStringLiteral("24");
    // The generation comes from store::GENERAZIONE_MODULO, not from a parameter, so it is set
    // before each call.
    for (const auto& c : cases) {
        store::GENERAZIONE_MODULO = QString::fromLatin1(c.generation);
        EXPECT_EQ(buslink::COMPONI_DATO_MODULO(QString::fromLatin1(c.type), QString::fromLatin1(c.value), c.n, c.i, QString::fromLatin1(c.kind)),
                  QString::fromLatin1(c.item))
            << c.type << "/" << c.generation << " " << c.value << " " << c.kind << c.n << "," << c.i;
    }
    // A lookup never depends on an earlier one: no cell right after an item with one.
    store::GENERAZIONE_MODULO.clear();
    // I3 index 8 has cell D7, and the I4 call right after it gets none.
    const QString t11 = QStringLiteral("11");
    EXPECT_EQ(buslink::COMPONI_DATO_MODULO(t11, QStringLiteral("12"), 3, 8, QStringLiteral("I")), QStringLiteral(" 12D7"));
    EXPECT_EQ(buslink::COMPONI_DATO_MODULO(t11, QStringLiteral("3"), 4, 1, QStringLiteral("I")), QStringLiteral("  3"));
}

// Indexes 0 and 9 never have a cell; 1 to 8 follow each row's table. For example, I3 index 8 is D7
// and O5 index 1 is 08.
TEST(SettingItems, EveryIndexOfEveryGroupHasItsOwnCell) {
    struct Table {
        const char* generation;
        const char* kind;
        int n;
        const char* value;
        const char* cells;  // indexes 1 to 8, two characters each, "--" for none
    };
    const Table tables[] = {
        {"", "I", 1, "7", "7071727374757677"},
        {"", "I", 2, "7", "78797A7B7C7D7E7F"},
        {"", "I", 3, "7", "D0D1D2D3D4D5D6D7"},
        {"NUO", "I", 1, "7", "7071727374757677"},
        {"NUO", "I", 3, "7", "D0D1D2D3D4D5D6D7"},
        {"", "I", 4, "7", "----------------"},
        {"", "O", 4, "7", "0001020304050607"},
        {"", "O", 5, "7", "08090A0B0C0D0E0F"},
        {"", "O", 6, "7", "----------------"},
        {"NUO", "O", 4, "7", "----------------"},
        {"", "Rec", 1, "01000000", "E8E9EAEB--------"},
        {"NUO", "Rec/nuo", 1, "01000000", "10111213--------"},
        {"NUO", "Rec", 1, "01000000", "----------------"},
        {"", "Rec/nuo", 1, "01000000", "----------------"},
    };
    for (const Table& t : tables) {
        store::GENERAZIONE_MODULO = QString::fromLatin1(t.generation);
        const QString value = QString::fromLatin1(t.value);
        // "7" becomes "  7"; the eight-character masks are left as they are, since rightJustified
        // never shortens.
        const QString field = value.rightJustified(3, QLatin1Char(' '));
        for (int i = 0; i <= 9; ++i) {
            const QString cell =
                i >= 1 && i <= 8 ? QString::fromLatin1(t.cells + 2 * (i - 1), 2) : QStringLiteral("--");
            // Where the table has "--", the item is the value field alone.
            const QString expected = cell == QLatin1String("--") ? field : field + cell;
            EXPECT_EQ(buslink::COMPONI_DATO_MODULO(QStringLiteral("11"), value, t.n, i, QString::fromLatin1(t.kind)), expected)
                << t.generation << " " << t.kind << t.n << " index " << i;
        }
    }
}

// Whatever length the value is typed with, the composed item has a three-character value field, so
// the readers find the value 5 and the cell EC at the same places.
TEST(SettingItems, TheReadersFindValueAndCellWhateverTheLengthOfTheValue) {
    store::GENERAZIONE_MODULO.clear();
    const QString t11 = QStringLiteral("11");
    for (int length = 1; length <= 12; ++length) {
        // Eight characters are taken as a mask and composed otherwise, so that length is skipped.
        if (length == 8) continue;  // eight characters are a mask
        const QString value = QStringLiteral("5").rightJustified(length, QLatin1Char('0'));
        SCOPED_TRACE(value.toStdString());
        const QString withCell = buslink::COMPONI_DATO_MODULO(t11, value, 1, 0, QStringLiteral("M"));
        EXPECT_EQ(conversions::LEGGI_CELLA(withCell), QStringLiteral("EC"));
        EXPECT_EQ(conversions::LEGGI_VALORE3(withCell), QStringLiteral("5"));
        EXPECT_EQ(conversions::VALORE3_A_HEX(withCell), QStringLiteral("05"));
        // I4 index 1 has no cell, so the reader finds none while still reading the value.
        const QString withoutCell = buslink::COMPONI_DATO_MODULO(t11, value, 4, 1, QStringLiteral("I"));
        EXPECT_EQ(conversions::LEGGI_CELLA(withoutCell), QString());
        EXPECT_EQ(conversions::LEGGI_VALORE3(withoutCell), QStringLiteral("5"));
    }
}

// OFFSET_NEGATIVO adds 128 to the number in the first three characters, stops at 255 and keeps any
// cell. For example, "  5" gives 133, "120" gives 248, and "128", "200" and "999" all give 255.
// "XYZ" counts as 0 and gives 128, and an empty item gives "0".
TEST(SettingItems, ANegativeOffsetIsItsSizePlus128WithinOneByte) {
    struct Case {
        QString item, stored, shown;
    };
    const Case cases[] = {
        {QStringLiteral("  501"), QStringLiteral("13301"), QStringLiteral("-5")},
        {QStringLiteral("12001"), QStringLiteral("24801"), QStringLiteral("-120")},
        {QStringLiteral("12701"), QStringLiteral("25501"), QStringLiteral("-127")},
        {QStringLiteral("12801"), QStringLiteral("25501"), QStringLiteral("-127")},
        {QStringLiteral("20031"), QStringLiteral("25531"), QStringLiteral("-127")},
        {QStringLiteral("99901"), QStringLiteral("25501"), QStringLiteral("-127")},
        {QStringLiteral("XYZ01"), QStringLiteral("12801"), QStringLiteral("+128")},
        {QStringLiteral("  5"), QStringLiteral("133"), QStringLiteral("-5")},
        {QString(), QStringLiteral("0"), QStringLiteral("+0")},
    };
    for (const Case& c : cases) {
        const QString stored = buslink::OFFSET_NEGATIVO(c.item);
        EXPECT_EQ(stored, c.stored) << c.item.toStdString();
        EXPECT_EQ(conversions::LEGGI_VALORE3_SEGNO(stored), c.shown) << c.item.toStdString();
        // The cell behind the value must come through unchanged.
        EXPECT_EQ(conversions::LEGGI_CELLA(stored), conversions::LEGGI_CELLA(c.item)) << c.item.toStdString();
    }
}

} // namespace
