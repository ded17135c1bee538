#pragma once
// The link editor's project with the home window shown, from which the tests open `Form9` as the
// installer does, and the small steps they drive it with.

#include "editor_fixture.h"
#include "linkeditor/form9.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/help.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QDir>
#include <QTest>

namespace editortest {

class FinestraEditor : public EditorData {
protected:
    void SetUp() override {
        EditorData::SetUp();
        home = platform::Load<shell::Form3>();
        home->show();
    }
    // The home window's icon opens the editor.
    linkeditor::Form9* apri() {
        QTest::mouseClick(home->control(QStringLiteral("Image7")), Qt::LeftButton);
        platform::waitMs(10);
        return platform::Loaded<linkeditor::Form9>();
    }
    // Picks entry `indice` of one of the window's lists, as a click on it does.
    static void scegli(linkeditor::Form9* f, const char* lista, int indice) {
        auto* c = f->control<QComboBox>(QLatin1String(lista));
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    // The entry of a point list whose text, blanks trimmed, is `testo`; -1 when none.
    static int voce(const links::CatalogoPunti& c, const QString& testo) {
        for (int i = 0; i < c.size(); ++i)
            if (c(1, i).trimmed() == testo) return i;
        return -1;
    }
    void comandoDaTesto(linkeditor::Form9* f, const QString& testo) {
        const int i = voce(links::PUNTI_TRASMITTENTI, testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        scegli(f, "Combo_COMANDI", i);
    }
    void utenteDaTesto(linkeditor::Form9* f, const QString& testo) {
        const int i = voce(links::PUNTI_UTILIZZATORI, testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        scegli(f, "Combo_UTILIZZATORI", i);
    }
    void comandoPunto(linkeditor::Form9* f, const QString& codeCampo) {
        const int i = comando(codeCampo);
        ASSERT_GE(i, 0) << codeCampo.toStdString();
        scegli(f, "Combo_COMANDI", i);
    }
    void utentePunto(linkeditor::Form9* f, const QString& codeCampo) {
        const int i = utilizzatore(codeCampo);
        ASSERT_GE(i, 0) << codeCampo.toStdString();
        scegli(f, "Combo_UTILIZZATORI", i);
    }
    // A click, then (when asked) a double click, on entry `riga` of a list of links.
    static void clic(linkeditor::Form9* f, const char* lista, int riga, bool doppio = false) {
        auto* l = f->control<QListWidget>(QLatin1String(lista));
        ASSERT_LT(riga, l->count()) << lista;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
        if (doppio) emit l->itemDoubleClicked(l->item(riga));
    }
    static QStringList testi(linkeditor::Form9* f, const char* lista) {
        QStringList t;
        auto* l = f->control<QListWidget>(QLatin1String(lista));
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    static void salva(linkeditor::Form9* f) { QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton); }
    // Clicks the ways offered, in order, until the comparator's is chosen; false when the pair
    // offers none.
    static bool viaComparatore(linkeditor::Form9* f) {
        for (int j = 1; j <= 9; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            if (linkeditor::MODO_SALVATAGGIO == QLatin1String("COMP")) return true;
        }
        return false;
    }
    // A click on the first way offered.
    static void primaVia(linkeditor::Form9* f) {
        for (int j = 1; j <= 9; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            return;
        }
        ADD_FAILURE() << "no way offered";
    }
    // The window's image, saved in the build folder.
    static void foto(QWidget* w, const char* nome) {
        const QString path = QDir::currentPath() + QLatin1Char('/') + QLatin1String(nome);
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }
    shell::Form3* home = nullptr;
};

// The same, with the popup the save shows for a pair not picked (one that waits to be closed)
// recorded in `popup` and closed.
class FinestraConPopup : public FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        shell::setPopupDriver([this](shell::HELP& h) {
            popup << shell::MESSAGGIO_POPUP.simplified();
            h.Unload();
        });
    }
    void TearDown() override {
        shell::setPopupDriver({});
        FinestraEditor::TearDown();
    }
    // Whether a way of commanding is offered.
    static bool viaOfferta(linkeditor::Form9* f) {
        for (int j = 1; j <= 9; ++j)
            if (f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j))->isVisible()) return true;
        return false;
    }
    QStringList popup;
};

} // namespace editortest
