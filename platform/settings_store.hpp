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
    // Writes what is pending to lasting storage.
    virtual void flush() = 0;
};

} // namespace velmora
