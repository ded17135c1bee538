#pragma once
// Units in which the link editor shows the counts 0 to 255 that the bus carries: the lists of
// the events panel, of the threshold graph and of the regulation panel, and the conversions
// between a count and a reading. Each panel keeps its own UnitaMisura, so a unit chosen on one
// panel never changes the scale another panel stores its values with.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace linkeditor {

struct UnitaMisura {
    double scala = 1;        // units per count
    int offset = 0;          // the count that reads as zero units
    int secondoOffset = 0;   // subtracted from a reading on the graph ("Hum Rel")
    int massimo = 251;       // limits of the event values in this unit
    int minimo = 9;
    QString testo = QStringLiteral("U");
};

// One entry of a unit list.
struct VoceUnita {
    QString voce;            // the text of the list entry
    UnitaMisura unita;
    QString granulosita;     // regulation panel: default of the granularity row
};

// The lists in the order the window fills them. The events panel and the regulation panel list
// "C°est" (scale 0.5) before "C°ind" (scale 1); the graph lists "C°ind" (0.5) before "C°est" (1)
// and has "Hum Rel" in addition.
const std::vector<VoceUnita>& UNITA_EVENTI();
const std::vector<VoceUnita>& UNITA_GRAFICO();
const std::vector<VoceUnita>& UNITA_REGOLAZIONE();
QStringList VOCI(const std::vector<VoceUnita>& lista);
// The entry with that text, or none.
const VoceUnita* CERCA_UNITA(const std::vector<VoceUnita>& lista, const QString& voce);

// A number as the boxes show it: "." as decimal point, up to 15 significant digits.
QString TESTO_NUMERO(double v);
// x rounded to the nearest integer, a half to the even neighbour.
double ARROTONDA_PARI(double x);

// Events panel: the value a count shows, Int((count - offset) x scale).
long long VALORE_MOSTRATO(int codice, const UnitaMisura& u);
// Events panel: the smallest count 9 to 251 whose value is at least the one typed; none when the
// value lies above what 251 shows.
std::optional<int> CODICE_DA_VALORE(double valore, const UnitaMisura& u);

// Graph: the reading of a count, (count - offset) x scale - second offset.
double LETTURA_GRAFICO(int conteggio, const UnitaMisura& u);
// Graph: the count a typed reading stands for (the inverse of the reading, rounded).
int CONTEGGIO_DA_LETTURA(double lettura, const UnitaMisura& u);
// Graph: the largest reading that can be typed, (255 - offset) x scale.
double LETTURA_MASSIMA(const UnitaMisura& u);

} // namespace linkeditor
