#pragma once
// The logic-group editor ASSOCIA: the four hardware logic groups A to D of the module being
// edited, one shown at a time. It works on store::GRUPPI_LOGICA, AZIONE_LOGICA and NOME_LOGICA
// in memory (the module editor's save writes them) and leaves store::LOGICHE_PRESENTI at OK.
// The module editor shows it modally with MOSTRA_ASSOCIA on its own module, whose type lays the
// window out; it has no close box and no cancel: the group shown is stored whenever another is
// chosen and at OK.

#include "logic/logic_groups.h"
#include "platform/form.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace logic {

class ASSOCIA : public platform::Form {
    Q_OBJECT
public:
    ASSOCIA();

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // The group shown (1 to 4), 0 before the first is shown.
    int GRUPPO_IN_MODIFICA = 0;
    // The module it was opened on (its opener's), which lays it out and titles it.
    const QString& codice() const { return codice_; }
    const QString& tipo() const { return tipo_; }

public slots:
    void ETICHETTE_GRUPPO();
    void Option5_Click(int Index);
    void Check2_Click(int Index);
    void Check3_Click(int Index);
    void Option3_Click(int Index);
    void Text5_KeyPress(int& KeyAscii);
    void Label35_Click();

private:
    void costruisci();
    void memorizzaGruppo(int g);
    void mostraPannello();
    void Text5_Edited();

    PannelloGruppo pannello_;
    std::array<QRadioButton*, 5> Option5_{};
    std::array<QCheckBox*, kPartecipanti + 1> Check2_{};
    std::array<QCheckBox*, kReazioni + 1> Check3_{};
    std::array<QRadioButton*, 2> Option3_{};
    std::array<QFrame*, 6> Line_{};  // Line1..Line5
    QFrame* Frame6_ = nullptr;
    QFrame* Frame8_ = nullptr;
    QFrame* Shape1_ = nullptr;
    QFrame* Shape3_ = nullptr;
    platform::TextBox* Text5_ = nullptr;
    platform::ClickLabel* Label35_ = nullptr;
    QString codice_;
    QString tipo_;
    QString nomeValido_;
    bool scalata_ = false;
    bool supportato_ = false;
};

// Shows ASSOCIA modally for module `codice` of type `tipo` (the opener's own module), with the
// names of elements 1..24 as the module editor's name boxes hold them; returns once it is closed.
void MOSTRA_ASSOCIA(const QString& codice, const QString& tipo, const std::array<QString, 25>& nomi);

// Tests drive the modal window through this: the driver is called with the window once it is
// shown (and must close it), so no test blocks on it. Empty to remove it.
void setAssociaDriver(std::function<void(ASSOCIA&)> driver);

} // namespace logic
