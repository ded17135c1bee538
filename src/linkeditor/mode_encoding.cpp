/*
 * Builds and reads a link's mode string, which holds 1-based characters: eight "0"/"1" flags, then
 * the mode character, then an optional dimmer letter. Writers either start from the eight-"0"
 * template and append the tail, or patch one character of an existing string through
 * IMPOSTA_CARATTERE_MODO, which pads a short string with "0". Readers go through carattere, which
 * returns a null QChar for any position outside the string, so a short or empty string reads as
 * flags off and no way. Every QString index subtracts one from the position.
 */
#include "linkeditor/mode_encoding.h"

#include "conversions/conversions.h"

namespace linkeditor {

namespace {

// Exactly eight characters, so every FLAG_ position (1 to 8) minus one indexes it without going
// out of range.
const QString kOtto = QStringLiteral("00000000");

// Only these three command kinds count as analog; older modules mark them with character 3.
bool tipoAnalogico(const QString& tipo) {
    return tipo == QLatin1String("A") || tipo == QLatin1String("V") || tipo == QLatin1String("K");
}

// The flags both generations set the same way.
QString flagComuni(const StatoModo& s) {
    QString m = kOtto;
    if (s.condizioniSeAttive) m[FLAG_CONDIZIONI_ATTIVE - 1] = QLatin1Char('1');
    // Either colour variation or dimmer setting raises the same character 2.
    if (s.variaColori || s.settaVariatore) m[FLAG_VALORE_COMANDO - 1] = QLatin1Char('1');
    if (s.eventoSuOff) m[FLAG_EVENTO_OFF - 1] = QLatin1Char('1');
    if (s.eventoSuOn) m[FLAG_EVENTO_ON - 1] = QLatin1Char('1');
    if (s.invertito) m[FLAG_INVERTITO - 1] = QLatin1Char('1');
    if (s.passoPasso) m[FLAG_PASSO_PASSO - 1] = QLatin1Char('1');
    return m;
}

// Positions below 1 or past the end give a null QChar, which never equals '1', 'R' or a digit.
QChar carattere(const QString& s, int posizione) {
    return posizione >= 1 && posizione <= s.size() ? s.at(posizione - 1) : QChar();
}

} // namespace

QString IMPOSTA_CARATTERE_MODO(const QString& modo, int posizione, QChar c) {
    // A position below 1 returns the input unchanged rather than indexing before the start.
    if (posizione < 1) return modo;
    QString m = modo;
    // Padding comes before the write. For example, "0101" with position 9 becomes "010100000",
    // then character 9 is replaced, giving "01010000" plus c.
    if (m.size() < posizione) m = m.leftJustified(posizione, QLatin1Char('0'));
    m[posizione - 1] = c;
    return m;
}

QString MODO_MODULO_VECCHIO(const StatoModo& s, const QString& carattereModo) {
    QString m = flagComuni(s);
    // A dimmer setter suppresses the analog flag. For example, kind "V" with settaVariatore false
    // sets character 3, but kind "V" with settaVariatore true does not.
    if (tipoAnalogico(s.tipologiaTrasmittente) && !s.settaVariatore) m[FLAG_ANALOGICO - 1] = QLatin1Char('1');
    if (s.ricaricabile) m[FLAG_RICARICABILE - 1] = QLatin1Char('1');
    return m + carattereModo;
}

QString MODO_MODULO_NUOVO(const StatoModo& s, const QString& carattereModo, const QString& modoVariatore) {
    // Characters 3 and 7 stay "0" here. An empty modoVariatore keeps the string at flags plus mode
    // character.
    return flagComuni(s) + carattereModo + modoVariatore;
}

QString SETTIMANA_RICARICHE(const QString& settimana, const QString& tipologiaUtilizzatore, bool ricarica0,
                            bool ricarica1, bool ricarica2) {
    // For "I_VIRT" points, settimana is returned as given, with no padding.
    if (tipologiaUtilizzatore == QLatin1String("I_VIRT")) return settimana;
    const auto segno = [](bool r) { return r ? QLatin1Char('1') : QLatin1Char('0'); };
    // Each call pads first, so an empty settimana with marks true, false, true becomes "101".
    QString s = IMPOSTA_CARATTERE_MODO(settimana, 1, segno(ricarica0));
    s = IMPOSTA_CARATTERE_MODO(s, 2, segno(ricarica1));
    return IMPOSTA_CARATTERE_MODO(s, 3, segno(ricarica2));
}

QString SETTIMANA_LAMPEGGIO(const QString& settimana, const QString& tipologiaUtilizzatore, bool lampeggia) {
    // Only "RELE" takes the mark; "RELEV" and every other kind keep settimana unchanged.
    if (tipologiaUtilizzatore != QLatin1String("RELE")) return settimana;
    return IMPOSTA_CARATTERE_MODO(settimana, 1, lampeggia ? QLatin1Char('1') : QLatin1Char('0'));
}

QString MODO_MESSAGGI(const QString& modo, bool invertito, bool soloSpegne, bool soloAccende, const QString& tipoModulo,
                      bool primaVoceSpuntata) {
    // Flags are rebuilt from zero, so any flag already set in modo is dropped. Only characters 1
    // to 4 can come out "1".
    QString m = kOtto;
    if (invertito) m[0] = QLatin1Char('1');
    if (soloSpegne) m[1] = QLatin1Char('1');
    if (soloAccende) m[2] = QLatin1Char('1');
    if ((tipoModulo == QLatin1String("2E") || tipoModulo == QLatin1String("04")) && primaVoceSpuntata)
        m[FLAG_EVENTO_OFF - 1] = QLatin1Char('1');
    // mid(8) keeps character 9 onward. A modo of eight characters or fewer contributes nothing,
    // leaving only the eight flags.
    return m + modo.mid(8);
}

QString MODO_DA_CANALE(const QString& modo, const QString& modoCanale) {
    // A character missing from modoCanale is written as "0". A modo shorter than five characters
    // is padded by IMPOSTA_CARATTERE_MODO.
    QString m = IMPOSTA_CARATTERE_MODO(modo, FLAG_EVENTO_OFF, carattere(modoCanale, FLAG_EVENTO_OFF).isNull()
                                                                  ? QLatin1Char('0')
                                                                  : carattere(modoCanale, FLAG_EVENTO_OFF));
    return IMPOSTA_CARATTERE_MODO(m, FLAG_EVENTO_ON, carattere(modoCanale, FLAG_EVENTO_ON).isNull()
                                                          ? QLatin1Char('0')
                                                          : carattere(modoCanale, FLAG_EVENTO_ON));
}

// For example, (3, anything) gives 1, (1, "2") gives 2, (1, "4") gives 0, and (2, "1") gives 0.
int CANALE_DEL_GRUPPO(int tipoOpzioneLink, const QString& uscita) {
    if (tipoOpzioneLink == 3 || tipoOpzioneLink == 4) return 1;
    if (tipoOpzioneLink != 1) return 0;
    if (uscita == QLatin1String("1")) return 1;
    if (uscita == QLatin1String("2")) return 2;
    if (uscita == QLatin1String("3")) return 3;
    return 0;
}

QString MODO_PRIMO_COMPARATORE(const QString& modo) {
    return IMPOSTA_CARATTERE_MODO(modo, FLAG_VALORE_COMANDO, QLatin1Char('1'));
}

QString MODO_INFRAROSSO(const QString& carattereModo) { return kOtto + carattereModo; }

QString MODO_REGOLAZIONE_LUCE(const QString& modo) {
    return IMPOSTA_CARATTERE_MODO(modo, FLAG_PASSO_PASSO, QLatin1Char('1'));
}

// A non-empty dimmer code wins over any save mode. Save modes not listed fall to GIORNO_ORDINARIO.
QString GIORNO_DEL_MODO(const QString& modoSalvataggio, const QString& codiceVariatore) {
    if (!codiceVariatore.isEmpty()) return codiceVariatore;
    if (modoSalvataggio == QLatin1String("ANALgen") || modoSalvataggio == QLatin1String("ANALscala"))
        return QString::fromLatin1(GIORNO_SOGLIE);
    if (modoSalvataggio == QLatin1String("COMP")) return QString::fromLatin1(GIORNO_COMPARATORE);
    if (modoSalvataggio == QLatin1String("STIMOLO") || modoSalvataggio == QLatin1String("STIMOLO_IMPOSTAZIONE"))
        return QString::fromLatin1(GIORNO_STIMOLO);
    return QString::fromLatin1(GIORNO_ORDINARIO);
}

int NUMERO_VIA(const QString& modo) {
    const QChar c = carattere(modo, POSIZIONE_CARATTERE_MODO);
    // Only a digit counts. For example, "001000003" gives 3, while "01000000R", a nine-character
    // string or a missing character 9 all give 0.
    return c.isDigit() ? c.digitValue() : 0;
}

QString LETTERA_VARIATORE(const QString& modo) {
    const QChar c = carattere(modo, POSIZIONE_LETTERA_VARIATORE);
    // Any letter outside A to E, or an absent character 10, gives an empty string.
    return c >= QLatin1Char('A') && c <= QLatin1Char('E') ? QString(c) : QString();
}

// An absent position reads as false.
bool FLAG_ATTIVO(const QString& modo, int posizione) { return carattere(modo, posizione) == QLatin1Char('1'); }
bool CONDIZIONI_ATTIVE(const QString& modo) { return FLAG_ATTIVO(modo, FLAG_CONDIZIONI_ATTIVE); }
bool EVENTO_SU_OFF(const QString& modo) { return FLAG_ATTIVO(modo, FLAG_EVENTO_OFF); }
bool EVENTO_SU_ON(const QString& modo) { return FLAG_ATTIVO(modo, FLAG_EVENTO_ON); }

bool EVENTI_PRESENTI(const QString& modo) {
    // Characters 4 and 5 are passed together to conversions::VALORE_NUMERICO, and only a non-zero
    // result counts as events present.
    return conversions::VALORE_NUMERICO(modo.mid(FLAG_EVENTO_OFF - 1, 2)) != 0;
}

bool TEMPO_RICARICABILE(const QString& modo) { return FLAG_ATTIVO(modo, FLAG_RICARICABILE); }

bool SECONDO_DI_COMPARATORE(const QString& modo) {
    // Only 'R' matches; the "U" of the climate comparator's first row does not.
    return carattere(modo, POSIZIONE_CARATTERE_MODO) == QLatin1Char('R');
}

QString BYTE_FLAG(const QString& modo) { return conversions::BINARIO_A_HEX(modo); }

} // namespace linkeditor
