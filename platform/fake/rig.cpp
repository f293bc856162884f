/*
 * Builds the fake face's controls and timers from the shared layout tables. applyDesignedLayout
 * defines every main-window control and timer, then installs applyWindowLayout as the designer
 * that the face runs whenever a secondary window loads; that defines the window hidden, then its
 * controls.
 */
#include "platform/fake/rig.hpp"

#include "common/layout.hpp"
#include "common/layout_windows.hpp"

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
    face.setWindowDesigner(applyWindowLayout);
}

void applyWindowLayout(FakeFace& face, std::string_view window) {
    const layout::WindowSpec* w = layout::findWindow(window);
    if (!w) return;
    ControlState ws;
    ws.isWindow = true;
    ws.visible = false; // loaded, not yet shown
    ws.caption = std::string(w->caption);
    ws.left = w->left;
    ws.top = w->top;
    face.define(Ctl{w->name}, ws);
    for (const auto& spec : w->controls) {
        const Ctl c{spec.name, spec.index};
        // A name the main window also uses keeps the main window's control.
        if (face.state(c) && face.windowOf(c) != window) continue;
        ControlState s;
        s.caption = std::string(spec.caption);
        // Text and note boxes show their designed caption as their text, so it moves into text and
        // the caption is left empty.
        if (spec.kind == layout::WKind::TextBox || spec.kind == layout::WKind::NoteBox) {
            s.text = s.caption;
            s.caption.clear();
        }
        s.left = spec.left;
        s.top = spec.top;
        // A control whose layout names no container is placed directly in the window being loaded.
        s.container = spec.container.empty() ? std::string(window) : std::string(spec.container);
        s.option = spec.kind == layout::WKind::OptionButton;
        s.chosen = spec.chosen;
        face.define(c, s);
    }
}

} // namespace velmora::fake
