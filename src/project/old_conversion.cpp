/*
 * Converts a project file from the old engine into a new project. The chosen name and the old file
 * are checked first. The old file is then renamed with an "_OLD" suffix, a new project is created,
 * and links and then modules are written into the new store in one transaction. Old links come as
 * pairs of rows in ID order: the first row of each pair fills the LINK_ globals for the base
 * string and the second fills them for the dimmer string before one associazioni row is inserted.
 * Modules are gathered by code without regard to letter case; each writes its rows to nick, one
 * row to attive and, when it has any logic group, one row to logiche_HW. If the conversion throws
 * a store, old-file or standard error, the new folder is removed and the old file gets its name
 * back; otherwise counts, an unpaired row and numbers held by two modules are reported.
 */
#include "project/old_conversion.h"

#include "buslink/link_strings.h"
#include "conversions/conversions.h"
#include "links/link_record.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/old_file.h"
#include "platform/paths.h"
#include "project/project_files.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <numeric>

namespace project {

using namespace store;

namespace {

using conversions::DECIMALE_A_HEX2;
using conversions::VALORE_NUMERICO;

// Shared prefix of the first caption and of every progress caption from
// DIDASCALIA_CONVERSIONE_MODULI.
const QString kInizio = QStringLiteral("Ottimizzazione del progetto in corso . . . .   ");

double numero(const QString& s) { return VALORE_NUMERICO(s); }
// A value that reads as zero becomes empty, so the new tables hold an empty field rather than the
// old zero text.
QString vuotoSeZero(const QString& s) { return numero(s) == 0 ? QString() : s; }
QString cella(qint64 n) { return DECIMALE_A_HEX2(QString::number(n)); }
QString carattere(const QString& s, int posizione) { return s.mid(posizione - 1, 1); }  // 1-based, as the rules count

// The rows of an old table in ascending numeric order of their ID; rows of equal value keep
// their stored order.
std::vector<size_t> perId(const platform::OldTable& t) {
    const int id = t.column(QStringLiteral("ID"));
    std::vector<double> chiavi(t.rows.size());
    for (size_t r = 0; r < t.rows.size(); ++r) chiavi[r] = numero(t.text(r, id));
    std::vector<size_t> ordine(t.rows.size());
    std::iota(ordine.begin(), ordine.end(), size_t{0});
    // stable_sort keeps rows of equal key in file order, so the pairing of link rows and the order
    // of a module's points follow the file.
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) { return chiavi[a] < chiavi[b]; });
    return ordine;
}

// Lets the interface handle pending events between rows of a long conversion.
void eventi() { QCoreApplication::processEvents(); }

// ---- Links -----------------------------------------------------------------------------------

// One old row's values by column name; NULL and a missing column read as empty.
class Riga {
public:
    // Holds a reference to the table, not a copy, so a Riga is valid only while its table lives;
    // the callers build both rows from the table that is local to CONVERTI_ASSOCIAZIONI.
    Riga(const platform::OldTable& t, size_t r) : t_(t), r_(r) {}
    QString operator[](const char* colonna) const { return t_.text(r_, t_.column(QString::fromLatin1(colonna))); }
private:
    const platform::OldTable& t_;
    size_t r_;
};

// A module code, or a point identifier that begins with one, in upper case: the program
// compares codes exactly and writes them in upper case, and the old engine read them in any.
QString maiuscolo(const QString& codice) { return codice.left(6).toUpper() + codice.mid(6); }

// A hexadecimal form's second character and then its first.
QString rovesciato(const QString& hex) { return hex.mid(1, 1) + hex.left(1); }

// The option is compared as the whole old text, and only the ninth character changes. Under J, W
// or X the values 1 and 3 swap, as do 2 and 4. On a "1E" receiver, 3 then becomes 2 and, checked
// afterwards, 4 becomes 3. For example, an old '1' under J on a "1E" receiver ends as '2'.
QString modoConvertito(const QString& vecchio, const QString& opzione, const QString& tipo, const QString& nota) {
    QString modo = vecchio;
    // The mode character is the ninth; a shorter text has it as "0".
    while (modo.size() < 9) modo += QLatin1Char('0');
    QChar c = modo.at(8);
    if (opzione == QLatin1String("J") || opzione == QLatin1String("W") || opzione == QLatin1String("X")) {
        if (c == QLatin1Char('1')) c = QLatin1Char('3');
        else if (c == QLatin1Char('3')) c = QLatin1Char('1');
        else if (c == QLatin1Char('2')) c = QLatin1Char('4');
        else if (c == QLatin1Char('4')) c = QLatin1Char('2');
    }
    if (tipo == QLatin1String("1E")) {
        if (c == QLatin1Char('3')) c = QLatin1Char('2');
        if (c == QLatin1Char('4')) c = QLatin1Char('3');
    }
    // The reference-value note overrides whatever the swaps above produced.
    if (nota == QLatin1String("IMPOSTA IL VALORE DI RIFERIMENTO")) c = QLatin1Char('R');
    modo[8] = c;
    return modo;
}

// Only a text starting with '/' is changed: its next three characters are scaled by 2.55, floored
// and capped at 240. For example, "/050" gives 127 and "/100" gives 240.
QString vpartConvertito(const QString& minuto) {
    if (!minuto.startsWith(QLatin1Char('/'))) return minuto;
    const double v = std::floor(numero(minuto.mid(1, 3)) * 2.55);
    return v >= 240 ? QStringLiteral("240") : QString::number(static_cast<qint64>(v));
}

// The message selection of a "1E" receiver packed from row A's values.
QString selezionePacchetto(const Riga& a, const QString tempi[4]) {
    using conversions::BINARIO_A_HEX;
    // tempi holds on1, on2, off1, off2, so indexes 3 down to 0 put the times in reverse, between
    // the and-mask and the output number.
    const QString forme[] = {
        BINARIO_A_HEX(a["settimana"]), DECIMALE_A_HEX2(a["giorno"]), DECIMALE_A_HEX2(a["ora"]),
        DECIMALE_A_HEX2(a["minuto"]),  DECIMALE_A_HEX2(a["off_"]),   DECIMALE_A_HEX2(a["on_"]),
        BINARIO_A_HEX(a["and"]),       DECIMALE_A_HEX2(tempi[3]),    DECIMALE_A_HEX2(tempi[2]),
        DECIMALE_A_HEX2(tempi[1]),     DECIMALE_A_HEX2(tempi[0]),    DECIMALE_A_HEX2(a["numero_uscita"]),
    };
    QString out;
    // rovesciato keeps only the first two characters of each form, swapped.
    for (const QString& f : forme) out += rovesciato(f);
    return out;
}

// Row a fills the base fields and row b the dimmer fields. Each builder reads the LINK_ globals
// set before its call, so the dimmer fields are set only after COMPONI_STRINGA_BASE. LINK_VPART,
// LINK_PROG1 and LINK_PROG2 are read for the insert after both builders have run.
void scriviLink(qint64 id, const Riga& a, const Riga& b) {
    using namespace links;
    const QString rx = maiuscolo(a["identificativoRX"]);
    const QString tx = maiuscolo(a["identificativoTX"]);
    // The old engine compared texts without regard to letter case: "1e" is a message panel too.
    const QString tipo = rx.mid(4, 2);
    // A shared global, set to the receiver's type before the builders run.
    TIPO_MODULO = tipo;
    const QString opzione = a["opzione"].left(1);
    const QString modo = modoConvertito(a["modo_"], a["opzione"], tipo, a["note"]);
    const QString tempi[4] = {vuotoSeZero(a["tempo_on1"]), vuotoSeZero(a["tempo_on2"]), vuotoSeZero(a["tempo_off1"]),
                              vuotoSeZero(a["tempo_off2"])};
    QString asp1, asp2;
    const QString dato13Vecchio = a["dato13"];
    // A nonzero old dato13 carries both wait times in characters 1–3 and 4–6, each emptied when
    // zero. For example, "010000" gives asp1 "010" and an empty asp2.
    if (numero(dato13Vecchio) != 0) {
        asp1 = vuotoSeZero(dato13Vecchio.mid(0, 3));
        asp2 = vuotoSeZero(dato13Vecchio.mid(3, 3));
    }
    // Only a "1E" receiver stores a packed selection in the dato13 column; every other type stores
    // it empty.
    const QString dato13 = tipo == QLatin1String("1E") ? selezionePacchetto(a, tempi) : QString();

    LINK_IDENTIFICATIVO_RX = rx;
    LINK_IN_TX = a["numero_ingresso"];
    LINK_OUT_RX = a["numero_uscita"];
    LINK_IDENTIFICATIVO_TX = tx;
    LINK_TEMPO_ON1 = tempi[0];
    LINK_TEMPO_ON2 = tempi[1];
    LINK_TEMPO_OFF1 = tempi[2];
    LINK_TEMPO_OFF2 = tempi[3];
    // The builders get the first eight mode characters, while the inserted row keeps the whole
    // converted mode with its ninth character.
    LINK_MODO = modo.left(8);
    LINK_SOLO_SE = a["and"];
    LINK_ON = a["on_"];
    LINK_OFF = a["off_"];
    LINK_TEMPO_ASP1 = asp1;
    LINK_TEMPO_ASP2 = asp2;
    LINK_SETTIMANA = a["settimana"];
    if (tipo == QLatin1String("1E")) LINK_DATO13 = dato13 + QStringLiteral("00000000");
    // The message modules' strings carry the selection too: none selected, at its full length.
    else if (tipo == QLatin1String("2E") || tipo == QLatin1String("3E") || tipo == QLatin1String("04"))
        LINK_DATO13 = QString(22, QLatin1Char('0'));
    buslink::COMPONI_STRINGA_BASE();
    LINK_STGIU = b["tempo_on1"];
    LINK_STSU = b["tempo_on2"];
    LINK_TGIU = b["tempo_off1"];
    LINK_TSU = b["tempo_off2"];
    LINK_MODO_COL = b["modo_"];
    LINK_VACC = b["on_"];
    LINK_VSPE = b["off_"];
    LINK_VPART = vpartConvertito(b["minuto"]);
    const QString modoCol = LINK_MODO_COL;  // as read: the builder may fill a short one in its own copy
    buslink::COMPONI_STRINGA_DIMMER();

    // The row's ID is the pair's count, so links are numbered 1, 2, 3… in the order of their first
    // rows. The note is cut to five characters, minuto and ora are stored empty, and PROG is "Pg".
    DB_PROGETTO.Execute(
        QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, "
                       "on_, off_, tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, notee, Solo_se, minuto, ora, "
                       "giorno, settimana, dato13, stgiu, stsu, tgiu, tsu, modo_col, vacc, vspe, vpart, PROG1, PROG2, VOC, NOME_VOCALE) "
                       "VALUES (?, 'Pg', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
        {id, rx, a["numero_uscita"], tx, a["numero_ingresso"], opzione, modo, a["on_"], a["off_"], tempi[0],
         tempi[1], tempi[2], tempi[3], asp1, asp2, a["note"].left(5), a["and"], a["giorno"], a["settimana"], dato13, b["tempo_on1"],
         b["tempo_on2"], b["tempo_off1"], b["tempo_off2"], modoCol, b["on_"], b["off_"], LINK_VPART, LINK_PROG1, LINK_PROG2,
         a["nick_ricevente"]});
}

// ---- Modules ---------------------------------------------------------------------------------

bool tra(const QString& t, std::initializer_list<const char*> tipi) {
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

// The kind mask a first letter of `modo` adds its row to (-1: none).
int mascheraDi(QChar c) {
    switch (c.unicode()) {
    case 'I': case 'P': case 'i': case 'p': case 'J': return 0;
    case 'v': return 1;
    case 'A': case 'G': case 'U': case 'S': case 'B': case 'b': return 2;
    case 'F': return 3;
    case 'N': case 'W': return 4;
    case 'T': case 'X': return 5;
    default: return -1;
    }
}

// One old nick row, read column by column once; uscita and testo are filled during conversion.
struct RigaPunto {
    QString id, nIns, codice, campo, numeroFilo, tipologia, nick, note, modo, connesso, riserva, riserva2, riserva3, aggiuntivi;
    QString uscita, testo;
};

// The rows come in ID order, and row j of the list is point j, whatever its campo says. The first
// row gives the code, type, attive ID, name and settings. Points 2 to 9 give the logic groups, and
// points 1 to 8 give the kind masks.
void scriviModulo(const platform::OldTable& t, const std::vector<size_t>& righe) {
    const int cId = t.column(QStringLiteral("ID")), cNIns = t.column(QStringLiteral("nick_numerico")),
              cCodice = t.column(QStringLiteral("codice")), cCampo = t.column(QStringLiteral("campo")),
              cFilo = t.column(QStringLiteral("numero_filo")), cTipologia = t.column(QStringLiteral("tipologia")),
              cNick = t.column(QStringLiteral("nick")), cNote = t.column(QStringLiteral("note")), cModo = t.column(QStringLiteral("modo")),
              cConnesso = t.column(QStringLiteral("connesso")), cRiserva = t.column(QStringLiteral("riserva")),
              cRiserva2 = t.column(QStringLiteral("riserva2")), cRiserva3 = t.column(QStringLiteral("riserva3")),
              cAggiuntivi = t.column(QStringLiteral("dati_aggiuntivi1"));
    std::vector<RigaPunto> p;
    p.reserve(righe.size());
    for (size_t r : righe)
        p.push_back({t.text(r, cId), t.text(r, cNIns), maiuscolo(t.text(r, cCodice)), t.text(r, cCampo), t.text(r, cFilo), t.text(r, cTipologia),
                     t.text(r, cNick), t.text(r, cNote), t.text(r, cModo), t.text(r, cConnesso), t.text(r, cRiserva),
                     t.text(r, cRiserva2), t.text(r, cRiserva3), t.text(r, cAggiuntivi), {}, {}});
    // Never empty: each listed module has at least the row "1" that listed it.
    const QString tipo = p.front().codice.mid(4, 2);
    QString gruppi[4], azioni[4], nomi[4], modo1;
    QString impostazioni = p.front().riserva3;  // the module's settings, before a 1E row empties it

    const int m = static_cast<int>(p.size());
    for (int j = 1; j <= m; ++j) {
        RigaPunto& r = p[static_cast<size_t>(j - 1)];
        if (r.tipologia == QLatin1String("SPECIALE")) r.tipologia = QStringLiteral("VGW");
        // uscita is the mode's second character, left empty when that character is "0".
        r.uscita = carattere(r.modo, 2) == QLatin1String("0") ? QString() : carattere(r.modo, 2);
        // Some types re-type points by position. For example, on "15" points 13 to 16 become RELEV
        // and points from 17 on become RELEF.
        if (tipo == QLatin1String("1A")) {
            // On "1A", points 1 to 8 take their text from dati_aggiuntivi1 cut to 48 characters,
            // and point 8's connesso gives MODO1.
            if (j <= 8) r.testo = r.aggiuntivi.left(48);
            if (j == 8) modo1 = carattere(r.connesso, 2);
            if (j >= 10 && j <= 16) r.tipologia = QStringLiteral("RELEV");
        } else if (tipo == QLatin1String("24")) {
            if (r.tipologia == QLatin1String("DIMMER")) r.tipologia = QStringLiteral("B_LUCE");
        } else if (tipo == QLatin1String("1E")) {
            // On "1E", riserva2 and riserva3 become the point text and are cleared, as are the
            // module settings, before the group step and the S columns read them.
            r.testo = r.riserva2 + r.riserva3;
            r.riserva2.clear();
            r.riserva3.clear();
            if (j == 1) impostazioni.clear();
        } else if (tipo == QLatin1String("48")) {
            if (j >= 13 && j <= 16) r.tipologia = QStringLiteral("RELEV");
            // On "48", point 1's riserva3 fills group index 0; a nonzero riserva3 on point 2
            // overwrites it in the step below.
            if (j == 1 && numero(r.riserva3) != 0) gruppi[0] = r.riserva3;
        } else if (tipo == QLatin1String("15")) {
            if (j >= 13 && j <= 16) r.tipologia = QStringLiteral("RELEV");
            if (j > 16) r.tipologia = QStringLiteral("RELEF");
        } else if (tra(tipo, {"11", "12"})) {
            if (j >= 11 && j <= 16) r.tipologia = QStringLiteral("RELEV");
            if (j > 16) r.tipologia = QStringLiteral("RELEF");
        } else if (tipo == QLatin1String("49")) {
            if (j >= 11 && j <= 16) r.tipologia = QStringLiteral("RELEV");
        }
        // Points 2 to 9 fill the four groups in pairs. An even point gives group (j-2)/2 and that
        // group's name from riserva, and the odd point after it gives that group's action. For
        // example, point 5 gives action index 1 and point 6 gives group index 2.
        if (j >= 2 && j <= 9 && numero(r.riserva3) != 0) {
            const size_t g = static_cast<size_t>((j - 2) / 2);
            if (j % 2 == 0) {
                gruppi[g] = r.riserva3;
                nomi[g] = r.riserva;
            } else {
                azioni[g] = r.riserva3;
            }
        }
    }

    // Kind masks over rows 1 to 8; a module with fewer rows reads the missing ones as empty.
    std::array<int, 8> maschere{};
    for (int j = 1; j <= 8 && j <= m; ++j) {
        const QString& modo = p[static_cast<size_t>(j - 1)].modo;
        if (modo.isEmpty()) continue;
        const int k = mascheraDi(modo.at(0));
        // Bit j-1 marks point j. For example, point 3 with a mode starting "A" adds 4 to mask 2.
        if (k >= 0) maschere[static_cast<size_t>(k)] |= 1 << (j - 1);
        if (modo.at(0) == QLatin1Char('i') || modo.at(0) == QLatin1Char('p')) maschere[7] |= 1 << (j - 1);
    }
    QString modo2;
    // MODO2 joins the cella forms of masks 0 to 5 in order, and the one value compared next is
    // stored as empty.
    for (size_t k = 0; k <= 5; ++k) modo2 += cella(maschere[k]);
    if (modo2 == QLatin1String("FF0000000000")) modo2.clear();
    // SIC comes from mask 7 only; mask 6 is never filled.
    QString sic = cella(maschere[7]);
    if (sic == QLatin1String("00")) sic.clear();
    SIC_MODULO = sic;

    for (int j = 1; j <= m; ++j) {
        const RigaPunto& r = p[static_cast<size_t>(j - 1)];
        QString s[6];
        for (int k = 0; k < 6; ++k) {
            // riserva2 holds six three-character settings for S1 to S6, and a "000" one stays
            // empty.
            const QString pezzo = r.riserva2.mid(3 * k, 3);
            if (pezzo == QLatin1String("000")) continue;
            QString c;
            static constexpr int kCelle[] = {0x70, 0x78, 0xD0};
            // For points 1 to 8, S1 to S3 also get the cella form of their base plus j-1. For
            // example, point 2's S2 gets cella(0x78 + 1).
            if (j <= 8 && k < 3 && !pezzo.isEmpty()) c = cella(kCelle[k] + j - 1);
            s[k] = pezzo + c;
        }
        // Mode characters 9–16 go to _and and 17–24 go to reciproci when nonzero. Their suffix
        // counts from point 9: point 9 gets cella(0xF0), and point 1 gets cella(0xF0 - 8).
        const QString and8 = r.modo.mid(8, 8), reciproci8 = r.modo.mid(16, 8);
        const QString andCol = numero(and8) != 0 ? and8 + cella(0xF0 + j - 9) : QString();
        const QString reciproci = numero(reciproci8) != 0 ? reciproci8 + cella(0xE8 + j - 9) : QString();
        // Ing is the mode's first character; Spec, Proj and Ris are stored empty. Each point keeps
        // its old ID and its own n_ins.
        DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Usc, Spec, Proj, "
                                           "Ris, _and, reciproci, S1, S2, S3, S4, S5, S6, nick, testo) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {r.id, r.nIns, r.codice, r.campo, r.numeroFilo, r.tipologia, r.modo.left(1), r.uscita, andCol, reciproci,
                             s[0], s[1], s[2], s[3], s[4], s[5], r.nick, r.testo});
    }

    // The module row: settings from the first row's characters 9 to 29.
    QString set[7];
    for (int k = 0; k < 7; ++k) set[k] = impostazioni.mid(8 + 3 * k, 3);
    // Except on type "50", a nonzero SET2 is raised by 128. For example, "005" becomes "133" and,
    // with its suffix, "133ED".
    if (tipo != QLatin1String("50") && numero(set[1]) != 0) set[1] = QString::number(static_cast<qint64>(numero(set[1])) + 128);
    static const char* const kSuffissi[] = {"EC", "ED", "EE", "DB", "DC", "", ""};
    // Each setting that is neither empty nor "000" gets its column's suffix; SET6 and SET7 get
    // none.
    for (int k = 0; k < 7; ++k)
        set[k] = set[k].isEmpty() || set[k] == QLatin1String("000") ? QString() : set[k] + QString::fromLatin1(kSuffissi[k]);
    const RigaPunto& primo = p.front();
    // The module's ID in attive and logiche_HW is the first row's n_ins read as a number, even if
    // later rows hold another.
    const qint64 idModulo = static_cast<qint64>(numero(primo.nIns));
    // SET8, TIPO, MODO4 and MODO5 are stored empty, and the name is the first row's note cut to 50
    // characters.
    DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, Modificato, SET1, SET2, SET3, SET4, SET5, SET6, SET7, SET8, TIPO, "
                                       "MODO1, MODO2, SIC, MODO4, MODO5, nome) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, '', '', ?)"),
                        {idModulo, primo.codice, set[0], set[1], set[2], set[3], set[4], set[5], set[6], modo1, modo2, sic,
                         primo.note.left(50)});

    bool logica = false;
    // A logic row is written only when some group, action or name was found.
    for (int g = 0; g < 4; ++g) logica = logica || !gruppi[g].isEmpty() || !azioni[g].isEmpty() || !nomi[g].isEmpty();
    if (!logica) return;
    QString andor;
    // ANDOR takes the 17th character of each action, or "0" for a shorter one, then four zeros.
    for (const QString& a : azioni) andor += a.size() >= 17 ? a.mid(16, 1) : QStringLiteral("0");
    andor += QStringLiteral("0000");
    DB_PROGETTO.Execute(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, AZIONE1, NOME1, GRUPPI2, AZIONE2, NOME2, GRUPPI3, "
                                       "AZIONE3, NOME3, GRUPPI4, AZIONE4, NOME4, ANDOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {idModulo, primo.codice, gruppi[0].left(48), azioni[0].left(17), nomi[0], gruppi[1].left(48), azioni[1].left(17),
                         nomi[1], gruppi[2].left(48), azioni[2].left(17), nomi[2], gruppi[3].left(48), azioni[3].left(17), nomi[3], andor});
}

// ---- The run ---------------------------------------------------------------------------------

void avviso(const QString& testo) { platform::MsgBox(testo, platform::vbOKOnly, TESTOL[46]); }

// The old file's name while the conversion runs, and after it succeeds.
QString percorsoVecchio(const QString& percorso) { return percorso + QStringLiteral("_OLD"); }

} // namespace

QString DIDASCALIA_CONVERSIONE_INIZIO() { return kInizio; }
QString DIDASCALIA_CONVERSIONE_CREAZIONE() {
    return QStringLiteral("Ottimizzazione del progetto in corso . . . . . . . . . . . . .  ");
}

QString DIDASCALIA_CONVERSIONE_MODULI(qint64 i, qint64 n) {
    // Rounded to the nearest whole number, a half to the even one.
    const int modo = std::fegetround();
    // The mode is set for nearbyint and then restored, so rounding elsewhere is unchanged. For
    // example, 1 of 8 gives 12.5, which rounds to 12, and 3 of 8 gives 37.5, which rounds to 38.
    // The callers pass i from 1 to n only, so n is never zero.
    std::fesetround(FE_TONEAREST);
    const double percento = std::nearbyint(100.0 * static_cast<double>(i) / static_cast<double>(n));
    std::fesetround(modo);
    return kInizio + QString::number(static_cast<qint64>(percento)) + QStringLiteral("% Linee elaborate ") + QString::number(i) +
           QStringLiteral(" of ") + QString::number(n) + QStringLiteral(" in NICK ");
}

void CONVERTI_ASSOCIAZIONI(const platform::OldFileReader& vecchio, EsitoConversione& esito) {
    const platform::OldTable t = vecchio.readTable(QStringLiteral("associazioni"));
    const std::vector<size_t> ordine = perId(t);
    const size_t n = ordine.size();
    qint64 contatore = 0;
    // Rows pair as first with second, third with fourth, and so on. For example, five rows give
    // links 1 and 2, and the fifth row's ID is reported.
    for (size_t i = 0; i + 1 < n; i += 2) {
        eventi();
        ++contatore;
        scriviLink(contatore, Riga(t, ordine[i]), Riga(t, ordine[i + 1]));
    }
    // A last row without its second row makes no link: the installer is told which.
    if (n % 2 == 1) esito.rigaSpaiata = t.text(ordine[n - 1], t.column(QStringLiteral("ID")));
    esito.link = static_cast<int>(contatore);
}

void CONVERTI_MODULI(const platform::OldFileReader& vecchio, const std::function<void(const QString&)>& avanzamento,
                     EsitoConversione& esito) {
    const platform::OldTable t = vecchio.readTable(QStringLiteral("nick"));
    const std::vector<size_t> ordine = perId(t);
    const int cCodice = t.column(QStringLiteral("codice")), cCampo = t.column(QStringLiteral("campo"));
    // The module list: the row "1" of every module but the deleted ones (type "FF"), by ID; the
    // old engine compared both texts without regard to letter case.
    std::vector<QString> moduli;
    QHash<QString, std::vector<size_t>> righe;  // a module's rows by its code in lower case, by ID
    QSet<QString> elencati;                      // the modules listed, by their code in lower case
    for (size_t r : ordine) {
        const QString codice = t.text(r, cCodice);
        const QString chiave = codice.toLower();
        // Every row, deleted type or not, is grouped under its code in lower case, so a listed
        // module takes all rows of that code.
        righe[chiave].push_back(r);
        // A second row "1" of a module already listed, in any letter case, adds no module: its
        // rows are all written with the first.
        if (codice.mid(4, 2).compare(QLatin1String("FF"), Qt::CaseInsensitive) != 0 && t.text(r, cCampo) == QLatin1String("1") &&
            !elencati.contains(chiave)) {
            elencati.insert(chiave);
            moduli.push_back(codice);
        }
    }
    // The bus addresses a module by its number alone; which of two modules on one number is on
    // site only the installer knows, so both are converted and named.
    QStringList numeri;
    QHash<QString, QStringList> perNumero;
    for (const QString& codice : moduli) {
        // Numbers are compared on the first four characters in upper case.
        const QString numero = codice.left(4).toUpper();
        if (!perNumero.contains(numero)) numeri << numero;
        perNumero[numero] << maiuscolo(codice);
    }
    for (const QString& numero : numeri)
        if (perNumero[numero].size() > 1) esito.numeriDoppi << perNumero[numero].join(QLatin1Char(' '));
    const qint64 n = static_cast<qint64>(moduli.size());
    for (qint64 i = 1; i <= n; ++i) {
        eventi();
        // Always found: every listed code had its rows added under the same lower-case key.
        const auto it = righe.constFind(moduli[static_cast<size_t>(i - 1)].toLower());
        if (avanzamento) avanzamento(DIDASCALIA_CONVERSIONE_MODULI(i, n));
        scriviModulo(t, *it);
    }
    esito.moduli = static_cast<int>(n);
}

EsitoConversione Conversione(const platform::OldFileReader& vecchio, const std::function<void(const QString&)>& avanzamento) {
    EsitoConversione esito;
    // Any open database is closed first, and it is closed again on success and on failure.
    CHIUDI_DATABASE();
    try {
        APRI_DATABASE(QString());
        DB_PROGETTO.Transaction([&] {
            CONVERTI_ASSOCIAZIONI(vecchio, esito);
            CONVERTI_MODULI(vecchio, avanzamento, esito);
        });
    } catch (...) {
        CHIUDI_DATABASE();
        throw;
    }
    CHIUDI_DATABASE();
    return esito;
}

// Every check before the rename leaves the disk unchanged: a refused name, an existing project, or
// an old file that cannot be read or lacks either table.
bool CONVERTI_PROGETTO_VECCHIO(VistaConversione* vista) {
    const QString percorso = PERCORSO_FILE_SCELTO;
    const QString nome = NOME_PROGETTO;
    // The name becomes a folder and a file name, as a typed one does.
    if (!NOME_PROGETTO_AMMESSO(nome)) {
        avviso(TESTOL[45]);
        return false;
    }
    if (PROGETTO_ESISTENTE(nome)) {
        avviso(nome + QLatin1Char(' ') + TESTOL[344]);
        return false;
    }
    std::unique_ptr<platform::OldFileReader> vecchio;
    try {
        vecchio = platform::openOldFile(percorso);
        const QStringList tabelle = vecchio->tables();
        // The table names are matched without regard to letter case.
        for (const char* t : {"associazioni", "nick"})
            if (!tabelle.contains(QString::fromLatin1(t), Qt::CaseInsensitive))
                throw platform::OldFileError(TESTO_EXTRA(EXTRA_CONV_TABELLA_MANCANTE).arg(QString::fromLatin1(t)));
    } catch (const platform::OldFileError& e) {
        avviso(TESTO_EXTRA(EXTRA_CONV_NON_LEGGIBILE).arg(QDir::toNativeSeparators(percorso)) + e.text());
        return false;
    }
    // The old file keeps its data under its new name; a file of that name is never replaced.
    if (QFileInfo::exists(percorsoVecchio(percorso)) || !QFile::rename(percorso, percorsoVecchio(percorso))) {
        avviso(TESTO_EXTRA(EXTRA_CONV_RINOMINA).arg(QDir::toNativeSeparators(percorsoVecchio(percorso))));
        return false;
    }
    // Gives the old file its name back; each failure after the rename calls it.
    const auto rimetti = [&] { QFile::rename(percorsoVecchio(percorso), percorso); };
    if (vista) {
        vista->avanzamento(DIDASCALIA_CONVERSIONE_INIZIO());
        vista->abilita(false);
    }
    const auto fine = [&] {
        if (vista) vista->abilita(true);
    };
    NOME_PROGETTO = nome;
    // When creation fails, the old file gets its name back, and no folder is removed here.
    if (!CREO_PROGETTO_NUOVO2()) {
        rimetti();
        fine();
        avviso(TESTO_EXTRA(EXTRA_CONV_NON_CREATO).arg(QDir::toNativeSeparators(platform::progettiDir() + QLatin1Char('/') + nome)));
        return false;
    }
    // The folder is taken right after creation, so the cleanup below removes only the one this run
    // made.
    const QString cartella = CARTELLA_PROGETTO;
    if (vista) vista->avanzamento(DIDASCALIA_CONVERSIONE_CREAZIONE());
    EsitoConversione esito;
    QString errore;
    try {
        esito = Conversione(*vecchio, [&](const QString& d) {
            if (vista) vista->avanzamento(d);
        });
    } catch (const platform::DbError& e) {
        errore = e.text();
    } catch (const platform::OldFileError& e) {
        errore = e.text();
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    // The reader is released before the folder is removed and the old file is renamed back.
    vecchio.reset();
    if (!errore.isEmpty()) {
        // Nothing of the new project stays: the folder was made by this run.
        QDir(cartella).removeRecursively();
        rimetti();
        fine();
        avviso(TESTO_EXTRA(EXTRA_CONV_FALLITA) + errore);
        return false;
    }
    fine();
    // The success message gives the module and link counts, adding the unpaired row and the shared
    // numbers when there are any.
    QString testo = TESTO_EXTRA(EXTRA_CONV_FATTA).arg(esito.moduli).arg(esito.link).arg(nome);
    if (!esito.rigaSpaiata.isEmpty()) testo += TESTO_EXTRA(EXTRA_CONV_RIGA_SPAIATA).arg(esito.rigaSpaiata);
    if (!esito.numeriDoppi.isEmpty()) testo += TESTO_EXTRA(EXTRA_CONV_NUMERO_DOPPIO).arg(esito.numeriDoppi.join(QStringLiteral(", ")));
    platform::MsgBox(testo, platform::vbOKOnly, TESTOL[46]);
    return true;
}

} // namespace project
