#include "shell/player_record.hpp"

namespace velmora {

std::string placeSection(std::string_view playerno) {
    if (playerno.size() == 1 && playerno[0] >= '1' && playerno[0] <= '6')
        return "player" + std::string(playerno);
    return "player";
}

namespace {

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
    return store.get(app, section, key).value_or(std::string());
}

void readPlayerRecord(Module& g, const SettingsStore& store, std::string_view section) {
    const auto app = kRecordApp;
    g.sizescreen = EmptyOr(readTextSetting(store, app, section, "sizescreen"));
    readSetting(store, app, section, "howmanyspins", g.howmanyspins);
    readSetting(store, app, section, "soundonoff", g.soundonoff);
    readSetting(store, app, section, "machinepay", g.machinepay);
    readSetting(store, app, section, "winroll", g.winroll);
    readSetting(store, app, section, "reelspeed", g.reelspeed);
    readSetting(store, app, section, "amountinvested", g.amountinvested);
    readSetting(store, app, section, "wager", g.wager);
    readSetting(store, app, section, "total", g.total);
    readSetting(store, app, section, "bank", g.bank);
    readSetting(store, app, section, "games", g.games);
    g.currentplayer = EmptyOr(readTextSetting(store, app, section, "currentplayer"));
    readSetting(store, kPoolApp, section, "grand", g.grand);
    readSetting(store, kPoolApp, section, "major", g.major);
    readSetting(store, kPoolApp, section, "minor", g.minor);
    readSetting(store, app, section, "grandwon", g.grandwon);
    readSetting(store, app, section, "majorwon", g.majorwon);
    readSetting(store, app, section, "minorwon", g.minorwon);
    readSetting(store, app, section, "jackpotbank", g.jackpotbank);
}

void storePlayerRecord(const Module& g, SettingsStore& store, std::string_view section,
                       bool withName) {
    const auto app = kRecordApp;
    auto put = [&](std::string_view a, std::string_view key, i64 value) {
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
    if (withName) store.set(app, section, "currentplayer", g.currentplayer.text());
    put(app, "grandwon", g.grandwon);
    put(app, "majorwon", g.majorwon);
    put(app, "minorwon", g.minorwon);
    put(app, "jackpotbank", g.jackpotbank);
    put(kPoolApp, "grand", g.grand);
    put(kPoolApp, "major", g.major);
    put(kPoolApp, "minor", g.minor);
    store.flush();
}

} // namespace velmora
