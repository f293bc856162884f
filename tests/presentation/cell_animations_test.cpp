/*
 * Drives the bridge animation (Timerscatter) and the coin animation (timerballflash) through
 * PresentationRig. Each test writes game-state fields on r.m and r.g, enables a timer on the fake
 * face, advances its clock by 100 per tick, and reads back which flasher cells are lit. It also
 * checks each cell's picture list and frame, and which Shape covers are visible. The bet-change
 * test instead plays a scripted game through a testing_support::Table and hands the bet press
 * straight to the model's onEvent.
 */
#include "common/controls.hpp"
#include "presentation/cell_animations.hpp"
#include "tests/presentation/presentation_rig.hpp"
#include "tests/scenarios/play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

using test::PresentationRig;

class BridgeAnimation : public testing::Test {
  protected:
    PresentationRig r;
    // Shows the covers of the upper and lower cells of reels 2 to 5, so a test can see which cover
    // a bridge removes.
    BridgeAnimation() {
        for (int s : {4, 6, 7, 9, 10, 12, 13, 15}) r.face.setVisible(Ctl{"Shape", s}, true);
    }
    // Sets the chain flags as a chain through `reels` reels leaves them: flags 1 to 3 for three
    // reels or more, flag 4 from four reels, and chain5, a plain integer, only at five.
    void chain(int reels) {
        r.g.chain1 = EmptyOr(i64{reels >= 3});
        r.g.chain2 = EmptyOr(i64{reels >= 3});
        r.g.chain3 = EmptyOr(i64{reels >= 3});
        r.g.chain4 = EmptyOr(i64{reels >= 4});
        r.g.chain5 = reels >= 5 ? 1 : 0;
    }
    // Runs the bridge timer for n ticks of 100 each.
    void ticks(int n) {
        r.face.setTimerEnabled(timers::Timerscatter, true);
        r.face.advance(100 * n);
    }
    // Checks that the cell shows a bridge frame from ImageList1 and returns its frame number.
    int frameOn(int cell) {
        const auto* s = r.face.state(Ctl{"flasher", cell});
        EXPECT_EQ(s->pictureList, "ImageList1");
        return s->picture;
    }
};

TEST_F(BridgeAnimation, ThreeReelChainLeavesTheBridgeBehindIt) {
    // Bridges on reels 1, 2, 3 and 5, none on reel 4.
    r.m.bridgecell[1] = 1;
    r.m.bridgecell[2] = 6;
    r.m.bridgecell[3] = 8;
    r.m.bridgecell[5] = 15;
    chain(3);
    ticks(1);
    // Reel 5's bridge at cell 15 stays dark because flag 4 is clear, so the chain stops at reel 3.
    EXPECT_EQ(r.litCells(), (std::set<int>{1, 6, 8}));
    EXPECT_EQ(frameOn(1), 1);
    EXPECT_EQ(frameOn(6), 1);
    EXPECT_EQ(frameOn(8), 1);
    // Cell 6 is reel 2's top cell, under Shape(4); reel 5's shape stays.
    EXPECT_FALSE(r.face.visible(Ctl{"Shape", 4}));
    EXPECT_TRUE(r.face.visible(Ctl{"Shape", 15}));
}

TEST_F(BridgeAnimation, FiveReelChainAnimatesEveryBridgeAndUncoversItsCell) {
    r.m.bridgecell[1] = 3;
    r.m.bridgecell[2] = 4;  // bottom of reel 2: Shape(6)
    r.m.bridgecell[3] = 9;  // bottom of reel 3: Shape(9)
    r.m.bridgecell[4] = 10; // bottom of reel 4: Shape(12)
    r.m.bridgecell[5] = 13; // top of reel 5: Shape(13)
    chain(5);
    ticks(3);
    EXPECT_EQ(r.litCells(), (std::set<int>{3, 4, 9, 10, 13}));
    // Three ticks from the start leave every animated bridge on frame 3.
    for (int c : {3, 4, 9, 10, 13}) EXPECT_EQ(frameOn(c), 3) << c;
    for (int s : {6, 9, 12, 13}) EXPECT_FALSE(r.face.visible(Ctl{"Shape", s})) << s;
    for (int s : {4, 7, 10, 15}) EXPECT_TRUE(r.face.visible(Ctl{"Shape", s})) << s;
}

TEST_F(BridgeAnimation, ReelsBeyondTheConfirmedChainStayStill) {
    struct Case {
        const char* what;
        bool unset; // chain1 to chain4 never set since start-up
        i64 c1, c2, c3, c4;
        i16 c5;
        std::set<int> lit;
    };
    // With the flags never set, only reels 1 and 2 (cells 2 and 5) animate. A chain5 flag without
    // chain4 still stops at reel 3.
    const Case cases[] = {
        {"flags never set (empty)", true, 0, 0, 0, 0, 0, {2, 5}},
        {"four-reel chain", false, 1, 1, 1, 1, 0, {2, 5, 8, 11}},
        {"reel 5 flag without reel 4", false, 1, 1, 1, 0, 1, {2, 5, 8}},
        {"five-reel chain", false, 1, 1, 1, 1, 1, {2, 5, 8, 11, 14}},
    };
    for (const Case& c : cases) {
        PresentationRig rr;
        for (int reel = 1; reel <= 5; ++reel)
            rr.m.bridgecell[reel] = static_cast<i16>(3 * reel - 1);
        if (!c.unset) {
            rr.g.chain1 = EmptyOr(c.c1);
            rr.g.chain2 = EmptyOr(c.c2);
            rr.g.chain3 = EmptyOr(c.c3);
            rr.g.chain4 = EmptyOr(c.c4);
        }
        rr.g.chain5 = c.c5;
        rr.face.setTimerEnabled(timers::Timerscatter, true);
        rr.face.advance(100);
        EXPECT_EQ(rr.litCells(), c.lit) << c.what;
    }
}

TEST_F(BridgeAnimation, FramesRunOneToTwelveOnceThenTwoToTwelve) {
    r.m.bridgecell[1] = 2;
    chain(3);
    std::vector<int> frames;
    r.face.setTimerEnabled(timers::Timerscatter, true);
    // 34 ticks: frames 1 to 12 on the first pass (12 ticks), then two passes of 2 to 12 (11 ticks
    // each).
    for (int i = 0; i < 34; ++i) {
        r.face.advance(100);
        frames.push_back(frameOn(2));
    }
    std::vector<int> expected;
    for (int f = 1; f <= 12; ++f) expected.push_back(f);
    for (int f = 2; f <= 12; ++f) expected.push_back(f);
    for (int f = 2; f <= 12; ++f) expected.push_back(f);
    EXPECT_EQ(frames, expected);
}

TEST_F(BridgeAnimation, ACellOffItsReelOrACoinCellIsHandledApart) {
    r.m.bridgecell[1] = 2;
    r.m.bridgecell[2] = 3; // not one of reel 2's cells
    r.m.bridgecell[3] = 7;
    r.m.bridgecell[4] = 12; // a coin that links the chain keeps its own picture
    r.m.wildcell[12] = 1;
    r.face.setPicture(Ctl{"flasher", 12}, "ImageList3", 4);
    chain(4);
    ticks(1);
    // Cell 3, not on reel 2, stays dark. The coin cell 12 counts as lit yet keeps its ImageList3
    // frame 4.
    EXPECT_EQ(r.litCells(), (std::set<int>{2, 7, 12}));
    const auto* coin = r.face.state(Ctl{"flasher", 12});
    EXPECT_EQ(coin->pictureList, "ImageList3");
    EXPECT_EQ(coin->picture, 4);
    EXPECT_FALSE(r.face.visible(Ctl{"Shape", 10})); // reel 4's top cell
}

// A bet change clears the bridge cells and leaves the animation's timer
// running: its ticks then draw nothing. A paying chain always opens a
// free-game feature, whose hidden tray keeps the bet button from the player,
// so the button's mouse-down is delivered as the face delivers it.
TEST_F(BridgeAnimation, ABetChangeClearingTheBridgeCellsStopsTheEffect) {
    testing_support::Table t;
    // A scripted game whose chain spans three reels, started by pressing and releasing the spin
    // button.
    testing_support::scriptGame(t, testing_support::kChain3);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_TRUE(t.face.timerEnabled(timers::Timerscatter));
    t.face.advance(100);
    std::set<int> bridges; // the chain's bridges (a coin links it on reel 2)
    for (int reel = 1; reel <= 5; ++reel)
        if (t.m.bridgecell[reel] > 0) bridges.insert(t.m.bridgecell[reel]);
    ASSERT_EQ(bridges.size(), 2u);
    for (int cell : bridges) {
        const auto* s = t.face.state(Ctl{"flasher", cell});
        EXPECT_TRUE(s->visible) << cell;
        EXPECT_EQ(s->pictureList, "ImageList1") << cell;
    }

    Event bet;
    bet.kind = EventKind::MouseDown;
    bet.name = "btnbet";
    t.m.onEvent(bet);
    for (int reel = 1; reel <= 5; ++reel) EXPECT_EQ(t.m.bridgecell[reel], 0) << reel;
    // The flashers are hidden by hand, so any later tick that draws a bridge would make one
    // visible again.
    for (int cell : bridges) t.face.setVisible(Ctl{"flasher", cell}, false);
    // Clearing the journal leaves only the 20 ticks after the bet to check for ImageList1 draws.
    t.journal.clear();
    t.face.advance(2'000);
    EXPECT_TRUE(t.face.timerEnabled(timers::Timerscatter));
    for (int cell : bridges) EXPECT_FALSE(t.face.visible(Ctl{"flasher", cell})) << cell;
    const auto& drawn = t.journal.entries();
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& e) { return e.find("ImageList1") != e.npos; }),
              0);
}

// A win of 40 with coins flagged on cells 5 and 11, both within the animated range of cells 4 to
// 12.
class CoinAnimation : public testing::Test {
  public:
    PresentationRig r;
    CoinAnimation() {
        r.m.spinwin = 40;
        r.m.wildcell[5] = 1;
        r.m.wildcell[11] = 1;
    }
    struct Shown {
        int base, picture;
        bool operator==(const Shown&) const = default;
    };
    // Runs the coin timer tick by tick, checking that the cell shows ImageList3 and is visible,
    // and records its base and frame at each tick.
    std::vector<Shown> run(int cell, int ticks) {
        std::vector<Shown> out;
        r.face.setTimerEnabled(timers::timerballflash, true);
        for (int i = 0; i < ticks; ++i) {
            r.face.advance(100);
            const auto* s = r.face.state(Ctl{"flasher", cell});
            EXPECT_EQ(s->pictureList, "ImageList3");
            EXPECT_TRUE(s->visible);
            out.push_back({s->pictureBase, s->picture});
        }
        return out;
    }
};

// Lets gtest print a Shown as picture/base in failure messages.
void PrintTo(const CoinAnimation::Shown& s, std::ostream* os) {
    *os << s.picture << "/" << s.base;
}

TEST_F(CoinAnimation, BaseGameCoinTurnsThroughItsTenFrames) {
    auto shown = run(11, 12);
    std::vector<Shown> expected;
    // In the base game the base stays 0 and the frame wraps from 10 back to 1.
    for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}) expected.push_back({0, f});
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(r.litCells(), (std::set<int>{5, 11}));
}

TEST_F(CoinAnimation, FreeGameCoinCarriesTheMultiplierBadge) {
    struct Case {
        i16 multiplier, multframe;
        std::vector<int> badges;
    };
    // The multiplier draw leaves multframe at the badge's last frame.
    const Case cases[] = {
        {2, 14, {11, 12, 13, 14, 11}},
        {3, 18, {15, 16, 17, 18, 15}},
        {5, 22, {19, 20, 21, 22, 19}},
        {10, 26, {23, 24, 25, 26, 23}},
        // A bet change set multframe to 0: the badge starts at its first frame.
        {3, 0, {15, 16, 17, 18, 15}},
    };
    for (const Case& c : cases) {
        PresentationRig rr;
        rr.m.spinwin = 100;
        rr.m.wildcell[10] = 1;
        rr.m.freespinsplayed = 4;
        rr.m.multiplier = c.multiplier;
        rr.m.multframe = c.multframe;
        // With coinframe at 9, the coin base reads 10 on the first tick and then wraps to 1, 2, 3,
        // 4. Meanwhile the badge cycles the four frames of its multiplier, starting from the frame
        // after multframe.
        rr.m.coinframe = EmptyOr(9);
        rr.face.setTimerEnabled(timers::timerballflash, true);
        std::vector<int> coins, badges;
        for (size_t i = 0; i < c.badges.size(); ++i) {
            rr.face.advance(100);
            const auto* s = rr.face.state(Ctl{"flasher", 10});
            coins.push_back(s->pictureBase);
            badges.push_back(s->picture);
        }
        EXPECT_EQ(badges, c.badges) << "x" << c.multiplier;
        EXPECT_EQ(coins, (std::vector<int>{10, 1, 2, 3, 4})) << "x" << c.multiplier;
    }
}

TEST_F(CoinAnimation, WithoutADrawnMultiplierTheCoinTurnsWithoutABadge) {
    // The game that awards the first feature: freespinsplayed is 1 and no
    // multiplier has been drawn since start-up.
    r.m.freespinsplayed = 1;
    r.m.multiplier = 0;
    // With no multiplier drawn, the coin shows frames 1 to 3 on base 0, as in the base game.
    auto shown = run(5, 3);
    EXPECT_EQ(shown, (std::vector<Shown>{{0, 1}, {0, 2}, {0, 3}}));
}

TEST_F(CoinAnimation, NoWinLeavesTheCoinStill) {
    r.m.spinwin = 0;
    r.face.setTimerEnabled(timers::timerballflash, true);
    r.face.advance(1000);
    EXPECT_TRUE(r.litCells().empty());
    // With no win, coinframe stays empty after ten ticks.
    EXPECT_TRUE(r.m.coinframe.isEmpty());
}

TEST_F(CoinAnimation, OnlyFlaggedCellsOfReelsTwoToFourAreAnimated) {
    r.m.wildcell = {};
    r.m.wildcell[3] = 1; // outside cells 4 to 12
    r.m.wildcell[13] = 1;
    r.m.wildcell[4] = 1;
    // Cells 3 and 13 lie outside 4 to 12, and cell 12's flag is 2, so only cell 4 lights.
    r.m.wildcell[12] = 2; // only a flag of exactly 1 counts
    r.face.setTimerEnabled(timers::timerballflash, true);
    r.face.advance(100);
    EXPECT_EQ(r.litCells(), (std::set<int>{4}));
}

} // namespace
} // namespace velmora
