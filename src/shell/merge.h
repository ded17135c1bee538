#pragma once
// The window MERGE: asks for another project file as it opens and copies that project's modules
// and wizard objects into the open project. The other project is opened read-only for as long
// as the window is loaded.

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "project/project_merge.h"
#include "store/loaded_project.h"

class QLabel;
class QPushButton;

namespace shell {

class MERGE : public platform::Form {
    Q_OBJECT
public:
    MERGE();
    // The load step: the open-file dialog, then the chosen project opened for reading.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    platform::CommonDialog CommonDialog1;
    // Whether a project to merge is open.
    bool haSorgente() const { return sorgente_.isOpen(); }

    // The readers of the other project's links and infrared codes. No control calls them; each
    // says what it copied, or why it copied nothing.
    void UNISCI_ASSOCIAZIONI();
    void UNISCI_MESSAGGI_IR();

public slots:
    void Command1_Click();  // "TABELLA  MESSAGGI IR": closes the window
    void Command2_Click();  // "NICK E ASSOCIAZIONI": merges modules and wizard objects, then closes

private:
    void MOSTRA_SORGENTE();
    void leggi(project::EsitoLettura (*lettore)(platform::Database&), const QString& tabella, int testoFatti);
    platform::Database sorgente_;
    const store::ProgettoCaricato progetto_;  // the project the modules are merged into
    // A merge under way: the other project stays open until it ends, whatever unloads the window
    // meanwhile (a message of the save lets window events through).
    bool inCorso_ = false;
    QLabel* label1_;
    QPushButton* command2_;
};

} // namespace shell
