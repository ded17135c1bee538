// Which points of a module the links reach, on a real project file: every kind of point, at
// either end of a link, in every form a road writes a link row in.

#include "data_fixture.h"
#include "links/point_reach.h"
#include "links/wizard_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace links;

namespace {

// What a row keeps in notee: the row of a field of 00A175, or one that names no point of it.
enum class Notee { DelCampo, Vuota, Sparita, Altrui };

// A link row and what it reaches on module 00A175 (a type-75 module laid out as a new one is)
// besides its other end, which lies on 00C111.
struct Caso {
    const char* name;
    const char* rx;
    const char* tx;
    std::vector<qint64> punti;
    std::vector<int> gruppi = {};
    // A row of a form of its own: its modo_ and giorno.
    const char* modo = nullptr;
    const char* giorno = nullptr;
    const char* outRx = nullptr;
    // The field whose row the row keeps in notee, when it is not the point expected.
    int riga = 0;
    Notee notee = Notee::DelCampo;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.name; }

class PointReach : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        // Inputs 1 to 8, outputs 9 to 16 (13 to 16 host points), flags 17 to 32, virtual inputs
        // 33 to 40, calculation points 43 to 50; every point past the inputs on wire field - 8.
        for (int campo = 1; campo <= 50; ++campo) {
            QString kind = QStringLiteral("INPUT");
            if (campo > 8) kind = campo <= 12 ? QStringLiteral("RELE") : campo <= 16 ? QStringLiteral("RELEV")
                                 : campo <= 32 ? QStringLiteral("RELEFn") : campo <= 40 ? QStringLiteral("I_VIRT")
                                 : campo >= 43 ? QStringLiteral("CALCOLO") : QString();
            const int id = point(QStringLiteral("00A175"), campo, kind, QStringLiteral("P%1").arg(campo),
                                 {{"numero_filo", QString::number(campo <= 8 ? campo : campo - 8)}, {"Ing", campo <= 8 ? "P" : ""}});
            ids[campo] = id;
        }
        for (int campo = 1; campo <= 16; ++campo)
            altrui[campo] = point(QStringLiteral("00C111"), campo, campo <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE"), QString());
    }
    static std::vector<qint64> sorted(const QSet<qint64>& s) {
        std::vector<qint64> v(s.begin(), s.end());
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::vector<int> sorted(const QSet<int>& s) {
        std::vector<int> v(s.begin(), s.end());
        std::sort(v.begin(), v.end());
        return v;
    }
    std::array<int, 51> ids{};
    std::array<int, 17> altrui{};  // 00C111's rows
};

class PointReachCases : public PointReach, public ::testing::WithParamInterface<Caso> {};

const Caso kCasi[] = {
    {"AnOutputReceiving", "00A175/1", "00C111/1", {9}},
    {"TheLastHostPointReceiving", "00A175/8", "00C111/1", {16}},
    {"AFlagReceiving", "00A175/9", "00C111/1", {17}},
    {"TheLastFlagReceiving", "00A175/24", "00C111/1", {32}},
    {"AVirtualInputReceiving", "00A175/25", "00C111/1", {33}},
    {"ACalculationPointReceiving", "00A175/35", "00C111/1", {43}},
    {"AnInputPressed", "00C111/1", "00A175/3", {3}},
    {"AnInputHeld", "00C111/1", "00A175/11", {3}},
    {"AnInputsSecondTap", "00C111/1", "00A175/59", {3}},
    {"AnInputsThirdTap64AboveItsNumber", "00C111/1", "00A175/69", {5}},
    {"AnInputsFourthTap72AboveItsNumber", "00C111/1", "00A175/80", {8}},
    {"AnOutputsEvent", "00C111/1", "00A175/17", {9}},
    {"AHostPointsVirtualInput", "00C111/1", "00A175/24", {16}},
    {"AFlagsEvent", "00C111/1", "00A175/133", {17}},
    {"TheLastFlagsEvent", "00C111/1", "00A175/148", {32}},
    {"AVirtualInputsEvent", "00C111/1", "00A175/149", {33}},
    {"ACalculationPointsEvent", "00C111/1", "00A175/159", {43}},
    {"TheLastCalculationPointsEvent", "00C111/1", "00A175/166", {50}},
    {"ALogicGroupsFirstEvent", "00C111/1", "00A175/26", {}, {1}},
    {"TheLastLogicGroupsSecondEvent", "00C111/1", "00A175/33", {}, {4}},
    {"ThePresenceWarningReachesNoPoint", "00C111/1", "00A175/252", {}},
    {"AMessageOutputReachesNoPoint", "00A175/0", "00C111/1", {}},
    {"BothEndsOnTheModule", "00A175/2", "00A175/21", {10, 13}},
    {"ACodeInSmallLetters", "00a175/3", "00a175/4", {4, 11}},
    // A comparator's level setter row is sent from the setter's field + 8 (a calculation point:
    // 51), which no event numbering tells: its row names the setter.
    {"AComparatorsSetterRowByItsRow", "00C111/1", "00A175/51", {43}, {}, "01000000R", "003"},
    // A setter row whose notee names a point of the module that does not send 19 (the row of
    // field 19, a flag on wire 11, as a zone's clones once wrote it): 19 may come from output 3 as
    // a comparator's setter (field + 8) or from the flag on wire 19 as a climate setting row, and
    // neither may look unlinked.
    {"ASetterRowNamingAPointThatDoesNotSendItsNumber", "00C111/1", "00A175/19", {11, 27}, {}, "01000000R", "003", nullptr, 19},
    // A climate function's reading row names an output-side measuring point by its wire alone.
    {"AClimateReadingRowByItsRow", "00C111/1", "00A175/3", {11}, {}, "01000000U", "006"},
    // A reading row sent as 1 whose notee names none of the module's points comes from input 1 or
    // from output 1: the number does not tell which, so both are reached.
    {"AClimateReadingRowWhoseRowIsGone", "00C111/1", "00A175/1", {1, 9}, {}, "01000000U", "006", nullptr, 0, Notee::Sparita},
    {"AClimateReadingRowNamingAnotherModulesRow", "00C111/1", "00A175/1", {1, 9}, {}, "01000000U", "006", nullptr, 0, Notee::Altrui},
    {"AClimateReadingRowKeepingNoRow", "00C111/1", "00A175/1", {1, 9}, {}, "01000000U", "006", nullptr, 0, Notee::Vuota},
    {"AClimateSettingRowWhoseRowIsGone", "00C111/1", "00A175/2", {2, 10}, {}, "01000000R", "003", nullptr, 0, Notee::Sparita},
    {"AFunctionReadingAnotherWhoseRowIsGone", "00C111/1", "00A175/159", {43}, {}, "01000000U", "006", nullptr, 0, Notee::Sparita},
    // The special setter of an indicator is received on 49 and names its channel in OUT_RX.
    {"ASpecialSetterByItsChannel", "00A175/49", "00C111/1", {11}, {}, nullptr, nullptr, "3"},
    // A link to a gateway's pseudo output carries the output's number into its on time and keeps
    // 1 in OUT_RX: the row reaches the point it is received on, never the one of number 1.
    {"AGatewayOutputWhoseRowKeepsOneAsItsOutput", "00A175/3", "00C111/1", {11}, {}, nullptr, nullptr, "1"},
};

TEST_P(PointReachCases, ReachesExactlyItsPoints) {
    const Caso& c = GetParam();
    const int id = link(QString::fromLatin1(c.rx), QString::fromLatin1(c.tx));
    if (c.modo)
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET modo_ = ?, giorno = ? WHERE ID = ?"), {c.modo, c.giorno, id});
    if (c.outRx) store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET OUT_RX = ? WHERE ID = ?"), {c.outRx, id});
    // The rows that carry their point name it by its row; any other row's notee (the commanding
    // entry's row as the link editor keeps it) is never taken for a point: here one nothing reaches.
    const bool perRiga = c.modo != nullptr;
    const size_t riga = c.riga ? static_cast<size_t>(c.riga) : perRiga ? static_cast<size_t>(c.punti.back()) : 40;
    const QVariant notee = c.notee == Notee::Vuota     ? QVariant(QString())
                           : c.notee == Notee::Sparita ? QVariant(99999)
                           : c.notee == Notee::Altrui  ? QVariant(altrui[9])
                                                       : QVariant(ids[riga]);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = ? WHERE ID = ?"), {notee, id});
    const Raggiunti r = PUNTI_RAGGIUNTI(QStringLiteral("00A175"));
    EXPECT_EQ(sorted(r.punti), c.punti);
    EXPECT_EQ(sorted(r.gruppiLogici), c.gruppi);
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00a175")).punti), c.punti) << "asked in small letters";
    EXPECT_TRUE(PUNTI_RAGGIUNTI(QStringLiteral("00A176")).punti.isEmpty()) << "no other module's";
    // The row by its ID, and the same row about to be written, reach the same points.
    for (const qint64 campo : c.punti) EXPECT_EQ(LINK_AL_PUNTO(QStringLiteral("00A175"), campo), std::vector<int>{id}) << campo;
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select identificativoRX, OUT_RX, identificativoTX, modo_, giorno, notee From associazioni WHERE ID = ?"), {id});
    const std::vector<EstremiLink> daScrivere{{rs->Fields(0), rs->Fields(1), rs->Fields(2), rs->Fields(3), rs->Fields(4), rs->Fields(5)}};
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI_DA(QStringLiteral("00A175"), daScrivere).punti), c.punti);
}

INSTANTIATE_TEST_SUITE_P(Forme, PointReachCases, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.name); });

TEST_F(PointReach, InputsThatSendAnEventOfTheirOwnKindAndKeypadKeys) {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'SLAVE cantina' WHERE ID = ?"), {ids[5]});
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Ing = 'W' WHERE ID = ?"), {ids[6]});
    link(QStringLiteral("00C111/1"), QStringLiteral("00A175/200"));
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00A175")).punti), (std::vector<qint64>{5}));
    link(QStringLiteral("00C111/2"), QStringLiteral("00A175/2"));
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00A175")).punti), (std::vector<qint64>{2, 5, 6}));
    // A keypad's keys send their number + 200.
    for (int campo = 1; campo <= 8; ++campo)
        point(QStringLiteral("00D10C"), campo, QStringLiteral("INPUT"), QString(), {{"numero_filo", QString::number(campo)}});
    link(QStringLiteral("00C111/3"), QStringLiteral("00D10C/207"));
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00D10C")).punti), (std::vector<qint64>{7}));
}

TEST_F(PointReach, AnObjectsOwnLinksDoNotHoldItsPointAgainstIt) {
    link(QStringLiteral("00C111/1"), QStringLiteral("00A175/21"), {{"num_wizard", "7"}});
    link(QStringLiteral("00A175/6"), QStringLiteral("00C111/2"), {{"num_wizard", " 8 "}});
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00A175")).punti), (std::vector<qint64>{13, 14}));
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00A175"), QStringLiteral("7")).punti), (std::vector<qint64>{14}));
    EXPECT_EQ(sorted(PUNTI_RAGGIUNTI(QStringLiteral("00A175"), QStringLiteral("8")).punti), (std::vector<qint64>{13}));
}

TEST_F(PointReach, LinksAboutToBeWrittenAreJudgedAgainstTheRowsAsTheyAre) {
    const std::vector<EstremiLink> righe{{QStringLiteral("00A175/5"), QStringLiteral("5"), QStringLiteral("00A175/2"), {}, {}, {}},
                                         {QStringLiteral("00A175/8"), QStringLiteral("8"), QStringLiteral("00A175/21"), {}, {}, {}},
                                         {QStringLiteral("00C111/1"), QStringLiteral("1"), QStringLiteral("00A175/26"), {}, {}, {}}};
    const Raggiunti r = PUNTI_RAGGIUNTI_DA(QStringLiteral("00a175"), righe);
    EXPECT_EQ(sorted(r.punti), (std::vector<qint64>{2, 13, 16}));
    EXPECT_EQ(sorted(r.gruppiLogici), std::vector<int>{1});
    EXPECT_TRUE(PUNTI_RAGGIUNTI(QStringLiteral("00A175")).punti.isEmpty()) << "nothing was written";
}

// A point of any kind that a link reaches is no free host for a wizard object.
TEST_F(PointReach, APointReachedInAnyFormIsNotFree) {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE codice = '00A175' AND CAST(campo AS INTEGER) >= 13"));
    for (int campo = 13; campo <= 16; ++campo) EXPECT_TRUE(PUNTO_LIBERO({QStringLiteral("00A175"), campo})) << campo;
    // A comparator's setter row from host point 15, by its row; a key's held event on 16.
    link(QStringLiteral("00C111/1"), QStringLiteral("00A175/23"), {{"modo_", "01000000R"}, {"giorno", "003"}, {"notee", ids[15]}});
    link(QStringLiteral("00C111/2"), QStringLiteral("00a175/24"));
    EXPECT_TRUE(PUNTO_LIBERO({QStringLiteral("00A175"), 13}));
    EXPECT_FALSE(PUNTO_LIBERO({QStringLiteral("00A175"), 15}));
    EXPECT_FALSE(PUNTO_LIBERO({QStringLiteral("00A175"), 16}));
}

} // namespace
