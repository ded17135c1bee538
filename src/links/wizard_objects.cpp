#include "links/wizard_objects.h"

#include "conversions/conversions.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/link_store_internal.h"
#include "links/point_reach.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"

#include <QHash>
#include <algorithm>
#include <QSet>
#include <cmath>

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

QString WIZZ_ALLOCATO;
QString WIZZ_RIS2;
ListaTesti WIZZ_MERGE;
int NUMERO_WIZZ_MERGE = 0;

namespace {

std::function<void(const ConfermaPopup&)>& conferma() {
    static std::function<void(const ConfermaPopup&)> mostra;
    return mostra;
}

// The highest object number ever given (deleted objects count), 0 for an empty table.
qint64 ultimoNumero() {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(ID) AS m From wizz"));
    return static_cast<qint64>(conversions::VALORE_NUMERICO(rs->Fields(QStringLiteral("m"))));
}

// Whole seconds of a stored time (high byte, low byte) on the scale `modo`.
QString secondi(const QString& alto, const QString& basso, const QString& modo) {
    double t = conversions::VALORE_NUMERICO(alto) * 256 + conversions::VALORE_NUMERICO(basso);
    conversions::SCOMPONI_TEMPO(t, modo);
    return QString::number(conversions::ORE * 3600 + conversions::MINUTI * 60 + conversions::SECONDI);
}

// Deletes every link that reaches the host point of a deleted object (module `allocato`, ordinal
// `ris2`, 5 to 8), whatever the row's form (PUNTI_RAGGIUNTI's answer), and, should the module's
// point rows be missing, those received by its output (`ris2`) or sent from its event (`ris2` +
// 16); with the partner of each comparator row among them. The point is free for the next object
// once its name is gone, and a key linked to it would otherwise run that object. Returns how many
// rows went.
int cancellaCollegamentiAlPunto(const QString& allocato, const QString& ris2) {
    const auto ordinale = static_cast<qint64>(std::nearbyint(conversions::VALORE_NUMERICO(ris2)));
    if (detail::senzaSpazi(allocato).isEmpty() || ordinale <= 0) return 0;
    const QString codice = detail::senzaSpazi(allocato);
    const std::vector<int> raggiungono = LINK_AL_PUNTO(codice, ordinale + 8);
    QStringList segni;
    platform::Bindings valori{codice + QLatin1Char('/') + QString::number(ordinale),
                              codice + QLatin1Char('/') + QString::number(ordinale + 16)};
    for (const int id : raggiungono) {
        segni << QStringLiteral("?");
        valori.push_back(id);
    }
    const int prima = detail::tableRowCount();
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE upper(identificativoRX) = upper(?) OR upper(identificativoTX) = upper(?)") +
            (segni.isEmpty() ? QString() : QStringLiteral(" OR ID IN (%1)").arg(segni.join(QLatin1Char(',')))) +
            QStringLiteral(" Order by ID"),
        valori);
    if (RS_CORRENTE->Eof()) return 0;
    detail::deleteAllAndMark();
    return prima - detail::tableRowCount();
}

// Names point `p` for object `numero` called `nome`, or frees it when the name is empty, on every
// row of the point in any letter case of its module's code.
void nominaPunto(const PuntoOspite& p, const QString& nome, const QString& numero) {
    DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ?, nome_wizard = ?, num_wizard = ? "
                                       "WHERE upper(codice) = upper(?) AND CAST(campo AS INTEGER) = ?"),
                        {nome, nome, numero, p.codice, p.campo});
}

// Another live object whose row names the same point as object `numero` (a file written before
// each object had a point of its own), as its number and name; an empty number when none does.
std::pair<QString, QString> altroOggettoSulPunto(const PuntoOspite& p, const QString& numero) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID, nome, ris2 From wizz WHERE stato IS NOT 'K' AND ID IS NOT ? AND upper(trim(allocato)) = upper(?) "
                       "Order by ID"),
        {numero, p.codice});
    for (; !rs->Eof(); rs->MoveNext())
        if (PUNTO_OSPITE(p.codice, rs->Fields(QStringLiteral("ris2"))).campo == p.campo)
            return {rs->Fields(QStringLiteral("ID")).toString(), detail::senzaSpazi(rs->Fields(QStringLiteral("nome")))};
    return {};
}

// Whether point `campo` of module `codice` is free for object `numero` and not among the points
// `presi` that objects copied before it in the same merge take.
bool libero(const QString& codice, qint64 campo, qint64 numero, const QSet<QString>& presi) {
    if (presi.contains(codice.toUpper() + QLatin1Char('/') + QString::number(campo))) return false;
    return PUNTO_LIBERO({codice, campo}, QString::number(numero));
}

// The code of module `codice` as this project spells it; empty when the project lacks it.
QString codiceNelProgetto(const QString& codice) {
    if (codice.isEmpty()) return {};
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select codice From nick WHERE codice = ? COLLATE NOCASE Order by codice = ? DESC, ID Limit 1"), {codice, codice});
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

} // namespace

void setConfermaWizz(std::function<void(const ConfermaPopup&)> mostra) { conferma() = std::move(mostra); }

PuntoOspite PUNTO_OSPITE(const QString& allocato, const QString& ris2) {
    const QString codice = detail::senzaSpazi(allocato);
    const auto ordinale = static_cast<qint64>(std::nearbyint(conversions::VALORE_NUMERICO(ris2)));
    if (codice.isEmpty() || ordinale <= 0) return {};
    return {codice, ordinale + 8};
}

bool PUNTO_LIBERO(const PuntoOspite& p, const QString& numero) {
    const qint64 ordinale = p.campo - 8;
    if (p.vuoto() || ordinale <= 0) return false;
    auto punto = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select count(*), count(nullif(trim(coalesce(nick, '')), '')) From nick "
                       "WHERE codice = ? COLLATE NOCASE AND CAST(campo AS INTEGER) = ?"),
        {p.codice, p.campo});
    if (punto->Fields(0).toString().toInt() == 0 || punto->Fields(1).toString().toInt() > 0) return false;
    const QString proprio = detail::senzaSpazi(numero);
    if (!altroOggettoSulPunto(p, proprio).first.isEmpty()) return false;
    // An empty number is no object's: links made outside any wizard carry it.
    return !PUNTI_RAGGIUNTI(p.codice, proprio).contiene(p.campo);
}

QString OGGETTO_SUL_PUNTO(const PuntoOspite& p) {
    if (p.vuoto()) return {};
    return altroOggettoSulPunto(p, QString()).first;
}

std::vector<VoceElenco> ELENCO_wizz(const QString& tipo) {
    std::vector<VoceElenco> voci;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From wizz WHERE stato IS NOT 'K' AND ris3 = ? Order by _rowid_"), {tipo});
    for (platform::Recordset& rs = *RS_CORRENTE; !rs.Eof(); rs.MoveNext())
        voci.push_back({rs.Fields(QStringLiteral("nome")), rs.Fields(QStringLiteral("ID")).toString().toInt()});
    return voci;
}

void ADD_wizz(const QString& Text3, const QString& tipo) {
    SCRITTURA_UNICA([&] {
        const qint64 numero = ultimoNumero() + 1;
        DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (?, ?, '', ?, ?, ?)"),
            {numero, detail::senzaSpazi(Text3), WIZZ_ALLOCATO, WIZZ_RIS2, tipo});
        LINK_NUM_WIZARD = QString::number(numero);
    });
}

void leggi_wizz(const QString& id) {
    // Taken as a number and rounded (half to even), as the list's item data comes back as text.
    const auto numero = static_cast<qint64>(std::nearbyint(conversions::VALORE_NUMERICO(id)));
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From wizz WHERE ID = ?"), {numero});
    if (RS_CORRENTE->Eof() || RS_CORRENTE->Fields(QStringLiteral("stato")).toString() == QLatin1String("K")) return;
    WIZZ_ALLOCATO = RS_CORRENTE->Fields(QStringLiteral("allocato"));
    WIZZ_RIS2 = RS_CORRENTE->Fields(QStringLiteral("ris2"));
}

void MODIFICA_nick_per_wizz(const QString& codice, const QString& campo, const QString& nome, const QString& Text3) {
    // Every row of the point, whatever module the edit buffer last held.
    DB_PROGETTO.Execute(
        QStringLiteral("UPDATE nick SET nick = ?, nome_wizard = ?, num_wizard = ? WHERE codice = ? AND campo = ?"),
        {nome, detail::senzaSpazi(Text3), LINK_NUM_WIZARD, codice, campo});
}

void CANCELLA_LINK_WIZZ(const QString& numeroWizard) {
    // Links made without a wizard hold an empty number: an empty one must never select them.
    if (detail::senzaSpazi(numeroWizard).isEmpty()) return;
    SCRITTURA_UNICA([&] {
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE num_wizard = ? Order by ID"), {numeroWizard});
        if (RS_CORRENTE->Eof()) return;
        detail::deleteAllAndMark();
    });
}

void CANCELLA_WIZZ(const QString& numero) {
    if (detail::senzaSpazi(numero).isEmpty()) return;
    bool oggetto = false;
    int altri = 0;
    SCRITTURA_UNICA([&] {
        CANCELLA_LINK_WIZZ(numero);
        // Points marked with a number that names no row (the shutter wizard's "TA"); an object's
        // own point is the one its row names, whatever marks other writes left on it.
        const auto perMarca = [&] {
            DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE num_wizard = ?"),
                                {numero});
        };
        RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From wizz WHERE ID = ?"), {numero});
        if (RS_CORRENTE->Eof()) return perMarca();
        const QString allocato = RS_CORRENTE->Fields(QStringLiteral("allocato"));
        const QString ris2 = RS_CORRENTE->Fields(QStringLiteral("ris2"));
        // Deleted before: its point was freed then, and another object may hold it now.
        const bool vivo = RS_CORRENTE->Fields(QStringLiteral("stato")).toString() != QLatin1String("K");
        RS_CORRENTE->Fields(QStringLiteral("stato")) = "K";
        RS_CORRENTE->Update();
        oggetto = true;
        if (!vivo) return;
        const PuntoOspite punto = PUNTO_OSPITE(allocato, ris2);
        if (punto.vuoto()) return perMarca();
        // Two objects on one point: the one left keeps the point, its name and the links at it.
        if (const auto [altro, nome] = altroOggettoSulPunto(punto, numero); !altro.isEmpty()) return nominaPunto(punto, nome, altro);
        nominaPunto(punto, QString(), QString());
        altri = cancellaCollegamentiAlPunto(allocato, ris2);
    });
    // Only once everything is stored: a failed delete says nothing and leaves the object as it was.
    if (!oggetto || !conferma()) return;
    ConfermaPopup c;
    c.messaggio = QString(51, QLatin1Char(' ')) + QStringLiteral("OK !");
    c.durata = 2000;
    c.sinistra = store::POSIZIONE_SINISTRA + 3800;
    c.alto = store::POSIZIONE_ALTO + 4000;
    c.dimensioneCarattere = 30;
    if (altri > 0) {
        // Keys and links made to the point outside the wizard went too: the installer must know,
        // as a key that commanded the scenario now commands nothing.
        c.messaggio = store::TESTO_EXTRA(store::EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO).arg(altri);
        c.durata = 8000;
        c.sinistra = store::POSIZIONE_SINISTRA + 1500;
        c.dimensioneCarattere = 14;
    }
    conferma()(c);
}

QStringList COPIA_WIZZ() {
    QStringList nonCollocati;
    SCRITTURA_UNICA([&] {
        nonCollocati.clear();
        const qint64 base = ultimoNumero();
        LINK_NUM_WIZARD = QString::number(base);
        // The point each live object takes: first every object whose own point is free keeps it,
        // then the others take the first free one of their module, in table order.
        std::vector<PuntoOspite> presi(static_cast<size_t>(std::max(NUMERO_WIZZ_MERGE, 0)) + 1);
        QSet<QString> occupati;
        const auto prendi = [&](int i, const PuntoOspite& p) {
            presi[static_cast<size_t>(i)] = p;
            occupati.insert(p.codice.toUpper() + QLatin1Char('/') + QString::number(p.campo));
        };
        const auto vivo = [](int i) { return WIZZ_MERGE(i, 3) != QLatin1String("K"); };
        // The number object i takes in this project.
        const auto numero = [base](int i) {
            return base + static_cast<qint64>(std::nearbyint(conversions::VALORE_NUMERICO(WIZZ_MERGE(i, 1))));
        };
        for (int i = 1; i <= NUMERO_WIZZ_MERGE; ++i) {
            if (!vivo(i)) continue;
            const PuntoOspite voluto = PUNTO_OSPITE(WIZZ_MERGE(i, 4), WIZZ_MERGE(i, 5));
            const QString codice = codiceNelProgetto(voluto.codice);
            if (!codice.isEmpty() && voluto.campo >= 13 && voluto.campo <= 16 && libero(codice, voluto.campo, numero(i), occupati))
                prendi(i, {codice, voluto.campo});
        }
        for (int i = 1; i <= NUMERO_WIZZ_MERGE; ++i) {
            if (!vivo(i) || !presi[static_cast<size_t>(i)].vuoto()) continue;
            const QString codice = codiceNelProgetto(PUNTO_OSPITE(WIZZ_MERGE(i, 4), WIZZ_MERGE(i, 5)).codice);
            for (qint64 campo = 13; campo <= 16 && !codice.isEmpty(); ++campo) {
                if (!libero(codice, campo, numero(i), occupati)) continue;
                prendi(i, {codice, campo});
                break;
            }
        }
        for (int i = 1; i <= NUMERO_WIZZ_MERGE; ++i) {
            const QString nome = WIZZ_MERGE(i, 2);
            QString allocato = WIZZ_MERGE(i, 4), ris2 = WIZZ_MERGE(i, 5);
            // A deleted object keeps its row as it was, so that its number is not given again.
            if (vivo(i)) {
                const PuntoOspite& punto = presi[static_cast<size_t>(i)];
                if (punto.vuoto()) {
                    const QString host = detail::senzaSpazi(allocato);
                    nonCollocati << (host.isEmpty() ? nome : nome + QStringLiteral(" (") + host + QLatin1Char(')'));
                    continue;
                }
                allocato = punto.codice;
                ris2 = QString::number(punto.campo - 8);
                nominaPunto(punto, detail::senzaSpazi(nome), QString::number(numero(i)));
            }
            DB_PROGETTO.Execute(
                QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (?, ?, ?, ?, ?, ?)"),
                {numero(i), nome, WIZZ_MERGE(i, 3), allocato, ris2, WIZZ_MERGE(i, 6)});
        }
    });
    return nonCollocati;
}

void CERCA_LINK_NUMERO_WIZZ2(int righe, RigheScenari& vista) {
    // An empty number would select every link made without a wizard.
    if (LINK_NUM_WIZARD.isEmpty()) return;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE num_wizard = ? Order by _rowid_"), {LINK_NUM_WIZARD});
    if (RS_CORRENTE->Eof()) return;
    // The output rows by receiving point; two rows for one point are both filled.
    QMultiHash<QString, int> righePerPunto;
    for (int j = 1; j <= righe && static_cast<size_t>(j) < MODULI_SCENARI.size(); ++j) {
        const auto& voce = MODULI_SCENARI[static_cast<size_t>(j)];
        righePerPunto.insert(voce[2] + QLatin1Char('/') + voce[1], j);
    }
    // Read first, then shown: the window's handlers of the rows may run queries of their own.
    struct Riga {
        int j;
        QString opzione, ritardo, tempoMax, valore;
    };
    std::vector<Riga> daMostrare;
    for (platform::Recordset& rs = *RS_CORRENTE; !rs.Eof(); rs.MoveNext()) {
        QList<int> trovate = righePerPunto.values(rs.Fields(QStringLiteral("identificativoRX")));
        if (trovate.isEmpty()) continue;
        std::sort(trovate.begin(), trovate.end());
        // The scale is the link's own; the shared one stays whatever a window beside set.
        const QString modo = rs.Fields(QStringLiteral("PROG1")).toString().startsWith(QLatin1Char('_')) ? QStringLiteral("ESTESO")
                                                                                                         : QStringLiteral("NORMALE");
        for (int j : trovate)
            daMostrare.push_back({j, rs.Fields(QStringLiteral("opzione_wizard")),
                                  secondi(rs.Fields(QStringLiteral("tempo_off1")), rs.Fields(QStringLiteral("tempo_off2")), modo),
                                  secondi(rs.Fields(QStringLiteral("tempo_on1")), rs.Fields(QStringLiteral("tempo_on2")), modo),
                                  rs.Fields(QStringLiteral("vacc"))});
    }
    for (const Riga& r : daMostrare) {
        if (r.opzione == QLatin1String("2")) {
            vista.setCheck3(r.j);
            vista.setText4(r.j, r.ritardo);
            vista.setText5(r.j, r.tempoMax);
            vista.setText6(r.j, r.valore);
        }
        if (r.opzione == QLatin1String("1")) vista.setCheck2(r.j);
    }
}

} // namespace links
