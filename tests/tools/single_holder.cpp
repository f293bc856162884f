// Claims the one-copy lock of a folder as the program does at start and
// prints what it found: "ours", "forwarded", "busy" or "unguarded". The
// owner then stays until killed and prints "raised" for every later start
// that asks it to come forward.
#include "platform/qt/single_instance.hpp"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <future>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    using velmora::qt::SingleInstance;
    SingleInstance single(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const auto patience = std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 2000);
    // On a thread of its own, as the program claims it while it starts.
    const SingleInstance::Claim claim =
        std::async(std::launch::async, [&] { return single.claim(patience); }).get();
    switch (claim) {
    case SingleInstance::Claim::Ours:
        std::puts("ours");
        break;
    case SingleInstance::Claim::Forwarded:
        std::puts("forwarded");
        break;
    case SingleInstance::Claim::Busy:
        std::puts("busy");
        break;
    case SingleInstance::Claim::Unguarded:
        std::puts("unguarded");
        break;
    }
    std::fflush(stdout);
    if (claim != SingleInstance::Claim::Ours) return 0;
    QObject::connect(&single, &SingleInstance::raiseRequested, [] {
        std::puts("raised");
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}
