#include "moduleeditor/moduli.h"

#include "buslink/frame.h"
#include "buslink/setting_items.h"
#include "climate/zone.h"
#include "conversions/conversions.h"
#include "links/link_record.h"
#include "links/link_store.h"
#include "links/module_lists.h"
#include "logic/associa.h"
#include "moduleeditor/catalogue.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/gateway_link.h"
#include "moduleeditor/live_tests.h"
#include "moduleeditor/panel_options.h"
#include "moduleeditor/point_lists.h"
#include "moduleeditor/replace_delete.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "project/module_save.h"
#include "service/service_window.h"
#include "shell/help.h"
#include "shell/key_filters.h"
#include "shell/module_search.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace moduleeditor {

namespace {

using store::TESTOL;

const QColor kGiallino(255, 255, 192);
const QColor kCiano(192, 255, 255);
const QColor kCollegato(255, 255, 128);

// A box's colour carries its state (linked, focused at opening): painted where it shows, the
// box's base as well as the window colour.
void sfondo(QWidget* w, const QColor& c) {
    platform::setBackground(w, c);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

QFrame* pannello(const QString& name, QWidget* parent, double l, double t, double w, double h) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    platform::placeTwips(f, l, t, w, h);
    return f;
}

// A captioned frame of the variator, maths and flag panels, holding one name box.
QGroupBox* riquadro(const QString& name, const QString& titolo, QWidget* parent, double l, double t, double w, double h) {
    auto* g = new QGroupBox(titolo, parent);
    g->setObjectName(name);
    platform::placeTwips(g, l, t, w, h);
    return g;
}

QLineEdit* casella(const QString& name, QWidget* parent, double l, double t, double w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    platform::placeTwips(e, l, t, w, 330);
    return e;
}

// A name box: bold 9.6 points, keys through the handler of the window.
platform::TextBox* casellaNome(const QString& name, QWidget* parent, double l, double t, double w) {
    auto* e = new platform::TextBox(name, parent);
    platform::placeTwips(e, l, t, w, 330);
    QFont f = e->font();
    f.setBold(true);
    f.setPointSizeF(9.6);
    e->setFont(f);
    return e;
}

// A choice list that asks the window before it drops down: a refused list stays closed.
class ListaScelta : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<bool()> DropDown;
    void showPopup() override {
        if (DropDown && !DropDown()) return;
        QComboBox::showPopup();
    }
};

// Focus that comes back with the window (after a message box) or with a closed list is not the
// installer's: the name and list rules react only to the installer's own moves.
bool focusDellInstallatore(QEvent* e) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void scegliTesto(QComboBox* c, const QString& testo) {
    const int i = c->findText(testo);
    if (i >= 0) c->setCurrentIndex(i);
}

} // namespace

MODULI::MODULI() { costruisci(); }

void MODULI::costruisci() {
    setObjectName(QStringLiteral("MODULI"));
    setWindowTitle(QStringLiteral("WINDOW5     MODULI       "));
    // No close box: leaving goes through button 9's question and the closing steps, which
    // switch off what a live test left on.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(platform::tw(22900), platform::tw(12000));
    platform::setBackground(this, QColor(0xC0, 0xC0, 0xC0));

    // Under everything: the background panel below the name line, and on its left edge, beneath
    // the button bar, the left-hand bar. Made before any control, so every control lies above
    // them and takes its own clicks.
    auto* Frame21 = new platform::Panel(QStringLiteral("Frame21"), this, QColor(0xA0, 0xA0, 0xA0));
    platform::placeTwips(Frame21, 0, 420, 22820, 12000);
    auto* Shape_sinistra = new platform::Shape(QStringLiteral("Shape_sinistra"), Frame21, QColor(0x4A, 0x83, 0xC1));
    platform::placeTwips(Shape_sinistra, 0, 0, 2400, 12000);

    Frame_bottoni_ = pannello(QStringLiteral("Frame_bottoni"), this, 0, 420, 2400, 11400);
    for (int i = 1; i <= 9; ++i) {
        Image1_[i] = new platform::ClickLabel(nome("Image1", i), Frame_bottoni_);
        Label2_[i] = new QLabel(Image1_[i]);
        Label2_[i]->setObjectName(nome("Label2", i));
        platform::placeTwips(Image1_[i], 120, 120 + (i - 1) * 600, 2100, 500);
        platform::placeTwips(Label2_[i], 0, 0, 2100, 500);
        connect(Image1_[i], &platform::ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
    }
    platform::placeTwips(Image1_[9], 120, 10400, 2100, 500);

    auto* Label13 = new QLabel(TESTOL[357], this);
    Label13->setObjectName(QStringLiteral("Label13"));
    platform::placeTwips(Label13, 2544, 90, 800, 300);
    Text24_ = casella(QStringLiteral("Text24"), this, 3400, 60, 5200);
    Text25_ = casella(QStringLiteral("Text25"), this, 8800, 60, 1200);
    Text5_ = casella(QStringLiteral("Text5"), this, -3000, -3000, 100);
    Text5_->setText(QStringLiteral("Text_per_il_focus"));
    connect(Text24_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The module name takes letters, digits and ".,-_/ " only (a paste as well).
        static const QString ammessi = QStringLiteral("0123456789ABCDEFGHILMNOPQRSTUVWZXYKJabcdefghilmnopqrstuvwzxykj.,-_/ ");
        QString pulito;
        for (QChar c : t)
            if (ammessi.contains(c)) pulito += c;
        if (pulito != t) Text24_->setText(pulito);
    });
    Label7_ = new QLabel(this);
    Label7_->setObjectName(QStringLiteral("Label7"));
    platform::placeTwips(Label7_, 10400, 60, 2400, 330);
    Label8_ = new QLabel(this);
    Label8_->setObjectName(QStringLiteral("Label8"));
    platform::placeTwips(Label8_, 2544, 11200, 12000, 330);

    Frame1_ = pannello(QStringLiteral("Frame1"), this, 2544, 552, 20000, 4956);
    Frame2_ = pannello(QStringLiteral("Frame2"), this, 2544, 5712, 20000, 5292);
    for (int i = 1; i <= 8; ++i) {
        const double top = 120 + (i - 1) * 600;
        Frame_ingressi_[i] = pannello(nome("Frame_ingressi", i), Frame1_, 60, top, 19800, 560);
        LabelIn_[i] = new QLabel(Frame_ingressi_[i]);
        platform::placeTwips(LabelIn_[i], 60, 100, 2200, 330);
        Shape1_[i] = pannello(nome("Shape1", i), Frame_ingressi_[i], 2300, 100, 200, 330);
        Text2_[i] = casellaNome(nome("Text2", i), Frame_ingressi_[i], 2600, 100, 7000);
        Text2_[i]->setMaxLength(100);
        sfondo(Text2_[i], kGiallino);
        Text8_[i] = casella(nome("Text8", i), Frame_ingressi_[i], 9700, 100, 2600);
        Text8_[i]->setReadOnly(true);
        piuZona(i, Frame_ingressi_[i]);
        auto* lista1 = new ListaScelta(Frame_ingressi_[i]);
        lista1->DropDown = [this, i] { return Combo1_DropDown(i); };
        Combo1_[i] = lista1;
        Combo1_[i]->setObjectName(nome("Combo1", i));
        platform::placeTwips(Combo1_[i], 12800, 100, 3800, 330);
        Text9_[i] = new platform::TextBox(nome("Text9", i), Frame_ingressi_[i]);
        platform::placeTwips(Text9_[i], 16700, 100, 800, 330);
        Text9_[i]->hide();
        Image5_[i] = new platform::ClickLabel(nome("Image5", i), Frame_ingressi_[i]);
        platform::placeTwips(Image5_[i], 19300, 100, 330, 330);
        connect(Combo1_[i], &QComboBox::activated, this, [this, i] { Combo1_Scelto(i); });
        Combo1_[i]->installEventFilter(this);
        collegaNome(Text2_[i]);

        Frame_out_[i] = pannello(nome("Frame_out", i), Frame2_, 60, top, 19800, 560);
        LabelOut_[i] = new QLabel(Frame_out_[i]);
        platform::placeTwips(LabelOut_[i], 60, 100, 2200, 330);
        Image8_[i] = new platform::ClickLabel(nome("Image8", i), Frame_out_[i]);
        platform::placeTwips(Image8_[i], 2300, 100, 330, 330);
        Text1_[i] = casellaNome(nome("Text1", i), Frame_out_[i], 2600, 100, 7000);
        Text1_[i]->setMaxLength(100);
        sfondo(Text1_[i], kGiallino);
        Text8_[i + 8] = casella(nome("Text8", i + 8), Frame_out_[i], 9700, 100, 2600);
        Text8_[i + 8]->setReadOnly(true);
        piuZona(i + 8, Frame_out_[i]);
        auto* lista2 = new ListaScelta(Frame_out_[i]);
        lista2->DropDown = [this, i] { return Combo2_DropDown(i); };
        Combo2_[i] = lista2;
        Combo2_[i]->setObjectName(nome("Combo2", i));
        platform::placeTwips(Combo2_[i], 12800, 100, 3800, 330);
        Image5_[i + 8] = new platform::ClickLabel(nome("Image5", i + 8), Frame_out_[i]);
        platform::placeTwips(Image5_[i + 8], 19300, 100, 330, 330);
        connect(Combo2_[i], &QComboBox::activated, this, [this, i] { Combo2_Scelto(i); });
        collegaNome(Text1_[i]);
    }
    // Flags 1 to 16, four columns of four.
    Frame3_ = pannello(QStringLiteral("Frame3"), this, 2544, 5712, 20000, 5292);
    for (int f = 1; f <= 16; ++f) {
        Frame10_[static_cast<size_t>(f)] = riquadro(nome("Frame10", f), QStringLiteral("Flag %1").arg(f), Frame3_,
                                                    120 + ((f - 1) / 4) * 4950, 150 + ((f - 1) % 4) * 1270, 4800, 1150);
        Text1_[8 + f] = casellaNome(nome("Text1", 8 + f), Frame10_[static_cast<size_t>(f)], 150, 450, 4500);
        sfondo(Text1_[8 + f], kGiallino);
        collegaNome(Text1_[8 + f]);
    }
    // Variators 1 to 8, two columns of four.
    Frame16_ = pannello(QStringLiteral("Frame16"), this, 2544, 552, 20000, 4956);
    for (int v = 1; v <= 8; ++v) {
        Frame_virtuali_[static_cast<size_t>(v)] = riquadro(nome("Frame_virtuali", v), QStringLiteral("Variatore %1").arg(v), Frame16_,
                                                           120 + ((v - 1) / 4) * 9900, 150 + ((v - 1) % 4) * 1180, 9700, 1080);
        Text6_[v] = casella(nome("Text6", v), Frame_virtuali_[static_cast<size_t>(v)], 150, 450, 9400);
        collegaNomePunto(Text6_[v]);
    }
    // Maths functions: the two double ones, then the six single ones (enabled by flags 9 to 14).
    Frame4_ = pannello(QStringLiteral("Frame4"), this, 2544, 5712, 20000, 5292);
    Label1_3_ = new QLabel(QStringLiteral("FUNZIONI   MATEMATICHE DOPPIE"), Frame4_);
    Label1_3_->setObjectName(QStringLiteral("Label1(3)"));
    platform::placeTwips(Label1_3_, 150, 80, 9000, 300);
    auto* Label1_9 = new QLabel(QStringLiteral("FUNZIONI   MATEMATICHE SINGOLE"), Frame4_);
    Label1_9->setObjectName(QStringLiteral("Label1(9)"));
    platform::placeTwips(Label1_9, 150, 1480, 9000, 300);
    for (QLabel* l : {Label1_3_, Label1_9}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    for (int i = 0; i <= 7; ++i) {
        const double sinistra = 120 + (i % 2) * 9900;
        const double alto = i <= 1 ? 380 : 1780 + ((i - 2) / 2) * 1150;
        Frame_matematico_[static_cast<size_t>(i)] =
            riquadro(nome("Frame_matematico", i), QStringLiteral("Funzione Matematica %1").arg(i + 1), Frame4_, sinistra, alto, 9700, 1060);
        Text7_[i + 1] = casella(nome("Text7", i + 1), Frame_matematico_[static_cast<size_t>(i)], 150, 450, 9400);
        collegaNomePunto(Text7_[i + 1]);
    }
    Text7_[1]->setMaxLength(49);
    Text7_[2]->setMaxLength(49);
    // The panels of names stand light grey on the darker background panel.
    for (QFrame* f : {Frame1_, Frame2_, Frame3_, Frame4_, Frame16_}) platform::setBackground(f, QColor(0xC0, 0xC0, 0xC0));

    Frame5_ = pannello(QStringLiteral("Frame5"), this, 4900, 1200, 9000, 3000);
    auto* titolo = new QLabel(
        QStringLiteral("                           SOSTITUZIONE  MODULO                   Inserire  il numero seriale riportato sul  modulo"),
        Frame5_);
    titolo->setWordWrap(true);
    platform::placeTwips(titolo, 120, 120, 8700, 600);
    auto* Label3 = new QLabel(TESTOL[30], Frame5_);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    platform::placeTwips(Label3, 120, 760, 8700, 400);
    Text3_ = new platform::TextBox(QStringLiteral("Text3"), Frame5_);
    platform::placeTwips(Text3_, 120, 1250, 3000, 400);
    connect(Text3_, &platform::TextBox::KeyPress, this, [this](int& k) {
        shell::FILTRA_TASTO_HEX_BS(k);
        if (Text3_->text().size() > 7) k = 0;
    });
    connect(Text3_, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    Label15_ = new platform::ClickLabel(QStringLiteral("Label15"), Frame5_);
    Label15_->setText(QStringLiteral("EXIT"));
    platform::placeTwips(Label15_, 120, 2000, 1500, 400);
    connect(Label15_, &platform::ClickLabel::clicked, this, [this] {
        Frame5_->hide();
        IMPOSTA_ICONE_MODULO();
        CHIUDI_AIUTO_SOSTITUZIONE();
    });

    prove_ = new ProveDalVivo(this, caricato_, Text1_, Text2_, Combo1_);

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(20);
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The line monitor opens the service tool on this module.
    LabelMon_ = new platform::ClickLabel(QStringLiteral("LabelMon"), this);
    platform::placeTwips(LabelMon_, 120, 11400, 2200, 330);
    connect(LabelMon_, &platform::ClickLabel::clicked, this, &MODULI::LabelMon_Click);

    // The shared position follows the window, for the next editor to open where this one was.
    Timer3_ = new QTimer(this);
    Timer3_->setInterval(3000);
    connect(Timer3_, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    Timer3_->start();

    // Two seconds after the load the highlight of the focused point may go.
    Timer6_ = new QTimer(this);
    Timer6_->setInterval(2000);
    Timer6_->setSingleShot(true);
    connect(Timer6_, &QTimer::timeout, this, [this] { FINESTRA_PRONTA = -1; });
    Timer4_ = new QTimer(this);
    Timer4_->setInterval(1000);
    connect(Timer4_, &QTimer::timeout, this, [this] { Timer4_Timer(); });
    costruisciPannelli();
}

void MODULI::Form_Load() {
    using namespace store;
    const platform::FormGuard finestra(this);
    shell::EDITOR_APERTO = -1;
    shell::AVVISO_TIPO_MOSTRATO = 0;
    GENERAZIONE_MODULO.clear();
    move(platform::tw(POSIZIONE_SINISTRA), platform::tw(POSIZIONE_ALTO));
    for (int i = 1; i <= 5; ++i) SET_MODULO[static_cast<size_t>(i)].clear();
    // The hand-over from the opener, read here once: from now on the window works with the module
    // it was loaded on, whatever the shared module code and type say meanwhile.
    caricato_ = {MODULO_CORRENTE, TIPO_MODULO, QString()};
    // The home window's wizard icons set the kind while the editor is open: the shutter preset
    // takes the kind of the run that loaded the editor.
    modoWizard_ = links::MODO_WIZARD;
    letti_.LEGGI(caricato_.codice);
    try {
        LEGGI_MODULO(caricato_.codice);
    } catch (const platform::DbError& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
        shell::AVVISO_TIPO_MOSTRATO = -1;
        // Closed while the message was up: no module is held for an editor that is gone.
        if (!finestra) return;
    }
    MODULO_IN_EDITOR = caricato_.codice;
    caricato_.esito = ESITO_MODULO;
    if (ESITO_MODULO == QLatin1String("NUOVO_MODULO")) {
        SVUOTA_MODULO_NUOVO();
        shell::TIPI_PUNTI_DEFAULT(caricato_.tipo);
    }
    if (static_cast<int>(NICK_PUNTI.size()) <= 64) DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
    Label7_->setText(caricato_.codice + buslink::CODICE_CONTROLLO_SERIALE(caricato_.codice));
    LabelMon_->setText(TESTOL[37]);
    NASCONDI_PANNELLI_MODULO();
    for (int i = 1; i <= 8; ++i) {
        Frame_ingressi_[i]->hide();
        Frame_out_[i]->hide();
        Combo2_[i]->hide();
        Image5_[i + 8]->hide();
    }
    for (int i = 2; i <= 8; ++i) Image1_[i]->hide();
    for (int v = 1; v <= 8; ++v) Frame_virtuali_[static_cast<size_t>(v)]->setVisible(v <= 7);
    applicaScheda();
    if (CONTROLLO_TIPO(caricato_.tipo, MODO_PRIVILEGIATO == QLatin1String("SI"), shell::AVVISO_TIPO_MOSTRATO)) {
        platform::MsgBox(TESTOL[53], platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
    }
    if (shell::AVVISO_TIPO_MOSTRATO == -1) {
        Frame1_->hide();
        Frame2_->hide();
        Image1_[1]->hide();
        Label7_->hide();
        Label8_->hide();
        Timer1_->start();
        PUNTO_DA_EVIDENZIARE = 0;  // a refused opening leaves no point for the next one to focus
        return;
    }
    DISPONI_ICONE_MODULO();
    VALORIBASE_PARAMETRI();
    riempiListe();
    DEFOULT_OPZIONI();
    Text24_->setText(NOME_MODULO);
    Text25_->setText(MODO5_MODULO);
    prove_->SCRIVI_STATO_LINEA();
    if (caricato_.tipo == QLatin1String("F4")) {
        Text1_[1]->setText(QStringLiteral("SUMMER MODE"));
        Text1_[1]->setReadOnly(true);
    }
    IMPOSTA_ICONE_MODULO();
    show();
    CARICAMENTO_FINESTRA.clear();
    Timer6_->start();
    if (APERTURA_DA_POPUP == -1) Timer4_->start();
    const int p = PUNTO_DA_EVIDENZIARE;
    PUNTO_DA_EVIDENZIARE = 0;
    if (p >= 1 && p <= 8 && Frame_ingressi_[p]->isVisibleTo(this)) {
        Text2_[p]->setFocus();
        sfondo(Text2_[p], kCiano);
    } else if (p >= 9 && p <= 16 && Frame_out_[p - 8]->isVisibleTo(this)) {
        Text1_[p - 8]->setFocus();
        sfondo(Text1_[p - 8], kCiano);
        if (!NOME_PUNTO_PROPOSTO.isEmpty()) Text1_[p - 8]->setText(NOME_PUNTO_PROPOSTO);
    }
    alCarico_.foto = FOTO();
}

// The "+" beside a zone box opens the zone list.
void MODULI::piuZona(int i, QWidget* riga) {
    auto* b = platform::makeButton(nome("Command1", i), QStringLiteral("+"), riga);
    platform::placeTwips(b, 12360, 100, 330, 330);
    connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1_[static_cast<size_t>(i)] = b;
}

// The zone list opens at the editor's own corner; the zone picker then offers what it now holds.
void MODULI::Command1_Click(int Index) {
    (void)Index;
    const platform::FormGuard finestra(this);
    // The zone list writes the zones of the project open.
    if (!ancoraSulProgetto()) return;
    climate::POSIZIONE_SINISTRA_ZONE = store::POSIZIONE_SINISTRA;
    climate::POSIZIONE_ALTO_ZONE = store::POSIZIONE_ALTO;
    climate::MOSTRA_ZONE();
    if (!finestra) return;
    Combo4_->clear();
    for (const VoceZona& v : VOCI_ZONE()) Combo4_->addItem(v.testo, v.id);
}

void MODULI::Timer3_Timer() {
    store::POSIZIONE_SINISTRA = platform::toTwips(x());
    store::POSIZIONE_ALTO = platform::toTwips(y());
}

void MODULI::Form_Activate() { CARICAMENTO_FINESTRA.clear(); }

void MODULI::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode == platform::vbFormControlMenu) Cancel = 1;
}

void MODULI::Form_Unload(int& Cancel) {
    (void)Cancel;
    shell::EDITOR_APERTO = 0;
    // The replace panel's hint goes with the window it speaks of.
    CHIUDI_AIUTO_SOSTITUZIONE();
}

void MODULI::applicaScheda() {
    const SchedaTipo s = SCHEDA_TIPO(caricato_.tipo);
    if (s.descritto) Label8_->setText(TESTO_DIDASCALIA(s.descrizione, 0));
    for (int b = 2; b <= 8; ++b)
        if (s.pulsanti[static_cast<size_t>(b)]) Image1_[b]->show();
    for (int i = 1; i <= 8; ++i) {
        const Riga& in = s.ingressi[static_cast<size_t>(i)];
        if (in.visibile) Frame_ingressi_[i]->show(), LabelIn_[i]->setText(TESTO_DIDASCALIA(in.didascalia, i));
        const Riga& out = s.uscite[static_cast<size_t>(i)];
        LabelOut_[i]->setText(TESTO_DIDASCALIA(out.didascalia, i));
        if (out.visibile) Frame_out_[i]->show();
        if (s.coloriIngressiNascosti) Shape1_[i]->hide();
        if (s.iconeIngressiNascoste) Image5_[i]->hide();
        if (s.iconeUscite == IconeUscite::Tutte || (s.iconeUscite == IconeUscite::SoloPrima && i == 1)) Image8_[i]->hide();
        if (s.codiciIngressi) Text9_[i]->show();
    }
    if (s.nomeUscita1Bloccato) {
        Text1_[1]->setEnabled(false);
        sfondo(Text1_[1], QColor(0xC0, 0xC0, 0xC0));
    }
    Frame1_->move(Frame1_->x(), platform::tw(ALTO_PANNELLO_INGRESSI(s.pannello, 552)));
    if (s.pannello == PannelloIngressi::Nascosto) Frame1_->setProperty("nascosto", true);
}

void MODULI::riempiListe() {
    const bool nuova = store::GENERAZIONE_MODULO == QLatin1String("NUO");
    for (int i = 1; i <= 8; ++i) {
        const ListaIngresso l = LISTA_INGRESSO(caricato_.tipo, nuova, i, store::TESTO_PUNTI[static_cast<size_t>(i)]);
        if (!l.riempita) continue;
        Combo1_[i]->clear();
        for (const Voce& v : l.voci) Combo1_[i]->addItem(v.testo, v.dato);
        Combo1_[i]->setCurrentIndex(l.selezionata);
        if (l.nascosta) Combo1_[i]->hide();
        if (!l.etichettaCodice.isEmpty()) Text9_[i]->setText(l.etichettaCodice);
    }
    try {
        alCarico_.collegati = PUNTI_COLLEGATI(caricato_.codice, caricato_.tipo);
    } catch (const platform::DbError&) {
        alCarico_.collegati = {};
    }
    CARICA_INGRESSI();
    for (int i = 1; i <= 8; ++i) {
        const ListaUscita l = LISTA_USCITA(caricato_.tipo, i);
        for (const Voce& v : l.voci) Combo2_[i]->addItem(v.testo, v.dato);
        if (l.visibile) Combo2_[i]->show();
    }
    CARICA_USCITE();
}

void MODULI::testoZona(QLineEdit* box, const QString& proj) {
    // The zone is looked up by its ID, never by its place in the list.
    const QString testo = TESTO_ZONA(proj);
    if (!testo.isEmpty()) box->setText(testo);
}

void MODULI::CARICA_INGRESSI() {
    using namespace store;
    CARICAMENTO_FINESTRA = QStringLiteral("CARICA");
    const bool sonda = caricato_.tipo == QLatin1String("50");
    for (int n = 1; n <= 8; ++n) {
        const size_t un = static_cast<size_t>(n);
        if (!sonda) {
            Text2_[n]->setText(NICK_PUNTI[un]);
            testoZona(Text8_[n], PROJ_PUNTI[un]);
        } else if (n == 1) {
            const QString l = ING_PUNTI[1];
            if (l == QLatin1String("J")) Text2_[1]->setText(NICK_PUNTI[1]);
            if (l == QLatin1String("W")) Text2_[1]->setText(NICK_PUNTI[2]);
            if (l == QLatin1String("X")) Text2_[1]->setText(NICK_PUNTI[3]);
            testoZona(Text8_[1], PROJ_PUNTI[1]);
        }
        const QString didascalia = DIDASCALIA_CODICE(ING_PUNTI[un]);
        if (!didascalia.isEmpty()) scegliTesto(Combo1_[n], didascalia);
        TESTO_TIPO_INGRESSO[un] = Combo1_[n]->currentText();
        // A probe's three readings share its one row.
        if (alCarico_.collegati.ingressi[un]) {
            sfondo(Combo1_[n], kCollegato);
            Text2_[n]->setProperty("Tag", QStringLiteral("COLLEGATO"));
        }
    }
}

void MODULI::CARICA_USCITE() {
    using namespace store;
    for (int k = 1; k <= 8; ++k) {
        const size_t p = static_cast<size_t>(k + 8);
        Text1_[k]->setText(NICK_PUNTI[p]);
        Text1_Change(k);
        testoZona(Text8_[k + 8], PROJ_PUNTI[p]);
        const QString f = USC_PUNTI[p];
        int i = -1;
        if (f == QLatin1String("V"))
            i = Combo2_[k]->findText(TESTOL[65]);
        else if (f == QLatin1String("APRE"))
            i = Combo2_[k]->count() > 1 ? 1 : -1;
        else if (f == QLatin1String("CHIUDE"))
            i = Combo2_[k]->count() > 2 ? 2 : -1;
        else
            i = Combo2_[k]->findText(QStringLiteral("Nessuna"));
        if (i >= 0) {
            Combo2_[k]->setCurrentIndex(i);
            Combo2_Click(k);
        }
        if (alCarico_.collegati.uscite[static_cast<size_t>(k)]) {
            sfondo(Combo2_[k], kCollegato);
            Text1_[k]->setProperty("Tag", QStringLiteral("COLLEGATO"));
        }
    }
    const QString t = caricato_.tipo;
    const auto tra = [&](std::initializer_list<const char*> tipi) { return TIPO_TRA(t, tipi); };
    if (tra({"11", "12", "15", "75", "71", "7B", "65", "99", "73", "2B", "67", "68", "69"}))
        for (int f = 1; f <= 16; ++f) Text1_[8 + f]->setText(NICK_PUNTI[static_cast<size_t>(16 + f)]);
    if (tra({"75", "71", "7B", "65", "99", "73", "67", "68", "69"}))
        for (int v = 1; v <= 8; ++v) {
            Text6_[v]->setText(NICK_PUNTI[static_cast<size_t>(32 + v)]);
            Text7_[v]->setText(NICK_PUNTI[static_cast<size_t>(42 + v)]);
        }
    // Flags, virtual inputs and calculation points a link reaches keep a name as outputs do.
    const PuntiCollegati& c = alCarico_.collegati;
    for (size_t k = 9; k <= 24; ++k)
        if (c.uscite[k]) Text1_[k]->setProperty("Tag", QStringLiteral("COLLEGATO"));
    for (size_t n = 1; n <= 8; ++n) {
        if (c.variatori[n]) Text6_[n]->setProperty("Tag", QStringLiteral("COLLEGATO"));
        if (c.matematiche[n]) Text7_[n]->setProperty("Tag", QStringLiteral("COLLEGATO"));
    }
    if (t == QLatin1String("3A") && Text1_[1]->text().isEmpty())
        Text1_[1]->setText(QStringLiteral("Luminosità  ") + store::NOME_MODULO);
}

void MODULI::collegaNome(QLineEdit* box) {
    box->setProperty("testoNoto", box->text());
    box->installEventFilter(this);
    connect(static_cast<platform::TextBox*>(box), &platform::TextBox::KeyPress, this, [this, box](int& k) { Nome_KeyPress(box, k); });
    connect(box, &QLineEdit::textChanged, this, [this, box] { Nome_Change(box); });
    connect(box, &QLineEdit::textEdited, this, [this, box] { Nome_Edited(box); });
}

void MODULI::collegaNomePunto(QLineEdit* box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box] { nomeCollegatoSvuotato(box); });
}

int MODULI::rigaUscita(const QObject* box) const {
    for (int k = 1; k <= 24; ++k)
        if (Text1_[k] == box) return k;
    return 0;
}

int MODULI::rigaIngresso(const QObject* box) const {
    for (int n = 1; n <= 8; ++n)
        if (Text2_[n] == box) return n;
    return 0;
}

void MODULI::Nome_KeyPress(QLineEdit* box, int& KeyAscii) {
    sfondo(box, Qt::white);
    shell::FILTRA_TASTO_NOME(KeyAscii);
}

// Whatever sets a name, the box shows it without leading blanks, in black, smaller when long.
void MODULI::Nome_Change(QLineEdit* box) {
    const QString t = box->text();
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' ')) ++i;
    if (i > 0) {
        box->setText(t.mid(i));  // runs this handler again with the text it keeps
        return;
    }
    platform::setForeground(box, Qt::black);
    if (t.size() > 50 && box->font().pointSizeF() != 8) {
        QFont f = box->font();
        f.setPointSizeF(8);
        box->setFont(f);
    }
    box->setProperty("testoNoto", t);
}

// What the installer typed, pasted or dropped into a name.
void MODULI::Nome_Edited(QLineEdit* box) {
    const platform::FormGuard finestra(this);
    const QString prima = box->property("testoNoto").toString();  // not yet the edited text
    const QString ora = box->text();
    // A paste is not filtered key by key: what it brought in must be what the keys allow.
    const QString aggiunto = shell::TESTO_AGGIUNTO(prima, ora);
    if (!aggiunto.isEmpty() && !shell::TESTO_AMMESSO(aggiunto, shell::FILTRA_TASTO_NOME)) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO), platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return;
        box->setText(prima);
        return;
    }
    if (nomeCollegatoSvuotato(box)) return;
    const int k = rigaUscita(box);
    if (k >= 1 && k <= 8) Text1_Change(k);
}

// A linked point cannot lose its name: emptied, it gets back the name it had. True when the
// name was refused; the window may be gone by then, and the caller ends.
bool MODULI::nomeCollegatoSvuotato(QLineEdit* box) {
    if (box->property("Tag").toString() != QLatin1String("COLLEGATO") || !box->text().isEmpty()) return false;
    const platform::FormGuard finestra(this);
    sfondo(box, Qt::red);
    platform::MsgBox(TESTOL[124], platform::vbOKOnly, TESTOL[49]);
    if (!finestra) return true;
    sfondo(box, Qt::white);
    box->setText(nomeSalvato(box));
    return true;
}

// The text the box had when it last got the focus; the loaded name when it never had it.
QString MODULI::nomeSalvato(const QLineEdit* box) const {
    const QVariant v = box->property("NOME_SALVATO");
    if (v.isValid()) return v.toString();
    size_t punto = 0;
    if (const int k = rigaUscita(box)) punto = static_cast<size_t>(k + 8);
    if (const int n = rigaIngresso(box)) punto = static_cast<size_t>(n);
    for (size_t n = 1; n <= 8; ++n) {
        if (Text6_[n] == box) punto = 32 + n;
        if (Text7_[n] == box) punto = 42 + n;
    }
    return punto && punto < store::NICK_PUNTI.size() ? store::NICK_PUNTI[punto] : QString();
}

void MODULI::Nome_GotFocus(QLineEdit* box) {
    const platform::FormGuard finestra(this);
    box->setProperty("NOME_SALVATO", box->text());
    const bool uscita = rigaUscita(box) != 0;
    if (!uscita || box->palette().color(QPalette::Base) != QColor(Qt::red)) sfondo(box, Qt::white);
    // Cloned names, and every name of a locked module, stay as they are.
    const bool clonato = box->text().contains(QLatin1Char('>'));
    if (clonato || store::MODO4_MODULO == QLatin1String("BLOCCATO")) {
        box->setReadOnly(true);
        if (clonato) sfondo(box, Qt::red);
        platform::MsgBox(TESTOL[318], platform::vbOKOnly, QString());
        if (!finestra) return;
    }
}

void MODULI::Nome_LostFocus(QLineEdit* box) {
    if (rigaUscita(box)) {
        if (box->palette().color(QPalette::Base) != QColor(Qt::red)) sfondo(box, kGiallino);
    } else if (FINESTRA_PRONTA == -1) {
        sfondo(box, kGiallino);
    }
}

void MODULI::focusNomiEListe(QObject* watched, QEvent* event) {
    const bool entra = event->type() == QEvent::FocusIn;
    const bool esce = event->type() == QEvent::FocusOut;
    if ((entra || esce) && focusDellInstallatore(event)) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && (rigaUscita(box) || rigaIngresso(box))) {
            if (entra) Nome_GotFocus(box);
            else Nome_LostFocus(box);
        }
        // A virtual input's or calculation point's name, given back when a linked one is emptied.
        for (size_t n = 1; n <= 8; ++n)
            if (entra && (watched == Text6_[n] || watched == Text7_[n]))
                watched->setProperty("NOME_SALVATO", static_cast<QLineEdit*>(watched)->text());
        for (int n = 1; n <= 8; ++n)
            if (watched == Combo1_[n] && entra) Combo1_GotFocus(n);
    }
}

// Output names steer the input of the same number where that input is the output's button. The
// coupling never unnames an input a link is sent from: at the load it leaves such an input as the
// file holds it (its save would else store it unnamed under its link), and an output the installer
// empties over it gets its name back, the link named.
void MODULI::Text1_Change(int k) {
    const platform::FormGuard finestra(this);
    const QString t = caricato_.tipo;
    const bool rele = ((t == QLatin1String("11") || t == QLatin1String("12")) && k >= 4) || (t == QLatin1String("15") && k >= 5);
    bool tenuto = false;
    if (rele && Text1_[k]->text().isEmpty()) {
        if (CARICAMENTO_FINESTRA == QLatin1String("CARICA")) {
            tenuto = tenutoAlCarico(k);
        } else if (cascataRifiutata(k)) {
            if (!finestra) return;
            Text1_[k]->setText(nomeSalvato(Text1_[k]));
            tenuto = true;
        }
    }
    const QString nomeUscita = Text1_[k]->text();
    if (rele && nomeUscita.isEmpty()) {
        if (!tenuto) {
            scegliTipoIngresso(k, TESTOL[72]);
            store::ING_PUNTI[static_cast<size_t>(k)] = QStringLiteral("P");
            Text2_[k]->clear();
            Image5_[k + 8]->hide();
        }
        store::USC_PUNTI[static_cast<size_t>(k + 8)].clear();
        // Through the list's Click, so that "Nessuna" is the choice the list falls back to.
        scegliTesto(Combo2_[k], QStringLiteral("Nessuna"));
        Combo2_Click(k);
    }
    if (!tenuto && t != QLatin1String("14") && t != QLatin1String("0B") && k >= 5 && Combo1_[k]->currentText() == TESTOL[74])
        Text2_[k]->setText(QStringLiteral("Variatore_") + nomeUscita);
}

void MODULI::Combo2_Click(int k) {
    ULTIMA_FUNZIONE[static_cast<size_t>(k)] = Combo2_[k]->currentIndex();
    if (Text1_[k]->text().isEmpty()) return;
    const int dato = Combo2_[k]->currentData().toInt();
    if (dato == 1) {
        scegliTipoIngresso(k, TESTOL[74]);
        store::ING_PUNTI[static_cast<size_t>(k)] = QStringLiteral("V");
        Text2_[k]->setText(QStringLiteral("Variatore_") + Text1_[k]->text());
        Image5_[k + 8]->show();
    } else if (dato == 200) {
        // The installer's choice was judged before (Combo2_Scelto); the load's leaves an input a
        // link is sent from as the file holds it.
        if (CARICAMENTO_FINESTRA == QLatin1String("CARICA") && tenutoAlCarico(k)) return;
        scegliTipoIngresso(k, TESTOL[72]);
        store::ING_PUNTI[static_cast<size_t>(k)] = QStringLiteral("P");
        Text2_[k]->clear();
        Image5_[k + 8]->hide();
    }
}

bool MODULI::cambiaIngresso(int k) const {
    return !Text2_[k]->text().trimmed().isEmpty() || Combo1_[k]->currentText() != TESTOL[72];
}

bool MODULI::tenutoAlCarico(int k) const { return alCarico_.collegati.ingressi[static_cast<size_t>(k)] && cambiaIngresso(k); }

bool MODULI::cascataRifiutata(int k) {
    if (!cambiaIngresso(k)) return false;
    QString testo, titolo = TESTOL[49];
    try {
        // The links as they stand now: one made beside since the load holds the input as well.
        const std::optional<LinkLetto> l = LINK_CHE_RAGGIUNGE(caricato_.codice, k);
        if (!l) return false;
        testo = store::TESTO_EXTRA(store::EXTRA_INGRESSO_TENUTO)
                    .arg(QString::number(k), Text2_[k]->text(), QString::number(l->id), l->tx, l->rx);
    } catch (const platform::DbError&) {
        // The links cannot be read: the load's marks answer.
        if (!ingressoCollegato(k)) return false;
        testo = TESTOL[319];
        titolo = TESTOL[321];
    }
    platform::MsgBox(testo, platform::vbOKOnly, titolo);
    return true;
}

// An input's type chosen from code goes through the list's own Click, as the installer's choice
// does: a changed type resets the input's values to those of the new type.
void MODULI::scegliTipoIngresso(int n, const QString& testo) {
    scegliTesto(Combo1_[n], testo);
    Combo1_Click(n);
}

void MODULI::Combo1_Click(int n) {
    if (SALTA_CLICK_TIPO == QLatin1String("ESCI")) {
        SALTA_CLICK_TIPO.clear();
        return;
    }
    // While the rows are filled a click only records the type shown.
    const bool cambiato = CARICAMENTO_FINESTRA != QLatin1String("CARICA") &&
                          Combo1_[n]->currentText() != TESTO_TIPO_INGRESSO[static_cast<size_t>(n)];
    TESTO_TIPO_INGRESSO[static_cast<size_t>(n)] = Combo1_[n]->currentText();
    if (cambiato) cambioTipoIngresso(n);
}

bool MODULI::ingressoCollegato(int n) const { return Combo1_[n]->palette().color(QPalette::Window) == kCollegato; }

// The type of a linked input stays (cards and codes aside): the list does not open.
bool MODULI::Combo1_DropDown(int n) {
    if (CARICAMENTO_FINESTRA == QLatin1String("CARICA")) return true;
    const platform::FormGuard finestra(this);
    ELENCO_TIPO_APERTO = true;
    const QString t = caricato_.tipo;
    if (ingressoCollegato(n) && t != QLatin1String("1A") && t != QLatin1String("0C")) {
        platform::MsgBox(TESTOL[319], platform::vbOKOnly, TESTOL[321]);
        if (!finestra) return false;
        ELENCO_TIPO_APERTO = false;
        Text5_->setFocus();
        return false;
    }
    return true;
}

// An unnamed output has no function; the function of output 5..8 whose input is linked stays.
bool MODULI::Combo2_DropDown(int k) {
    const platform::FormGuard finestra(this);
    bool apre = true;
    if (Text1_[k]->text().isEmpty()) {
        platform::MsgBox(TESTOL[90], platform::vbOKOnly, TESTOL[49]);
        if (!finestra) return false;
        ELENCO_TIPO_APERTO = false;
        Text5_->setFocus();
        apre = false;
    }
    if (k >= 5 && ingressoCollegato(k)) {
        platform::MsgBox(TESTOL[319], platform::vbOKOnly, TESTOL[320]);
        if (!finestra) return false;
        ELENCO_TIPO_APERTO = false;
        Text5_->setFocus();
        apre = false;
    }
    return apre;
}

void MODULI::Combo1_GotFocus(int n) {
    (void)n;
    if (CARICAMENTO_FINESTRA != QLatin1String("CARICA") && !ELENCO_TIPO_APERTO) Text5_->setFocus();
}

// An entry chosen without the list dropping down (keys, the wheel) meets the same refusal as
// the list itself, and the earlier entry comes back.
void MODULI::Combo1_Scelto(int n) {
    const platform::FormGuard finestra(this);
    const QString t = caricato_.tipo;
    if (ingressoCollegato(n) && t != QLatin1String("1A") && t != QLatin1String("0C") &&
        Combo1_[n]->currentText() != TESTO_TIPO_INGRESSO[static_cast<size_t>(n)]) {
        platform::MsgBox(TESTOL[319], platform::vbOKOnly, TESTOL[321]);
        if (!finestra) return;
        scegliTesto(Combo1_[n], TESTO_TIPO_INGRESSO[static_cast<size_t>(n)]);
        ELENCO_TIPO_APERTO = false;
        Text5_->setFocus();
        return;
    }
    Combo1_Click(n);
}

void MODULI::Combo2_Scelto(int k) {
    const platform::FormGuard finestra(this);
    const size_t u = static_cast<size_t>(k);
    if (Combo2_[k]->currentIndex() != ULTIMA_FUNZIONE[u] && (Text1_[k]->text().isEmpty() || (k >= 5 && ingressoCollegato(k)))) {
        const bool senzaNome = Text1_[k]->text().isEmpty();
        platform::MsgBox(senzaNome ? TESTOL[90] : TESTOL[319], platform::vbOKOnly, senzaNome ? TESTOL[49] : TESTOL[320]);
        if (!finestra) return;
        Combo2_[k]->setCurrentIndex(ULTIMA_FUNZIONE[u]);
        Text5_->setFocus();
        return;
    }
    // No function makes input k an unnamed plain button: refused while a link is sent from it
    // (one made beside since the load as well).
    if (Combo2_[k]->currentIndex() != ULTIMA_FUNZIONE[u] && Combo2_[k]->currentData().toInt() == 200 && cascataRifiutata(k)) {
        if (!finestra) return;
        Combo2_[k]->setCurrentIndex(ULTIMA_FUNZIONE[u]);
        Text5_->setFocus();
        return;
    }
    Combo2_Click(k);
}

void MODULI::NASCONDI_PANNELLI_MODULO() {
    for (QFrame* f : {Frame1_, Frame2_, Frame3_, Frame4_, Frame5_, Frame6_, Frame7_, Frame8_, Frame9_, Frame12_, Frame14_, Frame16_,
                      Frame_bottoni_})
        f->hide();
    prove_->nascondiCursore();
}

void MODULI::IMPOSTA_ICONE_MODULO() {
    if (!Frame1_->property("nascosto").toBool()) Frame1_->show();
    Frame2_->show();
    Frame_bottoni_->show();
    icone();
}

void MODULI::DISPONI_ICONE_MODULO() {
    if (store::MODO4_MODULO == QLatin1String("BLOCCATO")) Image1_[6]->hide();
    int top = 120;
    for (int i = 1; i <= 8; ++i) {
        if (Image1_[i]->isHidden()) continue;
        platform::placeTwips(Image1_[i], 120, top, 2100, 500);
        top += 600;
    }
    for (int i = 1; i <= 5; ++i) Label2_[i]->setText(TESTOL[static_cast<size_t>(53 + i)]);
    Label2_[6]->setText(QStringLiteral("VARIATORI"));
    Label2_[7]->setText(QStringLiteral("FLAG"));
    Label2_[8]->setText(QStringLiteral("In  e  Out"));
    Label2_[9]->setText(TESTOL[44]);
}

FotoFinestra MODULI::FOTO() const {
    FotoFinestra f;
    f.nomeModulo = Text24_->text();
    f.base = Text25_->text();
    for (int i = 1; i <= 8; ++i) {
        const size_t u = static_cast<size_t>(i);
        f.nomiIngressi[u] = Text2_[i]->text();
        const QVariant d = Combo1_[i]->currentData();
        f.lettere[u] = Combo1_[i]->currentIndex() >= 0 && d.isValid() && d.toInt() > 0 ? QString(QChar(d.toInt())) : QString();
        f.posizioniUscite[u] = Combo2_[i]->currentIndex();
        f.datiUscite[u] = Combo2_[i]->currentIndex() >= 0 ? Combo2_[i]->currentData().toInt() : kNessunDato;
        f.variatori[u] = Text6_[i]->text();
        f.matematiche[u] = Text7_[i]->text();
        for (int e = 0; e < Combo1_[i]->count(); ++e) f.vociIngressi[u].push_back(Combo1_[i]->itemText(e));
    }
    for (int i = 1; i <= 24; ++i) f.nomiUscite[static_cast<size_t>(i)] = Text1_[i]->text();
    return f;
}

bool MODULI::guardiaNome() {
    const QString t = caricato_.tipo;
    bool ok = false;
    const int numero = caricato_.codice.left(4).toInt(&ok, 16);
    const bool serveNome = t == QLatin1String("07") || t == QLatin1String("2A") || t == QLatin1String("0C") || t == QLatin1String("3A") ||
                           t == QLatin1String("2B") || (ok && numero < 80);
    if (!serveNome || !Text24_->text().isEmpty()) return true;
    platform::MsgBox(TESTOL[314], platform::vbOKOnly, TESTOL[49]);
    store::APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

void MODULI::Image1_Click(int Index) {
    const platform::FormGuard finestra(this);
    store::APERTURA_CONSENTITA = QStringLiteral("SI");
    switch (Index) {
    case 1: {
        if (!guardiaNome()) return;
        if (MODO_TAPPARELLE == QLatin1String("TAPPARELLE")) PRESET_TAPPARELLE();
        if (!finestra || !ancoraSulProgetto() || !ancoraComeLetto()) return;
        Doppi doppi;
        const FotoFinestra foto = FOTO();
        const EsitoSalva esito = SALVA_MODULO(foto, caricato_, &doppi, &alCarico_);
        if (!finestra) return;
        for (int k : doppi.Text1) platform::setForeground(Text1_[k], Qt::red);
        for (int k : doppi.Text2) platform::setForeground(Text2_[k], Qt::red);
        if (esito == EsitoSalva::Salvato && caricato_.tipo == QLatin1String("2B")) {
            collegaGateway();
            if (!finestra) return;
        }
        // The module as this save left it (with its gateway link, and stored now if it was new at
        // the load): a save clicked again while the closing steps wait is this window's own, not
        // another's, and rewrites the module.
        if (esito == EsitoSalva::Salvato) {
            letti_.AGGIORNA();
            caricato_.esito = QStringLiteral("MODULO_ESISTENTE");
            alCarico_.foto = foto;
        }
        passiDiChiusura();
        break;
    }
    case 2:
        ELIMINA_MODULO_FINESTRA();
        if (!finestra) return;
        passiDiChiusura();
        break;
    case 3: SOSTITUISCI_FINESTRA(); break;
    case 4: MOSTRA_PANNELLO_TIPO(); break;
    case 5: APRI_LOGICHE_MODULO(); break;
    case 6: MOSTRA_PANNELLO_VARIATORI(); break;
    case 7: MOSTRA_PANNELLO_FLAG(); break;
    case 8:
        NASCONDI_PANNELLI_MODULO();
        IMPOSTA_ICONE_MODULO();
        break;
    case 9:
        if (platform::MsgBox(TESTOL[63], platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes) return;
        if (!finestra) return;
        passiDiChiusura();
        break;
    default: break;
    }
}

void MODULI::MOSTRA_PANNELLO_VARIATORI() {
    NASCONDI_PANNELLI_MODULO();
    Frame_bottoni_->show();
    Frame16_->show();
    const QString t = caricato_.tipo;
    // Type 65 has only the single maths functions; 67, 68 and 69 none.
    if (t == QLatin1String("65")) {
        Frame_matematico_[0]->hide();
        Frame_matematico_[1]->hide();
        Label1_3_->hide();
    }
    if (t != QLatin1String("67") && t != QLatin1String("68") && t != QLatin1String("69")) Frame4_->show();
}

void MODULI::MOSTRA_PANNELLO_FLAG() {
    NASCONDI_PANNELLI_MODULO();
    Frame_bottoni_->show();
    Frame3_->show();
}

// The roller-shutter wizard's module: inputs 1 and 2 held buttons, the names it prepared, outputs
// 1 and 2 interlocked with each other. An input whose list lacks the held entry keeps its type.
void MODULI::PRESET_TAPPARELLE() {
    using namespace store;
    const bool nuova = GENERAZIONE_MODULO == QLatin1String("NUO");
    if (!nuova && caricato_.tipo == QLatin1String("1A")) return;
    const platform::FormGuard finestra(this);
    const bool tap71 = modoWizard_ == QLatin1String("TAPP_71");
    if (!nuova || tap71) {
        const QString tenuto = TESTOL[nuova ? 88 : 76];
        for (int n = 1; n <= 2; ++n) {
            const int i = Combo1_[n]->findText(tenuto);
            if (i < 0 || i == Combo1_[n]->currentIndex()) continue;
            Combo1_[n]->setCurrentIndex(i);
            Combo1_Click(n);
            if (!finestra) return;
        }
        if (nuova) S3_PUNTI[1] = S3_PUNTI[2] = QStringLiteral("-3");
    }
    for (int i = 1; i <= 8; ++i) {
        const size_t u = static_cast<size_t>(i);
        if (!TAPPARELLE_NOMI[u].isEmpty()) {
            Text1_[i]->setText(TAPPARELLE_NOMI[u]);
            Text1_Change(i);
        }
        if (!TAPPARELLE_NOMI_2[u].isEmpty()) Text2_[i]->setText(TAPPARELLE_NOMI_2[u]);
    }
    const QString rec = nuova ? QStringLiteral("Rec/nuo") : QStringLiteral("Rec");
    const QString& tipo = caricato_.tipo;
    RECIPROCI_PUNTI[9] = buslink::COMPONI_DATO_MODULO(tipo, QStringLiteral("01000000"), 1, 1, rec);
    RECIPROCI_PUNTI[10] = buslink::COMPONI_DATO_MODULO(tipo, QStringLiteral("10000000"), 1, 2, rec);
    if (!nuova) {
        S2_PUNTI[1] = buslink::COMPONI_DATO_MODULO(tipo, QStringLiteral("4"), 2, 1, QStringLiteral("I"));
        S2_PUNTI[2] = buslink::COMPONI_DATO_MODULO(tipo, QStringLiteral("4"), 2, 2, QStringLiteral("I"));
    }
}

// Only a display that was saved gets its gateway link, and only when its box names a channel.
// The module is stored whatever becomes of the link: a refused link is told and the window
// closes as after any save.
void MODULI::collegaGateway() {
    const int canale = CANALE_GATEWAY(Text4_[3]->text());
    if (canale == 0) return;
    try {
        COLLEGA_DISPLAY_GATEWAY(caricato_.codice, canale);
    } catch (const links::LinkRefused& e) {
        platform::MsgBox(e.text(), platform::vbOKOnly, TESTOL[49]);
    } catch (const platform::DbError& e) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_LINK_GATEWAY) + e.text(), platform::vbOKOnly, TESTOL[49]);
    }
}

void MODULI::passiDiChiusura() {
    if (store::APERTURA_CONSENTITA == QLatin1String("NO")) return;
    const platform::FormGuard finestra(this);
    prove_->SPEGNI_USCITE_IN_PROVA();
    if (!finestra) return;
    chiudi();
}

void MODULI::chiudi() {
    if (chiusa_) return;
    chiusa_ = true;
    Timer1_->stop();
    Timer4_->stop();
    Timer3_->stop();
    Timer6_->stop();
    const bool tapparelle = !MODO_TAPPARELLE.isEmpty();
    Unload();
    if (!tapparelle) {
        shell::TORNA_A_EDITOR();
        ATTESA_EDITOR = QStringLiteral("NO");
    }
    MODO_TAPPARELLE.clear();
}

bool MODULI::ancoraSulProgetto() {
    if (progetto_.aperto()) return true;
    // The window closes without its closing steps: what a live test left on goes off first, as
    // at every other way out.
    const platform::FormGuard finestra(this);
    prove_->SPEGNI_USCITE_IN_PROVA();
    if (!finestra) return false;
    return progetto_.ancoraAperto(this);
}

bool MODULI::ancoraComeLetto() {
    if (letti_.ANCORA_COME_LETTI(this)) return true;
    // The window stays as the installer left it: nothing of it was written.
    store::APERTURA_CONSENTITA = QStringLiteral("NO");
    return false;
}

void MODULI::ELIMINA_MODULO_FINESTRA() {
    if (!CONFERMA_ELIMINAZIONE(this) || !ancoraSulProgetto() || !ancoraComeLetto()) return;
    if (caricato_.esito == QLatin1String("MODULO_ESISTENTE")) ELIMINA_MODULO_E_LINK(caricato_.codice);
}

void MODULI::APRI_LOGICHE_MODULO() {
    const platform::FormGuard finestra(this);
    NASCONDI_PANNELLI_MODULO();
    std::array<QString, 25> nomi;
    for (int k = 1; k <= 24; ++k) nomi[static_cast<size_t>(k)] = Text1_[k]->text();
    logic::MOSTRA_ASSOCIA(caricato_.codice, caricato_.tipo, nomi);
    if (!finestra) return;
    IMPOSTA_ICONE_MODULO();
    platform::setForeground(Label2_[5], store::LOGICHE_PRESENTI == QLatin1String("SI") ? QColor(0x34, 0xC7, 0xF8) : QColor(Qt::white));
}

void MODULI::SOSTITUISCI_FINESTRA() {
    NASCONDI_PANNELLI_MODULO();
    Frame5_->show();
    // Emptied before the hint is shown: emptying the box is a change, which takes the hint away.
    Text3_->clear();
    // A popup shown modally elsewhere keeps what it shows: no hint then.
    const shell::HELP* aperto = platform::Loaded<shell::HELP>();
    if (!aperto || !aperto->isModal()) MOSTRA_AIUTO_SOSTITUZIONE();
    Text3_->setFocus();
}

void MODULI::MOSTRA_AIUTO_SOSTITUZIONE() {
    shell::MESSAGGIO_POPUP = TESTOL[92];
    shell::POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 5000;
    shell::POPUP_ALTO = store::POSIZIONE_ALTO + 4000;
    shell::HELP* aiuto = shell::POPUP();
    auto* messaggio = aiuto->control<QLabel>(QStringLiteral("Label1"));
    QFont f = messaggio->font();
    f.setPointSizeF(10);
    messaggio->setFont(f);
    // Not waited for, and the keys stay with the number box.
    aiuto->setAttribute(Qt::WA_ShowWithoutActivating);
    aiuto->show();
    aiutoSostituzione_ = aiuto;
}

void MODULI::CHIUDI_AIUTO_SOSTITUZIONE() {
    if (aiutoSostituzione_ && aiutoSostituzione_->isLoaded()) aiutoSostituzione_->Unload();
    aiutoSostituzione_.clear();
}

void MODULI::Text3_Change() {
    const platform::FormGuard finestra(this);
    CHIUDI_AIUTO_SOSTITUZIONE();
    const QString testo = Text3_->text();
    const EsitoNumero e = VERIFICA_SOSTITUZIONE(testo, caricato_.codice, store::MODO_PRIVILEGIATO == QLatin1String("SI"));
    switch (e) {
    case EsitoNumero::Incompleto: return;
    case EsitoNumero::TipoDiverso:
        platform::MsgBox(TESTOL[40], platform::vbOKOnly, QString());
        if (finestra) Text3_->clear();
        return;
    case EsitoNumero::CodiceErrato:
        platform::MsgBox(TESTOL[50], platform::vbOKOnly, TESTOL[49]);
        if (finestra) Text3_->clear();
        return;
    case EsitoNumero::NumeroInUso: platform::MsgBox(TESTOL[41], platform::vbOKOnly, QString()); return;
    case EsitoNumero::Valido: break;
    }
    if (!ancoraSulProgetto() || !ancoraComeLetto()) return;
    if (!SOSTITUISCI_MODULO_E_LINK(caricato_.codice, testo.left(6))) return;
    emit sostituito(testo.left(6));
    if (!finestra) return;
    Frame5_->hide();
    CHIUDI_AIUTO_SOSTITUZIONE();
    platform::MsgBox(TESTOL[42], platform::vbOKOnly, QString());
    if (!finestra) return;
    chiudi();
}

void MODULI::Timer1_Timer() {
    Timer1_->stop();
    chiudi();
}

void MODULI::Timer4_Timer() {
    // One automatic save: a refused one leaves the window to the installer.
    Timer4_->stop();
    Image1_Click(1);
}

void MODULI::LabelMon_Click() {
    const platform::FormGuard finestra(this);
    service::SERVICE* monitor = service::APRI_SERVICE();
    if (!monitor) return;
    // The service window looks this module up in its analysis panel.
    monitor->control<QLineEdit>(QStringLiteral("Text33"))->setText(caricato_.codice.left(4));
}

} // namespace moduleeditor
