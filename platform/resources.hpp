// Program resources and the program's folder: the embedded clips and tune,
// and the files written beside the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Resources {
  public:
    virtual ~Resources() = default;
    // The bytes of a resource by type and name ("WAVE", "RESOURCE_ID_102";
    // "MIDI", "1"); empty when there is none.
    virtual std::vector<std::uint8_t> load(std::string_view type, std::string_view name) = 0;
    // The folder that takes the tune file, without a trailing slash.
    virtual std::string programFolder() = 0;
    // Writes a whole file, replacing one that exists; false on failure.
    virtual bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // Deletes a file; false when it could not be deleted.
    virtual bool removeFile(const std::string& path) = 0;
};

} // namespace velmora
