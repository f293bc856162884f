// Free-game feature: the multiplier draw, the award and the counting of free
// games.
#pragma once

namespace velmora {

class Velmora;

// Draws the win multiplier of a free game (2, 3, 5 or 10) and its badge frame.
void freespinbusiness(Velmora& m);

} // namespace velmora
