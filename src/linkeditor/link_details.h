#pragma once
// The link editor's two lists of existing links and its details panel, without widgets: which
// point a click on a listed link jumps to, the description and deletion of the link shown in the
// details panel, the gateway channel chosen as command point, and the two message lists kept
// aligned row by row.

#include "links/editor_lists.h"
#include "links/point_catalogues.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace linkeditor {

// --- Jumps from the lists of links -------------------------------------------------------------

// Where a click on a commander of the chosen output (an entry of LISTA_COMANDANTI) leads.
struct SaltoComandante {
    int indice = -1;          // command entry to select, -1 when the sender is not in the list
    int canaleGateway = -1;   // Combo1 entry to select after the jump, -1 none
    QString gestoScelto;      // GESTO_SCELTO: the gesture option the link was made on
    QString identificativoTx; // the link's commanding identifier, for Label26(0) when not found
};
// `riga` is the commander's row of links::COMANDANTI_UTILIZZATORE (fields 9 selezione, 11
// identificativoTX); `comandi` the command entries in list order; `canali` the gateway channels
// of Combo1 (links::CANALI_VGW). The entry is the point the link names, never the entry whose text
// reads like it (two modules may share a name): the first entry of the identifier's module
// (any letter case) with its event number. A gesture module's pads and swipes are its one entry;
// the gateway's channels ("FFFEFF/n") the one "VGW" entry, and channel n the entry of `canali`
// whose row holds channel n (links::VOCE_CANALE), -1 when none does.
SaltoComandante SCEGLI_COMANDANTE(const std::vector<QString>& riga, const links::CatalogoPunti& comandi,
                                  const links::Lista& canali);

// The user entry a click on a receiver (an entry of LISTA_COMANDATI, item data the link's ID
// `idLink`) selects: the entry of the link's receiving module (any letter case) with the output
// its identifier names, or, for a receiver whose link keeps its output apart from its identifier
// (a special setter, "/49"), the link's output. -1 when the list holds none (the link gone, its
// receiver filtered out or not offered): the editor then shows "    Non  visualizzabile".
int SCEGLI_COMANDATO(int idLink, const links::CatalogoPunti& utilizzatori);

// --- The gateway channel as command point (Combo1) --------------------------------------------

struct ComandoGateway {
    bool valido = false;        // false: the channel's point row is gone, nothing to link from
    QString notee;              // LINK_NOTEE_LETTO: the channel's point ID
    QString inTx;               // LINK_IN_TX: the channel number
    QString identificativoTx;   // LINK_IDENTIFICATIVO_TX and Label26(0): "FFFEFF/" + number
};
// The channel whose point row has ID `idPunto` (the item data of the Combo1 entry chosen).
ComandoGateway CANALE_GATEWAY(int idPunto);

// --- The details panel ------------------------------------------------------------------------

// The ID of the link shown in the details panel; it stays until the next double click.
extern int ID_LINK_DETTAGLIO;

struct DettagliLink {
    bool trovato = false;
    QString descrizione;  // Label21: the link described, or that it no longer exists
    QString id;           // Label23: the ID as decimal text
};
// The details of link ID_LINK_DETTAGLIO. A link deleted meanwhile (by another window, a
// wizard) is said to be gone, never shown with the text of the link described before it.
DettagliLink LEGGI_DETTAGLI_LINK();

// "Elimina": asks (text 121, Yes/No, no title) and on Yes deletes link ID_LINK_DETTAGLIO, a
// comparator's two rows together, marking the receiving module for programming. Returns
// whether the installer said Yes; the editor then reloads both lists and keeps the chosen points.
// `ancora`, when given, is asked after the Yes (the question waits, and the project may change
// meanwhile): false deletes nothing and returns false.
bool ELIMINA_LINK_DETTAGLIO(const std::function<bool()>& ancora = {});

// --- The two message lists kept aligned --------------------------------------------------------

struct PosizioneLista {
    int primaVisibile = 0;  // the first row in view
    int selezionata = -1;   // the row selected
    bool operator==(const PosizioneLista&) const = default;
};

// A click on List1 (`origine` 1) or List2 (2): the other list takes the clicked list's first
// visible and selected rows. When the selected row is row 0, List2 is shown and row 0 is ticked
// in the clicked list, row 0 of the other list is unticked: row 0 is ticked in one list only.
void CLIC_LISTA_MESSAGGI(int origine, bool list2Visibile, links::Lista& l1, links::Lista& l2, PosizioneLista& p1,
                         PosizioneLista& p2);
// Whether a mouse press or move over, or a scroll of, list `origine` moves the other list: those
// of List1 only while List2 is shown, those of List2 always.
bool ALLINEA_DA(int origine, bool list2Visibile);

} // namespace linkeditor
