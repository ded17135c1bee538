#include "links/point_reach.h"

#include "links/comparator_pairs.h"
#include "platform/database.h"
#include "store/project_db.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace links {

namespace {

using store::DB_PROGETTO;

// One point row of the module.
struct Punto {
    qint64 id = 0;
    qint64 campo = 0;
    qint64 filo = 0;
    QString codice;        // as the row keeps it
    bool ingresso = false; // an input (its events are the input's own)
    QString lettera;       // Ing
    QString nome;
};

std::optional<qint64> intero(const QString& testo) {
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e15) return std::nullopt;
    return static_cast<qint64>(v);
}

// Whether point `p` sends number `e` as a row that names its point in notee sends it.
bool mandaComeRiga(const Punto& p, qint64 e) { return e == p.filo || e == p.campo + 8 || e == p.filo + 124; }

// The module's point rows, read once for every row of links judged against them.
class PuntiDelModulo {
public:
    explicit PuntiDelModulo(const QString& codice, platform::Database& db = DB_PROGETTO) : codice_(codice.trimmed().toUpper()) {
        auto rs = db.OpenRecordset(
            QStringLiteral("Select ID, campo, numero_filo, tipologia, Ing, nick, codice From nick WHERE codice = ? COLLATE NOCASE"),
            {codice_});
        for (; !rs->Eof(); rs->MoveNext()) {
            Punto p;
            const auto campo = intero(rs->Fields(1));
            if (!campo) continue;
            p.id = intero(rs->Fields(0)).value_or(-1);
            p.campo = *campo;
            p.filo = intero(rs->Fields(2)).value_or(-1);
            const QString tipologia = rs->Fields(3).toString().trimmed();
            // A row without a kind (an emptied slot, a point past the layout) sits where its field puts it.
            p.ingresso = tipologia.isEmpty() ? p.campo <= 8 : tipologia.compare(QLatin1String("INPUT"), Qt::CaseInsensitive) == 0;
            p.lettera = rs->Fields(4).toString().trimmed();
            p.nome = rs->Fields(5).toString().trimmed();
            p.codice = rs->Fields(6).toString().trimmed();
            punti_.push_back(std::move(p));
        }
    }

    const QString& codice() const { return codice_; }

    // The number after "/" of an identifier of this module; none for another module's.
    std::optional<qint64> numero(const QString& identificativo) const {
        const QString id = identificativo.trimmed();
        if (id.size() < 8 || id.at(6) != QLatin1Char('/') || id.left(6).compare(codice_, Qt::CaseInsensitive) != 0) return std::nullopt;
        return intero(id.mid(7));
    }

    // The inputs (or the other points) of wire number `filo`.
    void conFilo(bool ingressi, qint64 filo, Raggiunti& r) const {
        for (const Punto& p : punti_)
            if (p.ingresso == ingressi && p.filo == filo) r.punti.insert(p.campo);
    }
    void ricevuto(qint64 n, Raggiunti& r) const { conFilo(false, n, r); }

    void inviato(qint64 e, Raggiunti& r) const {
        const auto ingresso = [&](qint64 filo) { conFilo(true, filo, r); };
        const auto uscita = [&](qint64 filo) { conFilo(false, filo, r); };
        if (e >= 1 && e <= 16) ingresso(e <= 8 ? e : e - 8);
        else if (e >= 17 && e <= 24) uscita(e - 16);
        else if (e >= 26 && e <= 33) r.gruppiLogici.insert(static_cast<int>((e - 26) / 2 + 1));
        else if (e >= 57 && e <= 80) ingresso((e - 57) % 8 + 1);
        else if (e >= 133 && e <= 166) uscita(e - 124);
        else if (e >= 201 && e <= 208) ingresso(e - 200);
        // A slave input sends 200 and a double sensor's input 2, whatever their own number.
        for (const Punto& p : punti_) {
            if (!p.ingresso) continue;
            if (e == 200 && p.nome.startsWith(QLatin1String("slave"), Qt::CaseInsensitive)) r.punti.insert(p.campo);
            if (e == 2 && p.lettera == QLatin1String("W")) r.punti.insert(p.campo);
        }
    }

    // The point whose row is `notee`, when it is one of this module's and the row sends as such
    // a row sends from it: its wire number (an input, a climate point), its field + 8 (a
    // comparator's setter on the output side) or its event (a calculation point). None for any
    // other notee: empty, no row, another module's row, or a point of this module that does not
    // send that number.
    const Punto* perRiga(const QString& notee, qint64 e) const {
        const auto id = intero(notee);
        if (!id || *id <= 0) return nullptr;
        for (const Punto& p : punti_)
            if (p.id == *id) return mandaComeRiga(p, e) ? &p : nullptr;
        return nullptr;
    }

    // A row of these forms whose notee names none of its points: the number alone does not tell
    // which point sent it (a relay's output 1 and its input 1 both send 1). Every point that sends
    // that number as such rows do is taken, besides what the number means as any sent number, so
    // that no point such a row may come from looks unlinked.
    void perNumero(qint64 e, Raggiunti& r) const {
        inviato(e, r);
        for (const Punto& p : punti_)
            if (mandaComeRiga(p, e)) r.punti.insert(p.campo);
    }

    void aggiungi(const EstremiLink& l, Raggiunti& r) const {
        if (const auto n = numero(l.identificativoRX); n && *n > 0) {
            ricevuto(*n, r);
            // The special setter is received on 49 and names its point in OUT_RX. Other rows keep
            // in OUT_RX what their own form needs (a gateway's pseudo output keeps 1 there, its
            // number gone into the on time): no point of theirs.
            if (*n == 49)
                if (const auto out = intero(l.outRx); out && *out > 0 && *out != *n) ricevuto(*out, r);
        }
        if (const auto e = numero(l.identificativoTX)) {
            if (!RIGA_PER_NOTEE(l.modo, l.giorno)) inviato(*e, r);
            else if (const Punto* p = perRiga(l.notee, *e)) r.punti.insert(p->campo);
            else perNumero(*e, r);
        }
    }

private:
    QString codice_;
    std::vector<Punto> punti_;
};

// Every link row with an end on the module (in any letter case), but those of object
// `tranneOggetto`, handed to `visita` with its ID and what it reaches.
template <class F>
void perOgniLink(const PuntiDelModulo& modulo, const QString& tranneOggetto, F&& visita) {
    if (modulo.codice().size() != 6) return;
    // Every identifier of the module lies between "CODE/" and "CODE0" ('0' follows '/'), in any
    // letter case: the ends' own indexes find them.
    const QString da = modulo.codice() + QLatin1Char('/'), a = modulo.codice() + QLatin1Char('0');
    const QString proprio = tranneOggetto.trimmed();
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID, identificativoRX, OUT_RX, identificativoTX, modo_, giorno, notee From associazioni "
                       "WHERE ((identificativoRX COLLATE NOCASE >= ? AND identificativoRX COLLATE NOCASE < ?) "
                       "OR (identificativoTX COLLATE NOCASE >= ? AND identificativoTX COLLATE NOCASE < ?)) "
                       "AND (? = '' OR coalesce(trim(num_wizard), '') <> ?) Order by ID"),
        {da, a, da, a, proprio, proprio});
    for (; !rs->Eof(); rs->MoveNext()) {
        Raggiunti r;
        modulo.aggiungi({rs->Fields(1), rs->Fields(2), rs->Fields(3), rs->Fields(4), rs->Fields(5), rs->Fields(6)}, r);
        visita(rs->Fields(0).toString().toInt(), r);
    }
}

} // namespace

Raggiunti PUNTI_RAGGIUNTI(const QString& codice, const QString& tranneOggetto) {
    Raggiunti tutti;
    perOgniLink(PuntiDelModulo(codice), tranneOggetto, [&](int, const Raggiunti& r) {
        tutti.punti.unite(r.punti);
        tutti.gruppiLogici.unite(r.gruppiLogici);
    });
    return tutti;
}

std::vector<int> LINK_AL_PUNTO(const QString& codice, qint64 campo) {
    std::vector<int> id;
    perOgniLink(PuntiDelModulo(codice), QString(), [&](int riga, const Raggiunti& r) {
        if (r.contiene(campo)) id.push_back(riga);
    });
    return id;
}

Raggiunti PUNTI_RAGGIUNTI_DA(const QString& codice, const std::vector<EstremiLink>& righe) {
    Raggiunti r;
    const PuntiDelModulo modulo(codice);
    for (const EstremiLink& l : righe) modulo.aggiungi(l, r);
    return r;
}

bool RIGA_PER_NOTEE(const QString& modo, const QString& giorno) {
    return RIGA_COMPARATORE(modo, giorno) == RigaComparatore::Seconda || RIGA_LETTURA_CLIMA(modo, giorno);
}

PuntoNominato PUNTO_NOMINATO(platform::Database& db, const EstremiLink& riga) {
    using Esito = PuntoNominato::Esito;
    const auto id = intero(riga.notee);
    if (!id || *id <= 0) return {};
    PuntoNominato ignoto;
    ignoto.esito = Esito::Ignoto;
    if (RIGA_PER_NOTEE(riga.modo, riga.giorno)) {
        const QString tx = riga.identificativoTX.trimmed();
        if (tx.size() < 8 || tx.at(6) != QLatin1Char('/')) return ignoto;
        const PuntiDelModulo modulo(tx.left(6), db);
        const auto e = modulo.numero(tx);
        const Punto* p = e ? modulo.perRiga(riga.notee, *e) : nullptr;
        if (!p) return ignoto;
        return {Esito::Punto, p->codice, p->campo, p->filo};
    }
    auto rs = db.OpenRecordset(QStringLiteral("Select codice, campo, numero_filo From nick WHERE ID = ?"), {*id});
    if (rs->Eof()) return ignoto;
    const auto campo = intero(rs->Fields(1));
    if (!campo) return ignoto;
    return {Esito::Punto, rs->Fields(0).toString().trimmed(), *campo, intero(rs->Fields(2)).value_or(-1)};
}

std::optional<qint64> RIGA_NEL_PROGETTO(const QString& codice, qint64 campo, qint64 filo) {
    const bool canale = codice.trimmed().compare(QLatin1String("FFFEFF"), Qt::CaseInsensitive) == 0;
    // Numbers as numbers: "9", " 9" and "9.0" are one point.
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select ID, campo, numero_filo From nick WHERE codice = ? COLLATE NOCASE Order by ID"), {codice.trimmed()});
    for (; !rs->Eof(); rs->MoveNext())
        if (intero(rs->Fields(canale ? 2 : 1)) == (canale ? filo : campo)) return intero(rs->Fields(0));
    return std::nullopt;
}

} // namespace links
