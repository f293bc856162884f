/*
 * Tests how a player record is written to and read back from an in-memory store. Record items live
 * in the section playerN under the application "velmora", and the three pools live under
 * "kelvray". The tests cover a full round trip, the stored text forms, an empty record, a write
 * that skips the name, how section names are chosen, and which stored texts convert and which
 * leave an item unchanged.
 */
#include "platform/fake/fake_services.hpp"
#include "shell/player_record.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace velmora {
namespace {

using fake::MemoryStore;

// The sample pushes items to their limits: 32767 for the spin count, and the 32-bit maximum and
// minimum. The minimum is written as -2147483647 - 1 because 2147483648 does not fit in an int
// literal. The name has padding, quotes and punctuation, so the test shows that such text survives
// the store.
Module sampleRecord() {
    Module g;
    g.sizescreen = EmptyOr("800");
    g.howmanyspins = 32767;
    g.soundonoff = kTrue;
    g.machinepay = 2;
    g.winroll = 1;
    g.reelspeed = 8;
    g.amountinvested = 2147483647;
    g.wager = -2147483647 - 1;
    g.total = 123456;
    g.bank = 5025;
    g.games = 77;
    g.currentplayer = EmptyOr(" Ann, \"Lee\"; =#@x ");
    g.grandwon = 1;
    g.majorwon = 2;
    g.minorwon = 3;
    g.jackpotbank = 40000;
    g.grand = 500000;
    g.major = 25000;
    g.minor = 2500;
    return g;
}

// Text items are compared through text(), so a text and a number with the same digits would
// compare equal here.
void expectSameRecord(const Module& a, const Module& b) {
    EXPECT_EQ(a.sizescreen.text(), b.sizescreen.text());
    EXPECT_EQ(a.howmanyspins, b.howmanyspins);
    EXPECT_EQ(a.soundonoff, b.soundonoff);
    EXPECT_EQ(a.machinepay, b.machinepay);
    EXPECT_EQ(a.winroll, b.winroll);
    EXPECT_EQ(a.reelspeed, b.reelspeed);
    EXPECT_EQ(a.amountinvested, b.amountinvested);
    EXPECT_EQ(a.wager, b.wager);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.bank, b.bank);
    EXPECT_EQ(a.games, b.games);
    EXPECT_EQ(a.currentplayer.text(), b.currentplayer.text());
    EXPECT_EQ(a.grandwon, b.grandwon);
    EXPECT_EQ(a.majorwon, b.majorwon);
    EXPECT_EQ(a.minorwon, b.minorwon);
    EXPECT_EQ(a.jackpotbank, b.jackpotbank);
    EXPECT_EQ(a.grand, b.grand);
    EXPECT_EQ(a.major, b.major);
    EXPECT_EQ(a.minor, b.minor);
}

TEST(PlayerRecord, RoundTripsEveryItemThroughItsSection) {
    MemoryStore store;
    const Module out = sampleRecord();
    storePlayerRecord(out, store, "player4");
    Module in;
    readPlayerRecord(in, store, "player4");
    expectSameRecord(in, out);
    // Storing a whole record flushes the store exactly once.
    EXPECT_EQ(store.flushes(), 1);
}

TEST(PlayerRecord, StoresTheValueFormsUnderTheirApplications) {
    MemoryStore store;
    Module g = sampleRecord();
    g.soundonoff = kFalse;
    // sizescreen holds a number here rather than text, yet it is stored as the plain digits "600".
    g.sizescreen = EmptyOr(i64{600}); // as the options window sets it
    storePlayerRecord(g, store, "player2");
    auto at = [&](std::string_view app, std::string_view key) {
        return store.get(app, "player2", key).value_or("<missing>");
    };
    EXPECT_EQ(at("velmora", "sizescreen"), "600");
    EXPECT_EQ(at("velmora", "soundonoff"), "0");
    EXPECT_EQ(at("velmora", "wager"), "-2147483648");
    EXPECT_EQ(at("velmora", "bank"), "5025");
    EXPECT_EQ(at("kelvray", "grand"), "500000");
    EXPECT_EQ(at("velmora", "grand"), "<missing>");
    EXPECT_EQ(at("kelvray", "bank"), "<missing>");
    // 16 record keys and 3 pools, nothing else.
    EXPECT_EQ(store.values().size(), 19u);
}

TEST(PlayerRecord, AnEmptyRecordStoresZerosAndEmptyTexts) {
    MemoryStore store;
    // In a default Module every number is stored as "0" and the two text items as empty strings.
    storePlayerRecord(Module{}, store, "player1");
    for (const auto& [address, value] : store.values()) {
        const std::string& key = std::get<2>(address);
        if (key == "currentplayer" || key == "sizescreen")
            EXPECT_EQ(value, "") << key;
        else
            EXPECT_EQ(value, "0") << key;
    }
}

TEST(PlayerRecord, TheOptionsCloseLeavesTheNameAlone) {
    MemoryStore store;
    store.set("velmora", "player3", "currentplayer", "Kim");
    Module g = sampleRecord();
    // With withName false, the stored name "Kim" survives while the other items, such as bank, are
    // overwritten.
    storePlayerRecord(g, store, "player3", /*withName=*/false);
    EXPECT_EQ(store.get("velmora", "player3", "currentplayer"), "Kim");
    EXPECT_EQ(store.get("velmora", "player3", "bank"), "5025");
}

TEST(PlayerRecord, PlaceSections) {
    for (const char* n : {"1", "2", "3", "4", "5", "6"})
        EXPECT_EQ(placeSection(n), std::string("player") + n);
    // Only the exact texts "1" to "6" pick a numbered section. Padding, a leading zero, a sign,
    // letters, 0, 7 or an empty text all fall back to "player".
    for (const char* n : {"", "0", "7", "10", " 1", "1 ", "a", "-1", "01"})
        EXPECT_EQ(placeSection(n), "player") << '"' << n << '"';
}

// A stored text against the item it is read into: the item either takes the
// converted value or keeps the value it had (here 7).
struct ConversionCase {
    const char* key;
    // nullopt means the key is never written, which differs from storing an empty text.
    std::optional<const char*> stored; // nullopt: missing
    i64 expected;
};

// PrintTo lets gtest name each parameter as key="text" or key=<missing> in its failure output.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.key << "=" << (c.stored ? '"' + std::string(*c.stored) + '"' : "<missing>");
}

class RecordConversion : public testing::TestWithParam<ConversionCase> {};

i64 itemOf(const Module& g, std::string_view key) {
    // The accessors are widened to i64 so that one expected value can cover both 16-bit and 32-bit
    // items. Calling at() with a key that is not in the map throws.
    const std::map<std::string_view, std::function<i64(const Module&)>> items = {
        {"howmanyspins", [](const Module& m) { return m.howmanyspins; }},
        {"soundonoff", [](const Module& m) { return m.soundonoff; }},
        {"reelspeed", [](const Module& m) { return m.reelspeed; }},
        {"bank", [](const Module& m) { return m.bank; }},
        {"games", [](const Module& m) { return m.games; }},
        {"grand", [](const Module& m) { return m.grand; }},
    };
    return items.at(key)(g);
}

TEST_P(RecordConversion, ConvertsOrKeepsTheItem) {
    const ConversionCase& c = GetParam();
    Module g;
    // Every item starts at 7, so a failed conversion shows up as 7 surviving.
    g.howmanyspins = 7;
    g.soundonoff = 7;
    g.reelspeed = 7;
    g.bank = 7;
    g.games = 7;
    g.grand = 7;
    MemoryStore store;
    // Pools are read from the pool application and all other items from the record application,
    // matching where storePlayerRecord puts them.
    const std::string_view app = std::string_view(c.key) == "grand" ? kPoolApp : kRecordApp;
    if (c.stored) store.set(app, "player1", c.key, *c.stored);
    readPlayerRecord(g, store, "player1");
    EXPECT_EQ(itemOf(g, c.key), c.expected);
}

// Numbers may have surrounding spaces and a leading + or -. Halves round to even: "2.5" becomes 2
// and "3.5" becomes 4. Range follows the item's width, so bank accepts the full 32-bit range but
// howmanyspins stops at ±32767/−32768. Hex, commas, exponents, trailing letters, a lone sign,
// blank text and out-of-range values all leave the item at 7.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordConversion,
    testing::Values(
        // converted
        ConversionCase{"bank", "5000", 5000}, ConversionCase{"bank", "-250", -250},
        ConversionCase{"bank", " 42 ", 42}, ConversionCase{"bank", "+9", 9},
        ConversionCase{"bank", "2147483647", 2147483647},
        ConversionCase{"bank", "-2147483648", -2147483647 - 1},
        ConversionCase{"howmanyspins", "32767", 32767},
        ConversionCase{"howmanyspins", "-32768", -32768}, ConversionCase{"soundonoff", "-1", -1},
        ConversionCase{"soundonoff", "0", 0},
        ConversionCase{"soundonoff", "1", 1}, // read as a number, counts as off
        ConversionCase{"reelspeed", "2.5", 2}, ConversionCase{"reelspeed", "3.5", 4},
        ConversionCase{"grand", "750000", 750000},
        // failed: the item keeps 7
        ConversionCase{"bank", std::nullopt, 7}, ConversionCase{"bank", "", 7},
        ConversionCase{"bank", "   ", 7}, ConversionCase{"bank", "abc", 7},
        ConversionCase{"bank", "12abc", 7}, ConversionCase{"bank", "1,000", 7},
        ConversionCase{"bank", "0x10", 7}, ConversionCase{"bank", "-", 7},
        ConversionCase{"bank", "2147483648", 7}, ConversionCase{"bank", "-2147483649", 7},
        ConversionCase{"bank", "99999999999999999999999", 7},
        ConversionCase{"howmanyspins", "40000", 7}, ConversionCase{"howmanyspins", "-32769", 7},
        ConversionCase{"soundonoff", "true", 7}, ConversionCase{"games", "1e3", 7},
        ConversionCase{"grand", "", 7}, ConversionCase{"grand", std::nullopt, 7}));

TEST(PlayerRecord, MissingTextsBecomeEmptyTexts) {
    Module g;
    g.currentplayer = EmptyOr("Old");
    g.sizescreen = EmptyOr(i64{800});
    MemoryStore store;
    // Unlike numbers, text items do not keep their old values when the key is missing: both become
    // empty text, and currentplayer stays a text rather than a number.
    readPlayerRecord(g, store, "player1");
    EXPECT_TRUE(g.currentplayer.isText());
    EXPECT_EQ(g.currentplayer.text(), "");
    EXPECT_EQ(g.sizescreen.text(), "");
}

} // namespace
} // namespace velmora
