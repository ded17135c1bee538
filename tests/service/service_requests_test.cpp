// The analysis decoder, the frames the service panels build from typed boxes, the EEPROM reply
// and the full reading's memory, the energy figures: tables, no widgets.

#include "service/service_analysis.h"
#include "service/service_eeprom.h"
#include "service/service_requests.h"

#include <QStringList>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

using namespace service;
using Errore = RichiestaBus::Errore;

namespace {

// Received frames as the receive path keeps them: "(", two checksum characters, the kind,
// the sender, then the bytes and the closing character.
QString ricevuta(const char* tipo, const char* mittente, const char* dati) {
    // For example, ricevuta("C", "2B2A", "0102030405060708" "05") has 3 + 1 + 4 + 18 + 1 = 27
    // characters. The checksum places hold "00".
    return QStringLiteral("(00") + QLatin1String(tipo) + QLatin1String(mittente) + QLatin1String(dati) +
           QStringLiteral("]");
}

QStringList frames(const std::vector<RichiestaAnalisi>& r) {
    QStringList l;
    // Each request is reduced to "step kind cell": the kind is character 1, and the cell is the
    // two characters at 6 and 7 that follow the four-character module. Step 1's "(B2B2A00]"
    // therefore reads "1 B00".
    for (const RichiestaAnalisi& x : r) l << QString::number(x.passo) + QLatin1Char(' ') + x.frame.mid(1, 1) + x.frame.mid(6, 2);
    return l;
}

} // namespace

TEST(AnalysisRequests, SeriesOrderAndSteps) {
    // The series check ignores letter case, since "0b" is old, and treats an empty type as not
    // compatible.
    EXPECT_EQ(SERIE_DEL_TIPO("0b"), Serie::Vecchio);
    EXPECT_EQ(SERIE_DEL_TIPO("7B"), Serie::Nuovo);
    EXPECT_EQ(SERIE_DEL_TIPO(""), Serie::NonCompatibile);
    EXPECT_EQ(SERIE_DEL_TIPO("2A"), Serie::NonCompatibile);

    struct Caso {
        Serie serie;
        bool flag, logica;
        QStringList atteso;
    };
    // The new series asks for steps 1 and 2, then two cell reads for each of steps 5 to 8, and
    // closes with B04 at step 9. The old series reads the flags through cells A1 and A2 (steps 3
    // and 4) and its logic through cells 86 to 97 in steps 5 to 7. A false flag or logic argument
    // drops those requests, and a series that is not compatible asks for nothing.
    const Caso casi[] = {
        {Serie::Nuovo, true, true,
         {"1 B00", "2 B01", "5 486", "5 487", "6 496", "6 497", "7 4A6", "7 4A7", "8 4B6", "8 4B7", "9 B04"}},
        {Serie::Vecchio, true, true,
         {"1 B00", "3 4A1", "4 4A2", "5 486", "5 487", "6 48E", "6 48F", "7 496", "7 497"}},
        {Serie::Nuovo, false, false, {"1 B00"}},
        {Serie::Vecchio, false, true, {"1 B00", "5 486", "5 487", "6 48E", "6 48F", "7 496", "7 497"}},
        {Serie::Nuovo, true, false, {"1 B00", "2 B01"}},
        {Serie::NonCompatibile, true, true, {}},
    };
    for (const Caso& c : casi) {
        const auto r = RICHIESTE_ANALISI(c.serie, "2B2A", c.flag, c.logica);
        EXPECT_EQ(frames(r), c.atteso) << static_cast<int>(c.serie) << c.flag << c.logica;
        // Only the new series' closing logic-output request goes without its wait.
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_EQ(r[i].attesa, !(c.serie == Serie::Nuovo && c.logica && i + 1 == r.size()));
    }
    // The state request is "(B" + module + "00]", identify is "(A" + module + "0000]", and a cell
    // read is "(4" + module + cell + "00]".
    EXPECT_EQ(RICHIESTE_ANALISI(Serie::Nuovo, "2B2A", false, false)[0].frame, "(B2B2A00]");
    EXPECT_EQ(FRAME_IDENTIFICA("2B2A"), "(A2B2A0000]");
    EXPECT_EQ(FRAME_CELLA("2B2A", "69"), "(42B2A6900]");
    // The old series' logic requests alone are the six cell reads of steps 5 to 7. An unknown
    // series gives none.
    EXPECT_EQ(frames(RICHIESTE_LOGICA(Serie::Vecchio, "2B2A")).size(), 6);
    EXPECT_TRUE(RICHIESTE_LOGICA(Serie::Sconosciuta, "2B2A").empty());
}

TEST(AnalysisDecoder, EachStepReadsItsReply) {
    // 27 characters: inputs 1..8 then relay byte 05; 19 characters: inputs 1..4 then relay 81.
    const QString stato27 = ricevuta("C", "2B2A", "0102030405060708" "05");
    const QString stato19 = ricevuta("C", "2B2A", "0A0B0C0D" "81");
    ASSERT_EQ(stato27.size(), 27);
    ASSERT_EQ(stato19.size(), 19);

    StatoAnalisi s;
    s.modulo = "2B2A";
    s.passo = 1;
    // Step 1 takes a 27-character state reply: eight input bytes, then the relay byte. 05 is 0000
    // 0101, so relays at indices 0 and 2 are on, and the step then falls to 0.
    EffettoAnalisi e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", stato27);
    ASSERT_TRUE(e.rele);
    EXPECT_EQ(*e.rele, (std::array<bool, 8>{true, false, true, false, false, false, false, false}));
    EXPECT_EQ(e.ingressi[0], 1);
    EXPECT_EQ(e.ingressi[7], 8);
    EXPECT_EQ(s.passo, 0);
    // Step 0 reads nothing more.
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", stato27).cambia());

    s.passo = 1;
    // The 19-character form carries four inputs: 0A to 0D fill indices 0 to 3 (0D = 13), and index
    // 4 stays empty. Relay byte 81 turns on indices 0 and 7.
    e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", stato19);
    ASSERT_TRUE(e.rele);
    EXPECT_TRUE((*e.rele)[0]);
    EXPECT_TRUE((*e.rele)[7]);
    EXPECT_EQ(e.ingressi[3], 13);
    EXPECT_FALSE(e.ingressi[4]);

    // Another length leaves the step at 1, a wrong module or another box reads nothing.
    s.passo = 1;
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("C", "2B2A", "0102")).cambia());
    EXPECT_EQ(s.passo, 1);
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2B", stato27).cambia());
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2", stato27).cambia());
    EXPECT_EQ(s.passo, 1);
    // A state reply whose relay byte is not hexadecimal changes nothing.
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("C", "2B2A", "0102030405060708" "G5")).cambia());
    EXPECT_EQ(s.passo, 1);

    // Version, identify and reset type.
    s.passo = 0;
    s.attesaVersione = true;
    // With the version awaited, FE21 reads as "2.1", one digit per nibble.
    EXPECT_EQ(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE21")).versione, QString("2.1"));
    s.attesaVersione = false;
    // An FF reply stores its byte as the module type in s but reports no change. With the reset
    // type awaited, FE0A gives 10.
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FF75")).cambia());
    EXPECT_EQ(s.tipo, "75");
    s.attesaTipoReset = true;
    EXPECT_EQ(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE0A")).tipoReset, 10);
    s.attesaTipoReset = false;

    // Event messages: input 8 gets 200; first byte 09 or FE shows nothing.
    EXPECT_EQ(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "08C8")).ingressi[7], 200);
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "09C8")).cambia());
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FEC8")).cambia());

    // Flags, new series: both bytes of the "C" reply.
    s.passo = 2;
    // Step 2 spreads the two bytes over 16 flags, lowest bit first: the first byte fills flags 0
    // to 7 and the second fills 8 to 15. So 01 sets flag 0 and 80 sets flag 15.
    e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("C", "2B2A", "0180"));
    ASSERT_TRUE(e.flag);
    EXPECT_TRUE((*e.flag)[0]);
    EXPECT_TRUE((*e.flag)[15]);
    EXPECT_FALSE((*e.flag)[1]);
    // Old series: A1 kept, shown with A2.
    s.passo = 3;
    // Step 3 keeps A1's byte (02) without showing it. Step 4 joins it with A2's byte (01), so flag
    // 1 and flag 8 come out set.
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE02")).cambia());
    s.passo = 4;
    e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE01"));
    ASSERT_TRUE(e.flag);
    EXPECT_TRUE((*e.flag)[1]);
    EXPECT_TRUE((*e.flag)[8]);
    EXPECT_FALSE((*e.flag)[0]);

    // Logic cells: group = step - 4, marks of the set bits.
    s.passo = 6;
    // Step 6 gives group 6 − 4 = 2, and byte 81 sets marks 0 and 7.
    e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE81"));
    EXPECT_EQ(e.gruppoLogica, 2);
    EXPECT_EQ(e.marchi, (std::array<bool, 8>{true, false, false, false, false, false, false, true}));
    // Logic outputs: red where the first byte is set, black where the second is.
    s.passo = 9;
    // 03 marks bits 0 and 1 as red, and 02 marks bit 1 as black. Bit 1 reads 2, so where both
    // bytes are set, black wins.
    e = LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("C", "2B2A", "0302"));
    ASSERT_TRUE(e.riempimenti);
    EXPECT_EQ(*e.riempimenti, (std::array<int, 8>{1, 2, 0, 0, 0, 0, 0, 0}));
    // A late "FE" reply is read by the step in force: step 9 ignores it.
    EXPECT_FALSE(LEGGI_RISPOSTE_ANALISI(s, "2B2A", ricevuta("8", "2B2A", "FE81")).cambia());
}

TEST(AnalysisDecoder, ShortMessages) {
    // The reply reads as "{", two characters, the four-character address, the relay byte, then
    // "}". A wrong closing character or a relay byte that is not hex yields nothing.
    const auto m = LEGGI_MESSAGGIO_BREVE("{002B2A81}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->indirizzo, "2B2A");
    EXPECT_EQ(m->rele, 0x81);
    EXPECT_FALSE(LEGGI_MESSAGGIO_BREVE(""));
    EXPECT_FALSE(LEGGI_MESSAGGIO_BREVE("{002B2A81]"));
    EXPECT_FALSE(LEGGI_MESSAGGIO_BREVE("{002B2AX1}"));
}

TEST(ServiceRequests, EepromFramesRefuseMistypedBoxes) {
    struct Caso {
        const char *modulo, *cella, *valore;
        const char* lettura;  // "" when refused
        Errore erroreLettura;
        const char* scrittura;
        Errore erroreScrittura;
    };
    // Module boxes are raised to upper case and must be exactly four hex digits. The cell is
    // padded to two hex digits ("5" becomes "05") and may not be empty for a read, yet a write
    // with an empty cell and value gives "0000". The value is padded the same way, and empty
    // counts as 00. Only writes check the value, refusing three digits or a space.
    const Caso casi[] = {
        {"2B2A", "5", "3C", "(42B2A0500]", Errore::Nessuno, "(32B2A053C]", Errore::Nessuno},
        {"2b2a", "a1", "c", "(42B2AA100]", Errore::Nessuno, "(32B2AA10C]", Errore::Nessuno},
        {"2B2A", "10", "", "(42B2A1000]", Errore::Nessuno, "(32B2A1000]", Errore::Nessuno},
        {"2B2A", "", "", "", Errore::Cella, "(32B2A0000]", Errore::Nessuno},
        {"2B2", "10", "01", "", Errore::Modulo, "", Errore::Modulo},
        {"2B2A0", "10", "01", "", Errore::Modulo, "", Errore::Modulo},
        {"2G2A", "10", "01", "", Errore::Modulo, "", Errore::Modulo},
        {"", "10", "01", "", Errore::Modulo, "", Errore::Modulo},
        {"2B2A", "100", "01", "", Errore::Cella, "", Errore::Cella},
        {"2B2A", "1G", "01", "", Errore::Cella, "", Errore::Cella},
        {"2B2A", "10", "100", "(42B2A1000]", Errore::Nessuno, "", Errore::Valore},
        {"2B2A", "10", " 1", "(42B2A1000]", Errore::Nessuno, "", Errore::Valore},
    };
    for (const Caso& c : casi) {
        const RichiestaBus l = RICHIESTA_LETTURA_EEPROM(c.modulo, c.cella);
        EXPECT_EQ(l.frame, QString(c.lettura)) << c.modulo << " " << c.cella;
        EXPECT_EQ(l.errore, c.erroreLettura) << c.modulo << " " << c.cella;
        const RichiestaBus w = RICHIESTA_SCRITTURA_EEPROM(c.modulo, c.cella, c.valore);
        EXPECT_EQ(w.frame, QString(c.scrittura)) << c.modulo << " " << c.cella << " " << c.valore;
        EXPECT_EQ(w.errore, c.erroreScrittura) << c.modulo << " " << c.cella << " " << c.valore;
    }
}

TEST(ServiceRequests, DirectCommandRefusesNumbersItCannotCarry) {
    using Caselle = std::array<QString, 8>;
    const Caselle predefinite{"0000", "1", "1", "0", "0", "0", "0", "0"};
    // The frame is "(5", the module, boxes 1 to 4 as one byte each, boxes 5 to 7 each as a byte
    // followed by 00, then "]". In the second frame, 255 becomes FF, the empty box 3 becomes 00
    // and 20 becomes 1400.
    EXPECT_EQ(RICHIESTA_COMANDO_DIRETTO(predefinite).frame, "(5000001010000000000000000]");
    EXPECT_EQ(RICHIESTA_COMANDO_DIRETTO({"2b2a", "7", "255", "", "16", "2", "10", "20"}).frame,
              "(52B2A07FF001002000A001400]");

    struct Caso {
        Caselle caselle;
        Errore errore;
        int casella;
    };
    // Each refusal gives no frame and names the box. Numbers above 255, negative, fractional or
    // not numeric give Numero with their index. A module that is not four hex digits gives Modulo
    // at box 0.
    const Caso rifiuti[] = {
        {{"0000", "300", "1", "0", "0", "0", "0", "0"}, Errore::Numero, 1},
        {{"0000", "1", "1", "0", "0", "0", "0", "256"}, Errore::Numero, 7},
        {{"0000", "1", "-1", "0", "0", "0", "0", "0"}, Errore::Numero, 2},
        {{"0000", "1", "1", "1.5", "0", "0", "0", "0"}, Errore::Numero, 3},
        {{"0000", "1", "1", "0", "0", "x", "0", "0"}, Errore::Numero, 5},
        {{"000", "1", "1", "0", "0", "0", "0", "0"}, Errore::Modulo, 0},
        {{"00Z0", "1", "1", "0", "0", "0", "0", "0"}, Errore::Modulo, 0},
    };
    for (const Caso& c : rifiuti) {
        const RichiestaBus r = RICHIESTA_COMANDO_DIRETTO(c.caselle);
        EXPECT_TRUE(r.frame.isEmpty());
        EXPECT_EQ(r.errore, c.errore);
        EXPECT_EQ(r.casella, c.casella);
    }
}

TEST(ServiceRequests, ComposedAndFreeFrames) {
    // Pieces are joined in order, and an empty piece adds nothing, giving the shorter "(B00B100]".
    EXPECT_EQ(FRAME_COMPOSTO({"(", "8", "00B1", "00", "00", "]"}), "(800B10000]");
    EXPECT_EQ(FRAME_COMPOSTO({"(", "B", "00B1", "00", "", "]"}), "(B00B100]");

    struct Caso {
        const char* testo;
        bool valido;
    };
    // Accepted texts are kept exactly as typed, lower case included. These are refused with an
    // empty frame: a missing bracket at either end, a character that is not hex, a non-Latin
    // letter, one character too few as in "(800B1000]", or a bare "(8]".
    const Caso casi[] = {{"(800B10000]", true}, {"(B2B2A00]", true}, {"(42b2a6900]", true}, {"T", false},
                         {"(800B1000]", false}, {"(800B10000", false}, {"800B10000]", false},
                         {"(8ZZB10000]", false}, {"(8]", false}, {"(é00B10000]", false}};
    for (const Caso& c : casi) {
        const RichiestaBus r = RICHIESTA_TESTO_CON_PARITA(QString::fromUtf8(c.testo));
        EXPECT_EQ(r.valida(), c.valido) << c.testo;
        EXPECT_EQ(r.frame, c.valido ? QString::fromUtf8(c.testo) : QString()) << c.testo;
    }
}

TEST(ServiceRequests, EnergyFigures) {
    struct Caso {
        int passo, v;
        const char* testo;
    };
    // Steps come in threes per meter. The first two steps show a scaled figure using the given
    // separator, or a whole number with no decimals (41 gives "1" and 4 gives "0"). Steps 3, 6 and
    // 9 show the byte as it is.
    const Caso casi[] = {{1, 100, "2,4"}, {2, 100, "2,2"}, {3, 100, "100"}, {4, 0, "0"}, {5, 0, "0"},
                         {6, 0, "0"},     {7, 255, "6,2"}, {8, 255, "5,6"}, {9, 255, "255"}, {1, 41, "1"},
                         {1, 4, "0"}};
    for (const Caso& c : casi) EXPECT_EQ(TESTO_ENERGIA(c.passo, c.v, QLatin1Char(',')), c.testo) << c.passo << " " << c.v;
    EXPECT_EQ(SLOT_ENERGIA(2).barra, 3);
    EXPECT_EQ(SLOT_ENERGIA(4).contatore, 1);
    EXPECT_STREQ(SLOT_ENERGIA(9).cella, "30");
}

TEST(ServiceRequests, EnergyRepliesByMeterAndStep) {
    const std::array<QString, 3> contatori{QStringLiteral("FA01"), QStringLiteral("fa02"), QStringLiteral("FA03")};
    struct Caso {
        int passo;
        const char* modulo;
        bool suo;
    };
    // Steps 1 to 3 belong to the first box's meter, 4 to 6 to the second and 7 to 9 to the third.
    // Letter case is ignored, so fa02 matches FA02, and steps 0 and 10 match no meter.
    const Caso casi[] = {
        {1, "FA01", true}, {3, "FA01", true},  {4, "FA01", false}, {1, "FA02", false}, {4, "FA02", true},
        {6, "FA02", true}, {7, "FA03", true},  {9, "FA03", true},  {6, "FA03", false}, {0, "FA01", false},
        {10, "FA01", false}, {2, "2B2A", false},
    };
    for (const Caso& c : casi) EXPECT_EQ(RISPOSTA_DEL_PASSO(c.passo, QLatin1String(c.modulo), contatori), c.suo) << c.passo << " " << c.modulo;
    // Two boxes holding the same meter: each step still fills only its own slot.
    const std::array<QString, 3> doppio{QStringLiteral("FA01"), QStringLiteral("FA01"), QString()};
    EXPECT_TRUE(RISPOSTA_DEL_PASSO(5, QStringLiteral("FA01"), doppio));
    // An empty module gets no match, even against the empty third box.
    EXPECT_FALSE(RISPOSTA_DEL_PASSO(7, QString(), doppio));
    // The step advances by one and wraps from 9 back to 1, and 0 also leads to 1.
    const int dopo[][2] = {{0, 1}, {1, 2}, {8, 9}, {9, 1}};
    for (const auto& d : dopo) EXPECT_EQ(PASSO_ENERGIA_SUCCESSIVO(d[0]), d[1]) << d[0];
}

TEST(EepromReplies, ValueLogAndFullReading) {
    // A kind 8 reply with FE as its first byte carries the cell value: 3C gives 60 and the bits
    // 00111100, highest bit first.
    const auto r = LEGGI_RISPOSTA_EEPROM(ricevuta("8", "FA02", "FE3C"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->modulo, "FA02");
    EXPECT_EQ(r->valore, "3C");
    EXPECT_EQ(r->decimale, 60);
    EXPECT_EQ(r->bit, "00111100");
    // The log line is CR LF, the cell, four spaces, then the value.
    EXPECT_EQ(RIGA_LOG_EEPROM("05", r->valore), "\r\n05    3C");
    EXPECT_FALSE(LEGGI_RISPOSTA_EEPROM(ricevuta("8", "FA02", "FF3C")));
    EXPECT_FALSE(LEGGI_RISPOSTA_EEPROM(ricevuta("C", "FA02", "FE3C")));
    EXPECT_FALSE(LEGGI_RISPOSTA_EEPROM(ricevuta("8", "FA02", "FE3")));

    LetturaCompleta l;
    // The reading starts on a lower-case module yet still credits replies from 2B2A. Replies that
    // arrive before the first prossimaCella are not counted.
    l.avvia("2b2a");
    const auto da = [](const char* modulo) { return *LEGGI_RISPOSTA_EEPROM(ricevuta("8", modulo, "FE01")); };
    EXPECT_FALSE(l.risposta(da("2B2A")));  // nothing asked yet
    EXPECT_EQ(l.prossimaCella(), QString("00"));
    EXPECT_FALSE(l.risposta(da("2B2B")));  // another module's reply is not this cell's
    EXPECT_EQ(l.risposta(da("2B2A")), QString("00"));
    EXPECT_EQ(l.prossimaCella(), QString("01"));  // left unanswered
    std::optional<QString> c;
    // Cells 02 to FF are asked for in turn and all but FF are answered, leaving 01 and FF without
    // a reply. After 256 cells the reading is still active, and the next tick ends it.
    for (int i = 2; i < 256; ++i) {
        c = l.prossimaCella();
        if (i != 255) l.risposta(da("2B2A"));
    }
    EXPECT_EQ(c, QString("FF"));
    EXPECT_EQ(l.contatore(), 256);
    EXPECT_TRUE(l.attiva());
    EXPECT_FALSE(l.prossimaCella());  // the 257th tick ends it
    EXPECT_FALSE(l.attiva());
    EXPECT_EQ(l.senzaRisposta(), (std::vector<QString>{"01", "FF"}));
    // Starting again forgets the unanswered cells and begins at cell 00.
    l.avvia("2B2A");
    EXPECT_TRUE(l.senzaRisposta().empty());
    EXPECT_EQ(l.prossimaCella(), QString("00"));
}

TEST(EepromReplies, OneReplyPerCellOfTheFullReading) {
    // A module answers a read once: any further reply of it before the next tick answers
    // something else (a single read, another panel's request) and is not the cell's value.
    const auto da = [](const char* modulo, const char* valore) {
        return *LEGGI_RISPOSTA_EEPROM(ricevuta("8", modulo, (QStringLiteral("FE") + QLatin1String(valore)).toLatin1().constData()));
    };
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, const char*>> risposte;  // in arrival order during cell 00
        std::vector<bool> accreditate;
    } casi[] = {
        {"the cell's reply alone", {{"2B2A", "AA"}}, {true}},
        {"a second reply of the module", {{"2B2A", "AA"}, {"2B2A", "21"}}, {true, false}},
        {"another module first", {{"0C01", "55"}, {"2B2A", "AA"}, {"2B2A", "AA"}}, {false, true, false}},
    };
    // Each case asks for cell 00, feeds its replies in order and checks which ones are credited.
    // Cell 01 then takes a reply, and no cell is left unanswered, because 00 got its reply.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        LetturaCompleta l;
        l.avvia("2B2A");
        ASSERT_EQ(l.prossimaCella(), QString("00"));
        for (size_t i = 0; i < c.risposte.size(); ++i)
            EXPECT_EQ(l.risposta(da(c.risposte[i].first, c.risposte[i].second)).has_value(), c.accreditate[i]) << i;
        // The next cell takes a reply again.
        ASSERT_EQ(l.prossimaCella(), QString("01"));
        EXPECT_EQ(l.risposta(da("2B2A", "AA")), QString("01"));
        EXPECT_TRUE(l.senzaRisposta().empty());
    }
}
