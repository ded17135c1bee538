#pragma once
// The traffic panes' rules without their widgets: the kinds a pane can follow, which lines of
// a list a refresh appends, the sender filter of a pane, and the rows a pane shows.

#include "buslink/receive.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace service {

inline constexpr int kNumeroRiquadri = 4;
inline constexpr int kFiltriPerRiquadro = 5;
inline constexpr int kTipoMessaggioBreve = 9;

// The items of a pane's kind list, in order; the item's index selects the list.
const QStringList& VOCI_TIPI_TRAFFICO();
// The traffic list of kind index 0..9 (nullptr outside).
buslink::TrafficList* LISTA_TRAFFICO(int tipo);
// Position (from 1) of the sender's four characters in a line of that kind.
inline int INIZIO_MITTENTE(int tipo) { return tipo == kTipoMessaggioBreve ? 4 : 5; }

// The lines a refresh takes: numbers da..a of the list's running count (none when da > a).
// A pane that fell behind the lines still kept starts at the oldest kept one; after the refresh
// the pane's next line is `prossima`.
struct RigheDaLeggere {
    double da = 1;
    double a = 0;
    double prossima = 1;
};
RigheDaLeggere RIGHE_NUOVE(double prossimaRiga, const buslink::TrafficList& lista);

// A pane's sender filter: true when the line passes. All boxes empty let every line pass;
// otherwise the sender's characters must equal one box's text exactly (case counts).
bool FILTRA_RIGA_LOG(const QString& riga, int tipo, const std::array<QString, kFiltriPerRiquadro>& codici);

// A stretch of a pane's row drawn red (a sender's characters).
struct TrattoRosso {
    int da = 0;
    int lunghezza = 0;
    bool operator==(const TrattoRosso&) const = default;
};

// A pane's row: the first `lunghezza` characters of `fonte`. A received line usually makes a
// row whole, and the row then shares the traffic list's text, its CR LF left out.
struct RigaRiquadro {
    QString fonte;
    qsizetype lunghezza = 0;
    QVarLengthArray<TrattoRosso, 2> rossi;
    QString testo() const { return fonte.left(lunghezza); }
};

// The rows of one traffic pane, as its text reads: the received lines run on one after the
// other and break into rows at each LF (a CR shows nothing), so a line that does not end in LF
// goes on in the row that the next line starts. Each line's four sender characters are red.
// A refresh appends its lines as one change; past `massimo` rows the oldest go, as the traffic
// lists drop theirs.
class RigheRiquadro : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RigheRiquadro(qsizetype massimo, QObject* parent = nullptr);

    // Appends the lines of one refresh, taken from a list whose senders start at position h.
    void accoda(const std::vector<QString>& righe, int h);
    void svuota();

    int rowCount(const QModelIndex& parent = {}) const override;
    // The row's text (display role).
    QVariant data(const QModelIndex& index, int role) const override;

    const RigaRiquadro& riga(int r) const { return righe_[static_cast<size_t>(r)]; }
    // How wide a row's text is drawn. Until one is given a row measures one per character,
    // which only holds for a font whose characters are all as wide.
    using Misura = std::function<qreal(QStringView)>;
    void misuraCon(Misura misura);
    // The widest row held since the pane was last emptied: the pane is as wide as it.
    const QString& piuLunga() const { return piuLunga_; }

private:
    qsizetype massimo_;
    std::deque<RigaRiquadro> righe_;
    bool ultimaAperta_ = false;  // the last row has had no LF yet
    QString piuLunga_;
    qreal larghezza_ = 0;  // piuLunga_'s measure
    Misura misura_;
};

} // namespace service
