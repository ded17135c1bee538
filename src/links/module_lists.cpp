#include "links/module_lists.h"

#include "links/data_lists.h"
#include "platform/database.h"
#include "store/project_db.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace links {

TabellaModuli MODULI_ARRAY;
int NUMERO_MODULI = 0;
QStringList ELENCO_PER_CODICE;
std::vector<VoceElenco> ELENCO_PER_NICK;
QStringList ELENCO_PER_BASI;
ElencoMacro MODULI_MACRO_1;
ElencoMacro MODULI_MACRO_3;
ElencoScenari MODULI_SCENARI;
QString MODO_WIZARD;

namespace {
constexpr size_t kSlotIniziali = 24;  // the code, the name, and the places of a 16-point module

QString tipoDi(const QString& codice) { return codice.mid(4, 2); }

// The number at the start of a text, as the numeric reading of a text column gives it (leading
// blanks skipped, then an optional sign and digits); `ok` false when there is none.
long long numeroIniziale(const QString& s, bool* ok = nullptr) {
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) ++i;
    bool neg = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) neg = s.at(i++) == QLatin1Char('-');
    long long v = 0;
    int digits = 0;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128 && digits < 18) {
        v = v * 10 + (s.at(i++).unicode() - '0');
        ++digits;
    }
    if (ok) *ok = digits > 0;
    return neg ? -v : v;
}

bool projectOpen() { return store::DB_PROGETTO.isOpen(); }

// The same reading on the bytes of a text as stored (the digits and signs are plain ASCII).
long long numeroIniziale(QByteArrayView s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long v = 0;
    for (int digits = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 18; ++digits) v = v * 10 + (s[i++] - '0');
    return neg ? -v : v;
}

// Whether a code as stored names type FF (characters 5 and 6), as tipoDi would read it.
bool tipoFF(QByteArrayView codice) {
    // Codes are plain ASCII; another code is read through its text so that places count characters.
    for (qsizetype i = 0; i < codice.size() && i < 6; ++i)
        if (static_cast<unsigned char>(codice[i]) >= 0x80) return tipoDi(QString::fromUtf8(codice)) == QLatin1String("FF");
    return codice.size() >= 6 && codice[4] == 'F' && codice[5] == 'F';
}

// Two stored texts as SQLite's ORDER BY compares them: NULL first, then byte by byte (BINARY).
int confrontaSql(const std::optional<QByteArrayView>& a, const std::optional<QByteArrayView>& b) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    const qsizetype n = std::min(a->size(), b->size());
    const int c = n > 0 ? std::memcmp(a->data(), b->data(), static_cast<size_t>(n)) : 0;
    if (c != 0) return c;
    return a->size() < b->size() ? -1 : (a->size() > b->size() ? 1 : 0);
}
} // namespace

QString TabellaModuli::operator()(int m, int slot, int col) const {
    if (m < 0 || slot < 0 || col < 0 || col > 1 || m >= righe()) return {};
    const auto& r = rows_[static_cast<size_t>(m)];
    if (slot >= static_cast<int>(r.size())) return {};
    return r[static_cast<size_t>(slot)][static_cast<size_t>(col)];
}

void TabellaModuli::set(int m, int slot, int col, const QString& value) {
    if (m < 0 || slot < 0 || col < 0 || col > 1) return;
    if (m >= righe()) rows_.resize(static_cast<size_t>(m) + 1);
    auto& r = rows_[static_cast<size_t>(m)];
    if (slot >= static_cast<int>(r.size())) {
        // Only the slots used are made: a read beyond them gives the empty text all the same.
        if (static_cast<size_t>(slot) >= r.capacity()) r.reserve(std::max<size_t>({static_cast<size_t>(slot) + 1, 2 * r.capacity(), kSlotIniziali}));
        r.resize(static_cast<size_t>(slot) + 1);
    }
    r[static_cast<size_t>(slot)][static_cast<size_t>(col)] = value;
}

int DATO_CODICE(const QString& codice) {
    if (codice.size() != 6) return 0;
    bool ok = false;
    const int v = codice.toInt(&ok, 16);
    return ok ? v + 0x1000000 : 0;
}

QString CODICE_DA_DATO(int dato) {
    const QString h = QString::number(dato, 16).toUpper();
    return h.size() == 7 ? h.mid(1, 6) : QString();
}

namespace {
void numeraUscite() {
    // Outputs get their unique numbers once: when none of them holds one yet. A number that
    // does not read as one counts as a number, so nothing the installer has is overwritten.
    // Only the columns it reads: the lists are rebuilt at every activation of the home window.
    std::unique_ptr<platform::Recordset> rs;
    try {
        // The usual case, outputs numbered long ago: one output that surely holds a number is
        // enough to stop, without reading the whole point table in order. The condition is
        // narrower than the walk below (a plain leading digit in both columns), never wider.
        auto numerata = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
            "Select 1 From nick Where substr(codice,5,2) NOT IN ('FF','28') AND campo GLOB '[0-9]*' AND "
            "length(campo) < 18 AND CAST(campo AS INTEGER) BETWEEN 9 AND 16 AND OUT_UNIVOCO GLOB '[1-9]*' Limit 1"));
        if (!numerata->Eof()) return;
        rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select codice, campo, OUT_UNIVOCO From nick Order by n_ins ASC,0+campo ASC"));
    } catch (const platform::DbError&) {
        return;  // a file without the output numbers' column has nothing to number
    }
    if (rs->Eof()) return;
    auto eligible = [&rs] {
        const QString codice = rs->Fields(QStringLiteral("codice"));
        const QString tipo = tipoDi(codice);
        if (tipo == QLatin1String("FF") || tipo == QLatin1String("28")) return false;
        const long long campo = numeroIniziale(rs->Fields(QStringLiteral("campo")));
        return campo >= 9 && campo <= 16;
    };
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!eligible()) continue;
        const QString v = rs->Fields(QStringLiteral("OUT_UNIVOCO"));
        if (v.trimmed().isEmpty()) continue;
        bool ok = false;
        const long long n = numeroIniziale(v, &ok);
        if (!ok || n != 0) return;
    }
    rs->MoveFirst();
    int next = 0;
    for (; !rs->Eof(); rs->MoveNext())
        if (eligible()) rs->Fields(QStringLiteral("OUT_UNIVOCO")) = next++;
    rs->Update();  // one store for all of them
}
} // namespace

namespace {

// The columns of the points' reading, by their place.
enum { kCodice, kNick, kTipologia, kCampo, kIng, kNumeroFilo };

struct Chiave {
    int genere;                               // the kind's place among the project's kinds
    QByteArrayView nome;                      // never NULL: unnamed points are not read
    int riga;
    std::optional<QByteArrayView> tipologia;
};

// The named points of a project in the order of the list, with the rows they come from.
struct PuntiOrdinati {
    std::unique_ptr<platform::Database> propria;  // the read-ahead's own connection
    std::unique_ptr<platform::Recordset> righe;
    std::vector<Chiave> ordine;                   // views into `righe`, which stays where it is
    quint64 apertura = 0;                         // the open of the project it was read from
    qint64 versione = -1;                         // the file's data version it was read at
};

// Every named point, read in table order and sorted here by kind then name, as
// "Order by tipologia, nick" sorts them (NULL first, then the texts byte by byte; equal ones in
// table order): SQLite's own sort of thousands of points costs more than the whole read. Points
// without a name are neither listed nor placed: they are not read.
void leggiPunti(platform::Database& db, PuntiOrdinati& punti) {
    punti.righe = db.OpenRecordset(
        QStringLiteral("Select codice, nick, tipologia, campo, ing, numero_filo From nick Where nick <> ''"));
    const platform::Recordset& letti = *punti.righe;
    const int n = letti.RecordCount();
    std::vector<Chiave>& ordine = punti.ordine;
    ordine.clear();
    ordine.reserve(static_cast<size_t>(n));
    // The kinds are few: each is placed once, and the points compare by that place.
    std::vector<std::optional<QByteArrayView>> generi;
    int g = -1;  // the kind of the previous point: points of one kind often follow each other
    for (int r = 0; r < n; ++r) {
        // The gateway's channels are not listed.
        const auto codice = letti.Raw(r, kCodice);
        if (codice && tipoFF(*codice)) continue;
        const auto tipologia = letti.Raw(r, kTipologia);
        if (g < 0 || confrontaSql(generi[static_cast<size_t>(g)], tipologia) != 0) {
            g = 0;
            while (g < static_cast<int>(generi.size()) && confrontaSql(generi[static_cast<size_t>(g)], tipologia) != 0) ++g;
            if (g == static_cast<int>(generi.size())) generi.push_back(tipologia);
        }
        ordine.push_back({g, letti.Raw(r, kNick).value_or(QByteArrayView()), r, tipologia});
    }
    std::vector<int> perGenere(generi.size());
    for (size_t k = 0; k < generi.size(); ++k) perGenere[k] = static_cast<int>(k);
    std::sort(perGenere.begin(), perGenere.end(), [&generi](int a, int b) {
        return confrontaSql(generi[static_cast<size_t>(a)], generi[static_cast<size_t>(b)]) < 0;
    });
    std::vector<int> posto(generi.size());
    for (size_t k = 0; k < perGenere.size(); ++k) posto[static_cast<size_t>(perGenere[k])] = static_cast<int>(k);
    for (Chiave& c : ordine) c.genere = posto[static_cast<size_t>(c.genere)];
    // Stable: equal ones stay in table order.
    std::stable_sort(ordine.begin(), ordine.end(), [](const Chiave& a, const Chiave& b) {
        return a.genere != b.genere ? a.genere < b.genere : confrontaSql(a.nome, b.nome) < 0;
    });
}

// The data version of the file as a connection sees it: it changes whenever another connection
// has stored something in the file.
qint64 versioneDati(platform::Database& db) {
    auto rs = db.OpenRecordset(QStringLiteral("PRAGMA data_version"));
    return rs->Eof() ? -1 : rs->Fields(0).toString().toLongLong();
}

// Runs on a worker thread, through a connection of its own: nothing is shared with the window
// thread until the result is taken.
PuntiOrdinati leggiInAnticipo(const QString& file, quint64 apertura) {
    PuntiOrdinati punti;
    try {
        punti.propria = std::make_unique<platform::Database>();
        punti.propria->OpenDatabase(file);
        // One read transaction: the rows and the data version they belong to.
        punti.propria->Execute(QStringLiteral("BEGIN"));
        leggiPunti(*punti.propria, punti);
        punti.versione = versioneDati(*punti.propria);
        punti.propria->Execute(QStringLiteral("COMMIT"));
        punti.apertura = apertura;
    } catch (const platform::DbError&) {
        punti = {};  // read at the usual time instead
    }
    return punti;
}

std::future<PuntiOrdinati> anticipo;

// The points read ahead, when they were read from the project open now and nothing has been
// stored in the file since; otherwise nothing, and the caller reads them itself.
PuntiOrdinati prendiPuntiInAnticipo() {
    if (!anticipo.valid()) return {};
    PuntiOrdinati punti = anticipo.get();
    try {
        if (punti.righe && punti.apertura == store::DB_PROGETTO.Serial() && punti.versione == versioneDati(*punti.propria))
            return punti;
    } catch (const platform::DbError&) {
    }
    return {};
}

} // namespace

void LEGGI_PUNTI_IN_ANTICIPO() {
    SCARTA_PUNTI_IN_ANTICIPO();
    if (!projectOpen()) return;
    try {
        anticipo = std::async(std::launch::async, leggiInAnticipo, store::DB_PROGETTO.path(), store::DB_PROGETTO.Serial());
    } catch (const std::system_error&) {
        // Without a thread to spare the list is simply read when it is needed.
    }
}

void SCARTA_PUNTI_IN_ANTICIPO() {
    if (anticipo.valid()) anticipo.get();
}

void ELENCO_MODULI() {
    ELENCO_PER_CODICE.clear();
    ELENCO_PER_NICK.clear();
    ELENCO_PER_BASI.clear();
    NUMERO_MODULI = 0;
    MODULI_ARRAY.clear();
    MODULI_ARRAY.set(0, 0, 0, QString());
    if (!projectOpen()) return;

    auto moduli = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select codice, nome, MODO5 From attive Order by codice ASC"));
    if (moduli->Eof()) return;
    QHash<QString, std::vector<int>> perCodice;
    int m = 0;
    for (; !moduli->Eof(); moduli->MoveNext()) {
        ++m;
        const QString codice = moduli->Fields(QStringLiteral("codice"));
        const QString nome = moduli->Fields(QStringLiteral("nome"));
        MODULI_ARRAY.set(m, 0, 0, codice);
        MODULI_ARRAY.set(m, 1, 0, detail::senzaSpazi(nome));
        perCodice[codice].push_back(m);
        ELENCO_PER_CODICE << codice + QStringLiteral("  ") + nome;
        const QString base = moduli->Fields(QStringLiteral("MODO5"));
        if (!base.isEmpty()) ELENCO_PER_BASI << codice + QStringLiteral("  ") + base;
    }
    NUMERO_MODULI = m;
    MODULI_ARRAY.set(0, 0, 0, QString::number(NUMERO_MODULI));

    PuntiOrdinati punti = prendiPuntiInAnticipo();
    if (!punti.righe) leggiPunti(store::DB_PROGETTO, punti);
    const platform::Recordset& letti = *punti.righe;
    const std::vector<Chiave>& ordine = punti.ordine;

    const auto testo = [&letti](int r, int c) {
        const auto v = letti.Raw(r, c);
        return v ? QString::fromUtf8(*v) : QString();
    };
    // What the walk needs of a code, worked out once per module rather than once per point.
    struct Modulo {
        QString codice;
        const std::vector<int>* righe = nullptr;  // its rows in MODULI_ARRAY, when it is in the project
        bool puntiInTabella = false;              // its points take their places in MODULI_ARRAY
        int dato = 0;
    };
    std::unordered_map<std::string_view, Modulo> moduliVisti;
    ELENCO_PER_NICK.reserve(ordine.size() + 64);
    QByteArrayView ultimaTipologia;  // no heading yet: an empty kind needs none
    for (const Chiave& k : ordine) {
        const int r = k.riga;
        const QByteArrayView c = letti.Raw(r, kCodice).value_or(QByteArrayView());
        auto [voce, nuovo] = moduliVisti.try_emplace(std::string_view(c.data(), static_cast<size_t>(c.size())));
        Modulo& modulo = voce->second;
        if (nuovo) {
            modulo.codice = QString::fromUtf8(c);
            const QString tipo = tipoDi(modulo.codice);
            modulo.puntiInTabella = tipo != QLatin1String("1E") && tipo != QLatin1String("2E") &&
                                    tipo != QLatin1String("3E") && tipo != QLatin1String("04");
            const auto it = perCodice.constFind(modulo.codice);
            if (it != perCodice.constEnd()) modulo.righe = &*it;
            modulo.dato = DATO_CODICE(modulo.codice);
        }
        const QString nome = QString::fromUtf8(k.nome);
        // NULL and the empty text both read as empty: one heading for the two.
        const QByteArrayView t = k.tipologia.value_or(QByteArrayView());
        if (t != ultimaTipologia) {
            ELENCO_PER_NICK.push_back({QString(45, QLatin1Char(' ')) % QStringLiteral("---------") % QString::fromUtf8(t) %
                                           QStringLiteral("--------"),
                                       0});
            ultimaTipologia = t;
        }
        if (modulo.puntiInTabella && modulo.righe) {
            const long long campo = numeroIniziale(letti.Raw(r, kCampo).value_or(QByteArrayView()));
            // Points are numbered from 1: the slots below point 1 hold the module's code and name.
            if (campo >= 1 && campo < 100000) {
                const QString ing = testo(r, kIng);
                for (int riga : *modulo.righe) {
                    MODULI_ARRAY.set(riga, static_cast<int>(campo) + 5, 0, nome);
                    MODULI_ARRAY.set(riga, static_cast<int>(campo) + 5, 1, ing);
                }
            }
        }
        ELENCO_PER_NICK.push_back({modulo.codice % QLatin1Char('/') % testo(r, kNumeroFilo) % QStringLiteral("   ") % nome,
                                   modulo.dato});
    }
    punti = {};
    numeraUscite();
}

void ELENCO_MODULI_per_MACRO() {
    MODULI_MACRO_1.assign(1, {});
    MODULI_MACRO_3.assign(1, {});
    if (!projectOpen()) return;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From attive Order by codice ASC"));
    if (rs->Eof()) return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = rs->Fields(QStringLiteral("codice"));
        const QString tipo = tipoDi(codice);
        const std::array<QString, 2> voce{codice, detail::senzaSpazi(rs->Fields(QStringLiteral("nome")))};
        if (tipo == QLatin1String("11") || tipo == QLatin1String("12")) MODULI_MACRO_1.push_back(voce);
        else if (tipo == QLatin1String("71") || tipo == QLatin1String("73")) MODULI_MACRO_3.push_back(voce);
    }
    MODULI_MACRO_1[0][0] = QString::number(MODULI_MACRO_1.size() - 1);
    MODULI_MACRO_3[0][0] = QString::number(MODULI_MACRO_3.size() - 1);
}

void ELENCO_MODULI_SCENARI(const QString& tipo) {
    MODULI_SCENARI.assign(1, {});
    MODULI_SCENARI[0][0] = QStringLiteral("0");
    if (!projectOpen()) return;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick Order by codice ASC"));
    if (rs->Eof()) return;
    auto voce = [&rs](const QString& generazione) {
        return std::array<QString, 6>{rs->Fields(QStringLiteral("nick")), rs->Fields(QStringLiteral("numero_filo")),
                                      rs->Fields(QStringLiteral("codice")), rs->Fields(QStringLiteral("campo")),
                                      rs->Fields(QStringLiteral("tipologia")), generazione};
    };
    for (; !rs->Eof(); rs->MoveNext()) {
        const long long campo = numeroIniziale(rs->Fields(QStringLiteral("campo")));
        const QString tipologia = rs->Fields(QStringLiteral("tipologia"));
        if (campo > 8 && campo < 17 &&
            (tipologia == QLatin1String("RELE") || tipologia == QLatin1String("DIMMER") ||
             tipologia == QLatin1String("DIMMER_N")) &&
            !rs->Fields(QStringLiteral("nick")).toString().isEmpty()) {
            const QString ris = rs->Fields(QStringLiteral("Ris"));
            MODULI_SCENARI.push_back(voce(ris == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("V")));
        }
    }
    if (tipo != QLatin1String("PERCORSI")) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const long long campo = numeroIniziale(rs->Fields(QStringLiteral("campo")));
            if (campo >= 33 && campo <= 40 && rs->Fields(QStringLiteral("tipologia")).toString() == QLatin1String("I_VIRT") &&
                !rs->Fields(QStringLiteral("nick")).toString().isEmpty())
                MODULI_SCENARI.push_back(voce(QStringLiteral("N")));
        }
    }
    MODULI_SCENARI[0][0] = QString::number(MODULI_SCENARI.size() - 1);
}

} // namespace links
