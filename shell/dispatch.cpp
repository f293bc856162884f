#include "shell/dispatch.hpp"

#include "presentation/win_counter.hpp"
#include "shell/menu.hpp"
#include "shell/velmora.hpp"
#include "shell/windows/about.hpp"
#include "shell/windows/options.hpp"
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
        {{"velmora", "Timerrespin", EventKind::Timer},
         [](Velmora& m, Event&) { Timerrespin_Timer(m); }},
        {{"velmora", "takewin", EventKind::Click}, [](Velmora& m, Event&) { takewin_Click(m); }},
        {{"velmora", "Timerwincounter", EventKind::Timer},
         [](Velmora& m, Event&) { Timerwincounter_Timer(m); }},
        // The menu, the options plate and the help box.
        {{"velmora", "btnopenmenu", EventKind::MouseMove},
         [](Velmora& m, Event&) { btnopenmenu_MouseMove(m); }},
        {{"velmora", "btnopenmenu", EventKind::MouseUp},
         [](Velmora& m, Event&) { btnopenmenu_MouseUp(m); }},
        {{"velmora", "", EventKind::MouseMove}, [](Velmora& m, Event&) { Form_MouseMove(m); }},
        {{"velmora", "about", EventKind::Click}, [](Velmora& m, Event&) { about_Click(m); }},
        {{"velmora", "mnuviewpaytable", EventKind::Click},
         [](Velmora& m, Event&) { mnuviewpaytable_Click(m); }},
        {{"velmora", "btnhelp", EventKind::Click}, [](Velmora& m, Event&) { btnhelp_Click(m); }},
        {{"velmora", "btnoptions", EventKind::Click},
         [](Velmora& m, Event&) { btnoptions_Click(m); }},
        // The about box.
        {{"aboutvelmora", "", EventKind::Load},
         [](Velmora& m, Event&) { aboutvelmora::Form_Load(m); }},
        {{"aboutvelmora", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { aboutvelmora::Form_QueryUnload(m); }},
        {{"aboutvelmora", "cmdok", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdok_Click(m); }},
        {{"aboutvelmora", "cmdkorimba", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdkorimba_Click(m); }},
        {{"aboutvelmora", "cmdfeedback", EventKind::Click},
         [](Velmora& m, Event&) { aboutvelmora::cmdfeedback_Click(m); }},
        // The pay-table window.
        {{"velmorapays", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { velmorapays::Form_QueryUnload(m); }},
        {{"velmorapays", "Command1", EventKind::Click},
         [](Velmora& m, Event&) { velmorapays::Command1_Click(m); }},
        // The options window.
        {{"velmoraoptions", "", EventKind::Load},
         [](Velmora& m, Event&) { velmoraoptions::Form_Load(m); }},
        {{"velmoraoptions", "", EventKind::QueryUnload},
         [](Velmora& m, Event&) { velmoraoptions::Form_QueryUnload(m); }},
        {{"velmoraoptions", "machine", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::machine_Click(m, e.index); }},
        {{"velmoraoptions", "player1", EventKind::KeyPress},
         [](Velmora& m, Event& e) { velmoraoptions::player1_KeyPress(m, e.keyAscii); }},
        {{"velmoraoptions", "Amtpayout", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::Amtpayout_Click(m, e.index); }},
        {{"velmoraoptions", "setspeed", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::setspeed_Click(m, e.index); }},
        {{"velmoraoptions", "sounds", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::sounds_Click(m, e.index); }},
        {{"velmoraoptions", "wincounter", EventKind::Click},
         [](Velmora& m, Event& e) { velmoraoptions::wincounter_Click(m, e.index); }},
        {{"velmoraoptions", "btnokplayer", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::btnokplayer_Click(m); }},
        {{"velmoraoptions", "Btndeletedetails", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::Btndeletedetails_Click(m); }},
        {{"velmoraoptions", "cmdlargescreen", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::cmdlargescreen_Click(m); }},
        {{"velmoraoptions", "cmdorigonal", EventKind::Click},
         [](Velmora& m, Event&) { velmoraoptions::cmdorigonal_Click(m); }},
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
