#pragma once
// The zone window Zone: the project's list of zones, where the installer adds a zone or gives a
// zone that has not been cloned a new name or number. Shown modally by the module editor's and
// the cloning window's "+"; every save is written at once and ZONE_ARRAY reloaded.

#include "platform/form.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace platform {
class Panel;
class TextBox;
}

namespace climate {

// Where the zone window opens (twips); its opener sets them.
extern double POSIZIONE_SINISTRA_ZONE;
extern double POSIZIONE_ALTO_ZONE;

class Zone : public platform::Form {
    Q_OBJECT
public:
    Zone();
    void Form_Load() override;

    // The entry being modified: 0 while a new zone is being added.
    int rigaInModifica() const { return modifica_; }

public slots:
    void List1_Click();
    void Command1_Click();  // "Aggiungi nuova zona"
    void Command2_Click();  // "Modifica zona"
    void Command3_Click();  // "Salva"
    void Text1_Change();
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);

private:
    void ELENCO_ZONE();

    QListWidget* list1_;
    platform::Panel* frame1_;
    platform::TextBox* text1_;
    platform::TextBox* text2_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    int modifica_ = 0;
};

// Shows the zone window modally at the position set above and returns once it has closed.
void MOSTRA_ZONE();
// Tests drive the modal zone window through this: called with the window once it is shown (it
// must close it), so that no test blocks. Empty to remove it.
void setZoneDriver(std::function<void(Zone&)> driver);

} // namespace climate
