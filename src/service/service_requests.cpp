/*
 * Builds the text of the frames the service panels send, each from the boxes the installer filled,
 * and returns either that frame or the reason and the box for refusing it. Each request checks the
 * module first and then the other boxes in order, and stops at the first fault, so one error is
 * reported at a time. The energy helpers work together around a polling step from 1 to 9:
 * SLOT_ENERGIA maps the step to a meter, cell and bar; TESTO_ENERGIA formats that cell's value;
 * PASSO_ENERGIA_SUCCESSIVO advances the step; and RISPOSTA_DEL_PASSO decides whether a reply fills
 * the current slot.
 */
#include "service/service_requests.h"

#include "conversions/conversions.h"

namespace service {

namespace {

// Returns true for an empty string, so callers that must refuse an empty box check for it
// themselves.
bool soloHex(const QString& t) {
    for (const QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

// casella stays -1 when the fault does not belong to one of the direct-command boxes.
RichiestaBus rifiuto(RichiestaBus::Errore e, int casella = -1) {
    RichiestaBus r;
    r.errore = e;
    r.casella = casella;
    return r;
}

RichiestaBus frame(const QString& f) {
    RichiestaBus r;
    r.frame = f;
    return r;
}

} // namespace

bool MODULO_VALIDO(const QString& modulo) {
    return modulo.size() == 4 && soloHex(modulo);
}

QString HEX2_DA_CASELLA(const QString& testo) {
    // For example, "a" gives "0A", "" gives "00", and "123" or "G" gives an empty string, which
    // callers treat as a refusal.
    if (testo.size() > 2 || !soloHex(testo)) return {};
    return testo.toUpper().rightJustified(2, QLatin1Char('0'));
}

RichiestaBus RICHIESTA_LETTURA_EEPROM(const QString& modulo, const QString& cella) {
    if (!MODULO_VALIDO(modulo)) return rifiuto(RichiestaBus::Errore::Modulo);
    const QString c = HEX2_DA_CASELLA(cella);
    // The extra isEmpty test is needed because HEX2_DA_CASELLA pads an empty box to "00". For
    // example, module "00b1" with cell "5" gives "(400B10500]".
    if (cella.isEmpty() || c.isEmpty()) return rifiuto(RichiestaBus::Errore::Cella);
    return frame(QStringLiteral("(4") + modulo.toUpper() + c + QStringLiteral("00]"));
}

RichiestaBus RICHIESTA_SCRITTURA_EEPROM(const QString& modulo, const QString& cella, const QString& valore) {
    if (!MODULO_VALIDO(modulo)) return rifiuto(RichiestaBus::Errore::Modulo);
    const QString c = HEX2_DA_CASELLA(cella);
    if (c.isEmpty()) return rifiuto(RichiestaBus::Errore::Cella);
    const QString v = HEX2_DA_CASELLA(valore);
    if (v.isEmpty()) return rifiuto(RichiestaBus::Errore::Valore);
    // For example, module "00B1", cell "1" and value "ff" give "(300B101FF]".
    return frame(QStringLiteral("(3") + modulo.toUpper() + c + v + QStringLiteral("]"));
}

RichiestaBus RICHIESTA_COMANDO_DIRETTO(const std::array<QString, 8>& caselle) {
    // Box 0 is the module. Boxes 1 to 7 must be blank or decimal 0..255, and the first bad box is
    // reported by its index.
    if (!MODULO_VALIDO(caselle[0])) return rifiuto(RichiestaBus::Errore::Modulo, 0);
    std::array<QString, 8> hex;
    for (size_t i = 1; i < caselle.size(); ++i) {
        const QString& t = caselle[i];
        if (t.trimmed().isEmpty()) {
            hex[i] = QStringLiteral("00");
            continue;
        }
        if (!conversions::DECIMALE_VALIDO(t, 0, 255)) return rifiuto(RichiestaBus::Errore::Numero, static_cast<int>(i));
        hex[i] = conversions::DECIMALE_A_HEX2(t.trimmed());
    }
    const QString zero = QStringLiteral("00");
    // After the module come boxes 1 to 5, then "00", box 6, "00", box 7, "00". With every number
    // box blank, module 00B1 gives "(500B1" followed by ten "00" pairs and "]".
    return frame(QStringLiteral("(5") + caselle[0].toUpper() + hex[1] + hex[2] + hex[3] + hex[4] + hex[5] + zero +
                 hex[6] + zero + hex[7] + zero + QStringLiteral("]"));
}

QString FRAME_COMPOSTO(const std::array<QString, 6>& parti) {
    QString f;
    // The parts are joined without any check.
    for (const QString& p : parti) f += p;
    return f;
}

RichiestaBus RICHIESTA_TESTO_CON_PARITA(const QString& testo) {
    // "(" + kind + address and payload as hexadecimal pairs + "]": the checksum is worked out
    // over what follows the bracket, so anything else would go out as a frame the modules
    // read differently from what was typed.
    const QString corpo = testo.mid(2, testo.size() - 3);
    // corpo is the text without the "(", the kind character and the "]". The minimum length of 7
    // leaves at least one hex pair beyond four digits, for example "(8AB12]" gives corpo "AB12".
    // mid copes with shorter text, so computing corpo before the length test does no harm.
    const bool ok = testo.size() >= 7 && testo.startsWith(QLatin1Char('(')) && testo.endsWith(QLatin1Char(']')) &&
                    testo.at(1).isLetterOrNumber() && testo.at(1).unicode() < 128 && corpo.size() % 2 == 0 &&
                    soloHex(corpo);
    if (!ok) return rifiuto(RichiestaBus::Errore::Parita);
    return frame(testo);
}

const SlotEnergia& SLOT_ENERGIA(int passo) {
    // Steps 1 to 3 cover meter 0 with cells "10", "20" and "30", steps 4 to 6 meter 1, and steps 7
    // to 9 meter 2. barra equals meter + 3 × cell position, so step 5 is {1, "20", 4}. Any step
    // outside 1..9 falls back to step 1's slot.
    static const SlotEnergia slot[9] = {{0, "10", 0}, {0, "20", 3}, {0, "30", 6}, {1, "10", 1}, {1, "20", 4},
                                        {1, "30", 7}, {2, "10", 2}, {2, "20", 5}, {2, "30", 8}};
    return slot[(passo < 1 || passo > 9) ? 0 : passo - 1];
}

QString TESTO_ENERGIA(int passo, int v, QChar separatore) {
    const QString cella = QLatin1String(SLOT_ENERGIA(passo).cella);
    // For cell "10", v = 100 gives 1000/41 = 24 tenths, shown as "2,4" with a comma separator. For
    // cell "20", 1000/45 = 22 gives "2,2". For cell "10", v = 82 gives 20 tenths, shown as "2"
    // with no decimal part.
    int decimi = v;
    // Int(v / 4.1) and Int(v / 4.5) in whole numbers: tenths of a kilowatt.
    if (cella == QLatin1String("10")) decimi = (v * 10) / 41;
    else if (cella == QLatin1String("20")) decimi = (v * 10) / 45;
    else return QString::number(v);
    QString t = QString::number(decimi / 10);
    if (decimi % 10 != 0) t += separatore + QString::number(decimi % 10);
    return t;
}

// Step 9 and any step out of range, 0 included, lead to step 1.
int PASSO_ENERGIA_SUCCESSIVO(int passo) { return (passo >= 1 && passo < 9) ? passo + 1 : 1; }

bool RISPOSTA_DEL_PASSO(int passo, const QString& modulo, const std::array<QString, 3>& contatori) {
    if (passo < 1 || passo > 9) return false;
    // The meter box comes from the step's slot. An empty meter box never matches, not even an
    // empty modulo.
    const QString& contatore = contatori[static_cast<std::size_t>(SLOT_ENERGIA(passo).contatore)];
    return !contatore.isEmpty() && contatore.compare(modulo, Qt::CaseInsensitive) == 0;
}

} // namespace service
