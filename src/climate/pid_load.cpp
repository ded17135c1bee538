#include "climate/pid_load.h"

#include "conversions/conversions.h"
#include "links/climate_lists.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "store/point_queries.h"
#include "store/project_db.h"

#include <memory>

namespace climate {

namespace {

// The last field an output entry holds (USCITE_PID layout, links/climate_lists.h).
constexpr int kCampiUscita = 21;

QString cella(const std::vector<std::vector<QString>>& righe, std::size_t r, std::size_t c) {
    if (r >= righe.size() || c >= righe[r].size()) return {};
    return righe[r][c];
}

ImpostazioneCurva insiemeDellaRiga(const std::vector<std::vector<QString>>& righe, std::size_t r) {
    return {cella(righe, r, 13), cella(righe, r, 14), cella(righe, r, 15)};
}

// The row that link `idLink` keeps in notee: the row of the point it comes from.
QString rigaTenuta(const QString& idLink) {
    if (idLink.isEmpty()) return {};
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select notee From associazioni WHERE ID = ?"), {idLink.toInt()});
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

PuntoSalvato puntoDellaRiga(const std::vector<std::vector<QString>>& righe, std::size_t r) {
    return {rigaTenuta(cella(righe, r, 1)).trimmed(), cella(righe, r, 11)};
}

// Whether the point row `r` is the point a link sends from as `identificativoTX`.
bool inviaDa(const RigaVoce& r, const QString& identificativoTX) {
    const qsizetype barra = identificativoTX.indexOf(QLatin1Char('/'));
    if (barra < 0 || r.codice.isEmpty()) return false;
    const QString numero = identificativoTX.mid(barra + 1).trimmed();
    if (numero.isEmpty()) return false;
    const PuntoComando punto{QString::number(r.id), r.codice, r.numeroFilo, r.campo, r.ing};
    const QString proprio = trasmittente(punto, false).identificativoTX;
    const qsizetype suaBarra = proprio.indexOf(QLatin1Char('/'));
    return identificativoTX.left(barra).compare(proprio.left(suaBarra), Qt::CaseInsensitive) == 0 &&
           conversions::VALORE_NUMERICO(numero) == conversions::VALORE_NUMERICO(proprio.mid(suaBarra + 1));
}

} // namespace

ImpostazioneCurva insiemeEstateNuovo() {
    return {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
}

ImpostazioneCurva insiemeInvernoNuovo() {
    return {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
}

FunzioneLetta LEGGI_FUNZIONE_PID(const FunzionePid& f) {
    FunzioneLetta l;
    l.estate = insiemeEstateNuovo();
    l.inverno = insiemeInvernoNuovo();
    l.uscite.set(0, 0, QStringLiteral("0"));
    l.attivatoriEstate.set(0, 0, QStringLiteral("0"));
    l.attivatoriInverno.set(0, 0, QStringLiteral("0"));

    const links::LettureConservate conservato;
    // Every row of the function is read as the save deletes it: the module code in any letter case.
    links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("Z_CLIMA"), identificativoPid(f.codice, f.numero),
                                          links::LetteraRicevente::QualunqueMaiuscola);
    const auto& righe = links::COMANDANTI_UTILIZZATORE;
    l.righe = cella(righe, 0, 0).toInt();
    if (l.righe > 0) {
        l.estate = insiemeDellaRiga(righe, 1);
        if (l.righe >= 3) l.inverno = insiemeDellaRiga(righe, 3);
        l.lettura = puntoDellaRiga(righe, 1);
        l.tipoLettura = cella(righe, 1, 2);
        l.impostazione = puntoDellaRiga(righe, 2);
    }

    // The links the function's point sends are its outputs, also while it has no rows of its own
    // (links made in the link editor before the function was first saved): the save rewrites only
    // what is listed. A comparator's row is never listed, so the save leaves the pair whole.
    // The shared lists keep what they held when nothing is found: start them empty.
    links::USCITE_PID = links::ListaTesti();
    links::LEGGI_COLLEGAMENTI_PID(identificativoEvento(f.codice, f.numero));
    if (links::ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA")) {
        const links::ListaTesti& lette = links::USCITE_PID;
        int n = 0;
        for (int u = 1; u <= lette(0, 0).toInt(); ++u) {
            if (rigaDiCoppia(lette(u, 7), lette(u, 17))) continue;
            ++n;
            for (int c = 1; c <= kCampiUscita; ++c) l.uscite.set(n, c, lette(u, c));
        }
        l.uscite.set(0, 0, QString::number(n));
    }
    const int n = l.uscite(0, 0).toInt();
    l.livello.assign(static_cast<std::size_t>(n + 1), false);
    for (int u = 1; u <= n; ++u) {
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select tipologia From nick WHERE ID = ?"),
                                                   {l.uscite(u, 1).toInt()});
        const bool livello = !rs->Eof() && rs->Fields(0).toString() == QLatin1String("DIMMER");
        l.livello[static_cast<std::size_t>(u)] = livello;
        // A level output follows the whole curve: its ON and OFF are the ends of the scale.
        if (livello) {
            l.uscite.set(u, 5, QStringLiteral("251"));
            l.uscite.set(u, 6, QStringLiteral("9"));
        }
    }
    // A function with no rows of its own is new: no activators are read for it.
    if (l.righe == 0) return l;

    links::ATTIVATORI_ESTATE = links::ListaTesti();
    links::LEGGI_COLLEGAMENTI_PID2(identificativoPid(f.codice, flagAbilitazione(f.numero)));
    if (links::ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA")) l.attivatoriEstate = links::ATTIVATORI_ESTATE;
    links::ATTIVATORI_INVERNO = links::ListaTesti();
    links::LEGGI_COLLEGAMENTI_PID3(identificativoPid(f.codice, 24));
    if (links::ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA")) l.attivatoriInverno = links::ATTIVATORI_INVERNO;
    return l;
}

int trovaPunto(const links::Lista& voci, const VociLette& righe, const PuntoSalvato& punto) {
    const auto suPunto = [&](std::size_t i) {
        const RigaVoce* r = righe.riga(voci[i].dato);
        return r && inviaDa(*r, punto.identificativoTX);
    };
    if (!punto.riga.isEmpty()) {
        bool numero = false;
        const int id = punto.riga.toInt(&numero);
        if (!numero) return -1;
        for (std::size_t i = 0; i < voci.size(); ++i)
            if (voci[i].dato == id) return suPunto(i) ? static_cast<int>(i) : -1;
        return -1;
    }
    int trovata = -1;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (!suPunto(i) || (trovata >= 0 && voci[i].dato == voci[static_cast<std::size_t>(trovata)].dato)) continue;
        if (trovata >= 0) return -1;  // two points there: the link alone does not tell which
        trovata = static_cast<int>(i);
    }
    return trovata;
}

int unitaPerTipo(const QString& tipo) {
    if (tipo == QLatin1String("J")) return 2;
    if (tipo == QLatin1String("W")) return 3;
    if (tipo == QLatin1String("X")) return 4;
    if (tipo == QLatin1String("b")) return 5;
    if (tipo == QLatin1String("U")) return 7;
    return 0;
}

} // namespace climate
