#include "spin/checkwin.hpp"

#include "shell/velmora.hpp"

namespace velmora {

void checkwin(Velmora&) {
    // The evaluation and booking steps are added here.
}

} // namespace velmora
