#include "shell/dispatch.hpp"

#include "shell/autoplay.hpp"
#include "shell/spin_start.hpp"
#include "shell/velmora.hpp"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace velmora {
namespace {

using Handler = std::function<void(Velmora&, Event&)>;
using Key = std::tuple<std::string, std::string, EventKind>; // window, control, kind

const std::map<Key, Handler>& table() {
    static const std::map<Key, Handler> t = {
        // Procedures join this table as they are built.
        {{"velmora", "btnspin", EventKind::MouseDown},
         [](Velmora& m, Event& e) { btnspin_MouseDown(m, e.button, 0, 0, 0); }},
        {{"velmora", "btnspin", EventKind::MouseUp},
         [](Velmora& m, Event& e) { btnspin_MouseUp(m, e.button, 0, 0, 0); }},
        {{"velmora", "btnstartall", EventKind::Click},
         [](Velmora& m, Event&) { btnstartall_Click(m); }},
        {{"velmora", "", EventKind::KeyPress},
         [](Velmora& m, Event& e) { Form_KeyPress(m, e.keyAscii); }},
        {{"velmora", "autoplayon", EventKind::MouseDown},
         [](Velmora& m, Event& e) { autoplayon_MouseDown(m, e.button, 0, 0, 0); }},
        {{"velmora", "autoplayon", EventKind::MouseUp},
         [](Velmora& m, Event& e) { autoplayon_MouseUp(m, e.button, 0, 0, 0); }},
        {{"velmora", "tmrautospin", EventKind::Timer},
         [](Velmora& m, Event&) { tmrautospin_Timer(m); }},
        {{"velmora", "Tmrtick", EventKind::Timer}, [](Velmora& m, Event&) { Tmrtick_Timer(m); }},
    };
    return t;
}

} // namespace

void dispatch(Velmora& m, Event& e) {
    const auto& t = table();
    auto it = t.find(Key{e.window, e.name, e.kind});
    if (it != t.end()) it->second(m, e);
}

} // namespace velmora
