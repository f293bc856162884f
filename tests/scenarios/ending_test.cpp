// The program ends (close box) in the middle of a feature that spans many
// ticks: what the game has won is decided and booked before the record is
// stored, and the stored record balances.
#include "play.hpp"
#include "shell/money_invariant.hpp"
#include "shell/player_record.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace velmora {
namespace {

using namespace testing_support;

class Ending : public testing::Test {
  protected:
    Table t;
    Velmora& m = t.m;

    Ending() {
        t.g.playerno = "2";
        t.g.grand = 2'100'000;
        t.g.major = 250'000;
        t.g.minor = 2'500;
        openLedger(m);
    }

    void play(std::array<int, 5> stops, int gate = 2, std::vector<int> more = {}) {
        scriptGame(t, stops, gate);
        for (int v : more) t.random.push(v);
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
    }
    template <class Done> void until(Done done) { waitFor(t.face, done, 120'000); }
    void closeBox() { t.face.closeBox("velmora"); }

    i64 stored(const char* key) const {
        return std::stoll(t.store.get("velmora", "player2", key).value_or("0"));
    }
    // The stored record against the money that came and went in this run.
    void expectStoredRecordBalances() const {
        ASSERT_TRUE(t.face.ended());
        EXPECT_EQ(stored("bank") - (stored("amountinvested") - stored("wager") + stored("total")),
                  m.ledger.opening + m.ledger.prizes - m.ledger.gambleLost);
        EXPECT_EQ(pendingMoney(m), 0);
    }
};

// --- the jackpot feature: stake 25, the pools grow by one step in the game

struct JackpotCase {
    const char* phase;
    int target;     // the ball's tile
    i32 prize;      // in cents
    bool drawnLate; // the target is still to be drawn when the program ends
    std::function<bool(Velmora&)> reached;
};

void PrintTo(const JackpotCase& c, std::ostream* os) {
    *os << c.phase;
}

class EndingInTheJackpotFeature : public Ending, public testing::WithParamInterface<JackpotCase> {};

TEST_P(EndingInTheJackpotFeature, BooksThePrizeTheBallDecidesOnce) {
    const JackpotCase& c = GetParam();
    // The ball starts on tile 10.
    play(kThreeBells, /*gate=*/1, c.drawnLate ? std::vector<int>{10} : std::vector{10, c.target});
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    const i32 afterGame = t.g.bank;
    until([&] { return c.reached(m); });
    if (c.drawnLate) t.random.push(c.target);
    closeBox();

    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(stored("bank"), afterGame + c.prize);
    expectStoredRecordBalances();
    // Booked once, even though the show's own end never came.
    EXPECT_EQ(m.ledger.prizes, c.prize);
}

bool bells(Velmora& m) {
    return m.face.timerEnabled("tmrbell") && m.bellticks >= 10;
}
bool fastRun(Velmora& m) {
    return m.face.timerEnabled("tmrdecidejackpot") && m.ballpos > 3 && m.balldecided != 1;
}
bool slowRun(Velmora& m) {
    return m.balldecided == 1 && m.face.timerEnabled("tmrdecidejackpot");
}
bool show(Velmora& m) {
    return m.face.timerEnabled("tmrshowjackpot") && m.showticks >= 30;
}
bool lastTick(Velmora& m) {
    return m.face.timerEnabled("tmrshowjackpot") && m.showticks >= 59;
}

INSTANTIATE_TEST_SUITE_P(Phases, EndingInTheJackpotFeature,
                         testing::Values(JackpotCase{"bells", 13, 250'030, true, bells},
                                         JackpotCase{"fast_run", 8, 750, true, fastRun},
                                         JackpotCase{"slow_run", 6, 2'520, false, slowRun},
                                         JackpotCase{"show", 4, 2'100'050, false, show},
                                         JackpotCase{"last_tick", 2, 250, false, lastTick}),
                         [](const auto& info) { return std::string(info.param.phase); });

// --- free games: the award of kChain3 pays 50 and gives 11 free games

TEST_F(Ending, AFeatureCutShortAfterItsAwardPlaysOutAsOneGame) {
    play(kChain3);
    ASSERT_EQ(m.freespins, 11);
    for (int game = 1; game <= 9; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    scriptFreeGame(t, kWin22, kTimes5); // the last one wins 22 × 5
    closeBox();
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(stored("bank"), 1000 - 25 + 50 + 110);
    EXPECT_EQ(stored("wager"), 25);
    EXPECT_EQ(stored("games"), 1);
    EXPECT_EQ(stored("total"), 50 + 110);
    expectStoredRecordBalances();
}

TEST_F(Ending, AFeatureCutShortInItsMiddlePlaysOutWithARetrigger) {
    play(kChain3);
    for (int game = 1; game <= 3; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    until([&] { return m.freespinsplayed == 4; });
    // Ends here: of the seven still to come one awards eleven more.
    scriptFreeGame(t, kChain3, kTimes2); // 50 × 2, and 11 more
    for (int game = 1; game <= 17; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    closeBox();
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(stored("bank"), 1000 - 25 + 50 + 100);
    EXPECT_EQ(stored("games"), 1);
    EXPECT_EQ(stored("howmanyspins"), 2);
    expectStoredRecordBalances();
}

TEST_F(Ending, ATotalWaitingForItsTakeWinIsBanked) {
    play(kChain3);
    for (int game = 1; game <= 10; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    until([&] { return t.face.visible("takewin"); });
    closeBox();
    EXPECT_EQ(stored("bank"), 1000 - 25 + 50);
    EXPECT_EQ(stored("games"), 1);
    expectStoredRecordBalances();
}

// --- the gamble

// RED on the card of a suit after a win of 22, then the close box.
struct GambleCase {
    int suit;
    i32 bank;
};
class EndingWithTheGambleOpen : public Ending, public testing::WithParamInterface<GambleCase> {};

TEST_P(EndingWithTheGambleOpen, SettlesItAsItsLastCardSays) {
    play(kWin22);
    t.face.advance(300);
    t.face.click("btndouble");
    t.random.push(GetParam().suit);
    t.face.click("betred");
    closeBox();
    EXPECT_EQ(stored("bank"), GetParam().bank);
    expectStoredRecordBalances();
}

INSTANTIATE_TEST_SUITE_P(Cards, EndingWithTheGambleOpen,
                         testing::Values(GambleCase{1, 1000 - 25 + 44}, // hearts doubles
                                         GambleCase{4, 1000 - 25}),     // spades loses
                         [](const auto& info) { return std::to_string(info.param.suit); });

} // namespace
} // namespace velmora

namespace velmora {
namespace {

using namespace testing_support;

// Endings and clicks that arrive at a pending-events point inside a running
// procedure: the money movement under way finishes before anything else.
class Inside : public Ending {};

TEST_F(Inside, AnEndingWhileAWinningGamesReelsTurnWaitsForTheWin) {
    scriptGame(t, kWin22);
    {
        DuringReels during(t, [](fake::FakeFace& f) { f.queueCloseBox("velmora"); });
        t.face.mouseDown("btnspin");
    }
    EXPECT_EQ(stored("bank"), 1000 - 25 + 22);
    EXPECT_EQ(stored("total"), 22);
    expectStoredRecordBalances();
}

TEST_F(Inside, AnEndingDuringACardsRevealKeepsTheCardsResult) {
    play(kWin22);
    t.face.advance(300);
    t.face.click("btndouble");
    t.random.push(4);                // spades: RED loses the 22
    t.face.queueCloseBox("velmora"); // arrives at the first frame of the reveal
    t.face.click("betred");
    EXPECT_EQ(stored("bank"), 1000 - 25);
    expectStoredRecordBalances();
}

TEST_F(Inside, AnEndingAtTheJackpotShowsLastTickBooksThePrizeOnce) {
    play(kThreeBells, /*gate=*/1, {10, 8}); // the ball stops on 30 × stake
    const i32 afterGame = t.g.bank;
    until([&] { return t.face.timerEnabled("tmrshowjackpot") && m.showticks == 59; });
    t.face.queueCloseBox("velmora"); // arrives inside the show's end, before its booking
    t.face.advance(100);
    EXPECT_EQ(stored("bank"), afterGame + 750);
    expectStoredRecordBalances();
}

// GAMBLE queued behind a bet press: the bet press ends before the panel
// opens, so nothing it does afterwards unlocks the tray under the panel.
TEST_F(Inside, AGambleClickInsideABetPressOpensAPanelThatStaysLocked) {
    play(kWin22);
    t.face.advance(300);
    t.face.queueClick("btndouble");
    t.face.mouseDown("btnbet");
    t.face.mouseUp("btnbet");
    ASSERT_TRUE(t.face.visible("pandouble"));
    for (const char* b : {"btnspin", "btncredit", "btnlines", "btnbet", "autoplayon"})
        EXPECT_FALSE(t.face.enabled(b)) << b;
    EXPECT_TRUE(moneyBalances(m));
    t.face.advance(1000);
    t.face.click("cancelbet");
    EXPECT_EQ(t.g.bank, 1000 - 25 + 22);
    EXPECT_TRUE(moneyBalances(m));
}

} // namespace
} // namespace velmora
