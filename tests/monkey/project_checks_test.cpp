// The random installer's check of a project file sees the damage a save into the wrong module
// leaves in its point rows: two rows of one module on one field number, rows whose field number
// is gone, and rows or logic groups of another module's type. Each case changes one small sound
// project the way such a save would.

#include "monkey/project_checks.h"

#include "climate/pid_links.h"
#include "platform/database.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/module_snapshot.h"
#include "support/printers.h"
#include "support/project_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The kind a relay module of type 11 stores at point `campo` (1 to 16).
QString tipologia11(int campo) {
    return campo <= 8 ? QStringLiteral("INPUT") : campo <= 10 ? QStringLiteral("RELE") : QStringLiteral("RELEV");
}

// A sound project <name>: relay module 008211 with its 16 points as the module editor stores
// them, a deleted slot's rows (their numbers mean nothing any more) and two gateway channels.
// Returns its path.
QString progettoSano(const QString& nome) {
    const QString file = testsupport::createProjectFile(nome);
    platform::Database db;
    db.OpenDatabase(file);
    int id = 0;
    for (int campo = 1; campo <= 16; ++campo)
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                  "VALUES (?, 1, '008211', ?, ?, ?, ?, ?)"),
                   {++id, QString::number(campo), QString::number(campo > 8 ? campo - 8 : campo), tipologia11(campo),
                    campo <= 8 ? QStringLiteral("P") : QString(), QStringLiteral("Sala %1").arg(campo)});
    for (const char* campo : {"", "", "3", "3"})
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 2, '0091FF', ?, '')"),
                   {++id, QString::fromLatin1(campo)});
    for (int campo = 1; campo <= 2; ++campo)
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 0, 'FFFEFF', ?, '')"),
                   {++id, QString::number(campo)});
    db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '008211', 'Sala')"));
    return file;
}

// The kinds of fault found in `file`, one per line found.
QStringList kinds(const QString& file) {
    QStringList out;
    for (const QString& f : monkey::projectFaults(file)) out << f.section(QStringLiteral(": "), 0, 0);
    return out;
}

const QString kDoppio = QStringLiteral("two point rows of one module on one field number");
const QString kSenza = QStringLiteral("a point row without its field number");

TEST(ProjectChecks, PointRowsOnOneFieldOrWithoutTheirFieldAreFaults) {
    const struct {
        const char* what;
        const char* sql;  // the damage, on the sound project
        QStringList expected;
    } cases[] = {
        {"sound", "SELECT 1", {}},
        {"a row rewritten onto another's field", "UPDATE nick SET campo = '3' WHERE ID = 5", {kDoppio}},
        {"the same field written with a leading zero", "UPDATE nick SET campo = '09' WHERE ID = 10", {kDoppio}},
        {"the module's rows left without field and name", "UPDATE nick SET campo = '', nick = '' WHERE codice = '008211' AND ID > 13",
         {kSenza, kSenza, kSenza}},
        {"a field with no value", "UPDATE nick SET campo = NULL WHERE ID = 7", {kSenza}},
        {"a field that is no number", "UPDATE nick SET campo = 'x' WHERE ID = 7", {kSenza}},
        // SQLite reads "17x" as 17 in arithmetic: the field is still no number of the layout.
        {"a field of a number with letters after it", "UPDATE nick SET campo = '17x' WHERE ID = 7", {kSenza}},
        {"a field of nought", "UPDATE nick SET campo = '0' WHERE ID = 7", {kSenza}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = progettoSano(QStringLiteral("Caso%1").arg(++n));
        {
            platform::Database db;
            db.OpenDatabase(file);
            db.Execute(QString::fromLatin1(c.sql));
        }
        EXPECT_EQ(kinds(file), c.expected) << monkey::projectFaults(file).join(QLatin1Char('\n')).toStdString();
    }
}

// The same module spelt in two letter cases is one module to the program: its rows on one field
// are two rows on that field.
TEST(ProjectChecks, AModuleSpeltInTwoLetterCasesIsOneModule) {
    const QString file = progettoSano(QStringLiteral("Maiuscole"));
    {
        platform::Database db;
        db.OpenDatabase(file);
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia, Ing, nick) VALUES "
                                  "(100, 3, '00A211', '1', 'INPUT', 'P', 'Luce'), (101, 3, '00a211', '1', 'INPUT', 'P', 'Luce')"));
    }
    EXPECT_EQ(kinds(file), QStringList{kDoppio});
}

const QString kTipologia = QStringLiteral("a point kind its module's type does not offer");
const QString kLettera = QStringLiteral("an input letter its module's type does not offer");
const QString kGruppo = QStringLiteral("a logic group its module's type does not have");

// A module's rows must be those its own type gives: an editor that applied the rules of another
// module's type (one picked in the link editor beside it) leaves that type's kinds, letters or
// logic groups on the module it saves. What a type gives is the program's own layout of it, the
// editor's dimmer/RGB choice and its input lists.
TEST(ProjectChecks, RowsOfAnotherTypeAreFaults) {
    const QString gruppoUno = QStringLiteral("'1") + QString(47, QLatin1Char('0')) + QLatin1Char('\'');
    const struct {
        const char* what;
        QString sql;  // the rows, on the sound project
        QStringList expected;
    } cases[] = {
        {"sound", QStringLiteral("SELECT 1"), {}},
        {"a relay module's outputs 1 to 3 stored as a dimmer's",
         QStringLiteral("UPDATE nick SET tipologia = 'DIMMER' WHERE codice = '008211' AND campo IN ('9', '10', '11')"),
         {kTipologia, kTipologia, kTipologia}},
        {"a relay output stored with the kind of another output of its type",
         QStringLiteral("UPDATE nick SET tipologia = 'RELEV' WHERE codice = '008211' AND campo = '9'"), {kTipologia}},
        {"a point past the last one of the type", QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia) VALUES (40, 1, '008211', '40', 'I_VIRT')"),
         {kTipologia}},
        {"an input of a relay module stored with a temperature probe's letter",
         QStringLiteral("UPDATE nick SET Ing = 'J' WHERE codice = '008211' AND campo = '2'"), {kLettera}},
        {"a dimmer module's first outputs as RGB, chosen in its editor",
         QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia) VALUES (50, 4, '00C116', '9', 'RGB'), "
                        "(51, 4, '00C116', '10', 'RGB'), (52, 4, '00C116', '11', 'RGB'), (53, 4, '00C116', '12', 'DIMMER')"),
         {}},
        {"a dimmer module's outputs as relays",
         QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia) VALUES (50, 4, '00C116', '9', 'RELE'), "
                        "(51, 4, '00C116', '10', 'RELE')"),
         {kTipologia, kTipologia}},
        {"group A of a relay module", QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, NOME1) VALUES (1, '008211', %1, 'Sera')").arg(gruppoUno),
         {}},
        {"group D of a relay module of type 11",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, NOME1, GRUPPI4, NOME4) VALUES (1, '008211', %1, 'Sera', %1, 'Notte')").arg(gruppoUno),
         {kGruppo}},
        {"group D of a new-generation relay module, whose logic window offers it",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI4, NOME4) VALUES (1, '00A171', %1, 'Notte')").arg(gruppoUno), {}},
        {"a group of a dimmer module, a type without them",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI2, NOME2) VALUES (1, '00C116', %1, 'Sera')").arg(gruppoUno), {kGruppo}},
        // A group is held by its members or by its name: either alone is a group the type must have.
        {"a dimmer module's group held by its members alone",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI2, NOME2) VALUES (1, '00C116', %1, '')").arg(gruppoUno), {kGruppo}},
        {"a dimmer module's group held by its name alone",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI2, NOME2) VALUES (1, '00C116', '%1', 'Sera')").arg(QString(48, QLatin1Char('0'))),
         {kGruppo}},
        // A merge keeps a module's code as the other project spelt it: a lettered type in small
        // letters is still that type, its groups and its points judged by it.
        {"group D of a KX7B module spelt in small letters, a type whose logic window offers it",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI4, NOME4) VALUES (1, '00a27b', %1, 'Notte')").arg(gruppoUno), {}},
        {"group D of a module of type 0D spelt in small letters, a type without group D",
         QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI4, NOME4) VALUES (1, '00a20d', %1, 'Notte')").arg(gruppoUno), {kGruppo}},
        {"an output of a KX7B module spelt in small letters stored as a dimmer's",
         QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia) VALUES (50, 4, '00a27b', '9', 'DIMMER')"), {kTipologia}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = progettoSano(QStringLiteral("Tipo%1").arg(++n));
        {
            platform::Database db;
            db.OpenDatabase(file);
            db.Execute(c.sql);
        }
        EXPECT_EQ(kinds(file), c.expected) << monkey::projectFaults(file).join(QLatin1Char('\n')).toStdString();
    }
}

const QString kSetterSolo = QStringLiteral("a comparator's setter row without its measuring row");
const QString kMisuraSola = QStringLiteral("a comparator's measuring row without its setter row");
const QString kLetturaSola = QStringLiteral("a climate function's reading row without its setting row");

// A link row of `riga` (the columns the pairs are told by) stored with ID `id`.
void inserisciLink(platform::Database& db, int id, const climate::RigaLink& riga) {
    db.Execute(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_, giorno) VALUES (?, ?, ?, ?, ?)"),
               {id, riga.value(QStringLiteral("identificativoRX")), riga.value(QStringLiteral("identificativoTX")),
                riga.value(QStringLiteral("modo_")), riga.value(QStringLiteral("giorno"))});
}

// A climate function's reading row and, right after it, its setting row (the setter's layout)
// are a pair as the climate window's save writes them, as a comparator's two rows are: either
// left alone is half a pair. The rows are made by the climate window's own routines, for function
// 35 of module 008211 (its own point is not judged here) read from input 1 and set from input 2.
TEST(ProjectChecks, AClimateFunctionsReadingAndSettingRowsAreAPair) {
    const climate::FunzionePid f{QStringLiteral("008211"), 35, QStringLiteral("1"), QStringLiteral("Clima")};
    const climate::PuntoComando sonda{QStringLiteral("1"), QStringLiteral("008211"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("U")};
    const climate::PuntoComando manopola{QStringLiteral("2"), QStringLiteral("008211"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("B")};
    const climate::RigaLink lettura = climate::rigaLettura(f, sonda, false, {});
    const climate::RigaLink impostazione = climate::rigaImpostazione(f, sonda, manopola, false, {});
    climate::RigaLink comparatore = lettura;  // a comparator's measuring row into the same point
    comparatore[QStringLiteral("modo_")] = QStringLiteral("01000000A");
    comparatore[QStringLiteral("giorno")] = QStringLiteral("004");
    climate::RigaLink semplice = lettura;  // a plain link of the same input into the same point
    semplice[QStringLiteral("modo_")] = QStringLiteral("000000001");
    semplice[QStringLiteral("giorno")] = QString();
    const struct {
        const char* what;
        std::vector<std::pair<int, climate::RigaLink>> righe;
        QStringList expected;
    } cases[] = {
        {"the pair as the climate window saves it", {{1, lettura}, {2, impostazione}}, {}},
        {"both seasons' pairs one after the other", {{1, lettura}, {2, impostazione}, {3, lettura}, {4, impostazione}}, {}},
        {"a comparator into the function's point", {{1, comparatore}, {2, impostazione}}, {}},
        {"the setting row alone", {{2, impostazione}}, {kSetterSolo}},
        {"the reading row alone", {{1, lettura}}, {kLetturaSola}},
        {"the setting row before the reading row", {{1, impostazione}, {2, lettura}}, {kLetturaSola, kSetterSolo}},
        {"a row between them", {{1, lettura}, {3, impostazione}}, {kLetturaSola, kSetterSolo}},
        // The row before a setting row pairs with it only when it is a measuring or reading row.
        {"a plain link to the same point, then the setting row", {{1, semplice}, {2, impostazione}}, {kSetterSolo}},
        {"a comparator's measuring row alone", {{1, comparatore}}, {kMisuraSola}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = progettoSano(QStringLiteral("Clima%1").arg(++n));
        {
            platform::Database db;
            db.OpenDatabase(file);
            for (const auto& [id, riga] : c.righe) inserisciLink(db, id, riga);
        }
        QStringList coppie;
        for (const QString& k : kinds(file))
            if (k != QLatin1String("a link to a receiving point that is not there")) coppie << k;
        EXPECT_EQ(coppie, c.expected) << monkey::projectFaults(file).join(QLatin1Char('\n')).toStdString();
    }
}

// A copy of the sound project `sorgente` as <name>, changed by `sql` (statements split at ";").
QString copiaCambiata(const QString& sorgente, const QString& nome, const QString& sql) {
    const QString file = testsupport::createProjectFile(nome);
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(sorgente, file));
    platform::Database db;
    db.OpenDatabase(file);
    for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) db.Execute(s);
    return file;
}

// The comparison of a road taken alone and beside another window's steps: what each wrote alone
// must show in the combined file, or the window that lost its write was refused there. Writes
// of the size the windows make: a point renamed (as an editor's save or a wizard naming its host
// point), a link added (its ID follows the order of the writes), a link's time.
TEST(ProjectChecks, BesideTheCombinedFileHoldsBothWindowsWritesOrARefusal) {
    const QString nome9 = QStringLiteral("UPDATE nick SET nick = 'Studio' WHERE codice = '008211' AND campo = '9'");
    const QString nome9Altro = QStringLiteral("UPDATE nick SET nick = 'Sera' WHERE codice = '008211' AND campo = '9'");
    const QString nome10 = QStringLiteral("UPDATE nick SET nick = 'Sera', testo = 'Sera' WHERE codice = '008211' AND campo = '10'");
    // A link with ID `id` from input `ingresso` to output 9, its time `tempo`.
    const auto link = [](int id, int ingresso, const char* tempo) {
        return QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, tempo_on2) VALUES (%1, '008211/9', '008211/%2', '%3')")
            .arg(id)
            .arg(ingresso)
            .arg(QLatin1String(tempo));
    };
    const QString primo = link(1, 1, "100"), secondo = link(1, 2, "0");
    const QString secondoPrima = secondo, primoDopo = link(2, 1, "100");
    const struct {
        const char* what;
        QString road, beside, combined;
        bool roadRefused, besideRefused;
        bool fault;
    } cases[] = {
        {"nothing beside: the road's file", nome9, QString(), nome9, false, false, false},
        {"nothing beside, the road's rename lost", nome9, QString(), QString(), false, false, true},
        {"nothing beside, a row the road did not write", nome9, QString(), nome9 + QLatin1Char(';') + nome10, false, false, true},
        {"two points renamed, both there", nome9, nome10, nome9 + QLatin1Char(';') + nome10, false, false, false},
        // An editor's save writing back the point a wizard named meanwhile.
        {"the name beside undone", nome9, nome10, nome9, false, false, true},
        {"the road refused, the name beside there", nome9, nome10, nome10, true, false, false},
        {"one point renamed by both, neither refused", nome9, nome9Altro, nome9Altro, false, false, true},
        {"one point renamed by both, the road refused", nome9, nome9Altro, nome9Altro, true, false, false},
        {"one point renamed by both, the road refused but its name kept", nome9, nome9Altro, nome9, true, false, true},
        {"two links, their IDs in the other order", primo, secondo, secondoPrima + QLatin1Char(';') + primoDopo, false, false, false},
        {"the link beside lost", primo, secondo, primo, false, false, true},
        // Ten seconds counted as tenths: a value neither window wrote.
        {"the road's link with another time", primo, secondo, secondoPrima + QLatin1Char(';') + link(2, 1, "10"), false, false, true},
        {"a link beside refused", primo, secondo, primo, false, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString originale = progettoSano(QStringLiteral("Originale%1").arg(++n));
        monkey::Accanto f;
        f.original = originale;
        f.road = copiaCambiata(originale, QStringLiteral("Strada%1").arg(n), c.road);
        f.beside = copiaCambiata(originale, QStringLiteral("Accanto%1").arg(n), c.beside);
        f.combined = copiaCambiata(originale, QStringLiteral("Insieme%1").arg(n), c.combined);
        f.roadRefused = c.roadRefused;
        f.besideRefused = c.besideRefused;
        const QStringList faults = monkey::besideFaults(f);
        EXPECT_EQ(!faults.isEmpty(), c.fault) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The check works out what a type gives in the shared module buffer: an editor holding a module
// there meanwhile finds it as it left it.
TEST(ProjectChecks, TheModuleBufferIsGivenBack) {
    const QString file = progettoSano(QStringLiteral("Buffer"));
    store::SVUOTA_MODULO_NUOVO();
    store::MODULO_CORRENTE = QStringLiteral("004416");
    store::TIPO_MODULO = QStringLiteral("16");
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO));
    store::NICK_PUNTI[9] = QStringLiteral("Faretti");
    store::GRUPPI_LOGICA[1] = QStringLiteral("1");
    const store::ModuloInModifica prima = store::ModuloInModifica::attuale();
    EXPECT_EQ(kinds(file), QStringList{});
    const store::ModuloInModifica dopo = store::ModuloInModifica::attuale();
    EXPECT_EQ(dopo.MODULO_CORRENTE, prima.MODULO_CORRENTE);
    EXPECT_EQ(dopo.TIPO_MODULO, prima.TIPO_MODULO);
    EXPECT_EQ(dopo.NUMERO_PUNTI, prima.NUMERO_PUNTI);
    EXPECT_EQ(dopo.GRUPPI_LOGICA, prima.GRUPPI_LOGICA);
    EXPECT_EQ(dopo.punti, prima.punti);
}

} // namespace
