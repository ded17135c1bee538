#include "store/loaded_project.h"

#include "platform/dialogs.h"
#include "platform/form.h"
#include "store/project_db.h"
#include "store/texts.h"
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

namespace {

// The words a window of object name `nome` is named by; empty for a window that has none.
QString nomeNoto(const QString& nome) {
    // Captions say little to the installer ("Form2", "WINDOW5     MODULI", the project line of
    // the wizards): a window is named by the words of the icon or button that opens it, in the
    // language of the texts.
    static const struct {
        const char* finestra;
        int testo;  // of TESTOL
    } dalTesto[] = {
        {"Form4", 26},   // "Programma impianto"
        {"Form9", 25},   // "Collega"
        {"TAPP", 505},   // "Tapparelle", the two shutter icons
        {"ASSOCIA", 58}, // the module editor's "ASSOCIAZIONI"
        {"SERVICE", 37}, // "Monitor di linea"
    };
    for (const auto& d : dalTesto)
        if (nome == QLatin1String(d.finestra)) return TESTOL[static_cast<size_t>(d.testo)].simplified();
    // One window for the scenario and the path icons.
    if (nome == QLatin1String("SCENARI")) return TESTOL[506].simplified() + QStringLiteral(" / ") + TESTOL[507].simplified();
    static const struct {
        const char* finestra;
        TestoExtra testo;
    } aParte[] = {
        {"MODULI", EXTRA_NOME_FINESTRA_EDITOR_MODULO},  {"Form11", EXTRA_NOME_FINESTRA_EDITOR_MESSAGGI},
        {"AVANZATE", EXTRA_NOME_FINESTRA_PERSONALIZZA}, {"PLCSCENARI", EXTRA_NOME_FINESTRA_ANALISI},
        {"VOCALE", EXTRA_NOME_FINESTRA_VOCALE},         {"Z_CLIMA", EXTRA_NOME_FINESTRA_CLIMA},
        {"CLONA", EXTRA_NOME_FINESTRA_CLONA},           {"Form_IR", EXTRA_NOME_FINESTRA_TELECOMANDI_IR},
        {"DALI", EXTRA_NOME_FINESTRA_DALI},             {"MERGE", EXTRA_NOME_FINESTRA_UNIONE},
    };
    for (const auto& d : aParte)
        if (nome == QLatin1String(d.finestra)) return TESTO_EXTRA(d.testo);
    return {};
}

} // namespace

QString NOME_FINESTRA(const platform::Form* f) {
    const QString nome = f->objectName();
    if (const QString noto = nomeNoto(nome); !noto.isEmpty()) return noto;
    // Any other window by its caption; one of a mark or two names nothing: its name does.
    const QString titolo = f->windowTitle().simplified();
    return titolo.size() > 1 ? titolo : nome;
}

QString NOME_FINESTRA(const QString& nomeOggetto) {
    const QString noto = nomeNoto(nomeOggetto);
    return noto.isEmpty() ? nomeOggetto : noto;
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
