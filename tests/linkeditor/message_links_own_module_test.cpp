// A message link made in the link editor while a module editor is open beside it, on another
// module: the messages are listed, ticked and stored as the receiving panel that was picked takes
// them, whatever the editor's module is, and a click on the panel's code label (refused, since
// the editor has another module to finish) changes nothing of it. The shared module code and type
// the editor was handed at its load are as the editor found them once the link is saved.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "support/steps.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Loaded;

namespace {

const QString kTasti = QStringLiteral("00B111");     // relay module with the push buttons "Tasto 1..3"
const QString kPannello = QStringLiteral("00C11E");  // message panel "Pannello", "Msg 1..6"
const QString kAvvisi = QStringLiteral("00481E");    // a second panel, "Avviso 1..3"
// Messages 2 and 5 of a panel: bit 2 of the first digit, bit 1 of the second.
const QString kDue5 = QStringLiteral("21") + QString(30, QLatin1Char('0'));

class MessageLinksOwnModule : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            // The user list offers the first message panel of the project only: the panel here
            // takes the place of the fixture's own.
            store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive WHERE Codice = ?"), {editortest::kMessaggi});
            auto& b = project;
            b.module(kTasti, QStringLiteral("Tasti"));
            for (int n = 1; n <= 3; ++n) b.point({kTasti, QString::number(n), "INPUT", QStringLiteral("Tasto %1").arg(n), "P"});
            b.module(kPannello, QStringLiteral("Pannello"));
            for (int n = 1; n <= 6; ++n)
                b.point({kPannello, QString::number(n), "MESSAGGIO", QStringLiteral("Msg %1").arg(n), {}, QString::number(n)});
            b.module(kAvvisi, QStringLiteral("Corridoio"));
            for (int n = 1; n <= 3; ++n)
                b.point({kAvvisi, QString::number(n), "MESSAGGIO", QStringLiteral("Avviso %1").arg(n), {}, QString::number(n)});
            // Push button 3 shows the panel's messages 2 and 5.
            const int id = b.link(kPannello + QStringLiteral("/0"), kTasti + QStringLiteral("/3"), QStringLiteral("000000001"));
            store::DB_PROGETTO.Execute(
                QStringLiteral("UPDATE associazioni SET dato13 = ?, opzione = 'P', on_ = '251', off_ = '9' WHERE ID = ?"), {kDue5, id});
        });
        home->Form_Activate();
        dialoghi.clear();
    }

    template <class W = QWidget>
    static W* in(QWidget* w, const QString& nome) {
        W* c = w ? w->findChild<W*>(nome) : nullptr;
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    static void clicca(QWidget* w, const QString& nome) {
        if (QWidget* c = in(w, nome)) QTest::mouseClick(c, Qt::LeftButton);
    }
    // The home window's entry panel, the code typed as the installer types it.
    void digitaModulo(const QString& codice) {
        clicca(home, QStringLiteral("Image3"));
        auto* box = in<QLineEdit>(home, QStringLiteral("Text3"));
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, codice);
    }
    // A click on the tick box of entry `riga` of List1.
    static void spunta(linkeditor::Form9* f, int riga) {
        auto* l = f->control<QListWidget>(QStringLiteral("List1"));
        QListWidgetItem* voce = l->item(riga);
        l->scrollToItem(voce);
        QStyleOptionViewItem opzione;
        opzione.initFrom(l->viewport());
        opzione.rect = l->visualItemRect(voce);
        opzione.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect casella = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opzione, l);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, casella.center());
        EXPECT_EQ(voce->checkState(), Qt::Checked) << riga;
    }
    static QStringList spuntati(linkeditor::Form9* f) {
        QStringList t;
        auto* l = f->control<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) t << l->item(i)->text();
        return t;
    }
    QStringList mostrati() const {
        QStringList out;
        for (const auto& m : dialoghi.messages()) out << m.prompt;
        return out;
    }
};

// Each road: an editor opened from the entry panel, the link editor opened beside it from the
// home icon, a link from a push button to the panel's messages 2 and 5, the panel's code label
// clicked on the way (refused), and the save.
TEST_F(MessageLinksOwnModule, TheLinkTakesThePickedPanelsMessagesWhateverTheEditorBesideItHolds) {
    const struct Strada {
        const char* nome;
        QString editore;     // the module typed in the entry panel
        bool messaggi;       // its editor is the message editor
        int tasto;           // the push button
        bool memorizzato;    // the stored link of push button 3: the panel is picked first, then
                             // the push button, which reads the link
    } strade[] = {
        {"message editor on a new SMS module", QStringLiteral("00473E"), true, 1, false},
        {"module editor on a new relay module", QStringLiteral("004911"), false, 2, false},
        {"message editor on the other panel, the link stored", kAvvisi, true, 3, true},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        const QString tasto = kTasti + QLatin1Char('/') + QString::number(s.tasto);
        const auto editore = [&]() -> platform::Form* {
            if (s.messaggi) return Loaded<moduleeditor::Form11>();
            return Loaded<moduleeditor::MODULI>();
        };
        QString codicePrima, tipoPrima, codiceDopo, tipoDopo;
        QStringList spuntatiLetti, messaggi;
        QString esito;
        testsupport::Passi passi;
        passi.quando([&] { return editore() && editore()->isVisible(); },
                     [&] {
                         codicePrima = store::MODULO_CORRENTE;
                         tipoPrima = store::TIPO_MODULO;
                         linkeditor::Form9* f = apri();
                         ASSERT_NE(f, nullptr);
                         dialoghi.clear();
                         shell::MESSAGGIO_POPUP.clear();
                         if (!s.memorizzato) {
                             comandoPunto(f, tasto);
                             utenteDaTesto(f, QStringLiteral("Messaggio di Pannello"));
                             spunta(f, 1);
                             spunta(f, 4);
                             primaVia(f);
                             clicca(f, QStringLiteral("Label26(1)"));
                         } else {
                             utenteDaTesto(f, QStringLiteral("Messaggio di Pannello"));
                             clicca(f, QStringLiteral("Label26(1)"));
                             comandoPunto(f, tasto);
                             primaVia(f);
                             dialoghi.answerNext(platform::vbYes);  // the stored link is replaced
                         }
                         spuntatiLetti = spuntati(f);
                         salva(f);
                         esito = shell::MESSAGGIO_POPUP.trimmed();
                         messaggi = mostrati();
                         codiceDopo = store::MODULO_CORRENTE;
                         tipoDopo = store::TIPO_MODULO;
                         f->Unload();
                         dialoghi.answerNext(platform::vbYes);
                         clicca(editore(), QLatin1String(s.messaggi ? "Image1(2)" : "Image1(9)"));
                     })
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
                        if (platform::Form* e = editore()) {
                            ADD_FAILURE() << "the editor stayed open";
                            e->Unload();
                        }
                    });
        digitaModulo(s.editore);
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();

        EXPECT_TRUE(messaggi.contains(store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(s.editore)))
            << "the code label was not refused: " << messaggi.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(spuntatiLetti, (QStringList{"Msg 2", "Msg 5"})) << messaggi.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(esito, QStringLiteral("OK !"));
        EXPECT_EQ(rows(QStringLiteral("Select dato13 From associazioni WHERE identificativoRX = ? AND identificativoTX = ?"),
                       {kPannello + QStringLiteral("/0"), tasto}),
                  QStringList{kDue5});
        // The pick, the refused label and the save hand nothing to the editor beside.
        EXPECT_EQ(codiceDopo, codicePrima);
        EXPECT_EQ(tipoDopo, tipoPrima);

        // The home window comes back for the next road.
        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
        home->Form_Activate();
        if (QWidget* pannello = home->findChild<QWidget*>(QStringLiteral("Frame5"))) pannello->hide();
        dialoghi.clear();
    }
}

} // namespace
