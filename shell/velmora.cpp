/*
 * Velmora takes its service references and module state at construction and registers itself as
 * the face's event sink. Every window event then passes through the event gate.
 */
#include "shell/velmora.hpp"

#include "shell/dispatch.hpp"

namespace velmora {

Velmora::Velmora(Services s, Module& module)
    : face(s.face), sound(s.sound), random(s.random), store(s.store), display(s.display),
      shell(s.shell), resources(s.resources), g(module) {
    face.setEventSink(this);
}

void Velmora::playClip(const Clip& clip) {
    // A clip is played only when the sound switch is on.
    if (isOn(g.soundonoff)) sound.play(clip);
}

void Velmora::playClipLooped(const Clip& clip) {
    if (isOn(g.soundonoff)) sound.playLooped(clip);
}

void Velmora::onEvent(Event& e) {
    gate_.deliver(*this, e);
}

void Velmora::onPendingPoint() {
    gate_.atPendingPoint(*this);
}

} // namespace velmora
