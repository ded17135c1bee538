#pragma once
// The programming window: "Start Tutto" programs the whole plant, "Le parti modificate" lists
// what carries the "Pg" mark and "PROSEGUI" programs only that. It shows the progress and the
// two lists of the run, saves them as a report file, and goes back to the home window. It holds
// a connection of its own to the project file, on which the run reads and writes.

#include "platform/database.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "programming/corsa.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
}

namespace programming {

class Form4 : public platform::Form, public VistaCorsa {
    Q_OBJECT
public:
    Form4();
    ~Form4() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    platform::Database DB_PROGRAMMAZIONE;
    CorsaProgrammazione& corsa() { return *corsa_; }

    // The lists as the run wrote them, each line beginning with CR LF.
    QString testoInviate() const { return testo1_; }
    QString testoSenzaRisposta() const { return testo2_; }
    QString testoParti() const { return testo5_; }

    // The clock of the report file's name; tests set their own.
    static void setOrologio(std::function<QDateTime()> orologio);
    // The windows that write the project (by object name): no run starts while one is loaded,
    // and the home window does not open this window beside one.
    static const QStringList& finestreCheScrivono();
    // True when none of them is loaded; else the installer is told which to close first.
    static bool SCRITTORI_CHIUSI();

    // VistaCorsa
    QString fase() const override;
    void mostraFase(const QString& testo, bool subito) override;
    void aggiungiInviata(const QString& riga) override;
    void aggiungiSenzaRisposta(const QString& riga) override;
    void mostraConteggio(const QString& testo) override;
    int barra() const override { return larghezzaBarra_; }
    void mostraBarra(int larghezza, bool visibile) override;
    bool perEthernet() const override;
    void mostraInizio() override;
    void mostraStato(const QString& testo, const QColor& colore, bool subito) override;
    void mostraInfo(const QString& a, const QString& b, const QString& c) override;
    void aggiungiParte(const QString& riga) override;
    void mostraStriscia() override;
    void mostraFine() override;

public slots:
    void Image1_Click();   // "Start Tutto"
    void Image2_Click();   // "Le parti modificate"
    void Image4_Click();   // back to the home window
    void Command4_Click(); // "PROSEGUI"
    void Command1_Click(); // "SALVA  REPORT"
    void LabelMon_Click(); // "Monitor di linea"
    void Label4_Click(int Index);
    void Timer2_Timer();

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    bool collegamentoPronto();
    void avvia(const QString& modo);

    CorsaProgrammazione* corsa_ = nullptr;
    platform::Panel* frame1_;
    platform::Panel* frame2_;
    platform::Panel* frame4_;
    platform::Shape* shape2_;
    QLabel* label1_;
    QLabel* label8_;
    QLabel* label11_;
    QLabel* label22_;
    QLabel* label23_;
    QLabel* label6_[3];
    QPlainTextEdit* text1_;
    QPlainTextEdit* text2_;
    QPlainTextEdit* text5_;
    QPushButton* command1_;
    QPushButton* command4_;
    QCheckBox* check2_;
    platform::ClickLabel* labelMon_;
    QString testo1_, testo2_, testo5_;
    // Lines not yet shown: the boxes take them in batches, so a run of thousands of frames does
    // not lay the boxes out again after every frame.
    QStringList daMostrare1_, daMostrare2_;
    QTimer* mostra_ = nullptr;
    void mostraRighe();
    int larghezzaBarra_ = 0;
    int adattata_ = 0;
};

} // namespace programming
