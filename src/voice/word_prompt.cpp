#include "voice/word_prompt.h"

#include "shell/help.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "voice/vocabulary.h"
#include "voice/word_check.h"

#include <QLabel>
#include <QPushButton>

namespace voice {

void CONTROLLA_VOCABOLI(const QString& testo) {
    QString resto = testo.toLower();
    while (!resto.isEmpty()) {
        const QString parola = ESTRAI_PAROLA(resto);
        if (CERCA_VOCABOLO(parola, VOCABOLARIO_ARRAY, NUMERO_VOCABOLI)) continue;
        shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 5000;
        shell::POPUP_ALTO = store::POSIZIONE_ALTO + 2000;
        shell::MESSAGGIO_POPUP = store::TESTOL[295] + parola + QStringLiteral("   >\r\n") + store::TESTOL[296];
        shell::MODO_POPUP = QStringLiteral("ADD_VOCABOLI");
        shell::TESTO_PROPOSTO_POPUP = parola;
        shell::HELP* popup = shell::POPUP();
        auto* titolo = popup->control<QLabel>(QStringLiteral("Label2"));
        titolo->setText(QStringLiteral("Gestione comandi vocali      AVVISO  !  "));
        titolo->show();
        auto* messaggio = popup->control<QLabel>(QStringLiteral("Label1"));
        QFont f = messaggio->font();
        f.setBold(true);
        messaggio->setFont(f);
        auto* no = popup->control<QPushButton>(QStringLiteral("Command1"));
        no->setText(QStringLiteral("Non inserire"));
        no->show();
        auto* si = popup->control<QPushButton>(QStringLiteral("Command2"));
        si->setText(QStringLiteral("Aggiungi  vocabolo"));
        si->show();
        shell::MOSTRA_POPUP_MODALE();
    }
}

} // namespace voice
