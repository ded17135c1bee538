#pragma once
// The home window of an open project.

#include "platform/form.h"

class QListWidget;
class QTimer;

namespace shell {

class Form3 : public platform::Form {
    Q_OBJECT
public:
    Form3();
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
public slots:
    void Image1_Click();
    void Timer3_Timer();
private:
    void listModules();
    QListWidget* list_;
    QTimer* timer3_;
};

} // namespace shell
