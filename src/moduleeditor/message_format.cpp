/*
 * Carries out the record format: static mode and colour tables, persistence helpers that turn the
 * box text into two digits, composers that check characters and length before building a record,
 * readers that split a stored record, and the coloured preview. Composing and reading work by
 * position: COMPONI_DISPLAY writes persistence, letter and text in that order, and LEGGI_DISPLAY
 * cuts the same positions back out. The preview and the code-replacement check both read the
 * colour table.
 */
#include "moduleeditor/message_format.h"

#include "platform/codepage.h"

#include <algorithm>

namespace moduleeditor {

const std::array<Modo, 4>& TABELLA_MODI() {
    static const std::array<Modo, 4> t{{
        {QLatin1Char('B'), QStringLiteral("MODO DIRETTO")},
        {QLatin1Char('K'), QStringLiteral("MODO SALITA")},
        {QLatin1Char('L'), QStringLiteral("MODO DISCESA")},
        {QLatin1Char('V'), QStringLiteral("MODO LAMPEGGIO")},
    }};
    return t;
}

std::optional<int> RIGA_MODO(QChar lettera) {
    for (size_t i = 0; i < TABELLA_MODI().size(); ++i)
        if (TABELLA_MODI()[i].lettera == lettera) return static_cast<int>(i);
    return std::nullopt;
}

const std::array<Colore, 8>& TABELLA_COLORI() {
    static const std::array<Colore, 8> t{{
        {QStringLiteral("\\b"), QStringLiteral("ROSSO"), QColor(255, 0, 0), true},
        {QStringLiteral("\\a"), QStringLiteral("ROSSO TENUE"), QColor(176, 0, 0), true},
        {QStringLiteral("\\h"), QStringLiteral("VERDE"), QColor(0, 255, 0), true},
        {QStringLiteral("\\g"), QStringLiteral("VERDE TENUE"), QColor(0, 176, 0), true},
        {QStringLiteral("\\d"), QStringLiteral("GIALLO"), QColor(255, 255, 0), true},
        {QStringLiteral("\\f"), QStringLiteral("ARANCIO"), QColor(255, 128, 0), true},
        {QStringLiteral("\\e"), QStringLiteral("ARANCIO TENUE"), QColor(255, 192, 128), true},
        {QStringLiteral("^s"), QStringLiteral("SUONO"), QColor(), false},
    }};
    return t;
}

QColor COLORE_CODICE() { return QColor(255, 255, 255); }
QColor COLORE_INIZIALE() { return QColor(255, 0, 0); }

// Examples: 12 or fewer characters give "03", 14 to 20 give "04", 25 gives "05", 35 gives "07", 45
// gives "11", and 51 or more give "15"; exactly 13 gives back `attuale`.
QString PERSISTENZA_DA_LUNGHEZZA(int lunghezza, const QString& attuale) {
    if (lunghezza <= 12) return QStringLiteral("03");
    if (lunghezza == 13) return attuale;
    if (lunghezza > 50) return QStringLiteral("15");
    if (lunghezza > 40) return QStringLiteral("11");
    if (lunghezza > 30) return QStringLiteral("07");
    if (lunghezza > 20) return QStringLiteral("05");
    return QStringLiteral("04");
}

namespace {
// The digits of a text; a long run of digits is held at the top.
std::optional<int> valoreCifre(const QString& testo) {
    int v = 0;
    bool una = false;
    for (QChar c : testo) {
        // QChar::isDigit also accepts other scripts' digits; the code check keeps only ASCII ones.
        // Non-digits are skipped rather than ending the number, so "1a2" gives 12.
        if (!c.isDigit() || c.unicode() > 127) continue;
        una = true;
        // Capped at 1000 after each digit, so a long run cannot overflow; dueCifre clamps to 20
        // later.
        v = std::min(v * 10 + (c.unicode() - '0'), 1000);
    }
    if (!una) return std::nullopt;
    return v;
}

QString dueCifre(int v) { return QStringLiteral("%1").arg(std::clamp(v, 0, kPersistenzaMassima), 2, 10, QLatin1Char('0')); }
} // namespace

QString PERSISTENZA_DUE_CIFRE(const QString& casella, int lunghezzaTesto) {
    const std::optional<int> v = valoreCifre(casella);
    // A length of 13 keeps the box as it was; with nothing in the box it gives the value below it.
    if (!v) return PERSISTENZA_DA_LUNGHEZZA(lunghezzaTesto, QStringLiteral("03"));
    return dueCifre(*v);
}

QString PERSISTENZA_DIGITATA(const QString& casella) {
    QString cifre;
    for (QChar c : casella)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cifre += c;
    if (cifre.isEmpty()) return cifre;
    const std::optional<int> v = valoreCifre(cifre);
    // Values up to 20 come back as typed, unpadded: "1x5" gives "15", "005" stays "005", "99"
    // gives "20".
    if (v && *v > kPersistenzaMassima) return QString::number(kPersistenzaMassima);
    return cifre;
}

bool CARATTERI_AMMESSI(const QString& testo) {
    for (QChar c : testo) {
        // Codes below 32 and code 127 are refused. This covers the SMS separator 26, so a typed
        // separator cannot split a record; empty text passes.
        const int codice = platform::windows1252Code(c);
        if (codice < 32 || codice == 127) return false;
    }
    return true;
}

Composto COMPONI_DISPLAY(const QString& persistenza, int rigaModo, const QString& testo) {
    // Checked in this order: characters, then more than 61 characters, then shortness. A short
    // text with a bad character is reported as a bad character; a short clean one gives an empty
    // record with Nessuno.
    if (!CARATTERI_AMMESSI(testo)) return {QString(), Rifiuto::CarattereNonAmmesso};
    if (testo.size() > kTestoDisplayMassimo) return {QString(), Rifiuto::TroppoLungo};
    if (testo.size() < kTestoDisplayMinimo) return {};
    const int riga = rigaModo >= 0 && rigaModo < static_cast<int>(TABELLA_MODI().size()) ? rigaModo : 0;
    // Example: box "7", mode row 1 and a 10-character text give "07K" followed by the text; an
    // empty box with a 25-character text gives "05" in front. The length counts colour codes and
    // sound markers.
    return {PERSISTENZA_DUE_CIFRE(persistenza, static_cast<int>(testo.size())) + TABELLA_MODI()[static_cast<size_t>(riga)].lettera + testo,
            Rifiuto::Nessuno};
}

Composto COMPONI_SMS(const QString& telefono, const QString& testo) {
    if (!CARATTERI_AMMESSI(telefono) || !CARATTERI_AMMESSI(testo)) return {QString(), Rifiuto::CarattereNonAmmesso};
    // The separator counts: a 13-character number leaves room for 50 characters of text (13 + 1 +
    // 50 = 64).
    if (telefono.size() + 1 + testo.size() > kLunghezzaRecord) return {QString(), Rifiuto::TroppoLungo};
    return {telefono + QChar(kSeparatoreSms) + testo, Rifiuto::Nessuno};
}

Display LEGGI_DISPLAY(const QString& record) {
    Display d;
    d.persistenza = record.left(2);
    if (record.size() >= kIntestazioneDisplay) d.lettera = record.at(2);
    d.testo = record.mid(kIntestazioneDisplay);
    return d;
}

Sms LEGGI_SMS(const QString& record) {
    Sms s;
    // Only the first separator splits; any later one stays in the text. Without one, `separato`
    // stays false and both parts are empty.
    const qsizetype p = record.indexOf(QChar(kSeparatoreSms));
    if (p < 0) return s;
    s.separato = true;
    s.telefono = record.left(p);
    s.testo = record.mid(p + 1);
    return s;
}

QString Anteprima::testo() const {
    QString t;
    for (const Pezzo& p : pezzi) t += p.testo;
    return t;
}

Anteprima ANTEPRIMA_DISPLAY(const QString& testo) {
    Anteprima a;
    const auto aggiungi = [&a](QString s, const QColor& c) {
        // Merges only with a piece of the same colour, so consecutive codes join into one white
        // piece.
        if (!a.pezzi.empty() && a.pezzi.back().colore == c)
            a.pezzi.back().testo += s;
        else
            a.pezzi.push_back({std::move(s), c});
    };
    QColor corrente = COLORE_INIZIALE();
    if (testo.size() < 3) aggiungi(TABELLA_COLORI()[0].codice, COLORE_CODICE());
    for (qsizetype i = 0; i < testo.size();) {
        bool codice = false;
        for (const Colore& c : TABELLA_COLORI()) {
            // The sound marker is never matched here, so its two characters are painted one by one
            // in the current colour. A final lone backslash finds one character only and is
            // painted as well.
            if (!c.cambiaColore || testo.mid(i, 2) != c.codice) continue;
            aggiungi(c.codice, COLORE_CODICE());
            corrente = c.anteprima;
            codice = true;
            break;
        }
        if (codice) {
            i += 2;
        } else {
            // Example: "A\hBC" gives red "A", white "\h" and green "BC", and coloreFinale is
            // green.
            aggiungi(QString(testo.at(i)), corrente);
            ++i;
        }
    }
    a.coloreFinale = corrente;
    return a;
}

bool SOSTITUISCE_CODICE_FINALE(const QString& testo, int rigaColore) {
    if (rigaColore < 0 || rigaColore >= static_cast<int>(TABELLA_COLORI().size())) return false;
    if (!TABELLA_COLORI()[static_cast<size_t>(rigaColore)].cambiaColore) return false;
    // Only the second-last character is looked at: "AB\h" with row 0 gives true, "AB\" gives
    // false. Row 7, or a row out of range, gives false whatever the text.
    return testo.size() >= 2 && testo.at(testo.size() - 2) == QLatin1Char('\\');
}

} // namespace moduleeditor
