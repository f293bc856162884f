/*
 * Tests for the Velmora options window, run against a fake Rig whose `face` records control
 * states, captions, focus and message boxes, whose `store` holds settings per app and section, and
 * whose `display` logs mode changes. The fixture fills the live record `m.g` as place 1 and
 * defines the main window's controls the window touches. Each test opens the window by clicking
 * btnoptions, then checks captions and chosen options and what reached the store. Place records
 * live under "velmora" in sections "player1" to "player6", while the grand, major and minor pools
 * live under "kelvray" in the same sections.
 */
#include "common/layout_windows.hpp"
#include "platform/fake/rig.hpp"
#include "shell/windows/options.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velmora {
namespace {

using fake::ControlState;
using fake::Rig;

// Window name shared with the layout, so the tests address the same window the code opens.
constexpr std::string_view kOptions = layout::kOptionsWindow;

class Options : public testing::Test {
  protected:
    // Seeds the live record so that opening shows known options: machinepay 3 selects Amtpayout 0,
    // reelspeed 1 selects setspeed 0, kTrue selects sounds 1, and winroll stays 0, which selects
    // wincounter 2.
    void SetUp() override {
        Module& g = m.g;
        g.playerno = "1";
        g.soundonoff = kTrue;
        g.machinepay = 3;
        g.reelspeed = 1;
        g.bank = 1234;
        // btndouble sits inside panfreespin, and the close test checks that it ends up disabled.
        ControlState gamble;
        gamble.container = "panfreespin";
        rig.face.define("panfreespin", ControlState{});
        rig.face.define("btndouble", gamble);
        // menupic and pandouble start hidden; pandouble is the container the main window's Label1
        // must keep.
        ControlState hidden;
        hidden.visible = false;
        rig.face.define("menupic", hidden);
        rig.face.define("pandouble", hidden);
    }

    // Opening goes through the main window's button, as a user would, and fails at once if no
    // window state appears.
    void open() {
        rig.face.click("btnoptions");
        ASSERT_NE(rig.face.state(Ctl{kOptions}), nullptr);
    }
    bool isOpen() const { return rig.face.state(Ctl{kOptions}) != nullptr; }
    std::string cap(Ctl c) const { return rig.face.caption(c); }
    // A control the face does not know counts as not chosen rather than failing.
    bool chosen(Ctl c) const {
        const ControlState* s = rig.face.state(c);
        return s && s->chosen;
    }
    // "<missing>" is the same marker that storePlace treats as "leave this key out", so an absent
    // key can be asserted directly.
    std::string stored(std::string_view section, std::string_view key,
                       std::string_view app = "velmora") const {
        return rig.store.get(app, section, key).value_or("<missing>");
    }
    // A stored place, every record key given.
    void storePlace(int place, std::map<std::string, std::string> values) {
        // Places are numbered from 1, so place 3 is section "player3".
        const std::string section = "player" + std::to_string(place);
        // Every record key starts at a readable default, so a test only names the fields it cares
        // about and the record still reads back whole. The pool keys are absent here, so a place
        // has stored pools only if the caller passes them.
        std::map<std::string, std::string> all = {
            {"sizescreen", ""},      {"howmanyspins", "0"}, {"soundonoff", "-1"},
            {"machinepay", "3"},     {"winroll", "0"},      {"reelspeed", "1"},
            {"amountinvested", "0"}, {"wager", "0"},        {"total", "0"},
            {"bank", "0"},           {"games", "0"},        {"currentplayer", ""},
            {"grandwon", "0"},       {"majorwon", "0"},     {"minorwon", "0"},
            {"jackpotbank", "0"},
        };
        // Caller values replace the defaults; a key given as "<missing>" is then skipped below,
        // which leaves it out of the store.
        for (auto& [k, v] : values) all[k] = v;
        for (auto& [k, v] : all) {
            // Pools belong to the "kelvray" app and the rest to "velmora", matching where the
            // window reads them.
            if (k == "grand" || k == "major" || k == "minor")
                rig.store.set("kelvray", section, k, v);
            else if (v != "<missing>")
                rig.store.set("velmora", section, k, v);
        }
    }

    Rig rig;
    Velmora& m = rig.m;
};

// With an empty store, all six places read "Vacant" and place 1 is chosen because playerno is "1".
// Opening writes the live bank and the grand pool to place 1 without changing them in memory.
TEST_F(Options, FirstOpeningListsVacantPlacesAndKeepsTheLiveFigures) {
    m.g.games = 0;
    m.g.grand = 700;
    open();
    EXPECT_TRUE(rig.face.visible(kOptions));
    EXPECT_EQ(cap(kOptions), "Velmora Options");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(cap(Ctl{"machine", n}), "Vacant") << n;
    EXPECT_TRUE(chosen(Ctl{"machine", 1}));
    EXPECT_EQ(m.g.bank, 1234);
    EXPECT_EQ(m.g.grand, 700);
    EXPECT_EQ(stored("player1", "bank"), "1234");
    EXPECT_EQ(stored("player1", "grand", "kelvray"), "700");
    EXPECT_EQ(m.g.playerno, "1");
    // Options as in the record.
    EXPECT_TRUE(chosen(Ctl{"Amtpayout", 0}));
    EXPECT_TRUE(chosen(Ctl{"setspeed", 0}));
    EXPECT_EQ(cap("speedlab"), "Current Speed =   1");
    EXPECT_TRUE(chosen(Ctl{"sounds", 1}));
    EXPECT_TRUE(chosen(Ctl{"wincounter", 2}));
    EXPECT_EQ(cap(Ctl{"wincounter", 2}), " OFF");
    EXPECT_EQ(cap(Ctl{"wincounter", 1}), "");
    // Opening variants without values.
    EXPECT_EQ(cap("lblcurrentplayer"), "Current Player    ");
    EXPECT_EQ(cap("lblgames"), "Games Played      ");
    EXPECT_EQ(cap("lblreturned"), "Returned To Player     ");
    EXPECT_EQ(cap("lblfreespins"), "Freespins Won     ");
    EXPECT_EQ(cap("lblgrandwon"), "Grand Jackpots Won     ");
    EXPECT_EQ(cap("fastslow"), "<<<Faster                       Slower>>>");
}

// Figures for a place that has played: Winning/Losing is wager minus total, 300 - 451 = -151.
// Returned To Player is total*100/wager, 45100/300 = 150.
TEST_F(Options, OpeningWithPlayedGamesShowsTheOpeningVariantsWithValues) {
    Module& g = m.g;
    g.currentplayer = EmptyOr("ann");
    g.games = 12;
    g.wager = 300;
    g.total = 451;
    g.amountinvested = 5000;
    g.howmanyspins = 2;
    g.grandwon = 1;
    g.majorwon = 3;
    g.minorwon = 4;
    g.winroll = 1;
    g.reelspeed = 8;
    g.machinepay = 1;
    g.soundonoff = kFalse;
    open();
    EXPECT_EQ(cap(Ctl{"machine", 1}), "ANN");
    EXPECT_EQ(cap("lblcurrentplayer"), "Current Player    ANN");
    EXPECT_EQ(cap("lblgames"), "Games Played            12");
    EXPECT_EQ(cap("lblwager"), "Total Wagered           300");
    EXPECT_EQ(cap("lbltotalwon"), "Total Won                   451");
    EXPECT_EQ(cap("lblwinlose"), "Winning/Losing -151");
    EXPECT_EQ(cap("lblreturned"), "Returned To Player     % 150");
    EXPECT_EQ(cap("lblinvested"), "Total Invested             5000");
    EXPECT_EQ(cap("lblfreespins"), "Freespins Won            2");
    EXPECT_EQ(cap("lblgrandwon"), "Grand Jackpots Won     1");
    EXPECT_EQ(cap("lblmajorwon"), "Major jackpots Won     3");
    EXPECT_EQ(cap("lblminorwon"), "Minor Jackpots Won     4");
    // winroll 1 selects wincounter 1 captioned " ON"; reelspeed 8 is speed index 3, which speedlab
    // shows as index+1 = 4.
    EXPECT_TRUE(chosen(Ctl{"wincounter", 1}));
    EXPECT_EQ(cap(Ctl{"wincounter", 1}), " ON");
    EXPECT_TRUE(chosen(Ctl{"setspeed", 3}));
    EXPECT_EQ(cap("speedlab"), "Current Speed =   4");
    EXPECT_TRUE(chosen(Ctl{"Amtpayout", 2}));
    EXPECT_TRUE(chosen(Ctl{"sounds", 2}));
    // The live record comes out as it went in.
    EXPECT_EQ(g.reelspeed, 8);
    EXPECT_EQ(g.machinepay, 1);
    EXPECT_EQ(g.winroll, 1);
    EXPECT_EQ(g.soundonoff, kFalse);
    EXPECT_EQ(g.games, 12);
}

// Choosing a stored place loads its record and its pools into the live record and refreshes the
// main window. Focus moves to the name box player1.
TEST_F(Options, ChoosingAPlaceWithGamesShowsTheSelectionVariants) {
    storePlace(3, {{"currentplayer", "Bo"},
                   {"games", "7"},
                   {"wager", "200"},
                   {"total", "199"},
                   {"bank", "4321"},
                   {"howmanyspins", "5"},
                   {"grandwon", "2"},
                   {"majorwon", "0"},
                   {"minorwon", "9"},
                   {"reelspeed", "10"},
                   {"machinepay", "2"},
                   {"winroll", "1"},
                   {"grand", "150000"},
                   {"major", "25000"},
                   {"minor", "4000"}});
    open();
    EXPECT_EQ(cap(Ctl{"machine", 3}), "BO");
    rig.face.click(Ctl{"machine", 3});
    const Module& g = m.g;
    EXPECT_EQ(g.playerno, "3");
    EXPECT_EQ(g.bank, 4321);
    EXPECT_EQ(g.grand, 150000);
    EXPECT_EQ(g.minor, 4000);
    EXPECT_EQ(g.reelspeed, 10);
    EXPECT_EQ(g.machinepay, 2);
    EXPECT_EQ(g.winroll, 1);
    EXPECT_EQ(rig.face.focus(), "player1");
    // The selection variants pad differently from the opening ones. Winning/Losing is 200 - 199 =
    // 1, and Returned is 19900/200 = 99.5, shown as 99.
    EXPECT_EQ(cap("lblcurrentplayer"), "Current Player   BO");
    EXPECT_EQ(cap("lblgames"), "Games Played            7");
    EXPECT_EQ(cap("lblwinlose"), "Winning/Losing 1");
    EXPECT_EQ(cap("lblreturned"), "Returned To Player     % 99");
    EXPECT_EQ(cap("lblfreespins"), "Freespins Won     5");
    EXPECT_EQ(cap("lblgrandwon"), "Grand Jackpots Won     2");
    EXPECT_EQ(cap("lblminorwon"), "Minor Jackpots Won     9");
    // The bank is in cents: 4321 shows as "$ 43.21" on Lblcredit.
    EXPECT_EQ(cap("PANELBANK"), "4321");
    EXPECT_EQ(cap("Lblcredit"), "$ 43.21");
    EXPECT_EQ(cap("velmora"), "Current Player       BO");
    EXPECT_TRUE(chosen(Ctl{"setspeed", 4}));
    EXPECT_TRUE(chosen(Ctl{"Amtpayout", 1}));
    EXPECT_TRUE(chosen(Ctl{"wincounter", 1}));
    EXPECT_FALSE(chosen(Ctl{"machine", 1}));
}

// A place with nothing stored resets the figures and counts to zero, with payout level 3
// (Amtpayout 0), speed 1 and no roll-up. The pools and the sound setting keep their live values.
TEST_F(Options, AVacantPlaceComesOutAtZeroRealisticSpeedOneAndNoRollUp) {
    m.g.games = 40;
    m.g.wager = 1000;
    m.g.howmanyspins = 6;
    m.g.grandwon = 1;
    m.g.jackpotbank = 9000;
    m.g.reelspeed = 4;
    m.g.machinepay = 1;
    m.g.winroll = 1;
    m.g.grand = 123456;
    open();
    rig.face.click(Ctl{"machine", 5});
    const Module& g = m.g;
    EXPECT_EQ(g.playerno, "5");
    EXPECT_EQ(g.bank, 0);
    EXPECT_EQ(g.games, 0);
    EXPECT_EQ(g.wager, 0);
    EXPECT_EQ(g.machinepay, 3);
    EXPECT_EQ(g.reelspeed, 1);
    EXPECT_EQ(g.winroll, 0);
    // Counts of the place before do not carry over to a new player.
    EXPECT_EQ(g.howmanyspins, 0);
    EXPECT_EQ(g.grandwon, 0);
    EXPECT_EQ(g.jackpotbank, 0);
    // Nor is there a stored pool: the pools in play stay.
    EXPECT_EQ(g.grand, 123456);
    EXPECT_EQ(g.soundonoff, kTrue);
    EXPECT_EQ(cap(Ctl{"machine", 5}), "Vacant");
    EXPECT_TRUE(chosen(Ctl{"Amtpayout", 0}));
    EXPECT_TRUE(chosen(Ctl{"setspeed", 0}));
    EXPECT_TRUE(chosen(Ctl{"wincounter", 2}));
    EXPECT_EQ(cap("lblgames"), "Games Played          ");
    EXPECT_EQ(cap("lblwinlose"), "Winning/Losing      ");
    EXPECT_EQ(cap("lblreturned"), "Returned To Player ");
    EXPECT_EQ(cap("lblcurrentplayer"), "Current Player    ");
    EXPECT_EQ(cap("PANELBANK"), "0");
}

// Each case stores place 2 with reelspeed 8 or 3 and one altered field, then checks the speed the
// window settles on after choosing the place. A missing key, a non-number, or games without a
// wager forces speed 1. So does a speed outside 1, 2, 4, 8 and 10. An out-of-range howmanyspins
// leaves the speed at 8.
TEST_F(Options, AnyUnreadableValueOfAPlaceSetsTheReelSpeedToOne) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> values;
        i16 speed;
    };
    const Case cases[] = {
        {"complete", {{"reelspeed", "8"}}, 8},
        {"missing after reelspeed", {{"reelspeed", "8"}, {"jackpotbank", "<missing>"}}, 1},
        {"not a number", {{"reelspeed", "8"}, {"wager", "lots"}}, 1},
        {"out of range", {{"reelspeed", "8"}, {"howmanyspins", "40000"}}, 8},
        {"played without a wager", {{"reelspeed", "8"}, {"games", "3"}}, 1},
        {"outside the speeds", {{"reelspeed", "3"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Rig per case keeps each case's store and window apart from the fixture's and
        // from one another.
        Rig local;
        local.m.g.playerno = "1";
        local.m.g.reelspeed = 2;
        ControlState hidden;
        hidden.visible = false;
        local.face.define("pandouble", hidden);
        // Place 2 stored as given; the pools too.
        std::map<std::string, std::string> all = {
            {"sizescreen", ""},      {"howmanyspins", "0"}, {"soundonoff", "-1"},
            {"machinepay", "3"},     {"winroll", "0"},      {"reelspeed", "1"},
            {"amountinvested", "0"}, {"wager", "0"},        {"total", "0"},
            {"bank", "0"},           {"games", "0"},        {"currentplayer", "x"},
            {"grandwon", "0"},       {"majorwon", "0"},     {"minorwon", "0"},
            {"jackpotbank", "0"},
        };
        for (auto& [k, v] : c.values) all[k] = v;
        for (auto& [k, v] : all)
            if (v != "<missing>") local.store.set("velmora", "player2", k, v);
        // Every case has pools stored, so only the player record varies.
        for (const char* pool : {"grand", "major", "minor"})
            local.store.set("kelvray", "player2", pool, "100");
        local.face.click("btnoptions");
        local.face.click(Ctl{"machine", 2});
        EXPECT_EQ(local.m.g.reelspeed, c.speed);
    }
}

// With wager 0, Returned To Player is not recomputed and keeps whatever it showed. Winning/Losing
// still reads 0 - 10 = -10. Games without a wager also makes the record count as unreadable, so
// the speed drops to 1.
TEST_F(Options, ReturnedToPlayerKeepsItsTextWhenNothingWasWagered) {
    storePlace(2, {{"currentplayer", "zed"}, {"games", "4"}, {"wager", "0"}, {"total", "10"}});
    open();
    rig.face.setCaption("lblreturned", "before");
    rig.face.click(Ctl{"machine", 2});
    EXPECT_EQ(cap("lblreturned"), "before");
    EXPECT_EQ(cap("lblwinlose"), "Winning/Losing -10");
    EXPECT_EQ(m.g.reelspeed, 1);
    EXPECT_TRUE(chosen(Ctl{"setspeed", 0}));
}

// The wager is the i32 maximum, so wager minus a total of -10 does not fit. Winning/Losing keeps
// its old caption, while Returned To Player is still updated.
TEST_F(Options, WinningLosingKeepsItsTextWhenTheDifferenceOverflows) {
    storePlace(2, {{"games", "1"}, {"wager", "2147483647"}, {"total", "-10"}});
    open();
    rig.face.setCaption("lblwinlose", "before");
    rig.face.click(Ctl{"machine", 2});
    EXPECT_EQ(cap("lblwinlose"), "before");
    EXPECT_EQ(cap("lblreturned"), "Returned To Player     % -1");
}

// Typing character 13 (Enter) submits the name. A name of exactly twelve characters is accepted,
// stored as typed and shown in upper case on the place button and the labels. The bank panel is
// refreshed too.
TEST_F(Options, NamesOfUpToTwelveCharactersAreTakenAsTyped) {
    open();
    rig.face.type("player1", "ann-marie lo");
    EXPECT_EQ(rig.face.text("player1"), "ann-marie lo");
    rig.face.type("player1", 13);
    EXPECT_TRUE(rig.face.messageBoxes().empty());
    EXPECT_EQ(m.g.currentplayer.text(), "ann-marie lo");
    EXPECT_EQ(rig.face.text("player1"), ""); // and the Enter is swallowed
    EXPECT_EQ(stored("player1", "currentplayer"), "ann-marie lo");
    EXPECT_EQ(cap(Ctl{"machine", 1}), "ANN-MARIE LO");
    EXPECT_EQ(cap("lblcurrentplayer"), "Current Player  ANN-MARIE LO");
    EXPECT_EQ(cap("velmora"), "Current Player       ANN-MARIE LO");
    EXPECT_EQ(cap("PANELBANK"), "1234");
}

// An empty name and a thirteen-character name each raise one information box and clear the box.
// The name in memory and in the store stays as it was.
TEST_F(Options, EmptyAndOverlongNamesAreRefused) {
    m.g.currentplayer = EmptyOr("kim");
    open();
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"", "Nothing Entered"}, Case{"abcdefghijklm", "Name Too Long"}}) {
        SCOPED_TRACE(c.message);
        const std::size_t boxes = rig.face.messageBoxes().size();
        rig.face.type("player1", c.typed);
        rig.face.type("player1", 13);
        ASSERT_EQ(rig.face.messageBoxes().size(), boxes + 1);
        const auto& box = rig.face.messageBoxes().back();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, "Didov_velmora");
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(rig.face.text("player1"), "");
        EXPECT_EQ(cap("lblcurrentplayer"), "Current Player  KIM");
        EXPECT_EQ(m.g.currentplayer.text(), "kim");
        EXPECT_EQ(stored("player1", "currentplayer"), "kim");
    }
}

// Each option control writes the live record on click, with no OK needed. Payout indexes 0 to 2
// map to levels 3, 2 and 1, and speed indexes 0 to 4 map to 1, 2, 4, 8 and 10.
TEST_F(Options, OptionHandlersSetTheRecordAtOnce) {
    open();
    const std::pair<int, i16> payouts[] = {{0, 3}, {1, 2}, {2, 1}};
    for (auto [index, level] : payouts) {
        rig.face.click(Ctl{"Amtpayout", index});
        EXPECT_EQ(m.g.machinepay, level);
    }
    const std::pair<int, i16> speeds[] = {{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 10}};
    for (auto [index, speed] : speeds) {
        rig.face.click(Ctl{"setspeed", index});
        EXPECT_EQ(m.g.reelspeed, speed);
        EXPECT_EQ(cap("speedlab"), "Current Speed =   " + std::to_string(index + 1));
    }
    rig.face.click(Ctl{"sounds", 2});
    EXPECT_EQ(m.g.soundonoff, kFalse);
    rig.face.click(Ctl{"sounds", 1});
    EXPECT_EQ(m.g.soundonoff, kTrue);
    rig.face.click(Ctl{"wincounter", 1});
    EXPECT_EQ(m.g.winroll, 1);
    // Only the chosen wincounter carries a caption; the other is blanked.
    EXPECT_EQ(cap(Ctl{"wincounter", 1}), " ON");
    EXPECT_EQ(cap(Ctl{"wincounter", 2}), "");
    rig.face.click(Ctl{"wincounter", 2});
    EXPECT_EQ(m.g.winroll, 0);
    EXPECT_EQ(cap(Ctl{"wincounter", 1}), "");
    EXPECT_EQ(cap(Ctl{"wincounter", 2}), " OFF");
}

// Closing from the close box re-enables the main window, hides flasher 7 and disables btndouble.
// The chosen speed is stored as 4, but the name is not written, so the name stored at opening
// stays.
TEST_F(Options, ClosingEnablesTheMainWindowAndStoresWithoutTheName) {
    rig.face.setVisible(Ctl{"flasher", 7}, true);
    open();
    rig.face.click(Ctl{"setspeed", 2});
    // The name in the store differs from the live one only if something
    // changed it behind the window's back.
    m.g.currentplayer = EmptyOr("ghost");
    rig.face.closeBox(kOptions);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(rig.face.enabled("velmora"));
    EXPECT_FALSE(rig.face.visible(Ctl{"flasher", 7}));
    EXPECT_FALSE(rig.face.enabled("btndouble"));
    EXPECT_EQ(stored("player1", "reelspeed"), "4");
    EXPECT_EQ(stored("player1", "currentplayer"), "");
}

// A reel speed of 0 is stored as 1 and set to 1 in the live record as well.
TEST_F(Options, AReelSpeedOfZeroIsStoredAsOne) {
    open();
    m.g.reelspeed = 0;
    rig.face.closeBox(kOptions);
    EXPECT_EQ(stored("player1", "reelspeed"), "1");
    EXPECT_EQ(m.g.reelspeed, 1);
}

// Entering the name stores it right away, so a close box that skips the name does not lose it.
TEST_F(Options, ANameEnteredSurvivesTheCloseBox) {
    open();
    rig.face.type("player1", "Lee");
    rig.face.type("player1", 13);
    rig.face.closeBox(kOptions);
    EXPECT_EQ(stored("player1", "currentplayer"), "Lee");
}

// OK stores the live figures as they stand at that moment, including a bank changed after opening.
TEST_F(Options, OkStoresEverythingAndCloses) {
    open();
    rig.face.click(Ctl{"Amtpayout", 1});
    m.g.bank = 999;
    rig.face.click("btnokplayer");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(rig.face.enabled("velmora"));
    EXPECT_EQ(stored("player1", "machinepay"), "2");
    EXPECT_EQ(stored("player1", "bank"), "999");
}

// Choosing place 1 reloads the record stored at opening, so the payout choice made just before,
// level 1, is lost and level 3 comes back.
TEST_F(Options, AnOptionChangedBeforeChoosingAPlaceIsNotStoredForIt) {
    open();
    rig.face.click(Ctl{"Amtpayout", 2}); // Dream Machine for place 1 ...
    rig.face.click(Ctl{"machine", 1});   // ... then place 1 is read back
    EXPECT_EQ(m.g.machinepay, 3);
    EXPECT_EQ(stored("player1", "machinepay"), "3");
    EXPECT_TRUE(chosen(Ctl{"Amtpayout", 0}));
}

// After switching to place 4, OK stores under player4; player1 keeps the bank it held before.
TEST_F(Options, SwitchingPlacesAndLeavingStoresTheNewPlace) {
    storePlace(4, {{"currentplayer", "dee"}, {"bank", "50"}});
    open();
    rig.face.click(Ctl{"machine", 4});
    m.g.bank = 75;
    rig.face.click("btnokplayer");
    EXPECT_EQ(m.g.playerno, "4");
    EXPECT_EQ(stored("player4", "bank"), "75");
    EXPECT_EQ(stored("player1", "bank"), "1234");
}

// No answer is queued, and the test treats the box as answered No: the window closes and nothing
// is cleared.
TEST_F(Options, DeletingAnsweredNoOnlyCloses) {
    m.g.games = 5;
    m.g.wager = 100;
    open();
    rig.face.click("Btndeletedetails");
    ASSERT_EQ(rig.face.messageBoxes().size(), 1u);
    const auto& box = rig.face.messageBoxes()[0];
    EXPECT_EQ(box.text, "Are you sure you want to Delete Current Player's Details ?");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Didov_velmora");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(m.g.games, 5);
    EXPECT_EQ(m.g.bank, 1234);
}

// Yes zeroes the money and game counts and resets the payout to level 3. The name, jackpot bank,
// roll-up, speed and pools stay. The cleared record is stored and the bank panels are blanked.
TEST_F(Options, DeletingAnsweredYesClearsTheFiguresButKeepsNameAndJackpotBank) {
    Module& g = m.g;
    g.currentplayer = EmptyOr("Max");
    g.games = 5;
    g.wager = 100;
    g.total = 80;
    g.amountinvested = 10000;
    g.howmanyspins = 3;
    g.grandwon = 1;
    g.majorwon = 1;
    g.minorwon = 2;
    g.jackpotbank = 7777;
    g.machinepay = 1;
    g.winroll = 1;
    g.reelspeed = 4;
    g.grand = 100000;
    open();
    rig.face.answerNextMessageBox(MsgResult::Yes);
    rig.face.click("Btndeletedetails");
    EXPECT_FALSE(isOpen());
    for (i32 v :
         {g.games, g.wager, g.total, g.amountinvested, g.bank, g.grandwon, g.majorwon, g.minorwon})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(g.howmanyspins, 0);
    EXPECT_EQ(g.machinepay, 3);
    EXPECT_EQ(g.currentplayer.text(), "Max");
    EXPECT_EQ(g.jackpotbank, 7777);
    EXPECT_EQ(g.winroll, 1);
    EXPECT_EQ(g.reelspeed, 4);
    EXPECT_EQ(g.grand, 100000);
    EXPECT_EQ(cap("PANELBANK"), "");
    EXPECT_EQ(cap("Lblcredit"), "");
    EXPECT_EQ(stored("player1", "bank"), "0");
    EXPECT_EQ(stored("player1", "games"), "0");
    EXPECT_EQ(stored("player1", "currentplayer"), "Max");
    EXPECT_EQ(stored("player1", "jackpotbank"), "7777");
}

// The first click asks the display for 800x600, moves the main window to the left edge and stores
// "800". Once the fake display is in that mode, a second click only shows the message and makes no
// further display call.
TEST_F(Options, LargeSizeSwitchesTheDisplayUnlessItIsAlready800By600) {
    open();
    rig.face.click("cmdlargescreen");
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(rig.display.calls.size(), 1u);
    EXPECT_EQ(rig.display.calls[0], "change 800x600");
    EXPECT_EQ(rig.face.left("velmora"), 0);
    EXPECT_EQ(stored("player1", "sizescreen"), "800");
    EXPECT_TRUE(rig.face.messageBoxes().empty());

    // Now the screen is 800 x 600.
    open();
    rig.face.click("cmdlargescreen");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(rig.display.calls.size(), 1u);
    ASSERT_EQ(rig.face.messageBoxes().size(), 1u);
    EXPECT_EQ(rig.face.messageBoxes()[0].text, "Already 800 X 600 resolution !!\r");
    EXPECT_EQ(rig.face.messageBoxes()[0].title, "Didov_velmora");
    EXPECT_EQ(stored("player1", "sizescreen"), "800");
}

// Restoring asks the display to return to the desktop mode, moves the main window to 0,0 and
// stores "600".
TEST_F(Options, OriginalSizeRestoresTheDesktopMode) {
    rig.face.moveWindow("velmora", 300, 200);
    open();
    rig.face.click("cmdorigonal");
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(rig.display.calls.size(), 1u);
    EXPECT_EQ(rig.display.calls[0], "restore");
    EXPECT_EQ(rig.face.left("velmora"), 0);
    EXPECT_EQ(rig.face.top("velmora"), 0);
    EXPECT_EQ(stored("player1", "sizescreen"), "600");
    EXPECT_TRUE(rig.face.enabled("velmora"));
}

// The main window's Label1 must still carry its caption and stay in pandouble after the options
// window has opened and closed.
TEST_F(Options, TheMainWindowKeepsItsControlOfTheSameName) {
    const ControlState* before = rig.face.state("Label1");
    ASSERT_NE(before, nullptr);
    const std::string caption = before->caption;
    open();
    rig.face.closeBox(kOptions);
    const ControlState* after = rig.face.state("Label1");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->caption, caption);
    EXPECT_EQ(after->container, "pandouble");
}

// Each opening starts from the designed control states, not from the last session: the name box is
// empty again. A soundonoff of 5 is neither kTrue nor kFalse, so opening leaves the designed
// choice, sounds 1, in place.
TEST_F(Options, EveryOpeningStartsFromTheDesign) {
    open();
    rig.face.type("player1", "half");
    rig.face.click(Ctl{"sounds", 2});
    rig.face.click("btnokplayer");
    m.g.soundonoff = 5; // neither on nor off: no sound option is chosen
    open();
    EXPECT_EQ(rig.face.text("player1"), "");
    EXPECT_TRUE(chosen(Ctl{"sounds", 1})); // as designed
}

} // namespace
} // namespace velmora
