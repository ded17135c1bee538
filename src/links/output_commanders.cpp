/*
 * Lists the links one output receives and describes the commanding point of each for the
 * installer. LEGGI_ASSOCIATI_A_UTILIZZATORE opens the matching rows of associazioni into
 * store::RS_CORRENTE and turns each row into a CollegamentoLetto. Descrizione builds its
 * description, kind text and event marker, asking a NomiComandante for names, and RIGA_COMANDANTE
 * lays the result out as a 21-column row of COMANDANTI_UTILIZZATORE. NomiDalProgetto answers
 * through the store's readers, which leave their results in shared fields such as
 * store::TESTO_LETTO. Because a listing overwrites those fields and the current recordset,
 * LettureConservate copies them when built and writes them back when destroyed.
 */
#include "links/output_commanders.h"

#include "conversions/conversions.h"
#include "links/editor_context.h"
#include "links/editor_lists.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/point_catalogues.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"

#include <array>
#include <utility>

namespace links {

// Starts as the empty listing: a 2 by 2 array holding only the count "0", the same shape the
// reader leaves when it finds no link.
std::vector<std::vector<QString>> COMANDANTI_UTILIZZATORE{{QStringLiteral("0"), QString()}, {QString(), QString()}};

// --- Names from the project -----------------------------------------------------------------

NomiComandante::Punto NomiDalProgetto::punto(const QString& tx, QString& numero) {
    // The reader leaves its results in the store's shared fields and may rewrite numero, so both
    // fields are taken right after the call, before another read can overwrite them.
    store::LEGGI_NICK(tx, numero);
    return {store::TESTO_LETTO, store::NUM_WIZARD_LETTO};
}

QString NomiDalProgetto::modulo(const QString& tx) {
    // The reader leaves the last name read when the module has no settings row.
    store::TESTO_LETTO.clear();
    QString codice = tx;
    store::LEGGI_NOME_MODULO(codice);
    return store::TESTO_LETTO;
}

QString NomiDalProgetto::logica(const QString& tx, int gruppo) {
    QString codice = tx;
    // Any group other than 1 to 3 reads group 4; componi only asks for groups 1 to 4, which
    // gruppoLogico yields.
    switch (gruppo) {
    case 1: store::LEGGI_NICK_LOGICA1(codice); break;
    case 2: store::LEGGI_NICK_LOGICA2(codice); break;
    case 3: store::LEGGI_NICK_LOGICA3(codice); break;
    default: store::LEGGI_NICK_LOGICA4(codice); break;
    }
    return store::TESTO_LETTO;
}

bool NomiDalProgetto::evento(const QString& tx, const QString& uscita) {
    QString codice = tx;
    TESTA_EVENTO(codice, uscita);
    // An empty note after TESTA_EVENTO is taken to mean that some link makes the output send
    // events.
    return NOTA_EVENTO.isEmpty();
}

// --- The description of one link -----------------------------------------------------------

namespace {

// Fifteen significant digits print whole codes without decimals, so 1.0 becomes "1" and the
// readers get the point number as plain text.
QString numero(double v) { return QString::number(v, 'g', 15); }
bool tra(double v, int lo, int hi) { return v >= lo && v <= hi; }
bool unoDi(const QString& s, std::initializer_list<const char*> valori) {
    for (const char* v : valori)
        if (s == QLatin1String(v)) return true;
    return false;
}

// The touch pads of a gesture module: pad k is touched with code k, held with 8 + k, tapped a
// second, third and fourth time with 56 + k, 64 + k and 72 + k.
QString testoPad(double c) {
    // Tries every pad and base in turn; for example, code 58 matches base 56 with k = 2 and gives
    // " Pad 2 ". A code that matches nothing gives the empty text.
    for (int k = 1; k <= 4; ++k)
        for (int base : {0, 8, 56, 64, 72})
            if (c == base + k) return QStringLiteral(" Pad %1 ").arg(k);
    return {};
}

// Swipes from pad to pad (codes 105 to 116, held 121 to 132), or a pad as above.
QString testoPadGesture(double c) {
    static const std::array<std::pair<int, const char*>, 12> strisciate{{
        {105, " Pad 1-2 "}, {112, " Pad 1-3"}, {113, " Pad 1-4 "}, {106, " Pad 2-1 "}, {115, " Pad 2-3 "}, {107, " Pad 2-4 "},
        {111, " Pad 3-1 "}, {116, " Pad 3-2 "}, {110, " Pad 3-4 "}, {114, " Pad 4-1"}, {108, " Pad 4-2 "}, {109, " Pad 4-3 "},
    }};
    // A held swipe is its code + 16 and gets the same text; for example, 121 = 105 + 16 gives "
    // Pad 1-2 Strisciato".
    for (const auto& [codice, testo] : strisciate)
        if (c == codice || c == codice + 16) return QString::fromLatin1(testo) + QStringLiteral(" Strisciato");
    return testoPad(c);
}

// The kind text of column 16, chosen by opzione. An analog "A" link with a code up to 8 is a plain
// input and gets no text. The listed options get no text either, and any other option reads as a
// contact.
QString testoTipo(const QString& o, double c, const QString& nomeLetto) {
    if (o == QLatin1String("a")) return QStringLiteral("Imposta soglia ");
    if (unoDi(o, {"d", "e", "f"})) return QStringLiteral("Comando di placca touch ");
    if (o == QLatin1String("h")) return QStringLiteral("Comando di placca touch tenuto");
    if (o == QLatin1String("n")) return QStringLiteral("Pluri-impulso di placca touch ");
    if (o == QLatin1String("p")) return QStringLiteral("Ingresso:  Pulsante di sicurezza");
    if (o == QLatin1String("A")) {
        if (tra(c, 159, 166)) return QStringLiteral("Pid di  ") + nomeLetto;
        return c > 8 ? QStringLiteral("Evento analogico ") : QString();
    }
    if (o == QLatin1String("E")) return QStringLiteral("Evento ");
    if (o == QLatin1String("EF")) return QStringLiteral("Evento di flag ");
    if (o == QLatin1String("EP")) return QStringLiteral("Evento di presenza in vita ");
    if (o == QLatin1String("ES")) return QStringLiteral("Evento di logica  ");
    if (o == QLatin1String("P")) return QStringLiteral("Ingresso contatto pulsante");
    if (o == QLatin1String("T")) return QStringLiteral("Pulsante tenuto ");
    if (o == QLatin1String("TA")) return QStringLiteral("Codice di tastiera ");
    if (o == QLatin1String("U")) return QStringLiteral("Valore di umidità");
    if (unoDi(o, {"b", "g", "i", "t", "v", "z", "D", "G", "I", "J", "K", "L", "M", "N", "R", "S", "TG", "V", "W"})) return {};
    return QStringLiteral("Contatto ");
}

// Whether the receiving output sends an event when it switches on (mode character 5) and off
// (character 4). The newer modules send values of their own, shown in place of on and off.
QString testoMarcatore(const CollegamentoLetto& l) {
    // Only outputs 1 to 8 get a marker. m holds mode characters 4 and 5, so "01" means off sends
    // nothing and on sends, giving " {  on   -  NO } ".
    const double uscita = conversions::VALORE_NUMERICO(l.outRx);
    if (uscita < 1 || uscita > 8) return {};
    // Pads a one-character value, so "5" shows as "05".
    auto dueCifre = [](const QString& v) { return v.size() == 1 ? QLatin1Char('0') + v : v; };
    const QString m = l.modo.mid(3, 2);
    // The receiver's module type sits at characters 5 and 6 of identificativoRX; for these types
    // the marker shows modo_col and vacc in place of on and off.
    if (unoDi(l.identificativoRX.mid(4, 2), {"75", "7B", "71", "99", "73"})) {
        const QString on = dueCifre(l.modoCol), off = dueCifre(l.vacc);
        if (m == QLatin1String("11")) return QStringLiteral(" { ") + on + QStringLiteral("   -   ") + off + QStringLiteral(" } ");
        if (m == QLatin1String("00")) return QStringLiteral(" {  NO  -   NO } ");
        if (m == QLatin1String("01")) return QStringLiteral(" { ") + on + QStringLiteral("    NO } ");
        if (m == QLatin1String("10")) return QStringLiteral(" {  NO  ") + off + QStringLiteral(" } ");
        return {};
    }
    if (m == QLatin1String("11")) return QStringLiteral(" {  on  -  off  } ");
    if (m == QLatin1String("00")) return QStringLiteral(" {  NO  - NO } ");
    if (m == QLatin1String("01")) return QStringLiteral(" {  on   -  NO } ");
    if (m == QLatin1String("10")) return QStringLiteral(" {  NO  -  off } ");
    return {};
}

// One link's description, reading names as it goes; the last name read stays for column 10.
class Descrizione {
public:
    // c_ is IN_TX as a number, and every point a branch reads is derived from it by subtracting an
    // offset.
    Descrizione(const CollegamentoLetto& l, NomiComandante& nomi)
        : l_(l), nomi_(nomi), tx_(l.identificativoTX), c_(conversions::VALORE_NUMERICO(l.inTx)) {}

    // The sender's type is characters 5 and 6 of identificativoTX. Branch order matters: the plate
    // and message senders are tested before the general case of the same opzione.
    Comandante componi() {
        const QString& o = l_.opzione;
        const QString& t = store::TESTOL[519];
        const QString mittente = tx_.mid(4, 2);
        const bool placca = mittente == QLatin1String("2A") || mittente == QLatin1String("3A");
        const int gruppo = gruppoLogico();
        // A held pad on a plate is code 8 + k, so IN_TX 10 is described as "Pad 2". The module's
        // name, read last, is what ends up in column 10.
        if (o == QLatin1String("T") && placca) {
            punto(c_ - 8);
            r_.descrizione = modulo() + QStringLiteral(" >") + t + QStringLiteral("Pad ") + numero(c_ - 8);
        } else if (o == QLatin1String("T")) {
            r_.descrizione = punto(c_ - 8) + QStringLiteral("   ") + store::TESTOL[76];
        } else if (o == QLatin1String("E") && unoDi(mittente, {"1E", "2E", "3E"})) {
            r_.descrizione = QStringLiteral("Messaggio attivo  ") + modulo();
        } else if (o == QLatin1String("E")) {
            const QString nome = punto(c_ - 8);
            r_.descrizione = store::TESTOL[123] + nome + suffissoEvento(nome, true);
        } else if (o == QLatin1String("A") && tra(c_, 159, 166)) {
            r_.descrizione = punto(c_ - 116);
        } else if (o == QLatin1String("A") && c_ <= 8) {
            r_.descrizione = punto(c_);
        } else if (o == QLatin1String("A")) {
            const QString nome = punto(c_ - 8);
            r_.descrizione = store::TESTOL[123] + nome + suffissoEvento(nome, false);
        } else if (o == QLatin1String("ES") && gruppo > 0) {
            r_.nomeLetto = nomi_.logica(tx_, gruppo);
            // Codes 26 to 33 come in pairs per group; even codes take text 230 and odd codes take
            // text 231.
            const bool pari = l_.inTx.toInt() % 2 == 0;
            r_.descrizione = r_.nomeLetto + store::TESTOL[pari ? 230 : 231];
        } else if (o == QLatin1String("TA")) {
            r_.descrizione = punto(c_ - 200);
        } else if (o == QLatin1String("EF")) {
            r_.descrizione = store::TESTOL[123] + punto(c_ - 116);
        } else if (o == QLatin1String("EP")) {
            // A presence event names only the sending module's code, the first six characters of
            // tx.
            r_.descrizione = store::TESTOL[122] + tx_.left(6);
        } else if (unoDi(o, {"e", "f", "d", "h"})) {
            static const std::array<std::pair<const char*, const char*>, 4> code{
                {{"e", ""}, {"f", "  TENUTO"}, {"d", " Colpetti"}, {"h", " Tenuto"}}};
            QString coda;
            for (const auto& [k, testo] : code)
                if (o == QLatin1String(k)) coda = QString::fromLatin1(testo);
            r_.descrizione = modulo() + QStringLiteral(" >") + t + testoPadGesture(c_) + coda;
        } else if (o == QLatin1String("n") && impulso() > 0) {
            const int k = impulso();
            static const int base[] = {0, 0, 56, 64, 72};
            // base[k] turns a tap's code back into its point: the second tap's code 58 reads point
            // 2. First taps use the code as it is.
            r_.descrizione = punto(c_ - base[k]) + QStringLiteral("   ") + store::TESTOL[484 + k];
        } else if (o == QLatin1String("Q")) {
            r_.descrizione = punto(c_ - 8) + QStringLiteral("   ") + QStringLiteral("Primo impulso_tenuto");
        } else {
            regolaGenerale(placca);
        }
        // A left-out link returns only its saltato flag, so no kind or marker is computed for it.
        if (r_.saltato) return Comandante{true, {}, {}, {}, {}};
        r_.tipo = testoTipo(o, c_, r_.nomeLetto);
        r_.marcatore = testoMarcatore(l_);
        return r_;
    }

private:
    QString punto(double n) {
        QString campo = numero(n);
        return punto(campo);
    }
    // Takes the number by reference so the caller sees the number the reader hands back.
    QString punto(QString& campo) {
        letto_ = nomi_.punto(tx_, campo);
        r_.nomeLetto = letto_.nome;
        return letto_.nome;
    }
    QString modulo() {
        r_.nomeLetto = nomi_.modulo(tx_);
        return r_.nomeLetto;
    }

    // Logic group 1 to 4 of a logic-group event (codes 26 to 33, as the editor writes them), else 0.
    int gruppoLogico() const {
        for (int codice = 26; codice <= 33; ++codice)
            if (l_.inTx == QString::number(codice)) return (codice - 26) / 2 + 1;
        return 0;
    }
    // Which tap of a multi-pulse link (1 to 4), 0 outside the four ranges.
    int impulso() const {
        if (tra(c_, 1, 8)) return 1;
        if (tra(c_, 57, 64)) return 2;
        if (tra(c_, 65, 72)) return 3;
        if (tra(c_, 73, 80)) return 4;
        return 0;
    }

    // After the event of output c - 16 of the sending module: a deleted name, or whether some
    // link still makes that output send events; a scenario's point says so in its own words.
    QString suffissoEvento(const QString& nome, bool scenari) {
        if (nome.isEmpty())
            return scenari ? QStringLiteral("   (NOME CANCELLATO)") : QStringLiteral("  (Non è generato da nessun collegamento)");
        // Asks whether some link on output c - 16 of the sender makes that output send events.
        const bool inviato = nomi_.evento(tx_, numero(c_ - 16));
        if (!scenari || letto_.numWizard.isEmpty()) return inviato ? QString() : store::TESTOL[459];
        return inviato ? QStringLiteral(" (Scenario)") : QStringLiteral(" (Scenario non ancora comandato) ");
    }

    void regolaGenerale(bool placca) {
        // Opzione "W" always reads point 1, whatever the code.
        double n = l_.opzione == QLatin1String("W") ? 1 : c_;
        // Codes 149 to 156 and 159 to 166 read points 33 to 40 and 43 to 50.
        if (tra(n, 149, 156) || tra(n, 159, 166)) {
            punto(n - 116);
        } else {
            QString campo = numero(n);
            punto(campo);
            // n takes the number the reader hands back, so a code of 200 goes on as 1 for the
            // SINCRO and pad tests below.
            n = conversions::VALORE_NUMERICO(campo);  // point 200 is read as point 1
        }
        const QString nome = letto_.nome;
        QString d = n == 34 ? QStringLiteral("SINCRO") : nome;
        if (d.isEmpty()) d = QStringLiteral("--");
        if (placca) {
            // A plate sender is described by its pad touch and is never left out.
            r_.descrizione = modulo() + QStringLiteral(" >") + store::TESTOL[519] + testoPad(n) + QStringLiteral(" Tocco ");
            return;
        }
        if (l_.opzione == QLatin1String("a")) d = store::TESTOL[108] + nome;
        // The "(COMANDO)" point 8 of a type-1F module repeats its point 9: not a commander of its own.
        r_.saltato = d.isEmpty() || d.left(9) == QLatin1String("(COMANDO)");
        r_.descrizione = d;
    }

    const CollegamentoLetto& l_;
    NomiComandante& nomi_;
    const QString tx_;
    const double c_;
    NomiComandante::Punto letto_;
    Comandante r_;
};

// The high byte times 256 plus the low byte; for example, "1" and "44" give "300".
QString tempo(const QString& alto, const QString& basso) {
    return numero(conversions::VALORE_NUMERICO(alto) * 256 + conversions::VALORE_NUMERICO(basso));
}

constexpr int kColonne = 21;

} // namespace

Comandante DESCRIVI_COMANDANTE(const CollegamentoLetto& l, NomiComandante& nomi) { return Descrizione(l, nomi).componi(); }

std::vector<QString> RIGA_COMANDANTE(const CollegamentoLetto& l, const Comandante& c) {
    // Sized to all 21 columns so the windows can index any of them; columns 19 and 20 stay empty.
    std::vector<QString> r(kColonne);
    // A left-out link still gets a full row of empty texts, so row i stays the i-th link.
    if (c.saltato) return r;
    r[0] = c.descrizione;
    r[1] = numero(conversions::VALORE_NUMERICO(l.id));
    r[2] = l.opzione;
    r[3] = l.on;
    r[4] = l.off;
    r[5] = tempo(l.tempoOff1, l.tempoOff2);
    r[6] = tempo(l.tempoOn1, l.tempoOn2);
    r[7] = tempo(l.tempoAsp1, l.tempoAsp2);
    r[8] = l.modo;
    r[9] = l.selezione;
    r[10] = c.nomeLetto;
    r[11] = l.identificativoTX;
    r[12] = l.identificativoRX;
    r[13] = l.vspe;
    r[14] = l.vpart;
    r[15] = l.spec9;
    r[16] = c.tipo;
    r[17] = l.settimana;
    r[18] = l.soloSe;
    return r;
}

// --- The listing ----------------------------------------------------------------------------

namespace {

CollegamentoLetto leggiRiga(const platform::Recordset& rs) {
    // The fields are listed in the order of CollegamentoLetto's members, which they fill by
    // position: moving a name here moves its value into another member.
    auto f = [&rs](const char* nome) { return rs.Fields(QString::fromLatin1(nome)); };
    return {f("ID"),        f("identificativoRX"), f("OUT_RX"),     f("identificativoTX"), f("IN_TX"),     f("opzione"),
            f("modo_"),     f("on_"),              f("off_"),       f("tempo_on1"),        f("tempo_on2"),  f("tempo_off1"),
            f("tempo_off2"), f("tempo_asp1"),      f("tempo_asp2"), f("selezione"),        f("vspe"),       f("vpart"),
            f("SPEC_9"),    f("settimana"),        f("Solo_se"),    f("modo_col"),         f("vacc")};
}

} // namespace

// Uses the link editor's current receiving point, comparing it with exact letter case.
void LEGGI_ASSOCIATI_A_UTILIZZATORE(const QString& chiamante) { LEGGI_ASSOCIATI_A_UTILIZZATORE(chiamante, LINK_IDENTIFICATIVO_RX); }

void LEGGI_ASSOCIATI_A_UTILIZZATORE(const QString& chiamante, const QString& ricevente, LetteraRicevente lettera) {
    // Only the link editor's call clears and refills LISTA_COMANDANTI; other callers leave it as
    // it is.
    const bool editor = chiamante == QLatin1String("form9");
    if (editor) LISTA_COMANDANTI.clear();
    // Resets to the empty listing first, so an early return when no row matches leaves the count
    // "0".
    COMANDANTI_UTILIZZATORE.assign(2, std::vector<QString>(2));
    COMANDANTI_UTILIZZATORE[0][0] = QStringLiteral("0");
    if (editor && TIPOLOGIA_UTILIZZATORE == QLatin1String("RGB")) {
        // The three colour rows of every link received by any point of the RGB module.
        store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE substr(identificativoRX,1,7) = ? Order by ID"),
            {ricevente.left(7)});
    } else if (lettera == LetteraRicevente::QualunqueMaiuscola) {
        store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE identificativoRX = ? COLLATE NOCASE Order by ID"), {ricevente});
    } else {
        store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE identificativoRX = ? Order by ID"), {ricevente});
    }
    const platform::Recordset& rs = *store::RS_CORRENTE;
    if (rs.Eof()) return;
    // RecordCount sizes the array before the loop. i also advances over left-out rows, so their
    // rows stay empty and the later links keep their positions.
    const int n = rs.RecordCount();
    COMANDANTI_UTILIZZATORE.assign(static_cast<size_t>(n) + 1, std::vector<QString>(kColonne));
    COMANDANTI_UTILIZZATORE[0][0] = QString::number(n);
    NomiDalProgetto nomi;
    for (size_t i = 1; !store::RS_CORRENTE->Eof(); store::RS_CORRENTE->MoveNext(), ++i) {
        const CollegamentoLetto l = leggiRiga(*store::RS_CORRENTE);
        const Comandante c = DESCRIVI_COMANDANTE(l, nomi);
        if (c.saltato) continue;
        // The entry shows the marker before the description and carries the link ID, turned by
        // DATO_RIGA, as its item data.
        if (editor) LISTA_COMANDANTI.push_back({c.marcatore + c.descrizione, DATO_RIGA(l.id)});
        COMANDANTI_UTILIZZATORE[i] = RIGA_COMANDANTE(l, c);
    }
}

// Moving the recordsets out leaves store::RS_CORRENTE and store::RS_AUSILIARIO empty, so whatever
// runs while this object lives must open its own recordsets before reading. The other fields are
// copied.
LettureConservate::LettureConservate()
    : comandanti_(COMANDANTI_UTILIZZATORE), corrente_(std::move(store::RS_CORRENTE)),
      ausiliario_(std::move(store::RS_AUSILIARIO)), testo_(store::TESTO_LETTO), ris_(store::RIS_LETTO),
      id_(store::ID_LETTO), wizard_(store::NUM_WIZARD_LETTO), notaEvento_(NOTA_EVENTO), esito_(ESITO_LEGGI_LINK),
      idLink_(ID_LINK) {}

// Writes everything back. Assigning the saved recordsets releases any that were opened in the
// meantime, and the saved listing replaces any listing built in the meantime.
LettureConservate::~LettureConservate() {
    COMANDANTI_UTILIZZATORE = std::move(comandanti_);
    store::RS_CORRENTE = std::move(corrente_);
    store::RS_AUSILIARIO = std::move(ausiliario_);
    store::TESTO_LETTO = testo_;
    store::RIS_LETTO = ris_;
    store::ID_LETTO = id_;
    store::NUM_WIZARD_LETTO = wizard_;
    NOTA_EVENTO = notaEvento_;
    ESITO_LEGGI_LINK = esito_;
    ID_LINK = idLink_;
}

} // namespace links
