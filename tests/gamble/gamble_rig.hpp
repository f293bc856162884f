// A machine just after a won game, with the gamble button offered.
#pragma once

#include "platform/fake/rig.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora::test {

inline void nameClips(SoundBank& b) {
#define VELMORA_NAME(clip) b.clip.name = #clip;
    VELMORA_NAME(sndcredit)
    VELMORA_NAME(sndnomoney)
    VELMORA_NAME(sndreelstop)
    VELMORA_NAME(sndwin1)
    VELMORA_NAME(sndlose)
    VELMORA_NAME(sndbridge1)
    VELMORA_NAME(sndbridge2)
    VELMORA_NAME(sndbridge3)
    VELMORA_NAME(sndbridge4)
    VELMORA_NAME(sndbridge5)
    VELMORA_NAME(sndwin11)
    VELMORA_NAME(sndwin31)
    VELMORA_NAME(sndwin41)
    VELMORA_NAME(sndwin22)
    VELMORA_NAME(sndwin101)
    VELMORA_NAME(sndwin121)
    VELMORA_NAME(sndwin151)
    VELMORA_NAME(sndfreespins)
    VELMORA_NAME(sndwin301)
    VELMORA_NAME(sndwin601)
    VELMORA_NAME(sndbigwin)
    VELMORA_NAME(sndjackpot)
    VELMORA_NAME(sndwin751)
    VELMORA_NAME(sndclick)
    VELMORA_NAME(snd130)
    VELMORA_NAME(sndbell)
#undef VELMORA_NAME
}

// Sits between the face and the machine so a test can act at the pending-
// events points of a running procedure: `onTick` runs at every tick of the
// timer "probe" before the machine sees it.
class Probe : public EventSink {
  public:
    Probe(fake::Rig& rig) : rig_(rig) {
        rig.face.setEventSink(this);
        rig.face.defineTimer("probe", 10);
    }
    ~Probe() override { rig_.face.setEventSink(&rig_.m); }
    void start() { rig_.face.setTimerEnabled("probe", true); }
    void onEvent(Event& e) override {
        if (e.kind == EventKind::Timer && e.name == "probe") {
            ++ticks;
            if (onTick) onTick();
        }
        rig_.m.onEvent(e);
    }
    std::function<void()> onTick;
    int ticks = 0;

  private:
    fake::Rig& rig_;
};

class GambleTest : public testing::Test {
  protected:
    fake::Rig rig;
    Velmora& m = rig.m;
    Module& g = rig.g;
    fake::FakeFace& face = rig.face;

    GambleTest() {
        g.soundonoff = kTrue;
        nameClips(m.bank);
        face.setEnabled("btndouble", true); // offered by the won game
        rig.journal.clear();
    }

    // The player's click on GAMBLE: its mouse-up comes before the click.
    void open(i32 spinwin, i32 bank, i32 fsgamble = 0) {
        m.spinwin = spinwin;
        g.bank = bank;
        m.fsgamble = fsgamble;
        face.mouseUp("btndouble");
        face.click("btndouble");
    }
    // A card bet whose card shows `suit`.
    void bet(Ctl button, int suit) {
        rig.random.push(suit);
        face.click(button);
    }
    std::vector<std::string> sounds() const { return rig.sound.calls(); }
    std::string caption(Ctl c) const { return face.caption(c); }
    bool shown(Ctl c) const { return face.visible(c); }
    bool enabled(Ctl c) const { return face.enabled(c); }
};

// RED, BLACK, TAKE WIN and the four suits.
inline std::vector<Ctl> betButtons() {
    return {"betred",          "betblack",        "cancelbet",      Ctl{"suitbet", 1},
            Ctl{"suitbet", 2}, Ctl{"suitbet", 3}, Ctl{"suitbet", 4}};
}
// The tray buttons a closed gamble gives back.
inline std::vector<Ctl> trayButtons() {
    return {"autoplayon", "btncredit", "btnlines", "btnspin", "btnbet"};
}

} // namespace velmora::test
