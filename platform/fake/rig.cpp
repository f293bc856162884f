#include "platform/fake/rig.hpp"

#include "common/layout.hpp"

namespace velmora::fake {

void applyDesignedLayout(FakeFace& face) {
    for (const auto& spec : layout::mainControls()) {
        ControlState s;
        s.visible = spec.visible;
        s.enabled = spec.enabled;
        s.caption = std::string(spec.caption);
        s.left = spec.left;
        s.top = spec.top;
        s.container = std::string(spec.container);
        s.isWindow = spec.kind == layout::Kind::Window;
        face.define(Ctl{spec.name, spec.index}, s);
    }
    for (const auto& t : layout::mainTimers()) face.defineTimer(t.name, t.intervalMs);
}

} // namespace velmora::fake
