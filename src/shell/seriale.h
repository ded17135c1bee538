#pragma once
// The port window "GESTIONE CONNESSIONE PROGRAMMATORE": lists the serial ports, searches COM1
// to COM16 for the bus interface and, in technician mode, connects the LAN link. Windows that
// must talk to modules show it modally while PORTA_BUS is 0 (MOSTRA_SERIALE).

#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QFrame;

namespace shell {

class SERIALE : public platform::Form {
    Q_OBJECT
public:
    SERIALE();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void ELENCO_COM();
    void CERCA_PROGRAMMATORE();

public slots:
    void Command1_Click();
    void Command4_Click();
    void Command8_Click();
    void Command9_Click();
    void Timer1_Timer();

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label32;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command8;
    QPushButton* Command9;
    QFrame* Frame1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QTimer* Timer1;
};

// Shows the port window modally and returns once it has closed.
void MOSTRA_SERIALE();

} // namespace shell
