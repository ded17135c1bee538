/*
 * Decides which of the interlock and event panels an output opens, loads them from the edit
 * buffer's point arrays, and writes changes back on OK. APRI picks the panels from the kind of the
 * output's point (index k + 8). MOSTRA_RECIPROCI fills the eight relay boxes from the stored mask,
 * and MOSTRA_VALORE_PARAMETRO reads the two event bytes. Both remember what they loaded so that OK
 * writes only the items that changed. OK depends on the k, tipoModulo_ and pannelli that APRI set.
 */
#include "moduleeditor/panel_interlock.h"

#include "buslink/setting_items.h"
#include "conversions/conversions.h"
#include "moduleeditor/editor_state.h"
#include "store/module_buffer.h"

#include <algorithm>
#include <cmath>

namespace moduleeditor {

namespace {

// Exact, case-sensitive match of a module type against a list.
bool tra(const QString& t, std::initializer_list<const char*> tipi) {
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

// An index past the end reads as empty text instead of indexing outside the array.
QString punto(const store::ListaPunti& l, int p) { return l.size() > static_cast<size_t>(p) ? l[static_cast<size_t>(p)] : QString(); }

// Reads the value part of a stored item. An empty value gives the default; otherwise the number is
// rounded to nearest and held in 9..251, so 300 becomes 251 and 3.6 becomes 9.
int byte(const QString& item, int predefinito) {
    const QString v = conversions::LEGGI_VALORE3(item);
    if (v.isEmpty()) return predefinito;
    const double d = conversions::VALORE_NUMERICO(v);
    return static_cast<int>(std::clamp(std::nearbyint(d), 9.0, 251.0));
}

} // namespace

PannelliUscita PANNELLI_USCITA(const QString& tipo, const QString& tipologia) {
    PannelliUscita p;
    // Types 75, 71, 7B and 73 show the interlock unless the point is RELEV. Types 11, 12 and 15
    // always open the event panel but show the interlock only for RELE. Any other type opens
    // nothing.
    if (tra(tipo, {"75", "71", "7B", "73"})) p.interblocco = tipologia != QLatin1String("RELEV");
    if (tra(tipo, {"11", "12", "15"})) {
        p.interblocco = tipologia == QLatin1String("RELE");
        p.eventi = true;
    }
    return p;
}

const std::array<UnitaEvento, 7>& UNITA_EVENTO() {
    static const std::array<UnitaEvento, 7> u{{{"Valore del Byte", 0, 1},
                                               {"%", 9, 0.415},
                                               {"C° a", 49, 0.25},
                                               {"C° e", 49, 0.5},
                                               {"C° i", 49, 1},
                                               {"Watt a 220", 9, 25},
                                               {"Watt a 380", 9, 43}}};
    return u;
}

// Rounds down after scaling. In "%", 251 gives (251 - 9) x 0.415 = 100.43, shown as 100. In "C°
// a", 9 gives (9 - 49) x 0.25 = -10.
long long VALORE_MOSTRATO(int v, const UnitaEvento& unita) {
    return static_cast<long long>(std::floor((static_cast<double>(v) - unita.scostamento) * unita.scala));
}

bool PannelloUscita::APRI(const QString& tipoModulo, int uscita, const std::array<QString, 9>& nomiUscite) {
    // Names are indexed 1..8. An output with no name opens nothing and leaves the panel's earlier
    // state as it was.
    if (uscita < 1 || uscita > 8 || nomiUscite[static_cast<size_t>(uscita)].isEmpty()) return false;
    tipoModulo_ = tipoModulo;
    k = uscita;
    INDICE_SELEZIONATO = uscita;
    // Output k's point sits at k + 8 in every point array.
    pannelli = PANNELLI_USCITA(tipoModulo, punto(store::TIPOLOGIA_PUNTI, k + 8));
    if (pannelli.interblocco) MOSTRA_RECIPROCI(nomiUscite);
    if (pannelli.eventi) MOSTRA_VALORE_PARAMETRO();
    return pannelli.interblocco || pannelli.eventi;
}

void PannelloUscita::MOSTRA_RECIPROCI(const std::array<QString, 9>& nomiUscite) {
    MASCHERA_RECIPROCI = punto(store::RECIPROCI_PUNTI, k + 8);
    for (int i = 1; i <= 8; ++i) {
        Casella& c = caselle[static_cast<size_t>(i)];
        c = Casella{};
        // Character i of the stored mask ticks box i; a shorter or empty mask leaves the remaining
        // boxes unticked.
        c.spuntata = MASCHERA_RECIPROCI.mid(i - 1, 1) == QLatin1String("1");
        const QString tipologia = punto(store::TIPOLOGIA_PUNTI, i + 8);
        const QString nome = nomiUscite[static_cast<size_t>(i)];
        // Only named RELE outputs can be chosen. RELEV outputs are hidden, and the rest stay shown
        // but disabled.
        if (tipologia == QLatin1String("RELE") && !nome.isEmpty()) {
            c.didascalia = QStringLiteral("RELE ") + QString::number(i) + QLatin1Char(' ') + nome;
            c.abilitata = true;
        }
        if (tipologia == QLatin1String("RELEV")) c.visibile = false;
    }
    // An output cannot interlock itself, so its own box is disabled after the loop has set the
    // others.
    caselle[static_cast<size_t>(k)].abilitata = false;
    mascheraCaricata.clear();
    // The loaded mask is rebuilt from the boxes in the same way OK builds it, so a stored mask of
    // another length causes no write unless a box actually changes.
    for (int i = 1; i <= 8; ++i) mascheraCaricata += caselle[static_cast<size_t>(i)].spuntata ? QLatin1Char('1') : QLatin1Char('0');
}

void PannelloUscita::MOSTRA_VALORE_PARAMETRO() {
    // The live and loaded values start equal, so OK writes nothing unless a slider moved.
    acceso = accesoCaricato = byte(punto(store::S4_PUNTI, k + 8), kAccesoPredefinito);
    spento = spentoCaricato = byte(punto(store::S5_PUNTI, k + 8), kSpentoPredefinito);
}

void PannelloUscita::ACCESO(int v) { acceso = std::clamp(v, 9, 251); }
void PannelloUscita::SPENTO(int v) { spento = std::clamp(v, 9, 251); }

void PannelloUscita::OK() {
    if (k < 1 || k > 8) return;
    const size_t p = static_cast<size_t>(k + 8);
    // Grows the point arrays before index k + 8 is written, if they are too short.
    if (store::RECIPROCI_PUNTI.size() <= p) store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    const bool nuova = store::GENERAZIONE_MODULO == QLatin1String("NUO");
    if (pannelli.interblocco) {
        QString m;
        for (int i = 1; i <= 8; ++i) m += caselle[static_cast<size_t>(i)].spuntata ? QLatin1Char('1') : QLatin1Char('0');
        MASCHERA_RECIPROCI = m;
        if (m != mascheraCaricata) {
            const QString genere = nuova ? QStringLiteral("Rec/nuo") : QStringLiteral("Rec");
            // A mask with no ticked box clears the item instead of storing it. The newer
            // generation composes the item with kind "Rec/nuo".
            store::RECIPROCI_PUNTI[p] = m.contains(QLatin1Char('1')) ? buslink::COMPONI_DATO_MODULO(tipoModulo_, m, 1, k, genere) : QString();
            mascheraCaricata = m;
        }
    }
    // Event values are written only in the older generation; in the newer one OK leaves S4 and S5
    // untouched.
    if (pannelli.eventi && !nuova) {
        // A value equal to its default stores an empty item, e.g. acceso moved back to 251 clears
        // S4.
        const auto item = [&](int valore, int predefinito, int n) {
            return valore == predefinito ? QString()
                                         : buslink::COMPONI_DATO_MODULO(tipoModulo_, QString::number(valore), n, k, QStringLiteral("O"));
        };
        if (acceso != accesoCaricato) store::S4_PUNTI[p] = item(acceso, kAccesoPredefinito, 4);
        if (spento != spentoCaricato) store::S5_PUNTI[p] = item(spento, kSpentoPredefinito, 5);
        accesoCaricato = acceso;
        spentoCaricato = spento;
    }
}

} // namespace moduleeditor
