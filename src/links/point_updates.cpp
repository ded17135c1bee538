/*
 * Gathers the project-level helpers for points and their rows: finding repeated names in two
 * lists, loading a module's four logic groups into the store, writing a point's note or Spec,
 * listing the dimmer channels of modules coded 68 or 69, freeing DALI lamps from lost channels,
 * and collecting a module's point names. Several of them replace store::RS_CORRENTE with their own
 * recordset, so a caller must not rely on it across these calls. The dimmer helpers build on one
 * another: CANALI_DIMMER_PILOTATI reads CARICA_DIMMER_MULTIPLI, which reads
 * CANALI_DIMMER_ELENCATI. CERCA_NOMI reads MODULO_IN_ANALISI, so that must be set first.
 */
#include "links/point_updates.h"

#include "conversions/conversions.h"
#include "links/link_store.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"

#include <functional>

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

// "SI" or "NO", set by each CERCA_DOPPI call.
QString NOME_DUPLICATO;
// The four leading characters of a module code, which CERCA_NOMI compares with substr(codice,1,4)
// in any letter case.
QString MODULO_IN_ANALISI;
ListaTesti NOMI_TROVATI;

namespace {

// Gives the 1-based positions of every non-empty text that equals another text in the list. For
// example, {"a","b","a",""} gives {1,3}. Empty texts never count, and every pair is compared, so
// the cost grows with the square of the size.
std::set<int> doppi(const std::vector<QString>& testi) {
    std::set<int> rossi;
    for (size_t i = 0; i < testi.size(); ++i)
        for (size_t j = 0; j < testi.size(); ++j)
            if (i != j && !testi[i].isEmpty() && testi[j] == testi[i]) {
                rossi.insert(static_cast<int>(i) + 1);
                rossi.insert(static_cast<int>(j) + 1);
            }
    return rossi;
}

} // namespace

NomiDoppi CERCA_DOPPI(const std::vector<QString>& Text1, const std::vector<QString>& Text2) {
    NomiDoppi r{doppi(Text1), doppi(Text2)};
    // "NO" only when neither list has a repeated name.
    NOME_DUPLICATO = r.Text1.empty() && r.Text2.empty() ? QStringLiteral("NO") : QStringLiteral("SI");
    return r;
}

// Clears groups 1 to 4, then fills them from the module's first logic_HW row by _rowid_. When the
// module has no row, the groups stay empty and LOGICHE_PRESENTI is left as it was.
void LEGGI_LOGICA(const QString& codice) {
    for (int g = 1; g <= 4; ++g) {
        store::GRUPPI_LOGICA[static_cast<size_t>(g)].clear();
        store::AZIONE_LOGICA[static_cast<size_t>(g)].clear();
        store::NOME_LOGICA[static_cast<size_t>(g)].clear();
    }
    // This replaces the shared RS_CORRENTE.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From logiche_HW WHERE codice = ? Order by _rowid_"), {codice});
    if (RS_CORRENTE->Eof()) return;
    for (int g = 1; g <= 4; ++g) {
        store::GRUPPI_LOGICA[static_cast<size_t>(g)] = RS_CORRENTE->Fields(QStringLiteral("GRUPPI%1").arg(g));
        store::AZIONE_LOGICA[static_cast<size_t>(g)] = RS_CORRENTE->Fields(QStringLiteral("AZIONE%1").arg(g));
        store::NOME_LOGICA[static_cast<size_t>(g)] = RS_CORRENTE->Fields(QStringLiteral("NOME%1").arg(g));
    }
    store::LOGICHE_PRESENTI = QStringLiteral("SI");
}

void SCRIVI_NOTE(const QString& chiave, const QString& nota) {
    DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET testo = ? WHERE ID = ?"), {nota, chiave});
}

// Writes whatever store::SPEC_PUNTO holds at call time, so the caller sets it first.
void MODIFICA_CAMPO_VGW(int id) {
    DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Spec = ? WHERE ID = ?"), {store::SPEC_PUNTO, id});
}

std::vector<CanaleDimmer> CANALI_DIMMER_ELENCATI() {
    std::vector<CanaleDimmer> canali;
    // A "68" module's channel is its numero_filo, and a "69" module's is numero_filo + 8. For
    // example, numero_filo 3 on a 69 module is channel 11.
    for (const auto& [tipo, scarto] : {std::pair{"68", 0}, std::pair{"69", 8}}) {
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select ID, codice, campo, numero_filo, tipologia, nick From nick WHERE substr(codice,5,2) = ? Order by ID"),
            {QString::fromLatin1(tipo)});
        for (platform::Recordset& rs = *RS_CORRENTE; !rs.Eof(); rs.MoveNext()) {
            const double campo = conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("campo")));
            // Only fields 9 to 16 are channels.
            if (campo < 9 || campo > 16) continue;
            const QString nome = rs.Fields(QStringLiteral("nick"));
            // An empty name is shown as dashes in the list, while the row part keeps the empty
            // name as read.
            canali.push_back({{nome.isEmpty() ? QStringLiteral("---------") : nome,
                               static_cast<int>(conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("numero_filo")))) + scarto},
                              {static_cast<qint64>(conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("ID")))),
                               rs.Fields(QStringLiteral("codice")).toString(), rs.Fields(QStringLiteral("campo")).toString(), nome,
                               rs.Fields(QStringLiteral("tipologia")).toString()}});
        }
    }
    return canali;
}

std::vector<VoceElenco> CARICA_DIMMER_MULTIPLI() {
    std::vector<VoceElenco> voci;
    for (const CanaleDimmer& c : CANALI_DIMMER_ELENCATI()) voci.push_back(c.voce);
    return voci;
}

// The item data of each list entry is its channel number, so this is the set of channels some
// dimmer drives.
std::set<int> CANALI_DIMMER_PILOTATI() {
    std::set<int> canali;
    for (const VoceElenco& v : CARICA_DIMMER_MULTIPLI()) canali.insert(v.dato);
    return canali;
}

QStringList MODULI_DIMMER_MULTIPLI() {
    QStringList moduli;
    // Codes are upper-cased, so two rows differing only in letter case give one module.
    for (auto rs = DB_PROGETTO.OpenRecordset(
             QStringLiteral("SELECT DISTINCT upper(codice) FROM nick WHERE substr(codice, 5, 2) IN ('68', '69') ORDER BY 1"));
         !rs->Eof(); rs->MoveNext())
        moduli << rs->Fields(0).toString();
    return moduli;
}

namespace {

// The lamps of the live gateways whose channel `perso` tells lost follow none; their gateways are
// marked "Pg". How many lamps.
int scollegaLampade(const std::function<bool(int)>& perso) {
    // Every lamp is gathered before any update, so the writes do not run while the recordset over
    // the same rows is still being read.
    struct Lampada {
        qint64 id;
        QString gateway;
    };
    std::vector<Lampada> seguono;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID, codice, Spec From nick WHERE tipologia = 'DALI' AND upper(substr(codice,5,2)) <> 'FF' "
                       "AND ifnull(Spec, '') <> '' Order by ID"));
    for (platform::Recordset& rs = *RS_CORRENTE; !rs.Eof(); rs.MoveNext()) {
        // The channel as the DALI window stores it: a whole number, nothing else.
        bool intero = false;
        const int canale = rs.Fields(QStringLiteral("Spec")).toString().trimmed().toInt(&intero);
        if (!intero || !perso(canale)) continue;
        seguono.push_back({static_cast<qint64>(conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("ID")))),
                           rs.Fields(QStringLiteral("codice")).toString()});
    }
    // A set, so each gateway is marked once however many of its lamps lose their channel.
    std::set<QString> gateway;
    for (const Lampada& l : seguono) {
        DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Spec = ? WHERE ID = ?"), {QString(), l.id});
        gateway.insert(l.gateway);
    }
    for (const QString& g : gateway) MARCA_Pg(g);
    return static_cast<int>(seguono.size());
}

} // namespace

int SCOLLEGA_LAMPADE_DAI_CANALI(const std::set<int>& canali) {
    // An empty set returns 0 without reading the project.
    if (canali.empty()) return 0;
    return scollegaLampade([&](int canale) { return canali.count(canale) > 0; });
}

int SCOLLEGA_LAMPADE_NON_PILOTATE() {
    // A lamp is freed when its channel is one that no listed dimmer channel drives.
    const std::set<int> pilotati = CANALI_DIMMER_PILOTATI();
    return scollegaLampade([&](int canale) { return pilotati.count(canale) == 0; });
}

void CERCA_NOMI() {
    NOMI_TROVATI.dimensiona(0);
    // The list stays empty when MODULO_IN_ANALISI is not a module number. Gateway codes ("FF" at
    // positions 5–6) are left out, and names are stored from index 1 in ID order.
    if (!detail::numeroModulo(MODULO_IN_ANALISI)) return;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select nick From nick WHERE substr(codice,1,4) = ? COLLATE NOCASE AND substr(codice,5,2) NOT LIKE 'FF' "
                       "Order by ID"),
        {MODULO_IN_ANALISI});
    for (int i = 1; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext(), ++i) NOMI_TROVATI.set(i, RS_CORRENTE->Fields(QStringLiteral("nick")));
}

void PIPPO_CANCELLA() {
    // Both Pg marks are cleared inside one SCRITTURA_UNICA call.
    SCRITTURA_UNICA([] {
        DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = '' WHERE Modificato LIKE 'Pg'"));
        DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = '' WHERE PROG LIKE 'Pg'"));
    });
}

void AGGIUNGI_ASS() {}

void PER_VGW(int) {}

} // namespace links
