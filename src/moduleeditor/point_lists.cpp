/*
 * Builds the entries of a module row's input-type and output-function lists from the module type.
 * Input entries come from a table of code letters, whose captions are TESTOL texts or fixed
 * strings; each entry's item data is the letter's character code. LISTA_INGRESSO picks the letters
 * for each type and generation, or instead lists card numbers or a code. LISTA_USCITA picks the
 * output functions for each row. FUNZIONE_USCITA maps the selected entry back to the function that
 * is stored.
 */
#include "moduleeditor/catalogue.h"
#include "moduleeditor/point_lists.h"

#include "store/texts.h"

#include <initializer_list>

namespace moduleeditor {

namespace {

// Lets the lambdas below pass a braced list of type codes.
bool tra(const QString& tipo, std::initializer_list<const char*> tipi) { return TIPO_TRA(tipo, tipi); }

struct Codice {
    char lettera;
    // A value of 0 selects fisso instead of a TESTOL text.
    int testol;          // 0: fixed text
    const char* fisso;
};

// Every input code letter of the system with the caption its list entry shows.
constexpr Codice kCodici[] = {
    {'P', 72, nullptr},  {'p', 73, nullptr},  {'T', 76, nullptr},  {'V', 74, nullptr},  {'I', 70, nullptr},
    {'i', 71, nullptr},  {'A', 77, nullptr},  {'N', 78, nullptr},  {'n', 86, nullptr},  {'Q', 88, nullptr},
    {'D', 87, nullptr},  {'B', 79, nullptr},  {'U', 83, nullptr},  {'b', 80, nullptr},  {'F', 75, nullptr},
    {'L', 165, nullptr}, {'M', 163, nullptr}, {'K', 164, nullptr}, {'J', 160, nullptr}, {'W', 161, nullptr},
    {'X', 162, nullptr}, {'R', 0, "Pulsante radio"}, {'g', 72, nullptr}, {'h', 76, nullptr}, {'G', 82, nullptr},
    {'S', 84, nullptr},  {'v', 0, "Videocitofono"}, {'z', 0, "Videotimer"},
};

// The entry's item data is the letter's character code; for example, 'P' gives 80.
Voce voce(char lettera) { return Voce{DIDASCALIA_CODICE(QChar::fromLatin1(lettera)), static_cast<unsigned char>(lettera)}; }

std::vector<Voce> voci(const char* lettere) {
    std::vector<Voce> v;
    // Walks a null-terminated string, making one entry per letter in order.
    for (const char* c = lettere; *c; ++c) v.push_back(voce(*c));
    return v;
}

} // namespace

// The first matching letter wins, and letters are compared case-sensitively, so 'P' and 'p' have
// separate captions. An unknown letter gives an empty string.
QString DIDASCALIA_CODICE(QChar lettera) {
    for (const Codice& c : kCodici)
        if (QChar::fromLatin1(c.lettera) == lettera)
            return c.testol ? store::TESTOL[static_cast<size_t>(c.testol)] : QString::fromUtf8(c.fisso);
    return QString();
}

// Codes of any other length, including the empty code, have no caption.
QString DIDASCALIA_CODICE(const QString& codice) { return codice.size() == 1 ? DIDASCALIA_CODICE(codice[0]) : QString(); }

ListaIngresso LISTA_INGRESSO(const QString& tipo, bool nuova, int riga, const QString& testoPunto) {
    ListaIngresso l;
    const auto is = [&](std::initializer_list<const char*> t) { return tra(tipo, t); };
    if (is({"05", "07", "0B", "0D", "11", "12", "14", "15", "16", "17", "1F", "24", "28", "47", "4A", "53", "65", "67", "68", "69",
            "71", "73", "75", "7B", "F4"})) {
        l.riempita = true;
        // New-generation modules list n, Q and D and drop V and N. Here only types 71, 73 and 75
        // add F, while the older list adds it for 11, 12, 15 and 47.
        if (nuova) {
            l.voci = voci("PpTnQIiADBUb");
            if (is({"75", "71", "73"})) l.voci.push_back(voce('F'));
        } else {
            l.voci = voci("PpTVIiANBUb");
            if (is({"11", "12", "15", "47"})) l.voci.push_back(voce('F'));
        }
    } else if (is({"19"})) {
        l.riempita = true, l.voci = voci("LMK");
    } else if (is({"50", "52"})) {
        l.riempita = true, l.voci = voci("JWX");
    } else if (is({"34"})) {
        l.riempita = true, l.nascosta = true, l.voci = voci("R");
    } else if (is({"2A", "3A"})) {
        l.riempita = true, l.voci = voci("gh");
    } else if (is({"99", "2B"})) {
        // Row 8 of types 99 and 2B offers only J.
        l.riempita = true, l.voci = riga == 8 ? voci("J") : voci("PTnQ");
    } else if (is({"1A"})) {
        // The fill selects entry 0, the header, which carries no item data.
        l.riempita = true, l.spostata = true, l.selezionata = 0;
        l.etichettaCodice = QStringLiteral("n° CARD");
        l.voci.push_back(Voce{QStringLiteral("Elenco card inserite")});
        // At most ten card numbers of six characters; a shorter last piece too.
        for (int pos = 0; pos < 60; pos += 6) {
            const QString pezzo = testoPunto.mid(pos, 6);
            if (!pezzo.isEmpty()) l.voci.push_back(Voce{pezzo});
        }
    } else if (is({"0C"})) {
        l.riempita = true, l.spostata = true, l.selezionata = 0;
        l.etichettaCodice = QStringLiteral("Codice");
        l.voci.push_back(Voce{QStringLiteral("Cod inserito")});
        // Only the first four characters count, and an empty text adds nothing after the header.
        if (!testoPunto.left(4).isEmpty()) l.voci.push_back(Voce{testoPunto.left(4)});
    }
    // Any other type returns riempita false, so the window keeps the list as it is.
    return l;
}

ListaUscita LISTA_USCITA(const QString& tipo, int riga) {
    ListaUscita l;
    const auto is = [&](std::initializer_list<const char*> t) { return tra(tipo, t); };
    // Types 11, 12 and 15 appear in two groups, so the row number decides which list they get.
    if (riga <= 4 && is({"75", "71", "11", "12", "15", "73"})) {
        l.visibile = true;
        // The item data of "Nessuna" matches no case of FUNZIONE_USCITA, so selecting it stores an
        // empty function.
        l.voci = {Voce{QStringLiteral("Nessuna"), 100}, Voce{QStringLiteral("Sale/apre"), 2}, Voce{QStringLiteral("Scende/chiude"), 3}};
    } else if (riga >= 5 && is({"05", "11", "12", "15", "28"})) {
        l.visibile = true;
        l.voci = {Voce{QStringLiteral("Nessuna"), 200}, Voce{store::TESTOL[65], 1}};
    } else if (riga >= 5 && is({"0B", "0D", "16", "17", "24"})) {
        l.visibile = true;
        l.voci = {Voce{QString(), 200}, Voce{store::TESTOL[65], 1}};
    }
    return l;
}

// In the rows 1..4 list, entry 1 carries 2 and gives "APRE", and entry 2 carries 3 and gives
// "CHIUDE". In the rows 5..8 lists, entry 1 carries 1 and gives "V" only when variatore is true.
QString FUNZIONE_USCITA(int posizione, int dato, bool variatore) {
    if (posizione == 1 && dato == 1 && variatore) return QStringLiteral("V");
    if (posizione == 1 && dato == 2) return QStringLiteral("APRE");
    if (posizione == 2 && dato == 3) return QStringLiteral("CHIUDE");
    // Any other pair, entry 0 included, stores an empty function.
    return QString();
}

} // namespace moduleeditor
