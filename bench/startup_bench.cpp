// Start-up against a bare Qt window, measured side by side under X (run it
// under Xvfb: bench/run_startup_bench.sh). A preloaded probe notes each
// picture a program sends to the X server; neither program is changed for it.
// Each run starts the programs in turn, alternating which goes first, and takes
//   - exec to the first painted window, and the peak memory (VmHWM) once the
//     program has been at rest a while, of the program and the bare window;
//   - with SPIN clicked the moment the window shows: exec to the reels moving
//     (the first picture over the first reel after the click), and the time
//     from that click to the reels moving against the same for a later SPIN;
//   - a first start (an empty home, so the hint box shows first): exec to it;
// and with --full-screen (run it on a 1920 x 1080 screen), exec to the first
// painted window of a record that asks for full screen against the bare window
// shown full screen. It prints the median and the maximum of each and of
// their ratios. A start that never paints, or a SPIN never answered, counts as
// infinitely slow and makes the run fail.
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr double never = std::numeric_limits<double>::infinity();

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}
double ms(long long ns) {
    return static_cast<double>(ns) / 1e6;
}

double statusKb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    return 0;
}

enum class Home { seenBefore, fullScreen, firstStart };

// A fresh home. Seen before: the settings say the program has been started
// before (no hint box) and hold credit, as a player's would; full screen:
// the same, asking for the full-screen presentation; first start: empty.
void writeHome(const fs::path& home, Home kind) {
    fs::remove_all(home);
    fs::create_directories(home / ".config/velmora");
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    if (kind == Home::firstStart) return;
    std::ofstream(home / ".config/velmora/velmora.ini")
        << "[notice]\nfirststart=-1\n\n[player1]\nbank=5000\ncurrentplayer=Bench\n"
        << (kind == Home::fullScreen ? "sizescreen=800\n" : "");
}

// A picture sent to the X server, as the probe notes it.
struct Put {
    long long ns = 0;
    unsigned long drawable = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// A program started with the probe, ended (SIGTERM) when this goes.
class Child {
  public:
    Child(const std::string& exe, const std::vector<std::string>& args, const std::string& probe,
          const fs::path& home) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string s = *e;
            if (s.rfind("QT_QPA_PLATFORM=", 0) == 0 || s.rfind("HOME=", 0) == 0 ||
                s.rfind("XDG_", 0) == 0 || s.rfind("LD_PRELOAD=", 0) == 0)
                continue;
            env.push_back(s);
        }
        env.push_back("LD_PRELOAD=" + probe);
        env.push_back("VELMORA_PROBE_FD=" + std::to_string(fds[1]));
        env.push_back("HOME=" + home.string());
        env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> argStore{exe};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : argStore) argv.push_back(s.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        t0 = nowNs();
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid = 0;
            return;
        }
        fd_ = fds[0];
    }
    ~Child() {
        if (fd_ >= 0) close(fd_);
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next picture sent, waiting until `deadline` at most.
    std::optional<Put> next(long long deadline) {
        for (;;) {
            if (const auto nl = buf_.find('\n'); nl != std::string::npos) {
                Put p;
                std::sscanf(buf_.c_str(), "%lld %lu %d %d %d %d", &p.ns, &p.drawable, &p.x, &p.y,
                            &p.w, &p.h);
                buf_.erase(0, nl + 1);
                return p;
            }
            const long long left = deadline - nowNs();
            if (fd_ < 0 || left <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left / 1'000'000 + 1)) != 1) continue;
            char chunk[4096];
            const auto n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buf_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::optional<Put> firstPaint(double seconds = 20) {
        return next(nowNs() + static_cast<long long>(seconds * 1e9));
    }

    pid_t pid = 0;
    long long t0 = 0;

  private:
    int fd_ = -1;
    std::string buf_;
};

// Where the machine's designed picture stands in a window: at its own size
// from the corner, or scaled and centred in full screen.
struct Placement {
    double scale = 1, x = 0, y = 0;
    // The designed rectangle (x, y, w, h) meets the picture (px, py, pw, ph).
    bool meets(double dx, double dy, double dw, double dh, const Put& p) const {
        const double l = x + dx * scale, t = y + dy * scale;
        return p.x < l + dw * scale && l < p.x + p.w && p.y < t + dh * scale && t < p.y + p.h;
    }
};

// A picture of the reels: over the middle cell of the first reel (inset from
// its edges, in designed pixels) and no taller than the reels, so that a
// repaint of most of the window (the pointer's first move over it) is not
// taken for them.
bool overFirstReel(const Placement& at, const Put& p) {
    return at.meets(80, 190, 100, 100, p) && p.h <= 400 * at.scale;
}
constexpr double spinX = 440, spinY = 545; // the SPIN plate

// Clicks through the XTest extension (libXtst, opened at start).
class Pointer {
  public:
    Pointer() {
        display_ = XOpenDisplay(nullptr);
        void* lib = dlopen("libXtst.so.6", RTLD_LAZY);
        if (!lib) return;
        motion_ = reinterpret_cast<Motion>(dlsym(lib, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<Button>(dlsym(lib, "XTestFakeButtonEvent"));
    }
    ~Pointer() {
        if (display_) XCloseDisplay(display_);
    }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
    bool ready() const { return display_ && motion_ && button_; }

    Placement placement(unsigned long window) const {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, window, &a);
        Placement at;
        if (a.width > 810) {
            at.scale = std::min(a.width / 800.0, a.height / 600.0);
            at.x = (a.width - 800 * at.scale) / 2;
            at.y = (a.height - 600 * at.scale) / 2;
        }
        return at;
    }

    // Clicks the designed point (x, y) of the picture in `window`; the time
    // the press is sent.
    long long click(unsigned long window, const Placement& at, double x, double y) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &rx, &ry,
                              &child);
        motion_(display_, DefaultScreen(display_), rx + static_cast<int>(at.x + x * at.scale),
                ry + static_cast<int>(at.y + y * at.scale), 0);
        XSync(display_, False);
        const long long sent = nowNs();
        button_(display_, 1, True, 0);
        button_(display_, 1, False, 0);
        XSync(display_, False);
        return sent;
    }

  private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned, int, unsigned long);
    Display* display_ = nullptr;
    Motion motion_ = nullptr;
    Button button_ = nullptr;
};

// Exec to the first painted window, and the peak memory after `rest`.
struct Start {
    double ms = never;
    double peakMb = 0;
};
Start startOnce(const std::string& exe, const std::vector<std::string>& args,
                const std::string& probe, const fs::path& home, double rest) {
    Child c(exe, args, probe, home);
    Start s;
    if (const auto first = c.firstPaint()) {
        s.ms = ms(first->ns - c.t0);
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        s.peakMb = statusKb(c.pid, "VmHWM") / 1024.0;
    }
    return s;
}

// SPIN clicked the moment the window shows, then again once the reels rest.
struct Spins {
    double firstPaintMs = never;
    double reelsMovingMs = never; // exec to the reels moving
    double firstAnswerMs = never; // click to the reels moving
    double laterAnswerMs = never;
};

// From `click` to the first picture over the first reel, within `seconds`.
double answer(Child& c, const Placement& at, long long click, double seconds = 10) {
    const long long until = click + static_cast<long long>(seconds * 1e9);
    while (const auto p = c.next(until))
        if (p->ns >= click && overFirstReel(at, *p)) return ms(p->ns - click);
    return never;
}

// Whether nothing is painted over the first reel for a second, within `seconds`.
bool comesToRest(Child& c, const Placement& at, double seconds) {
    const long long giveUp = nowNs() + static_cast<long long>(seconds * 1e9);
    long long lastOver = nowNs();
    while (nowNs() < giveUp) {
        if (nowNs() - lastOver >= 1'000'000'000LL) return true;
        if (const auto p = c.next(std::min(lastOver + 1'000'000'000LL, giveUp));
            p && overFirstReel(at, *p))
            lastOver = p->ns;
    }
    return false;
}

Spins spinsOnce(const std::string& exe, const std::string& probe, const fs::path& home,
                Pointer& pointer) {
    Child c(exe, {}, probe, home);
    Spins s;
    const auto first = c.firstPaint();
    if (!first) return s;
    s.firstPaintMs = ms(first->ns - c.t0);
    const Placement at = pointer.placement(first->drawable);
    auto spin = [&] { return pointer.click(first->drawable, at, spinX, spinY); };
    const long long click = spin();
    s.firstAnswerMs = answer(c, at, click);
    if (s.firstAnswerMs == never) return s;
    s.reelsMovingMs = ms(click - c.t0) + s.firstAnswerMs;
    // A later SPIN, from rest: a won game flashes its cells until the next
    // game, so SPIN is pressed again until a game leaves the reels still; a
    // press the machine does not take for a game (a win still being counted
    // up) is made again.
    for (int game = 0; game < 10; ++game) {
        const bool rest = comesToRest(c, at, 10);
        for (int press = 0; press < 5; ++press) {
            const double a = answer(c, at, spin(), 3);
            if (a == never) continue;
            if (rest) s.laterAnswerMs = a;
            break;
        }
        if (rest) break;
    }
    return s;
}

// A figure's samples, with their median and maximum.
struct Figure {
    const char* name;
    const char* unit;
    std::vector<double> v;
};
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
void print(const std::vector<Figure>& figures) {
    std::printf("\n%-52s %10s %10s\n", "", "median", "max");
    for (const Figure& f : figures)
        std::printf("%-52s %10.2f %10.2f\n", (std::string(f.name) + " " + f.unit).c_str(),
                    median(f.v), maximum(f.v));
}
double ratio(double a, double b) {
    return a == never || b == never ? never : a / b;
}

// An aim on a figure's median; false when it is missed.
bool aim(const Figure& f, double limit) {
    const double m = median(f.v);
    std::printf("aim: %s <= %.1f: %s (%.2f)\n", f.name, limit, m <= limit ? "met" : "MISSED", m);
    return m <= limit;
}

} // namespace

int main(int argc, char** argv) {
    const bool fullScreen = argc > 1 && std::strcmp(argv[1], "--full-screen") == 0;
    if (fullScreen) --argc, ++argv;
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s [--full-screen] PROGRAM BARE_WINDOW PROBE.so [runs] "
                     "[rest-seconds]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = argv[1], bare = argv[2];
    const std::string probe = fs::absolute(argv[3]).string();
    const int runs = argc > 4 ? std::atoi(argv[4]) : 15;
    const double rest = argc > 5 ? std::atof(argv[5]) : 2.0;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    Pointer pointer;
    if (!fullScreen && !pointer.ready()) {
        std::fprintf(stderr, "no XTest (libXtst.so.6) to click with\n");
        return 2;
    }
    const auto home = fs::temp_directory_path() / ("velmora-startup-" + std::to_string(getpid()));
    int failures = 0;
    auto failed = [&](int run, const char* what) {
        std::printf("run %2d: FAILED: %s\n", run, what);
        ++failures;
    };

    if (fullScreen) {
        Figure prog{"full-screen start-up, program", "(ms)", {}};
        Figure bareMs{"full-screen start-up, bare window", "(ms)", {}};
        Figure r{"full-screen start-up ratio", "", {}};
        for (int run = 1; run <= runs; ++run) {
            Start a, b;
            auto doBare = [&] {
                writeHome(home, Home::fullScreen);
                b = startOnce(bare, {"--full-screen"}, probe, home, 0);
            };
            auto doProgram = [&] {
                writeHome(home, Home::fullScreen);
                a = startOnce(program, {}, probe, home, 0);
            };
            if (run % 2)
                doBare(), doProgram();
            else
                doProgram(), doBare();
            if (a.ms == never) failed(run, "the program never painted");
            if (b.ms == never) failed(run, "the bare window never painted");
            prog.v.push_back(a.ms), bareMs.v.push_back(b.ms), r.v.push_back(ratio(a.ms, b.ms));
            std::printf("run %2d: full screen: program %7.1f ms   bare %7.1f ms\n", run, a.ms,
                        b.ms);
        }
        fs::remove_all(home);
        print({prog, bareMs, r});
        aim(r, 2.0);
    } else {
        Figure progMs{"start-up, program", "(ms)", {}}, bareMs{"start-up, bare window", "(ms)", {}},
            ratioMs{"start-up ratio", "", {}};
        Figure progMb{"peak memory at rest, program", "(MB)", {}},
            bareMb{"peak memory at rest, bare", "(MB)", {}}, ratioMb{"peak memory ratio", "", {}};
        Figure moving{"exec to reels moving, SPIN at first paint", "(ms)", {}},
            movingOwn{"reels moving / own first paint", "", {}},
            movingBare{"reels moving / bare window's first paint", "", {}};
        Figure firstAns{"first SPIN answered", "(ms)", {}},
            laterAns{"later SPIN answered", "(ms)", {}},
            ansRatio{"first SPIN / later SPIN", "", {}};
        Figure hint{"first start, hint box", "(ms)", {}},
            hintRatio{"first start / bare window", "", {}};
        for (int run = 1; run <= runs; ++run) {
            Start a, b, h;
            Spins sp;
            auto doBare = [&] {
                writeHome(home, Home::seenBefore);
                b = startOnce(bare, {}, probe, home, rest);
            };
            auto doProgram = [&] {
                writeHome(home, Home::seenBefore);
                a = startOnce(program, {}, probe, home, rest);
                writeHome(home, Home::seenBefore);
                sp = spinsOnce(program, probe, home, pointer);
                writeHome(home, Home::firstStart);
                h = startOnce(program, {}, probe, home, 0);
            };
            // Alternate the order so that neither program always runs on a warm cache.
            if (run % 2)
                doBare(), doProgram();
            else
                doProgram(), doBare();
            if (b.ms == never) failed(run, "the bare window never painted");
            if (a.ms == never || sp.firstPaintMs == never || h.ms == never)
                failed(run, "the program never painted");
            else if (sp.firstAnswerMs == never || sp.laterAnswerMs == never)
                failed(run, "a SPIN was never answered");
            progMs.v.push_back(a.ms), bareMs.v.push_back(b.ms),
                ratioMs.v.push_back(ratio(a.ms, b.ms));
            progMb.v.push_back(a.peakMb), bareMb.v.push_back(b.peakMb);
            ratioMb.v.push_back(b.peakMb > 0 ? a.peakMb / b.peakMb : never);
            moving.v.push_back(sp.reelsMovingMs);
            movingOwn.v.push_back(ratio(sp.reelsMovingMs, sp.firstPaintMs));
            movingBare.v.push_back(ratio(sp.reelsMovingMs, b.ms));
            firstAns.v.push_back(sp.firstAnswerMs), laterAns.v.push_back(sp.laterAnswerMs);
            ansRatio.v.push_back(ratio(sp.firstAnswerMs, sp.laterAnswerMs));
            hint.v.push_back(h.ms), hintRatio.v.push_back(ratio(h.ms, b.ms));
            std::printf(
                "run %2d: program %7.1f ms %6.1f MB   bare %7.1f ms %6.1f MB   reels moving "
                "%7.1f ms (first paint %6.1f)   SPIN first %6.1f later %6.1f ms   hint box "
                "%7.1f ms\n",
                run, a.ms, a.peakMb, b.ms, b.peakMb, sp.reelsMovingMs, sp.firstPaintMs,
                sp.firstAnswerMs, sp.laterAnswerMs, h.ms);
        }
        fs::remove_all(home);
        print({progMs, bareMs, ratioMs, progMb, bareMb, ratioMb, moving, movingOwn, movingBare,
               firstAns, laterAns, ansRatio, hint, hintRatio});
        aim(ratioMs, 1.5);
        aim(movingOwn, 1.5);
        aim(ansRatio, 2.0);
    }
    if (failures > 0) {
        std::printf("FAILED: %d start%s never painted or never answered a SPIN\n", failures,
                    failures == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
