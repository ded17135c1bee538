/*
 * Builds the three print lists from the project database, each row a RigaStampa whose print line
 * is made of fixed-width columns. Each builder opens a recordset, finds its columns by name
 * through Colonne, formats one row per record, and hands the rows to pubblica. pubblica copies
 * them into the shared arrays from element 1 and sets store::NUMERO_RECORD. A DbError goes to
 * fallita instead, which publishes an empty list, clears ELENCO_STAMPA_LETTO and shows the error.
 * Both link lists share listaCollegamenti, which looks up point names in a NomiPunti read once per
 * call. Its times go through CONVERTI_SECONDI_HMS, whose results tempo reads from the three shared
 * HMS strings right after the call.
 */
#include "programming/print_lists.h"

#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace programming {

// These starting sizes match what dimensiona gives an empty list: one element for each row array
// and two for CODICI_STAMPA.
std::vector<QString> RIGHE_STAMPA(1);
std::vector<QString> CODICI_STAMPA(2);
std::vector<QString> NOMI_UTILIZZATORI_STAMPA(1);
std::vector<QString> NOMI_COMANDI_STAMPA(1);
std::vector<QString> ID_UTILIZZATORI_STAMPA(1);
std::vector<QString> ID_COMANDI_STAMPA(1);
QString ORE_HMS;
QString MINUTI_HMS;
QString SECONDI_HMS;
// Starts true, so a list never built does not read as failed; only fallita sets it false, and the
// next pubblica sets it back.
bool ELENCO_STAMPA_LETTO = true;

using conversions::VALORE_NUMERICO;

// leftJustified with truncation both pads and cuts: ADATTA("AB", 4) gives "AB  " and
// ADATTA("ABCDE", 3) gives "ABC".
QString ADATTA(const QString& testo, int n) { return testo.leftJustified(n, QLatin1Char(' '), true); }

namespace {

// A number as text: its plain decimal form, no blanks, a minus sign when negative.
QString testoNumero(double v) {
    // Whole finite values below 1e15 go through long long so they print with no decimal point:
    // 12.0 gives "12" and -3.0 gives "-3". Any other value keeps up to 15 significant digits, so
    // 0.5 gives "0.5".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

// Character k (from 1) of a text; an absent character is the empty text.
QString carattere(const QString& s, int k) { return k <= s.size() ? s.mid(k - 1, 1) : QString(); }

// A single-character text gets a leading zero: 5 gives "05" while 12 stays "12".
QString dueCifre(double v) {
    QString t = testoNumero(v);
    if (t.size() == 1) t.prepend(QLatin1Char('0'));
    return t;
}

// The module codes compared as the point-name reader compares them: ASCII letters in either
// case, every other character as it is.
QString chiaveCodice(const QString& codice) {
    QString k = codice;
    for (QChar& c : k)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    return k;
}

// The names of the points, read once: the first row by ID for a module code and point number,
// what store::LEGGI_NICK gives for each, without two queries per link.
class NomiPunti {
public:
    NomiPunti() {
        auto rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select codice, campo, nick From nick WHERE codice IS NOT NULL AND campo IS NOT NULL Order by ID"));
        nomi_.reserve(rs->RecordCount());
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString k = chiave(rs->Fields(0), rs->Fields(1));
            if (!nomi_.contains(k)) nomi_.insert(k, rs->Fields(2));
        }
    }
    // The name of point `numero` of the module whose code begins the identifier.
    QString nome(const QString& identificativo, QString numero) const {
        // The module code is the first 6 characters of the identifier; a missing key gives an
        // empty name.
        const QString codice = identificativo.left(6);
        // Point number "200" is looked up as point "1".
        if (numero == QLatin1String("200")) numero = QStringLiteral("1");
        return nomi_.value(chiave(codice, numero));
    }

private:
    // The separator keeps code and number apart: code "AB1" with number "2" and code "AB" with
    // number "12" give different keys.
    static QString chiave(const QString& codice, const QString& campo) { return chiaveCodice(codice) + QChar(0x1f) + campo; }
    QHash<QString, QString> nomi_;
};

struct Colonne {
    explicit Colonne(const platform::Recordset& rs) : rs_(rs) {}
    // Finds a column by a case-insensitive match on its name. A missing column throws DbError,
    // which the builders' catch turns into a failed list.
    int operator()(const char* nome) const {
        for (int i = 0; i < rs_.FieldCount(); ++i)
            if (rs_.FieldName(i).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return i;
        throw platform::DbError(QStringLiteral("no such column: ") + QLatin1String(nome));
    }
    // Held by reference, so the recordset must outlive this object.
    const platform::Recordset& rs_;
};

// Every array emptied and sized for `n` rows; CODICI_STAMPA only with the modules list.
void dimensiona(int n, bool codici) {
    // The size n + 1 puts rows at elements 1 to n and leaves element 0 empty. CODICI_STAMPA gets n
    // + 2 elements, and is left as it was when codici is false.
    const auto size = static_cast<size_t>(n) + 1;
    for (auto* a : {&RIGHE_STAMPA, &NOMI_UTILIZZATORI_STAMPA, &NOMI_COMANDI_STAMPA, &ID_UTILIZZATORI_STAMPA, &ID_COMANDI_STAMPA})
        a->assign(size, QString());
    if (codici) CODICI_STAMPA.assign(size + 1, QString());
}

// Row i of righe goes to element i + 1. The modules list fills only RIGHE_STAMPA and
// CODICI_STAMPA, leaving the link arrays as empty texts.
void pubblica(const std::vector<RigaStampa>& righe, bool codici) {
    ELENCO_STAMPA_LETTO = true;
    store::NUMERO_RECORD = static_cast<int>(righe.size());
    dimensiona(store::NUMERO_RECORD, codici);
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaStampa& r = righe[i];
        RIGHE_STAMPA[i + 1] = r.riga;
        if (codici) {
            CODICI_STAMPA[i + 1] = r.codice;
        } else {
            NOMI_UTILIZZATORI_STAMPA[i + 1] = r.nomeUtilizzatore;
            NOMI_COMANDI_STAMPA[i + 1] = r.nomeComando;
            ID_UTILIZZATORI_STAMPA[i + 1] = r.idUtilizzatore;
            ID_COMANDI_STAMPA[i + 1] = r.idComando;
        }
    }
}

// A list that could not be read is shown as such and is empty: a report never shows the rows
// of a list built earlier.
std::vector<RigaStampa> fallita(const platform::DbError& e, bool codici) {
    // pubblica sets the flag true, so the flag is cleared only after it; the arrays are left at
    // size 1 and the count at 0.
    pubblica({}, codici);
    ELENCO_STAMPA_LETTO = false;
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_ELENCO_STAMPA) + e.text(), int{platform::vbOKOnly} + platform::vbExclamation);
    return {};
}

QString tempo(const QString& alto, const QString& basso) {
    // The two fields give the seconds as high × 256 + low. For example, alto 1 and basso 44 give
    // 300 s, which prints as 00h05'00". Zero prints as nine dashes, the same width as a time.
    double t = VALORE_NUMERICO(alto) * 256 + VALORE_NUMERICO(basso);
    if (t == 0) return QStringLiteral("---------");
    CONVERTI_SECONDI_HMS(t);
    return ORE_HMS + QLatin1Char('h') + MINUTI_HMS + QLatin1Char('\'') + SECONDI_HMS + QLatin1Char('"');
}

// The option letter is matched case-sensitively ("t" against "T"); an unknown option gives the
// empty text.
QString tipo(const QString& opzione) {
    if (opzione == QLatin1String("P")) return QStringLiteral("Pulsante");
    if (opzione == QLatin1String("t")) return QStringLiteral("Colpetto");
    if (opzione == QLatin1String("T")) return QStringLiteral("Tenuto  ");
    if (opzione == QLatin1String("E")) return QStringLiteral("Evento  ");
    return {};
}

// on and off are fitted to 3 characters before conversion, and the checks run in order with each
// later match overriding the earlier one. For example, character 6 "0", off 5 and character 8 "1"
// give " PassoPasso ", but on 252 turns any result into " Solo OFF ". When character 6 is absent,
// neither of the first two checks applies.
QString modo(const QString& modo_, const QString& on, const QString& off) {
    const double on3 = VALORE_NUMERICO(ADATTA(on, 3));
    const double off3 = VALORE_NUMERICO(ADATTA(off, 3));
    const QString c6 = carattere(modo_, 6);
    const bool passo = carattere(modo_, 8) == QLatin1String("1");
    QString m = QStringLiteral(" ON e OFF   ");
    if (c6 == QLatin1String("0") && off3 < 9) m = passo ? QStringLiteral(" PassoPasso ") : QStringLiteral(" Solo ON    ");
    if (c6 == QLatin1String("1") && off3 < 9) m = passo ? QStringLiteral(" PassoPasso ") : QStringLiteral(" Solo OFF   ");
    if (on3 > 251) m = QStringLiteral(" Solo OFF ");
    return m;
}

enum class Ordine { PerUtilizzatore, PerComando };

std::vector<RigaStampa> listaCollegamenti(Ordine ordine) {
    std::vector<RigaStampa> righe;
    try {
        // "0+ID" orders the rows by numeric ID; the stable sort below keeps that order among equal
        // names.
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni order by 0+ID"));
        const Colonne col(*rs);
        const int rx = col("identificativoRX"), outRx = col("OUT_RX"), tx = col("identificativoTX"), inTx = col("IN_TX"),
                  opz = col("opzione"), mo = col("modo_"), on = col("on_"), off = col("off_"), on1 = col("tempo_on1"),
                  on2 = col("tempo_on2"), off1 = col("tempo_off1"), off2 = col("tempo_off2"), asp1 = col("tempo_asp1"),
                  asp2 = col("tempo_asp2"), soloSe = col("solo_se");
        const NomiPunti nomi;
        righe.reserve(static_cast<size_t>(rs->RecordCount()));
        for (; !rs->Eof(); rs->MoveNext()) {
            RigaStampa r;
            const QString idRx = rs->Fields(rx), idTx = rs->Fields(tx), opzione = rs->Fields(opz), modo_ = rs->Fields(mo);
            r.idUtilizzatore = ADATTA(idRx, 9);
            // The receiving point's number is OUT_RX + 8: OUT_RX 3 looks up point "11".
            r.nomeUtilizzatore = nomi.nome(idRx, testoNumero(VALORE_NUMERICO(rs->Fields(outRx)) + 8));
            r.idComando = ADATTA(idTx, 9);
            const double ingresso = VALORE_NUMERICO(rs->Fields(inTx));
            const bool evento = opzione == QLatin1String("E") || opzione == QLatin1String("T");
            // For options E and T the commanding point's number is IN_TX - 8: IN_TX 12 looks up
            // point "4"; any other option uses IN_TX as it is.
            r.nomeComando = nomi.nome(idTx, testoNumero(evento ? ingresso - 8 : ingresso));
            QString flags = QStringLiteral(" ");
            // Characters 4 and 5 of modo_, read as a number, decide the "SI" column.
            flags += VALORE_NUMERICO(modo_.mid(3, 2)) > 0 ? QStringLiteral("SI  ") : QStringLiteral("    ");
            if (carattere(modo_, 7) == QLatin1String("0")) flags += QStringLiteral("Tempi NON RETRIG. ");
            if (carattere(modo_, 2) == QLatin1String("1")) flags += QStringLiteral("Imposta un valore  ");
            // Only the first 8 characters of solo_se are read; a positive value adds the condition
            // text, anything else adds 8 blanks.
            const QString condizione = QLatin1Char(' ') + (VALORE_NUMERICO(rs->Fields(soloSe).toString().left(8)) > 0
                                                               ? QStringLiteral("Eseguito a condizione .. ")
                                                               : QString(8, QLatin1Char(' ')));
            const QString blank3 = QStringLiteral("   ");
            // The line starts with the other point's identifier: the commanding one when sorting
            // by receiver. Then come the type, mode, the three times (on, off, wait), the flags
            // and the condition.
            r.riga = (ordine == Ordine::PerUtilizzatore ? r.idComando : r.idUtilizzatore) + QLatin1Char(' ') + tipo(opzione) +
                     modo(modo_, rs->Fields(on), rs->Fields(off)) + QLatin1Char(' ') + tempo(rs->Fields(on1), rs->Fields(on2)) +
                     blank3 + tempo(rs->Fields(off1), rs->Fields(off2)) + blank3 + tempo(rs->Fields(asp1), rs->Fields(asp2)) +
                     blank3 + flags + condizione;
            righe.push_back(std::move(r));
        }
    } catch (const platform::DbError& e) {
        return fallita(e, false);
    }
    // Ascending by character codes; links with equal names keep their order by ID, and points
    // without a name (the empty text) come first.
    const auto chiave = ordine == Ordine::PerUtilizzatore ? &RigaStampa::nomeUtilizzatore : &RigaStampa::nomeComando;
    // QString's operator< compares UTF-16 code units one by one.
    std::stable_sort(righe.begin(), righe.end(), [chiave](const RigaStampa& a, const RigaStampa& b) { return a.*chiave < b.*chiave; });
    pubblica(righe, false);
    return righe;
}

} // namespace

void CONVERTI_SECONDI_HMS(double& secondi) {
    // Counted as subtracting an hour while one remains and a minute while more than 59 seconds
    // remain, computed at once so that no stored value can make it loop for long.
    double ore = 0, minuti = 0;
    // For example, 3725 s gives ore 1 and leaves 125.
    if (secondi >= 3600) {
        ore = std::floor(secondi / 3600);
        secondi -= ore * 3600;
    }
    if (secondi > 59) {
        // Continuing the example, ceil((125 - 59) / 60) = 2 minutes, leaving 5 seconds, so the
        // result is "01", "02", "05". An input of exactly 60 gives 1 minute and 0 seconds, while
        // 59 stays 59.
        minuti = std::ceil((secondi - 59) / 60);
        secondi -= minuti * 60;
    }
    ORE_HMS = dueCifre(ore);
    MINUTI_HMS = dueCifre(minuti);
    SECONDI_HMS = dueCifre(secondi);
}

std::vector<RigaStampa> LISTA_PER_STAMPA_MODULI() {
    store::NUMERO_RECORD = 0;
    std::vector<RigaStampa> righe;
    try {
        auto rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From nick WHERE nick <> ''Order by codice ASC , 0+(campo) ASC"));
        const Colonne col(*rs);
        const int codice = col("codice"), filo = col("numero_filo"), tipologia = col("tipologia"), ing = col("Ing"),
                  univoco = col("OUT_UNIVOCO"), nick = col("nick");
        righe.reserve(static_cast<size_t>(rs->RecordCount()));
        for (; !rs->Eof(); rs->MoveNext()) {
            RigaStampa r;
            // The module code is followed by four blanks.
            r.codice = rs->Fields(codice).toString() + QStringLiteral("    ");
            const QString tipo = rs->Fields(tipologia);
            // Only INPUT points show their Ing value in the mode column; every other type shows
            // ".".
            const QString modo = tipo == QLatin1String("INPUT") ? rs->Fields(ing).toString() : QStringLiteral(".");
            // The columns are: 18 blanks, point number in 3, type in 16, mode, 7 blanks,
            // OUT_UNIVOCO in 7, then the name.
            r.riga = QString(18, QLatin1Char(' ')) + ADATTA(rs->Fields(filo), 3) + ADATTA(tipo, 16) + modo + QString(7, QLatin1Char(' ')) +
                     ADATTA(rs->Fields(univoco), 7) + rs->Fields(nick).toString();
            righe.push_back(std::move(r));
        }
    } catch (const platform::DbError& e) {
        return fallita(e, true);
    }
    pubblica(righe, true);
    return righe;
}

std::vector<RigaStampa> LISTA_PER_STAMPA_utilizzatore() { return listaCollegamenti(Ordine::PerUtilizzatore); }
std::vector<RigaStampa> LISTA_PER_STAMPA_comandi() { return listaCollegamenti(Ordine::PerComando); }

} // namespace programming
