/*
 * Parameterised and fixed tests of the gamble's card bets on the fake face. Each test opens the
 * gamble through the GambleTest fixture and scripts the suit to be drawn, through bet() or by
 * pushing it onto the rig's random source. It then bets with a colour or suit button and checks
 * what settlement left behind: the module state in m and g, captions, visibility, enabled and
 * reachable buttons, sounds, journal entries and the fake clock. Probe hooks into the timer ticks
 * so clicks can arrive in the middle of a bet, and moneyBalances checks that no cent was made or
 * lost across a won card.
 */
#include "gamble/gamble.hpp"
#include "shell/money_invariant.hpp"
#include "tests/gamble/gamble_rig.hpp"

#include <algorithm>
#include <limits>

namespace velmora::test {
namespace {

// One row of the table. suit numbers the drawn card as the rows name it: 1 hearts, 2 clubs, 3
// diamonds, 4 spades. Loss rows leave atriskAfter at 0 and winSound empty, and the loss branch
// reads neither.
struct BetCase {
    const char* what;
    Ctl button;
    int suit;
    bool wins;
    i32 atriskAfter; // from 40
    const char* winSound;
};
// Lets googletest name a failing row by its description rather than by its bytes.
void PrintTo(const BetCase& c, std::ostream* os) {
    *os << c.what;
}

class CardBet : public GambleTest, public testing::WithParamInterface<BetCase> {};

TEST_P(CardBet, SettlesOnTheDrawnSuit) {
    const BetCase& c = GetParam();
    g.total = 777;
    open(40, 1000);
    rig.journal.clear();
    // The clock is read before the bet, so the elapsed-time checks below cover the bet alone.
    const auto start = face.now();

    bet(c.button, c.suit);

    EXPECT_EQ(rig.random.remaining(), 0u);
    // Exactly one card is drawn, from a range of four suits, whatever the button.
    EXPECT_EQ(rig.random.drawnRanges(), std::vector<int>{4});
    EXPECT_EQ(face.state("piccardholder")->picture, c.suit); // the whole ace
    EXPECT_EQ(face.state("piccardholder")->pictureBase, 0);
    EXPECT_EQ(g.bank, 960); // a bet never touches the bank
    EXPECT_EQ(g.total, 777);
    EXPECT_EQ(m.histcount, 1);
    EXPECT_FALSE(m.gamblebusy);

    // A colour win doubles 40 to 80 and a suit win quadruples it to 160. The labels then offer the
    // next colour and suit wins, 2× and 4× the new amount: 80 gives 160 and 320.
    if (c.wins) {
        EXPECT_EQ(m.atrisk, c.atriskAfter);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"sound play sndclick",
                                                      std::string("sound play ") + c.winSound}));
        const std::string a = std::to_string(c.atriskAfter);
        EXPECT_EQ(caption("risklab"), "At Risk  " + a);
        EXPECT_EQ(caption("lblblackred"), "Black/Red Win = " + std::to_string(2 * c.atriskAfter));
        EXPECT_EQ(caption("lblsuit"), "Suit Win = " + std::to_string(4 * c.atriskAfter));
        EXPECT_TRUE(shown("gamblewin"));
        EXPECT_EQ(face.left("gamblewin"), 700);
        EXPECT_EQ(face.top("gamblewin"), 4800);
        EXPECT_FALSE(shown("gamblelose"));
        EXPECT_TRUE(shown("pandouble"));
        for (Ctl b : betButtons()) EXPECT_TRUE(face.canReach(b)) << b.name << b.index;
        // The win boxes keep the amount that opened the gamble.
        EXPECT_EQ(caption("LABWIN"), "40");
        EXPECT_EQ(caption("lblwin"), "$ 0.4");
        EXPECT_FALSE(face.keyPreview());
        // Fifteen reveal frames at 50 ms each make 750 ms, with no pause after a win.
        EXPECT_EQ(face.now() - start, 15 * 50);
    } else {
        EXPECT_EQ(m.atrisk, 40); // kept after a loss
        EXPECT_EQ(sounds(),
                  (std::vector<std::string>{"sound play sndclick", "sound play sndlose"}));
        EXPECT_EQ(caption("risklab"), "    No Win  ");
        EXPECT_FALSE(shown("lblblackred"));
        EXPECT_FALSE(shown("lblsuit"));
        EXPECT_TRUE(face.state("gamblelose")->visible);
        EXPECT_EQ(face.left("gamblelose"), 700);
        EXPECT_EQ(face.top("gamblelose"), 4800);
        EXPECT_FALSE(shown("pandouble"));
        EXPECT_EQ(caption("LABWIN"), "         No Win");
        EXPECT_EQ(caption("lblwin"), " ");
        EXPECT_EQ(caption("PANELBANK"), "960");
        EXPECT_EQ(caption("Lblcredit"), "$ 9.6");
        EXPECT_FALSE(enabled("btndouble"));
        for (Ctl t : trayButtons()) EXPECT_TRUE(enabled(t)) << t.name;
        EXPECT_TRUE(face.keyPreview());
        EXPECT_EQ(rig.journal.count("refresh"), 1);
        // The reveal, then three seconds without response.
        EXPECT_EQ(face.now() - start, 15 * 50 + 3000);
    }
}

// Covers each suit under both colours, each suit bet on itself and three suit mismatches.
INSTANTIATE_TEST_SUITE_P(
    Gamble, CardBet,
    testing::Values(BetCase{"red on hearts", "betred", 1, true, 80, "sndwin31"},
                    BetCase{"red on diamonds", "betred", 3, true, 80, "sndwin31"},
                    BetCase{"red on clubs", "betred", 2, false, 0, ""},
                    BetCase{"red on spades", "betred", 4, false, 0, ""},
                    BetCase{"black on clubs", "betblack", 2, true, 80, "sndwin22"},
                    BetCase{"black on spades", "betblack", 4, true, 80, "sndwin22"},
                    BetCase{"black on hearts", "betblack", 1, false, 0, ""},
                    BetCase{"black on diamonds", "betblack", 3, false, 0, ""},
                    BetCase{"hearts on hearts", Ctl{"suitbet", 1}, 1, true, 160, "sndwin22"},
                    BetCase{"clubs on clubs", Ctl{"suitbet", 2}, 2, true, 160, "sndwin22"},
                    BetCase{"diamonds on diamonds", Ctl{"suitbet", 3}, 3, true, 160, "sndwin22"},
                    BetCase{"spades on spades", Ctl{"suitbet", 4}, 4, true, 160, "sndwin22"},
                    BetCase{"diamonds on hearts", Ctl{"suitbet", 3}, 1, false, 0, ""},
                    BetCase{"diamonds on spades", Ctl{"suitbet", 3}, 4, false, 0, ""},
                    BetCase{"hearts on diamonds", Ctl{"suitbet", 1}, 3, false, 0, ""}));

using CardBets = GambleTest;

// Wins compound: colour wins take 50 to 100 and then 200, and two suit wins take 200 to 800 and
// then 3200. The bank stays at 950 throughout, and LABWIN keeps the opening 50.
TEST_F(CardBets, WinsInARowKeepMultiplying) {
    open(50, 1000);
    bet("betblack", 2);
    EXPECT_EQ(m.atrisk, 100);
    bet("betblack", 4);
    EXPECT_EQ(m.atrisk, 200);
    EXPECT_EQ(caption("risklab"), "At Risk  200");
    EXPECT_EQ(caption("lblblackred"), "Black/Red Win = 400");
    EXPECT_EQ(caption("lblsuit"), "Suit Win = 800");
    bet(Ctl{"suitbet", 1}, 1);
    bet(Ctl{"suitbet", 1}, 1);
    EXPECT_EQ(m.atrisk, 3200);
    EXPECT_EQ(g.bank, 950);
    EXPECT_EQ(caption("LABWIN"), "50");
}

// A won card is the player's once drawn; a loss after it loses only the win
// that opened the gamble, the one counted in `total`.
TEST_F(CardBets, TheMoneyRuleHoldsThroughAWonCardThenALossOrACollect) {
    // Runs the same ledger once ending in a loss and once in a collect. With bank 1015 and a 40
    // win, the won card makes 80 and leaves 1055 on the machine. A collect then shows bank 1055
    // and total 80; a loss takes back only the 40, leaving bank 975 and total 40.
    for (bool collect : {false, true}) {
        fake::Rig r;
        r.g.amountinvested = 1000;
        r.g.wager = 25;
        r.g.total = 40;
        r.g.bank = 1015;
        openLedger(r.m);
        r.face.setEnabled("btndouble", true);
        r.m.spinwin = 40;
        r.face.click("btndouble");
        EXPECT_TRUE(moneyBalances(r.m));
        // Each push scripts the next card the bet will draw.
        r.random.push(1); // hearts: red wins, 40 becomes 80
        r.face.click("betred");
        ASSERT_EQ(r.m.atrisk, 80);
        EXPECT_EQ(moneyOnMachine(r.m), 1055);
        EXPECT_TRUE(moneyBalances(r.m)) << moneyAccounted(r.m);
        if (collect) {
            r.face.click("cancelbet");
            EXPECT_EQ(r.g.bank, 1055);
            EXPECT_EQ(r.g.total, 80);
        } else {
            r.random.push(3); // diamonds: black loses the 80
            r.face.click("betblack");
            EXPECT_EQ(r.g.bank, 975);
            EXPECT_EQ(r.g.total, 40);
        }
        EXPECT_TRUE(moneyBalances(r.m)) << collect << " " << moneyAccounted(r.m);
    }
}

TEST_F(CardBets, AWinStartsWithTheEarlierWinPictureHidden) {
    open(50, 1000);
    bet("betred", 1);
    rig.journal.clear();
    bet("betred", 3);
    const auto& e = rig.journal.entries();
    // If the hide entry is missing, hide equals end() and the comparison fails.
    const auto hide = std::find(e.begin(), e.end(), "hide gamblewin");
    const auto firstFrame =
        std::find(e.begin(), e.end(), "picture piccardholder=imagelistcards:10/3");
    EXPECT_LT(hide, firstFrame);
    EXPECT_TRUE(shown("gamblewin"));
}

// With nothing at risk a bet still draws and settles: a won red keeps the panel open, a lost red
// closes it, and the bank stays at 1000.
TEST_F(CardBets, NothingAtRiskRunsEveryBet) {
    open(0, 1000);
    bet("betred", 1);
    EXPECT_EQ(m.atrisk, 0);
    EXPECT_TRUE(shown("pandouble"));
    bet("betred", 2);
    EXPECT_FALSE(shown("pandouble"));
    EXPECT_EQ(g.bank, 1000);
}

TEST_F(CardBets, AmountsBeyondThirtyTwoBitsKeepTheLastValue) {
    // The caption is preset so the test can see that the label was never rewritten.
    face.setCaption("lblsuit", "Suit Win = 4");
    // Doubling 600,000,000 gives 1.2e9, which fits in 32 bits; quadrupling gives 2.4e9, which is
    // past 2,147,483,647.
    open(600'000'000, 600'000'000);
    EXPECT_EQ(caption("lblblackred"), "Black/Red Win = 1200000000");
    EXPECT_EQ(caption("lblsuit"), "Suit Win = 4"); // 2.4e9 does not fit

    bet("betblack", 2);
    EXPECT_EQ(m.atrisk, 1'200'000'000);
    EXPECT_EQ(caption("risklab"), "At Risk  1200000000");
    // After the win the next colour win would be 2.4e9, so the label keeps its last value.
    EXPECT_EQ(caption("lblblackred"), "Black/Red Win = 1200000000");

    // A win of 2.4e9 could not be paid: no colour or suit is offered any
    // more, and the collect pays the whole amount.
    EXPECT_FALSE(enabled("betblack"));
    EXPECT_FALSE(enabled("betred"));
    EXPECT_FALSE(enabled(Ctl{"suitbet", 1}));
    EXPECT_TRUE(enabled("cancelbet"));
    face.click("cancelbet");
    EXPECT_EQ(g.bank, 1'200'000'000);
    EXPECT_FALSE(shown("pandouble"));
}

// --- the reveal ---------------------------------------------------------------

TEST_F(CardBets, RevealsTheAceFrameByFrameAfterTheHistoryShowsTheSuit) {
    open(40, 1000);
    bet("betred", 1); // the card now shows an ace
    rig.journal.clear();
    Probe probe(rig);
    probe.start();
    // The count is taken after the first bet, so only the second bet's pending-events calls are
    // counted.
    const int pendingBefore = face.processEventsCalls();

    bet("betblack", 4);

    std::vector<std::string> card;
    // Once the first card frame appears, no other picture may follow, so the history picture has
    // to be set before the reveal begins.
    for (const auto& e : rig.journal.withPrefix("picture ")) {
        if (e.starts_with("picture piccardholder"))
            card.push_back(e);
        else
            EXPECT_TRUE(card.empty()) << e << " after the reveal started";
    }
    std::vector<std::string> expected;
    // Frames 10 to 24 are drawn over suit 4, then the plain ace picture for that suit.
    for (int k = 10; k <= 24; ++k)
        expected.push_back("picture piccardholder=imagelistcards:" + std::to_string(k) + "/4");
    expected.push_back("picture piccardholder=imagelistcards:4");
    EXPECT_EQ(card, expected);
    // The second bet fills the second history button; 9 is spades, as historyRow adds 5 to the
    // suit.
    EXPECT_EQ(rig.journal.count("picture historypic(2)=imagelistcards:9"), 1);
    // Fifteen frames 50 ms apart, with the timers ticking between them.
    EXPECT_EQ(face.processEventsCalls() - pendingBefore, 16);
    EXPECT_EQ(probe.ticks, 15);
}

// --- clicks during a bet --------------------------------------------------------

TEST_F(CardBets, QueuedClicksDuringTheRevealAreDropped) {
    open(40, 1000);
    for (Ctl b : betButtons()) face.queueClick(b);
    // Only one card is scripted, so a queued click that started a second bet would throw.
    EXPECT_NO_THROW(bet("betblack", 2)); // a second bet would find no card scripted
    EXPECT_EQ(rig.random.drawnRanges().size(), 1u);
    EXPECT_EQ(m.atrisk, 80);
    EXPECT_EQ(m.histcount, 1);
    EXPECT_TRUE(shown("pandouble")); // no collect ran either
    EXPECT_EQ(g.bank, 960);
    // Given back once the card is settled.
    for (Ctl b : betButtons()) EXPECT_TRUE(face.canReach(b)) << b.name << b.index;
}

TEST_F(CardBets, ClicksReachingTheProceduresMidBetAreRefused) {
    open(40, 1000);
    Probe probe(rig);
    int pressed = 0;
    // Each timer tick presses every bet button, and press delivers the click even to disabled
    // buttons.
    probe.onTick = [&] {
        for (Ctl b : betButtons()) {
            face.press(b); // delivered whatever the button's state
            ++pressed;
        }
    };
    probe.start();
    EXPECT_NO_THROW(bet("betred", 3));
    EXPECT_GT(pressed, 0);
    EXPECT_EQ(rig.random.drawnRanges().size(), 1u);
    EXPECT_EQ(m.atrisk, 80);
    EXPECT_EQ(g.bank, 960);
    EXPECT_TRUE(shown("pandouble"));
    EXPECT_EQ(rig.sound.calls().back(), "sound play sndwin31");
}

TEST_F(CardBets, NoBetRunsDuringTheLossPause) {
    open(40, 1000);
    Probe probe(rig);
    // Clicks queued at the last frame arrive at the pending-events point just
    // before the three-second pause.
    probe.onTick = [&] {
        for (Ctl b : betButtons()) face.queueClick(b);
    };
    probe.start();
    EXPECT_NO_THROW(bet("betred", 2));
    EXPECT_EQ(rig.random.drawnRanges().size(), 1u);
    EXPECT_EQ(m.histcount, 1);
    EXPECT_FALSE(shown("pandouble"));
    // After the loss every bet button stays disabled, so none of the queued clicks could start a
    // bet.
    for (Ctl b : betButtons()) EXPECT_FALSE(enabled(b)) << b.name << b.index;
    EXPECT_EQ(caption("LABWIN"), "         No Win");
}

TEST_F(CardBets, TheNextOpeningGivesTheButtonsBackAfterALoss) {
    open(40, 1000);
    bet(Ctl{"suitbet", 2}, 1);
    ASSERT_FALSE(shown("pandouble"));
    face.setEnabled("btndouble", true); // a later win
    // The next opening must undo what the loss hid and disabled.
    open(60, 1000);
    for (Ctl b : betButtons()) EXPECT_TRUE(face.canReach(b)) << b.name << b.index;
    EXPECT_EQ(caption("risklab"), "At Risk  60");
    EXPECT_TRUE(shown("lblblackred"));
    EXPECT_TRUE(shown("lblsuit"));
    EXPECT_FALSE(shown("gamblelose"));
}

// --- the history row ------------------------------------------------------------

// The suits the row shows, left to right; 0 where a place is empty.
std::vector<int> historyRow(const fake::FakeFace& face) {
    // Place k sits at Left 360 + 600·k, so Left 2760 is place 4. The picture minus 5 gives the
    // suit, so picture 9 is spades. A hidden or missing button leaves its place at 0.
    std::vector<int> row(5, 0);
    for (int k = 1; k <= 5; ++k) {
        const fake::ControlState* s = face.state(Ctl{"historypic", k});
        if (!s || !s->visible) continue;
        EXPECT_EQ(s->top, 3960);
        EXPECT_EQ((s->left - 360) % 600, 0) << "historypic " << k << " off its places";
        const int place = (s->left - 360) / 600;
        // The bounds check comes before indexing row, so a stray Left is reported rather than
        // written out of range.
        if (place < 0 || place > 4) {
            ADD_FAILURE() << "historypic " << k << " at Left " << s->left;
            continue;
        }
        EXPECT_EQ(row[place], 0) << "two buttons at Left " << s->left;
        row[place] = s->picture - 5;
    }
    return row;
}

// Keeps the last five suits left-aligned and pads with zeros on the right: {1, 2} gives {1, 2, 0,
// 0, 0}.
std::vector<int> lastFive(const std::vector<int>& suits) {
    std::vector<int> row(5, 0);
    const std::size_t first = suits.size() > 5 ? suits.size() - 5 : 0;
    for (std::size_t i = first; i < suits.size(); ++i) row[i - first] = suits[i];
    return row;
}

TEST_F(CardBets, HistoryRowShowsTheLastFiveSuitsOldestAtTheLeft) {
    open(0, 1000);
    const std::vector<int> draws = {1, 2, 3, 4, 4, 3, 1, 2, 2, 1, 3, 4, 1};
    // histcount climbs to 10 and then continues from 6 at the eleventh bet, which is the sequence
    // this test pins down.
    const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6, 7, 8};
    std::vector<int> drawn;
    std::vector<std::pair<int, int>> afterSixth;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Betting on the suit drawn always wins, so the panel stays open for the next bet.
        bet(Ctl{"suitbet", draws[i]}, draws[i]); // a won suit keeps the panel open
        drawn.push_back(draws[i]);
        ASSERT_EQ(m.histcount, counts[i]) << "bet " << i + 1;
        EXPECT_EQ(historyRow(face), lastFive(drawn)) << "bet " << i + 1;
        if (i == 0) {
            for (int k = 2; k <= 5; ++k) EXPECT_FALSE(shown(Ctl{"historypic", k}));
        }
        std::vector<std::pair<int, int>> places;
        for (int k = 1; k <= 5; ++k)
            places.emplace_back(face.left(Ctl{"historypic", k}), face.top(Ctl{"historypic", k}));
        // After the sixth bet the buttons have turned by one place: button 1 sits at the right end
        // and button 2 at the left.
        if (i == 5) {
            afterSixth = places;
            EXPECT_EQ(face.left(Ctl{"historypic", 1}), 2760);
            EXPECT_EQ(face.left(Ctl{"historypic", 2}), 360);
            EXPECT_EQ(face.left(Ctl{"historypic", 5}), 2160);
        }
        if (i == 9) { // every button back at its start place
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(places[k - 1].first, 360 + 600 * (k - 1));
        }
        if (i == 10) { EXPECT_EQ(places, afterSixth) << "the eleventh bet repeats the sixth"; }
    }
}

TEST_F(CardBets, HistoryRowTurnsAcrossLossesAndOpenings) {
    const std::vector<int> draws = {2, 3, 1, 4, 2, 1, 3};
    std::vector<int> drawn;
    for (int s : draws) {
        face.setEnabled("btndouble", true);
        open(10, 1000);
        // s % 4 + 1 always differs from s, so every bet loses and the row must still carry on
        // across the reopenings.
        bet(Ctl{"suitbet", s % 4 + 1}, s); // another suit: lost, the panel closes
        ASSERT_FALSE(shown("pandouble"));
        drawn.push_back(s);
        EXPECT_EQ(historyRow(face), lastFive(drawn));
    }
    EXPECT_EQ(m.histcount, 7);
}

} // namespace
} // namespace velmora::test
