// The seven preset effects of the effect editor, each chosen with the keyboard in a fresh editor
// on an RGB output: every box of the three channel rows and both ticks it sets, against the
// presets' own table (three rows of ten fields per preset), then what OK stores.

#include "lighting/avanzate.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using lighting::AVANZATE;

namespace {

// A preset as the table gives it: its name and one row per colour channel, "START rise-time
// rise-step MAX fall-time fall-step MIN OFF LOOP fast-off".
struct Preset {
    const char* nome;
    const char* righe[3];
};
const Preset kPreset[7] = {
    {"Strobo veloce",
     {"000 001 255 255 010 255 000 000 0si 0no", "000 001 255 255 010 255 000 000 0si 0no", "000 001 255 255 010 255 000 000 0si 0no"}},
    {"Strobo lenta",
     {"000 001 255 255 030 255 000 000 0si 0no", "000 001 255 255 030 255 000 000 0si 0no", "000 001 255 255 030 255 000 000 0si 0no"}},
    {"Psyco",
     {"000 001 255 255 020 255 000 000 0si 0no", "000 001 255 255 040 255 000 000 0si 0no", "000 001 255 255 120 255 000 000 0si 0no"}},
    {"Strobo colori",
     {"000 170 010 255 079 007 040 000 0si 0no", "000 063 010 255 057 022 040 000 0si 0no", "000 140 010 255 200 041 040 000 0si 0no"}},
    {"Dissolvenza lenta",
     {"000 045 001 255 030 001 001 000 0si 0si", "000 080 001 255 045 001 001 000 0si 0si", "000 021 001 255 010 001 001 000 0si 0si"}},
    {"Dissolvenza media",
     {"000 025 001 255 030 001 001 000 0si 0si", "000 030 001 255 045 001 001 000 0si 0si", "000 011 001 255 010 001 001 000 0si 0si"}},
    {"Dissolvenza veloce",
     {"000 005 001 255 003 001 001 000 0si 0si", "000 008 001 255 005 001 001 000 0si 0si", "000 003 001 255 010 001 001 000 0si 0si"}},
};

QStringList campi(const char* riga) { return QString::fromLatin1(riga).split(QLatin1Char(' ')); }

class EffectPresets : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RGB");
        linkeditor::TIPO_OPZIONE_LINK = 3;
        links::LINK_OUT_RX = QStringLiteral("1");
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/1");
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        testsupport::resetRunState();
    }
    static void clicca(QWidget* x) { QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(6, x->height() / 2)); }
    testsupport::DialogRecorder dialogs;
};

TEST_F(EffectPresets, EachPresetFillsEveryBoxAndTickOfItsTableAndOkStoresThem) {
    for (int n = 1; n <= 7; ++n) {
        const Preset& p = kPreset[n - 1];
        SCOPED_TRACE(p.nome);
        const bool rapido = campi(p.righe[0])[9] == QLatin1String("0si");
        // Values no preset holds, START and OFF apart per channel; the fast-off tick set against
        // what the preset will say, so that each tick has to move or stay by the preset.
        const links::CanaleRgb prima[3] = {{"7", "2", "3", "4", "6", "8", "9", "11", "00000000", rapido ? "00000000" : "00000001", "0"},
                                           {"12", "2", "3", "4", "6", "8", "9", "13", "00000000", "00000000", "0"},
                                           {"14", "2", "3", "4", "6", "8", "9", "15", "00000000", "00000000", "0"}};
        links::CANALE_RGB_1 = prima[0];
        links::CANALE_RGB_2 = prima[1];
        links::CANALE_RGB_3 = prima[2];
        AVANZATE* w = platform::Load<AVANZATE>();
        platform::MostraModale(w, [&] {
            auto* combo = w->control<QComboBox>(QStringLiteral("Combo1"));
            ASSERT_EQ(combo->count(), 7);
            EXPECT_EQ(combo->itemText(n - 1), QString::fromUtf8(p.nome));
            ASSERT_EQ(w->control<QCheckBox>(QStringLiteral("Check1"))->isChecked(), !rapido);
            clicca(w->control<QCheckBox>(QStringLiteral("Check5")));  // an event box: no preset touches it
            // The installer steps onto the preset from the entry before it.
            combo->setFocus();
            combo->setCurrentIndex(n - 2);
            QTest::keyClick(combo, Qt::Key_Down);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->control<QLabel>(QStringLiteral("Label14"))->text() == QString::fromUtf8(p.nome); }, 3000));
            for (int r = 1; r <= 3; ++r) {
                const QStringList f = campi(p.righe[r - 1]);
                QStringList atteso{QString(prima[r - 1][0])};
                for (int c = 1; c <= 6; ++c) atteso << f[c];
                atteso << prima[r - 1][7];
                QStringList mostrato;
                for (int c = 0; c <= 7; ++c) mostrato << w->box(r, c)->text();
                EXPECT_EQ(mostrato, atteso) << "row " << r;
            }
            EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("Check4"))->isChecked(), campi(p.righe[0])[8] == QLatin1String("0si")) << "LOOP";
            EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("Check1"))->isChecked(), rapido) << "SPEGNI RAPIDO";
            EXPECT_TRUE(w->control<QCheckBox>(QStringLiteral("Check5"))->isChecked());
            EXPECT_FALSE(w->control<QCheckBox>(QStringLiteral("Check6"))->isChecked());
            QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        });
        ASSERT_EQ(platform::Loaded<AVANZATE>(), nullptr);
        const links::CanaleRgb* dopo[3] = {&links::CANALE_RGB_1, &links::CANALE_RGB_2, &links::CANALE_RGB_3};
        for (int r = 1; r <= 3; ++r) {
            const QStringList f = campi(p.righe[r - 1]);
            const links::CanaleRgb& l = *dopo[r - 1];
            EXPECT_EQ(l[0], prima[r - 1][0]) << "START of row " << r;
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(l[static_cast<size_t>(c)], f[c]) << "row " << r << " column " << c;
            EXPECT_EQ(l[7], prima[r - 1][7]) << "OFF of row " << r;
            // LOOP is the second flag, fast off the eighth; every preset loops.
            EXPECT_EQ(l[9], QStringLiteral("0100000") + (rapido ? QLatin1Char('1') : QLatin1Char('0'))) << "row " << r;
        }
    }
}

} // namespace
