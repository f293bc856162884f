#include "shell/dispatch.hpp"

#include "gamble/gamble.hpp"
#include "presentation/cell_animations.hpp"
#include "presentation/flash.hpp"
#include "presentation/jackpot.hpp"
#include "presentation/win_counter.hpp"
#include "shell/autoplay.hpp"
#include "shell/menu.hpp"
#include "shell/spin_start.hpp"
#include "shell/stake.hpp"
#include "shell/startup.hpp"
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
        // Presentation timers.
        {{"velmora", "Timerflash", EventKind::Timer},
         [](Velmora& m, Event&) { Timerflash_Timer(m); }},
        {{"velmora", "Timerscatter", EventKind::Timer},
         [](Velmora& m, Event&) { Timerscatter_Timer(m); }},
        {{"velmora", "timerballflash", EventKind::Timer},
         [](Velmora& m, Event&) { timerballflash_Timer(m); }},
        {{"velmora", "tmrbell", EventKind::Timer}, [](Velmora& m, Event&) { tmrbell_Timer(m); }},
        {{"velmora", "tmrdecidejackpot", EventKind::Timer},
         [](Velmora& m, Event&) { tmrdecidejackpot_Timer(m); }},
        {{"velmora", "tmrshowjackpot", EventKind::Timer},
         [](Velmora& m, Event&) { tmrshowjackpot_Timer(m); }},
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
