// Evaluation, booking and presentation start of a drawn game.
#pragma once

namespace velmora {

class Velmora;

void checkwin(Velmora& m);

} // namespace velmora
