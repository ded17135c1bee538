/*
 * Builds the three time rows of a link, each a frame with hours, minutes, seconds and tenths boxes
 * and a retrigger label, and keeps them in step with the current link's time fields. A box change
 * goes through Text_Change, which clamps the text with LIMITA_CASELLA_TEMPO and then lets
 * CALCOLA_TEMPO turn the four boxes into one count on the panel's scale, stored as two byte
 * strings in the row's pair of link fields. MOSTRA_TEMPO_ON runs the other way, splitting each
 * stored count into the boxes while scrivendo_ keeps those writes from being recomputed. On the
 * extended scale, the seconds and tenths boxes are greyed and cleared whenever SECONDI_SPENTI or
 * DECIMI_SPENTI report so for the count.
 */
#include "linkeditor/time_panel.h"

#include "conversions/conversions.h"
#include "linkeditor/blink_panel.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/link_times.h"
#include "links/link_record.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "store/point_queries.h"
#include "store/texts.h"

#include <QApplication>
#include <QLabel>

namespace linkeditor {

namespace {

const QColor kGrigio(192, 192, 192);

struct CampiTempo {
    QString* alto;
    QString* basso;
};
// Maps a row to its pair of link time fields: 0 to the ON fields, 1 to OFF, and 2 or any other
// value to ASP, so even an out-of-range row yields valid pointers.
CampiTempo campi(int riga) {
    using namespace links;
    switch (riga) {
    case 0: return {&LINK_TEMPO_ON1, &LINK_TEMPO_ON2};
    case 1: return {&LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2};
    default: return {&LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2};
    }
}

// The int cast drops any fraction of VALORE_NUMERICO's result, truncating toward zero.
int valore(const QString& s) { return static_cast<int>(conversions::VALORE_NUMERICO(s)); }

} // namespace

PannelloTempi::PannelloTempi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frame_TIMER"));
    platform::setBackground(this, kGrigio);
    // Rows sit 650 twips apart and are 620 high; the boxes of a row start at 3200 twips and are
    // 800 apart, under the header whose dashes mark hours, minutes, seconds and tenths.
    platform::placeTwips(this, 264, 160, 9200, 2000);
    const char* frames[3] = {"Frame1", "Frame7", "Frame10"};
    const char* titoli[3] = {"Label3", "Label10", "Label20"};
    const char* ricariche[3] = {"Label13", "Label15", "Label16"};
    for (int r = 0; r < 3; ++r) {
        auto* f = new platform::Panel(QLatin1String(frames[r]), this, kGrigio);
        platform::placeTwips(f, 0, 650 * r, 9200, 620);
        frame_[r] = f;
        // Row titles are the texts 128, 129 and 130 of store::TESTOL.
        auto* titolo = new QLabel(store::TESTOL[static_cast<size_t>(128 + r)], f);
        titolo->setObjectName(QLatin1String(titoli[r]));
        platform::placeTwips(titolo, 60, 240, 3100, 300);
        auto* testa = new QLabel(QStringLiteral("---h---------m---------s--------d"), f);
        testa->setObjectName(QStringLiteral("LabelTesta(%1)").arg(r));
        platform::placeTwips(testa, 3200, 0, 3300, 230);
        for (int c = 1; c <= 4; ++c) {
            auto* box = new platform::TextBox(QStringLiteral("Text%1(%2)").arg(c).arg(r), f);
            platform::placeTwips(box, 3200 + 800 * (c - 1), 230, 700, 340);
            text_[c][r] = box;
            // Each box's lambdas capture its column and row, so the same two handlers serve all
            // twelve boxes.
            connect(box, &QLineEdit::textChanged, this, [this, c, r] { Text_Change(c, r); });
            connect(box, &platform::TextBox::KeyPress, this, [this, c, r](int& k) { Text_KeyPress(c, r, k); });
        }
        ricarica_[r] = new platform::ClickLabel(QLatin1String(ricariche[r]), f);
        platform::placeTwips(ricarica_[r], 6600, 240, 2500, 300);
        // This must come after the label exists, since impostaRicarica writes its text; the
        // starting state matches the true defaults of stato_.
        impostaRicarica(r, true);
    }
    connect(ricarica_[0], &platform::ClickLabel::clicked, this, &PannelloTempi::Label13_Click);
    connect(ricarica_[1], &platform::ClickLabel::clicked, this, &PannelloTempi::Label15_Click);
    connect(ricarica_[2], &platform::ClickLabel::clicked, this, &PannelloTempi::Label16_Click);
}

QWidget* PannelloTempi::rigaTempo(int riga) const { return riga >= 0 && riga < 3 ? frame_[riga] : nullptr; }

platform::TextBox* PannelloTempi::casella(int colonna, int riga) const {
    return colonna >= 1 && colonna <= 4 && riga >= 0 && riga < 3 ? text_[colonna][riga] : nullptr;
}

void PannelloTempi::impostaCampi(int riga, int conteggio) {
    const ByteTempo b = BYTE_DEL_TEMPO(conteggio);
    const CampiTempo f = campi(riga);
    *f.alto = b.alto;
    *f.basso = b.basso;
}

int PannelloTempi::conteggioMemorizzato(int riga) const {
    const CampiTempo f = campi(riga);
    return CONTEGGIO_DA_BYTE(*f.alto, *f.basso);
}

// Greys and disables a box, clearing it when spenta, or re-enables it with the application's base
// colour. scrivendo_ is raised so that the clear does not re-enter Text_Change. The earlier value
// is restored rather than reset, so a caller that is already writing stays protected.
void PannelloTempi::spegni(platform::TextBox* box, bool spenta) {
    const bool prima = scrivendo_;
    scrivendo_ = true;
    box->setEnabled(!spenta);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, spenta ? QColor(224, 224, 224) : QApplication::palette().color(QPalette::Base));
    box->setPalette(p);
    if (spenta) box->clear();
    scrivendo_ = prima;
}

void PannelloTempi::CALCOLA_TEMPO(int riga) {
    if (riga < 0 || riga > 2) return;
    const int t = CONTEGGIO_TEMPO(LEGGI_CASELLA_TEMPO(text_[1][riga]->text()), LEGGI_CASELLA_TEMPO(text_[2][riga]->text()),
                                  LEGGI_CASELLA_TEMPO(text_[3][riga]->text()), LEGGI_CASELLA_TEMPO(text_[4][riga]->text()),
                                  modoTempi_);
    if (esteso()) {
        // The count is the one of the boxes as they were when the change came in; an emptied
        // box counts 0 from the row's next change on.
        spegni(text_[3][riga], SECONDI_SPENTI(t, modoTempi_));
        spegni(text_[4][riga], DECIMI_SPENTI(t, modoTempi_));
    }
    impostaCampi(riga, t);
}

void PannelloTempi::Text_Change(int colonna, int riga) {
    // BLOCCO_TEMPI and scrivendo_ each stop recomputation, so box writes made while either is set
    // leave the stored fields as they are.
    if (BLOCCO_TEMPI || scrivendo_) return;
    platform::TextBox* box = casella(colonna, riga);
    if (!box) return;
    const QString corretto = LIMITA_CASELLA_TEMPO(static_cast<CasellaTempo>(colonna), box->text(), modoTempi_);
    if (corretto != box->text()) {
        box->setText(corretto);  // a change of its own: the row is computed from the corrected text
        return;
    }
    CALCOLA_TEMPO(riga);
}

void PannelloTempi::Text_KeyPress(int, int, int& KeyAscii) { shell::FILTRA_TASTO_NUMERO(KeyAscii); }

void PannelloTempi::MOSTRA_TEMPO_ON() {
    for (int r = 0; r < 3; ++r) {
        const int v = conteggioMemorizzato(r);
        const PartiTempo p = SCOMPONI_CONTEGGIO(v, modoTempi_);
        // scrivendo_ stays raised across all four writes, so each textChanged is ignored.
        // Otherwise the first write would recompute the row from a half-filled set of boxes and
        // overwrite the stored count.
        scrivendo_ = true;
        text_[1][r]->setText(QString::number(p.ore));
        text_[2][r]->setText(QString::number(p.minuti));
        text_[3][r]->setText(QString::number(p.secondi));
        text_[4][r]->setText(QString::number(p.decimi));
        scrivendo_ = false;
        if (esteso()) {
            spegni(text_[3][r], SECONDI_SPENTI(v, modoTempi_));
            spegni(text_[4][r], DECIMI_SPENTI(v, modoTempi_));
        }
    }
}

void PannelloTempi::MOSTRA_TEMPO() {
    using namespace links;
    // When both ON fields are "0", OFF2 is forced to "255" before anything else is checked.
    if (LINK_TEMPO_ON1 == QLatin1String("0") && LINK_TEMPO_ON2 == QLatin1String("0")) LINK_TEMPO_OFF2 = QStringLiteral("255");
    const int on1 = valore(LINK_TEMPO_ON1), on2 = valore(LINK_TEMPO_ON2);
    // With OFF2 above zero, ON1 zero and ON2 positive, both ON fields become "204" and the blink
    // row is left alone.
    if (valore(LINK_TEMPO_OFF2) > 0 && on1 == 0 && on2 > 0) {
        LINK_TEMPO_ON1 = LINK_TEMPO_ON2 = QStringLiteral("204");
        return;
    }
    // An ON pair of all zeros or all 255, or no linked blink row, ends here without touching the
    // blink row.
    if (on1 == 0 && on2 == 0) return;
    if (on1 == 255 && on2 == 255) return;
    if (!lampeggio_) return;
    lampeggio_->impostaRiassunto(true);
    lampeggio_->impostaLampeggio(true);
}

bool PannelloTempi::ricaricabile(int riga) const { return riga >= 0 && riga < 3 && stato_[riga]; }

void PannelloTempi::impostaRicarica(int riga, bool ricaricabile) {
    if (riga < 0 || riga > 2) return;
    stato_[riga] = ricaricabile;
    ricarica_[riga]->setText(ricaricabile ? QStringLiteral("T Ricaricabile") : QStringLiteral("T non Ricaricabile"));
    platform::setForeground(ricarica_[riga], ricaricabile ? QColor(255, 0, 0) : QColor(0, 192, 0));
}

// Toggles the clicked row; for a point whose GENERAZIONE_PUNTO is not "NUO", the same new state is
// then written to all three rows. riga is not range-checked here, and the three click slots pass
// 0, 1 and 2.
void PannelloTempi::cliccaRicarica(int riga) {
    const bool nuovo = !stato_[riga];
    impostaRicarica(riga, nuovo);
    // Older modules have one retrigger state for the three rows.
    if (store::GENERAZIONE_PUNTO != QLatin1String("NUO"))
        for (int r = 0; r < 3; ++r) impostaRicarica(r, nuovo);
}

void PannelloTempi::Label13_Click() { cliccaRicarica(0); }
void PannelloTempi::Label15_Click() { cliccaRicarica(1); }
void PannelloTempi::Label16_Click() { cliccaRicarica(2); }

} // namespace linkeditor
