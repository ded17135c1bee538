#include "shell/point_from_bus.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "linkeditor/autoselect.h"
#include "linkeditor/editor_controller.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/form9.h"
#include "links/module_lists.h"
#include "links/point_catalogues.h"
#include "moduleeditor/opening.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTimer>

namespace shell {

QString MODULO_DA_BUS;
QString PUNTO_DA_BUS;

namespace {

const QString kSi = QStringLiteral("SI");
const QString kEsistente = QStringLiteral("MODULO_ESISTENTE");

// Numbers the identify queries: the timeout armed for one query leaves a later one alone.
quint64 queryCorrente = 0;

// Set while a road of this file waits for a module editor: a frame handed to either routine
// meanwhile starts nothing (the module's editor is already open).
bool editorInAttesa = false;
struct AttesaEditor {
    AttesaEditor() { editorInAttesa = true; }
    ~AttesaEditor() { editorInAttesa = false; }
    AttesaEditor(const AttesaEditor&) = delete;
    AttesaEditor& operator=(const AttesaEditor&) = delete;
};

void avvisa(const QString& testo) { platform::MsgBox(testo, platform::vbOKOnly, store::TESTOL[49]); }

// The event code's leading decimal digits ("0A" reads 0, "1F" 1, "FF" 0).
int numeroEvento(const QString& codice) {
    int n = 0;
    for (const QChar c : codice) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// The pressed point's entry in the command list: the one of its row and module that sends the
// frame's event, the number a link from it stores. Never found by its text: a virtual input or a
// calculation point may share the name of a key of its module, and a multi-tap key's entries
// read its name followed by the tap. -1 when the list holds no such entry.
int voceDelPunto(const QString& riga, const QString& codice, const QString& evento) {
    const links::CatalogoPunti& c = links::PUNTI_TRASMITTENTI;
    if (const int i = linkeditor::ControlloreEditor::stessaVoce(c, riga, codice, evento); i >= 0) return i;
    // Some keys are linked by another number than the one they send: a keypad's key (200 above
    // it), a slave input (200), a double sensor (2). Their row has that one entry, which no tap
    // or held form of another key shares.
    const int numero = evento.toInt();
    for (const QString& altro : {QString::number(numero + 200), QStringLiteral("200"), QStringLiteral("2")})
        if (const int i = linkeditor::ControlloreEditor::stessaVoce(c, riga, codice, altro); i >= 0) return i;
    return -1;
}

// The pressed point has no entry of its event in the list (a filter hides it, or it commands no
// link): nothing was picked, and the installer is told rather than left to guess.
void nonInElenco(const QString& codice, const QString& punto, const QString& nome) {
    avvisa(store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_NON_IN_ELENCO).arg(codice + QLatin1Char('/') + punto, nome));
}

// Entry `indice` selected as the list's own click does, so the link takes the point as its
// commanding point; -1 leaves the list without a selection and lets the point picked before go.
// The caller holds a guard on `f`.
void seleziona(linkeditor::Form9* f, int indice) {
    linkeditor::ControlloreEditor& c = f->controllore();
    c.sceltaComandi = -1;
    linkeditor::BLOCCO_COMBO_COMANDI = QStringLiteral("NO");
    if (indice < 0) {
        // The pressed point is shown: the point picked before is not held behind it.
        c.lasciaComando();
        f->mostraStato();
        return;
    }
    const platform::FormGuard finestra(f);
    c.Combo_COMANDI_Click(indice);
    if (finestra) f->IMPOSTA_OPZIONI_COLPI();
}

// No point taken after the new module's editor: no selection, and the ways of the point shown
// before are hidden and cleared, so nothing suggests a commanding point the link does not have.
void nessunaScelta(linkeditor::Form9* f) {
    linkeditor::ControlloreEditor& c = f->controllore();
    for (size_t j = 1; j <= 8; ++j) c.disposizione.visibile[j] = false;
    if (c.viaSelezionata >= 1 && c.viaSelezionata <= 8) c.viaSelezionata = 0;
    seleziona(f, -1);
}

// One frame only is taken: the box is unticked through its own handler.
void togliSpunta(linkeditor::Form9* f) {
    if (auto* box = f->findChild<QCheckBox*>(QStringLiteral("Check3"))) box->setChecked(false);
    buslink::AUTOSELECT_ATTIVO = QStringLiteral("N0");
    f->controllore().check3 = false;
}

// The point looked up, and the ID of its row in `riga` (empty when the project has none); false,
// after telling why, when the project cannot be read.
bool leggiPunto(const QString& modulo, const QString& punto, QString& riga) {
    riga.clear();
    try {
        store::LEGGI_INFO(modulo, punto);
        if (store::ESITO_MODULO == kEsistente) riga = store::RS_CORRENTE->Fields(QStringLiteral("ID"));
        return true;
    } catch (const platform::DbError& e) {
        avvisa(e.text());
        return false;
    }
}

// The quiet broadcast and the identify query of a module not in the project, on the serial
// interface whatever the route; the query then waits for the module's reply.
void chiediTipo(const QString& modulo) {
    const QPointer<platform::SerialLine> linea = buslink::LINEA_BUS_SERIALE;
    if (!linea || !linea->PortOpen()) {
        avvisa(store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_SOLO_LAN));
        return;
    }
    const bool zitto = linea->Output(buslink::FRAME_ZITTO + QChar(0));
    buslink::FRAME_DA_INVIARE = QStringLiteral("[A") + modulo + QStringLiteral("0000]") + QChar(0);
    buslink::AGGIUNGI_CHECKSUM();
    const quint64 query = ++queryCorrente;
    buslink::AUTOSELECT_PENDENTE = kSi;
    if (!zitto || !buslink::INVIA_SU_SERIALE()) {
        // The device failed under the writes: no reply can come.
        ANNULLA_IDENTIFICAZIONE();
        avvisa(store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_SOLO_LAN));
        return;
    }
    QTimer::singleShot(kAttesaIdentificazioneMs, QCoreApplication::instance(), [query, modulo] {
        if (query != queryCorrente || buslink::AUTOSELECT_PENDENTE != kSi) return;
        ANNULLA_IDENTIFICAZIONE();
        avvisa(store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_NESSUNA_RISPOSTA).arg(modulo));
    });
}

} // namespace

void AUTOSELEZIONA_DA_BUS(const buslink::ReceivedFrame& frame) {
    // The frame is this call's own: the receive path runs again while an editor is waited for.
    const QString stringa = frame.stringa;
    linkeditor::Form9* f = platform::Loaded<linkeditor::Form9>();
    // While the editor waits for a question or a module editor, the selection stays armed.
    if (!f || editorInAttesa || f->inAttesa()) return;
    store::CODICE_INFO.clear();
    // Bracket, checksum, kind, module number and event code: noise that closed a bracket
    // earlier names no point.
    if (stringa.size() < 11) return;
    // Key presses are 1 to 8; the held keys (9 to 15) and the relay events above would make an
    // output or a held key the commanding point. 0 ("00", "0A", "FF") is no input either: it
    // leads to the identify road below, as an identify reply must.
    const int numero = numeroEvento(stringa.mid(8, 2));
    if (numero > 8) return;
    const QString punto = QString::number(numero);
    const QString modulo = stringa.mid(4, 4);
    MODULO_DA_BUS = modulo;
    QString riga;
    if (!leggiPunto(modulo, punto, riga)) return;
    if (linkeditor::FILTRA_ATTIVO == -1 && store::INGRESSO_ESCLUSO == -1) return;

    const platform::FormGuard finestra(f);
    togliSpunta(f);
    if (!finestra) return;
    if (store::ESITO_MODULO == kEsistente) {
        QString codice = store::CODICE_INFO;
        QString nome = store::NICK_INFO;
        f->controllore().scrivi(QStringLiteral("Label26(0)"), codice + QLatin1Char('/') + punto);
        f->mostraStato();
        if (nome.isEmpty()) {
            // The point must be named before a link can use it: its module's editor first.
            {
                const AttesaEditor attesa;
                f->Label26_Click(1000);
            }
            if (!finestra || !leggiPunto(modulo, punto, riga)) return;
            if (store::ESITO_MODULO != kEsistente || store::NICK_INFO.isEmpty()) return;
            codice = store::CODICE_INFO;
            nome = store::NICK_INFO;
            f->controllore().ricaricaComandi();
        }
        const int indice = voceDelPunto(riga, codice, punto);
        seleziona(f, indice);
        if (indice >= 0)
            linkeditor::CODICE_TRASMITTENTE = codice;
        else
            nonInElenco(codice, punto, nome);
        return;
    }
    if (modulo == QLatin1String("0000")) return;
    PUNTO_DA_BUS = punto;
    chiediTipo(modulo);
}

void APRI_PUNTO_DA_BUS(const buslink::ReceivedFrame& frame) {
    const QString stringa = frame.stringa;
    // Only the identify reply of the module asked, with its type.
    if (stringa.size() < 13 || stringa.mid(4, 6) != MODULO_DA_BUS + QStringLiteral("FF")) return;
    linkeditor::Form9* f = platform::Loaded<linkeditor::Form9>();
    if (!f) {
        ANNULLA_IDENTIFICAZIONE();
        return;
    }
    // The link editor itself waits (a second reply): this one stays pending until it is done
    // or the query times out.
    if (editorInAttesa || f->inAttesa()) return;
    const QString modulo = MODULO_DA_BUS;
    const QString punto = PUNTO_DA_BUS;
    const QString tipo = stringa.mid(10, 2);
    // The module answered: the query is over, before any box turns the event loop.
    ANNULLA_IDENTIFICAZIONE();
    if (EDITOR_APERTO == -1) {
        // An editor the installer opened holds another module: the installer is told to finish
        // it first rather than, later, that no reply came.
        moduleeditor::EDITORE_LIBERO(modulo + tipo);
        return;
    }
    TIPO_MODULO_SCELTO = tipo;
    // The opening below hands the code to the editor (or the DALI window) it loads; a refused
    // opening leaves the shared module code as it was.
    const QString codice = modulo + tipo;

    const platform::FormGuard finestra(f);
    // The module's number may be another type's in the project (the pressed point has no row).
    if (!Form3::VERIFICA_NUMERO_LIBERO(codice)) return;
    if (tipo == QLatin1String("33") || tipo == QLatin1String("34") || tipo == QLatin1String("35")) {
        // A radio module needs a radio gateway in the project, as when it is added at home.
        links::ELENCO_MODULI();
        if (!Form3::VERIFICA_MODULO_RADIO()) return;
    }
    {
        const AttesaEditor attesa;
        // A DALI gateway is added in its own window, the others in their module editor.
        const bool aperto = tipo == QLatin1String("4E") ? linkeditor::APRI_DALI_DA_BUS(f, codice)
                                                        : f->APRI_MODULO_IN_ATTESA(codice, punto.toInt());
        if (!aperto) return;
    }
    f->controllore().scrivi(QStringLiteral("Label26(0)"), codice + QLatin1Char('/') + punto);
    QString riga;
    if (!leggiPunto(modulo, punto, riga) || store::ESITO_MODULO != kEsistente || store::NICK_INFO.isEmpty()) {
        // Left without saving, or the point still has no name. The message of a failed read
        // waits: the link editor may have closed meanwhile, and is then left alone.
        if (finestra) nessunaScelta(f);
        return;
    }
    const QString nome = store::NICK_INFO;
    const QString salvato = store::CODICE_INFO;
    f->controllore().ricaricaComandi();
    const int indice = voceDelPunto(riga, salvato, punto);
    if (indice < 0) {
        nessunaScelta(f);
        nonInElenco(salvato, punto, nome);
        return;
    }
    // The list's own selection runs as for a module already in the project: the link takes the
    // new point as its commanding point.
    seleziona(f, indice);
    linkeditor::CODICE_TRASMITTENTE = salvato;
}

void REGISTRA_SELEZIONE_DA_BUS() {
    buslink::setFrameHandler(buslink::FrameTarget::AutoSelect, AUTOSELEZIONA_DA_BUS);
    buslink::setFrameHandler(buslink::FrameTarget::AutoSelectPending, APRI_PUNTO_DA_BUS);
}

void TOGLI_SELEZIONE_DA_BUS() {
    buslink::clearFrameHandler(buslink::FrameTarget::AutoSelect);
    buslink::clearFrameHandler(buslink::FrameTarget::AutoSelectPending);
    buslink::AUTOSELECT_ATTIVO = QStringLiteral("N0");
    ANNULLA_IDENTIFICAZIONE();
}

void ANNULLA_IDENTIFICAZIONE() {
    ++queryCorrente;
    buslink::AUTOSELECT_PENDENTE = QStringLiteral("NO");
}

} // namespace shell
