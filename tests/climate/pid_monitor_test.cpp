// The PID monitor's reading of bus frames, its texts and the frames it sends, as tables.

#include "climate/pid_monitor.h"

#include <gtest/gtest.h>

using namespace climate;

namespace {

// A received frame as the receive path hands it: bracket, checksum, kind, address, N1, N2, closing.
QString frame(char kind, const char* indirizzo, const char* n1, const char* n2) {
    return QStringLiteral("(00") + QLatin1Char(kind) + QLatin1String(indirizzo) + QLatin1String(n1) + QLatin1String(n2) +
           QLatin1Char(']');
}

// Keys of PID 35: the set point comes from 00B102, the measured value from 00B101, and the
// function's own frames from module 00A1. The six output keys fill rele[1] to rele[6] in order.
ChiaviMonitor chiavi() {
    ChiaviMonitor k;
    k.impostatore = QStringLiteral("00B102");
    k.misuratore = QStringLiteral("00B101");
    k.modulo = QStringLiteral("00A1");
    k.numeroPid = 35;
    k.uscite = {QStringLiteral("00C116/1"), QStringLiteral("00C116/2"), QStringLiteral("00C116/3"),
                QStringLiteral("00C116/9"), QStringLiteral("00C116/"),  QStringLiteral("00D116/1")};
    return k;
}

TEST(PidMonitorDecode, FramesAgainstTheFunctionsKeys) {
    const Unita unita;  // the window's defaults: zero 49, scale 0.25
    struct Caso {
        const char* nome;
        QString u;
        bool acceso;
        float riferimento;
        LetturaEeprom attesa;
        std::optional<int> rif, misura, salvato, livello;
        std::optional<QString> stato;
        bool promemoria;
    };
    const auto N = std::nullopt;
    const auto nessuna = LetturaEeprom::Nessuna;
    // Worked numbers: N2 81 is 129 and 85 is 133. A set point of 31 (49, the default zero) raises
    // a reminder. N1 9F is 159, PID 35's event code, and A0 is 160, PID 36's. A set point is taken
    // from kind 8 but not kind 3. A measured value needs a nonzero reference. Replies with N1 FE
    // count only from module 00A1 while a read is waiting.
    const Caso casi[] = {
        {"set point, monitor off", frame('8', "00B1", "02", "81"), false, 0, nessuna, 129, N, N, N, N, false},
        {"set point from another kind", frame('3', "00B1", "02", "81"), true, 20, nessuna, N, N, N, N, N, false},
        {"set point 49 is none yet", frame('8', "00B1", "02", "31"), true, 0, nessuna, 49, N, N, N, N, true},
        {"measured, kind 8", frame('8', "00B1", "01", "85"), true, 20, nessuna, N, 133, N, N, N, false},
        {"measured, any kind", frame('C', "00B1", "01", "85"), true, 20, nessuna, N, 133, N, N, N, false},
        {"measured before a set point", frame('8', "00B1", "01", "85"), true, 0, nessuna, N, N, N, N, N, true},
        {"measured, monitor off", frame('8', "00B1", "01", "85"), false, 20, nessuna, N, N, N, N, N, false},
        {"too short for N2", QStringLiteral("(00800B101]"), true, 20, nessuna, N, N, N, N, N, false},
        {"N2 not hexadecimal", frame('8', "00B1", "01", "G5"), true, 20, nessuna, N, N, N, N, N, false},
        {"state reply", frame('8', "00A1", "FE", "C0"), true, 20, LetturaEeprom::Stato, N, N, N, N,
         QStringLiteral("ATTIVO 23"), false},
        {"reply with no read waiting", frame('8', "00A1", "FE", "C0"), true, 20, nessuna, N, N, N, N, N, false},
        {"saved reference reply", frame('8', "00A1", "FE", "85"), true, 20, LetturaEeprom::Riferimento, N, N, 133, N, N,
         false},
        {"reply from another module", frame('8', "00A2", "FE", "85"), true, 20, LetturaEeprom::Riferimento, N, N, N, N, N,
         false},
        {"output level of PID 35", frame('8', "00A1", "9F", "81"), true, 20, nessuna, N, N, N, 129, N, false},
        {"another PID's level", frame('8', "00A1", "A0", "81"), true, 20, nessuna, N, N, N, N, N, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The short message is empty here. The fourth argument carries the monitor's on state, the
        // current reference and the EEPROM read waiting.
        const EsitoMonitor e = decodificaMonitor(c.u, {}, chiavi(), {c.acceso, c.riferimento, c.attesa}, unita);
        EXPECT_EQ(e.riferimento, c.rif);
        EXPECT_EQ(e.misura, c.misura);
        EXPECT_EQ(e.riferimentoSalvato, c.salvato);
        EXPECT_EQ(e.livello, c.livello);
        EXPECT_EQ(e.stato, c.stato);
        EXPECT_EQ(e.promemoria, c.promemoria);
        // Labels are shown exactly when the monitor is on, whatever the frame holds.
        EXPECT_EQ(e.mostraEtichette, c.acceso);
    }
}

TEST(PidMonitorDecode, ShortMessagesSetTheRelaySlotsOfTheirModule) {
    // State byte 05: outputs 1 and 3 on.
    const EsitoMonitor e = decodificaMonitor(QString(), QStringLiteral("(0000C105}"), chiavi(), {true, 20, {}}, Unita{});
    EXPECT_EQ(e.rele[1], true);
    EXPECT_EQ(e.rele[2], false);
    EXPECT_EQ(e.rele[3], true);
    EXPECT_EQ(e.rele[4], std::nullopt) << "an output numbered 9 changes nothing";
    EXPECT_EQ(e.rele[5], false) << "an identifier without number reads OFF";
    EXPECT_EQ(e.rele[6], std::nullopt) << "another module's output";
    // A message with no state byte, with a non-hexadecimal byte, or empty leaves every slot empty.
    for (const char* corto : {"(0000C1}", "(0000C1Z5}", ""}) {
        const EsitoMonitor x = decodificaMonitor(QString(), QString::fromLatin1(corto), chiavi(), {true, 20, {}}, Unita{});
        for (const auto& r : x.rele) EXPECT_EQ(r, std::nullopt) << corto;
    }
    // Off, the monitor shows no relay.
    EXPECT_EQ(decodificaMonitor(QString(), QStringLiteral("(0000C105}"), chiavi(), {false, 20, {}}, Unita{}).rele[1], std::nullopt);
}

TEST(PidMonitorTexts, StateVoltsUnitsAndSteps) {
    const struct {
        int byte, flag;
        const char* atteso;
    } stati[] = {{0xC0, 23, "ATTIVO 23"}, {0x80, 23, "ATTIVO 24"}, {0x3F, 23, "PID OFF"}, {0x01, 17, "ATTIVO"},
                 {0x20, 22, "ATTIVO"},    {0x10, 22, "PID OFF"},   {0xFF, 0, "PID OFF"}};
    // In this table, with flag 23, byte C0 reads ATTIVO 23 and byte 80 reads ATTIVO 24. The active
    // cases with other flags read ATTIVO alone, and 3F, 10 and FF read PID OFF.
    for (const auto& s : stati) EXPECT_EQ(statoPid(s.byte, s.flag), QString::fromLatin1(s.atteso)) << s.byte << " " << s.flag;

    const struct {
        int e;
        const char* atteso;
    } volt[] = {{9, "9 (0 V)"}, {129, "129 (5 V)"}, {249, "249 (10 V)"}, {251, "251 (10 V)"}, {255, "255 (10.2 V)"}, {0, "0 (-0.4 V)"}};
    // The cases fit (e - 9) / 24 volts shown to one decimal: 129 gives 5, 255 gives 10.25 shown as
    // 10.2, and 0 gives -0.375 shown as -0.4.
    for (const auto& v : volt) EXPECT_EQ(didascaliaUscita(v.e), QString::fromLatin1(v.atteso));

    // With the default unit, 129 is (129 - 49) * 0.25 = 20, followed by two spaces and an empty
    // unit name. 130 gives 20.25.
    EXPECT_EQ(inUnita(129, Unita{}), QStringLiteral("20  "));
    EXPECT_EQ(inUnita(130, Unita{QStringLiteral("C°amb"), 0.25, 49, 0}), QStringLiteral("20.25  C°amb"));
    EXPECT_EQ(inUnita(0, Unita{QStringLiteral("%"), 0.414, 0, 0}), QStringLiteral("0  %"));
    // A reference at the zero, 49, is 0 in units, the reference value that blocked the measured
    // value in the decode table.
    EXPECT_EQ(riferimentoInUnita(49, Unita{}), 0.0f);
    EXPECT_EQ(riferimentoInUnita(129, Unita{}), 20.0f);

    // In these cases test steps land on 9 without the flag and on 251 with it.
    EXPECT_EQ(passoTest(9, false), 9);
    EXPECT_EQ(passoTest(10, false), 9);
    EXPECT_EQ(passoTest(251, true), 251);
    EXPECT_EQ(passoTest(250, true), 251);
}

TEST(PidMonitorFrames, TestFramesAndEepromReads) {
    // A test frame is "(8", the six-character address, the value in two hexadecimal digits, then
    // "]". So 129 becomes 81 and 9 becomes 09.
    EXPECT_EQ(frameTest(QStringLiteral("00B102"), 129), QStringLiteral("(800B10281]"));
    EXPECT_EQ(frameTest(QStringLiteral("00A19F"), 9), QStringLiteral("(800A19F09]"));
    // An EEPROM read is kind 4 to the module's first four characters and ends in 00. The state
    // byte is F8 for PID 35. The reference byte is C0 plus the number less 35, so 42 gives C7.
    EXPECT_EQ(frameLettura(QStringLiteral("00A175"), 35, LetturaEeprom::Stato), QStringLiteral("(400A1F800]"));
    EXPECT_EQ(frameLettura(QStringLiteral("00A175"), 35, LetturaEeprom::Riferimento), QStringLiteral("(400A1C000]"));
    EXPECT_EQ(frameLettura(QStringLiteral("00A175"), 42, LetturaEeprom::Riferimento), QStringLiteral("(400A1C700]"));
}

} // namespace

namespace {

// Module codes are stored in whatever letter case the installer typed them; the bus sends its
// addresses in capitals. The keys must match either way.
TEST(PidMonitorDecode, KeysMatchTheBusWhateverTheStoredLetterCase) {
    // The keys are stored in lowercase, including the letters of the measured point's number, a4,
    // while the frames below use capitals.
    ChiaviMonitor k;
    k.impostatore = QStringLiteral("00b102");
    k.misuratore = QStringLiteral("00b1a4");
    k.modulo = QStringLiteral("00a1");
    k.numeroPid = 35;
    k.uscite = {QStringLiteral("00c111/1")};
    const struct {
        const char* nome;
        QString u, s;
        LetturaEeprom attesa;
        std::optional<int> rif, misura, livello;
        std::optional<QString> stato;
        std::optional<bool> rele1;
    } casi[] = {
        {"set point", frame('8', "00B1", "02", "81"), {}, LetturaEeprom::Nessuna, 129, {}, {}, {}, {}},
        {"measured", frame('8', "00B1", "A4", "85"), {}, LetturaEeprom::Nessuna, {}, 133, {}, {}, {}},
        {"output level", frame('8', "00A1", "9F", "81"), {}, LetturaEeprom::Nessuna, {}, {}, 129, {}, {}},
        {"state reply", frame('8', "00A1", "FE", "40"), {}, LetturaEeprom::Stato, {}, {}, {}, QStringLiteral("ATTIVO 23"), {}},
        {"relay", QString(), QStringLiteral("(0000C101}"), LetturaEeprom::Nessuna, {}, {}, {}, {}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case feeds either a long frame or a short message, with the monitor on.
        const EsitoMonitor e = decodificaMonitor(c.u, c.s, k, {true, 20, c.attesa}, Unita{});
        EXPECT_EQ(e.riferimento, c.rif);
        EXPECT_EQ(e.misura, c.misura);
        EXPECT_EQ(e.livello, c.livello);
        EXPECT_EQ(e.stato, c.stato);
        EXPECT_EQ(e.rele[1], c.rele1);
    }
    // What the tool sends carries the address in capitals too.
    EXPECT_EQ(frameTest(QStringLiteral("00b1a4"), 129), QStringLiteral("(800B1A481]"));
    // PID 36's reference read gives C1, one past PID 35's C0.
    EXPECT_EQ(frameLettura(QStringLiteral("00a175"), 36, LetturaEeprom::Riferimento), QStringLiteral("(400A1C100]"));
}

// A byte of the frame that is not two hexadecimal digits (a blank, a sign) is no value.
TEST(PidMonitorDecode, FieldsThatAreNoHexadecimalByteAreIgnored) {
    // Each N2 is two characters that are not two hexadecimal digits, so no measured value is taken
    // even though a reference is set.
    for (const char* n2 : {" 5", "5 ", "+5", "-5", "0x", "5]"}) {
        const EsitoMonitor e = decodificaMonitor(frame('8', "00B1", "01", n2), {}, chiavi(), {true, 20, {}}, Unita{});
        EXPECT_EQ(e.misura, std::nullopt) << n2;
    }
    // A blank inside the state byte leaves every relay slot empty.
    const EsitoMonitor e = decodificaMonitor(QString(), QStringLiteral("(0000C1 1}"), chiavi(), {true, 20, {}}, Unita{});
    for (const auto& r : e.rele) EXPECT_EQ(r, std::nullopt);
}

} // namespace
