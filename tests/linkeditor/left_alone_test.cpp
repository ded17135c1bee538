// The link editor unloaded while one of its handlers waits on a box: a question answered Yes
// (the replace of a stored link, the replace of a comparator, the delete of a link), the refusal
// or the warning of a pair judged again or anew, the question before a point list drops down. Whatever the answer, the handler writes nothing after the box, shows
// nothing (no "OK !", no further box) and picks nothing.

#include "window_fixture.h"

#include "linkeditor/form9.h"
#include "links/gateway_channels.h"
#include "platform/dialogs.h"
#include "shell/help.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/left_alone.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <functional>

using editortest::kIngressi;
using editortest::kMessaggi;
using editortest::kRele;
using editortest::kReleNuovo;
using linkeditor::Form9;

namespace {

// What a 1E panel's programming string never carries: a message past the 92nd.
const QString kDato13Messaggio95 = QStringLiteral("1") + QString(22, '0') + QStringLiteral("4") + QString(8, '0');

class EditorChiusoDuranteIlMessaggio : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        dialoghi.clear();
        shell::MESSAGGIO_POPUP.clear();
    }
    // The comparator way of the pair (sensor, new relay), with the level setter chosen; false
    // when the pair offers none.
    bool comparatore(Form9* f) {
        comandoPunto(f, kIngressi + "/3");
        utentePunto(f, kReleNuovo + "/9");
        if (!viaComparatore(f)) return false;
        auto* combo2 = f->control<QComboBox>(QStringLiteral("Combo2"));
        const int setter = combo2->findData(project.pointId(kIngressi + "/5").toInt());
        if (setter < 0) return false;
        scegli(f, "Combo2", setter);
        return true;
    }
    // The entry of the message panel in the user list.
    static int pannello() {
        for (int i = 0; i < links::PUNTI_UTILIZZATORI.size(); ++i)
            if (links::PUNTI_UTILIZZATORI(6, i) == kMessaggi) return i;
        return -1;
    }
    // A stored link from `tx` to the message panel naming message 95, which the panel never gets:
    // judging that pair warns about it in a box.
    void messaggioOltre(const QString& tx) {
        project.point({kMessaggi, "95", "MESSAGGIO", "Fuga di gas", {}, "95"});
        const int id = project.link(kMessaggi + "/0", tx, QStringLiteral("000000001"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET dato13 = ? WHERE ID = ?"), {kDato13Messaggio95, id});
    }
};

TEST_F(EditorChiusoDuranteIlMessaggio, TheHandlerWritesShowsAndPicksNothingAfterTheBox) {
    struct Caso {
        const char* nome;
        std::function<void()> progetto;         // what the file holds before the editor opens
        std::function<void(Form9*)> prima;      // the steps up to the handler
        std::function<void(Form9*)> atto;       // the handler that waits on its boxes
        int box = 1;                            // the box during which the window goes
        QString domanda;                        // its text, when the case is about one box
    };
    const Caso casi[] = {
        {"the save over a stored link: its replace question",
         [this] { project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001")); },
         [this](Form9* f) {
             comandoPunto(f, kIngressi + "/1");
             utentePunto(f, kReleNuovo + "/9");
             auto* via2 = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
             ASSERT_TRUE(via2 && via2->isVisible());
             QTest::mouseClick(via2, Qt::LeftButton, {}, QPoint(5, via2->height() / 2));
         },
         [](Form9* f) { salva(f); }, 1, store::TESTOL[120]},
        {"the comparator saved over itself: its replace question",
         [this] { project.point({kIngressi, "5", "INPUT", "Soglia luce", "A"}); },
         [this](Form9* f) {
             ASSERT_TRUE(comparatore(f));
             salva(f);
             ASSERT_EQ(links().size(), 2);
             // Programmed since: a write would mark them again. Before the pair is chosen again,
             // so that the editor reads them as they are now.
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
             ASSERT_TRUE(comparatore(f));
         },
         [](Form9* f) { salva(f); }, 1, store::TESTOL[120]},
        {"the delete from a link's details: its question",
         [this] { project.link(kReleNuovo + "/1", kIngressi + "/1", QStringLiteral("000000001")); },
         [this](Form9* f) {
             utentePunto(f, kReleNuovo + "/9");
             clic(f, "LISTA_COMANDANTI", 0, true);
             ASSERT_TRUE(f->control(QStringLiteral("Frame6"))->isVisible());
         },
         [](Form9* f) { QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton); }, 1, store::TESTOL[121]},
        // The reload after a save picks the pair again by its names. A synchroniser whose fan
        // output no longer commands a module (its link deleted beside since the pick) is refused
        // at each of the two picks.
        {"the reload of the pair: the refusal at its first pick",
         [this] {
             project.point({kIngressi, "6", "INPUT", "SYNCRO", "P"});
             project.point({kRele, "12", "RELEV", "Ventola", {}, "4"});
             project.link(kReleNuovo + "/1", kRele + "/4", QStringLiteral("000000001"));
         },
         [this](Form9* f) {
             comandoPunto(f, kIngressi + "/6");
             utentePunto(f, kRele + "/12");
             ASSERT_TRUE(dialoghi.messages().isEmpty());
             store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
         },
         [](Form9* f) { f->RICARICO_OGGETTI(); }, 1, store::TESTO_EXTRA(store::EXTRA_SINCRONIZZATORE)},
        {"a gateway channel picked: the warning of the pair judged",
         [this] {
             links::CONTROLLA_PRESENZA_VGW();
             messaggioOltre(QStringLiteral("FFFEFF/12"));
         },
         [this](Form9* f) {
             scegli(f, "Combo_UTILIZZATORI", pannello());
             const int vgw = voce(links::PUNTI_TRASMITTENTI, QStringLiteral("VGW"));
             ASSERT_GE(vgw, 0);
             scegli(f, "Combo_COMANDI", vgw);
         },
         [](Form9* f) { scegli(f, "Combo1", 11); }, 1, {}},
        {"the command list opened over an unsaved way: its question",
         {},
         [this](Form9* f) {
             comandoPunto(f, kIngressi + "/1");
             utentePunto(f, kRele + "/9");
             primaVia(f);
         },
         [](Form9* f) { QTest::mouseClick(f->control<QComboBox>(QStringLiteral("Combo_COMANDI")), Qt::LeftButton); }, 1,
         store::TESTOL[261] + QLatin1Char('\n') + store::TESTOL[262]},
        {"the user list opened over an unsaved way: its question",
         {},
         [this](Form9* f) {
             comandoPunto(f, kIngressi + "/1");
             utentePunto(f, kRele + "/9");
             primaVia(f);
         },
         [](Form9* f) { QTest::mouseClick(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI")), Qt::LeftButton); }, 1,
         store::TESTOL[261] + QLatin1Char('\n') + store::TESTOL[262]},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.progetto) c.progetto();
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        c.prima(f);
        if (HasFatalFailure()) return;
        dialoghi.clear();
        shell::MESSAGGIO_POPUP.clear();
        dialoghi.answerNext(platform::vbYes);
        testsupport::expectLeftAloneAfterItsBox(dialoghi, f, [&] { c.atto(f); }, c.box, file);
        if (!c.domanda.isEmpty()) {
            ASSERT_EQ(dialoghi.messages().size(), 1);
            EXPECT_EQ(dialoghi.messages()[0].prompt, c.domanda);
        }
        EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
        EXPECT_EQ(platform::Loaded<Form9>(), nullptr);
    }
}

} // namespace
