// Every place that holds the stake against the credit, at its boundary: the
// credit one cent short of the stake is refused, exactly the stake and one
// cent over are played (or accepted). One table of the three credits per
// place; each row says what the place must do there.
#include "play.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmora {
namespace {

using namespace testing_support;

struct Edge {
    const char* what;
    i32 offset; // credit = stake + offset
    bool covered;
};
void PrintTo(const Edge& e, std::ostream* os) {
    *os << e.what;
}
const auto kEdges =
    testing::Values(Edge{"one cent short", -1, false}, Edge{"exactly the stake", 0, true},
                    Edge{"one cent over", 1, true});

// What a refused start leaves, and what a played one leaves.
void expectStart(Table& t, const Edge& e, i32 credit, i32 stake) {
    if (e.covered) {
        EXPECT_EQ(t.g.games, 1);
        EXPECT_EQ(t.g.wager, stake);
        EXPECT_EQ(t.g.bank, credit - stake);
        EXPECT_FALSE(t.face.visible("pannomoney"));
        EXPECT_EQ(t.journal.count("sound play sndnomoney"), 0);
    } else {
        EXPECT_EQ(t.g.games, 0);
        EXPECT_EQ(t.g.wager, 0);
        EXPECT_EQ(t.g.bank, credit);
        EXPECT_TRUE(t.face.visible("pannomoney"));
        EXPECT_EQ(t.journal.count("sound play sndnomoney"), 1);
    }
}

class AtTheStake : public testing::TestWithParam<Edge> {
  protected:
    Table t;
    // Bet 1 at 243 ways.
    static constexpr i32 kStake = 25;
    i32 credit() const { return kStake + GetParam().offset; }
    AtTheStake() {
        t.store.set("velmora", "notice", "autoplay", "-1");
        t.g.bank = credit();
        scriptGame(t, kNoWin);
    }
};

TEST_P(AtTheStake, Spin) {
    t.face.tap("btnspin");
    expectStart(t, GetParam(), credit(), kStake);
}

TEST_P(AtTheStake, TheSpaceKey) {
    t.face.key(' ');
    expectStart(t, GetParam(), credit(), kStake);
    EXPECT_EQ(t.journal.count("press btnstartall"), GetParam().covered ? 1 : 0);
}

// Switching autoplay on starts its first game at once.
TEST_P(AtTheStake, AutoplaySwitchedOn) {
    t.face.tap("autoplayon");
    expectStart(t, GetParam(), credit(), kStake);
    EXPECT_EQ(t.m.autoplay, GetParam().covered ? 10 : 0);
}

// The autoplay timer's next game, with the credit left after the first.
TEST_P(AtTheStake, AutoplaysNextGame) {
    t.g.bank = kStake + credit();
    scriptGame(t, kNoWin);
    t.face.tap("autoplayon");
    ASSERT_EQ(t.g.games, 1);
    t.face.advance(5'000);
    EXPECT_EQ(t.g.games, GetParam().covered ? 2 : 1);
    EXPECT_EQ(t.g.bank, GetParam().covered ? credit() - kStake : credit());
    EXPECT_EQ(t.g.wager, kStake * t.g.games);
}

// The bet button's first press gives bet 2: a stake of 50 at 243 ways.
TEST_P(AtTheStake, TheBetButton) {
    constexpr i32 stake = 50;
    t.g.bank = stake + GetParam().offset;
    t.m.autoplay = 10;
    t.face.tap("btnbet");
    EXPECT_EQ(t.m.bet, 2);
    EXPECT_EQ(t.face.visible("pannomoney"), !GetParam().covered);
    EXPECT_EQ(t.journal.count("sound play sndlose"), GetParam().covered ? 0 : 1);
    // Refused, it switches autoplay off and the autoplay button with it.
    EXPECT_EQ(t.m.autoplay, GetParam().covered ? 10 : 0);
    EXPECT_EQ(t.face.enabled("autoplayon"), GetParam().covered);
    EXPECT_EQ(t.g.bank, stake + GetParam().offset);
}

// The ways button checks nothing itself: the stake it makes is held against
// the credit by the next start.
TEST_P(AtTheStake, TheWaysButtonThenSpin) {
    t.m.bet = 10;
    t.m.lines = 1;
    t.m.waysindex = 1;
    constexpr i32 stake = 30; // 9 ways: bet 10 times 3
    t.g.bank = stake + GetParam().offset;
    t.face.tap("btnlines");
    ASSERT_EQ(t.m.lines, 3);
    EXPECT_FALSE(t.face.visible("pannomoney"));
    t.face.tap("btnspin");
    expectStart(t, GetParam(), stake + GetParam().offset, stake);
}

INSTANTIATE_TEST_SUITE_P(Credit, AtTheStake, kEdges);

} // namespace
} // namespace velmora
