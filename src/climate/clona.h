#pragma once
// The cloning window CLONA: the installer picks a template type and a zone, types the new module
// number of each template's clone, and "Esegui" writes the clones and their links into the
// project (climate/clona_piano.h) as one change. Choosing a cloned zone offers to delete its
// clones. Opened modeless from the home window.

#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class ClickLabel;
class Panel;
class TextBox;
}

namespace climate {

class CLONA : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kRighe = 20;

    CLONA();
    void Form_Load() override;
    void Form_Activate() override;

    // The chosen zone: its ID (text) and label (name, a blank, number; empty while none).
    QString zonaScelta() const { return zonaId_; }
    QString etichettaZona() const { return etichetta_; }
    // Whether every shown row holds an accepted number ("Esegui" shown).
    bool codiciCompleti() const { return completi_; }
    bool rigaAccettata(int i) const { return i >= 1 && i <= kRighe && accettata_[static_cast<size_t>(i)]; }

public slots:
    void Combo_TIPI_Click();
    void Combo4_Click();
    void Command1_Click(int Index);  // "+": the zone window
    void Command2_Click();           // "Esegui"
    void Image9_Click();             // close
    void Text1_Change(int Index);
    void Text1_Click(int Index);
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    // The templates listed for the type chosen (their rows and links) and the new numbers
    // accepted (free when typed): the run writes only over them as they were read.
    store::LetturaModuli lettura_;
    QStringList moduliLetti_;
    void ELENCO_ZONE_CLONATE();
    void MOSTRA_MODELLI_CLONE();
    void VERIFICA_CODICI_CLONE();
    void esaminaCodice(int i);
    void azzeraRiga(int i, const QString& testo);
    void accetta(int i, bool si);
    void larghezzaBanda(double twips);
    void rigaVuota(int i);

    platform::Panel* frame1_;
    platform::Panel* frame2_;
    platform::Panel* frame4_;
    QComboBox* comboTipi_;
    QComboBox* combo4_;
    QPushButton* command2_;
    QLabel* label10_;
    std::array<QLabel*, kRighe + 1> label6_{};
    std::array<QLabel*, kRighe + 1> label1_{};
    std::array<QLabel*, kRighe + 1> label3_{};
    std::array<platform::TextBox*, kRighe + 1> text1_{};
    std::array<bool, kRighe + 1> accettata_{};
    QString zonaId_;
    QString etichetta_;
    bool completi_ = false;
    bool adattata_ = false;
    int riempimento_ = 0;  // while the program sets a box's text, its change is no typing
};

} // namespace climate
