#include "service/panel_boxes.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/serial_line.h"
#include "platform/widgets.h"
#include "shell/key_filters.h"
#include "store/texts_extra.h"

namespace service {

void FILTRA_CASELLA(platform::TextBox* t, void (*filtro)(int&), const QString& nome) {
    QObject::connect(t, &platform::TextBox::KeyPress, t, [filtro](int& k) { filtro(k); });
    QObject::connect(t, &QLineEdit::textChanged, t, [t, filtro, nome](const QString& testo) {
        if (testo.isEmpty() || shell::TESTO_AMMESSO(testo, filtro)) return;
        // The box's window may be closed while the message waits: it is kept until the box's
        // own change is over.
        const platform::FormGuard finestra(qobject_cast<platform::Form*>(t->window()));
        t->clear();
        platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_TESTO_INCOLLATO).arg(nome));
    });
}

bool rottaAlBusAperta() {
    if (buslink::lanIsRoute()) return buslink::LINEA_BUS_LAN && buslink::LINEA_BUS_LAN->connected();
    return buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->PortOpen();
}

} // namespace service
