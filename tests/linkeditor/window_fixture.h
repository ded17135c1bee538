#pragma once
// The link editor's project with the home window shown, from which the tests open `Form9` as the
// installer does, and the small steps they drive it with.

#include "editor_fixture.h"
#include "linkeditor/form9.h"
#include "platform/waits.h"
#include "shell/form3.h"

#include <QComboBox>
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
    // The window's image, saved in the build folder.
    static void foto(QWidget* w, const char* nome) {
        const QString path = QDir::currentPath() + QLatin1Char('/') + QLatin1String(nome);
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }
    shell::Form3* home = nullptr;
};

} // namespace editortest
