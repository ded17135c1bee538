#pragma once
// The three time rows of a link (Frame_TIMER): Frame1 "T di attivazione", Frame7 "T prima dell'
// attivazione", Frame10 "T prima dello spegnimento", each with hours Text1(row), minutes
// Text2(row), seconds Text3(row) and tenths Text4(row), and its retrigger label (Label13,
// Label15, Label16). Every change of a box recomputes its row into the two byte fields of the
// current link; showing a stored link fills the boxes without touching its counts.

#include <QWidget>

namespace platform {
class ClickLabel;
class TextBox;
}

namespace linkeditor {

class PannelloLampeggio;

class PannelloTempi : public QWidget {
    Q_OBJECT
public:
    explicit PannelloTempi(QWidget* parent = nullptr);

    // The blink row whose summary an older indicator's pattern sets (MOSTRA_TEMPO).
    void collegaLampeggio(PannelloLampeggio* p) { lampeggio_ = p; }

    // The scale the boxes count on ("ESTESO" or "NORMALE"): the receiving point's, handed over
    // when the pair is chosen. Another window's scale (conversions::MODO_TEMPI) never counts here.
    void impostaScala(const QString& modoTempi) { modoTempi_ = modoTempi; }
    const QString& scala() const { return modoTempi_; }

    // Encodes row 0, 1 or 2 from its boxes into its two byte fields (on the panel's scale).
    void CALCOLA_TEMPO(int riga);
    // Fills the three rows from the six time fields of the current link. The stored counts stay
    // as they are: a count changes only when the installer edits its row.
    void MOSTRA_TEMPO_ON();
    // An older indicator output keeps its blink pattern in the first time.
    void MOSTRA_TEMPO();

    // Retrigger state of a row: "T Ricaricabile" in red, or "T non Ricaricabile" in green.
    bool ricaricabile(int riga) const;
    void impostaRicarica(int riga, bool ricaricabile);

    QWidget* rigaTempo(int riga) const;  // Frame1, Frame7, Frame10
    platform::TextBox* casella(int colonna, int riga) const;  // colonna 1 hours .. 4 tenths

public slots:
    void Text_Change(int colonna, int riga);
    void Text_KeyPress(int colonna, int riga, int& KeyAscii);
    void Label13_Click();
    void Label15_Click();
    void Label16_Click();

private:
    void cliccaRicarica(int riga);
    void spegni(platform::TextBox* box, bool spenta);
    void impostaCampi(int riga, int conteggio);
    int conteggioMemorizzato(int riga) const;

    bool esteso() const { return modoTempi_ == QLatin1String("ESTESO"); }

    PannelloLampeggio* lampeggio_ = nullptr;
    QString modoTempi_;  // none before a pair is chosen: nothing is counted
    QWidget* frame_[3] = {};
    platform::ClickLabel* ricarica_[3] = {};
    platform::TextBox* text_[5][3] = {};
    bool stato_[3] = {true, true, true};
    // Set while the panel writes boxes itself: their changes do not recompute the row.
    bool scrivendo_ = false;
};

} // namespace linkeditor
