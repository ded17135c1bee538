// The module-type catalogue and the input-type and output-function lists, as data.

#include "moduleeditor/catalogue.h"
#include "moduleeditor/point_lists.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "support/app_state.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Each test resets the run state and calls store::ITALIANO() before it runs; the captions expected
// below are in Italian.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // "b2,b3,..." for the buttons shown besides 1 and 9.
    static QString buttons(const SchedaTipo& s) {
        QStringList b;
        for (int i = 2; i <= 8; ++i)
            if (s.pulsanti[static_cast<size_t>(i)]) b << QString::number(i);
        return b.join(',');
    }
    // Captions of the visible rows, "n=caption" joined by "|".
    static QString rowsOf(const std::array<Riga, 9>& r) {
        QStringList out;
        for (int i = 1; i <= 8; ++i)
            if (r[static_cast<size_t>(i)].visibile) out << QStringLiteral("%1=%2").arg(i).arg(TESTO_DIDASCALIA(r[static_cast<size_t>(i)].didascalia, i));
        return out.join('|');
    }
    static QString texts(const std::vector<Voce>& v) {
        QStringList out;
        for (const Voce& x : v) out << x.testo;
        return out.join('|');
    }
    // Each entry's data as a single character, or "-" where the entry carries kNessunDato; this
    // lets a whole list be compared as one string like "LMK".
    static QString letters(const std::vector<Voce>& v) {
        QString out;
        for (const Voce& x : v) out += x.dato == kNessunDato ? QChar('-') : QChar(x.dato);
        return out;
    }
};

// Only upper-case codes are accepted: "0d" and "f4" are refused while "F4" passes, and an empty
// code or "0D " with a trailing space is refused. "53" passes only with the technician flag, while
// "49" and "FF" are refused even with it.
TEST_F(Catalogue, AcceptedAndRefusedTypeCodes) {
    struct Case {
        const char* tipo;
        bool tecnico;
        bool accettato;
    } cases[] = {
        {"05", false, true}, {"04", false, true}, {"2B", false, true}, {"F4", false, true}, {"35", false, true},
        {"53", false, false}, {"53", true, true}, {"48", false, false}, {"49", true, false}, {"0d", false, false},
        {"f4", false, false}, {"", false, false}, {"0D ", false, false}, {"FF", true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TIPO_ACCETTATO(QString::fromLatin1(c.tipo), c.tecnico), c.accettato) << c.tipo;
}

// flag carries state between calls within one opening. For "48" the refusal shows on the first
// call only. For "53" without the technician flag it shows on every call. An accepted code never
// shows it. The flag ends at -1 for a refused code and 0 for an accepted one.
TEST_F(Catalogue, TypeCheckShowsItsRefusalOncePerOpeningExceptTheTechnicianType) {
    struct Case {
        const char* tipo;
        bool tecnico;
        std::vector<bool> shown;  // one call after another in the same opening
    } cases[] = {
        {"48", false, {true, false, false}},
        {"53", false, {true, true, true}},
        {"53", true, {false, false}},
        {"11", false, {false, false}},
    };
    for (const Case& c : cases) {
        int flag = 0;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(CONTROLLO_TIPO(QString::fromLatin1(c.tipo), c.tecnico, flag), c.shown[i]) << c.tipo << " call " << i;
        EXPECT_EQ(flag, TIPO_ACCETTATO(QString::fromLatin1(c.tipo), c.tecnico) ? 0 : -1) << c.tipo;
    }
}

// For each type: the description, the extra buttons and the visible input and output captions.
// Some types give nothing, like "04", "35" and "48". "0D" has a description and buttons but no
// visible rows, and "2B" shows outputs 6 and 7 with empty captions.
TEST_F(Catalogue, DescriptionButtonsAndRowsPerType) {
    struct Case {
        const char* tipo;
        const char* descrizione;
        const char* pulsanti;
        const char* ingressi;
        const char* uscite;
    } cases[] = {
        {"05", "DIMMER ", "2,3,4", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4",
         "1=Uscita 1|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"0D", "DIMMER ", "2,3,4", "", ""},
        {"04", "", "", "", ""},
        {"35", "", "", "", ""},
        {"53", "MODULO PILOTA LED", "2,3,4", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4",
         "1=Uscita 1|2=Uscita 2|3=Uscita 3|4=Uscita 4|5=Uscita 5|6=Uscita 6|7=Uscita 7|8=Uscita 8"},
        {"0B", "MODULO 6 INGRESSI UNIVERSALI CON PILOTAGGIO 6 LED", "2,3,4",
         "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4|5=Ingresso 5|6=Ingresso 6",
         "1=Led 1|2=Led 2|3=Led 3|4=Led 4|5=Led 5|6=Led 6|7=Segna-passo |8=Notte  "},
        {"12", "MODULO 2 USCITE A RELE E 3 INGRESSI E RADIO", "2,3,4,5,7,8", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3",
         "1=Relè 1|2=Relè 2|3=Relè virtuale 3|4=Relè virtuale 4|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"19", "MODULO FOTOSENSORE", "2,3,4", "1=Sensore ", ""},
        {"1A", "MODULO LETTORE DI BADGE", "2,3,4",
         "1=Evento lettura 1|2=Evento lettura 2|3=Evento lettura 3|4=Evento lettura 4|5=Evento lettura 5|6=Evento lettura 6|"
         "7=Evento lettura 7|8=Evento lettura 8",
         "1=Relè 1|2=Relè virtuale 2|3=Relè virtuale 3|4=Relè virtuale 4|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"2B", "DISPLAY CON INTERUTTORI", "2,3,4,7,8",
         "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4|5=Ingresso 5|6=Ingresso 6|7=Ingresso 7|8=Sensore ",
         "1=Visualizzazione del  Sensore t° |2=Visualizzazione dell' Impostazione t°|3=Limite t° alto|4=Limite t° basso|"
         "5=Luminosità dello schermo|6=|7="},
        {"3A", "TOUCH 4 PAD", "2,3", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4", "1=Luminosità "},
        {"4A", "RADIO RX  TX", "2,3,4", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4",
         "1=Canale trasmissione 1|2=Canale trasmissione 2|3=Canale trasmissione 3|4=Canale trasmissione 4|"
         "5=Canale trasmissione 5|6=Canale trasmissione 6|7=Canale trasmissione 7|8=Canale trasmissione 8"},
        {"4E", "", "2,3,4", "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4",
         "1=Uscita 1|2=Uscita 2|3=Uscita 3|4=Uscita 4|5=Uscita 5|6=Uscita 6|7=Uscita 7|8=Uscita 8"},
        {"67", "DIMMER ", "2,3,4,6,8", "", "1=Uscita 1|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"73", "MODULO 2 USCITE A RELE E 5 INGRESSI UNIVERSALI ", "2,3,4,5,6,7,8",
         "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4|5=Ingresso 5",
         "1=Relè 1|2=Relè 2|3=Relè virtuale 3|4=Relè virtuale 4|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"99", "DISPLAY ALBERGHI", "2,3,4,6,7,8",
         "1=Ingresso 1|2=Ingresso 2|3=Ingresso 3|4=Ingresso 4|5=Ingresso 5|6=Ingresso 6|7=Ingresso 7|8=Sensore ",
         "1=Relè 1|2=Relè 2|3=Relè 3|4=Relè 4|5=Relè virtuale 5|6=Relè virtuale 6|7=Relè virtuale 7|8=Relè virtuale 8"},
        {"F4", "MODULO GESTORE E/W", "2", "",
         "1=Relè virtuale 1|2=Relè virtuale 2|3=Relè virtuale 3|4=Relè virtuale 4|5=Relè virtuale 5|6=Relè virtuale 6|"
         "7=Relè virtuale 7|8=Relè virtuale 8"},
        {"48", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const SchedaTipo s = SCHEDA_TIPO(QString::fromLatin1(c.tipo));
        // The description is compared only when the card marks it as present; otherwise the
        // expected value is the empty string.
        EXPECT_EQ(s.descritto ? TESTO_DIDASCALIA(s.descrizione, 0) : QString(), QString::fromUtf8(c.descrizione)) << c.tipo;
        EXPECT_EQ(buttons(s), QString::fromLatin1(c.pulsanti)) << c.tipo;
        EXPECT_EQ(rowsOf(s.ingressi), QString::fromUtf8(c.ingressi)) << c.tipo;
        EXPECT_EQ(rowsOf(s.uscite), QString::fromUtf8(c.uscite)) << c.tipo;
    }
}

// Per-type flags for hidden input colours and icons, which output icons show, whether output 1's
// name is locked, whether inputs take codes, and where the input panel sits.
TEST_F(Catalogue, HiddenMarksIconsAndInputPanelPerType) {
    struct Case {
        const char* tipo;
        bool colori, iconeIn;
        IconeUscite iconeOut;
        bool bloccato, codici;
        PannelloIngressi pannello;
    } cases[] = {
        {"11", false, false, IconeUscite::Nessuna, false, false, PannelloIngressi::AlSuoPosto},
        {"1A", true, true, IconeUscite::Tutte, true, true, PannelloIngressi::AlSuoPosto},
        {"0C", true, false, IconeUscite::Nessuna, false, true, PannelloIngressi::AlSuoPosto},
        {"05", false, false, IconeUscite::SoloPrima, false, false, PannelloIngressi::AlSuoPosto},
        {"19", true, false, IconeUscite::Nessuna, false, false, PannelloIngressi::Abbassato},
        {"52", true, true, IconeUscite::Nessuna, false, false, PannelloIngressi::Nascosto},
        {"65", false, false, IconeUscite::SoloPrima, false, false, PannelloIngressi::FuoriVista},
        {"69", false, false, IconeUscite::Tutte, false, false, PannelloIngressi::FuoriVista},
        {"99", true, true, IconeUscite::Tutte, false, false, PannelloIngressi::AlSuoPosto},
    };
    for (const Case& c : cases) {
        const SchedaTipo s = SCHEDA_TIPO(QString::fromLatin1(c.tipo));
        EXPECT_EQ(s.coloriIngressiNascosti, c.colori) << c.tipo;
        EXPECT_EQ(s.iconeIngressiNascoste, c.iconeIn) << c.tipo;
        EXPECT_EQ(s.iconeUscite, c.iconeOut) << c.tipo;
        EXPECT_EQ(s.nomeUscita1Bloccato, c.bloccato) << c.tipo;
        EXPECT_EQ(s.codiciIngressi, c.codici) << c.tipo;
        EXPECT_EQ(s.pannello, c.pannello) << c.tipo;
    }
    // Abbassato and FuoriVista return fixed heights whatever height is passed, while Nascosto
    // returns the given 552 unchanged.
    EXPECT_EQ(ALTO_PANNELLO_INGRESSI(PannelloIngressi::Abbassato, 552), 3000);
    EXPECT_EQ(ALTO_PANNELLO_INGRESSI(PannelloIngressi::FuoriVista, 552), 40000);
    EXPECT_EQ(ALTO_PANNELLO_INGRESSI(PannelloIngressi::Nascosto, 552), 552);
}

// Each case clears the module under edit first, because TIPI_PUNTI_DEFAULT fills the store globals
// that the expectations read. The current module is "5101" followed by the type.
TEST_F(Catalogue, DefaultPointsOfANewModule) {
    struct Case {
        const char* tipo;
        bool disposto;
        int punti;
        const char* ing1;
        const char* generazione;
    } cases[] = {
        {"34", true, 8, "R", ""}, {"65", true, 64, "P", "NUO"}, {"11", true, 32, "P", ""}, {"19", true, 16, "K", ""},
        {"04", false, 0, "", ""}, {"35", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        store::AZZERA_MODULO_IN_MODIFICA();
        store::MODULO_CORRENTE = QStringLiteral("5101") + QString::fromLatin1(c.tipo);
        store::TIPO_MODULO = QString::fromLatin1(c.tipo);
        // The returned flag tells whether the type has default points: "65" lays out 64 points
        // with generation "NUO", while "04" and "35" return false and leave 0 points.
        EXPECT_EQ(shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO), c.disposto) << c.tipo;
        EXPECT_EQ(store::NUMERO_PUNTI, c.punti) << c.tipo;
        // The size guard turns an empty or one-element ING_PUNTI into "" instead of reading past
        // its end.
        EXPECT_EQ(store::ING_PUNTI.size() > 1 ? store::ING_PUNTI[1] : QString(), QString::fromLatin1(c.ing1)) << c.tipo;
        EXPECT_EQ(store::GENERAZIONE_MODULO, QString::fromLatin1(c.generazione)) << c.tipo;
    }
}

// The entries of an input list depend on the type, on whether the module is new and on the row.
// For example, "11" old gives "PpTVIiANBUbF", while "11" new swaps in n, Q and D and drops F. "04"
// and "4E" give empty lists marked as not filled.
TEST_F(Catalogue, InputListsByTypeGenerationAndRow) {
    struct Case {
        const char* tipo;
        bool nuova;
        int riga;
        const char* lettere;  // item data as letters, "-" for none
        bool riempita;
    } cases[] = {
        {"11", false, 1, "PpTVIiANBUbF", true}, {"11", true, 1, "PpTnQIiADBUb", true}, {"75", true, 3, "PpTnQIiADBUbF", true},
        {"7B", true, 3, "PpTnQIiADBUb", true},  {"0D", false, 8, "PpTVIiANBUb", true}, {"47", false, 2, "PpTVIiANBUbF", true},
        {"19", false, 1, "LMK", true},          {"52", false, 4, "JWX", true},         {"34", false, 2, "R", true},
        {"2A", false, 1, "gh", true},           {"99", true, 7, "PTnQ", true},         {"2B", true, 8, "J", true},
        {"04", false, 1, "", false},            {"4E", false, 1, "", false},
    };
    for (const Case& c : cases) {
        const ListaIngresso l = LISTA_INGRESSO(QString::fromLatin1(c.tipo), c.nuova, c.riga, QString());
        EXPECT_EQ(letters(l.voci), QString::fromLatin1(c.lettere)) << c.tipo << " row " << c.riga;
        EXPECT_EQ(l.riempita, c.riempita) << c.tipo;
        // Every entry's text is the caption that DIDASCALIA_CODICE gives for its own data letter.
        for (const Voce& v : l.voci) EXPECT_EQ(v.testo, DIDASCALIA_CODICE(QChar(v.dato))) << c.tipo;
    }
    EXPECT_TRUE(LISTA_INGRESSO(QStringLiteral("34"), false, 1, QString()).nascosta);
    // The entry texts are the captions of the text table; "g" and "h" read as "P" and "T".
    EXPECT_EQ(texts(LISTA_INGRESSO(QStringLiteral("3A"), false, 1, QString()).voci), "Pulsante |Pulsante tenuto ");
    // DIDASCALIA_CODICE takes a single letter; an empty string, two letters, or a letter with no
    // caption such as "Y" all give "".
    EXPECT_EQ(DIDASCALIA_CODICE(QStringLiteral("R")), "Pulsante radio");
    EXPECT_EQ(DIDASCALIA_CODICE(QStringLiteral("v")), "Videocitofono");
    EXPECT_EQ(DIDASCALIA_CODICE(QStringLiteral("")), "");
    EXPECT_EQ(DIDASCALIA_CODICE(QStringLiteral("PP")), "");
    EXPECT_EQ(DIDASCALIA_CODICE(QStringLiteral("Y")), "");
}

// For "1A" the point text is listed in six-character pieces after the heading: 14 characters give
// 6, 6 and 2, and 66 characters give ten pieces, so only the first 60 are listed. For "0C",
// "AB12XYZ" lists only "AB12".
TEST_F(Catalogue, CardAndCodeListsFromThePointText) {
    struct Case {
        const char* tipo;
        QString testo;
        const char* voci;
    } cases[] = {
        {"1A", QString(), "Elenco card inserite"},
        {"1A", QStringLiteral("12345678901234"), "Elenco card inserite|123456|789012|34"},
        {"1A", QString(66, QChar('7')), "Elenco card inserite|777777|777777|777777|777777|777777|777777|777777|777777|777777|777777"},
        {"0C", QString(), "Cod inserito"},
        {"0C", QStringLiteral("AB12XYZ"), "Cod inserito|AB12"},
    };
    for (const Case& c : cases) {
        const ListaIngresso l = LISTA_INGRESSO(QString::fromLatin1(c.tipo), false, 1, c.testo);
        EXPECT_EQ(texts(l.voci), QString::fromLatin1(c.voci)) << c.tipo << " " << c.testo.toStdString();
        // Every such list starts on the heading, is marked as moved, and has entries with no data.
        EXPECT_EQ(l.selezionata, 0);
        EXPECT_TRUE(l.spostata);
        for (const Voce& v : l.voci) EXPECT_EQ(v.dato, kNessunDato);
    }
    EXPECT_EQ(LISTA_INGRESSO(QStringLiteral("1A"), false, 1, QString()).etichettaCodice, "n° CARD");
    EXPECT_EQ(LISTA_INGRESSO(QStringLiteral("0C"), false, 1, QString()).etichettaCodice, "Codice");
}

// Shutter-type rows offer none/up/down with data 100, 2 and 3. Variator rows offer none/VARIATORE
// with data 200 and 1, and "0B" row 6 gives the none entry an empty caption. Rows that are not
// visible return an empty list.
TEST_F(Catalogue, OutputListsAndTheStoredFunction) {
    struct Case {
        const char* tipo;
        int riga;
        bool visibile;
        const char* voci;  // "text:data" joined by "|"
    } cases[] = {
        {"75", 1, true, "Nessuna:100|Sale/apre:2|Scende/chiude:3"}, {"15", 4, true, "Nessuna:100|Sale/apre:2|Scende/chiude:3"},
        {"11", 5, true, "Nessuna:200|VARIATORE:1"},                 {"28", 8, true, "Nessuna:200|VARIATORE:1"},
        {"0B", 6, true, ":200|VARIATORE:1"},                        {"05", 1, false, ""},
        {"75", 5, false, ""},                                       {"99", 1, false, ""},
    };
    for (const Case& c : cases) {
        const ListaUscita l = LISTA_USCITA(QString::fromLatin1(c.tipo), c.riga);
        QStringList v;
        for (const Voce& x : l.voci) v << QStringLiteral("%1:%2").arg(x.testo).arg(x.dato);
        EXPECT_EQ(v.join('|'), QString::fromLatin1(c.voci)) << c.tipo << " row " << c.riga;
        EXPECT_EQ(l.visibile, c.visibile) << c.tipo << " row " << c.riga;
    }
    struct Fn {
        int pos, dato;
        bool variatore;
        const char* funzione;
    } fns[] = {{1, 1, true, "V"}, {1, 1, false, ""}, {1, 2, true, "APRE"}, {2, 3, false, "CHIUDE"}, {0, 100, true, ""},
               {2, 2, true, ""},  {1, 3, true, ""},  {-1, kNessunDato, true, ""}};
    for (const Fn& f : fns) EXPECT_EQ(FUNZIONE_USCITA(f.pos, f.dato, f.variatore), QString::fromLatin1(f.funzione)) << f.pos << "/" << f.dato;
}

} // namespace
