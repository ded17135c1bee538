/*
 * Fills the module edit buffer's per-point columns with a new module's default points, chosen by
 * type. TIPI_PUNTI_DEFAULT finds the type either in its table of older types or in one of two
 * newer families. An older type gets inputs 1 to 8 from CARICA_PUNTI_1_8 and, when its row has an
 * output kind, outputs from CARICA_PUNTI_9_32; a newer type gets all points from CARICA_PUNTI_64.
 * Every layout first grows the columns with garantisciPunti and then writes point i at index i,
 * starting from 1. SCEGLI_RGB_DIMMER later overwrites kinds or module settings from the editor's
 * options. TORNA_A_EDITOR goes back through the callback the link editor registered, or else shows
 * the home window.
 */
#include "shell/point_tables.h"

#include "buslink/setting_items.h"
#include "linkeditor/editor_state.h"
#include "platform/form.h"
#include "shell/form3.h"
#include "store/module_buffer.h"

#include <initializer_list>

namespace shell {

using store::TIPO_MODULO;

namespace {

// A function-local static, so the callback exists on first use; setRitornoEditorLink writes it and
// TORNA_A_EDITOR reads it.
std::function<void()>& ritornoEditorLink() {
    static std::function<void()> f;
    return f;
}

// Exact, case-sensitive comparison of the type text with each listed code; an empty list gives
// false.
bool tipoTra(const QString& tipo, std::initializer_list<const char*> tipi) {
    for (const char* t : tipi)
        if (tipo == QLatin1String(t)) return true;
    return false;
}

// The layouts write up to point 64 (point 32 for type 28 with 16 points): a buffer sized smaller
// grows, keeping what it held, rather than being written past its end.
void garantisciPunti(int n) {
    // The size is n + 1 because points are indexed from 1: garantisciPunti(8) makes every column
    // at least 9 long.
    const auto size = static_cast<size_t>(n + 1);
    for (const store::ColonnaPunti& c : store::COLONNE_PUNTI())
        if (c.lista->size() < size) c.lista->resize(size);
}

// The fields every layout gives point i; ID, text and (in the older layouts) Ris keep theirs.
void riempiPunto(int i, const QString& tipologia, const QString& lettera, int numeroFilo) {
    // Indexes without a check, so the caller must already have grown the columns past i with
    // garantisciPunti.
    const auto k = static_cast<size_t>(i);
    store::CODICE_PUNTI[k] = store::MODULO_CORRENTE;
    store::CAMPO_PUNTI[k] = QString::number(i);
    store::NUMERO_FILO_PUNTI[k] = QString::number(numeroFilo);
    store::TIPOLOGIA_PUNTI[k] = tipologia;
    store::ING_PUNTI[k] = lettera;
    // These twelve columns are emptied so that nothing from the module loaded before carries into
    // the new point.
    for (store::ListaPunti* l : {&store::USC_PUNTI, &store::SPEC_PUNTI, &store::PROJ_PUNTI, &store::AND_PUNTI,
                                 &store::RECIPROCI_PUNTI, &store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI,
                                 &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI, &store::NICK_PUNTI})
        (*l)[k].clear();
    store::NOME_MODULO.clear();
}

// Both ends are included: tipologie(13, 16, k) sets four points. The columns are not grown here.
void tipologie(int da, int a, const QString& tipologia) {
    for (int i = da; i <= a; ++i) store::TIPOLOGIA_PUNTI[static_cast<size_t>(i)] = tipologia;
}

} // namespace

void CARICA_PUNTI_1_8(const QString& tipologia, const QString& lettera) {
    // A letter of two or more characters becomes "P"; "K" stays "K", and an empty letter stays
    // empty.
    const QString l = lettera.size() > 1 ? QStringLiteral("P") : lettera;
    garantisciPunti(8);
    store::NUMERO_PUNTI = 8;
    for (int i = 1; i <= 8; ++i) riempiPunto(i, tipologia, l, i);
    store::NOME_MODULO.clear();
    store::MODO5_MODULO.clear();
    // Type 1A starts in mode "G", the same letter SCEGLI_RGB_DIMMER gives it for Option4; every
    // other type gets an empty mode.
    store::MODO1_MODULO = TIPO_MODULO == QLatin1String("1A") ? QStringLiteral("G") : QString();
}

void CARICA_PUNTI_9_32(const QString& tipologia) {
    garantisciPunti(32);
    // Types 15, 11 and 12 get 32 points and every other type 16. The columns are always grown to
    // 32 first, so either count fits.
    store::NUMERO_PUNTI = tipoTra(TIPO_MODULO, {"15", "11", "12"}) ? 32 : 16;
    // Wire numbers start again at 1 for the outputs: point 9 is wire 1 and point 16 is wire 8.
    // Points 1 to 8 stay as CARICA_PUNTI_1_8 wrote them.
    for (int i = 9; i <= store::NUMERO_PUNTI; ++i) riempiPunto(i, tipologia, QString(), i - 8);
    store::NOME_MODULO.clear();
    store::MODO5_MODULO.clear();
    // These masks are written after riempiPunto has cleared the reciprocal column, so they are
    // kept.
    if (tipoTra(TIPO_MODULO, {"49", "11", "12"})) {
        store::RECIPROCI_PUNTI[9] = QStringLiteral("01000000E8");
        store::RECIPROCI_PUNTI[10] = QStringLiteral("10000000E9");
    }
    const QString relev = QStringLiteral("RELEV");
    const QString relef = QStringLiteral("RELEF");
    // Each type's relay kinds replace the general kind on its upper outputs, and a type not listed
    // keeps tipologia on every output. For type 11, points 9 and 10 keep tipologia, 11 to 16
    // become RELEV and 17 to 32 become RELEF.
    if (TIPO_MODULO == QLatin1String("05")) {
        tipologie(13, 16, relev);
    } else if (tipoTra(TIPO_MODULO, {"11", "12"})) {
        tipologie(11, 16, relev);
        tipologie(17, 32, relef);
    } else if (tipoTra(TIPO_MODULO, {"15", "28"})) {
        // Type 28 gets these kinds too, past its 16 points: they are not saved.
        tipologie(13, 16, relev);
        tipologie(17, 32, relef);
    } else if (TIPO_MODULO == QLatin1String("1A")) {
        tipologie(10, 16, relev);
    } else if (TIPO_MODULO == QLatin1String("48")) {
        tipologie(13, 16, relev);
    } else if (TIPO_MODULO == QLatin1String("49")) {
        tipologie(11, 16, relev);
    } else if (TIPO_MODULO == QLatin1String("F4")) {
        tipologie(9, 16, relev);
    }
}

void CARICA_PUNTI_64(const QString& tipologia) {
    garantisciPunti(64);
    store::NUMERO_PUNTI = 64;
    store::GENERAZIONE_MODULO = QStringLiteral("NUO");
    const QString nuovo = QStringLiteral("N");
    // Kind "DALI" gives 64 alike lamp points on wires 1 to 64 and returns before the input setup,
    // the type overrides and MODO1_MODULO are reached.
    if (tipologia == QLatin1String("DALI")) {
        for (int i = 1; i <= 64; ++i) {
            riempiPunto(i, tipologia, QString(), i);
            store::RIS_PUNTI[static_cast<size_t>(i)] = nuovo;
        }
        return;
    }
    // Otherwise points 1 to 8 are inputs with letter P and fixed S1 to S6 values; afterwards type
    // 2B's point 8 takes letter J.
    for (int i = 1; i <= 8; ++i) {
        const auto k = static_cast<size_t>(i);
        riempiPunto(i, QStringLiteral("INPUT"), QStringLiteral("P"), i);
        store::RIS_PUNTI[k] = nuovo;
        store::S1_PUNTI[k] = QStringLiteral("3");
        store::S2_PUNTI[k] = QStringLiteral("5");
        store::S3_PUNTI[k] = QStringLiteral("3");
        store::S4_PUNTI[k] = store::S5_PUNTI[k] = store::S6_PUNTI[k] = QStringLiteral("0");
    }
    if (TIPO_MODULO == QLatin1String("2B")) store::ING_PUNTI[8] = QStringLiteral("J");
    // MODO1_MODULO is set only on this branch: "I" for type 0C, empty for every other type.
    store::MODO1_MODULO = TIPO_MODULO == QLatin1String("0C") ? QStringLiteral("I") : QString();

    // Points 9 to 12 take the kind of the point before them, so that a kind the type gives
    // point 9 carries on to 10, 11 and 12.
    QString w = tipologia;
    // Points 13 to 16 get RELEV, 17 to 32 RELEFn, 33 to 40 I_VIRT and 43 to 50 CALCOLO; points 41,
    // 42 and 51 to 64 get an empty kind. The overrides below are applied in order, and the later
    // one wins. For type 3A, point 9 becomes LUMINOSITA, and through w so do points 10 to 12.
    for (int i = 9; i <= 64; ++i) {
        QString k;
        if (i <= 12) k = w;
        else if (i <= 16) k = QStringLiteral("RELEV");
        else if (i <= 32) k = QStringLiteral("RELEFn");
        else if (i <= 40) k = QStringLiteral("I_VIRT");
        else if (i >= 43 && i <= 50) k = QStringLiteral("CALCOLO");
        if (tipoTra(TIPO_MODULO, {"73", "71"}) && (i == 11 || i == 12)) k = QStringLiteral("RELEV");
        if (TIPO_MODULO == QLatin1String("7B") && i <= 16) k = QStringLiteral("SPIA");
        if (tipoTra(TIPO_MODULO, {"69", "68"}) && i <= 16) k = QStringLiteral("DIMMER_N");
        if (TIPO_MODULO == QLatin1String("3A") && i == 9) k = QStringLiteral("LUMINOSITA");
        // Wire numbers run from 1 at point 9 to 56 at point 64.
        riempiPunto(i, k, QString(), i - 8);
        store::RIS_PUNTI[static_cast<size_t>(i)] = nuovo;
        w = k;
    }
    // The indicator module's own kinds stand over its points 9 to 12 (the working kind stays).
    if (TIPO_MODULO == QLatin1String("2B")) {
        // These come after the loop, so they replace the kinds the loop gave 2B's points 9 to 12.
        store::TIPOLOGIA_PUNTI[9] = QStringLiteral("INDICATORE");
        store::TIPOLOGIA_PUNTI[10] = QStringLiteral("INDICATORE_RISERVATO");
        store::TIPOLOGIA_PUNTI[11] = QStringLiteral("LIMITE");
        store::TIPOLOGIA_PUNTI[12] = QStringLiteral("LIMITE");
    }
}

// Uses the first table row whose list holds the type. Type 19 gets inputs with letter K and
// outputs of kind REGOLATORE, while type 34 gets inputs only, with letter R, and NUMERO_PUNTI
// stays 8.
bool TIPI_PUNTI_DEFAULT(const QString& tipo) {
    const QString input = QStringLiteral("INPUT");
    struct Vecchio {
        std::initializer_list<const char*> tipi;
        const char* lettera;
        const char* uscite;  // nullptr: inputs only
    };
    const Vecchio vecchi[] = {
        {{"05", "53", "16", "17"}, "P", "DIMMER"},
        {{"11", "12", "15", "28", "1A", "48", "49", "F4"}, "P", "RELE"},
        {{"0B"}, "P", "SPIA"},
        {{"0D", "24"}, "P", "B_LUCE"},
        {{"19"}, "K", "REGOLATORE"},
        {{"1F"}, "P", "MODULATORE"},
        {{"07"}, "P", "IR"},
        {{"4A"}, "P", "RELE_RADIO"},
        {{"14", "47", "2A"}, "P", nullptr},
        {{"50", "52"}, "J", nullptr},
        {{"34"}, "R", nullptr},
    };
    for (const Vecchio& v : vecchi) {
        if (!tipoTra(tipo, v.tipi)) continue;
        CARICA_PUNTI_1_8(input, QString::fromLatin1(v.lettera));
        if (v.uscite) CARICA_PUNTI_9_32(QString::fromLatin1(v.uscite));
        return true;
    }
    // A type found in none of these lists returns false and leaves the buffer as it was.
    if (tipoTra(tipo, {"65", "67", "68", "69"})) {
        CARICA_PUNTI_64(QStringLiteral("DIMMER_N"));
        return true;
    }
    if (tipoTra(tipo, {"75", "71", "7B", "73", "0C", "99", "2B", "3A"})) {
        CARICA_PUNTI_64(QStringLiteral("RELE"));
        return true;
    }
    return false;
}

// Each branch reads only the options that matter for its type, and the else-if order sets which
// option wins: for 1A a set Option1 beats every other. A type not listed changes nothing. For 0C
// or 1A with no option set, the mode that CARICA_PUNTI left is kept.
void SCEGLI_RGB_DIMMER(const QString& tipo, const OpzioniEditor& scelte) {
    if (tipoTra(tipo, {"53", "16", "17"})) {
        const QString k = scelte.Option2 ? QStringLiteral("RGB") : QStringLiteral("DIMMER");
        // Points 9 to 11 all become RGB, or all become DIMMER.
        tipologie(9, 11, k);
    } else if (tipoTra(tipo, {"34", "35"})) {
        // An unset Option2 empties SET_MODULO[4] rather than keeping an earlier value.
        store::SET_MODULO[4] = scelte.Option2 ? QStringLiteral("1") : QString();
    } else if (tipo == QLatin1String("0C")) {
        if (scelte.Option1) store::MODO1_MODULO = QStringLiteral("I");
        else if (scelte.Option2) store::MODO1_MODULO = QStringLiteral("E");
    } else if (tipo == QLatin1String("1A")) {
        if (scelte.Option1) store::MODO1_MODULO = QStringLiteral("S");
        else if (scelte.Option2) store::MODO1_MODULO = QStringLiteral("F");
        else if (scelte.Option4) store::MODO1_MODULO = QStringLiteral("G");
        else if (scelte.Option3) store::MODO1_MODULO = QStringLiteral("T");
    } else if (tipo == QLatin1String("52")) {
        // Only a Check2 of exactly 1 converts SET3; any other value leaves it as composed.
        if (scelte.Check2 == 1) store::SET_MODULO[3] = buslink::OFFSET_NEGATIVO(store::SET_MODULO[3]);
    }
}

void TORNA_A_EDITOR() {
    // Both the open flag and a registered callback are needed; if either is missing, Form3 is
    // shown instead.
    if (linkeditor::EDITOR_LINK_APERTO == QLatin1String("SI") && ritornoEditorLink()) {
        ritornoEditorLink()();
        return;
    }
    platform::Load<Form3>()->show();
}

void setRitornoEditorLink(std::function<void()> ritorno) { ritornoEditorLink() = std::move(ritorno); }

} // namespace shell
