/*
 * Tests the free-game feature on a fake rig: how a bridge chain awards free games, how each free
 * game is counted, how free-game wins are totalled, how the take-win banks the total, and how the
 * respin timer and the multiplier draw behave. The fixture sends face events through NoGameSink.
 * playGame books a kept game's settlement by hand, then runs awardStep, freeGameTotalStep and
 * countingStep in that order. midFeature puts the machine partway into an 11-game feature. Each
 * test then checks machine fields, captions, timers, visibility and the journal of sounds and
 * presses.
 */
#include "common/controls.hpp"
#include "platform/fake/rig.hpp"
#include "spin/checkwin_steps.hpp"
#include "spin/free_games.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

using fake::ControlState;
using fake::Rig;

// The 25 cents booked per game. Tests check the bank against it, e.g. 1000 - 25 = 975 after the
// last free game, which keeps its stake.
constexpr i16 kStake = 25; // bet 1 at 243 ways

// Forwards every event to the machine except the press of the start button:
// these tests play each free game themselves (playGame) and only check that
// the respin presses it.
struct NoGameSink : EventSink {
    explicit NoGameSink(Velmora& machine) : m(machine) {}
    void onEvent(Event& e) override {
        // Only this click is dropped. The respin's own press still lands in the journal as "press
        // btnstartall", which the respin tests count.
        if (e.kind == EventKind::Click && e.name == "btnstartall") return;
        m.onEvent(e);
    }
    Velmora& m;
};

class FreeGames : public testing::Test {
  protected:
    void SetUp() override {
        // Set first, so every event the face raises during a test passes through the filter
        // instead of reaching the machine directly.
        rig.face.setEventSink(&noGame);
        // Bet 1 and 25 lines make the 25-cent stake that kStake mirrors. The dollar captions
        // divide cents by 100, so 50 shows as "$ 0.5".
        m.bet = 1;
        m.lines = 25;
        m.g.bank = 1000;
        // The switch is on, so award and take-win tests see "sound play" entries.
        // WithSoundOffOnlyTheTunePlays turns it off.
        m.g.soundonoff = kTrue;
        // The clips are named so that journal entries read "sound play sndfreespins" and "sound
        // play sndwin751".
        m.bank.sndfreespins.name = "sndfreespins";
        m.bank.sndwin751.name = "sndwin751";
        // takewin and spinsleft start hidden, as outside a feature, so tests can see the feature
        // show them.
        ControlState hidden;
        hidden.visible = false;
        rig.face.define("takewin", hidden);
        rig.face.define("spinsleft", hidden);
        rig.face.define("panfreespin", ControlState{});
        // The gamble button starts disabled inside panfreespin, so any test that finds it enabled
        // knows the take-win turned it on.
        ControlState gamble;
        gamble.enabled = false;
        gamble.container = "panfreespin";
        rig.face.define("btndouble", gamble);
    }

    // One kept game from its booking on: the stake and the win go to the
    // statistics as the settlement books them, then the feature's steps run
    // in checkwin's order, and the base game's end credits its win.
    void playGame(i32 win, i16 chain = 0) {
        // These lines book the game as the settlement does: the win goes into total, one stake
        // into wager and games, and the stake comes out of bank. For a free game that is not the
        // last, countingStep later undoes the wager, games and bank entries.
        m.spinwin = win;
        m.bridgechain = chain;
        m.g.total += win;
        m.g.wager += kStake;
        m.g.games += 1;
        m.g.bank -= kStake;
        // awardStep returns true when the chain awarded games. Its win has then already gone into
        // fswin, so the total step is skipped and the win is not added twice (300 + 250 = 550, not
        // 800).
        if (!awardStep(m)) freeGameTotalStep(m);
        // A game with no win waits 80 idle ticks. The respin timer only presses start at 90.
        if (m.spinwin < 1) m.idleticks = 80;
        // This also runs for the game that opened the feature (0 < 11 after the award) and for the
        // last free game (10 < 11). The else branch is reached only by a base game without an
        // award, whose win goes straight to the bank.
        if (m.freespinsplayed < m.freespins) {
            countingStep(m);
        } else {
            m.g.bank += m.spinwin;
        }
    }

    // A feature of 11 free games with `played` of them played and `total` won.
    void midFeature(i16 played, i32 total) {
        // 11 is what freeGamesFor gives for chains 21 and 41. howmanyspins 1 records one award so
        // far; a further award raises it to 2.
        m.freespins = 11;
        m.freespinsplayed = played;
        m.fswin = total;
        m.g.howmanyspins = 1;
        // Leaves the panel and the remaining-games caption as the first award leaves them.
        rig.face.setVisible("panfreespin", false);
        rig.face.setVisible("spinsleft", true);
    }

    std::string caption(const char* name) const { return rig.face.caption(name); }
    bool timerOn(std::string_view t) const { return rig.face.timerEnabled(t); }
    std::vector<std::string> sounds() const { return rig.journal.withPrefix("sound "); }

    // Members initialise in declaration order. noGame binds to rig.m at construction, so it has to
    // come after rig.
    Rig rig;
    Velmora& m = rig.m;
    NoGameSink noGame{rig.m};
};

struct ChainCase {
    i16 chain;
    i16 award;
};

// Prints only the chain, so a failing case names the chain value it ran with.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << "chain " << c.chain;
}

class AwardByChain : public FreeGames, public testing::WithParamInterface<ChainCase> {};

TEST_P(AwardByChain, AddsTheFreeGamesOfTheChainOrNothing) {
    const ChainCase& c = GetParam();
    // Both values differ from what an award sets. An award shows as autodelay 100 and fswin 50;
    // with no award both stay as set here.
    m.autodelay = 35;
    m.spinwin = 50;
    m.bridgechain = c.chain;
    EXPECT_EQ(freeGamesFor(c.chain), c.award);
    EXPECT_EQ(awardStep(m), c.award > 0);
    EXPECT_EQ(m.freespins, c.award);
    EXPECT_EQ(m.g.howmanyspins, c.award > 0 ? 1 : 0);
    EXPECT_EQ(m.autodelay, c.award > 0 ? 100 : 35);
    EXPECT_EQ(m.fswin, c.award > 0 ? 50 : 0);
    EXPECT_EQ(timerOn(timers::Timerrespin), c.award > 0);
    EXPECT_EQ(rig.face.keyPreview(), c.award == 0);
    EXPECT_EQ(rig.face.visible("panfreespin"), c.award == 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Chains, AwardByChain,
    testing::Values(ChainCase{21, 11}, ChainCase{41, 11}, ChainCase{31, 21}, ChainCase{51, 31},
                    ChainCase{0, 0}, ChainCase{8, 0}, ChainCase{15, 0}, ChainCase{20, 0},
                    ChainCase{30, 0}, ChainCase{50, 0}, ChainCase{61, 0}));
// clang-format on

TEST_F(FreeGames, AnAwardFromTheBaseGameOpensTheFeature) {
    playGame(50, 21); // three-reel chain: the bridge pays twice the stake

    EXPECT_EQ(m.freespins, 11);
    EXPECT_EQ(m.freespinsplayed, 1);
    EXPECT_EQ(m.g.howmanyspins, 1);
    EXPECT_EQ(m.autodelay, 100);
    EXPECT_EQ(rig.journal.count("caption spinsleft=** FREESPINS  AWARDED **"), 1);
    EXPECT_TRUE(rig.face.visible("spinsleft"));
    // 11 games were awarded and countingStep has already counted the awarding game, so 11 - 1 = 10
    // remain.
    EXPECT_EQ(caption("spinsleft"), "     Freespins Remaining = 10");
    EXPECT_FALSE(rig.face.visible("panfreespin"));
    EXPECT_FALSE(rig.face.keyPreview());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound play sndfreespins"});
    // The win goes to the feature total, not to the credit; the stake is refunded.
    EXPECT_EQ(m.fswin, 50);
    // The win box holds the feature total in cents; lblwin shows the same amount in dollars.
    EXPECT_EQ(caption("LABWIN"), "50");
    EXPECT_EQ(caption("lblwin"), "$ 0.5");
    // playGame took 25 from 1000 and counted one game. Because games remain, countingStep undid
    // both, while total keeps the 50.
    EXPECT_EQ(m.g.bank, 1000);
    EXPECT_EQ(m.g.wager, 0);
    EXPECT_EQ(m.g.games, 0);
    EXPECT_EQ(m.g.total, 50);
    EXPECT_TRUE(timerOn(timers::Timerrespin));
    EXPECT_TRUE(timerOn(timers::Timerwincounter));
    EXPECT_FALSE(rig.face.visible("takewin"));
}

TEST_F(FreeGames, AFurtherAwardLengthensTheFeatureSilently) {
    midFeature(5, 300);
    playGame(250, 31); // four-reel chain

    // 11 + 21 for the four-reel chain = 32. Played is 5 + 1 = 6, so 32 - 6 = 26 remain.
    EXPECT_EQ(m.freespins, 32);
    EXPECT_EQ(m.freespinsplayed, 6);
    EXPECT_EQ(caption("spinsleft"), "     Freespins Remaining = 26");
    EXPECT_EQ(m.g.howmanyspins, 2);
    EXPECT_EQ(m.fswin, 550);
    // Only the first award plays sndfreespins; a later one adds games without a sound.
    EXPECT_TRUE(sounds().empty());
}

TEST_F(FreeGames, AChainOnTheLastFreeGameKeepsTheFeatureGoing) {
    midFeature(10, 300);
    playGame(100, 21);

    // Played reaches 11, but freespins is now 11 + 11 = 22. The game is not the last, so
    // lastfreespin stays 0 and the take-win stays hidden.
    EXPECT_EQ(m.freespins, 22);
    EXPECT_EQ(m.freespinsplayed, 11);
    EXPECT_EQ(caption("spinsleft"), "     Freespins Remaining = 11");
    EXPECT_EQ(m.lastfreespin, 0);
    EXPECT_FALSE(rig.face.visible("takewin"));
    EXPECT_TRUE(timerOn(timers::Timerrespin));
    EXPECT_EQ(m.g.bank, 1000); // stake refunded
    EXPECT_EQ(m.g.games, 0);
}

TEST_F(FreeGames, AFreeGameAddsItsWinToTheTotal) {
    midFeature(3, 100);
    m.autodelay = 100;
    m.spinwin = 60;
    // The step alone adds the free game's 60 to the 100 total and leaves autodelay as it was.
    freeGameTotalStep(m);
    EXPECT_EQ(m.fswin, 160);
    EXPECT_EQ(caption("LABWIN"), "160");
    EXPECT_EQ(caption("lblwin"), "$ 1.6");
    EXPECT_EQ(m.autodelay, 100);
}

TEST_F(FreeGames, TheFreeGameTotalStepLeavesTheBaseGameAlone) {
    m.fswin = 0;
    m.spinwin = 60;
    rig.journal.clear();
    // Without midFeature, the step neither changes fswin nor writes to the face.
    freeGameTotalStep(m);
    EXPECT_EQ(m.fswin, 0);
    EXPECT_TRUE(rig.journal.entries().empty());
}

TEST_F(FreeGames, AFreeGameThatIsNotTheLastRefundsItsStake) {
    midFeature(4, 200);
    playGame(0);

    // 4 + 1 = 5 played; 11 - 5 = 6 remain.
    EXPECT_EQ(m.freespinsplayed, 5);
    EXPECT_EQ(caption("spinsleft"), "     Freespins Remaining = 6");
    EXPECT_EQ(m.g.bank, 1000);
    EXPECT_EQ(m.g.wager, 0);
    EXPECT_EQ(m.g.games, 0);
    // The counter runs once even without a win, and the respin waits again.
    EXPECT_TRUE(timerOn(timers::Timerwincounter));
    EXPECT_TRUE(timerOn(timers::Timerrespin));
    EXPECT_EQ(m.idleticks, 80);
}

TEST_F(FreeGames, TheLastFreeGameWaitsForTheTakeWinWhenAutoplayIsOff) {
    midFeature(10, 300);
    rig.face.setTimerEnabled(timers::Timerrespin, true);
    // Played goes from 10 to 11, equal to freespins, so this is the last game. The total becomes
    // 300 + 40 = 340 and is shown, but it waits for the take-win.
    playGame(40);

    EXPECT_EQ(m.freespinsplayed, 11);
    EXPECT_EQ(m.lastfreespin, 1);
    EXPECT_EQ(caption("spinsleft"), "      Freespins Completed          ");
    EXPECT_TRUE(rig.face.visible("takewin"));
    EXPECT_FALSE(timerOn(timers::Timerrespin));
    EXPECT_EQ(caption("LABWIN"), "340");
    EXPECT_EQ(caption("lblwin"), "$ 3.4");
    // Its stake stays booked; the total is not banked yet.
    EXPECT_EQ(m.g.bank, 975);
    EXPECT_EQ(m.g.wager, kStake);
    EXPECT_EQ(m.g.games, 1);
    EXPECT_FALSE(rig.face.visible("panfreespin"));
    EXPECT_FALSE(timerOn(timers::tmrautospin));
}

TEST_F(FreeGames, TheTakeWinBanksTheTotalAndOffersTheGamble) {
    // Sets the state the last free game leaves, plus non-zero counters, so the test can see the
    // take-win clear each one.
    midFeature(11, 340);
    m.lastfreespin = 1;
    m.g.bank = 975;
    m.keyguard = 2;
    m.idleticks = 40;
    m.countup = 12;
    m.countstep = 4;
    rig.face.setVisible("takewin", true);
    rig.face.setKeyPreview(false);
    rig.face.setTimerEnabled(timers::tmrautospin, true);

    rig.face.click("takewin");

    EXPECT_EQ(sounds(),
              (std::vector<std::string>{"sound play sndwin751", "sound seq close rididir"}));
    // 975 plus the 340 total = 1315, which Lblcredit shows as $ 13.15.
    EXPECT_EQ(m.g.bank, 1315);
    EXPECT_EQ(caption("PANELBANK"), "1315");
    EXPECT_EQ(caption("Lblcredit"), "$ 13.15");
    EXPECT_EQ(caption("LABWIN"), "340");
    EXPECT_EQ(caption("lblwin"), "$ 3.4");
    // The total moves from fswin into fsgamble, and the feature counters go back to zero.
    EXPECT_EQ(m.fsgamble, 340);
    EXPECT_EQ(m.fswin, 0);
    EXPECT_EQ(m.freespins, 0);
    EXPECT_EQ(m.freespinsplayed, 0);
    EXPECT_EQ(m.keyguard, 0);
    EXPECT_EQ(m.idleticks, 0);
    EXPECT_EQ(m.countup, 0);
    EXPECT_EQ(m.countstep, 0);
    EXPECT_EQ(m.lastfreespin, 0);
    EXPECT_TRUE(rig.face.visible("panfreespin"));
    EXPECT_FALSE(rig.face.visible("spinsleft"));
    EXPECT_FALSE(rig.face.visible("takewin"));
    EXPECT_TRUE(rig.face.keyPreview());
    EXPECT_FALSE(timerOn(timers::tmrautospin));
    EXPECT_TRUE(rig.face.visible("btndouble"));
    EXPECT_TRUE(rig.face.enabled("btndouble"));
}

TEST_F(FreeGames, TheTotalIsBankedOnceWhateverThePresses) {
    midFeature(11, 340);
    m.lastfreespin = 1;
    rig.face.setVisible("takewin", true);
    // One press waiting for the take-win's own pending-events point, and
    // one more after it.
    rig.face.queueClick("takewin");
    takewin_Click(m);
    takewin_Click(m);
    // SetUp's 1000 plus 340, banked just once even though takewin_Click is called twice.
    EXPECT_EQ(m.g.bank, 1340);
    EXPECT_EQ(m.fsgamble, 340);
    EXPECT_EQ(rig.journal.count("sound play sndwin751"), 1);
}

TEST_F(FreeGames, AFeatureOfNoFurtherWinsCostsOneStakeAndCountsOneGame) {
    // The awarding game counts as game 1. Ten more games without a win finish the feature, and the
    // assert stops a loop that would otherwise run on.
    playGame(50, 21);
    int games = 1;
    while (m.freespinsplayed < m.freespins) {
        playGame(0);
        ++games;
        ASSERT_LE(games, 11);
    }
    EXPECT_EQ(games, 11);
    EXPECT_TRUE(rig.face.visible("takewin"));
    rig.face.click("takewin");

    // Every earlier stake was refunded, so only the last free game's stake stays booked: 1000 - 25
    // + 50 = 1025, with one game and one wager.
    EXPECT_EQ(m.g.bank, 1000 - kStake + 50);
    EXPECT_EQ(m.g.games, 1);
    EXPECT_EQ(m.g.wager, kStake);
    EXPECT_EQ(m.g.total, 50);
    EXPECT_EQ(m.g.howmanyspins, 1);
    EXPECT_EQ(m.fsgamble, 50);
}

TEST_F(FreeGames, UnderAutoplayTheLastFreeGameTakesTheWinItself) {
    // With autoplay on, the last free game presses takewin itself; the journal shows a single
    // "press takewin".
    m.autoplay = 10;
    midFeature(10, 300);
    // Disabled beforehand, to check that the automatic take-win leaves it disabled.
    rig.face.setEnabled("btnopenmenu", false);
    playGame(40);

    EXPECT_EQ(m.g.bank, 975 + 340);
    EXPECT_EQ(m.fsgamble, 340);
    EXPECT_EQ(m.freespins, 0);
    EXPECT_FALSE(rig.face.visible("takewin"));
    EXPECT_TRUE(rig.face.visible("panfreespin"));
    EXPECT_TRUE(timerOn(timers::tmrautospin));
    EXPECT_FALSE(timerOn(timers::Timerrespin));
    EXPECT_FALSE(rig.face.enabled("btnopenmenu"));
    EXPECT_FALSE(rig.face.enabled("btndouble"));
    EXPECT_EQ(rig.journal.count("press takewin"), 1);
    // The counter then runs its free-game branch once and keeps the total shown.
    EXPECT_TRUE(timerOn(timers::Timerwincounter));
    EXPECT_EQ(m.lastfreespin, 1);
    // Advancing the fake clock by 100 fires the win counter once. That tick clears lastfreespin
    // and turns the counter off, and the box keeps 340.
    rig.face.advance(100);
    EXPECT_FALSE(timerOn(timers::Timerwincounter));
    EXPECT_EQ(m.lastfreespin, 0);
    EXPECT_EQ(caption("LABWIN"), "340");
}

TEST_F(FreeGames, WithSoundOffOnlyTheTunePlays) {
    m.g.soundonoff = kFalse;
    playGame(50, 21);
    // With 90 idle ticks the first advance fires the respin once, which opens and plays the tune.
    // Every later sound must still be a sequencer entry.
    m.idleticks = 90;
    rig.face.advance(100);
    while (m.freespinsplayed < m.freespins) playGame(0);
    rig.face.click("takewin");
    for (const auto& s : sounds()) EXPECT_TRUE(s.starts_with("sound seq ")) << s;
    EXPECT_EQ(rig.journal.count("sound seq play rididir "), 1);
    EXPECT_EQ(rig.journal.count("sound seq close rididir"), 1);
}

TEST_F(FreeGames, TheRespinTimerKeepsTheTunePlayingAndWaitsFor90IdleTicks) {
    midFeature(3, 100);
    rig.face.setTimerEnabled(timers::Timerrespin, true);
    // A tick at 88 opens and plays the tune without pressing start.
    m.idleticks = 88;
    rig.face.advance(100);
    EXPECT_EQ(sounds(),
              (std::vector<std::string>{
                  "sound seq open /opt/velmora\\rididir.MIDi type sequencer alias rididir",
                  "sound seq play rididir "}));
    EXPECT_EQ(rig.journal.count("press btnstartall"), 0);

    // 89 replays the tune (the second play) and still presses nothing. The press needs 90 at the
    // tick.
    m.idleticks = 89;
    rig.face.advance(100);
    EXPECT_EQ(rig.journal.count("press btnstartall"), 0);
    EXPECT_EQ(rig.journal.count("sound seq play rididir "), 2);

    // At 90 the tick presses start, zeroes idleticks and turns keyPreview off; keyPreview was set
    // true just before so that change shows. The dropped click plays no game, so the caption reads
    // 11 - 3 = 8.
    m.idleticks = 90;
    rig.face.setKeyPreview(true);
    rig.face.advance(100);
    EXPECT_EQ(rig.journal.count("press btnstartall"), 1);
    EXPECT_EQ(m.idleticks, 0);
    EXPECT_EQ(caption("spinsleft"), "     Freespins Remaining = 8");
    EXPECT_FALSE(rig.face.keyPreview());
}

TEST_F(FreeGames, TheNextFreeGameCutsARollUpOfTheTotalShort) {
    // A roll-up is midway at 430 of a 500 total. The respin stops the counter, zeroes countup and
    // shows the full 500 before pressing start.
    midFeature(3, 500);
    m.spinwin = 100;
    m.countup = 30;
    m.countstep = 4;
    rig.face.setCaption("LABWIN", "430");
    rig.face.setTimerEnabled(timers::Timerwincounter, true);
    m.idleticks = 90;
    Timerrespin_Timer(m);
    EXPECT_FALSE(timerOn(timers::Timerwincounter));
    EXPECT_EQ(m.countup, 0);
    EXPECT_EQ(caption("LABWIN"), "500");
    EXPECT_EQ(rig.journal.count("press btnstartall"), 1);
}

// r is the value the scripted random returns for the draw over 25. The other two fields are the
// multiplier and badge frame expected from it.
struct MultiplierCase {
    int r;
    i16 multiplier;
    i16 multframe;
};

void PrintTo(const MultiplierCase& c, std::ostream* os) {
    *os << "r " << c.r;
}

class MultiplierDraw : public FreeGames, public testing::WithParamInterface<MultiplierCase> {};

// The cases fix the bands: 1 gives 10, 2 to 5 give 5, 6 to 14 give 3, 15 to 25 give 2. These
// counts out of 25 (1, 4, 9, 11) make the 0.04, 0.16, 0.36 and 0.44 chances checked below.
TEST_P(MultiplierDraw, ChoosesTheMultiplierAndItsBadge) {
    const MultiplierCase& c = GetParam();
    rig.random.push(c.r);
    freespinbusiness(m);
    EXPECT_EQ(m.multiplier, c.multiplier);
    EXPECT_EQ(m.multframe, c.multframe);
    // Each call makes exactly one draw, over a range of 25.
    EXPECT_EQ(rig.random.drawnRanges(), std::vector<int>{25});
}

INSTANTIATE_TEST_SUITE_P(Draws, MultiplierDraw,
                         testing::Values(MultiplierCase{1, 10, 26}, MultiplierCase{2, 5, 22},
                                         MultiplierCase{5, 5, 22}, MultiplierCase{6, 3, 18},
                                         MultiplierCase{14, 3, 18}, MultiplierCase{15, 2, 14},
                                         MultiplierCase{25, 2, 14}));

TEST(FreeGameMultiplier, DrawsApproachTheirChances) {
    Rig rig;
    // A seeded generator replaces the scripted one, so the draws are real but the same on every
    // run. The machine is built over the rig's other services.
    auto random = makeSeededRandom(20261213);
    Velmora m{
        Services{rig.face, rig.sound, *random, rig.store, rig.display, rig.shell, rig.resources},
        rig.g};
    constexpr int kDraws = 100000;
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        freespinbusiness(m);
        ++seen[m.multiplier];
    }
    const std::map<int, double> chance{{10, 0.04}, {5, 0.16}, {3, 0.36}, {2, 0.44}};
    for (const auto& [mult, p] : chance)
        EXPECT_NEAR(seen[mult] / double(kDraws), p, 0.01) << "multiplier " << mult;
}

} // namespace
} // namespace velmora
