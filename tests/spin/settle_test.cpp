// Whole games on the fake services with scripted draws: booking, payout
// control, credit captions, end step and pools.
#include "platform/fake/rig.hpp"
#include "spin/draw.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

using fake::Rig;

// Windows at 243 ways, bet 1 (stake 25 cents).
struct Stops {
    int s1, s2, s3, s4, s5;
};
constexpr Stops kNoWin{2, 3, 1, 1, 1};
constexpr Stops kWin30{2, 20, 20, 1, 1}; // ways pays of 30 units
constexpr Stops kBig{2, 1, 1, 1, 1};     // ways pays of 100 units
constexpr Stops kWin50{2, 1, 1, 1, 2};   // ways pays of 50 units: twice the stake
constexpr Stops kChain3{1, 1, 6, 1, 1};  // a three-reel bridge chain alone: twice the stake
constexpr Stops kChain4{1, 1, 6, 5, 1};  // ten times the stake
constexpr Stops kChain5{1, 1, 6, 5, 7};  // a hundred times the stake

constexpr i32 kStake = 25;

struct Stats {
    i32 bank, total, wager, games;
};

class Settle : public testing::Test {
  protected:
    Rig rig;
    Velmora& m = rig.m;
    Module& g = rig.g;

    void SetUp() override {
        m.bet = 1;
        m.lines = 25;
        g.machinepay = 1;
        g.bank = 10000;
        g.total = 700;
        g.wager = 900;
        g.games = 40;
        g.grand = 2000000;
        g.major = 200000;
        g.minor = 2000;
    }

    // One draw of the chain: five stops and the logo gate, then what checkwin
    // draws (the multiplier in a feature, the payout draw).
    void script(Stops s, std::initializer_list<int> checkwinDraws) {
        rig.random.push({s.s1, s.s2, 2, s.s3, s.s4, s.s5});
        rig.random.push(checkwinDraws);
    }
    void play() {
        spinreel1(m);
        EXPECT_EQ(rig.random.remaining(), 0u) << "draws left over";
    }
    Stats stats() const { return {g.bank, g.total, g.wager, g.games}; }
    void inFeature() {
        m.freespins = 11;
        m.freespinsplayed = 4;
    }
    int journalCount(const std::string& prefix) {
        return static_cast<int>(rig.journal.withPrefix(prefix).size());
    }
};

struct PayoutCase {
    const char* what;
    i16 level;
    // Each game and its payout draw; every game but the last is voided.
    std::vector<std::pair<Stops, int>> games;
    i32 win; // of the kept game, cents
};
void PrintTo(const PayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class PayoutControl : public Settle, public testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutControl, VoidsWinsAboveTwiceTheStakeUnlessTheDrawIsOne) {
    const PayoutCase& c = GetParam();
    g.machinepay = c.level;
    for (const auto& [stops, r] : c.games) script(stops, {r});
    const Stats before = stats();
    play();

    // Only the kept game leaves a trace.
    EXPECT_EQ(m.spinwin, c.win);
    EXPECT_EQ(g.bank, before.bank - kStake + c.win);
    EXPECT_EQ(g.total, before.total + c.win);
    EXPECT_EQ(g.wager, before.wager + kStake);
    EXPECT_EQ(g.games, before.games + 1);
    EXPECT_EQ(rig.random.drawnRanges().size(), 7 * c.games.size());
    EXPECT_EQ(rig.random.drawnRanges().back(), c.level);
    // The voided games show nothing: one credit caption, one end step.
    EXPECT_EQ(journalCount("caption PANELBANK="), 1);
    EXPECT_EQ(rig.face.caption("PANELBANK"), std::to_string(before.bank - kStake));
    EXPECT_EQ(g.minor, 2020);
    // A voided chain awards nothing.
    EXPECT_EQ(m.freespins, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settle, PayoutControl, testing::Values(
    PayoutCase{"level 1 keeps a big win", 1, {{kBig, 1}}, 100},
    PayoutCase{"level 2 keeps a big win on a 1", 2, {{kBig, 1}}, 100},
    PayoutCase{"level 2 voids a big win on a 2", 2, {{kBig, 2}, {kNoWin, 1}}, 0},
    PayoutCase{"level 3 voids a big win on a 3", 3, {{kBig, 3}, {kWin30, 2}}, 30},
    PayoutCase{"level 3 keeps exactly twice the stake", 3, {{kWin50, 2}}, 50},
    PayoutCase{"level 3 voids a four-reel chain", 3, {{kChain4, 2}, {kNoWin, 3}}, 0},
    PayoutCase{"level 3 keeps no win", 3, {{kNoWin, 3}}, 0},
    PayoutCase{"level 3 keeps a small win", 3, {{kWin30, 3}}, 30},
    PayoutCase{"a redraw voided in its turn", 3, {{kBig, 2}, {kChain5, 3}, {kWin30, 1}}, 30}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
// clang-format on

TEST_F(Settle, VoidStopsTheRollUpBeforeTheNewDraw) {
    g.machinepay = 2;
    rig.face.setTimerEnabled("Timerwincounter", true);
    script(kBig, {2});
    script(kNoWin, {1});
    rig.journal.clear();
    play();
    const auto& e = rig.journal.entries();
    const auto off = std::find(e.begin(), e.end(), "timer Timerwincounter off");
    ASSERT_NE(off, e.end());
    const auto stops = rig.journal.withPrefix("sound stop");
    EXPECT_EQ(stops.size(), 2u);
    // The second reset's stop comes after the roll-up was stopped.
    const auto secondStop =
        std::find(std::next(std::find(e.begin(), e.end(), "sound stop")), e.end(), "sound stop");
    EXPECT_LT(off, secondStop);
    EXPECT_EQ(m.bridgechain, 0);
    EXPECT_FALSE(rig.face.timerEnabled("Timerwincounter"));
}

TEST_F(Settle, VoidedFreeGameIsCountedOnce) {
    inFeature();
    g.machinepay = 3;
    // The chain alone pays twice the stake; the multiplier 2 lifts it above.
    script(kChain3, {15, 2});
    script(kNoWin, {1, 1});
    const Stats before = stats();
    play();
    EXPECT_EQ(rig.random.drawnRanges(),
              (std::vector<int>{22, 22, 2, 22, 22, 22, 25, 3, 22, 22, 2, 22, 22, 22, 25, 3}));
    // One free game played, its stake booked and refunded once; the voided
    // chain awards nothing.
    EXPECT_EQ(m.freespinsplayed, 5);
    EXPECT_EQ(m.freespins, 11);
    EXPECT_EQ(g.games, before.games);
    EXPECT_EQ(g.wager, before.wager);
    EXPECT_EQ(g.total, before.total);
    EXPECT_EQ(g.bank, before.bank);
    // The kept game's own multiplier draw.
    EXPECT_EQ(m.multiplier, 10);
    EXPECT_EQ(m.multframe, 26);
}

TEST_F(Settle, FreeGameWinIsMultipliedAndWaitsForTheTakeWin) {
    inFeature();
    script(kWin30, {6, 1}); // multiplier 3
    const Stats before = stats();
    play();
    EXPECT_EQ(m.multiplier, 3);
    EXPECT_EQ(m.spinwin, 90);
    EXPECT_EQ(g.total, before.total + 90);
    // The win is not credited and the pools do not grow; the stake is
    // refunded by the counting step.
    EXPECT_EQ(g.bank, before.bank);
    EXPECT_EQ(g.grand, 2000000);
    EXPECT_EQ(g.minor, 2000);
    EXPECT_EQ(journalCount("caption PANELBANK="), 0);
}

TEST_F(Settle, AwardingBaseGameIsNotMultipliedNorCredited) {
    m.bet = 20;
    script(kChain5, {1});
    const Stats before = stats();
    play();
    EXPECT_EQ(m.spinwin, 50000);                    // a hundred times the stake of 500
    EXPECT_EQ(rig.random.drawnRanges().size(), 7u); // no multiplier draw
    EXPECT_EQ(g.total, before.total + 50000);
    EXPECT_EQ(m.fswin, 50000);
    EXPECT_EQ(g.grand, 2000000);
    // The credit boxes show the bank after the stake.
    EXPECT_EQ(rig.face.caption("PANELBANK"), std::to_string(before.bank - 500));
}

TEST_F(Settle, FreeGameWithoutWinSetsIdleTicksOnly) {
    inFeature();
    m.idleticks = 5;
    script(kNoWin, {20, 1});
    play();
    EXPECT_EQ(m.idleticks, 80);
    EXPECT_EQ(m.multiplier, 2);
    // The win box keeps the feature total; no "No Win" in a feature.
    EXPECT_EQ(journalCount("caption LABWIN=No Win"), 0);
    EXPECT_EQ(rig.face.caption("LABWIN"), std::to_string(m.fswin));
    EXPECT_EQ(g.major, 200000);
}

TEST_F(Settle, BaseGameWithoutWin) {
    m.idleticks = 5;
    const Stats before = stats();
    script(kNoWin, {1});
    play();
    EXPECT_EQ(m.idleticks, 80);
    EXPECT_EQ(rig.face.caption("LABWIN"), "No Win");
    EXPECT_EQ(journalCount("caption lblwin="), 1);
    EXPECT_EQ(rig.face.caption("lblwin"), "");
    EXPECT_EQ(g.bank, before.bank - kStake);
    EXPECT_EQ(g.total, before.total);
    EXPECT_EQ(g.wager, before.wager + kStake);
    EXPECT_EQ(g.games, before.games + 1);
    EXPECT_EQ(g.grand, 2000050);
    EXPECT_EQ(g.major, 200030);
    EXPECT_EQ(g.minor, 2020);
    EXPECT_FALSE(rig.face.enabled("btndouble"));
    EXPECT_FALSE(rig.face.timerEnabled("Timerwincounter"));
}

TEST_F(Settle, BaseGameWithAWin) {
    m.idleticks = 5;
    const Stats before = stats();
    script(kWin30, {1});
    play();
    EXPECT_EQ(m.spinwin, 30);
    EXPECT_EQ(g.bank, before.bank - kStake + 30);
    EXPECT_EQ(g.total, before.total + 30);
    EXPECT_EQ(g.wager, before.wager + kStake);
    EXPECT_EQ(g.games, before.games + 1);
    EXPECT_EQ(m.idleticks, 5);
    EXPECT_TRUE(rig.face.timerEnabled("Timerwincounter"));
    EXPECT_TRUE(rig.face.enabled("btndouble"));
    EXPECT_EQ(journalCount("caption LABWIN="), 0);
    // The credit boxes show the bank after the stake, before the win.
    EXPECT_EQ(rig.face.caption("PANELBANK"), "9975");
    EXPECT_EQ(rig.face.caption("Lblcredit"), "$ 99.75");
}

TEST_F(Settle, AutoplaySwitchesTheRollUpOffAndOffersNoGamble) {
    m.autoplay = 10;
    g.winroll = 1;
    script(kWin30, {1});
    play();
    EXPECT_EQ(g.winroll, 0);
    EXPECT_FALSE(rig.face.enabled("btndouble"));
    EXPECT_TRUE(rig.face.timerEnabled("Timerwincounter"));
    // Autoplay off again: the option stays off.
    m.autoplay = 0;
    script(kNoWin, {1});
    play();
    EXPECT_EQ(g.winroll, 0);
}

TEST_F(Settle, CreditCaptions) {
    struct Case {
        i32 bank;
        const char* plain;
        const char* dollars;
    };
    const Case cases[] = {{12345, "12320", "$ 123.2"},
                          {25, "0", "$ 0"},
                          {10, "-15", "$ -0.15"},
                          {2000050, "2000025", "$ 20000.25"}};
    for (const Case& c : cases) {
        g.bank = c.bank;
        script(kNoWin, {1});
        play();
        EXPECT_EQ(rig.face.caption("PANELBANK"), c.plain) << c.bank;
        EXPECT_EQ(rig.face.caption("Lblcredit"), c.dollars) << c.bank;
    }
}

TEST_F(Settle, PoolsGrowFromTheirFloors) {
    struct Case {
        i32 Module::*pool;
        i32 before, after;
    };
    const Case cases[] = {
        {&Module::grand, 1999999, 2000000}, {&Module::grand, 2000000, 2000050},
        {&Module::grand, 2500001, 2500051}, {&Module::grand, 0, 2000000},
        {&Module::major, 199999, 200000},   {&Module::major, 200000, 200030},
        {&Module::major, 250000, 250030},   {&Module::minor, 1500, 2000},
        {&Module::minor, 2000, 2020},       {&Module::minor, 2001, 2021},
        {&Module::minor, -5, 2000},
    };
    for (const Case& c : cases) {
        g.*c.pool = c.before;
        script(kWin30, {1});
        play();
        EXPECT_EQ(g.*c.pool, c.after) << c.before;
    }
}

TEST_F(Settle, ResetClearsTheLastChainAndHidesTheOverlays) {
    script(kChain5, {1});
    play();
    EXPECT_EQ(g.chain5, 1);
    EXPECT_EQ(g.chain4, EmptyOr(1));
    for (int cell = 1; cell <= 15; ++cell) rig.face.setVisible(Ctl{"flasher", cell}, true);
    // As after the take-win of the feature the chain awarded.
    m.freespins = 0;
    m.freespinsplayed = 0;
    rig.face.setPicture(Ctl{"flasher", 3}, "ImageList3", 5);
    rig.journal.clear();

    script(kChain3, {1});
    play();
    EXPECT_EQ(g.chain1, EmptyOr(1));
    EXPECT_EQ(g.chain3, EmptyOr(1));
    EXPECT_EQ(g.chain4, EmptyOr(i64{0}));
    EXPECT_EQ(g.chain5, 0);
    EXPECT_EQ(m.landsound, (std::array<i16, 6>{0, 1, 1, 1, 0, 0}));
    for (int cell = 1; cell <= 15; ++cell) {
        const auto* s = rig.face.state(Ctl{"flasher", cell});
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->visible) << cell;
        EXPECT_EQ(s->pictureList, "ImageList3") << cell;
        EXPECT_EQ(s->picture, 27) << cell;
    }
    // The reset stopped the last game's bridge and coin animations before the
    // reels moved; this game's own bridges animate again after them.
    const auto& e = rig.journal.entries();
    const auto firstMove = std::find(e.begin(), e.end(), "move reel1=0,-5925");
    for (const char* off : {"timer Timerscatter off", "timer timerballflash off"})
        EXPECT_LT(std::find(e.begin(), e.end(), off), firstMove) << off;
    EXPECT_NE(firstMove, e.end());
    EXPECT_TRUE(rig.face.timerEnabled("Timerscatter"));
}

} // namespace
} // namespace velmora
