// The machine on fake services, ready for a test to drive.
#pragma once

#include "platform/fake/fake_face.hpp"
#include "platform/fake/fake_services.hpp"
#include "shell/velmora.hpp"

namespace velmora::fake {

// Applies the designed start state of every control and timer to a fake face.
void applyDesignedLayout(FakeFace& face);
// Applies the designed start state of a secondary window and its controls.
void applyWindowLayout(FakeFace& face, std::string_view window);

// The machine on fake services; its draws come from a `RandomT`.
template <typename RandomT> struct RigWith {
    Journal journal;
    FakeFace face{&journal};
    RecordingSound sound{&journal};
    RandomT random;
    MemoryStore store;
    FakeDisplay display;
    FakeShell shell;
    MemoryResources resources;
    Module g;
    Velmora m{Services{face, sound, random, store, display, shell, resources}, g};

    RigWith() { applyDesignedLayout(face); }
};

using Rig = RigWith<ScriptedRandom>;

} // namespace velmora::fake
