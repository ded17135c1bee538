#pragma once
// The modal dialogs the program shows: message boxes and the open-file and save-file dialogs.
//
// They go through one seam so that the program shows real Qt dialogs while tests install a
// recorder that answers as told and never blocks.

#include <QString>
#include <optional>

namespace platform {

// Buttons and answers of a message box, with the values the windows test against.
enum MsgBoxButtons { vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
                     vbRetryCancel = 5 };
enum MsgBoxStyle { vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64 };
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct OpenFileRequest {
    QString initialFolder;
    QString title;
    QString filter;  // "description|patterns", patterns separated by ";"
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;  // the answer offered
    int left = -1;        // twips from the screen's left edge, -1 centred
};

struct SaveFileRequest {
    QString initialFolder;
    QString title;
    QString filter;         // as in OpenFileRequest
    QString fileName;       // the name offered
    QString defaultSuffix;  // added to a name typed without one (without the dot)
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Shows a message box and returns the button pressed (MsgBoxResult).
    virtual int messageBox(const QString& prompt, int buttons, const QString& title) = 0;
    // Shows the open-file dialog; the empty text when it was cancelled.
    virtual QString openFile(const OpenFileRequest& request) = 0;
    // Shows the save-file dialog; the empty text when it was cancelled. A provider that offers
    // no such dialog answers as a cancel.
    virtual QString saveFile(const SaveFileRequest& request) { (void)request; return {}; }
    // Shows a box asking for one line of text: the text typed, or nothing when it was cancelled.
    // A provider that offers no such box answers as a cancel.
    virtual std::optional<QString> inputBox(const InputRequest& request) { (void)request; return std::nullopt; }
};

// The provider in use; the Qt one unless a test installed its own. Passing nullptr restores Qt's.
DialogProvider& dialogs();
void setDialogProvider(DialogProvider* provider);

// The title a message box gets when the caller gives none: the program's own name.
QString defaultTitle();

// A message box: the prompt, the buttons and style (sum of the enums above), the title (the
// program's name when none is given). Returns the button pressed.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const std::optional<QString>& title = std::nullopt);

// An input box: the prompt, its title, the answer offered and the box's left edge in twips.
// Nothing when the installer cancelled it.
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString(), int left = -1);

// The common open-file and save-file dialog, with the properties the windows set before
// showing it.
struct CommonDialog {
    QString InitDir;
    QString DialogTitle;
    QString Filter;
    QString DefaultExt;  // save only: the extension a name typed without one gets
    QString FileName;    // the picked file, or empty after a cancel; before ShowSave, the name offered
    void ShowOpen();
    void ShowSave();
};

} // namespace platform
