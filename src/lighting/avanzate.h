#pragma once
// The effect editor "AVANZATE" of dimmer and RGB outputs, opened modally by the link editor's
// "Edit" button of the row "Personalizza". It edits the colour-channel lists
// links::CANALE_RGB_1 to CANALE_RGB_3; until the editor of ramps and effects is built, this
// window shows the values the link carries and keeps them as they are.

#include "platform/form.h"

class QLabel;
class QPushButton;

namespace lighting {

class AVANZATE : public platform::Form {
    Q_OBJECT
public:
    AVANZATE();
    void Form_Load() override;

public slots:
    void Command1_Click();

private:
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
};

// Shows the effect editor modally and returns once it has closed; the colour-channel lists are
// what the editor left in them.
void MOSTRA_AVANZATE();

} // namespace lighting
