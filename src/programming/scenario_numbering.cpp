// The lists of a project with a LAN interface module: the numbering of scenarios and outputs
// written at the start of every run, and the unique-output list that the special links walk and
// that is kept as a dated file.

#include "programming/corsa.h"

#include "conversions/conversions.h"
#include "platform/codepage.h"
#include "programming/loader_columns.h"
#include "programming/run_state.h"
#include "store/texts_extra.h"

#include <QSaveFile>

namespace programming {

namespace {

// Held as a function-local static so setOrologio can replace the clock that DATA_ORA_FILE reads;
// by default it is the current local time.
std::function<QDateTime()>& orologio() {
    static std::function<QDateTime()> o = [] { return QDateTime::currentDateTime(); };
    return o;
}

QString campo(platform::Recordset& rs, const char* nome) { return rs.Fields(QString::fromLatin1(nome)).toString(); }

// Pads with spaces, then cuts to exactly larghezza characters: allinea("AB", 4) gives "AB  " and
// allinea("ABCDEF", 4) gives "ABCD".
QString allinea(const QString& testo, int larghezza) { return (testo + QString(larghezza, QLatin1Char(' '))).left(larghezza); }

} // namespace

void setOrologio(std::function<QDateTime()> o) {
    // An empty function puts the system clock back, so orologio() never holds an empty callable.
    orologio() = o ? std::move(o) : [] { return QDateTime::currentDateTime(); };
}

QString DATA_ORA_FILE() {
    const QDateTime adesso = orologio()();
    QString stamp = adesso.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-') + adesso.time().toString(QStringLiteral("HH:mm:ss"));
    // Both separators become '-', giving day-month-year-hour-minute-second text with no '/' or ':'
    // in it, so it can sit in a file name.
    return stamp.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QString SCRIVI_FILE_TESTO(const QString& percorso, const QString& testo) {
    // A text of the installer's machine, in its code page; written whole under a temporary name
    // and put in place only once it is on disk, so no half-written list is ever left.
    const std::optional<QByteArray> bytes = platform::toWindows1252(testo);
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // Text with a character the code page cannot hold is written as UTF-8 instead; an empty return
    // means the file is in place.
    if (file.write(bytes ? *bytes : testo.toUtf8()) < 0 || !file.commit()) return file.errorString();
    return {};
}

void CorsaProgrammazione::fileNonScritto(const QString& percorso, const QString& errore) {
    FILE_NON_SCRITTI << percorso + QStringLiteral("\r\n") + errore;
}

void CorsaProgrammazione::SALVA_NUMERAZIONE_SCENARI() {
    bool lan = false;
    auto moduli = db_.OpenRecordset(QStringLiteral("Select * From attive order by ID"));
    // The scan stops at the first module whose code has "28" at positions 4 and 5; with none, no
    // file is written.
    for (; !moduli->Eof() && !lan; moduli->MoveNext()) lan = campo(*moduli, "codice").mid(4, 2) == QLatin1String("28");
    if (!lan) return;
    auto rs = db_.OpenRecordset(QStringLiteral("Select * From nick WHERE nick <> ''Order by ID ASC"));
    if (rs->Eof() && rs->Bof()) return;
    QString righe;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString univoco = campo(*rs, "OUT_UNIVOCO");
        if (univoco.isEmpty()) continue;
        // Each line is the unique output padded to 7, the type padded to 16, then the nick.
        righe += allinea(univoco, 7) + allinea(campo(*rs, "tipologia"), 16) + campo(*rs, "nick") + QStringLiteral("\r\n");
    }
    const QString percorso = cartellaProgetto() + QStringLiteral("/ Numerazione scenari.txt");
    const QString testo = QString(32, QLatin1Char(' ')) + QStringLiteral("Numerazione degli scenari e delle uscite\r\n\r\n") + righe +
                          QStringLiteral("\r\n");
    const QString errore = SCRIVI_FILE_TESTO(percorso, testo);
    if (!errore.isEmpty()) fileNonScritto(percorso, errore);
}

void CorsaProgrammazione::ELENCO_USCITE_UNIVOCHE() {
    RIGHE_FASE = 0;
    // Columns 3 to 18 of a row, in this order, after the code.
    ColonneLette c{"campo", "numero_filo", "tipologia", "Ing", "Usc", "Spec", "_and", "reciproci", "S1",
                   "S2", "S3", "S4", "S5", "S6", "nick", "OUT_UNIVOCO", "codice"};
    enum { kCampo = 0, kNick = 14, kUnivoco = 15, kCodice = 16 };
    auto rs = db_.OpenRecordset(c.select(QStringLiteral("nick order by OUT_UNIVOCO ASC")));
    c.leggi(*rs);
    const int n = rs->RecordCount();
    // Columns 0..19 and rows 0..n+1 cover every record, since kept rows start at 1 and row 0 stays
    // empty.
    FASE_ARRAY.dimensiona(19, n + 1);
    TESTO_UNIVOCI.clear();
    int i = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = c[kCodice];
        const QString tipo = codice.mid(4, 2);
        bool ok = false;
        const int numero = c[kCampo].trimmed().toInt(&ok);
        // Type FF and 28 rows, and rows whose campo is not an integer from 9 to 16, are left out:
        // " 12" passes, "8" does not.
        if (tipo == QLatin1String("FF") || tipo == QLatin1String("28") || !ok || numero < 9 || numero > 16) continue;
        const QString nome = c[kNick];
        // Every kept row goes into the text list, even with a blank nick; only named rows reach
        // the table.
        TESTO_UNIVOCI += QStringLiteral("\r\n") + c[kUnivoco] + QStringLiteral("     ") + nome;
        if (nome.trimmed().isEmpty()) continue;
        ++i;
        FASE_ARRAY.imposta(0, i, codice.left(4));
        FASE_ARRAY.imposta(1, i, tipo);
        FASE_ARRAY.imposta(2, i, codice.left(6));
        // Columns 3 to 18 take the sixteen read fields from campo to OUT_UNIVOCO; the full code is
        // not copied here, only its parts in columns 0 to 2.
        for (int k = 0; k < 16; ++k) FASE_ARRAY.imposta(3 + k, i, c[k]);
        RIGHE_FASE = i;
    }
    // The list is saved even when no row qualified.
    SALVA_LISTA_UNIVOCI();
}

void CorsaProgrammazione::SALVA_LISTA_UNIVOCI() {
    // The date-time stamp gives each run its own list file rather than overwriting the last one.
    const QString percorso = cartellaProgetto() + QStringLiteral("/ ") + DATA_ORA_FILE() + QStringLiteral(" LISTA_UNIVOCI.txt");
    const QString errore =
        SCRIVI_FILE_TESTO(percorso, QStringLiteral("              LISTA DEI COMANDI DERAV ") + TESTO_UNIVOCI + QStringLiteral("\r\n"));
    if (!errore.isEmpty()) fileNonScritto(percorso, errore);
}

} // namespace programming
