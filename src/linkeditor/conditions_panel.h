#pragma once
// Conditions of a link: the row Frame11 (Command_condizioni, summary Label1B) and the panel
// Frame_condizioni, which lists outputs 1 to 24 of the receiving module (its 9th to 32nd point)
// with a box "ATTIVE" (Check40) and a box "DISATTIVE" (Check20) each. Applying it writes the
// 24-character field LINK_SOLO_SE ("0" none, "1" only if on, "2" only if off) and
// CONDIZIONI_SE_ATTIVE (the polarity older modules choose with Option100/Option200).

#include "linkeditor/panel_coordinator.h"

#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace linkeditor {

// A stored condition field as the panel reads it: 8 characters (older links) get 16 "0"
// appended, a shorter value reads as 24 "0", any other length as it is.
QString NORMALIZZA_SOLO_SE(const QString& soloSe);
// Condition codes of rows 1 to 24 ('0', '1' or '2'; element 0 unused) into the field.
QString CODIFICA_SOLO_SE(const std::vector<QChar>& codici);
// True when some character of the field is not "0".
bool CI_SONO_CONDIZIONI(const QString& soloSe);

class PannelloCondizioni : public PannelloApribile {
    Q_OBJECT
public:
    PannelloCondizioni(CoordinatorePannelli& coordinatore, QWidget* parent = nullptr);

    // Builds the rows and ticks them from LINK_SOLO_SE; runs when the panel opens.
    void CARICA_CONDIZIONI();
    QCheckBox* Check40(int i) const;
    QCheckBox* Check20(int i) const;
    QLabel* Label8(int i) const;

public slots:
    void Command_condizioni_Click();
    void Check40_Click(int Index);
    void Check20_Click(int Index);

private:
    void rimuoviRighe();
    void riassuntoDalleRighe();
    void impostaRiassunto(bool condizioni);

    CoordinatorePannelli& coordinatore_;
    QLabel* label1B_ = nullptr;
    QWidget* frame13_ = nullptr;
    QWidget* frame18_ = nullptr;
    QRadioButton* option100_ = nullptr;
    QRadioButton* option200_ = nullptr;
    // Element 0 of each array is the hidden template; 1 to 24 exist after the first opening.
    std::vector<QCheckBox*> check40_;
    std::vector<QCheckBox*> check20_;
    std::vector<QLabel*> label8_;
};

} // namespace linkeditor
