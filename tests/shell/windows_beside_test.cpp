// A window that writes what it read earlier writes only over what is still as it read it. Each
// road is the installer's work in one window, taken alone and with a step beside it, between
// the window's read and its write, that writes the project by a road that does not ask (a plain
// write, as another window's save leaves the rows): a change to a module the window read
// refuses the write, naming the module and the window, with nothing of it written; a write to
// another module leaves the window's write as it is alone.

#include "shell/vocale.h"
#include "store/loaded_project.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kLuci = QStringLiteral("004911");   // the module whose output the window names
const QString kAltro = QStringLiteral("00B111");  // a module the window lists but does not write

struct Accanto {
    const char* nome;
    std::function<void()> fai;  // none: the road alone
    bool rifiuta;               // the window's write is refused
};

class WindowsBeside : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }

    void punto(int id, const QString& codice, int campo, const QString& nome) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, campo, numero_filo, tipologia, nick) VALUES (?, ?, ?, ?, 'RELE', ?)"),
                                   {id, codice, campo, campo, nome});
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    // What the refusal says: the module and the window named.
    static void nomina(const QStringList& messaggi, const QString& codice, const QString& finestra) {
        ASSERT_EQ(messaggi.size(), 1) << messaggi.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messaggi[0].contains(codice)) << messaggi[0].toStdString();
        EXPECT_TRUE(messaggi[0].contains(finestra)) << messaggi[0].toStdString();
    }

    QString file;
    testsupport::DialogRecorder dialogs;
};

// The voice names window: output "Luce" of relay module 004911 listed, its ON event typed into
// the box and stored with "INSERISCI". Beside it: another module's point renamed; the output
// renamed (its module's editor saved); the module deleted and its point's row taken by a new
// module's point (the row ID the grid holds now names another point).
TEST_F(WindowsBeside, TheVoiceWindowStoresOnlyOverTheModuleAsItListedIt) {
    const std::vector<Accanto> passi{
        {"alone", {}, false},
        {"another module renamed",
         [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Scala' WHERE codice = ?"), {kAltro}); },
         false},
        {"the output renamed",
         [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Luce cucina' WHERE codice = ?"), {kLuci}); },
         true},
        {"the module deleted and its row taken by another",
         [] {
             store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = ?"), {kLuci});
             store::DB_PROGETTO.Execute(
                 QStringLiteral("INSERT INTO nick (ID, codice, campo, numero_filo, tipologia, nick) VALUES (1, '00C211', 9, 9, 'RELE', 'Forno')"));
         },
         true},
    };
    QMap<QString, QStringList> soloDopo;
    for (const Accanto& a : passi) {
        SCOPED_TRACE(a.nome);
        SetUp();
        punto(1, kLuci, 9, QStringLiteral("Luce"));
        punto(2, kAltro, 9, QStringLiteral("Zeta"));
        auto* w = platform::Load<shell::VOCALE>();
        w->show();
        auto* griglia = w->control<QTableWidget>(QStringLiteral("MSFlexGrid1"));
        ASSERT_EQ(griglia->item(1, 1)->text(), QStringLiteral("Luce"));
        if (a.fai) a.fai();
        const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
        dialogs.clear();
        griglia->scrollToItem(griglia->item(1, 3));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualItemRect(griglia->item(1, 3)).center());
        auto* box = w->control<QLineEdit>(QStringLiteral("Text1"));
        box->clear();
        testsupport::typeText(box, QStringLiteral("12"));
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton);
        const QMap<QString, QStringList> dopo = testsupport::tablesOf(file);
        if (a.rifiuta) {
            EXPECT_EQ(dopo, prima) << "the voice window wrote beside a change";
            nomina(shown(), kLuci, store::NOME_FINESTRA(w));
        } else {
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT eventi_on FROM nick WHERE ID = 1")), QStringList{"12"});
            if (soloDopo.isEmpty()) soloDopo = dopo;
            else EXPECT_EQ(dopo.value(QStringLiteral("nick")).first(), soloDopo.value(QStringLiteral("nick")).first())
                << "the output's row is not as alone";
        }
        w->Unload();
    }
}

} // namespace
