/*
 * Pins down how each writer builds a link's mode string and how BYTE_FLAG packs it, then how the
 * week-field, command-code, colour-list and reader helpers treat each character. The string holds
 * eight flag characters, then the way digit and, for dimmers, an optional letter. BYTE_FLAG reads
 * the first eight characters as bits, most significant first, and prints them as two hex digits,
 * so "000110001" gives 00011000, hex 18. Every row is checked with EXPECT, so one failing writer
 * does not hide the others.
 */
#include "linkeditor/mode_encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;

// A default StatoModo counts as retriggerable, which the older writer marks in character 7 ("old,
// shown afresh" gives 000000103), so the flag is cleared here to start from nothing ticked.
StatoModo niente() {
    StatoModo s;
    s.ricaricabile = false;
    return s;
}

TEST(ModeEncoding, EveryWriterBuildsItsStringAndFlagByte) {
    StatoModo eventi = niente();
    eventi.eventoSuOff = eventi.eventoSuOn = true;
    StatoModo invertitoPasso = niente();
    invertitoPasso.invertito = invertitoPasso.passoPasso = true;
    StatoModo analogico = niente();
    analogico.tipologiaTrasmittente = QStringLiteral("A");
    // Copied from analogico so the two old-module cases differ only by the variator box: with it
    // character 2 is set and character 3 is not, 010000003 against 001000001.
    StatoModo analogicoVariatore = analogico;
    analogicoVariatore.settaVariatore = true;
    StatoModo kindK = niente();
    kindK.tipologiaTrasmittente = QStringLiteral("K");
    StatoModo kindMinuscolo = niente();
    kindMinuscolo.tipologiaTrasmittente = QStringLiteral("a");
    StatoModo fresco;  // a way shown afresh: the retrigger rows read "T Ricaricabile"
    StatoModo condizioni = niente();
    condizioni.condizioniSeAttive = true;
    condizioni.variaColori = true;
    StatoModo tutto;
    tutto.condizioniSeAttive = tutto.variaColori = tutto.eventoSuOff = tutto.eventoSuOn = true;
    tutto.invertito = tutto.passoPasso = true;
    tutto.tipologiaTrasmittente = QStringLiteral("V");

    struct Caso {
        const char* writer;
        QString modo;
        const char* expected;
        const char* byte;
    };
    // New modules keep characters 3 and 7 at 0 even for an analog or retriggerable state; old ones
    // set character 3 for kinds A and K but not lowercase a. For messages the three booleans fill
    // characters 1 to 3, the first-entry flag sets character 4 for 2E and 04 but not 1E, and only
    // the given string's last character is kept. MODO_DA_CANALE copies characters 4 and 5 from the
    // slot, a missing one counting as 0.
    const Caso casi[] = {
        // newer modules: no analog flag, no retrigger flag, optional dimmer way letter
        {"new, third way, nothing ticked", MODO_MODULO_NUOVO(niente(), QStringLiteral("3"), {}), "000000003", "00"},
        {"new, dimmer way B", MODO_MODULO_NUOVO(niente(), QStringLiteral("3"), QStringLiteral("B")), "000000003B", "00"},
        {"new, both event boxes", MODO_MODULO_NUOVO(eventi, QStringLiteral("1"), {}), "000110001", "18"},
        {"new, inverted step by step", MODO_MODULO_NUOVO(invertitoPasso, QStringLiteral("2"), {}), "000001012", "05"},
        {"new, analog command point", MODO_MODULO_NUOVO(analogico, QStringLiteral("1"), {}), "000000001", "00"},
        {"new, retriggerable rows", MODO_MODULO_NUOVO(fresco, QStringLiteral("4"), {}), "000000004", "00"},
        {"new, everything", MODO_MODULO_NUOVO(tutto, QStringLiteral("7"), QStringLiteral("C")), "110111017C", "DD"},
        // older modules
        {"old, shown afresh", MODO_MODULO_VECCHIO(fresco, QStringLiteral("3")), "000000103", "02"},
        {"old, analog kind A", MODO_MODULO_VECCHIO(analogico, QStringLiteral("1")), "001000001", "20"},
        {"old, kind K", MODO_MODULO_VECCHIO(kindK, QStringLiteral("1")), "001000001", "20"},
        {"old, kind a is not analog", MODO_MODULO_VECCHIO(kindMinuscolo, QStringLiteral("1")), "000000001", "00"},
        {"old, analog but sets a variator", MODO_MODULO_VECCHIO(analogicoVariatore, QStringLiteral("3")), "010000003", "40"},
        {"old, conditions and colours", MODO_MODULO_VECCHIO(condizioni, QStringLiteral("2")), "110000002", "C0"},
        {"old, everything", MODO_MODULO_VECCHIO(tutto, QStringLiteral("8")), "111111118", "FF"},
        // message links: flags from the way flags only, mode character kept
        {"message 2E, first entry", MODO_MESSAGGI(QStringLiteral("110110115"), false, false, false, QStringLiteral("2E"), true),
         "000100005", "10"},
        {"message 04, first entry", MODO_MESSAGGI(QStringLiteral("000000002"), true, false, true, QStringLiteral("04"), true),
         "101100002", "B0"},
        {"message 1E, first entry ignored", MODO_MESSAGGI(QStringLiteral("000000003"), false, true, false, QStringLiteral("1E"), true),
         "010000003", "40"},
        {"message 3E", MODO_MESSAGGI(QStringLiteral("000000006"), true, true, true, QStringLiteral("3E"), false), "111000006", "E0"},
        // dimmer and RGB groups: characters 4 and 5 from the colour list's mode slot
        {"dimmer group", MODO_DA_CANALE(QStringLiteral("100000001"), QStringLiteral("00011000")), "100110001", "98"},
        {"dimmer group clears", MODO_DA_CANALE(QStringLiteral("000110002A"), QStringLiteral("00000000")), "000000002A", "00"},
        {"dimmer group, short slot", MODO_DA_CANALE(QStringLiteral("000000001"), QStringLiteral("0001")), "000100001", "10"},
        // comparator rows
        {"comparator first row", MODO_PRIMO_COMPARATORE(QStringLiteral("000000102")), "010000102", "42"},
        {"comparator second row", QString::fromLatin1(MODO_SECONDO_COMPARATORE), "01000000R", "40"},
        // infrared, ambient light, reset
        {"infrared", MODO_INFRAROSSO(QStringLiteral("2")), "000000002", "00"},
        {"ambient light", MODO_REGOLAZIONE_LUCE(QStringLiteral("00000000")), "00000001", "01"},
        {"reset record", QString::fromLatin1(MODO_AZZERATO), "000000000", "00"},
        // a short stored string: missing characters count as "0"
        {"short string", QStringLiteral("1"), "1", "80"},
        {"short string, flag set", IMPOSTA_CARATTERE_MODO(QStringLiteral("11"), 5, QLatin1Char('1')), "11001", "C8"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(c.modo, QLatin1String(c.expected)) << c.writer;
        // Short strings are padded with "0" before packing: "1" reads as 10000000, hex 80, and
        // IMPOSTA_CARATTERE_MODO pads "11" to reach its fifth character, giving 11001 and C8.
        EXPECT_EQ(BYTE_FLAG(c.modo), QLatin1String(c.byte)) << c.writer;
    }
}

// The three retrigger marks go into the first three characters of the week field and the rest is
// kept; I_VIRT is left untouched while V_VIRT_INTERNO is written, and an empty field is not
// padded, so RELE with marks 1, 1, 0 gives just "110".
TEST(ModeEncoding, RetriggerAndBlinkMarksGoToTheWeekField) {
    struct Caso {
        QString settimana;
        const char* tipo;
        bool r0, r1, r2;
        const char* expected;
    };
    const Caso casi[] = {
        {QStringLiteral("00000000"), "RELE", true, false, true, "10100000"},
        {QStringLiteral("11100101"), "DIMMER", false, false, false, "00000101"},
        {QStringLiteral("00000011"), "I_VIRT", true, true, true, "00000011"},  // virtual input: untouched
        {QStringLiteral("00000011"), "V_VIRT_INTERNO", true, true, true, "11100011"},
        {QString(), "RELE", true, true, false, "110"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(SETTIMANA_RICARICHE(c.settimana, QLatin1String(c.tipo), c.r0, c.r1, c.r2), QLatin1String(c.expected))
            << c.tipo << " " << c.settimana.toStdString();

    // For a RELE output only the first character is set or cleared; a SPIA output's field stays as
    // it was even when asked to blink.
    EXPECT_EQ(SETTIMANA_LAMPEGGIO(QStringLiteral("00000000"), QStringLiteral("RELE"), true), QStringLiteral("10000000"));
    EXPECT_EQ(SETTIMANA_LAMPEGGIO(QStringLiteral("10000000"), QStringLiteral("RELE"), false), QStringLiteral("00000000"));
    EXPECT_EQ(SETTIMANA_LAMPEGGIO(QStringLiteral("00000000"), QStringLiteral("SPIA"), true), QStringLiteral("00000000"));
}

// GIORNO_DEL_MODO turns the saving kind into a three-digit code and a non-empty variator code
// replaces it whatever the kind (ANALgen with 008 gives 008). Empty or unknown kinds give 000, and
// the match is case-sensitive: "anal" is not ANALgen.
TEST(ModeEncoding, CommandCodesAndColourListOfEachGroup) {
    struct Giorno {
        const char* salvataggio;
        const char* variatore;
        const char* expected;
    };
    const Giorno giorni[] = {
        {"NORM", "", "000"},        {"", "", "000"},           {"ANALgen", "", "001"}, {"ANALscala", "", "001"},
        {"COMP", "", "003"},        {"STIMOLO", "", "005"},    {"STIMOLO_IMPOSTAZIONE", "", "005"},
        {"ANALgen", "008", "008"},  {"COMP", "002", "002"},    {"NORM", "007", "007"}, {"anal", "", "000"},
    };
    for (const Giorno& g : giorni)
        EXPECT_EQ(GIORNO_DEL_MODO(QLatin1String(g.salvataggio), QLatin1String(g.variatore)), QLatin1String(g.expected))
            << g.salvataggio << "/" << g.variatore;
    EXPECT_STREQ(GIORNO_PRIMO_COMPARATORE, "004");
    EXPECT_STREQ(GIORNO_COMPARATORE, "003");

    // Groups 3 and 4 give list 1 whatever the output; group 1 maps outputs 1 to 3 to lists 1 to 3,
    // while output 4, an empty output or group 0 give 0.
    struct Canale {
        int gruppo;
        const char* uscita;
        int lista;
    };
    const Canale canali[] = {{3, "5", 1}, {4, "2", 1}, {1, "1", 1}, {1, "2", 2}, {1, "3", 3},
                             {1, "4", 0}, {1, "", 0},  {0, "1", 0}};
    for (const Canale& c : canali)
        EXPECT_EQ(CANALE_DEL_GRUPPO(c.gruppo, QLatin1String(c.uscita)), c.lista) << c.gruppo << " out " << c.uscita;
}

// Each reader looks at one position: 1 conditions, 4 event on off, 5 event on on, 7 retrigger, 9
// the way digit, 10 the dimmer letter, and an R in place 9 marks the comparator's second row.
TEST(ModeEncoding, ReadersTakeEachCharacterOnItsOwn) {
    struct Caso {
        const char* modo;
        int via;
        const char* lettera;
        bool condizioni, off, on, eventi, ricarica, secondo;
    };
    // B and E are taken as letters, F and lowercase b read as none; a non-digit ninth character, a
    // short string or an empty one all give way 0, and EVENTI_PRESENTI holds when either event
    // character is set.
    const Caso casi[] = {
        {"000000003", 3, "", false, false, false, false, false, false},
        {"000000003B", 3, "B", false, false, false, false, false, false},
        {"000000003F", 3, "", false, false, false, false, false, false},
        {"000000003b", 3, "", false, false, false, false, false, false},
        {"100100107", 7, "", true, true, false, true, true, false},
        {"000010009E", 9, "E", false, false, true, true, false, false},
        {"01000000R", 0, "", false, false, false, false, false, true},
        {"01000000U", 0, "", false, false, false, false, false, false},
        {"000000000", 0, "", false, false, false, false, false, false},
        {"00011", 0, "", false, true, true, true, false, false},
        {"", 0, "", false, false, false, false, false, false},
    };
    for (const Caso& c : casi) {
        const QString m = QLatin1String(c.modo);
        EXPECT_EQ(NUMERO_VIA(m), c.via) << c.modo;
        EXPECT_EQ(LETTERA_VARIATORE(m), QLatin1String(c.lettera)) << c.modo;
        EXPECT_EQ(CONDIZIONI_ATTIVE(m), c.condizioni) << c.modo;
        EXPECT_EQ(EVENTO_SU_OFF(m), c.off) << c.modo;
        EXPECT_EQ(EVENTO_SU_ON(m), c.on) << c.modo;
        EXPECT_EQ(EVENTI_PRESENTI(m), c.eventi) << c.modo;
        EXPECT_EQ(TEMPO_RICARICABILE(m), c.ricarica) << c.modo;
        EXPECT_EQ(SECONDO_DI_COMPARATORE(m), c.secondo) << c.modo;
    }
}

} // namespace
