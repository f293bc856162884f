// Start-up against a bare Qt window, measured side by side under X (run it
// under Xvfb: bench/run_startup_bench.sh). Each run starts both programs in
// turn, alternating which goes first, and takes
//   - the time from exec to the first picture the program sends to the X
//     server (its first painted window), through a preloaded probe;
//   - the peak memory (VmHWM) once the program has been at rest a while.
// It prints the median and the maximum of each, and of their ratio per run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double startMs = 0;
    double peakMb = 0;
};

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

double statusKb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    return 0;
}

// A fresh home whose settings say the program has been started before (no
// hint box) and hold credit, as a player's would.
void writeHome(const std::filesystem::path& home) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / ".config/velmora");
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    std::ofstream(home / ".config/velmora/velmora.ini")
        << "[notice]\nfirststart=-1\n\n[player1]\nbank=5000\ncurrentplayer=Bench\n";
}

std::optional<Sample> runOnce(const std::string& exe, const std::string& probe,
                              const std::filesystem::path& home, double restSeconds) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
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
    std::string arg0 = exe;
    char* argv[] = {arg0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long t0 = nowNs();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::optional<Sample> out;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 20'000) == 1) {
        char buf[64] = {};
        const auto n = read(fds[0], buf, sizeof buf - 1);
        if (n > 0) {
            Sample s;
            s.startMs = static_cast<double>(std::atoll(buf) - t0) / 1e6;
            std::this_thread::sleep_for(std::chrono::duration<double>(restSeconds));
            s.peakMb = statusKb(pid, "VmHWM") / 1024.0;
            out = s;
        }
    }
    close(fds[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_WINDOW PROBE.so [runs] [rest-seconds]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = argv[1], bare = argv[2];
    const std::string probe = std::filesystem::absolute(argv[3]).string();
    const int runs = argc > 4 ? std::atoi(argv[4]) : 15;
    const double rest = argc > 5 ? std::atof(argv[5]) : 2.0;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    const auto home =
        std::filesystem::temp_directory_path() / ("velmora-startup-" + std::to_string(getpid()));
    std::vector<double> progMs, bareMs, progMb, bareMb, ratioMs, ratioMb;
    for (int r = 0; r < runs; ++r) {
        std::optional<Sample> a, b;
        writeHome(home);
        // Alternate the order so that neither program always runs on a warm cache.
        if (r % 2 == 0) {
            b = runOnce(bare, probe, home, rest);
            a = runOnce(program, probe, home, rest);
        } else {
            a = runOnce(program, probe, home, rest);
            writeHome(home);
            b = runOnce(bare, probe, home, rest);
        }
        if (!a || !b) {
            std::fprintf(stderr, "run %d: a program did not paint\n", r + 1);
            continue;
        }
        progMs.push_back(a->startMs), bareMs.push_back(b->startMs);
        progMb.push_back(a->peakMb), bareMb.push_back(b->peakMb);
        ratioMs.push_back(a->startMs / b->startMs), ratioMb.push_back(a->peakMb / b->peakMb);
        std::printf("run %2d: program %7.1f ms %6.1f MB   bare %7.1f ms %6.1f MB\n", r + 1,
                    a->startMs, a->peakMb, b->startMs, b->peakMb);
    }
    std::filesystem::remove_all(home);
    if (progMs.empty()) return 1;
    std::printf("\n%-34s %10s %10s\n", "", "median", "max");
    std::printf("%-34s %10.1f %10.1f\n", "start-up, program (ms)", median(progMs), maximum(progMs));
    std::printf("%-34s %10.1f %10.1f\n", "start-up, bare window (ms)", median(bareMs),
                maximum(bareMs));
    std::printf("%-34s %10.2f %10.2f\n", "start-up ratio", median(ratioMs), maximum(ratioMs));
    std::printf("%-34s %10.1f %10.1f\n", "peak memory at rest, program (MB)", median(progMb),
                maximum(progMb));
    std::printf("%-34s %10.1f %10.1f\n", "peak memory at rest, bare (MB)", median(bareMb),
                maximum(bareMb));
    std::printf("%-34s %10.2f %10.2f\n", "peak memory ratio", median(ratioMb), maximum(ratioMb));
    return 0;
}
