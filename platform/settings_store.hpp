// The per-user settings store: text values by application, section and key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or empty when there is none.
    virtual std::optional<std::string> get(std::string_view app, std::string_view section,
                                           std::string_view key) const = 0;
    virtual void set(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) = 0;
    // Writes what is pending to lasting storage. False when some of it could
    // not be written: it stays pending, and the next flush tries again.
    virtual bool flush() = 0;
    // Whether what is stored can be kept at all (the store's place can be
    // written), asked before anything is stored.
    virtual bool writable() = 0;
    // Where the values are kept, as a player would look for them.
    virtual std::string location() const = 0;
};

} // namespace velmora
