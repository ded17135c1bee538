#include "store/loaded_project.h"

#include "platform/dialogs.h"
#include "platform/form.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

namespace store {

const QStringList& FINESTRE_DEL_PROGETTO() {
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

QString NOME_FINESTRA(const platform::Form* f) {
    // A caption of a mark or two (the infrared window's ".") names nothing: the window's name does.
    const QString titolo = f->windowTitle().simplified();
    return titolo.size() > 1 ? titolo : f->objectName();
}

bool FINESTRE_DEL_PROGETTO_CHIUSE() {
    // The home window gives way to the start window; the report preview writes nothing and names
    // the project it was read from, so it may stay on show beside another project.
    static const QStringList restano{QStringLiteral("Form3"), QStringLiteral("Form18")};
    QStringList aperte;
    for (const platform::Form* f : platform::Form::loadedForms())
        if (!restano.contains(f->objectName()) && FINESTRE_DEL_PROGETTO().contains(f->objectName())) aperte << NOME_FINESTRA(f);
    if (aperte.isEmpty()) return true;
    platform::MsgBox(TESTO_EXTRA(EXTRA_FINESTRE_PROGETTO_APERTE) + aperte.join(QStringLiteral(", ")), platform::vbExclamation);
    return false;
}

ProgettoCaricato::ProgettoCaricato() : apertura_(DB_PROGETTO.isOpen() ? DB_PROGETTO.Serial() : 0) {}

bool ProgettoCaricato::aperto() const { return apertura_ != 0 && DB_PROGETTO.isOpen() && DB_PROGETTO.Serial() == apertura_; }

bool ProgettoCaricato::ancoraAperto(platform::Form* finestra) const {
    if (aperto()) return true;
    // The window goes first, so that nothing of it can be clicked while the message waits.
    const QString nome = NOME_FINESTRA(finestra);
    finestra->Unload();
    platform::MsgBox(TESTO_EXTRA(EXTRA_PROGETTO_CAMBIATO).arg(nome), platform::vbExclamation);
    return false;
}

} // namespace store
