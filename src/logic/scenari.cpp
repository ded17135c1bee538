/*
 * Runs a two-step wizard window over scenario or path objects. Step 1 (INIZIA) fills List1 with
 * the stored objects of the window's kind. The user then picks one there, and List1_Click reads
 * its host and links, or types a new name. AVANTI then calls FASE2_SCEGLI_USCITE, which reads the
 * output list MODULI_SCENARI, builds one Riga per entry through CREA_RIGHE_USCITE and shows them
 * twenty a page. A second AVANTI, now labelled SALVA, hands righeFinestra() to SALVA_SCENARIO. Row
 * i of righe_ matches entry i of MODULI_SCENARI, with row 0 holding hidden templates, and letti_
 * records what was read so the save and the delete can check it is unchanged.
 */
#include "logic/scenari.h"
#include "logic/tapp_controls.h"

#include "buslink/receive.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_lists.h"
#include "moduleeditor/opening.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "shell/screen.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace logic {

using platform::ClickLabel;
using platform::placeTwips;
using platform::tw;
using store::TESTOL;

namespace {

const QColor kGrigio(0xE0, 0xE0, 0xE0);
// Rows per step-2 page; both the page count and the row range of a page in MOSTRA_PAGINA_USCITE
// derive from it.
constexpr int kRighePagina = 20;

using controlli::etichetta;
using controlli::immagine;
using controlli::scala;

} // namespace

// Builds every fixed control once, sized in twips through tw and placeTwips, and wires its
// signals; controls that depend on the step are placed and shown later by Form_Load, INIZIA and
// FASE2_SCEGLI_USCITE.
SCENARI::SCENARI() {
    setObjectName(QStringLiteral("SCENARI"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    platform::setBackground(this, kGrigio);
    setFixedSize(tw(22900), tw(12000));
    frame21_ = new platform::Panel(QStringLiteral("Frame21"), this, kGrigio);
    auto* barra = new platform::Panel(QStringLiteral("Shape_sinistra"), frame21_, QColor(0x30, 0x50, 0x80));
    placeTwips(barra, 0, 0, 2400, 12000);

    Frame2_ = new platform::Panel(QStringLiteral("Frame2"), frame21_, kGrigio);
    Frame2_->setFrameShape(QFrame::Box);
    Label3_ = etichetta(Frame2_, QStringLiteral("Label3"), QString(), 200, 100, 17000, 400, true);
    List1_ = new QListWidget(Frame2_);
    List1_->setObjectName(QStringLiteral("List1"));
    placeTwips(List1_, 200, 600, 17800, 6200);
    connect(List1_, &QListWidget::itemClicked, this, [this] { List1_Click(); });

    Text3_ = new platform::TextBox(QStringLiteral("Text3"), frame21_);
    Text3_->setMaxLength(50);
    // Every change of the name goes through Text3_Change and drops the picked object, including
    // the setText done by List1_Click.
    connect(Text3_, &QLineEdit::textChanged, this, &SCENARI::Text3_Change);
    Command_AVANTI_ = platform::makeButton(QStringLiteral("Command_AVANTI"), QStringLiteral("AVANTI"), frame21_);
    Command_ANNULLA_ = platform::makeButton(QStringLiteral("Command_ANNULLA"), QStringLiteral("ANNULLA"), frame21_);
    Command_CANCELLA_ = platform::makeButton(QStringLiteral("Command_CANCELLA"), QStringLiteral("Cancella questo scenario"), frame21_);
    connect(Command_AVANTI_, &QPushButton::clicked, this, &SCENARI::Command_AVANTI_Click);
    connect(Command_ANNULLA_, &QPushButton::clicked, this, &SCENARI::Command_ANNULLA_Click);
    connect(Command_CANCELLA_, &QPushButton::clicked, this, &SCENARI::Command_CANCELLA_Click);

    Label11_ = etichetta(frame21_, QStringLiteral("Label11"), QString(), 3000, 9300, 17000, 400, true);
    Label12_ = etichetta(frame21_, QStringLiteral("Label12"), QString(), 3000, 500, 9000, 400, true);
    Frame1_ = new platform::Panel(QStringLiteral("Frame1"), frame21_, kGrigio);
    placeTwips(Frame1_, 2960, 880, 900, 300);
    etichetta(Frame1_, QStringLiteral("Label8"), QStringLiteral("OFF"), 60, 0, 400, 300);
    etichetta(Frame1_, QStringLiteral("Label9"), QStringLiteral("ON"), 480, 0, 400, 300);
    Label7_ = etichetta(frame21_, QStringLiteral("Label7"), QStringLiteral("T Ritardo      T Max        VALORE"), 12000, 900, 3500, 300);
    Image4_ = immagine(frame21_, QStringLiteral("Image4"), QStyle::SP_ArrowUp, 15400, 1200);
    Image5_ = immagine(frame21_, QStringLiteral("Image5"), QStyle::SP_ArrowDown, 15400, 6600);
    Label4_ = etichetta(frame21_, QStringLiteral("Label4"), QString(), 15400, 7300, 2200, 350);
    connect(Image4_, &ClickLabel::clicked, this, &SCENARI::Image4_Click);
    connect(Image5_, &ClickLabel::clicked, this, &SCENARI::Image5_Click);

    etichetta(frame21_, QStringLiteral("Label5"), QStringLiteral("Filtra   (nome)"), 17000, 1800, 2400, 300);
    Text8_ = new platform::TextBox(QStringLiteral("Text8"), frame21_);
    placeTwips(Text8_, 17000, 2150, 3000, 380);
    etichetta(frame21_, QStringLiteral("Label6"), QStringLiteral("Escludi (nome)"), 17000, 2800, 2400, 300);
    Text1_ = new platform::TextBox(QStringLiteral("Text1"), frame21_);
    placeTwips(Text1_, 17000, 3150, 3000, 380);
    connect(Text8_, &QLineEdit::textChanged, this, &SCENARI::Text8_Change);
    connect(Text1_, &QLineEdit::textChanged, this, &SCENARI::Text1_Change);

    Image7_ = immagine(frame21_, QStringLiteral("Image7"), QStyle::SP_ArrowBack, 900, 10300);
    Label19_ = new ClickLabel(QStringLiteral("Label19"), frame21_);
    Label19_->setText(QStringLiteral("Vai a menu'    precedente"));
    Label19_->setWordWrap(true);
    platform::setForeground(Label19_, Qt::white);
    placeTwips(Label19_, 200, 10900, 2000, 600);
    connect(Image7_, &ClickLabel::clicked, this, &SCENARI::Image7_Click);
    connect(Label19_, &ClickLabel::clicked, this, &SCENARI::Label19_Click);

    // Row 0 is built first and never connected: every later row copies its three texts in
    // creaRiga, so it must exist before any other row. Its Text5 is set per kind in INIZIA.
    righe_.push_back(creaRiga(0));
    righe_[0].Text4->setText(QStringLiteral("0"));
    righe_[0].Text6->setText(QStringLiteral("240"));
}

// Creates one row's five controls hidden, each named with the row index, e.g. Text4(3). For i > 0
// the boxes start from the template texts, ultimi is seeded with them so a rejected edit can fall
// back to them, and the handlers capture i; row 0 gets no handlers.
SCENARI::Riga SCENARI::creaRiga(int i) {
    Riga r;
    const QString suffisso = QStringLiteral("(%1)").arg(i);
    r.Check2 = new QCheckBox(frame21_);
    r.Check2->setObjectName(QStringLiteral("Check2") + suffisso);
    r.Check3 = new QCheckBox(frame21_);
    r.Check3->setObjectName(QStringLiteral("Check3") + suffisso);
    placeTwips(r.Check2, 3060, 10000, 360, 285);
    placeTwips(r.Check3, 3460, 10000, 8400, 285);
    platform::TextBox* boxes[3];
    const char* nomi[3] = {"Text4", "Text5", "Text6"};
    const double lefts[3] = {12096, 13152, 14112};
    for (int b = 0; b < 3; ++b) {
        boxes[b] = new platform::TextBox(QString::fromLatin1(nomi[b]) + suffisso, frame21_);
        boxes[b]->setMaxLength(6);
        boxes[b]->setContextMenuPolicy(Qt::NoContextMenu);
        placeTwips(boxes[b], lefts[b], 10000, 900, 285);
        // Rows start with the templates' texts.
        if (i > 0) boxes[b]->setText(b == 0 ? righe_[0].Text4->text() : b == 1 ? righe_[0].Text5->text() : righe_[0].Text6->text());
    }
    r.Text4 = boxes[0];
    r.Text5 = boxes[1];
    r.Text6 = boxes[2];
    if (i > 0) {
        for (int b = 0; b < 3; ++b) r.ultimi[b] = boxes[b]->text();
        connect(r.Check2, &QCheckBox::clicked, this, [this, i] { Check2_Click(i); });
        connect(r.Check3, &QCheckBox::clicked, this, [this, i] { Check3_Click(i); });
        connect(r.Text4, &platform::TextBox::KeyPress, this, &SCENARI::Text4_KeyPress);
        connect(r.Text5, &platform::TextBox::KeyPress, this, &SCENARI::Text5_KeyPress);
        connect(r.Text6, &platform::TextBox::KeyPress, this, &SCENARI::Text6_KeyPress);
        connect(r.Text4, &QLineEdit::textChanged, this, [this, i] { controllaTesto(i, 0); });
        connect(r.Text5, &QLineEdit::textChanged, this, [this, i] { controllaTesto(i, 1); });
        connect(r.Text6, &QLineEdit::textChanged, this, [this, i] { Text6_Change(i); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{r.Check2, r.Check3, r.Text4, r.Text5, r.Text6}) w->hide();
    return r;
}

void SCENARI::Form_Load() {
    // The kind the home window hands over; an icon of the other kind leaves this window alone.
    modo_ = links::MODO_WIZARD;
    setFixedSize(tw(22900), tw(12000));
    Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    setWindowTitle(shell::INTESTAZIONE_FINESTRA);
    placeTwips(Frame2_, 3000, 440, 18300, 7000);
    placeTwips(Text3_, 5184, 8600, 6000, 420);
    placeTwips(Command_AVANTI_, 11400, 8600, 1800, 420);
    placeTwips(Command_ANNULLA_, 13300, 8600, 1800, 420);
    placeTwips(Command_CANCELLA_, 15200, 8600, 3400, 420);
    shell::POSIZIONA_BARRA_SINISTRA(this);
    placeTwips(frame21_, 0, 420, 22820, 12000);
    // INIZIA runs only after modo_ is set, since the list it fills and the prompts it picks depend
    // on the kind.
    INIZIA();
}

void SCENARI::Form_Activate() {
    // adattata_ is handed by reference to controlli::attivata; Form_Unload clears it, so a
    // reloaded window starts again with it false.
    controlli::attivata(this, adattata_);
}

void SCENARI::Form_Unload(int& Cancel) {
    (void)Cancel;
    adattata_ = false;
}

// Hides the template row and every step-specific control, empties the name and the prompt, and
// sets n_ to 0. Paging and the row handlers check against n_, so they see no rows until
// CREA_RIGHE_USCITE builds them again.
void SCENARI::NASCONDI_TUTTO() {
    for (QWidget* w : std::initializer_list<QWidget*>{righe_[0].Check2, righe_[0].Check3, Image4_, Image5_, Command_AVANTI_,
                                                      Command_ANNULLA_, Command_CANCELLA_, Text3_, righe_[0].Text4, righe_[0].Text5,
                                                      righe_[0].Text6, Label4_, Frame1_, Frame2_})
        w->hide();
    Text3_->clear();
    Label11_->clear();
    n_ = 0;
}

// Deletes the widgets of rows 1 and up, counting down, then shrinks righe_ back to the template
// row. With only row 0 present the loop starts at 0 and does not run. n_ is left as it is, so
// callers reset or rebuild it afterwards.
void SCENARI::SCARICA_RIGHE() {
    for (size_t i = righe_.size() - 1; i >= 1; --i)
        for (QWidget* w : std::initializer_list<QWidget*>{righe_[i].Check2, righe_[i].Check3, righe_[i].Text4, righe_[i].Text5, righe_[i].Text6})
            delete w;
    righe_.resize(1);
}

void SCENARI::INIZIA() {
    const platform::FormGuard finestra(this);
    NASCONDI_TUTTO();
    SCARICA_RIGHE();
    // New rows start with a maximum time of 0 for paths and 60 for scenarios, carried through the
    // template Text5.
    maxTemplate_ = percorsi() ? QStringLiteral("0") : QStringLiteral("60");
    righe_[0].Text5->setText(maxTemplate_);
    oggetto_ = OggettoScenario{};
    letti_.SVUOTA();
    includi_.clear();
    escludi_.clear();
    // The filter boxes are cleared with their signals blocked; otherwise each clear would call
    // ricostruisci and build step-2 rows.
    for (platform::TextBox* filtro : {Text8_, Text1_}) {
        const QSignalBlocker quieto(filtro);
        filtro->clear();
    }
    List1_->clear();
    try {
        // Each item shows the object's text and keeps its number under Qt::UserRole for
        // List1_Click.
        for (const links::VoceElenco& v : links::ELENCO_wizz(modo_)) {
            auto* item = new QListWidgetItem(v.testo, List1_);
            item->setData(Qt::UserRole, v.dato);
        }
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        // The message waits. If the window closed meanwhile nothing more is touched; otherwise
        // step 1 is shown with whatever items were added.
        if (!finestra) return;
    }
    Frame2_->show();
    const bool vuota = List1_->count() == 0;
    // The prompts depend on the kind and on whether the list came back empty.
    if (percorsi()) {
        Label3_->setText(vuota ? QStringLiteral("Non ci sono percorsi presenti ") : QStringLiteral("Sono già presenti questi percorsi"));
        Label11_->setText(vuota ? QStringLiteral(" Immetti il nome che vuoi per creare un nuovo percorso ")
                                : QStringLiteral("Seleziona uno percorso esistente o Immetti il nome che vuoi per creare un nuovo percorso "));
    } else {
        Label3_->setText(vuota ? QStringLiteral("Non ci sono scenari presenti ") : QStringLiteral("Sono già presenti questi scenari"));
        Label11_->setText(vuota ? QStringLiteral(" Immetti il nome che vuoi per creare un nuovo scenario ")
                                : QStringLiteral("Seleziona uno scenario esistente o Immetti il nome che vuoi per creare un nuovo scenario "));
    }
    Label12_->clear();
    Text3_->show();
    Command_AVANTI_->setText(QStringLiteral("AVANTI"));
}

void SCENARI::Text3_Change() {
    // Typing discards any picked object and its read record, so AVANTI then works on a new object;
    // AVANTI and ANNULLA show only while the name has non-blank text.
    oggetto_ = OggettoScenario{};
    letti_.SVUOTA();
    const bool nome = !Text3_->text().trimmed().isEmpty();
    Command_AVANTI_->setVisible(nome);
    Command_ANNULLA_->setVisible(nome);
}

void SCENARI::List1_Click() {
    QListWidgetItem* item = List1_->currentItem();
    if (!item || item->text().isEmpty()) return;
    const QString numero = QString::number(item->data(Qt::UserRole).toInt());
    // The links globals are cleared before the read, so nothing of an earlier pick remains in
    // them.
    links::WIZZ_ALLOCATO.clear();
    links::WIZZ_RIS2.clear();
    try {
        links::leggi_wizz(numero);
    } catch (const platform::DbError& e) {
        // Kept while the message waits: the list's own click is still running on it.
        const platform::FormGuard finestra(this);
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        return;
    }
    const OggettoScenario scelto{numero, links::WIZZ_ALLOCATO, links::WIZZ_RIS2};
    // The object was copied into scelto first. This setText runs Text3_Change, which empties
    // oggetto_ and letti_, so both are filled only after it.
    Text3_->setText(item->text());
    oggetto_ = scelto;
    // Its delete frees the host point and takes the links that leave from it.
    letti_.LEGGI(scelto.allocato, store::MODIFICHE_TUTTE);
    Label12_->setText(QStringLiteral("Nome scenario   ") + item->text());
    // Only a picked existing object can be deleted; AVANTI hides the button again, and so does
    // ANNULLA through INIZIA.
    Command_CANCELLA_->show();
}

void SCENARI::Command_CANCELLA_Click() {
    const platform::FormGuard finestra(this);
    // Stops unless the project the window was loaded on is still open and no programming run is
    // under way.
    if (!progetto_.ancoraAperto(this)) return;
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_PROGRAMMAZIONE));
        return;
    }
    // The deletion takes whatever links it finds at the host point, and says so: only the host's
    // rows must be as the window read them.
    if (!scrivibile({oggetto_.allocato}, store::MODIFICHE_RIGHE)) return;
    try {
        links::CANCELLA_WIZZ(oggetto_.numero);
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_WIZ_NON_SALVATO) + e.text(), platform::vbOKOnly, TESTOL[49]);
    }
    // The list is refilled even after a failed delete, unless the window closed while the message
    // waited.
    if (!finestra) return;
    INIZIA();
}

void SCENARI::Command_ANNULLA_Click() { INIZIA(); }

void SCENARI::Command_AVANTI_Click() {
    Command_CANCELLA_->hide();
    // Text3 is visible only in step 1, so the same button advances there and saves in step 2.
    if (!Text3_->isHidden())
        FASE2_SCEGLI_USCITE();
    else
        salva();
}

void SCENARI::FASE2_SCEGLI_USCITE() {
    // A list that cannot be read says so in a box that waits: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    Frame2_->hide();
    Text3_->hide();
    Frame1_->setVisible(!percorsi());
    Command_AVANTI_->setText(QStringLiteral("SALVA"));
    Label11_->setText(QStringLiteral("Fase 2   -- Scegli le uscite da comandare"));
    Label12_->setText((percorsi() ? QStringLiteral("Nome percorso   ") : QStringLiteral("Nome scenario   ")) + Text3_->text());
    try {
        // If the output list cannot be read, step 2 still opens on whatever MODULI_SCENARI already
        // holds.
        links::ELENCO_MODULI_SCENARI(modo_);
        elencoFatto_ = true;
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    // The rows the save writes from, and the host it may pick among their modules. The picked
    // object's host, read again with its links for the rows' ticks, keeps both recorded.
    const auto& elenco = links::MODULI_SCENARI;
    // Entry 0 carries the declared count in its first column, capped at the entries present: a
    // count of 30 with 26 entries gives 25 rows.
    const int quante = elenco.empty() ? 0 : std::min(elenco[0][0].toInt(), static_cast<int>(elenco.size()) - 1);
    QStringList moduli;
    for (int i = 1; i <= quante; ++i) moduli << elenco[static_cast<size_t>(i)][2].toUpper();
    moduli.removeDuplicates();
    // Each output module is recorded once, by its uppercased code, so the save can check that none
    // changed.
    for (const QString& m : moduli) letti_.LEGGI(m);
    if (!oggetto_.allocato.isEmpty()) letti_.LEGGI(oggetto_.allocato, store::MODIFICHE_TUTTE);
    SCARICA_RIGHE();
    CREA_RIGHE_USCITE();
    // Building the rows may wait on a message box, so the window is checked again before paging.
    if (!finestra) return;
    PAGINA_NUMERO = 1;
    MOSTRA_PAGINA_USCITE();
}

// Builds one row per output entry, and each row keeps its entry's index so righeFinestra and the
// save line up with MODULI_SCENARI. The template Text6 is reset to 240 first, so every new row
// starts with the value 240.
void SCENARI::CREA_RIGHE_USCITE() {
    righe_[0].Text6->setText(QStringLiteral("240"));
    n_ = 0;
    const auto& elenco = links::MODULI_SCENARI;
    const int quante = elenco.empty() ? 0 : std::min(elenco[0][0].toInt(), static_cast<int>(elenco.size()) - 1);
    const QString includi = includi_.toLower(), escludi = escludi_.toLower();
    for (int i = 1; i <= quante; ++i) {
        n_ = i;
        Riga r = creaRiga(i);
        const QString nome = elenco[static_cast<size_t>(i)][0];
        r.Check3->setText(nome);
        const QString basso = nome.toLower();
        // Filters match as case-insensitive substrings. With include "luce" and exclude "bagno",
        // "Luce cucina" stays, while "Luce bagno" and "Presa" are disabled. A filtered row is only
        // disabled, never dropped, and a tick set on it still counts in righeFinestra.
        const bool escluso = (!includi.isEmpty() && !basso.contains(includi)) || (!escludi.isEmpty() && basso.contains(escludi));
        if (escluso)
            for (QWidget* w : std::initializer_list<QWidget*>{r.Check2, r.Check3, r.Text4, r.Text5, r.Text6}) w->setEnabled(false);
        righe_.push_back(r);
    }
    // For an existing object the stored ticks and values come back through the setCheck and
    // setText overrides; rows rebuilt this way lose any edits not yet saved.
    if (!oggetto_.numero.isEmpty() && oggetto_.numero != QLatin1String("0")) {
        links::LINK_NUM_WIZARD = oggetto_.numero;
        try {
            links::CERCA_LINK_NUMERO_WIZZ2(n_, *this);
        } catch (const platform::DbError& e) {
            platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        }
    }
}

void SCENARI::MOSTRA_PAGINA_USCITE() {
    // Rounds up: 45 rows give 3 pages, and 0 rows give 0.
    pagine_ = n_ / kRighePagina + (n_ % kRighePagina != 0 ? 1 : 0);
    if (PAGINA_NUMERO < 1) PAGINA_NUMERO = 1;
    Image4_->setVisible(PAGINA_NUMERO > 1);
    // The down arrow shows whenever there is more than one page; Image5_Click caps the page
    // number, so on the last page it redisplays that page.
    Image5_->setVisible(pagine_ > 1);
    // Every row is hidden first, so rows of the previous page do not stay on screen.
    for (int i = 1; i <= n_; ++i) {
        const Riga& r = righe_[static_cast<size_t>(i)];
        for (QWidget* w : std::initializer_list<QWidget*>{r.Check2, r.Check3, r.Text4, r.Text5, r.Text6}) w->hide();
    }
    Label4_->setText(QStringLiteral("Pagina  ") + QString::number(PAGINA_NUMERO) + QLatin1Char('/') + QString::number(pagine_));
    Label4_->show();
    const double px = scala(shell::PERCENTUALE_LARGHEZZA), py = scala(shell::PERCENTUALE_ALTEZZA);
    int k = 0;
    // Page 2 covers rows 21 to 40, cut at n_.
    const int da = PAGINA_NUMERO * kRighePagina - (kRighePagina - 1), a = std::min(PAGINA_NUMERO * kRighePagina, n_);
    for (int i = da; i <= a; ++i) {
        const Riga& r = righe_[static_cast<size_t>(i)];
        // Only enabled rows take a slot, counted by k, so rows disabled by the filters leave no
        // gap. With k = 3 and a scale of 1, a row sits at 900 + 855 = 1755 twips.
        if (r.Check3->isEnabled()) {
            ++k;
            const int top = tw((900 + 285 * k) * py);
            r.Check2->move(tw(3060 * px), top);
            r.Check3->move(tw(3460 * px), top);
            r.Text4->move(tw(12096 * px), top);
            r.Text5->move(tw(13152 * px), top);
            r.Text6->move(tw(14112 * px), top);
            r.Check2->show();
            r.Check3->show();
        }
    }
    // The time boxes are settled after the ticks are placed, since MOSTRA_CAMPI_RIGA reads whether
    // Check3 is shown.
    for (int i = da; i <= a; ++i) MOSTRA_CAMPI_RIGA(i);
}

void SCENARI::MOSTRA_CAMPI_RIGA(int i) {
    // Paths have no OFF column. The delay and maximum boxes show only for a ticked ON row that is
    // on screen and of type RELE, DIMMER or DIMMER_N; the value box shows only for the dimmer
    // types.
    if (i < 1 || i > n_) return;
    const Riga& r = righe_[static_cast<size_t>(i)];
    if (percorsi()) r.Check2->hide();
    const bool visibile = !r.Check3->isHidden();
    const QString tipologia = links::MODULI_SCENARI[static_cast<size_t>(i)][4];
    const bool dimmer = tipologia == QLatin1String("DIMMER") || tipologia == QLatin1String("DIMMER_N");
    const bool tempi = r.Check3->isChecked() && visibile && (tipologia == QLatin1String("RELE") || dimmer);
    r.Text4->setVisible(tempi);
    r.Text5->setVisible(tempi);
    r.Text6->setVisible(tempi && dimmer);
}

void SCENARI::Check2_Click(int Index) {
    if (Index < 1 || Index > n_) return;
    const Riga& r = righe_[static_cast<size_t>(Index)];
    // Ticking OFF clears ON, and Check3_Click does the reverse, so the window keeps at most one of
    // the two ticked.
    if (r.Check2->isChecked()) r.Check3->setChecked(false);
    MOSTRA_CAMPI_RIGA(Index);
}

void SCENARI::Check3_Click(int Index) {
    if (Index < 1 || Index > n_) return;
    const Riga& r = righe_[static_cast<size_t>(Index)];
    if (r.Check3->isChecked()) r.Check2->setChecked(false);
    MOSTRA_CAMPI_RIGA(Index);
}

// CERCA_LINK_NUMERO_WIZZ2 restores a reopened object through these overrides; going through the
// click handlers keeps OFF and ON exclusive.
void SCENARI::setCheck2(int j) {
    if (j < 1 || j > n_) return;
    righe_[static_cast<size_t>(j)].Check2->setChecked(true);
    Check2_Click(j);
}
void SCENARI::setCheck3(int j) {
    if (j < 1 || j > n_) return;
    righe_[static_cast<size_t>(j)].Check3->setChecked(true);
    Check3_Click(j);
}
// Indices outside 1..n_ are ignored, as in the tick setters.
void SCENARI::setText4(int j, const QString& text) {
    if (j >= 1 && j <= n_) righe_[static_cast<size_t>(j)].Text4->setText(text);
}
void SCENARI::setText5(int j, const QString& text) {
    if (j >= 1 && j <= n_) righe_[static_cast<size_t>(j)].Text5->setText(text);
}
void SCENARI::setText6(int j, const QString& text) {
    if (j >= 1 && j <= n_) righe_[static_cast<size_t>(j)].Text6->setText(text);
}

// Each key goes through the shared digit filter, which may change KeyAscii.
void SCENARI::Text4_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }
void SCENARI::Text5_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }
void SCENARI::Text6_KeyPress(int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }

// Runs on every text change of a row box: box 0 holds the delay, 1 the maximum and 2 the value.
void SCENARI::controllaTesto(int i, int box) {
    if (i < 1 || i >= static_cast<int>(righe_.size())) return;
    Riga& r = righe_[static_cast<size_t>(i)];
    platform::TextBox* t = box == 0 ? r.Text4 : box == 1 ? r.Text5 : r.Text6;
    const QString testo = t->text();
    // A pasted text the digit filter would not let through leaves the box as it was.
    if (!testo.isEmpty() && !shell::TESTO_AMMESSO(testo, &shell::FILTRA_TASTO_NUMERO)) {
        t->setText(r.ultimi[box]);
        return;
    }
    // The value is capped at 242. Typing 300 sets 242, and that text's own change then passes and
    // is stored in ultimi.
    if (box == 2 && testo.toInt() > 242) {
        t->setText(QStringLiteral("242"));
        return;
    }
    // Only accepted text becomes the fallback for the next rejected edit.
    r.ultimi[box] = testo;
}

void SCENARI::Text6_Change(int Index) { controllaTesto(Index, 2); }

// Rebuilds the rows after a filter change, which discards unsaved ticks; the stored ones of an
// existing object are read back by CREA_RIGHE_USCITE.
void SCENARI::ricostruisci() {
    const platform::FormGuard finestra(this);
    // A filter typed before the output list was ever read builds it first.
    if (!elencoFatto_) {
        try {
            links::ELENCO_MODULI_SCENARI(modo_);
            elencoFatto_ = true;
        } catch (const platform::DbError& e) {
            platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
            return;
        }
    }
    SCARICA_RIGHE();
    CREA_RIGHE_USCITE();
    if (!finestra) return;
    PAGINA_NUMERO = 1;
    // In step 1 the rows wait, hidden, for step 2 (which builds them again).
    if (Text3_->isHidden()) MOSTRA_PAGINA_USCITE();
}

void SCENARI::Text8_Change() {
    includi_ = Text8_->text();
    ricostruisci();
}

void SCENARI::Text1_Change() {
    escludi_ = Text1_->text();
    ricostruisci();
}

void SCENARI::Image4_Click() {
    PAGINA_NUMERO = std::max(1, PAGINA_NUMERO - 1);
    MOSTRA_PAGINA_USCITE();
}

void SCENARI::Image5_Click() {
    // Never passes the last page: with 3 pages, page 3 stays 3.
    PAGINA_NUMERO = std::min(std::max(pagine_, 1), PAGINA_NUMERO + 1);
    MOSTRA_PAGINA_USCITE();
}

void SCENARI::Image7_Click() {
    const platform::FormGuard finestra(this);
    // Asks before leaving only when a name is typed. A refusal, or a window closed during the
    // question, keeps Unload from running.
    if (!Text3_->text().isEmpty()) {
        if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes) return;
        if (!finestra) return;
    }
    Unload();
}

void SCENARI::Label19_Click() { Unload(); }

RigheScenario SCENARI::righeFinestra() const {
    // Element 0 stays default-constructed, and OFF never counts for paths even if ticked.
    RigheScenario out(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) {
        const Riga& r = righe_[static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = {r.Check3->isChecked(), r.Check2->isChecked() && !percorsi(), r.Text4->text(), r.Text5->text(),
                                       r.Text6->text()};
    }
    return out;
}

void SCENARI::salva() {
    const platform::FormGuard finestra(this);
    // The rows read in step 2 first: a module gone since leaves no host to look for.
    if (!progetto_.ancoraAperto(this) || !letti_.ANCORA_COME_LETTI(this)) return;
    // The save updates a copy; after a success INIZIA resets oggetto_ anyway.
    OggettoScenario oggetto = oggetto_;
    const EsitoScenario esito = SALVA_SCENARIO(modo_, Text3_->text(), oggetto, links::MODULI_SCENARI, righeFinestra(),
                                               [this](const QStringList& moduliScritti) { return scrivibile(moduliScritti); });
    if (!finestra) return;
    if (esito != EsitoScenario::Salvato) return;  // the window stays in step 2 with its ticks
    letti_.AGGIORNA();
    mostraOk();
    INIZIA();
}

// Before a save or a delete: no editor holds a module whose rows it writes (its later save would
// write back what it read over them), and what the window read is as it read it.
bool SCENARI::scrivibile(const QStringList& moduliScritti, int ambiti) {
    const platform::FormGuard finestra(this);
    // An empty list, which the save passes for an existing object, skips the editor check; the
    // guard is tested before the read record is compared.
    if (!moduliScritti.isEmpty() && !moduleeditor::NESSUN_EDITORE_SU(moduliScritti)) return false;
    return finestra && letti_.ANCORA_COME_LETTI(this, ambiti);
}

void SCENARI::mostraOk() {
    // The text is padded with 51 spaces. The popup is placed relative to the window position, and
    // its Label1, if found, is set to 30 points.
    shell::MESSAGGIO_POPUP = QString(51, QLatin1Char(' ')) + QStringLiteral("OK !");
    shell::DURATA_POPUP = 2000;
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 3800;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 4000;
    shell::HELP* h = shell::POPUP();
    if (auto* label = h->control<QLabel>(QStringLiteral("Label1"))) {
        QFont f = label->font();
        f.setPointSizeF(30);
        label->setFont(f);
    }
    h->show();
}

} // namespace logic
