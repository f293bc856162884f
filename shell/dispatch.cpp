#include "shell/dispatch.hpp"

#include "shell/stake.hpp"
#include "shell/startup.hpp"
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
        {{"velmora", "", EventKind::Load}, [](Velmora& m, Event&) { Form_Load(m); }},
        {{"velmora", "", EventKind::QueryUnload}, [](Velmora& m, Event&) { Form_QueryUnload(m); }},
        {{"velmora", "xit", EventKind::Click}, [](Velmora& m, Event&) { xit_Click(m); }},
        {{"velmora", "btnbet", EventKind::MouseDown},
         [](Velmora& m, Event&) { btnbet_MouseDown(m); }},
        {{"velmora", "btnbet", EventKind::MouseUp}, [](Velmora& m, Event&) { btnbet_MouseUp(m); }},
        {{"velmora", "btnlines", EventKind::MouseDown},
         [](Velmora& m, Event&) { btnlines_MouseDown(m); }},
        {{"velmora", "btnlines", EventKind::MouseUp},
         [](Velmora& m, Event&) { btnlines_MouseUp(m); }},
        {{"velmora", "btncredit", EventKind::MouseDown},
         [](Velmora& m, Event&) { btncredit_MouseDown(m); }},
        {{"velmora", "btncredit", EventKind::MouseUp},
         [](Velmora& m, Event&) { btncredit_MouseUp(m); }},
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
