// Writes of the project while another program keeps a read lock on the file for longer than the
// busy wait: a write that cannot be stored says so, stores nothing, and leaves the next writes
// free to reach the file once the lock is gone.

#include "module_fixture.h"
#include "store/module_delete.h"
#include "store/preferences.h"
#include "store/texts_extra.h"

using namespace store;

namespace {

class LockedFile : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        addPoints(QStringLiteral("51010B"), 1, 1, 16, QStringLiteral("Luce"));
        addSettings(QStringLiteral("51010B"), 1);
        addLogic(QStringLiteral("51010B"), 1);
        SISTEMA_TABELLA_PREFERENZE();
        LEGGI_PREFERENZE();
    }
    void lock() {
        reader.OpenDatabase(file);
        reader.Execute(QStringLiteral("BEGIN"));
        reader.OpenRecordset(QStringLiteral("SELECT count(*) FROM nick"));
    }
    void unlock() { reader.Execute(QStringLiteral("COMMIT")); }
    // What the program itself reads now, through its own connection.
    QString seen(const QString& sql) {
        return DB_PROGETTO.OpenRecordset(sql)->Fields(0).toString();
    }
    platform::Database reader;
    testsupport::DialogRecorder dialogs;
};

TEST_F(LockedFile, AReplaceThatCannotBeStoredLeavesNothingOpenForTheWritesAfterIt) {
    lock();
    EXPECT_FALSE(SOSTITUSCI_MODULO(QStringLiteral("51010B"), QStringLiteral("5A0A0B")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().prompt.startsWith(TESTO_EXTRA(EXTRA_MODULO_NON_MODIFICATO)));
    EXPECT_EQ(seen(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '5A0A0B'")), "0")
        << "the program reads back a change it reported as not made";

    // The next write is not swallowed by a transaction left open: it fails as well, and says so.
    PREFERENZE_ARRAY[0][0] = QStringLiteral("Perso");
    EXPECT_THROW(SCRIVI_PREFERENZE(), platform::DbError);
    EXPECT_EQ(seen(QStringLiteral("SELECT parametro FROM preferenze WHERE ID = 1")), "");
    unlock();

    // With the file free, both writes go through and are in the file.
    dialogs.clear();
    EXPECT_TRUE(SOSTITUSCI_MODULO(QStringLiteral("51010B"), QStringLiteral("5A0A0B")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    PREFERENZE_ARRAY[0][0] = QStringLiteral("Salvato");
    SCRIVI_PREFERENZE();
    CHIUDI_DATABASE();
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '5A0A0B'")), "16");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM attive WHERE ID = 1")), "5A0A0B");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM logiche_HW WHERE ID = 1")), "5A0A0B");
    EXPECT_EQ(one(QStringLiteral("SELECT parametro FROM preferenze WHERE ID = 1")), "Salvato");
}

} // namespace
