#pragma once
// The code library as the assignment window browses it: brand, model, function, and the codes of
// one function. Each routine gives the list entries and the grid the window shows; the window
// only puts them in its controls.

#include "infrared/ir_library.h"
#include "infrared/ir_project.h"

#include <optional>

namespace infrared {

// A list's entries and the grid filled from the same rows.
struct ElencoIr {
    QStringList voci;
    GrigliaIr griglia;
};

class LibreriaAssegnazione {
public:
    // Opens the library file on this window's connection.
    LibreriaIr::Apertura APRI_DB_CODICI(const QString& percorso = FILE_LIBRERIA()) { return lib_.apri(percorso); }
    bool aperta() const { return lib_.aperta(); }
    void chiudi() { lib_.chiudi(); }

    // The brands, as stored.
    QStringList ELENCO_MARCHE();
    // The models of a brand, and the grid of that brand's rows.
    ElencoIr ELENCO_MODELLI(const QString& marca);
    // The functions of a brand and model (each once, trimmed), and the grid of those rows.
    ElencoIr ELENCO_FUNZIONI(const QString& marca, const QString& modello);
    // Loads the codes of a function into CODICI_LIBRERIA and TIPO_FUNZIONE; the grid of the
    // codes, or none when no code was found (the grid and TIPO_FUNZIONE keep theirs).
    std::optional<GrigliaIr> CARICA_CODICI_LIBRERIA(const QString& marca, const QString& modello, const QString& attivita);

    // The function type (library TIPO) of the codes loaded last.
    QString TIPO_FUNZIONE;

private:
    LibreriaIr lib_;
};

} // namespace infrared
