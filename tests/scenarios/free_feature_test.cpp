// Whole free-game features from a real SPIN: the award, every free game
// started by the respin timer on the real heartbeat, the take-win and the
// gamble of the total.
#include "common/money.hpp"
#include "play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

using namespace testing_support;

const std::string kRemaining = "     Freespins Remaining = ";
const std::string kCompleted = "      Freespins Completed          ";
// The reel animation of one game at speed 1.
constexpr double kGameMs = 169 * 2;
const std::string kTuneOpen =
    "sound seq open /opt/velmora\\rididir.MIDi type sequencer alias rididir";

class FreeFeature : public testing::Test {
  protected:
    Table t;
    Velmora& m = t.m;

    FreeFeature() { t.g.howmanyspins = 4; }

    // Runs the heartbeat until the next free game has been counted (or the
    // feature has completed); returns the time since the previous game ended.
    std::int64_t lastEnd = 0;
    std::int64_t nextFreeGame() {
        const i16 played = m.freespinsplayed;
        runUntil(
            t.face, [&] { return m.freespinsplayed != played || m.freespins == 0; },
            [&] {
                // The credit shown stays the bank after the awarding game's stake.
                EXPECT_EQ(t.face.caption("PANELBANK"), "975");
                EXPECT_FALSE(t.face.visible("panfreespin"));
            });
        const std::int64_t since = t.face.now() - lastEnd;
        lastEnd = t.face.now();
        return since;
    }
    int count(const std::string& entry) const { return t.journal.count(entry); }
};

struct AwardCase {
    std::array<int, 5> stops;
    i16 freespins;
    i32 win;
};

class AwardFromSpin : public testing::TestWithParam<AwardCase> {};

TEST_P(AwardFromSpin, OpensTheFeatureWithTheChainsAward) {
    const AwardCase c = GetParam();
    Table t;
    t.g.howmanyspins = 4;
    scriptGame(t, c.stops);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");

    EXPECT_EQ(t.m.freespins, c.freespins);
    EXPECT_EQ(t.m.freespinsplayed, 1);
    EXPECT_EQ(t.m.fswin, c.win);
    EXPECT_EQ(t.g.howmanyspins, 5);
    EXPECT_EQ(t.m.autodelay, 100);
    EXPECT_EQ(t.face.caption("spinsleft"), kRemaining + std::to_string(c.freespins - 1));
    EXPECT_TRUE(t.face.visible("spinsleft"));
    EXPECT_FALSE(t.face.visible("panfreespin"));
    EXPECT_EQ(t.face.caption("LABWIN"), std::to_string(c.win));
    EXPECT_EQ(t.face.caption("lblwin"), dollarMoney(c.win));
    // The stake is refunded, the win waits for the take-win; the credit box
    // still shows the bank after the stake.
    EXPECT_EQ(t.g.bank, 1000);
    EXPECT_EQ(t.g.wager, 0);
    EXPECT_EQ(t.g.games, 0);
    EXPECT_EQ(t.g.total, c.win);
    EXPECT_EQ(t.face.caption("PANELBANK"), "975");
    EXPECT_FALSE(t.face.keyPreview());
    EXPECT_FALSE(t.face.canReach("btndouble"));
    EXPECT_TRUE(t.face.timerEnabled("Timerrespin"));
    EXPECT_EQ(t.journal.count("sound play sndfreespins"), 1);
    // No win band sounds for an awarding game.
    for (const char* band : {"sndwin22", "sndwin301", "sndwin751", "sndbigwin"})
        EXPECT_EQ(t.journal.count(std::string("sound play ") + band), 0) << band;
    // The pools do not grow.
    EXPECT_EQ(t.g.grand, 0);
}

INSTANTIATE_TEST_SUITE_P(Chains, AwardFromSpin,
                         testing::Values(AwardCase{kChain3, 11, 50}, AwardCase{kChain4, 21, 250},
                                         AwardCase{kChain5, 31, 2500}));

// Eleven free games, a retrigger to 22, a voided free game, then the
// take-win, the gamble of the total and the collect.
TEST_F(FreeFeature, RunsToTheTakeWinAndTheGambleOfItsTotal) {
    t.g.machinepay = 2;
    scriptGame(t, kChain3);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_EQ(m.freespins, 11);
    const i32 total0 = t.g.total;
    lastEnd = t.face.now();

    // The heartbeat switches the key preview on again; the tune starts with
    // the respin timer's first tick.
    t.face.advance(100);
    EXPECT_TRUE(t.face.keyPreview());
    EXPECT_EQ(count(kTuneOpen), 1);
    EXPECT_EQ(count("sound seq play rididir "), 1);
    // Space does nothing in a feature.
    t.face.key(' ');
    EXPECT_EQ(m.freespinsplayed, 1);

    // Game 2: no win. It comes 9 s after the awarding game's win.
    scriptFreeGame(t, kNoWin, kTimes2);
    EXPECT_NEAR(static_cast<double>(nextFreeGame()), 9000 + kGameMs, 100);
    EXPECT_EQ(m.multiplier, 2);
    EXPECT_EQ(m.fswin, 50);
    EXPECT_EQ(t.face.caption("spinsleft"), kRemaining + "9");
    EXPECT_EQ(t.face.caption("LABWIN"), "50");
    // No reel-stop click in free games.
    EXPECT_EQ(count("sound play sndreelstop"), 5);

    // Game 3: 22 × 10, about 1 s after a game without a win.
    scriptFreeGame(t, kWin22, kTimes10);
    EXPECT_NEAR(static_cast<double>(nextFreeGame()), 1000 + kGameMs, 100);
    EXPECT_EQ(m.multframe, 26);
    EXPECT_EQ(m.fswin, 270);

    // Game 4: 22 × 3 = 66, above twice the stake, is voided; the game in its
    // place wins 2 × 5.
    scriptFreeGame(t, kWin22, kTimes3, /*pay=*/2);
    scriptFreeGame(t, kWin2, kTimes5);
    EXPECT_NEAR(static_cast<double>(nextFreeGame()), 9000 + kGameMs, 100);
    EXPECT_EQ(m.freespinsplayed, 4);
    EXPECT_EQ(m.multiplier, 5);
    EXPECT_EQ(m.fswin, 280);

    // Game 5: a chain again, 50 × 2: eleven more, silently.
    scriptFreeGame(t, kChain3, kTimes2);
    nextFreeGame();
    EXPECT_EQ(m.freespins, 22);
    EXPECT_EQ(m.fswin, 380);
    EXPECT_EQ(t.g.howmanyspins, 6);
    EXPECT_EQ(count("sound play sndfreespins"), 1);
    EXPECT_EQ(t.face.caption("spinsleft"), kRemaining + "17");

    // Games 6 to 21 win nothing.
    for (int game = 6; game <= 21; ++game) {
        scriptFreeGame(t, kNoWin, kTimes2);
        nextFreeGame();
        EXPECT_FALSE(t.face.visible("takewin")) << game;
    }
    EXPECT_EQ(t.face.caption("spinsleft"), kRemaining + "1");

    // Game 22, the last: 2 × 3.
    scriptFreeGame(t, kWin2, kTimes3);
    nextFreeGame();
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(m.fswin, 386);
    EXPECT_EQ(m.lastfreespin, 1);
    EXPECT_EQ(t.face.caption("spinsleft"), kCompleted);
    EXPECT_TRUE(t.face.visible("takewin"));
    EXPECT_FALSE(t.face.timerEnabled("Timerrespin"));
    EXPECT_FALSE(t.face.visible("panfreespin"));
    EXPECT_EQ(t.face.caption("LABWIN"), "386");
    EXPECT_EQ(t.face.caption("lblwin"), "$ 3.86");
    // The last game keeps its stake: one stake and one game for the feature.
    EXPECT_EQ(t.g.bank, 975);
    EXPECT_EQ(t.g.wager, 25);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.total, total0 + 336);

    // The machine waits for the player.
    t.face.advance(15'000);
    EXPECT_EQ(m.freespins, 22);
    EXPECT_EQ(t.face.caption("LABWIN"), "386");
    EXPECT_EQ(count("sound seq close rididir"), 0);

    t.face.click("takewin");
    EXPECT_EQ(count("sound play sndwin751"), 1);
    EXPECT_EQ(count("sound seq close rididir"), 1);
    EXPECT_EQ(m.freespins, 0);
    EXPECT_EQ(m.freespinsplayed, 0);
    EXPECT_EQ(t.g.bank, 975 + 386);
    EXPECT_EQ(t.face.caption("PANELBANK"), "1361");
    EXPECT_EQ(t.face.caption("Lblcredit"), "$ 13.61");
    EXPECT_EQ(m.fsgamble, 386);
    EXPECT_EQ(m.fswin, 0);
    EXPECT_TRUE(t.face.visible("panfreespin"));
    EXPECT_FALSE(t.face.visible("spinsleft"));
    EXPECT_FALSE(t.face.visible("takewin"));
    EXPECT_TRUE(t.face.keyPreview());
    EXPECT_TRUE(t.face.canReach("btndouble"));
    EXPECT_TRUE(t.face.enabled("btndouble"));
    // The tune stays closed.
    const int opens = count(kTuneOpen);
    t.face.advance(2'000);
    EXPECT_EQ(count(kTuneOpen), opens);

    // The gamble stakes the whole total.
    t.face.click("btndouble");
    EXPECT_EQ(m.atrisk, 386);
    EXPECT_EQ(m.fsgamble, 0);
    EXPECT_EQ(t.g.bank, 975);
    EXPECT_EQ(t.face.caption("LABWIN"), "386");
    EXPECT_EQ(t.face.caption("risklab"), "At Risk  386");
    t.face.click("cancelbet");
    EXPECT_EQ(t.g.bank, 1361);
    EXPECT_EQ(t.g.total, total0 + 336);
    EXPECT_FALSE(t.face.visible("pandouble"));

    // The next base game rolls its win up in full and books as usual.
    scriptGame(t, kWin22);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    EXPECT_EQ(t.face.caption("LABWIN"), "Good Luck");
    waitFor(t.face, [&] { return !t.face.timerEnabled("Timerwincounter"); });
    EXPECT_EQ(t.face.caption("LABWIN"), "22");
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(1361 - 25 + 22));
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.g.grand, 2'000'000);
}

TEST_F(FreeFeature, UnderAutoplayRunsByItselfAndAutoplayResumes) {
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kChain3);
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");
    ASSERT_EQ(m.freespins, 11);
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));

    // Nine free games without a win and a last one that wins 2 × 10.
    for (int game = 2; game <= 10; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    scriptFreeGame(t, kWin2, kTimes10);
    runUntil(
        t.face, [&] { return m.freespins == 0; },
        [&] {
            // Autoplay starts no base game meanwhile.
            if (m.freespins > 0) { EXPECT_EQ(t.g.games, 0); }
        });
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(t.g.bank, 975 + 70);
    EXPECT_EQ(t.face.caption("PANELBANK"), "1045");
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(count("sound play sndwin751"), 1);
    EXPECT_EQ(count("sound seq close rididir"), 1);
    EXPECT_FALSE(t.face.visible("takewin"));
    EXPECT_TRUE(t.face.visible("panfreespin"));
    EXPECT_FALSE(t.face.enabled("btndouble"));
    EXPECT_FALSE(t.face.enabled("btnopenmenu"));
    EXPECT_FALSE(t.face.timerEnabled("Timerrespin"));
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));
    EXPECT_EQ(m.fsgamble, 70);

    // The next base game follows about 10 s after the take-win.
    const std::int64_t tookWin = t.face.now();
    scriptGame(t, kNoWin);
    const std::int64_t next = waitFor(
        t.face, [&] { return t.g.games == 2; }, 20'000);
    EXPECT_GE(next - tookWin, 9'500);
    EXPECT_LE(next - tookWin, 11'000);
    EXPECT_EQ(m.fsgamble, 0);
    EXPECT_EQ(t.g.bank, 1045 - 25);
    EXPECT_EQ(count(kTuneOpen), count("sound seq play rididir "));
}

TEST_F(FreeFeature, AVoidedAwardingGameAwardsNothing) {
    t.g.machinepay = 2;
    // 250 is above twice the stake: the payout draw of 2 voids the game.
    t.random.push({kChain4[0], kChain4[1], 2, kChain4[2], kChain4[3], kChain4[4], 2});
    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin");
    EXPECT_EQ(t.random.remaining(), 0u);
    EXPECT_EQ(m.freespins, 0);
    EXPECT_EQ(t.g.howmanyspins, 4);
    EXPECT_EQ(count("sound play sndfreespins"), 0);
    EXPECT_FALSE(t.face.timerEnabled("Timerrespin"));
    EXPECT_TRUE(t.face.visible("panfreespin"));
    EXPECT_EQ(t.g.bank, 975);
    EXPECT_EQ(t.g.games, 1);
    EXPECT_EQ(t.g.total, 0);
    EXPECT_EQ(t.face.caption("LABWIN"), "No Win");
}

// With the roll-up option on, each free game's win rolls onto the total, and
// the displays hold the whole total when the next free game starts.
TEST_F(FreeFeature, WithTheRollUpOnTheDisplaysCarryTheTotal) {
    t.g.winroll = 1;
    scriptGame(t, kChain3);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    scriptFreeGame(t, {19, 15, 3, 19, 12}, kTimes10); // 800 × 10
    nextFreeGame();
    ASSERT_EQ(m.fswin, 8050);
    t.face.advance(300);
    const std::string rolling = t.face.caption("LABWIN");
    EXPECT_NE(rolling, "8050");
    EXPECT_GT(std::stoi(rolling), 50);
    // The next game comes before the roll-up could end: it shows the total.
    scriptFreeGame(t, kNoWin, kTimes2);
    waitFor(t.face, [&] { return m.freespinsplayed == 3; });
    EXPECT_EQ(t.face.caption("LABWIN"), "8050");
    t.face.advance(500);
    EXPECT_EQ(t.face.caption("LABWIN"), "8050");
    EXPECT_EQ(t.face.caption("lblwin"), "$ 80.5");
    EXPECT_EQ(t.face.caption("PANELBANK"), "975");
}

TEST_F(FreeFeature, AutoplaySwitchedOffMidFeatureLeavesTheTakeWinToThePlayer) {
    t.face.answerNextMessageBox(MsgResult::Ok);
    scriptGame(t, kChain3);
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");
    scriptFreeGame(t, kNoWin, kTimes2);
    nextFreeGame();
    t.face.advance(200);
    // The autoplay button sits in the hidden tray: it cannot be reached.
    EXPECT_FALSE(t.face.canReach("autoplayon"));
    t.face.mouseDown("autoplayon");
    EXPECT_EQ(m.autoplay, 10);
    for (int game = 3; game <= 11; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    waitFor(t.face, [&] { return m.freespins == 0; });
    EXPECT_EQ(t.g.bank, 1025);
    EXPECT_EQ(t.random.remaining(), 0u);
}

TEST_F(FreeFeature, SpaceStartsTheAwardingGameAndTheGameAfterTheTakeWin) {
    scriptGame(t, kChain3);
    t.face.key(' ');
    ASSERT_EQ(m.freespins, 11);
    EXPECT_EQ(m.keyguard, 0);
    for (int game = 2; game <= 11; ++game) scriptFreeGame(t, kNoWin, kTimes2);
    waitFor(t.face, [&] { return t.face.visible("takewin"); });
    t.face.key(' '); // refused in the feature
    EXPECT_EQ(m.freespins, 11);
    t.face.click("takewin");
    EXPECT_EQ(m.keyguard, 0);
    scriptGame(t, kNoWin);
    t.face.advance(100);
    t.face.key(' ');
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.g.bank, 1025 - 25);
    EXPECT_EQ(m.fsgamble, 0);
}

// The last of eleven free games is voided (its replacement wins nothing) or
// makes a chain (eleven more follow, then the total is taken).
TEST(FreeFeatureEnd, TheLastFreeGameVoidedOrRetriggered) {
    for (bool retrigger : {false, true}) {
        SCOPED_TRACE(retrigger);
        Table t;
        t.g.machinepay = 3;
        scriptGame(t, kChain3);
        t.face.mouseDown("btnspin");
        t.face.mouseUp("btnspin");
        for (int game = 2; game <= 10; ++game) scriptFreeGame(t, kNoWin, kTimes2);
        if (retrigger) {
            scriptFreeGame(t, kChain3, kTimes2); // 100, kept
            for (int game = 12; game <= 22; ++game) scriptFreeGame(t, kNoWin, kTimes2);
        } else {
            scriptFreeGame(t, kWin22, kTimes5, /*pay=*/3); // 110: voided
            scriptFreeGame(t, kNoWin, kTimes2);
        }
        waitFor(
            t.face, [&] { return t.face.visible("takewin"); }, 200'000);
        EXPECT_EQ(t.random.remaining(), 0u);
        EXPECT_EQ(t.m.freespins, retrigger ? 22 : 11);
        EXPECT_EQ(t.m.fswin, retrigger ? 150 : 50);
        EXPECT_EQ(t.g.total, retrigger ? 150 : 50);
        EXPECT_EQ(t.g.games, 1);
        EXPECT_EQ(t.g.wager, 25);
        EXPECT_EQ(t.g.howmanyspins, retrigger ? 2 : 1);
        t.face.click("takewin");
        EXPECT_EQ(t.g.bank, 975 + (retrigger ? 150 : 50));
    }
}

} // namespace
} // namespace velmora
