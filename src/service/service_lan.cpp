// The technician's LAN tools in the service window: connecting and closing the LAN link, its
// reconnect watchdog, the copy of every LAN byte onto the local serial bus, and the byte graph.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "service/grafico.h"
#include "store/texts_extra.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace service {

namespace {

const QColor kRossoStato(255, 0, 0);
const QColor kVerdeStato(0, 255, 0);

// The port the replica opened itself, 0 when it serves a line it found open. The replica
// outlives the window, so this is the program's, not one window's: a window opened later must
// still close that port when the replica is switched off.
int portaDellaReplica = 0;

} // namespace

void SERVICE::costruisciLan() {
    connect(Command22, &QPushButton::clicked, this, &SERVICE::Command22_Click);
    connect(Command23, &QPushButton::clicked, this, &SERVICE::Command23_Click);
    connect(Check7, &QCheckBox::clicked, this, &SERVICE::Check7_Click);
    connect(Check8, &QCheckBox::clicked, this, &SERVICE::Check8_Click);
    connect(Command4, &QPushButton::clicked, this, &SERVICE::Command4_Click);
}

void SERVICE::Command22_Click() {
    // An address or port that cannot be used is said at once; the route is left as it was.
    if (!buslink::LAN_INDIRIZZO_VALIDO(Text7->text(), Text8->text())) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_INDIRIZZO_LAN), static_cast<int>(platform::vbExclamation));
        return;
    }
    Label32->clear();
    buslink::COLLEGATO_IN_RETE = QStringLiteral("NO");
    buslink::INDIRIZZO_IP = Text7->text();
    buslink::PORTA_IP = Text8->text();
    // The outcome shows through Timer5 (Label25(0)) and the port window's own label.
    buslink::COLLEGA_WEB();
}

void SERVICE::Command23_Click() {
    // The link is closed and no longer the route: nothing is written into a closed link.
    buslink::CHIUDI_WEB();
    Label32->setText(QStringLiteral("Scollegato"));
    platform::setBackground(Label32, palette().color(QPalette::Window));
}

void SERVICE::Check7_Click() {
    buslink::LanLink* lan = buslink::LINEA_BUS_LAN;
    if (!lan) return;
    if (Check7->isChecked()) {
        lan->Timer3()->start();
    } else {
        lan->Timer3()->stop();
    }
}

void SERVICE::Check8_Click() {
    platform::SerialLine* linea = buslink::LINEA_BUS_SERIALE;
    if (!Check8->isChecked()) {
        // Only a line the replica opened is closed: the local bus interface stays as it was.
        if (portaDellaReplica != 0 && linea && linea->PortOpen() && linea->CommPort() == portaDellaReplica)
            linea->Close();
        portaDellaReplica = 0;
        buslink::REPLICA_SU_BUS = 0;
        return;
    }
    if (!linea) {
        Check8->setChecked(false);
        return;
    }
    if (linea->PortOpen()) {
        // The bus interface, or the replica's own port from an earlier window, is already open:
        // the copy goes there as it is.
        if (linea->CommPort() != portaDellaReplica) portaDellaReplica = 0;
        buslink::REPLICA_SU_BUS = -1;
        return;
    }
    // The question and the messages below wait: the window may be closed meanwhile.
    const platform::FormGuard finestra(this);
    const std::optional<QString> risposta =
        platform::InputBox(QStringLiteral("Quale porta comm    ?"), QString(), QStringLiteral("4"), 300);
    if (!finestra) return;
    bool numero = false;
    const int porta = risposta ? risposta->trimmed().toInt(&numero) : 0;
    if (!numero || porta < 1 || platform::comDevice(porta).isEmpty()) {
        if (risposta) {
            platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_REPLICA_PORTA).arg(risposta->trimmed()),
                             static_cast<int>(platform::vbExclamation));
        }
        if (finestra) Check8->setChecked(false);
        return;
    }
    linea->setCommPort(porta);
    if (!linea->setPortOpen(true)) {
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_REPLICA_APERTURA).arg(porta).arg(linea->lastError()),
                         static_cast<int>(platform::vbExclamation));
        if (finestra) Check8->setChecked(false);
        return;
    }
    portaDellaReplica = porta;
    buslink::REPLICA_SU_BUS = -1;
}

void SERVICE::Command4_Click() {
    NASCONDI_PANNELLI();
    platform::Load<service::GRAFICO>()->show();
}

void SERVICE::registraStatoLan() {
    const QPointer<SERVICE> self = this;
    buslink::setServiceLanState([self](const QString& testo, bool su) {
        if (!self) return;
        self->Label32->setText(testo);
        platform::setBackground(self->Label32, su ? kVerdeStato : kRossoStato);
    });
    buslink::setServiceLanRaw([self](const QByteArray& dati) {
        if (self) self->Label25_2->setText(QString::fromLatin1(dati));
    });
}

} // namespace service
