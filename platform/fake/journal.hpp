// A shared record of what the fake services saw, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::fake {

class Journal {
  public:
    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Entries that start with a prefix, in order.
    std::vector<std::string> withPrefix(std::string_view prefix) const;
    int count(std::string_view entry) const;

  private:
    std::vector<std::string> entries_;
};

} // namespace velmora::fake
