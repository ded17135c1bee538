// The vocabulary editor and the offer to add a missing word: two layouts of the common popup.

#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/vocabulary.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace shell {

using platform::placeTwips;
using platform::tw;

namespace {
// Background colour of the editor panels; APRI_VOCABOLARIO also paints the whole window with it.
const QColor kFondoEditor(0x2D, 0x6F, 0xB0);
// Sizes in twips of the word list panel (Frame2) and the details column. Frame1 and Frame3 start
// at x = 50 + kLarghezzaElenco = 4650, just right of the list.
constexpr double kLarghezzaElenco = 4600;
constexpr double kAltezzaElenco = 7900;
constexpr double kLarghezzaDettagli = 10400;
// Rows of the check boxes in Frame3. The four role boxes sit at 60, 310, 560 and 810. The command
// boxes start at kPrimoComando = 60 + 4 × 250 + 60 = 1120, which leaves a gap below the last role
// box.
constexpr double kPrimoRuolo = 60;
constexpr double kPassoRuolo = 250;
constexpr double kPrimoComando = kPrimoRuolo + 4 * kPassoRuolo + 60;

// Top of command box k, in twips. For example, k = 2 gives 1120 + 2 × 250 = 1620.
double altoComando(int k) { return kPrimoComando + kPassoRuolo * k; }

// A white, word-wrapping label. Its object name lets callers find it by name.
QLabel* etichetta(const QString& nome, const QString& testo, QWidget* parent) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(nome);
    l->setWordWrap(true);
    platform::setForeground(l, Qt::white);
    return l;
}

// A role caption: the text table's entry when it holds text, else the caption of the design.
QString didascalia(int numero, int extra) {
    // A blank or whitespace-only entry counts as empty. numero must be a valid index of TESTOL.
    const QString t = store::TESTOL[static_cast<size_t>(numero)];
    return t.trimmed().isEmpty() ? store::TESTO_EXTRA(extra) : t;
}
} // namespace

// Builds the three editor panels: Frame2 with the word list, Frame1 with the details of one word,
// and Frame3 with the role and command boxes plus the nested quantity list Frame5. All of them
// start hidden, and the layouts below show only the ones they need.
void HELP::costruisciVocabolario() {
    frame2_ = new platform::Panel(QStringLiteral("Frame2"), this, kFondoEditor);
    placeTwips(frame2_, 50, 384, kLarghezzaElenco, kAltezzaElenco);
    auto* label8 = etichetta(QStringLiteral("Label8"), QStringLiteral("Nomi   presenti"), frame2_);
    placeTwips(label8, 120, 60, 1800, 300);
    auto* label9 = new platform::ClickLabel(QStringLiteral("Label9"), frame2_);
    label9->setText(QStringLiteral("Aggiungi nuovo vocabolo"));
    platform::setForeground(label9, QColor(0xFF, 0xFF, 0x80));
    placeTwips(label9, 1950, 60, 2600, 300);
    connect(label9, &platform::ClickLabel::clicked, this, &HELP::Label9_Click);
    list3_ = new QListWidget(frame2_);
    list3_->setObjectName(QStringLiteral("List3"));
    list3_->setUniformItemSizes(true);
    placeTwips(list3_, 120, 420, kLarghezzaElenco - 240, kAltezzaElenco - 540);
    // Qt delivers a list's mouse presses to its viewport, so the filter goes there for
    // HELP::eventFilter to see them.
    list3_->viewport()->installEventFilter(this);
    frame2_->hide();

    frame1_ = new platform::Panel(QStringLiteral("Frame1"), this, kFondoEditor);
    placeTwips(frame1_, 50 + kLarghezzaElenco, 384, kLarghezzaDettagli, 1800);
    label3_ = etichetta(QStringLiteral("Label3"), QString(), frame1_);
    QFont grande = label3_->font();
    grande.setPointSizeF(12);
    grande.setBold(true);
    label3_->setFont(grande);
    placeTwips(label3_, 120, 60, 5000, 360);
    label4_ = etichetta(QStringLiteral("Label4"), QString(), frame1_);
    placeTwips(label4_, 120, 480, 5000, 300);
    text2_ = new platform::TextBox(QStringLiteral("Text2"), frame1_);
    // Text2 takes the same spot as Label3. Label9_Click hides Label3 and shows Text2 for a new
    // word, and List3_MouseUp does the reverse for an existing one.
    placeTwips(text2_, 120, 60, 5000, 360);
    label5_ = etichetta(QStringLiteral("Label5"), QString(), frame1_);
    placeTwips(label5_, 120, 840, 6000, 300);
    auto* label6 = etichetta(QStringLiteral("Label6"), QStringLiteral("Nel progetto corrente rappresenta un"), frame1_);
    placeTwips(label6, 120, 1320, 6000, 300);
    command4_ = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("ELIMINA PERSONALIZZAZIONE"), frame1_);
    placeTwips(command4_, 6600, 120, 3500, 444);
    command5_ = platform::makeButton(QStringLiteral("Command5"), QStringLiteral("SALVA"), frame1_);
    placeTwips(command5_, 6600, 700, 3500, 444);
    command6_ = platform::makeButton(QStringLiteral("Command6"), QStringLiteral("SALVA NUOVO"), frame1_);
    placeTwips(command6_, 6600, 1260, 3500, 444);
    connect(command4_, &QPushButton::clicked, this, &HELP::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &HELP::Command5_Click);
    connect(command6_, &QPushButton::clicked, this, &HELP::Command6_Click);
    frame1_->hide();

    frame3_ = new platform::Panel(QStringLiteral("Frame3"), this, kFondoEditor);
    // The height reaches one row past the last command box plus a margin, so every command box
    // fits.
    placeTwips(frame3_, 50 + kLarghezzaElenco, 2200, 5700, altoComando(RuoliVocabolo::kComandi) + 60);
    // The names follow the RuoliVocabolo::Ruolo order. The loop index r is the value handed to
    // RUOLO_CBOX_Click.
    const char* ruoli[] = {"LUOGO_CBOX", "OGGETTO_CBOX", "VARIANTE_CBOX", "IGNORA_CBOX"};
    for (int r = 0; r < 4; ++r) {
        auto* box = new QCheckBox(frame3_);
        box->setObjectName(QString::fromLatin1(ruoli[r]));
        platform::setForeground(box, Qt::white);
        placeTwips(box, 120, kPrimoRuolo + kPassoRuolo * r, 2600, 240);
        // clicked fires only on user action, not on setChecked, so redrawing the boxes from ruoli_
        // never re-enters the handler.
        connect(box, &QCheckBox::clicked, this, [this, r] { RUOLO_CBOX_Click(r); });
        ruoloBox_[static_cast<size_t>(r)] = box;
    }
    for (int k = 0; k < RuoliVocabolo::kComandi; ++k) {
        auto* box = new QCheckBox(frame3_);
        box->setObjectName(QStringLiteral("COMANDO_CBOX(%1)").arg(k));
        platform::setForeground(box, Qt::white);
        placeTwips(box, 120, altoComando(k), 2600, 240);
        connect(box, &QCheckBox::clicked, this, [this, k] { COMANDO_CBOX_Click(k); });
        comandoBox_[static_cast<size_t>(k)] = box;
    }
    label7_ = etichetta(QStringLiteral("Label7"), QStringLiteral("- AGISCE SU -"), frame3_);
    // This position is provisional: mostraRuoli moves Label7 beside whichever command takes a
    // quantity.
    placeTwips(label7_, 2800, altoComando(4), 2000, 240);
    label7_->hide();
    frame5_ = new platform::Panel(QStringLiteral("Frame5"), frame3_, kFondoEditor);
    // Frame5 lies right of the command boxes. It spans from the top of command 0 to 30 twips above
    // command 4: 1120 to 2090.
    placeTwips(frame5_, 2800, altoComando(0), 2700, altoComando(4) - altoComando(0) - 30);
    list1_ = new QListWidget(frame5_);
    list1_->setObjectName(QStringLiteral("List1"));
    placeTwips(list1_, 0, 0, 2700, altoComando(4) - altoComando(0) - 30);
    // The chosen quantity is kept in ruoli_.quantitaScelta, and an empty selection clears it.
    // SALVA_VOCABOLO refuses to save when a command needs a quantity and this is empty.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> scelte = list1_->selectedItems();
        ruoli_.quantitaScelta = scelte.isEmpty() ? QString() : scelte.first()->text();
    });
    frame5_->hide();
    frame3_->hide();
}

void HELP::DIDASCALIE_RUOLI() {
    // Role captions come from TESTOL entries 540, 541, 542 and 544, each with its design caption
    // as fallback.
    ruoloBox_[0]->setText(didascalia(540, store::EXTRA_RUOLO_LUOGO));
    ruoloBox_[1]->setText(didascalia(541, store::EXTRA_RUOLO_OGGETTO));
    ruoloBox_[2]->setText(didascalia(542, store::EXTRA_RUOLO_VARIANTE));
    ruoloBox_[3]->setText(didascalia(544, store::EXTRA_RUOLO_IGNORA));
    // Command boxes 0 to 6 read as the command caption (entry 545), a space, then the word at
    // TESTOL[546 + k]. When that word is blank, the built-in name from RuoliVocabolo::comandi() is
    // used. For example, box 0 uses TESTOL[546]. Box 7 gets a caption of its own.
    for (int k = 0; k < 7; ++k) {
        const QString parola = store::TESTOL[static_cast<size_t>(546 + k)];
        comandoBox_[static_cast<size_t>(k)]->setText(
            didascalia(545, store::EXTRA_RUOLO_COMANDO) + QLatin1Char(' ') +
            (parola.trimmed().isEmpty() ? RuoliVocabolo::comandi()[static_cast<size_t>(k)] : parola));
    }
    comandoBox_[7]->setText(store::TESTO_EXTRA(store::EXTRA_RUOLO_IMPOSTA));
    // The quantity list is refilled, and the choice is cleared, so no quantity from an earlier
    // word survives.
    list1_->clear();
    list1_->addItems(RuoliVocabolo::quantita());
    ruoli_.quantitaScelta.clear();
}

// Switches the popup to the editor layout. The message parts are hidden, the window is painted in
// the editor colour and resized to 15280 × 8550 twips, and only the word list is shown until a
// word is picked or a new one is started.
void HELP::APRI_VOCABOLARIO() {
    label1_->hide();
    image1_->hide();
    image5_->hide();
    image6_->hide();
    platform::setBackground(this, kFondoEditor);
    frame2_->show();
    frame1_->hide();
    // Frame3 goes back under Frame1: same x (4650), y 2200, just below Frame1's bottom at 384 +
    // 1800. APRI_AGGIUNTA moves it elsewhere.
    frame3_->move(frame1_->x(), tw(2200));
    frame3_->hide();
    setFixedSize(tw(15280), tw(8550));
    command6_->hide();
    text2_->hide();
    text2_->clear();
    RIEMPI_ELENCO_VOCABOLI();
    DIDASCALIE_RUOLI();
}

// Reuses the message popup for the offer of a word. The window is shortened to 4900 twips, the
// role boxes are placed under the message at (50, 950), and Command1 and Command2 are moved to the
// bottom. Command3 and Text1 are hidden because the answer comes from those two buttons.
void HELP::APRI_AGGIUNTA() {
    setFixedSize(width(), tw(4900));
    frame3_->move(tw(50), tw(950));
    frame3_->show();
    placeTwips(command1_, 216, 4400, 1524, 444);
    placeTwips(command2_, 4080, 4400, 1716, 444);
    command3_->hide();
    text1_->hide();
    // This is the same past-the-end index that Label9_Click uses for a new word.
    indiceVocabolo_ = voice::NUMERO_VOCABOLI + 1;
    DIDASCALIE_RUOLI();
    // Starts from a fresh RuoliVocabolo with the Ignora role clicked on, then shows that on the
    // boxes.
    ruoli_ = RuoliVocabolo{};
    ruoli_.clickRuolo(RuoliVocabolo::Ignora, true);
    mostraRuoli();
}

void HELP::RIEMPI_ELENCO_VOCABOLI() {
    // No List3 signal fires while the list is rebuilt.
    const QSignalBlocker fermo(list3_);
    list3_->clear();
    // Each item keeps its word's index in VOCABOLARIO_ARRAY under Qt::UserRole. List3_MouseUp
    // reads the word from there, not from the row, so list order need not match array order.
    for (const auto& [testo, indice] : ELENCO_VOCABOLI(voice::VOCABOLARIO_ARRAY)) {
        auto* item = new QListWidgetItem(testo);
        item->setData(Qt::UserRole, indice);
        list3_->addItem(item);
    }
}

// The boxes, the quantity list and its heading as the roles are.
void HELP::mostraRuoli() {
    // Each box is blocked while it is set from ruoli_, so the redraw triggers no handler.
    for (int r = 0; r < 4; ++r) {
        const QSignalBlocker fermo(ruoloBox_[static_cast<size_t>(r)]);
        ruoloBox_[static_cast<size_t>(r)]->setChecked(ruoli_.ruolo[static_cast<size_t>(r)]);
    }
    for (int k = 0; k < RuoliVocabolo::kComandi; ++k) {
        const QSignalBlocker fermo(comandoBox_[static_cast<size_t>(k)]);
        comandoBox_[static_cast<size_t>(k)]->setChecked(ruoli_.comando[static_cast<size_t>(k)]);
    }
    // k is the command that takes a quantity, or negative when none does. In that case Frame5 and
    // Label7 stay hidden. For example, k = 1 moves Label7 to y = 1370.
    const int k = ruoli_.comandoConQuantita();
    frame5_->setVisible(k >= 0);
    label7_->setVisible(k >= 0);
    if (k >= 0) label7_->move(label7_->x(), tw(altoComando(k)));
    // Blocked so that setCurrentItem and clearSelection do not run the selection lambda and
    // overwrite quantitaScelta. The selection follows ruoli_, never the reverse.
    const QSignalBlocker fermo(list1_);
    const QList<QListWidgetItem*> trovati = list1_->findItems(ruoli_.quantitaScelta, Qt::MatchExactly);
    // No exact match, including an empty quantitaScelta, leaves nothing selected.
    if (trovati.isEmpty()) {
        list1_->clearSelection();
        list1_->setCurrentRow(-1);
    } else {
        list1_->setCurrentItem(trovati.first());
    }
}

// Pressing on the list hides the details of the previous word. The release then shows the newly
// selected one.
void HELP::List3_MouseDown() {
    frame1_->hide();
    frame3_->hide();
}

void HELP::List3_MouseUp() {
    // A release with no word selected has nothing to show.
    const QListWidgetItem* item = list3_->currentItem();
    if (!item || !item->isSelected()) return;
    // An index outside VOCABOLARIO_ARRAY shows nothing and keeps the panels hidden.
    const int indice = item->data(Qt::UserRole).toInt();
    if (indice < 0 || static_cast<size_t>(indice) >= voice::VOCABOLARIO_ARRAY.size()) return;
    const voice::Vocabolo& voce = voice::VOCABOLARIO_ARRAY[static_cast<size_t>(indice)];
    frame1_->show();
    frame3_->show();
    command6_->hide();
    text2_->hide();
    command5_->show();
    indiceVocabolo_ = indice;
    label3_->show();
    label3_->setText(QStringLiteral("<  ") + voce[0] + QStringLiteral("  >"));
    // Field 8 of the word is its kind. It chooses the two explanatory texts and whether Command4
    // (delete the customisation) is offered. Base words never offer it.
    if (voce[8] == QLatin1String("VOCABOLO_BASE")) {
        label4_->setText(QStringLiteral("E' un vocabolo di sistema "));
        label5_->setText(QStringLiteral("Lo puoi solo personalizzare per questo progetto (non lo puoi cancellare)"));
        command4_->hide();
    } else if (voce[8] == QLatin1String("VOCABOLO_PERSONALIZZATO")) {
        label4_->setText(QStringLiteral("E' un vocabolo d sistema ma personalizzato"));
        label5_->setText(QStringLiteral("Lo puoi personalizzare o cancellare  in questo progetto"));
        command4_->show();
    } else if (voce[8] == QLatin1String("VOCABOLO_PRIVATO")) {
        label4_->setText(QStringLiteral("E' un vocabolo solo privato"));
        label5_->setText(QStringLiteral("Lo puoi personalizzare o cancellare  in questo progetto"));
        command4_->show();
    }
    // Loads the word's roles into ruoli_, then redraws every box from them.
    ruoli_.mostra(voce);
    mostraRuoli();
}

// Starts a new word. The list selection is dropped, Text2 replaces Label3, and only SALVA NUOVO is
// offered. indiceVocabolo_ is set past the end of the vocabulary.
void HELP::Label9_Click() {
    list3_->clearSelection();
    frame1_->show();
    frame3_->show();
    command6_->show();
    text2_->show();
    text2_->clear();
    command4_->hide();
    command5_->hide();
    label3_->clear();
    label3_->hide();
    label4_->setText(QStringLiteral("Inserisci nuovo vocabolo "));
    label5_->setText(QStringLiteral("Lo puoi personalizzare per questo progetto "));
    ruoli_.nuovo();
    mostraRuoli();
    indiceVocabolo_ = voice::NUMERO_VOCABOLI + 1;
}

void HELP::RUOLO_CBOX_Click(int Ruolo) {
    // Only the four role boxes exist, indices 0 to 3.
    if (Ruolo < 0 || Ruolo > 3) return;
    // The click has already toggled the box, so its state is the new value. clickRuolo may change
    // other roles too, so mostraRuoli redraws them all.
    ruoli_.clickRuolo(static_cast<RuoliVocabolo::Ruolo>(Ruolo), ruoloBox_[static_cast<size_t>(Ruolo)]->isChecked());
    mostraRuoli();
}

void HELP::COMANDO_CBOX_Click(int Index) {
    if (Index < 0 || Index >= RuoliVocabolo::kComandi) return;
    // As with roles: the box's toggled state is passed on, and all boxes are redrawn from ruoli_.
    ruoli_.clickComando(Index, comandoBox_[static_cast<size_t>(Index)]->isChecked());
    mostraRuoli();
}

void HELP::Command4_Click() {
    // Needs a shown word. The past-the-end index of a new word stops here.
    if (indiceVocabolo_ < 0 || static_cast<size_t>(indiceVocabolo_) >= voice::VOCABOLARIO_ARRAY.size()) return;
    const QString parola = voice::VOCABOLARIO_ARRAY[static_cast<size_t>(indiceVocabolo_)][0];
    // When the guard reports the window gone after the call, no widget of it is touched.
    const platform::FormGuard finestra(this);
    ELIMINA_PERSONALIZZAZIONE(parola);
    if (!finestra) return;
    RIEMPI_ELENCO_VOCABOLI();
    frame1_->hide();
    frame3_->hide();
    command4_->hide();
}

// Saves the shown word with an empty name. Command6 passes the typed name instead.
void HELP::Command5_Click() { SALVA_VOCABOLO(QString()); }

void HELP::Command6_Click() {
    // A word of blanks only is no word.
    if (text2_->text().trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Inserire un nome "), platform::vbOKOnly);
        return;
    }
    SALVA_VOCABOLO(text2_->text());
}

// Checks that a required quantity was chosen, hides the details, and hands index, roles and name
// to shell::SALVA_VOCABOLO. It returns that call's result, or false when the check refuses.
bool HELP::SALVA_VOCABOLO(const QString& parola) {
    // The guard is taken before anything runs, so the window can be checked after the save
    // returns.
    const platform::FormGuard finestra(this);
    // Every command that acts on something needs what it acts on.
    if (ruoli_.chiedeQuantita() && ruoli_.quantitaScelta.isEmpty()) {
        platform::MsgBox(QStringLiteral("Selezionare su cosa agisce"), platform::vbOKOnly);
        return false;
    }
    frame1_->hide();
    frame3_->hide();
    const bool fatto = shell::SALVA_VOCABOLO(indiceVocabolo_, ruoli_, parola);
    if (!finestra) return fatto;
    // Frame2 is visible only in the editor layout. The offer of a word has no list to refill.
    if (frame2_->isVisible()) RIEMPI_ELENCO_VOCABOLI();
    return fatto;
}

// Sets PARAMETRI_POPUP for the offer, placed 5000 twips right of and 2000 twips below the start
// position. The message is TESTOL[295], the word, "   >", a line break, then TESTOL[296]. The
// popup is then relabelled and shown modally.
void OFFRI_VOCABOLO(const QString& parola) {
    POPUP_SINISTRA = store::POSIZIONE_SINISTRA + 5000;
    POPUP_ALTO = store::POSIZIONE_ALTO + 2000;
    MESSAGGIO_POPUP = store::TESTOL[295] + parola + QStringLiteral("   >\r\n") + store::TESTOL[296];
    MODO_POPUP = QStringLiteral("ADD_VOCABOLI");
    TESTO_PROPOSTO_POPUP = parola;
    // Must follow the assignments above, because the first access takes PARAMETRI_POPUP as it is
    // then.
    HELP* popup = POPUP();
    auto* titolo = popup->control<QLabel>(QStringLiteral("Label2"));
    titolo->setText(QStringLiteral("Gestione comandi vocali      AVVISO  !  "));
    titolo->show();
    auto* messaggio = popup->control<QLabel>(QStringLiteral("Label1"));
    // Made bold after POPUP(), since POPUP() sets the message font of a new popup.
    QFont f = messaggio->font();
    f.setBold(true);
    messaggio->setFont(f);
    auto* no = popup->control<QPushButton>(QStringLiteral("Command1"));
    no->setText(QStringLiteral("Non inserire"));
    no->show();
    auto* si = popup->control<QPushButton>(QStringLiteral("Command2"));
    si->setText(QStringLiteral("Aggiungi  vocabolo"));
    si->show();
    MOSTRA_POPUP_MODALE();
}

} // namespace shell
