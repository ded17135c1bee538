// The phases that follow the link strings: display texts, card codes, display configuration,
// input types and the gesture setting of touch pads; and the loader of the card rows.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "conversions/conversions.h"
#include "moduleeditor/message_format.h"
#include "platform/codepage.h"
#include "programming/loader_columns.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

#include <cmath>

namespace programming {

namespace {

// The frame pieces of a stored message record, read through the message codec: a display
// message (types 1E and 2E) begins with two decimal persistence digits that the module takes as
// the one character of code 48 + value; an SMS record (3E) holds the number, the separator and
// the text, sent as stored. Both go out in two pieces of 32 characters; a record longer than 64
// characters sends only its first 64.
struct PezziMessaggio {
    // Holds up to 32 characters. For display types the two persistence digits become one
    // character, so this piece is one character shorter.
    QString primo;
    QString secondo;
    bool valido = true;  // false: a character the displays cannot take
};

// A persistence of 5 gives code 53, which becomes one character. Valid values run from -16 to 207
// (codes 32 to 255); anything outside that marks the record invalid.
PezziMessaggio LEGGI_MESSAGGIO(const QString& tipo, const QString& record) {
    namespace msg = moduleeditor;
    PezziMessaggio p;
    const QString inviato = record.left(msg::kLunghezzaRecord);
    const bool sms = tipo == QLatin1String("3E");
    // For an SMS the separator is taken out before the character check, so only the number and the
    // text are checked.
    p.valido = msg::CARATTERI_AMMESSI(sms ? QString(inviato).remove(QChar(msg::kSeparatoreSms)) : inviato);
    p.primo = inviato.left(32);
    if (!sms) {
        const int codice = 48 + static_cast<int>(conversions::VALORE_NUMERICO(msg::LEGGI_DISPLAY(inviato).persistenza));
        if (codice < 32 || codice > 255) p.valido = false;
        else p.primo = platform::fromWindows1252(codice) + p.primo.mid(2);
    }
    // This piece is empty when the record is at most 32 characters long, and PIANO_TESTI then
    // sends only the first piece.
    p.secondo = inviato.mid(32, 32);
    return p;
}

// Each text is framed by these two characters, which righe shows as <SYN> and <ETB>.
const QChar kSyn(22), kEtb(23);

bool tipoMessaggi(const QString& tipo) {
    return tipo == QLatin1String("1E") || tipo == QLatin1String("2E") || tipo == QLatin1String("3E");
}

} // namespace

Piano PIANO_TESTI() {
    Piano p;
    PuntiSelezionati selezionato;
    // Column 18 is filled by CARICA_TESTI_PUNTI only for types 1E, 2E and 3E, so the count is the
    // number of rows with a message.
    const int conta = CONTA_COLONNA(18);
    p.barra(conta);
    if (conta == 0) return p;
    p.etichetta(QStringLiteral(" Testi "));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString indirizzo = FASE_ARRAY.cella(0, r), tipo = FASE_ARRAY.cella(1, r), testo = FASE_ARRAY.cella(18, r);
        if (testo.isEmpty() || !tipoMessaggi(tipo) || !selezionato(indirizzo)) continue;
        const QString filo = FASE_ARRAY.cella(4, r);
        const double numero = conversions::VALORE_NUMERICO(filo);
        const PezziMessaggio pezzi = LEGGI_MESSAGGIO(tipo, testo);
        // The two slots of a message lie in one bank of 256; past the second bank, or across
        // the end of the first, a slot would be written as "00", another message's slot.
        const bool numerato = numero >= 1 && numero <= 256 && numero == std::floor(numero);
        // Message 3 on a 1E takes slot 2*2+1 = 5, and on a 2E or 3E slot 4. Message 200 on a 1E
        // gives 399, which becomes bank 1, slot 143. Message 256 on a 1E gives 511, which becomes
        // slot 255; its second slot would be 256, so the row is scrapped.
        int posto = numerato ? 2 * (static_cast<int>(numero) - 1) + (tipo == QLatin1String("1E") ? 1 : 0) : 0;
        QString banco = QStringLiteral("0");
        if (posto > 255) {
            banco = QStringLiteral("1");
            posto -= 256;
        }
        // An invalid text is reported ahead of an invalid number when both apply.
        if (!pezzi.valido || !numerato || posto + 1 > 255) {
            p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(pezzi.valido ? store::EXTRA_PROG_NUMERO_NON_VALIDO
                                                                               : store::EXTRA_PROG_TESTO_NON_VALIDO));
            continue;
        }
        // Only the slave panels of type 2E share the 2E message layout; other texts fit no slave.
        QStringList destinatari{indirizzo};
        // Each non-empty DISPLAY_SLAVE entry adds its first four characters as another address,
        // after the display's own.
        if (tipo == QLatin1String("2E"))
            for (const QString& slave : DISPLAY_SLAVE)
                if (!slave.isEmpty()) destinatari << slave.left(4);
        const auto invia = [&](const QString& pezzo) {
            for (const QString& a : destinatari)
                p.testo(kSyn + banco + a + conversions::DECIMALE_A_HEX2(QString::number(posto)) + pezzo + kEtb, 50);
        };
        invia(pezzi.primo);
        // The second piece goes to the next slot in the same bank, which the check above kept
        // within 255.
        ++posto;
        if (!pezzi.secondo.isEmpty()) invia(pezzi.secondo);
    }
    return p;
}

// The rows come from nick, sorted by n_ins and then by campo as a number. Unlike the logic loader
// this one sizes FASE_ARRAY even when there are no records, and it counts every row.
void CorsaProgrammazione::CARICA_TESTI_PUNTI() {
    RIGHE_FASE = 0;
    ColonneLette c{"codice", "testo", "campo", "numero_filo"};
    auto rs = db_.OpenRecordset(c.select(QStringLiteral("nick order by n_ins,0+campo")));
    c.leggi(*rs);
    const int n = rs->RecordCount();
    FASE_ARRAY.dimensiona(19, n + 1);
    for (int r = 1; r <= n; ++r, rs->MoveNext()) {
        const QString codice = c[0];
        const QString tipo = codice.mid(4, 2);
        FASE_ARRAY.imposta(0, r, codice.left(4));
        FASE_ARRAY.imposta(1, r, tipo);
        FASE_ARRAY.imposta(2, r, codice.left(6));
        FASE_ARRAY.imposta(3, r, c[2]);
        FASE_ARRAY.imposta(4, r, c[3]);
        // For 1A rows, column 17 gets the text field, which PIANO_CARD reads as up to ten
        // 6-character card codes.
        if (tipo == QLatin1String("1A")) FASE_ARRAY.imposta(17, r, c[1]);
        if (tipoMessaggi(tipo)) FASE_ARRAY.imposta(18, r, c[1]);
        ++RIGHE_FASE;
    }
}

// The ten code positions are the outer loop, so every row's first code goes out before any row's
// second.
Piano PIANO_CARD() {
    Piano p;
    PuntiSelezionati selezionato;
    const int conta = CONTA_COLONNA(17);
    p.barra(conta);
    if (conta == 0) return p;
    p.etichetta(QStringLiteral(" Card "));
    for (int j = 1; j <= 10; ++j) {
        for (int r = 1; r <= RIGHE_FASE; ++r) {
            const QString indirizzo = FASE_ARRAY.cella(0, r);
            if (FASE_ARRAY.cella(1, r) != QLatin1String("1A") || !selezionato(indirizzo)) continue;
            const QString codice = FASE_ARRAY.cella(17, r).mid(6 * (j - 1), 6).toUpper();
            if (codice.trimmed().isEmpty()) continue;
            // A code shorter than six characters, such as a leftover at the end of the text, is
            // scrapped; letters were already upper-cased, so lower-case hex is accepted.
            if (codice.size() != 6 || !ESADECIMALE(codice)) {
                p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_NON_ESADECIMALE));
                continue;
            }
            const QString a = codice.left(4), b = codice.mid(4, 2);
            // A code of all zeros, "000000", means an empty position and gets neither a frame nor
            // a scrap.
            if (conversions::VALORE_HEX(a) == 0 && conversions::VALORE_HEX(b) == 0) continue;
            // The code "12AB34" goes out as "34" + "0" + "12AB", followed by the field of column 3
            // in two hex digits and the fixed tail.
            p.frame(QStringLiteral("(7") + indirizzo + b + QLatin1Char('0') + a + conversions::DECIMALE_A_HEX2(FASE_ARRAY.cella(3, r)) +
                        QStringLiteral("00000000000000000007]"),
                    100, 0);
        }
    }
    return p;
}

// In the first pass each module marked "V" in column 12 gets cell 01 set to 01. In the second pass
// each 2E gets cell 02 set to 01 if it is a slave and 00 if not, and only these frames are
// important.
Piano PIANO_CONFIGURA_DISPLAY() {
    Piano p;
    p.passoZero();
    p.etichetta(QStringLiteral("Configura display "));
    for (int r = 1; r <= RIGHE_FASE; ++r)
        if (FASE_ARRAY.cella(12, r) == QLatin1String("V") && !TIPO_CANCELLATO(FASE_ARRAY.cella(1, r)))
            p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + QStringLiteral("0101]"), 0, 0);
    p.attesa(200);
    p.passoZero();
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        if (FASE_ARRAY.cella(1, r) != QLatin1String("2E")) continue;
        const bool slave = FASE_ARRAY.cella(18, r) == QLatin1String("SLAVE");
        p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + (slave ? QStringLiteral("0201]") : QStringLiteral("0200]")), 0, 0, true);
    }
    p.attesa(200);
    return p;
}

Piano PIANO_TIPOLOGIE_INGRESSI() {
    Piano p;
    p.mantenimento();
    const int conta = CONTA_COLONNA(13);
    p.barra(conta);
    if (conta == 0) return p;
    p.etichetta(QStringLiteral(" Tipologie ingressi "));
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString indirizzo = FASE_ARRAY.cella(0, r), tipo = FASE_ARRAY.cella(1, r), parola = FASE_ARRAY.cella(13, r);
        // Types 2A and 3A are left to PIANO_SET_GESTURE, which reads their column 13 as a gesture
        // word.
        if (!MODULO_SELEZIONATO(r) || !PASSA_INDIRIZZO(indirizzo) || TIPO_CANCELLATO(tipo)) continue;
        if (tipo == QLatin1String("2A") || tipo == QLatin1String("3A")) continue;
        if (FASE_ARRAY.cella(11, r) == QLatin1String("N") || parola.isEmpty()) continue;
        if (!ESADECIMALE(parola)) {
            p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_NON_ESADECIMALE));
            continue;
        }
        // Each input word goes out as a "(2" frame with extra 500, and the word is not checked for
        // length.
        p.frame(QStringLiteral("(2") + indirizzo + parola + QLatin1Char(']'), 500, 0, true);
    }
    // The 1000 ms pause comes only after a pass that found at least one non-empty word; otherwise
    // the return above skips it.
    p.attesa(1000);
    return p;
}

Piano PIANO_SET_GESTURE() {
    Piano p;
    // The label is not repainted at once.
    p.etichetta(QStringLiteral(" Set gesture "), false);
    for (int r = 1; r <= RIGHE_FASE; ++r) {
        const QString tipo = FASE_ARRAY.cella(1, r);
        if (!MODULO_SELEZIONATO(r) || (tipo != QLatin1String("2A") && tipo != QLatin1String("3A"))) continue;
        const QString parola = FASE_ARRAY.cella(13, r);
        QString valore = QStringLiteral("00");
        // The twelfth character sets the value: '5' sends "05" and '0' sends nothing. A word
        // shorter than twelve characters, an empty one included, sends "00".
        if (parola.size() >= 12) {
            if (parola.at(11) == QLatin1Char('0')) continue;
            if (!ESADECIMALE(parola.mid(11, 1))) {
                p.scarto(FASE_ARRAY.cella(2, r), store::TESTO_EXTRA(store::EXTRA_PROG_NON_ESADECIMALE));
                continue;
            }
            valore = QLatin1Char('0') + parola.at(11);
        }
        p.frame(QStringLiteral("(3") + FASE_ARRAY.cella(0, r) + QStringLiteral("1F") + valore + QLatin1Char(']'), 0, 0);
    }
    return p;
}

// Each INVIA wrapper builds its plan from the current work table and hands it at once to
// ESEGUI_PIANO.
void CorsaProgrammazione::INVIA_TESTI() { ESEGUI_PIANO(PIANO_TESTI()); }
void CorsaProgrammazione::INVIA_CARD() { ESEGUI_PIANO(PIANO_CARD()); }
void CorsaProgrammazione::CONFIGURA_DISPLAY() { ESEGUI_PIANO(PIANO_CONFIGURA_DISPLAY()); }
void CorsaProgrammazione::INVIA_TIPOLOGIE_INGRESSI() { ESEGUI_PIANO(PIANO_TIPOLOGIE_INGRESSI()); }
void CorsaProgrammazione::INVIA_SET_GESTURE() { ESEGUI_PIANO(PIANO_SET_GESTURE()); }

} // namespace programming
