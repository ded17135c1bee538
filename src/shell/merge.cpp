#include "shell/merge.h"

#include "infrared/ir_merge.h"
#include "links/link_store.h"
#include "moduleeditor/opening.h"
#include "platform/paths.h"
#include "platform/widgets.h"
#include "project/project_merge.h"
#include "store/texts_extra.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace shell {

// The start-up state, the project files and the texts these windows show are the store's.
using namespace store;

using platform::placeTwips;
using platform::tw;

namespace {

void avviso(const QString& testo) { platform::MsgBox(testo, platform::vbExclamation); }

// What the merge did, every source module it left out and the lamps it left without a channel: a
// partial merge never reads as a full one.
QString resoconto(const project::EsitoUnione& esito) {
    QString testo = TESTO_EXTRA(EXTRA_UNIONE_FATTA).arg(esito.moduli).arg(esito.oggettiWizard);
    const struct {
        int testo;
        const QStringList& moduli;
    } esclusi[] = {{EXTRA_UNIONE_OLTRE_120, esito.oltreIlLimite},
                   {EXTRA_UNIONE_TROPPI_PUNTI, esito.troppiPunti},
                   {EXTRA_UNIONE_RIFIUTATI, esito.rifiutati},
                   {EXTRA_UNIONE_NUMERO_IN_USO, esito.numeroInUso},
                   {EXTRA_UNIONE_OGGETTI_NON_COLLOCATI, esito.oggettiNonCollocati}};
    for (const auto& e : esclusi)
        if (!e.moduli.isEmpty()) testo += QStringLiteral("\r\n\r\n") + TESTO_EXTRA(e.testo) + e.moduli.join(QStringLiteral(", "));
    if (esito.lampadeScollegate > 0)
        testo += QStringLiteral("\r\n\r\n") + TESTO_EXTRA(EXTRA_UNIONE_LAMPADE_SCOLLEGATE).arg(esito.lampadeScollegate);
    return testo;
}

} // namespace

MERGE::MERGE() {
    setObjectName(QStringLiteral("MERGE"));
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(tw(8316), tw(4680));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label1_, 240, 240, 7800, 2400);

    command2_ = platform::makeButton(QStringLiteral("Command2"), QStringLiteral("NICK E ASSOCIAZIONI"), this);
    placeTwips(command2_, 240, 4680 - 1116 - 240, 1644, 1116);
    auto* command1 = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("TABELLA  MESSAGGI IR"), this);
    placeTwips(command1, 8316 - 1476 - 240, 4680 - 1044 - 240, 1476, 1044);
    for (QPushButton* b : {command2_, command1}) {
        // The captions stand as they are, in a type small enough for the buttons' width.
        QFont f = b->font();
        f.setPointSizeF(6.5);
        b->setFont(f);
    }
    connect(command2_, &QPushButton::clicked, this, &MERGE::Command2_Click);
    connect(command1, &QPushButton::clicked, this, &MERGE::Command1_Click);
}

void MERGE::Form_Load() {
    const platform::FormGuard finestra(this);
    MOSTRA_SORGENTE();
    CommonDialog1.InitDir = platform::progettiDir();
    CommonDialog1.DialogTitle = QStringLiteral("             Selezionare  il  file  da  acquisire");
    CommonDialog1.Filter = QStringLiteral("*.mdb;*.KRO;*.KRJ|*.mdb;*.KRO;*.KRJ");
    CommonDialog1.FileName.clear();
    CommonDialog1.ShowOpen();
    if (!finestra) return;
    // Cancelled: the window stays, without a project to merge.
    if (!CommonDialog1.FileName.isEmpty()) {
        const QString rifiuto = project::APRI_PROGETTO_DA_UNIRE(CommonDialog1.FileName, sorgente_);
        if (!rifiuto.isEmpty()) {
            avviso(rifiuto);
            if (!finestra) return;
        }
    }
    MOSTRA_SORGENTE();
}

void MERGE::MOSTRA_SORGENTE() {
    label1_->setText(sorgente_.isOpen() ? TESTO_EXTRA(EXTRA_UNIONE_SORGENTE) + QDir::toNativeSeparators(sorgente_.path())
                                        : TESTO_EXTRA(EXTRA_UNIONE_SENZA_SORGENTE));
    command2_->setEnabled(sorgente_.isOpen());
}

void MERGE::Form_Unload(int& Cancel) {
    (void)Cancel;
    if (!inCorso_) sorgente_.Close();
}

void MERGE::Command1_Click() { Unload(); }

void MERGE::Command2_Click() {
    const platform::FormGuard finestra(this);
    if (!sorgente_.isOpen()) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_SENZA_SORGENTE));
        return;
    }
    // The project open may have changed since the load, which refused to merge a project into
    // itself: both are checked again here.
    if (const QString percorso = sorgente_.path(); project::E_IL_PROGETTO_APERTO(percorso)) {
        Unload();
        avviso(TESTO_EXTRA(EXTRA_UNIONE_STESSO_PROGETTO) + QDir::toNativeSeparators(percorso));
        return;
    }
    if (!progetto_.ancoraAperto(this)) return;
    // A module editor saves the module it shows from its own buffer: a merge meanwhile would be
    // written over by that save, or write over what the editor shows. The editors are finished first.
    if (const QStringList editori = moduleeditor::FINESTRE_DI_MODULO_CARICATE(); !editori.isEmpty()) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_EDITORI_APERTI) + editori.join(QStringLiteral(", ")));
        return;
    }
    inCorso_ = true;
    try {
        const project::EsitoUnione esito = project::UNISCI_NICK_E_WIZZ(sorgente_);
        inCorso_ = false;
        platform::MsgBox(resoconto(esito), esito.completa() ? platform::vbInformation : platform::vbExclamation);
    } catch (const platform::DbError& e) {
        inCorso_ = false;
        avviso(TESTO_EXTRA(EXTRA_UNIONE_FALLITA) + e.text());
    }
    if (finestra) Unload();
    else sorgente_.Close();  // unloaded during the merge, which kept it open
}

void MERGE::UNISCI_ASSOCIAZIONI() {
    leggi(project::UNISCI_ASSOCIAZIONI, QStringLiteral("associazioni"), EXTRA_UNIONE_LINK_FATTI);
}

void MERGE::UNISCI_MESSAGGI_IR() { leggi(infrared::UNISCI_MESSAGGI_IR, QStringLiteral("MESSAGGI_IR"), EXTRA_UNIONE_IR_FATTI); }

void MERGE::leggi(project::EsitoLettura (*lettore)(platform::Database&), const QString& tabella, int testoFatti) {
    if (!sorgente_.isOpen()) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_SENZA_SORGENTE));
        return;
    }
    if (project::E_IL_PROGETTO_APERTO(sorgente_.path())) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_STESSO_PROGETTO) + QDir::toNativeSeparators(sorgente_.path()));
        return;
    }
    if (!progetto_.ancoraAperto(this)) return;
    try {
        const project::EsitoLettura esito = lettore(sorgente_);
        if (!esito.tabellaPresente) avviso(TESTO_EXTRA(EXTRA_UNIONE_TABELLA_MANCANTE).arg(tabella));
        else if (esito.lasciati.isEmpty()) platform::MsgBox(TESTO_EXTRA(testoFatti).arg(esito.righe));
        // What was left out is named: a partial copy never reads as a full one.
        else avviso(TESTO_EXTRA(testoFatti).arg(esito.righe) + QStringLiteral("\r\n\r\n") + TESTO_EXTRA(EXTRA_UNIONE_LINK_LASCIATI) +
                    esito.lasciati.join(QStringLiteral(", ")));
    } catch (const platform::DbError& e) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_FALLITA) + e.text());
    } catch (const links::LinkRefused& e) {
        avviso(TESTO_EXTRA(EXTRA_UNIONE_FALLITA) + e.text());
    }
}

} // namespace shell
