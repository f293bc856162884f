// The player record, the pools and the notice marks in the settings store:
// application names, sections, keys and the text form of every value.
#pragma once

#include "common/state.hpp"
#include "platform/settings_store.hpp"

#include <string>
#include <string_view>

namespace velmora {

// One application name holds the player record for every window, so the main
// window and the options window never keep two diverging copies of a place.
inline constexpr std::string_view kRecordApp = "velmora";
inline constexpr std::string_view kPoolApp = "kelvray";
inline constexpr std::string_view kNoticeApp = "velmora";
inline constexpr std::string_view kNoticeSection = "notice";
inline constexpr std::string_view kNoticeAutoplay = "autoplay";
// Marks that the program has been started before by this user.
inline constexpr std::string_view kNoticeFirstStart = "firststart";

// The place number 1 to 6 that `playerno` holds, or 0 when it holds none.
int placeNumber(std::string_view playerno);
// "player" followed by the place number when it is "1" to "6", else "player".
std::string placeSection(std::string_view playerno);

// Reads a numeric setting into its item. A value that is missing, empty, not
// a number or out of the item's range leaves the item as it was.
bool readSetting(const SettingsStore& store, std::string_view app, std::string_view section,
                 std::string_view key, i16& item);
bool readSetting(const SettingsStore& store, std::string_view app, std::string_view section,
                 std::string_view key, i32& item);
// A text setting; an empty text when missing.
std::string readTextSetting(const SettingsStore& store, std::string_view app,
                            std::string_view section, std::string_view key);

// Reads the 16 record keys and the three pools of a section, in the order of
// the start-up read. `onFailure`, when given, runs at once after each numeric
// key that cannot be read.
void readPlayerRecord(Module& g, const SettingsStore& store, std::string_view section,
                      void (*onFailure)(Module&) = nullptr);

// Stores the record keys, then the pools, under a section and writes them to
// lasting storage; false when they could not be written. Without the name
// when `withName` is false.
bool storePlayerRecord(const Module& g, SettingsStore& store, std::string_view section,
                       bool withName = true);

} // namespace velmora
