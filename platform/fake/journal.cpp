/*
 * Filters and counts journal entries; both scan all entries in recorded order, and count matches
 * whole entries only, not prefixes.
 */
#include "platform/fake/journal.hpp"

#include <algorithm>

namespace velmora::fake {

std::vector<std::string> Journal::withPrefix(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.starts_with(prefix)) out.push_back(e);
    return out;
}

int Journal::count(std::string_view entry) const {
    return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
}

} // namespace velmora::fake
