#pragma once
// The stored form of the messages of message modules (nick.testo of their points), without
// widgets. This is the one definition of the format: the message-module editor composes and
// shows records with it, and the programming run reads the same records to send them.
//
// Display message (luminous panels "1E", slave message modules "2E", and their advertising
// text), by character:
//   1-2     persistence, exactly two decimal digits "00" to "20";
//   3       the mode letter (TABELLA_MODI);
//   4..     the text, colour codes and sound markers among its characters, at least 5 of them.
// An empty record is a free message.
//
// SMS record ("3E"): the phone number, the separator (the character of code 26), the text;
// the separator is always written, both parts may be empty.
//
// Every record holds at most kLunghezzaRecord characters, all of the displays' code page
// (Windows-1252) and none a control character (but the SMS separator, written only here).

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace moduleeditor {

// Characters of a stored record (the store keeps no more of nick.testo).
inline constexpr int kLunghezzaRecord = 64;
// Persistence digits and mode letter in front of a display text.
inline constexpr int kIntestazioneDisplay = 3;
// Characters a display text may hold: the record less persistence and mode.
inline constexpr int kTestoDisplayMassimo = kLunghezzaRecord - kIntestazioneDisplay;
// A display text shorter than this is stored as a free message.
inline constexpr int kTestoDisplayMinimo = 5;
inline constexpr int kPersistenzaMassima = 20;
// The separator between phone number and text of an SMS record.
inline constexpr char16_t kSeparatoreSms = 26;

// One row of the mode list: the letter stored in character 3 and the list's caption.
struct Modo {
    QChar lettera;
    QString didascalia;
};
// Rows in the order of the editor's mode list: "B" direct, "K" rising, "L" falling, "V" blinking.
const std::array<Modo, 4>& TABELLA_MODI();
// Row of the mode table with that letter; none for another letter.
std::optional<int> RIGA_MODO(QChar lettera);

// One row of the colour list: the two characters written into the text, the list's caption and
// the colour the editor paints the characters that follow in (rows 0 to 6). Row 7 is the sound
// marker, which changes no colour.
struct Colore {
    QString codice;
    QString didascalia;
    QColor anteprima;
    bool cambiaColore;
};
const std::array<Colore, 8>& TABELLA_COLORI();
inline constexpr int kRigaSuono = 7;
// Codes are shown in white; a text without a code in front is painted red.
QColor COLORE_CODICE();
QColor COLORE_INIZIALE();

// Persistence the editor proposes for a text of `lunghezza` characters; a length of 13 keeps
// `attuale` (the box as it was).
QString PERSISTENZA_DA_LUNGHEZZA(int lunghezza, const QString& attuale);
// What the persistence box holds as two stored digits: its digits zero-padded and held within
// "00" to "20"; an empty box (or one without digits) takes the value the text's length gives.
QString PERSISTENZA_DUE_CIFRE(const QString& casella, int lunghezzaTesto);
// The box while it is typed in: digits only, a value above 20 becomes "20".
QString PERSISTENZA_DIGITATA(const QString& casella);

// Why a text cannot be part of a record.
enum class Rifiuto {
    Nessuno,
    TroppoLungo,        // the record would pass kLunghezzaRecord characters
    CarattereNonAmmesso // a control character or one the displays' code page lacks
};
// Whether every character of `testo` may be stored and sent: printable, of Windows-1252.
bool CARATTERI_AMMESSI(const QString& testo);

struct Composto {
    QString record;                     // empty when refused, or for a free display message
    Rifiuto rifiuto = Rifiuto::Nessuno; // nothing is composed when not Nessuno
};
// Display record from the persistence box, the mode row and the editor's text. A text shorter
// than kTestoDisplayMinimo gives the free (empty) record. An unknown mode row takes row 0.
Composto COMPONI_DISPLAY(const QString& persistenza, int rigaModo, const QString& testo);
// SMS record from the phone number and the text.
Composto COMPONI_SMS(const QString& telefono, const QString& testo);

struct Display {
    QString persistenza; // characters 1-2 as stored
    QChar lettera;       // character 3; null when the record is shorter
    QString testo;       // from character 4 on
};
Display LEGGI_DISPLAY(const QString& record);

struct Sms {
    bool separato = false; // the record holds the separator
    QString telefono;      // the characters before it
    QString testo;         // the characters after it
};
Sms LEGGI_SMS(const QString& record);

// A piece of a shown display text with its colour.
struct Pezzo {
    QString testo;
    QColor colore;
};
// The display text as the editor paints it: a text of fewer than 3 characters starts with the
// code "\b" (red); each colour code of rows 0 to 6 in white, changing the colour of what follows;
// every other character (the sound marker too) in the current colour, red at first. Adjacent
// characters of one colour form one piece. `coloreFinale` is the colour typing goes on in.
struct Anteprima {
    std::vector<Pezzo> pezzi;
    QColor coloreFinale;
    QString testo() const;
};
Anteprima ANTEPRIMA_DISPLAY(const QString& testo);

// Choosing a colour row while the text ends with a colour code replaces that code instead of
// following it with another (colour rows only; the sound marker always follows).
bool SOSTITUISCE_CODICE_FINALE(const QString& testo, int rigaColore);

} // namespace moduleeditor
