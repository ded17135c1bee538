// The infrared windows unloaded while a handler waits on the box that says the code library can no
// longer be read (its table gone since the window opened it): the assignment window's lists and
// the learning window's; and on the box of the assignment window's emitter picked, when the
// project's rows it reads cannot be. Each handler leaves its window alone once the box is gone,
// and writes nothing.

#include "infrared/form_ir.h"
#include "infrared/form_sniffa.h"
#include "infrared/ir_library.h"
#include "ir_project_fixture.h"
#include "platform/database.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/left_alone.h"
#include "support/project_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class IrChiusaDuranteIlMessaggio : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        testsupport::openNewProject(QStringLiteral("Casa"));
        infrared::MARCA_SCELTA.clear();
        infrared::MODELLO_SCELTO.clear();
        infrared::EMETTITORE_CORRENTE.clear();
        irtest::creaLibreria({
            {1, "Nord", "CN20", "1", "Imposta t° risca", "22", "22 gradi"},
            {2, "Nord", "CN30", "2", "Imposta t° raffr", "251", "Acceso"},
        });
        irtest::modulo(900, QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    }
    void TearDown() override {
        infrared::CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }
    // The library's table goes, beside the window that holds the file open.
    static void libreriaIlleggibile() {
        platform::Database db;
        db.OpenDatabase(infrared::FILE_LIBRERIA());
        db.Execute(QStringLiteral("DROP TABLE ACQUISIZIONI"));
        db.Close();
    }
    static void scegli(QComboBox* combo, int voce) {
        combo->setFocus();
        combo->setCurrentIndex(voce - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    // The codes stored for the emitters can no longer be read.
    static void codiciIlleggibili() { store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE MESSAGGI_IR")); }
    // The emitter listed is no longer as the list shows it (renamed beside), and the list cannot
    // be read again whole: a module row past it fails to read (an integer overflow stands in for
    // a damaged row), while the emitter's own row still reads.
    static void emettitoreCambiatoEListaIlleggibile() {
        irtest::modulo(901, QStringLiteral("5A3D11"), QStringLiteral("Rotto"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Sala' WHERE ID = 900"));
        store::DB_PROGETTO.Execute(QStringLiteral("ALTER TABLE attive RENAME TO attive_righe"));
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE VIEW attive AS SELECT ID, Codice, CASE WHEN Codice = '5A3D11' "
                                                  "THEN abs(-9223372036854775807 - 1) ELSE nome END AS nome FROM attive_righe"));
    }
    // The assignment window on its list of emitters, none picked.
    static infrared::Form_IR* emettitori() {
        auto* f = platform::Load<infrared::Form_IR>();
        f->show();
        return f;
    }
    static void primoEmettitore(platform::Form* f) {
        auto* lista = f->control<QListWidget>(QStringLiteral("List_EMETTITORI"));
        ASSERT_EQ(lista->count(), 1);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    }
    static void clic(platform::Form* f, const char* nome) { QTest::mouseClick(f->control<QWidget>(QLatin1String(nome)), Qt::LeftButton); }
    static QComboBox* lista(platform::Form* f, const char* nome) { return f->control<QComboBox>(QLatin1String(nome)); }

    // The assignment window with the emitter picked and `passi` more steps of the add taken:
    // the brand list shown, a brand, a model.
    infrared::Form_IR* assegnazione(int passi) {
        auto* f = platform::Load<infrared::Form_IR>();
        f->show();
        auto* emettitori = f->control<QListWidget>(QStringLiteral("List_EMETTITORI"));
        EXPECT_EQ(emettitori->count(), 1);
        QTest::mouseClick(emettitori->viewport(), Qt::LeftButton, {}, emettitori->visualItemRect(emettitori->item(0)).center());
        if (passi >= 1) clic(f, "Command4");
        if (passi >= 2) scegli(lista(f, "Combo_MARCA"), 0);
        if (passi >= 3) scegli(lista(f, "Combo_MODELLO"), 0);
        return f;
    }
    // The learning window with `passi` of its lists picked: a brand, a model.
    infrared::Form_sniffa* apprendimento(int passi) {
        auto* f = platform::Load<infrared::Form_sniffa>();
        f->show();
        if (passi >= 1) scegli(lista(f, "Combo_MARCA"), 1);
        if (passi >= 2) scegli(lista(f, "Combo_MODELLO"), 1);
        return f;
    }

    testsupport::DialogRecorder dialogs;
};

TEST_F(IrChiusaDuranteIlMessaggio, TheHandlerLeavesItsWindowAlone) {
    const struct {
        const char* caso;
        std::function<platform::Form*()> apri;
        std::function<void(platform::Form*)> atto;
        std::function<void()> guasto = libreriaIlleggibile;
    } casi[] = {
        {"assignment: the brand list", [this] { return assegnazione(0); }, [](platform::Form* f) { clic(f, "Command4"); }},
        {"assignment: a brand picked", [this] { return assegnazione(1); }, [](platform::Form* f) { scegli(lista(f, "Combo_MARCA"), 0); }},
        {"assignment: a model picked", [this] { return assegnazione(2); }, [](platform::Form* f) { scegli(lista(f, "Combo_MODELLO"), 0); }},
        {"assignment: a function picked", [this] { return assegnazione(3); }, [](platform::Form* f) { scegli(lista(f, "Combo_TIPO"), 0); }},
        {"learning: a brand picked", [this] { return apprendimento(0); }, [](platform::Form* f) { scegli(lista(f, "Combo_MARCA"), 1); }},
        {"learning: a model picked", [this] { return apprendimento(1); }, [](platform::Form* f) { scegli(lista(f, "Combo_MODELLO"), 1); }},
        {"learning: the receiver test's stored codes", [this] { return apprendimento(2); }, [](platform::Form* f) { clic(f, "Command4"); }},
        {"assignment: an emitter picked whose codes cannot be read", emettitori, primoEmettitore, codiciIlleggibili},
        {"assignment: an emitter changed beside, the list read again", emettitori, primoEmettitore, emettitoreCambiatoEListaIlleggibile},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        platform::Form* f = c.apri();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        c.guasto();
        testsupport::expectLeftAloneAfterItsBox(dialogs, f, [&] { c.atto(f); }, 1, store::DB_PROGETTO.path());
        dialogs.clear();
    }
}

} // namespace
