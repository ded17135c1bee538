#pragma once
// A drawing area of bar graphs: rows of filled rectangles placed in twips, painted from the data
// they are kept as (no widget per bar, so thousands of bars cost one paint).

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>
#include <vector>

namespace infrared {

struct BarraDisegnata {
    QRect twips;  // left, top, width, height in twips inside the area
    QColor colore;
};

class AreaGrafici : public QWidget {
    Q_OBJECT
public:
    AreaGrafici(const QString& name, QWidget* parent, const QColor& sfondo);
    // A row by its name (for example "Shape1"): its bars in drawing order, element 1 first.
    const std::vector<BarraDisegnata>& barre(const QString& riga) const;
    void aggiungi(const QString& riga, const BarraDisegnata& barra);
    void svuota(const QString& riga);
    void svuotaTutte();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::map<QString, std::vector<BarraDisegnata>> righe_;
    QColor sfondo_;
};

} // namespace infrared
