// The about box `aboutvelmora` and the pay-table window `velmorapays`.
#pragma once

#include <string_view>

namespace velmora {

class Velmora;

// The program's title, shown after "About ".
extern const char* const kProgramTitle;

namespace aboutvelmora {
void Form_Load(Velmora& m);
void Form_QueryUnload(Velmora& m);
void cmdok_Click(Velmora& m);
void cmdkorimba_Click(Velmora& m);
void cmdfeedback_Click(Velmora& m);
// Centres a window on the screen, but only while the main window is hidden.
void centreform(Velmora& m, std::string_view window);
} // namespace aboutvelmora

namespace velmorapays {
void Form_QueryUnload(Velmora& m);
void Command1_Click(Velmora& m);
} // namespace velmorapays

} // namespace velmora
