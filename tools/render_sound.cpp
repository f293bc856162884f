// Developer tool: renders the embedded clips and the tune offline through
// the real mixer, as the audio device would hear them, into WAVE files, and
// prints their levels.
//
//   render_sound <out-folder> [tune-seconds]
//   render_sound --disk <out-folder> [tune-seconds]
// With --disk the same plays through the SDL device as the program does, on
// SDL's disk driver, in real time, into <out-folder>/disk.raw (32-bit float
// stereo at 44100 Hz).
#include "platform/qt/sdl_sound.hpp"
#include "platform/qt/services.hpp"
#include "shell/sound_bank.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using velmora::qt::AudioMixer;

namespace {

void writeWav(const std::string& path, const std::vector<float>& stereo) {
    std::vector<char> o;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&](const char* t) { o.insert(o.end(), t, t + 4); };
    const auto data = static_cast<std::uint32_t>(stereo.size() * 2);
    tag("RIFF"), put(36 + data, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(2, 2);
    put(AudioMixer::rate, 4), put(AudioMixer::rate * 4, 4), put(4, 2), put(16, 2);
    tag("data"), put(data, 4);
    for (float v : stereo)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
    std::ofstream(path, std::ios::binary).write(o.data(), static_cast<std::streamsize>(o.size()));
}

// A waveform picture: per column the min..max of the left channel in blue,
// its RMS in light blue; grey lines at -6 dBFS and full scale, one tick per second.
void waveformPng(const std::string& path, const std::vector<float>& stereo) {
    const int w = 1600, h = 300, mid = h / 2;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const std::size_t frames = stereo.size() / 2;
    p.setPen(QColor(200, 200, 200));
    for (double level : {1.0, 0.5}) {
        p.drawLine(0, mid - static_cast<int>(level * (mid - 2)), w,
                   mid - static_cast<int>(level * (mid - 2)));
        p.drawLine(0, mid + static_cast<int>(level * (mid - 2)), w,
                   mid + static_cast<int>(level * (mid - 2)));
    }
    for (std::size_t s = 0; s * AudioMixer::rate < frames; ++s) {
        const int x = static_cast<int>(static_cast<double>(s) * AudioMixer::rate * w / frames);
        p.drawLine(x, h - 8, x, h);
    }
    for (int x = 0; x < w; ++x) {
        const std::size_t a = frames * static_cast<std::size_t>(x) / w,
                          b = frames * static_cast<std::size_t>(x + 1) / w;
        float lo = 0, hi = 0;
        double sum = 0;
        for (std::size_t i = a; i < b; ++i) {
            const float v = stereo[2 * i];
            lo = std::min(lo, v), hi = std::max(hi, v), sum += double(v) * v;
        }
        const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, b - a)));
        p.setPen(QColor(40, 70, 200));
        p.drawLine(x, mid - static_cast<int>(hi * (mid - 2)), x,
                   mid - static_cast<int>(lo * (mid - 2)));
        p.setPen(QColor(140, 190, 255));
        p.drawLine(x, mid - static_cast<int>(rms * (mid - 2)), x,
                   mid + static_cast<int>(rms * (mid - 2)));
    }
    p.end();
    img.save(QString::fromStdString(path));
}

void levels(const char* what, const std::vector<float>& s) {
    double peak = 0, sum = 0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::abs(v))), sum += double(v) * v;
    const double rms = std::sqrt(sum / std::max<std::size_t>(1, s.size()));
    std::printf("%-14s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", what,
                static_cast<double>(s.size()) / 2 / AudioMixer::rate, 20 * std::log10(peak + 1e-12),
                20 * std::log10(rms + 1e-12));
}

std::vector<float> render(AudioMixer& mixer, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * AudioMixer::rate) * 2);
    mixer.render(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

} // namespace

// Plays a few clips and the tune through the device, as the program does.
int throughDevice(const std::string& out, double tuneSeconds) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (out + "/disk.raw").c_str(), 1);
    velmora::qt::FileResources resources;
    velmora::qt::SdlSound sound;
    if (sound.driver() != "disk") return 1;
    auto wait = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    for (const auto& e : velmora::bankEntries()) {
        const std::string name = e.name;
        if (name != "sndclick" && name != "sndcredit" && name != "sndreelstop" &&
            name != "sndwin22" && name != "sndbell")
            continue;
        velmora::Clip clip{name, resources.load("WAVE", e.resource)};
        sound.play(clip);
        wait(name == "sndbell" ? 3.0 : 0.8);
    }
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    resources.writeFile(velmora::tuneFilePath(folder), resources.load("MIDI", "1"));
    sound.sequencer(velmora::tuneOpenCommand(folder));
    sound.sequencer(velmora::tunePlayCommand());
    wait(tuneSeconds);
    sound.sequencer(velmora::tuneCloseCommand());
    wait(1.0);
    return 0;
}

// The out folder is made when missing; one that cannot be made is an error,
// not a run that writes nothing.
bool makeFolder(const std::string& out) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!ec) return true;
    std::fprintf(stderr, "render_sound: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return false;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool disk = argc >= 3 && std::string(argv[1]) == "--disk";
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_sound [--disk] <out-folder> [tune-seconds]\n");
        return 2;
    }
    if (!makeFolder(argv[disk ? 2 : 1])) return 1;
    if (disk) return throughDevice(argv[2], argc > 3 ? std::stod(argv[3]) : 20.0);
    const std::string out = argv[1];
    const double tuneSeconds = argc > 2 ? std::stod(argv[2]) : 20.0;
    velmora::qt::FileResources resources;

    // A few clips in a row, each cutting off nothing: a gap after each.
    AudioMixer mixer;
    std::vector<float> all;
    for (const char* name : {"sndclick", "sndcredit", "sndreelstop", "sndbridge1", "sndbridge2",
                             "sndbridge3", "sndbridge4", "sndbridge5", "sndwin1", "sndwin22",
                             "sndwin301", "sndbigwin", "sndbell", "sndjackpot"}) {
        for (const auto& e : velmora::bankEntries()) {
            if (std::string(e.name) != name) continue;
            velmora::Clip clip{name, resources.load("WAVE", e.resource)};
            const auto fmt = velmora::qt::parseWave(clip.bytes);
            const double len = fmt ? static_cast<double>(fmt->frames) / fmt->rate : 0.0;
            mixer.play(clip, false);
            auto part = render(mixer, len + 0.3);
            levels(name, part);
            all.insert(all.end(), part.begin(), part.end());
        }
    }
    writeWav(out + "/clips.wav", all);
    waveformPng(out + "/clips.png", all);
    levels("clips", all);

    // The tune, through the command strings the machine sends.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    resources.writeFile(velmora::tuneFilePath(folder), resources.load("MIDI", "1"));
    std::printf("open: %d\n", static_cast<int>(mixer.command(velmora::tuneOpenCommand(folder))));
    std::printf("play: %d\n", static_cast<int>(mixer.command(velmora::tunePlayCommand())));
    auto tune = render(mixer, tuneSeconds);
    writeWav(out + "/tune.wav", tune);
    waveformPng(out + "/tune.png", tune);
    levels("tune", tune);
    for (std::size_t s = 0; s + 1 < tune.size() / 2 / AudioMixer::rate + 1; s += 10) {
        std::vector<float> sec(tune.begin() + static_cast<long>(s * AudioMixer::rate * 2),
                               tune.begin() + static_cast<long>(std::min(
                                                  tune.size(), (s + 1) * AudioMixer::rate * 2)));
        char label[32];
        std::snprintf(label, sizeof label, "tune @%zus", s);
        levels(label, sec);
    }
    // How long the whole tune runs.
    double t = tuneSeconds;
    while (mixer.tunePlaying() && t < 400) render(mixer, 1.0), t += 1.0;
    std::printf("tune ends after about %.0f s\n", t);
    return 0;
}
