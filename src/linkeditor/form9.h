#pragma once
// The link editor window: the two point lists with their filters, the ways of commanding, the
// time rows and the save icon. It maps its events to the controller (editor_controller.h) and
// shows the controller's state after each of them.

#include "linkeditor/editor_controller.h"
#include "linkeditor/panel_coordinator.h"
#include "platform/form.h"
#include "store/loaded_project.h"

#include <QHash>
#include <QTimer>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace linkeditor {

class PannelloTempi;
class PannelloLampeggio;
class PannelloCondizioni;
class PannelloEventi;
class PannelloSoglie;
class PannelloRegolazione;

class Form9 : public platform::Form, private VistaEditor {
    Q_OBJECT
public:
    Form9();
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    ControlloreEditor& controllore() { return controllore_; }
    // Opens the editor of module `codice` focusing `punto` (MODULI, or Form11 for the message
    // modules) and waits until it has closed; false when this window was unloaded meanwhile.
    bool APRI_MODULO_IN_ATTESA(const QString& codice, int punto);
    // Before a road that writes the project (the save, the delete of a link, a module editor or
    // the DALI window opened from here): true while this window is loaded on the project open.
    // Unloaded (during the question before the write) it is false, and nothing more is shown;
    // on another project the window closes, saying why, and gives its place back to the home
    // window.
    bool ancoraSulProgetto() override;
    bool caricata() const override { return isLoaded(); }
    const platform::Form* finestra() const override { return this; }
    // A question, a modal window or a module editor is being waited for inside a handler.
    bool inAttesa() const { return attesaEditor_ || occupata(); }
    // Shows the controller's state after a change made from outside the window's own handlers.
    void mostraStato() { aggiorna(); }

public slots:
    void CARICA_COMBO();
    void RICARICO_OGGETTI();
    // Back from a module editor that closed while this window was loaded.
    void TORNA_DA_EDITOR();
    void Combo_COMANDI_Click();
    void Combo_UTILIZZATORI_Click();
    void Option1_Click(int Index);
    void Option3_MouseUp(int Index);
    void Image7_Click();
    void Image9_Click();
    void Image10_Click();
    void Text8_Change();
    void Text80_Change();
    void Text16_Change();
    void Text160_Change();
    void Text18_Change();
    void Text17_Change();
    void Label26_Click(int Index);
    void LabelMon_Click();
    void Timer1_Timer();

    // --- the parameter panels, the outlines of the areas and the jumps to other windows
    //     (form9_panels.cpp) ---
    void Check11_Click();

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    // The modules at the two ends of the link shown in the details panel, as read when it was
    // shown: its deletion is refused when a link of theirs changed since.
    store::LetturaModuli letturaDettaglio_;
    // Builds the panels into the frames the constructor made and places them.
    void creaPannelli();
    // Shows the controller's state in the panels (after the frames the constructor knows).
    void mostraPannelli();
    // Hands what the installer did in the panels to the controller.
    void rispecchiaPannelli();
    void impostaUnitaDaIngresso() override;
    void convertiRegolazione() override;
    std::pair<int, int> soglie() const override;
    void analisiConnessioni() override;
    CoordinatorePannelli coordinatore_;
    PannelloLampeggio* pannelloLampeggio_ = nullptr;
    PannelloCondizioni* pannelloCondizioni_ = nullptr;
    PannelloEventi* pannelloEventi_ = nullptr;
    PannelloSoglie* pannelloSoglie_ = nullptr;
    PannelloRegolazione* pannelloRegolazione_ = nullptr;
    // Controls whose visibility the controller decides and the panels also change, by name.
    QHash<QString, QList<QWidget*>> gestiti_;
    QString label41Visto_[8];
    bool attesaEditor_ = false;
    // Set while the controller has a panel work for it: what the panel changes then is the
    // controller's doing, not the installer's.
    bool dalControllore_ = false;


    void aggiorna() override;
    void attendi(int ms) override;
    void avvisoMancante(const QString& messaggio, int sinistra, int alto, int immagine) override;
    void conferma() override;
    void mostraTempi(bool spia) override;
    void azzeraTempi() override;
    void impostaScalaTempi(const QString& modoTempi) override;
    void applicaPannelliAperti() override;
    // Shows a catalogue in its list (through the list's model) with entry `scelta` chosen.
    void riempi(QComboBox* combo, const links::CatalogoPunti& catalogo, int scelta);
    // A point list about to drop down (the commanders' or the users'): false when the window was
    // unloaded while the opening asked about an unsaved link.
    bool apriLista(bool utilizzatori);
    // A module-number box changed: the controller takes its text or the box gets `ultimo` back.
    void filtroModulo(const QString& nome, QString& ultimo, bool (ControlloreEditor::*cambia)(const QString&));

    ControlloreEditor controllore_{this};
    QComboBox* comandi_ = nullptr;
    QComboBox* utilizzatori_ = nullptr;
    QRadioButton* opzioni_[10] = {};
    QRadioButton* variatori_[5] = {};
    PannelloTempi* tempi_ = nullptr;
    platform::ClickLabel* image7_ = nullptr;
    QTimer timer1_;
    bool lampeggio_ = false;
    bool aggiornando_ = false;
    QString testo18_, testo17_;

    // --- The side roads (form9_sideroads.cpp): the two lists of links and their jumps, the
    // details panel, the small controls of the panels, the message lists and the gesture panel.
public slots:
    void LISTA_COMANDANTI_Click();
    void LISTA_COMANDANTI_DblClick();
    void LISTA_COMANDATI_Click();
    void LISTA_COMANDATI_DblClick();
    void Label24_Click(int Index);
    void Check3_Click();
    void Check10_Click();
    void Command5_Click();
    void Combo1_Click();
    void Combo2_Click();
    void List1_ItemCheck(int Item);
    void List2_ItemCheck(int Item);
    void List1_Click();
    void List2_Click();
    void Option2_Click(int Index);
    void IMPOSTA_OPZIONI_COLPI();

private:
    void creaStradeLaterali();
    void mostraStradeLaterali();
    void LEGGI_DETTAGLI_LINK();
    void spuntaMessaggio(int lista, int Item);
    void allineaMessaggi(int origine);
    // An action that waits (a question, a modal window) is running: another one is not started.
    bool occupata() const;

    QListWidget* listaComandanti_ = nullptr;
    QListWidget* listaComandati_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLabel* label21_ = nullptr;
    QLabel* label23_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check10_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    std::array<QRadioButton*, 44> opzioniGesto_{};
    std::array<bool, 4> tastiTenuti_{};
    bool inAttesa_ = false;
};

} // namespace linkeditor
