// Adding outputs to a PID function before the save: the offer by name, the defaults, the refusals.

#include "climate/pid_uscite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds the outputs on offer. Here the first index is the column and the second the row, rows
// counting from 1. Cell (0, 0) holds the row count, 3, and column 5 is left empty.
links::ListaTesti offerta() {
    links::ListaTesti l;
    const struct {
        const char* id;
        const char* nome;
        const char* numero;
        const char* tipo;
        const char* ris;
        const char* codice;
    } righe[] = {{"11", "Luce", "1", "RELE", "", "00C111"},
                 {"12", "Luce 2", "2", "RELE", "N", "00C175"},
                 {"13", "Faretti", "1", "DIMMER", "", "00D116"}};
    int r = 0;
    for (const auto& x : righe) {
        ++r;
        l.set(0, r, QString::fromLatin1(x.id));
        l.set(1, r, QString::fromLatin1(x.nome));
        l.set(2, r, QString::fromLatin1(x.numero));
        l.set(3, r, QString::fromLatin1(x.tipo));
        l.set(4, r, QString::fromLatin1(x.ris));
        l.set(6, r, QString::fromLatin1(x.codice));
    }
    l.set(0, 0, QString::number(r));
    return l;
}

// Joins fields 1 to 21 of output slot s with '|', so a whole row of defaults can be compared as
// one string.
QString colonne(const links::ListaTesti& u, int s) {
    QStringList c;
    for (int k = 1; k <= 21; ++k) c << u(s, k);
    return c.join('|');
}

TEST(PidUscite, TheOfferFiltersByNameInAnyLetterCase) {
    const links::ListaTesti l = offerta();
    // An empty filter keeps all three rows, and "LUCE" matches both Luce rows.
    EXPECT_EQ(climate::offertaUscite(l, QString()).size(), 3u);
    const auto luce = climate::offertaUscite(l, QStringLiteral("LUCE"));
    ASSERT_EQ(luce.size(), 2u);
    // The second match carries the name and 2, which here is both its row and its point number.
    EXPECT_EQ(luce[1], (links::VoceElenco{QStringLiteral("Luce 2"), 2}));
    EXPECT_TRUE(climate::offertaUscite(l, QStringLiteral("x")).empty());
}

TEST(PidUscite, NewOutputsTakeTheirDefaultsAndANameAlreadyBegunIsPresent) {
    const links::ListaTesti l = offerta();
    links::ListaTesti u;
    EXPECT_EQ(climate::aggiungiUscita(u, l, 2, QStringLiteral("Luce 2")), climate::EsitoAggiunta::Aggiunta);
    // A relay takes ON and OFF of 128 (fields 5 and 6), mode "000000001" and LIMITE 251 in field
    // 21. Field 20 takes the "N" of its row.
    EXPECT_EQ(colonne(u, 1), "12|Luce 2|00C175/2|2|128|128|000000001|00000000||0|0|0|0|0|0|00000000|001|251|9|N|251");
    EXPECT_EQ(climate::aggiungiUscita(u, l, 3, QStringLiteral("Faretti")), climate::EsitoAggiunta::Aggiunta);
    // A dimmer instead starts at ON 251 and OFF 9, with mode "001000001" and field 18 "00000010".
    EXPECT_EQ(colonne(u, 2), "13|Faretti|00D116/1|1|251|9|001000001|00000000||0|0|0|0|0|0|00000000|001|00000010|9||251");
    // "Luce" begins the caption "Luce 2  00C175/2" already shown: taken as present.
    EXPECT_EQ(climate::aggiungiUscita(u, l, 1, QStringLiteral("Luce")), climate::EsitoAggiunta::GiaPresente);
    EXPECT_EQ(u(0, 0), "2");
    // Naming slots 3 to 8 and setting the count to 8 fills the list. "Luce" is still reported
    // present, while a new name is refused as Piena and the count stays 8.
    for (int k = 3; k <= 8; ++k) u.set(k, 2, QStringLiteral("Altro %1").arg(k));
    u.set(0, 0, QStringLiteral("8"));
    EXPECT_EQ(climate::aggiungiUscita(u, l, 1, QStringLiteral("Luce")), climate::EsitoAggiunta::GiaPresente);
    EXPECT_EQ(climate::aggiungiUscita(u, l, 3, QStringLiteral("Nuova")), climate::EsitoAggiunta::Piena);
    EXPECT_EQ(u(0, 0), "8");
}

} // namespace

namespace {

// A linear summer curve (GAIN 11, SHIFT 128) and one output at the given levels.
struct Caso {
    // The curve filled by calcolaCurva with mode "01". sullaCurva searches only its first 511
    // entries.
    climate::TabellaCurva tabella{};
    links::ListaTesti u;
    // Sets output slot 1 with OFF in field 6, ON in field 5, LIMITE in field 21, and a count of 1.
    Caso(int off, int on, int limite) {
        climate::calcolaCurva(QStringLiteral("01"), 11, 128, tabella);
        u.set(1, 6, QString::number(off));
        u.set(1, 5, QString::number(on));
        u.set(1, 21, QString::number(limite));
        u.set(0, 0, QStringLiteral("1"));
    }
    climate::CurvaCorrente curva() const { return {tabella, QStringLiteral("01"), false}; }
    QString livelli() const { return u(1, 6) + "/" + u(1, 5) + "/" + u(1, 21); }
    // True only when v equals one of the curve's first 511 values exactly, compared as a float.
    bool sullaCurva(int v) const {
        return std::find(tabella.begin(), tabella.begin() + 511, static_cast<float>(v)) != tabella.begin() + 511;
    }
};

// After one passoSoglia, every row must keep 9 ≤ OFF ≤ ON ≤ LIMITE ≤ 251, with each level a value
// of the curve. This includes the edge rows where a plain step would leave the range.
TEST(PidSoglie, EveryClickEndsOrderedInRangeAndOnTheCurve) {
    const struct {
        int off, on, limite, pulsante;
    } casi[] = {
        {128, 128, 251, 0}, {128, 128, 251, 3}, {128, 200, 200, 2}, {128, 200, 251, 4}, {128, 200, 200, 5},
        {9, 9, 251, 3},     // ON = OFF = 9, minus: the Part stored 8
        {251, 251, 251, 2}, // ON = LIMITE = 251, plus: the Part stored 252
        {100, 150, 200, 1}, {100, 150, 200, 0}, {100, 150, 200, 2}, {100, 150, 200, 3},
    };
    for (const auto& c : casi) {
        Caso k(c.off, c.on, c.limite);
        climate::passoSoglia(k.u, 1, c.pulsante, k.curva());
        const int off = k.u(1, 6).toInt(), on = k.u(1, 5).toInt(), lim = k.u(1, 21).toInt();
        const std::string caso = std::to_string(c.off) + "/" + std::to_string(c.on) + "/" + std::to_string(c.limite) + " button " +
                                 std::to_string(c.pulsante) + " -> " + k.livelli().toStdString();
        EXPECT_LE(off, on) << caso;
        EXPECT_LE(on, lim) << caso;
        EXPECT_GE(off, 9) << caso;
        EXPECT_LE(lim, 251) << caso;
        for (int v : {off, on, lim}) EXPECT_TRUE(k.sullaCurva(v)) << caso << " " << v;
    }
    // + on OFF at OFF = ON leaves both; + on LIMITE at 251 leaves 251.
    Caso uguali(150, 150, 251);
    // The first press may change the levels; the second must leave them exactly as the first left
    // them.
    climate::passoSoglia(uguali.u, 1, 0, uguali.curva());
    const QString dopo = uguali.livelli();
    climate::passoSoglia(uguali.u, 1, 0, uguali.curva());
    EXPECT_EQ(uguali.livelli(), dopo);
    climate::passoSoglia(uguali.u, 1, 4, uguali.curva());
    EXPECT_EQ(uguali.u(1, 21), "251");
}

// Preset 0 raises ON to 251 and puts OFF on the curve. Preset 1 makes ON equal OFF, and preset 2
// does the same and reports deltaOff as "0".
TEST(PidSoglie, PresetsPlaceTheLevels) {
    Caso tutta(120, 140, 251);
    climate::presetSoglie(tutta.u, 1, 0, tutta.curva());
    EXPECT_EQ(tutta.u(1, 5).toInt(), 251);
    EXPECT_TRUE(tutta.sullaCurva(tutta.u(1, 6).toInt()));
    Caso senza(120, 140, 251);
    climate::presetSoglie(senza.u, 1, 1, senza.curva());
    EXPECT_EQ(senza.u(1, 5), senza.u(1, 6));
    Caso equilibrio(120, 140, 251);
    const climate::SoglieTrovate s = climate::presetSoglie(equilibrio.u, 1, 2, equilibrio.curva());
    EXPECT_EQ(s.deltaOff(), "0");
    EXPECT_EQ(equilibrio.u(1, 5), equilibrio.u(1, 6));
}

} // namespace

namespace {

TEST(PidEventi, FlagsAndValuesOfAnOutputsEvents) {
    // Events are on when the characters at indexes 3 and 4 of the mode are not "00". modoConEventi
    // writes "11" or "00" there and leaves the rest.
    EXPECT_FALSE(climate::eventiAttivi(QStringLiteral("000000001")));
    EXPECT_TRUE(climate::eventiAttivi(QStringLiteral("000110001")));
    EXPECT_TRUE(climate::eventiAttivi(QStringLiteral("000100001")));  // anything but "00"
    EXPECT_EQ(climate::modoConEventi(QStringLiteral("001000001"), true), "001110001");
    EXPECT_EQ(climate::modoConEventi(QStringLiteral("001110001"), false), "001000001");
    // The box caps the typed value at 251 and stays empty when nothing is typed. The cell is kept
    // within 9 to 251, so both 5 and an empty entry become 9.
    const struct {
        const char *typed, *box, *cell;
    } casi[] = {{"5", "5", "9"}, {"300", "251", "251"}, {"251", "251", "251"}, {"9", "9", "9"}, {"", "", "9"}, {"120", "120", "120"}};
    for (const auto& c : casi) {
        const climate::ValoreEvento v = climate::valoreEvento(QString::fromLatin1(c.typed));
        EXPECT_EQ(v.casella, QString::fromLatin1(c.box)) << c.typed;
        EXPECT_EQ(v.cella, QString::fromLatin1(c.cell)) << c.typed;
    }
}

} // namespace
