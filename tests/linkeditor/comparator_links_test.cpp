// Comparators: the two rows a comparator is stored as, written, replaced, found again and
// deleted as one unit, and the setters and pairs that are refused with nothing written.

#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_state.h"
#include "links/analog_sources.h"
#include "links/link_fixture.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;
using linktest::PointRow;

// Module codes shared by the cases. kImpostatore holds both setter points (10 and 3) and the
// distant point 250, so one module code covers several setters.
const QString kRele = QStringLiteral("00A101");
const QString kMisura = QStringLiteral("00B112");
const QString kAltraMisura = QStringLiteral("00B212");
const QString kImpostatore = QStringLiteral("00C112");
// Columns read back by tabella(), ordered by ID. riga() builds each expected row in this same
// order, with the fields joined by '|'.
const char* const kColonne =
    "Select ID, identificativoRX, identificativoTX, IN_TX, opzione, modo_, on_, off_, giorno, notee, PROG "
    "From associazioni Order by ID";

// Project with one relay and its output 5 as the receiver of every comparator. It has two
// measuring points, setters on one module, a distant point and a gateway channel. The IDs returned
// by b.point are the numbers written into notee.
class Comparators : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        b.module(kRele, QStringLiteral("Relè"));
        b.point({kRele, "13", "RELE", "Luce", "", "5"});
        misura = b.point({kMisura, "2", "", "Sonda", "A"});
        altraMisura = b.point({kAltraMisura, "2", "", "Sonda 2", "A"});
        impostatore = b.point({kImpostatore, "10", "", "Manopola", "A", "2"});
        altroImpostatore = b.point({kImpostatore, "3", "", "Cursore", "A"});
        lontano = b.point({kImpostatore, "250", "", "Lontano", "A"});
        canale = b.point({QStringLiteral("FFFEFF"), "20", "", "Canale 12", "", "12"});
        // Clears every Modificato so the tests can show that a save or a delete marks the relay
        // module "Pg".
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    // The record as the editor leaves it for a comparator from `misura` to output 5 of the relay.
    void comparatore(int puntoMisura, const QString& codiceMisura, int setter) {
        // The editor's mode "000000003" comes back stored as "010000003" in the first row and
        // "01000000R" in the second.
        setLink(kRele, 5, codiceMisura, 2, QStringLiteral("000000003"));
        links::LINK_OPZIONE = QStringLiteral("A");
        // ID_TRASMITTENTE is the measuring point's ID and LINK_NOTEE_LETTO is the setter's. A
        // setter of 0 leaves LINK_NOTEE_LETTO empty, which SALVA_COMPARATORE treats as no setter
        // chosen.
        linkeditor::ID_TRASMITTENTE = QString::number(puntoMisura);
        links::LINK_NOTEE_LETTO = setter ? QString::number(setter) : QString();
    }
    QStringList tabella() const { return rows(QString::fromLatin1(kColonne)); }
    static QString riga(int id, const QString& tx, const QString& in, const char* opz, const char* modo, const char* on,
                        const char* off, const char* giorno, int notee) {
        // The receiver is always output 5 of the relay, and PROG is always "Pg". Every other
        // column comes from the case.
        return QStringList{QString::number(id), kRele + "/5", tx, in, opz, modo, on, off, giorno, QString::number(notee), "Pg"}.join('|');
    }

    linktest::ProjectBuilder b;
    int misura = 0, altraMisura = 0, impostatore = 0, altroImpostatore = 0, lontano = 0, canale = 0;
};

TEST_F(Comparators, TheTwoRowsAsLaidOut) {
    testsupport::DialogRecorder dialogs;
    struct Caso {
        const char* why;
        int setter;
        QString tx;
        const char* in;
    } casi[] = {
        {"a module point numbered 10 sends event 18", 0, kImpostatore + "/18", "18"},
        {"a gateway channel keeps its own number", 1, "FFFEFF/12", "12"},
    };
    for (const Caso& c : casi) {
        // Case 0 picks the module setter and case 1 picks the gateway channel. The gateway
        // channel's notee is its own ID, not the 1000000-offset source value.
        const int setter = c.setter == 0 ? impostatore : canale;
        // Emptying the table lets each case's pair get IDs 1 and 2.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        comparatore(misura, kMisura, setter);
        ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato) << c.why;
        // The first row holds the measuring pair with opzione "A", on 5, off 0, giorno 004 and
        // notee set to the measuring point. The second row holds the setter's pair with opzione
        // "a", on and off swapped, giorno 003 and notee set to the setter.
        EXPECT_EQ(tabella(), (QStringList{riga(1, kMisura + "/2", "2", "A", "010000003", "5", "0", "004", misura),
                                          riga(2, c.tx, c.in, "a", "01000000R", "0", "5", "003", setter)}))
            << c.why;
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, c.tx) << "the record holds the second row";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // A successful save marks the relay module "Pg".
    EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive WHERE Codice = ?"), {kRele}), QStringList{"Pg"});
}

TEST_F(Comparators, ChoosingThePairAgainFindsTheStoredSetter) {
    testsupport::DialogRecorder dialogs;
    comparatore(misura, kMisura, canale);
    ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);

    // The same pair is chosen again with no setter. LEGGI_ASSOCIAZIONE finds the stored first row,
    // whose notee is the measuring point. CARICA_IMPOSTATORE_COMPARATORE then reads the setter
    // from the partner row and puts it into LINK_NOTEE_LETTO.
    comparatore(misura, kMisura, 0);
    links::LEGGI_ASSOCIAZIONE();
    ASSERT_EQ(links::ESITO_LEGGI_LINK, QStringLiteral("ESISTE_GIA"));
    EXPECT_EQ(links::LINK_NOTEE_LETTO, QString::number(misura)) << "the first row names the measuring point";
    EXPECT_EQ(CARICA_IMPOSTATORE_COMPARATORE(), QString::number(canale));
    EXPECT_EQ(links::LINK_NOTEE_LETTO, QString::number(canale));

    // The source list: analog points by ID, free gateway channels by ID + 1000000.
    const links::Lista sorgenti{{"Sonda", misura}, {"Manopola", impostatore}, {"Canale 12", 1000000 + canale}};
    // The stored channel ID matches the list entry 1000000 + canale at index 2. An unknown or
    // empty value gives -1.
    EXPECT_EQ(INDICE_SORGENTE(sorgenti, links::LINK_NOTEE_LETTO), 2);
    EXPECT_EQ(INDICE_SORGENTE(sorgenti, QString::number(impostatore)), 1);
    EXPECT_EQ(INDICE_SORGENTE(sorgenti, QStringLiteral("999")), -1);
    EXPECT_EQ(INDICE_SORGENTE(sorgenti, QString()), -1);
    // The 1000000 offset is removed, so 1000007 gives "7". A plain 7 stays "7".
    EXPECT_EQ(NOTEE_DA_SORGENTE(1000007), QStringLiteral("7"));
    EXPECT_EQ(NOTEE_DA_SORGENTE(7), QStringLiteral("7"));

    // An ordinary link of a pair has no setter; its record keeps what it read.
    links::azzera_per_link();
    // An ordinary link is saved through AGGIUNGI_LINK without a comparator mode. Reading it back
    // finds no partner row, so no setter is loaded.
    setLink(kRele, 5, kImpostatore, 3);
    links::LINK_NOTEE = QString::number(altroImpostatore);
    QString w = "0", o = "0";
    links::AGGIUNGI_LINK(w, o);
    links::LEGGI_ASSOCIAZIONE();
    EXPECT_EQ(CARICA_IMPOSTATORE_COMPARATORE(), QString());
    EXPECT_EQ(links::LINK_NOTEE_LETTO, QString::number(altroImpostatore));
}

TEST_F(Comparators, RefusedSettersAndPairsWriteNothing) {
    store::ITALIANO();
    // A comparator from another measuring point whose setter is kMisura/2: that pair is its second row.
    {
        testsupport::DialogRecorder dialogs;
        comparatore(altraMisura, kAltraMisura, misura);
        ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    }
    // A deleted module's rows stay, emptied, under its number and "FF".
    const int cancellato = b.point({QStringLiteral("00D1FF"), "3", "", "", "A"});
    // Every refusal below must leave this table exactly as it is here.
    const QStringList prima = tabella();
    struct Caso {
        const char* why;
        QString notee;
        QString testo;
    } casi[] = {
        {"no setter chosen", {}, store::TESTOL[115]},
        {"a setter of no number", QStringLiteral("x"), store::TESTOL[115]},
        {"a setter whose point is gone", QStringLiteral("999"), store::TESTO_EXTRA(store::EXTRA_IMPOSTATORE_ASSENTE)},
        {"the measuring point as its own setter", QString::number(altraMisura), store::TESTO_EXTRA(store::EXTRA_IMPOSTATORE_UGUALE)},
    };
    for (const Caso& c : casi) {
        testsupport::DialogRecorder dialogs;
        // The record is built with no setter, and then notee is overwritten with the case's value.
        // The save must refuse it with a single dialog titled TESTOL[113].
        comparatore(altraMisura, kAltraMisura, 0);
        links::LINK_NOTEE_LETTO = c.notee;
        EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Rifiutato) << c.why;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.why;
        EXPECT_EQ(dialogs.messages().front().prompt, c.testo) << c.why;
        EXPECT_EQ(dialogs.messages().front().title, store::TESTOL[113]) << c.why;
        EXPECT_EQ(tabella(), prima) << c.why;
    }
    {
        testsupport::DialogRecorder dialogs;
        // misura already appears as the setter in altraMisura's comparator. Its pair is therefore
        // refused as a measuring pair, with TESTOL[116].
        comparatore(misura, kMisura, impostatore);
        EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Rifiutato) << "the measuring pair is a setter's pair";
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().front().prompt, store::TESTOL[116]);
        EXPECT_EQ(tabella(), prima);
    }
    {
        // A new pair whose setter's row is a deleted module's: its second row would name no module.
        testsupport::DialogRecorder dialogs;
        comparatore(altroImpostatore, kImpostatore, cancellato);
        EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Rifiutato) << "a setter whose module was deleted";
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The message names the setter's endpoint and the module code that is missing.
        EXPECT_EQ(dialogs.messages().front().prompt,
                  store::TESTO_EXTRA(store::EXTRA_ESTREMO_SENZA_MODULO).arg(QStringLiteral("00D1FF/3"), QStringLiteral("00D1FF")));
        EXPECT_EQ(tabella(), prima);
    }
}

TEST_F(Comparators, ReplacingHandlesBothRowsAfterTheQuestion) {
    store::ITALIANO();
    {
        testsupport::DialogRecorder dialogs;
        comparatore(misura, kMisura, impostatore);
        ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    }
    const QStringList prima = tabella();
    // The saved comparator is exactly its two rows.
    ASSERT_EQ(prima.size(), 2);

    struct Caso {
        const char* why;
        int setter;
        std::vector<int> risposte;
        EsitoComparatore esito;
        int domande;
    } casi[] = {
        {"No to the measuring pair", altroImpostatore, {platform::vbNo}, EsitoComparatore::Annullato, 1},
        {"the same setter again: one question, No", impostatore, {platform::vbNo}, EsitoComparatore::Annullato, 1},
    };
    for (const Caso& c : casi) {
        testsupport::DialogRecorder dialogs;
        // Answers are queued before the save, in the order the questions come.
        for (int r : c.risposte) dialogs.answerNext(r);
        comparatore(misura, kMisura, c.setter);
        EXPECT_EQ(SALVA_COMPARATORE(), c.esito) << c.why;
        EXPECT_EQ(dialogs.messages().size(), c.domande) << c.why;
        EXPECT_EQ(dialogs.messages().front().prompt, store::TESTOL[120]) << c.why;
        EXPECT_EQ(tabella(), prima) << c.why;
    }

    // Yes: the old pair goes, the new one takes the highest number + 1 and the one after it.
    testsupport::DialogRecorder dialogs;
    // With Yes both old rows are deleted, which leaves the table empty. The highest ID is then 0,
    // so the new pair gets IDs 1 and 2.
    dialogs.answerNext(platform::vbYes);
    comparatore(misura, kMisura, altroImpostatore);
    ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(tabella(), (QStringList{riga(1, kMisura + "/2", "2", "A", "010000003", "5", "0", "004", misura),
                                      riga(2, kImpostatore + "/3", "3", "a", "01000000R", "0", "5", "003", altroImpostatore)}));
}

TEST_F(Comparators, ASetterTakenFromAnotherComparatorTakesThatWholeComparator) {
    {
        testsupport::DialogRecorder dialogs;
        comparatore(altraMisura, kAltraMisura, impostatore);
        ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    }
    const QStringList prima = tabella();
    {
        testsupport::DialogRecorder dialogs;
        dialogs.answerNext(platform::vbNo);
        // impostatore is already the setter of altraMisura's comparator. Reusing it asks once, and
        // No must delete nothing.
        comparatore(misura, kMisura, impostatore);
        EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Annullato);
        EXPECT_EQ(dialogs.messages().size(), 1) << "asked, never deleted silently";
        EXPECT_EQ(tabella(), prima);
    }
    testsupport::DialogRecorder dialogs;
    dialogs.answerNext(platform::vbYes);
    comparatore(misura, kMisura, impostatore);
    EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    // With Yes, both rows of the other comparator are gone, and the new pair again takes IDs 1 and
    // 2.
    EXPECT_EQ(tabella(), (QStringList{riga(1, kMisura + "/2", "2", "A", "010000003", "5", "0", "004", misura),
                                      riga(2, kImpostatore + "/18", "18", "a", "01000000R", "0", "5", "003", impostatore)}))
        << "the other comparator's first row went with its second";
}

TEST_F(Comparators, AStoreRefusalOfTheSecondRowUndoesEverything) {
    {
        testsupport::DialogRecorder dialogs;
        comparatore(misura, kMisura, impostatore);
        ASSERT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Salvato);
    }
    const QStringList prima = tabella();
    testsupport::DialogRecorder dialogs;
    // Yes answers the replace question. The store then refuses the second row, which gives the
    // second dialog.
    dialogs.answerNext(platform::vbYes);
    // Point 250 sends event 258, which no byte of the relay's string holds.
    comparatore(misura, kMisura, lontano);
    EXPECT_EQ(SALVA_COMPARATORE(), EsitoComparatore::Rifiutato);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().back().prompt.contains(QStringLiteral("258"))) << dialogs.messages().back().prompt.toStdString();
    // The replacement is undone as a whole, so the old rows deleted after the Yes come back
    // unchanged.
    EXPECT_EQ(tabella(), prima) << "the replaced comparator is still there, whole";
}

TEST_F(Comparators, PartnersAndDeletion) {
    // Rows stored by hand: each case names which rows are partners.
    const QString rx = kRele + "/5";
    const QString altro = kRele + "/6";
    struct Riga {
        QString rx;
        const char* modo;
        const char* giorno;
    };
    // IDs follow the vector index plus one. Partners are decided by modo and giorno and by the
    // rows around each one, as the comments mark.
    const std::vector<Riga> righe = {
        {rx, "010000003", "004"},     // 1  first row of ...
        {rx, "01000000R", "003"},     // 2  ... this second row
        {rx, "000000001", "001"},     // 3  ordinary
        {rx, "01000000R", "003"},     // 4  a second layout after an ordinary row: a climate row
        {rx, "01000000U", "006"},     // 5  a climate reading row ...
        {rx, "01000000R", "003"},     // 6  ... and its setting row
        {rx, "010000003", "004"},     // 7  first layout, next row on another output
        {altro, "01000000R", "003"},  // 8
        {rx, "010000003", "004"},     // 9  first layout, last row
    };
    for (size_t i = 0; i < righe.size(); ++i)
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_, giorno) VALUES (?, ?, ?, ?, ?)"),
            {static_cast<int>(i + 1), righe[i].rx, QStringLiteral("00B112/%1").arg(i + 1), QString::fromLatin1(righe[i].modo),
             QString::fromLatin1(righe[i].giorno)});
    // 1 and 2 are partners, and so are 5 and 6. Row 4 follows an ordinary row, row 7's next row is
    // on another output, and row 9 is last, so none of them has a partner. ID 10 does not exist.
    const std::vector<std::optional<int>> attesi = {2, 1, {}, {}, 6, 5, {}, {}, {}, {} /* no row 10 */};
    for (size_t i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(PARTNER_COMPARATORE(static_cast<int>(i + 1)), attesi[i]) << "row " << i + 1;

    struct Caso {
        int id;
        QStringList rimaste;
    } casi[] = {
        {2, {"3", "4", "5", "6", "7", "8", "9"}},  // a second row takes its first row
        {6, {"3", "4", "7", "8", "9"}},            // a climate setting row takes its reading row
        {7, {"3", "4", "8", "9"}},                 // a first row without partner goes alone
        {42, {"3", "4", "8", "9"}},                // a link deleted meanwhile: nothing
    };
    // The cases run in sequence on the same table, so each expected list starts from what the
    // earlier deletions left. Deleting ID 42 changes nothing.
    for (const Caso& c : casi) {
        CANCELLA_LINK_O_COMPARATORE(c.id);
        EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni Order by ID")), c.rimaste) << "deleting " << c.id;
    }
    // Deleting also marks the relay module "Pg".
    EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive WHERE Codice = ?"), {kRele}), QStringList{"Pg"});
}

} // namespace
