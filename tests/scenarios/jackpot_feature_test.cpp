// A whole jackpot feature on the virtual clock: from the state the jackpot
// start leaves after three bells, through the bell phase, the ball run and the
// prize show, to the booked prize.
#include "common/controls.hpp"
#include "common/money.hpp"
#include "tests/presentation/presentation_rig.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

// Stands in for the heartbeat's share of the feature: the bell-phase tick
// that the bells read, the idle count and the pool captions.
class Heartbeat : public EventSink {
  public:
    explicit Heartbeat(Velmora& m) : m_(m) {}
    int beats = 0;
    void onEvent(Event& e) override {
        if (e.kind == EventKind::Timer && e.name == timers::Tmrtick) {
            ++beats;
            increment(m_.idleticks);
            increment(m_.bellticks);
            if (m_.bellticks >= 51) m_.bellticks = 1;
            m_.face.setCaption("lblgrand", dollarMoney(m_.g.grand));
            m_.face.setCaption("lblmajor", dollarMoney(m_.g.major));
            m_.face.setCaption("lblminor", dollarMoney(m_.g.minor));
            m_.face.processEvents();
            return;
        }
        m_.onEvent(e);
    }

  private:
    Velmora& m_;
};

class JackpotFeature : public testing::Test {
  protected:
    test::PresentationRig r;
    Heartbeat heart{r.m};
    Velmora& m = r.m;

    JackpotFeature() {
        r.face.setEventSink(&heart);
        m.bet = 2;
        m.lines = 25;
        m.autoplay = 10;
        r.g.bank = 10'000;
        r.g.jackpotbank = 1'000;
        r.g.grand = 2'100'000;
        r.g.major = 250'000;
        r.g.minor = 2'500;
        r.g.majorwon = 4;
        // The board as designed: hidden, balls inside it, banner without picture.
        r.face.setVisible("jackpotframe", false);
        r.face.setVisible("jackpotpicture", true);
        r.face.setVisible("lbljackpotwon", true);
        r.face.setVisible("panfreespin", true);
        r.face.setEnabled("btnopenmenu", true);
        r.face.setEnabled("btnoptions", true);
    }

    // The game: J on cells 1, 6 and 9 paid; bells on reels 1 and 2 and the
    // logo of reel 3 counting as a bell. Then the hand-over and the jackpot
    // start as the reel animation leaves them.
    void playThreeBellGame(int start) {
        m.symj[1] = fixed(8);
        m.symj[6] = fixed(7);
        m.symj[9] = fixed(6);
        m.symj[kComboEntry] = fixed(21);
        m.symj[kPaidEntry] = kFixedOne;
        for (int c = 1; c <= kCells; ++c) r.face.setPicture(Ctl{"flasher", c}, "ImageList3", 27);
        m.bellcell = {0, 2, 5, 8, 0, 0};
        m.bellkind = 1;
        m.bellframe = 0;
        m.spinwin = 20;
        // hand-over
        r.face.setTimerEnabled(timers::Tmrtick, true);
        r.face.setTimerEnabled(timers::Timerflash, true);
        // logo step
        r.face.setPicture(Ctl{"flasher", 8}, "morphing", 1);
        r.face.setVisible(Ctl{"flasher", 8}, true);
        // jackpot start
        m.bellcount = 0;
        r.face.processEvents();
        r.face.setTimerEnabled(timers::tmrautospin, false);
        r.face.setEnabled("btnopenmenu", false);
        r.face.setEnabled("btnoptions", false);
        r.face.setTimerEnabled(timers::tmrbell, true);
        r.face.sleep(200);
        m.bellticks = 0;
        r.face.setTimerEnabled(timers::tmrshowjackpot, false);
        m.ballinterval = m.ballx = m.bally = m.balltarget = m.balldecided = m.balllaps = 0;
        r.g.jackpotprize = 0;
        r.random.push(start);
        m.ballpos = static_cast<i16>(m.random.draw(16));
        for (const char* b : {"jackpotball11", "jackpotball21", "jackpotball31"})
            r.face.setVisible(b, false);
        r.journal.clear();
    }

    bool bellsOnShow() const {
        for (int c : {2, 5, 8}) {
            const auto* s = r.face.state(Ctl{"flasher", c});
            if (!s->visible || s->pictureList != "morphing" || s->picture < 2 || s->picture > 7)
                return false;
        }
        return true;
    }
    bool playerLockedOut() const {
        return !r.face.visible("panfreespin") && !r.face.enabled("btnopenmenu") &&
               !r.face.enabled("btnoptions") && !r.face.timerEnabled(timers::tmrautospin);
    }
};

TEST_F(JackpotFeature, ThreeBellsRunToABookedMajorPool) {
    const int start = 10, target = 13; // the major tile
    playThreeBellGame(start);
    r.random.push(target);
    const std::int64_t t0 = r.face.now();

    // Bell phase: 50 heartbeat ticks; the board shows from the 30th.
    for (int beat = 1; beat <= 49; ++beat) {
        r.face.advance(beat == 1 ? 0 : 100);
        ASSERT_EQ(heart.beats, beat);
        EXPECT_EQ(m.bellticks, beat);
        EXPECT_TRUE(bellsOnShow()) << beat;
        EXPECT_TRUE(playerLockedOut()) << beat;
        EXPECT_EQ(r.face.visible("jackpotframe"), beat >= 30) << beat;
        if (beat >= 30) {
            EXPECT_EQ(r.face.top("jackpotframe"), beat * 123 - 5500);
        }
        // The same game's win blinks meanwhile, beside the bells.
        EXPECT_TRUE(r.face.timerEnabled(timers::Timerflash));
    }
    r.face.advance(100);
    EXPECT_EQ(r.face.top("jackpotframe"), 650);
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrbell));
    EXPECT_TRUE(r.face.timerEnabled(timers::tmrdecidejackpot));
    EXPECT_EQ(r.journal.count("sound play sndbell"), 9);
    const std::int64_t handOver = r.face.now();
    EXPECT_EQ(handOver - t0, 4900); // the first ticks came due during the 200-ms pause

    // Ball run: 33 - start ticks to the first slow step, then 100 × k ms on
    // each tile k before the target.
    while (!r.face.timerEnabled(timers::tmrshowjackpot)) {
        r.face.advance(100);
        ASSERT_LT(r.face.now() - handOver, 30'000);
        EXPECT_TRUE(playerLockedOut());
        EXPECT_TRUE(r.face.visible("jackpotball11"));
    }
    const std::int64_t decided = r.face.now();
    EXPECT_EQ(decided - handOver, 100 * (33 - start) + 50 * target * (target - 1));
    EXPECT_EQ(r.g.jackpotprize, 250'000);
    EXPECT_EQ(r.g.majorwon, 5);
    EXPECT_EQ(r.face.left("jackpotball11"), 1700);
    EXPECT_EQ(r.face.top("jackpotball11"), 4050);
    {
        auto calls = r.sound.calls();
        calls.erase(std::remove(calls.begin(), calls.end(), "sound play sndbell"), calls.end());
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[calls.size() - 3], "sound loop sndwin601");
        EXPECT_EQ(calls[calls.size() - 2], "sound stop");
        EXPECT_EQ(calls.back(), "sound play sndjackpot");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "sound loop sndwin601"),
                  (33 - start) + (target - 1));
    }

    // Prize show: 60 ticks with the major banner, then the booking.
    r.face.advance(5900);
    EXPECT_EQ(r.face.state("jackpotpicture")->pictureList, "jackpotwin");
    EXPECT_GE(r.face.state("jackpotpicture")->picture, 4);
    EXPECT_LE(r.face.state("jackpotpicture")->picture, 6);
    EXPECT_EQ(r.face.caption("LABWIN"), "250000");
    EXPECT_EQ(r.face.caption("lblwin"), "$ 2500");
    EXPECT_EQ(r.g.bank, 10'000);
    EXPECT_TRUE(playerLockedOut());

    r.face.advance(100);
    EXPECT_EQ(r.face.now() - decided, 6000);
    EXPECT_EQ(r.g.bank, 260'000);
    EXPECT_EQ(r.g.jackpotbank, 251'000);
    EXPECT_EQ(r.g.major, 200'000);
    EXPECT_EQ(r.g.grand, 2'100'000);
    EXPECT_EQ(r.g.minor, 2'500);
    EXPECT_EQ(r.face.caption("PANELBANK"), "260000");
    EXPECT_EQ(r.face.caption("Lblcredit"), "$ 2600");
    EXPECT_EQ(r.face.caption("lblmajor"), "$ 2000");
    EXPECT_EQ(r.face.caption("LABWIN"), "250000");
    for (const char* gone : {"jackpotframe", "jackpotpicture", "lbljackpotwon", "jackpotball11",
                             "jackpotball21", "jackpotball31"})
        EXPECT_FALSE(r.face.visible(gone)) << gone;
    EXPECT_TRUE(r.face.visible("panfreespin"));
    EXPECT_TRUE(r.face.enabled("btnopenmenu"));
    EXPECT_TRUE(r.face.enabled("btnoptions"));
    EXPECT_TRUE(r.face.timerEnabled(timers::tmrautospin));
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrbell));
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrdecidejackpot));
    EXPECT_FALSE(r.face.timerEnabled(timers::tmrshowjackpot));
    EXPECT_EQ(r.random.remaining(), 0u);

    // The heartbeat keeps showing the reset pool.
    r.face.advance(100);
    EXPECT_EQ(r.face.caption("lblmajor"), "$ 2000");
}

} // namespace
} // namespace velmora
