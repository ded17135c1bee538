// The identity of a PID function, the rows the climate window writes for it, column by column,
// and which stored rows belong to it.

#include "climate/pid_links.h"
#include "links/link_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using climate::FunzionePid;
using climate::ImpostazioneCurva;
using climate::PuntoComando;
using climate::RigaLink;

namespace {

// The reset row with the given columns changed: every other column must keep its reset value.
RigaLink atteso(std::initializer_list<std::pair<const char*, const char*>> colonne) {
    // Starts from climate::rigaAzzerata(), so the expected row has exactly the record's columns. A
    // column name given here that the reset row lacks fails the test instead of quietly adding a
    // column that would later break the key comparison.
    RigaLink r = climate::rigaAzzerata();
    for (const auto& [c, v] : colonne) {
        EXPECT_TRUE(r.contains(QString::fromLatin1(c))) << "not a column of the record: " << c;
        r[QString::fromLatin1(c)] = QString::fromUtf8(v);
    }
    return r;
}

// Column by column, so a failure names the column.
void stessaRiga(const RigaLink& avuta, const RigaLink& attesa, const char* caso) {
    // Comparing the key lists first catches a column that only the actual row has, which the loop
    // below would miss because it walks only the expected row's keys.
    EXPECT_EQ(avuta.keys(), attesa.keys()) << caso;
    for (auto it = attesa.cbegin(); it != attesa.cend(); ++it)
        EXPECT_EQ(avuta.value(it.key()), it.value()) << caso << ": column " << it.key().toStdString();
}

// In the rows below, the three values land in vspe, vpart and SPEC_9 in that order, while modo_col
// stays 01 in both seasons.
const ImpostazioneCurva kEstate{QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
const ImpostazioneCurva kInverno{QStringLiteral("132"), QStringLiteral("7"), QStringLiteral("08")};

// A function on module 0A0111 with the given number. The third member becomes notee of output
// rows: 40 in the output test, where the entry itself holds 77. The fourth member is the
// NOME_VOCALE of reading and setting rows.
FunzionePid funzione(int numero) {
    return {QStringLiteral("0A0111"), numero, QStringLiteral("40"), QStringLiteral("Clima zona giorno")};
}

TEST(IdentitaPid, EventCodeFlagsAndSeasons) {
    // In this table the event code is the number plus 124, so 35 gives 159 and 42 gives 166. Only
    // 35 and 36 share flag 23 and have a winter flag, 24. From 37 to 42 the flag is the number
    // less 20.
    struct Caso { int numero, evento, flag, inverno; bool due; };
    const Caso casi[] = {
        {35, 159, 23, 24, true}, {36, 160, 23, 24, true}, {37, 161, 17, 0, false},
        {38, 162, 18, 0, false}, {40, 164, 20, 0, false}, {42, 166, 22, 0, false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(climate::codiceEvento(c.numero), c.evento) << c.numero;
        EXPECT_EQ(climate::flagAbilitazione(c.numero), c.flag) << c.numero;
        EXPECT_EQ(climate::flagInverno(c.numero), c.inverno) << c.numero;
        EXPECT_EQ(climate::dueStagioni(c.numero), c.due) << c.numero;
        EXPECT_TRUE(climate::eNumeroPid(c.numero));
    }
    // 34 and 43 bracket the numbers accepted above. 159 checks that an event code is not taken for
    // a PID number.
    for (int n : {0, 34, 43, 159}) EXPECT_FALSE(climate::eNumeroPid(n)) << n;
    // The event identifier joins the module and the event code, so PID 37 on 0A0111 sends as
    // 0A0111/161.
    EXPECT_EQ(climate::identificativoEvento(QStringLiteral("0A0111"), 37), QStringLiteral("0A0111/161"));
    // The mask is 24 characters with a single 1 at the flag's position, counted from 1 at the
    // left. Flag 23 puts it second from the right, and flag 1 puts it first.
    EXPECT_EQ(climate::mascheraFlag(23), QStringLiteral("000000000000000000000010"));
    EXPECT_EQ(climate::mascheraFlag(1), QStringLiteral("100000000000000000000000"));
}

TEST(RigheFunzione, ReadingAndSettingRowsOfBothSeasons) {
    const PuntoComando sonda{QStringLiteral("12"), QStringLiteral("0A0222"), QStringLiteral("4"),
                             QStringLiteral("4"), QStringLiteral("A")};
    const PuntoComando manopola{QStringLiteral("13"), QStringLiteral("0A0222"), QStringLiteral("5"),
                                QStringLiteral("5"), QStringLiteral("B")};
    const FunzionePid f = funzione(35);

    // The summer reading row is sent from the sensor's code and number, 0A0222/4. It switches on
    // with the function's number (on_ 35, off_ 0) and uses giorno 006. Its Solo_se marks enabling
    // flag 23, and its notee is the sensor's first member, 12.
    stessaRiga(climate::rigaLettura(f, sonda, false, kEstate),
               atteso({{"identificativoTX", "0A0222/4"}, {"IN_TX", "4"}, {"identificativoRX", "0A0111/35"},
                       {"OUT_RX", "35"}, {"opzione", "A"}, {"modo_", "01000000U"}, {"on_", "35"}, {"off_", "0"},
                       {"giorno", "006"}, {"Solo_se", "000000000000000000000010"}, {"vspe", "128"},
                       {"vpart", "11"}, {"SPEC_9", "01"}, {"modo_col", "01"}, {"settimana", ""},
                       {"notee", "12"}, {"NOME_VOCALE", "Clima zona giorno"}}),
               "summer reading");
    // The summer setting row comes from the knob, 0A0222/5. It swaps on_ and off_ compared with
    // the reading row, uses giorno 003, opzione a and a modo_ ending in R, and carries eight zeros
    // in Solo_se instead of a flag mask.
    stessaRiga(climate::rigaImpostazione(f, sonda, manopola, false, kEstate),
               atteso({{"identificativoTX", "0A0222/5"}, {"IN_TX", "5"}, {"identificativoRX", "0A0111/35"},
                       {"OUT_RX", "35"}, {"opzione", "a"}, {"modo_", "01000000R"}, {"on_", "0"}, {"off_", "35"},
                       {"giorno", "003"}, {"Solo_se", "00000000"}, {"vspe", "128"}, {"vpart", "11"},
                       {"SPEC_9", "01"}, {"modo_col", "01"}, {"settimana", ""}, {"notee", "13"},
                       {"NOME_VOCALE", "Clima zona giorno"}}),
               "summer setting");
    // The winter reading row differs from the summer one only in the set values and in Solo_se,
    // which now marks flag 24, the winter flag of PID 35.
    stessaRiga(climate::rigaLettura(f, sonda, true, kInverno),
               atteso({{"identificativoTX", "0A0222/4"}, {"IN_TX", "4"}, {"identificativoRX", "0A0111/35"},
                       {"OUT_RX", "35"}, {"opzione", "A"}, {"modo_", "01000000U"}, {"on_", "35"}, {"off_", "0"},
                       {"giorno", "006"}, {"Solo_se", "000000000000000000000001"}, {"vspe", "132"},
                       {"vpart", "7"}, {"SPEC_9", "08"}, {"modo_col", "01"}, {"settimana", ""},
                       {"notee", "12"}, {"NOME_VOCALE", "Clima zona giorno"}}),
               "winter reading");
    // Unlike in summer, the winter setting row carries the winter mask in Solo_se instead of eight
    // zeros.
    stessaRiga(climate::rigaImpostazione(f, sonda, manopola, true, kInverno),
               atteso({{"identificativoTX", "0A0222/5"}, {"IN_TX", "5"}, {"identificativoRX", "0A0111/35"},
                       {"OUT_RX", "35"}, {"opzione", "a"}, {"modo_", "01000000R"}, {"on_", "0"}, {"off_", "35"},
                       {"giorno", "003"}, {"Solo_se", "000000000000000000000001"}, {"vspe", "132"},
                       {"vpart", "7"}, {"SPEC_9", "08"}, {"modo_col", "01"}, {"settimana", ""},
                       {"notee", "13"}, {"NOME_VOCALE", "Clima zona giorno"}}),
               "winter setting");
}

TEST(RigheFunzione, SummerMaskFollowsTheEnablingFlag) {
    const PuntoComando sonda{QStringLiteral("12"), QStringLiteral("0A0222"), QStringLiteral("4"),
                             QStringLiteral("4"), QStringLiteral("A")};
    // Each mask has a single 1 at the function's enabling flag: 23 for 35 and 36, then 17, 20 and
    // 22 for 37, 40 and 42.
    const std::pair<int, const char*> casi[] = {
        {35, "000000000000000000000010"}, {36, "000000000000000000000010"},
        {37, "000000000000000010000000"}, {40, "000000000000000000010000"},
        {42, "000000000000000000000100"},
    };
    for (const auto& [numero, maschera] : casi)
        EXPECT_EQ(climate::rigaLettura(funzione(numero), sonda, false, kEstate).value(QStringLiteral("Solo_se")),
                  QString::fromLatin1(maschera)) << numero;
}

TEST(RigheFunzione, HowTheCommandingPointSends) {
    struct Caso {
        const char* nome;
        PuntoComando punto;
        bool impostazione;
        const char* tx;
        const char* inTx;
        const char* opzioneLettura;  // the reading row's opzione
    };
    // Builds a point whose first member is 9. The module code, number, campo and ing fill the
    // other members in that order.
    const auto p = [](const char* codice, const char* numero, const char* campo, const char* ing) {
        return PuntoComando{QStringLiteral("9"), QString::fromLatin1(codice), QString::fromLatin1(numero),
                            QString::fromLatin1(campo), QString::fromLatin1(ing)};
    };
    // In these cases a point numbered as a PID (38) sends under its event code, 162. A point whose
    // number and campo differ sends campo as IN_TX when setting but its number when reading. The
    // identifier always uses the number. A reading row's opzione is the point's ing, except that
    // the PID point gives A.
    const Caso casi[] = {
        {"PID 38 reading", p("0B0333", "38", "38", "C"), false, "0B0333/162", "162", "A"},
        {"PID 38 setting", p("0B0333", "38", "38", "C"), true, "0B0333/162", "162", "A"},
        {"ordinary reading point 4", p("0B0333", "4", "4", "J"), false, "0B0333/4", "4", "J"},
        {"output-side setting point", p("0B0333", "3", "11", "S"), true, "0B0333/3", "11", "S"},
        {"output-side reading point", p("0B0333", "3", "11", "S"), false, "0B0333/3", "3", "S"},
        {"setting point at campo 8", p("0B0333", "8", "8", "B"), true, "0B0333/8", "8", "B"},
        {"gateway channel", p("FFFEFF", "205", "205", ""), true, "FFFEFF/205", "205", ""},
    };
    for (const auto& c : casi) {
        // trasmittente is checked first. The row below then uses the same point as both sensor and
        // knob, so only the case decides what the row sends: a winter reading row or a summer
        // setting row.
        const auto t = climate::trasmittente(c.punto, c.impostazione);
        EXPECT_EQ(t.identificativoTX, QString::fromLatin1(c.tx)) << c.nome;
        EXPECT_EQ(t.inTx, QString::fromLatin1(c.inTx)) << c.nome;
        // The rows carry the same, and the reading row names a PID function by "A".
        const RigaLink r = c.impostazione
            ? climate::rigaImpostazione(funzione(35), c.punto, c.punto, false, kEstate)
            : climate::rigaLettura(funzione(35), c.punto, true, kEstate);
        EXPECT_EQ(r.value(QStringLiteral("identificativoTX")), QString::fromLatin1(c.tx)) << c.nome;
        EXPECT_EQ(r.value(QStringLiteral("IN_TX")), QString::fromLatin1(c.inTx)) << c.nome;
        if (!c.impostazione) {
            EXPECT_EQ(r.value(QStringLiteral("opzione")), QString::fromLatin1(c.opzioneLettura)) << c.nome;
        }
    }
}

TEST(RigheFunzione, OutputAndActivatorRowsFromTheirEntries) {
    links::ListaTesti uscite;
    // Entries are addressed by row and column starting at 1. This output sits in row 2, and column
    // k takes uscita[k], so index 0 is unused.
    uscite.dimensiona(12, 30);
    // Columns map to the row as follows: 2 name, 3 and 4 receiver, 5 to 8 on_, off_, modo_ and
    // Solo_se, 10 to 15 the six times, 16 settimana, 17 giorno, 18 modo_col, 19 vacc, 21 ora.
    // Columns 1, 9 and 20 reach no column of the row.
    const char* uscita[22] = {"", "77", "Valvola", "0C0444/10", "10", "140", "120", "000110000", "00000000",
                              "", "0", "5", "1", "44", "0", "0", "00000000", "000", "200", "30", "N", "230"};
    for (int k = 1; k <= 21; ++k) uscite.set(2, k, QString::fromLatin1(uscita[k]));
    // The sending side comes from the function, not from the entry: PID 37's event identifier
    // 0A0111/161, IN_TX 161, opzione A, and notee 40 from the function's third member.
    stessaRiga(climate::rigaUscita(funzione(37), uscite, 2),
               atteso({{"identificativoTX", "0A0111/161"}, {"IN_TX", "161"}, {"opzione", "A"}, {"notee", "40"},
                       {"NOME_VOCALE", "Valvola"}, {"identificativoRX", "0C0444/10"}, {"OUT_RX", "10"},
                       {"on_", "140"}, {"off_", "120"}, {"modo_", "000110000"}, {"Solo_se", "00000000"},
                       {"tempo_on1", "0"}, {"tempo_on2", "5"}, {"tempo_off1", "1"}, {"tempo_off2", "44"},
                       {"tempo_asp1", "0"}, {"tempo_asp2", "0"}, {"settimana", "00000000"}, {"giorno", "000"},
                       {"modo_col", "200"}, {"vacc", "30"}, {"ora", "230"}}),
               "output");

    links::ListaTesti attivatori;
    attivatori.dimensiona(12, 30);
    // An activator entry keeps the receiver, on/off and timing columns at the output positions. It
    // adds 22 identificativoTX, 23 opzione, 24 notee and 25 NOME_VOCALE. Its columns 1, 2 and 18
    // to 21 are not copied.
    const char* attivatore[26] = {"", "55", "Interruttore", "0A0111/23", "23", "1", "0", "10000000", "00000000",
                                  "", "0", "0", "0", "2", "0", "3", "01111100", "004", "", "", "N", "",
                                  "0D0555/5", "P", "55", "Estate"};
    for (int k = 1; k <= 25; ++k) attivatori.set(1, k, QString::fromLatin1(attivatore[k]));
    // Unlike rigaUscita, this row takes its sender entirely from the entry, so switch 0D0555/5
    // drives flag 23 on the PID module.
    stessaRiga(climate::rigaAttivatore(attivatori, 1),
               atteso({{"identificativoRX", "0A0111/23"}, {"OUT_RX", "23"}, {"on_", "1"}, {"off_", "0"},
                       {"modo_", "10000000"}, {"Solo_se", "00000000"}, {"tempo_on1", "0"}, {"tempo_on2", "0"},
                       {"tempo_off1", "0"}, {"tempo_off2", "2"}, {"tempo_asp1", "0"}, {"tempo_asp2", "3"},
                       {"settimana", "01111100"}, {"giorno", "004"}, {"identificativoTX", "0D0555/5"},
                       {"IN_TX", "5"}, {"opzione", "P"}, {"notee", "55"}, {"NOME_VOCALE", "Estate"}}),
               "activator");
}

TEST(RigheFunzione, TheRecordCarriesTheRowAndItsOwnTimes) {
    // Both fields are preset so the test shows that inRecordCorrente empties them instead of
    // keeping an earlier record's values.
    links::LINK_DATO13 = QStringLiteral("left over");
    links::LINK_SELEZIONE = QStringLiteral("left over");
    links::ListaTesti uscite;
    // Entries 10 to 15 of row 1 hold the six times as 10 to 15, and entry 3 holds the receiver.
    for (int k = 10; k <= 15; ++k) uscite.set(1, k, QString::number(k));
    uscite.set(1, 3, QStringLiteral("0C0444/9"));
    climate::inRecordCorrente(climate::rigaUscita(funzione(36), uscite, 1));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("0A0111/160"));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, QStringLiteral("0C0444/9"));
    EXPECT_EQ(links::LINK_DATO13, QString());
    EXPECT_EQ(links::LINK_SELEZIONE, QString());
    const std::pair<QString*, QString*> tempi[] = {
        {&links::LINK_TEMPO_ON1, &links::LINK_TEMPO_ON1_LETTO}, {&links::LINK_TEMPO_ON2, &links::LINK_TEMPO_ON2_LETTO},
        {&links::LINK_TEMPO_OFF1, &links::LINK_TEMPO_OFF1_LETTO}, {&links::LINK_TEMPO_OFF2, &links::LINK_TEMPO_OFF2_LETTO},
        {&links::LINK_TEMPO_ASP1, &links::LINK_TEMPO_ASP1_LETTO}, {&links::LINK_TEMPO_ASP2, &links::LINK_TEMPO_ASP2_LETTO},
    };
    // The pairs run on1, on2, off1, off2, asp1, asp2, matching entries 10 to 15, so pair k expects
    // 10 + k in both the field and its _LETTO copy.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(*tempi[k].first, QString::number(10 + k));
        EXPECT_EQ(*tempi[k].second, QString::number(10 + k));
    }
}

TEST(RigheFunzione, WhichStoredRowsAFunctionOwns) {
    using climate::Appartenenza;
    struct Caso { int numero; const char* rx; const char* tx; const char* outRx; Appartenenza a; };
    // In these cases a row is the function's input when its receiver is the function itself. It is
    // an output when sent from the function's event, and an activator when its receiver is the
    // module at the enabling or winter flag. Rows of another PID, another module or another PID's
    // event give Nessuna, as does OUT_RX " 42".
    const Caso casi[] = {
        {35, "0A0111/35", "0A0222/4", "35", Appartenenza::Ingresso},
        {35, "0C0444/10", "0A0111/159", "10", Appartenenza::Uscita},
        {35, "0A0111/37", "0A0111/159", "37", Appartenenza::Nessuna},   // another PID's reading row
        {35, "0B0333/42", "0A0111/159", " 42", Appartenenza::Nessuna},
        {35, "0A0111/23", "0D0555/5", "23", Appartenenza::Attivatore},
        {35, "0A0111/24", "0D0555/6", "24", Appartenenza::Attivatore},
        {36, "0A0111/24", "0D0555/6", "24", Appartenenza::Attivatore},  // shared with PID 35
        {37, "0A0111/24", "0D0555/6", "24", Appartenenza::Nessuna},     // PID 37 has no winter set
        {37, "0A0111/17", "0D0555/6", "17", Appartenenza::Attivatore},
        {37, "0A0111/23", "0D0555/6", "23", Appartenenza::Nessuna},
        {35, "0A0111/36", "0A0222/4", "36", Appartenenza::Nessuna},     // PID 36's own rows
        {35, "0E0111/35", "0A0222/4", "35", Appartenenza::Nessuna},     // same PID of another module
        {35, "0C0444/10", "0A0111/160", "10", Appartenenza::Nessuna},   // PID 36's output
        // The module spelt in small letters, as a merge copies rows: the same rows, all of them.
        {35, "0a0111/35", "0A0222/4", "35", Appartenenza::Ingresso},
        {35, "0c0444/10", "0a0111/159", "10", Appartenenza::Uscita},
        {35, "0a0111/37", "0a0111/159", "37", Appartenenza::Nessuna},
        {35, "0a0111/23", "0d0555/5", "23", Appartenenza::Attivatore},
        {36, "0a0111/24", "0D0555/6", "24", Appartenenza::Attivatore},
        {37, "0a0111/17", "0D0555/6", "17", Appartenenza::Attivatore},
        {35, "0e0111/35", "0A0222/4", "35", Appartenenza::Nessuna},
    };
    // The module is passed in capitals. The lowercase cases show that identifiers match whatever
    // their letter case, while a different module code (0e0111) still fails.
    for (const auto& c : casi)
        EXPECT_EQ(climate::appartenenza(QStringLiteral("0A0111"), c.numero, QString::fromLatin1(c.rx),
                                        QString::fromLatin1(c.tx), QString::fromLatin1(c.outRx)),
                  c.a) << c.numero << " " << c.rx << " <- " << c.tx;
}

} // namespace
