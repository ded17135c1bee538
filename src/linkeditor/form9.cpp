/*
 * Provides the main link-editor window. It lays out its widgets in twips and hands each click,
 * list choice and filter edit to controllore_. aggiorna() pulls the controller's state back into
 * the widgets: list contents and selections, which frames show, label texts and colours, way and
 * variator buttons, timer reload flags, and the blinking save icon. Many handlers hold a FormGuard
 * around the controller call because the controller may open a waiting box that turns the event
 * loop. Follow-up steps such as IMPOSTA_OPZIONI_COLPI run only if the window is still loaded
 * afterwards. aggiornando_ stops filter-box edits made by the code itself from reaching the
 * controller again, and stops aggiorna from re-entering.
 */
#include "linkeditor/form9.h"

#include "buslink/bus_port.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/point_list_model.h"
#include "linkeditor/time_panel.h"
#include "links/module_lists.h"
#include "links/point_catalogues.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "project/project_files.h"
#include "service/service_window.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "shell/point_from_bus.h"
#include "shell/point_tables.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QRadioButton>

#include <functional>

namespace linkeditor {

using platform::ClickLabel;
using platform::TextBox;
using platform::placeTwips;
using store::TESTOL;

namespace {

// A point list that tells, before it drops down, that it is being opened. The opening may ask
// (a box turns the event loop): it answers whether the list's window is still there to drop down in.
class ListaPunti : public QComboBox {
public:
    // The callback runs before every drop-down; a false answer leaves the list closed.
    ListaPunti(const QString& nome, QWidget* parent, std::function<bool()> apertura)
        : QComboBox(parent), apertura_(std::move(apertura)) {
        setObjectName(nome);
    }
    // The popup opens only when apertura_ returns true. For both lists that is apriLista's report
    // that the window is still loaded.
    void showPopup() override {
        if (!apertura_()) return;
        QComboBox::showPopup();
    }

private:
    std::function<bool()> apertura_;
};

// The frames whose visibility the controller decides.
const char* const kFrames[] = {"Frame2", "Frame3", "Frame4", "Frame6", "Frame8", "Frame9", "Frame15", "Frame17",
                               "Frame16", "Frame19", "Frame_eventi", "Frame_condizioni", "Frame_lampeggio",
                               "Frame_gestur", "Frame12", "Frame11", "Frame5", "Shape24"};
// These labels get their text and red colouring from the controller in aggiorna.
const char* const kEtichette[] = {"Label5", "Label6", "Label7", "Label9", "Label12", "Label17", "Label18",
                                  "Label19", "Label25", "Label26(0)", "Label26(1)"};

} // namespace

// All geometry is given in twips through placeTwips. The window is 22900 by 12000, with a blue
// strip 2400 wide on the left holding the icon buttons.
Form9::Form9() {
    setObjectName(QStringLiteral("Form9"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    placeTwips(this, 0, 0, 22900, 12000);
    auto* frame21 = new QFrame(this);
    frame21->setObjectName(QStringLiteral("Frame21"));
    placeTwips(frame21, 0, 0, 22900, 12000);
    auto* barra = new QFrame(frame21);
    barra->setObjectName(QStringLiteral("Shape_sinistra"));
    barra->setStyleSheet(QStringLiteral("background-color: rgb(74,131,193)"));
    placeTwips(barra, 0, 0, 2400, 12000);
    auto icona = [&](const char* nome, double top, QStyle::StandardPixmap p) {
        auto* l = new ClickLabel(QLatin1String(nome), frame21);
        l->setPixmap(style()->standardIcon(p).pixmap(40, 40));
        placeTwips(l, 552, top, 900, 900);
        return l;
    };
    image7_ = icona("Image7", 216, QStyle::SP_DialogSaveButton);
    auto* image10 = icona("Image10", 1512, QStyle::SP_FileLinkIcon);
    auto* image9 = icona("Image9", 9120, QStyle::SP_ArrowBack);
    connect(image7_, &ClickLabel::clicked, this, &Form9::Image7_Click);
    connect(image10, &ClickLabel::clicked, this, &Form9::Image10_Click);
    connect(image9, &ClickLabel::clicked, this, &Form9::Image9_Click);
    auto* shape24 = new QFrame(frame21);
    shape24->setObjectName(QStringLiteral("Shape24"));
    shape24->setStyleSheet(QStringLiteral("border: 2px solid red"));
    placeTwips(shape24, 500, 1450, 1000, 1000);
    // Shape24 frames Image10: the icon sits at 552,1512 inside the 1000-square red border at
    // 500,1450. Lowering the shape keeps it beneath the icon so the icon still takes the clicks.
    // Whether Shape24 shows is decided with the frames in aggiorna.
    shape24->lower();

    auto etichetta = [&](const char* nome, QWidget* parent, double l, double t, double w, double h) {
        auto* lab = new ClickLabel(QLatin1String(nome), parent);
        placeTwips(lab, l, t, w, h);
        return lab;
    };
    etichetta("Label9", frame21, 5280, 96, 13776, 300);
    auto* f4 = new QFrame(frame21);
    f4->setObjectName(QStringLiteral("Frame4"));
    placeTwips(f4, 12744, 500, 9780, 4788);
    // Slots 1 to 9 are used, matching the controller's way numbers and the loops in aggiorna.
    for (int j = 1; j <= 9; ++j) {
        opzioni_[j] = new QRadioButton(f4);
        opzioni_[j]->setObjectName(QStringLiteral("Option1(%1)").arg(j));
        connect(opzioni_[j], &QRadioButton::clicked, this, [this, j] { Option1_Click(j); });
    }
    auto* f9 = new QFrame(frame21);
    f9->setObjectName(QStringLiteral("Frame9"));
    f9->setAutoFillBackground(true);
    placeTwips(f9, 12744, 500, 9780, 4788);
    tempi_ = new PannelloTempi(f9);
    tempi_->setObjectName(QStringLiteral("Frame_TIMER"));
    placeTwips(tempi_, 264, 160, 9300, 2000);
    // Clicking the reload labels Label13, Label15 or Label16 in the time panel copies that row's
    // reload state into the controller. aggiorna later writes it back through impostaRicarica.
    for (int k = 0; k < 3; ++k) {
        static const char* const kRicarica[] = {"Label13", "Label15", "Label16"};
        if (auto* l = tempi_->findChild<ClickLabel*>(QLatin1String(kRicarica[k])))
            connect(l, &ClickLabel::clicked, this, [this, k] {
                controllore_.ricaricabile[static_cast<size_t>(k)] = tempi_->ricaricabile(k);
            });
    }
    for (const char* n : {"Frame16", "Frame19"}) {
        auto* f = new QFrame(f9);
        f->setObjectName(QLatin1String(n));
        placeTwips(f, 336, 3900, 9000, 500);
    }
    // Frame3 and Frame6 take the same rectangle as Frame4 and Frame9. Which of them shows is left
    // to the controller's visibility in aggiorna.
    for (const char* n : {"Frame3", "Frame6"}) {
        auto* f = new QFrame(frame21);
        f->setObjectName(QLatin1String(n));
        placeTwips(f, 12744, 500, 9780, 4788);
    }
    // Frame3 was created in the loop just above and is found again by name.
    auto* f3 = findChild<QFrame*>(QStringLiteral("Frame3"));
    etichetta("Label19", f3, 100, 100, 9468, 300);
    for (int i = 0; i < 5; ++i) {
        variatori_[i] = new QRadioButton(f3);
        variatori_[i]->setObjectName(QStringLiteral("Option3(%1)").arg(i));
        placeTwips(variatori_[i], 400, 700 + 450 * i, 9000, 360);
        // The way is taken on the button's release, as the installer lets go of it.
        connect(variatori_[i], &QRadioButton::released, this, [this, i] { Option3_MouseUp(i); });
    }
    for (const char* n : {"Frame_gestur", "Frame15"}) {
        auto* f = new QFrame(frame21);
        f->setObjectName(QLatin1String(n));
        placeTwips(f, 2616, 500, 9780, 4788);
    }
    // The two point lists with their filter rows.
    etichetta("Label17", frame21, 2832, 5700, 7000, 300);
    etichetta("Label18", frame21, 12840, 5700, 7000, 300);
    auto* l26a = etichetta("Label26(0)", frame21, 10000, 5700, 2400, 300);
    auto* l26b = etichetta("Label26(1)", frame21, 20000, 5700, 2400, 300);
    connect(l26a, &ClickLabel::clicked, this, [this] { Label26_Click(0); });
    connect(l26b, &ClickLabel::clicked, this, [this] { Label26_Click(1); });
    // Opening either list asks first whether an unsaved change may go.
    comandi_ = new ListaPunti(QStringLiteral("Combo_COMANDI"), frame21, [this] { return apriLista(false); });
    placeTwips(comandi_, 2832, 6096, 9216, 360);
    utilizzatori_ = new ListaPunti(QStringLiteral("Combo_UTILIZZATORI"), frame21, [this] { return apriLista(true); });
    placeTwips(utilizzatori_, 12840, 6096, 9492, 360);
    // Each list shows its catalogue through a model: a keystroke in a filter box replaces
    // thousands of entries at once.
    for (QComboBox* lista : {comandi_, utilizzatori_}) {
        // The combo owns its ModelloPunti. riempi casts model() back to that type, so the model
        // must not be replaced.
        lista->setModel(new ModelloPunti(lista));
        if (auto* vista = qobject_cast<QListView*>(lista->view())) vista->setUniformItemSizes(true);
    }
    connect(comandi_, &QComboBox::activated, this, &Form9::Combo_COMANDI_Click);
    connect(utilizzatori_, &QComboBox::activated, this, &Form9::Combo_UTILIZZATORI_Click);
    etichetta("Label6", frame21, 2832, 6600, 9216, 300);
    etichetta("Label5", frame21, 12840, 6600, 9492, 300);
    etichetta("Label7", frame21, 12840, 6900, 9492, 300);
    auto* f2 = new QFrame(frame21);
    f2->setObjectName(QStringLiteral("Frame2"));
    placeTwips(f2, 5232, 6572, 6000, 408);
    etichetta("Label12", f2, 0, 0, 6000, 408);
    // Each filter box is wired to its own Form9 handler through a member-function pointer.
    struct Filtro {
        const char* nome;
        double left;
        void (Form9::*slot)();
    };
    const Filtro filtri[] = {{"Text8", 2832, &Form9::Text8_Change},     {"Text80", 6000, &Form9::Text80_Change},
                             {"Text18", 9500, &Form9::Text18_Change},   {"Text16", 12840, &Form9::Text16_Change},
                             {"Text160", 16000, &Form9::Text160_Change}, {"Text17", 19500, &Form9::Text17_Change}};
    for (const Filtro& f : filtri) {
        auto* t = new TextBox(QLatin1String(f.nome), frame21);
        // Each box sits 1100 twips right of its caption, which is 1100 wide. For example, Text14
        // is at 2832 and Text8 starts at 3932.
        placeTwips(t, f.left + 1100, 9744, 1900, 360);
        connect(t, &QLineEdit::textChanged, this, f.slot);
    }
    // The captions beside the filter boxes and the module-number boxes' key filter.
    const struct {
        const char* nome;
        double left;
        int testo;
        const char* fisso;
    } didascalie[] = {{"Text14", 2832, 356, nullptr},   {"Text140", 6000, 0, "Escludi (nome)"},
                      {"Text19", 9500, 355, nullptr},   {"Text15", 12840, 356, nullptr},
                      {"Text150", 16000, 0, "Escludi (nome)"}, {"Text20", 19500, 355, nullptr}};
    for (const auto& d : didascalie) {
        auto* l = etichetta(d.nome, frame21, d.left, 9744, 1100, 360);
        l->setProperty("testo", d.testo);
        if (d.fisso) l->setText(QString::fromUtf8(d.fisso));
    }
    control<TextBox>(QStringLiteral("Text80"))
        ->setToolTip(QStringLiteral("Esclude i comandi che contengono il testo scritto in questo riquadro"));
    control<TextBox>(QStringLiteral("Text160"))
        ->setToolTip(QStringLiteral("Esclude gli utilizzatori che contengono il testo scritto in questo riquadro"));
    control<TextBox>(QStringLiteral("Text18"))->setToolTip(QStringLiteral("Visualizza solo comandi di questa centralina"));
    control<TextBox>(QStringLiteral("Text17"))->setToolTip(QStringLiteral("Visualizza solo uscite di questa centralina"));
    // The module-number boxes take at most four characters and pass each key through the shell's
    // key filter.
    for (const char* n : {"Text18", "Text17"}) {
        auto* t = control<TextBox>(QLatin1String(n));
        t->setMaxLength(4);
        connect(t, &TextBox::KeyPress, this, [](int& k) { shell::FILTRA_TASTO_HEX_BS(k); });
    }
    etichetta("Label25", this, 312, 11256, 6000, 300);
    auto* mon = etichetta("LabelMon", this, 20856, 11232, 1900, 300);
    connect(mon, &ClickLabel::clicked, this, &Form9::LabelMon_Click);

    // Timer1 blinks the save icon every 500 ms. aggiorna starts and stops it.
    timer1_.setInterval(500);
    connect(&timer1_, &QTimer::timeout, this, &Form9::Timer1_Timer);
    // Timer4: the shared position follows the editor while it is loaded, so the popups and
    // windows opened from it stand where it stands.
    auto* timer4 = new QTimer(this);
    timer4->setObjectName(QStringLiteral("Timer4"));
    timer4->setInterval(1000);
    connect(timer4, &QTimer::timeout, this, [this] {
        store::POSIZIONE_SINISTRA = Left();
        store::POSIZIONE_ALTO = Top();
    });
    // Timer4 stops when the window unloads, so the shared position no longer follows a closed
    // editor.
    connect(this, &platform::Form::unloaded, timer4, &QTimer::stop);
    timer4->start();
    creaPannelli();
    creaStradeLaterali();
}

// Loading sets the title with the project name and module count, fills the captions from TESTOL
// and clears the name filters Text8 and Text16. It then loads the controller and registers the
// return callback and bus selection, which Form_Unload removes again.
void Form9::Form_Load() {
    setWindowTitle(QStringLiteral("WINDOW 4  Project  ") + store::NOME_PROGETTO + QStringLiteral("    moduli presenti  ") +
                   QString::number(links::NUMERO_MODULI));
    control<QLabel>(QStringLiteral("LabelMon"))->setText(TESTOL[37]);
    for (const char* n : {"Text14", "Text19", "Text15", "Text20"}) {
        auto* l = control<QLabel>(QLatin1String(n));
        l->setText(TESTOL[l->property("testo").toInt()]);
    }
    for (const char* n : {"Text8", "Text16"}) control<TextBox>(QLatin1String(n))->clear();
    controllore_.carica();
    // The callback looks the editor up when it runs instead of capturing this. A return after the
    // window has unloaded therefore does nothing.
    shell::setRitornoEditorLink([] {
        if (Form9* f = platform::Loaded<Form9>()) {
            f->show();
            f->TORNA_DA_EDITOR();
        }
    });
    shell::REGISTRA_SELEZIONE_DA_BUS();
}

void Form9::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // No close box: the editor closes through Image9, which brings the home window back.
    if (UnloadMode == platform::vbFormControlMenu) Cancel = 1;
}

// This undoes Form_Load: blinking stops, the return callback is cleared with an empty function,
// and the controller closes.
void Form9::Form_Unload(int& Cancel) {
    (void)Cancel;
    timer1_.stop();
    shell::setRitornoEditorLink({});
    // Nothing picked from the bus may reach a closed editor: the flags and a pending query go.
    shell::TOGLI_SELEZIONE_DA_BUS();
    controllore_.chiudi();
}

// The list's model is switched to the catalogue, then the controller's index is selected; an index
// of -1 leaves nothing selected.
void Form9::riempi(QComboBox* combo, const links::CatalogoPunti& catalogo, int scelta) {
    static_cast<ModelloPunti*>(combo->model())->mostra(catalogo);
    combo->setCurrentIndex(scelta);
}

void Form9::aggiorna() {
    // The controller goes on after a box it showed; a window closed meanwhile is left alone.
    if (aggiornando_ || !isLoaded()) return;
    aggiornando_ = true;
    riempi(comandi_, links::PUNTI_TRASMITTENTI, controllore_.sceltaComandi);
    riempi(utilizzatori_, links::PUNTI_UTILIZZATORI, controllore_.sceltaUtilizzatori);
    // Frame names not found among the children are skipped.
    for (const char* n : kFrames)
        if (QWidget* w = findChild<QWidget*>(QLatin1String(n))) w->setVisible(controllore_.visibile(QLatin1String(n)));
    for (const char* n : kEtichette)
        if (auto* l = findChild<QLabel*>(QLatin1String(n))) {
            l->setText(controllore_.testo(QLatin1String(n)));
            l->setStyleSheet(controllore_.rosso(QLatin1String(n)) ? QStringLiteral("color: red") : QString());
        }
    const DisposizioneOpzioni& d = controllore_.disposizione;
    for (int j = 1; j <= 9; ++j) {
        QRadioButton* o = opzioni_[j];
        o->setText(controllore_.opzioni[static_cast<size_t>(j)].caption);
        o->setVisible(d.visibile[static_cast<size_t>(j)]);
        // Each way button is moved to the top the layout gives it, so hidden ways leave no gap.
        placeTwips(o, 400, d.alto[static_cast<size_t>(j)], 9000, 300);
        o->setStyleSheet(controllore_.evidenziata[static_cast<size_t>(j)] ? QStringLiteral("color: rgb(192,64,0)") : QString());
        // Auto-exclusion is lifted while setting the state, because an auto-exclusive button
        // refuses setChecked(false) when it is the checked one. With viaSelezionata 0, all nine
        // buttons end unchecked.
        o->setAutoExclusive(false);
        o->setChecked(controllore_.viaSelezionata == j);
        o->setAutoExclusive(true);
    }
    for (int i = 0; i < 5; ++i) {
        variatori_[i]->setText(controllore_.didascalieVariatore[static_cast<size_t>(i)]);
        variatori_[i]->setVisible(controllore_.visibile(QStringLiteral("Option3(%1)").arg(i)));
        variatori_[i]->setAutoExclusive(false);
        variatori_[i]->setChecked(controllore_.variatoreSelezionato == i);
        variatori_[i]->setAutoExclusive(true);
    }
    for (int k = 0; k < 3; ++k) tempi_->impostaRicarica(k, controllore_.ricaricabile[static_cast<size_t>(k)]);
    mostraPannelli();
    mostraStradeLaterali();
    // The save icon blinks while LINK_DA_CONFERMARE is "SI". A running timer is not restarted, so
    // the blink keeps its phase. Otherwise the icon is left steady with lampeggio_ false.
    if (LINK_DA_CONFERMARE == QLatin1String("SI")) {
        if (!timer1_.isActive()) timer1_.start();
    } else {
        timer1_.stop();
        lampeggio_ = false;
        image7_->setProperty("lampeggio", false);
    }
    aggiornando_ = false;
}

// The window is disabled for ms milliseconds and re-enabled only if the guard still reports it
// loaded after the wait.
void Form9::attendi(int ms) {
    // The installer's clicks wait with the window: a way click never runs inside another.
    const platform::FormGuard finestra(this);
    setEnabled(false);
    platform::waitMs(ms);
    if (finestra) setEnabled(true);
}

// The shared popup is shown as a modal box, offset from the editor's last stored position.
void Form9::avvisoMancante(const QString& messaggio, int sinistra, int alto, int immagine) {
    (void)immagine;
    shell::MESSAGGIO_POPUP = messaggio;
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + sinistra;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + alto;
    shell::MOSTRA_POPUP_MODALE();
}

// A short non-modal "OK !" popup, lasting 400, placed 1800 right of and 600 below the editor's
// stored position.
void Form9::conferma() {
    shell::MESSAGGIO_POPUP = QString(29, QLatin1Char(' ')) + QStringLiteral("OK !");
    shell::DURATA_POPUP = 400;
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 1800;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 600;
    shell::POPUP()->show();
}

void Form9::impostaScalaTempi(const QString& modoTempi) { tempi_->impostaScala(modoTempi); }

// Three rows times columns 1 to 4 gives twelve time boxes set to "0"; any box the panel does not
// return is skipped.
void Form9::azzeraTempi() {
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 4; ++c)
            if (TextBox* b = tempi_->casella(c, r)) b->setText(QStringLiteral("0"));
}

void Form9::CARICA_COMBO() { controllore_.CARICA_COMBO(); }
// IMPOSTA_OPZIONI_COLPI runs only when the window outlived the controller's step.
void Form9::TORNA_DA_EDITOR() {
    const platform::FormGuard finestra(this);
    controllore_.TORNA_DA_EDITOR();
    if (finestra) IMPOSTA_OPZIONI_COLPI();
}
void Form9::RICARICO_OGGETTI() {
    // Picking the pair again may ask (a box turns the event loop): the window may be gone after.
    const platform::FormGuard finestra(this);
    controllore_.RICARICO_OGGETTI();
    if (finestra) IMPOSTA_OPZIONI_COLPI();
}
void Form9::Combo_COMANDI_Click() {
    // Judging the pair may ask (a box turns the event loop): the window may be gone after.
    const platform::FormGuard finestra(this);
    controllore_.Combo_COMANDI_Click(comandi_->currentIndex());
    if (finestra) IMPOSTA_OPZIONI_COLPI();
}
void Form9::Combo_UTILIZZATORI_Click() {
    const platform::FormGuard finestra(this);
    controllore_.Combo_UTILIZZATORI_Click(utilizzatori_->currentIndex());
}

void Form9::Option1_Click(int Index) {
    const platform::FormGuard finestra(this);
    controllore_.Option1_Click(Index);
}

void Form9::Option3_MouseUp(int Index) {
    // The ways of the link read may tell of messages never programmed, in a box that waits.
    const platform::FormGuard finestra(this);
    controllore_.Option3_MouseUp(Index);
}

// The return value decides in ListaPunti::showPopup whether the list drops down.
bool Form9::apriLista(bool utilizzatori) {
    // An unsaved link is asked about first, in a box that waits: the window may be gone after.
    const platform::FormGuard finestra(this);
    controllore_.apriLista(utilizzatori);
    return finestra.loaded();
}

// Saving is handed to the controller only while the window is loaded and ancoraSulProgetto agrees.
void Form9::Image7_Click() {
    const platform::FormGuard finestra(this);
    if (!ancoraSulProgetto()) return;
    controllore_.Image7_Click();
}

bool Form9::ancoraSulProgetto() {
    // Unloaded during the question: the answer is for a window no longer there.
    if (!isLoaded()) return false;
    if (progetto_.ancoraAperto(this)) return true;
    // Closed on another project, the editor gives its place back to the home window.
    platform::Load<shell::Form3>()->show();
    return false;
}

// The home window is shown before the editor closes its controller and unloads.
void Form9::Image9_Click() {
    platform::Load<shell::Form3>()->show();
    controllore_.chiudi();
    Unload();
}

// When the controller leaves FILTRI_COLLEGATI at 0, both name filters are cleared under
// aggiornando_ so their handlers do not forward the clearing. aggiornando_ is reset before
// aggiorna, which would otherwise return at once.
void Form9::Image10_Click() {
    controllore_.Image10_Click();
    if (FILTRI_COLLEGATI == 0) {
        aggiornando_ = true;
        for (const char* n : {"Text16", "Text8"}) control<TextBox>(QLatin1String(n))->clear();
        aggiornando_ = false;
        aggiorna();
    }
}

// With FILTRI_COLLEGATI at -1, the text is copied into Text16 under aggiornando_. Text16_Change
// then stays silent, and the controller receives the text once, through Text8_Change.
void Form9::Text8_Change() {
    if (aggiornando_) return;
    const QString t = control<TextBox>(QStringLiteral("Text8"))->text();
    if (FILTRI_COLLEGATI == -1) {
        aggiornando_ = true;
        control<TextBox>(QStringLiteral("Text16"))->setText(t);
        aggiornando_ = false;
    }
    controllore_.Text8_Change(t);
}

void Form9::Text80_Change() {
    if (aggiornando_) return;
    const QString t = control<TextBox>(QStringLiteral("Text80"))->text();
    if (FILTRI_COLLEGATI == -1) {
        aggiornando_ = true;
        control<TextBox>(QStringLiteral("Text160"))->setText(t);
        aggiornando_ = false;
    }
    controllore_.Text80_Change(t);
}

void Form9::Text16_Change() {
    if (!aggiornando_) controllore_.Text16_Change(control<TextBox>(QStringLiteral("Text16"))->text());
}

void Form9::Text160_Change() {
    if (!aggiornando_) controllore_.Text160_Change(control<TextBox>(QStringLiteral("Text160"))->text());
}

// The box shows the last text the controller accepted. An accepted four-character text such as
// "1a2b" is kept as "1A2B" and written back. A refused text puts the previous one back. The
// rewrite blocks signals so it does not call this function again.
void Form9::filtroModulo(const QString& nome, QString& ultimo, bool (ControlloreEditor::*cambia)(const QString&)) {
    TextBox* t = control<TextBox>(nome);
    const QString testo = t->text();
    // Pasted text that is no module number is not taken: the box keeps its last text.
    if ((controllore_.*cambia)(testo)) ultimo = testo.size() == 4 ? testo.toUpper() : testo;
    if (ultimo != testo) {
        const QSignalBlocker b(t);
        t->setText(ultimo);
    }
}

void Form9::Text18_Change() { filtroModulo(QStringLiteral("Text18"), testo18_, &ControlloreEditor::Text18_Change); }
void Form9::Text17_Change() { filtroModulo(QStringLiteral("Text17"), testo17_, &ControlloreEditor::Text17_Change); }

void Form9::LabelMon_Click() {
    // The link editor stays open beside the service window.
    const platform::FormGuard finestra(this);
    service::APRI_SERVICE();
}

// Each tick flips lampeggio_ and swaps the save icon between two standard icons.
void Form9::Timer1_Timer() {
    lampeggio_ = !lampeggio_;
    image7_->setProperty("lampeggio", lampeggio_);
    image7_->setPixmap(style()->standardIcon(lampeggio_ ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogSaveButton).pixmap(40, 40));
}

} // namespace linkeditor
