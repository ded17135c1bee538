// A comparator whose write the database refuses half-way: neither row stays, the installer is
// told, and the save reports no success.

#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_state.h"
#include "links/link_fixture.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;

class ComparatorWriteFailure : public linktest::LinkProject {};

TEST_F(ComparatorWriteFailure, ASecondRowRefusedByTheDatabaseLeavesNothingAndSaysSo) {
    linktest::ProjectBuilder b;
    const QString rele = QStringLiteral("00A101"), sonda = QStringLiteral("00B112"), manopola = QStringLiteral("00C112");
    b.module(rele, QStringLiteral("Relè"));
    b.point({rele, "13", "RELE", "Luce", "", "5"});
    const int misura = b.point({sonda, "2", "", "Sonda", "A"});
    const int setter = b.point({manopola, "10", "", "Manopola", "A", "2"});
    // The level-setter row is the second insert: the database refuses it after the first went in.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "CREATE TRIGGER rifiuta_seconda BEFORE INSERT ON associazioni WHEN NEW.giorno = '003' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    testsupport::DialogRecorder dialogs;
    setLink(rele, 5, sonda, 2, QStringLiteral("000000003"));
    links::LINK_OPZIONE = QStringLiteral("A");
    linkeditor::ID_TRASMITTENTE = QString::number(misura);
    links::LINK_NOTEE_LETTO = QString::number(setter);
    EsitoComparatore esito = EsitoComparatore::Salvato;
    EXPECT_NO_THROW(esito = SALVA_COMPARATORE());
    EXPECT_EQ(esito, EsitoComparatore::Rifiutato);
    EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni")), QStringList{}) << "no half comparator";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_LINK_NON_SALVATO)));
}

} // namespace
