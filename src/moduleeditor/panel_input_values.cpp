/*
 * Holds the six value rows of one input of the module being edited, loading them from the per-row
 * point lists S1_PUNTI..S6_PUNTI and writing them back. APRI and CAMBIO_TIPO set the current input
 * and type letter, then lay the rows out by generation: ETICHETTE_PARAMETRI for older modules,
 * where an item is kept as text, and ETICHETTE_PARAMETRI_2 for "NUO" modules, where an item is a
 * number and a leading "-" marks a customised value. SCRIVI caps every box at 255, and FLAG and
 * PASSO_OFFSET edit row 6 as a bit mask or a signed offset. OK writes back the rows that were
 * loaded and then changed, and PERSONALIZZATO reads the items to tell whether the input has any
 * customisation.
 */
#include "moduleeditor/panel_input_values.h"

#include "buslink/setting_items.h"
#include "conversions/conversions.h"
#include "moduleeditor/panel_parameters.h"
#include "store/module_buffer.h"
#include "store/texts.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace moduleeditor {

namespace {

size_t u(int i) { return static_cast<size_t>(i); }

bool nuova() { return store::GENERAZIONE_MODULO == QLatin1String("NUO"); }

// The whole value of a box: its leading number, held within a range no box reaches.
int valore(const QString& testo) {
    const double v = conversions::VALORE_NUMERICO(testo);
    // The negated test also catches NaN, which becomes -100000. Values are truncated toward zero,
    // so "12.7" gives 12 and "-3.9" gives -3.
    if (!(v > -100000.0)) return -100000;
    if (v > 100000.0) return 100000;
    return static_cast<int>(std::trunc(v));
}

store::ListaPunti* lista(int k) {
    static store::ListaPunti* const liste[] = {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI,
                                               &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI};
    // k is a row number from 1 to 6 and picks that row's list.
    return liste[k - 1];
}

QString& item(int n, int k) {
    store::ListaPunti& l = *lista(k);
    // When the list is too short for point n, DIMENSIONA_ARRAY_PUNTI is asked for kMaxPunti
    // entries before the item is indexed.
    if (l.size() <= u(n)) store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    return l[u(n)];
}

// A newer-generation item begins with its number (a sign allowed).
bool numerico(const QString& testo) {
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d"));
    // Only the first four characters are tested, so " -12" matches and "abc" does not.
    return re.match(testo.left(4)).hasMatch();
}

} // namespace

// Rows 1..6 are used and index 0 is left alone. Visibility, description and unit survive this
// reset.
void PannelloValoriIngresso::azzera() {
    for (int i = 1; i <= 6; ++i) {
        Riga& r = righe[u(i)];
        r.testo.clear();
        r.predefinito = 0;
        r.caricata = false;
        r.testoCaricato.clear();
    }
    titolo.clear();
    nessunaPersonalizzazione = false;
}

bool PannelloValoriIngresso::APRI(const QString& tipoModulo, int n, const QString& lettera) {
    tipoModulo_ = tipoModulo;
    INGRESSO_CORRENTE = n;
    CODICE_TIPO_INGRESSO = lettera;
    flag.fill(false);
    flagVisibili = false;
    // The timer check below applies only to older modules.
    if (nuova()) {
        ETICHETTE_PARAMETRI_2(n);
        return false;
    }
    ETICHETTE_PARAMETRI(n);
    const TabellaIngresso* t = TABELLA_INGRESSO(lettera, false, false);
    // When it returns true, every row is hidden and the title replaced.
    if (t && t->analogica && valore(conversions::LEGGI_VALORE3(store::SET_MODULO[2])) != 0) {
        // The module reads this input on a timer: no threshold can be set.
        for (int i = 1; i <= 6; ++i) righe[u(i)].visibile = false;
        titolo = store::TESTOL[361];
        return true;
    }
    return false;
}

void PannelloValoriIngresso::stati(const TabellaIngresso* t) {
    for (const RigaTabellaIngresso& x : t->righe) {
        Riga& r = righe[u(x.riga)];
        r.predefinito = x.predefinito;
        r.caricata = x.caricata;
    }
}

void PannelloValoriIngresso::ETICHETTE_PARAMETRI(int n) {
    azzera();
    const TabellaIngresso* t = TABELLA_INGRESSO(CODICE_TIPO_INGRESSO, false, false);
    for (int i = 1; i <= 6; ++i) righe[u(i)].descrizione.clear(), righe[u(i)].unita.clear();
    if (!t) return;  // rows as the previous layout left them
    stati(t);
    for (const RigaTabellaIngresso& x : t->righe) {
        Riga& r = righe[u(x.riga)];
        if (x.unita) r.unita = DIDASCALIA_UNITA_INGRESSO(QString::fromLatin1(x.unita), x.predefinito);
        if (x.testo) r.descrizione = store::TESTOL[u(x.testo)] + PUNTINI();
        const QString& it = item(n, x.riga);
        // An empty item shows the default, and any other item shows its first three characters.
        // testoCaricato records what was shown so that OK can detect a change.
        SCRIVI(x.riga, it.isEmpty() ? QString::number(x.predefinito) : it.left(3));
        r.testoCaricato = r.testo;
    }
    nessunaPersonalizzazione = t->nessuna;
    if (t->nessuna) titolo = store::TESTOL[360];
    mascheraRiga1 = t->mascheraRiga1;
    // A negative visibili leaves visibility as it was. Otherwise, for example, visibili 3 with
    // mascheraRiga1 set shows rows 2 and 3.
    if (t->visibili >= 0)
        for (int i = 1; i <= 6; ++i) righe[u(i)].visibile = i <= t->visibili && !(i == 1 && t->mascheraRiga1);
}

void PannelloValoriIngresso::ETICHETTE_PARAMETRI_2(int n) {
    azzera();
    for (int i = 1; i <= 6; ++i) righe[u(i)].descrizione.clear(), righe[u(i)].unita.clear();
    pulsantiOffset = false;
    mascheraRiga1 = false;
    const TabellaIngresso* t = TABELLA_INGRESSO(CODICE_TIPO_INGRESSO, true, tipo2B());
    if (t) {
        stati(t);
        for (const RigaTabellaIngresso& x : t->righe) {
            Riga& r = righe[u(x.riga)];
            if (t->offset && x.riga == 6) {
                r.descrizione = store::TESTOL[288] + QStringLiteral("   Sedicesimi di C° ") + PUNTINI();
                r.unita = DIDASCALIA_UNITA_INGRESSO(QStringLiteral("f"), store::SET_DEFAULT[6]);
            } else {
                if (x.testo) r.descrizione = store::TESTOL[u(x.testo)] + PUNTINI();
                if (x.testo && x.unita) r.unita = DIDASCALIA_UNITA_INGRESSO(QString::fromLatin1(x.unita), x.predefinito);
            }
            // azzera has cleared this row's text, so a row that is not loaded keeps an empty box.
            if (!x.caricata) continue;
            const QString& it = item(n, x.riga);
            QString testo = QString::number(x.predefinito);
            if (!it.isEmpty() && numerico(it)) {
                // The item is read as a magnitude, so "-25" shows 25.
                const int v = std::abs(valore(it.left(4)));
                testo = QString::number(v);
                if (t->offset && x.riga == 6) testo = conversions::LEGGI_VALORE3_SEGNO(testo.rightJustified(3, QLatin1Char(' ')));
            }
            SCRIVI(x.riga, testo);
            r.testoCaricato = r.testo;
        }
        if (t->flag) {
            flagVisibili = true;
            const QString bit = conversions::DECIMALE_A_BINARIO(QString::number(valore(righe[6].testo)));
            // The binary string is read as eight digits, most significant first: character j goes
            // to flag[8-j], so the first character becomes flag 7.
            for (int j = 1; j <= 8; ++j) flag[u(8 - j)] = bit.mid(j - 1, 1) == QLatin1String("1");
        }
        pulsantiOffset = t->offset;
    }
    // In the new generation a row is visible exactly when it received a description.
    for (int i = 1; i <= 6; ++i) righe[u(i)].visibile = !righe[u(i)].descrizione.isEmpty();
}

void PannelloValoriIngresso::CAMBIO_TIPO(const QString& tipoModulo, int n, const QString& lettera) {
    tipoModulo_ = tipoModulo;
    CODICE_TIPO_INGRESSO = lettera;
    INGRESSO_CORRENTE = n;
    flag.fill(false);
    flagVisibili = false;
    if (!nuova()) {
        ETICHETTE_PARAMETRI(n);
        // For older modules the six items are cleared, so the new type starts from its defaults.
        for (int k = 1; k <= 6; ++k) item(n, k).clear();
        return;
    }
    ETICHETTE_PARAMETRI_2(n);
    for (int k = 1; k <= 6; ++k) {
        // For new modules the defaults are written into the items at once, with no "-", so the
        // input is not counted as customised.
        item(n, k) = QString::number(righe[u(k)].predefinito);
        SCRIVI(k, item(n, k));
        righe[u(k)].testoCaricato = righe[u(k)].testo;
    }
}

QString PannelloValoriIngresso::REGOLA_CASELLA(const QString& testo) const {
    // Only the whole value is compared: "300" becomes "255", while "-5" and "12abc" stay as typed.
    return valore(testo) > 255 ? QStringLiteral("255") : testo;
}

void PannelloValoriIngresso::SCRIVI(int i, const QString& testo) {
    if (i < 1 || i > 6) return;
    righe[u(i)].testo = REGOLA_CASELLA(testo);
}

bool PannelloValoriIngresso::INCOLLA(int i, const QString& testo) {
    if (i < 1 || i > 6) return false;
    if (!CIFRE_AMMESSE(righe[u(i)].testo, testo)) return false;
    SCRIVI(i, testo);
    return true;
}

QColor PannelloValoriIngresso::COLORE(int i) const {
    const Riga& r = righe[u(i)];
    // Compares the whole value with the default, so "12abc" counts as 12.
    return valore(r.testo) == r.predefinito ? kValorePredefinito : kValoreCambiato;
}

void PannelloValoriIngresso::FLAG(int i, bool spuntata) {
    if (i < 0 || i > 7) return;
    flag[u(i)] = spuntata;
    int somma = 0;
    for (int j = 0; j <= 7; ++j)
        if (flag[u(j)]) somma += 1 << j;
    // Row 6 becomes the sum of the checked bits, so flags 0 and 3 give 9.
    righe[6].testo = QString::number(somma);
}

void PannelloValoriIngresso::PASSO_OFFSET(int Index) {
    int a = valore(righe[6].testo) + (Index == 0 ? 1 : -1);
    a = std::clamp(a, -120, 120);
    // Index 0 steps up and any other index steps down, within ±120. A positive value carries "+",
    // so 5 becomes "+6".
    righe[6].testo = a > 0 ? QStringLiteral("+") + QString::number(a) : a < 0 ? QString::number(a) : QStringLiteral("0");
}

void PannelloValoriIngresso::OK() {
    const int n = INGRESSO_CORRENTE;
    // No input is selected outside 1..8, so nothing is stored.
    if (n < 1 || n > 8) return;
    const bool n2 = nuova();
    for (int k = 1; k <= 6; ++k) {
        Riga& r = righe[u(k)];
        // Only a row the installer saw loaded and then changed is stored again; the others keep
        // their items. The older generation's inputs without customisation have no values at all.
        const bool vuoto = !n2 && nessunaPersonalizzazione;
        if (!vuoto && (!r.caricata || r.testo == r.testoCaricato)) continue;
        int v = valore(r.testo);
        // On a 2B type a negative row-6 offset is stored as its magnitude plus 128, so -5 gives
        // 133.
        if (n2 && tipo2B() && k == 6 && v < 0) v = -v + 128;
        QString& it = item(n, k);
        // New-generation items store a changed value as "-" followed by the number, so 40 gives
        // "-40". A value back at its default drops the marker, and on older modules it empties the
        // item.
        if (v == r.predefinito)
            it = n2 ? QString::number(r.predefinito) : QString();
        else if (n2)
            it = QStringLiteral("-") + QString::number(v);
        else
            it = buslink::COMPONI_DATO_MODULO(tipoModulo_, r.testo, k, n, QStringLiteral("I"));
        r.testoCaricato = r.testo;
    }
}

bool PannelloValoriIngresso::PERSONALIZZATO(int n) {
    QString t;
    for (int k = 1; k <= 6; ++k) t += item(n, k);
    // A new-generation input counts as customised when any item carries "-"; an older input counts
    // when any item is non-empty.
    return nuova() ? t.contains(QLatin1Char('-')) : !t.isEmpty();
}

} // namespace moduleeditor
