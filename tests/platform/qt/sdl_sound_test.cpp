// The SDL2 + FluidSynth sound output: the clip voice, the sequencer commands,
// the device and the tune file, rendered offline or through SDL's dummy driver.
#include "platform/qt/sdl_sound.hpp"

#include "platform/fake/rig.hpp"
#include "platform/qt/services.hpp"
#include "shell/sound_bank.hpp"

#include <dlfcn.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

namespace velmora::qt {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr float clipGain = 0.8f; // the mixer's level for clips

// A mono PCM WAVE image of the given samples.
Bytes wave(int bits, int rate, const std::vector<double>& samples) {
    Bytes o;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto data =
        static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bits / 8));
    tag("RIFF"), put(36 + data + (data & 1), 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2);
    put(1, 2), put(static_cast<std::uint32_t>(rate), 4),
        put(static_cast<std::uint32_t>(rate * bits / 8), 4);
    put(static_cast<std::uint32_t>(bits / 8), 2), put(static_cast<std::uint32_t>(bits), 2);
    tag("data"), put(data, 4);
    for (double v : samples) {
        if (bits == 8)
            put(static_cast<std::uint32_t>(std::lround(128 + v * 127)), 1);
        else
            put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
    }
    if (data & 1) o.push_back(0);
    return o;
}

Clip level(const char* name, double v, std::size_t frames) {
    return Clip{name, wave(16, AudioMixer::rate, std::vector<double>(frames, v))};
}

std::vector<float> render(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    m.render(out.data(), frames);
    return out;
}

// The left channel of frames [from, to).
std::vector<float> left(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::vector<float> out;
    for (std::size_t i = from; i < to; ++i) out.push_back(s[2 * i]);
    return out;
}

void expectAll(const std::vector<float>& s, float v, const char* what) {
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR(s[i], v, 1e-3) << what << " at frame " << i;
}

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}
double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}

// Sets an environment variable for the life of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Clip voice semantics, without a soundfont so only the clips sound.
class ClipVoice : public ::testing::Test {
  protected:
    AudioMixer mixer{""};
};

TEST_F(ClipVoice, PlaysOnceThenFallsSilent) {
    mixer.play(level("a", 0.5, 100), false);
    const auto out = render(mixer, 150);
    expectAll(left(out, 0, 100), 0.5f * clipGain, "clip");
    expectAll(left(out, 100, 150), 0.0f, "after the clip");
    EXPECT_FLOAT_EQ(out[1], out[0]); // both channels
    EXPECT_FALSE(mixer.clipActive());
}

TEST_F(ClipVoice, ANewClipCutsOffThePlayingOneAtOnce) {
    mixer.play(level("a", 0.5, 1000), false);
    render(mixer, 100);
    mixer.play(level("b", -0.25, 50), false);
    const auto out = render(mixer, 100);
    expectAll(left(out, 0, 50), -0.25f * clipGain, "new clip from its start");
    expectAll(left(out, 50, 100), 0.0f, "the old clip does not come back");
}

TEST_F(ClipVoice, LoopedClipRepeatsUntilReplacedOrStopped) {
    std::vector<double> ramp;
    for (int i = 0; i < 40; ++i) ramp.push_back(i / 80.0);
    mixer.play(Clip{"ramp", wave(16, AudioMixer::rate, ramp)}, true);
    const auto out = render(mixer, 130);
    for (std::size_t i = 0; i < 130; ++i)
        ASSERT_NEAR(out[2 * i], ramp[i % 40] * clipGain, 1e-3) << i;
    EXPECT_TRUE(mixer.clipActive());
    mixer.stop();
    expectAll(left(render(mixer, 50), 0, 50), 0.0f, "after stop");
    mixer.play(level("a", 0.5, 1000), true);
    render(mixer, 10);
    mixer.play(level("b", 0.25, 20), false); // a plain clip ends the loop
    const auto after = render(mixer, 40);
    expectAll(left(after, 20, 40), 0.0f, "after the plain clip");
}

TEST_F(ClipVoice, AnUnreadableClipSilencesTheVoice) {
    mixer.play(level("a", 0.5, 1000), true);
    render(mixer, 10);
    mixer.play(Clip{"junk", {'R', 'I', 'F', 'F', 1, 2}}, false);
    expectAll(left(render(mixer, 20), 0, 20), 0.0f, "after junk");
    mixer.play(Clip{"empty", {}}, false);
    expectAll(left(render(mixer, 20), 0, 20), 0.0f, "after an empty clip");
}

TEST_F(ClipVoice, ClipsAtEveryRateKeepTheirDurationPitchAndLevel) {
    struct Case {
        int bits, rate;
    };
    for (const Case c :
         {Case{8, 11025}, Case{8, 22050}, Case{16, 22050}, Case{16, 48000}, Case{8, 16000}}) {
        SCOPED_TRACE(std::to_string(c.bits) + " bit at " + std::to_string(c.rate));
        // 0.2 s of a 441 Hz tone.
        std::vector<double> tone;
        for (int i = 0; i < c.rate / 5; ++i)
            tone.push_back(0.6 * std::sin(2 * M_PI * 441 * i / c.rate));
        mixer.play(Clip{"tone", wave(c.bits, c.rate, tone)}, false);
        const auto out = render(mixer, AudioMixer::rate / 4);
        const auto body = left(out, 0, 8820); // 0.2 s at 44100
        EXPECT_NEAR(rms(body), 0.6 * clipGain / std::sqrt(2.0), 0.02);
        int crossings = 0;
        for (std::size_t i = 1; i < body.size(); ++i)
            crossings += (body[i - 1] < 0) != (body[i] < 0);
        EXPECT_NEAR(crossings, 2 * 441 * 0.2, 3);
        EXPECT_LT(peak(left(out, 8900, out.size() / 2)), 0.01); // and then it has ended
    }
}

// The sequencer commands, on the real soundfont and a written tune file.
class Sequencer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        FileResources res(dir.path());
        tune = res.load("MIDI", "1");
        ASSERT_FALSE(tune.empty());
        std::ofstream(tuneFilePath(folder), std::ios::binary)
            .write(reinterpret_cast<const char*>(tune.data()),
                   static_cast<std::streamsize>(tune.size()));
        ASSERT_TRUE(mixer.loadSynthesizer()) << "no soundfont at " << defaultSoundfont;
    }
    QTemporaryDir dir;
    std::string folder;
    Bytes tune;
    AudioMixer mixer;
};

TEST_F(Sequencer, TheOpenCommandsBackslashAndMixedCaseNameFindTheTuneFile) {
    EXPECT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::ok);
    EXPECT_TRUE(mixer.tuneOpen());
    EXPECT_EQ(mixer.tunePath(), folder + "/rididir.midi");
    EXPECT_FALSE(mixer.tunePlaying()); // open does not start it
}

TEST_F(Sequencer, PlayStartsTheTuneAndASecondPlayLeavesItUndisturbed) {
    ASSERT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::ok);
    EXPECT_EQ(mixer.command(tunePlayCommand()), CommandResult::ok);
    render(mixer, AudioMixer::rate);
    EXPECT_TRUE(mixer.tunePlaying());
    const int tick = mixer.tuneTick();
    EXPECT_NEAR(tick, 130 * 192 / 60, 20); // one second at 130 beats per minute
    EXPECT_EQ(mixer.command(tunePlayCommand()), CommandResult::ok);
    EXPECT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::aliasInUse);
    render(mixer, AudioMixer::rate / 10);
    EXPECT_GT(mixer.tuneTick(), tick); // went on, not back to the start
    EXPECT_TRUE(mixer.tunePlaying());
}

TEST_F(Sequencer, PlayAfterTheTuneHasRunOutStartsItAgainFromTheTop) {
    // A quarter-second tune: one note of 96 ticks at 120 beats per minute.
    const Bytes shortTune = {'M',  'T', 'h', 'd', 0,    0,  0,  6, 0,    0,    0,    1, 0,
                             192,  'M', 'T', 'r', 'k',  0,  0,  0, 13,   0,    0xc0, 0, 0,
                             0x90, 60,  100, 96,  0x80, 60, 64, 0, 0xff, 0x2f, 0};
    std::ofstream(tuneFilePath(folder), std::ios::binary)
        .write(reinterpret_cast<const char*>(shortTune.data()),
               static_cast<std::streamsize>(shortTune.size()));
    ASSERT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::ok);
    mixer.command(tunePlayCommand());
    render(mixer, AudioMixer::rate / 10);
    const int early = mixer.tuneTick();
    mixer.command(tunePlayCommand()); // still sounding: left alone
    render(mixer, AudioMixer::rate / 20);
    EXPECT_GT(mixer.tuneTick(), early);
    render(mixer, AudioMixer::rate / 2);
    EXPECT_GT(mixer.tuneTick(), 96);
    mixer.command(tunePlayCommand()); // run out: from the top
    render(mixer, AudioMixer::rate / 10);
    EXPECT_LT(mixer.tuneTick(), 96);
    EXPECT_TRUE(mixer.tunePlaying());
}

TEST_F(Sequencer, ARenderedSecondOfTheTuneIsNeitherSilentNorClipped) {
    mixer.command(tuneOpenCommand(folder));
    mixer.command(tunePlayCommand());
    render(mixer, 8 * AudioMixer::rate); // into the first theme
    const auto second = render(mixer, AudioMixer::rate);
    EXPECT_GT(rms(second), 0.02);
    EXPECT_LT(peak(second), 0.8); // below the limiter's knee
}

TEST_F(Sequencer, CloseSilencesAndASecondCloseOrALatePlayDoesNothing) {
    mixer.command(tuneOpenCommand(folder));
    mixer.command(tunePlayCommand());
    render(mixer, 3 * AudioMixer::rate);
    EXPECT_EQ(mixer.command(tuneCloseCommand()), CommandResult::ok);
    EXPECT_FALSE(mixer.tuneOpen());
    render(mixer, 3 * AudioMixer::rate); // release tails
    EXPECT_LT(peak(render(mixer, AudioMixer::rate / 10)), 0.01);
    EXPECT_EQ(mixer.command(tuneCloseCommand()), CommandResult::notOpen);
    EXPECT_EQ(mixer.command(tunePlayCommand()), CommandResult::notOpen);
    EXPECT_FALSE(mixer.tunePlaying());
    // It opens again after a close.
    EXPECT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::ok);
}

TEST_F(Sequencer, TheTunePlaysOnWhenItsFileIsDeletedWhileOpen) {
    mixer.command(tuneOpenCommand(folder));
    std::filesystem::remove(tuneFilePath(folder));
    mixer.command(tunePlayCommand());
    EXPECT_GT(rms(render(mixer, 2 * AudioMixer::rate)), 0.005);
}

TEST_F(Sequencer, CommandsThatNameNothingPlayableChangeNothing) {
    struct Case {
        std::string command;
        CommandResult result;
    };
    std::ofstream(folder + "/notes.txt") << "not a tune";
    const Case cases[] = {
        {"open " + folder + "\\missing.mid type sequencer alias rididir",
         CommandResult::fileNotFound},
        {"open " + folder + "\\notes.txt type sequencer alias rididir", CommandResult::badFile},
        {"open " + folder + "\\rididir.MIDi type waveaudio alias rididir",
         CommandResult::unrecognized},
        {"open " + folder + "\\rididir.MIDi", CommandResult::unrecognized},
        {"play other", CommandResult::notOpen},
        {"close rididir", CommandResult::notOpen},
        {"seek rididir to start", CommandResult::unrecognized},
        {"", CommandResult::unrecognized},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer.command(c.command), c.result) << c.command;
        EXPECT_FALSE(mixer.tuneOpen()) << c.command;
    }
}

TEST_F(Sequencer, KeywordsAndAliasIgnoreCaseAndAFolderMayHoldBlanks) {
    const std::string spaced = folder + "/My Games";
    std::filesystem::create_directory(spaced);
    std::filesystem::copy_file(tuneFilePath(folder), spaced + "/RidiDir.MIDI");
    EXPECT_EQ(mixer.command("OPEN " + spaced + "\\rididir.MIDi Type Sequencer Alias RIDIDIR"),
              CommandResult::ok);
    EXPECT_EQ(mixer.tunePath(), spaced + "/RidiDir.MIDI");
    EXPECT_EQ(mixer.command("Play rididir"), CommandResult::ok);
    EXPECT_EQ(mixer.command("close RidiDir"), CommandResult::ok);
}

TEST(TuneFileOnDisk, WrittenAtStartFoundThroughTheCommandAndDeletedAtShutDown) {
    QTemporaryDir dir;
    FileResources files(dir.path());
    fake::Rig rig;
    Velmora m(Services{rig.face, rig.sound, rig.random, rig.store, rig.display, rig.shell, files},
              rig.g);
    const std::string path = tuneFilePath(files.programFolder());
    // A longer file left from before is replaced whole, and nothing else is
    // left in the folder.
    std::ofstream(path, std::ios::binary) << std::string(200000, 'x');
    writeTuneFile(m);
    ASSERT_TRUE(std::filesystem::exists(path));
    const Bytes tune = files.load("MIDI", "1");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), tune);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rididir.midi"});

    AudioMixer mixer;
    EXPECT_EQ(mixer.command(tuneOpenCommand(m)), CommandResult::ok);
    EXPECT_EQ(mixer.tunePath(), path);
    EXPECT_EQ(mixer.command(tuneCloseCommand()), CommandResult::ok);

    deleteTuneFile(m);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FindTuneFile, ExactNameFirstThenAnyCase) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    EXPECT_FALSE(findTuneFile(folder + "\\rididir.MIDi"));
    std::ofstream(folder + "/RIDIDIR.midi") << "x";
    EXPECT_EQ(findTuneFile(folder + "\\rididir.MIDi"), folder + "/RIDIDIR.midi");
    std::ofstream(folder + "/rididir.MIDi") << "x";
    EXPECT_EQ(findTuneFile(folder + "\\rididir.MIDi"), folder + "/rididir.MIDi");
    EXPECT_EQ(findTuneFile(folder + "/rididir.MIDi"), folder + "/rididir.MIDi");
    EXPECT_FALSE(findTuneFile(folder + "/nowhere\\rididir.MIDi"));
}

// Resources copied ahead on a thread load as any other, as often as asked.
TEST(ProgramResources, APreloadedResourceLoadsAsAnyOther) {
    const std::vector<std::pair<std::string, std::string>> some{
        {"WAVE", "RESOURCE_ID_102"}, {"MIDI", "1"}, {"WAVE", "RESOURCE_ID_999"}};
    FileResources plain;
    FileResources ahead;
    ahead.preload(some);
    for (int round = 0; round < 2; ++round)
        for (const auto& [type, name] : some) {
            const Bytes expected = plain.load(type, name);
            EXPECT_EQ(expected.empty(), name == "RESOURCE_ID_999") << name;
            EXPECT_EQ(ahead.load(type, name), expected) << name << " round " << round;
        }
}

TEST(ProgramFolder, ExecutablesFolderWhenWritableElseTheRuntimeFolder) {
    QTemporaryDir exe, runtime;
    EXPECT_EQ(FileResources(exe.path()).programFolder(), exe.path().toStdString());

    ScopedEnv run("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData());
    EXPECT_EQ(FileResources("/nonexistent/velmora").programFolder(), runtime.path().toStdString());
    // No usable runtime folder: the cache folder, made if need be.
    ScopedEnv noRun("XDG_RUNTIME_DIR", "/nonexistent/run");
    const std::string cache = FileResources("/nonexistent/velmora").programFolder();
    EXPECT_NE(cache, "/nonexistent/run");
    EXPECT_TRUE(std::filesystem::is_directory(cache));
}

TEST_F(Sequencer, TheMixerIsIdleOnlyOnceTheTuneAndItsReverbHaveDiedAway) {
    EXPECT_TRUE(mixer.idle());
    mixer.command(tuneOpenCommand(folder));
    EXPECT_TRUE(mixer.idle()); // open, not playing
    mixer.command(tunePlayCommand());
    render(mixer, AudioMixer::rate);
    EXPECT_FALSE(mixer.idle());
    mixer.command(tuneCloseCommand());
    render(mixer, AudioMixer::rate / 10);
    EXPECT_FALSE(mixer.idle()); // notes releasing, reverb ringing
    for (int s = 0; s < 20 && !mixer.idle(); ++s) render(mixer, AudioMixer::rate);
    EXPECT_TRUE(mixer.idle());
    expectAll(render(mixer, 2048), 0.0f, "at rest");
    // A clip wakes it, and the tune again after it has been left alone.
    mixer.play(level("a", 0.5, 100), false);
    EXPECT_FALSE(mixer.idle());
    render(mixer, 200);
    EXPECT_TRUE(mixer.idle());
    mixer.command(tuneOpenCommand(folder));
    mixer.command(tunePlayCommand());
    EXPECT_FALSE(mixer.idle());
    render(mixer, 8 * AudioMixer::rate);
    EXPECT_GT(rms(render(mixer, AudioMixer::rate)), 0.02);
}

// The program's mixer loads the soundfont on a worker thread when the tune is
// first opened; a play sent meanwhile starts the tune from its top once it is
// ready.
class BackgroundSoundfont : public ::testing::Test {
  protected:
    void SetUp() override {
        FileResources res(dir.path());
        res.writeFile(tuneFilePath(folder), res.load("MIDI", "1"));
    }
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    AudioMixer mixer{defaultSoundfont, true};
};

TEST_F(BackgroundSoundfont, LoadedOnlyByTheFirstOpenAndTheTuneStartsFromItsTop) {
    mixer.play(level("a", 0.5, 100), false);
    render(mixer, 200);
    EXPECT_FALSE(mixer.synthesizerRequested());

    ASSERT_EQ(mixer.command(tuneOpenCommand(folder)), CommandResult::ok);
    EXPECT_TRUE(mixer.synthesizerRequested());
    EXPECT_EQ(mixer.command(tunePlayCommand()), CommandResult::ok);
    EXPECT_FALSE(mixer.idle()); // waiting for its soundfont
    // A liveness limit: under a sanitizer on a loaded machine reading the
    // soundfont takes many seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!mixer.tunePlaying() && std::chrono::steady_clock::now() < deadline) {
        render(mixer, 256);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(mixer.tunePlaying());
    EXPECT_LT(mixer.tuneTick(), 10);
    EXPECT_EQ(mixer.command(tuneCloseCommand()), CommandResult::ok);
    EXPECT_FALSE(mixer.tuneOpen());
}

TEST_F(BackgroundSoundfont, ACloseBeforeTheSoundfontIsReadyLeavesNothingPlaying) {
    mixer.command(tuneOpenCommand(folder));
    mixer.command(tunePlayCommand());
    EXPECT_EQ(mixer.command(tuneCloseCommand()), CommandResult::ok);
    ASSERT_TRUE(mixer.loadSynthesizer()); // waits for the worker
    EXPECT_FALSE(mixer.tuneOpen());
    EXPECT_FALSE(mixer.tunePlaying());
    EXPECT_TRUE(mixer.idle());
}

// Waits up to `seconds` for `done`.
template <class F> bool within(double seconds, F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Through SDL's dummy driver, whose thread pulls audio in real time as a
// sound card would.
TEST(SdlDevice, SoundKeepsPlayingWhileTheCallerSleeps) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::vector<std::string> log;
    SdlSound sound([&](const std::string& l) { log.push_back(l); });
    sound.playLooped(level("loop", 0.3, 4410));
    ASSERT_TRUE(within(10, [&] { return sound.deviceOpen(); }));
    const std::uint64_t before = sound.mixer().framesRendered();
    // 0.2 s goes through the callback while this thread only sleeps and looks.
    EXPECT_TRUE(within(30, [&] {
        return sound.mixer().framesRendered() - before >
               static_cast<std::uint64_t>(AudioMixer::rate / 5);
    }));
    EXPECT_TRUE(sound.mixer().clipActive());
    sound.stop();
    EXPECT_FALSE(sound.mixer().clipActive());
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(SdlDevice, AtRestTheDeviceClosesAndAClipOpensItAgainFromTheClipsStart) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlSound sound({}, defaultSoundfont, std::chrono::milliseconds(100));
    EXPECT_EQ(sound.driver(), "dummy");
    sound.play(level("short", 0.3, 441));
    ASSERT_TRUE(within(10, [&] { return !sound.deviceOpen(); })) << "still open at rest";
    const std::uint64_t rendered = sound.mixer().framesRendered();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(sound.mixer().framesRendered(), rendered); // nothing runs while closed

    // Long enough to be playing still however slowly this thread looks.
    sound.play(level("long", 0.3, AudioMixer::rate * 60));
    ASSERT_TRUE(within(10, [&] { return sound.deviceOpen(); }));
    ASSERT_TRUE(within(10, [&] { return sound.mixer().clipPosition() > 0; }));
    // Through the device's time, not skipped ahead: it began at its start.
    EXPECT_LE(sound.mixer().clipPosition(), sound.mixer().framesRendered() - rendered);
    EXPECT_TRUE(sound.deviceOpen());                    // and stays open while it plays
    EXPECT_FALSE(sound.mixer().synthesizerRequested()); // no tune, no soundfont
}

// A clip played just as the audio thread finds nothing to play (the seam
// holds it there) is not taken for silence: the device stays open under it.
TEST(SdlDevice, AClipPlayedAsTheCallbackFindsTheMixerIdleKeepsTheDeviceOpen) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlSound sound({}, defaultSoundfont, std::chrono::milliseconds(50), SdlSound::Start::later);
    const Clip clip = level("long", 0.3, AudioMixer::rate * 60);
    std::atomic<bool> played{false};
    sound.setIdleSeam([&] {
        if (!played.exchange(true)) sound.play(clip);
    });
    sound.begin();
    ASSERT_TRUE(within(30, [&] { return played.load(); }));
    // Half a second of the clip, ten times the close delay: the device must not
    // close under it.
    within(60, [&] {
        return !sound.deviceOpen() ||
               sound.mixer().clipPosition() > static_cast<std::size_t>(AudioMixer::rate / 2);
    });
    EXPECT_TRUE(sound.deviceOpen()) << "closed under a playing clip";
    EXPECT_TRUE(sound.mixer().clipActive());
    EXPECT_GT(sound.mixer().clipPosition(), static_cast<std::size_t>(AudioMixer::rate / 2));
}

// Started later (after the window shows), SDL is not even loaded until then,
// and a clip played before is heard from its first sample.
TEST(SdlDevice, StartedLaterItLoadsNothingTillThenAndPlaysTheWaitingClipFromItsStart) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const bool loadedBefore = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    SdlSound sound({}, defaultSoundfont, std::chrono::seconds(3), SdlSound::Start::later);
    sound.play(level("long", 0.3, AudioMixer::rate * 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(sound.deviceOpen());
    EXPECT_EQ(sound.mixer().framesRendered(), 0u);
    EXPECT_EQ(sound.mixer().clipPosition(), 0u);
    if (!loadedBefore) { EXPECT_EQ(dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr); }

    sound.begin();
    ASSERT_TRUE(within(10, [&] { return sound.mixer().clipPosition() > 0; }));
    EXPECT_LE(sound.mixer().clipPosition(), sound.mixer().framesRendered());
    EXPECT_EQ(sound.driver(), "dummy");
    EXPECT_FALSE(sound.mixer().synthesizerRequested()); // no tune, no soundfont
}

// Begun when heard (the sound off), SDL is not loaded until a clip plays,
// and that clip is heard from its first sample; one already waiting starts it
// at once.
TEST(SdlDevice, BegunWhenHeardItLoadsNothingTillAClipPlays) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const bool loadedBefore = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    const Clip clip = level("long", 0.3, AudioMixer::rate * 60);
    {
        SdlSound sound({}, defaultSoundfont, std::chrono::seconds(3), SdlSound::Start::later);
        sound.beginWhenHeard();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(sound.deviceOpen());
        EXPECT_EQ(sound.mixer().framesRendered(), 0u);
        if (!loadedBefore) {
            EXPECT_EQ(dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
        }
        sound.play(clip);
        ASSERT_TRUE(within(10, [&] { return sound.mixer().clipPosition() > 0; }));
        EXPECT_LE(sound.mixer().clipPosition(), sound.mixer().framesRendered());
    }
    SdlSound waiting({}, defaultSoundfont, std::chrono::seconds(3), SdlSound::Start::later);
    waiting.play(clip);
    waiting.beginWhenHeard();
    EXPECT_TRUE(within(10, [&] { return waiting.mixer().clipPosition() > 0; }));
}

// The disk driver's device stays open at rest (its file stays whole); resting
// there must leave the sound thread asleep, so the next clip gets through.
TEST(SdlDevice, ThroughTheDiskDriverAClipAfterRestIsStillHeard) {
    QTemporaryDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (dir.path() + "/disk.raw").toUtf8().constData());
    SdlSound sound({}, defaultSoundfont, std::chrono::milliseconds(50));
    ASSERT_EQ(sound.driver(), "disk");
    sound.play(level("short", 0.3, 441));
    ASSERT_TRUE(within(10, [&] { return sound.mixer().idle(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // at rest
    EXPECT_TRUE(sound.deviceOpen());
    auto played = std::async(std::launch::async,
                             [&] { sound.play(level("long", 0.3, AudioMixer::rate * 60)); });
    if (played.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // The caller is stuck behind the sound thread's lock; nothing can end cleanly.
        std::fprintf(stderr, "a clip after rest never got through the disk driver\n");
        std::_Exit(1);
    }
    EXPECT_TRUE(within(10, [&] { return sound.mixer().clipPosition() > 0; }));
}

TEST(SdlDevice, WithNoDeviceItRunsSilentAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    std::vector<std::string> log;
    {
        SdlSound sound([&](const std::string& l) { log.push_back(l); });
        EXPECT_TRUE(sound.silent());
        // Everything else behaves as before.
        sound.play(level("a", 0.3, 100));
        sound.sequencer("close rididir");
        sound.stop();
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no sound device"), std::string::npos);
}

// A sound card that does not answer: the sound library's own error lines
// stay out of the program's error output, which says it in one line.
TEST(SdlDevice, ACardThatDoesNotAnswerIsSaidInOneLineOfOurOwn) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv card("AUDIODEV", "hw:97");
    std::vector<std::string> log;
    std::fflush(stderr);
    char path[] = "/tmp/velmora-stderr-XXXXXX";
    const int out = mkstemp(path);
    ASSERT_GE(out, 0);
    const int saved = dup(2);
    dup2(out, 2);
    {
        SdlSound sound([&](const std::string& l) { log.push_back(l); });
        sound.play(level("a", 0.3, 100));
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string written(static_cast<std::size_t>(lseek(out, 0, SEEK_END)), '\0');
    ASSERT_EQ(pread(out, written.data(), written.size(), 0), static_cast<ssize_t>(written.size()));
    close(out);
    unlink(path);
    EXPECT_EQ(written, "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no sound device"), std::string::npos);
}

} // namespace
} // namespace velmora::qt
