// Sound output used until an audio device is opened: plays nothing.
#pragma once

#include "platform/sound.hpp"

namespace velmora::qt {

class SilentSound final : public Sound {
  public:
    void play(const Clip&) override {}
    void playLooped(const Clip&) override {}
    void stop() override {}
    void sequencer(std::string_view) override {}
};

} // namespace velmora::qt
