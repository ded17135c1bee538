#include "moduleeditor/opening.h"

#include "moduleeditor/editor_state.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/startup_state.h"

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

} // namespace

void APRI_EDITOR_IN_ATTESA(const QString& codice, int punto, const QString& nomeProposto) {
    carica(codice);
    PUNTO_DA_EVIDENZIARE = punto;
    NOME_PUNTO_PROPOSTO = nomeProposto;
    ATTESA_EDITOR = QStringLiteral("SI");
    platform::Load<MODULI>();
    attendi([] { return ATTESA_EDITOR == QLatin1String("NO"); });
    ATTESA_EDITOR = QStringLiteral("NO");
}

void APRI_MESSAGGI_IN_ATTESA(const QString& codice) {
    carica(codice);
    ATTESA_EDITOR = QStringLiteral("SI");
    platform::Load<Form11>();
    attendi([] { return ATTESA_EDITOR == QLatin1String("NO"); });
    ATTESA_EDITOR = QStringLiteral("NO");
}

void APRI_EDITOR_TAPPARELLE(const QString& codice) {
    carica(codice);
    MODO_TAPPARELLE = QStringLiteral("TAPPARELLE");
    QPointer<MODULI> editor = platform::Load<MODULI>();
    if (editor && editor->isLoaded() && shell::AVVISO_TIPO_MOSTRATO != -1) editor->Image1_Click(1);
    attendi([] { return MODO_TAPPARELLE != QLatin1String("TAPPARELLE"); });
    MODO_TAPPARELLE.clear();
}

} // namespace moduleeditor
