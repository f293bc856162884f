// Preloaded into a program by the start-up benchmark: the first picture that
// the program hands to the X server (Qt's backing store flushing its first
// painted frame) writes the monotonic clock, in nanoseconds, to the file
// descriptor named by VELMORA_PROBE_FD. The program itself is unchanged;
// every call goes on to libxcb as before.
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> reported{false};

void report() {
    if (reported.exchange(true)) return;
    const char* fd = std::getenv("VELMORA_PROBE_FD");
    if (!fd) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n",
                                static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec);
    [[maybe_unused]] const auto w = ::write(std::atoi(fd), line, static_cast<size_t>(n));
}

// The library's own function. Qt loads libxcb-shm with its platform plugin,
// out of reach of RTLD_NEXT, so it is looked up in the loaded library itself.
template <typename F> F real(const char* library, const char* name) {
    if (void* f = dlsym(RTLD_NEXT, name)) return reinterpret_cast<F>(f);
    void* lib = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen(library, RTLD_LAZY);
    return reinterpret_cast<F>(lib ? dlsym(lib, name) : nullptr);
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t totalWidth, uint16_t totalHeight, uint16_t srcX,
                                    uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight,
                                    int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format,
                                    uint8_t sendEvent, uint32_t shmseg, uint32_t offset) {
    report();
    using Fn = decltype(&xcb_shm_put_image);
    static const Fn next = real<Fn>("libxcb-shm.so.0", "xcb_shm_put_image");
    return next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dstX,
                                int16_t dstY, uint8_t leftPad, uint8_t depth, uint32_t dataLen,
                                const uint8_t* data) {
    report();
    using Fn = decltype(&xcb_put_image);
    static const Fn next = real<Fn>("libxcb.so.1", "xcb_put_image");
    return next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLen, data);
}

} // extern "C"
