#pragma once
// Events of a link: the row Frame5 (Command_eventi, summary Label1C) and the panel Frame_eventi,
// with the boxes "Quando--->ON" (Check6) and "Quando--->OFF" (Check5) and, for relay outputs of
// newer modules, the value each event carries (Text23A on ON, Text23B on OFF) in the unit chosen
// in Combo4. Applying it writes the two values as counts 9 to 251 into LINK_MODO_COL (ON) and
// LINK_VACC (OFF); the two boxes become characters 5 and 4 of modo_ when the link is saved.

#include "linkeditor/panel_coordinator.h"
#include "linkeditor/units.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace platform {
class TextBox;
}

namespace linkeditor {

class PannelloEventi : public PannelloApribile {
    Q_OBJECT
public:
    PannelloEventi(CoordinatorePannelli& coordinatore, QWidget* parent = nullptr);

    QCheckBox* Check5() const { return check5_; }  // event when the output switches off
    QCheckBox* Check6() const { return check6_; }  // event when the output switches on
    // The unit of this panel; the graph and the regulation panel keep their own.
    const UnitaMisura& unita() const { return unita_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void Command_eventi_Click();
    void Check5_Click();
    void Check6_Click();
    void Combo4_Click();
    void Text23A_Change();
    void Text23B_Change();
    void Text23_KeyPress(int& KeyAscii);
    void Text23A_LostFocus();
    void Text23B_LostFocus();

private:
    void mostraValori(bool visibili);
    void riassunto();
    void limitaMassimo(platform::TextBox* box);
    void limitaMinimo(platform::TextBox* box);
    static void applica(platform::TextBox* box, const UnitaMisura& u, QString& campo);

    CoordinatorePannelli& coordinatore_;
    QLabel* label1C_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QCheckBox* check6_ = nullptr;
    platform::TextBox* text23A_ = nullptr;
    platform::TextBox* text23B_ = nullptr;
    QLabel* label7A_ = nullptr;
    QLabel* label7B_ = nullptr;
    QLabel* label31_ = nullptr;
    QLabel* label4_ = nullptr;
    QComboBox* combo4_ = nullptr;
    UnitaMisura unita_;
    int valoreOn_ = 251;   // the panel's ON and OFF values, read when it opened
    int valoreOff_ = 9;
};

} // namespace linkeditor
