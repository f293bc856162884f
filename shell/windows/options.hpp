// The options window `velmoraoptions`: the six player places, the name of the
// current place, its statistics and options, the screen size and the clearing
// of its figures.
#pragma once

#include <string>

namespace velmora {

class Velmora;

namespace velmoraoptions {

void Form_Load(Velmora& m);
void Form_QueryUnload(Velmora& m);
// A place (1 to 6) is chosen.
void machine_Click(Velmora& m, int place);
// A key typed in the name box; Enter takes the name, and is swallowed.
void player1_KeyPress(Velmora& m, int& keyAscii);
void Amtpayout_Click(Velmora& m, int index);
void setspeed_Click(Velmora& m, int index);
void sounds_Click(Velmora& m, int index);
void wincounter_Click(Velmora& m, int index);
void btnokplayer_Click(Velmora& m);
void Btndeletedetails_Click(Velmora& m);
void cmdlargescreen_Click(Velmora& m);
void cmdorigonal_Click(Velmora& m);

// A name as shown: in capitals.
std::string shownName(const std::string& name);

} // namespace velmoraoptions
} // namespace velmora
