#pragma once
// The infrared code library: one database file shared by every project, table ACQUISIZIONI, one
// row per learned code filed under brand, model, command type and value. The program only reads
// it and appends to it; it never creates it. Each window that uses it holds its own `LibreriaIr`.

#include "infrared/ir_learning.h"

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace infrared {

// The library's file in the data folder.
QString FILE_LIBRERIA();

// The learning window's selection (trimmed texts). The assignment window keeps its own and
// hands it to the library's readers.
extern QString MARCA_SCELTA;
extern QString MODELLO_SCELTO;
extern QString VALORE_SCELTO;  // "9" for "Split Off"

// One command type of the learning window's list: its code (stored in TIPO), its entry text and
// the values it offers, in list order.
struct TipoComando {
    int codice;
    QString voce;
    QStringList valori;
};
const std::vector<TipoComando>& TIPI_COMANDO();
// The value stored for a value-list entry: "Split Off" is stored as "9".
QString VALORE_DA_VOCE(const QString& voce);

// A library row as stored (NULL reads as empty text).
struct RigaAcquisizione {
    qint64 id = 0;
    QString marca, modello, tipo, attivita, valore, nome;
    CODICE_IR codice;
};

// The codes of one function loaded for the assignment window: row 0, column 0 holds the number
// of rows; row r (1 to n): 1 ID, 2 MARCA, 3 MODELLO, 4 NOME, 5 ATTIVITA, 6 VALORE (trimmed), 7 to 30
// SEQ1 to SEQ24 as stored, 31 TIPO trimmed. Empty when no row was loaded.
using RigaCodici = std::array<QString, 32>;
extern std::vector<RigaCodici> CODICI_LIBRERIA;

class LibreriaIr {
public:
    enum class Apertura {
        Aperta,
        Assente,     // no file at the path
        NonLibreria  // a file that is no database, or one without the table ACQUISIZIONI
    };
    // Opens the file at `percorso`; anything but Aperta leaves the library closed.
    Apertura apri(const QString& percorso);
    bool aperta() const { return db_.isOpen(); }
    void chiudi() { db_.Close(); }

    // Brands, in stored order (texts as stored).
    QStringList marche();
    // Models of a brand (texts as stored).
    QStringList modelli(const QString& marca);
    // Rows of a brand by model.
    std::vector<RigaAcquisizione> righeMarca(const QString& marca);
    // Rows of a brand and model by function.
    std::vector<RigaAcquisizione> righeModello(const QString& marca, const QString& modello);
    // The functions of those rows, each once, trimmed, in their order; an empty one, or one found
    // inside a function listed before it, is not listed.
    static QStringList funzioni(const std::vector<RigaAcquisizione>& righe);
    // Rows of a brand, model and function by name (then by number).
    std::vector<RigaAcquisizione> righeFunzione(const QString& marca, const QString& modello, const QString& attivita);
    // Rows of a brand and model (the lists' texts: cut to 30 characters and trimmed here) by number.
    std::vector<RigaAcquisizione> codiciModello(const QString& marca, const QString& modello);

    // Loads righeFunzione() into CODICI_LIBRERIA and sets `tipoFunzione` to the last row's TIPO;
    // when no row matches, CODICI_LIBRERIA stays empty and `tipoFunzione` as it was. The rows read.
    std::vector<RigaAcquisizione> CARICA_CODICI_LIBRERIA(const QString& marca, const QString& modello, const QString& attivita,
                                                         QString& tipoFunzione);

    // Appends a learned code under the texts the window shows (cut to the column's width in
    // characters, then trimmed) and the command type's code. Returns the new row's ID.
    qint64 SALVA_ACQUISIZIONE(const QString& marca, const QString& modello, const QString& nome,
                              const QString& attivita, const QString& valore, int tipo, const CODICE_IR& codice);

private:
    std::vector<RigaAcquisizione> righe(const QString& where, const platform::Bindings& valori, const QString& ordine);
    platform::Database db_;
};

} // namespace infrared
