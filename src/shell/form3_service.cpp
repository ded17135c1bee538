// The home window's road to the service window.

#include "shell/form3.h"

#include "buslink/bus_port.h"
#include "platform/form.h"
#include "service/service_window.h"
#include "shell/seriale.h"

#include <QLabel>

namespace shell {

void Form3::ImageA4_Click() {
    if (buslink::PORTA_BUS == 0) {
        const platform::FormGuard finestra(this);
        shell::MOSTRA_SERIALE();
        if (!finestra) return;
        label23_->setText(buslink::STATO_PORTA);
        if (buslink::PORTA_BUS == 0) return;
    }
    service::APRI_SERVICE();
}

} // namespace shell
