// Stand-in bodies of the player-record functions until the settings store
// lands; dropped at merge in favour of the real ones.
#include "shell/player_record.hpp"

namespace velmora {

// Checks the place digit inline. A single '1' to '6' gives "player" plus that digit, so "5" gives
// "player5"; any other text, including an empty one, gives "player".
std::string placeSection(std::string_view playerno) {
    if (playerno.size() == 1 && playerno[0] >= '1' && playerno[0] <= '6')
        return "player" + std::string(playerno);
    return "player";
}

namespace {
template <class T>
bool readNumber(const SettingsStore& s, std::string_view app, std::string_view section,
                std::string_view key, T& item) {
    const std::optional<std::string> text = s.get(app, section, key);
    if (!text) return false;
    const std::optional<i64> n = parseNumber(*text);
    // A missing key or text that parseNumber rejects gives false before velmora::store is called,
    // leaving the item as it was. Otherwise store's own result is returned.
    return n && velmora::store(item, *n);
}
} // namespace

bool readSetting(const SettingsStore& s, std::string_view app, std::string_view section,
                 std::string_view key, i16& item) {
    return readNumber(s, app, section, key, item);
}
bool readSetting(const SettingsStore& s, std::string_view app, std::string_view section,
                 std::string_view key, i32& item) {
    return readNumber(s, app, section, key, item);
}
// A missing key reads as an empty string.
std::string readTextSetting(const SettingsStore& s, std::string_view app, std::string_view section,
                            std::string_view key) {
    return s.get(app, section, key).value_or(std::string());
}

// Each read's result is ignored. A numeric key that is missing or not a number leaves its field
// with the value it held before the call, and reading goes on with the next key.
void readPlayerRecord(Module& g, const SettingsStore& s, std::string_view section) {
    const auto app = kRecordApp;
    // The two text fields are assigned on every call, from an empty text when the key is missing.
    g.sizescreen = EmptyOr(readTextSetting(s, app, section, "sizescreen"));
    readSetting(s, app, section, "howmanyspins", g.howmanyspins);
    readSetting(s, app, section, "soundonoff", g.soundonoff);
    readSetting(s, app, section, "machinepay", g.machinepay);
    readSetting(s, app, section, "winroll", g.winroll);
    readSetting(s, app, section, "reelspeed", g.reelspeed);
    readSetting(s, app, section, "amountinvested", g.amountinvested);
    readSetting(s, app, section, "wager", g.wager);
    readSetting(s, app, section, "total", g.total);
    readSetting(s, app, section, "bank", g.bank);
    readSetting(s, app, section, "games", g.games);
    g.currentplayer = EmptyOr(readTextSetting(s, app, section, "currentplayer"));
    // The pools are read from kPoolApp under the same section as the record keys.
    readSetting(s, kPoolApp, section, "grand", g.grand);
    readSetting(s, kPoolApp, section, "major", g.major);
    readSetting(s, kPoolApp, section, "minor", g.minor);
    readSetting(s, app, section, "grandwon", g.grandwon);
    readSetting(s, app, section, "majorwon", g.majorwon);
    readSetting(s, app, section, "minorwon", g.minorwon);
    readSetting(s, app, section, "jackpotbank", g.jackpotbank);
}

// Writes each value as decimal text: the record keys under kRecordApp first, then the pools under
// kPoolApp. Nothing is returned to the caller.
void storePlayerRecord(const Module& g, SettingsStore& s, std::string_view section, bool withName) {
    const auto app = kRecordApp;
    auto put = [&](std::string_view a, std::string_view key, i64 value) {
        s.set(a, section, key, std::to_string(value));
    };
    s.set(app, section, "sizescreen", g.sizescreen.text());
    put(app, "howmanyspins", g.howmanyspins);
    put(app, "soundonoff", g.soundonoff);
    put(app, "machinepay", g.machinepay);
    put(app, "winroll", g.winroll);
    put(app, "reelspeed", g.reelspeed);
    put(app, "amountinvested", g.amountinvested);
    put(app, "wager", g.wager);
    put(app, "total", g.total);
    put(app, "bank", g.bank);
    put(app, "games", g.games);
    // currentplayer is written only when withName is true.
    if (withName) s.set(app, section, "currentplayer", g.currentplayer.text());
    put(app, "grandwon", g.grandwon);
    put(app, "majorwon", g.majorwon);
    put(app, "minorwon", g.minorwon);
    put(app, "jackpotbank", g.jackpotbank);
    put(kPoolApp, "grand", g.grand);
    put(kPoolApp, "major", g.major);
    put(kPoolApp, "minor", g.minor);
    // flush runs once, after every set call has been made.
    s.flush();
}

} // namespace velmora
