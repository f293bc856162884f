/*
 * Opens SDL2 and FluidSynth with dlopen on the first request and fills each function table by
 * looking up every listed name with dlsym. A std::call_once per library makes concurrent first
 * callers wait for a single load. A library that opens but lacks any function leaves its table
 * unused: the getter returns null, with the first failure's text. quietAlsa likewise opens ALSA
 * once and installs a handler that discards its messages.
 */
#include "platform/qt/sound_libraries.hpp"

#include <dlfcn.h>

#include <mutex>

#ifndef VELMORA_SDL_LIBRARY
// A build may name other files; otherwise the usual runtime sonames are used.
#define VELMORA_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif
#ifndef VELMORA_FLUIDSYNTH_LIBRARY
#define VELMORA_FLUIDSYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace velmora::qt {

namespace {

template <class Table> struct Loaded {
    std::once_flag once;
    Table table;
    bool ok = false;
    std::string why;
};

// Kept loaded for the rest of the run: its threads and callbacks may outlive
// any one user.
void* openLibrary(const char* name, std::string& why) {
    void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = dlerror();
        why = e ? e : std::string("cannot load ") + name;
    }
    return lib;
}

// Every name is still looked up after a failure, but `why` keeps only the first reason, so the
// report names the earliest missing function.
template <class F> bool bind(void* lib, const char* name, F& f, std::string& why) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    if (!f && why.empty()) why = std::string("missing ") + name;
    return f != nullptr;
}

} // namespace

// The call comes before `&& ok`, so a failed bind does not short-circuit the binds after it.
#define VELMORA_BIND(f) ok = bind(lib, #f, t.f, s.why) && ok;

const SdlLibrary* sdlLibrary(std::string* why) {
    static Loaded<SdlLibrary> s;
    std::call_once(s.once, [] {
        void* lib = openLibrary(VELMORA_SDL_LIBRARY, s.why);
        if (!lib) return;
        SdlLibrary& t = s.table;
        bool ok = true;
        VELMORA_SDL_FUNCTIONS(VELMORA_BIND)
        s.ok = ok;
    });
    // The lambda runs once even when loading fails, so later calls do not retry and report the
    // same reason.
    if (!s.ok && why) *why = s.why;
    return s.ok ? &s.table : nullptr;
}

const FluidLibrary* fluidLibrary(std::string* why) {
    static Loaded<FluidLibrary> s;
    std::call_once(s.once, [] {
        void* lib = openLibrary(VELMORA_FLUIDSYNTH_LIBRARY, s.why);
        if (!lib) return;
        FluidLibrary& t = s.table;
        bool ok = true;
        VELMORA_FLUID_FUNCTIONS(VELMORA_BIND)
        s.ok = ok;
    });
    if (!s.ok && why) *why = s.why;
    return s.ok ? &s.table : nullptr;
}

#undef VELMORA_BIND

namespace {
void writeNothing(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void quietAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        // The handle is never closed, so the handler stays installed for the rest of the run.
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set) set(writeNothing);
    });
}

} // namespace velmora::qt
