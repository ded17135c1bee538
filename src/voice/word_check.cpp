#include "voice/word_check.h"

#include <algorithm>

namespace voice {

namespace {

// Only the blank is cut: a tab or any other character belongs to the word.
QString senzaSpazi(const QString& s) {
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    while (inizio < fine && s[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && s[fine - 1] == QLatin1Char(' ')) --fine;
    return s.mid(inizio, fine - inizio);
}

// Characters as the installer sees them: a character outside the basic plane (stored as two
// UTF-16 units) counts once, so an ending of one such character is tolerated like one letter.
qsizetype caratteri(QStringView s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

} // namespace

QString ESTRAI_PAROLA(QString& resto) {
    const QString testo = senzaSpazi(resto);
    const qsizetype spazio = testo.indexOf(QLatin1Char(' '));
    if (spazio < 0) {
        resto.clear();
        return testo;
    }
    resto = senzaSpazi(testo.mid(spazio + 1));
    return testo.left(spazio);
}

bool CERCA_VOCABOLO(const QString& parola, const std::vector<Vocabolo>& vocabolario, int numero) {
    const qsizetype lunghezza = caratteri(parola);
    const int ultimo = std::min<int>(numero, static_cast<int>(vocabolario.size()) - 1);
    for (int i = 1; i <= ultimo; ++i) {
        const QString& v = vocabolario[static_cast<size_t>(i)][0];
        if (v.isEmpty() || !parola.startsWith(v)) continue;
        const qsizetype resto = caratteri(QStringView(parola).mid(v.size()));
        if (resto == 0 || (resto == 1 && lunghezza >= 3) || (resto == 2 && lunghezza >= 4)) return true;
    }
    return false;
}

std::vector<QString> PAROLE_MANCANTI(const QString& testo, const std::vector<Vocabolo>& vocabolario,
                                     int numero) {
    std::vector<QString> mancanti;
    QString resto = testo.toLower();
    while (!resto.isEmpty()) {
        QString parola = ESTRAI_PAROLA(resto);
        if (!CERCA_VOCABOLO(parola, vocabolario, numero)) mancanti.push_back(std::move(parola));
    }
    return mancanti;
}

} // namespace voice
