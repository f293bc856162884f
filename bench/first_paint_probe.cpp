// Preloaded into a program by the start-up benchmark: every picture that the
// program hands to the X server (Qt's backing store flushing a painted frame)
// writes a line to the file descriptor named by VELMORA_PROBE_FD:
//   <monotonic clock, ns> <drawable> <x> <y> <width> <height>
// the first of them being the window's first paint. The program itself is
// unchanged; every call goes on to libxcb as before, and a reader that falls
// behind loses lines rather than holding the program up.
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int probeFd() {
    static const int fd = [] {
        const char* name = std::getenv("VELMORA_PROBE_FD");
        if (!name) return -1;
        const int f = std::atoi(name);
        fcntl(f, F_SETFL, fcntl(f, F_GETFL) | O_NONBLOCK);
        return f;
    }();
    return fd;
}

void report(xcb_drawable_t drawable, int x, int y, int w, int h) {
    const int fd = probeFd();
    if (fd < 0) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%lld %u %d %d %d %d\n",
                                static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec,
                                drawable, x, y, w, h);
    [[maybe_unused]] const auto written = ::write(fd, line, static_cast<size_t>(n));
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
    report(drawable, dstX, dstY, srcWidth, srcHeight);
    using Fn = decltype(&xcb_shm_put_image);
    static const Fn next = real<Fn>("libxcb-shm.so.0", "xcb_shm_put_image");
    return next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dstX,
                                int16_t dstY, uint8_t leftPad, uint8_t depth, uint32_t dataLen,
                                const uint8_t* data) {
    report(drawable, dstX, dstY, width, height);
    using Fn = decltype(&xcb_put_image);
    static const Fn next = real<Fn>("libxcb.so.1", "xcb_put_image");
    return next(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLen, data);
}

} // extern "C"
