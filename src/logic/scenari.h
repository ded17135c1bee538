#pragma once
// The scenario and path wizard SCENARI (kind "SCENARI" or "PERCORSI", taken from
// links::MODO_WIZARD when the window loads and kept until it closes). Step 1 lists the
// live objects of the kind and takes the name of a new one or the pick of an existing one; step 2
// lists the named outputs (and, for scenarios, virtual inputs), twenty a page, on which the
// installer ticks ON or OFF and types a delay, a maximum time and a value; "SALVA" writes the
// object (logic/scenario_generation.h). The object being edited is the window's own state.

#include "links/wizard_objects.h"
#include "logic/scenario_generation.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class ClickLabel;
class Panel;
class TextBox;
}

namespace logic {

class SCENARI : public platform::Form, public links::RigheScenari {
    Q_OBJECT
public:
    SCENARI();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void INIZIA();
    void NASCONDI_TUTTO();
    void FASE2_SCEGLI_USCITE();
    void SCARICA_RIGHE();
    void CREA_RIGHE_USCITE();
    void MOSTRA_PAGINA_USCITE();
    void MOSTRA_CAMPI_RIGA(int i);

    // The kind the window was loaded on: "SCENARI" or "PERCORSI".
    const QString& modo() const { return modo_; }
    int righe() const { return n_; }
    int pagine() const { return pagine_; }
    int PAGINA_NUMERO = 1;
    // The object being edited: "0" new, else the number picked or just saved.
    const OggettoScenario& oggetto() const { return oggetto_; }
    // What the rows hold now, row i at element i.
    RigheScenario righeFinestra() const;

    // links::RigheScenari: the stored ticks and values of a reopened object.
    void setCheck2(int j) override;
    void setCheck3(int j) override;
    void setText4(int j, const QString& text) override;
    void setText5(int j, const QString& text) override;
    void setText6(int j, const QString& text) override;

public slots:
    void List1_Click();
    void Text3_Change();
    void Command_AVANTI_Click();
    void Command_ANNULLA_Click();
    void Command_CANCELLA_Click();
    void Check2_Click(int Index);
    void Check3_Click(int Index);
    void Text4_KeyPress(int& KeyAscii);
    void Text5_KeyPress(int& KeyAscii);
    void Text6_KeyPress(int& KeyAscii);
    void Text6_Change(int Index);
    void Text1_Change();
    void Text8_Change();
    void Image4_Click();
    void Image5_Click();
    void Image7_Click();
    void Label19_Click();

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    struct Riga {
        QCheckBox* Check2 = nullptr;
        QCheckBox* Check3 = nullptr;
        platform::TextBox* Text4 = nullptr;
        platform::TextBox* Text5 = nullptr;
        platform::TextBox* Text6 = nullptr;
        QString ultimi[3];  // last accepted texts of the three boxes
    };
    Riga creaRiga(int i);
    void controllaTesto(int i, int box);
    void ricostruisci();
    void salva();
    void mostraOk();
    bool percorsi() const { return modo_ == QLatin1String("PERCORSI"); }

    platform::Panel* frame21_ = nullptr;
    platform::Panel* Frame2_ = nullptr;
    QListWidget* List1_ = nullptr;
    QLabel* Label3_ = nullptr;
    platform::TextBox* Text3_ = nullptr;
    QPushButton* Command_AVANTI_ = nullptr;
    QPushButton* Command_ANNULLA_ = nullptr;
    QPushButton* Command_CANCELLA_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLabel* Label12_ = nullptr;
    platform::Panel* Frame1_ = nullptr;
    QLabel* Label7_ = nullptr;
    platform::ClickLabel* Image4_ = nullptr;
    platform::ClickLabel* Image5_ = nullptr;
    QLabel* Label4_ = nullptr;
    platform::TextBox* Text8_ = nullptr;
    platform::TextBox* Text1_ = nullptr;
    platform::ClickLabel* Image7_ = nullptr;
    platform::ClickLabel* Label19_ = nullptr;
    std::vector<Riga> righe_;  // element 0: the templates
    int n_ = 0;
    int pagine_ = 0;
    QString includi_, escludi_;
    QString maxTemplate_ = QStringLiteral("60");
    bool elencoFatto_ = false;
    bool adattata_ = false;
    OggettoScenario oggetto_;
    QString modo_;
    // What the save and the delete write from: the picked object's host module (its rows and
    // the links that reach it) and the modules of the output list, as step 2 read them.
    store::LetturaModuli letti_;
    bool scrivibile(const QStringList& moduliScritti, int ambiti = store::MODIFICHE_TUTTE);
};

} // namespace logic
