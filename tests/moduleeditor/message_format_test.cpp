// The stored form of display messages and SMS records: tables, composing, reading back, the
// coloured preview, the persistence rules and the refusals that keep a record whole.

#include "moduleeditor/message_format.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Checks the message format helpers through table-driven cases. Each test builds an array of cases
// and loops with SCOPED_TRACE so a failure names its input, and results are compared as joined
// strings so one assertion covers a whole table or preview. The mode and colour tables and the row
// lookup come first, then the persistence helpers, composing and reading display and SMS records,
// and the coloured preview. The helpers rgb and pieces flatten a preview into comparable text;
// kSep is the SMS separator character, used both to build expected records and to feed it where it
// must be refused.
const QChar kSep(kSeparatoreSms);

// Formats a colour as its three decimal components, dropping alpha, so colours compare as plain
// text; pure red gives 255,0,0.
QString rgb(const QColor& c) { return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()); }

// "text@r,g,b" per piece, joined by "|".
QString pieces(const Anteprima& a) {
    QStringList out;
    for (const Pezzo& p : a.pezzi) out << p.testo + QLatin1Char('@') + rgb(p.colore);
    return out.join(QLatin1Char('|'));
}

// The expected strings pin both the content and the order of the tables; a colour entry that does
// not change colour shows '-' instead of an RGB value, as the sound code does at the end.
TEST(MessageFormat, TheModeAndColourTablesInListOrder) {
    QStringList modi;
    for (const Modo& m : TABELLA_MODI()) modi << QString(m.lettera) + QLatin1Char('=') + m.didascalia;
    EXPECT_EQ(modi.join('|'), "B=MODO DIRETTO|K=MODO SALITA|L=MODO DISCESA|V=MODO LAMPEGGIO");
    QStringList colori;
    for (const Colore& c : TABELLA_COLORI())
        colori << c.codice + QLatin1Char('=') + c.didascalia + QLatin1Char('=') + (c.cambiaColore ? rgb(c.anteprima) : QStringLiteral("-"));
    EXPECT_EQ(colori.join('|'), "\\b=ROSSO=255,0,0|\\a=ROSSO TENUE=176,0,0|\\h=VERDE=0,255,0|\\g=VERDE TENUE=0,176,0|"
                                "\\d=GIALLO=255,255,0|\\f=ARANCIO=255,128,0|\\e=ARANCIO TENUE=255,192,128|^s=SUONO=-");
    // These cases show RIGA_MODO matching case-sensitively: lowercase 'b', 'X' and the null
    // character have no row, and value_or(-1) turns the empty optional into -1.
    struct Case {
        char letter;
        int row;
    } cases[] = {{'B', 0}, {'K', 1}, {'L', 2}, {'V', 3}, {'b', -1}, {'X', -1}, {'\0', -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(RIGA_MODO(QChar::fromLatin1(c.letter)).value_or(-1), c.row);
    }
}

// Each band is tested at both edges: lengths 0 to 12 give '03' whatever came before, 13 keeps the
// prior value ('10' or '07'), 14 to 20 give '04', 21 to 30 '05', 31 to 40 '07', 41 to 50 '11', and
// 51 upward '15'.
TEST(MessageFormat, PersistenceFollowsTheTextLength) {
    struct Case {
        int length;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "10", "03"},  {12, "10", "03"}, {13, "10", "10"}, {13, "07", "07"}, {14, "10", "04"}, {20, "10", "04"},
        {21, "10", "05"}, {30, "10", "05"}, {31, "10", "07"}, {40, "10", "07"}, {41, "03", "11"}, {50, "03", "11"},
        {51, "03", "15"}, {61, "03", "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(PERSISTENZA_DA_LUNGHEZZA(c.length, QString::fromLatin1(c.before)), QString::fromLatin1(c.after));
    }
}

// The box value is capped at 20 and padded to two digits, so '5' becomes '05', and '25' and an
// overflowing twelve-digit number both become '20'. A blank or space-only box falls back to a
// length-based value: length 25 gives '05' and 45 gives '11'. 'x7' keeps only its digit and gives
// '07'.
TEST(MessageFormat, PersistenceIsAlwaysStoredAsTwoDigitsWithinRange) {
    struct Case {
        const char* box;
        int length;
        const char* stored;
    } cases[] = {
        {"10", 30, "10"}, {"5", 30, "05"}, {"0", 30, "00"}, {"00", 8, "00"}, {"20", 8, "20"}, {"25", 8, "20"},
        {"999999999999", 8, "20"}, {"", 8, "03"}, {"", 25, "05"}, {"", 13, "03"}, {" ", 45, "11"}, {"x7", 8, "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "/" + std::to_string(c.length));
        EXPECT_EQ(PERSISTENZA_DUE_CIFRE(QString::fromLatin1(c.box), c.length), QString::fromLatin1(c.stored));
    }
}

// While typing, the box keeps digits only and caps at 20 without padding: '1a' loses the letter,
// '-3' loses the sign, '300' and '25' become '20', and '07' keeps its leading zero.
TEST(MessageFormat, ThePersistenceBoxWhileTyped) {
    struct Case {
        const char* typed;
        const char* box;
    } cases[] = {{"2", "2"}, {"25", "20"}, {"20", "20"}, {"07", "07"}, {"1a", "1"}, {"", ""}, {"300", "20"}, {"-3", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PERSISTENZA_DIGITATA(QString::fromLatin1(c.typed)), QString::fromLatin1(c.box));
    }
}

// Each stored record is the two-digit persistence, the mode letter, then the text unchanged. Mode
// 9 has no table row and falls back to 'B', the blank persistence of the 17-character text becomes
// '04', and '7' is padded to '07'. Reading back must return the same three parts, and a
// 61-character text still fits the record limit.
TEST(MessageFormat, DisplayRecordsComposeAndReadBack) {
    struct Case {
        const char* persistence;
        int mode;
        QString text;
        QString stored;
    } cases[] = {
        {"10", 1, QStringLiteral("\\bABCD"), QStringLiteral("10K\\bABCD")},
        {"10", 0, QStringLiteral("Ciao!"), QStringLiteral("10BCiao!")},
        {"7", 3, QStringLiteral("\\hL'uscita è aperta"), QStringLiteral("07V\\hL'uscita è aperta")},
        {"", 2, QStringLiteral("Benvenuti a tutti"), QStringLiteral("04LBenvenuti a tutti")},
        {"10", 9, QStringLiteral("ABCDE"), QStringLiteral("10BABCDE")},
        {"10", 0, QString(61, QLatin1Char('x')), QStringLiteral("10B") + QString(61, QLatin1Char('x'))},
        {"10", 0, QStringLiteral("€ 5,00 ^s"), QStringLiteral("10B€ 5,00 ^s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Composto r = COMPONI_DISPLAY(QString::fromLatin1(c.persistence), c.mode, c.text);
        EXPECT_EQ(r.rifiuto, Rifiuto::Nessuno);
        EXPECT_EQ(r.record, c.stored);
        EXPECT_LE(r.record.size(), kLunghezzaRecord);
        const Display d = LEGGI_DISPLAY(r.record);
        EXPECT_EQ(d.persistenza, c.stored.left(2));
        EXPECT_EQ(d.lettera, c.stored.at(2));
        EXPECT_EQ(d.testo, c.text);
    }
}

// A refusal leaves the record empty rather than truncated or cleaned, so no partial record comes
// out. Empty text passes, 62 characters is refused as too long, and newline, tab, Ω and the SMS
// separator are each refused as characters.
TEST(MessageFormat, ShortTextsAreFreeAndBadTextsAreRefusedWhole) {
    struct Case {
        QString text;
        Rifiuto refusal;
    } cases[] = {
        {QString(), Rifiuto::Nessuno},
        {QStringLiteral("abc"), Rifiuto::Nessuno},
        {QStringLiteral("\\bAB"), Rifiuto::Nessuno},
        {QString(62, QLatin1Char('x')), Rifiuto::TroppoLungo},
        {QStringLiteral("riga\nnuova"), Rifiuto::CarattereNonAmmesso},
        {QStringLiteral("tab\there"), Rifiuto::CarattereNonAmmesso},
        {QStringLiteral("Ωmega text"), Rifiuto::CarattereNonAmmesso},
        {QStringLiteral("sep") + kSep + QStringLiteral("arat"), Rifiuto::CarattereNonAmmesso},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Composto r = COMPONI_DISPLAY(QStringLiteral("10"), 0, c.text);
        EXPECT_EQ(r.rifiuto, c.refusal);
        EXPECT_TRUE(r.record.isEmpty());
    }
}

// An SMS record is the phone, the separator and the text, with either part allowed to be empty. A
// 60-character text passes while 61 is refused, and a tab in the phone or the separator inside the
// text refuses the whole record.
TEST(MessageFormat, SmsRecordsComposeAndReadBack) {
    struct Case {
        QString phone;
        QString text;
        Rifiuto refusal;
    } cases[] = {
        {QStringLiteral("+39123456789"), QStringLiteral("Allarme in cucina!!"), Rifiuto::Nessuno},
        {QString(), QString(), Rifiuto::Nessuno},
        {QStringLiteral("+"), QString(), Rifiuto::Nessuno},
        {QString(), QStringLiteral("solo testo"), Rifiuto::Nessuno},
        {QStringLiteral("+39"), QString(60, QLatin1Char('y')), Rifiuto::Nessuno},
        {QStringLiteral("+39"), QString(61, QLatin1Char('y')), Rifiuto::TroppoLungo},
        {QStringLiteral("+39\t1"), QStringLiteral("x"), Rifiuto::CarattereNonAmmesso},
        {QStringLiteral("+39"), QStringLiteral("a") + kSep + QStringLiteral("b"), Rifiuto::CarattereNonAmmesso},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.phone + "/" + c.text).toStdString());
        const Composto r = COMPONI_SMS(c.phone, c.text);
        EXPECT_EQ(r.rifiuto, c.refusal);
        if (c.refusal != Rifiuto::Nessuno) {
            EXPECT_TRUE(r.record.isEmpty());
            continue;
        }
        EXPECT_EQ(r.record, c.phone + kSep + c.text);
        const Sms s = LEGGI_SMS(r.record);
        EXPECT_TRUE(s.separato);
        EXPECT_EQ(s.telefono, c.phone);
        EXPECT_EQ(s.testo, c.text);
    }
    // A phone number of 12 and a text of 20 characters: 33 in all.
    EXPECT_EQ(COMPONI_SMS(QStringLiteral("+39333123456"), QString(20, QLatin1Char('t'))).record.size(), 33);
    // A string without the separator reads back with separato false and both parts empty, rather
    // than the whole string being taken as the phone.
    const Sms senza = LEGGI_SMS(QStringLiteral("+39 nessun separatore"));
    EXPECT_FALSE(senza.separato);
    EXPECT_TRUE(senza.telefono.isEmpty());
    EXPECT_TRUE(senza.testo.isEmpty());
}

// LEGGI_DISPLAY takes what is there position by position: a one-character record gives a
// one-character persistence, and a missing letter comes back as the null character, so the text
// never starts inside the header.
TEST(MessageFormat, ShortRecordsReadWithoutShifting) {
    struct Case {
        QString stored;
        const char* persistence;
        char letter;
        QString text;
    } cases[] = {
        {QString(), "", '\0', QString()},
        {QStringLiteral("1"), "1", '\0', QString()},
        {QStringLiteral("10"), "10", '\0', QString()},
        {QStringLiteral("10K"), "10", 'K', QString()},
        {QStringLiteral("03Lxy"), "03", 'L', QStringLiteral("xy")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const Display d = LEGGI_DISPLAY(c.stored);
        EXPECT_EQ(d.persistenza, QString::fromLatin1(c.persistence));
        EXPECT_EQ(d.lettera, QChar::fromLatin1(c.letter));
        EXPECT_EQ(d.testo, c.text);
    }
}

// Colour codes are grouped into white pieces, and the text after them takes the colour of the last
// code, red when none precedes. The empty, 'ab', 'Ciao' and '\\f' cases fix when a leading red
// code is added. An unknown code such as \\z, a trailing backslash and the sound code ^s stay part
// of the text run, and coloreFinale is the colour the next typed character would get.
TEST(MessageFormat, ThePreviewPaintsCodesWhiteAndTheRestInTheirColour) {
    struct Case {
        QString text;
        const char* pieces;
        const char* typing;
    } cases[] = {
        {QString(), "\\b@255,255,255", "255,0,0"},
        {QStringLiteral("ab"), "\\b@255,255,255|ab@255,0,0", "255,0,0"},
        {QStringLiteral("\\bABCD"), "\\b@255,255,255|ABCD@255,0,0", "255,0,0"},
        {QStringLiteral("Ciao"), "Ciao@255,0,0", "255,0,0"},
        {QStringLiteral("a\\hbb\\dc"), "a@255,0,0|\\h@255,255,255|bb@0,255,0|\\d@255,255,255|c@255,255,0", "255,255,0"},
        {QStringLiteral("\\a\\eX"), "\\a\\e@255,255,255|X@255,192,128", "255,192,128"},
        {QStringLiteral("\\gsu^sno"), "\\g@255,255,255|su^sno@0,176,0", "0,176,0"},
        {QStringLiteral("x\\zy\\"), "x\\zy\\@255,0,0", "255,0,0"},
        {QStringLiteral("\\f"), "\\b\\f@255,255,255", "255,128,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Anteprima a = ANTEPRIMA_DISPLAY(c.text);
        EXPECT_EQ(pieces(a), QString::fromLatin1(c.pieces));
        EXPECT_EQ(rgb(a.coloreFinale), QString::fromLatin1(c.typing));
    }
    // testo() joins the pieces back together, so it gives the input unchanged unless a leading
    // code was added, as for 'ab'.
    EXPECT_EQ(ANTEPRIMA_DISPLAY(QStringLiteral("a\\hbb")).testo(), QStringLiteral("a\\hbb"));
    EXPECT_EQ(ANTEPRIMA_DISPLAY(QStringLiteral("ab")).testo(), QStringLiteral("\\bab"));
}

// True only when the text ends in a two-character code and the chosen row changes colour. The
// sound row, row 8 past the table, a trailing ^s, a lone backslash, plain text and empty text all
// give false, while 'a\\x' ends in an unknown code yet still counts.
TEST(MessageFormat, AColourChosenRightAfterACodeReplacesIt) {
    struct Case {
        QString text;
        int row;
        bool replaces;
    } cases[] = {
        {QStringLiteral("\\b"), 2, true},       {QStringLiteral("Ciao\\h"), 0, true}, {QStringLiteral("\\b"), kRigaSuono, false},
        {QStringLiteral("x^s"), 1, false},      {QStringLiteral("Ciao"), 2, false},   {QStringLiteral("\\"), 2, false},
        {QString(), 0, false},                  {QStringLiteral("a\\x"), 6, true},    {QStringLiteral("\\b"), 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + "/" + std::to_string(c.row));
        EXPECT_EQ(SOSTITUISCE_CODICE_FINALE(c.text, c.row), c.replaces);
    }
}

} // namespace
