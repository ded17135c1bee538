#include "shell/mdiform1.h"

#include "store/loaded_project.h"

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "infrared/ir_ports.h"
#include "moduleeditor/live_tests.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "infrared/ir_upload.h"
#include "programming/corsa.h"
#include "programming/form18.h"
#include "shell/live_commands.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/speech.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

// The start-up state, the project files and the texts these windows show are the store's.
using namespace store;

MDIForm1::MDIForm1() {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("MDIForm1"));
    resize(platform::tw(20484), platform::tw(11424));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - rect().center());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture3 = new QWidget(this);  // holds the ports and timers; never shown
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->hide();
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    layout->addWidget(area_);
}

void MDIForm1::Form_Load() {
    if (platform::anotherCopyRunning()) {
        platform::MsgBox(TESTOL[535], platform::vbOKOnly);
        platform::End();
    }
    hide();
    buslink::LINEA_BUS_SERIALE = new platform::SerialLine(this);
    buslink::LINEA_BUS_SERIALE->setObjectName(QStringLiteral("LINEA_BUS_SERIALE"));
    buslink::LINEA_BUS_SERIALE->setReceiver(buslink::RICEZIONE_SERIALE);
    buslink::LINEA_BUS_LAN = new buslink::LanLink(this);
    infrared::CREA_PORTE_IR(this);
    // The module editor's live tests reach the bus through the routes above.
    moduleeditor::REGISTRA_INVII_PROVA(&shell::INVII_BUS());
    // The programming run's last phase puts each emitter's codes into it with the upload.
    programming::setProgrammatoreIr(infrared::PROGRAMMA_IR);
    selectVoice();
}

void MDIForm1::selectVoice() {
    try {
        voice::VOCE = platform::createVoice();
        if (!voice::VOCE) return;
        const QStringList names = voice::VOCE->descriptions();
        const int index = names.indexOf(QString::fromLatin1(voice::kVocePreferita));
        if (index >= 0) voice::VOCE->selectVoice(index);
    } catch (...) {
        voice::VOCE.reset();  // the program goes on silent
    }
}

// The list, the names and the check live with the project a window was loaded on
// (store/loaded_project.h), where the store's open routines read them too.
const QStringList& MDIForm1::finestreDelProgetto() { return FINESTRE_DEL_PROGETTO(); }

QString MDIForm1::NOME_FINESTRA(const platform::Form* f) { return store::NOME_FINESTRA(f); }

bool MDIForm1::FINESTRE_DEL_PROGETTO_CHIUSE() { return store::FINESTRE_DEL_PROGETTO_CHIUSE(); }

void MDIForm1::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // While a project window is open the frame only hides, with the report preview gone: the home
    // window is not the only one that reads the project (the link editor takes its place, the
    // programming window hides it). Only the program's own end, which unloads every window,
    // closes the frame under them.
    bool inUso = PROGETTO_CHIUSO == QLatin1String("NO");
    if (UnloadMode != platform::vbFormCode)
        for (const platform::Form* f : platform::Form::loadedForms())
            if (f != this && finestreDelProgetto().contains(f->objectName())) inUso = true;
    if (inUso) {
        Cancel = 1;
        platform::Unload<programming::Form18>();
        hide();
    }
}

void MDIForm1::Form_Unload(int& /*Cancel*/) {
    moduleeditor::REGISTRA_INVII_PROVA(nullptr);
    programming::setProgrammatoreIr(nullptr);
    RS_AUSILIARIO.reset();
    RS_CORRENTE.reset();
    DB_PROGETTO.Close();
    if (buslink::LINEA_BUS_SERIALE) buslink::LINEA_BUS_SERIALE->Close();
    if (buslink::LINEA_BUS_LAN) buslink::LINEA_BUS_LAN->Timer3()->stop();
    infrared::CHIUDI_PORTE_IR();
    voice::VOCE.reset();
}

} // namespace shell
