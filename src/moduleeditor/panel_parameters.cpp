/*
 * Turns a module type's parameter table into seven editable rows and turns those rows back into
 * stored setting items. VALORIBASE_PARAMETRI writes the shared defaults and limits, then loads
 * each row through carica. carica passes the text through SCRIVI and the box rule REGOLA_CASELLA,
 * then snapshots what the box shows. Edits arrive through INCOLLA and IMPOSTA_NEGATIVO. COLORE and
 * ITEM compare a box with store::SET_DEFAULT. OK writes back only rows that the layout marked
 * disposta and whose text or sign differs from the snapshot.
 */
#include "moduleeditor/panel_parameters.h"

#include "buslink/setting_items.h"
#include "conversions/conversions.h"
#include "moduleeditor/editor_state.h"
#include "shell/key_filters.h"
#include "store/module_buffer.h"
#include "store/texts.h"

#include <cmath>

namespace moduleeditor {

namespace {

// The row and store arrays are indexed by size_t, while the panel's indices are int.
size_t u(int i) { return static_cast<size_t>(i); }

// The whole value of a box as the box rule reads it: its leading number rounded, 0 for none.
// Held within a range no box limit reaches, so that a pasted run of digits cannot overflow.
int valore(const QString& testo) {
    const double v = conversions::VALORE_NUMERICO(testo);
    // The negated test also sends a NaN to the lower bound. A pasted "250000" reads as 100000, so
    // any box limit can still clamp it.
    if (!(v > -100000.0)) return -100000;
    if (v > 100000.0) return 100000;
    // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// 42 copies of the two-character ". ", 84 characters in all.
QString PUNTINI() { return QStringLiteral(". ").repeated(42); }

bool CIFRE_AMMESSE(const QString& prima, const QString& ora) {
    // Only the characters the edit added must pass the numeric key filter.
    if (!shell::TESTO_AMMESSO(shell::TESTO_AGGIUNTO(prima, ora), shell::FILTRA_TASTO_NUMERO)) return false;
    qsizetype i = 0;
    while (i < ora.size() && ora[i] == QLatin1Char(' ')) ++i;
    // Leading blanks are skipped, and a blank after the first non-blank refuses the text. For
    // example, "  12" passes but " 1 2" does not.
    return !ora.mid(i).contains(QLatin1Char(' '));
}

void PannelloParametri::carica(const TabellaParametri& t, int i, const QString& item, bool grezzo) {
    Riga& r = righe[u(i)];
    bool mostra = false;
    // If several rows share the index, the last one decides whether an empty item shows the
    // default.
    for (const RigaTabellaParametri& x : t.righe)
        if (x.indice == i) mostra = x.mostraPredefinito;
    QString testo;
    if (r.segnato) {
        // The read value starts with its sign character. That character sets negativo and is
        // dropped from the box text.
        const QString s = conversions::LEGGI_VALORE3_SEGNO(item);
        r.negativo = s.startsWith(QLatin1Char('-'));
        testo = s.mid(1);
    } else if (item.isEmpty()) {
        // An empty item shows the table default only where the row asks for it; otherwise the box
        // stays empty.
        testo = mostra ? QString::number(store::SET_DEFAULT[u(i)]) : QString();
    } else if (grezzo) {
        // grezzo (type 1A) keeps the item's text without reducing it to a number.
        testo = item;
    } else {
        testo = QString::number(valore(conversions::LEGGI_VALORE3(item)));
    }
    SCRIVI(i, testo);
    // The snapshot is taken after the box rule, so OK compares against what the box showed, not
    // against the raw item.
    r.testoCaricato = r.testo;
    r.negativoCaricato = r.negativo;
}

void PannelloParametri::VALORIBASE_PARAMETRI(const QString& tipo, const QString& letteraIngresso) {
    using store::SET_DEFAULT;
    using store::SET_MODULO;
    tipo_ = tipo;
    // Starts from blank rows: each row stays undisposed and unsigned until the table marks it.
    righe = {};
    visibili = 6;
    disposto = false;
    // The limits of rows 0..5 return to 255 before the table narrows some of them; row 6 keeps its
    // limit.
    for (int i = 0; i <= 5; ++i) SET_MASSIMO[u(i)] = 255;
    QString tutti;
    for (int n = 1; n <= 6; ++n) tutti += SET_MODULO[u(n)];
    // 0 when all six stored items are empty, -1 when any of them holds text.
    PARAMETRI_PRESENTI = tutti.isEmpty() ? 0 : -1;

    if (tipo == QLatin1String("34") || tipo == QLatin1String("35")) {
        // The radio commands keep only their code choice (SET4).
        for (int n : {1, 2, 3, 5}) SET_MODULO[u(n)].clear();
        for (int i = 0; i <= 5; ++i) SET_DEFAULT[u(i)] = 0;
        // Returns before any row is laid out, so disposto stays false and OK stores no row for
        // these types.
        return;
    }
    const TabellaParametri* t = TABELLA_PARAMETRI(tipo);
    // A type without a table also leaves disposto false and every row undisposed.
    if (!t) return;
    disposto = true;
    // Records which indices the table sets, for the zeroing of unused defaults below.
    std::array<bool, 7> usati{};
    for (const RigaTabellaParametri& x : t->righe) {
        Riga& r = righe[u(x.indice)];
        usati[u(x.indice)] = true;
        SET_DEFAULT[u(x.indice)] = x.predefinito;
        SET_MASSIMO[u(x.indice)] = x.massimo;
        // A literal unit is shown as written, a key is expanded with the row's default, and
        // nullptr leaves no caption.
        if (x.unitaLetterale) r.unita = QString::fromUtf8(x.unita);
        else if (x.unita) r.unita = DIDASCALIA_UNITA(QString::fromLatin1(x.unita), x.predefinito);
        r.disposta = true;
        r.segnato = x.segnato;
    }
    if (t->azzeraPredefiniti)
        for (int i = 0; i <= 5; ++i)
            if (!usati[u(i)]) SET_DEFAULT[u(i)] = 0;

    if (tipo == QLatin1String("99")) {
        // The option word reaches the module as a whole item: one stored as a bare number (no
        // cell) is given its cell now, so that no save sends a malformed cell write.
        QString& w = SET_MODULO[5];
        // Only an item whose cell reads empty is rewritten. A value of 0 empties the item instead
        // of composing one.
        if (!w.isEmpty() && conversions::LEGGI_CELLA(w).isEmpty()) {
            const int v = valore(conversions::LEGGI_VALORE3(w));
            w = v == 0 ? QString() : buslink::COMPONI_DATO_MODULO(tipo, QString::number(v), 5, 0, QStringLiteral("M"));
        }
    }

    for (const RigaTabellaParametri& x : t->righe) {
        // Each row reads SET(indice + 1), except the offset row 6, which reads SET(3). For
        // example, index 0 reads SET(1).
        const int n = x.indice == 6 ? 3 : x.indice + 1;
        // Loading must follow the defaults and limits written above, because the box rule reads
        // them.
        carica(*t, x.indice, SET_MODULO[u(n)], tipo == QLatin1String("1A"));
    }
    visibili = t->visibili;
    for (const RigaTabellaParametri& x : t->righe) {
        Riga& r = righe[u(x.indice)];
        // A nonzero testo puts the TESTOL text in front of the literal name.
        r.nome = x.testo ? store::TESTOL[u(x.testo)] + QString::fromUtf8(x.nome) : QString::fromUtf8(x.nome);
        if (x.puntini) r.nome += PUNTINI();
    }
    // Runs last so that type 19's visible count replaces the table's.
    RIGHE_TIPO_19(letteraIngresso);
}

void PannelloParametri::RIGHE_TIPO_19(const QString& lettera) {
    if (tipo_ != QLatin1String("19") || !disposto) return;
    // Visibility is reset first, so switching from M or L to another letter shows all six rows
    // again.
    visibili = 6;
    righe[1].nome = store::TESTOL[374] + PUNTINI();
    if (lettera == QLatin1String("M")) visibili = 1;
    if (lettera == QLatin1String("L")) {
        righe[1].nome = QStringLiteral("Intervallo lettura dato  ");
        visibili = 1;
    }
}

QString PannelloParametri::REGOLA_CASELLA(int i, const QString& testo) const {
    const int v = valore(testo);
    const int massimo = SET_MASSIMO[u(i)];
    // Above the limit the box takes the limit itself, passed through the rule again. For example,
    // with limit 120, "200" gives "120".
    if (v > massimo) return REGOLA_CASELLA(i, QString::number(massimo));
    // Both comparisons hold only when the value and the default are both 0.
    if (v == store::SET_DEFAULT[u(i)] && v == 0) return {};
    return testo;
}

void PannelloParametri::SCRIVI(int i, const QString& testo) {
    // Indices outside 0..6 are ignored.
    if (i < 0 || i > 6) return;
    righe[u(i)].testo = REGOLA_CASELLA(i, testo);
}

bool PannelloParametri::INCOLLA(int i, const QString& testo) {
    if (i < 0 || i > 6) return false;
    // The box's current text is the before-state the filter compares with.
    if (!CIFRE_AMMESSE(righe[u(i)].testo, testo)) return false;
    SCRIVI(i, testo);
    return true;
}

QColor PannelloParametri::COLORE(int i) const {
    // The box counts as unchanged when its whole value equals the default, so "020" against a
    // default of 20 keeps the default colour.
    return valore(righe[u(i)].testo) == store::SET_DEFAULT[u(i)] ? kValorePredefinito : kValoreCambiato;
}

QString PannelloParametri::SEGNO(int i) const { return righe[u(i)].negativo ? QStringLiteral("- ") : QStringLiteral("+"); }

void PannelloParametri::IMPOSTA_NEGATIVO(int i, bool negativo) { righe[u(i)].negativo = negativo; }

QString PannelloParametri::ITEM(int i, int n) const {
    const Riga& r = righe[u(i)];
    QString item;
    // A value equal to the default yields an empty item, so the stored item is emptied.
    if (valore(r.testo) != store::SET_DEFAULT[u(i)]) {
        if (tipo_ == QLatin1String("1A"))
            item = buslink::FORMATTA_VALORE_SUFFISSO(r.testo, n);
        else
            item = buslink::COMPONI_DATO_MODULO(tipo_, r.testo, n, 0, QStringLiteral("M"));
    }
    // The negative flag is applied even when the value left the item empty.
    if (r.segnato && r.negativo) item = buslink::OFFSET_NEGATIVO(item);
    return item;
}

void PannelloParametri::OK(const shell::OpzioniEditor& opzioni) {
    for (int i = 0; i <= 5; ++i) {
        const Riga& r = righe[u(i)];
        // A row the installer could not see, or left as it was shown, keeps its stored item.
        if (!r.disposta || (r.testo == r.testoCaricato && r.negativo == r.negativoCaricato)) continue;
        store::SET_MODULO[u(i + 1)] = ITEM(i, i + 1);
    }
    for (int i = 0; i <= 5; ++i) {
        // All seven snapshots are renewed, so a second OK without edits stores nothing.
        righe[u(i)].testoCaricato = righe[u(i)].testo;
        righe[u(i)].negativoCaricato = righe[u(i)].negativo;
    }
    // The sign of type 52 is already in its item.
    shell::OpzioniEditor scelte = opzioni;
    // Check2 is cleared in a copy, leaving the caller's options untouched.
    scelte.Check2 = 0;
    shell::SCEGLI_RGB_DIMMER(tipo_, scelte);
}

} // namespace moduleeditor
