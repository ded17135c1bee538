// Frames of the text, parameter and input phases on stored values at the edges of their ranges:
// what a module would take for another cell, slot or message must not go out.

#include "phase_frames_fixture.h"

#include "store/texts_extra.h"

namespace {

using namespace programming;
using programmingtest::PhaseFrames;

QString extra(int n) { return store::TESTO_EXTRA(n); }

// A message number whose two slots do not lie in one bank has no slot a text frame can name: the
// slot number past the second bank would be written as "00", over the first half of another
// message of the module.
TEST_F(PhaseFrames, TextsOfAMessageNumberPastTheLastSlotAreListedNotSentOverAnotherMessage) {
    const QString corto = QStringLiteral("05Bciao!");
    const QString lungo = QStringLiteral("05B") + QString(40, QLatin1Char('y'));
    const QString y29(29, QLatin1Char('y')), y11(11, QLatin1Char('y'));
    const struct {
        const char* codice;
        const char* numero;
        QString testo;
        QStringList attese;
    } casi[] = {
        // The last message of the second bank: slots 254 and 255 of bank 1.
        {"5A102E", "256", lungo, {"testo <SYN>15A10FE5B" + y29 + "<ETB> 50", "testo <SYN>15A10FF" + y11 + "<ETB> 50"}},
        {"5A303E", "256", corto, {"testo <SYN>15A30FE05Bciao!<ETB> 50"}},
        {"5A201E", "127", corto, {"testo <SYN>05A20FD5Bciao!<ETB> 50"}},
        // Past it: slot 512 would be slot "00" of bank 1, that of message 129.
        {"5A102E", "257", corto, {"scarto 5A102E " + extra(store::EXTRA_PROG_NUMERO_NON_VALIDO)}},
        {"5A303E", "300", lungo, {"scarto 5A303E " + extra(store::EXTRA_PROG_NUMERO_NON_VALIDO)}},
        // A luminous panel's message 128 would have its second slot, 256, written as "00" of bank 0.
        {"5A201E", "128", lungo, {"scarto 5A201E " + extra(store::EXTRA_PROG_NUMERO_NON_VALIDO)}},
        // A number no slot counter can hold.
        {"5A102E", "99999999999", corto, {"scarto 5A102E " + extra(store::EXTRA_PROG_NUMERO_NON_VALIDO)}},
    };
    module(1, "5A102E");
    module(2, "5A201E");
    module(3, "5A303E");
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + c.numero);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
        point(c.codice, 1, {{"numero_filo", QString::fromLatin1(c.numero)}, {"testo", c.testo}});
        corsa().CARICA_NOMI_PUNTI();
        EXPECT_EQ(PIANO_TESTI().righe(), (QStringList{"barra 1", "label \" Testi \""} + c.attese));
    }
}

} // namespace

// The gesture setting is the twelfth character of the input-kind word: one that is no
// hexadecimal digit would go out as a value byte the touch pad cannot read.
TEST_F(PhaseFrames, AGestureSettingThatIsNoHexadecimalDigitIsListedNotSent) {
    module(1, "5A542A", {{"MODO2", "00000000000G"}});
    module(2, "5A553A", {{"MODO2", "FF000000000*"}});
    module(3, "5A562A", {{"MODO2", "00000000000A"}});
    module(4, "5A573A", {{"MODO2", "XX0000000000"}});
    corsa().CARICA_ARRAY_attive();
    EXPECT_EQ(PIANO_SET_GESTURE().righe(), (QStringList{
                                               "label \" Set gesture \"",
                                               "scarto 5A542A " + extra(store::EXTRA_PROG_NON_ESADECIMALE),
                                               "scarto 5A553A " + extra(store::EXTRA_PROG_NON_ESADECIMALE),
                                               "(35A561F0A] 0/0",
                                           }))
        << "a word whose twelfth character is 0 sends nothing, whatever the rest holds";
}
