#pragma once
// The regulation values of virtual regulation outputs (Frame8): seven rows, each a hidden count
// Text12(i), the value shown Text21(i) in the unit chosen in Combo3, its title Label41(i) and its
// default Label2(i); the selected row is edited with the slider Slider6 and the step box Text22.

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;

namespace platform {
class TextBox;
}

namespace linkeditor {

class PannelloRegolazione : public QWidget {
    Q_OBJECT
public:
    explicit PannelloRegolazione(QWidget* parent = nullptr);

    static constexpr int kRighe = 7;
    double SCALA_REGOLAZIONE = 0;  // 0 until a unit is chosen; read as 1
    int OFFSET_REGOLAZIONE = 0;
    int RIGA_SELEZIONATA = 0;
    // The unit text of this panel ("U", "%", "C°amb" ...); empty until a unit is chosen.
    QString unitaTesto() const { return testoUnita_; }

    platform::TextBox* Text12(int i) const;
    platform::TextBox* Text21(int i) const;
    QLabel* Label2(int i) const;
    QLabel* Label41(int i) const;

public slots:
    void Combo3_Click();
    void Text12_Change(int Index);
    void Text21_Click(int Index);
    void Slider6_Scroll();
    void Text22_Change();
    void Text22_KeyPress(int& KeyAscii);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scriviConteggio(int s);

    QComboBox* combo3_ = nullptr;
    QSlider* slider6_ = nullptr;
    platform::TextBox* text22_ = nullptr;
    platform::TextBox* text12_[kRighe] = {};
    platform::TextBox* text21_[kRighe] = {};
    QLabel* label2_[kRighe] = {};
    QLabel* label41_[kRighe] = {};
    bool selezionata_[kRighe] = {};
    QString testoUnita_;
};

} // namespace linkeditor
