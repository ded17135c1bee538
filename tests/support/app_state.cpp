/*
 * Brings the program back to the state of a fresh run between tests, and installs hooks so that
 * ending the program, recording a run's end and making a voice do nothing that would stop or speak
 * from the test process. resetRunState unloads windows first, then releases the record sets, the
 * project database and the instance lock, and then clears every shared global the modules keep.
 * duringModalWait and processEvents let queued events and deferred deletions run the way a real
 * event loop would. startWithMainFrame chains a reset, a fresh data root, the Italian texts and
 * the main frame, in that order.
 */
#include "moduleeditor/editor_state.h"
#include "support/app_state.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/program.h"
#include "platform/voice.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/bus_scan.h"
#include "shell/mdiform1.h"
#include "shell/module_search.h"
#include "shell/point_from_bus.h"
#include "shell/point_tables.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/point_queries.h"
#include "store/preferences.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "voice/speech.h"
#include "voice/vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QUuid>

namespace testsupport {

namespace {
// Ending the run becomes an exception, so a test can catch what would otherwise end the whole
// process.
void throwEnded() { throw ProgramEnded(); }
void recordRunEnded() {}
std::unique_ptr<platform::Voice> noVoice() { return nullptr; }
} // namespace

void installTestHooks() {
    platform::setEndHandler(throwEnded);
    platform::setRunEndedHandler(recordRunEnded);
    platform::setVoiceFactory(noVoice);
}

void processEvents() {
    for (int i = 0; i < 3; ++i) {
        // Deferred deletions are sent by hand because processEvents called outside an event loop
        // need not run them; three rounds let deletions and events posted by an earlier round run
        // as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void duringModalWait(const std::function<void()>& during) {
    QEventLoop modal;
    // The single-shot timer makes `during` run as an event inside `modal`, not before the loop has
    // started.
    QTimer::singleShot(0, &modal, [&] {
        during();
        // Queued behind the deletions `during` posted, so the loop runs them first.
        QTimer::singleShot(0, &modal, &QEventLoop::quit);
    });
    modal.exec();
}

void resetRunState() {
    // Windows first: their unloads write some of the state below.
    for (int round = 0; round < 3 && !platform::Form::loadedForms().isEmpty(); ++round) {
        // A copy is taken because each Unload changes the list of loaded forms.
        const auto forms = platform::Form::loadedForms();
        for (platform::Form* f : forms) {
            f->Unload();
        }
        processEvents();
    }
    // A window that refused its unload (no test should leave one) is released all the same.
    for (platform::Form* f : platform::Form::loadedForms()) delete f;
    processEvents();

    // The two record sets are released before the project database is closed.
    store::RS_AUSILIARIO.reset();
    store::RS_CORRENTE.reset();
    store::DB_PROGETTO.Close();
    platform::releaseInstanceLock();
    platform::resetRunEnded();
    // Reinstalled because the test may have replaced the handlers or the voice factory.
    installTestHooks();
    voice::VOCE.reset();

    moduleeditor::AZZERA_STATO_EDITOR();
    store::TESTOL.fill(QString());
    store::LINGUA.clear();
    store::MODO_PRIVILEGIATO.clear();
    store::POSIZIONE_SALVATA = 0;
    store::POSIZIONE_SINISTRA = 0;
    store::POSIZIONE_ALTO = 0;
    store::PROGETTO_CHIUSO.clear();
    store::NOME_PROGETTO.clear();
    store::CARTELLA_PROGETTO.clear();
    store::PERCORSO_FILE_SCELTO.clear();
    store::PREFERENZE_ARRAY = store::PreferenzeArray{};
    voice::VOCABOLARIO_ARRAY.assign(voice::kVocaboliMinimi, voice::Vocabolo{});
    voice::NUMERO_VOCABOLI = 0;
    voice::STATO_VOCABOLARIO.clear();
    voice::STATO_COMANDI_VOCALI.clear();
    voice::TESTO_DA_DIRE.clear();
    store::AZZERA_MODULO_IN_MODIFICA();
    shell::ADATTA_SCHERMO = 0;
    shell::PERCENTUALE_LARGHEZZA = 0;
    shell::PERCENTUALE_ALTEZZA = 0;
    shell::LARGHEZZA_RIFERIMENTO = 0;
    shell::ALTEZZA_RIFERIMENTO = 0;
    shell::TIPO_MODULO_SCELTO.clear();
    shell::AVVISO_TIPO_MOSTRATO = 0;
    shell::EDITOR_APERTO = 0;
    shell::BLOCCO_COMBO_MODULI = 0;
    shell::setRitornoEditorLink({});
    shell::STATO_SCANSIONE.clear();
    shell::INDIRIZZO_SCANSIONE.clear();
    shell::MODULI_TROVATI = 0;
    shell::setTempiScansione({});
    shell::MODULO_DA_BUS.clear();
    shell::PUNTO_DA_BUS.clear();
    linkeditor::EDITOR_LINK_APERTO.clear();
    linkeditor::AZZERA_STATO_EDITOR();
    for (QString* filtro : {&linkeditor::ID_TRASMITTENTE, &linkeditor::FILTRO_INCLUDI_COMANDI, &linkeditor::FILTRO_ESCLUDI_COMANDI,
                            &linkeditor::FILTRO_INCLUDI_UTILIZZATORI, &linkeditor::FILTRO_ESCLUDI_UTILIZZATORI,
                            &linkeditor::FILTRO_MODULO_UTILIZZATORI, &linkeditor::FILTRO_RICERCA})
        filtro->clear();
    store::APERTURA_CONSENTITA.clear();
    store::CODICE_VERIFICATO.clear();
    buslink::REPLICA_SU_BUS = 0;
    shell::ANNULLA_IDENTIFICAZIONE();  // a timeout still armed leaves the next test alone
    buslink::resetReceivePath();
    buslink::PORTA_BUS = 0;
    buslink::PORTA_IN_PROVA = 0;
    buslink::STATO_PORTA.clear();
    buslink::INDIRIZZO_IP.clear();
    buslink::PORTA_IP.clear();
    buslink::COLLEGATO_IN_RETE.clear();
    buslink::STATO_CONNESSIONE.clear();
    buslink::DATI_LAN_ARRIVATI.clear();
    buslink::FRAME_DA_INVIARE.clear();
    buslink::INDIRIZZO_FRAME.clear();
    // The variable is removed, so the next test does not inherit the technician mode a test may
    // have set.
    qunsetenv("YRMA_TECNICO");
}

QString freshDataRoot() {
    // Read once, at the first call, before any qputenv below, so each later root is a sibling
    // under the first base rather than nested in the previous root: a base of /d gives /d/<uuid1>,
    // then /d/<uuid2>.
    static const QString base = qEnvironmentVariable("YRMA_DRIVE");
    const QString root = base + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(root);
    // Setting the variable sends the program's data paths to the new folder.
    qputenv("YRMA_DRIVE", root.toUtf8());
    return root;
}

void startWithMainFrame() {
    resetRunState();
    freshDataRoot();
    store::ITALIANO();
    platform::Load<shell::MDIForm1>();
}

} // namespace testsupport
