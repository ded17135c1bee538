// The direct-command panel of the service window: one direct command to an output of a module,
// built from its eight boxes. It switches a real output at once, so a box that does not hold
// what the frame needs refuses the command with the box named, and nothing goes out.

#include "service/service_window.h"

#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "service/panel_boxes.h"
#include "service/service_requests.h"
#include "shell/key_filters.h"
#include "store/texts_extra.h"

#include <QLabel>
#include <QPushButton>

namespace service {

namespace {

struct CasellaComando {
    const char* etichetta;  // the caption label's object name
    const char* didascalia;
    const char* predefinito;
};

// Box i of Text10 under its caption, in the order the frame takes them.
const CasellaComando kCaselle[8] = {
    {"Label5(16)", "COD CENTRALINA", "0000"}, {"Label6", "OUT", "1"},        {"Label17", "VALORE", "1"},
    {"Label8", "CH 3", "0"},                  {"Label99", "CH 4", "0"},      {"Label10(0)", "RAMPA", "0"},
    {"Label11", "TEMPO ON ", "0"},            {"Label13", "TEMPO OFF", "0"},
};

} // namespace

void SERVICE::costruisciComandoDiretto() {
    auto* titolo = new QLabel(QStringLiteral("TEST COMANDO DIRETTO"), Frame5);
    titolo->setObjectName(QStringLiteral("Frame5Titolo"));
    platform::placeTwips(titolo, 200, 100, 4000, 300);
    for (int i = 0; i < 8; ++i) {
        const CasellaComando& c = kCaselle[i];
        const double sinistra = 200 + 2000.0 * i;
        auto* e = new QLabel(QLatin1String(c.didascalia), Frame5);
        e->setObjectName(QLatin1String(c.etichetta));
        platform::placeTwips(e, sinistra, 700, 1800, 300);
        auto* t = new platform::TextBox(QStringLiteral("Text10(%1)").arg(i), Frame5);
        t->setText(QLatin1String(c.predefinito));
        platform::placeTwips(t, sinistra, 1050, 1800, 360);
        FILTRA_CASELLA(t, i == 0 ? shell::FILTRA_TASTO_HEX_BS : shell::FILTRA_TASTO_NUMERO,
                       QLatin1String(c.didascalia).trimmed());
        Text10[static_cast<size_t>(i)] = t;
    }
    Label5[16] = Frame5->findChild<QLabel*>(QStringLiteral("Label5(16)"));
    Command10 = platform::makeButton(QStringLiteral("Command10"), QStringLiteral("OK"), Frame5);
    platform::placeTwips(Command10, 16400, 950, 1400, 500);

    connect(Command3, &QPushButton::clicked, this, &SERVICE::Command3_Click);
    connect(Command10, &QPushButton::clicked, this, &SERVICE::Command10_Click);
}

void SERVICE::Command3_Click() {
    NASCONDI_PANNELLI();
    Frame5->show();
}

void SERVICE::Command10_Click() {
    std::array<QString, 8> caselle;
    for (size_t i = 0; i < caselle.size(); ++i) caselle[i] = Text10[i]->text();
    const RichiestaBus r = RICHIESTA_COMANDO_DIRETTO(caselle);
    if (r.errore == RichiestaBus::Errore::Modulo) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_MODULO_4_HEX));
        return;
    }
    if (!r.valida()) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_NUMERO_0_255)
                             .arg(QLatin1String(kCaselle[r.casella].didascalia).trimmed()));
        return;
    }
    inviaServizio(r.frame);
}

} // namespace service
