#pragma once
// The bus monitor's reading of one received frame: which event a module reported, named from
// the project's module list, as the five columns, the history line, the value bar and the text
// read aloud. Widget-free: the monitor panel only shows what this returns.

#include "links/module_lists.h"

#include <QString>
#include <array>

namespace service {

// The two filters of the monitor: a sender (module number as typed, compared exactly) and an
// input code (decimal as typed; an empty box lets nothing through).
struct FiltriMonitor {
    bool mittenteAttivo = false;
    QString mittente;
    bool ingressoAttivo = false;
    QString ingresso;
};

// Which columns go into the spoken text, in column order: sender, description, input code,
// point, value.
using VociMonitor = std::array<bool, 5>;

struct RigaMonitor {
    enum class Esito {
        Scartata,  // not an event, paused or filtered out: nothing changes
        SoloBarra, // an event code the monitor does not decode: only the bar moves
        Riga,      // a line: columns, history, speech
    };
    Esito esito = Esito::Scartata;
    int larghezzaBarra = 0;       // twips
    std::array<QString, 5> colonne; // sender, description, N1, point text, value
    QString storia;               // the newest history line
    QString testoDaDire;          // what the voice is given (may be empty)
    bool parla = false;           // whether the voice is called for this line
};

// Decodes one frame as received (opening bracket to closing character). moduli is the module
// list the window reads names from; a sender listed twice takes the later entry's names.
RigaMonitor DECODIFICA_MONITOR_BUS(const QString& frame, bool inPausa, const FiltriMonitor& filtri,
                                   const VociMonitor& voci, const links::TabellaModuli& moduli);

} // namespace service
