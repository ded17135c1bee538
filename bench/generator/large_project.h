#pragma once
// The project every speed figure is measured on: a realistic installation made by the program's
// own routines, so that it holds what a real project holds.
//
// - Modules of the common types in a fixed mix (older relay, input, dimmer, RGB and indicator
//   modules, newer relay, roller-shutter and dimmer modules, message modules of type 2E,
//   temperature sensors of type 50 and one type-1F module), numbered from 0051 (or the number asked) up. Each is laid
//   out with the default points of its type (shell::TIPI_PUNTI_DEFAULT; a message module as its
//   editor lays it out), named, given input letters, settings and logic groups, and stored by
//   the module save (project::AGGIUNGI_MODIFICA_MODULO), which numbers the outputs (OUT_UNIVOCO).
// - The gateway's 255 channels, added by links::CONTROLLA_PRESENZA_VGW as the first open adds them.
// - Links between named points, added by the link store (links::AGGIUNGI_LINK, which builds the
//   programming strings): plain links of the older modules, extended links of the newer ones,
//   dimmer and RGB links, message selections, scenario links owned by wizard objects. Commanded by
//   inputs, calculation points, message events, gateway channels and scenario hosts. The
//   measuring inputs (light and level probes of the input modules, temperature sensors of type
//   50) command no ordinary link: a few comparators, saved by the link editor's own save, read
//   them, one measuring and one setting the level.
// - Wizard objects, zones, the project's own words and a base vocabulary pack of as many words.
// - The "Pg" marks as after a programming run followed by some changes: a share of the modules
//   and the links they receive still marked.
//
// The same options always give the same file. Options that cannot make a valid project are
// refused before anything is written; a failure while writing removes what was made.

#include <QString>

#include <map>
#include <stdexcept>
#include <vector>

namespace benchsupport {

// The size is one number, `moduli`; every count but the single type-1F module follows it.
struct OpzioniProgetto {
    int moduli = 500;
    // The first module's number, the others following it; the programming run skips numbers
    // below 0051. Another project to merge into a generated one takes numbers after that one's.
    int primoNumero = 0x51;
    int linkPerModulo = 20;
    int parolePerModulo = 4;
    int moduliPerOggettoWizard = 25;  // one scenario or path per so many modules
    // When 0 or more: how many scenarios and paths, whatever moduliPerOggettoWizard says (up to
    // four per module that can host one, on its points 13 to 16).
    int oggettiWizard = -1;
    int moduliPerZona = 25;
    int percentualeDaProgrammare = 20;  // modules, with the links they receive, still marked "Pg"
    // Besides the mix, what the later phases of a programming run send, one of each per
    // `moduliPerGruppoFasi` modules (none at 0): a slave display, a touch pad with its gesture
    // setting and a link, a DALI module with its channels, card codes on the card readers,
    // module settings, clone and safety words, interlocks, the input configuration of the newer
    // modules; and one LAN interface module, whose special links take in every named output.
    int moduliPerGruppoFasi = 0;
    // Named outputs (kinds RELE, RELEV, DIMMER, RGB) given a voice command, events and a maximum
    // on time as the voice names window stores them, the first in point order (none at 0).
    int comandiVocali = 0;

    // The project the figures are measured on, and one a tenth of its size.
    static OpzioniProgetto grande() { return {}; }
    // The project that gives every phase of a programming run something to send, at about
    // 10,000 points and 5,000 links.
    static OpzioniProgetto ricco() {
        OpzioniProgetto o;
        o.moduli = 265;
        o.linkPerModulo = 19;
        o.moduliPerGruppoFasi = 25;
        return o;
    }
    static OpzioniProgetto decimo() {
        OpzioniProgetto o;
        o.moduli = 50;
        return o;
    }
};

// How many modules of a type the options give. `rgb`: type-16 modules whose points 9 to 11 are
// one RGB output (the module editor's "CANALE   R G B" option).
struct TipoNelMix {
    QString tipo;
    bool rgb = false;
    int quanti = 0;
};
std::vector<TipoNelMix> mixModuli(const OpzioniProgetto& opzioni);

// Options that cannot make a valid project.
class OpzioniNonValide : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What was made.
struct ProgettoGenerato {
    QString file;            // the .KRJ file
    int moduli = 0;
    int punti = 0;           // point rows of the modules (the gateway's channels not counted)
    int link = 0;
    int parole = 0;
    int oggettiWizard = 0;
    int zone = 0;
    int comparatori = 0;     // comparators among the links (two rows each)
    int comandiVocali = 0;   // points with a voice command
    std::map<QString, int> puntiPerTipologia;  // the modules' points by kind (nick.tipologia)
    // "500 modules, 18,294 points, 10,000 links, 2,000 words": for the figures.
    QString descrizione() const;
};

// Makes the project `nome` (a folder of that name in the projects folder, which must not exist)
// and the base vocabulary pack in the data folder, and leaves the project closed. Throws
// OpzioniNonValide, with nothing written, for options that cannot make a valid project, and
// std::runtime_error, with the project's folder removed, when the project cannot be made.
ProgettoGenerato creaProgetto(const QString& nome, const OpzioniProgetto& opzioni = OpzioniProgetto::grande());

} // namespace benchsupport
