// Whole jackpot features on the virtual clock: a spin that shows three bells,
// the bell phase, the ball run and the prize show, to the booked prize.
#include "play.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

using namespace testing_support;

class JackpotFeature : public testing::Test {
  protected:
    Table t;
    Velmora& m = t.m;

    JackpotFeature() {
        t.g.grand = 2'100'000;
        t.g.major = 250'000;
        t.g.minor = 2'500;
        t.g.jackpotbank = 1'000;
        t.g.majorwon = 4;
        // The board as designed: hidden, with its balls and banner inside.
        t.face.setVisible("jackpotframe", false);
        t.face.setVisible("jackpotpicture", true);
        t.face.setVisible("lbljackpotwon", true);
        for (const char* b : {"jackpotball11", "jackpotball21", "jackpotball31"})
            t.face.setVisible(b, true);
    }

    // The bells of kThreeBells: reel 1 top, reel 2 top, the logo at cell 9.
    bool bellsOnShow() const {
        for (int c : {1, 6, 9}) {
            const auto* s = t.face.state(Ctl{"flasher", c});
            if (!s->visible || s->pictureList != "morphing" || s->picture < 2 || s->picture > 7)
                return false;
        }
        return true;
    }
    bool playerLockedOut() const {
        return !t.face.visible("panfreespin") && !t.face.enabled("btnopenmenu") &&
               !t.face.enabled("btnoptions") && !t.face.timerEnabled("tmrautospin");
    }
    // Advances in 100-ms steps until `done`, checking `during` at each step.
    template <class Done, class During>
    std::int64_t runUntil(Done done, During during, std::int64_t limitMs = 60'000) {
        const std::int64_t from = t.face.now();
        while (!done()) {
            t.face.advance(100);
            if (t.face.now() - from > limitMs) {
                ADD_FAILURE() << "did not happen within " << limitMs << " ms";
                break;
            }
            during();
        }
        return t.face.now();
    }
};

TEST_F(JackpotFeature, ThreeBellsRunToABookedMajorPool) {
    const int start = 10, target = 13; // the major tile
    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push({start, target});
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_EQ(t.random.remaining(), 1u); // the target is drawn after the lap
    // The end step grew the pools; the prize is the major pool at the decision.
    const i32 major = t.g.major;
    EXPECT_EQ(major, 250'030);
    const i32 bankAfterGame = t.g.bank;

    // Bell phase: the board slides in from heartbeat tick 30, down to its place
    // at 50, where the ball run takes over.
    std::vector<int> boardTops;
    const std::int64_t handOver = runUntil([&] { return t.face.timerEnabled("tmrdecidejackpot"); },
                                           [&] {
                                               EXPECT_TRUE(playerLockedOut());
                                               EXPECT_TRUE(bellsOnShow()) << t.m.bellticks;
                                               if (t.face.visible("jackpotframe"))
                                                   boardTops.push_back(t.face.top("jackpotframe"));
                                           });
    EXPECT_FALSE(t.face.timerEnabled("tmrbell"));
    EXPECT_EQ(t.face.left("jackpotframe"), 945);
    ASSERT_FALSE(boardTops.empty());
    EXPECT_EQ(boardTops.front(), 30 * 123 - 5500);
    EXPECT_EQ(boardTops.back(), 650);
    EXPECT_EQ(boardTops.size(), 21u); // ticks 30 to 50
    // 50 bell ticks: the bell rings on the first and every sixth.
    EXPECT_EQ(t.journal.count("sound play sndbell"), 9);

    // Ball run: 33 - start fast ticks, the last of them the first slow step,
    // then 100 × k ms on each tile k before the target.
    const std::int64_t decided = runUntil([&] { return t.face.timerEnabled("tmrshowjackpot"); },
                                          [&] {
                                              EXPECT_TRUE(playerLockedOut());
                                              EXPECT_TRUE(t.face.visible("jackpotball11"));
                                          });
    EXPECT_EQ(decided - handOver, 100 * (33 - start) + 50 * target * (target - 1));
    EXPECT_EQ(t.g.jackpotprize, major);
    EXPECT_EQ(t.g.majorwon, 5);
    EXPECT_EQ(t.face.left("jackpotball11"), 1700);
    EXPECT_EQ(t.face.top("jackpotball11"), 4050);
    {
        const auto calls = t.sound.calls();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[calls.size() - 3], "sound loop sndwin601");
        EXPECT_EQ(calls[calls.size() - 2], "sound stop");
        EXPECT_EQ(calls.back(), "sound play sndjackpot");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound loop sndwin601"),
                  (33 - start) + (target - 1));
    }

    // Prize show: 60 ticks with the major banner, then the booking.
    const std::int64_t booked = runUntil([&] { return !t.face.timerEnabled("tmrshowjackpot"); },
                                         [&] {
                                             if (!t.face.timerEnabled("tmrshowjackpot")) return;
                                             EXPECT_TRUE(playerLockedOut());
                                             EXPECT_EQ(t.g.bank, bankAfterGame);
                                             const auto* b = t.face.state("jackpotpicture");
                                             EXPECT_EQ(b->pictureList, "jackpotwin");
                                             EXPECT_GE(b->picture, 4);
                                             EXPECT_LE(b->picture, 6);
                                         });
    EXPECT_EQ(booked - decided, 6000);
    EXPECT_EQ(t.g.bank, bankAfterGame + major);
    EXPECT_EQ(t.g.jackpotbank, 1'000 + major);
    EXPECT_EQ(t.g.major, 200'000);
    EXPECT_EQ(t.g.grand, 2'100'050);
    EXPECT_EQ(t.g.minor, 2'520);
    EXPECT_EQ(t.face.caption("PANELBANK"), std::to_string(t.g.bank));
    EXPECT_EQ(t.face.caption("LABWIN"), "250030");
    EXPECT_EQ(t.face.caption("lblwin"), "$ 2500.3");
    EXPECT_EQ(t.face.caption("lblmajor"), "$ 2000");
    for (const char* gone : {"jackpotframe", "jackpotpicture", "lbljackpotwon", "jackpotball11",
                             "jackpotball21", "jackpotball31"})
        EXPECT_FALSE(t.face.visible(gone)) << gone;
    EXPECT_TRUE(t.face.visible("panfreespin"));
    EXPECT_TRUE(t.face.enabled("btnopenmenu"));
    EXPECT_TRUE(t.face.enabled("btnoptions"));
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin")); // autoplay is off
    EXPECT_EQ(t.random.remaining(), 0u);

    // The machine is the player's again: the heartbeat keeps showing the
    // reset pool, and SPIN plays the next game.
    t.face.advance(100);
    EXPECT_EQ(t.face.caption("lblmajor"), "$ 2000");
    scriptGame(t, kNoWin);
    t.face.mouseDown("btnspin");
    t.face.mouseUp("btnspin");
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.g.major, 200'030);
}

TEST_F(JackpotFeature, UnderAutoplayTheNextGameFollowsTheShow) {
    t.face.answerNextMessageBox(MsgResult::Ok); // the one-time autoplay notice
    scriptGame(t, kThreeBells, /*gate=*/1);
    t.random.push({16, 2}); // start on the last tile, stop on 10 × stake
    t.face.mouseDown("autoplayon");
    t.face.mouseUp("autoplayon");
    ASSERT_EQ(t.g.games, 1);
    ASSERT_TRUE(t.face.timerEnabled("tmrbell"));
    EXPECT_FALSE(t.face.timerEnabled("tmrautospin"));
    const i32 bankAfterGame = t.g.bank;

    // No game starts while the feature runs, however long the idle count.
    runUntil([&] { return !t.face.timerEnabled("tmrshowjackpot") && t.g.jackpotprize > 0; },
             [&] { EXPECT_EQ(t.g.games, 1); });
    EXPECT_EQ(t.g.jackpotprize, 250); // 10 × a stake of 25
    EXPECT_EQ(t.g.bank, bankAfterGame + 250);
    EXPECT_EQ(t.g.jackpotbank, 1'000);
    EXPECT_TRUE(t.face.timerEnabled("tmrautospin"));

    // The heartbeat ran all along, so the next autoplay tick starts a game.
    scriptGame(t, kNoWin);
    t.face.advance(500);
    EXPECT_EQ(t.g.games, 2);
    EXPECT_EQ(t.random.remaining(), 0u);
}

} // namespace
} // namespace velmora
