// The rows behind the climate window's list entries, read with the list and read again at a pick
// or a save: the entry stands for the same point only while its row holds the module, point, name
// and kind it was read with. A module code spelt in other letters and a number written otherwise
// are the same point; any other change of those columns is a change, a change of kind with the
// name kept too.

#include "climate/pid_voci.h"
#include "links/data_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PidVoci : public linktest::DataProject {};

TEST_F(PidVoci, AnEntryStandsForItsRowOnlyWhileTheRowIsTheSamePoint) {
    const auto cambia = [](int id, const char* colonna, const QVariant& valore) {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET %1 = ? WHERE ID = ?").arg(QLatin1String(colonna)),
                                   {valore, static_cast<qint64>(id)});
    };
    const struct {
        const char* caso;
        std::function<void(int id, const QString& codice)> accanto;  // none: nothing changed
        bool stessa;
    } casi[] = {
        {"nothing changed", {}, true},
        {"its module code spelt in the other letter case",
         [&](int id, const QString& codice) {
             cambia(id, "codice", codice == codice.toUpper() ? codice.toLower() : codice.toUpper());
         },
         true},
        {"its numbers written with a leading zero",
         [&](int id, const QString&) {
             cambia(id, "numero_filo", QStringLiteral("01"));
             cambia(id, "campo", QStringLiteral("01"));
         },
         true},
        {"renamed", [&](int id, const QString&) { cambia(id, "nick", QStringLiteral("Sonda bagno")); }, false},
        {"another type, the name kept", [&](int id, const QString&) { cambia(id, "tipologia", QStringLiteral("CALCOLO_PID")); }, false},
        {"another input letter, the name kept", [&](int id, const QString&) { cambia(id, "Ing", QStringLiteral("J")); }, false},
        {"another generation, the name kept", [&](int id, const QString&) { cambia(id, "Ris", QStringLiteral("N")); }, false},
        {"another module", [&](int id, const QString&) { cambia(id, "codice", QStringLiteral("00E152")); }, false},
        {"another point number", [&](int id, const QString&) { cambia(id, "numero_filo", QStringLiteral("2")); }, false},
        {"another field", [&](int id, const QString&) { cambia(id, "campo", QStringLiteral("2")); }, false},
        {"its row deleted",
         [](int id, const QString&) {
             store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE ID = ?"), {static_cast<qint64>(id)});
         },
         false},
    };
    // The list read the module as the file spelt it then: in capitals, or in small letters.
    for (const QString& codice : {QStringLiteral("00D152"), QStringLiteral("00d152")}) {
        for (const auto& k : casi) {
            SCOPED_TRACE(codice.toStdString() + ": " + k.caso);
            SetUp();
            const int sonda = point(codice, 1, "INPUT", "Sonda soggiorno", {{"Ing", "U"}, {"Ris", ""}});
            const int altra = point(QStringLiteral("00E152"), 1, "INPUT", "Sonda cucina", {{"Ing", "U"}});
            climate::VociLette voci;
            voci.leggi({sonda, altra, 999});
            ASSERT_NE(voci.riga(sonda), nullptr);
            EXPECT_EQ(voci.riga(999), nullptr) << "an ID with no row";
            if (k.accanto) k.accanto(sonda, codice);
            const std::optional<climate::RigaVoce> ora = voci.ancoraComeLetta(sonda);
            EXPECT_EQ(ora.has_value(), k.stessa);
            if (ora) {
                EXPECT_EQ(ora->codice, codice) << "the row as the list read it";
            }
            EXPECT_TRUE(voci.ancoraComeLetta(altra).has_value()) << "another entry's row left alone";
            EXPECT_FALSE(voci.ancoraComeLetta(sonda + 1000).has_value()) << "an entry the list did not hold";
        }
    }
}

} // namespace
