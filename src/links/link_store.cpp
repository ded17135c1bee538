#include "links/link_store.h"

#include "buslink/link_strings.h"
#include "conversions/conversions.h"
#include "links/comparator_pairs.h"
#include "links/editor_context.h"
#include "links/link_store_internal.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace links {

using store::DB_PROGETTO;
using store::RS_AUSILIARIO;
using store::RS_CORRENTE;

std::array<QString, 41> RIGA_MERGE;

LinkRefused::LinkRefused(const QString& message) : std::runtime_error(message.toStdString()) {}

void SCRITTURA_UNICA(const std::function<void()>& work) {
    // The database's own write: a savepoint inside a caller's transaction or another write, a
    // transaction of its own otherwise, rolled back whole when its commit fails.
    DB_PROGETTO.Transaction(work);
}

namespace detail {

QString upperBoundOf(const QString& prefix) { return prefix + QChar(0xFFFF); }

QString byReceivingModule() {
    // The same rows as "first six characters of identificativoRX equal the code", in a form the
    // index can serve: the range of texts that begin with the code, then the exact test.
    return QStringLiteral("identificativoRX >= ? AND identificativoRX < ? AND substr(identificativoRX,1,6) = ?");
}

platform::Bindings receivingModuleValues(const QString& code) { return {code, upperBoundOf(code), code}; }

int tableRowCount() {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select count(*) AS n From associazioni"));
    return rs->Fields(QStringLiteral("n")).toString().toInt();
}

void markReceivers(const QSet<QString>& codes) {
    const int kept = store::NUMERO_RECORD;
    QStringList sorted(codes.begin(), codes.end());
    sorted.sort();
    for (const QString& c : sorted) {
        MARCA_Pg(c);
        MARCA_ASS(c);
    }
    store::NUMERO_RECORD = kept;
}

void deleteAllAndMark() {
    platform::Recordset& rs = *RS_CORRENTE;
    QSet<QString> receivers;
    QSet<int> deleted;
    std::vector<int> partners;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int id = rs.Fields(QStringLiteral("ID")).toString().toInt();
        const QString rx = rs.Fields(QStringLiteral("identificativoRX"));
        deleted.insert(id);
        receivers.insert(rx.left(6));
        if (const auto p = PARTNER_COMPARATORE(id, rx, rs.Fields(QStringLiteral("modo_")), rs.Fields(QStringLiteral("giorno"))))
            partners.push_back(*p);
    }
    rs.MoveFirst();
    while (!rs.Eof()) rs.Delete();
    rs.Update();
    // A comparator row goes with its partner, whatever point the partner comes from: half a
    // comparator would be programmed as a row of no comparator. Both rows lead to the same
    // receiving point, so its module is among the marked ones.
    for (const int p : partners) {
        if (deleted.contains(p)) continue;
        deleted.insert(p);
        DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE ID = ?"), {p});
    }
    markReceivers(receivers);
}

} // namespace detail

using namespace detail;

namespace {

QString field(const char* name) { return RS_CORRENTE->Fields(QString::fromLatin1(name)); }

// Leading number of a stored time byte, as decimal text ("007" -> "7", "" -> "0").
QString timeByte(const QString& stored) { return QString::number(conversions::VALORE_NUMERICO(stored), 'g', 17); }

void fillChannel(CanaleRgb& canale, platform::Recordset& rs, const QString& modo) {
    auto f = [&rs](const char* n) { return rs.Fields(QString::fromLatin1(n)).toString(); };
    canale[0] = f("vpart");
    canale[1] = f("tsu");
    canale[2] = f("stsu");
    canale[3] = f("vacc");
    canale[4] = f("tgiu");
    canale[5] = f("stgiu");
    canale[6] = f("vspe");
    canale[7].clear();
    canale[8] = modo;
    canale[9] = f("modo_col");
}

void deleteByPoint(const QString& column, const QString& identificativo) {
    SCRITTURA_UNICA([&] {
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE ") + column + QStringLiteral(" = ? Order by ID"),
            {identificativo});
        if (RS_CORRENTE->Eof()) {
            ESITO_LEGGI_LINK = QStringLiteral("NUOVO");
            return;
        }
        ESITO_LEGGI_LINK = QStringLiteral("ESISTE_GIA");
        ID_LINK = field("ID").toInt();
        deleteAllAndMark();
    });
}

} // namespace

// --- Search and reading ---------------------------------------------------------------------

void CERCA_LINK_E() {
    ESITO_CERCA_LINK = QStringLiteral("NUOVO");
    ID_LINK = 0;
    // Table order, as the rows were stored.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoRX = ? AND identificativoTX = ? Order by _rowid_"),
        {LINK_IDENTIFICATIVO_RX, LINK_IDENTIFICATIVO_TX});
    if (RS_CORRENTE->Eof()) return;
    ESITO_CERCA_LINK = field("modo_").mid(8, 1) == QLatin1String("R") ? QStringLiteral("IMPOSTA")
                                                                       : QStringLiteral("ESISTE_GIA");
    ID_LINK = field("ID").toInt();
}

void CERCA_LINK_SPEC() {
    ESITO_CERCA_LINK = QStringLiteral("NUOVO");
    ID_LINK = 0;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoRX = ? Order by _rowid_"), {LINK_IDENTIFICATIVO_RX});
    if (RS_CORRENTE->Eof()) return;
    ESITO_CERCA_LINK = QStringLiteral("ESISTE_GIA");
    ID_LINK = field("ID").toInt();
}

void LEGGI_ASSOCIAZIONE() {
    ESITO_LEGGI_LINK.clear();
    ID_LINK = 0;
    LINK_NUM_WIZARD = QStringLiteral("0");
    const QString pairSql = QStringLiteral(
        "Select * From associazioni WHERE identificativoRX = ? AND identificativoTX = ? Order by ID");
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(pairSql, {LINK_IDENTIFICATIVO_RX, LINK_IDENTIFICATIVO_TX});
    if (RS_CORRENTE->Eof()) {
        ESITO_LEGGI_LINK = QStringLiteral("NUOVO");
        return;
    }
    ESITO_LEGGI_LINK = QStringLiteral("ESISTE_GIA");
    ID_LINK = field("ID").toInt();
    LINK_OPZIONE = field("opzione");
    LINK_MODO = field("modo_");
    LINK_ON = LINK_ON_LETTO = field("on_");
    LINK_OFF = LINK_OFF_LETTO = field("off_");
    LINK_NOTEE_LETTO = field("notee");
    LINK_SOLO_SE = field("Solo_se");
    LINK_MINUTO = field("minuto");
    LINK_NUM_WIZARD = field("num_wizard");
    LINK_SETTIMANA = field("settimana");
    LINK_DATO13 = field("dato13");
    LINK_GIORNO = field("giorno");
    LINK_ORA = field("ora");
    LINK_STGIU = field("stgiu");
    LINK_STSU = field("stsu");
    LINK_TGIU = field("tgiu");
    LINK_TSU = field("tsu");
    LINK_MODO_COL = field("modo_col");
    LINK_VACC = field("vacc");
    LINK_VSPE = field("vspe");
    LINK_VPART = field("vpart");
    LINK_SPEC_9 = field("SPEC_9");
    LINK_SPEC_10 = field("SPEC_10");
    LINK_TEMPO_ON1 = LINK_TEMPO_ON1_LETTO = timeByte(field("tempo_on1"));
    LINK_TEMPO_ON2 = LINK_TEMPO_ON2_LETTO = timeByte(field("tempo_on2"));
    LINK_TEMPO_OFF1 = LINK_TEMPO_OFF1_LETTO = timeByte(field("tempo_off1"));
    LINK_TEMPO_OFF2 = LINK_TEMPO_OFF2_LETTO = timeByte(field("tempo_off2"));
    LINK_TEMPO_ASP1 = LINK_TEMPO_ASP1_LETTO = timeByte(field("tempo_asp1"));
    LINK_TEMPO_ASP2 = LINK_TEMPO_ASP2_LETTO = timeByte(field("tempo_asp2"));

    // The first digit of the output number names the colour channel the row carries.
    const double c = conversions::VALORE_NUMERICO(LINK_IDENTIFICATIVO_RX.mid(7, 1));
    if (c == 1) fillChannel(CANALE_RGB_1, *RS_CORRENTE, LINK_MODO);
    if (c == 2) fillChannel(CANALE_RGB_2, *RS_CORRENTE, LINK_MODO);
    if (c == 3) fillChannel(CANALE_RGB_3, *RS_CORRENTE, LINK_MODO);

    if (TIPOLOGIA_UTILIZZATORE != QLatin1String("RGB")) return;
    // The other two channels are the links from the same commanding point to the next two
    // outputs of the same module: found by their points, so that a row added or deleted between
    // them (or IDs that are not consecutive) can never hand over another link's values.
    const QString code = LINK_IDENTIFICATIVO_RX.left(6);
    const int out = LINK_IDENTIFICATIVO_RX.mid(7).toInt();
    CanaleRgb* lists[] = {&CANALE_RGB_2, &CANALE_RGB_3};
    for (int k = 1; k <= 2; ++k) {
        auto rs = DB_PROGETTO.OpenRecordset(
            pairSql, {code + QLatin1Char('/') + QString::number(out + k), LINK_IDENTIFICATIVO_TX});
        if (rs->Eof()) return;
        LINK_MODO_COL = rs->Fields(QStringLiteral("modo_col"));
        fillChannel(*lists[k - 1], *rs, LINK_MODO);
    }
}

void DATI_DEL_LINK(int id) {
    MODO_LINK_LETTO.clear();
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
    if (!RS_CORRENTE->Eof()) MODO_LINK_LETTO = field("modo_");
}

void CERCA_IN_SE_COLLEGATO(const QString& identificativo) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoTX = ?"), {identificativo});
    if (!RS_CORRENTE->Eof()) PUNTO_IN_USO = QStringLiteral("SI");
}

void CERCA_OUT_SE_COLLEGATO(const QString& identificativo) {
    PUNTO_IN_USO.clear();
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoRX = ?"), {identificativo});
    if (!RS_CORRENTE->Eof()) PUNTO_IN_USO = QStringLiteral("SI");
}

QList<int> EVENTI_INGRESSO(int n, const QString& tipo) {
    QList<int> eventi{n, n + 8, n + 56, n + 64, n + 72};
    if (tipo.compare(QLatin1String("0C"), Qt::CaseInsensitive) == 0) eventi << n + 200;
    return eventi;
}

void TESTA_EVENTO(QString& identificativo, const QString& uscita) {
    identificativo = identificativo.left(6);
    NOTA_EVENTO = store::TESTOL[459];
    // On the second recordset: the caller is walking the current one.
    RS_AUSILIARIO = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE substr(identificativoRX,1,6) = ? AND OUT_RX = ? Order by ID"),
        {identificativo, uscita});
    for (RS_AUSILIARIO->MoveFirst(); !RS_AUSILIARIO->Eof(); RS_AUSILIARIO->MoveNext()) {
        const QString modo = RS_AUSILIARIO->Fields(QStringLiteral("modo_"));
        if (modo.mid(4, 1) == QLatin1String("1") || modo.mid(3, 1) == QLatin1String("1")) NOTA_EVENTO.clear();
    }
}

// --- Writing, deletion and marks ------------------------------------------------------------

namespace {

// Link IDs travel as 16-bit signed numbers between the editors and the store.
constexpr int kLastLinkId = 32767;

// What the choice of a new link's number looks at in the link being added.
struct NuovoLink {
    QString rx;
    QString tx;
    QString modo;
};

// The last link added through this store, so that the next add can tell whether it continues
// the same group of rows.
struct UltimoAggiunto {
    quint64 apertura = 0;  // the open of the file it was added to
    quint64 scrittura = 0; // the outermost write it was added in
    int id = 0;
    QString rx;
    QString tx;
    int posto = 0;         // its place in its group: 1 for a first row
};
UltimoAggiunto ultimo;

int outputNumber(const QString& identificativo) {
    if (identificativo.mid(6, 1) != QLatin1String("/")) return -1;
    bool ok = false;
    const int n = identificativo.mid(7).toInt(&ok);
    return ok ? n : -1;
}

// The rows that other rows are found by their neighbouring IDs: the three channels of an RGB
// output (channel 2 and 3 at the first row's ID + 1 and + 2, the same commander to the next
// outputs of the same module) and a comparator's pair (the level setter's row "R" right after
// the measuring row, to the same receiving point).
bool continuaGruppo(const UltimoAggiunto& prima, const NuovoLink& link) {
    if (link.modo.mid(8, 1) == QLatin1String("R"))
        return prima.posto == 1 && link.rx == prima.rx;
    const int out = outputNumber(link.rx);
    return prima.posto < 3 && link.tx == prima.tx && link.rx.left(6) == prima.rx.left(6) && out > 0 &&
           out == outputNumber(prima.rx) + 1;
}

// The last link added, while it still stands in the file as it was added.
std::optional<UltimoAggiunto> ultimoValido() {
    if (ultimo.id == 0 || ultimo.apertura != DB_PROGETTO.Serial()) return std::nullopt;
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select identificativoRX, identificativoTX From associazioni WHERE ID = ?"), {ultimo.id});
    if (rs->Eof() || rs->Fields(QStringLiteral("identificativoRX")).toString() != ultimo.rx ||
        rs->Fields(QStringLiteral("identificativoTX")).toString() != ultimo.tx)
        return std::nullopt;
    return ultimo;
}

bool idLibero(int id) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select count(*) AS n From associazioni WHERE ID = ?"), {id});
    return rs->Fields(QStringLiteral("n")).toString().toInt() == 0;
}

// The lowest free number above `sopra` that begins a run of free numbers long enough for an RGB
// output's three rows; else the lowest free one; 0 when there is none up to the last number.
int liberoInBasso(int sopra) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID From associazioni WHERE ID > ? AND ID <= ? Order by ID"), {sopra, kLastLinkId});
    int primoLibero = 0;
    int inizio = sopra + 1;  // the first number not known to be taken
    auto gap = [&](int fine) {  // free numbers inizio .. fine
        if (fine < inizio) return 0;
        if (primoLibero == 0) primoLibero = inizio;
        return fine - inizio + 1 >= 3 ? inizio : 0;
    };
    for (; !rs->Eof(); rs->MoveNext()) {
        const double v = conversions::VALORE_NUMERICO(rs->Fields(QStringLiteral("ID")));
        const int usato = static_cast<int>(std::ceil(v));
        if (const int n = gap(usato - 1)) return n;
        inizio = std::max(inizio, static_cast<int>(std::floor(v)) + 1);
    }
    if (const int n = gap(kLastLinkId)) return n;
    return primoLibero;
}

// The number of a new link: the highest ID + 1, as links have always been numbered. The rows of a
// group (above) follow each other. When the numbers have run out at the top (link IDs are 16-bit),
// a free number below is taken instead, where an RGB output's rows fit one after the other and,
// within one write, above the rows added before it so that they keep the order they were added in.
// A new link's number and its place in its group (1 for a first row).
struct NumeroNuovo {
    int id = 0;
    int posto = 1;
};

NumeroNuovo nextLinkId(const NuovoLink& link) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(ID) AS m From associazioni"));
    const QString last = rs->Fields(QStringLiteral("m"));
    const double massimo = last.isEmpty() ? 0 : conversions::VALORE_NUMERICO(last);
    const std::optional<UltimoAggiunto> prima = ultimoValido();
    const bool continua = prima && continuaGruppo(*prima, link);
    const bool stessaScrittura = prima && prima->scrittura == DB_PROGETTO.WriteSerial();
    if (continua) {
        if (prima->id < kLastLinkId && idLibero(prima->id + 1)) return {prima->id + 1, prima->posto + 1};
        // A group's rows are added in one write: a row whose number is taken cannot follow its
        // first row, and any other number would leave the group where it is not found.
        if (stessaScrittura) throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_TROPPI_LINK));
    }
    if (massimo + 1 <= kLastLinkId && (continua || massimo + 3 <= kLastLinkId)) return {static_cast<int>(massimo) + 1};
    // A group whose next row cannot follow is refused rather than stored where it is not found.
    if (!continua) {
        if (const int n = liberoInBasso(stessaScrittura ? prima->id : 0)) return {n};
    }
    throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_TROPPI_LINK));
}

void ricordaAggiunto(const NumeroNuovo& numero, const NuovoLink& link) {
    ultimo = {DB_PROGETTO.Serial(), DB_PROGETTO.WriteSerial(), numero.id, link.rx, link.tx, numero.posto};
}

} // namespace

void AGGIUNGI_LINK(QString& numeroWizard, QString& opzioneWizard) {
    // A value the receiver's strings cannot carry would be programmed as a fixed "00": the link
    // is refused here, before anything changes, and the installer is told which value.
    const buslink::ValoreNonCodificabile bad = buslink::VALORE_NON_CODIFICABILE();
    if (bad.presente())
        throw LinkRefused(store::TESTO_EXTRA(store::EXTRA_VALORE_LINK)
                              .arg(bad.valore.trimmed(), QString::number(bad.minimo), QString::number(bad.massimo)));

    SCRITTURA_UNICA([&] {
        const NuovoLink nuovo{LINK_IDENTIFICATIVO_RX, LINK_IDENTIFICATIVO_TX, LINK_MODO};
        const NumeroNuovo numero = nextLinkId(nuovo);
        const int id = numero.id;

        if (buslink::TIPO_STRINGHE_ESTESE(LINK_IDENTIFICATIVO_RX.mid(4, 2))) {
            buslink::COMPONI_STRINGHE_NUO();
        } else {
            buslink::COMPONI_STRINGA_BASE();
            buslink::COMPONI_STRINGA_DIMMER();
        }
        if (numeroWizard == QLatin1String("0")) {
            numeroWizard.clear();
            opzioneWizard.clear();
        }

        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
        platform::Recordset& rs = *RS_CORRENTE;
        rs.AddNew();
        rs.Fields(QStringLiteral("ID")) = id;
        rs.Fields(QStringLiteral("PROG")) = "Pg";
        const std::pair<const char*, const QString*> columns[] = {
            {"identificativoRX", &LINK_IDENTIFICATIVO_RX}, {"OUT_RX", &LINK_OUT_RX},
            {"identificativoTX", &LINK_IDENTIFICATIVO_TX}, {"IN_TX", &LINK_IN_TX},
            {"opzione", &LINK_OPZIONE}, {"modo_", &LINK_MODO}, {"on_", &LINK_ON}, {"off_", &LINK_OFF},
            {"tempo_on1", &LINK_TEMPO_ON1}, {"tempo_on2", &LINK_TEMPO_ON2}, {"tempo_off1", &LINK_TEMPO_OFF1},
            {"tempo_off2", &LINK_TEMPO_OFF2}, {"tempo_asp1", &LINK_TEMPO_ASP1}, {"tempo_asp2", &LINK_TEMPO_ASP2},
            {"notee", &LINK_NOTEE}, {"Solo_se", &LINK_SOLO_SE}, {"minuto", &LINK_MINUTO}, {"ora", &LINK_ORA},
            {"giorno", &LINK_GIORNO}, {"settimana", &LINK_SETTIMANA}, {"dato13", &LINK_DATO13},
            {"stgiu", &LINK_STGIU}, {"stsu", &LINK_STSU}, {"tgiu", &LINK_TGIU}, {"tsu", &LINK_TSU},
            {"modo_col", &LINK_MODO_COL}, {"vacc", &LINK_VACC}, {"vspe", &LINK_VSPE}, {"vpart", &LINK_VPART},
            {"PROG1", &LINK_PROG1}, {"PROG2", &LINK_PROG2}, {"NOME_VOCALE", &LINK_NOME_VOCALE},
            {"selezione", &LINK_SELEZIONE}, {"SPEC_9", &LINK_SPEC_9}, {"SPEC_10", &LINK_SPEC_10},
            {"num_wizard", &numeroWizard}, {"opzione_wizard", &opzioneWizard},
        };
        for (const auto& [name, value] : columns) rs.Fields(QString::fromLatin1(name)) = *value;
        rs.Fields(QStringLiteral("VOC")) = "";
        rs.Update();
        ricordaAggiunto(numero, nuovo);

        const QString receiver = LINK_IDENTIFICATIVO_RX.left(6);
        MARCA_Pg(receiver);
        MARCA_ASS(receiver);
    });
    LINK_SELEZIONE.clear();
}

// Columns 2 to 40 of the link table, in their order.
const std::array<const char*, 39> COLONNE_RIGA_MERGE = {
    "PROG", "identificativoRX", "OUT_RX", "identificativoTX", "IN_TX", "opzione", "modo_", "on_", "off_",
    "tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "notee", "Solo_se",
    "minuto", "ora", "giorno", "settimana", "dato13", "stgiu", "stsu", "tgiu", "tsu", "modo_col", "vacc", "vspe",
    "vpart", "PROG1", "PROG2", "VOC", "NOME_VOCALE", "num_wizard", "opzione_wizard", "selezione", "SPEC_9",
    "SPEC_10"};

void MERG_ASSOCIAZ() {
    SCRITTURA_UNICA([&] {
        const NuovoLink nuovo{RIGA_MERGE[2], RIGA_MERGE[4], RIGA_MERGE[7]};
        const NumeroNuovo numero = nextLinkId(nuovo);
        const int id = numero.id;
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
        RS_CORRENTE->AddNew();
        RS_CORRENTE->Fields(QStringLiteral("ID")) = id;
        int slot = 1;
        for (const char* name : COLONNE_RIGA_MERGE) RS_CORRENTE->Fields(QString::fromLatin1(name)) = RIGA_MERGE[slot++];
        RS_CORRENTE->Update();
        ricordaAggiunto(numero, nuovo);
    });
}

void CANCELLA_LINK(int id) {
    SCRITTURA_UNICA([&] {
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
        if (RS_CORRENTE->Eof()) return;
        const QString receiver = field("identificativoRX").left(6);
        RS_CORRENTE->Delete();
        RS_CORRENTE->Update();
        MARCA_Pg(receiver);
        MARCA_ASS(receiver);
    });
}

void CANCELLA_LINK_WIZZ(int numeroWizard) {
    SCRITTURA_UNICA([&] {
        // Bound as a number, compared as the text the column holds.
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE num_wizard = ?"), {numeroWizard});
        if (RS_CORRENTE->Eof()) return;
        deleteAllAndMark();
    });
}

void CANCELLA_ASSOCIAZIONE_MAT(const QString& identificativo) {
    deleteByPoint(QStringLiteral("identificativoRX"), identificativo);
}

void CANCELLA_CHI_USA_MAT(const QString& identificativo) {
    deleteByPoint(QStringLiteral("identificativoTX"), identificativo);
}

void CANCELLA_CHI_ATTIVA_MAT(const QString& identificativo) {
    deleteByPoint(QStringLiteral("identificativoRX"), identificativo);
}

void ELIMINA_COLLEGAMENTI_DEL_MODULO(const QString& codice) {
    store::NUMERO_RECORD = 0;
    SCRITTURA_UNICA([&] {
        const int rows = tableRowCount();
        if (rows == 0) return;
        store::NUMERO_RECORD = rows;
        // The ends the list says a link goes with, in any letter case: a link whose end was stored
        // in other letters (a merge keeps them) is the module's all the same.
        const detail::EndsNaming ends = detail::endsNaming(codice, [](const store::ColonnaCheNomina& c) {
            return c.cancellazione == store::AllaCancellazione::VaColCollegamento;
        });
        if (ends.none()) return;
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ") + ends.where +
                                                    QStringLiteral(" Order by ID"),
                                                ends.values);
        if (RS_CORRENTE->Eof()) return;
        deleteAllAndMark();
    });
}

void MARCA_Pg(const QString& codice) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive WHERE codice = ?"), {codice});
    if (RS_CORRENTE->Eof()) return;
    RS_CORRENTE->Fields(QStringLiteral("Modificato")) = "Pg";
    RS_CORRENTE->Update();
}

void MARCA_ASS(const QString& codice) {
    store::NUMERO_RECORD = 0;
    store::NUMERO_RECORD = tableRowCount();
    if (store::NUMERO_RECORD == 0) return;
    // One statement instead of a walk over the rows: it runs after every add and delete, and a
    // module may receive hundreds of links. Rows already marked are left as they are.
    platform::Bindings values = receivingModuleValues(codice);
    DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = 'Pg' WHERE ") + byReceivingModule() +
                            QStringLiteral(" AND PROG IS NOT 'Pg'"),
                        values);
}

} // namespace links
