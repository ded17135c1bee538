// The string panel of the service window: raw diagnostic senders. A frame composed from its six
// parts as typed, completed and sent; a free text sent either completed as a frame ("AGGIUNGI
// PARITA'") or byte for byte as typed.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "service/service_requests.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace service {

namespace {

// A text the line's code page cannot carry would be dropped by the route and taken for being
// off line: the installer is told what is wrong instead.
bool trasmissibile(const QString& testo) {
    if (platform::toWindows1252(testo)) return true;
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TESTO_NON_TRASMISSIBILE));
    return false;
}

} // namespace

void SERVICE::costruisciStringhe() {
    auto* titolo = new QLabel(QStringLiteral("INVIO STRINGHE SUL BUS"), Frame1);
    titolo->setObjectName(QStringLiteral("Frame1Titolo"));
    platform::placeTwips(titolo, 200, 100, 4000, 300);
    const char* didascalie[6] = {"START", "TIPO", "CODICE", "N", "N", "STOP"};
    const char* predefiniti[6] = {"(", "8", "00B1", "00", "00", "]"};
    for (int i = 0; i < 6; ++i) {
        const double sinistra = 200 + 1500.0 * i;
        auto* e = new QLabel(QLatin1String(didascalie[i]), Frame1);
        e->setObjectName(QStringLiteral("Label100(%1)").arg(i));
        platform::placeTwips(e, sinistra, 600, 1300, 300);
        auto* t = new QLineEdit(QLatin1String(predefiniti[i]), Frame1);
        t->setObjectName(QStringLiteral("Text22(%1)").arg(i));
        platform::placeTwips(t, sinistra, 950, 1300, 360);
        Text22[static_cast<size_t>(i)] = t;
        connect(t, &QLineEdit::textChanged, this, [this, i] { Text22_Change(i); });
    }
    Command40 = platform::makeButton(QStringLiteral("Command40"), QStringLiteral("INVIA STRINGA"), Frame1);
    platform::placeTwips(Command40, 9400, 900, 2400, 450);

    Text11 = new QLineEdit(QStringLiteral("T"), Frame1);
    Text11->setObjectName(QStringLiteral("Text11"));
    platform::placeTwips(Text11, 200, 2000, 11600, 360);
    Check6 = new QCheckBox(QStringLiteral("AGGIUNGI PARITA'"), Frame1);
    Check6->setObjectName(QStringLiteral("Check6"));
    platform::placeTwips(Check6, 200, 2500, 3000, 360);
    Command30 = platform::makeButton(QStringLiteral("Command30"), QStringLiteral("INVIA STRINGA"), Frame1);
    platform::placeTwips(Command30, 9400, 2500, 2400, 450);

    connect(Command5, &QPushButton::clicked, this, &SERVICE::Command5_Click);
    connect(Command40, &QPushButton::clicked, this, &SERVICE::Command40_Click);
    connect(Command30, &QPushButton::clicked, this, &SERVICE::Command30_Click);
}

void SERVICE::Command5_Click() {
    NASCONDI_PANNELLI();
    Frame1->show();
}

void SERVICE::Text22_Change(int index) {
    if (index != 1) return;
    // A state request carries one data byte: the second one is not typed.
    if (Text22[1]->text() == QLatin1String("B")) {
        Text22[4]->clear();
        Text22[4]->setEnabled(false);
    } else {
        Text22[4]->setEnabled(true);
    }
}

void SERVICE::Command40_Click() {
    std::array<QString, 6> parti;
    for (size_t i = 0; i < parti.size(); ++i) parti[i] = Text22[i]->text();
    const QString frame = FRAME_COMPOSTO(parti);
    if (!trasmissibile(frame)) return;
    inviaServizio(frame);
}

void SERVICE::Command30_Click() {
    const QString testo = Text11->text();
    if (Check6->isChecked()) {
        const RichiestaBus r = RICHIESTA_TESTO_CON_PARITA(testo);
        if (!r.valida()) {
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TESTO_PARITA));
            return;
        }
        inviaServizio(r.frame);
        return;
    }
    if (!trasmissibile(testo)) return;
    // Written as typed, without the common sender's completion, yet like it never in the middle
    // of a programming run, and never reported as sent when no route took it.
    if (buslink::PROGRAMMAZIONE_IN_CORSO == QLatin1String("IN CORSO")) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE));
        return;
    }
    buslink::FRAME_DA_INVIARE = testo;
    if (!buslink::INVIA_SUL_BUS()) platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO));
}

} // namespace service
