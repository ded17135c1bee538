// The effect editor as the link editor opens it: modal, showing the colour-channel values, and
// leaving them as they were when it closes.

#include "lighting/avanzate.h"
#include "links/link_record.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using lighting::AVANZATE;

class EffectEditor : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    void TearDown() override { testsupport::resetRunState(); }
};

TEST_F(EffectEditor, ModalAndKeepsTheChannelLists) {
    struct Caso {
        const char* why;
        void (*lingua)();
        void (*chiudi)(AVANZATE*);
    } casi[] = {
        {"closed with its button, in Italian", store::ITALIANO,
         [](AVANZATE* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton); }},
        {"closed from the window system, in French", store::FRANCESE, [](AVANZATE* w) { w->close(); }},
    };
    for (const Caso& c : casi) {
        c.lingua();
        links::CANALE_RGB_1 = {"10", "20", "30", "40", "50", "60", "70", "", "000110001", "01000001"};
        links::CANALE_RGB_2 = {"1", "2", "3", "4", "5", "6", "7"};
        links::CANALE_RGB_3 = {};
        const links::CanaleRgb prima1 = links::CANALE_RGB_1, prima2 = links::CANALE_RGB_2, prima3 = links::CANALE_RGB_3;
        QPointer<AVANZATE> mostrata;
        bool modale = false;
        QString testo, valori;
        QTimer::singleShot(0, [&] {
            AVANZATE* w = platform::Loaded<AVANZATE>();
            ASSERT_NE(w, nullptr);
            mostrata = w;
            modale = w->isVisible() && w->windowModality() == Qt::ApplicationModal;
            testo = w->control<QLabel>(QStringLiteral("Label1"))->text();
            valori = w->control<QLabel>(QStringLiteral("Label2"))->text();
            c.chiudi(w);
        });
        // Never left waiting, whatever happens above.
        QTimer guardia;
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, [] {
            ADD_FAILURE() << "the effect editor did not close";
            platform::Unload<AVANZATE>();
        });
        guardia.start(10000);
        lighting::MOSTRA_AVANZATE();
        guardia.stop();
        EXPECT_TRUE(modale) << c.why;
        EXPECT_EQ(testo, store::TESTO_EXTRA(store::EXTRA_EFFETTI_ASSENTE)) << c.why;
        EXPECT_TRUE(valori.contains(QStringLiteral("vacc=40"))) << valori.toStdString();
        EXPECT_EQ(platform::Loaded<AVANZATE>(), nullptr) << c.why;
        EXPECT_EQ(links::CANALE_RGB_1, prima1) << c.why;
        EXPECT_EQ(links::CANALE_RGB_2, prima2) << c.why;
        EXPECT_EQ(links::CANALE_RGB_3, prima3) << c.why;
    }
}

} // namespace
