#include "project/project_files.h"

#include "links/gateway_channels.h"
#include "links/module_lists.h"
#include "platform/db_copy.h"
#include "platform/dialogs.h"
#include "platform/file_copy.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "project/old_conversion.h"
#include "store/key_filters.h"
#include "store/loaded_project.h"
#include "store/preferences.h"
#include "store/project_open.h"
#include "store/schema.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "voice/vocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>

namespace project {

using namespace store;

namespace {

const QString kAttenzione = QStringLiteral("A T T E N Z I O N E");

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

void avviso(const QString& testo) { platform::MsgBox(testo, platform::vbOKOnly, kAttenzione); }

// A name becomes a folder and a file name: it must stay one plain name.
bool nomeSemplice(const QString& name) {
    const QString trimmed = trimBlanks(name);
    if (trimmed == QLatin1String(".") || trimmed == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

// An older project file, which only the conversion reads (offered in technician mode).
bool fileVecchioFormato(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".KRO"), Qt::CaseInsensitive);
}

void messaggioBlocco() {
    avviso(QStringLiteral("Il progetto è gia aperto in un'altra applicazione") + QStringLiteral("\r\n") +
           QStringLiteral("Chiuderla e riprovare"));
}

void messaggioBackup() { avviso(QStringLiteral("Esiste già ")); }

// Shows the picked file's problem; false when the open must stop.
bool fileUtilizzabile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        avviso(TESTO_EXTRA(EXTRA_FILE_MANCANTE) + QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void erroreApertura(const platform::DbError& e, const QString& path) {
    if (dynamic_cast<const NonProgettoError*>(&e))
        avviso(TESTO_EXTRA(EXTRA_NON_PROGETTO) + QDir::toNativeSeparators(path));
    else
        avviso(TESTO_EXTRA(EXTRA_AGGIORNAMENTO) + e.text());
}

// The name and folder a picked file gives the project.
struct FileScelto {
    QString nome;
    QString cartella;
};

// The project's name and folder from a picked file, or nothing (after saying why) when the file
// is not one of the kind asked for: `estensione` in any letter case for a project, exactly for a
// backup (it is opened in place, under the very name NOME_PROGETTO gives it).
std::optional<FileScelto> nomeScelto(const QString& path, const QString& estensione, bool inPosto) {
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (!name.endsWith(estensione, inPosto ? Qt::CaseSensitive : Qt::CaseInsensitive)) {
        avviso(TESTO_EXTRA(EXTRA_TIPO_FILE).arg(estensione) + QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    if (name.size() <= 4) {
        avviso(TESTO_EXTRA(EXTRA_NON_PROGETTO) + QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    FileScelto scelto{trimBlanks(name.left(name.size() - 4)), fi.absolutePath()};
    // A blank at either end of the name is not part of the project's name: a backup opened in
    // place under the name without it would be another file.
    if (inPosto && scelto.nome + estensione != name) {
        avviso(TESTO_EXTRA(EXTRA_NOME_CON_SPAZI) + QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    return scelto;
}

FinestraAvvio& avvio() {
    static FinestraAvvio f;
    return f;
}

std::function<void()>& mostraHomeRegistrato() {
    static std::function<void()> f;
    return f;
}

QString scegliFile(const QString& filter) {
    platform::CommonDialog local;
    platform::CommonDialog& dlg = avvio().dialogo ? *avvio().dialogo : local;
    dlg.InitDir = platform::progettiDir();
    dlg.DialogTitle = QStringLiteral("Selezionare il file da aprire");
    dlg.Filter = filter;
    dlg.FileName.clear();
    dlg.ShowOpen();
    return dlg.FileName;
}

// The file picked in the open dialog, its name and folder now the project's; empty (after saying
// why, unless the dialog was cancelled) when there is none to open.
QString prendiFileScelto(const QString& filter, const QString& estensione, bool inPosto) {
    const QString path = scegliFile(filter);
    if (path.isEmpty() || !fileUtilizzabile(path)) return {};
    const std::optional<FileScelto> scelto = nomeScelto(path, estensione, inPosto);
    if (!scelto) return {};
    NOME_PROGETTO = scelto->nome;
    CARTELLA_PROGETTO = scelto->cartella;
    return path;
}

void mostraHome() {
    if (mostraHomeRegistrato()) mostraHomeRegistrato()();
}

// The first name of the sequence "", 1, 2, ... (or n, n + 1, ...) that names neither a project
// file in the folder nor a backup in OLD: an earlier file of that name is never replaced.
NomeVersione versioneLibera(NomeVersione v, const QString& cartella) {
    auto taken = [&](const NomeVersione& c) {
        return QFileInfo::exists(cartella + QLatin1Char('/') + c.nome() + QStringLiteral(".KRJ")) ||
               QFileInfo::exists(cartella + QStringLiteral("/OLD/") + c.nome() + QStringLiteral(".YBK"));
    };
    while (taken(v)) v.numero = QString::number(v.numero.toLongLong() + 1);
    return v;
}

// The backup's path: OLD/<name>.YBK, or the first free OLD/<name>_<k>.YBK when that exists.
QString backupLibero(const QString& cartella, const QString& nome) {
    const QString base = cartella + QStringLiteral("/OLD/") + nome;
    QString path = base + QStringLiteral(".YBK");
    for (int k = 2; QFileInfo::exists(path); ++k) path = base + QLatin1Char('_') + QString::number(k) + QStringLiteral(".YBK");
    return path;
}

// Moves the previous project file into OLD: a rename when it can (never over a file of that
// name), else a copy checked for its size and on disk, and then the delete, so that a power cut
// never leaves the previous file gone and its backup unwritten. On failure everything stands as
// before. The file was opened through SQLite just before, so a journal or write-ahead log beside
// it now belongs to another program writing it: its bytes are then not copied.
bool spostaInBackup(const QString& from, const QString& to) {
    // Not QFile::rename: where renaming fails (OLD on another file system) it copies and deletes
    // the original before the copy is on disk.
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return false;
    if (QFileInfo::exists(from + QStringLiteral("-journal")) || QFileInfo::exists(from + QStringLiteral("-wal"))) return false;
    platform::DurableCopy copia;
    if (!copia.start(from, to)) return false;
    if (!copia.finish() || QFileInfo(to).size() != QFileInfo(from).size() || !QFile::remove(from)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

// The versioned open of the project file `sorgente`, whose name without extension (blanks at
// its ends removed) is NOME_PROGETTO and whose folder is CARTELLA_PROGETTO.
void apriNuovaVersione(const QString& sorgente) {
    voice::STATO_VOCABOLARIO.clear();
    voice::STATO_COMANDI_VOCALI.clear();
    const QString cartella = CARTELLA_PROGETTO;
    const QString precedente = NOME_PROGETTO;
    QDir().mkdir(cartella + QStringLiteral("/OLD"));
    CHIUDI_DATABASE();

    if (!fileUtilizzabile(sorgente)) return;
    // The base vocabulary, a file of its own, is read meanwhile.
    voice::PaccoBase pacco = voice::PaccoBase::IN_ANTICIPO();
    const NomeVersione nuova = versioneLibera(NOME_NUOVA_VERSIONE(precedente), cartella);
    const QString destinazione = cartella + QLatin1Char('/') + nuova.nome() + QStringLiteral(".KRJ");
    // The new version is copied through SQLite, which first rolls back a write that a previous
    // run left unfinished; it is checked and made durable in the background while it is opened
    // and loaded, and the previous file leaves the folder only once the copy is intact and on disk.
    platform::DatabaseCopy copia;
    switch (copia.start(sorgente, destinazione)) {
    case platform::DatabaseCopy::Outcome::Copied:
        break;
    case platform::DatabaseCopy::Outcome::Unreadable:
        avviso(TESTO_EXTRA(EXTRA_AGGIORNAMENTO) + copia.error());
        return;
    default:
        messaggioBlocco();
        return;
    }

    // The new version must open as a project, take the current layout and load before the
    // previous file leaves the folder; otherwise the copy goes and the previous file stays as it was.
    NOME_PROGETTO = nuova.nome();
    auto annulla = [&] {
        links::SCARTA_PUNTI_IN_ANTICIPO();
        CHIUDI_DATABASE();
        copia.finish();
        QFile::remove(destinazione);
        NOME_PROGETTO = precedente;
    };
    auto danneggiato = [&] {
        avviso(TESTO_EXTRA(EXTRA_PROGETTO_DANNEGGIATO) + QDir::toNativeSeparators(sorgente) + QStringLiteral("\r\n") + copia.error());
    };
    try {
        APRI_DATABASE(QString());
        links::CONTROLLA_PRESENZA_VGW();
        // The home window's point list is read meanwhile.
        links::LEGGI_PUNTI_IN_ANTICIPO();
        voice::CARICA_VOCABOLARIO(std::move(pacco));
        SISTEMA_TABELLA_PREFERENZE();
        LEGGI_PREFERENZE();
    } catch (const platform::DbError& e) {
        // A damaged file fails in many ways; the check says why.
        const bool danno = copia.finish() == platform::DatabaseCopy::Outcome::Damaged;
        annulla();
        if (danno) danneggiato();
        else erroreApertura(e, sorgente);
        return;
    }

    switch (copia.finish()) {
    case platform::DatabaseCopy::Outcome::Copied:
        break;
    case platform::DatabaseCopy::Outcome::Damaged:
        annulla();
        danneggiato();
        return;
    default:
        annulla();
        messaggioBlocco();
        return;
    }
    if (!spostaInBackup(sorgente, backupLibero(cartella, precedente))) {
        annulla();
        messaggioBackup();
        return;
    }
    mostraHome();
}

} // namespace

NomeVersione NOME_NUOVA_VERSIONE(const QString& nome) {
    const qsizetype open = nome.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nome.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < 0) return {nome, QString()};
    NomeVersione v;
    v.base = trimBlanks(nome.left(open));
    QString inner = close > open ? nome.mid(open + 1, close - open - 1) : QString();
    if (inner.startsWith(QLatin1String("Ver "))) inner = inner.mid(4, 6);
    qsizetype i = 0;
    while (i < inner.size() && inner.at(i) == QLatin1Char(' ')) ++i;
    // Any text may stand in brackets: only the first digits of a long number count, so that the
    // number and the ones that follow it stay within range.
    constexpr int kCifre = 18;
    qint64 n = 0;
    for (int cifre = 0; i < inner.size() && inner.at(i).isDigit() && inner.at(i).unicode() < 128 && cifre < kCifre; ++i, ++cifre)
        n = n * 10 + (inner.at(i).unicode() - '0');
    v.numero = QString::number(n + 1);
    return v;
}

bool NOME_PROGETTO_AMMESSO(const QString& nome) {
    // Pasted text passes no key filter, so the name is checked whole, by the same rule.
    return !nome.isEmpty() && nome.at(0) != QLatin1Char(' ') && nomeSemplice(nome) &&
           TESTO_AMMESSO(nome, FILTRA_TASTO_TESTO);
}

bool PROGETTO_ESISTENTE(const QString& nome) {
    const QStringList existing =
        QDir(platform::progettiDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : existing)
        if (name.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void APRI_PROGETTO() {
    PERCORSO_FILE_SCELTO.clear();
    // Whatever is picked (a project or an older file to convert) becomes the open project.
    if (!FINESTRE_DEL_PROGETTO_CHIUSE()) return;
    // Only project files are opened; in technician mode an older project file picked here is
    // converted into a new project instead.
    const bool tecnico = MODO_PRIVILEGIATO == QLatin1String("SI");
    const QString path = scegliFile(tecnico ? QStringLiteral("*.KRJ|*.KRJ|*.mdb;*.KRO|*.mdb;*.KRO") : QStringLiteral("*.KRJ|*.KRJ"));
    if (path.isEmpty() || !fileUtilizzabile(path)) return;
    if (tecnico && fileVecchioFormato(path)) {
        const QString name = QFileInfo(path).fileName();
        PERCORSO_FILE_SCELTO = path;
        NOME_PROGETTO = trimBlanks(name.left(name.size() - 4));
        if (avvio().convertiVecchio) avvio().convertiVecchio();
        else CONVERTI_PROGETTO_VECCHIO(nullptr);
        return;
    }
    const std::optional<FileScelto> scelto = nomeScelto(path, QStringLiteral(".KRJ"), false);
    if (!scelto) return;
    NOME_PROGETTO = scelto->nome;
    CARTELLA_PROGETTO = scelto->cartella;
    PERCORSO_FILE_SCELTO = path;
    // The picked file itself, whatever the letter case of its extension or the blanks around its name.
    apriNuovaVersione(QFileInfo(path).absoluteFilePath());
}

void APRI_NUOVA_VERSIONE() { apriNuovaVersione(CARTELLA_PROGETTO + QLatin1Char('/') + NOME_PROGETTO + QStringLiteral(".KRJ")); }

void APRI_BACKUP() {
    if (!FINESTRE_DEL_PROGETTO_CHIUSE()) return;
    const QString path = prendiFileScelto(QStringLiteral("*.YBK|*.YBK"), QStringLiteral(".YBK"), true);
    if (path.isEmpty()) return;
    CHIUDI_DATABASE();
    try {
        APRI_DATABASE(QStringLiteral("YBK"));
    } catch (const platform::DbError& e) {
        erroreApertura(e, path);
        return;
    }
    mostraHome();
}

void setFinestraAvvio(FinestraAvvio finestra) { avvio() = std::move(finestra); }

void setMostraHome(std::function<void()> mostra) { mostraHomeRegistrato() = std::move(mostra); }

} // namespace project
