#include "lighting/avanzate.h"

#include "links/link_record.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "store/texts_extra.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace lighting {

namespace {

// One line per colour channel: its effect values as the link stores them.
QString valoriCanali() {
    const links::CanaleRgb* canali[] = {&links::CANALE_RGB_1, &links::CANALE_RGB_2, &links::CANALE_RGB_3};
    const char* const nomi[] = {"vpart", "tsu", "stsu", "vacc", "tgiu", "stgiu", "vspe"};
    QStringList righe;
    for (int c = 0; c < 3; ++c) {
        QStringList campi;
        for (int i = 0; i < 7; ++i) campi << QString::fromLatin1(nomi[i]) + QLatin1Char('=') + (*canali[c])[static_cast<size_t>(i)];
        righe << QStringLiteral("%1:  %2").arg(c + 1).arg(campi.join(QStringLiteral("  ")));
    }
    return righe.join(QLatin1Char('\n'));
}

} // namespace

AVANZATE::AVANZATE() {
    setObjectName(QStringLiteral("AVANZATE"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("AVANZATE"));
    setFixedSize(platform::tw(9000), platform::tw(3600));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    platform::placeTwips(Label1, 240, 240, 8500, 700);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(Label2, 240, 1000, 8500, 1600);
    Command1 = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("Chiudi"), this);
    platform::placeTwips(Command1, 7200, 2800, 1500, 500);
    connect(Command1, &QPushButton::clicked, this, &AVANZATE::Command1_Click);
}

void AVANZATE::Form_Load() {
    Label1->setText(store::TESTO_EXTRA(store::EXTRA_EFFETTI_ASSENTE));
    Label2->setText(valoriCanali());
}

void AVANZATE::Command1_Click() { Unload(); }

void MOSTRA_AVANZATE() { platform::MostraModale(platform::Load<AVANZATE>()); }

} // namespace lighting
