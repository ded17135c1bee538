#pragma once
// The installer in a module editor, for window tests: each editor that shows itself is noted
// among the messages, given a name when it has none, and saved a moment later, so that an
// opening from the home window returns.

#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "support/dialog_recorder.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace testsupport {

inline const QString kEditorNotato = QStringLiteral("MODULI");

// Checks on every tick of `driver`: an editor of class Editor is noted as `nota`, its name box
// `nome` filled when empty, then its save icon Image1(`salva`) clicked; `handled` remembers the
// editor already saved.
template <class Editor>
void salvaOgniEditor(QTimer& driver, DialogRecorder& dialogs, QPointer<Editor>& handled, const QString& nota, const QString& nome,
                     int salva) {
    QObject::connect(&driver, &QTimer::timeout, [&dialogs, &handled, nota, nome, salva] {
        auto* ed = platform::Loaded<Editor>();
        if (!ed || !ed->isVisible() || ed == handled.data()) return;
        handled = ed;
        dialogs.messageBox(nota, 0, QString());
        QTimer::singleShot(30, [ed = QPointer<Editor>(ed), nome, salva] {
            if (!ed) return;
            auto* box = ed->template control<QLineEdit>(nome);
            if (box->text().isEmpty()) box->setText(QStringLiteral("Modulo"));
            ed->Image1_Click(salva);
        });
    });
}

// The module editor MODULI, noted as "MODULI".
inline void salvaOgniEditor(QTimer& driver, DialogRecorder& dialogs, QPointer<moduleeditor::MODULI>& handled) {
    salvaOgniEditor(driver, dialogs, handled, kEditorNotato, QStringLiteral("Text24"), 1);
}

} // namespace testsupport
