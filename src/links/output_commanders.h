#pragma once
// What drives an output: every link received by one point, described for the installer, as rows
// of COMANDANTI_UTILIZZATORE and, for the link editor, entries of LISTA_COMANDANTI
// (links/editor_lists.h). The link editor, the ladder view, the climate window and the service
// tool read the rows by position.

#include <QString>
#include <memory>
#include <vector>

namespace platform {
class Recordset;
}

namespace links {

// Row 0, column 0: the number of links found as text. With no link the array is 2 by 2 and
// holds only that "0". Otherwise rows 1..n, one per link in ascending ID, columns 0..20:
//  0 description of the commanding point    1 link ID           2 opzione
//  3 on_   4 off_   5 off time   6 on time   7 wait time (each high byte x 256 + low byte)
//  8 modo_   9 selezione   10 the last name read for the description   11 identificativoTX
//  12 identificativoRX   13 vspe   14 vpart   15 SPEC_9   16 kind text of the command
//  17 settimana   18 Solo_se   19, 20 empty.
// A link that is left out (its commanding point is the "(COMANDO)" point of a type-1F module)
// keeps its row, empty: row i is always the i-th link.
extern std::vector<std::vector<QString>> COMANDANTI_UTILIZZATORE;

// The links received by LINK_IDENTIFICATIVO_RX (compared exactly). `chiamante` "form9" (the link
// editor, exact letter case) also fills LISTA_COMANDANTI with the event marker + description of
// every link not left out, item data the link ID, and for an RGB output
// (linkeditor::TIPOLOGIA_UTILIZZATORE "RGB") takes the links of every point of its module.
void LEGGI_ASSOCIATI_A_UTILIZZATORE(const QString& chiamante);
// How the receiving point is compared: exactly, or letter case aside (the climate window reads a
// function's rows whatever spelling of its module a merge copied into them, as it deletes them).
enum class LetteraRicevente { Esatta, QualunqueMaiuscola };
// The same for the receiving point `ricevente` (module code + "/" + point number), leaving the
// current link record alone: the ladder view lists the links of points the link editor beside it
// has not picked.
void LEGGI_ASSOCIATI_A_UTILIZZATORE(const QString& chiamante, const QString& ricevente,
                                    LetteraRicevente lettera = LetteraRicevente::Esatta);

// --- The description of one link, without the store ----------------------------------------

// The columns of one link row that its description and its row use.
struct CollegamentoLetto {
    QString id, identificativoRX, outRx, identificativoTX, inTx, opzione, modo, on, off;
    QString tempoOn1, tempoOn2, tempoOff1, tempoOff2, tempoAsp1, tempoAsp2;
    QString selezione, vspe, vpart, spec9, settimana, soloSe, modoCol, vacc;
};

// The names a description needs, from the commanding module (the first six characters of tx).
class NomiComandante {
public:
    virtual ~NomiComandante() = default;
    struct Punto {
        QString nome;        // empty when the point has no row or no name
        QString numWizard;   // the wizard object that owns the point, empty when none
    };
    // Point `numero`; a point number "200" reads point 1 and is handed back as "1".
    virtual Punto punto(const QString& tx, QString& numero) = 0;
    // The module's name, empty when it has none.
    virtual QString modulo(const QString& tx) = 0;
    // The name of logic group `gruppo` (1 to 4) of the module.
    virtual QString logica(const QString& tx, int gruppo) = 0;
    // Whether some link on output `uscita` of the module makes that output send events.
    virtual bool evento(const QString& tx, const QString& uscita) = 0;
};

// The names as the project holds them (the store's name readers and TESTA_EVENTO, on
// store::RS_AUSILIARIO). A module without a settings row has an empty name here.
class NomiDalProgetto final : public NomiComandante {
public:
    Punto punto(const QString& tx, QString& numero) override;
    QString modulo(const QString& tx) override;
    QString logica(const QString& tx, int gruppo) override;
    bool evento(const QString& tx, const QString& uscita) override;
};

struct Comandante {
    bool saltato = false;   // left out: no list entry, an empty row
    QString descrizione;    // column 0
    QString nomeLetto;      // column 10
    QString tipo;           // column 16
    QString marcatore;      // event marker before the description in the list entry
};

Comandante DESCRIVI_COMANDANTE(const CollegamentoLetto& l, NomiComandante& nomi);
// The 21 columns of the link's row (all empty for a link left out).
std::vector<QString> RIGA_COMANDANTE(const CollegamentoLetto& l, const Comandante& c);

// The shared results the readers of this file overwrite (the list of commanders, the store's
// current recordsets, the last name, ID and wizard read, the event note, the last link read),
// taken while one lives and put back when it ends: a window that reads them for itself (the
// service tool's command viewer, the climate window) leaves them as the link editor beside it
// had them, for it reads its list of commanders by position.
class LettureConservate {
public:
    LettureConservate();
    ~LettureConservate();
    LettureConservate(const LettureConservate&) = delete;
    LettureConservate& operator=(const LettureConservate&) = delete;

private:
    std::vector<std::vector<QString>> comandanti_;
    std::unique_ptr<platform::Recordset> corrente_;
    std::unique_ptr<platform::Recordset> ausiliario_;
    QString testo_, ris_, id_, wizard_, notaEvento_, esito_;
    int idLink_ = 0;
};

} // namespace links
