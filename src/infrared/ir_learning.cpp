#include "infrared/ir_learning.h"

#include "conversions/conversions.h"

#include <cmath>

namespace infrared {

QString CONTATORE_IR;

namespace {

QChar tipoDi(const QString& voce) { return voce.isEmpty() ? QChar() : voce.at(0); }
int lunghezzaDi(const QString& voce) { return voce.mid(1).toInt(); }
// Slots and class positions hold decimal text; an empty one counts as 0.
int numero(const QString& t) { return t.toInt(); }
QString oppure00(const QString& t) { return t.isEmpty() ? QStringLiteral("00") : t; }

} // namespace

std::pair<int, int> PORTANTI(int ottoCicliUs) {
    // Rounded to the nearest, halves to the even neighbour (the default rounding mode).
    const int b = int(std::nearbyint(ottoCicliUs / 1.51));
    const int a = int(std::floor(b / 2.5));
    return {a, b - a};
}

void ApprendimentoIr::AZZERA() {
    BYTE_RICEVUTI_IR = 0;
    NUMERO_VOCI_IR = 0;
    erroriLettura = 0;
    troppoLunga = false;
    attesa_ = Attesa::Zero;
    estensione_ = 0;
    pausaAlta_ = 0;
    for (auto& v : SEQUENZA_IR) v.clear();
    for (auto& v : VALORI_EMISSIONE) v.clear();
    for (auto& v : VALORI_PAUSA) v.clear();
    for (auto& v : CLASSI_EMISSIONE) v.clear();
    for (auto& v : CLASSI_PAUSA) v.clear();
    // A new capture drops the code encoded before it: only a code analysed since can be saved.
    for (auto& v : TESTATA_IR) v.clear();
    for (auto& v : CAMPI_SEQUENZA) v.clear();
    emissioneMinima = 0;
    pausaMinima = 0;
}

void ApprendimentoIr::aggiungiVoce(const QString& voce, bool valida) {
    if (NUMERO_VOCI_IR >= VOCI_IR) {
        troppoLunga = true;
        return;
    }
    ++NUMERO_VOCI_IR;
    if (valida)
        SEQUENZA_IR[size_t(NUMERO_VOCI_IR)] = voce;
    else
        ++erroriLettura;  // the entry stays empty: a hole in the list
}

void ApprendimentoIr::eventoNonDati() {
    if (ACQUISIZIONE_IN_CORSO) attesa_ = Attesa::Emissione;
}

void ApprendimentoIr::ricevi(int x) {
    if (!ACQUISIZIONE_IN_CORSO) return;
    x &= 0xFF;
    ++BYTE_RICEVUTI_IR;
    if (BYTE_RICEVUTI_IR == 1) {
        if (x == 0) {
            // The head measured no carrier. Read as data it is a mark of 0: a read error, so the
            // capture is never filed under the carrier of the capture before.
            aggiungiVoce(QStringLiteral("E0"), false);
            return;
        }
        portante = x;
        const auto [a, b] = PORTANTI(x);
        PORTANTE_A = QString::number(a);
        PORTANTE_B = QString::number(b);
        return;
    }
    if (BYTE_RICEVUTI_IR == 2) {
        // Taken as it is: a zero here is the zero byte of the first pulse.
        attesa_ = x == 0 ? Attesa::Emissione : Attesa::Zero;
        return;
    }
    switch (attesa_) {
    case Attesa::Zero:
        // Anything but the separator between pulses is noise and is skipped.
        if (x == 0) attesa_ = Attesa::Emissione;
        return;
    case Attesa::Emissione: {
        if (x == 255) {
            // A long mark comes as 255, 0, 255, 0, …, 0, rest.
            estensione_ += 255;
            attesa_ = Attesa::Zero;
            return;
        }
        const long long m = estensione_ + x;
        estensione_ = 0;
        aggiungiVoce(QStringLiteral("E") + QString::number(m), m >= 2);
        // A zero with nothing pending is a separator that came twice: the mark is still due.
        if (x != 0) attesa_ = Attesa::PausaAlta;
        return;
    }
    case Attesa::PausaAlta:
        if (x == 0) {
            // The mark had no gap: this zero starts the next pulse.
            attesa_ = Attesa::Emissione;
            return;
        }
        pausaAlta_ = x > 127 ? x - 128 : 0;
        attesa_ = Attesa::PausaBassa;
        return;
    case Attesa::PausaBassa: {
        const int g = pausaAlta_ * 256 + x;
        aggiungiVoce(QStringLiteral("B") + QString::number(g), g >= 2 && g <= PAUSA_MASSIMA);
        attesa_ = Attesa::Zero;
        return;
    }
    }
}

EsitoCattura ApprendimentoIr::fineCattura() {
    ACQUISIZIONE_IN_CORSO = false;
    if (erroriLettura > 0) return EsitoCattura::Errata;
    if (NUMERO_VOCI_IR < 10) return EsitoCattura::Breve;
    CONTATORE_MEDIA = 0;
    ANALIZZA_IMPULSI();
    COSTANTI();
    NOME_APPARATO();
    PREPARA2();
    return EsitoCattura::Analizzata;
}

void ApprendimentoIr::ANALIZZA_IMPULSI() {
    emissioneMinima = 255;
    pausaMinima = 25500;
    for (int i = 1; i <= VOCI_IR; ++i) {
        const QString& v = SEQUENZA_IR[size_t(i)];
        const QChar t = tipoDi(v);
        if (t == u'E') emissioneMinima = std::min(emissioneMinima, lunghezzaDi(v));
        else if (t == u'B') pausaMinima = std::min(pausaMinima, lunghezzaDi(v));
    }

    // Distinct lengths, most recently found first; the last slot's value drops out.
    auto distinte = [this](QChar tipo, auto& slot) {
        const size_t ultimo = slot.size() - 1;
        for (int i = 1; i <= VOCI_IR; ++i) {
            const QString& v = SEQUENZA_IR[size_t(i)];
            if (tipoDi(v) != tipo) continue;
            const int l = lunghezzaDi(v);
            bool nuova = true;
            for (size_t s = 1; s <= ultimo; ++s)
                if (numero(slot[s]) == l) nuova = false;
            if (!nuova) continue;
            for (size_t s = ultimo; s > 1; --s) slot[s] = slot[s - 1];
            slot[1] = QString::number(l);
        }
    };
    distinte(u'E', VALORI_EMISSIONE);
    distinte(u'B', VALORI_PAUSA);

    // Each candidate works on the lengths left by those before it, marks first.
    auto classi = [this](QChar tipo, const auto& slot, size_t candidati, auto& classe) {
        for (auto& c : classe) c.clear();
        size_t trovate = 0;
        for (size_t i = 1; i <= candidati; ++i) {
            CLASSE_RIFERIMENTO = numero(slot[i]);
            if (CLASSE_RIFERIMENTO == 0) continue;
            const int prima = CLASSE_MEDIA;
            CLASSE_MEDIA = -1;
            MEDIA_CLASSE(tipo);
            if (CLASSE_MEDIA < 0) {  // nothing to average: the candidate is skipped
                CLASSE_MEDIA = prima;
                continue;
            }
            bool nuova = true;
            for (size_t c = 1; c <= trovate; ++c)
                if (numero(classe[c]) == CLASSE_MEDIA) nuova = false;
            if (nuova && trovate < classe.size() - 1) classe[++trovate] = QString::number(CLASSE_MEDIA);
        }
    };
    classi(u'E', VALORI_EMISSIONE, 4, CLASSI_EMISSIONE);
    classi(u'B', VALORI_PAUSA, 7, CLASSI_PAUSA);
}

void ApprendimentoIr::MEDIA_CLASSE(QChar tipo) {
    const int r = CLASSE_RIFERIMENTO;
    long long somma = 0;
    int quante = 0;
    for (int i = 1; i <= VOCI_IR; ++i) {
        const QString& v = SEQUENZA_IR[size_t(i)];
        if (tipoDi(v) != tipo) continue;
        const int l = lunghezzaDi(v);
        if (l >= r - 3 && l <= r + 3) {
            somma += l;
            ++quante;
        }
    }
    const bool vuota = quante == 0;
    if (!vuota) CLASSE_MEDIA = int(std::nearbyint(double(somma) / quante));
    const QString nuova = QString(tipo) + QString::number(CLASSE_MEDIA);
    for (int i = 1; i <= VOCI_IR; ++i) {
        QString& v = SEQUENZA_IR[size_t(i)];
        if (!vuota && tipoDi(v) == tipo) {
            const int l = lunghezzaDi(v);
            if (l >= CLASSE_MEDIA - 3 && l <= CLASSE_MEDIA + 3) v = nuova;
        }
        // The pass counts in the progress even when it had nothing to average.
        ++CONTATORE_MEDIA;
        if (avanzamento) avanzamento(i, v, CONTATORE_MEDIA);
    }
}

void ApprendimentoIr::COSTANTI() {
    using conversions::DECIMALE_A_HEX2;
    using conversions::DECIMALE_A_HEX4;
    auto e = [this](size_t i) { return DECIMALE_A_HEX4(oppure00(CLASSI_EMISSIONE[i])); };
    auto p = [this](size_t i) { return DECIMALE_A_HEX4(oppure00(CLASSI_PAUSA[i])); };
    TESTATA_IR[1] = QStringLiteral("0000") + DECIMALE_A_HEX2(oppure00(PORTANTE_A))
                    + DECIMALE_A_HEX2(oppure00(PORTANTE_B)) + e(1) + e(2);
    TESTATA_IR[2] = e(3) + e(4) + QStringLiteral("00000000");
    TESTATA_IR[3] = p(1) + p(2) + p(3) + p(4);
    TESTATA_IR[4] = p(5) + p(6) + QStringLiteral("0000    ");
}

void ApprendimentoIr::COMPONI(int indice) {
    const QString v = voce(indice);
    if (v.isEmpty()) {
        CAMPO_CORRENTE += u'0';
        return;
    }
    // Compared as text: an empty class is "00", which no length equals.
    const QString l = v.mid(1);
    static const QString cifreE = QStringLiteral("89AB");
    static const QString cifreB = QStringLiteral("012345");
    if (tipoDi(v) == u'E') {
        for (size_t c = 1; c <= 4; ++c)
            if (oppure00(CLASSI_EMISSIONE[c]) == l) {
                CAMPO_CORRENTE += cifreE.at(qsizetype(c - 1));
                return;
            }
    } else if (tipoDi(v) == u'B') {
        for (size_t c = 1; c <= 6; ++c)
            if (oppure00(CLASSI_PAUSA[c]) == l) {
                CAMPO_CORRENTE += cifreB.at(qsizetype(c - 1));
                return;
            }
    }
}

void ApprendimentoIr::PREPARA2() {
    CAMPO_CORRENTE.clear();
    int g = 0;
    int s = 1;
    int contatore = CONTATORE_IR.toInt();
    for (;;) {
        for (int i = s; i <= s + 31; ++i) COMPONI(i);
        ++NUMERO_CAMPI;
        if (NUMERO_CAMPI <= CAMPI_IR) CAMPI_SEQUENZA[size_t(NUMERO_CAMPI)] = CAMPO_CORRENTE;
        CAMPO_CORRENTE.clear();
        ++g;
        // The code ends at a group of four fields whose next entry is empty (past 1000 it is).
        if (g == 4) {
            g = 0;
            if (voce(s + 32).isEmpty() || NUMERO_CAMPI >= CAMPI_IR) break;
        }
        s += 32;
        if (s == 513) ++contatore;  // the code continues past its 16th field
    }
    for (int k = NUMERO_CAMPI + 1; k <= CAMPI_IR; ++k) CAMPI_SEQUENZA[size_t(k)].clear();
    CONTATORE_IR = QString::number(contatore + 1);
}

CODICE_IR ApprendimentoIr::codice() const {
    CODICE_IR c;
    for (size_t i = 0; i < 4; ++i) c[i] = TESTATA_IR[i + 1];
    for (size_t k = 1; k <= 20; ++k) c[k + 3] = CAMPI_SEQUENZA[k];
    return c;
}

QString ELENCO_VOCI(const ApprendimentoIr& a) {
    QString t;
    for (int i = 1; i <= VOCI_IR; ++i) {
        const QString& v = a.SEQUENZA_IR[size_t(i)];
        if (v.isEmpty()) break;
        t += QStringLiteral("\r\n");
        t += v.at(0) == u'B' ? QStringLiteral("BUCO                 ") : QStringLiteral("DATI      ");
        t += v.mid(1);
    }
    return t;
}

} // namespace infrared
