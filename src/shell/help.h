#pragma once
// The common popup HELP: every window shows its short messages, timed confirmations, hints,
// three-way questions and one-line prompts in it. Callers fill PARAMETRI_POPUP, touch the
// controls they need (the first access creates the window, which takes the record then), and
// show it modelessly or, through MOSTRA_POPUP_MODALE, modally. With MODO_POPUP
// "MODALITA_PREFERENZE" the same window is the preferences panel of the project; with
// "EditaVOCABOLI" the vocabulary editor, with "ADD_VOCABOLI" the offer to add a missing word.

#include "platform/form.h"
#include "shell/vocabulary_editor.h"

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
class TextBox;
}

namespace shell {

// PARAMETRI_POPUP: all empty or 0 at program start.
extern QString MESSAGGIO_POPUP;       // the message shown in Label1
extern int DURATA_POPUP;              // auto-close after these ms; 0 or less stays open (reset to 0 when used)
extern double POPUP_SINISTRA;         // left and top of the popup, twips
extern double POPUP_ALTO;
extern QString MODO_POPUP;            // "" message popup, "MODALITA_PREFERENZE", "EditaVOCABOLI", "ADD_VOCABOLI"; emptied at close
extern QString TESTO_PROPOSTO_POPUP;  // word proposed in "ADD_VOCABOLI" mode
extern QString TESTO_INSERITO_POPUP;  // Text1 as confirmed with Command2
extern QString RISPOSTA_POPUP;        // "no" at every opening, then "no", "si" or "3"

class HELP : public platform::Form {
    Q_OBJECT
public:
    HELP();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // Rows of the preferences panel.
    static constexpr int kRighePreferenze = 15;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Image_CHIUDI_Click();
    void Timer1_Timer();
    // Dragging by the background picture; positions in twips within the picture.
    void Image1_MouseDown(int Button, double X, double Y);
    void Image1_MouseMove(double X, double Y);
    void Image1_MouseUp();
    // The preferences panel.
    void Text3_Change(int Index);
    void Image7_Click(int Index);
    void Image8_Click(int Index);
    void Frame4_MouseDown(int Button, double Y);
    void Image2_Click();
    // The vocabulary editor and the offer to add a word.
    void List3_MouseDown();
    void List3_MouseUp();
    void Label9_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void RUOLO_CBOX_Click(int Ruolo);
    void COMANDO_CBOX_Click(int Index);

public:
    // The roles as the boxes show them.
    const RuoliVocabolo& ruoli() const { return ruoli_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend HELP* POPUP();
    // Another caller's message for the popup while it is open (see POPUP()).
    void altroMessaggio();
    bool pannello_ = false;  // opened as the preferences, the vocabulary or the offer of a word
    void APRI_PREFERENZE();
    void chiusuraRitardata();
    void mostraFlag(int i, bool si);
    void costruisciVocabolario();
    void APRI_VOCABOLARIO();
    void APRI_AGGIUNTA();
    void DIDASCALIE_RUOLI();
    void RIEMPI_ELENCO_VOCABOLI();
    void mostraRuoli();
    bool SALVA_VOCABOLO(const QString& parola);

    platform::ClickLabel* image1_;
    QLabel* label1_;
    QLabel* label2_;
    platform::TextBox* text1_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    platform::ClickLabel* imageChiudi_;
    QLabel* image5_;
    QLabel* image6_;
    QTimer* timer1_;
    platform::Panel* frame4_;
    platform::Panel* frame1_ = nullptr;
    platform::Panel* frame2_ = nullptr;
    platform::Panel* frame3_ = nullptr;
    platform::Panel* frame5_ = nullptr;
    QListWidget* list3_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label7_ = nullptr;
    platform::TextBox* text2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    std::array<QCheckBox*, 4> ruoloBox_{};
    std::array<QCheckBox*, RuoliVocabolo::kComandi> comandoBox_{};
    RuoliVocabolo ruoli_;
    int indiceVocabolo_ = 0;

    bool trascinamento_ = false;
    double trascinaX_ = 0;
    double trascinaY_ = 0;
};

// The popup, created by this first access (taking PARAMETRI_POPUP as it is now) or reused while
// it is open. A message popup shown modelessly takes a message with another text, or with a time,
// as a new one: its text, place and time, the message font of a new popup (the caller sets its
// own size after); a time of 0 then keeps it open. A panel or a popup shown modally keeps what it
// shows. Either way the time is taken, so it never closes the next popup opened.
HELP* POPUP();
// Shows the popup modally: returns once it has closed, window events going on meanwhile.
void MOSTRA_POPUP_MODALE();
// The offer of a word the vocabulary lacks ("ADD_VOCABOLI"), shown modally beside the start
// position; the voice checks hand each missing word here.
void OFFRI_VOCABOLO(const QString& parola);

// Tests drive a modal popup through this: the driver is called with the popup once it is shown
// modally (and must answer or close it), so no test blocks on it. Empty to remove it.
void setPopupDriver(std::function<void(HELP&)> driver);

} // namespace shell
