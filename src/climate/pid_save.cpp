#include "climate/pid_save.h"

#include "conversions/conversions.h"
#include "links/comparator_pairs.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/point_updates.h"
#include "platform/database.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace climate {

namespace {

const QString kAttenzione = QStringLiteral("A T T E N Z I O N E");

// The current-link record and the shared module code and type, as they were before the save:
// the link editor may be open on another link, a module editor on another module.
class RecordCorrenteSalvato {
public:
    RecordCorrenteSalvato() {
        for (std::size_t i = 0; i < campi().size(); ++i) valori_[i] = *campi()[i];
        modulo_ = store::MODULO_CORRENTE;
        tipo_ = store::TIPO_MODULO;
    }
    ~RecordCorrenteSalvato() {
        for (std::size_t i = 0; i < campi().size(); ++i) *campi()[i] = valori_[i];
        store::MODULO_CORRENTE = modulo_;
        store::TIPO_MODULO = tipo_;
    }
    RecordCorrenteSalvato(const RecordCorrenteSalvato&) = delete;
    RecordCorrenteSalvato& operator=(const RecordCorrenteSalvato&) = delete;

private:
    static const std::array<QString*, 46>& campi() {
        using namespace links;
        static const std::array<QString*, 46> c{
            &LINK_IDENTIFICATIVO_RX, &LINK_OUT_RX, &LINK_IDENTIFICATIVO_TX, &LINK_IN_TX, &LINK_OPZIONE,
            &LINK_MODO, &LINK_ON, &LINK_OFF, &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1,
            &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2, &LINK_NOTEE, &LINK_SOLO_SE, &LINK_MINUTO,
            &LINK_ORA, &LINK_GIORNO, &LINK_SETTIMANA, &LINK_DATO13, &LINK_STGIU, &LINK_STSU, &LINK_TGIU,
            &LINK_TSU, &LINK_MODO_COL, &LINK_VACC, &LINK_VSPE, &LINK_VPART, &LINK_PROG1, &LINK_PROG2,
            &LINK_NOME_VOCALE, &LINK_NUM_WIZARD, &LINK_SELEZIONE, &LINK_SPEC_9, &LINK_SPEC_10,
            &LINK_ON_LETTO, &LINK_OFF_LETTO, &LINK_NOTEE_LETTO, &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO,
            &LINK_TEMPO_OFF1_LETTO, &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO,
            &ESITO_LEGGI_LINK,
        };
        return c;
    }
    std::array<QString, 46> valori_;
    QString modulo_, tipo_;
};

// A point picked in the window, read by its row ID; none when the row is gone or its module was
// deleted (its rows stay as an emptied slot whose code ends in "FF"; the gateway's code
// "FFFEFF" is a live one).
std::optional<PuntoComando> leggiPunto(int id) {
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID, codice, numero_filo, campo, Ing From nick WHERE ID = ?"), {id});
    if (rs->Eof()) return std::nullopt;
    PuntoComando p{rs->Fields(0), rs->Fields(1), rs->Fields(2), rs->Fields(3), rs->Fields(4)};
    if (p.codice.mid(4, 2).compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0 &&
        p.codice.compare(QLatin1String("FFFEFF"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return p;
}

// Whole number 0 to 255 typed by the installer (blanks around it allowed).
bool valoreByte(const QString& testo) {
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok, 10);
    return ok && v >= 0 && v <= 255;
}

void aggiungi(const RigaLink& riga, const QString& wizard = QString(), const QString& opzioneWizard = QString()) {
    inRecordCorrente(riga);
    QString numero = wizard.isEmpty() ? QStringLiteral("0") : wizard;
    QString opzione = wizard.isEmpty() ? QStringLiteral("0") : opzioneWizard;
    links::AGGIUNGI_LINK(numero, opzione);
}

// A stored row into a flag point, every column the record carries plus its wizard columns.
struct RigaSalvata {
    RigaLink riga;
    QString wizard, opzioneWizard;
    bool usata = false;
};

// The current row of a recordset over `associazioni` (Select *).
RigaSalvata rigaSalvata(const platform::Recordset& rs) {
    static const RigaLink vuota = rigaAzzerata();
    RigaSalvata r;
    for (auto it = vuota.cbegin(); it != vuota.cend(); ++it) r.riga.insert(it.key(), rs.Fields(it.key()));
    r.wizard = rs.Fields(QStringLiteral("num_wizard"));
    r.opzioneWizard = rs.Fields(QStringLiteral("opzione_wizard"));
    return r;
}

std::vector<RigaSalvata> righeVerso(const QString& identificativoRX) {
    std::vector<RigaSalvata> righe;
    for (auto rs = store::DB_PROGETTO.OpenRecordset(
             QStringLiteral("Select * From associazioni WHERE identificativoRX = ? COLLATE NOCASE Order by ID"),
             {identificativoRX});
         !rs->Eof(); rs->MoveNext())
        righe.push_back(rigaSalvata(*rs));
    return righe;
}

// A stored row the function's event sends, and the output entry it is listed as.
struct RigaDiUscita {
    int id = 0;
    RigaSalvata salvata;
    bool coppia = false;  // one row of a pair: never an output
    int voce = 0;         // the entry that stands for it; 0 when none does
};

// The rows the function's event sends now (any letter case; not those into a point 35 to 42,
// which are other functions' rows), in ID order, each paired with the output entry the window
// lists it as: the k-th entry on a point stands for the k-th row into that point that is no
// row of a pair, as LEGGI_FUNZIONE_PID lists them. A row no entry stands for was not shown as
// an output: the save and the whole delete leave it as it is.
std::vector<RigaDiUscita> righeDelleUscite(const FunzionePid& f, const links::ListaTesti& uscite) {
    std::vector<RigaDiUscita> righe;
    for (auto rs = store::DB_PROGETTO.OpenRecordset(
             QStringLiteral("Select * From associazioni WHERE identificativoTX = ? COLLATE NOCASE Order by ID"),
             {identificativoEvento(f.codice, f.numero)});
         !rs->Eof(); rs->MoveNext()) {
        RigaDiUscita r;
        r.id = rs->Fields(QStringLiteral("ID")).toString().toInt();
        r.salvata = rigaSalvata(*rs);
        if (appartenenza(f.codice, f.numero, r.salvata.riga.value(QStringLiteral("identificativoRX")),
                         r.salvata.riga.value(QStringLiteral("identificativoTX")),
                         r.salvata.riga.value(QStringLiteral("OUT_RX"))) != Appartenenza::Uscita)
            continue;
        r.coppia = rigaDiCoppia(r.salvata.riga.value(QStringLiteral("modo_")), r.salvata.riga.value(QStringLiteral("giorno")));
        righe.push_back(std::move(r));
    }
    for (int u = 1; u <= static_cast<int>(conversions::VALORE_NUMERICO(uscite(0, 0))); ++u) {
        for (RigaDiUscita& r : righe) {
            if (r.coppia || r.voce != 0 ||
                r.salvata.riga.value(QStringLiteral("identificativoRX")).compare(uscite(u, 3), Qt::CaseInsensitive) != 0)
                continue;
            r.voce = u;
            break;
        }
    }
    return righe;
}

// The columns an activator entry holds: a stored row equal to the entry's row in all of them
// is the row the entry was read from.
bool stessoAttivatore(const RigaLink& daVoce, const RigaLink& salvata) {
    static const char* const colonne[] = {
        "identificativoRX", "OUT_RX", "identificativoTX", "opzione", "modo_", "on_", "off_", "Solo_se",
        "tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "settimana",
        "giorno", "modo_col", "vacc", "ora", "notee", "NOME_VOCALE"};
    for (const char* c : colonne) {
        const QString k = QString::fromLatin1(c);
        if (daVoce.value(k) != salvata.value(k)) return false;
    }
    return true;
}

// The rows into one of the function's points (its own, or a flag) as the window reads them: its
// identifier in any letter case. Each goes with its comparator partner. The module is marked as
// its point names it too: a row spelt otherwise marks only that spelling, which the module's
// settings row may not carry, and an unmarked module would keep the rows in its memory.
void cancellaRigheVerso(const QString& punto) {
    std::vector<int> id;
    for (auto rs = store::DB_PROGETTO.OpenRecordset(
             QStringLiteral("Select ID From associazioni WHERE identificativoRX = ? COLLATE NOCASE Order by ID"), {punto});
         !rs->Eof(); rs->MoveNext())
        id.push_back(rs->Fields(0).toString().toInt());
    if (id.empty()) return;
    for (const int i : id) links::CANCELLA_LINK_O_COMPARATORE(i);
    links::MARCA_Pg(punto.left(6));
    links::MARCA_ASS(punto.left(6));
}

// A point the save writes rows for is still there: the row `rowId` (when given), else the point
// `campo` of `codice` (when given), else any point of `codice`; with that module code in any
// letter case, and not an emptied slot (a deleted module's rows stay with a code whose type is
// "FF"; the gateway's code "FFFEFF" is a live one).
bool puntoVivo(const QString& rowId, const QString& codice, const QString& campo) {
    if (codice.size() < 6) return false;
    if (codice.mid(4, 2).compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0 &&
        codice.compare(QLatin1String("FFFEFF"), Qt::CaseInsensitive) != 0)
        return false;
    auto rs = !rowId.isEmpty()
                  ? store::DB_PROGETTO.OpenRecordset(
                        QStringLiteral("Select ID From nick WHERE ID = ? AND codice = ? COLLATE NOCASE"), {rowId, codice})
              : !campo.isEmpty()
                  ? store::DB_PROGETTO.OpenRecordset(
                        QStringLiteral("Select ID From nick WHERE codice = ? COLLATE NOCASE AND campo = ? LIMIT 1"),
                        {codice, campo})
                  : store::DB_PROGETTO.OpenRecordset(
                        QStringLiteral("Select ID From nick WHERE codice = ? COLLATE NOCASE LIMIT 1"), {codice});
    return !rs->Eof();
}

RisultatoPid moduloCancellato() {
    return {EsitoPid::ModuloCancellato, store::TESTO_EXTRA(store::EXTRA_PID_MODULO_CANCELLATO), kAttenzione};
}

// An output the save would write as a new row on a point a pair from the function's point
// drives (a comparator made in the link editor, never listed): that row would sit beside half of
// what the receiver takes as one link. Refused, the pair's row named.
std::optional<RisultatoPid> uscitaInComparatore(const links::ListaTesti& uscite, int daEliminare,
                                                const std::vector<RigaDiUscita>& righe) {
    for (int u = 1; u <= static_cast<int>(conversions::VALORE_NUMERICO(uscite(0, 0))); ++u) {
        if (u == daEliminare ||
            std::any_of(righe.begin(), righe.end(), [u](const RigaDiUscita& r) { return r.voce == u; }))
            continue;
        for (const RigaDiUscita& r : righe) {
            const QString rx = r.salvata.riga.value(QStringLiteral("identificativoRX"));
            if (!r.coppia || rx.compare(uscite(u, 3), Qt::CaseInsensitive) != 0) continue;
            const QString riga = r.salvata.riga.value(QStringLiteral("identificativoTX")) + QStringLiteral(" > ") + rx;
            return RisultatoPid{EsitoPid::UscitaInComparatore,
                                store::TESTO_EXTRA(store::EXTRA_PID_USCITA_IN_COMPARATORE).arg(uscite(u, 2), riga),
                                kAttenzione};
        }
    }
    return std::nullopt;
}

int conteggio(const links::ListaTesti& lista) {
    return static_cast<int>(conversions::VALORE_NUMERICO(lista(0, 0)));
}

// The entries of an activators list the save leaves out: `daEliminare` and, when it is one row
// of a comparator, the entry of its partner (the row next to it into the same point), since
// half a comparator would be programmed as a row of no comparator.
std::vector<bool> esclusi(const links::ListaTesti& lista, int n, int daEliminare) {
    std::vector<bool> fuori(static_cast<std::size_t>(n + 1), false);
    if (daEliminare < 1 || daEliminare > n) return fuori;
    fuori[static_cast<std::size_t>(daEliminare)] = true;
    using links::RigaComparatore;
    const RigaComparatore tipo = links::RIGA_COMPARATORE(lista(daEliminare, 7), lista(daEliminare, 17));
    const int altro = tipo == RigaComparatore::Prima ? daEliminare + 1
                    : tipo == RigaComparatore::Seconda ? daEliminare - 1
                                                        : 0;
    if (altro >= 1 && altro <= n && lista(altro, 3) == lista(daEliminare, 3)) {
        const RigaComparatore atteso =
            tipo == RigaComparatore::Prima ? RigaComparatore::Seconda : RigaComparatore::Prima;
        if (links::RIGA_COMPARATORE(lista(altro, 7), lista(altro, 17)) == atteso)
            fuori[static_cast<std::size_t>(altro)] = true;
    }
    return fuori;
}

// Every activator the list would write still comes from a live point: the point row the list
// found for it when it was read (field 1), or, for a sender with no point row of its own (a
// logic group's or a function's event), its module. An entry whose module was deleted or
// renumbered meanwhile would bring back a link the module editor took away with the module.
bool attivatoriVivi(const links::ListaTesti& lista, int daEliminare) {
    const int n = conteggio(lista);
    if (n <= 0) return true;
    const std::vector<bool> fuori = esclusi(lista, n, daEliminare);
    for (int a = 1; a <= n; ++a) {
        if (fuori[static_cast<std::size_t>(a)]) continue;
        if (!puntoVivo(lista(a, 1).trimmed(), lista(a, 22).left(6), QString())) return false;
    }
    return true;
}

// Replaces the rows into one flag point by the list's entries, in entry order. An empty list
// leaves the stored rows alone (a function never given activators does not take away those
// the flag got elsewhere).
void riscriviAttivatori(const QString& flagPunto, const links::ListaTesti& lista, int daEliminare) {
    const int n = conteggio(lista);
    if (n <= 0) return;
    std::vector<RigaSalvata> salvate = righeVerso(flagPunto);
    cancellaRigheVerso(flagPunto);
    const std::vector<bool> fuori = esclusi(lista, n, daEliminare);
    for (int a = 1; a <= n; ++a) {
        if (fuori[static_cast<std::size_t>(a)]) continue;
        const RigaLink daVoce = rigaAttivatore(lista, a);
        RigaSalvata* stessa = nullptr;
        for (RigaSalvata& s : salvate) {
            if (!s.usata && stessoAttivatore(daVoce, s.riga)) {
                stessa = &s;
                break;
            }
        }
        if (stessa) {
            stessa->usata = true;
            aggiungi(stessa->riga, stessa->wizard, stessa->opzioneWizard);
        } else {
            aggiungi(daVoce);
        }
    }
}

RisultatoPid rifiutato(const QString& testo) {
    return {EsitoPid::Rifiutato, testo, kAttenzione};
}

// Runs the writes as one change; a refusal or a failed write leaves the project as it was.
RisultatoPid inUnaScrittura(const std::function<void()>& lavoro) {
    RecordCorrenteSalvato record;
    try {
        links::SCRITTURA_UNICA(lavoro);
    } catch (const links::LinkRefused& e) {
        return rifiutato(e.text());
    } catch (const platform::DbError& e) {
        return rifiutato(store::TESTO_EXTRA(store::EXTRA_PID_NON_SALVATO) + e.text());
    }
    return {};
}

} // namespace

bool canaleValoreFisso(const QString& codice, const QString& numero) {
    return codice.compare(QLatin1String("FFFEFF"), Qt::CaseInsensitive) == 0 && conversions::VALORE_NUMERICO(numero) >= 201;
}

RisultatoPid SALVA_FUNZIONE_PID(const SalvataggioPid& s) {
    const FunzionePid& f = s.funzione;
    if (s.lettura == 0 || s.impostazione == 0)
        return {EsitoPid::MancaPunto, store::TESTO_EXTRA(store::EXTRA_PID_SENZA_PUNTI), kAttenzione};
    const std::optional<PuntoComando> lettura = leggiPunto(s.lettura);
    const std::optional<PuntoComando> impostazione = leggiPunto(s.impostazione);
    if (!lettura || !impostazione)
        return {EsitoPid::PuntoCancellato, store::TESTO_EXTRA(store::EXTRA_PID_PUNTO_CANCELLATO), kAttenzione};
    const bool fisso = canaleValoreFisso(impostazione->codice, impostazione->numero);
    if (fisso && s.valoreFisso.trimmed().isEmpty())
        return {EsitoPid::ValoreFissoMancante, QStringLiteral("Impostare un valore fisso al PUNTO ''IMPOSTATORE'' "),
                kAttenzione};
    if (fisso && !valoreByte(s.valoreFisso))
        return {EsitoPid::ValoreFissoErrato, store::TESTO_EXTRA(store::EXTRA_PID_VALORE_FISSO), kAttenzione};

    // The module editor may have deleted a module while the window showed the function.
    if (!puntoVivo(f.rowId, f.codice, QString::number(f.numero))) return moduloCancellato();
    if (!s.curvaClimatica) {
        for (int u = 1; u <= conteggio(s.uscite); ++u) {
            if (u == s.uscitaDaEliminare) continue;
            const QString campo = QString::number(conversions::VALORE_NUMERICO(s.uscite(u, 4)) + 8, 'g', 17);
            if (!puntoVivo(QString(), s.uscite(u, 3).left(6), campo)) return moduloCancellato();
        }
    }
    if (!attivatoriVivi(s.attivatoriEstate, s.attivatoreEstateDaEliminare)) return moduloCancellato();
    if (flagInverno(f.numero) != 0 && !attivatoriVivi(s.attivatoriInverno, s.attivatoreInvernoDaEliminare))
        return moduloCancellato();
    std::vector<RigaDiUscita> righeUscite;
    if (!s.curvaClimatica) {
        righeUscite = righeDelleUscite(f, s.uscite);
        if (std::optional<RisultatoPid> r = uscitaInComparatore(s.uscite, s.uscitaDaEliminare, righeUscite)) return *r;
    }

    if (s.ancora && !s.ancora()) return {EsitoPid::Annullato, {}, {}};
    const QString punto = identificativoPid(f.codice, f.numero);
    return inUnaScrittura([&] {
        links::SCRIVI_NOTE(f.rowId, s.note);
        cancellaRigheVerso(punto);
        aggiungi(rigaLettura(f, *lettura, false, s.estate));
        aggiungi(rigaImpostazione(f, *lettura, *impostazione, false, s.estate));
        if (fisso) {
            store::SPEC_PUNTO = s.valoreFisso.trimmed();
            links::MODIFICA_CAMPO_VGW(s.impostazione);
        }
        if (dueStagioni(f.numero)) {
            aggiungi(rigaLettura(f, *lettura, true, s.inverno));
            aggiungi(rigaImpostazione(f, *lettura, *impostazione, true, s.inverno));
        }
        if (!s.curvaClimatica) {
            // The rows the window listed go and come back as it holds them, each with every
            // column it does not edit as stored; whatever else the function's point sends stays.
            for (const RigaDiUscita& r : righeUscite)
                if (r.voce != 0) links::CANCELLA_LINK(r.id);
            const int n = conteggio(s.uscite);
            for (int u = 1; u <= n; ++u) {
                if (u == s.uscitaDaEliminare) continue;
                const auto letta = std::find_if(righeUscite.begin(), righeUscite.end(),
                                                [u](const RigaDiUscita& r) { return r.voce == u; });
                if (letta == righeUscite.end())
                    aggiungi(rigaUscita(f, s.uscite, u));
                else
                    aggiungi(rigaUscita(letta->salvata.riga, s.uscite, u), letta->salvata.wizard,
                             letta->salvata.opzioneWizard);
            }
        }
        riscriviAttivatori(identificativoPid(f.codice, flagAbilitazione(f.numero)), s.attivatoriEstate,
                           s.attivatoreEstateDaEliminare);
        if (const int inverno = flagInverno(f.numero); inverno != 0)
            riscriviAttivatori(identificativoPid(f.codice, inverno), s.attivatoriInverno,
                               s.attivatoreInvernoDaEliminare);
    });
}

RisultatoPid CANCELLA_FUNZIONE_PID(const FunzionePid& f, const links::ListaTesti& uscite,
                                   const links::ListaTesti& attivatoriEstate, const std::function<bool()>& ancora) {
    if (!puntoVivo(f.rowId, f.codice, QString::number(f.numero))) return moduloCancellato();
    const std::vector<RigaDiUscita> righeUscite = righeDelleUscite(f, uscite);
    if (ancora && !ancora()) return {EsitoPid::Annullato, {}, {}};
    return inUnaScrittura([&] {
        links::SCRIVI_NOTE(f.rowId, QString());
        cancellaRigheVerso(identificativoPid(f.codice, f.numero));
        for (const RigaDiUscita& r : righeUscite)
            if (r.voce != 0) links::CANCELLA_LINK(r.id);
        if (conteggio(attivatoriEstate) <= 0) return;
        // Flag 23 enables both PIDs 35 and 36 of the module: its rows go only with the last of them.
        if (dueStagioni(f.numero)) {
            const int altro = f.numero == 35 ? 36 : 35;
            auto rs = store::DB_PROGETTO.OpenRecordset(
                QStringLiteral("Select ID From associazioni WHERE identificativoRX = ? COLLATE NOCASE LIMIT 1"),
                {identificativoPid(f.codice, altro)});
            if (!rs->Eof()) return;
        }
        cancellaRigheVerso(identificativoPid(f.codice, flagAbilitazione(f.numero)));
    });
}

} // namespace climate
