#pragma once
// The start window: open, create or restore a project, calibrate the screen, pick the language,
// close the program.

#include "platform/dialogs.h"
#include "platform/form.h"
#include "project/old_conversion.h"

class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class TextBox;
}

namespace shell {

class Form1 : public platform::Form, private project::VistaConversione {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    void AGGIORNA_TESTI_START();
    // Converts the older project file PERCORSO_FILE_SCELTO into the new project NOME_PROGETTO,
    // with its progress on Label17 and this window disabled meanwhile.
    void OTTIMIZZA_PROGETTO();

    // The open-file dialog of Open Project and Open Old.
    platform::CommonDialog CommonDialog1;

public slots:
    void Image1_Click(int Index);
    void Label1_Click(int Index);
    void Image2_Click();
    void Image3_Click(int Index);
    void Image7_Click();
    void Command8_Click();
    void Command9_Click();
    void Text2_KeyPress(int& KeyAscii);
    void Timer2_Timer();

private:
    void avanzamento(const QString& didascalia) override;
    void abilita(bool) override;

    platform::Panel* frame4_;
    platform::TextBox* text2_;
    QTimer* timer2_;
    int layoutScaled_ = 0;  // -1 once laid out for the calibrated screen in this load
};

} // namespace shell
