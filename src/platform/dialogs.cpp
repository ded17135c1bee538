/*
 * Puts every dialog the program shows behind the DialogProvider seam. A file-local Qt provider
 * builds each box from the request it is handed. dialogs() returns an installed provider, or that
 * Qt one, made on first use, when none is set. MsgBox, InputBox, ShowOpen and ShowSave pack their
 * arguments into a request and pass it to whichever provider dialogs() gives at the moment of the
 * call, so setDialogProvider takes effect from the next dialog.
 */
#include "platform/dialogs.h"

#include "platform/form.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

namespace {

class QtDialogs final : public DialogProvider {
public:
    int messageBox(const QString& prompt, int buttons, const QString& title) override {
        QMessageBox box;
        box.setWindowTitle(title);
        box.setText(prompt);
        // The style sits in the bits above the buttons. For example, vbExclamation + vbYesNo = 52
        // masks to 48 here and to 4 below.
        const int style = buttons & 0x70;
        box.setIcon(style == vbCritical      ? QMessageBox::Critical
                    : style == vbQuestion    ? QMessageBox::Question
                    : style == vbExclamation ? QMessageBox::Warning
                    : style == vbInformation ? QMessageBox::Information
                                             : QMessageBox::NoIcon);
        // Each Qt button is paired with the MsgBoxResult it answers. Order matters: the first is
        // the default, and the last answers a box closed without a button.
        struct B { QMessageBox::StandardButton qt; int answer; };
        std::vector<B> set;
        // The low three bits pick the set. The values 6 and 7, which name no set, fall to a lone
        // OK as vbOKOnly does.
        switch (buttons & 0x7) {
        case vbOKCancel: set = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            set = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: set = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: set = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: set = {{QMessageBox::Ok, vbOK}};
        }
        QMessageBox::StandardButtons all;
        for (const B& b : set) all |= b.qt;
        box.setStandardButtons(all);
        box.setDefaultButton(set.front().qt);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const B& b : set)
            if (b.qt == pressed) return b.answer;
        // Closed without a button: the answer of the last button, as Escape would give.
        return set.back().answer;
    }

    QString openFile(const OpenFileRequest& request) override {
        // A cancel gives Qt's empty text, as the provider's contract asks.
        return QFileDialog::getOpenFileName(nullptr, request.title, request.initialFolder, qtFilter(request.filter));
    }

    QString saveFile(const SaveFileRequest& request) override {
        QFileDialog dialog(nullptr, request.title, request.initialFolder, qtFilter(request.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // The offered name is preselected only when there is one.
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted) return {};
        // value(0) yields the empty text if nothing was selected.
        return dialog.selectedFiles().value(0);
    }

    std::optional<QString> inputBox(const InputRequest& request) override {
        QInputDialog box;
        // An empty title falls back to the program's name, as a message box does.
        box.setWindowTitle(request.title.isEmpty() ? defaultTitle() : request.title);
        box.setLabelText(request.prompt);
        box.setTextValue(request.defaultText);
        // Only the left edge moves, converted by tw (1500 twips to 100 pixels), and the top stays
        // where it was. A left of -1 leaves the box where Qt places it.
        if (request.left >= 0) box.move(tw(request.left), box.y());
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.textValue();
    }

private:
    // "desc|patterns" -> "desc (p1 p2)" for Qt.
    static QString qtFilter(const QString& design) {
        QString filter;
        const QStringList parts = design.split(QLatin1Char('|'));
        // Parts are taken in pairs, and a trailing description without patterns is dropped.
        // "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)", while "Text" alone
        // gives the empty filter.
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            if (!filter.isEmpty()) filter += QStringLiteral(";;");
            QString patterns = parts[i + 1];
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            filter += parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
        return filter;
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}
// Null selects the Qt provider; setDialogProvider(nullptr) puts it back.
DialogProvider* current = nullptr;

} // namespace

DialogProvider& dialogs() { return current ? *current : qtDialogs(); }
void setDialogProvider(DialogProvider* provider) { current = provider; }

QString defaultTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("YRMA") : name;
}

int MsgBox(const QString& prompt, int buttons, const std::optional<QString>& title) {
    return dialogs().messageBox(prompt, buttons, title ? *title : defaultTitle());
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText, int left) {
    return dialogs().inputBox({prompt, title, defaultText, left});
}

void CommonDialog::ShowOpen() {
    // ShowOpen uses neither DefaultExt nor the FileName set before. A cancel empties FileName.
    FileName = dialogs().openFile({InitDir, DialogTitle, Filter});
}

void CommonDialog::ShowSave() {
    // The current FileName is offered as the name, and a cancel leaves FileName empty.
    FileName = dialogs().saveFile({InitDir, DialogTitle, Filter, FileName, DefaultExt});
}

} // namespace platform
