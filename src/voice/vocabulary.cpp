#include "voice/vocabulary.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "store/project_db.h"
#include "store/texts.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <system_error>

namespace voice {

std::vector<Vocabolo> VOCABOLARIO_ARRAY(kVocaboliMinimi);
int NUMERO_VOCABOLI = 0;
QString STATO_VOCABOLARIO;
QString STATO_COMANDI_VOCALI;

namespace {

using store::DB_PROGETTO;

const char* const kRuoli[] = {"LUOGO", "OGGETTO", "VARIANTE", "IGNORA", "COMANDO", "FORMULA"};
const QString kBase = QStringLiteral("VOCABOLO_BASE");
const QString kPersonalizzato = QStringLiteral("VOCABOLO_PERSONALIZZATO");
const QString kPrivato = QStringLiteral("VOCABOLO_PRIVATO");
const QString kEditato = QStringLiteral("VOCABOLO_EDITATO");
const QString kSalvato = QStringLiteral("GIA_SALVATO");
const QString kQueryProgetto = QStringLiteral("Select * from VOCABOLARIO order by ID1");

// Where the eight columns stand in a recordset, looked up once per query; a column the table
// lacks reads as empty.
struct Colonne {
    int nome = -1, id = -1;
    int ruoli[6] = {-1, -1, -1, -1, -1, -1};
    explicit Colonne(const platform::Recordset& rs) {
        auto find = [&](const char* name) {
            for (int c = 0; c < rs.FieldCount(); ++c)
                if (rs.FieldName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return c;
            return -1;
        };
        nome = find("NOME1");
        id = find("ID1");
        for (int r = 0; r < 6; ++r) ruoli[r] = find(kRuoli[r]);
    }
};

QString campo(platform::Recordset& rs, int column) { return column < 0 ? QString() : rs.Fields(column).toString(); }

void leggiRiga(platform::Recordset& rs, const Colonne& c, Vocabolo& v) {
    v[0] = campo(rs, c.nome);
    for (int r = 0; r < 6; ++r) v[static_cast<size_t>(r) + 1] = campo(rs, c.ruoli[r]);
    v[7] = campo(rs, c.id);
}

Vocabolo& voce(int i) {
    if (static_cast<size_t>(i) >= VOCABOLARIO_ARRAY.size()) VOCABOLARIO_ARRAY.resize(static_cast<size_t>(i) + 1);
    return VOCABOLARIO_ARRAY[static_cast<size_t>(i)];
}

// The entries 0..NUMERO_VOCABOLI of each word, in rising order: the first one of each word in
// `primo`, the one after entry j in `seguente[j]` (-1 after the last).
struct Indice {
    QHash<QString, int> primo;
    std::vector<int> seguente;
    Indice() {
        primo.reserve(NUMERO_VOCABOLI + 1);
        seguente.assign(static_cast<size_t>(NUMERO_VOCABOLI) + 1, -1);
        for (int j = NUMERO_VOCABOLI; j >= 0; --j) {
            const QString& parola = VOCABOLARIO_ARRAY[static_cast<size_t>(j)][0];
            const auto it = primo.find(parola);
            if (it == primo.end()) {
                primo.insert(parola, j);
            } else {
                seguente[static_cast<size_t>(j)] = it.value();
                it.value() = j;
            }
        }
    }
};

// Merges the project's words into the vocabulary: a row that changes the roles of a word
// customises it; a row that only repeats them is removed from the table; a word the vocabulary
// lacks is added as a private word.
void UNISCI_VOCABOLI_PERSONALIZZATI(platform::Recordset& rs) {
    if (rs.Eof()) return;
    const int n = rs.RecordCount();
    const Colonne col(rs);
    const Indice indice;
    // Redundant rows are remembered here rather than renamed in the table, so that no real
    // word can ever be taken for the mark.
    std::vector<bool> ridondante(static_cast<size_t>(n), false);
    bool daTogliere = false;
    std::vector<Vocabolo> privati;  // the rows of words the vocabulary lacks, in the rows' order
    for (int r = 0; r < n; ++r, rs.MoveNext()) {
        Vocabolo riga;
        leggiRiga(rs, col, riga);
        const auto it = indice.primo.constFind(riga[0]);
        if (it == indice.primo.cend()) {
            privati.push_back(std::move(riga));
            continue;
        }
        for (int j = it.value(); j >= 0; j = indice.seguente[static_cast<size_t>(j)]) {
            Vocabolo& e = VOCABOLARIO_ARRAY[static_cast<size_t>(j)];
            bool uguale = true;
            for (size_t f = 1; f <= 6 && uguale; ++f) uguale = e[f] == riga[f];
            if (uguale) {
                ridondante[static_cast<size_t>(r)] = true;
                daTogliere = true;
                break;  // the row is gone: it matches no further entry
            }
            for (size_t f = 1; f <= 7; ++f) e[f] = riga[f];
            e[8] = kPersonalizzato;
        }
    }
    if (daTogliere) {
        rs.MoveFirst();
        for (int r = 0; r < n; ++r) {
            if (ridondante[static_cast<size_t>(r)]) rs.Delete();
            else rs.MoveNext();
        }
        rs.Update();  // all the removals or none
    }

    // Private words, in the rows' order; a word repeated in the rows is added once.
    QSet<QString> aggiunti;
    for (Vocabolo& riga : privati) {
        if (aggiunti.contains(riga[0])) continue;
        aggiunti.insert(riga[0]);
        ++NUMERO_VOCABOLI;
        riga[8] = kPrivato;
        voce(NUMERO_VOCABOLI) = std::move(riga);
    }
}

} // namespace

PaccoBase::PaccoBase(std::future<Letto> lettura) : lettura_(std::move(lettura)) {}
PaccoBase::PaccoBase(PaccoBase&&) noexcept = default;
PaccoBase& PaccoBase::operator=(PaccoBase&&) noexcept = default;
PaccoBase::~PaccoBase() = default;  // a read still running is waited for by the future

PaccoBase::Letto PaccoBase::LEGGI(const QString& path) {
    Letto letto;
    letto.voci.assign(kVocaboliMinimi, Vocabolo{});
    try {
        platform::Database pacco;
        pacco.OpenDatabase(path);
        auto rs = pacco.OpenRecordset(QStringLiteral("Select * from TAB1 order by ID1"));
        const int n = rs->RecordCount();
        const Colonne col(*rs);
        if (static_cast<size_t>(n) >= letto.voci.size()) letto.voci.resize(static_cast<size_t>(n) + 1);
        for (int k = 1; k <= n; ++k, rs->MoveNext()) {
            Vocabolo& v = letto.voci[static_cast<size_t>(k)];
            leggiRiga(*rs, col, v);
            v[8] = kBase;
        }
        letto.numero = n;
        letto.trovato = true;
    } catch (const platform::DbError&) {
        // The base pack is missing, not a database, or has no table TAB1.
        letto.voci.assign(kVocaboliMinimi, Vocabolo{});
        letto.numero = 0;
    }
    return letto;
}

QString PaccoBase::percorso() { return platform::datiDir() + QLatin1Char('/') + QLatin1String(kPaccoVoce); }

PaccoBase PaccoBase::IN_ANTICIPO() {
    // Its own connection to its own file, on its own thread: nothing is shared until taken.
    // Without a thread to spare the pack is read when it is taken.
    try {
        return PaccoBase(std::async(std::launch::async, &PaccoBase::LEGGI, percorso()));
    } catch (const std::system_error&) {
        return PaccoBase();
    }
}

PaccoBase::Letto PaccoBase::prendi() {
    if (lettura_.valid()) return lettura_.get();
    return LEGGI(percorso());
}

void CARICA_VOCABOLARIO() { CARICA_VOCABOLARIO(PaccoBase()); }

void CARICA_VOCABOLARIO(PaccoBase pacco) {
    // The project's words are read while the base pack may still be on its way.
    auto righe = DB_PROGETTO.OpenRecordset(kQueryProgetto);
    PaccoBase::Letto letto = pacco.prendi();
    VOCABOLARIO_ARRAY = std::move(letto.voci);
    NUMERO_VOCABOLI = letto.numero;
    STATO_VOCABOLARIO = letto.trovato ? QStringLiteral("Il vocabolario é caricato  ") : QStringLiteral("Vocabolario non trovato   ");
    if (!letto.trovato) platform::MsgBox(store::TESTOL[322], platform::vbOKOnly, QString());
    UNISCI_VOCABOLI_PERSONALIZZATI(*righe);
}

void SALVA_VOCABOLI_PERSONALIZZATI() {
    DB_PROGETTO.Transaction([] {
        auto rs = DB_PROGETTO.OpenRecordset(kQueryProgetto);
        const int n = rs->RecordCount();
        if (n > 0) {
            // The edited entries of each word, in entry order: a later one overwrites an earlier.
            QHash<QString, std::vector<int>> edited;
            const int fine = std::min<int>(NUMERO_VOCABOLI, static_cast<int>(VOCABOLARIO_ARRAY.size()) - 1);
            for (int i = 0; i <= fine; ++i)
                if (VOCABOLARIO_ARRAY[static_cast<size_t>(i)][8] == kEditato)
                    edited[VOCABOLARIO_ARRAY[static_cast<size_t>(i)][0]].push_back(i);
            std::vector<int> written;
            for (int r = 0; r < n; ++r, rs->MoveNext()) {
                const auto it = edited.constFind(rs->Fields(QStringLiteral("NOME1")));
                if (it == edited.cend()) continue;
                for (int i : *it) {
                    const Vocabolo& e = VOCABOLARIO_ARRAY[static_cast<size_t>(i)];
                    for (int f = 0; f < 6; ++f) rs->Fields(QString::fromLatin1(kRuoli[f])) = e[static_cast<size_t>(f) + 1];
                    rs->Fields(QStringLiteral("ID1")) = e[7];
                    written.push_back(i);
                }
            }
            // An edited word the table does not hold yet stays marked and is added below.
            for (int i : written) VOCABOLARIO_ARRAY[static_cast<size_t>(i)][8] = kSalvato;
        }
        for (Vocabolo& e : VOCABOLARIO_ARRAY) {
            if (e[8] != kEditato) continue;
            rs->AddNew();
            rs->Fields(QStringLiteral("NOME1")) = e[0];
            for (int f = 0; f < 6; ++f) rs->Fields(QString::fromLatin1(kRuoli[f])) = e[static_cast<size_t>(f) + 1];
            rs->Fields(QStringLiteral("ID1")) = e[7].trimmed().toLongLong();
            e[8] = kSalvato;
        }
        rs->Update();
    });
}

void CANCELLA_VOCABOLI_PERSONALIZZATI(const QString& parola) {
    // The word is bound, never spliced: words with an apostrophe are common.
    // A word never written reads as the empty text, as everywhere else.
    DB_PROGETTO.Execute(QStringLiteral("Delete From VOCABOLARIO Where coalesce(NOME1, '') = ?"), {parola});
}

} // namespace voice
