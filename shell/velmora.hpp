// The main window `velmora` as the machine sees it: its game state, the sound
// bank and the services it reaches the world through.
#pragma once

#include "common/state.hpp"
#include "platform/display.hpp"
#include "platform/face.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/sound.hpp"
#include "shell/dispatch.hpp"

#include <functional>
#include <string>

namespace velmora {

struct Services {
    Face& face;
    Sound& sound;
    Random& random;
    SettingsStore& store;
    Display& display;
    Shell& shell;
    Resources& resources;
};

// The 26 clips of the sound bank, loaded once at start-up.
struct SoundBank {
    Clip sndcredit, sndnomoney, sndreelstop, sndwin1, sndlose, sndbridge1, sndbridge2, sndbridge3,
        sndbridge4, sndbridge5, sndwin11, sndwin31, sndwin41, sndwin22, sndwin101, sndwin121,
        sndwin151, sndfreespins, sndwin301, sndwin601, sndbigwin, sndjackpot, sndwin751, sndclick,
        snd130, sndbell;
};

class Velmora : public GameState, public EventSink {
  public:
    Velmora(Services services, Module& module);
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    Face& face;
    Sound& sound;
    Random& random;
    SettingsStore& store;
    Display& display;
    Shell& shell;
    Resources& resources;
    Module& g; // module-wide values

    SoundBank bank;

    // Kept by btnbet_MouseDown and btnlines_MouseDown between presses.
    i16 betindex = 0;
    i16 waysindex = 0;
    // The player has been told that the settings store keeps nothing.
    bool toldNothingKept = false;

    // Where the machine notes what each input from outside did and when each
    // game starts and ends, so that a check of the real window can tell what
    // happened in which game; unset, nothing is noted.
    std::function<void(const std::string&)> inputLog;
    void note(const std::string& line) const {
        if (inputLog) inputLog(line);
    }
    // Games started since the program started; the notes name games by it.
    int gamesStarted = 0;

    // Plays a clip only while the sound switch is on.
    void playClip(const Clip& clip);
    void playClipLooped(const Clip& clip);

    // Delivers an event to its procedure, or holds it while one runs.
    void onEvent(Event& e) override;
    void onPendingPoint() override;
    // True while an event procedure runs.
    bool busy() const { return gate_.busy(); }

  private:
    EventGate gate_;
};

} // namespace velmora
