// Faults found in the module editor's setting panels and saves, each shown on a real project
// with the window driven offscreen through its controls' names.

#include "moduleeditor/editor_project.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/point_lists.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using moduleeditor::MODULI;

namespace {

using PannelliGuasti = moduletest::EditorSuProgetto;

// A value box shows a stored item as it is kept, blanks in front included ("  9"). The installer
// edits it with the keys: Backspace takes the last digit away and a typed digit takes its place.
TEST_F(PannelliGuasti, AStoredValueShownWithBlanksIsEditedWithTheKeys) {
    struct Caso {
        const char* codice;
        const char* pannello;  // the button or icon that opens the panel
        const char* casella;
        const char* ok;
        const char* cancellato;  // after Backspace (a zero default shows empty)
        const char* digitato;    // after the digit 7
        std::function<QString()> item;
        const char* atteso;
    } casi[] = {
        // An input value of an older relay module (cell 70 of input 1).
        {"013111", "Image5(1)", "Text10(1)", "Label16", "  ", "  7", [] { return store::S1_PUNTI[1]; }, "  770"},
        // The badge reader keeps its parameter as it was typed, without a cell.
        {"01321A", "Image1(4)", "Text4(0)", "Label9", "", "7", [] { return store::SET_MODULO[1]; }, "  7"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        const int punti = codice.endsWith(QLatin1String("1A")) ? 8 : 32;
        addPoints(codice, 1, 1 + 100 * static_cast<int>(&c - casi), punti, QStringLiteral("Luce%1").arg(&c - casi));
        addSettings(codice, 1 + static_cast<int>(&c - casi), QString());
        exec(QStringLiteral("UPDATE nick SET Ing = 'V', S1 = '  970' WHERE codice = ? AND campo = '1'"), {codice});
        exec(QStringLiteral("UPDATE attive SET SET1 = '  9', SET3 = '' WHERE Codice = ?"), {codice});
        MODULI* m = open(codice);
        click(m, QString::fromLatin1(c.pannello));
        auto* box = ctl<QLineEdit>(m, QString::fromLatin1(c.casella));
        ASSERT_EQ(box->text(), QStringLiteral("  9"));
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.cancellato));
        testsupport::typeText(box, QStringLiteral("7"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.digitato));
        // What the keys could not type is still refused, and a digit typed before the blanks
        // of a stored value is not taken either.
        QStringList rifiutati{box->text() + QStringLiteral(" 1")};
        if (box->text().startsWith(QLatin1Char(' '))) rifiutati << QStringLiteral("1") + box->text();
        for (const QString& ora : rifiutati) {
            box->setText(ora);
            emit box->textEdited(box->text());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.digitato)) << ora.toStdString();
        }
        click(m, QString::fromLatin1(c.ok));
        EXPECT_EQ(c.item(), QString::fromLatin1(c.atteso));
        m->Unload();
        testsupport::processEvents();
    }
}

// An output's function or an emptied output name turns input k into another type of input, as
// the installer's own choice in the input's list does: the input's six values are then those of
// its new type, never the values its earlier type left (a hold time read as a dimmer step).
TEST_F(PannelliGuasti, AnInputTurnedIntoAnotherTypeByItsOutputTakesTheNewTypesValues) {
    struct Caso {
        const char* codice;
        int k;
        const char* ing;   // stored type of input k
        const char* usc;   // stored function of output k
        const char* s1;    // stored values of input k
        const char* s2;
        enum { Funzione, NomeVuoto } azione;
        const char* voce;  // the function chosen
        const char* tipo;  // what input k's list shows afterwards
    } casi[] = {
        {"016115", 6, "P", "", "  775", " 157D", Caso::Funzione, "VARIATORE", "Pulsante variatore "},
        {"016215", 6, "V", "V", "  775", " 157D", Caso::Funzione, "Nessuna", "Pulsante "},
        {"016311", 4, "T", "", "  773", " 157B", Caso::NomeVuoto, "", "Pulsante "},
    };
    int id = 1;
    for (const Caso& c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        SCOPED_TRACE(c.codice);
        addPoints(codice, 1, id, 32, QStringLiteral("Uscita%1").arg(id));
        addSettings(codice, id, QString());
        id += 100;
        const QString k = QString::number(c.k);
        exec(QStringLiteral("UPDATE nick SET Ing = ?, S1 = ?, S2 = ? WHERE codice = ? AND campo = ?"),
             {QString::fromLatin1(c.ing), QString::fromLatin1(c.s1), QString::fromLatin1(c.s2), codice, k});
        exec(QStringLiteral("UPDATE nick SET Usc = ? WHERE codice = ? AND campo = ?"),
             {QString::fromLatin1(c.usc), codice, QString::number(c.k + 8)});
        MODULI* m = open(codice);
        ASSERT_EQ(store::S2_PUNTI[static_cast<size_t>(c.k)], QString::fromLatin1(c.s2));
        if (c.azione == Caso::Funzione) {
            auto* funzione = ctl<QComboBox>(m, QStringLiteral("Combo2(%1)").arg(c.k));
            const int i = funzione->findText(QString::fromLatin1(c.voce));
            ASSERT_GE(i, 0);
            funzione->setCurrentIndex(i);
            emit funzione->activated(i);
        } else {
            auto* nome = ctl<QLineEdit>(m, QStringLiteral("Text1(%1)").arg(c.k));
            nome->setFocus();
            nome->selectAll();
            QTest::keyClick(nome, Qt::Key_Backspace);
            ASSERT_TRUE(nome->text().isEmpty());
        }
        EXPECT_EQ(ctl<QComboBox>(m, QStringLiteral("Combo1(%1)").arg(c.k))->currentText(), QString::fromLatin1(c.tipo));
        for (const store::ListaPunti* l : {&store::S1_PUNTI, &store::S2_PUNTI, &store::S3_PUNTI, &store::S4_PUNTI, &store::S5_PUNTI,
                                           &store::S6_PUNTI})
            EXPECT_EQ((*l)[static_cast<size_t>(c.k)], QString());
        m->Unload();
        testsupport::processEvents();
    }
}

// An output name emptied puts the output's function list back on "Nessuna": the list then
// knows "Nessuna" as its last choice, so choosing it again once the output is named is no
// change to refuse, and the list never falls back to a function the input no longer has. The
// input was marked linked at the load, its link deleted beside since: the mark still holds the
// function list, while the emptied name, which a link sent from the input would refuse, goes.
TEST_F(PannelliGuasti, AnOutputEmptiedBackToNoFunctionKeepsThatAsItsLastChoice) {
    const QString codice = QStringLiteral("018112");
    addPoints(codice, 1, 1, 32, QStringLiteral("Uscita"));
    addSettings(codice, 1, QString());
    exec(QStringLiteral("UPDATE nick SET Ing = 'V' WHERE codice = ? AND campo = '5'"), {codice});
    exec(QStringLiteral("UPDATE nick SET Usc = 'V' WHERE codice = ? AND campo = '13'"), {codice});
    // Input 5 commands a link: its type and output 5's function are held.
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '00AA11/1', ?)"),
         {codice + QStringLiteral("/5")});
    MODULI* m = open(codice);
    exec(QStringLiteral("DELETE FROM associazioni"));
    auto* funzione = ctl<QComboBox>(m, QStringLiteral("Combo2(5)"));
    auto* tipo = ctl<QComboBox>(m, QStringLiteral("Combo1(5)"));
    ASSERT_EQ(funzione->currentText(), store::TESTOL[65]);
    auto* nome = ctl<QLineEdit>(m, QStringLiteral("Text1(5)"));
    nome->setFocus();
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    EXPECT_EQ(funzione->currentText(), "Nessuna");
    EXPECT_EQ(tipo->currentText(), store::TESTOL[72]);
    testsupport::typeText(nome, QStringLiteral("Luce"));
    dialogs.clear();
    funzione->setCurrentIndex(0);
    emit funzione->activated(0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(funzione->currentText(), "Nessuna");
    EXPECT_EQ(moduleeditor::FUNZIONE_USCITA(funzione->currentIndex(), funzione->currentData().toInt(), true), QString());
    m->Unload();
}

} // namespace
