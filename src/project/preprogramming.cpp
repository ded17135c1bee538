// The late columns, the gateway's tables and the gateway copy.

#include "project/preprogramming.h"

#include "conversions/conversions.h"
#include "platform/dialogs.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/vocabulary.h"

#include <QFile>
#include <algorithm>
#include <QHash>
#include <QSaveFile>
#include <stdexcept>
#include <vector>

namespace project {

using namespace store;

namespace {

// Each of these columns is added to nick as text, and only when it is not there yet.
const char* const kColonneNick[] = {"modo", "note", "nick_numerico", "connesso", "riserva", "riserva2", "riserva3", "riserva4"};
// The VOCABOLI columns that come after ID, NOME, TIPO and OPTION, added the same way, so a table
// made here and an older one end up with the same layout.
const char* const kColonneVocaboli[] = {"LUOGO", "OGGETTO", "VARIANTE", "IGNORA", "COMANDO", "FORMULA"};

// Only what is missing is added, so that any other failure is a real one and is reported.
void aggiungiColonne() {
    for (const char* c : kColonneNick)
        if (!columnExists(DB_PROGETTO, QStringLiteral("nick"), QString::fromLatin1(c)))
            DB_PROGETTO.Execute(QStringLiteral("Alter TABLE  nick  ADD COLUMN %1 text").arg(QLatin1String(c)));
    // A new VOCABOLI table is made with the four first columns only; the loop below then adds the
    // other six, as it does for an existing table.
    if (!tableExists(DB_PROGETTO, QStringLiteral("VOCABOLI")))
        DB_PROGETTO.Execute(QStringLiteral("Create Table VOCABOLI (ID INTEGER NOT NULL, NOME text, TIPO text, OPTION text)"));
    for (const char* c : kColonneVocaboli)
        if (!columnExists(DB_PROGETTO, QStringLiteral("VOCABOLI"), QString::fromLatin1(c)))
            DB_PROGETTO.Execute(QStringLiteral("Alter TABLE  VOCABOLI  ADD COLUMN %1 text").arg(QLatin1String(c)));
}

// Empties VOCABOLI and refills it from VOCABOLARIO_ARRAY, starting at entry 1, with IDs running
// from 1 across every row inserted.
void riempiVocaboli() {
    DB_PROGETTO.Execute(QStringLiteral("DELETE FROM VOCABOLI"));
    // The last entry is capped by both NUMERO_VOCABOLI and the last index of the array: with 5
    // entries and NUMERO_VOCABOLI 10, entries 1 to 4 are read.
    const int ultimo = std::min(voice::NUMERO_VOCABOLI, static_cast<int>(voice::VOCABOLARIO_ARRAY.size()) - 1);
    int id = 0;
    const QString riga = QStringLiteral("INSERT INTO VOCABOLI (ID, NOME, TIPO, OPTION, LUOGO, OGGETTO, VARIANTE, IGNORA, COMANDO, FORMULA) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Columns given this empty QVariant are stored without a value.
    const QVariant nulla;
    for (int i = 1; i <= ultimo; ++i) {
        const voice::Vocabolo& v = voice::VOCABOLARIO_ARRAY[static_cast<size_t>(i)];
        // Underscores in the word's name are stored as blanks.
        const QString nome = QString(v[0]).replace(QLatin1Char('_'), QLatin1Char(' '));
        const QString &luogo = v[1], &oggetto = v[2], &variante = v[3], &ignora = v[4], &comando = v[5], &formula = v[6];
        // The first row of each word holds all six parts in their columns, with TIPO set to the
        // place. After it comes one row for each non-empty part, with that part as TIPO. For
        // example, a word with only a place and a command gets three rows with consecutive IDs.
        DB_PROGETTO.Execute(riga, {++id, nome, luogo, QString(), luogo, oggetto, variante, ignora, comando, formula});
        if (!luogo.isEmpty()) DB_PROGETTO.Execute(riga, {++id, nome, luogo, nulla, nulla, nulla, nulla, nulla, nulla, formula});
        if (!oggetto.isEmpty()) DB_PROGETTO.Execute(riga, {++id, nome, oggetto, nulla, nulla, nulla, nulla, nulla, nulla, nulla});
        if (!variante.isEmpty()) DB_PROGETTO.Execute(riga, {++id, nome, variante, nulla, nulla, nulla, nulla, nulla, nulla, formula});
        if (!ignora.isEmpty()) DB_PROGETTO.Execute(riga, {++id, nome, ignora, nulla, nulla, nulla, nulla, nulla, nulla, nulla});
        // The command row is the only one with a fixed TIPO; it carries the command text in
        // OPTION.
        if (!comando.isEmpty())
            DB_PROGETTO.Execute(riga, {++id, nome, QStringLiteral("comando"), comando, nulla, nulla, nulla, nulla, nulla, formula});
    }
}

// One named output point and the links that command it. The links are read once and grouped
// by receiving point, and the commanding points' names looked up in a table of the points:
// the same rows, in the same order, as asking the link store for each point in turn, without
// a pass over every link per point.
void CREA_ACCOMUNATI_CORRELATI() {
    struct Punto {
        QString id, codice, campo, filo, nick, tipologia;
    };
    std::vector<Punto> punti;
    // First point row by ID for a (module code, point number), codes compared in any letter case.
    QHash<QString, std::pair<QString, QString>> nomi;
    // Only the module code is upper-cased, so the point number must match exactly. The 0x1f
    // separator keeps the two parts of the key apart.
    auto chiave = [](const QString& codice, const QString& campo) { return codice.toUpper() + QChar(0x1f) + campo; };
    {
        auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select ID, codice, campo, numero_filo, nick, tipologia From nick Order by ID"));
        // RecordCount only sizes the vector in advance; the loop reads until Eof.
        punti.reserve(static_cast<size_t>(rs->RecordCount()));
        for (; !rs->Eof(); rs->MoveNext()) {
            Punto p{rs->Fields(0), rs->Fields(1), rs->Fields(2), rs->Fields(3), rs->Fields(4), rs->Fields(5)};
            const QString k = chiave(p.codice, p.campo);
            // The rows come in ID order, so for a repeated (code, point) pair the lowest ID is
            // kept.
            if (!nomi.contains(k)) nomi.insert(k, {p.nick, p.id});
            punti.push_back(std::move(p));
        }
    }
    struct Comando {
        QString tx, nome, idNick, opzione;
    };
    QHash<QString, std::vector<Comando>> comandi;
    {
        // Reading in ID order keeps each receiving point's list in link order, which is the order
        // of the correlati rows.
        auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select identificativoRX, identificativoTX, IN_TX, opzione From associazioni Order by ID"));
        for (; !rs->Eof(); rs->MoveNext()) {
            Comando c{rs->Fields(1), QString(), QString(), rs->Fields(3)};
            QString campo = rs->Fields(2);
            if (campo == QLatin1String("200")) campo = QStringLiteral("1");  // event 200 names point 1
            // The commanding module is the first 6 characters of the TX identifier, and its point
            // is IN_TX. When nothing matches, the name and nick ID stay empty, but the link is
            // still listed.
            const auto trovato = nomi.constFind(chiave(c.tx.left(6), campo));
            if (trovato != nomi.constEnd()) {
                c.nome = trovato->first;
                c.idNick = trovato->second;
            }
            // Grouped under the upper-cased RX identifier; the lookup below upper-cases its key
            // too, so letter case never splits a group.
            comandi[rs->Fields(0).toString().toUpper()].push_back(std::move(c));
        }
    }
    const QString insA = QStringLiteral("INSERT INTO accomunati (ID, nome, ID_del_nick, codice, tipologia) VALUES (?, ?, ?, ?, ?)");
    const QString insC = QStringLiteral("INSERT INTO correlati (ID, ID_accomunati, nome, ID_del_nick, codice, tipologia, opzione) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // `a` is both the accomunati ID and the ID_accomunati that its correlati rows store as text;
    // `c` numbers the correlati rows across all points.
    int a = 0, c = 0;
    for (const Punto& p : punti) {
        // Deleted slots and the gateway channels (type FF, any letter case) are left out.
        if (p.codice.mid(4).compare(QLatin1String("FF"), Qt::CaseInsensitive) == 0) continue;
        // Named outputs and virtual points; the inputs are points 1 to 8.
        if (p.nick.isEmpty() || conversions::VALORE_NUMERICO(p.campo) < 9) continue;
        // The codice column joins the module code and the wire number with an 'x'.
        DB_PROGETTO.Execute(insA, {++a, p.nick, p.id, p.codice + QLatin1Char('x') + p.filo, p.tipologia});
        // The receiving identifier of a link is the module code, a slash and the wire number.
        const auto lista = comandi.constFind((p.codice + QLatin1Char('/') + p.filo).toUpper());
        if (lista == comandi.constEnd()) continue;
        for (const Comando& k : *lista)
            DB_PROGETTO.Execute(insC, {++c, QString::number(a), k.nome, k.idNick, k.tx, QStringLiteral("boo?"), k.opzione});
    }
}

// Copies the open file next to the project as the gateway copy, replacing the previous one only
// once the new one is complete.
void copiaPerGateway() {
    // The whole project file is copied, so it is called only after the transaction is over.
    const QString sorgente = DB_PROGETTO.path();
    const QString destinazione = CARTELLA_PROGETTO + QLatin1Char('/') + NOME_PROGETTO + QStringLiteral(".DB");
    const QString vecchia = CARTELLA_PROGETTO + QStringLiteral("/DATA_VGW.DB");
    // An old DATA_VGW.DB that cannot be removed stops the copy, and the error carries only its
    // path.
    if (QFile::exists(vecchia) && !QFile::remove(vecchia)) throw std::runtime_error(vecchia.toStdString());

    QFile in(sorgente);
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error((sorgente + QStringLiteral(": ") + in.errorString()).toStdString());
    // QSaveFile writes to a temporary file. If an exception is thrown before commit, that file is
    // discarded and the previous copy stays.
    QSaveFile out(destinazione);
    if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error((destinazione + QStringLiteral(": ") + out.errorString()).toStdString());
    while (!in.atEnd()) {
        // Read in blocks of 1 MiB (1 << 20 bytes).
        const QByteArray blocco = in.read(1 << 20);
        // An empty block with no error just lets the loop test atEnd again.
        if (blocco.isEmpty() && in.error() != QFileDevice::NoError)
            throw std::runtime_error((sorgente + QStringLiteral(": ") + in.errorString()).toStdString());
        if (out.write(blocco) != blocco.size())
            throw std::runtime_error((destinazione + QStringLiteral(": ") + out.errorString()).toStdString());
    }
    if (!out.commit()) throw std::runtime_error((destinazione + QStringLiteral(": ") + out.errorString()).toStdString());
}

// Returns false so that callers can write `return fallito(...)`.
bool fallito(const QString& perche) {
    platform::MsgBox(TESTO_EXTRA(EXTRA_COPIA_GATEWAY) + perche, platform::vbOKOnly, TESTOL[342]);
    return false;
}

} // namespace

bool AGGIUNGE_COLONNE() {
    bool vuoto = false;
    try {
        // Everything in this call is one transaction; a DbError from any step leaves the tables as
        // they were.
        DB_PROGETTO.Transaction([&] {
            aggiungiColonne();
            // RS_CORRENTE is reset before the tables change, and reset again after the transaction
            // whether it succeeded or failed.
            RS_CORRENTE.reset();
            auto una = DB_PROGETTO.OpenRecordset(QStringLiteral("Select 1 From nick Limit 1"));
            vuoto = una->Eof();
            // Returning here still keeps the columns that were added above.
            if (vuoto) return;  // no point yet: nothing to rebuild, no copy
            // modo gets the first character of Ing, or an empty string when Ing has no value.
            DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET modo = substr(ifnull(Ing, ''), 1, 1)"));
            riempiVocaboli();
            // Both tables are dropped and made again, so rows left from an earlier run are gone.
            DB_PROGETTO.Execute(QStringLiteral("DROP TABLE IF EXISTS accomunati"));
            DB_PROGETTO.Execute(QStringLiteral("Create Table accomunati(ID integer NOT NULL,nome text,ID_del_nick text,codice text,"
                                               "tipologia text,opzione text,zona text)"));
            DB_PROGETTO.Execute(QStringLiteral("DROP TABLE IF EXISTS correlati"));
            DB_PROGETTO.Execute(QStringLiteral("Create Table correlati(ID integer NOT NULL,ID_accomunati text,nome text,ID_del_nick text,"
                                               "codice text,tipologia text,opzione text,zona text)"));
            CREA_ACCOMUNATI_CORRELATI();
        });
    } catch (const platform::DbError& e) {
        RS_CORRENTE.reset();
        return fallito(e.text());
    }
    RS_CORRENTE.reset();
    if (vuoto) return true;
    try {
        // The copy runs only after a committed transaction on a project with points.
        copiaPerGateway();
    } catch (const std::runtime_error& e) {
        return fallito(QString::fromStdString(e.what()));
    }
    return true;
}

} // namespace project
