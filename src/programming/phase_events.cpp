// The late phases: the "0801" word, the events of gateway-channel links, the special links of a
// LAN interface module, presence and clone data, and the safety inputs. None of them looks at
// the marks: a partial run sends what a full run sends.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "buslink/link_strings.h"
#include "conversions/conversions.h"
#include "links/link_record.h"
#include "programming/loader_columns.h"
#include "programming/run_state.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"

#include <QRegularExpression>

namespace programming {

namespace {

// Every hex value in these frames goes through DECIMALE_A_HEX2.
QString hex2(const QString& x) { return conversions::DECIMALE_A_HEX2(x); }

// Accepts one to nine digits with spaces around them, so the value always fits an int; on a failed
// check *valore keeps what it held.
bool intero(const QString& testo, int minimo, int massimo, int* valore) {
    static const QRegularExpression cifre(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    if (!cifre.match(testo).hasMatch()) return false;
    const int v = testo.trimmed().toInt();
    if (v < minimo || v > massimo) return false;
    *valore = v;
    return true;
}

// True only for whole numbers in range: with da = 1 and a = 8, "4" passes while "4.5" and "9"
// fail.
bool fraValori(const QString& testo, int da, int a) {
    const double v = conversions::VALORE_NUMERICO(testo);
    return v >= da && v <= a && v == static_cast<int>(v);
}

// The current link and the receiver type the string builders leave behind, kept aside while the
// special links are built through them, so that an editor finds its link as it left it.
class LinkSalvato {
public:
    // Copies every field in the order campi() gives them; the destructor writes them back in that
    // same order, so both must use the one list.
    LinkSalvato() {
        for (QString* c : campi()) copia_ << *c;
    }
    // Runs when PIANO_COLLEGAMENTI_SPECIALI returns, after the plan is built.
    ~LinkSalvato() {
        const auto c = campi();
        for (int i = 0; i < c.size(); ++i) *c[i] = copia_[i];
    }

private:
    static QList<QString*> campi() {
        using namespace links;
        return {&LINK_IDENTIFICATIVO_RX, &LINK_OUT_RX, &LINK_IDENTIFICATIVO_TX, &LINK_IN_TX, &LINK_OPZIONE, &LINK_MODO,
                &LINK_ON, &LINK_OFF, &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2,
                &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2, &LINK_NOTEE, &LINK_SOLO_SE, &LINK_MINUTO, &LINK_ORA, &LINK_GIORNO,
                &LINK_SETTIMANA, &LINK_DATO13, &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU, &LINK_MODO_COL,
                &LINK_VACC, &LINK_VSPE, &LINK_VPART, &LINK_PROG1, &LINK_PROG2, &LINK_NOME_VOCALE, &LINK_NUM_WIZARD,
                &LINK_SELEZIONE, &LINK_SPEC_9, &LINK_SPEC_10, &LINK_ON_LETTO, &LINK_OFF_LETTO, &LINK_NOTEE_LETTO,
                &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO, &LINK_TEMPO_OFF2_LETTO,
                &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO, &store::TIPO_MODULO};
    }
    QStringList copia_;
};

constexpr int kUscitaMassima = 6552;  // 5u + 5 must stay a signed 16-bit command number

} // namespace

// A 0801 frame goes to each module of type 12 or 4A, and the plan ends with a 200 wait.
Piano PIANO_0801(platform::Database& db) {
    Piano p;
    auto rs = db.OpenRecordset(QStringLiteral("Select * From attive order by ID"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = rs->Fields(QStringLiteral("codice")).toString();
        const QString tipo = codice.mid(4, 2);
        if (tipo == QLatin1String("12") || tipo == QLatin1String("4A"))
            p.frame(QStringLiteral("(3") + codice.left(4) + QStringLiteral("0801]"), 0, 0);
    }
    p.attesa(200);
    return p;
}

Piano PIANO_ASSOCIAZIONI(platform::Database& db) {
    Piano p;
    ColonneLette c{"off_", "IN_TX", "notee", "identificativoRX"};
    enum { kOff, kIn, kNotee, kRx };
    // Only the links sent from a gateway channel have events.
    auto rs = db.OpenRecordset(c.select(QStringLiteral("associazioni WHERE substr(identificativoTX,1,6) = 'FFFEFF' Order by ID")));
    // With no gateway links there is nothing to send and no columns to bind.
    if (rs->Eof() && rs->Bof()) return p;
    c.leggi(*rs);
    // The first pass sends one event frame for each link whose off_ is a whole number from 1 to 8.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (fraValori(c[kOff], 1, 8)) p.grezzo(QStringLiteral("(8FFFE") + hex2(c[kIn]) + QStringLiteral("81]"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString inTx = c[kIn];
        // The second pass takes links whose off_ is 35 to 42 and whose IN_TX is above 200, and
        // reads the Spec of the point whose ID is in notee.
        if (!fraValori(c[kOff], 35, 42) || conversions::VALORE_NUMERICO(inTx) <= 200) continue;
        int id = 0;
        std::unique_ptr<platform::Recordset> punto;
        // A notee that is not a whole number, or an ID with no nick row, leaves punto empty and
        // ends the pass.
        if (intero(c[kNotee], 0, 999999999, &id)) punto = db.OpenRecordset(QStringLiteral("Select Spec From nick WHERE ID = ?"), {id});
        if (!punto || punto->Eof()) {
            // The pass ends here, as the modules have always been sent it; the installer sees why.
            p.scarto(c[kRx].left(6), store::TESTO_EXTRA(store::EXTRA_PROG_PUNTO_GATEWAY));
            break;
        }
        p.grezzo(QStringLiteral("(8FFFE") + hex2(inTx) + hex2(punto->Fields(QStringLiteral("Spec")).toString()) + QLatin1Char(']'));
    }
    return p;
}

// ordine is put into the query as text; the callers pass fixed column orders. Codes are compared
// on characters 5 and 6 and returned cut to six characters.
QStringList MODULI_DEL_TIPO(platform::Database& db, const QString& tipo, const QString& ordine) {
    QStringList codici;
    auto rs = db.OpenRecordset(QStringLiteral("Select * From attive Order by ") + ordine);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = rs->Fields(QStringLiteral("codice")).toString();
        if (codice.mid(4, 2) == tipo) codici << codice.left(6);
    }
    return codici;
}

QStringList MODULI_LAN(platform::Database& db) { return MODULI_DEL_TIPO(db, QStringLiteral("28"), QStringLiteral("ID")); }

Piano PIANO_COLLEGAMENTI_SPECIALI(const QString& lan) {
    Piano p;
    const LinkSalvato salvato;
    // One output: the module code from column 2, the wire from column 4 and the number from column
    // 18.
    struct Uscita {
        QString codice;
        QString filo;
        int univoco;
    };
    QList<Uscita> uscite;
    for (int j = 1; j <= RIGHE_FASE; ++j) {
        Uscita u{FASE_ARRAY.cella(2, j), FASE_ARRAY.cella(4, j), 0};
        int filo = 0;
        // The number must stay within kUscitaMassima and the wire must fit a byte, else the module
        // is listed with the reason and left out.
        if (!intero(FASE_ARRAY.cella(18, j), 0, kUscitaMassima, &u.univoco) || !intero(u.filo, 0, 255, &filo)) {
            p.scarto(u.codice, store::TESTO_EXTRA(store::EXTRA_PROG_USCITA_SPECIALE));
            continue;
        }
        u.filo = QString::number(filo);
        uscite << u;
    }
    // Five commands per output, row k used for the k-th event number.
    static const struct {
        const char* on;
        const char* off;
        const char* modo;
        const char* colore;
    } comandi[] = {{"251", "9", "00011000", "00000000"},
                   {"251", "8", "00011001", "00000000"},
                   {"251", "8", "00011000", "00000000"},
                   {"252", "9", "00011000", "00000000"},
                   {"251", "9", "00111000", "00000010"}};
    using namespace links;
    for (const Uscita& u : uscite) {
        // Each output starts from cleared link fields with the same fixed dimmer values.
        azzera_per_link();
        LINK_VPART = QStringLiteral("0");
        LINK_TSU = QStringLiteral("1");
        LINK_STSU = QStringLiteral("5");
        LINK_VACC = QStringLiteral("229");
        LINK_TGIU = QStringLiteral("1");
        LINK_STGIU = QStringLiteral("10");
        LINK_VSPE = QStringLiteral("0");
        LINK_IDENTIFICATIVO_RX = u.codice;
        LINK_OUT_RX = u.filo;
        for (int k = 0; k < 5; ++k) {
            // Output number u gets events 5u + 1 to 5u + 5. Events go by 245: u = 49 gives e =
            // 246, so v = 1 and n = 1.
            const int e = 5 * u.univoco + k + 1;
            const int v = (e - 1) / 245, n = (e - 1) % 245 + 1;
            LINK_IDENTIFICATIVO_TX = QStringLiteral("01") + hex2(QString::number(v)) + QLatin1Char('/') + hex2(QString::number(n));
            LINK_IN_TX = QString::number(n);
            LINK_ON = QLatin1String(comandi[k].on);
            LINK_OFF = QLatin1String(comandi[k].off);
            LINK_MODO = QLatin1String(comandi[k].modo);
            LINK_MODO_COL = QLatin1String(comandi[k].colore);
            buslink::COMPONI_STRINGA_BASE();
            p.frame(QStringLiteral("(1") + LINK_PROG1 + QLatin1Char(']'), 20, 0);
            buslink::COMPONI_STRINGA_DIMMER();
            // The dimmer string is sent only when COMPONI_STRINGA_DIMMER left LINK_PROG2
            // non-empty.
            if (!LINK_PROG2.isEmpty()) p.frame(QStringLiteral("(1") + LINK_PROG2 + QLatin1Char(']'), 20, 0);
        }
    }
    // The state of every output back to the LAN interface module.
    azzera_per_link();
    LINK_ON = QStringLiteral("251");
    LINK_OFF = QStringLiteral("9");
    LINK_MODO = QStringLiteral("00000000");
    // The receiver is the LAN module's four-character address; each output module becomes a
    // sender.
    LINK_IDENTIFICATIVO_RX = lan.left(4);
    for (const Uscita& u : uscite) {
        LINK_IDENTIFICATIVO_TX = u.codice;
        LINK_OUT_RX = QStringLiteral("1");
        // Wire w is sent as input w + 16, and the output number is split into bytes: 300 gives 1
        // and 44.
        LINK_IN_TX = QString::number(u.filo.toInt() + 16);
        LINK_TEMPO_ASP1 = QString::number(u.univoco / 256);
        LINK_TEMPO_ASP2 = QString::number(u.univoco % 256);
        buslink::COMPONI_STRINGA_BASE();
        p.frame(QStringLiteral("(1") + LINK_PROG1 + QLatin1Char(']'), 20, 0);
    }
    return p;
}

Piano PIANO_AVVISO_PRESENZA() {
    Piano p;
    // The bar gets the count even when it is zero; the frames then skip empty cells, cells with no
    // readable value and rows of a deleted type.
    const int presenze = CONTA_COLONNA(3);
    p.barra(presenze);
    if (presenze > 0) {
        p.etichetta(QStringLiteral(" Avviso presenza "));
        for (int r = 1; r <= RIGHE_FASE; ++r) {
            const QString voce = FASE_ARRAY.cella(3, r);
            const QString cella = conversions::LEGGI_CELLA(voce);
            // Column 3 holds SET1 as the attive loaders lay it out.
            if (voce.isEmpty() || cella.isEmpty() || TIPO_CANCELLATO(FASE_ARRAY.cella(1, r))) continue;
            p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + cella + conversions::VALORE3_A_HEX(voce) + QLatin1Char(']'), 0, 0);
        }
    }
    // Column 19 holds ID_clone, which only CARICA_ARRAY_attive_bis fills.
    const int cloni = CONTA_COLONNA(19);
    p.barra(cloni);
    if (cloni > 0) {
        p.etichetta(QStringLiteral(" Dati per clone "));
        for (int r = 1; r <= RIGHE_FASE; ++r) {
            const QString clone = FASE_ARRAY.cella(19, r);
            if (clone.isEmpty() || TIPO_CANCELLATO(FASE_ARRAY.cella(1, r))) continue;
            p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + QStringLiteral("88") + conversions::VALORE3_A_HEX(clone) + QLatin1Char(']'), 0, 0);
        }
    }
    p.attesa(200);
    return p;
}

Piano PIANO_INGRESSI_SICUREZZA() {
    Piano p;
    // Column 14 holds SIC in the attive layout.
    const int conta = CONTA_COLONNA(14);
    p.barra(conta);
    if (conta == 0) return p;
    p.etichetta(QStringLiteral("Ingressi di sicurezza "));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString sic = FASE_ARRAY.cella(14, r);
        if (sic.isEmpty() || TIPO_CANCELLATO(FASE_ARRAY.cella(1, r))) continue;
        // Only two hex characters can be sent; anything else is listed with the reason and not
        // sent.
        if (sic.size() != 2 || !ESADECIMALE(sic)) {
            p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_NON_ESADECIMALE));
            continue;
        }
        p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + QStringLiteral("68") + sic + QLatin1Char(']'), 0, 0);
    }
    p.attesa(200);
    return p;
}

void CorsaProgrammazione::INVIA_0801() { ESEGUI_PIANO(PIANO_0801(db_)); }
void CorsaProgrammazione::INVIA_ASSOCIAZIONI() { ESEGUI_PIANO(PIANO_ASSOCIAZIONI(db_)); }
void CorsaProgrammazione::INVIA_AVVISO_PRESENZA() { ESEGUI_PIANO(PIANO_AVVISO_PRESENZA()); }
void CorsaProgrammazione::INVIA_INGRESSI_SICUREZZA() { ESEGUI_PIANO(PIANO_INGRESSI_SICUREZZA()); }

void CorsaProgrammazione::INVIA_COLLEGAMENTI_SPECIALI() {
    vista_.mostraFase(QStringLiteral(" Collegamenti SPECIALI "), true);
    const QStringList lan = MODULI_LAN(db_);
    // With no LAN interface module the phase only shows its label.
    if (lan.isEmpty()) return;
    // Runs before the plan is built; the plan then reads RIGHE_FASE rows of FASE_ARRAY as they
    // stand.
    ELENCO_USCITE_UNIVOCHE();
    // The state links go to the LAN interface module that comes last.
    ESEGUI_PIANO(PIANO_COLLEGAMENTI_SPECIALI(lan.last()));
}

} // namespace programming
