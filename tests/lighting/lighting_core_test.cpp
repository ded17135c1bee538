// The lighting computations without windows: the box clamp and the decimal/hexadecimal view,
// the ramps as bars with their durations, the colour field, the Power % slider, the presets, the
// live level frame and its pause on an injected clock, and the DALI gateway's frames and reply.

#include "buslink/frame.h"
#include "lighting/lighting_core.h"
#include "simbus/bus_peer.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace lighting;

namespace {

// Each test feeds fixed inputs to one group of lighting functions and compares the result with
// exact strings, numbers or bar geometry, so any change in rounding, padding or locale shows up at
// once. Table-driven tests keep their cases in a local struct and stream the inputs on failure.
// The pause test swaps the clock for OrologioFinto, so sleeps are recorded instead of taken. The
// DALI tests pass frame bodies through the shared buslink send buffer, which each use overwrites
// first, to get the checksummed wire form.
TEST(LightingCore, BoxClampByColumnAndView) {
    struct Caso {
        const char* testo;
        int colonna;
        bool hex;
        const char* atteso;
    } casi[] = {
        {"300", 3, false, "255"},   {"255", 3, false, "255"}, {"", 3, false, ""},     {"001", 0, false, "001"},
        {"", 2, false, "1"},        {"0", 1, false, "1"},     {"000", 5, false, "1"}, {"999", 4, false, "255"},
        {"12", 2, false, "12"},     {"1FF", 3, true, "FF"},   {"E5", 3, true, "E5"},  {"", 6, true, ""},
        // Times and steps stay decimal in the hexadecimal view: "10" is ten, "00" is no step.
        {"00", 2, true, "1"},       {"300", 1, true, "255"},  {"10", 5, true, "10"},
    };
    // The table pins per-column rules. Columns 1, 2 and 5 raise an empty or zero box to 1, while
    // columns 3 and 6 leave an empty box empty. Column 0 keeps its leading zeros. Any value past
    // 255 is cut to 255, so hex "1FF" becomes "FF".
    for (const Caso& c : casi)
        EXPECT_EQ(LIMITA_LIVELLO(QString::fromLatin1(c.testo), c.colonna, c.hex), QString::fromLatin1(c.atteso))
            << c.testo << " col " << c.colonna << " hex " << c.hex;
    // In hex view only column 3 is read as hex, so E5 gives 229. Column 2 stays decimal, and a
    // space-padded " A" in column 6 still reads as 10.
    EXPECT_EQ(valoreBox(QStringLiteral("E5"), 3, true), 229);
    EXPECT_EQ(valoreBox(QStringLiteral("10"), 2, true), 10);
    EXPECT_EQ(valoreBox(QStringLiteral(" A"), 6, true), 10);
}

TEST(LightingCore, LevelViewSwitchGoesBothWays) {
    struct Caso {
        const char* dec;
        const char* hex;
    } casi[] = {{"229", "E5"}, {"10", " A"}, {"0", " 0"}, {"255", "FF"}, {"", ""}};
    // Each pair must convert in both directions: decimal to a two-character, space-padded hex
    // string, and back.
    for (const Caso& c : casi) {
        EXPECT_EQ(CONVERTI_BASE_LIVELLO(QString::fromLatin1(c.dec), true), QString::fromLatin1(c.hex)) << c.dec;
        EXPECT_EQ(CONVERTI_BASE_LIVELLO(QString::fromLatin1(c.hex), false), QString::fromLatin1(c.dec)) << c.hex;
    }
    // Leading zeros are dropped, so a padded decimal like "001" does not survive the round trip
    // unchanged.
    EXPECT_EQ(CONVERTI_BASE_LIVELLO(QStringLiteral("001"), true), QStringLiteral(" 1"));
}

TEST(LightingCore, RampsOfANewLink) {
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const Rampa su = RAMPA_SALITA(0, 229, 0, 5, 1, false, italiano);
    // Rising from 0 to 229 in steps of 5 needs 46 bars, the last one capped at 229. The 2300-twip
    // frame divided by 46 gives a spacing of 50.
    ASSERT_EQ(su.barre.size(), 46u);
    for (size_t k = 0; k < su.barre.size(); ++k) {
        EXPECT_EQ(su.barre[k].left, static_cast<int>(k) * 50);
        EXPECT_EQ(su.barre[k].width, k + 1 == su.barre.size() ? 50 : 60);
        // Height is five twips per level, so step k reaches (k+1)·25 and the cap is 229·5 = 1145.
        EXPECT_EQ(su.barre[k].height, std::min(static_cast<int>(k + 1) * 25, 1145));
    }
    // Bars hang from a 1280-twip floor, so top is 1280 minus height.
    EXPECT_EQ(su.barre.back().top(), 1280 - 1145);
    // 46 bars at 10 ms each, with time factor 1, gives 460 ms.
    EXPECT_DOUBLE_EQ(su.durataMs, 460);
    EXPECT_EQ(su.etichetta, QStringLiteral(" 0'  0,46''"));

    const Rampa giu = RAMPA_DISCESA(229, 0, 10, 1, italiano);
    ASSERT_EQ(giu.barre.size(), 23u);
    EXPECT_EQ(giu.barre[0].width, 120);
    // The first falling bar is already one step down: 219·5 = 1095. It then drops by 10 per bar to
    // 9 (height 45), and a final bar at 0 makes 23 bars.
    EXPECT_EQ(giu.barre[0].height, 1095);
    EXPECT_EQ(giu.barre[21].height, 45);
    EXPECT_EQ(giu.barre[22].height, 0);
    EXPECT_EQ(giu.barre[22].width, 100);
    EXPECT_EQ(giu.etichetta, QStringLiteral(" 0'  0,23''"));
    // Only the decimal separator follows the locale.
    EXPECT_EQ(RAMPA_DISCESA(229, 0, 10, 1, QLocale(QLocale::English)).etichetta, QStringLiteral(" 0'  0.23''"));
}

TEST(LightingCore, RampEdgeCases) {
    const QLocale c(QLocale::C);
    struct Caso {
        const char* why;
        Rampa r;
        size_t barre;
        int primaAltezza;
        int ultimaAltezza;
        const char* etichetta;
    } casi[] = {
        {"MAX below START: one bar of MAX", RAMPA_SALITA(100, 40, 0, 5, 1, false, c), 1, 200, 200, " 0'  0.01''"},
        {"LOOP starts from MIN", RAMPA_SALITA(0, 100, 40, 10, 1, true, c), 6, 250, 500, " 0'  0.06''"},
        {"step 0 taken as 1", RAMPA_SALITA(0, 255, 0, 0, 1, false, c), 255, 5, 1275, " 0'  2.55''"},
        {"step above 255 as 255", RAMPA_DISCESA(255, 0, 900, 1, c), 1, 0, 0, " 0'  0.01''"},
        {"minutes", RAMPA_SALITA(0, 255, 0, 1, 255, false, c), 255, 5, 1275, " 10'  50.25''"},
        {"fall to below MIN ends at 0", RAMPA_DISCESA(100, 90, 30, 1, c), 1, 350, 350, " 0'  0.01''"},
    };
    for (const Caso& k : casi) {
        // The "minutes" case checks the duration formula: 255 bars × time 255 × 10 ms = 650.25 s,
        // shown as 10 minutes 50.25 seconds.
        ASSERT_EQ(k.r.barre.size(), k.barre) << k.why;
        EXPECT_EQ(k.r.barre.front().height, k.primaAltezza) << k.why;
        EXPECT_EQ(k.r.barre.back().height, k.ultimaAltezza) << k.why;
        EXPECT_EQ(k.r.etichetta, QString::fromLatin1(k.etichetta)) << k.why;
        int destra = 0;
        for (const Barra& b : k.r.barre) destra = std::max(destra, b.left + b.width);
        // Bars may overrun the 2300-twip frame by at most one bar width.
        EXPECT_LE(destra, 2300 + k.r.barre.front().width) << k.why;
    }
    // 255 bars of 9 twips (2300 / 255 to the nearest) fill the frame.
    EXPECT_EQ(RAMPA_SALITA(0, 255, 0, 1, 1, false, c).barre[1].left, 9);
}

TEST(LightingCore, ColourFieldUnderThePointer) {
    struct Caso {
        double x, y;
        Colore c;
    } casi[] = {
        {100, 100, {0, 255, 0}},   {865, 100, {255, 255, 0}}, {1600, 100, {255, 12, 0}}, {400, 1000, {55, 255, 255}},
        {0, 0, {0, 255, 0}},       {1799, 1799, {255, 0, 255}}, {865, 865, {255, 255, 255}},
    };
    // Fixed points across the field: the top-left is green, (865,865) is white and (1799,1799) is
    // magenta.
    for (const Caso& k : casi) EXPECT_EQ(COLORE_CAMPO(k.x, k.y), k.c) << k.x << "," << k.y;
}

TEST(LightingCore, PowerSliderLevels) {
    const Potenza rosso = IMPOSTA_CURSORE_POTENZA({255, 0, 0});
    // Pure red sits at the slider's -100 end. Grey 229 lands at -90, about 229/255 of the way.
    EXPECT_EQ(rosso.valore, -100);
    EXPECT_EQ(LIVELLI_CURSORE(rosso, -50, true), (Colore{127, 0, 0}));
    const Potenza grigio = IMPOSTA_CURSORE_POTENZA({229, 229, 229});
    EXPECT_EQ(grigio.valore, -90);
    EXPECT_EQ(LIVELLI_CURSORE(grigio, -50, false), (Colore{127, 127, 127}));
    EXPECT_EQ(LIVELLI_CURSORE(grigio, -100, false), (Colore{255, 255, 255}));
    const Potenza nero = IMPOSTA_CURSORE_POTENZA({0, 0, 0});
    // Black is lifted to {1,1,1} so the slider has a nonzero base to scale, and it starts at 0.
    EXPECT_EQ(nero.base, (Colore{1, 1, 1}));
    EXPECT_EQ(nero.valore, 0);
    // A dimmer takes the first component for all three; a level past 255 changes nothing.
    const Potenza misto = IMPOSTA_CURSORE_POTENZA({100, 200, 50});
    EXPECT_EQ(LIVELLI_CURSORE(misto, -100, true), (Colore{127, 254, 63}));  // just short of 255
    EXPECT_EQ(LIVELLI_CURSORE(misto, -100, false), (Colore{127, 127, 127}));
    Potenza oltre = misto;
    oltre.scala = -2.0;
    // Once a scale would push a component out of range, no colour is returned at all rather than a
    // clamped one.
    EXPECT_FALSE(LIVELLI_CURSORE(oltre, -100, true).has_value());
}

TEST(LightingCore, PresetTable) {
    // There are seven presets. Every row is 39 characters, and fields 1 and 8 are always "000";
    // campoEffetto picks a field by its index.
    ASSERT_EQ(EFFETTI().size(), 7u);
    EXPECT_STREQ(EFFETTI()[2].nome, "Psyco");
    for (const Effetto& e : EFFETTI())
        for (const char* r : e.righe) {
            EXPECT_EQ(QString::fromLatin1(r).size(), 39) << e.nome;
            EXPECT_EQ(campoEffetto(r, 1), QStringLiteral("000")) << e.nome;
            EXPECT_EQ(campoEffetto(r, 8), QStringLiteral("000")) << e.nome;
        }
    EXPECT_EQ(campoEffetto(EFFETTI()[2].righe[2], 5), QStringLiteral("120"));
    EXPECT_EQ(campoEffetto(EFFETTI()[4].righe[0], 10), QStringLiteral("0si"));
}

TEST(LightingCore, LiveLevelFrame) {
    const QChar nul(0);
    // "(", two checksum characters, kind 3, the first four characters of the address, the cell as
    // two digits, the level as two hex digits, "]" and a NUL. Characters after the fourth are
    // ignored.
    EXPECT_EQ(FRAME_LIVELLO(QStringLiteral("12AB1F/1"), 1, 255), QStringLiteral("(64312AB01FF]") + nul);
    const QString dieci = FRAME_LIVELLO(QStringLiteral("12AB"), 2, 10);
    EXPECT_EQ(dieci.mid(3), QStringLiteral("312AB020A]") + nul);
    // The simulated bus peer's checksum must agree with the frame built here.
    EXPECT_EQ(dieci, testsupport::BusPeer::frameWithChecksum(QLatin1Char('('), QStringLiteral("312AB020A]")) + nul);
    // No one-digit cell, no level outside a byte: no frame.
    EXPECT_TRUE(FRAME_LIVELLO(QStringLiteral("12AB"), 10, 1).isEmpty());
    EXPECT_TRUE(FRAME_LIVELLO(QStringLiteral("12AB"), 0, 1).isEmpty());
    EXPECT_TRUE(FRAME_LIVELLO(QStringLiteral("12AB"), 1, 256).isEmpty());
}

// A clock that only moves when the code sleeps, by as long as it asked, plus what a signal
// may cut short.
class OrologioFinto : public Orologio {
public:
    // Time moves only inside dormi, so a test can check exactly how long the code asked to wait.
    std::chrono::steady_clock::time_point ora() override { return t; }
    void dormi(std::chrono::nanoseconds quanto) override {
        sonni.push_back(quanto);
        // Only the first sleep is shortened by taglio, which models one interrupted sleep.
        t += taglio > std::chrono::nanoseconds(0) && sonni.size() == 1 ? quanto - taglio : quanto;
    }
    std::chrono::steady_clock::time_point t{};
    std::chrono::nanoseconds taglio{0};
    // Every requested duration, in call order.
    std::vector<std::chrono::nanoseconds> sonni;
};

TEST(LightingCore, PauseBeforeEachLevelSleepsTenMilliseconds) {
    OrologioFinto o;
    PAUSA_LIVELLO(o);
    ASSERT_EQ(o.sonni.size(), 1u);
    EXPECT_EQ(o.sonni[0], std::chrono::milliseconds(10));
    // A sleep cut short by 3 ms sleeps again for what is left.
    OrologioFinto corto;
    corto.taglio = std::chrono::milliseconds(3);
    PAUSA_LIVELLO(corto);
    ASSERT_EQ(corto.sonni.size(), 2u);
    EXPECT_EQ(corto.sonni[1], std::chrono::milliseconds(3));
    // 10 ms cut by 3 leaves the clock at 7 ms. The pause then sleeps the missing 3 ms, so the
    // total is still exactly 10.
    EXPECT_EQ(corto.t - std::chrono::steady_clock::time_point{}, std::chrono::milliseconds(10));
}

TEST(LightingCore, DaliFramesOnTheWire) {
    // The lambda loads the global send buffer, adds the checksum and returns the buffer, giving
    // the exact bytes on the wire, including the leading "00" and the trailing NUL.
    auto filo = [](const QString& corpo) {
        buslink::FRAME_DA_INVIARE = corpo;
        buslink::AGGIUNGI_CHECKSUM();
        return buslink::FRAME_DA_INVIARE;
    };
    const QChar nul(0);
    EXPECT_EQ(filo(FRAME_DALI_SCANSIONE(12)), QStringLiteral("00(813FFE0FF12]") + nul);
    EXPECT_EQ(filo(FRAME_DALI_SCANSIONE(11)), QStringLiteral("00(803FFE0FF11]") + nul);
    EXPECT_EQ(filo(FRAME_DALI_CONTEGGIO()), QStringLiteral("00(534FFE00000]") + nul);
    EXPECT_EQ(filo(FRAME_DALI_LAMPADA(1, true)), QStringLiteral("00(6B3FFE021F0]") + nul);
    EXPECT_EQ(filo(FRAME_DALI_LAMPADA(1, false)), QStringLiteral("00(553FFE02100]") + nul);
    // Before AGGIUNGI_CHECKSUM, a body carries only "(" and the payload, with no checksum, prefix
    // or NUL.
    EXPECT_EQ(FRAME_DALI_LAMPADA(64, true), QStringLiteral("(3FFE060F0]"));
}

TEST(LightingCore, DaliCountReply) {
    // Builds a reply with a correct checksum, so the rejected cases below test the content rather
    // than the checksum.
    auto filo = [](const char* corpo) { return QLatin1Char('(') + buslink::CHECKSUM_DI(QString::fromLatin1(corpo)) + QString::fromLatin1(corpo); };
    struct Caso {
        QString frame;
        std::optional<int> conteggio;
    } casi[] = {
        {filo("8FFE0FE05]"), 5},
        {filo("8FFE0FE00]"), 0},
        {filo("8FFE0FEFF]"), 255},
        {filo("8FFE1FE05]"), std::nullopt},  // another module
        {filo("8FFE0FD05]"), std::nullopt},  // not a cell reply
        {filo("3FFE0FE05]"), std::nullopt},  // not kind 8
        {QStringLiteral("(008FFE0FE05]"), std::nullopt},  // garbled on the line: the checksum is wrong
        {filo("8FFE0FE05]").left(10), std::nullopt},   // cut short
        {QString(), std::nullopt},
    };
    for (const Caso& c : casi) EXPECT_EQ(CONTEGGIO_DALI(c.frame), c.conteggio) << c.frame.toStdString();
}

} // namespace
