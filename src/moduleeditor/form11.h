#pragma once
// The message-module editor Form11: the messages of luminous panels ("1E") and slave message
// modules ("2E") with their advertising text, the short messages of SMS modules ("3E") and the
// channel names of DMX modules ("04"). Everything is edited in the module edit buffer and written
// back, the whole module at once, by the save icon; the stored form of the messages is the one of
// message_format.h. Every opening builds a fresh window; its unload sets shell::EDITOR_APERTO 0.

#include "moduleeditor/save_rules.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QComboBox>
#include <QString>
#include <QTextEdit>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace moduleeditor {

// The message list: tells when its drop-down opens and, once the choice made in it (if any) is
// taken, when it has closed.
class ListaMessaggi : public QComboBox {
    Q_OBJECT
public:
    explicit ListaMessaggi(QWidget* parent);
    void showPopup() override;
    void hidePopup() override;
signals:
    void aperta();
    void chiusa();
};

class Form11 : public platform::Form {
    Q_OBJECT
public:
    Form11();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    void PREPARA_OUT_232();
    void AGGIORNA_COMBO();
    // Commits the message shown (name, entry label, stored content) into the edit buffer.
    void SELEZIONA_MESSAGGIO();
    void COMPONI_MESSAGGIO(int n);
    void MOSTRA_MESSAGGIO(int n);
    void COLORA_TESTO_ANTEPRIMA(const QString& pezzo, const QColor& colore);
    bool SALVA_MESSAGGI();
    void ELIMINA_MODULO_MESSAGGI();

    // Number of the message shown in the editor (0: none).
    int NUMERO_MESSAGGIO = 0;

    // The module this window was loaded on and shows: it saves and deletes that one, whatever
    // the shared module code says meanwhile.
    const QString& codice() const { return caricato_.codice; }
    const QString& tipo() const { return caricato_.tipo; }

public slots:
    void Image1_Click(int Index);
    void Combo1_Click(int posizione);
    void Combo1_DropDown();
    void Combo1_CloseUp();
    void Combo3_Click(int riga);
    void Check2_Click();
    void Combo2_Click(int posizione);
    void Command1_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    ModuloCaricato caricato_;                 // the module it was loaded on
    // Its module's rows as the load read them: a save or delete goes ahead only while no other
    // window has changed them since.
    store::LetturaModuli letti_;
    bool ancoraComeLetto();
    void costruisci();
    void primaAttivazione();
    void mostraVoce(int posizione);
    int posizioneDi(int n) const;
    int ultimoMessaggio() const;
    int puntoPubblicita() const;
    bool sms() const;
    bool contenutoMemorizzato(int n) const;
    QString nomeProposto(int n) const;
    void memorizza(int n);
    void AGGIORNA_VOCE_MESSAGGIO(int n);
    void MEMORIZZA_NOME_MESSAGGIO(int n);
    void riempiCanali();
    void RichTextBox1_Change();
    void Text7_Change();
    void ripristinaEditor();
    void chiudi();
    void mostraControlliMessaggi(bool visibili);

    QFrame* Frame1_ = nullptr;
    QFrame* Frame3_ = nullptr;
    ListaMessaggi* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    QComboBox* Combo4_ = nullptr;
    platform::TextBox* Text1_ = nullptr;
    platform::TextBox* Text2_ = nullptr;
    platform::TextBox* Text4_ = nullptr;
    platform::TextBox* Text5_ = nullptr;
    QLineEdit* Text6_ = nullptr;
    QLineEdit* Text7_ = nullptr;
    QLineEdit* Text8_ = nullptr;
    QTextEdit* RichTextBox1_ = nullptr;
    QTextEdit* RichTextBox2_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    QCheckBox* Check3_ = nullptr;
    QCheckBox* Check4_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLabel* Label16_ = nullptr;
    QWidget* Command1_ = nullptr;
    std::array<platform::ClickLabel*, 3> Image1_{};
    std::array<QLabel*, 3> didascalie_{};

    // Nested runs of the handlers while code fills a control.
    int blocco_ = 0;
    bool attivataUnaVolta_ = false;
    bool disattivataDaFinestra_ = false;
    bool chiusa_ = false;
    // What the editor and the phone box held after their last accepted change.
    QString editorValido_;
    int cursoreValido_ = 0;
    QString telefonoValido_;
};

} // namespace moduleeditor
