// Appending another project's infrared rows to the open project.

#include "infrared/ir_merge.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using infrared::IR_MERGE;
using infrared::RigaIr;

namespace {

// Each test runs against a newly opened project named "Casa".
class IrMerge : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    // IR_MERGE is a global, so it is emptied before the next test runs.
    void TearDown() override {
        IR_MERGE.clear();
        testsupport::resetRunState();
    }
    // A row as a merge reads it: ID `id`, RIF_DB `rif`, CODICE `codice`, SEQ24 "fine", the rest empty.
    static RigaIr riga(const QVariant& id, const QVariant& rif, const QString& codice) {
        RigaIr r;
        // Slots 1 to 34 start as empty strings, so columns the test leaves unset are written as ''
        // rather than NULL.
        for (size_t c = 1; c <= 34; ++c) r[c] = QString();
        r[1] = id;
        r[2] = rif;
        r[3] = codice;
        r[34] = QStringLiteral("fine");
        return r;
    }
    QStringList rows() {
        return testsupport::queryRows(file, QStringLiteral("SELECT ID, quote(RIF_DB), CODICE, quote(NAME1), SEQ24 FROM MESSAGGI_IR ORDER BY ID"));
    }
    QString file;
};

// Row 0, column 0 declares how many rows follow. Appended rows take IDs from the highest existing
// ID plus one (1 and 7 give 8 and 9), whatever IDs they carry. A declared count above the rows
// held writes only the rows held, and a count of 0 writes none.
TEST_F(IrMerge, RowsAreAppendedAfterTheHighestIdWithTheirOtherColumnsAsRead) {
    const struct {
        const char* name;
        QStringList existing;  // IDs already in the project
        QVariant declared;     // row 0, column 0
        std::vector<RigaIr> rows;
        QStringList expected;  // the appended rows
    } casi[] = {
        {"ids taken in the project", {"1", "7"}, 2,
         {riga(1, 40, QStringLiteral("TV")), riga(7, QVariant(), QStringLiteral("L'aria"))},
         {"8|40|TV|''|fine", "9|NULL|L'aria|''|fine"}},
        {"empty project", {}, QStringLiteral("2"), {riga(3, QStringLiteral("x1"), QStringLiteral("A")), riga(3, 5, QStringLiteral("B"))},
         {"1|'x1'|A|''|fine", "2|5|B|''|fine"}},
        {"more rows declared than held", {}, 10, {riga(1, 1, QStringLiteral("A"))}, {"1|1|A|''|fine"}},
        {"none declared", {"4"}, 0, {riga(1, 1, QStringLiteral("A"))}, {}},
        {"nothing held", {"4"}, QVariant(), {}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM MESSAGGI_IR"));
        for (const QString& id : c.existing)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE) VALUES (?, 'QUI')"), {id.toInt()});
        IR_MERGE.assign(1, RigaIr{});
        IR_MERGE[0][0] = c.declared;
        IR_MERGE.insert(IR_MERGE.end(), c.rows.begin(), c.rows.end());
        // An invalid declared value stands for an empty merge list.
        if (!c.declared.isValid()) IR_MERGE.clear();
        infrared::INCOLLA_IR();
        QStringList expected;
        // Pre-existing rows were inserted with only ID and CODICE, so RIF_DB and NAME1 read NULL
        // and SEQ24 reads empty.
        for (const QString& id : c.existing) expected << id + QStringLiteral("|NULL|QUI|NULL|");
        expected << c.expected;
        EXPECT_EQ(rows(), expected);
    }
}

TEST_F(IrMerge, AFailedAppendWritesNoneOfTheRows) {
    // The trigger aborts only on the third row, CODICE 'C'.
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON MESSAGGI_IR WHEN NEW.CODICE = 'C' BEGIN "
                                              "SELECT RAISE(ABORT, 'disco pieno'); END"));
    IR_MERGE = {RigaIr{}, riga(1, 1, QStringLiteral("A")), riga(2, 2, QStringLiteral("B")), riga(3, 3, QStringLiteral("C"))};
    IR_MERGE[0][0] = 3;
    EXPECT_THROW(infrared::INCOLLA_IR(), platform::DbError);
    // The throw leaves the first two rows unwritten as well: the append is all or nothing.
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
