// Saving a PID function and deleting it whole on a real project file: every row of the function
// as stored, in ID order, what is left of other functions' rows and of the flags, the "Pg" marks,
// the refusals before anything is written and the failures midway that leave every table as it was.

#include "climate/pid_load.h"
#include "climate/pid_save.h"
#include "links/climate_lists.h"
#include "links/data_fixture.h"
#include "links/link_record.h"
#include "store/module_buffer.h"
#include "store/module_delete.h"
#include "store/texts_extra.h"

#include <gtest/gtest.h>

using climate::EsitoPid;
using climate::FunzionePid;
using climate::RigaLink;
using climate::SalvataggioPid;
using links::ListaTesti;

namespace {

const QString kPid = QStringLiteral("00A175");      // the functions' module
const QString kSonde = QStringLiteral("00B150");    // sensors and set-point knobs
const QString kRele1 = QStringLiteral("00C111");
const QString kRele2 = QStringLiteral("00D111");
const QString kRele3 = QStringLiteral("00E111");
const QString kPulsanti = QStringLiteral("00F114");

class PidSave : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        for (const QString& m : {kPid, kSonde, kRele1, kRele2, kRele3, kPulsanti}) module(m);
        module(QStringLiteral("FFFEFF"));
        pid35 = point(kPid, 35, "CALCOLO_PID", "Clima giorno");
        pid36 = point(kPid, 36, "CALCOLO_PID", "Clima notte");
        pid37 = point(kPid, 37, "CALCOLO_PID", "Clima bagno");
        sonda = point(kSonde, 1, "SONDA", "Sonda soggiorno", {{"Ing", "J"}});
        manopola = point(kSonde, 2, "ANALOGICO", "Manopola soggiorno", {{"Ing", "B"}});
        for (const QString& m : {kRele1, kRele2, kRele3}) point(m, 9, "RELE", "Valvola " + m.left(4));
        tasto1 = point(kPulsanti, 1, "PULSANTE", "Estate");
        tasto2 = point(kPulsanti, 2, "PULSANTE", "Inverno");
        canale = point(QStringLiteral("FFFEFF"), 201, "VGW", "Fisso", {{"numero_filo", "201"}});
    }

    FunzionePid funzione(int numero) const {
        const int id = numero == 35 ? pid35 : numero == 36 ? pid36 : pid37;
        return {kPid, numero, QString::number(id), QStringLiteral("Clima")};
    }

    // A function with both points picked and the default curve sets.
    SalvataggioPid base(int numero) const {
        SalvataggioPid s;
        s.funzione = funzione(numero);
        s.lettura = sonda;
        s.impostazione = manopola;
        s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
        s.inverno = {QStringLiteral("132"), QStringLiteral("7"), QStringLiteral("08")};
        s.note = QStringLiteral("zona giorno");
        return s;
    }

    // Output entry `u` (USCITE_PID layout) driving output 1 of `modulo`.
    static void uscita(ListaTesti& l, int u, const QString& modulo, const QString& on, const QString& off) {
        l.set(u, 2, "Valvola " + modulo.left(4));
        l.set(u, 3, modulo + QStringLiteral("/1"));
        l.set(u, 4, QStringLiteral("1"));
        l.set(u, 5, on);
        l.set(u, 6, off);
        l.set(u, 7, QStringLiteral("000000001"));
        l.set(u, 8, QStringLiteral("00000000"));
        for (int k = 10; k <= 15; ++k) l.set(u, k, QStringLiteral("0"));
        l.set(u, 16, QStringLiteral("00000000"));
        l.set(u, 17, QStringLiteral("000"));
        l.set(u, 21, QStringLiteral("251"));
        l.set(0, 0, QString::number(u));
    }
    // Activator entry `a` (ATTIVATORI_ESTATE layout): point `numero` of the push-button module into `flag`.
    void attivatore(ListaTesti& l, int a, int numero, int flag) const {
        l.set(a, 3, kPid + QLatin1Char('/') + QString::number(flag));
        l.set(a, 4, QString::number(flag));
        l.set(a, 5, QStringLiteral("1"));
        l.set(a, 6, QStringLiteral("0"));
        l.set(a, 7, QStringLiteral("000000001"));
        l.set(a, 8, QStringLiteral("00000000"));
        for (int k = 10; k <= 15; ++k) l.set(a, k, QStringLiteral("0"));
        l.set(a, 16, QStringLiteral("00000000"));
        l.set(a, 17, QStringLiteral("000"));
        l.set(a, 22, kPulsanti + QLatin1Char('/') + QString::number(numero));
        l.set(a, 23, QStringLiteral("P"));
        l.set(a, 24, QString::number(numero == 1 ? tasto1 : tasto2));
        l.set(0, 0, QString::number(a));
    }

    QStringList links(const QString& cols = QStringLiteral("*")) const {
        return rows(QStringLiteral("Select %1 From associazioni Order by ID").arg(cols));
    }
    QStringList tabelle() const {
        return links() + rows(QStringLiteral("Select * From nick Order by ID")) +
               rows(QStringLiteral("Select * From attive Order by ID"));
    }
    // What marks say: the modules marked "Pg", in ID order.
    QStringList marcati() const {
        return rows(QStringLiteral("Select Codice From attive WHERE Modificato = 'Pg' Order by ID"));
    }
    void azzeraMarche() const {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
    }
    // A stored row as the builders give it, with its PROG mark.
    RigaLink salvata(int id) const {
        RigaLink r;
        const RigaLink vuota = climate::rigaAzzerata();
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE ID = ?"), {id});
        EXPECT_FALSE(rs->Eof()) << "no row " << id;
        if (rs->Eof()) return r;
        for (auto it = vuota.cbegin(); it != vuota.cend(); ++it) r.insert(it.key(), rs->Fields(it.key()));
        r.insert(QStringLiteral("PROG"), rs->Fields(QStringLiteral("PROG")));
        return r;
    }
    static void stessaRiga(RigaLink avuta, RigaLink attesa, const std::string& caso) {
        attesa.insert(QStringLiteral("PROG"), QStringLiteral("Pg"));
        for (auto it = attesa.cbegin(); it != attesa.cend(); ++it)
            EXPECT_EQ(avuta.value(it.key()), it.value()) << caso << ": column " << it.key().toStdString();
    }
    climate::PuntoComando puntoSonda() const {
        return {QString::number(sonda), kSonde, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("J")};
    }
    climate::PuntoComando puntoManopola() const {
        return {QString::number(manopola), kSonde, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("B")};
    }
    // Saves and expects success.
    void salva(const SalvataggioPid& s) {
        const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
        ASSERT_EQ(r.esito, EsitoPid::Salvato) << r.messaggio.toStdString();
    }
    // IDs of the rows into a point, or sent by one, in ID order.
    QStringList idVerso(const QString& rx) const {
        return rows(QStringLiteral("Select ID From associazioni WHERE identificativoRX = ? Order by ID"), {rx});
    }
    QStringList daEvento(const QString& tx) const {
        return rows(QStringLiteral("Select identificativoRX From associazioni WHERE identificativoTX = ? Order by ID"), {tx});
    }

    int pid35 = 0, pid36 = 0, pid37 = 0, sonda = 0, manopola = 0, tasto1 = 0, tasto2 = 0, canale = 0;
};

TEST_F(PidSave, ANewPid35IsStoredRowByRowInTheOrderTheLoadReadsIt) {
    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    uscita(s.uscite, 2, kRele2, QStringLiteral("180"), QStringLiteral("100"));
    uscita(s.uscite, 3, kRele3, QStringLiteral("160"), QStringLiteral("90"));
    attivatore(s.attivatoriEstate, 1, 1, 23);
    attivatore(s.attivatoriInverno, 1, 2, 24);
    salva(s);

    const FunzionePid f = funzione(35);
    ASSERT_EQ(links().size(), 9);
    stessaRiga(salvata(1), climate::rigaLettura(f, puntoSonda(), false, s.estate), "summer reading");
    stessaRiga(salvata(2), climate::rigaImpostazione(f, puntoSonda(), puntoManopola(), false, s.estate), "summer setting");
    stessaRiga(salvata(3), climate::rigaLettura(f, puntoSonda(), true, s.inverno), "winter reading");
    stessaRiga(salvata(4), climate::rigaImpostazione(f, puntoSonda(), puntoManopola(), true, s.inverno), "winter setting");
    for (int u = 1; u <= 3; ++u) stessaRiga(salvata(4 + u), climate::rigaUscita(f, s.uscite, u), "output " + std::to_string(u));
    stessaRiga(salvata(8), climate::rigaAttivatore(s.attivatoriEstate, 1), "summer activator");
    stessaRiga(salvata(9), climate::rigaAttivatore(s.attivatoriInverno, 1), "winter activator");
    EXPECT_EQ(salvata(9).value("IN_TX"), "2");

    // Every receiving module is marked; the notes are the function's.
    EXPECT_EQ(marcati(), (QStringList{kPid, kRele1, kRele2, kRele3}));
    EXPECT_EQ(rows(QStringLiteral("Select testo From nick WHERE ID = ?"), {pid35}), QStringList{"zona giorno"});

    // Read back as the window reads it: outputs in entry order, activators of both flags.
    links::LEGGI_COLLEGAMENTI_PID(climate::identificativoEvento(kPid, 35));
    EXPECT_EQ(links::USCITE_PID(0, 0), "3");
    for (int u = 1; u <= 3; ++u)
        for (int c : {3, 4, 5, 6, 7, 8, 17, 21}) EXPECT_EQ(links::USCITE_PID(u, c), s.uscite(u, c)) << u << "," << c;
    links::LEGGI_COLLEGAMENTI_PID2(kPid + QStringLiteral("/23"));
    links::LEGGI_COLLEGAMENTI_PID3(kPid + QStringLiteral("/24"));
    EXPECT_EQ(links::ATTIVATORI_ESTATE(1, 22), kPulsanti + QStringLiteral("/1"));
    EXPECT_EQ(links::ATTIVATORI_INVERNO(1, 22), kPulsanti + QStringLiteral("/2"));

    // Saved again unchanged: the same rows, new IDs, nothing doubled.
    const QStringList prima = links(QStringLiteral("identificativoRX, identificativoTX, IN_TX, on_, off_, Solo_se, vspe, SPEC_9"));
    salva(s);
    EXPECT_EQ(links(QStringLiteral("identificativoRX, identificativoTX, IN_TX, on_, off_, Solo_se, vspe, SPEC_9")), prima);
    EXPECT_EQ(rows(QStringLiteral("Select min(ID) From associazioni")), QStringList{"10"});
}

// The climate window saves beside a module editor open on another module: the shared module code
// and type that editor was handed are as they were, though the save writes rows into relay
// modules of another type.
TEST_F(PidSave, TheSaveGivesTheSharedModuleCodeAndTypeBack) {
    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    attivatore(s.attivatoriEstate, 1, 1, 23);
    store::MODULO_CORRENTE = QStringLiteral("00481E");
    store::TIPO_MODULO = QStringLiteral("1E");
    salva(s);
    ASSERT_FALSE(idVerso(kRele1 + QStringLiteral("/1")).isEmpty());
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("00481E"));
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("1E"));
}

TEST_F(PidSave, PidsAbove36WriteTheSummerSetOnlyAndNeverTouchFlag24) {
    const int estraneo = link(kPid + QStringLiteral("/24"), kPulsanti + QStringLiteral("/2"), {{"opzione", "P"}});
    SalvataggioPid s = base(37);
    attivatore(s.attivatoriEstate, 1, 1, 17);
    attivatore(s.attivatoriInverno, 1, 1, 24);  // read for every PID, never written for this one
    s.attivatoreInvernoDaEliminare = 1;
    salva(s);
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/37")).size(), 2);
    EXPECT_EQ(rows(QStringLiteral("Select Solo_se From associazioni WHERE identificativoRX = ? Order by ID"), {kPid + "/37"}),
              (QStringList{"000000000000000010000000", "00000000"}));
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/17")).size(), 1);
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/24")), QStringList{QString::number(estraneo)});
}

TEST_F(PidSave, RemovingOutputTwoOfThreeWritesOneAndThreeAndMarksTheModuleThatLostIt) {
    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    uscita(s.uscite, 2, kRele2, QStringLiteral("180"), QStringLiteral("100"));
    uscita(s.uscite, 3, kRele3, QStringLiteral("160"), QStringLiteral("90"));
    salva(s);
    azzeraMarche();
    // The window works on the list as read back.
    links::LEGGI_COLLEGAMENTI_PID(climate::identificativoEvento(kPid, 35));
    s.uscite = links::USCITE_PID;
    s.uscitaDaEliminare = 2;
    salva(s);
    EXPECT_EQ(daEvento(kPid + QStringLiteral("/159")), (QStringList{kRele1 + "/1", kRele3 + "/1"}));
    EXPECT_EQ(marcati(), (QStringList{kPid, kRele1, kRele2, kRele3}));
}

TEST_F(PidSave, OutputRowsGoByOwnershipAndCurvaClimaticaKeepsThemAll) {
    // PID 37 reads PID 35: the row PID 35's event sends into point 37 is PID 37's, not an output.
    salva(base(35));
    SalvataggioPid lettore = base(37);
    lettore.lettura = pid35;
    salva(lettore);
    const QStringList di37 = idVerso(kPid + QStringLiteral("/37"));
    ASSERT_EQ(di37.size(), 2);
    // Another sender's row into the same output stays too.
    const int altro = link(kRele1 + QStringLiteral("/1"), kPulsanti + QStringLiteral("/1"));

    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    uscita(s.uscite, 2, kRele2, QStringLiteral("180"), QStringLiteral("100"));
    salva(s);
    s.uscitaDaEliminare = 1;
    s.curvaClimatica = true;
    salva(s);
    EXPECT_EQ(daEvento(kPid + QStringLiteral("/159")), (QStringList{kPid + "/37", kRele1 + "/1", kRele2 + "/1"}));

    // Both removed as the window removes them: one at a time from the list read back.
    s.curvaClimatica = false;
    for (int giro = 0; giro < 2; ++giro) {
        s.uscite = climate::LEGGI_FUNZIONE_PID(funzione(35)).uscite;
        s.uscitaDaEliminare = 1;
        salva(s);
    }
    EXPECT_EQ(daEvento(kPid + QStringLiteral("/159")), QStringList{kPid + "/37"});
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/37")), di37);
    EXPECT_EQ(rows(QStringLiteral("Select count(*) From associazioni WHERE ID = ?"), {altro}), QStringList{"1"});
}

TEST_F(PidSave, TheOwnershipDeleteSparesRowsIntoCalculationPointsWhateverTheirSpelling) {
    const QString evento = kPid + QStringLiteral("/159");
    link(kRele1 + QStringLiteral("/1"), evento);
    link(kPid + QStringLiteral("/38"), evento, {{"OUT_RX", " 38"}});
    link(kPid + QStringLiteral("/42"), evento, {{"OUT_RX", "42.0"}});
    link(kRele2 + QStringLiteral("/1"), kPid + QStringLiteral("/159"), {{"OUT_RX", "43"}});
    link(kRele3 + QStringLiteral("/1"), kPid.toLower() + QStringLiteral("/159"));
    // The window lists the three outputs, and its whole delete takes them.
    const ListaTesti uscite = climate::LEGGI_FUNZIONE_PID(funzione(35)).uscite;
    EXPECT_EQ(uscite(0, 0), "3");
    ASSERT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), uscite, {}).esito, EsitoPid::Salvato);
    EXPECT_EQ(links(QStringLiteral("identificativoRX")), (QStringList{kPid + "/38", kPid + "/42"}));
    EXPECT_EQ(marcati(), (QStringList{kRele1, kRele2, kRele3}));
    ASSERT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), uscite, {}).esito, EsitoPid::Salvato);
    EXPECT_EQ(links(QStringLiteral("identificativoRX")), (QStringList{kPid + "/38", kPid + "/42"}));
}

TEST_F(PidSave, AnEmptySummerListLeavesTheFlagRowsAndStoredActivatorsComeBackAsStored) {
    const QString flag23 = kPid + QStringLiteral("/23");
    // A held push-button made in the link editor: IN_TX 8 above its point, columns no entry holds.
    link(flag23, kPulsanti + QStringLiteral("/1"),
         {{"IN_TX", "9"}, {"opzione", "T"}, {"modo_", "000000001"}, {"on_", "1"}, {"off_", "0"}, {"Solo_se", "00000000"},
          {"giorno", "000"}, {"settimana", "00000000"}, {"minuto", "7"}, {"dato13", "x"}, {"vspe", "3"},
          {"num_wizard", "12"}, {"opzione_wizard", "S"}, {"notee", QString::number(tasto1)}});
    link(flag23, kPulsanti + QStringLiteral("/2"),
         {{"IN_TX", "2"}, {"opzione", "P"}, {"modo_", "000000001"}, {"on_", "1"}, {"off_", "0"}, {"Solo_se", "00000000"},
          {"giorno", "000"}, {"settimana", "00000000"}, {"notee", QString::number(tasto2)}});
    const QStringList stored = rows(QStringLiteral("Select IN_TX, opzione, minuto, dato13, vspe, num_wizard, opzione_wizard "
                                                   "From associazioni WHERE ID = 1"));

    salva(base(35));  // a new function: no activators in the window
    EXPECT_EQ(idVerso(flag23), (QStringList{"1", "2"}));

    // Read, then saved with the second one removed: the first comes back with every column.
    links::LEGGI_COLLEGAMENTI_PID2(flag23);
    SalvataggioPid s = base(35);
    s.attivatoriEstate = links::ATTIVATORI_ESTATE;
    s.attivatoreEstateDaEliminare = 2;
    salva(s);
    ASSERT_EQ(idVerso(flag23).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("Select IN_TX, opzione, minuto, dato13, vspe, num_wizard, opzione_wizard "
                                  "From associazioni WHERE identificativoRX = ?"),
                   {flag23}),
              stored);
}

TEST_F(PidSave, RemovingOneRowOfAComparatorIntoTheFlagTakesItsPartner) {
    const QString flag23 = kPid + QStringLiteral("/23");
    link(flag23, kPulsanti + QStringLiteral("/1"), {{"opzione", "P"}, {"modo_", "000000001"}, {"giorno", "000"}});
    link(flag23, kSonde + QStringLiteral("/1"), {{"opzione", "J"}, {"modo_", "010000000"}, {"giorno", "004"}});
    link(flag23, kSonde + QStringLiteral("/2"), {{"opzione", "a"}, {"modo_", "01000000R"}, {"giorno", "003"}});
    links::LEGGI_COLLEGAMENTI_PID2(flag23);
    SalvataggioPid s = base(35);
    s.attivatoriEstate = links::ATTIVATORI_ESTATE;
    s.attivatoreEstateDaEliminare = 3;
    salva(s);
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX From associazioni WHERE identificativoRX = ?"), {flag23}),
              QStringList{kPulsanti + "/1"});
}

TEST_F(PidSave, BadInputIsRefusedBeforeAnythingIsWritten) {
    salva(base(35));
    const QStringList prima = tabelle();
    struct Caso {
        const char* nome;
        std::function<void(SalvataggioPid&)> cambia;
        EsitoPid esito;
    };
    const Caso casi[] = {
        {"no reading point", [](SalvataggioPid& s) { s.lettura = 0; }, EsitoPid::MancaPunto},
        {"no setting point", [](SalvataggioPid& s) { s.impostazione = 0; }, EsitoPid::MancaPunto},
        {"fixed value missing", [this](SalvataggioPid& s) { s.impostazione = canale; s.valoreFisso = "  "; }, EsitoPid::ValoreFissoMancante},
        {"fixed value 256", [this](SalvataggioPid& s) { s.impostazione = canale; s.valoreFisso = "256"; }, EsitoPid::ValoreFissoErrato},
        {"fixed value -1", [this](SalvataggioPid& s) { s.impostazione = canale; s.valoreFisso = "-1"; }, EsitoPid::ValoreFissoErrato},
        {"fixed value 2.5", [this](SalvataggioPid& s) { s.impostazione = canale; s.valoreFisso = "2.5"; }, EsitoPid::ValoreFissoErrato},
        {"fixed value 12abc", [this](SalvataggioPid& s) { s.impostazione = canale; s.valoreFisso = "12abc"; }, EsitoPid::ValoreFissoErrato},
        {"reading point gone", [](SalvataggioPid& s) { s.lettura = 999; }, EsitoPid::PuntoCancellato},
    };
    for (const Caso& c : casi) {
        SalvataggioPid s = base(35);
        s.note = QStringLiteral("cambiata");
        uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
        c.cambia(s);
        const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
        EXPECT_EQ(r.esito, c.esito) << c.nome;
        EXPECT_FALSE(r.messaggio.isEmpty()) << c.nome;
        EXPECT_EQ(tabelle(), prima) << c.nome;
    }
    // A point whose module was deleted stays as an emptied slot.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET codice = '00B1FF' WHERE ID = ?"), {manopola});
    const QStringList vuoto = tabelle();
    EXPECT_EQ(climate::SALVA_FUNZIONE_PID(base(35)).esito, EsitoPid::PuntoCancellato);
    EXPECT_EQ(tabelle(), vuoto);
}

TEST_F(PidSave, AFunctionItsModuleCannotReceiveIsRefusedWithTheStoresText) {
    // An older module takes output numbers up to 34 only: its calculation points cannot be sent rows.
    const QString vecchio = QStringLiteral("00A631");
    module(vecchio);
    const int punto = point(vecchio, 35, "CALCOLO_PID", "Vecchio");
    SalvataggioPid s = base(35);
    s.funzione = {vecchio, 35, QString::number(punto), QStringLiteral("Vecchio")};
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    const QStringList prima = tabelle();
    const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
    EXPECT_EQ(r.esito, EsitoPid::Rifiutato);
    EXPECT_TRUE(r.messaggio.contains(QStringLiteral("\"35\""))) << r.messaggio.toStdString();
    EXPECT_EQ(tabelle(), prima);
}

TEST_F(PidSave, AFixedValueGoesIntoTheGatewayChannelAndOnlyThere) {
    SalvataggioPid s = base(36);
    s.impostazione = canale;
    s.valoreFisso = QStringLiteral(" 21 ");
    salva(s);
    EXPECT_EQ(rows(QStringLiteral("Select Spec From nick WHERE ID = ?"), {canale}), QStringList{"21"});
    // The setting row of a gateway channel keeps its own number as IN_TX.
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX, IN_TX From associazioni WHERE modo_ = '01000000R' Order by ID")),
              (QStringList{"FFFEFF/201|201", "FFFEFF/201|201"}));
    // An ordinary point whose row ID is above 200 is no fixed value: nothing goes into its Spec.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET ID = 230 WHERE ID = ?"), {manopola});
    s.impostazione = 230;
    s.valoreFisso = QStringLiteral("44");
    salva(s);
    EXPECT_EQ(rows(QStringLiteral("Select coalesce(Spec, '') From nick WHERE ID = 230")), QStringList{""});
}

TEST_F(PidSave, AWriteThatFailsMidwayLeavesEveryTableAsItWas) {
    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    uscita(s.uscite, 2, kRele2, QStringLiteral("180"), QStringLiteral("100"));
    attivatore(s.attivatoriEstate, 1, 1, 23);
    attivatore(s.attivatoriEstate, 2, 2, 23);
    salva(s);
    azzeraMarche();
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("0ABC11/3");
    links::LINK_ON = QStringLiteral("77");
    store::MODULO_CORRENTE = QStringLiteral("0ABC11");
    const QStringList prima = tabelle();

    // Each write refused at a different step: a winter row, the second output, the second activator.
    const char* const trigger[] = {
        "NEW.Solo_se = '000000000000000000000001'",
        "NEW.identificativoRX = '00D111/1'",
        "NEW.identificativoTX = '00F114/2'",
    };
    s.note = QStringLiteral("nuova nota");
    s.uscitaDaEliminare = 1;
    for (const char* quando : trigger) {
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON associazioni WHEN %1 "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                       .arg(QLatin1String(quando)));
        const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
        EXPECT_EQ(r.esito, EsitoPid::Rifiutato) << quando;
        EXPECT_TRUE(r.messaggio.contains(QStringLiteral("disk full"))) << r.messaggio.toStdString();
        EXPECT_EQ(tabelle(), prima) << quando;
        store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    }
    // The link editor's record is as it was.
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, "0ABC11/3");
    EXPECT_EQ(links::LINK_ON, "77");
    EXPECT_EQ(store::MODULO_CORRENTE, "0ABC11");

    // The whole-function delete likewise.
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON associazioni WHEN "
                                              "OLD.identificativoRX = '00A175/23' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), s.uscite, s.attivatoriEstate).esito, EsitoPid::Rifiutato);
    EXPECT_EQ(tabelle(), prima);
}

TEST_F(PidSave, TheWholeFunctionDeleteKeepsFlag23WhileTheOtherPidOfThePairHasRows) {
    SalvataggioPid s = base(35);
    uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    attivatore(s.attivatoriEstate, 1, 1, 23);
    attivatore(s.attivatoriInverno, 1, 2, 24);
    salva(s);
    SalvataggioPid notte = base(36);
    uscita(notte.uscite, 1, kRele2, QStringLiteral("200"), QStringLiteral("120"));
    salva(notte);
    azzeraMarche();

    ASSERT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), s.uscite, s.attivatoriEstate).esito, EsitoPid::Salvato);
    EXPECT_TRUE(idVerso(kPid + QStringLiteral("/35")).isEmpty());
    EXPECT_TRUE(daEvento(kPid + QStringLiteral("/159")).isEmpty());
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/23")).size(), 1);
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/24")).size(), 1);
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/36")).size(), 4);
    EXPECT_EQ(daEvento(kPid + QStringLiteral("/160")), QStringList{kRele2 + "/1"});
    EXPECT_EQ(rows(QStringLiteral("Select coalesce(testo, '') From nick WHERE ID = ?"), {pid35}), QStringList{""});
    EXPECT_EQ(marcati(), (QStringList{kPid, kRele1}));

    // The last of the pair takes the rows into flag 23 with it (the window lists them for PID 36
    // too); those into flag 24 stay.
    ASSERT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(36), notte.uscite, s.attivatoriEstate).esito, EsitoPid::Salvato);
    EXPECT_TRUE(idVerso(kPid + QStringLiteral("/23")).isEmpty());
    EXPECT_EQ(idVerso(kPid + QStringLiteral("/24")).size(), 1);
    EXPECT_EQ(links().size(), 1);
}

} // namespace

namespace {

// The module editor deleted or renumbered a module while the window showed the function: the
// save writes nothing for a point that is gone, unless that output or activator is the one left
// out or the outputs are not written at all ("Curva climatica"). The summer activators come from
// the push-buttons and a gateway channel (a live code, though its type reads "FF"), the winter
// one from a second push-button module; each list is written only when it holds entries.
TEST_F(PidSave, AFunctionOrOutputWhosePointIsGoneIsNotWrittenUnlessItIsLeftOut) {
    const QString kPulsantiNotte = QStringLiteral("00F214");
    const struct {
        const char* caso;
        QString modulo;
        bool rinumerato;  // moved to another number instead of deleted
        int uscitaDaEliminare;
        bool curvaClimatica;
        int estateDaEliminare, invernoDaEliminare;
        EsitoPid atteso;
    } casi[] = {
        {"function's module deleted", kPid, false, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"output's module deleted", kRele2, false, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"output's module renumbered", kRele2, true, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"the gone output left out", kRele2, false, 2, false, 0, 0, EsitoPid::Salvato},
        {"outputs kept as stored", kRele2, false, 0, true, 0, 0, EsitoPid::Salvato},
        {"summer activator's module deleted", kPulsanti, false, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"summer activator's module renumbered", kPulsanti, true, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"the gone summer activator left out", kPulsanti, false, 0, false, 1, 0, EsitoPid::Salvato},
        {"winter activator's module deleted", kPulsantiNotte, false, 0, false, 0, 0, EsitoPid::ModuloCancellato},
        {"the gone winter activator left out", kPulsantiNotte, false, 0, false, 0, 1, EsitoPid::Salvato},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        TearDown();
        SetUp();
        module(kPulsantiNotte);
        const int notte = point(kPulsantiNotte, 1, "PULSANTE", "Notte");
        SalvataggioPid s = base(35);
        uscita(s.uscite, 1, kRele1, QStringLiteral("200"), QStringLiteral("120"));
        uscita(s.uscite, 2, kRele2, QStringLiteral("180"), QStringLiteral("100"));
        attivatore(s.attivatoriEstate, 1, 1, 23);
        attivatore(s.attivatoriEstate, 2, 2, 23);
        s.attivatoriEstate.set(2, 22, QStringLiteral("FFFEFF/201"));
        s.attivatoriEstate.set(2, 24, QString::number(canale));
        attivatore(s.attivatoriInverno, 1, 1, 24);
        s.attivatoriInverno.set(1, 22, kPulsantiNotte + QStringLiteral("/1"));
        s.attivatoriInverno.set(1, 24, QString::number(notte));
        salva(s);
        // As the window lists them after the save: each with its point's row ID.
        links::LEGGI_COLLEGAMENTI_PID2(kPid + QStringLiteral("/23"));
        links::LEGGI_COLLEGAMENTI_PID3(kPid + QStringLiteral("/24"));
        s.attivatoriEstate = links::ATTIVATORI_ESTATE;
        s.attivatoriInverno = links::ATTIVATORI_INVERNO;
        ASSERT_EQ(s.attivatoriEstate(1, 1), QString::number(tasto1));
        ASSERT_EQ(s.attivatoriInverno(1, 1), QString::number(notte));
        store::MODULO_CORRENTE = k.modulo;
        if (k.rinumerato)
            ASSERT_TRUE(store::SOSTITUSCI_MODULO(k.modulo, QStringLiteral("00D211")));
        else
            ASSERT_TRUE(store::CANCELLA_MODULO());
        const QStringList prima = tabelle();
        s.uscitaDaEliminare = k.uscitaDaEliminare;
        s.curvaClimatica = k.curvaClimatica;
        s.attivatoreEstateDaEliminare = k.estateDaEliminare;
        s.attivatoreInvernoDaEliminare = k.invernoDaEliminare;
        const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
        EXPECT_EQ(r.esito, k.atteso);
        if (k.atteso == EsitoPid::ModuloCancellato) {
            EXPECT_EQ(r.messaggio, store::TESTO_EXTRA(store::EXTRA_PID_MODULO_CANCELLATO));
            EXPECT_EQ(tabelle(), prima);
        } else if (!k.curvaClimatica) {
            // Nothing is written for a module that is gone, in any letter case.
            EXPECT_TRUE(rows(QStringLiteral("Select ID From associazioni WHERE substr(identificativoTX,1,6) = ? COLLATE NOCASE "
                                            "OR substr(identificativoRX,1,6) = ? COLLATE NOCASE"),
                             {k.modulo, k.modulo})
                            .isEmpty());
        }
    }
    // The whole delete of a function whose module is gone is refused likewise.
    EXPECT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), {}, {}).esito, EsitoPid::Salvato);
    store::MODULO_CORRENTE = kPid;
    ASSERT_TRUE(store::CANCELLA_MODULO());
    EXPECT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), {}, {}).esito, EsitoPid::ModuloCancellato);
}

} // namespace

namespace {

// Links the installer made in the link editor from the function's point (its event 00A175/159):
// a comparator into output 1 of kRele1 with the knob as level setter, a plain link into kRele2
// with a condition, a voice name and columns no output entry holds, and a link into a dimmer
// with its ramp. The window lists the plain link and the dimmer's as the function's outputs
// and never takes a comparator for one: whatever it saves or deletes, the comparator stays
// whole and the other two keep every column it does not edit.
class PidSaveRigheDellEditor : public PidSave {
protected:
    void SetUp() override {
        PidSave::SetUp();
        module(kDimmer);
        point(kDimmer, 9, "DIMMER", "Lampada");
    }
    void righeDellEditor() {
        // After whatever the save wrote.
        linkCount = rows(QStringLiteral("Select coalesce(max(ID), 0) From associazioni")).value(0).toInt();
        const QString evento = kPid + QStringLiteral("/159");
        const QString funzione = QString::number(pid35);
        primaComparatore = link(kRele1 + QStringLiteral("/1"), evento,
                                {{"IN_TX", "159"}, {"opzione", "A"}, {"modo_", "010000001"}, {"on_", "1"}, {"off_", "0"},
                                 {"giorno", "004"}, {"Solo_se", "00000000"}, {"settimana", "00000000"}, {"notee", funzione}});
        setter = link(kRele1 + QStringLiteral("/1"), kSonde + QStringLiteral("/2"),
                      {{"opzione", "a"}, {"modo_", "01000000R"}, {"on_", "0"}, {"off_", "1"}, {"giorno", "003"},
                       {"Solo_se", "00000000"}, {"settimana", "00000000"}, {"notee", QString::number(manopola)}});
        link(kRele2 + QStringLiteral("/1"), evento,
             {{"IN_TX", "159"}, {"opzione", "A"}, {"modo_", "000000011"}, {"on_", "140"}, {"off_", "120"},
              {"giorno", "001"}, {"Solo_se", "10200000"}, {"settimana", "00000000"}, {"ora", "251"}, {"minuto", "30"},
              {"dato13", "0101"}, {"selezione", "2"}, {"SPEC_9", "4"}, {"SPEC_10", "7"}, {"vspe", "12"}, {"vpart", "13"},
              {"notee", funzione}, {"NOME_VOCALE", "Valvola del giorno"}, {"num_wizard", "3"}, {"opzione_wizard", "S"}});
        link(kDimmer + QStringLiteral("/1"), evento,
             {{"IN_TX", "159"}, {"opzione", "A"}, {"modo_", "001000001"}, {"on_", "251"}, {"off_", "9"},
              {"giorno", "001"}, {"Solo_se", "00000000"}, {"settimana", "00000000"}, {"ora", "251"}, {"stgiu", "10"},
              {"stsu", "20"}, {"tgiu", "3"}, {"tsu", "4"}, {"modo_col", "00000010"}, {"vacc", "9"}, {"notee", funzione}});
    }
    // Every column of the rows into `rx` but the ID and the marks a rewrite renews.
    QStringList verso(const QString& rx) const {
        return rows(QStringLiteral("Select identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, on_, off_, "
                                   "tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, notee, Solo_se, "
                                   "minuto, ora, giorno, settimana, dato13, stgiu, stsu, tgiu, tsu, modo_col, vacc, vspe, "
                                   "vpart, VOC, NOME_VOCALE, num_wizard, opzione_wizard, selezione, SPEC_9, SPEC_10 "
                                   "From associazioni WHERE identificativoRX = ? Order by ID"),
                    {rx});
    }
    QStringList comparatore() const {
        return rows(QStringLiteral("Select * From associazioni WHERE ID IN (?, ?) Order by ID"), {primaComparatore, setter});
    }

    const QString kDimmer = QStringLiteral("00G168");
    int primaComparatore = 0, setter = 0;
};

TEST_F(PidSaveRigheDellEditor, TheSaveAndTheWholeDeleteTouchOnlyTheListedOutputsAndKeepEveryColumnTheyDoNotEdit) {
    const QString semplice = kRele2 + QStringLiteral("/1");
    const QString rampa = kDimmer + QStringLiteral("/1");
    const struct {
        const char* caso;
        bool salvataPrima;  // the function saved once before the link editor's rows were made
        std::function<void(SalvataggioPid&)> cambia;
        bool tuttaLaFunzione;  // the whole-function delete instead of the save
        QStringList restano;   // which of the plain link and the dimmer's stay
        const char* onSemplice;
    } casi[] = {
        {"the first save", false, {}, false, {semplice, rampa}, "140"},
        {"saved again after the link editor", true, {}, false, {semplice, rampa}, "140"},
        {"the plain link's ON moved in the window", false, [](SalvataggioPid& s) { s.uscite.set(1, 5, QStringLiteral("200")); },
         false, {semplice, rampa}, "200"},
        {"the plain link removed in the window", false, [](SalvataggioPid& s) { s.uscitaDaEliminare = 1; }, false, {rampa}, ""},
        {"a list that shows none of them", false, [](SalvataggioPid& s) { s.uscite = ListaTesti(); }, false,
         {semplice, rampa}, "140"},
        {"the whole function deleted", true, {}, true, {}, ""},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        TearDown();
        SetUp();
        if (k.salvataPrima) salva(base(35));
        righeDellEditor();
        const QStringList prima = comparatore();
        const QStringList righeSemplice = verso(semplice);
        const QStringList righeRampa = verso(rampa);
        ASSERT_EQ(righeSemplice.size(), 1);

        // The window lists both as outputs, never the comparator, also for a function never saved.
        const climate::FunzioneLetta l = climate::LEGGI_FUNZIONE_PID(funzione(35));
        EXPECT_EQ(l.uscite(0, 0), "2");
        EXPECT_EQ(l.uscite(1, 3), semplice);
        EXPECT_EQ(l.uscite(2, 3), rampa);
        EXPECT_EQ(l.livello, (std::vector<bool>{false, false, true}));

        if (k.tuttaLaFunzione) {
            ASSERT_EQ(climate::CANCELLA_FUNZIONE_PID(funzione(35), l.uscite, {}).esito, EsitoPid::Salvato);
        } else {
            SalvataggioPid s = base(35);
            s.uscite = l.uscite;
            if (k.cambia) k.cambia(s);
            salva(s);
        }
        EXPECT_EQ(comparatore(), prima);
        EXPECT_EQ(rows(QStringLiteral("Select identificativoTX From associazioni WHERE identificativoRX = ? Order by ID"),
                       {kRele1 + QStringLiteral("/1")}),
                  (QStringList{kPid + "/159", kSonde + "/2"}));
        if (k.restano.contains(semplice)) {
            QStringList attese = righeSemplice;
            attese[0].replace(QStringLiteral("|140|120|"), QStringLiteral("|%1|120|").arg(QLatin1String(k.onSemplice)));
            EXPECT_EQ(verso(semplice), attese);
        } else {
            EXPECT_TRUE(verso(semplice).isEmpty());
        }
        EXPECT_EQ(verso(rampa), k.restano.contains(rampa) ? righeRampa : QStringList());
    }
}

// What the window cannot write without halving a comparator or doubling a pair: an output
// added in the window on the point a comparator from the function's point drives. Nothing is
// written and the link is named; removing that output lets the save through.
TEST_F(PidSaveRigheDellEditor, AnOutputOnThePointOfAComparatorFromTheFunctionIsRefusedAndNamed) {
    righeDellEditor();
    const climate::FunzioneLetta l = climate::LEGGI_FUNZIONE_PID(funzione(35));
    SalvataggioPid s = base(35);
    s.uscite = l.uscite;
    uscita(s.uscite, 3, kRele1, QStringLiteral("200"), QStringLiteral("120"));
    const QStringList prima = tabelle();
    const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
    EXPECT_EQ(r.esito, EsitoPid::UscitaInComparatore);
    EXPECT_TRUE(r.messaggio.contains(kPid + QStringLiteral("/159 > ") + kRele1 + QStringLiteral("/1"))) << r.messaggio.toStdString();
    EXPECT_EQ(tabelle(), prima);

    s.uscitaDaEliminare = 3;
    salva(s);
    EXPECT_EQ(comparatore().size(), 2);
    EXPECT_EQ(verso(kRele1 + QStringLiteral("/1")).size(), 2);
}

} // namespace
