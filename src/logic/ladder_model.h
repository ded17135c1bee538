#pragma once
// The ladder diagram of one output as data: every line, text, picture and frame the view
// PLCSCENARI draws, with its object name, place in twips, colours and visibility, built once
// from the output, the links that command it and, for a relay output, its module's logic groups
// (the condition points with the links that command them, the AND/OR boxes, the forcing lines).
// The window only draws what this holds.

#include <QColor>
#include <QString>
#include <array>
#include <vector>

namespace logic {

// Rows of links as links::COMANDANTI_UTILIZZATORE holds them (row 0, column 0: their count).
using TabellaComandanti = std::vector<std::vector<QString>>;

enum class Figura { Nessuna, Contatto, Valori, Modo, Condizioni, Timer1, Timer3, Timer4 };

struct Linea {
    QString nome;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int spessore = 3;  // pixels
    QColor colore = Qt::black;
    bool visibile = true;
};

struct Testo {
    QString nome;
    double left = 0, top = 0, width = 0, height = 0;
    QString testo;
    QColor colore = Qt::black;
    QColor sfondo;  // invalid: transparent
    double punti = 8.25;
    bool grassetto = false;
    bool centrato = true;
    bool bordo = false;
    bool visibile = true;
};

struct Immagine {
    QString nome;
    double left = 0, top = 0, width = 0, height = 0;
    Figura figura = Figura::Nessuna;
    bool visibile = true;
};

// The frames of the condition points, the AND/OR boxes and the output column.
struct Riquadro {
    QString nome;
    double left = 0, top = 0, width = 0, height = 0;
    QColor colore;
    QString didascalia;
    bool visibile = true;
};

struct Diagramma {
    std::vector<Riquadro> riquadri;  // drawn first, under the rows
    std::vector<Linea> linee;
    std::vector<Immagine> immagini;
    std::vector<Testo> testi;
    int righe = 0;          // rows drawn, numbered from 1 across all blocks
    double altezza = 0;     // twips from the top to below the lowest element shown

    // The element of that object name ("SOTTO1(2)", "Line7(1)", "FrameLOGIC1(3)"), or nullptr.
    const Linea* linea(const QString& nome) const;
    const Testo* testo(const QString& nome) const;
    const Immagine* immagine(const QString& nome) const;
    const Riquadro* riquadro(const QString& nome) const;
};

// What the view is drawn from.
struct IngressiScala {
    QString nomeVocale;  // the output's name; empty: nothing is drawn
    QString outRx;       // output number
    QString codice;      // module code of the output
    QString tipologia;   // output kind; only "RELE" brings the logic part
    TabellaComandanti comandanti;  // the links that command the output
};

// Where the logic part reads what it needs.
class FonteScala {
public:
    virtual ~FonteScala() = default;
    // The links received by `ricevente` (module code + "/" + point number).
    virtual TabellaComandanti comandanti(const QString& ricevente) = 0;
    // The name of the module's point whose campo is `campo`.
    virtual QString nomePunto(const QString& codice, int campo) = 0;
    // The module's four logic groups (elements 1..4): participants and actions.
    virtual void logica(const QString& codice, std::array<QString, 5>& gruppi, std::array<QString, 5>& azioni) = 0;
};

// The project behind the view: the link listing for a receiver given as a value, the store's
// point names and logic groups. It leaves the link editor's shared state as it found it: the
// current link record, its list of commanding links and the module being edited.
class FonteProgetto final : public FonteScala {
public:
    TabellaComandanti comandanti(const QString& ricevente) override;
    QString nomePunto(const QString& codice, int campo) override;
    void logica(const QString& codice, std::array<QString, 5>& gruppi, std::array<QString, 5>& azioni) override;
};

Diagramma COSTRUISCI_SCALA(const IngressiScala& ingressi, FonteScala& fonte);

// The inputs as the link editor leaves them (LINK_NOME_VOCALE, LINK_OUT_RX, CODICE_UTILIZZATORE,
// TIPOLOGIA_UTILIZZATORE, COMANDANTI_UTILIZZATORE).
IngressiScala INGRESSI_DAL_LINK_EDITOR();

} // namespace logic
