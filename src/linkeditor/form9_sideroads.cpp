// The link editor's side roads: the lists of the links that already exist for the chosen points
// (a click jumps to the other end, a double click opens the details panel), the details panel
// with its delete, the automatic selection and filter boxes, the effect editor button, the
// gateway channel and comparator source lists, the message lists with their limits, and the
// gesture panel. Each handler maps the event to the routines of link_details.h, autoselect.h,
// message_links.h, comparator_links.h and gesture_options.h and to the controller, then shows
// the state.

#include "linkeditor/form9.h"

#include "buslink/receive.h"
#include "lighting/avanzate.h"
#include "linkeditor/autoselect.h"
#include "linkeditor/comparator_links.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/gesture_options.h"
#include "linkeditor/link_details.h"
#include "linkeditor/message_links.h"
#include "links/analog_sources.h"
#include "links/editor_lists.h"
#include "links/gateway_channels.h"
#include "links/link_listings.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "links/point_catalogues.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "store/entry_check.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace linkeditor {

using platform::ClickLabel;
using platform::placeTwips;

namespace {

// Marks a wait of the window for as long as the handler that waits runs.
class Attesa {
public:
    explicit Attesa(bool& b) : b_(b) { b_ = true; }
    ~Attesa() { b_ = false; }
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;

private:
    bool& b_;
};

QListWidget* lista(const char* nome, QWidget* parent, double l, double t, double w, double h, const char* colori) {
    auto* lw = new QListWidget(parent);
    lw->setObjectName(QLatin1String(nome));
    lw->setStyleSheet(QLatin1String(colori));
    placeTwips(lw, l, t, w, h);
    return lw;
}

// Shows list `l` in `w`; the rows are rebuilt only when their texts or item data changed, so a
// click or a double click keeps its row while a handler refreshes the window.
void mostraLista(QListWidget* w, const links::Lista& l, bool spunte) {
    const QSignalBlocker blocco(w);
    bool uguale = w->count() == static_cast<int>(l.size());
    for (int i = 0; uguale && i < w->count(); ++i) {
        const links::VoceLista& v = l[static_cast<size_t>(i)];
        uguale = w->item(i)->text() == v.testo && w->item(i)->data(Qt::UserRole).toInt() == v.dato;
    }
    if (!uguale) {
        w->clear();
        for (const links::VoceLista& v : l) {
            auto* it = new QListWidgetItem(v.testo, w);
            it->setData(Qt::UserRole, v.dato);
            if (spunte) it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        }
    }
    if (spunte)
        for (int i = 0; i < w->count(); ++i)
            w->item(i)->setCheckState(l[static_cast<size_t>(i)].spuntata ? Qt::Checked : Qt::Unchecked);
}

// Shows the texts in `c` (rebuilt only when they changed) and selects `scelta` without running
// the list's own handler.
void mostraCombo(QComboBox* c, const links::Lista& l, int scelta) {
    const QSignalBlocker blocco(c);
    bool uguale = c->count() == static_cast<int>(l.size());
    for (int i = 0; uguale && i < c->count(); ++i)
        uguale = c->itemText(i) == l[static_cast<size_t>(i)].testo &&
                 c->itemData(i).toInt() == l[static_cast<size_t>(i)].dato;
    if (!uguale) {
        c->clear();
        for (const links::VoceLista& v : l) c->addItem(v.testo, v.dato);
    }
    c->setCurrentIndex(scelta >= 0 && scelta < c->count() ? scelta : -1);
}

int primaVisibile(QListWidget* w) {
    const QModelIndex i = w->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

const char* const kDidascalieTasto[] = {"Pulsante", "Tenuto", "2\u00b0 colpo", "3\u00b0 colpo", "4\u00b0 colpo"};

} // namespace

void Form9::creaStradeLaterali() {
    auto* frame21 = control<QFrame>(QStringLiteral("Frame21"));
    FILTRA_ATTIVO = 0;

    // The links of the chosen points, under each point list.
    listaComandati_ = lista("LISTA_COMANDATI", frame21, 2832, 7248, 9240, 2424,
                            "background-color: rgb(128,128,128); color: white");
    listaComandanti_ = lista("LISTA_COMANDANTI", frame21, 12840, 7248, 9450, 2424,
                             "background-color: rgb(128,128,128); color: white");
    connect(listaComandati_, &QListWidget::itemClicked, this, &Form9::LISTA_COMANDATI_Click);
    connect(listaComandati_, &QListWidget::itemDoubleClicked, this, &Form9::LISTA_COMANDATI_DblClick);
    connect(listaComandanti_, &QListWidget::itemClicked, this, &Form9::LISTA_COMANDANTI_Click);
    connect(listaComandanti_, &QListWidget::itemDoubleClicked, this, &Form9::LISTA_COMANDANTI_DblClick);

    // The message lists over the user side: List2 on List1's right edge.
    const double larghezza1 = 9492 - 35;
    list1_ = lista("List1", frame21, 12840, 6096 + 670, larghezza1, 3450, "background-color: rgb(64,64,64); color: yellow");
    list2_ = lista("List2", frame21, 12840 + larghezza1 - 1500, 6096 + 670, 1500, 3450,
                   "background-color: rgb(64,64,64); color: yellow");
    list1_->hide();
    list2_->hide();
    connect(list1_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { List1_ItemCheck(list1_->row(it)); });
    connect(list2_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { List2_ItemCheck(list2_->row(it)); });
    connect(list1_, &QListWidget::itemClicked, this, &Form9::List1_Click);
    connect(list2_, &QListWidget::itemClicked, this, &Form9::List2_Click);
    connect(list1_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (ALLINEA_DA(1, controllore_.visibile(QStringLiteral("List2")))) list2_->verticalScrollBar()->setValue(v);
    });
    connect(list2_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (ALLINEA_DA(2, controllore_.visibile(QStringLiteral("List2")))) list1_->verticalScrollBar()->setValue(v);
    });

    // The boxes of the command side.
    check3_ = new QCheckBox(QStringLiteral("AUTOSELECT"), frame21);
    check3_->setObjectName(QStringLiteral("Check3"));
    placeTwips(check3_, 2832, 10224, 2000, 300);
    // Unticked from code (back from a module editor), it runs as a clearing, as a click does.
    connect(check3_, &QCheckBox::toggled, this, &Form9::Check3_Click);
    check10_ = new QCheckBox(QStringLiteral("FILTRA"), frame21);
    check10_->setObjectName(QStringLiteral("Check10"));
    placeTwips(check10_, 5000, 10224, 1500, 300);
    connect(check10_, &QCheckBox::clicked, this, &Form9::Check10_Click);

    // The gateway channel chooser.
    auto* frame2 = control<QFrame>(QStringLiteral("Frame2"));
    placeTwips(control<QLabel>(QStringLiteral("Label12")), 0, 0, 3200, 408);
    combo1_ = new QComboBox(frame2);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    placeTwips(combo1_, 3250, 24, 2700, 360);
    connect(combo1_, &QComboBox::activated, this, &Form9::Combo1_Click);

    // The comparator's source.
    auto* frame15 = control<QFrame>(QStringLiteral("Frame15"));
    frame15->setAutoFillBackground(true);
    auto* label11 = new QLabel(frame15);
    label11->setObjectName(QStringLiteral("Label11"));
    label11->setWordWrap(true);
    placeTwips(label11, 240, 240, 9300, 700);
    combo2_ = new QComboBox(frame15);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    placeTwips(combo2_, 240, 1000, 9300, 360);
    connect(combo2_, &QComboBox::activated, this, &Form9::Combo2_Click);

    // "Personalizza": the effect editor.
    auto* frame16 = control<QFrame>(QStringLiteral("Frame16"));
    QPushButton* command5 = platform::makeButton(QStringLiteral("Command5"), QStringLiteral("Edit"), frame16);
    placeTwips(command5, 6200, 40, 1200, 400);
    connect(command5, &QPushButton::clicked, this, &Form9::Command5_Click);

    // The details panel.
    auto* frame6 = control<QFrame>(QStringLiteral("Frame6"));
    frame6->setAutoFillBackground(true);
    auto* label14 = new QLabel(QStringLiteral("Gestione / verifica  collegamenti"), frame6);
    label14->setObjectName(QStringLiteral("Label14"));
    placeTwips(label14, 240, 120, 9300, 300);
    label21_ = new QLabel(frame6);
    label21_->setObjectName(QStringLiteral("Label21"));
    label21_->setWordWrap(true);
    label21_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label21_->setStyleSheet(QStringLiteral("background-color: black; color: white; padding: 4px"));
    placeTwips(label21_, 240, 500, 9300, 2800);
    label23_ = new QLabel(frame6);
    label23_->setObjectName(QStringLiteral("Label23"));
    label23_->setStyleSheet(QStringLiteral("color: red"));
    placeTwips(label23_, 240, 3400, 3000, 300);
    for (int i = 0; i < 2; ++i) {
        auto* l = new ClickLabel(QStringLiteral("Label24(%1)").arg(i), frame6);
        l->setText(i == 0 ? QStringLiteral("Elimina") : QStringLiteral("Chiudi"));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("border: 2px outset gray; background-color: rgb(224,224,224)"));
        placeTwips(l, i == 0 ? 5400 : 7500, 3900, 1800, 500);
        connect(l, &ClickLabel::clicked, this, [this, i] { Label24_Click(i); });
    }

    // The gesture panel: the four keys above, the twelve swipes below, each option where the
    // table puts it.
    auto* gesti = control<QFrame>(QStringLiteral("Frame_gestur"));
    gesti->setAutoFillBackground(true);
    for (int k = 0; k < 16; ++k) {
        auto* im = new QLabel(gesti);
        im->setObjectName(QStringLiteral("Image2(%1)").arg(k));
        im->setAlignment(Qt::AlignCenter);
        im->setStyleSheet(QStringLiteral("border: 1px solid black; background-color: white"));
        if (k < 12)
            placeTwips(im, 100 + (k % 4) * 2400, 2050 + (k / 4) * 900, 550, 800);
        else
            placeTwips(im, 100 + (k - 12) * 2400, 100, 550, 550);
        im->setText(k < 12 ? QString::number(k + 1) : QStringLiteral("T%1").arg(k - 11));
    }
    for (const OpzioneGesto& o : OPZIONI_GESTO()) {
        auto* b = new QRadioButton(gesti);
        b->setObjectName(QStringLiteral("Option2(%1)").arg(o.indice));
        b->setAutoExclusive(false);
        const double x = 100 + (o.tasto > 0 ? o.tasto - 1 : o.colonna - 1) * 2400 + 600;
        if (o.tasto > 0) {
            b->setText(QString::fromUtf8(kDidascalieTasto[o.riga - 1]));
            placeTwips(b, x, 40 + (o.riga - 1) * 370, 1750, 340);
        } else {
            const bool tenuto = o.genere == GenereGesto::Tenuto;
            b->setText(tenuto ? QStringLiteral("Tenuto") : QStringLiteral("Strisciato"));
            placeTwips(b, x, 2050 + (o.riga - 1) * 900 + (tenuto ? 420 : 0), 1750, 340);
        }
        opzioniGesto_[static_cast<size_t>(o.indice)] = b;
        const int i = o.indice;
        connect(b, &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
}

void Form9::mostraStradeLaterali() {
    mostraLista(listaComandati_, links::LISTA_COMANDATI, false);
    mostraLista(listaComandanti_, links::LISTA_COMANDANTI, false);
    mostraLista(list1_, links::List1, true);
    mostraLista(list2_, links::List2, true);
    list1_->setVisible(controllore_.visibile(QStringLiteral("List1")));
    list2_->setVisible(controllore_.visibile(QStringLiteral("List2")));
    if (list1_->isVisible()) list1_->raise();
    if (list2_->isVisible()) list2_->raise();
    if (controllore_.visibile(QStringLiteral("Frame2"))) mostraCombo(combo1_, links::CANALI_VGW, links::CANALE_VGW_SCELTO);
    if (controllore_.visibile(QStringLiteral("Frame15"))) {
        control<QLabel>(QStringLiteral("Label11"))->setText(controllore_.testo(QStringLiteral("Label11")));
        mostraCombo(combo2_, links::SORGENTI_COMPARATORE,
                    INDICE_SORGENTE(links::SORGENTI_COMPARATORE, links::LINK_NOTEE_LETTO));
    }
    if (controllore_.visibile(QStringLiteral("Frame6"))) control<QFrame>(QStringLiteral("Frame6"))->raise();
    {
        const QSignalBlocker b3(check3_), b10(check10_);
        check3_->setChecked(controllore_.check3);
        check10_->setChecked(FILTRA_ATTIVO == -1);
    }
    for (int i = 0; i < kOpzioniGesto; ++i) {
        QRadioButton* b = opzioniGesto_[static_cast<size_t>(i)];
        b->setVisible(OPZIONE_VISIBILE(i, tastiTenuti_));
        b->setChecked(GESTO_SCELTO == QString::number(i));
    }
}

bool Form9::occupata() const { return inAttesa_ || controllore_.bloccoIngresso(); }

// --- the lists of links ------------------------------------------------------------------------

void Form9::LISTA_COMANDANTI_Click() {
    const int i = listaComandanti_->currentRow();
    if (occupata() || i < 0 || i >= static_cast<int>(links::LISTA_COMANDANTI.size())) return;
    // Judging the new pair may ask (a box turns the event loop): the window may be gone after.
    const platform::FormGuard finestra(this);
    SCELTA_DA_LISTA = -1;
    const size_t r = static_cast<size_t>(i) + 1;
    const std::vector<QString> riga = r < links::COMANDANTI_UTILIZZATORE.size() ? links::COMANDANTI_UTILIZZATORE[r]
                                                                              : std::vector<QString>{};
    const SaltoComandante s = SCEGLI_COMANDANTE(riga, links::PUNTI_TRASMITTENTI, links::CANALI_VGW);
    GESTO_SCELTO = s.gestoScelto;
    if (s.indice < 0) {
        // The sender is no longer listed: its identifier still leads to its module editor.
        controllore_.sceltaComandi = -1;
        NOME_TRASMITTENTE.clear();
        links::LISTA_COMANDATI.clear();
        controllore_.scrivi(QStringLiteral("Label26(0)"), s.identificativoTx);
        // No command point is chosen now: a way chosen for the previous one is not saved.
        controllore_.REIMPOSTA_PANNELLI_LINK();
        controllore_.nascondi(QStringLiteral("Frame4"));
        controllore_.scrivi(QStringLiteral("Label6"), {});
        PARTE_MANCANTE = QStringLiteral("COMANDO");
    } else {
        const QString gesto = GESTO_SCELTO;
        {
            const Attesa attesa(inAttesa_);
            controllore_.Combo_COMANDI_Click(s.indice);
        }
        if (!finestra) {
            SCELTA_DA_LISTA = 0;
            return;
        }
        if (CLASSE_TRASMITTENTE == QLatin1String("GESTURE")) {
            // The gesture link reopens on its own option, as if the installer had ticked it.
            tastiTenuti_ = linkeditor::IMPOSTA_OPZIONI_COLPI(CODICE_TRASMITTENTE);
            if (const std::optional<int> o = GESTO_SCELTO_VALIDO(gesto, tastiTenuti_)) {
                Option2_Click(*o);
            } else {
                GESTO_SCELTO.clear();
                links::LEGGI_COLLEGAMENTI_GESTURE(links::LINK_IDENTIFICATIVO_TX);
                controllore_.MOSTRA_MODI_COMANDO();
            }
        }
        // The pick of the gateway's entry read its channels: the channel is found in them.
        const int canale = SCEGLI_COMANDANTE(riga, links::PUNTI_TRASMITTENTI, links::CANALI_VGW).canaleGateway;
        if (canale >= 0 && canale < static_cast<int>(links::CANALI_VGW.size())) {
            links::CANALE_VGW_SCELTO = canale;
            aggiorna();
            Combo1_Click();
        }
    }
    SCELTA_DA_LISTA = 0;
    aggiorna();
}

void Form9::LISTA_COMANDATI_Click() {
    const int i = listaComandati_->currentRow();
    if (occupata() || i < 0 || i >= static_cast<int>(links::LISTA_COMANDATI.size())) return;
    controllore_.sceltaUtilizzatori = -1;
    const int u = SCEGLI_COMANDATO(links::LISTA_COMANDATI[static_cast<size_t>(i)].dato, links::PUNTI_UTILIZZATORI);
    if (u >= 0) {
        // Judging the new pair may ask (a box turns the event loop): the window may be gone after.
        const platform::FormGuard finestra(this);
        {
            const Attesa attesa(inAttesa_);
            controllore_.Combo_UTILIZZATORI_Click(u);
        }
        if (finestra) aggiorna();
        return;
    }
    // Message and DMX receivers, and points filtered out, cannot be shown in the user list.
    links::LINK_NOME_VOCALE.clear();
    controllore_.scrivi(QStringLiteral("Label9"), {});
    // No user point is chosen now: a way chosen for the previous one is not saved.
    controllore_.REIMPOSTA_PANNELLI_LINK();
    controllore_.nascondi(QStringLiteral("Frame4"));
    for (const char* n : {"Label5", "Label7"}) controllore_.scrivi(QLatin1String(n), {});
    PARTE_MANCANTE = QStringLiteral("UTILIZZATORE");
    aggiorna();
    shell::MESSAGGIO_POPUP = QStringLiteral("    Non  visualizzabile");
    shell::DURATA_POPUP = 500;
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 3800;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 2600;
    shell::POPUP()->show();
}

void Form9::LEGGI_DETTAGLI_LINK() {
    controllore_.AZZERA_PANNELLI();
    LINK_DA_CONFERMARE = QStringLiteral("NO");
    controllore_.mostra(QStringLiteral("Frame6"));
    const DettagliLink d = linkeditor::LEGGI_DETTAGLI_LINK();
    letturaDettaglio_.SVUOTA();
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT identificativoRX, identificativoTX FROM associazioni WHERE ID = ?"),
                                               {ID_LINK_DETTAGLIO});
    if (!rs->Eof())
        for (const int c : {0, 1}) letturaDettaglio_.LEGGI(rs->Fields(c).toString().left(6), store::MODIFICHE_LINK);
    label21_->setText(d.descrizione);
    label23_->setText(d.id);
}

void Form9::LISTA_COMANDANTI_DblClick() {
    const int i = listaComandanti_->currentRow();
    if (occupata() || i < 0 || i >= static_cast<int>(links::LISTA_COMANDANTI.size())) return;
    ID_LINK_DETTAGLIO = links::LISTA_COMANDANTI[static_cast<size_t>(i)].dato;
    LEGGI_DETTAGLI_LINK();
    NOME_TRASMITTENTE.clear();
    controllore_.scrivi(QStringLiteral("Label9"), {});
    controllore_.scrivi(QStringLiteral("Label6"), {});
    links::LISTA_COMANDATI.clear();
    controllore_.nascondi(QStringLiteral("Frame2"));
    aggiorna();
}

void Form9::LISTA_COMANDATI_DblClick() {
    const int i = listaComandati_->currentRow();
    if (occupata() || i < 0 || i >= static_cast<int>(links::LISTA_COMANDATI.size())) return;
    ID_LINK_DETTAGLIO = links::LISTA_COMANDATI[static_cast<size_t>(i)].dato;
    LEGGI_DETTAGLI_LINK();
    links::LINK_NOME_VOCALE.clear();
    for (const char* n : {"Label9", "Label5", "Label7"}) controllore_.scrivi(QLatin1String(n), {});
    links::LISTA_COMANDANTI.clear();
    controllore_.nascondi(QStringLiteral("Frame2"));
    aggiorna();
}

void Form9::Label24_Click(int Index) {
    if (occupata()) return;
    const platform::FormGuard finestra(this);
    if (Index == 0) {
        if (!ancoraSulProgetto() || !letturaDettaglio_.ANCORA_COME_LETTI(this)) return;
        bool eliminato = false;
        {
            const Attesa attesa(inAttesa_);
            // The question waits: the project and the link are asked for again after the Yes.
            eliminato = ELIMINA_LINK_DETTAGLIO([this] { return ancoraSulProgetto() && letturaDettaglio_.ANCORA_COME_LETTI(this); });
        }
        // Closed during the question: what was deleted stays deleted, the window is left alone.
        if (!finestra) return;
        if (eliminato) {
            links::LISTA_COMANDATI.clear();
            links::LISTA_COMANDANTI.clear();
            controllore_.RICARICO_OGGETTI();
            IMPOSTA_OPZIONI_COLPI();
        }
    }
    controllore_.nascondi(QStringLiteral("Frame6"));
    aggiorna();
}

// --- the small controls --------------------------------------------------------------------

void Form9::Check3_Click() {
    const bool spunta = check3_->isChecked();
    if (occupata()) {
        const QSignalBlocker b(check3_);
        check3_->setChecked(!spunta);
        return;
    }
    const platform::FormGuard finestra(this);
    StatoAutoselect s;
    {
        const Attesa attesa(inAttesa_);
        s = linkeditor::Check3_Click(spunta);
    }
    if (!finestra) return;
    controllore_.check3 = s.spuntato;
    controllore_.scrivi(QStringLiteral("Label25"), s.etichetta);
    if (s.filtriSvuotati) {
        // The boxes' own handlers rebuild the command list.
        control<platform::TextBox>(QStringLiteral("Text8"))->clear();
        control<platform::TextBox>(QStringLiteral("Text18"))->clear();
    }
    aggiorna();
}

void Form9::Check10_Click() { FILTRA_ATTIVO = check10_->isChecked() ? -1 : 0; }

void Form9::Command5_Click() {
    if (occupata()) return;
    const platform::FormGuard finestra(this);
    const Attesa attesa(inAttesa_);
    lighting::MOSTRA_AVANZATE();
}

void Form9::Combo1_Click() {
    // The ways of the channel's link may tell of messages never programmed, in a box that waits.
    const platform::FormGuard finestra(this);
    const int i = combo1_->currentIndex();
    if (i < 0 || i >= static_cast<int>(links::CANALI_VGW.size())) {
        links::LISTA_COMANDATI.clear();
        aggiorna();
        return;
    }
    // A pick is a read: the channel entry is taken only while its row holds what the list read.
    const links::VoceLista voce = links::CANALI_VGW[static_cast<size_t>(i)];
    if (!store::PUNTO_ANCORA_COME_ELENCATO(voce.riga)) {
        // The list read again; it shows the channel that is still the command point, if any.
        links::CARICA_CANALI_VGW2();
        const QString tx = links::LINK_IDENTIFICATIVO_TX;
        links::CANALE_VGW_SCELTO = tx.startsWith(QStringLiteral("FFFEFF/"), Qt::CaseInsensitive)
                                       ? links::VOCE_CANALE(links::CANALI_VGW, tx.section(QLatin1Char('/'), 1).toLongLong())
                                       : -1;
        aggiorna();
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(voce.testo.trimmed(), store::TESTOL[25].simplified()),
                         platform::vbOKOnly, store::TESTOL[49]);
        return;
    }
    const ComandoGateway c = CANALE_GATEWAY(voce.dato);
    if (!c.valido) {
        // The channel's row is gone: there is nothing to build a commanding identifier from. The
        // list goes back to the channel that is still the command point, with its links.
        aggiorna();
        return;
    }
    links::LISTA_COMANDATI.clear();
    links::CANALE_VGW_SCELTO = i;
    links::LINK_NOTEE_LETTO = c.notee;
    CODICE_TRASMITTENTE = QStringLiteral("FFFEFF");
    links::LINK_IN_TX = c.inTx;
    links::LINK_IDENTIFICATIVO_TX = c.identificativoTx;
    controllore_.scrivi(QStringLiteral("Label26(0)"), c.identificativoTx);
    links::LEGGI_COLLEGAMENTI(links::LINK_IDENTIFICATIVO_TX);
    controllore_.MOSTRA_MODI_COMANDO();
    if (!finestra) return;
    aggiorna();
}

void Form9::Combo2_Click() {
    // A setter changed since the list was read is named in a box that waits.
    const platform::FormGuard finestra(this);
    controllore_.Combo2_Click(combo2_->currentIndex());
    if (finestra) aggiorna();
}

// --- the message lists ---------------------------------------------------------------------

void Form9::spuntaMessaggio(int lista, int Item) {
    links::Lista& l = lista == 1 ? links::List1 : links::List2;
    QListWidget* w = lista == 1 ? list1_ : list2_;
    if (Item < 0 || Item >= static_cast<int>(l.size()) || Item >= w->count()) return;
    l[static_cast<size_t>(Item)].spuntata = w->item(Item)->checkState() == Qt::Checked;
    const std::optional<Avviso> avviso = SPUNTA_MESSAGGIO(TIPO_MODULO_SCELTO, lista, Item, links::List1, links::List2);
    // The lists show what the rules left before the box explains it; the box turns the event
    // loop, and nothing of the window is touched after it.
    aggiorna();
    const platform::FormGuard finestra(this);
    if (avviso) platform::MsgBox(avviso->testo, platform::vbOKOnly, avviso->titolo);
}

void Form9::List1_ItemCheck(int Item) { spuntaMessaggio(1, Item); }
void Form9::List2_ItemCheck(int Item) { spuntaMessaggio(2, Item); }

void Form9::allineaMessaggi(int origine) {
    PosizioneLista p1{primaVisibile(list1_), list1_->currentRow()};
    PosizioneLista p2{primaVisibile(list2_), list2_->currentRow()};
    CLIC_LISTA_MESSAGGI(origine, controllore_.visibile(QStringLiteral("List2")), links::List1, links::List2, p1, p2);
    QListWidget* altra = origine == 1 ? list2_ : list1_;
    const PosizioneLista& a = origine == 1 ? p2 : p1;
    {
        const QSignalBlocker b(altra);
        if (a.primaVisibile < altra->count()) altra->scrollToItem(altra->item(a.primaVisibile), QAbstractItemView::PositionAtTop);
        altra->setCurrentRow(a.selezionata);
    }
    aggiorna();
}

void Form9::List1_Click() { allineaMessaggi(1); }
void Form9::List2_Click() { allineaMessaggi(2); }

// --- the gesture panel -----------------------------------------------------------------------

void Form9::IMPOSTA_OPZIONI_COLPI() {
    if (CLASSE_TRASMITTENTE != QLatin1String("GESTURE")) return;
    tastiTenuti_ = linkeditor::IMPOSTA_OPZIONI_COLPI(CODICE_TRASMITTENTE);
    aggiorna();
}

void Form9::Option2_Click(int Index) {
    if (occupata() || CLASSE_TRASMITTENTE != QLatin1String("GESTURE") || !OPZIONE_VISIBILE(Index, tastiTenuti_)) {
        aggiorna();
        return;
    }
    const platform::FormGuard finestra(this);
    const SceltaGesto s = linkeditor::Option2_Click(Index, tastiTenuti_, CODICE_TRASMITTENTE);
    GESTO_SCELTO = s.selezione;
    controllore_.MOSTRA_MODI_COMANDO();
    if (!finestra) return;
    aggiorna();
}

} // namespace linkeditor
