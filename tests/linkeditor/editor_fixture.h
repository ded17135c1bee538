#pragma once
// A real project with the modules the link editor's main road needs, opened as the program
// opens it, and the editor's controller on it with a view that records what it is asked.

#include "../links/link_fixture.h"
#include "linkeditor/editor_controller.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "links/point_catalogues.h"
#include "shell/screen.h"
#include "store/point_queries.h"
#include "support/dialog_recorder.h"

#include <QStringList>

namespace editortest {

struct VistaRegistrata : linkeditor::VistaEditor {
    void attendi(int ms) override { attese << ms; if (durante) durante(); }
    void avvisoMancante(const QString& m, int s, int a, int i) override { avvisi << QStringLiteral("%1|%2|%3|%4").arg(m).arg(s).arg(a).arg(i); }
    void conferma() override { ++conferme; }
    QList<int> attese;
    QStringList avvisi;
    int conferme = 0;
    std::function<void()> durante;
};

// Codes of the fixture's modules.
inline const QString kIngressi = QStringLiteral("0A0111");  // older relay module with inputs
inline const QString kRele = QStringLiteral("0B0211");      // older relay module
inline const QString kReleNuovo = QStringLiteral("0C0371"); // newer relay module
inline const QString kDimmer = QStringLiteral("0D0468");    // newer dimmer module
inline const QString kRgb = QStringLiteral("0E0517");       // RGB outputs
inline const QString kMessaggi = QStringLiteral("0F061E");  // message module

// The project alone.
class EditorData : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        shell::PERCENTUALE_LARGHEZZA = 100;
        shell::PERCENTUALE_ALTEZZA = 100;
        store::DB_PROGETTO.Transaction([this] { build(); });
    }

    void build() {
        auto& b = project;
        const QString in = QStringLiteral("INPUT");
        b.module(kIngressi, QStringLiteral("Ingressi"));
        b.point({kIngressi, "1", in, "Pulsante ingresso", "P"});
        b.point({kIngressi, "2", in, "Interruttore scala", "I"});
        b.point({kIngressi, "3", in, "Sonda luce", "A"});
        b.point({kIngressi, "4", in, "Bistabile", "b"});
        b.module(kRele, QStringLiteral("Rele"));
        b.point({kRele, "9", "RELE", "Luce sala", {}, "1"});
        b.point({kRele, "10", "SPIA", "Spia sala", {}, "2"});
        b.point({kRele, "11", "RELEF", "Flag sala", {}, "3"});
        b.module(kReleNuovo, QStringLiteral("Nuovo"));
        b.point({kReleNuovo, "9", "RELE", "Luce cucina", {}, "1", "N"});
        b.point({kReleNuovo, "10", "RELEFn", "Forno", {}, "2", "N"});
        b.module(kDimmer, QStringLiteral("Dimmer"));
        b.point({kDimmer, "9", "DIMMER_N", "Dimmer camera", {}, "1", "N"});
        b.module(kRgb, QStringLiteral("Colori"));
        b.point({kRgb, "9", "RGB", "Rosso", {}, "1"});
        b.point({kRgb, "10", "RGB", "Verde", {}, "2"});
        b.point({kRgb, "11", "RGB", "Blu", {}, "3"});
        b.point({kRgb, "12", "RGB", "Solo", {}, "4"});
        b.module(kMessaggi, QStringLiteral("Messaggi"));
        b.point({kMessaggi, "1", "MESSAGGIO", "Allarme", {}, "1"});
    }

    // The entry of a list whose row is the point `codeCampo`.
    static int voce(const links::CatalogoPunti& c, const QString& pointId) {
        for (int i = 0; i < c.size(); ++i)
            if (c(0, i) == pointId) return i;
        return -1;
    }
    int comando(const QString& codeCampo) const { return voce(links::PUNTI_TRASMITTENTI, project.pointId(codeCampo)); }
    int utilizzatore(const QString& codeCampo) const { return voce(links::PUNTI_UTILIZZATORI, project.pointId(codeCampo)); }
    QStringList links(const QString& cols = QStringLiteral("*")) const {
        return rows(QStringLiteral("Select %1 From associazioni Order by ID").arg(cols));
    }

    linktest::ProjectBuilder project;
    testsupport::DialogRecorder dialoghi;
};

// The project with the editor's controller on it, lists filled.
class EditorProject : public EditorData {
protected:
    void SetUp() override {
        EditorData::SetUp();
        editor.carica();
        editor.CARICA_COMBO();
    }
    // Chooses both points as the installer does: command point first.
    void coppia(const QString& tx, const QString& rx) {
        const int c = comando(tx);
        const int u = utilizzatore(rx);
        ASSERT_GE(c, 0) << tx.toStdString();
        ASSERT_GE(u, 0) << rx.toStdString();
        editor.Combo_COMANDI_Click(c);
        editor.Combo_UTILIZZATORI_Click(u);
    }
    VistaRegistrata vista;
    linkeditor::ControlloreEditor editor{&vista};
};

} // namespace editortest
