#pragma once
// The catalogues from which the link editor and the climate window pick the two ends of a link:
// every command point with its event number and kind, every user point with its output number
// and kind. Each is built as data, entry by entry: entry n of a list and the row the window
// reads when entry n is picked are one object, so a list and its rows can never get out of step.
// A window shows a catalogue through a list model (item data under Qt::UserRole).

#include "links/module_lists.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

namespace links {

// Item data a section heading of the command lists carries. A heading is told apart only by its
// mark (VocePunto::intestazione), never by this number: a point's row ID can be 99999 too.
inline constexpr int kDatoIntestazione = 99999;

// One entry of a point list. Columns of a command point: 0 row ID, 1 text, 2 event number,
// 3 tag, 4 kind letter, 5 family, 6 module code, 7 empty. Of a user point: 0 row ID, 1 text,
// 2 output number, 3 kind, 6 module code, the others empty. A heading has empty columns.
struct VocePunto {
    QString testo;
    int dato = 0;  // column 0 as a number; kDatoIntestazione for a heading
    bool intestazione = false;  // a section heading: never chosen, whatever `dato` holds
    std::array<QString, 8> colonne;
    bool operator==(const VocePunto&) const = default;
};

class CatalogoPunti {
public:
    int size() const { return static_cast<int>(voci_.size()); }
    bool empty() const { return voci_.empty(); }
    const std::vector<VocePunto>& voci() const { return voci_; }
    const VocePunto& operator[](int n) const { return voci_.at(static_cast<size_t>(n)); }
    // Column `colonna` of the row of entry `riga`; empty outside the entries built.
    QString operator()(int colonna, int riga) const;
    // The list as the window shows it: texts and item data, in order.
    std::vector<VoceElenco> elenco() const;
    QStringList testi() const;

    void clear() { voci_.clear(); }
    void aggiungi(VocePunto&& voce) { voci_.push_back(std::move(voce)); }
    void aggiungi(const VocePunto& voce) { voci_.push_back(voce); }

private:
    std::vector<VocePunto> voci_;
};

// A row ID as a list's 32-bit item data; 0 when the text is no such number.
int DATO_RIGA(const QString& id);

// The windows that show a command catalogue; each has its own, built by its own calls.
enum class PerFinestra { EditorLink, Clima };

// Everything a build of one side's catalogue reads besides the project's rows, handed to the
// loaders and the fillers as one value: two builds with equal values on an unchanged project
// give the same list. The default value narrows nothing (the climate window's command list).
struct FiltriCatalogo {
    // Empty, or the number of the one module whose points the side lists. The command side
    // applies it to inputs, virtual points and calculation functions whether or not the link
    // editor is open; the user side only while it is open, and as typed (a number shorter or
    // longer than four characters matches no module).
    QString modulo;
    // The link editor is open: the user side's module number and both sides' name filters count.
    bool editorAperto = false;
    // The side's name filters: entries whose text contains `includi` and does not contain
    // `escludi`, letter case ignored; empty lets everything through.
    QString includi;
    QString escludi;
    // False for a build kept whole and narrowed afterwards in memory (CatalogoDaFiltrare).
    bool filtriNome = true;
    // The language the text table was filled in (store::LINGUA): the headings and some entries'
    // texts come from it, so a list kept shows another language's texts once this changes.
    QString lingua;

    // The same build with the name filters left aside.
    FiltriCatalogo interi() const;
    // The name filters narrow this build.
    bool filtraNomi() const { return filtriNome && editorAperto && !(includi.isEmpty() && escludi.isEmpty()); }
    bool operator==(const FiltriCatalogo&) const = default;
};

// The link editor's command list Combo_COMANDI, rebuilt by each of its calls.
extern CatalogoPunti PUNTI_TRASMITTENTI;
// The climate window's Combo_COMANDI, built when that window loads; a rebuild for the link
// editor never touches it.
extern CatalogoPunti PUNTI_TRASMITTENTI_CLIMA;
// The link editor's user list Combo_UTILIZZATORI (no headings, item data 0).
extern CatalogoPunti PUNTI_UTILIZZATORI;

CatalogoPunti& CATALOGO_COMANDI(PerFinestra per);

// The command catalogue, in three calls always made together and in this order, with the same
// filters: the first empties the window's catalogue and lists inputs, virtual points,
// calculation functions and presence events; the second appends gestures, message-module events
// and relay and dimmer events; the third the logic-group events and the one gateway entry.
void CARICA_PUNTI_TRASMITTENTI(const FiltriCatalogo& filtri, PerFinestra per = PerFinestra::EditorLink);
void CARICA_PUNTI_TRASMITTENTI_ESTESI(const FiltriCatalogo& filtri, PerFinestra per = PerFinestra::EditorLink);
void EVENTI_SPECIALI(const FiltriCatalogo& filtri, PerFinestra per = PerFinestra::EditorLink);

// Rebuilds PUNTI_UTILIZZATORI: RGB outputs, dimmers, relays and the other output kinds, then
// one entry per message, SMS and DMX module (whatever the module number). (The editor empties
// its Label5 and Label7.)
void CARICA_PUNTI_UTILIZZATORI(const FiltriCatalogo& filtri);

// The rows of the open project as the catalogues read them, as a value: two equal values mean
// that no row changed in between (every write of this run's connection counts, and every commit
// of another connection to the file). Reading it costs two small queries, so a window may keep a
// catalogue it built and check at each use that it still shows the project.
struct VersioneDati {
    quint64 apertura = 0;  // DB_PROGETTO.Serial(); 0 while no project is open
    qint64 scritture = 0;
    qint64 altreConnessioni = 0;
    bool operator==(const VersioneDati&) const = default;
};
VersioneDati versioneDati();

// The links whose receiving point sends events (character 4 or 5 of modo_ is "1"), by
// receiving point then link ID: row i (1 to store::NUMERO_RECORD) = {identificativoRX,
// modo_col, vacc, empty...} for the first link of each receiving point, empty for its repeats;
// rows 0 and NUMERO_RECORD + 1 empty. With no such link NUMERO_RECORD is 0 and the rows stay
// as they were.
using RigaMittente = std::array<QString, 9>;
extern std::vector<RigaMittente> MITTENTI_EVENTI;
void CERCA_CHI_FA_EVENTI();

} // namespace links
