// The two files of a project with a LAN interface module, byte for byte: the numbering of
// scenarios and outputs, and the dated list of unique commands.

#include "phase_frames_fixture.h"

#include "platform/dialogs.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <QDir>
#include <QFile>

namespace {

using namespace programming;
using programmingtest::PhaseFrames;

// Each test builds a project from modules and points, then checks the files written by the
// numbering step and what they leave in the phase table.
class Numbering : public PhaseFrames {
protected:
    void SetUp() override {
        PhaseFrames::SetUp();
        // The fixed clock time is what lista() expects in the file name, so the two must change
        // together.
        Form4::setOrologio([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 50, 7)); });
    }
    // The name keeps a leading space after the separator, and the byte checks depend on that exact
    // path.
    QString numerazione() const { return store::CARTELLA_PROGETTO + QStringLiteral("/ Numerazione scenari.txt"); }
    QString lista() const { return store::CARTELLA_PROGETTO + QStringLiteral("/ 12-12-2026-14-50-07 LISTA_UNIVOCI.txt"); }
    // Output 10 has no nick, point 1 is an input without a unique number, and unique 7 leaves a
    // gap after 2, which together exercise the skipping and ordering rules.
    void outputs() {
        point("5A3C11", 9, {{"nick", "Luce sala"}, {"OUT_UNIVOCO", 0}, {"tipologia", "RELE"}, {"numero_filo", "1"}});
        point("5A3C11", 10, {{"OUT_UNIVOCO", 1}, {"tipologia", "RELE"}, {"numero_filo", "2"}});
        point("5A3C11", 11, {{"nick", "Tenda"}, {"OUT_UNIVOCO", 2}, {"tipologia", "TAPPARELLA_MOLTO_LUNGA"}, {"numero_filo", "3"}});
        point("5A3C11", 1, {{"nick", "Pulsante"}, {"tipologia", "INPUT"}});
        point("5A3C11", 12, {{"nick", "Sette"}, {"OUT_UNIVOCO", 7}, {"tipologia", "DIMMER"}, {"numero_filo", "4"}});
        point("6B0128", 9, {{"nick", "Lan"}, {"OUT_UNIVOCO", 3}, {"tipologia", "RELE"}});
        point("5A3DFF", 9, {{"nick", "Via"}, {"OUT_UNIVOCO", 4}, {"tipologia", "RELE"}});
    }
};

TEST_F(Numbering, BothFilesByteForByteWithALanInterfaceModule) {
    module(1, "5A3C11");
    module(2, "6B0128");
    outputs();
    corsa().SALVA_NUMERAZIONE_SCENARI();
    // Each row pads the unique number to 7 columns and the type to 16, cutting longer types:
    // TAPPARELLA_MOLTO_LUNGA becomes TAPPARELLA_MOLTO with Tenda joined straight after. The
    // unnamed output 1 is left out, and rows 3 and 4 follow in module order.
    EXPECT_EQ(testsupport::fileBytes(numerazione()),
              QByteArray(32, ' ') + "Numerazione degli scenari e delle uscite\r\n\r\n"
                                    "0      RELE            Luce sala\r\n"
                                    "2      TAPPARELLA_MOLTOTenda\r\n"
                                    "7      DIMMER          Sette\r\n"
                                    "3      RELE            Lan\r\n"
                                    "4      RELE            Via\r\n"
                                    "\r\n");
    corsa().ELENCO_USCITE_UNIVOCHE();
    // The number is padded to 6 columns. Unique 1 still gets a row with an empty name, while 3 and
    // 4 from the other modules do not appear.
    EXPECT_EQ(testsupport::fileBytes(lista()), QByteArray("              LISTA DEI COMANDI DERAV \r\n"
                                                          "0     Luce sala\r\n"
                                                          "1     \r\n"
                                                          "2     Tenda\r\n"
                                                          "7     Sette\r\n"));
    ASSERT_EQ(RIGHE_FASE, 3) << "named outputs only, in unique-number order";
    // Column 17 holds the nick, column 18 the unique number and column 2 the module address. Row 2
    // is Tenda with 2, and row 3 is Sette on 5A3C11.
    EXPECT_EQ(FASE_ARRAY.cella(17, 1), QStringLiteral("Luce sala"));
    EXPECT_EQ(FASE_ARRAY.cella(18, 2), QStringLiteral("2"));
    EXPECT_EQ(FASE_ARRAY.cella(2, 3), QStringLiteral("5A3C11"));
    // An empty list means both writes succeeded.
    EXPECT_EQ(corsa().FILE_NON_SCRITTI, QStringList{});
}

TEST_F(Numbering, NeitherFileWithoutALanInterfaceModule) {
    // Without module 6B0128 neither text file is expected.
    module(1, "5A3C11");
    outputs();
    corsa().SALVA_NUMERAZIONE_SCENARI();
    // The flow must still reach the special links phase, which is what the fase check reads.
    corsa().INVIA_COLLEGAMENTI_SPECIALI();
    const QStringList files = QDir(store::CARTELLA_PROGETTO).entryList(QDir::Files);
    EXPECT_EQ(files.filter(QStringLiteral(".txt")), QStringList{});
    EXPECT_EQ(window->fase(), QStringLiteral(" Collegamenti SPECIALI "));
}

TEST_F(Numbering, AFileThatCannotBeWrittenIsReportedAndLeavesNoHalfFile) {
    module(1, "5A3C11");
    module(2, "6B0128");
    outputs();
    // A folder in the file's place: neither file can be put there.
    ASSERT_TRUE(QDir().mkpath(numerazione()));
    ASSERT_TRUE(QDir().mkpath(lista()));
    corsa().SALVA_NUMERAZIONE_SCENARI();
    corsa().ELENCO_USCITE_UNIVOCHE();
    // Failures are listed in call order, and each entry begins with the path.
    ASSERT_EQ(corsa().FILE_NON_SCRITTI.size(), 2);
    EXPECT_TRUE(corsa().FILE_NON_SCRITTI[0].startsWith(numerazione()));
    EXPECT_TRUE(corsa().FILE_NON_SCRITTI[1].startsWith(lista()));
    EXPECT_EQ(RIGHE_FASE, 3) << "the special links still have their outputs";
    // Hidden files are included so that a leftover dot-named partial file would also be caught.
    QStringList rimasti = QDir(store::CARTELLA_PROGETTO).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(rimasti.filter(QStringLiteral(".txt")), QStringList{}) << rimasti.join(QLatin1Char(',')).toStdString();
}

} // namespace
