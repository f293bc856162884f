// SDL2 and FluidSynth, loaded when first needed rather than at exec: the
// window does not wait for the dynamic linker to map them and the dozens of
// libraries they pull in. The sound code calls them through these tables.
#pragma once

#include <SDL.h>
#include <fluidsynth.h>

#include <string>

namespace velmora::qt {

#define VELMORA_SDL_FUNCTIONS(X)                                                                   \
    X(SDL_SetHint)                                                                                 \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_GetError)                                                                                \
    X(SDL_setenv)                                                                                  \
    X(SDL_OpenAudioDevice)                                                                         \
    X(SDL_CloseAudioDevice)                                                                        \
    X(SDL_PauseAudioDevice)                                                                        \
    X(SDL_GetCurrentAudioDriver)

#define VELMORA_FLUID_FUNCTIONS(X)                                                                 \
    X(fluid_set_log_function)                                                                      \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_write_float)                                                                     \
    X(fluid_synth_get_active_voice_count)                                                          \
    X(fluid_synth_all_notes_off)                                                                   \
    X(new_fluid_player)                                                                            \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add_mem)                                                                        \
    X(fluid_player_play)                                                                           \
    X(fluid_player_stop)                                                                           \
    X(fluid_player_get_status)                                                                     \
    X(fluid_player_get_current_tick)                                                               \
    X(fluid_player_get_total_ticks)

#define VELMORA_DECLARE_FUNCTION(f) decltype(&::f) f = nullptr;

struct SdlLibrary {
    VELMORA_SDL_FUNCTIONS(VELMORA_DECLARE_FUNCTION)
};
struct FluidLibrary {
    VELMORA_FLUID_FUNCTIONS(VELMORA_DECLARE_FUNCTION)
};

#undef VELMORA_DECLARE_FUNCTION

// ALSA writes its own lines to the error output when no sound card answers;
// the program says so itself, in one line. Keeps ALSA's library loaded with
// a handler that writes nothing; does nothing where ALSA is not installed.
void quietAlsa();

// Loaded once per run, on the first call from any thread; null when the
// library or one of its functions is missing, `why` then saying which.
const SdlLibrary* sdlLibrary(std::string* why = nullptr);
const FluidLibrary* fluidLibrary(std::string* why = nullptr);

} // namespace velmora::qt
