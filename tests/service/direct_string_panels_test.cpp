// The direct-command and string panels against the simulated bus: every sender's frame as the
// exact bytes the peer records, typed boxes refused with their message and nothing written, the
// TIPO rule of the composed frame, and the senders off line, during a programming run and over
// the LAN link.

#include "service/module_panel_fixture.h"

#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "store/texts_extra.h"

#include <QCheckBox>

namespace {

using store::TESTO_EXTRA;

// What the line carries for a frame completed by the tool: "00", bracket, checksum, body, NUL.
QByteArray completa(const QString& frame) {
    return "00" + BusPeer::frameWithChecksum(frame.at(0), frame.mid(1)).toLatin1() + QByteArray(1, '\0');
}

class DirectStringPanels : public servicetest::ModulePanel {
protected:
    void SetUp() override {
        servicetest::ModulePanel::SetUp();
        peer->addModule("2B2A", "75");
        peer->clearFrames();
    }
    void TearDown() override {
        buslink::CHIUDI_WEB();
        servicetest::ModulePanel::TearDown();
    }
    void scrivi(const QString& box, const QString& testo) {
        auto* t = ctl<QLineEdit>(box);
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, testo);
    }
    void comando(const std::array<const char*, 8>& caselle) {
        for (int i = 0; i < 8; ++i) scrivi(QStringLiteral("Text10(%1)").arg(i), QString::fromLatin1(caselle[i]));
    }
    void spunta(bool si) {
        auto* c = ctl<QCheckBox>("Check6");
        if (c->isChecked() != si) QTest::mouseClick(c, Qt::LeftButton);
        ASSERT_EQ(c->isChecked(), si);
    }
    QStringList messaggi() const {
        QStringList l;
        for (const auto& d : dialogs.messages()) l << d.prompt;
        return l;
    }
    // Nothing reached the line within a wait a written frame would not outlast.
    void nienteInviato() { EXPECT_FALSE(peer->waitForBytes(1, 300)) << peer->received().toStdString(); }
};

TEST_F(DirectStringPanels, DirectCommandGoesOutAsTyped) {
    QTest::mouseClick(ctl("Command3"), Qt::LeftButton);
    ASSERT_TRUE(ctl("Frame5")->isVisible());
    const struct {
        std::array<const char*, 8> caselle;  // module, OUT, VALORE, CH 3, CH 4, RAMPA, TEMPO ON, TEMPO OFF
        const char* frame;
    } casi[] = {
        // The defaults but the module.
        {{"2B2A", "1", "1", "0", "0", "0", "0", "0"}, "(52B2A01010000000000000000]"},
        // Every box in its place, the module typed in lower case; an empty box goes out as 00.
        {{"2b2a", "3", "200", "7", "", "10", "255", "1"}, "(52B2A03C807000A00FF000100]"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.frame);
        comando(c.caselle);
        peer->clearFrames();
        QTest::mouseClick(ctl("Command10"), Qt::LeftButton);
        const QByteArray atteso = completa(QString::fromLatin1(c.frame));
        ASSERT_TRUE(peer->waitForBytes(static_cast<int>(atteso.size())));
        EXPECT_EQ(peer->received(), atteso);
        ASSERT_EQ(peer->frames().size(), 1);
        EXPECT_TRUE(peer->frames()[0].checksumOk);
    }
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(DirectStringPanels, DirectCommandBoxesRefuseWhatTheFrameCannotCarry) {
    QTest::mouseClick(ctl("Command3"), Qt::LeftButton);
    const QString modulo = TESTO_EXTRA(store::EXTRA_MODULO_4_HEX);
    const QString numero = TESTO_EXTRA(store::EXTRA_NUMERO_0_255);
    const struct {
        int casella;
        const char* testo;
        QString messaggio;
    } casi[] = {
        {0, "2B2", modulo},                        // three digits would address another module
        {0, "", modulo},
        {1, "300", numero.arg("OUT")},             // would go out as output 00
        {2, "256", numero.arg("VALORE")},
        {5, "1000", numero.arg("RAMPA")},
        {6, "99999999999999999999", numero.arg("TEMPO ON")},
        {7, "256", numero.arg("TEMPO OFF")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.casella) + " " + c.testo);
        comando({"2B2A", "1", "1", "0", "0", "0", "0", "0"});
        scrivi(QStringLiteral("Text10(%1)").arg(c.casella), QString::fromLatin1(c.testo));
        dialogs.clear();
        peer->clearFrames();
        QTest::mouseClick(ctl("Command10"), Qt::LeftButton);
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        nienteInviato();
    }
}

TEST_F(DirectStringPanels, DirectCommandBoxesKeepTheirKeyFilters) {
    QTest::mouseClick(ctl("Command3"), Qt::LeftButton);
    // Keys the box does not take are dropped as they are typed.
    scrivi("Text10(0)", "2g-b2a");
    EXPECT_EQ(ctl<QLineEdit>("Text10(0)")->text(), "2B2A");
    scrivi("Text10(1)", "1a-2");
    EXPECT_EQ(ctl<QLineEdit>("Text10(1)")->text(), "12");
    EXPECT_TRUE(messaggi().isEmpty());
    // A pasted text the filter would have dropped is refused, the box named, and emptied.
    const struct {
        int casella;
        const char* testo;
        const char* nome;
    } casi[] = {{0, "2B2Z", "COD CENTRALINA"}, {1, "-1", "OUT"}, {3, "1.5", "CH 3"}, {7, "12 ", "TEMPO OFF"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        dialogs.clear();
        auto* t = ctl<QLineEdit>(QStringLiteral("Text10(%1)").arg(c.casella));
        t->setText(QString::fromLatin1(c.testo));
        EXPECT_EQ(messaggi(), QStringList{TESTO_EXTRA(store::EXTRA_TESTO_INCOLLATO).arg(c.nome)});
        EXPECT_EQ(t->text(), "");
    }
}

TEST_F(DirectStringPanels, ComposedFrameAndTheStateRequestRule) {
    QTest::mouseClick(ctl("Command5"), Qt::LeftButton);
    ASSERT_TRUE(ctl("Frame1")->isVisible());
    auto* n2 = ctl<QLineEdit>("Text22(4)");

    // The defaults, sent as they stand.
    QTest::mouseClick(ctl("Command40"), Qt::LeftButton);
    QByteArray atteso = completa("(800B10000]");
    ASSERT_TRUE(peer->waitForBytes(static_cast<int>(atteso.size())));
    EXPECT_EQ(peer->received(), atteso);

    // TIPO "B": the second data byte is emptied and cannot be typed; the frame goes out without it.
    scrivi("Text22(1)", "B");
    EXPECT_EQ(n2->text(), "");
    EXPECT_FALSE(n2->isEnabled());
    scrivi("Text22(2)", "2B2A");
    peer->clearFrames();
    QTest::mouseClick(ctl("Command40"), Qt::LeftButton);
    atteso = completa("(B2B2A00]");
    ASSERT_TRUE(peer->waitForBytes(static_cast<int>(atteso.size())));
    EXPECT_EQ(peer->received(), atteso);
    ASSERT_EQ(peer->frames().size(), 1);
    EXPECT_EQ(peer->frames()[0].kind, 'B');
    EXPECT_TRUE(peer->frames()[0].checksumOk);

    // Any other TIPO enables the box again and leaves its text as it is; a change of another
    // box does nothing.
    const struct {
        const char* tipo;
        bool abilitata;
        const char* testo;
    } casi[] = {
        {"B", false, ""},
        {"b", true, "07"},   // only the capital letter is the state request
        {"C", true, "07"},
        {"BB", true, ""},    // the first B emptied it, the second key enabled it again
        {"8", true, "07"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        scrivi("Text22(1)", "8");
        n2->setText("07");
        scrivi("Text22(1)", QString::fromLatin1(c.tipo));
        EXPECT_EQ(n2->isEnabled(), c.abilitata);
        EXPECT_EQ(n2->text(), c.testo);
        scrivi("Text22(3)", "01");
        EXPECT_EQ(n2->isEnabled(), c.abilitata);
    }
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(DirectStringPanels, FreeTextRawOrCompletedWithItsParity) {
    QTest::mouseClick(ctl("Command5"), Qt::LeftButton);
    const struct {
        const char* testo;
        bool parita;
        QByteArray atteso;
    } casi[] = {
        {"T", false, "T"},                                 // the single character, nothing added
        {"(82B2A0105]", false, "(82B2A0105]"},             // a frame as typed, without checksum
        {"T 12", false, "T 12"},
        {"(82B2A0105]", true, completa("(82B2A0105]")},
        {"(32b2a053c]", true, completa("(32b2a053c]")},   // completed as typed: hexadecimal in either case
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        spunta(c.parita);
        auto* t = ctl<QLineEdit>("Text11");
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, QString::fromLatin1(c.testo));
        ASSERT_EQ(t->text(), QString::fromLatin1(c.testo));
        peer->clearFrames();
        QTest::mouseClick(ctl("Command30"), Qt::LeftButton);
        ASSERT_TRUE(peer->waitForBytes(static_cast<int>(c.atteso.size())));
        platform::waitMs(100);  // nothing more follows
        EXPECT_EQ(peer->received(), c.atteso);
    }
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(DirectStringPanels, TextsThatCannotGoOutAreRefused) {
    QTest::mouseClick(ctl("Command5"), Qt::LeftButton);
    const QString parita = TESTO_EXTRA(store::EXTRA_TESTO_PARITA);
    const QString codice = TESTO_EXTRA(store::EXTRA_TESTO_NON_TRASMISSIBILE);
    const struct {
        const char* casella;
        QString testo;
        bool parita;
        const char* bottone;
        QString messaggio;
    } casi[] = {
        // To be completed, the text must be bracket, kind, hexadecimal pairs, "]".
        {"Text11", "T", true, "Command30", parita},
        {"Text11", "(82B2A010]", true, "Command30", parita},  // an odd number of digits
        {"Text11", "(82B2A01G5]", true, "Command30", parita},
        {"Text11", "(82B2A0105", true, "Command30", parita},
        {"Text11", "82B2A0105]", true, "Command30", parita},
        // Characters the line's code page has not: the route would drop them, not send them.
        {"Text11", QStringLiteral("T\u4E2D"), false, "Command30", codice},
        {"Text22(2)", QStringLiteral("2B\u4E2D"), false, "Command40", codice},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        spunta(c.parita);
        ctl<QLineEdit>(c.casella)->setText(c.testo);
        dialogs.clear();
        peer->clearFrames();
        QTest::mouseClick(ctl(c.bottone), Qt::LeftButton);
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        nienteInviato();
    }
}

TEST_F(DirectStringPanels, SendersOffLineOrDuringAProgrammingRunWriteNothingAndSaySo) {
    const struct {
        const char* pannello;
        const char* bottone;
        bool parita;
    } senders[] = {
        {"Command3", "Command10", false},
        {"Command5", "Command40", false},
        {"Command5", "Command30", true},
        {"Command5", "Command30", false},
    };
    const struct {
        const char* nome;
        bool programmazione;
        QString messaggio;
    } stati[] = {
        {"programming run", true, TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE)},
        {"serial port closed", false, TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO)},
    };
    for (const auto& s : stati) {
        if (!s.programmazione) buslink::LINEA_BUS_SERIALE->Close();
        for (const auto& c : senders) {
            SCOPED_TRACE(std::string(s.nome) + " " + c.bottone + (c.parita ? " ticked" : ""));
            QTest::mouseClick(ctl(c.pannello), Qt::LeftButton);
            if (QByteArray(c.pannello) == "Command3") {
                scrivi("Text10(0)", "2B2A");
            } else {
                spunta(c.parita);
                scrivi("Text11", c.parita ? "(82B2A0105]" : "T");
            }
            dialogs.clear();
            peer->clearFrames();
            buslink::PROGRAMMAZIONE_IN_CORSO = s.programmazione ? QStringLiteral("IN CORSO") : QString();
            QTest::mouseClick(ctl(c.bottone), Qt::LeftButton);
            buslink::PROGRAMMAZIONE_IN_CORSO.clear();
            EXPECT_EQ(messaggi(), QStringList{s.messaggio});
            nienteInviato();
        }
    }
}

TEST_F(DirectStringPanels, OverTheLanLinkTheRawTextGoesToTheLanAsTyped) {
    ASSERT_TRUE(buslink::LINEA_BUS_LAN);
    BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    QTest::mouseClick(ctl("Command5"), Qt::LeftButton);
    spunta(false);
    scrivi("Text11", "(82B2A0105]");
    QTest::mouseClick(ctl("Command30"), Qt::LeftButton);
    ASSERT_TRUE(lan.waitForBytes(11));
    platform::waitMs(100);
    EXPECT_EQ(lan.received(), "(82B2A0105]");
    spunta(true);
    lan.clearFrames();
    QTest::mouseClick(ctl("Command30"), Qt::LeftButton);
    const QByteArray atteso = completa("(82B2A0105]");
    ASSERT_TRUE(lan.waitForBytes(static_cast<int>(atteso.size())));
    EXPECT_EQ(lan.received(), atteso);
    EXPECT_TRUE(peer->received().isEmpty()) << "nothing on the serial line";
    EXPECT_TRUE(messaggi().isEmpty());
}

} // namespace
