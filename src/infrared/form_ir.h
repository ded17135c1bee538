#pragma once
// The window Form_IR: gives the project's infrared emitters their functions. The installer picks
// an emitter, sees its codes, adds a function picked from the code library by brand, model and
// function (the module editor opens on the emitter so that the output carrying it is named), or
// deletes all its functions. Shown modally from the home window; it holds its own connection to
// the library while it is loaded.

#include "infrared/ir_assign_library.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace platform {
class Panel;
}

namespace infrared {

class Form_IR : public platform::Form {
    Q_OBJECT
public:
    Form_IR();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    void IMPOSTA_FINESTRA();
    void NASCONDI_PULSANTI();

    // The selected emitter's module name.
    QString NOME_EMETTITORE;
    LibreriaAssegnazione& libreria() { return libreria_; }

public slots:
    void List_EMETTITORI_Click();
    void Command4_Click();  // "Aggiungi nuove funzioni"
    void Command2_Click();  // "Si   aggiungi"
    void Command1_Click();  // "Annulla"
    void Command7_Click();  // "Cancella tutte le funzioni"
    void Combo_MARCA_Click();
    void Combo_MARCA_DropDown();
    void Combo_MODELLO_Click();
    void Combo_MODELLO_DropDown();
    void Combo_TIPO_Click();
    void MSFlexGrid1_Click(int riga);
    void Image7_Click();

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    // The emitter's rows (its infrared codes among them) as read when it was chosen: the codes
    // are added or emptied only over them as they were.
    store::LetturaModuli lettura_;
    // Before a write into the emitter's codes: the project, the emitter still in it (the list was
    // read at the load), no editor on the emitter, and the emitter as read.
    bool scritturaPermessa();
    // The emitters the project holds now, `scelto` selected when it is among them.
    void elencaEmettitori(const QString& scelto);
    void riempiGriglia(const GrigliaIr& g);
    void mostraProgetto();

    LibreriaAssegnazione libreria_;
    // The brand, model and function picked in this window (trimmed): its own, whatever the
    // learning window picks meanwhile.
    QString marcaScelta_;
    QString modelloScelto_;
    QString attivitaScelta_;
    QListWidget* lista_;
    QTableWidget* griglia_;
    QLabel *label1_, *label15_, *label19_, *label20_;
    QPushButton *command1_, *command2_, *command4_, *command7_;
    platform::Panel* frame1_;
    QComboBox *marca_, *modello_, *tipo_;
};

} // namespace infrared
