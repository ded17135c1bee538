#pragma once
// Which ways of commanding the link editor offers for a pair of points: the selection of the
// caption routine by output kind, command kind and virtual mark, and the captions each routine
// writes on the option buttons 1 to 8. The option number a caption sits on is stored in the
// link (mode character) and reaches the module, so each caption keeps its number exactly.

#include <QString>
#include <array>
#include <vector>

namespace linkeditor {

// One caption: a text of the UI table, two or three joined without separator, or a fixed text
// that reads the same in every language. `soglia` marks a way whose thresholds the installer
// sets (Tag "1": the option is shown in the second group).
struct Didascalia {
    int testo1 = 0;
    int testo2 = 0;
    int testo3 = 0;
    const char16_t* fissa = nullptr;
    bool soglia = false;
    bool vuota() const { return testo1 == 0 && fissa == nullptr; }
};

// A caption routine: its name, the command kind group of its variant where one routine has
// several ("OPZIONI_VIRTUALE"), its family and the captions of options 1 to 8.
struct RoutineOpzioni {
    const char* nome;
    const char* variante;
    const char* famiglia;
    std::array<Didascalia, 8> opzioni;
};

// Every caption routine, in the order of the caption table.
const std::vector<RoutineOpzioni>& ROUTINE_OPZIONI();
const RoutineOpzioni* CERCA_ROUTINE(const char* nome, const char* variante = "");

// The routine that runs for a pair of points, or none. `uscPunto` "V" marks a virtual user point;
// message, SMS and DMX points have no point row of their own and are never virtual.
const RoutineOpzioni* SCEGLI_ROUTINE(const QString& uscPunto, const QString& tipologiaUtilizzatore,
                                     const QString& tipologiaTrasmittente);

// An option button as the window shows it.
struct OpzioneVia {
    QString caption;
    QString tag;
};
using OpzioniVia = std::array<OpzioneVia, 10>;  // elements 1 to 9, as Option1(1..9)

// The caption of one option in the current language.
QString TESTO_DIDASCALIA(const Didascalia& d);
// Runs a caption routine: FAMIGLIA_OPZIONI first, then the captions and Tags of its options;
// options it does not use are left as the caller emptied them.
void SCRIVI_DIDASCALIE(const RoutineOpzioni& r, OpzioniVia& opzioni);

// The selection for the current pair (store::USC_PUNTO, TIPOLOGIA_UTILIZZATORE,
// TIPOLOGIA_TRASMITTENTE). A pair no table covers writes nothing and keeps FAMIGLIA_OPZIONI.
void IMPOSTA_OPZIONI(OpzioniVia& opzioni);

} // namespace linkeditor
