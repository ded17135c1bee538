#pragma once
// The installer's roads from the home window that the editors' tests take beside an open editor:
// a module code typed into the entry panel, the link editor opened from its icon and a receiving
// point picked in its list. Real clicks and keys, as the installer gives them.

#include "buslink/frame.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "support/app_state.h"
#include "support/keys.h"
#include "support/steps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// The entry panel opened and its code rubbed out and typed anew, one key at a time.
inline void typeModule(shell::Form3* home, const QString& codice) {
    QWidget* icona = home ? home->findChild<QWidget*>(QStringLiteral("Image3")) : nullptr;
    auto* box = home ? home->findChild<QLineEdit*>(QStringLiteral("Text3")) : nullptr;
    ASSERT_NE(icona, nullptr);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(icona, Qt::LeftButton);
    while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, codice);
}

// The link editor opened from its home icon; null when it did not load.
inline linkeditor::Form9* linkEditorFromHome(shell::Form3* home) {
    QWidget* icona = home ? home->findChild<QWidget*>(QStringLiteral("Image7")) : nullptr;
    EXPECT_NE(icona, nullptr);
    if (!icona) return nullptr;
    QTest::mouseClick(icona, Qt::LeftButton);
    platform::waitMs(10);
    return platform::Loaded<linkeditor::Form9>();
}

// A receiving point of module `codice` picked in the link editor's list, as a click does.
inline void pickReceiver(linkeditor::Form9* f, const QString& codice) {
    ASSERT_NE(f, nullptr);
    const links::CatalogoPunti& c = links::PUNTI_UTILIZZATORI;
    int indice = -1;
    for (int i = 0; i < c.size() && indice < 0; ++i)
        if (c(6, i) == codice) indice = i;
    ASSERT_GE(indice, 0) << codice.toStdString();
    auto* combo = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// The entry of the point with row ID `id` picked in the link editor's list `lista` (its
// catalogue `catalogo`), as a click on it does.
inline void pickPoint(linkeditor::Form9* f, const char* lista, const links::CatalogoPunti& catalogo, const QString& id) {
    ASSERT_NE(f, nullptr);
    int voce = -1;
    for (int i = 0; i < catalogo.size() && voce < 0; ++i)
        if (catalogo(0, i) == id) voce = i;
    ASSERT_GE(voce, 0) << lista;
    auto* c = f->control<QComboBox>(QLatin1String(lista));
    c->setCurrentIndex(voce);
    emit c->activated(voce);
}

// The editor of module `codice` opened from the entry panel (a module numbered past 50 typed with
// its check code), and `lavoro` done in another window
// while it shows (an event of its own, as the home window waits for the editor); the editor is
// then left without a save, so that the wait ends; `rimasto`, when given, tells whether it was
// still open once `lavoro` was done (its write refused). False when no editor showed.
inline bool besideAnOpenEditor(shell::Form3* home, const QString& codice, const std::function<void()>& lavoro,
                               bool* rimasto = nullptr) {
    const auto editore = []() -> platform::Form* {
        if (auto* m = platform::Loaded<moduleeditor::MODULI>()) return m;
        return platform::Loaded<moduleeditor::Form11>();
    };
    bool fatto = false;
    Passi passi;
    passi.quando([&] { return editore() && editore()->isVisible(); },
                 [&] {
                     QTimer::singleShot(0, [&] {
                         lavoro();
                         fatto = true;
                     });
                 })
        .quando([&] { return fatto; },
                [&] {
                    processEvents();
                    if (platform::Form* ed = editore()) {
                        if (rimasto) *rimasto = true;
                        ed->Unload();
                    }
                });
    const int numero = codice.left(4).toInt(nullptr, 16);
    const bool controllo = numero > 0x50 && numero < 0x8000;
    typeModule(home, controllo ? codice + buslink::CODICE_CONTROLLO_SERIALE(codice) : codice);
    const bool finito = platform::waitUntil(30000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; });
    processEvents();
    return finito && fatto;
}

} // namespace testsupport
