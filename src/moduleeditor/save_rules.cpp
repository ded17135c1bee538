/*
 * Turns a snapshot of the module editor's window into the point arrays and module fields of the
 * store, then writes them to the project file. SALVA_MODULO drives the whole save. It first runs
 * the duplicate-name test and, for the older generation, the safety-time test. It then fills the
 * buffer through SALVA_NEL_BUFFER or SALVA_NUOVI_NEL_BUFFER. Inside one database transaction it
 * checks linked points, updates voice names and writes the module. A refusal throws out of the
 * transaction, so nothing reaches the file, and only then shows its message.
 */
#include "moduleeditor/save_rules.h"

#include "links/link_store.h"
#include "links/point_reach.h"
#include "links/point_updates.h"
#include "links/wizard_objects.h"
#include "moduleeditor/catalogue.h"
#include "moduleeditor/point_lists.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/module_delete.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace moduleeditor {

namespace {

using store::TESTOL;

// Lets callers pass the type codes as a brace list straight to TIPO_TRA.
bool tra(const QString& tipo, std::initializer_list<const char*> tipi) { return TIPO_TRA(tipo, tipi); }

// The group of the input-kind word a letter belongs to (0: none).
int gruppo(const QString& l) {
    static const char* const gruppi[] = {"IPipJg", "VX", "AGUSBb", "F", "NW", "Th"};
    // Without the size check, a longer code would match by its first letter. Codes that are empty
    // or longer than one letter get 0 and set no bit.
    if (l.size() != 1) return 0;
    for (int g = 0; g < 6; ++g)
        if (QString::fromLatin1(gruppi[g]).contains(l[0])) return g + 1;
    return 0;
}

// "i" and "p" also sit in the first group string, so a safety input sets a bit in both MODO2 and
// SIC.
bool sicurezza(const QString& l) { return l == QLatin1String("i") || l == QLatin1String("p"); }

// Keeps the low byte and pads to two upper-case digits. For example, 5 gives "05" and 0xAB gives
// "AB".
QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

void assicuraPunti(size_t n) {
    // Resizes only when index n is out of range. The savers ask for 64 because they write points
    // up to 50 (42 + 8).
    if (store::NICK_PUNTI.size() <= n) store::DIMENSIONA_ARRAY_PUNTI(static_cast<int>(n));
}

// The letter input b is stored with: the selection, or the stored letter when the list has none,
// so that a code the list does not offer is never lost nor replaced by an empty one.
QString lettera(const FotoFinestra& f, size_t b) { return f.lettere[b].isEmpty() ? store::ING_PUNTI[b] : f.lettere[b]; }

// Outputs 1..8 go to points 9..16. The flag `variatore` is passed true by the older-generation
// save and false by the newer one.
void usciteNelBuffer(const FotoFinestra& f, bool variatore) {
    for (size_t i = 1; i <= 8; ++i) {
        store::NICK_PUNTI[8 + i] = NOME_USCITA(f.nomiUscite[i]);
        store::USC_PUNTI[8 + i] = FUNZIONE_USCITA(f.posizioniUscite[i], f.datiUscite[i], variatore);
    }
}

// Entries of an input list of exactly `n` characters, joined in list order (cards, codes).
QString codiciDaLista(const std::vector<QString>& voci, int n) {
    // For example, entries {"AB12", "X", "CD34"} with n = 4 give "AB12CD34".
    QString out;
    for (const QString& v : voci)
        if (v.size() == n) out += v;
    return out;
}

// Every point of the module carries the module's code, so that a save never writes a row that
// another module's code would claim.
void codiciDelModulo(const QString& codice) {
    // The loop stops at NUMERO_PUNTI or at the end of CODICE_PUNTI, whichever comes first, so a
    // short array is never overrun.
    for (int i = 1; i <= store::NUMERO_PUNTI && static_cast<size_t>(i) < store::CODICE_PUNTI.size(); ++i)
        store::CODICE_PUNTI[static_cast<size_t>(i)] = codice;
}

// Thrown inside the transaction when the module write reports failure, so the voice names already
// written roll back with it.
struct SalvataggioFallito {};

// A point a link reaches, which the save would change as the window refuses (linked since the
// load) or would leave unnamed.
struct Collegato {
    Avviso avviso;
};

bool vuoto(const QString& nome) { return nome.trimmed().isEmpty(); }

// A field as the rows hold it ("9", "9.0"); none for anything else.
std::optional<qint64> campoDi(const QString& testo) {
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    // The 1e15 bound keeps the cast within qint64. For example, "9" and " 9.0 " give 9, while
    // "9.5", "abc" and "inf" give none.
    if (!ok || !std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e15) return std::nullopt;
    return static_cast<qint64>(v);
}

} // namespace

QString PAROLA_TIPI_INGRESSO(const std::array<QString, 9>& lettere) {
    // Index 0 is unused. Bit b-1 of maschere[g] marks input b as belonging to group g.
    int maschere[7] = {};
    for (size_t b = 1; b <= 8; ++b)
        if (const int g = gruppo(lettere[b])) maschere[g] |= 1 << (b - 1);
    QString parola;
    for (int g = 1; g <= 6; ++g) parola += hex2(maschere[g]);
    // For example, input 1 "V" with inputs 2..8 "I" gives "FE0100000000". All eight inputs in
    // group 1 give "FF0000000000", which is stored empty, as is a word with no group at all.
    if (parola == QLatin1String("FF0000000000") || parola == QLatin1String("000000000000")) return QString();
    return parola;
}

QString MASCHERA_SICUREZZA(const std::array<QString, 9>& lettere) {
    // For example, inputs 2 and 4 with "i" set bits 1 and 3, which gives "0A". With no safety
    // input the result is empty.
    int m = 0;
    for (size_t b = 1; b <= 8; ++b)
        if (sicurezza(lettere[b])) m |= 1 << (b - 1);
    return m ? hex2(m) : QString();
}

bool SICUREZZA_SENZA_TEMPO(const std::array<QString, 9>& lettere, const QString& set2) {
    // Any analysis time clears the test, whatever the letters.
    if (!set2.isEmpty()) return false;
    for (size_t b = 1; b <= 8; ++b)
        if (sicurezza(lettere[b])) return true;
    return false;
}

QString NOME_INGRESSO(const QString& testo) { return testo.trimmed(); }

QString NOME_USCITA(const QString& testo) {
    const QString t = testo.trimmed();
    // For example, "Luce" becomes "Luce " and a blank "  " becomes "".
    return t.isEmpty() ? t : t + QLatin1Char(' ');
}

Doppi CONTROLLA_DOPPI(const FotoFinestra& f, const QString& modulo, const QString& tipo) {
    // Types 11, 12 and 15 also check the sixteen flag boxes, and every other type checks only
    // outputs 1..8.
    const size_t n = tra(tipo, {"11", "12", "15"}) ? 24 : 8;
    // Compared as they would be stored: "Luce" and "Luce " are one name.
    std::vector<QString> uscite, ingressi;
    for (size_t k = 1; k <= n; ++k) uscite.push_back(NOME_USCITA(f.nomiUscite[k]));
    for (size_t k = 1; k <= 8; ++k) ingressi.push_back(NOME_INGRESSO(f.nomiIngressi[k]));
    const links::NomiDoppi nella = links::CERCA_DOPPI(uscite, ingressi);
    Doppi d;
    d.Text1 = nella.Text1;
    d.Text2 = nella.Text2;
    for (size_t k = 1; k <= n; ++k) {
        if (uscite[k - 1].isEmpty()) continue;
        // CERCA_UGUALE reports through the global ESITO_CERCA_UGUALE, so the result must be read
        // right after each call. Box k is element k-1.
        store::CERCA_UGUALE(uscite[k - 1], modulo, QStringLiteral("OUTPUT"), static_cast<int>(k));
        if (!store::ESITO_CERCA_UGUALE.isEmpty()) d.Text1.insert(static_cast<int>(k));
    }
    // Type 50 skips the project test for input names. Its readings keep one name that the buffer
    // moves to another point.
    if (tipo != QLatin1String("50")) {
        for (size_t k = 1; k <= 8; ++k) {
            if (ingressi[k - 1].isEmpty()) continue;
            store::CERCA_UGUALE(ingressi[k - 1], modulo, QStringLiteral("INPUT"), static_cast<int>(k));
            if (!store::ESITO_CERCA_UGUALE.isEmpty()) d.Text2.insert(static_cast<int>(k));
        }
    }
    d.trovato = !d.Text1.empty() || !d.Text2.empty();
    // Published for callers that read the outcome from the links state rather than from the return
    // value.
    links::NOME_DUPLICATO = d.trovato ? QStringLiteral("SI") : QStringLiteral("NO");
    return d;
}

void SALVA_NEL_BUFFER(const FotoFinestra& f, const ModuloCaricato& m) {
    using namespace store;
    assicuraPunti(64);
    const QString tipo = m.tipo;
    NOME_MODULO = f.nomeModulo;
    MODO5_MODULO = f.base;
    std::array<QString, 9> stored;
    for (size_t b = 1; b <= 8; ++b) {
        NICK_PUNTI[b] = NOME_INGRESSO(f.nomiIngressi[b]);
        QString l = lettera(f, b);
        // Type 1A stores every input as "P", whatever the list shows.
        if (tipo == QLatin1String("1A")) l = QStringLiteral("P");
        stored[b] = l;
    }
    // The temperature probes keep one letter for the whole module: that of input 1.
    if (tipo == QLatin1String("52") || tipo == QLatin1String("50"))
        for (size_t b = 2; b <= 8; ++b) stored[b] = stored[1];
    // The letters are final only after the probe copy, so MODO2 and SIC below see the copied
    // letters.
    for (size_t b = 1; b <= 8; ++b) ING_PUNTI[b] = stored[b];
    if (tipo == QLatin1String("50")) {
        const QString nome = NICK_PUNTI[1];
        for (size_t b = 1; b <= 8; ++b) NICK_PUNTI[b].clear();
        // Input 1's name moves to point 1, 2 or 3 for letter J, W or X. For any other letter it is
        // dropped, and every input point stays unnamed.
        const int dove = stored[1] == QLatin1String("J") ? 1 : stored[1] == QLatin1String("W") ? 2 : stored[1] == QLatin1String("X") ? 3 : 0;
        if (dove) NICK_PUNTI[static_cast<size_t>(dove)] = nome;
    }
    MODO2_MODULO = PAROLA_TIPI_INGRESSO(stored);
    SIC_MODULO = MASCHERA_SICUREZZA(stored);
    if (NUMERO_PUNTI != 8) {
        usciteNelBuffer(f, true);
        // Point 9's name is built from NICK_PUNTI[1] after the type-50 move, so for a probe it can
        // be empty.
        if (stored[1] == QLatin1String("K")) {
            NICK_PUNTI[9] = QStringLiteral("ATTIVAZIONE ") + NICK_PUNTI[1];
            TIPOLOGIA_PUNTI[9] = QStringLiteral("REGOLATORE");
        } else if (stored[1] == QLatin1String("L")) {
            NICK_PUNTI[9].clear();
            TIPOLOGIA_PUNTI[9].clear();
        }
        if (tra(tipo, {"11", "12", "15"})) {
            for (size_t i = 9; i <= 24; ++i) NICK_PUNTI[8 + i] = NOME_USCITA(f.nomiUscite[i]);
        } else if (tipo == QLatin1String("1F")) {
            // Runs after the K rule, so point 8 copies whatever point 9's name is by then.
            if (!NICK_PUNTI[9].isEmpty()) NICK_PUNTI[8] = QStringLiteral("(COMANDO) ") + NICK_PUNTI[9];
        } else if (tipo == QLatin1String("1A")) {
            // Only entries of exactly six characters are kept as codes.
            for (size_t i = 1; i <= 8; ++i) TESTO_PUNTI[i] = codiciDaLista(f.vociIngressi[i], 6);
        }
    }
    // Runs last, so every point written above also carries the module's code.
    codiciDelModulo(m.codice);
}

void SALVA_NUOVI_NEL_BUFFER(const FotoFinestra& f, const ModuloCaricato& m) {
    using namespace store;
    assicuraPunti(64);
    const QString tipo = m.tipo;
    // Newer modules store no input-kind word.
    MODO2_MODULO.clear();
    if (tipo == QLatin1String("0C"))
        for (size_t i = 1; i <= 8; ++i) TESTO_PUNTI[i] = codiciDaLista(f.vociIngressi[i], 4);
    NOME_MODULO = f.nomeModulo;
    MODO5_MODULO = f.base;
    for (size_t i = 1; i <= 8; ++i) {
        NICK_PUNTI[i] = NOME_INGRESSO(f.nomiIngressi[i]);
        // Type 0C stores every input as "P", and its four-character codes are kept above.
        ING_PUNTI[i] = tipo == QLatin1String("0C") ? QStringLiteral("P") : lettera(f, i);
    }
    usciteNelBuffer(f, false);
    // Flags go to points 17..32 trimmed but without the appended blank that outputs 1..8 get.
    for (size_t i = 9; i <= 24; ++i) NICK_PUNTI[8 + i] = f.nomiUscite[i].trimmed();
    // Only these types write virtual inputs to points 33..40 and calculation points to points
    // 43..50.
    if (tra(tipo, {"75", "71", "7B", "65", "73", "67", "68", "69", "99"})) {
        for (size_t i = 1; i <= 8; ++i) {
            NICK_PUNTI[32 + i] = f.variatori[i].trimmed();
            NICK_PUNTI[42 + i] = f.matematiche[i].trimmed();
        }
    }
    codiciDelModulo(m.codice);
}

PuntiCollegati PUNTI_COLLEGATI(const QString& codice, const QString& tipo) {
    PuntiCollegati p;
    // Read as the links stand at the call, which SALVA_MODULO makes inside its transaction.
    const links::Raggiunti r = links::PUNTI_RAGGIUNTI(codice);
    const bool sonda = tipo == QLatin1String("50");
    for (size_t n = 1; n <= 8; ++n) {
        // A probe's readings share the one row of input 1.
        if (r.contiene(static_cast<qint64>(n))) p.ingressi[sonda ? 1 : n] = true;
        p.variatori[n] = r.contiene(static_cast<qint64>(32 + n));
        p.matematiche[n] = r.contiene(static_cast<qint64>(42 + n));
    }
    // Outputs 1..8 are points 9..16, flags 1..16 points 17..32.
    for (size_t k = 1; k <= 24; ++k) p.uscite[k] = r.contiene(static_cast<qint64>(8 + k));
    // A scenario's or path's host point: its links leave from the point's virtual input, and an
    // unnamed point is one the wizard gives the next object.
    for (int n = 5; n <= 8; ++n)
        if (!links::OGGETTO_SUL_PUNTO({codice, n + 8}).isEmpty()) p.uscite[static_cast<size_t>(n)] = true;
    return p;
}

std::optional<Avviso> COLLEGATO_DA_ALLORA(const CollegatiAlCarico& carico, const PuntiCollegati& adesso, const FotoFinestra& ora,
                                          const QString& tipo) {
    const FotoFinestra& prima = carico.foto;
    const bool tipoFisso = tipo != QLatin1String("1A") && tipo != QLatin1String("0C");
    for (size_t n = 1; n <= 8; ++n) {
        // Only points linked now and not at the load are judged. Within each input the first
        // refusal wins, in this order: letter, output function, name.
        if (!adesso.ingressi[n] || carico.collegati.ingressi[n]) continue;
        if (tipoFisso && ora.lettere[n] != prima.lettere[n]) return Avviso{TESTOL[319], TESTOL[321]};
        // Output n's function sets input n's type, so for inputs 5..8 a changed position counts as
        // a change of type.
        if (n >= 5 && ora.posizioniUscite[n] != prima.posizioniUscite[n]) return Avviso{TESTOL[319], TESTOL[320]};
        if (!vuoto(prima.nomiIngressi[n]) && vuoto(ora.nomiIngressi[n])) return Avviso{TESTOL[124], TESTOL[49]};
    }
    // A name emptied: outputs and flags, virtual inputs, calculation points.
    const auto svuotato = [](bool collegato, bool marcato, const QString& nomeAlCarico, const QString& nome) {
        // A name counts as emptied only when the load showed one, so a box that was already blank
        // never refuses.
        return collegato && !marcato && !vuoto(nomeAlCarico) && vuoto(nome);
    };
    for (size_t k = 1; k <= 24; ++k)
        if (svuotato(adesso.uscite[k], carico.collegati.uscite[k], prima.nomiUscite[k], ora.nomiUscite[k]))
            return Avviso{TESTOL[124], TESTOL[49]};
    for (size_t n = 1; n <= 8; ++n)
        if (svuotato(adesso.variatori[n], carico.collegati.variatori[n], prima.variatori[n], ora.variatori[n]) ||
            svuotato(adesso.matematiche[n], carico.collegati.matematiche[n], prima.matematiche[n], ora.matematiche[n]))
            return Avviso{TESTOL[124], TESTOL[49]};
    return std::nullopt;
}

std::optional<LinkLetto> LINK_CHE_RAGGIUNGE(const QString& codice, qint64 campo) {
    const std::vector<int> id = links::LINK_AL_PUNTO(codice, campo);
    if (id.empty()) return std::nullopt;
    LinkLetto l;
    // The first id of LINK_AL_PUNTO's answer is used. If its row is gone, tx and rx stay empty but
    // the id is still returned.
    l.id = id.front();
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select identificativoTX, identificativoRX From associazioni WHERE ID = ?"), {l.id});
    if (!rs->Eof()) {
        l.tx = rs->Fields(0).toString().trimmed();
        l.rx = rs->Fields(1).toString().trimmed();
    }
    return l;
}

std::optional<Avviso> NOME_RAGGIUNTO_SVUOTATO(const QString& codice) {
    using namespace store;
    const links::Raggiunti raggiunti = links::PUNTI_RAGGIUNTI(codice);
    // When no point is reached there is nothing to refuse, and the nick table is not read.
    if (raggiunti.punti.isEmpty()) return std::nullopt;
    // The names as the file holds them: a point unnamed there is not one this save unnames.
    QHash<qint64, QString> nelFile;
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select campo, nick From nick WHERE codice = ? COLLATE NOCASE Order by ID"), {codice});
    for (; !rs->Eof(); rs->MoveNext())
        if (const auto c = campoDi(rs->Fields(0).toString()); c && !nelFile.contains(*c)) nelFile.insert(*c, rs->Fields(1).toString().trimmed());
    const size_t punti = std::min(NICK_PUNTI.size(), CAMPO_PUNTI.size());
    // Bounded by both arrays and by NUMERO_PUNTI.
    for (size_t i = 1; i < punti && static_cast<int>(i) <= NUMERO_PUNTI; ++i) {
        const auto campo = campoDi(CAMPO_PUNTI[i]);
        if (!campo || !raggiunti.contiene(*campo) || !vuoto(NICK_PUNTI[i])) continue;
        const QString nome = nelFile.value(*campo);
        // A point unnamed in the file, or with no link found, passes.
        if (nome.isEmpty()) continue;
        const auto l = LINK_CHE_RAGGIUNGE(codice, *campo);
        if (!l) continue;
        return Avviso{TESTO_EXTRA(EXTRA_SALVA_NOME_RAGGIUNTO)
                          .arg(nome, codice, QString::number(*campo), QString::number(l->id), l->tx, l->rx),
                      TESTOL[49]};
    }
    return std::nullopt;
}

EsitoSalva SALVA_MODULO(const FotoFinestra& f, const ModuloCaricato& m, Doppi* doppi, const CollegatiAlCarico* carico) {
    using namespace store;
    // The generation is read from the store, not from `m`.
    const bool nuovi = GENERAZIONE_MODULO == QLatin1String("NUO");
    const auto rifiuta = [](const QString& testo, const QString& titolo, EsitoSalva e) {
        platform::MsgBox(testo, platform::vbOKOnly, titolo);
        APERTURA_CONSENTITA = QStringLiteral("NO");
        return e;
    };
    Doppi d;
    try {
        d = CONTROLLA_DOPPI(f, m.codice, m.tipo);
    } catch (const platform::DbError& e) {
        return rifiuta(TESTO_EXTRA(EXTRA_MODULO_NON_SALVATO) + e.text(), TESTOL[342], EsitoSalva::Fallito);
    }
    // Filled before the refusal, so the window can paint the boxes even when the save stops here.
    if (doppi) *doppi = d;
    if (d.trovato) return rifiuta(TESTOL[125], TESTOL[49], EsitoSalva::Doppio);
    if (!nuovi) {
        std::array<QString, 9> scelte;
        // The same letter choice as the buffer save, falling back to the selection when ING_PUNTI
        // has no slot for b.
        for (size_t b = 1; b <= 8; ++b) scelte[b] = b < ING_PUNTI.size() ? lettera(f, b) : f.lettere[b];
        if (SICUREZZA_SENZA_TEMPO(scelte, SET_MODULO[2]))
            return rifiuta(TESTOL[315] + QStringLiteral("\r\n") + TESTOL[316] + QStringLiteral("\r\n") + TESTOL[317], TESTOL[263],
                           EsitoSalva::SicurezzaSenzaTempo);
    }
    // The buffer is filled before the transaction. A later refusal leaves the file untouched but
    // the store's arrays already changed.
    if (nuovi)
        SALVA_NUOVI_NEL_BUFFER(f, m);
    else
        SALVA_NEL_BUFFER(f, m);
    // The store refuses a module found otherwise than the window found it at its load.
    ESITO_MODULO = m.esito;
    // Points 9..16 hold the output names only for new modules or when NUMERO_PUNTI is not 8.
    const bool nomiVocali = nuovi || NUMERO_PUNTI != 8;
    try {
        // Any exception leaving the lambda makes the connection roll the whole write back and
        // rethrow it to the handlers below.
        DB_PROGETTO.Transaction([&] {
            // The links as they stand at the write, not as the load found them: one made beside
            // the editor since binds its point as one made before the editor opened.
            if (carico)
                if (const auto a = COLLEGATO_DA_ALLORA(*carico, PUNTI_COLLEGATI(m.codice, m.tipo), f, m.tipo)) throw Collegato{*a};
            // Judged over the buffer just filled, which is why the buffer save comes first.
            if (const auto a = NOME_RAGGIUNTO_SVUOTATO(m.codice)) throw Collegato{*a};
            if (nomiVocali)
                for (size_t i = 1; i <= 8; ++i)
                    links::AGGIORNA_NOME_VOCALE(m.codice + QLatin1Char('/') + QString::number(i), NICK_PUNTI[8 + i]);
            // A refused or failed module write has shown why; the voice names go with it.
            if (!project::AGGIUNGI_MODIFICA_MODULO(m.codice, QString())) throw SalvataggioFallito{};
        });
    } catch (const SalvataggioFallito&) {
        // No message box here, unlike rifiuta; only the opening flag is cleared.
        APERTURA_CONSENTITA = QStringLiteral("NO");
        return EsitoSalva::Fallito;
    } catch (const Collegato& c) {
        return rifiuta(c.avviso.testo, c.avviso.titolo, EsitoSalva::Collegato);
    } catch (const platform::DbError& e) {
        return rifiuta(TESTO_EXTRA(EXTRA_MODULO_NON_SALVATO) + e.text(), TESTOL[342], EsitoSalva::Fallito);
    }
    return EsitoSalva::Salvato;
}

} // namespace moduleeditor
