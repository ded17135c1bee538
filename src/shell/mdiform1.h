#pragma once
// The hidden main frame: it owns the open project, the serial ports and the voice for the whole
// run, and becomes visible only around the report preview it holds.

#include "platform/form.h"

#include <QStringList>

class QMdiArea;

namespace shell {

class MDIForm1 : public platform::Form {
    Q_OBJECT
public:
    MDIForm1();
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    // Where child windows such as the report preview are placed.
    QMdiArea* area() const { return area_; }
    // The windows that work on the open project (by object name): while one is loaded, closing
    // the frame only hides it, so the project, the ports and the voice stay theirs.
    static const QStringList& finestreDelProgetto();
    // Whether another project may be opened, or the start window shown: only while no window of
    // finestreDelProgetto() but the home window and the report preview is loaded, hidden ones
    // included (they would write into the other project). Otherwise the installer is told which
    // windows to close first.
    static bool FINESTRE_DEL_PROGETTO_CHIUSE();
    // How a window is named to the installer in such a message.
    static QString NOME_FINESTRA(const platform::Form* f);

private:
    void selectVoice();
    QMdiArea* area_;
};

} // namespace shell
