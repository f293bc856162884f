/*
 * Reads and writes a player's record in the settings store, one section per place. placeNumber and
 * placeSection turn a place string into its number and section name. readNumber parses stored text
 * into a numeric item and returns false, leaving the item unchanged, when the key is missing or
 * the text is not a number. readPlayerRecord fills the Module one key at a time, calling the
 * optional failure hook after each numeric key that fails. storePlayerRecord writes the same keys
 * back, with the pools under kPoolApp, and then flushes.
 */
#include "shell/player_record.hpp"

namespace velmora {

// Only a single character from '1' to '6' is a place. For example, "3" gives 3, while "7", "03"
// and "" give 0.
int placeNumber(std::string_view playerno) {
    if (playerno.size() == 1 && playerno[0] >= '1' && playerno[0] <= '6') return playerno[0] - '0';
    return 0;
}

// Built on placeNumber, so "4" gives "player4", and anything that is not a place, such as "12",
// falls back to the shared "player" section.
std::string placeSection(std::string_view playerno) {
    if (placeNumber(playerno) != 0) return "player" + std::string(playerno);
    return "player";
}

namespace {

// Returns false before touching the item when the key is absent or parseNumber rejects the text.
// Otherwise the result of velmora::store is returned as it is.
template <class T>
bool readNumber(const SettingsStore& store, std::string_view app, std::string_view section,
                std::string_view key, T& item) {
    const std::optional<std::string> text = store.get(app, section, key);
    if (!text) return false;
    const std::optional<i64> n = parseNumber(*text);
    if (!n) return false;
    return velmora::store(item, *n);
}

} // namespace

bool readSetting(const SettingsStore& store, std::string_view app, std::string_view section,
                 std::string_view key, i16& item) {
    return readNumber(store, app, section, key, item);
}

bool readSetting(const SettingsStore& store, std::string_view app, std::string_view section,
                 std::string_view key, i32& item) {
    return readNumber(store, app, section, key, item);
}

std::string readTextSetting(const SettingsStore& store, std::string_view app,
                            std::string_view section, std::string_view key) {
    // A missing key and a stored empty text both come back as an empty string.
    return store.get(app, section, key).value_or(std::string());
}

void readPlayerRecord(Module& g, const SettingsStore& store, std::string_view section,
                      void (*onFailure)(Module&)) {
    const auto app = kRecordApp;
    // The hook runs once for each failing key, right after that key's read and before the next
    // one, so three bad keys call it three times.
    auto number = [&](std::string_view a, std::string_view key, auto& item) {
        if (!readSetting(store, a, section, key, item) && onFailure) onFailure(g);
    };
    // Text keys never call onFailure. A missing one is read as an empty text.
    g.sizescreen = EmptyOr(readTextSetting(store, app, section, "sizescreen"));
    number(app, "howmanyspins", g.howmanyspins);
    number(app, "soundonoff", g.soundonoff);
    number(app, "machinepay", g.machinepay);
    number(app, "winroll", g.winroll);
    number(app, "reelspeed", g.reelspeed);
    number(app, "amountinvested", g.amountinvested);
    number(app, "wager", g.wager);
    number(app, "total", g.total);
    number(app, "bank", g.bank);
    number(app, "games", g.games);
    g.currentplayer = EmptyOr(readTextSetting(store, app, section, "currentplayer"));
    // The pools come from kPoolApp but under the same section as the record.
    number(kPoolApp, "grand", g.grand);
    number(kPoolApp, "major", g.major);
    number(kPoolApp, "minor", g.minor);
    number(app, "grandwon", g.grandwon);
    number(app, "majorwon", g.majorwon);
    number(app, "minorwon", g.minorwon);
    number(app, "jackpotbank", g.jackpotbank);
}

bool storePlayerRecord(const Module& g, SettingsStore& store, std::string_view section,
                       bool withName) {
    const auto app = kRecordApp;
    auto put = [&](std::string_view a, std::string_view key, i64 value) {
        // Every number is widened to i64 and written in decimal through std::to_string.
        store.set(a, section, key, std::to_string(value));
    };
    store.set(app, section, "sizescreen", g.sizescreen.text());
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
    // When withName is false, currentplayer is not written at all.
    if (withName) store.set(app, section, "currentplayer", g.currentplayer.text());
    put(app, "grandwon", g.grandwon);
    put(app, "majorwon", g.majorwon);
    put(app, "minorwon", g.minorwon);
    put(app, "jackpotbank", g.jackpotbank);
    // Unlike the read, the pools are written after all the record keys.
    put(kPoolApp, "grand", g.grand);
    put(kPoolApp, "major", g.major);
    put(kPoolApp, "minor", g.minor);
    // Only the result of flush is returned.
    return store.flush();
}

} // namespace velmora
