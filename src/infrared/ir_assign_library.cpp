/*
 * Turns library rows into what the assignment window shows: each routine asks the held LibreriaIr
 * for a brand's, a model's or a function's rows and passes them, with a static column table,
 * through griglia. A column is added by adding one Colonna entry with its heading, width and cell
 * function.
 */
#include "infrared/ir_assign_library.h"

namespace infrared {

namespace {

// One grid column: its heading, the width passed to the grid as it stands, and the function that
// gives its cell text from a row.
struct Colonna {
    const char* intestazione;
    int larghezza;
    QString (*cella)(const RigaAcquisizione&);
};

QString id(const RigaAcquisizione& r) { return QString::number(r.id); }
QString marca(const RigaAcquisizione& r) { return r.marca; }
QString modello(const RigaAcquisizione& r) { return r.modello; }
QString attivita(const RigaAcquisizione& r) { return r.attivita; }
QString nome(const RigaAcquisizione& r) { return r.nome; }
QString valore(const RigaAcquisizione& r) { return r.valore; }

// The cells show the stored texts, untrimmed.
template <size_t N>
GrigliaIr griglia(const Colonna (&colonne)[N], const std::vector<RigaAcquisizione>& righe) {
    // Headings, widths and each row's cells all follow the column table's order, so every cell
    // list is as long as the headings list; with no rows the grid has headings only.
    GrigliaIr g;
    for (const Colonna& c : colonne) {
        g.intestazioni << QString::fromUtf8(c.intestazione);
        g.larghezze.push_back(c.larghezza);
    }
    for (const auto& r : righe) {
        QStringList celle;
        for (const Colonna& c : colonne) celle << c.cella(r);
        g.righe.push_back(celle);
    }
    return g;
}

} // namespace

QStringList LibreriaAssegnazione::ELENCO_MARCHE() { return lib_.marche(); }

ElencoIr LibreriaAssegnazione::ELENCO_MODELLI(const QString& marcaScelta) {
    // The grid holds every row of the brand, across all its models.
    static const Colonna colonne[] = {{"  Marca", 3000, marca}, {"  Modello", 3500, modello}, {"  Funzione del comando", 3500, attivita}};
    return {lib_.modelli(marcaScelta), griglia(colonne, lib_.righeMarca(marcaScelta))};
}

ElencoIr LibreriaAssegnazione::ELENCO_FUNZIONI(const QString& marcaScelta, const QString& modelloScelto) {
    static const Colonna colonne[] = {{"  Marca", 1000, marca},
                                      {"  Modello", 2500, modello},
                                      {"  Funzione del comando", 2500, attivita},
                                      {"  Nome", 2500, nome},
                                      {"  Valore", 2500, valore}};
    // The same rows feed both the function list and the grid.
    const auto righe = lib_.righeModello(marcaScelta, modelloScelto);
    return {LibreriaIr::funzioni(righe), griglia(colonne, righe)};
}

std::optional<GrigliaIr> LibreriaAssegnazione::CARICA_CODICI_LIBRERIA(const QString& marcaScelta, const QString& modelloScelto,
                                                                      const QString& attivitaScelta) {
    static const Colonna colonne[] = {{"    ID", 800, id},
                                      {"  Marca", 2500, marca},
                                      {"  Modello", 2500, modello},
                                      {"  Funzione del comando", 2500, attivita},
                                      {"  Nome", 2500, nome},
                                      {"  Valore", 800, valore}};
    const auto righe = lib_.CARICA_CODICI_LIBRERIA(marcaScelta, modelloScelto, attivitaScelta, TIPO_FUNZIONE);
    // No grid is returned when the function has no code.
    if (righe.empty()) return std::nullopt;
    return griglia(colonne, righe);
}

} // namespace infrared
