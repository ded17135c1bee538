// The module editor window offscreen: its load, the type it refuses, the save guard, the button
// bar of a locked module, the point it focuses and the automatic save of a scanned module.

#include "buslink/frame.h"
#include "buslink/setting_items.h"
#include "links/module_lists.h"
#include "links/zones.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/point_lists.h"
#include "platform/waits.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "support/left_alone.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using moduleeditor::MODULI;

namespace {

class EditorWindow : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    MODULI* open(const QString& code) { return moduletest::apriEditore(code); }
    template <class W = QWidget>
    W* ctl(MODULI* m, const QString& name) {
        return moduletest::controllo<W>(m, name);
    }
};

TEST_F(EditorWindow, ARefusedTypeIsNeverShownAndReleasesItsOpener) {
    struct Case {
        const char* code;
        bool tecnico;
        bool refused;
    } cases[] = {{"005148", false, true}, {"00510d", false, true}, {"005153", false, true}, {"005153", true, false}, {"00510D", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.clear();
        store::MODO_PRIVILEGIATO = c.tecnico ? QStringLiteral("SI") : QString();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        EXPECT_EQ(shell::EDITOR_APERTO, -1);
        if (c.refused) {
            EXPECT_FALSE(m->isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[53]);
            EXPECT_TRUE(platform::waitUntil(2000, [] { return shell::EDITOR_APERTO == 0; }));
            EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "NO");
            EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick")), "0");
        } else {
            EXPECT_TRUE(m->isVisible());
            EXPECT_TRUE(dialogs.messages().isEmpty());
            m->Unload();
            EXPECT_EQ(shell::EDITOR_APERTO, 0);
        }
        testsupport::processEvents();
    }
}

TEST_F(EditorWindow, TheSaveGuardAsksANameWhereTheModuleNeedsOne) {
    struct Case {
        const char* code;
        const char* name;
        bool refused;
    } cases[] = {
        {"009907", "", true}, {"009907", "Ir", false}, {"004F11", "", true}, {"005011", "", false}, {"00502A", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        dialogs.clear();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        ctl<QLineEdit>(m, QStringLiteral("Text24"))->setText(QString::fromLatin1(c.name));
        m->Image1_Click(1);
        if (c.refused) {
            ASSERT_FALSE(m.isNull());
            EXPECT_TRUE(m->isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[314]);
            EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {QString::fromLatin1(c.code)}), "0");
            m->Unload();
        } else {
            testsupport::processEvents();
            EXPECT_TRUE(m.isNull() || !m->isLoaded());
            EXPECT_NE(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {QString::fromLatin1(c.code)}), "0");
            EXPECT_EQ(one(QStringLiteral("SELECT Modificato FROM attive WHERE Codice = ?"), {QString::fromLatin1(c.code)}), "Pg");
        }
        testsupport::processEvents();
    }
}

TEST_F(EditorWindow, LoadFillsRowsListsZonesAndLinkedMarks) {
    addPoints(QStringLiteral("510115"), 1, 1, 32, QStringLiteral("Sala"));
    exec(QStringLiteral("UPDATE nick SET numero_filo = campo - 8, Usc = 'V' WHERE campo = '14'"));
    exec(QStringLiteral("UPDATE nick SET Proj = '7' WHERE campo = '9'"));
    exec(QStringLiteral("UPDATE nick SET Proj = '2' WHERE campo = '2'"));
    exec(QStringLiteral("UPDATE nick SET Ing = 'S' WHERE campo = '3'"));
    addSettings(QStringLiteral("510115"), 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    // Zone IDs that are not their row numbers: the box shows the zone of the stored ID.
    exec(QStringLiteral("INSERT INTO zone (ID, nome, num) VALUES (7, 'Cucina', '3')"));
    exec(QStringLiteral("INSERT INTO zone (ID, nome, num) VALUES (2, 'Bagno', '5')"));
    links::CARICA_ARRAY_ZONE();
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '510115/66')"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (2, '510115/3', '600011/1')"));
    MODULI* m = open(QStringLiteral("510115"));
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label8"))->text(), store::TESTOL[145]);
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label7"))->text(),
              QStringLiteral("510115") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("510115")));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text1(1)"))->text(), "Sala 9");
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text1(9)"))->text(), "Sala 17");
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text8(9)"))->text(), "3 Cucina");
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text8(2)"))->text(), "5 Bagno");
    EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo1(1)"))->currentText(), store::TESTOL[72]);
    EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo1(3)"))->currentIndex(), -1) << "a stored code no list offers";
    // Output 6 is a variator: input 6 becomes its dimmer button, named after it.
    EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo2(6)"))->currentText(), store::TESTOL[65]);
    EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo1(6)"))->currentText(), store::TESTOL[74]);
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text2(6)"))->text(), "Variatore_Sala 14");
    // Linked marks: input 2 commands through event 66 (2 + 64), output 3 receives.
    EXPECT_EQ(ctl(m, QStringLiteral("Text2(2)"))->property("Tag").toString(), "COLLEGATO");
    EXPECT_EQ(ctl(m, QStringLiteral("Text1(3)"))->property("Tag").toString(), "COLLEGATO");
    EXPECT_TRUE(ctl(m, QStringLiteral("Text2(1)"))->property("Tag").toString().isEmpty());

    // Saved unchanged: the stored code of input 3 survives.
    m->Image1_Click(1);
    EXPECT_EQ(one(QStringLiteral("SELECT Ing FROM nick WHERE codice = '510115' AND campo = '3'")), "S");
    EXPECT_EQ(one(QStringLiteral("SELECT Ing FROM nick WHERE codice = '510115' AND campo = '6'")), "V");
}

TEST_F(EditorWindow, ALockedModuleStacksItsButtonsWithoutTheVariators) {
    addPoints(QStringLiteral("510175"), 1, 1, 64, QStringLiteral("Luce"), QStringLiteral("N"));
    addSettings(QStringLiteral("510175"), 1);  // MODO4 "BLOCCATO"
    MODULI* m = open(QStringLiteral("510175"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Image1(6)"))->isHidden());
    EXPECT_EQ(ctl(m, QStringLiteral("Image1(7)"))->y() - ctl(m, QStringLiteral("Image1(5)"))->y(), platform::tw(600));
    m->Unload();
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    m = open(QStringLiteral("510175"));
    EXPECT_FALSE(ctl(m, QStringLiteral("Image1(6)"))->isHidden());
    m->Unload();
}

TEST_F(EditorWindow, FocusedPointAndProposedName) {
    struct Case {
        int punto;
        const char* box;
        const char* text;
    } cases[] = {{3, "Text2(3)", ""}, {11, "Text1(3)", "Proposto"}, {20, nullptr, ""}, {16, nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.punto);
        moduleeditor::PUNTO_DA_EVIDENZIARE = c.punto;
        moduleeditor::NOME_PUNTO_PROPOSTO = QStringLiteral("Proposto");
        // Type 11 shows inputs 1..3 and every output; output 8 (point 16) is shown as well.
        MODULI* m = open(QStringLiteral("005111"));
        EXPECT_EQ(moduleeditor::PUNTO_DA_EVIDENZIARE, 0);
        if (c.box) {
            auto* b = ctl<QLineEdit>(m, QString::fromLatin1(c.box));
            EXPECT_EQ(b->palette().color(QPalette::Base), QColor(192, 255, 255));
            if (*c.text) {
                EXPECT_EQ(b->text(), c.text);
            }
        }
        m->Unload();
        testsupport::processEvents();
    }
}

TEST_F(EditorWindow, ARefusedAutomaticSaveShowsOneMessageAndStays) {
    moduleeditor::APERTURA_DA_POPUP = -1;
    QPointer<MODULI> m = open(QStringLiteral("009907"));  // type 07 needs a name
    platform::waitMs(2600);
    ASSERT_FALSE(m.isNull());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
    m->Unload();

    m = open(QStringLiteral("009911"));
    EXPECT_TRUE(platform::waitUntil(3000, [] { return shell::EDITOR_APERTO == 0; }));
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '009911'")), "32");
}

TEST_F(EditorWindow, ReplaceAndDeleteFromTheWindow) {
    addPoints(QStringLiteral("510115"), 1, 1, 32, QStringLiteral("Sala"));
    addSettings(QStringLiteral("510115"), 1);
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '510115/1')"));
    MODULI* m = open(QStringLiteral("510115"));
    m->Image1_Click(3);
    auto* text3 = ctl<QLineEdit>(m, QStringLiteral("Text3"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame5"))->isVisible());
    text3->setText(QStringLiteral("700111") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("700111")));
    EXPECT_EQ(dialogs.messages().back().prompt, store::TESTOL[40]);
    EXPECT_TRUE(text3->text().isEmpty());
    QPointer<MODULI> p = m;
    text3->setText(QStringLiteral("700115") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("700115")));
    EXPECT_EQ(dialogs.messages().back().prompt, store::TESTOL[42]);
    testsupport::processEvents();
    EXPECT_TRUE(p.isNull() || !p->isLoaded());
    EXPECT_EQ(one(QStringLiteral("SELECT identificativoTX FROM associazioni")), "700115/1");

    dialogs.answerNext(platform::vbNo);
    m = open(QStringLiteral("700115"));
    m->Image1_Click(2);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(store::APERTURA_CONSENTITA, "NO");
    dialogs.answerNext(platform::vbYes);
    m->Image1_Click(2);
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM associazioni")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '7001FF'")), "32");
}

// A type-47 module replaced by a type-14 module that carries the same number: the number is
// held only by the module being replaced, which leaves it; the code itself stays refused.
TEST_F(EditorWindow, AType47ModuleTakesAType14OnItsOwnNumber) {
    addPoints(QStringLiteral("530347"), 1, 1, 8, QStringLiteral("Porta"));
    addSettings(QStringLiteral("530347"), 1);
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '530347/1')"));
    const struct Case {
        const char* nuovo;
        int testo;  // of the message shown
    } cases[] = {{"530347", 41}, {"530314", 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nuovo);
        dialogs.clear();
        QPointer<MODULI> m = open(QStringLiteral("530347"));
        QTest::mouseClick(ctl(m, QStringLiteral("Image1(3)")), Qt::LeftButton);
        ASSERT_TRUE(ctl(m, QStringLiteral("Frame5"))->isVisible());
        const QString nuovo = QString::fromLatin1(c.nuovo);
        testsupport::typeText(ctl(m, QStringLiteral("Text3")), nuovo + buslink::CODICE_CONTROLLO_SERIALE(nuovo));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().back().prompt, store::TESTOL[c.testo]);
        if (!m.isNull() && m->isLoaded()) m->Unload();
        testsupport::processEvents();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT codice FROM nick")), (QStringList{"530314"}));
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM attive")), "530314");
    EXPECT_EQ(one(QStringLiteral("SELECT identificativoTX FROM associazioni")), "530314/1");
}

// The display's gateway link follows a save that stored the display, and nothing else.
TEST_F(EditorWindow, TheDisplayGetsItsGatewayLinkOnlyFromASave) {
    const struct Case {
        const char* what;
        const char* nome;
        const char* canale;
        int button;  // a question is answered Yes
        const char* links;
    } cases[] = {
        {"saved with a channel", "Ingresso", "17", 1, "FFFEFF/17"},
        {"saved without a channel", "Ingresso", "", 1, ""},
        {"saved with no channel in the box", "Ingresso", "300", 1, ""},
        {"save refused for its missing name", "", "17", 1, ""},
        {"left without saving", "Ingresso", "17", 9, ""},
        {"deleted", "Ingresso", "17", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM associazioni"));
        QPointer<MODULI> m = open(QStringLiteral("00602B"));
        ASSERT_TRUE(m->isVisible());
        ctl<QLineEdit>(m, QStringLiteral("Text24"))->setText(QString::fromLatin1(c.nome));
        ctl<QLineEdit>(m, QStringLiteral("Text4(3)"))->setText(QString::fromLatin1(c.canale));
        m->Image1_Click(c.button);
        EXPECT_EQ(rows(QStringLiteral("SELECT identificativoTX FROM associazioni WHERE identificativoRX = '00602B/2'")).join(','),
                  QString::fromLatin1(c.links));
        if (!m.isNull() && m->isLoaded()) m->Unload();
        testsupport::processEvents();
    }
}

// Driven by the roller-shutter wizard, the save first applies the wizard's preset; the closing
// leaves the wizard's wait alone and only ends its mode. The wizard's kind is the one the editor
// was loaded under, even when the home window's scenario icon sets another beside it.
TEST_F(EditorWindow, TheRollerShutterWizardsPresetGoesIntoTheSave) {
    const struct Case {
        const char* code;
        const char* wizard;
        const char* letters;  // stored Ing of inputs 1 and 2
        bool preset;          // names and interlock applied
        bool held;            // S2 (older) or S3 (newer) of inputs 1 and 2 set
        const char* beside = nullptr;  // the wizard kind another window sets after the editor's load
    } cases[] = {  // each on a number of its own: one live module per number
        {"005111", "TAPP", "T,T", true, true},
        {"00531A", "TAPP", "P,P", false, false},
        {"005475", "TAPP", "P,P", true, false},
        {"005275", "TAPP_71", "Q,Q", true, true},
        {"005775", "TAPP_71", "Q,Q", true, true, "SCENARI"},
        {"005875", "TAPP", "P,P", true, false, "TAPP_71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        links::MODO_WIZARD = QString::fromLatin1(c.wizard);
        moduleeditor::MODO_TAPPARELLE = QStringLiteral("TAPPARELLE");
        moduleeditor::ATTESA_EDITOR = QStringLiteral("SI");
        moduleeditor::TAPPARELLE_NOMI = {};
        moduleeditor::TAPPARELLE_NOMI_2 = {};
        moduleeditor::TAPPARELLE_NOMI[1] = QStringLiteral("Su %1").arg(code);
        moduleeditor::TAPPARELLE_NOMI[2] = QStringLiteral("Giu %1").arg(code);
        moduleeditor::TAPPARELLE_NOMI_2[1] = QStringLiteral("Tasto su %1").arg(code);
        QPointer<MODULI> m = open(code);
        ASSERT_TRUE(m->isVisible());
        ctl<QLineEdit>(m, QStringLiteral("Text24"))->setText(QStringLiteral("Tapparelle"));
        if (c.beside) links::MODO_WIZARD = QString::fromLatin1(c.beside);
        m->Image1_Click(1);
        EXPECT_TRUE(m.isNull() || !m->isLoaded()) << "saved and closed";
        EXPECT_TRUE(moduleeditor::MODO_TAPPARELLE.isEmpty());
        EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "SI");
        store::LEGGI_MODULO(code);
        EXPECT_EQ(store::ING_PUNTI[1] + "," + store::ING_PUNTI[2], c.letters);
        EXPECT_EQ(store::NICK_PUNTI[9] == QStringLiteral("Su %1 ").arg(code), c.preset) << store::NICK_PUNTI[9].toStdString();
        EXPECT_EQ(store::NICK_PUNTI[1] == QStringLiteral("Tasto su %1").arg(code), c.preset);
        const QString rec = store::GENERAZIONE_MODULO == QLatin1String("NUO") ? QStringLiteral("Rec/nuo") : QStringLiteral("Rec");
        EXPECT_EQ(store::RECIPROCI_PUNTI[9] == buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QStringLiteral("01000000"), 1, 1, rec), c.preset);
        EXPECT_EQ(store::RECIPROCI_PUNTI[10] == buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QStringLiteral("10000000"), 1, 2, rec), c.preset);
        if (store::GENERAZIONE_MODULO == QLatin1String("NUO")) {
            EXPECT_EQ(store::S3_PUNTI[1] == "-3" && store::S3_PUNTI[2] == "-3", c.held);
        } else {
            EXPECT_EQ(store::S2_PUNTI[2] == buslink::COMPONI_DATO_MODULO(store::TIPO_MODULO, QStringLiteral("4"), 2, 2, QStringLiteral("I")), c.held);
        }
        testsupport::processEvents();
    }
}

// The rules of the name boxes as the installer meets them: focus, keys, pastes and the names
// that cannot change.
TEST_F(EditorWindow, NameBoxRules) {
    addPoints(QStringLiteral("510115"), 1, 1, 32, QStringLiteral("Sala"));
    addSettings(QStringLiteral("510115"), 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    exec(QStringLiteral("UPDATE nick SET nick = 'Copia > Sala' WHERE campo = '12'"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '510115/66')"));
    const auto focus = [](QWidget* w, QEvent::Type t) {
        QFocusEvent e(t, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    };
    const QColor giallino(255, 255, 192);
    MODULI* m = open(QStringLiteral("510115"));
    ASSERT_TRUE(m->isVisible());
    auto* clonato = ctl<QLineEdit>(m, QStringLiteral("Text1(4)"));
    auto* ingresso = ctl<QLineEdit>(m, QStringLiteral("Text2(2)"));  // linked through event 66
    auto* uscita = ctl<QLineEdit>(m, QStringLiteral("Text1(1)"));

    // A cloned name: locked, red, the message without a title; it stays locked.
    focus(clonato, QEvent::FocusIn);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[318]);
    EXPECT_TRUE(dialogs.messages()[0].title.isEmpty());
    EXPECT_TRUE(clonato->isReadOnly());
    EXPECT_EQ(clonato->palette().color(QPalette::Base), QColor(Qt::red));
    focus(clonato, QEvent::FocusOut);
    EXPECT_TRUE(clonato->isReadOnly());
    EXPECT_EQ(clonato->palette().color(QPalette::Base), QColor(Qt::red)) << "red stays red";

    // An output name: white while edited, light yellow again after; keys outside the name set
    // are dropped; leading blanks go; a long name gets the small font, which stays.
    dialogs.clear();
    focus(uscita, QEvent::FocusIn);
    EXPECT_EQ(uscita->palette().color(QPalette::Base), QColor(Qt::white));
    uscita->selectAll();
    testsupport::typeText(uscita, QStringLiteral("  Luce'è di sala"));
    EXPECT_EQ(uscita->text(), "Luce di sala");
    uscita->setText(QString(51, QLatin1Char('x')));
    EXPECT_EQ(uscita->font().pointSizeF(), 8.0);
    uscita->setText(QStringLiteral("Corto"));
    EXPECT_EQ(uscita->font().pointSizeF(), 8.0);
    focus(uscita, QEvent::FocusOut);
    EXPECT_EQ(uscita->palette().color(QPalette::Base), giallino);

    // A paste brings in only what the keys allow; else the name comes back as it was.
    struct Paste {
        const char* text;
        const char* after;
        bool refused;
    } pastes[] = {{"l'ora", "Corto", true}, {"caffè", "Corto", true}, {"Studio 2", "CortoStudio 2", false}};
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.text);
        dialogs.clear();
        uscita->setText(QStringLiteral("Corto"));
        uscita->end(false);
        QApplication::clipboard()->setText(QString::fromUtf8(p.text));
        QTest::keyClick(uscita, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(uscita->text(), QString::fromUtf8(p.after));
        EXPECT_EQ(dialogs.messages().size(), p.refused ? 1 : 0);
        if (p.refused && !dialogs.messages().isEmpty()) {
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO));
        }
    }

    // A linked input cannot lose its name: it gets back the name it had when it got the focus.
    dialogs.clear();
    focus(ingresso, QEvent::FocusIn);
    ingresso->setText(QStringLiteral("Sala 2 nuovo"));
    ingresso->selectAll();
    QTest::keyClick(ingresso, Qt::Key_Backspace);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[124]);
    EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
    EXPECT_EQ(ingresso->text(), "Sala 2");
    // In the first two seconds leaving an input name keeps its colour; later it turns light yellow.
    focus(ingresso, QEvent::FocusOut);
    EXPECT_EQ(ingresso->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return m->FINESTRA_PRONTA == -1; }));
    focus(ingresso, QEvent::FocusOut);
    EXPECT_EQ(ingresso->palette().color(QPalette::Base), giallino);
    m->Unload();
    testsupport::processEvents();

    // Every name of a locked module is locked when it gets the focus.
    exec(QStringLiteral("UPDATE attive SET MODO4 = 'BLOCCATO'"));
    dialogs.clear();
    m = open(QStringLiteral("510115"));
    focus(ctl<QLineEdit>(m, QStringLiteral("Text2(1)")), QEvent::FocusIn);
    EXPECT_TRUE(ctl<QLineEdit>(m, QStringLiteral("Text2(1)"))->isReadOnly());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[318]);
    m->Unload();
}

// Every named point a link reaches keeps its name, whatever its kind: the editor marks it at its
// load and refuses at once to empty it, giving back the name it had; a point no link reaches can
// be emptied. A climate function written on a calculation point, or a scenario that sets a
// virtual input, would else keep its links on a point no window offers any more.
TEST_F(EditorWindow, ANamedPointOfEveryKindALinkReachesKeepsItsName) {
    const QString code = QStringLiteral("00A175");
    addPoints(code, 1, 1, 64, QStringLiteral("Punto"), QStringLiteral("N"));
    addSettings(code, 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    exec(QStringLiteral("UPDATE nick SET nick = 'Clima giorno' WHERE codice = ? AND campo = '43'"), {code});
    exec(QStringLiteral("UPDATE nick SET nick = 'Variatore sala' WHERE codice = ? AND campo = '33'"), {code});
    const char* const legami[][2] = {
        {"00A175/35", "00A175/159"},  // the climate function on calculation point 1, driven by its own event
        {"600011/3", "00A175/159"},   // ... which drives a valve
        {"00A175/25", "600011/1"},    // a scenario sets virtual input 1
        {"600011/2", "00A175/133"},   // flag 1 commands
        {"00A175/3", "600011/1"},     // output 3 receives
        {"600011/4", "00A175/66"},    // input 2 commands
        {"00A175/16", "600011/1"},    // flag 8 receives
        {"00A175/17", "600011/1"},    // flag 9 receives
        {"600011/5", "00A175/148"},   // flag 16 commands
    };
    int id = 0;
    for (const auto& l : legami)
        exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (?, ?, ?)"),
             {++id, QString::fromLatin1(l[0]), QString::fromLatin1(l[1])});
    const struct {
        const char* pannello;  // the button that shows the box
        const char* casella;
        const char* nome;
        bool collegato;
    } casi[] = {
        {"Image1(8)", "Text2(2)", "Punto 2", true},         {"Image1(8)", "Text2(3)", "Punto 3", false},
        {"Image1(8)", "Text1(3)", "Punto 11", true},        {"Image1(8)", "Text1(4)", "Punto 12", false},
        {"Image1(7)", "Text1(9)", "Punto 17", true},        {"Image1(7)", "Text1(10)", "Punto 18", false},
        {"Image1(7)", "Text1(16)", "Punto 24", true},       {"Image1(7)", "Text1(17)", "Punto 25", true},
        {"Image1(7)", "Text1(18)", "Punto 26", false},      {"Image1(7)", "Text1(24)", "Punto 32", true},
        {"Image1(6)", "Text6(1)", "Variatore sala", true},  {"Image1(6)", "Text6(2)", "Punto 34", false},
        {"Image1(6)", "Text7(1)", "Clima giorno", true},    {"Image1(6)", "Text7(2)", "Punto 44", false},
    };
    MODULI* m = open(code);
    ASSERT_TRUE(m->isVisible());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.casella);
        dialogs.clear();
        QTest::mouseClick(ctl(m, QString::fromLatin1(c.pannello)), Qt::LeftButton);
        auto* box = ctl<QLineEdit>(m, QString::fromLatin1(c.casella));
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), c.nome);
        EXPECT_EQ(box->property("Tag").toString() == QLatin1String("COLLEGATO"), c.collegato);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!c.collegato) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_TRUE(box->text().isEmpty());
            continue;
        }
        EXPECT_EQ(dialogs.messages().size(), 1);
        if (dialogs.messages().size() != 1) continue;
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[124]);
        EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
        EXPECT_EQ(box->text(), c.nome);
    }
    m->Unload();
}

// A point a link reached since the editor's load keeps its name at the save as a marked one does
// at once: the save is refused with the linked point's message, nothing is written and the
// window stays as the installer left it.
TEST_F(EditorWindow, TheSaveKeepsTheNameOfAPointOfEveryKindLinkedSinceTheLoad) {
    const QString code = QStringLiteral("00A175");
    addPoints(code, 1, 1, 64, QStringLiteral("Punto"), QStringLiteral("N"));
    addSettings(code, 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    const struct {
        const char* pannello;
        const char* casella;
        const char* rx;
        const char* tx;
    } casi[] = {
        {"Image1(7)", "Text1(9)", "600011/2", "00A175/133"},
        {"Image1(6)", "Text6(1)", "00A175/25", "600011/1"},
        {"Image1(6)", "Text7(1)", "00A175/35", "00A175/159"},
    };
    const auto scritto = [&] {
        return rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")).join('\n') + rows(QStringLiteral("SELECT * FROM attive")).join('\n');
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.casella);
        exec(QStringLiteral("DELETE FROM associazioni"));
        dialogs.clear();
        QPointer<MODULI> m = open(code);
        ASSERT_TRUE(m->isVisible());
        QTest::mouseClick(ctl(m, QString::fromLatin1(c.pannello)), Qt::LeftButton);
        auto* box = ctl<QLineEdit>(m, QString::fromLatin1(c.casella));
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_TRUE(box->text().isEmpty());
        ASSERT_TRUE(dialogs.messages().isEmpty());
        // Beside the editor: the point linked.
        exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, ?, ?)"),
             {QString::fromLatin1(c.rx), QString::fromLatin1(c.tx)});
        const QString prima = scritto();
        m->Image1_Click(1);
        testsupport::processEvents();
        EXPECT_EQ(scritto(), prima);
        EXPECT_FALSE(m.isNull() || !m->isLoaded()) << "the refused save leaves the editor open";
        if (m.isNull() || !m->isLoaded()) continue;
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[124]);
        EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
        EXPECT_TRUE(box->text().isEmpty()) << "the window as the installer left it";
        m->Unload();
        testsupport::processEvents();
    }
}

// The lists that refuse to drop down, each with its message and title; a refused list stays
// closed and the focus goes to the box out of sight.
TEST_F(EditorWindow, ListsThatRefuseToDropDown) {
    addPoints(QStringLiteral("510115"), 1, 1, 32, QStringLiteral("Sala"));
    addSettings(QStringLiteral("510115"), 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    exec(QStringLiteral("UPDATE nick SET nick = '' WHERE campo IN ('11', '15')"));
    addPoints(QStringLiteral("52010C"), 2, 101, 64, QStringLiteral("Card"));
    // Inputs 2, 6 and 7 of the relay module and input 2 of the card module command links.
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '510115/66')"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (2, '600011/2', '510115/6')"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (3, '600011/3', '52010C/2')"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (4, '600011/4', '510115/7')"));
    const struct Case {
        const char* code;
        const char* list;
        QList<std::pair<int, int>> messages;  // text, title
    } cases[] = {
        {"510115", "Combo1(1)", {}},
        {"510115", "Combo1(2)", {{319, 321}}},
        {"52010C", "Combo1(2)", {}},
        {"510115", "Combo2(1)", {}},
        {"510115", "Combo2(3)", {{90, 49}}},
        {"510115", "Combo2(6)", {{319, 320}}},
        {"510115", "Combo2(7)", {{90, 49}, {319, 320}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.list);
        dialogs.clear();
        MODULI* m = open(QString::fromLatin1(c.code));
        auto* list = ctl<QComboBox>(m, QString::fromLatin1(c.list));
        const int before = list->currentIndex();
        list->showPopup();
        ASSERT_EQ(dialogs.messages().size(), c.messages.size());
        for (int i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(dialogs.messages()[i].prompt, store::TESTOL[static_cast<size_t>(c.messages[i].first)]);
            EXPECT_EQ(dialogs.messages()[i].title, store::TESTOL[static_cast<size_t>(c.messages[i].second)]);
        }
        EXPECT_EQ(list->view()->isVisible(), c.messages.isEmpty());
        EXPECT_EQ(list->currentIndex(), before);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(m->focusWidget(), ctl(m, QStringLiteral("Text5")));
            EXPECT_FALSE(m->ELENCO_TIPO_APERTO);
        }
        list->hidePopup();
        m->Unload();
        testsupport::processEvents();
    }
}

// In a fresh window an input-type list passes the focus on until a list has been opened.
TEST_F(EditorWindow, AnInputTypeListPassesTheFocusOnUntilAListWasOpened) {
    MODULI* m = open(QStringLiteral("005111"));
    auto* list = ctl<QComboBox>(m, QStringLiteral("Combo1(1)"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &in);
    EXPECT_EQ(m->focusWidget(), ctl(m, QStringLiteral("Text5")));
    list->showPopup();
    list->hidePopup();
    EXPECT_TRUE(m->ELENCO_TIPO_APERTO);
    list->setFocus();
    QApplication::sendEvent(list, &in);
    EXPECT_EQ(m->focusWidget(), list);
    m->Unload();
}

// The couplings of an output with the input of the same number, at loading and as the installer
// names the output or chooses its function.
TEST_F(EditorWindow, OutputsSteerTheInputOfTheirNumber) {
    // SenzaNome: loaded with the output unnamed, then saved unchanged.
    enum Azione { Carica, Svuota, Rinomina, Variatore, Nessuna, SenzaNome };
    const struct Case {
        const char* what;
        const char* code;
        int riga;
        const char* usc;  // stored function of the output
        const char* ing;  // stored letter of the input
        Azione azione;
        int tipo;          // TESTOL entry input `riga` shows afterwards
        const char* nome;  // its name afterwards
        bool valori;       // Image5(riga + 8) shown
    } cases[] = {
        {"15: a dimmer output makes its input the dimmer button", "510115", 6, "V", "P", Carica, 74, "Variatore_Sala 14", true},
        {"15: an output without function makes it a plain button", "510115", 6, "", "V", Carica, 72, "", false},
        {"11: emptying output 4 makes input 4 a nameless button", "510111", 4, "", "I", Svuota, 72, "", false},
        {"15: emptying output 4 changes nothing else", "510115", 4, "", "I", Svuota, 70, "Sala 4", false},
        {"15: the dimmer button follows its output's name", "510115", 6, "V", "V", Rinomina, 74, "Variatore_Nuova", true},
        {"0B: the input keeps the name it was given at loading", "51010B", 6, "V", "V", Rinomina, 74, "Variatore_Sala 14", true},
        {"15: choosing the dimmer", "510115", 7, "", "P", Variatore, 74, "Variatore_Sala 15", true},
        {"15: choosing none", "510115", 7, "V", "V", Nessuna, 72, "", false},
        {"11: an unnamed output 4 stored as up/down opens and is saved on none", "510111", 4, "APRE", "P", SenzaNome, 72, "", false},
        {"11: an unnamed output 5 stored as dimmer opens and is saved on none", "510111", 5, "V", "V", SenzaNome, 72, "", false},
        {"15: an unnamed output 5 stored as dimmer opens and is saved on none", "510115", 5, "V", "V", SenzaNome, 72, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QString::fromLatin1(c.code);
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        addPoints(code, 1, 1, 32, QStringLiteral("Sala"));
        addSettings(code, 1);
        exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
        exec(QStringLiteral("UPDATE nick SET Usc = ? WHERE campo = ?"), {QString::fromLatin1(c.usc), QString::number(c.riga + 8)});
        exec(QStringLiteral("UPDATE nick SET Ing = ? WHERE campo = ?"), {QString::fromLatin1(c.ing), QString::number(c.riga)});
        if (c.azione == SenzaNome) exec(QStringLiteral("UPDATE nick SET nick = '' WHERE campo = ?"), {QString::number(c.riga + 8)});
        QPointer<MODULI> m = open(code);
        ASSERT_TRUE(m->isVisible());
        auto* uscita = ctl<QLineEdit>(m, QStringLiteral("Text1(%1)").arg(c.riga));
        auto* funzione = ctl<QComboBox>(m, QStringLiteral("Combo2(%1)").arg(c.riga));
        const auto scegli = [&](int dato) {
            funzione->setCurrentIndex(funzione->findData(dato));
            emit funzione->activated(funzione->currentIndex());
        };
        switch (c.azione) {
        case Carica: break;
        case Svuota:
            uscita->selectAll();
            QTest::keyClick(uscita, Qt::Key_Backspace);
            break;
        case Rinomina:
            uscita->selectAll();
            testsupport::typeText(uscita, QStringLiteral("Nuova"));
            break;
        case Variatore: scegli(1); break;
        case Nessuna: scegli(200); break;
        case SenzaNome: break;
        }
        EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo1(%1)").arg(c.riga))->currentText(), store::TESTOL[static_cast<size_t>(c.tipo)]);
        EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text2(%1)").arg(c.riga))->text(), c.nome);
        EXPECT_EQ(!ctl(m, QStringLiteral("Image5(%1)").arg(c.riga + 8))->isHidden(), c.valori);
        if (c.azione == Svuota && c.tipo == 72) {
            EXPECT_EQ(funzione->currentText(), "Nessuna");
        }
        if (c.azione == SenzaNome) {
            EXPECT_EQ(funzione->currentText(), "Nessuna");
            m->Image1_Click(1);
            testsupport::processEvents();
            EXPECT_TRUE(m.isNull() || !m->isLoaded()) << "saved and closed";
            EXPECT_EQ(one(QStringLiteral("SELECT coalesce(Usc, '') FROM nick WHERE codice = ? AND campo = ?"), {code, QString::number(c.riga + 8)}) +
                          one(QStringLiteral("SELECT '|' || coalesce(Ing, '') FROM nick WHERE codice = ? AND campo = ?"), {code, QString::number(c.riga)}),
                      "|P");
            continue;
        }
        m->Unload();
        testsupport::processEvents();
    }
}

// The couplings of an output with its input never unname an input a link is sent from. Opened,
// the window leaves such an input as the file holds it, whatever its output holds (no function, or
// no name: a file from elsewhere may hold either); the installer's empty output name, or its
// choice of no function, is refused at once naming the link (one made beside since the load as
// well), and the earlier name or function comes back. Saved then, the file holds the input as it
// was, its link with it.
TEST_F(EditorWindow, TheOutputsCouplingNeverUnnamesAnInputALinkIsSentFrom) {
    enum Azione { Salva, Svuota, Nessuna };
    const struct Caso {
        const char* cosa;
        const char* code;
        int riga;
        const char* uscita;    // output riga's name
        const char* usc;       // its stored function
        const char* ing;       // input riga's letter
        const char* ingresso;  // its name
        bool dopo;             // the link made beside after the load
        Azione azione;
    } casi[] = {
        {"11: output 5 emptied over its dimmer button", "510111", 5, "Luce cinque", "V", "V", "Variatore_Luce cinque", false, Svuota},
        {"12: output 4 emptied over its button", "510112", 4, "Luce quattro", "", "I", "Tasto quattro", false, Svuota},
        {"15: output 6 emptied, the link made since the load", "510115", 6, "Luce sei", "V", "V", "Variatore_Luce sei", true, Svuota},
        {"15: output 7 given no function, the link made since the load", "510115", 7, "Luce sette", "V", "V", "Variatore_Luce sette", true,
         Nessuna},
        {"11: opened with output 6 without function, saved at once", "510111", 6, "Luce sei", "", "I", "Tasto sei", false, Salva},
        {"11: opened with output 8 unnamed, saved at once", "510111", 8, "", "", "P", "Tasto otto", false, Salva},
        {"05: opened with dimmer output 5 without function, saved at once", "510105", 5, "Luce cinque", "", "P", "Tasto cinque", false, Salva},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        const QString code = QString::fromLatin1(c.code);
        const QString riga = QString::number(c.riga), campoUscita = QString::number(c.riga + 8);
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        exec(QStringLiteral("DELETE FROM associazioni"));
        addPoints(code, 1, 1, 32, QStringLiteral("Sala"));
        addSettings(code, 1);
        exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
        exec(QStringLiteral("UPDATE nick SET nick = ?, Usc = ? WHERE campo = ?"), {QString::fromLatin1(c.uscita), QString::fromLatin1(c.usc), campoUscita});
        exec(QStringLiteral("UPDATE nick SET nick = ?, Ing = ? WHERE campo = ?"), {QString::fromLatin1(c.ingresso), QString::fromLatin1(c.ing), riga});
        // Sent from the input's third tap.
        const QString tx = code + QLatin1Char('/') + QString::number(c.riga + 64);
        const auto collega = [&] {
            exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (7, '600011/1', ?)"), {tx});
        };
        if (!c.dopo) collega();
        dialogs.clear();
        QPointer<MODULI> m = open(code);
        ASSERT_TRUE(m->isVisible());
        if (c.dopo) collega();
        auto* uscita = ctl<QLineEdit>(m, QStringLiteral("Text1(%1)").arg(c.riga));
        auto* funzione = ctl<QComboBox>(m, QStringLiteral("Combo2(%1)").arg(c.riga));
        auto* ingresso = ctl<QLineEdit>(m, QStringLiteral("Text2(%1)").arg(c.riga));
        auto* tipo = ctl<QComboBox>(m, QStringLiteral("Combo1(%1)").arg(c.riga));
        const QString tipoCaricato = moduleeditor::DIDASCALIA_CODICE(QString::fromLatin1(c.ing));
        EXPECT_EQ(ingresso->text(), c.ingresso) << "as the load leaves it";
        EXPECT_EQ(tipo->currentText(), tipoCaricato);
        const QString funzioneCaricata = funzione->currentText();
        switch (c.azione) {
        case Salva: break;
        case Svuota:
            uscita->setFocus();
            uscita->selectAll();
            QTest::keyClick(uscita, Qt::Key_Backspace);
            break;
        case Nessuna:
            funzione->setCurrentIndex(funzione->findData(200));
            emit funzione->activated(funzione->currentIndex());
            break;
        }
        if (c.azione == Salva) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
        } else {
            EXPECT_EQ(dialogs.messages().size(), 1);
            if (!dialogs.messages().isEmpty()) {
                EXPECT_EQ(dialogs.messages()[0].prompt,
                          store::TESTO_EXTRA(store::EXTRA_INGRESSO_TENUTO).arg(riga, QString::fromLatin1(c.ingresso), QStringLiteral("7"), tx, QStringLiteral("600011/1")));
                EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[49]);
            }
            EXPECT_EQ(uscita->text(), c.uscita) << "the output's name back";
            EXPECT_EQ(funzione->currentText(), funzioneCaricata) << "its function back";
            EXPECT_EQ(ingresso->text(), c.ingresso);
            EXPECT_EQ(tipo->currentText(), tipoCaricato);
        }
        dialogs.clear();
        m->Image1_Click(1);
        testsupport::processEvents();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_TRUE(m.isNull() || !m->isLoaded()) << "saved and closed";
        EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || Ing FROM nick WHERE codice = ? AND campo = ?"), {code, riga}),
                  QString::fromLatin1(c.ingresso) + QLatin1Char('|') + QString::fromLatin1(c.ing));
        EXPECT_EQ(rows(QStringLiteral("SELECT identificativoTX FROM associazioni")), QStringList{tx});
        if (m && m->isLoaded()) m->Unload();
        testsupport::processEvents();
    }
}

// What opens windows this program does not have yet is there, disabled, and the zone buttons
// work; the shared position follows the window.
TEST_F(EditorWindow, WindowsNotThereYetAndTheSharedPosition) {
    MODULI* m = open(QStringLiteral("005111"));
    auto* mon = ctl<QLabel>(m, QStringLiteral("LabelMon"));
    EXPECT_EQ(mon->text(), store::TESTOL[37]);
    EXPECT_TRUE(mon->isVisible());
    EXPECT_TRUE(mon->isEnabled());
    for (const char* name : {"Command1(1)", "Command1(9)"}) {
        QWidget* piu = ctl(m, QString::fromLatin1(name));
        EXPECT_TRUE(piu->isVisible()) << name;
        EXPECT_TRUE(piu->isEnabled()) << name;
    }
    m->move(platform::tw(1500), platform::tw(900));
    m->Timer3_Timer();
    EXPECT_EQ(store::POSIZIONE_SINISTRA, 1500);
    EXPECT_EQ(store::POSIZIONE_ALTO, 900);
    m->Unload();
    testsupport::processEvents();
    m = open(QStringLiteral("005111"));
    EXPECT_EQ(m->pos(), QPoint(platform::tw(1500), platform::tw(900)));
    m->Unload();
}

// The editor's handlers that show a message, with the window unloaded while the message is up
// (as its own automatic save does): each ends there, touches no control of the unloaded window
// and changes nothing more; the window is released once the handler is over.
TEST_F(EditorWindow, HandlersEndQuietlyWhenTheWindowIsUnloadedDuringTheirMessage) {
    addPoints(QStringLiteral("510115"), 1, 1, 32, QStringLiteral("Sala"));
    addSettings(QStringLiteral("510115"), 1);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '600011/1', '510115/66')"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (2, '510115/3', '600011/1')"));
    struct Case {
        const char* what;
        std::function<void(MODULI*)> act;
        std::function<QString()> message;  // read after the act: the texts depend on the language loaded
    };
    const Case cases[] = {
        {"a linked output's name cleared",
         [&](MODULI* m) {
             auto* box = ctl<QLineEdit>(m, QStringLiteral("Text1(3)"));
             box->selectAll();
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         [] { return store::TESTOL[124]; }},
        {"a linked input's type changed",
         [&](MODULI* m) {
             auto* combo = ctl<QComboBox>(m, QStringLiteral("Combo1(2)"));
             combo->setCurrentIndex(1);
             emit combo->activated(1);
         },
         [] { return store::TESTOL[319]; }},
        {"the delete confirmed",
         [&](MODULI* m) {
             dialogs.answerNext(platform::vbYes);
             m->Image1_Click(2);
         },
         [] { return store::TESTOL[91]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        QPointer<MODULI> m = open(QStringLiteral("510115"));
        ASSERT_TRUE(m->isVisible());
        dialogs.whileShown([] { platform::Unload<MODULI>(); });
        c.act(m);
        dialogs.whileShown({});
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, c.message());
        EXPECT_EQ(shell::EDITOR_APERTO, 0);
        testsupport::processEvents();
        EXPECT_TRUE(m.isNull()) << "released once its handler is over";
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '510115'")), "32");
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM associazioni")), "2");
    }
}

// A linked name emptied, with the window unloaded while its refusal is up: the handler ends at
// the box, giving back no name and going on to no coupling, and writes nothing; so too the
// refusals of an output emptied, or given no function, over its linked input (marked at the load,
// or linked since). Every kind of name box.
TEST_F(EditorWindow, ALinkedNameEmptiedLeavesAWindowClosedDuringItsBoxAlone) {
    addPoints(QStringLiteral("510111"), 1, 1, 32, QStringLiteral("Sala"));
    addSettings(QStringLiteral("510111"), 1);
    addPoints(QStringLiteral("00A175"), 2, 33, 64, QStringLiteral("Punto"), QStringLiteral("N"));
    addSettings(QStringLiteral("00A175"), 2);
    exec(QStringLiteral("UPDATE attive SET MODO4 = ''"));
    exec(QStringLiteral("UPDATE nick SET Usc = 'V' WHERE codice = '510111' AND campo + 0 >= 13"));
    const char* const legami[][2] = {
        {"510111/5", "600011/1"},    // output 5 receives (input 5 free: emptied, the output would unname it)
        {"600011/1", "510111/66"},   // input 2 commands
        {"510111/17", "600011/1"},   // flag 9 receives
        {"600011/1", "510111/70"},   // input 6 commands: output 6 emptied, or given no function, is refused for it
        {"00A175/25", "600011/1"},   // a virtual input set
        {"00A175/35", "00A175/159"}, // a calculation point's climate function
    };
    int id = 0;
    for (const auto& l : legami)
        exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (?, ?, ?)"),
             {++id, QString::fromLatin1(l[0]), QString::fromLatin1(l[1])});
    const struct {
        const char* code;
        const char* pannello;
        const char* casella;  // a name box emptied, or a function list given no function
        const char* dopo;     // a link sent from the input made after the load
    } casi[] = {
        {"510111", "Image1(8)", "Text1(5)", nullptr},   {"510111", "Image1(8)", "Text2(2)", nullptr},
        {"510111", "Image1(7)", "Text1(17)", nullptr},  {"510111", "Image1(8)", "Text1(6)", nullptr},
        {"510111", "Image1(8)", "Combo2(6)", nullptr},  {"510111", "Image1(8)", "Combo2(7)", "510111/71"},
        {"00A175", "Image1(6)", "Text6(1)", nullptr},   {"00A175", "Image1(6)", "Text7(1)", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.casella);
        dialogs.clear();
        MODULI* m = open(QString::fromLatin1(c.code));
        ASSERT_TRUE(m->isVisible());
        if (c.dopo)
            exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (?, '600011/2', ?)"),
                 {++id, QString::fromLatin1(c.dopo)});
        QTest::mouseClick(ctl(m, QString::fromLatin1(c.pannello)), Qt::LeftButton);
        if (auto* funzione = m->control<QComboBox>(QString::fromLatin1(c.casella))) {
            const int nessuna = funzione->findData(200);
            ASSERT_NE(funzione->currentIndex(), nessuna);
            testsupport::expectLeftAloneAfterItsBox(dialogs, m, [&] {
                funzione->setCurrentIndex(nessuna);
                emit funzione->activated(nessuna);
            }, 1, file);
            continue;
        }
        auto* box = ctl<QLineEdit>(m, QString::fromLatin1(c.casella));
        ASSERT_FALSE(box->text().isEmpty());
        box->setFocus();
        box->selectAll();
        testsupport::expectLeftAloneAfterItsBox(dialogs, m, [&] { QTest::keyClick(box, Qt::Key_Backspace); }, 1, file);
    }
}

} // namespace

namespace {

// Pictures of the window for a relay module and a 64-point module, left in the build folder.
TEST_F(EditorWindow, Screenshots) {
    for (const char* code : {"005111", "005175"}) {
        MODULI* m = open(QString::fromLatin1(code));
        ASSERT_TRUE(m->isVisible());
        const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/moduli_%1.png").arg(QString::fromLatin1(code));
        EXPECT_TRUE(m->grab().save(path)) << path.toStdString();
        m->Unload();
        testsupport::processEvents();
    }
}

// The background panel and the left-hand bar lie under everything: each of the window's controls
// on show is what a press at its middle finds, and a press there reaches it.
TEST_F(EditorWindow, TheBackgroundPanelAndTheLeftBarLieBeneathTheControls) {
    MODULI* m = open(QStringLiteral("005111"));
    ASSERT_TRUE(m->isVisible());
    auto* sfondo = ctl(m, QStringLiteral("Frame21"));
    auto* barra = ctl(m, QStringLiteral("Shape_sinistra"));
    ASSERT_TRUE(sfondo && barra);
    EXPECT_EQ(sfondo->parentWidget(), m);
    EXPECT_EQ(sfondo->geometry(), QRect(0, platform::tw(420), platform::tw(22820), platform::tw(12000)));
    EXPECT_TRUE(sfondo->isVisible());
    EXPECT_TRUE(sfondo->autoFillBackground());
    EXPECT_EQ(sfondo->palette().color(QPalette::Window), QColor(0xA0, 0xA0, 0xA0));
    // The bar runs down the left edge of the panel, under the button bar.
    EXPECT_EQ(barra->parentWidget(), sfondo);
    EXPECT_EQ(barra->geometry(), QRect(0, 0, platform::tw(2400), platform::tw(12000)));
    EXPECT_TRUE(barra->isVisible());
    EXPECT_TRUE(barra->autoFillBackground());
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(0x4A, 0x83, 0xC1));
    // The panels of names keep their light grey on it.
    for (const char* pannello : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame16"}) {
        auto* p = ctl(m, QString::fromLatin1(pannello));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->autoFillBackground()) << pannello;
        EXPECT_EQ(p->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0)) << pannello;
    }

    int guardati = 0;
    for (QWidget* w : m->findChildren<QWidget*>()) {
        if (w == sfondo || w == barra || w->objectName().isEmpty() || !w->isVisible()) continue;
        const QPoint centro = w->mapTo(m, w->rect().center());
        if (!m->rect().contains(centro)) continue;
        ++guardati;
        const QWidget* sotto = m->childAt(centro);
        EXPECT_TRUE(sotto != sfondo && sotto != barra) << w->objectName().toStdString() << " is covered";
    }
    EXPECT_GT(guardati, 20);

    // Presses through the window, as the window system hands them to the widget under the pointer.
    auto premi = [m](QWidget* w) { QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, w->mapTo(m, w->rect().center())); };
    auto* nome = ctl<QLineEdit>(m, QStringLiteral("Text2(1)"));
    premi(nome);
    EXPECT_EQ(QApplication::focusWidget(), nome);
    dialogs.clear();
    dialogs.answerNext(platform::vbNo);  // stay
    premi(ctl(m, QStringLiteral("Image1(9)")));
    ASSERT_EQ(dialogs.messages().size(), 1) << "the exit button was not reached";
    EXPECT_EQ(platform::Loaded<MODULI>(), m);
    m->Unload();
    testsupport::processEvents();
}

} // namespace
