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
#include <vector>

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

// A window loaded now that edits one module and writes it back at its save.
struct EditoreCaricato {
    platform::Form* finestra;
    QString codice;
    bool dali;
};

std::vector<EditoreCaricato> editoriCaricati() {
    std::vector<EditoreCaricato> e;
    if (MODULI* m = platform::Loaded<MODULI>()) e.push_back({m, m->codice(), false});
    if (Form11* f = platform::Loaded<Form11>()) e.push_back({f, f->codice(), false});
    if (lighting::DALI* d = platform::Loaded<lighting::DALI>()) e.push_back({d, d->codice(), true});
    return e;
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
    // The DALI window holds no module edit buffer: only the two editors keep a road from opening.
    for (const EditoreCaricato& e : editoriCaricati()) {
        if (e.dali) continue;
        // The same module, as typed or as stored: the road opens the editor that shows it.
        if (!codice.isEmpty() && e.codice.compare(codice, Qt::CaseInsensitive) == 0) return true;
        // A refusal hands nothing over: the shared module code and type stay as the road found them.
        return finisciPrima(e.finestra, e.codice);
    }
    return true;
}

bool NESSUN_EDITORE_SU(const QStringList& codici) {
    for (const EditoreCaricato& e : editoriCaricati()) {
        if (e.codice.isEmpty()) continue;
        for (const QString& c : codici)
            if (c.compare(e.codice, Qt::CaseInsensitive) == 0) return finisciPrima(e.finestra, e.codice);
    }
    return true;
}

QStringList FINESTRE_DI_MODULO_CARICATE() {
    QStringList nomi;
    for (const EditoreCaricato& e : editoriCaricati()) nomi << store::NOME_FINESTRA(e.finestra);
    return nomi;
}

bool APRI_EDITOR_IN_ATTESA(const QString& codice, int punto, const QString& nomeProposto, QString* codiceDopo) {
    if (!EDITORE_LIBERO(codice)) return false;
    carica(codice);
    PUNTO_DA_EVIDENZIARE = punto;
    NOME_PUNTO_PROPOSTO = nomeProposto;
    ATTESA_EDITOR = QStringLiteral("SI");
    QString dopo = codice;
    QMetaObject::Connection sostituzione;
    if (MODULI* editore = platform::Load<MODULI>())
        sostituzione = QObject::connect(editore, &MODULI::sostituito, editore, [&dopo](const QString& nuovo) { dopo = nuovo; });
    attendi([] { return ATTESA_EDITOR == QLatin1String("NO"); });
    QObject::disconnect(sostituzione);
    ATTESA_EDITOR = QStringLiteral("NO");
    if (codiceDopo) *codiceDopo = dopo;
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
