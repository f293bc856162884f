// The spin start (SPIN and the hidden start button) and the main window's
// key handler.
#pragma once

namespace velmora {

class Velmora;

void btnspin_MouseDown(Velmora& m, int button, int shift, int x, int y);
void btnspin_MouseUp(Velmora& m, int button, int shift, int x, int y);
void btnstartall_Click(Velmora& m);
// `keyAscii` may be changed; 0 swallows the key.
void Form_KeyPress(Velmora& m, int& keyAscii);

} // namespace velmora
