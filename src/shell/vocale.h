#pragma once
// The voice names window VOCALE: the named outputs (and each voice gateway's point 1) in one
// grid, whose voice command, event values and maximum on time are edited through one box.

#include "platform/form.h"
#include "store/module_changes.h"
#include "voice/voice_grid.h"

#include <map>

class QPushButton;
class QTableWidget;

namespace platform {
class TextBox;
}

namespace shell {

class VOCALE : public platform::Form {
    Q_OBJECT
public:
    VOCALE();
    void Form_Load() override;

    const voice::ModelloGrigliaVocale& modello() const { return modello_; }

public slots:
    void MSFlexGrid1_Click();
    void Command1_Click();

private:
    void CARICA_GRIGLIA_VOCALE();
    void MARCA_CELLA_IN_MODIFICA();
    // The cells of the model into the grid: every cell, or one row.
    void mostraCelle();
    void mostraRiga(int r);
    // Whether `testo` may be stored into column `c` (said to the installer when not).
    bool valoreAmmesso(int c, const QString& testo);
    // Whether the project the grid was filled from is still the open one; when not, the
    // window closes (its rows would name the points of another project).
    bool progettoDellaGriglia();
    // Row `riga`'s voice fields written to point `id`, only over its module as the grid read it
    // and with no editor holding that module; false when refused or not written.
    bool salva(const QString& id, int riga);

    QTableWidget* griglia_;
    platform::TextBox* text1_;
    QPushButton* command1_;
    voice::ModelloGrigliaVocale modello_;
    quint64 apertura_ = 0;
    // Each listed module's rows as read when the grid was filled, by module code.
    std::map<QString, store::LetturaModuli> letture_;
};

} // namespace shell
