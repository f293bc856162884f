// The real sound output: one SDL2 audio device whose callback, on SDL's audio
// thread, mixes the clip voice and FluidSynth playing the tune. A small
// command layer takes the sequencer strings ("open ... alias x", "play x",
// "close x").
#pragma once

#include "platform/sound.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace velmora::qt {

inline constexpr const char* defaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";

// What a WAVE image holds, when it is PCM we can play.
struct WaveFormat {
    int channels = 0;
    int bits = 0;
    int rate = 0;
    std::size_t frames = 0;
    std::size_t dataOffset = 0;
};
std::optional<WaveFormat> parseWave(const std::vector<std::uint8_t>& bytes);

// A WAVE image as mono samples at `outRate`; empty when it cannot be read.
std::vector<float> decodeWave(const std::vector<std::uint8_t>& bytes, int outRate);

// The file a sequencer path names: the text after its last '/' or '\',
// looked up in the folder before it, exactly first, then ignoring case.
std::optional<std::string> findTuneFile(std::string_view commandPath);

enum class CommandResult {
    ok,
    unrecognized,  // not an open, play or close we understand
    aliasInUse,    // open of an alias that is open
    fileNotFound,  // open of a file that is not there
    badFile,       // open of a file that is not a MIDI file
    notOpen,       // play or close of an alias that is not open
    noSynthesizer, // the soundfont did not load
};

// The clip voice and the tune, rendered on demand: by the device callback,
// or offline by tests and tools. play, stop and command belong to one
// thread (the UI's); render may run on another.
class AudioMixer {
  public:
    static constexpr int rate = 44100;

    explicit AudioMixer(const std::string& soundfont = defaultSoundfont);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Replaces whatever clip plays; a clip that is not a playable WAVE
    // image leaves silence.
    void play(const Clip& clip, bool loop);
    void stop();
    CommandResult command(std::string_view text);

    // Interleaved stereo float samples.
    void render(float* out, int frames);

    bool synthesizerReady() const { return synth_ != nullptr; }
    bool clipActive() const;
    std::size_t clipPosition() const;
    bool tuneOpen() const { return player_ != nullptr; }
    bool tunePlaying() const;
    // Where the open tune stands, in MIDI ticks; -1 when none is open.
    int tuneTick() const;
    const std::string& tunePath() const { return tunePath_; }
    std::uint64_t framesRendered() const { return rendered_.load(); }

  private:
    std::shared_ptr<const std::vector<float>> decoded(const Clip& clip);
    CommandResult open(std::string_view path, std::string_view alias);
    CommandResult playTune(std::string_view alias);
    CommandResult close(std::string_view alias);
    void startPlayer(); // with tuneMutex_ held
    void dropPlayer();  // with tuneMutex_ held

    struct Voice {
        std::shared_ptr<const std::vector<float>> pcm;
        std::size_t pos = 0;
        bool loop = false;
        bool active = false;
    };
    mutable std::mutex voiceMutex_;
    Voice voice_;
    std::map<std::uint64_t, std::shared_ptr<const std::vector<float>>> cache_;

    std::mutex tuneMutex_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    std::string alias_;
    std::string tunePath_;
    std::vector<std::uint8_t> tuneBytes_;
    std::vector<float> left_, right_;

    std::atomic<std::uint64_t> rendered_{0};
};

// The Sound service on an SDL2 device. With no device it falls back to SDL's
// dummy driver (silent, but the tune keeps its time) and says so once.
class SdlSound final : public Sound {
  public:
    using Log = std::function<void(const std::string&)>;
    explicit SdlSound(Log log = {}, const std::string& soundfont = defaultSoundfont);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const Clip& clip) override { mixer_.play(clip, false); }
    void playLooped(const Clip& clip) override { mixer_.play(clip, true); }
    void stop() override { mixer_.stop(); }
    void sequencer(std::string_view command) override { mixer_.command(command); }

    bool deviceOpen() const { return device_ != 0; }
    bool silent() const { return silent_; }
    std::string driver() const { return driver_; }
    AudioMixer& mixer() { return mixer_; }

  private:
    bool openDevice();

    AudioMixer mixer_;
    std::uint32_t device_ = 0;
    bool silent_ = false;
    std::string driver_;
};

} // namespace velmora::qt
