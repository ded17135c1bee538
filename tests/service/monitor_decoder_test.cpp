// The bus monitor's reading of one frame: columns, history, bar, spoken text and silence.

#include "service/monitor_decoder.h"
#include "store/texts.h"

#include <QLocale>
#include <gtest/gtest.h>

using service::DECODIFICA_MONITOR_BUS;
using service::FiltriMonitor;
using service::RigaMonitor;
using service::VociMonitor;
using Esito = RigaMonitor::Esito;

namespace {

// Cucina holds a button, a held button, sensors and a nameless input; 0D01 is in the project
// twice, under two types.
links::TabellaModuli progetto() {
    // Builds the module table the decoder reads. Modules 1 to 4 keep their code in field 0 of slot
    // 0 and their name in slot 1. Module 0's slot 0 holds 4, the number of module rows filled; the
    // panel test does the same with 2.
    links::TabellaModuli t;
    struct Punto { int modulo, punto; const char* nome; const char* tipo; };
    // The first four characters of each code are the sender address that frames carry, so the
    // third and fourth entries both answer to 0D01. The cases expect the later one, Seconda, to
    // name that sender.
    const char* codici[] = {"0B0175", "0C0111", "0D0111", "0D0175"};
    const char* nomi[] = {"Cucina", "Bagno", "Prima", "Seconda"};
    t.set(0, 0, 0, QStringLiteral("4"));
    for (int m = 1; m <= 4; ++m) {
        t.set(m, 0, 0, QString::fromLatin1(codici[m - 1]));
        t.set(m, 1, 0, QString::fromLatin1(nomi[m - 1]));
    }
    // A point with an empty type still gets an event description: point 9 reads "EVENTO
    // Lampadario". Point 1's empty name still keeps the "PULSANTE" prefix.
    const Punto punti[] = {{1, 1, "", "P"},       {1, 2, "Tasto", "T"},    {1, 3, "Sonda", "J"},
                           {1, 4, "Umido", "U"},  {1, 5, "Luce", "P"},     {1, 6, "Esterna", "W"},
                           {1, 7, "Muro", "I"},   {1, 8, "Forno", "X"},    {1, 9, "Lampadario", ""},
                           {1, 17, "Notte", ""},  {3, 1, "Uno", "P"},      {4, 1, "Due", "B"}};
    for (const Punto& p : punti) {
        // Point n sits at slot n + 5, with its name in field 0 and its one-letter type in field 1.
        // For example, Luce, point 5, lands in slot 10, the same slot the panel test fills by
        // hand.
        t.set(p.modulo, p.punto + 5, 0, QString::fromUtf8(p.nome));
        t.set(p.modulo, p.punto + 5, 1, QString::fromLatin1(p.tipo));
    }
    return t;
}

// The two characters after the bracket are where received frames keep the checksum, and the
// decoder reads past them. For example, evento("0B01", "05", "FB") gives "(5A80B0105FB)", 13
// characters: the kind 8 at index 3, the sender at 4..7, the input byte at 8..9 and the value byte
// at 10..11.
QString evento(const char* mittente, const char* n1, const char* n2) {
    return QStringLiteral("(5A8") + QLatin1String(mittente) + QLatin1String(n1) + QLatin1String(n2) + QLatin1Char(')');
}

// The boxes in column order are sender address, module name, input number, point description and
// value. A ticked box only adds its part to the spoken text; the five columns are filled even when
// no box is ticked.
constexpr VociMonitor kTutte{true, true, true, true, true};
constexpr VociMonitor kNessuna{false, false, false, false, false};

class MonitorDecoder : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected columns and spoken text are the Italian ones, so the Italian texts are
        // loaded before every case.
        store::ITALIANO();
        // Temperatures follow the system's decimal separator: pin an Italian one.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    // Puts the C locale back, so the Italian decimal comma pinned in SetUp does not leak into
    // other tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    links::TabellaModuli moduli = progetto();
};

TEST_F(MonitorDecoder, EventLinesNameTheSenderAndPointAndSayWhatTheBoxesAsk) {
    struct Caso {
        const char* nome;
        QString frame;
        VociMonitor voci;
        std::array<QString, 5> colonne;
        QString dire;
        bool parla;
    };
    // The hex bytes trace to the expected numbers. FB is 251, spoken as PREMUTO; 09 is 9, spoken
    // as RILASCIATO, but only while the value box is ticked. The sensor rows fit (value − 49) ×
    // 0.25 for room sensors and the temperature reference, × 0.5 for industrial sensors and × 1
    // for extended ones. For example, 00 gives (0 − 49) × 0.25 = −12.25, 50 hex (80) gives 15.5,
    // FF gives 206, and FB at 0D01 gives 50.5. Humidity is held between 10 and 95.
    const Caso casi[] = {
        {"button pressed, every box", evento("0B01", "05", "FB"), kTutte,
         {"0B01", "Cucina", "5", "PULSANTE Luce . ", "251"},
         "Mittente, 0 B 0 1, Cucina. Ingresso, 5, PULSANTE Luce . , PREMUTO", true},
        {"released, value box off: silent", evento("0B01", "05", "09"), {true, true, true, true, false},
         {"0B01", "Cucina", "5", "PULSANTE Luce . ", "9"},
         "Mittente, 0 B 0 1, Cucina. Ingresso, 5, PULSANTE Luce . ", false},
        {"released, value box on", evento("0B01", "05", "09"), kTutte,
         {"0B01", "Cucina", "5", "PULSANTE Luce . ", "9"},
         "Mittente, 0 B 0 1, Cucina. Ingresso, 5, PULSANTE Luce . , RILASCIATO", true},
        {"relay event speaks even at 9", evento("0B01", "11", "09"), {false, false, true, true, false},
         {"0B01", "Cucina", "17", "EVENTO Lampadario. ", "9"},
         "Ingresso, EVENTO di relé, 1, EVENTO Lampadario. ", true},
        {"flag event names point a + 8", evento("0B01", "85", "FB"), {false, false, true, false, true},
         {"0B01", "Cucina", "133", "EVENTO Notte. ", "251"}, "Ingresso, EVENTO, di,, FLAG, 9. , PREMUTO", true},
        {"dimmer event", evento("0B01", "95", "20"), {false, false, true, false, false},
         {"0B01", "Cucina", "149", "EVENTO . ", "32"}, "Ingresso, VARIATORE , 25. ", true},
        {"logic group keeps a bare point text", evento("0B01", "1A", "FB"), {false, false, true, true, false},
         {"0B01", "Cucina", "26", ". ", "251"}, "Ingresso, 26, . ", true},
        {"PID function", evento("0B01", "A0", "40"), {false, false, false, false, true},
         {"0B01", "Cucina", "160", ". ", "64"}, "VALORE, 64", true},
        {"held input of a T point", evento("0B01", "0A", "FB"), {false, false, false, true, false},
         {"0B01", "Cucina", "10", "TENUTO Tasto . ", "251"}, "Ingresso, , TENUTO Tasto . ", true},
        {"pressed input of a T point", evento("0B01", "02", "FB"), {false, false, false, true, false},
         {"0B01", "Cucina", "2", "PULSANTE Tasto . ", "251"}, "Ingresso, , PULSANTE Tasto . ", true},
        {"switch", evento("0B01", "07", "FB"), kNessuna,
         {"0B01", "Cucina", "7", "INTERUTTORE Muro . ", "251"}, "", true},
        {"nameless input keeps its prefix", evento("0B01", "01", "FB"), {false, false, false, true, false},
         {"0B01", "Cucina", "1", "PULSANTE  . ", "251"}, "Ingresso, , PULSANTE  . ", true},
        {"room sensor at 49 reads 0", evento("0B01", "03", "31"), {false, false, false, false, true},
         {"0B01", "Cucina", "3", "Sensore  Ambientale Sonda . ", "0"}, "TEMPERATURA, , 0 °", true},
        {"room sensor at 0, decimal comma", evento("0B01", "03", "00"), {false, false, false, false, true},
         {"0B01", "Cucina", "3", "Sensore  Ambientale Sonda . ", "-12,25"}, "TEMPERATURA, , -12,25 °", true},
        {"industrial sensor halves", evento("0B01", "06", "50"), kNessuna,
         {"0B01", "Cucina", "6", "Sensore  Industriale Esterna . ", "15,5"}, "", true},
        {"extended sensor whole degrees", evento("0B01", "08", "FF"), kNessuna,
         {"0B01", "Cucina", "8", "Sensore  Esteso Forno . ", "206"}, "", true},
        {"temperature reference; sensor at 9 is no release", evento("0D01", "01", "09"), kNessuna,
         {"0D01", "Seconda", "1", "Riferimento di temperatura Due . ", "-10"}, "", true},
        {"humidity raised to 10", evento("0B01", "04", "28"), {false, false, false, false, true},
         {"0B01", "Cucina", "4", "UmiditàUmido . ", "10"}, "UMIDITA', 10%", true},
        {"humidity rounded down", evento("0B01", "04", "80"), kNessuna,
         {"0B01", "Cucina", "4", "UmiditàUmido . ", "56"}, "", true},
        {"humidity lowered to 95", evento("0B01", "04", "FF"), kNessuna,
         {"0B01", "Cucina", "4", "UmiditàUmido . ", "95"}, "", true},
        {"unknown sender still gives a line", evento("0E01", "05", "FB"), kTutte,
         {"0E01", "", "5", " . ", "251"}, "Mittente, 0 E 0 1, Ingresso, 5,  . , PREMUTO", true},
        {"sender twice: the later entry names it", evento("0D01", "01", "FB"), {true, true, false, false, false},
         {"0D01", "Seconda", "1", "Riferimento di temperatura Due . ", "50,5"}, "Mittente, 0 D 0 1, Seconda. ", true},
        {"description box alone", evento("0C01", "05", "FB"), {false, true, false, false, false},
         {"0C01", "Bagno", "5", " . ", "251"}, "Mittente, , Bagno. ", true},
    };
    // parla is false only in the row for a release with the value box unticked. Rows with every
    // box unticked still have parla true and an empty text.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each frame is decoded unpaused, with default-constructed filters, the case's boxes and
        // the fixture's table.
        const RigaMonitor r = DECODIFICA_MONITOR_BUS(c.frame, false, {}, c.voci, moduli);
        // A failed ASSERT returns from the whole test, so the remaining cases are not run once one
        // frame yields no line.
        ASSERT_EQ(r.esito, Esito::Riga);
        EXPECT_EQ(r.colonne, c.colonne);
        EXPECT_EQ(r.testoDaDire, c.dire);
        EXPECT_EQ(r.parla, c.parla);
        // The history line is "8", then the sender, the input byte and the value byte, each two
        // spaces apart, as in "8  0B01  05  FB".
        EXPECT_EQ(r.storia, QStringLiteral("8  ") + c.frame.mid(4, 4) + "  " + c.frame.mid(8, 2) + "  " + c.frame.mid(10, 2));
        // The bar width is the value byte times 52: FB gives 251 × 52 = 13052, and 09 gives 9 × 52
        // = 468.
        EXPECT_EQ(r.larghezzaBarra, c.frame.mid(10, 2).toInt(nullptr, 16) * 52);
    }
}

TEST_F(MonitorDecoder, OtherFramesPauseAndFiltersDropOrOnlyMoveTheBar) {
    struct Caso {
        const char* nome;
        QString frame;
        bool inPausa;
        FiltriMonitor filtri;
        Esito esito;
    };
    // The filter fields in order are sender box ticked, sender text, input box ticked and input
    // text. This filter lets only sender 0B01 through.
    const FiltriMonitor mittente0B01{true, "0B01", false, {}};
    // Dropped: kind 8 replies whose input byte is FF, FE or FC, frames of kind C, and frames one
    // character short or long. Input codes 0, 25, 34 and 200 give no line and only move the bar.
    // The sender filter must equal the text exactly, so "0B0" and "0b01" drop a 0B01 frame. The
    // input filter compares numbers, so "05" matches input 5 and an empty one matches nothing. A
    // sender the filter rejects is dropped even with code 34, so filtering comes before the bar.
    const Caso casi[] = {
        {"event passes", evento("0B01", "05", "FB"), false, {}, Esito::Riga},
        {"paused", evento("0B01", "05", "FB"), true, {}, Esito::Scartata},
        {"identify reply", evento("0B01", "FF", "75"), false, {}, Esito::Scartata},
        {"EEPROM read reply", evento("0B01", "FE", "12"), false, {}, Esito::Scartata},
        {"FC reply", evento("0B01", "FC", "12"), false, {}, Esito::Scartata},
        {"state reply kind", "(5AC0B0105FB)", false, {}, Esito::Scartata},
        {"one character short", "(5A80B0105FB", false, {}, Esito::Scartata},
        {"one character long", "(5A80B0105FB)0", false, {}, Esito::Scartata},
        {"short message", "(5A0B01FB}", false, {}, Esito::Scartata},
        {"empty", "", false, {}, Esito::Scartata},
        {"code 34 only moves the bar", evento("0B01", "22", "10"), false, {}, Esito::SoloBarra},
        {"code 200 only moves the bar", evento("0B01", "C8", "10"), false, {}, Esito::SoloBarra},
        {"code 25", evento("0B01", "19", "10"), false, {}, Esito::SoloBarra},
        {"code 0", evento("0B01", "00", "10"), false, {}, Esito::SoloBarra},
        {"sender filter matches", evento("0B01", "05", "FB"), false, mittente0B01, Esito::Riga},
        {"sender filter, other sender", evento("0C01", "05", "FB"), false, mittente0B01, Esito::Scartata},
        {"sender filter of 3 characters", evento("0B01", "05", "FB"), false, {true, "0B0", false, {}}, Esito::Scartata},
        {"sender filter in lower case", evento("0B01", "05", "FB"), false, {true, "0b01", false, {}}, Esito::Scartata},
        {"filtered-out sender keeps the bar still", evento("0C01", "22", "10"), false, mittente0B01, Esito::Scartata},
        {"input filter matches", evento("0B01", "05", "FB"), false, {false, {}, true, "5"}, Esito::Riga},
        {"input filter with a leading zero", evento("0B01", "05", "FB"), false, {false, {}, true, "05"}, Esito::Riga},
        {"input filter, other input", evento("0B01", "06", "FB"), false, {false, {}, true, "5"}, Esito::Scartata},
        {"empty input filter matches nothing", evento("0B01", "05", "FB"), false, {false, {}, true, ""}, Esito::Scartata},
        {"both filters", evento("0B01", "05", "FB"), false, {true, "0B01", true, "5"}, Esito::Riga},
        {"filter boxes ignored while unticked", evento("0B01", "05", "FB"), false, {false, "0C01", false, ""}, Esito::Riga},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every box is ticked, so any silence here comes from the outcome and not from the boxes.
        const RigaMonitor r = DECODIFICA_MONITOR_BUS(c.frame, c.inPausa, c.filtri, kTutte, moduli);
        EXPECT_EQ(r.esito, c.esito);
        // A dropped frame leaves nothing behind: no bar width, no history line and no speech.
        if (r.esito == Esito::Scartata) {
            EXPECT_EQ(r.larghezzaBarra, 0);
            EXPECT_TRUE(r.storia.isEmpty());
            EXPECT_FALSE(r.parla);
        }
        if (r.esito == Esito::SoloBarra) {
            // Bar-only frames still size the bar from the value byte: 10 hex is 16, so 16 × 52 =
            // 832.
            EXPECT_EQ(r.larghezzaBarra, 16 * 52);
            EXPECT_TRUE(r.storia.isEmpty());
            EXPECT_TRUE(r.testoDaDire.isEmpty());
            EXPECT_FALSE(r.parla);
        }
    }
}

TEST_F(MonitorDecoder, TemperaturesFollowTheSystemDecimalSeparator) {
    // Under the C locale, the same −12.25 from value 00 is written with a point. TearDown restores
    // the C locale in any case.
    QLocale::setDefault(QLocale::c());
    const RigaMonitor r = DECODIFICA_MONITOR_BUS(evento("0B01", "03", "00"), false, {}, kTutte, moduli);
    EXPECT_EQ(r.colonne[4], "-12.25");
}

} // namespace
