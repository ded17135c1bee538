/*
 * Builds a ladder diagram as plain data. COSTRUISCI_SCALA runs a Costruttore over one output's
 * inputs and returns a Diagramma of frames, texts, lines and pictures placed in twips, which
 * callers look up by object name. The builder draws the output frame and left rail and one row per
 * commander of the output; for a relay it adds one block per logic group, with a condition frame
 * and rows for each participating point, followed by the forcing lines. y_ is the running position
 * and riga_ the row counter; elements are pushed in order and patched by name or by stored index.
 * FonteProgetto feeds the builder from the project and puts back every shared global it
 * overwrites.
 */
#include "logic/ladder_model.h"

#include "conversions/conversions.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "links/point_updates.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"

#include <QScopeGuard>

#include <algorithm>

namespace logic {

namespace {

// Linear search returning the first element with that name, or nullptr when there is none.
template <class T>
const T* cerca(const std::vector<T>& v, const QString& nome) {
    const auto it = std::find_if(v.begin(), v.end(), [&](const T& e) { return e.nome == nome; });
    return it == v.end() ? nullptr : &*it;
}

// Builds indexed names, e.g. indicizzato("Line9", 3) gives "Line9(3)".
QString indicizzato(const QString& base, int i) { return base + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

// Stored text read as a number, odd text as 0.
double numero(const QString& s) { return conversions::VALORE_NUMERICO(s); }
// Up to 15 significant digits with no trailing zeros, so 2.5 gives "2.5" and 10 gives "10".
QString testoNumero(double v) { return QString::number(v, 'g', 15); }
// True when character k, counted from 1, is '1'; a k outside the string reads false, so
// uno("0100", 2) is true and uno("0100", 5) is false.
bool uno(const QString& s, int k) { return k >= 1 && k <= s.size() && s.at(k - 1) == QLatin1Char('1'); }

// A text with its position, size and font; its other fields keep Testo's defaults.
Testo nuovoTesto(const QString& nome, double left, double top, double width, double height, double punti, bool grassetto = false) {
    Testo t;
    t.nome = nome;
    t.left = left;
    t.top = top;
    t.width = width;
    t.height = height;
    t.punti = punti;
    t.grassetto = grassetto;
    return t;
}

const QColor kRosso(0xFF, 0, 0);
const QColor kBlu(0, 0, 0xFF);
const QColor kArancio(0xFF, 0x80, 0);
const QColor kGiallo(0xFF, 0xFF, 0);
const QColor kVerde(0, 0xFF, 0);
const QColor kCiano(0, 0xFF, 0xFF);
const QColor kGrigio(0xC0, 0xC0, 0xC0);

// Vertical distance between successive rows; each row adds it to y_ before it is drawn.
constexpr double kPasso = 2500;
// Geometry of the output frame; its height is reset as rows are added.
constexpr double kUscitaLeft = 20808;
constexpr double kUscitaTop = 1560;
constexpr double kUscitaWidth = 2508;
constexpr double kUscitaAltezzaIniziale = 2000;

// Reference lines of a row: Y is the row's wire at y_, U the upper branch 400 above and L the
// lower branch 400 below (see rif).
enum class Rif { Y, U, L };

// One element slot of a row: the picture and its four texts, each placed against a rail.
struct Posto {
    Rif rif;  // the picture's reference line
    double picLeft, picW, picH;
    bool sopra;
    double sopraDy, sopraLeft;
    bool sotto;
    double sottoDy, sottoLeft, sottoW, sottoH;
    Rif rifA;
    double aDy, aLeft;
    Rif rifB;
    double bDy, bLeft;
};

// Slot 0 is empty so that slots run 1 to 10. In slot 3 the picture, 876 × 420 at left 4128, is
// centred on U, so its top is y_ − 400 − 210 and its text above sits at y_ − 400 − 450.
constexpr std::array<Posto, 11> kPosti{{
    {},
    {Rif::Y, 840, 1092, 636, true, -800, 480, true, 400, 528, 1680, 1128, Rif::Y, -150, 1008, Rif::Y, 120, 984},
    {Rif::Y, 2448, 804, 1020, true, -750, 2184, true, 490, 2184, 1300, 300, Rif::Y, -150, 2568, Rif::Y, 120, 2568},
    {Rif::U, 4128, 876, 420, true, -450, 3936, false, 0, 0, 0, 0, Rif::U, -150, 4296, Rif::U, 120, 4296},
    {Rif::L, 4128, 876, 420, false, 0, 0, true, 290, 3888, 1300, 300, Rif::L, -150, 4296, Rif::L, 120, 4296},
    {Rif::U, 5892, 876, 420, true, -450, 5736, true, 290, 5688, 1300, 300, Rif::U, -150, 6072, Rif::U, 120, 6072},
    {Rif::L, 5892, 876, 420, true, -450, 5736, true, 290, 5712, 1300, 300, Rif::L, -150, 6072, Rif::L, 120, 6072},
    {Rif::Y, 7872, 1356, 1020, true, -750, 7968, true, 890, 7944, 1300, 300, Rif::U, -100, 8088, Rif::L, -190, 8088},
    {Rif::Y, 9168, 756, 1020, true, -750, 9048, true, 890, 9240, 1300, 300, Rif::Y, -380, 9360, Rif::Y, 220, 9336},
    {Rif::U, 10584, 1668, 588, true, -550, 10536, true, 290, 10272, 2496, 636, Rif::U, -150, 10944, Rif::U, -150, 11712},
    {Rif::L, 12624, 1668, 588, true, -550, 12432, true, 290, 12384, 2472, 468, Rif::L, -150, 12816, Rif::L, -150, 13608},
}};

// The logic-block templates of the four groups.
struct Blocco {
    QColor colore;
    double frameLeft, boxLeft;
    double setX1, setX2, resetX1, resetX2;
    double labelDx, labelDy;  // the box's AND/OR label inside it
};
// Per group: its colour, the left edges of its condition frames and logic box, the x ends of its
// set and reset lines, and its AND/OR label's offset; index 0 is unused.
const std::array<Blocco, 5>& blocchi() {
    static const std::array<Blocco, 5> b{{
        {},
        {kCiano, 14760, 18264, 18816, 21048, 18816, 21048, 96, 120},
        {kArancio, 14784, 18240, 18840, 21072, 18840, 21072, 72, 96},
        {kGiallo, 14808, 18264, 18912, 21144, 18888, 21120, 72, 96},
        {kVerde, 14784, 18288, 18888, 21120, 18912, 21144, 72, 96},
    }};
    return b;
}

class Costruttore {
public:
    Costruttore(const IngressiScala& in, FonteScala& fonte) : in_(in), fonte_(fonte) {}

    // The output frame and its label come first, and Line1, the left rail, must be the first line,
    // because finisci lengthens d_.linee.front(); the rail starts as a point at (72, 96).
    Diagramma costruisci() {
        uscita_ = aggiungi(d_.riquadri, Riquadro{QStringLiteral("Frame2"), kUscitaLeft, kUscitaTop, kUscitaWidth, kUscitaAltezzaIniziale,
                                                 kGrigio, QString(), true});
        Testo etichetta = nuovoTesto(QStringLiteral("Label111"), kUscitaLeft + 24, kUscitaTop + 24, 2460, 1332, 9.6);
        etichetta.testo = QStringLiteral("RELE");
        etichetta.sfondo = kGrigio;
        etichetta.bordo = true;
        // Kept as an index, since later pushes can move the vector's elements.
        etichetta111_ = aggiungi(d_.testi, etichetta);
        d_.linee.push_back(Linea{QStringLiteral("Line1"), 72, 96, 72, 96, 3, Qt::black, true});
        disegna();
        finisci();
        return std::move(d_);
    }

private:
    void disegna() {
        // With nomeVocale empty, the diagram stays at the output frame with its RELE label and the
        // rail.
        if (in_.nomeVocale.isEmpty()) return;
        const double out = numero(in_.outRx);
        d_.testi[etichetta111_].testo = in_.nomeVocale + QLatin1Char('\n') + in_.codice + QStringLiteral(" / ") + in_.outRx;
        // Direct commanders get type "C" rows, whose branches run on to 20800 and which have no
        // condition line.
        if (conteggio(in_.comandanti) != 0) DISEGNA_COMANDI(in_.comandanti, QStringLiteral("C"));
        if (in_.tipologia != QLatin1String("RELE")) return;
        y_ += 1000;
        fonte_.logica(in_.codice, gruppi_, azioni_);
        // Only an output 1..8 can be switched by a group: another number reads no character.
        const int uscita = out >= 1 && out <= 8 ? static_cast<int>(out) : 0;
        for (int g = 1; g <= 4; ++g) {
            const Blocco& b = blocchi()[static_cast<size_t>(g)];
            const size_t ug = static_cast<size_t>(g);
            // Every group's box is made hidden, with height 0, at y_ + 1600, even when the group
            // is skipped, because DISEGNA_FORZATURE reads each box's top; a later group's box
            // starts lower once earlier conditions have moved y_.
            Riquadro box{QStringLiteral("LOGICA%1").arg(g), b.boxLeft, y_ + 1600, 972, 0, b.colore, QString(), false};
            box_[ug] = aggiungi(d_.riquadri, box);
            Testo label = nuovoTesto(indicizzato(QStringLiteral("Label2"), g), 0, 0, 804, 756, 10.8, true);
            label.visibile = false;
            label.sfondo = b.colore;
            labelBox_[ug] = aggiungi(d_.testi, label);
            // A group counts only when its action string has a '1' at the output's position or 8
            // past it; for output 3 that means character 3 or 11.
            if (uscita == 0 || !(uno(azioni_[ug], uscita) || uno(azioni_[ug], uscita + 8))) continue;
            // Point k takes part when character k or k + 24 of the group string is '1'; each such
            // point draws its frame and rows and moves y_ down.
            for (int k = 1; k <= 24; ++k)
                if (uno(gruppi_[ug], k) || uno(gruppi_[ug], k + 24)) DISEGNA_CONDIZIONE_LOGICA(g, k);
            // Reached through stored indices because the condition drawing pushed more frames and
            // texts; the height is y_ − top + 1000, never below 0.
            Riquadro& r = d_.riquadri[box_[ug]];
            r.height = std::max(0.0, y_ - r.top + 1000);
            Testo& t = d_.testi[labelBox_[ug]];
            // Character 17 of the action string chooses OR; anything else gives AND.
            t.testo = uno(azioni_[ug], 17) ? QStringLiteral("OR") : QStringLiteral("AND");
            t.left = r.left + b.labelDx;
            t.top = r.top + b.labelDy;
            // The label shows only when a condition has made the box visible.
            t.visibile = r.visibile;
        }
        DISEGNA_FORZATURE(uscita);
    }

    // Row 0, column 0 holds the count, clamped to the rows after row 0: "5" with two rows draws 2,
    // a negative count or odd text draws none, and an empty table counts 0.
    static int conteggio(const TabellaComandanti& t) {
        if (t.empty() || t[0].empty()) return 0;
        const double n = numero(t[0][0]);
        // A count larger than the rows held draws only the rows there are.
        return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(t.size() - 1)));
    }

    void DISEGNA_COMANDI(const TabellaComandanti& c, const QString& tipo) {
        const int n = conteggio(c);
        if (n != 0) {
            for (int q = 1; q <= n; ++q) {
                ++riga_;
                y_ += kPasso;
                PREPARA_RIGA(riga_, tipo);
                std::vector<QString> colonne = c[static_cast<size_t>(q)];
                // Padded to 21 columns (0 to 20), which covers every column riempiRiga reads.
                colonne.resize(std::max<size_t>(colonne.size(), 21));
                riempiRiga(riga_, colonne);
            }
        } else {
            ++riga_;
            y_ += kPasso;
            lineaCondizione(riga_);
        }
        // The output frame's height is set to the current y_ after each call.
        d_.riquadri[uscita_].height = y_;
    }

    double rif(Rif r) const { return r == Rif::U ? y_ - 400 : r == Rif::L ? y_ + 400 : y_; }

    // Line9 and QUANDO start hidden; DISEGNA_CONDIZIONE_LOGICA shows the ones of its last row.
    void lineaCondizione(int riga) {
        d_.linee.push_back(Linea{indicizzato(QStringLiteral("Line9"), riga), 16488, y_, 18360, y_, 10, Qt::black, false});
        Testo q = nuovoTesto(indicizzato(QStringLiteral("QUANDO"), riga), 16656, y_ - 300, 1572, 300, 8.25, true);
        q.visibile = false;
        d_.testi.push_back(q);
    }

    void PREPARA_RIGA(int riga, const QString& tipo) {
        const bool diretta = tipo == QLatin1String("C");
        // Direct rows end their branches at 20800, other rows at 15096, which leaves room for the
        // condition line.
        const double u = y_ - 400, l = y_ + 400, fine = diretta ? 20800 : 15096;
        struct Seg {
            int n;
            double x1, x2, y;
        };
        const Seg segmenti[] = {{2, 96, 2688, y_}, {3, 3096, 6200, u}, {4, 2976, 6200, l}, {5, 6336, 8424, u},
                                {6, 6336, 8352, l}, {7, 8904, fine, u}, {8, 8904, fine, l}};
        for (const Seg& s : segmenti)
            d_.linee.push_back(Linea{indicizzato(QStringLiteral("Line%1").arg(s.n), riga), s.x1, s.y, s.x2, s.y, 3, Qt::black, true});
        if (!diretta) lineaCondizione(riga);
        for (int n = 1; n <= 10; ++n) {
            const Posto& p = kPosti[static_cast<size_t>(n)];
            // Each picture starts as Figura::Nessuna and keeps it unless riempiRiga sets a figure.
            d_.immagini.push_back(Immagine{indicizzato(QStringLiteral("Image%1").arg(n), riga), p.picLeft, rif(p.rif) - p.picH / 2, p.picW,
                                           p.picH, Figura::Nessuna, true});
            if (p.sopra) {
                Testo t = nuovoTesto(indicizzato(QStringLiteral("SOPRA%1").arg(n), riga), p.sopraLeft, rif(p.rif) + p.sopraDy, 1300, 240, 7.8, true);
                t.colore = kRosso;
                d_.testi.push_back(t);
            }
            if (p.sotto) {
                // Slots 1, 9 and 10 take a bold 9.6-point text under the picture; the others take
                // 10.8 points, not bold.
                const bool grande = n == 1 || n == 9 || n == 10;
                d_.testi.push_back(nuovoTesto(indicizzato(QStringLiteral("SOTTO%1").arg(n), riga), p.sottoLeft, rif(p.rif) + p.sottoDy, p.sottoW,
                                              p.sottoH, grande ? 9.6 : 10.8, grande));
            }
            for (int ab = 0; ab < 2; ++ab) {
                Testo t = nuovoTesto(indicizzato(QStringLiteral("Label%1%2").arg(QLatin1Char(ab == 0 ? 'A' : 'B')).arg(n), riga),
                                     ab == 0 ? p.aLeft : p.bLeft, ab == 0 ? rif(p.rifA) + p.aDy : rif(p.rifB) + p.bDy, 800, 240, 6.6);
                t.centrato = false;
                d_.testi.push_back(t);
            }
        }
    }

    // Searches from the end, where the row just prepared sits; a missing name returns scarto_, so
    // writing to an element never made changes nothing in the diagram.
    Testo& testo(const QString& base, int riga) {
        const QString nome = indicizzato(base, riga);
        for (auto it = d_.testi.rbegin(); it != d_.testi.rend(); ++it)
            if (it->nome == nome) return *it;
        return scarto_;
    }
    // The same lookup for pictures, with scartoImmagine_ as the throwaway target.
    Immagine& immagine(int n, int riga) {
        const QString nome = indicizzato(QStringLiteral("Image%1").arg(n), riga);
        for (auto it = d_.immagini.rbegin(); it != d_.immagini.rend(); ++it)
            if (it->nome == nome) return *it;
        return scartoImmagine_;
    }
    // The same lookup for lines, with scartoLinea_ as the throwaway target.
    Linea& linea(int n, int riga) {
        const QString nome = indicizzato(QStringLiteral("Line%1").arg(n), riga);
        for (auto it = d_.linee.rbegin(); it != d_.linee.rend(); ++it)
            if (it->nome == nome) return *it;
        return scartoLinea_;
    }
    // SOPRA and SOTTO are written only for slots that have them in kPosti; every slot has its A
    // and B labels.
    void etichette(int slot, int riga, const QString& sopra, const QString& sotto, const QString& a, const QString& b) {
        const QString s = QString::number(slot);
        if (kPosti[static_cast<size_t>(slot)].sopra) testo(QStringLiteral("SOPRA") + s, riga).testo = sopra;
        if (kPosti[static_cast<size_t>(slot)].sotto) testo(QStringLiteral("SOTTO") + s, riga).testo = sotto;
        testo(QStringLiteral("LabelA") + s, riga).testo = a;
        testo(QStringLiteral("LabelB") + s, riga).testo = b;
    }

    void riempiRiga(int r, const std::vector<QString>& c) {
        // Source contact: the commanding point, its kind text coloured by the commanding event.
        immagine(1, r).figura = Figura::Contatto;
        // Slot 1 takes column 0 above, column 16 below, and columns 2 and 11 as its A and B
        // labels.
        etichette(1, r, c[0], c[16], c[2], c[11]);
        Testo& tipo = testo(QStringLiteral("SOTTO1"), r);
        // Characters 8 to 10 of column 11, read as a number, pick the colour: 1 to 8 make the text
        // blue, and the pairs 26–27, 28–29, 30–31 and 32–33 give a blue, orange, yellow or green
        // background; for example "027" there gives a blue background.
        const double n = numero(c[11].mid(7, 3));
        if (n >= 1 && n <= 8) tipo.colore = kBlu;
        else if (n == 26 || n == 27) tipo.sfondo = kBlu;
        else if (n == 28 || n == 29) tipo.sfondo = kArancio;
        else if (n == 30 || n == 31) tipo.sfondo = kGiallo;
        else if (n == 32 || n == 33) tipo.sfondo = kVerde;

        immagine(2, r).figura = Figura::Valori;
        etichette(2, r, QStringLiteral("Lettura"), QString(), QStringLiteral("Quando"), QStringLiteral("varia"));
        immagine(3, r).figura = Figura::Contatto;
        etichette(3, r, QStringLiteral("Cange"), QString(), QStringLiteral("Pos"), QStringLiteral("L to H"));
        immagine(4, r).figura = Figura::Contatto;
        etichette(4, r, QString(), QString(), QStringLiteral("Neg"), QStringLiteral("H to L"));
        for (const QString& grande : {QStringLiteral("LabelA3"), QStringLiteral("LabelA4"), QStringLiteral("LabelA5"), QStringLiteral("LabelA6")})
            testo(grande, r).punti = 10.8;
        testo(QStringLiteral("LabelB3"), r).punti = 8.25;
        testo(QStringLiteral("LabelB4"), r).punti = 8.25;

        // Thresholds: above 251 on, below 9 off, the path past them is cut.
        immagine(5, r).figura = Figura::Contatto;
        etichette(5, r, QStringLiteral("SOGLIA H"), QString(), QStringLiteral("> = "), QStringLiteral("Set ") + c[3]);
        immagine(6, r).figura = Figura::Contatto;
        etichette(6, r, QStringLiteral("SOGLIA L"), QString(), QStringLiteral("< = "), QStringLiteral("Set ") + c[4]);
        const bool tagliaSopra = numero(c[3]) > 251;
        const bool tagliaSotto = numero(c[4]) < 9;
        // P.P. mode when character 8 of column 8 is '1'.
        const bool pp = c[8].mid(7, 1) == QLatin1String("1");
        immagine(7, r).figura = Figura::Modo;
        etichette(7, r, QStringLiteral("MODO"), QString(), pp ? QStringLiteral("P.P.") : QStringLiteral("Set"),
                  pp ? QStringLiteral("P.P.") : QStringLiteral("Reset"));
        testo(QStringLiteral("LabelA7"), r).punti = 10.8;
        testo(QStringLiteral("LabelB7"), r).punti = 10.8;
        if (tagliaSopra) {
            linea(5, r).visibile = false;
            linea(7, r).visibile = false;
            testo(QStringLiteral("LabelA7"), r).testo.clear();
        }
        if (tagliaSotto) {
            linea(6, r).visibile = false;
            linea(8, r).visibile = false;
            testo(QStringLiteral("LabelB7"), r).testo.clear();
        }
        if (pp) {
            linea(7, r).visibile = true;
            linea(8, r).visibile = true;
        }

        // A non-zero column 18 draws the condition picture with "Solo SE"; otherwise slot 8 stays
        // blank.
        const bool condizione = numero(c[18]) != 0;
        immagine(8, r).figura = condizione ? Figura::Condizioni : Figura::Nessuna;
        etichette(8, r, condizione ? QStringLiteral("Solo SE") : QString(), QString(), QString(), QString());

        // Columns 5, 6 and 7 give the times: a = 2 with b = 0 gives Timer1 and "2''", a and b both
        // non-zero give Timer3 with both times, and both zero clear slot 9's texts and leave it
        // without a figure.
        const double a = numero(c[5]), b = numero(c[6]), w = numero(c[7]);
        const QString sec = QStringLiteral("''");
        if (a != 0 && b == 0) {
            immagine(9, r).figura = Figura::Timer1;
            etichette(9, r, QStringLiteral("TIMER"), QStringLiteral("Accensione ritardata"), testoNumero(a) + sec, QString());
        } else if (a == 0 && b != 0) {
            immagine(9, r).figura = Figura::Timer4;
            etichette(9, r, QStringLiteral("TIMER"), QStringLiteral("Rimane accesa per"), testoNumero(b) + sec, QString());
        } else if (a != 0 && b != 0) {
            immagine(9, r).figura = Figura::Timer3;
            etichette(9, r, QStringLiteral("TIMER"), QStringLiteral("Accensione ritardata e  Rimane accesa per"), testoNumero(a) + sec,
                      testoNumero(b) + sec);
        } else {
            etichette(9, r, QString(), QString(), QString(), QString());
        }
        // A non-zero column 7 fills slot 10; zero clears its texts.
        if (w != 0) {
            immagine(10, r).figura = Figura::Timer4;
            etichette(10, r, QStringLiteral("TIMER"), QStringLiteral("Spegne dopo"), testoNumero(w) + sec, QString());
        } else {
            etichette(10, r, QString(), QString(), QString(), QString());
        }
    }

    void DISEGNA_CONDIZIONE_LOGICA(int g, int k) {
        const Blocco& b = blocchi()[static_cast<size_t>(g)];
        // The point's name is read from field k + 8 of the module.
        const QString nome = fonte_.nomePunto(in_.codice, k + 8);
        const double top = y_ + 1600;
        // Points above 8 are captioned FLAG and the rest RELE; the frame's height is settled once
        // its rows are drawn.
        const size_t frame = aggiungi(d_.riquadri, Riquadro{indicizzato(QStringLiteral("FrameLOGIC%1").arg(g), k), b.frameLeft, top, 1908, 0,
                                                            b.colore,
                                                            k > 8 ? QStringLiteral("       FLAG       ") : QStringLiteral("       RELE      "),
                                                            true});
        Testo ll = nuovoTesto(indicizzato(QStringLiteral("LL%1").arg(g), k), b.frameLeft + 48, top + 384, 1836, 888, 7.8, true);
        ll.testo = in_.codice + QLatin1Char('/') + QString::number(k) + QStringLiteral("  ") + nome;
        ll.bordo = true;
        d_.testi.push_back(ll);
        // A '1' at character k makes the rows "Acc"; a point reached only through character k + 24
        // gets "Spe". Both row types are not direct.
        const bool acceso = uno(gruppi_[static_cast<size_t>(g)], k);
        const TabellaComandanti c = fonte_.comandanti(in_.codice + QLatin1Char('/') + QString::number(k));
        DISEGNA_COMANDI(c, acceso ? QStringLiteral("Acc") : QStringLiteral("Spe"));
        // With y_ = 5000 the top is 6600; one row moves y_ to 7500, so the frame is 7500 + 1000 −
        // 6600 = 1900 tall.
        d_.riquadri[frame].height = y_ + 1000 - top;
        // Only the last row's condition line and QUANDO text are shown: red when acceso, black
        // otherwise.
        Linea& l = linea(9, riga_);
        l.visibile = true;
        l.colore = acceso ? kRosso : QColor(Qt::black);
        Testo& q = testo(QStringLiteral("QUANDO"), riga_);
        q.visibile = true;
        q.top = y_ - 300;
        q.colore = acceso ? kRosso : QColor(Qt::black);
        q.testo = acceso ? QStringLiteral("Quando Acceso") : QStringLiteral("Quando Spento");
        d_.riquadri[box_[static_cast<size_t>(g)]].visibile = true;
    }

    // Forcing lines are added for all four groups at their boxes' tops, each shown only when the
    // output is 1..8 and the action string has a '1' at the output (FORZA ON, 1000 below the top)
    // or 8 past it (FORZA OFF, 2000 below).
    void DISEGNA_FORZATURE(int uscita) {
        for (int g = 1; g <= 4; ++g) {
            const Blocco& b = blocchi()[static_cast<size_t>(g)];
            const double top = d_.riquadri[box_[static_cast<size_t>(g)]].top;
            const QString& azione = azioni_[static_cast<size_t>(g)];
            const bool on = uscita != 0 && uno(azione, uscita);
            const bool off = uscita != 0 && uno(azione, uscita + 8);
            d_.linee.push_back(Linea{QStringLiteral("LineSET%1").arg(g), b.setX1, top + 1000, b.setX2, top + 1000, 10, kRosso, on});
            d_.linee.push_back(Linea{QStringLiteral("LineRESET%1").arg(g), b.resetX1, top + 2000, b.resetX2, top + 2000, 10, Qt::black, off});
            Testo set = nuovoTesto(QStringLiteral("LABEL_SET%1").arg(g), 18984, top + 1000 - 300, 1752, 276, 9.6, true);
            set.testo = QStringLiteral("FORZA ON");
            set.colore = kRosso;
            set.visibile = on;
            d_.testi.push_back(set);
            // The reset text starts as a copy of the set text and overrides its name, position,
            // size, text, colour and visibility.
            Testo reset = set;
            reset.nome = QStringLiteral("LABEL_RESET%1").arg(g);
            reset.top = top + 2000 - 300;
            reset.width = 1992;
            reset.height = 372;
            reset.testo = QStringLiteral("FORZA OFF");
            reset.colore = Qt::black;
            reset.visibile = off;
            d_.testi.push_back(reset);
        }
    }

    // The surface is as tall as what it shows, so every row can be scrolled to; the left rail
    // runs down to the last row.
    void finisci() {
        // Only visible elements count towards the bottom.
        double fondo = 0;
        for (const Riquadro& r : d_.riquadri)
            if (r.visibile) fondo = std::max(fondo, r.top + r.height);
        for (const Linea& l : d_.linee)
            if (l.visibile) fondo = std::max({fondo, l.y1, l.y2});
        for (const Testo& t : d_.testi)
            if (t.visibile) fondo = std::max(fondo, t.top + t.height);
        for (const Immagine& i : d_.immagini)
            if (i.visibile) fondo = std::max(fondo, i.top + i.height);
        // The rail runs 1200 past y_ and down to at least 11000: y_ = 5000 gives 11000, y_ = 12000
        // gives 13200.
        d_.linee.front().y2 = std::max(y_ + 1200, 11000.0);
        // The height covers both the lowest visible element and the rail, plus a 600 margin.
        d_.altezza = std::max(fondo, d_.linee.front().y2) + 600;
        d_.righe = riga_;
    }

    // Returns the new element's index, which stays valid as the vector grows where a pointer might
    // not.
    template <class T>
    static size_t aggiungi(std::vector<T>& v, T e) {
        v.push_back(std::move(e));
        return v.size() - 1;
    }

    // Held by reference, so the inputs and the source must outlive costruisci.
    const IngressiScala& in_;
    FonteScala& fonte_;
    Diagramma d_;
    int riga_ = 0;
    double y_ = 0;
    size_t uscita_ = 0;
    size_t etichetta111_ = 0;
    std::array<QString, 5> gruppi_, azioni_;
    std::array<size_t, 5> box_{};
    std::array<size_t, 5> labelBox_{};
    // Throwaway targets for lookups that find no element.
    Testo scarto_;
    Immagine scartoImmagine_;
    Linea scartoLinea_;
};

} // namespace

const Linea* Diagramma::linea(const QString& nome) const { return cerca(linee, nome); }
const Testo* Diagramma::testo(const QString& nome) const { return cerca(testi, nome); }
const Immagine* Diagramma::immagine(const QString& nome) const { return cerca(immagini, nome); }
const Riquadro* Diagramma::riquadro(const QString& nome) const { return cerca(riquadri, nome); }

// A fresh Costruttore for each call, so no state carries over between diagrams.
Diagramma COSTRUISCI_SCALA(const IngressiScala& ingressi, FonteScala& fonte) { return Costruttore(ingressi, fonte).costruisci(); }

TabellaComandanti FonteProgetto::comandanti(const QString& ricevente) {
    // The link editor's own listing stays as it was for its list, also when the read fails.
    TabellaComandanti dellEditor = links::COMANDANTI_UTILIZZATORE;
    // The guard puts the saved listing back when the function ends, also when the read throws.
    const auto rimetti = qScopeGuard([&] { links::COMANDANTI_UTILIZZATORE = std::move(dellEditor); });
    links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("scenari"), ricevente);
    // The new listing is moved into the return value before the guard runs, so the caller gets it
    // and the editor gets its own listing back.
    return std::move(links::COMANDANTI_UTILIZZATORE);
}

QString FonteProgetto::nomePunto(const QString& codice, int campo) {
    // LEGGI_NICK leaves its result in store::TESTO_LETTO, which is read right after.
    store::LEGGI_NICK(codice, QString::number(campo));
    return store::TESTO_LETTO;
}

void FonteProgetto::logica(const QString& codice, std::array<QString, 5>& gruppi, std::array<QString, 5>& azioni) {
    // The module being edited keeps its own groups, also when the read fails.
    const auto g = store::GRUPPI_LOGICA, a = store::AZIONE_LOGICA, n = store::NOME_LOGICA;
    const QString presenti = store::LOGICHE_PRESENTI;
    const auto rimetti = qScopeGuard([&] {
        store::GRUPPI_LOGICA = g;
        store::AZIONE_LOGICA = a;
        store::NOME_LOGICA = n;
        store::LOGICHE_PRESENTI = presenti;
    });
    // LEGGI_LOGICA overwrites the group globals; both arrays are copied out before the guard
    // restores the module editor's values.
    links::LEGGI_LOGICA(codice);
    gruppi = store::GRUPPI_LOGICA;
    azioni = store::AZIONE_LOGICA;
}

IngressiScala INGRESSI_DAL_LINK_EDITOR() {
    // A snapshot of the link editor's current receiver, in IngressiScala's field order:
    // nomeVocale, outRx, codice, tipologia, comandanti.
    return {links::LINK_NOME_VOCALE, links::LINK_OUT_RX, linkeditor::CODICE_UTILIZZATORE, linkeditor::TIPOLOGIA_UTILIZZATORE,
            links::COMANDANTI_UTILIZZATORE};
}

} // namespace logic
