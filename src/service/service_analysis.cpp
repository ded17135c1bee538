/*
 * Builds the request frames for analysing a module and reads its replies. SERIE_DEL_TIPO sorts the
 * module type into a series, and RICHIESTE_ANALISI lists the frames with the step each one belongs
 * to. The caller keeps a StatoAnalisi whose passo names the step whose reply is awaited.
 * LEGGI_RISPOSTE_ANALISI returns what a reply changes and updates that state itself: it stores the
 * type, stores the first flag byte, and clears passo after step 1.
 */
#include "service/service_analysis.h"

namespace service {

// The position counts from 1 and two characters are read. For example pos 9 reads characters 9 and
// 10. It returns -1 if either character is missing or is not a hex digit, in either case.
int BYTE_A(const QString& s, int pos) {
    if (pos < 1 || s.size() < pos + 1) return -1;
    const QString coppia = s.mid(pos - 1, 2);
    for (const QChar c : coppia)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) return -1;
    return coppia.toInt(nullptr, 16);
}

Serie SERIE_DEL_TIPO(const QString& tipo) {
    // Surrounding blanks and letter case are ignored.
    const QString t = tipo.trimmed().toUpper();
    for (const char* v : {"11", "12", "15", "0B", "14"})
        if (t == QLatin1String(v)) return Serie::Vecchio;
    for (const char* n : {"75", "7B", "71", "73"})
        if (t == QLatin1String(n)) return Serie::Nuovo;
    return Serie::NonCompatibile;
}

QString FRAME_IDENTIFICA(const QString& modulo) {
    return QStringLiteral("(A") + modulo + QStringLiteral("0000]");
}
QString FRAME_CELLA(const QString& modulo, const QString& cella) {
    return QStringLiteral("(4") + modulo + cella + QStringLiteral("00]");
}
QString FRAME_STATO(const QString& modulo, const QString& byte) {
    return QStringLiteral("(B") + modulo + byte + QStringLiteral("]");
}

// Two cell reads per step. The Nuovo series reads four groups in steps 5 to 8 and then status byte
// 04 in step 9. The Vecchio series reads three groups in steps 5 to 7. Any other series gives no
// requests.
std::vector<RichiestaAnalisi> RICHIESTE_LOGICA(Serie serie, const QString& modulo) {
    std::vector<RichiestaAnalisi> r;
    auto celle = [&](int passo, const char* a, const char* b) {
        r.push_back({passo, FRAME_CELLA(modulo, QLatin1String(a)), true});
        r.push_back({passo, FRAME_CELLA(modulo, QLatin1String(b)), true});
    };
    if (serie == Serie::Nuovo) {
        celle(5, "86", "87");
        celle(6, "96", "97");
        celle(7, "A6", "A7");
        celle(8, "B6", "B7");
        r.push_back({9, FRAME_STATO(modulo, QStringLiteral("04")), true});
    } else if (serie == Serie::Vecchio) {
        celle(5, "86", "87");
        celle(6, "8E", "8F");
        celle(7, "96", "97");
    }
    return r;
}

// Step 1 (status 00) always comes first for a compatible series. Flags are read from status 01 in
// step 2 on Nuovo, or from cells A1 and A2 in steps 3 and 4 on Vecchio.
std::vector<RichiestaAnalisi> RICHIESTE_ANALISI(Serie serie, const QString& modulo, bool flag, bool logica) {
    std::vector<RichiestaAnalisi> r;
    if (serie != Serie::Nuovo && serie != Serie::Vecchio) return r;
    r.push_back({1, FRAME_STATO(modulo, QStringLiteral("00")), true});
    if (flag) {
        if (serie == Serie::Nuovo) {
            r.push_back({2, FRAME_STATO(modulo, QStringLiteral("01")), true});
        } else {
            r.push_back({3, FRAME_CELLA(modulo, QStringLiteral("A1")), true});
            r.push_back({4, FRAME_CELLA(modulo, QStringLiteral("A2")), true});
        }
    }
    if (logica) {
        std::vector<RichiestaAnalisi> l = RICHIESTE_LOGICA(serie, modulo);
        // The last request of the sequence has no wait after it.
        if (serie == Serie::Nuovo) l.back().attesa = false;
        r.insert(r.end(), l.begin(), l.end());
    }
    return r;
}

bool EffettoAnalisi::cambia() const {
    // Any field that is set or a non-zero logic group counts as a change.
    if (versione || tipoReset || rele || flag || riempimenti || gruppoLogica != 0) return true;
    for (const auto& i : ingressi)
        if (i) return true;
    return false;
}

namespace {

bool bit(int byte, int i) {
    return ((byte >> i) & 1) != 0;
}

// The first byte gives flags 0 to 7 and the second gives flags 8 to 15, bit 0 first. For example
// 0x01 and 0x80 set flags 0 and 15.
std::array<bool, 16> flagDa(int primo, int secondo) {
    std::array<bool, 16> f{};
    for (int i = 0; i < 8; ++i) {
        f[static_cast<size_t>(i)] = bit(primo, i);
        f[static_cast<size_t>(i + 8)] = bit(secondo, i);
    }
    return f;
}

} // namespace

EffettoAnalisi LEGGI_RISPOSTE_ANALISI(StatoAnalisi& stato, const QString& testo33, const QString& s) {
    EffettoAnalisi e;
    // The sender must match testo33 regardless of case. Only replies from stato.modulo count as
    // the module's own (delModulo).
    if (testo33.size() != 4 || stato.modulo.isEmpty()) return e;
    const QString mittente = s.mid(4, 4);
    if (mittente.compare(testo33, Qt::CaseInsensitive) != 0) return e;
    const bool delModulo = mittente.compare(stato.modulo, Qt::CaseInsensitive) == 0;
    const QString n1 = s.mid(8, 2).toUpper();
    const bool fe = delModulo && n1 == QLatin1String("FE");
    const bool statoC = delModulo && s.mid(3, 1) == QLatin1String("C");
    // primo is the numeric N1 (characters 9 and 10) and secondo is N2 (characters 11 and 12).
    const int primo = BYTE_A(s, 9);
    const int secondo = BYTE_A(s, 11);

    if (fe && stato.attesaVersione) {
        // The version is N2's two hex digits joined by a dot, for example N2 "12" gives "1.2".
        // Nothing else is read from this reply.
        if (secondo >= 0) e.versione = s.mid(10, 1) + QLatin1Char('.') + s.mid(11, 1);
        return e;
    }
    if (delModulo && n1 == QLatin1String("FF")) {
        // The type reply is stored in the state and ends the reading.
        stato.tipo = s.mid(10, 2);
        return e;
    }
    if (fe && stato.attesaTipoReset && secondo >= 0) e.tipoReset = secondo;
    // An input event from a sender that matches testo33 updates that input lamp at any step.
    if (s.mid(3, 1) == QLatin1String("8") && s.size() == 13 && primo >= 1 && primo <= 8 && secondo >= 0)
        e.ingressi[static_cast<size_t>(primo - 1)] = secondo;

    switch (stato.passo) {
    case 1: {
        int ingressi = 0;
        int posRele = 0;
        // The reply's length selects the layout: 27 characters carry 8 inputs with the relays at
        // 25, and 19 characters carry 4 inputs with the relays at 17. One unreadable input byte
        // discards the whole result, including any reset type or event already found.
        if (s.size() == 27) {
            ingressi = 8;
            posRele = 25;
        } else if (s.size() == 19) {
            ingressi = 4;
            posRele = 17;
        }
        if (!delModulo || ingressi == 0) break;
        const int rele = BYTE_A(s, posRele);
        if (rele < 0) break;
        std::array<std::optional<int>, 8> valori{};
        for (int i = 0; i < ingressi; ++i) {
            const int v = BYTE_A(s, 9 + 2 * i);
            if (v < 0) return EffettoAnalisi{};
            valori[static_cast<size_t>(i)] = v;
        }
        e.ingressi = valori;
        std::array<bool, 8> r{};
        for (int i = 0; i < 8; ++i) r[static_cast<size_t>(i)] = bit(rele, i);
        e.rele = r;
        // Clearing the step makes later replies leave the inputs and relays alone.
        stato.passo = 0;
        break;
    }
    case 2:
        if (statoC && primo >= 0 && secondo >= 0) e.flag = flagDa(primo, secondo);
        break;
    case 3:
        if (fe && secondo >= 0) stato.primoFlag = secondo;
        break;
    case 4:
        // If the first flag byte never arrived it counts as 0.
        if (fe && secondo >= 0) e.flag = flagDa(stato.primoFlag < 0 ? 0 : stato.primoFlag, secondo);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        if (fe && secondo >= 0) {
            // Steps 5 to 8 give logic groups 1 to 4.
            e.gruppoLogica = stato.passo - 4;
            for (int i = 0; i < 8; ++i) e.marchi[static_cast<size_t>(i)] = bit(secondo, i);
        }
        break;
    case 9:
        if (statoC && primo >= 0 && secondo >= 0) {
            std::array<int, 8> f{};
            // A bit in N2 gives 2; otherwise a bit in N1 gives 1; otherwise 0.
            for (int i = 0; i < 8; ++i) f[static_cast<size_t>(i)] = bit(secondo, i) ? 2 : (bit(primo, i) ? 1 : 0);
            e.riempimenti = f;
        }
        break;
    default:
        break;
    }
    return e;
}

// Character 10 must be '}'. The relay byte is read from characters 8 and 9 and the sender from
// characters 4 to 7.
std::optional<MessaggioBreve> LEGGI_MESSAGGIO_BREVE(const QString& m) {
    if (m.mid(9, 1) != QLatin1String("}")) return std::nullopt;
    const int rele = BYTE_A(m, 8);
    if (rele < 0) return std::nullopt;
    return MessaggioBreve{m.mid(3, 4), rele};
}

} // namespace service
