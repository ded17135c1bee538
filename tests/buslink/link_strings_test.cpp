// The programming strings are what a module stores for a link: every expected string below was
// worked out by hand, field by field, from the layouts, and each row names the rule it checks.

#include "buslink/link_strings.h"
#include "links/link_record.h"
#include "store/module_buffer.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

using namespace links;

// A plain relay link: output 3 of module 00A1 (type 11) driven by input 2 of module 0012.
void relayLink() {
    // Starts from the reset record, so any field this helper does not set (the selection digits,
    // the time copies, the dimmer values) holds the reset value rather than one left by the
    // previous case.
    azzera_per_link();
    // The receiver's text carries its number in the first four characters, its type in the next
    // two and the output after the slash; buildForReceiver reads the type from characters 5 and 6,
    // here 11.
    LINK_IDENTIFICATIVO_RX = QStringLiteral("00A111/3");
    LINK_IDENTIFICATIVO_TX = QStringLiteral("001204/2");
    LINK_IN_TX = QStringLiteral("2");
    LINK_OUT_RX = QStringLiteral("3");
    for (QString* t : {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1,
                       &LINK_TEMPO_ASP2})
        *t = QStringLiteral("0");
    // Only the first eight mode characters show in the standard string, read as binary with the
    // first character as the top bit: 10000000 gives 80.
    LINK_MODO = QStringLiteral("100000001");
    // Twenty-four condition digits, all 0: no condition is set, so the condition byte is 00.
    LINK_SOLO_SE = QString(24, QLatin1Char('0'));
    LINK_ON = QStringLiteral("251");
    LINK_OFF = QStringLiteral("9");
    LINK_SETTIMANA = QStringLiteral("00000000");
}

// Builds the strings the way the store does for the receiver's type.
void buildForReceiver() {
    // The two type characters pick the layout: 0C gives the extended strings, while 11 goes the
    // standard way. On the standard way both builders run, and for a receiver that is no dimmer
    // the cases expect the dimmer builder to leave the second string empty.
    if (buslink::TIPO_STRINGHE_ESTESE(LINK_IDENTIFICATIVO_RX.mid(4, 2))) {
        buslink::COMPONI_STRINGHE_NUO();
    } else {
        buslink::COMPONI_STRINGA_BASE();
        buslink::COMPONI_STRINGA_DIMMER();
    }
}

// One row per rule: the setup fills the link fields, and prog1 and prog2 are the texts expected in
// LINK_PROG1 and LINK_PROG2, with an empty second text where the layout has none.
struct StringCase {
    const char* rule;
    std::function<void()> setUp;
    const char* prog1;
    const char* prog2;
};

// In the relay row the standard string reads: receiver 00A1, event 2 as 02, output 3 as one
// base-36 digit, commander 0012, the times ON1, ON2, OFF1, OFF2, mode 80, conditions 1-8, on 251
// as FB, off 9 as 09, the waiting time with its low byte first, the waiting flag and the week
// byte.
TEST(LinkStrings, EachLayoutGivesTheStringsWorkedOutByHand) {
    const std::vector<StringCase> cases = {
        {"standard: relay link, fields in order, waiting flag 00 with no waiting time", relayLink,
         "00A1" "02" "3" "0012" "00" "00" "00" "00" "80" "00" "FB" "09" "00" "00" "00" "00", ""},
        {"standard: waiting time goes low byte first and sets the 80 flag",
         [] { relayLink(); LINK_TEMPO_ASP2 = "1"; },
         "00A1" "02" "3" "0012" "00" "00" "00" "00" "80" "00" "FB" "09" "01" "00" "80" "00", ""},
        {"standard: times high byte first, conditions lowest-first, week flags, gateway commander, output A",
         [] {
             relayLink();
             // Output 10 becomes the base-36 digit A, and event 17 becomes 11.
             LINK_IDENTIFICATIVO_RX = "1A2B11/10";
             LINK_IDENTIFICATIVO_TX = "FFFEFF/17";
             LINK_IN_TX = "17";
             LINK_OUT_RX = "10";
             // ON1 1 and ON2 44 give 01 2C, high byte first; OFF1 0 and OFF2 10 give 00 0A.
             LINK_TEMPO_ON1 = "1"; LINK_TEMPO_ON2 = "44";
             LINK_TEMPO_OFF1 = "0"; LINK_TEMPO_OFF2 = "10";
             // The waiting time goes the other way: ASP2 3 then ASP1 2 give 03 02, and since it is
             // non-zero it sets the 80 flag.
             LINK_TEMPO_ASP1 = "2"; LINK_TEMPO_ASP2 = "3";
             // The first eight characters 00010001 give the mode byte 11.
             LINK_MODO = "000100012";
             // Conditions 1-8 are read lowest-first: 10100000 sets bits 0 and 2, giving 05. The
             // sixteen later digits show nowhere in the standard string.
             LINK_SOLO_SE = "10100000" + QString(16, QLatin1Char('1'));
             LINK_ON = "0"; LINK_OFF = "255";
             // Week 01111100 read as binary gives 7C.
             LINK_SETTIMANA = "01111100";
         },
         "1A2B" "11" "A" "FFFE" "01" "2C" "00" "0A" "11" "05" "00" "FF" "03" "02" "80" "7C", ""},
        {"standard: values beyond a byte give 00, output 35 gives digit 0, a 2 among conditions 1-8 gives 00",
         [] {
             relayLink();
             // 256 does not fit a byte, so the on byte is 00. Output 35 is past 34, the largest
             // output the digit carries, and becomes 0.
             LINK_ON = "256"; LINK_OUT_RX = "35";
             // A 2 among the first eight condition digits makes the whole condition byte 00,
             // although the two 1s beside it would set bits 0 and 1.
             LINK_SOLO_SE = "11200000" + QString(16, QLatin1Char('0'));
         },
         "00A1" "02" "0" "0012" "00" "00" "00" "00" "80" "00" "00" "09" "00" "00" "00" "00", ""},
        {"standard: empty fields count as 0", [] { azzera_per_link(); LINK_IDENTIFICATIVO_RX = "00A111/";
                                                   // Without relayLink, everything comes from the reset
                                                   // record. An output text that is empty after the
                                                   // slash gives digit 0, a commander without a slash
                                                   // still gives its four characters, and an empty
                                                   // event gives 00.
                                                   LINK_IDENTIFICATIVO_TX = "0012"; LINK_IN_TX = ""; },
         "00A1" "00" "0" "0012" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00", ""},
        {"message panel 1E: selection digits reversed, digit 23 at 7, digits 22-15 at 12-19, 14-1 at 22-35",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00B21E/0"; LINK_IDENTIFICATIVO_TX = "003004/1";
             LINK_IN_TX = "1"; LINK_OUT_RX = "0";
             // Selection digits count from 1 at the right. Digit 23 is 6 and takes the output
             // position; digits 22 down to 15 give 543210FE; digits 14 down to 1 give
             // DCBA9876543210 after the mode byte 80.
             LINK_DATO13 = "0123456789ABCDEF0123456789ABCDEF";
         },
         "00B2" "01" "6" "0030" "543210FE" "80" "DCBA9876543210", ""},
        {"message panel 1E: message 1 selected ends the string with 1",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00B21E/0"; LINK_IDENTIFICATIVO_TX = "003004/1"; LINK_IN_TX = "1";
             // Digit 1 is the last character of the selection and becomes the last character of
             // the string.
             LINK_DATO13 = "1" + QString(31, QLatin1Char('0'));
         },
         "00B2" "01" "0" "0030" "00000000" "80" "00000000000001", ""},
        {"message panel 1E: messages 93-128 (digit 24) do not reach the string",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00B21E/0"; LINK_IDENTIFICATIVO_TX = "003004/1"; LINK_IN_TX = "1";
             // Only digit 24 is 1, and digit 24 has no place in the string, which comes out all
             // zeros.
             LINK_DATO13 = QString(23, QLatin1Char('0')) + "1" + QString(8, QLatin1Char('0'));
         },
         "00B2" "01" "0" "0030" "00000000" "80" "00000000000000", ""},
        {"message list 2E: selection unchanged after the commander, mode flags last",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00C32E/0"; LINK_IDENTIFICATIVO_TX = "004004/5";
             // Only the first eight mode characters count, giving 01, which is placed after the
             // selection.
             LINK_IN_TX = "5"; LINK_MODO = "00000001R";
             LINK_DATO13 = "0102030000000000000000";
         },
         "00C3" "05" "0" "0040" "0102030000000000000000" "01", ""},
        {"message list 3E: activation and deactivation numbers",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00C43E/0"; LINK_IDENTIFICATIVO_TX = "004004/5";
             LINK_IN_TX = "12"; LINK_MODO = "11000000";
             // Event 12 gives 0C, and mode 11000000 gives C0; the selection is copied as it
             // stands.
             LINK_DATO13 = "0A0B000000" "0C0000000000";
         },
         "00C4" "0C" "0" "0040" "0A0B0000000C0000000000" "C0", ""},
        {"message list 04: a short selection gives a shorter string",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00C504/0"; LINK_IDENTIFICATIVO_TX = "004004/5";
             // 255 still fits a byte as FF, and the two-digit selection makes a string of 15
             // characters.
             LINK_IN_TX = "255"; LINK_DATO13 = "07";
         },
         "00C5" "FF" "0" "0040" "07" "80", ""},
        {"dimmer 05: second string with event + 128, output + 8 as base-36, effect bytes and mode flags",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00D105/1"; LINK_IDENTIFICATIVO_TX = "002204/1";
             LINK_IN_TX = "1"; LINK_OUT_RX = "1";
             // The second string is worked out as follows: event 1 + 128 = 129 gives 81, and
             // output 1 + 8 = 9 gives the digit 9. The dimming times 10, 20, 30, 40 give 0A 14 1E
             // 28, flags 10000001 give 81, and effect values 200, 100, 50 give C8 64 32.
             LINK_STGIU = "10"; LINK_STSU = "20"; LINK_TGIU = "30"; LINK_TSU = "40";
             LINK_MODO_COL = "10000001"; LINK_VACC = "200"; LINK_VSPE = "100"; LINK_VPART = "50";
         },
         "00D1" "01" "1" "0022" "00" "00" "00" "00" "80" "00" "FB" "09" "00" "00" "00" "00",
         "00D1" "81" "9" "0022" "0A" "14" "1E" "28" "81" "00" "C8" "64" "32" "000000"},
        {"dimmer 24: event 128 gives 00, output 2 gives digit A, short mode flags become eight zeros",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "00D224/2"; LINK_IDENTIFICATIVO_TX = "002204/1";
             // Event 128 + 128 = 256 overflows to 00, and output 2 + 8 = 10 gives A. The empty
             // flag text is taken as eight zeros, giving 00.
             LINK_IN_TX = "128"; LINK_OUT_RX = "2"; LINK_MODO_COL = "";
         },
         "00D2" "80" "2" "0022" "00" "00" "00" "00" "80" "00" "FB" "09" "00" "00" "00" "00",
         "00D2" "00" "A" "0022" "00" "00" "00" "00" "00" "00" "00" "00" "00" "000000"},
        {"extended 0C: commander after receiver, week, code, six condition bytes, on, off, output, start, 01",
         [] {
             relayLink();
             LINK_IDENTIFICATIVO_RX = "01A20C/5"; LINK_IDENTIFICATIVO_TX = "00F304/3";
             LINK_IN_TX = "3"; LINK_OUT_RX = "5"; LINK_MODO = "110000001";
             LINK_SETTIMANA = "00000111"; LINK_GIORNO = "004";
             LINK_SOLO_SE = QString(24, QLatin1Char('0'));
             // Conditions 1 and 10 are 1, and conditions 17 and 24 are 2. The value-1 bits for
             // conditions 1-8, 9-16 and 17-24 give 01 02 00, and the value-2 bits give 00 00 81.
             LINK_SOLO_SE[0] = '1'; LINK_SOLO_SE[9] = '1'; LINK_SOLO_SE[16] = '2'; LINK_SOLO_SE[23] = '2';
             // On 255 and off 0 give FF 00. The output 5 follows as 05, then the start 100 as 64,
             // then the closing 01.
             LINK_ON = "255"; LINK_OFF = "0"; LINK_ORA = "100";
             LINK_TEMPO_ON1 = "7";  // not the copy: the second string must not take it
             // The second string takes the _LETTO copies in order: 0, 50, 1, 0, empty and 255 give
             // 00 32 01 00 00 FF.
             LINK_TEMPO_ON1_LETTO = "0"; LINK_TEMPO_ON2_LETTO = "50"; LINK_TEMPO_OFF1_LETTO = "1";
             LINK_TEMPO_OFF2_LETTO = "0"; LINK_TEMPO_ASP1_LETTO = ""; LINK_TEMPO_ASP2_LETTO = "255";
             LINK_STGIU = "1"; LINK_STSU = "2"; LINK_TGIU = "3"; LINK_TSU = "4";
             // The mode flags 12 are read here as a decimal number, giving 0C, unlike the binary
             // reading of the standard layouts; 5 to 9 follow as 05 to 09.
             LINK_MODO_COL = "12"; LINK_VACC = "5"; LINK_VSPE = "6"; LINK_VPART = "7";
             LINK_SPEC_9 = "8"; LINK_SPEC_10 = "9";
         },
         "_" "01A2" "00F3" "03" "C0" "07" "04" "01" "02" "00" "00" "00" "81" "FF" "00" "05" "64" "01",
         "_" "01A2" "00" "32" "01" "00" "00" "FF" "01" "02" "03" "04" "0C" "05" "06" "07" "08" "09" "01"},
        {"extended 75: condition 1 as 1 and condition 24 as 2 give M1 01 and M6 80; empty record",
         [] {
             azzera_per_link();
             LINK_IDENTIFICATIVO_RX = "0A0175/1"; LINK_IDENTIFICATIVO_TX = "0B0204/1";
             LINK_IN_TX = "0";  // the reset keeps the commanding point's number
             // Condition 1 as 1 sets bit 0 of the first value-1 byte, and condition 24 as 2 sets
             // bit 7 of the last value-2 byte.
             LINK_SOLO_SE = "1" + QString(22, QLatin1Char('0')) + "2";
         },
         "_" "0A01" "0B02" "00" "00" "00" "00" "01" "00" "00" "00" "00" "80" "00" "00" "00" "00" "01",
         "_" "0A01" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "00" "01"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Both strings get a marker first, so a builder that left a string untouched would show up
        // in the comparison.
        LINK_PROG1 = QStringLiteral("old");
        LINK_PROG2 = QStringLiteral("old");
        c.setUp();
        buildForReceiver();
        EXPECT_EQ(LINK_PROG1, QString::fromLatin1(c.prog1));
        EXPECT_EQ(LINK_PROG2, QString::fromLatin1(c.prog2));
    }
}

// The builders work from the link alone: the shared module type, which a module editor open
// meanwhile was handed at its load, is not theirs to set.
TEST(LinkStrings, TheBuildersLeaveTheSharedModuleTypeAlone) {
    relayLink();
    LINK_IDENTIFICATIVO_RX = QStringLiteral("00D117/1");
    // A value no builder would produce, so any write to the shared type shows.
    store::TIPO_MODULO = QStringLiteral("xx");
    buslink::COMPONI_STRINGA_BASE();
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("xx"));
    // Four flag characters are too short for the dimmer layout, which replaces them with eight
    // zeros for this type-17 receiver.
    LINK_MODO_COL = QStringLiteral("0101");
    buslink::COMPONI_STRINGA_DIMMER();
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("xx"));
    EXPECT_EQ(LINK_MODO_COL, QStringLiteral("00000000")) << "a short flag text is replaced for dimming receivers";

    // The extended type 0C reads its flags as a number, and leaves the short flag text as it is.
    LINK_IDENTIFICATIVO_RX = QStringLiteral("00D10C/1");
    LINK_MODO_COL = QStringLiteral("1");
    buslink::COMPONI_STRINGHE_NUO();
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("xx"));
    EXPECT_EQ(LINK_MODO_COL, QStringLiteral("1"));
    // The first string is one underscore, two four-character numbers and fifteen bytes, which
    // makes 39 characters. The second is the underscore, one number and seventeen bytes, also 39.
    EXPECT_EQ(LINK_PROG1.size(), 39);
    EXPECT_EQ(LINK_PROG2.size(), 39);
}

TEST(LinkStrings, ValuesTheReceiversStringsCannotCarryAreNamed) {
    struct Case {
        const char* why;
        std::function<void()> setUp;
        const char* field;  // empty: nothing to refuse
        int max;
    };
    // Each row gives the field reported and the largest value it carries. The dimmer limits follow
    // from the offsets: 127 + 128 = 255 fills the event byte, and 26 + 8 = 34 is the last output
    // digit.
    const std::vector<Case> cases = {
        {"a complete relay link", relayLink, "", 0},
        {"empty fields read as 0", [] { relayLink(); LINK_ON = ""; LINK_TEMPO_ON1 = " "; }, "", 0},
        {"value above a byte", [] { relayLink(); LINK_ON = "256"; }, "LINK_ON", 255},
        {"negative time byte", [] { relayLink(); LINK_TEMPO_OFF2 = "-1"; }, "LINK_TEMPO_OFF2", 255},
        {"time byte that is not a number", [] { relayLink(); LINK_TEMPO_ASP1 = "1a"; }, "LINK_TEMPO_ASP1", 255},
        {"output beyond one base-36 digit", [] { relayLink(); LINK_OUT_RX = "35"; }, "LINK_OUT_RX", 34},
        {"dimmer: event number 128 overflows the +128 byte",
         [] { relayLink(); LINK_IDENTIFICATIVO_RX = "00D105/1"; LINK_IN_TX = "128"; }, "LINK_IN_TX", 127},
        {"dimmer: output 27 overflows the +8 digit",
         [] { relayLink(); LINK_IDENTIFICATIVO_RX = "00D116/1"; LINK_OUT_RX = "27"; }, "LINK_OUT_RX", 26},
        {"dimmer: effect value", [] { relayLink(); LINK_IDENTIFICATIVO_RX = "00D153/1"; LINK_VPART = "300"; },
         "LINK_VPART", 255},
        {"not a dimmer: effect values are not sent", [] { relayLink(); LINK_VPART = "300"; }, "", 0},
        {"message panel: values are not sent", [] { relayLink(); LINK_IDENTIFICATIVO_RX = "00B21E/0";
                                                    LINK_ON = "999"; }, "", 0},
        {"message list: event number", [] { relayLink(); LINK_IDENTIFICATIVO_RX = "00C32E/0"; LINK_IN_TX = "300"; },
         "LINK_IN_TX", 255},
        {"extended: the time copies are what is sent",
         [] { relayLink(); LINK_IDENTIFICATIVO_RX = "01A20C/5"; LINK_TEMPO_ASP2_LETTO = "256"; },
         "LINK_TEMPO_ASP2_LETTO", 255},
        {"extended: output number up to 255", [] { relayLink(); LINK_IDENTIFICATIVO_RX = "01A20C/5";
                                                   LINK_OUT_RX = "200"; }, "", 0},
        {"extended: mode flags read as a number are the layout's own", [] {
             relayLink(); LINK_IDENTIFICATIVO_RX = "01A20C/5"; LINK_MODO_COL = "10000000"; }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.setUp();
        // The field is named in campo, with its limit in massimo; an empty campo means every value
        // sent fits.
        const buslink::ValoreNonCodificabile v = buslink::VALORE_NON_CODIFICABILE();
        EXPECT_EQ(v.campo, QString::fromLatin1(c.field));
        // The limit is checked only when a field is named; rows with nothing to refuse carry 0
        // there.
        if (v.presente()) {
            EXPECT_EQ(v.massimo, c.max);
        }
    }
}

} // namespace

namespace {

// A module given a new number keeps its links: the number rewritten in a stored string gives the
// string built for the new number, in every layout, at either end; a string that does not carry
// the old number where its layout puts it is left as it is.
TEST(LinkStrings, ANumberRewrittenInAStringIsTheStringBuiltForIt) {
    using buslink::NumeroNellaStringa;
    // Each layout is built with a receiver of that type and the same standard commander.
    struct Caso {
        const char* layout;
        const char* rx;  // receiving module of the link (type gives the layout)
        const char* tx;
    } casi[] = {
        {"standard", "00A111", "001204"},
        {"message panel", "00A11E", "001204"},
        {"display", "00A12E", "001204"},
        {"dimmer, with its second string", "00A105", "001204"},
        {"extended", "00A171", "001204"},
        {"extended dimmer", "00A169", "001204"},
    };
    // Builds both strings for the given numbers. The selection digits and a non-zero time copy
    // give the message and extended layouts content beyond the numbers themselves.
    auto costruisci = [](const QString& rx, const QString& tx) {
        relayLink();
        LINK_IDENTIFICATIVO_RX = rx + QStringLiteral("/3");
        LINK_IDENTIFICATIVO_TX = tx + QStringLiteral("/2");
        LINK_DATO13 = QStringLiteral("10100000000000000000000000000001");
        LINK_TEMPO_ON1_LETTO = QStringLiteral("7");
        buildForReceiver();
        // The pair holds the strings by value, so the next build, which rewrites the shared
        // fields, leaves them as they are.
        return std::pair{LINK_PROG1, LINK_PROG2};
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.layout);
        const QString rx = QLatin1String(c.rx), tx = QLatin1String(c.tx);
        for (const NumeroNellaStringa chi : {NumeroNellaStringa::Ricevente, NumeroNellaStringa::Comandante}) {
            const bool ricevente = chi == NumeroNellaStringa::Ricevente;
            // The old number is the four characters before the type, at the end being renumbered.
            const QString vecchio = (ricevente ? rx : tx).left(4);
            const auto [p1, p2] = costruisci(rx, tx);
            // This is the reference: the same link built with 0B7C in place of the old number,
            // keeping the type.
            const auto [n1, n2] = costruisci(ricevente ? QStringLiteral("0B7C") + rx.mid(4) : rx,
                                             ricevente ? tx : QStringLiteral("0B7C") + tx.mid(4));
            // Stored in small letters by an older file: the number is found all the same.
            EXPECT_EQ(buslink::CAMBIA_NUMERO_NELLA_STRINGA(p1.toLower(), 1, p1, chi, vecchio, QStringLiteral("0B7C")).toUpper(), n1.toUpper())
                << (ricevente ? "receiver" : "commander");
            // The second string is rewritten the same way, with the first string passed alongside.
            // For layouts without a second string, both sides are empty.
            EXPECT_EQ(buslink::CAMBIA_NUMERO_NELLA_STRINGA(p2, 2, p1, chi, vecchio, QStringLiteral("0B7C")), n2)
                << (ricevente ? "receiver" : "commander");
            // Another module's number where the layout carries this one's: nothing to rewrite.
            EXPECT_EQ(buslink::CAMBIA_NUMERO_NELLA_STRINGA(p1, 1, p1, chi, QStringLiteral("0FFF"), QStringLiteral("0B7C")), p1);
        }
    }
    // A string too short for its layout is left as stored.
    EXPECT_EQ(buslink::CAMBIA_NUMERO_NELLA_STRINGA(QStringLiteral("00A10"), 1, QStringLiteral("00A10"), NumeroNellaStringa::Comandante,
                                                   QStringLiteral("00A1"), QStringLiteral("0B7C")),
              QStringLiteral("00A10"));
}

} // namespace
