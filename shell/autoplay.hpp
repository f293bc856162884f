// Autoplay and the between-games heartbeat.
#pragma once

namespace velmora {

class Velmora;

void autoplayon_MouseDown(Velmora& m, int button, int shift, int x, int y);
void autoplayon_MouseUp(Velmora& m, int button, int shift, int x, int y);
void tmrautospin_Timer(Velmora& m);
void Tmrtick_Timer(Velmora& m);

// The one-time notice shown when autoplay is first switched on.
extern const char* const kAutoplayNotice;

} // namespace velmora
