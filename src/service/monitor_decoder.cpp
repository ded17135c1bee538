/*
 * Reads one bus frame for the monitor. Paused input, frames that are not 13-character kind-8
 * frames, the system codes FF, FE and FC, and frames the filters reject are all discarded.
 * Otherwise N2 sets the bar width. N1 is sorted into a class with a point number, which selects
 * the names from the module list. These build the five columns, the history line and the spoken
 * text. A code outside every class moves only the bar.
 */
#include "service/monitor_decoder.h"

#include "conversions/conversions.h"
#include "store/texts.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace service {

namespace {

enum class Classe { Nessuna, Base, Tenuto, Evento, Gruppi, EventoFlag, Variatore, Pid };

// Each range maps N1 to a point by subtracting its offset. For example N1 20 is an Evento for
// point 4, and N1 140 is an EventoFlag for point 16. Codes such as 25, 157 and 158 fall in no
// range and give Nessuna.
Classe classeDi(int n1, int& punto) {
    struct Fascia { int da, a; Classe classe; int scarto; };
    static constexpr Fascia fasce[] = {
        {1, 8, Classe::Base, 0},          {9, 15, Classe::Tenuto, 8},
        {16, 24, Classe::Evento, 16},     {26, 33, Classe::Gruppi, 0},
        {133, 148, Classe::EventoFlag, 124}, {149, 156, Classe::Variatore, 124},
        {159, 166, Classe::Pid, 124},
    };
    for (const Fascia& f : fasce) {
        if (n1 >= f.da && n1 <= f.a) {
            punto = n1 - f.scarto;
            return f.classe;
        }
    }
    return Classe::Nessuna;
}

// A reading in degrees as the installer's system writes decimals (shortest form, no grouping).
QString gradi(double v) {
    // The default locale decides the decimal separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', QLocale::FloatingPointShortest);
}

// Puts a blank between characters, for example "AB12" becomes "A B 1 2".
QString spaziato(const QString& s) {
    QStringList c;
    for (QChar ch : s) c << QString(ch);
    return c.join(QLatin1Char(' '));
}

} // namespace

RigaMonitor DECODIFICA_MONITOR_BUS(const QString& frame, bool inPausa, const FiltriMonitor& filtri,
                                   const VociMonitor& voci, const links::TabellaModuli& moduli) {
    RigaMonitor r;
    // The frame kind is character 4. The sender, N1 and N2 follow from index 4.
    if (inPausa || frame.size() != 13 || frame.at(3) != QLatin1Char('8')) return r;
    const QString hexN1 = frame.mid(8, 2);
    const QString hexN2 = frame.mid(10, 2);
    if (hexN1 == QLatin1String("FF") || hexN1 == QLatin1String("FE") || hexN1 == QLatin1String("FC"))
        return r;
    const QString mittente = frame.mid(4, 4);
    const int n1 = conversions::HEX_A_DECIMALE(hexN1);
    if (filtri.mittenteAttivo && filtri.mittente != mittente) return r;
    if (filtri.ingressoAttivo) {
        bool ok = false;
        // An input box that does not parse as a number, for example an empty one, rejects every
        // frame.
        const int voluto = filtri.ingresso.trimmed().toInt(&ok);
        if (!ok || voluto != n1) return r;
    }

    const int n2 = conversions::HEX_A_DECIMALE(hexN2);
    QString valore = QString::number(n2);
    // 52 twips per unit, so the largest value 255 gives 13260.
    r.larghezzaBarra = n2 * 52;
    r.esito = RigaMonitor::Esito::SoloBarra;

    int a = 0;
    const Classe classe = classeDi(n1, a);
    if (classe == Classe::Nessuna) return r;
    r.esito = RigaMonitor::Esito::Riga;

    QString descrizione, nomePunto, nomeEvento, lettera;
    // Entry 0 holds the count of modules. The loop does not stop at a match, so a later entry with
    // the same sender overwrites the names. Field a+5 holds the point name, field a+13 the event
    // name, and level 1 of field a+5 the point's letter.
    const int conta = moduli(0, 0, 0).trimmed().toInt();
    for (int m = 1; m <= conta; ++m) {
        if (!moduli(m, 0, 0).startsWith(mittente)) continue;
        descrizione = moduli(m, 1, 0);
        nomePunto = moduli(m, a + 5, 0);
        nomeEvento = moduli(m, a + 13, 0);
        lettera = moduli(m, a + 5, 1);
    }

    QString testoIngresso = QString::number(n1);
    if (classe == Classe::Evento)
        testoIngresso = QStringLiteral("EVENTO di relé, ") + QString::number(a);
    else if (classe == Classe::EventoFlag)
        testoIngresso = QStringLiteral("EVENTO, di,, FLAG, ") + QString::number(a);
    else if (classe == Classe::Variatore)
        testoIngresso = QStringLiteral("VARIATORE , ") + QString::number(a);

    QString frase = QStringLiteral("VALORE, ") + valore;
    // Released (9) and pressed (251) replace the whole phrase, dropping the "VALORE, " part.
    if (valore == QLatin1String("9")) frase = QStringLiteral(", RILASCIATO");
    else if (valore == QLatin1String("251")) frase = QStringLiteral(", PREMUTO");

    QString testoPunto = QStringLiteral(". ");
    if (classe == Classe::Evento || classe == Classe::EventoFlag || classe == Classe::Variatore) {
        testoPunto = QStringLiteral("EVENTO ") + nomeEvento + QStringLiteral(". ");
    } else if (classe == Classe::Base || classe == Classe::Tenuto) {
        testoPunto = nomePunto + QStringLiteral(" . ");
        // The value becomes (N2 - 49) × step in degrees, for example a J point with N2 89 reads
        // 10. The replaced value also feeds the value column and the release check below.
        auto temperatura = [&](int testo, double passo) {
            testoPunto = store::TESTOL[testo] + testoPunto;
            valore = gradi((n2 - 49) * passo);
            frase = QStringLiteral("TEMPERATURA, , ") + valore + QStringLiteral(" °");
        };
        if (lettera == QLatin1String("P")) {
            testoPunto = QStringLiteral("PULSANTE ") + testoPunto;
        } else if (lettera == QLatin1String("T")) {
            testoPunto = (classe == Classe::Base ? QStringLiteral("PULSANTE ") : QStringLiteral("TENUTO "))
                         + testoPunto;
        } else if (lettera == QLatin1String("I")) {
            testoPunto = QStringLiteral("INTERUTTORE ") + testoPunto;
        } else if (lettera == QLatin1String("J")) {
            temperatura(160, 0.25);
        } else if (lettera == QLatin1String("W")) {
            temperatura(161, 0.5);
        } else if (lettera == QLatin1String("X")) {
            temperatura(162, 1);
        } else if (lettera == QLatin1String("B")) {
            temperatura(166, 0.25);
        } else if (lettera == QLatin1String("U")) {
            testoPunto = store::TESTOL[83] + testoPunto;
            // N2 100 gives floor(73.242 - 37.7) = 35. The result is kept between 10 and 95.
            const int umidita = std::clamp(static_cast<int>(std::floor(n2 * 0.73242 - 37.7)), 10, 95);
            valore = QString::number(umidita);
            frase = QStringLiteral("UMIDITA', ") + valore + QStringLiteral("%");
        }
    }
    const QString testoModulo = descrizione.isEmpty() ? QString() : descrizione + QStringLiteral(". ");

    r.colonne = {mittente, descrizione, QString::number(n1), testoPunto, valore};
    // Shows the kind, the sender and the two raw hex codes, separated by two blanks.
    r.storia = QStringLiteral("8  ") + mittente + QStringLiteral("  ") + hexN1 + QStringLiteral("  ") + hexN2;

    QString dire;
    // Each pair of flags adds a spoken label when either is set. A comma or a full stop is chosen
    // by whether the second item of the pair follows.
    if (voci[0] || voci[1]) {
        dire += QStringLiteral("Mittente, ");
        if (voci[0]) dire += spaziato(mittente);
        dire += voci[1] ? QStringLiteral(", ") : QStringLiteral(". ");
        if (voci[1]) dire += testoModulo;
    }
    if (voci[2] || voci[3]) {
        dire += QStringLiteral("Ingresso, ");
        if (voci[2]) dire += testoIngresso;
        dire += voci[3] ? QStringLiteral(", ") : QStringLiteral(". ");
        if (voci[3]) dire += testoPunto;
    }
    if (voci[4]) dire += frase;
    r.testoDaDire = dire;
    // Releases stay silent unless the value is read out; relay events always speak.
    r.parla = voci[4] || valore != QLatin1String("9") || classe == Classe::Evento;
    return r;
}

} // namespace service
