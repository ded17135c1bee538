#pragma once
// The link editor's main road without widgets: point selection and filters, the pair judged and
// its ways offered, a way clicked, its panels, and the save. It holds what the window shows as
// plain state (which frames are visible, captions, the ways and their places) and runs each of
// the installer's actions as one call; the window maps its events to these calls and then shows
// the state. What only a window can do (a pause that keeps events turning, the common popup,
// the parameter panels' own widgets) goes through `VistaEditor`.

#include "linkeditor/option_families.h"
#include "linkeditor/point_lists.h"
#include "store/module_changes.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace linkeditor {

// What the controller asks of the window that shows it. The defaults do nothing, so a test or a
// benchmark runs the controller alone.
class VistaEditor {
public:
    virtual ~VistaEditor() = default;
    // The pause of a way click: events keep turning, the installer's input is held back.
    virtual void attendi(int ms) { (void)ms; }
    // The missing-step popup (AVVISA_COLLEGAMENTO_INCOMPLETO), shown until it is closed:
    // the message, its place added to the window position (twips), the hint picture (5, 6, 0).
    virtual void avvisoMancante(const QString& messaggio, int sinistra, int alto, int immagine) {
        (void)messaggio, (void)sinistra, (void)alto, (void)immagine;
    }
    // The short "OK !" after a save.
    virtual void conferma() {}
    // Applies and closes the blink, conditions and events panel that is open.
    virtual void applicaPannelliAperti() {}
    // The time rows show the current link's times (MOSTRA_TEMPO for an older indicator output,
    // else MOSTRA_TEMPO_ON) without recomputing them.
    virtual void mostraTempi(bool spia) { (void)spia; }
    // The time boxes show "0" (their counts are already zero in the record).
    virtual void azzeraTempi() {}
    // The scale the time boxes count on, decided when the pair is chosen.
    virtual void impostaScalaTempi(const QString& modoTempi) { (void)modoTempi; }
    // The threshold graph takes the unit of the command point's kind.
    virtual void impostaUnitaDaIngresso() {}
    // The regulation panel converts to the unit of its list.
    virtual void convertiRegolazione() {}
    // The threshold counts the graph holds (on, off).
    virtual std::pair<int, int> soglie() const { return {0, 0}; }
    // The ladder view of what drives the chosen output ("ANALISI CONNESSIONI" ticked).
    virtual void analisiConnessioni() {}
    // The controller's state changed: show it.
    virtual void aggiorna() {}
    // After a question, before a write: whether the window may still write, still loaded (one
    // unloaded during the question writes nothing, whatever the answer) and on the project open
    // (otherwise the window closes, saying why).
    virtual bool ancoraSulProgetto() { return true; }
    // Whether the window is still loaded: one unloaded during a box the controller showed is left
    // alone, and the controller stops there (it writes, shows and picks nothing more).
    virtual bool caricata() const { return true; }
    // The window the installer is told was refused, when a module of the pair changed beside it.
    virtual const platform::Form* finestra() const { return nullptr; }
};

// Where the ways of commanding stand (MOSTRA_OPZIONI), in twips.
struct DisposizioneOpzioni {
    std::array<bool, 10> visibile{};  // Option1(1..9)
    std::array<int, 10> alto{};
    int numero = 0;
    int shape16Alto = 0, shape16Altezza = 0;
    int shape18Alto = 0, shape18Altezza = 0;
    int label27_0Alto = 0, label27_1Alto = 9000;
    bool shape16 = false, shape18 = false, label27_0 = false;
    QString label27_0Testo;
};
// Lays out the ways with captions at the display zoom `percentuale` (PERCENTUALE_LARGHEZZA).
DisposizioneOpzioni MOSTRA_OPZIONI(const OpzioniVia& opzioni, double percentuale);

// One way position of the family table: the values and flags a way click sets.
struct ImpostazioneVia {
    QString on, off;            // base values overridden by the position's own
    QString salvataggio = QStringLiteral("NORM");
    QString settimana;          // sub-kind code of a stimulus link, empty when unchanged
    bool soloAccende = false, soloSpegne = false, passoPasso = false, invertito = false;
    bool settaVariatore = false, comandoAnalogico = false, variaColori = false, regolaLuminosita = false;
    bool comandoDiventaAnalogico = false;  // the command point's kind becomes "A"
    QChar modo1;                           // character 1 of modo_, or null when untouched
    bool famigliaNota = false;
};
// The family table for `famiglia` and position `n` (the user point's kind decides ANALOG_7).
ImpostazioneVia VIA_DELLA_FAMIGLIA(const QString& famiglia, int n, const QString& tipologiaUtilizzatore);

class ControlloreEditor {
public:
    explicit ControlloreEditor(VistaEditor* vista = nullptr);
    ~ControlloreEditor();
    ControlloreEditor(const ControlloreEditor&) = delete;
    ControlloreEditor& operator=(const ControlloreEditor&) = delete;

    // --- the window's life ---
    void carica();          // the load step
    void chiudi();          // Image9: the state a closed editor leaves
    void CARICA_COMBO();
    void RICARICO_OGGETTI();
    // Back from a module editor closed while this window was loaded (its own road or one beside):
    // the lists are built again from the project; the pair picked stays picked, with its way,
    // when neither of its modules changed since it was picked, and is cleared, the installer told
    // which module changed, when one did.
    void TORNA_DA_EDITOR();
    // One side's list built again from the project with the editor's filters, no entry chosen;
    // every road that refills a list (a point taken from the bus included) comes through here.
    void ricaricaComandi();
    void ricaricaUtilizzatori();

    // --- filters (the box's new text) ---
    void Text8_Change(const QString& testo);
    void Text80_Change(const QString& testo);
    void Text16_Change(const QString& testo);
    void Text160_Change(const QString& testo);
    // The module-number boxes: a text that is no module number in the making (hexadecimal, at
    // most four characters) is not taken and false comes back (the box gets its text back).
    bool Text18_Change(const QString& testo);
    bool Text17_Change(const QString& testo);
    void Image10_Click();

    // --- point selection ---
    // The drop-down of either list: false when the installer keeps an unsaved change (the list
    // still opens).
    bool apriLista(bool utilizzatori);
    void Combo_COMANDI_Click(int indice);
    void Combo_UTILIZZATORI_Click(int indice);
    // The entry of `catalogo` that is the point picked (its row, module and point: for a command
    // entry its event), -1 when the list does not hold it.
    static int stessaVoce(const links::CatalogoPunti& catalogo, const QString& id, const QString& codice, const QString& punto);
    // The command side let go where a road picked no entry for it: nothing stays held, and no
    // way of the pair it made stands, so a save cannot leave from a point no longer shown.
    void lasciaComando();
    void MOSTRA_MODI_COMANDO();
    void CARICA_OPZIONI_COMANDO();
    // The comparator's level setter picked in Combo2: taken only while the row behind the entry
    // still holds what the list read (otherwise named, the list read again, nothing taken).
    void Combo2_Click(int indice);

    // --- ways ---
    void Option1_Click(int n);
    void Option3_MouseUp(int indice);
    void CODIFICA_MODO();
    void AZZERA_DATI_LINK();
    void MOSTRA_PANNELLI_MODO();
    void CONVERTI_USCITA_GATEWAY();
    void AZZERA_PANNELLI();
    void REIMPOSTA_PANNELLI_LINK();
    void SEGNA_LINK_DA_CONFERMARE();

    // --- save ---
    void Image7_Click();
    void AVVISA_COLLEGAMENTO_INCOMPLETO();
    // Writes the current link (with the replace question); true when it was written.
    bool SCRIVI_LINK();

    // The saves of the message, SMS and DMX links (after at least one entry is ticked) and of
    // the comparator; a test may put its own in their place.
    std::function<void()> salvaMessaggi = [this] { SALVA_LINK_MESSAGGI(); };
    std::function<void()> salvaComparatore = [this] { SALVA_COMPARATORE(); };
    // Encodes the ticked messages into the record and writes the link; a selection the link
    // cannot hold is refused with its message (SALVATAGGIO_ANNULLATO "SI", nothing written).
    void SALVA_LINK_MESSAGGI();
    // Writes the comparator's two rows as one change; a refusal or a No writes nothing and sets
    // SALVATAGGIO_ANNULLATO "SI".
    void SALVA_COMPARATORE();

    // --- what the window shows ---
    bool visibile(const QString& controllo) const { return visibili_.contains(controllo); }
    void mostra(const QString& controllo) { visibili_.insert(controllo); }
    void nascondi(const QString& controllo) { visibili_.remove(controllo); }
    QString testo(const QString& controllo) const { return testi_.value(controllo); }
    void scrivi(const QString& controllo, const QString& t) { testi_.insert(controllo, t); }
    bool rosso(const QString& etichetta) const { return rossi_.contains(etichetta); }
    const QSet<QString>& visibili() const { return visibili_; }
    const QHash<QString, QString>& testi() const { return testi_; }

    int sceltaComandi = -1;      // Combo_COMANDI's selected entry
    int sceltaUtilizzatori = -1; // Combo_UTILIZZATORI's
    OpzioniVia opzioni;                      // Option1(1..9) captions and Tags
    std::array<bool, 10> evidenziata{};      // Option1(j) in the stored-way colour
    int viaSelezionata = 0;                  // Option1 ticked, 0 none
    DisposizioneOpzioni disposizione;
    std::array<QString, 5> didascalieVariatore;  // Option3(0..4)
    int variatoreSelezionato = -1;
    std::array<bool, 3> ricaricabile{true, true, true};  // the three time rows
    // The scale of the time rows ("ESTESO" tenths for a newer receiving point, "NORMALE"
    // seconds for an older one), decided when the pair is chosen; empty before.
    QString modoTempi;
    bool check5 = false, check6 = false, check9 = false, check11 = false, check3 = false;
    std::array<QString, 3> tagPannelli;  // Command_lampeggia, Command_condizioni, Command_eventi
    std::array<QString, 7> text12;       // regulation boxes
    std::array<QString, 7> label41;
    std::array<QString, 2> text9;        // switch-on value and its seconds
    QString text13;
    bool bloccoIngresso() const { return occupato_; }

private:
    void filtraComandi(QString& filtro, const QString& testo, void (ControlloreEditor::*utilizzatori)(const QString&));
    void filtraUtilizzatori(QString& filtro, const QString& testo);
    // A pick is a read: the entry picked must be one the project gives now, as the list showed
    // it (its row still holds the module, point, name and kind the entry shows). Otherwise the
    // pick is refused (voceCambiata) and false comes back. A file that cannot be read answers
    // false too, said as it is, with the pick and the lists left as they were.
    bool voceNelProgetto(bool utilizzatori, const links::VocePunto& voce);
    // The entries of the pair, checked again before a write.
    bool vociNelProgetto();
    // An entry picked is no longer as the project holds it: the pick is cleared, the lists read
    // again, and the installer told which entry changed.
    void voceCambiata(QString testo);
    // The pick cleared and the lists built again: the window shows no point it does not hold.
    void annullaScelta();
    // Both lists built again from the project, each side's entry on show found again by its
    // point (row, module, point) and shown, -1 where the new list lacks it; the pair itself is
    // left as it is. True when every side that showed an entry shows it again.
    bool rileggiListe();
    // The comparator's level setter on show (the entry of links::SORGENTI_COMPARATORE that stands
    // for LINK_NOTEE_LETTO) still as the list read its row; otherwise the setter is cleared, the
    // list read again and the entry named, and false comes back. A setter the list does not offer
    // (a stored comparator's, read from its link) is left to the write, which reads it by its row.
    bool impostatoreNelProgetto();
    // The setter list read again from the project; the setter picked stays where the new list
    // reads its row as the old one did, and is cleared otherwise.
    void rileggiImpostatori();
    // The setter entry `testo` is no longer what the file holds: the list read again, the
    // installer told.
    void impostatoreCambiato(const QString& testo);
    void coloraRicarica(bool tutte);
    void rifiutaCoppia();
    void etichetta(const QString& nome, const QString& t, bool rosso);
    void mostraVariatori();
    void SELEZIONA_PERIFERICA_REGOLAZIONE();
    void applicaFamiglia(int n);
    // Gives the command point back the kind a way made analog, once that way is no longer the
    // one chosen (another way clicked, the ways of the pair loaded anew).
    void ripristinaTipoComando();
    // Save steps; false stops the click.
    bool PREPARA_LINK();
    void PREPARA_LINK_NUO();
    void SALVA_COLLEGAMENTO();
    void SALVA_COLLEGAMENTO_IR();
    void SALVA_RGB();
    // Copies colour list `canale` into the record; characters 4 and 5 of modo_ only when asked.
    void copiaCanale(int canale, bool modoDalCanale);
    // The command kind carries a value the module reads as analog ("V", "A", "K").
    bool unoDi7() const;
    void aggiorna();

    // The pair's modules as read when it was chosen: their rows, and the links that reach them
    // when the pair's link was loaded to be edited or replaced. Asked before every write.
    void registraCoppia();
    // Before a write: the pair's modules, and the entries picked, still as read.
    bool ancoraComeLetti();
    // After a question, before the write: the project and the pair still as read.
    bool ancora();

    VistaEditor* vista_;
    VistaEditor nessunaVista_;
    store::LetturaModuli letturaCoppia_;
    CataloghiEditor cataloghi_;
    // The entries picked, as their lists showed them; none for a side not picked.
    std::optional<links::VocePunto> voceComando_, voceUtilizzatore_;
    QSet<QString> visibili_;
    QHash<QString, QString> testi_;
    QSet<QString> rossi_;
    bool occupato_ = false;
    // The command point's own kind while a way treats it as analog, and which point that was.
    QString tipoComandoProprio_;
    QString comandoReso_;
    // The user point's own kind as its list gives it (a dimmer way may change the kind for one
    // link), and which point that is.
    QString tipoUtilizzatoreProprio_;
    QString utilizzatoreDelTipo_;
    // The synchroniser input's own command fields (code, event, description, identifier) while
    // a synchroniser pair has them replaced; empty when none is.
    std::array<QString, 4> sincronizzatore_;
    QString sincronizzatoreId_;
};

} // namespace linkeditor
