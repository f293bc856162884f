#include "common/controls.hpp"
#include "gamble/gamble.hpp"
#include "spin/free_games.hpp"
#include "tests/gamble/gamble_rig.hpp"

#include <limits>

namespace velmora::test {
namespace {

using Opening = GambleTest;

TEST_F(Opening, StakesTheWinAndShowsThePanel) {
    face.setVisible(Ctl{"flasher", 3}, true);
    face.setVisible(Ctl{"flasher", 14}, true);
    face.setTimerEnabled(timers::Timerflash, true);
    face.setTimerEnabled(timers::Timerwincounter, true);
    face.setTimerEnabled(timers::Timerscatter, true);
    const int pendingBefore = face.processEventsCalls();

    open(40, 1000);

    EXPECT_EQ(m.atrisk, 40);
    EXPECT_EQ(g.bank, 960);
    EXPECT_EQ(caption("risklab"), "At Risk  40");
    EXPECT_EQ(caption("lblblackred"), "Black/Red Win = 80");
    EXPECT_EQ(caption("lblsuit"), "Suit Win = 160");
    EXPECT_TRUE(shown("lblblackred"));
    EXPECT_TRUE(shown("lblsuit"));
    EXPECT_EQ(caption("LABWIN"), "40");
    EXPECT_EQ(caption("lblwin"), "$ 0.4");
    EXPECT_EQ(caption("PANELBANK"), "960");
    EXPECT_EQ(caption("Lblcredit"), "$ 9.6");

    EXPECT_TRUE(shown("pandouble"));
    EXPECT_FALSE(shown("gamblewin"));
    EXPECT_FALSE(shown("gamblelose"));
    EXPECT_EQ(face.state("piccardholder")->picture, 5); // the card back
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(face.state(Ctl{"suitbet", k})->pictureList, "imagelistcards");
        EXPECT_EQ(face.state(Ctl{"suitbet", k})->picture, 5 + k);
    }
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(shown(Ctl{"flasher", cell})) << cell;

    // The win's presentation stops; the bridge animation runs on.
    EXPECT_FALSE(face.timerEnabled(timers::Timerflash));
    EXPECT_FALSE(face.timerEnabled(timers::Timerwincounter));
    EXPECT_TRUE(face.timerEnabled(timers::Timerscatter));

    // The click after the mouse-up leaves GAMBLE hidden and disabled.
    EXPECT_FALSE(shown("btndouble"));
    EXPECT_FALSE(enabled("btndouble"));
    for (Ctl c : betButtons()) EXPECT_TRUE(face.canReach(c)) << c.name << c.index;
    // Nothing that would start a game or change the stake while money is on
    // the panel.
    for (Ctl c : trayButtons()) EXPECT_FALSE(enabled(c)) << c.name;

    EXPECT_FALSE(face.keyPreview());
    EXPECT_EQ(face.processEventsCalls(), pendingBefore + 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound play sndclick"});
}

TEST_F(Opening, MouseUpShowsTheGambleButton) {
    face.setVisible("btndouble", false);
    face.mouseUp("btndouble");
    EXPECT_TRUE(shown("btndouble"));
}

TEST_F(Opening, ClicksOnADisabledGambleButtonDoNothing) {
    face.setEnabled("btndouble", false);
    open(40, 1000);
    EXPECT_FALSE(shown("pandouble"));
    EXPECT_EQ(g.bank, 1000);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Opening, PlaysNoClipWithTheSoundOff) {
    g.soundonoff = kFalse;
    open(40, 1000);
    EXPECT_TRUE(shown("pandouble"));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Opening, AWinLostAndOfferedAgainBySwitchingAutoplayOffLeavesTheBankAtZero) {
    m.bet = 1;
    m.lines = 25;
    open(100, 120);
    bet("betred", 2); // lost: 20 left, below the stake of 25
    ASSERT_EQ(g.bank, 20);
    ASSERT_FALSE(enabled("btndouble"));

    // Autoplay's first game is refused for want of credit; switching it off
    // offers GAMBLE again while the lost win is still the game's win.
    face.mouseDown("autoplayon");
    face.mouseUp("autoplayon");
    ASSERT_EQ(m.autoplay, 0);
    face.mouseDown("autoplayon");
    face.mouseUp("autoplayon");
    ASSERT_TRUE(enabled("btndouble"));
    face.mouseUp("btndouble");
    face.click("btndouble");

    EXPECT_EQ(m.atrisk, 20);
    EXPECT_EQ(g.bank, 0);
    bet("betred", 2);
    EXPECT_EQ(g.bank, 0);
}

struct StakeCase {
    const char* what;
    i32 spinwin, fsgamble, bank;
    i32 atrisk, bankAfter;
};
void PrintTo(const StakeCase& c, std::ostream* os) {
    *os << c.what;
}

class OpeningStake : public GambleTest, public testing::WithParamInterface<StakeCase> {};

TEST_P(OpeningStake, TakesTheAmountOutOfTheBank) {
    const StakeCase& c = GetParam();
    open(c.spinwin, c.bank, c.fsgamble);
    EXPECT_EQ(m.atrisk, c.atrisk);
    EXPECT_EQ(g.bank, c.bankAfter);
    EXPECT_EQ(m.fsgamble, 0);
    EXPECT_EQ(caption("risklab"), "At Risk  " + std::to_string(c.atrisk));
    EXPECT_TRUE(shown("pandouble"));
}

INSTANTIATE_TEST_SUITE_P(
    Gamble, OpeningStake,
    testing::Values(
        StakeCase{"base game win", 40, 0, 1000, 40, 960},
        StakeCase{"free-game total, not the last free game's win", 30, 500, 2000, 500, 1500},
        StakeCase{"free-game total after a last free game without a win", 0, 500, 700, 500, 200},
        StakeCase{"nothing to stake", 0, 0, 1000, 0, 1000},
        StakeCase{"a win lost before, offered again: no more "
                  "than the credit",
                  100, 0, 20, 20, 0},
        StakeCase{"a win lost before, no credit left", 100, 0, 0, 0, 0},
        // The win held against the credit at its boundary.
        StakeCase{"credit one cent short of the win", 100, 0, 99, 99, 0},
        StakeCase{"credit exactly the win", 100, 0, 100, 100, 0},
        StakeCase{"credit one cent over the win", 100, 0, 101, 100, 1}));

// The card bets offered on opening, at the bank's 32-bit limit: a bet is
// offered only when the bank can take its whole win (twice the amount at
// risk for a colour, four times for a suit), at that boundary exactly.
struct RoomCase {
    const char* what;
    i64 room; // what the bank can still take after the opening
    bool colour, suit;
};
void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.what;
}
class OfferedBets : public GambleTest, public testing::WithParamInterface<RoomCase> {};

TEST_P(OfferedBets, OnlyBetsWhoseWinTheBankCanTake) {
    constexpr i32 kMax = std::numeric_limits<i32>::max();
    const RoomCase& c = GetParam();
    open(40, static_cast<i32>(kMax - c.room + 40));
    ASSERT_EQ(g.bank, kMax - c.room);
    EXPECT_EQ(enabled("betred"), c.colour);
    EXPECT_EQ(enabled("betblack"), c.colour);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(enabled(Ctl{"suitbet", k}), c.suit) << k;
    EXPECT_TRUE(enabled("cancelbet"));
}

INSTANTIATE_TEST_SUITE_P(Gamble, OfferedBets,
                         testing::Values(RoomCase{"room one short of a colour win", 79, false,
                                                  false},
                                         RoomCase{"room exactly a colour win", 80, true, false},
                                         RoomCase{"room one over a colour win", 81, true, false},
                                         RoomCase{"room one short of a suit win", 159, true, false},
                                         RoomCase{"room exactly a suit win", 160, true, true},
                                         RoomCase{"room one over a suit win", 161, true, true}));

using Collect = GambleTest;

struct BetStep {
    Ctl button;
    int suit;
};
struct CollectCase {
    const char* what;
    i32 spinwin, fsgamble;
    std::vector<BetStep> bets; // all won
    i32 bankAfter;             // from 1000 before the opening
    i32 totalGain;
    const char* labwin;
    const char* lblwin;
};
void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << c.what;
}

class CollectCases : public GambleTest, public testing::WithParamInterface<CollectCase> {};

TEST_P(CollectCases, PaysTheAmountAtRiskAndBooksTheGamblesResult) {
    const CollectCase& c = GetParam();
    g.total = 5000;
    open(c.spinwin, 1000, c.fsgamble);
    for (const BetStep& b : c.bets) bet(b.button, b.suit);
    ASSERT_TRUE(shown("pandouble"));
    rig.journal.clear();

    face.click("cancelbet");

    EXPECT_EQ(g.bank, c.bankAfter);
    EXPECT_EQ(g.total, 5000 + c.totalGain);
    EXPECT_FALSE(shown("pandouble"));
    EXPECT_FALSE(enabled("btndouble"));
    EXPECT_EQ(caption("PANELBANK"), std::to_string(c.bankAfter));
    EXPECT_EQ(caption("LABWIN"), c.labwin);
    EXPECT_EQ(caption("lblwin"), c.lblwin);
    for (Ctl ctl : trayButtons()) EXPECT_TRUE(enabled(ctl)) << ctl.name;
    EXPECT_TRUE(face.keyPreview());
    EXPECT_EQ(rig.journal.count("refresh"), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound play sndwin41"});
}

INSTANTIATE_TEST_SUITE_P(
    Gamble, CollectCases,
    testing::Values(
        CollectCase{"at once", 40, 0, {}, 1000, 0, "40", "$ 0.4"},
        CollectCase{"after one won colour bet", 40, 0, {{"betblack", 2}}, 1040, 40, "80", "$ 0.8"},
        CollectCase{"after a suit and a colour",
                    40,
                    0,
                    {{Ctl{"suitbet", 4}, 4}, {"betred", 3}},
                    1280,
                    280,
                    "320",
                    "$ 3.2"},
        CollectCase{"a free-game total at once", 30, 500, {}, 1000, 0, "500", "$ 5"},
        CollectCase{"a free-game total after a won colour",
                    30,
                    500,
                    {{"betred", 1}},
                    1500,
                    500,
                    "1000",
                    "$ 10"}));

TEST_F(Collect, ShowsTheDollarCaptionOfTheBank) {
    open(40, 123456);
    face.click("cancelbet");
    EXPECT_EQ(caption("Lblcredit"), "$ 1234.56");
}

// Near the bank's 32-bit limit only bets whose win the bank can take are
// offered, so nothing won is ever left unpaid.
TEST_F(Collect, AtTheBanksLimitOnlyBetsItCanPayAreOffered) {
    constexpr i32 kMax = std::numeric_limits<i32>::max();
    g.total = 0;
    open(40, kMax - 110);                     // bank kMax - 150 after the opening: room for 150
    EXPECT_TRUE(enabled("betblack"));         // 80 fits
    EXPECT_FALSE(enabled(Ctl{"suitbet", 1})); // 160 does not
    bet("betblack", 4);                       // 80 at risk, 160 would not fit
    EXPECT_FALSE(enabled("betblack"));
    EXPECT_FALSE(enabled("betred"));
    EXPECT_TRUE(enabled("cancelbet"));
    face.click("cancelbet");
    EXPECT_EQ(g.bank, kMax - 70);
    EXPECT_EQ(g.total, 40);
    EXPECT_FALSE(shown("pandouble"));
}

TEST_F(Collect, ThePanelKeepsItsRowAndCountAcrossOpenings) {
    open(40, 1000);
    bet(Ctl{"suitbet", 2}, 2);
    bet(Ctl{"suitbet", 4}, 4);
    face.click("cancelbet");
    face.setEnabled("btndouble", true); // a later win
    open(25, 1000);
    EXPECT_EQ(m.histcount, 2);
    EXPECT_TRUE(shown(Ctl{"historypic", 1}));
    EXPECT_TRUE(shown(Ctl{"historypic", 2}));
    EXPECT_FALSE(shown(Ctl{"historypic", 3}));
    EXPECT_EQ(face.state(Ctl{"historypic", 2})->picture, 9);
    // The card and result pictures start afresh.
    EXPECT_EQ(face.state("piccardholder")->picture, 5);
    EXPECT_FALSE(shown("gamblewin"));
}

TEST_F(Collect, AFreeGameTotalFromTheTakeWinIsStakedAndCollectedWithoutGainingTheStatistic) {
    // The last free game of a feature worth 500 in all has been played.
    m.freespins = 8;
    m.freespinsplayed = 8;
    m.fswin = 500;
    m.spinwin = 30;
    g.bank = 1000;
    g.total = 9000; // every free game's win already booked
    face.setEnabled("btndouble", false);
    face.setVisible("takewin", true);
    face.click("takewin");
    ASSERT_EQ(g.bank, 1500);
    ASSERT_TRUE(enabled("btndouble"));

    face.mouseUp("btndouble");
    face.click("btndouble");
    EXPECT_EQ(m.atrisk, 500);
    EXPECT_EQ(m.fsgamble, 0);
    EXPECT_EQ(g.bank, 1000);

    face.click("cancelbet");
    EXPECT_EQ(g.bank, 1500);
    EXPECT_EQ(g.total, 9000);
}

} // namespace
} // namespace velmora::test
