#pragma once
// The save of the scenario and path wizard, without widgets: a scenario or path is one wizard
// object (a `wizz` row) that owns a host point (one of the free points 13 to 16 of some module,
// commanding as point 21 to 24) and one link per ticked row, each from the host point to the
// row's output or virtual input. A save writes the object row, names the host point, deletes the
// object's earlier links and writes the new ones as one change.

#include "links/module_lists.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace logic {

// What the window holds for row i of the output list (links::MODULI_SCENARI row i).
struct RigaScenario {
    bool on = false;   // Check3(i)
    bool off = false;  // Check2(i)
    QString ritardo;   // Text4(i), whole seconds
    QString tmax;      // Text5(i), whole seconds
    QString valore;    // Text6(i), 0 to 242
};
// Row i of the window is element i; element 0 is not used.
using RigheScenario = std::vector<RigaScenario>;

// The object being edited, kept by the window: its number ("0" for a new one), host module and
// host ordinal (5 to 8). The save fills them for a new object.
struct OggettoScenario {
    QString numero = QStringLiteral("0");
    QString allocato;
    QString ris2;
};

// The host point for a new object: the first point 13 to 16 free of names, objects and links
// (links::PUNTO_LIBERO) of the first ticked row's module that may host one (not of types 16, 17,
// 67, 68, 69), else of the first such row of the whole list. ordinale 5 to 8, 0 when there is none.
struct Ospite {
    QString codice;
    int ordinale = 0;
};
Ospite CERCA_OSPITE(const links::ElencoScenari& elenco, const RigheScenario& righe);

// The first time of a ticked row that its link's bytes cannot carry, as the message to show;
// empty when every time fits. modo: "SCENARI" or "PERCORSI".
QString TEMPO_NON_AMMESSO(const QString& modo, const links::ElencoScenari& elenco, const RigheScenario& righe);

enum class EsitoScenario { Salvato, NienteSelezionato, NessunaRisorsa, Rifiutato };

// The window's last word before the save writes, after every refusal of the save's own: told
// the modules whose rows the save writes (the host module of a new object, none for an object
// saved again), false when the window refuses (it has said why), and nothing is written.
using PrimaDiScrivere = std::function<bool(const QStringList& moduliScritti)>;

// The whole save of the object named `nome` (trimmed) of kind `modo`. Every refusal shows its
// message and writes nothing; on Salvato `oggetto` holds the object's number and host. The
// shared current-link record and edit buffer are given back as they were. A new object's host is
// picked for `primaDiScrivere` and again inside the write: a point other than the one it was
// asked about refuses the save as over its module changed beside.
EsitoScenario SALVA_SCENARIO(const QString& modo, const QString& nome, OggettoScenario& oggetto,
                             const links::ElencoScenari& elenco, const RigheScenario& righe,
                             const PrimaDiScrivere& primaDiScrivere = {});

// The steps of the save, each on the current link record with its commanding point set
// (links::LINK_IN_TX, LINK_IDENTIFICATIVO_TX) and links::LINK_NUM_WIZARD the object's number.
void GENERA_SCENARIO(const links::ElencoScenari& elenco, const RigheScenario& righe);
void GENERA_PERCORSO(const links::ElencoScenari& elenco, const RigheScenario& righe);
// Stores the current link as a link of the object (azione "2" ON column, "1" OFF column),
// replacing a link between the same two points.
void AGGIUNGI_LINK_SCENARIO(const QString& azione);
void IMPOSTA_PARAMETRI_DIMMER(const QString& valore);

} // namespace logic
