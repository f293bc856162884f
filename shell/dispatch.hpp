// One table from (window, control, event) to the machine's event procedures.
#pragma once

#include "platform/face.hpp"

namespace velmora {

class Velmora;

// Runs the procedure that handles the event; events without one are ignored.
void dispatch(Velmora& m, Event& e);

} // namespace velmora
