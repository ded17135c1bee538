#pragma once
// Creating and opening project files.

#include "store/schema.h"
#include "store/startup_state.h"

#include <QString>

#include <functional>

namespace platform {
class CommonDialog;
}

namespace project {

// Whether a name typed (or taken from a file's name) can be a project's name: a folder and a file
// name, with nothing in front of it and only characters the name box takes.
bool NOME_PROGETTO_AMMESSO(const QString& nome);
// Whether the projects folder holds an entry (folder or file) of that name in any letter case.
bool PROGETTO_ESISTENTE(const QString& nome);

// Open Project: the picked project, opened as a new version.
void APRI_PROGETTO();
// The versioned open of CARTELLA_PROGETTO/NOME_PROGETTO.KRJ.
void APRI_NUOVA_VERSIONE();
// Open Old: a backup opened in place.
void APRI_BACKUP();

// The name a new version of `nome` takes: base + "(Ver " + numero + ")". The number is empty for
// the first version of a name.
struct NomeVersione {
    QString base;
    QString numero;
    QString nome() const { return base + QStringLiteral("(Ver ") + numero + QLatin1Char(')'); }
};
NomeVersione NOME_NUOVA_VERSIONE(const QString& nome);

// What the open routines hand to the windows, which register it: the start window, while it is
// loaded, its own open-file dialog and its conversion of an older file (with the progress shown
// on it); the shell, at start, the showing of the home window in the start window's place after
// an open. Without the start window the dialog is a new one each time and the conversion runs
// with no progress shown; without the home window's hand-over an open shows nothing.
struct FinestraAvvio {
    platform::CommonDialog* dialogo = nullptr;
    std::function<void()> convertiVecchio;
};
void setFinestraAvvio(FinestraAvvio finestra);
void setMostraHome(std::function<void()> mostra);

} // namespace project
