#pragma once
// The received-byte graph (technician mode): while it is open every character from the serial
// bus interface is plotted as a dot at the height of its code instead of going to the frame
// receiver; closing it gives the characters back to the receive path.

#include "platform/form.h"

#include <array>

class QLabel;
class QPushButton;

namespace service {

class GraficoArea;

class GRAFICO : public platform::Form {
    Q_OBJECT
public:
    struct Dot {
        double left = 0, top = 0;  // twips in the plot area
        bool visible = false;
    };
    struct Segment {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool visible = false;
    };

    GRAFICO();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // Plots one sample (code 0..255) unless the plot is frozen.
    void GRAFICO_SERIALE(int v);

    const Dot& Shape1(int k) const { return dots_[static_cast<size_t>(k)]; }
    const Segment& Line5(int k) const { return segments_[static_cast<size_t>(k)]; }
    // The plot's counter, maximum and minimum: kept from one opening to the next.
    static int n, massimo, minimo;

public slots:
    void Command1_Click();  // "RESET": freezes / releases the plot
    void Command3_Click();  // "DISEGNA": the stored samples as a line
    void Command4_Click();  // "TEST": plots 0

private:
    friend class GraficoArea;
    std::array<Dot, 513> dots_{};
    std::array<Segment, 1001> segments_{};
    GraficoArea* Frame2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
};

} // namespace service
