// A link to a message panel (1E) or a message module (2E) opened again in the link editor and
// saved: every message it selects is still selected afterwards, whether the message has a name,
// lost it since, was ticked unnamed, or has no row in the module any more.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "platform/dialogs.h"
#include "shell/help.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QListWidget>
#include <functional>

#include <gtest/gtest.h>

using editortest::kIngressi;
using editortest::kMessaggi;

namespace {

const QString kDisplay = QStringLiteral("10082E");  // messages by number

// Messages 2 and 5 as each type stores them.
const QString kPannello25 = QStringLiteral("21") + QString(30, QLatin1Char('0'));
const QString kDisplay25 = QStringLiteral("0205") + QString(18, QLatin1Char('0'));

class MessageSelectionKept : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            // The fixture's panel gets messages 2 to 6 beside its "Allarme".
            for (int n = 2; n <= 6; ++n)
                project.point({kMessaggi, QString::number(n), "MESSAGGIO", QStringLiteral("Avviso %1").arg(n), {}, QString::number(n)});
            project.module(kDisplay, QStringLiteral("Display"));
            for (int n = 1; n <= 6; ++n)
                project.point({kDisplay, QString::number(n), "MESSAGGIO", QStringLiteral("Riga %1").arg(n), {}, QString::number(n)});
        });
    }
    // The texts of the ticked entries of List1.
    static QStringList spuntati(linkeditor::Form9* f) {
        QStringList t;
        auto* l = f->control<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) t << l->item(i)->text();
        return t;
    }
    QString dato13(const QString& modulo) const {
        const QStringList r = rows(QStringLiteral("Select dato13 From associazioni WHERE identificativoRX = ? AND identificativoTX = ?"),
                                   {modulo + QStringLiteral("/0"), kIngressi + QStringLiteral("/1")});
        return r.size() == 1 ? r.front() : r.join(QLatin1Char('|'));
    }
    // The push button and the module's message output picked, `prima` run, a way chosen, and
    // saved, the stored link (`sostituisce`) replaced. The prompts shown, then the "OK !" popup.
    QStringList salvaCoppia(linkeditor::Form9* f, const QString& uscita, bool sostituisce, const std::function<void()>& prima) {
        comandoPunto(f, kIngressi + QStringLiteral("/1"));
        utenteDaTesto(f, uscita);
        prima();
        primaVia(f);
        dialoghi.clear();
        shell::MESSAGGIO_POPUP.clear();
        if (sostituisce) dialoghi.answerNext(platform::vbYes);
        salva(f);
        QStringList visti;
        for (const auto& m : dialoghi.messages()) visti << m.prompt;
        if (!shell::MESSAGGIO_POPUP.trimmed().isEmpty()) visti << shell::MESSAGGIO_POPUP.trimmed();
        return visti;
    }
};

// Message 2 of the selection 2 and 5 unnamed by each road, the pair picked again and saved
// unchanged: the stored selection is the same, message 2 shown ticked as the fresh list shows
// it, and the save asks only whether to replace the link.
TEST_F(MessageSelectionKept, AMessageTheListWouldNotNameStaysSelectedThroughASave) {
    enum Strada { NomeTolto, SpuntatoSenzaNome, RigaTolta };
    const QString assente = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_ASSENTE).arg(2);
    const struct Caso {
        const char* nome;
        QString modulo;
        QString uscita;
        QString memorizzato;  // dato13 of messages 2 and 5
        int riga2;            // the entry of message 2 in the fresh list (2E: after "cancel all")
        Strada strada;
        QStringList spuntatiDopo;
    } casi[] = {
        {"1E, name emptied after the link", kMessaggi, QStringLiteral("Messaggio di Messaggi"), kPannello25, 1, NomeTolto,
         {QStringLiteral("SENZA NOME"), QStringLiteral("Avviso 5")}},
        {"1E, ticked unnamed from the fresh list", kMessaggi, QStringLiteral("Messaggio di Messaggi"), kPannello25, 1, SpuntatoSenzaNome,
         {QStringLiteral("SENZA NOME"), QStringLiteral("Avviso 5")}},
        {"1E, its row gone from the module", kMessaggi, QStringLiteral("Messaggio di Messaggi"), kPannello25, 1, RigaTolta,
         {assente, QStringLiteral("Avviso 5")}},
        {"2E, name emptied after the link", kDisplay, QStringLiteral("Messaggio di Display"), kDisplay25, 2, NomeTolto,
         {QStringLiteral("SENZA NOME"), QStringLiteral("Riga 5")}},
        {"2E, ticked unnamed from the fresh list", kDisplay, QStringLiteral("Messaggio di Display"), kDisplay25, 2, SpuntatoSenzaNome,
         {QStringLiteral("SENZA NOME"), QStringLiteral("Riga 5")}},
        {"2E, its row gone from the module", kDisplay, QStringLiteral("Messaggio di Display"), kDisplay25, 2, RigaTolta,
         {assente, QStringLiteral("Riga 5")}},
    };
    // One window for every case, as the installer keeps it open while the message editor
    // changes the module beside it.
    linkeditor::Form9* f = apri();
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ? AND campo = '2'"),
                                   {c.modulo == kMessaggi ? QStringLiteral("Avviso 2") : QStringLiteral("Riga 2"), c.modulo});
        const QString messaggio2 = c.modulo + QStringLiteral("/2");
        const auto spunta25 = [&] {
            auto* l = f->control<QListWidget>(QStringLiteral("List1"));
            ASSERT_GT(l->count(), c.riga2 + 3);
            l->item(c.riga2)->setCheckState(Qt::Checked);
            l->item(c.riga2 + 3)->setCheckState(Qt::Checked);
        };

        if (c.strada == SpuntatoSenzaNome) {
            // The message editor leaves message 2 unnamed; the installer ticks it with message 5.
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE ID = ?"), {project.pointId(messaggio2)});
            salvaCoppia(f, c.uscita, false, spunta25);
        } else {
            // The link made with both messages named, then message 2 unnamed in the message
            // editor (its text kept) or its row gone from a file edited elsewhere.
            salvaCoppia(f, c.uscita, false, spunta25);
            if (c.strada == NomeTolto)
                store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE ID = ?"), {project.pointId(messaggio2)});
            else
                store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE ID = ?"), {project.pointId(messaggio2)});
        }
        ASSERT_EQ(dato13(c.modulo), c.memorizzato);

        QStringList letti;
        const QStringList visti = salvaCoppia(f, c.uscita, true, [&] { letti = spuntati(f); });
        EXPECT_EQ(letti, c.spuntatiDopo);
        EXPECT_EQ(visti, (QStringList{store::TESTOL[120], QStringLiteral("OK !")}));
        EXPECT_EQ(dato13(c.modulo), c.memorizzato);
        if (c.strada == RigaTolta)
            project.point({c.modulo, QStringLiteral("2"), "MESSAGGIO", QString(), {}, QStringLiteral("2")});
    }
}

} // namespace
