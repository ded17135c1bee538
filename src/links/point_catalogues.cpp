#include "links/point_catalogues.h"

#include "conversions/conversions.h"
#include "links/catalogue_helpers.h"
#include "links/point_fillers.h"
#include "platform/database.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"

#include <QHash>

#include <limits>
#include <memory>

namespace links {

CatalogoPunti PUNTI_TRASMITTENTI;
CatalogoPunti PUNTI_TRASMITTENTI_CLIMA;
CatalogoPunti PUNTI_UTILIZZATORI;
std::vector<RigaMittente> MITTENTI_EVENTI;

QString CatalogoPunti::operator()(int colonna, int riga) const {
    if (riga < 0 || riga >= size() || colonna < 0 || colonna > 7) return {};
    return voci_[static_cast<size_t>(riga)].colonne[static_cast<size_t>(colonna)];
}

std::vector<VoceElenco> CatalogoPunti::elenco() const {
    std::vector<VoceElenco> e;
    e.reserve(voci_.size());
    for (const VocePunto& v : voci_) e.push_back({v.testo, v.dato});
    return e;
}

QStringList CatalogoPunti::testi() const {
    QStringList t;
    t.reserve(size());
    for (const VocePunto& v : voci_) t << v.testo;
    return t;
}

int DATO_RIGA(const QString& id) {
    bool ok = false;
    const long long v = id.trimmed().toLongLong(&ok);
    return ok && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
}

FiltriCatalogo FiltriCatalogo::interi() const {
    FiltriCatalogo f = *this;
    f.includi.clear();
    f.escludi.clear();
    f.filtriNome = false;
    return f;
}

CatalogoPunti& CATALOGO_COMANDI(PerFinestra per) {
    return per == PerFinestra::Clima ? PUNTI_TRASMITTENTI_CLIMA : PUNTI_TRASMITTENTI;
}

namespace detail {

std::optional<long long> numeroIntero(const QString& testo) {
    bool ok = false;
    const long long v = testo.trimmed().toLongLong(&ok);
    if (!ok || v < -1000000000LL || v > 1000000000LL) return std::nullopt;
    return v;
}

} // namespace detail

namespace {

using store::DB_PROGETTO;

// An ORDER BY written "+ID" sorts the rows kept instead of walking the whole ID index, which
// would look up every row of the table to keep a few of them. The order is the same.
std::unique_ptr<platform::Recordset> leggi(const QString& sql, const platform::Bindings& valori = {}) {
    return DB_PROGETTO.OpenRecordset(sql, valori);
}

QString campo(platform::Recordset& rs, int colonna) { return rs.Fields(colonna); }

const QString& testo(int n) { return store::TESTOL[static_cast<size_t>(n)]; }

void annuncia(const QString& titolo) {
    INTESTAZIONE_PENDENTE = QStringLiteral("SI");
    TESTO_INTESTAZIONE = titolo;
}

// `numero` + `aggiunta` in decimal, or nothing when the stored number is not a whole number:
// an entry with a made-up event number would command some other input.
std::optional<QString> somma(const QString& numero, int aggiunta) {
    const auto n = detail::numeroIntero(numero);
    if (!n) return std::nullopt;
    return QString::number(*n + aggiunta);
}

// Hands the entries of one build to the filler of the window being filled.
class Comandi {
public:
    Comandi(const FiltriCatalogo& filtri, PerFinestra per) : filtri_(filtri), per_(per) {}
    void offri(const QString& id, const QString& text, const QString& evento, const QString& tag, const QString& tipo,
               const QString& famiglia, const QString& codice) const {
        AGGIUNGI_COMANDO_FILTRATO(id, text, evento, tag, tipo, famiglia, codice, QString(), filtri_, per_);
    }
    // An entry whose event number is worked out: none when it cannot be.
    void offri(const QString& id, const QString& text, const std::optional<QString>& evento, const QString& tag,
               const QString& tipo, const QString& famiglia, const QString& codice) const {
        if (evento) offri(id, text, *evento, tag, tipo, famiglia, codice);
    }
    // The module filter of inputs, virtual points and calculation functions.
    const QString& filtroModulo() const { return filtri_.modulo; }

private:
    const FiltriCatalogo& filtri_;
    PerFinestra per_;
};

// Named rows of `nick` of one kind (letter case ignored), by name, narrowed to the filtered
// module. Columns: 0 ID, 1 codice, 2 campo, 3 numero_filo, 4 Ing, 5 nick. (Unnamed points give
// no entry; a section whose rows are all unnamed announces a heading that is never shown.)
std::unique_ptr<platform::Recordset> puntiDelTipo(const QString& tipologia, const QString& modulo) {
    QString sql = QStringLiteral(
        "Select ID, codice, campo, numero_filo, Ing, nick From nick WHERE tipologia = ? COLLATE NOCASE AND nick <> ''");
    platform::Bindings valori{tipologia};
    if (!modulo.isEmpty()) {
        // Equality, not a pattern: "%" or "_" typed in the box names no module.
        sql += QStringLiteral(" AND substr(codice,1,4) = ? COLLATE NOCASE");
        valori.push_back(modulo);
    }
    return leggi(sql + QStringLiteral(" ORDER BY nick, ID"), valori);
}

enum { kId, kCodice, kCampo, kFilo, kIng, kNick };

// nick.ID of point 1 of each module: the row of the module-level events (presence, logic groups).
QHash<QString, QString> puntiUno() {
    QHash<QString, QString> ids;
    auto rs = leggi(QStringLiteral("Select codice, ID From nick WHERE campo = '1' ORDER BY +ID"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = campo(*rs, 0);
        if (!ids.contains(codice)) ids.insert(codice, campo(*rs, 1));
    }
    return ids;
}

// The row ID of a module-level event. A module without a point 1 gets "0", as the gesture and
// message entries, which have no point either: never the ID of another point.
QString rigaDelModulo(const QHash<QString, QString>& ids, const QString& codice) {
    return ids.value(codice, QStringLiteral("0"));
}

// A named input point, as the six input sections read it.
struct Ingresso {
    QString id, codice, campo, filo, lettera, nome;
};

// The input rows of puntiDelTipo, read once for the six passes; unnamed ones give no entry.
std::vector<Ingresso> leggiIngressi(platform::Recordset& rs) {
    std::vector<Ingresso> ingressi;
    ingressi.reserve(static_cast<size_t>(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext()) {
        Ingresso i{campo(rs, kId), campo(rs, kCodice), campo(rs, kCampo), campo(rs, kFilo), campo(rs, kIng).left(1), campo(rs, kNick)};
        if (!i.nome.isEmpty()) ingressi.push_back(std::move(i));
    }
    return ingressi;
}

// Step 1: contacts.
void contatti(const Comandi& c, const std::vector<Ingresso>& ingressi) {
    const QString ingresso = QStringLiteral("INPUT");
    const QString tre = QStringLiteral("   ");
    for (const Ingresso& i : ingressi) {
        const QString& nome = i.nome;
        const QString& lettera = i.lettera;
        const QString tipo = i.codice.mid(4, 2);
        if (tipo == QLatin1String("1F") && i.campo == QLatin1String("8")) continue;
        const QString inizio = nome.left(5);
        const QString n = inizio == QLatin1String("slave") || inizio == QLatin1String("SLAVE") ? QStringLiteral("200") : i.filo;
        const bool tag = tipo == QLatin1String("1A");
        const auto offri = [&](const QString& text, const auto& evento, const QString& t, const QString& k,
                               const QString& famiglia = QStringLiteral("INPUT")) {
            c.offri(i.id, text, evento, t, k, famiglia, i.codice);
        };
        if (lettera.size() == 1 && QStringLiteral("IPipN").contains(lettera)) {
            if (tag) offri(nome, n, QStringLiteral("TAG"), QStringLiteral("TG"));
            else if (tipo == QLatin1String("0C")) offri(nome, somma(n, 200), QString(), QStringLiteral("TA"), QStringLiteral("TASTIERA"));
            else offri(nome, n, QString(), lettera);
        } else if (lettera == QLatin1String("T")) {
            const QString t = tag ? QStringLiteral("TAG") : QString();
            offri(nome, n, t, tag ? QStringLiteral("TG") : QStringLiteral("t"));
            offri(nome + tre + testo(76), somma(i.filo, 8), t, QStringLiteral("T"));
        } else if (lettera == QLatin1String("n") || lettera == QLatin1String("Q")) {
            // Further taps of the same input; Q also has its first tap held.
            const bool q = lettera == QLatin1String("Q");
            offri(nome + tre + testo(485), i.filo, QString(), lettera);
            if (q) offri(nome + tre + testo(537), somma(i.filo, 8), QString(), QStringLiteral("T"));
            offri(nome + tre + testo(486), somma(i.filo, 56), QString(), lettera);
            offri(nome + tre + testo(487), somma(i.filo, 64), QString(), lettera);
            offri(nome + tre + testo(488), somma(i.filo, 72), QString(), lettera);
        }
    }
}

// Steps 2 to 6: one entry per input of the given letters.
void ingressiSemplici(const Comandi& c, const std::vector<Ingresso>& ingressi, const QString& lettere) {
    for (const Ingresso& i : ingressi) {
        if (i.lettera.size() != 1 || !lettere.contains(i.lettera)) continue;
        const QString evento = i.lettera == QLatin1String("W") ? QStringLiteral("2") : i.filo;
        c.offri(i.id, i.nome, evento, QString(), i.lettera, QStringLiteral("INPUT"), i.codice);
    }
}

// Steps 7 and 8: virtual points and calculation functions, numbered from 124.
void puntiCalcolati(const Comandi& c, const QString& tipologia, const QString& titolo, const QString& tipo) {
    auto rs = puntiDelTipo(tipologia, c.filtroModulo());
    if (rs->Eof()) return;
    annuncia(titolo);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString nome = campo(*rs, kNick);
        if (nome.isEmpty()) continue;
        c.offri(campo(*rs, kId), nome, somma(campo(*rs, kFilo), 124), QString(), tipo, QStringLiteral("INPUT"), campo(*rs, kCodice));
    }
}

// Modules of one type in the table's row order. Columns: 0 Codice, 1 nome.
std::unique_ptr<platform::Recordset> moduliDelTipo(const QString& tipo) {
    return leggi(QStringLiteral("Select Codice, nome From attive WHERE substr(Codice,5,2) = ? ORDER BY rowid"), {tipo});
}

// Steps 12 and 13: the outputs of the given kinds that some link makes send events.
// The event senders' receiving points, each with its row of MITTENTI_EVENTI.
QHash<QString, int> mittentiAttuali() {
    CERCA_CHI_FA_EVENTI();
    // Only the rows this search filled: with no sender the rows of an earlier search stay.
    QHash<QString, int> mittenti;
    for (int j = 1; j <= store::NUMERO_RECORD && j < static_cast<int>(MITTENTI_EVENTI.size()); ++j) {
        const QString& rx = MITTENTI_EVENTI[static_cast<size_t>(j)][0];
        if (!rx.isEmpty() && !mittenti.contains(rx)) mittenti.insert(rx, j);
    }
    return mittenti;
}

void eventiDiUscita(const Comandi& c, const QHash<QString, int>& mittenti, const QString& condizione, bool rele) {
    auto rs = leggi(QStringLiteral("Select ID, codice, numero_filo, tipologia, Ris, nick From nick WHERE ") + condizione +
                    QStringLiteral(" AND nick <> '' ORDER BY nick, ID"));
    if (rs->Eof()) return;
    annuncia(testo(rele ? 432 : 433));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = campo(*rs, 1), filo = campo(*rs, 2);
        const auto j = mittenti.constFind(codice + QLatin1Char('/') + filo);
        if (j == mittenti.constEnd()) continue;
        std::optional<QString> evento = somma(filo, 16);
        QString tipo = QStringLiteral("E");
        if (rele) {
            const RigaMittente& m = MITTENTI_EVENTI[static_cast<size_t>(*j)];
            if (campo(*rs, 4) == QLatin1String("N") &&
                (conversions::VALORE_NUMERICO(m[1]) < 251 || conversions::VALORE_NUMERICO(m[2]) > 9))
                tipo = QStringLiteral("A");
            if (campo(*rs, 3) == QLatin1String("RELEFn")) {
                evento = somma(filo, 124);
                tipo = QStringLiteral("EF");
            }
        }
        c.offri(campo(*rs, 0), testo(123) + campo(*rs, 5), evento, QStringLiteral("ON"), tipo, QStringLiteral("EVENTO"), codice);
    }
}

} // namespace

VersioneDati versioneDati() {
    VersioneDati v;
    v.apertura = DB_PROGETTO.Serial();
    if (v.apertura == 0) return v;
    // total_changes() counts every row this connection has written since it opened (rolled back
    // or not: a count that moves without a change only costs a rebuild); data_version moves when
    // another connection commits to the file.
    auto rs = leggi(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"));
    if (rs->Eof()) return v;
    v.scritture = campo(*rs, 0).toLongLong();
    v.altreConnessioni = campo(*rs, 1).toLongLong();
    return v;
}

void CERCA_CHI_FA_EVENTI() {
    store::NUMERO_RECORD = 0;
    // A cursor of its own: the catalogue calls it between its walks.
    auto rs = leggi(QStringLiteral(
        "Select identificativoRX, modo_col, vacc From associazioni "
        "WHERE substr(modo_,4,1) = '1' OR substr(modo_,5,1) = '1' ORDER BY +identificativoRX, +ID"));
    if (rs->Eof()) return;
    store::NUMERO_RECORD = rs->RecordCount();
    MITTENTI_EVENTI.assign(static_cast<size_t>(store::NUMERO_RECORD) + 2, RigaMittente{});
    QString ultimo;
    for (int j = 1; !rs->Eof(); rs->MoveNext(), ++j) {
        const QString rx = campo(*rs, 0);
        if (rx.isEmpty() || rx == ultimo) continue;
        RigaMittente& r = MITTENTI_EVENTI[static_cast<size_t>(j)];
        r[0] = rx;
        r[1] = campo(*rs, 1);
        r[2] = campo(*rs, 2);
        ultimo = rx;
    }
}

void CARICA_PUNTI_TRASMITTENTI(const FiltriCatalogo& filtri, PerFinestra per) {
    const Comandi c(filtri, per);
    CATALOGO_COMANDI(per).clear();
    INTESTAZIONE_PENDENTE = QStringLiteral("NO");

    // Steps 1 to 6 walk the same inputs, one pass per section.
    auto righe = puntiDelTipo(QStringLiteral("INPUT"), c.filtroModulo());
    if (!righe->Eof()) {
        const std::vector<Ingresso> ingressi = leggiIngressi(*righe);
        righe.reset();
        annuncia(testo(425));
        contatti(c, ingressi);
        const std::pair<int, const char*> sezioni[] = {{426, "zv"}, {427, "YR"}, {428, "VAD"}, {429, "GbLMKU"}, {430, "JWX"}};
        for (const auto& [titolo, lettere] : sezioni) {
            annuncia(testo(titolo));
            ingressiSemplici(c, ingressi, QString::fromLatin1(lettere));
        }
    }
    righe.reset();
    puntiCalcolati(c, QStringLiteral("I_VIRT"), testo(464), QStringLiteral("V"));
    puntiCalcolati(c, QStringLiteral("CALCOLO"),
                   QString(41, QLatin1Char(' ')) + QStringLiteral("-------FUNZIONE DI CALCOLO--------"), QStringLiteral("A"));

    // Step 9: presence warnings of the modules that have them.
    auto moduli = leggi(QStringLiteral("Select ID, Codice, nome From attive WHERE SET1 <> '000' AND SET1 <> '' ORDER BY ID"));
    if (moduli->Eof()) return;
    annuncia(testo(431));
    const auto ids = puntiUno();
    for (; !moduli->Eof(); moduli->MoveNext()) {
        const QString codice = campo(*moduli, 1);
        c.offri(rigaDelModulo(ids, codice), testo(122) + campo(*moduli, 2) + QStringLiteral("  cod. ") + codice,
                QStringLiteral("252"), QStringLiteral("PRESENZA"), QStringLiteral("EP"), QStringLiteral("PRESENZA"), codice);
    }
}

void CARICA_PUNTI_TRASMITTENTI_ESTESI(const FiltriCatalogo& filtri, PerFinestra per) {
    const Comandi c(filtri, per);
    // Step 10: gesture modules; step 11: message modules.
    for (const char* tipo : {"2A", "3A"}) {
        auto rs = moduliDelTipo(QString::fromLatin1(tipo));
        if (rs->Eof()) continue;
        annuncia(testo(518));
        for (; !rs->Eof(); rs->MoveNext())
            c.offri(QStringLiteral("0"), campo(*rs, 1), QStringLiteral("1"), QString(), QString(), QStringLiteral("GESTURE"), campo(*rs, 0));
    }
    for (const char* tipo : {"2E", "3E"}) {
        auto rs = moduliDelTipo(QString::fromLatin1(tipo));
        if (rs->Eof()) continue;
        annuncia(testo(432));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString nome = campo(*rs, 1);
            if (nome == QLatin1String("SLAVE")) continue;
            c.offri(QStringLiteral("0"), testo(516) + QStringLiteral("  ") + nome, QStringLiteral("1"), QStringLiteral("ON"),
                    QStringLiteral("E"), QStringLiteral("EVENTO"), campo(*rs, 0));
        }
    }
    // Steps 12 and 13: relay events, then dimmer and RGB events.
    // Nothing is stored between the two steps: one search for the senders serves both.
    const QHash<QString, int> mittenti = mittentiAttuali();
    eventiDiUscita(c, mittenti, QStringLiteral("tipologia LIKE 'RELE%'"), true);
    eventiDiUscita(c, mittenti, QStringLiteral("tipologia COLLATE NOCASE IN ('DIMMER', 'RGB')"), false);
}

void EVENTI_SPECIALI(const FiltriCatalogo& filtri, PerFinestra per) {
    const Comandi c(filtri, per);
    // Step 14: the two events of every named logic group.
    auto logiche = leggi(QStringLiteral(
        "Select Codice, NOME1, NOME2, NOME3, NOME4 From logiche_HW WHERE substr(Codice,5,2) <> '48' ORDER BY ID"));
    if (!logiche->Eof()) {
        annuncia(testo(434));
        const auto ids = puntiUno();
        static const char* const tag[4][2] = {{"ALMENO1a", "TUTTIa"}, {"ALMENO1b", "TUTTIb"}, {"ALMENO1c", "TUTTIc"}, {"ALMENO1c", "TUTTIc"}};
        for (; !logiche->Eof(); logiche->MoveNext()) {
            const QString codice = campo(*logiche, 0);
            const QString id = rigaDelModulo(ids, codice);
            for (int k = 0; k < 4; ++k) {
                const QString nome = campo(*logiche, 1 + k);
                if (nome.isEmpty()) continue;
                const int evento = 26 + 2 * k;
                c.offri(id, nome + testo(230), QString::number(evento), QString::fromLatin1(tag[k][0]), QStringLiteral("ES"),
                        QStringLiteral("EVENTO"), codice);
                c.offri(id, nome + testo(231), QString::number(evento + 1), QString::fromLatin1(tag[k][1]), QStringLiteral("ES"),
                        QStringLiteral("EVENTO"), codice);
            }
        }
    }
    // Step 15: one entry for all the gateway's channels; the channel is chosen afterwards.
    auto vgw = leggi(QStringLiteral("Select ID From nick WHERE tipologia = 'VGW' COLLATE NOCASE ORDER BY rowid LIMIT 1"));
    if (vgw->Eof()) return;
    annuncia(testo(435));
    c.offri(campo(*vgw, 0), QStringLiteral("VGW"), QStringLiteral("0"), QStringLiteral("VGW"), QStringLiteral("C"),
            QStringLiteral("VGW"), QStringLiteral("FFFEFF"));
}

namespace {

// The point rows the user list may offer: those of live modules, or with the editor's module
// filter those of that module number, whatever their type. Columns as in puntiDelTipo.
std::unique_ptr<platform::Recordset> puntiUtilizzatori(const FiltriCatalogo& filtri, const QString& tipi, const QString& ordine) {
    const QString modulo = filtri.editorAperto ? filtri.modulo : QString();
    QString sql = QStringLiteral("Select ID, codice, campo, numero_filo, tipologia, nick From nick WHERE (") + tipi + QStringLiteral(") AND ");
    platform::Bindings valori;
    if (modulo.isEmpty()) {
        sql += QStringLiteral("substr(codice,5,2) <> 'FF'");
    } else {
        // A number shorter or longer than four characters matches no module.
        sql += QStringLiteral("length(?) = 4 AND substr(codice,1,4) = ?");
        valori = {modulo, modulo};
    }
    return leggi(sql + QStringLiteral(" ORDER BY ") + ordine, valori);
}

enum { kUId, kUCodice, kUCampo, kUFilo, kUTipologia, kUNick };

void offriPunto(const FiltriCatalogo& filtri, platform::Recordset& rs) {
    AGGIUNGI_UTILIZZATORE_FILTRATO(campo(rs, kUId), campo(rs, kUNick), campo(rs, kUFilo), campo(rs, kUTipologia),
                                   QString(), QString(), campo(rs, kUCodice), QString(), filtri);
}

// One entry per module of a type, in the table's row order; `soloPrimo` for type 1E.
void moduliMessaggio(const FiltriCatalogo& filtri, const QString& tipo, const QString& prefisso, const QString& genere, bool soloPrimo, bool saltaSlave) {
    auto rs = leggi(QStringLiteral("Select ID, Codice, nome From attive WHERE substr(Codice,5,2) = ? ORDER BY rowid"), {tipo});
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString nome = campo(*rs, 2);
        if (saltaSlave && nome == QLatin1String("SLAVE")) continue;
        AGGIUNGI_UTILIZZATORE_FILTRATO(campo(*rs, 0), prefisso + nome, QStringLiteral("0"), genere, QString(), QString(),
                                       campo(*rs, 1), QString(), filtri);
        if (soloPrimo) return;
    }
}

// Runs one step of the user list; a step that fails leaves the others to run.
template <class F>
void passo(F&& f) {
    try {
        f();
    } catch (const platform::DbError&) {
    }
}

} // namespace

void CARICA_PUNTI_UTILIZZATORI(const FiltriCatalogo& filtri) {
    PUNTI_UTILIZZATORI.clear();

    // RGB outputs (points 9, 10 and 11 of a module) and dimmers, by row ID.
    // Kinds compared exactly; the same test in any letter case first lets the kinds' index find them.
    auto a = puntiUtilizzatori(filtri, QStringLiteral("tipologia COLLATE NOCASE IN ('RGB', 'DIMMER', 'DIMMER_N') AND "
                                              "tipologia IN ('RGB', 'DIMMER', 'DIMMER_N')"),
                               QStringLiteral("+ID"));
    struct {
        QString id, filo, codice, testo;
        bool aperto = false;
    } rgb;
    for (; !a->Eof(); a->MoveNext()) {
        if (campo(*a, kUTipologia) != QLatin1String("RGB")) continue;
        const QString punto = campo(*a, kUCampo), codice = campo(*a, kUCodice);
        if (punto == QLatin1String("9")) {
            rgb = {campo(*a, kUId), campo(*a, kUFilo), codice, QStringLiteral("RGB --->  ") + campo(*a, kUNick), true};
        } else if ((punto == QLatin1String("10") || punto == QLatin1String("11")) && rgb.aperto && rgb.codice == codice) {
            // Only the channels of the module whose point 9 opened the entry.
            rgb.testo += QStringLiteral("  ") + campo(*a, kUNick);
            if (punto == QLatin1String("11")) {
                AGGIUNGI_UTILIZZATORE_FILTRATO(rgb.id, rgb.testo, rgb.filo, QStringLiteral("RGB"), QString(), QString(),
                                               rgb.codice, QString(), filtri);
                rgb.aperto = false;
            }
        }
    }
    passo([&] {
        for (a->MoveFirst(); !a->Eof(); a->MoveNext())
            if (campo(*a, kUTipologia) != QLatin1String("RGB")) offriPunto(filtri, *a);
    });
    a.reset();

    // Relays, virtual outputs and the other output kinds, each group by name: the rows in name
    // order are dealt once into their groups, which follow each other.
    passo([&] {
        static const char* const interi[] = {"INDICATORE", "LIMITE", "VCITOF", "SPIA", "LUMINOSITA",
                                             "B_LUCE", "MODULATORE", "REGOLATORE", "IR"};
        // Unnamed points are never offered (empty text). The kinds are found in any letter case
        // and told apart exactly below.
        auto b = puntiUtilizzatori(filtri, QStringLiteral("nick <> '' AND (tipologia LIKE 'RELE%' OR tipologia LIKE 'I!_VIRT%' ESCAPE '!' OR "
                                                  "tipologia COLLATE NOCASE IN ('INDICATORE','LIMITE','VCITOF','SPIA','LUMINOSITA',"
                                                  "'B_LUCE','MODULATORE','REGOLATORE','IR'))"),
                                   QStringLiteral("nick, ID"));
        std::array<std::vector<int>, 2 + std::size(interi)> gruppi;
        const auto gruppo = [](const QString& t) {
            if (t.startsWith(QLatin1String("RELE"))) return size_t{0};
            if (t.startsWith(QLatin1String("I_VIRT"))) return size_t{1};
            size_t k = 0;
            while (k < std::size(interi) && t != QLatin1String(interi[k])) ++k;
            return 2 + k;
        };
        for (; !b->Eof(); b->MoveNext()) {
            const size_t g = gruppo(campo(*b, kUTipologia));
            if (g < gruppi.size()) gruppi[g].push_back(b->AbsolutePosition());
        }
        for (const auto& righe : gruppi)
            for (const int r : righe) {
                b->setAbsolutePosition(r);
                offriPunto(filtri, *b);
            }
    });

    // Message, SMS and DMX modules, whatever the module filter.
    const QString messaggio = QStringLiteral("Messaggio di ");
    passo([&] { moduliMessaggio(filtri, QStringLiteral("1E"), messaggio, QStringLiteral("OUT_SERIALE"), true, false); });
    passo([&] { moduliMessaggio(filtri, QStringLiteral("2E"), messaggio, QStringLiteral("OUT_SERIALE"), false, true); });
    passo([&] { moduliMessaggio(filtri, QStringLiteral("3E"), messaggio, QStringLiteral("SMS"), false, true); });
    passo([&] { moduliMessaggio(filtri, QStringLiteral("04"), QStringLiteral("Canale DMX di "), QStringLiteral("DMX"), false, false); });
}

} // namespace links
