// Fuzz target: the text-to-number conversion and the player-record read.
// The input is the text of up to 19 stored values, one a line, in the order
// of the record's keys; a line "\x01" stands for a missing key.
#include "platform/fake/fake_services.hpp"
#include "shell/player_record.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace velmora;

// Prints what broke together with the input, then aborts so the fuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "record_fuzz: %s on \"%s\"\n", what, text.c_str());
    std::abort();
}

// Only texts that parseNumber accepts are checked; a rejected text returns at once. If a text
// converts to 7, std::to_string gives "7", and that must convert back to 7.
void checkNumber(const std::string& text) {
    const std::optional<i64> n = parseNumber(text);
    if (!n) return;
    // Whatever converts prints back to a text that converts to itself.
    if (parseNumber(std::to_string(*n)) != n) fail("number does not round-trip", text);
}

// One stored key: the store section it lives under, its name, whether it is read as text, and the
// range a numeric value must fall in to be taken. Text keys leave lo and hi at zero.
struct Key {
    std::string_view app, key;
    bool text;
    i64 lo, hi;
};

// The signed 16-bit and 32-bit bounds, widened to i64 so they compare directly with parsed
// numbers.
constexpr i64 k16lo = std::numeric_limits<i16>::min(), k16hi = std::numeric_limits<i16>::max();
constexpr i64 k32lo = std::numeric_limits<i32>::min(), k32hi = std::numeric_limits<i32>::max();

// The order matters: the i-th input line is stored under the i-th key. There are 19 entries, and
// the three pool keys go under kPoolApp while the rest go under kRecordApp.
const Key kKeys[] = {
    {kRecordApp, "sizescreen", true, 0, 0},
    {kRecordApp, "howmanyspins", false, k16lo, k16hi},
    {kRecordApp, "soundonoff", false, k16lo, k16hi},
    {kRecordApp, "machinepay", false, k16lo, k16hi},
    {kRecordApp, "winroll", false, k16lo, k16hi},
    {kRecordApp, "reelspeed", false, k16lo, k16hi},
    {kRecordApp, "amountinvested", false, k32lo, k32hi},
    {kRecordApp, "wager", false, k32lo, k32hi},
    {kRecordApp, "total", false, k32lo, k32hi},
    {kRecordApp, "bank", false, k32lo, k32hi},
    {kRecordApp, "games", false, k32lo, k32hi},
    {kRecordApp, "currentplayer", true, 0, 0},
    {kPoolApp, "grand", false, k32lo, k32hi},
    {kPoolApp, "major", false, k32lo, k32hi},
    {kPoolApp, "minor", false, k32lo, k32hi},
    {kRecordApp, "grandwon", false, k32lo, k32hi},
    {kRecordApp, "majorwon", false, k32lo, k32hi},
    {kRecordApp, "minorwon", false, k32lo, k32hi},
    {kRecordApp, "jackpotbank", false, k32lo, k32hi},
};

// Any name not matched, the last key included, falls through to jackpotbank, so this is only
// called with the numeric keys of kKeys.
i64 item(const Module& g, std::string_view key) {
    if (key == "howmanyspins") return g.howmanyspins;
    if (key == "soundonoff") return g.soundonoff;
    if (key == "machinepay") return g.machinepay;
    if (key == "winroll") return g.winroll;
    if (key == "reelspeed") return g.reelspeed;
    if (key == "amountinvested") return g.amountinvested;
    if (key == "wager") return g.wager;
    if (key == "total") return g.total;
    if (key == "bank") return g.bank;
    if (key == "games") return g.games;
    if (key == "grand") return g.grand;
    if (key == "major") return g.major;
    if (key == "minor") return g.minor;
    if (key == "grandwon") return g.grandwon;
    if (key == "majorwon") return g.majorwon;
    if (key == "minorwon") return g.minorwon;
    return g.jackpotbank;
}

// Sets every numeric item to 7 and both texts to "old", so an item the read leaves alone still
// shows 7 below.
Module sentinel() {
    Module g;
    g.howmanyspins = g.soundonoff = g.machinepay = g.winroll = g.reelspeed = 7;
    g.amountinvested = g.wager = g.total = g.bank = g.games = 7;
    g.grand = g.major = g.minor = g.grandwon = g.majorwon = g.minorwon = g.jackpotbank = 7;
    g.currentplayer = EmptyOr("old");
    g.sizescreen = EmptyOr("old");
    return g;
}

} // namespace

// The whole input is first checked as one number, then split into lines. The lines are stored,
// read into a sentinel module and compared key by key, and the result is then stored and read
// back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkNumber(input);

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Because of `start <= input.size()`, a trailing newline yields a last empty line: "1\n" gives
    // "1" and "". Empty input gives one empty line, and lines past the 19th are dropped.
    while (start <= input.size() && lines.size() < std::size(kKeys)) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    fake::MemoryStore store;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        checkNumber(lines[i]);
        // A marker line is never stored, so its key stays missing; every other line, an empty one
        // included, is stored as given.
        if (lines[i] != "\x01") store.set(kKeys[i].app, "player1", kKeys[i].key, lines[i]);
    }
    Module g = sentinel();
    readPlayerRecord(g, store, "player1");

    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const Key& k = kKeys[i];
        // Keys past the last line were never stored and count as missing, the same as a marker.
        const bool present = i < lines.size() && lines[i] != "\x01";
        const std::string stored = present ? lines[i] : std::string();
        // A text key must read back exactly as stored, and a missing one as the empty string.
        if (k.text) {
            const std::string got =
                k.key == "currentplayer" ? g.currentplayer.text() : g.sizescreen.text();
            if (got != stored) fail("text item differs from its setting", stored);
            continue;
        }
        // A stored number is expected only when it converts and lies inside the key's range;
        // otherwise the sentinel 7 must remain. For example, "32768" on a 16-bit key exceeds
        // 32767, so 7 is expected, while "-1" fits and is expected as -1.
        const std::optional<i64> n = present ? parseNumber(stored) : std::nullopt;
        const bool fits = n && *n >= k.lo && *n <= k.hi;
        const i64 expected = fits ? *n : 7;
        if (item(g, k.key) != expected) fail("numeric item read wrongly", stored);
    }

    // What was read stores and reads back unchanged.
    fake::MemoryStore again;
    // Stores what was read under another player in a fresh store and reads it into a default
    // Module; every numeric item and both texts must come back equal.
    storePlayerRecord(g, again, "player5");
    Module back;
    readPlayerRecord(back, again, "player5");
    for (const Key& k : kKeys) {
        if (k.text) continue;
        if (item(back, k.key) != item(g, k.key)) fail("record does not round-trip", input);
    }
    if (back.currentplayer.text() != g.currentplayer.text() ||
        back.sizescreen.text() != g.sizescreen.text())
        fail("texts do not round-trip", input);
    return 0;
}
