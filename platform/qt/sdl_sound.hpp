// The real sound output: one SDL2 audio device whose callback, on SDL's audio
// thread, mixes the clip voice and FluidSynth playing the tune. A small
// command layer takes the sequencer strings ("open ... alias x", "play x",
// "close x").
#pragma once

#include "platform/sound.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace velmora::qt {

struct FluidLibrary;
struct SdlLibrary;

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
// thread (the UI's); render may run on another. The soundfont is loaded when
// a tune is first opened: at once, or on a worker thread when `loadInBackground`
// is set, the tune starting as soon as it is ready.
class AudioMixer {
  public:
    static constexpr int rate = 44100;

    explicit AudioMixer(const std::string& soundfont = defaultSoundfont,
                        bool loadInBackground = false);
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

    // Loads the soundfont now unless it is loaded or loading; true once the
    // synthesizer is ready.
    bool loadSynthesizer();
    bool synthesizerReady() const;
    // Whether the soundfont has been loaded (or its load has begun).
    bool synthesizerRequested() const { return loadState_.load() != LoadState::none; }
    bool clipActive() const;
    std::size_t clipPosition() const;
    bool tuneOpen() const;
    bool tunePlaying() const;
    // Where the open tune stands, in MIDI ticks; -1 when none is open.
    int tuneTick() const;
    std::string tunePath() const;
    std::uint64_t framesRendered() const { return rendered_.load(); }
    // Nothing to play: no clip, no tune playing or waiting for its soundfont,
    // and the synthesizer's last notes and reverb have died away.
    bool idle() const;

  private:
    enum class LoadState { none, loading, ready, failed };
    std::shared_ptr<const std::vector<float>> decoded(const Clip& clip);
    CommandResult open(std::string_view path, std::string_view alias);
    CommandResult playTune(std::string_view alias);
    CommandResult close(std::string_view alias);
    bool claimLoad();           // true for the one caller that is to load
    void load();                // builds the synthesizer, then installs it
    void startPlayer();         // with tuneMutex_ held
    void dropPlayer();          // with tuneMutex_ held
    bool playerPlaying() const; // with tuneMutex_ held

    struct Voice {
        std::shared_ptr<const std::vector<float>> pcm;
        std::size_t pos = 0;
        bool loop = false;
        bool active = false;
    };
    mutable std::mutex voiceMutex_;
    Voice voice_;
    std::atomic<bool> voiceActive_{false};
    std::map<std::uint64_t, std::shared_ptr<const std::vector<float>>> cache_;

    const std::string soundfont_;
    const bool loadInBackground_;
    std::atomic<LoadState> loadState_{LoadState::none};
    const FluidLibrary* fl_ = nullptr; // set by the load, before the synthesizer
    std::thread loader_;

    mutable std::mutex tuneMutex_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    std::string alias_;
    std::string tunePath_;
    std::vector<std::uint8_t> tuneBytes_;
    bool playWanted_ = false; // played before the soundfont was ready
    std::vector<float> left_, right_;
    // The synthesizer has sounded and may still be ringing.
    std::atomic<bool> synthSounding_{false};

    std::atomic<std::uint64_t> rendered_{0};
};

// The Sound service on an SDL2 device. SDL starts on a thread of its own (at
// once, or at begin() when constructed with Start::later), and
// the device is open only while there is something to play: a clip or the tune
// opens it, and it closes after `idleClose` of silence, so that the program at
// rest wakes nothing. With no device it falls back to SDL's dummy driver
// (silent, but the tune keeps its time) and says so once.
class SdlSound final : public Sound {
  public:
    using Log = std::function<void(const std::string&)>;
    enum class Start { now, later };
    explicit SdlSound(Log log = {}, const std::string& soundfont = defaultSoundfont,
                      std::chrono::milliseconds idleClose = std::chrono::seconds(3),
                      Start start = Start::now);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const Clip& clip) override {
        mixer_.play(clip, false);
        wake();
    }
    void playLooped(const Clip& clip) override {
        mixer_.play(clip, true);
        wake();
    }
    void stop() override { mixer_.stop(); }
    void sequencer(std::string_view command) override;

    // Starts SDL if it has not started; clips and the tune played before
    // then are heard from when the device opens.
    void begin();
    // Starts SDL now if a clip or the tune waits to be heard, else when the
    // first is played: with the sound off it is never loaded.
    void beginWhenHeard();
    // Open now (until a close has finished); it closes when idle and opens
    // again when something plays.
    bool deviceOpen() const;
    // These start SDL and wait until it has started.
    bool silent();
    std::string driver();
    AudioMixer& mixer() { return mixer_; }
    // For tests: run on the audio thread between the callback finding the
    // mixer idle and its deciding so. Set before begin().
    void setIdleSeam(std::function<void()> seam) { idleSeam_ = std::move(seam); }

  private:
    static void callback(void* user, std::uint8_t* stream, int len);
    void run(); // the keeper's thread: starts SDL, opens and closes the device
    void start();
    // Starts SDL if not yet begun and waits for it; holds the lock.
    std::unique_lock<std::mutex> started();
    bool openDevice();
    void wake();

    Log log_;
    AudioMixer mixer_;
    const std::chrono::milliseconds idleClose_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool started_ = false;
    bool wantOpen_ = false;
    bool quit_ = false;
    bool silent_ = false;
    std::string driver_;
    const SdlLibrary* sdl_ = nullptr; // set on the keeper's thread as it starts
    std::atomic<std::uint32_t> device_{0};
    std::atomic<bool> open_{false};
    // The callback found nothing to play; set only under mutex_, as wake() clears it.
    std::atomic<bool> idleNoted_{false};
    std::atomic<bool> beginOnWake_{false}; // beginWhenHeard() was asked
    std::function<void()> idleSeam_;
    std::once_flag begun_;
    std::thread keeper_;
};

} // namespace velmora::qt
