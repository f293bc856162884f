/*
 * Decodes PCM WAVE clips to mono floats at the mixer's rate, finds sequencer files by
 * case-insensitive name, and mixes one clip voice with a FluidSynth tune into interleaved stereo
 * floats. AudioMixer keeps two separate states, the clip voice under voiceMutex_ and the tune
 * under tuneMutex_; the synthesizer is loaded only when the first tune is opened, possibly on a
 * loader thread, with loadState_ moving from none to loading and then to ready or failed. SdlSound
 * runs a keeper thread that loads SDL and opens the device, whose callback pulls render(). The
 * keeper closes the device once it has been idle for idleClose_, and wake() asks it to reopen.
 * Text commands (open, play, close) reach the mixer through sequencer().
 */
#include "platform/qt/sdl_sound.hpp"

#include "platform/qt/sound_libraries.hpp"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace velmora::qt {

// ---- WAVE images --------------------------------------------------------

namespace {

// Little-endian 32-bit read; the caller must make sure four bytes exist at `at`. In parseWave the
// loop bound at + 8 <= size covers the read at at + 4.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Little-endian 16-bit read: the bytes 0x01 0x00 give 1.
unsigned le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8;
}
// Needs four bytes at `at`; compares them with the four characters of `tag`.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

// Walks the RIFF chunks from offset 12 and returns the format when a data chunk follows a usable
// fmt chunk. It gives nullopt for a non-PCM or out-of-range format, for data before fmt, or when
// no data chunk is found.
std::optional<WaveFormat> parseWave(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
    std::optional<WaveFormat> fmt;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::size_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (tagAt(b, at, "fmt ")) {
            // The fields read below sit at body offsets 0, 2, 4 and 14, so the body needs at least
            // 16 bytes.
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            if (le16(b, body) != 1) return std::nullopt; // PCM only
            WaveFormat f;
            f.channels = static_cast<int>(le16(b, body + 2));
            f.rate = static_cast<int>(le32(b, body + 4));
            f.bits = static_cast<int>(le16(b, body + 14));
            if (f.channels < 1 || f.channels > 2 || (f.bits != 8 && f.bits != 16) ||
                f.rate < 1000 || f.rate > 192000)
                return std::nullopt;
            fmt = f;
        } else if (tagAt(b, at, "data")) {
            if (!fmt) return std::nullopt;
            // Bytes per frame: stereo 16-bit gives 2 * 16 / 8 = 4.
            const std::size_t frameBytes = static_cast<std::size_t>(fmt->channels * fmt->bits / 8);
            // A truncated file keeps the frames it really holds. Declared 1000 with 600 bytes
            // present gives 600 / 4 = 150 stereo 16-bit frames.
            const std::size_t avail = std::min(size, b.size() - body);
            fmt->frames = avail / frameBytes;
            fmt->dataOffset = body;
            return fmt;
        }
        // A chunk claiming more than the whole image ends the walk before `at` is advanced by it.
        if (size > b.size()) return std::nullopt;
        // A 5-byte chunk moves the next header to body + 6.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

namespace {

// A windowed-sinc kernel, tabulated finely and read with linear
// interpolation, so resampling a long clip costs a few milliseconds.
class Kernel {
  public:
    // The kernel is zero for |x| >= 16 input samples.
    static constexpr int taps = 16; // each side, in input samples
    // Table entries per input sample of distance.
    static constexpr int steps = 256;
    // 16 * 256 + 2 = 4098 entries cover x from 0 to a little past 16. The window 0.42 + 0.5cos +
    // 0.08cos falls to 0.42 - 0.5 + 0.08 = 0 at x = taps, so the tail meets zero smoothly.
    Kernel() : table_(taps * steps + 2) {
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const double x = static_cast<double>(i) / steps;
            const double sinc =
                x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double w = x >= taps ? 0.0
                                       : 0.42 + 0.5 * std::cos(std::numbers::pi * x / taps) +
                                             0.08 * std::cos(2 * std::numbers::pi * x / taps);
            table_[i] = static_cast<float>(sinc * w);
        }
    }
    // Symmetric in x. For example, x = 1.5 reads table_[384]. Past the table's end it returns
    // zero.
    float operator()(double x) const {
        x = std::abs(x) * steps;
        const auto i = static_cast<std::size_t>(x);
        if (i + 1 >= table_.size()) return 0.0f;
        const float f = static_cast<float>(x - static_cast<double>(i));
        return table_[i] + f * (table_[i + 1] - table_[i]);
    }

  private:
    std::vector<float> table_;
};

// Up by a whole factor (11025 and 22050 to 44100): each output phase has
// fixed weights, worked out once.
std::vector<float> upsample(const std::vector<float>& in, int factor, const Kernel& kernel) {
    // 32 input taps contribute to each output sample, 16 on each side.
    constexpr int width = 2 * Kernel::taps;
    std::vector<float> weights(static_cast<std::size_t>(factor * width));
    // The output for phase ph lies ph / factor after input i. The tap k = i - 15 + j lies ph /
    // factor + 15 - j away from it. With ph = 0 and j = 15 the weight is kernel(0) = 1, so phase 0
    // passes input i straight through.
    for (int ph = 0; ph < factor; ++ph)
        for (int j = 0; j < width; ++j)
            weights[static_cast<std::size_t>(ph * width + j)] =
                kernel(static_cast<double>(ph) / factor + Kernel::taps - 1 - j);
    const auto n = static_cast<long>(in.size());
    // The output is exactly `factor` times as long as the input.
    std::vector<float> out(in.size() * static_cast<std::size_t>(factor));
    for (long i = 0; i < n; ++i) {
        // The taps run from i - 15 through i + 16.
        const long first = i - Kernel::taps + 1;
        for (int ph = 0; ph < factor; ++ph) {
            const float* w = &weights[static_cast<std::size_t>(ph * width)];
            float acc = 0.0f;
            for (int j = 0; j < width; ++j) {
                const long k = first + j;
                // Samples outside the clip count as zero, so the edges fade in and out.
                if (k >= 0 && k < n) acc += in[static_cast<std::size_t>(k)] * w[j];
            }
            out[static_cast<std::size_t>(i * factor + ph)] = acc;
        }
    }
    return out;
}

// Equal rates return a copy, and a whole-factor rise goes to upsample. Any other ratio evaluates
// the kernel afresh for each output sample.
std::vector<float> resample(const std::vector<float>& in, int from, int to) {
    if (from == to) return in;
    // Built once, on first use.
    static const Kernel kernel;
    if (to > from && to % from == 0) return upsample(in, to / from, kernel);
    // Going down, the cut-off follows the output's band edge.
    const double cut = std::min(1.0, static_cast<double>(to) / from);
    // Widening the kernel by 1 / cut lowers its cut-off to the output's band edge; reach is that
    // width in input samples.
    const double reach = Kernel::taps / cut;
    // 10 frames at 48000 to 44100 give ceil(9.1875) = 10 output frames.
    const auto outFrames = static_cast<std::size_t>(
        std::ceil(static_cast<double>(in.size()) * to / static_cast<double>(from)));
    std::vector<float> out(outFrames);
    const auto n = static_cast<long>(in.size());
    for (std::size_t i = 0; i < outFrames; ++i) {
        // The output sample's position in input samples.
        const double x = static_cast<double>(i) * from / to;
        // Only the input samples strictly inside the reach, clamped to the clip, are summed.
        const long lo = std::max(0L, static_cast<long>(std::floor(x - reach)) + 1);
        const long hi = std::min(n - 1, static_cast<long>(std::floor(x + reach)));
        double acc = 0.0;
        for (long k = lo; k <= hi; ++k)
            acc += in[static_cast<std::size_t>(k)] * kernel((x - static_cast<double>(k)) * cut);
        // The stretched kernel sums to about 1 / cut, so scaling by cut keeps steady levels
        // unchanged.
        out[i] = static_cast<float>(acc * cut);
    }
    return out;
}

} // namespace

// Returns empty for an unparsable image or one with no frames. 8-bit samples are unsigned around
// 128 and 16-bit samples are signed; the channels are averaged to mono before resampling.
std::vector<float> decodeWave(const std::vector<std::uint8_t>& bytes, int outRate) {
    const auto fmt = parseWave(bytes);
    if (!fmt) return {};
    std::vector<float> mono(fmt->frames);
    const std::size_t step = static_cast<std::size_t>(fmt->channels * fmt->bits / 8);
    for (std::size_t i = 0; i < fmt->frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < fmt->channels; ++c) {
            // Byte of channel c in frame i. For 16-bit stereo, frame 3 channel 1 starts at
            // dataOffset + 12 + 2.
            const std::size_t at =
                fmt->dataOffset + i * step + static_cast<std::size_t>(c * fmt->bits / 8);
            if (fmt->bits == 8)
                sum += (static_cast<float>(bytes[at]) - 128.0f) / 128.0f;
            else
                sum += static_cast<float>(static_cast<std::int16_t>(le16(bytes, at))) / 32768.0f;
        }
        mono[i] = sum / static_cast<float>(fmt->channels);
    }
    return resample(mono, fmt->rate, outRate);
}

// ---- the sequencer's file names -----------------------------------------

namespace {

// Lowercases byte by byte; the unsigned char cast keeps bytes above 127 valid for tolower.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips whitespace from both ends without copying.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

} // namespace

// Splits the path at the last slash or backslash. A bare name searches ".", and a leading
// separator searches "/". An exact match wins; otherwise the folder is scanned for a
// case-insensitive match, and an unreadable folder gives nullopt instead of throwing.
std::optional<std::string> findTuneFile(std::string_view path) {
    namespace fs = std::filesystem;
    const auto sep = path.find_last_of("/\\");
    const std::string name(sep == std::string_view::npos ? path : path.substr(sep + 1));
    const std::string folder(sep == std::string_view::npos ? std::string_view(".")
                             : sep == 0                    ? std::string_view("/")
                                                           : path.substr(0, sep));
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    const std::string wanted = lower(name);
    std::optional<std::string> found;
    // Iteration uses error codes, so a failure part way through ends the scan with what was found
    // so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (lower(it->path().filename().string()) != wanted) continue;
        if (!it->is_regular_file(ec)) continue;
        // Several spellings: take the first by name, so the choice is stable.
        if (!found || it->path().string() < *found) found = it->path().string();
    }
    return found;
}

// ---- the mixer ----------------------------------------------------------

namespace {

// A clip sits below the tune so that the two together seldom reach the limiter's knee.
constexpr float clipGain = 0.8f;
constexpr float tuneGain = 1.0f;
// The largest pass render() makes; left_ and right_ are sized to it.
constexpr int chunk = 4096;

// Soft knee above 0.8 of full scale: a loud clip over a loud chord bends
// instead of clipping.
float limit(float x) {
    // x = 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952. The magnitude approaches 1.0 but never
    // reaches it.
    const float a = std::abs(x);
    if (a <= 0.8f) return x;
    const float y = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
    return x < 0 ? -y : y;
}

// Keys the decode cache from every byte and the length, so replaying a clip does not decode it
// again.
std::uint64_t fingerprint(const std::vector<std::uint8_t>& b) {
    std::uint64_t h = 1469598103934665603ull ^ b.size();
    for (std::uint8_t c : b) h = (h ^ c) * 1099511628211ull;
    return h;
}

} // namespace

// Nothing is loaded here; the soundfont waits for the first opened tune.
AudioMixer::AudioMixer(const std::string& soundfont, bool loadInBackground)
    : soundfont_(soundfont), loadInBackground_(loadInBackground), left_(chunk), right_(chunk) {}

// The loader is joined first, so load() cannot write synth_ or settings_ afterwards. The player is
// dropped before its synthesizer is deleted.
AudioMixer::~AudioMixer() {
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(tuneMutex_);
    dropPlayer();
    if (synth_) fl_->delete_fluid_synth(synth_);
    if (settings_) fl_->delete_fluid_settings(settings_);
}

// Only the caller that moves the state from none to loading gets true and must run load().
bool AudioMixer::claimLoad() {
    LoadState expected = LoadState::none;
    return loadState_.compare_exchange_strong(expected, LoadState::loading);
}

// When another caller holds the claim, this waits for the loader thread if there is one. Returns
// true only when the synthesizer is ready.
bool AudioMixer::loadSynthesizer() {
    if (claimLoad())
        load();
    else if (loader_.joinable())
        loader_.join();
    return loadState_.load() == LoadState::ready;
}

bool AudioMixer::synthesizerReady() const {
    return loadState_.load() == LoadState::ready;
}

// Builds the synthesizer outside tuneMutex_, so rendering goes on meanwhile, and then publishes it
// under the lock. A missing library or a soundfont that fails to load leaves the state failed, and
// open() then answers noSynthesizer.
void AudioMixer::load() {
    const FluidLibrary* fl = fluidLibrary();
    if (!fl) {
        std::lock_guard lock(tuneMutex_);
        loadState_ = LoadState::failed;
        playWanted_ = false;
        return;
    }
    fl_ = fl;
    // Only errors reach the log; FluidSynth's notes about the soundfont do not.
    fl_->fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fl_->fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fl_->fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    _fluid_hashtable_t* settings = fl_->new_fluid_settings();
    _fluid_synth_t* synth = nullptr;
    if (settings) {
        fl_->fluid_settings_setnum(settings, "synth.sample-rate", rate);
        fl_->fluid_settings_setnum(settings, "synth.gain", 0.45);
        fl_->fluid_settings_setint(settings, "synth.reverb.active", 1);
        fl_->fluid_settings_setint(settings, "synth.chorus.active", 1);
        // The player moves on by the samples we render, not by a timer thread.
        fl_->fluid_settings_setstr(settings, "player.timing-source", "sample");
        synth = fl_->new_fluid_synth(settings);
        // A synthesizer without its soundfont is thrown away and counts as a failure.
        if (synth && fl_->fluid_synth_sfload(synth, soundfont_.c_str(), 1) == FLUID_FAILED) {
            fl_->delete_fluid_synth(synth);
            synth = nullptr;
        }
    }
    // synth_, the state and a waiting tune's player are set together, so render() and playTune()
    // never see half of them.
    std::lock_guard lock(tuneMutex_);
    settings_ = settings;
    synth_ = synth;
    loadState_ = synth ? LoadState::ready : LoadState::failed;
    // A tune opened meanwhile gets its player now, and starts if it was played.
    if (synth_ && !alias_.empty() && !player_) {
        startPlayer();
        if (player_ && playWanted_) {
            fl_->fluid_player_play(player_);
            synthSounding_ = true;
        }
    }
    // Cleared whether or not the tune started, so a wish to play does not outlive this load.
    playWanted_ = false;
}

// Failed decodes are not cached and give nullptr. A cached clip is shared through the pointer, so
// clearing the cache never frees a voice that is playing.
std::shared_ptr<const std::vector<float>> AudioMixer::decoded(const Clip& clip) {
    const std::uint64_t key = fingerprint(clip.bytes);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    auto pcm = std::make_shared<const std::vector<float>>(decodeWave(clip.bytes, rate));
    if (pcm->empty()) return nullptr;
    if (cache_.size() >= 64) cache_.clear(); // the bank has 26; stay bounded anyway
    cache_.emplace(key, pcm);
    return pcm;
}

// Decoding runs before voiceMutex_ is taken, so the audio callback is not held up. An undecodable
// clip still replaces the current one and so silences it.
void AudioMixer::play(const Clip& clip, bool loop) {
    auto pcm = decoded(clip);
    Voice next;
    next.pcm = std::move(pcm);
    next.loop = loop;
    next.active = next.pcm != nullptr;
    {
        std::lock_guard lock(voiceMutex_);
        std::swap(voice_, next);
        voiceActive_ = voice_.active;
    }
    // `next` now holds the replaced clip and releases it here, off the audio thread.
}

// The dropped clip is released when `none` goes out of scope, with the lock still held.
void AudioMixer::stop() {
    Voice none;
    std::lock_guard lock(voiceMutex_);
    std::swap(voice_, none);
    voiceActive_ = false;
}

bool AudioMixer::clipActive() const {
    std::lock_guard lock(voiceMutex_);
    return voice_.active;
}

std::size_t AudioMixer::clipPosition() const {
    std::lock_guard lock(voiceMutex_);
    return voice_.pos;
}

// The callers hold tuneMutex_.
bool AudioMixer::playerPlaying() const {
    return player_ && fl_->fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

bool AudioMixer::tuneOpen() const {
    std::lock_guard lock(tuneMutex_);
    return !alias_.empty();
}

bool AudioMixer::tunePlaying() const {
    std::lock_guard lock(tuneMutex_);
    return playerPlaying();
}

// Gives -1 when no player exists, for instance while the soundfont is still loading.
int AudioMixer::tuneTick() const {
    std::lock_guard lock(tuneMutex_);
    return player_ ? fl_->fluid_player_get_current_tick(player_) : -1;
}

std::string AudioMixer::tunePath() const {
    std::lock_guard lock(tuneMutex_);
    return tunePath_;
}

// A sounding clip or synthesizer answers at once without the tune lock. Otherwise the mixer is
// idle only when no play waits on the soundfont and the player is not playing.
bool AudioMixer::idle() const {
    if (voiceActive_ || synthSounding_) return false;
    std::lock_guard lock(tuneMutex_);
    return !playWanted_ && !playerPlaying();
}

// `out` is interleaved stereo with room for `frames` frames. The work goes in passes of at most
// 4096: 10000 frames become 4096, 4096 and 1808.
void AudioMixer::render(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        {
            std::lock_guard lock(tuneMutex_);
            const bool playing = synth_ && playerPlaying();
            // synthSounding_ outlives the player's playing status, so reverb tails keep being
            // rendered after the tune stops.
            if (playing) synthSounding_ = true;
            if (synth_ && synthSounding_) {
                fl_->fluid_synth_write_float(synth_, n, left_.data(), 0, 1, right_.data(), 0, 1);
                // Once the last note and the reverb have died away the
                // synthesizer is left alone until the tune plays again.
                if (!playing && fl_->fluid_synth_get_active_voice_count(synth_) == 0) {
                    float loudest = 0.0f;
                    for (int i = 0; i < n; ++i)
                        loudest = std::max({loudest, std::abs(left_[static_cast<std::size_t>(i)]),
                                            std::abs(right_[static_cast<std::size_t>(i)])});
                    // The pass must be nearly silent as well as voiceless before rendering stops.
                    if (loudest < 1e-5f) synthSounding_ = false;
                }
            } else {
                // Without a sounding synthesizer the tune's share is silence.
                std::fill_n(left_.begin(), n, 0.0f);
                std::fill_n(right_.begin(), n, 0.0f);
            }
        }
        {
            std::lock_guard lock(voiceMutex_);
            for (int i = 0; i < n; ++i) {
                float clip = 0.0f;
                if (voice_.active) {
                    const auto& pcm = *voice_.pcm;
                    clip = pcm[voice_.pos] * clipGain;
                    // A looping clip wraps to its start, and a one-shot clip ends at its last
                    // sample.
                    if (++voice_.pos >= pcm.size()) {
                        voice_.pos = 0;
                        voice_.active = voice_.loop;
                    }
                }
                // The mono clip goes equally into both channels before limiting.
                out[2 * i] = limit(left_[static_cast<std::size_t>(i)] * tuneGain + clip);
                out[2 * i + 1] = limit(right_[static_cast<std::size_t>(i)] * tuneGain + clip);
            }
            // Published for idle() and clipActive() readers.
            voiceActive_ = voice_.active;
        }
        out += 2 * n;
        frames -= n;
        rendered_ += static_cast<std::uint64_t>(n);
    }
}

// ---- the command layer --------------------------------------------------

CommandResult AudioMixer::command(std::string_view text) {
    // The verb is lowercased and `rest` is trimmed; the case of the arguments is kept for the
    // path.
    text = trim(text);
    const auto space = text.find_first_of(" \t");
    const std::string verb = lower(text.substr(0, space));
    const std::string_view rest = space == std::string_view::npos ? "" : trim(text.substr(space));
    if (verb == "open") {
        // open <path> [type sequencer] alias <alias>; the path may hold blanks.
        const std::string low = lower(rest);
        // The lowercased copy has the same length, so its offsets index `rest`. For open "a b.mid"
        // type sequencer alias Tune, the alias is Tune and the path is a b.mid once the quotes are
        // stripped.
        const auto aliasAt = low.rfind(" alias ");
        if (aliasAt == std::string::npos) return CommandResult::unrecognized;
        const std::string_view alias = trim(rest.substr(aliasAt + 7));
        std::string_view path = rest.substr(0, aliasAt);
        const auto typeAt = low.substr(0, aliasAt).rfind(" type ");
        if (typeAt != std::string::npos) {
            // The text between " type " and " alias " must be sequencer.
            if (lower(trim(rest.substr(typeAt + 6, aliasAt - typeAt - 6))) != "sequencer")
                return CommandResult::unrecognized;
            path = rest.substr(0, typeAt);
        }
        path = trim(path);
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        // The alias must be a single word.
        if (alias.empty() || alias.find_first_of(" \t") != std::string_view::npos || path.empty())
            return CommandResult::unrecognized;
        return open(path, alias);
    }
    // play <alias> / close <alias>: further words (from, wait ...) are not ours.
    const std::string_view alias = rest.substr(0, rest.find_first_of(" \t"));
    // play or close with no alias is rejected before the verb is looked at.
    if (alias.empty()) return CommandResult::unrecognized;
    if (verb == "play") return playTune(alias);
    if (verb == "close") return close(alias);
    return CommandResult::unrecognized;
}

// Reads the file whole and checks the MThd header before anything changes. With a ready
// synthesizer the player starts at once. Otherwise the soundfont loads in the background, and
// load() starts the player, or it loads here, where failure forgets the tune again.
CommandResult AudioMixer::open(std::string_view path, std::string_view alias) {
    if (tuneOpen()) return CommandResult::aliasInUse; // one tune at a time; the open one plays on
    if (loadState_.load() == LoadState::failed) return CommandResult::noSynthesizer;
    const auto file = findTuneFile(path);
    if (!file) return CommandResult::fileNotFound;
    // Read it whole now: the file may be deleted while the tune is open.
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Fourteen bytes is the length of a standard MIDI header chunk.
    if (bytes.size() < 14 || !std::equal(bytes.begin(), bytes.begin() + 4, "MThd"))
        return CommandResult::badFile;
    {
        std::lock_guard lock(tuneMutex_);
        tuneBytes_ = std::move(bytes);
        tunePath_ = *file;
        // Stored lowercased, so play and close match whatever case they use.
        alias_ = lower(alias);
        if (synth_) {
            startPlayer();
            if (!player_) {
                dropPlayer();
                return CommandResult::badFile;
            }
            return CommandResult::ok;
        }
    }
    // The soundfont is loaded by the first tune that needs it.
    if (loadInBackground_) {
        // If the claim fails, a load already under way picks up the stored alias when it finishes.
        if (claimLoad()) loader_ = std::thread([this] { load(); });
        return CommandResult::ok;
    }
    if (loadSynthesizer()) return CommandResult::ok;
    std::lock_guard lock(tuneMutex_);
    dropPlayer();
    return CommandResult::noSynthesizer;
}

// Only the open alias is accepted; a tune with no player yet just records the wish to play.
CommandResult AudioMixer::playTune(std::string_view alias) {
    std::lock_guard lock(tuneMutex_);
    if (alias_.empty() || lower(alias) != alias_) return CommandResult::notOpen;
    if (!player_) {
        // The soundfont is still loading: the tune starts when it is ready.
        playWanted_ = true;
        return CommandResult::ok;
    }
    const int status = fl_->fluid_player_get_status(player_);
    // A tune whose last event has passed starts again from the top, so a
    // long feature never falls silent; one still playing is left alone.
    const bool ended =
        status == FLUID_PLAYER_DONE ||
        (status == FLUID_PLAYER_PLAYING &&
         fl_->fluid_player_get_current_tick(player_) >= fl_->fluid_player_get_total_ticks(player_));
    if (status == FLUID_PLAYER_PLAYING && !ended) return CommandResult::ok;
    // A READY player has never played, so it starts as it is; any other status rebuilds it from
    // tuneBytes_ to play from the top.
    if (status != FLUID_PLAYER_READY) startPlayer();
    if (!player_) return CommandResult::badFile;
    fl_->fluid_player_play(player_);
    // Rendering resumes from the next callback.
    synthSounding_ = true;
    return CommandResult::ok;
}

// "all" closes the open tune whatever its alias.
CommandResult AudioMixer::close(std::string_view alias) {
    const std::string a = lower(alias);
    std::lock_guard lock(tuneMutex_);
    if (alias_.empty() || (a != alias_ && a != "all")) return CommandResult::notOpen;
    dropPlayer();
    // Held notes fade out through their release rather than stopping dead.
    if (synth_) fl_->fluid_synth_all_notes_off(synth_, -1);
    return CommandResult::ok;
}

// The caller holds tuneMutex_ with synth_ set. Any old player is stopped and replaced, and if the
// tune bytes are refused, player_ is left null.
void AudioMixer::startPlayer() {
    if (player_) {
        fl_->fluid_player_stop(player_);
        fl_->delete_fluid_player(player_);
    }
    player_ = fl_->new_fluid_player(synth_);
    if (player_ &&
        fl_->fluid_player_add_mem(player_, tuneBytes_.data(), tuneBytes_.size()) != FLUID_OK) {
        fl_->delete_fluid_player(player_);
        player_ = nullptr;
    }
}

// Clearing the alias, path and bytes makes tuneOpen() false, so another tune may be opened.
void AudioMixer::dropPlayer() {
    if (player_) {
        fl_->fluid_player_stop(player_);
        fl_->delete_fluid_player(player_);
    }
    player_ = nullptr;
    playWanted_ = false;
    alias_.clear();
    tunePath_.clear();
    tuneBytes_.clear();
}

// ---- the device ---------------------------------------------------------

void SdlSound::callback(void* user, Uint8* stream, int len) {
    // The device was opened with this object as its user data.
    auto* self = static_cast<SdlSound*>(user);
    // Each frame is two floats: 1024 frames take 8192 bytes.
    self->mixer_.render(reinterpret_cast<float*>(stream),
                        len / static_cast<int>(2 * sizeof(float)));
    // Cheap test without the lock, since this runs on every audio buffer.
    if (self->idleNoted_ || !self->mixer_.idle()) return;
    // Runs between the unlocked look and the locked one.
    if (self->idleSeam_) self->idleSeam_();
    {
        // Decided again under the lock wake() takes: a clip played since the
        // look above has woken it already, and must not be noted idle after.
        std::lock_guard lock(self->mutex_);
        if (self->idleNoted_ || !self->mixer_.idle()) return;
        self->idleNoted_ = true;
    }
    // Wakes the keeper, which then starts counting down to closing the device.
    self->cv_.notify_all();
}

// The mixer always loads its soundfont in the background. A missing soundfont is logged, and the
// tune stays silent while clips still play.
SdlSound::SdlSound(Log log, const std::string& soundfont, std::chrono::milliseconds idleClose,
                   Start start)
    : log_(std::move(log)), mixer_(soundfont, true), idleClose_(idleClose) {
    if (!log_) log_ = [](const std::string& line) { qWarning("%s", line.c_str()); };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(soundfont, ec))
        log_("velmora: the soundfont " + soundfont + " is missing; the tune stays silent");
    // Otherwise the keeper starts later, through begin(), beginWhenHeard() or the first silent()
    // or driver() call.
    if (start == Start::now) begin();
}

void SdlSound::begin() {
    // SDL is loaded and started on the keeper's thread, so that nobody waits
    // for it; what was played before then starts once the device is open.
    std::call_once(begun_, [this] { keeper_ = std::thread([this] { run(); }); });
}

// Starts SDL now if something is already sounding, and otherwise on the next wake().
void SdlSound::beginWhenHeard() {
    beginOnWake_ = true;
    if (!mixer_.idle()) begin();
}

// quit_ is set under the lock so the keeper's wait sees it. The keeper is joined before the device
// is closed, so it cannot reopen one afterwards; exchange(0) makes sure the device is closed only
// once.
SdlSound::~SdlSound() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    if (keeper_.joinable()) keeper_.join();
    if (!sdl_) return;
    if (const auto dev = device_.exchange(0)) sdl_->SDL_CloseAudioDevice(dev);
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
std::string noDeviceLine(const std::string& why) {
    std::string line = "velmora: no sound device (";
    line.append(why).append("); playing silently");
    return line;
}
} // namespace

// Runs on the keeper thread. If the real device fails, SDL restarts on the dummy driver, so the
// mixer's callback still runs in real time; silent_ is set and the reason is logged once.
void SdlSound::start() {
    std::string missing;
    sdl_ = sdlLibrary(&missing);
    if (!sdl_) {
        silent_ = true;
        log_(noDeviceLine(missing));
        return;
    }
    // Signals belong to the program's own shut-down, not to SDL.
    sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietAlsa(); // no device is said below, in one line
    if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openDevice()) return;
    const std::string why = sdl_->SDL_GetError();
    // No sound card: the dummy driver consumes the audio in real time, so
    // the tune keeps its place and nothing else changes.
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_->SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    silent_ = true;
    if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice())
        sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    log_(noDeviceLine(why));
}

// started_ is set only after start() finishes, so callers blocked in started() read a settled
// silent_ and driver_.
void SdlSound::run() {
    start();
    std::unique_lock lock(mutex_);
    started_ = true;
    cv_.notify_all();
    // What plays through the disk driver is recorded: that file stays whole.
    const bool closeWhenIdle = driver_ != "disk";
    while (!quit_) {
        if (wantOpen_) {
            wantOpen_ = false;
            // An empty driver_ means no device ever opened, so there is nothing to reopen.
            if (device_ == 0 && !driver_.empty()) {
                // The lock is released around SDL calls because the audio callback takes the same
                // mutex.
                lock.unlock();
                openDevice();
                lock.lock();
            }
            continue;
        }
        if (closeWhenIdle && device_ != 0 && idleNoted_) {
            // Nothing to play: close the device after a while, so that its
            // thread stops waking, unless something plays meanwhile.
            if (cv_.wait_for(lock, idleClose_, [&] { return quit_ || wantOpen_ || !idleNoted_; }))
                continue;
            // exchange(0) leaves the destructor nothing to close again.
            const auto dev = device_.exchange(0);
            lock.unlock();
            sdl_->SDL_CloseAudioDevice(dev);
            open_ = false;
            lock.lock();
            continue;
        }
        // An idle device that stays open (the disk driver's) is no reason to
        // wake: waking on it would spin here holding the lock.
        cv_.wait(lock, [&] {
            return quit_ || wantOpen_ || (closeWhenIdle && device_ != 0 && idleNoted_);
        });
    }
}

// Asks for float stereo at the mixer's rate in 1024-frame buffers. idleNoted_ is reset so a new
// device is not closed at once. The driver is recorded only on the first successful open, and
// unpausing starts the callbacks.
bool SdlSound::openDevice() {
    SDL_AudioSpec want{};
    want.freq = AudioMixer::rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    idleNoted_ = false;
    const SDL_AudioDeviceID dev = sdl_->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) return false;
    if (driver_.empty()) {
        const char* d = sdl_->SDL_GetCurrentAudioDriver();
        driver_ = d ? d : "";
        if (driver_ == "dummy") silent_ = true;
    }
    device_ = dev;
    open_ = true;
    sdl_->SDL_PauseAudioDevice(dev, 0);
    return true;
}

// Clearing idleNoted_ under mutex_ pairs with the callback's locked re-check, so new sound is not
// marked idle afterwards. A closed device is queued for reopening by the keeper.
void SdlSound::wake() {
    if (beginOnWake_) begin();
    {
        std::lock_guard lock(mutex_);
        idleNoted_ = false;
        if (device_ == 0) wantOpen_ = true;
    }
    cv_.notify_all();
}

// The command's result is dropped; the device is woken only when there is something to hear.
void SdlSound::sequencer(std::string_view command) {
    mixer_.command(command);
    if (!mixer_.idle()) wake();
}

bool SdlSound::deviceOpen() const {
    return open_;
}

// Starts the keeper if needed and blocks until start() has run. The lock is returned still held,
// so the caller reads silent_ or driver_ under it.
std::unique_lock<std::mutex> SdlSound::started() {
    begin();
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return started_; });
    return lock;
}

bool SdlSound::silent() {
    const auto lock = started();
    return silent_;
}

std::string SdlSound::driver() {
    const auto lock = started();
    return driver_;
}

} // namespace velmora::qt
