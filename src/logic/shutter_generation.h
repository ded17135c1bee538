#pragma once
// Phase 4 of the roller-shutter wizard, without widgets: the modules the installer put in order
// get their shutter names through the module editor, one module at a time, then their push-button,
// open-all and close-all links are written in one change. Two variants: "TAPP_71" (modules of
// types 71 and 73, ten links each, all in the wizard group "TA", whose earlier links are deleted
// first) and "TAPP" (types 11 and 12, twelve links each, no group, nothing deleted).
//
// A time byte that wraps makes shutters run into each other, so every time is checked against
// what its bytes carry before anything is renamed, deleted or written; so is every point the run
// would take, against the scenarios and paths that live on them.

#include "links/point_reach.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace logic {

// A time as the two byte columns of a link (high, low), as decimal numbers.
struct CoppiaTempo {
    int alto = 0;
    int basso = 0;
    bool operator==(const CoppiaTempo&) const = default;
};

// Whole seconds in the extended form of the newer modules: up to 25 s in tenths (0, 10 t),
// from 26 s on (1, t - 26), one step per second. Above 281 s the low byte would not hold it.
CoppiaTempo TEMPO_ESTESO(int secondi);
constexpr int kMassimoTempoEsteso = 281;
// A running delay total in tenths: (0, R) up to 255, (1, R - 256) up to 511.
CoppiaTempo RITARDO_IN_DECIMI(int decimi);

// The longest sequence delay, whole seconds (at most the box's 60), that `moduli` modules in
// sequence can carry: the last KX71 module's total must stay below 512 tenths, a KX11 delay
// within one byte of seconds.
int RITARDO_MASSIMO(bool kx71, int moduli);

// The execution order from the tops (twips) of the order labels 1..n, in index order: labels
// are taken in bands of 100 twips of their top edge (a top below 1 falls in the first band),
// index order within a band. A label below the last band (top 17901 or more) comes after all
// the others, in index order, instead of being left out. Returns the label indexes (from 1).
std::vector<int> ORDINA_PER_BANDE(const std::vector<int>& tops);

// The read-back copies of the six time columns of the current link: receivers of the extended
// form (types 71 and 73 among them) take their time bytes from these when the store builds the
// programming strings.
void COPIA_TEMPI_LETTI();

// One module of the execution order: its code and the name the list showed.
struct ModuloOrdinato {
    QString codice;
    QString nome;
};

// What the generation needs of the module editor: give module `codice` the names prepared in
// moduleeditor::TAPPARELLE_NOMI / TAPPARELLE_NOMI_2 (and the shutter input settings) and save it,
// returning once the editor has closed. The hand-over (store::MODULO_CORRENTE, TIPO_MODULO,
// shell::TIPO_MODULO_SCELTO, MODO_TAPPARELLE "TAPPARELLE", links::MODO_WIZARD the generation's
// own kind) is set before it is called.
using RinominaModulo = std::function<void(const QString& codice)>;
// The real one: loads the module editor MODULI on the module, calls its save and waits, with
// window events going on, until the editor clears MODO_TAPPARELLE (after its save or when the
// installer leaves it).
void RINOMINA_CON_EDITORE(const QString& codice);

class GenerazioneTapparelle {
public:
    // modo: the wizard's kind, "TAPP" or "TAPP_71"; tempoMotore T and ritardo D in whole seconds.
    GenerazioneTapparelle(QString modo, std::vector<ModuloOrdinato> ordine, int tempoMotore, int ritardo);

    // The whole phase: checks, renaming pass, then the links as one change. False when it was
    // refused or the links could not be written (the installer has been told why; renamed
    // modules stay renamed, no link of this run is stored, earlier "TA" links stay). The shared
    // current-link record is given back as it was.
    // `progresso` gets CONTATORE_LINK each time it grows.
    bool FASE4_ELABORA(const RinominaModulo& rinomina = RINOMINA_CON_EDITORE,
                       const std::function<void(int)>& progresso = {});

    // Why the run cannot start, empty when it can: a programming run under way, a delay the
    // last module's bytes cannot carry.
    QString RIFIUTO() const;

    // A scenario or path lives on a host point of its module and its key runs its links from
    // that point's virtual input: a run that took the point would rename it and link it, and the
    // object's key would run shutters. The points a run takes on a module are those its renames
    // name and every point the links it would write reach (asked of links::PUNTI_RAGGIUNTI_DA
    // on those very rows). The first live object hosted on one of them
    // (links::OGGETTO_SUL_PUNTO), as the message naming the object and its point; empty when
    // the run takes none. `soloModulo`: the points of that module only (empty: every module of
    // the order). Throws platform::DbError.
    QString OSPITE_PRESO(const QString& soloModulo = QString());
    // True after FASE4_ELABORA refused because of such a point: the order or the modules must
    // change, not the times.
    bool OSPITE_RIFIUTATO = false;

    void GENERA_TAPPARELLE_71();
    void GENERA_TAPPARELLE();
    // Store the current link record as it stands (replacing a link between the same points).
    void AGGIUNGI_LINK_TAPPARELLA(const QString& opzione);
    void SCRIVI_LINK_TAPPARELLE(const QString& opzione);

    int CONTATORE_LINK = 0;

private:
    // The names the editor gives module k of the order (from 1): outputs and inputs 1 to 8, an
    // empty name leaving the point's as it is.
    struct NomiModulo {
        std::array<QString, 9> uscite, ingressi;
    };
    NomiModulo nomiDi(int k) const;
    std::vector<links::EstremiLink> righePreviste();
    bool nessunOspitePreso(const QString& soloModulo);
    void conta(int quanti);
    bool rinominaTutti(const RinominaModulo& rinomina);
    void salvaLink(QString gruppo, const QString& opzione);
    void link71(const QString& tx, const QString& rx, const QString& opzione, const QString& modo,
                const QString& off, CoppiaTempo on, CoppiaTempo ritardo, const QString& nomeVocale);
    void link11(const QString& tx, const QString& rx, const QString& opzione, const QString& modo,
                const QString& off, const QString& tempoOn2, const QString& tempoOff2, const QString& soloSe,
                const QString& nomeVocale);

    QString modo_;
    std::vector<ModuloOrdinato> ordine_;
    int tempoMotore_;
    int ritardo_;
    std::function<void(int)> progresso_;
    std::vector<links::EstremiLink>* piano_ = nullptr;  // while set, the links are planned, not written
};

// OSPITE_PRESO for a module the installer ticks before the order is set: the points it takes
// wherever it stands in the order, behind another module (as the first it also takes the
// open-all and close-all outputs, which the run asks about once the order is known). Throws
// platform::DbError.
QString OSPITE_PRESO_DAL_MODULO(const QString& modo, const ModuloOrdinato& modulo);

} // namespace logic
