/*
 * Lists the project's named outputs and type-52 gateway points in PUNTI_NOMINATI, checks values
 * typed into the voice grid, and keeps the grid's cells and editing state in step with that list.
 * CERCA_NOMINATI has to run before ModelloGrigliaVocale::carica, because grid row r is a copy of
 * list row r, and list row 0 is an empty entry that lines up with the header row. One edit goes
 * clicca, then iniziaModifica, which moves the marker to the edited cell, then memorizza, which
 * writes both the cell and the point, then SALVA_VOC, which sends that row to table nick.
 * annullaMemorizza, given the puntoInModifica taken before memorizza, puts the point back;
 * fineModifica ends the edit.
 */
#include "voice/voice_grid.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "store/texts_extra.h"

#include <QRegularExpression>

namespace voice {

// Starts with only the empty row 0, so row indexes match the grid's before any search runs.
std::vector<PuntoNominato> PUNTI_NOMINATI(1);

namespace {
// The first three characters, as the grid shows an event value.
QString treCaratteri(const QString& s) { return (s + QStringLiteral("   ")).left(3); }
} // namespace

void CERCA_NOMINATI(platform::Database& db) {
    // Reset first, so a project with no rows leaves only row 0 and never keeps the previous
    // project's points.
    PUNTI_NOMINATI.assign(1, PuntoNominato{});
    auto rs = db.OpenRecordset(QStringLiteral("Select ID, nick, nome_vocale, eventi_on, eventi_off, tempi, tipologia, codice, campo "
                                              "From nick WHERE  substr(codice,5) NOT LIKE 'FF' order by nick"));
    const int n = rs->RecordCount();
    if (n == 0) return;
    PUNTI_NOMINATI.reserve(static_cast<size_t>(n) + 1);
    static const QStringList tipi{QStringLiteral("RELE"), QStringLiteral("RELEV"), QStringLiteral("DIMMER"), QStringLiteral("RGB")};
    std::vector<PuntoNominato> gateway;
    for (int k = 0; k < n; ++k, rs->MoveNext()) {
        const QString nome = rs->Fields(QStringLiteral("nick"));
        const QString codice = rs->Fields(QStringLiteral("codice"));
        // A point can be both an output and a gateway point: then it is listed twice, once among
        // the outputs with its events and once at the end without them.
        const bool uscita = !nome.isEmpty() && tipi.contains(rs->Fields(QStringLiteral("tipologia")).toString());
        const bool puntoGateway = codice.mid(4, 2) == QLatin1String("52") && rs->Fields(QStringLiteral("campo")).toString() == QLatin1String("1");
        if (!uscita && !puntoGateway) continue;
        PuntoNominato p;
        p.id = rs->Fields(QStringLiteral("ID")).toString();
        p.nome = nome;
        p.comando = rs->Fields(QStringLiteral("nome_vocale")).toString();
        p.codice = codice;
        if (uscita) {
            p.eventoOn = treCaratteri(rs->Fields(QStringLiteral("eventi_on")));
            p.eventoOff = treCaratteri(rs->Fields(QStringLiteral("eventi_off")));
            p.tempi = rs->Fields(QStringLiteral("tempi")).toString();
            PUNTI_NOMINATI.push_back(p);
        }
        // The gateway's point comes after every output, also when it is listed as one.
        if (puntoGateway) gateway.push_back(PuntoNominato{p.id, p.nome, p.comando, {}, {}, {}, p.codice});
    }
    // Outputs come in name order from the query, then gateway points in name order; rows of
    // PUNTI_NOMINATI are the grid's rows, so this order is what riga indexes.
    PUNTI_NOMINATI.insert(PUNTI_NOMINATI.end(), gateway.begin(), gateway.end());
}

bool SALVA_VOC(const QString& id, int riga, platform::Database& db) {
    // A row outside 1..size()-1 returns false without a message; no write is tried.
    if (riga < 1 || static_cast<size_t>(riga) >= PUNTI_NOMINATI.size()) return false;
    const PuntoNominato& p = PUNTI_NOMINATI[static_cast<size_t>(riga)];
    try {
        // The row's values go to whichever row has this ID; an ID that matches no row changes
        // nothing and still returns true.
        db.Execute(QStringLiteral("UPDATE nick SET nome_vocale = ?, eventi_on = ?, eventi_off = ?, tempi = ? WHERE ID = ?"),
                   {p.comando, p.eventoOn, p.eventoOff, p.tempi, id.trimmed().toLongLong()});
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCALE_NON_SALVATO) + e.text(), platform::vbExclamation);
        return false;
    }
    return true;
}

bool EVENTO_VALIDO(const QString& testo) {
    // Blanks only stand for no value, as the grid shows an empty one.
    const QString t = testo.trimmed();
    if (t.isEmpty()) return true;
    static const QRegularExpression intero(QStringLiteral("^[0-9]{1,3}$"));
    // "007" passes as 7; "256" and "1000" fail.
    return intero.match(t).hasMatch() && t.toInt() <= 255;
}

bool TEMPO_VALIDO(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.isEmpty()) return true;
    static const QRegularExpression numero(QStringLiteral("^([0-9]{1,3})(\\.([0-9]))?$"));
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch()) return false;
    const int interi = m.captured(1).toInt();
    const int decimi = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // Below 25 any tenth passes ("24.9"); 25 passes only as "25" or "25.0", so "25.5" fails.
    if (interi < 25 || (interi == 25 && decimi == 0)) return true;
    // Above 25 only whole seconds pass, up to 281: the voice table writes t - 26 into one byte, so
    // 281 gives 255 and 282 would not fit; at or below 25 it writes tenths, 25 giving 250.
    return decimi == 0 && interi <= 281;
}

const QString& ModelloGrigliaVocale::marcatore() {
    static const QString m = QStringLiteral("<<    >>");
    return m;
}

const std::array<QString, ModelloGrigliaVocale::kColonne>& ModelloGrigliaVocale::intestazioni() {
    static const std::array<QString, kColonne> h{QString(),
                                                 QStringLiteral("  Nome"),
                                                 QStringLiteral("  Comando vocale"),
                                                 QStringLiteral(" Evento ON"),
                                                 QStringLiteral(" Evento OFF"),
                                                 QStringLiteral(" T max "),
                                                 QStringLiteral(" Motore ")};
    return h;
}

void ModelloGrigliaVocale::carica() {
    celle_.clear();
    celle_.reserve(PUNTI_NOMINATI.size());
    // Row 0 of the cells is the header row, so cell row r is list row r.
    celle_.push_back(intestazioni());
    for (size_t r = 1; r < PUNTI_NOMINATI.size(); ++r) {
        const PuntoNominato& p = PUNTI_NOMINATI[r];
        celle_.push_back({p.id, p.nome, p.comando, p.eventoOn, p.eventoOff, p.tempi, QString()});
    }
    rigaCliccata_ = colonnaCliccata_ = 0;
    fineModifica();
}

const QString& ModelloGrigliaVocale::cella(int r, int c) const {
    static const QString vuota;
    // An out-of-range cell reads as a shared empty string rather than failing.
    if (r < 0 || r >= righe() || c < 0 || c >= kColonne) return vuota;
    return celle_[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

void ModelloGrigliaVocale::scriviCella(int r, int c, const QString& testo) {
    if (r < 0 || r >= righe() || c < 0 || c >= kColonne) return;
    celle_[static_cast<size_t>(r)][static_cast<size_t>(c)] = testo;
}

bool ModelloGrigliaVocale::clickIgnorato(int r, int c) const {
    if (r < 1 || c < 1) return true;  // the header row and the ID column are not edited
    if (r == rigaInModifica_ && c == colonnaInModifica_) return true;
    // A cell showing the marker is being edited or was left by an earlier edit; clicks on it are
    // left alone.
    return cella(r, c) == marcatore();
}

QString ModelloGrigliaVocale::valoreMemorizzato(int r, int c) const {
    if (r < 1 || static_cast<size_t>(r) >= PUNTI_NOMINATI.size()) return {};
    const PuntoNominato& p = PUNTI_NOMINATI[static_cast<size_t>(r)];
    switch (c) {
    case 2: return p.comando;
    case 3: return p.eventoOn;
    case 4: return p.eventoOff;
    case 5: return p.tempi;
    default: return {};
    }
}

int ModelloGrigliaVocale::memorizza(const QString& testo) {
    const int r = rigaInModifica_;
    scriviCella(r, colonnaInModifica_, testo);
    if (r >= 1 && static_cast<size_t>(r) < PUNTI_NOMINATI.size()) {
        PuntoNominato& p = PUNTI_NOMINATI[static_cast<size_t>(r)];
        switch (colonnaInModifica_) {
        case 2: p.comando = testo; break;
        case 3: p.eventoOn = testo; break;
        case 4: p.eventoOff = testo; break;
        case 5: p.tempi = testo; break;
        // Columns 0, 1 and 6 only change the cell; the point keeps its values.
        default: break;  // the " Motore " column is never stored
        }
    }
    return r;
}

void ModelloGrigliaVocale::ripristina() {
    if (!inModifica()) return;
    // The " Motore " column has no stored value, so it goes back to empty.
    if (colonnaInModifica_ == 6) scriviCella(rigaInModifica_, 6, QString());
    else scriviCella(rigaInModifica_, colonnaInModifica_, valoreMemorizzato(rigaInModifica_, colonnaInModifica_));
}

PuntoNominato ModelloGrigliaVocale::puntoInModifica() const {
    const int r = rigaInModifica_;
    if (r < 1 || static_cast<size_t>(r) >= PUNTI_NOMINATI.size()) return {};
    return PUNTI_NOMINATI[static_cast<size_t>(r)];
}

void ModelloGrigliaVocale::annullaMemorizza(const PuntoNominato& prima) {
    const int r = rigaInModifica_;
    if (r < 1 || static_cast<size_t>(r) >= PUNTI_NOMINATI.size()) return;
    PUNTI_NOMINATI[static_cast<size_t>(r)] = prima;
    // The marker goes back into the cell, so the edit stays open on the restored row.
    scriviCella(r, colonnaInModifica_, marcatore());
}

QString ModelloGrigliaVocale::iniziaModifica() {
    rigaInModifica_ = rigaCliccata_;
    colonnaInModifica_ = colonnaModificata(colonnaCliccata_);
    // The text is read before the marker is written, because clicking the edited column itself
    // would otherwise return the marker. Click (3,1): editing moves to (3,2), and the box gets the
    // name shown in (3,1).
    const QString testo = cella(rigaCliccata_, colonnaCliccata_);
    // Any marker left by an earlier edit is emptied, not given back its value, so only one cell
    // shows the marker.
    for (auto& riga : celle_)
        for (int c = 1; c < kColonne; ++c)
            if (riga[static_cast<size_t>(c)] == marcatore()) riga[static_cast<size_t>(c)].clear();
    scriviCella(rigaInModifica_, colonnaInModifica_, marcatore());
    return testo;
}

} // namespace voice
