#include "store/mdiform1.h"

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

namespace store {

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

const QStringList& MDIForm1::finestreDelProgetto() {
    // The home window, the editors, the wizards and their views, the programming window and the
    // report, with the tool windows that store what the installer changes.
    static const QStringList nomi{
        QStringLiteral("Form3"),   QStringLiteral("Form4"),   QStringLiteral("Form9"),    QStringLiteral("Form11"),
        QStringLiteral("Form18"),  QStringLiteral("MODULI"),  QStringLiteral("TAPP"),     QStringLiteral("SCENARI"),
        QStringLiteral("ASSOCIA"), QStringLiteral("PLCSCENARI"), QStringLiteral("AVANZATE"), QStringLiteral("MESSAGGI"),
        QStringLiteral("VOCALE"),  QStringLiteral("Z_CLIMA"), QStringLiteral("CLONA"),    QStringLiteral("Form_IR"),
        QStringLiteral("DALI"),    QStringLiteral("MERGE"),   QStringLiteral("SERVICE"),
    };
    return nomi;
}

QString MDIForm1::NOME_FINESTRA(const platform::Form* f) {
    // A caption of a mark or two (the infrared window's ".") names nothing: the window's name does.
    const QString titolo = f->windowTitle().simplified();
    return titolo.size() > 1 ? titolo : f->objectName();
}

bool MDIForm1::FINESTRE_DEL_PROGETTO_CHIUSE() {
    // The home window gives way to the start window; the report preview writes nothing and names
    // the project it was read from, so it may stay on show beside another project.
    static const QStringList restano{QStringLiteral("Form3"), QStringLiteral("Form18")};
    QStringList aperte;
    for (const platform::Form* f : platform::Form::loadedForms())
        if (!restano.contains(f->objectName()) && finestreDelProgetto().contains(f->objectName())) aperte << NOME_FINESTRA(f);
    if (aperte.isEmpty()) return true;
    platform::MsgBox(TESTO_EXTRA(EXTRA_FINESTRE_PROGETTO_APERTE) + aperte.join(QStringLiteral(", ")), platform::vbExclamation);
    return false;
}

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

} // namespace store
