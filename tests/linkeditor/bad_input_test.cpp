#include "linkeditor/blink_panel.h"
#include "linkeditor/events_panel.h"
#include "linkeditor/regulation_panel.h"
#include "linkeditor/threshold_panel.h"
#include "linkeditor/time_panel.h"
#include "panel_fixture.h"
#include "support/keys.h"

#include <QComboBox>

#include <cmath>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

// Every box of the panels, typed into and pasted into, on a newer relay link.
class BadInput : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        TIPOLOGIA_TRASMITTENTE = QStringLiteral("A");
        links::LINK_MODO = QStringLiteral("000110001");
        links::LINK_ON = QStringLiteral("200");
        links::LINK_OFF = QStringLiteral("100");
        links::LINK_MODO_COL = QStringLiteral("251");
        links::LINK_VACC = QStringLiteral("9");
        tempi = new PannelloTempi(&finestra);
        tempi->impostaScala(QStringLiteral("ESTESO"));
        lampeggio = new PannelloLampeggio(coordinatore, &finestra);
        eventi = new PannelloEventi(coordinatore, &finestra);
        soglie = new PannelloSoglie(&finestra);
        regolazione = new PannelloRegolazione(&finestra);
        soglie->collega(tempi, lampeggio);
        finestra.show();
        soglie->IMPOSTA_UNITA_DA_TIPO_INGRESSO();
        eventi->Command_eventi_Click();
        find<QComboBox>(regolazione, QStringLiteral("Combo3"))->setCurrentText(QStringLiteral("C°amb"));
        regolazione->Combo3_Click();
        regolazione->Text21_Click(3);
    }
    QWidget finestra;
    CoordinatorePannelli coordinatore;
    PannelloTempi* tempi = nullptr;
    PannelloLampeggio* lampeggio = nullptr;
    PannelloEventi* eventi = nullptr;
    PannelloSoglie* soglie = nullptr;
    PannelloRegolazione* regolazione = nullptr;
};

TEST_F(BadInput, BoxesFilterKeysAndReadPastedTextByItsLeadingNumber) {
    struct Caso {
        const char* box;
        bool digitato;     // typed key by key, else pasted (set as a whole)
        const char* testo;
        const char* atteso;  // what the box then holds
    };
    const Caso casi[] = {
        // time boxes: digits only; pasted text limited, emptied when too long, never negative
        {"Text1(0)", true, "1a2-.", "12"},
        {"Text1(0)", false, "abc", "abc"},
        {"Text1(0)", false, "-7", "0"},
        {"Text1(0)", false, "600", "500"},
        {"Text1(0)", false, "99999", ""},
        {"Text2(1)", false, "75.9", ""},
        {"Text2(1)", false, "7.", "7."},
        {"Text3(2)", false, "5x", "5x"},
        {"Text4(2)", true, "x9", "9"},
        {"Text4(2)", false, "-1", "0"},
        // event values: digits and minus; above the unit's maximum becomes the maximum
        {"Text23A", true, "-1x0", "-10"},
        {"Text23A", false, "99999999999999999999", "251"},
        {"Text23A", false, "abc", "abc"},
        {"Text23B", false, "1e9", "1e9"},
        // thresholds: digits and "."; above what the graph holds becomes its top, below 0 becomes 0
        {"Text5", true, "1a.5-", "1.5"},
        {"Text5", false, "999", "255"},
        {"Text5", false, "-50", "0"},
        {"Text6", false, "abc", "abc"},
        {"Text6", false, "1e300", "1e300"},
        // regulation step: digits; 1 to 255, too long emptied then 1
        {"Text22", true, "7b", "7"},
        {"Text22", false, "abc", "1"},
        {"Text22", false, "-5", "1"},
        {"Text22", false, "9999", "1"},
        {"Text22", false, "256", "255"},
    };
    for (const Caso& c : casi) {
        auto* box = finestra.findChild<platform::TextBox*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        if (c.digitato) {
            box->clear();
            testsupport::typeText(box, QLatin1String(c.testo));
        } else {
            box->setText(QLatin1String(c.testo));
        }
        EXPECT_EQ(box->text(), QLatin1String(c.atteso)) << c.box << " \"" << c.testo << "\"";
    }

    // Whatever was typed or pasted, every byte of the link is a whole number from 0 to 255.
    eventi->Command_eventi_Click();
    links::LINK_ON = QString::number(soglie->SOGLIA_ATTIVA);
    links::LINK_OFF = QString::number(soglie->SOGLIA_DISATTIVA);
    using namespace links;
    const QString* byte[] = {&LINK_ON, &LINK_OFF, &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2,
                             &LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2, &LINK_MODO_COL, &LINK_VACC};
    for (const QString* b : byte) {
        bool ok = false;
        const int v = b->toInt(&ok);
        EXPECT_TRUE(ok && v >= 0 && v <= 255) << b->toStdString();
    }
    EXPECT_EQ(LINK_MODO_COL, QStringLiteral("9"));   // "abc" read as 0
    EXPECT_EQ(LINK_VACC, QStringLiteral("9"));       // "1e9" read as 1
    for (int i = 0; i < 7; ++i) {
        const double v = conversions::VALORE_NUMERICO(regolazione->Text12(i)->text());
        EXPECT_TRUE(v >= 0 && v <= 255) << i;
    }
}

} // namespace
