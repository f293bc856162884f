// Sound services: one clip voice and the MIDI sequencer. Results are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A WAVE image held in memory, loaded once at start-up.
struct Clip {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

class Sound {
  public:
    virtual ~Sound() = default;
    // Starts the clip from its beginning, cutting off what plays; returns at once.
    virtual void play(const Clip& clip) = 0;
    // Same, repeating until another clip or a stop replaces it.
    virtual void playLooped(const Clip& clip) = 0;
    // Silences the clip voice.
    virtual void stop() = 0;
    // A command string for the MIDI sequencer ("open ...", "play ...", "close ...").
    virtual void sequencer(std::string_view command) = 0;
};

} // namespace velmora
