// The long run of the interleaving explorer:
//   interleaving_explorer [--stride N] [--random N] [--seed S] [--threads T] [--only NAME]
//                         [--keep N]
// Every single input at every N-th pending-events point of each phase, and N
// random sequences of up to three inputs per phase.
#include "explorer/explorer.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    velmora::explorer::Plan plan;
    plan.randomRuns = 2'000;
    plan.threads = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        const std::string val = argv[i + 1];
        if (opt == "--stride")
            plan.stride = std::stoi(val);
        else if (opt == "--random")
            plan.randomRuns = std::stoi(val);
        else if (opt == "--seed")
            plan.seed = std::stoull(val);
        else if (opt == "--threads")
            plan.threads = std::stoi(val);
        else if (opt == "--only")
            plan.only = val;
        else if (opt == "--keep")
            plan.keepFailures = std::stoul(val);
        else {
            std::cerr << "unknown option " << opt << "\n";
            return 2;
        }
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto report = velmora::explorer::explore(plan);
    const auto secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << report.runs << " interleavings, " << report.failedRuns << " failed, " << secs
              << " s\n";
    for (const auto& f : report.failures) std::cout << f << "\n";
    return report.failedRuns == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
