#pragma once
// The blink, conditions and events panels share one scheme: an "Edit" button whose Tag is "1"
// while its panel is open; a click opens the panel, or applies and closes it; opening one closes
// the other two without applying them. The coordinator holds the rule; the link editor window
// owns one and hands it to the three panels it places.

#include <QWidget>

class QLabel;
class QPushButton;

namespace linkeditor {

class PannelloLampeggio;

// A panel with an "Edit" button that opens it and a frame that shows it.
class PannelloApribile : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // "1" while the panel is open, empty while it is closed.
    QString Tag() const;
    void setTag(const QString& tag);
    // Closes the panel without applying it: the Tag emptied, the frame hidden.
    virtual void chiudiSenzaApplicare();
    QPushButton* bottone() const { return bottone_; }
    QWidget* cornice() const { return cornice_; }
    // The panel's summary row of the parameter box (Frame12, Frame11, Frame5).
    QWidget* riga() const { return riga_; }

    // A label of a panel, placed in twips.
    static QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo, double left, double top,
                             double width, double height);

protected:
    // Builds the summary row: its title, the "Edit" button (bottone_) and the summary label,
    // which it returns.
    QLabel* creaRiga(const QString& nomeRiga, const QString& nomeTitolo, const QString& titolo, const QString& nomeBottone,
                     const QString& nomeRiassunto);
    // A summary: the text of something set in red, or of nothing set in black.
    static void scriviRiassunto(QLabel* label, bool impostato, const QString& testoSi, const QString& testoNo);

    // Flips the Tag as a click does: empty becomes "1", anything else empty. True when open now.
    bool invertiTag();
    QPushButton* bottone_ = nullptr;
    QWidget* cornice_ = nullptr;
    QWidget* riga_ = nullptr;
};

class CoordinatorePannelli {
public:
    void registraLampeggio(PannelloLampeggio* p) { lampeggio_ = p; }
    void registra(PannelloApribile* p);
    PannelloLampeggio* lampeggio() const { return lampeggio_; }

    // First step of every "Edit" click: the two other panels close without applying, and the
    // blink box of older modules is cleared (its own handler runs when it was ticked).
    void chiudiAltri(const PannelloApribile* aperto);
    // The blink box's click: all three panels close without applying.
    void chiudiTutti();

private:
    PannelloLampeggio* lampeggio_ = nullptr;
    PannelloApribile* pannelli_[3] = {nullptr, nullptr, nullptr};
};

} // namespace linkeditor
