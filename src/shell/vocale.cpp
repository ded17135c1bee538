/*
 * Builds and runs a window that lists named points in a grid and lets the installer edit one cell
 * at a time through a single text box and an insert button. Loading records the open project's
 * serial and reads the named points. It also reads each module's rows once per module code, then
 * fills the grid from the model. A grid click or the button first commits the cell in edit: the
 * value is checked, the word may be checked against the vocabulary, the model stores it and salva
 * writes it, and a refused write puts the model back. Every handler first checks that the project
 * is still the one the grid was filled from.
 */
#include "shell/vocale.h"

#include "moduleeditor/opening.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "store/texts_extra.h"
#include "voice/word_prompt.h"

#include <QHeaderView>
#include <QTableWidget>

namespace shell {

using namespace voice;

using platform::placeTwips;
using platform::tw;

namespace {
// Column widths in twips, one per grid column; Form_Load applies them through tw.
constexpr double kLarghezze[ModelloGrigliaVocale::kColonne] = {600, 6500, 4500, 1500, 1500, 1500, 1500};
} // namespace

VOCALE::VOCALE() {
    setObjectName(QStringLiteral("VOCALE"));
    setWindowTitle(QStringLiteral("Form2"));
    // Every position and size in this constructor is given in twips and converted by tw or
    // placeTwips.
    setFixedSize(tw(25476), tw(10980));

    auto* frame21 = new platform::Panel(QStringLiteral("Frame21"), this, QColor(0xC0, 0xC0, 0xC0));
    placeTwips(frame21, 0, 0, 25476, 10980);
    auto* barra = new platform::Shape(QStringLiteral("Shape_sinistra"), frame21, QColor(0x4A, 0x83, 0xC1));
    placeTwips(barra, 0, 0, 2400, 10980);
    auto* image7 = new QLabel(frame21);
    image7->setObjectName(QStringLiteral("Image7"));
    image7->setPixmap(platform::standardPicture(QStyle::SP_ArrowBack, QSize(tw(720), tw(720))));
    placeTwips(image7, 840, 600, 720, 720);
    auto* label19 = new QLabel(QStringLiteral("Vai a menu'    precedente"), frame21);
    label19->setObjectName(QStringLiteral("Label19(4)"));
    label19->setWordWrap(true);
    label19->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platform::setForeground(label19, Qt::white);
    placeTwips(label19, 120, 1400, 2160, 600);

    griglia_ = new QTableWidget(frame21);
    griglia_->setObjectName(QStringLiteral("MSFlexGrid1"));
    griglia_->horizontalHeader()->hide();
    griglia_->verticalHeader()->hide();
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectItems);
    griglia_->setColumnCount(ModelloGrigliaVocale::kColonne);
    griglia_->verticalHeader()->setDefaultSectionSize(tw(260));
    placeTwips(griglia_, 2904, 1104, 17810, 6828);
    // MSFlexGrid1_Click reads the grid's current cell, so the row and column carried by the signal
    // are not used.
    connect(griglia_, &QTableWidget::cellClicked, this, [this] { MSFlexGrid1_Click(); });

    text1_ = new platform::TextBox(QStringLiteral("Text1"), frame21);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.6);
    f.setBold(true);
    text1_->setFont(f);
    placeTwips(text1_, 6000, 8880, 12012, 492);
    command1_ = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("INSERISCI"), frame21);
    placeTwips(command1_, 18192, 8880, 1284, 516);
    connect(command1_, &QPushButton::clicked, this, &VOCALE::Command1_Click);
}

void VOCALE::Form_Load() {
    // The widths are applied at load, then the grid's width is set again to its placed size.
    for (int c = 0; c < ModelloGrigliaVocale::kColonne; ++c) griglia_->setColumnWidth(c, tw(kLarghezze[c]));
    griglia_->resize(tw(17810), griglia_->height());
    CARICA_GRIGLIA_VOCALE();
}

bool VOCALE::progettoDellaGriglia() {
    // Compares the serial recorded at load with the open project's serial. A closed project or a
    // different serial unloads the window and answers false.
    if (store::DB_PROGETTO.isOpen() && store::DB_PROGETTO.Serial() == apertura_) return true;
    Unload();
    return false;
}

void VOCALE::CARICA_GRIGLIA_VOCALE() {
    const platform::FormGuard finestra(this);
    // This is 0 when no project is open; progettoDellaGriglia fails in that case anyway, because
    // it needs an open project.
    apertura_ = store::DB_PROGETTO.isOpen() ? store::DB_PROGETTO.Serial() : 0;
    try {
        CERCA_NOMINATI();
    } catch (const platform::DbError& e) {
        // An unreadable project lists nothing rather than half of it.
        PUNTI_NOMINATI.assign(1, PuntoNominato{});
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCALE_NON_SALVATO) + e.text(), platform::vbExclamation);
        // The message can wait on the installer; when the guard reports the window gone, nothing
        // more is filled.
        if (!finestra) return;
    }
    letture_.clear();
    for (const PuntoNominato& p : PUNTI_NOMINATI) {
        const QString codice = p.codice.toUpper();
        // Codes are upper-cased so that a module listed in different letter cases is read only
        // once; empty codes are skipped.
        if (!codice.isEmpty() && !letture_.count(codice)) letture_[codice].LEGGI(codice);
    }
    modello_.carica();
    mostraCelle();
}

bool VOCALE::salva(const QString& id, int riga) {
    // Row 0 and rows past the points are refused; row numbers index PUNTI_NOMINATI directly.
    if (riga < 1 || static_cast<size_t>(riga) >= PUNTI_NOMINATI.size()) return false;
    const QString codice = PUNTI_NOMINATI[static_cast<size_t>(riga)].codice.toUpper();
    const auto lettura = letture_.find(codice);
    if (lettura != letture_.end()) {
        const platform::FormGuard finestra(this);
        // The write goes ahead only when no module editor holds this module, the window survived
        // that check, and the module's rows still match what was read at load.
        if (!moduleeditor::NESSUN_EDITORE_SU({codice}) || !finestra || !lettura->second.ANCORA_COME_LETTI(this)) return false;
    }
    if (!SALVA_VOC(id, riga)) return false;
    // The recorded read is refreshed after the write, so the next save compares against this
    // window's own change instead of treating it as a change from elsewhere.
    if (lettura != letture_.end()) lettura->second.AGGIORNA();
    return true;
}

void VOCALE::mostraCelle() {
    // Repainting is suspended while every row is rebuilt, then resumed once at the end.
    griglia_->setUpdatesEnabled(false);
    griglia_->clearContents();
    griglia_->setRowCount(modello_.righe());
    for (int r = 0; r < modello_.righe(); ++r) mostraRiga(r);
    griglia_->setUpdatesEnabled(true);
}

void VOCALE::mostraRiga(int r) {
    for (int c = 0; c < ModelloGrigliaVocale::kColonne; ++c) {
        QTableWidgetItem* item = griglia_->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            // Row 0 and column 0 get a grey background, set only when the item is first created.
            if (r == 0 || c == 0) item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            griglia_->setItem(r, c, item);
        }
        // Text is set only when it differs, so unchanged cells are left untouched.
        if (item->text() != modello_.cella(r, c)) item->setText(modello_.cella(r, c));
    }
}

bool VOCALE::valoreAmmesso(int c, const QString& testo) {
    // Columns 3 and 4 take event values and column 5 takes a time; other columns accept any text
    // here.
    if ((c == 3 || c == 4) && !EVENTO_VALIDO(testo)) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCALE_EVENTO_NON_VALIDO), platform::vbExclamation);
        return false;
    }
    if (c == 5 && !TEMPO_VALIDO(testo)) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_VOCALE_TEMPO_NON_VALIDO), platform::vbExclamation);
        return false;
    }
    return true;
}

void VOCALE::MSFlexGrid1_Click() {
    const platform::FormGuard finestra(this);
    const int r = griglia_->currentRow();
    const int c = griglia_->currentColumn();
    // A click the model ignores, or a window whose project has changed, does nothing further.
    if (!progettoDellaGriglia() || modello_.clickIgnorato(r, c)) return;
    if (modello_.inModifica()) {
        const int riga = modello_.rigaInModifica();
        const int colonna = modello_.colonnaInModifica();
        const QString testo = text1_->text();
        if (testo.isEmpty()) {
            // An emptied box abandons the edit and restores the cell.
            modello_.ripristina();
        } else {
            // A value the voice link cannot carry stays in the box, where it was typed.
            if (!valoreAmmesso(colonna, testo)) {
                if (finestra) text1_->setFocus();
                return;
            }
            if (colonna == 2) {
                // A value typed into column 2 is checked against the vocabulary first. That check
                // can show a window, so the guard and the project are tested again afterwards.
                CONTROLLA_VOCABOLI(testo);
                if (!finestra || !progettoDellaGriglia()) return;
            }
            // The point as it was is kept so that a refused write can put the model back.
            const PuntoNominato prima = modello_.puntoInModifica();
            modello_.memorizza(testo);
            // Column 0 of the row holds the point id passed to salva.
            const bool salvato = salva(modello_.cella(riga, 0), riga);
            if (!finestra) return;
            // Refused by the project: the row stays as the project holds it and the value in
            // the box, to be stored again.
            if (!salvato) {
                modello_.annullaMemorizza(prima);
                mostraRiga(riga);
                text1_->setFocus();
                return;
            }
        }
        mostraRiga(riga);
    }
    // The clicked cell then becomes the one in edit, and its text moves into the box.
    modello_.clicca(r, c);
    text1_->setText(modello_.iniziaModifica());
    MARCA_CELLA_IN_MODIFICA();
    text1_->setFocus();
}

void VOCALE::MARCA_CELLA_IN_MODIFICA() {
    griglia_->setEnabled(false);
    mostraRiga(modello_.rigaInModifica());
    griglia_->setEnabled(true);
}

void VOCALE::Command1_Click() {
    const platform::FormGuard finestra(this);
    if (!progettoDellaGriglia()) return;
    const int r = modello_.rigaCliccata();
    const int c = modello_.colonnaCliccata();
    const QString id = modello_.cella(r, 0);
    const QString testo = text1_->text();
    // The edited column comes from the clicked one through the model's mapping. The insert counts
    // only when that cell of the clicked row shows the marker, meaning an edit is open there.
    const int colonna = ModelloGrigliaVocale::colonnaModificata(c);
    const bool marcata = r >= 1 && colonna >= 1 && modello_.inModifica() && modello_.cella(r, colonna) == ModelloGrigliaVocale::marcatore();
    if (marcata && !valoreAmmesso(colonna, testo)) {
        if (finestra) text1_->setFocus();
        return;
    }
    // In this handler the vocabulary check runs for clicks on column 1 or 2.
    if (marcata && (c == 1 || c == 2)) {
        CONTROLLA_VOCABOLI(testo);
        if (!finestra || !progettoDellaGriglia()) return;
    }
    if (marcata) {
        const PuntoNominato prima = modello_.puntoInModifica();
        modello_.memorizza(testo);
        const bool salvato = salva(id, r);
        if (!finestra) return;
        if (!salvato) {
            modello_.annullaMemorizza(prima);
            mostraRiga(r);
            text1_->setFocus();
            return;
        }
        // After a stored value the box is cleared.
        text1_->clear();
        mostraRiga(r);
    }
    // The edit is closed whenever the handler was not stopped above, even when no cell was marked.
    modello_.fineModifica();
}

} // namespace shell
