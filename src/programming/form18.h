#pragma once
// The report window, a child window of the main frame (showing it shows the main frame): one of
// the three reports of the installation page by page, and the printing of all its pages.
//
// It keeps its own rows and paging state, so a wizard's paged list open at the same time never
// moves its pages.

#include "platform/form.h"
#include "programming/report_pages.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace programming {

// A borderless text box of fixed-pitch lines, one every 144 twips unless told otherwise (the
// rows of a module stand in slots of 210); its lines are separated by carriage return and line
// feed.
class RigheTesto : public QWidget {
    Q_OBJECT
public:
    RigheTesto(const QString& name, QWidget* parent, const QColor& background);
    void setText(const QString& text);
    void setPasso(double twips) { passo_ = twips; update(); }
    QString text() const { return righe_.join(QStringLiteral("\r\n")); }
    const QStringList& righe() const { return righe_; }
    void setReadOnly(bool locked) { bloccato_ = locked; }
    bool isReadOnly() const { return bloccato_; }
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QStringList righe_;
    double passo_ = 144;
    bool bloccato_ = false;
};

// A group's frame: a thin border with its caption over the top edge. Drawn with lines and text
// only, so that a printed page keeps every group as text.
class Cornice : public QWidget {
    Q_OBJECT
public:
    Cornice(const QString& name, QWidget* parent);
    void setTitle(const QString& title);
    const QString& title() const { return titolo_; }
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QString titolo_;
};

class Form18 : public platform::Form {
    Q_OBJECT
public:
    Form18();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The report of the links by commanding point, by receiving point, or of the modules and
    // their named points, from a fresh list, on page 1.
    void STAMPA_1();
    void STAMPA_2();
    void STAMPA_5();

    // The paging state of this window.
    const QString& tipoReport() const { return TIPO_REPORT; }
    int paginaNumero() const { return PAGINA_NUMERO; }
    int paginaPrimaRiga() const { return PAGINA_PRIMA_RIGA; }
    const QString& fineReport() const { return FINE_REPORT; }
    // The rows of the report shown, row i at [i - 1].
    const std::vector<RigaStampa>& righe() const { return righe_; }

public slots:
    void Command1_Click();  // "<< "
    void Command2_Click();  // "  >>"
    void Command3_Click();  // "STAMPA": every page on the printer
    void Command4_Click();  // "EXIT"
    // Showing the window shows the main frame that holds it.
    void setVisible(bool visible) override;

private:
    void mostraElenco(const QString& tipo, std::vector<RigaStampa> (*elenco)());
    void avvia(const QString& tipo);
    void SCARICA_RIGHE_STAMPA();
    void COMPONI_REPORT_PER_COMANDO();
    void COMPONI_REPORT_PER_UTILIZZATORE();
    void COMPONI_REPORT_MODULI();
    void BLOCCA_RIGHE_STAMPA();
    void scaricaCopie();
    void componi();
    void mostra(const PaginaReport& pagina);
    void paginaSeguente();

    QString TIPO_REPORT;
    int PAGINA_PRIMA_RIGA = 1;
    int PAGINA_RIGHE = 0;
    int PAGINA_NUMERO = 1;
    std::vector<int> PAGINA_INIZI;  // first row of page n at [n], once page n closed full
    QString FINE_REPORT;
    std::vector<RigaStampa> righe_;
    QString progetto_;  // the project the rows were read from, and its folder
    QString cartella_;
    std::vector<Cornice*> cornici_;    // Frame1(1)... of the page on show
    std::vector<RigheTesto*> testi_;   // Text1(1)...

    QWidget* frame3_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label4_;
    QLabel* label6_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command4_;
    RigheTesto* text2_;
    RigheTesto* text3_;
    Cornice* frame1_;
};

} // namespace programming
