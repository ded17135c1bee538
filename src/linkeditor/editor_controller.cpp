/*
 * Drives the link editor window: a commanding point and a receiving point are picked from two
 * catalogues, the pair is judged, the ways of command are laid out, and the panels for the chosen
 * way are shown. Most state lives in shared globals (the LINK_* fields, NOME_TRASMITTENTE,
 * LINK_NOME_VOCALE, PARTE_MANCANTE), with the picked entries and list indices kept as members. A
 * pick runs Combo_COMANDI_Click or Combo_UTILIZZATORI_Click, then MOSTRA_MODI_COMANDO, then
 * CARICA_OPZIONI_COMANDO and MOSTRA_OPZIONI; a way click runs Option1_Click, which ends in
 * CODIFICA_MODO. Each pick records the pair's modules through registraCoppia, so TORNA_DA_EDITOR
 * and ancoraComeLetti can later tell whether the rows the pick was judged on have changed.
 */
#include "linkeditor/editor_controller.h"

#include "buslink/bus_port.h"
#include "conversions/conversions.h"
#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/link_save.h"
#include "linkeditor/message_links.h"
#include "linkeditor/mode_encoding.h"
#include "linkeditor/units.h"
#include "links/analog_sources.h"
#include "links/editor_lists.h"
#include "links/gateway_channels.h"
#include "links/link_listings.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/message_selections.h"
#include "links/output_commanders.h"
#include "links/point_catalogues.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/entry_check.h"
#include "store/point_queries.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QRegularExpression>

#include <array>
#include <optional>

namespace linkeditor {

using namespace links;
using store::TESTOL;

namespace {

const QString kRicaricabile = QStringLiteral("T Ricaricabile");
const QString kNonRicaricabile = QStringLiteral("T non Ricaricabile");
// Default texts of the summary labels Label1A, Label1B and Label1C. AZZERA_PANNELLI and
// AZZERA_DATI_LINK write them back in normal colour whenever panels or link data are reset.
const QString kNessunLampeggio = QStringLiteral("Nessun lampeggio");
const QString kNessunaCondizione = QStringLiteral("Nessuna condizione per eseguire il comando");
const QString kEventoNonGenerato = QStringLiteral("Evento non generato");

// Numeric fields of a link are held as text; every numeric test in this file goes through this one
// conversion.
double numero(const QString& t) { return conversions::VALORE_NUMERICO(t); }

// Exact, case-sensitive match against each literal in turn; an empty list gives false. For example
// unoDi("B", {"A", "b"}) is false because "b" differs from "B".
bool unoDi(const QString& s, std::initializer_list<const char*> valori) {
    for (const char* v : valori)
        if (s == QLatin1String(v)) return true;
    return false;
}

// Kinds of command that carry a value rather than switch.
bool comandoConValore(const QString& k) {
    // Case matters here: "b" is a value kind, while an upper-case "B" is not in the list.
    // mostraVariatori and Option3_MouseUp use this test to choose between the switch captions and
    // the value captions.
    return unoDi(k, {"A", "V", "G", "S", "U", "D", "L", "M", "b", "J", "W", "X"});
}

// A module-number filter in the making: hexadecimal, at most four characters.
bool numeroModuloAmmesso(const QString& t) {
    // Built once as a static. Zero to four hex digits match, so an emptied box passes: "1a2B" and
    // "" match, while "12G" and "12345" do not.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{0,4}$"));
    return hex.match(t).hasMatch();
}

// Clears the selection a one-shot scope holds, however the scope is left.
struct Occupato {
    // Raises the flag on construction and lowers it in the destructor, so Option1_Click's guard
    // opens again on every way out of that function. Copying is deleted so that no second object
    // can lower the flag early.
    explicit Occupato(bool& b) : b_(b) { b_ = true; }
    ~Occupato() { b_ = false; }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;
    bool& b_;
};

} // namespace

// --- layout of the ways --------------------------------------------------------------------

DisposizioneOpzioni MOSTRA_OPZIONI(const OpzioniVia& opzioni, double percentuale) {
    // Places up to nine ways (indices 1 to 9; element 0 is never read) in two stacked groups:
    // untagged ways in shape16, ways tagged "1" in shape18. A visible way with any other tag gets
    // no height from either pass.
    DisposizioneOpzioni d;
    // Every distance is scaled by the window's width percentage, so z = 1 at 100 % and 0.5 at 50
    // %; b is the scaled step between two rows.
    const double z = percentuale / 100.0;
    const double b = ARROTONDA_PARI(300 * z);
    for (int j = 1; j <= 9; ++j) {
        d.visibile[static_cast<size_t>(j)] = !opzioni[static_cast<size_t>(j)].caption.isEmpty();
        if (d.visibile[static_cast<size_t>(j)]) ++d.numero;
    }
    // With no captioned way, only the label27_0 message is shown, at a fixed height of 2000;
    // neither group frame is shown.
    if (d.numero == 0) {
        d.label27_0 = true;
        d.label27_0Alto = 2000;
        d.label27_0Testo = QStringLiteral("Non ci sono opzioni possibili con questo comando        ");
        return d;
    }
    d.label27_0Testo = TESTOL[456];
    // The first group starts higher when there are more ways. With z = 1 and three visible ways,
    // dd is ARROTONDA_PARI(700); the frame top sits 200 above that and the heading 50 below it.
    const double dd = ARROTONDA_PARI(1000 * z - 100 * d.numero * z);
    d.shape16Alto = static_cast<int>(dd + 200 * z);
    d.label27_0Alto = static_cast<int>(dd - 50 * z);
    double y = dd;
    int f = 0;
    // Each untagged way sits one step b below the one before it, so the first one lands at dd + b;
    // f counts them to size the frame.
    for (int j = 1; j <= 9; ++j) {
        if (!d.visibile[static_cast<size_t>(j)] || !opzioni[static_cast<size_t>(j)].tag.isEmpty()) continue;
        y += b;
        d.alto[static_cast<size_t>(j)] = static_cast<int>(y);
        ++f;
    }
    d.shape16Altezza = static_cast<int>(160 * z + b * f);
    d.shape16 = true;
    // The second group starts below the last row y of the first group. Its rows advance by b * z
    // rather than b, which is computed from the already scaled b.
    const double g = ARROTONDA_PARI((b + 200) * z + y);
    d.shape18Alto = static_cast<int>((b - 20) * z + g);
    double o = ARROTONDA_PARI(g + 50 * z);
    int r = 0;
    for (int j = 1; j <= 9; ++j) {
        if (!d.visibile[static_cast<size_t>(j)] || opzioni[static_cast<size_t>(j)].tag != QLatin1String("1")) continue;
        o = ARROTONDA_PARI(b * z + o);
        d.alto[static_cast<size_t>(j)] = static_cast<int>(o);
        ++r;
    }
    d.shape18Altezza = static_cast<int>(b * z * r + 130);
    // The second frame and the heading label27_0 are shown only when at least one way is tagged
    // "1". Otherwise label27_0 stays hidden, as the default layout has it.
    if (r > 0) {
        d.label27_1Alto = static_cast<int>(g);
        d.shape18 = true;
        d.label27_0 = true;
    }
    return d;
}

// --- life of the window --------------------------------------------------------------------

ControlloreEditor::ControlloreEditor(VistaEditor* vista) : vista_(vista ? vista : &nessunaVista_) {}
ControlloreEditor::~ControlloreEditor() = default;

void ControlloreEditor::aggiorna() { vista_->aggiorna(); }

// rossi_ holds the names of labels shown in red. Writing with r true adds the name and writing
// with r false removes it, so repeated calls leave a single entry.
void ControlloreEditor::etichetta(const QString& nome, const QString& t, bool r) {
    scrivi(nome, t);
    if (r)
        rossi_.insert(nome);
    else
        rossi_.remove(nome);
}

// Marks the editor as open (chiudi clears the mark) and resets every shared field a previous
// window could have left behind before anything is shown.
void ControlloreEditor::carica() {
    EDITOR_LINK_APERTO = QStringLiteral("SI");
    voceComando_.reset();
    voceUtilizzatore_.reset();
    FILTRO_INCLUDI_COMANDI.clear();
    FILTRO_INCLUDI_UTILIZZATORI.clear();
    FILTRO_RICERCA.clear();
    // A window loaded anew shows every filter box empty: no list may stay filtered by what the
    // boxes of the window before held.
    FILTRO_ESCLUDI_COMANDI.clear();
    FILTRO_ESCLUDI_UTILIZZATORI.clear();
    FILTRO_MODULO_UTILIZZATORI.clear();
    NOME_TRASMITTENTE.clear();
    LINK_NOME_VOCALE.clear();
    // The window opens with no command point: the commanding point of the link record, which
    // the judging of a pair reads, is not the one an earlier opening (or another window) left.
    LINK_IDENTIFICATIVO_TX.clear();
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    FAMIGLIA_OPZIONI = QStringLiteral("0");
    ricaricabile = {true, true, true};
    AZZERA_PANNELLI();
    for (const char* n : {"Label5", "Label6", "Label7", "Label9", "Label26(0)", "Label26(1)"}) scrivi(QLatin1String(n), {});
    scrivi(QStringLiteral("Label17"), TESTOL[100]);
    scrivi(QStringLiteral("Label18"), TESTOL[101]);
    // Label25 shows the bus port number after its text only when a port is set; with port 0 it
    // shows the other text instead.
    scrivi(QStringLiteral("Label25"), buslink::PORTA_BUS != 0
                                          ? TESTOL[61] + QLatin1Char(' ') + QString::number(buslink::PORTA_BUS)
                                          : TESTOL[62]);
    // "TUTTO" means neither side of the pair is picked; lasciaComando, annullaScelta and
    // MOSTRA_MODI_COMANDO narrow it later to "COMANDO", "UTILIZZATORE" or "MODO".
    PARTE_MANCANTE = QStringLiteral("TUTTO");
    aggiorna();
}

// Uncouples the name filters and hides Shape24, the marker Image10_Click shows while they are
// coupled.
void ControlloreEditor::chiudi() {
    FILTRI_COLLEGATI = 0;
    nascondi(QStringLiteral("Shape24"));
    EDITOR_LINK_APERTO.clear();
}

void ControlloreEditor::ricaricaComandi() {
    // A rebuilt catalogue may hold different rows, so the old index no longer names the same entry
    // and is dropped.
    cataloghi_.ricaricaComandi();
    sceltaComandi = -1;
}

void ControlloreEditor::ricaricaUtilizzatori() {
    cataloghi_.ricaricaUtilizzatori();
    sceltaUtilizzatori = -1;
}

void ControlloreEditor::CARICA_COMBO() {
    // Users are rebuilt first, then commands, the same order RICARICO_OGGETTI and annullaScelta
    // follow.
    ricaricaUtilizzatori();
    ricaricaComandi();
    aggiorna();
}

void ControlloreEditor::RICARICO_OGGETTI() {
    // Each pick below may show a box, during which the window may be unloaded: then nothing
    // more is picked.
    if (!vista_->caricata()) return;
    PARTE_MANCANTE = QStringLiteral("TUTTO");
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    ricaricabile = {true, true, true};
    scrivi(QStringLiteral("Label9"), {});
    LISTA_COMANDATI.clear();
    LEGGI_COLLEGAMENTI(LINK_IDENTIFICATIVO_TX);
    // Each side picked before the reload is picked again: its very entry, found by its row, module
    // and point, never by its text (two modules may share a name, and a message module's event
    // shows its module's name). A side whose name is no longer its entry's (nothing picked, a
    // message output, which the save leaves unpicked) is not picked again. Copies: each pick
    // below may change what is held.
    const auto scelta = [](const QString& nome, const std::optional<VocePunto>& voce) {
        // Keeps the held entry only when the side's name is not empty and still equals that
        // entry's text. For example, a message output renames LINK_NOME_VOCALE to "MESSAGGI",
        // "SMS" or "DMX", which never equals the entry's own text, so it gets nullopt and falls to
        // the else-if branch below.
        return !nome.isEmpty() && voce && voce->testo == nome ? voce : std::nullopt;
    };
    const std::optional<VocePunto> utilizzatore = scelta(LINK_NOME_VOCALE, voceUtilizzatore_);
    const std::optional<VocePunto> comando = scelta(NOME_TRASMITTENTE, voceComando_);
    // A point the new list does not hold is not picked, nor held as picked, and is named below.
    QStringList mancanti;
    // Users are reloaded and picked before commands. Combo_COMANDI_Click ends in
    // MOSTRA_MODI_COMANDO, which needs LINK_NOME_VOCALE already set to judge the pair.
    ricaricaUtilizzatori();
    if (utilizzatore) {
        const int i = stessaVoce(PUNTI_UTILIZZATORI, utilizzatore->colonne[0], utilizzatore->colonne[6], utilizzatore->colonne[2]);
        if (i >= 0) {
            // The pick may show a message box through voceNelProgetto, which is why the window's
            // state is checked right after it.
            Combo_UTILIZZATORI_Click(i);
            if (!vista_->caricata()) return;
        } else {
            mancanti << utilizzatore->testo.trimmed();
            voceUtilizzatore_.reset();
            LINK_NOME_VOCALE.clear();
            LISTA_COMANDANTI.clear();
            for (const char* n : {"Label5", "Label7", "Label26(1)"}) scrivi(QLatin1String(n), {});
        }
    } else if (!LINK_NOME_VOCALE.isEmpty()) {
        // A message output is held by its kind, not picked again: it is no longer held either, so
        // the command picked again below is judged alone, never with an output the window does
        // not show (that would read its stored selection again, and show its boxes).
        voceUtilizzatore_.reset();
        LINK_NOME_VOCALE.clear();
        LISTA_COMANDANTI.clear();
        for (const char* n : {"Label5", "Label7", "Label26(1)"}) scrivi(QLatin1String(n), {});
        scrivi(QStringLiteral("Label18"), TESTOL[101]);
    }
    ricaricaComandi();
    if (comando) {
        const int i = stessaVoce(PUNTI_TRASMITTENTI, comando->colonne[0], comando->colonne[6], comando->colonne[2]);
        if (i >= 0) {
            Combo_COMANDI_Click(i);
            if (!vista_->caricata()) return;
        } else {
            mancanti << comando->testo.trimmed();
            voceComando_.reset();
            NOME_TRASMITTENTE.clear();
            LISTA_COMANDATI.clear();
            for (const char* n : {"Label6", "Label26(0)"}) scrivi(QLatin1String(n), {});
            // The user point picked again above was judged with this one: no way of that pair stands.
            REIMPOSTA_PANNELLI_LINK();
            // "COMANDO" is set only while a user is still picked; otherwise the "TUTTO" set at the
            // top stands.
            if (!LINK_NOME_VOCALE.isEmpty()) PARTE_MANCANTE = QStringLiteral("COMANDO");
        }
    }
    // Clears the way layout, the chosen and highlighted ways and the way panels, whatever the
    // picks above had set, before the view is refreshed.
    AZZERA_PANNELLI();
    aggiorna();
    // Every point that could not be picked again is named in one message, joined by ", ".
    if (!mancanti.isEmpty())
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_NON_IN_ELENCO).arg(mancanti.join(QStringLiteral(", ")), TESTOL[25].simplified()),
                         platform::vbOKOnly, TESTOL[49]);
}

// Drops only the command side; the user pick stays, and PARTE_MANCANTE tells which part is now
// missing.
void ControlloreEditor::lasciaComando() {
    sceltaComandi = -1;
    voceComando_.reset();
    NOME_TRASMITTENTE.clear();
    DESCRIZIONE_TRASMITTENTE.clear();
    LISTA_COMANDATI.clear();
    scrivi(QStringLiteral("Label6"), {});
    REIMPOSTA_PANNELLI_LINK();
    PARTE_MANCANTE = LINK_NOME_VOCALE.isEmpty() ? QStringLiteral("TUTTO") : QStringLiteral("COMANDO");
    AZZERA_PANNELLI();
    aggiorna();
}

// An entry is matched by columns 0, 6 and 2, which the pick handlers read as point id, module code
// and point number. Heading rows are skipped, the first match is returned, and -1 means the point
// is not in the list.
int ControlloreEditor::stessaVoce(const CatalogoPunti& c, const QString& id, const QString& codice, const QString& punto) {
    for (int i = 0; i < c.size(); ++i)
        if (!c[i].intestazione && c(0, i) == id && c(6, i) == codice && c(2, i) == punto) return i;
    return -1;
}

// The keys are taken before the reload because reloading sets both indices to -1. The result is
// false only when a side that was on show cannot be found again. For example, with a command
// picked and no user picked, the result depends on the command alone.
bool ControlloreEditor::rileggiListe() {
    // The pair's own entries are the same points, found again by what they are; a side with no
    // entry on show stays so.
    const auto voce = [](const CatalogoPunti& c, int scelta) -> std::optional<std::array<QString, 3>> {
        if (scelta < 0 || scelta >= c.size()) return std::nullopt;
        return std::array<QString, 3>{c(0, scelta), c(6, scelta), c(2, scelta)};
    };
    const auto comando = voce(PUNTI_TRASMITTENTI, sceltaComandi);
    const auto utilizzatore = voce(PUNTI_UTILIZZATORI, sceltaUtilizzatori);
    ricaricaUtilizzatori();
    ricaricaComandi();
    sceltaComandi = comando ? stessaVoce(PUNTI_TRASMITTENTI, (*comando)[0], (*comando)[1], (*comando)[2]) : -1;
    sceltaUtilizzatori = utilizzatore ? stessaVoce(PUNTI_UTILIZZATORI, (*utilizzatore)[0], (*utilizzatore)[1], (*utilizzatore)[2]) : -1;
    return (!comando || sceltaComandi >= 0) && (!utilizzatore || sceltaUtilizzatori >= 0);
}

void ControlloreEditor::TORNA_DA_EDITOR() {
    // With no pair recorded, nothing was judged, so the lists are simply rebuilt and re-picked by
    // name.
    if (letturaCoppia_.VUOTA()) {
        CARICA_COMBO();
        RICARICO_OGGETTI();
        return;
    }
    // Whether the editor closing is the reason is not asked: whatever wrote the pair's modules
    // since the pick, the points and ways shown were judged on rows that are no longer there.
    const QStringList cambiati = letturaCoppia_.CAMBIATI();
    // The lists show the names as they are now (the editor may have renamed points of other
    // modules). A point picked that the lists no longer hold (a filter of its side now leaves it
    // out) cannot be shown picked: the pick is taken again from nothing, as after any reload.
    // (The entries as picked are checked against the file again at the save.)
    if (cambiati.isEmpty() && rileggiListe()) {
        // The comparator's setter list on show is read again as the point lists are.
        if (MODO_SALVATAGGIO == QLatin1String("COMP") && visibile(QStringLiteral("Frame15"))) rileggiImpostatori();
        aggiorna();
        return;
    }
    // Changed modules, or a picked point the rebuilt lists lack, drop the whole pick before the
    // message names the modules.
    annullaScelta();
    if (!cambiati.isEmpty())
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_COPPIA_CAMBIATA).arg(cambiati.join(QStringLiteral(", ")), TESTOL[25].simplified()),
                         platform::vbOKOnly, TESTOL[49]);
}

// Empties the pair record first, so a later TORNA_DA_EDITOR takes the plain reload path; then both
// sides, their identifiers, the message lists and the labels are cleared and both catalogues
// rebuilt.
void ControlloreEditor::annullaScelta() {
    letturaCoppia_.SVUOTA();
    voceComando_.reset();
    voceUtilizzatore_.reset();
    PARTE_MANCANTE = QStringLiteral("TUTTO");
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    NOME_TRASMITTENTE.clear();
    LINK_NOME_VOCALE.clear();
    LINK_IDENTIFICATIVO_TX.clear();
    LINK_IDENTIFICATIVO_RX.clear();
    LISTA_COMANDATI.clear();
    LISTA_COMANDANTI.clear();
    List1.clear();
    List2.clear();
    nascondi(QStringLiteral("List1"));
    nascondi(QStringLiteral("List2"));
    AZZERA_PANNELLI();
    for (const char* n : {"Label5", "Label6", "Label7", "Label9", "Label26(0)", "Label26(1)"}) scrivi(QLatin1String(n), {});
    ricaricaUtilizzatori();
    ricaricaComandi();
    aggiorna();
}

// Three outcomes: true when the project still gives the entry as shown; false after a read error,
// with everything left in place; false after a change, with the whole pick cancelled through
// voceCambiata.
bool ControlloreEditor::voceNelProgetto(bool utilizzatori, const VocePunto& voce) {
    bool comeMostrata = false;
    try {
        comeMostrata = utilizzatori ? cataloghi_.utilizzatoreNelProgetto(voce) : cataloghi_.comandoNelProgetto(voce);
    } catch (const platform::DbError& e) {
        // The file cannot be read now: the entry is not taken, and since nothing says it changed,
        // the pick and the lists on show stay as they were, for the installer to pick again.
        platform::MsgBox(e.text(), platform::vbExclamation, TESTOL[49]);
        aggiorna();
        return false;
    }
    if (comeMostrata) return true;
    voceCambiata(voce.testo);
    return false;
}

bool ControlloreEditor::vociNelProgetto() {
    // Copies: a refusal forgets the entries picked.
    const std::optional<VocePunto> comando = voceComando_, utilizzatore = voceUtilizzatore_;
    // The command is checked first. If it is refused, annullaScelta has already forgotten both
    // entries, and the && skips the user check.
    return (!comando || voceNelProgetto(false, *comando)) && (!utilizzatore || voceNelProgetto(true, *utilizzatore));
}

// The text is taken by value so it stays readable after annullaScelta, which clears the pick and
// rebuilds both catalogues before the message uses it.
void ControlloreEditor::voceCambiata(QString testo) {
    annullaScelta();
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(testo.trimmed(), TESTOL[25].simplified()),
                     platform::vbOKOnly, TESTOL[49]);
}

// --- filters -------------------------------------------------------------------------------

void ControlloreEditor::filtraComandi(QString& filtro, const QString& testo,
                                      void (ControlloreEditor::*utilizzatori)(const QString&)) {
    filtro = testo;
    LISTA_COMANDATI.clear();
    // Coupled name filters: the user side takes the same text.
    if (FILTRI_COLLEGATI == -1) (this->*utilizzatori)(testo);
    // A keystroke narrows the catalogue built before: the list is the one a rebuild would give,
    // and like a rebuild it leaves no entry chosen.
    cataloghi_.filtraComandi();
    sceltaComandi = -1;
    aggiorna();
}

// Same steps as the command side without coupling: the filter text is stored, the commanded list
// cleared, the catalogue narrowed and the choice dropped.
void ControlloreEditor::filtraUtilizzatori(QString& filtro, const QString& testo) {
    filtro = testo;
    LISTA_COMANDANTI.clear();
    cataloghi_.filtraUtilizzatori();
    sceltaUtilizzatori = -1;
    aggiorna();
}

void ControlloreEditor::Text8_Change(const QString& t) { filtraComandi(FILTRO_INCLUDI_COMANDI, t, &ControlloreEditor::Text16_Change); }
void ControlloreEditor::Text80_Change(const QString& t) { filtraComandi(FILTRO_ESCLUDI_COMANDI, t, &ControlloreEditor::Text160_Change); }
void ControlloreEditor::Text16_Change(const QString& t) { filtraUtilizzatori(FILTRO_INCLUDI_UTILIZZATORI, t); }
void ControlloreEditor::Text160_Change(const QString& t) { filtraUtilizzatori(FILTRO_ESCLUDI_UTILIZZATORI, t); }

// Returns false to refuse the typed text (not hex, or more than four characters). Only an empty
// box or a full code reloads the list: "1A" is accepted but changes nothing, while "1a2b" sets
// FILTRO_RICERCA to "1A2B" and clears the commanded list.
bool ControlloreEditor::Text18_Change(const QString& testo) {
    if (!numeroModuloAmmesso(testo)) return false;
    if (testo.isEmpty()) {
        FILTRO_RICERCA.clear();
        ricaricaComandi();
    } else if (testo.size() == 4) {
        FILTRO_RICERCA = testo.toUpper();
        LISTA_COMANDATI.clear();
        ricaricaComandi();
    }
    aggiorna();
    return true;
}

// Unlike Text18, partial text is stored too, upper-cased only once complete: "1a" is stored as
// "1a" and "1a2b" as "1A2B". Only an empty box or four characters reload the list.
bool ControlloreEditor::Text17_Change(const QString& testo) {
    if (!numeroModuloAmmesso(testo)) return false;
    // The user loader compares the box's whole text, also while it is being typed.
    FILTRO_MODULO_UTILIZZATORI = testo.size() == 4 ? testo.toUpper() : testo;
    if (testo.isEmpty()) {
        ricaricaUtilizzatori();
    } else if (testo.size() == 4) {
        LISTA_COMANDANTI.clear();
        ricaricaUtilizzatori();
    }
    aggiorna();
    return true;
}

// Toggles the coupling of the name filters. Switching it on copies nothing between the boxes;
// switching it off empties both include boxes and the module search.
void ControlloreEditor::Image10_Click() {
    if (FILTRI_COLLEGATI != -1) {
        FILTRI_COLLEGATI = -1;
        mostra(QStringLiteral("Shape24"));
        aggiorna();
        return;
    }
    // FILTRI_COLLEGATI drops to 0 before the boxes are emptied, so Text8_Change does not forward
    // to Text16_Change and empty the user box a second time.
    FILTRI_COLLEGATI = 0;
    nascondi(QStringLiteral("Shape24"));
    Text16_Change({});
    Text8_Change({});
    FILTRO_RICERCA.clear();
    aggiorna();
}

// --- point selection -----------------------------------------------------------------------

bool ControlloreEditor::apriLista(bool utilizzatori) {
    // On the user side the message lists are emptied and hidden before the question, so they stay
    // hidden even if the user declines.
    if (utilizzatori) {
        List1.clear();
        List2.clear();
        nascondi(QStringLiteral("List1"));
        nascondi(QStringLiteral("List2"));
    }
    // A way chosen but not saved is kept only if the user declines to discard it; then false tells
    // the caller not to open the list.
    if (LINK_DA_CONFERMARE == QLatin1String("SI")) {
        const int r = platform::MsgBox(TESTOL[261] + QLatin1Char('\n') + TESTOL[262], platform::vbYesNo, TESTOL[263]);
        if (r != platform::vbYes) {
            aggiorna();
            return false;
        }
    }
    AZZERA_PANNELLI();
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    aggiorna();
    return true;
}

// Records the state of both modules from the first six characters of each code; an empty code is
// skipped. When the way panel loaded a stored link, every kind of change counts, otherwise only
// changes to rows.
void ControlloreEditor::registraCoppia() {
    letturaCoppia_.SVUOTA();
    // The way panel loaded the pair's stored link: the save replaces it.
    const bool link = ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA");
    const int ambiti = link ? store::MODIFICHE_TUTTE : store::MODIFICHE_RIGHE;
    for (const QString& codice : {CODICE_TRASMITTENTE.left(6), CODICE_UTILIZZATORE.left(6)})
        if (!codice.isEmpty()) letturaCoppia_.LEGGI(codice, ambiti);
}

// The modules are checked before the entries, so a changed module is reported as such rather than
// as a changed point.
bool ControlloreEditor::ancoraComeLetti() {
    // The modules first: a module changed since the pick is named as such.
    if (!letturaCoppia_.ANCORA_COME_LETTI(vista_->finestra())) {
        // Nothing is written; the lists, which showed the pair's modules as they were read, show
        // them as they are now, for the installer to pick again. The comparator's setter list on
        // show, with the way still chosen, is read again as well.
        rileggiListe();
        if (MODO_SALVATAGGIO == QLatin1String("COMP") && visibile(QStringLiteral("Frame15"))) rileggiImpostatori();
        aggiorna();
        return false;
    }
    return vociNelProgetto();
}

// The project check runs first; if it fails, the modules are not read at all.
bool ControlloreEditor::ancora() { return vista_->ancoraSulProgetto() && ancoraComeLetti(); }

namespace {
// Runs `fatto` when the pick's handler returns, by whichever of its ways.
struct AllaFine {
    std::function<void()> fatto;
    ~AllaFine() { fatto(); }
};
} // namespace

// Only a valid, unblocked, non-heading index is checked against the project. An invalid or blocked
// index still clears the commanded list and the panels and records the pair.
void ControlloreEditor::Combo_COMANDI_Click(int indice) {
    const bool voce = indice >= 0 && indice < PUNTI_TRASMITTENTI.size() && BLOCCO_COMBO_COMANDI != QLatin1String("SI") &&
                      !PUNTI_TRASMITTENTI[indice].intestazione;
    // Nothing of the pair changes for an entry the project no longer gives as the list shows it
    // (a copy: a refusal builds the list anew).
    if (voce && !voceNelProgetto(false, VocePunto(PUNTI_TRASMITTENTI[indice]))) return;
    const AllaFine coppia{[this] { registraCoppia(); }};
    LISTA_COMANDATI.clear();
    AZZERA_PANNELLI();
    if (indice < 0 || indice >= PUNTI_TRASMITTENTI.size() || BLOCCO_COMBO_COMANDI == QLatin1String("SI")) {
        aggiorna();
        return;
    }
    if (PUNTI_TRASMITTENTI[indice].intestazione) {
        sceltaComandi = -1;
        aggiorna();
        return;
    }
    // The identifier joins module code and point number with a slash: for example a code "0A1B2A"
    // with point "3" gives "0A1B2A/3", shown in Label26(0).
    sceltaComandi = indice;
    voceComando_ = PUNTI_TRASMITTENTI[indice];
    List1.clear();
    List2.clear();
    ULTIMA_SCELTA = QStringLiteral("P_DI_COM");
    NOME_TRASMITTENTE = PUNTI_TRASMITTENTI[indice].testo;
    scrivi(QStringLiteral("Label6"), NOME_TRASMITTENTE + TESTOL[110]);
    const CatalogoPunti& c = PUNTI_TRASMITTENTI;
    ID_TRASMITTENTE = c(0, indice);
    DESCRIZIONE_TRASMITTENTE = c(1, indice);
    LINK_IN_TX = c(2, indice);
    TIPOLOGIA_TRASMITTENTE = c(4, indice);
    CLASSE_TRASMITTENTE = c(5, indice);
    CODICE_TRASMITTENTE = c(6, indice);
    LINK_IDENTIFICATIVO_TX = CODICE_TRASMITTENTE + QLatin1Char('/') + LINK_IN_TX;
    scrivi(QStringLiteral("Label26(0)"), LINK_IDENTIFICATIVO_TX);
    nascondi(QStringLiteral("Frame2"));
    // Three classes of command: a "VGW" waits for a channel choice, a "GESTURE" shows the gesture
    // frame and reads its links only when SCELTA_DA_LISTA is not -1, and any other class reads its
    // links and judges the pair at once.
    if (CLASSE_TRASMITTENTE == QLatin1String("VGW")) {
        // No way is chosen until a channel is: the way of the pair before is not this link's.
        LINK_DA_CONFERMARE = QStringLiteral("NO");
        mostra(QStringLiteral("Frame2"));
        scrivi(QStringLiteral("Label12"), TESTOL[260]);
        CARICA_CANALI_VGW2();
    } else if (CLASSE_TRASMITTENTE != QLatin1String("GESTURE")) {
        LEGGI_COLLEGAMENTI(LINK_IDENTIFICATIVO_TX);
        MOSTRA_MODI_COMANDO();
    } else {
        mostra(QStringLiteral("Frame_gestur"));
        if (SCELTA_DA_LISTA != -1) {
            GESTO_SCELTO.clear();
            LEGGI_COLLEGAMENTI_GESTURE(LINK_IDENTIFICATIVO_TX);
            MOSTRA_MODI_COMANDO();
        }
    }
    // SCELTA_DA_LISTA is set back to 0 on every pick that reaches this line, so a gesture module
    // picked later reads its links unless something sets -1 first.
    SCELTA_DA_LISTA = 0;
    aggiorna();
}

void ControlloreEditor::Combo_UTILIZZATORI_Click(int indice) {
    // Only a valid index is checked against the project; an index out of range just clears the
    // user side's lists and labels.
    if (indice >= 0 && indice < PUNTI_UTILIZZATORI.size() && !voceNelProgetto(true, VocePunto(PUNTI_UTILIZZATORI[indice]))) return;
    const AllaFine coppia{[this] { registraCoppia(); }};
    nascondi(QStringLiteral("List1"));
    nascondi(QStringLiteral("List2"));
    LISTA_COMANDANTI.clear();
    GESTO_SCELTO.clear();
    scrivi(QStringLiteral("Label26(1)"), {});
    TIPO_MODULO_SCELTO.clear();
    if (indice < 0 || indice >= PUNTI_UTILIZZATORI.size()) {
        aggiorna();
        return;
    }
    sceltaUtilizzatori = indice;
    voceUtilizzatore_ = PUNTI_UTILIZZATORI[indice];
    AZZERA_PANNELLI();
    ULTIMA_SCELTA = QStringLiteral("P_DI_UTILIZ");
    LINK_NOME_VOCALE = PUNTI_UTILIZZATORI[indice].testo;
    const CatalogoPunti& c = PUNTI_UTILIZZATORI;
    ID_UTILIZZATORE = c(0, indice);
    DESCRIZIONE_UTILIZZATORE = c(1, indice);
    LINK_OUT_RX = c(2, indice);
    TIPOLOGIA_UTILIZZATORE = c(3, indice);
    tipoUtilizzatoreProprio_ = TIPOLOGIA_UTILIZZATORE;
    utilizzatoreDelTipo_ = ID_UTILIZZATORE;
    CODICE_UTILIZZATORE = c(6, indice);
    // The receiving module is this window's own: its lists, rules and save take its code and
    // type from here, and the shared module code and type, which an editor open beside may hold,
    // are left alone.
    TIPO_MODULO_SCELTO = CODICE_UTILIZZATORE.mid(4, 2);
    LINK_IDENTIFICATIVO_RX = CODICE_UTILIZZATORE + QLatin1Char('/') + LINK_OUT_RX;
    scrivi(QStringLiteral("Label18"), TESTOL[101]);

    const bool tipo2B = TIPO_MODULO_SCELTO == QLatin1String("2B");
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("RELE_RISERVATO") && tipo2B) {
        platform::MsgBox(QStringLiteral("RISERVATO PER VISUALIZZAZIONE t°  IMPOSTATA"), platform::vbOKOnly, TESTOL[117]);
        // The output takes no link: the way chosen for the pair before must not be saved to it.
        LINK_DA_CONFERMARE = QStringLiteral("NO");
        PARTE_MANCANTE = QStringLiteral("UTILIZZATORE");
        aggiorna();
        return;
    }
    // The special setter on a "2B" module is addressed at point 49, and the label names the
    // channel instead of the point.
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("IMPOSTATORE_SPECIALE") && tipo2B) {
        LINK_IDENTIFICATIVO_RX = CODICE_UTILIZZATORE + QStringLiteral("/49");
        scrivi(QStringLiteral("Label26(1)"), CODICE_UTILIZZATORE + QStringLiteral(" comanda canale ") + LINK_OUT_RX);
    } else {
        scrivi(QStringLiteral("Label26(1)"), LINK_IDENTIFICATIVO_RX);
    }

    // Serial, SMS and DMX outputs are picked as a whole module. Their name becomes the kind
    // ("MESSAGGI", "SMS" or "DMX"), their point is 0, and the message list replaces the point;
    // this is why RICARICO_OGGETTI does not pick them again.
    if (unoDi(TIPOLOGIA_UTILIZZATORE, {"OUT_SERIALE", "SMS", "DMX"})) {
        const bool sms = TIPOLOGIA_UTILIZZATORE == QLatin1String("SMS");
        const bool dmx = TIPOLOGIA_UTILIZZATORE == QLatin1String("DMX");
        mostra(QStringLiteral("List1"));
        if (sms) {
            mostra(QStringLiteral("List2"));
            // The 78 spaces place the "OFF" heading over List2, beside the "ON" heading over
            // List1.
            scrivi(QStringLiteral("Label5"), QStringLiteral(" Inviare quando ON") + QString(78, QLatin1Char(' ')) +
                                                 QStringLiteral("Inviare quando OFF  "));
        }
        scrivi(QStringLiteral("Label18"), dmx ? QStringLiteral("SELEZIONA CANALI DMX")
                                              : QStringLiteral("SELEZIONA I MESSAGGI DA COMANDARE"));
        LINK_NOME_VOCALE = TIPOLOGIA_UTILIZZATORE = sms ? QStringLiteral("SMS") : dmx ? QStringLiteral("DMX")
                                                                                   : QStringLiteral("MESSAGGI");
        AZZERA_PANNELLI();
        ELENCO_MESSAGGI(CODICE_UTILIZZATORE, TIPO_MODULO_SCELTO);
        // These outputs have no point row of their own: never the previous point's generation
        // or virtual mark.
        store::GENERAZIONE_PUNTO.clear();
        store::USC_PUNTO.clear();
        LINK_OUT_RX = QStringLiteral("0");
        LINK_IDENTIFICATIVO_RX = CODICE_UTILIZZATORE + QStringLiteral("/0");
        scrivi(QStringLiteral("Label26(1)"), LINK_IDENTIFICATIVO_RX);
        MOSTRA_MODI_COMANDO();
        aggiorna();
        return;
    }

    store::LEGGI_RIGA_ID(numero(ID_UTILIZZATORE));
    LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
    // The count is the first cell of the commanders table, or "0" when the table or its first row
    // is empty.
    const QString conta = COMANDANTI_UTILIZZATORE.empty() || COMANDANTI_UTILIZZATORE[0].empty()
                              ? QStringLiteral("0")
                              : COMANDANTI_UTILIZZATORE[0][0];
    scrivi(QStringLiteral("Label5"), QStringLiteral(" E' comandato da   ") + conta + QStringLiteral("  punti  "));
    scrivi(QStringLiteral("Label7"), {});
    const double uscita = numero(LINK_OUT_RX);
    // Only outputs 1 to 8 that have at least one commander get the event note and the ON/OFF
    // column heading.
    if (numero(conta) > 0 && uscita >= 1 && uscita <= 8) {
        scrivi(QStringLiteral("Label5"), testo(QStringLiteral("Label5")) +
                                             QStringLiteral("(per ogni punto è indicato se genera eventi)"));
        scrivi(QStringLiteral("Label7"), QStringLiteral("->ON    ->OFF"));
    }
    if (check11) {
        // The ladder view is shown instead of the ways.
        vista_->analisiConnessioni();
        // The ways are not offered: the way chosen for the pair before is not this link's.
        LINK_DA_CONFERMARE = QStringLiteral("NO");
        aggiorna();
        return;
    }
    MOSTRA_MODI_COMANDO();
    aggiorna();
}

// Keeps the side picked last and drops the other: after a user pick the command goes, after a
// command pick the user goes. The link panels are then reset.
void ControlloreEditor::rifiutaCoppia() {
    if (ULTIMA_SCELTA == QLatin1String("P_DI_UTILIZ")) {
        NOME_TRASMITTENTE.clear();
        sceltaComandi = -1;
        scrivi(QStringLiteral("Label9"), {});
        LISTA_COMANDATI.clear();
        scrivi(QStringLiteral("Label6"), {});
    } else if (ULTIMA_SCELTA == QLatin1String("P_DI_COM")) {
        LINK_NOME_VOCALE.clear();
        sceltaUtilizzatori = -1;
        for (const char* n : {"Label9", "Label5", "Label7"}) scrivi(QLatin1String(n), {});
        LISTA_COMANDANTI.clear();
    }
    REIMPOSTA_PANNELLI_LINK();
}

// Judges the picked pair and, when it may be linked, offers its ways. Each early return leaves the
// way panels empty; a missing side is named in PARTE_MANCANTE and its code and description
// cleared.
void ControlloreEditor::MOSTRA_MODI_COMANDO() {
    tagPannelli = {};
    check9 = false;
    if (LINK_IDENTIFICATIVO_TX.isEmpty()) return;
    if (LINK_NOME_VOCALE.isEmpty()) {
        PARTE_MANCANTE = QStringLiteral("UTILIZZATORE");
        CODICE_UTILIZZATORE.clear();
        DESCRIZIONE_UTILIZZATORE.clear();
        return;
    }
    if (NOME_TRASMITTENTE.isEmpty()) {
        PARTE_MANCANTE = QStringLiteral("COMANDO");
        CODICE_TRASMITTENTE.clear();
        DESCRIZIONE_TRASMITTENTE.clear();
        return;
    }
    if (DESCRIZIONE_TRASMITTENTE.isEmpty() && DESCRIZIONE_UTILIZZATORE.isEmpty()) return;

    // A synchroniser pair judged before replaced the input's own command: any pair is judged
    // with the input as it is.
    if (!sincronizzatoreId_.isEmpty()) {
        if (sincronizzatoreId_ == ID_TRASMITTENTE && DESCRIZIONE_TRASMITTENTE == QLatin1String("SINCRONIZZATORE")) {
            CODICE_TRASMITTENTE = sincronizzatore_[0];
            LINK_IN_TX = sincronizzatore_[1];
            DESCRIZIONE_TRASMITTENTE = sincronizzatore_[2];
            LINK_IDENTIFICATIVO_TX = sincronizzatore_[3];
            scrivi(QStringLiteral("Label26(0)"), LINK_IDENTIFICATIVO_TX);
        }
        sincronizzatoreId_.clear();
    }

    // A command that is the output's own is refused. For example "Variatore_Sala" commanding an
    // output described "Sala " matches, because characters from the eleventh on, plus a space,
    // equal the output's description.
    const bool propriaUscita =
        DESCRIZIONE_TRASMITTENTE == TESTOL[123] + DESCRIZIONE_UTILIZZATORE ||
        (DESCRIZIONE_TRASMITTENTE.left(10) == QLatin1String("Variatore_") &&
         DESCRIZIONE_TRASMITTENTE.mid(10) + QLatin1Char(' ') == DESCRIZIONE_UTILIZZATORE);
    const bool regolatoreProprio =
        TIPOLOGIA_UTILIZZATORE == QLatin1String("REGOLATORE") && CODICE_TRASMITTENTE == CODICE_UTILIZZATORE;
    if (propriaUscita || regolatoreProprio) {
        if (regolatoreProprio) {
            LINK_NOME_VOCALE.clear();
            sceltaUtilizzatori = -1;
            scrivi(QStringLiteral("Label9"), {});
        }
        rifiutaCoppia();
        return;
    }

    // A "SYNCRO" command on a "RELEV" output is replaced by point 25 of the first module that
    // output commands. The original is kept in sincronizzatore_ so the next judgment can restore
    // it.
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("RELEV") && NOME_TRASMITTENTE == QLatin1String("SYNCRO")) {
        LEGGI_I_COMANDATI(CODICE_UTILIZZATORE + QLatin1Char('/') + LINK_OUT_RX);
        const QString primo = COMANDATI_COMANDANTI.size() > 1 && COMANDATI_COMANDANTI[1].size() > 1
                                  ? COMANDATI_COMANDANTI[1][1]
                                  : QString();
        if (primo.isEmpty()) {
            // Without a module that this output commands the link would name no module at all.
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SINCRONIZZATORE), platform::vbOKOnly, TESTOL[117]);
            rifiutaCoppia();
            return;
        }
        sincronizzatore_ = {CODICE_TRASMITTENTE, LINK_IN_TX, DESCRIZIONE_TRASMITTENTE, LINK_IDENTIFICATIVO_TX};
        sincronizzatoreId_ = ID_TRASMITTENTE;
        CODICE_TRASMITTENTE = primo.left(6);
        DESCRIZIONE_TRASMITTENTE = QStringLiteral("SINCRONIZZATORE");
        LINK_IN_TX = QStringLiteral("25");
        LINK_IDENTIFICATIVO_TX = CODICE_TRASMITTENTE + QStringLiteral("/25");
        scrivi(QStringLiteral("Label26(0)"), LINK_IDENTIFICATIVO_TX);
    }

    REIMPOSTA_PANNELLI_LINK();
    // With both descriptions present only the way is still missing.
    if (!DESCRIZIONE_TRASMITTENTE.isEmpty() && !DESCRIZIONE_UTILIZZATORE.isEmpty()) PARTE_MANCANTE = QStringLiteral("MODO");
    const bool uscitaMessaggi = unoDi(LINK_NOME_VOCALE, {"MESSAGGI", "DMX"});
    const bool scelta = sceltaUtilizzatori >= 0 && !LINK_NOME_VOCALE.isEmpty();
    // The ways are offered only for a message output or a picked user, and only with a command
    // name; a single space counts as no name.
    if (!(uscitaMessaggi || scelta) || NOME_TRASMITTENTE.isEmpty() || NOME_TRASMITTENTE == QLatin1String(" ")) return;

    const QString& t = TIPO_MODULO_SCELTO;
    // Types "68" and "69" are dimmers on any output; "67" and "65" only on output 1. Every other
    // pair gets the ordinary way list.
    const bool variatore = unoDi(t, {"68", "69"}) || (unoDi(t, {"67", "65"}) && LINK_OUT_RX == QLatin1String("1"));
    if (!variatore) {
        mostra(QStringLiteral("Frame4"));
        CARICA_OPZIONI_COMANDO();
        if (CLASSE_TRASMITTENTE == QLatin1String("GESTURE")) mostra(QStringLiteral("Frame_gestur"));
        return;
    }
    mostraVariatori();
}

// Offers the dimmer choices Option3(0) to Option3(4), captions indexed the same way. A switching
// command gets choices 0 to 3, a value command gets only 3 and 4.
void ControlloreEditor::mostraVariatori() {
    // The dimmer ways are asked anew: the kind an earlier dimmer way gave the output goes.
    if (utilizzatoreDelTipo_ == ID_UTILIZZATORE && !tipoUtilizzatoreProprio_.isEmpty())
        TIPOLOGIA_UTILIZZATORE = tipoUtilizzatoreProprio_;
    nascondi(QStringLiteral("Frame4"));
    mostra(QStringLiteral("Frame3"));
    scrivi(QStringLiteral("Label19"), QStringLiteral("Seleziona come vuoi comandare      ") + DESCRIZIONE_UTILIZZATORE);
    didascalieVariatore = {};
    for (const char* n : {"Shape3", "Shape6"}) nascondi(QLatin1String(n));
    for (int i = 0; i < 5; ++i) nascondi(QStringLiteral("Option3(%1)").arg(i));
    if (!comandoConValore(TIPOLOGIA_TRASMITTENTE)) {
        didascalieVariatore[0] = QStringLiteral("Dimmera ad un valore specificasto e/o spegni ");
        didascalieVariatore[1] = QStringLiteral("Dimmera provvisoriamente ad un valore specificasto e torna come era");
        didascalieVariatore[2] = QStringLiteral("Dimmera al valore memorizzato o spegni");
        didascalieVariatore[3] = QStringLiteral("Comanda variatore interno");
        for (int i = 0; i < 4; ++i) mostra(QStringLiteral("Option3(%1)").arg(i));
        mostra(QStringLiteral("Shape3"));
        mostra(QStringLiteral("Shape6"));
    } else {
        didascalieVariatore[3] = QStringLiteral("Assumi il valore del comando ");
        didascalieVariatore[4] = QStringLiteral("Assumi il valore del comando (non memorizza)");
        mostra(QStringLiteral("Option3(3)"));
        mostra(QStringLiteral("Option3(4)"));
        mostra(QStringLiteral("Shape6"));
    }
    LEGGI_ASSOCIAZIONE();
    if (ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA")) {
        // The stored letter "A" to "E" selects choice 0 to 4; for example "C" selects 2. The
        // emptiness test is needed because an empty needle gives index 0 in Qt.
        const int k = QStringLiteral("ABCDE").indexOf(LETTERA_VARIATORE(LINK_MODO));
        if (k >= 0 && !LETTERA_VARIATORE(LINK_MODO).isEmpty()) variatoreSelezionato = k;
    }
}

void ControlloreEditor::CARICA_OPZIONI_COMANDO() {
    // The command kind a previous way changed is restored first, so the options below are judged
    // with the point's own kind.
    ripristinaTipoComando();
    scrivi(QStringLiteral("Label9"), {});
    CONDIZIONI_SE_ATTIVE = 0;
    opzioni = {};
    evidenziata = {};
    AZZERA_DATI_LINK();
    LEGGI_ASSOCIAZIONE();
    if (ESITO_LEGGI_LINK == QLatin1String("ESISTE_GIA")) {
        // A comparator's level setter is in its second row: the first row's notee is the
        // measuring point itself.
        CARICA_IMPOSTATORE_COMPARATORE();
        const QString& t = TIPO_MODULO_SCELTO;
        if (t == QLatin1String("1E")) ELENCO_MESSAGGI_SCELTI_1E(CODICE_UTILIZZATORE);
        if (t == QLatin1String("2E")) ELENCO_MESSAGGI_SCELTI_2E(CODICE_UTILIZZATORE);
        if (t == QLatin1String("3E")) ELENCO_MESSAGGI_SCELTI_3E(CODICE_UTILIZZATORE);
        if (t == QLatin1String("04")) ELENCO_MESSAGGI_SCELTI_DMX(CODICE_UTILIZZATORE);
        // A message stored beyond what the module gets was never programmed: the installer is
        // told now, not only when a save refuses it.
        if (const auto avviso = MESSAGGI_NON_TRASMESSI(t, LINK_DATO13, LINK_MODO, List1))
            platform::MsgBox(avviso->testo, platform::vbOKOnly, avviso->titolo);
    }
    // The stored way is highlighted only when its number lies between 1 and 9.
    const int memorizzata = NUMERO_VIA(LINK_MODO);
    if (memorizzata >= 1 && memorizzata <= 9) evidenziata[static_cast<size_t>(memorizzata)] = true;
    // Gesture modules (type "2A" or "3A") show no ways until a gesture is chosen; only a prompt is
    // laid out.
    const QString tipoComando = LINK_IDENTIFICATIVO_TX.mid(4, 2);
    if (unoDi(tipoComando, {"2A", "3A"}) && GESTO_SCELTO.isEmpty()) {
        disposizione = DisposizioneOpzioni{};
        disposizione.label27_0 = true;
        disposizione.label27_0Alto = 2000;
        disposizione.label27_0Testo = QStringLiteral("Selezionare un gesto nella grafica a sinistra        ");
        return;
    }
    IMPOSTA_OPZIONI(opzioni);
    disposizione = linkeditor::MOSTRA_OPZIONI(opzioni, shell::PERCENTUALE_LARGHEZZA);
    // The receiving point's own scale: the window keeps it, whatever scale another window sets
    // for its own reading meanwhile.
    modoTempi = store::GENERAZIONE_PUNTO == QLatin1String("NUO") ? QStringLiteral("ESTESO") : QStringLiteral("NORMALE");
    // The three extended time boxes Text4(0) to Text4(2) are shown only with the extended scale.
    vista_->impostaScalaTempi(modoTempi);
    for (int r = 0; r < 3; ++r) {
        const QString n = QStringLiteral("Text4(%1)").arg(r);
        if (modoTempi == QLatin1String("ESTESO"))
            mostra(n);
        else
            nascondi(n);
    }
}

// --- panels and resets ---------------------------------------------------------------------

void ControlloreEditor::AZZERA_PANNELLI() {
    // The frames listed cover every way panel; Frame4, the way list itself, is not among them.
    for (const char* n : {"Frame3", "Frame6", "Frame8", "Frame9", "Frame15", "Frame17", "Frame16", "Frame19",
                          "Frame_eventi", "Frame_condizioni", "Frame_lampeggio", "Frame_gestur"})
        nascondi(QLatin1String(n));
    scrivi(QStringLiteral("Label9"), {});
    disposizione = DisposizioneOpzioni{};
    viaSelezionata = 0;
    evidenziata = {};
    etichetta(QStringLiteral("Label1A"), kNessunLampeggio, false);
    etichetta(QStringLiteral("Label1B"), kNessunaCondizione, false);
    etichetta(QStringLiteral("Label1C"), kEventoNonGenerato, false);
    // Option3(4) keeps its state.
    if (variatoreSelezionato >= 0 && variatoreSelezionato <= 3) variatoreSelezionato = -1;
}

// Goes back to "no way chosen": no unsaved mark, no save mode, no setter, every timer reloadable,
// and no dimmer letter or code.
void ControlloreEditor::REIMPOSTA_PANNELLI_LINK() {
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    TIPO_OPZIONE_LINK = 0;
    MODO_SALVATAGGIO.clear();
    LINK_NOTEE_LETTO.clear();
    LINK_NOTEE.clear();
    ricaricabile = {true, true, true};
    AZZERA_PANNELLI();
    MODO_VARIATORE.clear();
    CODICE_VARIATORE.clear();
}

void ControlloreEditor::SEGNA_LINK_DA_CONFERMARE() { LINK_DA_CONFERMARE = QStringLiteral("SI"); }

// Puts every field of the link back to a new link's values before a stored link is read into them.
void ControlloreEditor::AZZERA_DATI_LINK() {
    // The read copies too: the programming string of some receivers carries the times as read,
    // and a new link has read none.
    for (QString* t : {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1,
                       &LINK_TEMPO_ASP2, &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO,
                       &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO})
        *t = QStringLiteral("0");
    LINK_NOTEE_LETTO.clear();
    LINK_NOTEE.clear();
    LINK_OPZIONE = QStringLiteral(" ");
    LINK_MODO = QString::fromLatin1(MODO_AZZERATO);
    LINK_SETTIMANA = QStringLiteral("00000000");
    LINK_ON = LINK_OFF = QStringLiteral("0");
    // Eight zeros: NORMALIZZA_SOLO_SE reads an eight-character field as 24 by appending sixteen
    // "0", so no output has a condition.
    LINK_SOLO_SE = QStringLiteral("00000000");
    LINK_GIORNO = QStringLiteral("000");
    for (QString* t : {&LINK_ORA, &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU}) t->clear();
    LINK_MODO_COL = QStringLiteral("0");
    for (QString* t : {&LINK_VACC, &LINK_VSPE, &LINK_VPART, &LINK_SPEC_9, &LINK_SPEC_10}) t->clear();
    // Nothing of the previous link may leak into a new one; a gesture key's choice is made
    // before this reset and stays.
    LINK_DATO13.clear();
    LINK_MINUTO.clear();
    // A gesture's selection is kept, since for a gesture command it is chosen before this reset
    // runs.
    if (CLASSE_TRASMITTENTE != QLatin1String("GESTURE")) LINK_SELEZIONE.clear();
    const CanaleRgb base{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("229"),
                         QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("00000000"), QStringLiteral("00000000"), QStringLiteral("0")};
    // All three colour channels start from the same copy of the base values.
    CANALE_RGB_1 = CANALE_RGB_2 = CANALE_RGB_3 = base;

    // BLOCCO_TEMPI stays true only while the check boxes and summary labels are reset, and is
    // false again before the view's times are cleared.
    BLOCCO_TEMPI = true;
    ricaricabile = {true, true, true};
    check5 = check6 = false;
    tagPannelli = {};
    etichetta(QStringLiteral("Label1A"), kNessunLampeggio, false);
    etichetta(QStringLiteral("Label1B"), kNessunaCondizione, false);
    etichetta(QStringLiteral("Label1C"), kEventoNonGenerato, false);
    check9 = false;
    BLOCCO_TEMPI = false;
    vista_->azzeraTempi();
    text12 = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2"),
              QStringLiteral("251"), QStringLiteral("30"), QStringLiteral("0")};
    // Time labels 0 to 5 take texts 475 to 480, and label 6 is left empty.
    for (int k = 0; k < 6; ++k) label41[static_cast<size_t>(k)] = TESTOL[475 + k];
    label41[6].clear();
}

// Rebuilds the panels' state from the stored link when the same way is chosen again; message
// outputs have no such panels.
void ControlloreEditor::MOSTRA_PANNELLI_MODO() {
    if (LINK_NOME_VOCALE == QLatin1String("MESSAGGI")) return;
    if (CONDIZIONI_ATTIVE(LINK_MODO)) CONDIZIONI_SE_ATTIVE = -1;
    rossi_.remove(QStringLiteral("Label1A"));
    // Any condition field whose numeric value is not zero turns Label1B red with the "conditions
    // present" text.
    if (numero(LINK_SOLO_SE) != 0)
        etichetta(QStringLiteral("Label1B"), QStringLiteral("Ci sono condizioni per eseguire il comando"), true);
    check5 = EVENTO_SU_OFF(LINK_MODO);
    check6 = EVENTO_SU_ON(LINK_MODO);
    if (EVENTI_PRESENTI(LINK_MODO))
        etichetta(QStringLiteral("Label1C"), QStringLiteral("Genera un evento se cambia stato"), true);
    const bool r7 = TEMPO_RICARICABILE(LINK_MODO);
    ricaricabile = {r7, r7, r7};
    LINK_OFF = LINK_OFF_LETTO;
    LINK_ON = LINK_ON_LETTO;
    const bool spia = TIPOLOGIA_UTILIZZATORE == QLatin1String("SPIA");
    // An empty generation means an older point: blinking is the first character of LINK_SETTIMANA.
    // A "NUO" point blinks unless its four step values are all 0 or all 255.
    if (store::GENERAZIONE_PUNTO.isEmpty()) {
        if (LINK_SETTIMANA.left(1) == QLatin1String("1")) {
            etichetta(QStringLiteral("Label1A"), QStringLiteral("Con lampeggio"), true);
            check9 = true;
        }
        vista_->mostraTempi(spia);
    } else if (store::GENERAZIONE_PUNTO == QLatin1String("NUO")) {
        const std::array<double, 4> b{numero(LINK_STGIU), numero(LINK_STSU), numero(LINK_TGIU), numero(LINK_TSU)};
        const bool zero = b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0;
        const bool pieni = b[0] == 255 && b[1] == 255 && b[2] == 255 && b[3] == 255;
        // The blink panel works its state out of the stored steps when it closes.
        if (!zero && !pieni && (spia || TIPOLOGIA_UTILIZZATORE == QLatin1String("RELE")))
            etichetta(QStringLiteral("Label1A"), QStringLiteral("Con lampeggio"), true);
        vista_->mostraTempi(false);
        // For a "NUO" point that is not virtual, each of the three timers is reloadable when its
        // character of LINK_SETTIMANA is "1": for example "10100000" gives {true, false, true}.
        if (!unoDi(TIPOLOGIA_UTILIZZATORE, {"I_VIRT", "V_VIRT_INTERNO"}))
            for (int k = 0; k < 3; ++k) ricaricabile[static_cast<size_t>(k)] = LINK_SETTIMANA.mid(k, 1) == QLatin1String("1");
    }
    // Virtual outputs show their stored hour and times as read in the seven time boxes.
    if (unoDi(TIPOLOGIA_UTILIZZATORE, {"I_VIRT", "V_VIRT_INTERNO", "V_VIRT_INTERNO_SEMPLICE"})) {
        text12 = {LINK_ORA, LINK_TEMPO_ON1_LETTO, LINK_TEMPO_ON2_LETTO, LINK_TEMPO_OFF1_LETTO,
                  LINK_TEMPO_OFF2_LETTO, LINK_TEMPO_ASP1_LETTO, LINK_TEMPO_ASP2_LETTO};
        for (int k = 0; k < 6; ++k) label41[static_cast<size_t>(k)] = TESTOL[475 + k];
        label41[6].clear();
    }
    text9 = {LINK_VACC, LINK_VSPE};
}

// --- ways ----------------------------------------------------------------------------------

void ControlloreEditor::applicaFamiglia(int n) {
    const ImpostazioneVia v = VIA_DELLA_FAMIGLIA(FAMIGLIA_OPZIONI, n, TIPOLOGIA_UTILIZZATORE);
    if (!v.famigliaNota) return;
    if (!v.on.isNull()) LINK_ON = v.on;
    if (!v.off.isNull()) LINK_OFF = v.off;
    MODO_SALVATAGGIO = v.salvataggio;
    if (!v.settimana.isEmpty()) LINK_SETTIMANA = v.settimana;
    if (v.soloAccende) SOLO_ACCENDE = QStringLiteral("SI");
    if (v.soloSpegne) SOLO_SPEGNE = QStringLiteral("SI");
    if (v.passoPasso) PASSO_PASSO = QStringLiteral("1");
    if (v.invertito) INVERTITO = QStringLiteral("1");
    if (v.settaVariatore) SETTA_VARIATORE = QStringLiteral("SI");
    if (v.comandoAnalogico) COMANDO_ANALOGICO = -1;
    if (v.variaColori) VARIA_COLORI = QStringLiteral("SI");
    if (v.regolaLuminosita) REGOLA_LUMINOSITA = -1;
    // The command is turned into an analogue one only for this way. Its own kind and an
    // "id|identifier" key are remembered, so ripristinaTipoComando restores the kind for this very
    // point only.
    if (v.comandoDiventaAnalogico) {
        tipoComandoProprio_ = TIPOLOGIA_TRASMITTENTE;
        comandoReso_ = ID_TRASMITTENTE + QLatin1Char('|') + LINK_IDENTIFICATIVO_TX;
        TIPOLOGIA_TRASMITTENTE = QStringLiteral("A");
    }
    if (!v.modo1.isNull()) LINK_MODO = IMPOSTA_CARATTERE_MODO(LINK_MODO, 1, v.modo1);
}

void ControlloreEditor::ripristinaTipoComando() {
    // Only for the very point the way changed, and only while nothing else chose its kind since.
    if (!tipoComandoProprio_.isNull() && TIPOLOGIA_TRASMITTENTE == QLatin1String("A") &&
        comandoReso_ == ID_TRASMITTENTE + QLatin1Char('|') + LINK_IDENTIFICATIVO_TX)
        TIPOLOGIA_TRASMITTENTE = tipoComandoProprio_;
    // The remembered kind is dropped whether or not it was restored, so it can never apply to a
    // later point.
    tipoComandoProprio_ = QString();
    comandoReso_.clear();
}

void ControlloreEditor::Option1_Click(int n) {
    // The pause below turns the event loop: a second click meanwhile is not a new way.
    if (occupato_ || n < 1 || n > 9) return;
    const Occupato occupato(occupato_);
    ripristinaTipoComando();
    for (QString* f : {&VARIA_COLORI, &INVERTITO, &PASSO_PASSO, &SOLO_SPEGNE, &SOLO_ACCENDE, &SETTA_VARIATORE}) f->clear();
    STESSO_MODO = QStringLiteral("NO");
    COMANDO_ANALOGICO = REGOLA_LUMINOSITA = 0;
    TIPO_OPZIONE_LINK = 0;
    // The panel kind comes from the output: "RGB" gives 3, "DIMMER" and "B_LUCE" give 1,
    // "DIMMER_N" gives 4, anything else 0. CODIFICA_MODO reads it to choose frames.
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("RGB")) TIPO_OPZIONE_LINK = 3;
    if (unoDi(TIPOLOGIA_UTILIZZATORE, {"DIMMER", "B_LUCE"})) TIPO_OPZIONE_LINK = 1;
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("DIMMER_N")) TIPO_OPZIONE_LINK = 4;
    MODO_SALVATAGGIO = QStringLiteral("NORM");
    CARATTERE_MODO = QString::number(n);
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    viaSelezionata = n;
    evidenziata = {};
    evidenziata[static_cast<size_t>(n)] = true;
    // Choosing the stored way again keeps its times and rebuilds its panels from the stored link;
    // any other way starts with the times cleared and LINK_MODO set to "00000000".
    if (NUMERO_VIA(LINK_MODO) == n) STESSO_MODO = QStringLiteral("SI");
    if (LINK_MODO.size() > 8) LINK_MODO = IMPOSTA_CARATTERE_MODO(LINK_MODO, POSIZIONE_CARATTERE_MODO, QLatin1Char('0'));
    aggiorna();
    // The refresh and the pause show the new highlight before the family settings are applied.
    vista_->attendi(400);

    applicaFamiglia(n);
    // Kinds "J" and "b" have fixed on and off values, set after the family and overriding it.
    if (TIPOLOGIA_TRASMITTENTE == QLatin1String("J")) LINK_ON = LINK_OFF = QStringLiteral("129");
    if (TIPOLOGIA_TRASMITTENTE == QLatin1String("b")) {
        LINK_ON = QStringLiteral("9");
        LINK_OFF = QStringLiteral("100");
    }
    const bool stesso = STESSO_MODO == QLatin1String("SI");
    if (!stesso) {
        for (QString* f : {&LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU, &LINK_MODO_COL, &LINK_VACC}) f->clear();
        for (QString* t : {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1,
                           &LINK_TEMPO_ASP2})
            *t = QStringLiteral("0");
    }
    if (LINK_SETTIMANA == QLatin1String("00000011")) text12[0] = QStringLiteral("0");
    if (stesso)
        MOSTRA_PANNELLI_MODO();
    else
        LINK_MODO = QStringLiteral("00000000");
    CODIFICA_MODO();
    SEGNA_LINK_DA_CONFERMARE();
    scrivi(QStringLiteral("Label9"), QStringLiteral("Modalità :  ") + opzioni[static_cast<size_t>(n)].caption);
    if (PASSO_PASSO == QLatin1String("1") && sceltaUtilizzatori >= 0 &&
        PUNTI_UTILIZZATORI[sceltaUtilizzatori].testo == QLatin1String("USA GRUPPO"))
        platform::MsgBox(TESTOL[118], platform::vbOKOnly, TESTOL[117]);
    // For an older-generation "SPIA" with both on times at "0", the second off time is set to
    // "255".
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("SPIA") && store::GENERAZIONE_PUNTO.isEmpty() &&
        LINK_TEMPO_ON1 == QLatin1String("0") && LINK_TEMPO_ON2 == QLatin1String("0"))
        LINK_TEMPO_OFF2 = QStringLiteral("255");
    aggiorna();
}

// An index outside 0 to 4 keeps the previous choice. A switching command maps choice 1 to letter
// "B" and code "002". A value command accepts only 3 or 4, which make the output "DIMMER_N" with
// code "001" or "008". CODIFICA_MODO later writes that code into LINK_GIORNO.
void ControlloreEditor::Option3_MouseUp(int indice) {
    if (indice >= 0 && indice <= 4) variatoreSelezionato = indice;
    static const char* const kLettere[] = {"A", "B", "C", "D", "E"};
    const int s = variatoreSelezionato;
    if (!comandoConValore(TIPOLOGIA_TRASMITTENTE)) {
        static const char* const kCodici[] = {"000", "002", "007", "005", "005"};
        if (s >= 0 && s <= 4) {
            MODO_VARIATORE = QLatin1String(kLettere[s]);
            CODICE_VARIATORE = QLatin1String(kCodici[s]);
            if (s == 3) TIPOLOGIA_UTILIZZATORE = QStringLiteral("V_VIRT_INTERNO_SEMPLICE");
            if (s == 4) TIPOLOGIA_UTILIZZATORE = QStringLiteral("V_VIRT_INTERNO");
        }
    } else if (s == 3 || s == 4) {
        MODO_VARIATORE = QLatin1String(kLettere[s]);
        CODICE_VARIATORE = s == 3 ? QStringLiteral("001") : QStringLiteral("008");
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("DIMMER_N");
    }
    nascondi(QStringLiteral("Frame3"));
    mostra(QStringLiteral("Frame4"));
    CARICA_OPZIONI_COMANDO();
    if (CLASSE_TRASMITTENTE == QLatin1String("GESTURE")) mostra(QStringLiteral("Frame_gestur"));
    aggiorna();
}

// Gateway outputs move the output number into the second on time. For example "FFF223/5" gives 5 +
// 246 = "251", and "FFF023/3" gives "103"; any other module code leaves LINK_TEMPO_ON2 as it was.
void ControlloreEditor::CONVERTI_USCITA_GATEWAY() {
    LINK_TEMPO_ON1 = QStringLiteral("0");
    // The output number moves into the on time and the record's output becomes 1: a second
    // click takes the number again from the point's identifier, never that 1.
    const QString rx = LINK_IDENTIFICATIVO_RX.section(QLatin1Char('/'), 0, 0);
    // The number is read from the identifier when its module part is this output's code, otherwise
    // from LINK_OUT_RX.
    const int uscita = static_cast<int>(numero(
        rx == CODICE_UTILIZZATORE ? LINK_IDENTIFICATIVO_RX.section(QLatin1Char('/'), 1) : LINK_OUT_RX));
    int aggiunta = -1;
    if (CODICE_UTILIZZATORE == QLatin1String("FFF023")) aggiunta = 100;
    if (CODICE_UTILIZZATORE == QLatin1String("FFF123")) aggiunta = 108;
    if (CODICE_UTILIZZATORE == QLatin1String("FFF223")) aggiunta = uscita >= 4 ? 246 : 116;
    if (CODICE_UTILIZZATORE == QLatin1String("FFF323")) aggiunta = 150;
    // A sum above 255 does not fit its byte: the store refuses it when the link is added.
    if (aggiunta >= 0) LINK_TEMPO_ON2 = QString::number(uscita + aggiunta);
    LINK_OUT_RX = QStringLiteral("1");
    SEGNA_LINK_DA_CONFERMARE();
}

// The first source whose datum equals the stored setter, or the setter plus 1000000, is chosen: a
// setter "42" matches datum 42 or 1000042.
void ControlloreEditor::SELEZIONA_PERIFERICA_REGOLAZIONE() {
    if (LINK_NOTEE_LETTO.isEmpty()) return;
    const int v = static_cast<int>(numero(LINK_NOTEE_LETTO));
    for (const VoceLista& e : SORGENTI_COMPARATORE) {
        if (e.dato == v || e.dato == v + 1000000) {
            // The source chosen marks the link unsaved, as the installer's own choice does.
            scrivi(QStringLiteral("Combo2"), e.testo);
            SEGNA_LINK_DA_CONFERMARE();
            return;
        }
    }
}

void ControlloreEditor::Combo2_Click(int indice) {
    // Only in comparator mode, and with an index inside the list, is the source checked against
    // the project and its setter stored; any other click just marks the link unsaved.
    if (MODO_SALVATAGGIO == QLatin1String("COMP") && indice >= 0 && indice < static_cast<int>(SORGENTI_COMPARATORE.size())) {
        // A pick is a read: a copy, since a refusal reads the list again.
        const VoceLista voce = SORGENTI_COMPARATORE[static_cast<size_t>(indice)];
        if (!store::PUNTO_ANCORA_COME_ELENCATO(voce.riga)) {
            impostatoreCambiato(voce.testo);
            return;
        }
        LINK_NOTEE_LETTO = NOTEE_DA_SORGENTE(voce.dato);
    }
    SEGNA_LINK_DA_CONFERMARE();
    aggiorna();
}

// Returns true when no setter is chosen or the chosen one is still as listed. Otherwise the setter
// is cleared and the change reported.
bool ControlloreEditor::impostatoreNelProgetto() {
    const int i = INDICE_SORGENTE(SORGENTI_COMPARATORE, LINK_NOTEE_LETTO);
    if (i < 0 || store::PUNTO_ANCORA_COME_ELENCATO(SORGENTI_COMPARATORE[static_cast<size_t>(i)].riga)) return true;
    const QString testo = SORGENTI_COMPARATORE[static_cast<size_t>(i)].testo;
    LINK_NOTEE_LETTO.clear();
    impostatoreCambiato(testo);
    return false;
}

// The chosen setter survives the reload only when the very same entry is found again; otherwise it
// is cleared.
void ControlloreEditor::rileggiImpostatori() {
    const int prima = INDICE_SORGENTE(SORGENTI_COMPARATORE, LINK_NOTEE_LETTO);
    const std::optional<VoceLista> scelta =
        prima >= 0 ? std::optional<VoceLista>(SORGENTI_COMPARATORE[static_cast<size_t>(prima)]) : std::nullopt;
    ELENCO_ANALOGICI();
    CARICA_CANALI_VGW();
    if (!scelta) return;
    const int ora = INDICE_SORGENTE(SORGENTI_COMPARATORE, LINK_NOTEE_LETTO);
    if (ora < 0 || !(SORGENTI_COMPARATORE[static_cast<size_t>(ora)] == *scelta)) LINK_NOTEE_LETTO.clear();
}

// The lists are reloaded before the message, so they show the current setters while it is on
// screen.
void ControlloreEditor::impostatoreCambiato(const QString& testo) {
    rileggiImpostatori();
    aggiorna();
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(testo.trimmed(), TESTOL[25].simplified()),
                     platform::vbOKOnly, TESTOL[49]);
}

// Shows the panels for the chosen way. A brightness rule, a "VCITOF" gateway, a virtual point, or
// (on older points) colour changes or an analogue command end it early. Later lines override
// earlier ones; for example "SOLO_SPEGNE" hides Frame12 after "RELE" has shown it.
void ControlloreEditor::CODIFICA_MODO() {
    if (REGOLA_LUMINOSITA == -1) {
        LINK_MODO = MODO_REGOLAZIONE_LUCE(LINK_MODO);
        return;
    }
    if (TIPOLOGIA_UTILIZZATORE == QLatin1String("VCITOF")) {
        CONVERTI_USCITA_GATEWAY();
        return;
    }
    if (store::USC_PUNTO == QLatin1String("V")) return;
    const bool nuo = store::GENERAZIONE_PUNTO == QLatin1String("NUO");
    if (!nuo) {
        if (VARIA_COLORI == QLatin1String("SI")) return;
        if (COMANDO_ANALOGICO == -1) {
            for (const char* f : {"Frame11", "Frame5", "Frame9"}) mostra(QLatin1String(f));
            return;
        }
    }
    // Modules of type "0B" and "NUO" points blink through the blink panel's button, the others
    // through the check box.
    if (TIPO_MODULO_SCELTO == QLatin1String("0B") || nuo) {
        mostra(QStringLiteral("Command_lampeggia"));
        nascondi(QStringLiteral("Check9"));
    } else {
        nascondi(QStringLiteral("Command_lampeggia"));
        mostra(QStringLiteral("Check9"));
    }
    for (const char* f : {"Frame9", "Frame1", "Frame7", "Frame10", "Frame_TIMER"}) mostra(QLatin1String(f));
    for (const char* f : {"Frame11", "Frame12", "Frame5", "Frame8", "Label29", "Text9(1)"}) nascondi(QLatin1String(f));
    if (TIPO_OPZIONE_LINK == 1 || TIPO_OPZIONE_LINK == 3) {
        for (const char* f : {"Frame16", "Frame11", "Frame5"}) mostra(QLatin1String(f));
    } else if (TIPO_OPZIONE_LINK == 4) {
        if (MODO_VARIATORE == QLatin1String("A")) mostra(QStringLiteral("Frame19"));
        if (MODO_VARIATORE == QLatin1String("B")) {
            for (const char* f : {"Frame1", "Frame7", "Frame10"}) nascondi(QLatin1String(f));
            for (const char* f : {"Frame19", "Label29", "Text9(1)"}) mostra(QLatin1String(f));
        }
    }
    const QString& k = TIPOLOGIA_UTILIZZATORE;
    if (k == QLatin1String("SPIA") && numero(LINK_OUT_RX) < 7) mostra(QStringLiteral("Frame12"));
    if (k == QLatin1String("RELE")) mostra(QStringLiteral("Frame12"));
    if (SOLO_SPEGNE == QLatin1String("SI")) nascondi(QStringLiteral("Frame12"));
    if (unoDi(k, {"RELE", "RELEV", "RELEFn"})) mostra(QStringLiteral("Frame5"));
    if (unoDi(k, {"RELE", "RELEV", "RELEF", "RELEFn", "I_VIRT"})) mostra(QStringLiteral("Frame11"));
    if (SOLO_SPEGNE == QLatin1String("SI")) {
        nascondi(QStringLiteral("Frame1"));
        nascondi(QStringLiteral("Frame7"));
    }
    if (SOLO_ACCENDE == QLatin1String("SI")) nascondi(QStringLiteral("Frame10"));
    if (unoDi(k, {"FLAG", "RELEF", "RELEFn", "INDICATORE"}))
        for (const char* f : {"Frame1", "Frame7", "Frame10"}) nascondi(QLatin1String(f));
    if (unoDi(k, {"MESSAGGI", "SMS", "IR", "LIMITE"})) nascondi(QStringLiteral("Frame9"));
    if (k == QLatin1String("SPIA"))
        for (const char* f : {"Frame_TIMER", "Frame5", "Frame11"}) nascondi(QLatin1String(f));
    if (COMANDO_ANALOGICO == -1)
        for (const char* f : {"Frame1", "Frame7", "Frame10"}) nascondi(QLatin1String(f));

    // The save mode picks the extra panel and the fixed day code written to LINK_GIORNO.
    const QString& m = MODO_SALVATAGGIO;
    if (unoDi(m, {"ANALgen", "ANALscala"})) {
        for (const char* f : {"Frame15", "Frame_gestur", "Frame_eventi"}) nascondi(QLatin1String(f));
        mostra(QStringLiteral("Frame17"));
        vista_->impostaUnitaDaIngresso();
        LINK_GIORNO = QString::fromLatin1(GIORNO_SOGLIE);
    } else if (m == QLatin1String("COMP")) {
        for (const char* f : {"Frame17", "Frame_gestur", "Frame_eventi"}) nascondi(QLatin1String(f));
        scrivi(QStringLiteral("Label11"), TESTOL[458]);
        mostra(QStringLiteral("Frame15"));
        ELENCO_ANALOGICI();
        CARICA_CANALI_VGW();
        SELEZIONA_PERIFERICA_REGOLAZIONE();
        LINK_GIORNO = QString::fromLatin1(GIORNO_COMPARATORE);
    } else if (m == QLatin1String("STIMOLO_IMPOSTAZIONE")) {
        for (const char* f : {"Frame17", "Frame_eventi", "Slider6", "Text22", "Frame_TIMER", "Frame_gestur"})
            nascondi(QLatin1String(f));
        LINK_GIORNO = QString::fromLatin1(GIORNO_STIMOLO);
    } else if (m == QLatin1String("STIMOLO")) {
        mostra(QStringLiteral("Frame8"));
        for (const char* f : {"Frame17", "Frame_eventi", "Slider6", "Text22", "Frame_TIMER", "Frame_gestur"})
            nascondi(QLatin1String(f));
        vista_->convertiRegolazione();
        LINK_GIORNO = QString::fromLatin1(GIORNO_STIMOLO);
        auto righe = [this](std::initializer_list<int> mostrate, std::initializer_list<int> nascoste) {
            for (int i : mostrate) mostra(QStringLiteral("Riga21(%1)").arg(i));
            for (int i : nascoste) nascondi(QStringLiteral("Riga21(%1)").arg(i));
        };
        // The stimulus rows Riga21(0) to Riga21(5) follow LINK_SETTIMANA. "00000011" shows only
        // row 0 with its own caption; the five codes from "00000100" to "00001000" hide the frame.
        const QString& s = LINK_SETTIMANA;
        if (s == QLatin1String("00000000")) {
            righe({0, 1, 2, 3, 4, 5}, {});
            scrivi(QStringLiteral("Label41(0)"), TESTOL[475]);
        } else if (s == QLatin1String("00000001")) {
            righe({1, 2, 3, 4}, {0, 5});
        } else if (s == QLatin1String("00000010")) {
            righe({1, 2, 3, 5}, {0, 4});
        } else if (s == QLatin1String("00000011")) {
            righe({0}, {1, 2, 3, 4, 5});
            scrivi(QStringLiteral("Label41(0)"), TESTOL[481]);
        } else if (unoDi(s, {"00000100", "00000101", "00000110", "00000111", "00001000"})) {
            nascondi(QStringLiteral("Frame8"));
        } else if (s == QLatin1String("00001001")) {
            nascondi(QStringLiteral("Frame8"));
            mostra(QStringLiteral("Frame17"));
            vista_->impostaUnitaDaIngresso();
        }
    } else {
        for (const char* f : {"Frame15", "Frame17", "Frame_eventi"}) nascondi(QLatin1String(f));
        if (CLASSE_TRASMITTENTE != QLatin1String("GESTURE")) nascondi(QStringLiteral("Frame_gestur"));
        LINK_GIORNO = QString::fromLatin1(GIORNO_ORDINARIO);
    }
    // A dimmer code chosen in Option3_MouseUp replaces whatever day code the save mode wrote.
    if (!CODICE_VARIATORE.isEmpty()) LINK_GIORNO = CODICE_VARIATORE;
}

} // namespace linkeditor
