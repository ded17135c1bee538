// The link editor window's parameter panels (blink cycle, conditions, events, threshold graph,
// regulation values, switch-on value), the outlines of its areas and of the two groups of ways,
// and its jumps to the module editors and to the ladder view.
//
// The controller holds the panels' state as plain values (visible controls, summaries, ticks,
// boxes); the panels change some of it themselves as the installer works in them. Each change a
// panel makes is handed to the controller at once (rispecchiaPannelli), so that whatever the
// controller shows afterwards differs from a control only where the controller changed it.

#include "linkeditor/form9.h"

#include "linkeditor/blink_panel.h"
#include "linkeditor/conditions_panel.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/events_panel.h"
#include "linkeditor/regulation_panel.h"
#include "linkeditor/threshold_panel.h"
#include "linkeditor/time_panel.h"
#include "logic/plcscenari.h"
#include "moduleeditor/opening.h"
#include "platform/widgets.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace linkeditor {

using platform::placeTwips;
using store::TESTOL;

namespace {

const QColor kRosso(255, 0, 0);
const QColor kNero(0, 0, 0);
const char* const kRiassunti[] = {"Label1A", "Label1B", "Label1C"};

bool tipoMessaggi(const QString& tipo) {
    return tipo == QLatin1String("1E") || tipo == QLatin1String("2E") || tipo == QLatin1String("3E") ||
           tipo == QLatin1String("04");
}

} // namespace

void Form9::creaPannelli() {
    auto* frame21 = control<QWidget>(QStringLiteral("Frame21"));
    auto* frame9 = control<QWidget>(QStringLiteral("Frame9"));
    auto* frame4 = control<QWidget>(QStringLiteral("Frame4"));

    // The outlines of the four quadrants, behind everything else.
    const struct {
        const char* nome;
        double left, top;
    } quadranti[] = {{"Shape1A", 2520, 408}, {"Shape1B", 12672, 408}, {"Shape1C", 2520, 5592}, {"Shape1D", 12672, 5592}};
    for (const auto& q : quadranti) {
        auto* s = new platform::Shape(QLatin1String(q.nome), frame21, kNero, false);
        placeTwips(s, q.left, q.top, 9996, 5004);
        s->lower();
    }
    control<QWidget>(QStringLiteral("Shape_sinistra"))->lower();

    // The two groups of ways: their outlines and captions, placed by the controller's layout.
    auto* shape16 = new platform::Shape(QStringLiteral("Shape16"), frame4, kNero, false);
    auto* shape18 = new platform::Shape(QStringLiteral("Shape18"), frame4, kNero, false);
    for (platform::Shape* s : {shape16, shape18}) s->hide();
    PannelloApribile::etichetta(frame4, QStringLiteral("Label27(0)"), TESTOL[456], 400, 9000, 9000, 260);
    PannelloApribile::etichetta(frame4, QStringLiteral("Label27(1)"), TESTOL[457], 400, 9000, 9000, 260);

    // The code captions beside the code labels.
    PannelloApribile::etichetta(frame21, QStringLiteral("Label40(1)"), TESTOL[511], 8900, 5700, 1000, 300);
    PannelloApribile::etichetta(frame21, QStringLiteral("Label40(0)"), TESTOL[511], 18900, 5700, 1000, 300);

    // Blink, conditions and events: their summary rows in the parameter box, their panels in the
    // upper left quadrant (the conditions over the whole left half).
    pannelloLampeggio_ = new PannelloLampeggio(coordinatore_, this);
    pannelloCondizioni_ = new PannelloCondizioni(coordinatore_, this);
    pannelloEventi_ = new PannelloEventi(coordinatore_, this);
    tempi_->collegaLampeggio(pannelloLampeggio_);
    const double righe[] = {2250, 2800, 3350};
    PannelloApribile* apribili[] = {pannelloLampeggio_, pannelloCondizioni_, pannelloEventi_};
    for (size_t k = 0; k < 3; ++k) {
        PannelloApribile* p = apribili[k];
        p->hide();
        p->riga()->setParent(frame9);
        placeTwips(p->riga(), 336, righe[k], 9000, 500);
        p->riga()->hide();
        p->cornice()->setParent(frame21);
        if (p == pannelloCondizioni_)
            placeTwips(p->cornice(), 2472, 744, 10140, 10380);
        else
            placeTwips(p->cornice(), 2616, 500, 9780, 4788);
        p->cornice()->hide();
        // After the panel's own handler: the panel opened or applied and closed.
        connect(p->bottone(), &QPushButton::clicked, this, [this, p] {
            if (!p->cornice()->isHidden()) p->cornice()->raise();
            if (p == pannelloCondizioni_)
                for (int i = 1; pannelloCondizioni_->Check40(i); ++i)
                    for (QCheckBox* c : {pannelloCondizioni_->Check40(i), pannelloCondizioni_->Check20(i)})
                        connect(c, &QCheckBox::toggled, this, &Form9::rispecchiaPannelli, Qt::UniqueConnection);
            rispecchiaPannelli();
        });
    }
    auto* shape1E = new platform::Shape(QStringLiteral("Shape1E"), pannelloCondizioni_->cornice(), kNero, false);
    placeTwips(shape1E, 48, 72, 9996, 10200);
    for (QCheckBox* c : {pannelloLampeggio_->Check9(), pannelloEventi_->Check5(), pannelloEventi_->Check6()})
        connect(c, &QCheckBox::toggled, this, &Form9::rispecchiaPannelli);
    for (const char* n : {"Command2", "Command3"})
        connect(pannelloLampeggio_->cornice()->findChild<QPushButton*>(QLatin1String(n)), &QPushButton::clicked, this,
                &Form9::rispecchiaPannelli);
    for (int k = 0; k < 32; ++k)
        connect(pannelloLampeggio_->cornice()->findChild<platform::ClickLabel*>(QStringLiteral("Image6(%1)").arg(k)),
                &platform::ClickLabel::clicked, this, &Form9::rispecchiaPannelli);

    // The threshold graph and the regulation values, in the upper left quadrant.
    pannelloSoglie_ = new PannelloSoglie(frame21);
    placeTwips(pannelloSoglie_, 2616, 500, 9780, 4788);
    pannelloSoglie_->collega(tempi_, pannelloLampeggio_);
    pannelloSoglie_->hide();
    // A threshold out of range hides time rows and the blink row.
    for (const char* n : {"Text5", "Text6"})
        connect(pannelloSoglie_->findChild<platform::TextBox*>(QLatin1String(n)), &QLineEdit::textChanged, this,
                &Form9::rispecchiaPannelli);
    pannelloRegolazione_ = new PannelloRegolazione(frame21);
    placeTwips(pannelloRegolazione_, 2616, 500, 9780, 4788);
    pannelloRegolazione_->hide();
    for (int i = 0; i < PannelloRegolazione::kRighe; ++i)
        connect(pannelloRegolazione_->Text12(i), &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (dalControllore_) return;
            controllore_.text12[static_cast<size_t>(i)] = t;
            rispecchiaPannelli();
        });

    // The customisation row and the switch-on value.
    auto* frame16 = control<QWidget>(QStringLiteral("Frame16"));
    PannelloApribile::etichetta(frame16, QStringLiteral("Label1D"), QStringLiteral("Personalizza"), 60, 100, 2400, 300);
    auto* frame19 = control<QWidget>(QStringLiteral("Frame19"));
    auto* accensione = new QLabel(QStringLiteral("Valore di accensione"), frame19);
    placeTwips(accensione, 60, 100, 2400, 300);
    auto* secondi = PannelloApribile::etichetta(frame19, QStringLiteral("Label29"), QStringLiteral("Secondi"), 4400, 100,
                                                1200, 300);
    for (int i = 0; i < 2; ++i) {
        auto* t = new platform::TextBox(QStringLiteral("Text9(%1)").arg(i), frame19);
        placeTwips(t, i == 0 ? 2600 : 5700, 60, 1200, 380);
        connect(t, &QLineEdit::textChanged, this,
                [this, i](const QString& v) { controllore_.text9[static_cast<size_t>(i)] = v; });
    }

    // The box "ANALISI CONNESSIONI".
    auto* check11 = new QCheckBox(QStringLiteral("ANALISI CONNESSIONI"), frame21);
    check11->setObjectName(QStringLiteral("Check11"));
    placeTwips(check11, 12840, 10224, 3600, 300);
    connect(check11, &QCheckBox::toggled, this, &Form9::Check11_Click);

    // The controls whose visibility both the controller and the panels change.
    auto aggiungi = [this](const QString& nome, std::initializer_list<QWidget*> w) {
        for (QWidget* x : w)
            if (x) gestiti_[nome].append(x);
    };
    aggiungi(QStringLiteral("Frame_TIMER"), {tempi_});
    const char* const righeTempo[] = {"Frame1", "Frame7", "Frame10"};
    for (int r = 0; r < 3; ++r) {
        aggiungi(QLatin1String(righeTempo[r]), {tempi_->rigaTempo(r)});
        aggiungi(QStringLiteral("Text4(%1)").arg(r), {tempi_->casella(4, r)});
    }
    aggiungi(QStringLiteral("Command_lampeggia"), {pannelloLampeggio_->bottone()});
    aggiungi(QStringLiteral("Check9"), {pannelloLampeggio_->Check9()});
    aggiungi(QStringLiteral("Frame12"), {pannelloLampeggio_->riga()});
    aggiungi(QStringLiteral("Label29"), {secondi});
    aggiungi(QStringLiteral("Text9(1)"), {frame19->findChild<QWidget*>(QStringLiteral("Text9(1)"))});
    aggiungi(QStringLiteral("Slider6"), {pannelloRegolazione_->findChild<QSlider*>(QStringLiteral("Slider6"))});
    aggiungi(QStringLiteral("Text22"), {pannelloRegolazione_->findChild<QWidget*>(QStringLiteral("Text22"))});
    for (int i = 0; i < 6; ++i)
        aggiungi(QStringLiteral("Riga21(%1)").arg(i),
                 {pannelloRegolazione_->Text21(i), pannelloRegolazione_->Label41(i), pannelloRegolazione_->Label2(i)});
    rispecchiaPannelli();
}

void Form9::rispecchiaPannelli() {
    // While the window shows the controller's state, the controller is the one that changed it.
    if (aggiornando_ || dalControllore_ || !pannelloRegolazione_) return;
    ControlloreEditor& c = controllore_;
    const PannelloApribile* apribili[] = {pannelloLampeggio_, pannelloCondizioni_, pannelloEventi_};
    for (size_t k = 0; k < 3; ++k) {
        c.tagPannelli[k] = apribili[k]->Tag();
        const QWidget* cornice = apribili[k]->cornice();
        if (cornice->isHidden())
            c.nascondi(cornice->objectName());
        else
            c.mostra(cornice->objectName());
    }
    for (const char* n : kRiassunti) c.scrivi(QLatin1String(n), findChild<QLabel*>(QLatin1String(n))->text());
    c.check9 = pannelloLampeggio_->Check9()->isChecked();
    c.check5 = pannelloEventi_->Check5()->isChecked();
    c.check6 = pannelloEventi_->Check6()->isChecked();
    for (auto it = gestiti_.cbegin(); it != gestiti_.cend(); ++it) {
        if (it.value().first()->isHidden())
            c.nascondi(it.key());
        else
            c.mostra(it.key());
    }
}

void Form9::mostraPannelli() {
    ControlloreEditor& c = controllore_;
    // The ticks first: setting a box runs its handler, as the installer's click does.
    const std::pair<QCheckBox*, bool> spunte[] = {{pannelloLampeggio_->Check9(), c.check9},
                                                  {pannelloEventi_->Check5(), c.check5},
                                                  {pannelloEventi_->Check6(), c.check6}};
    for (const auto& [box, valore] : spunte)
        if (box->isChecked() != valore) box->setChecked(valore);
    // A panel the controller closed (a reset, another way, the save) closes without applying.
    PannelloApribile* apribili[] = {pannelloLampeggio_, pannelloCondizioni_, pannelloEventi_};
    for (size_t k = 0; k < 3; ++k) {
        PannelloApribile* p = apribili[k];
        if (p->Tag() == QLatin1String("1") &&
            (c.tagPannelli[k].isEmpty() || !c.visibile(p->cornice()->objectName())))
            p->chiudiSenzaApplicare();
    }
    for (const char* n : kRiassunti) {
        auto* l = findChild<QLabel*>(QLatin1String(n));
        const QString t = c.testo(QLatin1String(n));
        if (l->text() != t) {
            l->setText(t);
            platform::setForeground(l, c.rosso(QLatin1String(n)) ? kRosso : kNero);
        }
    }
    for (auto it = gestiti_.cbegin(); it != gestiti_.cend(); ++it)
        for (QWidget* w : it.value())
            if (w->isHidden() == c.visibile(it.key())) w->setVisible(c.visibile(it.key()));

    // The regulation boxes and their captions.
    for (int i = 0; i < PannelloRegolazione::kRighe; ++i) {
        const QString& v = c.text12[static_cast<size_t>(i)];
        if (pannelloRegolazione_->Text12(i)->text() != v) pannelloRegolazione_->Text12(i)->setText(v);
        const QString& titolo = c.label41[static_cast<size_t>(i)];
        if (label41Visto_[i] != titolo) {
            label41Visto_[i] = titolo;
            pannelloRegolazione_->Label41(i)->setText(titolo);
        }
    }
    // The stimulus way's caption of row 0 comes after the reset of the captions.
    const QString titolo0 = c.testo(QStringLiteral("Label41(0)"));
    if (label41Visto_[7] != titolo0) {
        label41Visto_[7] = titolo0;
        if (!titolo0.isEmpty()) pannelloRegolazione_->Label41(0)->setText(titolo0);
    }
    for (int i = 0; i < 2; ++i) {
        auto* t = findChild<platform::TextBox*>(QStringLiteral("Text9(%1)").arg(i));
        if (t->text() != c.text9[static_cast<size_t>(i)]) t->setText(c.text9[static_cast<size_t>(i)]);
    }

    // The groups of ways.
    const DisposizioneOpzioni& d = c.disposizione;
    auto* shape16 = findChild<QWidget*>(QStringLiteral("Shape16"));
    auto* shape18 = findChild<QWidget*>(QStringLiteral("Shape18"));
    placeTwips(shape16, 200, d.shape16Alto, 9380, std::max(d.shape16Altezza, 1));
    shape16->setVisible(d.shape16);
    placeTwips(shape18, 200, d.shape18Alto, 9380, std::max(d.shape18Altezza, 1));
    shape18->setVisible(d.shape18);
    auto* label27a = findChild<QLabel*>(QStringLiteral("Label27(0)"));
    label27a->setText(d.label27_0Testo.isEmpty() ? TESTOL[456] : d.label27_0Testo);
    placeTwips(label27a, 400, d.label27_0Alto, 9000, 260);
    label27a->setVisible(d.label27_0);
    placeTwips(findChild<QWidget*>(QStringLiteral("Label27(1)")), 400, d.label27_1Alto, 9000, 260);
    // What the handlers run above changed is the controller's now.
    aggiornando_ = false;
    rispecchiaPannelli();
    aggiornando_ = true;
}

void Form9::applicaPannelliAperti() {
    // The panel left open is applied by its own button's handler.
    if (pannelloLampeggio_->Tag() == QLatin1String("1")) pannelloLampeggio_->Command_lampeggia_Click();
    if (pannelloCondizioni_->Tag() == QLatin1String("1")) pannelloCondizioni_->Command_condizioni_Click();
    if (pannelloEventi_->Tag() == QLatin1String("1")) pannelloEventi_->Command_eventi_Click();
    ControlloreEditor& c = controllore_;
    for (int k = 0; k < 3; ++k) c.ricaricabile[static_cast<size_t>(k)] = tempi_->ricaricabile(k);
    for (int i = 0; i < PannelloRegolazione::kRighe; ++i)
        c.text12[static_cast<size_t>(i)] = pannelloRegolazione_->Text12(i)->text();
    for (int i = 0; i < 2; ++i)
        c.text9[static_cast<size_t>(i)] = findChild<platform::TextBox*>(QStringLiteral("Text9(%1)").arg(i))->text();
    // The graph's box counts only for a link that shows the graph: no other link takes it over.
    c.text13 = c.visibile(QStringLiteral("Frame17"))
                   ? pannelloSoglie_->findChild<platform::TextBox*>(QStringLiteral("Text13"))->text()
                   : QString();
    rispecchiaPannelli();
}

void Form9::mostraTempi(bool spia) {
    if (!spia) {
        tempi_->MOSTRA_TEMPO_ON();
        return;
    }
    // An older indicator keeps its blink pattern in the first time: what the time rows read
    // there is the blink summary, over the one the way has written before.
    auto* l = findChild<QLabel*>(QStringLiteral("Label1A"));
    l->setText(controllore_.testo(QStringLiteral("Label1A")));
    platform::setForeground(l, controllore_.rosso(QStringLiteral("Label1A")) ? kRosso : kNero);
    dalControllore_ = true;
    tempi_->MOSTRA_TEMPO();
    dalControllore_ = false;
    controllore_.scrivi(QStringLiteral("Label1A"), l->text());
}

void Form9::impostaUnitaDaIngresso() {
    // The graph shows or hides the time rows and the blink row after the way has laid them out,
    // and leaves the rows it has no rule for as they are: as the way laid them out, not as the
    // previous link showed them.
    const char* const righe[] = {"Frame1", "Frame7", "Frame10", "Frame12"};
    for (const char* n : righe)
        for (QWidget* w : gestiti_.value(QLatin1String(n))) w->setVisible(controllore_.visibile(QLatin1String(n)));
    dalControllore_ = true;
    pannelloSoglie_->IMPOSTA_UNITA_DA_TIPO_INGRESSO();
    dalControllore_ = false;
    for (const char* n : righe) {
        if (gestiti_.value(QLatin1String(n)).first()->isHidden())
            controllore_.nascondi(QLatin1String(n));
        else
            controllore_.mostra(QLatin1String(n));
    }
}

void Form9::convertiRegolazione() {
    dalControllore_ = true;
    pannelloRegolazione_->Combo3_Click();
    dalControllore_ = false;
}

std::pair<int, int> Form9::soglie() const { return {pannelloSoglie_->SOGLIA_ATTIVA, pannelloSoglie_->SOGLIA_DISATTIVA}; }

void Form9::analisiConnessioni() {
    // The view's load may tell why the project could not be read, and wait for the answer.
    const platform::FormGuard finestra(this);
    logic::MOSTRA_PLCSCENARI();
}

void Form9::Check11_Click() { controllore_.check11 = control<QCheckBox>(QStringLiteral("Check11"))->isChecked(); }

void Form9::Label26_Click(int Index) {
    // The module editor runs inside this handler: a second click meanwhile opens nothing.
    if (attesaEditor_) return;
    if (Index != 1000 && controllore_.testo(QStringLiteral("Label26(%1)").arg(Index == 1 ? 1 : 0)).isEmpty()) return;
    const QString etichetta = controllore_.testo(QStringLiteral("Label26(%1)").arg(Index == 1 ? 1 : 0));
    // The label names the module to open; the opening hands it to the editor it loads. The
    // receiving module this window works with stays the one picked in the user list.
    const QString codice = etichetta.left(6);
    int punto = etichetta.mid(7, 1).toInt();
    if (Index == 1) punto += 8;
    if (codice.isEmpty()) return;
    const platform::FormGuard finestra(this);
    if (!APRI_MODULO_IN_ATTESA(codice, punto)) return;
    if (auto* check3 = findChild<QCheckBox*>(QStringLiteral("Check3"))) check3->setChecked(false);
    controllore_.check3 = false;
}

bool Form9::APRI_MODULO_IN_ATTESA(const QString& codice, int punto) {
    // The editor opened reads and saves the module in the project open.
    if (!ancoraSulProgetto()) return false;
    const platform::FormGuard finestra(this);
    attesaEditor_ = true;
    bool aperto = false;
    if (tipoMessaggi(codice.mid(4, 2))) {
        // The message editor shows over this window, which waits for it without taking clicks.
        setEnabled(false);
        aperto = moduleeditor::APRI_MESSAGGI_IN_ATTESA(codice);
    } else {
        hide();
        aperto = moduleeditor::APRI_EDITOR_IN_ATTESA(codice, punto);
    }
    if (!finestra) return false;
    attesaEditor_ = false;
    setEnabled(true);
    // The message editor hides the message lists as it closes: they stay hidden until a message
    // output is chosen again.
    for (const char* n : {"List1", "List2"})
        if (control<QWidget>(QLatin1String(n))->isHidden()) controllore_.nascondi(QLatin1String(n));
    // An editor that went without its return (a refused opening) leaves this window hidden.
    if (isHidden()) show();
    return aperto;
}

} // namespace linkeditor
