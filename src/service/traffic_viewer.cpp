/*
 * Maps the ten traffic kinds to their item names and bus-link lists, works out which numbered
 * lines a pane's refresh must read, filters lines by sender, and holds a pane's rows as a list
 * model. RIGHE_NUOVE uses the list's running count and kept count, so a pane that fell behind
 * skips lines the list already dropped. FILTRA_RIGA_LOG finds the four sender characters at
 * INIZIO_MITTENTE. RigheRiquadro::accoda splits the chosen lines into rows at LF, joins a line
 * without LF onto the next one, marks the sender red, trims to massimo rows and tracks the widest
 * row with the current measure.
 */
#include "service/traffic_viewer.h"

#include <QStringView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace service {

// The order must match LISTA_TRAFFICO's array, because one index selects both the item and the
// list; kinds 6 and 7 show only their numbers.
const QStringList& VOCI_TIPI_TRAFFICO() {
    static const QStringList voci{
        QStringLiteral("Messaggio normale"), QStringLiteral("Scrittura Eprom"),
        QStringLiteral("Richiesta stato"),   QStringLiteral("Risposta stato"),
        QStringLiteral("Lettura Eprom"),     QStringLiteral("Risposta Lettura Eprom"),
        QStringLiteral("6"),                 QStringLiteral("7"),
        QStringLiteral("Errori"),            QStringLiteral("Messaggio breve"),
    };
    return voci;
}

buslink::TrafficList* LISTA_TRAFFICO(int tipo) {
    static buslink::TrafficList* const liste[] = {
        &buslink::LOG_MESSAGGI_NORMALI, &buslink::LOG_SCRITTURE_EPROM, &buslink::LOG_RICHIESTE_STATO,
        &buslink::LOG_RISPOSTE_STATO,   &buslink::LOG_LETTURE_EPROM,   &buslink::LOG_RISPOSTE_EPROM,
        &buslink::LOG_TIPO_6,           &buslink::LOG_TIPO_7,          &buslink::LOG_ERRORI,
        &buslink::LOG_MESSAGGI_BREVI,
    };
    // Any index outside 0..9, such as 10 or -1, gives nullptr.
    if (tipo < 0 || tipo >= static_cast<int>(std::size(liste))) return nullptr;
    return liste[tipo];
}

RigheDaLeggere RIGHE_NUOVE(double prossimaRiga, const buslink::TrafficList& lista) {
    const double ultima = lista.count();
    const double primaTenuta = ultima - static_cast<double>(lista.kept()) + 1;
    RigheDaLeggere r;
    r.da = std::max({prossimaRiga, primaTenuta, 1.0});
    r.a = ultima;
    r.prossima = r.da <= r.a ? r.a + 1 : prossimaRiga;
    return r;
}

bool FILTRA_RIGA_LOG(const QString& riga, int tipo, const std::array<QString, kFiltriPerRiquadro>& codici) {
    if (std::all_of(codici.begin(), codici.end(), [](const QString& c) { return c.isEmpty(); }))
        return true;
    const QString mittente = riga.mid(INIZIO_MITTENTE(tipo) - 1, 4);
    // An empty box is no filter: it must not let through a line too short to hold an address.
    return std::any_of(codici.begin(), codici.end(),
                       [&](const QString& c) { return !c.isEmpty() && c == mittente; });
}

// massimo is raised to at least 1, so trimming always keeps a row; the default measure counts
// characters.
RigheRiquadro::RigheRiquadro(qsizetype massimo, QObject* parent)
    : QAbstractListModel(parent), massimo_(std::max<qsizetype>(massimo, 1)),
      misura_([](QStringView t) { return static_cast<qreal>(t.size()); }) {}

void RigheRiquadro::misuraCon(Misura misura) {
    misura_ = std::move(misura);
    // The stored widest row is measured again, so later comparisons use the new measure's units.
    larghezza_ = misura_(piuLunga_);
}

namespace {

// Where a line's text ends before its line end (an LF, a CR before it), when nothing else in
// it breaks or vanishes from the row; -1 otherwise.
qsizetype fineSemplice(const QString& riga) {
    // Example: "AB\r\n" gives 2, while "A\rB\n" gives -1 because a CR inside the text sends the
    // line down the slow path.
    qsizetype fine = riga.size();
    if (fine > 0 && riga.at(fine - 1) == QLatin1Char('\n')) --fine;
    if (fine > 0 && riga.at(fine - 1) == QLatin1Char('\r')) --fine;
    for (qsizetype i = 0; i < fine; ++i) {
        const QChar c = riga.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) return -1;
    }
    return fine;
}

} // namespace

void RigheRiquadro::accoda(const std::vector<QString>& righe, int h) {
    // The rows made by this refresh; the first piece may go on the row left open before.
    std::vector<RigaRiquadro> nuove;
    nuove.reserve(righe.size());
    bool ultimaCambiata = false;
    // A row left without LF by the previous refresh is continued by this refresh's first line.
    bool aperta = ultimaAperta_;
    // Measured, not counted: in a proportional font fewer characters can make a wider row.
    const auto piuLungaSe = [this](const RigaRiquadro& r) {
        const qreal larghezza = misura_(QStringView(r.fonte).left(r.lunghezza));
        if (larghezza <= larghezza_) return;
        larghezza_ = larghezza;
        piuLunga_ = r.testo();
    };
    // rossoDa is the sender's zero-based start: with h = 5 and a 6-character line, red covers {4,
    // 2}, clipped to the line's end.
    const int rossoDa = h - 1;
    for (const QString& riga : righe) {
        // The fast path needs a simple line, no open row to continue, and a non-empty line.
        if (const qsizetype fine = fineSemplice(riga); fine >= 0 && !aperta && !riga.isEmpty()) {
            // The usual line: a row of its own, sharing the list's text.
            RigaRiquadro& r = nuove.emplace_back();
            r.fonte = riga;
            r.lunghezza = fine;
            const int rossoA = std::min(rossoDa + 4, static_cast<int>(fine));
            if (rossoDa < rossoA) r.rossi.push_back({rossoDa, rossoA - rossoDa});
            piuLungaSe(r);
            // A line without LF leaves its row open, so the next line is appended to it.
            aperta = !riga.endsWith(QLatin1Char('\n'));
            continue;
        }
        // The slow path drops every CR and cuts a row at each LF.
        QString linea = riga;
        linea.remove(QLatin1Char('\r'));
        const int n = static_cast<int>(linea.size());
        const int rossoA = rossoDa + std::clamp(n - rossoDa, 0, 4);
        for (int pos = 0;;) {
            const int lf = static_cast<int>(linea.indexOf(QLatin1Char('\n'), pos));
            const int fine = lf < 0 ? n : lf;
            // "ab\n" makes the row "ab" and then stops here with pos 3, so a trailing LF adds no
            // empty row; an empty line adds nothing.
            if (lf < 0 && fine == pos) break;  // the line ended with its LF
            RigaRiquadro* dove;
            if (aperta) {
                // The open row is the last held row when this refresh has made none yet;
                // dataChanged is sent for it below.
                if (nuove.empty()) {
                    dove = &righe_.back();
                    ultimaCambiata = true;
                } else {
                    dove = &nuove.back();
                }
            } else {
                dove = &nuove.emplace_back();
            }
            const int base = static_cast<int>(dove->lunghezza);
            // A row sharing the list's text still holds its CR LF past lunghezza; truncating first
            // keeps that tail out of the joined text.
            dove->fonte.truncate(dove->lunghezza);
            dove->fonte += QStringView(linea).mid(pos, fine - pos);
            dove->lunghezza = dove->fonte.size();
            const int a = std::max(rossoDa, pos);
            const int b = std::min(rossoA, fine);
            // Red offsets are shifted by the row's earlier length: base 10, piece from pos 0 and
            // red 4..8 give {14, 4}.
            if (a < b) dove->rossi.push_back({base + a - pos, b - a});
            piuLungaSe(*dove);
            aperta = lf < 0;
            if (lf < 0) break;
            pos = lf + 1;
        }
    }
    ultimaAperta_ = aperta;
    if (ultimaCambiata) {
        const QModelIndex ultima = index(rowCount() - 1);
        emit dataChanged(ultima, ultima, {Qt::DisplayRole});
    }
    if (nuove.empty()) return;
    const auto tenute = static_cast<size_t>(massimo_);
    // Example: with massimo 100, a refresh of 150 rows keeps only its newest 100 and resets the
    // model.
    if (nuove.size() >= tenute) {
        // The refresh alone fills the pane: only its newest rows stay.
        beginResetModel();
        righe_.assign(std::make_move_iterator(nuove.end() - static_cast<std::ptrdiff_t>(tenute)),
                      std::make_move_iterator(nuove.end()));
        endResetModel();
        return;
    }
    // Example: 90 held plus 20 new with massimo 100 removes the 10 oldest before inserting.
    if (righe_.size() + nuove.size() > tenute) {
        const auto via = static_cast<int>(righe_.size() + nuove.size() - tenute);
        beginRemoveRows({}, 0, via - 1);
        righe_.erase(righe_.begin(), righe_.begin() + via);
        endRemoveRows();
    }
    const int primo = rowCount();
    beginInsertRows({}, primo, primo + static_cast<int>(nuove.size()) - 1);
    righe_.insert(righe_.end(), std::make_move_iterator(nuove.begin()), std::make_move_iterator(nuove.end()));
    endInsertRows();
}

// The open-row flag and widest row are cleared too, so the next line starts a fresh row and the
// width restarts from zero.
void RigheRiquadro::svuota() {
    beginResetModel();
    righe_.clear();
    ultimaAperta_ = false;
    piuLunga_.clear();
    larghezza_ = 0;
    endResetModel();
}

int RigheRiquadro::rowCount(const QModelIndex& parent) const {
    // The model is a flat list: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(righe_.size());
}

QVariant RigheRiquadro::data(const QModelIndex& index, int role) const {
    // Roles other than display, and rows out of range, give an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return riga(index.row()).testo();
}

} // namespace service
