// The command viewer's texts: mode texts, times and notes by time coding, grid lines, placing.

#include "conversions/conversions.h"
#include "service/command_viewer.h"

#include <gtest/gtest.h>

using namespace service;

namespace {

// Each case passes a mode string and the on and off thresholds to TESTO_MODO_LINK. An off
// threshold of 0 gives "Solo accende" and an on threshold of 255 gives "Solo spegne". A '1' at
// index 5 adds the "Ing. Inv.  " prefix and swaps the two. A '1' at index 7 gives the step-by-step
// text and beats compare.
TEST(CommandViewer, ModeTextOfALink) {
    // Trace for "01000000", "0", "0": the compare flag is set, but the on threshold is 0, so the
    // compare text is not used. An off threshold of 0 still gives "Solo accende".
    const struct { const char* nome; const char* modo; const char* on; const char* off; const char* testo; } casi[] = {
        {"plain on/off", "00000000", "251", "9", ""},
        {"switches on only", "00000000", "251", "0", "Solo accende"},
        {"switches off only", "00000000", "255", "9", "Solo spegne"},
        {"both", "00000000", "255", "0", "Solo accendeSolo spegne"},
        {"inverted swaps them", "00000100", "251", "0", "Ing. Inv.  Solo spegne"},
        {"inverted, on above 251", "00000100", "255", "9", "Ing. Inv.  Solo accende"},
        {"step by step", "00000001", "255", "0", "PASSO PASSO  "},
        {"inverted step by step", "00000101", "255", "0", "Ing. Inv.  PASSO PASSO  "},
        {"compare, on above 0", "01000000", "120", "0", "Compara con il valore impostato"},
        {"compare whatever else is set", "01011110", "120", "130", "Compara con il valore impostato"},
        {"compare, off above 0, on 0", "01000000", "0", "130", ""},
        {"compare, both 0 keeps the Solo text", "01000000", "0", "0", "Solo accende"},
        {"compare loses to step by step", "01000001", "120", "0", "PASSO PASSO  "},
        {"short mode string", "0", "251", "9", ""},
        {"empty thresholds read 0", "00000000", "", "", "Solo accende"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // A mode string too short to hold the flags gives no text, and empty thresholds count as
        // 0.
        EXPECT_EQ(TESTO_MODO_LINK(c.modo, c.on, c.off), QString::fromLatin1(c.testo));
    }
}

// SCOMPONI_TEMPO returns hours, minutes, seconds and tenths in that order. ESTESO counts in
// tenths: 15 gives 1 s and 5 tenths. NORMALE counts in seconds: 7530 = 2·3600 + 5·60 + 30. Any
// other coding gives all zeros.
TEST(CommandViewer, TimesBySplitCodingLeaveTheSharedStateAlone) {
    // The shared conversion globals get known values first so that the checks after the loop show
    // the split never writes them.
    conversions::MODO_TEMPI = QStringLiteral("NORMALE");
    conversions::ORE = 7;
    conversions::MINUTI = conversions::SECONDI = conversions::DECIMI = 3;
    const struct { double valore; const char* modo; TempoScomposto atteso; } casi[] = {
        {5, "ESTESO", {0, 0, 0, 5}},
        {15, "ESTESO", {0, 0, 1, 5}},
        {5, "NORMALE", {0, 0, 5, 0}},
        {7530, "NORMALE", {2, 5, 30, 0}},
        {0, "ESTESO", {0, 0, 0, 0}},
        {5, "ALTRO", {0, 0, 0, 0}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " " << c.modo);
        EXPECT_EQ(SCOMPONI_TEMPO(c.valore, QString::fromLatin1(c.modo)), c.atteso);
    }
    EXPECT_EQ(conversions::MODO_TEMPI, "NORMALE");
    EXPECT_EQ(conversions::ORE, 7);
    EXPECT_EQ(conversions::DECIMI, 3);
}

// A row of the output's commanding links with the columns the viewer reads.
std::vector<QString> riga(const char* accensione, const char* massimo, const char* spegnimento,
                          const char* modo = "00000000", const char* settimana = "00000000") {
    // The 19 columns are positional. Each column the viewer does not read stays empty, so a test
    // only sees the fields it sets.
    std::vector<QString> r(19);
    r[0] = QStringLiteral("Pulsante ingresso");
    r[2] = QStringLiteral("N");
    r[3] = QStringLiteral("251");
    r[4] = QStringLiteral("9");
    r[5] = QString::fromLatin1(accensione);
    r[6] = QString::fromLatin1(massimo);
    r[7] = QString::fromLatin1(spegnimento);
    r[8] = QString::fromLatin1(modo);
    r[11] = QStringLiteral("0B0175/3");
    r[16] = QStringLiteral("Evento di flag ");
    r[17] = QString::fromLatin1(settimana);
    return r;
}

// Under ESTESO the retrigger notes come from the week string: character 0 for the maximum time, 1
// for switch-on and 2 for switch-off. Under NORMALE they come from the mode string instead.
TEST(CommandViewer, TimesAndRetriggerNotes) {
    const struct {
        const char* nome;
        std::vector<QString> riga;
        const char* modoTempi;
        // In atteso the times and notes run in this order: switch-on, maximum, switch-off.
        TempiLink atteso;
    } casi[] = {
        {"new generation: tenths, note from the week string", riga("0", "5", "0", "00000000", "10000000"), "ESTESO",
         {"", "", "0,5''", "t  ric", "", ""}},
        {"older output: seconds, note from the mode string", riga("0", "5", "0", "00000010", "10000000"), "NORMALE",
         {"", "", "5,0''", "t  ric", "", ""}},
        {"older output, not retriggerable", riga("0", "5", "0", "00000000", "11100000"), "NORMALE",
         {"", "", "5,0''", "t non r", "", ""}},
        {"each extended time its own character", riga("300", "5", "40000", "00000010", "01000000"), "ESTESO",
         {"1' 10,5''", "t  ric", "0,5''", "t non r", "129h  35' 17''", "t non r"}},
        {"hours, minutes, seconds", riga("7530", "90", "0"), "NORMALE",
         {"2h  5' 30''", "t non r", "1' 30,0''", "t non r", "", ""}},
        {"zero seconds and some tenths", riga("3", "0", "0"), "ESTESO", {"0,3''", "t non r", "", "", "", ""}},
        {"unknown coding splits nothing", riga("5", "0", "0"), "", {"0,0''", "t non r", "", "", "", ""}},
    };
    // A zero time gives an empty text and no note. Under an unknown coding a nonzero time still
    // prints as "0,0''" with a note.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const TempiLink t = FORMATTA_TEMPI_LINK(c.riga, QString::fromLatin1(c.modoTempi));
        EXPECT_EQ(t.accensione, c.atteso.accensione);
        EXPECT_EQ(t.notaAccensione, c.atteso.notaAccensione);
        EXPECT_EQ(t.massimo, c.atteso.massimo);
        EXPECT_EQ(t.notaMassimo, c.atteso.notaMassimo);
        EXPECT_EQ(t.spegnimento, c.atteso.spegnimento);
        EXPECT_EQ(t.notaSpegnimento, c.atteso.notaSpegnimento);
    }
}

TEST(CommandViewer, GridLineColumns) {
    // Field 11 of the row, the sending point, lands in grid column 1. The mode text goes after
    // field 16 in column 3, and the thresholds from fields 3 and 4 fill columns 10 and 11.
    const QStringList linea = RIGA_GRIGLIA_COMANDI(riga("0", "5", "0", "00011000", "10000000"), "ESTESO");
    const QStringList atteso{"Pulsante ingresso", "0B0175/3", "N", "Evento di flag ", "", "", "0,5''", "t  ric", "",
                             "", "251", "9", "SI", "SI", "", "", ""};
    EXPECT_EQ(linea, atteso);
    // The mode "00010000" sets only one of the two event flags, so column 13 stays empty.
    EXPECT_EQ(RIGA_GRIGLIA_COMANDI(riga("0", "0", "0", "00010000"), "NORMALE").at(13), "");
    // Even an empty row yields the full column count, so the grid never gets a short line.
    EXPECT_EQ(RIGA_GRIGLIA_COMANDI({}, "NORMALE").size(), kColonneGriglia);
    EXPECT_EQ(INTESTAZIONI_GRIGLIA_COMANDI()[0], "    Comandato da   ");
    EXPECT_EQ(INTESTAZIONI_GRIGLIA_COMANDI()[13], " Evento off");
    EXPECT_EQ(LARGHEZZE_GRIGLIA_COMANDI()[3], 2600);
}

// Lamps 9 to 16 map to relays /1 to /8 and lamps 17 to 32 map to flags /9 to /24. In each case the
// receiver number is the lamp index minus 8.
TEST(CommandViewer, ReceivingPointAndCodingOfALamp) {
    EXPECT_EQ(RICEVENTE_DELLA_SPIA("0B0175", 9), "0B0175/1");
    EXPECT_EQ(RICEVENTE_DELLA_SPIA("0B0175", 16), "0B0175/8");
    EXPECT_EQ(RICEVENTE_DELLA_SPIA("0B0175", 17), "0B0175/9");
    EXPECT_EQ(RICEVENTE_DELLA_SPIA("0B0175", 32), "0B0175/24");
    // Only the option "N" selects the tenths coding; an empty option or any other letter falls
    // back to NORMALE.
    EXPECT_EQ(MODO_TEMPI_DEL_PUNTO("N"), "ESTESO");
    EXPECT_EQ(MODO_TEMPI_DEL_PUNTO(""), "NORMALE");
    EXPECT_EQ(MODO_TEMPI_DEL_PUNTO("V"), "NORMALE");
}

// The arguments are the table top, the table height and the row's offset. A row in the upper half
// places the viewer 250 below the row, and a lower row places it 2200 above.
TEST(CommandViewer, PanelOpensBelowUpperRowsAndAboveLowerOnes) {
    // A table 7500 high at top 1000: rows up to 3750 open below, later ones above.
    EXPECT_EQ(ALTO_VISORE_COMANDI(1000, 7500, 60), 1000 + 60 + 250);
    EXPECT_EQ(ALTO_VISORE_COMANDI(1000, 7500, 3750), 1000 + 3750 + 250);
    EXPECT_EQ(ALTO_VISORE_COMANDI(1000, 7500, 3960), 1000 + 3960 - 2200);
    // With an odd height of 7501, row 3750 still counts as upper half and opens below.
    EXPECT_EQ(ALTO_VISORE_COMANDI(1000, 7501, 3750), 1000 + 3750 + 250);
}

} // namespace
