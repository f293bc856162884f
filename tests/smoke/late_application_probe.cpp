// Preloaded into the real program by a smoke test: the thread that makes the
// QApplication is held 400 ms before the object is made, as a slow or busy
// machine or a debugger may hold it. A thread started earlier that touched Qt
// would get there first and become Qt's main thread. The program itself is
// unchanged; the real constructor runs after the wait.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
constexpr char kConstructor[] = "_ZN12QApplicationC1ERiPPci"; // QApplication(int&, char**, int)
using Constructor = void (*)(void*, int*, char**, int);
} // namespace

// Takes the place of QApplication's constructor for the program that calls it.
extern "C" void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags) {
    static const auto real = reinterpret_cast<Constructor>(dlsym(RTLD_NEXT, kConstructor));
    if (!real) {
        std::fprintf(stderr, "late application probe: no QApplication constructor\n");
        std::_Exit(70);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::fprintf(stderr, "late application probe: QApplication made 400 ms late\n");
    real(self, argc, argv, flags);
}
