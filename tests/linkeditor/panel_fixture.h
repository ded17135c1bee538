#pragma once
// The link editor's panels on their own, offscreen, with the shared state of a fresh editor:
// an empty link record, no points chosen, texts in Italian, no display zoom.

#include "conversions/conversions.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/widgets.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/texts.h"
#include "support/app_state.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace paneltest {

inline void azzeraEditor() {
    links::azzera_per_link();
    links::LINK_MODO = QStringLiteral("000000000");
    store::GENERAZIONE_PUNTO.clear();
    store::USC_PUNTO.clear();
    store::TIPO_MODULO.clear();
    store::MODULO_CORRENTE.clear();
    linkeditor::TIPOLOGIA_UTILIZZATORE.clear();
    linkeditor::TIPOLOGIA_TRASMITTENTE.clear();
    linkeditor::CODICE_UTILIZZATORE.clear();
    linkeditor::FAMIGLIA_OPZIONI = QStringLiteral("0");
    linkeditor::CONDIZIONI_SE_ATTIVE = 0;
    linkeditor::BLOCCO_TEMPI = false;
    conversions::MODO_TEMPI = QStringLiteral("NORMALE");
    shell::PERCENTUALE_ALTEZZA = 100;
    shell::PERCENTUALE_LARGHEZZA = 100;
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        azzeraEditor();
    }
    void TearDown() override {
        azzeraEditor();
        testsupport::resetRunState();
    }

    template <class T>
    static T* find(const QWidget* root, const QString& name) {
        T* w = root->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
        return w;
    }
    static QString tag(const QWidget* root, const char* button) {
        return find<QPushButton>(root, QLatin1String(button))->property("Tag").toString();
    }
    // Saves what a person would see into the build folder, for a look.
    static void screenshot(QWidget* w, const QString& name) {
        w->show();
        QDir().mkpath(QStringLiteral("screenshots"));
        EXPECT_TRUE(w->grab().save(QStringLiteral("screenshots/%1.png").arg(name))) << name.toStdString();
    }
};

} // namespace paneltest
