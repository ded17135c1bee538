#pragma once
// The ladder view PLCSCENARI: a read-only drawing of everything that drives the output point the
// link editor picked, built once at load from the diagram model (ladder_model.h) and drawn on a
// graphics scene. Shown not modally; shown again while open it is only brought to the front.

#include "logic/ladder_model.h"
#include "platform/form.h"

class QGraphicsScene;
class QGraphicsView;
class QScrollBar;

namespace logic {

class PLCSCENARI : public platform::Form {
    Q_OBJECT
public:
    PLCSCENARI();

    void Form_Load() override;

    const Diagramma& diagramma() const { return diagramma_; }
    QGraphicsScene* scena() const { return scena_; }

public slots:
    // Dragging the scroll bar's box moves the drawing surface to Top = -2 x the value (twips).
    void VScroll1_Scroll(int value);

private:
    void disegna();

    Diagramma diagramma_;
    QGraphicsScene* scena_ = nullptr;
    QGraphicsView* Frame1_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
};

// Shows the view for the link editor's current output; an open view is only raised.
void MOSTRA_PLCSCENARI();

// The picture of one element kind, at its size in pixels (its artwork is this program's own).
QPixmap FIGURA(Figura f, QSize dimensione);

} // namespace logic
