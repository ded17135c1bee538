#include "climate/clona_piano.h"

#include "buslink/frame.h"
#include "linkeditor/editor_state.h"
#include "links/clone_lists.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_removal.h"
#include "links/point_reach.h"
#include "links/zones.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QSet>

#include <optional>

namespace climate {

namespace {

bool esadecimale(const QString& s) {
    for (QChar c : s)
        if (!QStringLiteral("0123456789ABCDEF").contains(c)) return false;
    return true;
}

// The current-link record's fields, in the order of the link table's columns (nullptr for the
// columns the store fills itself).
const std::array<QString*, kColonneLink>& campiRecord() {
    using namespace links;
    static const std::array<QString*, kColonneLink> campi{
        nullptr, nullptr, &LINK_IDENTIFICATIVO_RX, &LINK_OUT_RX, &LINK_IDENTIFICATIVO_TX, &LINK_IN_TX, &LINK_OPZIONE,
        &LINK_MODO, &LINK_ON, &LINK_OFF, &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2,
        &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2, &LINK_NOTEE, &LINK_SOLO_SE, &LINK_MINUTO, &LINK_ORA, &LINK_GIORNO,
        &LINK_SETTIMANA, &LINK_DATO13, &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU, &LINK_MODO_COL, &LINK_VACC,
        &LINK_VSPE, &LINK_VPART, &LINK_PROG1, &LINK_PROG2, nullptr, &LINK_NOME_VOCALE, &LINK_NUM_WIZARD, nullptr,
        &LINK_SELEZIONE, &LINK_SPEC_9, &LINK_SPEC_10};
    return campi;
}

// Every other text of the record and of the store's answers that the run changes.
std::vector<QString*> altriTestiRecord() {
    using namespace links;
    return {&LINK_ON_LETTO, &LINK_OFF_LETTO, &LINK_NOTEE_LETTO, &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO,
            &LINK_TEMPO_OFF1_LETTO, &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO,
            &ESITO_CERCA_LINK, &ESITO_LEGGI_LINK, &MODO_LINK_LETTO, &PUNTO_IN_USO, &store::TESTO_LETTO, &store::ID_LETTO,
            &store::RIS_LETTO, &store::NUM_WIZARD_LETTO, &shell::TIPO_MODULO_SCELTO, &linkeditor::ID_UTILIZZATORE};
}

QString tipoDi(const QString& codice) { return codice.mid(4, 2); }

// Every column of stored link `id`, in the plan's order.
ColonneLink rigaLink(int id) {
    ColonneLink c;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
    if (rs->Eof()) return c;
    c[L_ID] = rs->Fields(QStringLiteral("ID")).toString();
    for (size_t k = 0; k < links::COLONNE_RIGA_MERGE.size(); ++k)
        c[k + 1] = rs->Fields(QString::fromLatin1(links::COLONNE_RIGA_MERGE[k])).toString();
    return c;
}

const QString kGateway = QStringLiteral("FFFEFF");

// The gateway channel a clone's link is sent from instead of the template's: the zone's own.
bool daCanaleGateway(const ColonneLink& r) { return r[L_TX].startsWith(kGateway); }

// What template link `r` keeps in notee, as its copy must name it; none when which point that is
// cannot be told (a row naming its point by notee that keeps no point it can come from).
std::optional<NoteeClone> noteeDelClone(const ColonneLink& r, const std::vector<ModelloClone>& modelli, const ZonaClone& zona) {
    using Esito = links::PuntoNominato::Esito;
    const links::PuntoNominato p =
        links::PUNTO_NOMINATO(store::DB_PROGETTO, {r[L_RX], r[L_OUT_RX], r[L_TX], r[L_MODO], r[L_GIORNO], r[L_NOTEE]});
    if (p.esito == Esito::NessunaRiga) return NoteeClone{r[L_NOTEE], {}, 0, 0};
    if (p.esito == Esito::Ignoto) {
        if (links::RIGA_PER_NOTEE(r[L_MODO], r[L_GIORNO])) return std::nullopt;
        // Any other row is known by its sent number: a row ID that names no point is not carried
        // over, where it could name some other row.
        return NoteeClone{};
    }
    for (const ModelloClone& m : modelli)
        if (p.codice.compare(m.codice, Qt::CaseInsensitive) == 0) return NoteeClone{{}, m.nuovoCodice(), p.campo, 0};
    if (daCanaleGateway(r) && p.codice.compare(kGateway, Qt::CaseInsensitive) == 0) return NoteeClone{{}, kGateway, 0, zona.id.toLongLong()};
    return NoteeClone{r[L_NOTEE], {}, 0, 0};
}

// The text of a point a NoteeClone names.
QString puntoDi(const NoteeClone& n) {
    return n.codice + QLatin1Char('/') + QString::number(n.codice.compare(kGateway, Qt::CaseInsensitive) == 0 ? n.filo : n.campo);
}

} // namespace

// ---- The shared state put back ------------------------------------------------------------

struct StatoCondivisoProtetto::Copia {
    store::ModuloInModifica modulo;
    ColonneLink record;
    std::vector<QString> altri;
    links::CanaleRgb rgb1, rgb2, rgb3;
    int idLink = 0;
};

StatoCondivisoProtetto::StatoCondivisoProtetto() : copia_(std::make_unique<Copia>()) {
    copia_->modulo = store::ModuloInModifica::attuale();
    const auto& campi = campiRecord();
    for (size_t c = 0; c < campi.size(); ++c)
        if (campi[c]) copia_->record[c] = *campi[c];
    for (QString* s : altriTestiRecord()) copia_->altri.push_back(*s);
    copia_->rgb1 = links::CANALE_RGB_1;
    copia_->rgb2 = links::CANALE_RGB_2;
    copia_->rgb3 = links::CANALE_RGB_3;
    copia_->idLink = links::ID_LINK;
}

StatoCondivisoProtetto::~StatoCondivisoProtetto() {
    copia_->modulo.ripristina();
    const auto& campi = campiRecord();
    for (size_t c = 0; c < campi.size(); ++c)
        if (campi[c]) *campi[c] = copia_->record[c];
    const std::vector<QString*> altri = altriTestiRecord();
    for (size_t k = 0; k < altri.size(); ++k) *altri[k] = copia_->altri[k];
    links::CANALE_RGB_1 = copia_->rgb1;
    links::CANALE_RGB_2 = copia_->rgb2;
    links::CANALE_RGB_3 = copia_->rgb3;
    links::ID_LINK = copia_->idLink;
}

// ---- Templates and typed numbers ----------------------------------------------------------

RifiutoCodice VERIFICA_CODICE_CLONE(const QString& testo, const QString& tipoModello, bool tecnico, const QStringList& altri) {
    if (testo.size() != 8 || !esadecimale(testo)) return RifiutoCodice::NonEsadecimale;
    const QString codice = testo.left(6);
    if (tipoDi(codice) != tipoModello) return RifiutoCodice::TipoDiverso;
    if (!tecnico && testo.mid(6, 2) != buslink::CODICE_CONTROLLO_SERIALE(codice)) return RifiutoCodice::CodiceErrato;
    {
        // The look-up answers in the edit buffer's outcome: an editor beside keeps its own.
        const StatoCondivisoProtetto stato;
        QString numero = codice;
        store::VERIFICA_SE_ATTIVO(numero);
        const bool attivo = store::ESITO_MODULO == QLatin1String("MODULO_ESISTENTE");
        if (attivo || !store::CODICE_IN_USO(codice).isEmpty()) return RifiutoCodice::NumeroInUso;
    }
    // The bus knows a module by its number alone: two rows may not take one number.
    for (const QString& altro : altri)
        if (altro.left(4).compare(codice.left(4), Qt::CaseInsensitive) == 0) return RifiutoCodice::Ripetuto;
    return RifiutoCodice::Nessuno;
}

int TESTO_RIFIUTO(RifiutoCodice r) {
    switch (r) {
    case RifiutoCodice::TipoDiverso: return 40;
    case RifiutoCodice::CodiceErrato: return 50;
    case RifiutoCodice::NonEsadecimale: return 50;
    case RifiutoCodice::NumeroInUso:
    case RifiutoCodice::Ripetuto: return 41;
    case RifiutoCodice::Nessuno: break;
    }
    return 0;
}

int TITOLO_RIFIUTO(RifiutoCodice r) { return r == RifiutoCodice::TipoDiverso || r == RifiutoCodice::Nessuno ? 0 : 49; }

// ---- The plan -----------------------------------------------------------------------------

QString RINUMERA_CODICE_CLONE(const QString& identificativo, const std::vector<ModelloClone>& modelli) {
    const QString codice = identificativo.left(6);
    for (const ModelloClone& m : modelli)
        if (!codice.isEmpty() && codice == m.codice) return m.nuovoCodice() + identificativo.mid(6);
    return identificativo;
}

PianoClone PIANO_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, bool tecnico) {
    PianoClone piano;
    auto rifiuta = [&](const QString& messaggio) {
        piano.moduli.clear();
        piano.link.clear();
        piano.notee.clear();
        piano.rifiuto = messaggio;
        return piano;
    };
    if (modelli.empty()) return rifiuta(store::TESTO_EXTRA(store::EXTRA_CLONA_SENZA_MODELLI));
    if (modelli.size() > static_cast<size_t>(kMaxModelliClone))
        return rifiuta(store::TESTO_EXTRA(store::EXTRA_CLONA_TROPPI_MODELLI).arg(modelli.size()).arg(kMaxModelliClone));
    if (zona.id.isEmpty()) return rifiuta(store::TESTO_EXTRA(store::EXTRA_CLONA_SENZA_ZONA));

    // Every new number once more, as at the typing, and never two rows on one number.
    QStringList presi;
    for (size_t i = 0; i < modelli.size(); ++i) {
        const ModelloClone& m = modelli[i];
        const RifiutoCodice r = VERIFICA_CODICE_CLONE(m.digitato, tipoDi(m.codice), tecnico, presi);
        if (r != RifiutoCodice::Nessuno)
            return rifiuta(store::TESTO_EXTRA(store::EXTRA_CLONA_RIGA_RIFIUTATA).arg(i + 1) + store::TESTOL[static_cast<size_t>(TESTO_RIFIUTO(r))]);
        presi << m.nuovoCodice();
    }

    const StatoCondivisoProtetto stato;
    if (const QString perche = COPIA_MODULI_CLONE(modelli, zona, piano.moduli); !perche.isEmpty()) return rifiuta(perche);
    if (const QString perche = COPIA_COLLEGAMENTI_CLONE(modelli, zona, piano.link, piano.notee); !perche.isEmpty()) return rifiuta(perche);
    return piano;
}

QString COPIA_MODULI_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, std::vector<ModuloDaCreare>& moduli) {
    const StatoCondivisoProtetto stato;
    for (const ModelloClone& m : modelli) {
        store::LEGGI_MODULO(m.codice);
        if (store::ESITO_MODULO != QLatin1String("MODULO_ESISTENTE"))
            return store::TESTO_EXTRA(store::EXTRA_CLONA_MODELLO_MANCANTE).arg(m.codice);
        ModuloDaCreare nuovo{m.codice, m.nuovoCodice(), store::ModuloInModifica::attuale()};
        store::ModuloInModifica& c = nuovo.contenuto;
        for (int j = 1; j <= c.NUMERO_PUNTI; ++j) {
            c.impostaPunto("codice", j, m.nuovoCodice());
            const QString nome = c.punto("nick", j);
            if (!nome.isEmpty()) c.impostaPunto("nick", j, nome + QLatin1Char(' ') + zona.etichetta);
        }
        c.MODULO_CORRENTE = m.nuovoCodice();
        c.NOME_MODULO = (m.nome + QStringLiteral(" COPIA ") + zona.etichetta).left(50);
        // The copy is no template and is stored as a new module.
        c.MODO5_MODULO.clear();
        c.ESITO_MODULO.clear();
        c.MODO4_MODULO.clear();
        moduli.push_back(std::move(nuovo));
    }
    return {};
}

QString COPIA_COLLEGAMENTI_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, std::vector<ColonneLink>& link,
                                 std::vector<NoteeClone>& notee) {
    const StatoCondivisoProtetto stato;
    QString codici;
    for (const ModelloClone& m : modelli) codici += m.codice;
    links::CERCA_ASS(codici);
    const auto& L = links::LINK_TRA_MODELLI;
    const int n = L(0, 0).toInt();
    std::vector<ColonneLink> modello;
    QSet<QString> presenti;
    for (int i = 1; i <= n; ++i) {
        ColonneLink c;
        for (int k = 0; k < kColonneLink; ++k) c[static_cast<size_t>(k)] = L(k, i);
        presenti.insert(c[L_ID]);
        modello.push_back(c);
    }
    // A comparator's two rows only work together: a row whose partner touches no template brings
    // the partner along, in its place beside it, or the receiver would get half a comparator.
    std::vector<ColonneLink> righe;
    for (const ColonneLink& r : modello) {
        const auto partner = links::PARTNER_COMPARATORE(r[L_ID].toInt(), r[L_RX], r[L_MODO], r[L_GIORNO]);
        const bool manca = partner && !presenti.contains(QString::number(*partner));
        const bool dopo = partner && *partner > r[L_ID].toInt();  // a first row's partner follows it
        if (manca && !dopo) righe.push_back(rigaLink(*partner));
        righe.push_back(r);
        if (manca && dopo) righe.push_back(rigaLink(*partner));
    }
    for (const ColonneLink& r : righe) {
        const std::optional<ColonneLink> c = AGGIUNGI_LINK_CLONE(r, modelli, zona);
        if (!c) return store::TESTO_EXTRA(store::EXTRA_CLONA_CANALE_GATEWAY).arg(zona.id);
        const std::optional<NoteeClone> n = noteeDelClone(r, modelli, zona);
        if (!n) return store::TESTO_EXTRA(store::EXTRA_CLONA_PUNTO_IGNOTO).arg(r[L_ID], r[L_RX], r[L_TX], r[L_NOTEE].trimmed());
        // The zone's channel is there before the run, or the copy would name no point.
        if (n->codice == kGateway && !links::RIGA_NEL_PROGETTO(n->codice, n->campo, n->filo))
            return store::TESTO_EXTRA(store::EXTRA_COPIA_PUNTO_MANCANTE).arg(puntoDi(*n), r[L_ID]);
        link.push_back(*c);
        notee.push_back(*n);
    }
    return {};
}

std::optional<ColonneLink> AGGIUNGI_LINK_CLONE(const ColonneLink& r, const std::vector<ModelloClone>& modelli, const ZonaClone& zona) {
    ColonneLink c = r;
    c[L_RX] = RINUMERA_CODICE_CLONE(r[L_RX], modelli);
    c[L_TX] = RINUMERA_CODICE_CLONE(r[L_TX], modelli);
    if (r[L_TX].startsWith(QLatin1String("FFFEFF"))) {
        // The zone's own gateway channel: there are 255.
        bool numero = false;
        const int canale = zona.id.toInt(&numero);
        if (!numero || canale < 1 || canale > 255) return std::nullopt;
        c[L_TX] = QStringLiteral("FFFEFF/") + zona.id;
        c[L_IN_TX] = zona.id;
    }
    // The store numbers the row, marks it, builds its strings; notee is found once written.
    for (int k : {L_ID, L_PROG, L_NOTEE, L_PROG1, L_PROG2, L_VOC, L_NUM_WIZARD, L_OPZIONE_WIZARD}) c[static_cast<size_t>(k)].clear();
    return c;
}

// ---- The run ------------------------------------------------------------------------------

// The modules of COPIA_MODULI_CLONE, then the links of COPIA_COLLEGAMENTI_CLONE as
// AGGIUNGI_LINK_CLONE made them, then the zone's mark.
void ESEGUI_PIANO(const PianoClone& piano, const ZonaClone& zona) {
    const StatoCondivisoProtetto stato;
    links::SCRITTURA_UNICA([&] {
        for (const ModuloDaCreare& m : piano.moduli) {
            m.contenuto.ripristina();
            if (!project::SCRIVI_MODULO_IN_SCRITTURA(m.codice, zona.etichetta)) throw ScritturaRifiutata{};
            links::SEGNA_CLONE(store::ID_MODULO, zona.id, QStringLiteral("BLOCCATO"));
        }
        const auto& campi = campiRecord();
        for (size_t i = 0; i < piano.link.size(); ++i) {
            const ColonneLink& l = piano.link[i];
            for (size_t c = 0; c < campi.size(); ++c)
                if (campi[c]) *campi[c] = l[c];
            links::LINK_TEMPO_ON1_LETTO = links::LINK_TEMPO_ON1;
            links::LINK_TEMPO_ON2_LETTO = links::LINK_TEMPO_ON2;
            links::LINK_TEMPO_OFF1_LETTO = links::LINK_TEMPO_OFF1;
            links::LINK_TEMPO_OFF2_LETTO = links::LINK_TEMPO_OFF2;
            links::LINK_TEMPO_ASP1_LETTO = links::LINK_TEMPO_ASP1;
            links::LINK_TEMPO_ASP2_LETTO = links::LINK_TEMPO_ASP2;
            // notee: the row the clones' project gives the point the template link named.
            const NoteeClone n = i < piano.notee.size() ? piano.notee[i] : NoteeClone{};
            if (n.codice.isEmpty()) {
                links::LINK_NOTEE = n.testo;
            } else {
                const std::optional<qint64> riga = links::RIGA_NEL_PROGETTO(n.codice, n.campo, n.filo);
                if (!riga)
                    throw links::LinkRefused(store::TESTO_EXTRA(store::EXTRA_COPIA_PUNTO_MANCANTE)
                                                 .arg(puntoDi(n), l[L_RX] + QStringLiteral(" <- ") + l[L_TX]));
                links::LINK_NOTEE = QString::number(*riga);
            }
            QString wizard = QStringLiteral("0");
            QString opzione = QStringLiteral("0");
            links::AGGIUNGI_LINK(wizard, opzione);
        }
        bool numero = false;
        const int id = zona.id.toInt(&numero);
        if (numero) links::Segna_zona(id, QStringLiteral("SI"));
    });
}

namespace {

// Runs one change; on failure says why (`testo` then the reason) and returns false.
template <class F>
bool unaModifica(int testo, F&& lavoro) {
    QString perche;
    try {
        lavoro();
        return true;
    } catch (const ScritturaRifiutata&) {
    } catch (const links::LinkRefused& e) {
        perche = e.text();
    } catch (const platform::DbError& e) {
        perche = e.text();
    }
    platform::MsgBox(store::TESTO_EXTRA(testo) + perche, platform::vbExclamation, store::TESTOL[49]);
    return false;
}

} // namespace

bool CLONA_ZONA(const std::vector<ModelloClone>& modelli, const ZonaClone& scelta, bool tecnico) {
    // The zone as it is at the run, not as the window showed it at the pick: one renamed beside
    // the window gives its clones the name it has now; one no longer there is no zone chosen.
    ZonaClone zona = scelta;
    const std::optional<QString> etichetta = links::ETICHETTA_ZONA(scelta.id);
    if (etichetta) zona.etichetta = *etichetta;
    else zona.id.clear();
    PianoClone piano;
    const bool letto = unaModifica(store::EXTRA_CLONA_NON_ESEGUITO, [&] { piano = PIANO_CLONE(modelli, zona, tecnico); });
    if (!letto) return false;
    if (!piano.rifiuto.isEmpty()) {
        platform::MsgBox(piano.rifiuto, platform::vbExclamation, store::TESTOL[49]);
        return false;
    }
    const bool fatto = unaModifica(store::EXTRA_CLONA_NON_ESEGUITO, [&] { ESEGUI_PIANO(piano, zona); });
    links::CARICA_ARRAY_ZONE();
    return fatto;
}

bool CANCELLA_ZONA_CLONATA(const QString& zonaId) {
    store::ResocontoCancellazione resoconto;
    const bool fatto = unaModifica(store::EXTRA_CLONA_ZONA_NON_ELIMINATA, [&] {
        const StatoCondivisoProtetto stato;
        links::SCRITTURA_UNICA([&] {
            links::CERCA_CLONI(zonaId);
            // Every clone of the zone, however many.
            const QStringList cloni = [] {
                QStringList l;
                for (int i = 1; i < links::CLONI_ZONA.righe(); ++i)
                    if (!links::CLONI_ZONA(i).isEmpty()) l << links::CLONI_ZONA(i);
                return l;
            }();
            // Each clone goes as a module deleted in its editor goes: the same list of what names it.
            for (const QString& codice : cloni)
                if (!links::ELIMINA_MODULO_DAL_PROGETTO(codice, resoconto)) throw ScritturaRifiutata{};
            bool numero = false;
            const int id = zonaId.toInt(&numero);
            if (numero) links::Segna_zona(id, QStringLiteral("NO"));
        });
    });
    links::CARICA_ARRAY_ZONE();
    if (fatto) links::AVVISA_CANCELLAZIONE(resoconto);
    return fatto;
}

} // namespace climate
