/*
 * Implements the scripted random source and the in-memory settings store. A draw records its range
 * before taking a value, so drawnRanges also shows the draw that threw; the store keys each value
 * by app, section and key and calls onSet after every store.
 */
#include "platform/fake/fake_services.hpp"

namespace velmora::fake {

int ScriptedRandom::draw(int n) {
    ranges_.push_back(n);
    if (values_.empty())
        throw ScriptRanDry("scripted random ran dry on a draw of 1.." + std::to_string(n));
    int v = values_.front();
    values_.pop_front();
    // A scripted value outside the draw's range throws instead of being clamped: a scripted 7 on a
    // draw of 1..6 fails.
    if (v < 1 || v > n)
        throw ScriptRanDry("scripted value " + std::to_string(v) + " outside 1.." +
                           std::to_string(n));
    return v;
}

std::optional<std::string> MemoryStore::get(std::string_view app, std::string_view section,
                                            std::string_view key) const {
    auto it = values_.find({std::string(app), std::string(section), std::string(key)});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::set(std::string_view app, std::string_view section, std::string_view key,
                      std::string_view value) {
    values_[{std::string(app), std::string(section), std::string(key)}] = std::string(value);
    if (onSet) onSet(app, section);
}

} // namespace velmora::fake
