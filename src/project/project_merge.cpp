#include "project/project_merge.h"

#include "links/comparator_pairs.h"
#include "links/link_store.h"
#include "links/point_reach.h"
#include "links/point_updates.h"
#include "links/wizard_objects.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/module_rules.h"
#include "store/module_snapshot.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts_extra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace project {

using namespace store;

namespace {

// A column of the current row; a column the source's file never got reads as empty.
QString campo(const platform::Recordset& rs, const QString& nome) {
    return rs.HasField(nome) ? rs.Fields(nome) : QString();
}

bool stessoFile(const QString& a, const QString& b) {
    std::error_code errore;
    const bool uguali = std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), errore);
    return !errore && uguali;
}

// The settings row of a source module; every member the save writes is set, none kept from the
// module the buffer held before.
void leggiImpostazioni(platform::Database& sorgente, const QString& codice) {
    SET_MODULO.fill(QString());
    NOME_MODULO.clear();
    MODO1_MODULO.clear();
    MODO2_MODULO.clear();
    SIC_MODULO.clear();
    MODO5_MODULO.clear();
    // Codes are compared in any letter case, as the settings were always looked up.
    auto rs = sorgente.OpenRecordset(QStringLiteral("Select * From attive WHERE codice = ? COLLATE NOCASE ORDER BY ID ASC"), {codice});
    if (rs->Eof()) return;
    for (int k = 1; k <= 8; ++k)
        if (k != 7) SET_MODULO[static_cast<size_t>(k)] = campo(*rs, QStringLiteral("SET%1").arg(k));
    // Stored with 128 added; read back to the value set, the save adds it again.
    SET_MODULO[2] = regole::set2Letto(codice, SET_MODULO[2]);
    MODO1_MODULO = campo(*rs, QStringLiteral("MODO1"));
    MODO2_MODULO = campo(*rs, QStringLiteral("MODO2"));
    SIC_MODULO = campo(*rs, QStringLiteral("SIC"));
    MODO5_MODULO = campo(*rs, QStringLiteral("MODO5"));
    NOME_MODULO = campo(*rs, QStringLiteral("nome"));
}

void leggiLogiche(platform::Database& sorgente, bool tabella, const QString& codice) {
    GRUPPI_LOGICA.fill(QString());
    AZIONE_LOGICA.fill(QString());
    NOME_LOGICA.fill(QString());
    if (!tabella) return;
    auto rs = sorgente.OpenRecordset(QStringLiteral("Select * From logiche_HW WHERE codice = ? COLLATE NOCASE ORDER BY ID ASC"), {codice});
    if (rs->Eof()) return;
    for (int n = 1; n <= 4; ++n) {
        const auto k = static_cast<size_t>(n);
        GRUPPI_LOGICA[k] = campo(*rs, QStringLiteral("GRUPPI%1").arg(n));
        AZIONE_LOGICA[k] = campo(*rs, QStringLiteral("AZIONE%1").arg(n));
        NOME_LOGICA[k] = campo(*rs, QStringLiteral("NOME%1").arg(n));
    }
}

// The point rows of a source module into entries 1.. of the per-point lists.
void leggiPunti(platform::Recordset& rs) {
    DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
    NUMERO_PUNTI = rs.RecordCount();
    struct Colonna {
        ListaPunti* lista;
        int indice;
    };
    std::vector<Colonna> colonne;
    for (const ColonnaPunti& c : COLONNE_PUNTI()) {
        // The point's own ID is the open project's to give.
        const int f = INDICE_COLONNA_DA_UNIRE(rs, QString::fromLatin1(c.colonna));
        if (c.lista != &ID_PUNTI && f >= 0) colonne.push_back({c.lista, f});
    }
    rs.MoveFirst();
    for (size_t i = 1; i <= static_cast<size_t>(NUMERO_PUNTI); ++i, rs.MoveNext())
        for (const Colonna& c : colonne) (*c.lista)[i] = rs.Fields(c.indice).toString();
}

// The deleted mark in any letter case: a file written by hand or by another tool may carry "ff".
bool tipoCancellato(const QString& codice) { return codice.mid(4, 2).compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0; }

// The open project's own spelling of a module code it holds in another letter case (a converted
// older file keeps the case its codes were typed in): the same module, to be rewritten in place
// and not added beside it on the same number. The code itself when the project lacks it.
QString codiceNelProgetto(const QString& codice) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select codice From nick WHERE codice = ? COLLATE NOCASE ORDER BY codice = ? DESC, ID LIMIT 1"), {codice, codice});
    return rs->Eof() ? codice : rs->Fields(0).toString();
}

// The live source modules whose insertion number the merge does not visit, by first row.
QStringList moduliFuoriLimite(platform::Database& sorgente) {
    auto rs = sorgente.OpenRecordset(
        QStringLiteral("Select quote(n_ins), codice From nick "
                       "WHERE n_ins IS NULL OR NOT (n_ins BETWEEN 1 AND ? AND n_ins = CAST(n_ins AS INTEGER)) ORDER BY n_ins, ID"),
        {kUltimoInserimentoUnito});
    QStringList codici;
    QString ultimo;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString nIns = rs->Fields(0).toString();
        if (nIns == ultimo) continue;
        ultimo = nIns;
        const QString codice = rs->Fields(1).toString();
        if (!tipoCancellato(codice) && !codici.contains(codice)) codici << codice;
    }
    return codici;
}

// A host point of the open project (one a live object's row names) with the name and marks it
// carries before the merge: rewriting its module from the other project's rows leaves them so.
struct PuntoTenuto {
    links::PuntoOspite punto;
    QString nick, nomeWizard, numWizard;
};

std::vector<PuntoTenuto> puntiTenuti() {
    std::vector<PuntoTenuto> tenuti;
    auto oggetti = DB_PROGETTO.OpenRecordset(QStringLiteral("Select allocato, ris2 From wizz WHERE stato IS NOT 'K' Order by ID"));
    for (; !oggetti->Eof(); oggetti->MoveNext()) {
        const links::PuntoOspite p = links::PUNTO_OSPITE(oggetti->Fields(QStringLiteral("allocato")), oggetti->Fields(QStringLiteral("ris2")));
        if (p.vuoto()) continue;
        auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select nick, nome_wizard, num_wizard From nick "
                                                           "WHERE upper(codice) = upper(?) AND CAST(campo AS INTEGER) = ? Order by ID Limit 1"),
                                            {p.codice, p.campo});
        if (!rs->Eof()) tenuti.push_back({p, rs->Fields(0), rs->Fields(1), rs->Fields(2)});
    }
    return tenuti;
}

// The points the other project's live objects hold, by module (in capitals) and field: their
// names are the objects', which take a point of their own once they are copied.
QSet<QString> puntiOspiteSorgente(platform::Database& sorgente) {
    QSet<QString> punti;
    if (!tableExists(sorgente, QStringLiteral("wizz"))) return punti;
    auto rs = sorgente.OpenRecordset(QStringLiteral("Select * From wizz"));
    for (; !rs->Eof(); rs->MoveNext()) {
        if (campo(*rs, QStringLiteral("stato")) == QLatin1String("K")) continue;
        const links::PuntoOspite p = links::PUNTO_OSPITE(campo(*rs, QStringLiteral("allocato")), campo(*rs, QStringLiteral("ris2")));
        if (!p.vuoto()) punti.insert(p.codice.toUpper() + QLatin1Char('/') + QString::number(p.campo));
    }
    return punti;
}

// The names the open project gives the points of its module `codice` that its links reach, by
// field: the links were made to those points as the installer named them here, which the other
// project's rows know nothing of (a point they leave unnamed would be taken for a free one).
QHash<qint64, QString> nomiRaggiunti(const QString& codice) {
    QHash<qint64, QString> nomi;
    const QSet<qint64> raggiunti = links::PUNTI_RAGGIUNTI(codice).punti;
    if (raggiunti.isEmpty()) return nomi;
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select campo, nick From nick WHERE codice = ? Order by ID"), {codice});
    for (; !rs->Eof(); rs->MoveNext()) {
        const qint64 campo = rs->Fields(0).toString().trimmed().toLongLong();
        if (raggiunti.contains(campo) && !nomi.contains(campo)) nomi.insert(campo, rs->Fields(1).toString());
    }
    return nomi;
}

// The names the open project gives the logic groups of module `codice` whose events its links
// command, by group (1 to 4): as with the points, the links were made to the groups so named.
QHash<int, QString> gruppiRaggiunti(const QString& codice) {
    QHash<int, QString> nomi;
    const QSet<int> raggiunti = links::PUNTI_RAGGIUNTI(codice).gruppiLogici;
    if (raggiunti.isEmpty()) return nomi;
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select NOME1, NOME2, NOME3, NOME4 From logiche_HW WHERE codice = ? COLLATE NOCASE ORDER BY ID ASC"), {codice});
    if (rs->Eof()) return nomi;
    for (const int k : raggiunti) nomi.insert(k, rs->Fields(k - 1).toString());
    return nomi;
}

// Module `codice` as the merge wrote it: its points carry no marks but those of the open
// project's objects, whose points carry again what they carried before.
void ripristinaPuntiTenuti(const QString& codice, const std::vector<PuntoTenuto>& tenuti) {
    DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nome_wizard = '', num_wizard = '' WHERE codice = ?"), {codice});
    for (const PuntoTenuto& t : tenuti)
        if (t.punto.codice.compare(codice, Qt::CaseInsensitive) == 0)
            DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ?, nome_wizard = ?, num_wizard = ? "
                                               "WHERE upper(codice) = upper(?) AND CAST(campo AS INTEGER) = ?"),
                                {t.nick, t.nomeWizard, t.numWizard, t.punto.codice, t.punto.campo});
}

// A source link row: its ID and columns 1 to 39 as links::RIGA_MERGE holds them.
struct RigaDaUnire {
    qint64 id = 0;
    std::array<QString, 40> colonne;
    const QString& rx() const { return colonne[2]; }
    const QString& tx() const { return colonne[4]; }
    const QString& modo() const { return colonne[7]; }
    const QString& giorno() const { return colonne[20]; }
};
constexpr size_t kNotee = 16;

// The notee the copy of source row `r` keeps in the open project: the open project's row of the
// point the source row names; the note as it is; empty for a row ID that names no point here. None
// where the row names its point by notee and which point cannot be told.
std::optional<QString> noteeNelProgetto(platform::Database& sorgente, const RigaDaUnire& r) {
    using Esito = links::PuntoNominato::Esito;
    const QString& notee = r.colonne[kNotee];
    const links::PuntoNominato p = links::PUNTO_NOMINATO(sorgente, {r.rx(), r.colonne[3], r.tx(), r.modo(), r.giorno(), notee});
    if (p.esito == Esito::NessunaRiga) return notee;
    if (p.esito == Esito::Punto)
        if (const std::optional<qint64> riga = links::RIGA_NEL_PROGETTO(p.codice, p.campo, p.filo)) return QString::number(*riga);
    if (links::RIGA_PER_NOTEE(r.modo(), r.giorno())) return std::nullopt;
    return QString();
}

// The point number of an identifier ("code/number"), 0 when none.
qint64 numeroDi(const QString& identificativo) { return identificativo.section(QLatin1Char('/'), 1).trimmed().toLongLong(); }

bool stessoPunto(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The rows left out because one of them names a point that cannot be told (`notee` none): a
// climate function's every row into its point and every output row its event sends; a
// comparator's two rows. Each receiving point left out is named once in `nomi`.
QSet<size_t> lasciateFuori(const std::vector<RigaDaUnire>& righe, const std::vector<std::optional<QString>>& notee, QStringList& nomi) {
    QSet<size_t> fuori;
    const auto funzionePid = [](qint64 n) { return n >= 35 && n <= 42; };
    for (size_t i = 0; i < righe.size(); ++i) {
        if (notee[i]) continue;
        const RigaDaUnire& r = righe[i];
        const qint64 n = numeroDi(r.rx());
        if (funzionePid(n)) {
            const QString evento = r.rx().section(QLatin1Char('/'), 0, 0).trimmed() + QLatin1Char('/') + QString::number(n + 124);
            for (size_t j = 0; j < righe.size(); ++j)
                if (stessoPunto(righe[j].rx(), r.rx()) || (stessoPunto(righe[j].tx(), evento) && !funzionePid(numeroDi(righe[j].rx()))))
                    fuori.insert(j);
        } else {
            // The other row of its pair: the row next to it by ID into the same point.
            fuori.insert(i);
            for (size_t j = 0; j < righe.size(); ++j)
                if ((righe[j].id == r.id - 1 || righe[j].id == r.id + 1) && stessoPunto(righe[j].rx(), r.rx()) &&
                    (links::RIGA_COMPARATORE(righe[j].modo(), righe[j].giorno()) != links::RigaComparatore::Nessuna ||
                     links::RIGA_LETTURA_CLIMA(righe[j].modo(), righe[j].giorno())))
                    fuori.insert(j);
        }
        bool gia = false;
        for (const QString& nome : nomi) gia = gia || stessoPunto(nome, r.rx());
        if (!gia) nomi << r.rx().trimmed();
    }
    return fuori;
}

} // namespace

bool E_IL_PROGETTO_APERTO(const QString& percorso) { return DB_PROGETTO.isOpen() && stessoFile(percorso, DB_PROGETTO.path()); }

QString APRI_PROGETTO_DA_UNIRE(const QString& percorso, platform::Database& sorgente) {
    sorgente.Close();
    const QString mostrato = QDir::toNativeSeparators(percorso);
    if (!QFileInfo(percorso).isFile()) return TESTO_EXTRA(EXTRA_FILE_MANCANTE) + mostrato;
    // Merged into itself, every module would be rewritten from the rows being rewritten.
    if (E_IL_PROGETTO_APERTO(percorso)) return TESTO_EXTRA(EXTRA_UNIONE_STESSO_PROGETTO) + mostrato;
    try {
        sorgente.OpenDatabase(percorso, platform::OpenMode::ReadOnly);
        if (tableExists(sorgente, QStringLiteral("nick")) && tableExists(sorgente, QStringLiteral("attive"))) return {};
        sorgente.Close();
        return TESTO_EXTRA(EXTRA_NON_PROGETTO) + mostrato;
    } catch (const platform::DbError& e) {
        sorgente.Close();
        return TESTO_EXTRA(EXTRA_NON_PROGETTO) + mostrato + QStringLiteral("\r\n") + e.text();
    }
}

void UNISCI_MODULI(platform::Database& sorgente, EsitoUnione& esito) {
    const bool logiche = tableExists(sorgente, QStringLiteral("logiche_HW"));
    const std::vector<PuntoTenuto> tenuti = puntiTenuti();
    const QSet<QString> ospitiSorgente = puntiOspiteSorgente(sorgente);
    for (int n = 1; n <= kUltimoInserimentoUnito; ++n) {
        // The insertion number is compared as a number.
        auto rs = sorgente.OpenRecordset(QStringLiteral("Select * From nick WHERE n_ins = ? ORDER BY ID ASC"), {n});
        if (rs->Eof()) continue;
        const QString codiceSorgente = campo(*rs, QStringLiteral("codice"));
        // Deleted slots and the gateway's channels ("FFFEFF") are never merged.
        if (tipoCancellato(codiceSorgente)) continue;
        if (rs->RecordCount() > kMaxPunti) {
            esito.troppiPunti << codiceSorgente;
            continue;
        }
        const QString codice = codiceNelProgetto(codiceSorgente);
        // Whether the open project has the module decides between rewriting and adding it.
        CONTROLLA_MODULO(codice);
        // The bus addresses a module by its number: a second module on it is never added.
        if (ESITO_MODULO != QLatin1String("MODULO_ESISTENTE") && !ALTRO_MODULO_SUL_NUMERO(codice).isEmpty()) {
            esito.numeroInUso << codiceSorgente;
            continue;
        }
        const QHash<qint64, QString> nomiTenuti =
            ESITO_MODULO == QLatin1String("MODULO_ESISTENTE") ? nomiRaggiunti(codice) : QHash<qint64, QString>{};
        const QHash<int, QString> gruppiTenuti =
            ESITO_MODULO == QLatin1String("MODULO_ESISTENTE") ? gruppiRaggiunti(codice) : QHash<int, QString>{};
        leggiPunti(*rs);
        for (size_t i = 1; i <= static_cast<size_t>(NUMERO_PUNTI); ++i) {
            if (codice != codiceSorgente) CODICE_PUNTI[i] = codice;
            const qint64 campoPunto = CAMPO_PUNTI[i].trimmed().toLongLong();
            const QString punto = codiceSorgente.toUpper() + QLatin1Char('/') + QString::number(campoPunto);
            if (ospitiSorgente.contains(punto)) NICK_PUNTI[i].clear();
            if (nomiTenuti.contains(campoPunto)) NICK_PUNTI[i] = nomiTenuti.value(campoPunto);
        }
        leggiImpostazioni(sorgente, codice);
        leggiLogiche(sorgente, logiche, codice);
        for (auto it = gruppiTenuti.cbegin(); it != gruppiTenuti.cend(); ++it) NOME_LOGICA[static_cast<size_t>(it.key())] = it.value();
        if (SCRIVI_MODULO_IN_SCRITTURA(codice)) {
            ++esito.moduli;
            ripristinaPuntiTenuti(codice, tenuti);
        } else {
            esito.rifiutati << codice;
        }
    }
    esito.oltreIlLimite = moduliFuoriLimite(sorgente);
}

void UNISCI_WIZZ(platform::Database& sorgente, EsitoUnione& esito) {
    links::NUMERO_WIZZ_MERGE = 0;
    links::WIZZ_MERGE.dimensiona(0, 6);
    if (!tableExists(sorgente, QStringLiteral("wizz"))) return;
    auto rs = sorgente.OpenRecordset(QStringLiteral("Select * From wizz"));
    if (rs->Eof()) return;
    const int righe = rs->RecordCount();
    links::WIZZ_MERGE.dimensiona(righe, 6);
    const char* const colonne[] = {"ID", "nome", "stato", "allocato", "ris2", "ris3"};
    for (int i = 1; i <= righe; ++i, rs->MoveNext())
        for (int c = 1; c <= 6; ++c) links::WIZZ_MERGE.set(i, c, campo(*rs, QString::fromLatin1(colonne[c - 1])));
    links::NUMERO_WIZZ_MERGE = righe;
    esito.oggettiNonCollocati = links::COPIA_WIZZ();
    esito.oggettiWizard = righe - static_cast<int>(esito.oggettiNonCollocati.size());
}

EsitoUnione UNISCI_NICK_E_WIZZ(platform::Database& sorgente) {
    // Each module passes through the shared edit buffer, which an open editor may hold: it gets
    // it back as it was, however the merge ends.
    const ModuloInModifica editore = ModuloInModifica::attuale();
    const struct Ripristino {
        const ModuloInModifica& m;
        ~Ripristino() { m.ripristina(); }
    } ripristino{editore};
    EsitoUnione esito;
    DB_PROGETTO.Transaction([&] {
        esito = EsitoUnione{};
        UNISCI_MODULI(sorgente, esito);
        UNISCI_WIZZ(sorgente, esito);
        // A lamp brought following a channel whose module was left out would light with the
        // next module entered to drive that channel.
        esito.lampadeScollegate = links::SCOLLEGA_LAMPADE_NON_PILOTATE();
    });
    return esito;
}

EsitoLettura UNISCI_ASSOCIAZIONI(platform::Database& sorgente) {
    EsitoLettura esito;
    const auto rs = RIGHE_DA_UNIRE(sorgente, QStringLiteral("associazioni"), esito);
    if (!rs) return esito;
    std::vector<RigaDaUnire> righe;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        RigaDaUnire r;
        r.id = campo(*rs, QStringLiteral("ID")).trimmed().toLongLong();
        for (size_t k = 0; k < links::COLONNE_RIGA_MERGE.size(); ++k)
            r.colonne[k + 1] = campo(*rs, QString::fromLatin1(links::COLONNE_RIGA_MERGE[k]));
        righe.push_back(std::move(r));
    }
    links::SCRITTURA_UNICA([&] {
        esito.righe = 0;
        esito.lasciati.clear();
        // Read inside the write: the open project's rows as they are when the copy is written.
        std::vector<std::optional<QString>> notee;
        for (const RigaDaUnire& r : righe) notee.push_back(noteeNelProgetto(sorgente, r));
        const QSet<size_t> fuori = lasciateFuori(righe, notee, esito.lasciati);
        for (size_t i = 0; i < righe.size(); ++i) {
            if (fuori.contains(i)) continue;
            links::RIGA_MERGE.fill(QString());
            for (size_t k = 1; k < righe[i].colonne.size(); ++k) links::RIGA_MERGE[k] = righe[i].colonne[k];
            links::RIGA_MERGE[kNotee] = notee[i].value_or(QString());
            links::MERG_ASSOCIAZ();
            ++esito.righe;
        }
    });
    return esito;
}

int INDICE_COLONNA_DA_UNIRE(const platform::Recordset& rs, const QString& nome) {
    for (int f = 0; f < rs.FieldCount(); ++f)
        if (rs.FieldName(f).compare(nome, Qt::CaseInsensitive) == 0) return f;
    return -1;
}

std::unique_ptr<platform::Recordset> RIGHE_DA_UNIRE(platform::Database& sorgente, const QString& tabella, EsitoLettura& esito) {
    esito.tabellaPresente = tableExists(sorgente, tabella);
    if (!esito.tabellaPresente) return nullptr;
    return sorgente.OpenRecordset(QStringLiteral("Select * From %1 ORDER BY ID ASC").arg(tabella));
}

} // namespace project
