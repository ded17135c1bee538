#pragma once
// The report preview, a child window of the main frame: showing it shows the main frame.

#include "platform/form.h"

namespace programming {

class Form18 : public platform::Form {
    Q_OBJECT
public:
    Form18();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
public slots:
    void Command1_Click();
    // Showing the preview shows the main frame that holds it.
    void setVisible(bool visible) override;
};

} // namespace programming
