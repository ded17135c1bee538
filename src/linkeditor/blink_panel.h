#pragma once
// The blink cycle of a link: the row "Lampeggia" (summary Label1A, the "Edit" button
// Command_lampeggia of newer modules and type-0B modules, the plain box Check9 of other older
// modules) and the panel Frame_lampeggio, where the cycle is drawn step by step on Image6(0..31).

#include "linkeditor/blink_rules.h"
#include "linkeditor/panel_coordinator.h"

#include <QPixmap>

class QCheckBox;
class QLabel;
class QTimer;

namespace platform {
class ClickLabel;
class Shape;
}

namespace linkeditor {

class PannelloLampeggio : public PannelloApribile {
    Q_OBJECT
public:
    PannelloLampeggio(CoordinatorePannelli& coordinatore, QWidget* parent = nullptr);

    QCheckBox* Check9() const { return check9_; }
    // The step k as drawn: true high, false low (the pictures compared by their handles).
    bool passoAlto(int k) const;
    // Steps of the open panel: 32 newer modules, 16 older ones, 0 before the first opening.
    int PASSI_LAMPEGGIO = 0;
    // The summary: "Con lampeggio" in red, or "Nessun lampeggio" in black.
    void impostaRiassunto(bool lampeggia);
    // The link's blink state, this window's own: true ("LAMPEGGIA") when the cycle has a low
    // step, false ("FISSO") otherwise. An older output whose panel stores nothing shows it in
    // the summary when the panel closes.
    bool lampeggiante() const { return lampeggia_; }
    void impostaLampeggio(bool lampeggia) { lampeggia_ = lampeggia; }

public slots:
    void Command_lampeggia_Click();
    void Image6_Click(int Index);
    void Command3_Click();  // "FISSO"
    void Command2_Click();  // "LAMPEGGIO BASE"
    void Check9_Click();
    void Timer100_Timer();  // the simulation of the cycle

private:
    void disegna(const Maschera& m);
    void imposta(int k, bool alto);
    PassiLampeggio passi() const;
    void statoDaiPassi(int quanti);

    CoordinatorePannelli& coordinatore_;
    QLabel* label1A_ = nullptr;
    QCheckBox* check9_ = nullptr;
    QLabel* label1_ = nullptr;
    platform::Shape* shape1_ = nullptr;
    platform::ClickLabel* image6_[32] = {};
    platform::ClickLabel* imageAlto_ = nullptr;
    platform::ClickLabel* imageBasso_ = nullptr;
    QLabel* image1_ = nullptr;
    platform::Shape* shape2_ = nullptr;
    QTimer* timer100_ = nullptr;
    int contatore_ = 0;
    bool lampeggia_ = false;
};

} // namespace linkeditor
