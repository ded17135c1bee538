/*
 * Turns what the bus sends into what the climate window's PID monitor shows, and builds the frames
 * the window sends. decodificaMonitor reads the bytes N1 and N2 at characters 8 and 10 of the
 * frame. It matches the frame's address against the setting point, the reading point and the PID's
 * module, and fills only the fields the frame carries. The short message gives each output slot's
 * relay bit. The caller keeps StatoMonitor between frames and passes it in; a set point found in
 * this frame counts at once in place of st.riferimento.
 */
#include "climate/pid_monitor.h"

#include "climate/pid_links.h"

#include <cmath>

namespace climate {

namespace {

// The hexadecimal byte at `pos` (from 0) of `t`; none when the text is too short or no byte.
std::optional<int> byteA(const QString& t, qsizetype pos) {
    // Two characters must follow pos: "(8ABCDE" of size 7 has no byte at 6.
    if (pos < 0 || t.size() < pos + 2) return std::nullopt;
    // Exactly two hexadecimal digits: the number reader would also take a blank, a sign or "0x".
    const auto cifra = [](QChar c) { return QStringLiteral("0123456789ABCDEFabcdef").contains(c); };
    if (!cifra(t.at(pos)) || !cifra(t.at(pos + 1))) return std::nullopt;
    return t.mid(pos, 2).toInt(nullptr, 16);
}

// Only the low byte is written, in capitals: 0xC7 gives "C7", -1 gives "FF".
QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Module codes are kept as the installer typed them, the bus sends its addresses in capitals.
bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString inUnita(int b, const Unita& u) {
    // With the default unit, b 129 gives (129 - 49) * 0.25 = 20.
    const double v = (b - u.zero) * u.scala - u.correzione;
    return QString::number(v, 'g', 15) + QStringLiteral("  ") + u.simbolo;
}

QString testoValore(int b, const Unita& u) { return b > 8 ? inUnita(b, u) : QStringLiteral("Non pervenuto"); }

float riferimentoInUnita(int b, const Unita& u) {
    return static_cast<float>((b - u.zero) * u.scala - u.correzione);
}

QString testoRiferimento(int b, const Unita& u) {
    if (b <= 8) return testoValore(b, u);
    return QString::number(static_cast<double>(riferimentoInUnita(b, u)), 'g', 7) + QStringLiteral("  ") + u.simbolo;
}

QString didascaliaUscita(int e) {
    // e 129 gives 120 / 24 * 10 = 50 tenths, 5 V; e 21 gives 0.5 V; e 10 gives 0.41…, floored to 0
    // V.
    const float decimi = std::floor(static_cast<float>(e - 9) / 24.0f * 10.0f);
    const float volt = decimi / 10.0f;
    return QString::number(e) + QStringLiteral(" (") + QString::number(static_cast<double>(volt), 'g', 7) + QStringLiteral(" V)");
}

QString statoPid(int byte, int flag) {
    // Bits count from 1: bit(1) is the lowest bit.
    const auto bit = [byte](int n) { return ((byte >> (n - 1)) & 1) != 0; };
    // Bit 7 is tested first, so it wins when bits 7 and 8 are both set.
    if (flag == 23) {
        if (bit(7)) return QStringLiteral("ATTIVO 23");
        if (bit(8)) return QStringLiteral("ATTIVO 24");
        return QStringLiteral("PID OFF");
    }
    if (flag >= 17 && flag <= 22) return bit(flag - 16) ? QStringLiteral("ATTIVO") : QStringLiteral("PID OFF");
    return QStringLiteral("PID OFF");
}

EsitoMonitor decodificaMonitor(const QString& u, const QString& s, const ChiaviMonitor& k, const StatoMonitor& st,
                               const Unita& unita) {
    EsitoMonitor e;
    float riferimento = st.riferimento;
    const std::optional<int> n1 = byteA(u, 8);
    const std::optional<int> n2 = byteA(u, 10);

    // The setting point's events are followed even while the monitor is off.
    if (n2 && k.impostatore.size() == 6 && uguale(u.mid(3, 7), QLatin1Char('8') + k.impostatore)) {
        e.riferimento = *n2;
        riferimento = riferimentoInUnita(*n2, unita);
    }
    if (!st.acceso) return e;
    e.mostraEtichette = true;

    // The reading point's value, whatever the frame kind; none counts before a set point.
    if (n2 && k.misuratore.size() == 6 && uguale(u.mid(4, 6), k.misuratore)) {
        // With no set point yet, the reading is dropped and nothing after it is decoded for this
        // frame.
        if (riferimento == 0) {
            e.promemoria = true;
            return e;
        }
        e.misura = *n2;
    }

    if (n1 && n2 && k.modulo.size() == 4 && uguale(u.mid(4, 4), k.modulo)) {
        // Byte FE in N1 marks an EEPROM reply; which read it answers comes only from st.attesa.
        if (*n1 == 0xFE && st.attesa == LetturaEeprom::Stato) e.stato = statoPid(*n2, flagAbilitazione(k.numeroPid));
        else if (*n1 == 0xFE && st.attesa == LetturaEeprom::Riferimento) e.riferimentoSalvato = *n2;
        if (eNumeroPid(k.numeroPid) && *n1 == codiceEvento(k.numeroPid)) e.livello = *n2;
    }

    if (const std::optional<int> stati = byteA(s, 7); stati && s.size() >= 9) {
        const QString indirizzo = s.mid(3, 4);
        for (std::size_t i = 0; i < k.uscite.size() && i < 8; ++i) {
            const QString& id = k.uscite[i];
            if (!id.startsWith(indirizzo, Qt::CaseInsensitive)) continue;
            bool numero = false;
            // Characters 7 and 8 of the identifier hold the point number; if they are not a
            // number, the slot is set to OFF.
            const int punto = id.mid(7, 2).trimmed().toInt(&numero);
            const int bit = numero ? punto : 0;
            if (bit > 8) continue;
            // Point 3 with state byte 0x04 sets its slot ON.
            e.rele[i + 1] = bit >= 1 && ((*stati >> (bit - 1)) & 1) != 0;
        }
    }

    if (riferimento == 0) e.promemoria = true;
    return e;
}

QString frameTest(const QString& chiave, int valore) {
    return QStringLiteral("(8") + chiave.left(6).toUpper() + hex2(valore) + QLatin1Char(']');
}

QString frameLettura(const QString& modulo, int numeroPid, LetturaEeprom cosa) {
    // PID 35 reads cell C0, PID 42 reads C7.
    const QString cella = cosa == LetturaEeprom::Stato ? QStringLiteral("F8") : hex2(0xC0 + numeroPid - 35);
    return QStringLiteral("(4") + modulo.left(4).toUpper() + cella + QStringLiteral("00]");
}

std::optional<int> valoreTestFisso(const QString& valore) {
    bool ok = false;
    const double v = valore.trimmed().toDouble(&ok);
    // The negated test also rejects NaN; 12.7 gives 12.
    if (!ok || !(v >= 0) || v >= 256) return std::nullopt;
    return static_cast<int>(v);
}

int passoTest(int valore, bool su) {
    // Steps stop at 251 going up and at 9 going down.
    if (su) return valore < 251 ? valore + 1 : valore;
    return valore > 9 ? valore - 1 : valore;
}

} // namespace climate
