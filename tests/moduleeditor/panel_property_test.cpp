// For every module type: a module stored with an item in every setting, read back from the
// project file, then every panel opened and confirmed without a change, leaves each item of the
// module as it was read, byte for byte. The one exception is the older generation's inputs
// without customisation, whose confirmation empties their values.

#include "buslink/setting_items.h"
#include "moduleeditor/catalogue.h"
#include "moduleeditor/panel_input_values.h"
#include "moduleeditor/panel_interlock.h"
#include "moduleeditor/panel_options.h"
#include "moduleeditor/panel_parameters.h"
#include "project/module_save.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

const char* const kTipi[] = {"05", "0B", "0C", "0D", "11", "12", "14", "15", "16", "17", "19", "1A", "1F", "24", "2A", "34", "35", "4A",
                             "4E", "50", "52", "53", "75", "07", "28", "F4", "71", "7B", "73", "65", "67", "68", "3A", "69", "47", "99", "2B"};

// Maps k from 1 to 6 to the S1 to S6 point lists, and k must stay in that range.
store::ListaPunti* valori(int k) {
    static store::ListaPunti* const l[] = {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI,
                                           &store::S4_PUNTI, &store::S5_PUNTI, &store::S6_PUNTI};
    return l[k - 1];
}

// Everything of the module a panel may write.
struct Istantanea {
    std::array<QString, 11> set;
    QString modo1;
    std::vector<QString> punti;  // per point: kind, interlock, S1..S6
    // The defaulted comparison compares the items, the mode and every point line.
    bool operator==(const Istantanea&) const = default;
};

// Each point line joins its fields with '|', so field 0 is the kind, field 1 the interlock and
// fields 2 to 7 hold S1 to S6.
Istantanea istantanea() {
    Istantanea s;
    s.set = store::SET_MODULO;
    s.modo1 = store::MODO1_MODULO;
    for (int p = 1; p <= 16; ++p) {
        const size_t u = static_cast<size_t>(p);
        QString riga = store::TIPOLOGIA_PUNTI[u] + QLatin1Char('|') + store::RECIPROCI_PUNTI[u];
        for (int k = 1; k <= 6; ++k) riga += QLatin1Char('|') + (*valori(k))[u];
        s.punti.push_back(riga);
    }
    return s;
}

// The fixture: an item with a value other than the default in every setting and every point.
void riempi() {
    using namespace store;
    // A new-generation value is a number with a leading "-". An old-generation one is composed as
    // an input item for its setting and point.
    const bool nuova = GENERAZIONE_MODULO == QLatin1String("NUO");
    const bool display = TIPO_MODULO == QLatin1String("2B");
    for (int n = 1; n <= 6; ++n) SET_MODULO[static_cast<size_t>(n)] = buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QString::number(30 + n), n, 0, QStringLiteral("M"));
    if (TIPO_MODULO == QLatin1String("1A")) SET_MODULO[1] = buslink::FORMATTA_VALORE_SUFFISSO(QStringLiteral("9"), 1);
    if (TIPO_MODULO == QLatin1String("52") || TIPO_MODULO == QLatin1String("99"))
        SET_MODULO[3] = buslink::OFFSET_NEGATIVO(buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QStringLiteral("5"), 3, 0, QStringLiteral("M")));
    if (TIPO_MODULO == QLatin1String("99")) SET_MODULO[5] = buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QStringLiteral("37"), 5, 0, QStringLiteral("M"));
    if (TIPO_MODULO == QLatin1String("34") || TIPO_MODULO == QLatin1String("35")) SET_MODULO[4] = QStringLiteral("1");
    // One input letter per point 1 to 8, chosen for the 2B display, the new generation or the old.
    const char* lettere = display ? "PTnQPTnJ" : nuova ? "PTpAbDnI" : "LVTNABPG";
    for (int n = 1; n <= 8; ++n) {
        const size_t u = static_cast<size_t>(n);
        ING_PUNTI[u] = QString(QLatin1Char(lettere[n - 1]));
        for (int k = 1; k <= 6; ++k) {
            const QString v = QString::number(10 + n + k);
            (*valori(k))[u] = nuova ? QStringLiteral("-") + v : buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, v, k, n, QStringLiteral("I"));
        }
        // The display's last input gets a negative value in S6.
        if (display && n == 8) S6_PUNTI[u] = QStringLiteral("-133");
        // Names read with the module are kept, and only empty ones are filled.
        if (NICK_PUNTI[u].isEmpty()) NICK_PUNTI[u] = QStringLiteral("Ingresso %1").arg(n);
    }
    for (int k = 1; k <= 8; ++k) {
        const size_t p = static_cast<size_t>(k + 8);
        if (NICK_PUNTI[p].isEmpty()) NICK_PUNTI[p] = QStringLiteral("Uscita %1").arg(k);
        // Only outputs 9 to 12 get an interlock item. The first has a pattern different from the
        // others.
        if (k <= 4)
            RECIPROCI_PUNTI[p] = buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, k == 1 ? QStringLiteral("01000000") : QStringLiteral("10000000"), 1, k,
                                                              nuova ? QStringLiteral("Rec/nuo") : QStringLiteral("Rec"));
        if (!nuova) {
            S4_PUNTI[p] = buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QString::number(100 + k), 4, k, QStringLiteral("O"));
            S5_PUNTI[p] = buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QString::number(20 + k), 5, k, QStringLiteral("O"));
        }
    }
}

class Proprieta : public moduletest::ModuleProject {};

TEST_F(Proprieta, ConfirmingEveryPanelWithoutAChangeLeavesTheItemsByteIdentical) {
    store::ITALIANO();
    // Codes are the counter in upper-case hex padded to four digits, followed by the type, so the
    // first is "0101" plus "05".
    int numero = 0x100;
    for (const char* t : kTipi) {
        SCOPED_TRACE(t);
        const QString codice = QString::number(++numero, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1String(t);
        store::MODULO_CORRENTE = codice;
        store::TIPO_MODULO = QString::fromLatin1(t);
        store::LEGGI_MODULO(codice);
        store::GENERAZIONE_MODULO.clear();
        store::SVUOTA_MODULO_NUOVO();
        if (!shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO)) shell::CARICA_PUNTI_1_8(QStringLiteral("INPUT"), QStringLiteral("P"));
        if (store::NUMERO_PUNTI < 16) store::NUMERO_PUNTI = 16;
        // After the default points are loaded, the generation is decided by point 1's RIS letter
        // N.
        store::GENERAZIONE_MODULO = store::RIS_PUNTI[1] == QLatin1String("N") ? QStringLiteral("NUO") : QString();
        riempi();
        // The module is saved and read back, so the snapshot starts from what the project file
        // gives.
        ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(codice));
        store::LEGGI_MODULO(codice);
        const bool nuova = store::GENERAZIONE_MODULO == QLatin1String("NUO");

        // The window's load: parameters, then the options.
        PannelloParametri parametri;
        parametri.VALORIBASE_PARAMETRI(store::TIPO_MODULO, store::ING_PUNTI[1]);
        const OpzioniTipo opzioni = DEFOULT_OPZIONI(store::TIPO_MODULO);
        const std::array<bool, 8> opzioni99 = OPZIONI_99();
        // The expected snapshot is taken after the layout, because laying out may itself rewrite
        // items. What is compared is only the effect of confirming.
        Istantanea attesa = istantanea();

        // The options confirmed are the ones the layout would show: the stored button choice, and
        // Check2 ticked when row 2 is negative.
        shell::OpzioniEditor scelte;
        scelte.Option1 = opzioni.scelta == 1;
        scelte.Option2 = opzioni.scelta == 2;
        scelte.Option3 = opzioni.scelta == 3;
        scelte.Option4 = opzioni.scelta == 4;
        scelte.Check2 = parametri.righe[2].negativo ? 1 : 0;
        parametri.OK(scelte);
        // The hotel word is re-stored from the boxes read before any confirmation.
        OK_OPZIONI_99(opzioni99, parametri);
        // Output names, points 9 to 16, are passed to the output panels in slots 1 to 8.
        std::array<QString, 9> nomi;
        for (int k = 1; k <= 8; ++k) nomi[static_cast<size_t>(k)] = store::NICK_PUNTI[static_cast<size_t>(k + 8)];
        for (int n = 1; n <= 8; ++n) {
            PannelloValoriIngresso ingresso;
            ingresso.APRI(store::TIPO_MODULO, n, store::ING_PUNTI[static_cast<size_t>(n)]);
            ingresso.OK();
            const TabellaIngresso* tab = TABELLA_INGRESSO(store::ING_PUNTI[static_cast<size_t>(n)], nuova, false);
            // For old-generation inputs whose table is marked nessuna, confirming empties S1 to
            // S6, which are fields 2 to 7 of the point line.
            if (!nuova && tab && tab->nessuna) {
                QStringList campi = attesa.punti[static_cast<size_t>(n - 1)].split(QLatin1Char('|'));
                for (int k = 2; k <= 7; ++k) campi[k].clear();
                attesa.punti[static_cast<size_t>(n - 1)] = campi.join(QLatin1Char('|'));
            }
        }
        for (int k = 1; k <= 8; ++k) {
            PannelloUscita uscita;
            // Only outputs whose panel opens are confirmed.
            if (uscita.APRI(store::TIPO_MODULO, k, nomi)) uscita.OK();
        }
        const Istantanea dopo = istantanea();
        EXPECT_EQ(dopo.set, attesa.set);
        EXPECT_EQ(dopo.modo1, attesa.modo1);
        // Points are reported numbered from 1.
        for (size_t p = 0; p < 16; ++p) EXPECT_EQ(dopo.punti[p], attesa.punti[p]) << "point " << p + 1;
    }
}

} // namespace
