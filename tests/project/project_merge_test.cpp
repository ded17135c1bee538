// The project merge without its window: another project's modules and wizard objects copied into
// the open project, its links and infrared codes by their readers, on two real project files.

#include "store/merge_fixture.h"

#include "infrared/ir_merge.h"
#include "links/link_store.h"
#include "links/point_reach.h"
#include "project/project_merge.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <ostream>

using namespace store;
using namespace project;
using mergetest::addLogic;
using mergetest::addModule;
using mergetest::addSettings;

namespace {

// Fixture for every merge test. It adds merge(), which runs the window's path of opening the other
// project and merging it. It keeps that opened connection in sorgente, so the link and infrared
// readers can reuse it after merge(). It also keeps the merge's outcome in esito, for the checks
// that follow.
class ProjectMerge : public mergetest::MergeProjects {
public:
    // Closes the test's own connection and merges the other project as the window does.
    void merge() {
        src.Close();
        // APRI_PROGETTO_DA_UNIRE answers with an empty text when it has opened the file, and with
        // a message naming the file otherwise; the opening test below checks each case.
        ASSERT_EQ(APRI_PROGETTO_DA_UNIRE(sourceFile, sorgente), QString());
        // Only modules and wizard objects are merged here. Links and infrared codes have their own
        // readers, UNISCI_ASSOCIAZIONI and infrared::UNISCI_MESSAGGI_IR, which the tests call
        // separately.
        esito = UNISCI_NICK_E_WIZZ(sorgente);
    }
    // Lists each module code of the open project once, in text order. So "00704E" sorts before
    // "0A1205", and a code spelt twice in different letter case would show as two entries.
    QStringList codes() { return targetRows(QStringLiteral("SELECT DISTINCT codice FROM nick ORDER BY codice")); }

    // The other project's connection, filled by merge() and reused by the readers after it.
    platform::Database sorgente;
    // Counts and lists of what the merge did and left out; completa() is checked against those
    // lists.
    EsitoUnione esito;
};

// The open project's relay module 00B111 (insertion number 4) with its points 13 to 16 free but
// 13, which hosts object 1 `nome`.
void ospiti(ProjectMerge& f, const QString& nome) {
    // Point rows take IDs 1 to 16, each named "Villa" plus its point number; the module's
    // insertion number is 4.
    addModule(store::DB_PROGETTO, QStringLiteral("00B111"), 4, 1, 16, QStringLiteral("Villa"));
    // Point numbers are stored as text, hence the CAST. Blanking name and wizard marks on 13 to 16
    // makes them free host points.
    f.target(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE CAST(campo AS INTEGER) >= 13"));
    // Object ID 1 is hosted by 00B111 with ris2 '5'. In these cases ris2 follows the host point: 5
    // for 13, 6 for 14, 7 for 15 and 8 for 16.
    f.target(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, ?, '', '00B111', '5', 'SCENARI')"), {nome});
    // Point 13 carries both the object's name and its ID 1. That is what the merge reads as the
    // point being held.
    f.target(QStringLiteral("UPDATE nick SET nick = ?, nome_wizard = ?, num_wizard = '1' WHERE campo = '13'"), {nome, nome});
}

// One edge case of the merge: how the two projects are laid out, and what the open project
// holds afterwards.
struct Caso {
    // Used as the gtest test name, so it must be unique and made only of letters, digits or
    // underscores.
    const char* name;
    // Writes the open project (DB_PROGETTO) and the source (f.src) before merge() closes the
    // source connection.
    std::function<void(ProjectMerge&)> prepara;
    // Reads the open project and f.esito after the merge.
    std::function<void(ProjectMerge&)> verifica;
};

// gtest calls this to print a parameter in failure messages; without it, the two std::function
// members would be dumped as raw bytes.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.name; }

// Each kCasi entry becomes one instance of OpenProjectAfterTheMerge, with this fixture's helpers.
class MergeCases : public ProjectMerge, public ::testing::WithParamInterface<Caso> {};

// Each case runs in order: prepara, then merge(), then verifica.
const Caso kCasi[] = {
    {"ModuleInBothIsRewrittenInPlace",
     [](ProjectMerge& f) {
         // The open project has 51010B at insertion number 4 with rows 1 to 4, then 52020B with
         // rows 5 and 6. The highest ID is therefore 6.
         addModule(store::DB_PROGETTO, QStringLiteral("51010B"), 4, 1, 4, QStringLiteral("Sala"));
         addSettings(store::DB_PROGETTO, QStringLiteral("51010B"), 4, QStringLiteral("Sala"));
         addModule(store::DB_PROGETTO, QStringLiteral("52020B"), 5, 5, 2, QStringLiteral("Bagno"));
         // The source spells the same code but has six points at insertion number 1, so four rows
         // match and two are extra.
         addModule(f.src, QStringLiteral("51010B"), 1, 1, 6, QStringLiteral("Luce dell'ingresso"));
         addSettings(f.src, QStringLiteral("51010B"), 1, QStringLiteral("L'entrata"));
     },
     [](ProjectMerge& f) {
         // esito.moduli counts both modules rewritten in place and modules newly added.
         EXPECT_EQ(f.esito.moduli, 1);
         // Its four rows rewritten, two more added after the highest ID; its insertion number kept.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, n_ins, nick FROM nick WHERE codice = '51010B' ORDER BY ID")),
                   (QStringList{"1|4|Luce dell'ingresso 1", "2|4|Luce dell'ingresso 2", "3|4|Luce dell'ingresso 3",
                                "4|4|Luce dell'ingresso 4", "7|4|Luce dell'ingresso 5", "8|4|Luce dell'ingresso 6"}));
         // The settings row keeps the open project's ID 4 but takes the source's name. The
         // apostrophe in the name also tests the quoting.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT ID, nome FROM attive")), "4|L'entrata");
         // The other module of the open project is untouched: IDs 5 and 6, insertion number 5,
         // names unchanged.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT group_concat(ID || '=' || n_ins || '=' || nick, ' ') FROM nick WHERE codice = '52020B'")),
                   "5=5=Bagno 1 6=5=Bagno 2");
     }},
    {"OnlyModulesUpToInsertionNumber120AreMergedAndTheOthersNamed",
     [](ProjectMerge& f) {
         // These insertion numbers test the range: 3 and 120 lie inside it, 130 lies above it and
         // 0 below it.
         addModule(f.src, QStringLiteral("53030B"), 3, 1, 2, QStringLiteral("Tre"));
         addModule(f.src, QStringLiteral("54040B"), 130, 3, 2, QStringLiteral("Centotrenta"));
         addModule(f.src, QStringLiteral("55050B"), 120, 5, 2, QStringLiteral("Centoventi"));
         addModule(f.src, QStringLiteral("560611"), 0, 7, 2, QStringLiteral("Zero"));
     },
     [](ProjectMerge& f) {
         // The open project was empty, so these two are the only modules and are added rather than
         // rewritten.
         EXPECT_EQ(f.codes(), (QStringList{"53030B", "55050B"}));
         // Both left-out modules are named. 0 is listed before 130.
         EXPECT_EQ(f.esito.oltreIlLimite, (QStringList{"560611", "54040B"}));
         // New to the project: the next insertion numbers, in the source's order.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT DISTINCT codice, n_ins FROM nick ORDER BY n_ins")),
                   (QStringList{"53030B|1", "55050B|2"}));
     }},
    {"DeletedModulesAndGatewayChannelsAreNeverCopied",
     [](ProjectMerge& f) {
         // Three gateway channel rows of code FFFEFF, typed 'VGW', insertion number 1, points 1 to
         // 3.
         for (int c = 1; c <= 3; ++c)
             f.source(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, tipologia, nick) VALUES (?, 1, 'FFFEFF', ?, 'VGW', ?)"),
                         {c, QString::number(c), QStringLiteral("VGW %1").arg(c)});
         // A code ending in FF marks a deleted slot, both inside the range (2) and above it (131).
         addModule(f.src, QStringLiteral("5505FF"), 2, 10, 3, QStringLiteral("Cancellato"));
         addModule(f.src, QStringLiteral("5505FF"), 131, 20, 3, QStringLiteral("Cancellato"));
         addModule(f.src, QStringLiteral("56060B"), 3, 30, 2, QStringLiteral("Vivo"));
         // The deleted mark written in lower case (a file from another tool, a typed code).
         addModule(f.src, QStringLiteral("5707ff"), 4, 40, 2, QStringLiteral("Cancellato"));
         // Mixed case, above the range: it must be recognised as deleted before the range check
         // can name it.
         addModule(f.src, QStringLiteral("5808Ff"), 132, 50, 2, QStringLiteral("Cancellato"));
     },
     [](ProjectMerge& f) {
         // Only the live module arrives; neither the gateway channels nor any deleted code does.
         EXPECT_EQ(f.codes(), QStringList{"56060B"});
         // If the deleted code at 131 or 132 appeared here, the merge would report as incomplete.
         EXPECT_TRUE(f.esito.oltreIlLimite.isEmpty()) << "a deleted slot is no module left out";
         // completa() is true when no list of left-out items has entries, as in this case.
         EXPECT_TRUE(f.esito.completa());
     }},
    {"AModuleTheProjectHoldsInAnotherLetterCaseIsRewrittenNotAddedBesideIt",
     [](ProjectMerge& f) {
         // The open project holds the code in upper case at insertion number 4, with three points.
         addModule(store::DB_PROGETTO, QStringLiteral("5A0A0B"), 4, 1, 3, QStringLiteral("Vecchio"));
         addSettings(store::DB_PROGETTO, QStringLiteral("5A0A0B"), 4, QStringLiteral("Vecchio"));
         // A converted older file keeps the letter case its codes were typed in.
         addModule(f.src, QStringLiteral("5a0a0b"), 1, 1, 3, QStringLiteral("Nuovo"));
         addSettings(f.src, QStringLiteral("5a0a0b"), 1, QStringLiteral("Nuovo"));
     },
     [](ProjectMerge& f) {
         // One module merged, counted once.
         EXPECT_EQ(f.esito.moduli, 1);
         // The rows keep the open project's spelling and insertion number and take the source's
         // names. The FFFEFF filter leaves out any gateway channel rows.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT codice, n_ins, nick FROM nick WHERE codice <> 'FFFEFF' ORDER BY ID")),
                   (QStringList{"5A0A0B|4|Nuovo 1", "5A0A0B|4|Nuovo 2", "5A0A0B|4|Nuovo 3"}));
         // The settings row likewise keeps ID 4 and the upper-case Codice.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, Codice, nome FROM attive")), QStringList{"4|5A0A0B|Nuovo"});
     }},
    {"AModuleOnANumberAnotherLiveModuleHoldsIsLeftOutAndNamed",
     [](ProjectMerge& f) {
         // The module number is the first four characters of the code. 001411 holds number 0014 in
         // the open project.
         addModule(store::DB_PROGETTO, QStringLiteral("001411"), 4, 1, 2, QStringLiteral("Casa"));
         // The deleted 0020FF occupies number 0020 as a slot but holds it for no live module, so
         // 002015 can still take it.
         addModule(store::DB_PROGETTO, QStringLiteral("0020FF"), 5, 3, 2, QString());  // a deleted slot
         // Number 0014 is held by 001411, so 001414 is left out.
         addModule(f.src, QStringLiteral("001414"), 1, 1, 2, QStringLiteral("Altro"));
         addModule(f.src, QStringLiteral("002015"), 2, 3, 2, QStringLiteral("Libero"));
         // A damaged source with two modules on one number: the first one merged keeps it.
         addModule(f.src, QStringLiteral("003011"), 3, 5, 2, QStringLiteral("Primo"));
         addModule(f.src, QStringLiteral("003015"), 4, 7, 2, QStringLiteral("Secondo"));
     },
     [](ProjectMerge& f) {
         // 0020FF stays in the open project beside 002015. The merge adds the source's module but
         // leaves the deleted slot where it is.
         EXPECT_EQ(f.codes(), (QStringList{"001411", "002015", "0020FF", "003011"}));
         // Only 002015 and 003011 count as merged.
         EXPECT_EQ(f.esito.moduli, 2);
         // Both refusals are listed in source order.
         EXPECT_EQ(f.esito.numeroInUso, (QStringList{"001414", "003015"}));
         // Any module named as refused makes the merge incomplete.
         EXPECT_FALSE(f.esito.completa());
         EXPECT_TRUE(f.dialogs.messages().isEmpty()) << "named in the closing message only";
     }},
    // The other project's gateway 00704E: lamp "Lampada" on channel 11 (output 3 of its type-69
    // dimmer 0A1269, left out: the open project's 0A1205 holds number 0A12), "Scala" on channel 2
    // (output 2 of its type-68 dimmer 0B1168, merged), "Spenta" on none. A lamp kept on channel 11
    // would light with the next type-69 dimmer entered.
    {"ALampOnAChannelNoModuleDrivesAfterTheMergeFollowsNone",
     [](ProjectMerge& f) {
         // Open project 0A1205 holds number 0A12, so the source's 0A1269 will be refused.
         addModule(store::DB_PROGETTO, QStringLiteral("0A1205"), 1, 1, 16, QStringLiteral("Villa"));
         // Both dimmers take 16 rows each; 0B1168 starts at ID 17 so the rows do not overlap.
         addModule(f.src, QStringLiteral("0A1269"), 1, 1, 16, QStringLiteral("Dimmer"));
         addModule(f.src, QStringLiteral("0B1168"), 2, 17, 16, QStringLiteral("Dimmer"));
         // The gateway's DALI rows carry the channel each lamp follows in Spec. The gateway itself
         // is inserted directly, at insertion number 3.
         f.source(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, Spec) VALUES "
                                 "(33, 3, '00704E', '1', '1', 'DALI', 'Lampada', '11'), (34, 3, '00704E', '2', '2', 'DALI', 'Scala', '2'), "
                                 "(35, 3, '00704E', '3', '3', 'DALI', 'Spenta', '')"));
     },
     [](ProjectMerge& f) {
         // The gateway merges as a module in its own right, beside the open project's dimmer and
         // the merged 0B1168.
         EXPECT_EQ(f.codes(), (QStringList{"00704E", "0A1205", "0B1168"}));
         EXPECT_EQ(f.esito.numeroInUso, QStringList{"0A1269"});
         // Lampada's channel 11 is cleared because its dimmer did not arrive. Scala keeps channel
         // 2, whose dimmer was merged. Spenta's empty Spec stays empty.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo, nick, Spec FROM nick WHERE codice = '00704E' ORDER BY ID")),
                   (QStringList{"1|Lampada|", "2|Scala|2", "3|Spenta|"}));
         // Counts only the lamp whose channel was cleared; the lamp that had no channel is not
         // counted.
         EXPECT_EQ(f.esito.lampadeScollegate, 1);
         // A cleared lamp makes the merge incomplete even though the gateway itself was merged.
         EXPECT_FALSE(f.esito.completa());
     }},
    {"CellEdItemsReachTheProjectWithTheirStoredValue",
     [](ProjectMerge& f) {
         // Nine modules of different types (the code's last two characters), each with its own
         // SET2 value.
         const struct {
             const char* code;
             const char* set2;
         } moduli[] = {{"610105", "128ED"}, {"61020B", "129ED"}, {"610311", "200ED"}, {"610414", "255ED"}, {"610515", "140ED"},
                       {"610616", "131ED"}, {"610717", "250ED"}, {"610812", "200ED"}, {"610905", "200A1"}};
         // n gives both the insertion number (1 to 9) and a first row ID ten apart, so the
         // single-point modules never share a row ID.
         int n = 0;
         for (const auto& m : moduli) {
             ++n;
             addModule(f.src, QString::fromLatin1(m.code), n, n * 10, 1, QStringLiteral("M"));
             addSettings(f.src, QString::fromLatin1(m.code), n, QStringLiteral("M"), QString::fromLatin1(m.set2));
         }
     },
     [](ProjectMerge& f) {
         // SET2 reaches attive exactly as stored for every type, including a value not ending in
         // "ED".
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT Codice, SET2 FROM attive ORDER BY Codice")),
                   (QStringList{"610105|128ED", "61020B|129ED", "610311|200ED", "610414|255ED", "610515|140ED", "610616|131ED",
                                "610717|250ED", "610812|200ED", "610905|200A1"}));
     }},
    {"MergedModulesAreMarkedForProgrammingWithoutCloneLockOrSet7",
     [](ProjectMerge& f) {
         // 62010B exists in the open project; 62020B is new. The check covers both the rewrite
         // path and the add path.
         addModule(store::DB_PROGETTO, QStringLiteral("62010B"), 1, 1, 2, QStringLiteral("Vecchio"));
         addSettings(store::DB_PROGETTO, QStringLiteral("62010B"), 1, QStringLiteral("Vecchio"));
         for (const char* code : {"62010B", "62020B"}) {
             // The code's fourth character as a digit: "62010B"[3] is '1' and "62020B"[3] is '2'.
             // n gives insertion numbers 1 and 2 and first row IDs 10 and 20.
             const int n = code[3] - '0';
             addModule(f.src, QString::fromLatin1(code), n, n * 10, 2, QStringLiteral("Nuovo"));
             addSettings(f.src, QString::fromLatin1(code), n, QStringLiteral("Nuovo"));
         }
     },
     [](ProjectMerge& f) {
         // Both rows come out identical: Modificato 'Pg', and SET7 and MODO4 empty. The old module
         // gains no state the new one lacks.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT Codice, Modificato, SET1, SET7, SET8, MODO4, nome FROM attive ORDER BY Codice")),
                   (QStringList{"62010B|Pg|  1A0||  8A7||Nuovo", "62020B|Pg|  1A0||  8A7||Nuovo"}));
     }},
    {"WizardObjectsArriveNumberedPastTheProjectsHighest",
     [](ProjectMerge& f) {
         // The open project's highest object ID is 7, with gaps at 2, 3, 5 and 6 that the merge
         // must not fill.
         for (int id : {1, 4, 7})
             f.target(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (?, 'Qui', '', '52020B', '9', 'SCENARI')"), {id});
         // The live object's host module comes with it, its points 13 to 16 free.
         addModule(f.src, QStringLiteral("51010B"), 1, 1, 16, QStringLiteral("Sala"));
         // Blanks the names of the host points 13 to 16 in the source, so Scena dell'alba can take
         // its point 13 (ris2 5) in the open project.
         f.source(QStringLiteral("UPDATE nick SET nick = '' WHERE CAST(campo AS INTEGER) >= 13"));
         // The doubled quote is SQL escaping: the stored name is "Scena dell'alba". Via has stato
         // 'K'.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES "
                                    "(1, 'Scena dell''alba', '', '51010B', '5', 'SCENARI'), (2, 'Via', 'K', '51010B', '11', 'PERCORSI')"));
     },
     [](ProjectMerge& f) {
         // Both source objects are counted, including Via with stato 'K'.
         EXPECT_EQ(f.esito.oggettiWizard, 2);
         EXPECT_TRUE(f.esito.completa());
         // The objects are numbered 8 and 9, following on from 7. Every other column is copied as
         // the source had it, including Via's ris2 11.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, stato, allocato, ris2, ris3 FROM wizz WHERE ID > 7 ORDER BY ID")),
                   (QStringList{"8|Scena dell'alba||51010B|5|SCENARI", "9|Via|K|51010B|11|PERCORSI"}));
         // Three existing plus two merged objects; none replaced.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM wizz")), "5");
     }},
    {"AnEmptySourceWizzTableCopiesNothing",
     [](ProjectMerge& f) { f.target(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (3, 'Qui')")); },
     [](ProjectMerge& f) {
         EXPECT_EQ(f.esito.oggettiWizard, 0);
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome FROM wizz")), QStringList{"3|Qui"});
     }},
    {"ASourceNeverOpenedSinceItsCreationHasNoWizardObjects",
     [](ProjectMerge& f) {
         // The source has no wizz table at all. The merge must treat this as having no objects
         // rather than failing.
         f.source(QStringLiteral("DROP TABLE wizz"));
         // A settings column missing in the source must read as empty in the open project.
         f.source(QStringLiteral("ALTER TABLE attive DROP COLUMN MODO5"));  // and a column it never got reads as empty
         addModule(f.src, QStringLiteral("63010B"), 1, 1, 1, QStringLiteral("Solo"));
         // The settings row sets only ID, Codice and nome, so MODO2 is empty as well.
         f.source(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (1, '63010B', 'Solo')"));
     },
     [](ProjectMerge& f) {
         EXPECT_EQ(f.esito.oggettiWizard, 0);
         // The open project's wizz table exists and stays empty.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM wizz")), "0");
         // Both the missing MODO5 and the unset MODO2 arrive as empty texts.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT nome, MODO5, MODO2 FROM attive")), "Solo||");
     }},
    // The source's marks (every point marked "Alba", 4) name its own numbering: only the point the
    // copied object holds carries marks, the object's in the open project.
    {"MergedPointsCarryOnlyTheMarksOfTheObjectCopiedOnThemAndNoLinkIsMerged",
     [](ProjectMerge& f) {
         // Sixteen points of a new module, 64010B. The source's link and object are added on top.
         addModule(f.src, QStringLiteral("64010B"), 1, 1, 16, QStringLiteral("Segnato"));
         // A link with num_wizard '4', which the object merge must not carry over.
         f.source(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, num_wizard) VALUES "
                                    "(1, '64010B/3', '64010B/21', '4')"));
         // The open project has no objects, so object 4 keeps its ID; ris2 '5' places it on point
         // 13.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, allocato, ris2) VALUES (4, 'Alba', '64010B', '5')"));
     },
     [](ProjectMerge& f) {
         // Of the 16 merged rows, exactly one carries an object name and one an object ID.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*), count(nullif(nome_wizard, '')), count(nullif(num_wizard, '')) FROM nick")),
                   "16|1|1");
         // Point 13 alone is marked, with the object's name and its ID in the open project (4).
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE num_wizard <> ''")), "13|Alba|Alba|4");
         // Links are read by UNISCI_ASSOCIAZIONI, not by this merge, so the open project still has
         // none.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM associazioni")), "0");
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz")), "4|Alba|64010B|5");
     }},
    // Relay module 00B111 in both projects: the open project's scenario Notte on point 13, the
    // other's Sera on 13, Alba on 14 and the deleted Via. Notte keeps its point; Alba keeps its
    // own, free here; Sera takes the first free one.
    {"TheOpenProjectsObjectsKeepTheirPointsAndTheOthersTakeFreeOnes",
     [](ProjectMerge& f) {
         // Notte (ID 1) on 00B111 point 13 in the open project.
         ospiti(f, QStringLiteral("Notte"));
         // A link of the open project that refers to object 1. It must still find Notte after the
         // merge.
         f.target(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, num_wizard) VALUES (1, '00B111/2', '00B111/21', '1')"));
         // The source's 00B111 at insertion number 1, with point names "Fonte N".
         addModule(f.src, QStringLiteral("00B111"), 1, 1, 16, QStringLiteral("Fonte"));
         f.source(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE CAST(campo AS INTEGER) >= 13"));
         // Sera (ris2 5, point 13), Alba (ris2 6, point 14) and Via, stato 'K', ris2 7.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Sera', '', '00B111', '5', 'SCENARI'), "
                                 "(2, 'Alba', '', '00B111', '6', 'SCENARI'), (3, 'Via', 'K', '00B111', '7', 'PERCORSI')"));
         // The source marks Sera on 13, the point Notte holds in the open project.
         f.source(QStringLiteral("UPDATE nick SET nick = 'Sera', nome_wizard = 'Sera', num_wizard = '1' WHERE campo = '13'"));
         // Alba's own point 14 is free in the open project.
         f.source(QStringLiteral("UPDATE nick SET nick = 'Alba', nome_wizard = 'Alba', num_wizard = '2' WHERE campo = '14'"));
     },
     [](ProjectMerge& f) {
         // All three objects are counted, Via included.
         EXPECT_EQ(f.esito.oggettiWizard, 3);
         EXPECT_TRUE(f.esito.completa());
         // New IDs follow Notte in source order: Sera 2, Alba 3, Via 4. Sera gets ris2 7 (point
         // 15) because Alba is placed on 14 first. Via keeps ris2 7 but no point.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, stato, allocato, ris2 FROM wizz ORDER BY ID")),
                   (QStringList{"1|Notte||00B111|5", "2|Sera||00B111|7", "3|Alba||00B111|6", "4|Via|K|00B111|7"}));
         // Point 12 hosts nothing and takes the source's name. Point 16 stays blank because no
         // object was placed there.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE CAST(campo AS INTEGER) >= 12 "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"12|Fonte 12||", "13|Notte|Notte|1", "14|Alba|Alba|3", "15|Sera|Sera|2", "16|||"}));
         // Three marked points: Notte, Alba and Sera. Via marks none.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM nick WHERE num_wizard <> '' OR nome_wizard <> ''")), "3");
         // The open project's link stays as it was, and its object ID 1 still names Notte.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT identificativoTX || '>' || identificativoRX || ' ' || num_wizard FROM associazioni")),
                   QStringList{"00B111/21>00B111/2 1"});
     }},
    // The last host point too: Luna keeps 16, free here, before Sera (whose 13 Notte holds) takes
    // the first free one.
    {"AnObjectKeepsItsOwnPointSixteenWhenFree",
     [](ProjectMerge& f) {
         // Notte holds 13, as in the previous case.
         ospiti(f, QStringLiteral("Notte"));
         addModule(f.src, QStringLiteral("00B111"), 1, 1, 16, QStringLiteral("Fonte"));
         f.source(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE CAST(campo AS INTEGER) >= 13"));
         // Luna (ris2 8, point 16) comes first in source order; Sera (ris2 5) second.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Luna', '', '00B111', '8', 'SCENARI'), "
                                 "(2, 'Sera', '', '00B111', '5', 'SCENARI')"));
         // Luna is marked on the last host point, 16.
         f.source(QStringLiteral("UPDATE nick SET nick = 'Luna', nome_wizard = 'Luna', num_wizard = '1' WHERE campo = '16'"));
         // Sera is marked on 13, which Notte holds in the open project.
         f.source(QStringLiteral("UPDATE nick SET nick = 'Sera', nome_wizard = 'Sera', num_wizard = '2' WHERE campo = '13'"));
     },
     [](ProjectMerge& f) {
         // Both objects are placed, so the merge is complete.
         EXPECT_EQ(f.esito.oggettiWizard, 2);
         EXPECT_TRUE(f.esito.completa());
         // Luna keeps ris2 8. Sera gets ris2 6, so 14 was the first free host point.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz ORDER BY ID")),
                   (QStringList{"1|Notte|00B111|5", "2|Luna|00B111|8", "3|Sera|00B111|6"}));
         // 15 stays blank, and 16 carries Luna with her new ID 2.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE CAST(campo AS INTEGER) >= 13 "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"13|Notte|Notte|1", "14|Sera|Sera|3", "15|||", "16|Luna|Luna|2"}));
     }},
    // Villa's point 14 is named "Extra" and a key is linked to it; its point 15 is unnamed, but a
    // link is sent from its event. The other project names neither: each keeps what Villa gives it,
    // and Sera, whose point Notte holds, takes 16, the one point nothing reaches.
    {"APointTheOpenProjectsLinksReachKeepsItsNameAndHostsNoObject",
     [](ProjectMerge& f) {
         // Notte on 13, as in the cases above.
         ospiti(f, QStringLiteral("Notte"));
         // Point 14 of the open project gets a name the source does not have.
         f.target(QStringLiteral("UPDATE nick SET nick = 'Extra' WHERE campo = '14'"));
         // Link 1 refers to Notte. Links 2 and 3 reach Villa's points 14 and 15 from the other
         // side.
         f.target(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, num_wizard) VALUES "
                                 "(1, '00B111/2', '00B111/21', '1'), (2, '00B111/6', '00C211/1', ''), (3, '00C211/9', '00B111/23', '')"));
         // The source names its points "Fonte N", but the CAST update below blanks 13 to 16.
         addModule(f.src, QStringLiteral("00B111"), 1, 1, 16, QStringLiteral("Fonte"));
         f.source(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE CAST(campo AS INTEGER) >= 13"));
         // Sera, ris2 5, marked on 13 below.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Sera', '', '00B111', '5', 'SCENARI')"));
         f.source(QStringLiteral("UPDATE nick SET nick = 'Sera', nome_wizard = 'Sera', num_wizard = '1' WHERE campo = '13'"));
     },
     [](ProjectMerge& f) {
         // Sera is placed, so nothing is left out.
         EXPECT_TRUE(f.esito.completa());
         // Sera gets ris2 8: point 16, the one host point that no link reaches and no object
         // holds.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz ORDER BY ID")),
                   (QStringList{"1|Notte|00B111|5", "2|Sera|00B111|8"}));
         // 14 keeps "Extra" and 15 stays blank as Villa has it. Neither carries an object mark.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE CAST(campo AS INTEGER) >= 13 "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"13|Notte|Notte|1", "14|Extra||", "15|||", "16|Sera|Sera|2"}));
         // The object merge adds or removes no link.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM associazioni")), "3");
     }},
    // Every point the open project's links reach keeps the open project's name: an input through
    // any of its events, an output receiving, a host point through its virtual input. The others
    // take the other project's names.
    {"ThePointsTheOpenProjectsLinksReachKeepTheirNames",
     [](ProjectMerge& f) {
         // The open project's 00B111 at insertion number 4, 16 points named "Villa N".
         addModule(store::DB_PROGETTO, QStringLiteral("00B111"), 4, 1, 16, QStringLiteral("Villa"));
         // Link 4 spells the module in lower case and still counts. Link 5 joins two points of
         // 00C211 and reaches no 00B111 point.
         f.target(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, num_wizard) VALUES "
                                 "(1, '00C211/1', '00B111/58', ''), (2, '00B111/3', '00C211/1', ''), (3, '00C211/2', '00B111/22', ''), "
                                 "(4, '00C211/3', '00b111/4', ''), (5, '00C211/4', '00C211/6', '')"));
         // Without objects, every point the links do not reach takes the source's "Fonte N".
         addModule(f.src, QStringLiteral("00B111"), 1, 1, 16, QStringLiteral("Fonte"));
     },
     [](ProjectMerge& f) {
         // These points keep Villa's names. How a link number maps to a point comes from the link
         // code, not from this test.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo FROM nick WHERE codice = '00B111' AND nick = 'Villa ' || campo "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"2", "4", "11", "14"}));
         // 16 points minus the 4 kept gives 12 taking Fonte's names.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '00B111' AND nick = 'Fonte ' || campo")), "12");
         // No object is on either side, so no point carries a wizard mark.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM nick WHERE nome_wizard <> '' OR num_wizard <> ''")), "0");
     }},
    // Villa's module 00A175 (spelt in small letters in the other project) with links to points of
    // every kind: a climate function on calculation point 43 (reading and setting rows received,
    // its valve driven from its event), a scenario row to virtual input 33, flag 17 received and
    // flag 18's event, input 8's fourth tap, host point 16's virtual input, and logic group 1's
    // event. Each keeps Villa's name, as the installer linked it; the others take Fonte's.
    {"ThePointsOfEveryKindTheOpenProjectsLinksReachKeepTheirNames",
     [](ProjectMerge& f) {
         // A 50-point module, 00A175, at insertion number 4, with logic group 1 named "Notte".
         addModule(store::DB_PROGETTO, QStringLiteral("00A175"), 4, 1, 50, QStringLiteral("Villa"));
         addLogic(store::DB_PROGETTO, QStringLiteral("00A175"), 4, QStringLiteral("1"), QStringLiteral("Notte"));
         // Links 1 and 2 are the function's reading and setting rows. The others reach the
         // module's remaining points; link 8 spells the code in lower case.
         f.target(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_, giorno, num_wizard) VALUES "
                                 "(1, '00A175/35', '00B152/1', '01000000U', '006', ''), (2, '00A175/35', '00B152/2', '01000000R', '003', ''), "
                                 "(3, '00C111/1', '00A175/159', '', '', ''), (4, '00A175/25', '00B111/21', '', '', '3'), "
                                 "(5, '00A175/9', '00C111/1', '', '', ''), (6, '00C111/2', '00A175/134', '', '', ''), "
                                 "(7, '00C111/3', '00A175/80', '', '', ''), (8, '00C111/4', '00a175/24', '', '', ''), "
                                 "(9, '00C111/5', '00A175/26', '', '', '')"));
         // The source spells the code in lower case; it must still match the open project's
         // module.
         addModule(f.src, QStringLiteral("00a175"), 1, 1, 50, QStringLiteral("Fonte"));
         // The source's group 1 is named "Giorno"; the check below shows the open project's name
         // stays.
         addLogic(f.src, QStringLiteral("00a175"), 1, QStringLiteral("1"), QStringLiteral("Giorno"));
     },
     [](ProjectMerge& f) {
         // The lower-case source module is rewritten in place as one module.
         EXPECT_EQ(f.esito.moduli, 1);
         // Six points kept: 8, 16, 17, 18, 33 and 43. Together they cover every kind named in the
         // comment above.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo FROM nick WHERE codice = '00A175' AND nick = 'Villa ' || campo "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"8", "16", "17", "18", "33", "43"}));
         // 50 points minus the 6 kept gives 44 with Fonte's names.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '00A175' AND nick = 'Fonte ' || campo")), "44");
         // Logic group 1 keeps the open project's name, Notte, not the source's Giorno.
         EXPECT_EQ(f.targetOne(QStringLiteral("SELECT NOME1 FROM logiche_HW WHERE Codice = '00A175'")), "Notte");
     }},
    // No point left for Sera on the module (the other project names 14 to 16), none for an object
    // whose module neither project has, nor for one whose row names no host: each left out, named.
    {"AnObjectThatFindsNoFreePointIsLeftOutAndNamed",
     [](ProjectMerge& f) {
         // Notte holds 13 in the open project.
         ospiti(f, QStringLiteral("Notte"));
         // The source's points 13 to 16 keep their "Fonte N" names, because only the wizard marks
         // are cleared below.
         addModule(f.src, QStringLiteral("00B111"), 1, 1, 16, QStringLiteral("Fonte"));
         // Clears every wizard mark in the source but leaves the names, so 14 to 16 stay named and
         // are not free.
         f.source(QStringLiteral("UPDATE nick SET nome_wizard = '', num_wizard = ''"));
         // Alba's host 00C211 is in neither project; Via's row names no host.
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Sera', '', '00B111', '5', 'SCENARI'), "
                                 "(2, 'Alba', '', '00C211', '5', 'SCENARI'), (3, 'Via', '', '', '', 'PERCORSI')"));
     },
     [](ProjectMerge& f) {
         // Each left-out object is named in source order, with its host code in brackets when its
         // row names one.
         EXPECT_EQ(f.esito.oggettiNonCollocati, (QStringList{"Sera (00B111)", "Alba (00C211)", "Via"}));
         // None of the three is placed, so the count is 0.
         EXPECT_EQ(f.esito.oggettiWizard, 0);
         EXPECT_FALSE(f.esito.completa());
         // Only Notte remains; no row is added for an object that was left out.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz")), QStringList{"1|Notte|00B111|5"});
         // 14 to 16 take the source's names; no mark is set.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE CAST(campo AS INTEGER) >= 13 "
                                               "ORDER BY CAST(campo AS INTEGER)")),
                   (QStringList{"13|Notte|Notte|1", "14|Fonte 14||", "15|Fonte 15||", "16|Fonte 16||"}));
     }},
    {"AnObjectOnAModuleTheOpenProjectSpellsOtherwiseTakesItsPointThere",
     [](ProjectMerge& f) {
         // The open project spells the code in upper case, with 16 points.
         addModule(store::DB_PROGETTO, QStringLiteral("5A0A0B"), 4, 1, 16, QStringLiteral("Vecchio"));
         addModule(f.src, QStringLiteral("5a0a0b"), 1, 1, 16, QStringLiteral("Nuovo"));
         f.source(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE CAST(campo AS INTEGER) >= 13"));
         // The object's row names the host in the source's lower-case spelling, with ris2 6 (point
         // 14).
         f.source(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (1, 'Sera', '', '5a0a0b', '6', 'SCENARI')"));
         // Sera is marked on 14, which is free in the open project.
         f.source(QStringLiteral("UPDATE nick SET nick = 'Sera', nome_wizard = 'Sera', num_wizard = '1' WHERE campo = '14'"));
     },
     [](ProjectMerge& f) {
         EXPECT_TRUE(f.esito.completa());
         // allocato takes the open project's spelling of the host. ris2 6 is kept, because point
         // 14 was free.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT ID, nome, allocato, ris2 FROM wizz")), QStringList{"1|Sera|5A0A0B|6"});
         // Exactly one marked point: 14, under the upper-case code.
         EXPECT_EQ(f.targetRows(QStringLiteral("SELECT codice, campo, nick, nome_wizard, num_wizard FROM nick WHERE num_wizard <> ''")),
                   QStringList{"5A0A0B|14|Sera|Sera|1"});
     }},
};

TEST_P(MergeCases, OpenProjectAfterTheMerge) {
    // The order prepara, merge, verifica is needed: merge() closes src, so every source write must
    // happen before it.
    const Caso& caso = GetParam();
    caso.prepara(*this);
    merge();
    caso.verifica(*this);
}

// The generator returns each case's name; gtest rejects duplicate names or names with characters
// other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casi, MergeCases, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.name); });

TEST_F(ProjectMerge, EachModuleTakesItsOwnSettingsAndLogicGroupsNotThoseLoadedBefore) {
    // A module of the open project with groups, a mode and masks of its own is loaded first.
    addModule(store::DB_PROGETTO, QStringLiteral("70010B"), 1, 1, 2, QStringLiteral("Caricato"));
    // Arguments after the name: SET2, MODO2 and MODO5, as the expected attive rows below show.
    addSettings(store::DB_PROGETTO, QStringLiteral("70010B"), 1, QStringLiteral("Caricato"), QStringLiteral("  2A1"),
                QStringLiteral("111111111111"), QStringLiteral("T5"));
    // The loaded module's groups and group name, Scale.
    addLogic(store::DB_PROGETTO, QStringLiteral("70010B"), 1, QStringLiteral("000000001100"), QStringLiteral("Scale"));
    // Loads 70010B into the module globals, so that ESITO_MODULO and MODO5_MODULO hold its values
    // before the merge.
    LEGGI_MODULO(QStringLiteral("70010B"));
    // The load succeeded and the globals now hold 70010B's state, which the merge must not carry
    // into other modules.
    ASSERT_EQ(ESITO_MODULO, "MODULO_ESISTENTE");
    ASSERT_EQ(MODO5_MODULO, "T5");

    // Source: one module with its own groups, then one without groups, then one without a settings row.
    addModule(src, QStringLiteral("71010B"), 1, 1, 2, QStringLiteral("Con gruppi"));
    // 71010B has its own MODO2, MODO5 'S1' and logic groups.
    addSettings(src, QStringLiteral("71010B"), 1, QStringLiteral("Con gruppi"), QStringLiteral("  2A1"), QStringLiteral("000000000011"),
                QStringLiteral("S1"));
    addLogic(src, QStringLiteral("71010B"), 1, QStringLiteral("000000000011"), QStringLiteral("Notte"));
    // 72010B has settings but no logic group, and an empty MODO5.
    addModule(src, QStringLiteral("72010B"), 2, 3, 2, QStringLiteral("Senza gruppi"));
    addSettings(src, QStringLiteral("72010B"), 2, QStringLiteral("Senza gruppi"), QStringLiteral("  9A1"), QStringLiteral("000000000000"),
                QString());
    // 73010B has point rows but no settings row.
    addModule(src, QStringLiteral("73010B"), 3, 5, 2, QStringLiteral("Senza impostazioni"));
    // merge() runs with 70010B's state still loaded in the globals.
    merge();

    EXPECT_EQ(esito.moduli, 3) << "modules new to the project are added, not refused";
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // 72010B's MODO5 stays empty rather than inheriting T5 or S1. 73010B's attive row exists with
    // every column empty.
    EXPECT_EQ(targetRows(QStringLiteral("SELECT Codice, SET1, SET2, MODO2, SIC, MODO5, nome FROM attive ORDER BY Codice")),
              (QStringList{"70010B|  1A0|  2A1|111111111111|S|T5|Caricato", "71010B|  1A0|  2A1|000000000011|S|S1|Con gruppi",
                           "72010B|  1A0|  9A1|000000000000|S||Senza gruppi", "73010B||||||"}));
    // Only modules with groups have a logic row. 72010B gains none from the two loaded before it.
    EXPECT_EQ(targetRows(QStringLiteral("SELECT Codice, GRUPPI1, NOME1, NOME2 FROM logiche_HW ORDER BY Codice")),
              (QStringList{"70010B|000000001100|Scale|", "71010B|000000000011|Notte|"}));
    // Every point column as the source had it.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT codice, campo, numero_filo, tipologia, Ing, Usc, Spec, Proj, Ris, _and, reciproci, "
                                       "S1, S2, S3, S4, S5, S6, nick, testo FROM nick WHERE codice = '72010B' AND campo = '2'")),
              "72010B|2|2|INPUT|P|U|S|P|N|A1|R1| 11C0| 12C1| 13C2| 14C3| 15C4| 16C5|Senza gruppi 2|t2");
}

TEST_F(ProjectMerge, AModuleWithMorePointRowsThanAnyTypeIsLeftOutAndNamed) {
    // 256 point rows, IDs 1 to 256.
    addModule(src, QStringLiteral("80010B"), 1, 1, 256, QStringLiteral("Rotto"));
    // 255 rows starting at ID 300, so they do not overlap the first module's rows.
    addModule(src, QStringLiteral("80020B"), 2, 300, 255, QStringLiteral("Pieno"));
    merge();
    // Only the 256-row module is refused; 255 rows are accepted.
    EXPECT_EQ(esito.troppiPunti, QStringList{"80010B"});
    EXPECT_FALSE(esito.completa());
    // The refused module adds no row at all; the other arrives with all 255.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT codice, count(*) FROM nick GROUP BY codice")), "80020B|255");
}

TEST_F(ProjectMerge, AStoreFailureMidwayLeavesTheOpenProjectAsItWas) {
    // An existing module with a settings row that the merge would rewrite.
    addModule(store::DB_PROGETTO, QStringLiteral("91010B"), 1, 1, 3, QStringLiteral("Esistente"));
    addSettings(store::DB_PROGETTO, QStringLiteral("91010B"), 1, QStringLiteral("Esistente"));
    // An object of the open project; the final count checks it survives.
    target(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (1, 'Qui')"));
    for (int n = 1; n <= 12; ++n) {
        // Builds "90010B" to "90120B". n=10 gives "90100B", the module the trigger refuses.
        const QString code = QStringLiteral("90%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("0B");
        // First IDs n*20 with 16 points each, so n=12 reaches 255 and stays below 500.
        addModule(src, code, n, n * 20, 16, QStringLiteral("Modulo %1").arg(n));
        addSettings(src, code, n, QStringLiteral("Modulo %1").arg(n));
    }
    // Insertion number 13 and row IDs from 500.
    addModule(src, QStringLiteral("91010B"), 13, 500, 4, QStringLiteral("Rifatto"));  // rewritten before the failure
    // A source object that a completed merge would add.
    source(QStringLiteral("INSERT INTO wizz (ID, nome, allocato, ris2) VALUES (1, 'Via', '90010B', '5')"));
    // The store refuses the tenth module's points, as a full disk or a locked file would refuse a write.
    target(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON nick WHEN NEW.codice = '90100B' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    // Snapshots of both files before the merge: table contents and raw bytes.
    const auto before = mergetest::tablesOf(targetFile);
    const QByteArray bytes = testsupport::fileBytes(targetFile);
    const QByteArray sourceBytes = testsupport::fileBytes(sourceFile);

    // Opens the source as merge() does, but inline, so that the throw can be caught here.
    src.Close();
    ASSERT_EQ(APRI_PROGETTO_DA_UNIRE(sourceFile, sorgente), QString());
    try {
        UNISCI_NICK_E_WIZZ(sorgente);
        // Reached only if the merge returned instead of throwing.
        FAIL() << "the failure was not reported";
    } catch (const platform::DbError& e) {
        // The error text carries the trigger's message.
        EXPECT_TRUE(e.text().contains(QLatin1String("disco pieno"))) << e.text().toStdString();
    }
    // No table of the open project shows any of the nine modules written before the tenth failed.
    EXPECT_EQ(mergetest::tablesOf(targetFile), before);
    // The raw bytes must match as well, not only the table contents.
    EXPECT_EQ(testsupport::fileBytes(targetFile), bytes);
    // The source is only read, even on failure.
    EXPECT_EQ(testsupport::fileBytes(sourceFile), sourceBytes);
    // The project takes writes again afterwards.
    target(QStringLiteral("DROP TRIGGER guasto"));
    // The same sorgente connection is reused. The retry must not depend on a fresh open.
    esito = UNISCI_NICK_E_WIZZ(sorgente);
    // Twelve new modules plus the rewritten 91010B.
    EXPECT_EQ(esito.moduli, 13);
    // The existing object plus Via.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT count(*) FROM wizz")), "2");
}

TEST_F(ProjectMerge, OnlyAProjectDatabaseOtherThanTheOpenOneIsOpenedAndOnlyForReading) {
    // Every test file is written next to the source project.
    const QString folder = QFileInfo(sourceFile).absolutePath();
    // Writes bytes to a file in that folder and returns its path. If the open fails, the file is
    // not written.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    };
    // A database without the module tables.
    const QString other = folder + QStringLiteral("/altro.KRJ");
    {
        // A database file with only a nick table and no attive.
        platform::Database db;
        db.CreateDatabase(other);
        db.Execute(QStringLiteral("CREATE TABLE nick (ID integer)"));
    }
    QByteArray damaged = testsupport::fileBytes(sourceFile);
    // The first 16 bytes of an SQLite file are its header string; overwriting them makes the copy
    // unreadable as a database.
    damaged.replace(0, 16, QByteArray(16, 'x'));
    const QString link = folder + QStringLiteral("/collegamento.KRJ");
    // A link to the open project. Opening it must be recognised as opening the same project.
    ASSERT_TRUE(QFile::link(targetFile, link));

    const struct {
        const char* name;
        QString path;
        // 0 means the open must succeed; otherwise, the EXTRA_ text the message starts with.
        int testo;  // 0: opened
    } casi[] = {
        {"project", sourceFile, 0},
        {"missing", folder + QStringLiteral("/manca.KRJ"), EXTRA_FILE_MANCANTE},
        {"open project", targetFile, EXTRA_UNIONE_STESSO_PROGETTO},
        {"open project through a link", link, EXTRA_UNIONE_STESSO_PROGETTO},
        {"older format", file(QStringLiteral("vecchio.mdb"), QByteArray("Standard Jet DB") + QByteArray(2000, '\0')), EXTRA_NON_PROGETTO},
        {"damaged", file(QStringLiteral("rotto.KRJ"), damaged), EXTRA_NON_PROGETTO},
        {"without attive", other, EXTRA_NON_PROGETTO},
    };
    // Closes the fixture's source connection, so the "project" case can open the file.
    src.Close();
    // Snapshot taken before any case opens or touches the open project's file.
    const QByteArray targetBytes = testsupport::fileBytes(targetFile);
    for (const auto& c : casi) {
        // Labels any failure with the case's name.
        SCOPED_TRACE(c.name);
        platform::Database db;
        const QString detto = APRI_PROGETTO_DA_UNIRE(c.path, db);
        if (c.testo == 0) {
            EXPECT_EQ(detto, QString());
            EXPECT_TRUE(db.isOpen());
            // The project is opened read-only: any write through this connection must throw.
            EXPECT_THROW(db.Execute(QStringLiteral("DELETE FROM nick")), platform::DbError);
        } else {
            // The refusal names its reason and the file, in native path separators.
            EXPECT_TRUE(detto.startsWith(TESTO_EXTRA(c.testo))) << detto.toStdString();
            EXPECT_TRUE(detto.contains(QDir::toNativeSeparators(c.path)));
            // After a refusal the connection is left closed.
            EXPECT_FALSE(db.isOpen());
        }
    }
    // No case, including opening the open project directly or through the link, changes its bytes.
    EXPECT_EQ(testsupport::fileBytes(targetFile), targetBytes);
}

TEST_F(ProjectMerge, TheLinkReaderAppendsEverySourceLinkAfterTheLastWithItsColumnsUnchanged) {
    // The open project's links take IDs 1, 2 and 9, so the highest is 9.
    for (int id : {1, 2, 9}) target(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (?, '0001A1/9', '0002A1/1')"), {id});
    QStringList columns;
    // The link reader's column list. The 39 values and 39 placeholders below must match its
    // length, or the insert fails.
    for (const char* c : links::COLONNE_RIGA_MERGE) columns << QString::fromLatin1(c);
    QStringList expected;
    for (int r = 1; r <= 3; ++r) {
        QStringList values;
        // Each value holds a quote, to check that the reader binds values rather than splicing
        // them into SQL.
        for (int k = 1; k <= 39; ++k) values << QStringLiteral("v%1'%2").arg(r).arg(k);
        // Index 1 and index 3 are overwritten with point identifiers, since the reader reads those
        // two columns as points.
        values[1] = QStringLiteral("00%1B0B/9").arg(r);  // receiving point
        values[3] = QStringLiteral("00%1C0B/1").arg(r);  // commanding point
        QStringList holes;
        for (int k = 0; k < 39; ++k) holes << QStringLiteral("?");
        // The first binding is the source ID: 3, 6 and 9. These repeat IDs the open project
        // already uses.
        platform::Bindings b{r * 3};
        for (const QString& v : values) b.emplace_back(v);
        source(QStringLiteral("INSERT INTO associazioni (ID, %1) VALUES (?, %2)").arg(columns.join(QLatin1Char(',')), holes.join(QLatin1Char(','))), b);
        // Expected rows get IDs 10, 11 and 12 (9 + r), in source order, with every column
        // unchanged.
        expected << QString::number(9 + r) + QLatin1Char('|') + values.join(QLatin1Char('|'));
    }
    src.Close();
    platform::Database sorgente;
    ASSERT_EQ(APRI_PROGETTO_DA_UNIRE(sourceFile, sorgente), QString());
    // Reads the source's links into the open project through the opened read-only connection.
    const EsitoLettura esito = UNISCI_ASSOCIAZIONI(sorgente);
    EXPECT_TRUE(esito.tabellaPresente);
    // All three rows are copied and counted.
    EXPECT_EQ(esito.righe, 3);
    EXPECT_EQ(targetRows(QStringLiteral("SELECT ID, %1 FROM associazioni WHERE ID > 9 ORDER BY ID").arg(columns.join(QLatin1Char(',')))), expected);
    // Three existing rows plus three appended ones.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT count(*) FROM associazioni")), "6");
}

TEST_F(ProjectMerge, TheInfraredReaderAppendsEverySourceRowWithAllItsColumnsAndANewId) {
    // The open project's IDs are 1 and 5, so new rows start at 6.
    target(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE) VALUES (1, 'QUI'), (5, 'QUI')"));
    const QString columns = QStringLiteral("RIF_DB, CODICE, ID_Marc_Mod, M_e_M, NAME1, FILTRO, PUNTATORE, COMANDO, MODO, SEQ1, SEQ2, SEQ3, SEQ4, "
                                           "SEQ5, SEQ6, SEQ7, SEQ8, SEQ9, SEQ10, SEQ11, SEQ12, SEQ13, SEQ14, SEQ15, SEQ16, SEQ17, SEQ18, "
                                           "SEQ19, SEQ20, SEQ21, SEQ22, SEQ23, SEQ24");
    // More rows than the 2000 the reader's list once held; the source's IDs repeat the project's.
    const int righe = 2100;
    // Writes the 2100 rows inside one transaction of the test's connection.
    src.Transaction([&] {
        for (int r = 1; r <= righe; ++r) {
            // Binds the ID r and RIF_DB. Row 2's RIF_DB is NULL; every other row's is r*10.
            platform::Bindings b{r, r == 2 ? QVariant() : QVariant(r * 10)};
            // Binds the 32 text columns CODICE to SEQ24, each holding a quote.
            for (int k = 2; k <= 33; ++k) b.emplace_back(QStringLiteral("r%1'c%2").arg(r).arg(k));
            QStringList holes;
            for (int k = 0; k < 34; ++k) holes << QStringLiteral("?");
            source(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, %1) VALUES (%2)").arg(columns, holes.join(QLatin1Char(','))), b);
        }
    });
    QStringList quoted;
    // quote() turns NULL into the text NULL and wraps text in quotes, so a NULL and an empty text
    // compare as different.
    for (const QString& c : columns.split(QStringLiteral(", "))) quoted << QStringLiteral("quote(%1)").arg(c);
    // %1 receives the quoted columns now; %2, the ID condition, stays open for the two uses below.
    const QString select = QStringLiteral("SELECT %1 FROM MESSAGGI_IR WHERE ID %2 ORDER BY ID").arg(quoted.join(QLatin1Char(',')));
    // Reads the source file directly, so the expected rows do not depend on the reader.
    const QStringList sourceRows = testsupport::queryRows(sourceFile, select.arg(QStringLiteral("> 0")));

    src.Close();
    platform::Database sorgente;
    ASSERT_EQ(APRI_PROGETTO_DA_UNIRE(sourceFile, sorgente), QString());
    const EsitoLettura esito = infrared::UNISCI_MESSAGGI_IR(sorgente);
    EXPECT_EQ(esito.righe, righe);
    // Both lists are sorted by ID and the IDs were handed out in source order, so row k of the
    // source matches row k after 5.
    EXPECT_EQ(targetRows(select.arg(QStringLiteral("> 5"))), sourceRows);
    // IDs 6 to 2105, each used once: 2100 rows, max 2100 + 5.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT count(*), count(DISTINCT ID), min(ID), max(ID) FROM MESSAGGI_IR WHERE ID > 5")),
              QStringLiteral("%1|%1|6|%2").arg(righe).arg(righe + 5));
    // ID 7 is source row 2 (5 + 2); its NULL RIF_DB stays NULL and is not turned into an empty
    // text.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT quote(RIF_DB) FROM MESSAGGI_IR WHERE ID = 7")), "NULL");
}

TEST_F(ProjectMerge, AReaderOfATableTheSourceLacksWritesNothing) {
    // The source lacks both tables that the readers read.
    source(QStringLiteral("DROP TABLE associazioni"));
    source(QStringLiteral("DROP TABLE MESSAGGI_IR"));
    src.Close();
    const auto before = mergetest::tablesOf(targetFile);
    platform::Database sorgente;
    ASSERT_EQ(APRI_PROGETTO_DA_UNIRE(sourceFile, sorgente), QString());
    // tabellaPresente reports that the table is absent.
    EXPECT_FALSE(UNISCI_ASSOCIAZIONI(sorgente).tabellaPresente);
    EXPECT_FALSE(infrared::UNISCI_MESSAGGI_IR(sorgente).tabellaPresente);
    // Neither reader writes to the open project.
    EXPECT_EQ(mergetest::tablesOf(targetFile), before);
}

// A climate function of the other project ("Fonte") reading a relay's output 1, merged with its
// modules into the open project ("Villa"), where every point has another row ID.
class LinkMerge : public ProjectMerge {
protected:
    // Source row IDs: relay 00D111 rows 1 to 16, 00A175 rows 17 to 59, 00B150 rows 60 to 67. The
    // open project's 00E111 holds rows 1 to 16.
    void SetUp() override {
        ProjectMerge::SetUp();
        addModule(store::DB_PROGETTO, QStringLiteral("00E111"), 1, 1, 16, QStringLiteral("Villa"));
        addSettings(store::DB_PROGETTO, QStringLiteral("00E111"), 1, QStringLiteral("Villa"));
        addModule(src, QStringLiteral("00D111"), 1, 1, 16, QStringLiteral("Rele"));
        addSettings(src, QStringLiteral("00D111"), 1, QStringLiteral("Rele"));
        addModule(src, QStringLiteral("00A175"), 2, 17, 43, QStringLiteral("Clima"));
        addSettings(src, QStringLiteral("00A175"), 2, QStringLiteral("Clima"));
        addModule(src, QStringLiteral("00B150"), 3, 60, 8, QStringLiteral("Manopola"));
        addSettings(src, QStringLiteral("00B150"), 3, QStringLiteral("Manopola"));
        // Gives relay point 9 a name of its own; the reading rows refer to it by row ID.
        source(QStringLiteral("UPDATE nick SET nick = 'Termostato camera' WHERE codice = '00D111' AND campo = '9'"));
    }
    // A source link row keeping `notee`.
    void collega(int id, const QString& rx, const QString& tx, const QString& modo, const QString& giorno, const QString& notee) {
        // OUT_RX and IN_TX take the text after "code/". For example, "00A175/35".mid(7) is "35".
        source(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, OUT_RX, identificativoTX, IN_TX, modo_, giorno, notee, PROG) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Pg')"),
               {id, rx, rx.mid(7), tx, tx.mid(7), modo, giorno, notee});
    }
    static QString rigaSorgente(const QString& codice, int campo) {
        // Follows the first IDs in SetUp: 00D111 point 9 is row 9, 00A175 point 43 is row 59,
        // 00B150 point 2 is row 61.
        return QString::number(codice == QLatin1String("00D111") ? campo : codice == QLatin1String("00A175") ? 16 + campo : 59 + campo);
    }
    QString rigaVilla(const QString& codice, int campo) {
        // Looks up the open project's row ID for the point after the merge. The expected notee
        // values are built from it.
        return targetOne(QStringLiteral("SELECT ID FROM nick WHERE codice = ? AND campo = ?"), {codice, QString::number(campo)});
    }
    // The function 00A175/35: both seasons' reading and setting rows and an output row.
    void funzione(int primo, const QString& notee = {}) {
        // Two seasons, each with a reading row and a setting row. funzione(1) writes IDs 1 to 4
        // here and the output row as 5.
        for (int stagione = 0; stagione < 2; ++stagione) {
            collega(primo + 2 * stagione, QStringLiteral("00A175/35"), QStringLiteral("00D111/1"), QStringLiteral("01000000U"),
                    QStringLiteral("006"), notee.isEmpty() ? rigaSorgente(QStringLiteral("00D111"), 9) : notee);
            collega(primo + 2 * stagione + 1, QStringLiteral("00A175/35"), QStringLiteral("00B150/2"), QStringLiteral("01000000R"),
                    QStringLiteral("003"), rigaSorgente(QStringLiteral("00B150"), 2));
        }
        // The output row refers to 00A175 point 43's source row.
        collega(primo + 4, QStringLiteral("00D111/2"), QStringLiteral("00A175/159"), QStringLiteral("000000001"), QStringLiteral("000"),
                rigaSorgente(QStringLiteral("00A175"), 43));
    }
    EsitoLettura unisci() {
        // The modules must be in the open project before the link reader, so that it can find
        // their row IDs there.
        merge();
        // All three source modules arrive; 00E111 is untouched.
        EXPECT_EQ(esito.moduli, 3);
        // Returns the link reader's outcome, read through the same source connection.
        return UNISCI_ASSOCIAZIONI(sorgente);
    }
};

TEST_F(LinkMerge, EveryCopiedRowNamesTheOpenProjectsRowOfThePointItsSourceRowNamed) {
    // Rows 1 to 5.
    funzione(1);
    // A key of the relay held (event 11: input 3), a row keeping a note, one keeping a row of a
    // module the merge did not bring.
    collega(6, QStringLiteral("00E111/9"), QStringLiteral("00D111/11"), QStringLiteral("000000001"), QStringLiteral("000"),
            rigaSorgente(QStringLiteral("00D111"), 3));
    // A notee that is not a row ID.
    collega(7, QStringLiteral("00E111/10"), QStringLiteral("00D111/4"), QStringLiteral("000000001"), QStringLiteral("000"), QStringLiteral("IMPOS"));
    // Row 200 belongs to a module at insertion number 130, which the merge leaves out.
    source(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) VALUES (200, 130, '00F111', '2', '2', 'INPUT', 'Fuori')"));
    // This link refers to row 200, which has no counterpart in the open project.
    collega(8, QStringLiteral("00E111/11"), QStringLiteral("00D111/5"), QStringLiteral("000000001"), QStringLiteral("000"), QStringLiteral("200"));

    const EsitoLettura letto = unisci();
    // Five function rows plus three more; none left out.
    EXPECT_EQ(letto.righe, 8);
    EXPECT_TRUE(letto.lasciati.isEmpty()) << letto.lasciati.join(',').toStdString();
    // Gives the notee of each copied row for one point pair, as a text; a NULL notee reads as
    // empty.
    const QString villa = QStringLiteral("SELECT ifnull(notee,'') FROM associazioni WHERE identificativoRX = ? AND identificativoTX = ? ORDER BY ID");
    const struct {
        const char* caso;
        QString rx, tx, notee;
    } casi[] = {
        {"the reading rows", "00A175/35", "00D111/1", rigaVilla(QStringLiteral("00D111"), 9)},
        {"the setting rows", "00A175/35", "00B150/2", rigaVilla(QStringLiteral("00B150"), 2)},
        {"the output row", "00D111/2", "00A175/159", rigaVilla(QStringLiteral("00A175"), 43)},
        {"the key held", "00E111/9", "00D111/11", rigaVilla(QStringLiteral("00D111"), 3)},
        {"a note, which names no row", "00E111/10", "00D111/4", "IMPOS"},
        {"a row of a module not in the project", "00E111/11", "00D111/5", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Checks the expected value itself before it is compared.
        ASSERT_NE(c.notee, QStringLiteral("<none>"));
        const QStringList notee = targetRows(villa, {c.rx, c.tx});
        // Each pair must have at least one copied row.
        ASSERT_FALSE(notee.isEmpty());
        // Every row of the pair has the same notee; the reading and setting pairs each have two
        // rows, one per season.
        EXPECT_EQ(notee, QStringList(notee.size(), c.notee));
    }
    // The output read by the function keeps its name in the module editor, as in the other project.
    EXPECT_TRUE(links::PUNTI_RAGGIUNTI(QStringLiteral("00D111")).contiene(9));
}

// A function or a comparator whose source row names no point its number can come from: the
// reader cannot tell which point of the open project to name, leaves out every row of it, names
// it and copies the rest.
TEST_F(LinkMerge, AFunctionOrComparatorWhosePointCannotBeToldIsLeftOutAndNamed) {
    // 9999 is no source row ID, so none of this function's rows can be resolved.
    funzione(1, QStringLiteral("9999"));
    // A comparator on the relay's output 3 whose setter row names a row of another module.
    collega(6, QStringLiteral("00D111/3"), QStringLiteral("00B150/1"), QStringLiteral("010000000"), QStringLiteral("004"),
            rigaSorgente(QStringLiteral("00B150"), 1));
    // Row 7 refers to relay point 1's row, a row of another module than the one it pairs with.
    collega(7, QStringLiteral("00D111/3"), QStringLiteral("00B150/3"), QStringLiteral("01000000R"), QStringLiteral("003"),
            rigaSorgente(QStringLiteral("00D111"), 1));
    // Row 8 refers to its own 00B150 point 4 and is resolved.
    collega(8, QStringLiteral("00D111/4"), QStringLiteral("00B150/4"), QStringLiteral("000000001"), QStringLiteral("000"),
            rigaSorgente(QStringLiteral("00B150"), 4));

    const EsitoLettura letto = unisci();
    // Of the eight rows, only row 8 is copied.
    EXPECT_EQ(letto.righe, 1);
    // Each left-out function or comparator is named once, by its receiving point, however many
    // rows it had.
    EXPECT_EQ(letto.lasciati, (QStringList{"00A175/35", "00D111/3"}));
    // The open project ends up holding only the resolved row.
    EXPECT_EQ(targetRows(QStringLiteral("SELECT identificativoRX, identificativoTX FROM associazioni")), QStringList{"00D111/4|00B150/4"});
}

} // namespace
