#include "moduleeditor/opening.h"

#include "lighting/dali.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/loaded_project.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"

#include <QPointer>

#include <functional>

namespace moduleeditor {

namespace {

void carica(const QString& codice) {
    store::MODULO_CORRENTE = codice;
    store::TIPO_MODULO = codice.mid(4, 2);
    store::APERTURA_CONSENTITA = QStringLiteral("SI");
    shell::AVVISO_TIPO_MOSTRATO = 0;
}

// The editor's own closing releases the opener through its flag; an unload by anything else
// (the end of the run) only through EDITOR_APERTO.
void attendi(const std::function<bool()>& rilasciato) {
    const auto finito = [&] { return rilasciato() || shell::EDITOR_APERTO != -1 || platform::runEnded(); };
    while (!finito()) platform::waitUntil(60000, finito);
}

// The editor `aperto`, loaded on module `suo`, is brought forward and the installer told to
// finish it first: always false, the road's refusal.
bool finisciPrima(platform::Form* aperto, const QString& suo) {
    aperto->show();
    aperto->raise();
    aperto->activateWindow();
    platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(suo), platform::vbExclamation);
    return false;
}

} // namespace

bool EDITORE_LIBERO(const QString& codice) {
    platform::Form* aperto = nullptr;
    QString suo;
    if (MODULI* m = platform::Loaded<MODULI>()) {
        aperto = m;
        suo = m->codice();
    } else if (Form11* f = platform::Loaded<Form11>()) {
        aperto = f;
        suo = f->codice();
    }
    if (!aperto) return true;
    // The same module, as typed or as stored: the road opens the editor that shows it.
    if (!codice.isEmpty() && suo.compare(codice, Qt::CaseInsensitive) == 0) return true;
    // A refusal hands nothing over: the shared module code and type stay as the road found them.
    return finisciPrima(aperto, suo);
}

bool NESSUN_EDITORE_SU(const QStringList& codici) {
    platform::Form* aperto = nullptr;
    QString suo;
    if (MODULI* m = platform::Loaded<MODULI>()) {
        aperto = m;
        suo = m->codice();
    } else if (Form11* f = platform::Loaded<Form11>()) {
        aperto = f;
        suo = f->codice();
    } else if (lighting::DALI* d = platform::Loaded<lighting::DALI>()) {
        aperto = d;
        suo = d->codice();
    }
    if (!aperto || suo.isEmpty()) return true;
    bool suUnoDiQuesti = false;
    for (const QString& c : codici) suUnoDiQuesti = suUnoDiQuesti || c.compare(suo, Qt::CaseInsensitive) == 0;
    return !suUnoDiQuesti || finisciPrima(aperto, suo);
}

QStringList FINESTRE_DI_MODULO_CARICATE() {
    QStringList nomi;
    const platform::Form* finestre[] = {platform::Loaded<MODULI>(), platform::Loaded<Form11>(), platform::Loaded<lighting::DALI>()};
    for (const platform::Form* f : finestre)
        if (f) nomi << store::NOME_FINESTRA(f);
    return nomi;
}

bool APRI_EDITOR_IN_ATTESA(const QString& codice, int punto, const QString& nomeProposto) {
    if (!EDITORE_LIBERO(codice)) return false;
    carica(codice);
    PUNTO_DA_EVIDENZIARE = punto;
    NOME_PUNTO_PROPOSTO = nomeProposto;
    ATTESA_EDITOR = QStringLiteral("SI");
    platform::Load<MODULI>();
    attendi([] { return ATTESA_EDITOR == QLatin1String("NO"); });
    ATTESA_EDITOR = QStringLiteral("NO");
    return true;
}

bool APRI_MESSAGGI_IN_ATTESA(const QString& codice) {
    if (!EDITORE_LIBERO(codice)) return false;
    carica(codice);
    ATTESA_EDITOR = QStringLiteral("SI");
    platform::Load<Form11>();
    attendi([] { return ATTESA_EDITOR == QLatin1String("NO"); });
    ATTESA_EDITOR = QStringLiteral("NO");
    return true;
}

bool APRI_EDITOR_TAPPARELLE(const QString& codice) {
    // The wizard saves through the editor: never through one the installer has open.
    if (!EDITORE_LIBERO()) return false;
    carica(codice);
    MODO_TAPPARELLE = QStringLiteral("TAPPARELLE");
    QPointer<MODULI> editor = platform::Load<MODULI>();
    if (editor && editor->isLoaded() && shell::AVVISO_TIPO_MOSTRATO != -1) editor->Image1_Click(1);
    attendi([] { return MODO_TAPPARELLE != QLatin1String("TAPPARELLE"); });
    MODO_TAPPARELLE.clear();
    return true;
}

} // namespace moduleeditor
