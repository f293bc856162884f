#include "shell/dispatch.hpp"

#include "gamble/gamble.hpp"
#include "presentation/win_counter.hpp"
#include "shell/autoplay.hpp"
#include "shell/spin_start.hpp"
#include "shell/stake.hpp"
#include "shell/startup.hpp"
#include "shell/velmora.hpp"
#include "spin/free_games.hpp"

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
        // spin start, keyboard, autoplay and heartbeat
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
        // free games
        {{"velmora", "Timerrespin", EventKind::Timer},
         [](Velmora& m, Event&) { Timerrespin_Timer(m); }},
        {{"velmora", "takewin", EventKind::Click}, [](Velmora& m, Event&) { takewin_Click(m); }},
        {{"velmora", "Timerwincounter", EventKind::Timer},
         [](Velmora& m, Event&) { Timerwincounter_Timer(m); }},
        // gamble
        {{"velmora", "btndouble", EventKind::Click},
         [](Velmora& m, Event&) { btndouble_Click(m); }},
        {{"velmora", "btndouble", EventKind::MouseUp},
         [](Velmora& m, Event&) { btndouble_MouseUp(m); }},
        {{"velmora", "cancelbet", EventKind::Click},
         [](Velmora& m, Event&) { cancelbet_Click(m); }},
        {{"velmora", "betred", EventKind::Click}, [](Velmora& m, Event&) { betred_Click(m); }},
        {{"velmora", "betblack", EventKind::Click}, [](Velmora& m, Event&) { betblack_Click(m); }},
        {{"velmora", "suitbet", EventKind::Click},
         [](Velmora& m, Event& e) { suitbet_Click(m, e.index); }},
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
