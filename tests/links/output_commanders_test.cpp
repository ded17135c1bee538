// What drives an output: the description of one link over names given by the test, and the
// listing on a real project file.

#include "link_fixture.h"
#include "links/editor_lists.h"
#include "links/output_commanders.h"
#include "linkeditor/editor_state.h"
#include "store/point_queries.h"
#include "store/texts.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using links::CollegamentoLetto;
using links::COMANDANTI_UTILIZZATORE;
using links::LISTA_COMANDANTI;

namespace {

// The names of a small installation, answered without a store; each question is counted so that
// a test sees which names a description read.
class NomiDiProva : public links::NomiComandante {
public:
    // Rewrites "200" to "1" in the caller's variable, so a description asking for point 200 reads
    // point 1 and is left holding the new number. Lookups key on the first six characters of the
    // identifier, the module code. An unknown point gives an empty Punto.
    Punto punto(const QString& tx, QString& numero) override {
        if (numero == QLatin1String("200")) numero = QStringLiteral("1");
        const auto p = punti.find({tx.left(6), numero});
        return p == punti.end() ? Punto{} : p->second;
    }
    // Module name by code; an unknown code, as 00D22E, gives an empty name.
    QString modulo(const QString& tx) override {
        const auto m = moduli.find(tx.left(6));
        return m == moduli.end() ? QString() : m->second;
    }
    // Logic group names. Group 3 has none, which the ES 31 case shows as an empty name.
    QString logica(const QString& tx, int gruppo) override {
        const auto g = logiche.find({tx.left(6), gruppo});
        return g == logiche.end() ? QString() : g->second;
    }
    // True only for the pairs in conEventi.
    bool evento(const QString& tx, const QString& uscita) override { return conEventi.count({tx.left(6), uscita}) > 0; }

    // A Punto here is a name and a second text. Points 12, 14 and 15, which carry a second text,
    // are the ones the cases describe as a wizard's points; point 14 has no name.
    std::map<std::pair<QString, QString>, Punto> punti{
        {{"00B205", "1"}, {"Luce ingresso", ""}},
        {{"00B205", "2"}, {"", ""}},
        {{"00B205", "3"}, {"Tasto 3", ""}},
        {{"00B205", "4"}, {"Pulsante d'ingresso", ""}},
        {{"00B205", "5"}, {"(COMANDO) Luce scala", ""}},
        {{"00B205", "11"}, {"Relè cucina", ""}},
        {{"00B205", "12"}, {"Scenario notte", "7"}},
        {{"00B205", "13"}, {"Relè bagno", ""}},
        {{"00B205", "14"}, {"", "9"}},
        {{"00B205", "15"}, {"Scenario giorno", "8"}},
        {{"00B205", "33"}, {"Variatore virtuale", ""}},
        {{"00B205", "34"}, {"Sincronismo", ""}},
        {{"00B205", "43"}, {"Pid soggiorno", ""}},
        {{"00B205", "44"}, {"Pid camera", ""}},
        {{"00C42A", "3"}, {"Tasto pad 3", ""}},
        {{"00C42A", "4"}, {"Tasto pad 4", ""}},
    };
    // In the cases, 00C42A and 00E13A stand as touch pads, and 00D33E and 00D11E as message
    // modules.
    std::map<QString, QString> moduli{{"00B205", "Ingressi sala"}, {"00C42A", "Placca camera"}, {"00E13A", "Placca bagno"},
                                      {"00D33E", "SMS casa"}, {"00D11E", "Pannello"}};
    std::map<std::pair<QString, int>, QString> logiche{{{"00B205", 1}, "Luci"}, {{"00B205", 2}, "Allarmi"}, {{"00B205", 4}, "Tapparelle"}};
    // Outputs 3 and 7 of the input module have a link that makes them send events.
    std::set<std::pair<QString, QString>> conEventi{{"00B205", "3"}, {"00B205", "7"}};
};

// A link as read from the store, received by output 2 of 00A111. inTx is the part of tx after the
// slash, and modo "000000001" sets neither event character.
CollegamentoLetto collegamento(const QString& opzione, const QString& tx, int id = 1) {
    CollegamentoLetto l;
    l.id = QString::number(id);
    l.identificativoRX = QStringLiteral("00A111/2");
    l.outRx = QStringLiteral("2");
    l.identificativoTX = tx;
    l.inTx = tx.section(QLatin1Char('/'), 1);
    l.opzione = opzione;
    l.modo = QStringLiteral("000000001");
    return l;
}

class Description : public ::testing::Test {
protected:
    // The expected texts are Italian, so the store's texts are switched to Italian before each
    // test.
    void SetUp() override { store::ITALIANO(); }
    NomiDiProva nomi;
};

// Every row of the description table, the general rule and the two status suffixes; each case
// also shows the name left for column 10, the kind text and the three times as stored sums.
TEST_F(Description, ByKindOfCommandAndSender) {
    struct Case {
        const char* rule;
        const char* opzione;
        const char* tx;
        const char* description;
        const char* name;  // column 10
        const char* kind;  // column 16
    };
    // The cases show how a code becomes a point. With T and Q the point is c - 8 (12 gives point
    // 4); with A and EF it is c - 116 (159 gives 43, 149 gives 33); with TA it is c - 200 (203
    // gives 3). Rules E and A take the output as c - 16, so 19 gives output 3, whose point 11 is c
    // - 8. ES codes 26 to 33 map two by two to groups 1 to 4: even codes read "SE ALMENO 1", odd
    // ones "TUTTI".
    const Case cases[] = {
        {"T, touch pad 2A: point then module read", "T", "00C42A/12", "Placca camera >GESTURE Pad 4", "Placca camera", "Pulsante tenuto "},
        {"T, touch pad 3A", "T", "00E13A/9", "Placca bagno >GESTURE Pad 1", "Placca bagno", "Pulsante tenuto "},
        {"T, other sender: point c - 8", "T", "00B205/12", "Pulsante d'ingresso   Pulsante tenuto ", "Pulsante d'ingresso", "Pulsante tenuto "},
        {"E, message module 3E", "E", "00D33E/19", "Messaggio attivo  SMS casa", "SMS casa", "Evento "},
        {"E, message module 1E", "E", "00D11E/17", "Messaggio attivo  Pannello", "Pannello", "Evento "},
        {"E, message module without a name", "E", "00D22E/17", "Messaggio attivo  ", "", "Evento "},
        {"rule E: output 3 sends events", "E", "00B205/19", "Evento di Relè cucina", "Relè cucina", "Evento "},
        {"rule E: output 5 sends none", "E", "00B205/21", "Evento di Relè bagno    (NON PIU' DISPONIBILE)", "Relè bagno", "Evento "},
        {"rule E: deleted name", "E", "00B205/24", "Evento di    (NOME CANCELLATO)", "", "Evento "},
        {"rule E: deleted name of a wizard's point stays deleted", "E", "00B205/22", "Evento di    (NOME CANCELLATO)", "", "Evento "},
        {"rule E: wizard's point, output 4 sends none", "E", "00B205/20", "Evento di Scenario notte (Scenario non ancora comandato) ",
         "Scenario notte", "Evento "},
        {"rule E: wizard's point, output 7 sends events", "E", "00B205/23", "Evento di Scenario giorno (Scenario)", "Scenario giorno",
         "Evento "},
        {"A, PID point c - 116", "A", "00B205/159", "Pid soggiorno", "Pid soggiorno", "Pid di  Pid soggiorno"},
        {"A, PID point 160", "A", "00B205/160", "Pid camera", "Pid camera", "Pid di  Pid camera"},
        {"A, input c", "A", "00B205/3", "Tasto 3", "Tasto 3", ""},
        {"rule A: output 3 sends events", "A", "00B205/19", "Evento di Relè cucina", "Relè cucina", "Evento analogico "},
        {"rule A: output 5 sends none", "A", "00B205/21", "Evento di Relè bagno    (NON PIU' DISPONIBILE)", "Relè bagno",
         "Evento analogico "},
        {"rule A: deleted name", "A", "00B205/24", "Evento di   (Non è generato da nessun collegamento)", "", "Evento analogico "},
        {"rule A: no scenario texts for a wizard's point", "A", "00B205/20", "Evento di Scenario notte    (NON PIU' DISPONIBILE)",
         "Scenario notte", "Evento analogico "},
        {"rule A: code 167 is past the PID points", "A", "00B205/167", "Evento di   (Non è generato da nessun collegamento)", "",
         "Evento analogico "},
        {"ES 26: group 1, at least one", "ES", "00B205/26", "Luci   SE ALMENO 1 é Vero", "Luci", "Evento di logica  "},
        {"ES 27: group 1, all", "ES", "00B205/27", "Luci   TUTTI Veri", "Luci", "Evento di logica  "},
        {"ES 28: group 2", "ES", "00B205/28", "Allarmi   SE ALMENO 1 é Vero", "Allarmi", "Evento di logica  "},
        {"ES 31: group 3 without a name", "ES", "00B205/31", "   TUTTI Veri", "", "Evento di logica  "},
        {"ES 33: group 4", "ES", "00B205/33", "Tapparelle   TUTTI Veri", "Tapparelle", "Evento di logica  "},
        {"ES outside 26-33 falls to the general rule", "ES", "00B205/3", "Tasto 3", "Tasto 3", "Evento di logica  "},
        {"TA: point c - 200", "TA", "00B205/203", "Tasto 3", "Tasto 3", "Codice di tastiera "},
        {"EF: point c - 116", "EF", "00B205/149", "Evento di Variatore virtuale", "Variatore virtuale", "Evento di flag "},
        {"EP: no name read", "EP", "00B205/252", "AVVISO PRESENZA modulo  00B205", "", "Evento di presenza in vita "},
        {"e 105: swipe 1-2, table B", "e", "00C42A/105", "Placca camera >GESTURE  Pad 1-2  Strisciato", "Placca camera",
         "Comando di placca touch "},
        {"f 121: held swipe 1-2", "f", "00C42A/121", "Placca camera >GESTURE  Pad 1-2  Strisciato  TENUTO", "Placca camera",
         "Comando di placca touch "},
        {"e 112: swipe 1-3", "e", "00C42A/112", "Placca camera >GESTURE  Pad 1-3 Strisciato", "Placca camera", "Comando di placca touch "},
        {"e 130: held swipe 4-1", "e", "00C42A/130", "Placca camera >GESTURE  Pad 4-1 Strisciato", "Placca camera",
         "Comando di placca touch "},
        {"d 76: fourth tap of pad 4", "d", "00C42A/76", "Placca camera >GESTURE  Pad 4  Colpetti", "Placca camera", "Comando di placca touch "},
        {"d 77: no pad", "d", "00C42A/77", "Placca camera >GESTURE  Colpetti", "Placca camera", "Comando di placca touch "},
        {"h 10: pad 2 held", "h", "00C42A/10", "Placca camera >GESTURE  Pad 2  Tenuto", "Placca camera", "Comando di placca touch tenuto"},
        {"h 59: pad 3, table B", "h", "00C42A/59", "Placca camera >GESTURE  Pad 3  Tenuto", "Placca camera", "Comando di placca touch tenuto"},
        {"n 3: first pulse", "n", "00B205/3", "Tasto 3   Primo impulso", "Tasto 3", "Pluri-impulso di placca touch "},
        {"n 60: second pulse of point 4", "n", "00B205/60", "Pulsante d'ingresso   Secondo impulso", "Pulsante d'ingresso",
         "Pluri-impulso di placca touch "},
        {"n 67: third pulse of point 3", "n", "00B205/67", "Tasto 3   Terzo impulso", "Tasto 3", "Pluri-impulso di placca touch "},
        {"n 76: fourth pulse of point 4", "n", "00B205/76", "Pulsante d'ingresso   Quarto impulso", "Pulsante d'ingresso",
         "Pluri-impulso di placca touch "},
        {"n 90: outside the ranges, general rule", "n", "00B205/90", "--", "", "Pluri-impulso di placca touch "},
        {"Q: point c - 8", "Q", "00B205/12", "Pulsante d'ingresso   Primo impulso_tenuto", "Pulsante d'ingresso", "Contatto "},
        {"general: point c", "P", "00B205/1", "Luce ingresso", "Luce ingresso", "Ingresso contatto pulsante"},
        {"general: empty name", "b", "00B205/2", "--", "", ""},
        {"general: code 34 is the synchroniser whatever its name", "S", "00B205/34", "SINCRO", "Sincronismo", ""},
        {"general: code 150 reads point 34, not the synchroniser", "I", "00B205/150", "Sincronismo", "Sincronismo", ""},
        {"general: code 160 reads point 44", "V", "00B205/160", "Pid camera", "Pid camera", ""},
        {"general: W reads point 1", "W", "00B205/7", "Luce ingresso", "Luce ingresso", ""},
        {"general: 200 reads point 1", "P", "00B205/200", "Luce ingresso", "Luce ingresso", "Ingresso contatto pulsante"},
        {"general: threshold", "a", "00B205/3", "Soglia  impostata  da Tasto 3", "Tasto 3", "Imposta soglia "},
        {"general: threshold from a point without a name", "a", "00B205/2", "Soglia  impostata  da ", "", "Imposta soglia "},
        {"general: lower-case letters are kinds of their own", "t", "00B205/1", "Luce ingresso", "Luce ingresso", ""},
        {"general, touch pad: table A", "P", "00C42A/3", "Placca camera >GESTURE  Pad 3  Tocco ", "Placca camera",
         "Ingresso contatto pulsante"},
        {"general, touch pad: 200 is pad 1", "p", "00C42A/200", "Placca camera >GESTURE  Pad 1  Tocco ", "Placca camera",
         "Ingresso:  Pulsante di sicurezza"},
        {"general, touch pad: table A has no swipes", "X", "00C42A/105", "Placca camera >GESTURE  Tocco ", "Placca camera", "Contatto "},
        {"general, touch pad: a (COMANDO) name is not left out", "P", "00C42A/5", "Placca camera >GESTURE  Tocco ", "Placca camera",
         "Ingresso contatto pulsante"},
        {"other kinds: humidity", "U", "00B205/1", "Luce ingresso", "Luce ingresso", "Valore di umidità"},
        {"other kinds: B is a contact", "B", "00B205/1", "Luce ingresso", "Luce ingresso", "Contatto "},
    };
    // i is the link's ID and also enters two of its times, so each case's sums differ.
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rule);
        ++i;
        CollegamentoLetto l = collegamento(QString::fromUtf8(k.opzione), QString::fromUtf8(k.tx), i);
        // Times are stored as pairs: column 5 is tempoOff1 * 256 + tempoOff2 and column 6 is
        // tempoOn1 * 256 + tempoOn2. For the first case that gives 1 * 256 + 7 = 263 and 2 * 256 +
        // 1 = 513.
        l.tempoOff1 = QString::number(i);
        l.tempoOff2 = QStringLiteral("7");
        l.tempoOn1 = QStringLiteral("2");
        l.tempoOn2 = QString::number(i);
        // Only the second waiting time is set, so column 7 is 255 itself.
        l.tempoAsp2 = QStringLiteral("255");
        const links::Comandante c = links::DESCRIVI_COMANDANTE(l, nomi);
        // A skipped link gets an empty row, so every case here must come out described.
        ASSERT_FALSE(c.saltato);
        const std::vector<QString> row = links::RIGA_COMANDANTE(l, c);
        // Every row has 21 columns, whatever the kind.
        ASSERT_EQ(row.size(), 21u);
        EXPECT_EQ(row[0], QString::fromUtf8(k.description));
        EXPECT_EQ(row[10], QString::fromUtf8(k.name));
        EXPECT_EQ(row[16], QString::fromUtf8(k.kind));
        EXPECT_EQ(row[1], QString::number(i));
        EXPECT_EQ(row[5], QString::number(i * 256 + 7));
        EXPECT_EQ(row[6], QString::number(512 + i));
        EXPECT_EQ(row[7], QStringLiteral("255"));
    }
}

// The "(COMANDO)" point that the module editor makes for a type-1F module repeats its point 9:
// such a link is left out, with an empty row; as a threshold's source it is still described.
TEST_F(Description, TheCommandPointOfATypeOneFModuleIsLeftOut) {
    const CollegamentoLetto l = collegamento("P", "00B205/5");
    const links::Comandante c = links::DESCRIVI_COMANDANTE(l, nomi);
    // Skipped and given 21 empty texts, so the table still keeps a row for the link.
    EXPECT_TRUE(c.saltato);
    EXPECT_EQ(links::RIGA_COMANDANTE(l, c), std::vector<QString>(21));

    // The same point as the source of a threshold ("a") is not skipped.
    const links::Comandante soglia = links::DESCRIVI_COMANDANTE(collegamento("a", "00B205/5"), nomi);
    EXPECT_FALSE(soglia.saltato);
    EXPECT_EQ(soglia.descrizione, QStringLiteral("Soglia  impostata  da (COMANDO) Luce scala"));
}

// The kinds that have no kind text, compared exactly.
TEST_F(Description, KindsWithoutAKindText) {
    // Each of these kinds is described with no kind text.
    for (const char* o : {"b", "g", "i", "t", "v", "z", "D", "G", "I", "J", "K", "L", "M", "N", "R", "S", "TG", "V", "W"}) {
        const CollegamentoLetto l = collegamento(o, "00B205/1");
        EXPECT_EQ(links::DESCRIVI_COMANDANTE(l, nomi).tipo, QString()) << o;
    }
    // Lower-case forms of two-letter kinds, unknown letters and an empty option all fall to
    // "Contatto ".
    for (const char* o : {"X", "tg", "w", "es", "ta", "ep", ""})
        EXPECT_EQ(links::DESCRIVI_COMANDANTE(collegamento(o, "00B205/1"), nomi).tipo, QStringLiteral("Contatto ")) << o;
}

// Whether the receiving output sends events when switched on (mode character 5) and off (4); the
// newer modules show the values they send, a one-digit value with a leading 0.
TEST_F(Description, EventMarker) {
    struct Case {
        const char* rx;
        const char* out;
        const char* modo;
        const char* on;
        const char* off;
        const char* marker;
    };
    // A '1' at mode character 5 (as in "000010001") marks on, and one at character 4 marks off.
    // 00A175 shows the values: on "251" as it is, off "9" as "09"; 00A172 gets the on/off words.
    // Outputs 9, 0 and "x" give no marker, and neither does a four-character mode.
    const Case cases[] = {
        {"00A111/2", "2", "000110001", "251", "9", " {  on  -  off  } "},
        {"00A111/2", "2", "000000001", "251", "9", " {  NO  - NO } "},
        {"00A111/2", "2", "000010001", "251", "9", " {  on   -  NO } "},
        {"00A111/2", "2", "000100001", "251", "9", " {  NO  -  off } "},
        {"00A175/1", "1", "000110001", "251", "9", " { 251   -   09 } "},
        {"00A17B/8", "8", "000000001", "251", "9", " {  NO  -   NO } "},
        {"00A171/3", "3", "000010001", "5", "200", " { 05    NO } "},
        {"00A199/3", "3", "000100001", "5", "200", " {  NO  200 } "},
        {"00A173/3", "3", "000110001", "", "", " {    -    } "},
        {"00A172/3", "3", "000110001", "251", "9", " {  on  -  off  } "},  // 72 is no such module
        {"00A111/9", "9", "000110001", "251", "9", ""},                       // outputs 9 and up send no event
        {"00A111/0", "0", "000110001", "251", "9", ""},
        {"00A111/x", "x", "000110001", "251", "9", ""},
        {"00A111/2", "2", "0001", "251", "9", ""},                            // a pair the editor never writes
    };
    for (const Case& k : cases) {
        CollegamentoLetto l = collegamento("P", "00B205/1");
        l.identificativoRX = k.rx;
        l.outRx = k.out;
        l.modo = k.modo;
        // The on value is read from modoCol and the off value from vacc.
        l.modoCol = k.on;
        l.vacc = k.off;
        EXPECT_EQ(links::DESCRIVI_COMANDANTE(l, nomi).marcatore, QString::fromUtf8(k.marker)) << k.rx << " " << k.modo;
    }
}

// --- The listing on a project file ----------------------------------------------------------

class OutputCommanders : public linktest::LinkProject {
protected:
    // Every test lists links sent by module 00B205, whose point 5 is a "(COMANDO)" point. The
    // receiver's kind is cleared because the RGB test sets this global.
    void SetUp() override {
        LinkProject::SetUp();
        addModule("00B205", "Ingressi d'ingresso");
        addPoint("00B205", 1, "Luce dell'ingresso");
        addPoint("00B205", 5, "(COMANDO) Luce scala");
        addPoint("00B205", 11, "Relè cucina");
        linkeditor::TIPOLOGIA_UTILIZZATORE.clear();
    }
    // The output is passed through the global LINK_IDENTIFICATIVO_RX, and the tag names the
    // caller.
    void list(const char* rx, const char* tag) {
        links::LINK_IDENTIFICATIVO_RX = QString::fromLatin1(rx);
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QString::fromLatin1(tag));
    }
    // Each entry reads "ID:text", with dato holding the link's ID.
    static QStringList entries() {
        QStringList e;
        for (const auto& v : LISTA_COMANDANTI) e << QString::number(v.dato) + QLatin1Char(':') + v.testo;
        return e;
    }
    // Row 0 is the count row and is left out.
    static QStringList column(int c) {
        QStringList l;
        for (size_t i = 1; i < COMANDANTI_UTILIZZATORE.size(); ++i) l << COMANDANTI_UTILIZZATORE[i][static_cast<size_t>(c)];
        return l;
    }
};

TEST_F(OutputCommanders, RowsInLinkOrderWithTheirColumns) {
    // The links are inserted with IDs 7, 12 and 3, and the rows come out in ID order 3, 7, 12.
    // Link 5 goes to output 3 and is not listed.
    insertLink({{"ID", "7"}, {"identificativoRX", "00A111/2"}, {"OUT_RX", "2"}, {"identificativoTX", "00B205/1"}, {"IN_TX", "1"},
                {"opzione", "P"}, {"modo_", "000110001"}, {"on_", "251"}, {"off_", "0"}, {"tempo_on1", "1"}, {"tempo_on2", "4"},
                {"tempo_off1", "0"}, {"tempo_off2", "7"}, {"tempo_asp1", "2"}, {"selezione", "3"}, {"vspe", "12"},
                {"vpart", "13"}, {"SPEC_9", "1"}, {"settimana", "11111110"}, {"Solo_se", "210"}});
    insertLink({{"ID", "12"}, {"identificativoRX", "00A111/2"}, {"OUT_RX", "2"}, {"identificativoTX", "00B205/19"}, {"IN_TX", "19"},
                {"opzione", "E"}, {"modo_", "000000001"}});
    insertLink({{"ID", "3"}, {"identificativoRX", "00A111/2"}, {"OUT_RX", "2"}, {"identificativoTX", "00B205/252"}, {"IN_TX", "252"},
                {"opzione", "EP"}, {"modo_", "000010001"}});
    insertLink({{"ID", "5"}, {"identificativoRX", "00A111/3"}, {"OUT_RX", "3"}, {"identificativoTX", "00B205/1"}, {"IN_TX", "1"},
                {"opzione", "P"}});
    list("00A111/2", "form9");

    ASSERT_EQ(COMANDANTI_UTILIZZATORE.size(), 4u);
    // Row 0 holds the count followed by 20 empty texts.
    EXPECT_EQ(COMANDANTI_UTILIZZATORE[0], (std::vector<QString>{"3", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                                                "", "", "", ""}));
    EXPECT_EQ(column(1), (QStringList{"3", "7", "12"}));
    // Column by column: description, ID, option, on_, off_, off times 0 * 256 + 7 = 7, on times 1
    // * 256 + 4 = 260, waiting 2 * 256 = 512, mode, selezione, name, sender, receiver, vspe,
    // vpart, SPEC_9, kind text, settimana, Solo_se and two empty texts.
    EXPECT_EQ(COMANDANTI_UTILIZZATORE[2],
              (std::vector<QString>{"Luce dell'ingresso", "7", "P", "251", "0", "7", "260", "512", "000110001", "3", "Luce dell'ingresso",
                                    "00B205/1", "00A111/2", "12", "13", "1", "Ingresso contatto pulsante", "11111110", "210", "", ""}));
    // Output 3 of the sender has no link that sends events.
    EXPECT_EQ(COMANDANTI_UTILIZZATORE[3][0], QStringLiteral("Evento di Relè cucina    (NON PIU' DISPONIBILE)"));
    // Each entry is the marker followed by the description. Link 3's mode sets only character 5,
    // so it shows on without off.
    EXPECT_EQ(entries(), (QStringList{"3: {  on   -  NO } AVVISO PRESENZA modulo  00B205",
                                      "7: {  on  -  off  } Luce dell'ingresso",
                                      "12: {  NO  - NO } Evento di Relè cucina    (NON PIU' DISPONIBILE)"}));

    // Another caller gets the same rows and leaves the editor's list alone.
    LISTA_COMANDANTI = {{"di prima", 1}};
    list("00A111/2", "service");
    EXPECT_EQ(column(1), (QStringList{"3", "7", "12"}));
    EXPECT_EQ(entries(), QStringList{"1:di prima"});
}

TEST_F(OutputCommanders, NothingFound) {
    insertLink({{"ID", "1"}, {"identificativoRX", "00A111/2"}, {"OUT_RX", "2"}, {"identificativoTX", "00B205/1"}, {"IN_TX", "1"},
                {"opzione", "P"}});
    // This first listing fills LISTA_COMANDANTI, so each listing below that finds nothing must
    // empty it.
    list("00A111/2", "form9");
    ASSERT_EQ(LISTA_COMANDANTI.size(), 1u);
    // Compared exactly: another output, another letter case or a wildcard names no link.
    for (const char* rx : {"00A111/3", "00a111/2", "00A111/%", "00A111/_", "00A1'1/2"}) {
        list(rx, "form9");
        // Finding nothing leaves a count of 0 in a two-by-two table.
        EXPECT_EQ(COMANDANTI_UTILIZZATORE, (std::vector<std::vector<QString>>{{"0", ""}, {"", ""}})) << rx;
        EXPECT_TRUE(LISTA_COMANDANTI.empty()) << rx;
    }
}

// A link left out keeps its empty row and has no entry: the entries after it no longer stand at
// their rows' places, and their item data still name their links.
TEST_F(OutputCommanders, ALinkLeftOutKeepsItsEmptyRow) {
    // All three links go to output 9. Link 4 is sent from the "(COMANDO)" point 5 and is left out.
    insertLink({{"ID", "2"}, {"identificativoRX", "00A111/9"}, {"OUT_RX", "9"}, {"identificativoTX", "00B205/1"}, {"IN_TX", "1"},
                {"opzione", "P"}});
    insertLink({{"ID", "4"}, {"identificativoRX", "00A111/9"}, {"OUT_RX", "9"}, {"identificativoTX", "00B205/5"}, {"IN_TX", "5"},
                {"opzione", "P"}});
    insertLink({{"ID", "6"}, {"identificativoRX", "00A111/9"}, {"OUT_RX", "9"}, {"identificativoTX", "00B205/1"}, {"IN_TX", "1"},
                {"opzione", "b"}});
    list("00A111/9", "form9");
    ASSERT_EQ(COMANDANTI_UTILIZZATORE.size(), 4u);
    EXPECT_EQ(COMANDANTI_UTILIZZATORE[0][0], QStringLiteral("3"));
    EXPECT_EQ(COMANDANTI_UTILIZZATORE[2], std::vector<QString>(21));
    // The left-out link keeps its place with an empty ID, so link 6's entry is second in the list
    // while its row is the third.
    EXPECT_EQ(column(1), (QStringList{"2", "", "6"}));
    // Output 9 sends no event: no marker.
    EXPECT_EQ(entries(), (QStringList{"2:Luce dell'ingresso", "6:Luce dell'ingresso"}));
}

// For the link editor an RGB output lists every link received by its module, each link's three
// colour rows; any other caller, or another kind of output, the links of the point itself.
TEST_F(OutputCommanders, AnRgbOutputWidensOnlyForTheLinkEditor) {
    int id = 0;
    // The last two links go to another module and to a code of five characters; neither may be
    // listed.
    for (const char* rx : {"00A165/1", "00A165/2", "00A165/3", "00A166/1", "00A16/1"})
        insertLink({{"ID", QString::number(++id)}, {"identificativoRX", rx}, {"OUT_RX", QString::fromLatin1(rx).section('/', 1)},
                    {"identificativoTX", "00B205/1"}, {"IN_TX", "1"}, {"opzione", "P"}});
    // Only "RGB" together with the tag "form9" widens the listing. "Form9" and "rgb" do not,
    // because letter case counts.
    linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RGB");
    list("00A165/1", "form9");
    // The three colour outputs 1 to 3 of 00A165, without the link to 00A166.
    EXPECT_EQ(column(12), (QStringList{"00A165/1", "00A165/2", "00A165/3"}));
    EXPECT_EQ(LISTA_COMANDANTI.size(), 3u);
    for (const char* tag : {"service", "Form9", "scenari"}) {
        list("00A165/1", tag);
        EXPECT_EQ(column(12), QStringList{"00A165/1"}) << tag;
    }
    linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("rgb");
    list("00A165/1", "form9");
    EXPECT_EQ(column(12), QStringList{"00A165/1"});
}

// Every text of a row is that link's own: a module without a name, a presence event and a kind
// without a kind text leave nothing of the link before them.
TEST_F(OutputCommanders, NoTextOfOneLinkLeaksIntoTheNext) {
    const char* const rows[][3] = {
        {"1", "00B205/1", "P"},    // named module and point, a kind text
        {"2", "00C31E/17", "E"},   // a message module without a settings row
        {"3", "00B205/1", "a"},
        {"4", "00B205/252", "EP"}, // no name read
        {"5", "00B205/1", "b"},    // no kind text
        {"6", "00D21E/17", "E"},
    };
    // Only link 6's message module has a row here. Link 2's module has none and must get an empty
    // name, never another link's.
    addModule("00D21E", "Pannello dell'atrio");
    for (const auto& r : rows)
        insertLink({{"ID", r[0]}, {"identificativoRX", "00A111/2"}, {"OUT_RX", "2"}, {"identificativoTX", r[1]},
                    {"IN_TX", QString::fromLatin1(r[1]).section('/', 1)}, {"opzione", r[2]}});
    // Listed for "scenari": the rows are filled for this tag as well.
    list("00A111/2", "scenari");
    // Link 2's text ends in two spaces and no name. Link 5 gets its description, but its kind text
    // at column 16 stays empty.
    EXPECT_EQ(column(0), (QStringList{"Luce dell'ingresso", "Messaggio attivo  ", "Soglia  impostata  da Luce dell'ingresso",
                                      "AVVISO PRESENZA modulo  00B205", "Luce dell'ingresso", "Messaggio attivo  Pannello dell'atrio"}));
    EXPECT_EQ(column(10),
              (QStringList{"Luce dell'ingresso", "", "Luce dell'ingresso", "", "Luce dell'ingresso", "Pannello dell'atrio"}));
    EXPECT_EQ(column(16),
              (QStringList{"Ingresso contatto pulsante", "Evento ", "Imposta soglia ", "Evento di presenza in vita ", "", "Evento "}));
}

} // namespace
